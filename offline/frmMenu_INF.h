#pragma once
// The main window of KVL_INF (frmMenu), the off-line count: no login and no company. Its class
// name is its own, since a suite of the whole count links KVL_IN's main window beside it. It checks KVL.ini and
// the capture files' data source, opens the count, its parameters and the label layouts, prints
// the count report of the capture file and gives the count its default quantity decimals.
#include "frame/forms/VentanaPrincipal.h"

class frmMenu_INF final : public VentanaPrincipal {
    Q_OBJECT
public:
    explicit frmMenu_INF(QWidget* parent = nullptr);
    ~frmMenu_INF() override;

    // The window's load: caption and placement, then KVL.ini; ends the program without KVL.ini.
    void Form_Load();
    // The decimals of a product's quantities while none is known: "5" for any product.
    Q_INVOKABLE QString DProd(const QString& producto) const;
    void Imprime_reporte_acc();
    void Salir() override;

    // "*" when the capture files cannot be read: the window then closes at its first activation.
    QString Tag;

protected:
    bool Opcion_Sin_Empresa(const QString& clave) const override;
    bool Ejecuta_Propia(const QString& clave) override;
    void Sin_Empresas() override {}
    void Primera_Activacion() override;
    bool Guarda_Disposicion() const override { return false; }

private:
    void Lee_Configuracion_INI();
};

// The forms KVL_INF opens from its options.
void Registra_Opciones_INF();
