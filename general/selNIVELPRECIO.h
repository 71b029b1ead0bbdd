#pragma once
// The company's price levels (GN_NIVEL_PRECIO): a hierarchy that orders them (lower is better) and
// an optional range of quantities sold, by which the pricing procedures may choose a level.
#include "frame/FormaCatalogo.h"

#include <memory>

class selNIVELPRECIO final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selNIVELPRECIO(QWidget* parent = nullptr);
    ~selNIVELPRECIO() override;

    // Puts each help picture at the top right corner of its label.
    void Alinea_Controles();
    void Datos_seleccion() override;
    void Define_Sel() override;

private:
    struct Privado;
    std::unique_ptr<Privado> d;
};
