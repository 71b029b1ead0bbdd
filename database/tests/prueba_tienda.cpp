// The store database at the server: who may write and read the store users' rows, how the rights
// and authorisation codes are checked, and the demonstration data. Each case runs on the login's
// own connection, as any client would.
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/Sesion.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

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
    void SetUp() override { bd->Ejecuta(QStringLiteral("DELETE FROM PV_USUARIO; DELETE FROM PV_CODIGO_INTENTO")); }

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
        EXPECT_EQ(caja.Valor(QStringLiteral("CALL PV_REVISA_CODIGO(p_modo => %1, p_codigo => '%2')")
                                 .arg(c.modo)
                                 .arg(QLatin1String(c.codigo))),
                  QLatin1String(c.autoriza))
            << c.modo << " " << c.codigo;
    }
    EXPECT_EQ(caja.Valor(QStringLiteral("SELECT PV_PIDE_CODIGO_ANULACION()")), QStringLiteral("t"));
    bd->Ejecuta(QStringLiteral("UPDATE PV_USUARIO SET CODIGO_ANULACION = NULL"));
    EXPECT_EQ(caja.Valor(QStringLiteral("SELECT PV_PIDE_CODIGO_ANULACION()")), QStringLiteral("f"));
    EXPECT_EQ(caja.Valor(QStringLiteral("CALL PV_REVISA_CODIGO(p_modo => 2, p_codigo => 'anula-adm')")),
              QStringLiteral("f"));
}

// Guessing a code is throttled per login: five failed checks within ten minutes stop the login's
// checks for ten minutes, the right code too; each check is recorded with the login, the time and
// the computer, and a right code erases none of it.
TEST_F(Tienda, CincoCodigosEquivocadosDetienenLasRevisionesDelLoginDiezMinutos)
{
    Usuario(cajero, "111", QStringLiteral("mi-descuento"), QString());
    Usuario(administrador, "111", QStringLiteral("desc-adm"), QStringLiteral("anula-adm"));
    Sesion caja(bd->Nombre(), cajero, bd->Clave());
    Sesion adm(bd->Nombre(), administrador, bd->Clave());
    const QString espera = QStringLiteral("Demasiados intentos fallidos de contraseña; espere 10 minutos");
    const auto revisa = [](Sesion& s, int modo, const char* codigo, QString* error = nullptr) {
        QString valor;
        const bool ok = s.Ejecuta(QStringLiteral("CALL PV_REVISA_CODIGO(%1, '%2', 'CAJA-7')").arg(modo).arg(QLatin1String(codigo)),
                                  error, &valor);
        return ok ? valor : QStringLiteral("rechazado");
    };
    // Four failures of any mode, then the right code: accepted, and the failures stay counted.
    const struct {
        int modo;
        const char* codigo;
    } fallos[] = {{1, "0000"}, {2, "0001"}, {3, "0002"}, {2, "mi-descuento"}};
    for (const auto& f : fallos) EXPECT_EQ(revisa(caja, f.modo, f.codigo), QStringLiteral("f")) << f.codigo;
    EXPECT_EQ(revisa(caja, 2, "anula-adm"), QStringLiteral("t"));
    // Empty codes and unknown modes authorise nothing and are not counted.
    EXPECT_EQ(revisa(caja, 1, ""), QStringLiteral("f"));
    EXPECT_EQ(revisa(caja, 7, "anula-adm"), QStringLiteral("f"));
    EXPECT_EQ(revisa(caja, 2, "0003"), QStringLiteral("f"));
    // The fifth failure: every later check is refused, the right codes too, in every mode.
    for (const auto& [modo, codigo] : {std::pair{2, "anula-adm"}, std::pair{1, "mi-descuento"}, std::pair{3, "0004"}}) {
        QString error;
        EXPECT_EQ(revisa(caja, modo, codigo, &error), QStringLiteral("rechazado")) << codigo;
        EXPECT_TRUE(error.contains(espera)) << error.toStdString();
    }
    // Another login is not held back.
    EXPECT_EQ(revisa(adm, 1, "desc-adm"), QStringLiteral("t"));
    EXPECT_EQ(revisa(adm, 2, "0005"), QStringLiteral("f"));
    // The record: login, time, computer and result of every check made, refused ones aside.
    EXPECT_EQ(bd->Valor(QStringLiteral(
                  "SELECT string_agg(concat_ws(':', USUARIO = '%1', MODO, ACEPTADO, NOMBRE_PC, "
                  "FECHA_INTENTO BETWEEN now() - interval '1 minute' AND clock_timestamp()), ' ' ORDER BY ID_INTENTO) "
                  "FROM PV_CODIGO_INTENTO")
                  .arg(cajero)),
              QStringLiteral("t:1:0:CAJA-7:t t:2:0:CAJA-7:t t:3:0:CAJA-7:t t:2:0:CAJA-7:t t:2:1:CAJA-7:t t:2:0:CAJA-7:t "
                             "f:1:1:CAJA-7:t f:2:0:CAJA-7:t"));
    // Ten minutes later the login checks again, with all its failures still recorded.
    bd->Ejecuta(QStringLiteral("UPDATE PV_CODIGO_INTENTO SET FECHA_INTENTO = FECHA_INTENTO - interval '9 minutes'"));
    EXPECT_EQ(revisa(caja, 1, "mi-descuento"), QStringLiteral("rechazado"));
    bd->Ejecuta(QStringLiteral("UPDATE PV_CODIGO_INTENTO SET FECHA_INTENTO = FECHA_INTENTO - interval '2 minutes'"));
    EXPECT_EQ(revisa(caja, 1, "mi-descuento"), QStringLiteral("t"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM PV_CODIGO_INTENTO WHERE USUARIO = '%1' AND ACEPTADO = 0").arg(cajero)),
              QStringLiteral("5"));
    // A check without the computer takes the one the connection names.
    caja.Valor(QStringLiteral("SET application_name = 'KVL_PV CAJA-9'"));
    EXPECT_EQ(caja.Valor(QStringLiteral("CALL PV_REVISA_CODIGO(1, 'x')")), QStringLiteral("f"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NOMBRE_PC FROM PV_CODIGO_INTENTO ORDER BY ID_INTENTO DESC LIMIT 1")),
              QStringLiteral("KVL_PV CAJA-9"));
}

// A store login outside a cashier's code checks (one without a row of PV_USUARIO, the exchange's,
// another user of the store, an administrator among them) holds the advisory lock on the
// cashier's name that the checks once waited for, and cannot take their own turn, the cashier's
// row of PV_CODIGO_TURNO (the function locks only its caller's own). The cashier's discount and annulment codes
// are checked meanwhile, under a statement timeout that a wait would break; two checks of the
// cashier's still take turns.
TEST_F(Tienda, UnLoginAjenoNoDetieneLasRevisionesDeUnCajero)
{
    Usuario(cajero, "111", QStringLiteral("mi-descuento"), QString());
    Usuario(administrador, "111", QStringLiteral("desc-adm"), QStringLiteral("anula-adm"));
    const QString sin_fila = bd->Crea_Login(QStringLiteral("ajeno"), false);
    const QString intercambio = bd->Crea_Login_Intercambio(QStringLiteral("sync_ajeno"));
    Sesion caja(bd->Nombre(), cajero, bd->Clave());
    ASSERT_TRUE(caja.Ejecuta(QStringLiteral("SET statement_timeout = '5s'")));
    for (const QString& login : {sin_fila, intercambio, administrador}) {
        SCOPED_TRACE(login.toStdString());
        Sesion ajeno(bd->Nombre(), login, bd->Clave());
        ASSERT_NO_FATAL_FAILURE(Toma_Cerrojos_Ajenos(
            ajeno, QStringLiteral("pg_advisory_xact_lock(hashtextextended('PV_CODIGO_INTENTO ' || '%1', 0))").arg(cajero),
            QStringLiteral("PV_CODIGO_TURNO")));
        QString error;
        if (login == administrador) {
            // Its own check holds its own turn, not the cashier's.
            EXPECT_TRUE(ajeno.Ejecuta(QStringLiteral("SAVEPOINT s; SELECT pv_registra_codigo(1, 'desc-adm')"), &error)) << error.toStdString();
        } else {
            EXPECT_FALSE(ajeno.Ejecuta(QStringLiteral("SAVEPOINT s; SELECT pv_registra_codigo(1, 'mi-descuento')"), &error));
            EXPECT_TRUE(error.contains(QStringLiteral("Usted no es usuario"))) << error.toStdString();
            ASSERT_TRUE(ajeno.Ejecuta(QStringLiteral("ROLLBACK TO SAVEPOINT s")));
        }

        EXPECT_EQ(caja.Valor(QStringLiteral("CALL PV_REVISA_CODIGO(1, 'mi-descuento', 'CAJA-1')")), QStringLiteral("t"));
        EXPECT_EQ(caja.Valor(QStringLiteral("CALL PV_REVISA_CODIGO(2, 'anula-adm', 'CAJA-1')")), QStringLiteral("t"));
        ajeno.Ejecuta(QStringLiteral("ROLLBACK"));
    }
    // The cashier's check on another till waits for the one under way, then is recorded after it.
    Sesion primera(bd->Nombre(), cajero, bd->Clave());
    Sesion segunda(bd->Nombre(), cajero, bd->Clave());
    ASSERT_TRUE(primera.Ejecuta(QStringLiteral("BEGIN; SELECT pv_registra_codigo(1, '0000', 'CAJA-1')")));
    QString error;
    EXPECT_TRUE(Espera_Al_Primero(bd, primera, segunda, QStringLiteral("SELECT pv_registra_codigo(1, '0001', 'CAJA-2')"), &error))
        << error.toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(NOMBRE_PC, ' ' ORDER BY ID_INTENTO) FROM PV_CODIGO_INTENTO WHERE ACEPTADO = 0")),
              QStringLiteral("CAJA-1 CAJA-2"));
}

// A failure counts only once it is committed, so no answer is given before: not inside the
// caller's transaction, not in the statement that records it, and one check per transaction.
// Logins neither read nor write the record. An accepted check answers a one-time authorisation,
// once, to its own login, and keeps only its hash.
TEST_F(Tienda, UnaRevisionSoloRespondeYaConfirmadaConUnaAutorizacionDeUnaVez)
{
    Usuario(cajero, "111", QStringLiteral("mi-descuento"), QStringLiteral("anula-caja"));
    Usuario(administrador, "111", QStringLiteral("desc-adm"), QStringLiteral("anula-adm"));
    Sesion caja(bd->Nombre(), cajero, bd->Clave());
    QString error;
    EXPECT_TRUE(caja.Ejecuta(QStringLiteral("BEGIN")));
    EXPECT_FALSE(caja.Ejecuta(QStringLiteral("CALL PV_REVISA_CODIGO(2, '1234')"), &error));
    EXPECT_TRUE(caja.Ejecuta(QStringLiteral("ROLLBACK")));
    const struct {
        const char* sql;
        const char* error;
    } rechazos[] = {
        {"SELECT pv_autorizacion_codigo(pv_registra_codigo(2, '1234'))", "debe confirmarse antes de conocer su resultado"},
        {"BEGIN; SELECT pv_autorizacion_codigo(pv_registra_codigo(2, '1234'))", "debe confirmarse antes de conocer su resultado"},
        {"BEGIN ISOLATION LEVEL REPEATABLE READ; SELECT pv_registra_codigo(2, '1234')", "read committed"},
        {"SELECT pv_registra_codigo(2, '1234'); SELECT pv_registra_codigo(2, 'anula-adm')",
         "Solo se revisa una contraseña por transacción"},
        {"SELECT * FROM PV_CODIGO_INTENTO", ""},
        {"DELETE FROM PV_CODIGO_INTENTO", ""},
        {"UPDATE PV_CODIGO_INTENTO SET ACEPTADO = 1", ""},
    };
    for (const auto& r : rechazos) {
        EXPECT_FALSE(caja.Ejecuta(QString::fromLatin1(r.sql), &error)) << r.sql;
        EXPECT_TRUE(error.contains(QString::fromUtf8(r.error))) << r.sql << ": " << error.toStdString();
        caja.Ejecuta(QStringLiteral("ROLLBACK"));
    }
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM PV_CODIGO_INTENTO")), QStringLiteral("0"));
    // Recorded in one transaction, answered in the next, once.
    const QString intento = caja.Valor(QStringLiteral("SELECT pv_registra_codigo(2, 'anula-adm')"));
    const QString autorizacion = caja.Valor(QStringLiteral("SELECT pv_autorizacion_codigo(%1)").arg(intento));
    EXPECT_EQ(autorizacion.size(), 48);
    EXPECT_FALSE(caja.Ejecuta(QStringLiteral("SELECT pv_autorizacion_codigo(%1)").arg(intento), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("ya entregó su autorización"))) << error.toStdString();
    // A refused check answers nothing.
    const QString fallido = caja.Valor(QStringLiteral("SELECT pv_registra_codigo(2, 'anula-otro')"));
    EXPECT_EQ(caja.Valor(QStringLiteral("SELECT pv_autorizacion_codigo(%1) IS NULL").arg(fallido)), QStringLiteral("t"));
    // Another login's check answers nothing to this one.
    Sesion adm(bd->Nombre(), administrador, bd->Clave());
    EXPECT_FALSE(adm.Ejecuta(QStringLiteral("SELECT pv_autorizacion_codigo(%1)").arg(intento), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("no existe"))) << error.toStdString();
    // Only the authorisation's hash is kept.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FILTER (WHERE HUELLA_AUTORIZACION = digest('%1', 'sha256')) || '|' "
                                       "|| count(*) FILTER (WHERE strpos(t::text, '%1') > 0) FROM PV_CODIGO_INTENTO t")
                            .arg(autorizacion)),
              QStringLiteral("1|0"));
}

// With four failures committed, a guess whose record is undone (a rolled-back transaction, a
// savepoint per guess in a DO block) gets the same answers for the right code as for a wrong one;
// and the fifth committed failure stops the login, the right code too.
TEST_F(Tienda, UnCodigoNoSeAdivinaDeshaciendoLaRevision)
{
    Usuario(cajero, "111", QStringLiteral("mi-descuento"), QString());
    Usuario(administrador, "111", QStringLiteral("desc-adm"), QStringLiteral("anula-adm"));
    Sesion caja(bd->Nombre(), cajero, bd->Clave());
    for (const char* codigo : {"0001", "0002", "0003", "0004"}) {
        EXPECT_EQ(caja.Valor(QStringLiteral("CALL PV_REVISA_CODIGO(2, '%1')").arg(QLatin1String(codigo))), QStringLiteral("f"));
    }
    // Every statement's answer or refusal, with the guess in place of <codigo>, numbers of records aside.
    const auto respuestas = [&caja](const QStringList& sentencias, const QString& codigo) {
        QStringList r;
        for (const QString& sql : sentencias) {
            QString error, valor;
            const bool ok = caja.Ejecuta(QString(sql).replace(QStringLiteral("<codigo>"), codigo), &error, &valor);
            r << (ok ? QStringLiteral("ok ") + valor : error).replace(QRegularExpression(QStringLiteral("\\d+")), QStringLiteral("N"));
        }
        caja.Ejecuta(QStringLiteral("ROLLBACK"));
        return r;
    };
    const QStringList intentos[] = {
        {"BEGIN", "SELECT pv_registra_codigo(2, '<codigo>', 'X')", "SELECT pv_codigo_en_espera()", "ROLLBACK"},
        {"BEGIN", "SELECT pv_registra_codigo(2, '<codigo>', 'X')", "SELECT pv_registra_codigo(2, '0005', 'X')", "ROLLBACK"},
        {"BEGIN", "SELECT pv_autorizacion_codigo(pv_registra_codigo(2, '<codigo>', 'X'))", "ROLLBACK"},
        {"BEGIN", "SAVEPOINT s", "SELECT pv_registra_codigo(2, '<codigo>', 'X')", "RELEASE SAVEPOINT s",
         "CALL PV_REVISA_CODIGO(2, 'anula-adm')", "ROLLBACK"},
    };
    for (const QStringList& intento : intentos) {
        EXPECT_EQ(respuestas(intento, QStringLiteral("anula-adm")), respuestas(intento, QStringLiteral("9999")))
            << intento.join(QLatin1String("; ")).toStdString();
    }
    // A savepoint per guess: each guess is recorded, probed and undone; the block counts the
    // different answers its five guesses got.
    QString error;
    EXPECT_FALSE(caja.Ejecuta(QStringLiteral(R"(DO $$
DECLARE
    c text;
    v text;
    id bigint;
    r text[] := '{}';
BEGIN
    FOREACH c IN ARRAY ARRAY['1111', '2222', 'anula-adm', '3333', '4444'] LOOP
        BEGIN
            id := pv_registra_codigo(2, c, 'X');
            BEGIN v := pv_codigo_en_espera()::text; EXCEPTION WHEN OTHERS THEN v := SQLERRM; END;
            BEGIN v := v || pv_registra_codigo(2, '5555', 'X'); EXCEPTION WHEN OTHERS THEN v := v || SQLERRM; END;
            BEGIN v := v || pv_autorizacion_codigo(id); EXCEPTION WHEN OTHERS THEN v := v || SQLERRM; END;
            RAISE EXCEPTION USING MESSAGE = v;
        EXCEPTION WHEN OTHERS THEN
            r := r || regexp_replace(SQLERRM, '\d+', 'N', 'g');
        END;
    END LOOP;
    RAISE EXCEPTION 'respuestas distintas: %', (SELECT count(DISTINCT x) FROM unnest(r) x);
END $$)"),
                              &error));
    EXPECT_TRUE(error.contains(QStringLiteral("respuestas distintas: 1"))) << error.toStdString();
    // None of it was kept; the fifth committed failure stops the login, the right code too.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM PV_CODIGO_INTENTO")), QStringLiteral("4"));
    EXPECT_EQ(caja.Valor(QStringLiteral("CALL PV_REVISA_CODIGO(2, '0005')")), QStringLiteral("f"));
    EXPECT_FALSE(caja.Ejecuta(QStringLiteral("CALL PV_REVISA_CODIGO(2, 'anula-adm')"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Demasiados intentos fallidos"))) << error.toStdString();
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
    // The parameters are the system administrators' to write, through their procedure.
    Sesion caja(bd->Nombre(), administrador, bd->Clave());
    const QString inserta = QStringLiteral("SELECT PV_Graba_Parametro('01', to_jsonb(ROW('01', 'E', '1', '01', 'S', 'D', 'T', %1, "
                                           "'S', 'S', 'N', 'S', 'UNI', NULL, NULL, 100, 'N')::PV_PARAMETRO), true, 0, 0)");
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
