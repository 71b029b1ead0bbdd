-- Maintenance of the store's currencies (p_modo_abc: 1 add, 2 delete, 3 modify).
CREATE OR REPLACE FUNCTION abc_PV_MONEDA(
    p_modo_abc                integer,
    p_codigo_empresa          char(5),
    p_codigo_moneda           char(5),
    p_descripcion_moneda      varchar(80) DEFAULT NULL,
    p_simbolo                 varchar(3)  DEFAULT NULL,
    p_tasa_equivalente_a_base numeric     DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_codigo text := kvl_valida_codigo_catalogo(p_modo_abc, p_codigo_empresa, p_codigo_moneda, 'de la moneda');
BEGIN
    IF p_modo_abc = 2 THEN
        PERFORM 1 FROM PV_MONEDA
          WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_MONEDA = v_codigo
          FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'La moneda que desea eliminar no existe';
        END IF;
        PERFORM kvl_rechaza_codigo_usado('la moneda', ARRAY['MONEDA_BASE', 'MONEDA_DOLAR', 'CODIGO_MONEDA'], 'PV_MONEDA',
                                         p_codigo_empresa, v_codigo);
        DELETE FROM PV_MONEDA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_MONEDA = v_codigo;
        RETURN;
    END IF;

    PERFORM kvl_valida_descripciones(p_descripcion_moneda, NULL, 'de la moneda');
    PERFORM kvl_valida_moneda(p_simbolo, p_tasa_equivalente_a_base);

    IF p_modo_abc = 1 THEN
        INSERT INTO PV_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)
        VALUES (p_codigo_empresa, v_codigo, kvl_valida_texto(p_descripcion_moneda, 'la descripción de la moneda'),
                p_simbolo, p_tasa_equivalente_a_base)
        ON CONFLICT DO NOTHING;
        IF NOT FOUND THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
    ELSE
        UPDATE PV_MONEDA
           SET DESCRIPCION_MONEDA      = kvl_valida_texto(p_descripcion_moneda, 'la descripción de la moneda'),
               SIMBOLO                 = p_simbolo,
               TASA_EQUIVALENTE_A_BASE = p_tasa_equivalente_a_base
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_MONEDA = v_codigo;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'La moneda que desea modificar no existe';
        END IF;
    END IF;
END $$;
