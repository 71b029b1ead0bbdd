#pragma once
// Base of the suites of the order form, on the sales data of PruebaVenta: each test starts
// without orders, with no seller working under the test's login, and with the annulment reason
// DES of class SOLVT.
#include "sales/selFAC_PEDIDO.h"
#include "sales/tests/PruebaVenta.h"

class PruebaPedido : public PruebaVenta<selFAC_PEDIDO> {
protected:
    void SetUp() override
    {
        Prepara(QStringLiteral(" Pedidos (selFAC_PEDIDO)"));
        bd->Ejecuta(QStringLiteral("DELETE FROM FA_PEDIDO_CHEQUE; DELETE FROM FA_PEDIDO_TC; DELETE FROM FA_PEDIDO_OTROS;"
                                   "DELETE FROM FA_PEDIDO_RESERVA; DELETE FROM FA_PEDIDO_DET; DELETE FROM FA_PEDIDO_NIT; "
                                   "DELETE FROM FA_PEDIDO_DESCUENTO; DELETE FROM FA_PEDIDO_OBS; DELETE FROM FA_PEDIDO_ENC;"
                                   "DELETE FROM GN_MOTIVO WHERE TIPO_MOTIVO = 'SOLVT';"
                                   "INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO) VALUES "
                                   "('E01', 'SOLVT', 'DES', 'Desistió el cliente');"
                                   "UPDATE GN_VENDEDOR SET USUARIO = NULL"));
    }
};
