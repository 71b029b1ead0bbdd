#pragma once
// The price levels of a company, at the central office (GN_NIVEL_PRECIO, with a short description
// and a state) and at the store (PV_NIVEL_PRECIO): a hierarchy that orders them (lower is better)
// and an optional range of quantities sold, by which the pricing may choose a level.
#include "frame/forms/FormaCatalogo.h"

#include <memory>

class FormaNivelPrecio : public FormaCatalogo {
    Q_OBJECT
public:
    ~FormaNivelPrecio() override;

    // Puts each help picture at the top right corner of its label.
    void Alinea_Controles();
    void Datos_seleccion() override;
    void Define_Sel() override;

protected:
    // central: the level has a short description and a state.
    FormaNivelPrecio(const QString& nombre, const QString& tabla, bool central, QWidget* parent);

private:
    struct Privado;
    std::unique_ptr<Privado> d;
};
