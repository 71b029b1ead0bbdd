/*
 * Runs statements and COPY transfers over one libpq connection, turning each failure into text
 * that passes through Limpia before it reaches the caller. Conecta must succeed first: Ejecuta,
 * Ejecuta_Lote, Filas, Valor and Confirma check for an open connection themselves, while the
 * prepared and COPY methods go straight to libpq. Those come in sequences: Prepara then
 * Recorre_Preparada, and an Inicia_Copia_ method followed by its reads or sends until the copy
 * ends. libpq takes one command at a time, so these methods drain the pending results before
 * giving the connection back. Results are freed here, and error text is taken from them before
 * that.
 */
#include "frame/db/EnlaceBD.h"

#include "frame/db/Libpq.h"

#include <libpq-fe.h>

namespace {

// The seconds a job waits for its server before the connection fails.
constexpr int Espera_Enlace = 60;

QString Texto_Error_Campos(const Campos_Error& e, pg_conn* c)
{
    // The job's messages reach the run log, standard error and the window's boxes: the system's own
    // words for what the database refused, or a procedure's own refusal as it raised it, never the
    // server's detail or where in a procedure it arose.
    return Texto_Error_BD(e, c).trimmed();
}

const QString Texto_Sin_Enlace = QStringLiteral("No hay conexión con la base de datos");

// Why the server or the client library refused a connection, in the operator's words: the
// library's text is English. A text it does not know keeps the library's words after a Spanish
// sentence.
QString Motivo_Conexion(const QString& texto, FalloConexion* fallo)
{
    const auto tiene = [&](const char* s) { return texto.contains(QLatin1String(s), Qt::CaseInsensitive); };
    // Sets the category and gives back the sentence together, so the two always agree. It writes
    // through fallo unchecked, so the caller must pass a real pointer.
    const auto es = [&](FalloConexion f, const char* motivo) {
        *fallo = f;
        return QString::fromUtf8(motivo);
    };
    // Both fragments are required because the name stands between them, as in: database "ventas"
    // does not exist. The first test that matches decides, so a new one has to be placed with the
    // others in mind.
    if (tiene("database") && tiene("does not exist")) return es(FalloConexion::Base, "la base de datos no existe en ese servidor");
    if (tiene("role") && tiene("does not exist")) return es(FalloConexion::Usuario, "el usuario no existe en ese servidor");
    if (tiene("authentication failed") || tiene("no password supplied"))
        return es(FalloConexion::Clave, "el servidor no aceptó el usuario o la contraseña");
    if (tiene("no pg_hba.conf entry"))
        return es(FalloConexion::Usuario, "el servidor no admite que este equipo entre con ese usuario a esa base de datos");
    if (tiene("could not translate host name")) return es(FalloConexion::Servidor, "no se encontró el servidor por su nombre");
    if (tiene("timeout expired")) return es(FalloConexion::Servidor, "el servidor no respondió a tiempo");
    if (tiene("Network is unreachable") || tiene("No route to host"))
        return es(FalloConexion::Servidor, "no hay ruta de red hasta el servidor");
    if (tiene("Connection refused") || tiene("No such file or directory"))
        return es(FalloConexion::Servidor, "el servidor de base de datos no está en marcha o no escucha en esa dirección");
    // libpq's text can span several lines; simplified() folds line breaks and runs of blanks into
    // single spaces, so the reason fits inside the parentheses.
    const QString una_linea = texto.simplified();
    return es(FalloConexion::Otro, "el servidor o el cliente de PostgreSQL rechazó la conexión (") + una_linea + QLatin1Char(')');
}

}  // namespace

// Row 0 is the only row there is: in single-row mode each result carries just one.
bool FilaBD::Nulo(int campo) const { return PQgetisnull(r_, 0, campo); }

// The bytes belong to the result, which Recorre_Preparada clears as soon as recibe returns, so a
// receiver must copy what it keeps. A NULL also reads as an empty string here; only Nulo tells
// them apart.
const char* FilaBD::Valor(int campo) const { return PQgetvalue(r_, 0, campo); }

// Length in bytes, not characters: "ñ" in UTF-8 counts 2.
int FilaBD::Largo(int campo) const { return PQgetlength(r_, 0, campo); }

EnlaceBD::~EnlaceBD()
{
    Desconecta();
}

bool EnlaceBD::Conecta(const ParametrosBD& p, QString* error)
{
    Desconecta();
    // Kept before the attempt, because the message of a failed connection already goes through
    // Limpia, which masks this value.
    clave_ = p.clave;
    fallo_ = FalloConexion::Ninguno;
    QByteArray host = p.servidor.trimmed().toUtf8();
    QByteArray puerto;
    // "host:port" unless it is a socket folder, which may hold ':' in its path.
    if (!host.startsWith('/')) {
        // "srv:5433" becomes host "srv" and port "5433". With no colon, or with one only at the
        // start, the host stays whole and the port empty.
        const qsizetype dos_puntos = host.lastIndexOf(':');
        if (dos_puntos > 0) {
            puerto = host.mid(dos_puntos + 1);
            host.truncate(dos_puntos);
        }
    }
    ClavesLibpq claves = {{"application_name", QByteArrayLiteral("KVL_SYNC")},
                          {"host", host},
                          {"port", puerto},
                          {"user", p.usuario.toUtf8()},
                          {"password", p.clave.toUtf8()},
                          {"dbname", p.base.toUtf8()}};
    // ISO dates, hex bytea and literal backslashes: the exchange files rely on the server's text of these.
    // The sync's statements stream or post rows once: compiling them (JIT) costs more than it saves.
    c_ = Abre_Libpq(claves, QByteArrayLiteral("-c datestyle=ISO,YMD -c bytea_output=hex -c intervalstyle=postgres -c jit=off"),
                    Espera_Enlace, AperturaLibpq::Bloqueante);
    // Overwrites the parameter values, the password among them, before the list releases its
    // memory. The copy in clave_ stays, since later error texts are masked with it.
    for (auto& clave : claves) clave.second.fill('\0');
    if (PQstatus(c_) != CONNECTION_OK) {
        // The reason is read while the connection object still exists, as Desconecta below
        // destroys it along with its error text. fallo_ survives that and remains available
        // through Fallo_Conexion.
        const QString motivo = Motivo_Conexion(Error_Libpq(c_), &fallo_);
        if (error)
            *error = Limpia(QStringLiteral("No se pudo conectar a la base de datos %1 en %2: %3")
                                .arg(p.base, p.servidor.isEmpty() ? QStringLiteral("el servidor local") : p.servidor, motivo));
        Desconecta();
        return false;
    }
    // libpq's default processor prints the server's notices and warnings on standard error; this
    // empty one drops them.
    PQsetNoticeProcessor(c_, [](void*, const char*) {}, nullptr);
    return true;
}

void EnlaceBD::Desconecta()
{
    // Frees the COPY row as well, so a view given by Lee_Copia dies here. Both pointers end up
    // null, which lets Conecta, a failed attempt and the destructor call this in any order and
    // repeatedly.
    Libera_Fila_Copia();
    if (c_) PQfinish(c_);
    c_ = nullptr;
}

bool EnlaceBD::Conectado() const
{
    // Asks libpq for its last known state without contacting the server: a link that has dropped
    // still counts as connected until an operation fails on it.
    return c_ && PQstatus(c_) == CONNECTION_OK;
}

QString EnlaceBD::Limpia(QString texto) const
{
    return Oculta_Clave(texto, clave_);
}

QString Oculta_Clave(const QString& texto, const QString& clave, const QString& mascara)
{
    // An empty text is found at every position, so the search below could not work with it.
    if (clave.isEmpty()) return texto;
    const auto de_palabra = [](QChar c) { return c.isLetterOrNumber() || c.isMark(); };
    // A neighbouring letter matters only on a side where the password itself has a letter or
    // digit. With "x", the one inside "conexión" stays and the one in "clave x" is masked; "#1" is
    // masked even in "a#1".
    const bool une_inicio = de_palabra(clave.front());
    const bool une_fin = de_palabra(clave.back());
    QString r;
    qsizetype copiado = 0;
    // Logs upper-case paths and servers echo names in their own case: the password shows in any case.
    for (qsizetype i = texto.indexOf(clave, 0, Qt::CaseInsensitive); i >= 0;
         i = texto.indexOf(clave, i, Qt::CaseInsensitive)) {
        const qsizetype fin = i + clave.size();
        const bool suelta = (!une_inicio || i == 0 || !de_palabra(texto.at(i - 1)))
            && (!une_fin || fin == texto.size() || !de_palabra(texto.at(fin)));
        if (!suelta) {
            // Moves on by one character, not by the password's length, so that an overlapping
            // occurrence is still found: for "a-a" in "ba-a-a" the match at 1 is rejected and the
            // one at 3 is masked, giving "ba-********".
            ++i;
            continue;
        }
        r += QStringView(texto).mid(copiado, i - copiado);
        r += mascara;
        // The search goes on in the original text after the match, so the mask just written is
        // never searched.
        copiado = i = fin;
    }
    if (copiado == 0) return texto;
    r += QStringView(texto).mid(copiado);
    return r;
}

QString EnlaceBD::Error_De(const pg_result* r) const
{
    // Must run before PQclear, as the fields are read from the result itself. A null result means
    // libpq could not produce one, and then the connection holds the reason.
    return r ? Limpia(Texto_Error_Campos(Lee_Campos_Error(r), c_)) : Error_Actual();
}

QString EnlaceBD::Error_Actual() const
{
    if (!c_) return Texto_Sin_Enlace;
    return Limpia(Error_Libpq(c_));
}

namespace {

// True means the caller must give up: there is no usable connection and *error already says so.
bool Sin_Conexion(const EnlaceBD& e, QString* error)
{
    if (e.Conectado()) return false;
    if (error) *error = Texto_Sin_Enlace;
    return true;
}

}  // namespace

bool EnlaceBD::Ejecuta(const QString& sql, const QList<QVariant>& valores, QString* error)
{
    if (Sin_Conexion(*this, error)) return false;
    // Owns the bytes that the parameter arrays point to, so it has to outlive the PQexecParams
    // call.
    const ValoresLibpq v(valores);
    PGresult* r = PQexecParams(c_, sql.toUtf8().constData(), v.Cuantos(), nullptr, v.punteros.data(),
                               v.largos.data(), v.formatos.data(), 0);
    const auto estado = PQresultStatus(r);
    // Rows count as success too, so a SELECT can be run for its effects; its rows are discarded
    // with the result.
    const bool ok = estado == PGRES_COMMAND_OK || estado == PGRES_TUPLES_OK;
    if (!ok && error) *error = Error_De(r);
    PQclear(r);
    return ok;
}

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
        // Only the first failure is reported. An empty query is accepted, so a batch holding
        // nothing but blanks or comments succeeds.
        if (ok && estado != PGRES_COMMAND_OK && estado != PGRES_TUPLES_OK && estado != PGRES_EMPTY_QUERY) {
            ok = false;
            if (error) *error = Error_De(r);
        }
        PQclear(r);
    }
    // A link lost midway can end the results without a failed one among them; the connection's
    // state reveals it.
    if (ok && PQstatus(c_) != CONNECTION_OK) {
        ok = false;
        if (error) *error = Error_Actual();
    }
    return ok;
}

QList<QStringList> EnlaceBD::Filas(const QString& sql, const QList<QVariant>& valores, QString* error)
{
    // No rows and a failure both return an empty list. *error is written only on failure, so a
    // caller that needs to tell them apart must pass it in empty.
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

QVariant EnlaceBD::Valor(const QString& sql, const QList<QVariant>& valores, QString* error)
{
    if (Sin_Conexion(*this, error)) return {};
    const ValoresLibpq v(valores);
    PGresult* r = PQexecParams(c_, sql.toUtf8().constData(), v.Cuantos(), nullptr, v.punteros.data(),
                               v.largos.data(), v.formatos.data(), 0);
    QVariant valor;
    if (PQresultStatus(r) == PGRES_TUPLES_OK) {
        // A NULL, an empty result and a failure all give a null QVariant, whereas an empty text
        // gives a valid one. Other types arrive as the server's text, so the number 5 comes back
        // as "5".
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
    return Ejecuta(QStringLiteral("BEGIN"), {}, error);
}

bool EnlaceBD::Inicia_Instantanea(QString* error)
{
    return Ejecuta(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ"), {}, error);
}

bool EnlaceBD::Confirma(QString* error)
{
    if (Sin_Conexion(*this, error)) return false;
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

void EnlaceBD::Deshace()
{
    if (!c_ || PQstatus(c_) != CONNECTION_OK) return;
    // Outside a transaction ROLLBACK would only draw a warning from the server. An open or failed
    // transaction is rolled back, so this can be called after any error.
    if (PQtransactionStatus(c_) == PQTRANS_IDLE) return;
    PQclear(PQexec(c_, "ROLLBACK"));
}

// ---------------------------------------------------------------------------------------------
// Statements read a row at a time, and COPY

bool EnlaceBD::Prepara(const QString& sql, int valores, std::vector<unsigned>* tipos, QStringList* nombres, QString* error)
{
    // The unnamed statement lasts only until the next one is parsed: an Ejecuta, Valor or Filas,
    // or a simple query such as COMMIT, replaces or drops it. Nothing else may run on this
    // connection between Prepara and Recorre_Preparada, so a transaction has to be opened before
    // preparing.
    PGresult* res = PQprepare(c_, "", sql.toUtf8().constData(), valores, nullptr);
    if (PQresultStatus(res) == PGRES_COMMAND_OK) {
        PQclear(res);
        res = PQdescribePrepared(c_, "");
    }
    // Judges whichever step came last: if preparing failed, res is still that failure and its text
    // is reported.
    const bool descrita = PQresultStatus(res) == PGRES_COMMAND_OK;
    if (!descrita && error) *error = Error_De(res);
    // Columns are appended to what the lists already hold, so they should arrive empty. A
    // statement that returns no rows has no columns, leaving them unchanged while the result is
    // still true.
    for (int k = 0; descrita && k < PQnfields(res); ++k) {
        tipos->push_back(PQftype(res, k));
        nombres->append(QString::fromUtf8(PQfname(res, k)));
    }
    PQclear(res);
    return descrita;
}

bool EnlaceBD::Recorre_Preparada(const QList<QVariant>& valores, const std::function<bool(const FilaBD*)>& recibe,
                                 QString* error)
{
    const ValoresLibpq v(valores);
    if (!PQsendQueryPrepared(c_, "", v.Cuantos(), v.punteros.data(), v.largos.data(), v.formatos.data(), 0)) {
        if (error) *error = Error_Actual();
        return false;
    }
    // Has to come right after the send and before the first PQgetResult; otherwise libpq gathers
    // the whole result in memory.
    PQsetSingleRowMode(c_);
    bool sigue = true;
    bool sin_filas = false;
    QString propio;
    // Every result is read, also after a stop, so that the connection is free again.
    while (PGresult* res = PQgetResult(c_)) {
        if (sigue && !sin_filas && propio.isEmpty()) {
            const auto estado = PQresultStatus(res);
            if (estado == PGRES_SINGLE_TUPLE) {
                const FilaBD fila(res);
                sigue = recibe(&fila);
            } else if (estado == PGRES_TUPLES_OK) {
                // The rows are followed by an empty result that closes them, and it comes even
                // when there were none. The answer to this last call counts as well: false here
                // makes the whole run return false.
                sigue = recibe(nullptr);
            } else if (estado == PGRES_COMMAND_OK) {
                sin_filas = true;
            } else {
                // A statement can fail after some rows were handed over. The receiver then never
                // gets its closing call, so it must not treat those rows as complete.
                propio = Error_De(res);
            }
        }
        PQclear(res);
    }
    if (sigue && !sin_filas && propio.isEmpty() && PQstatus(c_) != CONNECTION_OK) propio = Error_Actual();
    if (!propio.isEmpty() && error) *error = propio;
    return sigue && !sin_filas && propio.isEmpty();
}

bool EnlaceBD::Literal(const QByteArray& texto, QByteArray* literal, QString* error)
{
    // Needs the connection because escaping depends on its encoding, and fails on text invalid in
    // it. The quotes are part of what it returns.
    char* escrito = PQescapeLiteral(c_, texto.constData(), size_t(texto.size()));
    if (!escrito) {
        if (error) *error = Error_Actual();
        return false;
    }
    *literal = QByteArray(escrito);
    PQfreemem(escrito);
    return true;
}

void EnlaceBD::Vacia_Resultados()
{
    while (PGresult* r = PQgetResult(c_)) PQclear(r);
}

void EnlaceBD::Libera_Fila_Copia()
{
    if (fila_copia_) PQfreemem(fila_copia_);
    fila_copia_ = nullptr;
}

// Starts a COPY; false with the server's error, and the connection free again, when it does not.
bool EnlaceBD::Inicia_Copia(const QByteArray& sql, int esperado, QString* error)
{
    PGresult* res = PQexec(c_, sql.constData());
    // On success the connection stays in copy mode and takes no other statement until the copy is
    // finished or abandoned.
    const bool listo = PQresultStatus(res) == esperado;
    if (!listo && error) *error = Error_De(res);
    PQclear(res);
    if (!listo) Vacia_Resultados();
    return listo;
}

bool EnlaceBD::Inicia_Copia_Salida(const QByteArray& sql, QString* error)
{
    return Inicia_Copia(sql, PGRES_COPY_OUT, error);
}

bool EnlaceBD::Lee_Copia(QByteArrayView* fila, QString* error)
{
    Libera_Fila_Copia();
    // The final 0 makes the call wait for a whole row. A positive value is the row's length, -1
    // the end of the data and -2 an error.
    const int largo = PQgetCopyData(c_, &fila_copia_, 0);
    if (largo > 0) {
        *fila = QByteArrayView(fila_copia_, largo);
        return true;
    }
    QString propio = largo == -2 ? Error_Actual() : QString();
    // The end of the data is not yet success: a server failure during the copy shows only in this
    // closing result, and reading up to null frees the connection.
    while (PGresult* fin = PQgetResult(c_)) {
        if (PQresultStatus(fin) != PGRES_COMMAND_OK && propio.isEmpty()) propio = Error_De(fin);
        PQclear(fin);
    }
    if (!propio.isEmpty() && error) *error = propio;
    return false;
}

bool EnlaceBD::Inicia_Copia_Entrada(const QByteArray& sql, QString* error)
{
    return Inicia_Copia(sql, PGRES_COPY_IN, error);
}

bool EnlaceBD::Envia_Copia(QByteArrayView filas, QString* error)
{
    // A 1 means libpq took the block, not that the server accepted its rows; a refusal appears in
    // Termina_Copia. The size is passed as an int, so a block must stay below 2 GiB.
    if (PQputCopyData(c_, filas.data(), int(filas.size())) == 1) return true;
    if (error) *error = Error_Actual();
    return false;
}

void EnlaceBD::Abandona_Copia(const QString& motivo)
{
    // Ending with a message makes the server fail the COPY on purpose. The resulting error is
    // expected and is drained without being reported.
    PQputCopyEnd(c_, motivo.toUtf8().constData());
    Vacia_Resultados();
}

bool EnlaceBD::Termina_Copia(QString* error, std::optional<Campos_Error>* rechazo, qint64* filas)
{
    if (PQputCopyEnd(c_, nullptr) != 1) {
        if (error) *error = Error_Actual();
        Vacia_Resultados();
        return false;
    }
    PGresult* res = PQgetResult(c_);
    const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
    // The count comes from the command's tag: "COPY 1500" gives 1500.
    if (ok && filas) *filas = QByteArray(PQcmdTuples(res)).toLongLong();
    if (!ok && error) *error = Error_De(res);
    // Filled only when the server answered with a result; if the connection broke without one,
    // *rechazo stays as it was and only *error explains.
    if (!ok && res && rechazo) *rechazo = Lee_Campos_Error(res);
    PQclear(res);
    Vacia_Resultados();
    return ok;
}
