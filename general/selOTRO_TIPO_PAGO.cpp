/*
 * Completes FormaOtroTipoPago with the choice of a currency from the lisMONEDA list.
 */
#include "general/selOTRO_TIPO_PAGO.h"

#include "frame/ui/Sistema.h"
#include "general/lisMONEDA.h"

selOTRO_TIPO_PAGO::selOTRO_TIPO_PAGO(QWidget* parent) : FormaOtroTipoPago(QStringLiteral("selOTRO_TIPO_PAGO"), true, parent) {}

bool selOTRO_TIPO_PAGO::Elige_Moneda(QString& codigo)
{
    Intercambio intercambio;
    lisMONEDA lista(this);
    QStringList valores;
    // Without a choice codigo keeps the value the caller gave it.
    if (!Elige_De_Lista(lista, valores) || valores.isEmpty()) return false;
    codigo = valores.first();
    return true;
}
