#pragma once
// One run of KVL_SYNC in one of its four modes, without any window: the run log, the lock that
// keeps two runs of a mode apart on their database, the jobs, the batches with their manifests,
// the transport and the marking of what was sent. The window and the unattended start both call it.
#include "sync/Ajustes.h"
#include "sync/Trabajos.h"
#include "sync/Transporte.h"

#include <QString>
#include <QStringList>

#include <functional>

// What a run takes from the window when it starts.
struct ParametrosEjecucion {
    int modo = 1;                // 1 central start of day, 2 store start of day, 3 store end of day, 4 central end of day
    AjustesModo ajustes;         // folders with their final separator (or empty), server fields trimmed
    QString nombre_maquina;      // this computer: the store modes' machine
    QString archivo_bitacora;    // the run log
    bool bitacora = true;        // run log and job log on
    std::function<void(const QString& carpeta)> abre_carpeta;   // interactive runs: shows a folder
};

struct ResultadoEjecucion {
    bool exito = false;
    bool rechazada = false;      // the run did not start: another run holds the mode, or no run log
    bool marcado_fallido = false;   // the dial-up did not connect: the program ends after telling it
    QStringList errores;         // every failure, as the run log has it
    QString mensaje;             // the message an operator sees in a box (interactive use)
    QStringList lineas;          // the lines the run wrote to its log (kept also with the log off)
};

// The jobs and the marking a run calls. The standard entries are the real ones; tests replace
// entries with stand-ins and restore them afterwards.
struct TablaEjecucion {
    std::function<ResultadoTrabajo(const ParametrosTrabajo&)> pdv_inicio_dia;
    std::function<ResultadoTrabajo(const ParametrosTrabajo&)> pdv_fin_dia;
    std::function<ResultadoTrabajo(const ParametrosTrabajo&)> srv_inicio_dia;
    std::function<ResultadoTrabajo(const ParametrosTrabajo&)> srv_fin_dia;
    std::function<bool(const ParametrosBD&, const QString& id_lote, QString* error)> marca_enviados;
    std::function<bool(const ParametrosBD&, QString* id_lote, QString* error)> lote_sin_marcar;
    std::function<bool(const ParametrosBD&, QString* id_lote, QString* error)> ultimo_lote;
    std::function<bool(const ParametrosBD&, const QString& id_lote, QString* error)> reabre_lote;
    std::function<bool(const ParametrosBD&, QString* id_lote, QString* error)> lote_sin_acuse;
    std::function<bool(const ParametrosBD&, const QString& id_lote, bool* acusado, QString* error)> lote_acusado;
    std::function<bool(const ParametrosBD&, const QString& id_inicio, QString* error)> avisos_inicio_dia;
    std::function<bool(const ParametrosBD&, QString* id_lote, QDateTime* fecha, QString* error)> ultimo_lote_cargado;
};
TablaEjecucion Tabla_Ejecucion_Estandar();
TablaEjecucion& Tabla_Ejecucion();
void Restaura_Tabla_Ejecucion();

// Progress of a run: minimum, maximum, value.
using AvanceEjecucion = std::function<void(int minimo, int maximo, int valor)>;

// The caption of a mode's option ("Generación de inicio de día", ...).
QString Titulo_Modo(int modo);
// A folder as a run uses it: trimmed, ending in a separator unless empty.
QString Normaliza_Carpeta(const QString& carpeta);
// The database of a mode's settings ("(local)" is the local server).
ParametrosBD Parametros_BD(const AjustesModo& ajustes);
// The transport settings of a run.
AjustesTransporte Ajustes_Transporte(const ParametrosEjecucion& p);

// One run, start to end; never shows a box.
ResultadoEjecucion Ejecuta_Modo(const ParametrosEjecucion& p, const AvanceEjecucion& avance = {});

// The message of a central start of day without any active point of sale.
QString Mensaje_Sin_Puntos_Venta();
