#pragma once
// The fonts the tests lay their forms out with: those of fonts-dejavu-core, which the set-up
// installs, whatever other fonts the machine has, so that a form's sizes are the same everywhere.
#include <QString>

class QTemporaryDir;

// Before the application is made: fontconfig sees only the core DejaVu files (copied under the
// folder given), with the system's rules, so every family a form names resolves to one of them.
void Restringe_Fuentes(const QTemporaryDir& carpeta);
// After the application is made: its font is DejaVu Sans, named by its file, at the platform's size.
void Fija_Fuente_Aplicacion();
// The font file of fonts-dejavu-core of that name (DejaVuSans.ttf), "" when it is missing.
QString Archivo_Fuente_Base(const QString& nombre);
