// Values no row may hold: every maintenance procedure refuses them with the
// text the user reads and writes nothing, codes are one code whichever way they are typed, and the
// tables refuse what bypasses the procedures.
#include "frame/db/Conexion.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/Rechazo.h"
#include "tests/support/Sesion.h"

#include <QRegularExpression>
#include <QStringList>

#include <tuple>
#include <vector>

namespace {

// Fixture shared by the tests below. It puts one small set of rows in place per test suite, not
// per test, so a test that saves something has to put it back before it ends. ValorRechazado,
// CodigoNormalizado and RestriccionTabla derive from it just to add a parameter, and rely on the
// same rows.
class Valores : public PruebaBD {
protected:
    // Static, so it hides the version in PruebaBD instead of overriding it. That is why the base
    // version is called by name, and why it comes first: the inserts go through bd straight after
    // it.
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        // Rows that others name come first: the company, then its currency and payment condition,
        // then the supplier and the client that use them. The cases below depend on what is here
        // and on what is not: colour ROJO, supplier 4 and client 1 exist for the duplicate and
        // change cases, while VERDE, client 2 and client 9 do not. %1 is the database user, who is
        // stored with PERMITE_ADM at 1.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) VALUES ('%1', 'Prueba', 'Valores', 1);"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1');"
            "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E01', 'S01', 'Centro');"
            "INSERT INTO GN_COLOR (CODIGO_EMPRESA, CODIGO_COLOR_STD, DESCRIPCION_COLOR_STD) VALUES ('E01', 'ROJO', 'Rojo');"
            "INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO) "
            "VALUES ('E01', 'ANFAC', 'ERR', 'Error');"
            "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE) "
            "VALUES ('E01', 'GTQ', 'Quetzales', 'Q', 1);"
            "INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO) "
            "VALUES ('E01', 'CONT', 'Contado', 0);"
            "INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, CODIGO_CONDICION, CODIGO_MONEDA) "
            "VALUES ('E01', 4, 'Cuatro', 'CONT', 'GTQ');"
            "INSERT INTO GN_IMPUESTO (CODIGO_EMPRESA, CODIGO_IMPUESTO, DESCRIPCION_IMPUESTO, PORCENTAJE_IMPUESTO) "
            "VALUES ('E01', 'IVA', 'IVA', 12);"
            "INSERT INTO GN_EMISOR_TC (CODIGO_EMPRESA, CODIGO_EMISOR, DESCRIPCION_EMISOR) VALUES ('E01', 'VISA', 'Visa');"
            "INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL) "
            "VALUES ('E01', 'PUB', 'Público', 1);"
            "INSERT INTO GN_BANCO (CODIGO_EMPRESA, CODIGO_BANCO, DESCRIPCION_BANCO) VALUES ('E01', 'BI', 'Industrial');"
            "INSERT INTO GN_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_TIPO_PAGO, TIPO_COL1, TITULO_COL1) "
            "VALUES ('E01', 'VAL', 'Vales', 'N', 'Número');"
            "INSERT INTO GN_CLASE_CLIENTE (CODIGO_EMPRESA, CODIGO_CLASE, DESCRIPCION_CLASE) VALUES ('E01', 'GEN', 'General');"
            "INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, "
            "LIMITE_CREDITO_CLIENTE, EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, "
            "CODIGO_CONDICION, PAGA_EN_CHEQUES) "
            "VALUES ('E01', 1, 'Uno', DATE '2024-01-01', 0, 'N', 'S', 'L', 'E', 'GEN', 'GTQ', 'CONT', 'N');")
                        .arg(bd->Usuario()));
    }

    // Tests compare two of these values, one taken before a statement and one after. Equal means
    // nothing was written, different means something was, and the value itself is never examined.
    static QString Huella() { return bd->Huella(); }
};

// ---------------------------------------------------------------------------------------------
// Every class of bad value sent to every procedure

// A client call with every required value valid, but the one named in cambio ("p_x => valor").
QString Cliente(int modo, int codigo, const QString& cambio = {})
{
    // Each entry has to start with the parameter's name and a space, because the replacement below
    // finds it by the text before the first space. The call uses named notation, so the order of
    // the entries is free and one more can be added at the end.
    QStringList valores{
        QStringLiteral("p_codigo_empresa => 'E01'"),
        QStringLiteral("p_nombre_cliente => 'Nuevo'"),
        QStringLiteral("p_fecha_inicio_relacion => DATE '2024-01-01'"),
        QStringLiteral("p_limite_credito_cliente => 100"),
        QStringLiteral("p_exento_iva => 'N'"),
        QStringLiteral("p_iva_en_precio => 'S'"),
        QStringLiteral("p_ubicacion_cliente => 'L'"),
        QStringLiteral("p_tipo_cliente => 'E'"),
        QStringLiteral("p_descuento_cliente => 5"),
        QStringLiteral("p_codigo_clase => 'GEN'"),
        QStringLiteral("p_codigo_moneda => 'GTQ'"),
        QStringLiteral("p_codigo_condicion => 'CONT'"),
        QStringLiteral("p_paga_en_cheques => 'N'"),
    };
    // With no cambio the call goes out fully valid, which is what the duplicate client and missing
    // client cases need: the code is then the one thing that can be refused.
    if (!cambio.isEmpty()) {
        // For "p_descuento_cliente => 500" this gives "p_descuento_cliente", which matches the
        // entry holding 5, and the whole entry is replaced. A value containing spaces does no
        // harm, as just the part before the first space is compared.
        const QString nombre = cambio.section(QLatin1Char(' '), 0, 0);
        bool cambiado = false;
        for (QString& v : valores) {
            if (v.section(QLatin1Char(' '), 0, 0) == nombre) {
                v = cambio;
                cambiado = true;
            }
        }
        // A parameter that is not among the required ones, such as p_estado_cliente, is added
        // instead. Replacing comes first because PostgreSQL rejects a call that names the same
        // parameter twice, and the test would then read that error and not the procedure's.
        if (!cambiado) valores << cambio;
    }
    // The joined values go in last, so a percent sign followed by a digit inside one of them is
    // not taken for a placeholder. Cliente(3, 1, "p_descuento_cliente => -5") becomes a change of
    // client 1 with twelve valid values and a discount of -5.
    return QStringLiteral("abc_GN_CLIENTE(p_modo_abc => %1, p_codigo_cliente => %2, %3)")
        .arg(modo)
        .arg(codigo)
        .arg(valores.join(QStringLiteral(", ")));
}

// Every catalogue in the list answers a repeated code with this same text, and CodigoNormalizado
// expects it too. Changing the wording in one procedure alone breaks that procedure's cases.
const QString Duplicado = QStringLiteral("Ya existe un registro con el identificador que desea agregar");
// The text carries the code that was sent, so a case that expects it must use 'ZZ' as its company,
// and no test may create a company with that code.
const QString Sin_Empresa = QStringLiteral("La empresa ZZ no existe");

// Builds the refused calls, each with the one text it must produce. In the procedures' first
// argument 1 adds, 2 deletes and 3 changes. A new case should break a single rule, or its text
// will depend on the order in which the procedure checks. Blank text, even if made of tabs, line
// breaks, U+00A0 or U+200B, counts as missing. Spaces at the ends are dropped, so ' 4 ' repeats
// supplier 4, but a line break after the 5 in E'5\n' is refused as an invalid character.
std::vector<Rechazo> Rechazos()
{
    // The doubled backslash in the calls leaves the escape for the server: E'\\t' here reaches
    // PostgreSQL as E'\t', which its E'' syntax turns into a tab. The call is read as UTF-8
    // because some contain accented letters.
    auto r = [](const char* llamada, const QString& mensaje) { return Rechazo{QString::fromUtf8(llamada), mensaje}; };
    // Expected texts are compared letter by letter, accents included, so they are decoded as UTF-8
    // as well.
    auto m = [](const char* texto) { return QString::fromUtf8(texto); };
    std::vector<Rechazo> v{
        // Companies: the code is the company's own.
        r("abc_GN_EMPRESA(1, E'\\t', 'Nueva', Null, '9')", m("Debe indicar el código de la empresa")),
        r("abc_GN_EMPRESA(1, E'E\\n2', 'Nueva', Null, '9')", m("El código de la empresa contiene caracteres no válidos")),
        r("abc_GN_EMPRESA(1, 'E02', E' \\t\\n', Null, '9')", m("Debe ingresar el nombre comercial de la empresa")),
        r("abc_GN_EMPRESA(3, 'E01', E'Uno\\u001b', Null, '1')",
          m("El nombre comercial de la empresa contiene caracteres no válidos")),
        r("abc_GN_EMPRESA(1, 'E02', 'Dos', Null, E'\\r')", m("Debe ingresar el N.I.T. de la empresa")),
        r("abc_GN_EMPRESA(1, ' e01 ', 'Otra', Null, '9')", Duplicado),
        r("abc_GN_EMPRESA(3, 'E09', 'Nueve', Null, '9')", m("La empresa que desea modificar no existe")),
        r("abc_GN_EMPRESA(2, 'E09')", m("La empresa que desea eliminar no existe")),
        // Branches.
        r("abc_GN_SUCURSAL(1, 'ZZ', 'S02', 'Norte')", Sin_Empresa),
        r("abc_GN_SUCURSAL(2, 'ZZ', 'S01')", Sin_Empresa),
        r("abc_GN_SUCURSAL(1, 'E01', E'\\t', 'Norte')", m("Debe ingresar el código de la sucursal")),
        r("abc_GN_SUCURSAL(1, 'E01', E'S\\t2', 'Norte')", m("El código de la sucursal contiene caracteres no válidos")),
        r("abc_GN_SUCURSAL(1, 'E01', 'S02', E'\\n')", m("Debe ingresar el nombre de la sucursal")),
        r("abc_GN_SUCURSAL(3, 'E01', 's01', E'Centro\\r\\n')", m("El nombre de la sucursal contiene caracteres no válidos")),
        r("abc_GN_SUCURSAL(1, 'E01', ' s01 ', 'Otra')", Duplicado),
        r("abc_GN_SUCURSAL(3, 'E01', 'S09', 'Nueve')", m("La sucursal que desea modificar no existe")),
        r("abc_GN_SUCURSAL(2, 'E01', 's09')", m("La sucursal que desea eliminar no existe")),
        // Standard colours.
        r("abc_GN_COLOR(1, 'ZZ', 'AZUL', 'Azul')", Sin_Empresa),
        r("abc_GN_COLOR(2, 'ZZ', 'ROJO')", Sin_Empresa),
        r("abc_GN_COLOR(1, 'E01', E'\\n', 'Azul')", m("Debe ingresar el código del color")),
        r("abc_GN_COLOR(1, 'E01', E'A\\u0001Z', 'Azul')", m("El código del color contiene caracteres no válidos")),
        r("abc_GN_COLOR(1, 'E01', 'AZUL', E'\\t')", m("Debe ingresar la descripción del color")),
        r("abc_GN_COLOR(1, 'E01', 'AZUL', E'Az\\bul')", m("La descripción del color contiene caracteres no válidos")),
        r("abc_GN_COLOR(1, 'E01', 'rojo ', 'Otro')", Duplicado),
        r("abc_GN_COLOR(3, 'E01', 'VERDE', 'Verde')", m("El registro que desea modificar no existe")),
        r("abc_GN_COLOR(2, 'E01', 'verde')", m("El registro que desea eliminar no existe")),
        r("abc_GN_COLOR(3, 'E01', 'ROJO', 'Rojo', Null, 'Z')", m("El estado del color debe ser A (activo) o I (inactivo)")),
        // A new row is stored active, but a status no row may have is refused on adding too.
        r("abc_GN_COLOR(1, 'E01', 'AZUL', 'Azul', Null, 'Z')", m("El estado del color debe ser A (activo) o I (inactivo)")),
        r("abc_GN_BANCO(1, 'E01', 'BR', 'Rural', Null, 'X')", m("El estado del banco debe ser A (activo) o I (inactivo)")),
        r("abc_GN_IMPUESTO(1, 'E01', 'ISR', 'Renta', Null, 5, 'Z')",
          m("El estado del impuesto debe ser A (activo) o I (inactivo)")),
        r("abc_GN_SUCURSAL(1, 'E01', 'S02', 'Norte', p_estado_sucursal => '')",
          m("El estado de la sucursal debe ser A (activa) o I (inactiva)")),
        r("abc_GN_COLOR(3, 'E01', 'ROJO', 'Rojo', repeat('x', 10000))",
          m("La descripción corta del color no puede tener más de 20 caracteres")),
        r("abc_GN_COLOR(1, 'E01', 'AZUL', repeat('x', 81))", m("La descripción del color no puede tener más de 80 caracteres")),
        // Reason codes.
        r("abc_GN_MOTIVO(1, 'ZZ', 'ANFAC', 'DUP', 'Duplicada')", Sin_Empresa),
        r("abc_GN_MOTIVO(1, 'E01', 'ANFAC', E'\\t', 'Duplicada')", m("Debe ingresar el código del motivo")),
        r("abc_GN_MOTIVO(1, 'E01', 'ANFAC', E'D\\nP', 'Duplicada')", m("El código del motivo contiene caracteres no válidos")),
        r("abc_GN_MOTIVO(1, 'E01', 'ANFAC', 'DUP', E'\\u200b')", m("Debe ingresar la descripción del motivo")),
        r("abc_GN_MOTIVO(1, 'E01', 'ANFAC', ' err', 'Otro')", Duplicado),
        r("abc_GN_MOTIVO(3, 'E01', 'ANFAC', 'DUP', 'Duplicada')", m("El motivo que desea modificar no existe")),
        // Suppliers: the company is named before the payment condition of a company that is not there.
        r("abc_GN_PROVEEDOR(1, 'ZZ', '5', 'Cinco', Null, 'A', 'CONT', 'GTQ')", Sin_Empresa),
        r("abc_GN_PROVEEDOR(3, 'ZZ', '4', 'Cuatro', Null, 'A', 'CONT', 'GTQ')", Sin_Empresa),
        r("abc_GN_PROVEEDOR(1, 'E01', E'\\t', 'Cinco', Null, 'A', 'CONT', 'GTQ')", m("Debe ingresar el código del proveedor")),
        r("abc_GN_PROVEEDOR(1, 'E01', E'5\\n', 'Cinco', Null, 'A', 'CONT', 'GTQ')",
          m("El código del proveedor contiene caracteres no válidos")),
        r("abc_GN_PROVEEDOR(1, 'E01', '5', E'\\t\\t', Null, 'A', 'CONT', 'GTQ')", m("Debe ingresar la descripción del proveedor")),
        r("abc_GN_PROVEEDOR(1, 'E01', ' 4 ', 'Otro', Null, 'A', 'CONT', 'GTQ')", Duplicado),
        // Taxes: every kind of number that is not one.
        r("abc_GN_IMPUESTO(1, 'ZZ', 'ISR', 'Renta', Null, 5)", Sin_Empresa),
        r("abc_GN_IMPUESTO(1, 'E01', 'ISR', 'Renta', Null, 'NaN')", m("El porcentaje del impuesto no es un número válido")),
        r("abc_GN_IMPUESTO(1, 'E01', 'ISR', 'Renta', Null, 'Infinity')", m("El porcentaje del impuesto no es un número válido")),
        r("abc_GN_IMPUESTO(3, 'E01', 'IVA', 'IVA', Null, '-Infinity')", m("El porcentaje del impuesto no es un número válido")),
        r("abc_GN_IMPUESTO(1, 'E01', E'\\n', 'Renta', Null, 5)", m("Debe ingresar el código del impuesto")),
        r("abc_GN_IMPUESTO(1, 'E01', 'ISR', E'Renta\\t', Null, 5)", m("La descripción del impuesto contiene caracteres no válidos")),
        r("abc_GN_IMPUESTO(1, 'E01', 'iva', 'Otro', Null, 5)", Duplicado),
        r("abc_GN_IMPUESTO(2, 'E01', 'ISR')", m("El impuesto que desea eliminar no existe")),
        // Card issuers.
        r("abc_GN_EMISOR_TC(2, 'ZZ', 'VISA')", Sin_Empresa),
        r("abc_GN_EMISOR_TC(1, 'E01', E'M\\tC', 'MasterCard')", m("El código del emisor contiene caracteres no válidos")),
        r("abc_GN_EMISOR_TC(1, 'E01', 'MC', E'\\n\\n')", m("Debe ingresar la descripción del emisor")),
        r("abc_GN_EMISOR_TC(1, 'E01', ' visa', 'Otra')", Duplicado),
        r("abc_GN_EMISOR_TC(3, 'E01', 'MC', 'MasterCard')", m("El emisor que desea modificar no existe")),
        // Currencies.
        r("abc_GN_MONEDA(1, 'ZZ', 'USD', 'Dólares', Null, '$', 7.8)", Sin_Empresa),
        r("abc_GN_MONEDA(1, 'E01', 'USD', 'Dólares', Null, '$', 'NaN')", m("La tasa de cambio no es un número válido")),
        r("abc_GN_MONEDA(3, 'E01', 'GTQ', 'Quetzales', Null, 'Q', 'Infinity')", m("La tasa de cambio no es un número válido")),
        r("abc_GN_MONEDA(1, 'E01', 'USD', 'Dólares', Null, E'\\t', 7.8)", m("Debe ingresar el símbolo de la moneda")),
        r("abc_GN_MONEDA(1, 'E01', 'USD', 'Dólares', Null, E'$\\u0007', 7.8)",
          m("El símbolo de la moneda contiene caracteres no válidos")),
        r("abc_GN_MONEDA(1, 'E01', E'\\u00a0', 'Dólares', Null, '$', 7.8)", m("Debe ingresar el código de la moneda")),
        r("abc_GN_MONEDA(1, 'E01', 'gtq', 'Otra', Null, 'Q', 1)", Duplicado),
        // Payment conditions.
        r("abc_GN_CONDICION_PAGO(3, 'ZZ', 'CONT', 'Contado', Null, 0)", Sin_Empresa),
        r("abc_GN_CONDICION_PAGO(1, 'E01', E'C\\r30', 'Treinta', Null, 30)",
          m("El código de la condición de pago contiene caracteres no válidos")),
        r("abc_GN_CONDICION_PAGO(1, 'E01', 'C30', E'\\t', Null, 30)", m("Debe ingresar la descripción de la condición de pago")),
        r("abc_GN_CONDICION_PAGO(1, 'E01', 'cont ', 'Otro', Null, 0)", Duplicado),
        r("abc_GN_CONDICION_PAGO(2, 'E01', 'C30')", m("La condición de pago que desea eliminar no existe")),
        // Price levels.
        r("abc_GN_NIVEL_PRECIO(1, 'ZZ', 'MAY', 'Mayoreo', Null, 1)", Sin_Empresa),
        r("abc_GN_NIVEL_PRECIO(1, 'E01', 'MAY', 'Mayoreo', Null, 1, 'NaN')", m("La cantidad inicial no es un número válido")),
        r("abc_GN_NIVEL_PRECIO(3, 'E01', 'PUB', 'Público', Null, 1, Null, 'Infinity')",
          m("La cantidad final no es un número válido")),
        r("abc_GN_NIVEL_PRECIO(1, 'E01', E'\\t', 'Mayoreo', Null, 1)", m("Debe ingresar el código del nivel de precio")),
        r("abc_GN_NIVEL_PRECIO(1, 'E01', 'pub', 'Otro', Null, 1)", Duplicado),
        // Banks.
        r("abc_GN_BANCO(1, 'ZZ', 'BR', 'Rural')", Sin_Empresa),
        r("abc_GN_BANCO(1, 'E01', E'\\n', 'Rural')", m("Debe ingresar el código del banco")),
        r("abc_GN_BANCO(1, 'E01', E'B\\u001fR', 'Rural')", m("El código del banco contiene caracteres no válidos")),
        r("abc_GN_BANCO(1, 'E01', 'BR', E'\\r')", m("Debe ingresar la descripción del banco")),
        r("abc_GN_BANCO(1, 'E01', ' bi ', 'Otro')", Duplicado),
        r("abc_GN_BANCO(2, 'E01', 'BR')", m("El banco que desea eliminar no existe")),
        // Other payment types.
        r("abc_GN_OTRO_TIPO_PAGO(1, 'ZZ', 'CUP', 'Cupones', Null, 'A', 'N', 'Número')", Sin_Empresa),
        r("abc_GN_OTRO_TIPO_PAGO(1, 'E01', E'\\t', 'Cupones', Null, 'A', 'N', 'Número')",
          m("Debe ingresar el código del tipo de pago")),
        r("abc_GN_OTRO_TIPO_PAGO(1, 'E01', 'CUP', E'\\n', Null, 'A', 'N', 'Número')",
          m("Debe ingresar la descripción del tipo de pago")),
        r("abc_GN_OTRO_TIPO_PAGO(1, 'E01', 'CUP', 'Cupones', Null, 'A', 'N', E'Nú\\tmero')",
          m("El título del dato 1 contiene caracteres no válidos")),
        r("abc_GN_OTRO_TIPO_PAGO(1, 'E01', 'val', 'Otro', Null, 'A', 'N', 'Número')", Duplicado),
        // Client classes.
        r("abc_GN_CLASE_CLIENTE(1, 'ZZ', 'MAY', 'Mayoristas')", Sin_Empresa),
        r("abc_GN_CLASE_CLIENTE(1, 'E01', E'\\t\\n', 'Mayoristas')", m("Debe ingresar el código de la clase de cliente")),
        r("abc_GN_CLASE_CLIENTE(1, 'E01', E'M\\tY', 'Mayoristas')",
          m("El código de la clase de cliente contiene caracteres no válidos")),
        r("abc_GN_CLASE_CLIENTE(1, 'E01', 'MAY', E'\\t')", m("Debe ingresar la descripción de la clase de cliente")),
        r("abc_GN_CLASE_CLIENTE(1, 'E01', 'gen', 'Otra')", Duplicado),
        r("abc_GN_CLASE_CLIENTE(3, 'E01', 'MAY', 'Mayoristas')", m("La clase de cliente que desea modificar no existe")),
    };
    // Clients: numbers, percentages and dates as well.
    const std::vector<std::pair<QString, QString>> clientes{
        {QStringLiteral("p_codigo_empresa => 'ZZ'"), Sin_Empresa},
        {QStringLiteral("p_nombre_cliente => E'\\t'"), m("Debe ingresar el nombre del cliente")},
        {QStringLiteral("p_nombre_cliente => E'Nue\\nvo'"), m("El nombre del cliente contiene caracteres no válidos")},
        {QStringLiteral("p_limite_credito_cliente => 'NaN'"), m("El límite de crédito del cliente no es un número válido")},
        {QStringLiteral("p_limite_credito_cliente => 'Infinity'"), m("El límite de crédito del cliente no es un número válido")},
        {QStringLiteral("p_descuento_cliente => 'NaN'"), m("El descuento del cliente no es un número válido")},
        {QStringLiteral("p_descuento_cliente => '-Infinity'"), m("El descuento del cliente no es un número válido")},
        {QStringLiteral("p_descuento_cliente => 500"), m("El descuento del cliente no puede ser mayor a 100 %")},
        {QStringLiteral("p_descuento_cliente => 100.001"), m("El descuento del cliente no puede ser mayor a 100 %")},
        {QStringLiteral("p_descuento_cliente => -5"), m("El descuento del cliente debe ser un valor mayor o igual a cero")},
        {QStringLiteral("p_exento_iva => 'X'"), m("Debe indicar si el cliente está exento de IVA (S o N)")},
        {QStringLiteral("p_estado_cliente => 'Z'"), m("El estado del cliente debe ser A o I")},
        {QStringLiteral("p_fecha_inicio_relacion => 'infinity'"),
         m("La fecha de inicio de la relación con el cliente debe estar entre los años 1900 y 2099")},
        {QStringLiteral("p_fecha_inicio_relacion => '10000-01-01'"),
         m("La fecha de inicio de la relación con el cliente debe estar entre los años 1900 y 2099")},
        {QStringLiteral("p_fecha_inicio_relacion => '4713-01-01 BC'"),
         m("La fecha de inicio de la relación con el cliente debe estar entre los años 1900 y 2099")},
    };
    // Each bad client value is sent twice, once adding and once changing, so a check present in
    // one mode and absent in the other is noticed. The 15 pairs give 30 cases.
    for (const auto& [cambio, mensaje] : clientes) {
        // Client 2 is not in the table, so the duplicate code refusal cannot hide the one under
        // test.
        v.push_back({Cliente(1, 2, cambio), mensaje});
        // Client 1 is in the table, so the refusal cannot be the one for a client that does not
        // exist.
        v.push_back({Cliente(3, 1, cambio), mensaje});
    }
    // All values are valid and client 1 is already stored, which leaves the repeated code as the
    // reason for the refusal.
    v.push_back({Cliente(1, 1), Duplicado});
    // Unlike the other catalogues' texts, this one includes the code, so the 9 in the call and the
    // 9 in the text must change together.
    v.push_back({Cliente(3, 9), m("El cliente 9 que desea modificar no existe")});
    // Written by hand because Cliente sends the full set of values, while deleting takes just the
    // mode, the company and the code.
    v.push_back({QStringLiteral("abc_GN_CLIENTE(2, 'ZZ', 1)"), Sin_Empresa});
    return v;
}

// One test per Rechazo. The fixture rows stay usable from one case to the next because a refused
// call leaves them as they were, which each case also checks.
class ValorRechazado : public Valores, public ::testing::WithParamInterface<Rechazo> {};

// The text is the procedure's own, not the frame's reading of the server's error code: a caller on
// any other path reads the same.
TEST_P(ValorRechazado, ConSuMensajeYSinEscribir)
{
    // Taken before the call, since the comparison at the end has nothing else to measure against.
    const QString antes = Huella();
    // PERFORM runs the function and drops its result. The handler raises the error again with its
    // message alone, so the server's original error code is lost and the frame has just the text
    // to show. The message is passed as an argument to '%' and not used as the format itself,
    // because some texts contain a percent sign, such as the one ending in "100 %", and RAISE
    // would take it for a placeholder.
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("DO $$BEGIN PERFORM ") + GetParam().llamada
                             + QStringLiteral("; EXCEPTION WHEN OTHERS THEN RAISE EXCEPTION '%', SQLERRM; END$$;")));
    // Comparing the whole list checks the text and also that exactly one message was shown: a
    // second dialog, or none, fails here.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{GetParam().mensaje});
    EXPECT_EQ(Huella(), antes);
}

// Google Test asks for the parameters when it registers the tests, before any SetUpTestSuite has
// run. Rechazos can therefore build text but cannot use bd or read the database.
INSTANTIATE_TEST_SUITE_P(Procedimientos, ValorRechazado, ::testing::ValuesIn(Rechazos()));

// The limits of each value pass; a new colour is active whichever valid status it is sent with.
TEST_F(Valores, LosLimitesDeCadaValorPasan)
{
    // Reads back what was stored, because a call that succeeds does not show which status the row
    // got: the first case sends 'I' and expects 'A'.
    const QString color = QStringLiteral("SELECT ESTADO_COLOR_STD FROM GN_COLOR WHERE CODIGO_COLOR_STD = 'GRIS'");
    // Joins both columns so that one comparison covers them. The discount comes back with three
    // decimals, so 100 reads as 100.000.
    const QString cliente =
        QStringLiteral("SELECT concat_ws('|', EXENTO_IVA, DESCUENTO_CLIENTE) FROM GN_CLIENTE WHERE CODIGO_CLIENTE = 7");
    // The order matters: the second case adds client 7 and the next two change it. Cliente sends
    // every required value each time, so whatever a case does not name goes back to its base
    // value. The third names the exemption and the discount returns from 100 to 5, giving
    // "S|5.000"; the fourth names the discount and the exemption returns to N, giving "N|0.000".
    // The third also shows that 'S: Si' is accepted and stored as S.
    const std::vector<std::tuple<QString, QString, QString>> casos{
        {QStringLiteral("abc_GN_COLOR(1, 'E01', 'GRIS', 'Gris', Null, 'I')"), color, QStringLiteral("A")},
        {Cliente(1, 7, QStringLiteral("p_descuento_cliente => 100")), cliente, QStringLiteral("N|100.000")},
        {Cliente(3, 7, QStringLiteral("p_exento_iva => 'S: Si'")), cliente, QStringLiteral("S|5.000")},
        {Cliente(3, 7, QStringLiteral("p_descuento_cliente => 0")), cliente, QStringLiteral("N|0.000")},
    };
    for (const auto& [llamada, lectura, esperado] : casos) {
        // The dialog texts are streamed into the assertion, so they are collected just when it
        // fails, and the failure then shows why the procedure refused a value at its limit.
        EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT ") + llamada + QStringLiteral(";")))
            << llamada.toStdString() << ": " << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(bd->Valor(lectura), esperado) << llamada.toStdString();
    }
    // Client 7 and colour GRIS were really saved. They are removed because other tests of the
    // suite work on the same rows, and adding either code again would be a duplicate.
    bd->Ejecuta(QStringLiteral("DELETE FROM GN_CLIENTE WHERE CODIGO_CLIENTE = 7; DELETE FROM GN_COLOR WHERE CODIGO_COLOR_STD = 'GRIS';"));
}

// The texts the start of day carries to the stores hold no control character, whoever writes them:
// the client form's N.I.T. grid, with its own statement, and an administrator's statements. Each is
// refused in the till's words and writes nothing; the same statement without the character saves.
// A row that held one before the rule keeps it while its other columns change, and a text the start
// of day does not carry keeps its line breaks.
TEST_F(Valores, LosTextosQueLlevaElInicioDeDiaNoTienenCaracteresDeControl)
{
    // A second login, created as an administrator, for the statements that do not go through the
    // program's connection.
    const QString administrador = bd->Crea_Login(QStringLiteral("adm_textos"), true);
    // The link may already be there, and ON CONFLICT DO NOTHING accepts that. It is deleted at the
    // end of the test together with the other rows.
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('%1', 'E01') ON CONFLICT DO NOTHING")
                    .arg(bd->Usuario()));
    // Has the server write the statements that will undo this test's changes, so it must run
    // before the first case. %L quotes each current value as a literal and turns a null into NULL,
    // so a column that was empty does not come back as an empty string. The doubled quotes around
    // S01 are there because the whole format is itself a quoted string.
    const QString restaura = bd->Valor(QStringLiteral(
        "SELECT format('UPDATE GN_CLIENTE SET TELEFONO_CLIENTE = %L, DIRECCION_CLIENTE = %L WHERE CODIGO_CLIENTE = 1;"
        "UPDATE GN_SUCURSAL SET DIRECCION_SUCURSAL = %L WHERE CODIGO_SUCURSAL = ''S01'';', TELEFONO_CLIENTE, DIRECCION_CLIENTE, "
        "(SELECT DIRECCION_SUCURSAL FROM GN_SUCURSAL WHERE CODIGO_SUCURSAL = 'S01')) FROM GN_CLIENTE WHERE CODIGO_CLIENTE = 1"));
    // The grid's statement for one row, as selCLIENTE::Graba_NITS writes it: %1 the N.I.T., %2 the name.
    const QString nit = QStringLiteral(
        "Insert Into GN_CLIENTE_NIT\n     ( CODIGO_EMPRESA, CODIGO_CLIENTE, NIT_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA)\n"
        "Values ('E01', 1, %1, %2, 'Ciudad')\nOn Conflict (CODIGO_EMPRESA, CODIGO_CLIENTE, NIT_CLIENTE) Do Update\n"
        "   Set NOMBRE_FACTURA = Excluded.NOMBRE_FACTURA, DIRECCION_FACTURA = Excluded.DIRECCION_FACTURA");
    // One statement tried with two texts: first the one that must be refused, then the one that
    // must be saved.
    struct Caso {
        bool forma;         // the form's statement through the program's connection, or the administrator's own
        QString sentencia;  // %1: the text
        // Both texts are complete SQL literals, quotes included, so the statement's %1 stands
        // without quotes. The server decodes the escapes: \x takes at most two hexadecimal digits,
        // so E'44\x1b55' is 44, one control character and 55.
        const char* con_control;
        const char* sin_control;
        // The name as the refusal prints it, in capitals.
        const char* columna;
    };
    // The cases build on each other. The first saved text creates the billing row 4455-1, the
    // second goes through On Conflict and updates it, and a later one changes it as administrator.
    // Each valid text must differ from what is stored at that moment, or the fingerprint would not
    // move. In the grid's cases arg receives both values in one call, so the "%1" put in as a
    // value is not replaced at once and remains as the place for the text.
    const Caso casos[] = {
        {true, nit.arg(QStringLiteral("'4455-1'"), QStringLiteral("%1")), "E'Ana\\tPérez'", "'Ana Pérez'", "NOMBRE_FACTURA"},
        {true, nit.arg(QStringLiteral("'4455-1'"), QStringLiteral("%1")), "E'Ana\\x07'", "'Ana María'", "NOMBRE_FACTURA"},
        {true, nit.arg(QStringLiteral("%1"), QStringLiteral("'Luis'")), "E'44\\x1b55'", "'4455-2'", "NIT_CLIENTE"},
        {false, QStringLiteral("UPDATE GN_CLIENTE SET TELEFONO_CLIENTE = %1 WHERE CODIGO_EMPRESA = 'E01' AND CODIGO_CLIENTE = 1"),
         "E'55\\x0755'", "'5555'", "TELEFONO_CLIENTE"},
        {false, QStringLiteral("UPDATE GN_CLIENTE_NIT SET NOMBRE_FACTURA = %1 WHERE NIT_CLIENTE = '4455-1'"), "E'Ana\\x1b[5m'",
         "'Ana'", "NOMBRE_FACTURA"},
        {false, QStringLiteral("UPDATE GN_BANCO SET DESCRIPCION_BANCO = %1 WHERE CODIGO_BANCO = 'BI'"), "E'Indus\\u0085trial'",
         "'Industrial S.A.'", "DESCRIPCION_BANCO"},
        {false, QStringLiteral("UPDATE GN_MONEDA SET SIMBOLO = %1 WHERE CODIGO_MONEDA = 'GTQ'"), "E'Q\\x7f'", "'Q.'", "SIMBOLO"},
        {false, QStringLiteral("INSERT INTO GN_EMISOR_TC (CODIGO_EMPRESA, CODIGO_EMISOR, DESCRIPCION_EMISOR) VALUES ('E01', %1, 'Amex')"),
         "E'AM\\x01'", "'AMEX'", "CODIGO_EMISOR"},
        // A branch's address is printed on the tills' invoices, on one line.
        {false, QStringLiteral("UPDATE GN_SUCURSAL SET DIRECCION_SUCURSAL = %1 WHERE CODIGO_SUCURSAL = 'S01'"), "E'Zona 1\\nCiudad'",
         "'Zona 1, Ciudad'", "DIRECCION_SUCURSAL"},
    };
    // Opened after the login exists and kept for the whole test, since the checks after the loop
    // use it too.
    Sesion adm(bd->Nombre(), administrador, bd->Clave());
    // Gives both routes the same shape: true or false, and the refusal in error. The session fills
    // in error itself, while on the program's connection the text has to be collected from the
    // dialogs.
    const auto ejecuta = [&](const Caso& c, const char* texto, QString* error) {
        const QString sql = c.sentencia.arg(QLatin1String(texto));
        if (!c.forma) return adm.Ejecuta(sql, error);
        // The result is kept while the dialogs are read, as they have to be collected after the
        // statement has run. On success there is normally nothing to collect and error ends up
        // empty.
        const bool hecho = Ejecuta_SQL(sql);
        *error = dialogos.Toma_Textos().join(QLatin1Char('|'));
        return hecho;
    };
    for (const Caso& c : casos) {
        // Adds the refused statement to any failure inside the loop, as the assertions alone would
        // not tell which case they belong to.
        SCOPED_TRACE(c.sentencia.arg(QLatin1String(c.con_control)).toStdString());
        const QString antes = Huella();
        QString error;
        EXPECT_FALSE(ejecuta(c, c.con_control, &error));
        // The same wording is required on both routes, so the text cannot depend on who sends the
        // statement. Just the column name varies.
        EXPECT_EQ(error, QStringLiteral("El texto de la columna %1 contiene caracteres no válidos").arg(QLatin1String(c.columna)));
        EXPECT_EQ(Huella(), antes);
        EXPECT_TRUE(ejecuta(c, c.sin_control, &error)) << error.toStdString();
        // Shows that the statement really reaches a row. Without this, an UPDATE whose condition
        // matched nothing would pass as saved, and the case would prove little about the column.
        EXPECT_NE(Huella(), antes);
    }

    // Before the rule: a tab in a billing name, kept while the row's address changes.
    bd->Ejecuta(QStringLiteral("SET session_replication_role = replica;"
                               "UPDATE GN_CLIENTE_NIT SET NOMBRE_FACTURA = E'Ana\\tAntes' WHERE NIT_CLIENTE = '4455-1';"
                               "RESET session_replication_role"));
    // The tab could be stored because, with session_replication_role at replica, PostgreSQL does
    // not fire ordinary triggers. The setting is put back right after the update, so the
    // statements that follow meet the rules again.
    QString error;
    // Changes the address alone. The name with its tab is in the same row but is not modified, and
    // that must not be a reason to refuse the update.
    EXPECT_TRUE(adm.Ejecuta(QStringLiteral("UPDATE GN_CLIENTE_NIT SET DIRECCION_FACTURA = 'Zona 4' WHERE NIT_CLIENTE = '4455-1'"), &error))
        << error.toStdString();
    // Reads both columns: the address must be the new one and the name must still have its tab,
    // neither cleaned nor lost. Here \t is a real tab in the C++ string, unlike the doubled ones
    // that the server decodes.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NOMBRE_FACTURA || '|' || DIRECCION_FACTURA FROM GN_CLIENTE_NIT WHERE NIT_CLIENTE = '4455-1'")),
              QStringLiteral("Ana\tAntes|Zona 4"));
    // The client's own address is not carried.
    EXPECT_TRUE(adm.Ejecuta(QStringLiteral("UPDATE GN_CLIENTE SET DIRECCION_CLIENTE = E'Calle 1\\nZona 2' WHERE CODIGO_CLIENTE = 1"),
                            &error))
        << error.toStdString();

    // Puts the shared rows back as the fixture left them: 'Industrial' for the bank, 'Q' for the
    // currency, and the telephone and addresses from restaura. That text is appended after arg has
    // run, so nothing in the saved values can be mistaken for a placeholder.
    bd->Ejecuta(QStringLiteral("DELETE FROM GN_CLIENTE_NIT WHERE NIT_CLIENTE IN ('4455-1', '4455-2');"
                               "DELETE FROM GN_EMISOR_TC WHERE CODIGO_EMISOR = 'AMEX';"
                               "UPDATE GN_BANCO SET DESCRIPCION_BANCO = 'Industrial'; UPDATE GN_MONEDA SET SIMBOLO = 'Q';"
                               "DELETE FROM GN_USUARIO_EMPRESA WHERE USUARIO = '%1';")
                    .arg(bd->Usuario())
                + restaura);
}

// ---------------------------------------------------------------------------------------------
// A code is the same code on adding, changing and deleting, however it is typed

struct Ciclo {
    // The four templates describe one catalogue's full cycle. In the three calls the code goes in
    // as a complete SQL literal with its own quotes, so that a case can send E'' escapes or
    // surrounding blanks.
    const char* agrega;     // %1 is the code as typed
    const char* modifica;
    const char* elimina;
    // Here the quotes are part of the template and the code goes in bare, exactly as it should be
    // stored. The count does not filter by company, so SX and É must not be in use anywhere else
    // in the table.
    const char* cuenta;     // rows holding the stored code %1
};
// Google Test finds this by overload and prints the adding call as the parameter, which identifies
// the catalogue in a failure.
void PrintTo(const Ciclo& c, std::ostream* os) { *os << c.agrega; }

// Runs the same cycle on each catalogue listed below. Every cycle deletes the two codes it adds,
// so the fixture rows are untouched at the end.
class CodigoNormalizado : public Valores, public ::testing::WithParamInterface<Ciclo> {};

TEST_P(CodigoNormalizado, ElMismoAlAgregarModificarYEliminar)
{
    const Ciclo& c = GetParam();
    // The return type is written out so that the lambda yields a QString even where Qt's string
    // builder is enabled and + gives an expression object referring to temporaries.
    auto llamada = [](const char* plantilla, const QString& codigo) -> QString {
        return QStringLiteral("SELECT ") + QString::fromUtf8(plantilla).arg(codigo) + QStringLiteral(";");
    };
    // Looks for the code exactly as given, with no trimming or change of case, so it finds a row
    // just when the procedure stored the normalised form.
    auto filas = [&c](const QString& codigo) { return bd->Valor(QString::fromUtf8(c.cuenta).arg(codigo)); };
    // "sx" with blanks around, and "É" typed as E followed by the combining accent.
    ASSERT_TRUE(Ejecuta_SQL(llamada(c.agrega, QStringLiteral("E' sx '")))) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    // An assertion that stops the test, as the one before it does: without both rows the
    // duplicate, change and delete steps would fail for reasons of their own.
    ASSERT_TRUE(Ejecuta_SQL(llamada(c.agrega, QStringLiteral("E'E\\u0301'"))));
    // ' sx ' must be stored in capitals and without its blanks.
    EXPECT_EQ(filas(QStringLiteral("SX")), QStringLiteral("1"));
    // The two typed characters, E and U+0301, must be stored as the single character U+00C9.
    EXPECT_EQ(filas(QString(QChar(0x00C9))), QStringLiteral("1"));
    // The same letter typed composed is the code already there.
    EXPECT_FALSE(Ejecuta_SQL(llamada(c.agrega, QStringLiteral("E'\\u00e9 '"))));
    // Collecting the texts here also matters for the last line of the test, which expects none
    // left: this refusal is the one message the cycle may produce.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Duplicado});
    // The change and the deletions type the codes differently from the way they were added: 'sx'
    // and '  Sx' both have to reach the row stored as SX, and U+00C9 the one added in two
    // characters.
    EXPECT_TRUE(Ejecuta_SQL(llamada(c.modifica, QStringLiteral("'sx'"))));
    EXPECT_TRUE(Ejecuta_SQL(llamada(c.elimina, QStringLiteral("'  Sx'"))));
    EXPECT_TRUE(Ejecuta_SQL(llamada(c.elimina, QStringLiteral("E'\\u00c9'"))));
    // A deletion that matched no row could still return without an error, so the counts confirm
    // that both rows are gone.
    EXPECT_EQ(filas(QStringLiteral("SX")), QStringLiteral("0"));
    EXPECT_EQ(filas(QString(QChar(0x00C9))), QStringLiteral("0"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

// To cover another catalogue, add its three calls with modes 1, 3 and 2 and a count over the
// column that holds the code. Except for the companies, the calls work inside E01, which the
// fixture provides. The other arguments must be valid, because the cycle expects the code to be
// the one thing ever refused.
INSTANTIATE_TEST_SUITE_P(
    Procedimientos, CodigoNormalizado,
    ::testing::Values(
        Ciclo{"abc_GN_EMPRESA(1, %1, 'Nueva', Null, '9')", "abc_GN_EMPRESA(3, %1, 'Cambiada', Null, '9')",
              "abc_GN_EMPRESA(2, %1)", "SELECT count(*) FROM GN_EMPRESA WHERE CODIGO_EMPRESA = '%1'"},
        Ciclo{"abc_GN_SUCURSAL(1, 'E01', %1, 'Nueva')", "abc_GN_SUCURSAL(3, 'E01', %1, 'Cambiada')",
              "abc_GN_SUCURSAL(2, 'E01', %1)", "SELECT count(*) FROM GN_SUCURSAL WHERE CODIGO_SUCURSAL = '%1'"},
        Ciclo{"abc_GN_COLOR(1, 'E01', %1, 'Nuevo')", "abc_GN_COLOR(3, 'E01', %1, 'Cambiado')", "abc_GN_COLOR(2, 'E01', %1)",
              "SELECT count(*) FROM GN_COLOR WHERE CODIGO_COLOR_STD = '%1'"},
        Ciclo{"abc_GN_MOTIVO(1, 'E01', 'ANFAC', %1, 'Nuevo')", "abc_GN_MOTIVO(3, 'E01', 'ANFAC', %1, 'Cambiado')",
              "abc_GN_MOTIVO(2, 'E01', 'ANFAC', %1)", "SELECT count(*) FROM GN_MOTIVO WHERE VALOR_MOTIVO = '%1'"},
        Ciclo{"abc_GN_EMISOR_TC(1, 'E01', %1, 'Nuevo')", "abc_GN_EMISOR_TC(3, 'E01', %1, 'Cambiado')",
              "abc_GN_EMISOR_TC(2, 'E01', %1)", "SELECT count(*) FROM GN_EMISOR_TC WHERE CODIGO_EMISOR = '%1'"},
        Ciclo{"abc_GN_BANCO(1, 'E01', %1, 'Nuevo')", "abc_GN_BANCO(3, 'E01', %1, 'Cambiado')", "abc_GN_BANCO(2, 'E01', %1)",
              "SELECT count(*) FROM GN_BANCO WHERE CODIGO_BANCO = '%1'"},
        Ciclo{"abc_GN_OTRO_TIPO_PAGO(1, 'E01', %1, 'Nuevo', Null, 'A', 'C', 'Dato')",
              "abc_GN_OTRO_TIPO_PAGO(3, 'E01', %1, 'Cambiado', Null, 'A', 'C', 'Dato')", "abc_GN_OTRO_TIPO_PAGO(2, 'E01', %1)",
              "SELECT count(*) FROM GN_OTRO_TIPO_PAGO WHERE CODIGO_TIPO_PAGO = '%1'"},
        Ciclo{"abc_GN_CLASE_CLIENTE(1, 'E01', %1, 'Nueva')", "abc_GN_CLASE_CLIENTE(3, 'E01', %1, 'Cambiada')",
              "abc_GN_CLASE_CLIENTE(2, 'E01', %1)", "SELECT count(*) FROM GN_CLASE_CLIENTE WHERE CODIGO_CLASE = '%1'"},
        // The product classification.
        Ciclo{"abc_IN_TIPO_PRODUCTO(1, 'E01', %1, 'Nuevo')", "abc_IN_TIPO_PRODUCTO(3, 'E01', %1, 'Cambiado')",
              "abc_IN_TIPO_PRODUCTO(2, 'E01', %1)", "SELECT count(*) FROM IN_TIPO_PRODUCTO WHERE CODIGO_TIPO_PROD = '%1'"},
        Ciclo{"abc_IN_TIPO_SUBCODIGO(1, 'E01', %1, 'Nuevo')", "abc_IN_TIPO_SUBCODIGO(3, 'E01', %1, 'Cambiado')",
              "abc_IN_TIPO_SUBCODIGO(2, 'E01', %1)",
              "SELECT count(*) FROM IN_TIPO_SUBCODIGO WHERE CODIGO_TIPO_SUBCODIGO = '%1'"},
        Ciclo{"abc_IN_MARCA(1, 'E01', %1, 'Nueva')", "abc_IN_MARCA(3, 'E01', %1, 'Cambiada')", "abc_IN_MARCA(2, 'E01', %1)",
              "SELECT count(*) FROM IN_MARCA WHERE CODIGO_MARCA = '%1'"},
        Ciclo{"abc_IN_FAMILIA(1, 'E01', %1, 'Nueva')", "abc_IN_FAMILIA(3, 'E01', %1, 'Cambiada')",
              "abc_IN_FAMILIA(2, 'E01', %1)", "SELECT count(*) FROM IN_FAMILIA WHERE CODIGO_FAMILIA = '%1'"},
        Ciclo{"abc_IN_TIPO_VALOR(1, 'E01', %1, 'Nuevo', 'Título')", "abc_IN_TIPO_VALOR(3, 'E01', %1, 'Cambiado', 'Título')",
              "abc_IN_TIPO_VALOR(2, 'E01', %1)", "SELECT count(*) FROM IN_TIPO_VALOR WHERE CODIGO_TIPO_VALOR = '%1'"}));

// ---------------------------------------------------------------------------------------------
// What reaches a table without a procedure

class RestriccionTabla : public Valores, public ::testing::WithParamInterface<const char*> {};

// The statement goes to the table directly, without the block that ValorRechazado puts around its
// calls. The wording is not compared, just that the user sees exactly one message and that no row
// changes.
TEST_P(RestriccionTabla, NoGuardaElValor)
{
    const QString antes = Huella();
    EXPECT_FALSE(Ejecuta_SQL(QString::fromUtf8(GetParam())));
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(Huella(), antes);
}

// The UPDATEs have no condition and need a row to fail on: over an empty table they would succeed
// without changing anything. The fixture supplies the client, tax, currency, price level and
// supplier they touch. 'NaN' has cases of its own because PostgreSQL sorts it above every number,
// so a check such as "value >= 0" accepts it. The two inserts into GN_CLIENTE_OMISION each carry a
// single bad value, the limit 'NaN' in one and the discount 500 in the other.
INSTANTIATE_TEST_SUITE_P(
    Tablas, RestriccionTabla,
    ::testing::Values(
        "INSERT INTO GN_COLOR (CODIGO_EMPRESA, CODIGO_COLOR_STD, DESCRIPCION_COLOR_STD) VALUES ('ZZ', 'AZUL', 'Azul')",
        "UPDATE GN_CLIENTE SET LIMITE_CREDITO_CLIENTE = 'NaN'",
        "UPDATE GN_CLIENTE SET DESCUENTO_CLIENTE = 500",
        "UPDATE GN_CLIENTE SET FECHA_INICIO_RELACION = 'infinity'",
        "UPDATE GN_IMPUESTO SET PORCENTAJE_IMPUESTO = 'NaN'",
        "UPDATE GN_MONEDA SET TASA_EQUIVALENTE_A_BASE = 'NaN'",
        "UPDATE GN_NIVEL_PRECIO SET CANTIDAD_FINAL = 'NaN'",
        "UPDATE GN_PROVEEDOR SET SALDO_PROVEEDOR = 'NaN'",
        "INSERT INTO GN_CLIENTE_OMISION (CODIGO_EMPRESA, LIMITE_CREDITO_CLIENTE, EXENTO_IVA, IVA_EN_PRECIO, PAGA_EN_CHEQUES, "
        "UBICACION_CLIENTE, DESCUENTO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_CONDICION, TIPO_CLIENTE) "
        "VALUES ('E01', 'NaN', 'N', 'S', 'N', 'L', 0, 'GEN', 'GTQ', 'CONT', 'E')",
        "INSERT INTO GN_CLIENTE_OMISION (CODIGO_EMPRESA, LIMITE_CREDITO_CLIENTE, EXENTO_IVA, IVA_EN_PRECIO, PAGA_EN_CHEQUES, "
        "UBICACION_CLIENTE, DESCUENTO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_CONDICION, TIPO_CLIENTE) "
        "VALUES ('E01', 0, 'N', 'S', 'N', 'L', 500, 'GEN', 'GTQ', 'CONT', 'E')",
        "INSERT INTO GN_CLIENTE_PERSONA (CODIGO_EMPRESA, CODIGO_CLIENTE, FECHA_NACIMIENTO) VALUES ('E01', 1, '4713-01-01 BC')",
        "INSERT INTO GN_CLIENTE_FECHA (CODIGO_EMPRESA, CODIGO_CLIENTE, FECHA_ESPECIAL, TIPO_EVENTO) "
        "VALUES ('E01', 1, '10000-01-01', 'O')"));

}  // namespace
