#pragma once
// The company's taxes (GN_IMPUESTO), each with its percentage: the invoicing parameters name the
// one that sales apply as VAT.
#include "frame/forms/FormaCatalogo.h"

#include <memory>

class selIMPUESTO final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selIMPUESTO(QWidget* parent = nullptr);
    ~selIMPUESTO() override;

    void Datos_seleccion() override;

protected:
    // A percentage of 0 ends Aceptar without a word, in every mode.
    bool Valida_Campos() override;
    QSize sizeHint() const override;

private:
    struct Privado;
    std::unique_ptr<Privado> d;
};
