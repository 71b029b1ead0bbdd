/*
 * Runs a database function for the chosen currency and dates and, if that succeeds, shows the
 * breakdown report and optionally a card report. Param_Reporte fills the shared Parametros_Reporte
 * array for the report that comes next, so it has to run right before each Ejecuta_Reporte. SQL
 * text is gathered with Agrega_SQL, and the next database call given an empty string runs it.
 */
#include "sales/pcrDESGLOSE.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Sistema.h"

#include <QCheckBox>
#include <QComboBox>

pcrDESGLOSE::pcrDESGLOSE(QWidget* parent)
    : FormaReporte(QStringLiteral("pcrDESGLOSE"), QStringLiteral("Desglose de formas de pago"), parent, QStringLiteral("PRINT24"))
{
    Fija_Marco();
    MONEDA = Agrega_Lista(QStringLiteral("MONEDA"), QStringLiteral("Moneda :"));
    FEC_INI = Agrega_Fecha(QStringLiteral("FEC_INI"), QStringLiteral("Fecha inicial :"), 0, -2);
    FEC_FIN = Agrega_Fecha(QStringLiteral("FEC_FIN"), QStringLiteral("Fecha final :"), 1, 0);
    TCREDITO = Agrega_Casilla(QStringLiteral("TCREDITO"), QStringLiteral("Imprime tarjetas de crédito"));
    TCREDITO->setChecked(true);
}

void pcrDESGLOSE::Llena_Rangos()
{
    // Emptying the list first keeps a second call from doubling the currencies.
    MONEDA->clear();
    Agrega_SQL(QStringLiteral("Select CODIGO_MONEDA"));
    Agrega_SQL(QStringLiteral("     , DESCRIPCION_MONEDA"));
    Agrega_SQL(QStringLiteral("  From GN_MONEDA"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa());
    if (Abre_Consulta(QString()))
        for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext())
            MONEDA->addItem(Formatea_Campo(1, true) + QStringLiteral(": ") + Formatea_Campo(2, true));
    Agrega_SQL(QStringLiteral("Select MONEDA_BASE"));
    Agrega_SQL(QStringLiteral("  From GN_PARAMETRO"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa());
    // The base currency is looked up by code among the entries just added, so the list must be
    // filled before this.
    Selecciona_Combo(MONEDA, Obtiene_Valor(QString()), true);
    const QDate hoy = Fecha_Servidor();
    FEC_INI->setDate(hoy);
    FEC_FIN->setDate(hoy);
}

void pcrDESGLOSE::Param_Reporte(int reporte)
{
    Dimensiona_Parametros(reporte == 1 ? 2 : 6);
    Parametros_Reporte[0] = QStringLiteral("_user=") + Convierte_Texto_SQL(Obtiene_Valor(QStringLiteral("Select session_user")));
    if (reporte == 1) {
        // The breakdown report gets the whole entry, code and description, while the card report
        // further down gets the code alone.
        Parametros_Reporte[1] = QStringLiteral("_moneda=") + Convierte_Texto_SQL(MONEDA->currentText().trimmed());
        return;
    }
    Parametros_Reporte[1] = QStringLiteral("_moneda=") + Convierte_Texto_SQL(Extrae_Codigo(MONEDA).trimmed());
    Parametros_Reporte[2] = QStringLiteral("_FINI=") + Fecha_Reporte(FEC_INI);
    // The end date is given the time 23:59:59 so that the last day counts in full.
    Parametros_Reporte[3] = QStringLiteral("_FFIN=") + Fecha_Reporte(FEC_FIN, QStringLiteral("23,59,59"));
    Parametros_Reporte[4] = QStringLiteral("_empresa=") + Literal_Empresa();
    Parametros_Reporte[5] = QStringLiteral("_sucursal=") + Convierte_Texto_SQL(Sucursal_Actual());
}

void pcrDESGLOSE::Ejecuta()
{
    Agrega_SQL(QStringLiteral("SELECT FA_Venta_Desglose("));
    Agrega_SQL(QStringLiteral("       p_codigo_empresa  => ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("     , p_codigo_sucursal => ") + Convierte_Texto_SQL(Sucursal_Actual()));
    Agrega_SQL(QStringLiteral("     , p_codigo_moneda   => ") + Convierte_Texto_SQL(Extrae_Codigo(MONEDA)));
    Agrega_SQL(QStringLiteral("     , p_fecha_ini       => ") + Literal_Fecha(FEC_INI));
    Agrega_SQL(QStringLiteral("     , p_fecha_fin       => ") + Literal_Fecha(FEC_FIN) + QLatin1Char(')'));
    // A failed call ends the print here, before either report is opened.
    if (!Ejecuta_SQL(QString())) return;
    Param_Reporte(1);
    Ejecuta_Reporte(QStringLiteral("FA_Venta_Desglose"), QString(), QStringLiteral("Desglose de formas de pago"), QStringLiteral("P"), QString(),
                    QStringLiteral("V"));
    if (!TCREDITO->isChecked()) return;
    // The array was sized for the two formulas of the breakdown, so it is resized and refilled
    // with the six of the card report.
    Param_Reporte(0);
    Ejecuta_Reporte(QStringLiteral("FA_Voucher"), QString(), QStringLiteral("Tarjetas de crédito/débito utilizadas"), QStringLiteral("P"),
                    QString(), QStringLiteral("V"));
}
