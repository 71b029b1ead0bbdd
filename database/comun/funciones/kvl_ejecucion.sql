-- The run lock of KVL_SYNC's modes (KVL_EJECUCION). A run takes its mode's row on a connection of
-- its own, inside a transaction it keeps open to its end; then, on another connection, it records
-- who took it, committed, so that a run that finds the mode taken can say who and since when. Only
-- the exchange's logins take or record it; no login can lock the rows with its own statements.

-- The session that holds mode p_modo's row now, if any: the row's locker is the transaction whose
-- id the row carries, whose lock on its own id names its session.
CREATE OR REPLACE FUNCTION kvl_ejecucion_sesion(p_modo integer)
RETURNS integer LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT l.pid
      FROM public.KVL_EJECUCION e
      JOIN pg_catalog.pg_locks l ON l.locktype = 'transactionid' AND l.transactionid = e.xmax
                                AND l.mode = 'ExclusiveLock' AND l.granted
     WHERE e.MODO = p_modo
     LIMIT 1
$$;

-- Takes mode p_modo for the caller's transaction, without waiting. tomado false: another session
-- holds it, named by its login (usuario) and the moment it took it (desde, Null when it has not
-- recorded it yet).
CREATE OR REPLACE FUNCTION kvl_ejecucion_toma(p_modo integer, OUT tomado boolean, OUT sesion integer,
                                              OUT usuario text, OUT desde text)
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_valida_intercambio('Usted no posee acceso para ejecutar el intercambio diario');
    IF NOT EXISTS (SELECT 1 FROM public.KVL_EJECUCION WHERE MODO = p_modo) THEN
        RAISE EXCEPTION 'Modo de proceso inválido: %', coalesce(p_modo::text, 'ninguno');
    END IF;
    PERFORM 1 FROM public.KVL_EJECUCION WHERE MODO = p_modo FOR UPDATE SKIP LOCKED;
    tomado := FOUND;
    IF tomado THEN
        sesion := pg_catalog.pg_backend_pid();
        RETURN;
    END IF;
    sesion := public.kvl_ejecucion_sesion(p_modo);
    -- The record counts only when it is the holder's; a run that has just taken the mode and not yet
    -- recorded it is named by its login alone.
    SELECT t.USUARIO, to_char(t.DESDE, 'YYYY-MM-DD HH24:MI:SS') INTO usuario, desde
      FROM public.KVL_EJECUCION_TITULAR t
     WHERE t.MODO = p_modo AND t.PID = sesion;
    IF usuario IS NULL THEN
        SELECT a.usename INTO usuario FROM pg_catalog.pg_stat_activity a WHERE a.pid = sesion;
    END IF;
END $$;

-- Records that session p_sesion, of the caller's own login, holds mode p_modo since now.
CREATE OR REPLACE FUNCTION kvl_ejecucion_anota(p_modo integer, p_sesion integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_valida_intercambio('Usted no posee acceso para ejecutar el intercambio diario');
    IF p_sesion IS NULL OR public.kvl_ejecucion_sesion(p_modo) IS DISTINCT FROM p_sesion
       OR NOT EXISTS (SELECT 1 FROM pg_catalog.pg_stat_activity a WHERE a.pid = p_sesion AND a.usename = session_user) THEN
        RAISE EXCEPTION 'La sesión % no tiene tomado el proceso %', coalesce(p_sesion::text, 'ninguna'), coalesce(p_modo::text, 'ninguno');
    END IF;
    INSERT INTO public.KVL_EJECUCION_TITULAR (MODO, USUARIO, PID, DESDE)
    VALUES (p_modo, session_user, p_sesion, LOCALTIMESTAMP(0))
    ON CONFLICT (MODO) DO UPDATE SET USUARIO = EXCLUDED.USUARIO, PID = EXCLUDED.PID, DESDE = EXCLUDED.DESDE;
END $$;
