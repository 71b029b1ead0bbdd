-- The store's end of day. PV_Lote_Prepara fixes, once at the start, the rows a batch sends (their
-- keys under the batch id); one function per exchange file returns that file's rows, in the file's
-- column order and under its column names, read through those keys (the invoice-range file alone
-- carries the whole table every time); PV_Lote_Marca marks exactly those rows sent, in one
-- transaction, once the batch has been carried. Values come back in their exchange-file text form:
-- dates and times as 'YYYY-MM-DD HH:MM:SS', amounts with four decimals, other numbers with their
-- column's decimals, codes without trailing blanks.
--
-- Batches of one store database, one at a time: preparing a batch abandons the batch still waiting
-- to be marked, whose rows (not marked) go with the new one. The driver starts a new batch only
-- when the previous one no longer waits at its destination, so a batch abandoned this way is one
-- whose files never left; a batch carried but not marked (a failure between the two) is resumed
-- by marking it (PV_Lote_Pendiente names it) before a new one is prepared.
--
-- The batches and the sent marks are the database's: PV_Lote_Prepara and PV_Lote_Marca run as the
-- owner, for the exchange's logins alone (kvl_valida_intercambio): a cashier who marked a batch
-- would hide the day's sales from the centre. No login writes the batch tables, the closings or a
-- transaction's mark with its own statements.

-- A date and time in the exchange files' one form.
CREATE OR REPLACE FUNCTION pv_texto_fecha(p_fecha timestamp)
RETURNS text LANGUAGE sql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT to_char(p_fecha, 'YYYY-MM-DD HH24:MI:SS')
$$;

-- An amount as the central office keeps money: four decimals.
CREATE OR REPLACE FUNCTION pv_texto_monto(p_monto numeric)
RETURNS text LANGUAGE sql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT CAST(CAST(p_monto AS numeric(19,4)) AS text)
$$;

-- What a client row sends: equal fingerprints, nothing sent has changed.
CREATE OR REPLACE FUNCTION pv_huella_cliente(c public.PV_CLIENTE)
RETURNS text LANGUAGE sql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT md5(ROW(c.NOMBRE_FACTURA, c.DIRECCION_FACTURA, c.TELEFONO_CLIENTE, c.EXENTO_IVA, c.IVA_EN_PRECIO,
                   c.DESCUENTO_CLIENTE, c.CODIGO_MONEDA, c.CODIGO_NIVEL_PRECIO, c.PAGA_EN_CHEQUES)::text)
$$;

-- The export date number of the voucher rows: month, day and year run together as an integer.
CREATE OR REPLACE FUNCTION pv_numero_fecha_exportacion(p_fecha date)
RETURNS integer LANGUAGE sql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT CAST(to_char(p_fecha, 'MMDDYYYY') AS integer)
$$;

-- Only a batch still waiting to be marked is written: a marked or abandoned one never goes again.
CREATE OR REPLACE FUNCTION pv_lote_preparado(p_id_lote varchar)
RETURNS boolean LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM public.PV_LOTE_ENVIO WHERE ID_LOTE = p_id_lote AND ESTADO_LOTE = 'P')
$$;

-- The batch waiting to be marked, if any.
CREATE OR REPLACE FUNCTION PV_Lote_Pendiente()
RETURNS varchar LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT ID_LOTE FROM public.PV_LOTE_ENVIO WHERE ESTADO_LOTE = 'P'
$$;

-- The store's last batch that was not abandoned, waiting to be marked or marked: the one whose
-- files may still wait, unconsumed, at the destination. Null when there is none.
CREATE OR REPLACE FUNCTION PV_Lote_Ultimo()
RETURNS varchar LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_valida_intercambio('Usted no posee acceso para enviar el fin de día');
    RETURN (SELECT ID_LOTE FROM public.PV_LOTE_ENVIO WHERE ESTADO_LOTE IN ('P', 'M') ORDER BY ORDEN_LOTE DESC LIMIT 1);
END $$;

-- Opens again batch p_id_lote, marked sent while the centre never consumed its files (they were
-- lost on the way or in the work folder, or the centre has not acknowledged it by the next start of
-- day): its files can then be written again from the same rows under the same id, which the centre
-- takes once. Its rows stay marked sent, so no newer batch takes them. Only the store's last batch
-- or one the centre has not acknowledged opens again, never while another batch waits to be
-- marked; a batch waiting to be marked is left as it is.
CREATE OR REPLACE FUNCTION PV_Lote_Reabre(p_id_lote varchar)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_estado    char(1);
    v_acuse     timestamp;
    v_ultimo    varchar;
    v_pendiente varchar;
BEGIN
    PERFORM public.kvl_valida_intercambio('Usted no posee acceso para enviar el fin de día');
    LOCK TABLE PV_LOTE_ENVIO IN SHARE ROW EXCLUSIVE MODE;
    SELECT ID_LOTE INTO v_ultimo FROM PV_LOTE_ENVIO WHERE ESTADO_LOTE IN ('P', 'M') ORDER BY ORDEN_LOTE DESC LIMIT 1;
    SELECT ID_LOTE INTO v_pendiente FROM PV_LOTE_ENVIO WHERE ESTADO_LOTE = 'P';
    SELECT ESTADO_LOTE, FECHA_ACUSE INTO v_estado, v_acuse FROM PV_LOTE_ENVIO WHERE ID_LOTE = p_id_lote;
    IF v_estado IS NULL THEN
        RAISE EXCEPTION 'El lote % no existe', coalesce(p_id_lote, '');
    ELSIF v_estado = 'A' OR (v_ultimo IS DISTINCT FROM p_id_lote AND v_acuse IS NOT NULL) THEN
        RAISE EXCEPTION 'El lote % no es el último de la tienda y no se envía de nuevo', p_id_lote;
    ELSIF v_estado = 'M' AND v_pendiente IS NOT NULL THEN
        RAISE EXCEPTION 'El lote % no se abre de nuevo mientras el lote % espera su marca', p_id_lote, v_pendiente;
    ELSIF v_estado = 'M' THEN
        UPDATE PV_LOTE_ENVIO SET ESTADO_LOTE = 'P', FECHA_MARCA = NULL WHERE ID_LOTE = p_id_lote;
    END IF;
END $$;

-- The oldest batch the store marked sent that a start of day loaded since did not acknowledge: the
-- centre never consolidated it (its files lost at the destination) or consolidated it after that
-- start of day was made, and it is sent again under its own id, which the centre takes once. Only
-- batches prepared within the last 60 days: the centre acknowledges what it consolidated within
-- the last 90, so an older batch it already has would never be acknowledged. Null when there is none.
CREATE OR REPLACE FUNCTION PV_Lote_Sin_Acuse()
RETURNS varchar LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_valida_intercambio('Usted no posee acceso para enviar el fin de día');
    RETURN (SELECT ID_LOTE FROM public.PV_LOTE_ENVIO
             WHERE ESTADO_LOTE = 'M' AND FECHA_ACUSE IS NULL AND INICIOS_SIN_ACUSE > 0
               AND FECHA_PREPARA >= LOCALTIMESTAMP(0) - interval '60 days'
             ORDER BY ORDEN_LOTE LIMIT 1);
END $$;

-- Whether a start of day has acknowledged batch p_id_lote: the centre consolidated it.
CREATE OR REPLACE FUNCTION PV_Lote_Acusado(p_id_lote varchar)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_valida_intercambio('Usted no posee acceso para enviar el fin de día');
    RETURN EXISTS (SELECT 1 FROM public.PV_LOTE_ENVIO WHERE ID_LOTE = p_id_lote AND FECHA_ACUSE IS NOT NULL);
END $$;

-- A batch was acknowledged on a login's word: any exchange login could call it with any id and a
-- batch the centre never received was never sent again. Acknowledgements come only with the load
-- of a start of day (pv_inicio_dia_acusa).
DROP FUNCTION IF EXISTS PV_Lote_Acusa(varchar, text[]);

-- Inside the load of start-of-day batch p_id_inicio (pv_inicio_dia_carga, run as the owner, once
-- the batch is known to be newer than the last one loaded): the ids of the end-of-day batches the
-- centre says it has consolidated, staged for that batch (TM_PV_LOTE_ACUSE), acknowledge the
-- store's batches among them that it marked sent, for good; every other batch marked sent and not
-- acknowledged counts one more start of day without it (the end of day then sends it again). Ids
-- the store did not mark sent (another store's, a batch abandoned or never carried) change nothing,
-- and so do batches older than the 60 days PV_Lote_Sin_Acuse looks at. Staged ids of another batch
-- are not read. No login calls it on its own: it runs only inside the owner's load.
CREATE OR REPLACE FUNCTION pv_inicio_dia_acusa(p_id_inicio varchar)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_acuses text[];
BEGIN
    PERFORM public.kvl_valida_intercambio('Usted no posee acceso para cargar el inicio de día');
    IF NOT public.pv_es_propietario() THEN
        RAISE EXCEPTION 'Los lotes de fin de día solo los acusa la carga de un inicio de día de la central';
    END IF;
    IF p_id_inicio IS NULL OR btrim(p_id_inicio) = '' THEN
        RAISE EXCEPTION 'Debe indicar el lote de inicio de día';
    END IF;
    SELECT coalesce(array_agg(DISTINCT ID_LOTE), '{}') INTO v_acuses FROM public.TM_PV_LOTE_ACUSE WHERE ID_LOTE_INICIO = p_id_inicio;
    LOCK TABLE public.PV_LOTE_ENVIO IN SHARE ROW EXCLUSIVE MODE;
    UPDATE public.PV_LOTE_ENVIO
       SET FECHA_ACUSE = CASE WHEN ID_LOTE = ANY (v_acuses) THEN LOCALTIMESTAMP(0) END,
           ID_INICIO_ACUSE = CASE WHEN ID_LOTE = ANY (v_acuses) THEN p_id_inicio END,
           INICIOS_SIN_ACUSE = CASE WHEN ID_LOTE = ANY (v_acuses) THEN INICIOS_SIN_ACUSE ELSE INICIOS_SIN_ACUSE + 1 END
     WHERE ESTADO_LOTE = 'M' AND FECHA_ACUSE IS NULL
       AND (ID_LOTE = ANY (v_acuses) OR FECHA_PREPARA >= LOCALTIMESTAMP(0) - interval '60 days');
END $$;

-- The run log's lines of the start of day p_id_inicio, once loaded: the store's batches its load
-- acknowledged, the batches marked sent it did not (the end of day sends them again), and the
-- store's annulments it undid (pv_inicio_dia_repone). It only reads; a start of day other than the
-- last one loaded answers its acknowledgements and annulments undone alone.
CREATE OR REPLACE FUNCTION PV_Inicio_Dia_Avisos(p_id_inicio varchar)
RETURNS SETOF text LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_valida_intercambio('Usted no posee acceso para cargar el inicio de día');
    RETURN QUERY
        SELECT format('La central consolidó el lote de fin de día %s', l.ID_LOTE)
          FROM public.PV_LOTE_ENVIO l
         WHERE l.ID_INICIO_ACUSE = p_id_inicio
         ORDER BY l.ORDEN_LOTE;
    IF p_id_inicio = (SELECT c.ID_LOTE FROM public.PV_LOTE_CARGADO c) THEN
        RETURN QUERY
            SELECT format('La central aún no ha consolidado el lote de fin de día %s: el fin de día lo enviará de nuevo', l.ID_LOTE)
              FROM public.PV_LOTE_ENVIO l
             WHERE l.ESTADO_LOTE = 'M' AND l.FECHA_ACUSE IS NULL AND l.INICIOS_SIN_ACUSE > 0
               AND l.FECHA_PREPARA >= LOCALTIMESTAMP(0) - interval '60 days'
             ORDER BY l.ORDEN_LOTE;
    END IF;
    RETURN QUERY
        SELECT format('La central conserva facturada la factura %s de la serie %s, con devoluciones de la central: la anulación '
                      'que hizo %s en la tienda el %s se deshizo y la factura vuelve a estar facturada%s', r.NUMERO_FACTURA,
                      rtrim(r.CODIGO_SERIE), coalesce(r.USUARIO_CANCELO, 'la tienda'),
                      to_char(r.FECHA_CANCELO, 'YYYY-MM-DD HH24:MI:SS'), coalesce('; ' || r.NOTA, ''))
          FROM public.PV_FACTURA_REPUESTA r
         WHERE r.ID_LOTE_INICIO = p_id_inicio
         ORDER BY r.CODIGO_SERIE, r.NUMERO_FACTURA;
END $$;

-- The batches' lock was an advisory lock any login could take; its row in PV_LOTE_BLOQUEO is not.
DROP FUNCTION IF EXISTS pv_lote_bloqueo();

-- Takes the batches' lock (PV_LOTE_BLOQUEO) exclusively for the caller's transaction, which the end
-- of day keeps open on a connection of its own while it fixes a batch on another: no till's
-- annulment runs meanwhile. It waits at most five seconds for the annulments under way, then gives
-- up naming the logins that hold them.
CREATE OR REPLACE FUNCTION PV_Lote_Bloquea()
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp
SET lock_timeout = '5s' AS $$
DECLARE
    v_usuarios text;
BEGIN
    PERFORM public.kvl_valida_intercambio('Usted no posee acceso para enviar el fin de día');
    PERFORM 1 FROM PV_LOTE_BLOQUEO FOR UPDATE;
EXCEPTION WHEN lock_not_available THEN
    SELECT string_agg(DISTINCT a.usename::text, ', ') INTO v_usuarios
      FROM pg_catalog.pg_locks l JOIN pg_catalog.pg_stat_activity a ON a.pid = l.pid
     WHERE l.locktype = 'relation' AND l.relation = 'public.pv_lote_bloqueo'::regclass AND l.granted
       AND l.database = (SELECT d.oid FROM pg_catalog.pg_database d WHERE d.datname = pg_catalog.current_database())
       AND l.pid <> pg_catalog.pg_backend_pid();
    RAISE EXCEPTION 'Una anulación de factura en curso en la tienda (usuario %) no terminó en 5 segundos; ejecute de nuevo el fin de día cuando termine',
        coalesce(v_usuarios, 'desconocido');
END $$;

-- Fixes the rows of batch p_id_lote of machine p_maquina: the flagged clients, the unsent closings
-- (and their deposits), the unsent invoices (a series and a closing number) and the unsent
-- authorised vouchers. Run it in a REPEATABLE READ transaction so that every table is read at the
-- same moment. Answers one line for each voucher it holds back for the run log: a voucher is sent
-- only with a currency and a dollar rate the central office can use (the dollar currency's rate,
-- else its own currency's), never with a rate of 0. Preparing a batch id already prepared changes
-- nothing.
CREATE OR REPLACE FUNCTION PV_Lote_Prepara(p_id_lote varchar, p_maquina varchar)
RETURNS SETOF text LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_estado    char(1);
    v_reabierto varchar;
    r           record;
BEGIN
    PERFORM public.kvl_valida_intercambio('Usted no posee acceso para enviar el fin de día');
    IF p_id_lote IS NULL OR btrim(p_id_lote) = '' THEN
        RAISE EXCEPTION 'Debe indicar el lote';
    END IF;
    IF p_maquina IS NULL OR btrim(p_maquina) = '' THEN
        RAISE EXCEPTION 'Debe indicar la máquina';
    END IF;
    SELECT ESTADO_LOTE INTO v_estado FROM PV_LOTE_ENVIO WHERE ID_LOTE = p_id_lote FOR UPDATE;
    IF v_estado = 'P' THEN
        RETURN;
    ELSIF v_estado IS NOT NULL THEN
        RAISE EXCEPTION 'El lote % ya fue %', p_id_lote, CASE v_estado WHEN 'M' THEN 'marcado' ELSE 'reemplazado' END;
    END IF;

    -- A batch opened again to be sent once more has its rows marked sent: abandoning it would lose them.
    SELECT ID_LOTE INTO v_reabierto FROM PV_LOTE_ENVIO WHERE ESTADO_LOTE = 'P' AND ENVIOS > 0;
    IF v_reabierto IS NOT NULL THEN
        RAISE EXCEPTION 'El lote % se abrió de nuevo para enviarlo otra vez y aún no se ha enviado; no se prepara otro', v_reabierto;
    END IF;
    -- A till's annulment holds the batches' lock shared until it commits; the end of day takes it
    -- whole (PV_Lote_Bloquea) before this transaction's snapshot, so no annulment is half seen:
    -- either it is in the snapshot or it finds the invoice fixed in the batch and is refused. A
    -- shared lock this transaction could take means nobody holds it whole.
    PERFORM 1 FROM PV_LOTE_BLOQUEO FOR KEY SHARE SKIP LOCKED;
    IF FOUND THEN
        RAISE EXCEPTION 'El lote % se prepara con las anulaciones de la tienda detenidas: la sesión debe tomar antes el bloqueo de los lotes', p_id_lote;
    END IF;
    UPDATE PV_LOTE_ENVIO SET ESTADO_LOTE = 'A' WHERE ESTADO_LOTE = 'P';
    INSERT INTO PV_LOTE_ENVIO (ID_LOTE, MAQUINA) VALUES (p_id_lote, btrim(p_maquina));

    INSERT INTO PV_LOTE_CLIENTE (ID_LOTE, CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, HUELLA, NOMBRE_FACTURA,
                                 DIRECCION_FACTURA, TELEFONO_CLIENTE, EXENTO_IVA, IVA_EN_PRECIO, DESCUENTO_CLIENTE,
                                 CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, PAGA_EN_CHEQUES)
    SELECT p_id_lote, c.CODIGO_EMPRESA, c.NIT_CLIENTE, c.CODIGO_CLIENTE, pv_huella_cliente(c), c.NOMBRE_FACTURA,
           c.DIRECCION_FACTURA, c.TELEFONO_CLIENTE, c.EXENTO_IVA, c.IVA_EN_PRECIO, c.DESCUENTO_CLIENTE, c.CODIGO_MONEDA,
           c.CODIGO_NIVEL_PRECIO, c.PAGA_EN_CHEQUES
      FROM PV_CLIENTE c
     WHERE c.ACTUALIZAR_REGISTRO = 1;

    INSERT INTO PV_LOTE_CUADRE (ID_LOTE, CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA,
                                CORRELATIVO_CUADRE, CON_DEPOSITO)
    SELECT p_id_lote, q.CODIGO_EMPRESA, q.CODIGO_SUCURSAL, q.CODIGO_PUNTO_VENTA, q.CODIGO_MONEDA, q.CORRELATIVO_CUADRE,
           EXISTS (SELECT 1 FROM PV_PUNTO_VENTA_DEPOSITO d
                    WHERE d.CODIGO_EMPRESA = q.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = q.CODIGO_SUCURSAL
                      AND d.CODIGO_PUNTO_VENTA = q.CODIGO_PUNTO_VENTA AND d.CODIGO_MONEDA = q.CODIGO_MONEDA
                      AND d.CORRELATIVO_CUADRE = q.CORRELATIVO_CUADRE)
      FROM PV_PUNTO_VENTA_CUADRE q
     WHERE q.ACTUALIZADO_A_CENTRAL = 0;

    INSERT INTO PV_LOTE_FACTURA (ID_LOTE, CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO)
    SELECT p_id_lote, e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.SECUENCIA_INGRESO
      FROM PV_FACTURA_ENC e
     WHERE e.ACTUALIZADO_A_CENTRAL = 0 AND e.CODIGO_SERIE IS NOT NULL AND e.CORRELATIVO_CUADRE IS NOT NULL;

    FOR r IN
        SELECT v.CODIGO_EMPRESA, v.CODIGO_SUCURSAL, v.NUMERO_VALE, p.CODIGO_EMPRESA IS NOT NULL AS con_parametros,
               NULLIF(rtrim(p.MONEDA_BASE), '') AS moneda,
               -- The rows of one client code may disagree on the level: the lowest code is taken.
               (SELECT min(NULLIF(rtrim(c.CODIGO_NIVEL_PRECIO), '')) FROM PV_CLIENTE c
                 WHERE c.CODIGO_EMPRESA = v.CODIGO_EMPRESA AND c.CODIGO_CLIENTE = v.CODIGO_CLIENTE) AS nivel,
               coalesce(
                   (SELECT round(1 / m.TASA_EQUIVALENTE_A_BASE, 7) FROM PV_MONEDA m
                     WHERE m.CODIGO_EMPRESA = v.CODIGO_EMPRESA AND m.CODIGO_MONEDA = p.MONEDA_DOLAR
                       AND m.TASA_EQUIVALENTE_A_BASE > 0.000001),
                   (SELECT round(1 / m.TASA_EQUIVALENTE_A_BASE, 7) FROM PV_MONEDA m
                     WHERE m.CODIGO_EMPRESA = v.CODIGO_EMPRESA AND m.CODIGO_MONEDA = p.MONEDA_BASE
                       AND m.TASA_EQUIVALENTE_A_BASE > 0.000001)) AS tasa
          FROM PV_VALE_DEV_ENC v
          LEFT JOIN PV_PARAMETRO p ON p.CODIGO_EMPRESA = v.CODIGO_EMPRESA
         WHERE v.ESTADO_VALE = 'A' AND v.ACTUALIZADO_A_CENTRAL = 0
         ORDER BY v.CODIGO_EMPRESA, v.CODIGO_SUCURSAL, v.NUMERO_VALE
    LOOP
        IF NOT r.con_parametros THEN
            RETURN NEXT format('El vale de devolución %s de la empresa %s, sucursal %s, no se envía: la empresa no tiene parámetros',
                               r.NUMERO_VALE, rtrim(r.CODIGO_EMPRESA), rtrim(r.CODIGO_SUCURSAL));
        ELSIF r.moneda IS NULL THEN
            RETURN NEXT format('El vale de devolución %s de la empresa %s, sucursal %s, no se envía: la empresa no tiene moneda base',
                               r.NUMERO_VALE, rtrim(r.CODIGO_EMPRESA), rtrim(r.CODIGO_SUCURSAL));
        ELSIF r.tasa IS NULL OR r.tasa <= 0 THEN
            RETURN NEXT format('El vale de devolución %s de la empresa %s, sucursal %s, no se envía: no hay tasa de cambio del dólar',
                               r.NUMERO_VALE, rtrim(r.CODIGO_EMPRESA), rtrim(r.CODIGO_SUCURSAL));
        ELSE
            INSERT INTO PV_LOTE_VALE (ID_LOTE, CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, CODIGO_MONEDA,
                                      CODIGO_NIVEL_PRECIO, TASA_DOLAR)
            VALUES (p_id_lote, r.CODIGO_EMPRESA, r.CODIGO_SUCURSAL, r.NUMERO_VALE, r.moneda, r.nivel, r.tasa);
        END IF;
    END LOOP;
END $$;

-- Marks sent exactly the rows batch p_id_lote fixed, all or nothing: a client only when it is
-- unchanged since; the batch is then marked. Marking a marked batch again changes nothing. Answers
-- how many rows it marked.
CREATE OR REPLACE FUNCTION PV_Lote_Marca(p_id_lote varchar)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_estado char(1);
    v_envios integer;
    v_filas  integer;
    v_total  integer := 0;
BEGIN
    PERFORM public.kvl_valida_intercambio('Usted no posee acceso para enviar el fin de día');
    SELECT ESTADO_LOTE, ENVIOS INTO v_estado, v_envios FROM PV_LOTE_ENVIO WHERE ID_LOTE = p_id_lote FOR UPDATE;
    IF v_estado IS NULL THEN
        RAISE EXCEPTION 'El lote % no existe', coalesce(p_id_lote, '');
    ELSIF v_estado = 'M' THEN
        RETURN 0;
    ELSIF v_estado = 'A' THEN
        RAISE EXCEPTION 'El lote % fue reemplazado por otro y no se marca', p_id_lote;
    END IF;

    UPDATE PV_CLIENTE c SET ACTUALIZAR_REGISTRO = 0
      FROM PV_LOTE_CLIENTE l
     WHERE l.ID_LOTE = p_id_lote AND c.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND c.NIT_CLIENTE = l.NIT_CLIENTE
       AND c.CODIGO_CLIENTE = l.CODIGO_CLIENTE AND c.ACTUALIZAR_REGISTRO = 1 AND pv_huella_cliente(c) = l.HUELLA;
    GET DIAGNOSTICS v_filas = ROW_COUNT;
    v_total := v_total + v_filas;

    UPDATE PV_PUNTO_VENTA_CUADRE q SET ACTUALIZADO_A_CENTRAL = 1
      FROM PV_LOTE_CUADRE l
     WHERE l.ID_LOTE = p_id_lote AND q.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND q.CODIGO_SUCURSAL = l.CODIGO_SUCURSAL
       AND q.CODIGO_PUNTO_VENTA = l.CODIGO_PUNTO_VENTA AND q.CODIGO_MONEDA = l.CODIGO_MONEDA
       AND q.CORRELATIVO_CUADRE = l.CORRELATIVO_CUADRE AND q.ACTUALIZADO_A_CENTRAL = 0;
    GET DIAGNOSTICS v_filas = ROW_COUNT;
    v_total := v_total + v_filas;

    -- A batch opened again had its invoices marked when first carried; one of them unmarked since
    -- was annulled after the centre acknowledged the batch, and must go with the next one.
    UPDATE PV_FACTURA_ENC e SET ACTUALIZADO_A_CENTRAL = 1
      FROM PV_LOTE_FACTURA l
     WHERE l.ID_LOTE = p_id_lote AND e.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = l.CODIGO_SUCURSAL
       AND e.SECUENCIA_INGRESO = l.SECUENCIA_INGRESO AND e.ACTUALIZADO_A_CENTRAL = 0 AND v_envios = 0;
    GET DIAGNOSTICS v_filas = ROW_COUNT;
    v_total := v_total + v_filas;

    UPDATE PV_VALE_DEV_ENC v SET ACTUALIZADO_A_CENTRAL = 1
      FROM PV_LOTE_VALE l
     WHERE l.ID_LOTE = p_id_lote AND v.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND v.CODIGO_SUCURSAL = l.CODIGO_SUCURSAL
       AND v.NUMERO_VALE = l.NUMERO_VALE AND v.ACTUALIZADO_A_CENTRAL = 0;
    GET DIAGNOSTICS v_filas = ROW_COUNT;
    v_total := v_total + v_filas;

    -- Carried once more: the next start of day is the one that must acknowledge it.
    UPDATE PV_LOTE_ENVIO SET ESTADO_LOTE = 'M', FECHA_MARCA = LOCALTIMESTAMP(0), ENVIOS = ENVIOS + 1, INICIOS_SIN_ACUSE = 0
     WHERE ID_LOTE = p_id_lote;
    RETURN v_total;
END $$;

-- PASO01: the clients created or changed at the store, as the batch fixed them.
CREATE OR REPLACE FUNCTION PV_Fin_Dia_Cliente(p_id_lote varchar)
RETURNS TABLE ("Expr1" text, "Expr2" text, "CODIGO_CLIENTE" integer, "NOMBRE_FACTURA" text, "DIRECCION_FACTURA" text,
               "TELEFONO_CLIENTE" text, "EXENTO_IVA" text, "IVA_EN_PRECIO" text, "DESCUENTO_CLIENTE" text, "Expr3" text,
               "Expr4" text, "PAGA_EN_CHEQUES" text)
LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT rtrim(l.CODIGO_EMPRESA), rtrim(l.NIT_CLIENTE), l.CODIGO_CLIENTE, l.NOMBRE_FACTURA, l.DIRECCION_FACTURA,
           l.TELEFONO_CLIENTE, l.EXENTO_IVA, l.IVA_EN_PRECIO, CAST(l.DESCUENTO_CLIENTE AS text), rtrim(l.CODIGO_MONEDA),
           rtrim(l.CODIGO_NIVEL_PRECIO), l.PAGA_EN_CHEQUES
      FROM public.PV_LOTE_CLIENTE l
     WHERE l.ID_LOTE = p_id_lote AND l.EXENTO_IVA IS NOT NULL AND public.pv_lote_preparado(p_id_lote)
     ORDER BY l.CODIGO_EMPRESA, l.CODIGO_CLIENTE, l.NIT_CLIENTE
$$;

-- PASO02: the cash-closing rows, each with the total of the cash receipts its closing registered
-- in its currency.
CREATE OR REPLACE FUNCTION PV_Fin_Dia_Cuadre(p_id_lote varchar)
RETURNS TABLE ("Expr1" text, "Expr2" text, "Expr3" text, "Expr4" text, "FECHA_LIQUIDACION" text,
               "CORRELATIVO_CUADRE" integer, "EFECTIVO_REPORTADO" text, "CHEQUE_REPORTADO" text, "TC_REPORTADO" text,
               "OTROS_REPORTADO" text, "EFECTIVO_FISICO" text, "CHEQUE_FISICO" text, "TC_FISICO" text,
               "OTROS_FISICO" text, "GASTOS_ESPECIALES_FISICO" text, "OBSERVACION" text, "DESCUADRE" text,
               "USUARIO_LIQUIDACION" text, "MONTO_RECIBO_DIA" text)
LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT rtrim(q.CODIGO_EMPRESA), rtrim(q.CODIGO_SUCURSAL), rtrim(q.CODIGO_PUNTO_VENTA), rtrim(q.CODIGO_MONEDA),
           public.pv_texto_fecha(q.FECHA_LIQUIDACION), q.CORRELATIVO_CUADRE,
           public.pv_texto_monto(q.EFECTIVO_REPORTADO), public.pv_texto_monto(q.CHEQUE_REPORTADO),
           public.pv_texto_monto(q.TC_REPORTADO), public.pv_texto_monto(q.OTROS_REPORTADO),
           public.pv_texto_monto(q.EFECTIVO_FISICO), public.pv_texto_monto(q.CHEQUE_FISICO),
           public.pv_texto_monto(q.TC_FISICO), public.pv_texto_monto(q.OTROS_FISICO),
           public.pv_texto_monto(q.GASTOS_ESPECIALES_FISICO), q.OBSERVACION, public.pv_texto_monto(q.DESCUADRE),
           q.USUARIO_LIQUIDACION,
           public.pv_texto_monto(coalesce(
               (SELECT sum(r.MONTO_EFECTIVO + r.MONTO_CHEQUE + r.MONTO_TC + r.MONTO_OTROS)
                  FROM public.PV_RECIBO_CAJA_ENC r
                  JOIN public.PV_FACTURA_ENC e ON e.CODIGO_EMPRESA = r.CODIGO_EMPRESA
                                              AND e.CODIGO_SUCURSAL = r.CODIGO_SUCURSAL
                                              AND e.SECUENCIA_INGRESO = r.SECUENCIA_INGRESO_ORIGEN
                 WHERE r.ESTADO_RECIBO = 'A' AND r.CODIGO_EMPRESA = q.CODIGO_EMPRESA
                   AND r.CODIGO_SUCURSAL = q.CODIGO_SUCURSAL AND r.CORRELATIVO_CUADRE_REG = q.CORRELATIVO_CUADRE
                   AND e.CODIGO_MONEDA = q.CODIGO_MONEDA), 0))
      FROM public.PV_LOTE_CUADRE l
      JOIN public.PV_PUNTO_VENTA_CUADRE q ON q.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND q.CODIGO_SUCURSAL = l.CODIGO_SUCURSAL
                                         AND q.CODIGO_PUNTO_VENTA = l.CODIGO_PUNTO_VENTA
                                         AND q.CODIGO_MONEDA = l.CODIGO_MONEDA
                                         AND q.CORRELATIVO_CUADRE = l.CORRELATIVO_CUADRE
     WHERE l.ID_LOTE = p_id_lote AND public.pv_lote_preparado(p_id_lote)
     ORDER BY q.CODIGO_EMPRESA, q.CODIGO_SUCURSAL, q.CODIGO_PUNTO_VENTA, q.CORRELATIVO_CUADRE, q.CODIGO_MONEDA
$$;

-- PASO03: the deposits of those closing rows, with their closing's settlement date.
CREATE OR REPLACE FUNCTION PV_Fin_Dia_Deposito(p_id_lote varchar)
RETURNS TABLE ("Expr1" text, "Expr2" text, "Expr3" text, "Expr4" text, "FECHA_LIQUIDACION" text,
               "CORRELATIVO_CUADRE" integer, "Expr5" text, "Expr6" text, "Expr7" text, "MONTO_EFECTIVO" text,
               "MONTO_CHEQUES_PROPIOS" text, "MONTO_CHEQUES_OTROS" text, "TOTAL_DEPOSITO" text)
LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT rtrim(d.CODIGO_EMPRESA), rtrim(d.CODIGO_SUCURSAL), rtrim(d.CODIGO_PUNTO_VENTA), rtrim(d.CODIGO_MONEDA),
           public.pv_texto_fecha(q.FECHA_LIQUIDACION), d.CORRELATIVO_CUADRE, rtrim(d.CODIGO_BANCO),
           rtrim(d.CODIGO_CUENTA), rtrim(d.NUMERO_BOLETA), public.pv_texto_monto(d.MONTO_EFECTIVO),
           public.pv_texto_monto(d.MONTO_CHEQUES_PROPIOS), public.pv_texto_monto(d.MONTO_CHEQUES_OTROS),
           public.pv_texto_monto(d.TOTAL_DEPOSITO)
      FROM public.PV_LOTE_CUADRE l
      JOIN public.PV_PUNTO_VENTA_CUADRE q ON q.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND q.CODIGO_SUCURSAL = l.CODIGO_SUCURSAL
                                         AND q.CODIGO_PUNTO_VENTA = l.CODIGO_PUNTO_VENTA
                                         AND q.CODIGO_MONEDA = l.CODIGO_MONEDA
                                         AND q.CORRELATIVO_CUADRE = l.CORRELATIVO_CUADRE
      JOIN public.PV_PUNTO_VENTA_DEPOSITO d ON d.CODIGO_EMPRESA = q.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = q.CODIGO_SUCURSAL
                                           AND d.CODIGO_PUNTO_VENTA = q.CODIGO_PUNTO_VENTA
                                           AND d.CODIGO_MONEDA = q.CODIGO_MONEDA
                                           AND d.CORRELATIVO_CUADRE = q.CORRELATIVO_CUADRE
     WHERE l.ID_LOTE = p_id_lote AND l.CON_DEPOSITO AND public.pv_lote_preparado(p_id_lote)
     ORDER BY d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.CODIGO_PUNTO_VENTA, d.CORRELATIVO_CUADRE, d.CODIGO_MONEDA
$$;

-- PASO04: every invoice number range of the store, whatever its state, on every run.
CREATE OR REPLACE FUNCTION PV_Fin_Dia_Correlativo()
RETURNS TABLE ("Expr1" text, "Expr2" text, "Expr3" text, "SECUENCIA" integer, "NUMERO_INI" bigint,
               "NUMERO_ACT" bigint, "NUMERO_FIN" bigint, "AVISO_CANT_FALTA" bigint, "NUMERO_AUTORIZACION" text,
               "USUARIO_CREACION" text, "FECHA_CREACION" text, "ESTADO_CORRELATIVO" text)
LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT rtrim(s.CODIGO_EMPRESA), rtrim(s.CODIGO_SUCURSAL), rtrim(s.CODIGO_SERIE), s.SECUENCIA,
           CAST(s.NUMERO_INI AS bigint), CAST(s.NUMERO_ACT AS bigint), CAST(s.NUMERO_FIN AS bigint),
           CAST(s.AVISO_CANT_FALTA AS bigint), s.NUMERO_AUTORIZACION, s.USUARIO_CREACION,
           public.pv_texto_fecha(s.FECHA_CREACION), s.ESTADO_CORRELATIVO
      FROM public.PV_SERIE_CORRELATIVO s
     ORDER BY s.CODIGO_EMPRESA, s.CODIGO_SUCURSAL, s.CODIGO_SERIE, s.SECUENCIA
$$;

-- PASO05: the invoice headers, annulled ones included.
CREATE OR REPLACE FUNCTION PV_Fin_Dia_Factura_Enc(p_id_lote varchar)
RETURNS TABLE ("Expr1" text, "Expr2" text, "SECUENCIA_INGRESO" integer, "Expr3" text, "Expr4" text,
               "NUMERO_FACTURA" bigint, "FECHA_FACTURA" text, "ESTADO_FACTURA" text, "USUARIO_CREACION" text,
               "FECHA_CREACION" text, "USUARIO_AUTORIZACION" text, "FECHA_AUTORIZACION" text, "PORCENTAJE_IVA" text,
               "DESCUENTO_CLIENTE" text, "DESCUENTO_DISPOSITIVO" text, "DESCUENTO_TRANSACCION" text, "Expr5" text,
               "CODIGO_CLIENTE" integer, "Expr6" text, "Expr7" text, "Expr8" text, "TASA_CLIENTE" text,
               "TASA_MONEDA_BASE" text, "TASA_DOLAR" text, "MONTO_BRUTO" text, "MONTO_DESCUENTO_P" text,
               "MONTO_DESCUENTO_C" text, "MONTO_NETO" text, "MONTO_IVA" text, "MONTO_TOTAL" text, "MONTO_EFECTIVO" text,
               "MONTO_CHEQUE" text, "MONTO_TC" text, "MONTO_OTROS" text, "MONTO_DEVOLUCION" text,
               "CORR_IMPRESION" integer, "VALOR_MOTIVO" text, "OBS_CANCELACION" text, "USUARIO_CANCELO" text,
               "FECHA_CANCELO" text, "NOMBRE_FACTURA" text, "DIRECCION_FACTURA" text, "CORRELATIVO_CUADRE" integer)
LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT rtrim(e.CODIGO_EMPRESA), rtrim(e.CODIGO_SUCURSAL), e.SECUENCIA_INGRESO, rtrim(e.CODIGO_PUNTO_VENTA),
           rtrim(e.CODIGO_SERIE), CAST(e.NUMERO_FACTURA AS bigint), public.pv_texto_fecha(e.FECHA_FACTURA),
           e.ESTADO_FACTURA, e.USUARIO_CREACION, public.pv_texto_fecha(e.FECHA_CREACION), e.USUARIO_AUTORIZACION,
           public.pv_texto_fecha(e.FECHA_AUTORIZACION), CAST(e.PORCENTAJE_IVA AS text),
           CAST(e.DESCUENTO_CLIENTE AS text), CAST(e.DESCUENTO_DISPOSITIVO AS text),
           CAST(e.DESCUENTO_TRANSACCION AS text), rtrim(e.NIT_CLIENTE), e.CODIGO_CLIENTE,
           rtrim(e.CODIGO_NIVEL_PRECIO), rtrim(e.CODIGO_VENDEDOR), rtrim(e.CODIGO_MONEDA),
           CAST(e.TASA_CLIENTE AS text), CAST(e.TASA_MONEDA_BASE AS text), CAST(e.TASA_DOLAR AS text),
           public.pv_texto_monto(e.MONTO_BRUTO), public.pv_texto_monto(e.MONTO_DESCUENTO_P),
           public.pv_texto_monto(e.MONTO_DESCUENTO_C), public.pv_texto_monto(e.MONTO_NETO),
           public.pv_texto_monto(e.MONTO_IVA), public.pv_texto_monto(e.MONTO_TOTAL),
           public.pv_texto_monto(e.MONTO_EFECTIVO), public.pv_texto_monto(e.MONTO_CHEQUE),
           public.pv_texto_monto(e.MONTO_TC), public.pv_texto_monto(e.MONTO_OTROS),
           public.pv_texto_monto(e.MONTO_DEVOLUCION), e.CORR_IMPRESION, e.VALOR_MOTIVO, e.OBS_CANCELACION,
           e.USUARIO_CANCELO, public.pv_texto_fecha(e.FECHA_CANCELO), e.NOMBRE_FACTURA, e.DIRECCION_FACTURA,
           e.CORRELATIVO_CUADRE
      FROM public.PV_LOTE_FACTURA l
      JOIN public.PV_FACTURA_ENC e ON e.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = l.CODIGO_SUCURSAL
                                  AND e.SECUENCIA_INGRESO = l.SECUENCIA_INGRESO
     WHERE l.ID_LOTE = p_id_lote AND public.pv_lote_preparado(p_id_lote)
     ORDER BY e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.SECUENCIA_INGRESO
$$;

-- PASO06: the invoices' observations, whole (commas, quotes and line breaks included).
CREATE OR REPLACE FUNCTION PV_Fin_Dia_Factura_Obs(p_id_lote varchar)
RETURNS TABLE ("Expr1" text, "Expr2" text, "SECUENCIA_INGRESO" integer, "OBSERVACION_FACTURA" text)
LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT rtrim(o.CODIGO_EMPRESA), rtrim(o.CODIGO_SUCURSAL), o.SECUENCIA_INGRESO, o.OBSERVACION_FACTURA
      FROM public.PV_LOTE_FACTURA l
      JOIN public.PV_FACTURA_OBS o ON o.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND o.CODIGO_SUCURSAL = l.CODIGO_SUCURSAL
                                  AND o.SECUENCIA_INGRESO = l.SECUENCIA_INGRESO
     WHERE l.ID_LOTE = p_id_lote AND public.pv_lote_preparado(p_id_lote)
     ORDER BY o.CODIGO_EMPRESA, o.CODIGO_SUCURSAL, o.SECUENCIA_INGRESO
$$;

-- PASO07: the invoices' discount-device codes.
CREATE OR REPLACE FUNCTION PV_Fin_Dia_Factura_Descuento(p_id_lote varchar)
RETURNS TABLE ("Expr1" text, "Expr2" text, "SECUENCIA_INGRESO" integer, "Expr3" text)
LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT rtrim(d.CODIGO_EMPRESA), rtrim(d.CODIGO_SUCURSAL), d.SECUENCIA_INGRESO, rtrim(d.CODIGO_DESCUENTO)
      FROM public.PV_LOTE_FACTURA l
      JOIN public.PV_FACTURA_DESCUENTO d ON d.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = l.CODIGO_SUCURSAL
                                        AND d.SECUENCIA_INGRESO = l.SECUENCIA_INGRESO
     WHERE l.ID_LOTE = p_id_lote AND public.pv_lote_preparado(p_id_lote)
     ORDER BY d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.SECUENCIA_INGRESO
$$;

-- PASO08: the invoices' payments by other payment types.
CREATE OR REPLACE FUNCTION PV_Fin_Dia_Factura_Otros(p_id_lote varchar)
RETURNS TABLE ("Expr1" text, "Expr2" text, "SECUENCIA_INGRESO" integer, "Expr3" text, "SECUENCIA_OTRO" integer,
               "LLAVE1" text, "LLAVE2" text, "LLAVE3" text, "LLAVE4" text, "MONTO_OTRO" text)
LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT rtrim(o.CODIGO_EMPRESA), rtrim(o.CODIGO_SUCURSAL), o.SECUENCIA_INGRESO, rtrim(o.CODIGO_TIPO_PAGO),
           o.SECUENCIA_OTRO, o.LLAVE1, o.LLAVE2, o.LLAVE3, o.LLAVE4, public.pv_texto_monto(o.MONTO_OTRO)
      FROM public.PV_LOTE_FACTURA l
      JOIN public.PV_FACTURA_OTROS o ON o.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND o.CODIGO_SUCURSAL = l.CODIGO_SUCURSAL
                                    AND o.SECUENCIA_INGRESO = l.SECUENCIA_INGRESO
     WHERE l.ID_LOTE = p_id_lote AND public.pv_lote_preparado(p_id_lote)
     ORDER BY o.CODIGO_EMPRESA, o.CODIGO_SUCURSAL, o.SECUENCIA_INGRESO, o.CODIGO_TIPO_PAGO, o.SECUENCIA_OTRO
$$;

-- PASO09: the invoices' cheques.
CREATE OR REPLACE FUNCTION PV_Fin_Dia_Factura_Cheque(p_id_lote varchar)
RETURNS TABLE ("Expr1" text, "Expr2" text, "SECUENCIA_INGRESO" integer, "Expr3" text, "Expr4" text,
               "NUMERO_CHEQUE" integer, "FECHA_CHEQUE" text, "MONTO_CHEQUE" text)
LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT rtrim(c.CODIGO_EMPRESA), rtrim(c.CODIGO_SUCURSAL), c.SECUENCIA_INGRESO, rtrim(c.CODIGO_BANCO),
           rtrim(c.SERIE_CHEQUE), c.NUMERO_CHEQUE, public.pv_texto_fecha(c.FECHA_CHEQUE),
           public.pv_texto_monto(c.MONTO_CHEQUE)
      FROM public.PV_LOTE_FACTURA l
      JOIN public.PV_FACTURA_CHEQUE c ON c.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND c.CODIGO_SUCURSAL = l.CODIGO_SUCURSAL
                                     AND c.SECUENCIA_INGRESO = l.SECUENCIA_INGRESO
     WHERE l.ID_LOTE = p_id_lote AND public.pv_lote_preparado(p_id_lote)
     ORDER BY c.CODIGO_EMPRESA, c.CODIGO_SUCURSAL, c.SECUENCIA_INGRESO, c.CODIGO_BANCO, c.SERIE_CHEQUE, c.NUMERO_CHEQUE
$$;

-- PASO10: the invoices' lines.
CREATE OR REPLACE FUNCTION PV_Fin_Dia_Factura_Det(p_id_lote varchar)
RETURNS TABLE ("Expr1" text, "Expr2" text, "SECUENCIA_INGRESO" integer, "Expr3" text, "Expr4" text,
               "CORR_INGRESO" integer, "CANTIDAD_UM" text, "CANTIDAD_ST" text, "RESERVA_ST" text, "PRECIO_UM" text,
               "DESCUENTO_PRODUCTO" text, "PRECIO_UM_NETO" text, "PRECIO_UM_IVA" text, "VALOR_BRUTO" text,
               "VALOR_DESCUENTO_P" text, "VALOR_DESCUENTO_C" text, "VALOR_NETO" text, "VALOR_IVA" text,
               "VALOR_TOTAL" text)
LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT rtrim(d.CODIGO_EMPRESA), rtrim(d.CODIGO_SUCURSAL), d.SECUENCIA_INGRESO, rtrim(d.CODIGO_PRODUCTO),
           rtrim(d.CODIGO_UM), d.CORR_INGRESO, CAST(d.CANTIDAD_UM AS text), CAST(d.CANTIDAD_ST AS text),
           CAST(d.RESERVA_ST AS text), CAST(d.PRECIO_UM AS text), CAST(d.DESCUENTO_PRODUCTO AS text),
           CAST(d.PRECIO_UM_NETO AS text), CAST(d.PRECIO_UM_IVA AS text), public.pv_texto_monto(d.VALOR_BRUTO),
           public.pv_texto_monto(d.VALOR_DESCUENTO_P), public.pv_texto_monto(d.VALOR_DESCUENTO_C),
           public.pv_texto_monto(d.VALOR_NETO), public.pv_texto_monto(d.VALOR_IVA),
           public.pv_texto_monto(d.VALOR_TOTAL)
      FROM public.PV_LOTE_FACTURA l
      JOIN public.PV_FACTURA_DET d ON d.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = l.CODIGO_SUCURSAL
                                  AND d.SECUENCIA_INGRESO = l.SECUENCIA_INGRESO
     WHERE l.ID_LOTE = p_id_lote AND public.pv_lote_preparado(p_id_lote)
     ORDER BY d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.SECUENCIA_INGRESO, d.CORR_INGRESO
$$;

-- PASO11: the goods the invoices reserved.
CREATE OR REPLACE FUNCTION PV_Fin_Dia_Factura_Reserva(p_id_lote varchar)
RETURNS TABLE ("Expr1" text, "Expr2" text, "SECUENCIA_INGRESO" integer, "Expr3" text, "Expr4" text, "Expr5" text,
               "Expr6" text, "RESERVA_UM" text, "RESERVA_ST" text)
LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT rtrim(r.CODIGO_EMPRESA), rtrim(r.CODIGO_SUCURSAL), r.SECUENCIA_INGRESO, rtrim(r.CODIGO_BODEGA),
           rtrim(r.CODIGO_UBICA), rtrim(r.CODIGO_PRODUCTO), rtrim(r.CODIGO_UM), CAST(r.RESERVA_UM AS text),
           CAST(r.RESERVA_ST AS text)
      FROM public.PV_LOTE_FACTURA l
      JOIN public.PV_FACTURA_RESERVA r ON r.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND r.CODIGO_SUCURSAL = l.CODIGO_SUCURSAL
                                      AND r.SECUENCIA_INGRESO = l.SECUENCIA_INGRESO
     WHERE l.ID_LOTE = p_id_lote AND public.pv_lote_preparado(p_id_lote)
     ORDER BY r.CODIGO_EMPRESA, r.CODIGO_SUCURSAL, r.SECUENCIA_INGRESO, r.CODIGO_BODEGA, r.CODIGO_UBICA,
              r.CODIGO_PRODUCTO, r.CODIGO_UM, r.UM_LINEA
$$;

-- PASO12: the goods handed back inside the invoices that are not annulled, then the lines of the
-- vouchers, every row kept (two equal lines are two returns). A voucher row carries the export
-- date number as its entry sequence, its company's base currency, its client's price level, the
-- dollar rate the batch fixed, rates of 1 and 100 %.
CREATE OR REPLACE FUNCTION PV_Fin_Dia_Factura_Devolucion(p_id_lote varchar)
RETURNS TABLE ("Expr1" text, "Expr2" text, "SECUENCIA_INGRESO" integer, "FECHA" text, "CODIGO_CLIENTE" integer,
               "Expr3" text, "Expr4" text, "Expr5" text, "Expr6" text, "Expr7" text, "Expr8" text, "CANTIDAD_UM" text,
               "Expr9" text, "TASA_CLIENTE" text, "TASA_MONEDA_BASE" text, "TASA_DOLAR" text, "PORC_APLICABLE" text)
LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT * FROM (
        SELECT rtrim(d.CODIGO_EMPRESA), rtrim(d.CODIGO_SUCURSAL), d.SECUENCIA_INGRESO,
               public.pv_texto_fecha(e.FECHA_FACTURA), e.CODIGO_CLIENTE, rtrim(d.CODIGO_PRODUCTO), rtrim(d.CODIGO_UM),
               rtrim(d.CODIGO_BODEGA), rtrim(d.CODIGO_UBICA), rtrim(e.CODIGO_NIVEL_PRECIO), rtrim(e.CODIGO_MONEDA),
               CAST(d.CANTIDAD_UM AS text), rtrim(d.VALOR_MOTIVO), CAST(e.TASA_CLIENTE AS text),
               CAST(e.TASA_MONEDA_BASE AS text), CAST(e.TASA_DOLAR AS text), CAST(d.PORC_APLICABLE AS text)
          FROM public.PV_LOTE_FACTURA l
          JOIN public.PV_FACTURA_ENC e ON e.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = l.CODIGO_SUCURSAL
                                      AND e.SECUENCIA_INGRESO = l.SECUENCIA_INGRESO
          JOIN public.PV_FACTURA_DEVOLUCION d ON d.CODIGO_EMPRESA = e.CODIGO_EMPRESA
                                             AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                                             AND d.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO
         WHERE l.ID_LOTE = p_id_lote AND e.ESTADO_FACTURA <> 'X'
         ORDER BY d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.SECUENCIA_INGRESO, d.CODIGO_PRODUCTO, d.CODIGO_UM,
                  d.CODIGO_BODEGA, d.CODIGO_UBICA) devoluciones
     WHERE public.pv_lote_preparado(p_id_lote)
    UNION ALL
    SELECT * FROM (
        SELECT rtrim(d.CODIGO_EMPRESA), rtrim(d.CODIGO_SUCURSAL), public.pv_numero_fecha_exportacion(b.FECHA_EXPORTACION),
               public.pv_texto_fecha(v.FECHA_VALE), v.CODIGO_CLIENTE, rtrim(d.CODIGO_PRODUCTO), rtrim(d.CODIGO_UM),
               rtrim(d.CODIGO_BODEGA), rtrim(d.CODIGO_UBICA), rtrim(l.CODIGO_NIVEL_PRECIO), rtrim(l.CODIGO_MONEDA),
               CAST(d.CANTIDAD_UM AS text), rtrim(d.VALOR_MOTIVO), CAST(CAST(1 AS numeric(13,7)) AS text),
               CAST(CAST(1 AS numeric(13,7)) AS text), CAST(l.TASA_DOLAR AS text), CAST(CAST(100 AS numeric(6,3)) AS text)
          FROM public.PV_LOTE_ENVIO b
          JOIN public.PV_LOTE_VALE l ON l.ID_LOTE = b.ID_LOTE
          JOIN public.PV_VALE_DEV_ENC v ON v.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND v.CODIGO_SUCURSAL = l.CODIGO_SUCURSAL
                                       AND v.NUMERO_VALE = l.NUMERO_VALE
          JOIN public.PV_VALE_DEV_DET d ON d.CODIGO_EMPRESA = v.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = v.CODIGO_SUCURSAL
                                       AND d.NUMERO_VALE = v.NUMERO_VALE
         WHERE b.ID_LOTE = p_id_lote AND b.ESTADO_LOTE = 'P'
         ORDER BY d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.NUMERO_VALE, d.CODIGO_PRODUCTO, d.CODIGO_UM, d.CODIGO_BODEGA,
                  d.CODIGO_UBICA) vales
$$;

-- PASO13: the subcodes of the invoices' lines.
CREATE OR REPLACE FUNCTION PV_Fin_Dia_Factura_Det_Subcodigo(p_id_lote varchar)
RETURNS TABLE ("CODIGO_EMPRESA" text, "CODIGO_SUCURSAL" text, "SECUENCIA_INGRESO" integer, "CODIGO_PRODUCTO" text,
               "CODIGO_UM" text, "SUBCODIGO_PRODUCTO" text, "CANTIDAD_UM" text)
LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT rtrim(s.CODIGO_EMPRESA), rtrim(s.CODIGO_SUCURSAL), s.SECUENCIA_INGRESO, rtrim(s.CODIGO_PRODUCTO),
           rtrim(s.CODIGO_UM), rtrim(s.SUBCODIGO_PRODUCTO), CAST(s.CANTIDAD_UM AS text)
      FROM public.PV_LOTE_FACTURA l
      JOIN public.PV_FACTURA_DET_SUBCODIGO s ON s.CODIGO_EMPRESA = l.CODIGO_EMPRESA
                                            AND s.CODIGO_SUCURSAL = l.CODIGO_SUCURSAL
                                            AND s.SECUENCIA_INGRESO = l.SECUENCIA_INGRESO
     WHERE l.ID_LOTE = p_id_lote AND public.pv_lote_preparado(p_id_lote)
     ORDER BY s.CODIGO_EMPRESA, s.CODIGO_SUCURSAL, s.SECUENCIA_INGRESO, s.CODIGO_PRODUCTO, s.CODIGO_UM,
              s.SUBCODIGO_PRODUCTO
$$;

-- PASO14: the subcodes of the goods the invoices reserved.
CREATE OR REPLACE FUNCTION PV_Fin_Dia_Factura_Reserva_Subcodigo(p_id_lote varchar)
RETURNS TABLE ("CODIGO_EMPRESA" text, "CODIGO_SUCURSAL" text, "SECUENCIA_INGRESO" integer, "CODIGO_BODEGA" text,
               "CODIGO_UBICA" text, "CODIGO_PRODUCTO" text, "CODIGO_UM" text, "SUBCODIGO_PRODUCTO" text,
               "RESERVA_UM" text, "RESERVA_ST" text)
LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT rtrim(s.CODIGO_EMPRESA), rtrim(s.CODIGO_SUCURSAL), s.SECUENCIA_INGRESO, rtrim(s.CODIGO_BODEGA),
           rtrim(s.CODIGO_UBICA), rtrim(s.CODIGO_PRODUCTO), rtrim(s.CODIGO_UM), rtrim(s.SUBCODIGO_PRODUCTO),
           CAST(s.RESERVA_UM AS text), CAST(s.RESERVA_ST AS text)
      FROM public.PV_LOTE_FACTURA l
      JOIN public.PV_FACTURA_RESERVA_SUBCODIGO s ON s.CODIGO_EMPRESA = l.CODIGO_EMPRESA
                                                AND s.CODIGO_SUCURSAL = l.CODIGO_SUCURSAL
                                                AND s.SECUENCIA_INGRESO = l.SECUENCIA_INGRESO
     WHERE l.ID_LOTE = p_id_lote AND public.pv_lote_preparado(p_id_lote)
     ORDER BY s.CODIGO_EMPRESA, s.CODIGO_SUCURSAL, s.SECUENCIA_INGRESO, s.CODIGO_BODEGA, s.CODIGO_UBICA,
              s.CODIGO_PRODUCTO, s.CODIGO_UM, s.SUBCODIGO_PRODUCTO
$$;

-- PASO15: the subcodes of the goods handed back inside invoices that are not annulled, then those
-- of the vouchers' lines, every row kept, with the same conventions as PASO12.
CREATE OR REPLACE FUNCTION PV_Fin_Dia_Factura_Devolucion_Subcodigo(p_id_lote varchar)
RETURNS TABLE ("CODIGO_EMPRESA" text, "CODIGO_SUCURSAL" text, "SECUENCIA_INGRESO" integer, "FECHA" text,
               "CODIGO_CLIENTE" integer, "CODIGO_PRODUCTO" text, "CODIGO_UM" text, "CODIGO_BODEGA" text,
               "CODIGO_UBICA" text, "SUBCODIGO_PRODUCTO" text, "CANTIDAD_UM" text)
LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT * FROM (
        SELECT rtrim(s.CODIGO_EMPRESA), rtrim(s.CODIGO_SUCURSAL), s.SECUENCIA_INGRESO,
               public.pv_texto_fecha(e.FECHA_FACTURA), e.CODIGO_CLIENTE, rtrim(s.CODIGO_PRODUCTO), rtrim(s.CODIGO_UM),
               rtrim(s.CODIGO_BODEGA), rtrim(s.CODIGO_UBICA), rtrim(s.SUBCODIGO_PRODUCTO), CAST(s.CANTIDAD_UM AS text)
          FROM public.PV_LOTE_FACTURA l
          JOIN public.PV_FACTURA_ENC e ON e.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = l.CODIGO_SUCURSAL
                                      AND e.SECUENCIA_INGRESO = l.SECUENCIA_INGRESO
          JOIN public.PV_FACTURA_DEVOLUCION_SUBCODIGO s ON s.CODIGO_EMPRESA = e.CODIGO_EMPRESA
                                                       AND s.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                                                       AND s.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO
         WHERE l.ID_LOTE = p_id_lote AND e.ESTADO_FACTURA <> 'X'
         ORDER BY s.CODIGO_EMPRESA, s.CODIGO_SUCURSAL, s.SECUENCIA_INGRESO, s.CODIGO_PRODUCTO, s.CODIGO_UM,
                  s.CODIGO_BODEGA, s.CODIGO_UBICA, s.SUBCODIGO_PRODUCTO) devoluciones
     WHERE public.pv_lote_preparado(p_id_lote)
    UNION ALL
    SELECT * FROM (
        SELECT rtrim(s.CODIGO_EMPRESA), rtrim(s.CODIGO_SUCURSAL), public.pv_numero_fecha_exportacion(b.FECHA_EXPORTACION),
               public.pv_texto_fecha(v.FECHA_VALE), v.CODIGO_CLIENTE, rtrim(s.CODIGO_PRODUCTO), rtrim(s.CODIGO_UM),
               rtrim(s.CODIGO_BODEGA), rtrim(s.CODIGO_UBICA), rtrim(s.SUBCODIGO_PRODUCTO), CAST(s.CANTIDAD_UM AS text)
          FROM public.PV_LOTE_ENVIO b
          JOIN public.PV_LOTE_VALE l ON l.ID_LOTE = b.ID_LOTE
          JOIN public.PV_VALE_DEV_ENC v ON v.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND v.CODIGO_SUCURSAL = l.CODIGO_SUCURSAL
                                       AND v.NUMERO_VALE = l.NUMERO_VALE
          JOIN public.PV_VALE_DEV_DET_SUBCODIGO s ON s.CODIGO_EMPRESA = v.CODIGO_EMPRESA
                                                 AND s.CODIGO_SUCURSAL = v.CODIGO_SUCURSAL
                                                 AND s.NUMERO_VALE = v.NUMERO_VALE
         WHERE b.ID_LOTE = p_id_lote AND b.ESTADO_LOTE = 'P'
         ORDER BY s.CODIGO_EMPRESA, s.CODIGO_SUCURSAL, s.NUMERO_VALE, s.CODIGO_PRODUCTO, s.CODIGO_UM, s.CODIGO_BODEGA,
                  s.CODIGO_UBICA, s.SUBCODIGO_PRODUCTO) vales
$$;

-- PASO16: the invoices' card payments, the card numbers as stored (masked).
CREATE OR REPLACE FUNCTION PV_Fin_Dia_Factura_TC(p_id_lote varchar)
RETURNS TABLE ("Expr1" text, "Expr2" text, "SECUENCIA_INGRESO" integer, "Expr3" text, "Expr4" text, "Expr5" text,
               "NUMERO_AUTORIZACION" integer, "MONTO_TC" text)
LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT rtrim(t.CODIGO_EMPRESA), rtrim(t.CODIGO_SUCURSAL), t.SECUENCIA_INGRESO, rtrim(t.NUMERO_TC),
           rtrim(t.VENCIMIENTO_TC), rtrim(t.CODIGO_EMISOR), t.NUMERO_AUTORIZACION, public.pv_texto_monto(t.MONTO_TC)
      FROM public.PV_LOTE_FACTURA l
      JOIN public.PV_FACTURA_TC t ON t.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND t.CODIGO_SUCURSAL = l.CODIGO_SUCURSAL
                                 AND t.SECUENCIA_INGRESO = l.SECUENCIA_INGRESO
     WHERE l.ID_LOTE = p_id_lote AND public.pv_lote_preparado(p_id_lote)
     ORDER BY t.CODIGO_EMPRESA, t.CODIGO_SUCURSAL, t.SECUENCIA_INGRESO, t.NUMERO_TC
$$;
