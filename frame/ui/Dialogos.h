#pragma once
// Every message box and modal dialog of the programs goes through this service, so that a test
// can answer them from a script and no modal window ever blocks a run without a screen.
#include <QString>

class QDialog;

enum class Tipo_Mensaje { Aviso, Confirmacion, Error };

// Button codes of the message boxes, as the forms compare them.
enum Boton_Mensaje { Boton_Aceptar = 1, Boton_Cancelar = 2, Boton_Si = 6, Boton_No = 7 };

struct Mensaje {
    Tipo_Mensaje tipo;
    QString titulo;
    QString texto;
    bool con_cancelar = false;
};

class ServicioDialogos {
public:
    virtual ~ServicioDialogos();
    // Shows the box and returns the button pressed (Boton_Mensaje).
    virtual int Muestra_Mensaje(const Mensaje& mensaje) = 0;
    // Shows the dialog modally and returns its result (QDialog::Accepted or Rejected).
    virtual int Ejecuta_Modal(QDialog& dialogo) = 0;
};

ServicioDialogos& Dialogos();
// nullptr restores the standard service (real message boxes and QDialog::exec).
void Instala_Dialogos(ServicioDialogos* servicio);

// Installs Qt's own Spanish texts (standard buttons, file, print and page dialogs, the print
// preview) once for the program. False when the translation files are absent: Qt's texts then
// stay in English.
bool Traduce_Dialogos_Qt();
