#pragma once
// The exchange files of KVL_SYNC, written and read exactly as sync/README.md describes them.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

#include <QFileDevice>

class ArchivoCompleto;
class QFile;

struct FormatoIntercambio {
    QStringList columnas;        // names in file order
    QString comillas;            // one '0'/'1' per column: 1 = value written between double quotes
    bool encabezado = false;     // first row holds the column names (quoted)
};

class EscritorIntercambio {
public:
    EscritorIntercambio();
    ~EscritorIntercambio();   // an unclosed file is dropped: nothing appears under its name
    EscritorIntercambio(const EscritorIntercambio&) = delete;
    EscritorIntercambio& operator=(const EscritorIntercambio&) = delete;

    // Writes under a temporary name in the same folder; Cierra() renames it to `ruta` when complete.
    // The file has `permisos` (0600 unless the other side reads it where it is), whatever the umask.
    bool Abre(const QString& ruta, const FormatoIntercambio& f, QString* error,
              QFileDevice::Permissions permisos = QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // One row: null QVariant -> NULL (empty bare field for unquoted columns, "" for quoted ones);
    // QString, numbers (plain decimal, '.', no grouping), QDateTime/QDate ("YYYY-MM-DD HH:MM:SS"),
    // QByteArray (hex), bool (1/0).
    bool Escribe(const QList<QVariant>& valores, QString* error);
    bool Escribe_Texto(const QStringList& valores, const QList<bool>& nulos, QString* error);
    // One row already in the file's form, without its row end (as COPY in CSV form gives it).
    bool Escribe_Linea(const char* fila, qsizetype largo, QString* error);
    bool Cierra(QString* error);          // false (and no file under `ruta`) on failure
    qint64 Filas() const;

    // The text a value is written as (before quoting); a null QVariant gives a null QString.
    static QString Texto(const QVariant& valor);

private:
    bool Agrega_Campo(int columna, const QString& valor, bool nulo, QString* error);
    bool Vacia_Bufer(QString* error);
    std::unique_ptr<ArchivoCompleto> archivo_;
    QString ruta_;
    QString comillas_;
    int columnas_ = 0;
    QByteArray bufer_;
    qint64 filas_ = 0;
};

class LectorIntercambio {
public:
    LectorIntercambio();
    ~LectorIntercambio();
    LectorIntercambio(const LectorIntercambio&) = delete;
    LectorIntercambio& operator=(const LectorIntercambio&) = delete;

    // A format without names or mask reads any column count (fixed by the first row) and either form
    // in every column; with a mask, each column must be written as the mask says.
    bool Abre(const QString& ruta, const FormatoIntercambio& f, QString* error);
    // Next row: false at the end or on a broken row (then *error says which line and why).
    // nulo[k] is true for an empty bare field (NULL), false for "" (an empty text).
    bool Siguiente(QStringList* valores, QList<bool>* nulos, QString* error);
    QStringList Encabezado() const;  // names of the first row when f.encabezado
    qint64 Filas() const;            // data rows read so far
    qint64 Linea_Fila() const { return linea_fila_; }  // the line the last row read starts on
    int Columnas() const { return columnas_; }
    // Rows of any column count from here on, whatever the format or the first row says.
    void Acepta_Cualquier_Cuenta() { columnas_ = -1; }

private:
    // 1 a row, 0 the end of the file, -1 a broken row (error set).
    int Lee_Fila(QStringList* valores, QList<bool>* nulos, QList<bool>* entre_comillas, QString* error);
    std::unique_ptr<QFile> archivo_;
    const char* inicio_ = nullptr;
    const char* pos_ = nullptr;
    const char* fin_ = nullptr;
    qint64 linea_ = 1;
    qint64 linea_fila_ = 0;
    QString nombre_;
    QString comillas_;
    int columnas_ = 0;
    QStringList encabezado_;
    qint64 filas_ = 0;
};

// Counts the data rows of a file and checks every row parses; -1 with *error when it does not.
qint64 Cuenta_Filas(const QString& ruta, const FormatoIntercambio& f, QString* error);
