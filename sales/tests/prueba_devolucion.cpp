// The sales return form's list, header and modes: what it opens with, the state and date filters,
// a return read back (sale, audit, amounts), the buttons each shown return allows, the modes, the
// annulment, and the source invoice looked up by series and number.
#include "sales/tests/PruebaDevolucion.h"

#include "frame/forms/FormaLista.h"
#include "general/parMOTIVO.h"

#include <QCalendarWidget>
#include <QPlainTextEdit>

namespace {

// Fixture shared by the tests below. SetUp seeds the invoices that returns refer to, Devolucion
// writes a return straight into the table, and Todas widens the state filter. A test stores its
// returns first and then calls Abre. Where a row is changed while the form is open, the point is
// to see how the form copes with data that moved underneath it.
class Devoluciones : public PruebaDevolucion {
protected:
    void SetUp() override
    {
        // The base rows must exist first: the statements below hang series and invoices on company
        // E01 and its branches S1 and S2 without inserting those themselves.
        Prepara_Devoluciones();
        // Invoices of series A in branch S1: 10 (Ana, two P1 at 100), 112 (Beto, in dollars, with
        // discounts), 1203 and 45; B-12 is another series and 512 of series A another company's.
        bd->Ejecuta(QStringLiteral(
            "DELETE FROM GN_MOTIVO WHERE TIPO_MOTIVO = 'ANDEV';"
            "INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO) VALUES "
            "('E01', 'ANDEV', 'CAN', 'Cliente cancela');"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E02', 'Dos', '2') ON CONFLICT DO NOTHING;"
            "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA, "
            "ESTADO_SERIE) VALUES ('E01', 'S2', 'A', 'Serie A norte', 'M', 'S', 'A') ON CONFLICT DO NOTHING;"
            "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E02', 'S1', 'Otra') ON CONFLICT DO NOTHING;"
            "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA, "
            "ESTADO_SERIE) VALUES ('E02', 'S1', 'A', 'Serie A otra', 'M', 'S', 'A') ON CONFLICT DO NOTHING;"));
        // Alta_Facturas supplies the start of the INSERT and the tuples here complete it, so their
        // order must follow its columns. The 5, 2 and 7 of invoice 112 come back later as its
        // three discounts, 5.000, 2.000 and 7.000. Series B number 12 and company E02's number 512
        // both contain "12", so a search that forgot the series or the company would show them.
        bd->Ejecuta(Alta_Facturas() + QStringLiteral(
            "('E01', 'S1', 'A', 10, DATE '2026-03-02', 'F', 1, 'V1', 'GTQ', 'NP1', 'N', 12, 0, 0, 0, 'S'), "
            "('E01', 'S1', 'A', 112, DATE '2026-03-02', 'F', 2, 'V2', 'USD', 'NP2', 'S', 12, 5, 2, 7, 'S'), "
            "('E01', 'S1', 'A', 1203, DATE '2026-03-02', 'F', 1, 'V1', 'GTQ', 'NP1', 'N', 12, 0, 0, 0, 'S'), "
            "('E01', 'S1', 'A', 45, DATE '2026-03-02', 'F', 1, 'V1', 'GTQ', 'NP1', 'N', 12, 0, 0, 0, 'S'), "
            "('E01', 'S1', 'B', 12, DATE '2026-03-02', 'F', 1, 'V1', 'GTQ', 'NP1', 'N', 12, 0, 0, 0, 'S'), "
            "('E02', 'S1', 'A', 512, DATE '2026-03-02', 'F', 1, 'V1', 'GTQ', 'NP1', 'N', 12, 0, 0, 0, 'S');"
            "INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, CODIGO_UM, "
            "CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, COSTO_ST, PRECIO_UM, DESCUENTO_PRODUCTO) VALUES "
            "('E01', 'S1', 'A', 10, 'P1', 'UN', 1, 2, 2, 30, 100, 0);"));
    }
    // A return stored as another user, the authorisation or the annulment would leave it; factura
    // 0 for none.
    void Devolucion(int numero, const char* estado = "P", const char* fecha = "2026-03-10", int cliente = 1, int factura = 10,
                    const char* usuario = nullptr)
    {
        // One placeholder fills three columns: factura 10 gives 'S1', 'A', 10, while 0 gives three
        // Nulls, so branch, series and number are present or absent together.
        const QString origen = factura ? QStringLiteral("'S1', 'A', %1").arg(factura) : QStringLiteral("Null, Null, Null");
        // The row goes in with a plain INSERT, which allows any state, date or creator. No amounts
        // are given and no product lines are added. The call to arg with four strings replaces %2
        // to %5 in one pass, so the client has to follow it as %6. Without usuario the creator is
        // the connected user.
        bd->Ejecuta(QStringLiteral("INSERT INTO FA_DEVOLUCION_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, "
                                   "FECHA_DEVOLUCION, ESTADO_DEVOLUCION, USUARIO_CREACION, COSTO_A_DEVOLVER, FACTURA_SUCURSAL, "
                                   "FACTURA_SERIE, FACTURA_NUMERO, CODIGO_CLIENTE, CODIGO_VENDEDOR, CODIGO_MONEDA) "
                                   "VALUES ('E01', 'S1', %1, TIMESTAMP '%2', '%3', '%4', 'A', %5, %6, 'V1', 'GTQ')")
                        .arg(numero)
                        .arg(QLatin1String(fecha), QLatin1String(estado), usuario ? QLatin1String(usuario) : bd->Usuario(), origen)
                        .arg(cliente));
    }
    // Pendiente is ticked when the form first opens, so ticking these two lists the three states.
    // Tests that show an authorised or annulled return need this before Muestra, as the row would
    // otherwise be filtered out.
    void Todas()
    {
        Casilla("Autorizada")->setChecked(true);
        Casilla("Anulada")->setChecked(true);
    }
};

// Checks the form as it opens with one pending return stored. The order of the expected lists
// matters, because other tests address tabs and columns by position.
TEST_F(Devoluciones, AbreConLasDevolucionesDelMesSusColumnasPestanasYBotones)
{
    Devolucion(7);
    Abre();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Devoluciones (selFAC_DEVOLUCION)"));
    Comprueba_Detalle_Cabe({Etiqueta("NUMERO_DEVOLUCION"), Lista("COSTO_A_DEVOLVER"), Pestanas(), Etiqueta("TOTAL_APLICADO")});
    // March 2026 with three days' slack; the last day counts whole.
    EXPECT_EQ(Campo<QDateEdit>("FECHA_I")->date(), QDate(2026, 2, 26));
    // The range follows from the month: 1 March less three days is 26 February, and 31 March plus
    // three days is 3 April.
    EXPECT_EQ(Campo<QDateEdit>("FECHA_F")->date(), QDate(2026, 4, 3));
    EXPECT_TRUE(Casilla("Pendiente")->isChecked());
    EXPECT_FALSE(Casilla("Autorizada")->isChecked());
    EXPECT_FALSE(Casilla("Anulada")->isChecked());
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    // Celda counts these columns from 1, so the later checks on cells 4 and 5 look at Serie and
    // No.Factura.
    EXPECT_EQ(Titulos_Lista(), QStringList({QStringLiteral("Número"), QStringLiteral("Fecha"), QStringLiteral("Cliente"), QStringLiteral("Serie"),
                                            QStringLiteral("No.Factura"), QStringLiteral("Vendedor"), QStringLiteral("Estado"),
                                            QStringLiteral("F.Creación"), QStringLiteral("U.Creación"), QStringLiteral("Moneda"),
                                            QStringLiteral("Total")}));
    // The position in this list is the tab's index: F5 is 0, F6 is 1 and so on up to F10, which is
    // 5. Inserting a tab would shift the indices that the other tests compare with currentIndex.
    EXPECT_EQ(Titulos_Pestanas(), QStringList({QStringLiteral("(F5) Mercadería"), QStringLiteral("(F6) Información de venta"),
                                               QStringLiteral("(F7) Auditoría"), QStringLiteral("(F8) Valor estadístico"),
                                               QStringLiteral("(F9) Observaciones"), QStringLiteral("(F10) Valor aplicable")}));
    EXPECT_EQ(Claves_Opciones(), QStringList({QStringLiteral("Primero"), QStringLiteral("Anterior"), QStringLiteral("Siguiente"),
                                              QStringLiteral("Ultimo"), QStringLiteral("Agregar"), QStringLiteral("Eliminar"),
                                              QStringLiteral("Modificar"), QStringLiteral("Consultar"), QStringLiteral("Autorizar"),
                                              QStringLiteral("Anular"), QStringLiteral("Listado"), QStringLiteral("Salir")}));
    EXPECT_EQ(Elementos("ESTADO_DEVOLUCION"), QStringList({QStringLiteral("P: Pendiente"), QStringLiteral("A: Autorizada"), QStringLiteral("X: Anulada")}));
    EXPECT_EQ(Elementos("COSTO_A_DEVOLVER"), QStringList({QStringLiteral("A: Actual"), QStringLiteral("O: Original")}));
    EXPECT_EQ(Elementos("EXPORTACION"), QStringList({QStringLiteral("N: Nacional"), QStringLiteral("S: Exportación")}));
    // The invoicing series of the branch after an empty item.
    EXPECT_EQ(Elementos("FACTURA_SERIE"), QStringList({QString(), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    // Nothing was selected by the test, so seeing 7 here shows that opening the form also displays
    // a return from the list.
    EXPECT_EQ(Etiqueta("NUMERO_DEVOLUCION")->text(), QStringLiteral("7"));
    EXPECT_EQ(Etiqueta("lblNUMERO_DEVOLUCION")->text(), QStringLiteral("Documento :"));
    // The rates' explanations: the document's rate of exchange, the references of the client's
    // currency and of the dollar, and the two factors.
    QMap<int, QString> ayudas;
    // The labels share the object name Tip and differ in their Index property, so they are
    // gathered by that index. A missing label gives an empty text from value() and fails its
    // comparison, with no null pointer to follow.
    for (QLabel* l : forma->findChildren<QLabel*>(QStringLiteral("Tip"))) ayudas[l->property("Index").toInt()] = l->toolTip();
    // The %1 stays open in this text and is filled per label: index 0 takes the exchange rate's
    // wording, indices 1 and 3 the reference rate's.
    const QString uso = QStringLiteral("\"7.90 Q/$\" el uso de la tasa es: Valor en esta moneda * %1 = Valor en moneda base");
    EXPECT_EQ(ayudas.value(0), uso.arg(QStringLiteral("Tasa de cambio")));
    EXPECT_EQ(ayudas.value(1), uso.arg(QStringLiteral("Tasa referencia")));
    EXPECT_EQ(ayudas.value(3), uso.arg(QStringLiteral("Tasa referencia")));
    EXPECT_EQ(ayudas.value(2),
              QStringLiteral("Tasa para convertir moneda del documento a monenda cliente; Forma de cálculo: Tasa Documento / Tasa Cliente"));
    EXPECT_EQ(ayudas.value(4),
              QStringLiteral("Tasa para convertir moneda del documento a monenda dólar; Forma de cálculo: Tasa Documento / Tasa Dólar"));
    EXPECT_EQ(ayudas.value(5), QStringLiteral("Utilice el teclado numérico para cambiar la cantidad del último producto ingresado"));
    // Qt passes a label's mnemonic to its buddy, so a label without one would leave its field out
    // of reach from the keyboard.
    for (const char* nombre : {"lblNUMERO_DEVOLUCION", "lblFECHA_DEVOLUCION", "lblCOSTO_A_DEVOLVER", "lblESTADO_DEVOLUCION",
                               "lblFACTURA_SERIE", "lblFACTURA_NUMERO", "lblFACTURA_SUCURSAL", "lblCODIGO_CLIENTE",
                               "lblCODIGO_VENDEDOR", "lblEXPORTACION", "lblCODIGO_NIVEL_PRECIO", "lblTOTAL_APLICADO"})
        EXPECT_NE(Etiqueta(nombre)->buddy(), nullptr) << nombre;
    // Toma_Textos hands over the messages gathered since its last call and starts afresh. An empty
    // list at the end of a test therefore shows that no unexpected message appeared.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(Devoluciones, LaOpcionDelMenuAbreElFormularioDeDevoluciones) { Comprueba_Desde_Menu("B_DEVOLUCION"); }

// Covers the two filters together. The list is read right after a box or date changes, with no
// refresh call in between, so the change itself has to refill it.
TEST_F(Devoluciones, LosEstadosYLasFechasFiltranLaLista)
{
    Devolucion(1, "P");
    Devolucion(2, "A");
    Devolucion(3, "X");
    // One day before the range's first date, 26 February, so this pending return stays out until
    // the date is moved back.
    Devolucion(4, "P", "2026-02-25");
    // The last day of the range counts whole, its time of day too.
    Devolucion(5, "P", "2026-04-03 18:30:00");
    Abre();
    // The expected list is written as number=state pairs separated by spaces, "1=P 5=P" for
    // example; an empty text means no rows.
    struct Caso {
        bool pendiente, autorizada, anulada;
        const char* lista;
    };
    // With no state ticked the list is empty, so an empty choice does not mean every state. Return
    // 4 is missing even with the three boxes ticked, because the dates still exclude it.
    for (const Caso& c : {Caso{true, false, false, "1=P 5=P"}, Caso{false, true, false, "2=A"}, Caso{false, false, true, "3=X"},
                          Caso{false, false, false, ""}, Caso{true, true, true, "1=P 2=A 3=X 5=P"}}) {
        // The boxes change one at a time, so the list passes through combinations that are not
        // checked; the comparison waits until the three are set.
        Casilla("Pendiente")->setChecked(c.pendiente);
        Casilla("Autorizada")->setChecked(c.autorizada);
        Casilla("Anulada")->setChecked(c.anulada);
        EXPECT_EQ(Lista_Devoluciones(), QLatin1String(c.lista));
    }
    // Without the pending filter the form stays in query mode, even with rows.
    Casilla("Pendiente")->setChecked(false);
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    Casilla("Pendiente")->setChecked(true);
    // A date chosen in the open calendar refills the list when it closes.
    QWidget* calendario = Campo<QDateEdit>("FECHA_I")->calendarWidget()->window();
    calendario->show();
    Campo<QDateEdit>("FECHA_I")->setDate(QDate(2026, 2, 1));
    // With the calendar still open the list keeps its old content, although the new first date, 1
    // February, already takes in return 4 of 25 February. Hiding the calendar then adds 4=P.
    EXPECT_EQ(Lista_Devoluciones(), QStringLiteral("1=P 2=A 3=X 5=P"));
    calendario->hide();
    EXPECT_EQ(Lista_Devoluciones(), QStringLiteral("1=P 2=A 3=X 4=P 5=P"));
    // The state filters are remembered.
    forma->close();
    // Delivers the events posted by the close before a second form is opened.
    QApplication::processEvents();
    Abre();
    EXPECT_TRUE(Casilla("Pendiente")->isChecked());
    // This box and Anulada start unticked in the opening test, so these two checks are the ones
    // that show the choice was kept. Pendiente would be ticked either way.
    EXPECT_TRUE(Casilla("Autorizada")->isChecked());
    EXPECT_TRUE(Casilla("Anulada")->isChecked());
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

// The first return is created through the database functions so that its amounts are calculated
// there. The header is sent with a Null number and, the table being empty, becomes 1, the number
// the product line then refers to. The second return is a bare row with annulment data added, and
// serves to show that nothing of the first one stays on screen.
TEST_F(Devoluciones, UnaDevolucionGuardadaSeLeeConSuFacturaClienteAuditoriaYTotales)
{
    // Two of the invoice's P1 come back: the database prices them from the invoice and credits 80 %.
    bd->Ejecuta(QStringLiteral(
        "SELECT abc_FA_DEVOLUCION_ENC(p_modo_abc => 1, p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', "
        "p_numero_devolucion => Null, p_fecha_devolucion => DATE '2026-03-05', p_fecha_contabilidad => Null, "
        "p_costo_a_devolver => 'A', p_factura_sucursal => 'S1', p_factura_numero => 10, p_factura_serie => 'A', "
        "p_exportacion => 'N', p_porcentaje_iva => 12, p_descuento_cliente => 0, p_descuento_dispositivo => 0, "
        "p_descuento_transaccion => 0, p_codigo_cliente => 1, p_codigo_nivel_precio => 'NP1', p_codigo_vendedor => 'V1', "
        "p_codigo_moneda => 'GTQ', p_tasa_cliente => 1, p_tasa_moneda_base => 1, p_tasa_dolar => 0.125);"
        "SELECT abc_FA_DEVOLUCION_DET(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', p_numero_devolucion => 1, "
        "p_codigo_cliente => 1, p_codigo_moneda => 'GTQ', p_fecha_devolucion => DATE '2026-03-05', p_exportacion => 'N', "
        "p_codigo_nivel => 'NP1', p_descuento_tran => 0, p_porc_iva => 12, p_costo_a_devolver => 'A', p_factura_sucursal => 'S1', "
        "p_factura_serie => 'A', p_factura_numero => 10, p_codigo_producto => 'P1', p_codigo_um => 'UN', p_codigo_bodega => 'B1', "
        "p_codigo_ubica => 'A', p_cantidad_um => 2, p_porcentaje_aplicado => 80, p_valor_motivo => Null);"
        "INSERT INTO FA_DEVOLUCION_OBS VALUES ('E01', 'S1', 1, '<p>Caja <b>rota</b></p>');"));
    // One without invoice, annulled with a reason.
    Devolucion(2, "X", "2026-03-06", 3, 0, "otro");
    bd->Ejecuta(QStringLiteral("UPDATE FA_DEVOLUCION_ENC SET VALOR_MOTIVO = 'CAN', OBS_CANCELACION = 'Ya no', USUARIO_CANCELO = 'jefe', "
                               "FECHA_CANCELO = TIMESTAMP '2026-03-07 10:00' WHERE NUMERO_DEVOLUCION = 2"));
    Abre();
    // Return 2 is annulled and would be missing from the list under the opening filter.
    Todas();
    Muestra(1);
    EXPECT_EQ(Etiqueta("NUMERO_DEVOLUCION")->text(), QStringLiteral("1"));
    EXPECT_EQ(Campo<QDateEdit>("FECHA_DEVOLUCION")->date(), QDate(2026, 3, 5));
    EXPECT_EQ(Lista("ESTADO_DEVOLUCION")->currentText(), QStringLiteral("P: Pendiente"));
    EXPECT_EQ(Elegido("COSTO_A_DEVOLVER"), QStringLiteral("A"));
    EXPECT_EQ(Elegido("FACTURA_SERIE"), QStringLiteral("A"));
    EXPECT_EQ(Lista("FACTURA_NUMERO")->currentText(), QStringLiteral("10"));
    // The box shows code and name together, while Elegido returns the code alone, as in the checks
    // for series and currency.
    EXPECT_EQ(Lista("FACTURA_SUCURSAL")->currentText(), QStringLiteral("S1: Central"));
    EXPECT_EQ(Caja("CODIGO_CLIENTE")->text(), QStringLiteral("1"));
    EXPECT_EQ(Etiqueta("desCLIENTE")->text(), QStringLiteral("Ana"));
    EXPECT_EQ(Caja("CODIGO_VENDEDOR")->text(), QStringLiteral("V1"));
    EXPECT_EQ(Etiqueta("desVENDEDOR")->text(), QStringLiteral("Vendedor uno"));
    EXPECT_EQ(Elegido("EXPORTACION"), QStringLiteral("N"));
    EXPECT_EQ(Elegido("CODIGO_MONEDA"), QStringLiteral("GTQ"));
    // The amounts the database keeps, the document's total and what is credited to the client.
    EXPECT_EQ(Etiqueta("MONTO_BRUTO")->text(), QStringLiteral("200.00"));
    // Two units at 100 make 200.00 gross; 12 % of that is 24.00, and both together give 224.00.
    EXPECT_EQ(Etiqueta("MONTO_IVA")->text(), QStringLiteral("24.00"));
    EXPECT_EQ(Etiqueta("MONTO_TOTAL")->text(), QStringLiteral("224.00"));
    // The credited amounts are 80 % of the ones above: 200.00 gives 160.00, 24.00 gives 19.20, and
    // their sum is 179.20.
    EXPECT_EQ(Etiqueta("NETO_APLICADO")->text(), QStringLiteral("160.00"));
    EXPECT_EQ(Etiqueta("IVA_APLICADO")->text(), QStringLiteral("19.20"));
    EXPECT_EQ(Etiqueta("TOTAL_APLICADO")->text(), QStringLiteral("179.20"));
    // No user was passed to the function that stored the header, so the expected name is read from
    // the row it wrote.
    EXPECT_EQ(Etiqueta("USUARIO_CREACION")->text(),
              bd->Valor(QStringLiteral("SELECT USUARIO_CREACION FROM FA_DEVOLUCION_ENC WHERE NUMERO_DEVOLUCION = 1")));
    EXPECT_EQ(Etiqueta("PORCENTAJE_IVA0")->text(), QStringLiteral("12"));
    EXPECT_EQ(Etiqueta("FECHA_CANCELO")->text(), QString());
    // The observations are read when their tab is shown.
    QTest::keyClick(forma->Registros, Qt::Key_F9);
    EXPECT_EQ(Pestanas()->currentIndex(), 4);
    // The text was stored as HTML, '<p>Caja <b>rota</b></p>'; toPlainText drops the tags, so the
    // check depends on the words and not on the markup.
    EXPECT_EQ(Campo<QTextEdit>("OBSERVACION_DEVOLUCION")->toPlainText(), QStringLiteral("Caja rota"));
    EXPECT_TRUE(Campo<QTextEdit>("OBSERVACION_DEVOLUCION")->isReadOnly());

    // The observations tab is still the open one when the row changes. No key is pressed again, so
    // the form itself must reload the text, which the last check of this test verifies.
    Muestra(2);
    EXPECT_EQ(Lista("ESTADO_DEVOLUCION")->currentText(), QStringLiteral("X: Anulada"));
    // Without invoice: no series, number nor branch.
    EXPECT_EQ(ListaRegistros::Celda(forma->Registros->Seleccionado(), 4).trimmed(), QStringLiteral("--"));
    EXPECT_EQ(ListaRegistros::Celda(forma->Registros->Seleccionado(), 5).trimmed(), QStringLiteral("--"));
    EXPECT_EQ(Elegido("FACTURA_SERIE"), QString());
    EXPECT_EQ(Lista("FACTURA_NUMERO")->currentText(), QString());
    // An empty current text could still hide a leftover list of branches, hence the count.
    EXPECT_EQ(Lista("FACTURA_SUCURSAL")->count(), 0);
    EXPECT_EQ(Etiqueta("desCLIENTE")->text(), QStringLiteral("Carla"));
    // The row holds the code CAN; the description comes from the GN_MOTIVO row that SetUp inserts.
    EXPECT_EQ(Etiqueta("VALOR_MOTIVO_ENC")->text(), QStringLiteral("CAN: Cliente cancela"));
    EXPECT_EQ(Etiqueta("OBS_CANCELACION")->text(), QStringLiteral("Ya no"));
    EXPECT_EQ(Etiqueta("USUARIO_CANCELO")->text(), QStringLiteral("jefe"));
    // Stored as a timestamp at 10:00 and shown as day/month/year without the time.
    EXPECT_EQ(Etiqueta("FECHA_CANCELO")->text(), QStringLiteral("07/03/2026"));
    // Return 2 has no product lines, so the 224.00 of return 1 must give way to zero.
    EXPECT_EQ(Etiqueta("MONTO_TOTAL")->text(), QStringLiteral("0.00"));
    // Another return's observations are read anew.
    EXPECT_EQ(Campo<QTextEdit>("OBSERVACION_DEVOLUCION")->toPlainText(), QString());
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

// Runs through combinations of state, user rights and creator, opening a new form for each one,
// and compares both the buttons and what their Alt letters do.
TEST_F(Devoluciones, CadaDevolucionAbreLosBotonesQueSuEstadoLosDerechosYSuCreadorPermiten)
{
    // aut and ope are the user's two rights and creador tells whether the return is his own.
    // mantiene is the expected state of Eliminar, Modificar and Anular, which go together;
    // autoriza is that of Autorizar.
    struct Caso {
        const char* estado;
        bool aut, ope, creador;
        bool mantiene, autoriza;
    };
    // A pending return can be maintained by a user with aut, whoever created it, or by one with
    // ope who is its creator. The sixth case shows that being the creator is not enough without a
    // right. Autorizar needs a pending return and aut. With state A or X no right helps, as the
    // fourth and fifth cases show.
    const Caso casos[] = {
        {"P", true, false, false, true, true},  {"P", false, true, false, false, false}, {"P", false, true, true, true, false},
        {"A", true, true, true, false, false},  {"X", true, true, true, false, false},   {"P", false, false, true, false, false},
    };
    int numero = 0;
    for (const Caso& c : casos) {
        // Counts the cases from 1 and is also the number of the return, so a failure message
        // points to its row in the table above.
        ++numero;
        // The UPDATE has no WHERE, so it reaches the connected user without naming him. Rights and
        // row are set before Abre, so that the form opens with them in place.
        bd->Ejecuta(QStringLiteral("DELETE FROM FA_DEVOLUCION_ENC; UPDATE GN_USUARIO SET PERMITE_AUT = %1, PERMITE_OPE = %2")
                        .arg(c.aut ? 1 : 0)
                        .arg(c.ope ? 1 : 0));
        // The creator is known whatever the case of the login.
        Devolucion(numero, c.estado, "2026-03-10", 1, 10, c.creador ? bd->Usuario().toLower().toUtf8().constData() : "otro");
        Abre();
        Todas();
        Muestra(numero);
        for (const char* clave : {"Eliminar", "Modificar", "Anular"}) EXPECT_EQ(Boton(clave)->isEnabled(), c.mantiene) << numero << clave;
        EXPECT_EQ(Boton("Autorizar")->isEnabled(), c.autoriza) << numero;
        EXPECT_TRUE(Boton("Listado")->isEnabled()) << numero;
        // Adding depends on ope alone: in the first case the user may authorise but not add, and
        // in the second he may add but not touch another user's return.
        EXPECT_EQ(Boton("Agregar")->isEnabled(), c.ope) << numero;
        // A disabled button ignores its Alt letter.
        Alt('M');
        EXPECT_EQ(Modo(), c.mantiene ? QStringLiteral("Modificando") : QStringLiteral("Consultando")) << numero;
        // Back to query mode, so that the result of Alt+E does not depend on the mode Alt+M left
        // behind.
        Opcion("Consultar");
        Alt('E');
        EXPECT_EQ(Modo(), c.mantiene ? QStringLiteral("Eliminando") : QStringLiteral("Consultando")) << numero;
        // Closing here makes the next round start from a newly opened form, with the rights of its
        // own case.
        forma->close();
        QApplication::processEvents();
    }
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

// Looks past the buttons at the checks inside the actions: a return in the wrong state, a change
// of row while modifying, and an empty list.
TEST_F(Devoluciones, LasAccionesRechazanLaDevolucionQueNoLesCorresponde)
{
    Devolucion(1, "A");
    Devolucion(2, "P");
    Abre();
    Todas();
    Muestra(1);
    // The state of the row decides even when the button was left enabled.
    for (const char* clave : {"Modificar", "Eliminar", "Anular"}) {
        // The row is authorised, so its buttons are disabled; enabling them by hand lets the call
        // reach the action's own check of the state.
        Boton(clave)->setEnabled(true);
        Opcion(clave);
    }
    // One message per action, in the order of the loop, each naming the action it refused.
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Se detectó que la devolución no está disponible para: MODIFICAR, porque no está PENDIENTE"),
                           QStringLiteral("Se detectó que la devolución no está disponible para: ELIMINAR, porque no está PENDIENTE"),
                           QStringLiteral("Se detectó que la devolución no está disponible para: ANULAR, porque no está PENDIENTE")}));
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ESTADO_DEVOLUCION FROM FA_DEVOLUCION_ENC WHERE NUMERO_DEVOLUCION = 1")), QStringLiteral("A"));
    // Choosing an authorised return while modifying falls back to query mode.
    Muestra(2);
    Opcion("Modificar");
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    // Moving to another row does not go through the Modificar button, so the state has to be
    // checked again when the row is shown.
    Muestra(1);
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Se detectó que esta transacción no está disponible para darle mantenimiento, solo puede "
                                          "consultar el registro")}));
    // Nothing to act on in an empty list.
    Casilla("Pendiente")->setChecked(false);
    // With the three boxes unticked the list has no rows. The earlier messages were already taken,
    // so the next Toma_Textos holds just those of the empty list.
    Casilla("Autorizada")->setChecked(false);
    Casilla("Anulada")->setChecked(false);
    for (const char* clave : {"Eliminar", "Modificar", "Autorizar", "Anular"}) {
        Boton(clave)->setEnabled(true);
        Opcion(clave);
    }
    Opcion("Listado");
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("No existen registros para eliminar"), QStringLiteral("No existen registros para modificar"),
                           QStringLiteral("No existen registros para generar autorizar"), QStringLiteral("No existen registros para anular"),
                           QStringLiteral("No existen registros para imprimir")}));
}

// Goes through adding, modifying, deleting and querying on one open form, so each mode must also
// undo what the previous one enabled or locked.
TEST_F(Devoluciones, LosModosHabilitanSoloLoQueCadaUnoPermite)
{
    // Annulled, so it is hidden by the opening filter but still counts as a stored return: after
    // the declined deletion the table must still hold two rows.
    Devolucion(4, "X");
    Devolucion(5, "P");
    Abre();
    Alt('A');
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    // The highest number of the branch plus one, whatever its state; only a preview.
    EXPECT_EQ(Etiqueta("NUMERO_DEVOLUCION")->text(), QStringLiteral("6"));
    EXPECT_EQ(Etiqueta("lblNUMERO_DEVOLUCION")->text(), QStringLiteral("Sig. Documento :"));
    EXPECT_EQ(Lista("ESTADO_DEVOLUCION")->currentText(), QStringLiteral("P: Pendiente"));
    EXPECT_FALSE(Lista("ESTADO_DEVOLUCION")->isEnabled());
    // The company fixes the cost: chosen and locked.
    EXPECT_EQ(Elegido("COSTO_A_DEVOLVER"), QStringLiteral("A"));
    EXPECT_FALSE(Lista("COSTO_A_DEVOLVER")->isEnabled());
    // Both sides go to upper case because the login and the name shown may differ in case.
    EXPECT_EQ(Etiqueta("USUARIO_CREACION")->text().toUpper(), bd->Usuario().toUpper());
    // The company's VAT, not that of the return shown before.
    EXPECT_EQ(Etiqueta("PORCENTAJE_IVA0")->text(), QStringLiteral("12"));
    // Adding starts on the sale tab, index 1, with the cursor in the series: the search for an
    // invoice begins there.
    EXPECT_EQ(Pestanas()->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), Lista("FACTURA_SERIE"));
    for (const char* nombre : {"FACTURA_SERIE", "FACTURA_NUMERO", "FACTURA_SUCURSAL", "CODIGO_MONEDA"})
        EXPECT_TRUE(Lista(nombre)->isEnabled()) << nombre;
    for (const char* nombre : {"CODIGO_CLIENTE", "CODIGO_VENDEDOR"}) EXPECT_TRUE(Caja(nombre)->isEnabled()) << nombre;
    EXPECT_EQ(Caja("CODIGO_CLIENTE")->text(), QString());
    EXPECT_EQ(Etiqueta("MONTO_TOTAL")->text(), QStringLiteral("0.00"));
    // Botones follows the mode: enabled here and when deleting, disabled when querying.
    EXPECT_TRUE(forma->Botones->isEnabled());
    // The function keys move between the tabs.
    QTest::keyClick(Lista("FACTURA_SERIE"), Qt::Key_F10);
    // F10 is pressed inside a combo box and F7 on the list, so the keys have to work from either
    // place.
    EXPECT_EQ(Pestanas()->currentIndex(), 5);
    QTest::keyClick(forma->Registros, Qt::Key_F7);
    EXPECT_EQ(Pestanas()->currentIndex(), 2);

    // Modify: the sale stays as it was; the goods are on show.
    Opcion("Consultar");
    Muestra(5);
    Alt('M');
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    // The caption must return from "Sig. Documento :", which announces a number not yet stored, to
    // the one for an existing return.
    EXPECT_EQ(Etiqueta("lblNUMERO_DEVOLUCION")->text(), QStringLiteral("Documento :"));
    EXPECT_EQ(Pestanas()->currentIndex(), 0);
    // These fields, along with client and seller, define the sale being returned and were open
    // while adding, except for the cost; the date and the observations remain editable.
    for (const char* nombre : {"FACTURA_SERIE", "FACTURA_NUMERO", "FACTURA_SUCURSAL", "CODIGO_MONEDA", "COSTO_A_DEVOLVER"})
        EXPECT_FALSE(Lista(nombre)->isEnabled()) << nombre;
    for (const char* nombre : {"CODIGO_CLIENTE", "CODIGO_VENDEDOR"}) EXPECT_FALSE(Caja(nombre)->isEnabled()) << nombre;
    EXPECT_TRUE(Campo<QDateEdit>("FECHA_DEVOLUCION")->isEnabled());
    EXPECT_FALSE(Campo<QTextEdit>("OBSERVACION_DEVOLUCION")->isReadOnly());
    // Delete: nothing can be typed, but the deletion can be accepted.
    Opcion("Consultar");
    Alt('E');
    EXPECT_EQ(Modo(), QStringLiteral("Eliminando"));
    // Declining the deletion's question deletes nothing.
    dialogos.Responde(Boton_No);
    // Alt+R accepts the deletion. The question opens while the key is being handled, so its answer
    // had to be queued beforehand.
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("¿¿¿ Está seguro de eliminar el documento : 5 ???  La eliminación NO "
                                                                  "TIENE REVERSION y perderá toda la información de los productos !!!")}));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_DEVOLUCION_ENC")), QStringLiteral("2"));
    EXPECT_FALSE(Campo<QDateEdit>("FECHA_DEVOLUCION")->isEnabled());
    EXPECT_TRUE(Campo<QTextEdit>("OBSERVACION_DEVOLUCION")->isReadOnly());
    // After a No the form is still in deletion mode: the fields stay locked and the deletion can
    // still be accepted.
    EXPECT_TRUE(forma->Botones->isEnabled());
    // Query: neither.
    Opcion("Consultar");
    EXPECT_FALSE(forma->Botones->isEnabled());
    EXPECT_FALSE(Campo<QDateEdit>("FECHA_DEVOLUCION")->isEnabled());
    // The first return of a branch is 1.
    bd->Ejecuta(QStringLiteral("DELETE FROM FA_DEVOLUCION_ENC"));
    // The rows were deleted directly in the table while the form still listed them, so the number
    // must come from the database and not from the list on screen.
    Alt('A');
    EXPECT_EQ(Etiqueta("NUMERO_DEVOLUCION")->text(), QStringLiteral("1"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

// Follows the search from the series to the branches and then to the numbers. The numbers are
// looked up when the list drops down, which is why the test opens it with showPopup and does not
// just set the text.
TEST_F(Devoluciones, LaFacturaSeBuscaEnLaSerieDeLaEmpresaConLosDigitosTecleados)
{
    Abre();
    Alt('A');
    // Without a series there is nothing to search in.
    Lista("FACTURA_NUMERO")->showPopup();
    // Closes the list again so that it does not stay open over the following steps.
    Lista("FACTURA_NUMERO")->hidePopup();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Para buscar una factura, debe indicar la serie a la que pertenece.")}));
    EXPECT_EQ(Lista("FACTURA_NUMERO")->count(), 0);
    // A series used by two branches lists both and chooses the first.
    Escoge("FACTURA_SERIE", "A");
    // Company E02 also has a branch S1 with a series A; its name, Otra, must not appear among
    // these.
    EXPECT_EQ(Elementos("FACTURA_SUCURSAL"), QStringList({QStringLiteral("S1: Central"), QStringLiteral("S2: Norte")}));
    EXPECT_EQ(Elegido("FACTURA_SUCURSAL"), QStringLiteral("S1"));
    // The numbers are expected in numeric order: 10, 45, 112, 1203. Sorted as text, 45 would come
    // last.
    struct Caso {
        const char* tecleado;
        QStringList numeros;
    };
    // The digits anywhere in the number, only the company's of that series; a wildcard matches itself.
    const Caso casos[] = {{"12", {QStringLiteral("112"), QStringLiteral("1203")}},
                          {"", {QStringLiteral("10"), QStringLiteral("45"), QStringLiteral("112"), QStringLiteral("1203")}},
                          {"%", {}},
                          {"1_", {}},
                          {"45", {QStringLiteral("45")}}};
    // "12" is found at the end of 112 and at the start of 1203. Read as SQL patterns, "%" would
    // match everything and "1_" would match 10; taken literally they match no number.
    for (const Caso& c : casos) {
        // Setting the text alone does not search; the next line does, so the order of the two
        // matters.
        Lista("FACTURA_NUMERO")->setEditText(QLatin1String(c.tecleado));
        Lista("FACTURA_NUMERO")->showPopup();
        Lista("FACTURA_NUMERO")->hidePopup();
        EXPECT_EQ(Elementos("FACTURA_NUMERO"), c.numeros) << c.tecleado;
        // The typed text stays.
        EXPECT_EQ(Lista("FACTURA_NUMERO")->currentText(), QLatin1String(c.tecleado));
    }
    // The empty series empties the branches.
    Escoge("FACTURA_SERIE", "");
    EXPECT_EQ(Lista("FACTURA_SUCURSAL")->count(), 0);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

// Reads an invoice in three ways: picked from the list, through a direct call to Lee_Factura, and
// by leaving the box. Failed reads are placed in between, to see which values stay and what is
// unlocked.
TEST_F(Devoluciones, LaFacturaElegidaDaClienteVendedorDescuentosYMoneda)
{
    Abre();
    Alt('A');
    Escoge("FACTURA_SERIE", "A");
    Lista("FACTURA_NUMERO")->setEditText(QStringLiteral("112"));
    Lista("FACTURA_NUMERO")->showPopup();
    Lista("FACTURA_NUMERO")->hidePopup();
    // An ASSERT, because the next steps select item 0. No other seeded number contains 112, so
    // exactly one is expected.
    ASSERT_EQ(Lista("FACTURA_NUMERO")->count(), 1);
    // Picked from the open list, as the user clicks it.
    Lista("FACTURA_NUMERO")->setCurrentIndex(0);
    // QComboBox emits activated for a choice made by the user and not for setCurrentIndex, so the
    // signal is sent by hand.
    Q_EMIT Lista("FACTURA_NUMERO")->activated(0);
    EXPECT_EQ(Caja("CODIGO_CLIENTE")->text(), QStringLiteral("2"));
    EXPECT_EQ(Etiqueta("desCLIENTE")->text(), QStringLiteral("Beto"));
    EXPECT_EQ(Caja("CODIGO_VENDEDOR")->text(), QStringLiteral("V2"));
    EXPECT_EQ(Etiqueta("desVENDEDOR")->text(), QStringLiteral("Vendedor dos"));
    // The client and seller of the return are the sale's.
    EXPECT_FALSE(Caja("CODIGO_CLIENTE")->isEnabled());
    EXPECT_FALSE(Caja("CODIGO_VENDEDOR")->isEnabled());
    // The discounts come from the invoice's row, 5, 2 and 7, shown with three decimals.
    EXPECT_EQ(Caja("DESCUENTO_CLIENTE")->text(), QStringLiteral("5.000"));
    EXPECT_EQ(Caja("DESCUENTO_DISPOSITIVO")->text(), QStringLiteral("2.000"));
    EXPECT_EQ(Caja("DESCUENTO_TRANSACCION")->text(), QStringLiteral("7.000"));
    // The invoice's origin, locked.
    EXPECT_EQ(Elegido("EXPORTACION"), QStringLiteral("S"));
    EXPECT_FALSE(Lista("EXPORTACION")->isEnabled());
    // The invoice's currency is the document's; the client's the second one.
    EXPECT_EQ(Elegido("CODIGO_MONEDA"), QStringLiteral("USD"));
    EXPECT_EQ(Elegido("MON_CLIENTE"), QStringLiteral("USD"));
    // One dollar is worth 8 of the base currency here. The 0.125 passed as the dollar rate of the
    // quetzal return in an earlier test is the same relation the other way round, 1 / 8.
    EXPECT_EQ(Etiqueta("TASA_MONEDA_BASE")->text(), QStringLiteral("8.0000000"));
    // A text that is no invoice number, or a number of another branch, reads nothing and lets the
    // client be typed.
    for (const char* tecleado : {"11a", "99999999999", "45"}) {
        // Invoice 45 exists in branch S1, so the branch moves to S2 just for this case. The other
        // two fail on the text itself: "11a" is not a number, and 99999999999 does not fit in a
        // 32-bit integer.
        if (QLatin1String(tecleado) == QLatin1String("45")) Escoge("FACTURA_SUCURSAL", "S2");
        Lista("FACTURA_NUMERO")->setEditText(QLatin1String(tecleado));
        // setEditText neither picks an item nor moves the focus, so the read is asked for
        // directly.
        forma->Lee_Factura();
        EXPECT_TRUE(Caja("CODIGO_CLIENTE")->isEnabled()) << tecleado;
        // A failed read unlocks the client but does not clear it: the 2 of invoice 112 remains.
        EXPECT_EQ(Caja("CODIGO_CLIENTE")->text(), QStringLiteral("2")) << tecleado;
    }
    // Leaving the number's box reads the invoice typed, as choosing it does.
    Escoge("FACTURA_SUCURSAL", "S1");
    // The box must have the focus before the text is set, since it is the loss of focus two lines
    // below that triggers the read.
    Lista("FACTURA_NUMERO")->setFocus();
    Lista("FACTURA_NUMERO")->setEditText(QStringLiteral("10"));
    Caja("CODIGO_VENDEDOR")->setFocus();
    EXPECT_EQ(Caja("CODIGO_CLIENTE")->text(), QStringLiteral("1"));
    EXPECT_EQ(Elegido("CODIGO_MONEDA"), QStringLiteral("GTQ"));
    EXPECT_FALSE(Caja("CODIGO_CLIENTE")->isEnabled());
    forma->Lee_Factura();
    // Invoice 10 locked the client again; a text that is no number makes the read fail and frees
    // the box for the client typed next.
    Lista("FACTURA_NUMERO")->setEditText(QStringLiteral("11a"));
    forma->Lee_Factura();
    // A client typed instead gives its own currency, discount, level and origin.
    Caja("CODIGO_CLIENTE")->setText(QStringLiteral("3"));
    // Invoice 10 had already left a 1 in this box, and a QLineEdit given the same text reports no
    // change. Passing through 3 makes the 1 count as newly typed.
    Caja("CODIGO_CLIENTE")->setText(QStringLiteral("1"));
    EXPECT_EQ(Etiqueta("desCLIENTE")->text(), QStringLiteral("Ana"));
    EXPECT_EQ(Elegido("CODIGO_MONEDA"), QStringLiteral("GTQ"));
    // This is Ana's own discount: invoice 10, read just before, carries 0.
    EXPECT_EQ(Caja("DESCUENTO_CLIENTE")->text(), QStringLiteral("5.000"));
    EXPECT_EQ(Elegido("CODIGO_NIVEL_PRECIO"), QStringLiteral("NP1"));
    EXPECT_EQ(Elegido("EXPORTACION"), QStringLiteral("N"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

// Three attempts on return 7, of which only the last is carried through, and one on return 8 after
// its state changed in the database.
TEST_F(Devoluciones, AnularPideElMotivoYSoloCambiaUnaDevolucionPendiente)
{
    Devolucion(7);
    Devolucion(8);
    Abre();
    Todas();
    Muestra(7);
    const QString pregunta = QStringLiteral("Está seguro de anular la devolución número: 7?  Esta operación NO TIENE REVERSION.");
    // No to the question, or the dialog closed without a reason: nothing happens.
    dialogos.Responde(Boton_No);
    // With No as the answer no reason dialog follows, so none is scripted for this attempt.
    Alt('X');
    dialogos.Responde(Boton_Si);
    // The second attempt accepts the question and then rejects the reason dialog. Both reactions
    // are queued before Alt+X, because the dialogs open while that key is handled.
    dialogos.Guion([](QDialog& d) { d.reject(); });
    Alt('X');
    // The question appears once per attempt; giving up on the reason adds no message of its own.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({pregunta, pregunta}));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ESTADO_DEVOLUCION FROM FA_DEVOLUCION_ENC WHERE NUMERO_DEVOLUCION = 7")), QStringLiteral("P"));
    // Script for the reason dialog, used by both returns. The cast relies on parMOTIVO being the
    // dialog that opens at that moment. Item counts from 1, and SetUp left CAN as the one reason
    // of type ANDEV. Return is pressed last, in the remark box, to accept the dialog.
    auto motivo = [](QDialog& d) {
        auto& dialogo = static_cast<parMOTIVO&>(d);
        dialogo.Registros->setCurrentItem(dialogo.Registros->Item(1));
        QTest::keyClicks(dialogo.OBS, QStringLiteral("Ya no lo quiere"));
        QTest::keyClick(dialogo.OBS, Qt::Key_Return);
    };
    dialogos.Responde(Boton_Si);
    dialogos.Guion(motivo);
    Alt('X');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({pregunta}));
    // Joins four facts into one text: state, reason, whether the user matches regardless of case,
    // and whether the date was set. In SQL a Null in any part makes the whole result Null, so a
    // missing value also fails the comparison.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ESTADO_DEVOLUCION || ':' || rtrim(VALOR_MOTIVO) || ':' || (upper(USUARIO_CANCELO) = upper('%1')) "
                                       "|| ':' || (FECHA_CANCELO IS NOT NULL) FROM FA_DEVOLUCION_ENC WHERE NUMERO_DEVOLUCION = 7")
                            .arg(bd->Usuario())),
              QStringLiteral("X:CAN:true:true"));
    // Shown again in query mode, with its reason on the audit tab and no action left.
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    // Annulling refills the list, and the form must stay on return 7 instead of moving to 8.
    EXPECT_EQ(Etiqueta("NUMERO_DEVOLUCION")->text(), QStringLiteral("7"));
    EXPECT_EQ(Etiqueta("VALOR_MOTIVO_ENC")->text(), QStringLiteral("CAN: Cliente cancela"));
    EXPECT_TRUE(Etiqueta("OBS_CANCELACION")->text().contains(QStringLiteral("Ya no lo quiere")));
    for (const char* clave : {"Modificar", "Eliminar", "Autorizar", "Anular"}) EXPECT_FALSE(Boton(clave)->isEnabled()) << clave;
    // A return authorised by someone else meanwhile is not annulled.
    Muestra(8);
    // Changed directly in the table after the row was shown, so the screen still says pending and
    // Anular can still be chosen. The state has to be checked again in the database after the
    // question.
    bd->Ejecuta(QStringLiteral("UPDATE FA_DEVOLUCION_ENC SET ESTADO_DEVOLUCION = 'A' WHERE NUMERO_DEVOLUCION = 8"));
    dialogos.Responde(Boton_Si);
    dialogos.Guion(motivo);
    Alt('X');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Está seguro de anular la devolución número: 8?  Esta operación NO TIENE REVERSION."),
                           QStringLiteral("Se detectó que la devolución no está disponible para: ANULAR, porque no está PENDIENTE")}));
    // COALESCE turns a missing reason into '-', so "A:-" shows that neither the state nor the
    // reason was written.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ESTADO_DEVOLUCION || ':' || COALESCE(VALOR_MOTIVO, '-') FROM FA_DEVOLUCION_ENC "
                                       "WHERE NUMERO_DEVOLUCION = 8")),
              QStringLiteral("A:-"));
    // Without Anulada ticked the annulled return leaves the list.
    Casilla("Anulada")->setChecked(false);
    // Return 8 stays because Autorizada is still ticked from Todas.
    EXPECT_EQ(Lista_Devoluciones(), QStringLiteral("8=A"));
}

// Opens the lists of values by marker, F4 and name label, and compares what they offer with the
// client in the box. At the end an invoice locks both fields and the same gestures must do
// nothing.
TEST_F(Devoluciones, LasListasDeClienteYVendedorSeAbrenMientrasSeEscribenYPonenLoElegido)
{
    // What a list offers (the codes of its rows) and the code it is answered with.
    QStringList ofrecidos;
    // Builds the script for one list. The script runs later, when the dialog opens, so codigo is
    // captured by value; ofrecidos is captured by reference because the test reads it afterwards.
    auto elige = [&ofrecidos](const QString& codigo) {
        return [&ofrecidos, codigo](QDialog& d) {
            auto& lista = static_cast<FormaLista&>(d);
            // Cleared on each opening, so the test compares the rows of the latest list and not a
            // mixture.
            ofrecidos.clear();
            for (int i = 1; i <= lista.Registros->Total_Filas(); ++i) {
                ofrecidos << lista.Registros->Item(i)->text(0).trimmed();
                // If the code is not offered, the selection stays where it was and the later check
                // on the field shows the difference.
                if (ofrecidos.last() == codigo) lista.Registros->setCurrentItem(lista.Registros->Item(i));
            }
            // Alt+R accepts the list with the selected row, once the loop has read the rows.
            QTest::keyClick(lista.Registros, Qt::Key_R, Qt::AltModifier);
        };
    };
    // Finds a marker by its Index among labels that share the name CONLIS. The parent is compared
    // too, so that a label with the same index in another part of the form is not taken.
    auto marca = [this](int indice) {
        for (QLabel* l : forma->findChildren<QLabel*>(QStringLiteral("CONLIS")))
            if (l->property("Index").toInt() == indice && l->parentWidget() == Caja("CODIGO_CLIENTE")->parentWidget()) return l;
        // The cast gives both returns of the lambda the same type, QLabel*; a bare nullptr would
        // not compile with the return type deduced.
        return static_cast<QLabel*>(nullptr);
    };
    Abre();
    ASSERT_NE(marca(0), nullptr);
    ASSERT_NE(marca(1), nullptr);
    EXPECT_EQ(marca(1)->toolTip(), QStringLiteral("Lista de valores con DblClick o F4"));
    // In query mode no list opens.
    Pestanas()->setCurrentIndex(1);
    // The sale tab was brought to the front first: on a hidden tab isVisible is false whatever the
    // mode, and the check would prove nothing.
    EXPECT_FALSE(marca(1)->isVisible());
    // No reaction is queued for this double click, since no dialog is expected.
    QTest::mouseDClick(Caja("CODIGO_CLIENTE"), Qt::LeftButton);
    // Adding: the client by a double click on its marker.
    Alt('A');
    EXPECT_TRUE(marca(0)->isVisible());
    EXPECT_TRUE(marca(1)->isVisible());
    dialogos.Guion(elige(QStringLiteral("3")));
    QTest::mouseDClick(marca(1), Qt::LeftButton);
    // The whole client list is not of interest here, just that 3 is in it; the seller lists below
    // are compared in full.
    EXPECT_TRUE(ofrecidos.contains(QStringLiteral("3")));
    EXPECT_EQ(Caja("CODIGO_CLIENTE")->text(), QStringLiteral("3"));
    EXPECT_EQ(Etiqueta("desCLIENTE")->text(), QStringLiteral("Carla"));
    // Diego's own seller is V2 alone: F4 offers only him.
    Caja("CODIGO_CLIENTE")->setText(QStringLiteral("4"));
    // The script is queued after the client is set to 4, because the client decides which sellers
    // the list offers.
    dialogos.Guion(elige(QStringLiteral("V2")));
    QTest::keyClick(Caja("CODIGO_VENDEDOR"), Qt::Key_F4);
    EXPECT_EQ(ofrecidos, QStringList({QStringLiteral("V2")}));
    EXPECT_EQ(Caja("CODIGO_VENDEDOR")->text(), QStringLiteral("V2"));
    // A client without sellers of its own is offered every active seller.
    Caja("CODIGO_CLIENTE")->setText(QStringLiteral("1"));
    dialogos.Guion(elige(QStringLiteral("V1")));
    // The third way in: a double click on the seller's name, after the marker and F4.
    QTest::mouseDClick(Etiqueta("desVENDEDOR"), Qt::LeftButton);
    EXPECT_EQ(ofrecidos, QStringList({QStringLiteral("V1"), QStringLiteral("V2")}));
    EXPECT_EQ(Caja("CODIGO_VENDEDOR")->text(), QStringLiteral("V1"));
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    // The invoice read fixes its client and seller: their lists no longer open.
    Escoge("FACTURA_SERIE", "A");
    Lista("FACTURA_NUMERO")->setEditText(QStringLiteral("112"));
    forma->Lee_Factura();
    // Without the lock the double clicks below would open lists for which no script is queued, so
    // the test stops here if the invoice was not read.
    ASSERT_FALSE(Caja("CODIGO_CLIENTE")->isEnabled());
    QTest::mouseDClick(Etiqueta("lblCODIGO_CLIENTE"), Qt::LeftButton);
    // Both the caption and the marker are tried, as either could open the list without going
    // through the disabled box.
    QTest::mouseDClick(marca(0), Qt::LeftButton);
    EXPECT_EQ(Caja("CODIGO_CLIENTE")->text(), QStringLiteral("2"));
    EXPECT_EQ(Caja("CODIGO_VENDEDOR")->text(), QStringLiteral("V2"));
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

}  // namespace
