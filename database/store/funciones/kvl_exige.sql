-- The duty p_deber of the session's user, whose row is p_usuario: a right of PV_USUARIO ('PED',
-- 'FAC', 'CUA') or 'usuario', every store user's. 1 when the row gives it and the login is still in
-- the writers' role of that duty (p_grupo: kvl_grupo_al_dia), which it leaves as soon as another
-- session commits the right's removal or the user's, though this transaction's snapshot still shows
-- the row as it was (kvl_miembro_escritura); 0 when not; Null for a duty the store has not. The one
-- reading of a right at a store, shared by kvl_exige and PV_TIENE_DERECHO. Plain SQL without SET
-- clauses, so it is inlined.
CREATE OR REPLACE FUNCTION pv_usuario_tiene(p_usuario public.PV_USUARIO, p_deber text, p_grupo text)
RETURNS smallint LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN p_deber OPERATOR(pg_catalog.=) 'usuario'
                THEN CASE WHEN public.kvl_miembro_escritura(p_grupo, 'usuario') THEN 1::smallint ELSE 0::smallint END
                WHEN p_deber OPERATOR(pg_catalog.<>) ALL (ARRAY['PED', 'FAC', 'CUA']) THEN NULL
                WHEN CASE p_deber WHEN 'PED' THEN p_usuario.PERMITE_PED WHEN 'FAC' THEN p_usuario.PERMITE_FAC
                                  ELSE p_usuario.PERMITE_CUA END OPERATOR(pg_catalog.=) 1
                     AND public.kvl_miembro_escritura(p_grupo, p_deber) THEN 1::smallint
                ELSE 0::smallint
           END
$$;

-- The one check every function run as the owner makes first, with the duty the rights model
-- (database/ejecucion) gives it:
--   usuario        a user of the store (a PV_USUARIO row)
--   PED, FAC, CUA  a store user with that right of PV_USUARIO (orders, invoices, closings)
--   administrador  a login of the administrators' role
-- Where a company is given it must be one of the store's. The administrators' role and the
-- server's superuser pass every duty. p_mensaje, when given, is the refusal of a missing right.
-- Every call of a sale makes it first: it sets no search path, keeping its caller's (an owner's
-- function's path; a login that calls it itself gets its own answer and nothing more), and names
-- its objects by schema. It answers true, so that a caller takes it in as an expression
-- (v := kvl_exige(...)) rather than as a query of its own (PERFORM).
DO $$
BEGIN
    IF (SELECT prorettype FROM pg_catalog.pg_proc
         WHERE oid = pg_catalog.to_regprocedure('public.kvl_exige(text, text, text)')) = 'void'::pg_catalog.regtype THEN
        DROP FUNCTION public.kvl_exige(text, text, text);
    END IF;
END $$;
CREATE OR REPLACE FUNCTION kvl_exige(p_deber text, p_codigo_empresa text DEFAULT NULL, p_mensaje text DEFAULT NULL)
RETURNS boolean LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_usuario public.PV_USUARIO%ROWTYPE;
    v_grupo   text;
    v_derecho smallint;
BEGIN
    -- The store user's own row first: a user who holds the duty passes whatever the administrators'
    -- role says, which is asked only of the others (every call of a sale makes this check). The row
    -- and the writers' role of the duty must both hold it (pv_usuario_tiene).
    IF p_deber <> 'administrador' THEN
        SELECT * INTO v_usuario FROM public.PV_USUARIO WHERE USUARIO = pg_catalog.lower(session_user);
        IF FOUND THEN
            v_grupo := public.kvl_grupo_al_dia();
            v_derecho := public.pv_usuario_tiene(v_usuario, p_deber, v_grupo);
        END IF;
    END IF;
    -- The holder's test apart: a condition holding a subquery runs as a query of its own, where
    -- this one is evaluated in place (every call of a sale passes here).
    IF v_derecho IS DISTINCT FROM 1 THEN
        IF NOT (pg_catalog.pg_has_role(session_user, 'kvl_administrador', 'MEMBER')
                OR coalesce((SELECT rolsuper FROM pg_catalog.pg_roles WHERE rolname = session_user), false)) THEN
            IF p_deber = 'administrador' THEN
                RAISE EXCEPTION '%', coalesce(p_mensaje, 'Esta operación sólo la realiza un administrador del sistema')
                      USING ERRCODE = 'insufficient_privilege';
            END IF;
            -- A user whose row another session has removed since this transaction's snapshot is out
            -- of the role of every user already.
            IF v_usuario.USUARIO IS NULL OR NOT public.kvl_miembro_escritura(v_grupo, 'usuario') THEN
                RAISE EXCEPTION 'Usted no es usuario del sistema' USING ERRCODE = 'insufficient_privilege';
            END IF;
            PERFORM public.kvl_exige_derecho(v_derecho, p_deber, p_mensaje);
        END IF;
    END IF;
    -- The company's refusals (kvl_valida_empresa) once it is known not to be the store's: the
    -- look-up here, without the query of a PERFORM around it.
    IF p_codigo_empresa IS NOT NULL THEN
        IF NOT EXISTS (SELECT 1 FROM public.PV_PARAMETRO WHERE CODIGO_EMPRESA = p_codigo_empresa) THEN
            PERFORM public.kvl_valida_empresa(p_codigo_empresa);
        END IF;
    END IF;
    RETURN true;
END $$;
