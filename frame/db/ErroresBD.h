#pragma once
// The system's own words for what the database refuses: one table from SQLSTATE to the Spanish
// text the user reads, naming the field, the table or the limit when the error lets us know them.
#include <QString>

#include <optional>

struct pg_conn;
struct pg_result;

// What a failed statement tells about itself.
struct Campos_Error {
    QString estado;       // SQLSTATE
    QString mensaje;      // the primary text
    QString detalle;
    QString esquema;
    QString tabla;
    QString columna;
    QString restriccion;
    QString tipo;         // the domain whose rule refused the value
    QString paso;         // the step one of our procedures names when it refuses (its hint)
    QString contexto;     // where it arose: the procedure's line, or COPY's line and column
    bool propio = false;  // raised by one of our procedures (RAISE), whose text is the user's
    // A wait for a lock given up (55P03) that the programs' connection looked into: the logins
    // whose open transactions hold the row the context names, empty when it found none. Unset
    // for the exchange's jobs, whose messages keep the server's text of such a wait.
    std::optional<QString> bloqueador;
};

// Whether the error is a wait for a lock given up (lock_timeout) whose text is the server's, not
// one of our procedures' own.
bool Es_Espera_Bloqueo(const Campos_Error& error);

Campos_Error Lee_Campos_Error(const pg_result* resultado);

// The text to show for a statement's error. A procedure's own refusal (and any state the table
// does not know) keeps its text. The connection, when usable, serves to read the catalogue.
QString Texto_Error_BD(const Campos_Error& error, pg_conn* conexion);

// Whether the error is one of a statement the database cannot take as written (SQLSTATE class 42:
// a table, column or function it lacks, a syntax it refuses), not raised by our procedures: the
// server's text is then for programmers, and the user reads Texto_Error_BD's.
bool Es_Error_Instruccion(const Campos_Error& error);

// The name of what such an error says the database lacks, as the system writes names ("" when the
// server does not say it).
QString Nombre_Faltante(const Campos_Error& error);
