-- Maintenance of the store's card issuers (p_modo_abc: 1 add, 2 delete, 3 modify).
CREATE OR REPLACE FUNCTION abc_PV_EMISOR_TC(
    p_modo_abc           integer,
    p_codigo_empresa     char(5),
    p_codigo_emisor      char(5),
    p_descripcion_emisor varchar(80) DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_codigo text := kvl_valida_codigo_catalogo(p_modo_abc, p_codigo_empresa, p_codigo_emisor, 'del emisor');
BEGIN
    IF p_modo_abc = 2 THEN
        PERFORM 1 FROM PV_EMISOR_TC
          WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_EMISOR = v_codigo
          FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'El emisor que desea eliminar no existe';
        END IF;
        PERFORM kvl_rechaza_codigo_usado('el emisor', ARRAY['CODIGO_EMISOR'], 'PV_EMISOR_TC', p_codigo_empresa, v_codigo);
        DELETE FROM PV_EMISOR_TC WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_EMISOR = v_codigo;
        RETURN;
    END IF;

    PERFORM kvl_valida_descripciones(p_descripcion_emisor, NULL, 'del emisor');
    p_descripcion_emisor := kvl_valida_texto(p_descripcion_emisor, 'la descripción del emisor');

    IF p_modo_abc = 1 THEN
        INSERT INTO PV_EMISOR_TC (CODIGO_EMPRESA, CODIGO_EMISOR, DESCRIPCION_EMISOR)
        VALUES (p_codigo_empresa, v_codigo, p_descripcion_emisor)
        ON CONFLICT DO NOTHING;
        IF NOT FOUND THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        RETURN;
    END IF;

    UPDATE PV_EMISOR_TC
       SET DESCRIPCION_EMISOR = p_descripcion_emisor
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_EMISOR = v_codigo;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El emisor que desea modificar no existe';
    END IF;
END $$;
