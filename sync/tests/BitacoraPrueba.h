#pragma once
// The run log of a test suite: the library's own, written to a temporary file and read back as its
// entries (the text after the date, time and indentation of each line).
#include "sync/Bitacora.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

class BitacoraPrueba {
public:
    BitacoraPrueba() { Limpia(); }
    ~BitacoraPrueba() { Bitacora_Close(); }
    BitacoraPrueba(const BitacoraPrueba&) = delete;
    BitacoraPrueba& operator=(const BitacoraPrueba&) = delete;

    // Starts an empty log.
    void Limpia()
    {
        Bitacora_Close();
        QFile::remove(Ruta());
        Bitacora_Set(Ruta(), true);
    }
    QStringList Entradas() const
    {
        QFile archivo(Ruta());
        QStringList entradas;
        if (!archivo.open(QIODevice::ReadOnly)) return entradas;
        // "yyyy-MM-dd HH:mm:ss" and seven blanks before an entry's text.
        constexpr int Prefijo = 19 + 7;
        for (const QString& linea : QString::fromUtf8(archivo.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            entradas << linea.mid(Prefijo);
        return entradas;
    }

private:
    QString Ruta() const { return carpeta_.filePath(QStringLiteral("KVL_SYNC.Bit")); }
    QTemporaryDir carpeta_;
};
