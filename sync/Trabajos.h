#pragma once
// The jobs of the daily exchange, one per mode, that a run of KVL_SYNC calls: each defines its job,
// runs it to its end and reports whether it succeeded, with the files it wrote for the batch.
#include "frame/db/EnlaceBD.h"

#include <QDateTime>
#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class ExportacionesCompartidas;

struct ParametrosTrabajo {
    ParametrosBD bd;
    QString directorio_trabajo;   // work folder of the exchange files, ending in a separator
    QString nombre_maquina;       // the store computer's name, which prefixes its files
    QString bitacora_dts;         // job log file; empty: no job log
    // The store's company and branch: in the server start of day the store the files are for, in
    // the server end of day the store whose key signed the batch (empty: the branch of the
    // machine's tills).
    QString empresa_destino;
    QString sucursal_destino;
    QString id_lote;              // the batch this run prepares
    QDateTime fecha_lote;         // store start of day: the batch's date (its manifest's FECHA)
    // Store start of day: what the centre's signed manifest says of the store's own documents, which
    // the load takes with the batch: its ACUSE lines (end-of-day batches consolidated), its REPONE
    // lines (annulments the centre did not take) and its DEVUELTA lines (invoices with a return).
    QStringList acuses;
    QStringList repuestas;
    QStringList devueltas;
    // Store start of day: the files the batch withholds (its manifest's RETENIDO lines), whose rows
    // the store keeps from yesterday. Server end of day: the start of day the store had loaded (its
    // manifest's INICIO_DIA), against which its invoice numbers and ranges are judged.
    QStringList retenidos;
    QString inicio_dia;
    // The rights of the files the job writes: 0600, or 0640 where the other side reads them in the
    // work folder (the shared folder is the work folder).
    QFileDevice::Permissions permisos_archivos = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Server start of day: the files the run's earlier stores exported, shared by all of its stores.
    std::shared_ptr<ExportacionesCompartidas> exportaciones;
    // Server end of day: the run's session with the central database, kept open from one
    // machine's batch to the next (none: each batch opens its own).
    std::shared_ptr<EnlaceBD> sesion;
};

struct ResultadoTrabajo {
    bool exito = false;
    QStringList errores;
    QStringList archivos;   // names (without folder) of the files the job wrote
    // Server start of day: files written empty on purpose, their rows withheld (the store keeps
    // yesterday's); `errores` then says why, though the job succeeded.
    QStringList retenidos;
    // Store end of day: the start-of-day batch the store had loaded when the files were written.
    QString inicio_dia;
};

ResultadoTrabajo Ejecuta_PDV_Fin_Dia(const ParametrosTrabajo&);
ResultadoTrabajo Ejecuta_SRV_Fin_Dia(const ParametrosTrabajo&);
// The files of a store's end-of-day batch as the central job loads them: the name after the
// machine's, the staging table and its columns in the file's order.
struct CargaLoteFinDia {
    const char* sufijo;
    const char* tabla;
    const char* columnas;
};
QList<CargaLoteFinDia> Cargas_Lote_Fin_Dia();
ResultadoTrabajo Ejecuta_SRV_Inicio_Dia(const ParametrosTrabajo&);
// The SELECT of each of a store's start-of-day files, in step order (PASO01 is 1), with the values
// bound to it: what the central job runs, for a measure of the queries without the files.
struct ConsultaPaso {
    int paso;
    QString sql;
    QList<QVariant> valores;
};
QList<ConsultaPaso> Consultas_SRV_Inicio_Dia(const ParametrosTrabajo&);
// Once a store's start-of-day batch has gone: records at the centre, from its range file in
// `carpeta`, what the store was sent of its branch's ranges, which the consolidation of the store's
// ranges compares with the store's to tell its corrections. A batch without that file records nothing.
bool Registra_Rangos_Enviados(EnlaceBD& bd, const QString& carpeta, const QString& maquina, const QString& empresa,
                              const QString& sucursal, const QStringList& archivos, QString* error);
// The same for the one batch `id_lote` (dated `fecha_lote`), with the type of each series its series
// file carried: a store's end of day names the start of day it had loaded, and the centre judges its
// invoice numbers and ranges against what that batch sent.
bool Registra_Inicio_Dia_Enviado(EnlaceBD& bd, const QString& carpeta, const QString& maquina, const QString& empresa,
                                 const QString& sucursal, const QString& id_lote, const QDateTime& fecha_lote,
                                 const QStringList& archivos, QString* error);
ResultadoTrabajo Ejecuta_PDV_Inicio_Dia(const ParametrosTrabajo&);
// The start-of-day batch the store database loaded last, whichever of its computers loaded it:
// empty id and an invalid date before the first.
bool Ultimo_Lote_Cargado(const ParametrosBD&, QString* id_lote, QDateTime* fecha, QString* error);
// Marks as sent the store rows of a batch; run only after the batch was transported.
bool Marca_Enviados(const ParametrosBD&, const QString& id_lote, QString* error);
// The end-of-day batch this store fixed and never marked, or an empty text: it may already have
// reached the central office, so it goes again under its own id, which the centre takes once.
bool Lote_Sin_Marcar(const ParametrosBD&, QString* id_lote, QString* error);
// The store's last end-of-day batch not abandoned (marked or not), or an empty text: the one whose
// files may still wait, unconsumed, at the destination.
bool Ultimo_Lote(const ParametrosBD&, QString* id_lote, QString* error);
// Opens again the store's last batch, or one the centre has not acknowledged, marked sent, so that
// its files are written again from the same rows under its own id; a batch not yet marked stays as
// it is.
bool Reabre_Lote(const ParametrosBD&, const QString& id_lote, QString* error);
// The oldest batch the store marked sent that a start of day loaded since did not acknowledge, or
// an empty text: it goes again under its own id.
bool Lote_Sin_Acuse(const ParametrosBD&, QString* id_lote, QString* error);
// Whether a start of day acknowledged the batch (the centre consolidated it).
bool Lote_Acusado(const ParametrosBD&, const QString& id_lote, bool* acusado, QString* error);
// After a start of day (`id_inicio`) was loaded, which acknowledged the store's batches the centre
// named and undid the annulments it did not take: one run-log line per batch and per invoice.
bool Avisos_Inicio_Dia(const ParametrosBD&, const QString& id_inicio, QString* error);
