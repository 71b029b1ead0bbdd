#pragma once
// What the database layer's two connections (Conexion and EnlaceBD) share at the libpq boundary
// besides the bound values and the error fields: opening a connection with the system's settings,
// and libpq's own failure text. For frame/db's sources only.
#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

struct pg_conn;

// The keywords of a connection beyond the ones every connection of the system sets.
using ClavesLibpq = std::vector<std::pair<const char*, QByteArray>>;

// How a connection waits for the server. A program polls, bounded by its limit in all, and reads the
// SQLSTATE of a refusal from the verbose message; a job lets libpq wait (connect_timeout counts each
// address apart) and keeps libpq's own text of a failure.
enum class AperturaLibpq { Sondeada, Bloqueante };

// Opens a connection in UTF-8, with backslashes as ordinary characters in literals and keepalives
// that end a statement whose server stopped answering, plus `claves` and the server settings in
// `opciones` ("-c name=value ..."), giving up after `segundos`. The caller finishes it, also when it
// failed.
pg_conn* Abre_Libpq(const ClavesLibpq& claves, const QByteArray& opciones, int segundos, AperturaLibpq apertura);

// libpq's text of the connection's last failure, trimmed.
QString Error_Libpq(const pg_conn* pg);
