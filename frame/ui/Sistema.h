#pragma once
// Program-wide services of the frame: the three message boxes, the wait cursor, opening a document,
// and the value stack through which a form and the dialog it opens pass arguments and results.
// What needs no user interface (the program's title, folder, settings store...) is in Entorno.
#include "frame/db/Entorno.h"

#include <QString>
#include <QVariant>

class QWidget;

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

void Abre_Documento(QWidget* propietario, const QString& ruta);

// Value stack (last in, first out).
int Tope_Pila();
void Apila_Valor(const QVariant& valor);
QVariant Desapila_Valor();
// A popped argument as text: a text box that a caller pushed (as its QObject pointer) gives the text
// it holds now, anything else its own text.
QString Texto_Valor(const QVariant& valor);
