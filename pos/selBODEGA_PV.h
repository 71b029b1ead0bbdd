#pragma once
// The store's warehouses (PV_BODEGA) with the locations inside each, the warehouse's on a first
// tab and the locations in a grid on a second; a warehouse and its locations are written in one
// transaction. BODEGA_DEL_PUNTO marks the warehouses the store's tills sell from.
#include "frame/forms/FormaCatalogo.h"

#include <memory>

class UbicacionesBodega;

class selBODEGA_PV final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selBODEGA_PV(QWidget* parent = nullptr);
    ~selBODEGA_PV() override;

    enum Pestana { General = 0, Ubicaciones = 1 };

    void Datos_seleccion() override;
    void Define_Sel() override;
    void Limpiar() override;
    void Registros_ItemClick(ItemLista* item) override;

    void Define_Grid();
    // The stored locations of the warehouse in the code field; estaciona parks the grid's cursor.
    void Lee_Referencia(bool estaciona);
    void Bodega_Click();

    UbicacionesBodega* Ubicacion = nullptr;

protected:
    void Habilita_Detalle() override;
    QWidget* Campo_Foco_Modificar() const override;
    bool Valida_Campos() override;
    bool Valida_Adicional() override;
    bool Graba() override;
    void Despues_Grabar() override;
    void Form_Unload() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Privado;
    std::unique_ptr<Privado> d;
};
