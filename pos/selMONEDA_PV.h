#pragma once
// The store's copy of its company's currencies (PV_MONEDA): code, name, symbol and rate to the
// base currency.
#include "masters/FormaMoneda.h"

class selMONEDA_PV final : public FormaMoneda {
    Q_OBJECT
public:
    explicit selMONEDA_PV(QWidget* parent = nullptr);
};
