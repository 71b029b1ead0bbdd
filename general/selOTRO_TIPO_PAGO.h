#pragma once
// The company's other payment types, with a description and a state; a currency is named by its
// short name and chosen from the active currencies.
#include "masters/FormaOtroTipoPago.h"

class selOTRO_TIPO_PAGO final : public FormaOtroTipoPago {
    Q_OBJECT
public:
    explicit selOTRO_TIPO_PAGO(QWidget* parent = nullptr);

protected:
    bool Elige_Moneda(QString& codigo) override;
};
