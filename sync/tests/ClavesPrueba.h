#pragma once
// The batch keys of the tests' stores, as kvl-db sets them up: the centre's one pair (its private
// key) and each store's public key at the centre; each store's private key and the centre's public
// key at the store; owner-only, under the data folder (XDG_DATA_HOME) of each side's computer.
// Where a test runs the centre and one store on one computer, that folder holds both sides' files,
// and the keys a helper hands back hold both private keys, as no real side ever does.
#include "sync/ClaveLote.h"
#include "sync/Secretos.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <gtest/gtest.h>

// 32 random bytes: an Ed25519 private key.
inline QByteArray Privada_Nueva()
{
    QByteArray privada(32, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(privada.data()), 8);
    return privada;
}

// The centre's private key this computer holds, or empty.
inline QByteArray Privada_Central_Prueba()
{
    QFile f(QDir(Carpeta_Claves_Lote(LadoLote::Central)).filePath(Nombre_Clave_Central()));
    if (!f.open(QIODevice::ReadOnly)) return {};
    static const QRegularExpression privada(QStringLiteral("^PRIVADA=([0-9a-f]{64})$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = privada.match(QString::fromLatin1(f.readAll()));
    return m.hasMatch() ? QByteArray::fromHex(m.captured(1).toLatin1()) : QByteArray();
}

// A store's keys with `inicio_dia` as the centre's private key, the public keys derived.
inline ClaveLote Clave_Con(const QString& empresa, const QString& sucursal, const QByteArray& fin_dia, const QByteArray& inicio_dia)
{
    return ClaveLote{empresa, sucursal, fin_dia, inicio_dia, Publica_Lote(fin_dia), Publica_Lote(inicio_dia)};
}

// A new key pair of the store, with the centre's pair of this computer (a new one when it has none).
inline ClaveLote Clave_Nueva(const QString& empresa = QStringLiteral("01"), const QString& sucursal = QStringLiteral("01"))
{
    const QByteArray central = Privada_Central_Prueba();
    return Clave_Con(empresa, sucursal, Privada_Nueva(), central.isEmpty() ? Privada_Nueva() : central);
}

// The key files' texts, as kvl-db writes them: the store's private key (kept at the store)...
inline QByteArray Texto_Clave_Lote(const ClaveLote& c)
{
    return "KVL_CLAVE_LOTE=2\nEMPRESA=" + c.empresa.toUtf8() + "\nSUCURSAL=" + c.sucursal.toUtf8() + "\nPRIVADA=" + c.fin_dia.toHex()
           + "\n";
}
// ... the store's public key (at the centre)...
inline QByteArray Texto_Publica_Lote(const ClaveLote& c)
{
    return "KVL_CLAVE_LOTE=2\nEMPRESA=" + c.empresa.toUtf8() + "\nSUCURSAL=" + c.sucursal.toUtf8() + "\nPUBLICA="
           + c.publica_fin_dia.toHex() + "\n";
}
// ... the centre's private key (at the centre) and its public key (at every store).
inline QByteArray Texto_Clave_Central(const ClaveLote& c) { return "KVL_CLAVE_LOTE=2\nLADO=CENTRAL\nPRIVADA=" + c.inicio_dia.toHex() + "\n"; }
inline QByteArray Texto_Publica_Central(const ClaveLote& c)
{
    return "KVL_CLAVE_LOTE=2\nLADO=CENTRAL\nPUBLICA=" + c.publica_inicio_dia.toHex() + "\n";
}

// Writes a key file of this computer's `lado`, in place of the one it had.
inline void Pon_Archivo_Clave(LadoLote lado, const QString& nombre, const QByteArray& texto)
{
    const QString ruta = QDir(Carpeta_Claves_Lote(lado)).filePath(nombre);
    QFile::remove(ruta);
    ASSERT_TRUE(Crea_Archivo_Privado(ruta, texto)) << ruta.toStdString();
}

// Puts the store's keys on a side of this computer, in place of those it had: at the centre the
// store's public key and the centre's private one; at the store its private key, the only store's
// there, and the centre's public key.
inline void Pon_Clave_Lote(LadoLote lado, const ClaveLote& c)
{
    const QDir carpeta(Carpeta_Claves_Lote(lado));
    if (lado == LadoLote::Central) {
        Pon_Archivo_Clave(lado, Nombre_Publica_Lote(c.empresa, c.sucursal), Texto_Publica_Lote(c));
        if (Privada_Central_Prueba() != c.inicio_dia) Pon_Archivo_Clave(lado, Nombre_Clave_Central(), Texto_Clave_Central(c));
        return;
    }
    for (const QString& n : carpeta.entryList({QStringLiteral("*.clave")}, QDir::Files)) QFile::remove(carpeta.filePath(n));
    Pon_Archivo_Clave(lado, Nombre_Clave_Lote(c.empresa, c.sucursal), Texto_Clave_Lote(c));
    Pon_Archivo_Clave(lado, Nombre_Publica_Central(), Texto_Publica_Central(c));
}

// The keys of the store (empresa, sucursal) on both sides of this computer: those already there, or
// new ones; both private keys, the store's and the centre's.
inline ClaveLote Claves_Lote_Prueba(const QString& empresa = QStringLiteral("01"), const QString& sucursal = QStringLiteral("01"))
{
    ClaveLote central, propia;
    QString error;
    if (Clave_Lote(LadoLote::Central, empresa, sucursal, &central, &error) && Clave_Lote(LadoLote::Tienda, QString(), QString(), &propia, &error)
        && propia.empresa == empresa && propia.sucursal == sucursal && propia.publica_fin_dia == central.publica_fin_dia
        && propia.publica_inicio_dia == central.publica_inicio_dia)
        return Clave_Con(empresa, sucursal, propia.fin_dia, central.inicio_dia);
    const ClaveLote c = Clave_Nueva(empresa, sucursal);
    Pon_Clave_Lote(LadoLote::Central, c);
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
