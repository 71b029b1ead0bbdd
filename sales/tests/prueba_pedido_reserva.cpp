// The order form's reservation tab, its payments, and how an order ends: invoiced in a series
// (the stock reserved leaves, the invoice printed) or annulled (its stock freed).
#include "sales/tests/PruebaPedido.h"

#include "documents/PagosVenta.h"
#include "frame/ui/Grid.h"
#include "tests/support/DerechoUnico.h"
#include "tests/support/ManosGrid.h"
#include "tests/support/VentanasHijas.h"

#include <QAction>
#include <QFile>
#include <QToolBar>
#include <QPlainTextEdit>
#include <QTabBar>

namespace {

// Fixture that stores orders and reservations through the database's own procedures, drives the
// form with keys and clicks, and compares its boxes with the tables. An order and its reservations
// have to be stored before Muestra selects it, since the tests expect the form to show what the
// database holds at that moment.
class ReservaPedido : public PruebaPedido {
protected:
    // Runs before each test, so every insert says ON CONFLICT DO NOTHING and may meet its own rows
    // from an earlier one. The dozen gives P1 a second unit of 12, location B gives warehouse B1 a
    // second place beside A, and payment type VAL gives the payments the page that
    // Modifica_Pagos(2) opens.
    void SetUp() override
    {
        PruebaPedido::SetUp();
        Sin_Facturas();
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) VALUES "
            "('E01', 'P1', 'DOC', 'Docena', 12) ON CONFLICT DO NOTHING;"
            "INSERT INTO IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, USO_UM) VALUES ('E01', 'P1', 'DOC', 'FACT') "
            "ON CONFLICT DO NOTHING;"
            "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM, "
            "CODIGO_NIVEL_PRECIO, PRECIO_VENTA) VALUES ('E01', 'L1', 'GTQ', 'P1', 'DOC', 'NP1', 1100) ON CONFLICT DO NOTHING;"
            "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES "
            "('E01', 'B1', 'B', 'Bodega trasera') ON CONFLICT DO NOTHING;"
            "INSERT INTO GN_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_TIPO_PAGO, DESCRIPCION_CORTA_TIPO_PAGO, "
            "ESTADO_TIPO_PAGO, TIPO_COL1, TITULO_COL1) VALUES ('E01', 'VAL', 'Vales', 'Vale', 'A', 'C', 'Vale') ON CONFLICT DO NOTHING"));
    }
    // An order of Ana saved by the procedures as the form saves it, cash or on 30 days' credit:
    // its lines of P1, the first in units, the second in dozens.
    int Pedido(bool contado, std::initializer_list<int> unidades)
    {
        const int cliente = 1;
        const QString condicion = contado ? QStringLiteral("CON") : QStringLiteral("C30");
        const QString moneda = QStringLiteral("GTQ");
        const QString nivel = QStringLiteral("NP1");
        // The procedure answers with the number of the new order, which the lines need as their
        // key. Each arg call fills the lowest marker left: the client takes %1, then the call with
        // three texts fills %2, %3 and %4 together. A text that is no number would become 0 in
        // toInt.
        const int numero =
            bd->Valor(QStringLiteral("SELECT abc_FA_PEDIDO_ENC(p_modo_abc => 1, p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', "
                                     "p_fecha_pedido => DATE '2026-03-10', p_exportacion => 'N', p_porcentaje_iva => 12, "
                                     "p_descuento_cliente => 0, p_descuento_dispositivo => 0, p_descuento_transaccion => 0, "
                                     "p_codigo_cliente => %1, p_codigo_condicion => '%2', p_codigo_nivel_precio => '%3', "
                                     "p_codigo_vendedor => 'V1', p_codigo_moneda => '%4', p_tasa_cliente => 1, "
                                     "p_tasa_moneda_base => 1, p_tasa_dolar => 8, p_monto_efectivo => 0)")
                          .arg(cliente)
                          .arg(condicion, nivel, moneda))
                .toInt();
        // The unit goes by position, so unidades may hold at most two quantities: {5} makes one
        // line of 5 UN, {5, 2} adds a line of 2 DOC. A third quantity needs a third unit here
        // first.
        const char* const ums[] = {"UN", "DOC"};
        int i = 0;
        for (int cantidad : unidades) {
            bd->Ejecuta(QStringLiteral("SELECT abc_FA_PEDIDO_DET(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', "
                                       "p_numero_pedido => %1, p_codigo_cliente => %2, p_codigo_moneda => '%3', "
                                       "p_fecha_pedido => DATE '2026-03-10', p_exportacion => 'N', p_codigo_nivel => '%4', "
                                       "p_descuento_tran => 0, p_codigo_producto => 'P1', p_codigo_um => '%5', "
                                       "p_cantidad_um => %6, p_corr_ingreso => Null)")
                            .arg(numero)
                            .arg(cliente)
                            .arg(moneda, nivel, QLatin1String(ums[i++]))
                            .arg(cantidad));
        }
        return numero;
    }
    // A reservation as the save writes it.
    void Reserva(int numero, const char* ubica, const char* um, int cantidad, const char* um_linea = "UN")
    {
        // The parameter um is the unit the quantity is counted in, while um_linea tells which line
        // of the order receives it. A reservation for the dozen line must therefore name DOC
        // twice, as in Reserva(n, "A", "DOC", 1, "DOC"); with the default it would go to the line
        // in units.
        bd->Ejecuta(QStringLiteral("SELECT FA_Graba_Reserva('E01', 'S1', %1, 'B1', '%2', 'P1', '%3', %4, '%5')")
                        .arg(numero)
                        .arg(QLatin1String(ubica), QLatin1String(um))
                        .arg(cantidad)
                        .arg(QLatin1String(um_linea)));
    }
    QString Reservado(int numero)
    {
        // Gives one "unit=amount" for each line in the order they were entered. The amount is in
        // base units, so one dozen reserved reads DOC=12. The rtrim drops the padding of the code
        // and the cast to float8 drops trailing decimals, which keeps the expected texts short.
        return bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_UM) || '=' || RESERVA_ST::float8, ' ' ORDER BY CORR_INGRESO) "
                                        "FROM FA_PEDIDO_DET WHERE NUMERO_PEDIDO = %1")
                             .arg(numero));
    }
    QString Estado(int numero)
    {
        // The tests meet four states: P while the order is pending, F once it is invoiced in full,
        // R when only part of it was invoiced, and X when it is annulled.
        return bd->Valor(QStringLiteral("SELECT ESTADO_PEDIDO FROM FA_PEDIDO_ENC WHERE NUMERO_PEDIDO = %1").arg(numero));
    }
    // A cash order wholly reserved, shown in modify mode on page pagina of its payments.
    int Modifica_Pagos(int pagina)
    {
        // The whole quantity has to be reserved, because a cash order with anything pending is
        // turned away from the payments tab. An order of 2 with 2 reserved passes.
        const int n = Pedido(true, {2});
        Reserva(n, "A", "UN", 2);
        Abre();
        Muestra(n);
        Alt('M');
        // The mode is changed before the tab is opened, so the payments grid is already open to
        // entry when the page is picked. Page 1 holds the cards and page 2 the payment type VAL.
        Pestanas()->setCurrentIndex(7);
        forma->Pagos->lblDET_PAGO->setCurrentIndex(pagina);
        return n;
    }
    Grid* Rejilla() { return forma->RESERVA; }
    QString Marco()
    {
        // Six boxes in one text: ordered, reserved and pending in the unit of the line, then the
        // same three in base units. Two dozens with one reserved read "2 1 1 24 12 12"; with no
        // product the six empty texts leave just the five separating spaces.
        return QStringList({forma->CP_UM->text(), forma->CR_UM->text(), forma->PR_UM->text(), forma->CP_ST->text(),
                            forma->CR_ST->text(), forma->PR_ST->text()})
            .join(QLatin1Char(' '));
    }
    void Elige_Producto(const char* codigo)
    {
        // Qt emits activated only for a choice made by the user, not when code moves the index, so
        // the signal is emitted by hand to make the form load the product's units and
        // reservations.
        Escoge("CODIGO_PRODUCTO", codigo);
        Q_EMIT Lista("CODIGO_PRODUCTO")->activated(Lista("CODIGO_PRODUCTO")->currentIndex());
    }
    void Shift_Supr(int fila)
    {
        // The cell is clicked first because the key carries no row: the form deletes the
        // reservation on the grid's active row.
        Pulsa_Celda(Rejilla(), 1, fila);
        QTest::keyClick(Rejilla(), Qt::Key_Delete, Qt::ShiftModifier);
    }
    void Serie(const char* codigo)
    {
        // A combo box reports a change only when its index really moves. Clearing it first makes
        // choosing the series already shown count as a new choice.
        Lista("SERIE")->setCurrentIndex(-1);
        Escoge("SERIE", codigo);
    }
};

// Follows the tab in query mode from no product chosen, through each unit of P1, and back to none,
// checking the frame and the grid at every stop.
TEST_F(ReservaPedido, LaPestanaMuestraLoPedidoReservadoYPendienteConSusReservas)
{
    const int n = Pedido(true, {5, 2});  // 5 UN and 2 DOC (24 UN)
    Reserva(n, "A", "UN", 3);
    Reserva(n, "A", "DOC", 1, "DOC");
    // The dozen is kept as 12 base units, so both lines can be compared in the same measure
    // whatever unit was asked for.
    EXPECT_EQ(Reservado(n), QStringLiteral("UN=3 DOC=12"));
    Abre();
    Muestra(n);
    // F11 on the list of orders is the short way to the reservation tab, which is index 6.
    QTest::keyClick(forma->Registros, Qt::Key_F11);
    ASSERT_EQ(Pestanas()->currentIndex(), 6);
    // Its controls and captions, reachable by their captions.
    for (const auto& [etiqueta, texto] : {std::pair{"lblCODIGO_BODEGA", "Bodega que entrega mercadería :"},
                                          std::pair{"lblCODIGO_UBICA", "Ubicación de mercadería :"},
                                          std::pair{"lblCODIGO_PRODUCTO", "Producto solicitado en pedido :"},
                                          std::pair{"lblCODIGO_UM", "UM a reservar :"},
                                          std::pair{"lblRESERVA_UM", "Cantidad a reservar :"}}) {
        EXPECT_EQ(Etiqueta(etiqueta)->text(), QString::fromUtf8(texto));
        EXPECT_NE(Etiqueta(etiqueta)->buddy(), nullptr) << etiqueta;
    }
    EXPECT_EQ(forma->frmCANTIDADES->title(), QStringLiteral("Unidades del producto en pedido"));
    EXPECT_EQ(Etiqueta("lblNota2")->text(), QStringLiteral("** Shift+Del = Elimina línea"));
    // The blank first entry stands for no warehouse, which puts B1 at index 1; other tests emit
    // activated with these indexes.
    EXPECT_EQ(Elementos("CODIGO_BODEGA"), QStringList({QString(), QStringLiteral("B1: Sala de ventas")}));
    // Query mode: the entry is closed, the product and its units can be looked at.
    EXPECT_FALSE(Lista("CODIGO_BODEGA")->isEnabled());
    EXPECT_FALSE(Caja("RESERVA_UM")->isEnabled());
    EXPECT_TRUE(Lista("CODIGO_PRODUCTO")->isEnabled());
    EXPECT_EQ(Elementos("CODIGO_PRODUCTO"), QStringList({QString(), QStringLiteral("P1: Camisa")}));
    EXPECT_EQ(Rejilla()->MaxRows(), 0);
    Elige_Producto("P1");
    EXPECT_EQ(Elementos("UM_SOLICITADA"), QStringList({QStringLiteral("UN"), QStringLiteral("DOC")}));
    // The unit line is shown first. Its factor is 1, so both halves of the frame agree: 5 ordered,
    // 3 reserved, 2 pending.
    EXPECT_EQ(Marco(), QStringLiteral("5 3 2 5 3 2"));
    // The product's reservations in every unit.
    EXPECT_EQ(Textos_Columna(Rejilla(), 1), QStringList({QStringLiteral("B1: Sala de ventas"), QStringLiteral("B1: Sala de ventas")}));
    EXPECT_EQ(Textos_Columna(Rejilla(), 2), QStringList({QStringLiteral("A"), QStringLiteral("A")}));
    // The dozen comes first although the units were reserved before it, so rows must not be looked
    // up by the order in which they were entered.
    EXPECT_EQ(Textos_Columna(Rejilla(), 3), QStringList({QStringLiteral("DOC"), QStringLiteral("UN")}));
    // The dozen line: one of its two dozens reserved.
    Lista("UM_SOLICITADA")->setCurrentIndex(1);
    // Moving the index alone would not count as the user's choice, so the signal is sent as well.
    Q_EMIT Lista("UM_SOLICITADA")->activated(1);
    // In dozens 2 ordered less 1 reserved leaves 1; in base units 24 less 12 leaves 12.
    EXPECT_EQ(Marco(), QStringLiteral("2 1 1 24 12 12"));
    // The empty product leaves everything empty.
    Elige_Producto("");
    EXPECT_EQ(Rejilla()->MaxRows(), 0);
    EXPECT_EQ(Lista("UM_SOLICITADA")->count(), 0);
    EXPECT_EQ(Marco(), QStringLiteral("     "));
    // Toma_Textos hands over the texts of the dialogs shown since it was last called. An empty
    // list at the end proves that nothing in the whole walk raised a message.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

// On the reservation tab "Producto" (Alt+1) opens one more enquiry of the product chosen to
// reserve each time; with none chosen it tells how to choose one.
TEST_F(ReservaPedido, ProductoAbreLaConsultaDelProductoElegido)
{
    const int n = Pedido(true, {5});
    Abre();
    Muestra(n);
    QTest::keyClick(forma->Registros, Qt::Key_F11);
    ASSERT_EQ(Pestanas()->currentIndex(), 6);
    // The action is found by its object name below the toolbar, so renaming it breaks this lookup
    // even if its caption stays the same.
    QAction* boton = Campo<QToolBar>("CONPROD_RESERVA")->findChild<QAction*>(QStringLiteral("Producto"));
    ASSERT_NE(boton, nullptr);
    EXPECT_EQ(boton->toolTip(), QStringLiteral("Consulta detallada del producto"));
    // Nothing has been chosen in the product list yet, even though the order shown does contain
    // P1: the button works from the choice on this tab and not from the order's lines.
    Alt('1');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Ingrese un producto válido ó posicionese en el detalle que desea consultar")});
    EXPECT_TRUE(Cierra_Consultas_Producto().isEmpty());
    Elige_Producto("P1");
    Alt('1');
    // The second press comes from the action itself, so shortcut and button are both covered. Two
    // entries of P1 are expected below because an open enquiry is not used again.
    boton->trigger();
    EXPECT_EQ(Tope_Pila(), 0);
    EXPECT_EQ(Cierra_Consultas_Producto(), (QStringList{QStringLiteral("P1"), QStringLiteral("P1")}));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

// Checks the structure Entrada_Reserva builds from the boxes, without saving: when it counts as
// present, how its texts are normalised and how it flags a location outside the list.
TEST_F(ReservaPedido, LaEntradaDeReservaEsLaQueGrabaElPedido)
{
    const int n = Pedido(true, {5});
    Abre();
    Muestra(n);
    Alt('M');
    ASSERT_EQ(Modo(), QStringLiteral("Modificando"));
    Pestanas()->setCurrentIndex(6);
    EXPECT_TRUE(Lista("CODIGO_BODEGA")->isEnabled());
    // Entering modify mode alone must not produce a reservation, or an order saved for another
    // reason would carry one.
    EXPECT_FALSE(forma->Entrada_Reserva().Presente());
    Escoge("CODIGO_BODEGA", "B1");
    Q_EMIT Lista("CODIGO_BODEGA")->activated(1);
    EXPECT_EQ(Elementos("CODIGO_UBICA"), QStringList({QStringLiteral("A: Pasillo"), QStringLiteral("B: Bodega trasera")}));
    // Choosing the warehouse fills its locations and already picks the first, so the entry has a
    // location without the user touching that list.
    EXPECT_EQ(Lista("CODIGO_UBICA")->currentText(), QStringLiteral("A: Pasillo"));
    Elige_Producto("P1");
    // Typed in small letters on purpose: the entry read below must hold UN in capitals, as the
    // unit codes are stored.
    QTest::keyClicks(Caja("CODIGO_UM"), QStringLiteral("un"));
    QTest::keyClicks(Caja("RESERVA_UM"), QStringLiteral("4"));
    const auto r = forma->Entrada_Reserva();
    EXPECT_TRUE(r.Presente());
    EXPECT_TRUE(r.ubicacion_listada);
    // The order compared is warehouse, location, product, unit of the order line, unit to reserve,
    // quantity and correlative. The two units are equal here only because the line of 5 is in
    // units too.
    EXPECT_EQ(QStringList({r.bodega, r.ubicacion, r.producto, r.um_linea, r.um, r.cantidad, r.correlativo}),
              QStringList({QStringLiteral("B1"), QStringLiteral("A"), QStringLiteral("P1"), QStringLiteral("UN"), QStringLiteral("UN"),
                           QStringLiteral("4"), QStringLiteral("1")}));
    // A location typed that the warehouse does not list.
    Lista("CODIGO_UBICA")->setEditText(QStringLiteral("ZZ"));
    // The typed text is accepted by the box and merely flagged, which leaves the refusal to
    // whoever uses the entry.
    EXPECT_FALSE(forma->Entrada_Reserva().ubicacion_listada);
    // The empty warehouse has no locations.
    Lista("CODIGO_BODEGA")->setCurrentIndex(0);
    Q_EMIT Lista("CODIGO_BODEGA")->activated(0);
    EXPECT_EQ(Lista("CODIGO_UBICA")->count(), 0);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

// Goes through the cases in which the key must do nothing before the one in which it deletes, and
// then compares grid, order line, stock and frame.
TEST_F(ReservaPedido, ShiftSuprEliminaLaReservaYLiberaLaExistencia)
{
    const int n = Pedido(true, {5});
    Reserva(n, "A", "UN", 3);
    // Each pair is available/reserved. From 50 in stock, reserving 3 leaves 47 available and 3
    // reserved, the same in the three places where stock is kept.
    EXPECT_EQ(Existencia(), QStringLiteral("47/3 47/3 47/3"));
    Abre();
    Muestra(n);
    Pestanas()->setCurrentIndex(6);
    Elige_Producto("P1");
    ASSERT_EQ(Rejilla()->MaxRows(), 1);
    // Nothing in query mode.
    Shift_Supr(1);
    EXPECT_EQ(Rejilla()->MaxRows(), 1);
    Alt('M');
    Pestanas()->setCurrentIndex(6);
    Elige_Producto("P1");
    // Del alone does nothing; No keeps it.
    Pulsa_Celda(Rejilla(), 1, 1);
    QTest::keyClick(Rejilla(), Qt::Key_Delete);
    // The answer is queued before the key is sent, because the question is modal and keyClick does
    // not return until something has answered it.
    dialogos.Responde(Boton_No);
    Shift_Supr(1);
    EXPECT_EQ(Rejilla()->MaxRows(), 1);
    EXPECT_EQ(Reservado(n), QStringLiteral("UN=3"));
    dialogos.Responde(Boton_Si);
    Shift_Supr(1);
    const QString pregunta = QStringLiteral("Está seguro de eliminar la reserva en: UN, para la bodega: B1 y ubicación: A?");
    // Exactly two questions, the one answered No and the one answered Yes. A third would mean that
    // query mode or Del alone had asked as well.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({pregunta, pregunta}));
    EXPECT_EQ(Rejilla()->MaxRows(), 0);
    EXPECT_EQ(Reservado(n), QStringLiteral("UN=0"));
    EXPECT_EQ(Existencia(), QStringLiteral("50/0 50/0 50/0"));
    // The frame is refreshed by the deletion itself, with no need to choose the product again: 5
    // ordered, 0 reserved, 5 pending.
    EXPECT_EQ(Marco(), QStringLiteral("5 0 5 5 0 5"));
}

// The rule for cash orders is tested at its two gates, the payments tab and invoicing, with a
// credit order as the contrast.
TEST_F(ReservaPedido, UnPedidoDeContadoReservadoAMediasNoAbrePagosNiSeFactura)
{
    const int n = Pedido(true, {5});
    Reserva(n, "A", "UN", 3);
    // Nothing of this order is reserved, which makes it the strongest case for the credit terms
    // checked at the end.
    const int credito = Pedido(false, {2});
    Abre();
    Muestra(n);
    const QString pagos = QStringLiteral("Se detectó que algún producto no esta totalmente reservado, por lo que NO podrá integrar el "
                                         "desgloce de pagos hasta que esté completamente reservados. UTILICE LA COLUMNA  \"Pendiente "
                                         "reserva (ST)\"  PARA DETERMINAR CUAL ES EL QUE ESTA INCOMPLETO.");
    Pestanas()->setCurrentIndex(7);
    // The refused change does not leave the user on the payments: the form returns to the first
    // tab.
    EXPECT_EQ(Pestanas()->currentIndex(), 0);
    EXPECT_FALSE(forma->Reserva_Contado());
    // A number is given so that a missing one cannot be the reason for the refusal expected from
    // Alt+I.
    Caja("NUM_FACTURA")->setText(QStringLiteral("10"));
    Alt('I');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({pagos, QStringLiteral("Para los documentos con PAGO DE CONTADO, no se permite dejar productos reservados "
                                                 "parcialmente. POR FAVOR COMPLETE LA RESERVA O CAMBIE LA CANTIDAD PEDIDA PARA PODER "
                                                 "GENERAR LA FACTURA")}));
    // The refusal comes before anything is written, so the order is still pending.
    EXPECT_EQ(Estado(n), QStringLiteral("P"));
    // Terms of credit need no reservation.
    Muestra(credito);
    EXPECT_TRUE(forma->Reserva_Contado());
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

// Follows one card payment from the grid to its table and back: stored when its row is left,
// replaced when changed, kept when a change is refused.
TEST_F(ReservaPedido, LosPagosSeGrabanPorLosProcedimientosYSeLeenDeNuevo)
{
    const int n = Modifica_Pagos(1);
    ASSERT_EQ(Pestanas()->currentIndex(), 7);
    PagosVenta* pagos = forma->Pagos;
    Grid* g = pagos->DET_PAGO;
    // The columns used are 1 for the card number, 2 for its expiry and 5 for the amount; the two
    // between may stay empty.
    Llena_Fila(g, 1, {QStringLiteral("4111111111111111"), QStringLiteral("12/27"), QString(), QString(), QStringLiteral("100")});
    Avanza_Fila(g, 1);
    // Only the first six and the last four digits reach the table. The sixteen typed become
    // 411111, six asterisks and 1111.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NUMERO_TC || ' ' || MONTO_TC::float8 FROM FA_PEDIDO_TC")),
              QStringLiteral("411111******1111 100"));
    // Storing the row also brings the card total in the order's header up to date, before the
    // order itself is accepted.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT MONTO_TC::float8 FROM FA_PEDIDO_ENC WHERE NUMERO_PEDIDO = %1").arg(n)), QStringLiteral("100"));
    EXPECT_EQ(pagos->MONTO_TC->text(), QStringLiteral("100.00"));
    // Changing the amount replaces the stored row (read under its masked number).
    g->Asigna_Texto(5, 1, QStringLiteral("120"));
    Deja_Fila(g, 1, 2);
    // The count matters as much as the sum: a second row would show here as 2 with a sum of 220.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) || ' ' || sum(MONTO_TC)::float8 FROM FA_PEDIDO_TC")), QStringLiteral("1 120"));
    // A refused row leaves the stored one as it was.
    g->Asigna_Texto(5, 1, QStringLiteral("-5"));
    Deja_Fila(g, 1, 2);
    // The wording is left open; what counts is that the user is told something. Reading the texts
    // also empties them for the last check of the test.
    EXPECT_FALSE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT sum(MONTO_TC)::float8 FROM FA_PEDIDO_TC")), QStringLiteral("120"));
    // Read again: masked, as stored.
    Alt('C');
    Muestra(n);
    Pestanas()->setCurrentIndex(7);
    // The total alone could be right without the rows, so the card page is opened again and its
    // first cell compared too.
    pagos->lblDET_PAGO->setCurrentIndex(1);
    EXPECT_EQ(g->Celda_Texto(1, 1), QStringLiteral("411111******1111"));
    EXPECT_EQ(pagos->MONTO_TC->text(), QStringLiteral("120.00"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

// A payment of another type is found by its sequence, which has to equal its row in the grid. The
// test deletes the first of two to see both renumbered together.
TEST_F(ReservaPedido, LosOtrosPagosSeNumeranComoLaRejillaAlBorrarUno)
{
    Modifica_Pagos(2);
    PagosVenta* pagos = forma->Pagos;
    Grid* g = pagos->DET_PAGO;
    // The page's caption starts with the code of the type and a colon, so the part before the
    // colon is enough to know that page 2 is the vouchers.
    ASSERT_EQ(pagos->lblDET_PAGO->tabText(2).section(QLatin1Char(':'), 0, 0), QStringLiteral("VAL"));
    Llena_Fila(g, 1, {QStringLiteral("V-1"), QStringLiteral("10")});
    Avanza_Fila(g, 1);
    Llena_Fila(g, 2, {QStringLiteral("V-2"), QStringLiteral("20")});
    Avanza_Fila(g, 2);
    const QString otros = QStringLiteral("SELECT string_agg(SECUENCIA_OTRO || ':' || LLAVE1 || ':' || MONTO_OTRO::float8, ' ' "
                                         "ORDER BY SECUENCIA_OTRO) FROM FA_PEDIDO_OTROS");
    EXPECT_EQ(bd->Valor(otros), QStringLiteral("1:V-1:10 2:V-2:20"));
    EXPECT_EQ(pagos->MONTO_OTROS->text(), QStringLiteral("30.00"));
    // The first goes: the second becomes the first, in the grid and in the table.
    Pulsa_Celda(g, 1, 1);
    // No answer is queued here: unlike a reservation, a payment is deleted without a question, and
    // the empty list of texts at the end confirms it.
    QTest::keyClick(g, Qt::Key_Delete, Qt::ShiftModifier);
    // The survivor moves from sequence 2 to 1. Had it stayed at 2, the change made to grid row 1
    // further down would not reach it.
    EXPECT_EQ(bd->Valor(otros), QStringLiteral("1:V-2:20"));
    EXPECT_EQ(g->Celda_Texto(1, 1), QStringLiteral("V-2"));
    EXPECT_EQ(pagos->MONTO_OTROS->text(), QStringLiteral("20.00"));
    // Changing it rewrites that row, not a new one.
    g->Asigna_Texto(2, 1, QStringLiteral("25"));
    Deja_Fila(g, 1, 2);
    EXPECT_EQ(bd->Valor(otros), QStringLiteral("1:V-2:25"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

// The list of units depends on a product, so with none chosen both ways of asking for it must end
// in the same message.
TEST_F(ReservaPedido, LaListaDeUnidadesPideElProducto)
{
    const int n = Pedido(true, {2});
    Abre();
    Muestra(n);
    Alt('M');
    Pestanas()->setCurrentIndex(6);
    EXPECT_TRUE(forma->CONLIS_UM->isVisible());
    QTest::keyClick(Caja("CODIGO_UM"), Qt::Key_F4);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Debe asignar producto a consultar")}));
    // After the message the cursor is placed on the product, the box the user has to fill.
    EXPECT_EQ(QApplication::focusWidget(), Lista("CODIGO_PRODUCTO"));
    // The icon opens it too; in query mode it is gone and nothing opens.
    QTest::mouseDClick(forma->CONLIS_UM, Qt::LeftButton);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Debe asignar producto a consultar")}));
    Alt('C');
    Muestra(n);
    Pestanas()->setCurrentIndex(6);
    EXPECT_FALSE(forma->CONLIS_UM->isVisible());
    QTest::keyClick(Caja("CODIGO_UM"), Qt::Key_F4);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

// Takes a reserved cash order through each refusal, in the order the form makes its checks, then
// invoices it, and ends with the attempt to do so twice.
TEST_F(ReservaPedido, FacturarUnPedidoReservadoSacaLaExistenciaConsumeLaReservaEImprime)
{
    const int n = Pedido(true, {5});
    Reserva(n, "A", "UN", 5);
    Abre();
    Muestra(n);
    // Series A takes a typed number.
    Serie("A");
    // Uses isHidden because it tells whether the box itself was hidden, whatever happens to the
    // widgets around it.
    EXPECT_FALSE(Caja("NUM_FACTURA")->isHidden());
    Alt('I');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Se detectó que la serie que ha especificado maneja MANUALMENTE el correlativo de factura, POR "
                                          "FAVOR INGRESE EL NUMERO DE FACTURA A GENERAR")}));
    // Series B has no template: refused before the question.
    Serie("B");
    // The number is filled in so that the check for a missing one passes and the check of the
    // template is reached.
    Caja("NUM_FACTURA")->setText(QStringLiteral("7"));
    Alt('I');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Se detectó que la serie que está utilizando NO TIENE formato de facturación, UTILICE una serie "
                                          "que tenga formato para impresión del documento. DEFINALO O UTILICE OTRA SERIE")}));
    // The choice is remembered for the branch.
    EXPECT_EQ(Lee_Configuracion(forma->windowTitle(), QStringLiteral("SERIE_S1")), QStringLiteral("B"));
    Serie("A");
    Caja("NUM_FACTURA")->setText(QStringLiteral("7"));
    const QString pregunta =
        QStringLiteral("Está seguro de generar la factura correspondiente al pedido: %1?  Esta operación afecta múltiples módulos.").arg(n);
    dialogos.Responde(Boton_No);
    Alt('I');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({pregunta}));
    EXPECT_EQ(Estado(n), QStringLiteral("P"));
    // The order will leave the pending state, so its new state is ticked beforehand; otherwise it
    // would drop out of the list and could not be selected again.
    Casilla("Facturado")->setChecked(true);
    dialogos.Responde(Boton_Si);
    Alt('I');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({pregunta, QStringLiteral("Se generó correctamente la factura: 7")}));
    EXPECT_EQ(Estado(n), QStringLiteral("F"));
    // Reads as series A, number 7, state F and one printing counted.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT rtrim(CODIGO_SERIE) || NUMERO_FACTURA || ':' || ESTADO_FACTURA || ':' || CORR_IMPRESION "
                                       "FROM FA_FACTURA_ENC")),
              QStringLiteral("A7:F:1"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_PEDIDO_RESERVA")), QStringLiteral("0"));
    // The reservation had already taken the 5 from the available stock, leaving 45. Invoicing
    // removes the reserved part and must not subtract them again.
    EXPECT_EQ(Existencia(), QStringLiteral("45/0 45/0 45/0"));
    EXPECT_TRUE(QFile::exists(carpeta.filePath(QStringLiteral("impreso.pdf"))));
    EXPECT_TRUE(Caja("NUM_FACTURA")->text().isEmpty());
    // Listed again under "Facturado", it allows neither invoicing nor annulment.
    EXPECT_EQ(Caja("NUMERO_PEDIDO")->text(), QString::number(n));
    EXPECT_FALSE(Boton("Factura")->isEnabled());
    EXPECT_FALSE(Boton("Anular")->isEnabled());
    // A second invoicing is refused by the database.
    Boton("Factura")->setEnabled(true);
    Caja("NUM_FACTURA")->setText(QStringLiteral("8"));
    dialogos.Responde(Boton_Si);
    Alt('I');
    const QStringList textos = dialogos.Toma_Textos();
    // Only the last text is compared, as the database's own message comes before it. With no texts
    // at all, value returns an empty string and the comparison fails without a crash.
    EXPECT_EQ(textos.value(textos.size() - 1), QStringLiteral("No se pudo generar la factura del pedido: %1").arg(n));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_FACTURA_ENC")), QStringLiteral("1"));
}

// Covers a series that numbers itself and what a credit order leaves behind: nothing reserved is
// invoiced whole, partly reserved only in that part.
TEST_F(ReservaPedido, UnaSerieAutomaticaNumeraSolaYUnPedidoACreditoSeFactura)
{
    // Changed before the form opens, so that it finds the series as automatic from the start.
    bd->Ejecuta(QStringLiteral("UPDATE GN_SERIE SET TIPO_CORRELATIVO = 'A' WHERE CODIGO_SERIE = 'A'"));
    const int n = Pedido(false, {2});
    Abre();
    Muestra(n);
    Serie("A");
    EXPECT_TRUE(Caja("NUM_FACTURA")->isHidden());
    EXPECT_TRUE(Etiqueta("lblNUM_FACTURA")->isHidden());
    dialogos.Responde(Boton_Si);
    Alt('I');
    // The text at index 0 is the question and the one at index 1 the result. No number was typed,
    // and the series gave its first.
    EXPECT_EQ(dialogos.Toma_Textos().value(1), QStringLiteral("Se generó correctamente la factura: 1"));
    EXPECT_EQ(Estado(n), QStringLiteral("F"));
    EXPECT_EQ(Existencia(), QStringLiteral("48/0 48/0 48/0"));
    // Not listed under "Pedido" any more.
    EXPECT_EQ(Documentos_Lista(), QString());
    // A credit order partly reserved: its invoice takes what is reserved, the rest stays ordered.
    const int parcial = Pedido(false, {5});
    // Two of the 5 are reserved, which moves them from available to reserved: 48 becomes 46 with 2
    // held.
    Reserva(parcial, "A", "UN", 2);
    EXPECT_EQ(Existencia(), QStringLiteral("46/2 46/2 46/2"));
    Opcion("Consultar");
    Casilla("Facturado")->setChecked(true);
    Muestra(parcial);
    dialogos.Responde(Boton_Si);
    Alt('I');
    EXPECT_EQ(dialogos.Toma_Textos().value(1), QStringLiteral("Se generó correctamente la factura: 2"));
    // State R keeps the 3 units not invoiced alive; F would have closed the order with them
    // unserved.
    EXPECT_EQ(Estado(parcial), QStringLiteral("R"));
    EXPECT_EQ(Existencia(), QStringLiteral("46/0 46/0 46/0"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_PEDIDO_RESERVA")), QStringLiteral("0"));
    // Listed under "Facturado" and selected again; a partly invoiced order can be invoiced again.
    EXPECT_EQ(Caja("NUMERO_PEDIDO")->text(), QString::number(parcial));
    EXPECT_TRUE(Boton("Factura")->isEnabled());
}

// Tries the two ways out of an annulment before going through with it, to see that neither
// releases any stock.
TEST_F(ReservaPedido, AnularPideElMotivoYLiberaLaReserva)
{
    const int n = Pedido(true, {5});
    Reserva(n, "A", "UN", 3);
    Abre();
    Muestra(n);
    const QString pregunta = QStringLiteral("Está seguro de anular el pedido número: %1?  Esta operación NO TIENE REVERSION.").arg(n);
    // No, then the reason dialog cancelled: nothing changes.
    dialogos.Responde(Boton_No);
    Alt('X');
    dialogos.Responde(Boton_Si);
    // The script applies to the next dialog, the one asking for the reason, which comes up once
    // the question has been answered Yes.
    dialogos.Guion([](QDialog& d) { d.reject(); });
    Alt('X');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({pregunta, pregunta}));
    EXPECT_EQ(Estado(n), QStringLiteral("P"));
    EXPECT_EQ(Existencia(), QStringLiteral("47/3 47/3 47/3"));
    // Annulled orders are ticked beforehand so that this one remains listed and can be selected
    // again.
    Casilla("Anulado")->setChecked(true);
    dialogos.Responde(Boton_Si);
    // The remark keeps its apostrophes, with no warning about them.
    Responde_Motivo(QStringLiteral("O'Brien se fue"));
    Alt('X');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({pregunta}));
    // State X, the code of the reason and the remark, whose apostrophe must arrive neither doubled
    // nor cut.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ESTADO_PEDIDO || ':' || rtrim(VALOR_MOTIVO) || ':' || OBS_CANCELACION FROM FA_PEDIDO_ENC")),
              QStringLiteral("X:DES:O'Brien se fue"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_PEDIDO_RESERVA")), QStringLiteral("0"));
    EXPECT_EQ(Reservado(n), QStringLiteral("UN=0"));
    // The 3 units held go back: 47 available and 3 reserved become 50 and 0.
    EXPECT_EQ(Existencia(), QStringLiteral("50/0 50/0 50/0"));
    // Selected again in query mode, final.
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    EXPECT_EQ(Caja("NUMERO_PEDIDO")->text(), QString::number(n));
    EXPECT_EQ(Etiqueta("VALOR_MOTIVO")->text(), QStringLiteral("DES: Desistió el cliente"));
    EXPECT_FALSE(Boton("Anular")->isEnabled());
    EXPECT_FALSE(Boton("Factura")->isEnabled());
}

// The authoriser alone, with no other right, changes the payments of an order another user took
// (a card, a voucher) and annuls it with its reason.
TEST_F(ReservaPedido, ElAutorizadorSoloPagaYAnulaElPedidoDeOtroUsuario)
{
    // The rights are narrowed before the form opens, because the form enables its buttons by them.
    EXPECT_EQ(Deja_Solo_Derecho(*bd, bd->Usuario(), QStringLiteral("AUT")), QStringLiteral("aut usuario"));
    const int n = Modifica_Pagos(1);
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    // Guards the premise of the test: if the order belonged to the connected user, his being its
    // creator could explain the success.
    EXPECT_NE(bd->Valor(QStringLiteral("SELECT USUARIO_CREACION FROM FA_PEDIDO_ENC WHERE NUMERO_PEDIDO = %1").arg(n)), bd->Usuario());
    Grid* g = forma->Pagos->DET_PAGO;
    Llena_Fila(g, 1, {QStringLiteral("4111111111111111"), QStringLiteral("12/27"), QString(), QString(), QStringLiteral("100")});
    Avanza_Fila(g, 1);
    // The same grid serves every kind of payment and shows the rows of the page chosen, so row 1
    // is free again for the voucher.
    forma->Pagos->lblDET_PAGO->setCurrentIndex(2);
    Llena_Fila(g, 1, {QStringLiteral("V-1"), QStringLiteral("10")});
    Avanza_Fila(g, 1);
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // One card row, one voucher row, and their totals of 100 and 10 in the header.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT (SELECT count(*) FROM FA_PEDIDO_TC) || ':' || (SELECT count(*) FROM FA_PEDIDO_OTROS) "
                                       "|| ':' || MONTO_TC::float8 || ':' || MONTO_OTROS::float8 FROM FA_PEDIDO_ENC WHERE NUMERO_PEDIDO = %1")
                            .arg(n)),
              QStringLiteral("1:1:100:10"));
    Opcion("Consultar");
    dialogos.Responde(Boton_Si);
    Responde_Motivo(QStringLiteral("Del autorizador"));
    Alt('X');
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(Estado(n), QStringLiteral("X"));
    EXPECT_EQ(Reservado(n), QStringLiteral("UN=0"));
}

}  // namespace
