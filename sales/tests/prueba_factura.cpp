// The invoice form's list and header: what it opens with, the state and date filters, the buttons
// each shown invoice allows, the client and its identities, and the characteristics that a change
// under modification saves at once.
#include "sales/tests/PruebaFactura.h"

#include "frame/forms/FormaLista.h"

#include <QCalendarWidget>

namespace {

using Facturas = PruebaFactura;

// The invoice is stored before Abre(), so the form opens with a row to show. Apart from that the
// test only reads what the form opened with: it ticks no filter and chooses no option.
TEST_F(Facturas, AbreConLaSerieElMesDeTrabajoYElIva)
{
    Factura(7);
    Abre();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Facturas (selFAC_FACTURA)"));
    Comprueba_Detalle_Cabe({Caja("NUMERO_FACTURA"), Caja("CODIGO_CLIENTE"), Pestanas()});
    EXPECT_EQ(Elementos("CODIGO_SERIE"), QStringList({QStringLiteral("A: Serie A"), QStringLiteral("B: Serie B")}));
    EXPECT_EQ(Elegido("CODIGO_SERIE"), QStringLiteral("A"));
    // March 2026 with three days either side.
    EXPECT_EQ(Campo<QDateEdit>("FECHA_I")->date(), QDate(2026, 2, 26));
    // The range is the working month widened by the days in HOLGURA_TRABAJO: 1 March less three
    // days is 26 February, and 31 March plus three is 3 April.
    EXPECT_EQ(Campo<QDateEdit>("FECHA_F")->date(), QDate(2026, 4, 3));
    EXPECT_EQ(Etiqueta("PORCENTAJE_IVA0")->text(), QStringLiteral("12"));
    EXPECT_EQ(Etiqueta("PORCENTAJE_IVA2")->text(), QStringLiteral("12"));
    EXPECT_EQ(Etiqueta("lblFILTRO2")->text(), QStringLiteral("Al (DD/MM/YYYY)"));
    EXPECT_TRUE(Casilla("Pendiente")->isChecked());
    EXPECT_FALSE(Casilla("Facturado")->isChecked());
    EXPECT_FALSE(Casilla("Anulado")->isChecked());
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    // The accounting date appears when FA_PARAMETRO has INFORMACION_CONTABLE = 'S', which
    // ConFechaContableLaListaLaMuestraYLaFacturaLaGuarda sets. Without it the field is hidden and
    // the list has the nine columns below, not ten.
    EXPECT_FALSE(Campo<QDateEdit>("FECHA_CONTABILIDAD")->isVisible());
    EXPECT_EQ(Titulos_Lista(), QStringList({QStringLiteral("Número"), QStringLiteral("Fecha"), QStringLiteral("Cliente"), QStringLiteral("Vendedor"),
                                    QStringLiteral("Estado"), QStringLiteral("F.Creación"), QStringLiteral("U.Creación"),
                                    QStringLiteral("Moneda"), QStringLiteral("Total")}));
    // The shown invoice: its client's name and its seller's.
    EXPECT_EQ(Caja("NUMERO_FACTURA")->text(), QStringLiteral("7"));
    EXPECT_EQ(Etiqueta("desCLIENTE")->text(), QStringLiteral("Ana"));
    EXPECT_EQ(Etiqueta("desVENDEDOR")->text(), QStringLiteral("Vendedor uno"));
    EXPECT_EQ(Lista("ESTADO_FACTURA")->currentText(), QStringLiteral("P: Pendiente"));
    // The tabs and the option bar, each with its caption; every caption names its control.
    EXPECT_EQ(Titulos_Pestanas(), QStringList({QStringLiteral("(F5) Mercadería"), QStringLiteral("(F6) Facturación"), QStringLiteral("(F7) Descuentos"),
                                     QStringLiteral("(F8) Auditoría"), QStringLiteral("(F9) Totales"), QStringLiteral("(F10) Observaciones"),
                                     QStringLiteral("(F11) Pagos")}));
    EXPECT_EQ(Claves_Opciones(), QStringList({QStringLiteral("Primero"), QStringLiteral("Anterior"), QStringLiteral("Siguiente"), QStringLiteral("Ultimo"),
                                  QStringLiteral("Agregar"), QStringLiteral("Modificar"), QStringLiteral("Consultar"),
                                  QStringLiteral("Factura"), QStringLiteral("Anular"), QStringLiteral("Listado"), QStringLiteral("Salir")}));
    // The buddy is what makes a caption's Alt letter move the focus to its control. The name
    // streamed after each check tells which caption failed, since the loop gives them all the same
    // line.
    for (const char* nombre : {"lblSERIE", "lblFILTRO1", "lblFILTRO2", "lblNUMERO_FACTURA", "lblFECHA_FACTURA", "lblESTADO_FACTURA",
                               "lblCODIGO_CLIENTE", "lblCODIGO_VENDEDOR", "lblNIT_CLIENTE", "lblNOMBRE_FACTURA", "lblDIRECCION_FACTURA",
                               "lblEXPORTACION", "lblCODIGO_CONDICION", "lblCODIGO_NIVEL_PRECIO", "lblCODIGO_DESCUENTO",
                               "lblMONTO_TOTAL"})
        EXPECT_NE(Etiqueta(nombre)->buddy(), nullptr) << nombre;
    // Takes the texts gathered from the dialogs without comparing them: this test is about the
    // form's contents, not its messages.
    dialogos.Toma_Textos();
}

TEST_F(Facturas, SeAbreDesdeElMenuDentroDelAreaDeTrabajoYBloqueaLaSucursal) { Comprueba_Desde_Menu("B_FACTURA"); }

TEST_F(Facturas, ConFechaContableLaListaLaMuestraYLaFacturaLaGuarda)
{
    // The parameter and the stored accounting date are both in place before Abre(), so the form
    // opens with the extra column already filled.
    bd->Ejecuta(QStringLiteral("UPDATE FA_PARAMETRO SET INFORMACION_CONTABLE = 'S'"));
    Factura(7, "F");
    // No WHERE is needed, because invoice 7 is the one invoice this test has stored so far.
    bd->Ejecuta(QStringLiteral("UPDATE FA_FACTURA_ENC SET FECHA_CONTABILIDAD = DATE '2026-03-31'"));
    Abre();
    // The form opens showing pending invoices alone, so a posted one has to be let in before the
    // list can be read.
    Casilla("Facturado")->setChecked(true);
    EXPECT_EQ(forma->Registros->columnCount(), 10);
    // Columns count from 0: the accounting date goes in third, right after "Fecha", and pushes
    // "Cliente" from 2 to 3 and the state from 4 to 5.
    EXPECT_EQ(forma->Registros->headerItem()->text(2), QStringLiteral("F.Contabilidad"));
    // The later columns move one place: the state and the client are read where they are.
    EXPECT_EQ(Facturas_Lista(), QStringLiteral("7=F"));
    EXPECT_EQ(Etiqueta("desCLIENTE")->text(), QStringLiteral("Ana"));
    EXPECT_EQ(Lista("ESTADO_FACTURA")->currentText(), QStringLiteral("F: Facturada"));
    EXPECT_TRUE(Campo<QDateEdit>("FECHA_CONTABILIDAD")->isVisible());
    EXPECT_EQ(Campo<QDateEdit>("FECHA_CONTABILIDAD")->date(), QDate(2026, 3, 31));
    Alt('A');
    Caja("NUMERO_FACTURA")->setText(QStringLiteral("8"));
    Caja("CODIGO_CLIENTE")->setText(QStringLiteral("1"));
    Caja("CODIGO_VENDEDOR")->setText(QStringLiteral("V1"));
    // The two dates differ on purpose in the test's data, 20 and 25 March, so a save that wrote
    // one into the other's column would show.
    Campo<QDateEdit>("FECHA_FACTURA")->setDate(QDate(2026, 3, 20));
    Campo<QDateEdit>("FECHA_CONTABILIDAD")->setDate(QDate(2026, 3, 25));
    forma->Botones_ButtonClick(QStringLiteral("Aceptar"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // Joining with || gives null if either date is null, so this one comparison also fails when a
    // date was not stored.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT FECHA_FACTURA || ' ' || FECHA_CONTABILIDAD FROM FA_FACTURA_ENC WHERE NUMERO_FACTURA = 8")),
              QStringLiteral("2026-03-20 2026-03-25"));
    // The new invoice is saved as pending and appears beside the posted one because both filters
    // are ticked by now.
    EXPECT_EQ(Facturas_Lista(), QStringLiteral("7=F 8=P"));
}

TEST_F(Facturas, UnMesConOtraHolguraYUnIvaConDecimales)
{
    // A null HOLGURA_TRABAJO counts as no days at all, so the range is exactly the working month,
    // 1 to 31 December 2025. December also exercises the end of the range at the turn of the year.
    bd->Ejecuta(QStringLiteral("UPDATE FA_PARAMETRO SET HOLGURA_TRABAJO = NULL, MES_TRABAJO = 12, ANIO_TRABAJO = 2025;"
                               "UPDATE GN_IMPUESTO SET PORCENTAJE_IMPUESTO = 12.5"));
    Abre();
    EXPECT_EQ(Campo<QDateEdit>("FECHA_I")->date(), QDate(2025, 12, 1));
    EXPECT_EQ(Campo<QDateEdit>("FECHA_F")->date(), QDate(2025, 12, 31));
    // The percentage is shown without trailing zeros but keeps its decimals: 12 reads "12" in the
    // opening test, and 12.5 reads "12.5" here.
    EXPECT_EQ(Etiqueta("PORCENTAJE_IVA1")->text(), QStringLiteral("12.5"));
    // The database outlives the test, and the other tests count on March 2026 with three days of
    // slack. The checks above are EXPECT and not ASSERT, so a failed one still reaches this line.
    bd->Ejecuta(QStringLiteral("UPDATE FA_PARAMETRO SET HOLGURA_TRABAJO = 3, MES_TRABAJO = 3, ANIO_TRABAJO = 2026"));
}

TEST_F(Facturas, LosEstadosYLasFechasFiltranLaLista)
{
    // Each invoice answers to one filter: 1, 2 and 3 differ in state, 4 is dated six days before
    // the range starts on 26 February, and 5 belongs to series B. Numbers 4 and 5 must therefore
    // stay out of every case in the table below.
    Factura(1, "P");
    Factura(2, "F");
    Factura(3, "X");
    Factura(4, "P", "2026-02-20");
    Factura(5, "P", "2026-03-05", 1, nullptr, "B");
    Abre();
    struct Caso {
        bool pendiente, facturado, anulado;
        const char* lista;
    };
    // With no state ticked the list is empty, not unfiltered. The last case leaves the three boxes
    // ticked, and the steps after the loop start from there.
    for (const Caso& c : {Caso{true, false, false, "1=P"}, Caso{true, true, false, "1=P 2=F"}, Caso{false, true, true, "2=F 3=X"},
                          Caso{false, false, false, ""}, Caso{true, true, true, "1=P 2=F 3=X"}}) {
        Casilla("Pendiente")->setChecked(c.pendiente);
        Casilla("Facturado")->setChecked(c.facturado);
        Casilla("Anulado")->setChecked(c.anulado);
        // Compared once the three boxes are set; the lists that pass by between one box and the
        // next are not checked.
        EXPECT_EQ(Facturas_Lista(), QLatin1String(c.lista));
    }
    // Without the pending filter the form stays in query mode, even with rows.
    Casilla("Pendiente")->setChecked(false);
    // The rows left are 2=F and 3=X, so this shows the mode does not depend on the list being
    // empty.
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    // An earlier start date brings the invoice of February in; another series shows its own.
    Casilla("Pendiente")->setChecked(true);
    // Browsing the open calendar leaves the list; closing it refills it.
    QWidget* calendario = Campo<QDateEdit>("FECHA_I")->calendarWidget()->window();
    // window() is the popup that holds the calendar widget; showing it is what puts the form in
    // the state of a user browsing dates.
    calendario->show();
    Campo<QDateEdit>("FECHA_I")->setDate(QDate(2026, 2, 1));
    // The date already reads 1 February, yet invoice 4 of 20 February is still out: the change
    // waits for the popup to close.
    EXPECT_EQ(Facturas_Lista(), QStringLiteral("1=P 2=F 3=X"));
    // Hiding the popup triggers the refill with the date chosen last, and invoice 4 comes in.
    calendario->hide();
    EXPECT_EQ(Facturas_Lista(), QStringLiteral("1=P 2=F 3=X 4=P"));
    // Index 1 is series B, the second one in the list. The series replaces the rows and does not
    // add to them: 1 to 4 leave and 5 enters.
    Lista("CODIGO_SERIE")->setCurrentIndex(1);
    EXPECT_EQ(Facturas_Lista(), QStringLiteral("5=P"));
    // Each branch remembers its series, and the form its filters.
    forma->close();
    Abre();
    // A form with nothing remembered opens on series A with the posted and annulled filters off,
    // as the first test shows, so these three values come from the previous opening.
    EXPECT_EQ(Elegido("CODIGO_SERIE"), QStringLiteral("B"));
    EXPECT_TRUE(Casilla("Facturado")->isChecked());
    EXPECT_TRUE(Casilla("Anulado")->isChecked());
}

TEST_F(Facturas, CadaFacturaAbreLosBotonesQueSuEstadoYLosDerechosPermiten)
{
    struct Caso {
        const char* estado;
        bool aut, ope, creador;
        bool modificar, factura, anular;
    };
    // On a pending invoice PERMITE_AUT opens the three buttons; PERMITE_OPE opens "Factura" for
    // anyone's invoice, but "Modificar" and "Anular" just for the creator's own. Being the creator
    // without either right opens nothing. A posted invoice can at most be annulled, and the
    // operator's right alone is not enough for that; an annulled one allows nothing, whatever the
    // rights.
    const Caso casos[] = {
        {"P", true, false, false, true, true, true},     {"P", false, true, false, false, true, false},
        {"P", false, true, true, true, true, true},      {"F", true, true, true, false, false, true},
        {"F", false, true, false, false, false, false},  {"X", true, true, true, false, false, false},
        {"P", false, false, true, false, false, false},
    };
    // The number serves both as the invoice's own and as the label of the failed case in the
    // messages: 4 is the fourth row of the table.
    int numero = 0;
    for (const Caso& c : casos) {
        ++numero;
        // Each case starts with no invoices and with its rights written before Abre(), so a newly
        // opened form reads them. The UPDATE has no WHERE and changes every user.
        bd->Ejecuta(QStringLiteral("DELETE FROM FA_FACTURA_NIT; DELETE FROM FA_FACTURA_ENC; UPDATE GN_USUARIO SET PERMITE_AUT = %1, PERMITE_OPE = %2")
                        .arg(c.aut ? 1 : 0)
                        .arg(c.ope ? 1 : 0));
        // A null creator leaves the invoice to the test's own user; "otro" makes it someone
        // else's.
        Factura(numero, c.estado, "2026-03-10", 1, c.creador ? nullptr : "otro");
        Abre();
        // The posted and annulled cases would not be listed without these two filters, and
        // Muestra() could not find their row.
        Casilla("Facturado")->setChecked(true);
        Casilla("Anulado")->setChecked(true);
        Muestra(numero);
        EXPECT_EQ(Boton("Modificar")->isEnabled(), c.modificar) << numero;
        EXPECT_EQ(Boton("Factura")->isEnabled(), c.factura) << numero;
        EXPECT_EQ(Boton("Anular")->isEnabled(), c.anular) << numero;
        // Adding depends on PERMITE_OPE alone: in the first case the user may change, post and
        // annul the invoice but not add one.
        EXPECT_EQ(Boton("Agregar")->isEnabled(), c.ope) << numero;
        // A disabled button ignores its Alt letter.
        if (!c.factura) Alt('I');
        if (!c.modificar) {
            // The mode is what gives a wrong reaction away: had the letter been obeyed, the form
            // would have left query mode.
            Alt('M');
            EXPECT_EQ(Modo(), QStringLiteral("Consultando")) << numero;
        }
        forma->close();
        // Lets the events pending from the close run before the next pass opens another form.
        QApplication::processEvents();
    }
    dialogos.Toma_Textos();
}

TEST_F(Facturas, ModificarYAnularRechazanLaFacturaQueNoLesCorresponde)
{
    Factura(1, "F");
    Factura(2, "X");
    Abre();
    Casilla("Pendiente")->setChecked(false);
    Casilla("Facturado")->setChecked(true);
    Casilla("Anulado")->setChecked(true);
    Muestra(1);
    // The state of the row decides even when the button was left enabled.
    Boton("Modificar")->setEnabled(true);
    // The row shown is invoice 1, already posted, so the option is refused with a text and the
    // form stays in query mode.
    Opcion("Modificar");
    Muestra(2);
    Boton("Anular")->setEnabled(true);
    Opcion("Anular");
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Se detectó que la factura no está disponible para: MODIFICAR, porque no está pendiente"),
                           QStringLiteral("Se detectó que la factura no está disponible para: ANULAR, porque ya está anulada")}));
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    // Nothing to act on in an empty list.
    Casilla("Facturado")->setChecked(false);
    // "Pendiente" is already off, so this empties the list. The buttons are then enabled by hand
    // so that the options reach their own check for an empty list.
    Casilla("Anulado")->setChecked(false);
    Boton("Modificar")->setEnabled(true);
    Opcion("Modificar");
    Boton("Factura")->setEnabled(true);
    Opcion("Factura");
    Opcion("Listado");
    // Toma_Textos() also empties what it returns, so these are the three texts since the previous
    // call, in the order the options were chosen.
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("No existen registros para modificar"), QStringLiteral("No existen registros para generar factura"),
                           QStringLiteral("No existen registros para imprimir")}));
}

TEST_F(Facturas, ElClienteLlenaSusCondicionesYSuUnicaIdentidad)
{
    Abre();
    Alt('A');
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    // Adding opens on the second tab, "(F6) Facturación"; tabs count from 0, so F5 is 0 and F11 is
    // 6.
    EXPECT_EQ(Pestanas()->currentIndex(), 1);
    // No seller works under the test's login.
    EXPECT_EQ(Caja("CODIGO_VENDEDOR")->text(), QString());
    EXPECT_EQ(Lista("ESTADO_FACTURA")->currentText(), QStringLiteral("P: Pendiente"));
    // Payments cannot be entered while the invoice is being added, which is why F11 below leaves
    // the tab where F7 put it.
    EXPECT_FALSE(Pestanas()->isTabEnabled(6));
    // F5 to F11 show the tabs that are enabled.
    QTest::keyClick(Caja("NUMERO_FACTURA"), Qt::Key_F7);
    EXPECT_EQ(Pestanas()->currentIndex(), 2);
    QTest::keyClick(Caja("NUMERO_FACTURA"), Qt::Key_F11);
    EXPECT_EQ(Pestanas()->currentIndex(), 2);
    QTest::keyClick(Caja("NUMERO_FACTURA"), Qt::Key_F6);
    EXPECT_EQ(Pestanas()->currentIndex(), 1);
    struct Caso {
        const char* cliente;
        const char* nombre;
        const char* nit;
        const char* nombre_factura;
        const char* exportacion;
        bool exportacion_libre;
        const char* condicion;
        const char* moneda;
        const char* nivel;
        const char* descuento;
    };
    // Client 1 has a single identity, so it fills in by itself. Client 3 has two, and none is
    // chosen for him. Client 99 does not exist: the name and the lists go blank and the discount
    // returns to 0.000 instead of keeping the 2.500 of the client before. The cases run on the
    // same unsaved invoice, so each also checks that the earlier client's data is replaced.
    for (const Caso& c : {Caso{"1", "Ana", "111-1", "Ana", "N", false, "CON", "GTQ", "NP1", "5.000"},
                          Caso{"2", "Beto", "", "", "S", true, "C30", "USD", "NP2", "0.000"},
                          Caso{"3", "Carla", "", "", "N", false, "CON", "GTQ", "NP1", "2.500"},
                          Caso{"99", "", "", "", "", true, "", "", "", "0.000"}}) {
        Caja("CODIGO_CLIENTE")->setFocus();
        // With the old code selected, the first key replaces it. The keys arrive one by one, so
        // "99" passes through "9" before the checks look at the result.
        Caja("CODIGO_CLIENTE")->selectAll();
        QTest::keyClicks(Caja("CODIGO_CLIENTE"), QLatin1String(c.cliente));
        EXPECT_EQ(Etiqueta("desCLIENTE")->text(), QLatin1String(c.nombre)) << c.cliente;
        EXPECT_EQ(Caja("NIT_CLIENTE")->text(), QLatin1String(c.nit)) << c.cliente;
        // The name to print stays until another identity is chosen.
        if (*c.nit) {
            EXPECT_EQ(Caja("NOMBRE_FACTURA")->text(), QLatin1String(c.nombre_factura)) << c.cliente;
        }
        EXPECT_EQ(Elegido("EXPORTACION"), QLatin1String(c.exportacion)) << c.cliente;
        // For client 99 no option is chosen, and whether the list is enabled is not compared.
        if (*c.exportacion) {
            EXPECT_EQ(Lista("EXPORTACION")->isEnabled(), c.exportacion_libre) << c.cliente;
        }
        EXPECT_EQ(Elegido("CODIGO_CONDICION"), QLatin1String(c.condicion)) << c.cliente;
        EXPECT_EQ(Elegido("CODIGO_MONEDA"), QLatin1String(c.moneda)) << c.cliente;
        EXPECT_EQ(Elegido("MON_CLIENTE"), QLatin1String(c.moneda)) << c.cliente;
        EXPECT_EQ(Elegido("CODIGO_NIVEL_PRECIO"), QLatin1String(c.nivel)) << c.cliente;
        EXPECT_EQ(Caja("DESCUENTO_CLIENTE")->text(), QLatin1String(c.descuento)) << c.cliente;
    }
    // The identity of another client moves the invoice to that client.
    Caja("CODIGO_CLIENTE")->setText(QStringLiteral("1"));
    Caja("NIT_CLIENTE")->setText(QStringLiteral("333-1"));
    // 333-1 is one of client 3's identities, so the code changes from 1 to 3. The name to print
    // then comes from the identity, "Carla S.A.", and not from the client, "Carla".
    EXPECT_EQ(Caja("CODIGO_CLIENTE")->text(), QStringLiteral("3"));
    EXPECT_EQ(Etiqueta("desCLIENTE")->text(), QStringLiteral("Carla"));
    EXPECT_EQ(Caja("NOMBRE_FACTURA")->text(), QStringLiteral("Carla S.A."));
    EXPECT_EQ(Caja("DIRECCION_FACTURA")->text(), QStringLiteral("Zona 1"));
    // Typing into the client empties the identity first.
    QTest::keyClick(Caja("CODIGO_CLIENTE"), Qt::Key_End);
    // End puts the cursor after the code, so the key makes it "33" and the identity of client 3
    // can no longer stand.
    QTest::keyClicks(Caja("CODIGO_CLIENTE"), QStringLiteral("3"));
    EXPECT_EQ(Caja("NIT_CLIENTE")->text(), QString());
    // The transaction's discount is the client's plus the device's.
    Caja("DESCUENTO_DISPOSITIVO")->setText(QStringLiteral("2.500"));
    Caja("CODIGO_CLIENTE")->setText(QStringLiteral("1"));
    Caja("DESCUENTO_DISPOSITIVO")->setText(QStringLiteral("2.500"));
    // The two are added, 5.000 + 2.500 = 7.500; applying one after the other would give 7.375.
    EXPECT_EQ(Caja("DESCUENTO_TRANSACCION")->text(), QStringLiteral("7.500"));
}

TEST_F(Facturas, ElDispositivoDeDescuentoDaSuPorcentajeYSuCliente)
{
    Abre();
    Alt('A');
    Caja("CODIGO_CLIENTE")->setText(QStringLiteral("1"));
    Pestanas()->setCurrentIndex(2);
    struct Caso {
        const char* identificador;
        const char* estado;
        const char* dispositivo;
        const char* cliente;
        const char* transaccion;
        const char* descripciones;
    };
    // The cases follow on from each other, starting with client 1. The card moves the invoice to
    // client 2, whose own discount is 0: 10.000 + 0.000. The fingerprint moves it to client 3:
    // 4.000 + 2.500 = 6.500. The unknown identifier clears the state and the device's discount but
    // leaves client 3 and the last descriptions as they were.
    for (const Caso& c : {Caso{"TARJ-2", "Válido", "10.000", "2", "10.000",
                               "Tarjeta de cliente especial|Utilice el lector de: códigos de barras|"},
                          Caso{"HUE-3", "Válido", "4.000", "3", "6.500",
                               "Huella dactilar de cliente especial|Utilice el lector de: huellas digitales|Presione el dedo: "
                               "INDICE, de la mano: DERECHA"},
                          Caso{"NADA", "", "0.000", "3", "2.500", "Huella dactilar de cliente especial|Utilice el lector de: huellas "
                                                                  "digitales|Presione el dedo: INDICE, de la mano: DERECHA"}}) {
        Caja("CODIGO_DESCUENTO")->setText(QLatin1String(c.identificador));
        // fromUtf8 because the expected text has an accent, which QLatin1String would read as two
        // characters; the codes and amounts are plain ASCII.
        EXPECT_EQ(Etiqueta("ESTADO_DISP")->text(), QString::fromUtf8(c.estado)) << c.identificador;
        EXPECT_EQ(Caja("DESCUENTO_DISPOSITIVO")->text(), QLatin1String(c.dispositivo)) << c.identificador;
        EXPECT_EQ(Caja("CODIGO_CLIENTE")->text(), QLatin1String(c.cliente)) << c.identificador;
        EXPECT_EQ(Caja("DESCUENTO_TRANSACCION")->text(), QLatin1String(c.transaccion)) << c.identificador;
        // The three labels are joined with a bar so that one comparison covers them; the card has
        // no third description, hence the bar at the end of its text.
        const QString descripciones = Etiqueta("DESCRIPCION0")->text() + QLatin1Char('|') + Etiqueta("DESCRIPCION1")->text()
            + QLatin1Char('|') + Etiqueta("DESCRIPCION2")->text();
        EXPECT_EQ(descripciones, QString::fromUtf8(c.descripciones)) << c.identificador;
    }
    // An inactive device gives no discount; with no client, the device's client is taken.
    Caja("CODIGO_CLIENTE")->clear();
    Caja("CODIGO_DESCUENTO")->setText(QStringLiteral("VIEJA-1"));
    EXPECT_EQ(Etiqueta("ESTADO_DISP")->text(), QStringLiteral("Inválido"));
    EXPECT_EQ(Caja("DESCUENTO_DISPOSITIVO")->text(), QStringLiteral("0.000"));
    EXPECT_EQ(Caja("CODIGO_CLIENTE")->text(), QStringLiteral("1"));
    // Saved with the invoice, and dropped with a device discount of 0.
    Caja("CODIGO_DESCUENTO")->setText(QStringLiteral("HUE-3"));
    Caja("NUMERO_FACTURA")->setText(QStringLiteral("40"));
    Caja("CODIGO_VENDEDOR")->setText(QStringLiteral("V1"));
    // HUE-3 has just moved the client from 1 to 3, so 333-1 is the client's own identity and does
    // not move him again. It has to be typed, as none is filled in for a client with two.
    Caja("NIT_CLIENTE")->setText(QStringLiteral("333-1"));
    Acepta();
    // The join returns a value just when the device's row was saved too, so this checks both
    // tables at once.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT CODIGO_DESCUENTO || ':' || e.DESCUENTO_DISPOSITIVO || ':' || e.DESCUENTO_TRANSACCION "
                                       "FROM FA_FACTURA_DESCUENTO d JOIN FA_FACTURA_ENC e USING (NUMERO_FACTURA)")),
              QStringLiteral("HUE-3:4.000:6.500"));
    Pestanas()->setCurrentIndex(2);
    // The form now shows the saved invoice, with the device's code and state back in their fields.
    EXPECT_EQ(Caja("CODIGO_DESCUENTO")->text(), QStringLiteral("HUE-3"));
    EXPECT_EQ(Etiqueta("ESTADO_DISP")->text(), QStringLiteral("Válido"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(Facturas, LaListaDeIdentidadesMuestraLasDelCliente)
{
    Abre();
    Alt('A');
    Caja("CODIGO_CLIENTE")->setText(QStringLiteral("3"));
    EXPECT_EQ(Caja("NIT_CLIENTE")->text(), QString());
    dialogos.Guion([](QDialog& d) {
        auto& lista = static_cast<FormaLista&>(d);
        // A failed ASSERT leaves the lambda alone, before the second row is touched; the test
        // itself goes on to its next checks.
        ASSERT_EQ(lista.Registros->Total_Filas(), 2);
        // Item() counts from 1, so this is the second and last of the client's identities.
        lista.Registros->setCurrentItem(lista.Registros->Item(2));
        lista.Botones_ButtonClick(QStringLiteral("Aceptar"));
    });
    // The list opens and is answered before keyClick returns, which is why its script has to be
    // left beforehand.
    QTest::keyClick(Caja("NIT_CLIENTE"), Qt::Key_F4);
    EXPECT_EQ(Caja("NIT_CLIENTE")->text(), QStringLiteral("333-2"));
    EXPECT_EQ(Caja("NOMBRE_FACTURA")->text(), QStringLiteral("Carla Tienda"));
    EXPECT_EQ(Caja("DIRECCION_FACTURA")->text(), QStringLiteral("Plaza 3"));
    // A cancelled list changes nothing.
    dialogos.Guion([](QDialog& d) { static_cast<FormaLista&>(d).Botones_ButtonClick(QStringLiteral("Cancelar")); });
    // F4 on the client's field opens a list as well; cancelled, it leaves the code as it was.
    QTest::keyClick(Caja("CODIGO_CLIENTE"), Qt::Key_F4);
    EXPECT_EQ(Caja("CODIGO_CLIENTE")->text(), QStringLiteral("3"));
}

TEST_F(Facturas, LasMonedasDanLasTasasYMuestranSoloLosMarcosDistintos)
{
    Abre();
    Alt('A');
    Caja("CODIGO_CLIENTE")->setText(QStringLiteral("4"));
    Pestanas()->setCurrentIndex(4);
    // A document in euros for a client in euros: only the dollar frame beside it.
    EXPECT_EQ(Etiqueta("TASA_MONEDA_BASE")->text(), QStringLiteral("9.0000000"));
    EXPECT_EQ(Etiqueta("TASA_MD")->text(), QStringLiteral("8.0000000"));
    // The rate is the document's currency over the frame's: 9 for the euro over 8 for the dollar
    // is 1.125.
    EXPECT_EQ(Etiqueta("TASA_DOLAR")->text(), QStringLiteral("1.1250000"));
    // The client's currency is the document's own here, so a frame for it would repeat the same
    // amounts.
    EXPECT_FALSE(Campo<QGroupBox>("lblMON_CLIENTE")->isVisible());
    EXPECT_TRUE(Campo<QGroupBox>("lblMON_DOLAR")->isVisible());
    // In dollars: the client's frame comes back and the dollar's goes.
    Escoge("CODIGO_MONEDA", "USD");
    // The same division the other way round: 8 over 9, rounded to seven decimals.
    EXPECT_EQ(Etiqueta("TASA_CLIENTE")->text(), QStringLiteral("0.8888889"));
    EXPECT_TRUE(Campo<QGroupBox>("lblMON_CLIENTE")->isVisible());
    EXPECT_FALSE(Campo<QGroupBox>("lblMON_DOLAR")->isVisible());
}

TEST_F(Facturas, LosVendedoresDelClienteLimitanSuLista)
{
    Abre();
    Alt('A');
    Caja("CODIGO_CLIENTE")->setText(QStringLiteral("4"));
    dialogos.Guion([](QDialog& d) {
        auto& lista = static_cast<FormaLista&>(d);
        // The seller V1 exists too, but client 4's list has one row, V2.
        EXPECT_EQ(lista.Registros->Total_Filas(), 1);
        lista.Registros->setCurrentItem(lista.Registros->Item(1));
        lista.Botones_ButtonClick(QStringLiteral("Aceptar"));
    });
    // A double click opens the field's list, as F4 does in the identities test.
    QTest::mouseDClick(Caja("CODIGO_VENDEDOR"), Qt::LeftButton);
    EXPECT_EQ(Caja("CODIGO_VENDEDOR")->text(), QStringLiteral("V2"));
    EXPECT_EQ(Etiqueta("desVENDEDOR")->text(), QStringLiteral("Vendedor dos"));
    // In query mode the lists do nothing.
    Opcion("Consultar");
    // No script is left for this click, since no list is expected to open and ask for an answer.
    QTest::mouseDClick(Caja("CODIGO_VENDEDOR"), Qt::LeftButton);
}

}  // namespace
