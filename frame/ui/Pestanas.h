#pragma once
// Tab controls of a form: a page that holds one grid in a captioned frame, and the arrows on the
// tab bar.
#include <QString>

class Grid;
class QEvent;
class QObject;
class QTabWidget;

// A new tab of pestanas holding one grid inside a captioned frame (named marco); the grid is named
// nombre and takes the frame's caption as its accessible name.
Grid* Nueva_Pagina_Grid(QTabWidget* pestanas, const QString& titulo_pestana, const QString& marco, const QString& titulo_marco,
                        const QString& nombre);

// For an event filter on a tab control's bar: Up or Down without Shift moves to the previous or
// next tab. True when the event is a key pressed on that bar (the bar then takes no key itself).
bool Tecla_Barra_Pestanas(QTabWidget* pestanas, QObject* objeto, QEvent* evento);
