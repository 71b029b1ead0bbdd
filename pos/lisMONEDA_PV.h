#pragma once
// Pick list of the store's currencies of the selected company; returns the chosen code. Aceptar
// without a selected row closes it as if it had been cancelled.
#include "general/lisMONEDA.h"

class lisMONEDA_PV final : public lisMONEDA {
    Q_OBJECT
public:
    explicit lisMONEDA_PV(QWidget* parent = nullptr);

protected:
    QString Tabla() const override { return QStringLiteral("PV_MONEDA"); }
    // Only active currencies reach the store.
    QString Condicion() const override { return {}; }
};
