#pragma once
// The profit margins of the company's sales over a period, optionally for ranges of branches,
// products and families; the costs and margins only for a user with the cost right.
#include "products/FormaReporte.h"

class pcrMARGEN_UTILIDAD final : public FormaReporte {
    Q_OBJECT
public:
    explicit pcrMARGEN_UTILIDAD(QWidget* parent = nullptr);

    Par CODIGO_TIENDA;
    Par FAMILIA;
    CajaFecha* FECHAI = nullptr;
    CajaFecha* FECHAF = nullptr;
    // The selection formula of the last print.
    QString Seleccion;

protected:
    void Llena_Rangos() override;
    void Ejecuta() override;
    // One product bound alone is no product range: nothing to tell the user.
    bool Valida_Rangos() override { return true; }
};
