#pragma once
// The company's standard colours (GN_COLOR): the catalogue form with nothing of its own but its
// table and fields.
#include "frame/forms/FormaCatalogo.h"

class selSTD_COLOR final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selSTD_COLOR(QWidget* parent = nullptr);
    void Datos_seleccion() override;
};
