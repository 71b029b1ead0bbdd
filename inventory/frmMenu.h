#pragma once
// The main window of KVL_IN: its options, its menus and its rules on the shared main window.
#include "frame/VentanaPrincipal.h"

class frmMenu final : public VentanaPrincipal {
    Q_OBJECT
public:
    explicit frmMenu(QWidget* parent = nullptr);
    ~frmMenu() override;

    // Whether KVL_GN was started and the lists wait to be read again.
    bool Refresco_Pendiente() const { return !tag_barra_.isEmpty(); }

protected:
    bool Opcion_Sin_Empresa(const QString& clave) const override;
    // KVL_GN started meanwhile: the lists are read again before the option acts.
    void Prepara_Opcion(const QString& clave) override;
    bool Ejecuta_Propia(const QString& clave) override;
    void Sin_Empresas() override;
    void Abriendo_Selector(bool es_empresa) override;

private:
    void Inicia_Generales();
    QString tag_barra_;
};
