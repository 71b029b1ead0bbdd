#pragma once
// Every batch is signed over its manifest, whose lines hold every file's size and digest, so that
// whoever can write the exchange folder cannot make a batch the other side takes. Signatures are
// Ed25519: the centre signs every start of day with its one private key, which never leaves the
// centre; each store signs its end of day with its own private key, which never leaves the store.
// Each side holds the other's public keys alone, so neither can sign for the other. kvl-db makes
// the key files, readable by their owner only (a public key: writable by its owner only), beside
// KVL_SYNC's other secrets; no key ever goes into a log.
#include <QByteArray>
#include <QString>

// The keys a side holds for one store's exchange. A private key is there only on its own side.
struct ClaveLote {
    QString empresa;
    QString sucursal;
    QByteArray fin_dia;              // the store's private key, which signs its end of day (at the store)
    QByteArray inicio_dia;           // the centre's private key, which signs its start of day (at the centre)
    QByteArray publica_fin_dia;      // the store's public key, which checks its end of day
    QByteArray publica_inicio_dia;   // the centre's public key, which checks its start of day
};

// Whose keys a run holds: the centre's (modes 1 and 4), its own pair and every store's public key;
// a store's (modes 2 and 3), its own pair and the centre's public key.
enum class LadoLote { Central, Tienda };
LadoLote Lado_Lote(int modo);

// The folder of a side's key files, under KVL_SYNC's data folder.
QString Carpeta_Claves_Lote(LadoLote lado);
// A store's private key file: "<empresa>_<sucursal>.clave", at the store.
QString Nombre_Clave_Lote(const QString& empresa, const QString& sucursal);
// A store's public key file: "<empresa>_<sucursal>.publica", at the centre.
QString Nombre_Publica_Lote(const QString& empresa, const QString& sucursal);
// The centre's key files: "central.clave" (private, at the centre) and "central.publica" (at each store).
QString Nombre_Clave_Central();
QString Nombre_Publica_Central();
// A company or branch code a batch and a key may name: 1 to 5 letters, digits or "-".
bool Codigo_Tienda_Valido(const QString& codigo);
// "01/02": how the messages name a store.
QString Nombre_Tienda(const QString& empresa, const QString& sucursal);

// The keys a side holds for the store (empresa, sucursal): at the centre its private key and that
// store's public key; at a store its own private key, which must be that store's, and the centre's
// public key. A store asks for its own with empty codes. Refused when a file is missing, is not a
// plain file of this user's with the rights its kind allows, is damaged, of the old version, or
// names another than its file name says.
bool Clave_Lote(LadoLote lado, const QString& empresa, const QString& sucursal, ClaveLote* clave, QString* error);

// The private key that signs a batch of `tipo` (TIPO_LOTE_FIN_DIA or TIPO_LOTE_INICIO_DIA), empty
// where this side does not hold it; the public key that checks one.
QByteArray Clave_De_Tipo(const ClaveLote& clave, const QString& tipo);
QByteArray Publica_De_Tipo(const ClaveLote& clave, const QString& tipo);
// The public key of an Ed25519 private key (32 bytes each); empty when it is not one.
QByteArray Publica_Lote(const QByteArray& privada);
// The Ed25519 signature of `texto` under the private key, in lower-case hex (128 digits).
QByteArray Firma_Lote(const QByteArray& privada, const QByteArray& texto);
// Whether `firma` (hex) is the signature of `texto` under the private key of `publica`.
bool Firma_Valida(const QByteArray& publica, const QByteArray& texto, const QByteArray& firma);
// Said wherever a key or a batch of the old version (one key for both directions) is refused.
QString Como_Renovar_Claves_Lote(const QString& empresa, const QString& sucursal);
