// The quotation form: what it opens with, the state filters, the buttons each shown quotation
// allows, a quotation entered, saved, read back, changed and deleted, its annulment, its print and
// its conversion into a sales order, and a save the database refuses; then the same by a user on
// the demonstration data.
#include "sales/tests/PruebaCotizacion.h"
#include "tests/support/DerechoUnico.h"

#include "frame/ui/AreaDesplazable.h"
#include "frame/ui/Grid.h"
#include "sales/LineasVenta.h"
#include "sales/selFAC_PEDIDO.h"
#include "tests/support/ImpresionPrueba.h"
#include "tests/support/ManosGrid.h"

#include <QFileInfo>
#include <QScrollBar>
#include <QToolBar>

namespace {

// Drives the quotation form by its Alt letters, captions and boxes, then compares what it shows
// with what the tables hold. Rows are either stored directly with Cotizacion or entered through
// Nueva and Toma, and the form is opened by Abre or from the menu. Answers to questions are queued
// with dialogos.Responde before the action that asks them, and Toma_Textos hands over the texts
// gathered since it was last called. The tests share the fixture's forma, which has to be null
// once a test has destroyed the form itself.
class Cotizaciones : public PruebaCotizacion {
protected:
    // A new quotation for Ana (cash, one identity) by V1, with that quantity of P1.
    void Nueva(const char* cantidad)
    {
        Alt('A');
        QTest::keyClicks(Caja("CODIGO_VENDEDOR"), QStringLiteral("V1"));
        QTest::keyClicks(Caja("CODIGO_CLIENTE"), QStringLiteral("1"));
        // Adding starts on the second tab, where the seller and client are, so the lines' tab is
        // brought forward before the product is entered.
        Pestanas()->setCurrentIndex(0);
        Entra(cantidad);
    }
    void Entra(const char* cantidad)
    {
        // The product and quantity are only placed in their boxes, with no Enter: the line is
        // pending until Acepta saves it. On a stored quotation this adds to what is there and does
        // not replace it.
        forma->Lineas->PRODUCTO->setText(QStringLiteral("P1"));
        forma->Lineas->CANTIDAD->setText(QLatin1String(cantidad));
    }
    // The stored lines: product/unit=quantity, by entry.
    QString Lineas(int numero)
    {
        // string_agg gives null over no rows, and coalesce turns that into an empty text, so a
        // quotation without lines compares equal to QString(). rtrim removes the padding of the
        // codes, and the cast to float8 drops trailing zeros, so 3.00 reads 3. The order by
        // CORR_INGRESO keeps the result the same from run to run.
        return bd->Valor(QStringLiteral("SELECT coalesce(string_agg(rtrim(CODIGO_PRODUCTO) || '/' || rtrim(CODIGO_UM) || '=' || "
                                        "CANTIDAD_UM::float8, ' ' ORDER BY CORR_INGRESO), '') FROM FA_COTIZACION_DET "
                                        "WHERE NUMERO_COTIZACION = %1")
                             .arg(numero));
    }
    Grid* Detalle() { return forma->Lineas->DETALLE; }
    // A new quotation as a user enters it, every control reached by its caption: seller, client,
    // the identity to bill when one is given, the product and its quantity; Enter saves. Answers
    // the number the database gave it.
    int Toma(const char* vendedor, const char* cliente, const char* nit, const char* producto, const char* cantidad)
    {
        // The form has to be adding before the boxes are written; the expectation that follows
        // reports a refused Alt+A here and not as a puzzling failure further down.
        Alt('A');
        EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
        Escribe(Por_Leyenda(forma->Mantenimiento, QStringLiteral("Vendedor :")), QLatin1String(vendedor));
        QLineEdit* codigo = Por_Leyenda(forma->Mantenimiento, QStringLiteral("Cliente :"));
        Escribe(codigo, QLatin1String(cliente));
        // Tab leaves the client box as a user would before going on to other tabs. The pointer is
        // checked because a caption that is not found gives no box to press a key in.
        if (codigo) QTest::keyClick(codigo, Qt::Key_Tab);
        // An empty nit skips the billing tab and leaves the identity the form chose for the
        // client. A client with several identities needs one typed here.
        if (*nit) {
            Pestana("(F6) Facturación");
            Escribe(Por_Leyenda(Pagina(), QStringLiteral("N.I.T. :")), QLatin1String(nit));
        }
        Pestana("(F5) Mercadería");
        Escribe(Por_Leyenda(Pagina(), QStringLiteral("Producto a incluir en cotización :")), QLatin1String(producto));
        QLineEdit* unidades = Por_Leyenda(Pagina(), QStringLiteral("Cantidad :"));
        Escribe(unidades, QLatin1String(cantidad));
        // Enter in the quantity box does the whole save. Success is read from two signs: no text
        // was raised, and the mode went from Agregando to Modificando.
        if (unidades) QTest::keyClick(unidades, Qt::Key_Return);
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
        EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
        // toInt answers 0 when the box holds no number, so callers can tell a failed entry from a
        // real quotation.
        return Caja("NUMERO_COTIZACION")->text().toInt();
    }
};

TEST_F(Cotizaciones, AbreConLasCotizacionesDelMesSusColumnasPestanasYBotones)
{
    Cotizacion(7, "P");
    // The update has no WHERE, so it must run before quotation 8 is stored; afterwards it would
    // give that one order 31 too.
    bd->Ejecuta(QStringLiteral("UPDATE FA_COTIZACION_ENC SET NUMERO_PEDIDO = 31"));
    Cotizacion(8);
    Abre();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Cotizaciones (selFAC_COTIZACION)"));
    Comprueba_Detalle_Cabe({Caja("NUMERO_COTIZACION"), Caja("CODIGO_CLIENTE"), Pestanas()});
    // The header's captions stand over their fields: the longer date caption still fits.
    EXPECT_EQ(Etiqueta("lblFECHA_COTIZACION")->text(), QStringLiteral("Fecha transacción :"));
    EXPECT_EQ(Etiqueta("lblFECHA_COTIZACION")->buddy(), Campo<QDateEdit>("FECHA_COTIZACION"));
    for (const char* campo : {"NUMERO_COTIZACION", "FECHA_COTIZACION", "ESTADO_COTIZACION", "CODIGO_CLIENTE", "CODIGO_VENDEDOR"}) {
        QWidget* w = Campo<QWidget>(campo);
        // The inner QByteArray makes the plus sign join texts instead of adding pointers. The
        // joined name is a temporary that lasts until the end of the statement, which is long
        // enough for the lookup.
        QLabel* lbl = Etiqueta(QByteArray(QByteArray("lbl") + campo).constData());
        // geometry() is measured from the parent, so comparing the caption's bottom with the
        // field's top means something only while both stand in the same parent.
        EXPECT_LE(lbl->geometry().bottom(), w->geometry().top()) << campo;
    }
    EXPECT_TRUE(Casilla("Cotizado")->isChecked());
    EXPECT_FALSE(Casilla("Pedido")->isChecked());
    EXPECT_FALSE(Casilla("Anulado")->isChecked());
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    EXPECT_EQ(Titulos_Lista(), QStringList({QStringLiteral("Número"), QStringLiteral("Fecha"), QStringLiteral("Cliente"),
                                            QStringLiteral("Vendedor"), QStringLiteral("Estado"), QStringLiteral("F.Creación"),
                                            QStringLiteral("U.Creación"), QStringLiteral("# Pedido"), QStringLiteral("Moneda"),
                                            QStringLiteral("Total")}));
    // Only Cotizado is checked on opening, so quotation 7, already converted, is stored but not
    // listed.
    EXPECT_EQ(Documentos_Lista(), QStringLiteral("8=C"));
    // Items and columns count from 1: column 5 is Estado in the titles above. The list says
    // Cotizada where the state box says Cotizado, so the two texts are checked separately.
    EXPECT_EQ(ListaRegistros::Celda(forma->Registros->Item(1), 5).trimmed(), QStringLiteral("C: Cotizada"));
    EXPECT_EQ(Caja("NUMERO_COTIZACION")->text(), QStringLiteral("8"));
    EXPECT_EQ(Etiqueta("lblNUMERO_COTIZACION")->text(), QStringLiteral("Documento :"));
    EXPECT_EQ(Etiqueta("desCLIENTE")->text(), QStringLiteral("Ana"));
    // Cotizacion stores two units of P1 unless told otherwise, and each costs 112.00: 2 x 112.00 =
    // 224.00.
    EXPECT_EQ(Etiqueta("MONTO_TOTAL")->text(), QStringLiteral("224.00"));
    EXPECT_EQ(Lista("ESTADO_COTIZACION")->currentText(), QStringLiteral("C: Cotizado"));
    EXPECT_EQ(Elementos("ESTADO_COTIZACION"),
              QStringList({QStringLiteral("C: Cotizado"), QStringLiteral("P: Pedido"), QStringLiteral("X: Anulado")}));
    // A quotation has no payments, reservation or accounting date.
    EXPECT_EQ(Titulos_Pestanas(), QStringList({QStringLiteral("(F5) Mercadería"), QStringLiteral("(F6) Facturación"),
                                               QStringLiteral("(F7) Descuentos"), QStringLiteral("(F8) Auditoría"),
                                               QStringLiteral("(F9) Totales"), QStringLiteral("(F10) Observaciones")}));
    // The payments object does not exist in a quotation, while the reservation and the accounting
    // date do exist and are only hidden. That is why one is tested for null and the others for
    // visibility.
    EXPECT_EQ(forma->Pagos, nullptr);
    EXPECT_FALSE(Etiqueta("CORR_RESERVA")->isVisibleTo(forma));
    EXPECT_FALSE(Campo<QDateEdit>("FECHA_CONTABILIDAD")->isVisibleTo(forma));
    EXPECT_EQ(Claves_Opciones(), QStringList({QStringLiteral("Primero"), QStringLiteral("Anterior"), QStringLiteral("Siguiente"),
                                              QStringLiteral("Ultimo"), QStringLiteral("Agregar"), QStringLiteral("Eliminar"),
                                              QStringLiteral("Modificar"), QStringLiteral("Consultar"), QStringLiteral("Pedido"),
                                              QStringLiteral("Anular"), QStringLiteral("Listado"), QStringLiteral("Salir")}));
    EXPECT_EQ(Boton("Pedido")->text(), QStringLiteral("Ped&ido"));
    EXPECT_EQ(Boton("Anular")->text(), QStringLiteral("(&x) Anular"));
    EXPECT_EQ(Boton("Listado")->text(), QStringLiteral("Imp &Doc."));
    EXPECT_EQ(Etiqueta("lblPRODUCTO")->text(), QStringLiteral("Producto a incluir en cotización :"));
    Comprueba_Etiquetas({{"NUMERO_PEDIDO", "Pedido generado :"},
                         {"NOMBRE_FACTURA", "Nombre a imprimir en factura :"},
                         {"DIRECCION_FACTURA", "Dirección a imprimir en factura :"},
                         {"VALOR_MOTIVO", "Motivo de cancelación :"},
                         {"OBS_CANCELACION", "Observaciones en cancelación :"}});
    EXPECT_EQ(Etiqueta("lblDISPOSITIVO")->text(), QStringLiteral("Información del descuento a través de dispositivo"));
    // The quotation's own words on the lines, audit and totals tabs.
    const std::pair<const char*, const char*> textos[] = {
        {"lblNota", "** Shift+Del = Elimina línea"}, {"SIGNO0", "(+)"}, {"SIGNO1", " ="},
        {"lblCREACION", "Creación"}, {"lblCANCELACION", "Cancelación"}, {"lblFECHA", "Fecha "}, {"lblUSUARIO", "Usuario "},
        {"lblMONTO_BRUTO", "Valor mercadería "}, {"lblDESC_MC_P", "Desc. Producto "}, {"lblDESC_MD_C", "Desc. Cliente "},
        {"lblNETO_MC", "Sub - Total "}, {"lblMONTO_IVA", "I.V.A.          % "}, {"lblTOTAL_MC", "TOTAL Cliente "},
        {"lblTOTAL_MD", "TOTAL Dólares "}, {"SIGNO_DESC_MC_P", "(-)"}, {"SIGNO_NETO_MD", "(=)"}, {"SIGNO_MONTO_IVA", "(+)"},
        {"SIGNO_TOTAL_MC", "(=)"}};
    for (const auto& [nombre, texto] : textos) {
        // A missing label ends the test here with its name; without this stop the next line would
        // read through a null pointer.
        ASSERT_NE(Etiqueta(nombre), nullptr) << nombre;
        // The table holds UTF-8, where the accented letter of Creación takes two bytes. Read as
        // Latin-1 it would become two characters and the texts would differ.
        EXPECT_EQ(Etiqueta(nombre)->text(), QString::fromUtf8(texto)) << nombre;
    }
    // The device's caption is followed by its two rules to the tab's right edge.
    Pestanas()->setCurrentIndex(2);
    // The discount tab was made current just before, so that its widgets have been laid out when
    // their positions are read.
    for (const char* nombre : {"Linea_Arriba", "Linea_Abajo"}) {
        auto* regla = Campo<QFrame>(nombre);
        ASSERT_NE(regla, nullptr) << nombre;
        EXPECT_GE(regla->x(), Etiqueta("lblDISPOSITIVO")->geometry().right()) << nombre;
        EXPECT_GT(regla->geometry().right(), Caja("CODIGO_DESCUENTO")->geometry().right()) << nombre;
    }
    // Dates and users of creation and cancellation: columns by rows.
    Pestanas()->setCurrentIndex(3);
    EXPECT_LT(Etiqueta("lblCREACION")->x(), Etiqueta("lblCANCELACION")->x());
    EXPECT_LT(Etiqueta("lblFECHA")->y(), Etiqueta("lblUSUARIO")->y());
    // Equal x down the cancellation column and equal y along the date row show that the values
    // stand in the same grid as their captions.
    EXPECT_EQ(Etiqueta("FECHA_CANCELO")->x(), Etiqueta("USUARIO_CANCELO")->x());
    EXPECT_EQ(Etiqueta("FECHA_CREACION")->y(), Etiqueta("FECHA_CANCELO")->y());
    Pestanas()->setCurrentIndex(0);
    QStringList ayudas;
    // The help marks share one object name, so they are told apart only by the order in which they
    // are found. The second and fourth texts are the same, and a swap of those two would pass
    // unnoticed.
    for (QWidget* tip : forma->findChild<QWidget*>(QStringLiteral("Monedas"))->findChildren<QWidget*>(QStringLiteral("Tip")))
        ayudas << tip->toolTip();
    EXPECT_EQ(ayudas,
              QStringList({QStringLiteral("Ej. \" 7.90 Q/$ \" el uso de la tasa es: Valor en esta moneda * Tasa de cambio = Valor en moneda base"),
                           QStringLiteral("Ej. \" 7.90 Q/$ \" el uso de la tasa es: Valor en esta moneda * Tasa referencia = Valor en moneda base"),
                           QStringLiteral("Tasa para convertir moneda del documento a monenda cliente; Forma de cálculo: Tasa Documento / Tasa Cliente"),
                           QStringLiteral("Ej. \" 7.90 Q/$ \" el uso de la tasa es: Valor en esta moneda * Tasa referencia = Valor en moneda base"),
                           QStringLiteral("Tasa para convertir moneda del documento a monenda dólar; Forma de cálculo: Tasa Documento / Tasa Dólar")}));
    // Nothing is taken back of a quotation's lines, and it has no movements to consult.
    QStringList visibles;
    // The grid numbers its columns from 1 and its model from 0, hence the c - 1 when the title is
    // read. Hidden columns are left out, so the expected list is what a user sees from left to
    // right.
    for (int c = 1; c <= Detalle()->columnCount(); ++c)
        if (!Detalle()->Columna_Oculta(c)) visibles << Detalle()->model()->headerData(c - 1, Qt::Horizontal).toString();
    EXPECT_EQ(visibles, QStringList({QStringLiteral("Unidades"), QStringLiteral("UM"), QStringLiteral("Producto"), QStringLiteral("Descripción"),
                                     QStringLiteral("Precio Efectivo"), QStringLiteral("Sub-Total Línea"), QStringLiteral("Precio Lista"),
                                     QStringLiteral("% Desc. Producto"), QStringLiteral("Precio Neto"), QStringLiteral("Subtotal Linea"),
                                     QStringLiteral("Desc. Producto Linea"), QStringLiteral("Desc. Cliente Linea"), QStringLiteral("Neto Linea"),
                                     QStringLiteral("IVA Linea"), QStringLiteral("STOCK")}));
    // The size is asserted before first() is called, because first() on an empty list is
    // undefined.
    ASSERT_EQ(forma->Lineas->CONPROD->actions().size(), 1);
    EXPECT_EQ(Clave_Boton(forma->Lineas->CONPROD->actions().first()), QStringLiteral("Producto"));
    for (const char* nombre : {"lblNUMERO_COTIZACION", "lblESTADO_COTIZACION", "lblCODIGO_CLIENTE", "lblCODIGO_VENDEDOR", "lblNIT_CLIENTE",
                               "lblNUMERO_PEDIDO", "lblPRODUCTO", "lblMONTO_TOTAL"})
        EXPECT_NE(Etiqueta(nombre)->buddy(), nullptr) << nombre;
    // The converted one shows the order it became.
    Casilla("Pedido")->setChecked(true);
    // The Pedido filter has to be on before this call: until then the converted quotation is not
    // in the list and cannot be shown.
    Muestra(7);
    EXPECT_EQ(Lista("ESTADO_COTIZACION")->currentText(), QStringLiteral("P: Pedido"));
    EXPECT_EQ(Etiqueta("NUMERO_PEDIDO")->text(), QStringLiteral("31"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(Cotizaciones, LaOpcionDelMenuAbreElFormularioDeCotizaciones) { Comprueba_Desde_Menu("B_COTIZA"); }

TEST_F(Cotizaciones, LosEstadosFiltranLaLista)
{
    // There is one quotation for each state, so each box checked alone must leave exactly one row.
    Cotizacion(1, "C");
    Cotizacion(2, "P");
    Cotizacion(3, "X");
    Abre();
    // The state of the three boxes and the list they must leave, written as number=state pairs
    // separated by spaces.
    struct Caso {
        bool cotizado, pedido, anulado;
        const char* lista;
    };
    for (const Caso& c : {Caso{true, false, false, "1=C"}, Caso{false, true, false, "2=P"}, Caso{false, false, true, "3=X"},
                          Caso{false, false, false, ""}, Caso{true, true, true, "1=C 2=P 3=X"}}) {
        Casilla("Cotizado")->setChecked(c.cotizado);
        Casilla("Pedido")->setChecked(c.pedido);
        Casilla("Anulado")->setChecked(c.anulado);
        // No box checked means an empty list, not an unfiltered one. The comparison waits for the
        // third box, since the combinations passed through on the way are not of interest.
        EXPECT_EQ(Documentos_Lista(), QLatin1String(c.lista));
    }
    // The filters are remembered.
    forma->close();
    // Events still pending from the closing are run before another form is opened.
    QApplication::processEvents();
    Abre();
    // The last case left the three boxes checked, whereas a first opening checks only Cotizado.
    // Pedido and Anulado being on is therefore what proves that the choice was kept.
    EXPECT_TRUE(Casilla("Cotizado")->isChecked());
    EXPECT_TRUE(Casilla("Pedido")->isChecked());
    EXPECT_TRUE(Casilla("Anulado")->isChecked());
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(Cotizaciones, CadaCotizacionAbreLosBotonesQueSuEstadoLosDerechosYSuCreadorPermiten)
{
    // One combination of state, rights and creator, followed by what it must open. Changing and
    // converting are separate answers because the operator's right treats them differently.
    struct Caso {
        const char* estado;
        bool aut, ope, creador;
        bool cambia, pedido;  // Eliminar, Modificar and Anular; Pedido
    };
    // In state C the authoriser may do everything. The operator may convert any quotation but
    // change only those he created, and the creator without either right may do nothing. In states
    // P and X the actions are closed even to a creator who holds both rights.
    const Caso casos[] = {
        {"C", true, false, false, true, true},  {"C", false, true, false, false, true}, {"C", false, true, true, true, true},
        {"C", false, false, true, false, false}, {"P", true, true, true, false, false}, {"X", true, true, true, false, false},
    };
    int numero = 0;
    for (const Caso& c : casos) {
        ++numero;
        // Lines are deleted before their headers, so no line is ever left without one. The rights
        // are set before Abre, so each case opens its form with its own rights already in place.
        bd->Ejecuta(QStringLiteral("DELETE FROM FA_COTIZACION_DET; DELETE FROM FA_COTIZACION_ENC; "
                                   "UPDATE GN_USUARIO SET PERMITE_AUT = %1, PERMITE_OPE = %2")
                        .arg(c.aut ? 1 : 0)
                        .arg(c.ope ? 1 : 0));
        // The creator is known whatever the case of the login.
        Cotizacion(numero, c.estado, 2, c.creador ? bd->Usuario().toLower().toUtf8().constData() : "otro");
        Abre();
        Casilla("Pedido")->setChecked(true);
        Casilla("Anulado")->setChecked(true);
        Muestra(numero);
        for (const char* clave : {"Eliminar", "Modificar", "Anular"}) EXPECT_EQ(Boton(clave)->isEnabled(), c.cambia) << numero << clave;
        EXPECT_EQ(Boton("Pedido")->isEnabled(), c.pedido) << numero;
        // Adding depends on the operator's right alone: in the first case the authoriser can
        // change a quotation yet cannot add one.
        EXPECT_EQ(Boton("Agregar")->isEnabled(), c.ope) << numero;
        EXPECT_TRUE(Boton("Listado")->isEnabled()) << numero;
        // A disabled button ignores its Alt letter.
        for (char letra : {'M', 'E', 'X', 'I'}) {
            if (c.cambia || (letra == 'I' && c.pedido)) continue;
            Alt(letra);
            EXPECT_EQ(Modo(), QStringLiteral("Consultando")) << numero << letra;
        }
        // The form may go straight from changing to deleting. Nothing is lost by it, since a
        // deletion takes effect only when it is accepted, and here the form is closed instead.
        if (c.cambia) {
            Alt('M');
            EXPECT_EQ(Modo(), QStringLiteral("Modificando")) << numero;
            Alt('E');
            EXPECT_EQ(Modo(), QStringLiteral("Eliminando")) << numero;
        }
        forma->close();
        QApplication::processEvents();
    }
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(Cotizaciones, LaCopiaFijaDeLaBarraNoModificaUnaCotizacionEnPedido)
{
    Cotizacion(7, "P");
    Cotizacion(8);
    Abre();
    Casilla("Pedido")->setChecked(true);
    // The form scrolls in a window too small for it, its bars pinned at the edges.
    forma->hide();
    auto* area = new AreaDesplazable(forma);
    area->resize(420, 300);
    area->show();
    forma->show();
    QApplication::processEvents();
    // The scroll to the end comes before the search for the pinned bar, and the events after it
    // let the area respond to the new position.
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QApplication::processEvents();
    QToolBar* fija = area->Barra_Fija(forma->Opciones);
    ASSERT_TRUE(fija && fija->isVisible());
    // The pinned bar shows the same QAction as the form's own bar, so each bar has its own button
    // for one action and the two can be compared.
    QWidget* modificar = fija->widgetForAction(Boton("Modificar"));
    ASSERT_NE(modificar, nullptr);
    // The order matters: 8 is shown first and 7 last, which leaves the converted quotation on
    // display and the copied button disabled for the click below.
    for (const auto& [numero, admite] : {std::pair{8, true}, std::pair{7, false}}) {
        Muestra(numero);
        EXPECT_EQ(modificar->isEnabled(), admite) << numero;
        EXPECT_EQ(modificar->isEnabled(), forma->Opciones->widgetForAction(Boton("Modificar"))->isEnabled()) << numero;
    }
    // A press on the disabled copy runs nothing: no editable fields, no notice.
    QTest::mouseClick(modificar, Qt::LeftButton);
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    EXPECT_FALSE(Caja("CODIGO_CLIENTE")->isEnabled());
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // The form goes with the area that holds it, so the fixture's pointer is cleared to keep it
    // from being used afterwards.
    delete area;
    forma = nullptr;
}

TEST_F(Cotizaciones, LasAccionesRechazanLaCotizacionQueNoEstaCotizada)
{
    Cotizacion(1, "P");
    Abre();
    Casilla("Cotizado")->setChecked(false);
    Casilla("Pedido")->setChecked(true);
    Muestra(1);
    // The state of the row decides even when a button was left enabled.
    for (const char* clave : {"Modificar", "Eliminar", "Anular", "Pedido"}) {
        // A disabled action does nothing when triggered, so the button is enabled by hand to get
        // as far as the check inside the action. It is done for each action in turn.
        Boton(clave)->setEnabled(true);
        Opcion(clave);
    }
    const QString rechazo = QStringLiteral("Se detectó que la cotización no está disponible para: %1, porque no está COTIZADA");
    // The four refusals share one sentence and differ only in the verb, so the list also proves
    // that each action gave its own refusal, in the order they were run.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({rechazo.arg(QStringLiteral("MODIFICAR")), rechazo.arg(QStringLiteral("ELIMINAR")),
                                                   rechazo.arg(QStringLiteral("ANULAR")), rechazo.arg(QStringLiteral("PEDIDO"))}));
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    // Guardada joins with colons the state, the order's number or a dash, the header's total and
    // the total of the lines. Here it shows that the four refusals left the row untouched.
    EXPECT_EQ(Guardada(1), QStringLiteral("P:-:224.00:224.00"));
    // Nothing to act on in an empty list.
    Casilla("Pedido")->setChecked(false);
    // With Cotizado already off, taking away Pedido leaves no state checked and so an empty list.
    // Each action must then answer with its own notice instead of looking for a current row.
    for (const char* clave : {"Eliminar", "Modificar", "Pedido", "Anular"}) {
        Boton(clave)->setEnabled(true);
        Opcion(clave);
    }
    Opcion("Listado");
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("No existen registros para eliminar"), QStringLiteral("No existen registros para modificar"),
                           QStringLiteral("No existen registros para generar pedido"), QStringLiteral("No existen registros para anular"),
                           QStringLiteral("No existen registros para imprimir")}));
}

TEST_F(Cotizaciones, UnaCotizacionSeIngresaNumeraGuardaLeeYCambia)
{
    Cotizacion(4, "X");
    Abre();
    Alt('A');
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    // The highest number of the branch plus one, whatever its state; only a preview.
    EXPECT_EQ(Caja("NUMERO_COTIZACION")->text(), QStringLiteral("5"));
    EXPECT_EQ(Etiqueta("lblNUMERO_COTIZACION")->text(), QStringLiteral("Sig. Documento :"));
    EXPECT_EQ(Lista("ESTADO_COTIZACION")->currentText(), QStringLiteral("C: Cotizado"));
    EXPECT_EQ(Etiqueta("USUARIO_CREACION")->text().toUpper(), bd->Usuario().toUpper());
    // Adding opens on the tab of the seller and the client with the cursor in the seller's box,
    // ready for typing.
    EXPECT_EQ(Pestanas()->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), Caja("CODIGO_VENDEDOR"));
    // Leaving without saving uses up no number: the quotation saved next still gets the 5 that was
    // previewed.
    Opcion("Consultar");

    // Entered and saved: numbered by the database's counter, which goes on after the stored ones.
    Nueva("3");
    Pestanas()->setCurrentIndex(5);
    // The remark is typed on the last tab, after the line on the first, so the save has to gather
    // every tab and not only the one in view.
    Campo<QTextEdit>("OBSERVACION_COTIZACION")->setFocus();
    Campo<QTextEdit>("OBSERVACION_COTIZACION")->insertPlainText(QStringLiteral("Precio por 15 días"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // The quotation annulled earlier stays as it was beside the new one. The seller and the
    // currency are also compared, the latter never having been typed.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(NUMERO_COTIZACION || ':' || ESTADO_COTIZACION || ':' || CODIGO_CLIENTE || ':' "
                                       "|| rtrim(CODIGO_VENDEDOR) || ':' || rtrim(CODIGO_MONEDA), ' ' ORDER BY NUMERO_COTIZACION) FROM FA_COTIZACION_ENC")),
              QStringLiteral("4:X:1:V1:GTQ 5:C:1:V1:GTQ"));
    EXPECT_EQ(Lineas(5), QStringLiteral("P1/UN=3"));
    // The header's totals are its lines', and the form shows what the database computed.
    const QString total = bd->Valor(QStringLiteral("SELECT to_char(MONTO_TOTAL, 'FM999,999,990.00') FROM FA_COTIZACION_ENC "
                                                   "WHERE NUMERO_COTIZACION = 5"));
    EXPECT_EQ(Guardada(5).section(QLatin1Char(':'), 2, 2), Guardada(5).section(QLatin1Char(':'), 3, 3));
    EXPECT_GT(total.toDouble(), 0);
    EXPECT_EQ(Etiqueta("MONTO_TOTAL")->text(), total);
    // The join gives a row only if the identity and the remark were both stored under the same
    // number. The remark is searched with LIKE because the stored text may carry formatting around
    // the typed words.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NIT_CLIENTE || ':' || (OBSERVACION_COTIZACION LIKE '%Precio por 15 días%') "
                                       "FROM FA_COTIZACION_NIT JOIN FA_COTIZACION_OBS USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, "
                                       "NUMERO_COTIZACION)")),
              QStringLiteral("111-1:true"));
    // Read back, open to change, on its lines.
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(Caja("NUMERO_COTIZACION")->text(), QStringLiteral("5"));
    EXPECT_EQ(Pestanas()->currentIndex(), 0);
    // The single row is asserted before its cell is read. Celda_Texto takes the column first and
    // then the row, both from 1, and column 3 is the product.
    ASSERT_EQ(Detalle()->MaxRows(), 1);
    EXPECT_EQ(Detalle()->Celda_Texto(3, 1).trimmed(), QStringLiteral("P1"));

    // Changed: more shirts; the totals follow the lines.
    Entra("2");
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // The 2 entered now is added to the 3 already stored, and they stay in one line: 3 + 2 = 5.
    EXPECT_EQ(Lineas(5), QStringLiteral("P1/UN=5"));
    EXPECT_EQ(Guardada(5).section(QLatin1Char(':'), 2, 2), Guardada(5).section(QLatin1Char(':'), 3, 3));
    EXPECT_EQ(Etiqueta("MONTO_TOTAL")->text(),
              bd->Valor(QStringLiteral("SELECT to_char(MONTO_TOTAL, 'FM999,999,990.00') FROM FA_COTIZACION_ENC WHERE NUMERO_COTIZACION = 5")));
    // The next one takes the next number.
    Opcion("Consultar");
    Nueva("1");
    Acepta();
    // Quotation 4 is annulled and so not listed, though its number still counts: the saves went on
    // to 5 and 6.
    EXPECT_EQ(Documentos_Lista(), QStringLiteral("5=C 6=C"));
    EXPECT_EQ(Caja("NUMERO_COTIZACION")->text(), QStringLiteral("6"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

// Observations stored as plain text (not rich text) keep their lines; those of a quotation without
// any do not stay on the next.
TEST_F(Cotizaciones, LasObservacionesSinFormatoSeLeenComoTextoYNoQuedanEnLaSiguiente)
{
    Cotizacion(1);
    Cotizacion(2);
    // The doubled backslash reaches PostgreSQL as \n, which an E'' literal turns into a line
    // break. The words in angle brackets look like a tag and would vanish if the remark were read
    // as HTML.
    bd->Ejecuta(QStringLiteral("INSERT INTO FA_COTIZACION_OBS VALUES ('E01', 'S1', 1, E'Entregar el lunes\\nLlamar antes <sin falta>')"));
    Abre();
    Muestra(1);
    Pestanas()->setCurrentIndex(5);
    EXPECT_EQ(Campo<QTextEdit>("OBSERVACION_COTIZACION")->toPlainText(), QStringLiteral("Entregar el lunes\nLlamar antes <sin falta>"));
    Muestra(2);
    EXPECT_EQ(Campo<QTextEdit>("OBSERVACION_COTIZACION")->toPlainText(), QString());
}

// A stored quotation's client is a change saved at once or not made: No brings the old client
// back with its name, Yes saves the quotation with the new one.
TEST_F(Cotizaciones, CambiarElClienteDeUnaCotizacionGuardadaLaGuardaAlInstanteOLoDevuelve)
{
    Cotizacion(1);
    Abre();
    Muestra(1);
    Alt('M');
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    Cambia_Cliente_Respondiendo("3", Boton_No);
    // After a No the box and the name beside it must both go back; restoring only the code would
    // leave Carla's name next to client 1.
    EXPECT_EQ(Caja("CODIGO_CLIENTE")->text(), QStringLiteral("1"));
    EXPECT_EQ(Etiqueta("desCLIENTE")->text(), QStringLiteral("Ana"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT CODIGO_CLIENTE FROM FA_COTIZACION_ENC WHERE NUMERO_COTIZACION = 1")), QStringLiteral("1"));
    Cambia_Cliente_Respondiendo("3", Boton_Si);
    // Acepta is not called in this test, so the new client in the table can only come from the
    // Yes.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT CODIGO_CLIENTE FROM FA_COTIZACION_ENC WHERE NUMERO_COTIZACION = 1")), QStringLiteral("3"));
    EXPECT_EQ(Etiqueta("desCLIENTE")->text(), QStringLiteral("Carla"));
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
}

TEST_F(Cotizaciones, ShiftDelBorraAlInstanteLaLineaGuardadaYElTotalLaSigue)
{
    Cotizacion(1, "C", 2);
    bd->Ejecuta(QStringLiteral("UPDATE FA_COTIZACION_ENC SET MONTO_TOTAL = 224"));
    Abre();
    Muestra(1);
    Alt('M');
    ASSERT_EQ(Modo(), QStringLiteral("Modificando"));
    ASSERT_EQ(Detalle()->MaxRows(), 1);
    // Declined, the line stays.
    dialogos.Responde(Boton_No);
    // Shift+Del acts on the line of the current cell, so the cell is clicked before each key
    // press; the question in between may have moved the focus.
    Pulsa_Celda(Detalle(), 3, 1);
    QTest::keyClick(Detalle(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Lineas(1), QStringLiteral("P1/UN=2"));
    dialogos.Responde(Boton_Si);
    Pulsa_Celda(Detalle(), 3, 1);
    QTest::keyClick(Detalle(), Qt::Key_Delete, Qt::ShiftModifier);
    // One question for each press: the declined one is recorded too, and both name the product of
    // the line.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList(2, QStringLiteral("Está seguro de eliminar el producto: P1?")));
    EXPECT_EQ(Detalle()->MaxRows(), 0);
    // Gone at once, even when the change is then cancelled; the database's totals follow.
    Opcion("Consultar");
    EXPECT_EQ(Lineas(1), QString());
    // The header's total, 224 at the start, has come down to 0.00 along with the lines, without
    // the change having been accepted.
    EXPECT_EQ(Guardada(1), QStringLiteral("C:-:0.00:0"));
    EXPECT_EQ(Etiqueta("MONTO_TOTAL")->text(), QStringLiteral("0.00"));
}

TEST_F(Cotizaciones, EliminarBorraLaCotizacionConTodasSusFilasTrasLaPregunta)
{
    Cotizacion(1);
    // The quotation is given an identity and a remark besides its line, so that each of these
    // tables has something to lose.
    bd->Ejecuta(QStringLiteral("INSERT INTO FA_COTIZACION_NIT VALUES ('E01', 'S1', 1, '111-1', 'Ana', NULL);"
                               "INSERT INTO FA_COTIZACION_OBS VALUES ('E01', 'S1', 1, 'Urgente')"));
    Cotizacion(2);
    Abre();
    Muestra(1);
    Alt('E');
    EXPECT_EQ(Modo(), QStringLiteral("Eliminando"));
    dialogos.Responde(Boton_Si);
    // Alt+E only put the form in delete mode; the question comes with Acepta, and its answer has
    // to be waiting by then.
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("¿¿¿ Está seguro de eliminar el documento : 1 ???  La eliminación NO TIENE "
                                                                  "REVERSION y perderá toda la información de los productos !!!")}));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(NUMERO_COTIZACION::text, ' ') FROM FA_COTIZACION_ENC")), QStringLiteral("2"));
    // Only quotation 1 has an identity and a remark, so those tables are counted whole. The lines
    // need the filter because quotation 2 keeps its own.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT (SELECT count(*) FROM FA_COTIZACION_DET WHERE NUMERO_COTIZACION = 1) + "
                                       "(SELECT count(*) FROM FA_COTIZACION_NIT) + (SELECT count(*) FROM FA_COTIZACION_OBS)")),
              QStringLiteral("0"));
    EXPECT_EQ(Documentos_Lista(), QStringLiteral("2=C"));
}

TEST_F(Cotizaciones, AnularGuardaElMotivoYSoloCambiaUnaCotizacionCotizada)
{
    Cotizacion(1);
    Cotizacion(2);
    Abre();
    Casilla("Anulado")->setChecked(true);
    Muestra(1);
    // Declining the question changes nothing.
    dialogos.Responde(Boton_No);
    Alt('X');
    EXPECT_EQ(Guardada(1), QStringLiteral("C:-:224.00:224.00"));
    dialogos.Responde(Boton_Si);
    // The reason is asked after the question, and both replies are queued before the key is
    // pressed. Its apostrophes would end an SQL literal early if they were not handled, so it also
    // checks that such text is stored unchanged.
    Responde_Motivo(QStringLiteral("Ya no lo quiere, dijo 'no'"));
    Alt('X');
    const QString pregunta = QStringLiteral("Está seguro de anular la cotización número: 1?  Esta operación NO TIENE REVERSION.");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({pregunta, pregunta}));
    // The whole annulment is read in one row: state, reason code, remark, user and date. Both user
    // names go through upper because the login's case may differ from the stored one.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ESTADO_COTIZACION || ':' || rtrim(VALOR_MOTIVO) || ':' || OBS_CANCELACION || ':' || "
                                       "(upper(USUARIO_CANCELO) = upper('%1')) || ':' || (FECHA_CANCELO IS NOT NULL) "
                                       "FROM FA_COTIZACION_ENC WHERE NUMERO_COTIZACION = 1")
                            .arg(bd->Usuario())),
              QStringLiteral("X:DES:Ya no lo quiere, dijo 'no':true:true"));
    // Shown annulled, with its reason, in query mode; its lines stay.
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    // Quotation 1 is still listed only because the Anulado filter was checked at the start of the
    // test.
    EXPECT_EQ(Documentos_Lista(), QStringLiteral("1=X 2=C"));
    EXPECT_EQ(Lista("ESTADO_COTIZACION")->currentText(), QStringLiteral("X: Anulado"));
    EXPECT_EQ(Etiqueta("VALOR_MOTIVO")->text(), QStringLiteral("DES: Desistió el cliente"));
    EXPECT_EQ(Lineas(1), QStringLiteral("P1/UN=2"));
    EXPECT_FALSE(Boton("Anular")->isEnabled());

    // A quotation turned into an order by someone else meanwhile is not annulled.
    Muestra(2);
    // The row is changed directly in the table after it was shown, so the form still takes it for
    // a quoted one and lets Alt+X through.
    bd->Ejecuta(QStringLiteral("UPDATE FA_COTIZACION_ENC SET ESTADO_COTIZACION = 'P', NUMERO_PEDIDO = 77 WHERE NUMERO_COTIZACION = 2"));
    dialogos.Responde(Boton_Si);
    Responde_Motivo(QStringLiteral("Tarde"));
    Alt('X');
    // The refusal comes after the question, which means that the state is read again at that
    // moment and not taken from what is on screen.
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Está seguro de anular la cotización número: 2?  Esta operación NO TIENE REVERSION."),
                           QStringLiteral("Se detectó que la cotización no está disponible para: ANULAR, porque no está COTIZADA")}));
    EXPECT_EQ(Guardada(2), QStringLiteral("P:77:224.00:224.00"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT (VALOR_MOTIVO IS NULL)::text FROM FA_COTIZACION_ENC WHERE NUMERO_COTIZACION = 2")),
              QStringLiteral("true"));
    // Quotation 2 is gone from the list although nothing was annulled: the list was read again
    // after the refusal, and the Pedido filter is off.
    EXPECT_EQ(Documentos_Lista(), QStringLiteral("1=X"));
}

TEST_F(Cotizaciones, PedidoConvierteLaCotizacionMuestraElNumeroYNoSeRepite)
{
    Cotizacion(1, "C", 3);
    // The billing name differs from the client's own, Ana, so finding it later in the order proves
    // that it was copied from the quotation and not taken from the client.
    bd->Ejecuta(QStringLiteral("INSERT INTO FA_COTIZACION_NIT VALUES ('E01', 'S1', 1, '111-1', 'Ana S.A.', 'Calle 1')"));
    Cotizacion(2);
    Abre();
    Muestra(1);
    // Declining the question makes no order.
    dialogos.Responde(Boton_No);
    Alt('I');
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_PEDIDO_ENC")), QStringLiteral("0"));
    dialogos.Responde(Boton_Si);
    Alt('I');
    const QString pregunta = QStringLiteral("Está seguro de generar el pedido correspondiente a la cotización: 1?  Esta operación NO TIENE "
                                            "REVERSION.");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({pregunta, pregunta, QStringLiteral("Se generó correctamente el pedido: 1")}));
    // The order exists with the quotation's lines and identity, and refers to it.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NUMERO_PEDIDO || ':' || ESTADO_PEDIDO || ':' || NUMERO_COTIZACION || ':' || CODIGO_CLIENTE "
                                       "FROM FA_PEDIDO_ENC")),
              QStringLiteral("1:P:1:1"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PRODUCTO) || '/' || rtrim(CODIGO_UM) || '=' || CANTIDAD_UM::float8, ' ') "
                                       "FROM FA_PEDIDO_DET")),
              QStringLiteral("P1/UN=3"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NOMBRE_FACTURA FROM FA_PEDIDO_NIT")), QStringLiteral("Ana S.A."));
    // section with 0 and 1 keeps the first two parts, the state and the order's number, and leaves
    // the totals out of the comparison.
    EXPECT_EQ(Guardada(1).section(QLatin1Char(':'), 0, 1), QStringLiteral("P:1"));
    // Only quoted ones are listed: it leaves the list; with orders listed it shows the order.
    EXPECT_EQ(Documentos_Lista(), QStringLiteral("2=C"));
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    Casilla("Pedido")->setChecked(true);
    Muestra(1);
    EXPECT_EQ(Lista("ESTADO_COTIZACION")->currentText(), QStringLiteral("P: Pedido"));
    EXPECT_EQ(Etiqueta("NUMERO_PEDIDO")->text(), QStringLiteral("1"));
    EXPECT_FALSE(Boton("Pedido")->isEnabled());

    // The second conversion, by a list that still shows it quoted, is refused by the database.
    Muestra(2);
    bd->Ejecuta(QStringLiteral("UPDATE FA_COTIZACION_ENC SET ESTADO_COTIZACION = 'P', NUMERO_PEDIDO = 77 WHERE NUMERO_COTIZACION = 2"));
    ASSERT_TRUE(Boton("Pedido")->isEnabled());
    dialogos.Responde(Boton_Si);
    Alt('I');
    const QStringList textos = dialogos.Toma_Textos();
    // Three texts are expected: the question, the database's error and the form's notice. The
    // count is asserted first because the later ones are read by position.
    ASSERT_EQ(textos.size(), 3);
    EXPECT_TRUE(textos[1].contains(QStringLiteral("La cotización 2 ya fue convertida en pedido, IMPOSIBLE EFECTUAR LA OPERACION"))) << textos[1].toStdString();
    EXPECT_EQ(textos[2], QStringLiteral("No se pudo generar el pedido de la cotización: 2"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_PEDIDO_ENC")), QStringLiteral("1"));
    EXPECT_EQ(Guardada(2).section(QLatin1Char(':'), 0, 1), QStringLiteral("P:77"));
}

TEST_F(Cotizaciones, UnGuardadoRechazadoNoDejaNadaYLaFormaQuedaComoEstaba)
{
    // The counter of quotations is ahead of the stored ones: the preview says 1, a save draws 10.
    bd->Ejecuta(QStringLiteral("INSERT INTO FA_CORRELATIVO_DOCUMENTO (CODIGO_EMPRESA, CODIGO_SUCURSAL, TIPO_CORR, ULTIMO_NUMERO) "
                               "VALUES ('E01', 'S1', 'C', 9)"));
    // In PostgreSQL the plus binds tighter than the double bar, so headers and lines are added
    // first and the counter is joined after. Nothing stored and the counter at 9 reads 0:9.
    const QString nada = QStringLiteral("SELECT (SELECT count(*) FROM FA_COTIZACION_ENC) + (SELECT count(*) FROM FA_COTIZACION_DET) || ':' || "
                                        "(SELECT ULTIMO_NUMERO FROM FA_CORRELATIVO_DOCUMENTO WHERE TIPO_CORR = 'C')");
    Abre();
    Nueva("3");
    // The right to operate is withdrawn while the quotation is typed.
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_OPE = 0"));
    Acepta();
    QStringList textos = dialogos.Toma_Textos();
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].contains(QStringLiteral("Usted no posee acceso para operar"))) << textos[0].toStdString();
    // The right is checked by the database at the moment of saving; the form opened while the user
    // still had it and let the quotation be typed.
    EXPECT_EQ(bd->Valor(nada), QStringLiteral("0:9"));
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_OPE = 1"));
    // A seller the database does not know is refused after the number was drawn: it is given back.
    Caja("CODIGO_VENDEDOR")->setText(QStringLiteral("V9"));
    Acepta();
    textos = dialogos.Toma_Textos();
    EXPECT_EQ(textos.size(), 1) << textos.join(QLatin1Char('|')).toStdString();
    // Had the number stayed drawn, the counter would read 10 and the next quotation would leave a
    // gap.
    EXPECT_EQ(bd->Valor(nada), QStringLiteral("0:9"));
    // Still adding, with what was typed and the previewed number.
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Caja("NUMERO_COTIZACION")->text(), QStringLiteral("1"));
    EXPECT_EQ(Caja("CODIGO_CLIENTE")->text(), QStringLiteral("1"));
    // The typed line has to survive both refusals, since the save further down uses it without
    // entering it again.
    ASSERT_EQ(Detalle()->MaxRows(), 1);
    EXPECT_EQ(Detalle()->Celda_Texto(3, 1).trimmed(), QStringLiteral("P1"));
    // Set right, the same save goes through.
    Caja("CODIGO_VENDEDOR")->setText(QStringLiteral("V1"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // The counter goes from 9 to 10, so the quotation is stored under 10 although the form
    // announced 1, and the form must then show the stored number.
    EXPECT_EQ(Lineas(10), QStringLiteral("P1/UN=3"));
    EXPECT_EQ(Caja("NUMERO_COTIZACION")->text(), QStringLiteral("10"));

    // A change to a quotation converted meanwhile is refused whole; the form keeps the change.
    ASSERT_EQ(Modo(), QStringLiteral("Modificando"));
    Entra("4");
    bd->Ejecuta(QStringLiteral("UPDATE FA_COTIZACION_ENC SET ESTADO_COTIZACION = 'P', NUMERO_PEDIDO = 77"));
    Acepta();
    textos = dialogos.Toma_Textos();
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].contains(QStringLiteral("La cotización 10 ya fue convertida en pedido"))) << textos[0].toStdString();
    // The 4 typed now must not reach the table: a change saved in part would show 7 here.
    EXPECT_EQ(Lineas(10), QStringLiteral("P1/UN=3"));
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(Caja("NUMERO_COTIZACION")->text(), QStringLiteral("10"));
    EXPECT_EQ(forma->Lineas->CANTIDAD->text(), QStringLiteral("4"));
}

TEST_F(Cotizaciones, ImprimeLaCotizacionEnCualquierEstado)
{
    Cotizacion(3, "P", 4);
    // The total is set to match the four units at 112.00, 4 x 112.00 = 448.00, so that the printed
    // line and the printed total agree.
    bd->Ejecuta(QStringLiteral("UPDATE FA_COTIZACION_ENC SET NUMERO_PEDIDO = 12, MONTO_TOTAL = 448;"
                               "INSERT INTO FA_COTIZACION_NIT VALUES ('E01', 'S1', 3, '111-1', 'Ana', 'Calle 1')"));
    QString texto;
    ASSERT_EQ(Imprime_Plantilla("FA_Cotizacion.rpt",
                                {QStringLiteral("_empresa='E01'"), QStringLiteral("_sucursal='S1'"), QStringLiteral("_num_docto=3")}, &texto),
              1);
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("Uno")), QStringLiteral("Uno COTIZACION 3"));
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("Central")), QStringLiteral("Central Estado: Pedido"));
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("Pedido:")), QStringLiteral("Pedido: 12"));
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("Cliente:")), QStringLiteral("Cliente: Ana NIT: 111-1"));
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("4 UN")), QStringLiteral("4 UN P1 Camisa 112.00 448.00"));
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("Q")), QStringLiteral("Q Total: 448.00"));
    // From the form: the preview of the quotation shown.
    Abre();
    // Without this filter the list would be empty, as the only quotation is converted, and
    // printing would answer that there are no records.
    Casilla("Pedido")->setChecked(true);
    const QString pdf = carpeta.filePath(QStringLiteral("vista.pdf"));
    // The preview's handler is put in place before Alt+D, because the dialog opens during the key
    // press.
    Vista_Previa_PDF(dialogos, pdf);
    Alt('D');
    // The size of a file that does not exist is 0, so this one check covers both a preview that
    // wrote nothing and one that never wrote the file.
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

// A quotation from beginning to end as a user goes through it in KVL_FA, every control reached by
// its caption: opened from the menu, entered, printed and turned into an order that the orders'
// form then shows; another entered and annulled.
TEST_F(Cotizaciones, DesdeElMenuUnaCotizacionSeIngresaImprimeYConvierteYOtraSeAnula)
{
    auto menu = Abre_Desde_Menu("Cotizaciones", "B_COTIZA");
    ASSERT_NE(forma, nullptr);
    const auto toma = [this](const char* cantidad) { return Toma("V1", "1", "", "P1", cantidad); };

    // The first quotation: 3 shirts, saved, numbered and totalled by the database.
    const int primera = toma("3");
    // The test stops if the number is not 1, because the texts and rows expected below are written
    // for that number.
    ASSERT_EQ(primera, 1);
    EXPECT_EQ(Lineas(primera), QStringLiteral("P1/UN=3"));
    EXPECT_EQ(Guardada(primera).section(QLatin1Char(':'), 2, 2), Guardada(primera).section(QLatin1Char(':'), 3, 3));
    // Printed to the preview.
    const QString pdf = carpeta.filePath(QStringLiteral("cotizacion.pdf"));
    Vista_Previa_PDF(dialogos, pdf);
    Alt('D');
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    // Turned into an order.
    dialogos.Responde(Boton_Si);
    Alt('I');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Está seguro de generar el pedido correspondiente a la cotización: 1?  Esta operación NO TIENE "
                                          "REVERSION."),
                           QStringLiteral("Se generó correctamente el pedido: 1")}));
    EXPECT_EQ(Guardada(primera).section(QLatin1Char(':'), 0, 1), QStringLiteral("P:1"));
    // Each table holds a single row at this point, so the join needs no condition. It has to run
    // before the second quotation is entered, which would add a second pair.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT (e.MONTO_TOTAL = c.MONTO_TOTAL)::text FROM FA_PEDIDO_ENC e, FA_COTIZACION_ENC c")),
              QStringLiteral("true"));

    // The second quotation: 2 shirts, then annulled with its reason.
    const int segunda = toma("2");
    ASSERT_EQ(segunda, 2);
    // Toma leaves the form changing the quotation it saved, so it is put back in query mode before
    // annulling.
    Opcion("Consultar");
    dialogos.Responde(Boton_Si);
    Responde_Motivo(QStringLiteral("No vino"));
    Alt('X');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Está seguro de anular la cotización número: 2?  Esta operación NO TIENE REVERSION.")}));
    EXPECT_EQ(Guardada(segunda).section(QLatin1Char(':'), 0, 0), QStringLiteral("X"));
    // Still one order: neither entering nor annulling the second quotation made another.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_PEDIDO_ENC")), QStringLiteral("1"));

    // The orders' form, from the same menu, shows the order with the quotation it came from.
    QAction* pedidos = nullptr;
    // The ampersand that marks the Alt letter is removed before comparing, and only an enabled
    // entry is taken, since triggering a disabled one would open nothing.
    for (QAction* a : menu->findChildren<QAction*>())
        if (a->text().remove(QLatin1Char('&')) == QLatin1String("Pedidos") && a->isEnabled()) pedidos = a;
    ASSERT_NE(pedidos, nullptr);
    pedidos->trigger();
    QApplication::processEvents();
    // The cast gives null both when no form is open under that key and when it is of another
    // class, and the assertion below stops the test in either case.
    auto* orden = qobject_cast<selFAC_PEDIDO*>(menu->Forma_Abierta(QStringLiteral("B_PEDIDO")));
    ASSERT_NE(orden, nullptr);
    // The order is dated today: the list's range is taken to it.
    orden->FECHA_F->setDate(
        QDate::fromString(bd->Valor(QStringLiteral("SELECT to_char(FECHA_PEDIDO, 'YYYY-MM-DD') FROM FA_PEDIDO_ENC")), Qt::ISODate));
    EXPECT_EQ(orden->NUMERO->text(), QStringLiteral("1"));
    EXPECT_EQ(orden->findChild<QLabel*>(QStringLiteral("NUMERO_COTIZACION"))->text(), QStringLiteral("1"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());

    // Both forms are closed and their events run while the main window still exists. The global
    // pointer is cleared before menu goes out of scope and destroys that window.
    orden->close();
    forma->close();
    QApplication::processEvents();
    forma = nullptr;
    Forma_Principal = nullptr;
}

}  // namespace

namespace {

// On the demonstration data, as a user of KVL_FA goes through it in its 1024x768 work area: a
// quotation entered by the captions, saved, printed, turned into an order; another annulled.
TEST_F(Cotizaciones, SobreLosDatosDeDemostracionDesdeElMenu)
{
    // A second database, apart from the fixture's, holds the demonstration data. It is declared
    // first, so it is destroyed after everything in this test that uses it.
    BaseDatosPrueba demo;
    demo.Carga_Demostracion();
    // The login running the test is registered as a user with the three rights and given company
    // 01. arg fills every %1, so one value serves both inserts.
    demo.Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, PERMITE_IMP) "
                                "VALUES ('%1', 'Prueba', 'Demo', 1, 1, 1);"
                                "INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', '01')")
                     .arg(demo.Usuario()));
    // The application's connection to the fixture's database is dropped before the demonstration
    // one is opened, so the form works on the new data from its first query.
    Desconecta_BD();
    ASSERT_TRUE(demo.Conecta());
    auto menu = Abre_Desde_Menu("Cotizaciones", "B_COTIZA", "01", QSize(1024, 768));
    ASSERT_NE(forma, nullptr);
    auto* subventana = qobject_cast<QMdiSubWindow*>(forma->parentWidget());
    ASSERT_NE(subventana, nullptr);
    // A subwindow's geometry is given in the coordinates of the area's viewport, so containment
    // means that the form fits the work area without being cut off.
    EXPECT_TRUE(menu->Area->viewport()->rect().contains(subventana->geometry()));
    // The header's captions are as wide as their words: the list markers stand at their ends.
    for (const char* leyenda : {"lblCODIGO_CLIENTE", "lblCODIGO_VENDEDOR"})
        EXPECT_LE(Etiqueta(leyenda)->width(), Etiqueta(leyenda)->sizeHint().width()) << leyenda;
    // The client has two identities: the user names the one to bill.
    const auto toma = [this](const char* cantidad) { return Toma("V01", "2", "CF", "CAM001", cantidad); };
    const int primera = toma("3");
    EXPECT_GT(primera, 0);
    EXPECT_EQ(demo.Valor(QStringLiteral("SELECT ESTADO_COTIZACION || ':' || (MONTO_TOTAL > 0) FROM FA_COTIZACION_ENC WHERE NUMERO_COTIZACION = %1")
                             .arg(primera)),
              QStringLiteral("C:true"));
    const QString pdf = carpeta.filePath(QStringLiteral("demo.pdf"));
    Vista_Previa_PDF(dialogos, pdf);
    Alt('D');
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    QString texto;
    ASSERT_EQ(Imprime_Plantilla("FA_Cotizacion.rpt",
                                {QStringLiteral("_empresa='01'"), QStringLiteral("_sucursal='01'"), QStringLiteral("_num_docto=%1").arg(primera)},
                                &texto),
              1);
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("Cliente:")), QStringLiteral("Cliente: Consumidor Final NIT: CF"));
    // The line's amount follows from its quantity and price: 3 x 225.00 = 675.00.
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("3 UNI")), QStringLiteral("3 UNI CAM001 Camisa Oxford manga larga 225.00 675.00"));
    dialogos.Responde(Boton_Si);
    Alt('I');
    const QStringList pedido = dialogos.Toma_Textos();
    ASSERT_EQ(pedido.size(), 2) << pedido.join(QLatin1Char('|')).toStdString();
    // Only the beginning is compared, because the number the order gets depends on what the
    // demonstration data already holds.
    EXPECT_TRUE(pedido[1].startsWith(QStringLiteral("Se generó correctamente el pedido: "))) << pedido[1].toStdString();
    EXPECT_EQ(demo.Valor(QStringLiteral("SELECT ESTADO_COTIZACION FROM FA_COTIZACION_ENC WHERE NUMERO_COTIZACION = %1").arg(primera)),
              QStringLiteral("P"));
    const int segunda = toma("2");
    // Numbers are compared with each other and not with fixed values, so the test does not depend
    // on how many quotations the data starts with.
    EXPECT_EQ(segunda, primera + 1);
    Opcion("Consultar");
    dialogos.Responde(Boton_Si);
    Responde_Motivo(QStringLiteral("No vino"));
    Alt('X');
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(demo.Valor(QStringLiteral("SELECT ESTADO_COTIZACION || ':' || VALOR_MOTIVO FROM FA_COTIZACION_ENC WHERE NUMERO_COTIZACION = %1")
                             .arg(segunda)),
              QStringLiteral("X:DES"));
    forma->close();
    QApplication::processEvents();
    forma = nullptr;
    Forma_Principal = nullptr;
    // The order of the ending matters: the window goes first, then the connection it used, and
    // last the database itself when demo leaves its scope.
    menu.reset();
    Desconecta_BD();
}

// The operator alone, with no other right, registers a quotation with its line, identity,
// discount device and remark; the authoriser alone changes one another user entered and annuls it.
TEST_F(Cotizaciones, ElOperadorSoloLaRegistraYElAutorizadorSoloCambiaYAnulaLaDeOtro)
{
    EXPECT_EQ(Deja_Solo_Derecho(*bd, bd->Usuario(), QStringLiteral("OPE")), QStringLiteral("ope usuario"));
    Abre();
    Alt('A');
    QTest::keyClicks(Caja("CODIGO_VENDEDOR"), QStringLiteral("V1"));
    QTest::keyClicks(Caja("CODIGO_CLIENTE"), QStringLiteral("3"));
    Pestanas()->setCurrentIndex(2);
    // The discount device and the identity are written to their boxes directly. The save must pick
    // them up although another tab is in front when it runs.
    Caja("CODIGO_DESCUENTO")->setText(QStringLiteral("HUE-3"));
    Caja("NIT_CLIENTE")->setText(QStringLiteral("333-1"));
    Pestanas()->setCurrentIndex(5);
    Campo<QTextEdit>("OBSERVACION_COTIZACION")->setPlainText(QStringLiteral("Del operador"));
    Pestanas()->setCurrentIndex(0);
    Entra("3");
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // The closing 111 is three counts side by side, one identity, one discount and one remark, and
    // not a quantity. A part that was not stored would show as a 0 in its place.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(NUMERO_COTIZACION || ':' || USUARIO_CREACION, ' ') || ' ' || "
                                       "(SELECT count(*) FROM FA_COTIZACION_NIT) || (SELECT count(*) FROM FA_COTIZACION_DESCUENTO) || "
                                       "(SELECT count(*) FROM FA_COTIZACION_OBS) FROM FA_COTIZACION_ENC")),
              QStringLiteral("1:%1 111").arg(bd->Usuario()));
    EXPECT_EQ(Lineas(1), QStringLiteral("P1/UN=3"));
    // The operator's form is closed before the rights change, so the authoriser's part starts with
    // a form opened under the new ones.
    forma->close();
    QApplication::processEvents();

    // This quotation is stored as created by another user, so being its creator cannot be what
    // lets the authoriser change it.
    Cotizacion(2, "C", 2, "otro");
    EXPECT_EQ(Deja_Solo_Derecho(*bd, bd->Usuario(), QStringLiteral("AUT")), QStringLiteral("aut usuario"));
    Abre();
    Muestra(2);
    Alt('M');
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    Entra("1");
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // The stored two units plus the one entered: 2 + 1 = 3.
    EXPECT_EQ(Lineas(2), QStringLiteral("P1/UN=3"));
    Opcion("Consultar");
    dialogos.Responde(Boton_Si);
    Responde_Motivo(QStringLiteral("Del autorizador"));
    Alt('X');
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(Guardada(2).left(2), QStringLiteral("X:"));
}

}  // namespace
