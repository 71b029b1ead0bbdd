-- Only users write the tables logins write (classes formas and trabajo of database/derechos; kvl-db
-- puts this trigger on each with the table's duty, and the argument empresa where the table has
-- CODIGO_EMPRESA): a login's row is written only by a user of the system (a GN_USUARIO row) who
-- holds the duty (a right of GN_USUARIO, or one of the rights listed: a catalogue needs the
-- administration right its form's procedure checks, a document one of the rights whose forms write it, the printing right only its count of copies) and who, where the table has a company, is a user of the row's company
-- (GN_USUARIO_EMPRESA), before and after the change; administrators are users everywhere. The
-- companies themselves (their rows and logos) are the administration right's alone: its holders
-- see, add, correct and remove every company, whichever they are users of. The
-- owner's own functions write as before. A trigger and not a row-level security policy: a policy's
-- condition keeps a key's comparison out of the index, and the writes by key of the documents
-- would scan their tables.
CREATE OR REPLACE FUNCTION kvl_solo_usuarios() RETURNS trigger LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_deber        text := 'usuario';
    v_empresa      boolean := false;
    v_deberes      text[];
    v_derecho      smallint;
    v_escribe      smallint;
BEGIN
    IF pg_has_role(current_user, 'kvl_propietario', 'MEMBER') OR pg_has_role(session_user, 'kvl_administrador', 'MEMBER') THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    FOR i IN 0 .. TG_NARGS - 1 LOOP
        IF TG_ARGV[i] = 'empresa' THEN
            v_empresa := true;
        ELSE
            v_deber := TG_ARGV[i];
        END IF;
    END LOOP;
    -- kvl_exige's duties, in one look-up of the user's row: this runs for every row a login writes.
    IF v_deber = 'administrador' THEN
        RAISE EXCEPTION 'Esta operación sólo la realiza un administrador del sistema' USING ERRCODE = 'insufficient_privilege';
    END IF;
    -- A document several rights write names them all: any of them does.
    v_deberes := string_to_array(v_deber, ',');
    SELECT greatest(CASE WHEN 'usuario' = ANY (v_deberes) THEN 1 END,
                    CASE WHEN 'OPE' = ANY (v_deberes) THEN PERMITE_OPE END, CASE WHEN 'AUT' = ANY (v_deberes) THEN PERMITE_AUT END,
                    CASE WHEN 'IMP' = ANY (v_deberes) THEN PERMITE_IMP END, CASE WHEN 'COS' = ANY (v_deberes) THEN PERMITE_COS END,
                    CASE WHEN 'ADM' = ANY (v_deberes) THEN PERMITE_ADM END),
           greatest(CASE WHEN 'usuario' = ANY (v_deberes) THEN 1 END,
                    CASE WHEN 'OPE' = ANY (v_deberes) THEN PERMITE_OPE END, CASE WHEN 'AUT' = ANY (v_deberes) THEN PERMITE_AUT END,
                    CASE WHEN 'COS' = ANY (v_deberes) THEN PERMITE_COS END, CASE WHEN 'ADM' = ANY (v_deberes) THEN PERMITE_ADM END)
      INTO v_derecho, v_escribe
      FROM public.GN_USUARIO WHERE USUARIO = session_user;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Usted no es usuario del sistema' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF v_derecho IS DISTINCT FROM 1 THEN
        RAISE EXCEPTION '%', CASE v_deber WHEN 'ADM' THEN 'Usted no posee acceso para dar mantenimiento a este catálogo'
                                          ELSE 'Usted no posee acceso para realizar esta operación' END
              USING ERRCODE = 'insufficient_privilege';
    END IF;
    -- The printing right alone counts a printed copy, as the print buttons do, and writes nothing else.
    IF v_escribe IS DISTINCT FROM 1
       AND (TG_OP <> 'UPDATE' OR to_jsonb(NEW) - 'corr_impresion' <> to_jsonb(OLD) - 'corr_impresion') THEN
        RAISE EXCEPTION 'Usted no posee acceso para realizar esta operación' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF v_empresa AND TG_TABLE_NAME NOT IN ('gn_empresa', 'gn_empresa_imagen') THEN
        IF TG_OP <> 'INSERT'
           AND NOT EXISTS (SELECT 1 FROM public.GN_USUARIO_EMPRESA
                            WHERE USUARIO = session_user AND CODIGO_EMPRESA = OLD.CODIGO_EMPRESA) THEN
            RAISE EXCEPTION 'Usted no es usuario de la empresa %', rtrim(OLD.CODIGO_EMPRESA)
                  USING ERRCODE = 'insufficient_privilege';
        END IF;
        IF TG_OP <> 'DELETE' AND (TG_OP = 'INSERT' OR NEW.CODIGO_EMPRESA IS DISTINCT FROM OLD.CODIGO_EMPRESA)
           AND NOT EXISTS (SELECT 1 FROM public.GN_USUARIO_EMPRESA
                            WHERE USUARIO = session_user AND CODIGO_EMPRESA = NEW.CODIGO_EMPRESA) THEN
            RAISE EXCEPTION 'Usted no es usuario de la empresa %', coalesce(rtrim(NEW.CODIGO_EMPRESA), '')
                  USING ERRCODE = 'insufficient_privilege';
        END IF;
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
