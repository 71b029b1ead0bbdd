#include "pos/sale/lisVALE_DEV_PV.h"

#include "frame/db/Literales.h"
#include "frame/ui/Sistema.h"

lisVALE_DEV_PV::lisVALE_DEV_PV(QWidget* parent)
    : ListaSaldo_PV(QStringLiteral("lisVALE_DEV_PV"), QStringLiteral("Lista de vales disponibles para pago por cliente"),
                    QStringLiteral("Seleccionar la marca"),
                    {QStringLiteral("NUMERO_VALE"), QStringLiteral("No. Vale"), 900, QStringLiteral("FECHA_VALE"),
                     QStringLiteral("C"), QStringLiteral("VALOR_VALE"), QStringLiteral("SALDO_VALE")},
                    parent)
{
}

void lisVALE_DEV_PV::Carga_Argumentos()
{
    // The code reaches the statement as a number, never as its text: one that is not a number is
    // refused by the frame and the list stays empty.
    cliente_ = Convierte_Numero_SQL(Desapila_Valor().toString());
}

QString lisVALE_DEV_PV::Condicion() const
{
    return Condicion_Sucursal() + QStringLiteral(" And ESTADO_VALE = 'A' And CODIGO_CLIENTE = ") + cliente_
         + QStringLiteral(" And SALDO_VALE > 0");
}
