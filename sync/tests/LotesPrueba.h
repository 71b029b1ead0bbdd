#pragma once
// Exchange files and batches written by the transport tests.
#include "sync/Lote.h"
#include "sync/tests/ClavesPrueba.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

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

// A batch of `maquina` with its tables' files and its manifest signed with the key of store 01/01
// that both sides of this computer hold, as the driver leaves it.
inline Lote Prepara_Lote(const QString& carpeta, const QString& maquina, const QString& tipo,
                         const QStringList& tablas = {QStringLiteral("TM_FA_FACTURA_ENC"), QStringLiteral("TM_FA_FACTURA_TC")},
                         const QByteArray& marca = "A")
{
    const ClaveLote clave = Claves_Lote_Prueba();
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
    l.empresa = clave.empresa;
    l.sucursal = clave.sucursal;
    EXPECT_TRUE(Escribe_Manifiesto(carpeta, l, clave, &error)) << error.toStdString();
    return l;
}

// A manifest's text without its signature line.
inline QByteArray Sin_Firma(const QByteArray& manifiesto)
{
    const qsizetype firma = manifiesto.lastIndexOf("FIRMA=");
    return firma < 0 ? manifiesto : manifiesto.left(firma);
}

// Writes the manifest `texto` to `ruta` signed again with `llave`, as whoever holds that key would.
inline void Escribe_Firmado(const QString& ruta, const QByteArray& texto, const QByteArray& llave)
{
    const QByteArray sin_firma = Sin_Firma(texto);
    QFile::remove(ruta);
    Escribe_Archivo(QFileInfo(ruta).path(), QFileInfo(ruta).fileName(), sin_firma + "FIRMA=" + Firma_Lote(llave, sin_firma) + "\r\n");
}

// Whoever can write the folder where a batch waits gives one of its files new contents and writes
// that file's rows, size and digest into the manifest, whose signature line stays as it was.
inline void Falsifica_Archivo(const QString& carpeta, const QString& manifiesto, const QString& archivo,
                              const QByteArray& contenido)
{
    const QString ruta = QDir(carpeta).filePath(archivo);
    QFile::remove(ruta);
    Escribe_Archivo(carpeta, archivo, contenido);
    QString error;
    const qint64 filas = Cuenta_Filas_Lote(ruta, &error);
    ASSERT_GE(filas, 0) << error.toStdString();
    const QString ruta_manifiesto = QDir(carpeta).filePath(manifiesto);
    QByteArray m = Lee_Archivo(ruta_manifiesto);
    const QByteArray linea = "ARCHIVO=" + archivo.toUtf8() + '|';
    const qsizetype inicio = m.indexOf(linea);
    ASSERT_GE(inicio, 0) << archivo.toStdString();
    m.replace(inicio, m.indexOf("\r\n", inicio) - inicio,
              QByteArray(linea + QByteArray::number(filas) + '|' + QByteArray::number(contenido.size()) + '|'
                         + QCryptographicHash::hash(contenido, QCryptographicHash::Sha256).toHex()));
    QFile::remove(ruta_manifiesto);
    Escribe_Archivo(carpeta, manifiesto, m);
}

// The files of a folder, each name with its contents.
inline QMap<QString, QByteArray> Contenido_Carpeta(const QString& carpeta, const QStringList& filtros = {})
{
    QMap<QString, QByteArray> r;
    const QDir dir(carpeta);
    for (const QString& n : dir.entryList(filtros, QDir::Files | QDir::Hidden)) r.insert(n, Lee_Archivo(dir.filePath(n)));
    return r;
}

// The folders of refused batches a run set aside in its work folder, oldest first.
inline QStringList Lotes_Apartados(const QString& trabajo)
{
    const QDir raiz(QDir(trabajo).filePath(QStringLiteral("rechazados")));
    QStringList r;
    for (const QString& n : raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) r << raiz.filePath(n);
    return r;
}
