-- The one check every function run as the owner makes first, with the duty the rights model
-- (database/ejecucion) gives it:
--   usuario        a user of the system (a GN_USUARIO row)
--   empresa        a user of p_codigo_empresa's company
--   OPE, AUT, IMP, COS, ADM
--                  a user with that right of GN_USUARIO (ADM: the catalogues' administration), and
--                  of p_codigo_empresa's company when one is given
--   administrador  a login of the administrators' role
-- The administrators' role and the server's superuser (the installer loading demonstration data)
-- pass every duty. p_mensaje, when given, is the refusal of a missing right.
CREATE OR REPLACE FUNCTION kvl_exige(p_deber text, p_codigo_empresa text DEFAULT NULL, p_mensaje text DEFAULT NULL)
RETURNS void LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_usuario public.GN_USUARIO%ROWTYPE;
    v_derecho smallint;
BEGIN
    -- The user's own row first: a user who holds the duty, and is a user of the company named,
    -- passes whatever the roles say; the roles are asked only of the others (every save and posting
    -- of a document makes this check).
    IF p_deber <> 'administrador' THEN
        SELECT * INTO v_usuario FROM public.GN_USUARIO WHERE USUARIO = session_user;
        IF FOUND
           AND (CASE p_deber WHEN 'usuario' THEN 1 WHEN 'empresa' THEN 1 WHEN 'OPE' THEN v_usuario.PERMITE_OPE
                             WHEN 'AUT' THEN v_usuario.PERMITE_AUT WHEN 'IMP' THEN v_usuario.PERMITE_IMP
                             WHEN 'COS' THEN v_usuario.PERMITE_COS WHEN 'ADM' THEN v_usuario.PERMITE_ADM END) = 1
           AND ((p_deber <> 'empresa' AND p_codigo_empresa IS NULL)
                OR EXISTS (SELECT 1 FROM public.GN_USUARIO_EMPRESA
                            WHERE USUARIO = session_user AND CODIGO_EMPRESA = p_codigo_empresa::bpchar)) THEN
            RETURN;
        END IF;
    END IF;
    IF pg_has_role(session_user, 'kvl_administrador', 'MEMBER')
       OR coalesce((SELECT rolsuper FROM pg_catalog.pg_roles WHERE rolname = session_user), false) THEN
        RETURN;
    END IF;
    IF p_deber = 'administrador' THEN
        RAISE EXCEPTION '%', coalesce(p_mensaje, 'Esta operación sólo la realiza un administrador del sistema')
              USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT * INTO v_usuario FROM public.GN_USUARIO WHERE USUARIO = session_user;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Usted no es usuario del sistema' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_deber NOT IN ('usuario', 'empresa') THEN
        v_derecho := CASE p_deber WHEN 'OPE' THEN v_usuario.PERMITE_OPE WHEN 'AUT' THEN v_usuario.PERMITE_AUT
                                  WHEN 'IMP' THEN v_usuario.PERMITE_IMP WHEN 'COS' THEN v_usuario.PERMITE_COS
                                  WHEN 'ADM' THEN v_usuario.PERMITE_ADM END;
        PERFORM public.kvl_exige_derecho(v_derecho, p_deber, p_mensaje);
    END IF;
    IF p_deber = 'empresa' OR p_codigo_empresa IS NOT NULL THEN
        IF NOT EXISTS (SELECT 1 FROM public.GN_USUARIO_EMPRESA
                        WHERE USUARIO = session_user AND CODIGO_EMPRESA = p_codigo_empresa::bpchar) THEN
            RAISE EXCEPTION 'Usted no es usuario de la empresa %', coalesce(rtrim(p_codigo_empresa), '')
                  USING ERRCODE = 'insufficient_privilege';
        END IF;
    END IF;
END $$;
