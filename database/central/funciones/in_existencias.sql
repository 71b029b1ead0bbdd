-- The stock model: the central stock tables are written only here, by functions that run as the
-- owner of the tables (logins may read them, never write them).

-- The stock row a new product starts with: nothing available, reserved or in transit. A product
-- that has its row keeps it as it is.
CREATE OR REPLACE FUNCTION IN_Existencia_Inicial(p_codigo_empresa char(5), p_codigo_producto text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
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
    PERFORM public.kvl_valida_administrador();
    IF EXISTS (SELECT 1 FROM public.IN_BODEGA_PRODUCTO
                WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega
                  AND (DISPONIBLE_BP <> 0 OR RESERVA_BP <> 0 OR TRANSITO_BP <> 0)) THEN
        RAISE EXCEPTION 'No se puede eliminar la bodega %: tiene existencia, reserva o tránsito', rtrim(p_codigo_bodega);
    END IF;
    DELETE FROM public.IN_BODEGA_PRODUCTO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega;
END $$;

-- Posting. One movement's lines are added to the stock of their locations, their warehouse and
-- their products, in that order and set-based, so the three tables always agree: entries add
-- ENTRADA_ST to the available quantity, exits subtract SALIDA_ST. Rows are written in key order,
-- so two postings that meet wait for each other instead of deadlocking. Unless negatives are
-- allowed, an exit that would leave a location with less than nothing is refused, naming the
-- first such product (the check reads the locations of the movement's exits only). Only the
-- authorisation procedures (running as the tables' owner) reach it: called by a login it is
-- refused, so nobody posts a document around its authorisation.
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
DECLARE
    r record;
BEGIN
    IF NOT pg_catalog.has_table_privilege(current_user, 'public.in_bodega_producto', 'UPDATE') THEN
        RAISE EXCEPTION 'Usted no posee acceso para afectar la existencia directamente';
    END IF;

    INSERT INTO public.IN_UBICACION_PRODUCTO AS u (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP)
    SELECT p_codigo_empresa, p_codigo_bodega, rtrim(d.CODIGO_UBICA), rtrim(d.CODIGO_PRODUCTO), sum(d.ENTRADA_ST - d.SALIDA_ST)
      FROM public.IN_MOVIMIENTO_DET d
     WHERE d.CODIGO_EMPRESA = p_codigo_empresa AND d.CODIGO_BODEGA = p_codigo_bodega
       AND d.CODIGO_TIPO_MOVIMIENTO = p_codigo_tipo_movimiento AND d.NUMERO_MOVIMIENTO = p_numero_movimiento
     GROUP BY rtrim(d.CODIGO_UBICA), rtrim(d.CODIGO_PRODUCTO)
     ORDER BY 3, 4
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO)
    DO UPDATE SET DISPONIBLE_UP = u.DISPONIBLE_UP + EXCLUDED.DISPONIBLE_UP;

    IF NOT p_permite_negativo THEN
        SELECT u.CODIGO_PRODUCTO, u.CODIGO_UBICA, u.DISPONIBLE_UP INTO r
          FROM public.IN_MOVIMIENTO_DET d
          JOIN public.IN_UBICACION_PRODUCTO u
            ON u.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND u.CODIGO_BODEGA = d.CODIGO_BODEGA
           AND u.CODIGO_UBICA = rtrim(d.CODIGO_UBICA) AND u.CODIGO_PRODUCTO = rtrim(d.CODIGO_PRODUCTO)
         WHERE d.CODIGO_EMPRESA = p_codigo_empresa AND d.CODIGO_BODEGA = p_codigo_bodega
           AND d.CODIGO_TIPO_MOVIMIENTO = p_codigo_tipo_movimiento AND d.NUMERO_MOVIMIENTO = p_numero_movimiento
           AND d.SALIDA_ST > 0 AND u.DISPONIBLE_UP < 0
         ORDER BY u.CODIGO_PRODUCTO, u.CODIGO_UBICA
         LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION 'No hay existencia suficiente del producto % en la ubicación % de la bodega %: faltan %',
                r.CODIGO_PRODUCTO, r.CODIGO_UBICA, rtrim(p_codigo_bodega), -r.DISPONIBLE_UP;
        END IF;
    END IF;

    INSERT INTO public.IN_BODEGA_PRODUCTO AS b (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP)
    SELECT p_codigo_empresa, p_codigo_bodega, rtrim(d.CODIGO_PRODUCTO), sum(d.ENTRADA_ST - d.SALIDA_ST)
      FROM public.IN_MOVIMIENTO_DET d
     WHERE d.CODIGO_EMPRESA = p_codigo_empresa AND d.CODIGO_BODEGA = p_codigo_bodega
       AND d.CODIGO_TIPO_MOVIMIENTO = p_codigo_tipo_movimiento AND d.NUMERO_MOVIMIENTO = p_numero_movimiento
     GROUP BY rtrim(d.CODIGO_PRODUCTO)
     ORDER BY 3
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO)
    DO UPDATE SET DISPONIBLE_BP = b.DISPONIBLE_BP + EXCLUDED.DISPONIBLE_BP;

    INSERT INTO public.IN_PRODUCTO_EXISTENCIA AS e (CODIGO_EMPRESA, CODIGO_PRODUCTO, DISPONIBLE_PRODUCTO)
    SELECT p_codigo_empresa, rtrim(d.CODIGO_PRODUCTO), sum(d.ENTRADA_ST - d.SALIDA_ST)
      FROM public.IN_MOVIMIENTO_DET d
     WHERE d.CODIGO_EMPRESA = p_codigo_empresa AND d.CODIGO_BODEGA = p_codigo_bodega
       AND d.CODIGO_TIPO_MOVIMIENTO = p_codigo_tipo_movimiento AND d.NUMERO_MOVIMIENTO = p_numero_movimiento
     GROUP BY rtrim(d.CODIGO_PRODUCTO)
     ORDER BY 2
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_PRODUCTO)
    DO UPDATE SET DISPONIBLE_PRODUCTO = e.DISPONIBLE_PRODUCTO + EXCLUDED.DISPONIBLE_PRODUCTO;
END $$;

-- A movement a document generated (an invoice, a receipt, a return): posted, authorised and
-- listed under the document's reference (IN_MOVIMIENTO_REFERENCIA), in the caller's transaction.
CREATE OR REPLACE FUNCTION in_autoriza_generado(
    p_codigo_empresa         char(5),
    p_codigo_bodega          char(5),
    p_codigo_tipo_movimiento char(5),
    p_numero_movimiento      numeric,
    p_tipo_referencia        text,
    p_referencia1            text,
    p_referencia2            text,
    p_referencia3            text,
    p_permite_negativo       boolean DEFAULT false)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp
SET enable_seqscan = off
SET jit = off AS $$
BEGIN
    PERFORM public.in_postea_movimiento(p_codigo_empresa, p_codigo_bodega, p_codigo_tipo_movimiento, p_numero_movimiento,
                                        p_permite_negativo);
    UPDATE public.IN_MOVIMIENTO_ENC
       SET ESTADO_MOVIMIENTO = 'A', FECHA_AUTORIZO = public.kvl_momento(), USUARIO_AUTORIZO = session_user
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega
       AND CODIGO_TIPO_MOVIMIENTO = p_codigo_tipo_movimiento AND NUMERO_MOVIMIENTO = p_numero_movimiento;
    INSERT INTO public.IN_MOVIMIENTO_REFERENCIA (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,
                                                 TIPO_REFERENCIA, REFERENCIA1, REFERENCIA2, REFERENCIA3)
    VALUES (p_codigo_empresa, p_codigo_bodega, p_codigo_tipo_movimiento, p_numero_movimiento,
            p_tipo_referencia, p_referencia1, p_referencia2, p_referencia3);
END $$;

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
