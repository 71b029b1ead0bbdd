#pragma once
// Rows that the sales suites of company E01 share: who works, the client, the seller, the
// products and their prices, the invoice series, and the stock the documents take goods from.
#include "tests/support/DatosInventario.h"

#include <QString>
#include <QStringList>

// User usuario (may operate and authorise); client 1 (5 % discount, cash term CO, pays by
// cheque), seller V1, bank BI, other payment type VA. Product P1 (units UN and CJ of 12, 10 %
// product discount), PX exempt from VAT, PI inactive. Branch S1's list L1 (prices without VAT)
// prices level N1 and N2 in GTQ and N1 in USD; list L0 started earlier and L9 starts later.
// Series A of S1 has range 1-100.
inline QString Datos_Venta_E01(const QString& usuario)
{
    return QString(QStringLiteral(
        "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT) VALUES ('%1', 'F', 'V', 1, 1);"
        ) + Datos_Compras_E01() + Datos_Clasificacion_E01() + QStringLiteral(
        "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE) "
        "VALUES ('E01', 'USD', 'Dólar', '$', 7.5);"
        "INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL) "
        "VALUES ('E01', 'N1', 'Público', 1), ('E01', 'N2', 'Mayoreo', 2);"
        "INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE, "
        "EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, DESCUENTO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, "
        "CODIGO_CONDICION, PAGA_EN_CHEQUES) VALUES ('E01', 1, 'Cliente', DATE '2026-01-01', 0, 'N', 'N', 'L', 'I', 5, 'C1', "
        "'GTQ', 'CO', 'S');"
        "INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('E01', 'V1', 'Vendedor');"
        "INSERT INTO GN_BANCO (CODIGO_EMPRESA, CODIGO_BANCO, DESCRIPCION_BANCO) VALUES ('E01', 'BI', 'Banco');"
        "INSERT INTO GN_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_TIPO_PAGO, TIPO_COL1, TITULO_COL1) "
        "VALUES ('E01', 'VA', 'Vale', 'C', 'Vale');"
        "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('E01', 'TP', 'Tipo');"
        "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, "
        "CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA, DESCUENTO_PRODUCTO, EXENTO_IVA, ESTADO_PRODUCTO, COSTO_PROMEDIO) VALUES "
        "('E01', 'P1', 'Camisa', 'TP', 'NO', 'FA', 'SA', 'MA', 10, 'N', 'A', 40), "
        "('E01', 'PX', 'Libro', 'TP', 'NO', 'FA', 'SA', 'MA', 0, 'S', 'A', 0), "
        "('E01', 'PI', 'Viejo', 'TP', 'NO', 'FA', 'SA', 'MA', 0, 'N', 'I', 0);"
        "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) VALUES "
        "('E01', 'P1', 'UN', 'Unidad', 1), ('E01', 'P1', 'CJ', 'Caja', 12), ('E01', 'PX', 'UN', 'Unidad', 1), "
        "('E01', 'PI', 'UN', 'Unidad', 1);"
        "INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO, VALOR_O_MARGEN) "
        "VALUES ('E01', 'L0', 'Anterior', DATE '2025-01-01', 'N', 'V'), ('E01', 'L1', 'Vigente', DATE '2026-01-01', 'N', 'V'), "
        "('E01', 'L9', 'Futura', DATE '2027-01-01', 'N', 'V');"
        "INSERT INTO GN_LISTA_PRECIO_SUCURSAL VALUES ('E01', 'L0', 'S1'), ('E01', 'L1', 'S1'), ('E01', 'L9', 'S1');"
        "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM, "
        "CODIGO_NIVEL_PRECIO, PRECIO_VENTA) VALUES "
        "('E01', 'L1', 'GTQ', 'P1', 'UN', 'N1', 100), ('E01', 'L1', 'GTQ', 'P1', 'CJ', 'N1', 1100), "
        "('E01', 'L1', 'GTQ', 'PX', 'UN', 'N1', 50), ('E01', 'L1', 'GTQ', 'P1', 'UN', 'N2', 90), "
        "('E01', 'L1', 'GTQ', 'PI', 'UN', 'N1', 10), ('E01', 'L1', 'USD', 'P1', 'UN', 'N1', 13), "
        "('E01', 'L0', 'GTQ', 'P1', 'UN', 'N1', 1), ('E01', 'L9', 'GTQ', 'P1', 'UN', 'N1', 2);"
        "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA, "
        "FORMATO_FA) VALUES ('E01', 'S1', 'A', 'Serie A', 'A', 'S', 'Factura_Estandar');"
        "INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN, "
        "NUMERO_AUTORIZACION) VALUES ('E01', 'S1', 'A', 1, 1, 100, '2026-1 del: 02/01/2026');"
        )).arg(usuario);
}

// Movement types SF (exit by invoice) and EF (annulment's entry) as the invoicing parameters name
// them; reasons ERR (active) and VIE (inactive) of type ANFAC and OTR of another type. Branch S1
// invoices from warehouse B1 (B0 is not for invoicing), where P1 holds 50 at location A and 10 at
// B; B0 holds 99 at R.
inline QString Datos_Existencia_Venta_E01()
{
    return QStringLiteral(
        "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO, "
        "ESTADO_TIPO_MOVIMIENTO) VALUES ('E01', 'SF', 'Salida por factura', 'S', 'A'), ('E01', 'EF', 'Anulación', 'E', 'A');"
        "INSERT INTO FA_PARAMETRO (CODIGO_EMPRESA, IMPUESTO_IVA, DESPACHO_AUTOMATICO, INFORMACION_CONTABLE, TMOV_SAL_FACT, "
        "TMOV_ENT_ANUL_FACT, COSTO_A_DEVOLVER, FACTURA_EN_DEVOLUCION, PORCENTAJE_DEVOLUCION, PORCENTAJE_OPCIONAL, "
        "DATOS_TC_OPCIONAL) VALUES ('E01', Null, 'A', 'N', 'SF', 'EF', 'A', 'O', 100, 'N', 'S');"
        "INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO, ESTADO_MOTIVO) VALUES "
        "('E01', 'ANFAC', 'ERR', 'Error', 'A'), ('E01', 'ANFAC', 'VIE', 'Vieja', 'I'), ('E01', 'TRASB', 'OTR', 'Otro', 'A');"
        "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, BODEGA_PARA_FACTURAR) VALUES "
        "('E01', 'B1', 'Sala de ventas', 'S'), ('E01', 'B0', 'Reserva', 'N');"
        "INSERT INTO IN_BODEGA_SUCURSAL VALUES ('E01', 'B1', 'S1'), ('E01', 'B0', 'S1');"
        "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES "
        "('E01', 'B1', 'A', 'Pasillo A'), ('E01', 'B1', 'B', 'Pasillo B'), ('E01', 'B0', 'R', 'Rack');"
        "INSERT INTO IN_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP) "
        "VALUES ('E01', 'B1', 'A', 'P1', 50), ('E01', 'B1', 'B', 'P1', 10), ('E01', 'B0', 'R', 'P1', 99);"
        "INSERT INTO IN_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP) "
        "VALUES ('E01', 'B1', 'P1', 60), ('E01', 'B0', 'P1', 99);"
        "INSERT INTO IN_PRODUCTO_EXISTENCIA (CODIGO_EMPRESA, CODIGO_PRODUCTO, DISPONIBLE_PRODUCTO) VALUES ('E01', 'P1', 159);");
}

// The calls that save an invoice of the given series and branch for client 1 by seller V1 (VAT
// 12 %, 5 % discount, level N1) as the invoice form saves it: the header, then one line per
// "product unit quantity" text (codes quoted as SQL: "'P1' 'UN' 3"); currency, rate to the base,
// cash paid and rate to the dollar as given.
inline QStringList Llamadas_Factura_E01(const QString& sucursal, const QString& serie, int numero, const QString& fecha,
                                        const QStringList& lineas, const QString& moneda = QStringLiteral("GTQ"),
                                        const QString& tasa = QStringLiteral("1"), const QString& efectivo = QStringLiteral("0"),
                                        const QString& dolar = QStringLiteral("1"))
{
    QStringList llamadas{QStringLiteral(
                             "abc_FA_FACTURA_ENC(p_modo_abc => 1, p_codigo_empresa => 'E01', p_codigo_sucursal => '%1', "
                             "p_codigo_serie => '%2', p_numero_factura => %3, p_fecha_factura => DATE '%4', p_fecha_contabilidad => Null, "
                             "p_exportacion => 'N', p_porcentaje_iva => 12, p_descuento_cliente => 5, p_descuento_dispositivo => 0, "
                             "p_descuento_transaccion => 5, p_codigo_cliente => 1, p_codigo_condicion => 'CO', p_codigo_nivel_precio => 'N1', "
                             "p_codigo_vendedor => 'V1', p_codigo_moneda => '%5', p_tasa_cliente => 1, p_tasa_moneda_base => %6, "
                             "p_tasa_dolar => %7, p_monto_efectivo => %8)")
                             .arg(sucursal, serie)
                             .arg(numero)
                             .arg(fecha, moneda, tasa, dolar, efectivo)};
    for (const QString& l : lineas) {
        const QStringList p = l.split(QLatin1Char(' '));
        llamadas << QStringLiteral(
                        "abc_FA_FACTURA_DET(p_codigo_empresa => 'E01', p_codigo_sucursal => '%1', p_codigo_serie => '%2', "
                        "p_numero_factura => %3, p_codigo_cliente => 1, p_codigo_moneda => '%4', "
                        "p_fecha_factura => DATE '%5', p_exportacion => 'N', p_codigo_nivel => 'N1', "
                        "p_descuento_tran => 5, p_codigo_producto => %6, p_codigo_um => %7, p_cantidad_um => %8, "
                        "p_corr_ingreso => Null)")
                        .arg(sucursal, serie)
                        .arg(numero)
                        .arg(moneda, fecha, p.value(0), p.value(1), p.value(2));
    }
    return llamadas;
}

// The call that posts an invoice of the given series and branch: its goods leave the stock.
inline QString Llamada_Facturacion_E01(const QString& sucursal, const QString& serie, int numero)
{
    return QStringLiteral("FA_Facturacion(p_codigo_empresa => 'E01', p_codigo_sucursal => '%1', p_codigo_serie => '%2', "
                          "p_numero_factura => %3)")
        .arg(sucursal, serie)
        .arg(numero);
}

// Invoice numero of series A of branch S1 (as above), as one batch of statements.
inline QString Factura_E01(int numero, const QString& fecha, const QStringList& lineas, const QString& moneda = QStringLiteral("GTQ"),
                           const QString& tasa = QStringLiteral("1"), const QString& efectivo = QStringLiteral("0"))
{
    QString sql;
    for (const QString& l : Llamadas_Factura_E01(QStringLiteral("S1"), QStringLiteral("A"), numero, fecha, lineas, moneda, tasa, efectivo))
        sql += QStringLiteral("SELECT ") + l + QLatin1Char(';');
    return sql;
}

// The posting of invoice numero of series A of branch S1: its goods leave the stock.
inline QString Facturacion_E01(int numero)
{
    return QStringLiteral("SELECT ") + Llamada_Facturacion_E01(QStringLiteral("S1"), QStringLiteral("A"), numero) + QLatin1Char(';');
}

// The sales the margin and payment reports read, besides the shared sales data and stock: card
// issuer VI "Visa", 10 PX at B1/A, the base currency GTQ, returns entering by movement type ED in
// good state (reason ESTME BUE).
inline QString Datos_Margen_E01(const QString& usuario)
{
    return Datos_Venta_E01(usuario) + Datos_Existencia_Venta_E01() + QStringLiteral(
        "INSERT INTO GN_EMISOR_TC (CODIGO_EMPRESA, CODIGO_EMISOR, DESCRIPCION_EMISOR) VALUES ('E01', 'VI', 'Visa');"
        "INSERT INTO IN_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP) "
        "VALUES ('E01', 'B1', 'A', 'PX', 10);"
        "INSERT INTO IN_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP) VALUES ('E01', 'B1', 'PX', 10);"
        "INSERT INTO IN_PRODUCTO_EXISTENCIA (CODIGO_EMPRESA, CODIGO_PRODUCTO, DISPONIBLE_PRODUCTO) VALUES ('E01', 'PX', 10);"
        "INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE) VALUES ('E01', 'GTQ');"
        "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO, "
        "ESTADO_TIPO_MOVIMIENTO) VALUES ('E01', 'ED', 'Entrada por devolución', 'E', 'A');"
        "UPDATE FA_PARAMETRO SET TMOV_ENT_DEVOL = 'ED';"
        "INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO, ESTADO_MOTIVO) VALUES "
        "('E01', 'ESTME', 'BUE', 'Buen estado', 'A');");
}

// The batches, as a user who operates and authorises sends them, that post the documents: A-10
// on March 2nd 2026 (3 P1 and 2 PX, paid 600 in cash, a cheque of 100 and a voucher of 10), A-11
// on March 5th (a box of P1, paid by Visa card), A-14 on March 6th in dollars at 7.5 (1 P1); A-12
// stays pending and A-13 is posted and annulled; on March 7th one P1 of A-10 comes back, credited
// whole.
inline QStringList Ventas_Margen_E01()
{
    const QString anula = QStringLiteral("SELECT FA_Anula_Factura(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', "
                                         "p_codigo_serie => 'A', p_numero_factura => 13, p_valor_motivo => 'ERR', "
                                         "p_obs_cancelacion => Null);");
    const QString pagos_10 = QStringLiteral(
        "INSERT INTO FA_FACTURA_CHEQUE VALUES ('E01', 'S1', 'A', 10, 'BI', 'A', 1, DATE '2026-03-02', 100);"
        "INSERT INTO FA_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_TIPO_PAGO, "
        "SECUENCIA_OTRO, LLAVE1, MONTO_OTRO) VALUES ('E01', 'S1', 'A', 10, 'VA', 1, 'V-1', 10);");
    const QString tarjeta_11 = QStringLiteral(
        "INSERT INTO FA_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, NUMERO_TC, VENCIMIENTO_TC, "
        "CODIGO_EMISOR, NUMERO_AUTORIZACION, MONTO_TC) VALUES ('E01', 'S1', 'A', 11, '4111111111111234', '12/28', 'VI', 778899, 1100);");
    const QString devolucion = QStringLiteral(
        "SELECT abc_FA_DEVOLUCION_ENC(p_modo_abc => 1, p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', "
        "p_numero_devolucion => Null, p_fecha_devolucion => DATE '2026-03-07', p_fecha_contabilidad => Null, "
        "p_costo_a_devolver => 'A', p_factura_sucursal => 'S1', p_factura_numero => 10, p_factura_serie => 'A', "
        "p_exportacion => 'N', p_porcentaje_iva => 12, p_descuento_cliente => 5, p_descuento_dispositivo => 0, "
        "p_descuento_transaccion => 5, p_codigo_cliente => 1, p_codigo_nivel_precio => 'N1', p_codigo_vendedor => 'V1', "
        "p_codigo_moneda => 'GTQ', p_tasa_cliente => 1, p_tasa_moneda_base => 1, p_tasa_dolar => 1);"
        "SELECT abc_FA_DEVOLUCION_DET(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', p_numero_devolucion => 1, "
        "p_codigo_producto => 'P1', p_codigo_um => 'UN', p_cantidad_um => 1, p_codigo_bodega => 'B1', p_codigo_ubica => 'A', "
        "p_porcentaje_aplicado => 100, p_valor_motivo => 'BUE');"
        "SELECT FA_Autoriza_Devolucion(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', p_numero_devolucion => 1);");
    const QString uno = QStringLiteral("'P1' 'UN' 1");
    return {
        Factura_E01(10, QStringLiteral("2026-03-02"), {QStringLiteral("'P1' 'UN' 3"), QStringLiteral("'PX' 'UN' 2")}, QStringLiteral("GTQ"),
                    QStringLiteral("1"), QStringLiteral("600"))
            + pagos_10 + Facturacion_E01(10),
        Factura_E01(11, QStringLiteral("2026-03-05"), {QStringLiteral("'P1' 'CJ' 1")}) + tarjeta_11 + Facturacion_E01(11),
        Factura_E01(12, QStringLiteral("2026-03-05"), {uno}),
        Factura_E01(13, QStringLiteral("2026-03-05"), {QStringLiteral("'P1' 'UN' 2")}) + Facturacion_E01(13) + anula,
        Factura_E01(14, QStringLiteral("2026-03-06"), {uno}, QStringLiteral("USD"), QStringLiteral("7.5")) + Facturacion_E01(14),
        devolucion,
    };
}
