#pragma once
// KVL_SYNC's libpq connection: no user interface, errors returned as text. The frame's connection
// reports to message boxes and lives in the widgets library, so the sync side has this one of its own.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

struct pg_conn;
struct pg_result;

struct ParametrosBD {
    QString servidor;   // host name, "host:port", or a socket folder (starts with "/")
    QString usuario;
    QString clave;      // may be empty: libpq then looks in the password file (PGPASSFILE/~/.pgpass)
    QString base;
};

class EnlaceBD {
public:
    EnlaceBD() = default;
    ~EnlaceBD();
    EnlaceBD(const EnlaceBD&) = delete;
    EnlaceBD& operator=(const EnlaceBD&) = delete;

    bool Conecta(const ParametrosBD& p, QString* error);   // the password never appears in error texts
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
    pg_conn* Crudo();   // for COPY inside the engine

    // The connection's last error text, with the password masked.
    QString Error_Actual() const;
    // A failed result's message, detail and first line of context, password masked; the connection's
    // error when there is no result.
    QString Error_De(const pg_result* r) const;
    // Masks the password of this connection wherever a text might repeat it.
    QString Limpia(QString texto) const;

private:
    pg_conn* c_ = nullptr;
    QString clave_;
};

// The libpq parameters of a statement's bound values (kept alive together while it runs).
struct ValoresLibpq {
    explicit ValoresLibpq(const QList<QVariant>& valores);
    QList<QByteArray> datos;
    std::vector<const char*> punteros;
    std::vector<int> largos;
    std::vector<int> formatos;
    int Cuantos() const { return int(punteros.size()); }
};
