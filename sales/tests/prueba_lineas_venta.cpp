// The lines of a sales document: a product entered adds to its line in the same unit or opens
// another, brings its add-ons (a circle of add-ons ends), a quantity alone replaces the last line's,
// the save sends the marked lines only and stops at the first refused one, and the pick lists add
// the product chosen at once.
#include "frame/db/Conexion.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Teclas.h"
#include "products/tests/DatosProducto.h"
#include "products/tests/PruebaProductos.h"
#include "sales/LineasVenta.h"
#include "sales/tests/DocumentoPrueba.h"
#include "tests/support/ManosGrid.h"
#include "tests/support/VentanasHijas.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

// Puts the lines panel into a test document and drives it as a sales form would. Product, unit and
// quantity go through the entry boxes into the grid, and from there to the database when a test
// saves. The document records what the panel asks of it: accepts, tab changes and refreshed
// totals.
class LineasVentaPrueba : public PruebaProductos {
protected:
    // Runs once for the whole suite, so these products, links and tables are shared by its tests.
    // It hides the base class's function of the same name and must call it first to have the
    // connection.
    static void SetUpTestSuite()
    {
        PruebaProductos::SetUpTestSuite();
        // The sale's rows are written by a user of the system.
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE) VALUES ('%1', 'V', 'L', 1)")
                        .arg(bd->Usuario()));
        bd->Ejecuta(Datos_Hijos_Producto());
        // P005 has two units, and only UN is marked for invoicing, so an entry without a unit
        // takes UN. The links differ on purpose: P001 brings a fixed 4 of P003, while P003 brings
        // P001 with a NULL quantity, which follows the quantity typed. The CHECK on PRUEBA_LINEAS
        // refuses P003 and so gives the save test a line that fails.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, ESTADO_PRODUCTO, CODIGO_TIPO_PROD, "
            "CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA) VALUES "
            "('E01', 'P005', 'Botón', 'A', 'ABA', 'NAD', 'A', 'GRA', 'ALF');"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM) "
            "VALUES ('E01', 'P005', 'UN', 'Unidad', 1, 'A'), ('E01', 'P005', 'CJ', 'Caja', 10, 'A');"
            "INSERT INTO IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, USO_UM) VALUES ('E01', 'P005', 'UN', 'FACT');"
            // P001 and P003 bring each other: a circle. P004 is made of P001: it stays one line.
            "INSERT INTO IN_PRODUCTO_ASOCIADO (CODIGO_EMPRESA, CODIGO_PRODUCTO, PRODUCTO_ASOCIADO, CODIGO_UM, CANTIDAD_ASOCIADA) "
            "VALUES ('E01', 'P001', 'P003', 'RL', 4), ('E01', 'P003', 'P001', 'UN', NULL), ('E01', 'P004', 'P001', 'UN', 1);"
            "UPDATE IN_PRODUCTO SET PRODUCTO_COMPUESTO = 'S' WHERE CODIGO_EMPRESA = 'E01' AND CODIGO_PRODUCTO = 'P004';"
            "CREATE TABLE PRUEBA_LINEAS (FILA integer, PRODUCTO varchar(30) CHECK (PRODUCTO <> 'P003'), UM char(5), "
            "CANTIDAD numeric(25,10), CORRELATIVO integer);"
            "GRANT ALL ON PRUEBA_LINEAS TO kvl_usuario;"
            "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E01', 'S1', 'Central');"
            "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA) "
            "VALUES ('E01', 'S1', 'A', 'Serie A', 'A', 'S');"));
    }
    // Invoice 1 of series A, pending and without lines.
    static void Factura()
    {
        // The creator is the connected login, the user added when the suite was set up. Tests that
        // insert lines of invoice 1 call this first.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA, CODIGO_CLIENTE, "
            "CODIGO_MONEDA, USUARIO_CREACION) VALUES ('E01', 'S1', 'A', 1, current_date, 0, 'GTQ', '%1')").arg(bd->Usuario()));
    }
    void SetUp() override
    {
        PruebaProductos::SetUp();
        // Only the rows that tests write are emptied, lines before their headers; the products and
        // links of the suite stay.
        bd->Ejecuta(QStringLiteral("DELETE FROM PRUEBA_LINEAS; DELETE FROM FA_FACTURA_DET; DELETE FROM FA_FACTURA_ENC;"));
        documento = std::make_unique<DocumentoPrueba>();
        // Mode 3 is modifying. In these tests 1 is adding and 4 is querying; the document and the
        // panel each hold the mode, so both are told.
        documento->Modo_Forma = 3;
        // The document is passed as the parent, so it owns the panel and this raw pointer needs no
        // delete.
        lineas = new LineasVenta(*documento, documento.get());
        documento->Coloca(lineas);
        // The columns have to exist before Habilita, which locks or opens their cells according to
        // the mode.
        lineas->Define_Grid();
        lineas->Habilita(3);
        // Keys reach the panel before the focused box does. Teclado takes the key by reference and
        // can consume it, which is how a keypad digit pressed in the product box ends up in the
        // quantity.
        Instala_Vista_Previa(documento.get(), [this](int& tecla, int shift) { lineas->Teclado(tecla, shift); });
        // Accepting the document takes the typed line, so a choice in a pick list, which accepts,
        // adds its product without another key.
        documento->al_aceptar = [this] { lineas->Toma_Linea(); };
        documento->show();
        documento->activateWindow();
        // Focus and key tests need an active window. A fatal failure in SetUp makes the framework
        // skip the test body, so no test runs on with keys going nowhere.
        ASSERT_TRUE(QTest::qWaitForWindowActive(documento.get()));
    }
    void TearDown() override
    {
        // The document goes first, and the panel with it, while what the base class provides is
        // still there.
        documento.reset();
        PruebaProductos::TearDown();
    }
    // Sets all three boxes, so an empty argument also wipes what an earlier entry left. The result
    // is Toma_Linea's: false when the entry is refused or incomplete, true when it was taken or
    // there was nothing to take.
    bool Linea(const char* producto, const char* um, const char* cantidad)
    {
        lineas->PRODUCTO->setText(QString::fromUtf8(producto));
        lineas->UM->setText(QLatin1String(um));
        lineas->CANTIDAD->setText(QLatin1String(cantidad));
        return lineas->Toma_Linea();
    }
    // Each row as product/unit=quantity, followed by its mark.
    QString Filas() const
    {
        // Columns 3, 2, 1 and 18 hold product, unit, quantity and mark. Rows count from 1, because
        // row 0 is the heading. An asterisk in the mark means the row is still to be saved.
        QStringList r;
        const Grid* g = lineas->DETALLE;
        for (int f = 1; f <= g->MaxRows(); ++f)
            r << g->Celda_Texto(3, f) + QLatin1Char('/') + g->Celda_Texto(2, f) + QLatin1Char('=') + g->Celda_Texto(1, f)
                    + g->Celda_Texto(18, f);
        return r.join(QLatin1Char(' '));
    }
    std::unique_ptr<DocumentoPrueba> documento;
    LineasVenta* lineas = nullptr;
};

TEST_F(LineasVentaPrueba, ProductoSumaEnSuUnidadYOtraUnidadAbreOtraLinea)
{
    struct Caso {
        const char *producto, *um, *cantidad, *filas;
    };
    // Each case builds on the grid the one before left. UN goes 2, then 2 + 3 = 5, then 5 + 1001.5
    // = 1006.5, the comma being read as a thousands separator. CJ opens its own row. P002 without
    // unit or quantity takes SV and 1. The decimals come from the product: three for P005, none
    // for P002.
    for (const Caso& c : {Caso{"P005", "", "2", "P005/UN=2.000*"}, Caso{"P005", "", "3", "P005/UN=5.000*"},
                          Caso{"P005", "CJ", "1", "P005/UN=5.000* P005/CJ=1.000*"},
                          Caso{"P005", "UN", "1,001.5", "P005/UN=1006.500* P005/CJ=1.000*"},
                          Caso{"P002", "", "", "P005/UN=1006.500* P005/CJ=1.000* P002/SV=1*"}}) {
        EXPECT_TRUE(Linea(c.producto, c.um, c.cantidad)) << c.producto << c.um << c.cantidad;
        EXPECT_EQ(Filas(), QLatin1String(c.filas)) << c.producto << c.um << c.cantidad;
    }
    EXPECT_EQ(lineas->DETALLE->Celda_Texto(4, 1), QStringLiteral("Botón"));
    EXPECT_EQ(lineas->DETALLE->Celda_Texto(4, 3), QStringLiteral("Instalación"));
    // A new line empties the entry; a line added to keeps what was typed.
    EXPECT_EQ(lineas->PRODUCTO->text(), QString());
    // The entry box is empty by now, but the product and unit of the last line remain here.
    EXPECT_EQ(lineas->Producto_Actual, QStringLiteral("P002"));
    EXPECT_EQ(lineas->UM_Actual, QStringLiteral("SV"));
    EXPECT_TRUE(Linea("P005", "CJ", "2"));
    EXPECT_EQ(lineas->PRODUCTO->text(), QStringLiteral("P005"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

// "Producto" (Alt+1) opens one more enquiry each time: of the typed product, else of the active
// line's; with neither it tells how to choose one.
TEST_F(LineasVentaPrueba, ProductoAbreUnaConsultaPorPulsacion)
{
    const QString aviso = QStringLiteral("Ingrese un producto válido ó posicionese en el detalle que desea consultar");
    auto alt1 = [this] { QTest::keyClick(documento.get(), Qt::Key_1, Qt::AltModifier); };
    QAction* boton = lineas->CONPROD->findChild<QAction*>(QStringLiteral("Producto"));
    ASSERT_NE(boton, nullptr);
    EXPECT_EQ(boton->toolTip(), QStringLiteral("Consulta detallada del producto"));
    EXPECT_EQ(boton->text(), QStringLiteral("&1"));
    const QAction* movimiento = lineas->CONPROD->findChild<QAction*>(QStringLiteral("Movimiento"));
    ASSERT_NE(movimiento, nullptr);
    EXPECT_EQ(movimiento->toolTip(), QStringLiteral("Consulta detallada de movimiento(s) generado(s)"));
    alt1();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{aviso});
    // Closes the open enquiries and returns the product of each, so an empty list proves that the
    // notice came alone.
    EXPECT_TRUE(Cierra_Consultas_Producto().isEmpty());
    ASSERT_TRUE(Linea("P005", "", "2"));
    ASSERT_TRUE(Linea("P002", "", ""));
    lineas->PRODUCTO->clear();
    // This call counts from 0, unlike Celda_Texto, so it makes P005's row the active one, the row
    // the grid's own functions call 1.
    lineas->DETALLE->setCurrentCell(0, 0);
    alt1();
    alt1();
    EXPECT_EQ(Tope_Pila(), 0);
    // Two presses leave two windows on the same product: an enquiry already open is not reused.
    // They do not go on the window stack either, whose top stays at 0.
    EXPECT_EQ(Cierra_Consultas_Producto(), (QStringList{QStringLiteral("P005"), QStringLiteral("P005")}));
    lineas->PRODUCTO->setText(QStringLiteral("P002"));
    // The action is named Producto and is called here in lower case, so the name is matched
    // without regard to case. The typed P002 wins over the active line, which is still P005.
    lineas->CONPROD_ButtonClick(QStringLiteral("producto"));
    EXPECT_EQ(Cierra_Consultas_Producto(), QStringList{QStringLiteral("P002")});
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    lineas->PRODUCTO->clear();
}

// The cases share one grid. The second P001 raises its own line from 2 to 3 but leaves P003 at its
// fixed 4. Entering 2.5 MT of P003 then opens a third row and adds 2.5 to P001, giving 5.5. P004
// is made of P001, yet P001 stays at 5.5.
TEST_F(LineasVentaPrueba, AsociadosSonLineasYUnCirculoTermina)
{
    struct Caso {
        const char *producto, *um, *cantidad, *filas;
    };
    // P001 brings 4 RL of P003 (its own quantity); P003 would bring P001 back, which is being expanded.
    // P003 entered alone brings P001 in the quantity typed, added to P001's line in that unit; a
    // composite product stays alone.
    for (const Caso& c : {Caso{"P001", "UN", "2", "P001/UN=2.000* P003/RL=4.00000*"},
                          Caso{"P001", "UN", "1", "P001/UN=3.000* P003/RL=4.00000*"},
                          Caso{"P003", "MT", "2.5", "P001/UN=5.500* P003/RL=4.00000* P003/MT=2.50*"},
                          Caso{"P004", "UN", "1", "P001/UN=5.500* P003/RL=4.00000* P003/MT=2.50* P004/UN=1.000*"}})
    {
        EXPECT_TRUE(Linea(c.producto, c.um, c.cantidad)) << c.producto << c.um << c.cantidad;
        EXPECT_EQ(Filas(), QLatin1String(c.filas)) << c.producto << c.um << c.cantidad;
    }
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

// P003 brings P001 without a quantity of its own, so the two lines go together. With both marks
// wiped, as on stored lines, typing 7 in the first must give both the 7 and mark both again;
// otherwise the save would leave out the changed add-on.
TEST_F(LineasVentaPrueba, CantidadCambiadaEnElGridReemplazaLaDeSusAsociados)
{
    ASSERT_TRUE(Linea("P003", "RL", "1"));
    ASSERT_EQ(Filas(), QStringLiteral("P003/RL=1.00* P001/UN=1.00000*"));
    lineas->DETALLE->Asigna_Texto(18, 1, QString());
    lineas->DETALLE->Asigna_Texto(18, 2, QString());
    Escribe_Celda(lineas->DETALLE, 1, 1, QStringLiteral("7"));
    EXPECT_EQ(Filas(), QStringLiteral("P003/RL=7.00* P001/UN=7.00000*"));
}

TEST_F(LineasVentaPrueba, EntradaIncompletaNoAgregaLinea)
{
    struct Caso {
        const char *producto, *um, *cantidad;
        QStringList mensajes;
        const char* foco;
    };
    const Caso casos[] = {
        // A quantity alone before any product was entered.
        {"", "", "4", {QStringLiteral("Indique el producto a trabajar")}, "PRODUCTO"},
        {"NADA", "", "1", {QStringLiteral("No se puede encontrar el producto relacionado a: NADA, INGRESE OTRO CODIGO.")}, "PRODUCTO"},
        // P001 has no unit for invoicing and three of its own: the unit is asked for.
        {"P001", "", "1", {}, "UM"},
    };
    for (const Caso& c : casos) {
        // The value -1 is no tab, so finding 0 afterwards proves that the refusal itself brought
        // the lines' tab to the front.
        documento->tab = -1;
        EXPECT_FALSE(Linea(c.producto, c.um, c.cantidad)) << c.producto;
        EXPECT_EQ(dialogos.Toma_Textos(), c.mensajes) << c.producto;
        EXPECT_EQ(documento->tab, 0) << c.producto;
        // The focus goes to the box that needs correcting. P001 without a unit shows no message at
        // all, so the focus on UM is the only sign the user gets.
        EXPECT_EQ(documento->focusWidget()->objectName(), QLatin1String(c.foco)) << c.producto;
        EXPECT_EQ(lineas->DETALLE->MaxRows(), 0) << c.producto;
    }
    // Nothing typed: nothing to add, and the save goes on.
    EXPECT_TRUE(Linea("", "", ""));
}

TEST_F(LineasVentaPrueba, TecladoNumericoCambiaLaCantidadDeLaUltimaLinea)
{
    ASSERT_TRUE(Linea("P005", "", "2"));
    ASSERT_TRUE(Linea("P002", "", "1"));
    // With this flag set, the first keypad digit replaces what the box holds and the next ones
    // follow it: 55 becomes 7 and then 74, not 5574.
    lineas->Limpia_Cantidad = true;
    lineas->CANTIDAD->setText(QStringLiteral("55"));
    lineas->PRODUCTO->setFocus();
    for (Qt::Key k : {Qt::Key_7, Qt::Key_4}) QTest::keyClick(lineas->PRODUCTO, k, Qt::KeypadModifier);
    EXPECT_EQ(lineas->CANTIDAD->text(), QStringLiteral("74"));
    EXPECT_EQ(lineas->PRODUCTO->text(), QString());
    // The main keyboard's digits stay in the product code.
    QTest::keyClick(lineas->PRODUCTO, Qt::Key_7);
    EXPECT_EQ(lineas->PRODUCTO->text(), QStringLiteral("7"));
    lineas->PRODUCTO->clear();
    // With no product typed, the quantity goes to the last line entered and replaces its own: P002
    // goes from 1 to 74, not to 75, and P005 is untouched.
    EXPECT_TRUE(lineas->Toma_Linea());
    EXPECT_EQ(Filas(), QStringLiteral("P005/UN=2.000* P002/SV=74*"));
    // Outside add and modify mode the keypad is left alone.
    documento->Modo_Forma = 4;
    lineas->Habilita(4);
    lineas->CANTIDAD->clear();
    QTest::keyClick(documento.get(), Qt::Key_7, Qt::KeypadModifier);
    EXPECT_EQ(lineas->CANTIDAD->text(), QString());
}

TEST_F(LineasVentaPrueba, GrabaSoloLasMarcadasYSeDetieneEnLaRechazada)
{
    // Five entries make five rows, though not one each: the last adds 0.5 to the first, giving
    // 2.5, and P003 in row 4 brings P001 as row 5. Row 4 is the one the table refuses.
    ASSERT_TRUE(Linea("P005", "", "2"));
    ASSERT_TRUE(Linea("P002", "", "3"));
    ASSERT_TRUE(Linea("P005", "CJ", "1.25"));
    ASSERT_TRUE(Linea("P003", "MT", "1"));
    ASSERT_TRUE(Linea("P005", "", "0.5"));
    // A line as read from the database carries no mark and its entry number.
    lineas->DETALLE->Asigna_Texto(18, 2, QString());
    lineas->DETALLE->Asigna_Texto(16, 3, QStringLiteral("7"));
    // Builds the statement for one line. The fields go in without quotes, so they must arrive as
    // finished SQL values, with text already quoted and a missing entry number given as NULL.
    auto sentencia = [](const LineasVenta::Linea& l) {
        return QStringLiteral("INSERT INTO PRUEBA_LINEAS VALUES (%1, %2, %3, %4, %5)")
            .arg(QString::number(l.fila), l.producto, l.um, l.cantidad, l.correlativo);
    };
    // Row 1 is written, the unmarked row 2 is skipped, row 3 is written with its entry number 7,
    // and row 4 breaks the CHECK. The save ends there with one message, and row 5 is never sent.
    EXPECT_FALSE(lineas->Graba_Lineas(sentencia));
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(FILA || ':' || PRODUCTO || '/' || rtrim(UM) || '=' || CANTIDAD || ':' || "
                                       "COALESCE(CORRELATIVO::text, '-'), ' ' ORDER BY FILA) FROM PRUEBA_LINEAS")),
              QStringLiteral("1:P005/UN=2.5000000000:- 3:P005/CJ=1.2500000000:7"));
    // The refused line is the active one.
    EXPECT_EQ(lineas->DETALLE->ActiveRow(), 4);
    EXPECT_EQ(lineas->DETALLE->ActiveCol(), 1);

    // Without its mark row 4 is passed over and the save reaches row 5. Rows 1 and 3 are written
    // again, which shows that saving does not remove the marks by itself.
    lineas->DETALLE->Asigna_Texto(18, 4, QString());
    bd->Ejecuta(QStringLiteral("DELETE FROM PRUEBA_LINEAS"));
    EXPECT_TRUE(lineas->Graba_Lineas(sentencia));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(FILA::text, ' ' ORDER BY FILA) FROM PRUEBA_LINEAS")),
              QStringLiteral("1 3 5"));
}

TEST_F(LineasVentaPrueba, ListasAgreganElProductoElegidoAlInstante)
{
    // The script waits for the list that the double click opens. It looks for the code in the
    // first column without its padding, and Alt+R takes the selected row.
    dialogos.Guion([](QDialog& d) {
        auto& lista = static_cast<FormaLista&>(d);
        for (int i = 1; i <= lista.Registros->Total_Filas(); ++i)
            if (lista.Registros->Item(i)->text(0).trimmed() == QLatin1String("P005")) lista.Registros->setCurrentItem(lista.Registros->Item(i));
        QTest::keyClick(lista.Registros, Qt::Key_R, Qt::AltModifier);
    });
    QTest::mouseDClick(lineas->PRODUCTO, Qt::LeftButton);
    // The choice accepts the document once, and that accept is what adds the line, with quantity 1
    // because none was typed.
    EXPECT_EQ(documento->aceptados, 1);
    EXPECT_EQ(Filas(), QStringLiteral("P005/UN=1.000*"));

    // The unit list needs a product first.
    lineas->PRODUCTO->clear();
    QTest::keyClick(lineas->UM, Qt::Key_F4);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Debe asignar producto a consultar")}));
    EXPECT_EQ(documento->focusWidget(), lineas->PRODUCTO);
    // The product is typed again because the unit list shows the units of the product in the box,
    // which was empty a moment ago. The unit chosen then opens a second line.
    lineas->PRODUCTO->setText(QStringLiteral("P005"));
    dialogos.Guion([](QDialog& d) {
        auto& lista = static_cast<FormaLista&>(d);
        for (int i = 1; i <= lista.Registros->Total_Filas(); ++i)
            if (lista.Registros->Item(i)->text(0).trimmed() == QLatin1String("CJ")) lista.Registros->setCurrentItem(lista.Registros->Item(i));
        QTest::keyClick(lista.Registros, Qt::Key_R, Qt::AltModifier);
    });
    QTest::keyClick(lineas->UM, Qt::Key_F4);
    EXPECT_EQ(documento->aceptados, 2);
    EXPECT_EQ(Filas(), QStringLiteral("P005/UN=1.000* P005/CJ=1.000*"));

    // In query mode the lists do not open.
    documento->Modo_Forma = 4;
    QTest::mouseDClick(lineas->PRODUCTO, Qt::LeftButton);
    EXPECT_EQ(documento->aceptados, 2);
}

TEST_F(LineasVentaPrueba, ModoDecideQueSeEdita)
{
    ASSERT_TRUE(Linea("P005", "", "2"));
    struct Caso {
        int modo;
        bool edita;
    };
    for (const Caso& c : {Caso{1, true}, Caso{2, false}, Caso{3, true}, Caso{4, false}}) {
        lineas->Habilita(c.modo);
        EXPECT_EQ(lineas->PRODUCTO->isEnabled(), c.edita) << c.modo;
        EXPECT_EQ(lineas->CANTIDAD->isEnabled(), c.edita) << c.modo;
        EXPECT_EQ(lineas->DETALLE->Bloqueada(1, 1), !c.edita) << c.modo;
        // The unit is locked in every mode. Only the quantity can be edited in a row, since
        // product and unit decide which line an entry is added to.
        EXPECT_TRUE(lineas->DETALLE->Bloqueada(2, 1)) << c.modo;
        int visibles = 0;
        // Counts the two list markers beside the entry boxes. isVisibleTo asks only whether they
        // would show within the panel, whatever the state of the windows above it.
        for (QLabel* l : lineas->findChildren<QLabel*>(QStringLiteral("CONLIS"))) visibles += l->isVisibleTo(lineas) ? 1 : 0;
        EXPECT_EQ(visibles, c.edita ? 2 : 0) << c.modo;
    }
    // The grid's columns as the save and the reading use them.
    const Grid* g = lineas->DETALLE;
    ASSERT_EQ(g->MaxCols(), 18);
    EXPECT_EQ(g->Celda_Texto(1, 0), QStringLiteral("Unidades"));
    EXPECT_EQ(g->Celda_Texto(6, 0), QStringLiteral("Sub-Total Línea"));
    EXPECT_EQ(g->Celda_Texto(17, 0), QStringLiteral("Cant.ST Devuelto"));
    // The entry number in 16 and the mark in 18 are hidden from the user, but the save and the
    // reading depend on them, so the columns cannot be moved or dropped without changing both.
    EXPECT_TRUE(g->Columna_Oculta(16));
    EXPECT_TRUE(g->Columna_Oculta(18));
    EXPECT_FALSE(g->Columna_Oculta(17));
    EXPECT_EQ(g->Formato(6, 1).color_texto, QColor(Qt::white));
}

TEST_F(LineasVentaPrueba, MovimientosDeLaFacturaPorSuReferencia)
{
    // Alt+2 asks for the movements of this invoice; it has none, the list says so and opens nothing.
    const int tope = Tope_Pila();
    lineas->PRODUCTO->setFocus();
    QTest::keyClick(lineas->PRODUCTO, Qt::Key_2, Qt::AltModifier);
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("El documento origen que ha indicado no posee ningún movimiento relacionado")}));
    EXPECT_EQ(Tope_Pila(), tope);
    // The digit of Alt+2 must not end up in the product box, which had the focus when it was
    // pressed.
    EXPECT_EQ(lineas->PRODUCTO->text(), QString());
}

TEST_F(LineasVentaPrueba, LeeLasLineasGuardadasConLosDecimalesDeSuTipo)
{
    Factura();
    // The line with entry number 2 is inserted before number 1, so the order expected below can
    // only come from sorting by that number. The invoice header has to exist already.
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, CODIGO_UM, "
        "CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, DEVUELTO_ST, PRECIO_UM, DESCUENTO_PRODUCTO, PRECIO_UM_NETO, PRECIO_UM_IVA, "
        "VALOR_BRUTO, VALOR_DESCUENTO_P, VALOR_DESCUENTO_C, VALOR_NETO, VALOR_IVA, VALOR_TOTAL) VALUES "
        "('E01', 'S1', 'A', 1, 'P001', 'CJ', 2, 1234.5, 14814, 1.25, 10.12345, 5, 9.61728, 10.77135, 12492.7, 624.64, 0, "
        "11868.06, 1424.17, 13292.23), "
        "('E01', 'S1', 'A', 1, 'P003', 'RL', 1, 2, 100.5, 0, 7.123456, 0, 7.123456, 7.97827, 14.25, 0, 0, 14.25, 1.71, 15.96);"
        // Another invoice's line is not read.
        "INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA, CODIGO_CLIENTE, "
        "CODIGO_MONEDA) VALUES ('E01', 'S1', 'A', 2, current_date, 0, 'GTQ');"
        "INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, CODIGO_UM, "
        "CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST) VALUES ('E01', 'S1', 'A', 2, 'P005', 'UN', 1, 1, 1);"));
    // An unsaved line is in the grid before the reading. Two rows afterwards, not three, prove
    // that Lee_Detalles empties the grid first.
    ASSERT_TRUE(Linea("P005", "", "2"));
    lineas->Lee_Detalles();
    // In entry order; quantities with the type's quantity decimals, prices with its price decimals.
    const QStringList esperadas = {
        QStringLiteral("2.00|RL|P003|Manta|7.9783|15.96|7.1235|0.000|7.1235|14.25|0.00|0.00|14.25|1.71|100.50|1|0.00|"),
        QStringLiteral("1,234.500|CJ|P001|Arroz|10.77|13,292.23|10.12|5.000|9.62|12,492.70|624.64|0.00|11,868.06|1,424.17|"
                       "14,814.000|2|1.250|"),
    };
    ASSERT_EQ(lineas->DETALLE->MaxRows(), 2);
    for (int f = 1; f <= 2; ++f) {
        // All 18 cells are joined, hidden ones included. The text ends in a bar because the mark
        // is empty: a line just read has nothing to save. The rounding differs by product:
        // 10.77135 shows as 10.77 for P001, and 7.97827 as 7.9783 for P003.
        QStringList celdas;
        for (int c = 1; c <= 18; ++c) celdas << lineas->DETALLE->Celda_Texto(c, f);
        EXPECT_EQ(celdas.join(QLatin1Char('|')), esperadas[f - 1]) << f;
    }
    // A document not yet stored has no lines.
    documento->numero.clear();
    lineas->Lee_Detalles();
    EXPECT_EQ(lineas->DETALLE->MaxRows(), 0);
}

TEST_F(LineasVentaPrueba, ShiftSuprEliminaLaLineaGuardadaYMuestraTotales)
{
    Factura();
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, CODIGO_UM, "
        "CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, VALOR_TOTAL) VALUES "
        "('E01', 'S1', 'A', 1, 'P005', 'UN', 1, 2, 2, 20), ('E01', 'S1', 'A', 1, 'P005', 'CJ', 2, 1, 10, 90), "
        "('E01', 'S1', 'A', 1, 'P002', 'SV', 3, 1, 1, 5);"));
    // Reads the stored lines in entry order, so that each case can compare the grid and the table
    // separately; in add mode the two differ.
    auto guardadas = [] {
        return bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PRODUCTO) || '/' || rtrim(CODIGO_UM), ' ' ORDER BY CORR_INGRESO) "
                                        "FROM FA_FACTURA_DET WHERE NUMERO_FACTURA = 1"));
    };
    struct Caso {
        int modo;
        int respuesta;        // 0: no question
        int fila;
        Qt::KeyboardModifiers teclas;
        const char *pregunta, *grid, *guardadas, *total;
        int totales;
    };
    // The cases run on the same grid and rows. The lines are worth 20 + 90 + 5 = 115; deleting the
    // box line takes 90 away and leaves 25. In the last case only the grid loses a row, so the
    // table and the 25 stay, but the totals are refreshed a second time.
    const Caso casos[] = {
        {4, 0, 1, Qt::ShiftModifier, "", "P005/UN P005/CJ P002/SV", "P005/UN P005/CJ P002/SV", "115.00", 0},
        {3, 0, 1, Qt::NoModifier, "", "P005/UN P005/CJ P002/SV", "P005/UN P005/CJ P002/SV", "115.00", 0},
        {3, Boton_No, 2, Qt::ShiftModifier, "Está seguro de eliminar el producto: P005?", "P005/UN P005/CJ P002/SV",
         "P005/UN P005/CJ P002/SV", "115.00", 0},
        {3, Boton_Si, 2, Qt::ShiftModifier, "Está seguro de eliminar el producto: P005?", "P005/UN P002/SV", "P005/UN P002/SV",
         "25.00", 1},
        // In add mode nothing is stored yet: the row simply goes.
        {1, 0, 1, Qt::ShiftModifier, "", "P002/SV", "P005/UN P002/SV", "25.00", 2},
    };
    documento->Modo_Forma = 3;
    lineas->Lee_Detalles();
    for (const Caso& c : casos) {
        documento->Modo_Forma = c.modo;
        // An answer is queued only where a question is due, so none is left over to answer the
        // question of a later case.
        if (c.respuesta) dialogos.Responde(c.respuesta);
        // Clicking the cell makes its row the active one, which is the row the Delete key acts on.
        Pulsa_Celda(lineas->DETALLE, 3, c.fila);
        QTest::keyClick(lineas->DETALLE, Qt::Key_Delete, c.teclas);
        const auto mensajes = dialogos.Toma_Mensajes();
        EXPECT_EQ(mensajes.empty() ? QString() : mensajes.front().texto, QString::fromUtf8(c.pregunta)) << c.modo << c.respuesta;
        QStringList grid;
        for (int f = 1; f <= lineas->DETALLE->MaxRows(); ++f)
            grid << lineas->DETALLE->Celda_Texto(3, f) + QLatin1Char('/') + lineas->DETALLE->Celda_Texto(2, f);
        EXPECT_EQ(grid.join(QLatin1Char(' ')), QLatin1String(c.grid)) << c.modo << c.respuesta;
        EXPECT_EQ(guardadas(), QLatin1String(c.guardadas)) << c.modo << c.respuesta;
        EXPECT_EQ(bd->Valor(QStringLiteral("SELECT MONTO_TOTAL FROM FA_FACTURA_ENC WHERE NUMERO_FACTURA = 1")), QLatin1String(c.total));
        // Counts the refreshes the document was asked for since the start, not for each case: 0
        // while nothing is removed, then 1, then 2.
        EXPECT_EQ(documento->totales, c.totales) << c.modo << c.respuesta;
    }
}

}  // namespace
