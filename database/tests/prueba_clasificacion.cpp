// The procedures that maintain how a company classifies its products: what each refuses, with the
// text the user reads and nothing written, and what each writes when it accepts.
#include "frame/db/Conexion.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/Rechazo.h"

#include <QStringList>

#include <vector>

namespace {

// Runs SQL against a seeded test database and checks the procedures that maintain product types,
// subcode types, brands, families and value types. Rechazos() pairs each refused statement with
// the message the user must read, while the Camino rows pair calls that must be accepted with a
// query whose single text shows what they stored. Two parameterised fixtures derive from
// Clasificacion, so both tables start from the same seed, and each row goes to a shared checking
// helper. The plain tests cover what a row can't express: a user without the administration right
// and a refused list that must leave the old values. The last test stands apart, on a database of
// its own loaded with the demonstration data.
class Clasificacion : public PruebaBD {
protected:
    // GoogleTest runs this once for each suite, and the two parameterised fixtures are suites of
    // their own, so the seed runs for them too. It uses plain inserts and a CREATE TABLE, so it
    // needs a database without these rows. Product P1 names TP, TS, MA and subfamily SA of FA,
    // which makes those undeletable. Brand MB is held only through its colour RO, and family FB by
    // nothing. RO exists in both brands and SA in both families, so a check that looked at the
    // short code alone would mix them up.
    static void SetUpTestSuite()
    {
        // This static method hides the one of the base class, so GoogleTest calls only this one.
        // The base's preparation has to be asked for by name, and before the first use of bd.
        PruebaBD::SetUpTestSuite();
        // One row of every catalogue named by a product, and a table of product subcodes that names
        // a colour of brand MB, as the product master's tables will.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) VALUES ('%1', 'P', 'C', 1);"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1');"
            "INSERT INTO GN_COLOR (CODIGO_EMPRESA, CODIGO_COLOR_STD, DESCRIPCION_COLOR_STD) "
            "VALUES ('E01', 'ROJO', 'Rojo'), ('E01', 'AZUL', 'Azul');"
            "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('E01', 'TP', 'Tipo');"
            "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO) "
            "VALUES ('E01', 'TS', 'Subcódigo');"
            "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('E01', 'MA', 'Marca A'), "
            "('E01', 'MB', 'Marca B');"
            "INSERT INTO IN_MARCA_COLOR (CODIGO_EMPRESA, CODIGO_MARCA, CODIGO_COLOR, DESCRIPCION_COLOR, CODIGO_COLOR_STD) "
            "VALUES ('E01', 'MA', 'RO', 'Rojo A', 'ROJO'), ('E01', 'MB', 'RO', 'Rojo B', 'ROJO');"
            "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('E01', 'FA', 'Familia A'), "
            "('E01', 'FB', 'Familia B');"
            "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA) "
            "VALUES ('E01', 'FA', 'SA', 'Sub A'), ('E01', 'FB', 'SA', 'Sub B'), ('E01', 'FB', 'SB', 'Sub B2');"
            "INSERT INTO IN_TIPO_VALOR (CODIGO_EMPRESA, CODIGO_TIPO_VALOR, DESCRIPCION_TIPO_VALOR, TITULO_VALOR) "
            "VALUES ('E01', 'TV', 'Tallas', 'Talla');"
            "INSERT INTO IN_VALOR_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_VALOR, SECUENCIA_VALOR, VALOR_SUBCODIGO, "
            "DESCRIPCION_VALOR) VALUES ('E01', 'TV', 1, 'S', 'Pequeña'), ('E01', 'TV', 2, 'M', 'Mediana');"
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_TIPO_PROD, "
            "CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA) "
            "VALUES ('E01', 'P1', 'Producto', 'TP', 'TS', 'FA', 'SA', 'MA');"
            "CREATE TABLE IN_SUBCODIGO_PRUEBA (CODIGO_EMPRESA char(5), CODIGO_MARCA char(5), CODIGO_COLOR char(5));"
            "INSERT INTO IN_SUBCODIGO_PRUEBA VALUES ('E01', 'MB', 'RO');"
            "GRANT SELECT ON IN_SUBCODIGO_PRUEBA TO kvl_usuario;")
                        .arg(bd->Usuario()));
    }
};

// ---------------------------------------------------------------------------------------------
// What every procedure refuses

const QString Duplicado = QStringLiteral("Ya existe un registro con el identificador que desea agregar");

// Each group follows one catalogue through mode, company, code, existence, texts, options and
// finally use by other tables. Many values sit just past a limit: 'TNUEVO' has 6 letters where 5
// fit, repeat('x', 81) is one over 80, and decimals 6 and -1 lie on either side of the range 0 to
// 5. Codes such as ' tp ' must be refused as duplicates of TP, which shows that they are compared
// trimmed and in capitals.
std::vector<Rechazo> Rechazos()
{
    // Builds a case from a bare procedure call. Backslashes are doubled so that C++ leaves one for
    // PostgreSQL: E'\\t' arrives as E'\t', which the server turns into a real tab, and a code made
    // only of that counts as blank.
    auto r = [](const char* llamada, const char* mensaje) {
        // The procedures are database functions, so a SELECT is what runs them. Both texts are
        // read as UTF-8 because calls and messages carry accents, and a wrong decoding would make
        // a correct message look different.
        return Rechazo{QStringLiteral("SELECT ") + QString::fromUtf8(llamada), QString::fromUtf8(mensaje)};
    };
    // A statement of its own.
    auto s = [](const char* sentencia, const char* mensaje) {
        // Takes the statement as it is, for the DELETE cases that go through no procedure. They
        // prove that the tables themselves refuse to lose a row in use, with a message as readable
        // as that of the procedures.
        return Rechazo{QString::fromUtf8(sentencia), QString::fromUtf8(mensaje)};
    };
    return {
        // Product types.
        r("abc_IN_TIPO_PRODUCTO(0, 'E01', 'TN', 'Nuevo')", "Modo de mantenimiento no válido: 0"),
        r("abc_IN_TIPO_PRODUCTO(1, 'ZZ', 'TN', 'Nuevo')", "La empresa ZZ no existe"),
        r("abc_IN_TIPO_PRODUCTO(1, 'E01', E'\\t', 'Nuevo')", "Debe ingresar el código del tipo de producto"),
        r("abc_IN_TIPO_PRODUCTO(1, 'E01', 'TNUEVO', 'Nuevo')",
          "El código del tipo de producto no puede tener más de 5 caracteres"),
        r("abc_IN_TIPO_PRODUCTO(1, 'E01', ' tp ', 'Otro')", "Ya existe un registro con el identificador que desea agregar"),
        r("abc_IN_TIPO_PRODUCTO(2, 'E01', 'TN')", "El tipo de producto que desea eliminar no existe"),
        r("abc_IN_TIPO_PRODUCTO(3, 'E01', 'TN', 'Nuevo')", "El tipo de producto que desea modificar no existe"),
        r("abc_IN_TIPO_PRODUCTO(1, 'E01', 'TN', E'\\n')", "Debe ingresar la descripción del tipo de producto"),
        r("abc_IN_TIPO_PRODUCTO(1, 'E01', 'TN', repeat('x', 81))",
          "La descripción del tipo de producto no puede tener más de 80 caracteres"),
        r("abc_IN_TIPO_PRODUCTO(1, 'E01', 'TN', 'Nuevo', repeat('x', 21))",
          "La descripción corta del tipo de producto no puede tener más de 20 caracteres"),
        r("abc_IN_TIPO_PRODUCTO(1, 'E01', 'TN', 'Nuevo', Null, 6)", "Los decimales en cantidad deben estar entre 0 y 5"),
        r("abc_IN_TIPO_PRODUCTO(3, 'E01', 'TP', 'Tipo', Null, 0, -1)", "Los decimales en precio deben estar entre 0 y 5"),
        r("abc_IN_TIPO_PRODUCTO(1, 'E01', 'TN', 'Nuevo', Null, 0, 2, 'X')",
          "La naturaleza del tipo debe ser P (producto) o S (servicio)"),
        r("abc_IN_TIPO_PRODUCTO(1, 'E01', 'TN', 'Nuevo', Null, 0, 2, 'P', 'X')",
          "El tipo de venta debe ser N (normal) o E (estacional)"),
        r("abc_IN_TIPO_PRODUCTO(3, 'E01', 'TP', 'Tipo', Null, 0, 2, 'P', 'N', 'X')",
          "El estado del tipo de producto debe ser A (activo) o I (inactivo)"),
        r("abc_IN_TIPO_PRODUCTO(2, 'E01', 'tp')",
          "No se puede eliminar el tipo de producto TP: está en uso en la tabla IN_PRODUCTO (columna CODIGO_TIPO_PROD)"),
        // Subcode types.
        r("abc_IN_TIPO_SUBCODIGO(9, 'E01', 'SN', 'Nuevo')", "Modo de mantenimiento no válido: 9"),
        r("abc_IN_TIPO_SUBCODIGO(3, 'ZZ', 'TS', 'Nuevo')", "La empresa ZZ no existe"),
        r("abc_IN_TIPO_SUBCODIGO(1, 'E01', E'S\\u0001N', 'Nuevo')", "El código del tipo de subcódigo contiene caracteres no válidos"),
        r("abc_IN_TIPO_SUBCODIGO(1, 'E01', 'ts', 'Otro')", "Ya existe un registro con el identificador que desea agregar"),
        r("abc_IN_TIPO_SUBCODIGO(2, 'E01', 'SN')", "El tipo de subcódigo que desea eliminar no existe"),
        r("abc_IN_TIPO_SUBCODIGO(3, 'E01', 'SN', 'Nuevo')", "El tipo de subcódigo que desea modificar no existe"),
        r("abc_IN_TIPO_SUBCODIGO(1, 'E01', 'SN', repeat('x', 81))",
          "La descripción del tipo de subcódigo no puede tener más de 80 caracteres"),
        r("abc_IN_TIPO_SUBCODIGO(1, 'E01', 'SN', 'Nuevo', 'XX')",
          "El tipo de subcódigos debe ser NO (no utiliza), CO (compuestos) o NS (número de serie)"),
        r("abc_IN_TIPO_SUBCODIGO(1, 'E01', 'SN', 'Nuevo', 'NO', 'X')",
          "El género debe ser M (masculino), F (femenino), U (unisex) o en blanco"),
        r("abc_IN_TIPO_SUBCODIGO(1, 'E01', 'SN', 'Nuevo', 'CO', ' ', 'C', Null, 'X')",
          "El nivel 2 debe ser C (color), L (libre) o V (valor)"),
        r("abc_IN_TIPO_SUBCODIGO(1, 'E01', 'SN', 'Nuevo', 'CO', ' ', 'V', 'TALLAS')",
          "El código del valor del nivel 1 no puede tener más de 5 caracteres"),
        r("abc_IN_TIPO_SUBCODIGO(3, 'E01', 'TS', 'Nuevo', 'NO', ' ', Null, Null, Null, Null, Null, Null, Null, Null, "
          "Null, Null, 'X')",
          "El estado del tipo de subcódigo debe ser A (activo) o I (inactivo)"),
        r("abc_IN_TIPO_SUBCODIGO(2, 'E01', 'TS')",
          "No se puede eliminar el tipo de subcódigo TS: está en uso en la tabla IN_PRODUCTO (columna CODIGO_TIPO_SUBCODIGO)"),
        // Brands and their colours.
        r("abc_IN_MARCA(-1, 'E01', 'MN', 'Nueva')", "Modo de mantenimiento no válido: -1"),
        r("abc_IN_MARCA(2, 'ZZ', 'MA')", "La empresa ZZ no existe"),
        r("abc_IN_MARCA(1, 'E01', E'\\u200b', 'Nueva')", "Debe ingresar el código de la marca"),
        r("abc_IN_MARCA(1, 'E01', 'ma', 'Otra')", "Ya existe un registro con el identificador que desea agregar"),
        r("abc_IN_MARCA(2, 'E01', 'MN')", "La marca que desea eliminar no existe"),
        r("abc_IN_MARCA(3, 'E01', 'MN', 'Nueva')", "La marca que desea modificar no existe"),
        r("abc_IN_MARCA(1, 'E01', 'MN', repeat('x', 81))", "La descripción de la marca no puede tener más de 80 caracteres"),
        r("abc_IN_MARCA(1, 'E01', 'MN', 'Nueva', E'Co\\trta')", "La descripción corta de la marca contiene caracteres no válidos"),
        r("abc_IN_MARCA(3, 'E01', 'MA', 'Marca A', Null, 'X')", "El estado de la marca debe ser A (activo) o I (inactivo)"),
        r("abc_IN_MARCA(2, 'E01', 'MA')",
          "No se puede eliminar la marca MA: está en uso en la tabla IN_PRODUCTO (columna CODIGO_MARCA)"),
        r("abc_IN_MARCA(2, 'E01', 'MB')",
          "No se puede eliminar el color RO de la marca MB: está en uso en la tabla IN_SUBCODIGO_PRUEBA"),
        r("IN_Graba_Color_Marca('ZZ', 'MA', 'AZ', 'Azul', Null, 'AZUL', 'A')", "La empresa ZZ no existe"),
        r("IN_Graba_Color_Marca('E01', 'MN', 'AZ', 'Azul', Null, 'AZUL', 'A')", "La marca MN no existe"),
        r("IN_Graba_Color_Marca('E01', 'MA', E'\\t', 'Azul', Null, 'AZUL', 'A')", "Debe ingresar el código del color"),
        r("IN_Graba_Color_Marca('E01', 'MA', 'AZULES', 'Azul', Null, 'AZUL', 'A')",
          "El código del color no puede tener más de 5 caracteres"),
        r("IN_Graba_Color_Marca('E01', 'MA', 'AZ', ' ', Null, 'AZUL', 'A')", "Debe ingresar la descripción del color AZ"),
        r("IN_Graba_Color_Marca('E01', 'MA', 'AZ', 'Azul', repeat('x', 21), 'AZUL', 'A')",
          "La descripción corta del color AZ no puede tener más de 20 caracteres"),
        r("IN_Graba_Color_Marca('E01', 'MA', 'AZ', 'Azul', Null, 'VERDE', 'A')",
          "El color estándar VERDE del color AZ no existe"),
        r("IN_Graba_Color_Marca('E01', 'MA', 'AZ', 'Azul', Null, 'AZUL', 'X')",
          "El estado del color AZ debe ser A (activo) o I (inactivo)"),
        // The brand form deletes one colour with a plain DELETE.
        s("DELETE FROM IN_MARCA_COLOR WHERE CODIGO_MARCA = 'MB'",
          "No se puede eliminar el color RO de la marca MB: está en uso en la tabla IN_SUBCODIGO_PRUEBA"),
        // Families and their subfamilies.
        r("abc_IN_FAMILIA(Null, 'E01', 'FN', 'Nueva')", "Modo de mantenimiento no válido: Null"),
        r("abc_IN_FAMILIA(1, 'ZZ', 'FN', 'Nueva')", "La empresa ZZ no existe"),
        r("abc_IN_FAMILIA(1, 'E01', 'FAMILIA', 'Nueva')", "El código de la familia no puede tener más de 5 caracteres"),
        r("abc_IN_FAMILIA(1, 'E01', ' fa', 'Otra')", "Ya existe un registro con el identificador que desea agregar"),
        r("abc_IN_FAMILIA(2, 'E01', 'FN')", "La familia que desea eliminar no existe"),
        r("abc_IN_FAMILIA(3, 'E01', 'FN', 'Nueva')", "La familia que desea modificar no existe"),
        r("abc_IN_FAMILIA(1, 'E01', 'FN', E'Nue\\nva')", "La descripción de la familia contiene caracteres no válidos"),
        r("abc_IN_FAMILIA(1, 'E01', 'FN', 'Nueva', repeat('x', 21))",
          "La descripción corta de la familia no puede tener más de 20 caracteres"),
        r("abc_IN_FAMILIA(3, 'E01', 'FA', 'Familia A', Null, Null)", "El estado de la familia debe ser A (activo) o I (inactivo)"),
        r("abc_IN_FAMILIA(2, 'E01', 'FA')",
          "No se puede eliminar la familia FA: está en uso en la tabla IN_PRODUCTO (columna CODIGO_FAMILIA)"),
        r("IN_Graba_Subfamilia('ZZ', 'FA', 'SN', 'Nueva', Null, 'A')", "La empresa ZZ no existe"),
        r("IN_Graba_Subfamilia('E01', 'FN', 'SN', 'Nueva', Null, 'A')", "La familia FN no existe"),
        r("IN_Graba_Subfamilia('E01', 'FA', E'\\r', 'Nueva', Null, 'A')", "Debe ingresar el código de la subfamilia"),
        r("IN_Graba_Subfamilia('E01', 'FA', 'SN', repeat('x', 81), Null, 'A')",
          "La descripción de la subfamilia SN no puede tener más de 80 caracteres"),
        r("IN_Graba_Subfamilia('E01', 'FA', 'SN', 'Nueva', Null, 'X')",
          "El estado de la subfamilia SN debe ser A (activo) o I (inactivo)"),
        // The family form deletes one subfamily with a plain DELETE; the same code of another family is another one.
        s("DELETE FROM IN_SUBFAMILIA WHERE CODIGO_FAMILIA = 'FA' AND CODIGO_SUBFAMILIA = 'SA'",
          "No se puede eliminar la subfamilia SA de la familia FA: está en uso en la tabla IN_PRODUCTO"),
        // Value types and their values.
        r("abc_IN_TIPO_VALOR(4, 'E01', 'VN', 'Nuevo', 'Título')", "Modo de mantenimiento no válido: 4"),
        r("abc_IN_TIPO_VALOR(1, 'ZZ', 'VN', 'Nuevo', 'Título')", "La empresa ZZ no existe"),
        r("abc_IN_TIPO_VALOR(1, 'E01', '', 'Nuevo', 'Título')", "Debe ingresar el código del tipo de valor"),
        r("abc_IN_TIPO_VALOR(1, 'E01', 'tv', 'Otro', 'Título')", "Ya existe un registro con el identificador que desea agregar"),
        r("abc_IN_TIPO_VALOR(2, 'E01', 'VN')", "El tipo de valor que desea eliminar no existe"),
        r("abc_IN_TIPO_VALOR(3, 'E01', 'VN', 'Nuevo', 'Título')", "El tipo de valor que desea modificar no existe"),
        r("abc_IN_TIPO_VALOR(1, 'E01', 'VN', repeat('x', 81), 'Título')",
          "La descripción del tipo de valor no puede tener más de 80 caracteres"),
        r("abc_IN_TIPO_VALOR(1, 'E01', 'VN', 'Nuevo', Null)", "Debe ingresar el título del tipo de valor"),
        r("abc_IN_TIPO_VALOR(3, 'E01', 'TV', 'Tallas', repeat('x', 21))",
          "El título del tipo de valor no puede tener más de 20 caracteres"),
        r("IN_Graba_Valores('ZZ', 'TV', '{L}', '{Grande}', '{A}')", "La empresa ZZ no existe"),
        r("IN_Graba_Valores('E01', 'VN', '{L}', '{Grande}', '{A}')", "El tipo de valor VN no existe"),
        r("IN_Graba_Valores('E01', 'TV', '{S,M,L}', '{a,b}', '{A,A,A}')", "Cada valor debe tener su descripción y su estado"),
        r("IN_Graba_Valores('E01', 'TV', '{L,\" \"}', '{Grande,Otro}', '{A,A}')", "Debe ingresar el código del valor"),
        r("IN_Graba_Valores('E01', 'TV', '{XXXXXL}', '{Enorme}', '{A}')", "El código del valor no puede tener más de 5 caracteres"),
        r("IN_Graba_Valores('E01', 'TV', '{L}', '{\" \"}', '{A}')", "Debe ingresar la descripción del valor L"),
        r("IN_Graba_Valores('E01', 'TV', '{L}', '{Grande}', '{X}')", "El estado del valor L debe ser A (activo) o I (inactivo)"),
        r("IN_Graba_Valores('E01', 'TV', '{L,M,l}', '{Grande,Mediana,Otra}', '{A,A,A}')",
          "Ya existe un registro con el identificador que desea agregar"),
    };
}

// Adds the parameter in a class of its own, so the TEST_F tests can use Clasificacion without one.
// The cases count on the seed staying as it was: TN, SN, MN, FN and VN must not exist, and TP, TS,
// MA and FA must still be in use.
class ClasificacionRechazada : public Clasificacion, public ::testing::WithParamInterface<Rechazo> {};

// Every row of the table is a separate test, so one wrong message doesn't hide the result of the
// rows after it. The dialogs are passed along with the database because the message is checked as
// the user would read it.
TEST_P(ClasificacionRechazada, ConSuMensajeYSinEscribir) { Comprueba_Rechazo(*bd, dialogos, GetParam()); }

// ValuesIn copies the vector, so the temporary that Rechazos() returns may go away. GoogleTest
// names the cases by their position from 0, so a row inserted in the middle shifts the numbers of
// all those after it.
INSTANTIATE_TEST_SUITE_P(Procedimientos, ClasificacionRechazada, ::testing::ValuesIn(Rechazos()));

// A login without the administration right changes nothing, whatever procedure it calls.
TEST_F(Clasificacion, SinElDerechoNoSeEscribeNada)
{
    // The eight procedures of this file appear once each, with modes 1, 2 and 3 all represented.
    // Deleting brand MA would also be refused because product P1 uses it, yet the test expects the
    // message about access, so the right has to be checked before the use.
    static const char* const llamadas[] = {
        "abc_IN_TIPO_PRODUCTO(1, 'E01', 'TN', 'Nuevo')",
        "abc_IN_TIPO_SUBCODIGO(1, 'E01', 'SN', 'Nuevo')",
        "abc_IN_MARCA(2, 'E01', 'MA')",
        "IN_Graba_Color_Marca('E01', 'MA', 'AZ', 'Azul', Null, 'AZUL', 'A')",
        "abc_IN_FAMILIA(3, 'E01', 'FA', 'Otra')",
        "IN_Graba_Subfamilia('E01', 'FA', 'SN', 'Nueva', Null, 'A')",
        "abc_IN_TIPO_VALOR(2, 'E01', 'TV')",
        "IN_Graba_Valores('E01', 'TV', '{L}', '{Grande}', '{A}')",
    };
    // There is no WHERE, so every user loses the right, the one running the test included.
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_ADM = 0"));
    // Taken after the right is removed, so that this change can't count as a difference; from here
    // on nothing may alter the database.
    const QString antes = bd->Huella();
    // The checks inside are EXPECT and not ASSERT: a failing call is reported with its own text,
    // the remaining calls still run, and the test still reaches the line that gives the right
    // back.
    for (const char* l : llamadas) {
        // Latin-1 is enough because these calls hold only ASCII characters. A call with an accent
        // would need fromUtf8, as in the other tests.
        EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT %1;").arg(QLatin1String(l)))) << l;
        // The texts are taken on each turn and compared with a list of exactly one, so a second
        // dialog for the same call, or one left over from the call before, fails here.
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Usted no posee acceso para dar mantenimiento a este catálogo")})
            << l;
    }
    // One comparison covers all eight calls. It shows that something was written but not by which
    // call; the failures reported in the loop help to find it.
    EXPECT_EQ(bd->Huella(), antes);
    // The seed is made once for the suite, not for each test, so the right must be given back.
    // Otherwise ValoresRepetidosDejanLosAnteriores could meet the message about access where it
    // expects the one about the duplicate.
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_ADM = 1"));
}

// ---------------------------------------------------------------------------------------------
// What each procedure writes

struct Camino {
    // Label that PrintTo shows for the case. It isn't compared with anything, so it can be
    // reworded freely.
    const char* que;
    std::vector<const char*> llamadas;  // every one must be accepted, in this order
    // concat_ws skips Null arguments, which would silently shift the fields, so nullable columns
    // go through coalesce with a visible mark such as 'Null' or '-'. Queries over several rows
    // that survive fix their order with ORDER BY, or the text could change from run to run.
    const char* consulta;               // one text that shows what was stored
    // The whole text must match. In the first case 'T1|Servicio: técnico|Null|2|4|S|E|I' shows
    // that the code ' t1 ' was trimmed and put in capitals and that the empty short description
    // was stored as Null.
    const char* esperado;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Camino. Without it a failure would print the raw bytes of the struct.
void PrintTo(const Camino& c, std::ostream* os) { *os << c.que; }

// These cases do write, and one of them deletes the seeded family FB. Being a suite apart, they
// get a seed of their own and don't disturb the refusals, which need the original rows.
class ClasificacionGuardada : public Clasificacion, public ::testing::WithParamInterface<Camino> {};

// One test for each Camino. The calls of a case build on each other, such as adding a brand, then
// its colours, then deleting it, so their order is part of what is tested.
TEST_P(ClasificacionGuardada, ComoSeEnvio)
{
    QStringList llamadas;
    // Calls hold texts such as 'técnico' and 'Pequeña', so they are decoded as UTF-8 before they
    // are sent.
    for (const char* l : GetParam().llamadas) llamadas << QString::fromUtf8(l);
    Comprueba_Llamadas(*bd, dialogos, llamadas, QString::fromUtf8(GetParam().consulta), QString::fromUtf8(GetParam().esperado));
}

// New rows use codes that differ from case to case (T1, T2, S1, S2, M1 and so on), so no case
// depends on another; a new one should bring its own. For S1, the pairs C/xx, V/' talla ',
// L/libre, Null/zz and ''/Null are stored as C|-, V|TALLA, L|-, -|- and -|-. For V1, the second
// list xl, l, S replaces S, M, L: XL becomes 1, L moves from 3 to 2, S from 1 to 3, and M
// disappears. The deletions add up two counts, so 0 proves that parent and children are both gone.
INSTANTIATE_TEST_SUITE_P(
    Procedimientos, ClasificacionGuardada,
    ::testing::Values(
        // Texts are stored whole, colons included; a new row keeps the state it is given.
        Camino{"tipo de producto",
               {"abc_IN_TIPO_PRODUCTO(1, 'E01', ' t1 ', 'Servicio: técnico', '', 2, 4, 'S', 'E', 'I')"},
               "SELECT concat_ws('|', CODIGO_TIPO_PROD::text, DESCRIPCION_TIPO_PROD, coalesce(DESCRIPCION_CORTA_TIPO_PROD, 'Null'), "
               "DECIMAL_EN_CANTIDAD, DECIMAL_EN_PRECIO, TIPO_PRODUCTO, TIPO_VENTA_PRODUCTO, ESTADO_TIPO_PROD) "
               "FROM IN_TIPO_PRODUCTO WHERE CODIGO_TIPO_PROD = 'T1'",
               "T1|Servicio: técnico|Null|2|4|S|E|I"},
        Camino{"tipo de producto modificado y eliminado",
               {"abc_IN_TIPO_PRODUCTO(1, 'E01', 'T2', 'Dos')",
                "abc_IN_TIPO_PRODUCTO(3, 'E01', 't2', 'Otro: dos', 'Corta: 2', 5, 0, 'P', 'N', 'A')",
                "abc_IN_TIPO_PRODUCTO(1, 'E01', 'T3', 'Tres')", "abc_IN_TIPO_PRODUCTO(2, 'E01', ' t3')"},
               "SELECT string_agg(concat_ws('|', CODIGO_TIPO_PROD::text, DESCRIPCION_TIPO_PROD, DESCRIPCION_CORTA_TIPO_PROD, "
               "DECIMAL_EN_CANTIDAD, DECIMAL_EN_PRECIO, ESTADO_TIPO_PROD), ',') "
               "FROM IN_TIPO_PRODUCTO WHERE CODIGO_TIPO_PROD IN ('T2', 'T3')",
               "T2|Otro: dos|Corta: 2|5|0|A"},
        // Levels: only a V level keeps its code, in capitals; the blank gender; a non-composed type
        // keeps no level.
        Camino{"tipo de subcódigo compuesto",
               {"abc_IN_TIPO_SUBCODIGO(1, 'E01', 'S1', 'Ropa: talla y color', 'CO', '', 'C', 'xx', 'V', ' talla ', "
                "'L', 'libre', Null, 'zz', '', Null, 'I')"},
               "SELECT concat_ws('|', DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO, CASE GENERO WHEN ' ' THEN 'blanco' END, "
               "coalesce(TPO_NIVEL1, '-'), coalesce(NIVEL1, '-'), coalesce(TPO_NIVEL2, '-'), coalesce(NIVEL2, '-'), "
               "coalesce(TPO_NIVEL3, '-'), coalesce(NIVEL3, '-'), coalesce(TPO_NIVEL4, '-'), coalesce(NIVEL4, '-'), "
               "coalesce(TPO_NIVEL5, '-'), coalesce(NIVEL5, '-'), ESTADO_TIPO_SUBCODIGO) "
               "FROM IN_TIPO_SUBCODIGO WHERE CODIGO_TIPO_SUBCODIGO = 'S1'",
               "Ropa: talla y color|CO|blanco|C|-|V|TALLA|L|-|-|-|-|-|I"},
        Camino{"tipo de subcódigo que deja de ser compuesto",
               {"abc_IN_TIPO_SUBCODIGO(1, 'E01', 'S2', 'Dos', 'CO', 'F', 'V', 'TV')",
                "abc_IN_TIPO_SUBCODIGO(3, 'E01', 'S2', 'Dos', 'NS', 'U', 'V', 'TV')"},
               "SELECT concat_ws('|', TIPO_SUBCODIGO, GENERO, coalesce(TPO_NIVEL1, '-'), coalesce(NIVEL1, '-')) "
               "FROM IN_TIPO_SUBCODIGO WHERE CODIGO_TIPO_SUBCODIGO = 'S2'",
               "NS|U|-|-"},
        // A colour written twice is changed; deleting the brand takes its colours.
        Camino{"marca y sus colores",
               {"abc_IN_MARCA(1, 'E01', 'm1', 'Marca: uno', 'Uno', 'I')",
                "IN_Graba_Color_Marca('E01', 'm1', 'r1', 'Rojo: vivo', Null, 'rojo', 'A')",
                "IN_Graba_Color_Marca('E01', 'M1', 'R1', 'Rojo: oscuro', 'Oscuro', 'AZUL', 'I')",
                "IN_Graba_Color_Marca('E01', 'M1', 'A1', 'Azul', Null, 'AZUL', 'A')",
                "abc_IN_MARCA(3, 'E01', 'M1', 'Marca: uno', Null, 'A')"},
               "SELECT (SELECT concat_ws('|', DESCRIPCION_MARCA, coalesce(DESCRIPCION_CORTA_MARCA, 'Null'), ESTADO_MARCA) "
               "FROM IN_MARCA WHERE CODIGO_MARCA = 'M1') || ';' || string_agg(concat_ws('|', CODIGO_COLOR::text, "
               "DESCRIPCION_COLOR, coalesce(DESCRIPCION_CORTA_COLOR, 'Null'), CODIGO_COLOR_STD::text, ESTADO_COLOR), ';' "
               "ORDER BY CODIGO_COLOR) FROM IN_MARCA_COLOR WHERE CODIGO_MARCA = 'M1'",
               "Marca: uno|Null|A;A1|Azul|Null|AZUL|A;R1|Rojo: oscuro|Oscuro|AZUL|I"},
        Camino{"marca eliminada con sus colores",
               {"abc_IN_MARCA(1, 'E01', 'M2', 'Dos')", "IN_Graba_Color_Marca('E01', 'M2', 'R1', 'Rojo', Null, 'ROJO', 'A')",
                "IN_Graba_Color_Marca('E01', 'M2', 'R2', 'Rojo', Null, 'ROJO', 'I')", "abc_IN_MARCA(2, 'E01', 'm2')"},
               "SELECT (SELECT count(*) FROM IN_MARCA WHERE CODIGO_MARCA = 'M2') "
               "+ (SELECT count(*) FROM IN_MARCA_COLOR WHERE CODIGO_MARCA = 'M2')",
               "0"},
        Camino{"familia y sus subfamilias",
               {"abc_IN_FAMILIA(1, 'E01', 'f1', 'Familia: uno', Null, 'I')",
                "IN_Graba_Subfamilia('E01', 'f1', 's1', 'Sub: uno', '  ', 'A')",
                "IN_Graba_Subfamilia('E01', 'F1', 'S1', 'Sub: otra', 'Otra', 'I')",
                "IN_Graba_Subfamilia('E01', 'F1', 'S2', 'Dos', Null, 'A')",
                "abc_IN_FAMILIA(3, 'E01', 'F1', 'Familia: uno', 'Uno', 'A')"},
               "SELECT (SELECT concat_ws('|', DESCRIPCION_FAMILIA, DESCRIPCION_CORTA_FAMILIA, ESTADO_FAMILIA) FROM IN_FAMILIA "
               "WHERE CODIGO_FAMILIA = 'F1') || ';' || string_agg(concat_ws('|', CODIGO_SUBFAMILIA::text, DESCRIPCION_SUBFAMILIA, "
               "coalesce(DESCRIPCION_CORTA_SUBFAMILIA, 'Null'), ESTADO_SUBFAMILIA), ';' ORDER BY CODIGO_SUBFAMILIA) "
               "FROM IN_SUBFAMILIA WHERE CODIGO_FAMILIA = 'F1'",
               "Familia: uno|Uno|A;S1|Sub: otra|Otra|I;S2|Dos|Null|A"},
        // Subfamily SA of family FB is not the one the product names.
        Camino{"familia eliminada con sus subfamilias",
               {"abc_IN_FAMILIA(2, 'E01', 'fb')"},
               "SELECT (SELECT count(*) FROM IN_FAMILIA WHERE CODIGO_FAMILIA = 'FB') "
               "+ (SELECT count(*) FROM IN_SUBFAMILIA WHERE CODIGO_FAMILIA = 'FB')",
               "0"},
        // The values are numbered 1..n in the order sent, whatever they were before.
        Camino{"tipo de valor y sus valores",
               {"abc_IN_TIPO_VALOR(1, 'E01', 'v1', 'Tallas: ropa', 'Talla')",
                "IN_Graba_Valores('E01', 'v1', ARRAY['s', 'm', 'l'], ARRAY['Pequeña', 'Mediana', 'Grande'], "
                "ARRAY['A', 'A', 'A'])",
                "IN_Graba_Valores('E01', 'V1', ARRAY['xl', ' l', 'S'], ARRAY['Extra: grande', 'Grande', 'Pequeña'], "
                "ARRAY['A', 'I', 'A'])",
                "abc_IN_TIPO_VALOR(3, 'E01', 'V1', 'Tallas', 'Talla: ropa')"},
               "SELECT (SELECT DESCRIPCION_TIPO_VALOR || '|' || TITULO_VALOR FROM IN_TIPO_VALOR WHERE CODIGO_TIPO_VALOR = 'V1') "
               "|| ';' || string_agg(concat_ws('|', SECUENCIA_VALOR, VALOR_SUBCODIGO::text, DESCRIPCION_VALOR, ESTADO_VALOR), ';' "
               "ORDER BY SECUENCIA_VALOR) FROM IN_VALOR_SUBCODIGO WHERE CODIGO_TIPO_VALOR = 'V1'",
               "Tallas|Talla: ropa;1|XL|Extra: grande|A;2|L|Grande|I;3|S|Pequeña|A"},
        Camino{"tipo de valor eliminado con sus valores",
               {"abc_IN_TIPO_VALOR(1, 'E01', 'V2', 'Dos', 'Dos')",
                "IN_Graba_Valores('E01', 'V2', '{A,B}', '{Uno,Dos}', '{A,A}')", "IN_Graba_Valores('E01', 'V2', '{}', '{}', '{}')",
                "IN_Graba_Valores('E01', 'V2', '{C}', '{Tres}', '{A}')", "abc_IN_TIPO_VALOR(2, 'E01', 'v2')"},
               "SELECT (SELECT count(*) FROM IN_TIPO_VALOR WHERE CODIGO_TIPO_VALOR = 'V2') "
               "+ (SELECT count(*) FROM IN_VALOR_SUBCODIGO WHERE CODIGO_TIPO_VALOR = 'V2')",
               "0"}));

// A list refused for one repeated value leaves the values of the type as they were.
TEST_F(Clasificacion, ValoresRepetidosDejanLosAnteriores)
{
    // Joins each sequence number to its code, so a lost value, an extra one or a change of order
    // all alter the text.
    const QString consulta = QStringLiteral("SELECT string_agg(SECUENCIA_VALOR || VALOR_SUBCODIGO, ',' ORDER BY SECUENCIA_VALOR) "
                                            "FROM IN_VALOR_SUBCODIGO WHERE CODIGO_TIPO_VALOR = 'TV'");
    const QString antes = bd->Valor(consulta);
    // The repeated value comes last: XS and S are acceptable, and only xs, equal to XS in
    // capitals, spoils the list. A procedure that replaced the values one by one and kept the
    // first two would be caught by the comparison below.
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT IN_Graba_Valores('E01', 'TV', '{XS,S,xs}', '{Mínima,Pequeña,Otra}', "
                                            "'{A,A,A}');")));
    // Exactly one dialog, with the same text as for a repeated code in any other catalogue.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Duplicado});
    EXPECT_EQ(bd->Valor(consulta), antes);
    // Ties the comparison to the seeded values. Without it, two empty results would be equal as
    // well and the test would pass having proved nothing.
    EXPECT_EQ(antes, QStringLiteral("1S,2M"));
}

// The demonstration data loads on a new database, and gives the classification forms of the demo
// company something of every kind to show.
TEST(DemostracionClasificacion, ClasificaLosProductosDeLaEmpresa)
{
    // A plain TEST with a database of its own, so the rows seeded for company E01 are not there
    // and only the demonstration data is measured. It lasts as long as this test.
    BaseDatosPrueba demo;
    demo.Carga_Demostracion();
    // Shortens the queries below and decodes them as UTF-8. It holds demo by reference, so it is
    // only valid inside this test.
    auto valor = [&demo](const char* sql) { return demo.Valor(QString::fromUtf8(sql)); };
    // The letters are joined in order, so 'PS' means exactly one type of products and one of
    // services. A second product type would give 'PPS' and fail.
    EXPECT_EQ(valor("SELECT string_agg(TIPO_PRODUCTO, '' ORDER BY TIPO_PRODUCTO) FROM IN_TIPO_PRODUCTO WHERE CODIGO_EMPRESA = '01'"),
              QStringLiteral("PS"));
    // Ordered by sequence and not by code: the sizes must come out as S,M,L, while alphabetical
    // order would give L,M,S.
    EXPECT_EQ(valor("SELECT string_agg(VALOR_SUBCODIGO::text, ',' ORDER BY SECUENCIA_VALOR) FROM IN_VALOR_SUBCODIGO "
                    "WHERE CODIGO_EMPRESA = '01' AND CODIGO_TIPO_VALOR = 'TALLA'"),
              QStringLiteral("S,M,L"));
    // A composed type: a colour level, then a level of the sizes.
    EXPECT_EQ(valor("SELECT string_agg(TIPO_SUBCODIGO || ':' || concat(TPO_NIVEL1, NIVEL1, TPO_NIVEL2, NIVEL2), ',' "
                    "ORDER BY TIPO_SUBCODIGO) FROM IN_TIPO_SUBCODIGO WHERE CODIGO_EMPRESA = '01'"),
              QStringLiteral("CO:CVTALLA,NO:"));
    // Brands and families, each with rows of its own; the colours bound to standard colours.
    EXPECT_EQ(valor("SELECT count(*) || '|' || count(DISTINCT CODIGO_MARCA) || '|' || count(DISTINCT CODIGO_COLOR_STD) "
                    "FROM IN_MARCA_COLOR WHERE CODIGO_EMPRESA = '01'"),
              QStringLiteral("6|3|5"));
    // Three brands here and three distinct brands among the six colours above mean that no brand
    // is left without colours. In the same way, the last 3 matches the number of families, so each
    // has at least one subfamily to show.
    EXPECT_EQ(valor("SELECT (SELECT count(*) FROM IN_MARCA WHERE CODIGO_EMPRESA = '01') || '|' || "
                    "(SELECT count(*) FROM IN_FAMILIA WHERE CODIGO_EMPRESA = '01') || '|' || "
                    "(SELECT count(DISTINCT CODIGO_FAMILIA) FROM IN_SUBFAMILIA WHERE CODIGO_EMPRESA = '01')"),
              QStringLiteral("3|3|3"));
}

}  // namespace
