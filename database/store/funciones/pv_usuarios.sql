-- The store users' rights and authorisation codes, as the store's procedures and forms ask for
-- them. The codes are salted hashes that only administrators read, so they are checked here.

-- Whether the session's login holds a right of its PV_USUARIO row: 'PED' orders, 'FAC' invoicing,
-- 'CUA' cash office, as pv_usuario_tiene reads it. A login without a row holds none. It runs as its
-- caller, reading only the rights, which every login reads.
CREATE OR REPLACE FUNCTION PV_TIENE_DERECHO(p_derecho text)
RETURNS boolean LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_usuario public.PV_USUARIO%ROWTYPE;
BEGIN
    -- Its rights alone: the codes are the administrators'.
    SELECT PERMITE_PED, PERMITE_FAC, PERMITE_CUA INTO v_usuario.PERMITE_PED, v_usuario.PERMITE_FAC, v_usuario.PERMITE_CUA
      FROM public.PV_USUARIO WHERE USUARIO = lower(session_user);
    IF NOT FOUND OR upper(coalesce(p_derecho, '')) NOT IN ('PED', 'FAC', 'CUA') THEN
        RETURN false;
    END IF;
    RETURN public.pv_usuario_tiene(v_usuario, upper(p_derecho), public.kvl_grupo_al_dia()) = 1;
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
-- transaction, a savepoint, an error later in the same statement) after reading an answer. So
-- nothing that depends on the code is answered in the transaction that records the check:
--   pv_registra_codigo      checks the code and records the check (login, time, computer, result),
--                           one per transaction, answering only the record's number;
--   pv_autorizacion_codigo  once that transaction has committed, answers an accepted check with a
--                           one-time authorisation (random, for that login, valid 10 minutes from
--                           the check, kept only as a hash) and a refused one with Null;
--   PV_REVISA_CODIGO        the procedure the till calls: records, commits, then answers.
-- A procedure that commits runs as its caller, so a login reaches these two functions as well;
-- called by hand they answer no more than the procedure does. Whoever uses a code (an annulment:
-- PV_Anula_Factura) takes the authorisation and spends it, never the code: nothing else compares
-- a code, so no call answers differently for a wrong code without a committed failure.
DROP FUNCTION IF EXISTS pv_gasta_codigo_anulacion(text);
DROP FUNCTION IF EXISTS pv_resultado_codigo(bigint);
DROP FUNCTION IF EXISTS pv_rechaza_codigo_en_espera();
DROP FUNCTION IF EXISTS pv_codigo_en_espera();

-- Checks a typed code and records the check; answers the record's number, or Null when nothing
-- was checked (an empty code, an unknown mode: never authorised, and not counted). p_modo 1
-- (customer discount) and 3 (product discount) take only the session user's own discount code, 2
-- (annulment) the annulment code of any user. The computer is the one the till sends, else the
-- one its connection names (the frame sets application_name to the program and the computer).
CREATE OR REPLACE FUNCTION pv_registra_codigo(p_modo integer, p_codigo text, p_nombre_pc text DEFAULT NULL)
RETURNS bigint LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_usuario text;
    v_aceptado boolean;
    v_de text;
    v_id bigint;
BEGIN
    PERFORM public.kvl_exige('usuario');
    v_usuario := lower(session_user);
    IF coalesce(p_codigo, '') = '' OR p_modo IS NULL OR p_modo NOT IN (1, 2, 3) THEN
        RETURN NULL;
    END IF;
    -- The checks of one login wait for each other, and each sees the failures committed before
    -- it: under a snapshot older than the wait, concurrent failures would go unseen. The turn is
    -- the login's row of PV_CODIGO_TURNO, which no login may lock (an advisory lock on the login's
    -- name was one any store login could take, holding a cashier's discount and annulment codes
    -- without end); its first check makes it, and a check that finds another's new row waits for
    -- that one's end on the insert, then locks the row.
    IF current_setting('transaction_isolation') <> 'read committed' THEN
        RAISE EXCEPTION 'La contraseña se revisa solo en una transacción de lectura confirmada (read committed)';
    END IF;
    INSERT INTO public.PV_CODIGO_TURNO (USUARIO) VALUES (v_usuario) ON CONFLICT DO NOTHING;
    PERFORM 1 FROM public.PV_CODIGO_TURNO WHERE USUARIO = v_usuario FOR UPDATE;
    -- The refusal below counts committed failures only: a second check in the transaction of a
    -- first would be told the first one's result by it, and would escape the count.
    IF EXISTS (SELECT 1 FROM public.PV_CODIGO_INTENTO
                WHERE USUARIO = v_usuario AND FECHA_INTENTO >= now() AND TRANSACCION = pg_current_xact_id()) THEN
        RAISE EXCEPTION 'Solo se revisa una contraseña por transacción';
    END IF;
    IF (SELECT count(*) = 5 AND max(FECHA_INTENTO) - min(FECHA_INTENTO) <= interval '10 minutes'
               AND max(FECHA_INTENTO) > clock_timestamp() - interval '10 minutes'
          FROM (SELECT FECHA_INTENTO FROM public.PV_CODIGO_INTENTO
                 WHERE USUARIO = v_usuario AND ACEPTADO = 0
                   AND FECHA_INTENTO > clock_timestamp() - interval '20 minutes'
                 ORDER BY FECHA_INTENTO DESC LIMIT 5) ultimos) THEN
        RAISE EXCEPTION 'Demasiados intentos fallidos de contraseña; espere 10 minutos antes de intentarlo nuevamente';
    END IF;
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

-- The answer to a check of the session's login recorded by pv_registra_codigo, only once the
-- transaction that recorded it has committed, and once: the authorisation of an accepted check,
-- Null for a refused one or for nothing checked. Volatile, so that it sees a check recorded
-- earlier in the same statement, and refuses it.
CREATE OR REPLACE FUNCTION pv_autorizacion_codigo(p_intento bigint)
RETURNS text LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_intento public.PV_CODIGO_INTENTO%ROWTYPE;
    v_autorizacion text;
BEGIN
    PERFORM public.kvl_exige('usuario');
    IF p_intento IS NULL THEN
        RETURN NULL;
    END IF;
    SELECT * INTO v_intento FROM public.PV_CODIGO_INTENTO
     WHERE ID_INTENTO = p_intento AND USUARIO = lower(session_user)
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La revisión de contraseña % no existe', p_intento;
    END IF;
    IF pg_xact_status(v_intento.TRANSACCION) IS DISTINCT FROM 'committed' THEN
        RAISE EXCEPTION 'La revisión de contraseña % debe confirmarse antes de conocer su resultado', p_intento;
    END IF;
    IF v_intento.ACEPTADO = 0 THEN
        RETURN NULL;
    END IF;
    IF v_intento.HUELLA_AUTORIZACION IS NOT NULL THEN
        RAISE EXCEPTION 'La revisión de contraseña % ya entregó su autorización', p_intento;
    END IF;
    v_autorizacion := encode(public.gen_random_bytes(24), 'hex');
    UPDATE public.PV_CODIGO_INTENTO SET HUELLA_AUTORIZACION = public.digest(v_autorizacion, 'sha256')
     WHERE ID_INTENTO = p_intento;
    RETURN v_autorizacion;
END $$;

-- Whether a typed code authorises (p_autoriza) and, when it does, the one-time authorisation that
-- the use of the code takes (p_autorizacion), for the till: the check is recorded and committed
-- before its answer is read, so the procedure must be called outside a transaction. It runs as the
-- caller, since a procedure running as the owner cannot commit; the two functions it calls do the
-- owner's part. It replaces older forms of the same name.
DROP FUNCTION IF EXISTS PV_REVISA_CODIGO(integer, text);
DROP PROCEDURE IF EXISTS PV_REVISA_CODIGO(integer, text, text, boolean);
CREATE OR REPLACE PROCEDURE PV_REVISA_CODIGO(
    p_modo       integer,
    p_codigo     text,
    p_nombre_pc  text DEFAULT NULL,
    INOUT p_autoriza boolean DEFAULT NULL,
    INOUT p_autorizacion text DEFAULT NULL)
LANGUAGE plpgsql AS $$
DECLARE
    v_intento bigint;
BEGIN
    v_intento := public.pv_registra_codigo(p_modo, p_codigo, p_nombre_pc);
    COMMIT;
    p_autorizacion := public.pv_autorizacion_codigo(v_intento);
    p_autoriza := p_autorizacion IS NOT NULL;
END $$;

-- Spends the session login's one-time authorisation of an accepted check in one of p_modos, given
-- less than 10 minutes ago; p_para names the act in the refusal ("anular factura", "otorgar
-- descuentos"). Called by the owner's functions that take an authorisation in place of a code: the
-- authorisation is spent with their work, and a work undone leaves it unspent.
CREATE OR REPLACE FUNCTION pv_gasta_autorizacion(p_modos integer[], p_autorizacion text, p_para text)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF coalesce(p_autorizacion, '') = '' THEN
        RAISE EXCEPTION 'Debe ingresar la contraseña autorizada para: %', p_para;
    END IF;
    UPDATE public.PV_CODIGO_INTENTO SET USADO = 1
     WHERE HUELLA_AUTORIZACION = public.digest(p_autorizacion, 'sha256')
       AND USUARIO = lower(session_user) AND MODO = ANY (p_modos) AND USADO = 0
       AND FECHA_INTENTO > clock_timestamp() - interval '10 minutes';
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La autorización para: % no es válida, venció o ya fue usada; ingrese la contraseña nuevamente', p_para;
    END IF;
END $$;

-- Whether annulling asks for a code: some user has an annulment code. For the store's users, as
-- the owner, who alone reads the codes.
CREATE OR REPLACE FUNCTION PV_PIDE_CODIGO_ANULACION()
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_exige('usuario');
    RETURN EXISTS (SELECT 1 FROM public.PV_USUARIO WHERE CODIGO_ANULACION IS NOT NULL);
END $$;
