#pragma once
// The branches (stores) of the selected company, each with its receipt numbering (the last receipt
// number per receipt type) and its points of sale with their cash drawers. One catalogue form whose
// detail is a tab set; a save writes the branch and all of that in one transaction.
#include "frame/FormaCatalogo.h"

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
    // Deletes the stored point of the active row at once, after asking; true: the row may go.
    bool Del_Punto();
    // The receipt counters of the branch shown, one row per active receipt type.
    void LeeCorr();
    bool Graba_Corr();
    bool Graba_Puntos();
    void Define_Sel() override;
    void Limpiar() override;
    void Refresh_data() override;
    // The drawers of the point of sale shown in the drawer panel (inside the save's transaction).
    bool Graba_Gaveta();
    // Fills the drawer panel for the point of a grid row (-1: the active row).
    void Info_Gaveta(int fila);
    // Deletes the drawers of the point in the panel; with preguntar, only after a Yes, at once.
    void Elimina_Gaveta(bool preguntar, bool& hecho);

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
    void PUNTO_GotFocus();
    void PUNTO_LostFocus();
    void PUNTO_Advance();
    void PUNTO_LeaveCell(int col, int fila, int nueva_col, int nueva_fila);
    void PUNTO_ComboDropDown(int col, int fila);
    // The combo-selection rule: the drawer panel shows for a point that invoices and follows the row.
    void PUNTO_ComboSelChange(int col, int fila);
    void PUNTO_ComboCloseUp(int col, int fila);
    void PUNTO_EditMode(int col, int fila, int modo, bool cambio);
    void PUNTO_KeyDown(int& tecla, int& shift);
    void PUNTO_KeyPress(int& tecla);

    struct Privado;
    std::unique_ptr<Privado> d;
};
