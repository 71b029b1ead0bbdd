/*
 * Turns Qt values into the parallel lists libpq takes for bound parameters, opens connections with
 * one common set of settings, and hands back libpq's failure text. Both ways of opening share the
 * same keyword list; one then blocks inside libpq, the other drives the handshake itself with
 * select() under a single deadline. A failed opening still returns the handle libpq gave, so that
 * its error text can be read before the caller finishes it.
 */
#include "frame/db/Libpq.h"

#include "frame/db/EnlaceBD.h"

#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>

#include <libpq-fe.h>
#include <sys/select.h>

#include <chrono>

namespace {

QByteArray Texto_Valor_Libpq(const QVariant& v, ValoresLibpq::Texto texto)
{
    // QVariant's own text would put a "T" between date and time and write booleans as true or
    // false.
    if (texto == ValoresLibpq::Texto::Servidor) {
        switch (v.typeId()) {
        case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
        case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
        case QMetaType::Bool: return v.toBool() ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
        default: break;
        }
    }
    return v.toString().toUtf8();
}

}  // namespace

ValoresLibpq::ValoresLibpq(const QList<QVariant>& valores, Texto texto)
{
    // datos owns the bytes that punteros points at, so it has to outlive every use of those
    // pointers.
    datos.reserve(valores.size());
    for (const QVariant& v : valores) {
        // A null keeps its place in all four lists, so later values stay aligned with their $n.
        // libpq sends a null pointer as SQL NULL, unlike an empty string.
        if (v.isNull()) {
            datos.append(QByteArray());
            punteros.push_back(nullptr);
            largos.push_back(0);
            formatos.push_back(0);
            continue;
        }
        const bool binario = v.typeId() == QMetaType::QByteArray;
        datos.append(binario ? v.toByteArray() : Texto_Valor_Libpq(v, texto));
        punteros.push_back(datos.last().constData());
        largos.push_back(int(datos.last().size()));
        formatos.push_back(binario ? 1 : 0);
    }
}

pg_conn* Abre_Libpq(const ClavesLibpq& claves, const QByteArray& opciones, int segundos, AperturaLibpq apertura)
{
    // espera and todas are named because valores keeps bare pointers into them until the connect
    // call.
    const QByteArray espera = QByteArray::number(segundos);
    const QByteArray todas = opciones.isEmpty() ? QByteArrayLiteral("-c standard_conforming_strings=on")
                                                : QByteArrayLiteral("-c standard_conforming_strings=on ") + opciones;
    // Matched by position with valores: after 30 idle seconds a probe goes out every 10, and three
    // unanswered ones, about a minute in all, end the connection.
    std::vector<const char*> nombres = {"connect_timeout", "client_encoding", "options", "keepalives",
                                        "keepalives_idle", "keepalives_interval", "keepalives_count"};
    std::vector<const char*> valores = {espera.constData(), "UTF8", todas.constData(), "1", "30", "10", "3"};
    // libpq leaves out a keyword with an empty value as well.
    for (const auto& [nombre, valor] : claves) {
        if (valor.isEmpty()) continue;
        nombres.push_back(nombre);
        valores.push_back(valor.constData());
    }
    nombres.push_back(nullptr);
    valores.push_back(nullptr);
    if (apertura == AperturaLibpq::Bloqueante) return PQconnectdbParams(nombres.data(), valores.data(), 0);

    PGconn* pg = PQconnectStartParams(nombres.data(), valores.data(), 0);
    if (!pg || PQstatus(pg) == CONNECTION_BAD) return pg;
    PQsetErrorVerbosity(pg, PQERRORS_VERBOSE);
    // The connection runs without an event loop: the program waits for it, as a login does, and
    // for no longer than `segundos` in all (libpq leaves that to a polling caller).
    const QDeadlineTimer limite{std::chrono::seconds{segundos}};
    // libpq wants the first wait to be for writing, before any PQconnectPoll.
    for (PostgresPollingStatusType estado = PGRES_POLLING_WRITING;;) {
        if (estado == PGRES_POLLING_OK || estado == PGRES_POLLING_FAILED) break;
        // Asked again each round, since libpq may change sockets when it tries another address.
        const int socket = PQsocket(pg);
        if (socket < 0) break;
        fd_set lectura, escritura;
        FD_ZERO(&lectura);
        FD_ZERO(&escritura);
        if (estado == PGRES_POLLING_READING) FD_SET(socket, &lectura);
        else FD_SET(socket, &escritura);
        const qint64 resta = limite.remainingTime();
        if (resta <= 0) break;
        // Milliseconds split in two: 2500 left gives 2 s and 500000 µs.
        timeval tiempo{static_cast<time_t>(resta / 1000), static_cast<suseconds_t>(resta % 1000 * 1000)};
        if (select(socket + 1, &lectura, &escritura, nullptr, &tiempo) <= 0) break;
        estado = PQconnectPoll(pg);
    }
    // A failed handle stays verbose, which keeps the SQLSTATE in its message.
    if (PQstatus(pg) == CONNECTION_OK) PQsetErrorVerbosity(pg, PQERRORS_DEFAULT);
    return pg;
}

QString Error_Libpq(const pg_conn* pg) { return QString::fromUtf8(PQerrorMessage(pg)).trimmed(); }
