// The store's customers at the server: what the maintenance procedure refuses, the code and the
// settings a customer created at the store gets, the mark for the end-of-day export, the central
// client procedure's checks that it shares, and the demo customers.
#include "tests/support/PruebaTienda.h"
#include "tests/support/Sesion.h"

#include <QString>

#include <gtest/gtest.h>

#include <utility>

namespace {

class ClientesTienda : public PruebaTienda {
protected:
    void SetUp() override
    {
        bd->Ejecuta(QStringLiteral(
            "DELETE FROM PV_CLIENTE WHERE CODIGO_CLIENTE = 0; UPDATE PV_CLIENTE SET ACTUALIZAR_REGISTRO = 0;"
            "DELETE FROM PV_CLIENTE_OMISION;"
            "INSERT INTO PV_CLIENTE_OMISION VALUES ('01', 'S', 'N', 5.5, 'S', 'USD', 'MAY');"));
    }
    static QString Cliente(const char* nit)
    {
        return bd->Valor(QStringLiteral("SELECT concat_ws('|', CODIGO_CLIENTE, NOMBRE_FACTURA, coalesce(DIRECCION_FACTURA, 'Null'), "
                                        "coalesce(TELEFONO_CLIENTE, 'Null'), EXENTO_IVA, IVA_EN_PRECIO, DESCUENTO_CLIENTE, "
                                        "rtrim(CODIGO_MONEDA), coalesce(rtrim(CODIGO_NIVEL_PRECIO), 'Null'), PAGA_EN_CHEQUES, "
                                        "ACTUALIZAR_REGISTRO) FROM PV_CLIENTE WHERE CODIGO_EMPRESA = '01' AND NIT_CLIENTE = '%1' "
                                        "ORDER BY CODIGO_CLIENTE")
                             .arg(QLatin1String(nit)));
    }
};

// The call as the customer form makes it, with the given mode, NIT, code and settings.
QString Llamada(int modo, const char* nit, const char* codigo, const char* resto)
{
    return QStringLiteral("SELECT abc_PV_CLIENTE(%1, '01', %2, %3, %4)")
        .arg(modo)
        .arg(QLatin1String(nit), QLatin1String(codigo), QString::fromUtf8(resto));
}

TEST_F(ClientesTienda, UnClienteCreadoEnLaTiendaTieneElCodigoCeroYLasCaracteristicasDeLosNuevos)
{
    Sesion caja(bd->Nombre(), cajero, bd->Clave());
    QString error;
    // Whatever settings the caller sends, a new customer takes the company's defaults.
    ASSERT_TRUE(caja.Ejecuta(Llamada(1, "' 99887-k '", "0", "'Tienda Nueva', NULL, '  ', 'N', 'S', 0, 'GTQ', NULL, 'N'"), &error))
        << error.toStdString();
    EXPECT_EQ(Cliente("99887-K"), QStringLiteral("0|Tienda Nueva|Null|Null|S|N|5.500|USD|MAY|S|1"));
    // The limits of what a customer may have pass, and are replaced all the same.
    ASSERT_TRUE(caja.Ejecuta(Llamada(1, "'55'", "0", "'Borde', NULL, NULL, 'S', 'N', 100, 'GTQ', NULL, 'N'"), &error))
        << error.toStdString();
    ASSERT_TRUE(caja.Ejecuta(Llamada(1, "'56'", "0", "'Borde', NULL, NULL, 'N: No', 'S: Si', 0, 'GTQ', NULL, 'S: Si'"), &error))
        << error.toStdString();
    EXPECT_EQ(Cliente("55"), QStringLiteral("0|Borde|Null|Null|S|N|5.500|USD|MAY|S|1"));
    EXPECT_EQ(Cliente("56"), QStringLiteral("0|Borde|Null|Null|S|N|5.500|USD|MAY|S|1"));
    bd->Ejecuta(QStringLiteral("DELETE FROM PV_CLIENTE WHERE NIT_CLIENTE IN ('55', '56')"));

    // A change keeps NIT and code and marks the row again once it has been sent.
    bd->Ejecuta(QStringLiteral("UPDATE PV_CLIENTE SET ACTUALIZAR_REGISTRO = 0"));
    ASSERT_TRUE(caja.Ejecuta(Llamada(3, "'99887-K'", "0",
                                     "'Tienda Nueva, S.A.', '1a. calle', '2222-0000', 'S: Si', 'N: No', 5.5, 'usd', '', 'S: Si'"),
                             &error))
        << error.toStdString();
    EXPECT_EQ(Cliente("99887-K"), QStringLiteral("0|Tienda Nueva, S.A.|1a. calle|2222-0000|S|N|5.500|USD|Null|S|1"));

    // A central client changed at the store is marked too; the others stay as loaded.
    ASSERT_TRUE(caja.Ejecuta(Llamada(3, "'CF'", "2", "'Consumidor final', NULL, NULL, 'N', 'S', 0, 'GTQ', NULL, 'N'"), &error))
        << error.toStdString();
    EXPECT_EQ(Cliente("CF"), QStringLiteral("2|Consumidor final|Null|Null|N|S|0.000|GTQ|Null|N|1"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(rtrim(NIT_CLIENTE), ',' ORDER BY NIT_CLIENTE) FROM PV_CLIENTE "
                                       "WHERE ACTUALIZAR_REGISTRO = 1")),
              QStringLiteral("99887-K,CF"));

    // The same NIT may be a central client and a store customer at once, but not twice a store one.
    ASSERT_TRUE(caja.Ejecuta(Llamada(1, "'331144-2'", "0", "'Otra', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL"), &error))
        << error.toStdString();
    EXPECT_EQ(Cliente("331144-2").count(QLatin1Char('|')), 10);
    EXPECT_FALSE(caja.Ejecuta(Llamada(1, "'331144-2'", "0", "'Otra más'"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Ya existe un registro con el identificador que desea agregar"))) << error.toStdString();

    ASSERT_TRUE(caja.Ejecuta(Llamada(2, "'99887-k'", "0", "NULL"), &error)) << error.toStdString();
    EXPECT_TRUE(Cliente("99887-K").isEmpty());
}

// In a store whose catalogues the start of day loads, a sale writes its client's name, address and
// telephone, but never the walk-in client's, which every walk-in sale shares: a cashier's own
// statement on that row is refused and nothing travels to the centre, while the sale's statement on
// another client still writes and marks it.
TEST_F(ClientesTienda, UnCajeroNoRenombraAlConsumidorFinal)
{
    bd->Ejecuta(QStringLiteral("INSERT INTO PV_SINCRONIZACION (DESDE) VALUES (localtimestamp) ON CONFLICT DO NOTHING"));
    Sesion caja(bd->Nombre(), cajero, bd->Clave());
    const QString cf = Cliente("CF");
    // The sale's statement, as the till's save sends it for the client it names.
    const auto venta = [](const char* nit, const char* codigo) {
        return QStringLiteral("UPDATE PV_CLIENTE SET NOMBRE_FACTURA = 'Juan Pérez', DIRECCION_FACTURA = 'Zona 1', "
                              "TELEFONO_CLIENTE = '5555-0000', ACTUALIZAR_REGISTRO = 1 WHERE CODIGO_EMPRESA = '01' "
                              "AND NIT_CLIENTE = '%1' AND CODIGO_CLIENTE = %2 AND NOT pv_cliente_generico(NIT_CLIENTE)")
            .arg(QLatin1String(nit), QLatin1String(codigo));
    };
    const QString refusal = QStringLiteral("El cliente consumidor final (CF) es el de todas las ventas sin cliente");
    for (const QString& sql : {QStringLiteral("update pv_cliente set nombre_factura = 'Juan Pérez' where nit_cliente = 'CF'"),
                               QStringLiteral("update pv_cliente set telefono_cliente = '5555-0000', actualizar_registro = 1 "
                                              "where codigo_empresa = '01' and nit_cliente = 'CF' and codigo_cliente = 2")}) {
        QString error;
        EXPECT_FALSE(caja.Ejecuta(sql, &error)) << sql.toStdString();
        EXPECT_TRUE(error.contains(refusal)) << error.toStdString();
    }
    QString error;
    ASSERT_TRUE(caja.Ejecuta(venta("CF", "2"), &error)) << error.toStdString();
    EXPECT_EQ(Cliente("CF"), cf);
    ASSERT_TRUE(caja.Ejecuta(venta("4455667-1", "8"), &error)) << error.toStdString();
    EXPECT_EQ(Cliente("4455667-1"), QStringLiteral("8|Juan Pérez|Zona 1|5555-0000|N|S|0.000|GTQ|Null|N|1"));
    bd->Ejecuta(QStringLiteral("DELETE FROM PV_SINCRONIZACION; UPDATE PV_CLIENTE SET NOMBRE_FACTURA = 'María José López Castillo', "
                               "DIRECCION_FACTURA = '12 calle 4-56 zona 10, Guatemala', TELEFONO_CLIENTE = '5512-3344' "
                               "WHERE NIT_CLIENTE = '4455667-1'"));
}

TEST_F(ClientesTienda, ElProcedimientoRechazaLoQueNoEsUnCliente)
{
    Sesion caja(bd->Nombre(), cajero, bd->Clave());
    const std::pair<QString, const char*> casos[] = {
        {Llamada(4, "'1'", "0", "'N'"), "Modo de mantenimiento no válido: 4"},
        {QStringLiteral("SELECT abc_PV_CLIENTE(1, '09', '1', 0, 'N')"), "La empresa 09 no existe"},
        {Llamada(1, "' '", "0", "'N'"), "Debe ingresar el N.I.T. del cliente"},
        {Llamada(1, "E'12\\t3'", "0", "'N'"), "El N.I.T. del cliente contiene caracteres no válidos"},
        {Llamada(1, "repeat('1', 26)", "0", "'N'"), "El N.I.T. del cliente no puede tener más de 25 caracteres"},
        {Llamada(1, "'1'", "-1", "'N'"), "Debe ingresar el código del cliente"},
        {Llamada(1, "'1'", "7", "'N'"), "Un cliente nuevo de la tienda tiene el código 0"},
        {Llamada(1, "'1'", "0", "E'N\\u0007'"), "El nombre del cliente contiene caracteres no válidos"},
        {Llamada(2, "'1234567-8'", "0", "NULL"), "El cliente con N.I.T. 1234567-8 que desea eliminar no existe"},
        {Llamada(3, "'1234567-8'", "9", "'N', NULL, NULL, 'N', 'S', 0, 'GTQ', NULL, 'N'"),
         "El cliente con N.I.T. 1234567-8 que desea modificar no existe"},
        // A new customer takes the company's settings, but settings no customer may have are
        // refused, not replaced.
        {Llamada(1, "'1'", "0", "'N', NULL, NULL, 'X', 'S', 0, 'GTQ', NULL, 'N'"),
         "Debe indicar si el cliente está exento de IVA (S o N)"},
        {Llamada(1, "'1'", "0", "'N', NULL, NULL, 'N', 'S', 101, 'GTQ', NULL, 'N'"),
         "El descuento del cliente no puede ser mayor a 100 %"},
        {Llamada(1, "'1'", "0", "'N', NULL, NULL, 'N', 'S', -5, 'GTQ', NULL, 'N'"),
         "El descuento del cliente debe ser un valor mayor o igual a cero"},
        {Llamada(1, "'1'", "0", "'N', NULL, NULL, 'N', 'Z', 0, 'GTQ', NULL, 'N'"),
         "Debe indicar si los precios del cliente incluyen IVA (S o N)"},
        {Llamada(1, "'1'", "0", "'N', NULL, NULL, 'N', 'S', 0, 'GTQ', NULL, 'Q'"),
         "Debe indicar si el cliente paga con cheques (S o N)"},
        {Llamada(3, "'CF'", "2", "'N', NULL, NULL, 'X', 'S', 0, 'GTQ', NULL, 'N'"),
         "Debe indicar si el cliente está exento de IVA (S o N)"},
        {Llamada(3, "'CF'", "2", "'N', NULL, NULL, 'N', NULL, 0, 'GTQ', NULL, 'N'"),
         "Debe indicar si los precios del cliente incluyen IVA (S o N)"},
        {Llamada(3, "'CF'", "2", "'N', NULL, NULL, 'N', 'S', 0, 'GTQ', NULL, ''"),
         "Debe indicar si el cliente paga con cheques (S o N)"},
        {Llamada(3, "'CF'", "2", "'N', NULL, NULL, 'N', 'S', 100.5, 'GTQ', NULL, 'N'"),
         "El descuento del cliente no puede ser mayor a 100 %"},
        {Llamada(3, "'CF'", "2", "'N', NULL, NULL, 'N', 'S', 'NaN', 'GTQ', NULL, 'N'"),
         "El descuento del cliente no es un número válido"},
        {Llamada(3, "'CF'", "2", "'N', NULL, NULL, 'N', 'S', 0, ' ', NULL, 'N'"), "Debe ingresar la moneda del cliente"},
        {QStringLiteral("UPDATE PV_CLIENTE SET DESCUENTO_CLIENTE = 'NaN'"), "pv_cliente_descuento_cliente_numero"},
        {QStringLiteral("UPDATE PV_CLIENTE_OMISION SET DESCUENTO_CLIENTE = 101"), "pv_cliente_omision_descuento_cliente_rango"},
    };
    const QString antes = bd->Valor(QStringLiteral("SELECT string_agg(PV_CLIENTE::text, ',' ORDER BY NIT_CLIENTE) FROM PV_CLIENTE"));
    QString error;
    for (const auto& [sql, mensaje] : casos) {
        EXPECT_FALSE(caja.Ejecuta(sql, &error)) << sql.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(mensaje), Qt::CaseInsensitive)) << error.toStdString();
    }
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(PV_CLIENTE::text, ',' ORDER BY NIT_CLIENTE) FROM PV_CLIENTE")), antes);

    // Without settings for new customers no customer is created.
    bd->Ejecuta(QStringLiteral("DELETE FROM PV_CLIENTE_OMISION"));
    EXPECT_FALSE(caja.Ejecuta(Llamada(1, "'1'", "0", "'N'"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Debe parametrizar las características generales de los nuevos clientes")))
        << error.toStdString();
}

TEST(ClientesDemostracion, LaTiendaDeDemostracionTieneLosClientesDeLaEmpresaPorNit)
{
    BaseDatosPrueba bd(QStringLiteral("tienda"));
    bd.Carga_Demostracion();
    EXPECT_EQ(bd.Valor(QStringLiteral("SELECT string_agg(rtrim(NIT_CLIENTE) || ':' || CODIGO_CLIENTE, ',' ORDER BY NIT_CLIENTE) "
                                      "FROM PV_CLIENTE WHERE CODIGO_EMPRESA = '01' AND ACTUALIZAR_REGISTRO = 0")),
              QStringLiteral("1234567-8:1,331144-2:3,4455667-1:8,7654321-0:1,CF:2"));
    EXPECT_EQ(bd.Valor(QStringLiteral("SELECT concat_ws('|', EXENTO_IVA, IVA_EN_PRECIO, DESCUENTO_CLIENTE, PAGA_EN_CHEQUES, "
                                      "rtrim(CODIGO_MONEDA), coalesce(CODIGO_NIVEL_PRECIO, 'Null')) FROM PV_CLIENTE_OMISION")),
              QStringLiteral("N|S|0.000|N|GTQ|Null"));
}

}  // namespace
