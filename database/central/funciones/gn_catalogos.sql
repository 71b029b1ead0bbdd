-- Maintenance procedures of the general catalogues (p_modo_abc: 1 add, 2 delete, 3 modify).

-- Whether the session may maintain the organisation's catalogues: a user with the administration
-- right or a login of the administrators' role (the server's superuser is a member of every role).
-- The search path is pinned: a temporary table named like GN_USUARIO must not answer for it.
CREATE OR REPLACE FUNCTION kvl_administra_catalogos() RETURNS boolean
LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT pg_catalog.pg_has_role(session_user, 'kvl_administrador', 'MEMBER')
        OR EXISTS (SELECT 1 FROM public.GN_USUARIO WHERE USUARIO = session_user AND PERMITE_ADM = 1)
$$;

CREATE OR REPLACE FUNCTION abc_GN_COLOR(
    p_modo_abc                    integer,
    p_codigo_empresa              char(5),
    p_codigo_color_std            char(5),
    p_descripcion_color_std       varchar(80) DEFAULT NULL,
    p_descripcion_corta_color_std varchar(20) DEFAULT NULL,
    p_estado_color_std            char(1)     DEFAULT 'A')
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM kvl_valida_modo(p_modo_abc);
    PERFORM kvl_valida_administrador();
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    p_codigo_color_std := kvl_normaliza_codigo(p_codigo_color_std, 'del color');
    IF p_modo_abc = 2 THEN
        DELETE FROM GN_COLOR WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_COLOR_STD = p_codigo_color_std;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'El registro que desea eliminar no existe';
        END IF;
        RETURN;
    END IF;
    p_descripcion_color_std := kvl_valida_texto(p_descripcion_color_std, 'la descripción del color');
    IF p_modo_abc = 1 THEN
        -- A new colour is always active.
        INSERT INTO GN_COLOR (CODIGO_EMPRESA, CODIGO_COLOR_STD, DESCRIPCION_COLOR_STD, DESCRIPCION_CORTA_COLOR_STD,
                              ESTADO_COLOR_STD)
        VALUES (p_codigo_empresa, p_codigo_color_std, p_descripcion_color_std,
                nullif(p_descripcion_corta_color_std, ''), 'A');
    ELSE
        UPDATE GN_COLOR
           SET DESCRIPCION_COLOR_STD = p_descripcion_color_std,
               DESCRIPCION_CORTA_COLOR_STD = nullif(p_descripcion_corta_color_std, ''),
               ESTADO_COLOR_STD = coalesce(p_estado_color_std, ESTADO_COLOR_STD)
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_COLOR_STD = p_codigo_color_std;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'El registro que desea modificar no existe';
        END IF;
    END IF;
END $$;

-- The company's parameter rows (GN_, IN_, TMP_ and FA_PARAMETRO), which logins only read: the
-- parameters form saves each row through here, as the owner, for a user with the administration
-- right. p_valores maps columns to values ({"MES_TRABAJO": 3, ...}, names in any case); the row
-- is added when the company has none and changed otherwise (the row locked by the change); the tables' checks and keys refuse
-- what does not belong.
CREATE OR REPLACE FUNCTION GN_Graba_Parametro(p_tabla text, p_codigo_empresa char(5), p_valores jsonb)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_tabla    text := lower(btrim(coalesce(p_tabla, '')));
    v_valores  jsonb;
    v_columnas text[];
    v_columna  text;
    v_filas    integer;
BEGIN
    PERFORM kvl_valida_administrador('Usted no posee acceso para modificar los parámetros del sistema');
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    IF v_tabla NOT IN ('gn_parametro', 'in_parametro', 'tmp_parametro', 'fa_parametro') THEN
        RAISE EXCEPTION 'La tabla de parámetros % no existe', coalesce(p_tabla, '');
    END IF;
    IF p_valores IS NULL OR jsonb_typeof(p_valores) <> 'object' THEN
        RAISE EXCEPTION 'Debe indicar los valores de los parámetros';
    END IF;
    SELECT jsonb_object_agg(lower(key), value) INTO v_valores FROM jsonb_each(p_valores);
    v_valores := coalesce(v_valores, '{}') - 'codigo_empresa';
    FOR v_columna IN SELECT jsonb_object_keys(v_valores) LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_attribute
                        WHERE attrelid = ('public.' || v_tabla)::regclass AND attname = v_columna AND attnum > 0
                          AND NOT attisdropped) THEN
            RAISE EXCEPTION 'La columna % no existe en %', upper(v_columna), upper(v_tabla);
        END IF;
        v_columnas := v_columnas || v_columna;
    END LOOP;
    IF v_columnas IS NULL THEN
        RAISE EXCEPTION 'Debe indicar los valores de los parámetros';
    END IF;
    -- Changed in place when the row exists (a few columns may come), added otherwise.
    EXECUTE format('UPDATE public.%1$I t SET (%2$s) = (SELECT %3$s FROM jsonb_populate_record(NULL::public.%1$I, $2) r) '
                   'WHERE t.codigo_empresa = $1', v_tabla,
                   (SELECT string_agg(quote_ident(c), ', ') FROM unnest(v_columnas) c),
                   (SELECT string_agg('r.' || quote_ident(c), ', ') FROM unnest(v_columnas) c))
      USING p_codigo_empresa, v_valores;
    GET DIAGNOSTICS v_filas = ROW_COUNT;
    IF v_filas = 0 THEN
        EXECUTE format('INSERT INTO public.%1$I (codigo_empresa, %2$s) SELECT $1, %3$s FROM jsonb_populate_record(NULL::public.%1$I, $2) r',
                       v_tabla,
                       (SELECT string_agg(quote_ident(c), ', ') FROM unnest(v_columnas) c),
                       (SELECT string_agg('r.' || quote_ident(c), ', ') FROM unnest(v_columnas) c))
          USING p_codigo_empresa, v_valores;
    END IF;
END $$;
