#pragma once
// Program-wide services of the frame: the three message boxes, what the programs ask of the
// operating system, the settings store, and the value stack through which a form and the dialog
// it opens pass arguments and results.
#include <QString>
#include <QVariant>

class QWidget;

// Form mode: 1 add, 2 delete, 3 modify, 4 query; 0 before any form sets it.
extern int Modo_Forma;
// The user's short-date format; its first letter decides day-first display.
extern QString Formato_Fecha;

void Muestra_Aviso(const QString& texto);
// Returns Boton_Si, Boton_No or Boton_Cancelar; No is the default button.
int Muestra_Confirmacion(const QString& texto, bool con_cancelar);
void Muestra_Error(const QString& texto);

// Shows the wait cursor for its lifetime (a statement, a connection, a report being read); nests.
class Cursor_Espera {
public:
    Cursor_Espera();
    ~Cursor_Espera();
    Cursor_Espera(const Cursor_Espera&) = delete;
    Cursor_Espera& operator=(const Cursor_Espera&) = delete;

private:
    bool activo_ = false;
};

// Dates are typed and shown as numbers, day first or month first: of the locale's short date only
// that order is taken ("d MMM yyyy" gives "dd/MM/yyyy", "M/d/yy" gives "MM/dd/yyyy").
QString Formato_Fecha_Local(const QString& formato);
void Lee_Formato_Fecha();
QString Lee_Nombre_Equipo();
// The program's own data folder, ending in a separator (stands in for the Windows folder).
QString Lee_Dir_Windows();
void Abre_Documento(QWidget* propietario, const QString& ruta);

// The folder of the running program, ending without a separator. Tests may move it.
QString Carpeta_Programa();
void Asigna_Carpeta_Programa(const QString& carpeta);
// The program's title (KVL_GN, KVL_IN, ...): the application name of the settings store.
QString Titulo_Programa();
// The program's description as its version data gives it ("Definiciones generales" for KVL_GN, ...);
// the title itself for a program without one.
QString Descripcion_Programa();

// Settings store: application = the program's title, then section and key.
QString Lee_Configuracion(const QString& seccion, const QString& clave, const QString& omision = {});
void Guarda_Configuracion(const QString& seccion, const QString& clave, const QString& valor);
void Borra_Configuracion(const QString& seccion, const QString& clave = {});

// Value stack (last in, first out).
int Tope_Pila();
void Apila_Valor(const QVariant& valor);
QVariant Desapila_Valor();
// A popped argument as text: a text box that a caller pushed (as its QObject pointer) gives the text
// it holds now, anything else its own text.
QString Texto_Valor(const QVariant& valor);
