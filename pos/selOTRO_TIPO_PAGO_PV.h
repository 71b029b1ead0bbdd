#pragma once
// The store's other payment types of the selected company; a currency is named by its description
// and chosen from the store's currencies.
#include "masters/FormaOtroTipoPago.h"

class selOTRO_TIPO_PAGO_PV final : public FormaOtroTipoPago {
    Q_OBJECT
public:
    explicit selOTRO_TIPO_PAGO_PV(QWidget* parent = nullptr);

protected:
    bool Elige_Moneda(QString& codigo) override;
};
