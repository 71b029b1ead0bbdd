-- What the demo company needs to invoice: the movement types by which an invoice's goods leave
-- (SFA) and come back when it is annulled (EAF) or a customer returns them (EDV), named in the
-- invoicing parameters, with the VAT tax, the cash and credit terms and the annulment reason the
-- invoices use; and invoice 1 of the office's series OC, entered, posted and ready to print, through
-- the procedures the invoice form calls, each of its steps dated on its day through kvl.momento.

INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO,
                                DESCRIPCION_CORTA_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO, SUGERENCIA_DE_COMPRA,
                                ESTADO_TIPO_MOVIMIENTO)
VALUES ('01', 'SFA', 'Salida por facturación', 'Salida factura', 'S', 1, 'A'),
       ('01', 'EAF', 'Entrada por anulación de factura', 'Anulación factura', 'E', 0, 'A'),
       ('01', 'EDV', 'Entrada por devolución de cliente', 'Devolución cliente', 'E', 0, 'A')
ON CONFLICT DO NOTHING;

INSERT INTO GN_IMPUESTO (CODIGO_EMPRESA, CODIGO_IMPUESTO, DESCRIPCION_IMPUESTO, DESCRIPCION_CORTA_IMPUESTO,
                         PORCENTAJE_IMPUESTO, ESTADO_IMPUESTO)
VALUES ('01', 'IVA', 'Impuesto al valor agregado', 'IVA', 12.000, 'A')
ON CONFLICT DO NOTHING;

UPDATE FA_PARAMETRO
   SET IMPUESTO_IVA = coalesce(IMPUESTO_IVA, 'IVA'), TMOV_SAL_FACT = coalesce(TMOV_SAL_FACT, 'SFA'),
       TMOV_ENT_ANUL_FACT = coalesce(TMOV_ENT_ANUL_FACT, 'EAF'), TMOV_ENT_DEVOL = coalesce(TMOV_ENT_DEVOL, 'EDV')
 WHERE CODIGO_EMPRESA = '01';

INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DESCRIPCION_CORTA_CONDICION,
                               DIAS_PLAZO, ESTADO_CONDICION)
VALUES ('01', 'CONT', 'Contado', 'Contado', 0, 'A'),
       ('01', 'C30', 'Crédito a 30 días', 'Crédito 30', 30, 'A')
ON CONFLICT DO NOTHING;

INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO, ESTADO_MOTIVO)
VALUES ('01', 'ANFAC', 'ERR', 'Error en los datos de la factura', 'A')
ON CONFLICT DO NOTHING;

-- A cash sale to the individual client, at the public level, paid in cash; posted.
DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01' AND CODIGO_SERIE = 'OC') THEN
        RETURN;
    END IF;
    PERFORM set_config('kvl.momento', '2026-03-02 10:30', true);
    PERFORM abc_FA_FACTURA_ENC(p_modo_abc => 1, p_codigo_empresa => '01', p_codigo_sucursal => '01', p_codigo_serie => 'OC',
                               p_numero_factura => 1, p_fecha_factura => DATE '2026-03-02', p_fecha_contabilidad => NULL,
                               p_exportacion => 'N', p_porcentaje_iva => 12, p_descuento_cliente => 0,
                               p_descuento_dispositivo => 0, p_descuento_transaccion => 0, p_codigo_cliente => 8,
                               p_codigo_condicion => 'CONT', p_codigo_nivel_precio => 'PUB', p_codigo_vendedor => 'V01',
                               p_codigo_moneda => 'GTQ', p_tasa_cliente => 1, p_tasa_moneda_base => 1, p_tasa_dolar => 1,
                               p_monto_efectivo => 0);
    INSERT INTO FA_FACTURA_NIT (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, NIT_CLIENTE, NOMBRE_FACTURA,
                                DIRECCION_FACTURA)
    VALUES ('01', '01', 'OC', 1, '4455667-1', 'María José López Castillo', '12 calle 4-56 zona 10, Guatemala');
    PERFORM abc_FA_FACTURA_DET(p_codigo_empresa => '01', p_codigo_sucursal => '01', p_codigo_serie => 'OC', p_numero_factura => 1,
                               p_codigo_producto => 'CAM001', p_codigo_um => 'UNI', p_cantidad_um => 2);
    PERFORM abc_FA_FACTURA_DET(p_codigo_empresa => '01', p_codigo_sucursal => '01', p_codigo_serie => 'OC', p_numero_factura => 1,
                               p_codigo_producto => 'CAM002', p_codigo_um => 'UNI', p_cantidad_um => 1);
    UPDATE FA_FACTURA_ENC SET MONTO_EFECTIVO = MONTO_TOTAL
     WHERE CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01' AND CODIGO_SERIE = 'OC' AND NUMERO_FACTURA = 1;
    PERFORM FA_Facturacion(p_codigo_empresa => '01', p_codigo_sucursal => '01', p_codigo_serie => 'OC', p_numero_factura => 1);
    PERFORM set_config('kvl.momento', '', true);
END $$;
