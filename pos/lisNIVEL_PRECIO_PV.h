#pragma once
// Pick list of every price level of the selected company in the store, whatever its state;
// returns the chosen code. Aceptar without a selected row closes it as if it had been cancelled.
#include "general/lisNIVEL_PRECIO.h"

class lisNIVEL_PRECIO_PV final : public lisNIVEL_PRECIO {
    Q_OBJECT
public:
    explicit lisNIVEL_PRECIO_PV(QWidget* parent = nullptr);

protected:
    QString Tabla() const override { return QStringLiteral("PV_NIVEL_PRECIO"); }
    QString Condicion() const override { return {}; }
};
