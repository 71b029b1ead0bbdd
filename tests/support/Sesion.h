#pragma once
// A connection of its own to a test database, as a login would open it from psql or any other
// client: for rights that must hold at the server, and for several users working at once (one
// Sesion per thread).
#include "tests/support/BaseDatosPrueba.h"

#include <QString>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <libpq-fe.h>

class Sesion {
public:
    Sesion(const QString& base, const QString& login, const QString& clave)
    {
        const QByteArray host = Socket_Cluster_Pruebas().toUtf8();
        const QByteArray db = base.toUtf8();
        const QByteArray usr = login.toUtf8();
        const QByteArray pwd = clave.toUtf8();
        const char* claves[] = {"host", "dbname", "user", "password", "client_encoding", nullptr};
        const char* valores[] = {host.constData(), db.constData(), usr.constData(), pwd.constData(), "UTF8", nullptr};
        c_ = PQconnectdbParams(claves, valores, 0);
        if (PQstatus(c_) != CONNECTION_OK) ADD_FAILURE() << login.toStdString() << ": " << PQerrorMessage(c_);
        PQsetNoticeProcessor(c_, [](void*, const char*) {}, nullptr);
    }
    ~Sesion() { PQfinish(c_); }
    Sesion(const Sesion&) = delete;
    Sesion& operator=(const Sesion&) = delete;

    bool Conectada() const { return PQstatus(c_) == CONNECTION_OK; }
    // True when the statement ran; the server's message is kept in error (a refusal's own message,
    // without the context lines, which quote the statements that ran, messages of refusals
    // included), the first value of the last result in valor.
    bool Ejecuta(const QString& sql, QString* error = nullptr, QString* valor = nullptr)
    {
        PGresult* r = PQexec(c_, sql.toUtf8().constData());
        const auto estado = PQresultStatus(r);
        const bool ok = estado == PGRES_COMMAND_OK || estado == PGRES_TUPLES_OK;
        if (error) {
            const char* primero = ok ? nullptr : PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
            *error = primero ? QString::fromUtf8(primero) : QString::fromUtf8(PQresultErrorMessage(r));
        }
        estado_sql_ = ok ? QString() : QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE));
        if (valor && ok && PQntuples(r) > 0) *valor = QString::fromUtf8(PQgetvalue(r, 0, 0));
        PQclear(r);
        return ok;
    }
    // The SQLSTATE of the last statement that failed through Ejecuta (empty after one that ran).
    QString Estado_SQL() const { return estado_sql_; }
    QString Valor(const QString& sql)
    {
        QString error, valor;
        if (!Ejecuta(sql, &error, &valor)) ADD_FAILURE() << sql.toStdString() << "\n" << error.toStdString();
        return valor;
    }
    QString Verificador(const QString& login, const QString& clave)
    {
        char* v = PQencryptPasswordConn(c_, clave.toUtf8().constData(), login.toUtf8().constData(), "scram-sha-256");
        const QString r = v ? QString::fromLatin1(v) : QString();
        PQfreemem(v);
        return r;
    }

private:
    PGconn* c_ = nullptr;
    QString estado_sql_;
};

// Numbering under load: `sesiones` users each take `por_sesion` numbers with `sql` at once, each
// in a transaction of its own that commits; together they get inicial + 1 onwards, none twice and
// none skipped. Then a number taken in a transaction that rolls back is given again.
inline void Comprueba_Numeracion(BaseDatosPrueba& bd, const QString& sql, int inicial, int sesiones = 4, int por_sesion = 15)
{
    std::vector<std::vector<int>> numeros(sesiones);
    std::vector<std::thread> hilos;
    for (int i = 0; i < sesiones; ++i) {
        hilos.emplace_back([&, i] {
            Sesion s(bd.Nombre(), bd.Usuario(), bd.Clave());
            for (int n = 0; n < por_sesion; ++n) {
                QString valor;
                s.Ejecuta(QStringLiteral("BEGIN"));
                if (s.Ejecuta(sql, nullptr, &valor)) numeros[i].push_back(valor.toInt());
                s.Ejecuta(QStringLiteral("COMMIT"));
            }
        });
    }
    for (auto& h : hilos) h.join();
    std::vector<int> todos;
    for (const auto& v : numeros) todos.insert(todos.end(), v.begin(), v.end());
    std::sort(todos.begin(), todos.end());
    std::vector<int> esperados(sesiones * por_sesion);
    for (int i = 0; i < sesiones * por_sesion; ++i) esperados[i] = inicial + 1 + i;
    EXPECT_EQ(todos, esperados) << sql.toStdString();

    Sesion s(bd.Nombre(), bd.Usuario(), bd.Clave());
    const QString siguiente = QString::number(inicial + sesiones * por_sesion + 1);
    s.Ejecuta(QStringLiteral("BEGIN"));
    EXPECT_EQ(s.Valor(sql), siguiente);
    s.Ejecuta(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(s.Valor(sql), siguiente);
}

// Whether the session with the server process `pid` comes to wait for a lock, asked through
// `mira` (a BaseDatosPrueba or a Sesion outside any transaction: a transaction keeps its first view
// of the server's activity) until it waits or `terminada` says its statement has ended. Polled,
// not timed: the loop has no deadline.
template <class Conexion>
inline bool Espera_Bloqueo(Conexion& mira, const QString& pid, const std::atomic<bool>& terminada)
{
    while (!terminada) {
        if (mira.Valor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1 AND wait_event_type = 'Lock'").arg(pid))
            == QLatin1String("1"))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Two users at once: `segunda` runs `sql` while `primera` holds a transaction open, and must wait
// for its locks; then the first commits. Answers whether the second succeeded, with its answer in
// *texto and its refusal in *error.
inline bool Espera_Al_Primero(BaseDatosPrueba* bd, Sesion& primera, Sesion& segunda, const QString& sql, QString* error,
                              QString* texto = nullptr)
{
    const QString pid = segunda.Valor(QStringLiteral("SELECT pg_backend_pid()"));
    std::atomic<bool> terminada{false};
    bool hecho = false;
    std::thread hilo([&] {
        hecho = segunda.Ejecuta(sql, error, texto);
        terminada = true;
    });
    EXPECT_TRUE(Espera_Bloqueo(*bd, pid, terminada)) << "the second did not wait for the first";
    primera.Valor(QStringLiteral("COMMIT"));
    hilo.join();
    return hecho;
}

// As Espera_Al_Primero, each on a connection of its own: `primera_sql` runs in the transaction
// left open (its refusal, if it has one, in *error).
inline bool A_La_Vez(BaseDatosPrueba* bd, const QString& primera_sql, const QString& segunda_sql, QString* texto, QString* error)
{
    Sesion primera(bd->Nombre(), bd->Usuario(), bd->Clave());
    Sesion segunda(bd->Nombre(), bd->Usuario(), bd->Clave());
    EXPECT_TRUE(primera.Conectada() && segunda.Conectada());
    if (!primera.Ejecuta(QStringLiteral("BEGIN;") + primera_sql, error)) return false;
    return Espera_Al_Primero(bd, primera, segunda, segunda_sql, error, texto);
}

// A login outside a path, in a transaction it leaves open: it takes `cerrojo`, the advisory lock
// the path once waited for (any login may take one), and then tries the path's own turn, the rows
// of `tabla`: the server refuses it every lock of them (FOR UPDATE, FOR KEY SHARE, LOCK TABLE).
// The advisory lock stays held until the caller ends the transaction.
inline void Toma_Cerrojos_Ajenos(Sesion& ajeno, const QString& cerrojo, const QString& tabla)
{
    QString error;
    ASSERT_TRUE(ajeno.Ejecuta(QStringLiteral("BEGIN; SELECT ") + cerrojo, &error)) << error.toStdString();
    for (const char* intento : {"SELECT 1 FROM %1 FOR UPDATE", "SELECT 1 FROM %1 FOR KEY SHARE", "LOCK TABLE %1 IN ROW SHARE MODE"}) {
        const QString sql = QString::fromLatin1(intento).arg(tabla);
        ASSERT_TRUE(ajeno.Ejecuta(QStringLiteral("SAVEPOINT ajeno")));
        EXPECT_FALSE(ajeno.Ejecuta(sql, &error)) << sql.toStdString();
        EXPECT_EQ(ajeno.Estado_SQL(), QStringLiteral("42501")) << sql.toStdString() << "\n" << error.toStdString();
        ASSERT_TRUE(ajeno.Ejecuta(QStringLiteral("ROLLBACK TO SAVEPOINT ajeno")));
    }
}
