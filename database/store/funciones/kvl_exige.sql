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
    v_derecho smallint;
BEGIN
    -- The store user's own row first: a user who holds the duty passes whatever the roles say, and
    -- the roles are asked only of the others (every call of a sale makes this check).
    IF p_deber <> 'administrador' THEN
        SELECT * INTO v_usuario FROM public.PV_USUARIO WHERE USUARIO = pg_catalog.lower(session_user);
        IF FOUND THEN
            v_derecho := CASE p_deber WHEN 'usuario' THEN 1 WHEN 'PED' THEN v_usuario.PERMITE_PED
                                      WHEN 'FAC' THEN v_usuario.PERMITE_FAC WHEN 'CUA' THEN v_usuario.PERMITE_CUA END;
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
            IF v_usuario.USUARIO IS NULL THEN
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
