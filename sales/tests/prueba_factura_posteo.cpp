// Posting, printing and annulling the shown invoice: only a posted invoice prints, each printing
// counted first; posting asks, posts through the database and prints at once; an annulment takes
// its reason from the reason dialog.
#include "sales/tests/PruebaFactura.h"

#include "documents/PagosVenta.h"
#include "frame/ui/Grid.h"
#include "general/parMOTIVO.h"
#include "sales/LineasVenta.h"
#include "tests/support/DerechoUnico.h"
#include "tests/support/ImpresionPrueba.h"
#include "tests/support/ManosGrid.h"

#include <QFile>
#include <QPlainTextEdit>

namespace {

// The two readers below look an invoice up by its number alone, without the series, so a test that
// uses them must not store the same number in two series. They read the table directly, so a check
// does not depend on what the form shows.
class PosteoFactura : public PruebaFactura {
protected:
    // Gives the print counter as text. A NULL counter comes back as the word Null, which keeps an
    // invoice never printed apart from one whose counter holds a number.
    QString Impresiones(int numero)
    {
        return bd->Valor(QStringLiteral("SELECT coalesce(CORR_IMPRESION::text, 'Null') FROM FA_FACTURA_ENC WHERE NUMERO_FACTURA = %1")
                             .arg(numero));
    }
    QString Estado(int numero)
    {
        return bd->Valor(QStringLiteral("SELECT ESTADO_FACTURA FROM FA_FACTURA_ENC WHERE NUMERO_FACTURA = %1").arg(numero));
    }
    // Widens the list to posted and annulled invoices, which it leaves out until these boxes are
    // checked. Call it after Abre and before Muestra when the invoice is posted, or is to stay
    // listed once annulled.
    void Todas()
    {
        Casilla("Facturado")->setChecked(true);
        Casilla("Anulado")->setChecked(true);
    }
};

// Invoice 7 is pending, 8 is posted with a line, and 9 is posted in series B, which has no
// template. The three take the refusal by state, the normal printing and the refusal by template
// in turn.
TEST_F(PosteoFactura, SoloUnaFacturaPosteadaSeImprimeYCadaVistaCuenta)
{
    Factura(7, "P");
    Factura(8, "F");
    Linea(8);
    Factura(9, "F", "2026-03-10", 1, nullptr, "B");
    Abre();
    Todas();
    Muestra(7);
    Opcion("Listado");
    // Toma_Textos hands over the messages shown so far and leaves none behind, so each check
    // covers only what happened since the one before.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Se detectó que la factura no esta FACTURADA por lo que no podrá emitir "
                                                                  "la impresión o reimpresión del documento.")}));
    // The state is checked before anything is counted: the refused printing leaves the counter
    // NULL, not 0 or 1.
    EXPECT_EQ(Impresiones(7), QStringLiteral("Null"));
    Muestra(8);
    QStringList vistas;
    // One script is queued for each preview expected. Each notes the window title and rejects the
    // dialog, so that control comes back from Opcion; the list is captured by reference because
    // the scripts run later, inside the two calls below.
    for (int i = 0; i < 2; ++i)
        dialogos.Guion([&vistas](QDialog& d) {
            vistas << d.windowTitle();
            d.reject();
        });
    Opcion("Listado");
    Opcion("Listado");
    EXPECT_EQ(vistas.size(), 2);
    // Both previews were closed without sending anything to a printer, yet the counter went from
    // NULL to 2: opening the view is what counts, and a NULL counter starts as zero.
    EXPECT_EQ(Impresiones(8), QStringLiteral("2"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // A series without a template prints nothing and counts nothing.
    Lista("CODIGO_SERIE")->setCurrentIndex(1);
    // Index 1 of the list is series B, where invoice 9 was stored; the series has to be chosen
    // before the number is looked for.
    Muestra(9);
    Opcion("Listado");
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Se detectó que la serie que está utilizando NO TIENE formato de facturación, UTILICE una serie que "
                                          "tenga formato para impresión del documento. DEFINALO O UTILICE OTRA SERIE")}));
    EXPECT_EQ(Impresiones(9), QStringLiteral("Null"));
}

// The office lists and prints the invoices its stores' end of day brought, in the series a till
// numbers, whose template is the till's (it reads the store's tables): with the office's edition
// of it, from the centre's own tables, as a user with the authoriser's right alone. A login that
// is no user of the company cannot count the printing, and nothing is printed.
TEST_F(PosteoFactura, LaFacturaDeUnaTiendaSeImprimeEnLaOficinaDesdeSusTablas)
{
    // CAJA1 becomes the only till and numbers series B, whose template is now the till's. The last
    // update has no condition, so every user loses the operator's and the printer's rights and the
    // printing below rests on the authoriser's alone.
    bd->Ejecuta(QStringLiteral(
        "DELETE FROM GN_PUNTO_VENTA;"
        "INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE, NOMBRE_PC, "
        "RESPONSABLE_PUNTO_VENTA) VALUES ('E01', 'S1', 'CAJA1', 'A', 'B', 'PC1', 'Caja');"
        "UPDATE GN_SERIE SET FORMATO_FA = 'Factura_Tienda' WHERE CODIGO_SERIE = 'B';"
        "UPDATE GN_USUARIO SET PERMITE_OPE = 0, PERMITE_IMP = 0;"));
    Factura(91, "F", "2026-03-10", 1, nullptr, "B");
    // Gives the invoice the marks of one brought from a till, 100 in cash, and one line: 2 units
    // at 100 make 200, the tax of 12 a unit makes 24, and 2 at 112 make the total of 224.
    bd->Ejecuta(QStringLiteral("UPDATE FA_FACTURA_ENC SET ORIGEN_FACTURA = 'V', EXISTENCIA_AFECTADA = 'S', MONTO_EFECTIVO = 100 "
                               "WHERE NUMERO_FACTURA = 91;"
                               "INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, "
                               "CODIGO_UM, CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, PRECIO_UM, PRECIO_UM_NETO, PRECIO_UM_IVA, VALOR_BRUTO, VALOR_NETO, "
                               "VALOR_IVA, VALOR_TOTAL) VALUES ('E01', 'S1', 'B', 91, 'P1', 'UN', 1, 2, 2, 100, 100, 112, 200, 200, 24, 224)"));
    // The test never sets the header's total, so it reads back what the database holds, in the
    // format the report prints. The assertion after it stops the test at 0.00, since matching an
    // empty total would prove nothing about the line.
    const QString total = bd->Valor(QStringLiteral("SELECT to_char(MONTO_TOTAL, 'FM999,999,990.00') FROM FA_FACTURA_ENC WHERE NUMERO_FACTURA = 91"));
    ASSERT_NE(total, QStringLiteral("0.00"));
    Abre();
    Todas();
    Escoge("CODIGO_SERIE", "B");
    Muestra(91);
    QString texto;
    // The report's text is taken while the preview is still open, before the reject closes it, and
    // is compared after Opcion has returned.
    dialogos.Guion([&texto](QDialog& d) {
        texto = Control_Reporte_Programa().Texto();
        d.reject();
    });
    Opcion("Listado");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // The series names the template as Factura_Tienda; the file opened adds the FA_ prefix and the
    // .rpt ending to that name.
    EXPECT_EQ(QFileInfo(Control_Reporte_Programa().ReportFileName).fileName(), QStringLiteral("FA_Factura_Tienda.rpt"));
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("Uno")), QStringLiteral("Uno FACTURA B 91"));
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("Cliente:")), QStringLiteral("Cliente: Guardado NIT: 111-1"));
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("Total:")), QStringLiteral("Total: Q ") + total);
    // The printed line carries the price and value before tax, 100.00 and 200.00, and not the 112
    // and 224 stored beside them.
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("2 UN")), QStringLiteral("2 UN P1 Camisa 100.00 200.00"));
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("Pagos:")), QStringLiteral("Pagos: EF:100.00"));
    EXPECT_EQ(Impresiones(91), QStringLiteral("1"));

    // Without this row the login still connects but belongs to no company. The same invoice is
    // printed again and no preview is scripted, because the refusal must come first; the counter
    // stays at 1.
    bd->Ejecuta(QStringLiteral("DELETE FROM GN_USUARIO_EMPRESA WHERE USUARIO = '%1'").arg(bd->Usuario()));
    Opcion("Listado");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Usted no es usuario de la empresa E01")});
    EXPECT_EQ(Impresiones(91), QStringLiteral("1"));
    // Puts back what other tests rely on: the login's company, and series B without a template,
    // which the refusal for a missing template needs. The till table is left empty.
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', 'E01');"
                               "DELETE FROM GN_PUNTO_VENTA; UPDATE GN_SERIE SET FORMATO_FA = NULL WHERE CODIGO_SERIE = 'B'")
                    .arg(bd->Usuario()));
}

TEST_F(PosteoFactura, GenerarPreguntaPosteaEImprimeEnLaImpresora)
{
    Factura(7, "P");
    Linea(7, 3);
    Abre();
    Muestra(7);
    const QString pregunta = QStringLiteral("Está seguro de generar la factura: 7?  Esta operación afecta múltiples módulos.");
    dialogos.Responde(Boton_No);
    Alt('I');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({pregunta}));
    EXPECT_EQ(Estado(7), QStringLiteral("P"));
    dialogos.Responde(Boton_Si);
    Alt('I');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({pregunta, QStringLiteral("Se generó correctamente la factura: 7")}));
    EXPECT_EQ(Estado(7), QStringLiteral("F"));
    // No preview was scripted here: posting prints straight to the printer, which in the test
    // writes impreso.pdf into its folder, and that printing counts as the first.
    EXPECT_EQ(Impresiones(7), QStringLiteral("1"));
    // The stock starts at 50, so a posted line of 3 leaves 47. The manual series test starts from
    // the same 50 and ends at 48 with its line of 2.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT DISPONIBLE_UP::float8 FROM IN_UBICACION_PRODUCTO")), QStringLiteral("47"));
    EXPECT_TRUE(QFile::exists(carpeta.filePath(QStringLiteral("impreso.pdf"))));
    // Posted invoices are not listed: it left the list.
    EXPECT_EQ(Facturas_Lista(), QString());
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    // Listed again, it allows only the annulment.
    Casilla("Facturado")->setChecked(true);
    // Facturas_Lista gives each listed invoice as number=state, so an empty text means an empty
    // list.
    EXPECT_EQ(Facturas_Lista(), QStringLiteral("7=F"));
    EXPECT_FALSE(Boton("Factura")->isEnabled());
    EXPECT_FALSE(Boton("Modificar")->isEnabled());
    EXPECT_TRUE(Boton("Anular")->isEnabled());
    // Refused by the database: its message, then the form's.
    Factura(8, "P");
    // The list goes back to pending invoices before 8 is looked for. It was stored without any
    // line, which is what makes the database refuse to post it.
    Casilla("Facturado")->setChecked(false);
    Muestra(8);
    dialogos.Responde(Boton_Si);
    Alt('I');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Está seguro de generar la factura: 8?  Esta operación afecta múltiples módulos."),
                           QStringLiteral("La factura 8 no tiene productos que facturar"), QStringLiteral("No se pudo generar la factura: 8")}));
    EXPECT_EQ(Estado(8), QStringLiteral("P"));
}

// A manual series has no ranges: the number typed on the invoice is posted as it is, and typed
// again in the series it is refused.
TEST_F(PosteoFactura, UnaSerieManualSinRangosFacturaElNumeroTecleado)
{
    // The series is of manual type and has a template, without which posting would stop before its
    // question. No number range is inserted for it, and none may exist after the posting either.
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, "
                               "MODULO_FA, FORMATO_FA, ESTADO_SERIE) VALUES ('E01', 'S1', 'D', 'Manual', 'M', 'S', 'Factura_Estandar', 'A')"));
    // Removes the series and its invoices in the destructor, so it also happens when a failed
    // ASSERT leaves the test early. The rows that hang from an invoice go first, then the
    // invoices, then the series.
    struct Quita {
        ~Quita()
        {
            bd->Ejecuta(QStringLiteral("DELETE FROM FA_FACTURA_DET WHERE CODIGO_SERIE = 'D'; DELETE FROM FA_FACTURA_NIT WHERE CODIGO_SERIE = 'D';"
                                       "DELETE FROM FA_FACTURA_ENC WHERE CODIGO_SERIE = 'D'; DELETE FROM GN_SERIE WHERE CODIGO_SERIE = 'D';"));
        }
    } quita;
    // Gathers all invoices of the series as number:state. A second invoice, or one renumbered by
    // the posting, would change the text, so one comparison covers number, state and count.
    const auto factura_d = [this] {
        return bd->Valor(QStringLiteral("SELECT string_agg(NUMERO_FACTURA || ':' || ESTADO_FACTURA, ' ') FROM FA_FACTURA_ENC "
                                        "WHERE CODIGO_SERIE = 'D'"));
    };
    Abre();
    Escoge("CODIGO_SERIE", "D");
    ASSERT_EQ(Elegido("CODIGO_SERIE"), QStringLiteral("D"));
    // Types the same invoice each time it is called, number 5000 with 2 of P1, and accepts it. The
    // first call must store it as pending; the second meets the number already taken.
    const auto nueva = [this] {
        Alt('A');
        Caja("NUMERO_FACTURA")->setText(QStringLiteral("5000"));
        Caja("CODIGO_CLIENTE")->setText(QStringLiteral("1"));
        Caja("CODIGO_VENDEDOR")->setText(QStringLiteral("V1"));
        forma->Lineas->PRODUCTO->setText(QStringLiteral("P1"));
        forma->Lineas->CANTIDAD->setText(QStringLiteral("2"));
        Acepta();
    };
    nueva();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(factura_d(), QStringLiteral("5000:P"));
    Alt('L');
    dialogos.Responde(Boton_Si);
    Alt('I');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Está seguro de generar la factura: 5000?  Esta operación afecta múltiples módulos."),
                           QStringLiteral("Se generó correctamente la factura: 5000")}));
    EXPECT_EQ(factura_d(), QStringLiteral("5000:F"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT DISPONIBLE_UP::float8 FROM IN_UBICACION_PRODUCTO")), QStringLiteral("48"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM GN_SERIE_CORRELATIVO WHERE CODIGO_SERIE = 'D'")), QStringLiteral("0"));

    nueva();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("La factura 5000 ya existe en la serie D, ingrese otro número")});
    EXPECT_EQ(factura_d(), QStringLiteral("5000:F"));
    // After the refusal the form is still adding, so the user can type another number, and the
    // posted invoice keeps its state.
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
}

// The template is checked before the question: no answer is queued, and the only message is the
// one about the missing format. Posting prints at once, so a series that cannot print does not
// post.
TEST_F(PosteoFactura, SinSerieNoSeGeneraNada)
{
    bd->Ejecuta(QStringLiteral("UPDATE GN_SERIE SET FORMATO_FA = NULL WHERE CODIGO_SERIE = 'A'"));
    Factura(7, "P");
    Abre();
    Muestra(7);
    Alt('I');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Se detectó que la serie que está utilizando NO TIENE formato de facturación, UTILICE una serie que "
                                          "tenga formato para impresión del documento. DEFINALO O UTILICE OTRA SERIE")}));
    EXPECT_EQ(Estado(7), QStringLiteral("P"));
    // The template goes back because other tests post and print in series A. The checks above are
    // EXPECT and do not leave the test on failure, so this statement is still reached.
    bd->Ejecuta(QStringLiteral("UPDATE GN_SERIE SET FORMATO_FA = 'Factura_Estandar' WHERE CODIGO_SERIE = 'A'"));
}

TEST_F(PosteoFactura, AnularPideElMotivoYLoGuarda)
{
    Factura(7, "P");
    Factura(8, "P");
    Abre();
    Todas();
    Muestra(7);
    const QString pregunta = QStringLiteral("Está seguro de anular la factura número: 7?  Esta operación NO TIENE REVERSION.");
    // The dialog closed without a reason: nothing happens.
    dialogos.Responde(Boton_Si);
    // The Yes answers the question and this script closes the reason dialog that follows. Both are
    // needed: confirming alone does not annul, and the invoice stays pending.
    dialogos.Guion([](QDialog& d) { d.reject(); });
    Alt('X');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({pregunta}));
    EXPECT_EQ(Estado(7), QStringLiteral("P"));
    dialogos.Responde(Boton_Si);
    // The cast holds because the dialog that follows the confirmation is the reason dialog. Items
    // count from 1, so the first reason, ERR, is chosen; Return in the remark box accepts the
    // dialog.
    dialogos.Guion([](QDialog& d) {
        auto& motivo = static_cast<parMOTIVO&>(d);
        motivo.Registros->setCurrentItem(motivo.Registros->Item(1));
        QTest::keyClicks(motivo.OBS, QStringLiteral("Duplicada"));
        QTest::keyClick(motivo.OBS, Qt::Key_Return);
    });
    Alt('X');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({pregunta}));
    // In SQL one NULL makes the whole joined text NULL, so the comparison also proves that the
    // reason, the remark and the annulling user were stored. The trailing blanks of the
    // fixed-width reason are cut first.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ESTADO_FACTURA || ':' || rtrim(VALOR_MOTIVO) || ':' || OBS_CANCELACION || ':' || "
                                       "(USUARIO_CANCELO = session_user OR USUARIO_CANCELO IS NOT NULL) FROM FA_FACTURA_ENC "
                                       "WHERE NUMERO_FACTURA = 7")),
              QStringLiteral("X:ERR:Duplicada:true"));
    // Re-selected in query mode, with its reason on the audit tab and no action left.
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    EXPECT_EQ(Caja("NUMERO_FACTURA")->text(), QStringLiteral("7"));
    EXPECT_EQ(Etiqueta("VALOR_MOTIVO")->text(), QStringLiteral("ERR: Error de digitación"));
    EXPECT_EQ(Etiqueta("OBS_CANCELACION")->text(), QStringLiteral("Duplicada"));
    EXPECT_FALSE(Etiqueta("FECHA_CANCELO")->text().isEmpty());
    for (const char* clave : {"Modificar", "Factura", "Anular"}) EXPECT_FALSE(Boton(clave)->isEnabled()) << clave;
    // A pending invoice never annulled shows no annulment date.
    Muestra(8);
    EXPECT_EQ(Etiqueta("FECHA_CANCELO")->text(), QString());
    EXPECT_EQ(Etiqueta("FECHA_AUTORIZACION")->text(), QString());
}

// Each right alone, with no other, does its part of an invoice through the form: the operator
// saves one with its line, identity, discount device, remark and a card payment, and posts it,
// printed and counted at once; the printer reprints it, each copy counted; the authoriser changes
// one another user left pending. Each holds the writers' role of his right and the users' only.
TEST_F(PosteoFactura, CadaDerechoSoloHaceSuParteDeLaFactura)
{
    // Leaves the login one right and returns the roles it then holds, so each part of the test
    // first proves that nothing else could be doing the work.
    EXPECT_EQ(Deja_Solo_Derecho(*bd, bd->Usuario(), QStringLiteral("OPE")), QStringLiteral("ope usuario"));
    Abre();
    Alt('A');
    Caja("NUMERO_FACTURA")->setText(QStringLiteral("15"));
    Caja("CODIGO_CLIENTE")->setText(QStringLiteral("3"));
    Caja("CODIGO_VENDEDOR")->setText(QStringLiteral("V1"));
    Campo<QDateEdit>("FECHA_FACTURA")->setDate(QDate(2026, 3, 15));
    Pestanas()->setCurrentIndex(2);
    Caja("CODIGO_DESCUENTO")->setText(QStringLiteral("HUE-3"));
    Caja("NIT_CLIENTE")->setText(QStringLiteral("333-1"));
    Pestanas()->setCurrentIndex(5);
    Campo<QTextEdit>("OBSERVACION_FACTURA")->setPlainText(QStringLiteral("Del operador"));
    forma->Lineas->PRODUCTO->setText(QStringLiteral("P1"));
    forma->Lineas->CANTIDAD->setText(QStringLiteral("2"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // The payment goes in a second save, after the first Acepta has stored the invoice. Index 1 of
    // the payment tabs holds the cards; the row filled gives number, expiry and an amount of 100,
    // with two cells left empty.
    Pestanas()->setCurrentIndex(6);
    forma->Pagos->lblDET_PAGO->setCurrentIndex(1);
    Grid* tarjetas = forma->Pagos->DET_PAGO;
    Llena_Fila(tarjetas, 1, {QStringLiteral("4111111111111111"), QStringLiteral("12/27"), QString(), QString(), QStringLiteral("100")});
    Avanza_Fila(tarjetas, 1);
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // After the state and the creator come five counts run together: lines, identities, discounts,
    // remarks and card payments. 11111 means exactly one row of each; a duplicate would show as a
    // 2 in its place.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT (SELECT string_agg(ESTADO_FACTURA || ':' || USUARIO_CREACION, ' ') FROM FA_FACTURA_ENC) "
                                       "|| ' ' || (SELECT count(*) FROM FA_FACTURA_DET) || (SELECT count(*) FROM FA_FACTURA_NIT) "
                                       "|| (SELECT count(*) FROM FA_FACTURA_DESCUENTO) || (SELECT count(*) FROM FA_FACTURA_OBS) "
                                       "|| (SELECT count(*) FROM FA_FACTURA_TC)")),
              QStringLiteral("P:%1 11111").arg(bd->Usuario()));
    dialogos.Responde(Boton_Si);
    Alt('I');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Está seguro de generar la factura: 15?  Esta operación afecta múltiples "
                                                                  "módulos."),
                                                   QStringLiteral("Se generó correctamente la factura: 15")}));
    EXPECT_EQ(Estado(15), QStringLiteral("F"));
    EXPECT_EQ(Impresiones(15), QStringLiteral("1"));
    // The form is closed before the right changes, so that the next Abre starts it again under the
    // new one.
    forma->close();

    EXPECT_EQ(Deja_Solo_Derecho(*bd, bd->Usuario(), QStringLiteral("IMP")), QStringLiteral("imp usuario"));
    Abre();
    Todas();
    Muestra(15);
    dialogos.Guion([](QDialog& d) { d.reject(); });
    Opcion("Listado");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // The posting counted the first copy and this reprint the second, so the counter continues
    // across users' rights instead of starting again.
    EXPECT_EQ(Impresiones(15), QStringLiteral("2"));
    forma->close();
    QApplication::processEvents();

    // The authoriser alone changes an invoice another user left pending, its seller and its line.
    Factura(7, "P", "2026-03-10", 1, "otro");
    Linea(7, 2);
    EXPECT_EQ(Deja_Solo_Derecho(*bd, bd->Usuario(), QStringLiteral("AUT")), QStringLiteral("aut usuario"));
    Abre();
    Muestra(7);
    Alt('M');
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    Caja("CODIGO_VENDEDOR")->setText(QStringLiteral("V2"));
    forma->Lineas->PRODUCTO->setText(QStringLiteral("P1"));
    forma->Lineas->CANTIDAD->setText(QStringLiteral("1"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // The stored line of 2 and the new entry of 1 for the same product add up to 3. The seller
    // changes to V2 while the creator stays otro: modifying an invoice does not take it over.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT rtrim(CODIGO_VENDEDOR) || ':' || USUARIO_CREACION || ':' || (SELECT sum(CANTIDAD_UM)::float8 "
                                       "FROM FA_FACTURA_DET d WHERE d.NUMERO_FACTURA = e.NUMERO_FACTURA) FROM FA_FACTURA_ENC e "
                                       "WHERE NUMERO_FACTURA = 7")),
              QStringLiteral("V2:otro:3"));
}

}  // namespace
