-- The central end of day of a store: the goods the store took back (inside its sales, or on its
-- return vouchers) become central returns, authorised at once, so their goods come back into the
-- central stock and the invoices count them as returned. What the centre cannot take goes to
-- FA_DEVOLUCION_PV_ERROR with its reason, and the rest of the batch goes on.

-- The subcodes of a return's lines follow their return: written by the database's functions only,
-- fixed once the return is no longer pending.
CREATE OR REPLACE TRIGGER FA_DEVOLUCION_DET_SUBCODIGO_PROTEGIDA
    BEFORE INSERT OR UPDATE OR DELETE ON FA_DEVOLUCION_DET_SUBCODIGO
    FOR EACH ROW EXECUTE FUNCTION kvl_fila_de_documento_protegida('fa_es_propietario', 'fa_valida_devolucion_pendiente',
                                                                  'fa_devolucion_enc', 'estado_devolucion', 'codigo_empresa',
                                                                  'codigo_sucursal', 'numero_devolucion');

-- The client a store's return is made out to: the one the store (or its sale) names; a
-- walk-in's client 0 or none, which the centre never coded, is the company's client for statistics
-- of the daily sales register. Raises the reason when there is none.
CREATE OR REPLACE FUNCTION fa_devolucion_pv_cliente(p_codigo_empresa char(5), p_codigo_cliente integer)
RETURNS integer LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_cliente integer := coalesce(p_codigo_cliente, 0);
BEGIN
    IF v_cliente = 0 THEN
        SELECT CLIENTE_REGISTRO INTO v_cliente FROM public.TMP_PARAMETRO WHERE CODIGO_EMPRESA = p_codigo_empresa;
        IF v_cliente IS NULL THEN
            RAISE EXCEPTION '%', 'La devolución es de un cliente sin código en la central y los parámetros del registro de '
                                 'ventas no indican el cliente para estadísticas';
        END IF;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM public.GN_CLIENTE WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_CLIENTE = v_cliente) THEN
        RAISE EXCEPTION 'El cliente % no existe', v_cliente;
    END IF;
    RETURN v_cliente;
END $$;

-- The header of the central return of one store return, without invoice: goods handed back
-- during a sale were bought earlier, not on that sale, so they are taken as a voucher's are, for
-- the sale's client (or the voucher's), at the company's VAT and no discount, with the client's
-- seller (else the register's seller for statistics). Pending; the caller adds the lines and
-- authorises.
CREATE OR REPLACE FUNCTION fa_devolucion_pv_encabezado(d record, p_costo char(1))
RETURNS public.FA_DEVOLUCION_ENC LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    e public.FA_DEVOLUCION_ENC;
BEGIN
    e.CODIGO_EMPRESA := d.codigo_empresa;
    e.CODIGO_SUCURSAL := public.fa_valida_sucursal(d.codigo_empresa, d.codigo_sucursal);
    e.FECHA_DEVOLUCION := d.fecha_devolucion::date;
    e.FECHA_CONTABILIDAD := e.FECHA_DEVOLUCION;
    e.COSTO_A_DEVOLVER := p_costo;
    e.CODIGO_CLIENTE := public.fa_devolucion_pv_cliente(d.codigo_empresa, d.codigo_cliente);
    e.EXPORTACION := 'N';
    SELECT coalesce(i.PORCENTAJE_IMPUESTO, 0) INTO e.PORCENTAJE_IVA
      FROM public.FA_PARAMETRO p
      LEFT JOIN public.GN_IMPUESTO i ON i.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND i.CODIGO_IMPUESTO = p.IMPUESTO_IVA
     WHERE p.CODIGO_EMPRESA = d.codigo_empresa;
    e.PORCENTAJE_IVA := coalesce(e.PORCENTAJE_IVA, 0);
    e.DESCUENTO_CLIENTE := 0;
    e.DESCUENTO_DISPOSITIVO := 0;
    e.DESCUENTO_TRANSACCION := 0;
    e.CODIGO_NIVEL_PRECIO := d.nivel;
    e.CODIGO_VENDEDOR := coalesce((SELECT min(CODIGO_VENDEDOR) FROM public.GN_CLIENTE_VENDEDOR
                                    WHERE CODIGO_EMPRESA = d.codigo_empresa AND CODIGO_CLIENTE = e.CODIGO_CLIENTE),
                                  (SELECT VENDEDOR_REGISTRO FROM public.TMP_PARAMETRO WHERE CODIGO_EMPRESA = d.codigo_empresa));
    IF e.CODIGO_VENDEDOR IS NULL THEN
        RAISE EXCEPTION 'El cliente % no tiene vendedor y los parámetros del registro de ventas no indican el vendedor para estadísticas',
            e.CODIGO_CLIENTE;
    END IF;
    PERFORM public.kvl_valida_fecha(e.FECHA_DEVOLUCION, 'la fecha de la devolución');
    IF e.CODIGO_NIVEL_PRECIO IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM public.GN_NIVEL_PRECIO
                        WHERE CODIGO_EMPRESA = d.codigo_empresa AND CODIGO_NIVEL_PRECIO = e.CODIGO_NIVEL_PRECIO) THEN
        RAISE EXCEPTION 'El nivel de precio % no existe', rtrim(e.CODIGO_NIVEL_PRECIO);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM public.GN_MONEDA WHERE CODIGO_EMPRESA = d.codigo_empresa AND CODIGO_MONEDA = d.codigo_moneda) THEN
        RAISE EXCEPTION 'La moneda % no existe', rtrim(d.codigo_moneda);
    END IF;
    e.CODIGO_MONEDA := d.codigo_moneda;
    e.TASA_CLIENTE := public.kvl_valida_tasa(d.tasa_cliente, NULL, 'la tasa del cliente');
    e.TASA_MONEDA_BASE := public.kvl_valida_tasa(d.tasa_moneda_base, NULL, 'la tasa de la moneda base');
    e.TASA_DOLAR := public.kvl_valida_tasa(d.tasa_dolar, NULL, 'la tasa del dólar');
    RETURN e;
END $$;

-- One line of a store's return, checked as the returns' form checks it (goods, not a service, in
-- one of their units, more than nothing, into a location of an active warehouse of the branch, a
-- percentage from 0 to 100). Answers the percentage. The state of the goods and the percentage stay
-- as the store sent them.
CREATE OR REPLACE FUNCTION fa_devolucion_pv_valida_linea(e public.FA_DEVOLUCION_ENC, l jsonb)
RETURNS numeric LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_tipo char(1);
BEGIN
    SELECT t.TIPO_PRODUCTO INTO v_tipo
      FROM public.IN_PRODUCTO p
      LEFT JOIN public.IN_TIPO_PRODUCTO t ON t.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND t.CODIGO_TIPO_PROD = p.CODIGO_TIPO_PROD
     WHERE p.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND p.CODIGO_PRODUCTO = l->>'producto';
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El producto % no existe', l->>'producto';
    END IF;
    IF v_tipo = 'S' THEN
        RAISE EXCEPTION 'El producto % es un servicio, no se puede devolver', l->>'producto';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM public.IN_PRODUCTO_UM
                    WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_PRODUCTO = l->>'producto' AND CODIGO_UM = (l->>'um')::bpchar) THEN
        RAISE EXCEPTION 'El producto % no tiene la unidad de medida %', l->>'producto', l->>'um';
    END IF;
    IF (l->>'cantidad')::numeric <= 0 THEN
        RAISE EXCEPTION 'La cantidad del producto % debe ser mayor que cero', l->>'producto';
    END IF;
    PERFORM public.fa_valida_bodega_sucursal(e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, l->>'bodega', l->>'ubica');
    RETURN public.kvl_valida_porcentaje((l->>'porcentaje')::numeric, 'el porcentaje aplicado');
END $$;

-- One line of a store's return into its central return, checked (fa_devolucion_pv_valida_linea);
-- the returns' trigger prices it.
CREATE OR REPLACE FUNCTION fa_devolucion_pv_linea(e public.FA_DEVOLUCION_ENC, l jsonb)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_porcentaje numeric := public.fa_devolucion_pv_valida_linea(e, l);
BEGIN
    INSERT INTO public.FA_DEVOLUCION_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, CODIGO_PRODUCTO, CODIGO_UM,
                                          CANTIDAD_UM, PORCENTAJE_APLICADO, VALOR_MOTIVO, CODIGO_BODEGA, CODIGO_UBICA)
    VALUES (e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.NUMERO_DEVOLUCION, l->>'producto', l->>'um', (l->>'cantidad')::numeric,
            v_porcentaje, l->>'motivo', l->>'bodega', l->>'ubica');
END $$;

-- The staged returns grouped into the central returns they become, in the order they are taken:
-- a staged row belongs to a sale when a staged invoice header has its company, branch and
-- SECUENCIA_INGRESO (goods the customer handed back during that sale, bought on an earlier one:
-- one return per sale, for the sale's client), else to the vouchers the store sent that day (one
-- return per client and date). Identical rows add up; a return holds one line per product and
-- unit, so the same product and unit into another location (or with another state or percentage)
-- goes into a second return. Each line carries the staged rows it came from.
CREATE OR REPLACE FUNCTION fa_devolucion_pv_agrupadas()
RETURNS TABLE (codigo_empresa char(5), codigo_sucursal char(5), secuencia_ingreso integer, fecha_devolucion timestamp(3),
               codigo_cliente integer, nivel text, codigo_moneda char(5), tasa_cliente numeric, tasa_moneda_base numeric,
               tasa_dolar numeric, serie text, factura numeric, de_venta boolean, lineas jsonb)
LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    WITH s AS (
        SELECT t.ctid AS fila, t.CODIGO_EMPRESA, t.CODIGO_SUCURSAL, t.SECUENCIA_INGRESO, t.FECHA_DEVOLUCION, t.CODIGO_CLIENTE,
               rtrim(t.CODIGO_PRODUCTO) AS producto, rtrim(t.CODIGO_UM) AS um, rtrim(t.CODIGO_BODEGA) AS bodega,
               rtrim(t.CODIGO_UBICA) AS ubica, nullif(rtrim(t.CODIGO_NIVEL_PRECIO), '') AS nivel, t.CODIGO_MONEDA,
               t.CANTIDAD_UM, nullif(rtrim(t.VALOR_MOTIVO), '') AS motivo, t.TASA_CLIENTE, t.TASA_MONEDA_BASE,
               t.TASA_DOLAR, t.PORCENTAJE_APLICADO, h.CODIGO_SERIE AS serie, h.NUMERO_FACTURA AS factura,
               h.CODIGO_EMPRESA IS NOT NULL AS de_venta
          FROM public.TM_FA_FACTURA_DEVOLUCION t
          LEFT JOIN LATERAL (SELECT x.CODIGO_EMPRESA, x.CODIGO_SERIE, x.NUMERO_FACTURA FROM public.TM_FA_FACTURA_ENC x
                              WHERE x.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND x.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL
                                AND x.SECUENCIA_INGRESO = t.SECUENCIA_INGRESO
                              LIMIT 1) h ON true
    ), lineas AS (
        SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, FECHA_DEVOLUCION, CODIGO_CLIENTE, nivel, CODIGO_MONEDA,
               TASA_CLIENTE, TASA_MONEDA_BASE, TASA_DOLAR, serie, factura, de_venta,
               dense_rank() OVER (PARTITION BY CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, FECHA_DEVOLUCION,
                                               CODIGO_CLIENTE, nivel, CODIGO_MONEDA, TASA_CLIENTE, TASA_MONEDA_BASE,
                                               TASA_DOLAR, producto, um
                                  ORDER BY bodega, ubica, motivo NULLS FIRST, PORCENTAJE_APLICADO) AS devolucion,
               jsonb_build_object('producto', producto, 'um', um, 'bodega', bodega, 'ubica', ubica, 'motivo', motivo,
                                  'porcentaje', PORCENTAJE_APLICADO, 'cantidad', sum(CANTIDAD_UM),
                                  'filas', to_jsonb(array_agg(fila::text))) AS linea
          FROM s
         GROUP BY CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, FECHA_DEVOLUCION, CODIGO_CLIENTE, nivel, CODIGO_MONEDA,
                  TASA_CLIENTE, TASA_MONEDA_BASE, TASA_DOLAR, serie, factura, de_venta, producto, um, bodega, ubica, motivo,
                  PORCENTAJE_APLICADO
    )
    SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, FECHA_DEVOLUCION, CODIGO_CLIENTE, nivel, CODIGO_MONEDA,
           TASA_CLIENTE, TASA_MONEDA_BASE, TASA_DOLAR, serie, factura, de_venta,
           jsonb_agg(linea ORDER BY linea->>'producto', linea->>'um')
      FROM lineas
     GROUP BY CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, FECHA_DEVOLUCION, CODIGO_CLIENTE, nivel, CODIGO_MONEDA,
              TASA_CLIENTE, TASA_MONEDA_BASE, TASA_DOLAR, serie, factura, de_venta, devolucion
     ORDER BY CODIGO_EMPRESA, CODIGO_SUCURSAL, de_venta DESC, SECUENCIA_INGRESO, FECHA_DEVOLUCION, CODIGO_CLIENTE, devolucion
$$;

-- The refusals of staged returns, in the order given ([{de_venta, secuencia, sucursal, serie,
-- factura, linea, motivo}], linea as fa_devolucion_pv_agrupadas gives it): each staged row of the
-- line into FA_DEVOLUCION_PV_ERROR with the reason, and a NOTICE per line. Answers the errors'
-- ids and the notices' texts.
CREATE OR REPLACE FUNCTION fa_devolucion_pv_rechaza(p_maquina text, p_id_lote text, p_rechazos jsonb,
                                                    OUT ids bigint[], OUT notas text[])
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    r       record;
    v_aviso text;
BEGIN
    ids := '{}';
    notas := '{}';
    FOR r IN SELECT (x.value->>'de_venta')::boolean AS de_venta, x.value->>'secuencia' AS secuencia,
                    x.value->>'sucursal' AS sucursal, x.value->>'serie' AS serie, (x.value->>'factura')::numeric AS factura,
                    x.value->'linea' AS linea, x.value->>'motivo' AS motivo
               FROM jsonb_array_elements(p_rechazos) WITH ORDINALITY AS x(value, n)
              ORDER BY x.n LOOP
        v_aviso := format('%s %s de la sucursal %s no registrada en la central (producto %s, %s %s): %s',
                          CASE WHEN r.de_venta THEN 'Devolución de la venta' ELSE 'Devolución por vale, envío' END,
                          r.secuencia, rtrim(r.sucursal), r.linea->>'producto', r.linea->>'cantidad', r.linea->>'um', r.motivo);
        RAISE NOTICE '%', v_aviso;
        notas := notas || v_aviso;
        WITH ins AS (
            INSERT INTO public.FA_DEVOLUCION_PV_ERROR (MAQUINA, ID_LOTE, CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO,
                                                       FECHA_DEVOLUCION, CODIGO_CLIENTE, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_BODEGA,
                                                       CODIGO_UBICA, CODIGO_NIVEL_PRECIO, CODIGO_MONEDA, CANTIDAD_UM, VALOR_MOTIVO,
                                                       TASA_CLIENTE, TASA_MONEDA_BASE, TASA_DOLAR, PORCENTAJE_APLICADO, CODIGO_SERIE,
                                                       NUMERO_FACTURA, MOTIVO_ERROR)
            SELECT p_maquina, p_id_lote, t.CODIGO_EMPRESA, t.CODIGO_SUCURSAL, t.SECUENCIA_INGRESO, t.FECHA_DEVOLUCION,
                   t.CODIGO_CLIENTE, t.CODIGO_PRODUCTO, t.CODIGO_UM, t.CODIGO_BODEGA, t.CODIGO_UBICA, t.CODIGO_NIVEL_PRECIO,
                   t.CODIGO_MONEDA, t.CANTIDAD_UM, t.VALOR_MOTIVO, t.TASA_CLIENTE, t.TASA_MONEDA_BASE, t.TASA_DOLAR,
                   t.PORCENTAJE_APLICADO, r.serie, r.factura, r.motivo
              FROM public.TM_FA_FACTURA_DEVOLUCION t
             WHERE t.ctid = ANY (ARRAY(SELECT jsonb_array_elements_text(r.linea->'filas')::tid))
            RETURNING ID_ERROR)
        SELECT ids || coalesce(array_agg(ID_ERROR), '{}') INTO ids FROM ins;
    END LOOP;
END $$;

-- A refusal of fa_devolucion_pv_rechaza: the line of the return d, and why.
CREATE OR REPLACE FUNCTION fa_devolucion_pv_rechazo(d record, p_linea jsonb, p_motivo text)
RETURNS jsonb LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    RETURN jsonb_build_object('de_venta', d.de_venta, 'secuencia', d.secuencia_ingreso, 'sucursal', d.codigo_sucursal,
                              'serie', d.serie, 'factura', d.factura, 'linea', p_linea, 'motivo', p_motivo);
END $$;

-- The staged returns taken one at a time, each in its own savepoint: the way of a batch the
-- set-based import (fa_devolucion_pv_conjunto) does not take whole. Each return is numbered by the
-- branch's counter, its lines priced by the returns' trigger and authorised by
-- fa_devolucion_autoriza, its subcodes after it. Answers how many returns came in, the ids and
-- notices of the refusals, and the staged subcodes taken.
CREATE OR REPLACE FUNCTION fa_devolucion_pv_una_a_una(p_maquina text, p_id_lote text,
                                                      OUT hechas integer, OUT ids bigint[], OUT notas text[], OUT usados tid[])
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    d          record;
    l          jsonb;
    e          public.FA_DEVOLUCION_ENC;
    v_costo    char(1);
    v_tomadas  integer;
    v_errores  jsonb;
    v_motivo   text;
    v_sc       tid[];
    r          record;
BEGIN
    PERFORM public.fa_valida_consolidacion();
    -- Every return's sums come from its triggers here: whatever the session said before is not
    -- believed (only the set-based import writes them itself, and says so for its own statements).
    PERFORM pg_catalog.set_config('kvl.fa_sumas_escritas', '', true);
    hechas := 0;
    ids := '{}';
    notas := '{}';
    usados := '{}';
    FOR d IN SELECT * FROM public.fa_devolucion_pv_agrupadas() LOOP
        v_errores := '[]';
        v_motivo := NULL;
        v_sc := NULL;
        BEGIN
            SELECT CASE WHEN COSTO_A_DEVOLVER IN ('A', 'O') THEN COSTO_A_DEVOLVER ELSE 'A' END INTO v_costo
              FROM public.FA_PARAMETRO WHERE CODIGO_EMPRESA = d.codigo_empresa;
            e := public.fa_devolucion_pv_encabezado(d, coalesce(v_costo, 'A'));
            e.NUMERO_DEVOLUCION := public.fa_numera_documento(e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, 'D');
            INSERT INTO public.FA_DEVOLUCION_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, FECHA_DEVOLUCION,
                                                  FECHA_CONTABILIDAD, ESTADO_DEVOLUCION, COSTO_A_DEVOLVER, FACTURA_SUCURSAL,
                                                  FACTURA_SERIE, FACTURA_NUMERO, EXPORTACION, PORCENTAJE_IVA, DESCUENTO_CLIENTE,
                                                  DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION, CODIGO_CLIENTE, CODIGO_NIVEL_PRECIO,
                                                  CODIGO_VENDEDOR, CODIGO_MONEDA, TASA_CLIENTE, TASA_MONEDA_BASE, TASA_DOLAR)
            VALUES (e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.NUMERO_DEVOLUCION, e.FECHA_DEVOLUCION, e.FECHA_CONTABILIDAD, 'P',
                    e.COSTO_A_DEVOLVER, e.FACTURA_SUCURSAL, e.FACTURA_SERIE, e.FACTURA_NUMERO, e.EXPORTACION, e.PORCENTAJE_IVA,
                    e.DESCUENTO_CLIENTE, e.DESCUENTO_DISPOSITIVO, e.DESCUENTO_TRANSACCION, e.CODIGO_CLIENTE, e.CODIGO_NIVEL_PRECIO,
                    e.CODIGO_VENDEDOR, e.CODIGO_MONEDA, e.TASA_CLIENTE, e.TASA_MONEDA_BASE, e.TASA_DOLAR);

            -- Line by line, so one the invoice cannot take leaves the others in.
            v_tomadas := 0;
            FOR l IN SELECT value FROM jsonb_array_elements(d.lineas) LOOP
                BEGIN
                    PERFORM public.fa_devolucion_pv_linea(e, l);
                    v_tomadas := v_tomadas + 1;
                EXCEPTION WHEN raise_exception OR integrity_constraint_violation OR data_exception THEN
                    v_errores := v_errores || jsonb_build_array(jsonb_build_object('linea', l, 'motivo', SQLERRM));
                END;
            END LOOP;
            IF v_tomadas = 0 THEN
                -- Nothing to authorise: the return and its number are undone.
                RAISE EXCEPTION USING ERRCODE = 'KV001';
            END IF;

            SELECT * INTO e FROM public.FA_DEVOLUCION_ENC
             WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
               AND NUMERO_DEVOLUCION = e.NUMERO_DEVOLUCION FOR UPDATE;
            PERFORM public.fa_devolucion_autoriza(e);
            INSERT INTO public.FA_DEVOLUCION_PV (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, MAQUINA, ID_LOTE,
                                                 SECUENCIA_INGRESO)
            VALUES (e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.NUMERO_DEVOLUCION, p_maquina, p_id_lote, d.secuencia_ingreso);
            hechas := hechas + 1;

            -- The subcodes of the same goods, on the line of their product and unit that went into
            -- their location, each staged subcode once.
            SELECT array_agg(sc.ctid) INTO v_sc
              FROM public.TM_FA_FACTURA_DEVOLUCION_SUBCODIGO sc
              JOIN public.FA_DEVOLUCION_DET x
                ON x.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND x.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
               AND x.NUMERO_DEVOLUCION = e.NUMERO_DEVOLUCION AND x.CODIGO_PRODUCTO = rtrim(sc.CODIGO_PRODUCTO)
               AND x.CODIGO_UM = sc.CODIGO_UM AND x.CODIGO_BODEGA = sc.CODIGO_BODEGA AND x.CODIGO_UBICA = rtrim(sc.CODIGO_UBICA)
             WHERE sc.CODIGO_EMPRESA = d.codigo_empresa AND sc.CODIGO_SUCURSAL = d.codigo_sucursal
               AND sc.SECUENCIA_INGRESO = d.secuencia_ingreso AND sc.FECHA_DEVOLUCION = d.fecha_devolucion
               AND sc.CODIGO_CLIENTE IS NOT DISTINCT FROM d.codigo_cliente AND sc.CANTIDAD_UM > 0 AND sc.SUBCODIGO_PRODUCTO <> ''
               AND sc.ctid <> ALL (usados);
            INSERT INTO public.FA_DEVOLUCION_DET_SUBCODIGO (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, CODIGO_PRODUCTO,
                                                            CODIGO_UM, SUBCODIGO_PRODUCTO, CANTIDAD_UM)
            SELECT e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.NUMERO_DEVOLUCION, rtrim(CODIGO_PRODUCTO), CODIGO_UM, SUBCODIGO_PRODUCTO,
                   sum(CANTIDAD_UM)
              FROM public.TM_FA_FACTURA_DEVOLUCION_SUBCODIGO
             WHERE ctid = ANY (v_sc)
             GROUP BY rtrim(CODIGO_PRODUCTO), CODIGO_UM, SUBCODIGO_PRODUCTO;
        EXCEPTION
            WHEN SQLSTATE 'KV001' THEN
                v_sc := NULL;
            WHEN raise_exception OR integrity_constraint_violation OR data_exception THEN
                v_motivo := SQLERRM;
                v_sc := NULL;
        END;
        usados := usados || coalesce(v_sc, '{}');

        -- A return refused whole refuses the lines that were not refused on their own.
        IF v_motivo IS NOT NULL THEN
            SELECT v_errores || coalesce(jsonb_agg(jsonb_build_object('linea', x.value, 'motivo', v_motivo)), '[]')
              INTO v_errores
              FROM jsonb_array_elements(d.lineas) x
             WHERE NOT EXISTS (SELECT 1 FROM jsonb_array_elements(v_errores) y WHERE y.value->'linea' = x.value);
        END IF;
        IF jsonb_array_length(v_errores) > 0 THEN
            SELECT * INTO r
              FROM public.fa_devolucion_pv_rechaza(p_maquina, p_id_lote,
                       (SELECT jsonb_agg(public.fa_devolucion_pv_rechazo(d, x.value->'linea', x.value->>'motivo') ORDER BY x.n)
                          FROM jsonb_array_elements(v_errores) WITH ORDINALITY AS x(value, n)));
            ids := ids || r.ids;
            notas := notas || r.notas;
        END IF;
    END LOOP;
END $$;

-- The staged returns of a batch taken set-based, with the same results as one at a time
-- (fa_devolucion_pv_una_a_una): each return's header and lines are checked by the same functions
-- (a refused line, or every line of a refused header, is refused in the same words), then every
-- statement writes the whole batch: the headers numbered from each branch's counter taken once,
-- authorised at once, their lines priced by the branch's list (fa_precios) and summed into them,
-- one authorised entry movement per return and warehouse numbered from its counter taken once,
-- the goods into the three stock tables once, the records and the subcodes. Anything the checks did
-- not foresee fails the statement it comes from: the caller then takes the batch one return at a
-- time. A batch of a company that takes its returns back at their original cost (a receipt with
-- cost, which moves the average cost return after return) is not taken here: hechas is Null.
-- Answers as fa_devolucion_pv_una_a_una.
CREATE OR REPLACE FUNCTION fa_devolucion_pv_conjunto(p_maquina text, p_id_lote text,
                                                     OUT hechas integer, OUT ids bigint[], OUT notas text[], OUT usados tid[])
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
-- The statements' short names of the batch's sets are theirs, not the variables'.
#variable_conflict use_column
DECLARE
    d            record;
    l            jsonb;
    e            public.FA_DEVOLUCION_ENC;
    v_motivo     text;
    v_porcentaje numeric;
    v_tomada     boolean;
    v_tomadas    integer;
    v_errores    jsonb;
    v_rechazos   jsonb := '[]';
    v_tipos      jsonb := '{}';
    v_agotada    text;
    r            record;
    -- The returns taken, in the order they are numbered, with the staged keys their subcodes name.
    h_enc        public.FA_DEVOLUCION_ENC[] := '{}';
    h_sec        integer[] := '{}';
    h_fecha      timestamp[] := '{}';
    h_cliente    integer[] := '{}';
    h_num        numeric[];
    n            integer := 0;
    -- Their lines: the return's place in h_enc, and what the store sent.
    l_dev        integer[] := '{}';
    l_prod       text[] := '{}';
    l_um         text[] := '{}';
    l_bod        text[] := '{}';
    l_ubica      text[] := '{}';
    l_motivo     text[] := '{}';
    l_pct        numeric[] := '{}';
    l_cant       numeric[] := '{}';
    q            integer := 0;
    -- The entry movements: the return's place in h_enc, warehouse, type, number and place among
    -- the return's documents.
    m_i          bigint[];
    m_bod        text[];
    m_tipo       char(5)[];
    m_num        bigint[];
    m_corr       integer[];
BEGIN
    PERFORM public.fa_valida_consolidacion();
    ids := '{}';
    notas := '{}';
    usados := '{}';
    IF EXISTS (SELECT 1 FROM public.FA_PARAMETRO p
                WHERE p.COSTO_A_DEVOLVER = 'O'
                  AND p.CODIGO_EMPRESA IN (SELECT t.CODIGO_EMPRESA FROM public.TM_FA_FACTURA_DEVOLUCION t)) THEN
        RETURN;
    END IF;
    hechas := 0;

    FOR d IN SELECT * FROM public.fa_devolucion_pv_agrupadas() LOOP
        v_motivo := NULL;
        v_errores := '[]';
        BEGIN
            e := public.fa_devolucion_pv_encabezado(d, 'A');
        EXCEPTION WHEN raise_exception OR integrity_constraint_violation OR data_exception THEN
            v_motivo := SQLERRM;
        END;
        IF v_motivo IS NOT NULL THEN
            SELECT jsonb_agg(public.fa_devolucion_pv_rechazo(d, x.value, v_motivo) ORDER BY x.k) INTO v_errores
              FROM jsonb_array_elements(d.lineas) WITH ORDINALITY AS x(value, k);
        ELSE
            v_tomadas := 0;
            FOR l IN SELECT value FROM jsonb_array_elements(d.lineas) LOOP
                v_tomada := true;
                BEGIN
                    v_porcentaje := public.fa_devolucion_pv_valida_linea(e, l);
                EXCEPTION WHEN raise_exception OR integrity_constraint_violation OR data_exception THEN
                    v_errores := v_errores || jsonb_build_array(public.fa_devolucion_pv_rechazo(d, l, SQLERRM));
                    v_tomada := false;
                END;
                IF v_tomada THEN
                    v_tomadas := v_tomadas + 1;
                    q := q + 1;
                    l_dev[q] := n + 1;
                    l_prod[q] := l->>'producto';
                    l_um[q] := l->>'um';
                    l_bod[q] := l->>'bodega';
                    l_ubica[q] := l->>'ubica';
                    l_motivo[q] := l->>'motivo';
                    l_pct[q] := v_porcentaje;
                    l_cant[q] := (l->>'cantidad')::numeric;
                END IF;
            END LOOP;
            -- A return without a line taken is not made.
            IF v_tomadas > 0 THEN
                n := n + 1;
                h_enc[n] := e;
                h_sec[n] := d.secuencia_ingreso;
                h_fecha[n] := d.fecha_devolucion;
                h_cliente[n] := d.codigo_cliente;
            END IF;
        END IF;
        v_rechazos := v_rechazos || coalesce(v_errores, '[]');
    END LOOP;

    IF n > 0 THEN
        -- The numbers: each branch's counter moves once, never to a number at or below the highest
        -- stored, and its returns take its numbers in order.
        INSERT INTO public.FA_CORRELATIVO_DOCUMENTO (CODIGO_EMPRESA, CODIGO_SUCURSAL, TIPO_CORR)
        SELECT DISTINCT h.CODIGO_EMPRESA, h.CODIGO_SUCURSAL, 'D' FROM unnest(h_enc) h ORDER BY 1, 2
        ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, TIPO_CORR) DO NOTHING;
        PERFORM 1 FROM public.FA_CORRELATIVO_DOCUMENTO c
          WHERE c.TIPO_CORR = 'D'
            AND (c.CODIGO_EMPRESA, c.CODIGO_SUCURSAL) IN (SELECT h.CODIGO_EMPRESA, h.CODIGO_SUCURSAL FROM unnest(h_enc) h)
          ORDER BY c.CODIGO_EMPRESA, c.CODIGO_SUCURSAL
            FOR UPDATE;
        WITH c AS (
            UPDATE public.FA_CORRELATIVO_DOCUMENTO c
               SET ULTIMO_NUMERO = greatest(c.ULTIMO_NUMERO,
                                            coalesce((SELECT max(x.NUMERO_DEVOLUCION) FROM public.FA_DEVOLUCION_ENC x
                                                       WHERE x.CODIGO_EMPRESA = c.CODIGO_EMPRESA
                                                         AND x.CODIGO_SUCURSAL = c.CODIGO_SUCURSAL), 0)) + g.cuenta
              FROM (SELECT h.CODIGO_EMPRESA AS emp, h.CODIGO_SUCURSAL AS suc, count(*) AS cuenta
                      FROM unnest(h_enc) h GROUP BY 1, 2) g
             WHERE c.CODIGO_EMPRESA = g.emp AND c.CODIGO_SUCURSAL = g.suc AND c.TIPO_CORR = 'D'
            RETURNING c.CODIGO_EMPRESA, c.CODIGO_SUCURSAL, c.ULTIMO_NUMERO, g.cuenta)
        SELECT array_agg(x.numero ORDER BY x.i),
               min(rtrim(x.suc)) FILTER (WHERE x.numero > 9999999999)
          INTO h_num, v_agotada
          FROM (SELECT u.ordinality AS i, u.CODIGO_SUCURSAL AS suc,
                       c.ULTIMO_NUMERO - c.cuenta + row_number() OVER (PARTITION BY u.CODIGO_EMPRESA, u.CODIGO_SUCURSAL
                                                                       ORDER BY u.ordinality) AS numero
                  FROM unnest(h_enc) WITH ORDINALITY u
                  JOIN c ON c.CODIGO_EMPRESA = u.CODIGO_EMPRESA AND c.CODIGO_SUCURSAL = u.CODIGO_SUCURSAL) x;
        IF v_agotada IS NOT NULL THEN
            RAISE EXCEPTION 'Se agotaron los números de documento de la sucursal %', v_agotada;
        END IF;

        -- The headers, authorised; their sums are written with their lines below, so their triggers
        -- (which would sum each one per row) are told so.
        PERFORM pg_catalog.set_config('kvl.fa_sumas_escritas', 'S', true);
        INSERT INTO public.FA_DEVOLUCION_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, FECHA_DEVOLUCION,
                                              FECHA_CONTABILIDAD, ESTADO_DEVOLUCION, USUARIO_AUTORIZACION, FECHA_AUTORIZACION,
                                              COSTO_A_DEVOLVER, FACTURA_SUCURSAL, FACTURA_SERIE, FACTURA_NUMERO, EXPORTACION,
                                              PORCENTAJE_IVA, DESCUENTO_CLIENTE, DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION,
                                              CODIGO_CLIENTE, CODIGO_NIVEL_PRECIO, CODIGO_VENDEDOR, CODIGO_MONEDA, TASA_CLIENTE,
                                              TASA_MONEDA_BASE, TASA_DOLAR)
        SELECT u.CODIGO_EMPRESA, u.CODIGO_SUCURSAL, x.numero, u.FECHA_DEVOLUCION, u.FECHA_CONTABILIDAD, 'A', session_user,
               public.kvl_momento(), u.COSTO_A_DEVOLVER, u.FACTURA_SUCURSAL, u.FACTURA_SERIE, u.FACTURA_NUMERO, u.EXPORTACION,
               u.PORCENTAJE_IVA, u.DESCUENTO_CLIENTE, u.DESCUENTO_DISPOSITIVO, u.DESCUENTO_TRANSACCION, u.CODIGO_CLIENTE,
               u.CODIGO_NIVEL_PRECIO, u.CODIGO_VENDEDOR, u.CODIGO_MONEDA, u.TASA_CLIENTE, u.TASA_MONEDA_BASE, u.TASA_DOLAR
          FROM unnest(h_enc) WITH ORDINALITY u
          JOIN unnest(h_num) WITH ORDINALITY AS x(numero, i) ON x.i = u.ordinality
         ORDER BY 1, 2, 3;

        -- The lines, priced as the returns' trigger prices each (fa_precios for the header's values)
        -- with one call per set of headers alike (and per repetition of a product and unit among
        -- them), and the headers' sums from the rows written.
        WITH h AS (
            SELECT u.*, x.numero,
                   dense_rank() OVER (ORDER BY u.CODIGO_EMPRESA, u.CODIGO_SUCURSAL, u.FECHA_DEVOLUCION, u.CODIGO_MONEDA,
                                               u.CODIGO_NIVEL_PRECIO, u.PORCENTAJE_IVA, u.EXPORTACION, u.DESCUENTO_TRANSACCION,
                                               u.TASA_MONEDA_BASE) AS grupo
              FROM unnest(h_enc) WITH ORDINALITY u
              JOIN unnest(h_num) WITH ORDINALITY AS x(numero, i) ON x.i = u.ordinality),
        l AS MATERIALIZED (
            SELECT x.*, h.grupo, h.CODIGO_EMPRESA AS emp, h.CODIGO_SUCURSAL AS suc, h.numero,
                   row_number() OVER (PARTITION BY h.grupo, x.prod, x.um ORDER BY x.k) AS capa
              FROM unnest(l_dev, l_prod, l_um, l_bod, l_ubica, l_motivo, l_pct, l_cant) WITH ORDINALITY
                   AS x(i, prod, um, bod, ubica, motivo, pct, cant, k)
              JOIN h ON h.ordinality = x.i),
        g AS (
            SELECT l.grupo, l.capa, min(l.i) AS i,
                   jsonb_agg(jsonb_build_object('producto', l.prod, 'um', l.um, 'cantidad', l.cant, 'orden', l.k) ORDER BY l.k) AS lineas
              FROM l GROUP BY l.grupo, l.capa),
        p AS MATERIALIZED (
            SELECT g.grupo, g.capa, x.*
              FROM g JOIN h ON h.ordinality = g.i
             CROSS JOIN LATERAL public.fa_precios(h.CODIGO_EMPRESA, h.CODIGO_SUCURSAL, h.FECHA_DEVOLUCION, h.CODIGO_MONEDA,
                                                  h.CODIGO_NIVEL_PRECIO, h.PORCENTAJE_IVA, h.EXPORTACION,
                                                  h.DESCUENTO_TRANSACCION, h.TASA_MONEDA_BASE, g.lineas) x),
        ins AS (
            INSERT INTO public.FA_DEVOLUCION_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, CODIGO_PRODUCTO, CODIGO_UM,
                                                  CANTIDAD_UM, CANTIDAD_ST, PRECIO_UM, DESCUENTO_PRODUCTO, PRECIO_UM_NETO,
                                                  PRECIO_UM_IVA, VALOR_BRUTO, VALOR_DESCUENTO_P, VALOR_DESCUENTO_C, VALOR_NETO,
                                                  VALOR_IVA, VALOR_TOTAL, PORCENTAJE_APLICADO, TOTAL_APLICADO, VALOR_MOTIVO,
                                                  CODIGO_BODEGA, CODIGO_UBICA)
            SELECT l.emp, l.suc, l.numero, l.prod, l.um, l.cant, round(l.cant * coalesce(f.FACTOR_CONVERSION, 0), 5), p.pu, p.dp,
                   p.pu_neto, p.pu_iva, p.vb, p.vdp, p.vdc, p.vn, p.vi, p.vt, l.pct,
                   round(p.vn * l.pct / 100, 2) + round(p.vi * l.pct / 100, 2), l.motivo, l.bod, l.ubica
              FROM l
              JOIN p ON p.grupo = l.grupo AND p.capa = l.capa AND p.producto = l.prod AND p.um = l.um
              LEFT JOIN public.IN_PRODUCTO_UM f
                ON f.CODIGO_EMPRESA = l.emp AND f.CODIGO_PRODUCTO = l.prod AND f.CODIGO_UM = l.um::bpchar
             ORDER BY 1, 2, 3, 4, 5
            RETURNING *)
        UPDATE public.FA_DEVOLUCION_ENC e
           SET MONTO_BRUTO = s.vb, MONTO_DESCUENTO_P = s.vdp, MONTO_DESCUENTO_C = s.vdc, MONTO_NETO = s.vn, MONTO_IVA = s.vi,
               MONTO_TOTAL = s.vt, BRUTO_APLICADO = s.ab, DP_APLICADO = s.adp, DC_APLICADO = s.adc, NETO_APLICADO = s.an,
               IVA_APLICADO = s.ai, TOTAL_APLICADO = s.at
          FROM (SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, count(*) AS lineas,
                       sum(VALOR_BRUTO) AS vb, sum(VALOR_DESCUENTO_P) AS vdp, sum(VALOR_DESCUENTO_C) AS vdc,
                       sum(VALOR_NETO) AS vn, sum(VALOR_IVA) AS vi, sum(VALOR_TOTAL) AS vt,
                       sum(round(VALOR_BRUTO * PORCENTAJE_APLICADO / 100, 2)) AS ab,
                       sum(round(VALOR_DESCUENTO_P * PORCENTAJE_APLICADO / 100, 2)) AS adp,
                       sum(round(VALOR_DESCUENTO_C * PORCENTAJE_APLICADO / 100, 2)) AS adc,
                       sum(round(VALOR_NETO * PORCENTAJE_APLICADO / 100, 2)) AS an,
                       sum(round(VALOR_IVA * PORCENTAJE_APLICADO / 100, 2)) AS ai, sum(TOTAL_APLICADO) AS at
                  FROM ins GROUP BY 1, 2, 3) s
         WHERE e.CODIGO_EMPRESA = s.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = s.CODIGO_SUCURSAL
           AND e.NUMERO_DEVOLUCION = s.NUMERO_DEVOLUCION;
        PERFORM pg_catalog.set_config('kvl.fa_sumas_escritas', '', true);

        -- The stock, each table once, its rows in key order so that postings that meet wait; before
        -- the movements' counters, as every posting takes them (in_genera_autorizado).
        WITH g AS MATERIALIZED (
            SELECT u.CODIGO_EMPRESA AS emp, y.CODIGO_BODEGA AS bod, rtrim(y.CODIGO_UBICA) AS ubica,
                   rtrim(y.CODIGO_PRODUCTO) AS prod, y.CANTIDAD_ST AS st
              FROM unnest(h_enc) WITH ORDINALITY u
              JOIN unnest(h_num) WITH ORDINALITY AS x(numero, i) ON x.i = u.ordinality
             CROSS JOIN LATERAL (
                   SELECT z.CODIGO_BODEGA, z.CODIGO_UBICA, z.CODIGO_PRODUCTO, z.CANTIDAD_ST FROM public.FA_DEVOLUCION_DET z
                    WHERE z.CODIGO_EMPRESA = u.CODIGO_EMPRESA AND z.CODIGO_SUCURSAL = u.CODIGO_SUCURSAL
                      AND z.NUMERO_DEVOLUCION = x.numero
                   OFFSET 0) y),
        up AS (
            INSERT INTO public.IN_UBICACION_PRODUCTO AS t (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP)
            SELECT g.emp, g.bod, g.ubica, g.prod, sum(g.st) FROM g GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4
            ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO)
            DO UPDATE SET DISPONIBLE_UP = t.DISPONIBLE_UP + EXCLUDED.DISPONIBLE_UP),
        bp AS (
            INSERT INTO public.IN_BODEGA_PRODUCTO AS t (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP)
            SELECT g.emp, g.bod, g.prod, sum(g.st) FROM g GROUP BY 1, 2, 3 ORDER BY 1, 2, 3
            ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO)
            DO UPDATE SET DISPONIBLE_BP = t.DISPONIBLE_BP + EXCLUDED.DISPONIBLE_BP)
        INSERT INTO public.IN_PRODUCTO_EXISTENCIA AS t (CODIGO_EMPRESA, CODIGO_PRODUCTO, DISPONIBLE_PRODUCTO)
        SELECT g.emp, g.prod, sum(g.st) FROM g GROUP BY 1, 2 ORDER BY 1, 2
        ON CONFLICT (CODIGO_EMPRESA, CODIGO_PRODUCTO)
        DO UPDATE SET DISPONIBLE_PRODUCTO = t.DISPONIBLE_PRODUCTO + EXCLUDED.DISPONIBLE_PRODUCTO;

        -- The goods come back into stock: per return and warehouse of its lines an authorised entry
        -- movement of the company's type for returns (what in_genera_autorizado writes), each
        -- counter moved once and its movements numbered in the returns' order.
        SELECT jsonb_object_agg(rtrim(x.emp), public.fa_tipo_movimiento(x.emp, p.TMOV_ENT_DEVOL, 'E', 'de entrada por devolución'))
          INTO v_tipos
          FROM (SELECT DISTINCT h.CODIGO_EMPRESA AS emp FROM unnest(h_enc) h ORDER BY 1) x
          LEFT JOIN public.FA_PARAMETRO p ON p.CODIGO_EMPRESA = x.emp;
        WITH m AS (
            SELECT DISTINCT u.ordinality AS i, u.CODIGO_EMPRESA AS emp, x.bod,
                   (v_tipos ->> rtrim(u.CODIGO_EMPRESA))::bpchar AS tipo
              FROM unnest(l_dev, l_bod) AS x(i, bod)
              JOIN unnest(h_enc) WITH ORDINALITY u ON u.ordinality = x.i),
        c AS (
            INSERT INTO public.IN_CORRELATIVO_MOVIMIENTO AS c (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO,
                                                               ULTIMO_NUM_MOVIMIENTO)
            SELECT m.emp, m.bod, m.tipo, count(*) FROM m GROUP BY 1, 2, 3 ORDER BY 1, 2, 3
            ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO)
            DO UPDATE SET ULTIMO_NUM_MOVIMIENTO = c.ULTIMO_NUM_MOVIMIENTO + EXCLUDED.ULTIMO_NUM_MOVIMIENTO
            RETURNING c.CODIGO_EMPRESA, c.CODIGO_BODEGA, c.CODIGO_TIPO_MOVIMIENTO, c.ULTIMO_NUM_MOVIMIENTO)
        SELECT array_agg(m.i ORDER BY m.i, m.bod), array_agg(m.bod ORDER BY m.i, m.bod), array_agg(m.tipo ORDER BY m.i, m.bod),
               array_agg(m.numero ORDER BY m.i, m.bod), array_agg(m.corr ORDER BY m.i, m.bod)
          INTO m_i, m_bod, m_tipo, m_num, m_corr
          FROM (SELECT m.*, c.ULTIMO_NUM_MOVIMIENTO - count(*) OVER w + row_number() OVER (w ORDER BY m.i, m.bod) AS numero,
                       row_number() OVER (PARTITION BY m.i ORDER BY m.bod) AS corr
                  FROM m JOIN c ON c.CODIGO_EMPRESA = m.emp AND c.CODIGO_BODEGA = m.bod::bpchar
                               AND c.CODIGO_TIPO_MOVIMIENTO = m.tipo
                WINDOW w AS (PARTITION BY m.emp, m.bod, m.tipo)) m;
        WITH v AS (
            SELECT u.CODIGO_EMPRESA AS emp, u.CODIGO_SUCURSAL AS suc, x.numero AS dev, u.FECHA_DEVOLUCION AS fecha,
                   u.FECHA_CONTABILIDAD AS contab, m.bod, m.tipo, m.numero, m.corr
              FROM unnest(m_i, m_bod, m_tipo, m_num, m_corr) AS m(i, bod, tipo, numero, corr)
              JOIN unnest(h_enc) WITH ORDINALITY u ON u.ordinality = m.i
              JOIN unnest(h_num) WITH ORDINALITY AS x(numero, i) ON x.i = m.i),
        enc AS (
            INSERT INTO public.IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,
                                                  FECHA_MOVIMIENTO, FECHA_CONTABILIDAD, OBSERVACION, ESTADO_MOVIMIENTO,
                                                  FECHA_CREACION, USUARIO_CREACION, FECHA_AUTORIZO, USUARIO_AUTORIZO)
            SELECT v.emp, v.bod, v.tipo, v.numero, v.fecha, v.contab,
                   left('Devolución ' || rtrim(v.suc) || '-' || v.dev, 80), 'A', public.kvl_momento(), session_user,
                   public.kvl_momento(), session_user
              FROM v ORDER BY 1, 2, 3, 4),
        ref AS (
            INSERT INTO public.IN_MOVIMIENTO_REFERENCIA (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO,
                                                         NUMERO_MOVIMIENTO, TIPO_REFERENCIA, REFERENCIA1, REFERENCIA2,
                                                         REFERENCIA3)
            SELECT v.emp, v.bod, v.tipo, v.numero, 'DE', rtrim(v.suc), v.dev::text, NULL FROM v ORDER BY 1, 2, 3, 4)
        INSERT INTO public.FA_DEVOLUCION_INV_REF (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, CORRELATIVO,
                                                  MOVIMIENTO_BODEGA, MOVIMIENTO_TIPO, MOVIMIENTO_NUMERO)
        SELECT v.emp, v.suc, v.dev, v.corr, v.bod, v.tipo, v.numero FROM v ORDER BY 1, 2, 3, 4;

        -- The movements' lines are the returns' lines as written, each found by its return's key.
        INSERT INTO public.IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,
                                              CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, ENTRADA_ST,
                                              COSTO_TOTAL_MOV)
        SELECT u.CODIGO_EMPRESA, m.bod, m.tipo, m.numero, d.CODIGO_UBICA, d.CODIGO_PRODUCTO, d.CODIGO_UM, d.CANTIDAD_UM,
               d.CANTIDAD_ST, round(d.CANTIDAD_ST * public.in_costo_producto(u.CODIGO_EMPRESA, m.bod, d.CODIGO_PRODUCTO), 4)
          FROM unnest(m_i, m_bod, m_tipo, m_num) AS m(i, bod, tipo, numero)
          JOIN unnest(h_enc) WITH ORDINALITY u ON u.ordinality = m.i
          JOIN unnest(h_num) WITH ORDINALITY AS x(numero, i) ON x.i = m.i
         CROSS JOIN LATERAL (
               SELECT y.CODIGO_UBICA, y.CODIGO_PRODUCTO, y.CODIGO_UM, y.CANTIDAD_UM, y.CANTIDAD_ST
                 FROM public.FA_DEVOLUCION_DET y
                WHERE y.CODIGO_EMPRESA = u.CODIGO_EMPRESA AND y.CODIGO_SUCURSAL = u.CODIGO_SUCURSAL
                  AND y.NUMERO_DEVOLUCION = x.numero AND y.CODIGO_BODEGA = m.bod::bpchar
               OFFSET 0) d
         ORDER BY 1, 2, 3, 4, 5, 6, 7;

        INSERT INTO public.FA_DEVOLUCION_PV (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, MAQUINA, ID_LOTE, SECUENCIA_INGRESO)
        SELECT u.CODIGO_EMPRESA, u.CODIGO_SUCURSAL, x.numero, p_maquina, p_id_lote, x.sec
          FROM unnest(h_enc) WITH ORDINALITY u
          JOIN unnest(h_num, h_sec) WITH ORDINALITY AS x(numero, sec, i) ON x.i = u.ordinality
         ORDER BY 1, 2, 3;

        -- The subcodes of the same goods, on the line of their product and unit that went into their
        -- location: each staged subcode on the first return (in their order) that has that line.
        WITH t AS MATERIALIZED (
            SELECT DISTINCT ON (sc.ctid) sc.ctid AS fila, u.CODIGO_EMPRESA AS emp, u.CODIGO_SUCURSAL AS suc, x.numero,
                   rtrim(sc.CODIGO_PRODUCTO) AS prod, sc.CODIGO_UM AS um, sc.SUBCODIGO_PRODUCTO AS subcodigo, sc.CANTIDAD_UM AS cant
              FROM unnest(h_enc) WITH ORDINALITY u
              JOIN unnest(h_num, h_sec, h_fecha, h_cliente) WITH ORDINALITY AS x(numero, sec, fecha, cliente, i)
                ON x.i = u.ordinality
              JOIN public.TM_FA_FACTURA_DEVOLUCION_SUBCODIGO sc
                ON sc.CODIGO_EMPRESA = u.CODIGO_EMPRESA AND sc.CODIGO_SUCURSAL = u.CODIGO_SUCURSAL
               AND sc.SECUENCIA_INGRESO = x.sec AND sc.FECHA_DEVOLUCION = x.fecha
               AND sc.CODIGO_CLIENTE IS NOT DISTINCT FROM x.cliente AND sc.CANTIDAD_UM > 0 AND sc.SUBCODIGO_PRODUCTO <> ''
             WHERE EXISTS (SELECT 1 FROM public.FA_DEVOLUCION_DET y
                            WHERE y.CODIGO_EMPRESA = u.CODIGO_EMPRESA AND y.CODIGO_SUCURSAL = u.CODIGO_SUCURSAL
                              AND y.NUMERO_DEVOLUCION = x.numero AND y.CODIGO_PRODUCTO = rtrim(sc.CODIGO_PRODUCTO)
                              AND y.CODIGO_UM = sc.CODIGO_UM AND y.CODIGO_BODEGA = sc.CODIGO_BODEGA
                              AND y.CODIGO_UBICA = rtrim(sc.CODIGO_UBICA))
             ORDER BY sc.ctid, x.i),
        ins AS (
            INSERT INTO public.FA_DEVOLUCION_DET_SUBCODIGO (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, CODIGO_PRODUCTO,
                                                            CODIGO_UM, SUBCODIGO_PRODUCTO, CANTIDAD_UM)
            SELECT t.emp, t.suc, t.numero, t.prod, t.um, t.subcodigo, sum(t.cant) FROM t GROUP BY 1, 2, 3, 4, 5, 6
            ORDER BY 1, 2, 3, 4, 5, 6)
        SELECT coalesce(array_agg(t.fila), '{}') INTO usados FROM t;
        hechas := n;
    END IF;

    IF jsonb_array_length(v_rechazos) > 0 THEN
        SELECT * INTO r FROM public.fa_devolucion_pv_rechaza(p_maquina, p_id_lote, v_rechazos);
        ids := r.ids;
        notas := r.notas;
    END IF;
END $$;

-- The staged returns (TM_FA_FACTURA_DEVOLUCION and its subcodes) of one store machine's batch
-- become central returns without invoice, inside the caller's transaction (grouped as
-- fa_devolucion_pv_agrupadas groups them). Each return is numbered by the branch's counter, its
-- lines priced and checked as any return's without invoice, and authorised: the goods come back
-- into stock once, as they did at the store. A line the centre refuses, or every line of a return
-- whose header or authorisation it refuses, goes to FA_DEVOLUCION_PV_ERROR with the reason, staged
-- row by staged row, and to the run log as a NOTICE; so do subcodes that found no line. The batch
-- is taken set-based (fa_devolucion_pv_conjunto); what that way cannot take whole is undone and
-- taken one return at a time, with the same results. A batch (store and id) already taken is not
-- taken again. Failures that are not about the data (rights, lost locks) fail the batch. Answers
-- the lines for the run log (empty when nothing was staged): how many returns came in and how
-- many staged rows were refused, then each refusal.
CREATE OR REPLACE FUNCTION FA_Devolucion_desde_pv(p_maquina text DEFAULT NULL, p_id_lote text DEFAULT NULL)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_hechas  integer;
    v_ids     bigint[];
    v_notas   text[];
    v_usados  tid[];
    v_tomadas integer;
    v_aviso   text;
BEGIN
    PERFORM public.fa_valida_consolidacion();
    -- A batch is its store's, whichever of its computers sends it: the store of its staged returns
    -- (one, once the consolidation has checked them). A second run for the same store waits for the
    -- first to end, then finds what it took. The store's row of FA_DEVOLUCION_PV_BLOQUEO is the
    -- lock: no login may lock it (an advisory lock on the batch's id, which the manifest shows,
    -- was one any login could take and hold). Made by the store's first batch; a run that finds
    -- another's new row waits for that one's end on the insert, then locks the row.
    IF p_id_lote IS NOT NULL THEN
        INSERT INTO public.FA_DEVOLUCION_PV_BLOQUEO (CODIGO_EMPRESA, CODIGO_SUCURSAL)
        SELECT DISTINCT CODIGO_EMPRESA, CODIGO_SUCURSAL FROM public.TM_FA_FACTURA_DEVOLUCION ORDER BY 1, 2
        ON CONFLICT DO NOTHING;
        PERFORM 1 FROM public.FA_DEVOLUCION_PV_BLOQUEO b
         WHERE (b.CODIGO_EMPRESA, b.CODIGO_SUCURSAL) IN (SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL
                                                           FROM public.TM_FA_FACTURA_DEVOLUCION)
         ORDER BY b.CODIGO_EMPRESA, b.CODIGO_SUCURSAL
           FOR UPDATE OF b;
    END IF;
    IF p_id_lote IS NOT NULL
       AND (EXISTS (SELECT 1 FROM public.FA_DEVOLUCION_PV d
                     WHERE d.ID_LOTE = p_id_lote
                       AND (d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL) IN (SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL
                                                                       FROM public.TM_FA_FACTURA_DEVOLUCION))
            OR EXISTS (SELECT 1 FROM public.FA_DEVOLUCION_PV_ERROR d
                        WHERE d.ID_LOTE = p_id_lote
                          AND (d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL) IN (SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL
                                                                          FROM public.TM_FA_FACTURA_DEVOLUCION))) THEN
        v_aviso := format('Las devoluciones del lote %s de %s ya fueron procesadas', p_id_lote, p_maquina);
        RAISE NOTICE '%', v_aviso;
        RETURN v_aviso;
    END IF;

    BEGIN
        SELECT * INTO v_hechas, v_ids, v_notas, v_usados FROM public.fa_devolucion_pv_conjunto(p_maquina, p_id_lote);
    EXCEPTION WHEN raise_exception OR integrity_constraint_violation OR data_exception THEN
        v_hechas := NULL;
    END;
    IF v_hechas IS NULL THEN
        SELECT * INTO v_hechas, v_ids, v_notas, v_usados FROM public.fa_devolucion_pv_una_a_una(p_maquina, p_id_lote);
    END IF;

    -- Subcodes no central line took: with the reason of their goods when those were refused.
    WITH ins AS (
        INSERT INTO public.FA_DEVOLUCION_PV_ERROR (MAQUINA, ID_LOTE, CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO,
                                                   FECHA_DEVOLUCION, CODIGO_CLIENTE, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_BODEGA,
                                                   CODIGO_UBICA, SUBCODIGO_PRODUCTO, CANTIDAD_UM, CODIGO_SERIE, NUMERO_FACTURA,
                                                   MOTIVO_ERROR)
        SELECT p_maquina, p_id_lote, sc.CODIGO_EMPRESA, sc.CODIGO_SUCURSAL, sc.SECUENCIA_INGRESO, sc.FECHA_DEVOLUCION,
               sc.CODIGO_CLIENTE, sc.CODIGO_PRODUCTO, sc.CODIGO_UM, sc.CODIGO_BODEGA, sc.CODIGO_UBICA, sc.SUBCODIGO_PRODUCTO,
               sc.CANTIDAD_UM, x.CODIGO_SERIE, x.NUMERO_FACTURA,
               coalesce(x.MOTIVO_ERROR,
                        format('No hay en la central devolución del producto %s en la ubicación %s de la bodega %s '
                               'para el subcódigo %s', rtrim(sc.CODIGO_PRODUCTO), rtrim(sc.CODIGO_UBICA),
                               rtrim(sc.CODIGO_BODEGA), rtrim(sc.SUBCODIGO_PRODUCTO)))
          FROM public.TM_FA_FACTURA_DEVOLUCION_SUBCODIGO sc
          LEFT JOIN LATERAL (SELECT er.MOTIVO_ERROR, er.CODIGO_SERIE, er.NUMERO_FACTURA FROM public.FA_DEVOLUCION_PV_ERROR er
                              WHERE er.ID_ERROR = ANY (v_ids) AND er.CODIGO_EMPRESA = sc.CODIGO_EMPRESA
                                AND er.CODIGO_SUCURSAL = sc.CODIGO_SUCURSAL AND er.SECUENCIA_INGRESO = sc.SECUENCIA_INGRESO
                                AND er.CODIGO_PRODUCTO = sc.CODIGO_PRODUCTO AND er.CODIGO_UM = sc.CODIGO_UM
                                AND er.CODIGO_BODEGA = sc.CODIGO_BODEGA AND er.CODIGO_UBICA = sc.CODIGO_UBICA
                              ORDER BY er.ID_ERROR LIMIT 1) x ON true
         WHERE sc.ctid <> ALL (v_usados)
        RETURNING CODIGO_PRODUCTO, SUBCODIGO_PRODUCTO, MOTIVO_ERROR)
    SELECT count(*) INTO v_tomadas FROM ins;
    IF v_tomadas > 0 THEN
        v_aviso := format('Subcódigos de devoluciones de la tienda no registrados en la central: %s', v_tomadas);
        RAISE NOTICE '%', v_aviso;
        v_notas := v_notas || v_aviso;
    END IF;
    IF v_hechas = 0 AND cardinality(v_ids) = 0 AND v_tomadas = 0 THEN
        RETURN '';
    END IF;
    RETURN array_to_string(format('Devoluciones de la tienda registradas en la central: %s; filas rechazadas: %s',
                                  v_hechas, cardinality(v_ids) + v_tomadas) || v_notas, E'\n');
END $$;

-- The returns step of a store's batch (machine and batch id), inside the batch's transaction:
-- blank price levels of the staged returns become none, the staged returns are taken
-- (FA_Devolucion_desde_pv), and their two staging tables are emptied. Answers the lines for the
-- run log.
CREATE OR REPLACE FUNCTION FA_Importa_Devoluciones_PV(p_maquina text, p_id_lote text)
RETURNS text LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_informe text;
BEGIN
    PERFORM public.fa_valida_consolidacion();
    UPDATE public.TM_FA_FACTURA_DEVOLUCION SET CODIGO_NIVEL_PRECIO = Null WHERE CODIGO_NIVEL_PRECIO = '';
    v_informe := public.FA_Devolucion_desde_pv(p_maquina, p_id_lote);
    DELETE FROM public.TM_FA_FACTURA_DEVOLUCION_SUBCODIGO;
    DELETE FROM public.TM_FA_FACTURA_DEVOLUCION;
    RETURN v_informe;
END $$;
