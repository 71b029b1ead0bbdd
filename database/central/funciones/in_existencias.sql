-- The stock model: the central stock tables are written only here, by functions that run as the
-- owner of the tables (logins may read them, never write them).

-- The stock row a new product starts with: nothing available, reserved or in transit. A product
-- that has its row keeps it as it is.
CREATE OR REPLACE FUNCTION IN_Existencia_Inicial(p_codigo_empresa char(5), p_codigo_producto text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_exige('ADM', p_codigo_empresa, 'Usted no posee acceso para dar mantenimiento a este catálogo');
    IF NOT EXISTS (SELECT 1 FROM public.IN_PRODUCTO
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = p_codigo_producto) THEN
        RAISE EXCEPTION 'El producto % no existe', p_codigo_producto;
    END IF;
    INSERT INTO public.IN_PRODUCTO_EXISTENCIA (CODIGO_EMPRESA, CODIGO_PRODUCTO)
    VALUES (p_codigo_empresa, p_codigo_producto)
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_PRODUCTO) DO NOTHING;
END $$;

-- A stock row goes only with its product, and only while it holds no stock: a product that has
-- stock, reserves or goods in transit is not deleted, whoever deletes it.
CREATE OR REPLACE FUNCTION in_existencia_sin_saldo() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF OLD.DISPONIBLE_PRODUCTO <> 0 OR OLD.RESERVA_PRODUCTO <> 0 OR OLD.TRANSITO_PRODUCTO <> 0 THEN
        RAISE EXCEPTION 'No se puede eliminar el producto %: tiene existencia, reserva o tránsito', OLD.CODIGO_PRODUCTO;
    END IF;
    RETURN OLD;
END $$;

CREATE OR REPLACE TRIGGER IN_PRODUCTO_EXISTENCIA_SIN_SALDO
    BEFORE DELETE ON IN_PRODUCTO_EXISTENCIA
    FOR EACH ROW EXECUTE FUNCTION in_existencia_sin_saldo();

-- A warehouse being deleted gives up its stock rows, only while none holds stock, reserves or
-- goods in transit. Only the warehouse's maintenance calls it (the administration right).
CREATE OR REPLACE FUNCTION IN_Elimina_Existencia_Bodega(p_codigo_empresa char(5), p_codigo_bodega text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_exige('ADM', p_codigo_empresa, 'Usted no posee acceso para dar mantenimiento a este catálogo');
    IF EXISTS (SELECT 1 FROM public.IN_BODEGA_PRODUCTO
                WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega
                  AND (DISPONIBLE_BP <> 0 OR RESERVA_BP <> 0 OR TRANSITO_BP <> 0)) THEN
        RAISE EXCEPTION 'No se puede eliminar la bodega %: tiene existencia, reserva o tránsito', rtrim(p_codigo_bodega);
    END IF;
    DELETE FROM public.IN_BODEGA_PRODUCTO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega;
END $$;

-- Posting. A movement's lines (IN_MOVIMIENTO_DET rows; their warehouse is p_codigo_bodega) are
-- added to the stock of their locations, their warehouse and their products, in that order and
-- set-based, so the three tables always agree: entries add ENTRADA_ST to the available quantity,
-- exits subtract SALIDA_ST. Rows are written in key order, so two postings that meet wait for each
-- other instead of deadlocking. Unless negatives are allowed, an exit that would leave a location
-- with less than nothing is refused, naming the first such product (the check reads the locations
-- of the exits only). Only the authorisation procedures (running as the tables' owner) reach it:
-- called by a login it is refused, so nobody posts a document around its authorisation.
CREATE OR REPLACE FUNCTION in_postea_lineas(
    p_codigo_empresa   char(5),
    p_codigo_bodega    char(5),
    p_lineas           public.IN_MOVIMIENTO_DET[],
    p_permite_negativo boolean DEFAULT false)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp
SET enable_seqscan = off
SET jit = off AS $$
DECLARE
    r record;
BEGIN
    IF NOT pg_catalog.has_table_privilege(current_user, 'public.in_bodega_producto', 'UPDATE') THEN
        RAISE EXCEPTION 'Usted no posee acceso para afectar la existencia directamente';
    END IF;

    -- The locations' balances come back from their own writes: the check of the exits reads no
    -- location again.
    WITH m AS (
        SELECT rtrim(d.CODIGO_UBICA) AS ubica, rtrim(d.CODIGO_PRODUCTO) AS producto, sum(d.ENTRADA_ST - d.SALIDA_ST) AS cambio,
               bool_or(d.SALIDA_ST > 0) AS sale
          FROM unnest(p_lineas) d
         GROUP BY rtrim(d.CODIGO_UBICA), rtrim(d.CODIGO_PRODUCTO)),
    escritas AS (
        INSERT INTO public.IN_UBICACION_PRODUCTO AS u (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP)
        SELECT p_codigo_empresa, p_codigo_bodega, m.ubica, m.producto, m.cambio
          FROM m
         ORDER BY 3, 4
        ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO)
        DO UPDATE SET DISPONIBLE_UP = u.DISPONIBLE_UP + EXCLUDED.DISPONIBLE_UP
        RETURNING u.CODIGO_UBICA, u.CODIGO_PRODUCTO, u.DISPONIBLE_UP)
    SELECT e.CODIGO_PRODUCTO, e.CODIGO_UBICA, e.DISPONIBLE_UP INTO r
      FROM escritas e
      JOIN m ON m.ubica = e.CODIGO_UBICA AND m.producto = e.CODIGO_PRODUCTO
     WHERE NOT p_permite_negativo AND m.sale AND e.DISPONIBLE_UP < 0
     ORDER BY e.CODIGO_PRODUCTO, e.CODIGO_UBICA
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'No hay existencia suficiente del producto % en la ubicación % de la bodega %: faltan %',
            r.CODIGO_PRODUCTO, r.CODIGO_UBICA, rtrim(p_codigo_bodega), -r.DISPONIBLE_UP;
    END IF;

    INSERT INTO public.IN_BODEGA_PRODUCTO AS b (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP)
    SELECT p_codigo_empresa, p_codigo_bodega, rtrim(d.CODIGO_PRODUCTO), sum(d.ENTRADA_ST - d.SALIDA_ST)
      FROM unnest(p_lineas) d
     GROUP BY rtrim(d.CODIGO_PRODUCTO)
     ORDER BY 3
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO)
    DO UPDATE SET DISPONIBLE_BP = b.DISPONIBLE_BP + EXCLUDED.DISPONIBLE_BP;

    INSERT INTO public.IN_PRODUCTO_EXISTENCIA AS e (CODIGO_EMPRESA, CODIGO_PRODUCTO, DISPONIBLE_PRODUCTO)
    SELECT p_codigo_empresa, rtrim(d.CODIGO_PRODUCTO), sum(d.ENTRADA_ST - d.SALIDA_ST)
      FROM unnest(p_lineas) d
     GROUP BY rtrim(d.CODIGO_PRODUCTO)
     ORDER BY 2
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_PRODUCTO)
    DO UPDATE SET DISPONIBLE_PRODUCTO = e.DISPONIBLE_PRODUCTO + EXCLUDED.DISPONIBLE_PRODUCTO;
END $$;

-- The location an exit of a product leaves from when the document names none: the warehouse's
-- location holding most of it (ties to the lowest code), among the active ones and any other still
-- holding some. None when the warehouse has no such location. A set of one row, so that it is
-- inlined into the caller's query.
CREATE OR REPLACE FUNCTION in_ubicacion_salida(p_codigo_empresa char(5), p_codigo_bodega char(5), p_codigo_producto text)
RETURNS TABLE (CODIGO_UBICA varchar(10)) LANGUAGE sql STABLE AS $$
    SELECT l.CODIGO_UBICA
      FROM public.IN_UBICACION l
      LEFT JOIN public.IN_UBICACION_PRODUCTO x
        ON x.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND x.CODIGO_BODEGA = l.CODIGO_BODEGA
       AND x.CODIGO_UBICA = l.CODIGO_UBICA AND x.CODIGO_PRODUCTO = p_codigo_producto
     WHERE l.CODIGO_EMPRESA = p_codigo_empresa AND l.CODIGO_BODEGA = p_codigo_bodega
       AND (l.ESTADO_UBICA = 'A' OR x.DISPONIBLE_UP > 0)
     ORDER BY coalesce(x.DISPONIBLE_UP, 0) DESC, l.CODIGO_UBICA
     LIMIT 1
$$;

-- A saved movement's lines posted (in_postea_lineas), as its authorisation does.
CREATE OR REPLACE FUNCTION in_postea_movimiento(
    p_codigo_empresa         char(5),
    p_codigo_bodega          char(5),
    p_codigo_tipo_movimiento char(5),
    p_numero_movimiento      numeric,
    p_permite_negativo       boolean DEFAULT false)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp
SET enable_seqscan = off
SET jit = off AS $$
BEGIN
    PERFORM public.in_postea_lineas(
        p_codigo_empresa, p_codigo_bodega,
        ARRAY(SELECT d FROM public.IN_MOVIMIENTO_DET d
               WHERE d.CODIGO_EMPRESA = p_codigo_empresa AND d.CODIGO_BODEGA = p_codigo_bodega
                 AND d.CODIGO_TIPO_MOVIMIENTO = p_codigo_tipo_movimiento AND d.NUMERO_MOVIMIENTO = p_numero_movimiento),
        p_permite_negativo);
END $$;

-- A movement a document generates (an invoice, a receipt, a return...): its lines (only their
-- location, product, unit, quantities and cost count; the function writes their key) are posted
-- first, then the warehouse's counter gives the number and the movement is written authorised
-- and listed under the document's reference (IN_MOVIMIENTO_REFERENCIA), in the caller's
-- transaction. The counter's row stays locked to the commit so numbers have no gaps; taken last,
-- it waits only for the last writes of a transaction, and every writer takes the stock's rows
-- before the counters, in one order. Answers the number.
CREATE OR REPLACE FUNCTION in_genera_autorizado(
    p_codigo_empresa         char(5),
    p_codigo_bodega          char(5),
    p_codigo_tipo_movimiento char(5),
    p_fecha_movimiento       date,
    p_fecha_contabilidad     date,
    p_observacion            text,
    p_lineas                 public.IN_MOVIMIENTO_DET[],
    p_tipo_referencia        text,
    p_referencia1            text,
    p_referencia2            text,
    p_referencia3            text,
    p_permite_negativo       boolean DEFAULT false)
RETURNS integer LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp
SET enable_seqscan = off
SET jit = off AS $$
DECLARE
    v_numero integer;
BEGIN
    PERFORM public.in_postea_lineas(p_codigo_empresa, p_codigo_bodega, p_lineas, p_permite_negativo);
    v_numero := public.in_numera_movimiento(p_codigo_empresa, p_codigo_bodega, p_codigo_tipo_movimiento);
    INSERT INTO public.IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,
                                          FECHA_MOVIMIENTO, FECHA_CONTABILIDAD, OBSERVACION, ESTADO_MOVIMIENTO,
                                          FECHA_CREACION, USUARIO_CREACION, FECHA_AUTORIZO, USUARIO_AUTORIZO)
    VALUES (p_codigo_empresa, p_codigo_bodega, p_codigo_tipo_movimiento, v_numero, p_fecha_movimiento,
            p_fecha_contabilidad, left(p_observacion, 80), 'A', public.kvl_momento(), session_user,
            public.kvl_momento(), session_user);
    INSERT INTO public.IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,
                                          CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, SALIDA_UM,
                                          ENTRADA_ST, SALIDA_ST, COSTO_TOTAL_MOV)
    SELECT p_codigo_empresa, p_codigo_bodega, p_codigo_tipo_movimiento, v_numero, d.CODIGO_UBICA, d.CODIGO_PRODUCTO,
           d.CODIGO_UM, d.ENTRADA_UM, d.SALIDA_UM, d.ENTRADA_ST, d.SALIDA_ST, d.COSTO_TOTAL_MOV
      FROM unnest(p_lineas) d
     ORDER BY d.CODIGO_UBICA, d.CODIGO_PRODUCTO, d.CODIGO_UM;
    INSERT INTO public.IN_MOVIMIENTO_REFERENCIA (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,
                                                 TIPO_REFERENCIA, REFERENCIA1, REFERENCIA2, REFERENCIA3)
    VALUES (p_codigo_empresa, p_codigo_bodega, p_codigo_tipo_movimiento, v_numero,
            p_tipo_referencia, p_referencia1, p_referencia2, p_referencia3);
    RETURN v_numero;
END $$;

-- One line of a generated movement, in IN_MOVIMIENTO_DET's shape for in_genera_autorizado (its
-- key is written there). Quantities and cost not given are nothing.
CREATE OR REPLACE FUNCTION in_linea_generada(
    p_codigo_ubica    text,
    p_codigo_producto text,
    p_codigo_um       text,
    p_entrada_um      numeric,
    p_salida_um       numeric,
    p_entrada_st      numeric,
    p_salida_st       numeric,
    p_costo_total     numeric)
RETURNS public.IN_MOVIMIENTO_DET LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT ROW(NULL, NULL, NULL, NULL, p_codigo_ubica, p_codigo_producto, p_codigo_um, coalesce(p_entrada_um, 0),
               coalesce(p_salida_um, 0), coalesce(p_entrada_st, 0), coalesce(p_salida_st, 0), coalesce(p_costo_total, 0))::public.IN_MOVIMIENTO_DET
$$;

-- Reserving: the changes of a statement on the reservations of orders move the stock from
-- available to reserved and back (kvl_reserva_existencia). Only the reservation triggers (running
-- as the tables' owner) reach it.
CREATE OR REPLACE FUNCTION in_reserva_existencia(p_cambios jsonb)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF NOT pg_catalog.has_table_privilege(current_user, 'public.in_bodega_producto', 'UPDATE') THEN
        RAISE EXCEPTION 'Usted no posee acceso para afectar la existencia directamente';
    END IF;
    PERFORM public.kvl_reserva_existencia('in', p_cambios);
END $$;
