-- Whether the session's user, whose row is p_usuario, holds p_derechos: one right of GN_USUARIO
-- (OPE, AUT, IMP, COS, ADM) or a list of them separated by commas, any of which is enough ('OPE,AUT':
-- operate or authorise); Null when the list names something that is no right. A right is held by
-- the row and by the writers' role of that right (p_grupo: kvl_grupo_al_dia), which leaves the
-- login as soon as another session commits the right's removal, though this transaction's snapshot
-- still shows the row as it was (kvl_miembro_escritura). The one reading of a right, shared by
-- kvl_exige and kvl_tiene_derecho. Plain SQL without SET clauses, so the planner inlines it.
DROP FUNCTION IF EXISTS kvl_usuario_tiene(public.GN_USUARIO, text);
CREATE OR REPLACE FUNCTION kvl_usuario_tiene(p_usuario public.GN_USUARIO, p_derechos text, p_grupo text)
RETURNS boolean LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN pg_catalog.string_to_array(p_derechos, ',') OPERATOR(pg_catalog.<@) ARRAY['OPE', 'AUT', 'IMP', 'COS', 'ADM']
                THEN coalesce((p_usuario.PERMITE_OPE = 1 AND 'OPE' = ANY (pg_catalog.string_to_array(p_derechos, ','))
                               AND public.kvl_miembro_escritura(p_grupo, 'OPE'))
                              OR (p_usuario.PERMITE_AUT = 1 AND 'AUT' = ANY (pg_catalog.string_to_array(p_derechos, ','))
                                  AND public.kvl_miembro_escritura(p_grupo, 'AUT'))
                              OR (p_usuario.PERMITE_IMP = 1 AND 'IMP' = ANY (pg_catalog.string_to_array(p_derechos, ','))
                                  AND public.kvl_miembro_escritura(p_grupo, 'IMP'))
                              OR (p_usuario.PERMITE_COS = 1 AND 'COS' = ANY (pg_catalog.string_to_array(p_derechos, ','))
                                  AND public.kvl_miembro_escritura(p_grupo, 'COS'))
                              OR (p_usuario.PERMITE_ADM = 1 AND 'ADM' = ANY (pg_catalog.string_to_array(p_derechos, ','))
                                  AND public.kvl_miembro_escritura(p_grupo, 'ADM')),
                              false)
           END
$$;

-- The administrators' role and the server's superuser (the installer loading demonstration data)
-- hold every right.
CREATE OR REPLACE FUNCTION kvl_es_administrador()
RETURNS boolean LANGUAGE sql STABLE AS $$
    SELECT pg_catalog.pg_has_role(session_user, 'kvl_administrador', 'MEMBER')
        OR coalesce((SELECT r.rolsuper FROM pg_catalog.pg_roles r WHERE r.rolname = session_user), false)
$$;

-- Whether the session's login holds p_derechos (as kvl_usuario_tiene reads them) by its user's row
-- and its writers' roles, or as an administrator; no company is asked.
CREATE OR REPLACE FUNCTION kvl_tiene_derecho(p_derechos text)
RETURNS boolean LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_usuario public.GN_USUARIO%ROWTYPE;
    v_tiene   boolean;
BEGIN
    SELECT * INTO v_usuario FROM public.GN_USUARIO WHERE USUARIO = session_user;
    v_tiene := public.kvl_usuario_tiene(v_usuario, p_derechos, public.kvl_grupo_al_dia());
    IF v_tiene IS NULL THEN
        RAISE EXCEPTION 'Deber desconocido: %', p_derechos;
    END IF;
    RETURN v_tiene OR public.kvl_es_administrador();
END $$;

-- The one check every function run as the owner makes first, with the duty the rights model
-- (database/ejecucion) gives it:
--   usuario        a user of the system (a GN_USUARIO row)
--   empresa        a user of p_codigo_empresa's company
--   OPE, AUT, IMP, COS, ADM, or several of them separated by commas ('OPE,AUT': either)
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
    v_grupo   text;
    v_derecho boolean;
BEGIN
    -- The user's own row first: a user who holds the duty, and is a user of the company named,
    -- passes whatever the administrators' role says, which is asked only of the others (every save
    -- and posting of a document makes this check). The row and the writers' role of the duty
    -- (kvl_usuario_tiene; that of every user for usuario and empresa) must both hold it.
    IF p_deber <> 'administrador' THEN
        SELECT * INTO v_usuario FROM public.GN_USUARIO WHERE USUARIO = session_user;
        IF FOUND THEN
            v_grupo := public.kvl_grupo_al_dia();
            v_derecho := CASE WHEN p_deber IN ('usuario', 'empresa') THEN public.kvl_miembro_escritura(v_grupo, 'usuario')
                              ELSE public.kvl_usuario_tiene(v_usuario, p_deber, v_grupo) END;
            IF v_derecho
               AND ((p_deber <> 'empresa' AND p_codigo_empresa IS NULL)
                    OR EXISTS (SELECT 1 FROM public.GN_USUARIO_EMPRESA
                                WHERE USUARIO = session_user AND CODIGO_EMPRESA = p_codigo_empresa::bpchar)) THEN
                RETURN;
            END IF;
        END IF;
    END IF;
    IF public.kvl_es_administrador() THEN
        RETURN;
    END IF;
    IF p_deber = 'administrador' THEN
        RAISE EXCEPTION '%', coalesce(p_mensaje, 'Esta operación sólo la realiza un administrador del sistema')
              USING ERRCODE = 'insufficient_privilege';
    END IF;
    -- A user whose row another session has removed since this transaction's snapshot is out of the
    -- role of every user already.
    IF v_usuario.USUARIO IS NULL OR NOT public.kvl_miembro_escritura(v_grupo, 'usuario') THEN
        RAISE EXCEPTION 'Usted no es usuario del sistema' USING ERRCODE = 'insufficient_privilege';
    END IF;
    -- An unknown duty is refused as such (kvl_exige_derecho), a missing right with p_mensaje.
    PERFORM public.kvl_exige_derecho(CASE WHEN v_derecho THEN 1 WHEN NOT v_derecho THEN 0 END::smallint, p_deber, p_mensaje);
    IF p_deber = 'empresa' OR p_codigo_empresa IS NOT NULL THEN
        IF NOT EXISTS (SELECT 1 FROM public.GN_USUARIO_EMPRESA
                        WHERE USUARIO = session_user AND CODIGO_EMPRESA = p_codigo_empresa::bpchar) THEN
            RAISE EXCEPTION 'Usted no es usuario de la empresa %', coalesce(rtrim(p_codigo_empresa), '')
                  USING ERRCODE = 'insufficient_privilege';
        END IF;
    END IF;
END $$;
