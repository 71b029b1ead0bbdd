#pragma once
// Base of the suites of the quotation form, on the sales data of PruebaVenta: each test starts
// without quotations, orders or their counters, with no seller working under the test's login, and
// with the annulment reason DES of class SOLVT.
#include "sales/selFAC_COTIZACION.h"
#include "sales/tests/PruebaVenta.h"

class PruebaCotizacion : public PruebaVenta<selFAC_COTIZACION> {
protected:
    void SetUp() override
    {
        Prepara(QStringLiteral(" Cotizaciones (selFAC_COTIZACION)"));
        bd->Ejecuta(QStringLiteral("DELETE FROM FA_COTIZACION_DET; DELETE FROM FA_COTIZACION_NIT; DELETE FROM FA_COTIZACION_DESCUENTO;"
                                   "DELETE FROM FA_COTIZACION_OBS; DELETE FROM FA_COTIZACION_ENC; DELETE FROM FA_CORRELATIVO_DOCUMENTO;")
                    + Sin_Pedidos());
    }
    // A quotation stored as another user or the database's conversion would leave it, with a line
    // of P1 priced 112 a unit with VAT.
    void Cotizacion(int numero, const char* estado = "C", int unidades = 2, const char* usuario = nullptr)
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO FA_COTIZACION_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_COTIZACION, FECHA_COTIZACION, "
                                   "ESTADO_COTIZACION, USUARIO_CREACION, CODIGO_CLIENTE, CODIGO_CONDICION, CODIGO_NIVEL_PRECIO, "
                                   "CODIGO_VENDEDOR, CODIGO_MONEDA, PORCENTAJE_IVA, DESCUENTO_CLIENTE, DESCUENTO_TRANSACCION) "
                                   "VALUES ('E01', 'S1', %1, DATE '2026-03-10', '%2', '%3', 1, 'CON', 'NP1', 'V1', 'GTQ', 12, 0, 0);"
                                   "INSERT INTO FA_COTIZACION_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_COTIZACION, CODIGO_PRODUCTO, "
                                   "CODIGO_UM, CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, PRECIO_UM, PRECIO_UM_NETO, PRECIO_UM_IVA, "
                                   "VALOR_BRUTO, VALOR_NETO, VALOR_IVA, VALOR_TOTAL) "
                                   "VALUES ('E01', 'S1', %1, 'P1', 'UN', 1, %4, %4, 100, 100, 112, %4 * 100, %4 * 100, %4 * 12, %4 * 112)")
                        .arg(numero)
                        .arg(QLatin1String(estado), usuario ? QLatin1String(usuario) : bd->Usuario())
                        .arg(unidades));
    }
    // A stored quotation: state, order, total and its lines' total.
    QString Guardada(int numero)
    {
        return bd->Valor(QStringLiteral("SELECT ESTADO_COTIZACION || ':' || COALESCE(NUMERO_PEDIDO::text, '-') || ':' || MONTO_TOTAL || ':' || "
                                        "(SELECT COALESCE(sum(VALOR_TOTAL), 0) FROM FA_COTIZACION_DET d WHERE d.NUMERO_COTIZACION = "
                                        "e.NUMERO_COTIZACION) FROM FA_COTIZACION_ENC e WHERE NUMERO_COTIZACION = %1")
                             .arg(numero));
    }
};
