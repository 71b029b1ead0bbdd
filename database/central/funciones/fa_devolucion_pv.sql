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

-- One line of a store's return into its central return, checked as the returns' form checks it
-- (goods, not a service, in one of their units, more than nothing, into a location of an active warehouse of
-- the branch, a percentage from 0 to 100); the returns' trigger prices it. The state of the goods
-- and the percentage stay as the store sent them.
CREATE OR REPLACE FUNCTION fa_devolucion_pv_linea(e public.FA_DEVOLUCION_ENC, l jsonb)
RETURNS void LANGUAGE plpgsql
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
    INSERT INTO public.FA_DEVOLUCION_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, CODIGO_PRODUCTO, CODIGO_UM,
                                          CANTIDAD_UM, PORCENTAJE_APLICADO, VALOR_MOTIVO, CODIGO_BODEGA, CODIGO_UBICA)
    VALUES (e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.NUMERO_DEVOLUCION, l->>'producto', l->>'um', (l->>'cantidad')::numeric,
            public.kvl_valida_porcentaje((l->>'porcentaje')::numeric, 'el porcentaje aplicado'), l->>'motivo', l->>'bodega',
            l->>'ubica');
END $$;

-- The staged returns (TM_FA_FACTURA_DEVOLUCION and its subcodes) of one store machine's batch
-- become central returns without invoice, inside the caller's transaction. A staged row belongs
-- to a sale when a staged invoice header has its company, branch and SECUENCIA_INGRESO (goods the
-- customer handed back during that sale, bought on an earlier one: one return per sale, for the
-- sale's client), else to the vouchers the store sent that day (one return per client and date).
-- Identical rows add up; a return holds one line per product and unit, so the same product and
-- unit into another location (or with another state or percentage) goes into a second return.
-- Each return is numbered by the branch's counter, its lines priced and checked as any return's
-- without invoice, and authorised: the goods come back into stock once, as they did at the store.
-- A line the centre refuses, or every line of a return whose header or authorisation it refuses,
-- goes to FA_DEVOLUCION_PV_ERROR with the reason, staged row by staged row, and to the run log
-- as a NOTICE; so do subcodes that found no line. A batch (machine and id) already taken is not
-- taken again. Failures that are not about the data (rights, lost locks) fail the batch. Answers
-- the lines for the run log (empty when nothing was staged): how many returns came in and how
-- many staged rows were refused, then each refusal.
CREATE OR REPLACE FUNCTION FA_Devolucion_desde_pv(p_maquina text DEFAULT NULL, p_id_lote text DEFAULT NULL)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER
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
    v_sc_usado tid[] := '{}';
    v_ids      bigint[] := '{}';
    v_notas    text[] := '{}';
    v_hechas   integer := 0;
    v_aviso    text;
    r          record;
BEGIN
    PERFORM public.fa_valida_consolidacion();
    -- A second run of the same batch waits for the first to end, then finds it taken.
    IF p_id_lote IS NOT NULL THEN
        PERFORM pg_advisory_xact_lock(hashtext('FA_Devolucion_desde_pv'), hashtext(coalesce(p_maquina, '') || '/' || p_id_lote));
    END IF;
    IF p_id_lote IS NOT NULL
       AND (EXISTS (SELECT 1 FROM public.FA_DEVOLUCION_PV WHERE MAQUINA IS NOT DISTINCT FROM p_maquina AND ID_LOTE = p_id_lote)
            OR EXISTS (SELECT 1 FROM public.FA_DEVOLUCION_PV_ERROR
                        WHERE MAQUINA IS NOT DISTINCT FROM p_maquina AND ID_LOTE = p_id_lote)) THEN
        v_aviso := format('Las devoluciones del lote %s de %s ya fueron procesadas', p_id_lote, p_maquina);
        RAISE NOTICE '%', v_aviso;
        RETURN v_aviso;
    END IF;

    FOR d IN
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
        SELECT CODIGO_EMPRESA AS codigo_empresa, CODIGO_SUCURSAL AS codigo_sucursal, SECUENCIA_INGRESO AS secuencia_ingreso,
               FECHA_DEVOLUCION AS fecha_devolucion, CODIGO_CLIENTE AS codigo_cliente, nivel, CODIGO_MONEDA AS codigo_moneda,
               TASA_CLIENTE AS tasa_cliente, TASA_MONEDA_BASE AS tasa_moneda_base, TASA_DOLAR AS tasa_dolar, serie, factura,
               de_venta, jsonb_agg(linea ORDER BY linea->>'producto', linea->>'um') AS lineas
          FROM lineas
         GROUP BY CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, FECHA_DEVOLUCION, CODIGO_CLIENTE, nivel, CODIGO_MONEDA,
                  TASA_CLIENTE, TASA_MONEDA_BASE, TASA_DOLAR, serie, factura, de_venta, devolucion
         ORDER BY CODIGO_EMPRESA, CODIGO_SUCURSAL, de_venta DESC, SECUENCIA_INGRESO, FECHA_DEVOLUCION, CODIGO_CLIENTE, devolucion
    LOOP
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
            v_hechas := v_hechas + 1;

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
               AND sc.ctid <> ALL (v_sc_usado);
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
        v_sc_usado := v_sc_usado || coalesce(v_sc, '{}');

        -- A return refused whole refuses the lines that were not refused on their own.
        IF v_motivo IS NOT NULL THEN
            SELECT v_errores || coalesce(jsonb_agg(jsonb_build_object('linea', x.value, 'motivo', v_motivo)), '[]')
              INTO v_errores
              FROM jsonb_array_elements(d.lineas) x
             WHERE NOT EXISTS (SELECT 1 FROM jsonb_array_elements(v_errores) y WHERE y.value->'linea' = x.value);
        END IF;
        FOR r IN SELECT value->'linea' AS linea, value->>'motivo' AS motivo FROM jsonb_array_elements(v_errores) LOOP
            v_aviso := format('%s %s de la sucursal %s no registrada en la central (producto %s, %s %s): %s',
                              CASE WHEN d.de_venta THEN 'Devolución de la venta' ELSE 'Devolución por vale, envío' END,
                              d.secuencia_ingreso, rtrim(d.codigo_sucursal), r.linea->>'producto', r.linea->>'cantidad',
                              r.linea->>'um', r.motivo);
            RAISE NOTICE '%', v_aviso;
            v_notas := v_notas || v_aviso;
            WITH ins AS (
                INSERT INTO public.FA_DEVOLUCION_PV_ERROR (MAQUINA, ID_LOTE, CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO,
                                                           FECHA_DEVOLUCION, CODIGO_CLIENTE, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_BODEGA,
                                                           CODIGO_UBICA, CODIGO_NIVEL_PRECIO, CODIGO_MONEDA, CANTIDAD_UM, VALOR_MOTIVO,
                                                           TASA_CLIENTE, TASA_MONEDA_BASE, TASA_DOLAR, PORCENTAJE_APLICADO, CODIGO_SERIE,
                                                           NUMERO_FACTURA, MOTIVO_ERROR)
                SELECT p_maquina, p_id_lote, t.CODIGO_EMPRESA, t.CODIGO_SUCURSAL, t.SECUENCIA_INGRESO, t.FECHA_DEVOLUCION,
                       t.CODIGO_CLIENTE, t.CODIGO_PRODUCTO, t.CODIGO_UM, t.CODIGO_BODEGA, t.CODIGO_UBICA, t.CODIGO_NIVEL_PRECIO,
                       t.CODIGO_MONEDA, t.CANTIDAD_UM, t.VALOR_MOTIVO, t.TASA_CLIENTE, t.TASA_MONEDA_BASE, t.TASA_DOLAR,
                       t.PORCENTAJE_APLICADO, d.serie, d.factura, r.motivo
                  FROM public.TM_FA_FACTURA_DEVOLUCION t
                 WHERE t.ctid = ANY (ARRAY(SELECT jsonb_array_elements_text(r.linea->'filas')::tid))
                RETURNING ID_ERROR)
            SELECT v_ids || coalesce(array_agg(ID_ERROR), '{}') INTO v_ids FROM ins;
        END LOOP;
    END LOOP;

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
         WHERE sc.ctid <> ALL (v_sc_usado)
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
