-- Sales returns: the header and lines while pending (the database prices the lines from the
-- source invoice and keeps the header's totals), the goods that may still come back from an
-- invoice, the annulment a login sends, and the authorisation, which puts the goods back into
-- stock once and records what was returned on the invoice.
-- Codes arrive as text while the key columns are char(n): the statements compare them as bpchar
-- so the keys' indexes serve.

-- A return found in the state p_estado (Null when it was not found) changes only while pending.
-- p_que: 'modificar', 'eliminar', 'autorizar', 'anular'.
CREATE OR REPLACE FUNCTION fa_valida_devolucion_pendiente(p_estado char(1), p_numero numeric, p_que text)
RETURNS void LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF p_estado IS NULL THEN
        RAISE EXCEPTION 'La devolución % que desea % no existe', p_numero, p_que;
    END IF;
    IF p_estado = 'A' THEN
        RAISE EXCEPTION 'La devolución % ya está autorizada, IMPOSIBLE EFECTUAR LA OPERACION', p_numero;
    END IF;
    IF p_estado = 'X' THEN
        RAISE EXCEPTION 'La devolución % está anulada, IMPOSIBLE EFECTUAR LA OPERACION', p_numero;
    END IF;
END $$;

-- The return a procedure writes into, checked in the conventional order (right, company, branch,
-- the return itself) and locked until the end of the transaction. The authorisation checks a
-- right of its own.
CREATE OR REPLACE FUNCTION fa_bloquea_devolucion(
    p_codigo_empresa    char(5),
    p_codigo_sucursal   text,
    p_numero_devolucion numeric,
    p_que               text DEFAULT 'modificar')
RETURNS public.FA_DEVOLUCION_ENC LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_sucursal text;
    e          public.FA_DEVOLUCION_ENC;
BEGIN
    -- A stored return is changed by its operators and by the authorisers (the form opens
    -- Modificar to either); the authorisation checks its right itself.
    IF p_que <> 'autorizar' THEN
        PERFORM public.fa_valida_opera_o_autoriza('Usted no posee acceso para operar devoluciones');
    END IF;
    v_sucursal := public.fa_valida_sucursal(p_codigo_empresa, p_codigo_sucursal);
    p_numero_devolucion := public.fa_valida_numero_documento(p_numero_devolucion, 'de la devolución');
    SELECT * INTO e FROM public.FA_DEVOLUCION_ENC
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar AND NUMERO_DEVOLUCION = p_numero_devolucion
       FOR UPDATE;
    PERFORM public.fa_valida_devolucion_pendiente(e.ESTADO_DEVOLUCION, p_numero_devolucion, p_que);
    PERFORM public.kvl_exige_creador_al_bloquear('fa_devolucion_enc', e.USUARIO_CREACION, p_que);
    RETURN e;
END $$;

-- ---------------------------------------------------------------------------------------------
-- What may still come back of a product sold on an invoice, in stock units: what its lines sold
-- less what was returned (DEVUELTO_ST, raised by authorisations), less what the product's lines
-- on other pending returns of the invoice hold (p_numero/p_codigo_um: the line being written,
-- which does not count against itself). Null when the invoice did not sell the product.
CREATE OR REPLACE FUNCTION fa_devolucion_pendiente(
    e                 public.FA_DEVOLUCION_ENC,
    p_codigo_producto text,
    p_codigo_um       text)
RETURNS numeric LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT sum(f.CANTIDAD_ST - f.DEVUELTO_ST)
           - coalesce((SELECT sum(d.CANTIDAD_ST)
                         FROM public.FA_DEVOLUCION_DET d
                         JOIN public.FA_DEVOLUCION_ENC o
                           ON o.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND o.CODIGO_SUCURSAL = d.CODIGO_SUCURSAL
                          AND o.NUMERO_DEVOLUCION = d.NUMERO_DEVOLUCION
                        WHERE o.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND o.ESTADO_DEVOLUCION = 'P'
                          AND o.FACTURA_SUCURSAL = e.FACTURA_SUCURSAL AND o.FACTURA_SERIE = e.FACTURA_SERIE
                          AND o.FACTURA_NUMERO = e.FACTURA_NUMERO AND d.CODIGO_PRODUCTO = p_codigo_producto
                          AND NOT (o.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND o.NUMERO_DEVOLUCION = e.NUMERO_DEVOLUCION
                                   AND d.CODIGO_UM = p_codigo_um::bpchar)), 0)
      FROM public.FA_FACTURA_DET f
     WHERE f.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND f.CODIGO_SUCURSAL = e.FACTURA_SUCURSAL
       AND f.CODIGO_SERIE = e.FACTURA_SERIE AND f.NUMERO_FACTURA = e.FACTURA_NUMERO
       AND f.CODIGO_PRODUCTO = p_codigo_producto
$$;

CREATE OR REPLACE FUNCTION fa_devolucion_excede(
    e                 public.FA_DEVOLUCION_ENC,
    p_codigo_producto text,
    p_cantidad_st     numeric,
    p_pendiente       numeric)
RETURNS void LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF p_cantidad_st > p_pendiente THEN
        RAISE EXCEPTION 'La cantidad a devolver del producto % (% en unidades de existencia) es mayor a la pendiente de devolver de la factura % de la serie % (%)',
            p_codigo_producto, round(p_cantidad_st, 5), e.FACTURA_NUMERO, rtrim(e.FACTURA_SERIE), round(greatest(p_pendiente, 0), 5);
    END IF;
END $$;

-- The price of a return line. Against an invoice, the goods come back at what the client paid:
-- the price of the invoice's line of the product (the one in the same unit, else the first),
-- per stock unit times the return unit's factor, moved from the invoice's currency into the
-- return's by both rates, with the invoice's product discount, transaction discount and VAT.
-- Without an invoice, at the branch's price list as an invoice of the return's values would be.
-- The values follow as an invoice line's (fa_valores_linea). Shared with the stores' returns
-- consolidated at the centre.
CREATE OR REPLACE FUNCTION fa_devolucion_precio(
    e                 public.FA_DEVOLUCION_ENC,
    p_codigo_producto text,
    p_codigo_um       text,
    p_cantidad_um     numeric,
    OUT pu numeric, OUT dp numeric, OUT pu_neto numeric, OUT pu_iva numeric, OUT vb numeric, OUT vdp numeric,
    OUT vdc numeric, OUT vn numeric, OUT vi numeric, OUT vt numeric)
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    r record;
BEGIN
    IF e.FACTURA_NUMERO IS NULL THEN
        SELECT p.pu, p.dp, p.pu_neto, p.pu_iva, p.vb, p.vdp, p.vdc, p.vn, p.vi, p.vt
          INTO pu, dp, pu_neto, pu_iva, vb, vdp, vdc, vn, vi, vt
          FROM public.fa_precios(e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.FECHA_DEVOLUCION, e.CODIGO_MONEDA, e.CODIGO_NIVEL_PRECIO,
                                 e.PORCENTAJE_IVA, e.EXPORTACION, e.DESCUENTO_TRANSACCION, e.TASA_MONEDA_BASE,
                                 jsonb_build_array(jsonb_build_object('producto', p_codigo_producto, 'um', p_codigo_um,
                                                                      'cantidad', p_cantidad_um, 'orden', 1))) p;
        RETURN;
    END IF;
    SELECT round(l.PRECIO_UM / lu.FACTOR_CONVERSION * u.FACTOR_CONVERSION * f.TASA_MONEDA_BASE / e.TASA_MONEDA_BASE, 5) AS precio,
           l.DESCUENTO_PRODUCTO, f.DESCUENTO_TRANSACCION,
           CASE WHEN f.EXPORTACION = 'S' OR pr.EXENTO_IVA = 'S' THEN 0 ELSE f.PORCENTAJE_IVA END AS iva
      INTO r
      FROM public.FA_FACTURA_ENC f
      JOIN public.FA_FACTURA_DET l
        ON l.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND l.CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
       AND l.CODIGO_SERIE = f.CODIGO_SERIE AND l.NUMERO_FACTURA = f.NUMERO_FACTURA
      JOIN public.IN_PRODUCTO_UM lu
        ON lu.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND lu.CODIGO_PRODUCTO = l.CODIGO_PRODUCTO AND lu.CODIGO_UM = l.CODIGO_UM
      JOIN public.IN_PRODUCTO_UM u
        ON u.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND u.CODIGO_PRODUCTO = l.CODIGO_PRODUCTO AND u.CODIGO_UM = p_codigo_um::bpchar
      JOIN public.IN_PRODUCTO pr ON pr.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND pr.CODIGO_PRODUCTO = l.CODIGO_PRODUCTO
     WHERE f.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND f.CODIGO_SUCURSAL = e.FACTURA_SUCURSAL
       AND f.CODIGO_SERIE = e.FACTURA_SERIE AND f.NUMERO_FACTURA = e.FACTURA_NUMERO
       AND l.CODIGO_PRODUCTO = p_codigo_producto
     ORDER BY l.CODIGO_UM = p_codigo_um::bpchar DESC, l.CORR_INGRESO
     LIMIT 1;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El producto % no fue vendido en la factura % de la serie %', p_codigo_producto, e.FACTURA_NUMERO,
            rtrim(e.FACTURA_SERIE);
    END IF;
    pu := r.precio;
    dp := r.DESCUENTO_PRODUCTO;
    SELECT v.pu_neto, v.pu_iva, v.vb, v.vdp, v.vdc, v.vn, v.vi, v.vt
      INTO pu_neto, pu_iva, vb, vdp, vdc, vn, vi, vt
      FROM public.fa_valores_linea(p_cantidad_um, r.precio, r.DESCUENTO_PRODUCTO, r.DESCUENTO_TRANSACCION, r.iva) v;
END $$;

-- ---------------------------------------------------------------------------------------------
-- Whoever writes a line of a pending return, the database gives it its stock quantity and its
-- values, and refuses more than the source invoice still has to give back of the product.
CREATE OR REPLACE FUNCTION fa_devolucion_linea() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    e        public.FA_DEVOLUCION_ENC;
    v_factor numeric;
    p        record;
BEGIN
    SELECT * INTO e FROM FA_DEVOLUCION_ENC
     WHERE CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND CODIGO_SUCURSAL = NEW.CODIGO_SUCURSAL
       AND NUMERO_DEVOLUCION = NEW.NUMERO_DEVOLUCION;
    IF NOT FOUND OR e.ESTADO_DEVOLUCION <> 'P' THEN
        RETURN NEW;
    END IF;
    SELECT FACTOR_CONVERSION INTO v_factor FROM IN_PRODUCTO_UM
     WHERE CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND CODIGO_PRODUCTO = NEW.CODIGO_PRODUCTO AND CODIGO_UM = NEW.CODIGO_UM;
    NEW.CANTIDAD_ST := round(NEW.CANTIDAD_UM * coalesce(v_factor, 0), 5);
    p := fa_devolucion_precio(e, NEW.CODIGO_PRODUCTO, NEW.CODIGO_UM, NEW.CANTIDAD_UM);
    IF e.FACTURA_NUMERO IS NOT NULL THEN
        PERFORM fa_devolucion_excede(e, NEW.CODIGO_PRODUCTO, NEW.CANTIDAD_ST,
                                     fa_devolucion_pendiente(e, NEW.CODIGO_PRODUCTO, NEW.CODIGO_UM));
    END IF;
    NEW.PRECIO_UM := p.pu;
    NEW.DESCUENTO_PRODUCTO := p.dp;
    NEW.PRECIO_UM_NETO := p.pu_neto;
    NEW.PRECIO_UM_IVA := p.pu_iva;
    NEW.VALOR_BRUTO := p.vb;
    NEW.VALOR_DESCUENTO_P := p.vdp;
    NEW.VALOR_DESCUENTO_C := p.vdc;
    NEW.VALOR_NETO := p.vn;
    NEW.VALOR_IVA := p.vi;
    NEW.VALOR_TOTAL := p.vt;
    -- Net and VAT credited each to cents, so the header's applied net and VAT add up to its total.
    NEW.TOTAL_APLICADO := round(p.vn * NEW.PORCENTAJE_APLICADO / 100, 2) + round(p.vi * NEW.PORCENTAJE_APLICADO / 100, 2);
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER FA_DEVOLUCION_DET_VALORES
    BEFORE INSERT OR UPDATE ON FA_DEVOLUCION_DET
    FOR EACH ROW EXECUTE FUNCTION fa_devolucion_linea();

-- The header's amounts are the sums of its lines, after any statement on them.
CREATE OR REPLACE FUNCTION fa_devolucion_recalcula(p_codigo_empresa char(5), p_codigo_sucursal char(5), p_numero numeric)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    UPDATE public.FA_DEVOLUCION_ENC e
       SET MONTO_BRUTO = s.vb, MONTO_DESCUENTO_P = s.vdp, MONTO_DESCUENTO_C = s.vdc, MONTO_NETO = s.vn, MONTO_IVA = s.vi,
           MONTO_TOTAL = s.vt, BRUTO_APLICADO = s.ab, DP_APLICADO = s.adp, DC_APLICADO = s.adc, NETO_APLICADO = s.an,
           IVA_APLICADO = s.ai, TOTAL_APLICADO = s.at
      FROM (SELECT coalesce(sum(VALOR_BRUTO), 0) AS vb, coalesce(sum(VALOR_DESCUENTO_P), 0) AS vdp,
                   coalesce(sum(VALOR_DESCUENTO_C), 0) AS vdc, coalesce(sum(VALOR_NETO), 0) AS vn,
                   coalesce(sum(VALOR_IVA), 0) AS vi, coalesce(sum(VALOR_TOTAL), 0) AS vt,
                   coalesce(sum(round(VALOR_BRUTO * PORCENTAJE_APLICADO / 100, 2)), 0) AS ab,
                   coalesce(sum(round(VALOR_DESCUENTO_P * PORCENTAJE_APLICADO / 100, 2)), 0) AS adp,
                   coalesce(sum(round(VALOR_DESCUENTO_C * PORCENTAJE_APLICADO / 100, 2)), 0) AS adc,
                   coalesce(sum(round(VALOR_NETO * PORCENTAJE_APLICADO / 100, 2)), 0) AS an,
                   coalesce(sum(round(VALOR_IVA * PORCENTAJE_APLICADO / 100, 2)), 0) AS ai,
                   coalesce(sum(TOTAL_APLICADO), 0) AS at
              FROM public.FA_DEVOLUCION_DET
             WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
               AND NUMERO_DEVOLUCION = p_numero) s
     WHERE e.CODIGO_EMPRESA = p_codigo_empresa AND e.CODIGO_SUCURSAL = p_codigo_sucursal AND e.NUMERO_DEVOLUCION = p_numero
       AND (e.MONTO_BRUTO, e.MONTO_DESCUENTO_P, e.MONTO_DESCUENTO_C, e.MONTO_NETO, e.MONTO_IVA, e.MONTO_TOTAL,
            e.BRUTO_APLICADO, e.DP_APLICADO, e.DC_APLICADO, e.NETO_APLICADO, e.IVA_APLICADO, e.TOTAL_APLICADO)
           IS DISTINCT FROM (s.vb, s.vdp, s.vdc, s.vn, s.vi, s.vt, s.ab, s.adp, s.adc, s.an, s.ai, s.at);
END $$;

-- The consolidation of the stores' returns writes the sums with the lines, and says so
-- (kvl.fa_sumas_escritas), which only the tables' owner is believed.
CREATE OR REPLACE TRIGGER FA_DEVOLUCION_DET_TOTALES
    AFTER INSERT OR UPDATE OR DELETE ON FA_DEVOLUCION_DET
    FOR EACH ROW
    WHEN (coalesce(pg_catalog.current_setting('kvl.fa_sumas_escritas', true), '') <> 'S'
          OR NOT pg_catalog.has_table_privilege(current_user, 'public.in_bodega_producto', 'UPDATE'))
    EXECUTE FUNCTION kvl_mantiene_sumas('fa_devolucion_recalcula', 'codigo_empresa', 'codigo_sucursal',
                                                     'numero_devolucion');

-- A header keeps its sums whatever a statement sends for them (as the owner, who alone recomputes them).
CREATE OR REPLACE FUNCTION fa_devolucion_encabezado_sumas() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM fa_devolucion_recalcula(NEW.CODIGO_EMPRESA, NEW.CODIGO_SUCURSAL, NEW.NUMERO_DEVOLUCION);
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER FA_DEVOLUCION_ENC_SUMAS
    AFTER INSERT OR UPDATE OF MONTO_BRUTO, MONTO_DESCUENTO_P, MONTO_DESCUENTO_C, MONTO_NETO, MONTO_IVA, MONTO_TOTAL,
                              BRUTO_APLICADO, DP_APLICADO, DC_APLICADO, NETO_APLICADO, IVA_APLICADO, TOTAL_APLICADO
    ON FA_DEVOLUCION_ENC
    FOR EACH ROW
    WHEN (coalesce(pg_catalog.current_setting('kvl.fa_sumas_escritas', true), '') <> 'S'
          OR NOT pg_catalog.has_table_privilege(current_user, 'public.in_bodega_producto', 'UPDATE'))
    EXECUTE FUNCTION fa_devolucion_encabezado_sumas();

-- ---------------------------------------------------------------------------------------------
-- A return's state moves only P to A (the authorisation, running as the tables' owner) and P to
-- X (the annulment the form sends as a plain statement: a login with the right to authorise, or
-- the return's creator with the right to operate, an active reason of type ANDEV; who and when
-- are the database's). Nothing else of a return that is no longer pending changes but its print
-- counter. Its rows follow it.
CREATE OR REPLACE FUNCTION fa_devolucion_protegida() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF fa_es_propietario() THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_OP = 'INSERT' THEN
        IF NEW.ESTADO_DEVOLUCION <> 'P'
           OR (NEW.USUARIO_AUTORIZACION, NEW.FECHA_AUTORIZACION, NEW.VALOR_MOTIVO, NEW.OBS_CANCELACION, NEW.USUARIO_CANCELO,
               NEW.FECHA_CANCELO) IS DISTINCT FROM (NULL, NULL, NULL, NULL, NULL, NULL) THEN
            RAISE EXCEPTION 'Solo la autorización y la anulación cambian el estado de la devolución %', NEW.NUMERO_DEVOLUCION;
        END IF;
        RETURN NEW;
    END IF;
    IF OLD.ESTADO_DEVOLUCION <> 'P'
       AND (TG_OP = 'DELETE' OR to_jsonb(NEW) - 'corr_impresion' <> to_jsonb(OLD) - 'corr_impresion') THEN
        PERFORM fa_valida_devolucion_pendiente(OLD.ESTADO_DEVOLUCION, OLD.NUMERO_DEVOLUCION,
                                               CASE WHEN TG_OP = 'DELETE' THEN 'eliminar' ELSE 'modificar' END);
    END IF;
    IF TG_OP = 'DELETE' OR OLD.ESTADO_DEVOLUCION <> 'P' THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;

    IF NEW.ESTADO_DEVOLUCION = 'X' THEN
        IF NOT (fa_tiene_derecho('AUT') OR (fa_tiene_derecho('OPE') AND OLD.USUARIO_CREACION = session_user)) THEN
            IF fa_tiene_derecho('OPE') THEN
                RAISE EXCEPTION 'Usted no posee acceso para anular devoluciones de otro usuario';
            END IF;
            RAISE EXCEPTION 'Usted no posee acceso para anular devoluciones';
        END IF;
        NEW.VALOR_MOTIVO := fa_valida_motivo_anulacion(NEW.CODIGO_EMPRESA, 'ANDEV', NEW.VALOR_MOTIVO);
        NEW.OBS_CANCELACION := kvl_texto_opcional(NEW.OBS_CANCELACION, 'la observación de la anulación');
        NEW.USUARIO_CANCELO := session_user;
        NEW.FECHA_CANCELO := public.kvl_momento();
        -- The annulment changes nothing else of the return.
        IF to_jsonb(NEW) - ARRAY['estado_devolucion', 'valor_motivo', 'obs_cancelacion', 'usuario_cancelo', 'fecha_cancelo']
           <> to_jsonb(OLD) - ARRAY['estado_devolucion', 'valor_motivo', 'obs_cancelacion', 'usuario_cancelo', 'fecha_cancelo'] THEN
            RAISE EXCEPTION 'La anulación de la devolución % no puede cambiar otros datos', OLD.NUMERO_DEVOLUCION;
        END IF;
        RETURN NEW;
    END IF;
    IF (NEW.ESTADO_DEVOLUCION, NEW.USUARIO_CREACION, NEW.FECHA_CREACION, NEW.USUARIO_AUTORIZACION, NEW.FECHA_AUTORIZACION,
        NEW.VALOR_MOTIVO, NEW.OBS_CANCELACION, NEW.USUARIO_CANCELO, NEW.FECHA_CANCELO)
       IS DISTINCT FROM
       (OLD.ESTADO_DEVOLUCION, OLD.USUARIO_CREACION, OLD.FECHA_CREACION, OLD.USUARIO_AUTORIZACION, OLD.FECHA_AUTORIZACION,
        OLD.VALOR_MOTIVO, OLD.OBS_CANCELACION, OLD.USUARIO_CANCELO, OLD.FECHA_CANCELO) THEN
        RAISE EXCEPTION 'Solo la autorización y la anulación cambian el estado de la devolución %', OLD.NUMERO_DEVOLUCION;
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER FA_DEVOLUCION_ENC_PROTEGIDA
    BEFORE INSERT OR UPDATE OR DELETE ON FA_DEVOLUCION_ENC
    FOR EACH ROW EXECUTE FUNCTION fa_devolucion_protegida();

-- Named so that it runs before FA_DEVOLUCION_DET_VALORES.
CREATE OR REPLACE TRIGGER FA_DEVOLUCION_DET_PROTEGIDA
    BEFORE INSERT OR UPDATE OR DELETE ON FA_DEVOLUCION_DET
    FOR EACH ROW EXECUTE FUNCTION kvl_fila_de_documento_protegida('fa_es_propietario', 'fa_valida_devolucion_pendiente',
                                                                  'fa_devolucion_enc', 'estado_devolucion', 'codigo_empresa',
                                                                  'codigo_sucursal', 'numero_devolucion');
CREATE OR REPLACE TRIGGER FA_DEVOLUCION_OBS_PROTEGIDA
    BEFORE INSERT OR UPDATE OR DELETE ON FA_DEVOLUCION_OBS
    FOR EACH ROW EXECUTE FUNCTION kvl_fila_de_documento_protegida('fa_es_propietario', 'fa_valida_devolucion_pendiente',
                                                                  'fa_devolucion_enc', 'estado_devolucion', 'codigo_empresa',
                                                                  'codigo_sucursal', 'numero_devolucion');

-- ---------------------------------------------------------------------------------------------
-- The source invoice a return names: none, or branch, series and number of a posted invoice of
-- the company (a pending invoice has given nothing, an annulled one took its goods back).
CREATE OR REPLACE FUNCTION fa_devolucion_factura(
    p_codigo_empresa   char(5),
    p_factura_sucursal text,
    p_factura_serie    text,
    p_factura_numero   numeric,
    OUT sucursal text,
    OUT serie    text,
    OUT cliente  integer)
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_llave  record;
    v_estado char(1);
BEGIN
    IF kvl_es_invisible(p_factura_sucursal) AND kvl_es_invisible(p_factura_serie) AND p_factura_numero IS NULL THEN
        RETURN;
    END IF;
    IF kvl_es_invisible(p_factura_sucursal) OR kvl_es_invisible(p_factura_serie) OR p_factura_numero IS NULL THEN
        RAISE EXCEPTION 'Debe indicar la serie, el número y la sucursal de la factura';
    END IF;
    v_llave := fa_valida_llave(p_codigo_empresa, p_factura_sucursal, p_factura_serie, p_factura_numero);
    sucursal := v_llave.sucursal;
    serie := v_llave.serie;
    SELECT ESTADO_FACTURA, CODIGO_CLIENTE INTO v_estado, cliente
      FROM FA_FACTURA_ENC
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = sucursal::bpchar AND CODIGO_SERIE = serie::bpchar
       AND NUMERO_FACTURA = p_factura_numero;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La factura % de la serie % no existe en la sucursal %', p_factura_numero, serie, sucursal;
    END IF;
    IF v_estado = 'P' THEN
        RAISE EXCEPTION 'La factura % de la serie % no ha sido facturada, no se puede devolver', p_factura_numero, serie;
    END IF;
    IF v_estado = 'X' THEN
        RAISE EXCEPTION 'La factura % de la serie % está anulada, no se puede devolver', p_factura_numero, serie;
    END IF;
END $$;

-- The header of a return (p_modo_abc 1 add, 2 delete, 3 modify), with the parameters in the order
-- the form sends them. 1 creates it pending, with its creator and the date of its creation, under
-- the number FA_Correlativo gave in the same transaction (a number not sent is drawn here; one
-- the counter has not given, or one already stored, is refused); the source invoice is required
-- unless the invoicing parameters make it optional, and the client is the invoice's. 3 changes a
-- pending return's data (its source invoice and client stay) and prices its lines again; 2
-- deletes a pending return with its lines and observation. The state, the amounts and the
-- authorisation are the database's. Answers the return's number.
CREATE OR REPLACE FUNCTION abc_FA_DEVOLUCION_ENC(
    p_modo_abc              integer,
    p_codigo_empresa        char(5),
    p_codigo_sucursal       text,
    p_numero_devolucion     numeric DEFAULT NULL,
    p_fecha_devolucion      date    DEFAULT NULL,
    p_fecha_contabilidad    date    DEFAULT NULL,
    p_costo_a_devolver      text    DEFAULT NULL,
    p_factura_sucursal      text    DEFAULT NULL,
    p_factura_numero        numeric DEFAULT NULL,
    p_factura_serie         text    DEFAULT NULL,
    p_exportacion           text    DEFAULT 'N',
    p_porcentaje_iva        numeric DEFAULT NULL,
    p_descuento_cliente     numeric DEFAULT NULL,
    p_descuento_dispositivo numeric DEFAULT NULL,
    p_descuento_transaccion numeric DEFAULT NULL,
    p_codigo_cliente        numeric DEFAULT NULL,
    p_codigo_nivel_precio   text    DEFAULT NULL,
    p_codigo_vendedor       text    DEFAULT NULL,
    p_codigo_moneda         text    DEFAULT NULL,
    p_tasa_cliente          numeric DEFAULT NULL,
    p_tasa_moneda_base      numeric DEFAULT NULL,
    p_tasa_dolar            numeric DEFAULT NULL)
RETURNS numeric LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_sucursal  text;
    e           public.FA_DEVOLUCION_ENC;
    v_factura   record;
    v_parametro record;
    v_condicion text;
    v_efectivo  numeric;
    v_contable  date := p_fecha_contabilidad;
BEGIN
    PERFORM kvl_valida_modo(p_modo_abc);
    IF p_modo_abc <> 1 THEN
        e := fa_bloquea_devolucion(p_codigo_empresa, p_codigo_sucursal, p_numero_devolucion,
                                   CASE p_modo_abc WHEN 2 THEN 'eliminar' ELSE 'modificar' END);
        v_sucursal := rtrim(e.CODIGO_SUCURSAL);
    ELSE
        PERFORM kvl_valida_derecho('OPE', 'Usted no posee acceso para operar devoluciones');
        v_sucursal := fa_valida_sucursal(p_codigo_empresa, p_codigo_sucursal);
    END IF;
    IF p_modo_abc = 2 THEN
        DELETE FROM FA_DEVOLUCION_DET
         WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND NUMERO_DEVOLUCION = e.NUMERO_DEVOLUCION;
        DELETE FROM FA_DEVOLUCION_OBS
         WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND NUMERO_DEVOLUCION = e.NUMERO_DEVOLUCION;
        DELETE FROM FA_DEVOLUCION_ENC
         WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND NUMERO_DEVOLUCION = e.NUMERO_DEVOLUCION;
        RETURN e.NUMERO_DEVOLUCION;
    END IF;

    -- The return form keeps no accounting date: the return's own date stands in for the check.
    SELECT * INTO p_fecha_devolucion, v_contable, p_exportacion, p_porcentaje_iva, p_descuento_cliente,
                  p_descuento_dispositivo, p_descuento_transaccion, p_codigo_cliente, v_condicion,
                  p_codigo_nivel_precio, p_codigo_vendedor, p_codigo_moneda, p_tasa_cliente, p_tasa_moneda_base,
                  p_tasa_dolar, v_efectivo
      FROM fa_valida_encabezado(p_codigo_empresa, 'de la devolución', p_fecha_devolucion,
                                coalesce(p_fecha_contabilidad, p_fecha_devolucion), p_exportacion, p_porcentaje_iva,
                                p_descuento_cliente, p_descuento_dispositivo, p_descuento_transaccion, p_codigo_cliente, NULL,
                                p_codigo_nivel_precio, p_codigo_vendedor, p_codigo_moneda, p_tasa_cliente, p_tasa_moneda_base,
                                p_tasa_dolar, 0);
    SELECT COSTO_A_DEVOLVER, FACTURA_EN_DEVOLUCION INTO v_parametro FROM FA_PARAMETRO WHERE CODIGO_EMPRESA = p_codigo_empresa;
    p_costo_a_devolver := kvl_valida_opcion(upper(p_costo_a_devolver), ARRAY['A', 'O'], NULL,
                                            'El costo a devolver debe ser A (actual) u O (original)');
    IF p_costo_a_devolver IS NULL THEN
        RAISE EXCEPTION 'Debe indicar el costo a devolver';
    END IF;
    IF v_parametro.COSTO_A_DEVOLVER IN ('A', 'O') AND p_costo_a_devolver <> v_parametro.COSTO_A_DEVOLVER THEN
        RAISE EXCEPTION 'Los parámetros de facturación fijan el costo a devolver en %', v_parametro.COSTO_A_DEVOLVER;
    END IF;

    IF p_modo_abc = 3 THEN
        v_factura := fa_devolucion_factura(p_codigo_empresa, p_factura_sucursal, p_factura_serie, p_factura_numero);
        IF (v_factura.sucursal, v_factura.serie, p_factura_numero, p_codigo_cliente)
           IS DISTINCT FROM (rtrim(e.FACTURA_SUCURSAL), rtrim(e.FACTURA_SERIE), e.FACTURA_NUMERO, e.CODIGO_CLIENTE::numeric) THEN
            RAISE EXCEPTION 'La factura y el cliente de la devolución % no pueden cambiarse', e.NUMERO_DEVOLUCION;
        END IF;
        UPDATE FA_DEVOLUCION_ENC
           SET FECHA_DEVOLUCION = p_fecha_devolucion, FECHA_CONTABILIDAD = p_fecha_contabilidad,
               COSTO_A_DEVOLVER = p_costo_a_devolver, EXPORTACION = p_exportacion, PORCENTAJE_IVA = p_porcentaje_iva,
               DESCUENTO_CLIENTE = p_descuento_cliente, DESCUENTO_DISPOSITIVO = p_descuento_dispositivo,
               DESCUENTO_TRANSACCION = p_descuento_transaccion, CODIGO_NIVEL_PRECIO = p_codigo_nivel_precio,
               CODIGO_VENDEDOR = p_codigo_vendedor, CODIGO_MONEDA = p_codigo_moneda, TASA_MONEDA_BASE = p_tasa_moneda_base,
               TASA_CLIENTE = p_tasa_cliente, TASA_DOLAR = p_tasa_dolar
         WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND NUMERO_DEVOLUCION = e.NUMERO_DEVOLUCION;
        -- Every line takes the header's values again (its trigger prices it).
        UPDATE FA_DEVOLUCION_DET SET CANTIDAD_UM = CANTIDAD_UM
         WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND NUMERO_DEVOLUCION = e.NUMERO_DEVOLUCION;
        RETURN e.NUMERO_DEVOLUCION;
    END IF;

    v_factura := fa_devolucion_factura(p_codigo_empresa, p_factura_sucursal, p_factura_serie, p_factura_numero);
    IF v_factura.serie IS NULL AND coalesce(v_parametro.FACTURA_EN_DEVOLUCION, 'R') <> 'O' THEN
        RAISE EXCEPTION 'Debe indicar la factura de la que proviene la devolución';
    END IF;
    IF v_factura.serie IS NOT NULL AND p_codigo_cliente <> v_factura.cliente THEN
        RAISE EXCEPTION 'El cliente de la devolución debe ser el de la factura (%)', v_factura.cliente;
    END IF;
    p_numero_devolucion := fa_numero_documento_nuevo(p_codigo_empresa, v_sucursal, 'D', p_numero_devolucion,
                                                     'de la devolución', 'devolución');
    BEGIN
        INSERT INTO FA_DEVOLUCION_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, FECHA_DEVOLUCION, FECHA_CONTABILIDAD,
                                       ESTADO_DEVOLUCION, USUARIO_CREACION, FECHA_CREACION, COSTO_A_DEVOLVER, FACTURA_SUCURSAL,
                                       FACTURA_SERIE, FACTURA_NUMERO, EXPORTACION, PORCENTAJE_IVA, DESCUENTO_CLIENTE,
                                       DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION, CODIGO_CLIENTE, CODIGO_NIVEL_PRECIO,
                                       CODIGO_VENDEDOR, CODIGO_MONEDA, TASA_MONEDA_BASE, TASA_CLIENTE, TASA_DOLAR)
        VALUES (p_codigo_empresa, v_sucursal, p_numero_devolucion, p_fecha_devolucion, p_fecha_contabilidad, 'P', session_user,
                public.kvl_momento(), p_costo_a_devolver, v_factura.sucursal, v_factura.serie,
                CASE WHEN v_factura.serie IS NOT NULL THEN p_factura_numero END, p_exportacion, p_porcentaje_iva,
                p_descuento_cliente, p_descuento_dispositivo, p_descuento_transaccion, p_codigo_cliente, p_codigo_nivel_precio,
                p_codigo_vendedor, p_codigo_moneda, p_tasa_moneda_base, p_tasa_cliente, p_tasa_dolar);
    EXCEPTION WHEN unique_violation THEN
        RAISE EXCEPTION 'La devolución % ya existe en la sucursal %', p_numero_devolucion, v_sucursal;
    END;
    RETURN p_numero_devolucion;
END $$;

-- A line of a pending return, with the parameters in the order the form sends them: the line of
-- that product and unit is created or takes what is sent; a quantity of 0 removes it. The goods
-- come into a location of one of the branch's active warehouses, in a state of type ESTME (or
-- none); the percentage credited is the company's unless its parameters let the user choose. The
-- header's values the form repeats are not read: the return saved in the same transaction, and
-- its source invoice, price the line (fa_devolucion_linea), which never gives back more than the
-- invoice still has to give back.
CREATE OR REPLACE FUNCTION abc_FA_DEVOLUCION_DET(
    p_codigo_empresa      char(5),
    p_codigo_sucursal     text,
    p_numero_devolucion   numeric DEFAULT NULL,
    p_codigo_cliente      numeric DEFAULT NULL,
    p_codigo_moneda       text    DEFAULT NULL,
    p_fecha_devolucion    date    DEFAULT NULL,
    p_exportacion         text    DEFAULT NULL,
    p_codigo_nivel        text    DEFAULT NULL,
    p_descuento_tran      numeric DEFAULT NULL,
    p_porc_iva            numeric DEFAULT NULL,
    p_costo_a_devolver    text    DEFAULT NULL,
    p_factura_sucursal    text    DEFAULT NULL,
    p_factura_serie       text    DEFAULT NULL,
    p_factura_numero      numeric DEFAULT NULL,
    p_codigo_producto     text    DEFAULT NULL,
    p_codigo_um           text    DEFAULT NULL,
    p_codigo_bodega       text    DEFAULT NULL,
    p_codigo_ubica        text    DEFAULT NULL,
    p_cantidad_um         numeric DEFAULT NULL,
    p_porcentaje_aplicado numeric DEFAULT NULL,
    p_valor_motivo        text    DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    e          public.FA_DEVOLUCION_ENC;
    v_factor   numeric;
    v_estado   char(1);
    v_tipo     char(1);
    v_omision  numeric;
    v_opcional char(1);
BEGIN
    e := fa_bloquea_devolucion(p_codigo_empresa, p_codigo_sucursal, p_numero_devolucion);
    -- The header's percentage that the caller repeats here is not read, but a bad one is refused.
    PERFORM kvl_valida_porcentaje(p_descuento_tran, 'el descuento aplicado en la transacción');
    p_codigo_producto := kvl_normaliza_codigo(p_codigo_producto, 'del producto', 30);
    SELECT t.TIPO_PRODUCTO INTO v_tipo
      FROM IN_PRODUCTO p
      LEFT JOIN IN_TIPO_PRODUCTO t ON t.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND t.CODIGO_TIPO_PROD = p.CODIGO_TIPO_PROD
     WHERE p.CODIGO_EMPRESA = p_codigo_empresa AND p.CODIGO_PRODUCTO = p_codigo_producto;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El producto % no existe', p_codigo_producto;
    END IF;
    IF v_tipo = 'S' THEN
        RAISE EXCEPTION 'El producto % es un servicio, no se puede devolver', p_codigo_producto;
    END IF;
    p_codigo_um := kvl_normaliza_codigo(p_codigo_um, 'de la unidad de medida');
    SELECT FACTOR_CONVERSION INTO v_factor
      FROM IN_PRODUCTO_UM
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = p_codigo_producto AND CODIGO_UM = p_codigo_um::bpchar;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El producto % no tiene la unidad de medida %', p_codigo_producto, p_codigo_um;
    END IF;
    PERFORM kvl_valida_cantidad_linea(p_codigo_producto, p_cantidad_um, v_factor);
    PERFORM kvl_valida_decimales_cantidad(p_codigo_empresa, p_codigo_producto, p_cantidad_um);
    IF p_cantidad_um = 0 THEN
        DELETE FROM FA_DEVOLUCION_DET
         WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND NUMERO_DEVOLUCION = e.NUMERO_DEVOLUCION
           AND CODIGO_PRODUCTO = p_codigo_producto AND CODIGO_UM = p_codigo_um::bpchar;
        RETURN;
    END IF;

    p_codigo_bodega := kvl_normaliza_codigo(p_codigo_bodega, 'de la bodega');
    p_codigo_ubica := kvl_normaliza_codigo(p_codigo_ubica, 'de la ubicación', 10);
    PERFORM fa_valida_bodega_sucursal(e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, p_codigo_bodega, p_codigo_ubica);
    p_valor_motivo := kvl_codigo_opcional(p_valor_motivo, 'del estado de la mercadería', 5);
    IF p_valor_motivo IS NOT NULL THEN
        SELECT ESTADO_MOTIVO INTO v_estado FROM GN_MOTIVO
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND TIPO_MOTIVO = 'ESTME' AND VALOR_MOTIVO = p_valor_motivo::bpchar;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'El estado de la mercadería % no existe', p_valor_motivo;
        END IF;
        IF v_estado <> 'A' THEN
            RAISE EXCEPTION 'El estado de la mercadería % está inactivo', p_valor_motivo;
        END IF;
    END IF;
    SELECT PORCENTAJE_DEVOLUCION, PORCENTAJE_OPCIONAL INTO v_omision, v_opcional
      FROM FA_PARAMETRO WHERE CODIGO_EMPRESA = p_codigo_empresa;
    IF v_opcional = 'S' THEN
        p_porcentaje_aplicado := kvl_valida_porcentaje(coalesce(p_porcentaje_aplicado, v_omision), 'el porcentaje aplicado');
    ELSE
        p_porcentaje_aplicado := coalesce(v_omision, 100);
    END IF;

    INSERT INTO FA_DEVOLUCION_DET AS d (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, CODIGO_PRODUCTO, CODIGO_UM, CANTIDAD_UM,
                                        PORCENTAJE_APLICADO, VALOR_MOTIVO, CODIGO_BODEGA, CODIGO_UBICA)
    VALUES (e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.NUMERO_DEVOLUCION, p_codigo_producto, p_codigo_um, p_cantidad_um,
            p_porcentaje_aplicado, p_valor_motivo, p_codigo_bodega, p_codigo_ubica)
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, CODIGO_PRODUCTO, CODIGO_UM)
    DO UPDATE SET CANTIDAD_UM = EXCLUDED.CANTIDAD_UM, PORCENTAJE_APLICADO = EXCLUDED.PORCENTAJE_APLICADO,
                  VALOR_MOTIVO = EXCLUDED.VALOR_MOTIVO, CODIGO_BODEGA = EXCLUDED.CODIGO_BODEGA, CODIGO_UBICA = EXCLUDED.CODIGO_UBICA;
END $$;

-- ---------------------------------------------------------------------------------------------
-- The goods of a return come back into stock, once, through the stock model, and the documents
-- are recorded in FA_DEVOLUCION_INV_REF. At the current cost ('A'): per warehouse of its lines,
-- one authorised entry movement of the type TMOV_ENT_DEVOL, valued at each product's cost in that
-- warehouse, listed under "DE" with branch and number. At the original cost ('O'): one receipt
-- with cost of the type TIPO_INGRESO_DEVOL from the supplier PROV_INGRESO_DEVOL, each product at
-- the cost its invoice's lines left at (the current cost when it names none), authorised by
-- in_ingreso_autoriza (which moves the average costs). Runs as the tables' owner; the callers
-- check the rights and the state. Shared with the stores' returns consolidated at the centre.
CREATE OR REPLACE FUNCTION fa_devolucion_ingresa(e public.FA_DEVOLUCION_ENC)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_param  record;
    v_tipo   char(5);
    v_bodega char(5);
    v_numero integer;
    v_corr   integer := 0;
BEGIN
    -- A login reaches the receipts' authorisation on its own: only the owner's functions post a return.
    IF NOT public.fa_es_propietario() THEN
        RAISE EXCEPTION 'Usted no posee acceso para afectar la existencia directamente';
    END IF;
    SELECT * INTO v_param FROM public.FA_PARAMETRO WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA;
    IF e.COSTO_A_DEVOLVER = 'A' THEN
        v_tipo := public.fa_tipo_movimiento(e.CODIGO_EMPRESA, v_param.TMOV_ENT_DEVOL, 'E', 'de entrada por devolución');
        FOR v_bodega IN SELECT DISTINCT CODIGO_BODEGA FROM public.FA_DEVOLUCION_DET
                         WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                           AND NUMERO_DEVOLUCION = e.NUMERO_DEVOLUCION ORDER BY 1 LOOP
            v_numero := public.in_genera_autorizado(
                e.CODIGO_EMPRESA, v_bodega, v_tipo, e.FECHA_DEVOLUCION, e.FECHA_CONTABILIDAD,
                'Devolución ' || rtrim(e.CODIGO_SUCURSAL) || '-' || e.NUMERO_DEVOLUCION,
                ARRAY(SELECT public.in_linea_generada(
                                 d.CODIGO_UBICA, d.CODIGO_PRODUCTO, d.CODIGO_UM, d.CANTIDAD_UM, 0, d.CANTIDAD_ST, 0,
                                 round(d.CANTIDAD_ST * public.in_costo_producto(e.CODIGO_EMPRESA, v_bodega, d.CODIGO_PRODUCTO), 4))
                        FROM public.FA_DEVOLUCION_DET d
                       WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                         AND d.NUMERO_DEVOLUCION = e.NUMERO_DEVOLUCION AND d.CODIGO_BODEGA = v_bodega),
                'DE', rtrim(e.CODIGO_SUCURSAL), e.NUMERO_DEVOLUCION::text, NULL);
            v_corr := v_corr + 1;
            INSERT INTO public.FA_DEVOLUCION_INV_REF (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, CORRELATIVO,
                                                      MOVIMIENTO_BODEGA, MOVIMIENTO_TIPO, MOVIMIENTO_NUMERO)
            VALUES (e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.NUMERO_DEVOLUCION, v_corr, v_bodega, v_tipo, v_numero);
        END LOOP;
        RETURN;
    END IF;

    IF nullif(btrim(v_param.TIPO_INGRESO_DEVOL), '') IS NULL THEN
        RAISE EXCEPTION 'Debe indicar en los parámetros de facturación el tipo de ingreso de las devoluciones';
    END IF;
    IF v_param.PROV_INGRESO_DEVOL IS NULL THEN
        RAISE EXCEPTION 'Debe indicar en los parámetros de facturación el proveedor de los ingresos por devolución';
    END IF;
    v_tipo := v_param.TIPO_INGRESO_DEVOL;
    PERFORM public.in_valida_sucursal_tipo_ingreso(e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, v_tipo, true);
    INSERT INTO public.IN_CORRELATIVO_INGRESO AS c (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, ULTIMO_NUM_INGRESO)
    VALUES (e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, v_tipo, 1)
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO)
    DO UPDATE SET ULTIMO_NUM_INGRESO = c.ULTIMO_NUM_INGRESO + 1
    RETURNING ULTIMO_NUM_INGRESO INTO v_numero;
    INSERT INTO public.IN_INGRESO_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO, CODIGO_PROVEEDOR,
                                       FECHA_INGRESO, FECHA_CONTABILIDAD, OBSERVACION)
    VALUES (e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, v_tipo, v_numero, v_param.PROV_INGRESO_DEVOL, e.FECHA_DEVOLUCION,
            e.FECHA_CONTABILIDAD, left('Devolución ' || rtrim(e.CODIGO_SUCURSAL) || '-' || e.NUMERO_DEVOLUCION, 80));
    INSERT INTO public.IN_INGRESO_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO, CODIGO_BODEGA,
                                       CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, CANTIDAD_PRODUCTO_UM, COSTO_UNITARIO_COMPRA,
                                       TOTAL_LINEA_COMPRA)
    SELECT e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, v_tipo, v_numero, d.CODIGO_BODEGA, d.CODIGO_UBICA, d.CODIGO_PRODUCTO, d.CODIGO_UM,
           d.CANTIDAD_UM, c.costo, d.CANTIDAD_UM * c.costo
      FROM public.FA_DEVOLUCION_DET d
      JOIN public.IN_PRODUCTO_UM u
        ON u.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND u.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO AND u.CODIGO_UM = d.CODIGO_UM
     CROSS JOIN LATERAL (
           SELECT round(u.FACTOR_CONVERSION * coalesce(
                      (SELECT sum(f.COSTO_ST * f.CANTIDAD_ST) / nullif(sum(f.CANTIDAD_ST), 0)
                         FROM public.FA_FACTURA_DET f
                        WHERE f.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND f.CODIGO_SUCURSAL = e.FACTURA_SUCURSAL
                          AND f.CODIGO_SERIE = e.FACTURA_SERIE AND f.NUMERO_FACTURA = e.FACTURA_NUMERO
                          AND f.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO),
                      public.in_costo_producto(e.CODIGO_EMPRESA, d.CODIGO_BODEGA, d.CODIGO_PRODUCTO)), 10) AS costo) c
     WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
       AND d.NUMERO_DEVOLUCION = e.NUMERO_DEVOLUCION;
    PERFORM public.in_ingreso_autoriza(e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, v_tipo, v_numero);
    INSERT INTO public.FA_DEVOLUCION_INV_REF (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, CORRELATIVO, INGRESO_TIPO,
                                              INGRESO_NUMERO)
    VALUES (e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.NUMERO_DEVOLUCION, 1, v_tipo, v_numero);
END $$;

-- The authorisation of a locked pending return: it must have lines; the lines of its source
-- invoice are locked (so two returns of one invoice authorise one after the other) and must still
-- hold what the return gives back, product by product; the goods come back into stock once
-- (fa_devolucion_ingresa); the invoice's lines count them as returned, each product's lines
-- filled in their order; the return becomes authorised with who and when. The callers check the
-- rights and run as the tables' owner. Shared with the stores' returns consolidated at the centre.
CREATE OR REPLACE FUNCTION fa_devolucion_autoriza(e public.FA_DEVOLUCION_ENC)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    r record;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM public.FA_DEVOLUCION_DET
                    WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                      AND NUMERO_DEVOLUCION = e.NUMERO_DEVOLUCION) THEN
        RAISE EXCEPTION 'La devolución % no tiene productos que autorizar', e.NUMERO_DEVOLUCION;
    END IF;

    IF e.FACTURA_NUMERO IS NOT NULL THEN
        PERFORM 1 FROM public.FA_FACTURA_DET
          WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.FACTURA_SUCURSAL
            AND CODIGO_SERIE = e.FACTURA_SERIE AND NUMERO_FACTURA = e.FACTURA_NUMERO
          ORDER BY CODIGO_PRODUCTO, CODIGO_UM FOR UPDATE;
        -- A new statement: it sees what an authorisation that held the lines before has committed.
        FOR r IN SELECT d.CODIGO_PRODUCTO, sum(d.CANTIDAD_ST) AS st,
                        (SELECT coalesce(sum(f.CANTIDAD_ST - f.DEVUELTO_ST), 0) FROM public.FA_FACTURA_DET f
                          WHERE f.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND f.CODIGO_SUCURSAL = e.FACTURA_SUCURSAL
                            AND f.CODIGO_SERIE = e.FACTURA_SERIE AND f.NUMERO_FACTURA = e.FACTURA_NUMERO
                            AND f.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO) AS pendiente
                   FROM public.FA_DEVOLUCION_DET d
                  WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                    AND d.NUMERO_DEVOLUCION = e.NUMERO_DEVOLUCION
                  GROUP BY d.CODIGO_PRODUCTO ORDER BY d.CODIGO_PRODUCTO LOOP
            PERFORM public.fa_devolucion_excede(e, r.CODIGO_PRODUCTO, r.st, r.pendiente);
        END LOOP;
    END IF;

    PERFORM public.fa_devolucion_ingresa(e);

    IF e.FACTURA_NUMERO IS NOT NULL THEN
        UPDATE public.FA_FACTURA_DET f
           SET DEVUELTO_ST = f.DEVUELTO_ST + x.toma
          FROM (SELECT l.CODIGO_PRODUCTO, l.CODIGO_UM,
                       least(l.CANTIDAD_ST - l.DEVUELTO_ST,
                             greatest(t.st - coalesce(sum(l.CANTIDAD_ST - l.DEVUELTO_ST)
                                                      OVER (PARTITION BY l.CODIGO_PRODUCTO ORDER BY l.CORR_INGRESO
                                                            ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0), 0)) AS toma
                  FROM public.FA_FACTURA_DET l
                  JOIN (SELECT CODIGO_PRODUCTO, sum(CANTIDAD_ST) AS st FROM public.FA_DEVOLUCION_DET
                         WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                           AND NUMERO_DEVOLUCION = e.NUMERO_DEVOLUCION
                         GROUP BY CODIGO_PRODUCTO) t ON t.CODIGO_PRODUCTO = l.CODIGO_PRODUCTO
                 WHERE l.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND l.CODIGO_SUCURSAL = e.FACTURA_SUCURSAL
                   AND l.CODIGO_SERIE = e.FACTURA_SERIE AND l.NUMERO_FACTURA = e.FACTURA_NUMERO) x
         WHERE f.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND f.CODIGO_SUCURSAL = e.FACTURA_SUCURSAL
           AND f.CODIGO_SERIE = e.FACTURA_SERIE AND f.NUMERO_FACTURA = e.FACTURA_NUMERO
           AND f.CODIGO_PRODUCTO = x.CODIGO_PRODUCTO AND f.CODIGO_UM = x.CODIGO_UM AND x.toma > 0;
    END IF;

    UPDATE public.FA_DEVOLUCION_ENC
       SET ESTADO_DEVOLUCION = 'A', USUARIO_AUTORIZACION = session_user, FECHA_AUTORIZACION = public.kvl_momento()
     WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
       AND NUMERO_DEVOLUCION = e.NUMERO_DEVOLUCION AND ESTADO_DEVOLUCION = 'P';
END $$;

-- Authorisation of a return, in one transaction: the return is locked and must be pending; then
-- fa_devolucion_autoriza. Runs as the tables' owner after checking the caller's right to
-- authorise.
CREATE OR REPLACE FUNCTION FA_Autoriza_Devolucion(
    p_codigo_empresa    char(5),
    p_codigo_sucursal   text,
    p_numero_devolucion numeric)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_exige('AUT', p_codigo_empresa, 'Usted no posee acceso para autorizar devoluciones');
    PERFORM public.fa_devolucion_autoriza(
        public.fa_bloquea_devolucion(p_codigo_empresa, p_codigo_sucursal, p_numero_devolucion, 'autorizar'));
END $$;

-- Counts one printed copy of a return, for every user of its company: the reprint is open to all of
-- them, while only the rights that write returns hold the table's grants. False when the return has
-- no lines (nothing is counted: the form refuses to print it).
CREATE OR REPLACE FUNCTION FA_Cuenta_Impresion_Devolucion(
    p_codigo_empresa    bpchar,
    p_codigo_sucursal   bpchar,
    p_numero_devolucion numeric)
RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_exige('empresa', p_codigo_empresa);
    IF NOT EXISTS (SELECT 1 FROM public.FA_DEVOLUCION_DET
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
                      AND NUMERO_DEVOLUCION = p_numero_devolucion) THEN
        RETURN false;
    END IF;
    UPDATE public.FA_DEVOLUCION_ENC SET CORR_IMPRESION = COALESCE(CORR_IMPRESION, 0) + 1
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
       AND NUMERO_DEVOLUCION = p_numero_devolucion;
    RETURN true;
END $$;
