#pragma once
// A main window standing in for a program's own in the tests: it answers the company and the
// branch asked for.
#include "frame/forms/Inicio.h"
#include "frame/reports/MotorReporte.h"

#include <QMainWindow>

class VentanaPrueba : public FormaPrincipal {
public:
    QWidget* Ventana() override { return &ventana; }
    QString ID_EMPRESA() const override { return empresa; }
    QString ID_SUCURSAL() const override { return sucursal; }
    QString ID_PUNTO_VENTA() const override { return punto_venta; }
    ControlReporte* CReport() override { return &Control_Reporte_Programa(); }
    QString empresa;
    QString sucursal;
    QString punto_venta;
    QMainWindow ventana;
};
