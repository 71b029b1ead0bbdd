-- The demo company's opening stock, posted through the same procedures the forms use: a goods
-- receipt with cost from the main supplier brings every product (not the service) into the main
-- warehouse (clothes in aisle A, footwear in aisle B) and a few into the store room, at 55 % of
-- the public price; then an authorised adjustment entry adds some returned goods to the store
-- room. Receipts post through the entry type "ICO". Each step (creation, authorisation, the
-- movements posted) is dated on its document's day through kvl.momento, which only this session,
-- opened by kvl-db as the server's superuser, may set.

INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO,
                                DESCRIPCION_CORTA_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO, SUGERENCIA_DE_COMPRA,
                                ESTADO_TIPO_MOVIMIENTO)
VALUES ('01', 'ICO', 'Ingreso por compra con costo', 'Ingreso compra', 'E', 1, 'A')
ON CONFLICT DO NOTHING;

UPDATE IN_PARAMETRO SET TMOV_INGRESO = 'ICO' WHERE CODIGO_EMPRESA = '01' AND TMOV_INGRESO IS NULL;

INSERT INTO IN_TIPO_INGRESO (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO, ESTADO_TIPO_INGRESO)
VALUES ('01', 'COM', 'Compra local', 'A')
ON CONFLICT DO NOTHING;

DO $$
DECLARE
    v_proveedor integer := (SELECT min(CODIGO_PROVEEDOR) FROM GN_PROVEEDOR WHERE CODIGO_EMPRESA = '01');
    v_ingreso   integer;
    v_ajuste    integer;
    r           record;
BEGIN
    PERFORM set_config('kvl.momento', '2026-01-05 09:00', true);
    v_ingreso := (SELECT NUMERO_INGRESO FROM IN_Correlativo_ING(p_codigo_empresa => '01', p_codigo_sucursal => '01',
                                                                p_codigo_tipo_ingreso => 'COM'));
    PERFORM abc_IN_INGRESO_ENC(p_modo_abc => 1, p_codigo_empresa => '01', p_codigo_sucursal => '01',
                               p_codigo_tipo_ingreso => 'COM', p_numero_ingreso => v_ingreso,
                               p_codigo_proveedor => v_proveedor, p_fecha_ingreso => DATE '2026-01-05',
                               p_fecha_contabilidad => NULL, p_observacion => 'Existencia inicial');
    FOR r IN
        SELECT P.CODIGO_PRODUCTO, L.PRECIO_VENTA,
               CASE WHEN P.CODIGO_FAMILIA = 'ROPA' THEN 'A-01' ELSE 'B-01' END AS UBICA,
               CASE WHEN P.CODIGO_PRODUCTO IN ('ZAP005', 'TEN004') THEN 48 ELSE 24 END AS CANTIDAD,
               P.CODIGO_PRODUCTO IN ('CAM001', 'PAN002', 'TEN002') AS EN_ALMACEN
          FROM IN_PRODUCTO P
          JOIN GN_LISTA_PRECIO_DET L
            ON L.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND L.CODIGO_PRODUCTO = P.CODIGO_PRODUCTO AND L.CODIGO_LISTA = 'BASE'
           AND L.CODIGO_UM = 'UNI' AND L.CODIGO_NIVEL_PRECIO = 'PUB' AND L.CODIGO_MONEDA = 'GTQ'
         WHERE P.CODIGO_EMPRESA = '01' AND P.CODIGO_TIPO_PROD = 'MER'
         ORDER BY P.CODIGO_PRODUCTO
    LOOP
        PERFORM abc_IN_INGRESO_DET(p_codigo_empresa => '01', p_codigo_sucursal => '01', p_codigo_tipo_ingreso => 'COM',
                                   p_numero_ingreso => v_ingreso, p_codigo_bodega => 'PRI', p_codigo_ubica => r.UBICA,
                                   p_codigo_producto => r.CODIGO_PRODUCTO, p_codigo_um => 'UNI',
                                   p_cantidad_producto_um => r.CANTIDAD, p_cantidad_bonificada_um => 0,
                                   p_costo_unitario_compra => round(r.PRECIO_VENTA * 0.55, 2));
        IF r.EN_ALMACEN THEN
            PERFORM abc_IN_INGRESO_DET(p_codigo_empresa => '01', p_codigo_sucursal => '01', p_codigo_tipo_ingreso => 'COM',
                                       p_numero_ingreso => v_ingreso, p_codigo_bodega => 'ALM', p_codigo_ubica => 'R-01',
                                       p_codigo_producto => r.CODIGO_PRODUCTO, p_codigo_um => 'UNI',
                                       p_cantidad_producto_um => 6, p_cantidad_bonificada_um => 0,
                                       p_costo_unitario_compra => round(r.PRECIO_VENTA * 0.55, 2));
        END IF;
    END LOOP;
    PERFORM IN_Autoriza_Ingreso(p_codigo_empresa => '01', p_codigo_sucursal => '01', p_codigo_tipo_ingreso => 'COM',
                                p_numero_ingreso => v_ingreso);

    PERFORM set_config('kvl.momento', '2026-01-06 10:00', true);
    v_ajuste := (SELECT NUMERO_MOVIMIENTO FROM IN_Correlativo_ES(p_codigo_empresa => '01', p_codigo_bodega => 'ALM',
                                                                 p_codigo_tipo_movimiento => 'EAJ'));
    PERFORM abc_IN_MOVIMIENTO_ENC(p_modo_abc => 1, p_codigo_empresa => '01', p_codigo_bodega => 'ALM',
                                  p_codigo_tipo_movimiento => 'EAJ', p_numero_movimiento => v_ajuste,
                                  p_fecha_movimiento => DATE '2026-01-06', p_fecha_contabilidad => NULL,
                                  p_observacion => 'Devoluciones encontradas en el almacén');
    PERFORM abc_IN_MOVIMIENTO_DET(p_codigo_empresa => '01', p_codigo_bodega => 'ALM', p_codigo_tipo_movimiento => 'EAJ',
                                  p_numero_movimiento => v_ajuste, p_codigo_ubica => 'R-01', p_codigo_producto => c,
                                  p_codigo_um => 'UNI', p_cantidad => 2)
      FROM unnest(ARRAY['CAM002', 'ZAP002']) c;
    PERFORM IN_Autoriza_Movimiento(p_codigo_empresa => '01', p_codigo_bodega => 'ALM', p_codigo_tipo_movimiento => 'EAJ',
                                   p_numero_movimiento => v_ajuste);
    PERFORM set_config('kvl.momento', '', true);
END
$$;
