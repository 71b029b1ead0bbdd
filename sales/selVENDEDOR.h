#pragma once
// The company's sellers: code, names, state, the login a seller works under, and the brands and
// families the seller is limited to (none: all of them). A save writes the seller and its limits
// in one transaction; the limits are written anew from the grids at every save.
#include "frame/forms/FormaCatalogo.h"

#include <memory>

class Grid;
class QGroupBox;
class QLabel;

class selVENDEDOR final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selVENDEDOR(QWidget* parent = nullptr);
    ~selVENDEDOR() override;

    void Datos_seleccion() override;
    void Define_Sel() override;
    void Limpiar() override;
    // The brands and the families of the seller shown, each grid followed by one blank row.
    void Lee_MARCA_FAMILIA();
    // Deletes every limit of the seller; true when the statement went.
    bool Elimina_MARCA_FAMILIA();
    // Writes each non-blank row of the grid once; true when all were written.
    bool Graba_MARCA();
    bool Graba_FAMILIA();
    void Define_Grid();
    // The company's brands and families as the grids' lists.
    void Llena_Grid();
    // A company change brings the new company's brands and families before its sellers.
    void Refresh_data() override;
    // Opens the user list (not in delete mode) and puts the chosen login in USUARIO.
    void USUARIO_DblClick();

    void Registros_ItemClick(ItemLista* item) override;

    Grid* MARCA = nullptr;
    Grid* FAMILIA = nullptr;
    QGroupBox* frmDATOS = nullptr;
    QLabel* desUSUARIO = nullptr;
    QLabel* CONLIS = nullptr;

protected:
    void Habilita_Detalle() override;
    bool Valida_Campos() override;
    bool Graba() override;
    void Despues_Grabar() override;
    void Form_Resize() override;
    void Form_Unload() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool Graba_Limitante(Grid* grid, const QString& tipo);
    void Lee_Limitante(Grid* grid, const QString& tipo);
    void USUARIO_Change();

    struct Privado;
    std::unique_ptr<Privado> d;
};
