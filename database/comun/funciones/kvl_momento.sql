-- When a document's step happens (created, authorised, sent, received, annulled, closed): the
-- server's clock. Only a session the server's superuser opened may name another moment, through
-- kvl.momento: kvl-db making the demonstration's month, acting as each user through SET SESSION
-- AUTHORIZATION, dates every step on its day. The login a session was opened by is what the server
-- recorded at its start, which neither SET ROLE nor SET SESSION AUTHORIZATION changes, so a
-- login's own setting is ignored and nobody backdates a step.
-- The session's opener is looked up only when a moment is named, and in a test of its own: a
-- condition holding a query runs through the executor at every call, where the plain test of the
-- setting is evaluated directly (a statement writing a row per line calls this for every row).
-- Every header's save asks it: it sets no search path and names what it uses by its schema.
CREATE OR REPLACE FUNCTION kvl_momento()
RETURNS timestamp LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_momento text := pg_catalog.current_setting('kvl.momento', true);
BEGIN
    IF coalesce(v_momento, '') OPERATOR(pg_catalog.=) '' THEN
        RETURN LOCALTIMESTAMP;
    END IF;
    IF EXISTS (SELECT 1 FROM pg_catalog.pg_stat_get_activity(pg_catalog.pg_backend_pid()) a
                 JOIN pg_catalog.pg_roles r ON r.oid OPERATOR(pg_catalog.=) a.usesysid
                WHERE r.rolsuper) THEN
        RETURN v_momento::timestamp;
    END IF;
    RETURN LOCALTIMESTAMP;
END $$;
