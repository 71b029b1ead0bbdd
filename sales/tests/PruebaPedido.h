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
        bd->Ejecuta(Sin_Pedidos());
    }
    // No invoices, stock movements or orders' counter; P1's 50 units at location A of B1 free,
    // and the series numbered by hand from the start of their ranges.
    void Sin_Facturas()
    {
        bd->Ejecuta(QStringLiteral(
            "DELETE FROM FA_FACTURA_CHEQUE; DELETE FROM FA_FACTURA_TC; DELETE FROM FA_FACTURA_OTROS; DELETE FROM FA_FACTURA_DET;"
            "DELETE FROM FA_FACTURA_NIT; DELETE FROM FA_FACTURA_OBS; DELETE FROM FA_FACTURA_DESCUENTO; DELETE FROM FA_PEDIDO_FACTURA;"
            "DELETE FROM FA_FACTURA_ENC; DELETE FROM FA_CORRELATIVO_DOCUMENTO;"
            "DELETE FROM IN_MOVIMIENTO_REFERENCIA; DELETE FROM IN_MOVIMIENTO_DET; DELETE FROM IN_MOVIMIENTO_ENC;"
            "DELETE FROM IN_CORRELATIVO_MOVIMIENTO;"
            "UPDATE IN_UBICACION_PRODUCTO SET DISPONIBLE_UP = 50, RESERVA_UP = 0;"
            "UPDATE IN_BODEGA_PRODUCTO SET DISPONIBLE_BP = 50, RESERVA_BP = 0;"
            "UPDATE IN_PRODUCTO_EXISTENCIA SET DISPONIBLE_PRODUCTO = 50, RESERVA_PRODUCTO = 0;"
            "UPDATE GN_SERIE_CORRELATIVO SET NUMERO_ACT = NULL; UPDATE GN_SERIE SET TIPO_CORRELATIVO = 'M'"));
    }
    // Available and reserved stock of P1 at location A of B1, in B1 and in the company.
    QString Existencia()
    {
        return bd->Valor(QStringLiteral(
            "SELECT (SELECT DISPONIBLE_UP::float8 || '/' || RESERVA_UP::float8 FROM IN_UBICACION_PRODUCTO WHERE CODIGO_UBICA = 'A') "
            "|| ' ' || (SELECT DISPONIBLE_BP::float8 || '/' || RESERVA_BP::float8 FROM IN_BODEGA_PRODUCTO) || ' ' || "
            "(SELECT DISPONIBLE_PRODUCTO::float8 || '/' || RESERVA_PRODUCTO::float8 FROM IN_PRODUCTO_EXISTENCIA)"));
    }
};
