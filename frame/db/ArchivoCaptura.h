#pragma once
// The capture file of the off-line count: an SQLite database made from the template
// "maestros.mdb". It is opened only when it exists (never created here), statements take their
// values bound, and every failure is shown to the user in the file's own words.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

struct sqlite3;
class ResultadoBD;

class ArchivoCaptura {
public:
    // Opens the file for reading, or for reading and writing. A file that does not exist, is no
    // SQLite database or lacks the capture tables is refused with a message.
    ArchivoCaptura(const QString& ruta, bool escritura);
    ~ArchivoCaptura();
    ArchivoCaptura(const ArchivoCaptura&) = delete;
    ArchivoCaptura& operator=(const ArchivoCaptura&) = delete;

    bool Abierto() const { return db_ != nullptr; }
    // Runs one statement with bound values (?1, ?2, ... or $1, $2, ...: the number names the
    // value); false after the failure has been shown.
    bool Ejecuta(const QString& sql, const QList<QVariant>& valores = {});
    // The rows of a query, each field's text (a null is a null QString); false after a failure.
    bool Lee(const QString& sql, const QList<QVariant>& valores, QList<QStringList>& filas);
    // A query's columns and rows: each column's name and kind (its declared type's, else that of
    // its first value that is not Null: SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB,
    // or 0 for a declared NUMERIC), each field a null QVariant, a QByteArray for a blob, or its
    // text. false after a failure.
    struct Consulta {
        QStringList columnas;
        QList<int> tipos;
        QList<QList<QVariant>> filas;
    };
    bool Lee(const QString& sql, const QList<QVariant>& valores, Consulta& resultado);
    // Appends to the table every row of the result from its current row on: column i of the
    // table (in its own order) takes the display text of field i, for the first n fields.
    bool Copia_Filas(const QString& tabla, int n, ResultadoBD& origen);

private:
    bool Falla(bool cierra);
    sqlite3* db_ = nullptr;
    QString ruta_;
};
