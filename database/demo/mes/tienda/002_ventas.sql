-- A month at the store's tills up to today, dated from the day the demo is made, through the
-- procedures the till calls and as its cashier: two to four sales a day, each order's goods
-- reserved from the shelf that holds most of them, paid in cash and invoiced in its till's series;
-- a customer created at the till who comes back; a return voucher authorised; and each till that
-- sold closed at the end of every day but today, each closing dated on its day, while today's sales
-- and one open order, with an advance on a cash receipt, wait for tonight's closing. A store with a
-- second till sells its first customer at it every third day, yesterday among them. Each step of a sale, a voucher or a
-- closing is dated on its day through kvl.momento, which only this session, opened by kvl-db as the
-- server's superuser, may set.
SET SESSION AUTHORIZATION :"kvl_cajero";

DO $$
DECLARE
    v_hoy       date := current_date;
    v_sucursal  text;
    v_punto     text;
    v_serie     text;
    v_puntos    text[];
    v_series    text[];
    v_caja      integer;
    v_fecha     date;
    v_secuencia numeric;
    v_venta     integer := 0;
    v_dia       integer;
    v_k         integer;
    v_n         integer;
    v_turno     integer;
    v_nit       text;
    v_cliente   integer;
    v_producto  text;
    v_cantidad  integer;
    v_vale      integer;
    u           record;
    -- Walk-ins (CF, a client of their own), the individual and the distributor with their
    -- identities, and the till's own new customer.
    c_nits      text[] := ARRAY['CF', '4455667-1', 'CF', '1234567-8', 'CF', '7788990-1'];
    c_clientes  integer[] := ARRAY[2, 8, 2, 1, 2, 0];
    c_productos text[] := ARRAY['TEN001', 'CAM002', 'ZAP004', 'PAN002', 'TEN004', 'CAM003', 'ZAP002', 'PAN004', 'ZAP005',
                                'CAM005', 'TEN002', 'PAN005', 'ZAP003', 'CAM004', 'TEN003', 'PAN001', 'ZAP001', 'PAN003', 'CAM001'];
BEGIN
    SELECT min(rtrim(P.CODIGO_SUCURSAL)), array_agg(rtrim(V.CODIGO_PUNTO_VENTA) ORDER BY V.CODIGO_PUNTO_VENTA),
           array_agg(rtrim(V.CODIGO_SERIE) ORDER BY V.CODIGO_PUNTO_VENTA)
      INTO v_sucursal, v_puntos, v_series
      FROM PV_PARAMETRO P JOIN PV_PUNTO_VENTA V ON V.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND V.CODIGO_SUCURSAL = P.CODIGO_SUCURSAL
     WHERE P.CODIGO_EMPRESA = '01';
    -- Each store starts the turn of customers and goods at its own place.
    v_turno := ascii(right(v_sucursal, 1)) % 7;
    v_venta := v_turno;
    PERFORM abc_PV_CLIENTE(1, '01', '7788990-1', 0, 'Boutique Las Flores', 'Centro comercial Plaza Norte, local 12', '2440-7788');

    FOR v_dia IN REVERSE 30..0 LOOP
        v_fecha := v_hoy - v_dia;
        v_n := 2 + (v_dia + v_turno) % 3;
        FOR v_k IN 1..v_n LOOP
            v_caja := CASE WHEN cardinality(v_puntos) > 1 AND v_dia % 3 = 1 AND v_k = 1 THEN 2 ELSE 1 END;
            v_punto := v_puntos[v_caja];
            v_serie := v_series[v_caja];
            v_venta := v_venta + 1;
            v_nit := c_nits[1 + v_venta % array_length(c_nits, 1)];
            v_cliente := c_clientes[1 + v_venta % array_length(c_clientes, 1)];
            PERFORM set_config('kvl.momento', CASE WHEN v_dia = 0 THEN ''
                                                   ELSE (v_fecha + time '09:30' + v_k * interval '1 hour')::text END, true);
            v_secuencia := abc_PV_FACTURA_ENC(1, '01', v_sucursal, NULL, v_punto, v_fecha, 12, 0, 0, 0, v_nit, v_cliente, 'PUB',
                                              'V01', 'GTQ', 1, 1, 1, 0, NULL, NULL);
            FOR v_producto, v_cantidad IN
                SELECT c_productos[1 + (v_venta * 5 + i * 7) % array_length(c_productos, 1)], 1 + (v_venta + i) % 2
                  FROM generate_series(0, v_venta % 2) i
            LOOP
                PERFORM abc_PV_FACTURA_DET('01', v_sucursal, v_secuencia, v_nit, v_cliente, 'GTQ', 'PUB', 0, v_producto, 'UNI',
                                           v_cantidad);
                SELECT CODIGO_BODEGA, CODIGO_UBICA INTO u FROM PV_UBICACION_PRODUCTO
                 WHERE CODIGO_EMPRESA = '01' AND CODIGO_PRODUCTO = v_producto
                 ORDER BY DISPONIBLE_UP DESC, CODIGO_BODEGA, CODIGO_UBICA LIMIT 1;
                PERFORM PV_Graba_Reserva('01', v_sucursal, v_secuencia, rtrim(u.CODIGO_BODEGA), rtrim(u.CODIGO_UBICA), v_producto,
                                         'UNI', v_cantidad, 'UNI');
            END LOOP;
            -- Today's last customer leaves an advance on the order, which stays open: a cash receipt.
            IF v_dia = 0 AND v_k = v_n THEN
                PERFORM abc_PV_FACTURA_ENC(3, '01', v_sucursal, v_secuencia, v_punto, v_fecha, 12, 0, 0, 0, v_nit, v_cliente, 'PUB',
                                           'V01', 'GTQ', 1, 1, 1, 10, NULL, NULL);
                PERFORM PV_Genera_Recibo('01', v_sucursal, v_secuencia);
                CONTINUE;
            END IF;
            -- The customer pays the total in cash, which the till's save records.
            PERFORM abc_PV_FACTURA_ENC(3, '01', v_sucursal, v_secuencia, v_punto, v_fecha, 12, 0, 0, 0, v_nit, v_cliente, 'PUB',
                                       'V01', 'GTQ', 1, 1, 1,
                                       (SELECT MONTO_TOTAL FROM PV_FACTURA_ENC
                                         WHERE CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = v_sucursal AND SECUENCIA_INGRESO = v_secuencia),
                                       NULL, NULL);
            PERFORM PV_Facturacion('01', v_sucursal, v_punto, v_secuencia, v_serie);
        END LOOP;

        -- A customer brings back a pair of shoes that did not fit.
        IF v_dia = 12 THEN
            PERFORM set_config('kvl.momento', (v_fecha + time '16:00')::text, true);
            SELECT CODIGO_BODEGA, CODIGO_UBICA INTO u FROM PV_UBICACION_PRODUCTO
             WHERE CODIGO_EMPRESA = '01' AND CODIGO_PRODUCTO = 'TEN001'
             ORDER BY DISPONIBLE_UP DESC, CODIGO_BODEGA, CODIGO_UBICA LIMIT 1;
            v_vale := abc_PV_VALE_DEV_ENC(1, '01', v_sucursal, NULL, v_fecha, 2, 'Talla equivocada');
            PERFORM abc_PV_VALE_DEV_DET('01', v_sucursal, v_vale, 'TEN001', 'UNI', rtrim(u.CODIGO_BODEGA), rtrim(u.CODIGO_UBICA),
                                        1, 'BUE', 100);
            PERFORM PV_Autoriza_Vale('01', v_sucursal, v_vale);
        END IF;

        -- Each drawer holds its opening amount and the day's sales in its currency; the sales go to
        -- the bank account of the currency. Each till that sold closes that evening.
        FOREACH v_punto IN ARRAY v_puntos LOOP
            CONTINUE WHEN v_dia = 0 OR NOT EXISTS (SELECT 1 FROM PV_FACTURA_ENC F
                                                    WHERE F.CODIGO_EMPRESA = '01' AND F.CODIGO_SUCURSAL = v_sucursal
                                                      AND F.CODIGO_PUNTO_VENTA = v_punto AND F.ESTADO_FACTURA IN ('F', 'X')
                                                      AND F.CORRELATIVO_CUADRE IS NULL);
            PERFORM set_config('kvl.momento', (v_fecha + time '19:30')::text, true);
            PERFORM PV_Cuadre_Caja('01', v_sucursal, v_punto, (
                SELECT jsonb_agg(jsonb_build_object(
                           'moneda', rtrim(G.CODIGO_MONEDA), 'efectivo', G.MONTO_INICIAL + x.ventas, 'cheque', 0, 'tc', 0,
                           'otros', 0, 'gastos', 0, 'observacion', NULL, 'otros_tipos', '[]'::jsonb,
                           'deposito', jsonb_build_object('banco', rtrim(c.CODIGO_BANCO), 'cuenta', rtrim(c.CODIGO_CUENTA),
                                                          'boleta', to_char(v_fecha, 'YYYYMMDD'), 'efectivo', x.ventas,
                                                          'cheques_propios', 0, 'cheques_otros', 0, 'total', x.ventas))
                           ORDER BY G.CODIGO_MONEDA)
                  FROM PV_PUNTO_VENTA_GAVETA G
                 CROSS JOIN LATERAL (SELECT coalesce(sum(F.MONTO_TOTAL), 0) AS ventas FROM PV_FACTURA_ENC F
                                      WHERE F.CODIGO_EMPRESA = G.CODIGO_EMPRESA AND F.CODIGO_SUCURSAL = G.CODIGO_SUCURSAL
                                        AND F.CODIGO_PUNTO_VENTA = G.CODIGO_PUNTO_VENTA AND F.CODIGO_MONEDA = G.CODIGO_MONEDA
                                        AND F.ESTADO_FACTURA = 'F' AND F.CORRELATIVO_CUADRE IS NULL) x
                 CROSS JOIN LATERAL (SELECT CODIGO_BANCO, CODIGO_CUENTA FROM PV_BANCO_CUENTA B
                                      WHERE B.CODIGO_EMPRESA = G.CODIGO_EMPRESA AND B.CODIGO_MONEDA = G.CODIGO_MONEDA
                                      ORDER BY CODIGO_BANCO, CODIGO_CUENTA LIMIT 1) c
                 WHERE G.CODIGO_EMPRESA = '01' AND G.CODIGO_SUCURSAL = v_sucursal AND G.CODIGO_PUNTO_VENTA = v_punto));
            PERFORM set_config('kvl.momento', '', true);
        END LOOP;
    END LOOP;
END
$$;

RESET SESSION AUTHORIZATION;
