-- The checks of a product's own values that the central master and a store's copy share.

-- An optional code (a barcode, a supplier's code): one that shows nothing is no code; any other
-- is kept in its one form (kvl_normaliza_codigo), so it is found exactly as typed. It reads no
-- table and names what it calls by schema, so it takes its caller's path, as the checks of
-- kvl_valores.sql do.
CREATE OR REPLACE FUNCTION kvl_codigo_opcional(p_codigo text, p_de text, p_largo integer)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF public.kvl_es_invisible(p_codigo) THEN
        RETURN NULL;
    END IF;
    RETURN public.kvl_normaliza_codigo(p_codigo, p_de, p_largo);
END $$;

-- Refuses the deletion of a product that a row of another table still names, once the product
-- and the rows it owns are gone: the refusal undoes those deletes.
CREATE OR REPLACE FUNCTION kvl_rechaza_producto_usado(p_tabla_propia text, p_codigo_empresa char(5), p_codigo text)
RETURNS void LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_tabla text := kvl_tabla_que_usa('CODIGO_PRODUCTO', p_tabla_propia, p_codigo_empresa, p_codigo);
BEGIN
    IF v_tabla IS NOT NULL THEN
        RAISE EXCEPTION 'No se puede eliminar el producto %: está en uso en la tabla % (columna CODIGO_PRODUCTO)',
            p_codigo, v_tabla;
    END IF;
END $$;

-- The description, the barcode and the supplier's code, the VAT exemption and the discount of a
-- product, each returned as it is stored (a missing exemption is "N", a missing discount 0).
CREATE OR REPLACE FUNCTION kvl_valida_producto(
    INOUT p_descripcion_producto   text,
    INOUT p_codigo_barras          text,
    INOUT p_cod_producto_proveedor text,
    INOUT p_exento_iva             text,
    INOUT p_descuento_producto     numeric)
LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    p_descripcion_producto := kvl_valida_texto(p_descripcion_producto, 'la descripción del producto');
    PERFORM kvl_valida_descripciones(p_descripcion_producto, NULL, 'del producto');
    p_codigo_barras := kvl_codigo_opcional(p_codigo_barras, 'de barras', 30);
    p_cod_producto_proveedor := kvl_codigo_opcional(p_cod_producto_proveedor, 'del producto del proveedor', 30);
    p_exento_iva := kvl_valida_opcion(p_exento_iva, ARRAY['S', 'N'], 'N', 'Exento de I.V.A. debe ser S o N');
    PERFORM kvl_valida_numero(p_descuento_producto, 'el descuento del producto');
    p_descuento_producto := coalesce(p_descuento_producto, 0);
    IF p_descuento_producto < 0 OR p_descuento_producto > 100 THEN
        RAISE EXCEPTION 'El descuento del producto debe estar entre 0 y 100 %%';
    END IF;
END $$;

-- A quantity a user typed for a product, in any of its units, carries at most the decimals its
-- type allows (a store's copy keeps them in DECIMALES_CANTIDAD, the centre in the product's
-- type): a longer one is refused, never rounded. Null, NaN and a product not found are left to
-- the caller's own checks; quantities the database computes (stock units) are not checked.
CREATE OR REPLACE FUNCTION kvl_valida_decimales_cantidad(p_codigo_empresa char(5), p_codigo_producto text, p_cantidad numeric)
RETURNS void LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_decimales integer;
BEGIN
    IF p_cantidad IS NULL OR p_cantidad IN ('NaN', 'Infinity', '-Infinity') THEN
        RETURN;
    END IF;
    IF to_regclass('public.pv_producto') IS NOT NULL THEN
        SELECT DECIMALES_CANTIDAD INTO v_decimales
          FROM public.PV_PRODUCTO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = p_codigo_producto;
    ELSE
        SELECT T.DECIMAL_EN_CANTIDAD INTO v_decimales
          FROM public.IN_PRODUCTO P
          JOIN public.IN_TIPO_PRODUCTO T ON T.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND T.CODIGO_TIPO_PROD = P.CODIGO_TIPO_PROD
         WHERE P.CODIGO_EMPRESA = p_codigo_empresa AND P.CODIGO_PRODUCTO = p_codigo_producto;
    END IF;
    p_cantidad := public.kvl_cantidad_con_decimales(p_codigo_producto, p_cantidad, v_decimales);
END $$;

-- The same check for a caller that has the product's decimals at hand (Null: the product was not
-- found): answers the quantity, so that a caller evaluates it in place rather than as a query.
-- Reads no table: no search path of its own, as the checks of kvl_valores.sql.
CREATE OR REPLACE FUNCTION kvl_cantidad_con_decimales_general(p_codigo_producto text, p_cantidad numeric, p_decimales integer)
RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_decimales IS NOT NULL AND p_cantidad IS NOT NULL
       AND p_cantidad OPERATOR(pg_catalog.<>) ALL ('{NaN,Infinity,-Infinity}'::pg_catalog.numeric[])
       AND p_cantidad OPERATOR(pg_catalog.<>) pg_catalog.round(p_cantidad, p_decimales) THEN
        RAISE EXCEPTION 'La cantidad del producto % admite como máximo % %', pg_catalog.rtrim(p_codigo_producto), p_decimales,
            CASE p_decimales WHEN 1 THEN 'decimal' ELSE 'decimales' END;
    END IF;
    RETURN p_cantidad;
END $$;

-- A quantity within the product's decimals, the usual one, is answered by an expression the
-- caller's plan takes in (a function of one SELECT is inlined); any other by the function above.
CREATE OR REPLACE FUNCTION kvl_cantidad_con_decimales(p_codigo_producto text, p_cantidad numeric, p_decimales integer)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_cantidad OPERATOR(pg_catalog.=) pg_catalog.round(p_cantidad, p_decimales)
                THEN p_cantidad
                ELSE public.kvl_cantidad_con_decimales_general(p_codigo_producto, p_cantidad, p_decimales) END
$$;
