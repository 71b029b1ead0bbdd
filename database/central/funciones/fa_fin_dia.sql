-- The central end of day of one store batch: its files are loaded into the TM_FA_ staging tables
-- and consolidated, all in the caller's one transaction, by FA_Consolida_Lote: the store's
-- clients merged into the client master, its number ranges advanced, its invoices with their
-- lines and payments, its cash closings and deposits copied, its invoices posted (goods out of
-- stock), its returns processed, and the staging tables emptied again. A batch whose id was
-- consolidated before is skipped whole, and a row the centre took before under another id is
-- skipped alone (fa_fin_dia_filas_tomadas); any failure undoes the whole batch.

-- Every piece of the consolidation, called alone or by FA_Consolida_Lote, refuses in the same words a
-- login that is not of the exchange, before it touches a staging table.
CREATE OR REPLACE FUNCTION fa_valida_consolidacion()
RETURNS void LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT public.kvl_valida_intercambio('Usted no posee acceso para consolidar el fin de día de las tiendas')
$$;

-- The staging tables, one per file of a store's batch (the file is the machine's name, "_", the
-- table's name in capitals and ".Kvl"). The two of the returns belong to the returns'
-- consolidation and may be installed after this file, so they are looked up when a function runs.
CREATE OR REPLACE FUNCTION fa_fin_dia_temporales()
RETURNS text[] LANGUAGE sql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT ARRAY['tm_fa_factura_det', 'tm_fa_cliente', 'tm_fa_punto_venta_cuadre', 'tm_fa_punto_venta_deposito',
                 'tm_fa_serie_correlativo', 'tm_fa_factura_enc', 'tm_fa_factura_obs', 'tm_fa_factura_descuento',
                 'tm_fa_factura_otros', 'tm_fa_factura_cheque', 'tm_fa_factura_reserva', 'tm_fa_factura_devolucion',
                 'tm_fa_factura_det_subcodigo', 'tm_fa_factura_reserva_subcodigo', 'tm_fa_factura_devolucion_subcodigo',
                 'tm_fa_factura_tc']
$$;

-- Empties the staging tables.
CREATE OR REPLACE FUNCTION FA_Inicializa_Temporales()
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_tabla text;
BEGIN
    PERFORM public.fa_valida_consolidacion();
    FOREACH v_tabla IN ARRAY fa_fin_dia_temporales() LOOP
        CONTINUE WHEN v_tabla LIKE 'tm_fa_factura_devolucion%' AND to_regclass('public.' || v_tabla) IS NULL;
        EXECUTE format('DELETE FROM public.%I', v_tabla);
    END LOOP;
END $$;

-- The staged returns take the client code of their staged invoice.
CREATE OR REPLACE FUNCTION fa_fin_dia_clientes_devoluciones()
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_tabla text;
BEGIN
    PERFORM public.fa_valida_consolidacion();
    FOREACH v_tabla IN ARRAY ARRAY['tm_fa_factura_devolucion_subcodigo', 'tm_fa_factura_devolucion'] LOOP
        CONTINUE WHEN to_regclass('public.' || v_tabla) IS NULL;
        EXECUTE format('UPDATE public.%I d SET CODIGO_CLIENTE = e.CODIGO_CLIENTE FROM public.TM_FA_FACTURA_ENC e '
                       'WHERE e.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = d.CODIGO_SUCURSAL '
                       'AND e.SECUENCIA_INGRESO = d.SECUENCIA_INGRESO', v_tabla);
    END LOOP;
END $$;

-- ---------------------------------------------------------------------------------------------
-- The client merge. A store client without a central code (0) whose tax identity the company
-- knows is that client; the others become new clients of their company, numbered after its
-- highest code with the client table locked (no other program adds a client meanwhile), with the
-- company's defaults for new clients: without them the batch fails. A known client takes the
-- store's name, short name, address and telephone, and the identity the store sent its invoice
-- name and address. Then every staged invoice without a code whose identity is known takes that
-- client, and the staged returns their invoice's client. Answers how many clients it created.
CREATE OR REPLACE FUNCTION FA_Importa_Clientes_PV()
RETURNS integer LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_empresa char(5);
    v_nuevos  integer := 0;
    v_espera  text := pg_catalog.current_setting('lock_timeout');
BEGIN
    PERFORM public.fa_valida_consolidacion();
    -- Taken before the first write to the clients, so that two consolidations never wait for
    -- each other's stronger lock.
    IF EXISTS (SELECT 1 FROM TM_FA_CLIENTE) THEN
        LOCK TABLE GN_CLIENTE IN SHARE ROW EXCLUSIVE MODE;
    END IF;
    -- Another consolidation no longer holds a client; a login's open transaction may, and is not
    -- waited for long (FA_Consolida_Lote names him). A local setting lasts to the transaction's
    -- end, not the function's: it is put back before returning.
    PERFORM pg_catalog.set_config('lock_timeout', '5s', true);
    UPDATE TM_FA_FACTURA_ENC SET CODIGO_CLIENTE = 0 WHERE CODIGO_CLIENTE IS NULL;

    UPDATE TM_FA_CLIENTE t
       SET CODIGO_CLIENTE = (SELECT min(n.CODIGO_CLIENTE) FROM GN_CLIENTE_NIT n
                              WHERE n.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND n.NIT_CLIENTE = t.NIT_CLIENTE)
     WHERE t.CODIGO_CLIENTE = 0
       AND EXISTS (SELECT 1 FROM GN_CLIENTE_NIT n WHERE n.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND n.NIT_CLIENTE = t.NIT_CLIENTE);

    -- Known clients: of several rows of one client, the one of the lowest identity gives the
    -- client's own data. A name the store left empty keeps the central one.
    UPDATE GN_CLIENTE c
       SET NOMBRE_CLIENTE = coalesce(nullif(btrim(t.NOMBRE_FACTURA), ''), c.NOMBRE_CLIENTE),
           NOMBRE_CORTO_CLIENTE = CASE WHEN nullif(btrim(t.NOMBRE_FACTURA), '') IS NULL THEN c.NOMBRE_CORTO_CLIENTE
                                       ELSE left(t.NOMBRE_FACTURA, 20) END,
           DIRECCION_CLIENTE = nullif(t.DIRECCION_FACTURA, ''),
           TELEFONO_CLIENTE = nullif(btrim(t.TELEFONO_CLIENTE), ''),
           ULTIMO_MANTENIMIENTO = LOCALTIMESTAMP
      FROM (SELECT DISTINCT ON (CODIGO_EMPRESA, CODIGO_CLIENTE) *
              FROM TM_FA_CLIENTE
             WHERE CODIGO_CLIENTE <> 0
             ORDER BY CODIGO_EMPRESA, CODIGO_CLIENTE, NIT_CLIENTE) t
     WHERE c.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND c.CODIGO_CLIENTE = t.CODIGO_CLIENTE;
    -- Each identity keeps its own invoice name and address: only the one the store sent changes.
    UPDATE GN_CLIENTE_NIT n
       SET NOMBRE_FACTURA = nullif(t.NOMBRE_FACTURA, ''),
           DIRECCION_FACTURA = nullif(t.DIRECCION_FACTURA, '')
      FROM TM_FA_CLIENTE t
     WHERE t.CODIGO_CLIENTE <> 0 AND n.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND n.CODIGO_CLIENTE = t.CODIGO_CLIENTE
       AND n.NIT_CLIENTE = t.NIT_CLIENTE;
    DELETE FROM TM_FA_CLIENTE WHERE CODIGO_CLIENTE <> 0;

    IF EXISTS (SELECT 1 FROM TM_FA_CLIENTE) THEN
        SELECT t.CODIGO_EMPRESA INTO v_empresa
          FROM TM_FA_CLIENTE t
         WHERE NOT EXISTS (SELECT 1 FROM GN_CLIENTE_OMISION o WHERE o.CODIGO_EMPRESA = t.CODIGO_EMPRESA)
         ORDER BY 1
         LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION 'La empresa % no tiene los valores por omisión de los clientes nuevos: no se pueden crear los clientes de la tienda',
                rtrim(v_empresa);
        END IF;
        IF EXISTS (SELECT 1 FROM TM_FA_CLIENTE WHERE btrim(NIT_CLIENTE) = '') THEN
            RAISE EXCEPTION 'La tienda envió un cliente nuevo sin NIT';
        END IF;

        -- The new codes worked out once: joined as a subquery, the planner could number them all
        -- again for every staged client.
        WITH x AS MATERIALIZED (
            SELECT n.CODIGO_EMPRESA, n.NIT_CLIENTE,
                   coalesce((SELECT max(c.CODIGO_CLIENTE) FROM GN_CLIENTE c WHERE c.CODIGO_EMPRESA = n.CODIGO_EMPRESA), 0)
                   + row_number() OVER (PARTITION BY n.CODIGO_EMPRESA ORDER BY n.NIT_CLIENTE) AS CODIGO_CLIENTE
              FROM (SELECT DISTINCT CODIGO_EMPRESA, NIT_CLIENTE FROM TM_FA_CLIENTE) n)
        UPDATE TM_FA_CLIENTE t
           SET CODIGO_CLIENTE = x.CODIGO_CLIENTE
          FROM x
         WHERE t.CODIGO_EMPRESA = x.CODIGO_EMPRESA AND t.NIT_CLIENTE = x.NIT_CLIENTE;

        -- A client the store gave no name is named by its tax identity.
        INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, NOMBRE_CORTO_CLIENTE, TELEFONO_CLIENTE,
                                DIRECCION_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE, SALDO_CLIENTE, EXENTO_IVA,
                                IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, DESCUENTO_CLIENTE, CODIGO_CLASE,
                                CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, CODIGO_CONDICION, PAGA_EN_CHEQUES, ESTADO_CLIENTE,
                                ULTIMO_MANTENIMIENTO)
        SELECT DISTINCT ON (t.CODIGO_EMPRESA, t.CODIGO_CLIENTE)
               t.CODIGO_EMPRESA, t.CODIGO_CLIENTE,
               coalesce(nullif(btrim(t.NOMBRE_FACTURA), ''), btrim(t.NIT_CLIENTE)),
               left(coalesce(nullif(btrim(t.NOMBRE_FACTURA), ''), btrim(t.NIT_CLIENTE)), 20),
               nullif(btrim(t.TELEFONO_CLIENTE), ''), nullif(t.DIRECCION_FACTURA, ''), LOCALTIMESTAMP::date,
               o.LIMITE_CREDITO_CLIENTE, 0, o.EXENTO_IVA, o.IVA_EN_PRECIO, o.UBICACION_CLIENTE, o.TIPO_CLIENTE,
               o.DESCUENTO_CLIENTE, o.CODIGO_CLASE, o.CODIGO_MONEDA, o.CODIGO_NIVEL_PRECIO, o.CODIGO_CONDICION,
               o.PAGA_EN_CHEQUES, 'A', LOCALTIMESTAMP
          FROM TM_FA_CLIENTE t
          JOIN GN_CLIENTE_OMISION o ON o.CODIGO_EMPRESA = t.CODIGO_EMPRESA
         ORDER BY t.CODIGO_EMPRESA, t.CODIGO_CLIENTE, t.NOMBRE_FACTURA DESC;
        GET DIAGNOSTICS v_nuevos = ROW_COUNT;

        INSERT INTO GN_CLIENTE_NIT (CODIGO_EMPRESA, CODIGO_CLIENTE, NIT_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA)
        SELECT DISTINCT ON (CODIGO_EMPRESA, CODIGO_CLIENTE)
               CODIGO_EMPRESA, CODIGO_CLIENTE, NIT_CLIENTE, nullif(NOMBRE_FACTURA, ''), nullif(DIRECCION_FACTURA, '')
          FROM TM_FA_CLIENTE
         ORDER BY CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_FACTURA DESC;
    END IF;

    -- The invoices: the identity's client, new or known; one the centre does not know keeps 0.
    UPDATE TM_FA_FACTURA_ENC e
       SET CODIGO_CLIENTE = (SELECT min(n.CODIGO_CLIENTE) FROM GN_CLIENTE_NIT n
                              WHERE n.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND n.NIT_CLIENTE = e.NIT_CLIENTE)
     WHERE e.CODIGO_CLIENTE = 0
       AND EXISTS (SELECT 1 FROM GN_CLIENTE_NIT n WHERE n.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND n.NIT_CLIENTE = e.NIT_CLIENTE);
    PERFORM fa_fin_dia_clientes_devoluciones();
    PERFORM pg_catalog.set_config('lock_timeout', v_espera, true);
    RETURN v_nuevos;
END $$;

-- ---------------------------------------------------------------------------------------------
-- A store's batch holds only the store's rows. The store is a branch (p_empresa, p_sucursal), and
-- one store database may serve several tills on computers of their own, whose rows all travel in
-- the batch of whichever computer sends it: every staged row is of that company and branch;
-- closings, deposits and invoices are of a till the centre has in the branch (whatever computer it
-- names: the store may have renamed its own); invoices are in a series of the branch that its
-- tills number (kvl_serie_de_cajas), or one a till was numbering when the centre handed it to the
-- office (the centre holds store invoices of it, or the office has made none in it and the batch's
-- range shows the store numbered it), never in a series the office numbers, and within a range of
-- the series (the centre's or one the batch brings); clients are of the company; the lines, payments, reservations and
-- subcodes of an invoice come with its header; a closing or deposit comes once, or again with the
-- same values. The first row of anything else refuses the whole batch, naming its file and line.
-- Every till keeps the ranges of all its branch's series: the ranges of a series the store did not
-- number are left out, never applied (the office's ranges, and its edits of them, stay as they
-- are). One statement per staged table, before the consolidation writes anything.
DROP FUNCTION IF EXISTS fa_fin_dia_valida_lote(text);
CREATE OR REPLACE FUNCTION fa_fin_dia_valida_lote(p_maquina text, p_empresa char(5), p_sucursal char(5))
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_tienda   text := format('la sucursal %s de la empresa %s', rtrim(p_sucursal), rtrim(p_empresa));
    v_tabla    text;
    v_cuenta   bigint;
    v_caja     boolean;
    v_filas    boolean;
    v_motivo   text;
    v_destino  text;
    v_columnas text[];
    r          record;
BEGIN
    -- A value outside the rules of the central table a file goes into is refused with its line and
    -- column, before the table's own refusal would name neither. An empty file has nothing to refuse:
    -- its rules are not looked up.
    FOREACH v_tabla IN ARRAY fa_fin_dia_temporales() LOOP
        v_destino := CASE v_tabla WHEN 'tm_fa_cliente' THEN 'gn_cliente' WHEN 'tm_fa_serie_correlativo' THEN 'gn_serie_correlativo'
                                  WHEN 'tm_fa_punto_venta_cuadre' THEN 'gn_punto_venta_cuadre'
                                  WHEN 'tm_fa_punto_venta_deposito' THEN 'gn_punto_venta_deposito'
                                  ELSE substr(v_tabla, 4) END;
        CONTINUE WHEN to_regclass('public.' || v_tabla) IS NULL OR to_regclass('public.' || v_destino) IS NULL;
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM public.%I)', v_tabla) INTO v_filas;
        CONTINUE WHEN NOT v_filas;
        SELECT array_agg(t.attname::text ORDER BY t.attnum) INTO v_columnas
          FROM pg_attribute t
          JOIN pg_attribute d ON d.attrelid = to_regclass('public.' || v_destino) AND d.attname = t.attname
                             AND d.attnum > 0 AND NOT d.attisdropped
         WHERE t.attrelid = to_regclass('public.' || v_tabla) AND t.attnum > 0 AND NOT t.attisdropped;
        CONTINUE WHEN v_columnas IS NULL;
        SELECT * INTO r
          FROM kvl_carga_fila_rechazada(to_regclass('public.' || v_destino),
                                        format('SELECT %s, LINEA_ARCHIVO FROM public.%I',
                                               (SELECT string_agg(quote_ident(x), ', ') FROM unnest(v_columnas) x), v_tabla),
                                        v_columnas);
        IF r.motivo IS NOT NULL THEN
            PERFORM fa_fin_dia_rechaza_fila(p_maquina, v_tabla, r.linea, r.motivo);
        END IF;
    END LOOP;

    -- Every row but the clients': the store's branch; closings, deposits and invoices: a till of
    -- it. The till's condition and columns are fixed texts.
    FOREACH v_tabla IN ARRAY fa_fin_dia_temporales() LOOP
        CONTINUE WHEN v_tabla = 'tm_fa_cliente' OR to_regclass('public.' || v_tabla) IS NULL;
        v_caja := v_tabla IN ('tm_fa_punto_venta_cuadre', 'tm_fa_punto_venta_deposito', 'tm_fa_factura_enc');
        EXECUTE format('SELECT t.LINEA_ARCHIVO AS linea, rtrim(t.CODIGO_EMPRESA) AS empresa, rtrim(t.CODIGO_SUCURSAL) AS sucursal, '
                       '(t.CODIGO_EMPRESA, t.CODIGO_SUCURSAL) IS NOT DISTINCT FROM ($1, $2) AS propia, %s AS punto, %s AS que '
                       'FROM public.%I t '
                       'WHERE (t.CODIGO_EMPRESA, t.CODIGO_SUCURSAL) IS DISTINCT FROM ($1, $2)%s '
                       'ORDER BY t.LINEA_ARCHIVO LIMIT 1',
                       CASE WHEN v_caja THEN 'rtrim(t.CODIGO_PUNTO_VENTA)' ELSE 'NULL::text' END,
                       CASE v_tabla WHEN 'tm_fa_factura_enc' THEN format('format(%L, coalesce(t.NUMERO_FACTURA::text, %L), '
                                                                         'coalesce(nullif(rtrim(t.CODIGO_SERIE), %L), %L))',
                                                                         'la factura %s de la serie %s', '(sin número)', '',
                                                                         '(ninguna)')
                                    WHEN 'tm_fa_punto_venta_cuadre' THEN '''el cuadre '' || t.CORRELATIVO_CUADRE'
                                    WHEN 'tm_fa_punto_venta_deposito' THEN '''el depósito del cuadre '' || t.CORRELATIVO_CUADRE'
                                    ELSE 'NULL::text' END,
                       v_tabla,
                       CASE WHEN v_caja THEN ' OR NOT EXISTS (SELECT 1 FROM public.GN_PUNTO_VENTA p WHERE p.CODIGO_EMPRESA = $1 '
                                             'AND p.CODIGO_SUCURSAL = $2 AND p.CODIGO_PUNTO_VENTA = t.CODIGO_PUNTO_VENTA)'
                            ELSE '' END)
           INTO r USING p_empresa, p_sucursal;
        GET DIAGNOSTICS v_cuenta = ROW_COUNT;
        IF v_cuenta > 0 THEN
            PERFORM fa_fin_dia_rechaza_fila(p_maquina, v_tabla, r.linea, CASE
                WHEN NOT r.propia THEN format('la fila es de la sucursal %s de la empresa %s y el lote es de %s',
                                              coalesce(r.sucursal, '(ninguna)'), coalesce(r.empresa, '(ninguna)'), v_tienda)
                ELSE format('%s es del punto de venta %s, que %s no tiene en la central', r.que, coalesce(r.punto, '(ninguno)'),
                            v_tienda) END);
        END IF;
    END LOOP;

    SELECT t.LINEA_ARCHIVO AS linea, rtrim(t.NIT_CLIENTE) AS nit, rtrim(t.CODIGO_EMPRESA) AS empresa INTO r
      FROM TM_FA_CLIENTE t
     WHERE t.CODIGO_EMPRESA IS DISTINCT FROM p_empresa
     ORDER BY t.LINEA_ARCHIVO
     LIMIT 1;
    IF FOUND THEN
        PERFORM fa_fin_dia_rechaza_fila(p_maquina, 'tm_fa_cliente', r.linea,
            format('el cliente de NIT %s es de la empresa %s y el lote es de %s', r.nit, coalesce(r.empresa, '(ninguna)'), v_tienda));
    END IF;

    -- The invoices' series and numbers. Every row is of the store's branch by now.
    SELECT x.* INTO r
      FROM (SELECT t.LINEA_ARCHIVO AS linea, coalesce(nullif(rtrim(t.CODIGO_SERIE), ''), '(ninguna)') AS serie,
                   coalesce(t.NUMERO_FACTURA::text, '(sin número)') AS numero,
                   EXISTS (SELECT 1 FROM GN_SERIE s
                            WHERE s.CODIGO_EMPRESA = p_empresa AND s.CODIGO_SUCURSAL = p_sucursal AND s.CODIGO_SERIE = t.CODIGO_SERIE)
                       AS existe,
                   -- A series no till names is taken only as one a till was numbering when the
                   -- office took it: the centre holds store invoices of it, or the office has
                   -- made none in it and the batch's copy of the range moved past the centre's.
                   (kvl_serie_de_cajas(p_empresa, p_sucursal, t.CODIGO_SERIE)
                    OR EXISTS (SELECT 1 FROM FA_FACTURA_ENC f
                                WHERE f.CODIGO_EMPRESA = p_empresa AND f.CODIGO_SUCURSAL = p_sucursal
                                  AND f.CODIGO_SERIE = t.CODIGO_SERIE AND f.ORIGEN_FACTURA = 'V')
                    OR (NOT EXISTS (SELECT 1 FROM FA_FACTURA_ENC f
                                     WHERE f.CODIGO_EMPRESA = p_empresa AND f.CODIGO_SUCURSAL = p_sucursal
                                       AND f.CODIGO_SERIE = t.CODIGO_SERIE AND f.ORIGEN_FACTURA = 'C')
                        AND EXISTS (SELECT 1 FROM TM_FA_SERIE_CORRELATIVO g
                                      LEFT JOIN GN_SERIE_CORRELATIVO c
                                        ON c.CODIGO_EMPRESA = g.CODIGO_EMPRESA AND c.CODIGO_SUCURSAL = g.CODIGO_SUCURSAL
                                       AND c.CODIGO_SERIE = g.CODIGO_SERIE AND c.SECUENCIA = g.SECUENCIA
                                     WHERE g.CODIGO_EMPRESA = p_empresa AND g.CODIGO_SUCURSAL = p_sucursal
                                       AND g.CODIGO_SERIE = t.CODIGO_SERIE
                                       AND t.NUMERO_FACTURA BETWEEN g.NUMERO_INI AND g.NUMERO_FIN
                                       AND g.NUMERO_ACT >= t.NUMERO_FACTURA AND g.NUMERO_ACT > coalesce(c.NUMERO_ACT, 0)))) AS de_caja,
                   -- A manual series has no ranges: the cashier typed the number. Manual as the
                   -- store had it when it invoiced, though the office may have made it automatic since.
                   fa_fin_dia_serie_manual(p_empresa, p_sucursal, t.CODIGO_SERIE, t.FECHA_CREACION) AS manual,
                   EXISTS (SELECT 1 FROM TM_FA_SERIE_CORRELATIVO g
                            WHERE g.CODIGO_EMPRESA = p_empresa AND g.CODIGO_SUCURSAL = p_sucursal AND g.CODIGO_SERIE = t.CODIGO_SERIE
                              AND t.NUMERO_FACTURA BETWEEN g.NUMERO_INI AND g.NUMERO_FIN) AS en_rango_lote,
                   EXISTS (SELECT 1 FROM GN_SERIE_CORRELATIVO g
                            WHERE g.CODIGO_EMPRESA = p_empresa AND g.CODIGO_SUCURSAL = p_sucursal AND g.CODIGO_SERIE = t.CODIGO_SERIE
                              AND t.NUMERO_FACTURA BETWEEN g.NUMERO_INI AND g.NUMERO_FIN) AS en_rango_central
              FROM TM_FA_FACTURA_ENC t) x
     WHERE NOT (x.existe AND x.de_caja AND (x.manual OR x.en_rango_lote OR x.en_rango_central))
     ORDER BY x.linea
     LIMIT 1;
    IF FOUND THEN
        v_motivo := CASE
            WHEN NOT r.existe THEN format('la factura %s de la serie %s es de una serie que %s no tiene en la central', r.numero, r.serie,
                                          v_tienda)
            WHEN NOT r.de_caja THEN format('la factura %s de la serie %s de la sucursal %s es de una serie que numera la oficina '
                                           'central: ningún punto de venta de la sucursal la tiene', r.numero, r.serie,
                                           rtrim(p_sucursal))
            ELSE format('la factura %s de la serie %s de la sucursal %s está fuera de los rangos de la serie', r.numero, r.serie,
                        rtrim(p_sucursal)) END;
        PERFORM fa_fin_dia_rechaza_fila(p_maquina, 'tm_fa_factura_enc', r.linea, v_motivo);
    END IF;

    -- The rows of an invoice travel with its header: one whose header the batch lacks (its header
    -- file empty or cut short) would be dropped, and the store has it marked as sent.
    FOREACH v_tabla IN ARRAY ARRAY['tm_fa_factura_det', 'tm_fa_factura_obs', 'tm_fa_factura_descuento', 'tm_fa_factura_otros',
                                   'tm_fa_factura_cheque', 'tm_fa_factura_tc', 'tm_fa_factura_reserva',
                                   'tm_fa_factura_det_subcodigo', 'tm_fa_factura_reserva_subcodigo'] LOOP
        EXECUTE format('SELECT t.LINEA_ARCHIVO AS linea, t.SECUENCIA_INGRESO AS secuencia FROM public.%I t '
                       'WHERE NOT EXISTS (SELECT 1 FROM public.TM_FA_FACTURA_ENC e WHERE e.CODIGO_EMPRESA = t.CODIGO_EMPRESA '
                       'AND e.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL AND e.SECUENCIA_INGRESO = t.SECUENCIA_INGRESO) '
                       'ORDER BY t.LINEA_ARCHIVO LIMIT 1', v_tabla)
           INTO r;
        GET DIAGNOSTICS v_cuenta = ROW_COUNT;
        IF v_cuenta > 0 THEN
            PERFORM fa_fin_dia_rechaza_fila(p_maquina, v_tabla, r.linea,
                format('la venta %s de la sucursal %s no viene en %s_TM_FA_FACTURA_ENC.Kvl', coalesce(r.secuencia::text, '(ninguna)'),
                       rtrim(p_sucursal), btrim(p_maquina)));
        END IF;
    END LOOP;

    -- A closing or a deposit twice under one key with other values: the later row is refused.
    FOREACH v_tabla IN ARRAY ARRAY['tm_fa_punto_venta_cuadre', 'tm_fa_punto_venta_deposito'] LOOP
        EXECUTE format('SELECT t.LINEA_ARCHIVO AS linea, t.CORRELATIVO_CUADRE AS cuadre, rtrim(t.CODIGO_PUNTO_VENTA) AS punto, '
                       'rtrim(t.CODIGO_MONEDA) AS moneda, u.LINEA_ARCHIVO AS otra FROM public.%1$I t '
                       'JOIN public.%1$I u ON u.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND u.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL '
                       'AND u.CODIGO_PUNTO_VENTA = t.CODIGO_PUNTO_VENTA AND u.CODIGO_MONEDA = t.CODIGO_MONEDA '
                       'AND u.CORRELATIVO_CUADRE = t.CORRELATIVO_CUADRE '
                       'AND (coalesce(u.LINEA_ARCHIVO, 0), u.ctid) < (coalesce(t.LINEA_ARCHIVO, 0), t.ctid) '
                       'WHERE to_jsonb(u) - %2$L IS DISTINCT FROM to_jsonb(t) - %2$L '
                       'ORDER BY t.LINEA_ARCHIVO, u.LINEA_ARCHIVO LIMIT 1', v_tabla, 'linea_archivo')
           INTO r;
        GET DIAGNOSTICS v_cuenta = ROW_COUNT;
        IF v_cuenta > 0 THEN
            PERFORM fa_fin_dia_rechaza_fila(p_maquina, v_tabla, r.linea,
                format('%s %s del punto de venta %s en %s ya viene en la línea %s con otros valores',
                       CASE v_tabla WHEN 'tm_fa_punto_venta_cuadre' THEN 'el cuadre' ELSE 'el depósito del cuadre' END,
                       r.cuadre, r.punto, r.moneda, coalesce(r.otra::text, 'desconocida')));
        END IF;
    END LOOP;

    -- The series the store numbers: its tills' at the centre, and those its invoices were numbered
    -- in. Their ranges move (the current number and the state) within the limits the centre will
    -- have: its own, or those the store corrected (fa_fin_dia_rangos_tienda).
    SELECT t.LINEA_ARCHIVO AS linea, t.SECUENCIA AS secuencia, rtrim(t.CODIGO_SERIE) AS serie, t.NUMERO_ACT AS actual,
           a.r_numero_ini AS inicio, a.r_numero_fin AS fin INTO r
      FROM TM_FA_SERIE_CORRELATIVO t
      JOIN GN_SERIE_CORRELATIVO g
        ON g.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND g.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL
       AND g.CODIGO_SERIE = t.CODIGO_SERIE AND g.SECUENCIA = t.SECUENCIA
      JOIN fa_fin_dia_rangos_tienda(p_maquina) a
        ON a.r_empresa = t.CODIGO_EMPRESA AND a.r_sucursal = t.CODIGO_SUCURSAL
       AND a.r_serie = t.CODIGO_SERIE AND a.r_secuencia = t.SECUENCIA
     WHERE t.NUMERO_ACT > coalesce(g.NUMERO_ACT, 0) AND t.NUMERO_ACT NOT BETWEEN a.r_numero_ini AND a.r_numero_fin
       AND (kvl_serie_de_cajas(t.CODIGO_EMPRESA, t.CODIGO_SUCURSAL, t.CODIGO_SERIE)
            OR EXISTS (SELECT 1 FROM TM_FA_FACTURA_ENC e
                        WHERE e.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL
                          AND e.CODIGO_SERIE = t.CODIGO_SERIE))
     ORDER BY t.LINEA_ARCHIVO
     LIMIT 1;
    IF FOUND THEN
        PERFORM fa_fin_dia_rechaza_fila(p_maquina, 'tm_fa_serie_correlativo', r.linea,
            format('el rango %s de la serie %s de la sucursal %s llegó con el número actual %s, fuera de los números %s a %s que '
                   'tiene en la central', r.secuencia, r.serie, rtrim(p_sucursal), r.actual, r.inicio, r.fin));
    END IF;

    DELETE FROM TM_FA_SERIE_CORRELATIVO t
     WHERE NOT kvl_serie_de_cajas(t.CODIGO_EMPRESA, t.CODIGO_SUCURSAL, t.CODIGO_SERIE)
       AND NOT EXISTS (SELECT 1 FROM TM_FA_FACTURA_ENC e
                        WHERE e.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL
                          AND e.CODIGO_SERIE = t.CODIGO_SERIE);
END $$;

-- Refuses the batch for one staged row: its file, as the end-of-day job names it after the machine
-- and the table, its line, and why.
CREATE OR REPLACE FUNCTION fa_fin_dia_rechaza_fila(p_maquina text, p_tabla text, p_linea integer, p_motivo text)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    RAISE EXCEPTION '%_%.Kvl, línea %: %: el lote no se consolida', btrim(p_maquina), upper(p_tabla),
        coalesce(p_linea::text, 'desconocida'), p_motivo;
END $$;

-- ---------------------------------------------------------------------------------------------
-- A staged table (ranges or invoices) naming a series the centre does not have fails the batch in
-- words, before the key of the central table would: with the batch's machine, naming the file
-- and the line.
DROP FUNCTION IF EXISTS fa_fin_dia_valida_series(text);
CREATE OR REPLACE FUNCTION fa_fin_dia_valida_series(p_tabla text, p_maquina text DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_sucursal text;
    v_serie    text;
    v_linea    integer;
BEGIN
    EXECUTE format('SELECT rtrim(t.CODIGO_SUCURSAL), rtrim(t.CODIGO_SERIE), t.LINEA_ARCHIVO FROM public.%I t '
                   'WHERE NOT EXISTS (SELECT 1 FROM public.GN_SERIE s WHERE s.CODIGO_EMPRESA = t.CODIGO_EMPRESA '
                   'AND s.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL AND s.CODIGO_SERIE = t.CODIGO_SERIE) '
                   'ORDER BY t.LINEA_ARCHIVO LIMIT 1', p_tabla)
       INTO v_sucursal, v_serie, v_linea;
    IF v_serie IS NOT NULL AND nullif(btrim(p_maquina), '') IS NOT NULL THEN
        PERFORM fa_fin_dia_rechaza_fila(p_maquina, p_tabla, v_linea,
                                        format('la serie %s de la sucursal %s no existe en la central', v_serie, v_sucursal));
    ELSIF v_serie IS NOT NULL THEN
        RAISE EXCEPTION 'La serie % de la sucursal % no existe en la central', v_serie, v_sucursal;
    END IF;
END $$;

-- A note for the run log on one staged row the consolidation leaves out, or of which it leaves a
-- value out: its file, as the end-of-day job names it after the machine and the table, its line,
-- the column, and why. The rest of the batch goes on.
CREATE OR REPLACE FUNCTION fa_fin_dia_nota_fila(p_maquina text, p_tabla text, p_linea integer, p_columna text, p_motivo text)
RETURNS text LANGUAGE sql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT format('%s%s.Kvl, línea %s, columna %s: %s', coalesce(nullif(btrim(p_maquina), '') || '_', ''), upper(p_tabla),
                  coalesce(p_linea::text, 'desconocida'), upper(p_columna), p_motivo)
$$;

-- The start-of-day batch the store had loaded when it wrote the batch being consolidated, as its
-- signed manifest names it (FA_Consolida_Lote sets it for its own transaction); Null when the
-- batch names none (a store that has not loaded one yet, or an older program).
CREATE OR REPLACE FUNCTION fa_fin_dia_inicio_dia()
RETURNS text LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT nullif(btrim(current_setting('kvl.fa_inicio_dia', true)), '')
$$;

-- What the store had been sent of its ranges, the columns a store may correct, and when: from the
-- start of day it had loaded (GN_INICIO_DIA_RANGO), or, when the batch names none, from what the
-- centre last sent the store (GN_SERIE_CORRELATIVO_ENVIADO). A batch naming a start of day the
-- centre has no record of has nothing here: nothing it carries is taken as the store's correction.
CREATE OR REPLACE FUNCTION fa_fin_dia_rangos_enviados(p_empresa char(5), p_sucursal char(5))
RETURNS TABLE (serie char(3), secuencia integer, numero_ini numeric, numero_fin numeric, aviso numeric, autorizacion text,
               fecha timestamp)
LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT r.CODIGO_SERIE, r.SECUENCIA, r.NUMERO_INI, r.NUMERO_FIN, r.AVISO_CANT_FALTA, r.NUMERO_AUTORIZACION::text, l.FECHA_ENVIO
      FROM GN_INICIO_DIA_RANGO r
      JOIN GN_INICIO_DIA_LOTE l ON l.CODIGO_EMPRESA = r.CODIGO_EMPRESA AND l.CODIGO_SUCURSAL = r.CODIGO_SUCURSAL
                               AND l.ID_LOTE = r.ID_LOTE
     WHERE r.CODIGO_EMPRESA = p_empresa AND r.CODIGO_SUCURSAL = p_sucursal AND r.ID_LOTE = fa_fin_dia_inicio_dia()
    UNION ALL
    SELECT e.CODIGO_SERIE, e.SECUENCIA, e.NUMERO_INI, e.NUMERO_FIN, e.AVISO_CANT_FALTA, e.NUMERO_AUTORIZACION::text, e.FECHA_ENVIO
      FROM GN_SERIE_CORRELATIVO_ENVIADO e
     WHERE e.CODIGO_EMPRESA = p_empresa AND e.CODIGO_SUCURSAL = p_sucursal AND fa_fin_dia_inicio_dia() IS NULL
$$;

-- Whether a store invoice's number is one a cashier typed in a manual series: the series is manual
-- at the centre, or it was in the start of day the store worked under, though the office has made
-- it automatic since: the one the batch names, or, for an invoice made at p_momento before the
-- store loaded that one (a day whose end of day went late), the last start of day the centre sent
-- the store by then (a batch is dated to the second: one of the invoice's own second may be later).
DROP FUNCTION IF EXISTS fa_fin_dia_serie_manual(char, char, text);
CREATE OR REPLACE FUNCTION fa_fin_dia_serie_manual(p_empresa char(5), p_sucursal char(5), p_serie text,
                                                   p_momento timestamp DEFAULT NULL)
RETURNS boolean LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM GN_SERIE s
                    WHERE s.CODIGO_EMPRESA = p_empresa AND s.CODIGO_SUCURSAL = p_sucursal AND s.CODIGO_SERIE = p_serie::bpchar
                      AND s.TIPO_CORRELATIVO = 'M')
        OR EXISTS (SELECT 1 FROM GN_INICIO_DIA_SERIE s
                    WHERE s.CODIGO_EMPRESA = p_empresa AND s.CODIGO_SUCURSAL = p_sucursal AND s.CODIGO_SERIE = p_serie::bpchar
                      AND s.TIPO_CORRELATIVO = 'M'
                      AND s.ID_LOTE IN (SELECT fa_fin_dia_inicio_dia()
                                        UNION ALL
                                        (SELECT l.ID_LOTE FROM GN_INICIO_DIA_LOTE l
                                          WHERE l.CODIGO_EMPRESA = p_empresa AND l.CODIGO_SUCURSAL = p_sucursal
                                            AND fa_fin_dia_inicio_dia() IS NOT NULL
                                            AND l.FECHA_LOTE + interval '1 second' <= p_momento
                                          ORDER BY l.FECHA_LOTE DESC LIMIT 1)))
$$;

-- ---------------------------------------------------------------------------------------------
-- The columns a store may correct in a range of a series it numbers, as the centre takes them from
-- its staged copy: the warning, the authorisation, and the first and last numbers while no till has
-- used the range at the centre. Each is the store's where the store's value differs from what the
-- start of day it had loaded sent it (fa_fin_dia_rangos_enviados), so a correction made at the
-- store is taken; otherwise it is the office's, which may have changed it since. With no record of
-- what was sent, the office's. A correction is taken once: one the centre already took (the same
-- value, judged against the same start of day or an earlier one: GN_SERIE_CORRELATIVO_TOMADO) is
-- not taken again over a later change of the office's. Not taken either, by the rules of the range
-- forms: new limits of a range in use at the centre, an authorisation that does not fit the
-- centre's column or is granted to another range, and first and last numbers that would leave two
-- ranges of the series overlapping (the series' limits then all stay the office's). r_nota says so
-- for the run log, naming the file (p_maquina's), the line and the column; r_toma_* say which of
-- the store's values were taken, against the start of day of r_fecha_base.
DROP FUNCTION IF EXISTS fa_fin_dia_rangos_tienda();
CREATE OR REPLACE FUNCTION fa_fin_dia_rangos_tienda(p_maquina text)
RETURNS TABLE (r_empresa char(5), r_sucursal char(5), r_serie char(5), r_secuencia integer, r_numero_ini numeric,
               r_numero_fin numeric, r_aviso numeric, r_autorizacion text, r_nota text, r_toma_ini boolean, r_toma_fin boolean,
               r_toma_aviso boolean, r_toma_aut boolean, r_fecha_base timestamp)
LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    WITH enviados AS (
        SELECT DISTINCT t.CODIGO_EMPRESA AS empresa, t.CODIGO_SUCURSAL AS sucursal FROM TM_FA_SERIE_CORRELATIVO t),
    base AS (
        SELECT d.empresa, d.sucursal, e.*
          FROM enviados d, LATERAL fa_fin_dia_rangos_enviados(d.empresa, d.sucursal) e),
    comparada AS (
        SELECT t.CODIGO_EMPRESA AS empresa, t.CODIGO_SUCURSAL AS sucursal, t.CODIGO_SERIE AS serie, t.SECUENCIA AS secuencia,
               t.LINEA_ARCHIVO AS linea, g.NUMERO_INI AS g_ini, g.NUMERO_FIN AS g_fin, g.AVISO_CANT_FALTA AS g_aviso,
               g.NUMERO_AUTORIZACION::text AS g_aut, g.ESTADO_CORRELATIVO = 'P' AND g.NUMERO_ACT IS NULL AS libre,
               t.NUMERO_INI AS t_ini, t.NUMERO_FIN AS t_fin, t.AVISO_CANT_FALTA AS t_aviso, t.NUMERO_AUTORIZACION::text AS t_aut,
               e.fecha AS fecha_base,
               -- The store's correction of a column: its value is not what it was sent.
               e.secuencia IS NOT NULL AND t.NUMERO_INI IS DISTINCT FROM e.numero_ini AS c_ini,
               e.secuencia IS NOT NULL AND t.NUMERO_FIN IS DISTINCT FROM e.numero_fin AS c_fin,
               e.secuencia IS NOT NULL AND t.AVISO_CANT_FALTA IS DISTINCT FROM e.aviso AS c_aviso,
               e.secuencia IS NOT NULL AND t.NUMERO_AUTORIZACION IS DISTINCT FROM e.autorizacion
                   AND t.NUMERO_AUTORIZACION IS DISTINCT FROM g.NUMERO_AUTORIZACION AS c_aut,
               -- ... that the centre already took against that start of day or a later one.
               coalesce(k.SECUENCIA IS NOT NULL AND e.fecha <= k.FECHA_BASE, false) AS k_vale,
               k.NUMERO_INI AS k_ini, k.NUMERO_FIN AS k_fin, k.AVISO_CANT_FALTA AS k_aviso, k.NUMERO_AUTORIZACION AS k_aut,
               k.ID_LOTE AS k_lote
          FROM TM_FA_SERIE_CORRELATIVO t
          JOIN GN_SERIE_CORRELATIVO g
            ON g.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND g.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL
           AND g.CODIGO_SERIE = t.CODIGO_SERIE AND g.SECUENCIA = t.SECUENCIA
          LEFT JOIN base e
            ON e.empresa = t.CODIGO_EMPRESA AND e.sucursal = t.CODIGO_SUCURSAL AND e.serie = t.CODIGO_SERIE
           AND e.secuencia = t.SECUENCIA
          LEFT JOIN GN_SERIE_CORRELATIVO_TOMADO k
            ON k.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND k.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL
           AND k.CODIGO_SERIE = t.CODIGO_SERIE AND k.SECUENCIA = t.SECUENCIA),
    tienda AS (
        SELECT x.*,
               x.c_ini AND x.k_vale AND x.k_ini IS NOT DISTINCT FROM x.t_ini AS v_ini,
               x.c_fin AND x.k_vale AND x.k_fin IS NOT DISTINCT FROM x.t_fin AS v_fin,
               x.c_aviso AND x.k_vale AND x.k_aviso IS NOT DISTINCT FROM x.t_aviso AS v_aviso,
               x.c_aut AND x.k_vale AND x.k_aut IS NOT DISTINCT FROM x.t_aut AS v_aut
          FROM comparada x),
    pedida AS (
        SELECT x.*,
               x.c_ini AND NOT x.v_ini AS p_ini, x.c_fin AND NOT x.v_fin AS p_fin,
               x.c_aviso AND NOT x.v_aviso AS p_aviso, x.c_aut AND NOT x.v_aut AS p_aut
          FROM tienda x),
    propuesta AS (
        SELECT x.*,
               CASE WHEN x.libre AND x.p_ini THEN x.t_ini ELSE x.g_ini END AS ini,
               CASE WHEN x.libre AND x.p_fin THEN x.t_fin ELSE x.g_fin END AS fin
          FROM pedida x),
    autorizacion AS (
        SELECT x.*,
               x.p_aut AND (x.t_aut IS NULL OR length(x.t_aut) > 40 OR gn_numero_autorizacion(x.t_aut) = ''
                   OR EXISTS (SELECT 1 FROM GN_SERIE_CORRELATIVO o
                               WHERE gn_numero_autorizacion(o.NUMERO_AUTORIZACION) = gn_numero_autorizacion(x.t_aut)
                                 AND NOT (o.CODIGO_EMPRESA = x.empresa AND o.CODIGO_SUCURSAL = x.sucursal
                                          AND o.CODIGO_SERIE = x.serie AND o.SECUENCIA = x.secuencia))
                   OR EXISTS (SELECT 1 FROM pedida o
                               WHERE o.p_aut AND gn_numero_autorizacion(o.t_aut) = gn_numero_autorizacion(x.t_aut)
                                 AND NOT (o.empresa = x.empresa AND o.sucursal = x.sucursal AND o.serie = x.serie
                                          AND o.secuencia = x.secuencia))) AS aut_rechazada
          FROM propuesta x),
    -- Every range of a series whose limits the store corrected, as the centre would hold them.
    limites AS (
        SELECT g.CODIGO_EMPRESA AS empresa, g.CODIGO_SUCURSAL AS sucursal, g.CODIGO_SERIE AS serie, g.SECUENCIA AS secuencia,
               coalesce(x.ini, g.NUMERO_INI) AS ini, coalesce(x.fin, g.NUMERO_FIN) AS fin
          FROM GN_SERIE_CORRELATIVO g
          LEFT JOIN propuesta x
            ON x.empresa = g.CODIGO_EMPRESA AND x.sucursal = g.CODIGO_SUCURSAL AND x.serie = g.CODIGO_SERIE
           AND x.secuencia = g.SECUENCIA
         WHERE EXISTS (SELECT 1 FROM propuesta c
                        WHERE c.empresa = g.CODIGO_EMPRESA AND c.sucursal = g.CODIGO_SUCURSAL AND c.serie = g.CODIGO_SERIE
                          AND (c.ini <> c.g_ini OR c.fin <> c.g_fin))),
    traslapadas AS (
        SELECT DISTINCT x.empresa, x.sucursal, x.serie
          FROM limites x
         WHERE x.ini > x.fin
            OR EXISTS (SELECT 1 FROM limites y
                        WHERE y.empresa = x.empresa AND y.sucursal = x.sucursal AND y.serie = x.serie
                          AND y.secuencia <> x.secuencia AND y.ini <= x.fin AND y.fin >= x.ini))
    SELECT a.empresa, a.sucursal, a.serie, a.secuencia,
           CASE WHEN s.serie IS NULL THEN a.ini ELSE a.g_ini END,
           CASE WHEN s.serie IS NULL THEN a.fin ELSE a.g_fin END,
           CASE WHEN a.p_aviso THEN a.t_aviso ELSE a.g_aviso END,
           CASE WHEN a.p_aut AND NOT a.aut_rechazada THEN a.t_aut ELSE a.g_aut END,
           nullif(concat_ws(' ',
               CASE WHEN a.aut_rechazada THEN fa_fin_dia_nota_fila(p_maquina, 'tm_fa_serie_correlativo', a.linea, 'numero_autorizacion',
                   format('El rango %s de la serie %s de la sucursal %s llegó con la autorización "%s", que no cabe en la '
                          'central o es de otro rango: se conserva la de la central.', a.secuencia, rtrim(a.serie),
                          rtrim(a.sucursal), coalesce(a.t_aut, ''))) END,
               CASE WHEN s.serie IS NOT NULL AND (a.ini <> a.g_ini OR a.fin <> a.g_fin) THEN
                   fa_fin_dia_nota_fila(p_maquina, 'tm_fa_serie_correlativo', a.linea,
                                        CASE WHEN a.ini <> a.g_ini THEN 'numero_ini' ELSE 'numero_fin' END,
                   format('El rango %s de la serie %s de la sucursal %s llegó con los números %s a %s, que se traslapan con '
                          'otro rango de la serie en la central: se conservan los números de la central.', a.secuencia,
                          rtrim(a.serie), rtrim(a.sucursal), a.ini, a.fin)) END,
               CASE WHEN NOT a.libre AND ((a.p_ini AND a.t_ini IS DISTINCT FROM a.g_ini) OR (a.p_fin AND a.t_fin IS DISTINCT FROM a.g_fin)) THEN
                   fa_fin_dia_nota_fila(p_maquina, 'tm_fa_serie_correlativo', a.linea,
                                        CASE WHEN a.p_ini AND a.t_ini IS DISTINCT FROM a.g_ini THEN 'numero_ini' ELSE 'numero_fin' END,
                   format('El rango %s de la serie %s de la sucursal %s llegó con los números %s a %s y ya está en uso en la '
                          'central, que no cambia los números inicial y final de un rango en uso: se conservan los números %s a %s '
                          'de la central.', a.secuencia, rtrim(a.serie), rtrim(a.sucursal), a.t_ini, a.t_fin, a.g_ini, a.g_fin)) END,
               (SELECT string_agg(fa_fin_dia_nota_fila(p_maquina, 'tm_fa_serie_correlativo', a.linea, c.columna,
                        format('El rango %s de la serie %s de la sucursal %s llegó con el valor %s que la central ya tomó del lote %s; '
                               'se conserva el %s que tiene ahora la central.', a.secuencia, rtrim(a.serie), rtrim(a.sucursal),
                               coalesce(c.tienda, 'vacío'), a.k_lote, coalesce(c.central, 'vacío'))), ' ')
                  FROM (VALUES ('numero_ini', a.v_ini, a.t_ini::text, a.g_ini::text),
                               ('numero_fin', a.v_fin, a.t_fin::text, a.g_fin::text),
                               ('aviso_cant_falta', a.v_aviso, a.t_aviso::text, a.g_aviso::text),
                               ('numero_autorizacion', a.v_aut, a.t_aut, a.g_aut)) AS c(columna, omitida, tienda, central)
                 WHERE c.omitida AND c.tienda IS DISTINCT FROM c.central)), ''),
           a.libre AND a.p_ini AND s.serie IS NULL, a.libre AND a.p_fin AND s.serie IS NULL, a.p_aviso,
           a.p_aut AND NOT a.aut_rechazada, a.fecha_base
      FROM autorizacion a
      LEFT JOIN traslapadas s ON s.empresa = a.empresa AND s.sucursal = a.sucursal AND s.serie = a.serie
$$;

-- ---------------------------------------------------------------------------------------------
-- The number ranges of the series the store numbers (the batch's check left out the others). A
-- range the centre has moves only as the store's tills move it: its current number becomes the
-- greater of the centre's and the store's (a number the store lowered on purpose is not applied,
-- and is answered as a note for the run log), and its state the store's when the store gave a
-- number past the centre's (a copy the store did not move changes nothing). Its warning,
-- authorisation and limits are the store's where the store corrected them, the office's otherwise
-- (fa_fin_dia_rangos_tienda; what is not taken is a note too); its creation is the office's. A range
-- the centre did not have is added as the store sent it, once, and by the rules of the range
-- forms: not when the centre took it from the store before or sent it to the store (the office has
-- removed it since), when its numbers overlap another range of its series (the centre's, or one
-- the batch adds on an earlier line), or when its authorisation is another range's. Each range
-- left out is a note naming its file, line and column, and the rest of the batch goes on. What was
-- taken is recorded (GN_SERIE_CORRELATIVO_TOMADO). The others stay as they are. p_maquina names the
-- batch's files in the notes.
DROP FUNCTION IF EXISTS FA_Importa_Serie_PV();
CREATE OR REPLACE FUNCTION FA_Importa_Serie_PV(p_maquina text DEFAULT NULL)
RETURNS text[] LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_notas    text[];
    v_lote     text := coalesce(nullif(btrim(current_setting('kvl.fa_id_lote', true)), ''), '(sin lote)');
    v_tomados  jsonb;
BEGIN
    PERFORM public.fa_valida_consolidacion();
    PERFORM fa_fin_dia_valida_series('tm_fa_serie_correlativo', p_maquina);

    SELECT array_agg(fa_fin_dia_nota_fila(p_maquina, 'tm_fa_serie_correlativo', t.LINEA_ARCHIVO, 'numero_act',
                     format('El rango %s de la serie %s de la sucursal %s llegó con el número actual %s, menor que el %s de la '
                            'central: se conserva el de la central',
                            t.SECUENCIA, rtrim(t.CODIGO_SERIE), rtrim(t.CODIGO_SUCURSAL), coalesce(t.NUMERO_ACT::text, 'vacío'),
                            g.NUMERO_ACT))
                     ORDER BY t.CODIGO_EMPRESA, t.CODIGO_SUCURSAL, t.CODIGO_SERIE, t.SECUENCIA)
      INTO v_notas
      FROM TM_FA_SERIE_CORRELATIVO t
      JOIN GN_SERIE_CORRELATIVO g
        ON g.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND g.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL
       AND g.CODIGO_SERIE = t.CODIGO_SERIE AND g.SECUENCIA = t.SECUENCIA
     WHERE g.NUMERO_ACT IS NOT NULL AND (t.NUMERO_ACT IS NULL OR t.NUMERO_ACT < g.NUMERO_ACT);
    v_notas := coalesce(v_notas, '{}');

    -- A start of day the batch names and the centre has no record of: nothing is the store's correction.
    IF fa_fin_dia_inicio_dia() IS NOT NULL AND EXISTS (SELECT 1 FROM TM_FA_SERIE_CORRELATIVO)
       AND NOT EXISTS (SELECT 1 FROM GN_INICIO_DIA_LOTE l JOIN TM_FA_SERIE_CORRELATIVO t
                         ON t.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND t.CODIGO_SUCURSAL = l.CODIGO_SUCURSAL
                      WHERE l.ID_LOTE = fa_fin_dia_inicio_dia()) THEN
        v_notas := v_notas || format('El lote dice que la tienda trabajó con el inicio de día %s, que la central no tiene registrado: '
                                     'sus rangos conservan el aviso, la autorización y los números de la central',
                                     fa_fin_dia_inicio_dia());
    END IF;

    -- The store's values the centre takes of its ranges, recorded once the ranges are written.
    SELECT jsonb_agg(jsonb_build_object(
               'codigo_empresa', a.r_empresa, 'codigo_sucursal', a.r_sucursal, 'codigo_serie', a.r_serie,
               'secuencia', a.r_secuencia, 'numero_ini', CASE WHEN a.r_toma_ini THEN t.NUMERO_INI END,
               'numero_fin', CASE WHEN a.r_toma_fin THEN t.NUMERO_FIN END,
               'aviso_cant_falta', CASE WHEN a.r_toma_aviso THEN t.AVISO_CANT_FALTA END,
               'numero_autorizacion', CASE WHEN a.r_toma_aut THEN t.NUMERO_AUTORIZACION END,
               'fecha_base', a.r_fecha_base, 'id_lote', v_lote))
      INTO v_tomados
      FROM fa_fin_dia_rangos_tienda(p_maquina) a
      JOIN TM_FA_SERIE_CORRELATIVO t
        ON a.r_empresa = t.CODIGO_EMPRESA AND a.r_sucursal = t.CODIGO_SUCURSAL
       AND a.r_serie = t.CODIGO_SERIE AND a.r_secuencia = t.SECUENCIA
     WHERE a.r_toma_ini OR a.r_toma_fin OR a.r_toma_aviso OR a.r_toma_aut;

    SELECT v_notas || coalesce(array_agg(a.r_nota ORDER BY a.r_empresa, a.r_sucursal, a.r_serie, a.r_secuencia)
                                   FILTER (WHERE a.r_nota IS NOT NULL), '{}')
      INTO v_notas
      FROM fa_fin_dia_rangos_tienda(p_maquina) a;

    UPDATE GN_SERIE_CORRELATIVO g
       SET NUMERO_ACT = greatest(g.NUMERO_ACT, t.NUMERO_ACT),
           -- A till opens a range with its first number and closes it with its last one.
           ESTADO_CORRELATIVO = CASE WHEN t.NUMERO_ACT > coalesce(g.NUMERO_ACT, 0) THEN t.ESTADO_CORRELATIVO
                                     ELSE g.ESTADO_CORRELATIVO END,
           NUMERO_INI = a.r_numero_ini,
           NUMERO_FIN = a.r_numero_fin,
           AVISO_CANT_FALTA = a.r_aviso,
           NUMERO_AUTORIZACION = a.r_autorizacion
      FROM TM_FA_SERIE_CORRELATIVO t
      JOIN fa_fin_dia_rangos_tienda(p_maquina) a
        ON a.r_empresa = t.CODIGO_EMPRESA AND a.r_sucursal = t.CODIGO_SUCURSAL
       AND a.r_serie = t.CODIGO_SERIE AND a.r_secuencia = t.SECUENCIA
     WHERE g.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND g.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL
       AND g.CODIGO_SERIE = t.CODIGO_SERIE AND g.SECUENCIA = t.SECUENCIA;

    -- The new ranges, each judged in the order of its line against the centre's ranges and the new
    -- ones before it.
    WITH nuevo AS (
        SELECT t.*, e.secuencia IS NOT NULL AS enviado, k.SECUENCIA IS NOT NULL AS tomado, k.ID_LOTE AS tomado_lote,
               gn_numero_autorizacion(t.NUMERO_AUTORIZACION) AS autorizacion
          FROM TM_FA_SERIE_CORRELATIVO t
          LEFT JOIN LATERAL fa_fin_dia_rangos_enviados(t.CODIGO_EMPRESA, t.CODIGO_SUCURSAL) e
            ON e.serie = t.CODIGO_SERIE AND e.secuencia = t.SECUENCIA
          LEFT JOIN GN_SERIE_CORRELATIVO_TOMADO k
            ON k.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND k.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL
           AND k.CODIGO_SERIE = t.CODIGO_SERIE AND k.SECUENCIA = t.SECUENCIA
         WHERE NOT EXISTS (SELECT 1 FROM GN_SERIE_CORRELATIVO g
                            WHERE g.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND g.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL
                              AND g.CODIGO_SERIE = t.CODIGO_SERIE AND g.SECUENCIA = t.SECUENCIA)),
    juzgado AS (
        SELECT n.*,
               CASE
                   WHEN n.tomado OR n.enviado THEN fa_fin_dia_nota_fila(p_maquina, 'tm_fa_serie_correlativo', n.LINEA_ARCHIVO, 'secuencia',
                       format('El rango %s de la serie %s de la sucursal %s ya no está en la central, que lo %s: no se agrega de nuevo.',
                              n.SECUENCIA, rtrim(n.CODIGO_SERIE), rtrim(n.CODIGO_SUCURSAL),
                              CASE WHEN n.tomado THEN format('tomó del lote %s', n.tomado_lote)
                                   ELSE 'envió a la tienda en su inicio de día' END))
                   WHEN o.SECUENCIA IS NOT NULL THEN fa_fin_dia_nota_fila(p_maquina, 'tm_fa_serie_correlativo', n.LINEA_ARCHIVO, 'numero_ini',
                       format('El rango nuevo %s de la serie %s de la sucursal %s llegó con los números %s a %s, que se traslapan con '
                              'el rango %s de la serie (%s a %s): no se agrega.', n.SECUENCIA, rtrim(n.CODIGO_SERIE),
                              rtrim(n.CODIGO_SUCURSAL), n.NUMERO_INI, n.NUMERO_FIN, o.SECUENCIA, o.NUMERO_INI, o.NUMERO_FIN))
                   WHEN u.SECUENCIA IS NOT NULL THEN fa_fin_dia_nota_fila(p_maquina, 'tm_fa_serie_correlativo', n.LINEA_ARCHIVO,
                                                                         'numero_autorizacion',
                       format('El rango nuevo %s de la serie %s de la sucursal %s llegó con la autorización "%s", que ya es del '
                              'rango %s de la serie %s de la sucursal %s: no se agrega.', n.SECUENCIA, rtrim(n.CODIGO_SERIE),
                              rtrim(n.CODIGO_SUCURSAL), n.NUMERO_AUTORIZACION, u.SECUENCIA, rtrim(u.CODIGO_SERIE),
                              rtrim(u.CODIGO_SUCURSAL)))
               END AS nota
          FROM nuevo n
          LEFT JOIN LATERAL (
              SELECT x.SECUENCIA, x.NUMERO_INI, x.NUMERO_FIN FROM (
                  SELECT g.SECUENCIA, g.NUMERO_INI, g.NUMERO_FIN, 0 AS orden FROM GN_SERIE_CORRELATIVO g
                   WHERE g.CODIGO_EMPRESA = n.CODIGO_EMPRESA AND g.CODIGO_SUCURSAL = n.CODIGO_SUCURSAL
                     AND g.CODIGO_SERIE = n.CODIGO_SERIE AND g.NUMERO_INI <= n.NUMERO_FIN AND g.NUMERO_FIN >= n.NUMERO_INI
                  UNION ALL
                  SELECT m.SECUENCIA, m.NUMERO_INI, m.NUMERO_FIN, 1 FROM nuevo m
                   WHERE m.CODIGO_EMPRESA = n.CODIGO_EMPRESA AND m.CODIGO_SUCURSAL = n.CODIGO_SUCURSAL
                     AND m.CODIGO_SERIE = n.CODIGO_SERIE AND m.SECUENCIA <> n.SECUENCIA
                     AND (coalesce(m.LINEA_ARCHIVO, 0), m.SECUENCIA) < (coalesce(n.LINEA_ARCHIVO, 0), n.SECUENCIA)
                     AND m.NUMERO_INI <= n.NUMERO_FIN AND m.NUMERO_FIN >= n.NUMERO_INI) x
               ORDER BY x.orden, x.SECUENCIA LIMIT 1) o ON true
          LEFT JOIN LATERAL (
              SELECT x.CODIGO_SUCURSAL, x.CODIGO_SERIE, x.SECUENCIA FROM (
                  SELECT g.CODIGO_SUCURSAL, g.CODIGO_SERIE, g.SECUENCIA, 0 AS orden FROM GN_SERIE_CORRELATIVO g
                   WHERE gn_numero_autorizacion(g.NUMERO_AUTORIZACION) = n.autorizacion
                  UNION ALL
                  SELECT m.CODIGO_SUCURSAL, m.CODIGO_SERIE, m.SECUENCIA, 1 FROM nuevo m
                   WHERE m.autorizacion = n.autorizacion
                     AND (coalesce(m.LINEA_ARCHIVO, 0), m.CODIGO_SERIE, m.SECUENCIA)
                         < (coalesce(n.LINEA_ARCHIVO, 0), n.CODIGO_SERIE, n.SECUENCIA)) x
               ORDER BY x.orden LIMIT 1) u ON true),
    notas AS (
        SELECT coalesce(array_agg(j.nota ORDER BY j.LINEA_ARCHIVO, j.CODIGO_SERIE, j.SECUENCIA) FILTER (WHERE j.nota IS NOT NULL),
                        '{}') AS notas
          FROM juzgado j),
    agregados AS (
        INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_ACT,
                                          NUMERO_FIN, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, USUARIO_CREACION, FECHA_CREACION,
                                          ESTADO_CORRELATIVO)
        SELECT j.CODIGO_EMPRESA, j.CODIGO_SUCURSAL, j.CODIGO_SERIE, j.SECUENCIA, j.NUMERO_INI, j.NUMERO_ACT, j.NUMERO_FIN,
               j.AVISO_CANT_FALTA, j.NUMERO_AUTORIZACION, j.USUARIO_CREACION, j.FECHA_CREACION, j.ESTADO_CORRELATIVO
          FROM juzgado j
         WHERE j.nota IS NULL
        RETURNING CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN, AVISO_CANT_FALTA,
                  NUMERO_AUTORIZACION),
    registrados AS (
        INSERT INTO GN_SERIE_CORRELATIVO_TOMADO AS k (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI,
                                                      NUMERO_FIN, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, FECHA_BASE, ID_LOTE)
        SELECT a.CODIGO_EMPRESA, a.CODIGO_SUCURSAL, a.CODIGO_SERIE, a.SECUENCIA, a.NUMERO_INI, a.NUMERO_FIN, a.AVISO_CANT_FALTA,
               a.NUMERO_AUTORIZACION, NULL, v_lote
          FROM agregados a
        ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA) DO UPDATE
           SET NUMERO_INI = excluded.NUMERO_INI, NUMERO_FIN = excluded.NUMERO_FIN, AVISO_CANT_FALTA = excluded.AVISO_CANT_FALTA,
               NUMERO_AUTORIZACION = excluded.NUMERO_AUTORIZACION, FECHA_BASE = NULL, ID_LOTE = excluded.ID_LOTE,
               FECHA_TOMA = LOCALTIMESTAMP(0)
        RETURNING 1)
    SELECT v_notas || n.notas INTO v_notas FROM notas n, (SELECT count(*) FROM registrados) r;

    -- The corrections taken, once: a value kept from an earlier record only against the same start of day.
    INSERT INTO GN_SERIE_CORRELATIVO_TOMADO AS k (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN,
                                                  AVISO_CANT_FALTA, NUMERO_AUTORIZACION, FECHA_BASE, ID_LOTE)
    SELECT r.CODIGO_EMPRESA, r.CODIGO_SUCURSAL, r.CODIGO_SERIE, r.SECUENCIA, r.NUMERO_INI, r.NUMERO_FIN, r.AVISO_CANT_FALTA,
           r.NUMERO_AUTORIZACION, r.FECHA_BASE, r.ID_LOTE
      FROM jsonb_populate_recordset(NULL::public.GN_SERIE_CORRELATIVO_TOMADO, coalesce(v_tomados, '[]')) r
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA) DO UPDATE
       SET NUMERO_INI = CASE WHEN excluded.NUMERO_INI IS NULL AND k.FECHA_BASE IS NOT DISTINCT FROM excluded.FECHA_BASE
                             THEN k.NUMERO_INI ELSE excluded.NUMERO_INI END,
           NUMERO_FIN = CASE WHEN excluded.NUMERO_FIN IS NULL AND k.FECHA_BASE IS NOT DISTINCT FROM excluded.FECHA_BASE
                             THEN k.NUMERO_FIN ELSE excluded.NUMERO_FIN END,
           AVISO_CANT_FALTA = CASE WHEN excluded.AVISO_CANT_FALTA IS NULL AND k.FECHA_BASE IS NOT DISTINCT FROM excluded.FECHA_BASE
                                   THEN k.AVISO_CANT_FALTA ELSE excluded.AVISO_CANT_FALTA END,
           NUMERO_AUTORIZACION = CASE WHEN excluded.NUMERO_AUTORIZACION IS NULL AND k.FECHA_BASE IS NOT DISTINCT FROM excluded.FECHA_BASE
                                      THEN k.NUMERO_AUTORIZACION ELSE excluded.NUMERO_AUTORIZACION END,
           FECHA_BASE = excluded.FECHA_BASE, ID_LOTE = excluded.ID_LOTE, FECHA_TOMA = LOCALTIMESTAMP(0);
    RETURN v_notas;
END $$;

-- ---------------------------------------------------------------------------------------------
-- What an invoice is, to tell a store invoice sent again from another one under the same number:
-- date, state, point of sale, tax identity and its lines (product, unit, quantity, total).
CREATE OR REPLACE FUNCTION fa_fin_dia_contenido_pv(e public.TM_FA_FACTURA_ENC)
RETURNS text LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT concat_ws('|', e.FECHA_FACTURA::date, e.ESTADO_FACTURA, rtrim(e.CODIGO_PUNTO_VENTA), rtrim(e.NIT_CLIENTE),
                     (SELECT string_agg(concat_ws(' ', rtrim(d.CODIGO_PRODUCTO), rtrim(d.CODIGO_UM), d.CANTIDAD_UM, d.VALOR_TOTAL),
                                        ';' ORDER BY rtrim(d.CODIGO_PRODUCTO), rtrim(d.CODIGO_UM))
                        FROM public.TM_FA_FACTURA_DET d
                       WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                         AND d.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO))
$$;

CREATE OR REPLACE FUNCTION fa_fin_dia_contenido(f public.FA_FACTURA_ENC)
RETURNS text LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT concat_ws('|', f.FECHA_FACTURA, f.ESTADO_FACTURA, coalesce(rtrim(f.PV_CODIGO_PUNTO_VENTA), ''),
                     coalesce((SELECT rtrim(n.NIT_CLIENTE) FROM public.FA_FACTURA_NIT n
                                WHERE n.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND n.CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
                                  AND n.CODIGO_SERIE = f.CODIGO_SERIE AND n.NUMERO_FACTURA = f.NUMERO_FACTURA), ''),
                     (SELECT string_agg(concat_ws(' ', d.CODIGO_PRODUCTO, rtrim(d.CODIGO_UM), d.CANTIDAD_UM, d.VALOR_TOTAL),
                                        ';' ORDER BY d.CODIGO_PRODUCTO, rtrim(d.CODIGO_UM))
                        FROM public.FA_FACTURA_DET d
                       WHERE d.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
                         AND d.CODIGO_SERIE = f.CODIGO_SERIE AND d.NUMERO_FACTURA = f.NUMERO_FACTURA))
$$;

-- Whether a staged invoice is the store's annulment of the copy the centre holds posted: the same
-- invoice, annulled at its store after the centre acknowledged the batch that brought it.
CREATE OR REPLACE FUNCTION fa_fin_dia_anulada_en_tienda(f public.FA_FACTURA_ENC, e public.TM_FA_FACTURA_ENC)
RETURNS boolean LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF f.ORIGEN_FACTURA IS DISTINCT FROM 'V' OR f.ESTADO_FACTURA IS DISTINCT FROM 'F' OR e.ESTADO_FACTURA IS DISTINCT FROM 'X' THEN
        RETURN false;
    END IF;
    e.ESTADO_FACTURA := 'F';
    RETURN fa_fin_dia_contenido(f) IS NOT DISTINCT FROM fa_fin_dia_contenido_pv(e);
END $$;

-- Whether the staged invoice is the posted copy of one the centre holds annulled, otherwise the same.
CREATE OR REPLACE FUNCTION fa_fin_dia_anulada_en_central(f public.FA_FACTURA_ENC, e public.TM_FA_FACTURA_ENC)
RETURNS boolean LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF f.ESTADO_FACTURA IS DISTINCT FROM 'X' OR e.ESTADO_FACTURA IS DISTINCT FROM 'F' THEN
        RETURN false;
    END IF;
    e.ESTADO_FACTURA := 'X';
    RETURN fa_fin_dia_contenido(f) IS NOT DISTINCT FROM fa_fin_dia_contenido_pv(e);
END $$;

-- The copies the centre holds posted of the invoices the batch brings annulled are annulled as the
-- office annuls an invoice (fa_anula_factura), with the store's reason, remark, user and moment:
-- their goods come back once. A copy already annulled is left as it is, so a batch sent again
-- annuls nothing twice. A copy with a return of the office (which the store could not see) stays
-- posted with its return, and the rest of the batch goes on: the annulment is recorded
-- (FA_ANULACION_TIENDA_RECHAZADA) for the store's next start of day, which posts the store's copy
-- again, and a note names the invoice and its returns for the run log. Answers how many were
-- annulled and the notes.
DROP FUNCTION IF EXISTS fa_fin_dia_anula_facturas();
CREATE OR REPLACE FUNCTION fa_fin_dia_anula_facturas(p_id_lote text, OUT anuladas integer, OUT notas text[])
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    e            public.TM_FA_FACTURA_ENC;
    f            public.FA_FACTURA_ENC;
    v_espera     text := pg_catalog.current_setting('lock_timeout');
    v_devuelta   text;
BEGIN
    PERFORM public.fa_valida_consolidacion();
    anuladas := 0;
    notas := '{}';
    FOR e IN SELECT * FROM TM_FA_FACTURA_ENC WHERE ESTADO_FACTURA = 'X'
              ORDER BY CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA LOOP
        -- Only a login's open transaction holds a store's invoice at the centre: not waited for long.
        PERFORM pg_catalog.set_config('lock_timeout', '5s', true);
        SELECT * INTO f FROM FA_FACTURA_ENC
         WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
           AND CODIGO_SERIE = e.CODIGO_SERIE AND NUMERO_FACTURA = e.NUMERO_FACTURA
           FOR UPDATE;
        PERFORM pg_catalog.set_config('lock_timeout', v_espera, true);
        CONTINUE WHEN NOT FOUND OR NOT fa_fin_dia_anulada_en_tienda(f, e);
        IF fa_factura_con_devoluciones(f) THEN
            SELECT string_agg(format('%s de la sucursal %s', d.NUMERO_DEVOLUCION, rtrim(d.CODIGO_SUCURSAL)), ', '
                              ORDER BY d.CODIGO_SUCURSAL, d.NUMERO_DEVOLUCION)
              INTO v_devuelta
              FROM FA_DEVOLUCION_ENC d
             WHERE d.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND d.FACTURA_SUCURSAL = f.CODIGO_SUCURSAL
               AND d.FACTURA_SERIE = f.CODIGO_SERIE AND d.FACTURA_NUMERO = f.NUMERO_FACTURA AND d.ESTADO_DEVOLUCION <> 'X';
            INSERT INTO FA_ANULACION_TIENDA_RECHAZADA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, ID_LOTE,
                                                       FECHA_CANCELO, USUARIO_CANCELO, DEVOLUCIONES)
            VALUES (f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.CODIGO_SERIE, f.NUMERO_FACTURA, p_id_lote,
                    date_trunc('second', e.FECHA_CANCELO), nullif(btrim(e.USUARIO_CANCELO), ''), v_devuelta)
            ON CONFLICT DO NOTHING;
            notas := notas || format('La factura %s de la serie %s de la sucursal %s, anulada en la tienda, tiene en la central '
                                     'la devolución %s: la central la conserva facturada con su devolución, y el próximo '
                                     'inicio de día la vuelve a dar por facturada en la tienda',
                                     f.NUMERO_FACTURA, rtrim(f.CODIGO_SERIE), rtrim(f.CODIGO_SUCURSAL), v_devuelta);
            CONTINUE;
        END IF;
        PERFORM fa_anula_factura(f, nullif(btrim(e.VALOR_MOTIVO), ''), nullif(e.OBS_CANCELACION, ''),
                                 coalesce(nullif(btrim(e.USUARIO_CANCELO), ''), session_user),
                                 coalesce(e.FECHA_CANCELO, kvl_momento()));
        anuladas := anuladas + 1;
    END LOOP;
END $$;

-- The costs of the batch's products (each given once), each read by its keys (the tables may
-- still be small enough for the planner to read whole, once per product), as one value to look a
-- line's cost up in by fa_fin_dia_clave_costo: a join of the lines to the products, misjudged in
-- size, could read every product again for every line.
CREATE OR REPLACE FUNCTION fa_fin_dia_clave_costo(p_codigo_empresa char(5), p_codigo_bodega char(5), p_codigo_producto text)
RETURNS text LANGUAGE sql STABLE AS $$
    SELECT pg_catalog.jsonb_build_array(p_codigo_empresa, p_codigo_bodega, p_codigo_producto)::text
$$;

CREATE OR REPLACE FUNCTION fa_fin_dia_costos(p_empresas char(5)[], p_bodegas char(5)[], p_productos text[])
RETURNS jsonb LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp
SET enable_seqscan = off AS $$
BEGIN
    RETURN (SELECT jsonb_object_agg(fa_fin_dia_clave_costo(x.e, x.b, x.p), in_costo_producto(x.e, x.b, x.p))
              FROM unnest(p_empresas, p_bodegas, p_productos) AS x(e, b, p));
END $$;

-- The invoices, cash closings and deposits of the batch. An invoice whose key the centre already
-- holds with the same content was sent before and is not copied again (nor is one the store has
-- annulled since: fa_fin_dia_anula_facturas); one whose key holds another invoice fails the batch, and so does a closing or deposit that differs from the one
-- stored under its key. The dependent rows of an invoice go in before its header, which takes
-- their sums; rows of a sale whose header did not come are not copied, and staged reservations
-- never are. Texts the store kept Null come back Null. A new invoice the store posted goes in as
-- posted: the batch's posting, in the same transaction, takes its goods out (posteadas).
DROP FUNCTION IF EXISTS FA_Importa_Facturas_PV();
CREATE OR REPLACE FUNCTION FA_Importa_Facturas_PV(OUT facturas integer, OUT cuadres integer, OUT depositos integer,
                                                  OUT posteadas public.TM_FA_FACTURA_ENC[])
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    r        record;
    v_nuevas public.TM_FA_FACTURA_ENC[];
    v_sumas  jsonb;
BEGIN
    PERFORM public.fa_valida_consolidacion();
    UPDATE TM_FA_FACTURA_TC
       SET VENCIMIENTO_TC = nullif(btrim(VENCIMIENTO_TC), ''), CODIGO_EMISOR = nullif(btrim(CODIGO_EMISOR), '')
     WHERE btrim(VENCIMIENTO_TC) = '' OR btrim(CODIGO_EMISOR) = '';

    IF EXISTS (SELECT 1 FROM TM_FA_FACTURA_ENC WHERE CODIGO_SERIE IS NULL OR btrim(CODIGO_SERIE) = '' OR NUMERO_FACTURA IS NULL) THEN
        RAISE EXCEPTION 'La tienda envió una factura sin serie o sin número';
    END IF;
    -- What the central keys would refuse, said in the run log's words.
    PERFORM fa_fin_dia_valida_series('tm_fa_factura_enc');
    SELECT t.CODIGO_SUCURSAL, t.CODIGO_PUNTO_VENTA INTO r
      FROM TM_FA_PUNTO_VENTA_CUADRE t
     WHERE NOT EXISTS (SELECT 1 FROM GN_PUNTO_VENTA p
                        WHERE p.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND p.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL
                          AND p.CODIGO_PUNTO_VENTA = t.CODIGO_PUNTO_VENTA)
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'El punto de venta % de la sucursal % no existe en la central', rtrim(r.CODIGO_PUNTO_VENTA),
            rtrim(r.CODIGO_SUCURSAL);
    END IF;

    -- Each staged header looks its key up (here and below): a join planned from the sizes of the
    -- tables would read every central header once per batch.
    SELECT e.CODIGO_SUCURSAL, e.CODIGO_SERIE, e.NUMERO_FACTURA INTO r
      FROM TM_FA_FACTURA_ENC e
      CROSS JOIN LATERAL (
           SELECT x FROM FA_FACTURA_ENC x
            WHERE x.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND x.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
              AND x.CODIGO_SERIE = e.CODIGO_SERIE AND x.NUMERO_FACTURA = e.NUMERO_FACTURA
           OFFSET 0) f
     WHERE fa_fin_dia_contenido(f.x) IS DISTINCT FROM fa_fin_dia_contenido_pv(e) AND NOT fa_fin_dia_anulada_en_tienda(f.x, e)
     ORDER BY 1, 2, 3
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'La factura % de la serie % de la sucursal % ya existe en la central con otro contenido',
            r.NUMERO_FACTURA, rtrim(r.CODIGO_SERIE), rtrim(r.CODIGO_SUCURSAL);
    END IF;

    -- The staged headers the centre does not hold yet, with the series and number of their sale.
    -- Kept in a variable, not a temporary table: this runs as the owner, and the login's session
    -- could have made a temporary table of that name with triggers of its own.
    SELECT array_agg(e) INTO v_nuevas
      FROM TM_FA_FACTURA_ENC e
     WHERE NOT EXISTS (SELECT 1 FROM FA_FACTURA_ENC f
                        WHERE f.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND f.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                          AND f.CODIGO_SERIE = e.CODIGO_SERIE AND f.NUMERO_FACTURA = e.NUMERO_FACTURA
                       OFFSET 0);

    INSERT INTO FA_FACTURA_DET_SUBCODIGO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO,
                                          CODIGO_UM, SUBCODIGO_PRODUCTO, CANTIDAD_UM)
    SELECT s.CODIGO_EMPRESA, s.CODIGO_SUCURSAL, e.CODIGO_SERIE, e.NUMERO_FACTURA, rtrim(s.CODIGO_PRODUCTO), s.CODIGO_UM,
           s.SUBCODIGO_PRODUCTO, s.CANTIDAD_UM
      FROM TM_FA_FACTURA_DET_SUBCODIGO s
      JOIN unnest(v_nuevas) e
        ON e.CODIGO_EMPRESA = s.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = s.CODIGO_SUCURSAL AND e.SECUENCIA_INGRESO = s.SECUENCIA_INGRESO;

    -- The lines of an invoice that arrives posted with goods come with the cost its posting gives
    -- them (the product's in the branch's warehouse for invoicing), so that the posting need not
    -- write them again; the others with none. The posting, which refuses a branch without that
    -- warehouse, still writes any cost that differs.
    WITH n AS MATERIALIZED (
        SELECT e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.CODIGO_SERIE, e.NUMERO_FACTURA, e.SECUENCIA_INGRESO,
               CASE WHEN e.ESTADO_FACTURA = 'F' AND g.SECUENCIA_INGRESO IS NOT NULL THEN b.bodega END AS bodega
          FROM unnest(v_nuevas) e
          LEFT JOIN (SELECT DISTINCT CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO FROM TM_FA_FACTURA_DET
                      WHERE CANTIDAD_ST > 0) g
            ON g.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND g.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
           AND g.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO
          LEFT JOIN (SELECT t.e, t.s, fa_bodega_para_facturar(t.e, t.s) AS bodega
                       FROM (SELECT DISTINCT CODIGO_EMPRESA, CODIGO_SUCURSAL FROM unnest(v_nuevas)) AS t(e, s)) b
            ON b.e = e.CODIGO_EMPRESA AND b.s = e.CODIGO_SUCURSAL),
    l AS MATERIALIZED (
        SELECT d.*, n.CODIGO_SERIE AS serie, n.NUMERO_FACTURA AS numero, n.bodega
          FROM TM_FA_FACTURA_DET d
          JOIN n ON n.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND n.CODIGO_SUCURSAL = d.CODIGO_SUCURSAL
                AND n.SECUENCIA_INGRESO = d.SECUENCIA_INGRESO),
    k AS MATERIALIZED (
        SELECT fa_fin_dia_costos(array_agg(p.e), array_agg(p.b), array_agg(p.prod)) AS costos
          FROM (SELECT DISTINCT l.CODIGO_EMPRESA, l.bodega, rtrim(l.CODIGO_PRODUCTO) FROM l
                 WHERE l.bodega IS NOT NULL) AS p(e, b, prod))
    INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, CODIGO_UM,
                                CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, DEVUELTO_ST, COSTO_ST, PRECIO_UM, DESCUENTO_PRODUCTO,
                                PRECIO_UM_NETO, PRECIO_UM_IVA, VALOR_BRUTO, VALOR_DESCUENTO_P, VALOR_DESCUENTO_C, VALOR_NETO,
                                VALOR_IVA, VALOR_TOTAL)
    SELECT d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.serie, d.numero, rtrim(d.CODIGO_PRODUCTO), d.CODIGO_UM,
           d.CORR_INGRESO, d.CANTIDAD_UM, d.CANTIDAD_ST, 0,
           coalesce((k.costos ->> fa_fin_dia_clave_costo(d.CODIGO_EMPRESA, d.bodega, rtrim(d.CODIGO_PRODUCTO)))::numeric, 0),
           d.PRECIO_UM, d.DESCUENTO_PRODUCTO, d.PRECIO_UM_NETO, d.PRECIO_UM_IVA, d.VALOR_BRUTO, d.VALOR_DESCUENTO_P,
           d.VALOR_DESCUENTO_C, d.VALOR_NETO, d.VALOR_IVA, d.VALOR_TOTAL
      FROM l d CROSS JOIN k;

    INSERT INTO FA_FACTURA_DESCUENTO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_DESCUENTO)
    SELECT d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, e.CODIGO_SERIE, e.NUMERO_FACTURA, d.CODIGO_DESCUENTO
      FROM TM_FA_FACTURA_DESCUENTO d
      JOIN unnest(v_nuevas) e
        ON e.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = d.CODIGO_SUCURSAL AND e.SECUENCIA_INGRESO = d.SECUENCIA_INGRESO
     WHERE btrim(d.CODIGO_DESCUENTO) <> '';

    INSERT INTO FA_FACTURA_OBS (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, OBSERVACION_FACTURA)
    SELECT o.CODIGO_EMPRESA, o.CODIGO_SUCURSAL, e.CODIGO_SERIE, e.NUMERO_FACTURA, o.OBSERVACION_FACTURA
      FROM TM_FA_FACTURA_OBS o
      JOIN unnest(v_nuevas) e
        ON e.CODIGO_EMPRESA = o.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = o.CODIGO_SUCURSAL AND e.SECUENCIA_INGRESO = o.SECUENCIA_INGRESO;

    INSERT INTO FA_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_TIPO_PAGO,
                                  SECUENCIA_OTRO, LLAVE1, LLAVE2, LLAVE3, LLAVE4, MONTO_OTRO)
    SELECT o.CODIGO_EMPRESA, o.CODIGO_SUCURSAL, e.CODIGO_SERIE, e.NUMERO_FACTURA, o.CODIGO_TIPO_PAGO, o.SECUENCIA_OTRO,
           nullif(o.LLAVE1, ''), nullif(o.LLAVE2, ''), nullif(o.LLAVE3, ''), nullif(o.LLAVE4, ''), o.MONTO_OTRO
      FROM TM_FA_FACTURA_OTROS o
      JOIN unnest(v_nuevas) e
        ON e.CODIGO_EMPRESA = o.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = o.CODIGO_SUCURSAL AND e.SECUENCIA_INGRESO = o.SECUENCIA_INGRESO;

    INSERT INTO FA_FACTURA_CHEQUE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_BANCO, SERIE_CHEQUE,
                                   NUMERO_CHEQUE, FECHA_CHEQUE, MONTO_CHEQUE)
    SELECT c.CODIGO_EMPRESA, c.CODIGO_SUCURSAL, e.CODIGO_SERIE, e.NUMERO_FACTURA, c.CODIGO_BANCO, rtrim(c.SERIE_CHEQUE),
           c.NUMERO_CHEQUE, c.FECHA_CHEQUE::date, c.MONTO_CHEQUE
      FROM TM_FA_FACTURA_CHEQUE c
      JOIN unnest(v_nuevas) e
        ON e.CODIGO_EMPRESA = c.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = c.CODIGO_SUCURSAL AND e.SECUENCIA_INGRESO = c.SECUENCIA_INGRESO;

    INSERT INTO FA_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, NUMERO_TC, VENCIMIENTO_TC,
                               CODIGO_EMISOR, NUMERO_AUTORIZACION, MONTO_TC)
    SELECT t.CODIGO_EMPRESA, t.CODIGO_SUCURSAL, e.CODIGO_SERIE, e.NUMERO_FACTURA, rtrim(t.NUMERO_TC), rtrim(t.VENCIMIENTO_TC),
           t.CODIGO_EMISOR, t.NUMERO_AUTORIZACION, t.MONTO_TC
      FROM TM_FA_FACTURA_TC t
      JOIN unnest(v_nuevas) e
        ON e.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL AND e.SECUENCIA_INGRESO = t.SECUENCIA_INGRESO;

    -- Every new header goes in: the payment condition is the company's default one when the
    -- company has defaults, none otherwise. Its sums are those of the rows just copied for it
    -- (the same values, of the same scale), which the header's statement trigger would find again
    -- by a probe of every table per header; the trigger takes it from the tables' owner alone.
    PERFORM pg_catalog.set_config('kvl.fa_sumas_escritas', 'S', true);
    -- Looked up by each header's key, not joined: the planner cannot know how many the batch holds.
    SELECT jsonb_object_agg(g.clave, g.sumas) INTO v_sumas
      FROM (SELECT jsonb_build_array(f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.SECUENCIA_INGRESO)::text AS clave,
                   jsonb_build_array(coalesce(sum(f.vb), 0), coalesce(sum(f.vdp), 0), coalesce(sum(f.vdc), 0),
                                     coalesce(sum(f.vn), 0), coalesce(sum(f.vi), 0), coalesce(sum(f.vt), 0),
                                     coalesce(sum(f.ch), 0), coalesce(sum(f.tc), 0), coalesce(sum(f.ot), 0)) AS sumas
              FROM (SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, VALOR_BRUTO AS vb, VALOR_DESCUENTO_P AS vdp,
                           VALOR_DESCUENTO_C AS vdc, VALOR_NETO AS vn, VALOR_IVA AS vi, VALOR_TOTAL AS vt, NULL::numeric AS ch,
                           NULL::numeric AS tc, NULL::numeric AS ot
                      FROM TM_FA_FACTURA_DET
                    UNION ALL
                    SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, NULL, NULL, NULL, NULL, NULL, NULL, MONTO_CHEQUE, NULL, NULL
                      FROM TM_FA_FACTURA_CHEQUE
                    UNION ALL
                    SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, NULL, NULL, NULL, NULL, NULL, NULL, NULL, MONTO_TC, NULL
                      FROM TM_FA_FACTURA_TC
                    UNION ALL
                    SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, MONTO_OTRO
                      FROM TM_FA_FACTURA_OTROS) f
             GROUP BY f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.SECUENCIA_INGRESO) g;
    INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CORR_RESERVA, FECHA_FACTURA,
                                FECHA_CONTABILIDAD, ESTADO_FACTURA, USUARIO_CREACION, FECHA_CREACION, USUARIO_AUTORIZACION,
                                FECHA_AUTORIZACION, ORIGEN_FACTURA, EXPORTACION, PORCENTAJE_IVA, DESCUENTO_CLIENTE,
                                DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION, CODIGO_CLIENTE, CODIGO_CONDICION,
                                CODIGO_NIVEL_PRECIO, CODIGO_VENDEDOR, CODIGO_MONEDA, TASA_CLIENTE, TASA_MONEDA_BASE, TASA_DOLAR,
                                MONTO_BRUTO, MONTO_DESCUENTO_P, MONTO_DESCUENTO_C, MONTO_NETO, MONTO_IVA, MONTO_TOTAL,
                                VALOR_MOTIVO, OBS_CANCELACION, USUARIO_CANCELO, FECHA_CANCELO, MONTO_EFECTIVO, MONTO_CHEQUE,
                                MONTO_TC, MONTO_OTROS, MONTO_DEVOLUCION, CORR_IMPRESION, PV_CODIGO_PUNTO_VENTA,
                                PV_CORRELATIVO_CUADRE, EXISTENCIA_AFECTADA)
    SELECT e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, n.CODIGO_SERIE, e.NUMERO_FACTURA, 1, e.FECHA_FACTURA::date,
           e.FECHA_FACTURA::date, e.ESTADO_FACTURA, e.USUARIO_CREACION, e.FECHA_CREACION, nullif(e.USUARIO_AUTORIZACION, ''),
           e.FECHA_AUTORIZACION, 'V', 'N', e.PORCENTAJE_IVA, e.DESCUENTO_CLIENTE, e.DESCUENTO_DISPOSITIVO,
           e.DESCUENTO_TRANSACCION, coalesce(e.CODIGO_CLIENTE, 0), o.CODIGO_CONDICION, nullif(btrim(e.CODIGO_NIVEL_PRECIO), ''),
           e.CODIGO_VENDEDOR, e.CODIGO_MONEDA, e.TASA_CLIENTE, e.TASA_MONEDA_BASE, e.TASA_DOLAR, (s.j ->> 0)::numeric,
           (s.j ->> 1)::numeric, (s.j ->> 2)::numeric, (s.j ->> 3)::numeric, (s.j ->> 4)::numeric, (s.j ->> 5)::numeric,
           nullif(btrim(e.VALOR_MOTIVO), ''), nullif(e.OBS_CANCELACION, ''), nullif(e.USUARIO_CANCELO, ''), e.FECHA_CANCELO,
           e.MONTO_EFECTIVO, (s.j ->> 6)::numeric, (s.j ->> 7)::numeric, (s.j ->> 8)::numeric, e.MONTO_DEVOLUCION,
           e.CORR_IMPRESION, e.CODIGO_PUNTO_VENTA, e.CORRELATIVO_CUADRE, CASE WHEN e.ESTADO_FACTURA = 'F' THEN 'S' ELSE 'N' END
      FROM TM_FA_FACTURA_ENC e
      JOIN unnest(v_nuevas) n
        ON n.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND n.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND n.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO
      LEFT JOIN GN_CLIENTE_OMISION o ON o.CODIGO_EMPRESA = e.CODIGO_EMPRESA
      -- Fenced, so that the header's sums are looked up once, not once for each of its nine columns.
      CROSS JOIN LATERAL (
           SELECT coalesce(v_sumas -> jsonb_build_array(e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.SECUENCIA_INGRESO)::text,
                           '[0, 0, 0, 0, 0, 0, 0, 0, 0]') AS j
           OFFSET 0) s;
    GET DIAGNOSTICS facturas = ROW_COUNT;
    PERFORM pg_catalog.set_config('kvl.fa_sumas_escritas', '', true);
    posteadas := ARRAY(SELECT n FROM unnest(v_nuevas) n WHERE n.ESTADO_FACTURA = 'F');

    -- An invoice made out to no tax identity has no billing identity row.
    INSERT INTO FA_FACTURA_NIT (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, NIT_CLIENTE, NOMBRE_FACTURA,
                                DIRECCION_FACTURA)
    SELECT e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, n.CODIGO_SERIE, e.NUMERO_FACTURA, rtrim(e.NIT_CLIENTE),
           nullif(e.NOMBRE_FACTURA, ''), nullif(e.DIRECCION_FACTURA, '')
      FROM TM_FA_FACTURA_ENC e
      JOIN unnest(v_nuevas) n
        ON n.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND n.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND n.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO
     WHERE btrim(e.NIT_CLIENTE) <> '';

    -- Closings, then their deposits.
    SELECT t.CODIGO_PUNTO_VENTA, t.CORRELATIVO_CUADRE, t.CODIGO_MONEDA INTO r
      FROM TM_FA_PUNTO_VENTA_CUADRE t
      JOIN GN_PUNTO_VENTA_CUADRE g
        ON g.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND g.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL
       AND g.CODIGO_PUNTO_VENTA = t.CODIGO_PUNTO_VENTA AND g.CODIGO_MONEDA = t.CODIGO_MONEDA
       AND g.CORRELATIVO_CUADRE = t.CORRELATIVO_CUADRE
     WHERE (g.FECHA_LIQUIDACION, g.EFECTIVO_REPORTADO, g.CHEQUE_REPORTADO, g.TC_REPORTADO, g.OTROS_REPORTADO,
            g.EFECTIVO_FISICO, g.CHEQUE_FISICO, g.TC_FISICO, g.OTROS_FISICO, g.GASTOS_ESPECIALES_FISICO, g.OBSERVACION,
            g.DESCUADRE, g.USUARIO_LIQUIDACION, g.MONTO_RECIBO_DIA)
           IS DISTINCT FROM
           (t.FECHA_LIQUIDACION, t.EFECTIVO_REPORTADO, t.CHEQUE_REPORTADO, t.TC_REPORTADO, t.OTROS_REPORTADO,
            t.EFECTIVO_FISICO, t.CHEQUE_FISICO, t.TC_FISICO, t.OTROS_FISICO, t.GASTOS_ESPECIALES_FISICO,
            nullif(t.OBSERVACION, ''), t.DESCUADRE, t.USUARIO_LIQUIDACION, t.MONTO_RECIBO_DIA)
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'El cuadre % del punto de venta % en % ya existe en la central con otros valores',
            r.CORRELATIVO_CUADRE, rtrim(r.CODIGO_PUNTO_VENTA), rtrim(r.CODIGO_MONEDA);
    END IF;
    INSERT INTO GN_PUNTO_VENTA_CUADRE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, FECHA_LIQUIDACION,
                                       CORRELATIVO_CUADRE, EFECTIVO_REPORTADO, CHEQUE_REPORTADO, TC_REPORTADO,
                                       OTROS_REPORTADO, EFECTIVO_FISICO, CHEQUE_FISICO, TC_FISICO, OTROS_FISICO,
                                       GASTOS_ESPECIALES_FISICO, OBSERVACION, DESCUADRE, USUARIO_LIQUIDACION,
                                       MONTO_RECIBO_DIA)
    SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, FECHA_LIQUIDACION, CORRELATIVO_CUADRE,
           EFECTIVO_REPORTADO, CHEQUE_REPORTADO, TC_REPORTADO, OTROS_REPORTADO, EFECTIVO_FISICO, CHEQUE_FISICO, TC_FISICO,
           OTROS_FISICO, GASTOS_ESPECIALES_FISICO, nullif(OBSERVACION, ''), DESCUADRE, USUARIO_LIQUIDACION, MONTO_RECIBO_DIA
      FROM TM_FA_PUNTO_VENTA_CUADRE
        ON CONFLICT DO NOTHING;
    GET DIAGNOSTICS cuadres = ROW_COUNT;

    SELECT t.CODIGO_PUNTO_VENTA, t.CORRELATIVO_CUADRE, t.CODIGO_MONEDA INTO r
      FROM TM_FA_PUNTO_VENTA_DEPOSITO t
      JOIN GN_PUNTO_VENTA_DEPOSITO g
        ON g.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND g.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL
       AND g.CODIGO_PUNTO_VENTA = t.CODIGO_PUNTO_VENTA AND g.CODIGO_MONEDA = t.CODIGO_MONEDA
       AND g.CORRELATIVO_CUADRE = t.CORRELATIVO_CUADRE
     WHERE (g.FECHA_LIQUIDACION, g.CODIGO_BANCO, g.CODIGO_CUENTA, g.NUMERO_BOLETA, g.MONTO_EFECTIVO, g.MONTO_CHEQUES_PROPIOS,
            g.MONTO_CHEQUES_OTROS, g.TOTAL_DEPOSITO)
           IS DISTINCT FROM
           (t.FECHA_LIQUIDACION, t.CODIGO_BANCO, t.CODIGO_CUENTA, rtrim(t.NUMERO_BOLETA)::varchar, t.MONTO_EFECTIVO,
            t.MONTO_CHEQUES_PROPIOS, t.MONTO_CHEQUES_OTROS, t.TOTAL_DEPOSITO)
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'El depósito del cuadre % del punto de venta % en % ya existe en la central con otros valores',
            r.CORRELATIVO_CUADRE, rtrim(r.CODIGO_PUNTO_VENTA), rtrim(r.CODIGO_MONEDA);
    END IF;
    INSERT INTO GN_PUNTO_VENTA_DEPOSITO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, FECHA_LIQUIDACION,
                                         CORRELATIVO_CUADRE, CODIGO_BANCO, CODIGO_CUENTA, NUMERO_BOLETA, MONTO_EFECTIVO,
                                         MONTO_CHEQUES_PROPIOS, MONTO_CHEQUES_OTROS, TOTAL_DEPOSITO)
    SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, FECHA_LIQUIDACION, CORRELATIVO_CUADRE,
           CODIGO_BANCO, CODIGO_CUENTA, rtrim(NUMERO_BOLETA), MONTO_EFECTIVO, MONTO_CHEQUES_PROPIOS, MONTO_CHEQUES_OTROS,
           TOTAL_DEPOSITO
      FROM TM_FA_PUNTO_VENTA_DEPOSITO
        ON CONFLICT DO NOTHING;
    GET DIAGNOSTICS depositos = ROW_COUNT;
END $$;

-- Posting: every staged invoice in state F whose goods have not left the stock goes through
-- FA_Facturacion's posting (already gone at the store: negatives allowed), once. Answers how many.
CREATE OR REPLACE FUNCTION FA_Procesa_Facturas_PV()
RETURNS integer LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    r        record;
    v_cuenta integer := 0;
BEGIN
    PERFORM public.fa_valida_consolidacion();
    FOR r IN SELECT f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.CODIGO_SERIE, f.NUMERO_FACTURA
               FROM TM_FA_FACTURA_ENC e
               JOIN FA_FACTURA_ENC f
                 ON f.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND f.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                AND f.CODIGO_SERIE = e.CODIGO_SERIE AND f.NUMERO_FACTURA = e.NUMERO_FACTURA
              WHERE e.ESTADO_FACTURA = 'F' AND f.ESTADO_FACTURA = 'F' AND f.EXISTENCIA_AFECTADA = 'N'
              ORDER BY 1, 2, 3, 4 LOOP
        PERFORM fa_postea_factura(r.CODIGO_EMPRESA, rtrim(r.CODIGO_SUCURSAL), rtrim(r.CODIGO_SERIE), r.NUMERO_FACTURA);
        v_cuenta := v_cuenta + 1;
    END LOOP;
    RETURN v_cuenta;
END $$;

-- The same posting for the whole batch at once, with exactly FA_Facturacion's results one invoice
-- at a time: in the invoices' key order, each invoice with goods gets its authorised exit movement
-- from its branch's warehouse for invoicing (numbered from the counter without gaps), its lines'
-- cost, a reference, and its goods out of the three stock tables; then every one is posted. Each
-- product leaves the location that holds most of it as the stock stands when that invoice posts,
-- so the choice walks the batch in order over the stock read once. A batch holding an invoice not
-- of a store (which may not go below zero) goes one invoice at a time. The staged invoices the
-- import has just written as posted (p_posteadas) are posted with the others, their state left as
-- written. Only the consolidation (running as the tables' owner) reaches it.
DROP FUNCTION IF EXISTS fa_fin_dia_postea_lote();
CREATE OR REPLACE FUNCTION fa_fin_dia_postea_lote(p_posteadas public.TM_FA_FACTURA_ENC[])
RETURNS integer LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_emp      char(5)[];
    v_suc      char(5)[];
    v_ser      char(3)[];
    v_num      numeric[];
    v_sale     boolean[];
    v_fecha    date[];
    v_contab   date[];
    v_marca    boolean[];
    v_bod      char(5)[];
    v_tipo     char(5)[];
    v_mov      integer[];
    v_ajena    boolean;
    v_bodega   char(5);
    v_tipo_emp char(5);
    v_emp_ant  char(5);
    v_suc_ant  char(5);
    v_cuenta   integer;
    -- The choice of location: per invoice and product, where its goods leave; and the movement
    -- lines it gives, the invoice's line beside it. Each value is kept with its row, since an SQL
    -- statement subscripting the batch's arrays would walk them from the start for every element.
    s_emp      char(5)[] := '{}';
    s_bod      char(5)[] := '{}';
    s_prod     text[] := '{}';
    s_ubica    text[] := '{}';
    s_cant     numeric[] := '{}';
    l_emp      char(5)[] := '{}';
    l_bod      char(5)[] := '{}';
    l_tipo     char(5)[] := '{}';
    l_fac      bigint[] := '{}';
    l_ubica    text[] := '{}';
    l_prod     text[] := '{}';
    l_um       char(5)[] := '{}';
    l_cant_um  numeric[] := '{}';
    l_cant_st  numeric[] := '{}';
    l_costo    numeric[] := '{}';
    q          integer := 0;
    a_ubica    text[];
    a_disp     numeric[];
    a_activa   boolean[];
    k          integer;
    m          integer := 0;
    r          record;
    -- One moment for every row the batch writes.
    v_ahora    timestamp := public.kvl_momento();
    v_espera   text := pg_catalog.current_setting('lock_timeout');
BEGIN
    PERFORM public.fa_valida_consolidacion();
    IF NOT pg_catalog.has_table_privilege(current_user, 'public.in_bodega_producto', 'UPDATE') THEN
        RAISE EXCEPTION 'Usted no posee acceso para afectar la existencia directamente';
    END IF;

    -- The headers are the store's: only a login's open transaction holds one, not waited for long.
    PERFORM pg_catalog.set_config('lock_timeout', '5s', true);

    SELECT array_agg(x.CODIGO_EMPRESA ORDER BY x.o), array_agg(x.CODIGO_SUCURSAL ORDER BY x.o),
           array_agg(x.CODIGO_SERIE ORDER BY x.o), array_agg(x.NUMERO_FACTURA ORDER BY x.o),
           array_agg(x.sale ORDER BY x.o), array_agg(x.FECHA_FACTURA ORDER BY x.o), array_agg(x.FECHA_CONTABILIDAD ORDER BY x.o),
           array_agg(x.marca ORDER BY x.o), coalesce(bool_or(x.ORIGEN_FACTURA IS DISTINCT FROM 'V'), false), count(*)
      INTO v_emp, v_suc, v_ser, v_num, v_sale, v_fecha, v_contab, v_marca, v_ajena, v_cuenta
      FROM (SELECT f.*,
                   EXISTS (SELECT 1 FROM FA_FACTURA_DET d
                            WHERE d.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
                              AND d.CODIGO_SERIE = f.CODIGO_SERIE AND d.NUMERO_FACTURA = f.NUMERO_FACTURA
                              AND d.CANTIDAD_ST > 0) AS sale,
                   -- One sort gives the order every array takes: ordering each array by the key
                   -- as a row value compares whole records, several times slower.
                   row_number() OVER (ORDER BY f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.CODIGO_SERIE, f.NUMERO_FACTURA) AS o
              FROM (SELECT true AS marca, e.*
                      FROM (SELECT DISTINCT CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA
                              FROM TM_FA_FACTURA_ENC
                             WHERE ESTADO_FACTURA = 'F'
                             ORDER BY 1, 2, 3, 4) k
                      -- Each header by its key, locked in key order: the statistics of headers just
                      -- written know nothing of their state, and a join planned from them could read
                      -- the staged headers again for every one.
                      CROSS JOIN LATERAL (
                           SELECT h.CODIGO_EMPRESA, h.CODIGO_SUCURSAL, h.CODIGO_SERIE, h.NUMERO_FACTURA, h.ORIGEN_FACTURA,
                                  h.FECHA_FACTURA, h.FECHA_CONTABILIDAD
                             FROM FA_FACTURA_ENC h
                            WHERE h.CODIGO_EMPRESA = k.CODIGO_EMPRESA AND h.CODIGO_SUCURSAL = k.CODIGO_SUCURSAL
                              AND h.CODIGO_SERIE = k.CODIGO_SERIE AND h.NUMERO_FACTURA = k.NUMERO_FACTURA
                              AND h.ESTADO_FACTURA = 'F' AND h.EXISTENCIA_AFECTADA = 'N'
                              FOR UPDATE) e
                    UNION ALL
                    -- The ones the import wrote posted: this transaction's own rows, which no one
                    -- else sees.
                    SELECT false, e.*
                      FROM unnest(p_posteadas) k
                      CROSS JOIN LATERAL (
                           SELECT h.CODIGO_EMPRESA, h.CODIGO_SUCURSAL, h.CODIGO_SERIE, h.NUMERO_FACTURA, h.ORIGEN_FACTURA,
                                  h.FECHA_FACTURA, h.FECHA_CONTABILIDAD
                             FROM FA_FACTURA_ENC h
                            WHERE h.CODIGO_EMPRESA = k.CODIGO_EMPRESA AND h.CODIGO_SUCURSAL = k.CODIGO_SUCURSAL
                              AND h.CODIGO_SERIE = k.CODIGO_SERIE AND h.NUMERO_FACTURA = k.NUMERO_FACTURA
                           OFFSET 0) e) f) x;
    PERFORM pg_catalog.set_config('lock_timeout', v_espera, true);
    IF v_cuenta = 0 THEN
        RETURN 0;
    END IF;
    IF v_ajena THEN
        -- One at a time, every invoice as FA_Facturacion takes it: pending its goods.
        UPDATE FA_FACTURA_ENC f
           SET EXISTENCIA_AFECTADA = 'N'
          FROM unnest(p_posteadas) e
         WHERE f.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND f.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
           AND f.CODIGO_SERIE = e.CODIGO_SERIE AND f.NUMERO_FACTURA = e.NUMERO_FACTURA;
        RETURN FA_Procesa_Facturas_PV();
    END IF;

    -- The movement type and warehouse, checked in the order the invoices post.
    v_bod := array_fill(NULL::char(5), ARRAY[v_cuenta]);
    v_tipo := v_bod;
    FOR i IN 1 .. v_cuenta LOOP
        CONTINUE WHEN NOT v_sale[i];
        IF v_tipo_emp IS NULL OR v_emp[i] <> v_emp_ant THEN
            v_tipo_emp := fa_tipo_movimiento(v_emp[i], (SELECT TMOV_SAL_FACT FROM FA_PARAMETRO WHERE CODIGO_EMPRESA = v_emp[i]),
                                             'S', 'de salida por facturación');
            v_bodega := NULL;
        END IF;
        IF v_bodega IS NULL OR v_suc[i] <> v_suc_ant THEN
            v_bodega := fa_bodega_factura(v_emp[i], v_suc[i]);
        END IF;
        v_emp_ant := v_emp[i];
        v_suc_ant := v_suc[i];
        v_bod[i] := v_bodega;
        v_tipo[i] := v_tipo_emp;
    END LOOP;

    -- Every line of an invoice with goods takes its product's cost in that warehouse, before the
    -- goods leave (the movement lines take it). The lines are found once by their invoices (whose
    -- number the plan knows) and updated by their row address: a join of products to lines could
    -- take an index of the product that reads the whole table per line when the table's statistics
    -- lag behind its growth. The import has just written the cost of the lines it brought (the
    -- same function, warehouse and stock), so only the invoices the centre held before are costed.
    WITH u AS (
        SELECT * FROM unnest(v_emp, v_suc, v_ser, v_num, v_bod, v_marca) AS u(e, s, se, n, b, marca)
         WHERE u.b IS NOT NULL AND u.marca),
    l AS MATERIALIZED (
        SELECT d.fila, u.e, u.b, d.prod, d.costo
          FROM u CROSS JOIN LATERAL (
               SELECT x.ctid AS fila, x.CODIGO_PRODUCTO AS prod, x.COSTO_ST AS costo
                 FROM FA_FACTURA_DET x
                WHERE x.CODIGO_EMPRESA = u.e AND x.CODIGO_SUCURSAL = u.s AND x.CODIGO_SERIE = u.se AND x.NUMERO_FACTURA = u.n
               OFFSET 0) d),
    k AS MATERIALIZED (
        SELECT fa_fin_dia_costos(array_agg(p.e), array_agg(p.b), array_agg(p.prod::text)) AS costos
          FROM (SELECT DISTINCT l.e, l.b, l.prod FROM l) p),
    c AS MATERIALIZED (
        SELECT x.fila, x.costo
          FROM (SELECT l.fila, l.costo AS antes, (k.costos ->> fa_fin_dia_clave_costo(l.e, l.b, l.prod))::numeric AS costo
                  FROM l CROSS JOIN k) x
         WHERE x.antes IS DISTINCT FROM x.costo)
    UPDATE FA_FACTURA_DET d
       SET COSTO_ST = c.costo
      FROM c
     WHERE d.ctid = c.fila;

    -- The location of each invoice's product: the warehouse's location holding most of it (ties
    -- to the lowest code; active ones, or any still holding some), after the invoices before it.
    FOR r IN
        SELECT u.e, u.b, u.t, d.CODIGO_PRODUCTO AS prod, u.i, sum(d.CANTIDAD_ST) AS cant,
               array_agg(d.CODIGO_UM ORDER BY d.CODIGO_UM) AS um, array_agg(d.CANTIDAD_UM ORDER BY d.CODIGO_UM) AS cant_um,
               array_agg(d.CANTIDAD_ST ORDER BY d.CODIGO_UM) AS cant_st, array_agg(d.COSTO_ST ORDER BY d.CODIGO_UM) AS costo,
               row_number() OVER (PARTITION BY u.e, u.b, d.CODIGO_PRODUCTO ORDER BY u.i) AS orden
          FROM unnest(v_emp, v_suc, v_ser, v_num, v_bod, v_tipo) WITH ORDINALITY AS u(e, s, se, n, b, t, i)
          CROSS JOIN LATERAL (
               SELECT x.CODIGO_PRODUCTO, x.CODIGO_UM, x.CANTIDAD_UM, x.CANTIDAD_ST, x.COSTO_ST
                 FROM FA_FACTURA_DET x
                WHERE x.CODIGO_EMPRESA = u.e AND x.CODIGO_SUCURSAL = u.s AND x.CODIGO_SERIE = u.se AND x.NUMERO_FACTURA = u.n
                  AND x.CANTIDAD_ST > 0
               OFFSET 0) d
         WHERE u.b IS NOT NULL
         GROUP BY u.e, u.b, u.t, d.CODIGO_PRODUCTO, u.i
         ORDER BY u.e, u.b, d.CODIGO_PRODUCTO, u.i
    LOOP
        -- A product's candidate locations and their stock, read once by their keys as its first
        -- invoice comes (a join of the batch's products to its lines could read one again per line).
        IF r.orden = 1 THEN
            SELECT coalesce(array_agg(l.CODIGO_UBICA::text ORDER BY l.CODIGO_UBICA), '{}'),
                   array_agg(coalesce(x.DISPONIBLE_UP, 0) ORDER BY l.CODIGO_UBICA),
                   array_agg(l.ESTADO_UBICA = 'A' ORDER BY l.CODIGO_UBICA)
              INTO a_ubica, a_disp, a_activa
              FROM IN_UBICACION l
              LEFT JOIN IN_UBICACION_PRODUCTO x
                ON x.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND x.CODIGO_BODEGA = l.CODIGO_BODEGA
               AND x.CODIGO_UBICA = l.CODIGO_UBICA AND x.CODIGO_PRODUCTO = r.prod
             WHERE l.CODIGO_EMPRESA = r.e AND l.CODIGO_BODEGA = r.b AND (l.ESTADO_UBICA = 'A' OR x.DISPONIBLE_UP > 0);
        END IF;
        k := 0;
        FOR j IN 1 .. coalesce(cardinality(a_ubica), 0) LOOP
            IF (a_activa[j] OR a_disp[j] > 0) AND (k = 0 OR a_disp[j] > a_disp[k]) THEN
                k := j;
            END IF;
        END LOOP;
        CONTINUE WHEN k = 0;
        a_disp[k] := a_disp[k] - r.cant;
        m := m + 1;
        s_emp[m] := r.e;
        s_bod[m] := r.b;
        s_prod[m] := r.prod;
        s_ubica[m] := a_ubica[k];
        s_cant[m] := r.cant;
        FOR j IN 1 .. cardinality(r.um) LOOP
            q := q + 1;
            l_emp[q] := r.e;
            l_bod[q] := r.b;
            l_tipo[q] := r.t;
            l_fac[q] := r.i;
            l_ubica[q] := a_ubica[k];
            l_prod[q] := r.prod;
            l_um[q] := r.um[j];
            l_cant_um[q] := r.cant_um[j];
            l_cant_st[q] := r.cant_st[j];
            l_costo[q] := r.costo[j];
        END LOOP;
    END LOOP;

    -- The stock, each table once, its rows in key order so that postings that meet wait.
    INSERT INTO IN_UBICACION_PRODUCTO AS x (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP)
    SELECT c.e, c.b, rtrim(c.ubica), rtrim(c.prod), -sum(c.cant)
      FROM unnest(s_emp, s_bod, s_prod, s_ubica, s_cant) AS c(e, b, prod, ubica, cant)
     GROUP BY c.e, c.b, rtrim(c.ubica), rtrim(c.prod)
     ORDER BY 1, 2, 3, 4
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO)
    DO UPDATE SET DISPONIBLE_UP = x.DISPONIBLE_UP + EXCLUDED.DISPONIBLE_UP;

    INSERT INTO IN_BODEGA_PRODUCTO AS x (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP)
    SELECT c.e, c.b, rtrim(c.prod), -sum(c.cant)
      FROM unnest(s_emp, s_bod, s_prod, s_cant) AS c(e, b, prod, cant)
     GROUP BY c.e, c.b, rtrim(c.prod)
     ORDER BY 1, 2, 3
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO)
    DO UPDATE SET DISPONIBLE_BP = x.DISPONIBLE_BP + EXCLUDED.DISPONIBLE_BP;

    INSERT INTO IN_PRODUCTO_EXISTENCIA AS x (CODIGO_EMPRESA, CODIGO_PRODUCTO, DISPONIBLE_PRODUCTO)
    SELECT c.e, rtrim(c.prod), -sum(c.cant)
      FROM unnest(s_emp, s_prod, s_cant) AS c(e, prod, cant)
     GROUP BY c.e, rtrim(c.prod)
     ORDER BY 1, 2
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_PRODUCTO)
    DO UPDATE SET DISPONIBLE_PRODUCTO = x.DISPONIBLE_PRODUCTO + EXCLUDED.DISPONIBLE_PRODUCTO;

    -- The numbers, after the stock as every posting takes them (in_genera_autorizado): each counter
    -- moves once by its invoices, which take its numbers in order.
    WITH c AS (
        INSERT INTO IN_CORRELATIVO_MOVIMIENTO AS c (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, ULTIMO_NUM_MOVIMIENTO)
        SELECT u.e, u.b, u.t, count(*)
          FROM unnest(v_emp, v_bod, v_tipo) AS u(e, b, t)
         WHERE u.b IS NOT NULL
         GROUP BY u.e, u.b, u.t
         ORDER BY u.e, u.b, u.t
        ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO)
        DO UPDATE SET ULTIMO_NUM_MOVIMIENTO = c.ULTIMO_NUM_MOVIMIENTO + EXCLUDED.ULTIMO_NUM_MOVIMIENTO
        RETURNING c.CODIGO_EMPRESA, c.CODIGO_BODEGA, c.CODIGO_TIPO_MOVIMIENTO, c.ULTIMO_NUM_MOVIMIENTO)
    SELECT array_agg(n.numero ORDER BY n.i) INTO v_mov
      FROM (SELECT u.i, c.ULTIMO_NUM_MOVIMIENTO - count(*) OVER w + row_number() OVER (w ORDER BY u.i) AS numero
              FROM unnest(v_emp, v_bod, v_tipo) WITH ORDINALITY AS u(e, b, t, i)
              LEFT JOIN c ON c.CODIGO_EMPRESA = u.e AND c.CODIGO_BODEGA = u.b AND c.CODIGO_TIPO_MOVIMIENTO = u.t
            WINDOW w AS (PARTITION BY u.e, u.b, u.t)) n;

    -- The movements come authorised: what in_genera_autorizado writes.
    INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, FECHA_MOVIMIENTO,
                                   FECHA_CONTABILIDAD, OBSERVACION, ESTADO_MOVIMIENTO, FECHA_CREACION, USUARIO_CREACION,
                                   FECHA_AUTORIZO, USUARIO_AUTORIZO)
    SELECT u.e, u.b, u.t, u.m, u.fecha, u.contab,
           left('Factura ' || rtrim(u.s) || '-' || rtrim(u.se) || '-' || u.n, 80), 'A', v_ahora, session_user,
           v_ahora, session_user
      FROM unnest(v_emp, v_suc, v_ser, v_num, v_bod, v_tipo, v_mov, v_fecha, v_contab) AS u(e, s, se, n, b, t, m, fecha, contab)
     WHERE u.b IS NOT NULL
     ORDER BY u.e, u.b, u.t, u.m;

    INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, CODIGO_UBICA,
                                   CODIGO_PRODUCTO, CODIGO_UM, SALIDA_UM, SALIDA_ST, COSTO_TOTAL_MOV)
    -- The lines as the walk over the batch gathered them, not joined to the invoices' lines again:
    -- that join, misjudged in size, could read the lines of a product again for every line.
    SELECT c.e, c.b, c.t, v_mov[c.f], c.ubica, c.prod, c.um, c.cant_um, c.cant_st, round(c.cant_st * c.costo, 4)
      FROM unnest(l_emp, l_bod, l_tipo, l_fac, l_ubica, l_prod, l_um, l_cant_um, l_cant_st, l_costo)
           AS c(e, b, t, f, ubica, prod, um, cant_um, cant_st, costo)
     ORDER BY 1, 2, 3, 4, 5, 6, 7;

    INSERT INTO IN_MOVIMIENTO_REFERENCIA (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,
                                          TIPO_REFERENCIA, REFERENCIA1, REFERENCIA2, REFERENCIA3)
    SELECT u.e, u.b, u.t, u.m, 'FA', rtrim(u.s), rtrim(u.se), u.n::text
      FROM unnest(v_emp, v_suc, v_ser, v_num, v_bod, v_tipo, v_mov) AS u(e, s, se, n, b, t, m)
     WHERE u.b IS NOT NULL
     ORDER BY u.e, u.b, u.t, u.m;

    UPDATE FA_FACTURA_ENC f
       SET ESTADO_FACTURA = 'F', EXISTENCIA_AFECTADA = 'S',
           USUARIO_AUTORIZACION = CASE WHEN f.ESTADO_FACTURA = 'P' THEN session_user ELSE f.USUARIO_AUTORIZACION END,
           FECHA_AUTORIZACION = CASE WHEN f.ESTADO_FACTURA = 'P' THEN v_ahora ELSE f.FECHA_AUTORIZACION END
      FROM (SELECT h.fila
              FROM unnest(v_emp, v_suc, v_ser, v_num, v_marca) AS u(e, s, se, n, marca)
              CROSS JOIN LATERAL (
                   SELECT x.ctid AS fila FROM FA_FACTURA_ENC x
                    WHERE x.CODIGO_EMPRESA = u.e AND x.CODIGO_SUCURSAL = u.s AND x.CODIGO_SERIE = u.se AND x.NUMERO_FACTURA = u.n
                   OFFSET 0) h
             WHERE u.marca) h
     WHERE f.ctid = h.fila;
    RETURN v_cuenta;
END $$;

-- The invoice and movement tables the planner takes for much smaller than a batch of p_facturas
-- invoices and p_lineas lines (a young centre, or batches arriving faster than autovacuum
-- follows) are analysed, so that their lookups and the key checks at commit go through their keys
-- instead of reading the whole table once per row. A centre of some size analyses nothing here.
CREATE OR REPLACE FUNCTION fa_fin_dia_analiza(p_facturas bigint, p_lineas bigint)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_tabla regclass;
BEGIN
    FOR v_tabla IN
        SELECT c.oid::regclass FROM pg_catalog.pg_class c
          JOIN (VALUES ('public.fa_factura_enc'::regclass, p_facturas), ('public.fa_factura_nit', p_facturas),
                       ('public.fa_factura_det', p_lineas), ('public.in_movimiento_enc', p_facturas),
                       ('public.in_movimiento_referencia', p_facturas), ('public.in_movimiento_det', p_lineas)) t(tabla, filas)
            ON t.tabla = c.oid
         WHERE c.reltuples < 2 * t.filas
         ORDER BY c.relname
    LOOP
        EXECUTE format('ANALYZE %s', v_tabla);
    END LOOP;
END $$;

-- ---------------------------------------------------------------------------------------------
-- A list for the run log: its first ten items, and how many more there are.
CREATE OR REPLACE FUNCTION fa_fin_dia_lista(p_cosas text[])
RETURNS text LANGUAGE sql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT array_to_string(p_cosas[1:10], ', ')
           || CASE WHEN cardinality(p_cosas) > 10 THEN format(' y %s más', cardinality(p_cosas) - 10) ELSE '' END
$$;

-- Takes one staged sale out of the batch: its header and every staged row of its entry sequence.
CREATE OR REPLACE FUNCTION fa_fin_dia_aparta_venta(p_empresa char(5), p_sucursal char(5), p_secuencia integer)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_tabla text;
BEGIN
    FOREACH v_tabla IN ARRAY fa_fin_dia_temporales() LOOP
        CONTINUE WHEN v_tabla IN ('tm_fa_cliente', 'tm_fa_punto_venta_cuadre', 'tm_fa_punto_venta_deposito', 'tm_fa_serie_correlativo')
                      OR to_regclass('public.' || v_tabla) IS NULL;
        EXECUTE format('DELETE FROM public.%I WHERE CODIGO_EMPRESA = $1 AND CODIGO_SUCURSAL = $2 AND SECUENCIA_INGRESO = $3', v_tabla)
          USING p_empresa, p_sucursal, p_secuencia;
    END LOOP;
END $$;

-- An annulment the batch brings is the store's word on why, when and by whom an invoice was
-- annulled. An annulled invoice new to the centre, or the store's annulment of the copy the centre
-- holds posted, whose reason is none of the company's invoice annulment reasons, whose moment is
-- missing, before the invoice's date or after the consolidation (a day's leeway for the store's
-- clock), or that names no user, is set aside with the rows of its sale: the centre does not take
-- it (a posted copy stays posted), a note names its file, line and column, and the rest of the
-- batch goes on. Answers the notes.
CREATE OR REPLACE FUNCTION fa_fin_dia_valida_anuladas(p_maquina text)
RETURNS text[] LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    r         record;
    v_columna text;
    v_motivo  text;
    v_notas   text[] := '{}';
    v_tope    timestamp := greatest(public.kvl_momento(), LOCALTIMESTAMP) + interval '1 day';
BEGIN
    PERFORM public.fa_valida_consolidacion();
    FOR r IN SELECT e.*, f.ESTADO_FACTURA AS central
               FROM TM_FA_FACTURA_ENC e
               LEFT JOIN LATERAL (SELECT x.ESTADO_FACTURA FROM FA_FACTURA_ENC x
                                   WHERE x.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND x.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                                     AND x.CODIGO_SERIE = e.CODIGO_SERIE AND x.NUMERO_FACTURA = e.NUMERO_FACTURA) f ON true
              WHERE e.ESTADO_FACTURA = 'X' AND (f.ESTADO_FACTURA IS NULL OR f.ESTADO_FACTURA = 'F')
              ORDER BY e.LINEA_ARCHIVO, e.CODIGO_SERIE, e.NUMERO_FACTURA LOOP
        v_columna := NULL;
        IF nullif(btrim(r.VALOR_MOTIVO), '') IS NULL THEN
            v_columna := 'VALOR_MOTIVO';
            v_motivo := 'no tiene motivo de anulación';
        ELSIF NOT EXISTS (SELECT 1 FROM GN_MOTIVO m
                           WHERE m.CODIGO_EMPRESA = r.CODIGO_EMPRESA AND m.TIPO_MOTIVO = 'ANFAC'
                             AND m.VALOR_MOTIVO = btrim(r.VALOR_MOTIVO)::bpchar) THEN
            v_columna := 'VALOR_MOTIVO';
            v_motivo := format('tiene el motivo de anulación %s, que la empresa %s no tiene', btrim(r.VALOR_MOTIVO),
                               rtrim(r.CODIGO_EMPRESA));
        ELSIF r.FECHA_CANCELO IS NULL THEN
            v_columna := 'FECHA_CANCELO';
            v_motivo := 'no tiene fecha de anulación';
        ELSIF r.FECHA_CANCELO > v_tope THEN
            v_columna := 'FECHA_CANCELO';
            v_motivo := format('tiene la fecha de anulación %s, posterior a su consolidación',
                               to_char(r.FECHA_CANCELO, 'YYYY-MM-DD HH24:MI:SS'));
        ELSIF r.FECHA_CANCELO < r.FECHA_FACTURA::date THEN
            v_columna := 'FECHA_CANCELO';
            v_motivo := format('tiene la fecha de anulación %s, anterior a la de la factura (%s)',
                               to_char(r.FECHA_CANCELO, 'YYYY-MM-DD HH24:MI:SS'), to_char(r.FECHA_FACTURA, 'YYYY-MM-DD'));
        ELSIF nullif(btrim(r.USUARIO_CANCELO), '') IS NULL THEN
            v_columna := 'USUARIO_CANCELO';
            v_motivo := 'no dice qué usuario la anuló';
        END IF;
        CONTINUE WHEN v_columna IS NULL;
        v_notas := v_notas || fa_fin_dia_nota_fila(
            p_maquina, 'tm_fa_factura_enc', r.LINEA_ARCHIVO, v_columna,
            format('la factura %s de la serie %s de la sucursal %s, anulada en la tienda, %s: %s', r.NUMERO_FACTURA,
                   rtrim(r.CODIGO_SERIE), rtrim(r.CODIGO_SUCURSAL), v_motivo,
                   CASE WHEN r.central = 'F' THEN 'la anulación no se toma y la factura sigue vigente en la central'
                        ELSE 'la factura no se toma' END));
        PERFORM fa_fin_dia_aparta_venta(r.CODIGO_EMPRESA, r.CODIGO_SUCURSAL, r.SECUENCIA_INGRESO);
    END LOOP;
    RETURN v_notas;
END $$;

-- Every row a batch brings is taken once by its own key, whatever batch brings it (a store database
-- restored from a copy, or the same rows under a new id). Before anything is written, this takes
-- out of the staging tables what the centre already holds from the store (p_empresa, p_sucursal)
-- and answers the notes for the run log, one per kind of row it skipped, and one per row it set
-- aside:
-- - an invoice the centre holds under its number with the same content (annulled or not) is named
--   (the import and the annulments already leave it as it is);
-- - the goods handed back in a sale the centre already holds came with it: skipped;
-- - a line of a return voucher (which travels without the voucher's number) is known by what it
--   holds and its place among the equal lines of its batch (FA_LOTE_FILA_TOMADA): one the centre
--   recorded is skipped with its subcodes, the others are recorded;
-- - a client row the store sent last with the same content is skipped (what the office changed
--   since stays); the others are taken, and recorded as the store's last;
-- - a closing or deposit the centre holds under its key with the same values is skipped; with
--   other values it is set aside, named by its file and line, and the centre's stays.
CREATE OR REPLACE FUNCTION fa_fin_dia_filas_tomadas(p_maquina text, p_id_lote text, p_empresa char(5), p_sucursal char(5))
RETURNS text[] LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_maquina   text := btrim(p_maquina);
    v_notas     text[] := '{}';
    v_lista     text[];
    v_anuladas  text[];
    v_depositos text[];
    v_ventas    integer[];
    v_filas     tid[];
    v_llaves    text[];
    v_grupos    text[];
    r           record;
BEGIN
    PERFORM public.fa_valida_consolidacion();

    -- The invoices the centre holds under their numbers, each looked up by its key: the same
    -- content is named (the import and the annulments leave it as it is); one the centre holds
    -- annulled that comes back posted, otherwise the same (the store's copy from before its
    -- annulment, as a store database restored from a copy sends it), was taken already: it is taken
    -- out with its sale's rows and named, and the rest of the batch goes on.
    SELECT array_agg(format('%s-%s%s', rtrim(e.CODIGO_SERIE), e.NUMERO_FACTURA,
                            CASE WHEN e.ESTADO_FACTURA = 'X' THEN ' (anulada)' ELSE '' END)
                     ORDER BY e.CODIGO_SERIE, e.NUMERO_FACTURA) FILTER (WHERE c.igual),
           array_agg(format('%s-%s', rtrim(e.CODIGO_SERIE), e.NUMERO_FACTURA) ORDER BY e.CODIGO_SERIE, e.NUMERO_FACTURA)
               FILTER (WHERE c.anulada),
           array_agg(e.SECUENCIA_INGRESO) FILTER (WHERE c.anulada)
      INTO v_lista, v_anuladas, v_ventas
      FROM TM_FA_FACTURA_ENC e
      CROSS JOIN LATERAL (
           SELECT x FROM FA_FACTURA_ENC x
            WHERE x.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND x.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
              AND x.CODIGO_SERIE = e.CODIGO_SERIE AND x.NUMERO_FACTURA = e.NUMERO_FACTURA
           OFFSET 0) f
      CROSS JOIN LATERAL (
           SELECT fa_fin_dia_contenido(f.x) IS NOT DISTINCT FROM fa_fin_dia_contenido_pv(e) AS igual,
                  fa_fin_dia_anulada_en_central(f.x, e) AS anulada) c
     WHERE c.igual OR c.anulada;
    IF v_lista IS NOT NULL THEN
        v_notas := v_notas || format('Facturas que la central ya tenía, no se toman de nuevo: %s', fa_fin_dia_lista(v_lista));
    END IF;
    IF v_anuladas IS NOT NULL THEN
        FOR i IN 1 .. cardinality(v_ventas) LOOP
            PERFORM fa_fin_dia_aparta_venta(p_empresa, p_sucursal, v_ventas[i]);
        END LOOP;
        v_notas := v_notas || format('Facturas que la central ya tiene anuladas, enviadas de nuevo sin anular: no se toman de nuevo: %s',
                                     fa_fin_dia_lista(v_anuladas));
    END IF;

    IF to_regclass('public.tm_fa_factura_devolucion') IS NOT NULL THEN
        -- The goods handed back in sales the centre holds.
        SELECT array_agg(e.SECUENCIA_INGRESO ORDER BY e.SECUENCIA_INGRESO),
               array_agg(format('venta %s (factura %s-%s)', e.SECUENCIA_INGRESO, rtrim(e.CODIGO_SERIE), e.NUMERO_FACTURA)
                         ORDER BY e.SECUENCIA_INGRESO)
          INTO v_ventas, v_lista
          FROM TM_FA_FACTURA_ENC e
         WHERE EXISTS (SELECT 1 FROM FA_FACTURA_ENC x
                        WHERE x.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND x.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                          AND x.CODIGO_SERIE = e.CODIGO_SERIE AND x.NUMERO_FACTURA = e.NUMERO_FACTURA)
           AND EXISTS (SELECT 1 FROM TM_FA_FACTURA_DEVOLUCION d
                        WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                          AND d.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO);
        IF v_ventas IS NOT NULL THEN
            DELETE FROM TM_FA_FACTURA_DEVOLUCION WHERE SECUENCIA_INGRESO = ANY (v_ventas);
            DELETE FROM TM_FA_FACTURA_DEVOLUCION_SUBCODIGO WHERE SECUENCIA_INGRESO = ANY (v_ventas);
            v_notas := v_notas || format('Devoluciones de ventas que la central ya tenía, tomadas con su factura: no se toman de nuevo: %s',
                                         fa_fin_dia_lista(v_lista));
        END IF;

        -- The vouchers' lines: every staged row that is of no staged sale, known by what it holds and
        -- its place among the equal ones; its subcodes by the values they share with it. Kept in
        -- variables, not a temporary table: this runs as the owner, and the login's session could
        -- have made a temporary table of that name with triggers of its own.
        WITH s AS (
            SELECT t.ctid AS fila, t.LINEA_ARCHIVO AS linea,
                   concat_ws('|', t.FECHA_DEVOLUCION::date, coalesce(t.CODIGO_CLIENTE::text, '-'), rtrim(t.CODIGO_PRODUCTO),
                             rtrim(t.CODIGO_UM), rtrim(t.CODIGO_BODEGA), rtrim(t.CODIGO_UBICA), rtrim(t.VALOR_MOTIVO),
                             t.CANTIDAD_UM::numeric(15,5)) AS contenido,
                   concat_ws('|', t.SECUENCIA_INGRESO, t.FECHA_DEVOLUCION, coalesce(t.CODIGO_CLIENTE::text, '-'),
                             rtrim(t.CODIGO_PRODUCTO), rtrim(t.CODIGO_UM), rtrim(t.CODIGO_BODEGA), rtrim(t.CODIGO_UBICA)) AS grupo,
                   format('línea %s: %s %s %s del vale del %s del cliente %s', coalesce(t.LINEA_ARCHIVO::text, 'desconocida'),
                          rtrim(t.CODIGO_PRODUCTO), t.CANTIDAD_UM::numeric(15,5), rtrim(t.CODIGO_UM),
                          to_char(t.FECHA_DEVOLUCION, 'YYYY-MM-DD'), coalesce(t.CODIGO_CLIENTE::text, '(ninguno)')) AS texto
              FROM TM_FA_FACTURA_DEVOLUCION t
             WHERE NOT EXISTS (SELECT 1 FROM TM_FA_FACTURA_ENC e
                                WHERE e.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL
                                  AND e.SECUENCIA_INGRESO = t.SECUENCIA_INGRESO)),
        k AS (
            SELECT s.*, s.contenido || '|' || row_number() OVER (PARTITION BY s.contenido ORDER BY s.linea, s.fila) AS llave
              FROM s),
        v AS (
            SELECT k.*, EXISTS (SELECT 1 FROM FA_LOTE_FILA_TOMADA f
                                 WHERE f.CODIGO_EMPRESA = p_empresa AND f.CODIGO_SUCURSAL = p_sucursal AND f.CLASE = 'V'
                                   AND f.LLAVE = k.llave) AS tomada
              FROM k)
        SELECT array_agg(v.fila) FILTER (WHERE v.tomada), array_agg(v.texto ORDER BY v.linea, v.llave) FILTER (WHERE v.tomada),
               coalesce(array_agg(v.llave ORDER BY v.llave) FILTER (WHERE NOT v.tomada), '{}'),
               array(SELECT DISTINCT x.grupo FROM v x WHERE x.tomada
                     EXCEPT SELECT y.grupo FROM v y WHERE NOT y.tomada)
          INTO v_filas, v_lista, v_llaves, v_grupos
          FROM v;
        IF v_filas IS NOT NULL THEN
            DELETE FROM TM_FA_FACTURA_DEVOLUCION WHERE ctid = ANY (v_filas);
            -- Their subcodes, when no line they could belong to stays.
            DELETE FROM TM_FA_FACTURA_DEVOLUCION_SUBCODIGO s
             WHERE concat_ws('|', s.SECUENCIA_INGRESO, s.FECHA_DEVOLUCION, coalesce(s.CODIGO_CLIENTE::text, '-'),
                             rtrim(s.CODIGO_PRODUCTO), rtrim(s.CODIGO_UM), rtrim(s.CODIGO_BODEGA), rtrim(s.CODIGO_UBICA)) = ANY (v_grupos)
               AND NOT EXISTS (SELECT 1 FROM TM_FA_FACTURA_ENC e
                                WHERE e.CODIGO_EMPRESA = s.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = s.CODIGO_SUCURSAL
                                  AND e.SECUENCIA_INGRESO = s.SECUENCIA_INGRESO);
            v_notas := v_notas || format('Líneas de vales de devolución que la central ya registró, no se registran de nuevo '
                                         '(%s_TM_FA_FACTURA_DEVOLUCION.Kvl): %s', v_maquina, fa_fin_dia_lista(v_lista));
        END IF;
        INSERT INTO FA_LOTE_FILA_TOMADA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CLASE, LLAVE, HUELLA, NOMBRE_MAQUINA, ID_LOTE)
        SELECT p_empresa, p_sucursal, 'V', x.llave, x.llave, upper(v_maquina), p_id_lote
          FROM unnest(v_llaves) AS x(llave)
         ORDER BY x.llave;
    END IF;

    -- The clients: what the store sent last of each tax identity.
    WITH c AS (
        SELECT t.ctid AS fila, t.LINEA_ARCHIVO AS linea, rtrim(t.NIT_CLIENTE) AS nit,
               md5(ROW(t.NOMBRE_FACTURA, t.DIRECCION_FACTURA, t.TELEFONO_CLIENTE, t.EXENTO_IVA, t.IVA_EN_PRECIO,
                       t.DESCUENTO_CLIENTE, rtrim(t.CODIGO_MONEDA), rtrim(t.CODIGO_NIVEL_PRECIO), t.PAGA_EN_CHEQUES)::text) AS huella
          FROM TM_FA_CLIENTE t),
    repetidos AS (
        DELETE FROM TM_FA_CLIENTE t
         USING c JOIN FA_LOTE_FILA_TOMADA f
                   ON f.CODIGO_EMPRESA = p_empresa AND f.CODIGO_SUCURSAL = p_sucursal AND f.CLASE = 'C' AND f.LLAVE = c.nit
                  AND f.HUELLA = c.huella
         WHERE t.ctid = c.fila
        RETURNING c.linea, c.nit)
    SELECT array_agg(format('%s (línea %s)', nit, coalesce(linea::text, 'desconocida')) ORDER BY linea, nit) INTO v_lista
      FROM repetidos;
    IF v_lista IS NOT NULL THEN
        v_notas := v_notas || format('Clientes que la tienda ya había enviado así, no se toman de nuevo (%s_TM_FA_CLIENTE.Kvl): %s',
                                     v_maquina, fa_fin_dia_lista(v_lista));
    END IF;
    INSERT INTO FA_LOTE_FILA_TOMADA AS f (CODIGO_EMPRESA, CODIGO_SUCURSAL, CLASE, LLAVE, HUELLA, NOMBRE_MAQUINA, ID_LOTE)
    SELECT DISTINCT ON (rtrim(t.NIT_CLIENTE)) p_empresa, p_sucursal, 'C', rtrim(t.NIT_CLIENTE),
           md5(ROW(t.NOMBRE_FACTURA, t.DIRECCION_FACTURA, t.TELEFONO_CLIENTE, t.EXENTO_IVA, t.IVA_EN_PRECIO,
                   t.DESCUENTO_CLIENTE, rtrim(t.CODIGO_MONEDA), rtrim(t.CODIGO_NIVEL_PRECIO), t.PAGA_EN_CHEQUES)::text),
           upper(v_maquina), p_id_lote
      FROM TM_FA_CLIENTE t
     ORDER BY rtrim(t.NIT_CLIENTE), t.LINEA_ARCHIVO DESC NULLS LAST
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, CLASE, LLAVE)
    DO UPDATE SET HUELLA = EXCLUDED.HUELLA, NOMBRE_MAQUINA = EXCLUDED.NOMBRE_MAQUINA, ID_LOTE = EXCLUDED.ID_LOTE,
                  FECHA = LOCALTIMESTAMP;

    -- Closings and deposits, compared as FA_Importa_Facturas_PV compares them.
    v_lista := '{}';
    v_depositos := '{}';
    FOR r IN SELECT x.* FROM (
                 SELECT false AS deposito, t.ctid AS fila, t.LINEA_ARCHIVO AS linea, t.CORRELATIVO_CUADRE AS cuadre,
                        rtrim(t.CODIGO_PUNTO_VENTA) AS punto, rtrim(t.CODIGO_MONEDA) AS moneda,
                        (g.FECHA_LIQUIDACION, g.EFECTIVO_REPORTADO, g.CHEQUE_REPORTADO, g.TC_REPORTADO, g.OTROS_REPORTADO,
                         g.EFECTIVO_FISICO, g.CHEQUE_FISICO, g.TC_FISICO, g.OTROS_FISICO, g.GASTOS_ESPECIALES_FISICO, g.OBSERVACION,
                         g.DESCUADRE, g.USUARIO_LIQUIDACION, g.MONTO_RECIBO_DIA)
                        IS NOT DISTINCT FROM
                        (t.FECHA_LIQUIDACION, t.EFECTIVO_REPORTADO, t.CHEQUE_REPORTADO, t.TC_REPORTADO, t.OTROS_REPORTADO,
                         t.EFECTIVO_FISICO, t.CHEQUE_FISICO, t.TC_FISICO, t.OTROS_FISICO, t.GASTOS_ESPECIALES_FISICO,
                         nullif(t.OBSERVACION, ''), t.DESCUADRE, t.USUARIO_LIQUIDACION, t.MONTO_RECIBO_DIA) AS igual
                   FROM TM_FA_PUNTO_VENTA_CUADRE t
                   JOIN GN_PUNTO_VENTA_CUADRE g
                     ON g.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND g.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL
                    AND g.CODIGO_PUNTO_VENTA = t.CODIGO_PUNTO_VENTA AND g.CODIGO_MONEDA = t.CODIGO_MONEDA
                    AND g.CORRELATIVO_CUADRE = t.CORRELATIVO_CUADRE
                 UNION ALL
                 SELECT true, t.ctid, t.LINEA_ARCHIVO, t.CORRELATIVO_CUADRE, rtrim(t.CODIGO_PUNTO_VENTA), rtrim(t.CODIGO_MONEDA),
                        (g.FECHA_LIQUIDACION, g.CODIGO_BANCO, g.CODIGO_CUENTA, g.NUMERO_BOLETA, g.MONTO_EFECTIVO,
                         g.MONTO_CHEQUES_PROPIOS, g.MONTO_CHEQUES_OTROS, g.TOTAL_DEPOSITO)
                        IS NOT DISTINCT FROM
                        (t.FECHA_LIQUIDACION, t.CODIGO_BANCO, t.CODIGO_CUENTA, rtrim(t.NUMERO_BOLETA)::varchar, t.MONTO_EFECTIVO,
                         t.MONTO_CHEQUES_PROPIOS, t.MONTO_CHEQUES_OTROS, t.TOTAL_DEPOSITO)
                   FROM TM_FA_PUNTO_VENTA_DEPOSITO t
                   JOIN GN_PUNTO_VENTA_DEPOSITO g
                     ON g.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND g.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL
                    AND g.CODIGO_PUNTO_VENTA = t.CODIGO_PUNTO_VENTA AND g.CODIGO_MONEDA = t.CODIGO_MONEDA
                    AND g.CORRELATIVO_CUADRE = t.CORRELATIVO_CUADRE) x
              ORDER BY x.deposito, x.linea, x.punto, x.cuadre, x.moneda LOOP
        IF r.igual AND r.deposito THEN
            v_depositos := v_depositos || format('%s %s en %s', r.punto, r.cuadre, r.moneda);
        ELSIF r.igual THEN
            v_lista := v_lista || format('%s %s en %s', r.punto, r.cuadre, r.moneda);
        ELSE
            v_notas := v_notas || format('%s_%s.Kvl, línea %s: %s %s del punto de venta %s en %s ya está en la central con otros '
                                         'valores: se conserva el de la central y la fila no se toma', v_maquina,
                                         CASE WHEN r.deposito THEN 'TM_FA_PUNTO_VENTA_DEPOSITO' ELSE 'TM_FA_PUNTO_VENTA_CUADRE' END,
                                         coalesce(r.linea::text, 'desconocida'),
                                         CASE WHEN r.deposito THEN 'el depósito del cuadre' ELSE 'el cuadre' END, r.cuadre, r.punto,
                                         r.moneda);
        END IF;
        IF r.deposito THEN
            DELETE FROM TM_FA_PUNTO_VENTA_DEPOSITO WHERE ctid = r.fila;
        ELSE
            DELETE FROM TM_FA_PUNTO_VENTA_CUADRE WHERE ctid = r.fila;
        END IF;
    END LOOP;
    IF cardinality(v_lista) > 0 THEN
        v_notas := v_notas || format('Cuadres que la central ya tenía, no se toman de nuevo: %s', fa_fin_dia_lista(v_lista));
    END IF;
    IF cardinality(v_depositos) > 0 THEN
        v_notas := v_notas || format('Depósitos de cuadres que la central ya tenía, no se toman de nuevo: %s',
                                     fa_fin_dia_lista(v_depositos));
    END IF;
    RETURN v_notas;
END $$;

-- ---------------------------------------------------------------------------------------------
-- The store a batch is of: the one whose key signed it (p_empresa, p_sucursal); without it, as a
-- batch is named when no store is given, the branch whose tills have the machine as their computer
-- (when only one has), else the store the centre learnt the machine from, else the store recorded
-- for that machine's batch p_id_lote. No row: none is known.
CREATE OR REPLACE FUNCTION fa_lote_tienda(p_maquina text, p_id_lote text, p_empresa text DEFAULT NULL,
                                          p_sucursal text DEFAULT NULL)
RETURNS TABLE (empresa text, sucursal text) LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT rtrim(x.e), rtrim(x.s)
      FROM (SELECT btrim(p_empresa) AS e, btrim(p_sucursal) AS s, 1 AS orden
             WHERE nullif(btrim(p_empresa), '') IS NOT NULL AND nullif(btrim(p_sucursal), '') IS NOT NULL
            UNION ALL
            SELECT min(P.CODIGO_EMPRESA), min(P.CODIGO_SUCURSAL), 2
              FROM GN_PUNTO_VENTA P
             WHERE P.NOMBRE_PC = upper(btrim(p_maquina))
            HAVING count(DISTINCT (P.CODIGO_EMPRESA, P.CODIGO_SUCURSAL)) = 1
            UNION ALL
            SELECT M.CODIGO_EMPRESA, M.CODIGO_SUCURSAL, 3
              FROM FA_LOTE_MAQUINA M
             WHERE M.NOMBRE_MAQUINA = upper(btrim(p_maquina))
            UNION ALL
            (SELECT L.CODIGO_EMPRESA, L.CODIGO_SUCURSAL, 4
               FROM FA_LOTE_CONSOLIDADO L
              WHERE L.NOMBRE_MAQUINA = upper(btrim(p_maquina)) AND L.ID_LOTE = btrim(p_id_lote) AND L.CODIGO_EMPRESA IS NOT NULL
              ORDER BY L.FECHA_CONSOLIDACION
              LIMIT 1)) x
     ORDER BY x.orden
     LIMIT 1
$$;

-- The store a batch's machine is of, by the rule the consolidation refuses a batch by: a till's
-- computer is its till's store (the signing store's, when one of its tills has that name), else a
-- computer a store's batch taught the centre (FA_LOTE_MAQUINA) is that store's; NULLs for a computer
-- the centre does not know. Read by the driver too, to set aside a batch it will never take.
CREATE OR REPLACE FUNCTION fa_duena_maquina(p_maquina text, p_empresa text, p_sucursal text,
                                            OUT empresa text, OUT sucursal text)
LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT x.empresa, x.sucursal
      FROM (SELECT rtrim(CODIGO_EMPRESA) AS empresa, rtrim(CODIGO_SUCURSAL) AS sucursal, 0 AS fuente,
                   (rtrim(CODIGO_EMPRESA), rtrim(CODIGO_SUCURSAL)) IS DISTINCT FROM (btrim(p_empresa), btrim(p_sucursal)) AS ajena,
                   CODIGO_EMPRESA AS e, CODIGO_SUCURSAL AS s
              FROM public.GN_PUNTO_VENTA
             WHERE NOMBRE_PC = upper(btrim(p_maquina))
            UNION ALL
            SELECT rtrim(CODIGO_EMPRESA), rtrim(CODIGO_SUCURSAL), 1, false, CODIGO_EMPRESA, CODIGO_SUCURSAL
              FROM public.FA_LOTE_MAQUINA
             WHERE NOMBRE_MAQUINA = upper(btrim(p_maquina))) x
     ORDER BY x.fuente, x.ajena, x.e, x.s
     LIMIT 1
$$;

-- The machine of a batch a store signed must be the store's: a till's computer is its branch's
-- (whatever the till's state), and a computer no till has is the store's that first signed a batch
-- of it, which the centre then records (FA_LOTE_MAQUINA). A batch of a computer of another store is
-- refused, naming the machine, the store that signed and the store it belongs to. Answers the line
-- for the run log when it learnt the machine, else ''. Runs as the owner for the exchange's logins
-- alone; it is the only writer of the learnt computers.
CREATE OR REPLACE FUNCTION FA_Registra_Maquina_Lote(p_maquina text, p_id_lote text, p_empresa text, p_sucursal text)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_duena    record;   -- the store the machine is of
    v_maquina  text := upper(btrim(coalesce(p_maquina, '')));
    v_lote     text := btrim(coalesce(p_id_lote, ''));
    v_empresa  text := nullif(btrim(p_empresa), '');
    v_sucursal text := nullif(btrim(p_sucursal), '');
BEGIN
    PERFORM public.fa_valida_consolidacion();
    IF v_maquina = '' OR v_lote = '' OR v_empresa IS NULL OR v_sucursal IS NULL THEN
        RAISE EXCEPTION 'Debe indicar la máquina, el lote, la empresa y la sucursal del lote';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM GN_PUNTO_VENTA WHERE NOMBRE_PC = v_maquina) THEN
        -- Two stores naming one new computer at once: the second waits here, then finds it taken.
        INSERT INTO FA_LOTE_MAQUINA (NOMBRE_MAQUINA, CODIGO_EMPRESA, CODIGO_SUCURSAL, ID_LOTE)
        VALUES (v_maquina, v_empresa, v_sucursal, v_lote)
        ON CONFLICT DO NOTHING;
        IF FOUND THEN
            RETURN format('La máquina %s no es la de ningún punto de venta de la central: queda registrada como de la sucursal %s '
                          'de la empresa %s, que firmó su lote %s', v_maquina, v_sucursal, v_empresa, v_lote);
        END IF;
    END IF;
    SELECT * INTO v_duena FROM fa_duena_maquina(v_maquina, v_empresa, v_sucursal);
    IF (v_duena.empresa, v_duena.sucursal) IS DISTINCT FROM (v_empresa, v_sucursal) THEN
        RAISE EXCEPTION 'El lote % de la máquina % está firmado por la sucursal % de la empresa %, pero la máquina es de la '
                        'sucursal % de la empresa %: el lote no se consolida', v_lote, v_maquina, v_sucursal, v_empresa,
                        v_duena.sucursal, v_duena.empresa;
    END IF;
    RETURN '';
END $$;

-- ---------------------------------------------------------------------------------------------
-- One store batch, loaded into the staging tables in the caller's transaction: recorded by its
-- store and id (an id the store already has recorded is skipped whole, before any of its rows is
-- looked at: nothing is consolidated twice, and a batch consolidated before is never refused when
-- it comes again, from whichever of the store's computers), its rows checked against its store,
-- its annulments checked and what the centre took before left out (fa_fin_dia_valida_anuladas,
-- fa_fin_dia_filas_tomadas), then clients, ranges, invoices, closings and deposits, posting and returns, and the staging
-- tables emptied. The store is the branch the batch was authenticated as (p_empresa, p_sucursal),
-- whose computer the machine must be (FA_Registra_Maquina_Lote), else the one fa_lote_tienda
-- finds for the machine. Answers the lines for the run log. Runs as the owner for the exchange's
-- logins alone (kvl_intercambio, the sync login; no right of GN_USUARIO is asked): logins only read
-- the ranges, closings, deposits and batch records, and never insert a posted invoice; the steps it
-- calls write them here.
-- p_inicio_dia: the start-of-day batch the store had loaded when it wrote the batch, as its signed
-- manifest names it; the store's invoice numbers and ranges are judged against what that start of
-- day sent it (Null: against what the centre last sent).
DROP FUNCTION IF EXISTS FA_Consolida_Lote(text, text);
DROP FUNCTION IF EXISTS FA_Consolida_Lote(text, text, text, text);
CREATE OR REPLACE FUNCTION FA_Consolida_Lote(p_maquina text, p_id_lote text, p_empresa text DEFAULT NULL,
                                             p_sucursal text DEFAULT NULL, p_inicio_dia text DEFAULT NULL)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_maquina  text := upper(btrim(coalesce(p_maquina, '')));
    v_lote     text := btrim(coalesce(p_id_lote, ''));
    v_empresa  text := nullif(btrim(p_empresa), '');
    v_sucursal text := nullif(btrim(p_sucursal), '');
    v_tiendas  bigint;
    v_fecha    timestamp;
    v_clientes integer;
    v_posteo   integer;
    v_anuladas integer;
    v_facturas bigint;
    v_lineas   bigint;
    v_notas    text[] := '{}';
    v_texto    text;
    r          record;
BEGIN
    PERFORM public.fa_valida_consolidacion();
    -- The headers' sums are skipped only for the statements that write them here, never on a
    -- session's word.
    PERFORM pg_catalog.set_config('kvl.fa_sumas_escritas', '', true);
    -- What the batch says the store worked under, and the batch, for the steps: the batch's own word
    -- for this transaction, never a session's.
    PERFORM pg_catalog.set_config('kvl.fa_inicio_dia', coalesce(btrim(p_inicio_dia), ''), true);
    PERFORM pg_catalog.set_config('kvl.fa_id_lote', v_lote, true);
    IF v_maquina = '' THEN
        RAISE EXCEPTION 'Debe indicar la máquina del lote';
    END IF;
    IF v_lote = '' THEN
        RAISE EXCEPTION 'Debe indicar el identificador del lote';
    END IF;
    IF (v_empresa IS NULL) <> (v_sucursal IS NULL) THEN
        RAISE EXCEPTION 'Debe indicar la empresa y la sucursal del lote, o ninguna de las dos';
    END IF;

    IF v_empresa IS NULL THEN
        SELECT t.empresa, t.sucursal INTO v_empresa, v_sucursal FROM fa_lote_tienda(v_maquina, v_lote) t;
        IF NOT FOUND THEN
            SELECT count(DISTINCT (CODIGO_EMPRESA, CODIGO_SUCURSAL)) INTO v_tiendas FROM GN_PUNTO_VENTA WHERE NOMBRE_PC = v_maquina;
            IF v_tiendas = 0 THEN
                RAISE EXCEPTION 'La máquina % no es la de ningún punto de venta de la central: el lote no se consolida', v_maquina;
            END IF;
            RAISE EXCEPTION 'La máquina % es la de puntos de venta de más de una sucursal y el lote no dice de cuál es: el lote no '
                            'se consolida', v_maquina;
        END IF;
    ELSE
        IF NOT EXISTS (SELECT 1 FROM GN_PUNTO_VENTA WHERE CODIGO_EMPRESA = v_empresa AND CODIGO_SUCURSAL = v_sucursal) THEN
            RAISE EXCEPTION 'La sucursal % de la empresa % no tiene puntos de venta en la central: el lote no se consolida',
                v_sucursal, v_empresa;
        END IF;
        v_texto := FA_Registra_Maquina_Lote(v_maquina, v_lote, v_empresa, v_sucursal);
        IF v_texto <> '' THEN
            v_notas := v_notas || v_texto;
        END IF;
    END IF;

    -- The store's batch of that id, whichever of its computers sent it. A second run of the same
    -- batch waits at the insert for the first to end, then finds it recorded.
    SELECT FECHA_CONSOLIDACION INTO v_fecha
      FROM FA_LOTE_CONSOLIDADO
     WHERE CODIGO_EMPRESA = v_empresa AND CODIGO_SUCURSAL = v_sucursal AND ID_LOTE = v_lote;
    IF NOT FOUND THEN
        INSERT INTO FA_LOTE_CONSOLIDADO (NOMBRE_MAQUINA, ID_LOTE, CODIGO_EMPRESA, CODIGO_SUCURSAL)
        VALUES (v_maquina, v_lote, v_empresa, v_sucursal)
        ON CONFLICT DO NOTHING;
        IF NOT FOUND THEN
            SELECT FECHA_CONSOLIDACION INTO v_fecha
              FROM FA_LOTE_CONSOLIDADO
             WHERE CODIGO_EMPRESA = v_empresa AND CODIGO_SUCURSAL = v_sucursal AND ID_LOTE = v_lote;
        END IF;
    END IF;
    IF v_fecha IS NOT NULL THEN
        PERFORM FA_Inicializa_Temporales();
        RETURN format('El lote %s de la máquina %s ya fue consolidado el %s: no se consolida de nuevo', v_lote, v_maquina,
                      to_char(v_fecha, 'YYYY-MM-DD HH24:MI:SS'));
    END IF;
    -- The store's codes are those of its tills by now, within their columns' width.
    PERFORM fa_fin_dia_valida_lote(p_maquina, v_empresa::char(5), v_sucursal::char(5));
    -- An annulment the centre cannot believe is set aside, and what it already took from the store,
    -- under whatever batch id, is not taken again: both say so in the run log.
    v_notas := v_notas || fa_fin_dia_valida_anuladas(p_maquina)
               || fa_fin_dia_filas_tomadas(p_maquina, v_lote, v_empresa::char(5), v_sucursal::char(5));

    -- The staging tables were just loaded: their row counts steer the plans of every step, and
    -- the tables the batch goes into are analysed when young, before and after the import.
    -- Only the columns the steps join and filter on: the others would cost the sampling of
    -- every text the store sent.
    ANALYZE TM_FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_SERIE, NUMERO_FACTURA,
                               ESTADO_FACTURA, CODIGO_CLIENTE, NIT_CLIENTE),
            TM_FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CANTIDAD_ST);
    v_facturas := (SELECT count(*) FROM TM_FA_FACTURA_ENC);
    v_lineas := (SELECT count(*) FROM TM_FA_FACTURA_DET);
    PERFORM fa_fin_dia_analiza(v_facturas, v_lineas);
    v_clientes := FA_Importa_Clientes_PV();
    v_notas := v_notas || FA_Importa_Serie_PV(p_maquina);
    SELECT * INTO r FROM FA_Importa_Facturas_PV();
    PERFORM fa_fin_dia_analiza(v_facturas, v_lineas);
    v_posteo := fa_fin_dia_postea_lote(r.posteadas);
    SELECT a.anuladas, v_notas || a.notas INTO v_anuladas, v_notas FROM fa_fin_dia_anula_facturas(v_lote) a;
    IF v_anuladas > 0 THEN
        v_notas := v_notas || format('Facturas que la tienda anuló, anuladas también en la central: %s', v_anuladas);
    END IF;
    IF EXISTS (SELECT 1 FROM pg_catalog.pg_proc
                WHERE proname = 'fa_importa_devoluciones_pv' AND pronamespace = 'public'::regnamespace) THEN
        EXECUTE 'SELECT public.fa_importa_devoluciones_pv($1, $2)::text' INTO v_texto USING v_maquina, v_lote;
        IF nullif(btrim(v_texto), '') IS NOT NULL THEN
            v_notas := v_notas || v_texto;
        END IF;
    END IF;
    PERFORM FA_Inicializa_Temporales();

    UPDATE FA_LOTE_CONSOLIDADO
       SET FACTURAS = r.facturas, CLIENTES_NUEVOS = v_clientes, CUADRES = r.cuadres, DEPOSITOS = r.depositos,
           OBSERVACIONES = nullif(array_to_string(v_notas, E'\n'), '')
     WHERE CODIGO_EMPRESA = v_empresa AND CODIGO_SUCURSAL = v_sucursal AND ID_LOTE = v_lote;
    RETURN array_to_string(ARRAY[format('Lote %s de la máquina %s consolidado: %s facturas (%s descargadas del inventario), %s clientes '
                                  'nuevos, %s cuadres y %s depósitos', v_lote, v_maquina, r.facturas, v_posteo, v_clientes,
                                  r.cuadres, r.depositos)] || v_notas, E'\n');
EXCEPTION WHEN lock_not_available THEN
    GET STACKED DIAGNOSTICS v_texto = PG_EXCEPTION_CONTEXT;
    RAISE EXCEPTION 'El lote % de la máquina % no se consolidó: el usuario % tiene bloqueado lo que el lote necesita; consolídelo de nuevo cuando termine',
        v_lote, v_maquina, coalesce(public.kvl_quien_bloquea(v_texto), 'desconocido') USING ERRCODE = 'lock_not_available';
END $$;

-- The subcodes of a posted or annulled invoice are fixed with it.
CREATE OR REPLACE TRIGGER FA_FACTURA_DET_SUBCODIGO_PROTEGIDA
    BEFORE INSERT OR UPDATE OR DELETE ON FA_FACTURA_DET_SUBCODIGO
    FOR EACH ROW WHEN (NOT fa_es_propietario()) EXECUTE FUNCTION kvl_fila_de_documento_protegida('fa_es_propietario', 'fa_valida_pendiente', 'fa_factura_enc',
                                                                  'estado_factura', 'codigo_empresa', 'codigo_sucursal',
                                                                  'codigo_serie', 'numero_factura');
