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
