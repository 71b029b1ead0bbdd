-- Only users write the tables logins write (classes formas and trabajo of database/derechos; kvl-db
-- puts this trigger on each, with the argument empresa where the table has CODIGO_EMPRESA): a
-- login's row is written only by a user of the system (a GN_USUARIO row) who, where the table has a
-- company, is a user of the row's company (GN_USUARIO_EMPRESA), before and after the change;
-- administrators are users everywhere. The owner's own functions write as before. A trigger and not
-- a row-level security policy: a policy's condition keeps a key's comparison out of the index, and
-- the writes by key of the documents would scan their tables.
CREATE OR REPLACE FUNCTION kvl_solo_usuarios() RETURNS trigger LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF NOT (pg_has_role(current_user, 'kvl_propietario', 'MEMBER')
            OR pg_has_role(session_user, 'kvl_administrador', 'MEMBER')) THEN
        IF NOT EXISTS (SELECT 1 FROM public.GN_USUARIO WHERE USUARIO = session_user) THEN
            RAISE EXCEPTION 'Usted no es usuario del sistema' USING ERRCODE = 'insufficient_privilege';
        END IF;
        -- The companies themselves (and their logos) are any user's with the right their procedure
        -- checks: whoever adds a company is no user of it yet.
        IF TG_NARGS > 0 AND TG_TABLE_NAME NOT IN ('gn_empresa', 'gn_empresa_imagen') THEN
            IF TG_OP <> 'INSERT' AND NOT EXISTS (SELECT 1 FROM public.GN_USUARIO_EMPRESA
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
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
