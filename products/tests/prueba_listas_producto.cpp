/*
 * Runs the product pick list and the unit pick list as dialogs and checks the rows they show, the
 * messages they raise and the code they hand back. Arguments reach a list through a shared value
 * stack: the flag is pushed first, then the product as text or as a text box, and the list takes
 * them when it loads. Scripts given to Guion act on the open dialog, so they are queued before the
 * list is run. Utiliza sets which of a product's codes the company types, and that decides the
 * value returned when the flag is on.
 */
#include "products/lisPRODUCTO.h"
#include "products/lisUM.h"
#include "products/tests/CasosListasProducto.h"
#include "products/tests/DatosProducto.h"
#include "products/tests/PruebaProductos.h"

#include <QLineEdit>

#include <functional>
#include <memory>

namespace {

const QStringList Encabezados_Producto{QStringLiteral("Código"), QStringLiteral("Descripción"),
                                       QStringLiteral("Descripción corta"), QStringLiteral("Código barras"),
                                       QStringLiteral("Código proveedor")};
// Expected rows are written as the cells joined by bars, in the order of the headings above. An
// empty cell leaves two bars together, as the missing short description does in P002; P003 ends in
// two bars because it has neither barcode nor supplier code.
const QString Arroz = QStringLiteral("P001|Arroz|Arroz 1kg|7501|AR-1");
const QString Instalacion = QStringLiteral("P002|Instalación||7502|IN-2");
const QString Manta = QStringLiteral("P003|Manta|Manta||");
// Expected only in the cases that pass Solo_Bienes; the list without a condition leaves this
// product out.
const QString Ya_No = QStringLiteral("P004|Ya no||7504|YA-4");

// A condition a sales form builds: products of a goods type only.
const QString Solo_Bienes = QStringLiteral(
    "And Exists(Select 1 From IN_TIPO_PRODUCTO T Where T.CODIGO_EMPRESA = IN_PRODUCTO.CODIGO_EMPRESA"
    " And T.CODIGO_TIPO_PROD = IN_PRODUCTO.CODIGO_TIPO_PROD And T.TIPO_PRODUCTO = 'P')");

class ListasProducto : public PruebaProductos {
protected:
    static void SetUpTestSuite()
    {
        // The base set-up goes first because the statements below already use bd.
        PruebaProductos::SetUpTestSuite();
        // Making type SER an 'S' takes it out of the goods types. The Solo_Bienes cases depend on
        // it: they expect P001, P003 and P004, but not P002.
        bd->Ejecuta(QStringLiteral(
            "UPDATE IN_TIPO_PRODUCTO SET TIPO_PRODUCTO = 'S' WHERE CODIGO_TIPO_PROD = 'SER';") +
                    Datos_Hijos_Producto() +
                    QStringLiteral("UPDATE IN_PARAMETRO SET CODIGO_UTILIZA = 'B' WHERE CODIGO_EMPRESA = 'E01';"));
    }
};

// Returns a factory and not a list, because the parameter values are built before any test body
// runs and the list has to be created inside the test. The text names the product to leave out; an
// empty one leaves out none.
std::function<std::unique_ptr<FormaLista>()> Producto(bool codigo_en_uso, const QVariant& texto,
                                                      const QString& condicion = {})
{
    return Abre_Productos<lisPRODUCTO>(codigo_en_uso, texto, condicion);
}

// Fills in what every case of this list shares. The row to choose counts from 1: in the first case
// row 2 is P002, and that is the code expected back.
CasoProducto Caso_Producto(const char* prueba, std::function<std::unique_ptr<FormaLista>()> crea, QStringList filas,
                           int fila, const QString& devuelto)
{
    return {prueba, CasoLista{"lisPRODUCTO", std::move(crea), "Lista de productos", "Seleccionar el producto",
                              Encabezados_Producto, std::move(filas), fila, {devuelto}, 2}};
}

class ListaProducto : public ListasProducto, public ::testing::WithParamInterface<CasoProducto> {};

TEST_P(ListaProducto, FiltraYDevuelveElCodigo)
{
    // Barcodes are the company's typed code in all these cases, so only the flag decides: row 2
    // gives P002 with the flag off and 7502 with it on.
    Utiliza("B");
    Intercambio intercambio;
    Comprueba_Lista(GetParam().lista, dialogos);
}

INSTANTIATE_TEST_SUITE_P(
    Productos, ListaProducto,
    ::testing::Values(
        Caso_Producto("ActivosDeLaEmpresa", Producto(false, QString()), {Arroz, Instalacion, Manta}, 2,
                      QStringLiteral("P002")),
        Caso_Producto("SinElProductoDado", Producto(false, QStringLiteral("P002")), {Arroz, Manta}, 2,
                      QStringLiteral("P003")),
        // A blank in front is part of the code: no product is left out.
        Caso_Producto("BlancoDelanteNoEsOtroCodigo", Producto(false, QStringLiteral(" P002")), {Arroz, Instalacion, Manta},
                      1, QStringLiteral("P001")),
        // What a user types is a code to leave out, never part of the condition.
        Caso_Producto("TextoTecleadoEsSoloUnValor", Producto(false, QStringLiteral("and 1=1")),
                      {Arroz, Instalacion, Manta}, 3, QStringLiteral("P003")),
        Caso_Producto("TextoTecleadoNoQuitaElFiltroDeEstado",
                      Producto(false, QStringLiteral("And ESTADO_PRODUCTO <> ESTADO_PRODUCTO Or 1=1")),
                      {Arroz, Instalacion, Manta}, 1, QStringLiteral("P001")),
        // The program's condition replaces the state filter: an inactive product of a goods type is offered.
        Caso_Producto("CondicionDelPrograma", Producto(false, QString(), Solo_Bienes), {Arroz, Manta, Ya_No}, 3,
                      QStringLiteral("P004")),
        Caso_Producto("CondicionDelProgramaYProductoExcluido", Producto(false, QStringLiteral("P003"), Solo_Bienes),
                      {Arroz, Ya_No}, 2, QStringLiteral("P004")),
        Caso_Producto("ConBanderaElCodigoQueSeTeclea", Producto(true, QString()), {Arroz, Instalacion, Manta}, 2,
                      QStringLiteral("7502"))),
    Nombre_Caso_Producto);

// With the flag on, the value returned is the column the company types: row 1 gives P001 for "S",
// 7501 for "B" and AR-1 for "P". With the flag off it is the product code whatever the parameter
// says. E02 has no parameter row and gets the supplier code, the same as "P".
TEST_F(ListasProducto, ElCodigoDevueltoSigueAlParametro)
{
    struct Caso {
        const char* empresa;
        const char* utiliza;  // nullptr: the company has no parameter row
        bool codigo_en_uso;
        int fila;
        const char* devuelto;
    };
    const Caso casos[] = {
        {"E01", "S", true, 1, "P001"}, {"E01", "B", true, 1, "7501"},  {"E01", "P", true, 1, "AR-1"},
        {"E01", "B", false, 1, "P001"}, {"E01", "P", false, 2, "P002"}, {"E02", nullptr, true, 1, "AR-1"},
        {"E02", nullptr, false, 1, "P001"},
        // A product without the column the company types comes back empty, accepted.
        {"E01", "B", true, 3, ""}, {"E01", "P", true, 3, ""},
    };
    for (const Caso& caso : casos) {
        ventana.empresa = QLatin1String(caso.empresa);
        if (caso.utiliza) Utiliza(caso.utiliza);
        Intercambio intercambio;
        // The flag goes below the product on the stack, the same order as in the text box test
        // further down.
        Apila_Valor(caso.codigo_en_uso);
        Apila_Valor(QString());
        lisPRODUCTO lista;
        // Queued before the list runs, because Elige_De_Lista only comes back once the dialog has
        // been closed. The script captures the case by reference, which holds since the case
        // outlives the call.
        dialogos.Guion([&caso](QDialog& d) {
            auto& l = static_cast<FormaLista&>(d);
            l.Registros->setCurrentItem(l.Registros->Item(caso.fila));
            QTest::keyClick(l.Registros, Qt::Key_Return);
        });
        QStringList valores;
        // Acceptance is checked apart from the value: P003 has no barcode, so row 3 with "B" must
        // return true together with one empty string.
        ASSERT_TRUE(Elige_De_Lista(lista, valores)) << caso.empresa << ' ' << caso.devuelto;
        EXPECT_EQ(valores, QStringList{QString::fromUtf8(caso.devuelto)}) << caso.empresa << ' ' << (caso.utiliza ? caso.utiliza : "-");
    }
}

TEST_F(ListasProducto, LaCajaDelCodigoSeLeeAlCargar)
{
    // The product form passes its code box; what it holds when the list loads is left out.
    QLineEdit caja;
    caja.setText(QStringLiteral("P009"));
    Intercambio intercambio;
    Apila_Valor(false);
    // The box itself is pushed, not its text, so the P001 set afterwards is what the list reads.
    // Had P009 been read at the push, P001 would still be among the rows.
    Apila_Valor(QVariant::fromValue<QObject*>(&caja));
    caja.setText(QStringLiteral("P001"));
    lisPRODUCTO lista;
    dialogos.Guion([](QDialog& d) {
        EXPECT_EQ(Filas_Lista(static_cast<FormaLista&>(d)), (QStringList{Instalacion, Manta}));
        d.reject();
    });
    QStringList valores;
    EXPECT_FALSE(Elige_De_Lista(lista, valores));
    // A rejected list must leave nothing behind on the stack, neither its arguments nor a result.
    EXPECT_EQ(Tope_Pila(), 0);
}

std::unique_ptr<lisUM> Unidades(bool resuelve, const QVariant& producto)
{
    return Abre_Unidades<lisUM>(resuelve, producto);
}

TEST_F(ListasProducto, LasUnidadesActivasDelProducto)
{
    // The factor shows the quantity decimals of the product's type; the code comes back without blanks.
    struct Caso {
        bool resuelve;
        const char* producto;
        // The title carries the product code after resolving: the typed barcode 7501 has to show
        // P001.
        const char* titulo;
        // Cells are unit code, description and factor. The same factor of one reads 1.000 for
        // P001, 1.00 for P003 and 1 for P002, following the decimals of each product's type.
        QStringList filas;
        int fila;
        const char* devuelto;
    };
    const Caso casos[] = {
        {false, "P001", "P001", {QStringLiteral("CJ|Caja de 12|12.000"), QStringLiteral("UN|Unidad|1.000")}, 1, "CJ"},
        {false, "P003", "P003", {QStringLiteral("MT|Metro|1.00"), QStringLiteral("RL|Rollo|50.25")}, 2, "RL"},
        {false, "P002", "P002", {QStringLiteral("SV|Servicio|1")}, 1, "SV"},
        // A code as typed in a line is resolved by the company's parameter (barcodes here).
        {true, "7501", "P001", {QStringLiteral("CJ|Caja de 12|12.000"), QStringLiteral("UN|Unidad|1.000")}, 2, "UN"},
        {true, "8802", "P002", {QStringLiteral("SV|Servicio|1")}, 1, "SV"},
    };
    Utiliza("B");
    for (const Caso& caso : casos) {
        Intercambio intercambio;
        auto lista = Unidades(caso.resuelve, QLatin1String(caso.producto));
        Comprueba_Unidades(*lista, QStringLiteral("lisUM"), QLatin1String(caso.titulo), caso.filas, caso.fila,
                           QLatin1String(caso.devuelto));
    }
}

TEST_F(ListasProducto, SinProductoLaListaSeCierra)
{
    // An empty product, or a typed code that resolves to none (whose own error comes first).
    struct Caso {
        bool resuelve;
        QVariant producto;
        QStringList mensajes;
    };
    // Blanks alone count as no product. In the last case the company types barcodes, so P001 is
    // not a code it can resolve: the resolver's message comes first and the list's own message
    // second.
    const Caso casos[] = {
        {false, QString(), {Sin_Producto_Unidades}},
        {false, QStringLiteral("   "), {Sin_Producto_Unidades}},
        {true, QStringLiteral("P001"),
         {QStringLiteral("No se puede encontrar el producto relacionado a: P001, INGRESE OTRO CODIGO."), Sin_Producto_Unidades}},
    };
    Utiliza("B");
    for (const Caso& caso : casos) {
        Intercambio intercambio;
        auto lista = Unidades(caso.resuelve, caso.producto);
        Comprueba_Unidades_Sin_Producto(*lista, caso.mensajes);
    }
}

// Opens the list three times to show that its size is remembered by product, and that it is kept
// even when the dialog is rejected.
TEST_F(ListasProducto, CadaProductoGuardaSuPropiaVentana)
{
    // The product comes in its text box, read when the list loads.
    QLineEdit caja;
    // Sets the box, builds the list and runs it with the given script. The box is captured by
    // reference and outlives each list that reads it.
    auto abre = [&caja](const char* producto, const std::function<void(QDialog&)>& guion) {
        Intercambio intercambio;
        caja.setText(QLatin1String(producto));
        auto lista = Unidades(false, QVariant::fromValue<QObject*>(&caja));
        Guion_Dialogos().Guion(guion);
        QStringList valores;
        EXPECT_FALSE(Elige_De_Lista(*lista, valores));
    };
    // Filled by the first script and compared by the next two, so the three openings must stay in
    // this order.
    QSize original;
    abre("P001", [&original](QDialog& d) {
        original = d.size();
        d.resize(original + QSize(120, 60));
        d.reject();
    });
    // P003 has not been resized, so it opens at the first size and not at the enlarged one left by
    // P001.
    abre("P003", [&original](QDialog& d) {
        EXPECT_EQ(d.size(), original);
        d.reject();
    });
    abre("P001", [&original](QDialog& d) {
        EXPECT_EQ(d.size(), original + QSize(120, 60));
        d.reject();
    });
}

}  // namespace
