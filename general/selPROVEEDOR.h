#pragma once
// The company's suppliers (GN_PROVEEDOR): name, payment condition and currency of the account,
// and its balance, which the form only shows.
#include "frame/forms/FormaCatalogo.h"

#include <memory>

class selPROVEEDOR final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selPROVEEDOR(QWidget* parent = nullptr);
    ~selPROVEEDOR() override;

    void Datos_seleccion() override;
    void Limpiar() override;
    // A company change brings the new company's payment conditions and currencies before its suppliers.
    void Refresh_data() override;
    // Fills the state, payment-condition and currency lists from scratch.
    void Llenamos_Combos();

protected:
    void Llena_Combos() override { Llenamos_Combos(); }

private:
    struct Privado;
    std::unique_ptr<Privado> d;
};
