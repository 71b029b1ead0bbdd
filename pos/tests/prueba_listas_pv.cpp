// The store's product, unit, price-level and seller pick lists on a real store database: every row of the
// selected company whatever its state, the code returned as the store's parameter says, a
// product left out or a program's condition, the units of a product typed at the till, the
// refusals and closings, and the one instance a program keeps of each.
#include "frame/ui/Listas.h"
#include "pos/lisNIVEL_PRECIO_PV.h"
#include "pos/lisPRODUCTO_PV.h"
#include "pos/lisUM_PV.h"
#include "pos/lisVENDEDOR_PV.h"
#include "products/tests/CasosListasProducto.h"

#include <functional>
#include <memory>

namespace {

// Shared by the product, unit and seller tests, which compare it with the whole text of the
// warning.
const QString Sin_Registros = QStringLiteral("Se detectó que no existen registros para seleccionar");
// Same order as the fields of the expected rows below, which are the cells of a row joined by '|'.
const QStringList Encabezados_Producto{QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Código barras"),
                                       QStringLiteral("Código proveedor")};
// A NULL code shows as an empty cell: B2 has no bar code, hence its double bar, and C3 no supplier
// code, hence the bar at its end.
const QString Alfombra = QStringLiteral("A1|Alfombra|7001|PR-A");
const QString Armado = QStringLiteral("B2|Armado de mueble||PR-B");
const QString Cortina = QStringLiteral("C3|Cortina por metro|7003|");

// The tests of a suite share one database, so what one of them writes is still there for the next.
// The selected company and the parameter's letter are therefore set again before each test.
class ListasTienda : public PruebaLista {
protected:
    static void SetUpTestSuite()
    {
        bd = new BaseDatosPrueba(QStringLiteral("tienda"));
        // The level and seller tests select company 01 and expect rows that are not among those
        // inserted below; the inserts here add companies 02 and 03.
        bd->Carga_Demostracion();
        // Company 02 with three products (a service among them) and no price levels; company 03
        // without a parameter row.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL,"
            " DIRECCION_SUCURSAL, TELEFONO_SUCURSAL, PORCENTAJE_IMPUESTO, IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO,"
            " DEDUCE_PRECIO_UM, UNIDAD_MEDIDA_ST, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL) VALUES"
            " ('02', 'Segunda, S.A.', '2', 'S2', 'Tienda dos', 'D', 'T', 12, 'S', 'S', 'N', 'S', 'UNI', 100, 'N');"
            "INSERT INTO PV_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_BARRAS,"
            " COD_PRODUCTO_PROVEEDOR, DECIMALES_CANTIDAD, DECIMALES_PRECIO, TIPO_PRODUCTO) VALUES"
            " ('02', 'C3', 'Cortina por metro', '7003', NULL, 2, 2, 'P'),"
            " ('02', 'A1', 'Alfombra', '7001', 'PR-A', 0, 2, 'P'),"
            " ('02', 'B2', 'Armado de mueble', NULL, 'PR-B', 0, 0, 'S'),"
            " ('03', 'A1', 'Otra empresa', '7001', 'PR-A', 0, 2, 'P');"
            "INSERT INTO PV_PRODUCTO_UM VALUES ('02', 'A1', 'UNI', 'Unidad', 1), ('02', 'A1', 'DOC', 'Docena', 12),"
            " ('02', 'C3', 'MT', 'Metro', 1), ('02', 'C3', 'RL', 'Rollo', 50.25), ('03', 'A1', 'UNI', 'Unidad', 1);"));
    }
    // The base's set-up runs first, then the company is chosen. The letter goes back to S because
    // tests here leave B or P in the shared row.
    void SetUp() override
    {
        PruebaLista::SetUp();
        ventana.empresa = QStringLiteral("02");
        Utiliza("S");
    }
    // Chooses which code the store types: S the system code, B the bar code, P the supplier's. It
    // changes the row of company 02 alone, and the change outlasts the test.
    static void Utiliza(const char* letra)
    {
        bd->Ejecuta(QStringLiteral("UPDATE PV_PARAMETRO SET CODIGO_UTILIZA = '%1' WHERE CODIGO_EMPRESA = '02'")
                        .arg(QLatin1String(letra)));
    }
    // Shows the list, selects the row (1 on) and accepts it with Enter; what the caller pops.
    static bool Elige(FormaLista& lista, int fila, QStringList& valores)
    {
        // The script is handed over before the list is shown, because the call below does not
        // return until the dialog closes. The row is captured by value, so the script does not
        // depend on this function's parameter.
        Guion_Dialogos().Guion([fila](QDialog& d) {
            auto& l = static_cast<FormaLista&>(d);
            l.Registros->setCurrentItem(l.Registros->Item(fila));
            QTest::keyClick(l.Registros, Qt::Key_Return);
        });
        return Elige_De_Lista(lista, valores);
    }
};

// Gives a function that makes the list, not the list itself: GoogleTest builds the parameter
// values before SetUpTestSuite has opened the database.
std::function<std::unique_ptr<FormaLista>()> Productos(bool codigo_en_uso, const QVariant& excluido,
                                                       const QString& condicion = {})
{
    return Abre_Productos<lisPRODUCTO_PV>(codigo_en_uso, excluido, condicion);
}

// The row counts from 1 in the rows given, that is, after any product has been left out. The
// product list returns one value, the code, so it is wrapped here as a list of one.
CasoProducto Caso_Producto(const char* prueba, std::function<std::unique_ptr<FormaLista>()> crea, QStringList filas,
                           int fila, const QString& devuelto)
{
    return {prueba, CasoLista{"lisPRODUCTO_PV", std::move(crea), "Lista de productos", "Seleccionar el producto",
                              Encabezados_Producto, std::move(filas), fila, {devuelto}, 2}};
}

// GoogleTest takes this as a suite of its own, so the inherited SetUpTestSuite runs again for it
// and these cases do not see what the ListasTienda tests wrote.
class ListaProductoTienda : public ListasTienda, public ::testing::WithParamInterface<CasoProducto> {};

TEST_P(ListaProductoTienda, ProductosDeLaEmpresaYElCodigoElegido)
{
    Intercambio intercambio;
    Comprueba_Lista(GetParam().lista, dialogos);
}

// All run on company 02 with the letter S, so the last case returns the system code C3 even with
// its flag on. In SinElProductoDado row 2 is C3, since B2 is gone from the list. In
// CondicionDelPrograma A1 is left out by code and B2 by its type S, which leaves C3 alone.
INSTANTIATE_TEST_SUITE_P(
    Productos, ListaProductoTienda,
    ::testing::Values(
        Caso_Producto("TodosPorCodigo", Productos(false, QString()), {Alfombra, Armado, Cortina}, 2, QStringLiteral("B2")),
        Caso_Producto("SinElProductoDado", Productos(false, QStringLiteral("B2")), {Alfombra, Cortina}, 2,
                      QStringLiteral("C3")),
        Caso_Producto("BlancoEsSinFiltro", Productos(false, QStringLiteral("   ")), {Alfombra, Armado, Cortina}, 1,
                      QStringLiteral("A1")),
        // What reaches the list as text is a code to leave out, never part of the condition.
        Caso_Producto("TextoEsSoloUnValor", Productos(false, QStringLiteral("AND 1 = 0")), {Alfombra, Armado, Cortina}, 3,
                      QStringLiteral("C3")),
        Caso_Producto("CondicionDelPrograma",
                      Productos(false, QStringLiteral("A1"), QStringLiteral("And TIPO_PRODUCTO = 'P'")), {Cortina}, 1,
                      QStringLiteral("C3")),
        Caso_Producto("ConBanderaElCodigoQueSeTeclea", Productos(true, QString()), {Alfombra, Armado, Cortina}, 3,
                      QStringLiteral("C3"))),
    Nombre_Caso_Producto);

// Two things decide the code returned: the flag pushed by the caller and the store's letter. With
// the flag off the system code comes back whatever the letter.
TEST_F(ListasTienda, ElCodigoDevueltoSigueAlParametroDeLaTienda)
{
    Intercambio intercambio;
    struct Caso {
        const char* empresa;
        const char* utiliza;  // nullptr: company 03, without a parameter row
        bool codigo_en_uso;
        int fila;
        const char* devuelto;
    };
    // Rows are in code order: 1 is A1, 2 is B2, 3 is C3. With the flag on, A1 comes back as A1,
    // 7001 or PR-A for S, B and P. Company 03, which has no letter to read, gives the supplier
    // code, as P does.
    const Caso casos[] = {
        {"02", "S", true, 1, "A1"},   {"02", "B", true, 1, "7001"}, {"02", "P", true, 1, "PR-A"},
        {"02", "B", false, 3, "C3"},  {"02", "P", false, 2, "B2"},  {"03", nullptr, true, 1, "PR-A"},
        {"03", nullptr, false, 1, "A1"},
        // A product without the code the store types comes back empty, accepted.
        {"02", "B", true, 2, ""},     {"02", "P", true, 3, ""},
    };
    for (const Caso& caso : casos) {
        ventana.empresa = QLatin1String(caso.empresa);
        // Skipped for company 03, which has no row to update.
        if (caso.utiliza) Utiliza(caso.utiliza);
        // The flag goes first and the product to leave out second, so the product is on top of the
        // stack. Both must be there before the list is shown.
        Apila_Valor(caso.codigo_en_uso);
        Apila_Valor(QString());
        lisPRODUCTO_PV lista;
        QStringList valores;
        // An empty code must still count as accepted: the result is True with one empty string,
        // not False with no values. A failure stops the test here, as values left on the stack
        // would be taken by the next case.
        ASSERT_TRUE(Elige(lista, caso.fila, valores)) << caso.empresa << ' ' << caso.devuelto;
        EXPECT_EQ(valores, QStringList{QString::fromUtf8(caso.devuelto)})
            << caso.empresa << ' ' << (caso.utiliza ? caso.utiliza : "-") << ' ' << caso.codigo_en_uso;
        // Nothing may remain: the list has used up its two arguments and the caller has popped the
        // results.
        EXPECT_EQ(Tope_Pila(), 0);
    }
}

// Makes the list at once, unlike Productos. Tables that hold functions wrap this call in a lambda,
// so that nothing is made until the case runs.
std::unique_ptr<lisUM_PV> Unidades(bool resuelve, const QVariant& producto)
{
    return Abre_Unidades<lisUM_PV>(resuelve, producto);
}

TEST_F(ListasTienda, LasUnidadesDelProductoConSusDecimales)
{
    Intercambio intercambio;
    // The factor shows the product's quantity decimals; the caption names the system code.
    struct Caso {
        const char* utiliza;
        bool resuelve;
        const char* producto;
        const char* titulo;
        QStringList filas;
        int fila;
        const char* devuelto;
    };
    // Units come in code order, DOC before UNI although UNI was inserted first. A1 has 0 quantity
    // decimals and C3 has 2, so the same factor 1 shows as 1 for A1 and as 1.00 for C3.
    const Caso casos[] = {
        {"S", false, "A1", "A1", {QStringLiteral("DOC|Docena|12"), QStringLiteral("UNI|Unidad|1")}, 1, "DOC"},
        {"S", false, "C3", "C3", {QStringLiteral("MT|Metro|1.00"), QStringLiteral("RL|Rollo|50.25")}, 2, "RL"},
        // A code as typed at the till, resolved by the store's parameter.
        {"B", true, "7003", "C3", {QStringLiteral("MT|Metro|1.00"), QStringLiteral("RL|Rollo|50.25")}, 1, "MT"},
        {"P", true, "PR-A", "A1", {QStringLiteral("DOC|Docena|12"), QStringLiteral("UNI|Unidad|1")}, 2, "UNI"},
    };
    for (const Caso& caso : casos) {
        // Set before the list is made, since the typed code is resolved by this letter: 7003 is
        // C3's bar code under B, and PR-A is A1's supplier code under P.
        Utiliza(caso.utiliza);
        auto lista = Unidades(caso.resuelve, QLatin1String(caso.producto));
        Comprueba_Unidades(*lista, QStringLiteral("lisUM_PV"), QLatin1String(caso.titulo), caso.filas, caso.fila,
                           QLatin1String(caso.devuelto));
    }
}

TEST_F(ListasTienda, UnidadesSinProductoSeCierran)
{
    Intercambio intercambio;
    // An empty product, or a typed code that resolves to none (whose own error comes first).
    struct Caso {
        bool resuelve;
        QVariant producto;
        QStringList mensajes;
    };
    // 7001 is A1's bar code, but the letter is S here, so it is looked up as a system code and
    // matches nothing. Blanks count as no product.
    const Caso casos[] = {
        {false, QString(), {Sin_Producto_Unidades}},
        {false, QStringLiteral("   "), {Sin_Producto_Unidades}},
        {true, QStringLiteral("7001"),
         {QStringLiteral("No se puede encontrar el producto relacionado a: 7001, INGRESE OTRO CODIGO."), Sin_Producto_Unidades}},
    };
    for (const Caso& caso : casos) {
        auto lista = Unidades(caso.resuelve, caso.producto);
        Comprueba_Unidades_Sin_Producto(*lista, caso.mensajes);
    }
}

TEST_F(ListasTienda, NivelesDeLaEmpresa)
{
    Intercambio intercambio;
    // Company 02, chosen by SetUp, has no price levels.
    ventana.empresa = QStringLiteral("01");
    Comprueba_Lista(CasoLista{"lisNIVEL_PRECIO_PV", [] { return std::make_unique<lisNIVEL_PRECIO_PV>(); },
                              "Lista de niveles de precios", "Seleccionar el nivel de precio",
                              {QStringLiteral("Código"), QStringLiteral("Descripción nivel")},
                              {QStringLiteral("DIST|Precio a distribuidores"), QStringLiteral("MAY|Precio al por mayor"),
                               QStringLiteral("PUB|Precio al público")},
                              3, {QStringLiteral("PUB")}},
                    dialogos);
}

TEST_F(ListasTienda, SinFilaElegidaUnasAvisanYOtraSeCierra)
{
    Intercambio intercambio;
    // Aceptar over an empty list: the product and unit lists warn and stay open (then Cancelar);
    // the level list closes unaccepted without a word.
    ventana.empresa = QStringLiteral("04");
    struct Caso {
        const char* lista;
        std::function<std::unique_ptr<FormaLista>()> crea;
        QStringList mensajes;
    };
    // Company 04 has no rows at all. The unit list is still given a product, A1, so that it passes
    // the check for a missing product and reaches Aceptar with an empty list.
    const Caso casos[] = {
        {"productos", Productos(false, QString()), {Sin_Registros}},
        {"unidades", [] { return std::unique_ptr<FormaLista>(Unidades(false, QStringLiteral("A1"))); }, {Sin_Registros}},
        {"niveles", [] { return std::unique_ptr<FormaLista>(std::make_unique<lisNIVEL_PRECIO_PV>()); }, {}},
    };
    for (const Caso& caso : casos) {
        auto lista = caso.crea();
        // Read inside the script, right after Aceptar; once the modal call returns the dialog is
        // closed in either case and the difference is lost.
        bool seguia_abierta = false;
        dialogos.Guion([&seguia_abierta](QDialog& d) {
            QTest::keyClick(static_cast<FormaLista&>(d).Registros, Qt::Key_R, Qt::AltModifier);
            seguia_abierta = d.isVisible();
            // A list that stayed open must be closed by the script, or the modal call would never
            // return.
            if (seguia_abierta) QTest::keyClick(&d, Qt::Key_L, Qt::AltModifier);
        });
        QStringList valores;
        EXPECT_FALSE(Elige_De_Lista(*lista, valores)) << caso.lista;
        // Whether the list stays open follows from its messages: one that warns stays open, one
        // with no message has closed by itself.
        EXPECT_EQ(seguia_abierta, !caso.mensajes.isEmpty()) << caso.lista;
        EXPECT_EQ(dialogos.Toma_Textos(), caso.mensajes) << caso.lista;
        EXPECT_EQ(Tope_Pila(), 0) << caso.lista;
    }
}

TEST_F(ListasTienda, CancelarEscapeYCierreDejanSoloFalse)
{
    Intercambio intercambio;
    // Three ways out: Escape, the Cancelar shortcut and closing the window. Each is tried on each
    // of the three lists, with a new list every time.
    const std::function<void(QDialog&)> cierres[] = {
        [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](QDialog& d) { QTest::keyClick(&d, Qt::Key_L, Qt::AltModifier); },
        [](QDialog& d) { d.close(); },
    };
    const std::function<std::unique_ptr<FormaLista>()> listas[] = {
        Productos(true, QString()),
        [] { return std::unique_ptr<FormaLista>(Unidades(false, QStringLiteral("A1"))); },
        [] { return std::unique_ptr<FormaLista>(std::make_unique<lisNIVEL_PRECIO_PV>()); },
    };
    for (const auto& crea : listas) {
        for (const auto& cierre : cierres) {
            auto lista = crea();
            dialogos.Guion([&cierre](QDialog& d) {
                auto& l = static_cast<FormaLista&>(d);
                // A row is selected first, so there is a code that could be returned; the check
                // below shows that it is not.
                l.Registros->setCurrentItem(l.Registros->Item(1));
                cierre(d);
            });
            // Shown directly and not through Elige_De_Lista, which pops the result itself, so that
            // the stack can be examined as the list leaves it.
            Dialogos().Ejecuta_Modal(*lista);
            // Exactly one value, the False popped next. That pop also leaves the stack empty for
            // the following list.
            ASSERT_EQ(Tope_Pila(), 1) << lista->objectName().toStdString();
            EXPECT_FALSE(Desapila_Valor().toBool());
        }
    }
}

TEST_F(ListasTienda, CadaListaEsUnaSolaVentanaQueRecuerdaSuOrden)
{
    Intercambio intercambio;
    // The unit list shown for two products, then again for the first: one window whose caption,
    // rows and size follow each product; the product list sorted by description keeps that
    // state, so the next first click on it sorts ascending.
    lisUM_PV& unidades = Lista_Unica<lisUM_PV>();
    EXPECT_EQ(&Lista_Unica<lisUM_PV>(), &unidades);
    // The two types differ, so their addresses are compared as pointers to the common base.
    EXPECT_NE(static_cast<FormaLista*>(&Lista_Unica<lisPRODUCTO_PV>()), static_cast<FormaLista*>(&unidades));
    QSize original;
    // Shows the one unit list for a product given by its system code, hence the False pushed
    // first, and returns the unit chosen or "(no)" if none was. The script can be held by
    // reference because the showing ends before this function returns.
    auto abre = [&](const char* producto, const std::function<void(FormaLista&)>& guion) {
        Apila_Valor(false);
        Apila_Valor(QLatin1String(producto));
        dialogos.Guion([&guion](QDialog& d) { guion(static_cast<FormaLista&>(d)); });
        QStringList valores;
        return Elige_De_Lista(unidades, valores) ? valores.value(0) : QStringLiteral("(no)");
    };
    // First showing: the window is made 120 by 60 larger and accepted on row 2, UNI, which leaves
    // both a size and an acceptance that the next showing could wrongly inherit.
    EXPECT_EQ(abre("A1",
                   [&original](FormaLista& l) {
                       original = l.size();
                       l.resize(original + QSize(120, 60));
                       l.Registros->setCurrentItem(l.Registros->Item(2));
                       QTest::keyClick(l.Registros, Qt::Key_Return);
                   }),
              QStringLiteral("UNI"));
    // For C3 the acceptance is cleared and the size is the original one, not the size A1 was left
    // with.
    EXPECT_EQ(abre("C3",
                   [&original](FormaLista& l) {
                       EXPECT_FALSE(l.Aceptado);
                       EXPECT_EQ(l.windowTitle(), QStringLiteral("Lista de unidades de medida por producto:  C3 (lisUM_PV)"));
                       EXPECT_EQ(l.size(), original);
                       EXPECT_EQ(Filas_Lista(l), (QStringList{QStringLiteral("MT|Metro|1.00"), QStringLiteral("RL|Rollo|50.25")}));
                       l.reject();
                   }),
              QStringLiteral("(no)"));
    // Back on A1, the enlarged size returns: it is kept for each product, and the showing of C3 in
    // between has not disturbed it.
    EXPECT_EQ(abre("A1",
                   [&original](FormaLista& l) {
                       EXPECT_EQ(l.size(), original + QSize(120, 60));
                       l.reject();
                   }),
              QStringLiteral("(no)"));

    lisPRODUCTO_PV& productos = Lista_Unica<lisPRODUCTO_PV>();
    auto codigos = [](FormaLista& l) {
        QStringList r;
        for (const QString& fila : Filas_Lista(l)) r << fila.section(QLatin1Char('|'), 0, 0);
        return r;
    };
    Apila_Valor(false);
    Apila_Valor(QString());
    dialogos.Guion([&codigos](QDialog& d) {
        auto& l = static_cast<FormaLista&>(d);
        // Column 2 is the description. The first click on a new list sorts descending: Cortina,
        // Armado, Alfombra.
        l.Registros_ColumnClick(2);
        EXPECT_EQ(codigos(l), (QStringList{QStringLiteral("C3"), QStringLiteral("B2"), QStringLiteral("A1")}));
        d.reject();
    });
    QStringList valores;
    EXPECT_FALSE(Elige_De_Lista(productos, valores));
    // The second showing leaves out C3, so the arguments are taken anew each time while the sort
    // state stays.
    Apila_Valor(false);
    Apila_Valor(QStringLiteral("C3"));
    dialogos.Guion([&codigos](QDialog& d) {
        auto& l = static_cast<FormaLista&>(d);
        // The rows open in code order again; what the list remembers is the direction for the next
        // click, not the order of the rows.
        EXPECT_EQ(codigos(l), (QStringList{QStringLiteral("A1"), QStringLiteral("B2")}));
        // Ascending by description gives A1, B2, the same as the opening order. A list that had
        // forgotten its state would sort descending and give B2, A1 here.
        l.Registros_ColumnClick(2);
        EXPECT_EQ(codigos(l), (QStringList{QStringLiteral("A1"), QStringLiteral("B2")}));
        l.Registros_ColumnClick(2);
        EXPECT_EQ(codigos(l), (QStringList{QStringLiteral("B2"), QStringLiteral("A1")}));
        // Row 1 is now B2, so the code returned below follows the sorted position, not the order
        // in which the rows were read.
        l.Registros->setCurrentItem(l.Registros->Item(1));
        QTest::keyClick(l.Registros, Qt::Key_Return);
    });
    EXPECT_TRUE(Elige_De_Lista(productos, valores));
    EXPECT_EQ(valores, QStringList{QStringLiteral("B2")});
    EXPECT_EQ(Tope_Pila(), 0);
}

TEST_F(ListasTienda, VendedoresConYSinCondicionDelQueLlama)
{
    Intercambio intercambio;
    // The condition a caller pushes holds for that showing only; without rows Aceptar warns.
    ventana.empresa = QStringLiteral("01");
    // The same instance serves all the cases, so anything kept from one showing would appear in
    // the next.
    lisVENDEDOR_PV& lista = Lista_Unica<lisVENDEDOR_PV>();
    struct Caso {
        const char* empresa;
        const char* condicion;  // nullptr: the caller pushes only False
        QStringList filas;
        int fila;
        const char* devuelto;  // nullptr: Aceptar finds no row
    };
    // The order matters: the third case repeats the first after a filtered showing and expects
    // both sellers again, which fails if the condition is kept.
    const Caso casos[] = {
        {"01", nullptr, {QStringLiteral("V01|Vendedor de mostrador"), QStringLiteral("V02|Vendedora de calzado")}, 2, "V02"},
        {"01", " And NOMBRE_VENDEDOR Like '%mostrador'", {QStringLiteral("V01|Vendedor de mostrador")}, 1, "V01"},
        {"01", nullptr, {QStringLiteral("V01|Vendedor de mostrador"), QStringLiteral("V02|Vendedora de calzado")}, 1, "V01"},
        {"02", nullptr, {}, 1, nullptr},
    };
    for (const Caso& caso : casos) {
        ventana.empresa = QLatin1String(caso.empresa);
        // The condition goes under the flag. True on top says that a condition lies below it;
        // False stands alone. The empty stack checked at the end shows that both were taken.
        if (caso.condicion) {
            Apila_Valor(QString::fromUtf8(caso.condicion));
            Apila_Valor(true);
        } else {
            Apila_Valor(false);
        }
        dialogos.Guion([&caso](QDialog& d) {
            auto& l = static_cast<FormaLista&>(d);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Lista de vendedores  (lisVENDEDOR_PV)"));
            EXPECT_EQ(Boton_Barra(l.Botones, QStringLiteral("Aceptar"))->toolTip(), QStringLiteral("Seleccionar el proveedor"));
            EXPECT_EQ(Encabezados_Lista(l), (QStringList{QStringLiteral("Código"), QStringLiteral("Nombre")}));
            EXPECT_EQ(Filas_Lista(l), caso.filas);
            l.Registros->setCurrentItem(l.Registros->Item(caso.fila));
            QTest::keyClick(l.Registros, Qt::Key_R, Qt::AltModifier);
            // Still visible means that Aceptar warned for lack of rows; Escape then ends the
            // showing and the caller gets False.
            if (d.isVisible()) QTest::keyClick(&d, Qt::Key_Escape);
        });
        QStringList valores;
        EXPECT_EQ(Elige_De_Lista(lista, valores), caso.devuelto != nullptr);
        // Blanks around the returned code are dropped, so the comparison is on the code itself.
        for (QString& v : valores) v = v.trimmed();
        EXPECT_EQ(valores, caso.devuelto ? QStringList{QLatin1String(caso.devuelto)} : QStringList());
        EXPECT_EQ(dialogos.Toma_Textos(), caso.devuelto ? QStringList() : QStringList{Sin_Registros});
        EXPECT_EQ(Tope_Pila(), 0);
    }
}

}  // namespace
