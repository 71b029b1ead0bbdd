#pragma once
// The company's currencies (GN_MONEDA) with their short name and state, and their report.
#include "masters/FormaMoneda.h"

class selMONEDA final : public FormaMoneda {
    Q_OBJECT
public:
    explicit selMONEDA(QWidget* parent = nullptr);

protected:
    // Listado: the report of the company's currencies.
    void Opcion_Extra(const QString& clave) override;
};
