// The store's cash-receipt browser on a real store database: the company's receipts of the ticked
// states, the shown receipt's amounts and its payments per tab (card numbers masked, receipts of
// another branch without payment rows), nothing written, and the receipt printed again.
#include "frame/reports/MotorReporte.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Login.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "pos/cash/selRECIBO_PV.h"
#include "pos/tests/PruebaCatalogoTienda.h"
#include "tests/support/ImpresionPrueba.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolBar>

namespace {

// Serves both as the window title and as the section the ticks are saved under, so its leading
// space matters in both.
const QString Seccion_Forma = QStringLiteral(" Recibos de Caja (selRECIBO_PV)");

class RecibosTienda : public PruebaCatalogoTienda<selRECIBO_PV> {
protected:
    // Receipt 1 carries the amounts: cash 10, cheques 20 + 10 = 30, card 45.5 and other payments
    // 10 + 6 + 4 = 20, in all 105.5. The payment of 4 is of the receipt-paid type, so it counts in
    // the header but shows in no tab. Receipts 2 and 3 have the states P and X, 4 is of branch S2
    // and 5 of company 02.
    static void SetUpTestSuite()
    {
        PruebaCatalogoTienda::SetUpTestSuite();
        // A receipt-paid type (never a tab) and a type titled only on keys 1 and 3.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO PV_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_CORTA_TIPO_PAGO, TIPO_COL1, TITULO_COL1,"
            " TIPO_COL3, TITULO_COL3, TIPO_PAGO_ESPECIAL) VALUES ('01', 'RECIB', 'Recibos', 'N', 'No. Recibo', NULL, NULL, 'R'),"
            " ('01', 'CUPON', 'Cupones', 'C', 'Cupón', 'F', 'Vence', NULL);"
            "INSERT INTO PV_RECIBO_CAJA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO, FECHA_RECIBO, SECUENCIA_INGRESO_ORIGEN,"
            " MONTO_EFECTIVO, MONTO_CHEQUE, MONTO_TC, MONTO_OTROS, MONTO_TOTAL, SALDO_RECIBO, ESTADO_RECIBO, CORRELATIVO_CUADRE_REG,"
            " CORRELATIVO_CUADRE_ANUL, FECHA_CANCELO, USUARIO_CANCELO) VALUES"
            " ('01', '01', 1, '2026-12-01', 7, 10, 30, 45.5, 20, 105.5, 105.5, 'A', Null, Null, Null, Null),"
            " ('01', '01', 2, '2026-12-02', 8, 1234.5, 0, 0, 0, 1234.5, 0, 'P', Null, Null, Null, Null),"
            " ('01', '01', 3, '2026-12-03', 9, 5, 0, 0, 0, 5, 5, 'X', 4, 6, '2026-12-05', 'cajero'),"
            " ('01', 'S2', 4, '2026-12-04', 1, 0, 9, 0, 0, 9, 9, 'A', 2, Null, Null, Null),"
            " ('02', 'S2', 5, '2026-12-04', 1, 3, 0, 0, 0, 3, 3, 'A', Null, Null, Null, Null);"
            "INSERT INTO PV_RECIBO_CAJA_CHEQUE VALUES ('01', '01', 1, 'BI', 'A', 77, '2026-12-14', 20), ('01', '01', 1, 'ZZ', 'B', 5, '2026-12-15', 10),"
            " ('01', 'S2', 4, 'BI', 'C', 1, '2026-12-04', 9);"
            "INSERT INTO PV_RECIBO_CAJA_TC VALUES ('01', '01', 1, '4111111111111111', '12/29', 'VISA', 555, 45.5);"
            "INSERT INTO PV_RECIBO_CAJA_OTROS VALUES ('01', '01', 1, 'TRANS', 1, 'T-5', 'BAM', '2026-12-14', Null, 10),"
            " ('01', '01', 1, 'CUPON', 1, 'C-1', Null, '2026-12-20', Null, 6), ('01', '01', 1, 'RECIB', 1, '50', Null, Null, Null, 4);"));
    }
    void SetUp() override
    {
        PruebaCatalogoTienda::SetUp();
        // Closing the form saves its three ticks. Without this, a test run after the one on the
        // boxes would open with Pendiente alone ticked and list receipt 2 instead of 1 and 4.
        Borra_Configuracion(Seccion_Forma);
        Formato_Fecha = QStringLiteral("dd/MM/yyyy");
    }
    QString Texto(const char* nombre)
    {
        // Campo gives null when the field is not a combo, and the name is then looked up as a line
        // edit, so it must be one of the two.
        if (auto* combo = Campo<QComboBox>(nombre)) return combo->currentText();
        return Campo<QLineEdit>(nombre)->text();
    }
    // The payment grid of a tab, row by row, its cells joined by "|".
    QStringList Pagos(int pestana)
    {
        // The tabs share one grid and choosing a tab fills it, so this comes before the rows are
        // read. The tab stays chosen after the call.
        forma->lblDET_PAGO->setCurrentIndex(pestana);
        QStringList r;
        Grid* g = forma->DET_PAGO;
        for (int f = 1; f <= g->MaxRows(); ++f) {
            QStringList celdas;
            // The number of columns goes with the loaded tab: five cells for cheques, three for
            // CUPON, two for VALE. Empty cells leave just the bars, so a blank cheque row reads
            // "||||".
            for (int c = 1; c <= Total_Columnas_Grid; ++c) celdas << g->Celda_Texto(c, f);
            r << celdas.join(QLatin1Char('|'));
        }
        return r;
    }
    QString Estado_Tablas()
    {
        // Headers are compared whole, in order of number, so a change in any of their columns
        // shows; cheques and other payments are compared by their row counts.
        return Valor(QStringLiteral("SELECT (SELECT string_agg(t::text, ';' ORDER BY NUMERO_RECIBO) FROM PV_RECIBO_CAJA_ENC t)"
                                    " || (SELECT count(*) FROM PV_RECIBO_CAJA_CHEQUE) || (SELECT count(*) FROM PV_RECIBO_CAJA_OTROS)"));
    }
};

TEST_F(RecibosTienda, AbreDesdeElMenuConSoloLosAutorizadosYSinEdicion)
{
    Comprueba_Area_Trabajo("B_RECIBO");
    Comprueba_Opcion("B_RECIBO", "selRECIBO_PV");
    // Taken before the form opens, so the comparison at the end covers the opening too.
    const QString antes = Estado_Tablas();
    Abre();
    EXPECT_EQ(forma->windowTitle(), Seccion_Forma);
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
    EXPECT_FALSE(forma->Pendiente->isChecked());
    EXPECT_TRUE(forma->Autorizado->isChecked());
    EXPECT_FALSE(forma->Anulado->isChecked());
    // Every branch of the company, never another company.
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("1"), QStringLiteral("4")}));
    // Separators are actions too and are skipped. The expected list has no button to add, modify
    // or delete.
    QStringList botones;
    for (QAction* a : forma->Opciones->actions())
        if (!a->isSeparator()) botones << a->text();
    EXPECT_EQ(botones, (QStringList{QStringLiteral("&Primero"), QStringLiteral("A&nterior"), QStringLiteral("Siguien&te"),
                                    QStringLiteral("&Ultimo"), QStringLiteral("Imp. &Doc."), QStringLiteral("&Consultar"),
                                    QStringLiteral("&Salir")}));
    Comprueba_Etiquetas({{"NUMERO_RECIBO", "No. Recibo :"}, {"SECUENCIA_INGRESO_ORIGEN", "Transacción originó :"},
                         {"ESTADO_RECIBO", "Estado :"}, {"SALDO_RECIBO", "Saldo "}});
    EXPECT_EQ(Texto("NUMERO_RECIBO"), QStringLiteral("1"));
    EXPECT_EQ(Texto("FECHA_RECIBO"), QStringLiteral("01/12/2026"));
    EXPECT_EQ(Texto("ESTADO_RECIBO"), QStringLiteral("A: Autorizado"));
    EXPECT_EQ(Texto("MONTO_TC"), QStringLiteral("45.50"));
    EXPECT_EQ(Texto("MONTO_TOTAL"), QStringLiteral("105.50"));
    // Not yet registered in a closing.
    EXPECT_EQ(Texto("CORRELATIVO_CUADRE_REG"), QString());
    // Modify and add keys, Enter and a double click do nothing.
    Alt('M');
    Alt('A');
    QTest::keyClick(forma, Qt::Key_Return);
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
    EXPECT_EQ(Estado_Tablas(), antes);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(RecibosTienda, LasCasillasFiltranYSeGuardanAlCerrar)
{
    Abre();
    forma->Anulado->click();
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")}));
    // Anulado is still ticked, so receipt 3 is left, and the panel moves to it with no key
    // pressed.
    forma->Autorizado->click();
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("3")});
    EXPECT_EQ(Texto("NUMERO_RECIBO"), QStringLiteral("3"));
    EXPECT_EQ(Texto("ESTADO_RECIBO"), QStringLiteral("X: Anulado"));
    EXPECT_EQ(Texto("CORRELATIVO_CUADRE_REG"), QStringLiteral("4"));
    EXPECT_EQ(Texto("CORRELATIVO_CUADRE_ANUL"), QStringLiteral("6"));
    EXPECT_EQ(Texto("FECHA_CANCELO"), QStringLiteral("05/12/2026"));
    EXPECT_EQ(Texto("USUARIO_CANCELO"), QStringLiteral("cajero"));
    // Nothing ticked: the panel cleared to the server's day.
    forma->Anulado->click();
    EXPECT_EQ(Codigos(), QStringList());
    EXPECT_EQ(Texto("NUMERO_RECIBO"), QString());
    EXPECT_EQ(Texto("USUARIO_CANCELO"), QString());
    EXPECT_EQ(Texto("ESTADO_RECIBO"), QString());
    // The expected day comes from the test machine, so its date has to agree with the one the
    // panel shows.
    EXPECT_EQ(Texto("FECHA_RECIBO"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    for (const char* monto : {"MONTO_EFECTIVO", "MONTO_CHEQUE", "MONTO_TC", "MONTO_OTROS", "MONTO_TOTAL", "SALDO_RECIBO"})
        EXPECT_EQ(Texto(monto), QStringLiteral("0.00")) << monto;
    EXPECT_EQ(Pagos(0), QStringList{QStringLiteral("||||")});
    forma->Pendiente->click();
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("2")});
    EXPECT_EQ(Texto("MONTO_EFECTIVO"), QStringLiteral("1,234.50"));
    // Escape closes the form, which writes the ticks, so they are read after it. The reads default
    // to an empty text, so a tick that was not saved fails as well.
    QTest::keyClick(forma, Qt::Key_Escape);
    EXPECT_EQ(Lee_Configuracion(Seccion_Forma, QStringLiteral("Pend"), QString()), QStringLiteral("1"));
    EXPECT_EQ(Lee_Configuracion(Seccion_Forma, QStringLiteral("Aut"), QString()), QStringLiteral("0"));
    EXPECT_EQ(Lee_Configuracion(Seccion_Forma, QStringLiteral("Anul"), QString()), QStringLiteral("0"));
    // SetUp does not run between the two openings, so the saved ticks hold and receipt 2 is listed
    // without a click.
    Abre();
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("2")});
}

TEST_F(RecibosTienda, MuestraLosPagosDeCadaPestanaConLaTarjetaEnmascarada)
{
    Abre();
    QStringList pestanas;
    // After cheques and cards comes a tab for each other payment type, titled with its code and
    // short description.
    for (int i = 0; i < forma->lblDET_PAGO->count(); ++i) pestanas << forma->lblDET_PAGO->tabText(i);
    // The receipt-paid type has no tab.
    EXPECT_EQ(pestanas, (QStringList{QStringLiteral("Cheques"), QStringLiteral(" Tarjetas Crédito"), QStringLiteral("CUPON: Cupones"),
                                     QStringLiteral("TRANS: Transferencia"), QStringLiteral("VALE: Vales")}));
    ASSERT_EQ(Texto("NUMERO_RECIBO"), QStringLiteral("1"));
    const QStringList cheques = Pagos(0);
    ASSERT_EQ(cheques.size(), 3);
    EXPECT_TRUE(cheques[0].startsWith(QStringLiteral("BI")) && cheques[0].contains(QStringLiteral(": Banco Industrial")))
        << cheques[0].toStdString();
    EXPECT_TRUE(cheques[0].endsWith(QStringLiteral("|A|77|14/12/2026|20.00"))) << cheques[0].toStdString();
    // A bank not in the catalogue is written as it is stored.
    EXPECT_TRUE(cheques[1].startsWith(QStringLiteral("ZZ|B|5|"))) << cheques[1].toStdString();
    EXPECT_EQ(cheques[2], QStringLiteral("||||"));
    const QStringList tarjetas = Pagos(1);
    ASSERT_EQ(tarjetas.size(), 2);
    // The first six and last four digits stay and asterisks take the middle: 6 + 6 + 4 = 16. The
    // next check looks for the whole number across all the cells of the tab.
    EXPECT_EQ(tarjetas[0].section(QLatin1Char('|'), 0, 0), QStringLiteral("411111******1111"));
    EXPECT_FALSE(tarjetas.join(QString()).contains(QStringLiteral("4111111111111111")));
    EXPECT_TRUE(tarjetas[0].contains(QStringLiteral("Visa"))) << tarjetas[0].toStdString();
    // Keys 1 and 3 titled: two key columns, the date in the user's order.
    const QStringList cupones = Pagos(2);
    // The second key of CUPON has no title and gets no column, so the payment shows three cells:
    // key 1, the date in key 3 and the amount.
    ASSERT_EQ(cupones.size(), 2);
    EXPECT_EQ(cupones[0], QStringLiteral("C-1|20/12/2026|6.00"));
    // value(0) gives an empty text when there is no row, so a missing payment fails the comparison
    // instead of reading past the end.
    EXPECT_EQ(Pagos(3).value(0), QStringLiteral("T-5|BAM|14/12/2026|10.00"));
    // Receipt 1 has no payment of this type, which leaves one blank row: a key and the amount.
    EXPECT_EQ(Pagos(4), QStringList{QStringLiteral("|")});
    // Every cell locked.
    forma->lblDET_PAGO->setCurrentIndex(0);
    EXPECT_TRUE(forma->DET_PAGO->Bloqueada(1, 1));
    // Receipt 4 is of another branch: its payments are not shown.
    Alt('U');
    ASSERT_EQ(Texto("NUMERO_RECIBO"), QStringLiteral("4"));
    // The cheques tab is already chosen, and choosing it again signals nothing, so the blank row
    // has to come from the move to receipt 4, which does have a stored cheque of 9.
    EXPECT_EQ(Pagos(0), QStringList{QStringLiteral("||||")});
}

TEST_F(RecibosTienda, ImprimeElReciboMostradoOAvisaSinRegistros)
{
    QTemporaryDir carpeta;
    // A global path, cleared at the end so that it does not stay set for other tests.
    Ruta_Reportes = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/reports/");
    const QString pdf = carpeta.filePath(QStringLiteral("recibo.pdf"));
    Abre();
    // Moves on to receipt 4 and then back to 1, so the print has to follow the receipt on the
    // panel after moving.
    Alt('T');
    ASSERT_EQ(Texto("NUMERO_RECIBO"), QStringLiteral("4"));
    Alt('P');
    // The preview of receipt 1, written to a PDF.
    Vista_Previa_PDF(dialogos, pdf);
    // The preview opens during this key, so what to do with it had to be set up just before.
    Alt('D');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_TRUE(QFile::exists(pdf));
    const QString impreso = Control_Reporte_Programa().Texto();
    // simplified() turns each run of white space into one space, so the report's spacing does not
    // matter.
    EXPECT_TRUE(impreso.simplified().contains(QStringLiteral("RECIBO DE CAJA 1"))) << impreso.toStdString();
    // No rows: the message, and no report.
    forma->Autorizado->click();
    // Autorizado was the one box ticked, so the click above empties the list.
    ASSERT_EQ(Codigos(), QStringList());
    Alt('D');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No existen registros para imprimir el documento")});
    Ruta_Reportes.clear();
}

}  // namespace
