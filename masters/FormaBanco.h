#pragma once
// A company's banks, and under each bank, in a grid, the company's accounts at it (code, number,
// name, currency and whatever more the database keeps). A save writes the bank and its accounts
// in one transaction (deleting a bank takes its accounts with it); a stored account is deleted on
// its own, at once, after the user confirms. The central and the store catalogues differ in their
// tables' prefix, the bank's extra fields and the accounts' extra columns.
#include "frame/forms/FormaCatalogoLineas.h"

#include <memory>

class FormaBanco : public FormaCatalogoLineas {
    Q_OBJECT
public:
    ~FormaBanco() override;

    void Define_Sel() override;
    // The bank's accounts.
    void Lee_Lineas() override;
    bool Graba_Lineas() override;
    bool Elimina_Lineas() override;
    bool Borra_Linea() override;
    // The grid's columns and the lists of its list columns.
    void Define_Grid();
    // A company change brings the new company's currencies before its banks.
    void Refresh_data() override;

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

    bool Valida_Campos() override;

private:
    QStringList Columnas_Cuenta() const;

    struct Privado;
    std::unique_ptr<Privado> d;
};
