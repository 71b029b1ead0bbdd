-- The store's side of the checks that every maintenance procedure makes (the shared ones are in
-- database/comun/funciones): who may maintain the store's catalogues, and which companies exist.

-- Whether the session may maintain the store's catalogues: every store user may (the program
-- offers the catalogues to all of them while the store is not synchronised), and so may a login
-- of the administrators' role. It runs as its caller: every login reads the store's users.
CREATE OR REPLACE FUNCTION kvl_administra_catalogos() RETURNS boolean
LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT pg_catalog.pg_has_role(session_user, 'kvl_administrador', 'MEMBER')
        OR EXISTS (SELECT 1 FROM public.PV_USUARIO WHERE USUARIO = lower(session_user))
$$;

-- A store knows the companies of its parameter rows, the ones its program lets the user select.
-- Several calls of a sale check it: it sets no search path of its own and names its objects by
-- schema.
CREATE OR REPLACE FUNCTION kvl_valida_empresa(p_codigo_empresa text)
RETURNS void LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF public.kvl_es_invisible(p_codigo_empresa) THEN
        RAISE EXCEPTION 'Debe indicar la empresa';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM public.PV_PARAMETRO WHERE CODIGO_EMPRESA = p_codigo_empresa) THEN
        RAISE EXCEPTION 'La empresa % no existe', pg_catalog.rtrim(p_codigo_empresa);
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

-- The store's parameters (PV_PARAMETRO) and its document counters (PV_PARAMETRO_LOCAL), which
-- logins only read: the parameters form saves both through here, as the owner, for a system
-- administrator (the parameters option's right at a store). p_valores is the parameter row's map
-- of columns to values (Null: only the counters, as in a synchronised store); p_nueva adds the row
-- of a new company, which the key refuses when it has one. A counter's new value is written only
-- when the user changed it (p_cambia_vale, p_cambia_recibo), so a voucher or receipt the tills
-- numbered meanwhile is kept; a company without counters gets both.
CREATE OR REPLACE FUNCTION PV_Graba_Parametro(
    p_codigo_empresa char(5),
    p_valores        jsonb,
    p_nueva          boolean,
    p_ultimo_vale    integer,
    p_ultimo_recibo  integer,
    p_cambia_vale    boolean DEFAULT true,
    p_cambia_recibo  boolean DEFAULT true)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_exige('administrador', NULL, 'Usted no posee acceso para modificar los parámetros del sistema');
    IF kvl_es_invisible(p_codigo_empresa) THEN
        RAISE EXCEPTION 'Debe indicar la empresa';
    END IF;
    IF p_valores IS NOT NULL THEN
        PERFORM kvl_escribe_parametro('pv_parametro', p_codigo_empresa, p_valores,
                                      CASE WHEN coalesce(p_nueva, false) THEN 'A' ELSE 'G' END);
    END IF;
    INSERT INTO public.PV_PARAMETRO_LOCAL AS l (CODIGO_EMPRESA, ULTIMO_VALE, ULTIMO_RECIBO)
    VALUES (p_codigo_empresa, p_ultimo_vale, p_ultimo_recibo)
    ON CONFLICT (CODIGO_EMPRESA) DO UPDATE
       SET ULTIMO_VALE = CASE WHEN p_cambia_vale THEN EXCLUDED.ULTIMO_VALE ELSE l.ULTIMO_VALE END,
           ULTIMO_RECIBO = CASE WHEN p_cambia_recibo THEN EXCLUDED.ULTIMO_RECIBO ELSE l.ULTIMO_RECIBO END
     WHERE p_cambia_vale OR p_cambia_recibo;
END $$;
