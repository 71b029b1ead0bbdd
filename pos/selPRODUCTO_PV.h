#pragma once
// The store's products (PV_PRODUCTO) with their units of measure and conversion factors
// (PV_PRODUCTO_UM), for a store that keeps its own catalogue: a product and its units are written
// in one transaction, and a stored unit is removed at once after the user confirms.
#include "frame/forms/FormaCatalogoLineas.h"

#include <memory>

class Grid;
class QComboBox;
class QGroupBox;
class QLineEdit;

class selPRODUCTO_PV final : public FormaCatalogoLineas {
    Q_OBJECT
public:
    explicit selPRODUCTO_PV(QWidget* parent = nullptr);
    ~selPRODUCTO_PV() override;

    void Datos_seleccion() override;
    // Leaves the decimals and the nature as they were: a new product starts with those of the
    // product shown last.
    void Limpiar() override;
    void Registros_ItemClick(ItemLista* item) override;
    void Define_Grid();

    // The product's units.
    void Lee_Lineas() override;
    bool Graba_Lineas() override;
    bool Elimina_Lineas() override;
    bool Borra_Linea() override;

    Grid* UM = nullptr;
    QGroupBox* frmUM = nullptr;

protected:
    void Llena_Combos() override;
    void Habilita_Campos() override;

private:
    struct Privado;
    std::unique_ptr<Privado> d;
};
