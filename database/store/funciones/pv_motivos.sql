-- Maintenance of the store's reasons (p_modo_abc: 1 add, 2 delete, 3 modify), one class at a time.
CREATE OR REPLACE FUNCTION abc_PV_MOTIVO(
    p_modo_abc           integer,
    p_codigo_empresa     char(5),
    p_tipo_motivo        char(5),
    p_valor_motivo       char(5),
    p_descripcion_motivo varchar(80) DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    -- The classes whose reasons reach a store.
    v_valor text := kvl_valida_motivo(p_modo_abc, p_codigo_empresa, p_tipo_motivo, p_valor_motivo, ARRAY['ANFAC', 'ESTME']);
BEGIN
    IF p_modo_abc = 2 THEN
        PERFORM 1 FROM PV_MOTIVO
          WHERE CODIGO_EMPRESA = p_codigo_empresa AND TIPO_MOTIVO = p_tipo_motivo AND VALOR_MOTIVO = v_valor
          FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'El motivo que desea eliminar no existe';
        END IF;
        PERFORM kvl_rechaza_motivo_usado('PV_MOTIVO', p_codigo_empresa, p_tipo_motivo, v_valor);
        DELETE FROM PV_MOTIVO
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND TIPO_MOTIVO = p_tipo_motivo AND VALOR_MOTIVO = v_valor;
        RETURN;
    END IF;

    PERFORM kvl_valida_descripciones(p_descripcion_motivo, NULL, 'del motivo');
    p_descripcion_motivo := kvl_valida_texto(p_descripcion_motivo, 'la descripción del motivo');

    IF p_modo_abc = 1 THEN
        INSERT INTO PV_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO)
        VALUES (p_codigo_empresa, p_tipo_motivo, v_valor, p_descripcion_motivo)
        ON CONFLICT DO NOTHING;
        IF NOT FOUND THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        RETURN;
    END IF;

    UPDATE PV_MOTIVO
       SET DESCRIPCION_MOTIVO = p_descripcion_motivo
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND TIPO_MOTIVO = p_tipo_motivo AND VALOR_MOTIVO = v_valor;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El motivo que desea modificar no existe';
    END IF;
END $$;
