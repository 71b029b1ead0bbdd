/*
 * Collects the ranges and options of a stock movement report, has a database function prepare the
 * rows and opens the report on them. The constructor creates the inputs, Llena_Rangos gives them
 * lists and starting dates, and Ejecuta turns them into the function's arguments and the report's
 * formulas. The function has to succeed before the report opens, because the report reads rows by
 * process number. The two check boxes are also kept in the stored configuration.
 */
#include "inventory/repKARDEX.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Sistema.h"

#include <QCheckBox>
#include <QComboBox>

repKARDEX::repKARDEX(QWidget* parent) : FormaReporte(QStringLiteral("repKARDEX"), QStringLiteral("Kardex por bodega y  producto"), parent)
{
    BODEGA = Agrega_Par(QStringLiteral("BODEGA"), QStringLiteral("Bodega inicial :"), QStringLiteral("Bodega final :"));
    Agrega_Productos();
    FECHAI = Agrega_Fecha(QStringLiteral("FECHAI"), QStringLiteral("Fecha inicial :"), 0);
    FECHAF = Agrega_Fecha(QStringLiteral("FECHAF"), QStringLiteral("Fecha final :"), 1);
    MOVS = Agrega_Casilla(QStringLiteral("MOVS"), QStringLiteral("Inlcuye productos sin movimiento"));
    SERV = Agrega_Casilla(QStringLiteral("SERV"), QStringLiteral("Incluye movimientos de servicios"));
}

void repKARDEX::Llena_Rangos()
{
    Llena_Par(BODEGA, QStringLiteral("CODIGO_BODEGA"), QStringLiteral("DESCRIPCION_BODEGA"), QStringLiteral("IN_BODEGA"),
              QStringLiteral("No utilizar bodegas"));
    const QDate hoy = Fecha_Servidor();
    // The period runs from the first of the server's current month to today: on 17 May it is 1 May
    // to 17 May.
    FECHAI->setDate(QDate(hoy.year(), hoy.month(), 1));
    FECHAF->setDate(hoy);
}

void repKARDEX::Ejecuta()
{
    Agrega_SQL(QStringLiteral("SELECT IN_RPT_Kardex("));
    Agrega_SQL(QStringLiteral("       p_empresa        => ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("     , p_bodega_i       => ") + Convierte_Texto_SQL(Codigo(BODEGA.I)));
    Agrega_SQL(QStringLiteral("     , p_bodega_f       => ") + Convierte_Texto_SQL(Codigo(BODEGA.F)));
    Agrega_SQL(QStringLiteral("     , p_producto_i     => ") + Convierte_Texto_SQL(PRODUCTOI));
    Agrega_SQL(QStringLiteral("     , p_producto_f     => ") + Convierte_Texto_SQL(PRODUCTOF));
    Agrega_SQL(QStringLiteral("     , p_fecha_i        => ") + Literal_Fecha(FECHAI));
    Agrega_SQL(QStringLiteral("     , p_fecha_f        => ") + Literal_Fecha(FECHAF));
    Agrega_SQL(QStringLiteral("     , p_sin_existencia => ") + Convierte_Numero_SQL(QString::number(MOVS->isChecked() ? 1 : 0)));
    Agrega_SQL(QStringLiteral("     , p_prod_servicios => ") + Convierte_Numero_SQL(QString::number(SERV->isChecked() ? 1 : 0)) + QLatin1Char(')'));
    // When the function fails the report is not opened, as there would be no finished rows for
    // this process to show.
    if (!Ejecuta_SQL(QString())) return;
    // The three formulas below use indexes 0 to 2, so the array is sized first.
    Dimensiona_Parametros(3);
    Parametros_Reporte[0] = Formula_Fecha(QStringLiteral("FINI"), FECHAI);
    Parametros_Reporte[1] = Formula_Fecha(QStringLiteral("FFIN"), FECHAF);
    Parametros_Reporte[2] = Formula_Costo();
    Ejecuta_Reporte(QStringLiteral("IN_Kardex"), QStringLiteral("{RPT_IN_KARDEX.PROCESO_ID} = ") + Proceso(),
                    QStringLiteral("Kardex por bodega y producto"), QStringLiteral("P"), QString(), QStringLiteral("V"));
}

void repKARDEX::Lee_Opciones()
{
    // A setting not yet stored reads as "1", so the box starts checked. The window title is part
    // of the key: a changed title no longer finds the saved choices.
    MOVS->setChecked(Lee_Configuracion(windowTitle(), QStringLiteral("INCLUYE_SINMOV"), QStringLiteral("1")).toInt() != 0);
    SERV->setChecked(Lee_Configuracion(windowTitle(), QStringLiteral("INCLUYE_SERVICIOS"), QStringLiteral("1")).toInt() != 0);
}

void repKARDEX::Guarda_Opciones()
{
    Guarda_Configuracion(windowTitle(), QStringLiteral("INCLUYE_SINMOV"), MOVS->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    Guarda_Configuracion(windowTitle(), QStringLiteral("INCLUYE_SERVICIOS"), SERV->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}
