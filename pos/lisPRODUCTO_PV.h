#pragma once
// Pick list of every product of the selected company in the store, whatever its state; returns the
// system code, or with the flag the code the store types (as PV_PARAMETRO.CODIGO_UTILIZA says).
// The caller pushes the flag, then a product code to leave out (or empty).
#include "products/lisPRODUCTO.h"

class lisPRODUCTO_PV final : public lisPRODUCTO {
    Q_OBJECT
public:
    explicit lisPRODUCTO_PV(QWidget* parent = nullptr);

protected:
    QString Tabla() const override { return QStringLiteral("PV_PRODUCTO"); }
    QString Filtro_Estado() const override { return {}; }
    QString Utiliza_Empresa() const override;
};
