/*
 * Prints a report over a date range for the current company. Llena_Rangos proposes the dates and
 * Ejecuta passes them as formulas, with the company as the selection.
 */
#include "sales/pcrDESCUADRES.h"

#include "frame/reports/Reportes.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"

pcrDESCUADRES::pcrDESCUADRES(QWidget* parent)
    : FormaReporte(QStringLiteral("pcrDESCUADRES"), QStringLiteral("Descuadres en registro de ventas"), parent, QStringLiteral("PRINT24"))
{
    Fija_Marco();
    FEC_INI = Agrega_Fecha(QStringLiteral("FEC_INI"), QStringLiteral("Fecha inicial :"), 0, -2);
    FEC_FIN = Agrega_Fecha(QStringLiteral("FEC_FIN"), QStringLiteral("Fecha final :"), 1, 0);
}

void pcrDESCUADRES::Llena_Rangos()
{
    const QDate hoy = Fecha_Servidor();
    // On the 17th of a month the proposed period runs from the 1st to the 17th.
    FEC_INI->setDate(QDate(hoy.year(), hoy.month(), 1));
    FEC_FIN->setDate(hoy);
}

void pcrDESCUADRES::Ejecuta()
{
    Dimensiona_Parametros(2);
    Parametros_Reporte[0] = QStringLiteral("_fechai=") + Fecha_Reporte(FEC_INI, QStringLiteral("00,00,00"));
    // The end date carries the last second of the day; at midnight, anything recorded later that
    // day would fall outside.
    Parametros_Reporte[1] = QStringLiteral("_fechaf=") + Fecha_Reporte(FEC_FIN, QStringLiteral("23,59,59"));
    Ejecuta_Reporte(QStringLiteral("FA_Descuadre_Venta"), QStringLiteral("{GN_EMPRESA.CODIGO_EMPRESA} = ") + Literal_Empresa(),
                    QStringLiteral("Descuadres en ventas"), QStringLiteral("P"), QString(), QStringLiteral("V"));
}
