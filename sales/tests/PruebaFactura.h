/*
 * Puts the database into a known state through SQL before each test, then lets a test seed
 * invoices without passing through the form. A header has to be stored before its line, and
 * neither insert moves stock or numbers a series. Results can be read from two sides: the list the
 * form shows and the headers in the database.
 */
#pragma once
// Base of the suites of the invoice form, on the sales data of PruebaVenta. Each test starts
// without invoices and with the stock of P1 back at 50.
#include "sales/selFAC_FACTURA.h"
#include "sales/tests/PruebaVenta.h"

class PruebaFactura : public PruebaVenta<selFAC_FACTURA> {
protected:
    void SetUp() override
    {
        // Also clears the settings kept under the caption and under the name in its parentheses,
        // here "selFAC_FACTURA", so the caption must keep that shape.
        Prepara(QStringLiteral(" Facturas (selFAC_FACTURA)"));
        // Dependent rows go before their headers, as foreign keys between them would require. The
        // updates have no WHERE, so every stock row at the three levels returns to 50, not only
        // that of P1.
        bd->Ejecuta(QStringLiteral(
            "DELETE FROM FA_FACTURA_CHEQUE; DELETE FROM FA_FACTURA_TC; DELETE FROM FA_FACTURA_OTROS; DELETE FROM FA_FACTURA_DET;"
            "DELETE FROM FA_FACTURA_NIT; DELETE FROM FA_FACTURA_OBS; DELETE FROM FA_FACTURA_DESCUENTO; DELETE FROM FA_PEDIDO_FACTURA;"
            "DELETE FROM FA_FACTURA_ENC;"
            "DELETE FROM IN_MOVIMIENTO_REFERENCIA; DELETE FROM IN_MOVIMIENTO_DET; DELETE FROM IN_MOVIMIENTO_ENC;"
            "DELETE FROM IN_CORRELATIVO_MOVIMIENTO; UPDATE IN_UBICACION_PRODUCTO SET DISPONIBLE_UP = 50;"
            "UPDATE IN_BODEGA_PRODUCTO SET DISPONIBLE_BP = 50; UPDATE IN_PRODUCTO_EXISTENCIA SET DISPONIBLE_PRODUCTO = 50;"
            "UPDATE GN_SERIE_CORRELATIVO SET NUMERO_ACT = NULL;"));
    }

    // Reads the form's list, not the tables: invoice 7 posted shows as "7=P".
    QString Facturas_Lista() { return Documentos_Lista(); }
    // An invoice stored as another user or a store would leave it.
    void Factura(int numero, const char* estado = "P", const char* fecha = "2026-03-10", int cliente = 1,
                 const char* usuario = nullptr, const char* serie = "A")
    {
        // Terms, price level, currency and discount come from the client's row, so client 1 gives
        // 5 in both discounts, and an unknown client stores nothing. Clients 2 and 4 have no
        // identity and get no FA_FACTURA_NIT row.
        bd->Ejecuta(QStringLiteral("INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, "
                                   "FECHA_FACTURA, ESTADO_FACTURA, USUARIO_CREACION, CODIGO_CLIENTE, CODIGO_CONDICION, "
                                   "CODIGO_NIVEL_PRECIO, CODIGO_VENDEDOR, CODIGO_MONEDA, PORCENTAJE_IVA, DESCUENTO_CLIENTE, "
                                   "DESCUENTO_TRANSACCION) "
                                   "SELECT 'E01', 'S1', '%6', %1, DATE '%2', '%3', '%4', c.CODIGO_CLIENTE, c.CODIGO_CONDICION, "
                                   "c.CODIGO_NIVEL_PRECIO, 'V1', c.CODIGO_MONEDA, 12, c.DESCUENTO_CLIENTE, c.DESCUENTO_CLIENTE "
                                   "FROM GN_CLIENTE c WHERE c.CODIGO_CLIENTE = %5;"
                                   "INSERT INTO FA_FACTURA_NIT SELECT 'E01', 'S1', '%6', %1, NIT_CLIENTE, 'Guardado', NULL "
                                   "FROM GN_CLIENTE_NIT WHERE CODIGO_CLIENTE = %5 LIMIT 1")
                        .arg(numero)
                        .arg(QLatin1String(fecha), QLatin1String(estado),
                             usuario ? QLatin1String(usuario) : bd->Usuario())
                        .arg(cliente)
                        .arg(QLatin1String(serie)));
    }
    // A stored line of the invoice: units of P1.
    void Linea(int numero, int unidades = 1)
    {
        // Series A and CORR_INGRESO 1 are fixed, so this suits one line per invoice of that
        // series. Prices and values are not given.
        bd->Ejecuta(QStringLiteral("INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, "
                                   "CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST) "
                                   "VALUES ('E01', 'S1', 'A', %1, 'P1', 'UN', 1, %2, %2)")
                        .arg(numero)
                        .arg(unidades));
    }
    // Stored headers of series A: number:state:client:seller.
    QString Encabezados()
    {
        // Factura(7) reads back as "7:P:1:V1". The inner coalesce keeps an invoice without seller,
        // since a null would make string_agg skip it; the outer one gives "" when there are none.
        return bd->Valor(QStringLiteral(
            "SELECT coalesce(string_agg(NUMERO_FACTURA || ':' || ESTADO_FACTURA || ':' || CODIGO_CLIENTE || ':' || "
            "coalesce(rtrim(CODIGO_VENDEDOR), ''), ' ' ORDER BY NUMERO_FACTURA), '') FROM FA_FACTURA_ENC WHERE CODIGO_SERIE = 'A'"));
    }
};
