#pragma once
// The company's value types (components of product subcodes: sizes, say), each with its values in
// the order the product forms offer them. A save numbers the values 1, 2, ... in grid order.
#include "inventory/CatalogoHijos.h"

class selCOMPONENTE final : public CatalogoHijos {
    Q_OBJECT
public:
    explicit selCOMPONENTE(QWidget* parent = nullptr);

    void Datos_seleccion() override;

protected:
    void Define_Grid() override;
    void Lee_Detalle_Hijos() override;
    bool Graba_Hijos() override;
};
