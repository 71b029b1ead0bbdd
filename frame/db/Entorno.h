#pragma once
// What a program knows of its surroundings without a user interface: its title, folder and
// description, the machine's name, the user's date order and the settings store.
#include <QString>

// The user's short-date format; its first letter decides day-first display.
extern QString Formato_Fecha;

// Dates are typed and shown as numbers, day first or month first: of the locale's short date only
// that order is taken ("d MMM yyyy" gives "dd/MM/yyyy", "M/d/yy" gives "MM/dd/yyyy").
QString Formato_Fecha_Local(const QString& formato);
void Lee_Formato_Fecha();
QString Lee_Nombre_Equipo();
// The program's own data folder, ending in a separator (stands in for the Windows folder).
QString Lee_Dir_Windows();

// The folder of the running program, ending without a separator. Tests may move it.
QString Carpeta_Programa();
void Asigna_Carpeta_Programa(const QString& carpeta);
// The folder of the files the system ships (report templates, the capture template, the SQL of the
// databases) where the programs are installed: the data folder beside their folder of programs
// (share/korvel next to bin). Empty when the program runs from a build tree.
QString Carpeta_Datos_Sistema();
// A shipped file: the one in the program folder when it is there (a build tree, or a machine set up
// by hand), else the installed one; the program folder's name when neither exists.
QString Ruta_Archivo_Sistema(const QString& nombre);
// The program's title (KVL_GN, KVL_IN, ...): the application name of the settings store.
QString Titulo_Programa();
// The program's description as its version data gives it ("Definiciones generales" for KVL_GN, ...);
// the title itself for a program without one.
QString Descripcion_Programa();

// Settings store: application = the program's title, then section and key.
QString Lee_Configuracion(const QString& seccion, const QString& clave, const QString& omision = {});
void Guarda_Configuracion(const QString& seccion, const QString& clave, const QString& valor);
void Borra_Configuracion(const QString& seccion, const QString& clave = {});
