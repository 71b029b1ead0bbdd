-- The checks of a product's own values that the central master and a store's copy share.

-- An optional code (a barcode, a supplier's code): one that shows nothing is no code; any other
-- is kept in its one form (kvl_normaliza_codigo), so it is found exactly as typed.
CREATE OR REPLACE FUNCTION kvl_codigo_opcional(p_codigo text, p_de text, p_largo integer)
RETURNS text LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF kvl_es_invisible(p_codigo) THEN
        RETURN NULL;
    END IF;
    RETURN kvl_normaliza_codigo(p_codigo, p_de, p_largo);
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
