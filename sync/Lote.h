#pragma once
// A batch of exchange files: one machine's files of one run, described by a manifest that is
// written last and signed: an end of day by its store's private key, a start of day by the centre's.
// A reader takes a batch only when its manifest is there, signed for the store it names by the side
// its direction comes from, and every file matches it, so a half-copied, half-written or forged
// batch is never loaded.
#include "sync/ClaveLote.h"

#include <QDateTime>
#include <QFileDevice>
#include <QList>
#include <QString>
#include <QStringList>

struct ArchivoLote {
    QString nombre;          // file name without folder
    qint64 filas = 0;        // 0 lets Escribe_Manifiesto count them; otherwise it must match
    qint64 bytes = -1;       // filled by Escribe_Manifiesto and Verifica_Lote
    QByteArray sha256;       // hex; filled by Escribe_Manifiesto and Verifica_Lote
};
struct Lote {
    QString maquina;
    QString empresa;         // the store the batch is from (end of day) or for (start of day)
    QString sucursal;
    QDateTime fecha;
    QString id;
    QString tipo;            // "FIN_DIA" / "INICIO_DIA"
    // A start of day's: the ids of the store's end-of-day batches the centre has consolidated, one
    // "ACUSE=" line each, after "ID=".
    QStringList acuses;
    // A start of day's: the store's annulments the centre did not take (it holds the invoice posted
    // with a return of the office), "company|branch|series|number|moment of the annulment" (the
    // moment may be empty), one "REPONE=" line each, after the "ACUSE=" lines.
    QStringList repuestas;
    // A start of day's: the store's invoices the centre holds posted with a return, which the till
    // does not annul, "company|branch|series|number", one "DEVUELTA=" line each, after the "REPONE=" lines.
    QStringList devueltas;
    // An end of day's: the id of the start-of-day batch the store had loaded when it wrote the
    // batch, one "INICIO_DIA=" line after "ID=" (none before the store's first start of day). The
    // centre judges the store's invoice numbers and ranges against what that batch sent it.
    QString inicio_dia;
    // A start of day's: the files it lists written empty whose rows the store keeps from yesterday
    // (today only the parameter file, when the company's VAT tax is missing), one "RETENIDO=" line
    // each, after "ID=" and before the files.
    QStringList retenidos;
    QList<ArchivoLote> archivos;
    QByteArray firma;        // read from a manifest: its signature (hex), empty when it has none
    QByteArray firmado;      // read from a manifest: its bytes that the signature covers
};

inline constexpr const char* TIPO_LOTE_FIN_DIA = "FIN_DIA";
inline constexpr const char* TIPO_LOTE_INICIO_DIA = "INICIO_DIA";

// "<maquina>_LOTE_<tipo>.Kvl"
QString Nombre_Manifiesto(const QString& maquina, const QString& tipo);

// The manifest "<maquina>_LOTE_<tipo>.Kvl" is written last, under a temporary name then renamed.
// Every listed file must be in `carpeta`; its size, digest and row count are recorded. The batch's
// store (lote.empresa, lote.sucursal) must be the key's; the last line signs every line before it
// with the private key of the batch's direction, which must be this side's. The manifest has `permisos` whatever the umask (0600
// unless the other side reads it there).
bool Escribe_Manifiesto(const QString& carpeta, const Lote& lote, const ClaveLote& clave, QString* error,
                        QFileDevice::Permissions permisos = QFileDevice::ReadOwner | QFileDevice::WriteOwner);
// Why a batch was not taken: the batch itself is at fault (Rechazado: its manifest is not valid,
// not signed for its store, or names the files ambiguously; Incompleto: a file it lists is missing
// or not the one it lists), or this side is (Local: a file or a key of this side cannot be read),
// or there is none (Sin_Lote). A batch refused or incomplete can never be taken as it is; a fault
// of this side's may be mended.
enum class FalloLote { Ninguno, Sin_Lote, Rechazado, Incompleto, Local };

// Reads the manifest of `maquina` and `tipo` in `carpeta`, checks its signature with the key that
// `lado` holds for the store it names (Verifica_Firma_Lote), and that every file is there (name
// compared ignoring case) and has the listed row count, size and digest; false with *error (and
// *fallo, when given) otherwise. On success `lote` holds the manifest with the names as they are in
// `carpeta`.
bool Verifica_Lote(const QString& carpeta, const QString& maquina, const QString& tipo, LadoLote lado, Lote* lote,
                   QString* error, FalloLote* fallo = nullptr);
// Whether a manifest read as a batch of `tipo` is signed for that direction: an end of day by the
// private key of the store it names, a start of day by the centre's; a store takes only its own
// store's. False with *error (unsigned, signed the old way, no key, another store, a wrong
// signature) otherwise; *fallo is Local when this side lacks the key, else Rechazado.
bool Verifica_Firma_Lote(const Lote& lote, const QString& tipo, LadoLote lado, QString* error, FalloLote* fallo = nullptr);
// Machines with a manifest of `tipo` in `carpeta` (whole-name match, case ignored).
QStringList Maquinas_Con_Lote(const QString& carpeta, const QString& tipo);
QString Nuevo_Id_Lote();
// A machine name that may start exchange-file names: letters, digits, "-" and "_", never a path.
bool Maquina_Valida(const QString& maquina);   // unique id (time + random)

// Builds the batch of `archivos` (names in `carpeta`) with their row counts, ready for
// Escribe_Manifiesto.
bool Arma_Lote(const QString& carpeta, const QString& maquina, const QString& tipo, const QString& id,
               const QStringList& archivos, Lote* lote, QString* error);
// Removes a batch that was consumed: its manifest first, then its files, so that a removal cut
// short never leaves a manifest whose files are gone (a batch that would look incomplete).
bool Elimina_Lote(const QString& carpeta, const Lote& lote, QString* error);

// Rows of an exchange file whose layout the caller does not know (a header row counts as one):
// every row must parse and have the first row's column count; -1 with *error otherwise. The same
// count on both sides of a transfer.
qint64 Cuenta_Filas_Lote(const QString& ruta, QString* error);

// The names of `nombres` equal to `nombre` with case ignored.
QStringList Nombres_Iguales(const QStringList& nombres, const QString& nombre);

// Whether a text can be a REPONE line's value (Lote::repuestas), or with `devuelta` a DEVUELTA
// line's (Lote::devueltas, without the moment).
bool Reposicion_Valida(const QString& valor, bool devuelta = false);

// Reads a manifest file (any name); false with *error when it is not one (or, with *leido false,
// when the file could not be read). Its signature is read, not checked. A key that must stand once
// (MAQUINA, EMPRESA, SUCURSAL, TIPO, FECHA, ID) is refused on a second line, naming both lines.
bool Lee_Manifiesto(const QString& ruta, Lote* lote, QString* error, bool* leido = nullptr);

// Names accepted from the other side of a transfer: "<machine>_<TABLE>.Kvl", letters, digits,
// "-" and "_" only (no folder, no ".."). With `maquina`, the name must be that machine's (whole
// machine name, case ignored).
bool Nombre_Intercambio_Valido(const QString& nombre, const QString& maquina = {});
// The machine of a manifest name of `tipo` ("CAJA1_LOTE_FIN_DIA.Kvl" -> "CAJA1"), or empty.
QString Maquina_De_Manifiesto(const QString& nombre, const QString& tipo);

// The names of `nombres` that are data files of a batch of `maquina` and `tipo` (case ignored):
// "<maquina>_TM_FA_<TABLE>.Kvl" for an end-of-day batch, "<maquina>_PV_<TABLE>.Kvl" for a
// start-of-day one.
QStringList Archivos_Datos_Lote(const QStringList& nombres, const QString& maquina, const QString& tipo);
// Why a batch whose data files `datos` lie without its manifest is taken as damaged.
QString Motivo_Sin_Manifiesto(const QString& maquina, const QString& tipo, const QStringList& datos);
