#pragma once
// The shortfalls and surpluses recorded in the daily sales register of the company, over a period.
#include "products/FormaReporte.h"

class pcrDESCUADRES final : public FormaReporte {
    Q_OBJECT
public:
    explicit pcrDESCUADRES(QWidget* parent = nullptr);

    CajaFecha* FEC_INI = nullptr;
    CajaFecha* FEC_FIN = nullptr;

protected:
    void Llena_Rangos() override;
    void Ejecuta() override;
    // The company is read when it prints; the dates stay as the user left them.
    bool Sigue_Empresa() const override { return false; }
};
