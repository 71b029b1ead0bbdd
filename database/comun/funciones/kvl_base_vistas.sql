-- Each kind of database's tables under the names and columns that the functions both kinds share
-- read and write, so that each of those functions is one body of static statements, planned once
-- a session: a sales document's cheque, card and other payments keyed by DOCUMENTO (a central order's
-- number, a till transaction's entry sequence, each in its own type so the keys' indexes serve),
-- the banks, the card issuers, the invoice series' ranges and the numbers their invoices hold, and
-- the series each point of sale numbers. Each is a
-- simple view of one table, so the table's keys, checks, triggers and row locks act on whatever
-- is written or locked through it; security_invoker checks a login's own statement against the
-- table's rights as well as the view's, so no view gives a login more than its table does (the
-- views' classes are in derechos). The list below holds what differs between the two kinds; the
-- views are made again on every upgrade, so a table file that changes a column a view shows drops
-- the view first. Its name puts it before the other files of comun/funciones: their functions'
-- declarations name these views' columns.
DO $$
DECLARE
    v_central boolean := (SELECT tipo = 'central' FROM public.kvl_base);
    r         record;
BEGIN
    FOR r IN
        SELECT * FROM (VALUES
            ('kvl_documento_tc', 'fa_pedido_tc', 'pv_factura_tc',
             'CODIGO_EMPRESA, CODIGO_SUCURSAL, %s AS DOCUMENTO, NUMERO_TC, VENCIMIENTO_TC, CODIGO_EMISOR, '
             'NUMERO_AUTORIZACION, MONTO_TC'),
            ('kvl_documento_otros', 'fa_pedido_otros', 'pv_factura_otros',
             'CODIGO_EMPRESA, CODIGO_SUCURSAL, %s AS DOCUMENTO, CODIGO_TIPO_PAGO, SECUENCIA_OTRO, LLAVE1, LLAVE2, LLAVE3, '
             'LLAVE4, MONTO_OTRO'),
            ('kvl_documento_cheque', 'fa_pedido_cheque', 'pv_factura_cheque',
             'CODIGO_EMPRESA, CODIGO_SUCURSAL, %s AS DOCUMENTO, CODIGO_BANCO, SERIE_CHEQUE, NUMERO_CHEQUE, FECHA_CHEQUE, '
             'MONTO_CHEQUE'),
            ('kvl_banco', 'gn_banco', 'pv_banco', 'CODIGO_EMPRESA, CODIGO_BANCO'),
            ('kvl_emisor_tc', 'gn_emisor_tc', 'pv_emisor_tc', 'CODIGO_EMPRESA, CODIGO_EMISOR'),
            ('kvl_serie_correlativo', 'gn_serie_correlativo', 'pv_serie_correlativo',
             'CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN, NUMERO_ACT, ESTADO_CORRELATIVO'),
            ('kvl_factura_numero', 'fa_factura_enc', 'pv_factura_enc',
             'CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA'),
            ('kvl_punto_venta', 'gn_punto_venta', 'pv_punto_venta',
             'CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_SERIE')
        ) v(vista, central, tienda, columnas)
    LOOP
        EXECUTE format('CREATE OR REPLACE VIEW public.%I WITH (security_invoker = true) AS SELECT %s FROM public.%I',
                       r.vista,
                       format(r.columnas, CASE WHEN v_central THEN 'NUMERO_PEDIDO' ELSE 'SECUENCIA_INGRESO' END),
                       CASE WHEN v_central THEN r.central ELSE r.tienda END);
    END LOOP;
END $$;
