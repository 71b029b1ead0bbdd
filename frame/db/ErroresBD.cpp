#include "frame/db/ErroresBD.h"

#include <QRegularExpression>
#include <QStringList>

#include <libpq-fe.h>

#include <memory>
#include <vector>

namespace {

QString Campo(const PGresult* r, int campo)
{
    const char* v = r ? PQresultErrorField(r, campo) : nullptr;
    return v ? QString::fromUtf8(v) : QString();
}

// Names as the system writes them.
QString Nombre(const QString& identificador) { return identificador.toUpper(); }

// One row of a catalogue query, or nothing when the connection cannot answer now: after an error
// inside a transaction every statement fails until its undo, so the catalogue is not asked then.
QStringList Lee_Catalogo(PGconn* pg, const char* sql, const QStringList& valores)
{
    if (!pg || PQstatus(pg) != CONNECTION_OK) return {};
    const auto estado = PQtransactionStatus(pg);
    if (estado != PQTRANS_IDLE && estado != PQTRANS_INTRANS) return {};
    std::vector<QByteArray> datos;
    std::vector<const char*> punteros;
    for (const QString& v : valores) datos.push_back(v.toUtf8());
    for (const QByteArray& d : datos) punteros.push_back(d.constData());
    std::unique_ptr<PGresult, decltype(&PQclear)> r(
        PQexecParams(pg, sql, static_cast<int>(punteros.size()), nullptr, punteros.data(), nullptr, nullptr, 0),
        PQclear);
    if (!r || PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) < 1) return {};
    QStringList fila;
    for (int i = 0; i < PQnfields(r.get()); ++i)
        fila << QString::fromUtf8(PQgetvalue(r.get(), 0, i), PQgetlength(r.get(), 0, i));
    return fila;
}

// A catalogue query about something of the error's table: the caller's text selects from a "t"
// that is the table (pg_class) and ends in its own condition on $1.
QStringList Lee_De_Tabla(PGconn* pg, const Campos_Error& e, const char* consulta, const QString& nombre)
{
    const QByteArray sql = QByteArray(consulta)
        + " AND t.relname = $2 AND ($3 = '' OR t.relnamespace = (SELECT oid FROM pg_namespace WHERE nspname = $3))"
          " LIMIT 1";
    return Lee_Catalogo(pg, sql.constData(), {nombre, e.tabla, e.esquema});
}

// The columns a constraint covers ("," between them) and the table it refers to, if any.
struct Restriccion {
    QStringList columnas;
    QString referida;
};

Restriccion Lee_Restriccion(const Campos_Error& e, PGconn* pg)
{
    if (e.restriccion.isEmpty() || e.tabla.isEmpty()) return {};
    const QStringList fila = Lee_De_Tabla(pg, e, R"sql(
        SELECT coalesce((SELECT string_agg(a.attname::text, ',' ORDER BY k.n)
                           FROM unnest(c.conkey) WITH ORDINALITY AS k(num, n)
                           JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = k.num), ''),
               coalesce((SELECT relname::text FROM pg_class WHERE oid = c.confrelid), '')
          FROM pg_constraint c JOIN pg_class t ON t.oid = c.conrelid
         WHERE c.conname = $1)sql",
        e.restriccion);
    if (fila.size() < 2) return {};
    Restriccion r;
    if (!fila[0].isEmpty()) r.columnas = fila[0].split(QLatin1Char(','));
    r.referida = fila[1];
    return r;
}

// A domain's rule names no table: the domain that serves one table column names that column.
QString Columna_De_Dominio(const Campos_Error& e, PGconn* pg)
{
    if (e.tipo.isEmpty()) return {};
    const QStringList fila = Lee_Catalogo(pg, R"sql(
        SELECT min(a.attname::text)
          FROM pg_type d
          JOIN pg_attribute a ON a.atttypid = d.oid AND a.attnum > 0 AND NOT a.attisdropped
          JOIN pg_class t ON t.oid = a.attrelid AND t.relkind IN ('r', 'p')
         WHERE d.typname = $1 AND d.typtype = 'd'
           AND ($2 = '' OR d.typnamespace = (SELECT oid FROM pg_namespace WHERE nspname = $2))
        HAVING count(*) = 1)sql",
        {e.tipo, e.esquema});
    return fila.isEmpty() ? QString() : fila.front();
}

QString Lista_Campos(const QStringList& columnas)
{
    QStringList nombres;
    for (const QString& c : columnas) nombres << Nombre(c);
    return nombres.join(QStringLiteral(", "));
}

// The greatest value of numeric(p,s): p - s nines before the point, s decimals.
QString Maximo_Numerico(int precision, int escala)
{
    if (precision <= 0 || escala < 0) return {};
    QString entero = precision > escala ? QString(precision - escala, QLatin1Char('9')) : QStringLiteral("0");
    if (escala == 0) return entero;
    const QString fraccion = escala > precision ? QString(escala - precision, QLatin1Char('0')) + QString(precision, QLatin1Char('9'))
                                                : QString(escala, QLatin1Char('9'));
    return entero + QLatin1Char('.') + fraccion;
}

// The limit of a type named in SQL words ("numeric(5,2)", "integer", "smallint", "bigint").
QString Maximo_Tipo(const QString& tipo)
{
    static const QRegularExpression numerico(QStringLiteral(R"(numeric\((\d+),(\d+)\))"));
    const auto m = numerico.match(tipo);
    if (m.hasMatch()) return Maximo_Numerico(m.captured(1).toInt(), m.captured(2).toInt());
    static const QRegularExpression palabra(QStringLiteral(R"(\b(smallint|bigint|integer|entero)\b)"));
    const auto p = palabra.match(tipo);
    if (!p.hasMatch()) return {};
    if (p.captured(1) == QLatin1String("smallint")) return QStringLiteral("32767");
    if (p.captured(1) == QLatin1String("bigint")) return QStringLiteral("9223372036854775807");
    return QStringLiteral("2147483647");
}

// A numeric overflow says neither the column nor the type of the value it refused; the server's
// texts carry the precision and scale (numeric) or the type's name (integers), which give the limit.
QString Maximo_Desbordado(const Campos_Error& e, PGconn* pg)
{
    if (!e.columna.isEmpty() && !e.tabla.isEmpty()) {
        const QStringList fila = Lee_De_Tabla(pg, e, R"sql(
            SELECT format_type(a.atttypid, a.atttypmod)
              FROM pg_attribute a JOIN pg_class t ON t.oid = a.attrelid
             WHERE a.attname = $1)sql",
            e.columna);
        if (!fila.isEmpty()) {
            const QString maximo = Maximo_Tipo(fila[0]);
            if (!maximo.isEmpty()) return maximo;
        }
    }
    static const QRegularExpression dos_numeros(QStringLiteral(R"((\d+)\D+(\d+))"));
    const auto m = dos_numeros.match(e.detalle);
    if (m.hasMatch()) return Maximo_Numerico(m.captured(1).toInt(), m.captured(2).toInt());
    return Maximo_Tipo(e.mensaje);
}

QString Texto_Llave_Foranea(const Campos_Error& e, PGconn* pg)
{
    // The server names the referring table after the constraint only when the referred row was
    // being changed or deleted; the order holds in every language the server speaks.
    const int pos_restriccion = e.restriccion.isEmpty() ? -1 : static_cast<int>(e.mensaje.indexOf(e.restriccion));
    const int pos_tabla = e.tabla.isEmpty() ? -1 : static_cast<int>(e.mensaje.lastIndexOf(e.tabla));
    const bool borrado = pos_restriccion >= 0 && pos_tabla >= pos_restriccion + e.restriccion.size();
    if (borrado) {
        return QStringLiteral("No se puede modificar ni eliminar el registro, está siendo utilizado en la tabla ")
            + Nombre(e.tabla);
    }
    Restriccion r = Lee_Restriccion(e, pg);
    if (r.columnas.isEmpty() || r.referida.isEmpty()) {
        // Inside a failed transaction the catalogue cannot be read: the detail names the key's
        // columns first, in parentheses, and the referred table last, in quotes.
        static const QRegularExpression clave(QStringLiteral(R"(^[^(]*\(([^)]+)\)=.*["«]([^"»]+)["»]\W*$)"));
        const auto m = clave.match(e.detalle);
        if (m.hasMatch()) {
            r.columnas = m.captured(1).split(QStringLiteral(", "));
            r.referida = m.captured(2);
        }
    }
    if (r.columnas.isEmpty() || r.referida.isEmpty())
        return QStringLiteral("Se detectó que ha ingresado un valor que no existe en la tabla relacionada");
    return QStringLiteral("Se detectó que el valor de ") + Lista_Campos(r.columnas) + QStringLiteral(" no existe en la tabla ")
        + Nombre(r.referida);
}

QString Texto_Largo(const Campos_Error& e)
{
    static const QRegularExpression largo(QStringLiteral(R"(\((\d+)\))"));
    const auto m = largo.match(e.mensaje);
    QString texto = QStringLiteral("Se detectó que ha ingresado un valor demasiado largo");
    if (!e.columna.isEmpty()) texto += QStringLiteral(" en el campo ") + Nombre(e.columna);
    if (m.hasMatch()) texto += QStringLiteral(", el máximo es de ") + m.captured(1) + QStringLiteral(" caracteres");
    return texto;
}

QString Texto_Chequeo(const Campos_Error& e, PGconn* pg)
{
    QString columna = e.columna;
    if (columna.isEmpty() && e.tabla.isEmpty()) columna = Columna_De_Dominio(e, pg);
    if (columna.isEmpty()) {
        const Restriccion r = Lee_Restriccion(e, pg);
        if (r.columnas.size() == 1) columna = r.columnas.front();
    }
    QString texto = QStringLiteral("Se detectó que ha ingresado un valor que no es válido");
    if (!columna.isEmpty()) texto += QStringLiteral(" en el campo ") + Nombre(columna);
    return texto;
}

QString Texto_Desborde(const Campos_Error& e, PGconn* pg)
{
    const QString maximo = Maximo_Desbordado(e, pg);
    if (maximo.isEmpty()) return QStringLiteral("Se detectó que ha ingresado un número mayor al máximo permitido");
    if (!e.columna.isEmpty()) return QStringLiteral("El número máximo para el campo ") + Nombre(e.columna) + QStringLiteral(" es ") + maximo;
    return QStringLiteral("El número máximo es ") + maximo;
}

// A statement the database cannot take: what it lacks, named when the server names it.
QString Texto_Instruccion(const Campos_Error& e)
{
    const QString nombre = Nombre_Faltante(e);
    const auto falta = [&](const QString& que, const QString& sin_nombre) {
        return nombre.isEmpty() ? sin_nombre : que + QLatin1Char(' ') + nombre + QStringLiteral(" no existe en esta base de datos");
    };
    if (e.estado == QLatin1String("42P01"))
        return falta(QStringLiteral("La tabla"), QStringLiteral("Se detectó que la operación usa una tabla que no existe en esta base de datos"));
    if (e.estado == QLatin1String("42703"))
        return falta(QStringLiteral("La columna"),
                     QStringLiteral("Se detectó que la operación usa una columna que no existe en esta base de datos"));
    if (e.estado == QLatin1String("42883"))
        return falta(QStringLiteral("La función"),
                     QStringLiteral("Se detectó que la operación usa una función que no existe en esta base de datos"));
    return QStringLiteral("Se detectó que la base de datos no acepta la instrucción de esta operación (error ") + e.estado
        + QLatin1Char(')');
}

}  // namespace

Campos_Error Lee_Campos_Error(const pg_result* resultado)
{
    Campos_Error e;
    e.estado = Campo(resultado, PG_DIAG_SQLSTATE);
    e.mensaje = Campo(resultado, PG_DIAG_MESSAGE_PRIMARY);
    if (e.mensaje.isEmpty() && resultado) e.mensaje = QString::fromUtf8(PQresultErrorMessage(resultado)).trimmed();
    e.detalle = Campo(resultado, PG_DIAG_MESSAGE_DETAIL);
    e.esquema = Campo(resultado, PG_DIAG_SCHEMA_NAME);
    e.tabla = Campo(resultado, PG_DIAG_TABLE_NAME);
    e.columna = Campo(resultado, PG_DIAG_COLUMN_NAME);
    e.restriccion = Campo(resultado, PG_DIAG_CONSTRAINT_NAME);
    e.tipo = Campo(resultado, PG_DIAG_DATATYPE_NAME);
    e.contexto = Campo(resultado, PG_DIAG_CONTEXT);
    // Only a hint our own procedures raised: the server's own hints are for programmers.
    e.propio = Campo(resultado, PG_DIAG_SOURCE_FUNCTION) == QLatin1String("exec_stmt_raise");
    if (e.propio) e.paso = Campo(resultado, PG_DIAG_MESSAGE_HINT);
    return e;
}

QString Texto_Error_BD(const Campos_Error& e, pg_conn* conexion)
{
    const QString& s = e.estado;
    // A duplicate is one message whether the unique index or the procedure's own check (raised
    // with the same state) found it.
    if (s == QLatin1String("23505")) return QStringLiteral("Ya existe un registro con el identificador que desea agregar");
    if (s == QLatin1String("23503")) return Texto_Llave_Foranea(e, conexion);
    if (s == QLatin1String("23502")) {
        return e.columna.isEmpty() ? QStringLiteral("Debe ingresar todos los datos requeridos")
                                   : QStringLiteral("Debe ingresar un valor en el campo ") + Nombre(e.columna);
    }
    if (s == QLatin1String("23514")) return Texto_Chequeo(e, conexion);
    if (s == QLatin1String("22001")) return Texto_Largo(e);
    if (s == QLatin1String("22003")) return Texto_Desborde(e, conexion);
    if (s == QLatin1String("22P02")) return QStringLiteral("Se detectó que ha ingresado un valor que no tiene el formato correcto");
    if (s == QLatin1String("22007") || s == QLatin1String("22008"))
        return QStringLiteral("Se detectó que ha ingresado una fecha que no es válida");
    // The server's own refusal of a table the login may not write (the procedures refuse with
    // texts of their own under the same state).
    if (s == QLatin1String("42501") && e.mensaje.startsWith(QLatin1String("permission denied"))) {
        static const QLatin1String de_tabla("permission denied for table ");
        if (e.mensaje.startsWith(de_tabla))
            return QStringLiteral("Usted no posee acceso para esta operación en la tabla ") + e.mensaje.mid(de_tabla.size());
        return QStringLiteral("Usted no posee acceso para efectuar esta operación");
    }
    if (Es_Espera_Bloqueo(e) && e.bloqueador) {
        if (e.bloqueador->isEmpty())
            return QStringLiteral("Otro usuario tiene bloqueado lo que esta operación necesita; inténtelo de nuevo cuando termine");
        return QStringLiteral("El usuario ") + *e.bloqueador
            + QStringLiteral(" tiene bloqueado lo que esta operación necesita; inténtelo de nuevo cuando termine");
    }
    if (Es_Error_Instruccion(e)) return Texto_Instruccion(e);
    return e.mensaje;
}

bool Es_Espera_Bloqueo(const Campos_Error& e) { return !e.propio && e.estado == QLatin1String("55P03"); }

bool Es_Error_Instruccion(const Campos_Error& e)
{
    return !e.propio && e.estado.startsWith(QLatin1String("42")) && e.estado != QLatin1String("42501");
}

QString Nombre_Faltante(const Campos_Error& e)
{
    // The server quotes the name it lacks in every language it speaks; a qualified column
    // ("f.x") comes unquoted in some of them, and is then left unnamed.
    static const QRegularExpression citado(QStringLiteral(R"(["«“]([^"»”]+)["»”])"));
    const auto m = citado.match(e.mensaje);
    return m.hasMatch() ? Nombre(m.captured(1)) : QString();
}
