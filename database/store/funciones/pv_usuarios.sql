-- The store users' rights and authorisation codes, as the store's procedures and forms ask for
-- them. The codes are salted hashes that only administrators read, so they are checked here.

-- Whether the session's login holds a right of its PV_USUARIO row: 'PED' orders, 'FAC' invoicing,
-- 'CUA' cash office. A login without a row holds none.
CREATE OR REPLACE FUNCTION PV_TIENE_DERECHO(p_derecho text)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_usuario public.PV_USUARIO%ROWTYPE;
BEGIN
    SELECT * INTO v_usuario FROM public.PV_USUARIO WHERE USUARIO = lower(session_user);
    IF NOT FOUND THEN
        RETURN false;
    END IF;
    RETURN CASE upper(coalesce(p_derecho, ''))
               WHEN 'PED' THEN v_usuario.PERMITE_PED = 1
               WHEN 'FAC' THEN v_usuario.PERMITE_FAC = 1
               WHEN 'CUA' THEN v_usuario.PERMITE_CUA = 1
               ELSE false
           END;
END $$;

-- The hash to store for a typed code; Null for an empty one (the user has no code).
CREATE OR REPLACE FUNCTION PV_CIFRA_CODIGO(p_codigo text)
RETURNS text LANGUAGE sql VOLATILE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT CASE WHEN coalesce(p_codigo, '') = '' THEN NULL
                ELSE public.crypt(p_codigo, public.gen_salt('bf', 8)) END
$$;

-- Checking a code is throttled per login: after 5 failures within 10 minutes the login's checks
-- are refused for 10 minutes from the last of them, whatever the code. A failure only counts once
-- it is committed, and a caller could undo the transaction in which it was written (an explicit
-- transaction, a savepoint, an error later in the same statement) after reading the answer. So an
-- answer is never given in the transaction that records the check:
--   pv_registra_codigo   checks the code and records the check (login, time, computer, result),
--                        answering only the record's number;
--   pv_resultado_codigo  answers the result of a check whose transaction has committed;
--   PV_REVISA_CODIGO     the procedure the till calls: records, commits, then answers.
-- An annulment (PV_Anula_Factura) does not compare codes itself: it spends an accepted annulment
-- check that the login committed in the last 10 minutes and that no annulment has spent, and takes
-- only the code that check accepted. Without one every code is refused alike, so a wrong code
-- cannot be tried there without being recorded and counted here.

-- The refusal while the session's login is throttled.
CREATE OR REPLACE FUNCTION pv_codigo_en_espera()
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT count(*) = 5 AND max(FECHA_INTENTO) - min(FECHA_INTENTO) <= interval '10 minutes'
           AND max(FECHA_INTENTO) > clock_timestamp() - interval '10 minutes'
      FROM (SELECT FECHA_INTENTO FROM public.PV_CODIGO_INTENTO
             WHERE USUARIO = lower(session_user) AND ACEPTADO = 0
               AND FECHA_INTENTO > clock_timestamp() - interval '20 minutes'
             ORDER BY FECHA_INTENTO DESC LIMIT 5) ultimos
$$;

CREATE OR REPLACE FUNCTION pv_rechaza_codigo_en_espera()
RETURNS void LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF public.pv_codigo_en_espera() THEN
        RAISE EXCEPTION 'Demasiados intentos fallidos de contraseña; espere 10 minutos antes de intentarlo nuevamente';
    END IF;
END $$;

-- Checks a typed code and records the check; answers the record's number, or Null when nothing
-- was checked (an empty code, an unknown mode: never authorised, and not counted). p_modo 1
-- (customer discount) and 3 (product discount) take only the session user's own discount code, 2
-- (annulment) the annulment code of any user. The computer is the one the till sends, else the
-- one its connection names (the frame sets application_name to the program and the computer).
CREATE OR REPLACE FUNCTION pv_registra_codigo(p_modo integer, p_codigo text, p_nombre_pc text DEFAULT NULL)
RETURNS bigint LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_usuario text := lower(session_user);
    v_aceptado boolean;
    v_de text;
    v_id bigint;
BEGIN
    IF coalesce(p_codigo, '') = '' OR p_modo IS NULL OR p_modo NOT IN (1, 2, 3) THEN
        RETURN NULL;
    END IF;
    -- The checks of one login wait for each other, and each sees the failures committed before
    -- it: under a snapshot older than the wait, concurrent failures would go unseen.
    IF current_setting('transaction_isolation') <> 'read committed' THEN
        RAISE EXCEPTION 'La contraseña se revisa solo en una transacción de lectura confirmada (read committed)';
    END IF;
    PERFORM pg_advisory_xact_lock(hashtextextended('PV_CODIGO_INTENTO ' || v_usuario, 0));
    PERFORM public.pv_rechaza_codigo_en_espera();
    IF p_modo IN (1, 3) THEN
        v_aceptado := EXISTS (SELECT 1 FROM public.PV_USUARIO
                               WHERE USUARIO = v_usuario
                                 AND CODIGO_DESCUENTO = public.crypt(p_codigo, CODIGO_DESCUENTO));
    ELSE
        SELECT min(USUARIO) INTO v_de FROM public.PV_USUARIO
         WHERE CODIGO_ANULACION = public.crypt(p_codigo, CODIGO_ANULACION);
        v_aceptado := v_de IS NOT NULL;
    END IF;
    INSERT INTO public.PV_CODIGO_INTENTO (USUARIO, NOMBRE_PC, MODO, ACEPTADO, USUARIO_CODIGO)
    VALUES (v_usuario,
            left(nullif(btrim(coalesce(nullif(btrim(p_nombre_pc), ''), current_setting('application_name'))), ''), 63),
            p_modo, CASE WHEN v_aceptado THEN 1 ELSE 0 END, v_de)
    RETURNING ID_INTENTO INTO v_id;
    RETURN v_id;
END $$;

-- The answer of a check of the session's login recorded by pv_registra_codigo: only once the
-- transaction that recorded it has committed. Null (nothing checked) never authorises. Volatile,
-- so that it sees a check recorded earlier in the same statement, and refuses it.
CREATE OR REPLACE FUNCTION pv_resultado_codigo(p_intento bigint)
RETURNS boolean LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_intento public.PV_CODIGO_INTENTO%ROWTYPE;
BEGIN
    IF p_intento IS NULL THEN
        RETURN false;
    END IF;
    SELECT * INTO v_intento FROM public.PV_CODIGO_INTENTO
     WHERE ID_INTENTO = p_intento AND USUARIO = lower(session_user);
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La revisión de contraseña % no existe', p_intento;
    END IF;
    IF pg_xact_status(v_intento.TRANSACCION) IS DISTINCT FROM 'committed' THEN
        RAISE EXCEPTION 'La revisión de contraseña % debe confirmarse antes de conocer su resultado', p_intento;
    END IF;
    RETURN v_intento.ACEPTADO = 1;
END $$;

-- Whether a typed code authorises (p_autoriza), for the till: the check is recorded and committed
-- before its answer is read, so the procedure must be called outside a transaction. It runs as the
-- caller, since a procedure running as the owner cannot commit; the two functions it calls do the
-- owner's part. It replaces an older function of the same name.
DROP FUNCTION IF EXISTS PV_REVISA_CODIGO(integer, text);
CREATE OR REPLACE PROCEDURE PV_REVISA_CODIGO(
    p_modo       integer,
    p_codigo     text,
    p_nombre_pc  text DEFAULT NULL,
    INOUT p_autoriza boolean DEFAULT NULL)
LANGUAGE plpgsql AS $$
DECLARE
    v_intento bigint;
BEGIN
    v_intento := public.pv_registra_codigo(p_modo, p_codigo, p_nombre_pc);
    COMMIT;
    p_autoriza := public.pv_resultado_codigo(v_intento);
END $$;

-- For PV_Anula_Factura: whether the code authorises this annulment. Refused while the login is
-- throttled; true only for the code of an accepted annulment check of the login, committed in the
-- last 10 minutes and not yet spent, which this marks spent (with the annulment's transaction).
CREATE OR REPLACE FUNCTION pv_gasta_codigo_anulacion(p_codigo text)
RETURNS boolean LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_intento public.PV_CODIGO_INTENTO%ROWTYPE;
BEGIN
    PERFORM public.pv_rechaza_codigo_en_espera();
    IF coalesce(p_codigo, '') = '' THEN
        RETURN false;
    END IF;
    SELECT * INTO v_intento FROM public.PV_CODIGO_INTENTO
     WHERE USUARIO = lower(session_user) AND MODO = 2 AND ACEPTADO = 1 AND USADO = 0
       AND FECHA_INTENTO > clock_timestamp() - interval '10 minutes'
     ORDER BY ID_INTENTO DESC LIMIT 1
       FOR UPDATE;
    IF NOT FOUND OR pg_xact_status(v_intento.TRANSACCION) IS DISTINCT FROM 'committed'
       OR NOT EXISTS (SELECT 1 FROM public.PV_USUARIO
                       WHERE USUARIO = v_intento.USUARIO_CODIGO
                         AND CODIGO_ANULACION = public.crypt(p_codigo, CODIGO_ANULACION)) THEN
        RETURN false;
    END IF;
    UPDATE public.PV_CODIGO_INTENTO SET USADO = 1 WHERE ID_INTENTO = v_intento.ID_INTENTO;
    RETURN true;
END $$;

-- Whether annulling asks for a code: some user has an annulment code.
CREATE OR REPLACE FUNCTION PV_PIDE_CODIGO_ANULACION()
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM public.PV_USUARIO WHERE CODIGO_ANULACION IS NOT NULL)
$$;
