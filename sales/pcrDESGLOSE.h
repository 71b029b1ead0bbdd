#pragma once
// The payments of the sales and returns of the selected company and branch by payment form, in one
// currency over a period, and optionally the card vouchers used.
#include "products/FormaReporte.h"

class pcrDESGLOSE final : public FormaReporte {
    Q_OBJECT
public:
    explicit pcrDESGLOSE(QWidget* parent = nullptr);

    QComboBox* MONEDA = nullptr;
    CajaFecha* FEC_INI = nullptr;
    CajaFecha* FEC_FIN = nullptr;
    QCheckBox* TCREDITO = nullptr;

protected:
    void Llena_Rangos() override;
    void Ejecuta() override;
    // The currencies are those of the company at load; company, branch and login are read at
    // each print.
    bool Sigue_Empresa() const override { return false; }

private:
    // The formulas of the breakdown report (1) or of the card report (any other value).
    void Param_Reporte(int reporte);
};
