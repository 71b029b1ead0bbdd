#pragma once
// A company's banks, and under each bank, in a grid, the company's accounts at it (code, number,
// name, currency and whatever more the database keeps). A save writes the bank and its accounts
// in one transaction (deleting a bank takes its accounts with it); a stored account is deleted on
// its own, at once, after the user confirms. The central and the store catalogues differ in their
// tables' prefix, the bank's extra fields and the accounts' extra columns.
#include "frame/FormaCatalogo.h"

#include <memory>

class Grid;
class QGroupBox;

class FormaBanco : public FormaCatalogo {
    Q_OBJECT
public:
    ~FormaBanco() override;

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
    // The grid's columns and the lists of its list columns.
    void Define_Grid();
    // A company change brings the new company's currencies before its banks.
    void Refresh_data() override;

    void Registros_ItemClick(ItemLista* item) override;

    Grid* CUENTA = nullptr;
    QGroupBox* frmCUENTAS = nullptr;

protected:
    // prefijo: of the tables and of the account's writing function ("GN", "PV"). The bank's code
    // and description are added here; a member adds its own fields, then Agrega_Cuentas.
    FormaBanco(const QString& nombre, const QString& prefijo, QWidget* parent);
    void Agrega_Cuentas();
    // The account columns after the currency, as the table names them, and their grid columns.
    virtual QStringList Columnas_Extra() const { return {}; }
    virtual void Define_Columnas_Extra() {}
    // The lists of those columns, once the grid is configured.
    virtual void Llena_Listas_Extra() {}

    void Habilita_Detalle() override;
    bool Valida_Campos() override;
    bool Graba() override;
    void Despues_Grabar() override;
    void Form_Resize() override;
    void Form_Unload() override;

private:
    QStringList Columnas_Cuenta() const;
    void CUENTA_GotFocus();
    void CUENTA_LostFocus();
    void CUENTA_Advance();
    void CUENTA_EditMode(int col, int fila, int modo);
    void CUENTA_KeyDown(int& tecla, int& shift);
    void CUENTA_KeyPress(int& tecla);

    struct Privado;
    std::unique_ptr<Privado> d;
};
