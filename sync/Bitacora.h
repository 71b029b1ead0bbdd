#pragma once
// KVL_SYNC's run log: "KVL_SYNC.Bit" in the program folder, opened for appending at the start of a
// run and closed at its end, so that unattended runs can be followed afterwards. Every line is
// dated; no secret ever reaches it.
#include <QString>
#include <QStringList>

// The run log of a program folder: the folder, a separator unless it ends in one, "KVL_SYNC.Bit".
QString Nombre_Bitacora(const QString& carpeta_programa);
// The job log the builders receive: the run log's name and "_Dts" when the log is on, else empty.
QString Nombre_Bitacora_Dts(const QString& archivo_bitacora, bool activa);

// Opens the log for one run when activa (an open log is closed first); false when it cannot be
// opened. With activa false the run writes no line and the file is not touched.
bool Bitacora_Set(const QString& archivo, bool activa);
// Why the last Bitacora_Set could not open the log, in the user's words.
QString Bitacora_Motivo();
// Closes the log and forgets the run's secrets.
void Bitacora_Close();
// The lines of the last run, from Bitacora_Set to Bitacora_Close, as the log has them (without their
// line end), kept also when the log is off: what the window tells the operator when a run ends.
QStringList Bitacora_Lineas();
bool Bitacora_Abierta();

// One line: date, time, one blank (seven when indentado), the text. Nothing when the log is closed.
void Bitacora_Graba(const QString& descripcion, bool indentado);
// One indented line, as the steps of a run write them.
void Bitacora_Escribe(const QString& texto);
// A secret of the run (a password): masked in every line until Bitacora_Close wherever it stands as
// itself, never as part of another word (Oculta_Clave).
void Bitacora_Oculta(const QString& secreto);
