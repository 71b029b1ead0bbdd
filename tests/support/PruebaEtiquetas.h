#pragma once
// What the tests of label printing share: files written and read back whole, the Datamax streams
// they expect written readably, and a program folder whose printers are files.
#include "frame/ui/Sistema.h"
#include "tests/support/Principal.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The whole file; empty when it cannot be read.
inline QByteArray Lee_Bytes(const QString& ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

inline void Escribe_Bytes(const QString& ruta, const QByteArray& bytes)
{
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly)) << ruta.toStdString();
    ASSERT_EQ(archivo.write(bytes), bytes.size());
}

// A Datamax stream: <STX> and <CR> stand for the characters 2 and 13.
inline QByteArray Flujo_Etiqueta(const char* texto)
{
    QByteArray flujo(texto);
    flujo.replace("<STX>", "\x02");
    flujo.replace("<CR>", "\r");
    return flujo;
}

// The program folder is a folder of the test's own; "LPT1" and "COM1" are files in it, and tsc is
// a print file there a TSC layout may name.
class PruebaEtiquetas : public PruebaKVL {
protected:
    void SetUp() override
    {
        PruebaKVL::SetUp();
        ASSERT_TRUE(carpeta.isValid());
        Asigna_Carpeta_Programa(carpeta.path());
        lpt1 = carpeta.filePath(QStringLiteral("lpt1.prn"));
        com1 = carpeta.filePath(QStringLiteral("com1.prn"));
        tsc = carpeta.filePath(QStringLiteral("tsc.prn"));
        Guarda_Configuracion(Seccion_Impresion, QStringLiteral("LPT1"), lpt1);
        Guarda_Configuracion(Seccion_Impresion, QStringLiteral("COM1"), com1);
    }
    void TearDown() override
    {
        Borra_Configuracion(Seccion_Impresion);
        Asigna_Carpeta_Programa(QString());
        PruebaKVL::TearDown();
    }
    // A file of the program folder with those bytes.
    void Pon(const QString& nombre, const QByteArray& contenido) { Escribe_Bytes(carpeta.filePath(nombre), contenido); }

    const QString Seccion_Impresion = QStringLiteral("Impresion");
    QTemporaryDir carpeta;
    QString lpt1;
    QString com1;
    QString tsc;
};
