-- Invoicing an order of the till and annulling an invoice, each in one transaction: the
-- transaction is locked first, so two tills acting on it wait for each other and the second
-- finds it no longer an order (or already annulled) and changes nothing. Both run as the tables'
-- owner, as the only writers of an invoice's state and of what it did to stock; they check the
-- session user's right themselves.

-- The right to invoice and annul, of the session's store user.
-- Every invoice asks it: it sets no search path and names what it uses by its schema.
CREATE OR REPLACE FUNCTION pv_valida_opera_facturas() RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
    PERFORM public.kvl_exige('FAC', NULL, 'Usted no posee acceso para generar o anular facturas');
END $$;

-- The transaction invoicing or annulment acts on, locked until the end of the transaction;
-- p_que names the act in the message when it does not exist. Called from the owner's functions,
-- whose search path it keeps.
CREATE OR REPLACE FUNCTION pv_bloquea_transaccion(
    p_codigo_empresa    char(5),
    p_codigo_sucursal   char(5),
    p_secuencia_ingreso numeric,
    p_que               text)
RETURNS public.PV_FACTURA_ENC LANGUAGE plpgsql AS $$
DECLARE
    f public.PV_FACTURA_ENC;
BEGIN
    SELECT * INTO f FROM public.PV_FACTURA_ENC
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
       AND SECUENCIA_INGRESO = public.pv_valida_secuencia(p_secuencia_ingreso)
       FOR UPDATE;
    IF NOT FOUND THEN
        PERFORM public.pv_valida_pedido(NULL, p_secuencia_ingreso, p_que);
    END IF;
    RETURN f;
END $$;

-- The stock an invoice moves, in stock units, per location and product: p_signo 1 when it is
-- invoiced (its reserved goods leave the reservation, the goods taken back enter available at
-- their location), -1 when the invoice is annulled (the goods sold come back to available where
-- they were reserved, the goods taken back leave again). Without a SET clause, so that the
-- posting's statements take it in as a subquery; it names its tables with their schema.
CREATE OR REPLACE FUNCTION pv_movimiento_factura(f public.PV_FACTURA_ENC, p_signo integer)
RETURNS TABLE (CODIGO_BODEGA char(5), CODIGO_UBICA varchar(10), CODIGO_PRODUCTO varchar(30), DISPONIBLE numeric,
               RESERVA numeric)
LANGUAGE sql STABLE AS $$
    SELECT m.CODIGO_BODEGA, m.CODIGO_UBICA, m.CODIGO_PRODUCTO, sum(m.disponible), sum(m.reserva)
      FROM (SELECT r.CODIGO_BODEGA, r.CODIGO_UBICA, r.CODIGO_PRODUCTO,
                   CASE WHEN p_signo < 0 THEN r.RESERVA_ST ELSE 0 END AS disponible,
                   CASE WHEN p_signo > 0 THEN -r.RESERVA_ST ELSE 0 END AS reserva
              FROM public.PV_FACTURA_RESERVA r
             WHERE r.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND r.CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
               AND r.SECUENCIA_INGRESO = f.SECUENCIA_INGRESO AND r.RESERVA_ST <> 0
            UNION ALL
            SELECT d.CODIGO_BODEGA, d.CODIGO_UBICA, d.CODIGO_PRODUCTO, d.CANTIDAD_ST * p_signo, 0
              FROM public.PV_FACTURA_DEVOLUCION d
             WHERE d.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
               AND d.SECUENCIA_INGRESO = f.SECUENCIA_INGRESO) m
     GROUP BY m.CODIGO_BODEGA, m.CODIGO_UBICA, m.CODIGO_PRODUCTO
$$;

-- Posts that movement to the location and warehouse rows (created when missing). Location rows
-- are locked before warehouse rows, each in key order, as a reservation locks them, so a posting
-- and a reservation or another posting of the same goods wait for each other instead of
-- deadlocking: one statement per table, its rows in key order, each stock row reached by its key
-- through the upsert's index whatever the size of the catalogue.
CREATE OR REPLACE FUNCTION pv_postea_factura(f public.PV_FACTURA_ENC, p_signo integer)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    INSERT INTO public.PV_UBICACION_PRODUCTO AS u (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP,
                                                   RESERVA_UP)
    SELECT f.CODIGO_EMPRESA, m.CODIGO_BODEGA, m.CODIGO_UBICA, m.CODIGO_PRODUCTO, m.DISPONIBLE, m.RESERVA
      FROM public.pv_movimiento_factura(f, p_signo) m
     ORDER BY m.CODIGO_BODEGA, m.CODIGO_UBICA, m.CODIGO_PRODUCTO
        ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO)
        DO UPDATE SET DISPONIBLE_UP = u.DISPONIBLE_UP + EXCLUDED.DISPONIBLE_UP, RESERVA_UP = u.RESERVA_UP + EXCLUDED.RESERVA_UP;
    INSERT INTO public.PV_BODEGA_PRODUCTO AS b (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP, RESERVA_BP)
    SELECT f.CODIGO_EMPRESA, m.CODIGO_BODEGA, m.CODIGO_PRODUCTO, sum(m.DISPONIBLE), sum(m.RESERVA)
      FROM public.pv_movimiento_factura(f, p_signo) m
     GROUP BY m.CODIGO_BODEGA, m.CODIGO_PRODUCTO
     ORDER BY m.CODIGO_BODEGA, m.CODIGO_PRODUCTO
        ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO)
        DO UPDATE SET DISPONIBLE_BP = b.DISPONIBLE_BP + EXCLUDED.DISPONIBLE_BP, RESERVA_BP = b.RESERVA_BP + EXCLUDED.RESERVA_BP;
END $$;

-- The balances of the cash receipts and return vouchers (p_especiales: kinds R and V) the
-- transaction's payments use: p_signo 1 takes the payments from them, refused when a document no
-- longer pays this transaction (a receipt of another order, a voucher of another customer), is no
-- longer authorised or falls short (p_accion says what cannot be done); -1 gives them back.
-- Documents are locked in key order.
DROP FUNCTION IF EXISTS pv_aplica_saldos(public.PV_FACTURA_ENC, integer);
CREATE OR REPLACE FUNCTION pv_aplica_saldos(
    f             public.PV_FACTURA_ENC,
    p_signo       integer,
    p_especiales  text[] DEFAULT ARRAY['R', 'V'],
    p_accion      text DEFAULT 'GENERAR LA FACTURA')
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    r           record;
    v_documento text;
    v_tabla     text;
    v_saldo     numeric;
    v_estado    char(1);
    v_propio    boolean;
BEGIN
    FOR r IN SELECT t.TIPO_PAGO_ESPECIAL AS especial, btrim(o.LLAVE1)::integer AS numero, sum(o.MONTO_OTRO) AS monto
               FROM public.PV_FACTURA_OTROS o
               JOIN public.PV_OTRO_TIPO_PAGO t ON t.CODIGO_EMPRESA = o.CODIGO_EMPRESA AND t.CODIGO_TIPO_PAGO = o.CODIGO_TIPO_PAGO
              WHERE o.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND o.CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
                AND o.SECUENCIA_INGRESO = f.SECUENCIA_INGRESO AND t.TIPO_PAGO_ESPECIAL = ANY (p_especiales)
                AND btrim(o.LLAVE1) ~ '^[0-9]{1,9}$'
              GROUP BY 1, 2
              ORDER BY 1, 2 LOOP
        -- A receipt (PV_RECIBO_CAJA_ENC, ..._RECIBO), which pays its own order or any when it was
        -- made from none, or a voucher (PV_VALE_DEV_ENC, ..._VALE), which pays its customer's.
        v_documento := CASE r.especial WHEN 'R' THEN 'RECIBO' ELSE 'VALE' END;
        v_tabla := CASE r.especial WHEN 'R' THEN 'pv_recibo_caja_enc' ELSE 'pv_vale_dev_enc' END;
        EXECUTE format('SELECT SALDO_%1$s, ESTADO_%1$s, %3$s FROM public.%2$I'
                       ' WHERE CODIGO_EMPRESA = $1 AND CODIGO_SUCURSAL = $2 AND NUMERO_%1$s = $3 FOR UPDATE',
                       v_documento, v_tabla,
                       CASE r.especial WHEN 'R' THEN 'SECUENCIA_INGRESO_ORIGEN IN (0, $4)' ELSE 'CODIGO_CLIENTE = $4' END)
           INTO v_saldo, v_estado, v_propio
          USING f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, r.numero,
                CASE r.especial WHEN 'R' THEN f.SECUENCIA_INGRESO ELSE f.CODIGO_CLIENTE END;
        IF p_signo > 0 AND v_propio IS NOT TRUE THEN
            RAISE EXCEPTION 'El % % no está disponible para pagar esta transacción',
                CASE r.especial WHEN 'R' THEN 'recibo de caja' ELSE 'vale' END, r.numero;
        END IF;
        IF p_signo > 0 AND (v_estado IS DISTINCT FROM 'A' OR v_saldo < r.monto) THEN
            RAISE EXCEPTION 'El saldo del % % (%) no cubre su pago de %, IMPOSIBLE %',
                CASE r.especial WHEN 'R' THEN 'recibo de caja' ELSE 'vale' END, r.numero,
                to_char(coalesce(v_saldo, 0), 'FM999,999,999,990.00'), to_char(r.monto, 'FM999,999,999,990.00'), p_accion;
        END IF;
        EXECUTE format('UPDATE public.%2$I SET SALDO_%1$s = SALDO_%1$s - $4'
                       ' WHERE CODIGO_EMPRESA = $1 AND CODIGO_SUCURSAL = $2 AND NUMERO_%1$s = $3', v_documento, v_tabla)
          USING f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, r.numero, p_signo * r.monto;
    END LOOP;
END $$;

DROP FUNCTION IF EXISTS pv_numero_factura(char, char, char, char, text);

-- Turns an order into an invoice of the series, one a point of sale of the branch numbers: the
-- order is locked and must have lines, all of them wholly reserved, and payments that cover its
-- total; it takes its number (the series' next, or the one typed for a manual series), its
-- reserved goods leave the stock and the goods taken back enter it, the receipts and vouchers it
-- is paid with lose what they pay, and it becomes F under the point of sale that invoiced it.
-- All of it or nothing. Returns the number.
CREATE OR REPLACE FUNCTION PV_Facturacion(
    p_codigo_empresa     char(5),
    p_codigo_sucursal    text,
    p_codigo_punto_venta text,
    p_secuencia_ingreso  numeric,
    p_codigo_serie       text,
    p_numero_factura     text DEFAULT NULL)
RETURNS numeric LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp
-- Generic plans from the first call, as abc_PV_FACTURA_ENC.
SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    v_exige     boolean;
    v_sucursal char(5);
    v_tipo     char(1);
    f          PV_FACTURA_ENC;
    v_pagado   numeric;
    v_numero   numeric;
BEGIN
    -- The right once; the company with its branch, which refuses a company that is not the
    -- store's as kvl_exige would.
    v_exige := kvl_exige('FAC', NULL, 'Usted no posee acceso para generar o anular facturas');
    v_sucursal := pv_valida_sucursal(p_codigo_empresa, p_codigo_sucursal);
    p_codigo_punto_venta := kvl_normaliza_codigo(p_codigo_punto_venta, 'del punto de venta');
    IF NOT EXISTS (SELECT 1 FROM PV_PUNTO_VENTA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal
                                                  AND CODIGO_PUNTO_VENTA = p_codigo_punto_venta::bpchar) THEN
        RAISE EXCEPTION 'El punto de venta % no existe', p_codigo_punto_venta;
    END IF;
    IF kvl_es_invisible(p_codigo_serie) THEN
        RAISE EXCEPTION 'Se detectó que no ha especificado la serie con la que generará la factura, POR FAVOR SELECCIONE UNA.';
    END IF;
    p_codigo_serie := kvl_normaliza_codigo(p_codigo_serie, 'de la serie', 3);
    SELECT TIPO_CORRELATIVO INTO v_tipo FROM PV_SERIE
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal AND CODIGO_SERIE = p_codigo_serie::bpchar;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La serie % no existe en la sucursal %', p_codigo_serie, rtrim(v_sucursal);
    END IF;
    -- A series no point of sale of the branch names is the central office's, which numbers its own
    -- invoices in it: the same number from a till would be a second invoice.
    PERFORM kvl_valida_serie_numera(p_codigo_empresa, v_sucursal, p_codigo_serie, 'V');
    f := pv_bloquea_transaccion(p_codigo_empresa, v_sucursal, p_secuencia_ingreso, 'facturar');
    PERFORM pv_valida_pedido(f.ESTADO_FACTURA, f.SECUENCIA_INGRESO, 'facturar');

    IF NOT EXISTS (SELECT 1 FROM PV_FACTURA_DET
                    WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
                      AND SECUENCIA_INGRESO = f.SECUENCIA_INGRESO AND CANTIDAD_ST > 0) THEN
        RAISE EXCEPTION 'La transacción % no tiene productos que facturar', f.SECUENCIA_INGRESO;
    END IF;
    IF EXISTS (SELECT 1 FROM PV_FACTURA_DET
                WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
                  AND SECUENCIA_INGRESO = f.SECUENCIA_INGRESO AND RESERVA_ST <> CANTIDAD_ST) THEN
        RAISE EXCEPTION 'No se permite dejar productos reservados parcialmente. POR FAVOR COMPLETE LA RESERVA O CAMBIE LA CANTIDAD PEDIDA PARA PODER GENERAR LA FACTURA';
    END IF;
    v_pagado := f.MONTO_EFECTIVO + f.MONTO_CHEQUE + f.MONTO_TC + f.MONTO_OTROS + f.MONTO_DEVOLUCION;
    IF v_pagado < f.MONTO_TOTAL THEN
        RAISE EXCEPTION 'Se detectó que los pagos (%) no cubren el total del documento (%), IMPOSIBLE GENERAR LA FACTURA',
            to_char(v_pagado, 'FM999,999,999,990.00'), to_char(f.MONTO_TOTAL, 'FM999,999,999,990.00');
    END IF;

    PERFORM pv_postea_factura(f, 1);
    PERFORM pv_aplica_saldos(f, 1);
    -- The number last: the series' ranges stay locked from here to the commit only.
    v_numero := kvl_numero_factura(f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, p_codigo_serie::bpchar, v_tipo, p_numero_factura);
    BEGIN
        UPDATE PV_FACTURA_ENC
           SET ESTADO_FACTURA = 'F', CODIGO_SERIE = p_codigo_serie, NUMERO_FACTURA = v_numero,
               CODIGO_PUNTO_VENTA = p_codigo_punto_venta
         WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
           AND SECUENCIA_INGRESO = f.SECUENCIA_INGRESO;
    EXCEPTION WHEN unique_violation THEN
        -- A number the series already gave (written outside the ranges' count).
        RAISE EXCEPTION 'La factura % ya existe en la serie %, ingrese otro número', v_numero, p_codigo_serie;
    END;
    RETURN v_numero;
END $$;

-- Annuls an invoice: when some user has an annulment code, with the one-time authorisation that
-- the login's own PV_REVISA_CODIGO call gave for any store user's annulment code (the check counts
-- failures: see pv_usuarios.sql), a reason of class ANFAC and an optional remark. The invoice's
-- stock movement and the balances it used are given back; the reason, the remark, who and when
-- are recorded. X is final (only a start of day posts again an annulment the centre did not take).
-- An invoice the last start of day named as held at the centre with a return is refused: the
-- centre would keep it posted. An invoice the centre has acknowledged is annulled and travels again,
-- annulled, in the next batch, whose consolidation annuls the centre's copy. One fixed in a batch
-- the centre has not acknowledged yet is refused until it has: a batch sent again under its id
-- (the centre takes an id once) or consolidated after the annulment's batch would carry it posted.
-- Its older form took the code in the same place, under another name, which CREATE OR REPLACE
-- cannot rename.
DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM pg_proc WHERE oid = to_regprocedure('PV_Anula_Factura(char, text, numeric, text, text, text)')
                                       AND 'p_codigo_anulacion' = ANY (proargnames)) THEN
        DROP FUNCTION PV_Anula_Factura(char, text, numeric, text, text, text);
    END IF;
END $$;
CREATE OR REPLACE FUNCTION PV_Anula_Factura(
    p_codigo_empresa    char(5),
    p_codigo_sucursal   text,
    p_secuencia_ingreso numeric,
    p_autorizacion      text DEFAULT NULL,
    p_valor_motivo      text DEFAULT NULL,
    p_obs_cancelacion   text DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_sucursal    char(5);
    v_lote        varchar;
    v_estado_lote char(1);
    v_acusado     boolean;
    f             PV_FACTURA_ENC;
BEGIN
    -- As the invoicing: the right once, the company with its branch.
    PERFORM kvl_exige('FAC', NULL, 'Usted no posee acceso para generar o anular facturas');
    v_sucursal := pv_valida_sucursal(p_codigo_empresa, p_codigo_sucursal);
    -- Waits for a batch being fixed, and holds the next one back until this annulment commits.
    PERFORM 1 FROM PV_LOTE_BLOQUEO FOR SHARE;
    f := pv_bloquea_transaccion(p_codigo_empresa, v_sucursal, p_secuencia_ingreso, 'anular');
    IF f.ESTADO_FACTURA = 'X' THEN
        RAISE EXCEPTION 'La transacción % está anulada, IMPOSIBLE EFECTUAR LA OPERACION', f.SECUENCIA_INGRESO;
    END IF;
    IF f.ESTADO_FACTURA <> 'F' THEN
        RAISE EXCEPTION 'Se detectó que la factura no está disponible para: ANULAR, porque no está FACTURADA';
    END IF;
    -- The last batch not abandoned that fixed the invoice: while the centre has not acknowledged
    -- it (its files may be on their way, or sent again under its id), the annulment waits.
    SELECT b.ID_LOTE, b.ESTADO_LOTE, b.FECHA_ACUSE IS NOT NULL INTO v_lote, v_estado_lote, v_acusado
      FROM PV_LOTE_FACTURA l JOIN PV_LOTE_ENVIO b ON b.ID_LOTE = l.ID_LOTE
     WHERE l.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND l.CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
       AND l.SECUENCIA_INGRESO = f.SECUENCIA_INGRESO AND b.ESTADO_LOTE <> 'A'
     ORDER BY b.ORDEN_LOTE DESC LIMIT 1;
    IF v_estado_lote = 'P' THEN
        RAISE EXCEPTION 'La factura % de la serie % ya va en el lote de fin de día % hacia la central; no se puede anular en la tienda '
                        'hasta que la central haya recibido el lote (lo confirma el inicio de día)',
            f.NUMERO_FACTURA, rtrim(f.CODIGO_SERIE), v_lote;
    ELSIF v_estado_lote = 'M' AND NOT v_acusado THEN
        RAISE EXCEPTION 'La factura % de la serie % ya se envió a la central en el fin de día (lote %); no se puede anular en la tienda '
                        'hasta que la central haya recibido el lote (lo confirma el inicio de día)',
            f.NUMERO_FACTURA, rtrim(f.CODIGO_SERIE), v_lote;
    END IF;
    -- The centre turned the goods taken back in this sale into a return of its own, which the
    -- annulment of its copy would not undo: store and centre would no longer agree on the stock.
    IF f.ACTUALIZADO_A_CENTRAL = 1 AND EXISTS (SELECT 1 FROM PV_FACTURA_DEVOLUCION d
                                                WHERE d.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
                                                  AND d.SECUENCIA_INGRESO = f.SECUENCIA_INGRESO) THEN
        RAISE EXCEPTION 'La factura % de la serie % ya se envió a la central con mercadería devuelta por el cliente; no se puede '
                        'anular en la tienda', f.NUMERO_FACTURA, rtrim(f.CODIGO_SERIE);
    END IF;
    -- The centre told the store (the last start of day it loaded) that it holds a return of it, of
    -- the office or of the store's own: the centre would keep it posted, and the store's copy with it.
    IF EXISTS (SELECT 1 FROM PV_FACTURA_CON_DEVOLUCION d
                WHERE d.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
                  AND d.CODIGO_SERIE = f.CODIGO_SERIE AND d.NUMERO_FACTURA = f.NUMERO_FACTURA) THEN
        RAISE EXCEPTION 'La factura % de la serie % tiene devoluciones en la central; no se puede anular en la tienda',
            f.NUMERO_FACTURA, rtrim(f.CODIGO_SERIE);
    END IF;
    -- The authorisation is spent with the annulment: an annulment undone leaves it unspent.
    IF PV_PIDE_CODIGO_ANULACION() THEN
        PERFORM pv_gasta_autorizacion(ARRAY[2], p_autorizacion, 'anular factura');
    END IF;
    p_valor_motivo := kvl_normaliza_codigo(p_valor_motivo, 'del motivo de anulación');
    IF NOT EXISTS (SELECT 1 FROM PV_MOTIVO WHERE CODIGO_EMPRESA = p_codigo_empresa AND TIPO_MOTIVO = 'ANFAC'
                                             AND VALOR_MOTIVO = p_valor_motivo::bpchar) THEN
        RAISE EXCEPTION 'El motivo de anulación % no existe', p_valor_motivo;
    END IF;
    p_obs_cancelacion := kvl_texto_opcional(p_obs_cancelacion, 'la observación de la anulación');
    IF length(p_obs_cancelacion) > 255 THEN
        RAISE EXCEPTION 'La observación de la anulación no puede tener más de 255 caracteres';
    END IF;

    PERFORM pv_postea_factura(f, -1);
    PERFORM pv_aplica_saldos(f, -1);
    -- A sent invoice travels again, annulled, with the next batch.
    UPDATE PV_FACTURA_ENC
       SET ESTADO_FACTURA = 'X', VALOR_MOTIVO = p_valor_motivo, OBS_CANCELACION = p_obs_cancelacion,
           USUARIO_CANCELO = session_user, FECHA_CANCELO = public.kvl_momento(), ACTUALIZADO_A_CENTRAL = 0
     WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL AND SECUENCIA_INGRESO = f.SECUENCIA_INGRESO;
END $$;

-- One more printing of an invoice (the legal form printed or printed again): its print count moves
-- only here, and only for a transaction that was invoiced (an annulled invoice is printed again
-- too). Answers the new count.
CREATE OR REPLACE FUNCTION PV_Imprime_Factura(
    p_codigo_empresa    char(5),
    p_codigo_sucursal   text,
    p_secuencia_ingreso numeric)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_sucursal char(5);
    f          PV_FACTURA_ENC;
    v_cuenta   integer;
BEGIN
    PERFORM kvl_exige('FAC', p_codigo_empresa, 'Usted no posee acceso para generar o anular facturas');
    v_sucursal := pv_valida_sucursal(p_codigo_empresa, p_codigo_sucursal);
    f := pv_bloquea_transaccion(p_codigo_empresa, v_sucursal, p_secuencia_ingreso, 'imprimir');
    IF f.ESTADO_FACTURA = 'P' THEN
        RAISE EXCEPTION 'Se detectó que la factura esta PENDIENTE por lo que no podrá emitir la impresión o reimpresión del documento.';
    END IF;
    IF coalesce(f.CORR_IMPRESION, 0) >= 2147483647 THEN
        RAISE EXCEPTION 'La factura % de la serie % ya no admite más impresiones', f.NUMERO_FACTURA, rtrim(f.CODIGO_SERIE);
    END IF;
    UPDATE PV_FACTURA_ENC SET CORR_IMPRESION = coalesce(CORR_IMPRESION, 0) + 1
     WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL AND SECUENCIA_INGRESO = f.SECUENCIA_INGRESO
    RETURNING CORR_IMPRESION INTO v_cuenta;
    RETURN v_cuenta;
END $$;
