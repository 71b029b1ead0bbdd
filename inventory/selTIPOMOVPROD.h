#pragma once
// The company's movement types (IN_TIPO_MOVIMIENTO): the kinds of stock entry and exit that
// movement documents are numbered and posted under.
#include "frame/forms/FormaCatalogo.h"

class selTIPOMOVPROD final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selTIPOMOVPROD(QWidget* parent = nullptr);

    void Datos_seleccion() override;
    void Limpiar() override;

private:
    QComboBox* movimiento_ = nullptr;
    QComboBox* sugerencia_ = nullptr;
};
