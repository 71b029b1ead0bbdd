-- Reservations of goods for the lines of a sales document, kept alike at the centre (an order's
-- FA_PEDIDO_RESERVA) and in the stores (a till order's PV_FACTURA_RESERVA). Each reservation row
-- serves one line of its document, named by the line's unit (UM_LINEA; the product is the row's),
-- so nothing is keyed by the connection.

-- The values of one reservation as a form sends them, checked in the conventional order and
-- returned in their one form: warehouse, location, product, the unit reserved in, the line's unit
-- and the quantity (0 to ten whole digits). Reads no table: no search path of its own, as the
-- checks of kvl_valores.sql.
CREATE OR REPLACE FUNCTION kvl_valida_reserva(
    INOUT p_codigo_bodega   text,
    INOUT p_codigo_ubica    text,
    INOUT p_codigo_producto text,
    INOUT p_codigo_um       text,
    INOUT p_um_linea        text,
    INOUT p_reserva_um      numeric)
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    p_codigo_bodega := public.kvl_normaliza_codigo(p_codigo_bodega, 'de la bodega');
    p_codigo_ubica := public.kvl_normaliza_codigo(p_codigo_ubica, 'de la ubicación', 10);
    p_codigo_producto := public.kvl_normaliza_codigo(p_codigo_producto, 'del producto', 30);
    p_codigo_um := public.kvl_normaliza_codigo(p_codigo_um, 'de la unidad de medida');
    p_um_linea := public.kvl_normaliza_codigo(p_um_linea, 'de la unidad de medida solicitada');
    IF p_reserva_um IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar la cantidad a reservar';
    END IF;
    IF p_reserva_um < 0 OR p_reserva_um >= 10000000000 THEN
        PERFORM public.kvl_valida_numero(p_reserva_um, 'la cantidad a reservar');
        RAISE EXCEPTION 'La cantidad a reservar debe estar entre 0 y 9999999999.99999';
    END IF;
END $$;

-- Refuses a reservation that would take its line's reserved quantity past the line's quantity,
-- naming the line (its product and unit) and what it still lacked before the statement, in stock
-- units as the forms show it. The callers test the line (the till's test costs one comparison)
-- and call this only to refuse, so the statement that wrote the rows fails whole.
CREATE OR REPLACE FUNCTION kvl_reserva_pasa_linea(p_codigo_producto text, p_um_linea text, p_pendiente numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION 'La reserva del producto % en % no puede pasar de la cantidad pedida: pendiente de reserva % en unidades de existencia',
        p_codigo_producto, pg_catalog.rtrim(p_um_linea), pg_catalog.trim_scale(GREATEST(p_pendiente, 0));
END $$;

-- Statement trigger of a reservation table. The statement's changes become one element per row
-- written (+ RESERVA_ST) or removed (- RESERVA_ST), with its document, line (product and
-- UM_LINEA) and location; then TG_ARGV[1] brings the lines touched to their reservations and
-- TG_ARGV[2] moves the stock by what was reserved or released, each called with the changes.
-- TG_ARGV[0] names the column of the document's number. It runs as the tables' owner: the stock
-- is the database's to keep, and a trigger cannot be called directly.
CREATE OR REPLACE FUNCTION kvl_reserva_cambios() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_fila    text := format('jsonb_build_object(''empresa'', CODIGO_EMPRESA, ''sucursal'', CODIGO_SUCURSAL, ''documento'', %I, '
                             '''producto'', CODIGO_PRODUCTO, ''um_linea'', UM_LINEA, ''bodega'', CODIGO_BODEGA, '
                             '''ubica'', CODIGO_UBICA, ''st'', %%s RESERVA_ST)', TG_ARGV[0]);
    v_partes  text[] := ARRAY[]::text[];
    v_cambios jsonb;
BEGIN
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        v_partes := v_partes || ('SELECT ' || format(v_fila, '') || ' AS c FROM nuevas');
    END IF;
    IF TG_OP IN ('DELETE', 'UPDATE') THEN
        v_partes := v_partes || ('SELECT ' || format(v_fila, '-') || ' AS c FROM viejas');
    END IF;
    EXECUTE 'SELECT jsonb_agg(c) FROM (' || array_to_string(v_partes, ' UNION ALL ') || ') t' INTO v_cambios;
    IF v_cambios IS NULL THEN
        RETURN NULL;
    END IF;
    EXECUTE format('SELECT public.%I($1)', TG_ARGV[1]) USING v_cambios;
    EXECUTE format('SELECT public.%I($1)', TG_ARGV[2]) USING v_cambios;
    RETURN NULL;
END $$;

-- The stock of a family of tables ('in' at the centre, 'pv' in a store) moves by the changes of
-- kvl_reserva_cambios: from available to reserved, and back, at each location, then its
-- warehouse, then the product's company total where the family keeps one; rows locked in key
-- order, so that documents reserving the same goods wait for each other instead of
-- deadlocking. A location cannot reserve more than it has available. The stores' till orders
-- keep these rules in static statements of their own (pv_factura_reserva_cambios): a till
-- reserves a line at a time, and a statement built per row cost most of it.
CREATE OR REPLACE FUNCTION kvl_reserva_existencia(p_familia text, p_cambios jsonb)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    r            record;
    v_disponible numeric;
BEGIN
    IF p_familia IS NULL OR p_familia NOT IN ('in', 'pv') THEN
        RAISE EXCEPTION 'Familia de existencias no válida: %', p_familia;
    END IF;
    FOR r IN SELECT c.empresa, c.bodega, c.ubica, c.producto, sum(c.st) AS st
               FROM jsonb_to_recordset(p_cambios) AS c(empresa text, bodega text, ubica text, producto text, st numeric)
              GROUP BY c.empresa, c.bodega, c.ubica, c.producto
             HAVING sum(c.st) <> 0
              ORDER BY c.empresa, c.bodega, c.ubica, c.producto LOOP
        EXECUTE format('UPDATE public.%I SET DISPONIBLE_UP = DISPONIBLE_UP - $5, RESERVA_UP = RESERVA_UP + $5'
                       ' WHERE CODIGO_EMPRESA = $1::bpchar AND CODIGO_BODEGA = $2::bpchar AND CODIGO_UBICA = $3'
                       '   AND CODIGO_PRODUCTO = $4 RETURNING DISPONIBLE_UP', p_familia || '_ubicacion_producto')
           INTO v_disponible USING r.empresa, r.bodega, r.ubica, r.producto, r.st;
        IF r.st > 0 AND (v_disponible IS NULL OR v_disponible < 0) THEN
            RAISE EXCEPTION 'No hay existencia suficiente del producto % en la bodega %, ubicación % para reservar',
                r.producto, rtrim(r.bodega), r.ubica;
        END IF;
    END LOOP;
    FOR r IN SELECT c.empresa, c.bodega, c.producto, sum(c.st) AS st
               FROM jsonb_to_recordset(p_cambios) AS c(empresa text, bodega text, producto text, st numeric)
              GROUP BY c.empresa, c.bodega, c.producto
             HAVING sum(c.st) <> 0
              ORDER BY c.empresa, c.bodega, c.producto LOOP
        EXECUTE format('UPDATE public.%I SET DISPONIBLE_BP = DISPONIBLE_BP - $4, RESERVA_BP = RESERVA_BP + $4'
                       ' WHERE CODIGO_EMPRESA = $1::bpchar AND CODIGO_BODEGA = $2::bpchar AND CODIGO_PRODUCTO = $3',
                       p_familia || '_bodega_producto')
           USING r.empresa, r.bodega, r.producto, r.st;
    END LOOP;
    IF to_regclass('public.' || p_familia || '_producto_existencia') IS NULL THEN
        RETURN;
    END IF;
    FOR r IN SELECT c.empresa, c.producto, sum(c.st) AS st
               FROM jsonb_to_recordset(p_cambios) AS c(empresa text, producto text, st numeric)
              GROUP BY c.empresa, c.producto
             HAVING sum(c.st) <> 0
              ORDER BY c.empresa, c.producto LOOP
        EXECUTE format('UPDATE public.%I SET DISPONIBLE_PRODUCTO = DISPONIBLE_PRODUCTO - $3,'
                       '       RESERVA_PRODUCTO = RESERVA_PRODUCTO + $3'
                       ' WHERE CODIGO_EMPRESA = $1::bpchar AND CODIGO_PRODUCTO = $2', p_familia || '_producto_existencia')
           USING r.empresa, r.producto, r.st;
    END LOOP;
END $$;
