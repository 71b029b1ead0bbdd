/*
 * Tries a dynamic_cast on the control and then on each parent widget, so a null control simply
 * finds no form.
 */
#include "frame/ui/ModoForma.h"

#include <QWidget>

ModoForma* Forma_Con_Modo(const QWidget* control)
{
    for (const QWidget* w = control; w; w = w->parentWidget())
        if (auto* forma = dynamic_cast<ModoForma*>(const_cast<QWidget*>(w))) return forma;
    return nullptr;
}

int Modo_Forma_De(const QWidget* control)
{
    const ModoForma* forma = Forma_Con_Modo(control);
    return forma ? forma->Modo_Forma : 0;
}
