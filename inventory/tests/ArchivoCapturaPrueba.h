#pragma once
// The capture file as the suites handle it: a program folder holding the file's template and
// KVL.ini naming the SQLite data source of the off-line program, and the off-line program's own
// hands on a file (its rows read, its statements run).
#include "frame/ui/Sistema.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

// The rows of a query on a capture file, fields joined by "|" and rows by " ".
inline QString Filas(const QString& ruta, const QString& sql)
{
    sqlite3* db = nullptr;
    QStringList filas;
    if (sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) == SQLITE_OK) {
            while (sqlite3_step(s) == SQLITE_ROW) {
                QStringList campos;
                for (int i = 0; i < sqlite3_column_count(s); ++i)
                    campos << (sqlite3_column_type(s, i) == SQLITE_NULL
                                   ? QStringLiteral("Null")
                                   : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i))));
                filas << campos.join(QLatin1Char('|'));
            }
        } else {
            filas << QStringLiteral("ERROR: ") + QString::fromUtf8(sqlite3_errmsg(db));
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return filas.join(QLatin1Char(' '));
}

inline void Ejecuta_Archivo(const QString& ruta, const QString& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(ruta.toUtf8().constData(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// While it lives, the program's folder is programa: it holds the template (from plantilla) and
// KVL.ini, and the data source of the off-line program, described in carpeta, is SQLite.
class Programa_Captura {
public:
    Programa_Captura(const QString& carpeta, const QString& programa, const QString& plantilla)
    {
        QDir().mkpath(programa);
        EXPECT_TRUE(QFile::copy(plantilla, programa + QStringLiteral("/maestros.mdb")));
        QFile ini(programa + QStringLiteral("/KVL.ini"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("SQL=KVL\r\nACC=KVL_INF\r\n");
        ini.close();
        QFile odbc(carpeta + QStringLiteral("/odbc.ini"));
        EXPECT_TRUE(odbc.open(QIODevice::WriteOnly));
        odbc.write("[KVL_INF]\nDriver=SQLite3\n");
        odbc.close();
        qputenv("ODBCINI", odbc.fileName().toUtf8());
        qputenv("ODBCSYSINI", (carpeta + QStringLiteral("/sistema")).toUtf8());
        anterior_ = Carpeta_Programa();
        Asigna_Carpeta_Programa(programa);
    }
    ~Programa_Captura()
    {
        Asigna_Carpeta_Programa(anterior_);
        qunsetenv("ODBCINI");
        qunsetenv("ODBCSYSINI");
    }
    Programa_Captura(const Programa_Captura&) = delete;
    Programa_Captura& operator=(const Programa_Captura&) = delete;

private:
    QString anterior_;
};
