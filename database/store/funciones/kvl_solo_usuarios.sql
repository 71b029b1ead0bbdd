-- Only users write the tables logins write (classes formas and trabajo of database/derechos; kvl-db
-- puts this trigger on each): a login's row is written only by a user of the store (a PV_USUARIO
-- row), who is a user of its companies; administrators are users everywhere. The owner's own
-- functions write as before. A trigger and not a row-level security policy, which would keep a
-- key's comparison out of the index.
CREATE OR REPLACE FUNCTION kvl_solo_usuarios() RETURNS trigger LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF NOT (pg_has_role(current_user, 'kvl_propietario', 'MEMBER')
            OR pg_has_role(session_user, 'kvl_administrador', 'MEMBER')
            OR EXISTS (SELECT 1 FROM public.PV_USUARIO WHERE USUARIO = lower(session_user))) THEN
        RAISE EXCEPTION 'Usted no es usuario del sistema' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
