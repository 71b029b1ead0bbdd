// The procedures of the product master: what each refuses, with the text the user reads and nothing
// written; what each writes when it accepts; the stock row a product gets and loses; and that a
// login never writes the stock totals itself.
#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/Rechazo.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace {

// Tests the product procedures against one small company, E01, loaded once for each suite that
// uses this fixture or derives from it. Producto and Subcodigo build the text of a call, and
// tables of cases feed those texts to parameterised tests: Rechazos for what must fail, Caminos
// for what must be stored, and a list of Expansion for the add-ons. Ejecuta_SQL and Obtiene_Valor
// act as the login under test, while bd prepares rows that the login may not write and reads the
// results. The last test stands apart and works on a demonstration database of its own.
class Productos : public PruebaBD {
protected:
    // The inserts have no ON CONFLICT, so each suite must start on a database without these rows.
    // Parents come before the rows that refer to them. The refusal cases depend on the details: PS
    // has 5 in stock, PD is on a movement line, PA is associated with P1, and colour AZ belongs to
    // brand MB while the products are of brand MA.
    static void SetUpTestSuite()
    {
        // Must come first, since the inserts below already need bd and its user name.
        PruebaBD::SetUpTestSuite();
        // A composed subcode type (colour, size, free text), one of a single level and one without
        // subcodes; products with a subcode, with stock, named by a document line and associated
        // with another.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) VALUES ('%1', 'P', 'C', 1);"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1');"
            "INSERT INTO GN_COLOR (CODIGO_EMPRESA, CODIGO_COLOR_STD, DESCRIPCION_COLOR_STD) VALUES ('E01', 'ROJO', 'Rojo');"
            "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE) "
            "VALUES ('E01', 'GTQ', 'Quetzal', 'Q', 1);"
            "INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, CODIGO_CONDICION, CODIGO_MONEDA) "
            "VALUES ('E01', 1, 'Proveedor', 'CONT', 'GTQ');"
            "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('E01', 'TP', 'Tipo');"
            "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO, "
            "TPO_NIVEL1, NIVEL1, TPO_NIVEL2, NIVEL2, TPO_NIVEL3) VALUES ('E01', 'CO', 'Compuesto', 'CO', 'C', Null, 'V', 'TV', 'L'), "
            "('E01', 'UNO', 'Tallas', 'CO', 'V', 'TV', Null, Null, Null), ('E01', 'NO', 'Sin', 'NO', Null, Null, Null, Null, Null);"
            "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('E01', 'MA', 'Marca A'), "
            "('E01', 'MB', 'Marca B');"
            "INSERT INTO IN_MARCA_COLOR (CODIGO_EMPRESA, CODIGO_MARCA, CODIGO_COLOR, DESCRIPCION_COLOR, CODIGO_COLOR_STD) "
            "VALUES ('E01', 'MA', 'RO', 'Rojo', 'ROJO'), ('E01', 'MB', 'AZ', 'Azul', 'ROJO');"
            "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('E01', 'FA', 'Familia A'), "
            "('E01', 'FB', 'Familia B');"
            "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA) "
            "VALUES ('E01', 'FA', 'SA', 'Sub A'), ('E01', 'FB', 'SB', 'Sub B');"
            "INSERT INTO IN_TIPO_VALOR (CODIGO_EMPRESA, CODIGO_TIPO_VALOR, DESCRIPCION_TIPO_VALOR, TITULO_VALOR) "
            "VALUES ('E01', 'TV', 'Tallas', 'Talla');"
            "INSERT INTO IN_VALOR_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_VALOR, SECUENCIA_VALOR, VALOR_SUBCODIGO, "
            "DESCRIPCION_VALOR) VALUES ('E01', 'TV', 1, 'S', 'Pequeña'), ('E01', 'TV', 2, 'M', 'Mediana'), "
            "('E01', 'TV', 3, 'L', 'Grande'), ('E01', 'TV', 4, 'MX', 'Mediana extra');"
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_TIPO_PROD, "
            "CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA) VALUES "
            "('E01', 'P1', 'Con subcódigo', 'TP', 'CO', 'FA', 'SA', 'MA'), ('E01', 'PS', 'Con existencia', 'TP', 'NO', 'FA', 'SA', 'MA'), "
            "('E01', 'PD', 'En un documento', 'TP', 'NO', 'FA', 'SA', 'MA'), ('E01', 'PA', 'Asociado', 'TP', 'NO', 'FA', 'SA', 'MA');"
            "INSERT INTO IN_PRODUCTO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_PRODUCTO, SUBCODIGO_PRODUCTO, SUBCODIGO_N1, SUBCODIGO_N2, "
            "SUBCODIGO_N3) VALUES ('E01', 'P1', 'ROMXY', 'RO', 'M', 'XY');"
            "INSERT INTO IN_PRODUCTO_EXISTENCIA (CODIGO_EMPRESA, CODIGO_PRODUCTO, DISPONIBLE_PRODUCTO) VALUES ('E01', 'PS', 5);"
            "INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, "
            "FECHA_MOVIMIENTO) VALUES ('E01', 'B1', 'T1', 1, DATE '2026-01-02');"
            "INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, "
            "CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM) VALUES ('E01', 'B1', 'T1', 1, 'U1', 'PD', 'UN');"
            "INSERT INTO IN_PRODUCTO_ASOCIADO (CODIGO_EMPRESA, CODIGO_PRODUCTO, PRODUCTO_ASOCIADO) VALUES ('E01', 'P1', 'PA');")
                        .arg(bd->Usuario()));
    }
};

// The call of abc_IN_PRODUCTO with the parameters the product form sends, in its order, for a valid
// new product PN; each change replaces one value, and a change without a value leaves the parameter
// out, as callers that do not send it.
QString Producto(int modo, std::vector<std::pair<const char*, const char*>> cambios = {})
{
    // A list of pairs rather than a map, so the parameters keep this order in the call. Values are
    // SQL expressions with their own quotes: "'PN'" is a text and "Null" a null. The defaults
    // refer to codes loaded in SetUpTestSuite, so an unchanged call in mode 1 is valid as long as
    // PN does not exist.
    std::vector<std::pair<QString, QString>> parametros = {
        {"codigo_empresa", "'E01'"},     {"codigo_producto", "'PN'"},      {"descripcion_producto", "'Nuevo'"},
        {"descripcion_corta_producto", "Null"}, {"codigo_barras", "Null"},  {"codigo_barras_subcodigo", "'N'"},
        {"cod_producto_proveedor", "Null"}, {"estado_producto", "'A'"},   {"codigo_tipo_subcodigo", "'CO'"},
        {"tipo_costo", "'P'"},           {"costo_activo", "0"},            {"origen_producto", "'N'"},
        {"sugerencia_compra", "'P'"},    {"tpo_tiempo_disponible", "Null"}, {"min_tiempo_disponible", "Null"},
        {"max_tiempo_disponible", "Null"}, {"exento_iva", "'N'"},          {"descuento_producto", "0"},
        {"codigo_tipo_prod", "'TP'"},    {"codigo_familia", "'FA'"},       {"codigo_subfamilia", "'SA'"},
        {"codigo_marca", "'MA'"},        {"producto_compuesto", "'N'"},
    };
    // A name that is not in the list changes nothing and raises no error, so a misspelt one leaves
    // the valid default in the call.
    for (const auto& [nombre, valor] : cambios) {
        for (auto it = parametros.begin(); it != parametros.end(); ++it) {
            if (it->first != QLatin1String(nombre)) continue;
            // "Null" and nullptr differ here: the first sends an SQL null, the second drops the
            // parameter so that the procedure's own default applies. The case without costs relies
            // on this, for a dropped tipo_costo keeps the stored one.
            if (valor) it->second = QString::fromUtf8(valor);
            else parametros.erase(it);
            // Leaving the loop is required, not just quicker: erase has made the iterator invalid,
            // and the loop would go on to increment it.
            break;
        }
    }
    // The parameters go by name, so leaving one out does not shift the ones after it.
    QString llamada = QStringLiteral("abc_IN_PRODUCTO(p_modo_abc => %1").arg(modo);
    for (const auto& [nombre, valor] : parametros) llamada += QStringLiteral(", p_%1 => %2").arg(nombre, valor);
    // The text has neither SELECT nor a closing semicolon. Each user adds what it needs.
    return llamada + QLatin1Char(')');
}

// The call of abc_IN_PRODUCTO_SUBCODIGO as the subcode editors send it: the levels the type
// defines, the state and the product's barcode settings.
QString Subcodigo(int modo, const char* producto, const char* niveles, const char* resto = "")
{
    // Unlike in Producto, the product code is quoted here and must come bare, while the levels
    // bring their own quotes. The rest follows the levels directly, so it is either empty or
    // begins with a comma, as in ", p_estado_subcodigo => 'X'".
    return QStringLiteral("abc_IN_PRODUCTO_SUBCODIGO(p_modo_abc => %1, p_codigo_empresa => 'E01', p_codigo_producto => '%2', %3%4)")
        .arg(modo)
        .arg(QLatin1String(producto), QString::fromUtf8(niveles), QString::fromUtf8(resto));
}

// ---------------------------------------------------------------------------------------------
// What the procedures refuse

std::vector<Rechazo> Rechazos()
{
    // Makes a case for the product row: the valid call with the given changes, and the text it
    // must be refused with. Since the rest of the call is valid, the change named is what causes
    // the refusal.
    auto p = [](int modo, std::vector<std::pair<const char*, const char*>> cambios, const char* mensaje) {
        return Rechazo{QStringLiteral("SELECT ") + Producto(modo, std::move(cambios)), QString::fromUtf8(mensaje)};
    };
    // The same for a subcode call, where the levels are given in full because they are usually
    // what is wrong.
    auto s = [](int modo, const char* producto, const char* niveles, const char* resto, const char* mensaje) {
        return Rechazo{QStringLiteral("SELECT ") + Subcodigo(modo, producto, niveles, resto), QString::fromUtf8(mensaje)};
    };
    // A valid composition for P1: colour RO of its brand MA, value S of the value type TV and a
    // free text. It is not stored, as P1 has just ROMXY, so cases that use it are refused for
    // another reason, such as the mode, the product or the state.
    const char* composicion = "p_subcodigo_n1 => 'RO', p_subcodigo_n2 => 'S', p_subcodigo_n3 => 'X'";
    // Some cases turn on a detail of the data. ' p1' collides with the stored P1, because codes
    // are trimmed and put in capitals before they are compared, and 'zz' is reported as ZZ.
    // Subfamily SB exists, but under family FB and not under FA. The barcode case passes its own
    // parameter's limit and fails once joined: 27 sevens plus ROSX make 31 characters, one more
    // than the 30 allowed. The limits are tested just past their edge: 31 and 81 characters, 256
    // and 100.01.
    return {
        // The product row.
        p(0, {}, "Modo de mantenimiento no válido: 0"),
        p(1, {{"codigo_empresa", "'ZZ'"}}, "La empresa ZZ no existe"),
        p(1, {{"codigo_producto", "E'\\t'"}}, "Debe ingresar el código del producto"),
        p(1, {{"codigo_producto", "repeat('X', 31)"}}, "El código del producto no puede tener más de 30 caracteres"),
        p(1, {{"codigo_producto", "' p1'"}}, "Ya existe un registro con el identificador que desea agregar"),
        p(3, {{"codigo_producto", "'PX'"}}, "El producto que desea modificar no existe"),
        p(2, {{"codigo_producto", "'PX'"}}, "El producto que desea eliminar no existe"),
        p(1, {{"descripcion_producto", "' '"}}, "Debe ingresar la descripción del producto"),
        p(1, {{"descripcion_producto", "repeat('x', 81)"}}, "La descripción del producto no puede tener más de 80 caracteres"),
        p(1, {{"codigo_barras", "repeat('7', 31)"}}, "El código de barras no puede tener más de 30 caracteres"),
        p(1, {{"codigo_barras", "E'74\\n01'"}}, "El código de barras contiene caracteres no válidos"),
        p(1, {{"estado_producto", "'X'"}}, "El estado del producto debe ser A (activo) o I (inactivo)"),
        p(1, {{"tipo_costo", "'X'"}},
          "El tipo de costo debe ser P (promedio), B (por bodega), E (PEPS), U (UEPS) o S (último / standard)"),
        p(1, {{"costo_activo", "-1"}}, "El costo activo no puede ser negativo"),
        p(1, {{"costo_activo", "'NaN'"}}, "El costo activo no es un número válido"),
        p(1, {{"costo_activo", "1e10"}}, "El costo activo no puede ser mayor a 9999999999.9999999999"),
        p(1, {{"origen_producto", "Null"}}, "El origen del producto debe ser N (nacional) o I (importado)"),
        p(1, {{"sugerencia_compra", "'X'"}}, "La base para compra debe ser E (estadístico) o P (pronóstico de venta)"),
        p(1, {{"sugerencia_compra", "'E'"}}, "La unidad del tiempo disponible debe ser D (días), M (meses) o A (años)"),
        p(1, {{"sugerencia_compra", "'E'"}, {"tpo_tiempo_disponible", "'D'"}, {"min_tiempo_disponible", "1"}},
          "Debe ingresar el mínimo y el máximo disponible"),
        p(1, {{"sugerencia_compra", "'E'"}, {"tpo_tiempo_disponible", "'D'"}, {"min_tiempo_disponible", "1"},
              {"max_tiempo_disponible", "256"}},
          "El mínimo y el máximo disponible deben ser números enteros entre 0 y 255"),
        p(1, {{"sugerencia_compra", "'E'"}, {"tpo_tiempo_disponible", "'M'"}, {"min_tiempo_disponible", "1.5"},
              {"max_tiempo_disponible", "3"}},
          "El mínimo y el máximo disponible deben ser números enteros entre 0 y 255"),
        p(1, {{"sugerencia_compra", "'E'"}, {"tpo_tiempo_disponible", "'A'"}, {"min_tiempo_disponible", "5"},
              {"max_tiempo_disponible", "3"}},
          "El mínimo disponible no puede ser mayor que el máximo disponible"),
        p(1, {{"exento_iva", "'X'"}}, "Exento de I.V.A. debe ser S o N"),
        p(1, {{"descuento_producto", "100.01"}}, "El descuento del producto debe estar entre 0 y 100 %"),
        p(1, {{"producto_compuesto", "'X'"}}, "Producto compuesto debe ser S o N"),
        p(1, {{"codigo_barras_subcodigo", "'X'"}}, "Los subcódigos de barras deben ser N (no crea) o S (si crea)"),
        p(1, {{"codigo_tipo_prod", "Null"}}, "Debe ingresar el código del tipo de producto"),
        p(1, {{"codigo_tipo_prod", "'zz'"}}, "El tipo de producto ZZ no existe"),
        p(1, {{"codigo_tipo_subcodigo", "'ZZ'"}}, "El tipo de subcódigo ZZ no existe"),
        p(1, {{"codigo_familia", "'ZZ'"}}, "La familia ZZ no existe"),
        p(1, {{"codigo_subfamilia", "'SB'"}}, "La subfamilia SB de la familia FA no existe"),
        p(1, {{"codigo_marca", "'ZZ'"}}, "La marca ZZ no existe"),
        // The stored subcodes are made of the brand's colours and of the subcode type's levels.
        p(3, {{"codigo_producto", "'P1'"}, {"codigo_marca", "'MB'"}},
          "El producto P1 tiene subcódigos: elimínelos antes de cambiar su marca o su tipo de subcódigo"),
        p(3, {{"codigo_producto", "'P1'"}, {"codigo_tipo_subcodigo", "'UNO'"}},
          "El producto P1 tiene subcódigos: elimínelos antes de cambiar su marca o su tipo de subcódigo"),
        // A product with stock, one a document names, one another product is sold with.
        p(2, {{"codigo_producto", "'ps'"}}, "No se puede eliminar el producto PS: tiene existencia, reserva o tránsito"),
        p(2, {{"codigo_producto", "'PD'"}},
          "No se puede eliminar el producto PD: está en uso en la tabla IN_MOVIMIENTO_DET (columna CODIGO_PRODUCTO)"),
        p(2, {{"codigo_producto", "'PA'"}},
          "No se puede eliminar el producto PA: está en uso en la tabla IN_PRODUCTO_ASOCIADO (columna PRODUCTO_ASOCIADO)"),
        // Deleting the row directly does not take its stock with it either.
        Rechazo{QStringLiteral("DELETE FROM IN_PRODUCTO WHERE CODIGO_PRODUCTO = 'PS'"),
                QStringLiteral("No se puede eliminar el producto PS: tiene existencia, reserva o tránsito")},

        // Subcodes.
        s(3, "P1", composicion, "", "Modo de mantenimiento no válido: 3"),
        Rechazo{QStringLiteral("SELECT abc_IN_PRODUCTO_SUBCODIGO(1, 'ZZ', 'P1', 'RO', 'S', 'X')"),
                QStringLiteral("La empresa ZZ no existe")},
        s(1, "PX", composicion, "", "El producto PX no existe"),
        s(1, "PS", "p_subcodigo_n1 => 'S'", "", "El tipo de subcódigo NO del producto PS no utiliza subcódigos compuestos"),
        s(1, "P1", "p_subcodigo_n1 => 'RO', p_subcodigo_n2 => 'S', p_subcodigo_n3 => ' '", "",
          "Debe ingresar el valor del nivel 3 del subcódigo"),
        s(2, "P1", "p_subcodigo_n1 => 'RO', p_subcodigo_n3 => 'X'", "", "Debe ingresar el valor del nivel 2 del subcódigo"),
        s(1, "P1", "p_subcodigo_n1 => 'RO', p_subcodigo_n2 => 'S', p_subcodigo_n3 => 'X', p_subcodigo_n4 => 'Y'", "",
          "El tipo de subcódigo CO no define el nivel 4"),
        s(1, "P1", "p_subcodigo_n1 => 'AZ', p_subcodigo_n2 => 'S', p_subcodigo_n3 => 'X'", "", "El color AZ no existe en la marca MA"),
        s(1, "P1", "p_subcodigo_n1 => 'RO', p_subcodigo_n2 => 'xl', p_subcodigo_n3 => 'X'", "",
          "El valor XL no existe en el tipo de valor TV"),
        s(1, "P1", "p_subcodigo_n1 => 'RO', p_subcodigo_n2 => 'LARGO1', p_subcodigo_n3 => 'X'", "",
          "El código del nivel 2 del subcódigo no puede tener más de 5 caracteres"),
        s(1, "P1", "p_subcodigo_n1 => 'RO', p_subcodigo_n2 => 'S', p_subcodigo_n3 => E'a\\tb'", "",
          "El valor del nivel 3 del subcódigo contiene caracteres no válidos"),
        s(1, "P1", "p_subcodigo_n1 => 'RO', p_subcodigo_n2 => 'S', p_subcodigo_n3 => 'abcdef'", "",
          "El valor del nivel 3 del subcódigo no puede tener más de 5 caracteres"),
        s(1, "P1", composicion, ", p_estado_subcodigo => 'X'", "El estado del subcódigo debe ser A (activo) o I (inactivo)"),
        s(1, "P1", composicion, ", p_codigo_barras_subcodigo => 'X'",
          "Los subcódigos de barras deben ser N (no crea) o S (si crea)"),
        s(1, "P1", composicion, ", p_codigo_barras => repeat('7', 27), p_codigo_barras_subcodigo => 'S'",
          "El código de barras del subcódigo 777777777777777777777777777ROSX no puede tener más de 30 caracteres"),
        // Joined, RO + MX + Y names the stored RO + M + XY.
        s(1, "P1", "p_subcodigo_n1 => 'RO', p_subcodigo_n2 => 'MX', p_subcodigo_n3 => 'Y'", "",
          "El subcódigo ROMXY del producto P1 ya existe con otros valores en sus niveles"),
        s(2, "P1", "p_subcodigo_n1 => 'RO', p_subcodigo_n2 => 'L', p_subcodigo_n3 => 'XY'", "",
          "El subcódigo que desea eliminar no existe"),
    };
}

// Takes its data from Productos and its cases from Rechazos, one test for each case. Being a suite
// of its own, it runs SetUpTestSuite again.
class ProductoRechazado : public Productos, public ::testing::WithParamInterface<Rechazo> {};

// The cases share the database of the suite, so a call that wrote something could change the
// outcome of those after it.
TEST_P(ProductoRechazado, ConSuMensajeYSinEscribir) { Comprueba_Rechazo(*bd, dialogos, GetParam()); }

// The list is built when the tests are registered, before any SetUpTestSuite has run. Rechazos
// must therefore do no more than put texts together and may not use bd.
INSTANTIATE_TEST_SUITE_P(Procedimientos, ProductoRechazado, ::testing::ValuesIn(Rechazos()));

// ---------------------------------------------------------------------------------------------
// What the procedures write

struct Camino {
    // Label that names the case in the test output.
    const char* que;
    QStringList llamadas;           // every one must be accepted, in this order
    // A plain pointer that owns nothing, so the text must live as long as the case does. Caminos
    // keeps its composed queries in static variables for this reason.
    const char* consulta;           // one text that shows what was stored
    // The expected result of consulta in UTF-8, compared as one text.
    const char* esperado;
};
// The test library finds this function by the type of its argument. Without it, a failing case
// would be shown as the raw bytes of the struct.
void PrintTo(const Camino& c, std::ostream* os) { *os << c.que; }

// Like ProductoRechazado, but for calls that must be accepted. The product codes C1 to C5 differ
// from case to case, because what one case writes is still there for the next.
class ProductoGuardado : public Productos, public ::testing::WithParamInterface<Camino> {};

TEST_P(ProductoGuardado, ComoSeEnvio)
{
    // Query and expected text hold accents in some cases, so both are converted from UTF-8 before
    // they are compared.
    Comprueba_Llamadas(*bd, dialogos, GetParam().llamadas, QString::fromUtf8(GetParam().consulta),
                       QString::fromUtf8(GetParam().esperado));
}

// One line with the whole product, ending at the equals sign so that a quoted code can be
// appended. concat_ws skips nulls, which would shift the fields after them, so the nullable
// columns are shown as '-'. The join also makes the stock row part of the check: a product without
// one gives no line at all. The maintenance date is reduced to whether it is today, so the
// expected text holds on any day.
const char* const Fila_Producto =
    "SELECT concat_ws('|', P.CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, coalesce(DESCRIPCION_CORTA_PRODUCTO, '-'), "
    "coalesce(CODIGO_BARRAS, '-'), coalesce(COD_PRODUCTO_PROVEEDOR, '-'), ESTADO_PRODUCTO, CODIGO_TIPO_PROD::text, "
    "CODIGO_TIPO_SUBCODIGO::text, CODIGO_FAMILIA::text, CODIGO_SUBFAMILIA::text, CODIGO_MARCA::text, CODIGO_BARRAS_SUBCODIGO, TIPO_COSTO, "
    "COSTO_PROMEDIO, COSTO_ACTIVO, ORIGEN_PRODUCTO, SUGERENCIA_COMPRA, coalesce(TPO_TIEMPO_DISPONIBLE, '-'), "
    "coalesce(MIN_TIEMPO_DISPONIBLE::text, '-'), coalesce(MAX_TIEMPO_DISPONIBLE::text, '-'), EXENTO_IVA, "
    "DESCUENTO_PRODUCTO, PRODUCTO_COMPUESTO, ULTIMO_MANTENIMIENTO::date = CURRENT_DATE, "
    "E.DISPONIBLE_PRODUCTO + E.RESERVA_PRODUCTO + E.TRANSITO_PRODUCTO) "
    "FROM IN_PRODUCTO P JOIN IN_PRODUCTO_EXISTENCIA E USING (CODIGO_EMPRESA, CODIGO_PRODUCTO) WHERE P.CODIGO_PRODUCTO = ";

// The code comes with its SQL quotes, as in "'C1'".
QString Consulta_Producto(const char* codigo) { return QString::fromUtf8(Fila_Producto) + QLatin1String(codigo); }

// Each case is a chain of calls followed by one query, so the expected text shows the state after
// the last call and not the steps between.
std::vector<Camino> Caminos()
{
    // Static because Camino stores bare pointers: with a local QByteArray, constData would point
    // to freed memory once this function has returned.
    static const QByteArray c1 = Consulta_Producto("'C1'").toUtf8();
    // For C2 the short description is cut to its first 20 characters, "Pantalón de mezclill",
    // instead of being refused. The composed flag is left out of the call and is stored as N.
    static const QByteArray c2 = Consulta_Producto("'C2'").toUtf8();
    // For C3 the second call sends days 2 to 9 together with the forecast basis P that Producto
    // uses by default, and the three availability fields end up null. The nulls sent for the tax
    // exemption and the discount are stored as N and 0.00. Cost type S and cost 7.25 are still
    // those of the first call.
    static const QByteArray c3 = Consulta_Producto("'C3'").toUtf8();
    return {
        // Codes in their one form, texts whole; a new product starts with its zero stock row.
        Camino{"alta completa",
               {Producto(1, {{"codigo_producto", "' c1 '"}, {"descripcion_producto", "'Camisa: manga larga'"},
                             {"descripcion_corta_producto", "'Camisa: larga'"}, {"codigo_barras", "' 7401x '"},
                             {"cod_producto_proveedor", "'ab-1'"}, {"codigo_barras_subcodigo", "'S'"},
                             {"tipo_costo", "'S'"}, {"costo_activo", "12.5"}, {"origen_producto", "'I'"},
                             {"sugerencia_compra", "'E'"}, {"tpo_tiempo_disponible", "'M'"},
                             {"min_tiempo_disponible", "1"}, {"max_tiempo_disponible", "3"}, {"exento_iva", "'S'"},
                             {"descuento_producto", "7.5"}, {"codigo_tipo_prod", "'tp'"}, {"codigo_familia", "'fa'"},
                             {"codigo_subfamilia", "'sa'"}, {"codigo_marca", "'ma'"}, {"producto_compuesto", "'S'"}})},
               c1.constData(),
               "C1|Camisa: manga larga|Camisa: larga|7401X|AB-1|A|TP|CO|FA|SA|MA|S|S|0.0000000000|12.5000000000|I|E|M|1|3|"
               "S|7.50|S|t|0.00000"},
        // The capture-file import: no composed flag, the whole description as the short one, no
        // cost type other than the one it reads.
        Camino{"alta de la carga de capturas",
               {Producto(1, {{"codigo_producto", "'C2'"}, {"descripcion_producto", "'Pantalón de mezclilla azul'"},
                             {"descripcion_corta_producto", "'Pantalón de mezclilla azul'"}, {"codigo_barras", "Null"},
                             {"costo_activo", "3.25"}, {"codigo_tipo_subcodigo", "'NO'"}, {"producto_compuesto", nullptr}})},
               c2.constData(),
               "C2|Pantalón de mezclilla azul|Pantalón de mezclill|-|-|A|TP|NO|FA|SA|MA|N|P|0.0000000000|3.2500000000|N|P|-|-|-|"
               "N|0.00|N|t|0.00000"},
        // A save without the cost right sends no cost: the stored ones stay. The forecast basis
        // clears the availability times.
        Camino{"modificación sin costos",
               {Producto(1, {{"codigo_producto", "'C3'"}, {"tipo_costo", "'S'"}, {"costo_activo", "7.25"},
                             {"sugerencia_compra", "'E'"}, {"tpo_tiempo_disponible", "'D'"}, {"min_tiempo_disponible", "2"},
                             {"max_tiempo_disponible", "9"}}),
                Producto(3, {{"codigo_producto", "'c3'"}, {"descripcion_producto", "'Otra'"}, {"estado_producto", "'I'"},
                             {"tipo_costo", nullptr}, {"costo_activo", nullptr}, {"tpo_tiempo_disponible", "'D'"},
                             {"min_tiempo_disponible", "2"}, {"max_tiempo_disponible", "9"}, {"codigo_familia", "'FB'"},
                             {"codigo_subfamilia", "'SB'"}, {"exento_iva", "Null"}, {"descuento_producto", "Null"}})},
               c3.constData(),
               "C3|Otra|-|-|-|I|TP|CO|FB|SB|MA|N|S|0.0000000000|7.2500000000|N|P|-|-|-|N|0.00|N|t|0.00000"},
        // Each save sends every subcode again: an existing one keeps the state sent; free text is
        // stored whole, colons included; the subcode's barcode is the product's followed by the
        // values, or nothing when the product creates none.
        Camino{"subcódigos",
               {Producto(1, {{"codigo_producto", "'C4'"}, {"codigo_barras", "'7402'"}, {"codigo_barras_subcodigo", "'S'"}}),
                Subcodigo(1, "C4", "p_subcodigo_n1 => 'ro', p_subcodigo_n2 => 's', p_subcodigo_n3 => 'a: b'",
                          ", p_estado_subcodigo => 'A', p_codigo_barras => '7402', p_codigo_barras_subcodigo => 'S'"),
                Subcodigo(1, "C4", "p_subcodigo_n1 => 'RO', p_subcodigo_n2 => 'M', p_subcodigo_n3 => 'x'",
                          ", p_estado_subcodigo => 'I', p_codigo_barras => Null, p_codigo_barras_subcodigo => 'S'"),
                Subcodigo(1, "C4", "p_subcodigo_n1 => 'RO', p_subcodigo_n2 => 'L', p_subcodigo_n3 => 'z'",
                          ", p_estado_subcodigo => 'A', p_codigo_barras => '7402', p_codigo_barras_subcodigo => 'S'"),
                Subcodigo(1, "C4", "p_subcodigo_n1 => 'RO', p_subcodigo_n2 => 'L', p_subcodigo_n3 => 'z'",
                          ", p_estado_subcodigo => 'I', p_codigo_barras => '7402', p_codigo_barras_subcodigo => 'N'"),
                Subcodigo(2, "C4", "p_subcodigo_n1 => 'RO', p_subcodigo_n2 => 'S', p_subcodigo_n3 => 'a: b'",
                          ", p_estado_subcodigo => 'I'"),
                Subcodigo(1, "C4", "p_subcodigo_n1 => 'RO', p_subcodigo_n2 => 'S', p_subcodigo_n3 => 'Q'", "")},
               "SELECT string_agg(concat_ws('|', SUBCODIGO_PRODUCTO::text, SUBCODIGO_N1::text, SUBCODIGO_N2::text, "
               "SUBCODIGO_N3::text, coalesce(SUBCODIGO_N4, '-'), coalesce(SUBCODIGO_N5, '-'), ESTADO_SUBCODIGO, "
               "coalesce(SUBCODIGO_BARRAS::text, '-')), ';' ORDER BY SUBCODIGO_PRODUCTO) "
               "FROM IN_PRODUCTO_SUBCODIGO WHERE CODIGO_PRODUCTO = 'C4'",
               "ROLz|RO|L|z|-|-|I|-;ROMx|RO|M|x|-|-|I|7402ROMx;ROSQ|RO|S|Q|-|-|A|-"},
        // With a single level and no product barcode, the subcode's barcode starts with the code.
        Camino{"subcódigo de un nivel",
               {Producto(1, {{"codigo_producto", "'C5'"}, {"codigo_tipo_subcodigo", "'UNO'"}}),
                Subcodigo(1, "C5", "p_subcodigo_n1 => 'm'", ", p_codigo_barras_subcodigo => 'S'")},
               "SELECT concat_ws('|', SUBCODIGO_PRODUCTO::text, SUBCODIGO_N1::text, SUBCODIGO_BARRAS::text) "
               "FROM IN_PRODUCTO_SUBCODIGO WHERE CODIGO_PRODUCTO = 'C5'",
               "M|M|C5M"},
    };
}

// Registered before any database exists, as with the refusals, so Caminos just builds texts too.
INSTANTIATE_TEST_SUITE_P(Procedimientos, ProductoGuardado, ::testing::ValuesIn(Caminos()));

// The start-of-day export picks the products changed since its last run.
TEST_F(Productos, CadaCambioMarcaElMantenimiento)
{
    // Adding the product already sets the maintenance date to today, which is why it is moved back
    // next.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT %1;").arg(Producto(1, {{"codigo_producto", "'M1'"}}))));
    // Puts the date far in the past through bd. Without this step the final check would pass even
    // if the save left the date alone.
    bd->Ejecuta(QStringLiteral("UPDATE IN_PRODUCTO SET ULTIMO_MANTENIMIENTO = TIMESTAMP '2020-01-01' WHERE CODIGO_PRODUCTO = 'M1'"));
    // Sends the same values that are stored, so a save that changes nothing else must renew the
    // date as well.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT %1;").arg(Producto(3, {{"codigo_producto", "'M1'"}}))));
    // Both dates are taken at the server, so the clock of the machine running the test plays no
    // part.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ULTIMO_MANTENIMIENTO::date = CURRENT_DATE FROM IN_PRODUCTO "
                                       "WHERE CODIGO_PRODUCTO = 'M1'")),
              QStringLiteral("t"));
}

// Deleting a product takes everything it owns: units and their uses, subcodes, associations,
// supplier rows, picture and its empty stock row.
TEST_F(Productos, EliminarLlevaTodoLoDelProducto)
{
    // B1 keeps the default subcode type CO and brand MA, which the three-level subcode of the next
    // call needs.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT %1;").arg(Producto(1, {{"codigo_producto", "'B1'"}}))));
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT %1;").arg(Subcodigo(1, "B1", "p_subcodigo_n1 => 'RO', "
                                                                                  "p_subcodigo_n2 => 'S', p_subcodigo_n3 => 'X'"))));
    // The remaining dependent rows are written directly through bd. B1 is the owner in the
    // association with PA, and that side goes with the product. The other side, being the add-on
    // of another product, blocks the deletion, as the refusal case for PA shows.
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) "
        "VALUES ('E01', 'B1', 'UN', 'Unidad', 1), ('E01', 'B1', 'CJ', 'Caja: 12', 12);"
        "INSERT INTO IN_PRODUCTO_UM_FUNCION VALUES ('E01', 'B1', 'CJ', 'INVC ');"
        "INSERT INTO IN_PRODUCTO_ASOCIADO (CODIGO_EMPRESA, CODIGO_PRODUCTO, PRODUCTO_ASOCIADO, CANTIDAD_ASOCIADA) "
        "VALUES ('E01', 'B1', 'PA', 2);"
        "INSERT INTO IN_PRODUCTO_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_PROVEEDOR, MINIMO_COMPRA) "
        "VALUES ('E01', 'B1', 1, 10);"
        "INSERT INTO IN_PRODUCTO_IMAGEN VALUES ('E01', 'B1', 'JPG', '\\xffd8'::bytea);"));
    // One count per table in a fixed order, so a single text shows which table kept rows. The same
    // query runs before and after the deletion.
    const QString cuenta = QStringLiteral(
        "SELECT concat_ws('|', (SELECT count(*) FROM IN_PRODUCTO WHERE CODIGO_PRODUCTO = 'B1'), "
        "(SELECT count(*) FROM IN_PRODUCTO_EXISTENCIA WHERE CODIGO_PRODUCTO = 'B1'), "
        "(SELECT count(*) FROM IN_PRODUCTO_UM WHERE CODIGO_PRODUCTO = 'B1'), "
        "(SELECT count(*) FROM IN_PRODUCTO_UM_FUNCION WHERE CODIGO_PRODUCTO = 'B1'), "
        "(SELECT count(*) FROM IN_PRODUCTO_SUBCODIGO WHERE CODIGO_PRODUCTO = 'B1'), "
        "(SELECT count(*) FROM IN_PRODUCTO_ASOCIADO WHERE CODIGO_PRODUCTO = 'B1'), "
        "(SELECT count(*) FROM IN_PRODUCTO_PROVEEDOR WHERE CODIGO_PRODUCTO = 'B1'), "
        "(SELECT count(*) FROM IN_PRODUCTO_IMAGEN WHERE CODIGO_PRODUCTO = 'B1'))");
    // Makes sure that there is something to delete, or the zeros below would prove nothing. The 2
    // stands for the units UN and CJ. The stock row was not inserted by this test: it came with
    // the product.
    EXPECT_EQ(bd->Valor(cuenta), QStringLiteral("1|1|2|1|1|1|1|1"));
    // The code is sent as ' b1' on purpose, since deleting has to find the product however its
    // code is typed. On failure the texts shown to the user are printed.
    EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT %1;").arg(Producto(2, {{"codigo_producto", "' b1'"}}))))
        << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(bd->Valor(cuenta), QStringLiteral("0|0|0|0|0|0|0|0"));
}

// A login reads the stock totals and never writes them: only the database's stock functions do.
TEST_F(Productos, UnLoginNoEscribeLaExistencia)
{
    // Reading must work first: it shows that the refusals below are about writing and not about a
    // login that can't reach the table.
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT DISPONIBLE_PRODUCTO FROM IN_PRODUCTO_EXISTENCIA WHERE CODIGO_PRODUCTO = 'PS'")),
              QStringLiteral("5.00000"));
    // Taken before the three attempts and compared after them, so a write that reported an error
    // but still left a trace would be noticed.
    const QString antes = bd->Huella();
    // One statement for each way of writing: insert, update and delete. PS has a stock row of 5,
    // so the last two aim at a row that exists.
    for (const char* sql : {"INSERT INTO IN_PRODUCTO_EXISTENCIA (CODIGO_EMPRESA, CODIGO_PRODUCTO, DISPONIBLE_PRODUCTO) "
                            "VALUES ('E01', 'P1', 100);",
                            "UPDATE IN_PRODUCTO_EXISTENCIA SET DISPONIBLE_PRODUCTO = 0 WHERE CODIGO_PRODUCTO = 'PS';",
                            "DELETE FROM IN_PRODUCTO_EXISTENCIA WHERE CODIGO_PRODUCTO = 'PS';"}) {
        EXPECT_FALSE(Ejecuta_SQL(QString::fromUtf8(sql))) << sql;
        // The texts are taken in each round, so the count below refers to this statement and not
        // to the ones before it.
        const QStringList textos = dialogos.Toma_Textos();
        // Stops the test if there is no message, because first may not be called on an empty list.
        ASSERT_EQ(textos.size(), 1) << sql;
        // The table name is in small letters because PostgreSQL folds unquoted names that way.
        // Looking just for the name keeps the check independent of the language of the server's
        // message.
        EXPECT_TRUE(textos.first().contains(QStringLiteral("in_producto_existencia"))) << textos.first().toStdString();
    }
    EXPECT_EQ(bd->Huella(), antes);
}

// The add-ons a document expands with a product, as the login reads them: each case is a product,
// the unit and quantity typed, and the add-on lines ("code|unit|quantity") in their order.
struct Expansion {
    // Label that names the case in the test output.
    const char* que;
    // Code of the product typed on the document, which is not itself among the lines expected.
    const char* producto;
    const char* unidad;  // nullptr: no unit typed
    // The lines joined by semicolons, with '-' for a missing unit. It is empty when the product
    // expands to nothing.
    const char* esperado;
};
// Prints the label instead of the bytes of the struct, as for Camino.
void PrintTo(const Expansion& e, std::ostream* os) { *os << e.que; }

// Adds to the base data the products whose associations form chains and cycles. They are plain
// rows written through bd, so loops can be set up without going through a procedure.
class ProductoExpandido : public Productos, public ::testing::WithParamInterface<Expansion> {
protected:
    // Runs before each case, while the database lasts for the whole suite. From the second case on
    // the rows are already there, which is why the inserts carry ON CONFLICT DO NOTHING. The L
    // products are 13, from L00 to L12, joined by 12 links, two more than the ten levels that are
    // expected back.
    void SetUp() override
    {
        // The base setup stays in front, so that the fixture is ready before this data is added.
        Productos::SetUp();
        // X1 plain with two add-ons (one with its own box and quantity); XC composite; a chain
        // K1 -> K2 (2 of it) -> K3, K3 -> KC composite -> KX; a cycle A1 -> A2 -> A1; a ring
        // R1 -> R2 -> R3 -> R1; a chain L00 -> L01 -> ... -> L12 deeper than any document goes.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_TIPO_PROD, "
            "CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA, PRODUCTO_COMPUESTO) "
            "SELECT 'E01', c, c, 'TP', 'NO', 'FA', 'SA', 'MA', CASE WHEN c IN ('XC', 'KC') THEN 'S' ELSE 'N' END "
            "FROM unnest(ARRAY['X1', 'XA', 'XB', 'XC', 'K1', 'K2', 'K3', 'KC', 'KX', 'A1', 'A2', 'R1', 'R2', 'R3']"
            "  || ARRAY(SELECT 'L' || lpad(n::text, 2, '0') FROM generate_series(0, 12) n)) c "
            "ON CONFLICT DO NOTHING;"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) "
            "VALUES ('E01', 'XB', 'CJ', 'Caja', 12) ON CONFLICT DO NOTHING;"
            "INSERT INTO IN_PRODUCTO_ASOCIADO (CODIGO_EMPRESA, CODIGO_PRODUCTO, PRODUCTO_ASOCIADO, CODIGO_UM, "
            "CANTIDAD_ASOCIADA) VALUES ('E01', 'X1', 'XA', Null, Null), ('E01', 'X1', 'XB', 'CJ', 2), "
            "('E01', 'XC', 'XA', Null, Null), ('E01', 'K1', 'K2', Null, 2), ('E01', 'K2', 'K3', Null, Null), "
            "('E01', 'K3', 'KC', Null, 5), ('E01', 'KC', 'KX', Null, Null), ('E01', 'A1', 'A2', Null, Null), "
            "('E01', 'A2', 'A1', Null, Null), ('E01', 'R1', 'R2', Null, Null), ('E01', 'R2', 'R3', Null, Null), "
            "('E01', 'R3', 'R1', Null, Null) ON CONFLICT DO NOTHING;"
            "INSERT INTO IN_PRODUCTO_ASOCIADO (CODIGO_EMPRESA, CODIGO_PRODUCTO, PRODUCTO_ASOCIADO) "
            "SELECT 'E01', 'L' || lpad(n::text, 2, '0'), 'L' || lpad((n + 1)::text, 2, '0') FROM generate_series(0, 11) n "
            "ON CONFLICT DO NOTHING;"));
    }
};

TEST_P(ProductoExpandido, SinCiclosNiMasDeDiezNiveles)
{
    const Expansion& e = GetParam();
    // The order of the lines is part of the result, so WITH ORDINALITY numbers the rows as the
    // function returns them and string_agg sorts by that number. trim_scale turns 3.00000 into 3.
    // The quantity typed is 3 in each case, which tells an inherited quantity from one the
    // association sets itself. No rows give an empty text through coalesce.
    const QString sql =
        QStringLiteral("SELECT coalesce(string_agg(concat_ws('|', producto_asociado, coalesce(codigo_um, '-'), "
                       "trim_scale(cantidad)), ';' ORDER BY n), '') FROM IN_Productos_Asociados(%1, %2, %3, 3) "
                       "WITH ORDINALITY AS x(producto_asociado, codigo_um, cantidad, n)")
            .arg(Convierte_Texto_SQL(QStringLiteral("E01")), Convierte_Texto_SQL(QLatin1String(e.producto)),
                 e.unidad ? Convierte_Texto_SQL(QLatin1String(e.unidad)) : QStringLiteral("Null"));
    // Read as the login and not through bd, so the right to call the function is tested along with
    // its result.
    EXPECT_EQ(Obtiene_Valor(sql), QString::fromUtf8(e.esperado));
    // A cycle or a chain that is too deep must end quietly: cutting the expansion short may not
    // raise a message.
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

// For X1, XA has no unit or quantity and takes the typed UN and 3, while XB keeps its own CJ and
// 2, not 2 times 3. In the chain, K2 sets 2, K3 inherits that 2 instead of the typed 3, and KC
// sets 5. KX does not appear because KC is composite, and XC expands to nothing for the same
// reason. A cycle ends before its starting product returns: R2 gives R3 and R1, then stops. L00
// ends at L10, although L11 and L12 are linked too.
INSTANTIATE_TEST_SUITE_P(
    Procedimientos, ProductoExpandido,
    ::testing::Values(
        Expansion{"sin asociados", "XA", "UN", ""},
        Expansion{"adicionales", "X1", "UN", "XA|UN|3;XB|CJ|2"},
        Expansion{"adicionales sin unidad", "X1", nullptr, "XA|-|3;XB|CJ|2"},
        Expansion{"compuesto", "XC", "UN", ""},
        // The add-on's own quantity carries down; a composite add-on is a line without its parts.
        Expansion{"cadena", "K1", "UN", "K2|UN|2;K3|UN|2;KC|UN|5"},
        Expansion{"ciclo de dos", "A1", "UN", "A2|UN|3"},
        Expansion{"ciclo de tres", "R2", "UN", "R3|UN|3;R1|UN|3"},
        Expansion{"diez niveles", "L00", "UN",
                  "L01|UN|3;L02|UN|3;L03|UN|3;L04|UN|3;L05|UN|3;L06|UN|3;L07|UN|3;L08|UN|3;L09|UN|3;L10|UN|3"}));

// The demonstration data gives the product form of the demo company something of every kind to
// show, each product with its stock row.
TEST(DemostracionProductos, TieneProductosDeCadaClase)
{
    // A database of its own, apart from the fixtures, so the deletion at the end of the test
    // affects no other test.
    BaseDatosPrueba demo;
    // Has to run before the queries, since the counts below are those of the demonstration data. A
    // change to that data means changing these expected texts as well.
    demo.Carga_Demostracion();
    // Converts from UTF-8 and captures demo by reference, so it may be used only while demo
    // exists, which holds within this test.
    auto valor = [&demo](const char* sql) { return demo.Valor(QString::fromUtf8(sql)); };
    // Twenty products, every one with its stock row and its unit; three also by the box of 12.
    EXPECT_EQ(valor("SELECT concat_ws('|', count(*), count(E.CODIGO_PRODUCTO), "
                    "(SELECT count(*) FROM IN_PRODUCTO_UM WHERE CODIGO_EMPRESA = '01' AND CODIGO_UM = 'UNI' AND FACTOR_CONVERSION = 1), "
                    "(SELECT count(*) FROM IN_PRODUCTO_UM WHERE CODIGO_EMPRESA = '01' AND CODIGO_UM = 'CAJA' AND FACTOR_CONVERSION = 12)) "
                    "FROM IN_PRODUCTO P LEFT JOIN IN_PRODUCTO_EXISTENCIA E USING (CODIGO_EMPRESA, CODIGO_PRODUCTO) "
                    "WHERE P.CODIGO_EMPRESA = '01'"),
              QStringLiteral("20|20|20|3"));
    // Each family and brand has products; one service, without a barcode.
    EXPECT_EQ(valor("SELECT concat_ws('|', count(DISTINCT CODIGO_FAMILIA), count(DISTINCT CODIGO_MARCA), "
                    "string_agg(CASE WHEN CODIGO_BARRAS IS NULL THEN CODIGO_PRODUCTO END, ','), "
                    "(SELECT string_agg(P.CODIGO_PRODUCTO, ',') FROM IN_PRODUCTO P JOIN IN_TIPO_PRODUCTO T "
                    "USING (CODIGO_EMPRESA, CODIGO_TIPO_PROD) WHERE T.TIPO_PRODUCTO = 'S')) "
                    "FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = '01'"),
              QStringLiteral("3|3|REP001|REP001"));
    // Two garments in sizes S, M and L.
    EXPECT_EQ(valor("SELECT string_agg(CODIGO_PRODUCTO || ':' || tallas, ',' ORDER BY CODIGO_PRODUCTO) FROM ("
                    "SELECT CODIGO_PRODUCTO, string_agg(DISTINCT rtrim(SUBCODIGO_N2), '' ORDER BY rtrim(SUBCODIGO_N2)) AS tallas "
                    "FROM IN_PRODUCTO_SUBCODIGO WHERE CODIGO_EMPRESA = '01' GROUP BY CODIGO_PRODUCTO) s"),
              QStringLiteral("CAM001:LMS,PAN001:LMS"));
    // One association in total, and three products that have a supplier. DISTINCT counts a product
    // once however many suppliers it has.
    EXPECT_EQ(valor("SELECT concat_ws('|', (SELECT count(*) FROM IN_PRODUCTO_ASOCIADO WHERE CODIGO_EMPRESA = '01'), "
                    "(SELECT count(DISTINCT CODIGO_PRODUCTO) FROM IN_PRODUCTO_PROVEEDOR WHERE CODIGO_EMPRESA = '01'))"),
              QStringLiteral("1|3"));

    // A colour that a garment's subcode holds stays; one that no subcode holds can go.
    demo.Ejecuta(QStringLiteral("CREATE FUNCTION pg_temp.intenta(p text) RETURNS text LANGUAGE plpgsql AS $f$ "
                                "BEGIN EXECUTE p; RETURN 'ok'; EXCEPTION WHEN OTHERS THEN RETURN SQLERRM; END $f$"));
    // Takes the brand from the product and the colour from level 1 of its subcode. Sorting before
    // LIMIT 1 gives the same pair on each run, and rtrim removes padding that would otherwise end
    // up in the text compared below.
    const QString usado = valor("SELECT rtrim(P.CODIGO_MARCA) || '|' || rtrim(S.SUBCODIGO_N1) FROM IN_PRODUCTO_SUBCODIGO S "
                                "JOIN IN_PRODUCTO P USING (CODIGO_EMPRESA, CODIGO_PRODUCTO) WHERE S.CODIGO_EMPRESA = '01' "
                                "ORDER BY 1 LIMIT 1");
    const QStringList marca_color = usado.split(QLatin1Char('|'));
    // Both parts are used by index below, so the test stops here if the query found no pair.
    ASSERT_EQ(marca_color.size(), 2);
    // The dollar quotes let the DELETE keep its single quotes inside the argument. The helper
    // intenta catches the error and returns its text, so a refusal arrives as a value that can be
    // compared and a success as 'ok'. Being in pg_temp, it exists just for the connection that
    // created it, so creation and calls must share one.
    const QString borra = QStringLiteral("SELECT pg_temp.intenta($$DELETE FROM IN_MARCA_COLOR WHERE CODIGO_EMPRESA = '01' "
                                         "AND CODIGO_MARCA = '%1' AND CODIGO_COLOR = '%2'$$)");
    // The whole message is compared, not a fragment. It names the colour before the brand, so the
    // two arguments are in the reverse order of those given to borra.
    EXPECT_EQ(demo.Valor(borra.arg(marca_color[0], marca_color[1])),
              QStringLiteral("No se puede eliminar el color %1 de la marca %2: está en uso en la tabla IN_PRODUCTO_SUBCODIGO")
                  .arg(marca_color[1], marca_color[0]));
    // Looks for a colour that none of the five level columns holds in the company, whatever the
    // brand. This is stricter than being unused within its own brand, so the deletion can't be
    // stopped by a subcode. Levels that are null give no match in the IN, so they do not rule a
    // colour out.
    const QString libre = valor("SELECT rtrim(CODIGO_MARCA) || '|' || rtrim(CODIGO_COLOR) FROM IN_MARCA_COLOR C "
                                "WHERE CODIGO_EMPRESA = '01' AND NOT EXISTS (SELECT 1 FROM IN_PRODUCTO_SUBCODIGO S "
                                "WHERE S.CODIGO_EMPRESA = C.CODIGO_EMPRESA AND C.CODIGO_COLOR IN (S.SUBCODIGO_N1, "
                                "S.SUBCODIGO_N2, S.SUBCODIGO_N3, S.SUBCODIGO_N4, S.SUBCODIGO_N5)) ORDER BY 1 LIMIT 1");
    const QStringList otro = libre.split(QLatin1Char('|'));
    // Needs at least one unused colour in the demonstration data. Without one the text does not
    // split in two, and the test fails here instead of reading past the list.
    ASSERT_EQ(otro.size(), 2);
    // The counterpart of the refusal above: the same statement with another colour goes through,
    // so the rule stops colours in use and not each deletion.
    EXPECT_EQ(demo.Valor(borra.arg(otro[0], otro[1])), QStringLiteral("ok"));
}

}  // namespace
