#pragma once
// The company's product brands, and under each brand, in a grid, its own colours, each bound to
// one of the company's active standard colours. Product subcodes offer a brand's active colours.
#include "inventory/CatalogoHijos.h"

class selMARCA final : public CatalogoHijos {
    Q_OBJECT
public:
    explicit selMARCA(QWidget* parent = nullptr);

    void Datos_seleccion() override;
    // A company change brings the new company's standard colours before its brands.
    void Refresh_data() override;
    // The grid's lists: the company's active standard colours, and the status.
    void Llena_Grid();

protected:
    void Define_Grid() override;
    void Lee_Detalle_Hijos() override;
    bool Graba_Hijos() override;
};
