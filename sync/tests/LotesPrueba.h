#pragma once
// Exchange files and batches written by the transport tests.
#include "sync/Lote.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <functional>

inline void Escribe_Archivo(const QString& carpeta, const QString& nombre, const QByteArray& datos)
{
    QFile f(QDir(carpeta).filePath(nombre));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << f.errorString().toStdString();
    ASSERT_EQ(f.write(datos), datos.size());
}

inline QByteArray Lee_Archivo(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Rows with quotes, commas, line breaks and accents; a NULL number; the last row without CR LF.
inline QByteArray Filas_Prueba(int filas, const QByteArray& marca = "A")
{
    QByteArray d;
    for (int k = 1; k <= filas; ++k) {
        d += "\"E01\",\"S01\"," + QByteArray::number(k) + ",\"" + marca + " dijo \"\"sí\"\", con coma\r\ny línea\",";
        d += (k % 2 ? QByteArray("12.50") : QByteArray()) + "\r\n";
    }
    return d;
}

// The names removed from a folder while `f` runs, in the order they went.
inline QStringList Eliminados_Durante(const QString& carpeta, const std::function<void()>& f)
{
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(fd, 0);
    EXPECT_GE(::inotify_add_watch(fd, QFile::encodeName(carpeta).constData(), IN_DELETE), 0);
    f();
    QStringList nombres;
    alignas(inotify_event) char bufer[64 * 1024];
    for (ssize_t n = 0; (n = ::read(fd, bufer, sizeof bufer)) > 0;) {
        for (const char* p = bufer; p < bufer + n;) {
            const auto* evento = reinterpret_cast<const inotify_event*>(p);
            if (evento->len > 0) nombres << QFile::decodeName(evento->name);
            p += sizeof(inotify_event) + evento->len;
        }
    }
    ::close(fd);
    return nombres;
}

// A batch of `maquina` with its tables' files and its manifest, as the driver leaves it.
inline Lote Prepara_Lote(const QString& carpeta, const QString& maquina, const QString& tipo,
                         const QStringList& tablas = {QStringLiteral("TM_FA_FACTURA_ENC"), QStringLiteral("TM_FA_FACTURA_TC")},
                         const QByteArray& marca = "A")
{
    QStringList nombres;
    int filas = 1;
    for (const QString& t : tablas) {
        const QString n = maquina + QLatin1Char('_') + t + QStringLiteral(".Kvl");
        Escribe_Archivo(carpeta, n, Filas_Prueba(filas++, marca));
        nombres << n;
    }
    Lote l;
    QString error;
    EXPECT_TRUE(Arma_Lote(carpeta, maquina, tipo, Nuevo_Id_Lote(), nombres, &l, &error)) << error.toStdString();
    EXPECT_TRUE(Escribe_Manifiesto(carpeta, l, &error)) << error.toStdString();
    return l;
}
