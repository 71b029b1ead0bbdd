#pragma once
// The product enquiry's stock, prices, transfers, order and movements of company E01, written
// through the database's own procedures on top of the shared sales data.
#include "tests/support/DatosFacturacion.h"
#include "tests/support/DatosInventario.h"

#include <QStringList>

// The batches, in order. P1: 50 at B1/A, 10 at B1/B, 99 at B0/R; 5 sent from B1/A to B0/R on
// March 1st 2026 and 2 still to leave B1/B; order 1 reserves 4 at B1/A; entry 1 of B1 (2 boxes at
// A) waits for authorisation. PX owes 2 at B0/R against 5 on their way there; branch S3 prices
// by margin; company E02 holds nothing. The user may see costs and works in E01.
inline QStringList Datos_Consulta_Producto_E01(const QString& usuario)
{
    return {Datos_Venta_E01(usuario) + Datos_Existencia_Venta_E01() + Datos_Traslados_E01()
                + QStringLiteral("UPDATE GN_USUARIO SET PERMITE_COS = 1; INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', 'E01');").arg(usuario)
                + QStringLiteral(
        "UPDATE IN_TIPO_MOVIMIENTO SET DESCRIPCION_CORTA_TIPO_MOVIMIENTO = 'Entrada' WHERE CODIGO_TIPO_MOVIMIENTO = 'EN';"
        "UPDATE IN_TIPO_MOVIMIENTO SET DESCRIPCION_CORTA_TIPO_MOVIMIENTO = 'Sale' WHERE CODIGO_TIPO_MOVIMIENTO = 'ST';"
        "UPDATE IN_TIPO_PRODUCTO SET DECIMAL_EN_CANTIDAD = 2, DECIMAL_EN_PRECIO = 2;"
        "INSERT INTO FA_CORRELATIVO_DOCUMENTO (CODIGO_EMPRESA, CODIGO_SUCURSAL, TIPO_CORR, ULTIMO_NUMERO) VALUES ('E01', 'S1', 'P', 0);"
        "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E01', 'S2', 'Sin lista');"
        "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E02', 'Dos', '2');"
        // Branch S3 prices by margin; B0 values P1 at 30.
        "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E01', 'S3', 'Margen');"
        "INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO, VALOR_O_MARGEN) "
        "VALUES ('E01', 'LM', 'Margen', DATE '2026-01-01', 'N', 'M');"
        "INSERT INTO GN_LISTA_PRECIO_SUCURSAL VALUES ('E01', 'LM', 'S3');"
        "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM, "
        "CODIGO_NIVEL_PRECIO, MARGEN_GANANCIA) VALUES ('E01', 'LM', 'GTQ', 'P1', 'CJ', 'N1', 25);"
        "UPDATE IN_BODEGA_PRODUCTO SET COSTO_BP = 30 WHERE CODIGO_BODEGA = 'B0' AND CODIGO_PRODUCTO = 'P1';"
        // PX: nothing left at B1, 2 owed at B0/R against 5 on their way there.
        "INSERT INTO IN_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP, "
        "TRANSITO_UP) VALUES ('E01', 'B1', 'A', 'PX', 0, 0), ('E01', 'B0', 'R', 'PX', -2, 5);"
        "INSERT INTO IN_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP, TRANSITO_BP) "
        "VALUES ('E01', 'B1', 'PX', 0, 0), ('E01', 'B0', 'PX', -2, 5);"
        "INSERT INTO IN_PRODUCTO_EXISTENCIA (CODIGO_EMPRESA, CODIGO_PRODUCTO, DISPONIBLE_PRODUCTO, TRANSITO_PRODUCTO) "
        "VALUES ('E01', 'PX', -2, 5);"),
        QStringLiteral(
        "SELECT abc_IN_TRASLADO_BODEGA_ENC(1, 'E01', 'B1', (SELECT * FROM IN_Correlativo_TRAS('E01', 'B1')), 'B0', DATE '2026-03-01');"
        "SELECT abc_IN_TRASLADO_BODEGA_DET('E01', 'B1', 1, 'A', 'P1', 'UN', 5, 'R');"
        "SELECT IN_Traslado_Aut_Salida('E01', 'B1', 1);"
        "SELECT abc_IN_TRASLADO_BODEGA_ENC(1, 'E01', 'B1', (SELECT * FROM IN_Correlativo_TRAS('E01', 'B1')), 'B0', DATE '2026-03-03');"
        "SELECT abc_IN_TRASLADO_BODEGA_DET('E01', 'B1', 2, 'B', 'P1', 'UN', 2, 'R');"
        "SELECT abc_FA_PEDIDO_ENC(p_modo_abc => 1, p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', p_numero_pedido => Null, "
        "p_fecha_pedido => DATE '2026-03-02', p_fecha_contabilidad => Null, p_exportacion => 'N', p_porcentaje_iva => 12, "
        "p_descuento_cliente => 5, p_descuento_dispositivo => 0, p_descuento_transaccion => 5, p_codigo_cliente => 1, "
        "p_codigo_condicion => 'CO', p_codigo_nivel_precio => 'N1', p_codigo_vendedor => 'V1', p_codigo_moneda => 'GTQ', "
        "p_tasa_cliente => 1, p_tasa_moneda_base => 1, p_tasa_dolar => 1, p_monto_efectivo => 0);"
        "SELECT abc_FA_PEDIDO_DET(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', p_numero_pedido => 1, "
        "p_codigo_cliente => 1, p_codigo_moneda => 'GTQ', p_fecha_pedido => DATE '2026-03-02', p_exportacion => 'N', "
        "p_codigo_nivel => 'N1', p_descuento_tran => 5, p_codigo_producto => 'P1', p_codigo_um => 'UN', p_cantidad_um => 4, "
        "p_corr_ingreso => Null);"
        "SELECT FA_Graba_Reserva(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', p_numero_pedido => 1, "
        "p_codigo_bodega => 'B1', p_codigo_ubica => 'A', p_codigo_producto => 'P1', p_codigo_um => 'UN', p_reserva_um => 4, "
        "p_um_linea => 'UN');"
        "SELECT * FROM IN_Correlativo_ES('E01', 'B1', 'EN', 'S');"
        "SELECT abc_IN_MOVIMIENTO_ENC(p_modo_abc => 1, p_codigo_empresa => 'E01', p_codigo_bodega => 'B1', "
        "p_codigo_tipo_movimiento => 'EN', p_numero_movimiento => 1, p_fecha_movimiento => DATE '2026-03-04', "
        "p_fecha_contabilidad => Null, p_observacion => Null);"
        "SELECT abc_IN_MOVIMIENTO_DET('E01', 'B1', 'EN', 1, 'A', 'P1', 'CJ', 2);")};
}
