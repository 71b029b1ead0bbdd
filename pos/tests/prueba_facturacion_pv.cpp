// The till's sale screen invoices an order and prints it, reprints an invoice, prints a series'
// transactions, annuls an invoice, and stores the goods a customer hands back, all through the
// form against the demo store database.
#include "documents/PiezasDocumento.h"
#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/Inicio.h"
#include "frame/reports/MotorReporte.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Login.h"
#include "pos/sale/parMOTIVO_PV.h"
#include "pos/sale/parPWD_PV.h"
#include "pos/tests/PruebaVentaPV.h"
#include "tests/support/ImpresionPrueba.h"
#include "tests/support/ManosGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QTemporaryDir>

// Fixture that works the sale form by keystrokes and judges it from three sides: the texts its
// dialogs showed, the rows in the database, and the report last made. Answers and dialog scripts
// (Responde, Guion, Vista) are queued before the key that opens the dialog. For a refused action
// the tests take bd->Huella() just before the key and compare it afterwards, so a stray write
// anywhere in what it covers fails the test.
class FacturacionPV : public PantallaVentaPV {
protected:
    void SetUp() override
    {
        // What the earlier tests left: rows that hang from the transactions, and the store user's
        // annulment code.
        bd->Ejecuta(QStringLiteral("DELETE FROM PV_FACTURA_RESERVA; DELETE FROM PV_FACTURA_DEVOLUCION; DELETE FROM PV_FACTURA_OTROS;"
                                   " DELETE FROM PV_FACTURA_CHEQUE; DELETE FROM PV_FACTURA_TC; UPDATE PV_USUARIO SET CODIGO_ANULACION = NULL;"
                                   " UPDATE PV_SERIE SET FORMATO_FA = 'Factura_Tienda';"));
        PantallaVentaPV::SetUp();
        // KVL_RAIZ must be set in the environment: without it the path becomes "/reports/" and the
        // templates are looked for at the root of the disk.
        Ruta_Reportes = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/reports/");
        // A fatal failure here makes the test body be skipped, while TearDown still runs.
        ASSERT_TRUE(pdfs.isValid());
        // Printing goes to a file in this test's own temporary folder, so whether the file exists
        // tells if this test, and no earlier one, printed.
        qputenv("KVL_IMPRESORA_PDF", Pdf().toUtf8());
    }
    void TearDown() override
    {
        // The variable and the reports' path belong to the whole process, so they are undone here
        // or the next fixture would inherit them.
        qunsetenv("KVL_IMPRESORA_PDF");
        Ruta_Reportes.clear();
        PantallaVentaPV::TearDown();
    }
    // A new order of customer 2 with one unit of CAM001, reserved from PRI/A-01 and paid in cash
    // unless told otherwise, written by the store user through the database's procedures.
    int Pedido(bool reserva = true, bool paga = true)
    {
        const QString s = Obtiene_Valor(QStringLiteral(
            "SELECT abc_PV_FACTURA_ENC(1, '01', '01', NULL, 'CAJA1', current_date, 12, 0, 0, 0, 'CF', 2, 'PUB', 'V01', 'GTQ', 1, 1, 1, 0,"
            " 'María José López Castillo', 'Zona 10')"));
        EXPECT_FALSE(s.isEmpty());
        EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT abc_PV_FACTURA_DET('01', '01', %1, 'CF', 2, 'GTQ', 'PUB', 0, 'CAM001', 'UNI', 1);").arg(s)));
        if (reserva) {
            EXPECT_TRUE(Ejecuta_SQL(
                QStringLiteral("SELECT PV_Graba_Reserva('01', '01', %1, 'PRI', 'A-01', 'CAM001', 'UNI', 1, 'UNI');").arg(s)));
        }
        if (paga) {
            // Cash is set equal to the total as it stands in the row, so this goes after the line
            // is written. Without this step the database refuses the invoice because the payments
            // do not cover the total.
            Ejecuta(QStringLiteral("UPDATE PV_FACTURA_ENC SET MONTO_EFECTIVO = MONTO_TOTAL WHERE SECUENCIA_INGRESO = %1;").arg(s));
        }
        // Besides checking that nothing complained, this empties the collected texts, so the
        // test's next comparison sees only its own messages.
        EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
        return s.toInt();
    }
    // Makes the row of the transaction the list's current one.
    void Elige(int secuencia)
    {
        for (int i = 1; i <= forma->Registros->Total_Filas(); ++i)
            if (forma->Registros->Item(i)->text(0).trimmed() == QString::number(secuencia)) {
                forma->Registros->setCurrentItem(forma->Registros->Item(i));
                return;
            }
        ADD_FAILURE() << "transaction " << secuencia << " is not listed";
    }
    // concat_ws leaves NULLs out along with their bar, so the number of parts tells how far the
    // transaction got: "P" for an order, "F|A|5" for an invoice never printed, "F|A|5|1" after one
    // printing.
    QString Estado(int s)
    {
        return Valor(QStringLiteral("SELECT concat_ws('|', ESTADO_FACTURA, rtrim(CODIGO_SERIE), NUMERO_FACTURA, CORR_IMPRESION) FROM PV_FACTURA_ENC"
                                    " WHERE SECUENCIA_INGRESO = %1")
                         .arg(s));
    }
    // Available and reserved units at the one location Pedido reserves from. The cast to float8
    // drops the trailing zeros of a numeric, so equal quantities give equal texts.
    QString Existencia()
    {
        return Valor(QStringLiteral("SELECT concat_ws('|', DISPONIBLE_UP::float8, RESERVA_UP::float8) FROM PV_UBICACION_PRODUCTO"
                                    " WHERE CODIGO_BODEGA = 'PRI' AND CODIGO_UBICA = 'A-01' AND CODIGO_PRODUCTO = 'CAM001'"));
    }
    QString Pdf() const { return pdfs.filePath(QStringLiteral("impresora.pdf")); }
    // The next report window, with that title, gives its text and is closed.
    void Vista(const char* titulo, QString& texto)
    {
        dialogos.Guion([titulo, &texto](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(titulo));
            texto = Forma_Principal->CReport()->Texto();
            d.reject();
        });
    }
    QString Formula(const char* nombre)
    {
        for (const QString& f : Forma_Principal->CReport()->Formulas)
            if (f.startsWith(QLatin1String(nombre) + QLatin1Char('='))) return f.mid(int(qstrlen(nombre)) + 1);
        return QStringLiteral("<none>");
    }
    // Removed with its contents when the fixture is destroyed, which is after TearDown.
    QTemporaryDir pdfs;
};

TEST_F(FacturacionPV, FacturarUnPedidoLoImprimeYPreparaOtro)
{
    const int s = Pedido();
    // Taken after the order is made, so the reservation is already counted and the difference
    // checked below comes from invoicing alone.
    const QString antes = Existencia();
    Abre();
    Elige(s);
    dialogos.Responde(Boton_Si);
    Alt('I');
    // Series A numbers its own invoices, so the expected number is read back from the row instead
    // of being fixed in the test.
    const QString numero = Valor(QStringLiteral("SELECT NUMERO_FACTURA FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1").arg(s));
    EXPECT_EQ(dialogos.Toma_Textos(), (QStringList{QStringLiteral("Está seguro de generar la factura correspondiente?"),
                                                   QStringLiteral("Se generó correctamente la factura: ") + numero}));
    // Invoiced once under the point of sale, printed once with its payments, its goods out of stock.
    EXPECT_EQ(Estado(s), QStringLiteral("F|A|") + numero + QStringLiteral("|1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_PUNTO_VENTA FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1").arg(s)).trimmed(),
              QStringLiteral("CAJA1"));
    EXPECT_GT(QFileInfo(Pdf()).size(), 0);
    EXPECT_EQ(Formula("_secuencia"), QString::number(s));
    // The formula carries its own quotes and a blank after each payment. This order is paid in
    // cash only, so there is a single EF entry with the total rounded to two decimals.
    EXPECT_EQ(Formula("_pagos"),
              QStringLiteral("'EF:") + Valor(QStringLiteral("SELECT round(MONTO_TOTAL, 2) FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1").arg(s))
                  + QStringLiteral(" '"));
    EXPECT_NE(Existencia(), antes);
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    EXPECT_TRUE(forma->SECUENCIA_INGRESO->text().isEmpty());

    // Again: the database refuses an invoice, and nothing moves.
    Alt('L');
    // The transaction is no longer an order; this box brings the invoiced ones into the list,
    // where Elige has to find it.
    forma->Facturado->setChecked(true);
    Elige(s);
    dialogos.Responde(Boton_Si);
    // Taken after the row is chosen and right before the key, so the comparison covers the attempt
    // and nothing else.
    const QString huella = bd->Huella();
    Alt('I');
    const QStringList textos = dialogos.Toma_Textos();
    // Three texts: the question, the database's own words and the form's closing message. The
    // count is an ASSERT because last() must not be called on an empty list; the middle text is
    // printed on failure but not compared.
    ASSERT_EQ(textos.size(), 3) << textos.join(QLatin1Char('#')).toStdString();
    EXPECT_EQ(textos.last(), QStringLiteral("No se pudo generar la factura del correlativo: %1").arg(s));
    EXPECT_EQ(bd->Huella(), huella);
}

// On a computer without a printer the invoice is kept as a PDF file in the printings' folder, which
// the message names: it is never printed nowhere.
TEST_F(FacturacionPV, SinImpresoraLaFacturaQuedaEnUnPDFDeLaCarpeta)
{
    // With a real printer installed the invoice would come out on paper, so the test is skipped
    // there.
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "hay una impresora real; no se imprime en ella";
    const QString carpeta = pdfs.filePath(QStringLiteral("impresiones"));
    // It has a name so that it lasts until the end of the test; an unnamed temporary would be
    // destroyed on this same line, before anything is printed.
    SinImpresora sin_impresora(carpeta);
    const int s = Pedido();
    Abre();
    Elige(s);
    dialogos.Responde(Boton_Si);
    Alt('I');
    const QString numero = Valor(QStringLiteral("SELECT NUMERO_FACTURA FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1").arg(s));
    const QStringList textos = dialogos.Toma_Textos();
    ASSERT_EQ(textos.size(), 3) << textos.join(QLatin1Char('#')).toStdString();
    EXPECT_EQ(textos.at(1), QStringLiteral("Se generó correctamente la factura: ") + numero);
    const QStringList archivos = QDir(carpeta).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    // One invoice must leave exactly one file, and the check has to stop the test because first()
    // needs a non-empty list.
    ASSERT_EQ(archivos.size(), 1);
    const QString archivo = QDir(carpeta).filePath(archivos.first());
    EXPECT_TRUE(archivos.first().startsWith(QStringLiteral("Factura legal "))) << archivos.first().toStdString();
    EXPECT_EQ(textos.at(2), QStringLiteral("La impresora no está disponible (Online): la impresión se guardó como PDF en el archivo ") + archivo);
    QFile pdf(archivo);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray datos = pdf.readAll();
    EXPECT_TRUE(datos.startsWith("%PDF-"));
    // The signature alone would also pass for a file without pages, so a page object is looked for
    // too; PDF writers may or may not put a blank between the two names.
    EXPECT_TRUE(datos.contains("/Type /Page") || datos.contains("/Type/Page"));
    EXPECT_TRUE(Forma_Principal->CReport()->Texto().contains(numero));
    // A printing kept as a file counts like one on paper: the last part is 1.
    EXPECT_EQ(Estado(s), QStringLiteral("F|A|") + numero + QStringLiteral("|1"));
}

// Series A handed over from CAJA1 to the office (no till names it): its invoices are still listed
// under it, but a new sale in it is refused before anything is written.
TEST_F(FacturacionPV, UnaSerieEntregadaSigueEnLaListaPeroNoFactura)
{
    const int hecha = Pedido();
    // Invoiced through the procedure and not the form, so it is neither shown nor printed. This
    // comes before the series changes hands, while CAJA1 still names A.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT PV_Facturacion('01', '01', 'CAJA1', %1, 'A', NULL);").arg(hecha)));
    const int nueva = Pedido();
    Ejecuta(QStringLiteral("UPDATE PV_PUNTO_VENTA SET CODIGO_SERIE = 'B' WHERE CODIGO_PUNTO_VENTA = 'CAJA1'"));
    // Both options are stored before Abre because the list checked below must already hold
    // invoiced transactions, such as 2 and the one just made, beside the new order.
    Guarda_Configuracion(Seccion_Pantalla, QStringLiteral("Fact"), QStringLiteral("1"));
    Guarda_Configuracion(Seccion_Pantalla, QStringLiteral("Anul"), QStringLiteral("1"));
    Abre();
    // The entries read "A: Facturas serie A", so the code is matched as a prefix. An absent series
    // would give -1 and clear the selection, which the next check catches before the test goes on.
    forma->SERIE->setCurrentIndex(forma->SERIE->findText(QStringLiteral("A"), Qt::MatchStartsWith));
    ASSERT_EQ(forma->SERIE->currentText(), QStringLiteral("A: Facturas serie A"));
    const QStringList listadas = Codigos();
    for (int s : {2, 3, hecha, nueva}) EXPECT_TRUE(listadas.contains(QString::number(s))) << s;
    Elige(nueva);
    const QString antes = bd->Huella();
    // No answer is queued: the refusal has to come before the confirmation question, and the
    // single expected text proves it.
    Alt('I');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("La serie A no es de ningún punto de venta de la sucursal 01: la numera la "
                                                                 "oficina central, IMPOSIBLE GENERAR LA FACTURA")});
    EXPECT_EQ(QApplication::focusWidget(), forma->SERIE);
    EXPECT_EQ(bd->Huella(), antes);
    forma->close();
    // CAJA1 gets series A back because the other tests invoice in it.
    Ejecuta(QStringLiteral("UPDATE PV_PUNTO_VENTA SET CODIGO_SERIE = 'A' WHERE CODIGO_PUNTO_VENTA = 'CAJA1'"));
}

TEST_F(FacturacionPV, LoQueImpideFacturarSeDiceAntesDeEscribir)
{
    // One order lacks its reservation, one its payment, and the third is complete, so every
    // refusal of the third is due to the series, its template or the answer given.
    const int sin_reserva = Pedido(false);
    const int sin_pago = Pedido(true, false);
    const int s = Pedido();
    Abre();
    // Chooses the transaction, presses the key, and requires exactly these messages and an
    // unchanged database; the focus is checked only when a widget is given. The list has to match
    // whole, so a case that expects one message also proves that no question followed it.
    auto intenta = [&](int secuencia, const QStringList& esperado, QWidget* foco = nullptr) {
        Elige(secuencia);
        const QString antes = bd->Huella();
        Alt('I');
        EXPECT_EQ(dialogos.Toma_Textos(), esperado) << secuencia;
        if (foco) {
            EXPECT_EQ(QApplication::focusWidget(), foco);
        }
        EXPECT_EQ(bd->Huella(), antes) << secuencia;
    };
    // A manual series needs its number; without a series nothing is invoiced.
    forma->SERIE->setCurrentIndex(forma->SERIE->findText(QStringLiteral("B"), Qt::MatchStartsWith));
    intenta(s, {QStringLiteral("Se detectó que la serie que ha especificado maneja MANUALMENTE el correlativo de factura, POR FAVOR INGRESE EL "
                               "NUMERO DE FACTURA A GENERAR")},
            forma->NUM_FACTURA);
    forma->SERIE->setCurrentIndex(0);
    // Index -1 leaves the combo with nothing selected, which is the case tried here.
    forma->SERIE->setCurrentIndex(-1);
    intenta(s, {QStringLiteral("Se detectó que no ha especificado la serie con la que generará la factura, POR FAVOR SELECCIONE UNA.")},
            forma->SERIE);
    forma->SERIE->setCurrentIndex(0);
    intenta(sin_reserva, {QStringLiteral("No se permite dejar productos reservados parcialmente. POR FAVOR COMPLETE LA RESERVA O CAMBIE LA "
                                         "CANTIDAD PEDIDA PARA PODER GENERAR LA FACTURA")});
    // The template is asked for, and checked, before the question.
    bd->Ejecuta(QStringLiteral("UPDATE PV_SERIE SET FORMATO_FA = NULL WHERE CODIGO_SERIE = 'A'"));
    intenta(s, {QStringLiteral("Se detectó que la serie que está utilizando NO TIENE formato de facturación, UTILICE una serie que tenga "
                               "formato para impresión del documento. DEFINALO O UTILICE OTRA SERIE")});
    // A template of the central office's reads tables a store lacks: refused in the system's words.
    bd->Ejecuta(QStringLiteral("UPDATE PV_SERIE SET FORMATO_FA = 'Factura_Estandar' WHERE CODIGO_SERIE = 'A'"));
    intenta(s, {QStringLiteral("El formato de facturación Factura_Estandar de la serie A lee la tabla FA_FACTURA_ENC, que no existe en esta "
                               "base de datos. ASIGNE A LA SERIE UN FORMATO DE ESTA BASE DE DATOS O UTILICE OTRA SERIE")});
    bd->Ejecuta(QStringLiteral("UPDATE PV_SERIE SET FORMATO_FA = 'Factura_Tienda' WHERE CODIGO_SERIE = 'A'"));
    dialogos.Responde(Boton_No);
    // With No as the answer the question is the only text, and the unchanged fingerprint shows
    // that nothing was written before it was asked.
    intenta(s, {QStringLiteral("Está seguro de generar la factura correspondiente?")});
    // What only the database knows: the payments do not cover the total. Its words come first.
    dialogos.Responde(Boton_Si);
    // Done without the helper because the middle text comes from the database and is compared only
    // in part.
    Elige(sin_pago);
    const QString huella = bd->Huella();
    Alt('I');
    const QStringList textos = dialogos.Toma_Textos();
    ASSERT_EQ(textos.size(), 3);
    EXPECT_TRUE(textos.at(1).contains(QStringLiteral("no cubren el total del documento"))) << textos.at(1).toStdString();
    EXPECT_EQ(textos.at(2), QStringLiteral("No se pudo generar la factura del correlativo: %1").arg(sin_pago));
    EXPECT_EQ(bd->Huella(), huella);
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));

    // The number typed for a manual series is the invoice's.
    bd->Ejecuta(QStringLiteral("INSERT INTO PV_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI,"
                               " NUMERO_FIN, NUMERO_AUTORIZACION) VALUES ('01', '01', 'B', 1, 1, 100, 'B-1 del: 02/01/2026')"));
    forma->SERIE->setCurrentIndex(forma->SERIE->findText(QStringLiteral("B"), Qt::MatchStartsWith));
    // Only a whole number without sign is typed there.
    QTest::keyClicks(forma->NUM_FACTURA, QStringLiteral("-a7.,"));
    EXPECT_EQ(forma->NUM_FACTURA->text(), QStringLiteral("7"));
    // Throws away what has been collected so far, so that position 1 below is the second text of
    // this attempt: the question is 0, the result 1.
    dialogos.Toma_Textos();
    Elige(s);
    dialogos.Responde(Boton_Si);
    Alt('I');
    EXPECT_EQ(dialogos.Toma_Textos().value(1), QStringLiteral("Se generó correctamente la factura: 7"));
    EXPECT_EQ(Estado(s), QStringLiteral("F|B|7|1"));
    // The field is emptied after a success, so the same number is not offered for the next
    // invoice.
    EXPECT_TRUE(forma->NUM_FACTURA->text().isEmpty());
}

// Manual series B has no ranges: the cashier's typed number is the invoice's; the same number
// again is refused in the database's words and nothing moves.
TEST_F(FacturacionPV, UnaSerieManualSinRangosFacturaElNumeroTecleado)
{
    // As the series form leaves a series made manual (another test gives B a range).
    bd->Ejecuta(QStringLiteral("DELETE FROM PV_SERIE_CORRELATIVO WHERE CODIGO_SERIE = 'B'"));
    const int primera = Pedido();
    const int segunda = Pedido();
    Abre();
    forma->SERIE->setCurrentIndex(forma->SERIE->findText(QStringLiteral("B"), Qt::MatchStartsWith));
    // One whole attempt, returning its texts. The number is typed onto whatever the field holds,
    // so the field must be empty at the start: over a leftover 5000 it would become 50005000.
    const auto factura = [this](int secuencia) {
        QTest::keyClicks(forma->NUM_FACTURA, QStringLiteral("5000"));
        Elige(secuencia);
        dialogos.Responde(Boton_Si);
        Alt('I');
        return dialogos.Toma_Textos();
    };
    EXPECT_EQ(factura(primera), (QStringList{QStringLiteral("Está seguro de generar la factura correspondiente?"),
                                             QStringLiteral("Se generó correctamente la factura: 5000")}));
    EXPECT_EQ(Estado(primera), QStringLiteral("F|B|5000|1"));

    Alt('L');
    const QString antes = bd->Huella();
    // Same number, other order: the confirmation still comes first, because it is the database
    // that finds the duplicate, and the form then adds which transaction failed.
    EXPECT_EQ(factura(segunda), (QStringList{QStringLiteral("Está seguro de generar la factura correspondiente?"),
                                             QStringLiteral("La factura 5000 ya existe en la serie B, ingrese otro número"),
                                             QStringLiteral("No se pudo generar la factura del correlativo: %1").arg(segunda)}));
    EXPECT_EQ(bd->Huella(), antes);
    // Only the first part is compared: the second order must still be pending.
    EXPECT_EQ(Estado(segunda).section(QLatin1Char('|'), 0, 0), QStringLiteral("P"));
}

TEST_F(FacturacionPV, UnaImpresionFallidaDejaLaFacturaYLoDice)
{
    const int s = Pedido();
    QTemporaryDir vacia;
    // A user who invoices but takes no orders.
    Derechos(0, 1);
    Abre();
    // Changed after the form is open and before the key, so the template is missing just when it
    // is printed. TearDown clears the path afterwards.
    Ruta_Reportes = vacia.path() + QLatin1Char('/');
    Elige(s);
    dialogos.Responde(Boton_Si);
    Alt('I');
    const QString numero = Valor(QStringLiteral("SELECT NUMERO_FACTURA FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1").arg(s));
    // The order of the texts is the rule being checked: the invoice is confirmed before the
    // printing fails, and the last text tells the user that it stands and can be reprinted from
    // the list.
    EXPECT_EQ(dialogos.Toma_Textos(),
              (QStringList{QStringLiteral("Está seguro de generar la factura correspondiente?"),
                           QStringLiteral("Se generó correctamente la factura: ") + numero,
                           QStringLiteral("No se puede localizar el archivo: ") + Ruta_Reportes
                               + QStringLiteral("Factura_Tienda.rpt REVISE LA INFORMACION EN EL ARCHIVO INI."),
                           QStringLiteral("La factura ") + numero
                               + QStringLiteral(" quedó generada, pero NO SE PUDO IMPRIMIR. Corrija el problema y reimprímala desde la lista.")}));
    // The attempt is counted.
    EXPECT_EQ(Estado(s), QStringLiteral("F|A|") + numero + QStringLiteral("|1"));
    EXPECT_FALSE(QFileInfo::exists(Pdf()));
    // Without the right to take orders the screen is left querying.
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
}

TEST_F(FacturacionPV, LaReimpresionMuestraLaFacturaYCuentaCadaVez)
{
    // Invoice 2 with a line, cash and other payments of two types.
    Ejecuta(QStringLiteral(
        "INSERT INTO PV_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO, CANTIDAD_UM,"
        " CANTIDAD_ST, RESERVA_ST, PRECIO_UM, PRECIO_UM_NETO, PRECIO_UM_IVA, VALOR_BRUTO, VALOR_NETO, VALOR_IVA, VALOR_TOTAL) VALUES"
        " ('01', '01', 2, 'CAM002', 'UNI', 1, 2, 2, 2, 100, 100, 112, 200, 200, 24, 224);"
        "INSERT INTO PV_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_TIPO_PAGO, SECUENCIA_OTRO, LLAVE1, MONTO_OTRO)"
        " VALUES ('01', '01', 2, 'VALE', 1, '11', 3), ('01', '01', 2, 'VALE', 2, '12', 2), ('01', '01', 2, 'TRANS', 1, 'T-9', 4.25);"
        "UPDATE PV_FACTURA_ENC SET MONTO_EFECTIVO = 10.5 WHERE SECUENCIA_INGRESO = 2;"));
    Guarda_Opcion_PV(Opcion_PV::RIF, true);
    Guarda_Configuracion(Seccion_Pantalla, QStringLiteral("Fact"), QStringLiteral("1"));
    Abre();
    ASSERT_TRUE(Tecla("Listado")->isVisible());
    QString texto;
    // Two turns, because the count must go from none to 1 and then to 2. Each turn queues its own
    // script, since a script serves one window only, and closing the window without printing from
    // it still counts.
    for (int vez = 1; vez <= 2; ++vez) {
        Elige(2);
        Vista("Factura legal", texto);
        Alt('Y');
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
        EXPECT_EQ(Estado(2), QStringLiteral("F|A|5|%1").arg(vez));
    }
    // The two VALE rows come out as a single 5.00, and the amounts always carry two decimals, so
    // 10.5 reads 10.50.
    EXPECT_EQ(Formula("_pagos"), QStringLiteral("'EF:10.50 TRANSFERENCIA:4.25 VALES:5.00 '"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Pagos: EF:10.50 TRANSFERENCIA:4.25 VALES:5.00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Distribuidora La Esperanza, S.A.")));

    // An order is not printed, nor counted.
    Elige(1);
    Alt('Y');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Se detectó que la factura esta PENDIENTE por lo que no podrá emitir la "
                                                                 "impresión o reimpresión del documento.")});
    // Had the attempt been counted, the state would read "P|1".
    EXPECT_EQ(Estado(1), QStringLiteral("P"));

    // The series' transactions: its invoice and its annulled invoice.
    forma->Anulado->setChecked(true);
    Vista("Transacciones del punto de venta", texto);
    Alt('W');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_TRUE(texto.contains(QStringLiteral("TRANSACCIONES DEL PUNTO DE VENTA")));
    QStringList facturas;
    // Keeps the lines that name a state, squeezes their blanks, and takes the first word, which is
    // the invoice number. The expected 5 and 6 fix the order of the lines as well as their
    // content.
    for (const QString& l : texto.split(QLatin1Char('\n')))
        if (l.contains(QStringLiteral("Facturada")) || l.contains(QStringLiteral("Anulada"))) facturas << l.simplified().section(QLatin1Char(' '), 0, 0);
    EXPECT_EQ(facturas, (QStringList{QStringLiteral("5"), QStringLiteral("6")}));
}

TEST_F(FacturacionPV, AnularPideElCodigoYElMotivoYDevuelveLaExistencia)
{
    // Taken before the order exists, unlike in the first test: annulling has to give back both
    // what was reserved and what was invoiced.
    const QString antes = Existencia();
    const int s = Pedido();
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT PV_Facturacion('01', '01', 'CAJA1', %1, 'A', NULL);").arg(s)));
    // Without this guard the final comparison would also pass if invoicing had never moved the
    // stock.
    ASSERT_NE(Existencia(), antes);
    const QString numero = Valor(QStringLiteral("SELECT NUMERO_FACTURA FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1").arg(s));
    Guarda_Configuracion(Seccion_Pantalla, QStringLiteral("Fact"), QStringLiteral("1"));
    Guarda_Configuracion(Seccion_Pantalla, QStringLiteral("Anul"), QStringLiteral("1"));

    // Without annulment codes the screen asks; No annuls nothing, nor does a reason not given.
    Abre();
    Elige(s);
    dialogos.Responde(Boton_No);
    Alt('X');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de anular la factura: ") + numero
                                                  + QStringLiteral("?  Esta operación NO TIENE REVERSION.")});
    // Yes answers the question, and the script then closes the reason dialog without choosing one.
    // The state checked below covers this attempt and the earlier No; it has no printing count
    // because the procedure made the invoice.
    dialogos.Responde(Boton_Si);
    dialogos.Guion([](QDialog& d) { d.reject(); });
    Alt('X');
    dialogos.Toma_Textos();
    EXPECT_EQ(Estado(s), QStringLiteral("F|A|") + numero);

    // With a code, the code of a store user (a wrong one first), then the reason with a remark.
    Ejecuta(QStringLiteral("UPDATE PV_USUARIO SET CODIGO_ANULACION = PV_CIFRA_CODIGO('4321') WHERE USUARIO = '%1'").arg(bd->Usuario()));
    // The scripts are served in the order they are queued, and each casts its dialog without a
    // check, so the code dialog's goes before the reason's.
    dialogos.Guion([](QDialog& dialogo) {
        auto& d = static_cast<parPWD_PV&>(dialogo);
        QTest::keyClicks(d.PWD, QStringLiteral("1111"));
        // Queued from inside the script because the wrong code raises its question while this
        // dialog is still open, and the answer must be ready before Return. The lambda captures
        // nothing, so it reaches the same helper through Guion_Dialogos().
        Guion_Dialogos().Responde(Boton_Si);
        QTest::keyClick(d.PWD, Qt::Key_Return);
        // Without clearing, the second attempt would read 11114321.
        d.PWD->clear();
        QTest::keyClicks(d.PWD, QStringLiteral("4321"));
        QTest::keyClick(d.PWD, Qt::Key_Return);
    });
    dialogos.Guion([](QDialog& dialogo) {
        auto& d = static_cast<parMOTIVO_PV&>(dialogo);
        for (int i = 1; i <= d.Registros->Total_Filas(); ++i)
            if (d.Registros->Item(i)->text(0).trimmed() == QLatin1String("ERR")) d.Registros->setCurrentItem(d.Registros->Item(i));
        // The apostrophes are there on purpose: the remark must reach the table and come back to
        // the screen intact.
        QTest::keyClicks(d.OBS, QStringLiteral("Cliente 'molesto'"));
        QTest::keyClick(d.OBS, Qt::Key_Return);
    });
    Elige(s);
    Alt('X');
    // Only the wrong code leaves a text; with codes in use the yes-or-no question of the first
    // part is not shown.
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("La contraseña ingresada no corresponde a la autorizada para: anular factura, Desea intentar nuevamente?")});
    // The two comparisons come out as t. A NULL would drop its part together with its bar, so a
    // missing user or date changes the text instead of passing unnoticed.
    EXPECT_EQ(Valor(QStringLiteral("SELECT concat_ws('|', ESTADO_FACTURA, rtrim(VALOR_MOTIVO), OBS_CANCELACION, USUARIO_CANCELO = '%1',"
                                   " FECHA_CANCELO IS NOT NULL) FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %2")
                        .arg(bd->Usuario())
                        .arg(s)),
              QStringLiteral("X|ERR|Cliente 'molesto'|t|t"));
    EXPECT_EQ(Existencia(), antes);
    // The annulled invoice is shown with its cancellation.
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
    EXPECT_EQ(forma->SECUENCIA_INGRESO->text(), QString::number(s));
    EXPECT_EQ(forma->ESTADO_FACTURA->currentText(), QStringLiteral("X: Anulada"));
    EXPECT_EQ(forma->USUARIO_CANCELO->text(), bd->Usuario());
    EXPECT_TRUE(forma->VALOR_MOTIVO->text().startsWith(QStringLiteral("ERR: ")));
    EXPECT_EQ(forma->OBS_CANCELACION->text(), QStringLiteral("Cliente 'molesto'"));
}

TEST_F(FacturacionPV, LaMercaderiaRecibidaSeGuardaEnLugarDeLaLeida)
{
    const int s = Pedido();
    Abre();
    Elige(s);
    Alt('M');
    ASSERT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    forma->Muestra_Tab(8);
    Grid* g = forma->DEVOLUCION;
    ASSERT_EQ(g->MaxRows(), 1);
    // Joins columns 1 to 11 of a row with bars, so a blank row reads as ten bars and nothing else.
    auto fila = [g](int f) {
        QStringList r;
        for (int c = 1; c <= 11; ++c) r << g->Celda_Texto(c, f).trimmed();
        return r.join(QLatin1Char('|'));
    };
    // Stored rows are joined with a semicolon, so a second one shows at once. With no rows
    // string_agg gives NULL, which arrives here as an empty text.
    auto guardadas = [this, s] {
        return Valor(QStringLiteral("SELECT string_agg(concat_ws('|', rtrim(CODIGO_PRODUCTO), rtrim(CODIGO_UM), rtrim(CODIGO_BODEGA),"
                                    " rtrim(CODIGO_UBICA), CANTIDAD_UM::float8, PORC_APLICABLE::float8, TOTAL_APLICADO, rtrim(VALOR_MOTIVO)), ';')"
                                    " FROM PV_FACTURA_DEVOLUCION WHERE SECUENCIA_INGRESO = %1")
                         .arg(s));
    };
    // A product typed takes the store's unit and share, one unit, the first location and its price.
    Escribe_Celda(g, 1, 1, QStringLiteral("CAM001"));
    Elige_Celda(g, 8, 1, QStringLiteral("PRI"), forma);
    const QString precio = Valor(QStringLiteral("SELECT concat_ws('|', precio, valor) FROM PV_Precio('01', '01', 'CAM001', 'UNI', 'GTQ', 'PUB', '1')"));
    EXPECT_EQ(g->Celda_Texto(3, 1).trimmed(), QStringLiteral("UNI"));
    EXPECT_EQ(g->Celda_Texto(9, 1).trimmed(), QStringLiteral("A-01"));
    EXPECT_FALSE(g->Celda_Texto(2, 1).trimmed().isEmpty());
    EXPECT_FALSE(g->Celda_Texto(7, 1).trimmed().isEmpty()) << precio.toStdString();
    // Without the state of the goods the row is not stored and the cursor stays.
    Pulsa_Celda(g, 4, 1);
    // A row is stored when the cursor leaves it, so Down is what triggers the check for missing
    // values.
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No puede dejar de ingresar valor en: ESTADO MERCADERÍA")});
    EXPECT_EQ(guardadas(), QString());
    Elige_Celda(g, 10, 1, QStringLiteral("BUE"), forma);
    Pulsa_Celda(g, 4, 1);
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    const QString total = Valor(QStringLiteral("SELECT TOTAL_APLICADO FROM PV_FACTURA_DEVOLUCION WHERE SECUENCIA_INGRESO = %1").arg(s));
    // One unit at 100 percent. The amount is read from the table because it depends on the store's
    // prices; the checks after this one compare the screen with it.
    EXPECT_EQ(guardadas(), QStringLiteral("CAM001|UNI|PRI|A-01|1|100|") + total + QStringLiteral("|BUE"));
    EXPECT_EQ(g->MaxRows(), 2);
    EXPECT_EQ(forma->TOTAL_DEV->text(), Formatea_Texto_Numero(total, QStringLiteral("###,###,###,###,##0.00")));
    // The same total must reach the payment summary, which keeps its own field.
    EXPECT_EQ(forma->frmINTEGRACION->MONTO_DEVOLUCION->text(), forma->TOTAL_DEV->text());

    // Another quantity and location replace the stored row; nothing is stored beside it.
    Escribe_Celda(g, 4, 1, QStringLiteral("2"));
    Elige_Celda(g, 9, 1, QStringLiteral("A-02"), forma);
    // Clicking in row 2 leaves row 1, and that stores the change just as Down does.
    Pulsa_Celda(g, 1, 2);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    const QString doble = Valor(QStringLiteral("SELECT TOTAL_APLICADO FROM PV_FACTURA_DEVOLUCION WHERE SECUENCIA_INGRESO = %1").arg(s));
    // Had the row at A-01 stayed beside the new one, the text would hold two entries parted by a
    // semicolon.
    EXPECT_EQ(guardadas(), QStringLiteral("CAM001|UNI|PRI|A-02|2|100|") + doble + QStringLiteral("|BUE"));
    EXPECT_EQ(g->Celda_Texto(7, 1).trimmed().remove(QLatin1Char(',')).toDouble(), doble.toDouble());

    // Shift+Del: a row never stored leaves the grid only; the stored one leaves the database too.
    Escribe_Celda(g, 1, 2, QStringLiteral("CAM002"));
    Pulsa_Celda(g, 1, 2);
    QTest::keyClick(g, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(g->MaxRows(), 1);
    Pulsa_Celda(g, 1, 1);
    // This is the last row, so the grid keeps one blank line to type in while the table is left
    // empty and the total goes back to 0.00.
    QTest::keyClick(g, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(guardadas(), QString());
    EXPECT_EQ(g->MaxRows(), 1);
    EXPECT_EQ(fila(1), QStringLiteral("||||||||||"));
    EXPECT_EQ(forma->TOTAL_DEV->text(), QStringLiteral("0.00"));
}

TEST_F(FacturacionPV, AceptarGrabaLaMercaderiaCambiadaEnLaFilaDelCursor)
{
    const int s = Pedido();
    Abre();
    Elige(s);
    Alt('M');
    ASSERT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    forma->Muestra_Tab(8);
    Grid* g = forma->DEVOLUCION;
    auto cantidades = [this, s] {
        return Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PRODUCTO) || '=' || CANTIDAD_UM::float8, ' ' ORDER BY CODIGO_PRODUCTO)"
                                    " FROM PV_FACTURA_DEVOLUCION WHERE SECUENCIA_INGRESO = %1")
                         .arg(s));
    };
    // Two goods stored by leaving their rows.
    for (const auto& [f, producto] : {std::pair{1, QStringLiteral("CAM001")}, std::pair{2, QStringLiteral("CAM002")}}) {
        Escribe_Celda(g, 1, f, producto);
        Elige_Celda(g, 8, f, QStringLiteral("PRI"), forma);
        Elige_Celda(g, 10, f, QStringLiteral("BUE"), forma);
        Pulsa_Celda(g, 4, f);
        QTest::keyClick(g, Qt::Key_Down);
    }
    ASSERT_EQ(cantidades(), QStringLiteral("CAM001=1 CAM002=1"));
    // The first one's quantity changed and Aceptar pressed with the cursor still in its row.
    Escribe_Celda(g, 4, 1, QStringLiteral("3"));
    // The click stays in row 1, so the change is not stored by leaving the row: Aceptar itself has
    // to write the 3, and must not touch the other product.
    Pulsa_Celda(g, 4, 1);
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(cantidades(), QStringLiteral("CAM001=3 CAM002=1"));
}
