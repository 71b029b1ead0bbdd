#pragma once
// The branches (stores) of the selected company, each with its receipt numbering (the last receipt
// number per receipt type) and its points of sale with their cash drawers. One catalogue form whose
// detail is a tab set; a save writes the branch and all of that in one transaction.
#include "frame/forms/FormaCatalogo.h"

#include <memory>

class Grid;
class QGroupBox;
class QTabWidget;

class selSUCURSAL final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selSUCURSAL(QWidget* parent = nullptr);
    ~selSUCURSAL() override;

    void Datos_seleccion() override;
    // The grids of the form, with the current lists of functions, workstations and statuses.
    void Define_Grid();
    // The invoicing series of the branch shown, as the list of the points' "Serie" column.
    void Llena_Series();
    // Deleting the branch: its drawers, then its points of sale (inside the save's transaction).
    bool Elimina_Puntos();
    // The points of sale of the branch shown; foco moves the grid's active cell to its first row.
    void Lee_Puntos(bool foco);
    // The receipt counters of the branch shown, one row per active receipt type.
    void LeeCorr();
    bool Graba_Corr();
    void Define_Sel() override;
    void Limpiar() override;
    void Refresh_data() override;

    void Registros_ItemClick(ItemLista* item) override;

    QTabWidget* SUCURSAL = nullptr;
    Grid* CORRELATIVO = nullptr;
    Grid* PUNTO = nullptr;
    Grid* GAVETA = nullptr;
    QGroupBox* frmGAVETA = nullptr;

protected:
    void Habilita_Detalle() override;
    void Habilita_Campos() override;
    bool Valida_Campos() override;
    bool Graba() override;
    void Despues_Grabar() override;
    void Opcion_Extra(const QString& clave) override;
    void Form_Resize() override;
    void Form_Unload() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void SUCURSAL_Click();
    void CORRELATIVO_GotFocus();
    void CORRELATIVO_LostFocus();

    struct Privado;
    std::unique_ptr<Privado> d;
};
