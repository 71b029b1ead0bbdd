-- A company's parameter row written from a map of columns to values ({"MES_TRABAJO": 3, ...},
-- names in any case), for the parameters procedures of each kind of database (GN_Graba_Parametro,
-- PV_Graba_Parametro), which check the caller's right and name the table; it runs with their
-- rights. The row is changed in place when it exists (a few columns may come; the change locks
-- it) and added otherwise; p_modo 'A' only adds it (the key refuses a company that has one), 'C'
-- only changes it (a company without one gets none). The tables' checks and keys refuse what does
-- not belong.
CREATE OR REPLACE FUNCTION kvl_escribe_parametro(
    p_tabla          text,
    p_codigo_empresa char(5),
    p_valores        jsonb,
    p_modo           char(1) DEFAULT 'G')
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_tabla    regclass := to_regclass('public.' || quote_ident(p_tabla));
    v_valores  jsonb;
    v_columnas text[];
    v_columna  text;
    v_lista    text;
    v_origen   text;
    v_filas    integer := 0;
BEGIN
    IF v_tabla IS NULL THEN
        RAISE EXCEPTION 'La tabla de parámetros % no existe', coalesce(p_tabla, '');
    END IF;
    IF p_valores IS NULL OR jsonb_typeof(p_valores) <> 'object' THEN
        RAISE EXCEPTION 'Debe indicar los valores de los parámetros';
    END IF;
    SELECT jsonb_object_agg(lower(key), value) INTO v_valores FROM jsonb_each(p_valores);
    v_valores := coalesce(v_valores, '{}') - 'codigo_empresa';
    FOR v_columna IN SELECT jsonb_object_keys(v_valores) LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_attribute
                        WHERE attrelid = v_tabla AND attname = v_columna AND attnum > 0 AND NOT attisdropped) THEN
            RAISE EXCEPTION 'La columna % no existe en %', upper(v_columna), upper(p_tabla);
        END IF;
        v_columnas := v_columnas || v_columna;
    END LOOP;
    IF p_modo IS NULL OR p_modo NOT IN ('G', 'A', 'C') THEN
        RAISE EXCEPTION 'El modo de grabación % no es válido', coalesce(p_modo, '');
    END IF;
    IF v_columnas IS NULL THEN
        RAISE EXCEPTION 'Debe indicar los valores de los parámetros';
    END IF;
    SELECT string_agg(quote_ident(c), ', '), string_agg('r.' || quote_ident(c), ', ')
      INTO v_lista, v_origen FROM unnest(v_columnas) c;
    IF p_modo <> 'A' THEN
        EXECUTE format('UPDATE %1$s t SET (%2$s) = (SELECT %3$s FROM jsonb_populate_record(NULL::%1$s, $2) r) '
                       'WHERE t.codigo_empresa = $1', v_tabla, v_lista, v_origen)
          USING p_codigo_empresa, v_valores;
        GET DIAGNOSTICS v_filas = ROW_COUNT;
    END IF;
    IF v_filas = 0 AND p_modo <> 'C' THEN
        EXECUTE format('INSERT INTO %1$s (codigo_empresa, %2$s) SELECT $1, %3$s FROM jsonb_populate_record(NULL::%1$s, $2) r',
                       v_tabla, v_lista, v_origen)
          USING p_codigo_empresa, v_valores;
    END IF;
END $$;
