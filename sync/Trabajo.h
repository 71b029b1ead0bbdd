#pragma once
// KVL_SYNC's job engine: a job of steps with precedence, connections to databases and exchange
// files, SQL tasks and data-pump tasks (query to file, file to table), run one step at a time.
// What it does is described in sync/README.md.
#include "frame/db/EnlaceBD.h"
#include "sync/ArchivoIntercambio.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

enum class Precedencia { Terminacion, Exito };   // on completion / on success
enum class EstadoPaso { Pendiente, Exito, Fallo, Omitido };

struct ResultadoPaso {
    QString paso;
    QString descripcion;
    EstadoPaso estado = EstadoPaso::Pendiente;
    qint64 filas = 0;
    QString error;
    QString causa;   // a step its transaction undid or kept from running: the step whose failure did
};

struct MapaColumna {   // load: file column ("Col001" or header name) -> table column
    QString origen;
    QString destino;
};

// The files the jobs of one run have exported, by what they hold: the database and login, the
// statement with its values, and the file's format. A job of the same run that would read the same
// rows into the same form copies the file instead, so that stores of one company cost the server
// one reading of their common files. Owned by the run: its files show the database as the first
// job that wrote each one read it.
class ExportacionesCompartidas {
public:
    // The file of `clave` copied to `ruta` (under a temporary name, renamed when complete) and its
    // rows; false when there is none, when it is `ruta` itself or when it changed since it was written.
    bool Copia(const QByteArray& clave, const QString& ruta, qint64* filas, QFileDevice::Permissions permisos) const;
    void Anota(const QByteArray& clave, const QString& ruta, qint64 filas);

private:
    struct Archivo {
        QString ruta;
        qint64 filas = 0;
        qint64 bytes = 0;
        QDateTime escrito;
    };
    QHash<QByteArray, Archivo> archivos_;
};

class Trabajo {
public:
    explicit Trabajo(const QString& nombre, const QString& bitacora = {});   // bitacora: job log file, empty = none
    ~Trabajo();
    Trabajo(const Trabajo&) = delete;
    Trabajo& operator=(const Trabajo&) = delete;

    // Connections by ID. A database connection with `transaccion_unica` runs all its steps in one
    // transaction, committed after the last step only when every step on it succeeded. `sesion`,
    // when given, is a session the caller keeps open from one job to the next: the job uses it (it
    // connects it with `p` when it is closed) and leaves it open, its transaction ended.
    void Conexion_BD(int id, const QString& nombre, const ParametrosBD& p, bool transaccion_unica = false,
                     std::shared_ptr<EnlaceBD> sesion = {});
    void Conexion_Archivo(int id, const QString& nombre, const QString& ruta, const FormatoIntercambio& f);
    // Tasks. SQL: a batch; lines holding only "go" (any case) separate parts run in order.
    void Tarea_SQL(const QString& tarea, const QString& descripcion, int conexion, const QString& sql,
                   const QList<QVariant>& valores = {});   // valores only for a one-statement text
    // Export: query (bound values $1..) on a database connection into a file connection; every
    // row written, also none (the file then holds only its header row, if any).
    void Tarea_Exporta(const QString& tarea, const QString& descripcion, int origen, const QString& consulta,
                       int destino, const QList<QVariant>& valores = {});
    // Load: a file connection into a table, with COPY FROM STDIN, all or nothing for the step.
    // Empty bare fields load NULL into number/date/bit columns and '' into text columns; quoted
    // "" loads ''. A text longer than its char(n)/varchar(n) column (trailing blanks aside) fails
    // the step, naming the file, the line and the column; nothing is cut. `columna_linea`,
    // when given, is an integer column of the table that takes the line each row starts on.
    void Tarea_Carga(const QString& tarea, const QString& descripcion, int origen, int destino,
                     const QString& tabla, const QList<MapaColumna>& mapas, const QString& columna_linea = {});
    // Steps: a step runs its task once all its precedences are met; a step whose precedence can
    // never be met is Omitido.
    void Paso(const QString& paso, const QString& descripcion, const QString& tarea);
    void Precede(const QString& paso, const QString& espera_a, Precedencia base);
    // Exports that COPY writes are taken from, and added to, the run's files (none: every export reads).
    void Comparte_Exportaciones(std::shared_ptr<ExportacionesCompartidas> exportaciones);
    // The rights of the files the exports write, whatever the umask: 0600 unless set (0640 where
    // the other side reads them in the folder they are written to).
    void Permisos_Archivos(QFileDevice::Permissions permisos);
    // Every load of the job refuses a text with a control character (as the tills' own procedures
    // do), naming the file, the line and the column; the table columns `libres` (remarks, which a
    // till takes as typed, line breaks and all) take any text.
    void Textos_Sin_Controles(const QStringList& libres = {});
    // Runs every step (one at a time, in an order the links allow, ties by creation order).
    // True when every step succeeded. Writes one job-log line per step (start, end, rows, error).
    bool Ejecuta();
    const QList<ResultadoPaso>& Resultados() const;
    // "PASOnn: error" of every step that failed, and of every step skipped (with the reason); the
    // steps a failed transaction undid or kept from running, in one line after the others.
    QStringList Errores() const;
    // The result of one step by its name; nullptr when there is none.
    const ResultadoPaso* Resultado(const QString& paso) const;
    // One dated line of the job log under the job's name (nothing without a log); no password of
    // the job's connections reaches it.
    void Anota(const QString& texto);

private:
    struct Conexion;
    struct Tarea;
    struct PasoInterno;
    bool Corre_Paso(PasoInterno& paso, ResultadoPaso& r);
    bool Corre_SQL(const Tarea& t, ResultadoPaso& r);
    bool Corre_Exporta(const Tarea& t, ResultadoPaso& r);
    bool Corre_Carga(const Tarea& t, ResultadoPaso& r);
    EnlaceBD* Enlace(int id, QString* error);
    void Termina_Conexiones();

    QString nombre_;
    QString bitacora_;
    QMap<int, std::shared_ptr<Conexion>> conexiones_;
    QMap<QString, std::shared_ptr<Tarea>> tareas_;
    QList<PasoInterno> pasos_;
    QList<ResultadoPaso> resultados_;
    std::shared_ptr<ExportacionesCompartidas> compartidas_;
    QFileDevice::Permissions permisos_ = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    std::optional<QStringList> controles_;
};
