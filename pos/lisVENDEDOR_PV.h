#pragma once
// Pick list of the store's sellers of the selected company; returns the chosen seller's code. The
// caller pushes False for every seller, or a condition (beginning " And") and then True.
#include "general/lisVENDEDOR.h"

class lisVENDEDOR_PV final : public lisVENDEDOR {
    Q_OBJECT
public:
    explicit lisVENDEDOR_PV(QWidget* parent = nullptr);

protected:
    QString Tabla() const override { return QStringLiteral("PV_VENDEDOR"); }
};
