#pragma once
// The value of the stock at a date, by warehouse and product, optionally for a range of families.
#include "products/FormaReporte.h"

class repVALOR_INV final : public FormaReporte {
    Q_OBJECT
public:
    explicit repVALOR_INV(QWidget* parent = nullptr);

    Par BODEGA;
    Par FAMILIA;
    CajaFecha* FECHAF = nullptr;
    QCheckBox* MOVS = nullptr;

protected:
    void Llena_Rangos() override;
    void Ejecuta() override;
    void Lee_Opciones() override;
    void Guarda_Opciones() override;
};
