/*
 * Gives each test its own PostgreSQL database, copied from a template, together with the roles
 * that use it, and drops them all when the object is destroyed. Setup and checks run as superuser
 * over one lazily opened connection, while the application code under test connects as an ordinary
 * login through a service entry. The constructor creates the database before any role, because
 * creating a role already runs SQL inside it. Failed SQL is recorded as a test failure and
 * execution goes on, so one broken statement can be followed by others that depend on it.
 */
#include "tests/support/BaseDatosPrueba.h"

#include "frame/db/Conexion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>
#include <QThread>

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

namespace {

QString Carpeta_Cluster() { return qEnvironmentVariable("KVL_PGDIR"); }

// The caller owns the result and must pass it to PQfinish, also after a failed connection: the
// failure is recorded but the connection object is still returned, and later queries on it simply
// fail.
pg_conn* Conecta_Superusuario(const QString& base)
{
    // These byte arrays must outlive the connect call, since valores only holds pointers into
    // them.
    const QByteArray host = Socket_Cluster_Pruebas().toUtf8();
    const QByteArray db = base.toUtf8();
    const char* claves[] = {"host", "user", "dbname", "client_encoding", nullptr};
    const char* valores[] = {host.constData(), "postgres", db.constData(), "UTF8", nullptr};
    PGconn* c = PQconnectdbParams(claves, valores, 0);
    if (PQstatus(c) != CONNECTION_OK) {
        ADD_FAILURE() << "No se pudo conectar al cluster de pruebas en " << host.constData() << ": "
                      << PQerrorMessage(c);
    }
    // Drops server notices, such as those of DROP ... IF EXISTS on a missing object, which would
    // otherwise go to stderr.
    PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
    return c;
}

// PQexec accepts several statements in one string, which is how whole SQL files run through here.
// It stops at the first error and, unless the text controls transactions itself, undoes the
// earlier statements too. The message is copied before PQclear, which frees it.
bool Ejecuta_En(PGconn* c, const QString& sql, QString* error = nullptr)
{
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    const auto estado = PQresultStatus(r);
    const bool ok = estado == PGRES_COMMAND_OK || estado == PGRES_TUPLES_OK;
    if (!ok && error) *error = QString::fromUtf8(PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

// The process's own service file: a fresh private file, removed when the process ends, so that an
// entry left by an earlier process (pids repeat) can never name this process's databases.
QString Archivo_Servicios()
{
    // Static, so every database of the process shares one file. The unique name exists only once
    // the file has been opened, hence the open before fileName.
    static QTemporaryFile archivo(QDir::temp().filePath(QStringLiteral("kvl_servicios_XXXXXX.conf")));
    if (!archivo.isOpen()) archivo.open();
    return archivo.fileName();
}

int contador = 0;

// The database-level rights (the store's group, who connects, the server's log settings), by
// kvl-db itself as an installation gets them.
void Aplica_Derechos_BD(const QString& base)
{
    QProcess kvl_db;
    kvl_db.setProcessChannelMode(QProcess::MergedChannels);
    kvl_db.start(qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/database/kvl-db"), {QStringLiteral("derechos"), base});
    // Waits without a time limit. A program that could not start also ends here, and the merged
    // channels put its error output in the failure text.
    if (!kvl_db.waitForFinished(-1) || kvl_db.exitStatus() != QProcess::NormalExit || kvl_db.exitCode() != 0)
        ADD_FAILURE() << "kvl-db derechos " << base.toStdString() << ": " << kvl_db.readAll().toStdString();
}

}  // namespace

// The host is the content of the cluster folder's "socket" file if it has any, otherwise the
// folder itself; libpq takes a host that starts with a slash as a socket directory.
QString Socket_Cluster_Pruebas()
{
    QFile archivo(Carpeta_Cluster() + QStringLiteral("/socket"));
    if (archivo.open(QIODevice::ReadOnly)) {
        const QString socket = QString::fromUtf8(archivo.readAll()).trimmed();
        if (!socket.isEmpty()) return socket;
    }
    return Carpeta_Cluster();
}

BaseDatosPrueba::BaseDatosPrueba(const QString& tipo)
    : tipo_(tipo)
{
    // The process id separates suites running at once and the counter separates databases within
    // one. For process 4120 the first is prueba_4120_1, with service PRUEBA_4120_1 and user
    // prueba_4120_1_usr.
    nombre_ = QStringLiteral("prueba_%1_%2").arg(QCoreApplication::applicationPid()).arg(++contador);
    servicio_ = nombre_.toUpper();
    usuario_ = nombre_ + QStringLiteral("_usr");
    const QString plantilla = tipo == QLatin1String("central") ? QStringLiteral("kvl_plantilla_central")
                                                               : QStringLiteral("kvl_plantilla_tienda");
    PGconn* c = Conecta_Superusuario(QStringLiteral("postgres"));
    QString error;
    bool creada = false;
    // Another suite may be copying the same template at this moment.
    for (int intento = 0; intento < 20 && !creada; ++intento) {
        // PostgreSQL refuses to copy a template that has other sessions. Whatever the error, it
        // tries up to 20 times with 250 ms pauses, about 5 seconds of waiting, and reports only
        // the last message.
        creada = Ejecuta_En(c, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 OWNER kvl_propietario").arg(nombre_, plantilla), &error);
        if (!creada) QThread::msleep(250);
    }
    if (!creada) ADD_FAILURE() << "CREATE DATABASE " << nombre_.toStdString() << ": " << error.toStdString();
    PQfinish(c);
    // A copy takes neither who connects to its template nor the template's settings.
    Aplica_Derechos_BD(nombre_);
    Crea_Rol(usuario_, false);

    // Appends, so the entries of databases created earlier in this process stay valid. The text
    // reaches the disk at the latest when servicios is destroyed at the end of the constructor,
    // before Conecta can need it.
    QFile servicios(Archivo_Servicios());
    if (servicios.open(QIODevice::Append)) {
        servicios.write(QStringLiteral("[%1]\nhost=%2\ndbname=%3\n\n")
                            .arg(servicio_, Socket_Cluster_Pruebas(), nombre_).toUtf8());
    }
    qputenv("PGSERVICEFILE", Archivo_Servicios().toUtf8());
}

BaseDatosPrueba::~BaseDatosPrueba()
{
    // The store's group and the writers' roles, named by the database's own functions, go with the database.
    const QString grupo = Es_Tienda() ? Valor(QStringLiteral("SELECT kvl_grupo_tienda()")) : QString();
    // Both names have to be read before the DROP DATABASE below, because the functions that give
    // them live in this database.
    const QStringList escritura = Valor(QStringLiteral("SELECT string_agg(rol, ' ') FROM kvl_grupos_escritura()"))
                                      .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (admin_) PQfinish(admin_);
    PGconn* c = Conecta_Superusuario(QStringLiteral("postgres"));
    // The database goes before the roles: PostgreSQL will not drop a role that still owns objects
    // or holds privileges in it. FORCE ends sessions a test left open.
    Ejecuta_En(c, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nombre_));
    if (!grupo.isEmpty()) Ejecuta_En(c, QStringLiteral("DROP ROLE IF EXISTS %1").arg(grupo));
    for (const QString& rol : escritura) Ejecuta_En(c, QStringLiteral("DROP ROLE IF EXISTS %1").arg(rol));
    // The escaped underscore ends the prefix: the pattern for prueba_4120_1 finds
    // prueba_4120_1_usr but not prueba_4120_10_usr.
    PGresult* r = PQexec(c, QStringLiteral("SELECT rolname FROM pg_roles WHERE rolname LIKE '%1\\_%%'")
                                 .arg(nombre_).toUtf8().constData());
    for (int i = 0; i < PQntuples(r); ++i)
        Ejecuta_En(c, QStringLiteral("DROP ROLE IF EXISTS %1").arg(QString::fromUtf8(PQgetvalue(r, i, 0))));
    PQclear(r);
    PQfinish(c);
}

pg_conn* BaseDatosPrueba::Admin()
{
    if (!admin_) admin_ = Conecta_Superusuario(nombre_);
    return admin_;
}

bool BaseDatosPrueba::Es_Tienda() const { return tipo_ != QLatin1String("central"); }

void BaseDatosPrueba::Crea_Rol(const QString& login, bool administrador)
{
    const QString grupos = administrador ? QStringLiteral("kvl_usuario, kvl_administrador")
                           : Es_Tienda() ? QStringLiteral("kvl_usuario_tienda")
                                         : QStringLiteral("kvl_usuario");
    Ejecuta(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE %3").arg(login, Clave(), grupos));
    if (Es_Tienda() && !administrador) Agrega_Usuario_Tienda(login);
    // As kvl_crea_login: a user row written before the login makes it one of the database's writers.
    Ejecuta(QStringLiteral("SELECT kvl_ajusta_escritura('%1')").arg(login));
}

QString BaseDatosPrueba::Crea_Login(const QString& sufijo, bool administrador)
{
    // Lower case because CREATE ROLE folds an unquoted name, while the kvl functions receive it as
    // a quoted string, where case counts.
    const QString login = nombre_ + QLatin1Char('_') + sufijo.toLower();
    Crea_Rol(login, administrador);
    return login;
}

void BaseDatosPrueba::Agrega_Usuario_Tienda(const QString& login)
{
    if (!Es_Tienda()) {
        ADD_FAILURE() << nombre_.toStdString() << " no es una base de datos de tienda";
        return;
    }
    Ejecuta(QStringLiteral("SELECT kvl_agrega_login_tienda('%1')").arg(login));
}

QString BaseDatosPrueba::Crea_Login_Intercambio(const QString& sufijo)
{
    const QString login = Crea_Login(sufijo, false);
    Concede_Intercambio(login);
    return login;
}

void BaseDatosPrueba::Concede_Intercambio(const QString& login)
{
    Ejecuta(QStringLiteral("SELECT kvl_concede_intercambio('%1')").arg(login));
}

bool BaseDatosPrueba::Conecta()
{
    // The application connects by service name, and libpq finds host and database in the file that
    // PGSERVICEFILE points to.
    DSN_BD = servicio_;
    return Conecta_BD(usuario_, Clave());
}

void BaseDatosPrueba::Ejecuta(const QString& sql)
{
    QString error;
    // A test that names GN_USUARIO_EMPRESA chooses Usuario()'s companies itself, from then on.
    const bool elige_empresas = sql.contains(QLatin1String("GN_USUARIO_EMPRESA"), Qt::CaseInsensitive) && sql.contains(usuario_);
    // On the first such statement the rows added automatically are removed, so the test starts
    // from an empty list. With companies 1 and 2 already assigned, a test that then inserts only 1
    // leaves the user with just 1. The flag is cleared first and is not set again here, so the
    // insert below no longer runs.
    if (elige_empresas && empresas_usuario_) {
        empresas_usuario_ = false;
        if (!Ejecuta_En(Admin(), QStringLiteral("DELETE FROM GN_USUARIO_EMPRESA WHERE USUARIO = '%1'").arg(usuario_), &error))
            ADD_FAILURE() << error.toStdString();
    }
    if (!Ejecuta_En(Admin(), sql, &error)) ADD_FAILURE() << sql.toStdString() << "\n" << error.toStdString();
    // Only a user of a company writes its rows: until then, once Usuario() is a user of the system,
    // it is a user of every company the test made, as the tests' user always was.
    if (empresas_usuario_ && !Es_Tienda()
        && !Ejecuta_En(Admin(), QStringLiteral("INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) "
                                               "SELECT u.USUARIO, e.CODIGO_EMPRESA FROM GN_USUARIO u, GN_EMPRESA e "
                                               "WHERE u.USUARIO = '%1' ON CONFLICT DO NOTHING").arg(usuario_), &error))
        ADD_FAILURE() << error.toStdString();
}

// Returns the first column of the first row as text. No rows, a NULL and a failed query all give
// an empty string, but only the failure is recorded.
QString BaseDatosPrueba::Valor(const QString& sql)
{
    PGresult* r = PQexec(Admin(), sql.toUtf8().constData());
    QString valor;
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        ADD_FAILURE() << sql.toStdString() << "\n" << PQresultErrorMessage(r);
    else if (PQntuples(r) > 0 && !PQgetisnull(r, 0, 0))
        valor = QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    return valor;
}

// One hash over the contents of all ordinary tables in schema public, to compare before and after
// an operation. Rows are sorted by their text, so physical order does not alter it, and an empty
// table still counts through the coalesce. Sequences and views are not covered. query_to_xml is
// what lets a single SELECT run a query built for each table.
QString BaseDatosPrueba::Huella()
{
    return Valor(QStringLiteral(
        "SELECT md5(string_agg(c.relname || ':' || (xpath('/row/h/text()', query_to_xml(format("
        "'SELECT md5(coalesce(string_agg(t::text, ''|'' ORDER BY t::text), '''')) AS h FROM %I.%I t', "
        "n.nspname, c.relname), false, true, '')))[1]::text, ',' ORDER BY c.relname)) "
        "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
        "WHERE c.relkind = 'r' AND n.nspname = 'public'"));
}

void BaseDatosPrueba::Carga_Demostracion()
{
    Aplica_Carpeta(QStringLiteral("demo/") + (tipo_ == QLatin1String("central") ? QStringLiteral("central") : QStringLiteral("store")));
}

void BaseDatosPrueba::Aplica_Carpeta(const QString& carpeta_sql, const QMap<QString, QString>& variables)
{
    const QDir carpeta(qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/database/") + carpeta_sql);
    // Name order is execution order, so the file names decide which script runs first.
    const QStringList archivos = carpeta.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (archivos.isEmpty()) ADD_FAILURE() << "sin archivos SQL en " << carpeta.path().toStdString();
    QMap<QString, QString> valores = variables;
    // Inserted last, so it replaces a kvl_equipo passed by the caller.
    valores.insert(QStringLiteral("kvl_equipo"), QStringLiteral("PRUEBA"));
    for (const QString& a : archivos) {
        QFile f(carpeta.filePath(a));
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << a.toStdString();
            continue;
        }
        QString texto = QString::fromUtf8(f.readAll());
        for (auto v = valores.cbegin(); v != valores.cend(); ++v) {
            // Copies, because replace changes the string in place and each form doubles a
            // different quote. The value O'Neil becomes 'O''Neil' where the script uses the
            // literal form and "O'Neil" where it uses the identifier form.
            QString literal = v.value();
            QString identificador = v.value();
            texto.replace(QStringLiteral(":'%1'").arg(v.key()), QLatin1Char('\'') + literal.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''));
            texto.replace(QStringLiteral(":\"%1\"").arg(v.key()),
                          QLatin1Char('"') + identificador.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'));
        }
        Ejecuta(texto);
    }
}

void BaseDatosPrueba::Corta_Sesiones()
{
    // Waits up to 5000 ms for each session to end, so they are normally gone on return. The
    // superuser connection running this query is excluded and stays usable.
    Valor(QStringLiteral("SELECT count(pg_terminate_backend(pid, 5000)) FROM pg_stat_activity "
                         "WHERE datname = '%1' AND pid <> pg_backend_pid()").arg(nombre_));
}
