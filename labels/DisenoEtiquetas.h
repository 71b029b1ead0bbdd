#pragma once
// The label layout windows that KVL_INF and KVL_GN open: the Datamax layout, the TSC layout and the
// template for other label printers. Each works on its file in the program folder, which the
// frame's label printing reads in every program.
class QWidget;

// Shows the window inside padre's work area (as a window of its own over padre when padre has no
// work area), or brings the one already open to the front.
void Abre_Diseno_Datamax(QWidget* padre);
void Abre_Diseno_Tsc(QWidget* padre);
void Abre_Diseno_Otra(QWidget* padre);

// A new window, for a main window that shows its forms itself.
QWidget* Nuevo_Diseno_Datamax();
QWidget* Nuevo_Diseno_Tsc();
QWidget* Nuevo_Diseno_Otra();
