#pragma once
// The company's banks, and under each bank, in a grid, the company's accounts in it (number, name,
// currency, kind and status). A save writes the bank and its accounts in one transaction (deleting a
// bank takes its accounts with it); a stored account is deleted on its own, at once, after the user
// confirms.
#include "frame/FormaCatalogo.h"

#include <memory>

class Grid;
class QGroupBox;

class selBANCO final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selBANCO(QWidget* parent = nullptr);
    ~selBANCO() override;

    void Datos_seleccion() override;
    void Define_Sel() override;
    void Limpiar() override;
    // Validates and writes every non-blank row of the grid; true when all were written.
    bool Graba_Cuentas();
    // In delete mode, deletes every account of the bank; true unless the delete failed.
    bool Elimina_Cuentas();
    // The accounts of the bank shown, followed by one blank row.
    void Lee_Cuentas();
    // Deletes the stored account of the grid's active row at once, after asking; true: the row may go.
    bool Del_Cuenta();
    // The grid's columns and the lists of its currency, kind and status columns.
    void Define_Grid();
    // A company change brings the new company's currencies before its banks.
    void Refresh_data() override;

    void Registros_ItemClick(ItemLista* item) override;

    Grid* CUENTA = nullptr;
    QGroupBox* frmCUENTAS = nullptr;

protected:
    void Habilita_Detalle() override;
    bool Valida_Campos() override;
    bool Graba() override;
    void Despues_Grabar() override;
    void Form_Resize() override;
    void Form_Unload() override;

private:
    void CUENTA_GotFocus();
    void CUENTA_LostFocus();
    void CUENTA_Advance();
    void CUENTA_EditMode(int col, int fila, int modo);
    void CUENTA_KeyDown(int& tecla, int& shift);
    void CUENTA_KeyPress(int& tecla);

    struct Privado;
    std::unique_ptr<Privado> d;
};
