#pragma once
// The store's branch of the company and its points of sale (tills), each with its cash drawers
// per currency. The branch itself is browsed, never edited: modifying it means editing its points
// of sale and the drawers of the point the user is on, saved together or not at all.
#include "frame/forms/FormaCatalogo.h"

#include <memory>

class Grid;
class QGroupBox;

class selSUCURSAL_PV final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selSUCURSAL_PV(QWidget* parent = nullptr);
    ~selSUCURSAL_PV() override;

    void Datos_seleccion() override;
    void Define_Sel() override;
    QString Cond_seleccion() override;
    void Limpiar() override;
    // A change of company in the main window: the form shows the new company's branch, or closes
    // when that company names no base currency.
    Q_INVOKABLE void Refresh_data() override;
    void Registros_ItemClick(ItemLista* item) override;
    // The points grid with its lists of functions and of the company's series; no drawer grid yet.
    void Define_Grid();
    // The points of sale of the branch shown, and the drawers of the first.
    void Lee_Puntos();

    Grid* PUNTO = nullptr;
    Grid* GAVETA = nullptr;
    QGroupBox* frmGAVETA = nullptr;

protected:
    void Habilita_Detalle() override;
    void Habilita_Campos() override;
    QWidget* Campo_Foco_Modificar() const override;
    bool Valida_Campos() override;
    bool Graba() override;
    void Despues_Grabar() override;
    void Form_Resize() override;
    void Form_Unload() override;
    void showEvent(QShowEvent* evento) override;

private:
    struct Privado;
    std::unique_ptr<Privado> d;
};
