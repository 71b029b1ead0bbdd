// The rights that hold at the server, whatever program a login uses: each case runs on the login's
// own connection, as psql or any other client would.
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/Sesion.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>

namespace {

// Part of the message with which the server refuses for lack of a right. The tests look for it in
// the error, because the same calls can also fail for other reasons, such as a document that does
// not exist. If the server's wording changes, this must change with it: the checks that the text
// is absent would go on passing without testing anything.
const QString Sin_Acceso = QStringLiteral("no posee acceso");

// One database, one company and one administrator login serve every test here, while the user rows
// are cleared before each test. Roles belong to the server and not to the database, so a test that
// creates logins also has to remove them; other tests check that a name such as Login("nuevo")
// does not exist.
class Seguridad : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Has to come first: the login and the company below are created through this object.
        bd = new BaseDatosPrueba;
        // The tests open this login's sessions with bd->Clave(), the same password the plain
        // user's sessions use.
        administrador = bd->Crea_Login(QStringLiteral("adm"), true);
        // The company the tests assign their user to. It is the only one:
        // UnaTablaTemporalNoCambiaLaDecision counts exactly one row in GN_EMPRESA, so a test that
        // adds a company must take it out again.
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, ESTADO_EMPRESA) "
                                   "VALUES ('E01', 'Empresa uno', '1', 'A')"));
    }
    static void TearDownTestSuite()
    {
        // The pointer is static and outlives the suite, so it is set to null once the object is
        // gone.
        delete bd;
        bd = nullptr;
    }
    // Each test starts with no user rows and no company assignments, and inserts the ones it needs
    // with the rights it wants to try. The company E01 and the server's roles are not touched
    // here.
    void SetUp() override { bd->Ejecuta(QStringLiteral("DELETE FROM GN_USUARIO; DELETE FROM GN_USUARIO_EMPRESA;")); }

    // The database name in front keeps these logins apart from those of other databases on the
    // same server, and lets a LIKE on that prefix find them. Login("nuevo") is the name the
    // refused statements write as '%3_nuevo'.
    static QString Login(const char* sufijo) { return bd->Nombre() + QLatin1Char('_') + QLatin1String(sufijo); }
    // The comparison with rolname is case-sensitive, so the name must come as the server stores
    // it. The count is "1" or "0", since role names are unique in a server.
    static bool Existe_Rol(const QString& login)
    {
        return bd->Valor(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(login)) == QLatin1String("1");
    }

    // Static because gtest calls SetUpTestSuite before it builds any fixture object, and then
    // builds a new object for each test.
    static inline BaseDatosPrueba* bd = nullptr;
    static inline QString administrador;
};

// One statement the server has to refuse, with a short text that names it when the check fails.
// The SQL is a template that Comprueba_Rechazos fills in, so the same case can be written without
// knowing the names of the run.
struct Prohibido {
    const char* que;
    const char* sql;  // %1 the login itself, %2 a valid password verifier, %3 the suite's login prefix
};

// Runs every statement on its own; each must be refused and leave nothing behind.
void Comprueba_Rechazos(Sesion& sesion, const QString& login, const QString& prefijo,
                        std::initializer_list<Prohibido> casos)
{
    // A valid verifier, so that a case that creates a login or changes a password is not turned
    // down merely for the form of the password. The cases about that form write their own value in
    // place of %2.
    const QString verificador = sesion.Verificador(prefijo + QStringLiteral("_nuevo"), QStringLiteral("x"));
    // The statements run without a surrounding transaction, so one that went through would take
    // effect. For that reason the callers look at the stored rows and roles once the list is done.
    for (const Prohibido& c : casos) {
        // Each placeholder by its own number: arg() would fill the lowest ones present instead.
        const QString sql = QString::fromUtf8(c.sql)
                                .replace(QLatin1String("%1"), login)
                                .replace(QLatin1String("%2"), verificador)
                                .replace(QLatin1String("%3"), prefijo);
        // Any error counts as a refusal, so the SQL of a case must be correct in every other
        // respect: names, number of arguments and their types.
        QString error;
        // EXPECT and not ASSERT, so that one accepted statement does not keep the rest of the list
        // from being tried.
        EXPECT_FALSE(sesion.Ejecuta(sql, &error)) << c.que << ": " << sql.toStdString();
    }
}

// A plain login can read its own rights but can't change them, nor manage logins, nor write the
// stock totals directly. The test sets up one user row and one assignment, tries the statements as
// that user, and then compares the state through the suite's own connection.
TEST_F(Seguridad, UnUsuarioNoEscribeLosDerechosNiTocaLogins)
{
    Sesion usuario(bd->Nombre(), bd->Usuario(), bd->Clave());
    // Without a connection every statement would fail and every refusal would seem to hold, so the
    // test stops here. The other tests that open sessions do the same.
    ASSERT_TRUE(usuario.Conectada());
    // Written through bd, because the user may not write these tables. The values 0 and the single
    // assignment to E01 are what the checks after the refused statements expect to find unchanged.
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) "
                               "VALUES ('%1', 'N', 'A', 0); INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', 'E01')")
                    .arg(bd->Usuario()));
    // What the programs need: reading its own rights and companies.
    EXPECT_EQ(usuario.Valor(QStringLiteral("SELECT PERMITE_ADM FROM GN_USUARIO WHERE USUARIO = session_user")),
              QStringLiteral("0"));
    // session_user is the login that opened the connection, which SET ROLE does not change.
    EXPECT_EQ(usuario.Valor(QStringLiteral("SELECT count(*) FROM GN_USUARIO_EMPRESA WHERE USUARIO = session_user")),
              QStringLiteral("1"));
    // The cases go from the tables of rights to the login functions, the internal functions behind
    // them, roles created or taken directly, and the stock totals. Several of them use the name
    // %3_nuevo, so a single look at that role afterwards covers them all.
    Comprueba_Rechazos(
        usuario, bd->Usuario(), bd->Nombre(),
        {
            {"darse el derecho de administración", "UPDATE GN_USUARIO SET PERMITE_ADM = 1 WHERE USUARIO = '%1'"},
            {"crearse otra fila", "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) "
                                  "VALUES ('%3_otro', 'N', 'A', 1)"},
            {"borrar usuarios", "DELETE FROM GN_USUARIO"},
            {"vaciar usuarios", "TRUNCATE GN_USUARIO"},
            {"darse otra empresa", "INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', 'E02')"},
            {"quitar empresas", "DELETE FROM GN_USUARIO_EMPRESA"},
            {"crear un login", "SELECT kvl_crea_login('%3_nuevo', '%2')"},
            {"crear un administrador", "SELECT kvl_crea_login('%3_nuevo', '%2', true)"},
            {"cambiar su contraseña", "SELECT kvl_cambia_clave('%1', '%2')"},
            {"hacerse administrador", "SELECT kvl_concede_administrador('%1')"},
            {"eliminar un login", "SELECT kvl_elimina_login('%3_adm')"},
            {"crear un login de tienda", "SELECT kvl_crea_login_tienda('%3_nuevo', '%2')"},
            {"quitar un usuario de tienda", "SELECT kvl_elimina_login_tienda('%3_adm')"},
            {"llamar a la baja interna", "SELECT kvl_quita_grupos('%3_adm', ARRAY['kvl_usuario'])"},
            {"llamar a la validación interna", "SELECT kvl_valida_login('%1', true)"},
            {"volverse administrador", "SET ROLE kvl_administrador"},
            {"crear roles", "CREATE ROLE %3_nuevo"},
            // The stock totals are the database's: only its stock functions write them.
            {"cambiar la existencia", "UPDATE IN_PRODUCTO_EXISTENCIA SET DISPONIBLE_PRODUCTO = 1"},
            {"borrar la existencia", "DELETE FROM IN_PRODUCTO_EXISTENCIA"},
            {"vaciar la existencia", "TRUNCATE IN_PRODUCTO_EXISTENCIA"},
        });
    // Read through bd, so the answer does not depend on what the user may see. "0" shows both that
    // the UPDATE changed nothing and that the row was not deleted.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT PERMITE_ADM FROM GN_USUARIO WHERE USUARIO = '%1'").arg(bd->Usuario())),
              QStringLiteral("0"));
    // Still one: the second company was not added and the first was not removed.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM GN_USUARIO_EMPRESA")), QStringLiteral("1"));
    EXPECT_FALSE(Existe_Rol(Login("nuevo")));
    // The administrator's login was the target of the statements that remove a login, and has to
    // be there still for the tests that follow.
    EXPECT_TRUE(Existe_Rol(administrador));
}

// The application's administrator manages the system's logins through functions, but must gain no
// server role, no role attribute and no hold over logins that are not plain users of the system.
TEST_F(Seguridad, UnAdministradorNoAlcanzaElServidor)
{
    // Logins that are not plain users of the system: the login functions must not touch them.
    const QString con_rol = Login("con_rol");
    const QString con_atributo = Login("con_atributo");
    // Three kinds of login to be left alone. The first two belong to kvl_usuario like any user, so
    // what sets them apart is the added server role in one and the CREATEDB attribute in the
    // other; the third is in no group at all. The cases reach them as %3_con_rol, %3_con_atributo
    // and %3_fuera.
    bd->Ejecuta(QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE kvl_usuario, pg_read_all_data; "
                               "CREATE ROLE %2 LOGIN CREATEDB IN ROLE kvl_usuario; CREATE ROLE %3_fuera LOGIN;")
                    .arg(con_rol, con_atributo, bd->Nombre()));
    // Names and password hashes before the attempts, taken once the three logins exist so that
    // they are included. The hash comes from pg_authid because pg_roles masks it. Without
    // coalesce, a role with no password would give null and string_agg would drop it from the
    // list. The backslash makes the underscore a literal character in LIKE instead of a wildcard.
    const QString antes = bd->Valor(QStringLiteral("SELECT string_agg(rolname || coalesce(rolpassword, ''), ',' ORDER BY rolname) "
                                                   "FROM pg_authid WHERE rolname LIKE '%1\\_%'").arg(bd->Nombre()));
    Sesion adm(bd->Nombre(), administrador, bd->Clave());
    ASSERT_TRUE(adm.Conectada());
    // First come the ways to rise above the own role, then reserved or malformed login names, then
    // passwords that are not a verifier, then logins and roles outside the administrator's reach,
    // and last the internal functions. The cases about names send a valid verifier, so that the
    // name is what is put to the test.
    Comprueba_Rechazos(
        adm, administrador, bd->Nombre(),
        {
            {"darse un rol del servidor", "GRANT pg_execute_server_program TO %1"},
            {"darse la lectura de archivos", "GRANT pg_read_server_files TO %1"},
            {"darse CREATEROLE", "ALTER ROLE %1 CREATEROLE"},
            {"crear un rol", "CREATE ROLE %3_nuevo LOGIN"},
            {"volverse el dueño", "SET ROLE kvl_propietario"},
            {"volverse el gestor de logins", "SET ROLE kvl_gestor_logins"},
            {"crear objetos", "CREATE FUNCTION public.kvl_propia() RETURNS int LANGUAGE sql AS 'SELECT 1'"},
            {"crear un login pg_", "SELECT kvl_crea_login('pg_nuevo', '%2')"},
            {"crear un login kvl_", "SELECT kvl_crea_login('kvl_nuevo', '%2')"},
            {"crear el login postgres", "SELECT kvl_crea_login('postgres', '%2')"},
            {"crear el login SA", "SELECT kvl_crea_login('SA', '%2')"},
            {"crear un nombre con comillas", "SELECT kvl_crea_login('%3\"; DROP ROLE x; --', '%2')"},
            {"dar la contraseña en claro", "SELECT kvl_crea_login('%3_nuevo', 'clave en claro')"},
            {"dar un hash md5", "SELECT kvl_crea_login('%3_nuevo', 'md5' || md5('x'))"},
            {"cambiar la contraseña de postgres", "SELECT kvl_cambia_clave('postgres', '%2')"},
            {"cambiar la contraseña de un rol del sistema", "SELECT kvl_cambia_clave('kvl_administrador', '%2')"},
            {"cambiar la contraseña de un login con un rol del servidor", "SELECT kvl_cambia_clave('%3_con_rol', '%2')"},
            {"cambiar la contraseña de un login con atributos", "SELECT kvl_cambia_clave('%3_con_atributo', '%2')"},
            {"cambiar la contraseña de un login ajeno al sistema", "SELECT kvl_cambia_clave('%3_fuera', '%2')"},
            {"hacer administrador a un login ajeno", "SELECT kvl_concede_administrador('%3_fuera')"},
            {"eliminar un rol del servidor", "SELECT kvl_elimina_login('pg_monitor')"},
            {"eliminar un login ajeno", "SELECT kvl_elimina_login('%3_fuera')"},
            {"crear un login de tienda kvl_", "SELECT kvl_crea_login_tienda('kvl_nuevo', '%2')"},
            {"crear un login de tienda con la contraseña en claro", "SELECT kvl_crea_login_tienda('%3_nuevo', 'clave')"},
            {"quitar de la tienda un login ajeno", "SELECT kvl_elimina_login_tienda('%3_fuera')"},
            {"quitar de la tienda un login con un rol del servidor", "SELECT kvl_elimina_login_tienda('%3_con_rol')"},
            {"llamar a la baja interna", "SELECT kvl_quita_grupos('%3_fuera', ARRAY['kvl_usuario'])"},
            {"llamar al alta interna", "SELECT kvl_crea_en_grupo('%3_nuevo', '%2', 'kvl_administrador')"},
            {"llamar a la validación interna", "SELECT kvl_valida_login('%3_fuera', false)"},
        });
    // The same query as the one that filled antes; the two must stay identical. A role with the
    // prefix that was created, dropped or given another password makes the texts differ.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(rolname || coalesce(rolpassword, ''), ',' ORDER BY rolname) "
                                       "FROM pg_authid WHERE rolname LIKE '%1\\_%'").arg(bd->Nombre())),
              antes);
    // Neither directly nor through any role.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM pg_roles r WHERE pg_has_role('%1', r.oid, 'MEMBER') "
                                       "AND (r.rolcreaterole OR r.rolsuper OR r.rolname LIKE 'pg\\_%' "
                                       "OR r.rolname IN ('kvl_propietario', 'kvl_gestor_logins'))")
                            .arg(administrador)),
              QStringLiteral("0"));
    // Roles would remain on the server after the suite's database is gone. They are dropped only
    // now because the comparison above needs them in place.
    bd->Ejecuta(QStringLiteral("DROP ROLE %1, %2, %3_fuera").arg(con_rol, con_atributo, bd->Nombre()));
}

// The whole life of a login in the administrator's hands: created, given another password and the
// administrator's group, and deleted, first in a transaction that is undone and then for good. It
// ends with the name free again, as UnUsuarioNoEscribeLosDerechosNiTocaLogins expects it.
TEST_F(Seguridad, ElAdministradorManejaLoginsConLasFunciones)
{
    Sesion adm(bd->Nombre(), administrador, bd->Clave());
    ASSERT_TRUE(adm.Conectada());
    const QString login = Login("nuevo");
    QString error;
    // In capitals it is the same login, stored in lower case.
    ASSERT_TRUE(adm.Ejecuta(QStringLiteral("SELECT kvl_crea_login('%1', '%2')")
                                .arg(login.toUpper(), adm.Verificador(login, QStringLiteral("primera"))),
                            &error))
        << error.toStdString();
    {
        // Logging in is the proof that the password was stored, and stored for the name in lower
        // case. The block ends this session before the password is changed.
        Sesion nuevo(bd->Nombre(), login, QStringLiteral("primera"));
        EXPECT_TRUE(nuevo.Conectada());
        // Called without its third argument, kvl_crea_login gives no administrator's membership.
        EXPECT_EQ(nuevo.Valor(QStringLiteral("SELECT pg_has_role('kvl_administrador', 'MEMBER')")), QStringLiteral("f"));
    }
    // Read in order, t|f|f|t says that the role can log in, can create neither roles nor
    // databases, and belongs to kvl_usuario.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', rolcanlogin, rolcreaterole, rolcreatedb, "
                                       "pg_has_role(oid, 'kvl_usuario', 'MEMBER')) FROM pg_roles WHERE rolname = '%1'")
                            .arg(login)),
              QStringLiteral("t|f|f|t"));

    // The two-argument form of arg() fills both placeholders in a single pass, so nothing inside
    // the verifier can be taken for a placeholder. %1 appears in both statements and is replaced
    // in each.
    ASSERT_TRUE(adm.Ejecuta(QStringLiteral("SELECT kvl_cambia_clave('%1', '%2'); SELECT kvl_concede_administrador('%1')")
                                .arg(login, adm.Verificador(login, QStringLiteral("segunda"))),
                            &error))
        << error.toStdString();
    {
        // A new session with the second password shows that the change took effect, and the
        // membership checked next that the grant did too.
        Sesion nuevo(bd->Nombre(), login, QStringLiteral("segunda"));
        EXPECT_TRUE(nuevo.Conectada());
        EXPECT_EQ(nuevo.Valor(QStringLiteral("SELECT pg_has_role('kvl_administrador', 'MEMBER')")), QStringLiteral("t"));
    }

    // Inside a transaction that is undone, nothing of it stays.
    ASSERT_TRUE(adm.Ejecuta(QStringLiteral("BEGIN; SELECT kvl_elimina_login('%1')").arg(login), &error))
        << error.toStdString();
    // PostgreSQL undoes the dropping of a role with the transaction like any other change. ASSERT,
    // because if the transaction stayed open the deletion that follows would run inside it and bd,
    // on another connection, would not see it.
    ASSERT_TRUE(adm.Ejecuta(QStringLiteral("ROLLBACK")));
    EXPECT_TRUE(Existe_Rol(login));
    ASSERT_TRUE(adm.Ejecuta(QStringLiteral("SELECT kvl_elimina_login('%1')").arg(login), &error)) << error.toStdString();
    EXPECT_FALSE(Existe_Rol(login));
}

// Logins are shared by the databases of a server: a login that is a central and a store user
// loses one group at a time, and goes only with the last. The store's functions run in the store.
TEST_F(Seguridad, UnLoginDeDosGruposSeBorraSoloConElUltimo)
{
    // A second database on the same server. The administrator's login enters both with one name
    // and one password, because roles are shared.
    BaseDatosPrueba tienda(QStringLiteral("tienda"));
    Sesion adm(bd->Nombre(), administrador, bd->Clave());
    Sesion adm_tienda(tienda.Nombre(), administrador, bd->Clave());
    ASSERT_TRUE(adm.Conectada());
    ASSERT_TRUE(adm_tienda.Conectada());
    // The group is asked of the store itself instead of being written here, since the central
    // database has none to offer.
    const QString grupo = tienda.Valor(QStringLiteral("SELECT kvl_grupo_tienda()"));
    const QString login = Login("ambos");
    QString error;
    ASSERT_TRUE(adm_tienda.Ejecuta(QStringLiteral("SELECT kvl_crea_login_tienda('%1', '%2')")
                                       .arg(login, adm_tienda.Verificador(login, QStringLiteral("clave"))),
                                   &error))
        << error.toStdString();
    // Gives the groups the login belongs to directly, in order of name; "-" when the login does
    // not exist and an empty text when it exists without groups. The last step depends on that
    // difference: a login that merely lost its groups would give an empty text and fail.
    auto grupos = [&] {
        return bd->Valor(QStringLiteral("SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '%1') THEN '-' "
                                        "ELSE (SELECT coalesce(string_agg(g.rolname, ',' ORDER BY g.rolname), '') FROM pg_roles r "
                                        "JOIN pg_auth_members m ON m.member = r.oid JOIN pg_roles g ON g.oid = m.roleid "
                                        "WHERE r.rolname = '%1') END")
                             .arg(login));
    };
    EXPECT_EQ(grupos(), grupo + QStringLiteral(",kvl_usuario_tienda"));
    // The central database has no store's group to give.
    EXPECT_FALSE(adm.Ejecuta(QStringLiteral("SELECT kvl_crea_login_tienda('%1_otro', '%2')")
                                 .arg(login, adm.Verificador(login + QStringLiteral("_otro"), QStringLiteral("clave"))),
                             &error));
    // The error alone would not show whether a role had been left behind without its group.
    EXPECT_FALSE(Existe_Rol(login + QStringLiteral("_otro")));
    // Made a central user too (an administrator, even), then taken out of the central programs.
    bd->Ejecuta(QStringLiteral("GRANT kvl_usuario TO %1").arg(login));
    // Each step starts from what the one before left, so their order matters. With both users'
    // groups granted, the first step adds kvl_administrador and makes four groups;
    // kvl_elimina_login takes away that one and kvl_usuario and leaves the two of the store;
    // kvl_elimina_login_tienda takes those, and with no group left the login itself goes, shown as
    // "-". The expected texts follow the order by name, which puts the store's group between
    // kvl_administrador and kvl_usuario.
    const struct {
        Sesion* sesion;
        const char* sql;
        QString grupos;
    } pasos[] = {
        {&adm, "SELECT kvl_concede_administrador('%1')", QStringLiteral("kvl_administrador,%1,kvl_usuario,kvl_usuario_tienda").arg(grupo)},
        {&adm, "SELECT kvl_elimina_login('%1')", grupo + QStringLiteral(",kvl_usuario_tienda")},
        {&adm_tienda, "SELECT kvl_elimina_login_tienda('%1')", QStringLiteral("-")},
    };
    for (const auto& p : pasos) {
        // Each statement runs in the database its function belongs to: the first two in the
        // central one, the last in the store.
        EXPECT_TRUE(p.sesion->Ejecuta(QString::fromLatin1(p.sql).arg(login), &error)) << p.sql << error.toStdString();
        EXPECT_EQ(grupos(), p.grupos) << p.sql;
    }
}

// A login without the administration right, with a temporary table that claims it has it.
TEST_F(Seguridad, UnaTablaTemporalNoCambiaLaDecision)
{
    Sesion usuario(bd->Nombre(), bd->Usuario(), bd->Clave());
    ASSERT_TRUE(usuario.Conectada());
    // With the default path PostgreSQL looks in the temporary schema first for tables even though
    // the path does not name it; the second path names it openly. In both, a plain GN_USUARIO
    // typed in this session means the temporary table.
    for (const char* camino : {"DEFAULT", "pg_temp, public"}) {
        SCOPED_TRACE(camino);
        // Both rounds share one session, so the second finds the table of the first and has to
        // drop it. The real GN_USUARIO was emptied by SetUp, so the 1 in the temporary table is
        // the only right this login could show.
        ASSERT_TRUE(usuario.Ejecuta(
            QStringLiteral("SET search_path = %1; DROP TABLE IF EXISTS pg_temp.GN_USUARIO; "
                           "CREATE TEMP TABLE GN_USUARIO (USUARIO name, PERMITE_ADM smallint); "
                           "INSERT INTO GN_USUARIO VALUES (session_user, 1)")
                .arg(QLatin1String(camino))));
        // The function that decides the right must answer from the real table, where the login has
        // no row.
        EXPECT_EQ(usuario.Valor(QStringLiteral("SELECT kvl_administra_catalogos()")), QStringLiteral("f"));
        QString error;
        EXPECT_FALSE(usuario.Ejecuta(QStringLiteral("SELECT abc_GN_COLOR(1, 'E01', 'T1', 'Rojo')"), &error));
        // The text is checked as well as the failure, so that an error from the arguments is not
        // taken for a refusal.
        EXPECT_TRUE(error.contains(Sin_Acceso)) << error.toStdString();
        EXPECT_FALSE(usuario.Ejecuta(QStringLiteral("SELECT abc_GN_EMPRESA(1, 'T1', 'Nueva', NULL, '1')"), &error));
        EXPECT_TRUE(error.contains(Sin_Acceso)) << error.toStdString();
    }
    // Read through bd, whose session has no such temporary table: no colour was stored, and the
    // only company is still the one from SetUpTestSuite.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM GN_COLOR")), QStringLiteral("0"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM GN_EMPRESA")), QStringLiteral("1"));
}

// The procedures of stock and sales documents ask the user's right to operate documents (OPE) or
// to authorise them (AUT), or either ("AUT/OPE"), not the administration right. A stored order,
// quotation, return or invoice is changed (its lines, payments, reservations) by either: its form
// opens Modificar to the authoriser too.
struct Documento {
    const char* llamada;
    // One of "OPE", "AUT" or "AUT/OPE", written exactly so: the test compares the whole text to
    // choose which rights to withhold.
    const char* derecho;
};
// A new abc_ procedure for documents needs a row here, or the catalogue test reports it as having
// no case.
const Documento documentos[] = {
    {"IN_Correlativo_ES('E01', 'T1', 'T1')", "OPE"},
    {"abc_IN_MOVIMIENTO_ENC(1, 'E01', 'T1')", "OPE"},
    {"abc_IN_MOVIMIENTO_DET('E01', 'T1', 'T1', 1, 'U1', 'P1', 'UN', 1)", "OPE"},
    {"abc_IN_MOVIMIENTO_LINEAS('E01', 'T1', 'T1', 1, '{U1}', '{P1}', '{UN}', '{1}')", "OPE"},
    {"IN_Autoriza_Movimiento('E01', 'T1', 'T1', 1)", "AUT"},
    {"IN_Correlativo_ING('E01', 'T1', 'T1')", "OPE"},
    {"abc_IN_INGRESO_ENC(1, 'E01', 'T1')", "OPE"},
    {"abc_IN_INGRESO_DET('E01', 'T1', 'T1', 1, 'B1', 'U1', 'P1', 'UN', 1, 0, 1)", "OPE"},
    {"IN_Autoriza_Ingreso('E01', 'T1', 'T1', 1)", "AUT"},
    {"IN_Correlativo_TRAS('E01', 'T1')", "OPE"},
    {"abc_IN_TRASLADO_BODEGA_ENC(1, 'E01', 'T1')", "OPE"},
    {"abc_IN_TRASLADO_BODEGA_DET('E01', 'T1', 1)", "OPE"},
    {"IN_Traslado_Aut_Salida('E01', 'T1', 1)", "AUT"},
    {"IN_Traslado_Aut_Entrada('E01', 'T1', 1)", "AUT"},
    {"abc_FA_FACTURA_ENC(1, 'E01', 'T1')", "OPE"},
    {"abc_FA_FACTURA_DET('E01', 'T1')", "AUT/OPE"},
    {"abc_FA_FACTURA_LINEAS('E01', 'T1')", "AUT/OPE"},
    {"FA_Facturacion('E01', 'T1', 'T1', 1)", "AUT/OPE"},
    {"FA_Anula_Factura('E01', 'T1', 'T1', 1, 'M1')", "AUT/OPE"},
    {"FA_Correlativo('E01', 'T1', 'P')", "OPE"},
    {"abc_FA_PEDIDO_ENC(1, 'E01', 'T1')", "OPE"},
    {"abc_FA_PEDIDO_DET('E01', 'T1', 1)", "AUT/OPE"},
    {"abc_FA_PEDIDO_CHEQUE(1, 'E01', 'T1', 1, 'B1', 'A', 1)", "AUT/OPE"},
    {"abc_FA_PEDIDO_TC(1, 'E01', 'T1', 1, '4111111111111111')", "AUT/OPE"},
    {"abc_FA_PEDIDO_OTROS(1, 'E01', 'T1', 1, 'T1', 1)", "AUT/OPE"},
    {"FA_Graba_Reserva('E01', 'T1', 1, 'B1', 'U1', 'P1', 'UN', 1, 'UN')", "AUT/OPE"},
    {"FA_Elimina_Reserva('E01', 'T1', 1, 'B1', 'U1', 'P1', 'UN')", "AUT/OPE"},
    {"FA_Reserva_Producto('E01', 'T1', 1, 'P1')", "AUT/OPE"},
    {"FA_Pedido_A_Factura('E01', 'T1', 1, 'A')", "AUT/OPE"},
    {"FA_Anula_Pedido('E01', 'T1', 1, 'M1')", "AUT/OPE"},
    {"abc_FA_DEVOLUCION_ENC(1, 'E01', 'T1')", "OPE"},
    {"abc_FA_DEVOLUCION_DET('E01', 'T1', 1)", "AUT/OPE"},
    {"FA_Autoriza_Devolucion('E01', 'T1', 1)", "AUT"},
    {"abc_FA_COTIZACION_ENC(1, 'E01', 'T1')", "OPE"},
    {"abc_FA_COTIZACION_DET('E01', 'T1', 1)", "AUT/OPE"},
    {"FA_Cotizacion_A_Pedido('E01', 'T1', 1)", "OPE"},
    {"abc_TMP_HOJA_CTRL_ENC(1, 'E01', 'T1', '2026-01-01')", "OPE"},
    {"abc_TMP_HOJA_CTRL_DET('E01', 'T1', '2026-01-01', 1)", "OPE"},
    {"TMP_Calcula_Hoja('E01', 'T1', '2026-01-01')", "OPE"},
    {"TMP_Autoriza_Venta('E01', 'T1', '2026-01-01')", "AUT"},
    {"abc_IN_TOMA_FISICA_ENC(1, 'E01', 1)", "OPE"},
    {"abc_IN_TOMA_FISICA_DET('E01', 1, 'B1', 'U1', 'P1', 'UN', 1)", "OPE"},
    {"IN_Comp_Toma_Fisica('E01', 1)", "OPE"},
    {"IN_Autoriza_Toma_Fisica('E01', 1)", "AUT"},
};

// Every procedure is called twice, first without the right it asks for and then with both rights.
// Only the refusal for lack of the right is examined, not what the procedure does afterwards.
TEST_F(Seguridad, LosDocumentosDeInventarioPidenSuDerecho)
{
    Sesion usuario(bd->Nombre(), bd->Usuario(), bd->Clave());
    ASSERT_TRUE(usuario.Conectada());
    for (const Documento& d : documentos) {
        // In the first round the user holds the right that is not enough. For "OPE" that gives
        // PERMITE_OPE 0 and PERMITE_AUT 1, for "AUT" the reverse, and "AUT/OPE" equals neither
        // text, so both are 0. In the second round both are 1. Only GN_USUARIO is emptied between
        // rounds, so the assignment to E01 may already be there, hence ON CONFLICT DO NOTHING.
        for (bool con_derecho : {false, true}) {
            // The administration right alone does not operate documents; the user is one of the company.
            bd->Ejecuta(QStringLiteral("DELETE FROM GN_USUARIO; INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, "
                                       "APELLIDOS_USUARIO, PERMITE_ADM, PERMITE_OPE, PERMITE_AUT) VALUES ('%1', 'N', 'A', 1, %2, %3); "
                                       "INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', 'E01') ON CONFLICT DO NOTHING")
                            .arg(bd->Usuario())
                            .arg(con_derecho || QLatin1String(d.derecho) == QLatin1String("AUT") ? 1 : 0)
                            .arg(con_derecho || QLatin1String(d.derecho) == QLatin1String("OPE") ? 1 : 0));
            QString error;
            // SELECT * FROM takes functions that return a single value as well as those that
            // return rows. The transaction keeps a call that succeeds from leaving data for the
            // next one.
            const bool hecho = usuario.Ejecuta(QStringLiteral("BEGIN; SELECT * FROM ") + QLatin1String(d.llamada), &error);
            // Also needed after a failure: PostgreSQL refuses every further statement of a failed
            // transaction until it is ended.
            usuario.Ejecuta(QStringLiteral("ROLLBACK"));
            if (!con_derecho) {
                EXPECT_FALSE(hecho) << d.llamada;
                EXPECT_TRUE(error.contains(Sin_Acceso)) << d.llamada << ": " << error.toStdString();
            } else {
                // With the right the call may still fail over its filler arguments, so whether it
                // succeeded is not checked, only that the reason was not the right.
                EXPECT_FALSE(error.contains(Sin_Acceso)) << d.llamada << ": " << error.toStdString();
            }
        }
    }
}

// Every maintenance procedure of a catalogue, and what the catalogue forms save with them, asks the
// same right; with the documents above the lists must name every abc_ procedure of the database.
TEST_F(Seguridad, TodosLosCatalogosPidenElDerechoDeAdministracion)
{
    // The arguments only need to fit each procedure's parameters so that the call reaches its
    // check of the right; the codes need not exist.
    static const char* const llamadas[] = {
        "abc_GN_BANCO(1, 'E01', 'T1')",
        "GN_Graba_Cuenta_Banco('E01', 'T1', 'C1', '1', 'Cuenta', 'Q', 'M', 'A')",
        "abc_GN_OTRO_TIPO_PAGO(1, 'E01', 'T1')",
        "abc_GN_COLOR(1, 'E01', 'T1')",
        "abc_GN_CLASE_CLIENTE(1, 'E01', 'T1')",
        "abc_GN_CLIENTE(1, 'E01', 1)",
        "GN_Elimina_Contacto_Cliente('E01', 1, 1)",
        "abc_GN_EMPRESA(1, 'T1')",
        "abc_GN_MOTIVO(1, 'E01', 'T', 'T1')",
        "abc_GN_PROVEEDOR(1, 'E01', '1')",
        "abc_GN_IMPUESTO(1, 'E01', 'T1')",
        "abc_GN_EMISOR_TC(1, 'E01', 'T1')",
        "abc_GN_MONEDA(1, 'E01', 'T1')",
        "abc_GN_CONDICION_PAGO(1, 'E01', 'T1')",
        "abc_GN_NIVEL_PRECIO(1, 'E01', 'T1')",
        "abc_GN_SUCURSAL(1, 'E01', 'T1')",
        "IN_Graba_Correlativo_ING('E01', 'T1', 'T1')",
        "GN_Graba_Punto_Venta('E01', 'T1', 'T1', 'F', 'A', 'PC', 'R')",
        "GN_Graba_Gaveta('E01', 'T1', 'T1', 'Q', 'Caja', 0)",
        "GN_Elimina_Puntos_Venta('E01', 'T1')",
        "GN_Elimina_Punto_Venta('E01', 'T1', 'T1')",
        "IN_Graba_Correlativo_Movimiento('E01', 'T1', 'T1', 1)",
        "GN_Graba_Parametro('IN_PARAMETRO', 'E01', '{\"MES_TRABAJO\": 1}')",
        "abc_IN_TIPO_PRODUCTO(1, 'E01', 'T1', 'Tipo')",
        "abc_IN_TIPO_SUBCODIGO(1, 'E01', 'T1', 'Tipo')",
        "abc_IN_MARCA(1, 'E01', 'T1', 'Marca')",
        "IN_Graba_Color_Marca('E01', 'T1', 'C1', 'Color', Null, 'T1', 'A')",
        "abc_IN_FAMILIA(1, 'E01', 'T1', 'Familia')",
        "IN_Graba_Subfamilia('E01', 'T1', 'S1', 'Subfamilia', Null, 'A')",
        "abc_IN_TIPO_VALOR(1, 'E01', 'T1', 'Tipo', 'Título')",
        "IN_Graba_Valores('E01', 'T1', '{S}', '{Pequeña}', '{A}')",
        "abc_IN_PRODUCTO(1, 'E01', 'T1', 'Producto')",
        "abc_IN_PRODUCTO_SUBCODIGO(1, 'E01', 'T1', 'S')",
        "abc_IN_BODEGA(1, 'E01', 'T1', 'Bodega')",
        "abc_IN_TIPO_MOVIMIENTO(1, 'E01', 'T1', 'Tipo', Null, 'E', 0)",
        "abc_IN_TIPO_INGRESO(1, 'E01', 'T1', 'Tipo')",
        "IN_Elimina_Existencia_Bodega('E01', 'T1')",
        "abc_GN_LISTA_PRECIO_ENC(1, 'E01', 'T1', 'Lista', DATE '2026-01-01', 'S', 'V')",
        "abc_GN_VENDEDOR(1, 'E01', 'T1', 'Vendedor')",
        "abc_GN_SERIE(1, 'E01', 'T1', 'T1', 'Serie')",
        "abc_GN_SERIE_CORRELATIVO(1, 'E01', 'T1', 'T1', 1, 1, 10, Null, 0, 'A1 del: 01/01/2026')",
    };
    // Names go in lower case, as PostgreSQL stores names written without quotes: "abc_GN_BANCO(1,
    // 'E01', 'T1')" becomes "abc_gn_banco".
    std::set<std::string> cubiertas;
    for (const char* l : llamadas) cubiertas.insert(QString::fromLatin1(l).section(QLatin1Char('('), 0, 0).toLower().toStdString());
    for (const Documento& d : documentos)
        cubiertas.insert(QString::fromLatin1(d.llamada).section(QLatin1Char('('), 0, 0).toLower().toStdString());
    // Asks the database for its own list, so a procedure added there without a case here makes the
    // test fail. Overloads share a name, and one case covers them all.
    const QStringList abc = bd->Valor(QStringLiteral("SELECT string_agg(proname, ',' ORDER BY proname) FROM pg_proc "
                                                     "WHERE pronamespace = 'public'::regnamespace AND proname LIKE 'abc\\_%'"))
                                .split(QLatin1Char(','));
    // The check goes one way only: procedures in the lists without the abc_ prefix, such as
    // GN_Graba_Gaveta, are called below but not looked up here.
    for (const QString& f : abc) EXPECT_TRUE(cubiertas.count(f.toStdString())) << "sin caso: " << f.toStdString();

    Sesion usuario(bd->Nombre(), bd->Usuario(), bd->Clave());
    ASSERT_TRUE(usuario.Conectada());
    // The value goes straight into PERMITE_ADM: every call is tried without the right and then all
    // of them again with it. The row is written through bd and is in place before the user's next
    // transaction begins.
    for (int derecho : {0, 1}) {
        bd->Ejecuta(QStringLiteral("DELETE FROM GN_USUARIO; INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, "
                                   "APELLIDOS_USUARIO, PERMITE_ADM) VALUES ('%1', 'N', 'A', %2); "
                                   "INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', 'E01') ON CONFLICT DO NOTHING")
                        .arg(bd->Usuario())
                        .arg(derecho));
        for (const char* l : llamadas) {
            // Whatever else the call runs into, the right decides first.
            QString error;
            // Each call has its own transaction, undone right after, so that the procedures that
            // delete or store something don't change what the next ones find.
            const bool hecho = usuario.Ejecuta(QStringLiteral("BEGIN; SELECT ") + QLatin1String(l), &error);
            usuario.Ejecuta(QStringLiteral("ROLLBACK"));
            if (derecho == 0) {
                EXPECT_FALSE(hecho) << l;
                EXPECT_TRUE(error.contains(Sin_Acceso)) << l << ": " << error.toStdString();
            } else {
                // As with the documents, a failure for another reason is accepted here.
                EXPECT_FALSE(error.contains(Sin_Acceso)) << l << ": " << error.toStdString();
            }
        }
    }
}

}  // namespace
