-- The store users' rights and authorisation codes, as the store's procedures and forms ask for
-- them. The codes are salted hashes that only administrators read, so they are checked here.

-- Whether the session's login holds a right of its PV_USUARIO row: 'PED' orders, 'FAC' invoicing,
-- 'CUA' cash office. A login without a row holds none.
CREATE OR REPLACE FUNCTION PV_TIENE_DERECHO(p_derecho text)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_usuario public.PV_USUARIO%ROWTYPE;
BEGIN
    SELECT * INTO v_usuario FROM public.PV_USUARIO WHERE USUARIO = lower(session_user);
    IF NOT FOUND THEN
        RETURN false;
    END IF;
    RETURN CASE upper(coalesce(p_derecho, ''))
               WHEN 'PED' THEN v_usuario.PERMITE_PED = 1
               WHEN 'FAC' THEN v_usuario.PERMITE_FAC = 1
               WHEN 'CUA' THEN v_usuario.PERMITE_CUA = 1
               ELSE false
           END;
END $$;

-- The hash to store for a typed code; Null for an empty one (the user has no code).
CREATE OR REPLACE FUNCTION PV_CIFRA_CODIGO(p_codigo text)
RETURNS text LANGUAGE sql VOLATILE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT CASE WHEN coalesce(p_codigo, '') = '' THEN NULL
                ELSE public.crypt(p_codigo, public.gen_salt('bf', 8)) END
$$;

-- Whether a typed code authorises: p_modo 1 (customer discount) and 3 (product discount) take
-- only the session user's own discount code, 2 (annulment) the annulment code of any user. An
-- empty code never matches.
CREATE OR REPLACE FUNCTION PV_REVISA_CODIGO(p_modo integer, p_codigo text)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF coalesce(p_codigo, '') = '' THEN
        RETURN false;
    END IF;
    IF p_modo IN (1, 3) THEN
        RETURN EXISTS (SELECT 1 FROM public.PV_USUARIO
                        WHERE USUARIO = lower(session_user)
                          AND CODIGO_DESCUENTO = public.crypt(p_codigo, CODIGO_DESCUENTO));
    ELSIF p_modo = 2 THEN
        RETURN EXISTS (SELECT 1 FROM public.PV_USUARIO
                        WHERE CODIGO_ANULACION = public.crypt(p_codigo, CODIGO_ANULACION));
    END IF;
    RETURN false;
END $$;

-- Whether annulling asks for a code: some user has an annulment code.
CREATE OR REPLACE FUNCTION PV_PIDE_CODIGO_ANULACION()
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM public.PV_USUARIO WHERE CODIGO_ANULACION IS NOT NULL)
$$;
