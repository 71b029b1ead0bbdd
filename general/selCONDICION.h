#pragma once
// The company's payment conditions (GN_CONDICION_PAGO) with their days of credit; a condition of
// 0 days is a cash condition.
#include "frame/forms/FormaCatalogo.h"

class selCONDICION final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selCONDICION(QWidget* parent = nullptr);
    void Datos_seleccion() override;
};
