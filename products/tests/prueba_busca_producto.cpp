/*
 * Checks Busca_Producto: which product a typed code finds under each way of typing codes, and
 * which unit it proposes for a use. The parameterised cases set the company and E01's parameter,
 * run one lookup and compare the returned code and the output arguments. Two further tests cover
 * the choice of unit by use and the rewriting of apostrophes in the caller's variable. They share
 * the rows inserted once for the suite, so expected values come from those inserts.
 */
#include "products/FUN_IN_PRODUCTO.h"
#include "products/tests/DatosProducto.h"
#include "products/tests/PruebaProductos.h"

namespace {

class BuscaProducto : public PruebaProductos {
protected:
    static void SetUpTestSuite()
    {
        PruebaProductos::SetUpTestSuite();
        // Units, suppliers and subcodes belong to products, so they follow the base's inserts.
        bd->Ejecuta(Datos_Hijos_Producto());
    }
};

QString No_Encontrado(const QString& codigo)
{
    return QStringLiteral("No se puede encontrar el producto relacionado a: ") + codigo +
           QStringLiteral(", INGRESE OTRO CODIGO.");
}

// Only tecleado and descripcion are read as UTF-8; the other compared texts go through
// QLatin1String and must stay plain ASCII. nombre becomes part of the test's name, so it must be
// unique and hold only letters and digits.
struct CasoBusca {
    const char* nombre;
    const char* empresa;
    const char* utiliza;  // E01's parameter; E02 has no parameter row
    const char* tecleado;
    const char* uso;
    const char* producto;  // "" when nothing matches
    const char* descripcion;
    const char* unidad;
};

class BuscaProductoCaso : public BuscaProducto, public ::testing::WithParamInterface<CasoBusca> {};

TEST_P(BuscaProductoCaso, ElCodigoTecleadoDaElProductoYSuUnidad)
{
    const CasoBusca& caso = GetParam();
    ventana.empresa = QLatin1String(caso.empresa);
    // Changes E01's row only; in the E02 cases it has no bearing on the result.
    Utiliza(caso.utiliza);
    QString codigo = QString::fromUtf8(caso.tecleado);
    // A marker no lookup would return, so an argument left untouched can be told from one that was
    // cleared.
    QString descripcion = QStringLiteral("antes");
    QString unidad = QStringLiteral("antes");
    QString cantidad = QStringLiteral("antes");
    const QString producto = Busca_Producto(codigo, QLatin1String(caso.uso), descripcion, unidad, cantidad);
    EXPECT_EQ(producto, QLatin1String(caso.producto));
    if (producto.isEmpty()) {
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{No_Encontrado(QString::fromUtf8(caso.tecleado))});
        // A failed lookup leaves what the caller held.
        EXPECT_EQ(descripcion, QStringLiteral("antes"));
        EXPECT_EQ(unidad, QStringLiteral("antes"));
        EXPECT_EQ(cantidad, QStringLiteral("antes"));
        return;
    }
    EXPECT_EQ(descripcion, QString::fromUtf8(caso.descripcion));
    EXPECT_EQ(unidad, QLatin1String(caso.unidad));
    EXPECT_EQ(cantidad, QStringLiteral("1"));
}

// BarrasDelProveedor, for example: 8802 is only in supplier 4's row for P002, whose single unit SV
// is proposed although no use is recorded for it. Barcode 7501 is also in P003's supplier row, yet
// P001 is expected. The E02 success has an empty unit because no units are inserted for that
// company.
INSTANTIATE_TEST_SUITE_P(
    Busqueda, BuscaProductoCaso,
    ::testing::Values(
        CasoBusca{"SistemaPorCodigo", "E01", "S", "P001", "INVE", "P001", "Arroz", "UN"},
        CasoBusca{"SistemaNoBuscaBarras", "E01", "S", "7501", "INVE", "", "", ""},
        CasoBusca{"SistemaNoBuscaProveedor", "E01", "S", "AR-1", "INVE", "", "", ""},
        CasoBusca{"BarrasDelProducto", "E01", "B", "7501", "INVC", "P001", "Arroz", "CJ"},
        CasoBusca{"BarrasDelProveedor", "E01", "B", "8802", "FACT", "P002", "Instalación", "SV"},
        CasoBusca{"BarrasDelSubcodigo", "E01", "B", "9903", "FACT", "P003", "Manta", "RL"},
        CasoBusca{"BarrasNoBuscaCodigoDeProveedor", "E01", "B", "AR-1", "INVE", "", "", ""},
        CasoBusca{"ProveedorEnElProducto", "E01", "P", "AR-1", "INVS", "P001", "Arroz", "UN"},
        CasoBusca{"ProveedorEnSusCondiciones", "E01", "P", "SU-2", "INVT", "P002", "Instalación", "SV"},
        CasoBusca{"ProveedorNoBuscaSubcodigo", "E01", "P", "9903", "FACT", "", "", ""},
        CasoBusca{"ProveedorNoBuscaBarras", "E01", "P", "8802", "FACT", "", "", ""},
        CasoBusca{"SinParametroElCodigoDelProveedor", "E02", "S", "AR-1", "INVE", "P001", "Otra empresa", ""},
        CasoBusca{"SinParametroNoBuscaElSistema", "E02", "S", "P001", "INVE", "", "", ""},
        CasoBusca{"OtraEmpresaNoSeVe", "E02", "S", "IN-2", "INVE", "", "", ""},
        CasoBusca{"ProductoInactivoSeEncuentra", "E01", "S", "P004", "FACT", "P004", "Ya no", "UN"},
        CasoBusca{"CodigoExactoMayusculas", "E01", "S", "p001", "INVE", "", "", ""},
        CasoBusca{"CodigoExactoBlancos", "E01", "S", "P001 ", "INVE", "", "", ""},
        CasoBusca{"CodigoVacio", "E01", "S", "", "INVE", "", "", ""},
        // A text that looks like a condition is only a value.
        CasoBusca{"TextoComoCondicionEsUnValor", "E01", "S", "P001 or 1=1", "INVE", "", "", ""}),
    [](const ::testing::TestParamInfo<CasoBusca>& dato) { return std::string(dato.param.nombre); });

TEST_F(BuscaProducto, LaUnidadSegunElUso)
{
    // P001: UN for every inventory use, CJ for purchases, two units; P002: one unit, no uses;
    // P003: RL for sales, two units.
    struct Caso {
        const char* producto;
        const char* uso;
        const char* unidad;
    };
    // INVE and INVS fall back on the unit marked INVT, while INVC has its own, CJ. P001 has no
    // sales unit and two active ones, so FACT gives none; P002 has a single unit, which serves any
    // use, even an empty one.
    const Caso casos[] = {
        {"P001", "INVT", "UN"}, {"P001", "INVE", "UN"}, {"P001", "INVS", "UN"}, {"P001", "INVC", "CJ"},
        {"P001", "FACT", ""},   {"P001", "FACD", ""},   {"P001", "", ""},       {"P002", "FACT", "SV"},
        {"P002", "INVE", "SV"}, {"P002", "", "SV"},     {"P003", "FACT", "RL"}, {"P003", "INVT", ""},
        {"P003", "FACD", ""},
    };
    Utiliza("S");
    for (const Caso& caso : casos) {
        QString codigo = QLatin1String(caso.producto);
        // unidad starts with a text so that an undecided unit is seen to be emptied, not left as
        // it was.
        QString descripcion, unidad = QStringLiteral("antes"), cantidad;
        EXPECT_EQ(Busca_Producto(codigo, QLatin1String(caso.uso), descripcion, unidad, cantidad), QLatin1String(caso.producto));
        EXPECT_EQ(unidad, QLatin1String(caso.unidad)) << caso.producto << ' ' << caso.uso;
    }
}

TEST_F(BuscaProducto, ElApostrofeSeCambiaEnLaVariableDelLlamador)
{
    Utiliza("S");
    QString codigo = QStringLiteral("P001' or '1'='1");
    QString descripcion, unidad, cantidad;
    EXPECT_EQ(Busca_Producto(codigo, QStringLiteral("INVE"), descripcion, unidad, cantidad), QString());
    // Each of the four apostrophes becomes a blank, which is why two blanks stand on both sides of
    // the word or.
    EXPECT_EQ(codigo, QStringLiteral("P001  or  1 = 1"));
    const QStringList textos = dialogos.Toma_Textos();
    // One message comes before the not-found one, which quotes the text as changed.
    ASSERT_EQ(textos.size(), 2);
    EXPECT_EQ(textos.at(1), No_Encontrado(QStringLiteral("P001  or  1 = 1")));
}

}  // namespace
