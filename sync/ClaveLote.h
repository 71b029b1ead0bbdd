#pragma once
// Every batch is signed with a key of its store: HMAC-SHA-256 over its manifest, whose lines hold
// every file's size and digest, so that whoever can write the exchange folder cannot make a batch
// the other side takes. A store has two keys, one a direction: its end of day is signed with one
// (store to centre), its start of day with the other (centre to store). kvl-db makes both in one
// file a store, which the centre keeps (one file per store) and the store keeps (its own alone),
// readable by their owner only, beside KVL_SYNC's other secrets; no key ever goes into a log.
#include <QByteArray>
#include <QString>

struct ClaveLote {
    QString empresa;
    QString sucursal;
    QByteArray fin_dia;      // signs the store's end of day (store to centre)
    QByteArray inicio_dia;   // signs the store's start of day (centre to store)
};

// Whose keys a run holds: the centre's (modes 1 and 4), one for each store; a store's (modes 2 and
// 3), its own alone.
enum class LadoLote { Central, Tienda };
LadoLote Lado_Lote(int modo);

// The folder of a side's key files, under KVL_SYNC's data folder.
QString Carpeta_Claves_Lote(LadoLote lado);
// The key file of a store: "<empresa>_<sucursal>.clave".
QString Nombre_Clave_Lote(const QString& empresa, const QString& sucursal);
// A company or branch code a batch and a key may name: 1 to 5 letters, digits or "-".
bool Codigo_Tienda_Valido(const QString& codigo);
// "01/02": how the messages name a store.
QString Nombre_Tienda(const QString& empresa, const QString& sucursal);

// Reads a key file; refused when it is not a plain file of this user's with rights for its owner
// alone, or is not a key file.
bool Lee_Clave_Lote(const QString& ruta, ClaveLote* clave, QString* error);
// The key a side holds for the store (empresa, sucursal): at the centre that store's file; at a
// store its one key, which must be that store's. A store asks for its own with empty codes.
bool Clave_Lote(LadoLote lado, const QString& empresa, const QString& sucursal, ClaveLote* clave, QString* error);

// The key of a batch of `tipo` (TIPO_LOTE_FIN_DIA or TIPO_LOTE_INICIO_DIA).
QByteArray Clave_De_Tipo(const ClaveLote& clave, const QString& tipo);
// The signature of `texto` under `clave`, in lower-case hex.
QByteArray Firma_Lote(const QByteArray& clave, const QByteArray& texto);
// Whether `firma` (hex) is the signature of `texto`, compared in constant time.
bool Firma_Valida(const QByteArray& clave, const QByteArray& texto, const QByteArray& firma);
