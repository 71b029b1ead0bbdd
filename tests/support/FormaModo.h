#pragma once
// A bare form that holds a mode, for the frame's services that act for a form (its controls are
// made its children).
#include "frame/ui/ModoForma.h"

#include <QWidget>

class FormaModo : public QWidget, public ModoForma {
public:
    explicit FormaModo(int modo = 0, QWidget* padre = nullptr) : QWidget(padre) { Modo_Forma = modo; }
};
