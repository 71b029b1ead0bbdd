-- The company checks of the central maintenance procedures; the checks shared with the store
-- database are in database/comun/funciones. database/README.md says how to use them.

-- The company a row belongs to must exist, whatever the mode: checked before any other code, so
-- the message names the company and not a catalogue of a company that is not there.
CREATE OR REPLACE FUNCTION kvl_valida_empresa(p_codigo_empresa text)
RETURNS void LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF kvl_es_invisible(p_codigo_empresa) THEN
        RAISE EXCEPTION 'Debe indicar la empresa';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM public.GN_EMPRESA WHERE CODIGO_EMPRESA = p_codigo_empresa) THEN
        RAISE EXCEPTION 'La empresa % no existe', rtrim(p_codigo_empresa);
    END IF;
END $$;

-- A procedure that runs as the owner acts on a company's rows only for a user of that company, as
-- the tables' own trigger (kvl_solo_usuarios) allows a login; administrators are users of all.
CREATE OR REPLACE FUNCTION kvl_valida_usuario_empresa(p_codigo_empresa text)
RETURNS void LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF NOT (pg_has_role(session_user, 'kvl_administrador', 'MEMBER')
            OR coalesce((SELECT rolsuper FROM pg_catalog.pg_roles WHERE rolname = session_user), false)
            OR EXISTS (SELECT 1 FROM public.GN_USUARIO_EMPRESA
                        WHERE USUARIO = session_user AND CODIGO_EMPRESA = p_codigo_empresa::bpchar)) THEN
        RAISE EXCEPTION 'Usted no es usuario de la empresa %', rtrim(p_codigo_empresa) USING ERRCODE = 'insufficient_privilege';
    END IF;
END $$;

