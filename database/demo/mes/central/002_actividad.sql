-- A month of the office's work up to today, dated from the day the demo is made, through the
-- procedures the forms call and as a user with every right (the administrator): purchases
-- received into both branches' warehouses, counter invoices of the office paid in cash (one annulled),
-- orders with their goods reserved (one paid by card and invoiced), quotations (one turned into an
-- order), a client's return authorised, a transfer to the north store received, a count of the
-- store room authorised, and a day of the sales register, its cash short, authorised. Each step of
-- a document (created, authorised, sent, received, annulled) is dated on its day through
-- kvl.momento, which only this session, opened by kvl-db as the server's superuser, may set.
SET SESSION AUTHORIZATION :"kvl_usuario";

DO $$
DECLARE
    v_hoy      date := current_date;
    v_fecha    date;
    v_numero   numeric;
    v_pedido   numeric;
    v_devol    numeric;
    v_traslado numeric;
    v_toma     integer;
    v_ingreso  integer;
    v_factura  numeric := 1;
    v_cliente  integer;
    v_nit      text;
    v_nivel    text;
    v_producto text;
    v_ubica    text;
    v_dia      integer;
    v_k        integer;
    -- Goods the office sells, in turn; a client's level prices each line.
    c_productos text[] := ARRAY['CAM001', 'PAN002', 'ZAP002', 'TEN001', 'CAM003', 'PAN001', 'ZAP003', 'TEN002', 'CAM004',
                                'PAN003', 'ZAP004', 'TEN003', 'CAM005', 'PAN004', 'ZAP005', 'TEN004', 'CAM002', 'PAN005', 'ZAP001'];
    c_clientes  integer[] := ARRAY[1, 2, 3, 4, 5, 6, 7];
    r          record;
BEGIN
    -- Purchases: the month starts by stocking the north store and restocking the centre.
    FOR r IN SELECT * FROM (VALUES ('01', 'PRI', 30, 24), ('02', 'NOR', 30, 18), ('01', 'PRI', 15, 24)) AS t (suc, bod, dias, cant) LOOP
        PERFORM set_config('kvl.momento', (v_hoy - r.dias + time '09:00')::text, true);
        v_ingreso := (SELECT NUMERO_INGRESO FROM IN_Correlativo_ING(p_codigo_empresa => '01', p_codigo_sucursal => r.suc,
                                                                    p_codigo_tipo_ingreso => 'COM'));
        PERFORM abc_IN_INGRESO_ENC(p_modo_abc => 1, p_codigo_empresa => '01', p_codigo_sucursal => r.suc,
                                   p_codigo_tipo_ingreso => 'COM', p_numero_ingreso => v_ingreso, p_codigo_proveedor => 1,
                                   p_fecha_ingreso => v_hoy - r.dias, p_fecha_contabilidad => NULL,
                                   p_observacion => 'Compra del mes a Distribuidora Central');
        -- Bought again at what the goods cost so far.
        FOR v_producto, v_ubica, v_numero IN
            SELECT CODIGO_PRODUCTO,
                   CASE WHEN r.bod = 'NOR' THEN CASE WHEN CODIGO_FAMILIA = 'ROPA' THEN 'N-01' ELSE 'N-02' END
                        WHEN CODIGO_FAMILIA = 'ROPA' THEN 'A-01' ELSE 'B-01' END,
                   COSTO_PROMEDIO
              FROM IN_PRODUCTO
             WHERE CODIGO_EMPRESA = '01' AND CODIGO_TIPO_PROD = 'MER'
             ORDER BY CODIGO_PRODUCTO
        LOOP
            PERFORM abc_IN_INGRESO_DET(p_codigo_empresa => '01', p_codigo_sucursal => r.suc, p_codigo_tipo_ingreso => 'COM',
                                       p_numero_ingreso => v_ingreso, p_codigo_bodega => r.bod, p_codigo_ubica => v_ubica,
                                       p_codigo_producto => v_producto, p_codigo_um => 'UNI',
                                       p_cantidad_producto_um => r.cant, p_cantidad_bonificada_um => 0,
                                       p_costo_unitario_compra => round(v_numero, 2));
        END LOOP;
        PERFORM IN_Autoriza_Ingreso(p_codigo_empresa => '01', p_codigo_sucursal => r.suc, p_codigo_tipo_ingreso => 'COM',
                                    p_numero_ingreso => v_ingreso);
    END LOOP;

    -- The office's counter invoices: one or two a day, from 29 days ago to today, paid in cash.
    FOR v_dia IN REVERSE 29..0 LOOP
        v_fecha := v_hoy - v_dia;
        FOR v_k IN 1..(1 + v_dia % 2) LOOP
            v_factura := v_factura + 1;
            PERFORM set_config('kvl.momento', CASE WHEN v_dia = 0 THEN ''
                                                   ELSE (v_fecha + time '10:00' + v_k * interval '2 hours')::text END, true);
            v_cliente := c_clientes[1 + (v_factura::integer % array_length(c_clientes, 1))];
            SELECT N.NIT_CLIENTE, C.CODIGO_NIVEL_PRECIO INTO v_nit, v_nivel
              FROM GN_CLIENTE C JOIN GN_CLIENTE_NIT N ON N.CODIGO_EMPRESA = C.CODIGO_EMPRESA AND N.CODIGO_CLIENTE = C.CODIGO_CLIENTE
             WHERE C.CODIGO_EMPRESA = '01' AND C.CODIGO_CLIENTE = v_cliente
             ORDER BY N.NIT_CLIENTE LIMIT 1;
            PERFORM abc_FA_FACTURA_ENC(p_modo_abc => 1, p_codigo_empresa => '01', p_codigo_sucursal => '01', p_codigo_serie => 'A',
                                       p_numero_factura => v_factura, p_fecha_factura => v_fecha, p_fecha_contabilidad => NULL,
                                       p_exportacion => 'N', p_porcentaje_iva => 12, p_descuento_cliente => 0,
                                       p_descuento_dispositivo => 0, p_descuento_transaccion => 0, p_codigo_cliente => v_cliente,
                                       p_codigo_condicion => 'CONT', p_codigo_nivel_precio => coalesce(v_nivel, 'PUB'),
                                       p_codigo_vendedor => CASE WHEN v_factura % 2 = 0 THEN 'V01' ELSE 'V02' END,
                                       p_codigo_moneda => 'GTQ', p_tasa_cliente => 1, p_tasa_moneda_base => 1, p_tasa_dolar => 1,
                                       p_monto_efectivo => 0);
            INSERT INTO FA_FACTURA_NIT (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, NIT_CLIENTE)
            VALUES ('01', '01', 'A', v_factura, v_nit);
            FOR v_producto IN SELECT c_productos[1 + ((v_factura::integer * 3 + i) % array_length(c_productos, 1))]
                                FROM generate_series(0, 1) i LOOP
                PERFORM abc_FA_FACTURA_DET(p_codigo_empresa => '01', p_codigo_sucursal => '01', p_codigo_serie => 'A',
                                           p_numero_factura => v_factura, p_codigo_producto => v_producto, p_codigo_um => 'UNI',
                                           p_cantidad_um => 1 + v_factura::integer % 2);
            END LOOP;
            UPDATE FA_FACTURA_ENC SET MONTO_EFECTIVO = MONTO_TOTAL
             WHERE CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01' AND CODIGO_SERIE = 'A' AND NUMERO_FACTURA = v_factura;
            PERFORM FA_Facturacion(p_codigo_empresa => '01', p_codigo_sucursal => '01', p_codigo_serie => 'A',
                                   p_numero_factura => v_factura);
        END LOOP;
    END LOOP;

    -- An invoice typed with the wrong client is annulled that evening.
    PERFORM set_config('kvl.momento', ((SELECT FECHA_FACTURA FROM FA_FACTURA_ENC
                                         WHERE CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01' AND CODIGO_SERIE = 'A'
                                           AND NUMERO_FACTURA = 6) + time '17:30')::text, true);
    PERFORM FA_Anula_Factura(p_codigo_empresa => '01', p_codigo_sucursal => '01', p_codigo_serie => 'A', p_numero_factura => 6,
                             p_valor_motivo => 'ERR', p_obs_cancelacion => 'Se facturó a otro cliente');

    -- A client brings back one of the goods of invoice 3; the return is authorised.
    SELECT D.CODIGO_PRODUCTO, F.CODIGO_CLIENTE, F.CODIGO_NIVEL_PRECIO, F.FECHA_FACTURA INTO r
      FROM FA_FACTURA_DET D JOIN FA_FACTURA_ENC F USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA)
     WHERE D.CODIGO_EMPRESA = '01' AND D.CODIGO_SUCURSAL = '01' AND D.CODIGO_SERIE = 'A' AND D.NUMERO_FACTURA = 3
     ORDER BY D.CORR_INGRESO LIMIT 1;
    PERFORM set_config('kvl.momento', (r.FECHA_FACTURA + 3 + time '11:00')::text, true);
    v_devol := abc_FA_DEVOLUCION_ENC(p_modo_abc => 1, p_codigo_empresa => '01', p_codigo_sucursal => '01',
                                     p_numero_devolucion => NULL, p_fecha_devolucion => r.FECHA_FACTURA + 3,
                                     p_fecha_contabilidad => NULL, p_costo_a_devolver => 'A', p_factura_sucursal => '01',
                                     p_factura_numero => 3, p_factura_serie => 'A', p_exportacion => 'N', p_porcentaje_iva => 12,
                                     p_descuento_cliente => 0, p_descuento_dispositivo => 0, p_descuento_transaccion => 0,
                                     p_codigo_cliente => r.CODIGO_CLIENTE, p_codigo_nivel_precio => r.CODIGO_NIVEL_PRECIO,
                                     p_codigo_vendedor => 'V02', p_codigo_moneda => 'GTQ', p_tasa_cliente => 1,
                                     p_tasa_moneda_base => 1, p_tasa_dolar => 1);
    PERFORM abc_FA_DEVOLUCION_DET(p_codigo_empresa => '01', p_codigo_sucursal => '01', p_numero_devolucion => v_devol,
                                  p_codigo_producto => r.CODIGO_PRODUCTO, p_codigo_um => 'UNI', p_codigo_bodega => 'PRI',
                                  p_codigo_ubica => CASE WHEN left(r.CODIGO_PRODUCTO, 3) IN ('CAM', 'PAN') THEN 'A-01' ELSE 'B-01' END,
                                  p_cantidad_um => 1, p_porcentaje_aplicado => 100, p_valor_motivo => 'BUE');
    PERFORM FA_Autoriza_Devolucion(p_codigo_empresa => '01', p_codigo_sucursal => '01', p_numero_devolucion => v_devol);

    -- Orders of the distributors, their goods reserved on the shelves; the oldest is invoiced today.
    FOR r IN SELECT * FROM (VALUES (1, 20, 'CAM003', 'A-01', 6), (4, 12, 'ZAP005', 'B-01', 12), (6, 4, 'PAN004', 'A-01', 10))
                      AS t (cliente, dias, producto, ubica, cantidad) LOOP
        PERFORM set_config('kvl.momento', (v_hoy - r.dias + time '12:00')::text, true);
        SELECT CODIGO_NIVEL_PRECIO INTO v_nivel FROM GN_CLIENTE WHERE CODIGO_EMPRESA = '01' AND CODIGO_CLIENTE = r.cliente;
        v_pedido := abc_FA_PEDIDO_ENC(p_modo_abc => 1, p_codigo_empresa => '01', p_codigo_sucursal => '01',
                                      p_fecha_pedido => v_hoy - r.dias, p_exportacion => 'N', p_porcentaje_iva => 12,
                                      p_descuento_cliente => 0, p_descuento_dispositivo => 0, p_descuento_transaccion => 0,
                                      p_codigo_cliente => r.cliente, p_codigo_condicion => 'C30', p_codigo_nivel_precio => v_nivel,
                                      p_codigo_vendedor => 'V01', p_codigo_moneda => 'GTQ', p_tasa_cliente => 1,
                                      p_tasa_moneda_base => 1, p_tasa_dolar => 1, p_monto_efectivo => 0);
        PERFORM abc_FA_PEDIDO_DET(p_codigo_empresa => '01', p_codigo_sucursal => '01', p_numero_pedido => v_pedido,
                                  p_codigo_cliente => r.cliente, p_codigo_moneda => 'GTQ', p_fecha_pedido => v_hoy - r.dias,
                                  p_exportacion => 'N', p_codigo_nivel => v_nivel, p_descuento_tran => 0,
                                  p_codigo_producto => r.producto, p_codigo_um => 'UNI', p_cantidad_um => r.cantidad,
                                  p_corr_ingreso => NULL);
        PERFORM FA_Graba_Reserva('01', '01', v_pedido, 'PRI', r.ubica, r.producto, 'UNI', r.cantidad, 'UNI');
        IF r.cliente = 1 THEN
            v_numero := v_pedido;
        END IF;
    END LOOP;
    -- The distributor pays it today with a card, which the invoice keeps.
    PERFORM set_config('kvl.momento', '', true);
    PERFORM abc_FA_PEDIDO_TC(p_modo_abc => 1, p_codigo_empresa => '01', p_codigo_sucursal => '01', p_numero_pedido => v_numero,
                             p_numero_tc => '4111111111111111', p_vencimiento_tc => to_char(v_hoy + 730, 'MM/YY'),
                             p_codigo_emisor => 'VISA', p_numero_autorizacion => 482913,
                             p_monto_tc => (SELECT MONTO_TOTAL FROM FA_PEDIDO_ENC
                                             WHERE CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01' AND NUMERO_PEDIDO = v_numero));
    PERFORM FA_Pedido_A_Factura('01', '01', v_numero, 'A', v_factura + 1);

    -- Quotations for the school and a shop; the school's first becomes an order today.
    FOR r IN SELECT * FROM (VALUES (6, 10, 'CAM002', 30), (6, 6, 'PAN005', 20), (4, 2, 'TEN004', 24)) AS t (cliente, dias, producto, cantidad) LOOP
        PERFORM set_config('kvl.momento', (v_hoy - r.dias + time '15:00')::text, true);
        SELECT CODIGO_NIVEL_PRECIO INTO v_nivel FROM GN_CLIENTE WHERE CODIGO_EMPRESA = '01' AND CODIGO_CLIENTE = r.cliente;
        v_numero := abc_FA_COTIZACION_ENC(p_modo_abc => 1, p_codigo_empresa => '01', p_codigo_sucursal => '01',
                                          p_fecha_cotizacion => v_hoy - r.dias, p_exportacion => 'N', p_porcentaje_iva => 12,
                                          p_descuento_cliente => 0, p_descuento_dispositivo => 0, p_descuento_transaccion => 0,
                                          p_codigo_cliente => r.cliente, p_codigo_condicion => 'C30',
                                          p_codigo_nivel_precio => v_nivel, p_codigo_vendedor => 'V01', p_codigo_moneda => 'GTQ',
                                          p_tasa_cliente => 1, p_tasa_moneda_base => 1, p_tasa_dolar => 1);
        PERFORM abc_FA_COTIZACION_DET(p_codigo_empresa => '01', p_codigo_sucursal => '01', p_numero_cotizacion => v_numero,
                                      p_codigo_cliente => r.cliente, p_codigo_moneda => 'GTQ', p_fecha_cotizacion => v_hoy - r.dias,
                                      p_exportacion => 'N', p_codigo_nivel => v_nivel, p_descuento_tran => 0,
                                      p_codigo_producto => r.producto, p_codigo_um => 'UNI', p_cantidad_um => r.cantidad);
        IF r.dias = 10 THEN
            PERFORM set_config('kvl.momento', '', true);
            PERFORM FA_Cotizacion_A_Pedido(p_codigo_empresa => '01', p_codigo_sucursal => '01', p_numero_cotizacion => v_numero);
        END IF;
    END LOOP;

    -- Shoes for the north store leave the main warehouse 9 days ago and arrive the next day.
    PERFORM set_config('kvl.momento', (v_hoy - 9 + time '08:30')::text, true);
    v_traslado := (SELECT * FROM IN_Correlativo_TRAS(p_codigo_empresa => '01', p_codigo_bodega => 'PRI', p_resultado => 'S'));
    PERFORM abc_IN_TRASLADO_BODEGA_ENC(p_modo_abc => 1, p_codigo_empresa => '01', p_codigo_bodega => 'PRI',
                                       p_numero_traslado => v_traslado, p_bodega_destino => 'NOR',
                                       p_fecha_traslado => v_hoy - 9, p_observacion_traslado => 'Reposición de calzado',
                                       p_fecha_contabilidad => NULL, p_valor_motivo => NULL, p_obs_cancelacion => NULL);
    FOR v_producto IN SELECT unnest(ARRAY['TEN001', 'ZAP002', 'ZAP004']) LOOP
        PERFORM abc_IN_TRASLADO_BODEGA_DET(p_codigo_empresa => '01', p_codigo_bodega => 'PRI', p_numero_traslado => v_traslado,
                                           p_codigo_ubica => 'B-01', p_codigo_producto => v_producto, p_codigo_um => 'UNI',
                                           p_cantidad_traslado_um => 4, p_ubica_destino => 'N-02');
    END LOOP;
    PERFORM IN_Traslado_Aut_Salida(p_codigo_empresa => '01', p_codigo_bodega => 'PRI', p_numero_traslado => v_traslado);
    UPDATE IN_TRASLADO_BODEGA_DET SET RECEPCION_ACTIVA_UM = CANTIDAD_TRASLADO_UM
     WHERE CODIGO_EMPRESA = '01' AND CODIGO_BODEGA = 'PRI' AND NUMERO_TRASLADO = v_traslado;
    PERFORM set_config('kvl.momento', (v_hoy - 8 + time '10:00')::text, true);
    PERFORM * FROM IN_Traslado_Aut_Entrada(p_codigo_empresa => '01', p_codigo_bodega => 'PRI', p_numero_traslado => v_traslado,
                                           p_f_recepcion => v_hoy - 8, p_f_contabilidad => NULL, p_cancelacion => 0);

    -- The store room is counted a week ago: one shirt is missing, a pair of jeans more is found.
    PERFORM set_config('kvl.momento', (v_hoy - 7 + time '18:00')::text, true);
    v_toma := abc_IN_TOMA_FISICA_ENC(p_modo_abc => 1, p_codigo_empresa => '01', p_numero_toma => NULL,
                                     p_fecha_toma => v_hoy - 7, p_responsable_toma => 'Jefe de tienda');
    INSERT INTO IN_TOMA_FISICA_BODEGA (CODIGO_EMPRESA, NUMERO_TOMA, CODIGO_BODEGA) VALUES ('01', v_toma, 'ALM');
    FOR r IN SELECT CODIGO_PRODUCTO, DISPONIBLE_UP + RESERVA_UP AS CANTIDAD FROM IN_UBICACION_PRODUCTO
              WHERE CODIGO_EMPRESA = '01' AND CODIGO_BODEGA = 'ALM' AND CODIGO_UBICA = 'R-01' AND DISPONIBLE_UP + RESERVA_UP > 0
              ORDER BY CODIGO_PRODUCTO LOOP
        PERFORM abc_IN_TOMA_FISICA_DET(p_codigo_empresa => '01', p_numero_toma => v_toma, p_codigo_bodega => 'ALM',
                                       p_codigo_ubica => 'R-01', p_codigo_producto => r.CODIGO_PRODUCTO, p_codigo_um => 'UNI',
                                       p_cantidad_fisca_um => r.CANTIDAD + CASE r.CODIGO_PRODUCTO WHEN 'CAM001' THEN -1
                                                                                                  WHEN 'PAN002' THEN 1 ELSE 0 END);
    END LOOP;
    PERFORM IN_Autoriza_Toma_Fisica(p_codigo_empresa => '01', p_numero_toma => v_toma);

    -- Earlier this month (five days ago, or its first day) the central store sold at a fair on
    -- control sheets; the day is registered with the cash it brought, 5.00 short, and authorised,
    -- so its goods leave the main warehouse.
    v_fecha := greatest(v_hoy - 5, date_trunc('month', v_hoy)::date);
    PERFORM set_config('kvl.momento', CASE WHEN v_fecha = v_hoy THEN '' ELSE (v_fecha + time '20:00')::text END, true);
    PERFORM abc_TMP_HOJA_CTRL_ENC(1, '01', '01', v_fecha, 'PRI', 'Venta en la feria del parque central', NULL,
                                  0, NULL, NULL, NULL, NULL, NULL);
    FOR r IN SELECT * FROM (VALUES (1, 'CAM003', 3, 'V01'), (2, 'TEN004', 5, 'V02'), (3, 'PAN004', 2, 'V01'))
                      AS t (linea, producto, cantidad, vendedor) LOOP
        PERFORM abc_TMP_HOJA_CTRL_DET('01', '01', v_fecha, r.linea, r.producto, 'UNI', r.cantidad, r.vendedor);
    END LOOP;
    PERFORM abc_TMP_HOJA_CTRL_ENC(3, '01', '01', v_fecha, 'PRI', 'Venta en la feria del parque central', NULL,
                                  (SELECT TOTAL_DET - 5 FROM TMP_HOJA_CTRL_ENC
                                    WHERE CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01' AND FECHA_VENTA = v_fecha),
                                  NULL, NULL, NULL, NULL, NULL);
    PERFORM * FROM TMP_Autoriza_Venta('01', '01', v_fecha);
    PERFORM set_config('kvl.momento', '', true);
END
$$;

RESET SESSION AUTHORIZATION;
