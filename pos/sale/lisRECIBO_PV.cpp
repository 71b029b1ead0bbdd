#include "pos/sale/lisRECIBO_PV.h"

lisRECIBO_PV::lisRECIBO_PV(QWidget* parent)
    : ListaSaldo_PV(QStringLiteral("lisRECIBO_PV"), QStringLiteral("Lista de recibos de caja disponibles"),
                    QStringLiteral("Seleccionar el recibo de caja"),
                    {QStringLiteral("NUMERO_RECIBO"), QStringLiteral("No. Recibo"), 1125, QStringLiteral("FECHA_RECIBO"),
                     QStringLiteral("T"), QStringLiteral("MONTO_TOTAL"), QStringLiteral("SALDO_RECIBO")},
                    parent)
{
}

QString lisRECIBO_PV::Condicion() const
{
    // A receipt made from an order pays only that order. An annulled or pending receipt, or one
    // used up, pays nothing: offering it would only lead to the database's refusal.
    return Condicion_Sucursal()
         + QStringLiteral(" And SECUENCIA_INGRESO_ORIGEN = 0 And ESTADO_RECIBO = 'A' And SALDO_RECIBO > 0");
}
