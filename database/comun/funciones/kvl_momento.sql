-- When a document's step happens (created, authorised, sent, received, annulled, closed): the
-- server's clock. Only a session the server's superuser opened may name another moment, through
-- kvl.momento: kvl-db making the demonstration's month, acting as each user through SET SESSION
-- AUTHORIZATION, dates every step on its day. The login a session was opened by is what the server
-- recorded at its start, which neither SET ROLE nor SET SESSION AUTHORIZATION changes, so a
-- login's own setting is ignored and nobody backdates a step.
CREATE OR REPLACE FUNCTION kvl_momento()
RETURNS timestamp LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT CASE WHEN coalesce(current_setting('kvl.momento', true), '') <> ''
                     AND EXISTS (SELECT 1 FROM pg_stat_activity a JOIN pg_roles r ON r.oid = a.usesysid
                                  WHERE a.pid = pg_backend_pid() AND r.rolsuper)
                THEN current_setting('kvl.momento')::timestamp
                ELSE LOCALTIMESTAMP END
$$;
