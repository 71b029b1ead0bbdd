#pragma once
// The system's own words for what the database refuses: one table from SQLSTATE to the Spanish
// text the user reads, naming the field, the table or the limit when the error lets us know them.
#include <QString>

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
    QString paso;         // the step one of our procedures names when it refuses (its hint)
    QString contexto;     // where it arose: the procedure's line, or COPY's line and column
};

Campos_Error Lee_Campos_Error(const pg_result* resultado);

// The text to show for a statement's error. A procedure's own refusal (and any state the table
// does not know) keeps its text. The connection, when usable, serves to read the catalogue.
QString Texto_Error_BD(const Campos_Error& error, pg_conn* conexion);
