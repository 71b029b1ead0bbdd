#pragma once
// Start and end of a program that logs in: the main window, the login loop and the program's end.
#include <QString>

#include <functional>

class ControlReporte;
class QSlider;
class QWidget;

// What the frame asks of every program's main window.
class FormaPrincipal {
public:
    virtual ~FormaPrincipal();
    virtual QWidget* Ventana() = 0;
    // The code of the company selected in the main window, "" when none.
    virtual QString ID_EMPRESA() const = 0;
    // The code of the selected branch, "" when none (or when the program has no branch selector).
    virtual QString ID_SUCURSAL() const { return {}; }
    // The code of the selected point of sale, "" when none (or when the program has none).
    virtual QString ID_PUNTO_VENTA() const { return {}; }
    // The proportion slider of the main windows that have one; its maximum stands for the whole
    // space of a form.
    virtual QSlider* Visualiza_Regs() { return nullptr; }
    // The report control that Ejecuta_Reporte drives; by default the frame's own.
    virtual ControlReporte* CReport();
};

extern FormaPrincipal* Forma_Principal;

// Creates the main window, logs in (unless the program works without a database login) and shows
// the main window; then runs the program's events.
int Main(const std::function<FormaPrincipal*()>& crea_forma_principal, bool con_sesion = true);
// Everything Main does before running the events (the programs' tests start here).
void Arranca_Programa(const std::function<FormaPrincipal*()>& crea_forma_principal, bool con_sesion = true);

// Shows the login dialog until a connection opens; a cancelled dialog ends the program.
bool Inicia_Sesion();

// Releases the connection and ends the program at once.
void Cierra_Programa();
// Tests replace the end of the program (which would end the test run) with their own.
void Asigna_Fin_Programa(std::function<void()> fin);
