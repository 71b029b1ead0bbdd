#pragma once
// The exchange's locks as other sessions hold them: a login outside the exchange holding all it
// can take, and another run of KVL_SYNC holding its mode.
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/Sesion.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// A login outside the daily exchange (a user or not) holding, for its whole life, every lock it can
// take on a database: the advisory locks any login may take, among them the keys KVL_SYNC's runs
// and the store's batches once used ("KVLS" and the mode, or 30). The exchange's own locks it
// cannot take: every attempt, on the tables or through the functions, is refused.
class Intruso {
public:
    Intruso(const BaseDatosPrueba& bd, const QString& login) : s_(bd.Nombre(), login, bd.Clave())
    {
        // Shared, so that every intruder of a database holds them at once.
        for (int clave : {1, 2, 3, 4, 30})
            EXPECT_EQ(s_.Valor(QStringLiteral("SELECT pg_try_advisory_lock_shared(%1, %2)").arg(0x4B564C53).arg(clave)),
                      QStringLiteral("t"))
                << login.toStdString();
        QStringList intentos{
            QStringLiteral("SELECT 1 FROM KVL_EJECUCION FOR UPDATE"),
            QStringLiteral("SELECT 1 FROM KVL_EJECUCION FOR KEY SHARE"),
            QStringLiteral("LOCK TABLE KVL_EJECUCION IN ACCESS SHARE MODE"),
            QStringLiteral("LOCK TABLE KVL_EJECUCION_TITULAR"),
            QStringLiteral("SELECT * FROM kvl_ejecucion_toma(1)"),
            QStringLiteral("SELECT * FROM kvl_ejecucion_toma(3)"),
            QStringLiteral("SELECT kvl_ejecucion_anota(4, pg_backend_pid())"),
        };
        if (s_.Valor(QStringLiteral("SELECT to_regclass('pv_lote_envio') IS NOT NULL")) == QLatin1String("t"))
            intentos << QStringLiteral("SELECT 1 FROM PV_LOTE_BLOQUEO FOR SHARE") << QStringLiteral("LOCK TABLE PV_LOTE_BLOQUEO IN ROW SHARE MODE")
                     << QStringLiteral("SELECT PV_Lote_Bloquea()");
        if (s_.Valor(QStringLiteral("SELECT to_regclass('fa_devolucion_pv_bloqueo') IS NOT NULL")) == QLatin1String("t"))
            intentos << QStringLiteral("SELECT 1 FROM FA_DEVOLUCION_PV_BLOQUEO FOR KEY SHARE")
                     << QStringLiteral("LOCK TABLE FA_DEVOLUCION_PV_BLOQUEO IN ROW SHARE MODE");
        // One transaction kept open: whatever an attempt took would stay taken.
        EXPECT_TRUE(s_.Ejecuta(QStringLiteral("BEGIN")));
        for (const QString& sql : intentos) {
            s_.Ejecuta(QStringLiteral("SAVEPOINT intento"));
            EXPECT_FALSE(s_.Ejecuta(sql)) << login.toStdString() << ": " << sql.toStdString();
            s_.Ejecuta(QStringLiteral("ROLLBACK TO SAVEPOINT intento"));
        }
    }

private:
    Sesion s_;
};

// Another run of KVL_SYNC in mode `modo` under way on a database, as one on another computer of the
// exchange: the mode taken by the transaction of one session, who took it recorded by another.
class Otra_Corrida {
public:
    Otra_Corrida(const BaseDatosPrueba& bd, const QString& login, int modo)
        : cerrojo_(bd.Nombre(), login, bd.Clave()), registro_(bd.Nombre(), login, bd.Clave())
    {
        QString error, sesion;
        EXPECT_TRUE(cerrojo_.Ejecuta(QStringLiteral("BEGIN"), &error)) << error.toStdString();
        EXPECT_TRUE(cerrojo_.Ejecuta(QStringLiteral("SELECT sesion FROM kvl_ejecucion_toma(%1) WHERE tomado").arg(modo), &error, &sesion))
            << error.toStdString();
        EXPECT_FALSE(sesion.isEmpty()) << "mode " << modo << " taken";
        EXPECT_TRUE(registro_.Ejecuta(QStringLiteral("SELECT kvl_ejecucion_anota(%1, %2)").arg(modo).arg(sesion.toInt()), &error))
            << error.toStdString();
    }
    // The run ends.
    void Termina() { EXPECT_TRUE(cerrojo_.Ejecuta(QStringLiteral("ROLLBACK"))); }

private:
    Sesion cerrojo_;
    Sesion registro_;
};
