#pragma once
// The batch keys of the tests' stores, as kvl-db sets them up: one file a store with both of its
// keys, the same at the centre (one file per store) and at the store (its own alone), owner-only,
// under the data folder (XDG_DATA_HOME) of each side's computer. Where a test runs the centre and
// one store on one computer, that folder holds both sides' files.
#include "sync/ClaveLote.h"
#include "sync/Secretos.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

// New random keys of a store.
inline ClaveLote Clave_Nueva(const QString& empresa = QStringLiteral("01"), const QString& sucursal = QStringLiteral("01"))
{
    ClaveLote c{empresa, sucursal, QByteArray(32, '\0'), QByteArray(32, '\0')};
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(c.fin_dia.data()), 8);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(c.inicio_dia.data()), 8);
    return c;
}

// The key file's text, as kvl-db writes it.
inline QByteArray Texto_Clave_Lote(const ClaveLote& c)
{
    return "KVL_CLAVE_LOTE=1\nEMPRESA=" + c.empresa.toUtf8() + "\nSUCURSAL=" + c.sucursal.toUtf8() + "\nFIN_DIA="
           + c.fin_dia.toHex() + "\nINICIO_DIA=" + c.inicio_dia.toHex() + "\n";
}

// Puts the store's key on a side of this computer, in place of the one it had; a store's side keeps
// no other store's key.
inline void Pon_Clave_Lote(LadoLote lado, const ClaveLote& c)
{
    const QDir carpeta(Carpeta_Claves_Lote(lado));
    if (lado == LadoLote::Tienda)
        for (const QString& n : carpeta.entryList({QStringLiteral("*.clave")}, QDir::Files)) QFile::remove(carpeta.filePath(n));
    const QString ruta = carpeta.filePath(Nombre_Clave_Lote(c.empresa, c.sucursal));
    QFile::remove(ruta);
    ASSERT_TRUE(Crea_Archivo_Privado(ruta, Texto_Clave_Lote(c))) << ruta.toStdString();
}

// The keys of the store (empresa, sucursal) on both sides of this computer: those already there, or
// new ones.
inline ClaveLote Claves_Lote_Prueba(const QString& empresa = QStringLiteral("01"), const QString& sucursal = QStringLiteral("01"))
{
    ClaveLote c;
    QString error;
    ClaveLote propia;
    if (!Clave_Lote(LadoLote::Central, empresa, sucursal, &c, &error)) {
        c = Clave_Nueva(empresa, sucursal);
        Pon_Clave_Lote(LadoLote::Central, c);
    }
    if (!Clave_Lote(LadoLote::Tienda, QString(), QString(), &propia, &error) || propia.empresa != empresa
        || propia.sucursal != sucursal || propia.fin_dia != c.fin_dia || propia.inicio_dia != c.inicio_dia)
        Pon_Clave_Lote(LadoLote::Tienda, c);
    return c;
}

// One side of the exchange as its own computer for the guard's life: its data folder, where its keys
// are, is `carpeta`.
class EquipoPrueba {
public:
    explicit EquipoPrueba(const QString& carpeta) : anterior_(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(carpeta));
    }
    ~EquipoPrueba() { qputenv("XDG_DATA_HOME", anterior_); }
    EquipoPrueba(const EquipoPrueba&) = delete;
    EquipoPrueba& operator=(const EquipoPrueba&) = delete;

private:
    QByteArray anterior_;
};
