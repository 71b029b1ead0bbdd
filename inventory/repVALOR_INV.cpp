/*
 * Collects the warehouse, product and family ranges and a closing date, has a database function
 * work out the stock value and opens the report on that run's rows. Warehouses, products and the
 * date go to the function as arguments, while families are filtered later in the report's
 * selection formula. Ejecuta therefore runs the function first and builds the selection
 * afterwards. The check box is restored and stored through the configuration.
 */
#include "inventory/repVALOR_INV.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Sistema.h"

#include <QCheckBox>
#include <QComboBox>

repVALOR_INV::repVALOR_INV(QWidget* parent) : FormaReporte(QStringLiteral("repVALOR_INV"), QStringLiteral("Valor de inventario"), parent)
{
    BODEGA = Agrega_Par(QStringLiteral("BODEGA"), QStringLiteral("Bodega inicial :"), QStringLiteral("Bodega final :"));
    Agrega_Productos();
    FAMILIA = Agrega_Par(QStringLiteral("FAMILIA"), QStringLiteral("Familia inicial :"), QStringLiteral("Familia final :"));
    FECHAF = Agrega_Fecha(QStringLiteral("FECHAF"), QStringLiteral("Fecha final :"), 0, 1);
    MOVS = Agrega_Casilla(QStringLiteral("MOVS"), QStringLiteral("Inlcuye productos sin existencias"));
}

void repVALOR_INV::Llena_Rangos()
{
    Llena_Par(BODEGA, QStringLiteral("CODIGO_BODEGA"), QStringLiteral("DESCRIPCION_BODEGA"), QStringLiteral("IN_BODEGA"),
              QStringLiteral("No utilizar bodegas"));
    Llena_Par(FAMILIA, QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("DESCRIPCION_FAMILIA"), QStringLiteral("IN_FAMILIA"),
              QStringLiteral("No utilizar familias"));
    // The closing date starts as the server's today, so the workstation's clock has no part in it.
    FECHAF->setDate(Fecha_Servidor());
}

void repVALOR_INV::Ejecuta()
{
    Agrega_SQL(QStringLiteral("SELECT IN_RPT_Valor_inventario("));
    Agrega_SQL(QStringLiteral("       p_empresa        => ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("     , p_bodega_i       => ") + Convierte_Texto_SQL(Codigo(BODEGA.I)));
    Agrega_SQL(QStringLiteral("     , p_bodega_f       => ") + Convierte_Texto_SQL(Codigo(BODEGA.F)));
    Agrega_SQL(QStringLiteral("     , p_producto_i     => ") + Convierte_Texto_SQL(PRODUCTOI));
    Agrega_SQL(QStringLiteral("     , p_producto_f     => ") + Convierte_Texto_SQL(PRODUCTOF));
    Agrega_SQL(QStringLiteral("     , p_fecha_f        => ") + Literal_Fecha(FECHAF));
    Agrega_SQL(QStringLiteral("     , p_sin_existencia => ") + Convierte_Numero_SQL(QString::number(MOVS->isChecked() ? 1 : 0)) + QLatin1Char(')'));
    // A failed function ends the run here, before formulas are set or a report is opened.
    if (!Ejecuta_SQL(QString())) return;
    Dimensiona_Parametros(2);
    Parametros_Reporte[0] = Formula_Fecha(QStringLiteral("FFIN"), FECHAF);
    Parametros_Reporte[1] = Formula_Costo();
    // The family range is the report engine's: the procedure gets no family.
    QString seleccion = QStringLiteral("{RPT_IN_VALOR_INV.PROCESO_ID} = ") + Proceso();
    // Both ends are needed for the filter: 10 to 20 adds two comparisons before the process term,
    // while 10 with a blank end adds none and families are not limited.
    const QString desde = Codigo(FAMILIA.I), hasta = Codigo(FAMILIA.F);
    if (!desde.isEmpty() && !hasta.isEmpty())
        seleccion = QStringLiteral("{IN_PRODUCTO.CODIGO_FAMILIA} >=") + Convierte_Texto_SQL(desde)
            + QStringLiteral(" And {IN_PRODUCTO.CODIGO_FAMILIA} <= ") + Convierte_Texto_SQL(hasta) + QStringLiteral(" And ") + seleccion;
    Ejecuta_Reporte(QStringLiteral("IN_Valor_inv"), seleccion, QStringLiteral("Valor de inventario"), QStringLiteral("P"), QString(),
                    QStringLiteral("V"));
}

void repVALOR_INV::Lee_Opciones()
{
    // The window title keeps this setting apart from the one of the same name in the kardex form.
    // With nothing stored the box starts checked.
    MOVS->setChecked(Lee_Configuracion(windowTitle(), QStringLiteral("INCLUYE_SINMOV"), QStringLiteral("1")).toInt() != 0);
}

void repVALOR_INV::Guarda_Opciones()
{
    Guarda_Configuracion(windowTitle(), QStringLiteral("INCLUYE_SINMOV"), MOVS->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}
