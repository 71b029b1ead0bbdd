/*
 * Fits the general form to the store by letting the user pick currencies from the store's own
 * list.
 */
#include "pos/selOTRO_TIPO_PAGO_PV.h"

#include "frame/ui/Sistema.h"
#include "pos/lisMONEDA_PV.h"

selOTRO_TIPO_PAGO_PV::selOTRO_TIPO_PAGO_PV(QWidget* parent)
    : FormaOtroTipoPago(QStringLiteral("selOTRO_TIPO_PAGO_PV"), false, parent)
{
    Derecho_Forma.clear();
}

bool selOTRO_TIPO_PAGO_PV::Elige_Moneda(QString& codigo)
{
    Intercambio intercambio;
    QStringList valores;
    // Cancelling or an empty result leaves codigo untouched.
    if (!Elige_De_Lista(Lista_Unica<lisMONEDA_PV>(), valores) || valores.isEmpty()) return false;
    codigo = valores.first();
    return true;
}
