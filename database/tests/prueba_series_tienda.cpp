// The store's invoice series and their authorised ranges at the database: what the procedures
// refuse, with the text the user reads and nothing written, what they write, and the one range an
// authorisation is granted to, whoever writes it.
#include "frame/db/Conexion.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/Rechazo.h"

#include <QStringList>

#include <vector>

namespace {

class SeriesTienda : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        bd = new BaseDatosPrueba(QStringLiteral("tienda"));
        bd->Carga_Demostracion();
        // The demo company's branch 01 has series A (range 1: 1-10000 under 2026-0001) and the till
        // CAJA1 on it; series B has range 1 (1-100, unused) and range 2 (101-200, in use at 150);
        // series C has range 1 (1-50, closed) under authorisation 77.
        bd->Ejecuta(QStringLiteral(
            // The series and their ranges are the system administrators' to keep.
            "GRANT kvl_administrador TO %1;"
            "INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) VALUES ('%1', 'Prueba', 'Series');"
            "INSERT INTO PV_SERIE VALUES ('01', '01', 'B', 'Serie B', 'A', 'Factura_Estandar'), "
            "('01', '01', 'C', 'Serie C', 'A', 'Factura_Estandar');"
            "INSERT INTO PV_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN, "
            "NUMERO_ACT, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO) VALUES "
            "('01', '01', 'B', 1, 1, 100, Null, 5, 'B-1 del: 02/01/2026', 'P'), "
            "('01', '01', 'B', 2, 101, 200, 150, 5, 'B-2 del: 02/01/2026', 'A'), "
            "('01', '01', 'C', 1, 1, 50, 50, 0, '77 del: 01/06/2025', 'C');")
                        .arg(bd->Usuario()));
    }
};

QString Serie(int modo, const char* codigo = "'N'", const char* resto = "'Nueva', 'A', 'Factura_Estandar'",
              const char* sucursal = "'01'")
{
    return QStringLiteral("abc_PV_SERIE(%1, '01', %2, %3, %4)")
        .arg(modo)
        .arg(QLatin1String(sucursal), QLatin1String(codigo), QString::fromUtf8(resto));
}

// A range of series B: sequence, first, last, last used, alert, authorisation.
QString Rango(const char* valores, int modo = 3)
{
    return QStringLiteral("abc_PV_SERIE_CORRELATIVO(%1, '01', '01', 'B', %2)").arg(modo).arg(QString::fromUtf8(valores));
}

std::vector<Rechazo> Rechazos()
{
    auto r = [](const QString& llamada, const QString& mensaje) { return Rechazo{QStringLiteral("SELECT ") + llamada, mensaje}; };
    auto duplicada = [](const char* numero) {
        return QStringLiteral("Se detectó que la autorización: %1, está regitrada en otra secuencia de correlativos. NO ES POSIBLE "
                              "REGISTRAR LA INFORMACION.")
            .arg(QLatin1String(numero));
    };
    return {
        r(Serie(1, "'SERIE'"), QStringLiteral("El código de la serie no puede tener más de 3 caracteres")),
        r(Serie(1, "'a'"), QStringLiteral("Ya existe un registro con el identificador que desea agregar")),
        r(Serie(3, "'X'"), QStringLiteral("La serie que desea modificar no existe")),
        r(Serie(2, "'X'"), QStringLiteral("La serie que desea eliminar no existe")),
        r(Serie(1, "'N'", "'Nueva', 'A', 'Factura_Estandar'", "'02'"), QStringLiteral("La sucursal 02 no es la de la empresa en esta tienda")),
        r(QStringLiteral("abc_PV_SERIE(1, '09', '01', 'N', 'Nueva', 'A', 'Factura_Estandar')"), QStringLiteral("La empresa 09 no existe")),
        r(Serie(1, "'N'", "' ', 'A', 'Factura_Estandar'"), QStringLiteral("Debe ingresar la descripción de la serie")),
        r(Serie(1, "'N'", "'Nueva', 'X', 'Factura_Estandar'"),
          QStringLiteral("El tipo de correlativo debe ser A (automático), T (automático - ticket) o M (manual)")),
        r(Serie(1, "'N'", "'Nueva', 'A', Null"), QStringLiteral("Debe ingresar el formato de factura")),
        r(Serie(1, "'N'", "'Nueva', 'A', '../Factura_x'"), QStringLiteral("El formato de factura ../Factura_x no es válido")),
        r(Serie(2, "'A'"), QStringLiteral("No se puede eliminar la serie A, está siendo utilizada en la tabla PV_PUNTO_VENTA")),
        r(Serie(2, "'C'"), QStringLiteral("No se puede eliminar la serie C: tiene rangos de correlativos en uso o cerrados")),

        r(Rango("3, 201, 300, Null, 0, 'N3 del: 01/01/2026'", 2), QStringLiteral("Modo de mantenimiento no válido: 2")),
        r(QStringLiteral("abc_PV_SERIE_CORRELATIVO(1, '01', '01', 'Z', 1, 1, 10, Null, 0, 'Z1 del: 01/01/2026')"),
          QStringLiteral("La serie Z no existe en la sucursal 01")),
        r(Rango("3, 300, 201, Null, 0, 'N3 del: 01/01/2026'"), QStringLiteral("El número inicial 300 no puede ser mayor que el número final 201")),
        r(Rango("3, 0, 10, Null, 0, 'N3 del: 01/01/2026'"), QStringLiteral("Los números del rango deben ser enteros entre 1 y 9999999999")),
        r(Rango("3, 201, 300, 301, 0, 'N3 del: 01/01/2026'"), QStringLiteral("El último correlativo 301 debe estar entre 201 y 300")),
        r(Rango("3, 150, 300, Null, 0, 'N3 del: 01/01/2026'"), QStringLiteral("El rango de 150 a 300 se traslapa con el rango de la secuencia 2")),
        r(Rango("3, 201, 'NaN', Null, 0, 'N3 del: 01/01/2026'"), QStringLiteral("El número final del rango no es un número válido")),
        r(Rango("2, 101, 250, 150, 5, 'B-2 del: 02/01/2026'"),
          QStringLiteral("El rango 2 ya está en uso, no se pueden cambiar sus números inicial y final")),
        r(Rango("3, 201, 300, Null, 0, ' del: 01/01/2026'"), QStringLiteral("Ingrese correctamente la autorización del rango")),
        // The number is what is granted once: the same one with another date, or with none, in another series.
        r(Rango("3, 201, 300, Null, 0, '77 del: 05/05/2026'"), duplicada("77")),
        r(Rango("3, 201, 300, Null, 0, '2026-0001'"), duplicada("2026-0001")),
    };
}

class SerieTiendaRechazada : public SeriesTienda, public ::testing::WithParamInterface<Rechazo> {};

TEST_P(SerieTiendaRechazada, ConSuMensajeYSinEscribir) { Comprueba_Rechazo(*bd, dialogos, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Procedimientos, SerieTiendaRechazada, ::testing::ValuesIn(Rechazos()));

TEST_F(SeriesTienda, LoQueAceptanQuedaGuardado)
{
    Comprueba_Llamadas(*bd, dialogos, {Serie(1, "' n '"), Serie(3, "'N'", "'Tickets', 'T', 'Factura_Ticket'")},
                       QStringLiteral("SELECT concat_ws('|', CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, FORMATO_FA) FROM PV_SERIE "
                                      "WHERE CODIGO_SERIE = 'N'"),
                       QStringLiteral("N  |Tickets|T|Factura_Ticket"));
    // A range is added, then changed under the same sequence; the one in use changes only its
    // last number used and alert. Who created a range is the login that wrote it.
    Comprueba_Llamadas(*bd, dialogos,
                       {Rango("3, 201, 300, 0, 0, 'N3 del: 01/01/2026'", 1), Rango("3, 201, 400, 210, 9, 'N3 del: 03/01/2026'"),
                        Rango("2, 101, 200, 160, 2, 'B-2 del: 02/01/2026'")},
                       QStringLiteral("SELECT string_agg(concat_ws('|', SECUENCIA, NUMERO_INI, NUMERO_FIN, coalesce(NUMERO_ACT::text, '-'), "
                                      "AVISO_CANT_FALTA, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO, USUARIO_CREACION = '%1'), ';' "
                                      "ORDER BY SECUENCIA) FROM PV_SERIE_CORRELATIVO WHERE CODIGO_SERIE = 'B' AND SECUENCIA > 1")
                           .arg(bd->Usuario()),
                       QStringLiteral("2|101|200|160|2|B-2 del: 02/01/2026|A|f;3|201|400|210|9|N3 del: 03/01/2026|P|t"));
    Comprueba_Llamadas(*bd, dialogos, {QStringLiteral("abc_PV_SERIE(2, '01', '01', 'N')")},
                       QStringLiteral("SELECT count(*) FROM PV_SERIE WHERE CODIGO_SERIE = 'N'"), QStringLiteral("0"));
}

// The table itself keeps an authorisation to one range, also against statements that bypass the
// procedure, and reads the number of a text without " del" as the whole text.
TEST_F(SeriesTienda, LaAutorizacionEsUnicaEnLaTabla)
{
    const QString antes = bd->Huella();
    for (const char* autorizacion : {"B-1 del: 09/09/2029", "B-1", " B-1  del 01-01-2020"}) {
        EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("INSERT INTO PV_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, "
                                                "SECUENCIA, NUMERO_INI, NUMERO_FIN, NUMERO_AUTORIZACION) "
                                                "VALUES ('01', '01', 'C', 2, 51, 60, '%1');")
                                     .arg(QLatin1String(autorizacion))))
            << autorizacion;
        EXPECT_EQ(dialogos.Toma_Textos().size(), 1) << autorizacion;
    }
    EXPECT_EQ(bd->Huella(), antes);
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT pv_numero_autorizacion('sin fecha') || '|' || pv_numero_autorizacion('X del: 01/01/2020')")),
              QStringLiteral("sin fecha|X"));
}

}  // namespace
