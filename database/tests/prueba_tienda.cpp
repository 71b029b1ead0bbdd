// The store database at the server: who may write and read the store users' rows, how the rights
// and authorisation codes are checked, and the demonstration data. Each case runs on the login's
// own connection, as any client would.
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/Sesion.h"

#include <QString>

#include <gtest/gtest.h>

#include <utility>

namespace {

class Tienda : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        bd = new BaseDatosPrueba(QStringLiteral("tienda"));
        administrador = bd->Crea_Login(QStringLiteral("adm"), true);
        cajero = bd->Crea_Login(QStringLiteral("caja"), false);
    }
    static void TearDownTestSuite()
    {
        delete bd;
        bd = nullptr;
    }
    void SetUp() override { bd->Ejecuta(QStringLiteral("DELETE FROM PV_USUARIO")); }

    // A row for the login with the rights "PED FAC CUA" as 0/1 and its codes typed in the clear.
    static void Usuario(const QString& login, const char* derechos, const QString& descuento,
                        const QString& anulacion)
    {
        const QString d = QString::fromLatin1(derechos);
        bd->Ejecuta(QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, "
                                   "PERMITE_FAC, PERMITE_CUA, CODIGO_DESCUENTO, CODIGO_ANULACION) VALUES "
                                   "('%1', 'N', 'A', %2, %3, %4, PV_CIFRA_CODIGO('%5'), PV_CIFRA_CODIGO('%6'))")
                        .arg(login, d.mid(0, 1), d.mid(1, 1), d.mid(2, 1), descuento, anulacion));
    }

    static inline BaseDatosPrueba* bd = nullptr;
    static inline QString administrador;
    static inline QString cajero;
};

TEST_F(Tienda, SoloUnAdministradorEscribeLosUsuariosYLeeSusCodigos)
{
    Usuario(cajero, "110", QStringLiteral("desc-1"), QString());
    Sesion caja(bd->Nombre(), cajero, bd->Clave());
    ASSERT_TRUE(caja.Conectada());
    // What the program needs of its own row.
    EXPECT_EQ(caja.Valor(QStringLiteral("SELECT format('%s%s%s', PERMITE_PED, PERMITE_FAC, PERMITE_CUA) FROM PV_USUARIO "
                                        "WHERE USUARIO = session_user")),
              QStringLiteral("110"));
    const char* prohibidos[] = {
        "UPDATE PV_USUARIO SET PERMITE_CUA = 1",
        "INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) VALUES ('otro', 'N', 'A')",
        "DELETE FROM PV_USUARIO",
        "SELECT CODIGO_DESCUENTO FROM PV_USUARIO",
        "SELECT * FROM PV_USUARIO",
    };
    for (const char* sql : prohibidos) EXPECT_FALSE(caja.Ejecuta(QString::fromLatin1(sql))) << sql;
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT PERMITE_CUA FROM PV_USUARIO")), QStringLiteral("0"));

    Sesion adm(bd->Nombre(), administrador, bd->Clave());
    QString error;
    EXPECT_TRUE(adm.Ejecuta(QStringLiteral("UPDATE PV_USUARIO SET PERMITE_CUA = 1, "
                                           "CODIGO_ANULACION = PV_CIFRA_CODIGO('anula')"), &error))
        << error.toStdString();
    EXPECT_EQ(adm.Valor(QStringLiteral("SELECT count(*) FROM PV_USUARIO WHERE CODIGO_DESCUENTO LIKE '$2a$%' "
                                       "AND CODIGO_ANULACION LIKE '$2a$%'")),
              QStringLiteral("1"));
    // A code in the clear never reaches the row, not even from an administrator.
    EXPECT_FALSE(adm.Ejecuta(QStringLiteral("UPDATE PV_USUARIO SET CODIGO_DESCUENTO = 'desc-1'")));
}

TEST_F(Tienda, LosDerechosSonLosDeLaFilaDelUsuarioDeLaSesion)
{
    Usuario(cajero, "011", QString(), QString());
    Sesion caja(bd->Nombre(), cajero, bd->Clave());
    Sesion adm(bd->Nombre(), administrador, bd->Clave());
    struct Caso {
        Sesion* sesion;
        const char* derecho;
        const char* tiene;
    } casos[] = {
        {&caja, "PED", "f"}, {&caja, "FAC", "t"}, {&caja, "cua", "t"}, {&caja, "XYZ", "f"},
        // An administrator without a row of its own holds no till right.
        {&adm, "FAC", "f"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(c.sesion->Valor(QStringLiteral("SELECT PV_TIENE_DERECHO(p_derecho => '%1')").arg(QLatin1String(c.derecho))),
                  QLatin1String(c.tiene))
            << c.derecho;
    }
}

TEST_F(Tienda, UnCodigoAutorizaSoloDondeLeCorresponde)
{
    Usuario(cajero, "111", QStringLiteral("mi-descuento"), QString());
    Usuario(administrador, "111", QStringLiteral("desc-adm"), QStringLiteral("anula-adm"));
    Sesion caja(bd->Nombre(), cajero, bd->Clave());
    struct Caso {
        int modo;
        const char* codigo;
        const char* autoriza;
    } casos[] = {
        {1, "mi-descuento", "t"}, {3, "mi-descuento", "t"},
        // Another user's discount code is no authorisation for this login.
        {1, "desc-adm", "f"},     {1, "", "f"},
        // Any user's annulment code is, and a discount code is not one.
        {2, "anula-adm", "t"},    {2, "mi-descuento", "f"}, {2, "", "f"}, {4, "anula-adm", "f"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(caja.Valor(QStringLiteral("SELECT PV_REVISA_CODIGO(p_modo => %1, p_codigo => '%2')")
                                 .arg(c.modo)
                                 .arg(QLatin1String(c.codigo))),
                  QLatin1String(c.autoriza))
            << c.modo << " " << c.codigo;
    }
    EXPECT_EQ(caja.Valor(QStringLiteral("SELECT PV_PIDE_CODIGO_ANULACION()")), QStringLiteral("t"));
    bd->Ejecuta(QStringLiteral("UPDATE PV_USUARIO SET CODIGO_ANULACION = NULL"));
    EXPECT_EQ(caja.Valor(QStringLiteral("SELECT PV_PIDE_CODIGO_ANULACION()")), QStringLiteral("f"));
    EXPECT_EQ(caja.Valor(QStringLiteral("SELECT PV_REVISA_CODIGO(p_modo => 2, p_codigo => 'anula-adm')")),
              QStringLiteral("f"));
}

TEST_F(Tienda, LosCatalogosDeLaTiendaLosMantieneUnUsuarioDeLaTiendaParaUnaEmpresaSuya)
{
    bd->Ejecuta(QStringLiteral("DELETE FROM PV_MONEDA; DELETE FROM PV_PARAMETRO; DELETE FROM PV_EMISOR_TC; DELETE FROM PV_MOTIVO"));
    bd->Ejecuta(QStringLiteral("INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL, "
                               "NOMBRE_SUCURSAL, DIRECCION_SUCURSAL, TELEFONO_SUCURSAL, PORCENTAJE_IMPUESTO, IVA_EN_PRECIO, "
                               "CODIGO_UTILIZA, CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, UNIDAD_MEDIDA_ST, MONEDA_BASE, "
                               "MONEDA_DOLAR, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL) VALUES ('01', 'E', '1', '01', 'S', "
                               "'D', 'T', 12, 'S', 'S', 'N', 'S', 'UNI', 'GTQ', NULL, 100, 'N')"));
    Sesion caja(bd->Nombre(), cajero, bd->Clave());
    const QString agrega = QStringLiteral("SELECT abc_PV_MONEDA(1, '%1', ' gtq ', 'Quetzales', 'Q', 1)");
    QString error;
    // A login without a row of its own is no store user.
    EXPECT_FALSE(caja.Ejecuta(agrega.arg(QLatin1String("01")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Usted no posee acceso"))) << error.toStdString();

    Usuario(cajero, "000", QString(), QString());
    const std::pair<QString, const char*> casos[] = {
        {agrega.arg(QLatin1String("02")), "La empresa 02 no existe"},
        {agrega.arg(QLatin1String("01")), nullptr},
        {agrega.arg(QLatin1String("01")), "Ya existe un registro"},
        {QStringLiteral("SELECT abc_PV_MONEDA(3, '01', 'GTQ', 'Quetzales', 'Q', 0)"), "La tasa de cambio debe ser mayor"},
        // The parameters still name it as the base currency.
        {QStringLiteral("SELECT abc_PV_MONEDA(2, '01', 'GTQ')"), "está en uso en la tabla PV_PARAMETRO"},
        {QStringLiteral("INSERT INTO PV_MONEDA VALUES ('01', 'NAN', 'No', 'N', 'NaN')"), "pv_moneda_tasa_equivalente_a_base_numero"},
        {QStringLiteral("SELECT abc_PV_EMISOR_TC(1, '01', ' visa ', 'Visa')"), nullptr},
        {QStringLiteral("SELECT abc_PV_EMISOR_TC(1, '01', 'VISA', 'Otra')"), "Ya existe un registro"},
        {QStringLiteral("SELECT abc_PV_EMISOR_TC(4, '01', 'VISA', 'Visa')"), "Modo de mantenimiento no válido"},
        {QStringLiteral("SELECT abc_PV_EMISOR_TC(3, '01', 'MC', 'MasterCard')"), "El emisor que desea modificar no existe"},
        {QStringLiteral("SELECT abc_PV_EMISOR_TC(3, '01', 'VISA', ' ')"), "Debe ingresar la descripción del emisor"},
        // Only the till's two classes reach a store.
        {QStringLiteral("SELECT abc_PV_MOTIVO(1, '01', 'TRASB', 'ROT', 'Rota')"), "La clase de motivo TRASB no existe"},
        {QStringLiteral("SELECT abc_PV_MOTIVO(1, '01', NULL, 'ROT', 'Rota')"), "Debe seleccionar la clase del motivo (suceso)"},
        {QStringLiteral("SELECT abc_PV_MOTIVO(1, '02', 'ESTME', 'BUE', 'Buen estado')"), "La empresa 02 no existe"},
        {QStringLiteral("SELECT abc_PV_MOTIVO(1, '01', 'ESTME', ' bue ', 'Buen estado')"), nullptr},
        {QStringLiteral("SELECT abc_PV_MOTIVO(2, '01', 'ANFAC', 'BUE')"), "El motivo que desea eliminar no existe"},
    };
    for (const auto& [sql, mensaje] : casos) {
        EXPECT_EQ(caja.Ejecuta(sql, &error), mensaje == nullptr) << sql.toStdString();
        if (mensaje) {
            EXPECT_TRUE(error.contains(QString::fromUtf8(mensaje))) << error.toStdString();
        }
    }
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(CODIGO_MONEDA || '|' || TASA_EQUIVALENTE_A_BASE, ',') FROM PV_MONEDA")),
              QStringLiteral("GTQ|1.0000000"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(CODIGO_EMISOR || '|' || DESCRIPCION_EMISOR, ',') FROM PV_EMISOR_TC")),
              QStringLiteral("VISA|Visa"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(TIPO_MOTIVO || '|' || VALOR_MOTIVO, ',') FROM PV_MOTIVO")),
              QStringLiteral("ESTME|BUE"));
}

TEST_F(Tienda, ElPorcentajeDeImpuestoEsUnNumero)
{
    bd->Ejecuta(QStringLiteral("DELETE FROM PV_MONEDA; DELETE FROM PV_PARAMETRO"));
    // The parameters are the system administrators' to write.
    Sesion caja(bd->Nombre(), administrador, bd->Clave());
    const QString inserta = QStringLiteral("INSERT INTO PV_PARAMETRO VALUES ('01', 'E', '1', '01', 'S', 'D', 'T', %1, 'S', 'S', "
                                           "'N', 'S', 'UNI', NULL, NULL, 100, 'N')");
    QString error;
    // NaN sorts above every number, so only its own check keeps it out.
    EXPECT_FALSE(caja.Ejecuta(inserta.arg(QLatin1String("'NaN'")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("PV_PARAMETRO_PORCENTAJE_IMPUESTO_NUMERO"), Qt::CaseInsensitive)) << error.toStdString();
    EXPECT_TRUE(caja.Ejecuta(inserta.arg(QLatin1String("12.5")), &error)) << error.toStdString();
}

TEST(TiendaDemostracion, LaTiendaDeDemostracionTrabajaConLaEmpresaYSuCaja)
{
    BaseDatosPrueba bd(QStringLiteral("tienda"));
    bd.Carga_Demostracion();
    const std::pair<const char*, const char*> consultas[] = {
        {"SELECT CODIGO_EMPRESA || '|' || CODIGO_SUCURSAL || '|' || MONEDA_BASE || '|' || MONEDA_DOLAR FROM PV_PARAMETRO",
         "01|01|GTQ|USD"},
        {"SELECT ULTIMO_VALE || '|' || ULTIMO_RECIBO FROM PV_PARAMETRO_LOCAL WHERE CODIGO_EMPRESA = '01'", "0|0"},
        {"SELECT CODIGO_PUNTO_VENTA || '|' || NOMBRE_PC FROM PV_PUNTO_VENTA "
         "WHERE CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01'",
         "CAJA1|PRUEBA"},
        {"SELECT PERMITE_PED + PERMITE_FAC + PERMITE_CUA FROM PV_USUARIO WHERE USUARIO = 'administrador'", "3"},
        {"SELECT string_agg(CODIGO_MONEDA, ',' ORDER BY CODIGO_MONEDA) FROM PV_MONEDA WHERE CODIGO_EMPRESA = '01'",
         "GTQ,USD"},
        {"SELECT count(*) || '|' || count(CODIGO_BARRAS) || '|' || count(COD_PRODUCTO_PROVEEDOR) FROM PV_PRODUCTO "
         "WHERE CODIGO_EMPRESA = '01'",
         "20|19|3"},
        {"SELECT string_agg(CODIGO_UM || ':' || FACTOR_CONVERSION, ',' ORDER BY CODIGO_UM) FROM PV_PRODUCTO_UM "
         "WHERE CODIGO_EMPRESA = '01' AND CODIGO_PRODUCTO = 'ZAP005'",
         "CAJA:12.00000,UNI:1.00000"},
        {"SELECT string_agg(CODIGO_NIVEL_PRECIO || ':' || PRECIO_VENTA, ',' ORDER BY CODIGO_NIVEL_PRECIO) "
         "FROM PV_LISTA_PRECIO WHERE CODIGO_EMPRESA = '01' AND CODIGO_PRODUCTO = 'ZAP005' AND CODIGO_UM = 'CAJA'",
         "MAY:189.81000,PUB:210.90000"},
        {"SELECT PRODUCTO_ASOCIADO FROM PV_PRODUCTO_ASOCIADO WHERE CODIGO_PRODUCTO = 'ZAP001'", "ZAP005"},
        {"SELECT string_agg(rtrim(CODIGO_MONEDA) || '|' || MONTO_INICIAL, ',' ORDER BY CODIGO_MONEDA) "
         "FROM PV_PUNTO_VENTA_GAVETA WHERE CODIGO_PUNTO_VENTA = 'CAJA1'",
         "GTQ|500.00,USD|50.00"},
        {"SELECT string_agg(rtrim(CODIGO_EMISOR), ',' ORDER BY CODIGO_EMISOR) FROM PV_EMISOR_TC WHERE CODIGO_EMPRESA = '01'",
         "AMEX,MC,VISA"},
        {"SELECT string_agg(rtrim(TIPO_MOTIVO) || '/' || rtrim(VALOR_MOTIVO), ',' ORDER BY TIPO_MOTIVO, VALOR_MOTIVO) FROM PV_MOTIVO",
         "ANFAC/ERR,ESTME/BUE,ESTME/DAN"},
    };
    for (const auto& [sql, esperado] : consultas) EXPECT_EQ(bd.Valor(QLatin1String(sql)), QLatin1String(esperado)) << sql;
}

}  // namespace
