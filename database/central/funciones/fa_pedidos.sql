-- Sales orders: the numbering of sales documents, the header and lines while the order is open
-- (the database prices the lines and keeps the header's totals and payment sums), and what a
-- login may not change: the state, and an order that is fully invoiced or annulled.
-- Codes arrive as text while the key columns are char(n): the statements compare them as bpchar
-- so the keys' indexes serve.

CREATE OR REPLACE FUNCTION fa_valida_opera_pedidos() RETURNS void
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_valida_derecho('OPE', 'Usted no posee acceso para operar pedidos');
END $$;

-- The number of a sales document (p_de: 'del pedido', 'de la devolución') as the forms send it: a
-- whole number of up to ten digits.
CREATE OR REPLACE FUNCTION fa_valida_numero_documento(p_numero numeric, p_de text)
RETURNS numeric LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF p_numero IS NULL THEN
        RAISE EXCEPTION 'Debe indicar el número %', p_de;
    END IF;
    PERFORM public.kvl_valida_numero(p_numero, 'el número ' || p_de);
    IF p_numero < 1 OR p_numero > 9999999999 OR p_numero <> trunc(p_numero) THEN
        RAISE EXCEPTION 'El número % debe ser un número entero entre 1 y 9999999999', p_de;
    END IF;
    RETURN p_numero;
END $$;
DROP FUNCTION IF EXISTS fa_valida_numero_pedido(numeric);

-- An order found in the state p_estado (Null when it was not found) may be changed while it is
-- pending or partly invoiced, and deleted only while pending. p_que: 'modificar', 'eliminar',
-- 'facturar', 'anular'.
CREATE OR REPLACE FUNCTION fa_valida_pedido_abierto(p_estado char(1), p_numero numeric, p_que text)
RETURNS void LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF p_estado IS NULL THEN
        RAISE EXCEPTION 'El pedido % que desea % no existe', p_numero, p_que;
    END IF;
    IF p_estado = 'F' THEN
        RAISE EXCEPTION 'El pedido % ya está totalmente facturado, IMPOSIBLE EFECTUAR LA OPERACION', p_numero;
    END IF;
    IF p_estado = 'X' THEN
        RAISE EXCEPTION 'El pedido % está anulado, IMPOSIBLE EFECTUAR LA OPERACION', p_numero;
    END IF;
    IF p_estado = 'R' AND p_que IN ('eliminar', 'anular') THEN
        RAISE EXCEPTION 'El pedido % está parcialmente facturado, IMPOSIBLE EFECTUAR LA OPERACION', p_numero;
    END IF;
END $$;

-- The checks of every procedure that writes into an order, in the conventional order (right,
-- company, branch, the order itself), with the header locked until the end of the transaction so
-- that its lines, reservations and payments are written one writer at a time. Returns the header.
CREATE OR REPLACE FUNCTION fa_bloquea_pedido(
    p_codigo_empresa  char(5),
    p_codigo_sucursal text,
    p_numero_pedido   numeric,
    p_que             text DEFAULT 'modificar')
RETURNS public.FA_PEDIDO_ENC LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_sucursal text;
    p          public.FA_PEDIDO_ENC;
BEGIN
    -- A stored order is changed by its operators and by the authorisers (the order form opens
    -- Modificar to either); invoicing and annulment check rights of their own.
    IF p_que NOT IN ('facturar', 'anular') THEN
        PERFORM public.fa_valida_opera_o_autoriza('Usted no posee acceso para operar pedidos');
    END IF;
    v_sucursal := public.fa_valida_sucursal(p_codigo_empresa, p_codigo_sucursal);
    p_numero_pedido := public.fa_valida_numero_documento(p_numero_pedido, 'del pedido');
    SELECT * INTO p FROM public.FA_PEDIDO_ENC
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar AND NUMERO_PEDIDO = p_numero_pedido
       FOR UPDATE;
    PERFORM public.fa_valida_pedido_abierto(p.ESTADO_PEDIDO, p_numero_pedido, p_que);
    PERFORM public.kvl_exige_creador_al_bloquear('fa_pedido_enc', p.USUARIO_CREACION, p_que);
    RETURN p;
END $$;

-- ---------------------------------------------------------------------------------------------
-- The next number of a kind of sales document (P order, D return, C quotation) of a company and
-- branch, taken inside the caller's transaction: the counter's row stays locked until it ends, so
-- two users saving at once never share a number, and an undone save gives its number back. The
-- number is never at or below the highest one stored for that kind. Logins only read the counters:
-- FA_Correlativo moves them as the owner for a user who may operate documents; the owner's own
-- functions that checked their caller's duty already (the consolidation of a store's returns, for
-- the exchange's login) take the number directly.
CREATE OR REPLACE FUNCTION fa_numera_documento(
    p_codigo_empresa  char(5),
    p_codigo_sucursal text,
    p_tipo_corr       text,
    p_resultado       text DEFAULT 'S')
RETURNS numeric LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_sucursal text;
    v_tabla    text;
    v_columna  text;
    v_maximo   numeric := 0;
    v_numero   numeric;
BEGIN
    v_sucursal := fa_valida_sucursal(p_codigo_empresa, p_codigo_sucursal);
    p_tipo_corr := kvl_valida_opcion(upper(p_tipo_corr), ARRAY['P', 'D', 'C'], NULL,
                                     'El tipo de correlativo debe ser P (pedido), D (devolución) o C (cotización)');
    p_resultado := kvl_valida_opcion(p_resultado, ARRAY['S', 'N'], 'S', 'El resultado debe ser S o N');

    INSERT INTO FA_CORRELATIVO_DOCUMENTO (CODIGO_EMPRESA, CODIGO_SUCURSAL, TIPO_CORR)
    VALUES (p_codigo_empresa, v_sucursal, p_tipo_corr)
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, TIPO_CORR) DO NOTHING;
    PERFORM 1 FROM FA_CORRELATIVO_DOCUMENTO
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar AND TIPO_CORR = p_tipo_corr::bpchar
       FOR UPDATE;

    -- Numbers stored by other means (loaded data, a counter set back) are never given again.
    v_tabla := CASE p_tipo_corr WHEN 'P' THEN 'fa_pedido_enc' WHEN 'D' THEN 'fa_devolucion_enc' ELSE 'fa_cotizacion_enc' END;
    v_columna := CASE p_tipo_corr WHEN 'P' THEN 'numero_pedido' WHEN 'D' THEN 'numero_devolucion' ELSE 'numero_cotizacion' END;
    IF to_regclass('public.' || v_tabla) IS NOT NULL THEN
        EXECUTE format('SELECT coalesce(max(%I), 0) FROM public.%I WHERE CODIGO_EMPRESA = $1 AND CODIGO_SUCURSAL = $2::bpchar',
                       v_columna, v_tabla)
           INTO v_maximo USING p_codigo_empresa, v_sucursal;
    END IF;

    UPDATE FA_CORRELATIVO_DOCUMENTO
       SET ULTIMO_NUMERO = greatest(ULTIMO_NUMERO, v_maximo) + 1
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar AND TIPO_CORR = p_tipo_corr::bpchar
    RETURNING ULTIMO_NUMERO INTO v_numero;
    IF v_numero > 9999999999 THEN
        RAISE EXCEPTION 'Se agotaron los números de documento de la sucursal %', v_sucursal;
    END IF;
    RETURN v_numero;
END $$;

CREATE OR REPLACE FUNCTION FA_Correlativo(
    p_codigo_empresa  char(5),
    p_codigo_sucursal text,
    p_tipo_corr       text,
    p_resultado       text DEFAULT 'S')
RETURNS numeric LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_exige('OPE', p_codigo_empresa, 'Usted no posee acceso para operar documentos de facturación');
    RETURN fa_numera_documento(p_codigo_empresa, p_codigo_sucursal, p_tipo_corr, p_resultado);
END $$;

-- The number a new sales document of kind p_tipo_corr is saved under: the one the counter gave in
-- the same transaction (Null draws one). A number the counter has not given is refused; one
-- already stored is left to the key. p_de: 'del pedido'; p_nombre: 'pedido'.
CREATE OR REPLACE FUNCTION fa_numero_documento_nuevo(
    p_codigo_empresa char(5),
    p_sucursal       text,
    p_tipo_corr      text,
    p_numero         numeric,
    p_de             text,
    p_nombre         text)
RETURNS numeric LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_ultimo numeric;
BEGIN
    IF p_numero IS NULL THEN
        p_numero := public.FA_Correlativo(p_codigo_empresa, p_sucursal, p_tipo_corr);
    END IF;
    p_numero := public.fa_valida_numero_documento(p_numero, p_de);
    SELECT ULTIMO_NUMERO INTO v_ultimo FROM public.FA_CORRELATIVO_DOCUMENTO
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_sucursal::bpchar AND TIPO_CORR = p_tipo_corr::bpchar;
    IF v_ultimo IS NULL OR p_numero > v_ultimo THEN
        RAISE EXCEPTION 'El número de % % no ha sido asignado por el correlativo de la sucursal %', p_nombre, p_numero, p_sucursal;
    END IF;
    RETURN p_numero;
END $$;

-- ---------------------------------------------------------------------------------------------
-- The order's lines priced (p_codigo_producto Null: every line of the order), as an invoice's.
CREATE OR REPLACE FUNCTION fa_pedido_precia_lineas(
    p_codigo_empresa  char(5),
    p_codigo_sucursal char(5),
    p_numero_pedido   numeric,
    p_codigo_producto text DEFAULT NULL,
    p_codigo_um       text DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    e public.FA_PEDIDO_ENC;
BEGIN
    SELECT * INTO e FROM public.FA_PEDIDO_ENC
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal AND NUMERO_PEDIDO = p_numero_pedido;
    IF FOUND THEN
        PERFORM public.fa_precia_documento('public.fa_pedido_det', ARRAY['codigo_empresa', 'codigo_sucursal', 'numero_pedido'],
                                           to_jsonb(e), e.FECHA_PEDIDO, p_codigo_producto, p_codigo_um);
    END IF;
END $$;

-- ---------------------------------------------------------------------------------------------
-- The header of an order (p_modo_abc 1 add, 2 delete, 3 modify). 1 creates it pending, with its
-- creator, the date of its creation and reservation number 1, under the number FA_Correlativo
-- gave in the same transaction (a number not sent is drawn here; one the counter has not given,
-- or one already stored, is refused). 3 changes the data of an order that is pending or partly
-- invoiced and prices its lines again when a value the prices depend on changed; 2 deletes a
-- pending order with all its rows (its reservations give their goods back). The state, the
-- totals and the reservation number are the database's. Answers the order's number.
CREATE OR REPLACE FUNCTION abc_FA_PEDIDO_ENC(
    p_modo_abc              integer,
    p_codigo_empresa        char(5),
    p_codigo_sucursal       text,
    p_numero_pedido         numeric DEFAULT NULL,
    p_fecha_pedido          date    DEFAULT NULL,
    p_fecha_contabilidad    date    DEFAULT NULL,
    p_exportacion           text    DEFAULT 'N',
    p_porcentaje_iva        numeric DEFAULT NULL,
    p_descuento_cliente     numeric DEFAULT NULL,
    p_descuento_dispositivo numeric DEFAULT NULL,
    p_descuento_transaccion numeric DEFAULT NULL,
    p_codigo_cliente        numeric DEFAULT NULL,
    p_codigo_condicion      text    DEFAULT NULL,
    p_codigo_nivel_precio   text    DEFAULT NULL,
    p_codigo_vendedor       text    DEFAULT NULL,
    p_codigo_moneda         text    DEFAULT NULL,
    p_tasa_cliente          numeric DEFAULT NULL,
    p_tasa_moneda_base      numeric DEFAULT NULL,
    p_tasa_dolar            numeric DEFAULT NULL,
    p_monto_efectivo        numeric DEFAULT NULL)
RETURNS numeric LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_sucursal text;
    v_tabla    text;
BEGIN
    PERFORM kvl_valida_modo(p_modo_abc);
    IF p_modo_abc <> 1 THEN
        v_sucursal := rtrim((fa_bloquea_pedido(p_codigo_empresa, p_codigo_sucursal, p_numero_pedido,
                                               CASE p_modo_abc WHEN 2 THEN 'eliminar' ELSE 'modificar' END)).CODIGO_SUCURSAL);
    ELSE
        PERFORM fa_valida_opera_pedidos();
        v_sucursal := fa_valida_sucursal(p_codigo_empresa, p_codigo_sucursal);
    END IF;
    IF p_modo_abc = 2 THEN
        FOREACH v_tabla IN ARRAY ARRAY['fa_pedido_reserva', 'fa_pedido_det', 'fa_pedido_nit', 'fa_pedido_obs',
                                       'fa_pedido_descuento', 'fa_pedido_cheque', 'fa_pedido_tc', 'fa_pedido_otros',
                                       'fa_pedido_enc'] LOOP
            EXECUTE format('DELETE FROM public.%I WHERE CODIGO_EMPRESA = $1 AND CODIGO_SUCURSAL = $2 AND NUMERO_PEDIDO = $3',
                           v_tabla)
              USING p_codigo_empresa, v_sucursal::bpchar, p_numero_pedido;
        END LOOP;
        RETURN p_numero_pedido;
    END IF;

    SELECT * INTO p_fecha_pedido, p_fecha_contabilidad, p_exportacion, p_porcentaje_iva, p_descuento_cliente,
                  p_descuento_dispositivo, p_descuento_transaccion, p_codigo_cliente, p_codigo_condicion,
                  p_codigo_nivel_precio, p_codigo_vendedor, p_codigo_moneda, p_tasa_cliente, p_tasa_moneda_base,
                  p_tasa_dolar, p_monto_efectivo
      FROM fa_valida_encabezado(p_codigo_empresa, 'del pedido', p_fecha_pedido, p_fecha_contabilidad, p_exportacion,
                                p_porcentaje_iva, p_descuento_cliente, p_descuento_dispositivo, p_descuento_transaccion,
                                p_codigo_cliente, p_codigo_condicion, p_codigo_nivel_precio, p_codigo_vendedor,
                                p_codigo_moneda, p_tasa_cliente, p_tasa_moneda_base, p_tasa_dolar, p_monto_efectivo);

    IF p_modo_abc = 1 THEN
        p_numero_pedido := fa_numero_documento_nuevo(p_codigo_empresa, v_sucursal, 'P', p_numero_pedido, 'del pedido', 'pedido');
        BEGIN
            INSERT INTO FA_PEDIDO_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, FECHA_PEDIDO, FECHA_CONTABILIDAD,
                                       ESTADO_PEDIDO, USUARIO_CREACION, FECHA_CREACION, EXPORTACION, PORCENTAJE_IVA,
                                       DESCUENTO_CLIENTE, DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION, CODIGO_CLIENTE,
                                       CODIGO_CONDICION, CODIGO_NIVEL_PRECIO, CODIGO_VENDEDOR, CODIGO_MONEDA,
                                       TASA_MONEDA_BASE, TASA_CLIENTE, TASA_DOLAR, MONTO_EFECTIVO, CORR_RESERVA)
            VALUES (p_codigo_empresa, v_sucursal, p_numero_pedido, p_fecha_pedido, p_fecha_contabilidad, 'P', session_user,
                    public.kvl_momento(), p_exportacion, p_porcentaje_iva, p_descuento_cliente, p_descuento_dispositivo,
                    p_descuento_transaccion, p_codigo_cliente, p_codigo_condicion, p_codigo_nivel_precio,
                    p_codigo_vendedor, p_codigo_moneda, p_tasa_moneda_base, p_tasa_cliente, p_tasa_dolar,
                    p_monto_efectivo, 1);
        EXCEPTION WHEN unique_violation THEN
            RAISE EXCEPTION 'El pedido % ya existe en la sucursal %', p_numero_pedido, v_sucursal;
        END;
        RETURN p_numero_pedido;
    END IF;

    -- The prices follow the header through its trigger.
    UPDATE FA_PEDIDO_ENC
       SET FECHA_PEDIDO = p_fecha_pedido, FECHA_CONTABILIDAD = p_fecha_contabilidad, EXPORTACION = p_exportacion,
           PORCENTAJE_IVA = p_porcentaje_iva, DESCUENTO_CLIENTE = p_descuento_cliente,
           DESCUENTO_DISPOSITIVO = p_descuento_dispositivo, DESCUENTO_TRANSACCION = p_descuento_transaccion,
           CODIGO_CLIENTE = p_codigo_cliente, CODIGO_CONDICION = p_codigo_condicion,
           CODIGO_NIVEL_PRECIO = p_codigo_nivel_precio, CODIGO_VENDEDOR = p_codigo_vendedor, CODIGO_MONEDA = p_codigo_moneda,
           TASA_MONEDA_BASE = p_tasa_moneda_base, TASA_CLIENTE = p_tasa_cliente, TASA_DOLAR = p_tasa_dolar,
           MONTO_EFECTIVO = p_monto_efectivo
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar AND NUMERO_PEDIDO = p_numero_pedido;
    RETURN p_numero_pedido;
END $$;

-- A line of an order that is pending or partly invoiced: the line of that product and unit takes
-- the quantity given (created, with the next entry sequence, when the order has none; the
-- sequence the form sends only tells a stored line from a new one); a quantity of 0 removes the
-- line with its reservations. A line keeps at least what was already invoiced of it and what is
-- reserved for it. The prices come from the header saved in the same transaction, so the header's
-- values the form repeats here are not read.
CREATE OR REPLACE FUNCTION abc_FA_PEDIDO_DET(
    p_codigo_empresa  char(5),
    p_codigo_sucursal text,
    p_numero_pedido   numeric DEFAULT NULL,
    p_codigo_cliente  numeric DEFAULT NULL,
    p_codigo_moneda   text    DEFAULT NULL,
    p_fecha_pedido    date    DEFAULT NULL,
    p_exportacion     text    DEFAULT NULL,
    p_codigo_nivel    text    DEFAULT NULL,
    p_descuento_tran  numeric DEFAULT NULL,
    p_codigo_producto text    DEFAULT NULL,
    p_codigo_um       text    DEFAULT NULL,
    p_cantidad_um     numeric DEFAULT NULL,
    p_corr_ingreso    numeric DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    e        public.FA_PEDIDO_ENC;
    v_activo boolean;
    v_st     numeric;
    v_linea  record;
    v_corr   integer;
BEGIN
    e := fa_bloquea_pedido(p_codigo_empresa, p_codigo_sucursal, p_numero_pedido);
    -- The header's percentage that the caller repeats here is not read, but a bad one is refused.
    PERFORM kvl_valida_porcentaje(p_descuento_tran, 'el descuento aplicado en la transacción');
    SELECT * INTO p_codigo_producto, p_codigo_um, v_st, v_activo
      FROM fa_valida_linea(p_codigo_empresa, p_codigo_producto, p_codigo_um, p_cantidad_um);

    SELECT FACTURADO_ST, RESERVA_ST - FACTURADO_ST AS reservado INTO v_linea
      FROM FA_PEDIDO_DET
     WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND NUMERO_PEDIDO = e.NUMERO_PEDIDO
       AND CODIGO_PRODUCTO = p_codigo_producto AND CODIGO_UM = p_codigo_um::bpchar;
    IF FOUND AND v_st < v_linea.FACTURADO_ST THEN
        RAISE EXCEPTION 'La cantidad del producto % en % no puede ser menor a la ya facturada (% en unidades de existencia)',
            p_codigo_producto, p_codigo_um, v_linea.FACTURADO_ST;
    END IF;
    IF p_cantidad_um = 0 THEN
        DELETE FROM FA_PEDIDO_DET
         WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND NUMERO_PEDIDO = e.NUMERO_PEDIDO
           AND CODIGO_PRODUCTO = p_codigo_producto AND CODIGO_UM = p_codigo_um::bpchar;
        RETURN;
    END IF;
    IF FOUND AND v_st < v_linea.FACTURADO_ST + v_linea.reservado THEN
        RAISE EXCEPTION 'La cantidad del producto % en % no puede ser menor a la reservada: elimine primero la reserva',
            p_codigo_producto, p_codigo_um;
    END IF;

    UPDATE FA_PEDIDO_DET
       SET CANTIDAD_UM = p_cantidad_um, CANTIDAD_ST = v_st
     WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND NUMERO_PEDIDO = e.NUMERO_PEDIDO
       AND CODIGO_PRODUCTO = p_codigo_producto AND CODIGO_UM = p_codigo_um::bpchar;
    IF NOT FOUND THEN
        IF NOT v_activo THEN
            RAISE EXCEPTION 'El producto % está inactivo', p_codigo_producto;
        END IF;
        -- The header is locked: nobody takes this sequence between the two statements.
        SELECT coalesce(max(CORR_INGRESO), 0) + 1 INTO v_corr
          FROM FA_PEDIDO_DET
         WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND NUMERO_PEDIDO = e.NUMERO_PEDIDO;
        INSERT INTO FA_PEDIDO_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO,
                                   CANTIDAD_UM, CANTIDAD_ST)
        VALUES (e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.NUMERO_PEDIDO, p_codigo_producto, p_codigo_um, v_corr, p_cantidad_um, v_st);
    END IF;
    PERFORM fa_pedido_precia_lineas(e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.NUMERO_PEDIDO, p_codigo_producto, p_codigo_um);
END $$;

-- ---------------------------------------------------------------------------------------------
-- What the database keeps whoever writes: the header's totals are the sums of its lines and its
-- payment sums those of its payment rows (0 without rows), after any statement on them; and a
-- header whose price-bearing values change while the order is open prices its lines again.
CREATE OR REPLACE FUNCTION fa_pedido_recalcula(p_codigo_empresa char(5), p_codigo_sucursal char(5), p_numero_pedido numeric)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    UPDATE public.FA_PEDIDO_ENC e
       SET MONTO_BRUTO = s.vb, MONTO_DESCUENTO_P = s.vdp, MONTO_DESCUENTO_C = s.vdc, MONTO_NETO = s.vn,
           MONTO_IVA = s.vi, MONTO_TOTAL = s.vt, MONTO_CHEQUE = s.mc, MONTO_TC = s.mt, MONTO_OTROS = s.mo
      FROM (SELECT coalesce(sum(VALOR_BRUTO), 0) AS vb, coalesce(sum(VALOR_DESCUENTO_P), 0) AS vdp,
                   coalesce(sum(VALOR_DESCUENTO_C), 0) AS vdc, coalesce(sum(VALOR_NETO), 0) AS vn,
                   coalesce(sum(VALOR_IVA), 0) AS vi, coalesce(sum(VALOR_TOTAL), 0) AS vt,
                   coalesce((SELECT sum(MONTO_CHEQUE) FROM public.FA_PEDIDO_CHEQUE c
                              WHERE c.CODIGO_EMPRESA = p_codigo_empresa AND c.CODIGO_SUCURSAL = p_codigo_sucursal
                                AND c.NUMERO_PEDIDO = p_numero_pedido), 0) AS mc,
                   coalesce((SELECT sum(MONTO_TC) FROM public.FA_PEDIDO_TC t
                              WHERE t.CODIGO_EMPRESA = p_codigo_empresa AND t.CODIGO_SUCURSAL = p_codigo_sucursal
                                AND t.NUMERO_PEDIDO = p_numero_pedido), 0) AS mt,
                   coalesce((SELECT sum(MONTO_OTRO) FROM public.FA_PEDIDO_OTROS o
                              WHERE o.CODIGO_EMPRESA = p_codigo_empresa AND o.CODIGO_SUCURSAL = p_codigo_sucursal
                                AND o.NUMERO_PEDIDO = p_numero_pedido), 0) AS mo
              FROM public.FA_PEDIDO_DET
             WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
               AND NUMERO_PEDIDO = p_numero_pedido) s
     WHERE e.CODIGO_EMPRESA = p_codigo_empresa AND e.CODIGO_SUCURSAL = p_codigo_sucursal AND e.NUMERO_PEDIDO = p_numero_pedido
       AND (e.MONTO_BRUTO, e.MONTO_DESCUENTO_P, e.MONTO_DESCUENTO_C, e.MONTO_NETO, e.MONTO_IVA, e.MONTO_TOTAL,
            e.MONTO_CHEQUE, e.MONTO_TC, e.MONTO_OTROS)
           IS DISTINCT FROM (s.vb, s.vdp, s.vdc, s.vn, s.vi, s.vt, s.mc, s.mt, s.mo);
END $$;

-- A header keeps its sums whatever a statement sends for them, and an open order whose
-- price-bearing values change prices its lines again; as the owner, who alone recomputes them.
CREATE OR REPLACE FUNCTION fa_pedido_encabezado_sumas() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF TG_OP = 'UPDATE' AND NEW.ESTADO_PEDIDO IN ('P', 'R')
       AND (OLD.DESCUENTO_TRANSACCION, OLD.CODIGO_MONEDA, OLD.CODIGO_NIVEL_PRECIO, OLD.EXPORTACION, OLD.PORCENTAJE_IVA,
            OLD.FECHA_PEDIDO, OLD.TASA_MONEDA_BASE)
           IS DISTINCT FROM
           (NEW.DESCUENTO_TRANSACCION, NEW.CODIGO_MONEDA, NEW.CODIGO_NIVEL_PRECIO, NEW.EXPORTACION, NEW.PORCENTAJE_IVA,
            NEW.FECHA_PEDIDO, NEW.TASA_MONEDA_BASE) THEN
        PERFORM fa_pedido_precia_lineas(NEW.CODIGO_EMPRESA, NEW.CODIGO_SUCURSAL, NEW.NUMERO_PEDIDO);
    END IF;
    PERFORM fa_pedido_recalcula(NEW.CODIGO_EMPRESA, NEW.CODIGO_SUCURSAL, NEW.NUMERO_PEDIDO);
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER FA_PEDIDO_ENC_SUMAS
    AFTER INSERT OR UPDATE OF DESCUENTO_TRANSACCION, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, EXPORTACION, PORCENTAJE_IVA,
                              FECHA_PEDIDO, TASA_MONEDA_BASE, MONTO_BRUTO, MONTO_DESCUENTO_P, MONTO_DESCUENTO_C, MONTO_NETO,
                              MONTO_IVA, MONTO_TOTAL, MONTO_CHEQUE, MONTO_TC, MONTO_OTROS
    ON FA_PEDIDO_ENC
    FOR EACH ROW EXECUTE FUNCTION fa_pedido_encabezado_sumas();

-- ---------------------------------------------------------------------------------------------
-- An order's state moves only by the database's own functions (invoicing P or R to R or F, the
-- annulment P to X, both running as the tables' owner); a login's statement never changes it,
-- nor who created the order, nor its reservation number, and never touches an order that is
-- fully invoiced or annulled. Its rows follow it: they change only while the order is open.
CREATE OR REPLACE FUNCTION fa_pedido_protegido() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF fa_es_propietario() THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_OP = 'INSERT' THEN
        IF NEW.ESTADO_PEDIDO <> 'P' THEN
            RAISE EXCEPTION 'Solo la facturación y la anulación cambian el estado del pedido %', NEW.NUMERO_PEDIDO;
        END IF;
        RETURN NEW;
    END IF;
    PERFORM fa_valida_pedido_abierto(OLD.ESTADO_PEDIDO, OLD.NUMERO_PEDIDO,
                                     CASE WHEN TG_OP = 'DELETE' THEN 'eliminar' ELSE 'modificar' END);
    IF TG_OP = 'UPDATE'
       AND (NEW.ESTADO_PEDIDO, NEW.CORR_RESERVA, NEW.USUARIO_CREACION, NEW.FECHA_CREACION, NEW.VALOR_MOTIVO,
            NEW.OBS_CANCELACION, NEW.USUARIO_CANCELO, NEW.FECHA_CANCELO)
           IS DISTINCT FROM
           (OLD.ESTADO_PEDIDO, OLD.CORR_RESERVA, OLD.USUARIO_CREACION, OLD.FECHA_CREACION, OLD.VALOR_MOTIVO,
            OLD.OBS_CANCELACION, OLD.USUARIO_CANCELO, OLD.FECHA_CANCELO) THEN
        RAISE EXCEPTION 'Solo la facturación y la anulación cambian el estado del pedido %', OLD.NUMERO_PEDIDO;
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;

CREATE OR REPLACE TRIGGER FA_PEDIDO_ENC_PROTEGIDO
    BEFORE INSERT OR UPDATE OR DELETE ON FA_PEDIDO_ENC
    FOR EACH ROW EXECUTE FUNCTION fa_pedido_protegido();

-- A login writes a line's quantities, never what was invoiced of it nor what is reserved for it
-- (the reserved quantity is the invoiced one plus the line's reservations), and deletes no line
-- that was invoiced in part.
CREATE OR REPLACE FUNCTION fa_pedido_det_reserva() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF fa_es_propietario() THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_OP = 'DELETE' THEN
        IF OLD.FACTURADO_ST > 0 THEN
            RAISE EXCEPTION 'El producto % en % del pedido % ya fue facturado en parte, no se puede eliminar',
                OLD.CODIGO_PRODUCTO, rtrim(OLD.CODIGO_UM), OLD.NUMERO_PEDIDO;
        END IF;
        RETURN OLD;
    END IF;
    NEW.FACTURADO_ST := CASE WHEN TG_OP = 'INSERT' THEN 0 ELSE OLD.FACTURADO_ST END;
    NEW.RESERVA_ST := NEW.FACTURADO_ST
                      + coalesce((SELECT sum(r.RESERVA_ST) FROM public.FA_PEDIDO_RESERVA r
                                    JOIN public.FA_PEDIDO_ENC e
                                      ON e.CODIGO_EMPRESA = r.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = r.CODIGO_SUCURSAL
                                     AND e.NUMERO_PEDIDO = r.NUMERO_PEDIDO AND e.CORR_RESERVA = r.CORR_RESERVA
                                   WHERE r.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND r.CODIGO_SUCURSAL = NEW.CODIGO_SUCURSAL
                                     AND r.NUMERO_PEDIDO = NEW.NUMERO_PEDIDO AND r.CODIGO_PRODUCTO = NEW.CODIGO_PRODUCTO
                                     AND r.UM_LINEA = NEW.CODIGO_UM), 0);
    IF NEW.CANTIDAD_ST < NEW.RESERVA_ST THEN
        RAISE EXCEPTION 'La cantidad del producto % en % no puede ser menor a la reservada: elimine primero la reserva',
            NEW.CODIGO_PRODUCTO, rtrim(NEW.CODIGO_UM);
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER FA_PEDIDO_DET_RESERVA
    BEFORE INSERT OR UPDATE OR DELETE ON FA_PEDIDO_DET
    FOR EACH ROW EXECUTE FUNCTION fa_pedido_det_reserva();

DO $$
DECLARE
    v_tabla text;
BEGIN
    FOREACH v_tabla IN ARRAY ARRAY['fa_pedido_det', 'fa_pedido_reserva', 'fa_pedido_nit', 'fa_pedido_descuento',
                                   'fa_pedido_obs', 'fa_pedido_cheque', 'fa_pedido_tc', 'fa_pedido_otros'] LOOP
        EXECUTE format('CREATE OR REPLACE TRIGGER %I BEFORE INSERT OR UPDATE OR DELETE ON %I '
                       'FOR EACH ROW WHEN (NOT fa_es_propietario()) EXECUTE FUNCTION kvl_fila_de_documento_protegida(''fa_es_propietario'', '
                       '''fa_valida_pedido_abierto'', ''fa_pedido_enc'', ''estado_pedido'', ''codigo_empresa'', '
                       '''codigo_sucursal'', ''numero_pedido'')', v_tabla || '_protegida', v_tabla);
    END LOOP;
    FOREACH v_tabla IN ARRAY ARRAY['fa_pedido_det', 'fa_pedido_cheque', 'fa_pedido_tc', 'fa_pedido_otros'] LOOP
        EXECUTE format('CREATE OR REPLACE TRIGGER %I AFTER INSERT OR UPDATE OR DELETE ON %I '
                       'FOR EACH ROW EXECUTE FUNCTION kvl_mantiene_sumas(''fa_pedido_recalcula'', ''codigo_empresa'', '
                       '''codigo_sucursal'', ''numero_pedido'')', v_tabla || '_sumas', v_tabla);
    END LOOP;
END $$;
DROP FUNCTION IF EXISTS fa_pedido_mantiene_sumas();

DROP FUNCTION IF EXISTS fa_fila_de_pedido_protegida();

-- Card numbers are kept masked whatever a client sends.
CREATE OR REPLACE TRIGGER FA_PEDIDO_TC_ENMASCARADA
    BEFORE INSERT OR UPDATE ON FA_PEDIDO_TC
    FOR EACH ROW EXECUTE FUNCTION kvl_tarjeta_enmascarada();

-- ---------------------------------------------------------------------------------------------
-- Reservations. A row serves the line of its product in UM_LINEA. Whoever writes one: its unit
-- must be one of the product's, its warehouse an active one of the order's branch with the
-- location, its reservation number the order's current one, and its RESERVA_ST is the quantity
-- times the unit's factor, to 5 decimals. After each statement the lines it touched take what
-- was invoiced of them plus their reservations, never more than their quantity, and the stock of
-- the locations, warehouses and products moves from available to reserved (back on release).

-- What is reserved for one line: its rows of the order's current reservation number.
CREATE OR REPLACE FUNCTION fa_pedido_reservado(
    p_codigo_empresa char(5), p_codigo_sucursal char(5), p_numero_pedido numeric, p_codigo_producto text, p_um_linea char(5))
RETURNS numeric LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT coalesce(sum(r.RESERVA_ST), 0)
      FROM public.FA_PEDIDO_RESERVA r
      JOIN public.FA_PEDIDO_ENC e
        ON e.CODIGO_EMPRESA = r.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = r.CODIGO_SUCURSAL
       AND e.NUMERO_PEDIDO = r.NUMERO_PEDIDO AND e.CORR_RESERVA = r.CORR_RESERVA
     WHERE r.CODIGO_EMPRESA = p_codigo_empresa AND r.CODIGO_SUCURSAL = p_codigo_sucursal AND r.NUMERO_PEDIDO = p_numero_pedido
       AND r.CODIGO_PRODUCTO = p_codigo_producto AND r.UM_LINEA = p_um_linea
$$;

CREATE OR REPLACE FUNCTION fa_pedido_reserva_fila() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_factor numeric;
BEGIN
    SELECT FACTOR_CONVERSION INTO v_factor
      FROM public.IN_PRODUCTO_UM
     WHERE CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND CODIGO_PRODUCTO = NEW.CODIGO_PRODUCTO AND CODIGO_UM = NEW.CODIGO_UM;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La unidad de medida que ha definido no existe';
    END IF;
    PERFORM public.fa_valida_bodega_sucursal(NEW.CODIGO_EMPRESA, NEW.CODIGO_SUCURSAL, NEW.CODIGO_BODEGA, NEW.CODIGO_UBICA);
    SELECT CORR_RESERVA INTO NEW.CORR_RESERVA
      FROM public.FA_PEDIDO_ENC
     WHERE CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND CODIGO_SUCURSAL = NEW.CODIGO_SUCURSAL AND NUMERO_PEDIDO = NEW.NUMERO_PEDIDO;
    NEW.RESERVA_ST := round(NEW.RESERVA_UM * v_factor, 5);
    IF NEW.RESERVA_ST >= 10000000000 THEN
        RAISE EXCEPTION 'La cantidad en unidades de existencia no puede ser mayor a 9999999999.99999';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER FA_PEDIDO_RESERVA_FILA
    BEFORE INSERT OR UPDATE ON FA_PEDIDO_RESERVA
    FOR EACH ROW EXECUTE FUNCTION fa_pedido_reserva_fila();

-- The lines a statement on the reservations touched (the changes of kvl_reserva_cambios).
CREATE OR REPLACE FUNCTION fa_pedido_reserva_lineas(p_cambios jsonb)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    t record;
    r record;
BEGIN
    -- Line by line, each found by its key: a join to the changes would read every order line
    -- while the planner guesses a hundred changes.
    FOR t IN SELECT DISTINCT c.empresa::bpchar AS empresa, c.sucursal::bpchar AS sucursal, c.documento, c.producto,
                             c.um_linea::bpchar AS um_linea
               FROM jsonb_to_recordset(p_cambios)
                    AS c(empresa text, sucursal text, documento numeric, producto text, um_linea text)
              ORDER BY 1, 2, 3, 4, 5 LOOP
        SELECT d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.NUMERO_PEDIDO, d.CODIGO_PRODUCTO, d.CODIGO_UM, d.CANTIDAD_ST, d.RESERVA_ST,
               d.FACTURADO_ST + public.fa_pedido_reservado(d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.NUMERO_PEDIDO,
                                                           d.CODIGO_PRODUCTO, d.CODIGO_UM) AS reserva
          INTO r
          FROM public.FA_PEDIDO_DET d
         WHERE d.CODIGO_EMPRESA = t.empresa AND d.CODIGO_SUCURSAL = t.sucursal AND d.NUMERO_PEDIDO = t.documento
           AND d.CODIGO_PRODUCTO = t.producto AND d.CODIGO_UM = t.um_linea;
        CONTINUE WHEN NOT FOUND;
        -- A line the statement reserves more for must not pass its quantity; what it lacked is
        -- its quantity less what it held before.
        IF r.reserva > r.CANTIDAD_ST AND r.reserva > r.RESERVA_ST THEN
            PERFORM public.kvl_reserva_pasa_linea(r.CODIGO_PRODUCTO, r.CODIGO_UM, r.CANTIDAD_ST - r.RESERVA_ST);
        END IF;
        IF r.reserva <> r.RESERVA_ST THEN
            UPDATE public.FA_PEDIDO_DET SET RESERVA_ST = r.reserva
             WHERE CODIGO_EMPRESA = r.CODIGO_EMPRESA AND CODIGO_SUCURSAL = r.CODIGO_SUCURSAL AND NUMERO_PEDIDO = r.NUMERO_PEDIDO
               AND CODIGO_PRODUCTO = r.CODIGO_PRODUCTO AND CODIGO_UM = r.CODIGO_UM;
        END IF;
    END LOOP;
END $$;

CREATE OR REPLACE TRIGGER FA_PEDIDO_RESERVA_ALTA
    AFTER INSERT ON FA_PEDIDO_RESERVA REFERENCING NEW TABLE AS nuevas
    FOR EACH STATEMENT EXECUTE FUNCTION kvl_reserva_cambios('numero_pedido', 'fa_pedido_reserva_lineas', 'in_reserva_existencia');
CREATE OR REPLACE TRIGGER FA_PEDIDO_RESERVA_CAMBIO
    AFTER UPDATE ON FA_PEDIDO_RESERVA REFERENCING OLD TABLE AS viejas NEW TABLE AS nuevas
    FOR EACH STATEMENT EXECUTE FUNCTION kvl_reserva_cambios('numero_pedido', 'fa_pedido_reserva_lineas', 'in_reserva_existencia');
CREATE OR REPLACE TRIGGER FA_PEDIDO_RESERVA_BAJA
    AFTER DELETE ON FA_PEDIDO_RESERVA REFERENCING OLD TABLE AS viejas
    FOR EACH STATEMENT EXECUTE FUNCTION kvl_reserva_cambios('numero_pedido', 'fa_pedido_reserva_lineas', 'in_reserva_existencia');

-- A reservation of an open order: p_reserva_um of the product in p_codigo_um, from a warehouse and
-- location of the order's branch, for the order's line of the product in p_um_linea. A
-- reservation with the same warehouse, location, product, unit and line is replaced (a quantity
-- of 0 removes it). Answers the line's quantity still to reserve, in stock units.
CREATE OR REPLACE FUNCTION FA_Graba_Reserva(
    p_codigo_empresa  char(5),
    p_codigo_sucursal text,
    p_numero_pedido   numeric,
    p_codigo_bodega   text,
    p_codigo_ubica    text,
    p_codigo_producto text,
    p_codigo_um       text,
    p_reserva_um      numeric,
    p_um_linea        text)
RETURNS numeric LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    e           public.FA_PEDIDO_ENC;
    v_pendiente numeric;
BEGIN
    e := fa_bloquea_pedido(p_codigo_empresa, p_codigo_sucursal, p_numero_pedido);
    SELECT * INTO p_codigo_bodega, p_codigo_ubica, p_codigo_producto, p_codigo_um, p_um_linea, p_reserva_um
      FROM kvl_valida_reserva(p_codigo_bodega, p_codigo_ubica, p_codigo_producto, p_codigo_um, p_um_linea, p_reserva_um);
    PERFORM kvl_valida_decimales_cantidad(e.CODIGO_EMPRESA, p_codigo_producto, p_reserva_um);
    IF NOT EXISTS (SELECT 1 FROM FA_PEDIDO_DET
                    WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                      AND NUMERO_PEDIDO = e.NUMERO_PEDIDO AND CODIGO_PRODUCTO = p_codigo_producto
                      AND CODIGO_UM = p_um_linea::bpchar) THEN
        RAISE EXCEPTION 'El pedido % no tiene el producto % en la unidad de medida %', e.NUMERO_PEDIDO, p_codigo_producto,
            p_um_linea;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM IN_PRODUCTO_UM
                    WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_PRODUCTO = p_codigo_producto
                      AND CODIGO_UM = p_codigo_um::bpchar) THEN
        RAISE EXCEPTION 'La unidad de medida que ha definido no existe';
    END IF;

    IF p_reserva_um = 0 THEN
        DELETE FROM FA_PEDIDO_RESERVA
         WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND NUMERO_PEDIDO = e.NUMERO_PEDIDO
           AND CORR_RESERVA = e.CORR_RESERVA AND CODIGO_BODEGA = p_codigo_bodega::bpchar AND CODIGO_UBICA = p_codigo_ubica
           AND CODIGO_PRODUCTO = p_codigo_producto AND CODIGO_UM = p_codigo_um::bpchar AND UM_LINEA = p_um_linea::bpchar;
    ELSE
        INSERT INTO FA_PEDIDO_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, CORR_RESERVA, CODIGO_BODEGA, CODIGO_UBICA,
                                       CODIGO_PRODUCTO, CODIGO_UM, UM_LINEA, RESERVA_UM, RESERVA_ST)
        VALUES (e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.NUMERO_PEDIDO, e.CORR_RESERVA, p_codigo_bodega, p_codigo_ubica,
                p_codigo_producto, p_codigo_um, p_um_linea, p_reserva_um, 0)
        ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, CORR_RESERVA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO,
                     CODIGO_UM, UM_LINEA)
        DO UPDATE SET RESERVA_UM = EXCLUDED.RESERVA_UM;
    END IF;
    SELECT CANTIDAD_ST - RESERVA_ST INTO v_pendiente
      FROM FA_PEDIDO_DET
     WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND NUMERO_PEDIDO = e.NUMERO_PEDIDO
       AND CODIGO_PRODUCTO = p_codigo_producto AND CODIGO_UM = p_um_linea::bpchar;
    RETURN v_pendiente;
END $$;

-- Removes one reservation of an open order: the one of that warehouse, location, product and unit
-- for the line in p_um_linea, or for any line when p_um_linea is Null. Its goods become available
-- again and its line's reserved quantity drops, in the same statement.
CREATE OR REPLACE FUNCTION FA_Elimina_Reserva(
    p_codigo_empresa  char(5),
    p_codigo_sucursal text,
    p_numero_pedido   numeric,
    p_codigo_bodega   text,
    p_codigo_ubica    text,
    p_codigo_producto text,
    p_codigo_um       text,
    p_um_linea        text DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    e public.FA_PEDIDO_ENC;
BEGIN
    e := fa_bloquea_pedido(p_codigo_empresa, p_codigo_sucursal, p_numero_pedido);
    p_codigo_bodega := kvl_normaliza_codigo(p_codigo_bodega, 'de la bodega');
    p_codigo_ubica := kvl_normaliza_codigo(p_codigo_ubica, 'de la ubicación', 10);
    p_codigo_producto := kvl_normaliza_codigo(p_codigo_producto, 'del producto', 30);
    p_codigo_um := kvl_normaliza_codigo(p_codigo_um, 'de la unidad de medida');
    p_um_linea := kvl_codigo_opcional(p_um_linea, 'de la unidad de medida solicitada', 5);
    DELETE FROM FA_PEDIDO_RESERVA
     WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND NUMERO_PEDIDO = e.NUMERO_PEDIDO
       AND CORR_RESERVA = e.CORR_RESERVA AND CODIGO_BODEGA = p_codigo_bodega::bpchar AND CODIGO_UBICA = p_codigo_ubica
       AND CODIGO_PRODUCTO = p_codigo_producto AND CODIGO_UM = p_codigo_um::bpchar
       AND (p_um_linea IS NULL OR UM_LINEA = p_um_linea::bpchar);
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La reserva que desea eliminar no existe';
    END IF;
END $$;

-- After a line of a product and the product's reservations were deleted (the order form deletes
-- them by plain statements), the product's remaining lines of the order take what was invoiced of
-- them plus their reservations, so their quantity still to reserve is right.
CREATE OR REPLACE FUNCTION FA_Reserva_Producto(
    p_codigo_empresa  char(5),
    p_codigo_sucursal text,
    p_numero_pedido   numeric,
    p_codigo_producto text)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    e public.FA_PEDIDO_ENC;
BEGIN
    e := fa_bloquea_pedido(p_codigo_empresa, p_codigo_sucursal, p_numero_pedido);
    p_codigo_producto := kvl_normaliza_codigo(p_codigo_producto, 'del producto', 30);
    UPDATE FA_PEDIDO_DET d
       SET RESERVA_ST = d.FACTURADO_ST + fa_pedido_reservado(d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.NUMERO_PEDIDO,
                                                             d.CODIGO_PRODUCTO, d.CODIGO_UM)
     WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND NUMERO_PEDIDO = e.NUMERO_PEDIDO
       AND CODIGO_PRODUCTO = p_codigo_producto;
END $$;

-- Annulment of a pending order (AUT, or OPE on one's own orders), with an active reason of class
-- SOLVT and an optional remark: all its reservations go (their goods become available again),
-- its lines keep nothing reserved, and the reason, the remark, who and when are recorded. X is
-- final.
CREATE OR REPLACE FUNCTION FA_Anula_Pedido(
    p_codigo_empresa  char(5),
    p_codigo_sucursal text,
    p_numero_pedido   numeric,
    p_valor_motivo    text DEFAULT NULL,
    p_obs_cancelacion text DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_aut boolean;
    e     public.FA_PEDIDO_ENC;
BEGIN
    PERFORM public.kvl_exige('empresa', p_codigo_empresa);
    v_aut := public.fa_tiene_derecho('AUT');
    IF NOT (v_aut OR public.fa_tiene_derecho('OPE')) THEN
        RAISE EXCEPTION 'Usted no posee acceso para anular pedidos';
    END IF;
    e := public.fa_bloquea_pedido(p_codigo_empresa, p_codigo_sucursal, p_numero_pedido, 'anular');
    PERFORM public.kvl_exige_creador('fa_pedido_enc', e.USUARIO_CREACION, 'anular');
    p_valor_motivo := public.fa_valida_motivo_anulacion(p_codigo_empresa, 'SOLVT', p_valor_motivo);
    p_obs_cancelacion := public.kvl_texto_opcional(p_obs_cancelacion, 'la observación de la anulación');

    DELETE FROM public.FA_PEDIDO_RESERVA
     WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND NUMERO_PEDIDO = e.NUMERO_PEDIDO;
    UPDATE public.FA_PEDIDO_DET
       SET RESERVA_ST = FACTURADO_ST
     WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND NUMERO_PEDIDO = e.NUMERO_PEDIDO
       AND RESERVA_ST <> FACTURADO_ST;
    UPDATE public.FA_PEDIDO_ENC
       SET ESTADO_PEDIDO = 'X', VALOR_MOTIVO = p_valor_motivo, OBS_CANCELACION = p_obs_cancelacion,
           USUARIO_CANCELO = session_user, FECHA_CANCELO = public.kvl_momento()
     WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND NUMERO_PEDIDO = e.NUMERO_PEDIDO;
END $$;

-- ---------------------------------------------------------------------------------------------
-- Advance payments of an open order, one row at a time (p_modo_abc 1 add, 2 delete, 3 modify).
-- Everything sent is checked before anything is written; a modify then rewrites, in one
-- statement, the row stored under the *_ant key the form read it with, so a refused row leaves
-- the stored one as it was. A key the order already has on another row is refused, never merged.
-- Each answers the header's sum of its kind, which the database keeps from the rows.

-- The order a payment row is written to, locked; the mode checked first.
CREATE OR REPLACE FUNCTION fa_inicia_pago_pedido(
    p_modo_abc        integer,
    p_codigo_empresa  char(5),
    p_codigo_sucursal text,
    p_numero_pedido   numeric)
RETURNS public.FA_PEDIDO_ENC LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_valida_modo(p_modo_abc);
    RETURN public.fa_bloquea_pedido(p_codigo_empresa, p_codigo_sucursal, p_numero_pedido);
END $$;

-- The header's sum of one kind of payment ('monto_cheque', 'monto_tc', 'monto_otros').
CREATE OR REPLACE FUNCTION fa_pedido_suma_pago(e public.FA_PEDIDO_ENC, p_columna text)
RETURNS numeric LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_suma numeric;
BEGIN
    EXECUTE format('SELECT %I FROM public.FA_PEDIDO_ENC WHERE CODIGO_EMPRESA = $1 AND CODIGO_SUCURSAL = $2 AND NUMERO_PEDIDO = $3',
                   p_columna)
       INTO v_suma USING e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.NUMERO_PEDIDO;
    RETURN v_suma;
END $$;

CREATE OR REPLACE FUNCTION abc_FA_PEDIDO_CHEQUE(
    p_modo_abc          integer,
    p_codigo_empresa    char(5),
    p_codigo_sucursal   text,
    p_numero_pedido     numeric,
    p_codigo_banco      text,
    p_serie_cheque      text,
    p_numero_cheque     numeric,
    p_fecha_cheque      date    DEFAULT NULL,
    p_monto_cheque      numeric DEFAULT NULL,
    p_codigo_banco_ant  text    DEFAULT NULL,
    p_serie_cheque_ant  text    DEFAULT NULL,
    p_numero_cheque_ant numeric DEFAULT NULL)
RETURNS numeric LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    e FA_PEDIDO_ENC := fa_inicia_pago_pedido(p_modo_abc, p_codigo_empresa, p_codigo_sucursal, p_numero_pedido);
BEGIN
    PERFORM kvl_graba_cheque(p_modo_abc, e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.NUMERO_PEDIDO, p_codigo_banco, p_serie_cheque,
                             p_numero_cheque, p_fecha_cheque, p_monto_cheque, p_codigo_banco_ant, p_serie_cheque_ant,
                             p_numero_cheque_ant);
    RETURN fa_pedido_suma_pago(e, 'monto_cheque');
END $$;

DROP FUNCTION IF EXISTS fa_graba_tarjeta_pedido(integer, FA_PEDIDO_ENC, text, text, text, numeric, numeric, text);

CREATE OR REPLACE FUNCTION abc_FA_PEDIDO_TC(
    p_modo_abc            integer,
    p_codigo_empresa      char(5),
    p_codigo_sucursal     text,
    p_numero_pedido       numeric,
    p_numero_tc           text,
    p_vencimiento_tc      text    DEFAULT NULL,
    p_codigo_emisor       text    DEFAULT NULL,
    p_numero_autorizacion numeric DEFAULT NULL,
    p_monto_tc            numeric DEFAULT NULL,
    p_numero_tc_ant       text    DEFAULT NULL)
RETURNS numeric LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    e FA_PEDIDO_ENC := fa_inicia_pago_pedido(p_modo_abc, p_codigo_empresa, p_codigo_sucursal, p_numero_pedido);
BEGIN
    PERFORM kvl_graba_tarjeta(p_modo_abc, e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.NUMERO_PEDIDO, p_numero_tc, p_vencimiento_tc,
                              p_codigo_emisor, p_numero_autorizacion, p_monto_tc, p_numero_tc_ant);
    RETURN fa_pedido_suma_pago(e, 'monto_tc');
END $$;

DROP FUNCTION IF EXISTS fa_secuencia_pago_pedido(integer, FA_PEDIDO_ENC, text, numeric);
DROP FUNCTION IF EXISTS fa_escribe_pago_pedido(integer, FA_PEDIDO_ENC, text, numeric, text[], numeric);

-- A payment of another type. Its data items are those the type titles (item n in LLAVEn, a date
-- as 'YYYY-MM-DD'). The rows of a type are numbered 1, 2, 3 ... as the form's grid shows them: a
-- new row takes the next number, a modified row keeps its own, and deleting a row moves the rows
-- after it up one. An amount in another currency (a type of kind M: the one item is the amount in
-- the type's currency) is converted here at both currencies' rates.
CREATE OR REPLACE FUNCTION abc_FA_PEDIDO_OTROS(
    p_modo_abc         integer,
    p_codigo_empresa   char(5),
    p_codigo_sucursal  text,
    p_numero_pedido    numeric,
    p_codigo_tipo_pago text,
    p_secuencia_otro   numeric,
    p_llave1           text    DEFAULT NULL,
    p_llave2           text    DEFAULT NULL,
    p_llave3           text    DEFAULT NULL,
    p_llave4           text    DEFAULT NULL,
    p_monto_otro       numeric DEFAULT NULL)
RETURNS numeric LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    e        FA_PEDIDO_ENC := fa_inicia_pago_pedido(p_modo_abc, p_codigo_empresa, p_codigo_sucursal, p_numero_pedido);
    v_llaves text[] := ARRAY[p_llave1, p_llave2, p_llave3, p_llave4];
    v_tipo   jsonb;
    v_tasa   numeric;
BEGIN
    p_codigo_tipo_pago := kvl_normaliza_codigo(p_codigo_tipo_pago, 'del tipo de pago');
    PERFORM kvl_secuencia_pago_otro(p_modo_abc, e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.NUMERO_PEDIDO, p_codigo_tipo_pago,
                                    p_secuencia_otro);
    IF p_modo_abc = 2 THEN
        RETURN fa_pedido_suma_pago(e, 'monto_otros');
    END IF;

    SELECT to_jsonb(t),
           (SELECT m.TASA_EQUIVALENTE_A_BASE / d.TASA_EQUIVALENTE_A_BASE FROM GN_MONEDA m, GN_MONEDA d
             WHERE t.TIPO_PAGO_ESPECIAL = 'M' AND m.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND m.CODIGO_MONEDA = t.CODIGO_MONEDA
               AND d.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND d.CODIGO_MONEDA = e.CODIGO_MONEDA)
      INTO v_tipo, v_tasa
      FROM GN_OTRO_TIPO_PAGO t
     WHERE t.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND t.CODIGO_TIPO_PAGO = p_codigo_tipo_pago::bpchar;
    SELECT * INTO v_llaves, p_monto_otro
      FROM kvl_valida_pago_otro(p_codigo_tipo_pago, v_tipo, v_tasa, v_llaves, p_monto_otro);
    PERFORM kvl_escribe_pago_otro(p_modo_abc, e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.NUMERO_PEDIDO, p_codigo_tipo_pago,
                                  p_secuencia_otro, v_llaves, p_monto_otro);
    RETURN fa_pedido_suma_pago(e, 'monto_otros');
END $$;

DROP FUNCTION IF EXISTS fa_numero_factura(char, char, char, char, text);

-- ---------------------------------------------------------------------------------------------
-- Invoicing an order (AUT or OPE), all of it or nothing: the order is locked, must be pending or
-- partly invoiced and, on cash terms (a payment condition of 0 days, or none), wholly reserved.
-- The series must be one the office numbers (no point of sale of the branch names it: the tills
-- number theirs). The invoice takes the reserved goods, which leave the locations they were reserved at; an order
-- with nothing reserved (credit terms) is invoiced for all it still lacks, its goods leaving the
-- branch's warehouse for invoicing as a plain invoice's do. The invoice is numbered in the
-- series' authorised ranges (the series' next number, or the number typed for a series that does
-- not number itself, checked unused and inside a range that is not closed), dated today, with
-- the order's client, seller, currency, rates, discounts, billing identity, discount device and
-- observation; the order's payments and cash go on its first invoice. Its lines keep the order's
-- prices. The reservations it takes are consumed, the lines count what was invoiced of them, the
-- invoice is listed in FA_PEDIDO_FACTURA, and the order becomes F when nothing is left to invoice,
-- else R. Answers the invoice's number.
CREATE OR REPLACE FUNCTION FA_Pedido_A_Factura(
    p_codigo_empresa  char(5),
    p_codigo_sucursal text,
    p_numero_pedido   numeric,
    p_codigo_serie    text,
    p_numero_factura  numeric DEFAULT NULL)
RETURNS numeric LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    e           public.FA_PEDIDO_ENC;
    s           public.GN_SERIE;
    f           public.FA_FACTURA_ENC;
    v_reservado boolean;
    v_lugares   jsonb;
    v_lineas    jsonb;
    v_numero    numeric;
    v_primera   boolean;
    v_hoy       date;
BEGIN
    PERFORM public.kvl_exige('empresa', p_codigo_empresa);
    v_hoy := public.kvl_momento()::date;
    PERFORM public.fa_valida_opera_o_autoriza('Usted no posee acceso para generar facturas');
    e := public.fa_bloquea_pedido(p_codigo_empresa, p_codigo_sucursal, p_numero_pedido, 'facturar');
    IF public.kvl_es_invisible(p_codigo_serie) THEN
        RAISE EXCEPTION 'Se detectó que no ha especificado la serie con la que generará la factura, POR FAVOR SELECCIONE UNA.';
    END IF;
    p_codigo_serie := public.kvl_normaliza_codigo(p_codigo_serie, 'de la serie', 3);
    SELECT * INTO s FROM public.GN_SERIE
     WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND CODIGO_SERIE = p_codigo_serie::bpchar;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La serie % no existe en la sucursal %', p_codigo_serie, rtrim(e.CODIGO_SUCURSAL);
    END IF;
    IF s.ESTADO_SERIE <> 'A' OR s.MODULO_FA IS DISTINCT FROM 'S' THEN
        RAISE EXCEPTION 'La serie % no está activa para facturación', p_codigo_serie;
    END IF;
    PERFORM public.kvl_valida_serie_numera(s.CODIGO_EMPRESA, s.CODIGO_SUCURSAL, s.CODIGO_SERIE, 'C');
    IF coalesce((SELECT DIAS_PLAZO FROM public.GN_CONDICION_PAGO
                  WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_CONDICION = e.CODIGO_CONDICION), 0) = 0
       AND EXISTS (SELECT 1 FROM public.FA_PEDIDO_DET
                    WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                      AND NUMERO_PEDIDO = e.NUMERO_PEDIDO AND RESERVA_ST <> CANTIDAD_ST) THEN
        RAISE EXCEPTION 'Para los documentos con PAGO DE CONTADO, no se permite dejar productos reservados parcialmente. POR FAVOR COMPLETE LA RESERVA O CAMBIE LA CANTIDAD PEDIDA PARA PODER GENERAR LA FACTURA';
    END IF;

    SELECT jsonb_agg(jsonb_build_object('bodega', CODIGO_BODEGA, 'ubica', CODIGO_UBICA, 'producto', CODIGO_PRODUCTO,
                                        'um', CODIGO_UM, 'cantidad_um', RESERVA_UM, 'cantidad_st', RESERVA_ST))
      INTO v_lugares
      FROM public.FA_PEDIDO_RESERVA
     WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND NUMERO_PEDIDO = e.NUMERO_PEDIDO
       AND CORR_RESERVA = e.CORR_RESERVA AND RESERVA_ST > 0;
    v_reservado := v_lugares IS NOT NULL;
    SELECT jsonb_agg(jsonb_build_object('producto', x.CODIGO_PRODUCTO, 'um', x.CODIGO_UM, 'corr', x.CORR_INGRESO,
                                        'cantidad_um', x.CANTIDAD_UM, 'cantidad_st', x.CANTIDAD_ST, 'precio', x.PRECIO_UM,
                                        'dp', x.DESCUENTO_PRODUCTO, 'st', x.st))
      INTO v_lineas
      FROM (SELECT d.*, CASE WHEN v_reservado
                             THEN public.fa_pedido_reservado(d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.NUMERO_PEDIDO,
                                                             d.CODIGO_PRODUCTO, d.CODIGO_UM)
                             ELSE d.CANTIDAD_ST - d.FACTURADO_ST END AS st
              FROM public.FA_PEDIDO_DET d
             WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
               AND d.NUMERO_PEDIDO = e.NUMERO_PEDIDO) x
     WHERE x.st > 0;
    IF v_lineas IS NULL THEN
        RAISE EXCEPTION 'El pedido % no tiene productos pendientes de facturar', e.NUMERO_PEDIDO;
    END IF;

    v_numero := public.kvl_numero_factura(e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, s.CODIGO_SERIE,
                                         CASE s.TIPO_CORRELATIVO WHEN 'A' THEN 'A' WHEN 'M' THEN 'M' ELSE 'R' END,
                                         CASE WHEN s.TIPO_CORRELATIVO <> 'A' THEN p_numero_factura::text END);
    v_primera := NOT EXISTS (SELECT 1 FROM public.FA_PEDIDO_FACTURA
                              WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                                AND NUMERO_PEDIDO = e.NUMERO_PEDIDO);
    BEGIN
        INSERT INTO public.FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA,
                                           FECHA_CONTABILIDAD, ESTADO_FACTURA, USUARIO_CREACION, FECHA_CREACION, EXPORTACION,
                                           PORCENTAJE_IVA, DESCUENTO_CLIENTE, DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION,
                                           CODIGO_CLIENTE, CODIGO_CONDICION, CODIGO_NIVEL_PRECIO, CODIGO_VENDEDOR,
                                           CODIGO_MONEDA, TASA_MONEDA_BASE, TASA_CLIENTE, TASA_DOLAR, MONTO_EFECTIVO,
                                           CORR_RESERVA, ORIGEN_FACTURA)
        VALUES (e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, s.CODIGO_SERIE, v_numero, v_hoy,
                CASE WHEN e.FECHA_CONTABILIDAD IS NOT NULL THEN v_hoy END, 'P', session_user, public.kvl_momento(), e.EXPORTACION,
                e.PORCENTAJE_IVA, e.DESCUENTO_CLIENTE, e.DESCUENTO_DISPOSITIVO, e.DESCUENTO_TRANSACCION, e.CODIGO_CLIENTE,
                e.CODIGO_CONDICION, e.CODIGO_NIVEL_PRECIO, e.CODIGO_VENDEDOR, e.CODIGO_MONEDA, e.TASA_MONEDA_BASE,
                e.TASA_CLIENTE, e.TASA_DOLAR, CASE WHEN v_primera THEN e.MONTO_EFECTIVO ELSE 0 END, e.CORR_RESERVA, 'C');
    EXCEPTION WHEN unique_violation THEN
        RAISE EXCEPTION 'La factura % ya existe en la serie %, ingrese otro número', v_numero, rtrim(s.CODIGO_SERIE);
    END;
    INSERT INTO public.FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, CODIGO_UM,
                                       CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, PRECIO_UM, DESCUENTO_PRODUCTO, PRECIO_UM_NETO,
                                       PRECIO_UM_IVA, VALOR_BRUTO, VALOR_DESCUENTO_P, VALOR_DESCUENTO_C, VALOR_NETO, VALOR_IVA,
                                       VALOR_TOTAL)
    SELECT e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, s.CODIGO_SERIE, v_numero, a.producto, a.um,
           row_number() OVER (ORDER BY a.corr), q.cantidad, a.st, a.precio, a.dp, v.pu_neto, v.pu_iva,
           v.vb, v.vdp, v.vdc, v.vn, v.vi, v.vt
      FROM jsonb_to_recordset(v_lineas) AS a(producto text, um text, corr integer, cantidad_um numeric, cantidad_st numeric,
                                              precio numeric, dp numeric, st numeric)
      JOIN public.IN_PRODUCTO p ON p.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND p.CODIGO_PRODUCTO = a.producto
      JOIN public.IN_PRODUCTO_UM u
        ON u.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND u.CODIGO_PRODUCTO = a.producto AND u.CODIGO_UM = a.um::bpchar
     CROSS JOIN LATERAL (SELECT CASE WHEN a.st = a.cantidad_st THEN a.cantidad_um
                                     ELSE round(a.st / u.FACTOR_CONVERSION, 5) END AS cantidad) q
     CROSS JOIN LATERAL public.fa_valores_linea(q.cantidad, a.precio, a.dp, e.DESCUENTO_TRANSACCION,
                                                CASE WHEN e.EXPORTACION = 'S' OR p.EXENTO_IVA = 'S' THEN 0
                                                     ELSE e.PORCENTAJE_IVA END) v;

    INSERT INTO public.FA_FACTURA_NIT (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, NIT_CLIENTE, NOMBRE_FACTURA,
                                       DIRECCION_FACTURA)
    SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, s.CODIGO_SERIE, v_numero, NIT_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA
      FROM public.FA_PEDIDO_NIT
     WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND NUMERO_PEDIDO = e.NUMERO_PEDIDO;
    INSERT INTO public.FA_FACTURA_DESCUENTO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_DESCUENTO)
    SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, s.CODIGO_SERIE, v_numero, CODIGO_DESCUENTO
      FROM public.FA_PEDIDO_DESCUENTO
     WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND NUMERO_PEDIDO = e.NUMERO_PEDIDO;
    INSERT INTO public.FA_FACTURA_OBS (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, OBSERVACION_FACTURA)
    SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, s.CODIGO_SERIE, v_numero, OBSERVACION_PEDIDO
      FROM public.FA_PEDIDO_OBS
     WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND NUMERO_PEDIDO = e.NUMERO_PEDIDO;
    IF v_primera THEN
        INSERT INTO public.FA_FACTURA_CHEQUE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_BANCO,
                                              SERIE_CHEQUE, NUMERO_CHEQUE, FECHA_CHEQUE, MONTO_CHEQUE)
        SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, s.CODIGO_SERIE, v_numero, CODIGO_BANCO, SERIE_CHEQUE, NUMERO_CHEQUE, FECHA_CHEQUE,
               MONTO_CHEQUE
          FROM public.FA_PEDIDO_CHEQUE
         WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND NUMERO_PEDIDO = e.NUMERO_PEDIDO;
        INSERT INTO public.FA_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, NUMERO_TC, VENCIMIENTO_TC,
                                          CODIGO_EMISOR, NUMERO_AUTORIZACION, MONTO_TC)
        SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, s.CODIGO_SERIE, v_numero, NUMERO_TC, VENCIMIENTO_TC, CODIGO_EMISOR,
               NUMERO_AUTORIZACION, MONTO_TC
          FROM public.FA_PEDIDO_TC
         WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND NUMERO_PEDIDO = e.NUMERO_PEDIDO;
        INSERT INTO public.FA_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_TIPO_PAGO,
                                             SECUENCIA_OTRO, LLAVE1, LLAVE2, LLAVE3, LLAVE4, MONTO_OTRO)
        SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, s.CODIGO_SERIE, v_numero, CODIGO_TIPO_PAGO, SECUENCIA_OTRO, LLAVE1, LLAVE2,
               LLAVE3, LLAVE4, MONTO_OTRO
          FROM public.FA_PEDIDO_OTROS
         WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND NUMERO_PEDIDO = e.NUMERO_PEDIDO;
    END IF;
    INSERT INTO public.FA_PEDIDO_FACTURA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, NUMERO_PEDIDO)
    VALUES (e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, s.CODIGO_SERIE, v_numero, e.NUMERO_PEDIDO);

    -- The reservations taken give their goods back to the locations, which the invoice's exit
    -- then takes out: reserved goods leave the stock once.
    IF v_reservado THEN
        DELETE FROM public.FA_PEDIDO_RESERVA
         WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND NUMERO_PEDIDO = e.NUMERO_PEDIDO
           AND CORR_RESERVA = e.CORR_RESERVA;
    END IF;
    UPDATE public.FA_PEDIDO_DET d
       SET FACTURADO_ST = d.FACTURADO_ST + a.st, RESERVA_ST = d.RESERVA_ST + a.st
      FROM jsonb_to_recordset(v_lineas) AS a(producto text, um text, st numeric)
     WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND d.NUMERO_PEDIDO = e.NUMERO_PEDIDO
       AND d.CODIGO_PRODUCTO = a.producto AND d.CODIGO_UM = a.um::bpchar;
    SELECT * INTO f FROM public.FA_FACTURA_ENC
     WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND CODIGO_SERIE = s.CODIGO_SERIE
       AND NUMERO_FACTURA = v_numero;
    PERFORM public.fa_factura_sale(f, v_lugares);

    UPDATE public.FA_PEDIDO_ENC
       SET ESTADO_PEDIDO = CASE WHEN EXISTS (SELECT 1 FROM public.FA_PEDIDO_DET d
                                              WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                                                AND d.NUMERO_PEDIDO = e.NUMERO_PEDIDO AND d.FACTURADO_ST < d.CANTIDAD_ST)
                                THEN 'R' ELSE 'F' END
     WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND NUMERO_PEDIDO = e.NUMERO_PEDIDO;
    RETURN v_numero;
END $$;
