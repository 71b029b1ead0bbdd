#pragma once
// The company's product types (IN_TIPO_PRODUCTO): how many decimals the quantities and prices of a type's products
// carry, whether they are goods or a service, and whether they sell normally or by season.
#include "frame/forms/FormaCatalogo.h"

class selTIPOPRODUCTO final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selTIPOPRODUCTO(QWidget* parent = nullptr);

    void Datos_seleccion() override;
    void Limpiar() override;
    // Seasonal products stay out of the purchase suggestion: the user is told so on choosing it.
    void TIPO_VENTA_PRODUCTO_Click();

private:
    QComboBox* precio_ = nullptr;
    QComboBox* venta_ = nullptr;
};
