// How the till resolves a typed product code on a real store database: the code the store's
// parameter says, matched exactly, the product's description and its only unit; the decimals of a
// product; and the numeric keypad with the product's quantity decimals.
#include "frame/ui/Entradas.h"
#include "frame/ui/Teclas.h"
#include "pos/FUN_PV_PRODUCTO.h"
#include "tests/support/PruebaLista.h"

#include <QLineEdit>

namespace {

// Fixture for the lookup tests. The store database in bd is filled once per suite and kept between
// its tests, so what one test changes in it the next one finds.
class ProductoPV : public PruebaLista {
protected:
    // GoogleTest runs this once for ProductoPV and again for the suite derived from it, so both
    // get these rows. TEL001 has no row in PV_PRODUCTO_UM, and its 2 and 0 decimals tell the
    // quantity's from the price's.
    static void SetUpTestSuite()
    {
        bd = new BaseDatosPrueba(QStringLiteral("tienda"));
        bd->Carga_Demostracion();
        // A product with two decimals in its quantities and none in its prices, without units, and
        // one of another company sharing a demo product's codes.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO PV_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_BARRAS, "
            "COD_PRODUCTO_PROVEEDOR, EXENTO_IVA, DESCUENTO_PRODUCTO, DECIMALES_CANTIDAD, DECIMALES_PRECIO, TIPO_PRODUCTO) VALUES "
            "('01', 'TEL001', 'Tela por metro', '7777', 'TL-1', 'N', 0, 2, 0, 'P'), "
            "('02', 'CAM001', 'Otra empresa', '7401234500001', 'DC-OXF-01', 'N', 0, 3, 4, 'P');"
            "INSERT INTO PV_PRODUCTO_UM VALUES ('02', 'CAM001', 'UNI', 'Unidad', 1);"));
    }
    // The product functions take no company argument and go by ventana.empresa, so it is put back
    // to 01 before each test. The decimals test ends with it empty.
    void SetUp() override
    {
        PruebaLista::SetUp();
        ventana.empresa = QStringLiteral("01");
    }
    // Changes the row of company 01, and the change outlives the test, so a lookup test writes its
    // own letter first: S for the product code, B for the bar code, P for the provider's code.
    static void Utiliza(const char* letra)
    {
        bd->Ejecuta(QStringLiteral("UPDATE PV_PARAMETRO SET CODIGO_UTILIZA = '%1' WHERE CODIGO_EMPRESA = '01'")
                        .arg(QLatin1String(letra)));
    }
};

// One lookup and its result. An empty producto sends the test down the failure branch, where
// descripcion and unidad are not read.
struct CasoBusca {
    const char* nombre;
    const char* empresa;
    const char* utiliza;  // company 01's parameter; 02 has no parameter row
    const char* tecleado;
    const char* producto;  // "" when nothing matches
    const char* descripcion;
    // Empty for a product with no units and also for one with two.
    const char* unidad;
};

class BuscaProductoPV : public ProductoPV, public ::testing::WithParamInterface<CasoBusca> {};

TEST_P(BuscaProductoPV, ElCodigoTecleadoDaElProductoYSuUnicaUnidad)
{
    const CasoBusca& caso = GetParam();
    ventana.empresa = QLatin1String(caso.empresa);
    Utiliza(caso.utiliza);
    QString codigo = QString::fromUtf8(caso.tecleado);
    // The outputs start with a word that no case expects, so a value left alone can be told from
    // one set to empty. For ZAP005 unidad must go from "antes" to "".
    QString descripcion = QStringLiteral("antes");
    QString unidad = QStringLiteral("antes");
    QString encontrado = QStringLiteral("antes");
    const QString producto = Busca_Producto_PV(codigo, descripcion, unidad, encontrado);
    EXPECT_EQ(producto, QLatin1String(caso.producto));
    if (producto.isEmpty()) {
        EXPECT_EQ(dialogos.Toma_Textos(),
                  QStringList{QStringLiteral("No se puede encontrar el producto relacionado a: ") +
                              QString::fromUtf8(caso.tecleado) + QStringLiteral(", INGRESE OTRO CODIGO.")});
        // A failed lookup leaves what the caller held.
        EXPECT_EQ(descripcion, QStringLiteral("antes"));
        EXPECT_EQ(unidad, QStringLiteral("antes"));
        EXPECT_EQ(encontrado, QStringLiteral("antes"));
        return;
    }
    EXPECT_EQ(descripcion, QString::fromUtf8(caso.descripcion));
    EXPECT_EQ(unidad, QLatin1String(caso.unidad));
    EXPECT_EQ(encontrado, QStringLiteral("1"));
}

// "CAM00" is a prefix of CAM001 and "CAM%" would match it under LIKE, so both show that the
// comparison is exact. For company 02 the letter S changes nothing, since Utiliza updates 01;
// DC-OXF-01 is taken as the provider's code and gives 02's own CAM001. nombre becomes part of the
// test name, so it must be unique and hold letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Codigo, BuscaProductoPV,
    ::testing::Values(
        CasoBusca{"CodigoDelSistema", "01", "S", "CAM001", "CAM001", "Camisa Oxford manga larga", "UNI"},
        CasoBusca{"DosUnidadesNoDanUnidad", "01", "S", "ZAP005", "ZAP005", "Betún negro para calzado", ""},
        CasoBusca{"SinUnidadesNoHayUnidad", "01", "S", "TEL001", "TEL001", "Tela por metro", ""},
        CasoBusca{"CodigoDeBarras", "01", "B", "7401234500016", "ZAP001", "Zapato formal de cuero", "UNI"},
        CasoBusca{"CodigoDelProveedor", "01", "P", "DC-BET-N", "ZAP005", "Betún negro para calzado", ""},
        CasoBusca{"ConBarrasElCodigoDelSistemaNoSirve", "01", "B", "CAM001", "", "", ""},
        CasoBusca{"ConCodigoDelSistemaLasBarrasNoSirven", "01", "S", "7401234500001", "", "", ""},
        CasoBusca{"SoloCoincidenciaExacta", "01", "S", "CAM00", "", "", ""},
        CasoBusca{"NiComodines", "01", "S", "CAM%", "", "", ""},
        CasoBusca{"MinusculasNoSonElCodigo", "01", "S", "cam001", "", "", ""},
        CasoBusca{"SinParametroSeBuscaElCodigoDelProveedor", "02", "S", "DC-OXF-01", "CAM001", "Otra empresa", "UNI"},
        CasoBusca{"OtraEmpresaNoVeLosProductosDeLaPrimera", "02", "S", "CAM002", "", "", ""}),
    [](const ::testing::TestParamInfo<CasoBusca>& dato) { return std::string(dato.param.nombre); });

TEST_F(ProductoPV, ElApostrofeSeCambiaEnLaVariableDelLlamador)
{
    Utiliza("S");
    // Each of the four apostrophes becomes one space, in the caller's own variable. Beside the
    // spaces already there, this gives the double spaces around "or".
    QString codigo = QStringLiteral("CAM001' or '1'='1");
    QString descripcion, unidad, encontrado;
    EXPECT_EQ(Busca_Producto_PV(codigo, descripcion, unidad, encontrado), QString());
    EXPECT_EQ(codigo, QStringLiteral("CAM001  or  1 = 1"));
    const QStringList textos = dialogos.Toma_Textos();
    // The not-found message is the second of two dialogs and carries the changed code.
    ASSERT_EQ(textos.size(), 2);
    EXPECT_EQ(textos.at(1), QStringLiteral("No se puede encontrar el producto relacionado a: CAM001  or  1 = 1, INGRESE OTRO CODIGO."));
}

TEST_F(ProductoPV, DecimalesDeCantidadYDePrecio)
{
    struct Caso {
        const char* empresa;
        const char* producto;
        const char* tipo;
        const char* decimales;
    };
    // "C" gives the quantity's decimals; "P", a lowercase "c" and an empty type give the price's,
    // so "c" on TEL001 gives "0" and not "2". An unknown product or an empty company gives "5".
    const Caso casos[] = {
        {"01", "TEL001", "C", "2"}, {"01", "TEL001", "P", "0"}, {"01", "TEL001", "c", "0"}, {"01", "CAM001", "C", "0"},
        {"01", "CAM001", "", "2"},  {"02", "CAM001", "C", "3"}, {"02", "CAM001", "P", "4"}, {"01", "NOEXISTE", "C", "5"},
        {"", "CAM001", "C", "5"},
    };
    for (const Caso& caso : casos) {
        ventana.empresa = QLatin1String(caso.empresa);
        EXPECT_EQ(Decimales_Producto_PV(QLatin1String(caso.producto), QLatin1String(caso.tipo)), QLatin1String(caso.decimales))
            << caso.empresa << ' ' << caso.producto << ' ' << caso.tipo;
    }
}

TEST_F(ProductoPV, ElTecladoNumericoTomaLosDecimalesDelProducto)
{
    struct Caso {
        const char* producto;
        const char* decimales;  // given by the caller; "" reads the product's
        short tecla;
        const char* leidos;
        // Ten characters, plus the point and the decimals when there are any: 2 decimals give 10 +
        // 1 + 2 = 13, 5 give 16, and 0 leave 10.
        int largo;
        const char* texto;
        bool manejado;
        const char* mensaje = nullptr;  // a refused decimal is said aloud
    };
    // For the keypad codes the digit is the code less 96: 101 adds 5 to the "1". Code 53 is not
    // one of them, so the text stays and the key is left unhandled. A refused point still counts
    // as handled.
    const Caso casos[] = {
        {"TEL001", "", Tecla_Decimal, "2", 13, "1.", true},
        {"CAM001", "", Tecla_Decimal, "0", 10, "1", true, "Este valor no admite decimales, ingrese un número entero"},
        {"NOEXISTE", "", 101, "5", 16, "15", true},
        {"CAM001", "5", Tecla_Decimal, "5", 16, "1.", true},
        {"TEL001", "", 53, "2", 13, "1", false},
    };
    for (const Caso& caso : casos) {
        QLineEdit cantidad;
        cantidad.setText(QStringLiteral("1"));
        bool limpia = false;
        // Starts as the opposite of the expected value, so the call has to write the flag either
        // way.
        bool manejado = !caso.manejado;
        // Passed by reference: an empty text comes back with the product's decimals, and a given
        // one wins over them. CAM001 has 0, yet with "5" the point is accepted.
        QString decimales = QLatin1String(caso.decimales);
        EXPECT_FALSE(Teclado_Numerico_PV(caso.tecla, 0, &cantidad, limpia, manejado, QLatin1String(caso.producto), decimales));
        EXPECT_EQ(decimales, QLatin1String(caso.leidos)) << caso.producto;
        EXPECT_EQ(Largo_Maximo(&cantidad), caso.largo) << caso.producto;
        EXPECT_EQ(cantidad.text(), QLatin1String(caso.texto)) << caso.producto;
        EXPECT_EQ(manejado, caso.manejado) << caso.producto;
        EXPECT_EQ(dialogos.Toma_Textos(), caso.mensaje ? QStringList{QString::fromUtf8(caso.mensaje)} : QStringList())
            << caso.producto;
    }
    // With a modifier held nothing changes, not even the handled flag.
    QLineEdit cantidad;
    // Stays true through the ignored key and serves the last call, where it makes 4 replace 75
    // instead of giving 754; that call then turns it off.
    bool limpia = true;
    bool manejado = true;
    QString decimales;
    Teclado_Numerico_PV(97, 1, &cantidad, limpia, manejado, QStringLiteral("TEL001"), decimales);
    EXPECT_TRUE(cantidad.text().isEmpty());
    EXPECT_TRUE(limpia);
    EXPECT_TRUE(manejado);
    EXPECT_TRUE(decimales.isEmpty());
    // Clear first: the box holds only the new digit.
    cantidad.setText(QStringLiteral("75"));
    Teclado_Numerico_PV(100, 0, &cantidad, limpia, manejado, QStringLiteral("TEL001"), decimales);
    EXPECT_EQ(cantidad.text(), QStringLiteral("4"));
    EXPECT_FALSE(limpia);
}

}  // namespace
