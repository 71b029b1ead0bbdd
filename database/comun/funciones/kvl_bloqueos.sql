-- The logins whose open transactions hold the row that a statement of this session gave up
-- waiting for (lock_timeout), read from the error's context, which names the row and its table
-- ("while locking tuple (0,5) in relation ..."): the row's locker is the transaction whose id the
-- row carries, whose lock on its own id names its session. NULL when the context names no row or
-- the holder has ended meanwhile.
CREATE OR REPLACE FUNCTION kvl_quien_bloquea(p_contexto text)
RETURNS text LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    -- The quotes differ with the server's language of messages.
    m        text[] := regexp_match(coalesce(p_contexto, ''), '\((\d+),(\d+)\)[^"«\n]*["«]([^"»\n]+)["»]');
    v_tabla  regclass;
    v_xmax   xid;
    v_logins text;
BEGIN
    IF m IS NULL THEN
        RETURN NULL;
    END IF;
    v_tabla := to_regclass(format('public.%I', m[3]));
    IF v_tabla IS NULL THEN
        RETURN NULL;
    END IF;
    EXECUTE format('SELECT xmax FROM %s WHERE ctid = $1', v_tabla) INTO v_xmax USING format('(%s,%s)', m[1], m[2])::tid;
    SELECT string_agg(DISTINCT a.usename::text, ', ') INTO v_logins
      FROM pg_catalog.pg_locks l JOIN pg_catalog.pg_stat_activity a ON a.pid = l.pid
     WHERE l.locktype = 'transactionid' AND l.transactionid = v_xmax AND l.mode = 'ExclusiveLock' AND l.granted
       AND l.pid <> pg_catalog.pg_backend_pid();
    RETURN v_logins;
END $$;
