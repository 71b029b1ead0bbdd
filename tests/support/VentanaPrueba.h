#pragma once
// A main window standing in for a program's own in the tests: it answers the company and the
// branch asked for.
#include "frame/Inicio.h"

#include <QMainWindow>

class VentanaPrueba : public FormaPrincipal {
public:
    QWidget* Ventana() override { return &ventana; }
    QString ID_EMPRESA() const override { return empresa; }
    QString ID_SUCURSAL() const override { return sucursal; }
    QString empresa;
    QString sucursal;
    QMainWindow ventana;
};
