// The procedures of sellers, invoice series and their authorised ranges: what each refuses, with
// the text the user reads and nothing written, and what each writes when it accepts.
#include "frame/db/Conexion.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/Rechazo.h"

#include <QStringList>

#include <vector>

namespace {

// Both suites here stand on this class: the accepting test uses it directly and the refusals
// through a derived class. The values in the expected texts and results come from the rows
// inserted here, so a change to a row means going through both.
class VendedoresSeries : public PruebaBD {
protected:
    // GoogleTest calls this once per suite, not per test, and again for the derived suite, which
    // inherits it. Rows that others refer to are inserted first: company, branch, seller and
    // series come before the limits, ranges and point of sale.
    static void SetUpTestSuite()
    {
        // This static function hides the base one, so GoogleTest would not run the base setup by
        // itself. It has to come first, because the next statement already uses bd.
        PruebaBD::SetUpTestSuite();
        // Seller V1 sells brand MA only; series A of branch S1 has range 1 (1-100, unused) and range
        // 2 (101-200, in use at 150); series B of branch S1 has range 1 (1-50, closed) under
        // authorisation 77; series T is used by a point of sale.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) VALUES ('%1', 'V', 'S', 1);"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1');"
            "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E01', 'S1', 'Central');"
            "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('E01', 'MA', 'Marca');"
            "INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('E01', 'V1', 'Vendedor uno');"
            "INSERT INTO GN_VENDEDOR_FAMILIA_MARCA VALUES ('E01', 'V1', 'MA', 'M');"
            "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA) "
            "VALUES ('E01', 'S1', 'A', 'Serie A', 'A', 'S'), ('E01', 'S1', 'B', 'Serie B', 'A', 'S'), "
            "('E01', 'S1', 'T', 'Serie de caja', 'T', 'S');"
            "INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN, "
            "NUMERO_ACT, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO) VALUES "
            "('E01', 'S1', 'A', 1, 1, 100, Null, 5, '2026-1 del: 02/01/2026', 'P'), "
            "('E01', 'S1', 'A', 2, 101, 200, 150, 5, '2026-2 del: 02/01/2026', 'A'), "
            "('E01', 'S1', 'B', 1, 1, 50, 50, 0, '77 del: 01/06/2025', 'C');"
            "INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE, "
            "NOMBRE_PC, RESPONSABLE_PUNTO_VENTA) VALUES ('E01', 'S1', 'CAJA1', 'A', 'T', 'PC', 'Cajero');")
                        .arg(bd->Usuario()));
    }
};

// Builds only the text of the call. The arguments are SQL fragments with their own quotes, which
// lets a case pass Null or an expression such as repeat('u', 16). The defaults describe an
// acceptable new seller, so a case overrides just what it tests. Mode 1 adds, 2 deletes and 3
// modifies.
QString Vendedor(int modo, const char* codigo = "'VN'", const char* resto = "'Nuevo vendedor', Null, 'A', Null")
{
    // The two-argument arg() fills %2 and %3 in one pass, so a percent sign inside the code is not
    // taken for a placeholder.
    return QStringLiteral("abc_GN_VENDEDOR(%1, 'E01', %2, %3)").arg(modo).arg(QLatin1String(codigo), QString::fromUtf8(resto));
}

// Same scheme as for sellers, with the branch fixed to S1. In the trailing values the second is
// the correlative type, the fourth the invoice format and the fifth the number of detail lines.
QString Serie(int modo, const char* codigo = "'N'", const char* resto = "'Nueva', 'A', 'S', 'Factura_Estandar', 20, 'N', Null, 'A'")
{
    return QStringLiteral("abc_GN_SERIE(%1, 'E01', 'S1', %2, %3)").arg(modo).arg(QLatin1String(codigo), QString::fromUtf8(resto));
}

// A range of series A: sequence, first, last, current, warning, authorisation.
QString Rango(const char* valores)
{
    // Mode 3 serves both to add and to change: a sequence the series does not have yet, such as 3,
    // is added, while an existing one, such as 2, is updated.
    return QStringLiteral("abc_GN_SERIE_CORRELATIVO(3, 'E01', 'S1', 'A', %1)").arg(QString::fromUtf8(valores));
}

// GoogleTest asks for this list while registering the tests, before the suite setup has run, so it
// may only build text and must not touch bd.
std::vector<Rechazo> Rechazos()
{
    auto r = [](const QString& llamada, const char* mensaje) {
        return Rechazo{QStringLiteral("SELECT ") + llamada, QString::fromUtf8(mensaje)};
    };
    // Template shared by the two duplicate cases. The number compared is what precedes ' del:', so
    // '77 del: 05/05/2026' collides with 77 of series B, and '2026-1' without a date collides with
    // range 1 of series A itself.
    const char* duplicada = "Se detectó que la autorización: %1, está regitrada en otra secuencia de correlativos. NO ES POSIBLE "
                            "REGISTRAR LA INFORMACION.";
    // Each row should break a single rule, or another message could come first. 'v1' collides with
    // V1 because case is ignored. For the range 201-300, currents 301 and 200 test both edges: the
    // number just before the first is not accepted as "none used yet". The range 150-300 overlaps
    // sequence 2, which ends at 200. Series B is refused for its closed range, and T for its point
    // of sale.
    return {
        r(Vendedor(0), "Modo de mantenimiento no válido: 0"),
        r(Vendedor(1, "'VENDEDOR'"), "El código del vendedor no puede tener más de 5 caracteres"),
        r(Vendedor(1, "'v1'"), "Ya existe un registro con el identificador que desea agregar"),
        r(Vendedor(3, "'VX'"), "El vendedor que desea modificar no existe"),
        r(Vendedor(2, "'VX'"), "El vendedor que desea eliminar no existe"),
        r(Vendedor(1, "'VN'", "' ', Null, 'A', Null"), "Debe ingresar el nombre del vendedor"),
        r(Vendedor(1, "'VN'", "'Nuevo', Null, 'X', Null"), "El estado del vendedor debe ser A (activo) o I (inactivo)"),
        r(Vendedor(1, "'VN'", "'Nuevo', Null, 'A', repeat('u', 16)"), "El usuario del vendedor no puede tener más de 15 caracteres"),

        r(Serie(1, "'SERIE'"), "El código de la serie no puede tener más de 3 caracteres"),
        r(Serie(1, "'a'"), "Ya existe un registro con el identificador que desea agregar"),
        r(Serie(3, "'X'"), "La serie que desea modificar no existe"),
        r(Serie(1, "'N'", "'Nueva', 'X', 'N', Null, Null, 'N', Null, 'A'"),
          "El tipo de correlativo debe ser A (automático), T (automático - ticket) o M (manual)"),
        r(Serie(1, "'N'", "'Nueva', 'A', 'S', '../Factura_x', Null, 'N', Null, 'A'"), "El formato de factura ../Factura_x no es válido"),
        r(Serie(1, "'N'", "'Nueva', 'A', 'S', Null, 2.5, 'N', Null, 'A'"),
          "Las líneas de detalle deben ser un número entero entre 0 y 2147483647"),
        r(Serie(2, "'T'"), "No se puede eliminar la serie T, está siendo utilizada en la tabla GN_PUNTO_VENTA"),
        r(QStringLiteral("abc_GN_SERIE(2, 'E01', 'S1', 'B')"), "No se puede eliminar la serie B: tiene rangos de correlativos en uso o cerrados"),

        r(Rango("3, 300, 201, Null, 0, 'N3 del: 01/01/2026'"), "El número inicial 300 no puede ser mayor que el número final 201"),
        r(Rango("3, 201, 300, 301, 0, 'N3 del: 01/01/2026'"), "El último correlativo 301 debe estar entre 201 y 300"),
        r(Rango("3, 201, 300, 200, 0, 'N3 del: 01/01/2026'"), "El último correlativo 200 debe estar entre 201 y 300"),
        r(Rango("3, 150, 300, Null, 0, 'N3 del: 01/01/2026'"), "El rango de 150 a 300 se traslapa con el rango de la secuencia 2"),
        r(Rango("3, 201, 300.5, Null, 0, 'N3 del: 01/01/2026'"), "Los números del rango deben ser enteros entre 1 y 9999999999"),
        r(Rango("2, 101, 250, 150, 5, '2026-2 del: 02/01/2026'"), "El rango 2 ya está en uso, no se pueden cambiar sus números inicial y final"),
        r(Rango("3, 201, 300, Null, 0, ' del: 01/01/2026'"), "Ingrese correctamente la autorización del rango"),
        // The number is what is granted once: the same one with another date, in another series, is refused.
        r(Rango("3, 201, 300, Null, 0, '77 del: 05/05/2026'"), QString::fromUtf8(duplicada).arg(QStringLiteral("77")).toUtf8().constData()),
        r(Rango("3, 201, 300, Null, 0, '2026-1'"), QString::fromUtf8(duplicada).arg(QStringLiteral("2026-1")).toUtf8().constData()),
    };
}

class VendedorSerieRechazado : public VendedoresSeries, public ::testing::WithParamInterface<Rechazo> {};

// Each row of Rechazos() becomes a test of its own, so a new refusal needs only a new row there.
TEST_P(VendedorSerieRechazado, ConSuMensajeYSinEscribir) { Comprueba_Rechazo(*bd, dialogos, GetParam()); }

// Without a name generator the tests are numbered by position: /0 is the invalid mode 0. Inserting
// a row in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Procedimientos, VendedorSerieRechazado, ::testing::ValuesIn(Rechazos()));

// A seller goes with its limits; a range is added, then changed under the same sequence (also
// its current number and warning while in use), and stored with who created it.
TEST_F(VendedoresSeries, LoQueAceptanQuedaGuardado)
{
    // The order matters, since the second call modifies what the first one added. ' vn ' is found
    // afterwards as 'VN', so the code is stored trimmed and in upper case; the expected text shows
    // it padded to five characters. The blank user replaces 'ventas1' and ends as Null, which
    // coalesce shows as '-'.
    Comprueba_Llamadas(*bd, dialogos,
                       {Vendedor(1, "' vn '", "'Nuevo vendedor', ' ', 'A', 'ventas1'"),
                        Vendedor(3, "'VN'", "'Nuevo vendedor', 'Nuevo', 'I', ' '")},
                       QStringLiteral("SELECT string_agg(concat_ws('|', CODIGO_VENDEDOR, NOMBRE_CORTO_VENDEDOR, ESTADO_VENDEDOR, "
                                      "coalesce(USUARIO, '-')), ';') FROM GN_VENDEDOR WHERE CODIGO_VENDEDOR = 'VN'"),
                       QStringLiteral("VN   |Nuevo|I|-"));
    // The setup gave V1 one brand limit, so a count of 0 proves that deleting the seller removed
    // it.
    Comprueba_Llamadas(*bd, dialogos, {Vendedor(2, "'V1'")},
                       QStringLiteral("SELECT count(*) FROM GN_VENDEDOR_FAMILIA_MARCA WHERE CODIGO_VENDEDOR = 'V1'"), QStringLiteral("0"));

    // A current number of 0 is accepted for 201-300 although it lies outside the range. The second
    // call keeps authorisation N3 with another date, so a range does not collide with itself.
    // Sequence 2 keeps 101-200, as it is in use, and only moves from 150 to 160 and its warning
    // from 5 to 2. The final f and t tell whether the connected user created the row; concat_ws
    // skips nulls, hence the coalesce on the current number.
    Comprueba_Llamadas(*bd, dialogos,
                       {Rango("3, 201, 300, 0, 0, 'N3 del: 01/01/2026'"), Rango("3, 201, 400, 210, 9, 'N3 del: 03/01/2026'"),
                        Rango("2, 101, 200, 160, 2, '2026-2 del: 02/01/2026'")},
                       QStringLiteral("SELECT string_agg(concat_ws('|', SECUENCIA, NUMERO_INI, NUMERO_FIN, coalesce(NUMERO_ACT::text, '-'), "
                                      "AVISO_CANT_FALTA, NUMERO_AUTORIZACION, USUARIO_CREACION = '%1'), ';' ORDER BY SECUENCIA) "
                                      "FROM GN_SERIE_CORRELATIVO WHERE CODIGO_SERIE = 'A' AND SECUENCIA > 1")
                           .arg(bd->Usuario()),
                       QStringLiteral("2|101|200|160|2|2026-2 del: 02/01/2026|f;3|201|400|210|9|N3 del: 03/01/2026|t"));

    // Deleting a range closes the gap in one statement; logins only read the ranges, so the form's
    // procedure does it.
    EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT GN_Elimina_Rangos('E01', 'S1', 'A', 1)")));
    // This relies on sequence 3 added above: with range 1-100 gone, the ranges starting at 101 and
    // 201 move from sequences 2 and 3 to 1 and 2.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(SECUENCIA || ':' || NUMERO_INI, ',' ORDER BY SECUENCIA) FROM GN_SERIE_CORRELATIVO "
                                       "WHERE CODIGO_SERIE = 'A'")),
              QStringLiteral("1:101,2:201"));
}

}  // namespace
