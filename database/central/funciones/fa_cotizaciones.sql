-- Quotations: the header and lines while quoted (the database prices the lines as an order's and
-- keeps the header's totals), the annulment a login sends, what a login may not change, and the
-- conversion into a sales order.
-- Codes arrive as text while the key columns are char(n): the statements compare them as bpchar
-- so the keys' indexes serve.

-- A quotation found in the state p_estado (Null when it was not found) changes only while quoted.
-- p_que: 'modificar', 'eliminar', 'anular', 'convertir en pedido'.
CREATE OR REPLACE FUNCTION fa_valida_cotizacion_abierta(p_estado char(1), p_numero numeric, p_que text)
RETURNS void LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF p_estado IS NULL THEN
        RAISE EXCEPTION 'La cotización % que desea % no existe', p_numero, p_que;
    END IF;
    IF p_estado = 'P' THEN
        RAISE EXCEPTION 'La cotización % ya fue convertida en pedido, IMPOSIBLE EFECTUAR LA OPERACION', p_numero;
    END IF;
    IF p_estado = 'X' THEN
        RAISE EXCEPTION 'La cotización % está anulada, IMPOSIBLE EFECTUAR LA OPERACION', p_numero;
    END IF;
END $$;

-- The quotation a procedure writes into, checked in the conventional order (right, company,
-- branch, the quotation itself) and locked until the end of the transaction. The conversion
-- checks its right itself.
CREATE OR REPLACE FUNCTION fa_bloquea_cotizacion(
    p_codigo_empresa    char(5),
    p_codigo_sucursal   text,
    p_numero_cotizacion numeric,
    p_que               text DEFAULT 'modificar')
RETURNS public.FA_COTIZACION_ENC LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_sucursal text;
    c          public.FA_COTIZACION_ENC;
BEGIN
    -- A stored quotation is changed by its operators and by the authorisers (the form opens
    -- Modificar to either).
    IF p_que <> 'convertir en pedido' THEN
        PERFORM public.fa_valida_opera_o_autoriza('Usted no posee acceso para operar cotizaciones');
    END IF;
    v_sucursal := public.fa_valida_sucursal(p_codigo_empresa, p_codigo_sucursal);
    p_numero_cotizacion := public.fa_valida_numero_documento(p_numero_cotizacion, 'de la cotización');
    SELECT * INTO c FROM public.FA_COTIZACION_ENC
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar
       AND NUMERO_COTIZACION = p_numero_cotizacion
       FOR UPDATE;
    PERFORM public.fa_valida_cotizacion_abierta(c.ESTADO_COTIZACION, p_numero_cotizacion, p_que);
    PERFORM public.kvl_exige_creador_al_bloquear('fa_cotizacion_enc', c.USUARIO_CREACION, p_que);
    RETURN c;
END $$;

-- ---------------------------------------------------------------------------------------------
-- The quotation's lines priced (p_codigo_producto Null: every line), as an order's.
CREATE OR REPLACE FUNCTION fa_cotizacion_precia_lineas(
    p_codigo_empresa    char(5),
    p_codigo_sucursal   char(5),
    p_numero_cotizacion numeric,
    p_codigo_producto   text DEFAULT NULL,
    p_codigo_um         text DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    c public.FA_COTIZACION_ENC;
BEGIN
    SELECT * INTO c FROM public.FA_COTIZACION_ENC
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
       AND NUMERO_COTIZACION = p_numero_cotizacion;
    IF FOUND THEN
        PERFORM public.fa_precia_documento('public.fa_cotizacion_det',
                                           ARRAY['codigo_empresa', 'codigo_sucursal', 'numero_cotizacion'], to_jsonb(c),
                                           c.FECHA_COTIZACION, p_codigo_producto, p_codigo_um);
    END IF;
END $$;

-- ---------------------------------------------------------------------------------------------
-- The header of a quotation (p_modo_abc 1 add, 2 delete, 3 modify), with the parameters in the
-- order the form sends them. 1 creates it quoted, with its creator and the date of its creation,
-- under the number FA_Correlativo ('C') gave in the same transaction (a number not sent is drawn
-- here; one the counter has not given, or one already stored, is refused); 3 changes a quoted
-- quotation and prices its lines again when a value the prices depend on changed; 2 deletes a
-- quoted quotation with all its rows. The state, the totals and the order are the database's.
-- Answers the quotation's number.
CREATE OR REPLACE FUNCTION abc_FA_COTIZACION_ENC(
    p_modo_abc              integer,
    p_codigo_empresa        char(5),
    p_codigo_sucursal       text,
    p_numero_cotizacion     numeric DEFAULT NULL,
    p_fecha_cotizacion      date    DEFAULT NULL,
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
    p_tasa_dolar            numeric DEFAULT NULL)
RETURNS numeric LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_sucursal text;
    v_tabla    text;
    v_contable date;
    v_efectivo numeric;
BEGIN
    PERFORM kvl_valida_modo(p_modo_abc);
    IF p_modo_abc <> 1 THEN
        v_sucursal := rtrim((fa_bloquea_cotizacion(p_codigo_empresa, p_codigo_sucursal, p_numero_cotizacion,
                                                   CASE p_modo_abc WHEN 2 THEN 'eliminar' ELSE 'modificar' END)).CODIGO_SUCURSAL);
    ELSE
        PERFORM kvl_valida_derecho('OPE', 'Usted no posee acceso para operar cotizaciones');
        v_sucursal := fa_valida_sucursal(p_codigo_empresa, p_codigo_sucursal);
    END IF;
    IF p_modo_abc = 2 THEN
        FOREACH v_tabla IN ARRAY ARRAY['fa_cotizacion_det', 'fa_cotizacion_nit', 'fa_cotizacion_obs',
                                       'fa_cotizacion_descuento', 'fa_cotizacion_enc'] LOOP
            EXECUTE format('DELETE FROM public.%I WHERE CODIGO_EMPRESA = $1 AND CODIGO_SUCURSAL = $2 AND NUMERO_COTIZACION = $3',
                           v_tabla)
              USING p_codigo_empresa, v_sucursal::bpchar, p_numero_cotizacion;
        END LOOP;
        RETURN p_numero_cotizacion;
    END IF;

    -- A quotation keeps no accounting date nor cash: its own date stands for the first.
    SELECT * INTO p_fecha_cotizacion, v_contable, p_exportacion, p_porcentaje_iva, p_descuento_cliente,
                  p_descuento_dispositivo, p_descuento_transaccion, p_codigo_cliente, p_codigo_condicion,
                  p_codigo_nivel_precio, p_codigo_vendedor, p_codigo_moneda, p_tasa_cliente, p_tasa_moneda_base,
                  p_tasa_dolar, v_efectivo
      FROM fa_valida_encabezado(p_codigo_empresa, 'de la cotización', p_fecha_cotizacion, p_fecha_cotizacion,
                                p_exportacion, p_porcentaje_iva, p_descuento_cliente, p_descuento_dispositivo,
                                p_descuento_transaccion, p_codigo_cliente, p_codigo_condicion, p_codigo_nivel_precio,
                                p_codigo_vendedor, p_codigo_moneda, p_tasa_cliente, p_tasa_moneda_base, p_tasa_dolar, 0);

    IF p_modo_abc = 1 THEN
        p_numero_cotizacion := fa_numero_documento_nuevo(p_codigo_empresa, v_sucursal, 'C', p_numero_cotizacion,
                                                         'de la cotización', 'cotización');
        BEGIN
            INSERT INTO FA_COTIZACION_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_COTIZACION, FECHA_COTIZACION,
                                           ESTADO_COTIZACION, USUARIO_CREACION, FECHA_CREACION, EXPORTACION, PORCENTAJE_IVA,
                                           DESCUENTO_CLIENTE, DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION, CODIGO_CLIENTE,
                                           CODIGO_CONDICION, CODIGO_NIVEL_PRECIO, CODIGO_VENDEDOR, CODIGO_MONEDA,
                                           TASA_MONEDA_BASE, TASA_CLIENTE, TASA_DOLAR)
            VALUES (p_codigo_empresa, v_sucursal, p_numero_cotizacion, p_fecha_cotizacion, 'C', session_user, public.kvl_momento(),
                    p_exportacion, p_porcentaje_iva, p_descuento_cliente, p_descuento_dispositivo, p_descuento_transaccion,
                    p_codigo_cliente, p_codigo_condicion, p_codigo_nivel_precio, p_codigo_vendedor, p_codigo_moneda,
                    p_tasa_moneda_base, p_tasa_cliente, p_tasa_dolar);
        EXCEPTION WHEN unique_violation THEN
            RAISE EXCEPTION 'La cotización % ya existe en la sucursal %', p_numero_cotizacion, v_sucursal;
        END;
        RETURN p_numero_cotizacion;
    END IF;

    -- The prices follow the header through its trigger.
    UPDATE FA_COTIZACION_ENC
       SET FECHA_COTIZACION = p_fecha_cotizacion, EXPORTACION = p_exportacion, PORCENTAJE_IVA = p_porcentaje_iva,
           DESCUENTO_CLIENTE = p_descuento_cliente, DESCUENTO_DISPOSITIVO = p_descuento_dispositivo,
           DESCUENTO_TRANSACCION = p_descuento_transaccion, CODIGO_CLIENTE = p_codigo_cliente,
           CODIGO_CONDICION = p_codigo_condicion, CODIGO_NIVEL_PRECIO = p_codigo_nivel_precio,
           CODIGO_VENDEDOR = p_codigo_vendedor, CODIGO_MONEDA = p_codigo_moneda, TASA_MONEDA_BASE = p_tasa_moneda_base,
           TASA_CLIENTE = p_tasa_cliente, TASA_DOLAR = p_tasa_dolar
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar
       AND NUMERO_COTIZACION = p_numero_cotizacion AND ESTADO_COTIZACION = 'C';
    RETURN p_numero_cotizacion;
END $$;

-- A line of a quoted quotation: the line of that product and unit takes the quantity given
-- (created, with the next entry sequence, when the quotation has none); a quantity of 0 removes
-- it. The prices come from the header saved in the same transaction, so the header's values the
-- form repeats here are not read.
CREATE OR REPLACE FUNCTION abc_FA_COTIZACION_DET(
    p_codigo_empresa    char(5),
    p_codigo_sucursal   text,
    p_numero_cotizacion numeric DEFAULT NULL,
    p_codigo_cliente    numeric DEFAULT NULL,
    p_codigo_moneda     text    DEFAULT NULL,
    p_fecha_cotizacion  date    DEFAULT NULL,
    p_exportacion       text    DEFAULT NULL,
    p_codigo_nivel      text    DEFAULT NULL,
    p_descuento_tran    numeric DEFAULT NULL,
    p_codigo_producto   text    DEFAULT NULL,
    p_codigo_um         text    DEFAULT NULL,
    p_cantidad_um       numeric DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    c        public.FA_COTIZACION_ENC;
    v_st     numeric;
    v_activo boolean;
BEGIN
    c := fa_bloquea_cotizacion(p_codigo_empresa, p_codigo_sucursal, p_numero_cotizacion);
    -- The header's percentage that the caller repeats here is not read, but a bad one is refused.
    PERFORM kvl_valida_porcentaje(p_descuento_tran, 'el descuento aplicado en la transacción');
    SELECT * INTO p_codigo_producto, p_codigo_um, v_st, v_activo
      FROM fa_valida_linea(p_codigo_empresa, p_codigo_producto, p_codigo_um, p_cantidad_um);
    IF p_cantidad_um = 0 THEN
        DELETE FROM FA_COTIZACION_DET
         WHERE CODIGO_EMPRESA = c.CODIGO_EMPRESA AND CODIGO_SUCURSAL = c.CODIGO_SUCURSAL
           AND NUMERO_COTIZACION = c.NUMERO_COTIZACION AND CODIGO_PRODUCTO = p_codigo_producto
           AND CODIGO_UM = p_codigo_um::bpchar;
        RETURN;
    END IF;
    UPDATE FA_COTIZACION_DET
       SET CANTIDAD_UM = p_cantidad_um, CANTIDAD_ST = v_st
     WHERE CODIGO_EMPRESA = c.CODIGO_EMPRESA AND CODIGO_SUCURSAL = c.CODIGO_SUCURSAL
       AND NUMERO_COTIZACION = c.NUMERO_COTIZACION AND CODIGO_PRODUCTO = p_codigo_producto AND CODIGO_UM = p_codigo_um::bpchar;
    IF NOT FOUND THEN
        IF NOT v_activo THEN
            RAISE EXCEPTION 'El producto % está inactivo', p_codigo_producto;
        END IF;
        -- The header is locked: nobody takes this sequence between the two statements.
        INSERT INTO FA_COTIZACION_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_COTIZACION, CODIGO_PRODUCTO, CODIGO_UM,
                                       CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST)
        SELECT c.CODIGO_EMPRESA, c.CODIGO_SUCURSAL, c.NUMERO_COTIZACION, p_codigo_producto, p_codigo_um,
               coalesce(max(CORR_INGRESO), 0) + 1, p_cantidad_um, v_st
          FROM FA_COTIZACION_DET
         WHERE CODIGO_EMPRESA = c.CODIGO_EMPRESA AND CODIGO_SUCURSAL = c.CODIGO_SUCURSAL
           AND NUMERO_COTIZACION = c.NUMERO_COTIZACION;
    END IF;
    PERFORM fa_cotizacion_precia_lineas(c.CODIGO_EMPRESA, c.CODIGO_SUCURSAL, c.NUMERO_COTIZACION, p_codigo_producto,
                                        p_codigo_um);
END $$;

-- ---------------------------------------------------------------------------------------------
-- What the database keeps whoever writes: the header's totals are the sums of its lines after any
-- statement on them, and a quoted header whose price-bearing values change prices its lines again.
CREATE OR REPLACE FUNCTION fa_cotizacion_recalcula(
    p_codigo_empresa char(5), p_codigo_sucursal char(5), p_numero_cotizacion numeric)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.fa_suma_documento('public.fa_cotizacion_enc', 'public.fa_cotizacion_det',
                                     ARRAY['codigo_empresa', 'codigo_sucursal', 'numero_cotizacion'],
                                     jsonb_build_object('codigo_empresa', p_codigo_empresa, 'codigo_sucursal', p_codigo_sucursal,
                                                        'numero_cotizacion', p_numero_cotizacion));
END $$;

CREATE OR REPLACE FUNCTION fa_cotizacion_encabezado_sumas() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF TG_OP = 'UPDATE' AND NEW.ESTADO_COTIZACION = 'C'
       AND (OLD.DESCUENTO_TRANSACCION, OLD.CODIGO_MONEDA, OLD.CODIGO_NIVEL_PRECIO, OLD.EXPORTACION, OLD.PORCENTAJE_IVA,
            OLD.FECHA_COTIZACION, OLD.TASA_MONEDA_BASE)
           IS DISTINCT FROM
           (NEW.DESCUENTO_TRANSACCION, NEW.CODIGO_MONEDA, NEW.CODIGO_NIVEL_PRECIO, NEW.EXPORTACION, NEW.PORCENTAJE_IVA,
            NEW.FECHA_COTIZACION, NEW.TASA_MONEDA_BASE) THEN
        PERFORM fa_cotizacion_precia_lineas(NEW.CODIGO_EMPRESA, NEW.CODIGO_SUCURSAL, NEW.NUMERO_COTIZACION);
    END IF;
    PERFORM fa_cotizacion_recalcula(NEW.CODIGO_EMPRESA, NEW.CODIGO_SUCURSAL, NEW.NUMERO_COTIZACION);
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER FA_COTIZACION_ENC_SUMAS
    AFTER INSERT OR UPDATE OF DESCUENTO_TRANSACCION, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, EXPORTACION, PORCENTAJE_IVA,
                              FECHA_COTIZACION, TASA_MONEDA_BASE, MONTO_BRUTO, MONTO_DESCUENTO_P, MONTO_DESCUENTO_C,
                              MONTO_NETO, MONTO_IVA, MONTO_TOTAL
    ON FA_COTIZACION_ENC
    FOR EACH ROW EXECUTE FUNCTION fa_cotizacion_encabezado_sumas();

-- ---------------------------------------------------------------------------------------------
-- A quotation's state moves only C to P (the conversion, running as the tables' owner) and C to X
-- (the annulment the form sends as a plain statement with the state in its condition: a login
-- with the right to authorise, or the quotation's creator with the right to operate, and an
-- active reason of class SOLVT; who and when are the database's). A quotation that is no longer
-- quoted does not change at all, and its rows follow it.
CREATE OR REPLACE FUNCTION fa_cotizacion_protegida() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_anulacion text[] := ARRAY['estado_cotizacion', 'valor_motivo', 'obs_cancelacion', 'usuario_cancelo', 'fecha_cancelo'];
BEGIN
    IF fa_es_propietario() THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_OP = 'INSERT' THEN
        IF NEW.ESTADO_COTIZACION <> 'C'
           OR (NEW.NUMERO_PEDIDO, NEW.VALOR_MOTIVO, NEW.OBS_CANCELACION, NEW.USUARIO_CANCELO, NEW.FECHA_CANCELO)
              IS DISTINCT FROM (NULL, NULL, NULL, NULL, NULL) THEN
            RAISE EXCEPTION 'Solo la generación del pedido y la anulación cambian el estado de la cotización %',
                NEW.NUMERO_COTIZACION;
        END IF;
        RETURN NEW;
    END IF;
    PERFORM fa_valida_cotizacion_abierta(OLD.ESTADO_COTIZACION, OLD.NUMERO_COTIZACION,
                                         CASE WHEN TG_OP = 'DELETE' THEN 'eliminar' ELSE 'modificar' END);
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;

    IF NEW.ESTADO_COTIZACION = 'X' THEN
        IF NOT (fa_tiene_derecho('AUT')
                OR (fa_tiene_derecho('OPE') AND upper(OLD.USUARIO_CREACION) = upper(session_user))) THEN
            IF fa_tiene_derecho('OPE') THEN
                RAISE EXCEPTION 'Usted no posee acceso para anular cotizaciones de otro usuario';
            END IF;
            RAISE EXCEPTION 'Usted no posee acceso para anular cotizaciones';
        END IF;
        NEW.VALOR_MOTIVO := fa_valida_motivo_anulacion(NEW.CODIGO_EMPRESA, 'SOLVT', NEW.VALOR_MOTIVO);
        NEW.OBS_CANCELACION := kvl_texto_opcional(NEW.OBS_CANCELACION, 'la observación de la anulación');
        NEW.USUARIO_CANCELO := session_user;
        NEW.FECHA_CANCELO := public.kvl_momento();
        -- The annulment changes nothing else of the quotation.
        IF to_jsonb(NEW) - v_anulacion <> to_jsonb(OLD) - v_anulacion THEN
            RAISE EXCEPTION 'La anulación de la cotización % no puede cambiar otros datos', OLD.NUMERO_COTIZACION;
        END IF;
        RETURN NEW;
    END IF;
    IF (NEW.ESTADO_COTIZACION, NEW.USUARIO_CREACION, NEW.FECHA_CREACION, NEW.NUMERO_PEDIDO, NEW.VALOR_MOTIVO,
        NEW.OBS_CANCELACION, NEW.USUARIO_CANCELO, NEW.FECHA_CANCELO)
       IS DISTINCT FROM
       (OLD.ESTADO_COTIZACION, OLD.USUARIO_CREACION, OLD.FECHA_CREACION, OLD.NUMERO_PEDIDO, OLD.VALOR_MOTIVO,
        OLD.OBS_CANCELACION, OLD.USUARIO_CANCELO, OLD.FECHA_CANCELO) THEN
        RAISE EXCEPTION 'Solo la generación del pedido y la anulación cambian el estado de la cotización %',
            OLD.NUMERO_COTIZACION;
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER FA_COTIZACION_ENC_PROTEGIDA
    BEFORE INSERT OR UPDATE OR DELETE ON FA_COTIZACION_ENC
    FOR EACH ROW EXECUTE FUNCTION fa_cotizacion_protegida();

DO $$
DECLARE
    v_tabla text;
BEGIN
    FOREACH v_tabla IN ARRAY ARRAY['fa_cotizacion_det', 'fa_cotizacion_nit', 'fa_cotizacion_descuento',
                                   'fa_cotizacion_obs'] LOOP
        EXECUTE format('CREATE OR REPLACE TRIGGER %I BEFORE INSERT OR UPDATE OR DELETE ON %I '
                       'FOR EACH ROW EXECUTE FUNCTION kvl_fila_de_documento_protegida(''fa_es_propietario'', '
                       '''fa_valida_cotizacion_abierta'', ''fa_cotizacion_enc'', ''estado_cotizacion'', '
                       '''codigo_empresa'', ''codigo_sucursal'', ''numero_cotizacion'')', v_tabla || '_protegida', v_tabla);
    END LOOP;
END $$;

CREATE OR REPLACE TRIGGER FA_COTIZACION_DET_SUMAS
    AFTER INSERT OR UPDATE OR DELETE ON FA_COTIZACION_DET
    FOR EACH ROW EXECUTE FUNCTION kvl_mantiene_sumas('fa_cotizacion_recalcula', 'codigo_empresa', 'codigo_sucursal',
                                                     'numero_cotizacion');

-- ---------------------------------------------------------------------------------------------
-- A quoted quotation becomes a sales order, in one unit of work, and answers the order's number.
-- The quotation is locked first, so of two conversions at once the second finds it converted. The
-- order is made by the order's own procedures (so it is numbered by FA_Correlativo 'P', priced
-- and totalled as an order, and needs the right to operate orders): dated today, with the
-- quotation's client, seller, terms, currency, rates and discounts, its lines in the order they
-- were entered, its billing identity, discount device and observation, and NUMERO_COTIZACION.
-- The quotation becomes "P" with the order's number.
CREATE OR REPLACE FUNCTION FA_Cotizacion_A_Pedido(
    p_codigo_empresa    char(5),
    p_codigo_sucursal   text,
    p_numero_cotizacion numeric)
RETURNS numeric LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    c        public.FA_COTIZACION_ENC;
    l        record;
    v_hoy    date;
    v_pedido numeric;
BEGIN
    PERFORM public.kvl_exige('OPE', p_codigo_empresa, 'Usted no posee acceso para operar pedidos');
    v_hoy := public.kvl_momento()::date;
    c := public.fa_bloquea_cotizacion(p_codigo_empresa, p_codigo_sucursal, p_numero_cotizacion, 'convertir en pedido');
    IF NOT EXISTS (SELECT 1 FROM public.FA_COTIZACION_DET
                    WHERE CODIGO_EMPRESA = c.CODIGO_EMPRESA AND CODIGO_SUCURSAL = c.CODIGO_SUCURSAL
                      AND NUMERO_COTIZACION = c.NUMERO_COTIZACION) THEN
        RAISE EXCEPTION 'La cotización % no tiene productos, no se puede generar el pedido', c.NUMERO_COTIZACION;
    END IF;

    v_pedido := public.abc_FA_PEDIDO_ENC(1, c.CODIGO_EMPRESA, rtrim(c.CODIGO_SUCURSAL), NULL, v_hoy, v_hoy, c.EXPORTACION,
                                         c.PORCENTAJE_IVA, c.DESCUENTO_CLIENTE, c.DESCUENTO_DISPOSITIVO,
                                         c.DESCUENTO_TRANSACCION, c.CODIGO_CLIENTE, c.CODIGO_CONDICION,
                                         c.CODIGO_NIVEL_PRECIO, c.CODIGO_VENDEDOR, c.CODIGO_MONEDA, c.TASA_CLIENTE,
                                         c.TASA_MONEDA_BASE, c.TASA_DOLAR, 0);
    FOR l IN SELECT CODIGO_PRODUCTO, rtrim(CODIGO_UM) AS um, CANTIDAD_UM
               FROM public.FA_COTIZACION_DET
              WHERE CODIGO_EMPRESA = c.CODIGO_EMPRESA AND CODIGO_SUCURSAL = c.CODIGO_SUCURSAL
                AND NUMERO_COTIZACION = c.NUMERO_COTIZACION AND CANTIDAD_UM > 0
              ORDER BY CORR_INGRESO LOOP
        PERFORM public.abc_FA_PEDIDO_DET(c.CODIGO_EMPRESA, rtrim(c.CODIGO_SUCURSAL), v_pedido,
                                         p_codigo_producto => l.CODIGO_PRODUCTO, p_codigo_um => l.um,
                                         p_cantidad_um => l.CANTIDAD_UM);
    END LOOP;
    INSERT INTO public.FA_PEDIDO_NIT (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, NIT_CLIENTE, NOMBRE_FACTURA,
                                      DIRECCION_FACTURA)
    SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, v_pedido, NIT_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA
      FROM public.FA_COTIZACION_NIT
     WHERE CODIGO_EMPRESA = c.CODIGO_EMPRESA AND CODIGO_SUCURSAL = c.CODIGO_SUCURSAL AND NUMERO_COTIZACION = c.NUMERO_COTIZACION;
    INSERT INTO public.FA_PEDIDO_DESCUENTO (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, CODIGO_DESCUENTO)
    SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, v_pedido, CODIGO_DESCUENTO
      FROM public.FA_COTIZACION_DESCUENTO
     WHERE CODIGO_EMPRESA = c.CODIGO_EMPRESA AND CODIGO_SUCURSAL = c.CODIGO_SUCURSAL AND NUMERO_COTIZACION = c.NUMERO_COTIZACION;
    INSERT INTO public.FA_PEDIDO_OBS (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, OBSERVACION_PEDIDO)
    SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, v_pedido, OBSERVACION_COTIZACION
      FROM public.FA_COTIZACION_OBS
     WHERE CODIGO_EMPRESA = c.CODIGO_EMPRESA AND CODIGO_SUCURSAL = c.CODIGO_SUCURSAL AND NUMERO_COTIZACION = c.NUMERO_COTIZACION;
    UPDATE public.FA_PEDIDO_ENC
       SET NUMERO_COTIZACION = c.NUMERO_COTIZACION
     WHERE CODIGO_EMPRESA = c.CODIGO_EMPRESA AND CODIGO_SUCURSAL = c.CODIGO_SUCURSAL AND NUMERO_PEDIDO = v_pedido;
    UPDATE public.FA_COTIZACION_ENC
       SET ESTADO_COTIZACION = 'P', NUMERO_PEDIDO = v_pedido
     WHERE CODIGO_EMPRESA = c.CODIGO_EMPRESA AND CODIGO_SUCURSAL = c.CODIGO_SUCURSAL
       AND NUMERO_COTIZACION = c.NUMERO_COTIZACION AND ESTADO_COTIZACION = 'C';
    RETURN v_pedido;
END $$;
