#pragma once
// Pick list of every unit of one product of the store, whatever its state; returns the chosen
// unit's code. The caller pushes a flag (True: the product is a code as typed at the till,
// resolved first), then the product (text, or the text box holding it). Placement and column
// widths are kept per product.
#include "products/lisUM.h"

class lisUM_PV final : public lisUM {
    Q_OBJECT
public:
    explicit lisUM_PV(QWidget* parent = nullptr);

protected:
    QString Tabla() const override { return QStringLiteral("PV_PRODUCTO_UM"); }
    QString Resuelve(QString& codigo) const override;
    QString Decimales_Cantidad(const QString& producto) const override;
    QString Filtro_Estado() const override { return {}; }
};
