-- The store's side of the checks that every maintenance procedure makes (the shared ones are in
-- database/comun/funciones): who may maintain the store's catalogues, and which companies exist.

-- Whether the session may maintain the store's catalogues: every store user may (the program
-- offers the catalogues to all of them while the store is not synchronised), and so may a login
-- of the administrators' role.
CREATE OR REPLACE FUNCTION kvl_administra_catalogos() RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT pg_catalog.pg_has_role(session_user, 'kvl_administrador', 'MEMBER')
        OR EXISTS (SELECT 1 FROM public.PV_USUARIO WHERE USUARIO = lower(session_user))
$$;

-- A store knows the companies of its parameter rows, the ones its program lets the user select.
CREATE OR REPLACE FUNCTION kvl_valida_empresa(p_codigo_empresa text)
RETURNS void LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF kvl_es_invisible(p_codigo_empresa) THEN
        RAISE EXCEPTION 'Debe indicar la empresa';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM public.PV_PARAMETRO WHERE CODIGO_EMPRESA = p_codigo_empresa) THEN
        RAISE EXCEPTION 'La empresa % no existe', rtrim(p_codigo_empresa);
    END IF;
END $$;

-- The store's numbering and its tills' binding (the series and their ranges, the points of sale
-- and their drawers) are kept by the system's administrators only: a store user who changed them
-- could number invoices twice or move a till to another computer.
CREATE OR REPLACE FUNCTION pv_valida_administrador_sistema(
    p_mensaje text DEFAULT 'Usted no posee acceso para dar mantenimiento a este catálogo')
RETURNS void LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT public.kvl_valida_miembro('kvl_administrador', p_mensaje)
$$;
