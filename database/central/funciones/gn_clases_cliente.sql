-- Maintenance of the client classes of a company (p_modo_abc: 1 add, 2 delete, 3 modify).

CREATE OR REPLACE FUNCTION abc_GN_CLASE_CLIENTE(
    p_modo_abc                integer,
    p_codigo_empresa          char(5),
    p_codigo_clase            text,
    p_descripcion_clase       varchar(80) DEFAULT NULL,
    p_descripcion_corta_clase varchar(20) DEFAULT NULL,
    p_estado_clase            char(1)     DEFAULT 'A',
    p_acepta_sobregiro        char(1)     DEFAULT 'N',
    p_acepta_morosidad        char(1)     DEFAULT 'N',
    p_acepta_cheque_rechazado char(1)     DEFAULT 'N')
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_clase text;
    v_tabla text;
BEGIN
    PERFORM kvl_valida_modo(p_modo_abc);
    PERFORM kvl_valida_administrador();
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    v_clase := kvl_normaliza_codigo(p_codigo_clase, 'de la clase de cliente');

    IF p_modo_abc = 2 THEN
        PERFORM 1 FROM GN_CLASE_CLIENTE
          WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_CLASE = v_clase
          FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'La clase de cliente que desea eliminar no existe';
        END IF;
        -- Clients and the new-client defaults keep only the code: deleting a class they name would
        -- leave them without its description.
        v_tabla := kvl_tabla_que_usa('CODIGO_CLASE', 'GN_CLASE_CLIENTE', p_codigo_empresa, v_clase);
        IF v_tabla IS NOT NULL THEN
            RAISE EXCEPTION 'No se puede eliminar la clase de cliente %, está siendo utilizada en la tabla %',
                v_clase, v_tabla;
        END IF;
        DELETE FROM GN_CLASE_CLIENTE WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_CLASE = v_clase;
        RETURN;
    END IF;

    p_descripcion_clase := kvl_valida_texto(p_descripcion_clase, 'la descripción de la clase de cliente');
    IF p_acepta_sobregiro IS NULL OR p_acepta_sobregiro NOT IN ('S', 'N') THEN
        RAISE EXCEPTION 'Debe indicar si la clase acepta sobregiro (S o N)';
    END IF;
    IF p_acepta_morosidad IS NULL OR p_acepta_morosidad NOT IN ('S', 'N') THEN
        RAISE EXCEPTION 'Debe indicar si la clase acepta morosidad (S o N)';
    END IF;
    IF p_acepta_cheque_rechazado IS NULL OR p_acepta_cheque_rechazado NOT IN ('S', 'N') THEN
        RAISE EXCEPTION 'Debe indicar si la clase acepta cheques rechazados (S o N)';
    END IF;

    -- Checked on adding too: a status no row may have is refused there, never replaced.
    IF (p_estado_clase IS NULL AND p_modo_abc = 3) OR p_estado_clase NOT IN ('A', 'I') THEN
        RAISE EXCEPTION 'El estado de la clase de cliente debe ser A (activa) o I (inactiva)';
    END IF;
    IF p_modo_abc = 1 THEN
        -- A new class is always active; a duplicate code is refused by the key.
        INSERT INTO GN_CLASE_CLIENTE (CODIGO_EMPRESA, CODIGO_CLASE, DESCRIPCION_CLASE, DESCRIPCION_CORTA_CLASE,
                                      ESTADO_CLASE, ACEPTA_SOBREGIRO, ACEPTA_MOROSIDAD, ACEPTA_CHEQUE_RECHAZADO)
        VALUES (p_codigo_empresa, v_clase, p_descripcion_clase, nullif(btrim(p_descripcion_corta_clase), ''),
                'A', p_acepta_sobregiro, p_acepta_morosidad, p_acepta_cheque_rechazado)
        ON CONFLICT DO NOTHING;
        IF NOT FOUND THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        RETURN;
    END IF;

    PERFORM 1 FROM GN_CLASE_CLIENTE
      WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_CLASE = v_clase
      FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La clase de cliente que desea modificar no existe';
    END IF;
    UPDATE GN_CLASE_CLIENTE
       SET DESCRIPCION_CLASE       = p_descripcion_clase,
           DESCRIPCION_CORTA_CLASE = nullif(btrim(p_descripcion_corta_clase), ''),
           ESTADO_CLASE            = p_estado_clase,
           ACEPTA_SOBREGIRO        = p_acepta_sobregiro,
           ACEPTA_MOROSIDAD        = p_acepta_morosidad,
           ACEPTA_CHEQUE_RECHAZADO = p_acepta_cheque_rechazado
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_CLASE = v_clase;
END $$;
