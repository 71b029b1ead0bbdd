// The order form's list and header: what it opens with, the state and date filters, the buttons
// each shown order allows, the modes and their tabs, an order's header read back, and its print.
#include "sales/tests/PruebaPedido.h"

#include "documents/PagosVenta.h"
#include "frame/ui/Grid.h"
#include "sales/LineasVenta.h"
#include "tests/support/ImpresionPrueba.h"

#include <QCalendarWidget>
#include <QFileInfo>
#include <QTabBar>

namespace {

// Drives the order form through its widgets and compares what it shows, what dialogs it raises and
// what it stores with rows written straight into the database. A test puts in its orders by SQL,
// usually before Abre, then picks one with Muestra and acts through Alt letters, Opcion or
// function keys. State filters decide which rows can be picked, so orders in states other than P
// need their box ticked first. Toma_Textos hands over the dialog texts gathered since it was last
// called, so an empty list at the end of a test means that nothing unexpected was asked or
// reported.
class Pedidos : public PruebaPedido {
protected:
    // An order stored as another user or the database's invoicing would leave it.
    void Pedido(int numero, const char* estado = "P", const char* fecha = "2026-03-10", int cliente = 1, const char* usuario = nullptr)
    {
        // Terms, price level, currency and discount are copied from the client's row, so the
        // client number decides whether the order is cash or credit and in which currency. The
        // client's discount fills both DESCUENTO_CLIENTE and DESCUENTO_TRANSACCION. Being an
        // INSERT from a SELECT, it adds no row at all, and raises no error, when the client does
        // not exist. A null usuario means the test's own login.
        bd->Ejecuta(QStringLiteral("INSERT INTO FA_PEDIDO_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, FECHA_PEDIDO, "
                                   "ESTADO_PEDIDO, USUARIO_CREACION, CODIGO_CLIENTE, CODIGO_CONDICION, CODIGO_NIVEL_PRECIO, "
                                   "CODIGO_VENDEDOR, CODIGO_MONEDA, PORCENTAJE_IVA, DESCUENTO_CLIENTE, DESCUENTO_TRANSACCION) "
                                   "SELECT 'E01', 'S1', %1, DATE '%2', '%3', '%4', c.CODIGO_CLIENTE, c.CODIGO_CONDICION, "
                                   "c.CODIGO_NIVEL_PRECIO, 'V1', c.CODIGO_MONEDA, 12, c.DESCUENTO_CLIENTE, c.DESCUENTO_CLIENTE "
                                   "FROM GN_CLIENTE c WHERE c.CODIGO_CLIENTE = %5")
                        .arg(numero)
                        .arg(QLatin1String(fecha), QLatin1String(estado), usuario ? QLatin1String(usuario) : bd->Usuario())
                        .arg(cliente));
    }
    // A line of P1 in units, with what is reserved of it.
    void Linea(int numero, int unidades, int reservadas)
    {
        // Amounts follow from the units at a price of 100, or 112 with tax: 2 units give a net
        // value of 200 and a total of 224. Tests that expect a total rely on these figures, unless
        // they overwrite the amounts afterwards.
        bd->Ejecuta(QStringLiteral("INSERT INTO FA_PEDIDO_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, CODIGO_PRODUCTO, "
                                   "CODIGO_UM, CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, RESERVA_ST, PRECIO_UM, PRECIO_UM_NETO, "
                                   "PRECIO_UM_IVA, VALOR_BRUTO, VALOR_NETO, VALOR_TOTAL) "
                                   "VALUES ('E01', 'S1', %1, 'P1', 'UN', 1, %2, %2, %3, 100, 100, 112, %2 * 100, %2 * 100, %2 * 112)")
                        .arg(numero)
                        .arg(unidades)
                        .arg(reservadas));
    }
    // Gives the rows shown as number=state pairs parted by spaces, such as "1=P 6=P", so one
    // comparison covers which orders are listed, their order and their states.
    QString Pedidos_Lista() { return Documentos_Lista(); }
};

TEST_F(Pedidos, AbreConLosPedidosDelMesSusColumnasPestanasYBotones)
{
    Pedido(7);
    // No WHERE is needed, as order 7 is the one row in the table.
    bd->Ejecuta(QStringLiteral("UPDATE FA_PEDIDO_ENC SET NUMERO_COTIZACION = 31"));
    Abre();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Pedidos (selFAC_PEDIDO)"));
    Comprueba_Detalle_Cabe({Caja("NUMERO_PEDIDO"), Caja("CODIGO_CLIENTE"), Pestanas()});
    // The range reaches three days beyond March on both sides: 1 March less 3 days is 26 February,
    // and 31 March plus 3 is 3 April. Orders of other tests are dated against these two limits.
    EXPECT_EQ(Campo<QDateEdit>("FECHA_I")->date(), QDate(2026, 2, 26));
    EXPECT_EQ(Campo<QDateEdit>("FECHA_F")->date(), QDate(2026, 4, 3));
    // On a first opening pending orders are the ones listed. Tests with orders in state F, R or X
    // must tick the matching box before looking for them.
    EXPECT_TRUE(Casilla("Pedido")->isChecked());
    EXPECT_FALSE(Casilla("Facturado")->isChecked());
    EXPECT_FALSE(Casilla("Anulado")->isChecked());
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    // The invoicing series of the branch, for the order's invoice.
    EXPECT_EQ(Elementos("SERIE"), QStringList({QStringLiteral("A: Serie A"), QStringLiteral("B: Serie B")}));
    // The first series is chosen without any action by the user.
    EXPECT_EQ(Elegido("SERIE"), QStringLiteral("A"));
    // Ten columns are the plain layout; the accounting date, when in use, adds an eleventh in the
    // middle.
    EXPECT_EQ(Titulos_Lista(), QStringList({QStringLiteral("Número"), QStringLiteral("Fecha"), QStringLiteral("Cliente"), QStringLiteral("Vendedor"),
                                    QStringLiteral("Estado"), QStringLiteral("F.Creación"), QStringLiteral("U.Creación"),
                                    QStringLiteral("# Cotización"), QStringLiteral("Moneda"), QStringLiteral("Total")}));
    // The order was not picked with Muestra: the form shows the row it finds on opening, and its
    // header fields are filled from it.
    EXPECT_EQ(Caja("NUMERO_PEDIDO")->text(), QStringLiteral("7"));
    EXPECT_FALSE(Caja("NUMERO_PEDIDO")->isEnabled());
    EXPECT_EQ(Etiqueta("lblNUMERO_PEDIDO")->text(), QStringLiteral("Documento :"));
    EXPECT_EQ(Etiqueta("desCLIENTE")->text(), QStringLiteral("Ana"));
    EXPECT_EQ(Etiqueta("desVENDEDOR")->text(), QStringLiteral("Vendedor uno"));
    EXPECT_EQ(Lista("ESTADO_PEDIDO")->currentText(), QStringLiteral("P: Pedido"));
    EXPECT_EQ(Etiqueta("NUMERO_COTIZACION")->text(), QStringLiteral("31"));
    EXPECT_EQ(Elementos("ESTADO_PEDIDO"), QStringList({QStringLiteral("P: Pedido"), QStringLiteral("F: Fact.TOTAL"), QStringLiteral("R: Fact.PARCIAL"),
                                    QStringLiteral("X: Anulado")}));
    // The order of the tabs matters to the other tests, which address them by index: F5 is 0, F6
    // is 1 and so on up to F11 as 6 and F12 as 7.
    EXPECT_EQ(Titulos_Pestanas(), QStringList({QStringLiteral("(F5) Mercadería"), QStringLiteral("(F6) Facturación"), QStringLiteral("(F7) Descuentos"),
                                     QStringLiteral("(F8) Auditoría"), QStringLiteral("(F9) Totales"), QStringLiteral("(F10) Observaciones"),
                                     QStringLiteral("(F11) Reserva"), QStringLiteral("(F12) Pagos")}));
    // These keys are the names that Boton and Opcion take in the other tests.
    EXPECT_EQ(Claves_Opciones(), QStringList({QStringLiteral("Primero"), QStringLiteral("Anterior"), QStringLiteral("Siguiente"), QStringLiteral("Ultimo"),
                                  QStringLiteral("Agregar"), QStringLiteral("Eliminar"), QStringLiteral("Modificar"),
                                  QStringLiteral("Consultar"), QStringLiteral("Factura"), QStringLiteral("Anular"),
                                  QStringLiteral("Listado"), QStringLiteral("Salir")}));
    // The order records no authorisation.
    EXPECT_FALSE(Etiqueta("lblAUTORIZACION")->isVisibleTo(forma));
    // A label's buddy is the field that gets the focus from the label's mnemonic, so a label
    // without one leaves its field out of reach that way. The name is streamed so that a failure
    // tells which label it was.
    for (const char* nombre : {"lblSERIE", "lblNUMERO_PEDIDO", "lblFECHA_PEDIDO", "lblESTADO_PEDIDO", "lblCODIGO_CLIENTE",
                               "lblCODIGO_VENDEDOR", "lblNIT_CLIENTE", "lblNUMERO_COTIZACION", "lblCORR_RESERVA", "lblMONTO_TOTAL"})
        EXPECT_NE(Etiqueta(nombre)->buddy(), nullptr) << nombre;
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(Pedidos, LaOpcionDelMenuAbreElFormularioDePedidos) { Comprueba_Desde_Menu("B_PEDIDO"); }

TEST_F(Pedidos, LosEstadosYLasFechasFiltranLaLista)
{
    // One order for each state, then two more pending ones at the edges of the date range: number
    // 5 lies before 26 February and must stay hidden until the start date is moved, while number 6
    // falls on the closing day.
    Pedido(1, "P");
    Pedido(2, "F");
    Pedido(3, "R");
    Pedido(4, "X");
    Pedido(5, "P", "2026-02-20");
    // The last day of the range counts whole.
    Pedido(6, "P", "2026-04-03");
    Abre();
    struct Caso {
        bool pedido, facturado, anulado;
        const char* lista;
    };
    // Facturado stands for two states, F and R, so fully and partly invoiced orders come together.
    // With no box ticked the list is empty rather than unfiltered. Order 5 is missing from all
    // five expectations because of its date.
    for (const Caso& c : {Caso{true, false, false, "1=P 6=P"}, Caso{false, true, false, "2=F 3=R"}, Caso{false, false, true, "4=X"},
                          Caso{false, false, false, ""}, Caso{true, true, true, "1=P 2=F 3=R 4=X 6=P"}}) {
        // Changing the boxes is enough to refill the list. The three calls pass through
        // intermediate combinations, and the comparison is made after the last one.
        Casilla("Pedido")->setChecked(c.pedido);
        Casilla("Facturado")->setChecked(c.facturado);
        Casilla("Anulado")->setChecked(c.anulado);
        EXPECT_EQ(Pedidos_Lista(), QLatin1String(c.lista));
    }
    // Without the pending filter the form stays in query mode, even with rows.
    Casilla("Pedido")->setChecked(false);
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    // Leaves the three boxes ticked, which both the calendar steps and the check on reopening
    // count on.
    Casilla("Pedido")->setChecked(true);
    // A date chosen in the open calendar refills the list when it closes.
    QWidget* calendario = Campo<QDateEdit>("FECHA_I")->calendarWidget()->window();
    // The calendar has to be visible before the date changes. The list read while it is open still
    // lacks order 5, which shows that the refill waits; hiding it brings in the order of 20
    // February, now inside a range that starts on the 1st.
    calendario->show();
    Campo<QDateEdit>("FECHA_I")->setDate(QDate(2026, 2, 1));
    EXPECT_EQ(Pedidos_Lista(), QStringLiteral("1=P 2=F 3=R 4=X 6=P"));
    calendario->hide();
    EXPECT_EQ(Pedidos_Lista(), QStringLiteral("1=P 2=F 3=R 4=X 5=P 6=P"));
    // The filters are remembered.
    forma->close();
    // All three boxes ticked differs from the first opening, where Facturado and Anulado are
    // clear, so this result cannot come from the defaults.
    Abre();
    EXPECT_TRUE(Casilla("Pedido")->isChecked());
    EXPECT_TRUE(Casilla("Facturado")->isChecked());
    EXPECT_TRUE(Casilla("Anulado")->isChecked());
}

TEST_F(Pedidos, ConFechaContableLaListaTieneUnaColumnaMasYSeLeeIgual)
{
    // Set before Abre, so that the form opens with the accounting date already in use.
    bd->Ejecuta(QStringLiteral("UPDATE FA_PARAMETRO SET INFORMACION_CONTABLE = 'S'"));
    // Client 2 makes this an order in dollars, so the currency read back differs from that of an
    // order for client 1.
    Pedido(7, "R", "2026-03-10", 2);
    Linea(7, 2, 0);
    bd->Ejecuta(QStringLiteral("UPDATE FA_PEDIDO_ENC SET FECHA_CONTABILIDAD = DATE '2026-03-31', NUMERO_COTIZACION = 12"));
    Abre();
    // State R is listed under Facturado, not under Pedido.
    Casilla("Facturado")->setChecked(true);
    // The ten usual columns plus one. The new one takes index 2, after Número and Fecha, which
    // pushes Cliente from 2 to 3 and the rest likewise; a fixed index would read the neighbouring
    // column from there on.
    EXPECT_EQ(forma->Registros->columnCount(), 11);
    EXPECT_EQ(forma->Registros->headerItem()->text(2), QStringLiteral("F.Contabilidad"));
    // Every later column moves one place and is read where it is.
    EXPECT_EQ(Pedidos_Lista(), QStringLiteral("7=R"));
    EXPECT_EQ(Etiqueta("desCLIENTE")->text(), QStringLiteral("Beto"));
    EXPECT_EQ(Lista("ESTADO_PEDIDO")->currentText(), QStringLiteral("R: Fact.PARCIAL"));
    EXPECT_EQ(Etiqueta("NUMERO_COTIZACION")->text(), QStringLiteral("12"));
    EXPECT_EQ(Elegido("CODIGO_MONEDA"), QStringLiteral("USD"));
    // 2 units at 112 with tax.
    EXPECT_EQ(Etiqueta("MONTO_TOTAL")->text(), QStringLiteral("224.00"));
    EXPECT_TRUE(Campo<QDateEdit>("FECHA_CONTABILIDAD")->isVisible());
    EXPECT_EQ(Campo<QDateEdit>("FECHA_CONTABILIDAD")->date(), QDate(2026, 3, 31));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(Pedidos, CadaPedidoAbreLosBotonesQueSuEstadoLosDerechosYSuCreadorPermiten)
{
    // The first group is the situation: aut and ope are written to the user's PERMITE_AUT and
    // PERMITE_OPE, and creador tells whether the order carries the test's login as its creator.
    // The second group is what the four buttons must then allow.
    struct Caso {
        const char* estado;
        bool aut, ope, creador;
        bool eliminar, modificar, factura, anular;
    };
    // For a pending order, aut opens all four buttons, and so does ope when the user also created
    // the order; ope on another user's order leaves just Factura. State R closes Eliminar and
    // Anular in each combination. F and X close everything even with both rights, and being the
    // creator without either right opens nothing.
    const Caso casos[] = {
        {"P", true, false, false, true, true, true, true},     {"P", false, true, false, false, false, true, false},
        {"P", false, true, true, true, true, true, true},      {"R", true, false, false, false, true, true, false},
        {"R", false, true, true, false, true, true, false},    {"R", false, true, false, false, false, true, false},
        {"F", true, true, true, false, false, false, false},   {"X", true, true, true, false, false, false, false},
        {"P", false, false, true, false, false, false, false},
    };
    int numero = 0;
    for (const Caso& c : casos) {
        ++numero;
        // Removing the previous order leaves a single one per case, and the rights are in place
        // before the form opens. The number still grows, from 1 to 9, so the one printed by a
        // failed check points to its row in the table.
        bd->Ejecuta(QStringLiteral("DELETE FROM FA_PEDIDO_ENC; UPDATE GN_USUARIO SET PERMITE_AUT = %1, PERMITE_OPE = %2")
                        .arg(c.aut ? 1 : 0)
                        .arg(c.ope ? 1 : 0));
        // The creator is known whatever the case of the login.
        Pedido(numero, c.estado, "2026-03-10", 1, c.creador ? bd->Usuario().toLower().toUtf8().constData() : "otro");
        Abre();
        // With both boxes ticked besides the pending one, the order can be found whatever its
        // state.
        Casilla("Facturado")->setChecked(true);
        Casilla("Anulado")->setChecked(true);
        Muestra(numero);
        EXPECT_EQ(Boton("Eliminar")->isEnabled(), c.eliminar) << numero;
        EXPECT_EQ(Boton("Modificar")->isEnabled(), c.modificar) << numero;
        EXPECT_EQ(Boton("Factura")->isEnabled(), c.factura) << numero;
        EXPECT_EQ(Boton("Anular")->isEnabled(), c.anular) << numero;
        // Adding depends on ope alone: the state and the creator of the order shown play no part,
        // and aut without ope does not open it.
        EXPECT_EQ(Boton("Agregar")->isEnabled(), c.ope) << numero;
        // A disabled button ignores its Alt letter.
        if (!c.modificar) {
            Alt('M');
            EXPECT_EQ(Modo(), QStringLiteral("Consultando")) << numero;
        }
        // Refusals are tested before the permitted actions, while the form is still in query mode.
        // For an R order, trying Alt+E after Alt+M would find the form in Modificando and the
        // expected text would not match.
        if (!c.eliminar) {
            Alt('E');
            EXPECT_EQ(Modo(), QStringLiteral("Consultando")) << numero;
        }
        if (c.modificar) {
            Alt('M');
            EXPECT_EQ(Modo(), QStringLiteral("Modificando")) << numero;
        }
        // When both are allowed, this goes straight from Modificando to Eliminando, without
        // passing through Consultar.
        if (c.eliminar) {
            Alt('E');
            EXPECT_EQ(Modo(), QStringLiteral("Eliminando")) << numero;
        }
        forma->close();
        // Lets events left over from closing run before the next case opens the form.
        QApplication::processEvents();
    }
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(Pedidos, LasAccionesRechazanElPedidoQueNoLesCorresponde)
{
    Pedido(1, "F");
    Pedido(2, "R");
    Abre();
    // Clearing the pending box leaves the form in query mode with orders 1 and 2 listed, the
    // invoiced and the partly invoiced one.
    Casilla("Pedido")->setChecked(false);
    Casilla("Facturado")->setChecked(true);
    Muestra(1);
    // The state of the row decides even when the button was left enabled.
    Boton("Modificar")->setEnabled(true);
    // The button was enabled by hand, so the refusal has to come from the action's own look at the
    // row. Order 1, in state F, may not be changed; order 2, in state R, may be changed but
    // neither deleted nor voided.
    Opcion("Modificar");
    Muestra(2);
    Boton("Eliminar")->setEnabled(true);
    Opcion("Eliminar");
    Boton("Anular")->setEnabled(true);
    Opcion("Anular");
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Se detectó que el pedido no está disponible para: MODIFICAR, porque no está PEDIDO"),
                           QStringLiteral("Se detectó que el pedido no está disponible para: ELIMINAR, porque no está PEDIDO"),
                           QStringLiteral("Se detectó que el pedido no está disponible para: ANULAR, porque no está PEDIDO")}));
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    // A partly invoiced order may still change.
    Opcion("Modificar");
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    // Choosing a fully invoiced one while modifying falls back to query mode.
    Muestra(1);
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Se detectó que esta transacción no está disponible para darle mantenimiento, solo puede "
                                          "consultar el registro")}));
    // Nothing to act on in an empty list.
    Casilla("Facturado")->setChecked(false);
    // With all three filters clear there is no current row. The buttons are enabled by hand again
    // so that the actions run and answer with their own messages, one per action and in this
    // order.
    for (const char* clave : {"Eliminar", "Modificar", "Factura", "Anular"}) {
        Boton(clave)->setEnabled(true);
        Opcion(clave);
    }
    Opcion("Listado");
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("No existen registros para eliminar"), QStringLiteral("No existen registros para modificar"),
                           QStringLiteral("No existen registros para generar factura"), QStringLiteral("No existen registros para anular"),
                           QStringLiteral("No existen registros para imprimir")}));
}

TEST_F(Pedidos, AgregarMuestraElSiguienteNumeroYEmpiezaPorElVendedor)
{
    // A void order is hidden by the filters of a first opening, so the 5 expected later can't be
    // derived from the rows on screen.
    Pedido(4, "X");
    Abre();
    Alt('A');
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    // The highest number of the branch plus one, whatever its state; only a preview.
    EXPECT_EQ(Caja("NUMERO_PEDIDO")->text(), QStringLiteral("5"));
    EXPECT_FALSE(Caja("NUMERO_PEDIDO")->isEnabled());
    EXPECT_EQ(Etiqueta("lblNUMERO_PEDIDO")->text(), QStringLiteral("Sig. Documento :"));
    // The state, the creator and the reservation counter are those of a fresh order, and the
    // quotation is blank; nothing is carried over from an order shown before.
    EXPECT_EQ(Lista("ESTADO_PEDIDO")->currentText(), QStringLiteral("P: Pedido"));
    EXPECT_EQ(Etiqueta("USUARIO_CREACION")->text().toUpper(), bd->Usuario().toUpper());
    EXPECT_EQ(Etiqueta("NUMERO_COTIZACION")->text(), QString());
    EXPECT_EQ(Etiqueta("CORR_RESERVA")->text(), QStringLiteral("1"));
    // No seller works under the test's login: the seller comes first.
    EXPECT_EQ(Caja("CODIGO_VENDEDOR")->text(), QString());
    // Index 1 is the (F6) Facturación tab, which holds the seller's box, so the form must change
    // tab for the focus to land there.
    EXPECT_EQ(Pestanas()->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), Caja("CODIGO_VENDEDOR"));
    // Neither the reservation nor the payments can be chosen while adding.
    EXPECT_FALSE(Pestanas()->isTabEnabled(6));
    EXPECT_FALSE(Pestanas()->isTabEnabled(7));
    // F11 and F12 are sent to the box that has the focus and must leave the tab at 1. F10 from the
    // same box does move to 5, which proves that function keys work there and that the first two
    // were really refused.
    QTest::keyClick(Caja("CODIGO_VENDEDOR"), Qt::Key_F11);
    QTest::keyClick(Caja("CODIGO_VENDEDOR"), Qt::Key_F12);
    EXPECT_EQ(Pestanas()->currentIndex(), 1);
    QTest::keyClick(Caja("CODIGO_VENDEDOR"), Qt::Key_F10);
    EXPECT_EQ(Pestanas()->currentIndex(), 5);
    // The first order of a branch is 1.
    bd->Ejecuta(QStringLiteral("DELETE FROM FA_PEDIDO_ENC"));
    // Adding is left first, so that Alt+A starts it anew and works out the number from the table,
    // now empty.
    Opcion("Consultar");
    Alt('A');
    EXPECT_EQ(Caja("NUMERO_PEDIDO")->text(), QStringLiteral("1"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(Pedidos, LaReservaYLosPagosSeAbrenSegunElModoLaCondicionYLaReserva)
{
    Pedido(1, "P", "2026-03-10", 1);  // Ana: cash
    // 3 units with 2 reserved leave 1 pending, enough to hold back the payments.
    Linea(1, 3, 2);
    Pedido(2, "P", "2026-03-10", 2);  // Beto: 30 days
    Abre();
    Muestra(1);
    // Both tabs count as enabled even though the payments will be refused: a missing reservation
    // is checked when the tab is asked for, with a message, whereas credit terms disable the tab
    // itself.
    EXPECT_TRUE(Pestanas()->isTabEnabled(6));
    EXPECT_TRUE(Pestanas()->isTabEnabled(7));
    // A cash order with a line not fully reserved keeps its payments closed.
    QTest::keyClick(forma->Registros, Qt::Key_F12);
    EXPECT_EQ(Pestanas()->currentIndex(), 0);
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Se detectó que algún producto no esta totalmente reservado, por lo que NO podrá integrar el "
                                          "desgloce de pagos hasta que esté completamente reservados. UTILICE LA COLUMNA  \"Pendiente "
                                          "reserva (ST)\"  PARA DETERMINAR CUAL ES EL QUE ESTA INCOMPLETO.")}));
    // Now 3 of 3 are reserved. The order is not picked again, so the form has to notice the change
    // by itself when it is modified or when the payments are asked for.
    bd->Ejecuta(QStringLiteral("UPDATE FA_PEDIDO_DET SET RESERVA_ST = 3"));
    Alt('M');
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    // The keys are sent to boxes inside the tabs, first the product and then the cash amount,
    // since they must work from wherever the user is typing.
    QTest::keyClick(Caja("PRODUCTO"), Qt::Key_F12);
    EXPECT_EQ(Pestanas()->currentIndex(), 7);
    QTest::keyClick(Caja("MONTO_EFECTIVO"), Qt::Key_F11);
    EXPECT_EQ(Pestanas()->currentIndex(), 6);
    // Credit terms: no payments in any mode.
    Muestra(2);
    EXPECT_TRUE(Pestanas()->isTabEnabled(6));
    EXPECT_FALSE(Pestanas()->isTabEnabled(7));
    // The tab was closed while modifying; going back to query mode must not reopen it.
    Opcion("Consultar");
    EXPECT_FALSE(Pestanas()->isTabEnabled(7));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(Pedidos, ElEncabezadoGuardadoSeLeeConSusDescuentosTasasTotalesYAnulacion)
{
    // The amounts are the line's, as the database keeps them.
    const QString montos = QStringLiteral("UPDATE FA_PEDIDO_DET SET VALOR_BRUTO = 1000, VALOR_DESCUENTO_P = 100, VALOR_DESCUENTO_C = 67.5, "
                                          "VALOR_NETO = 832.5, VALOR_IVA = 104.06, VALOR_TOTAL = 936.56;");
    // Order 9 is void and in dollars, order 10 pending and in quetzales. Between them they cover
    // the cancellation data and both layouts of the totals tab.
    Pedido(9, "X", "2026-03-12", 2);
    Linea(9, 10, 0);
    Pedido(10, "P", "2026-03-12", 1);
    Linea(10, 10, 0);
    // The amounts go first and have no WHERE, so both lines end up with the same figures: 1000
    // less 100 and 67.5 is 832.5, 12.5 % of that is 104.06, and the total is 936.56. The remaining
    // statements touch order 9, save for the dollar rate of order 10.
    bd->Ejecuta(montos + QStringLiteral(
        "UPDATE FA_PEDIDO_ENC SET EXPORTACION = 'S', DESCUENTO_CLIENTE = 5, DESCUENTO_DISPOSITIVO = 2.5, DESCUENTO_TRANSACCION = 7.5, "
        "TASA_MONEDA_BASE = 8, PORCENTAJE_IVA = 12.5, CORR_RESERVA = 3, "
        "VALOR_MOTIVO = 'DES', OBS_CANCELACION = 'Ya no lo quiso', USUARIO_CANCELO = 'jefa', "
        "FECHA_CANCELO = TIMESTAMP '2026-03-14 10:00' WHERE NUMERO_PEDIDO = 9;"
        "UPDATE FA_PEDIDO_ENC SET TASA_DOLAR = 0.125 WHERE NUMERO_PEDIDO = 10;"
        "INSERT INTO FA_PEDIDO_NIT VALUES ('E01', 'S1', 9, '222-9', 'Beto S.A.', 'Km 9');"
        "INSERT INTO FA_PEDIDO_OBS VALUES ('E01', 'S1', 9, 'Entregar en bodega');"
        "INSERT INTO FA_PEDIDO_DESCUENTO VALUES ('E01', 'S1', 9, 'TARJ-2')"));
    Abre();
    Casilla("Anulado")->setChecked(true);
    Muestra(9);
    EXPECT_EQ(Lista("ESTADO_PEDIDO")->currentText(), QStringLiteral("X: Anulado"));
    EXPECT_EQ(Etiqueta("desCLIENTE")->text(), QStringLiteral("Beto"));
    EXPECT_EQ(Etiqueta("MONTO_TOTAL")->text(), QStringLiteral("936.56"));
    EXPECT_EQ(Elegido("EXPORTACION"), QStringLiteral("S"));
    // The terms come from client 2, copied when the order was inserted.
    EXPECT_EQ(Elegido("CODIGO_CONDICION"), QStringLiteral("C30"));
    EXPECT_EQ(Etiqueta("CORR_RESERVA")->text(), QStringLiteral("3"));
    // Each tab is read when first shown.
    Pestanas()->setCurrentIndex(1);
    EXPECT_EQ(Caja("NIT_CLIENTE")->text(), QStringLiteral("222-9"));
    EXPECT_EQ(Caja("NOMBRE_FACTURA")->text(), QStringLiteral("Beto S.A."));
    EXPECT_EQ(Caja("DIRECCION_FACTURA")->text(), QStringLiteral("Km 9"));
    // Percentages are shown with three decimals.
    EXPECT_EQ(Caja("DESCUENTO_CLIENTE")->text(), QStringLiteral("5.000"));
    EXPECT_EQ(Caja("DESCUENTO_TRANSACCION")->text(), QStringLiteral("7.500"));
    // The device's own percentage today replaces the stored one.
    Pestanas()->setCurrentIndex(2);
    EXPECT_EQ(Caja("CODIGO_DESCUENTO")->text(), QStringLiteral("TARJ-2"));
    EXPECT_EQ(Etiqueta("ESTADO_DISP")->text(), QStringLiteral("Válido"));
    // The order was stored with 2.5, so 10.000 can't have come from its header.
    EXPECT_EQ(Caja("DESCUENTO_DISPOSITIVO")->text(), QStringLiteral("10.000"));
    Pestanas()->setCurrentIndex(3);
    EXPECT_EQ(Etiqueta("USUARIO_CANCELO")->text(), QStringLiteral("jefa"));
    EXPECT_EQ(Etiqueta("FECHA_CANCELO")->text(), QStringLiteral("14/03/2026"));
    EXPECT_EQ(Etiqueta("VALOR_MOTIVO")->text(), QStringLiteral("DES: Desistió el cliente"));
    EXPECT_EQ(Etiqueta("OBS_CANCELACION")->text(), QStringLiteral("Ya no lo quiso"));
    // In dollars for a client in dollars: the document's frame alone.
    Pestanas()->setCurrentIndex(4);
    EXPECT_EQ(Elegido("CODIGO_MONEDA"), QStringLiteral("USD"));
    EXPECT_EQ(Etiqueta("PORCENTAJE_IVA0")->text(), QStringLiteral("12.5"));
    EXPECT_EQ(Etiqueta("TASA_MONEDA_BASE")->text(), QStringLiteral("8.0000000"));
    EXPECT_EQ(Etiqueta("MONTO_NETO")->text(), QStringLiteral("832.50"));
    // The document and the client share a currency and it is already the dollar, so neither of the
    // other two frames has anything to add.
    EXPECT_FALSE(Campo<QGroupBox>("lblMON_CLIENTE")->isVisible());
    EXPECT_FALSE(Campo<QGroupBox>("lblMON_DOLAR")->isVisible());
    Pestanas()->setCurrentIndex(5);
    EXPECT_EQ(Campo<QTextEdit>("OBSERVACION_PEDIDO")->toPlainText(), QStringLiteral("Entregar en bodega"));
    EXPECT_TRUE(Campo<QTextEdit>("OBSERVACION_PEDIDO")->isReadOnly());
    // An order in quetzales shows the dollar's view at its stored rate, each amount converted.
    Muestra(10);
    Pestanas()->setCurrentIndex(4);
    EXPECT_EQ(Etiqueta("TASA_DOLAR")->text(), QStringLiteral("0.1250000"));
    // The stored rate is dollars per quetzal, 0.125, and its inverse 1 / 0.125 = 8 is shown beside
    // it. Amounts are multiplied by the stored one: 936.56 x 0.125 = 117.07 and 832.50 x 0.125 =
    // 104.0625, shown as 104.06. That the last one equals the tax of the line is a coincidence of
    // 12.5 % and 0.125.
    EXPECT_EQ(Etiqueta("TASA_MD")->text(), QStringLiteral("8.0000000"));
    EXPECT_EQ(Etiqueta("TOTAL_MD")->text(), QStringLiteral("117.07"));
    EXPECT_EQ(Etiqueta("NETO_MD")->text(), QStringLiteral("104.06"));
    EXPECT_TRUE(Campo<QGroupBox>("lblMON_DOLAR")->isVisible());
    // Another order's tabs are read again: no observation here.
    Pestanas()->setCurrentIndex(5);
    EXPECT_EQ(Campo<QTextEdit>("OBSERVACION_PEDIDO")->toPlainText(), QString());
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(Pedidos, CambiarAUnaCondicionDeCreditoGuardaYBorraSoloLosPagos)
{
    // Carla: cash terms, her fingerprint device, a cheque paid in advance.
    Pedido(1, "P", "2026-03-10", 3);
    // Three dependent rows, of which the cheque must go and the discount device must stay.
    bd->Ejecuta(QStringLiteral("INSERT INTO FA_PEDIDO_NIT VALUES ('E01', 'S1', 1, '333-1', 'Carla S.A.', 'Zona 1');"
                               "INSERT INTO FA_PEDIDO_DESCUENTO VALUES ('E01', 'S1', 1, 'HUE-3');"
                               "INSERT INTO FA_PEDIDO_CHEQUE VALUES ('E01', 'S1', 1, 'BI', 'A', 100, DATE '2026-03-10', 50)"));
    Abre();
    Muestra(1);
    Alt('M');
    Pestanas()->setCurrentIndex(1);
    // The answer is set before the choice because the question comes up during it. After a No the
    // list returns to CON and the payments tab stays open.
    dialogos.Responde(Boton_No);
    Escoge("CODIGO_CONDICION", "C30");
    EXPECT_EQ(Elegido("CODIGO_CONDICION"), QStringLiteral("CON"));
    EXPECT_TRUE(Pestanas()->isTabEnabled(7));
    dialogos.Responde(Boton_Si);
    Escoge("CODIGO_CONDICION", "C30");
    // The same question twice, once for the refused change and once for the accepted one.
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList(2, QStringLiteral("Con este cambio perderá la información del desgloce de pagos, está seguro de efectuar el "
                                            "cambio?")));
    // The change is already in the database without accepting the form: new terms, the header's
    // cheque amount back at zero and the cheque row gone.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT CODIGO_CONDICION || ':' || MONTO_CHEQUE FROM FA_PEDIDO_ENC")), QStringLiteral("C30:0.00"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_PEDIDO_CHEQUE")), QStringLiteral("0"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT CODIGO_DESCUENTO FROM FA_PEDIDO_DESCUENTO")), QStringLiteral("HUE-3"));
    EXPECT_FALSE(Pestanas()->isTabEnabled(7));
}

TEST_F(Pedidos, EliminarBorraElPedidoPendienteConTodasSusFilasTrasLaPregunta)
{
    Pedido(1);
    Linea(1, 2, 0);
    bd->Ejecuta(QStringLiteral("INSERT INTO FA_PEDIDO_NIT VALUES ('E01', 'S1', 1, '111-1', 'Ana', NULL);"
                               "INSERT INTO FA_PEDIDO_OBS VALUES ('E01', 'S1', 1, 'Urgente')"));
    // A second order that must survive, and that the form can move to after the deletion.
    Pedido(2);
    Abre();
    Muestra(1);
    Alt('E');
    EXPECT_EQ(Modo(), QStringLiteral("Eliminando"));
    const QString pregunta = QStringLiteral("¿¿¿ Está seguro de eliminar el documento : 1 ???  La eliminación NO TIENE REVERSION y perderá "
                                            "toda la información de los productos !!!");
    // Refusing keeps the line and leaves the deletion under way: the second Acepta asks again
    // without another Alt+E.
    dialogos.Responde(Boton_No);
    Acepta();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_PEDIDO_DET")), QStringLiteral("1"));
    dialogos.Responde(Boton_Si);
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({pregunta, pregunta}));
    // Joins all the numbers left, so "2" proves at once that order 1 is gone and order 2
    // untouched.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(NUMERO_PEDIDO::text, ' ') FROM FA_PEDIDO_ENC")), QStringLiteral("2"));
    // Counts can't be negative, so a sum of zero means that the three tables are empty.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT (SELECT count(*) FROM FA_PEDIDO_DET) + (SELECT count(*) FROM FA_PEDIDO_NIT) "
                                       "+ (SELECT count(*) FROM FA_PEDIDO_OBS)")),
              QStringLiteral("0"));
    // The list and the header follow the deletion without a manual refresh, moving on to the order
    // that remains.
    EXPECT_EQ(Pedidos_Lista(), QStringLiteral("2=P"));
    EXPECT_EQ(Caja("NUMERO_PEDIDO")->text(), QStringLiteral("2"));
}

// The currency boxes of the totals tab and the card-swipe box of the payments tab carry the
// caption shown over them, so they can be reached by it.
TEST_F(Pedidos, LasMonedasYElLectorDeTarjetaSeAlcanzanPorSuTitulo)
{
    Abre();
    // Looks for a caption the two ways a field can carry one: its own accessible name, or else the
    // text of a label that has it as buddy. With neither it returns an empty string, which fails
    // the comparison.
    const auto titulo = [this](QWidget* campo) {
        if (!campo->accessibleName().isEmpty()) return campo->accessibleName();
        for (QLabel* l : forma->findChildren<QLabel*>())
            if (l->buddy() == campo) return l->text();
        return QString();
    };
    const std::pair<const char*, const char*> casos[] = {{"CODIGO_MONEDA", "Valores en moneda de documento :"},
                                                          {"MON_CLIENTE", "Valores en moneda de cliente :"},
                                                          {"MON_DOLAR", "Valores en moneda dólar :"},
                                                          {"INPUT_TC", "Deslice tarjeta ... "}};
    // Captions are compared trimmed because one of them ends in a space, and read as UTF-8 because
    // of the accent in "dólar". Widget names are plain ASCII.
    for (const auto& [nombre, esperado] : casos)
        EXPECT_EQ(titulo(forma->findChild<QWidget*>(QLatin1String(nombre))).trimmed(), QString::fromUtf8(esperado).trimmed()) << nombre;
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

// While an order is changed on its lines' tab, keypad digits typed into the invoice-number box
// stay there instead of going to the quantity.
TEST_F(Pedidos, ElTecladoNumericoEscribeEnElNumeroDeFactura)
{
    Sin_Facturas();
    Pedido(1);
    Abre();
    Muestra(1);
    Alt('M');
    // These conditions stop the test when they fail: in another mode, on another tab or with the
    // box hidden, the keys below would prove nothing.
    ASSERT_EQ(Modo(), QStringLiteral("Modificando"));
    ASSERT_EQ(Pestanas()->currentIndex(), 0);
    ASSERT_TRUE(Caja("NUM_FACTURA")->isVisible());
    Caja("NUM_FACTURA")->setFocus();
    // The keypad modifier is what tells this digit from one typed on the main row; without it the
    // redirection to the quantity would not be put to the test.
    QTest::keyClick(Caja("NUM_FACTURA"), Qt::Key_7, Qt::KeypadModifier);
    EXPECT_EQ(Caja("NUM_FACTURA")->text(), QStringLiteral("7"));
    EXPECT_EQ(forma->Lineas->CANTIDAD->text(), QString());
    // Elsewhere the digit still goes to the quantity.
    Caja("CODIGO_CLIENTE")->setFocus();
    QTest::keyClick(Caja("CODIGO_CLIENTE"), Qt::Key_5, Qt::KeypadModifier);
    // The 5 goes to the quantity though the client's box has the focus, and the 7 typed earlier
    // stays where it was.
    EXPECT_EQ(forma->Lineas->CANTIDAD->text(), QStringLiteral("5"));
    EXPECT_EQ(Caja("NUM_FACTURA")->text(), QStringLiteral("7"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(Pedidos, ImprimeElPedidoEnCualquierEstado)
{
    Pedido(3, "X");
    // 4 units with 1 reserved, so that ordered, reserved and pending quantities all differ in the
    // print.
    Linea(3, 4, 1);
    bd->Ejecuta(QStringLiteral("INSERT INTO FA_PEDIDO_NIT VALUES ('E01', 'S1', 3, '111-1', 'Ana', 'Calle 1')"));
    QString texto;
    // Stops the test if printing fails, as the checks that follow read the text it fills in. Text
    // parameters carry their own quotes; the number goes bare.
    ASSERT_EQ(Imprime_Plantilla("FA_Pedido.rpt", {QStringLiteral("_empresa='E01'"), QStringLiteral("_sucursal='S1'"),
                                                 QStringLiteral("_num_docto=3")},
                                &texto),
              1);
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("Uno")), QStringLiteral("Uno PEDIDO 3"));
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("Central")), QStringLiteral("Central Estado: Anulado"));
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("Cliente:")), QStringLiteral("Cliente: Ana NIT: 111-1"));
    // The 3 matches the 4 units less the 1 reserved, 112.00 is the price with tax, and 4 x 112
    // gives 448.00.
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("4 UN")), QStringLiteral("4 UN P1 Camisa 3 112.00 448.00"));
    // From the form: the preview of the order shown.
    Abre();
    Casilla("Anulado")->setChecked(true);
    const QString pdf = carpeta.filePath(QStringLiteral("vista.pdf"));
    // Has to be arranged before Alt+D, which is what opens the preview.
    Vista_Previa_PDF(dialogos, pdf);
    Alt('D');
    // QFileInfo reports size 0 for a file that does not exist, so this also fails when no PDF was
    // written.
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

// A card reader types its track key by key into "Deslice tarjeta ... " and ends with Enter: on a
// stored order being changed the swipe fills the last row and opens a new empty one, and none of
// the reader's keys reaches the form. An order takes one card per opening of the form: a second
// swipe leaves no trace, and the form opened again takes a card. While an order is added its
// payments stay closed.
TEST_F(Pedidos, UnaTarjetaDeslizadaPorAperturaLlenaLaUltimaFila)
{
    Pedido(1, "P", "2026-03-10", 1);
    // All 3 units are reserved; with any pending, F12 would be refused on this cash order and the
    // payments tab would not open.
    Linea(1, 3, 3);
    // Opens the form up to the point where a card can be swiped and returns its payments panel.
    // The pointer belongs to that opening, so it is fetched again after the form is closed.
    const auto pagos_modificando = [this] {
        Abre();
        Muestra(1);
        Alt('M');
        QTest::keyClick(Caja("PRODUCTO"), Qt::Key_F12);
        EXPECT_EQ(Pestanas()->currentIndex(), 7);
        EXPECT_TRUE(forma->Pagos->INPUT_TC->isVisible());
        return forma->Pagos;
    };
    // The click puts the focus in the swipe box, and from then on each key goes to whatever widget
    // has the focus at that moment, as with a real reader. Had the focus moved halfway, the rest
    // of the track would land elsewhere and the later checks would show it.
    const auto desliza = [](PagosVenta* pagos, const char* pista) {
        QTest::mouseClick(pagos->INPUT_TC, Qt::LeftButton);
        for (const QChar c : QString::fromLatin1(pista)) QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    // The two tracks use different separators, ^ and &, and both must be understood. The expiry
    // follows the name as year and month: 2712 becomes 12/27 and 2603 becomes 03/26.
    const char* primera = "B4111111111111111^LOPEZ/ANA^2712101000";
    const char* segunda = "B5500000000000004&PEREZ/LUIS&2603999";
    PagosVenta* pagos = pagos_modificando();
    desliza(pagos, primera);
    // Row 1 now holds the card and row 2 is the new empty one. Celda_Texto takes the column first
    // and then the row; the card number keeps its first six and last four digits and hides the
    // rest.
    EXPECT_EQ(pagos->DET_PAGO->MaxRows(), 2);
    EXPECT_EQ(pagos->DET_PAGO->Celda_Texto(1, 1), QStringLiteral("411111******1111"));
    EXPECT_EQ(pagos->DET_PAGO->Celda_Texto(2, 1), QStringLiteral("12/27"));
    EXPECT_EQ(pagos->INPUT_TC->text(), QString());
    desliza(pagos, segunda);
    // Still two rows with the second one empty, and the box cleared as well: the refused card is
    // discarded without a message.
    EXPECT_EQ(pagos->DET_PAGO->MaxRows(), 2);
    EXPECT_EQ(pagos->DET_PAGO->Celda_Texto(1, 2), QString());
    EXPECT_EQ(pagos->INPUT_TC->text(), QString());
    // Signs of a key escaping to the form would be a changed mode, another tab or digits in the
    // cash amount.
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(Pestanas()->currentIndex(), 7);
    EXPECT_EQ(pagos->MONTO_EFECTIVO->text(), QStringLiteral("0.00"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // Swiping fills the grid and stores nothing by itself, which is why the next opening finds the
    // first row free.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_PEDIDO_TC")), QStringLiteral("0"));

    // Opened again, the form takes a card.
    Opcion("Consultar");
    // The form was taken back to query mode before closing.
    forma->close();
    pagos = pagos_modificando();
    desliza(pagos, segunda);
    // The card refused earlier is now accepted, so the limit belongs to the opening and not to the
    // order or the card.
    EXPECT_EQ(pagos->DET_PAGO->Celda_Texto(1, 1), QStringLiteral("550000******0004"));
    EXPECT_EQ(pagos->DET_PAGO->Celda_Texto(2, 1), QStringLiteral("03/26"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());

    Opcion("Consultar");
    Alt('A');
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    // With the tab disabled the swipe box can't be reached while adding.
    EXPECT_FALSE(Pestanas()->isTabEnabled(7));
}

}  // namespace
