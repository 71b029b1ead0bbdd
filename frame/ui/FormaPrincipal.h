#pragma once
// What the layers below the forms ask of the program's main window: its widget, the company, branch
// and point of sale selected in it, and its proportion slider.
#include <QString>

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
    // The report control that Ejecuta_Reporte drives; the program's own when null. The main
    // windows (VentanaPrincipal) answer the program's own.
    virtual ControlReporte* CReport() { return nullptr; }
};

extern FormaPrincipal* Forma_Principal;
