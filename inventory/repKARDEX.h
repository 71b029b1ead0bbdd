#pragma once
// The kardex: the stock movements by warehouse and product over a period.
#include "products/FormaReporte.h"

class repKARDEX final : public FormaReporte {
    Q_OBJECT
public:
    explicit repKARDEX(QWidget* parent = nullptr);

    Par BODEGA;
    CajaFecha* FECHAI = nullptr;
    CajaFecha* FECHAF = nullptr;
    QCheckBox* MOVS = nullptr;
    QCheckBox* SERV = nullptr;

protected:
    void Llena_Rangos() override;
    void Ejecuta() override;
    void Lee_Opciones() override;
    void Guarda_Opciones() override;
};
