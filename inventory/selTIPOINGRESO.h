#pragma once
// The company's receipt types (IN_TIPO_INGRESO): the kinds of goods receipt with cost, numbered
// per branch and type.
#include "frame/forms/FormaCatalogo.h"

class selTIPOINGRESO final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selTIPOINGRESO(QWidget* parent = nullptr);

    void Datos_seleccion() override;
};
