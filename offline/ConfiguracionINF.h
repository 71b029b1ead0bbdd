#pragma once
// What KVL_INF keeps between runs: the capture file it counts into (settings store, section
// "CONFIGURACION", key "BD") and the count-log switch, the line "DEB=" of the program's own INI
// file (the program folder, the program's name and ".ini").
#include <QString>

// The new-product text: the description under which products the capture file does not hold are
// recorded and reported.
extern const QString Texto_Nuevo_Producto_INF;

QString Archivo_Toma_Configurado();
void Guarda_Archivo_Toma(const QString& ruta);

QString Archivo_Debug();
// The value of the last "DEB=" line (upper case, at the start of a line) as the number at the
// start of its text, rounded to a whole number (halves to even) and held to the 16-bit range; 0
// without the file or without such a line.
int Lee_Flag_Debug();
// Writes the file whole: the one line "DEB=" and 0 or 1. false after the failure has been shown.
bool Graba_Flag_Debug(bool activo);

// The number at the start of a text (blanks ignored, "." the decimal point), "0" when there is
// none, as exact decimal text.
QString Val_Texto(const QString& texto);
