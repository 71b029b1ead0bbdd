#pragma once
// Program-wide services of the frame: the three message boxes, the wait cursor, opening a document,
// and the exchange through which a form and the dialog it opens pass arguments and results.
// What needs no user interface (the program's title, folder, settings store...) is in Entorno.
#include "frame/db/Entorno.h"

#include <QString>
#include <QVariant>

#include <vector>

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

// The values of one exchange, last in, first out. Popping an empty stack gives an empty value.
class PilaValores {
public:
    int Tope() const { return static_cast<int>(valores_.size()); }
    void Apila(const QVariant& valor) { valores_.push_back(valor); }
    QVariant Desapila();

private:
    std::vector<QVariant> valores_;
};

// One exchange between a form and the dialog or pick list it opens, held in a local scope around
// it: the caller pushes the arguments, opens the dialog, which pops them and pushes its answer, and
// the caller pops the answer before the scope ends. What is left goes with the exchange. Exchanges
// nest (a dialog that opens a pick list opens one of its own) and each sees only its own values.
// A helper that only pushes or pops for its caller (Elige_De_Lista) opens none.
class Intercambio {
public:
    Intercambio();
    ~Intercambio();
    Intercambio(const Intercambio&) = delete;
    Intercambio& operator=(const Intercambio&) = delete;
    PilaValores& Pila() { return pila_; }

private:
    PilaValores pila_;
    Intercambio* exterior_;
};

// The stack of the innermost open exchange. Pushing or popping with none open is a programming
// fault, logged as a warning starting "Intercambio:": the value is refused, a pop gives an empty
// value; the top is then 0.
int Tope_Pila();
void Apila_Valor(const QVariant& valor);
QVariant Desapila_Valor();
// A popped argument as text: a text box that a caller pushed (as its QObject pointer) gives the text
// it holds now, anything else its own text.
QString Texto_Valor(const QVariant& valor);
