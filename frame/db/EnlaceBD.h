#pragma once
// A connection of its own to one database, for work that runs with nobody in front of it (KVL_SYNC's
// jobs): every failure comes back as text with the password masked, and nothing is shown or asked.
// The program's one connection (Conexion.h) is the one that talks to the user; both go through the
// same libpq boundary of this layer.
#include "frame/db/ErroresBD.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

struct pg_conn;
struct pg_result;

struct ParametrosBD {
    QString servidor;   // host name, "host:port", or a socket folder (starts with "/")
    QString usuario;
    QString clave;      // may be empty: libpq then looks in the password file (PGPASSFILE/~/.pgpass)
    QString base;
};

// One row of a statement read a row at a time; fields numbered from 0, as the server sent them.
class FilaBD {
public:
    bool Nulo(int campo) const;
    const char* Valor(int campo) const;
    int Largo(int campo) const;

private:
    friend class EnlaceBD;
    explicit FilaBD(const pg_result* r) : r_(r) {}
    const pg_result* r_;
};

// What a connection that could not open was refused for: the setting a person should look at.
enum class FalloConexion { Ninguno, Servidor, Usuario, Clave, Base, Otro };

class EnlaceBD {
public:
    EnlaceBD() = default;
    ~EnlaceBD();
    EnlaceBD(const EnlaceBD&) = delete;
    EnlaceBD& operator=(const EnlaceBD&) = delete;

    // The password never appears in error texts. A refused connection is told in Spanish ("No se
    // pudo conectar a la base de datos KVL en /run/x: el servidor de base de datos no está en marcha
    // o no escucha en esa dirección"); the client library's text follows only where its reason is
    // not one of those known.
    bool Conecta(const ParametrosBD& p, QString* error);
    // Why the last Conecta failed (Ninguno after one that opened).
    FalloConexion Fallo_Conexion() const { return fallo_; }
    void Desconecta();
    bool Conectado() const;
    // One statement with bound values ($1..$n; null QVariant = NULL; QByteArray = bytea binary).
    bool Ejecuta(const QString& sql, const QList<QVariant>& valores = {}, QString* error = nullptr);
    // A batch of statements (simple protocol), as a SQL task sends it.
    bool Ejecuta_Lote(const QString& sql, QString* error = nullptr);
    // First column of the first row, or a null QVariant; rows as text lists (NULL as empty text).
    QVariant Valor(const QString& sql, const QList<QVariant>& valores = {}, QString* error = nullptr);
    QList<QStringList> Filas(const QString& sql, const QList<QVariant>& valores = {}, QString* error = nullptr);
    // Inicia opens a transaction; Confirma fails (and nothing is kept) when the transaction had failed.
    bool Inicia(QString* error = nullptr);
    // A transaction that sees one snapshot of the database from its first statement to its end.
    bool Inicia_Instantanea(QString* error = nullptr);
    bool Confirma(QString* error = nullptr);
    void Deshace();

    // Prepares a query as the connection's unnamed statement, without running it, and gives the type
    // oids and names of its columns.
    bool Prepara(const QString& sql, int valores, std::vector<unsigned>* tipos, QStringList* nombres, QString* error);
    // Runs the prepared statement and hands its rows to `recibe` one at a time (never the whole
    // result in memory), then once more without a row at their end; `recibe` returning false drops
    // the rest. False with *error when the statement failed; false with *error left as it was when
    // `recibe` stopped or the statement returns no rows.
    bool Recorre_Preparada(const QList<QVariant>& valores, const std::function<bool(const FilaBD*)>& recibe,
                           QString* error);
    // A text as a literal of this connection's SQL, quoted and escaped.
    bool Literal(const QByteArray& texto, QByteArray* literal, QString* error);

    // COPY ... TO STDOUT, a row at a time: after Inicia_Copia_Salida, Lee_Copia gives each row with its
    // LF, valid until the next call, and false at the end (with *error when the copy failed).
    bool Inicia_Copia_Salida(const QByteArray& sql, QString* error);
    bool Lee_Copia(QByteArrayView* fila, QString* error);
    // COPY ... FROM STDIN in blocks of rows: Inicia_Copia_Entrada, Envia_Copia for each block, then
    // Termina_Copia, or Abandona_Copia, which makes the server undo every row sent. A refusal of the
    // server comes back in *rechazo as well; *filas is what the server took.
    bool Inicia_Copia_Entrada(const QByteArray& sql, QString* error);
    bool Envia_Copia(QByteArrayView filas, QString* error);
    bool Termina_Copia(QString* error, std::optional<Campos_Error>* rechazo = nullptr, qint64* filas = nullptr);
    void Abandona_Copia(const QString& motivo);

    // The connection's last error text, with the password masked.
    QString Error_Actual() const;
    // Masks the password of this connection wherever a text might repeat it.
    QString Limpia(QString texto) const;

private:
    // A failed result's text in the system's words (a procedure's own refusal as it raised it),
    // password masked; the connection's error when there is no result.
    QString Error_De(const pg_result* r) const;
    bool Inicia_Copia(const QByteArray& sql, int esperado, QString* error);
    void Vacia_Resultados();
    void Libera_Fila_Copia();

    pg_conn* c_ = nullptr;
    QString clave_;
    FalloConexion fallo_ = FalloConexion::Ninguno;
    char* fila_copia_ = nullptr;
};

// `texto` with each occurrence of the password `clave`, in any case, that stands as itself replaced
// by `mascara`.
// An occurrence that a letter or digit continues (on a side where the password itself begins or
// ends with one) is part of another word and stays: a short password never masks pieces of words
// ("x" in "conexión"), while one between blanks, slashes, "_" or "-" (inside a folder's name) is masked.
QString Oculta_Clave(const QString& texto, const QString& clave, const QString& mascara = QStringLiteral("********"));

// The libpq parameters of a statement's bound values (kept alive together while it runs), for both
// connections of this layer: a null QVariant is NULL, a QByteArray goes as binary (bytea), anything
// else as its text.
struct ValoresLibpq {
    // The text of dates, time stamps and truth values: the program's connection sends Qt's own, the
    // object-level one the server's ISO forms and 1/0, as the exchange jobs were written for.
    enum class Texto { Qt, Servidor };
    explicit ValoresLibpq(const QList<QVariant>& valores, Texto texto = Texto::Servidor);
    QList<QByteArray> datos;
    std::vector<const char*> punteros;
    std::vector<int> largos;
    std::vector<int> formatos;
    int Cuantos() const { return int(punteros.size()); }
};
