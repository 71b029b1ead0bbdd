// The procedures of warehouses, their locations and counters, and price lists: what each refuses,
// with the text the user reads and nothing written, and what each writes when it accepts.
#include "frame/db/Conexion.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/Rechazo.h"

#include <QStringList>

#include <vector>

namespace {

// Google Test runs the static SetUpTestSuite once per suite, not once per test, and
// BodegaRechazada and BodegaGuardada inherit it, so each suite is seeded by itself and its cases
// share the rows. The starting numbers matter to the cases below: B1 has last transfer 7 and
// counter 12, so 6 and 11 are refused as steps back, while BM starts at 2 and 3 and may rise to 9
// and 20.
class Bodegas : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        // The base setup has to come first because bd is used right after it. The batch then
        // writes company, branch, product and warehouses ahead of the rows that name them, and %1
        // becomes the connected login, registered in GN_USUARIO. BE gets one row in each table
        // that the delete case counts, with zero stock, so it can go; BS has stock rows holding 5,
        // so it cannot.
        PruebaBD::SetUpTestSuite();
        // Warehouse BS holds stock, BD is named by a movement, B1 has a branch, a counter and an
        // empty location with an empty stock row; price list L1 has a branch and a line.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) VALUES ('%1', 'B', 'D', 1);"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1');"
            "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E01', 'S1', 'Central');"
            "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO) "
            "VALUES ('E01', 'EN', 'Entrada', 'E');"
            "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE) "
            "VALUES ('E01', 'GTQ', 'Quetzal', 'Q', 1);"
            "INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL) "
            "VALUES ('E01', 'N1', 'Público', 1);"
            "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('E01', 'TP', 'Tipo');"
            "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO) VALUES ('E01', 'NO', 'Sin');"
            "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('E01', 'MA', 'Marca');"
            "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('E01', 'FA', 'Familia');"
            "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA) "
            "VALUES ('E01', 'FA', 'SA', 'Sub');"
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_TIPO_PROD, "
            "CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA) VALUES "
            "('E01', 'P1', 'Producto', 'TP', 'NO', 'FA', 'SA', 'MA');"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) "
            "VALUES ('E01', 'P1', 'UN', 'Unidad', 1), ('E01', 'P1', 'CJ', 'Caja', 12);"
            "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, ULTIMO_TRASLADO) VALUES "
            "('E01', 'B1', 'Principal', 7), ('E01', 'BM', 'A modificar', 2), ('E01', 'BE', 'A eliminar', 0), "
            "('E01', 'BS', 'Con existencia', 0), ('E01', 'BD', 'En un documento', 0);"
            "INSERT INTO IN_BODEGA_SUCURSAL VALUES ('E01', 'B1', 'S1'), ('E01', 'BE', 'S1');"
            "INSERT INTO IN_CORRELATIVO_MOVIMIENTO VALUES ('E01', 'B1', 'EN', 12), ('E01', 'BM', 'EN', 3), ('E01', 'BE', 'EN', 4);"
            "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES "
            "('E01', 'B1', 'A-01', 'Pasillo A'), ('E01', 'BE', 'E-01', 'Pasillo E'), ('E01', 'BS', 'S-01', 'Estante');"
            "INSERT INTO IN_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP) VALUES "
            "('E01', 'BE', 'P1', 0), ('E01', 'BS', 'P1', 5);"
            "INSERT INTO IN_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP) "
            "VALUES ('E01', 'BE', 'E-01', 'P1', 0), ('E01', 'BS', 'S-01', 'P1', 5);"
            "INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, "
            "FECHA_MOVIMIENTO) VALUES ('E01', 'BD', 'EN', 1, DATE '2026-01-02');"
            "INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, VALOR_O_MARGEN) "
            "VALUES ('E01', 'L1', 'Base', DATE '2026-01-01', 'V'), ('E01', 'L2', 'A eliminar', DATE '2026-01-01', 'V');"
            "INSERT INTO GN_LISTA_PRECIO_SUCURSAL VALUES ('E01', 'L1', 'S1'), ('E01', 'L2', 'S1');"
            "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM, "
            "CODIGO_NIVEL_PRECIO, PRECIO_VENTA) VALUES ('E01', 'L1', 'GTQ', 'P1', 'UN', 'N1', 10.5), "
            "('E01', 'L1', 'GTQ', 'P1', 'CJ', 'N1', 120), ('E01', 'L2', 'GTQ', 'P1', 'UN', 'N1', 11);")
                        .arg(bd->Usuario()));
    }
};

// abc_IN_BODEGA with the parameters the warehouse form sends, for a valid new warehouse BN; a
// replacement text for the tail of the call changes the values.
QString Bodega(int modo, const char* codigo = "'BN'", const char* resto = "'Nueva', Null, Null, Null, Null, 'A', 'S', 0")
{
    // arg(modo) fills %1, then the two-string arg fills %2 and %3 in one pass. The code brings its
    // own SQL quotes: Bodega(2, "'BX'") gives abc_IN_BODEGA(2, 'E01', 'BX', 'Nueva', ...), so a
    // delete also carries the default tail. No SELECT is added here, because r adds it for the
    // refusals and Comprueba_Llamadas is given the bare call. As the expected texts show, mode 1
    // adds, 2 deletes and 3 modifies.
    return QStringLiteral("abc_IN_BODEGA(%1, 'E01', %2, %3)").arg(modo).arg(QLatin1String(codigo), QString::fromUtf8(resto));
}

// The tail is, in order, description, start date, VAT handling (S or N), kind of numbers (V or M)
// and state (A or I). The defaults make a valid new list, so a case that replaces one value is
// refused for that value alone.
QString Lista(int modo, const char* codigo = "'LN'", const char* resto = "'Nueva', DATE '2026-12-01', 'S', 'V', 'A'")
{
    return QStringLiteral("abc_GN_LISTA_PRECIO_ENC(%1, 'E01', %2, %3)").arg(modo).arg(QLatin1String(codigo), QString::fromUtf8(resto));
}

// ValuesIn calls this while Google Test registers the tests, before any SetUpTestSuite has run. It
// may therefore only build text: bd must not be used here.
std::vector<Rechazo> Rechazos()
{
    // Calls built by Bodega and Lista go through r, which puts SELECT in front and decodes the
    // message as UTF-8 because of its accents. Statements that are not such calls, like the direct
    // UPDATE and DELETE, are written out as a full Rechazo.
    auto r = [](const QString& llamada, const char* mensaje) {
        return Rechazo{QStringLiteral("SELECT ") + llamada, QString::fromUtf8(mensaje)};
    };
    return {
        r(Bodega(0), "Modo de mantenimiento no válido: 0"),
        // The caller's duty comes first: a company he is not a user of, whether it exists or not.
        r(QStringLiteral("abc_IN_BODEGA(1, 'ZZ', 'BN', 'Nueva')"), "Usted no es usuario de la empresa ZZ"),
        r(Bodega(1, "' '"), "Debe ingresar el código de la bodega"),
        r(Bodega(1, "'BODEGA'"), "El código de la bodega no puede tener más de 5 caracteres"),
        r(Bodega(1, "' b1'"), "Ya existe un registro con el identificador que desea agregar"),
        r(Bodega(3, "'BX'"), "La bodega que desea modificar no existe"),
        r(Bodega(2, "'BX'"), "La bodega que desea eliminar no existe"),
        r(Bodega(1, "'BN'", "' ', Null, Null, Null, Null, 'A', 'S', 0"), "Debe ingresar la descripción de la bodega"),
        r(Bodega(1, "'BN'", "'Nueva', Null, Null, Null, Null, 'X', 'S', 0"), "El estado de la bodega debe ser A (activo) o I (inactivo)"),
        r(Bodega(1, "'BN'", "'Nueva', Null, Null, Null, Null, 'A', 'X', 0"),
          "El uso de la mercadería debe ser S (para facturación) o N (otro)"),
        r(Bodega(1, "'BN'", "'Nueva', Null, Null, Null, Null, 'A', 'S', -1"),
          "El último traslado debe ser un número entero entre 0 y 2147483647"),
        r(Bodega(1, "'BN'", "'Nueva', Null, Null, Null, Null, 'A', 'S', 2.5"),
          "El último traslado debe ser un número entero entre 0 y 2147483647"),
        r(Bodega(1, "'BN'", "'Nueva', Null, Null, Null, repeat('7', 31), 'A', 'S', 0"),
          "Uno de los datos de la bodega excede el largo permitido"),
        // Another user may have numbered a transfer since the form read the warehouse.
        r(Bodega(3, "'B1'", "'Principal', Null, Null, Null, Null, 'A', 'S', 6"),
          "El último traslado de la bodega B1 no puede ser menor que 7, el último ya utilizado"),
        r(Bodega(2, "'BS'"), "No se puede eliminar la ubicación S-01: tiene existencia, reserva o tránsito"),
        r(Bodega(2, "'BD'"), "No se puede eliminar la bodega BD: está en uso en la tabla IN_MOVIMIENTO_ENC (columna CODIGO_BODEGA)"),
        Rechazo{QStringLiteral("SELECT IN_Graba_Correlativo_Movimiento('E01', 'B1', 'EN', 11)"),
                QStringLiteral("El último documento del tipo de movimiento EN en la bodega B1 no puede ser menor que 12, el último ya "
                               "utilizado")},
        // The counters are the database's: a login's own statement never moves them.
        Rechazo{QStringLiteral("UPDATE IN_CORRELATIVO_MOVIMIENTO SET ULTIMO_NUM_MOVIMIENTO = 11"),
                QStringLiteral("Usted no posee acceso para esta operación en la tabla in_correlativo_movimiento")},
        Rechazo{QStringLiteral("DELETE FROM IN_UBICACION WHERE CODIGO_BODEGA = 'BS'"),
                QStringLiteral("No se puede eliminar la ubicación S-01: tiene existencia, reserva o tránsito")},

        r(Lista(0), "Modo de mantenimiento no válido: 0"),
        r(Lista(1, "' '"), "Debe ingresar el código de la lista de precios"),
        r(Lista(1, "'l1'"), "Ya existe un registro con el identificador que desea agregar"),
        r(Lista(3, "'LX'"), "La lista de precios que desea modificar no existe"),
        r(Lista(2, "'LX'"), "La lista de precios que desea eliminar no existe"),
        r(Lista(1, "'LN'", "' ', DATE '2026-12-01', 'S', 'V', 'A'"), "Debe ingresar la descripción de la lista de precios"),
        r(Lista(1, "'LN'", "'Nueva', Null, 'S', 'V', 'A'"), "Debe ingresar la fecha en que inicia la vigencia de la lista de precios"),
        r(Lista(1, "'LN'", "'Nueva', DATE '2026-12-01', 'X', 'V', 'A'"),
          "El manejo de IVA en precios debe ser S (incluye) o N (no incluye)"),
        r(Lista(1, "'LN'", "'Nueva', DATE '2026-12-01', 'S', 'X', 'A'"),
          "Los precios deben estar en función de V (valores monetarios) o M (márgenes de utilidad)"),
        r(Lista(3, "'L1'", "'Base', Null, 'S', Null, 'X'"), "El estado de la lista de precios debe ser A (activo) o I (inactivo)"),
    };
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one Bodegas already has through PruebaBD.
class BodegaRechazada : public Bodegas, public ::testing::WithParamInterface<Rechazo> {};

// The cases share one seeded database, which works only while a refused statement leaves nothing
// behind. A case that wrote something could change what the following ones find.
TEST_P(BodegaRechazada, ConSuMensajeYSinEscribir) { Comprueba_Rechazo(*bd, dialogos, GetParam()); }

// No name generator is given, so cases are numbered by their position in Rechazos(). Inserting a
// row in the middle renumbers those after it, which matters to anyone filtering tests by name.
INSTANTIATE_TEST_SUITE_P(Procedimientos, BodegaRechazada, ::testing::ValuesIn(Rechazos()));

// One accepted path: the calls to make, then a query that reads back what they left. The const
// char* members point to string literals, so copies of a Camino made by Google Test stay valid.
struct Camino {
    // Shown through PrintTo when a case is reported; it takes no part in the check.
    const char* que;
    // Run in list order, and the order can matter: the second BM call relies on the 9 that the
    // first one stored.
    QStringList llamadas;
    // Must yield a single text value, hence the concat_ws and string_agg in the queries. concat_ws
    // skips nulls, so a column left null shortens the text instead of leaving an empty place
    // between bars.
    const char* consulta;
    const char* esperado;
};
// Google Test finds this by argument-dependent lookup, so it has to stay in the namespace of
// Camino. Without it a failing case would be printed as raw bytes.
void PrintTo(const Camino& c, std::ostream* os) { *os << c.que; }

class BodegaGuardada : public Bodegas, public ::testing::WithParamInterface<Camino> {};

TEST_P(BodegaGuardada, ComoSeEnvio)
{
    // Query and expected text are decoded as UTF-8 here, since Camino holds them as plain
    // literals.
    Comprueba_Llamadas(*bd, dialogos, GetParam().llamadas, QString::fromUtf8(GetParam().consulta),
                       QString::fromUtf8(GetParam().esperado));
}

// Accepted calls do change the database, so the cases keep apart: BN, BM, BE, LN and L2 each have
// their own case or column, and L1 is shared by one case that reads its header and another that
// reads its lines. A new case should pick rows that no other case checks.
std::vector<Camino> Caminos()
{
    // In the first case '7401 ' must read back as 7401<, where the added < would reveal a trailing
    // blank, and a null last transfer becomes 0. BM goes from 2 to 9, and the null sent next keeps
    // 9. Deleting BE takes six counts from 1 to 0. L1 keeps its date and its V although others are
    // sent. The unit case is a fragment that continues a leading SELECT, so that a DELETE can
    // follow it; only the UN price is left.
    return {
        {"una bodega nueva, su barra sin blancos al final",
         {Bodega(1, "' bn '", "'Nueva', 'Zona 1', Null, Null, '7401 ', 'A', 'N', Null")},
         "SELECT concat_ws('|', rtrim(CODIGO_BODEGA), DESCRIPCION_BODEGA, DIRECCION_BODEGA, CODIGO_BARRAS || '<', ESTADO_BODEGA, "
         "BODEGA_PARA_FACTURAR, ULTIMO_TRASLADO) FROM IN_BODEGA WHERE CODIGO_BODEGA = 'BN'",
         "BN|Nueva|Zona 1|7401<|A|N|0"},
        {"modificar sube el último traslado; sin él lo conserva",
         {Bodega(3, "'BM'", "'Bodega principal', Null, Null, Null, Null, 'I', 'N', 9"),
          Bodega(3, "'BM'", "'Bodega principal', 'Km 5', Null, Null, Null, 'I', 'N', Null")},
         "SELECT concat_ws('|', DESCRIPCION_BODEGA, DIRECCION_BODEGA, ESTADO_BODEGA, BODEGA_PARA_FACTURAR, ULTIMO_TRASLADO) "
         "FROM IN_BODEGA WHERE CODIGO_BODEGA = 'BM'",
         "Bodega principal|Km 5|I|N|9"},
        {"eliminar lleva sus sucursales, correlativos, ubicaciones y existencias vacías",
         {Bodega(2, "'be'")},
         "SELECT concat_ws('|', (SELECT count(*) FROM IN_BODEGA WHERE CODIGO_BODEGA = 'BE'), "
         "(SELECT count(*) FROM IN_BODEGA_SUCURSAL WHERE CODIGO_BODEGA = 'BE'), "
         "(SELECT count(*) FROM IN_CORRELATIVO_MOVIMIENTO WHERE CODIGO_BODEGA = 'BE'), "
         "(SELECT count(*) FROM IN_UBICACION WHERE CODIGO_BODEGA = 'BE'), (SELECT count(*) FROM IN_BODEGA_PRODUCTO WHERE "
         "CODIGO_BODEGA = 'BE'), (SELECT count(*) FROM IN_UBICACION_PRODUCTO WHERE CODIGO_BODEGA = 'BE'))",
         "0|0|0|0|0|0"},
        {"un correlativo sube",
         {QStringLiteral("IN_Graba_Correlativo_Movimiento('E01', 'BM', 'EN', 20)")},
         "SELECT ULTIMO_NUM_MOVIMIENTO FROM IN_CORRELATIVO_MOVIMIENTO WHERE CODIGO_BODEGA = 'BM'", "20"},
        {"una lista nueva siempre activa",
         {Lista(1, "' ln'", "'Mayoreo', DATE '2026-12-01', 'N', 'M', 'I'")},
         "SELECT concat_ws('|', rtrim(CODIGO_LISTA), DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO, VALOR_O_MARGEN, ESTADO_LISTA) "
         "FROM GN_LISTA_PRECIO_ENC WHERE CODIGO_LISTA = 'LN'",
         "LN|Mayoreo|2026-12-01|N|M|A"},
        {"modificar no cambia la vigencia ni la clase de sus números",
         {Lista(3, "'L1'", "'Base nueva', DATE '2027-01-01', 'N', 'M', 'I'")},
         "SELECT concat_ws('|', DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO, VALOR_O_MARGEN, ESTADO_LISTA) "
         "FROM GN_LISTA_PRECIO_ENC WHERE CODIGO_LISTA = 'L1'",
         "Base nueva|2026-01-01|N|V|I"},
        {"eliminar una lista lleva sus sucursales y sus líneas",
         {Lista(2, "'L2'")},
         "SELECT concat_ws('|', (SELECT count(*) FROM GN_LISTA_PRECIO_ENC WHERE CODIGO_LISTA = 'L2'), "
         "(SELECT count(*) FROM GN_LISTA_PRECIO_SUCURSAL WHERE CODIGO_LISTA = 'L2'), "
         "(SELECT count(*) FROM GN_LISTA_PRECIO_DET WHERE CODIGO_LISTA = 'L2'))",
         "0|0|0"},
        {"una unidad que se elimina lleva sus precios",
         {QStringLiteral("1 FROM (SELECT 1) x; DELETE FROM IN_PRODUCTO_UM WHERE CODIGO_UM = 'CJ'")},
         "SELECT string_agg(rtrim(CODIGO_UM) || '=' || PRECIO_VENTA, ' ') FROM GN_LISTA_PRECIO_DET WHERE CODIGO_LISTA = 'L1'",
         "UN=10.50000"},
    };
}

// The prefix is the same as for the refusals, but the full suite name also includes the class, so
// the two sets do not clash.
INSTANTIATE_TEST_SUITE_P(Procedimientos, BodegaGuardada, ::testing::ValuesIn(Caminos()));

// A login reads the stock of warehouses and locations and never writes it.
TEST_F(Bodegas, UnLoginNoEscribeLaExistenciaPorBodegaNiPorUbicacion)
{
    // Taken before the attempts and compared after the loop, so a change left by one of the four
    // statements would show even if that statement had reported failure.
    const QString antes = bd->Huella();
    // The inserted row names B1, A-01 and P1, which all exist, and that combination has no stock
    // row yet. Neither a missing key nor a duplicate can therefore explain its refusal.
    for (const char* sql : {"UPDATE IN_BODEGA_PRODUCTO SET DISPONIBLE_BP = 9;", "DELETE FROM IN_BODEGA_PRODUCTO;",
                            "UPDATE IN_UBICACION_PRODUCTO SET DISPONIBLE_UP = 9;",
                            "INSERT INTO IN_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO) "
                            "VALUES ('E01', 'B1', 'A-01', 'P1');"}) {
        EXPECT_FALSE(Ejecuta_SQL(QString::fromUtf8(sql))) << sql;
        // Exactly one text per attempt. The count holds on every pass only because taking the
        // texts also empties the list; otherwise the second pass would find two.
        EXPECT_EQ(dialogos.Toma_Textos().size(), 1) << sql;
    }
    EXPECT_EQ(bd->Huella(), antes);
    // The unfiltered UPDATE would have made this 9 and the DELETE would have removed the row; BS
    // must still have the 5 it was seeded with, shown with five decimals.
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT DISPONIBLE_BP FROM IN_BODEGA_PRODUCTO WHERE CODIGO_BODEGA = 'BS'")),
              QStringLiteral("5.00000"));
}

}  // namespace

namespace {

// The demonstration data gives the demo branch its two warehouses with locations and counters, the
// company a distribution centre outside the branch, and a base price list with a price for every
// product and unit at two levels.
TEST(DemostracionBodegas, TieneBodegasYListaDePrecios)
{
    // A database of its own instead of the fixture's, so the E01 rows seeded above are not mixed
    // with the demonstration company 01.
    BaseDatosPrueba demo;
    demo.Carga_Demostracion();
    auto valor = [&demo](const char* sql) { return demo.Valor(QString::fromUtf8(sql)); };
    // Each code is glued to its invoicing flag: ALM with N, CDI with N and PRI with S. The 2
    // counts the warehouses linked to branch 01, one fewer than the three of the company, then
    // come 5 locations, and t is how PostgreSQL writes true.
    EXPECT_EQ(valor("SELECT concat_ws('|', (SELECT string_agg(rtrim(CODIGO_BODEGA) || BODEGA_PARA_FACTURAR, ',' ORDER BY rtrim(CODIGO_BODEGA) || BODEGA_PARA_FACTURAR) FROM "
                    "IN_BODEGA WHERE CODIGO_EMPRESA = '01'), (SELECT count(*) FROM IN_BODEGA_SUCURSAL WHERE CODIGO_SUCURSAL = '01'), "
                    "(SELECT count(*) FROM IN_UBICACION WHERE CODIGO_EMPRESA = '01'), "
                    "(SELECT count(*) > 0 FROM IN_CORRELATIVO_MOVIMIENTO WHERE CODIGO_EMPRESA = '01'))"),
              QStringLiteral("ALMN,CDIN,PRIS|2|5|t"));
    // The third field is computed from the data, units times two levels: 23 units give 46, which
    // must equal the count of prices in the first field. A unit added to the demonstration data
    // without its two prices makes them differ. The last field requires even the lowest price to
    // be above zero.
    EXPECT_EQ(valor("SELECT concat_ws('|', count(*), count(DISTINCT CODIGO_NIVEL_PRECIO), "
                    "(SELECT count(*) FROM IN_PRODUCTO_UM WHERE CODIGO_EMPRESA = '01') * 2, "
                    "(SELECT count(*) FROM GN_LISTA_PRECIO_SUCURSAL WHERE CODIGO_LISTA = 'BASE'), "
                    "min(PRECIO_VENTA) > 0) FROM GN_LISTA_PRECIO_DET WHERE CODIGO_EMPRESA = '01' AND CODIGO_LISTA = 'BASE'"),
              QStringLiteral("46|2|46|1|t"));
}

}  // namespace
