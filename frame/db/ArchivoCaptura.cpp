/*
 * Works on an SQLite file through one connection, opened by the constructor and closed by the
 * destructor. After the constructor's own check of the tables, statements go through the Consulta
 * form of Lee, which prepares, binds, steps and finalizes them; Ejecuta, the text form of Lee and
 * Copia_Filas are built on it. SQLite failures end in Falla, which shows the message and rolls
 * back an open transaction. A refused file leaves db_ null, and later statements then fail
 * quietly, the message having been shown.
 */
#include "frame/db/ArchivoCaptura.h"

#include "frame/db/Conexion.h"
#include "frame/db/Entorno.h"
#include "frame/db/ServiciosBD.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace {

// The tables the template holds; a file without them is no capture file.
const char* const Tablas_Captura[] = {"IN_BODEGA", "IN_UBICACION", "IN_PRODUCTO", "IN_PRODUCTO_UM", "LECTURA_PRODUCTO"};

// The value a parameter names: "?3" and "$3" the third, an anonymous "?" its own position.
int Numero_Parametro(sqlite3_stmt* s, int posicion)
{
    // SQLite gives the name with its prefix, or null for an anonymous "?". Forms such as "$2" are
    // indexed in order of appearance: in "Values ($2, $1)" index 1 is named "$2" and must take the
    // second value.
    const char* nombre = sqlite3_bind_parameter_name(s, posicion);
    if (!nombre || !nombre[0] || !nombre[1]) return posicion;
    bool numero = false;
    const int n = QString::fromUtf8(nombre + 1).toInt(&numero);
    return numero && n > 0 ? n : posicion;
}

bool Liga(sqlite3_stmt* s, const QList<QVariant>& valores)
{
    for (int i = 1; i <= sqlite3_bind_parameter_count(s); ++i) {
        // A value not given is Null, as an unbound parameter is.
        const int n = Numero_Parametro(s, i);
        const QVariant v = n <= valores.size() ? valores.at(n - 1) : QVariant();
        int r;
        if (v.isNull()) {
            r = sqlite3_bind_null(s, i);
        } else {
            const QByteArray texto = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since texto is gone before the
            // statement is stepped. Numbers go as text too; a column of integer affinity stores
            // '12' as the integer 12.
            r = sqlite3_bind_text(s, i, texto.constData(), static_cast<int>(texto.size()), SQLITE_TRANSIENT);
        }
        if (r != SQLITE_OK) return false;
    }
    return true;
}

// The kind of a declared column type, by SQLite's own affinity rules; -1 when there is none.
int Tipo_Declarado(const char* declarado)
{
    if (!declarado || !declarado[0]) return -1;
    const QString t = QString::fromUtf8(declarado).toUpper();
    // The first match wins, so the order of these tests matters. VARCHAR(20) gives SQLITE_TEXT,
    // while DECIMAL(10,2) matches none and gives 0, which Lee treats as a known kind and does not
    // replace.
    if (t.contains(QLatin1String("INT"))) return SQLITE_INTEGER;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT"))) return SQLITE_TEXT;
    if (t.contains(QLatin1String("BLOB"))) return SQLITE_BLOB;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB"))) return SQLITE_FLOAT;
    return 0;
}

}  // namespace

ArchivoCaptura::ArchivoCaptura(const QString& ruta, bool escritura) : ruta_(ruta)
{
    if (!QFileInfo(ruta).isFile()) {
        Reporta_Error_BD(QStringLiteral("El archivo especificado NO EXISTE: ") + ruta);
        return;
    }
    const int modo = escritura ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    // Neither mode creates a file. A failed open usually still leaves a handle, which holds the
    // error text and must be closed, hence Falla(true).
    if (sqlite3_open_v2(ruta.toUtf8().constData(), &db_, modo, nullptr) != SQLITE_OK) {
        Falla(true);
        return;
    }
    sqlite3_busy_timeout(db_, 5000);
    // Asking for every table at once also tells a file that is no SQLite database.
    QList<QStringList> filas;
    QString lista;
    for (const char* tabla : Tablas_Captura) lista += (lista.isEmpty() ? QString() : QStringLiteral(", ")) + QLatin1Char('\'') + QLatin1String(tabla) + QLatin1Char('\'');
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = (QStringLiteral("Select count(*) From sqlite_master Where type = 'table' And name In (") + lista + QStringLiteral(")")).toUtf8();
    // SQLite may open a foreign file without complaint and refuse it only when it is first read,
    // here. A count below the five names means a table is missing.
    const bool ok = sqlite3_prepare_v2(db_, sql.constData(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW
        && sqlite3_column_int(s, 0) == static_cast<int>(std::size(Tablas_Captura));
    sqlite3_finalize(s);
    if (!ok) {
        Reporta_Error_BD(QStringLiteral("El archivo: ") + ruta + QStringLiteral(", no corresponde a un archivo de captura de inventario"));
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

ArchivoCaptura::~ArchivoCaptura()
{
    if (db_) sqlite3_close(db_);
}

bool ArchivoCaptura::Falla(bool cierra)
{
    const QString error = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("sin memoria");
    Reporta_Error_BD(QStringLiteral("Error en el archivo: ") + ruta_ + QStringLiteral(", ") + error);
    // The message is read before this ROLLBACK, which would replace it. Autocommit is 0 only while
    // a transaction is open, so otherwise nothing is sent.
    if (db_ && sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (cierra && db_) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
    return false;
}

bool ArchivoCaptura::Ejecuta(const QString& sql, const QList<QVariant>& valores)
{
    // The rows are discarded, but stepping to the end in Lee is what runs the statement. Only the
    // first statement of the text is prepared.
    QList<QStringList> filas;
    return Lee(sql, valores, filas);
}

bool ArchivoCaptura::Lee(const QString& sql, const QList<QVariant>& valores, QList<QStringList>& filas)
{
    filas.clear();
    Consulta consulta;
    if (!Lee(sql, valores, consulta)) return false;
    for (const QList<QVariant>& campos : consulta.filas) {
        QStringList fila;
        for (const QVariant& v : campos) fila << (v.isNull() ? QString() : v.toString());
        filas << fila;
    }
    return true;
}

bool ArchivoCaptura::Lee(const QString& sql, const QList<QVariant>& valores, Consulta& resultado)
{
    resultado = {};
    if (!db_) return false;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK || !Liga(s, valores)) {
        sqlite3_finalize(s);
        return Falla(false);
    }
    const int n = sqlite3_column_count(s);
    for (int i = 0; i < n; ++i) {
        resultado.columnas << QString::fromUtf8(sqlite3_column_name(s, i));
        resultado.tipos << Tipo_Declarado(sqlite3_column_decltype(s, i));
    }
    int r;
    while ((r = sqlite3_step(s)) == SQLITE_ROW) {
        QList<QVariant> fila;
        for (int i = 0; i < n; ++i) {
            // The type is asked before sqlite3_column_text, whose conversion may leave it
            // undefined.
            const int tipo = sqlite3_column_type(s, i);
            if (resultado.tipos[i] < 0 && tipo != SQLITE_NULL) resultado.tipos[i] = tipo;
            if (tipo == SQLITE_NULL)
                fila << QVariant();
            else if (tipo == SQLITE_BLOB)
                fila << QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i));
            else
                fila << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
        }
        resultado.filas << fila;
    }
    sqlite3_finalize(s);
    // Still -1 here: a column without a declared type, such as an expression, that had no rows or
    // only nulls.
    for (int& tipo : resultado.tipos)
        if (tipo < 0) tipo = SQLITE_TEXT;
    return r == SQLITE_DONE || Falla(false);
}

bool ArchivoCaptura::Copia_Filas(const QString& tabla, int n, ResultadoBD& origen)
{
    QList<QStringList> columnas;
    if (!Lee(QStringLiteral("Select name From pragma_table_info(?1) Order By cid"), {tabla}, columnas)) return false;
    // A table that does not exist gives no rows instead of an error, so it is refused here as
    // well.
    if (columnas.size() < n) {
        Reporta_Error_BD(QStringLiteral("El archivo: ") + ruta_ + QStringLiteral(", no corresponde a un archivo de captura de inventario"));
        return false;
    }
    QString nombres, marcas;
    // For n = 3 the marks become "?1, ?2, ?3", each number naming its place in valores.
    for (int i = 0; i < n; ++i) {
        nombres += (i ? QStringLiteral(", ") : QString()) + columnas.at(i).value(0);
        marcas += (i ? QStringLiteral(", ?") : QStringLiteral("?")) + QString::number(i + 1);
    }
    // One transaction for the whole table: a failed row leaves the table as the template had it.
    if (!Ejecuta(QStringLiteral("Begin"))) return false;
    const QString sql = QStringLiteral("Insert Into ") + tabla + QStringLiteral(" (") + nombres + QStringLiteral(") Values (") + marcas
        + QStringLiteral(")");
    for (; !origen.Fin(); origen.MoveNext()) {
        QList<QVariant> valores;
        for (int i = 1; i <= n; ++i) valores << Formatea_Campo(origen, i, false);
        // Falla has already rolled back inside Ejecuta, so returning is enough; origen stays on
        // the refused row.
        if (!Ejecuta(sql, valores)) return false;
    }
    return Ejecuta(QStringLiteral("Commit"));
}
