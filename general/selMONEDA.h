#pragma once
// The company's currencies (GN_MONEDA) with their symbol and one current exchange rate: an amount
// in the currency times its rate is the amount in the base currency. Every currency is handled
// alike; the base currency's own rate is entered like any other.
#include "frame/FormaCatalogo.h"

#include <memory>

class selMONEDA final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selMONEDA(QWidget* parent = nullptr);
    ~selMONEDA() override;

    void Datos_seleccion() override;
    void Limpiar() override;

protected:
    // The rate must not be zero: unlike the other checks, this one says so.
    bool Valida_Campos() override;
    // Listado: the report of the company's currencies.
    void Opcion_Extra(const QString& clave) override;

private:
    struct Privado;
    std::unique_ptr<Privado> d;
};
