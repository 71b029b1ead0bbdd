/*
 * Turns the ranges on the form into one selection formula and five report formulas, and prints the
 * margin template. Company and dates are part of each selection; branch, product and family limits
 * are appended only when given, and include both of their ends. Llena_Rangos fills the branch and
 * family lists and proposes the month to date.
 */
#include "sales/pcrMARGEN_UTILIDAD.h"

#include "frame/db/Literales.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"

#include <QComboBox>
#include <QLineEdit>

pcrMARGEN_UTILIDAD::pcrMARGEN_UTILIDAD(QWidget* parent)
    : FormaReporte(QStringLiteral("pcrMARGEN_UTILIDAD"), QStringLiteral("Márgenes de utilidad"), parent, QStringLiteral("PRINT24"))
{
    Fija_Marco();
    CODIGO_TIENDA = Agrega_Par(QStringLiteral("CODIGO_TIENDA"), QStringLiteral("CODIGO_TIENDA_F"), QStringLiteral("Sucursal inicial :"),
                               QStringLiteral("Sucursal final :"));
    Agrega_Productos();
    FAMILIA = Agrega_Par(QStringLiteral("FAMILIA"), QStringLiteral("Familia inicial :"), QStringLiteral("Familia final :"));
    FECHAI = Agrega_Fecha(QStringLiteral("FECHAI"), QStringLiteral("Fecha inicial :"), 0, -2);
    FECHAF = Agrega_Fecha(QStringLiteral("FECHAF"), QStringLiteral("Fecha final :"), 1, 0);
}

void pcrMARGEN_UTILIDAD::Llena_Rangos()
{
    Llena_Par(CODIGO_TIENDA, QStringLiteral("CODIGO_SUCURSAL"), QStringLiteral("NOMBRE_SUCURSAL"), QStringLiteral("GN_SUCURSAL"),
              QStringLiteral("No utilizar sucursales"));
    Llena_Par(FAMILIA, QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("DESCRIPCION_FAMILIA"), QStringLiteral("IN_FAMILIA"),
              QStringLiteral("No utilizar familias"));
    const QDate hoy = Fecha_Servidor();
    // On the 1st of a month both dates are the same day.
    FECHAI->setDate(QDate(hoy.year(), hoy.month(), 1));
    FECHAF->setDate(hoy);
}

void pcrMARGEN_UTILIDAD::Ejecuta()
{
    Dimensiona_Parametros(5);
    // The dates are used twice: here as formulas for the template, and at the end of the
    // selection, where they limit the rows.
    Parametros_Reporte[0] = Formula_Fecha(QStringLiteral("FINI"), FECHAI);
    Parametros_Reporte[1] = Formula_Fecha(QStringLiteral("FFIN"), FECHAF);
    Parametros_Reporte[2] = Formula_Costo();
    QString seleccion = QStringLiteral("{FA_RESUMENDIA_PR.CODIGO_EMPRESA}        = ") + Literal_Empresa();
    // The branch range is decided on the first list: both ends move together when one has no code.
    if (Codigo(CODIGO_TIENDA.I).isEmpty()) {
        // The array has five places with or without a branch range, so these two are still set, to
        // empty text.
        Parametros_Reporte[3] = QStringLiteral("SUC_INI=''");
        Parametros_Reporte[4] = QStringLiteral("SUC_FIN=''");
    } else {
        seleccion += QStringLiteral(" And {FA_RESUMENDIA_PR.CODIGO_SUCURSAL} >= ") + Convierte_Texto_SQL(Codigo(CODIGO_TIENDA.I))
            + QStringLiteral(" And {FA_RESUMENDIA_PR.CODIGO_SUCURSAL} <= ") + Convierte_Texto_SQL(Codigo(CODIGO_TIENDA.F));
        // The template receives the full text of the entries, while the selection above compares
        // codes only.
        Parametros_Reporte[3] = QStringLiteral("SUC_INI=") + Convierte_Texto_SQL(CODIGO_TIENDA.I->currentText());
        Parametros_Reporte[4] = QStringLiteral("SUC_FIN=") + Convierte_Texto_SQL(CODIGO_TIENDA.F->currentText());
    }
    // A product limit needs both ends. With A10 in PRODUCTOI and PRODUCTOF blank, no product
    // condition is added and the report is not limited by product.
    if (!PRODUCTOI->text().trimmed().isEmpty() && !PRODUCTOF->text().trimmed().isEmpty())
        seleccion += QStringLiteral(" And {IN_PRODUCTO.CODIGO_PRODUCTO} >=") + Convierte_Texto_SQL(PRODUCTOI)
            + QStringLiteral(" And {IN_PRODUCTO.CODIGO_PRODUCTO} <=") + Convierte_Texto_SQL(PRODUCTOF);
    // Families are tested at both ends, unlike branches, where the first list alone decides.
    if (!Codigo(FAMILIA.I).isEmpty() && !Codigo(FAMILIA.F).isEmpty())
        seleccion += QStringLiteral(" And {IN_PRODUCTO.CODIGO_FAMILIA} >=") + Convierte_Texto_SQL(Codigo(FAMILIA.I))
            + QStringLiteral(" And {IN_PRODUCTO.CODIGO_FAMILIA} <=") + Convierte_Texto_SQL(Codigo(FAMILIA.F));
    seleccion += QStringLiteral(" And {FA_RESUMENDIA_PR.FECHA_RESUMEN} >= ") + Fecha_Reporte(FECHAI)
        + QStringLiteral(" And {FA_RESUMENDIA_PR.FECHA_RESUMEN} <= ") + Fecha_Reporte(FECHAF);
    // Stored before the report is called, so the text is there whatever the outcome of the print.
    Seleccion = seleccion;
    Ejecuta_Reporte(QStringLiteral("FA_Venta_Margen"), seleccion, QStringLiteral("Margen de utilidades"), QStringLiteral("P"), QString(),
                    QStringLiteral("V"));
}
