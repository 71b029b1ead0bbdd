#pragma once
// The fonts the tests lay their forms out with: those of fonts-dejavu-core, which the set-up
// installs, whatever other fonts the machine has, so that a form's sizes are the same everywhere.
#include <QString>
#include <QStringList>

#include <vector>

class QTemporaryDir;

// Before the application is made: fontconfig sees only the core DejaVu files (copied under the
// folder given), with the system's rules, so every family a form names resolves to one of them.
void Restringe_Fuentes(const QTemporaryDir& carpeta);
// After the application is made: its font is DejaVu Sans, named by its file, at the platform's size.
void Fija_Fuente_Aplicacion();
// The font file of fonts-dejavu-core of that name (DejaVuSans.ttf), "" when it is missing.
QString Archivo_Fuente_Base(const QString& nombre);

// A font family of the machine: its name and its font files, the regular face first, then the
// bold one where it has one.
struct FamiliaMaquina {
    QString familia;
    QStringList archivos;
};
// Every family that fontconfig lists with the set-up the test process was started with (the
// machine's, or the one FONTCONFIG_FILE named then, which may add folders of fonts not installed),
// by name; none when fc-list is missing.
std::vector<FamiliaMaquina> Familias_Maquina();
// The file of the machine's fonts whose path ends with that one (fonts/truetype/...), "" when none.
QString Archivo_Fuente_Maquina(const QString& ruta);
