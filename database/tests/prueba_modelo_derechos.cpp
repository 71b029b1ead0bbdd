// The rights model against every kind of login, on the demonstration data: each login, on its own
// connection, tries INSERT, UPDATE, DELETE, SELECT ... FOR UPDATE and FOR SHARE on a real row (by its
// key) of every table and view of the central and store databases, and LOCK TABLE in every mode
// stronger than a read's, and calls every function that runs as
// its owner with the demonstration's company and branch; what it manages must be what
// database/derechos and database/ejecucion (their duties, and the company of the row or the call)
// give it, and what they give it must not be refused by the server's rights. Each try is undone by
// its own savepoint: every check of who writes (privileges, the row triggers, the functions' first
// check) acts at the statement, and the test makes sure no check waits for the commit.
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/Sesion.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {

const QString Sin_Privilegio = QStringLiteral("42501");

struct Linea {
    QString clase;
    QString deber;
    QString documento;  // the header whose creator the table's rows answer to (the creator rule)
};

// The model file as kvl-db reads it: name -> class and duty (a line without one: usuario).
QMap<QString, Linea> Lee_Modelo(const QString& nombre, const QString& tipo)
{
    QMap<QString, Linea> modelo;
    QFile archivo(qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/database/") + nombre);
    if (!archivo.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no se puede leer " << archivo.fileName().toStdString();
        return modelo;
    }
    for (const QString& linea : QString::fromUtf8(archivo.readAll()).split(QLatin1Char('\n'))) {
        const QStringList c = linea.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (c.size() < 3 || c.at(0).startsWith(QLatin1Char('#')) || c.at(0) != tipo) continue;
        modelo.insert(c.at(1), {c.at(2), c.size() > 3 ? c.at(3) : QStringLiteral("usuario"), c.size() > 4 ? c.at(4) : QString()});
    }
    return modelo;
}

// A kind of login and what it is in the database tried.
struct Quien {
    const char* que;
    QString login;
    bool administrador = false;
    bool intercambio = false;
    bool usuario = false;     // its user row in this database
    QStringList derechos;     // OPE AUT IMP COS ADM at the centre, PED FAC CUA at a store
    QStringList empresas;     // its companies at the centre; a store user is one of the store's
};

// Whether the login holds a duty, for the company named (empty: none is named).
bool Cumple(const Quien& q, const QString& deber, const QString& empresa, bool tienda)
{
    if (q.administrador) return true;
    if (!q.usuario || deber == QLatin1String("administrador")) return false;
    const bool de_usuario = deber == QLatin1String("usuario") || deber == QLatin1String("empresa") || deber == QLatin1String("catalogo")
                            || deber == QLatin1String("cliente");
    // Several rights joined by commas: any of them does.
    if (!de_usuario) {
        bool alguno = false;
        for (const QString& d : deber.split(QLatin1Char(','))) alguno = alguno || q.derechos.contains(d);
        if (!alguno) return false;
    }
    if (tienda) return true;
    if (deber == QLatin1String("empresa") || !empresa.isEmpty()) return q.empresas.contains(empresa);
    return true;
}

enum Operacion { Insertar, Cambiar, Borrar, Bloquear, Compartir, Tabla_Fila_Compartida, Tabla_Fila_Exclusiva, Tabla_Actualiza,
                 Tabla_Compartida, Tabla_Fila_Exclusiva_Compartida, Tabla_Exclusiva, Tabla_Acceso_Exclusivo };
const char* const nombres_operacion[] = {"INSERT", "UPDATE", "DELETE", "SELECT FOR UPDATE", "SELECT FOR SHARE",
                                         "ROW SHARE", "ROW EXCLUSIVE", "SHARE UPDATE EXCLUSIVE", "SHARE",
                                         "SHARE ROW EXCLUSIVE", "EXCLUSIVE", "ACCESS EXCLUSIVE"};
const Operacion operaciones[] = {Insertar, Cambiar, Borrar, Bloquear, Compartir, Tabla_Fila_Compartida, Tabla_Fila_Exclusiva,
                                 Tabla_Actualiza, Tabla_Compartida, Tabla_Fila_Exclusiva_Compartida, Tabla_Exclusiva,
                                 Tabla_Acceso_Exclusivo};
bool Es_Bloqueo(Operacion op) { return op >= Bloquear; }
bool Bloquea_Tabla(Operacion op) { return op >= Tabla_Fila_Compartida; }

// Whether the login holds the table's write grants, and so may lock its rows or the whole table: a
// lock fires no trigger, so the grants alone keep it to the logins that hold one of the table's
// duties (a user of another company may still lock a row he cannot write). Once the start of day
// loads a store's catalogues, they are the administrators' alone.
bool Graba(const Linea& l, const Quien& q, bool tienda, bool sincronizada)
{
    if (l.clase == QLatin1String("administracion")) return q.administrador;
    if (l.clase == QLatin1String("carga")) return q.intercambio;
    if (l.clase != QLatin1String("formas") && l.clase != QLatin1String("trabajo")) return false;  // base, privada
    if (sincronizada && l.deber == QLatin1String("catalogo")) return q.administrador;
    return Cumple(q, l.deber, {}, tienda);
}

// A client still takes a sale's own changes at a synchronised store; the copy of a row the test
// inserts is not one.
bool Escribe_Tabla(const Linea& l, const Quien& q, const QString& empresa_fila, bool tienda, Operacion op, bool sincronizada)
{
    if (Es_Bloqueo(op)) return Graba(l, q, tienda, sincronizada);
    if (sincronizada && (l.deber == QLatin1String("catalogo") || (l.deber == QLatin1String("cliente") && op != Cambiar)))
        return q.administrador;
    if (!Graba(l, q, tienda, sincronizada)) return false;
    if (l.clase != QLatin1String("formas") && l.clase != QLatin1String("trabajo")) return true;
    // The printing right alone only counts a printed header's copies (an update; the test's sets a
    // column to itself).
    if (op != Cambiar && !q.administrador) {
        QStringList otros = l.deber.split(QLatin1Char(','));
        if (otros.removeAll(QStringLiteral("IMP")) > 0) {
            bool escribe = false;
            for (const QString& d : otros) escribe = escribe || q.derechos.contains(d);
            if (!escribe) return false;
        }
    }
    return Cumple(q, l.deber, empresa_fila, tienda);
}

bool Ejecuta_Funcion(const Linea& l, const Quien& q, bool con_empresa, bool tienda)
{
    if (l.clase == QLatin1String("logins")) return q.administrador;
    if (l.clase == QLatin1String("intercambio")) return q.intercambio;
    if (l.clase == QLatin1String("usuarios"))
        return Cumple(q, l.deber, con_empresa && l.deber != QLatin1String("usuario") ? QStringLiteral("01") : QString(), tienda);
    return false;  // interna
}

// A table's or view's real row, chosen by the superuser: of company 01 first where it has a company.
struct Fila {
    QString tabla;
    QString donde;    // its key (every comparable column for a view or a table without one); "false" if empty
    QString columna;  // a column the login may set to itself
    QString empresa;  // the row's company, when the table has one and its writer must be a user of it
    bool con_empresa = false;
};

QList<Fila> Filas(BaseDatosPrueba& bd, const QStringList& tablas)
{
    QList<Fila> filas;
    for (const QString& t : tablas) {
        Fila f{t, QStringLiteral("false"), {}, {}, false};
        f.columna = bd.Valor(QStringLiteral("SELECT quote_ident(attname) FROM pg_attribute WHERE attrelid = 'public.%1'::regclass "
                                            "AND attnum > 0 AND NOT attisdropped AND attidentity = '' AND attgenerated = '' "
                                            "ORDER BY attnum LIMIT 1").arg(t));
        const bool con_empresa = f.con_empresa = bd.Valor(QStringLiteral("SELECT count(*) FROM pg_attribute WHERE attrelid = 'public.%1'::regclass "
                                                         "AND attname = 'codigo_empresa' AND NOT attisdropped").arg(t))
                                 == QLatin1String("1");
        const QString clave = bd.Valor(QStringLiteral(
            "SELECT string_agg(a.attname, ',' ORDER BY a.attnum) FROM pg_attribute a WHERE a.attrelid = 'public.%1'::regclass "
            "AND a.attnum > 0 AND NOT a.attisdropped AND CASE WHEN EXISTS (SELECT 1 FROM pg_index i WHERE i.indrelid = a.attrelid "
            "AND i.indisprimary) THEN a.attnum = ANY ((SELECT i.indkey FROM pg_index i WHERE i.indrelid = a.attrelid AND i.indisprimary)::int2[]) "
            "ELSE a.atttypid NOT IN ('json'::regtype, 'xml'::regtype, 'point'::regtype) END").arg(t));
        const QString donde = bd.Valor(QStringLiteral(
            "SELECT string_agg(format('%I IS NOT DISTINCT FROM %L::%s', a.attname, r.j ->> a.attname, format_type(a.atttypid, a.atttypmod)), "
            "' AND ' ORDER BY a.attnum) FROM (SELECT to_jsonb(x) AS j FROM public.%1 x %2 LIMIT 1) r, pg_attribute a "
            "WHERE a.attrelid = 'public.%1'::regclass AND a.attname = ANY (string_to_array('%3', ','))")
                                           .arg(t, con_empresa ? QStringLiteral("ORDER BY x.codigo_empresa = '01' DESC") : QString(), clave));
        if (!donde.isEmpty()) {
            f.donde = donde;
            if (con_empresa)
                f.empresa = bd.Valor(QStringLiteral("SELECT rtrim(codigo_empresa) FROM public.%1 WHERE %2 LIMIT 1").arg(t, donde));
        } else if (con_empresa) {
            f.empresa = QStringLiteral("01");  // the new row's
        }
        // The companies themselves (rows and logos) ask for the administration right alone.
        if (t == QLatin1String("gn_empresa") || t == QLatin1String("gn_empresa_imagen")) f.empresa.clear();
        filas << f;
    }
    return filas;
}

QString Sentencia(Operacion op, const Fila& f)
{
    switch (op) {
    case Insertar:
        if (f.donde == QLatin1String("false"))
            return f.con_empresa ? QStringLiteral("INSERT INTO %1 (codigo_empresa) VALUES ('01')").arg(f.tabla)
                                 : QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(f.tabla);
        return QStringLiteral("INSERT INTO %1 SELECT * FROM %1 WHERE %2 ON CONFLICT DO NOTHING").arg(f.tabla, f.donde);
    case Cambiar:
        return QStringLiteral("WITH x AS (UPDATE %1 SET %2 = %2 WHERE %3 RETURNING 1) SELECT count(*) FROM x").arg(f.tabla, f.columna, f.donde);
    case Borrar: return QStringLiteral("WITH x AS (DELETE FROM %1 WHERE %2 RETURNING 1) SELECT count(*) FROM x").arg(f.tabla, f.donde);
    case Bloquear: return QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 FOR UPDATE) x").arg(f.tabla, f.donde);
    case Compartir: return QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 FOR SHARE) x").arg(f.tabla, f.donde);
    default: return QStringLiteral("LOCK TABLE %1 IN %2 MODE").arg(f.tabla, QLatin1String(nombres_operacion[op]));
    }
    return {};
}

bool Entra(BaseDatosPrueba& bd, const QString& login)
{
    const QByteArray host = Socket_Cluster_Pruebas().toUtf8(), db = bd.Nombre().toUtf8(), usr = login.toUtf8(), pwd = bd.Clave().toUtf8();
    const char* claves[] = {"host", "dbname", "user", "password", nullptr};
    const char* valores[] = {host.constData(), db.constData(), usr.constData(), pwd.constData(), nullptr};
    PGconn* c = PQconnectdbParams(claves, valores, 0);
    const bool entra = PQstatus(c) == CONNECTION_OK;
    PQfinish(c);
    return entra;
}

// A session of the login inside one transaction that is undone; each try in its own savepoint.
class Intento {
public:
    Intento(BaseDatosPrueba& bd, const Quien& q)
        : s_(bd.Nombre(), q.login, bd.Clave())
    {
        if (s_.Conectada()) s_.Ejecuta(QStringLiteral("SET statement_timeout = '20s'; SET lock_timeout = '5s'; BEGIN"));
    }
    ~Intento()
    {
        if (s_.Conectada()) s_.Ejecuta(QStringLiteral("ROLLBACK"));
    }
    bool Conectada() const { return s_.Conectada(); }
    // True when the statement ran; refusal tells whether it failed on a right.
    bool Prueba(const QString& sql, QString* error, QString* valor, bool* rechazo)
    {
        const bool corrio = s_.Ejecuta(QStringLiteral("SAVEPOINT intento; ") + sql, error, valor);
        *rechazo = !corrio && s_.Estado_SQL() == Sin_Privilegio;
        s_.Ejecuta(QStringLiteral("ROLLBACK TO SAVEPOINT intento"));
        return corrio;
    }

private:
    Sesion s_;
};

class ModeloDerechos : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        central = new BaseDatosPrueba;
        central->Carga_Demostracion();
        central->Ejecuta(QStringLiteral("INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('02', 'Otra', '2')"));
        tienda = new BaseDatosPrueba(QStringLiteral("tienda"));
        tienda->Carga_Demostracion();
        otra_tienda = new BaseDatosPrueba(QStringLiteral("tienda"));

        const QString administrador = central->Crea_Login(QStringLiteral("adm"), true);
        const auto usuario_central = [](const QString& sufijo, const QStringList& derechos, const QString& empresa) {
            const QString login = central->Crea_Login(sufijo, false);
            const auto d = [&](const char* derecho) { return derechos.contains(QLatin1String(derecho)) ? 1 : 0; };
            central->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM, PERMITE_OPE, "
                                            "PERMITE_AUT, PERMITE_IMP, PERMITE_COS) VALUES ('%1', 'U', 'U', %2, %3, %4, %5, %6); "
                                            "INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', '%7')")
                                 .arg(login)
                                 .arg(d("ADM"))
                                 .arg(d("OPE"))
                                 .arg(d("AUT"))
                                 .arg(d("IMP"))
                                 .arg(d("COS"))
                                 .arg(empresa));
            return login;
        };
        const auto usuario_tienda = [](BaseDatosPrueba& bd, const QString& sufijo, int derecho, const QStringList& solo = {}) {
            const QString login = bd.Crea_Login(sufijo, false);
            const auto d = [&](const char* c) { return solo.isEmpty() ? derecho : solo.contains(QLatin1String(c)) ? 1 : 0; };
            bd.Ejecuta(QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC, "
                                      "PERMITE_CUA) VALUES ('%1', 'U', 'T', %2, %3, %4)")
                           .arg(login)
                           .arg(d("PED"))
                           .arg(d("FAC"))
                           .arg(d("CUA")));
            return login;
        };
        // Each right alone, of the demonstration's company: its tables' writes and locks, and no other's.
        de_la_central = {
            {"usuario que solo opera", usuario_central(QStringLiteral("opera"), {"OPE"}, "01"), false, false, true, {"OPE"}, {"01"}},
            {"usuario que solo autoriza", usuario_central(QStringLiteral("autoriza"), {"AUT"}, "01"), false, false, true, {"AUT"}, {"01"}},
            {"usuario que solo reimprime", usuario_central(QStringLiteral("reimprime"), {"IMP"}, "01"), false, false, true, {"IMP"}, {"01"}},
            {"usuario que solo ve costos", usuario_central(QStringLiteral("costos"), {"COS"}, "01"), false, false, true, {"COS"}, {"01"}},
            {"usuario que solo administra catálogos", usuario_central(QStringLiteral("catalogos"), {"ADM"}, "01"), false, false, true,
             {"ADM"}, {"01"}},
            {"usuario sin derechos", usuario_central(QStringLiteral("nada"), {}, "01"), false, false, true, {}, {"01"}},
            {"usuario de otra empresa (opera y autoriza)", usuario_central(QStringLiteral("otra"), {"OPE", "AUT"}, "02"), false, false,
             true, {"OPE", "AUT"}, {"02"}},
            {"administrador de otra empresa (ADM)", usuario_central(QStringLiteral("adm_otra"), {"ADM"}, "02"), false, false, true,
             {"ADM"}, {"02"}},
            {"login que no es usuario", central->Crea_Login(QStringLiteral("sin_fila"), false), false, false, false, {}, {}},
            {"usuario del intercambio", central->Crea_Login_Intercambio(), false, true, false, {}, {}},
            {"administrador", administrador, true, false, false, {}, {}},
        };
        de_la_tienda = {
            {"cajero con los derechos de la caja", usuario_tienda(*tienda, QStringLiteral("cajero"), 1), false, false, true,
             {"PED", "FAC", "CUA"}, {}},
            {"usuario de la tienda sin derechos", usuario_tienda(*tienda, QStringLiteral("nada"), 0), false, false, true, {}, {}},
            {"usuario de la tienda que solo toma pedidos", usuario_tienda(*tienda, QStringLiteral("pedidos"), 0, {"PED"}), false, false,
             true, {"PED"}, {}},
            {"usuario de la tienda que solo cuadra", usuario_tienda(*tienda, QStringLiteral("cuadra"), 0, {"CUA"}), false, false, true,
             {"CUA"}, {}},
            {"usuario de otra tienda", usuario_tienda(*otra_tienda, QStringLiteral("otra"), 1), false, false, false, {}, {}},
            {"login de la tienda que no es usuario", tienda->Crea_Login(QStringLiteral("sin_fila"), false), false, false, false, {}, {}},
            {"usuario del intercambio de la tienda", tienda->Crea_Login_Intercambio(), false, true, false, {}, {}},
            {"administrador", administrador, true, false, false, {}, {}},
        };
    }
    static void TearDownTestSuite()
    {
        delete otra_tienda;
        delete tienda;
        delete central;
        otra_tienda = tienda = central = nullptr;
    }

    // A savepoint undoes a try only if no check of who writes waits for the commit: the deferred
    // triggers fire for the owner's own writes alone.
    static void Sin_Chequeos_Diferidos(BaseDatosPrueba& bd)
    {
        EXPECT_EQ(bd.Valor(QStringLiteral("SELECT string_agg(t.tgrelid::regclass || '.' || t.tgname, ' ') FROM pg_trigger t "
                                          "JOIN pg_constraint c ON c.oid = t.tgconstraint WHERE t.tgdeferrable AND c.contype = 't' "
                                          "AND pg_get_triggerdef(t.oid) !~ 'pg_has_role\\(CURRENT_USER, ''kvl_propietario'''")),
                  QString());
    }

    // Each login on its own connection, in one transaction that is undone; cuerpo lists the cells
    // that differ from the model. Who cannot connect does nothing: only a user of another store is
    // meant to be kept out.
    template <class Cuerpo>
    static void Por_Login(BaseDatosPrueba& bd, const QString& tipo, const QList<Quien>& logins, Cuerpo cuerpo)
    {
        for (const Quien& q : logins) {
            if (!Entra(bd, q.login)) {
                EXPECT_FALSE(q.usuario || q.administrador || q.intercambio) << q.que << " no entra";
                continue;
            }
            Intento intento(bd, q);
            ASSERT_TRUE(intento.Conectada()) << q.que;
            QStringList diferencias;
            cuerpo(q, intento, diferencias);
            EXPECT_TRUE(diferencias.isEmpty()) << q.que << " (" << q.login.toStdString() << ") en la base " << tipo.toStdString()
                                               << ", " << diferencias.size() << " celdas:\n"
                                               << diferencias.join(QLatin1Char('\n')).toStdString();
        }
    }

    static void Tablas(BaseDatosPrueba& bd, const QString& tipo, const QList<Quien>& logins, bool sincronizada = false)
    {
        Sin_Chequeos_Diferidos(bd);
        const bool es_tienda = tipo == QLatin1String("store");
        const QMap<QString, Linea> modelo = Lee_Modelo(QStringLiteral("derechos"), tipo);
        const QStringList tablas = bd.Valor(QStringLiteral("SELECT string_agg(c.relname, ',' ORDER BY c.relname) FROM pg_class c "
                                                           "WHERE c.relnamespace = 'public'::regnamespace AND c.relkind IN ('r', 'p', 'v')"))
                                       .split(QLatin1Char(','), Qt::SkipEmptyParts);
        const QList<Fila> filas = Filas(bd, tablas);
        int con_fila = 0;
        for (const Fila& f : filas) con_fila += f.donde != QLatin1String("false") ? 1 : 0;
        EXPECT_GT(con_fila, es_tienda ? 20 : 60) << "la demostración llena pocas tablas de " << tipo.toStdString();

        Por_Login(bd, tipo, logins, [&](const Quien& q, Intento& intento, QStringList& diferencias) {
            for (const Fila& f : filas) {
                const Linea linea = modelo.value(f.tabla, {QStringLiteral("base"), {}});
                for (Operacion op : operaciones) {
                    const bool permitido = Escribe_Tabla(linea, q, f.empresa, es_tienda, op, sincronizada);
                    QString error, filas_tocadas;
                    bool rechazo = false;
                    const bool corrio = intento.Prueba(Sentencia(op, f), &error, &filas_tocadas, &rechazo);
                    // A copy that met its own key wrote nothing, but every check of who writes comes before the key's.
                    const bool hecho = corrio && (op == Insertar || Bloquea_Tabla(op) || filas_tocadas != QLatin1String("0"));
                    const QString celda = QStringLiteral("%1 %2 (%3 %4%5)")
                                              .arg(QLatin1String(nombres_operacion[op]), f.tabla, linea.clase, linea.deber,
                                                   f.empresa.isEmpty() ? QString() : QStringLiteral(", empresa ") + f.empresa);
                    if (!permitido && hecho)
                        diferencias << celda + QStringLiteral(": lo hizo");
                    // A working table's policy keeps each login to its own rows: a copy of another's is refused by it.
                    else if (permitido && rechazo && !error.contains(QLatin1String("row-level security")))
                        diferencias << celda + QStringLiteral(": rechazado: ") + error.trimmed();
                }
            }
        });
    }

    // The identity columns are filled only by the owner's functions: no login moves a sequence,
    // which would burn or reset the numbers those rows are ordered by.
    static void Secuencias(BaseDatosPrueba& bd, const QString& tipo, const QList<Quien>& logins)
    {
        const QStringList secuencias = bd.Valor(QStringLiteral("SELECT string_agg(c.oid::regclass::text, ',' ORDER BY c.oid::regclass::text) FROM pg_class c "
                                                               "WHERE c.relnamespace = 'public'::regnamespace AND c.relkind = 'S'"))
                                           .split(QLatin1Char(','), Qt::SkipEmptyParts);
        ASSERT_FALSE(secuencias.isEmpty());
        Por_Login(bd, tipo, logins, [&](const Quien&, Intento& intento, QStringList& diferencias) {
            for (const QString& s : secuencias)
                for (const QString& sql : {QStringLiteral("SELECT nextval('%1')"), QStringLiteral("SELECT setval('%1', 1)")}) {
                    QString error, valor;
                    bool rechazo = false;
                    if (intento.Prueba(sql.arg(s), &error, &valor, &rechazo) || !rechazo)
                        diferencias << sql.arg(s) + QStringLiteral(": corrió") + (error.isEmpty() ? QString() : QStringLiteral(": ") + error.trimmed());
                }
        });
    }

    // Each overload called with the demonstration's company and branch where it names them, Null for
    // the rest; a refusal is an error of insufficient privilege (the server's or the function's own).
    static void Funciones(BaseDatosPrueba& bd, const QString& tipo, const QList<Quien>& logins)
    {
        const bool es_tienda = tipo == QLatin1String("store");
        const QMap<QString, Linea> modelo = Lee_Modelo(QStringLiteral("ejecucion"), tipo);
        const QString argumento = QStringLiteral(
            "CASE WHEN n ~ 'empresa' THEN '''01''::' WHEN n ~ 'sucursal' THEN '''01''::' ELSE 'NULL::' END || format_type(t, NULL)");
        const QStringList llamadas =
            bd.Valor(QStringLiteral(
                         "SELECT string_agg(proname || '|' || (proargnames IS NOT NULL AND EXISTS (SELECT 1 FROM unnest(proargnames) a WHERE a ~ 'empresa')) || '|' || "
                         "CASE prokind WHEN 'p' THEN 'CALL ' ELSE 'SELECT ' END || quote_ident(proname) || '(' || "
                         "coalesce((SELECT string_agg(CASE WHEN p.provariadic <> 0 AND i = cardinality(p.proargtypes::oid[]) AND prokind <> 'p' "
                         "THEN 'VARIADIC ' ELSE '' END || %1, ', ' ORDER BY i) "
                         "FROM unnest(CASE prokind WHEN 'p' THEN coalesce(proallargtypes, proargtypes::oid[]) ELSE proargtypes::oid[] END, "
                         "CASE WHEN prokind = 'p' OR proallargtypes IS NULL THEN coalesce(proargnames, '{}') "
                         "ELSE (SELECT array_agg(proargnames[k] ORDER BY k) FROM generate_subscripts(proallargtypes, 1) k "
                         "WHERE proargmodes[k] IN ('i', 'b', 'v')) END) WITH ORDINALITY a(t, n, i)), '') || ')', ';' ORDER BY proname, oid) "
                         "FROM pg_proc p WHERE pronamespace = 'public'::regnamespace AND prosecdef")
                         .arg(argumento))
                .split(QLatin1Char(';'), Qt::SkipEmptyParts);
        ASSERT_FALSE(llamadas.isEmpty());

        Por_Login(bd, tipo, logins, [&](const Quien& q, Intento& intento, QStringList& diferencias) {
            for (const QString& l : llamadas) {
                const QString funcion = l.section(QLatin1Char('|'), 0, 0);
                const bool con_empresa = l.section(QLatin1Char('|'), 1, 1) == QLatin1String("true");
                const QString llamada = l.section(QLatin1Char('|'), 2);
                const Linea linea = modelo.value(funcion, {QStringLiteral("sin clase"), {}});
                const bool permitido = Ejecuta_Funcion(linea, q, con_empresa, es_tienda);
                QString error, valor;
                bool rechazo = false;
                intento.Prueba(llamada, &error, &valor, &rechazo);
                // A trigger's function runs only as its trigger fires, whoever writes.
                rechazo = rechazo || error.contains(QLatin1String("trigger functions can only be called as triggers"));
                const QString celda = QStringLiteral("EXECUTE %1 (%2 %3)").arg(llamada, linea.clase, linea.deber);
                if (!permitido && !rechazo)
                    diferencias << celda + QStringLiteral(": corrió") + (error.isEmpty() ? QString() : QStringLiteral(": ") + error.trimmed());
                else if (permitido && rechazo && error.contains(QLatin1String("permission denied for function")))
                    diferencias << celda + QStringLiteral(": sin derecho de ejecutarla");
            }
        });
    }

    static inline BaseDatosPrueba* central = nullptr;
    static inline BaseDatosPrueba* tienda = nullptr;
    static inline BaseDatosPrueba* otra_tienda = nullptr;
    static inline QList<Quien> de_la_central;
    static inline QList<Quien> de_la_tienda;
};

TEST_F(ModeloDerechos, CadaLoginEnCadaTablaDeLaCentral) { Tablas(*central, QStringLiteral("central"), de_la_central); }

TEST_F(ModeloDerechos, CadaLoginEnCadaTablaDeLaTienda) { Tablas(*tienda, QStringLiteral("store"), de_la_tienda); }

TEST_F(ModeloDerechos, CadaLoginEnCadaTablaDeLaTiendaSincronizada)
{
    tienda->Ejecuta(QStringLiteral("INSERT INTO PV_SINCRONIZACION (DESDE) VALUES (localtimestamp)"));
    Tablas(*tienda, QStringLiteral("store"), de_la_tienda, true);
    tienda->Ejecuta(QStringLiteral("DELETE FROM PV_SINCRONIZACION"));
}

// What a sale writes of its client still goes through on a synchronised store; nothing else of the
// copies a login's statement could sell by.
TEST_F(ModeloDerechos, LaTiendaSincronizadaSoloTomaDelCajeroLoQueEscribeUnaVenta)
{
    const Quien& cajero = de_la_tienda.at(0);
    const Quien& administrador = de_la_tienda.last();
    const QString cliente = QStringLiteral(" FROM PV_CLIENTE WHERE CODIGO_EMPRESA = '01' AND CODIGO_CLIENTE = "
                                           "(SELECT min(CODIGO_CLIENTE) FROM PV_CLIENTE WHERE CODIGO_EMPRESA = '01')");
    const QString nuevo = QStringLiteral(
        "INSERT INTO PV_CLIENTE (CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA, TELEFONO_CLIENTE, "
        "EXENTO_IVA, IVA_EN_PRECIO, DESCUENTO_CLIENTE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, PAGA_EN_CHEQUES, ACTUALIZAR_REGISTRO) "
        "SELECT CODIGO_EMPRESA, '777', 0, 'Nuevo', 'Ciudad', '5555', EXENTO_IVA, IVA_EN_PRECIO, %1, CODIGO_MONEDA, "
        "CODIGO_NIVEL_PRECIO, PAGA_EN_CHEQUES, 1 FROM PV_CLIENTE_OMISION WHERE CODIGO_EMPRESA = '01'");
    const QString precio = QStringLiteral("UPDATE PV_LISTA_PRECIO SET PRECIO_VENTA = 0.01 WHERE CODIGO_EMPRESA = '01'");
    ASSERT_EQ(tienda->Valor(QStringLiteral("SELECT count(*) FROM PV_CLIENTE_OMISION WHERE CODIGO_EMPRESA = '01'")), QStringLiteral("1"));
    struct Caso {
        const Quien* quien;
        bool sincronizada;
        QString sql;
        bool corre;
    };
    const Caso casos[] = {
        {&cajero, false, precio, true},
        {&cajero, true, precio, false},
        {&administrador, true, precio, true},
        {&cajero, true, QStringLiteral("UPDATE PV_CLIENTE SET NOMBRE_FACTURA = 'Otro', TELEFONO_CLIENTE = '1', ACTUALIZAR_REGISTRO = 1") +
                            cliente.mid(QStringLiteral(" FROM PV_CLIENTE").size()), true},
        {&cajero, true, QStringLiteral("UPDATE PV_CLIENTE SET DESCUENTO_CLIENTE = 100, ACTUALIZAR_REGISTRO = 1") +
                            cliente.mid(QStringLiteral(" FROM PV_CLIENTE").size()), false},
        {&cajero, true, QStringLiteral("DELETE") + cliente, false},
        {&cajero, true, nuevo.arg(QStringLiteral("DESCUENTO_CLIENTE")), true},
        {&cajero, true, nuevo.arg(QStringLiteral("DESCUENTO_CLIENTE + 50")), false},
        {&cajero, false, nuevo.arg(QStringLiteral("DESCUENTO_CLIENTE + 50")), true},
    };
    for (const Caso& c : casos) {
        tienda->Ejecuta(c.sincronizada ? QStringLiteral("INSERT INTO PV_SINCRONIZACION (DESDE) VALUES (localtimestamp) "
                                                        "ON CONFLICT DO NOTHING")
                                       : QStringLiteral("DELETE FROM PV_SINCRONIZACION"));
        Intento intento(*tienda, *c.quien);
        QString error, valor;
        bool rechazo = false;
        const bool corrio = intento.Prueba(c.sql, &error, &valor, &rechazo);
        EXPECT_EQ(corrio, c.corre) << c.quien->que << (c.sincronizada ? " (sincronizada): " : ": ") << c.sql.toStdString() << "\n"
                                   << error.toStdString();
        // A catalogue's grants leave the store users with the start of day (the forms keep their
        // options closed); a client's stay, and its trigger says what a sale may change.
        if (!c.corre) {
            const QString motivo = c.sql == precio ? QStringLiteral("permission denied for table pv_lista_precio")
                                                   : QStringLiteral("Los catálogos de esta tienda los carga el inicio de día");
            EXPECT_TRUE(rechazo && error.contains(motivo)) << error.toStdString();
        }
    }
    tienda->Ejecuta(QStringLiteral("DELETE FROM PV_SINCRONIZACION"));
}

// The creator rule's column of the model: a pending document of each kind, copied from the
// demonstration's under a number of its own and created by another operator, with its rows. The
// operator who did not create it changes nothing of it, by statement or by the procedures the forms
// call; its creator and an authoriser are not refused.
TEST_F(ModeloDerechos, UnDocumentoPendienteSoloLoCambiaSuCreadorOQuienAutoriza)
{
    const QMap<QString, Linea> modelo = Lee_Modelo(QStringLiteral("derechos"), QStringLiteral("central"));
    QMap<QString, QStringList> tablas;  // header -> its tables, itself first
    for (auto i = modelo.cbegin(); i != modelo.cend(); ++i)
        if (!i.value().documento.isEmpty()) {
            if (i.key() == i.value().documento) tablas[i.value().documento].prepend(i.key());
            else tablas[i.value().documento].append(i.key());
        }
    struct Documento {
        const char* encabezado;
        const char* estado;   // its state column and the state its operator edits
        const char* pendiente;
        QStringList procedimientos;  // as the forms call them; {columna} is the copy's value
        QStringList de_todos;        // what every operator may do of another's document
    };
    const Documento documentos[] = {
        {"fa_cotizacion_enc", "estado_cotizacion", "C",
         {QStringLiteral("SELECT fa_bloquea_cotizacion('01', '{codigo_sucursal}', {numero_cotizacion}, 'modificar')"),
          QStringLiteral("SELECT abc_FA_COTIZACION_ENC(p_modo_abc => 2, p_codigo_empresa => '01', p_codigo_sucursal => '{codigo_sucursal}', "
                         "p_numero_cotizacion => {numero_cotizacion})")},
         {QStringLiteral("SELECT fa_bloquea_cotizacion('01', '{codigo_sucursal}', {numero_cotizacion}, 'convertir en pedido')")}},
        {"fa_pedido_enc", "estado_pedido", "P",
         {QStringLiteral("SELECT fa_bloquea_pedido('01', '{codigo_sucursal}', {numero_pedido}, 'modificar')"),
          QStringLiteral("SELECT FA_Anula_Pedido('01', '{codigo_sucursal}', {numero_pedido}, NULL, NULL)")},
         {QStringLiteral("SELECT fa_bloquea_pedido('01', '{codigo_sucursal}', {numero_pedido}, 'facturar')")}},
        {"fa_devolucion_enc", "estado_devolucion", "P",
         {QStringLiteral("SELECT fa_bloquea_devolucion('01', '{codigo_sucursal}', {numero_devolucion}, 'eliminar')")}},
        {"fa_factura_enc", "estado_factura", "P",
         {QStringLiteral("SELECT abc_FA_FACTURA_ENC(p_modo_abc => 2, p_codigo_empresa => '01', p_codigo_sucursal => '{codigo_sucursal}', "
                         "p_codigo_serie => '{codigo_serie}', p_numero_factura => {numero_factura})"),
          QStringLiteral("SELECT abc_FA_FACTURA_LINEAS('01', '{codigo_sucursal}', '{codigo_serie}', {numero_factura})"),
          QStringLiteral("SELECT FA_Anula_Factura('01', '{codigo_sucursal}', '{codigo_serie}', {numero_factura}, NULL, NULL)")},
         {QStringLiteral("SELECT FA_Facturacion(p_codigo_empresa => '01', p_codigo_sucursal => '{codigo_sucursal}', "
                         "p_codigo_serie => '{codigo_serie}', p_numero_factura => {numero_factura})")}},
        {"in_movimiento_enc", "estado_movimiento", "P",
         {QStringLiteral("SELECT abc_IN_MOVIMIENTO_LINEAS('01', '{codigo_bodega}', '{codigo_tipo_movimiento}', {numero_movimiento}, "
                         "'{}', '{}', '{}', '{}')")}},
        {"in_ingreso_enc", "estado_ingreso", "P",
         {QStringLiteral("SELECT abc_IN_INGRESO_ENC(2, '01', '{codigo_sucursal}', '{codigo_tipo_ingreso}', {numero_ingreso})")}},
        {"in_traslado_bodega_enc", "estado_traslado", "P",
         {QStringLiteral("SELECT abc_IN_TRASLADO_BODEGA_ENC(2, '01', '{codigo_bodega}', {numero_traslado})")}},
        {"in_toma_fisica_enc", "estado_toma", "P", {QStringLiteral("SELECT in_bloquea_toma('01', {numero_toma}, 'modificar')")}},
        {"tmp_hoja_ctrl_enc", "estado_venta", "P",
         {QStringLiteral("SELECT tmp_bloquea_dia('01', '{codigo_sucursal}', '{fecha_venta}', 'modificar')")}},
    };
    ASSERT_EQ(tablas.size(), int(std::size(documentos))) << tablas.keys().join(QLatin1Char(' ')).toStdString();

    // The demonstration's month holds a document of every kind.
    BaseDatosPrueba bd;
    bd.Carga_Demostracion();
    const auto usuario = [&](const QString& sufijo, const char* derechos) {
        const QString login = bd.Crea_Login(sufijo, false);
        const QString d = QLatin1String(derechos);
        bd.Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM, PERMITE_OPE, PERMITE_AUT, "
                                  "PERMITE_IMP) VALUES ('%1', 'U', 'U', %2, %3, %4, %2); INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', '01')")
                       .arg(login, d == QLatin1String("todos") ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("1"),
                            d != QLatin1String("OPE") ? QStringLiteral("1") : QStringLiteral("0")));
        return login;
    };
    bd.Aplica_Carpeta(QStringLiteral("demo/mes/central"), {{QStringLiteral("kvl_usuario"), usuario(QStringLiteral("adm"), "todos")}});
    const QString login_creador = usuario(QStringLiteral("creador"), "OPE");
    const Quien otro{"otro usuario que solo opera", usuario(QStringLiteral("otro"), "OPE"), false, false, true, {"OPE"}, {"01"}};
    const Quien creador{"su creador, que solo opera", login_creador, false, false, true, {"OPE"}, {"01"}};
    // Who authorises operates too: the inventory's forms change a document with the operation right.
    const Quien autoriza{"usuario que opera y autoriza", usuario(QStringLiteral("autoriza"), "OPE,AUT"), false, false, true,
                         {"OPE", "AUT"}, {"01"}};

    int filas_probadas = 0;
    for (const Documento& d : documentos) {
        const QString h = QLatin1String(d.encabezado);
        SCOPED_TRACE(h.toStdString());
        ASSERT_TRUE(tablas.contains(h));
        const QStringList llave = bd.Valor(QStringLiteral(
            "SELECT string_agg(a.attname, ',' ORDER BY array_position(i.indkey::int2[], a.attnum)) FROM pg_index i "
            "JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY (i.indkey::int2[]) "
            "WHERE i.indrelid = 'public.%1'::regclass AND i.indisprimary").arg(h)).split(QLatin1Char(','));
        const QString numero = llave.last();
        const QString de_01 = QStringLiteral("codigo_empresa = '01'");
        ASSERT_NE(bd.Valor(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(h, de_01)), QStringLiteral("0"))
            << "la demostración no tiene " << d.encabezado;
        // The copy: the demonstration's first document of the company, pending, never authorised,
        // annulled, sent or printed, under the highest number plus a thousand (a day's register ten
        // years later).
        const QString tipo = bd.Valor(QStringLiteral("SELECT format_type(atttypid, NULL) FROM pg_attribute WHERE attrelid = "
                                                           "'public.%1'::regclass AND attname = '%2'").arg(h, numero));
        const QString nuevo = bd.Valor(QStringLiteral("SELECT max(%1) + %2 FROM %3").arg(numero, tipo == QLatin1String("date") ? QStringLiteral("3650") : QStringLiteral("1000"), h));
        const QString original = bd.Valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %1 LIMIT 1").arg(numero, h, de_01));
        const QString cambios = bd.Valor(QStringLiteral(
            "SELECT jsonb_object_agg(attname, CASE WHEN attname = '%1' THEN to_jsonb('%2'::text) WHEN attname = '%3' THEN to_jsonb('%4'::text) "
            "WHEN attname = 'usuario_creacion' THEN to_jsonb('%5'::text) WHEN attname = 'existencia_afectada' THEN to_jsonb('N'::text) END) "
            "FROM pg_attribute WHERE attrelid = 'public.%6'::regclass AND attnum > 0 AND NOT attisdropped AND (attname IN ('%1', '%3', "
            "'usuario_creacion', 'existencia_afectada', 'corr_impresion', 'valor_motivo', 'obs_cancelacion', 'numero_pedido') "
            "OR attname ~ '^(usuario|fecha)_(autoriz|cancel|salida|complet)')")
                                                    .arg(numero, nuevo, QLatin1String(d.estado), QLatin1String(d.pendiente), login_creador, h));
        const QString del_original = QStringLiteral("%1 = '%2' AND %3").arg(numero, original, de_01);
        const QString de_la_copia = QStringLiteral("%1 = '%2' AND %3").arg(numero, nuevo, de_01);
        QStringList filas;  // the copy's tables that hold rows of it
        for (const QString& t : tablas.value(h)) {
            // Each row of the original, with the copy's number (and, in the header, what makes it pending).
            bd.Ejecuta(QStringLiteral("INSERT INTO %1 SELECT (jsonb_populate_record(x, '%2'::jsonb)).* FROM %1 x WHERE "
                                            "(%3) IN (SELECT %3 FROM %4 WHERE %5)")
                                 .arg(t, t == h ? cambios : QStringLiteral("{\"%1\": \"%2\"}").arg(numero, nuevo),
                                      QStringList(llave).join(QLatin1Char(',')), h, del_original));
            if (bd.Valor(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(t, de_la_copia)) != QLatin1String("0")) filas << t;
        }
        ASSERT_TRUE(filas.contains(h)) << "sin copia de " << d.encabezado;
        ASSERT_EQ(bd.Valor(QStringLiteral("SELECT %1 || usuario_creacion FROM %2 WHERE %3").arg(QLatin1String(d.estado), h, de_la_copia)),
                  QLatin1String(d.pendiente) + login_creador);
        // The procedures' calls with the copy's key.
        const QString fila = bd.Valor(QStringLiteral("SELECT to_jsonb(x)::text FROM %1 x WHERE %2").arg(h, de_la_copia));
        const auto con_llave = [&](QStringList sentencias) {
            for (QString& sql : sentencias)
                for (const QString& c : llave)
                    sql.replace(QLatin1Char('{') + c + QLatin1Char('}'),
                                bd.Valor(QStringLiteral("SELECT rtrim('%1'::jsonb ->> '%2')").arg(fila, c)));
            return sentencias;
        };
        const QStringList llamadas = con_llave(d.procedimientos);
        // Posting another's invoice and invoicing another's order are every operator's.
        for (const QString& sql : con_llave(d.de_todos)) {
            Intento intento(bd, otro);
            QString error, valor;
            bool rechazo = false;
            intento.Prueba(sql, &error, &valor, &rechazo);
            EXPECT_FALSE(rechazo) << otro.que << ": " << sql.toStdString() << "\n" << error.toStdString();
        }
        for (const Quien* q : {&otro, &creador, &autoriza}) {
            const bool puede = q != &otro;
            Intento intento(bd, *q);
            ASSERT_TRUE(intento.Conectada()) << q->que;
            QStringList intentos = llamadas;
            for (const QString& t : filas) {
                const QString donde = QStringLiteral(" WHERE ") + de_la_copia;
                if (t == h) {
                    intentos << QStringLiteral("WITH x AS (DELETE FROM %1%2 RETURNING 1) SELECT count(*) FROM x").arg(t, donde);
                    continue;
                }
                const QString columna = bd.Valor(QStringLiteral("SELECT quote_ident(attname) FROM pg_attribute WHERE attrelid = "
                                                                      "'public.%1'::regclass AND attnum > 0 AND NOT attisdropped "
                                                                      "AND attidentity = '' ORDER BY attnum LIMIT 1").arg(t));
                intentos << QStringLiteral("WITH x AS (UPDATE %1 SET %2 = %2%3 RETURNING 1) SELECT count(*) FROM x").arg(t, columna, donde)
                         << QStringLiteral("WITH x AS (DELETE FROM %1%2 RETURNING 1) SELECT count(*) FROM x").arg(t, donde)
                         << QStringLiteral("INSERT INTO %1 SELECT * FROM %1%2 ON CONFLICT DO NOTHING").arg(t, donde);
            }
            QMap<QString, int> por_creador;  // a table's tries the creator rule refused
            for (const QString& sql : intentos) {
                QString error, valor;
                bool rechazo = false;
                const bool corrio = intento.Prueba(sql, &error, &valor, &rechazo);
                static const QRegularExpression de_tabla(QStringLiteral("(?:UPDATE|FROM|INTO) (\\w+)"));
                const QString tabla = de_tabla.match(sql).captured(1);
                ++filas_probadas;
                if (puede) {
                    EXPECT_FALSE(rechazo) << q->que << ": " << sql.toStdString() << "\n" << error.toStdString();
                    continue;
                }
                // The copy's own state may refuse a row first (a line invoiced in part, a transfer's
                // reception); nothing is done either way.
                EXPECT_FALSE(corrio && valor != QLatin1String("0")) << q->que << ": " << sql.toStdString() << " corrió: " << valor.toStdString();
                if (rechazo && (error.contains(QLatin1String("de otro usuario")) || error.contains(QLatin1String("fue cread")) || error.contains(QLatin1String("fueron cread"))))
                    ++por_creador[sql.startsWith(QLatin1String("SELECT")) ? QStringLiteral("procedimientos") : tabla];
            }
            if (!puede) {
                if (!llamadas.isEmpty()) EXPECT_EQ(por_creador.value(QStringLiteral("procedimientos")), llamadas.size());
                for (const QString& t : filas) EXPECT_GT(por_creador.value(t), 0) << t.toStdString();
            }
        }
        for (auto t = filas.crbegin(); t != filas.crend(); ++t)
            bd.Ejecuta(QStringLiteral("DELETE FROM %1 WHERE %2").arg(*t, de_la_copia));
    }
    EXPECT_GT(filas_probadas, 60);
}

TEST_F(ModeloDerechos, NingunLoginMueveUnaSecuencia)
{
    Secuencias(*central, QStringLiteral("central"), de_la_central);
    Secuencias(*tienda, QStringLiteral("store"), de_la_tienda);
}

TEST_F(ModeloDerechos, CadaLoginEnCadaFuncionDelPropietarioDeLaCentral)
{
    Funciones(*central, QStringLiteral("central"), de_la_central);
}

TEST_F(ModeloDerechos, CadaLoginEnCadaFuncionDelPropietarioDeLaTienda) { Funciones(*tienda, QStringLiteral("store"), de_la_tienda); }

}  // namespace
