/*
 * Runs SQL for the sync over one libpq connection and hands failures back as text instead of
 * showing them. Conecta must succeed first: the statement methods pass through Sin_Conexion and
 * give up with a message when there is no live connection. Bound values travel through
 * ValoresLibpq, which turns QVariants into the parallel arrays libpq expects. Errors are collected
 * from the result or from the connection and pass through Limpia, which uses the password
 * remembered in clave_. A transaction is opened with Inicia or Inicia_Instantanea and ended with
 * Confirma or Deshace on the same object.
 */
#include "sync/EnlaceBD.h"

#include <QDate>
#include <QDateTime>

#include <libpq-fe.h>

#include <vector>

namespace {

// Builds "primary (detail) [first context line]". A field the server did not send comes back null
// and reads as empty text, so its brackets are left out; without a primary message the result's
// whole message stands in.
QString Texto_Error_Resultado(const PGresult* r)
{
    QString texto = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)).trimmed();
    if (texto.isEmpty()) texto = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    const QString detalle = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_DETAIL)).trimmed();
    const QString contexto = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_CONTEXT)).trimmed();
    if (!detalle.isEmpty()) texto += QStringLiteral(" (") + detalle + QLatin1Char(')');
    if (!contexto.isEmpty()) texto += QStringLiteral(" [") + contexto.section(QLatin1Char('\n'), 0, 0) + QLatin1Char(']');
    return texto;
}

// Dates are written year first, so the server reads them the same under any DateStyle. A QDateTime
// keeps its milliseconds but carries no offset, and a bool goes as "1" or "0".
QByteArray Texto_Valor(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
    case QMetaType::Bool: return v.toBool() ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
    default: return v.toString().toUtf8();
    }
}

}  // namespace

// The four arrays run in step, one entry per value. Each pointer aims into the byte array kept in
// datos, so this object must outlive the libpq call. An empty text is not NULL: it gets a real
// pointer with length 0, and only a null QVariant gets nullptr.
ValoresLibpq::ValoresLibpq(const QList<QVariant>& valores)
{
    datos.reserve(valores.size());
    for (const QVariant& v : valores) {
        if (v.isNull()) {
            datos.append(QByteArray());
            punteros.push_back(nullptr);
            largos.push_back(0);
            formatos.push_back(0);
            continue;
        }
        const bool binario = v.typeId() == QMetaType::QByteArray;
        datos.append(binario ? v.toByteArray() : Texto_Valor(v));
        punteros.push_back(datos.last().constData());
        largos.push_back(int(datos.last().size()));
        formatos.push_back(binario ? 1 : 0);
    }
}

EnlaceBD::~EnlaceBD()
{
    Desconecta();
}

bool EnlaceBD::Conecta(const ParametrosBD& p, QString* error)
{
    Desconecta();
    // Kept before the attempt, because the text of a failed connection is masked with it too.
    clave_ = p.clave;
    QByteArray host = p.servidor.trimmed().toUtf8();
    QByteArray puerto;
    // "host:port" unless it is a socket folder, which may hold ':' in its path.
    if (!host.startsWith('/')) {
        // The last colon splits: "srv:5433" gives host "srv" and port "5433". A colon in first
        // place is not taken as a separator.
        const qsizetype dos_puntos = host.lastIndexOf(':');
        if (dos_puntos > 0) {
            puerto = host.mid(dos_puntos + 1);
            host.truncate(dos_puntos);
        }
    }
    const QByteArray usuario = p.usuario.toUtf8();
    QByteArray clave = p.clave.toUtf8();
    const QByteArray base = p.base.toUtf8();
    // claves and valores are matched by position, so an option added to one needs its value at the
    // same place in the other. With these keepalives a silent TCP peer is given up after about 30
    // + 3 x 10 = 60 seconds of idleness.
    std::vector<const char*> claves = {"application_name", "connect_timeout", "client_encoding", "options",
                                       "keepalives", "keepalives_idle", "keepalives_interval", "keepalives_count"};
    // ISO dates, hex bytea and literal backslashes: the exchange files rely on the server's text of these.
    // The sync's statements stream or post rows once: compiling them (JIT) costs more than it saves.
    std::vector<const char*> valores = {"KVL_SYNC", "60", "UTF8",
                                        "-c standard_conforming_strings=on -c datestyle=ISO,YMD -c bytea_output=hex "
                                        "-c intervalstyle=postgres -c jit=off",
                                        "1", "30", "10", "3"};
    // A setting left empty is not passed, so libpq falls back on its own default for it. The
    // vectors hold bare pointers, which is why host, puerto and the others are named variables
    // that live until the connect call.
    if (!host.isEmpty()) { claves.push_back("host"); valores.push_back(host.constData()); }
    if (!puerto.isEmpty()) { claves.push_back("port"); valores.push_back(puerto.constData()); }
    if (!usuario.isEmpty()) { claves.push_back("user"); valores.push_back(usuario.constData()); }
    if (!clave.isEmpty()) { claves.push_back("password"); valores.push_back(clave.constData()); }
    if (!base.isEmpty()) { claves.push_back("dbname"); valores.push_back(base.constData()); }
    claves.push_back(nullptr);
    valores.push_back(nullptr);
    // The final 0 makes libpq take dbname literally instead of expanding it as a connection
    // string.
    c_ = PQconnectdbParams(claves.data(), valores.data(), 0);
    // libpq has its own copy by now, so this one is overwritten; clave_ stays because Limpia needs
    // it.
    clave.fill('\0');
    if (PQstatus(c_) != CONNECTION_OK) {
        if (error)
            *error = Limpia(QStringLiteral("No se pudo conectar a la base de datos %1 en %2: %3")
                                .arg(p.base, p.servidor, QString::fromUtf8(PQerrorMessage(c_)).trimmed()));
        // Even a failed attempt leaves an object to free, and its message has to be read before
        // this call.
        Desconecta();
        return false;
    }
    // Without a processor of its own libpq prints notices to stderr; here they are dropped.
    PQsetNoticeProcessor(c_, [](void*, const char*) {}, nullptr);
    return true;
}

void EnlaceBD::Desconecta()
{
    if (c_) PQfinish(c_);
    // Nulling the pointer lets Conecta, the caller and the destructor all call this without a
    // double free. clave_ is left, so texts can still be masked afterwards.
    c_ = nullptr;
}

bool EnlaceBD::Conectado() const
{
    // This is the state libpq last saw, with no round trip: a server lost since then shows up only
    // at the next statement.
    return c_ && PQstatus(c_) == CONNECTION_OK;
}

// The connection is lent, not handed over: the destructor still finishes it. Null before Conecta
// and after Desconecta.
pg_conn* EnlaceBD::Crudo()
{
    return c_;
}

QString EnlaceBD::Limpia(QString texto) const
{
    // Replacing an empty text would insert the mask between all characters, hence the test. Any
    // match is masked, even inside a word: with the password "sol", "consola" becomes
    // "con********a".
    if (clave_.size() >= 1) texto.replace(clave_, QStringLiteral("********"));
    return texto;
}

QString EnlaceBD::Error_De(const pg_result* r) const
{
    return r ? Limpia(Texto_Error_Resultado(r)) : Error_Actual();
}

QString EnlaceBD::Error_Actual() const
{
    if (!c_) return QStringLiteral("No hay conexión con la base de datos");
    return Limpia(QString::fromUtf8(PQerrorMessage(c_)).trimmed());
}

namespace {

// Returns true when the caller has to stop.
bool Sin_Conexion(const EnlaceBD& e, QString* error)
{
    if (e.Conectado()) return false;
    if (error) *error = QStringLiteral("No hay conexión con la base de datos");
    return true;
}

}  // namespace

bool EnlaceBD::Ejecuta(const QString& sql, const QList<QVariant>& valores, QString* error)
{
    if (Sin_Conexion(*this, error)) return false;
    // Must stay a named local: libpq reads its arrays during the call below.
    const ValoresLibpq v(valores);
    // No parameter types are given, so the server infers them from the statement; a cast such as
    // $1::date settles a doubtful one. This protocol takes a single statement per call.
    PGresult* r = PQexecParams(c_, sql.toUtf8().constData(), v.Cuantos(), nullptr, v.punteros.data(),
                               v.largos.data(), v.formatos.data(), 0);
    const auto estado = PQresultStatus(r);
    const bool ok = estado == PGRES_COMMAND_OK || estado == PGRES_TUPLES_OK;
    if (!ok && error) *error = Error_De(r);
    PQclear(r);
    return ok;
}

// Statements sent together form one implicit transaction unless the text has its own BEGIN or
// COMMIT, so an error also undoes those before it.
bool EnlaceBD::Ejecuta_Lote(const QString& sql, QString* error)
{
    if (Sin_Conexion(*this, error)) return false;
    if (!PQsendQuery(c_, sql.toUtf8().constData())) {
        if (error) *error = Error_Actual();
        return false;
    }
    // Read every result to the end so that the connection is ready for the next statement.
    bool ok = true;
    while (PGresult* r = PQgetResult(c_)) {
        const auto estado = PQresultStatus(r);
        // Only the first failure is reported. An empty statement, such as a text of comments
        // alone, counts as success.
        if (ok && estado != PGRES_COMMAND_OK && estado != PGRES_TUPLES_OK && estado != PGRES_EMPTY_QUERY) {
            ok = false;
            if (error) *error = Error_De(r);
        }
        PQclear(r);
    }
    // A connection that dropped on the way is a failure even if no result said so.
    if (ok && PQstatus(c_) != CONNECTION_OK) {
        ok = false;
        if (error) *error = Error_Actual();
    }
    return ok;
}

// An empty list means either no rows or a failure. Only error tells them apart, and success does
// not clear it, so pass it in empty.
QList<QStringList> EnlaceBD::Filas(const QString& sql, const QList<QVariant>& valores, QString* error)
{
    QList<QStringList> filas;
    if (Sin_Conexion(*this, error)) return filas;
    const ValoresLibpq v(valores);
    PGresult* r = PQexecParams(c_, sql.toUtf8().constData(), v.Cuantos(), nullptr, v.punteros.data(),
                               v.largos.data(), v.formatos.data(), 0);
    if (PQresultStatus(r) == PGRES_TUPLES_OK) {
        const int n = PQntuples(r), m = PQnfields(r);
        filas.reserve(n);
        for (int i = 0; i < n; ++i) {
            QStringList fila;
            fila.reserve(m);
            for (int k = 0; k < m; ++k) fila.append(QString::fromUtf8(PQgetvalue(r, i, k), PQgetlength(r, i, k)));
            filas.append(fila);
        }
    } else if (PQresultStatus(r) != PGRES_COMMAND_OK && error) {
        *error = Error_De(r);
    }
    PQclear(r);
    return filas;
}

// A null QVariant covers no row, a NULL and a failure alike. Any other value is the server's text,
// so a boolean arrives as "t" or "f". The whole result is fetched even though one cell is used.
QVariant EnlaceBD::Valor(const QString& sql, const QList<QVariant>& valores, QString* error)
{
    if (Sin_Conexion(*this, error)) return {};
    const ValoresLibpq v(valores);
    PGresult* r = PQexecParams(c_, sql.toUtf8().constData(), v.Cuantos(), nullptr, v.punteros.data(),
                               v.largos.data(), v.formatos.data(), 0);
    QVariant valor;
    if (PQresultStatus(r) == PGRES_TUPLES_OK) {
        if (PQntuples(r) > 0 && PQnfields(r) > 0 && !PQgetisnull(r, 0, 0))
            valor = QString::fromUtf8(PQgetvalue(r, 0, 0), PQgetlength(r, 0, 0));
    } else if (PQresultStatus(r) != PGRES_COMMAND_OK && error) {
        *error = Error_De(r);
    }
    PQclear(r);
    return valor;
}

bool EnlaceBD::Inicia(QString* error)
{
    // BEGIN inside an open transaction is just a warning to the server, and warnings are dropped,
    // so this returns true and the first COMMIT ends everything.
    return Ejecuta(QStringLiteral("BEGIN"), {}, error);
}

bool EnlaceBD::Inicia_Instantanea(QString* error)
{
    // Under this level, updating a row that another transaction changed after the snapshot fails,
    // and the whole transaction has to be rolled back.
    return Ejecuta(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ"), {}, error);
}

bool EnlaceBD::Confirma(QString* error)
{
    if (Sin_Conexion(*this, error)) return false;
    // Sent directly rather than through Ejecuta because the command tag is needed, which Ejecuta
    // does not return.
    PGresult* r = PQexec(c_, "COMMIT");
    // COMMIT of a failed transaction answers "ROLLBACK" without an error: nothing was kept.
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK && qstrcmp(PQcmdStatus(r), "COMMIT") == 0;
    if (!ok && error) {
        *error = PQresultStatus(r) == PGRES_COMMAND_OK
                     ? QStringLiteral("La transacción había fallado y se deshizo")
                     : Error_De(r);
    }
    PQclear(r);
    return ok;
}

// Meant for failure paths: it reports nothing and can be called with no connection or no
// transaction open.
void EnlaceBD::Deshace()
{
    if (!c_ || PQstatus(c_) != CONNECTION_OK) return;
    // Idle means there is nothing to undo. A transaction in error is not idle and does need the
    // ROLLBACK before the connection can be used again.
    if (PQtransactionStatus(c_) == PQTRANS_IDLE) return;
    PQclear(PQexec(c_, "ROLLBACK"));
}
