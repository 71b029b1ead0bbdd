-- Maintenance of the store's price levels, products and prices (p_modo_abc: 1 add, 2 delete,
-- 3 modify), for the stores that keep their own catalogues. A product's units are written by the
-- product form inside the same transaction as the product.

CREATE OR REPLACE FUNCTION abc_PV_NIVEL_PRECIO(
    p_modo_abc                 integer,
    p_codigo_empresa           char(5),
    p_codigo_nivel_precio      char(5),
    p_descripcion_nivel_precio varchar(80) DEFAULT NULL,
    p_jerarquia_nivel          integer     DEFAULT NULL,
    p_cantidad_inicial         numeric     DEFAULT NULL,
    p_cantidad_final           numeric     DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_codigo text := kvl_valida_codigo_catalogo(p_modo_abc, p_codigo_empresa, p_codigo_nivel_precio,
                                                'del nivel de precio');
BEGIN
    IF p_modo_abc = 2 THEN
        PERFORM 1 FROM PV_NIVEL_PRECIO
          WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_NIVEL_PRECIO = v_codigo
          FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'El nivel de precio que desea eliminar no existe';
        END IF;
        PERFORM kvl_rechaza_codigo_usado('el nivel de precio', ARRAY['CODIGO_NIVEL_PRECIO'], 'PV_NIVEL_PRECIO',
                                         p_codigo_empresa, v_codigo);
        DELETE FROM PV_NIVEL_PRECIO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_NIVEL_PRECIO = v_codigo;
        RETURN;
    END IF;

    PERFORM kvl_valida_nivel_precio(p_descripcion_nivel_precio, NULL, p_jerarquia_nivel, p_cantidad_inicial,
                                    p_cantidad_final);

    IF p_modo_abc = 1 THEN
        INSERT INTO PV_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL,
                                     CANTIDAD_INICIAL, CANTIDAD_FINAL)
        VALUES (p_codigo_empresa, v_codigo, kvl_valida_texto(p_descripcion_nivel_precio, 'la descripción del nivel de precio'),
                p_jerarquia_nivel, p_cantidad_inicial, p_cantidad_final)
        ON CONFLICT DO NOTHING;
        IF NOT FOUND THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        RETURN;
    END IF;

    UPDATE PV_NIVEL_PRECIO
       SET DESCRIPCION_NIVEL_PRECIO = kvl_valida_texto(p_descripcion_nivel_precio, 'la descripción del nivel de precio'),
           JERARQUIA_NIVEL          = p_jerarquia_nivel,
           CANTIDAD_INICIAL         = p_cantidad_inicial,
           CANTIDAD_FINAL           = p_cantidad_final
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_NIVEL_PRECIO = v_codigo;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El nivel de precio que desea modificar no existe';
    END IF;
END $$;

-- A product's decimals ("en cantidad", "en precio"): quantities and prices are kept with five
-- decimals, so a product shows at most as many.
CREATE OR REPLACE FUNCTION pv_valida_decimales(p_decimales numeric, p_de text)
RETURNS void LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM kvl_valida_numero(p_decimales, 'los decimales ' || p_de);
    IF p_decimales IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar los decimales %', p_de;
    END IF;
    IF p_decimales NOT BETWEEN 0 AND 5 OR p_decimales <> trunc(p_decimales) THEN
        RAISE EXCEPTION 'Los decimales % deben ser un número entero entre 0 y 5', p_de;
    END IF;
END $$;

-- The store's product row. Its units are written by the product form in the transaction of the
-- same save (deleting the product, the form deletes them first); a deleted product takes its
-- units, their prices and its own associated products with it, and is refused while another
-- product has it associated or another table of the store names it.
CREATE OR REPLACE FUNCTION abc_PV_PRODUCTO(
    p_modo_abc               integer,
    p_codigo_empresa         char(5),
    p_codigo_producto        text,
    p_descripcion_producto   text    DEFAULT NULL,
    p_codigo_barras          text    DEFAULT NULL,
    p_cod_producto_proveedor text    DEFAULT NULL,
    p_decimales_cantidad     numeric DEFAULT NULL,
    p_decimales_precio       numeric DEFAULT NULL,
    p_exento_iva             text    DEFAULT 'N',
    p_descuento_producto     numeric DEFAULT 0,
    p_tipo_producto          text    DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_codigo text;
BEGIN
    PERFORM kvl_valida_mantenimiento(p_modo_abc, p_codigo_empresa);
    v_codigo := kvl_normaliza_codigo(p_codigo_producto, 'del producto', 30);

    IF p_modo_abc = 2 THEN
        PERFORM 1 FROM PV_PRODUCTO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = v_codigo FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'El producto que desea eliminar no existe';
        END IF;
        PERFORM kvl_rechaza_codigo_usado('el producto', ARRAY['PRODUCTO_ASOCIADO'], 'PV_PRODUCTO', p_codigo_empresa, v_codigo);
        DELETE FROM PV_PRODUCTO_ASOCIADO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = v_codigo;
        -- The prices go with the product's units.
        DELETE FROM PV_LISTA_PRECIO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = v_codigo;
        DELETE FROM PV_PRODUCTO_UM WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = v_codigo;
        DELETE FROM PV_PRODUCTO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = v_codigo;
        -- Whatever still names the product now is a document or another subsystem's row.
        PERFORM kvl_rechaza_producto_usado('PV_PRODUCTO', p_codigo_empresa, v_codigo);
        RETURN;
    END IF;

    SELECT * INTO p_descripcion_producto, p_codigo_barras, p_cod_producto_proveedor, p_exento_iva, p_descuento_producto
      FROM kvl_valida_producto(p_descripcion_producto, p_codigo_barras, p_cod_producto_proveedor, p_exento_iva,
                               p_descuento_producto);
    PERFORM pv_valida_decimales(p_decimales_cantidad, 'en cantidad');
    PERFORM pv_valida_decimales(p_decimales_precio, 'en precio');
    p_tipo_producto := kvl_valida_opcion(p_tipo_producto, ARRAY['P', 'S'], NULL,
        'La naturaleza del producto debe ser P (producto) o S (servicio)');

    IF p_modo_abc = 1 THEN
        INSERT INTO PV_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR,
                                 EXENTO_IVA, DESCUENTO_PRODUCTO, DECIMALES_CANTIDAD, DECIMALES_PRECIO, TIPO_PRODUCTO)
        VALUES (p_codigo_empresa, v_codigo, p_descripcion_producto, p_codigo_barras, p_cod_producto_proveedor, p_exento_iva,
                p_descuento_producto, p_decimales_cantidad, p_decimales_precio, p_tipo_producto)
        ON CONFLICT DO NOTHING;
        IF NOT FOUND THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        RETURN;
    END IF;

    UPDATE PV_PRODUCTO
       SET DESCRIPCION_PRODUCTO   = p_descripcion_producto,
           CODIGO_BARRAS          = p_codigo_barras,
           COD_PRODUCTO_PROVEEDOR = p_cod_producto_proveedor,
           EXENTO_IVA             = p_exento_iva,
           DESCUENTO_PRODUCTO     = p_descuento_producto,
           DECIMALES_CANTIDAD     = p_decimales_cantidad,
           DECIMALES_PRECIO       = p_decimales_precio,
           TIPO_PRODUCTO          = p_tipo_producto
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = v_codigo;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El producto que desea modificar no existe';
    END IF;
END $$;
