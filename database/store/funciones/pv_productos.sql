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
