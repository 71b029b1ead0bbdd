// The procedures that maintain the company's movement types and receipt types: what each refuses,
// with the text the user reads and nothing written, and what each writes when it accepts.
#include "frame/db/Conexion.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/Rechazo.h"

#include <QStringList>

#include <vector>

namespace {

// Seeds one small inventory database and runs the maintenance procedures for movement and receipt
// types against it, comparing refusals by message and accepted calls by the rows they leave. The
// fixture holds the connection and the seed. Two classes derived from it add a parameter, one for
// calls that must fail and one for sequences that must succeed, so a new case is a new entry in a
// list and not a new test. The test of the administration right uses the fixture directly, because
// it changes the user's row around its calls.
class TiposMovimiento : public PruebaBD {
protected:
    // googletest calls this once before the first test of a suite, and the derived parameterised
    // classes are suites of their own that inherit it, so the seed is run for each of them. The
    // rows are chosen for the cases: EN and DE are used by nothing and can be changed or deleted,
    // while ES, SA and CO are each held by a row of another table. Company E02 repeats code EN to
    // show that a change in E01 stays in E01.
    static void SetUpTestSuite()
    {
        // This static method hides the base one, so the base must be called by name, and first,
        // because the statements below already use bd. The login's own user row is inserted with
        // PERMITE_ADM = 1, without which the accepted calls would be refused.
        PruebaBD::SetUpTestSuite();
        // Type ES names a warehouse counter, SA a movement document, CO a branch's receipt counter.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) VALUES ('%1', 'P', 'T', 1);"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1'), ('E02', 'Dos', '2');"
            "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E01', 'S1', 'Central');"
            "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('E01', 'B1', 'Bodega');"
            "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, "
            "TIPO_MOVIMIENTO) VALUES ('E01', 'EN', 'Entrada', 'E'), ('E01', 'ES', 'Con correlativo', 'E'), "
            "('E01', 'SA', 'Salida', 'S'), ('E02', 'EN', 'Otra empresa', 'E');"
            "INSERT INTO IN_CORRELATIVO_MOVIMIENTO VALUES ('E01', 'B1', 'ES', 3);"
            "INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, "
            "FECHA_MOVIMIENTO) VALUES ('E01', 'B1', 'SA', 1, DATE '2026-01-02');"
            "INSERT INTO IN_TIPO_INGRESO VALUES ('E01', 'CO', 'Compras', 'A'), ('E01', 'DE', 'Devoluciones', 'I');"
            "INSERT INTO IN_CORRELATIVO_INGRESO VALUES ('E01', 'S1', 'CO', 7);")
                        .arg(bd->Usuario()));
    }
};

// ---------------------------------------------------------------------------------------------
// What every procedure refuses

std::vector<Rechazo> Rechazos()
{
    // Takes the bare call and the expected text. Doubled backslashes in the calls survive C++ as
    // single ones, so E' \\t' reaches PostgreSQL as a space and a tab, which counts as an empty
    // code.
    auto r = [](const char* llamada, const char* mensaje) {
        // Both texts go through fromUtf8 because the messages carry accents.
        return Rechazo{QStringLiteral("SELECT ") + QString::fromUtf8(llamada), QString::fromUtf8(mensaje)};
    };
    // The first argument is the mode: 1 adds, 2 deletes, 3 modifies, so 0 and 4 fall just outside.
    // Apart from the fault under test the calls are valid, so the message points to one check.
    // Lengths go one past the limit: 6 characters for 5, 81 for 80, 21 for 20. Codes are trimmed
    // and capitalised before the lookup, so ' en ' collides with EN, but the direction is not, so
    // 'e' is refused.
    return {
        // Movement types.
        r("abc_IN_TIPO_MOVIMIENTO(4, 'E01', 'NU', 'Nuevo', Null, 'E', 0)", "Modo de mantenimiento no válido: 4"),
        r("abc_IN_TIPO_MOVIMIENTO(1, 'ZZ', 'NU', 'Nuevo', Null, 'E', 0)", "La empresa ZZ no existe"),
        r("abc_IN_TIPO_MOVIMIENTO(1, 'E01', E' \\t', 'Nuevo', Null, 'E', 0)", "Debe ingresar el código del tipo de movimiento"),
        r("abc_IN_TIPO_MOVIMIENTO(1, 'E01', 'NUEVO1', 'Nuevo', Null, 'E', 0)",
          "El código del tipo de movimiento no puede tener más de 5 caracteres"),
        r("abc_IN_TIPO_MOVIMIENTO(1, 'E01', ' en ', 'Otra', Null, 'E', 0)",
          "Ya existe un registro con el identificador que desea agregar"),
        r("abc_IN_TIPO_MOVIMIENTO(2, 'E01', 'NU')", "El tipo de movimiento que desea eliminar no existe"),
        r("abc_IN_TIPO_MOVIMIENTO(3, 'E01', 'NU', 'Nuevo', Null, 'E', 0)",
          "El tipo de movimiento que desea modificar no existe"),
        r("abc_IN_TIPO_MOVIMIENTO(1, 'E01', 'NU', E'\\n', Null, 'E', 0)",
          "Debe ingresar la descripción del tipo de movimiento"),
        r("abc_IN_TIPO_MOVIMIENTO(1, 'E01', 'NU', repeat('x', 81), Null, 'E', 0)",
          "La descripción del tipo de movimiento no puede tener más de 80 caracteres"),
        r("abc_IN_TIPO_MOVIMIENTO(1, 'E01', 'NU', 'Nuevo', repeat('x', 21), 'E', 0)",
          "La descripción corta del tipo de movimiento no puede tener más de 20 caracteres"),
        r("abc_IN_TIPO_MOVIMIENTO(1, 'E01', 'NU', 'Nuevo', Null, Null, 0)",
          "El movimiento en mercadería debe ser E (entrada) o S (salida)"),
        r("abc_IN_TIPO_MOVIMIENTO(3, 'E01', 'EN', 'Entrada', Null, 'e', 0)",
          "El movimiento en mercadería debe ser E (entrada) o S (salida)"),
        r("abc_IN_TIPO_MOVIMIENTO(1, 'E01', 'NU', 'Nuevo', Null, 'E', 2)", "Sugiere compra debe ser 0 (no) o 1 (si)"),
        r("abc_IN_TIPO_MOVIMIENTO(3, 'E01', 'EN', 'Entrada', Null, 'E', 0, 'X')",
          "El estado del tipo de movimiento debe ser A (activo) o I (inactivo)"),
        r("abc_IN_TIPO_MOVIMIENTO(2, 'E01', 'es')",
          "No se puede eliminar el tipo de movimiento ES: está en uso en la tabla IN_CORRELATIVO_MOVIMIENTO "
          "(columna CODIGO_TIPO_MOVIMIENTO)"),
        r("abc_IN_TIPO_MOVIMIENTO(2, 'E01', 'SA')",
          "No se puede eliminar el tipo de movimiento SA: está en uso en la tabla IN_MOVIMIENTO_ENC "
          "(columna CODIGO_TIPO_MOVIMIENTO)"),
        r("abc_IN_TIPO_MOVIMIENTO(3, 'E01', 'SA', 'Salida', Null, 'E', 0)",
          "No se puede cambiar el movimiento en mercadería del tipo SA: ya tiene documentos"),
        // Receipt types.
        r("abc_IN_TIPO_INGRESO(0, 'E01', 'NU', 'Nuevo')", "Modo de mantenimiento no válido: 0"),
        r("abc_IN_TIPO_INGRESO(1, Null, 'NU', 'Nuevo')", "Debe indicar la empresa"),
        r("abc_IN_TIPO_INGRESO(1, 'E01', E'N\\u0001', 'Nuevo')", "El código del tipo de ingreso contiene caracteres no válidos"),
        r("abc_IN_TIPO_INGRESO(1, 'E01', 'NUEVOS', 'Nuevo')", "El código del tipo de ingreso no puede tener más de 5 caracteres"),
        r("abc_IN_TIPO_INGRESO(1, 'E01', 'co', 'Otra')", "Ya existe un registro con el identificador que desea agregar"),
        r("abc_IN_TIPO_INGRESO(2, 'E01', 'NU')", "El tipo de ingreso que desea eliminar no existe"),
        r("abc_IN_TIPO_INGRESO(3, 'E01', 'NU', 'Nuevo')", "El tipo de ingreso que desea modificar no existe"),
        r("abc_IN_TIPO_INGRESO(1, 'E01', 'NU', ' ')", "Debe ingresar la descripción del tipo de ingreso"),
        r("abc_IN_TIPO_INGRESO(1, 'E01', 'NU', repeat('x', 81))",
          "La descripción del tipo de ingreso no puede tener más de 80 caracteres"),
        r("abc_IN_TIPO_INGRESO(3, 'E01', 'DE', 'Devoluciones', Null)",
          "El estado del tipo de ingreso debe ser A (activo) o I (inactivo)"),
        r("abc_IN_TIPO_INGRESO(2, 'E01', 'CO')",
          "No se puede eliminar el tipo de ingreso CO: está en uso en la tabla IN_CORRELATIVO_INGRESO "
          "(columna CODIGO_TIPO_INGRESO)"),
    };
}

// Kept apart from the fixture so that the plain test needs no parameter.
class TipoRechazado : public TiposMovimiento, public ::testing::WithParamInterface<Rechazo> {};

TEST_P(TipoRechazado, ConSuMensajeYSinEscribir) { Comprueba_Rechazo(*bd, dialogos, GetParam()); }

// The list is built while tests are being registered, before the database exists, so Rechazos()
// must not use bd. Cases are named by their position, so an entry inserted in the middle renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(Procedimientos, TipoRechazado, ::testing::ValuesIn(Rechazos()));

// A login without the administration right changes nothing.
TEST_F(TiposMovimiento, SinElDerechoNoSeEscribeNada)
{
    // The calls below would be accepted with the right: NU is new, EN and DE are unused, and CO
    // may be modified. Only its absence can refuse them.
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_ADM = 0"));
    Comprueba_Sin_Derecho(*bd, dialogos,
                          {QStringLiteral("abc_IN_TIPO_MOVIMIENTO(1, 'E01', 'NU', 'Nuevo', Null, 'E', 0)"),
                           QStringLiteral("abc_IN_TIPO_MOVIMIENTO(2, 'E01', 'EN')"),
                           QStringLiteral("abc_IN_TIPO_INGRESO(3, 'E01', 'CO', 'Otra', 'I')"),
                           QStringLiteral("abc_IN_TIPO_INGRESO(2, 'E01', 'DE')")});
    // Gives the right back for whatever runs next on the same database.
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_ADM = 1"));
}

// ---------------------------------------------------------------------------------------------
// What each procedure writes: every call of a path is accepted in order, then one query shows
// what was stored.

struct Guardado {
    // Label for the test output only; it takes no part in the comparison.
    const char* que;
    // Calls without the leading SELECT, unlike those in Rechazo. Their order matters: T2 must be
    // added before it can be deleted.
    QStringList llamadas;
    // Must yield a single value, so several rows are folded with string_agg, with an ORDER BY to
    // keep the text stable.
    QString consulta;
    // Columns are joined by "|" and rows by ";". concat_ws skips nulls, so the queries turn an
    // empty short description into 'Null' to keep its place.
    QString esperado;
};
// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// Guardado; otherwise a failure may print the raw bytes of the struct.
void PrintTo(const Guardado& g, std::ostream* os) { *os << g.que; }

// A suite has one parameter type, so these cases cannot share the class of the refusals.
class TipoGuardado : public TiposMovimiento, public ::testing::WithParamInterface<Guardado> {};

TEST_P(TipoGuardado, ComoSeEnvio)
{
    Comprueba_Llamadas(*bd, dialogos, GetParam().llamadas, GetParam().consulta, GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Procedimientos, TipoGuardado,
    ::testing::Values(
        // A new type is active whatever state it is sent with; the code is kept in capitals.
        Guardado{"tipo de movimiento nuevo",
               {"abc_IN_TIPO_MOVIMIENTO(1, 'E01', ' t1 ', 'Ajuste: faltante', ' ', 'S', 1, 'I')"},
               "SELECT concat_ws('|', CODIGO_TIPO_MOVIMIENTO::text, DESCRIPCION_TIPO_MOVIMIENTO, "
               "coalesce(DESCRIPCION_CORTA_TIPO_MOVIMIENTO, 'Null'), TIPO_MOVIMIENTO, SUGERENCIA_DE_COMPRA, "
               "ESTADO_TIPO_MOVIMIENTO) FROM IN_TIPO_MOVIMIENTO WHERE CODIGO_TIPO_MOVIMIENTO = 'T1'",
               "T1|Ajuste: faltante|Null|S|1|A"},
        // A type without documents may change its direction; a type with documents keeps it but may
        // change the rest.
        Guardado{"tipo de movimiento modificado",
               {"abc_IN_TIPO_MOVIMIENTO(3, 'E01', 'en', 'Entrada de compra', 'Compra', 'S', 1, 'I')",
                "abc_IN_TIPO_MOVIMIENTO(3, 'E01', 'SA', 'Salida a producción', Null, 'S', 0, 'I')"},
               "SELECT string_agg(concat_ws('|', CODIGO_EMPRESA::text, CODIGO_TIPO_MOVIMIENTO::text, "
               "DESCRIPCION_TIPO_MOVIMIENTO, coalesce(DESCRIPCION_CORTA_TIPO_MOVIMIENTO, 'Null'), TIPO_MOVIMIENTO, "
               "SUGERENCIA_DE_COMPRA, ESTADO_TIPO_MOVIMIENTO), ';' ORDER BY CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO) "
               "FROM IN_TIPO_MOVIMIENTO WHERE CODIGO_TIPO_MOVIMIENTO IN ('EN', 'SA')",
               "E01|EN|Entrada de compra|Compra|S|1|I;E01|SA|Salida a producción|Null|S|0|I;E02|EN|Otra empresa|Null|E|0|A"},
        Guardado{"tipo de movimiento eliminado",
               {"abc_IN_TIPO_MOVIMIENTO(1, 'E01', 'T2', 'Dos', Null, 'E', 0)", "abc_IN_TIPO_MOVIMIENTO(2, 'E01', 't2')"},
               "SELECT count(*) FROM IN_TIPO_MOVIMIENTO WHERE CODIGO_TIPO_MOVIMIENTO = 'T2'", "0"},
        Guardado{"tipo de ingreso nuevo, modificado y eliminado",
               {"abc_IN_TIPO_INGRESO(1, 'E01', 'i1', 'Importación: aérea', 'I')",
                "abc_IN_TIPO_INGRESO(1, 'E01', 'I2', 'Dos')",
                "abc_IN_TIPO_INGRESO(3, 'E01', 'de', 'Devolución de cliente', 'A')",
                "abc_IN_TIPO_INGRESO(2, 'E01', 'I2')"},
               "SELECT string_agg(concat_ws('|', CODIGO_TIPO_INGRESO::text, DESCRIPCION_TIPO_INGRESO, ESTADO_TIPO_INGRESO), ';' "
               "ORDER BY CODIGO_TIPO_INGRESO) FROM IN_TIPO_INGRESO",
               "CO|Compras|A;DE|Devolución de cliente|A;I1|Importación: aérea|A"}));

}  // namespace
