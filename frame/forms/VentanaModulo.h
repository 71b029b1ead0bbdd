#pragma once
// The main window of a program that works beside KVL_GN (KVL_IN, KVL_FA): the "&Generales" option
// starts KVL_GN with the session, after which the selectors are read again at the next option or
// drop-down; and, for the programs that have it, the list-share slider of the menu bar.
#include "frame/forms/VentanaPrincipal.h"

class QSlider;

class VentanaModulo : public VentanaPrincipal {
    Q_OBJECT
public:
    // The options given, followed by the personalisation and "Acerca de..." options every such
    // program has.
    VentanaModulo(std::vector<Grupo> grupos, std::vector<Opcion> opciones, QWidget* parent = nullptr);
    ~VentanaModulo() override;

    // Whether KVL_GN was started and the lists wait to be read again.
    bool Refresco_Pendiente() const { return !tag_barra_.isEmpty(); }

    QSlider* Visualiza_Regs() override { return deslizador_; }
    // Sets the slider from the list share of the active form: of its height, or of its width with
    // orientation "H". A form without a list counts as no share.
    void Calcula_Slider(const QString& orientacion = {});

protected:
    bool Opcion_Sin_Empresa(const QString& clave) const override;
    void Prepara_Opcion(const QString& clave) override;
    bool Ejecuta_Propia(const QString& clave) override;
    void Sin_Empresas() override;
    void Abriendo_Selector(bool es_empresa) override;
    // The slider and its two captions, next in the menu bar.
    void Agrega_Proporcion();

private:
    void Inicia_Generales();
    void Cambia_Deslizador(int valor);
    QString tag_barra_;
    QSlider* deslizador_ = nullptr;
};
