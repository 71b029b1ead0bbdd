// Saving an invoice: the first Aceptar creates it pending and the form goes on with it in modify
// mode, the required fields stop the save where they are missing, the list's dates follow the
// saved invoice, a changed characteristic is saved at once only when confirmed, a credit term
// takes the payments away only with a save that succeeds, a quantity or a payment still being
// typed is saved with the invoice, and a new line's add-on already on the invoice in its unit
// adds to its line.
#include "sales/tests/PruebaFactura.h"

#include "documents/PagosVenta.h"
#include "frame/ui/Grid.h"
#include "sales/LineasVenta.h"
#include "tests/support/ManosGrid.h"

#include <QApplication>
#include <QTabBar>

namespace {

class GrabaFactura : public PruebaFactura {
protected:
    // A new invoice with the number, client and seller given.
    void Nueva(const char* numero, const char* cliente, const char* vendedor = "V1")
    {
        Alt('A');
        Caja("NUMERO_FACTURA")->setText(QLatin1String(numero));
        Caja("CODIGO_CLIENTE")->setText(QLatin1String(cliente));
        Caja("CODIGO_VENDEDOR")->setText(QLatin1String(vendedor));
    }
    QString Pagos()
    {
        return bd->Valor(QStringLiteral("SELECT count(*) || ':' || (SELECT MONTO_CHEQUE FROM FA_FACTURA_ENC WHERE NUMERO_FACTURA = 7) "
                                        "FROM FA_FACTURA_CHEQUE"));
    }
};

TEST_F(GrabaFactura, ElPrimerAceptarLaCreaPendienteYSigueConEllaEnModificacion)
{
    Abre();
    Nueva("15", "1");
    EXPECT_EQ(Caja("NIT_CLIENTE")->text(), QStringLiteral("111-1"));
    Pestanas()->setCurrentIndex(5);
    Campo<QTextEdit>("OBSERVACION_FACTURA")->setHtml(QStringLiteral("<b>Entregar</b> por la tarde"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Encabezados(), QStringLiteral("15:P:1:V1"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NIT_CLIENTE || '|' || NOMBRE_FACTURA || '|' || DIRECCION_FACTURA FROM FA_FACTURA_NIT")),
              QStringLiteral("111-1|Ana|Calle 1"));
    // The observation is kept as the rich-text box's own HTML.
    const QString observacion = bd->Valor(QStringLiteral("SELECT OBSERVACION_FACTURA FROM FA_FACTURA_OBS"));
    EXPECT_TRUE(observacion.contains(QStringLiteral("<!DOCTYPE HTML"))) << observacion.toStdString();
    EXPECT_TRUE(observacion.contains(QStringLiteral("Entregar")));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT USUARIO_CREACION FROM FA_FACTURA_ENC")), bd->Usuario());
    // The form goes on with it, read back, in modify mode on its lines.
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(Caja("NUMERO_FACTURA")->text(), QStringLiteral("15"));
    EXPECT_FALSE(Caja("NUMERO_FACTURA")->isEnabled());
    EXPECT_EQ(Pestanas()->currentIndex(), 0);
    EXPECT_EQ(Facturas_Lista(), QStringLiteral("15=P"));
    Pestanas()->setCurrentIndex(5);
    EXPECT_EQ(Campo<QTextEdit>("OBSERVACION_FACTURA")->toPlainText(), QStringLiteral("Entregar por la tarde"));
    EXPECT_TRUE(Campo<QTextEdit>("OBSERVACION_FACTURA")->toHtml().contains(QStringLiteral("font-weight")));
    // A second Aceptar changes the header; blanks empty the observation.
    Caja("CODIGO_VENDEDOR")->setText(QStringLiteral("V2"));
    Campo<QTextEdit>("OBSERVACION_FACTURA")->setPlainText(QStringLiteral("   "));
    Acepta();
    EXPECT_EQ(Encabezados(), QStringLiteral("15:P:1:V2"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_FACTURA_OBS")), QStringLiteral("0"));
    // Cancelar goes back to the stored invoice in query mode.
    Caja("CODIGO_VENDEDOR")->setText(QStringLiteral("V1"));
    Alt('L');
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    EXPECT_EQ(Caja("CODIGO_VENDEDOR")->text(), QStringLiteral("V2"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(GrabaFactura, ElProductoEscritoSeGrabaConLaFacturaYLaBaseLoPrecia)
{
    Abre();
    Nueva("15", "1");
    forma->Lineas->PRODUCTO->setText(QStringLiteral("P1"));
    forma->Lineas->CANTIDAD->setText(QStringLiteral("2"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    auto lineas = [this] {
        return bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PRODUCTO) || '/' || rtrim(CODIGO_UM) || '=' || CANTIDAD_UM::float8, ' ') "
                                        "FROM FA_FACTURA_DET WHERE NUMERO_FACTURA = 15"));
    };
    EXPECT_EQ(lineas(), QStringLiteral("P1/UN=2"));
    // The form shows the totals the database computed.
    const QString total = bd->Valor(QStringLiteral("SELECT to_char(MONTO_TOTAL, 'FM999,999,990.00') FROM FA_FACTURA_ENC"));
    EXPECT_NE(total, QStringLiteral("0.00"));
    EXPECT_EQ(Etiqueta("MONTO_TOTAL")->text(), total);
    EXPECT_EQ(forma->Lineas->DETALLE->MaxRows(), 1);
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    // The same product again adds to its line, by the next Aceptar.
    forma->Lineas->PRODUCTO->setText(QStringLiteral("P1"));
    forma->Lineas->CANTIDAD->setText(QStringLiteral("3"));
    QTest::keyClick(forma->Lineas->CANTIDAD, Qt::Key_Return);
    EXPECT_EQ(lineas(), QStringLiteral("P1/UN=5"));
    EXPECT_EQ(Etiqueta("MONTO_BRUTO")->text(),
              bd->Valor(QStringLiteral("SELECT to_char(MONTO_BRUTO, 'FM999,999,990.00') FROM FA_FACTURA_ENC")));
    // Keypad digits typed anywhere while the lines are shown go into the quantity.
    Caja("CODIGO_CLIENTE")->setFocus();
    QTest::keyClick(Caja("CODIGO_CLIENTE"), Qt::Key_7, Qt::KeypadModifier);
    EXPECT_EQ(forma->Lineas->CANTIDAD->text(), QStringLiteral("7"));
    EXPECT_EQ(Caja("CODIGO_CLIENTE")->text(), QStringLiteral("1"));
    forma->Lineas->CANTIDAD->clear();
    // A product that does not exist stops the Aceptar on the lines' tab.
    forma->Lineas->PRODUCTO->setText(QStringLiteral("NOEXISTE"));
    Acepta();
    EXPECT_EQ(Pestanas()->currentIndex(), 0);
    EXPECT_EQ(lineas(), QStringLiteral("P1/UN=5"));
    forma->Lineas->PRODUCTO->clear();
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("No se puede encontrar el producto relacionado a: NOEXISTE, INGRESE OTRO CODIGO.")}));
    // Shift+Del takes the stored line away at once: the totals shown, the list's among them, follow.
    ItemLista* fila = forma->Registros->Seleccionado();
    ASSERT_NE(fila, nullptr);
    const int columna_total = forma->Registros->columnCount() - 1;
    EXPECT_NE(fila->text(columna_total), QStringLiteral("0.00"));
    dialogos.Responde(Boton_Si);
    Pulsa_Celda(forma->Lineas->DETALLE, 3, 1);
    QTest::keyClick(forma->Lineas->DETALLE, Qt::Key_Delete, Qt::ShiftModifier);
    dialogos.Toma_Textos();
    EXPECT_EQ(lineas(), QString());
    EXPECT_EQ(Etiqueta("MONTO_TOTAL")->text(), QStringLiteral("0.00"));
    EXPECT_EQ(fila->text(columna_total), QStringLiteral("0.00"));
}

TEST_F(GrabaFactura, ElEfectivoDeUnaFacturaDeContadoSeGrabaConElla)
{
    Factura(7, "P", "2026-03-10", 1);
    Abre();
    Muestra(7);
    Alt('M');
    ASSERT_TRUE(Pestanas()->isTabEnabled(6));
    QTest::keyClick(forma->Lineas->PRODUCTO, Qt::Key_F11);
    EXPECT_EQ(Pestanas()->currentIndex(), 6);
    // Ana pays no cheques: the cards' tab is shown.
    EXPECT_FALSE(forma->Pagos->lblDET_PAGO->isTabEnabled(0));
    EXPECT_EQ(forma->Pagos->lblDET_PAGO->currentIndex(), 1);
    forma->Pagos->MONTO_EFECTIVO->setText(QStringLiteral("25.00"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT MONTO_EFECTIVO FROM FA_FACTURA_ENC")), QStringLiteral("25.00"));
    EXPECT_EQ(forma->Pagos->MONTO_EFECTIVO->text(), QStringLiteral("25.00"));
}

TEST_F(GrabaFactura, LoQueFaltaDetieneElAceptarEnSuCampo)
{
    Abre();
    struct Caso {
        const char* numero;
        const char* cliente;
        const char* nit;
        const char* vendedor;
        const char* foco;
        int pestana;
    };
    // In their order: the identity (its tab was read on entering add mode) before the client.
    for (const Caso& c : {Caso{"", "1", "", "V1", "NUMERO_FACTURA", 1}, Caso{"20", "1", "", "", "CODIGO_VENDEDOR", 1},
                          Caso{"20", "", "", "V1", "NIT_CLIENTE", 1}, Caso{"20", "", "CF", "V1", "CODIGO_CLIENTE", 1},
                          Caso{"20", "99", "CF", "V1", "CODIGO_MONEDA", 4}}) {
        Nueva(c.numero, c.cliente, c.vendedor);
        if (*c.nit) Caja("NIT_CLIENTE")->setText(QLatin1String(c.nit));
        Acepta();
        EXPECT_EQ(Encabezados(), QString()) << c.foco;
        EXPECT_EQ(QApplication::focusWidget(), Campo<QWidget>(c.foco)) << c.foco;
        EXPECT_EQ(Pestanas()->currentIndex(), c.pestana) << c.foco;
        EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    }
    // The database's refusal keeps everything typed, in the same mode.
    Nueva("20", "2", "ZZ");
    Caja("NIT_CLIENTE")->setText(QStringLiteral("CF"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("El vendedor ZZ no existe")}));
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Caja("NUMERO_FACTURA")->text(), QStringLiteral("20"));
    EXPECT_EQ(Encabezados(), QString());
}

TEST_F(GrabaFactura, SinIvaDefinidoNoSeGraba)
{
    bd->Ejecuta(QStringLiteral("UPDATE FA_PARAMETRO SET IMPUESTO_IVA = NULL"));
    Abre();
    EXPECT_EQ(Etiqueta("PORCENTAJE_IVA0")->text(), QStringLiteral("___"));
    Nueva("15", "1");
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Se detectó que no ha definido el IMPUESTO QUE IDENTIFICA EL IVA por lo que no podrá continuar "
                                          "hasta que lo defina en GENERALES --> PARAMETROS --> FACTURACION")}));
    EXPECT_EQ(Encabezados(), QString());
}

TEST_F(GrabaFactura, LasFechasDeLaListaSiguenALaFacturaGrabada)
{
    Abre();
    struct Caso {
        QDate fecha, inicio, fin;
    };
    int numero = 30;
    for (const Caso& c : {Caso{QDate(2026, 3, 15), QDate(2026, 2, 26), QDate(2026, 4, 3)},
                          Caso{QDate(2026, 1, 10), QDate(2026, 1, 10), QDate(2026, 4, 3)},
                          Caso{QDate(2026, 5, 2), QDate(2026, 1, 10), QDate(2026, 5, 2)}}) {
        Nueva(QByteArray::number(++numero).constData(), "1");
        Campo<QDateEdit>("FECHA_FACTURA")->setDate(c.fecha);
        Acepta();
        EXPECT_EQ(Campo<QDateEdit>("FECHA_I")->date(), c.inicio) << numero;
        EXPECT_EQ(Campo<QDateEdit>("FECHA_F")->date(), c.fin) << numero;
        EXPECT_EQ(Caja("NUMERO_FACTURA")->text(), QString::number(numero));
        EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    }
    EXPECT_EQ(Facturas_Lista(), QStringLiteral("31=P 32=P 33=P"));
    // Saved with the pending filter off: it comes back on.
    Casilla("Pendiente")->setChecked(false);
    Nueva("34", "1");
    Acepta();
    EXPECT_TRUE(Casilla("Pendiente")->isChecked());
    EXPECT_EQ(Caja("NUMERO_FACTURA")->text(), QStringLiteral("34"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(GrabaFactura, UnaCaracteristicaCambiadaSeGrabaSoloAlConfirmarla)
{
    Factura(7, "P", "2026-03-10", 1);
    Abre();
    Muestra(7);
    Alt('M');
    ASSERT_EQ(Modo(), QStringLiteral("Modificando"));
    const QString pregunta = Pregunta_Cambio_Caracteristica();
    // No: the stored client comes back and nothing is saved.
    Cambia_Cliente_Respondiendo("3", Boton_No);
    EXPECT_EQ(Caja("CODIGO_CLIENTE")->text(), QStringLiteral("1"));
    EXPECT_EQ(Etiqueta("desCLIENTE")->text(), QStringLiteral("Ana"));
    EXPECT_EQ(Encabezados(), QStringLiteral("7:P:1:V1"));
    // Yes: the new client's conditions, saved at once.
    Cambia_Cliente_Respondiendo("2", Boton_Si);
    EXPECT_EQ(Encabezados(), QStringLiteral("7:P:2:V1"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT CODIGO_MONEDA || CODIGO_CONDICION || EXPORTACION FROM FA_FACTURA_ENC")),
              QStringLiteral("USDC30S"));
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    // The currency chosen from the open list asks too; the keyboard's choice does not reach here.
    dialogos.Responde(Boton_No);
    Escoge("CODIGO_MONEDA", "EUR");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({pregunta}));
    EXPECT_EQ(Elegido("CODIGO_MONEDA"), QStringLiteral("USD"));
    // Outside modify mode nothing is asked.
    Opcion("Consultar");
    Alt('A');
    Caja("CODIGO_CLIENTE")->setText(QStringLiteral("3"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(GrabaFactura, LaIdentidadDeOtroClienteSeConfirmaEnModificacion)
{
    Factura(7, "P", "2026-03-10", 1);
    Abre();
    Muestra(7);
    Alt('M');
    Pestanas()->setCurrentIndex(1);
    EXPECT_EQ(Caja("NIT_CLIENTE")->text(), QStringLiteral("111-1"));
    EXPECT_EQ(Caja("NOMBRE_FACTURA")->text(), QStringLiteral("Guardado"));
    dialogos.Responde(Boton_Si);
    Caja("NIT_CLIENTE")->setText(QStringLiteral("333-2"));
    dialogos.Toma_Textos();
    EXPECT_EQ(Encabezados(), QStringLiteral("7:P:3:V1"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NIT_CLIENTE || '|' || NOMBRE_FACTURA || '|' || DIRECCION_FACTURA FROM FA_FACTURA_NIT")),
              QStringLiteral("333-2|Carla Tienda|Plaza 3"));
}

TEST_F(GrabaFactura, UnPlazoDeCreditoQuitaLosPagosSoloSiSeGraba)
{
    Factura(7, "P", "2026-03-10", 1);
    bd->Ejecuta(QStringLiteral("INSERT INTO FA_FACTURA_CHEQUE VALUES ('E01', 'S1', 'A', 7, 'BI', 'A', 100, DATE '2026-03-10', 50)"));
    Abre();
    Muestra(7);
    Alt('M');
    EXPECT_TRUE(Pestanas()->isTabEnabled(6));
    const QString pregunta = QStringLiteral("Con este cambio perderá la información del desgloce de pagos, está seguro de efectuar el cambio?");
    // No: the cash term comes back, without a second question.
    dialogos.Responde(Boton_No);
    Escoge("CODIGO_CONDICION", "C30");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({pregunta}));
    EXPECT_EQ(Elegido("CODIGO_CONDICION"), QStringLiteral("CON"));
    EXPECT_TRUE(Pestanas()->isTabEnabled(6));
    // Yes, with a save that fails: the payments stay.
    Caja("CODIGO_VENDEDOR")->setText(QStringLiteral("ZZ"));
    dialogos.Responde(Boton_Si);
    Escoge("CODIGO_CONDICION", "C30");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({pregunta, QStringLiteral("El vendedor ZZ no existe")}));
    EXPECT_EQ(Pagos(), QStringLiteral("1:50.00"));
    // Yes, with a save that succeeds: the term is stored and the payments are gone.
    Caja("CODIGO_VENDEDOR")->setText(QStringLiteral("V2"));
    dialogos.Responde(Boton_Si);
    Escoge("CODIGO_CONDICION", "C60");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({pregunta}));
    EXPECT_EQ(Pagos(), QStringLiteral("0:0.00"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT rtrim(CODIGO_CONDICION) FROM FA_FACTURA_ENC")), QStringLiteral("C60"));
    EXPECT_FALSE(Pestanas()->isTabEnabled(6));
    // Chosen with the keyboard, a term never asks.
    Lista("CODIGO_CONDICION")->setCurrentIndex(Lista("CODIGO_CONDICION")->findText(QStringLiteral("C30"), Qt::MatchStartsWith));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(GrabaFactura, UnaCantidadTecleadaEnLaLineaSeGrabaConEnterOAltR)
{
    Factura(7, "P", "2026-03-10", 1);
    Linea(7, 1);
    Abre();
    Muestra(7);
    Alt('M');
    ASSERT_EQ(Modo(), QStringLiteral("Modificando"));
    Grid* detalle = forma->Lineas->DETALLE;
    ASSERT_EQ(detalle->MaxRows(), 1);
    struct Caso {
        const char* cantidad;
        bool enter;
    };
    for (const Caso& c : {Caso{"5", true}, Caso{"8", false}}) {
        // The cell is still being edited when the key saves.
        detalle->setFocus();
        detalle->Activa(1, 1);
        QTest::keyClicks(detalle, QLatin1String(c.cantidad));
        ASSERT_TRUE(detalle->Editando()) << c.cantidad;
        if (c.enter) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList()) << c.cantidad;
        EXPECT_EQ(bd->Valor(QStringLiteral("SELECT CANTIDAD_UM::float8 FROM FA_FACTURA_DET WHERE NUMERO_FACTURA = 7")),
                  QLatin1String(c.cantidad));
        EXPECT_EQ(detalle->Celda_Texto(1, 1).trimmed().toDouble(), QString::fromLatin1(c.cantidad).toDouble());
        EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    }
}

TEST_F(GrabaFactura, AceptarGrabaElPagoQueSeEstabaEscribiendo)
{
    Factura(7, "P", "2026-03-10", 1);
    Abre();
    Muestra(7);
    Alt('M');
    QTest::keyClick(forma->Lineas->PRODUCTO, Qt::Key_F11);
    ASSERT_EQ(Pestanas()->currentIndex(), 6);
    ASSERT_EQ(forma->Pagos->lblDET_PAGO->currentIndex(), 1);
    Grid* pagos = forma->Pagos->DET_PAGO;
    auto tarjetas = [this] {
        return bd->Valor(QStringLiteral("SELECT coalesce(string_agg(NUMERO_TC || '=' || MONTO_TC, ' ' ORDER BY NUMERO_TC), '') || ':' || "
                                        "(SELECT MONTO_TC FROM FA_FACTURA_ENC WHERE NUMERO_FACTURA = 7) FROM FA_FACTURA_TC"));
    };
    // An incomplete row stops the save with its message; nothing is written.
    Llena_Fila(pagos, 1, {QStringLiteral("4111111111111111")});
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No puede dejar de ingresar valor en: MONTO")});
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(tarjetas(), QStringLiteral(":0.00"));
    // Complete, the row still being typed is written with the save and read back.
    Llena_Fila(pagos, 1, {QStringLiteral("4111111111111111"), QString(), QString(), QString(), QStringLiteral("30")});
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(tarjetas(), QStringLiteral("411111******1111=30.00:30.00"));
    EXPECT_EQ(forma->Pagos->MONTO_TC->text(), QStringLiteral("30.00"));
    // A second card typed below it, and the first one's amount changed in its cell while Enter
    // saves: the row the cursor is in is the one written.
    QTest::keyClick(forma->Lineas->PRODUCTO, Qt::Key_F11);
    ASSERT_EQ(Pestanas()->currentIndex(), 6);
    Llena_Fila(pagos, 1, {QStringLiteral("411111******1111"), QString(), QString(), QString(), QStringLiteral("30")});
    Avanza_Fila(pagos, 1);
    Llena_Fila(pagos, 2, {QStringLiteral("5500000000000004"), QString(), QString(), QString(), QStringLiteral("20")});
    Avanza_Fila(pagos, 2);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    ASSERT_EQ(tarjetas(), QStringLiteral("411111******1111=30.00 550000******0004=20.00:50.00"));
    Pulsa_Celda(pagos, 5, 1);
    for (const char tecla : {'4', '5'}) QTest::keyClick(QApplication::focusWidget(), tecla);
    ASSERT_TRUE(pagos->Editando());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(tarjetas(), QStringLiteral("411111******1111=45.00 550000******0004=20.00:65.00"));
}

// Product P2 brings one unit of P1 with it.
// Products P3 and P4, priced 30 and 40 a unit at level NP1, beside P1.
class VariasLineasFactura : public GrabaFactura {
protected:
    static void SetUpTestSuite()
    {
        GrabaFactura::SetUpTestSuite();
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, "
            "CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA) VALUES ('E01', 'P3', 'Cinturón', 'TP', 'NO', 'FA', 'SA', 'MA'), "
            "('E01', 'P4', 'Sombrero', 'TP', 'NO', 'FA', 'SA', 'MA');"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) VALUES "
            "('E01', 'P3', 'UN', 'Unidad', 1), ('E01', 'P4', 'UN', 'Unidad', 1);"
            "INSERT INTO IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, USO_UM) VALUES ('E01', 'P3', 'UN', 'FACT'), "
            "('E01', 'P4', 'UN', 'FACT');"
            "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM, "
            "CODIGO_NIVEL_PRECIO, PRECIO_VENTA) VALUES ('E01', 'L1', 'GTQ', 'P3', 'UN', 'NP1', 30), ('E01', 'L1', 'GTQ', 'P4', 'UN', 'NP1', 40);"));
    }
};

// The invoice's lines go to the database together: the one it refuses, wherever it lies among
// them, is the one the cursor goes to, and nothing is saved; once it is right all are saved.
TEST_F(VariasLineasFactura, LaLineaRechazadaEntreVariasRecibeElCursor)
{
    Abre();
    Nueva("15", "1");
    for (const char* producto : {"P1", "P3", "P4"}) {
        forma->Lineas->PRODUCTO->setText(QLatin1String(producto));
        forma->Lineas->CANTIDAD->setText(QStringLiteral("2"));
        ASSERT_TRUE(forma->Lineas->Toma_Linea()) << producto;
    }
    ASSERT_EQ(forma->Lineas->DETALLE->MaxRows(), 3);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // The second line's price is gone by the time the invoice is saved.
    bd->Ejecuta(QStringLiteral("DELETE FROM GN_LISTA_PRECIO_DET WHERE CODIGO_PRODUCTO = 'P3'"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("El producto P3 no tiene precio en la unidad UN, moneda GTQ y nivel NP1 de la lista de precios L1")});
    EXPECT_EQ(Encabezados(), QString());
    EXPECT_EQ(forma->Lineas->DETALLE->ActiveRow(), 2);
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM, "
                               "CODIGO_NIVEL_PRECIO, PRECIO_VENTA) VALUES ('E01', 'L1', 'GTQ', 'P3', 'UN', 'NP1', 30)"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(CORR_INGRESO || ':' || rtrim(CODIGO_PRODUCTO) || '/' || rtrim(CODIGO_UM) || '=' || "
                                       "CANTIDAD_UM::float8, ' ' ORDER BY CORR_INGRESO) FROM FA_FACTURA_DET WHERE NUMERO_FACTURA = 15")),
              QStringLiteral("1:P1/UN=2 2:P3/UN=2 3:P4/UN=2"));
}

// A product typed again goes into its line with the Aceptar that saves it; when that save is
// refused, the next Aceptar saves the line as it then stands, without adding the entry once more.
TEST_F(VariasLineasFactura, UnaEntradaSumadaASuLineaNoSeSumaOtraVezAlReintentar)
{
    Abre();
    Nueva("15", "1");
    for (const char* producto : {"P1", "P3"}) {
        forma->Lineas->PRODUCTO->setText(QLatin1String(producto));
        forma->Lineas->CANTIDAD->setText(QStringLiteral("2"));
        ASSERT_TRUE(forma->Lineas->Toma_Linea()) << producto;
    }
    bd->Ejecuta(QStringLiteral("DELETE FROM GN_LISTA_PRECIO_DET WHERE CODIGO_PRODUCTO = 'P3'"));
    forma->Lineas->PRODUCTO->setText(QStringLiteral("P1"));
    forma->Lineas->CANTIDAD->setText(QStringLiteral("3"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("El producto P3 no tiene precio en la unidad UN, moneda GTQ y nivel NP1 de la lista de precios L1")});
    EXPECT_EQ(Encabezados(), QString());
    EXPECT_EQ(Textos_Columna(forma->Lineas->DETALLE, 1), QStringList({QStringLiteral("5"), QStringLiteral("2")}));
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM, "
                               "CODIGO_NIVEL_PRECIO, PRECIO_VENTA) VALUES ('E01', 'L1', 'GTQ', 'P3', 'UN', 'NP1', 30)"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PRODUCTO) || '/' || rtrim(CODIGO_UM) || '=' || CANTIDAD_UM::float8, ' ' "
                                       "ORDER BY CORR_INGRESO) FROM FA_FACTURA_DET WHERE NUMERO_FACTURA = 15")),
              QStringLiteral("P1/UN=5 P3/UN=2"));
}

// Series B is numbered by a till of the branch (its invoices come with the store's end of day).
class SerieDeCajaFactura : public GrabaFactura {
protected:
    void SetUp() override
    {
        GrabaFactura::SetUp();
        bd->Ejecuta(QStringLiteral("DELETE FROM GN_PUNTO_VENTA;"
                                   "INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, "
                                   "CODIGO_SERIE, NOMBRE_PC, RESPONSABLE_PUNTO_VENTA) VALUES ('E01', 'S1', 'CAJA1', 'A', 'B', 'PC1', 'Caja')"));
    }
    void TearDown() override
    {
        bd->Ejecuta(QStringLiteral("DELETE FROM GN_PUNTO_VENTA"));
        GrabaFactura::TearDown();
    }
    static QString Rechazo(const char* serie)
    {
        return QStringLiteral("La serie %1 de la sucursal S1 es de un punto de venta: sus facturas llegan solo con el fin de día de la "
                              "tienda")
            .arg(QLatin1String(serie));
    }
};

// The office lists a till's series but adds nothing in it: Agregar there is refused at once in the
// series rule's words; chosen while an invoice is being added, the invoice stays in its series; a
// series handed to a till while the invoice is typed is refused by the save before the line is
// drawn, the product left in the entry. Nothing is saved, and no box speaks the server's English.
TEST_F(SerieDeCajaFactura, NoSeAgregaEnLaSerieDeUnaCajaYSeDiceAlElegirla)
{
    Factura(9, "F", "2026-03-10", 1, nullptr, "B");
    Abre();
    Casilla("Facturado")->setChecked(true);
    Escoge("CODIGO_SERIE", "B");
    EXPECT_EQ(Elegido("CODIGO_SERIE"), QStringLiteral("B"));
    EXPECT_EQ(Facturas_Lista(), QStringLiteral("9=F"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    Alt('A');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Rechazo("B")});
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));

    Escoge("CODIGO_SERIE", "A");
    Nueva("15", "1");
    ASSERT_EQ(Modo(), QStringLiteral("Agregando"));
    Escoge("CODIGO_SERIE", "B");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Rechazo("B")});
    EXPECT_EQ(Elegido("CODIGO_SERIE"), QStringLiteral("A"));
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Caja("NUMERO_FACTURA")->text(), QStringLiteral("15"));

    bd->Ejecuta(QStringLiteral("UPDATE GN_PUNTO_VENTA SET CODIGO_SERIE = 'A'"));
    forma->Lineas->PRODUCTO->setText(QStringLiteral("P1"));
    forma->Lineas->CANTIDAD->setText(QStringLiteral("2"));
    QTest::keyClick(forma->Lineas->CANTIDAD, Qt::Key_Return);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Rechazo("A")});
    EXPECT_EQ(forma->Lineas->DETALLE->MaxRows(), 0);
    EXPECT_EQ(forma->Lineas->PRODUCTO->text(), QStringLiteral("P1"));
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_SERIE) || NUMERO_FACTURA, ' ') FROM FA_FACTURA_ENC")),
              QStringLiteral("B9"));
}

class AsociadoFactura : public GrabaFactura {
protected:
    static void SetUpTestSuite()
    {
        GrabaFactura::SetUpTestSuite();
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, "
            "CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA) VALUES ('E01', 'P2', 'Corbata', 'TP', 'NO', 'FA', 'SA', 'MA');"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) VALUES "
            "('E01', 'P2', 'UN', 'Unidad', 1);"
            "INSERT INTO IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, USO_UM) VALUES ('E01', 'P2', 'UN', 'FACT');"
            "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM, "
            "CODIGO_NIVEL_PRECIO, PRECIO_VENTA) VALUES ('E01', 'L1', 'GTQ', 'P2', 'UN', 'NP1', 40);"
            "INSERT INTO IN_PRODUCTO_ASOCIADO (CODIGO_EMPRESA, CODIGO_PRODUCTO, PRODUCTO_ASOCIADO, CODIGO_UM, CANTIDAD_ASOCIADA) "
            "VALUES ('E01', 'P2', 'P1', 'UN', 1);"));
    }
    QString Lineas_Guardadas()
    {
        return bd->Valor(QStringLiteral("SELECT coalesce(string_agg(rtrim(CODIGO_PRODUCTO) || '/' || rtrim(CODIGO_UM) || '=' || "
                                        "CANTIDAD_UM::float8, ' ' ORDER BY CORR_INGRESO), '') FROM FA_FACTURA_DET WHERE NUMERO_FACTURA = 7"));
    }
};

TEST_F(AsociadoFactura, UnAsociadoYaEnLaFacturaEnSuUnidadCreceEnSuLinea)
{
    Factura(7, "P", "2026-03-10", 1);
    Linea(7, 2);
    Abre();
    Muestra(7);
    Alt('M');
    ASSERT_EQ(Modo(), QStringLiteral("Modificando"));
    // The tie brings one shirt: the two shirts already invoiced become three, in their one line.
    forma->Lineas->PRODUCTO->setText(QStringLiteral("P2"));
    forma->Lineas->CANTIDAD->setText(QStringLiteral("1"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Lineas_Guardadas(), QStringLiteral("P1/UN=3 P2/UN=1"));
    EXPECT_EQ(forma->Lineas->DETALLE->MaxRows(), 2);
}

}  // namespace
