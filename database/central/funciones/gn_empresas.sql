-- Maintenance of the companies (p_modo_abc: 1 add, 2 delete, 3 modify).

CREATE OR REPLACE FUNCTION abc_GN_EMPRESA(
    p_modo_abc             integer,
    p_codigo_empresa       char(5),
    p_nombre_empresa       varchar(80) DEFAULT NULL,
    p_nombre_corto_empresa varchar(20) DEFAULT NULL,
    p_nit_empresa          varchar(15) DEFAULT NULL,
    p_direccion_empresa    varchar(80) DEFAULT NULL,
    p_telefono_empresa     varchar(30) DEFAULT NULL,
    p_estado_empresa       char(1)     DEFAULT 'A')
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_tabla record;
    v_tiene boolean;
BEGIN
    PERFORM kvl_valida_modo(p_modo_abc);
    -- Every table of the system hangs from the companies: only a catalogue administrator or a
    -- server administrator changes them, whatever program calls.
    PERFORM kvl_valida_administrador('Usted no posee acceso para administrar las empresas del sistema');
    IF kvl_es_invisible(p_codigo_empresa) THEN
        RAISE EXCEPTION 'Debe indicar el código de la empresa';
    END IF;
    p_codigo_empresa := kvl_normaliza_codigo(p_codigo_empresa, 'de la empresa');

    IF p_modo_abc = 2 THEN
        -- The lock also holds back branches being added to the company meanwhile (their key
        -- refers to this row).
        PERFORM 1 FROM GN_EMPRESA WHERE CODIGO_EMPRESA = p_codigo_empresa FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'La empresa que desea eliminar no existe';
        END IF;
        -- Any table with the company's key, present or added later, keeps the company while it
        -- holds rows of it; only the company's own row and logo go with it.
        FOR v_tabla IN
            SELECT c.table_schema, c.table_name
              FROM information_schema.columns c
              JOIN information_schema.tables t
                ON t.table_schema = c.table_schema AND t.table_name = c.table_name
             WHERE c.column_name = 'codigo_empresa'
               AND t.table_type = 'BASE TABLE'
               AND c.table_schema NOT IN ('pg_catalog', 'information_schema')
               AND c.table_name NOT IN ('gn_empresa', 'gn_empresa_imagen')
             ORDER BY c.table_name, c.table_schema
        LOOP
            EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I.%I WHERE CODIGO_EMPRESA = $1)',
                           v_tabla.table_schema, v_tabla.table_name)
               INTO v_tiene USING p_codigo_empresa;
            IF v_tiene THEN
                RAISE EXCEPTION 'No se puede eliminar la empresa %, todavía tiene información en la tabla %',
                    rtrim(p_codigo_empresa), upper(v_tabla.table_name);
            END IF;
        END LOOP;
        DELETE FROM GN_EMPRESA_IMAGEN WHERE CODIGO_EMPRESA = p_codigo_empresa;
        DELETE FROM GN_EMPRESA WHERE CODIGO_EMPRESA = p_codigo_empresa;
        RETURN;
    END IF;

    p_nombre_empresa := kvl_valida_texto(p_nombre_empresa, 'el nombre comercial de la empresa');
    p_nit_empresa := kvl_valida_texto(p_nit_empresa, 'el N.I.T. de la empresa');

    -- Checked on adding too: a status no row may have is refused there, never replaced.
    IF (p_estado_empresa IS NULL AND p_modo_abc = 3) OR p_estado_empresa NOT IN ('A', 'I') THEN
        RAISE EXCEPTION 'El estado de la empresa debe ser A (activa) o I (inactiva)';
    END IF;
    IF p_modo_abc = 1 THEN
        -- A new company is always active.
        INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NOMBRE_CORTO_EMPRESA, DIRECCION_EMPRESA, NIT_EMPRESA,
                                TELEFONO_EMPRESA, ESTADO_EMPRESA)
        VALUES (p_codigo_empresa, p_nombre_empresa, nullif(p_nombre_corto_empresa, ''), nullif(p_direccion_empresa, ''),
                p_nit_empresa, nullif(p_telefono_empresa, ''), 'A')
        ON CONFLICT DO NOTHING;
        IF NOT FOUND THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        RETURN;
    END IF;

    PERFORM 1 FROM GN_EMPRESA WHERE CODIGO_EMPRESA = p_codigo_empresa FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La empresa que desea modificar no existe';
    END IF;
    UPDATE GN_EMPRESA
       SET NOMBRE_EMPRESA       = p_nombre_empresa,
           NOMBRE_CORTO_EMPRESA = nullif(p_nombre_corto_empresa, ''),
           DIRECCION_EMPRESA    = nullif(p_direccion_empresa, ''),
           NIT_EMPRESA          = p_nit_empresa,
           TELEFONO_EMPRESA     = nullif(p_telefono_empresa, ''),
           ESTADO_EMPRESA       = p_estado_empresa
     WHERE CODIGO_EMPRESA = p_codigo_empresa;
END $$;
