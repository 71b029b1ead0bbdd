#pragma once
// The company's product families, and under each family, in a grid, its subfamilies. A product
// names a family and one of its subfamilies; a subfamily's code is unique within its family.
#include "inventory/CatalogoHijos.h"

class selFAMILIA final : public CatalogoHijos {
    Q_OBJECT
public:
    explicit selFAMILIA(QWidget* parent = nullptr);

    void Datos_seleccion() override;

protected:
    void Define_Grid() override;
    void Lee_Detalle_Hijos() override;
    bool Graba_Hijos() override;
};
