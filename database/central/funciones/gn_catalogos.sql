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
    PERFORM kvl_valida_descripciones(p_descripcion_color_std, p_descripcion_corta_color_std, 'del color');
    -- A new colour is stored active whatever status it is sent with, but never with a status
    -- no colour may have.
    IF p_estado_color_std IS NOT NULL THEN
        PERFORM kvl_valida_estado(p_estado_color_std, 'del color');
    END IF;
    IF p_modo_abc = 1 THEN
        -- A new colour is always active.
        INSERT INTO GN_COLOR (CODIGO_EMPRESA, CODIGO_COLOR_STD, DESCRIPCION_COLOR_STD, DESCRIPCION_CORTA_COLOR_STD,
                              ESTADO_COLOR_STD)
        VALUES (p_codigo_empresa, p_codigo_color_std, p_descripcion_color_std,
                nullif(p_descripcion_corta_color_std, ''), 'A')
        ON CONFLICT DO NOTHING;
        IF NOT FOUND THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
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
-- parameters form saves each row through here, as the owner, for a user with the parameters
-- option's right (the administration right) who is a user of the company; kvl_escribe_parametro
-- writes the row (p_solo_cambia: only a row the company has).
DROP FUNCTION IF EXISTS GN_Graba_Parametro(text, char, jsonb);
CREATE OR REPLACE FUNCTION GN_Graba_Parametro(p_tabla text, p_codigo_empresa char(5), p_valores jsonb,
                                              p_solo_cambia boolean DEFAULT false)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_tabla text;
BEGIN
    PERFORM public.kvl_exige('ADM', p_codigo_empresa, 'Usted no posee acceso para modificar los parámetros del sistema');
    v_tabla := lower(btrim(coalesce(p_tabla, '')));
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    IF v_tabla NOT IN ('gn_parametro', 'in_parametro', 'tmp_parametro', 'fa_parametro') THEN
        RAISE EXCEPTION 'La tabla de parámetros % no existe', coalesce(p_tabla, '');
    END IF;
    PERFORM kvl_escribe_parametro(v_tabla, p_codigo_empresa, p_valores,
                                  CASE WHEN coalesce(p_solo_cambia, false) THEN 'C' ELSE 'G' END);
END $$;
