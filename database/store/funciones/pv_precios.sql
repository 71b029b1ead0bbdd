-- Maintenance of the store's sale prices (p_modo_abc: 1 add, 2 delete, 3 modify), for the stores
-- that keep their own catalogues: one price per product, unit, currency and price level. A row is
-- named by its five codes; only its price changes.

CREATE OR REPLACE FUNCTION abc_PV_LISTA_PRECIO(
    p_modo_abc            integer,
    p_codigo_empresa      char(5),
    p_codigo_producto     varchar(30),
    p_codigo_um           char(5),
    p_codigo_moneda       char(5),
    p_codigo_nivel_precio char(5),
    p_precio_venta        numeric DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM kvl_valida_modo(p_modo_abc);
    PERFORM kvl_valida_administrador();
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    p_codigo_producto := kvl_normaliza_codigo(p_codigo_producto, 'del producto', 30);
    p_codigo_um := kvl_normaliza_codigo(p_codigo_um, 'de la unidad de medida');
    p_codigo_moneda := kvl_normaliza_codigo(p_codigo_moneda, 'de la moneda');
    p_codigo_nivel_precio := kvl_normaliza_codigo(p_codigo_nivel_precio, 'del nivel de precio');

    IF p_modo_abc = 2 THEN
        DELETE FROM PV_LISTA_PRECIO
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = p_codigo_producto AND CODIGO_UM = p_codigo_um
           AND CODIGO_MONEDA = p_codigo_moneda AND CODIGO_NIVEL_PRECIO = p_codigo_nivel_precio;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'El precio que desea eliminar no existe';
        END IF;
        RETURN;
    END IF;

    PERFORM kvl_valida_numero(p_precio_venta, 'el precio');
    IF p_precio_venta IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar el precio';
    END IF;
    IF p_precio_venta <= 0 OR p_precio_venta > 9999999999 THEN
        RAISE EXCEPTION 'El precio debe ser mayor a cero y no mayor a 9,999,999,999';
    END IF;

    IF p_modo_abc = 3 THEN
        UPDATE PV_LISTA_PRECIO
           SET PRECIO_VENTA = p_precio_venta
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = p_codigo_producto AND CODIGO_UM = p_codigo_um
           AND CODIGO_MONEDA = p_codigo_moneda AND CODIGO_NIVEL_PRECIO = p_codigo_nivel_precio;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'El precio que desea modificar no existe';
        END IF;
        RETURN;
    END IF;

    -- Currencies and levels have no key from the prices (the start of day reloads them on their
    -- own): they are held here until the price is written, so that deleting one waits and then
    -- finds the price.
    IF NOT EXISTS (SELECT 1 FROM PV_PRODUCTO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = p_codigo_producto) THEN
        RAISE EXCEPTION 'El producto % no existe', p_codigo_producto;
    END IF;
    PERFORM 1 FROM PV_PRODUCTO_UM
      WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = p_codigo_producto AND CODIGO_UM = p_codigo_um
      FOR KEY SHARE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El producto % no tiene la unidad de medida %', p_codigo_producto, p_codigo_um;
    END IF;
    PERFORM 1 FROM PV_MONEDA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_MONEDA = p_codigo_moneda FOR KEY SHARE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La moneda % no existe', p_codigo_moneda;
    END IF;
    PERFORM 1 FROM PV_NIVEL_PRECIO
      WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_NIVEL_PRECIO = p_codigo_nivel_precio
      FOR KEY SHARE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El nivel de precio % no existe', p_codigo_nivel_precio;
    END IF;

    INSERT INTO PV_LISTA_PRECIO (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, PRECIO_VENTA)
    VALUES (p_codigo_empresa, p_codigo_producto, p_codigo_um, p_codigo_moneda, p_codigo_nivel_precio, p_precio_venta)
    ON CONFLICT DO NOTHING;
    IF NOT FOUND THEN
        PERFORM kvl_rechaza_duplicado();
    END IF;
END $$;
