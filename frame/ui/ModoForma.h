#pragma once
// The mode a form works in: 1 add, 2 delete, 3 modify, 4 query; 0 until the form sets it. Each form
// holds its own, so switching between open forms, or opening a dialog over one, leaves every form's
// mode as it was; the frame's services that act for a form read the mode of the form their control
// belongs to.
class QWidget;

class ModoForma {
public:
    virtual ~ModoForma() = default;

    int Modo_Forma = 0;
};

// The nearest of the control and its parents that holds a mode (a dialog without one works in the
// mode of the form it was opened over); null when none does.
ModoForma* Forma_Con_Modo(const QWidget* control);
// Its mode; 0 when no form holds one.
int Modo_Forma_De(const QWidget* control);
