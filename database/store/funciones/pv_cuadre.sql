-- The cash closing of a point of sale, in the caller's transaction: the count the cashier typed is
-- checked first; then the point's row is locked (two closings of one point wait for each other and
-- the second finds nothing left to take), the closing takes the next number of the point, stamps
-- the point's invoiced and annulled transactions that no closing holds, and writes per drawer
-- currency what the point's own documents report, what was counted, the other payment types and
-- the bank deposit. Runs as the tables' owner, as the only writer of the closings and stamps; it
-- checks the session user's cash-office right itself.

-- An amount of the count as the wizard sends it (a JSON number or text; empty text or Null is no
-- amount): Null, or the number rounded to cents. Anything else is refused.
CREATE OR REPLACE FUNCTION pv_cuadre_monto(p_objeto jsonb, p_campo text)
RETURNS numeric LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_valor jsonb := p_objeto -> p_campo;
    v_texto text;
    v_numero numeric;
BEGIN
    IF v_valor IS NULL OR jsonb_typeof(v_valor) = 'null' THEN
        RETURN NULL;
    END IF;
    IF jsonb_typeof(v_valor) NOT IN ('number', 'string') THEN
        RAISE EXCEPTION 'Se detectó que ha ingresado un valor que no tiene el formato correcto';
    END IF;
    v_texto := btrim(v_valor #>> '{}');
    IF v_texto = '' THEN
        RETURN NULL;
    END IF;
    IF v_texto !~ '^[-+]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][-+]?[0-9]{1,3})?$' THEN
        RAISE EXCEPTION 'Se detectó que ha ingresado un valor que no tiene el formato correcto';
    END IF;
    v_numero := round(v_texto::numeric, 2);
    IF abs(v_numero) >= 100000000000000000 THEN
        RAISE EXCEPTION 'Se detectó que ha ingresado un número mayor al máximo permitido';
    END IF;
    RETURN v_numero;
END $$;

-- A text of the count (bank, account, ticket): Null when it shows nothing.
CREATE OR REPLACE FUNCTION pv_cuadre_texto(p_objeto jsonb, p_campo text)
RETURNS text LANGUAGE sql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT CASE WHEN p_objeto -> p_campo IS NULL OR jsonb_typeof(p_objeto -> p_campo) = 'null'
                     OR public.kvl_es_invisible(p_objeto ->> p_campo) THEN NULL
                ELSE p_objeto ->> p_campo END
$$;

-- Checks one currency's count and deposit, in the order the cashier meets them on the wizard.
-- Returns the currency's code in its one form.
CREATE OR REPLACE FUNCTION pv_cuadre_valida_moneda(p_codigo_empresa char(5), p_conteo jsonb)
RETURNS text LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_moneda   text;
    v_deposito jsonb;
    v_tipo     jsonb;
    v_tipos    text[] := '{}';
    v_codigo   text;
    v_banco    text;
    v_cuenta   text;
    v_boleta   text;
    v_contado  numeric[];
    v_dep      numeric[];
    v_total    numeric;
BEGIN
    IF jsonb_typeof(p_conteo) IS DISTINCT FROM 'object' THEN
        RAISE EXCEPTION 'Debe ingresar los valores resultado de las ventas (físicos)';
    END IF;
    v_moneda := kvl_normaliza_codigo(p_conteo ->> 'moneda', 'de la moneda');
    v_contado := ARRAY[pv_cuadre_monto(p_conteo, 'efectivo'), pv_cuadre_monto(p_conteo, 'cheque'),
                       pv_cuadre_monto(p_conteo, 'tc'), pv_cuadre_monto(p_conteo, 'otros'),
                       pv_cuadre_monto(p_conteo, 'gastos')];
    v_deposito := coalesce(p_conteo -> 'deposito', '{}');
    IF jsonb_typeof(v_deposito) = 'null' THEN
        v_deposito := '{}';
    END IF;
    IF jsonb_typeof(v_deposito) <> 'object' THEN
        RAISE EXCEPTION 'No se puede registrar los valores del depósito monetario'
            USING DETAIL = format('El depósito de la moneda %s no tiene el formato correcto', v_moneda);
    END IF;
    v_banco := pv_cuadre_texto(v_deposito, 'banco');
    v_cuenta := pv_cuadre_texto(v_deposito, 'cuenta');
    v_boleta := pv_cuadre_texto(v_deposito, 'boleta');
    v_dep := ARRAY[pv_cuadre_monto(v_deposito, 'efectivo'), pv_cuadre_monto(v_deposito, 'cheques_propios'),
                   pv_cuadre_monto(v_deposito, 'cheques_otros'), pv_cuadre_monto(v_deposito, 'total')];

    -- What the wizard checks before anything is written; an empty amount counts 0 here.
    SELECT coalesce(sum(m), 0) INTO v_total FROM unnest(v_contado) AS m;
    IF v_total < 0 THEN
        RAISE EXCEPTION 'Debe ingresar los valores resultado de las ventas (físicos)';
    END IF;
    IF v_total > 0 AND v_banco IS NULL THEN
        RAISE EXCEPTION 'Ingrese el banco al que depositará el dinero del cuadre';
    END IF;
    IF v_total > 0 AND v_cuenta IS NULL THEN
        RAISE EXCEPTION 'Ingrese la cuenta bancaria a la que depositará el dinero del cuadre';
    END IF;
    IF v_total > 0 AND v_boleta IS NULL THEN
        RAISE EXCEPTION 'Ingrese el número de boleta de depósito';
    END IF;
    IF coalesce(v_dep[2], 0) < 0 THEN
        RAISE EXCEPTION 'El valor de los cheques ajenos es superior al monto indicado en cheques, CORRIJA LOS VALORES PARA CONTINUAR';
    END IF;
    IF coalesce(v_dep[3], 0) < 0 THEN
        RAISE EXCEPTION 'El valor de los cheques propios es superior al monto indicado en cheques, CORRIJA LOS VALORES PARA CONTINUAR';
    END IF;
    IF coalesce(v_dep[4], 0) < 0 THEN
        RAISE EXCEPTION 'El total del depósito es CERO (0), POR FAVOR VERIFIQUE LOS VALORES ANTES DE CONTINUAR';
    END IF;

    -- What the closing's rows take.
    IF array_position(v_contado, NULL) IS NOT NULL THEN
        RAISE EXCEPTION 'No se puede registrar los valores de cuadre de la caja'
            USING DETAIL = format('Falta un valor contado de la moneda %s', v_moneda);
    END IF;
    IF length(pv_cuadre_texto(p_conteo, 'observacion')) > 255 THEN
        RAISE EXCEPTION 'No se puede registrar los valores de cuadre de la caja'
            USING DETAIL = 'La observación admite hasta 255 caracteres';
    END IF;
    IF p_conteo ? 'otros_tipos' AND jsonb_typeof(p_conteo -> 'otros_tipos') NOT IN ('array', 'null') THEN
        RAISE EXCEPTION 'No se puede registrar el desgloce de OTROS';
    END IF;
    FOR v_tipo IN SELECT e FROM jsonb_array_elements(CASE jsonb_typeof(p_conteo -> 'otros_tipos') WHEN 'array'
                                                          THEN p_conteo -> 'otros_tipos' ELSE '[]' END) AS e LOOP
        IF jsonb_typeof(v_tipo) <> 'object' THEN
            RAISE EXCEPTION 'No se puede registrar el desgloce de OTROS';
        END IF;
        v_codigo := kvl_normaliza_codigo(v_tipo ->> 'tipo', 'del tipo de pago');
        IF NOT EXISTS (SELECT 1 FROM PV_OTRO_TIPO_PAGO
                        WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_PAGO = v_codigo::bpchar) THEN
            RAISE EXCEPTION 'El tipo de pago % no existe', v_codigo;
        END IF;
        IF v_codigo = ANY (v_tipos) OR pv_cuadre_monto(v_tipo, 'monto') IS NULL THEN
            RAISE EXCEPTION 'No se puede registrar el desgloce de OTROS'
                USING DETAIL = format('El tipo de pago %s de la moneda %s falta o está repetido', v_codigo, v_moneda);
        END IF;
        v_tipos := v_tipos || v_codigo;
    END LOOP;

    IF v_banco IS NOT NULL THEN
        v_banco := kvl_normaliza_codigo(v_banco, 'del banco');
        IF NOT EXISTS (SELECT 1 FROM PV_BANCO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BANCO = v_banco::bpchar) THEN
            RAISE EXCEPTION 'El banco % no existe', v_banco;
        END IF;
    END IF;
    IF v_cuenta IS NOT NULL THEN
        v_cuenta := kvl_normaliza_codigo(v_cuenta, 'de la cuenta bancaria');
        IF NOT EXISTS (SELECT 1 FROM PV_BANCO_CUENTA
                        WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BANCO = coalesce(v_banco, '')::bpchar
                          AND CODIGO_CUENTA = v_cuenta::bpchar AND CODIGO_MONEDA = v_moneda::bpchar) THEN
            RAISE EXCEPTION 'La cuenta % del banco % en la moneda % no existe', v_cuenta, coalesce(v_banco, ''), v_moneda;
        END IF;
    END IF;
    IF length(btrim(v_boleta)) > 20 OR kvl_tiene_control(v_boleta) THEN
        RAISE EXCEPTION 'No se puede registrar los valores del depósito monetario'
            USING DETAIL = 'El número de boleta admite hasta 20 caracteres, sin caracteres de control';
    END IF;
    IF array_position(v_dep, NULL) IS NOT NULL THEN
        RAISE EXCEPTION 'No se puede registrar los valores del depósito monetario'
            USING DETAIL = format('Falta un valor del depósito de la moneda %s', v_moneda);
    END IF;
    IF v_dep[4] <> v_dep[1] + v_dep[2] + v_dep[3] THEN
        RAISE EXCEPTION 'No se puede registrar los valores del depósito monetario'
            USING DETAIL = format('El total del depósito de la moneda %s no es la suma del efectivo y los cheques', v_moneda);
    END IF;
    RETURN v_moneda;
END $$;

-- Stamps with the closing p_numero the receipts made from the point's transactions in the currency:
-- the authorised ones no closing registered yet (p_anulados false), or the voided ones that a
-- closing registered and none took back yet (true). Returns their sums per kind.
CREATE OR REPLACE FUNCTION pv_cuadre_recibos(
    p_codigo_empresa     char(5),
    p_codigo_sucursal    char(5),
    p_codigo_punto_venta char(5),
    p_codigo_moneda      text,
    p_numero             integer,
    p_anulados           boolean,
    OUT efectivo numeric, OUT cheque numeric, OUT tc numeric, OUT otros numeric)
LANGUAGE sql
SET search_path = pg_catalog, public, pg_temp AS $$
    WITH u AS (
        UPDATE public.PV_RECIBO_CAJA_ENC rc
           SET CORRELATIVO_CUADRE_REG  = CASE WHEN p_anulados THEN rc.CORRELATIVO_CUADRE_REG ELSE p_numero END,
               CORRELATIVO_CUADRE_ANUL = CASE WHEN p_anulados THEN p_numero ELSE rc.CORRELATIVO_CUADRE_ANUL END
          FROM public.PV_FACTURA_ENC e
         WHERE rc.CODIGO_EMPRESA = p_codigo_empresa AND rc.CODIGO_SUCURSAL = p_codigo_sucursal
           AND CASE WHEN p_anulados
                    THEN rc.ESTADO_RECIBO = 'X' AND rc.CORRELATIVO_CUADRE_REG IS NOT NULL AND rc.CORRELATIVO_CUADRE_ANUL IS NULL
                    ELSE rc.ESTADO_RECIBO = 'A' AND rc.CORRELATIVO_CUADRE_REG IS NULL END
           AND e.CODIGO_EMPRESA = rc.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = rc.CODIGO_SUCURSAL
           AND e.SECUENCIA_INGRESO = rc.SECUENCIA_INGRESO_ORIGEN
           AND e.CODIGO_PUNTO_VENTA = p_codigo_punto_venta AND e.CODIGO_MONEDA = p_codigo_moneda::bpchar
        RETURNING rc.MONTO_EFECTIVO, rc.MONTO_CHEQUE, rc.MONTO_TC, rc.MONTO_OTROS)
    SELECT coalesce(sum(MONTO_EFECTIVO), 0), coalesce(sum(MONTO_CHEQUE), 0), coalesce(sum(MONTO_TC), 0),
           coalesce(sum(MONTO_OTROS), 0)
      FROM u
$$;

-- A closing takes its moment from kvl_momento(), as every step of a document does.
DROP FUNCTION IF EXISTS pv_cuadre_momento();

-- The closing itself: p_conteo holds one object per drawer currency of the point, in the wizard's
-- column order: {"moneda", "efectivo", "cheque", "tc", "otros", "gastos", "observacion",
-- "otros_tipos": [{"tipo", "monto"}...], "deposito": {"banco", "cuenta", "boleta", "efectivo",
-- "cheques_propios", "cheques_otros", "total"}}. Returns the closing's number.
CREATE OR REPLACE FUNCTION PV_Cuadre_Caja(
    p_codigo_empresa     char(5),
    p_codigo_sucursal    char(5),
    p_codigo_punto_venta char(5),
    p_conteo             jsonb)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_sucursal  char(5);
    v_punto     char(5);
    v_monedas   text[] := '{}';
    v_moneda    text;
    v_conteo    jsonb;
    v_deposito  jsonb;
    v_numero    integer;
    v_filas     integer;
    v_inicial   numeric;
    -- The currency's invoices (reported amounts, first and last number), its receipts registered
    -- and its voided receipts taken back.
    r           record;
    rr          record;
    rx          record;
    -- The step under way, named after the database's own text when it refuses.
    v_paso      text;
    e_estado    text;
    e_mensaje   text;
    e_detalle   text;
    e_columna   text;
    e_restriccion text;
    e_tabla     text;
    e_esquema   text;
BEGIN
    PERFORM kvl_exige('CUA', p_codigo_empresa, 'Usted no posee acceso para realizar el cuadre de caja');
    v_sucursal := pv_valida_sucursal(p_codigo_empresa, p_codigo_sucursal);
    v_punto := kvl_normaliza_codigo(p_codigo_punto_venta, 'del punto de venta');
    IF NOT EXISTS (SELECT 1 FROM PV_PUNTO_VENTA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal
                                                  AND CODIGO_PUNTO_VENTA = v_punto) THEN
        RAISE EXCEPTION 'El punto de venta % no existe', rtrim(v_punto);
    END IF;
    -- Without drawers the closing would stamp transactions under a number no closing row keeps.
    IF NOT EXISTS (SELECT 1 FROM PV_PUNTO_VENTA_GAVETA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal
                                                         AND CODIGO_PUNTO_VENTA = v_punto) THEN
        RAISE EXCEPTION 'El punto de venta % no tiene gavetas definidas, IMPOSIBLE REALIZAR EL CUADRE DE CAJA', rtrim(v_punto);
    END IF;
    IF jsonb_typeof(p_conteo) IS DISTINCT FROM 'array' OR jsonb_array_length(p_conteo) = 0 THEN
        RAISE EXCEPTION 'Debe ingresar los valores resultado de las ventas (físicos)';
    END IF;

    -- Everything typed is checked before anything is locked or written.
    FOR v_conteo IN SELECT e FROM jsonb_array_elements(p_conteo) AS e LOOP
        IF jsonb_typeof(v_conteo) IS DISTINCT FROM 'object' THEN
            RAISE EXCEPTION 'Debe ingresar los valores resultado de las ventas (físicos)';
        END IF;
        v_moneda := kvl_normaliza_codigo(v_conteo ->> 'moneda', 'de la moneda');
        IF NOT EXISTS (SELECT 1 FROM PV_PUNTO_VENTA_GAVETA
                        WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal
                          AND CODIGO_PUNTO_VENTA = v_punto AND CODIGO_MONEDA = v_moneda::bpchar) THEN
            RAISE EXCEPTION 'La moneda % no tiene gaveta en el punto de venta %', v_moneda, rtrim(v_punto);
        END IF;
        IF v_moneda = ANY (v_monedas) THEN
            RAISE EXCEPTION 'La moneda % está repetida en el cuadre de caja', v_moneda;
        END IF;
        v_monedas := v_monedas || v_moneda;
        PERFORM pv_cuadre_valida_moneda(p_codigo_empresa, v_conteo);
    END LOOP;
    SELECT rtrim(CODIGO_MONEDA) INTO v_moneda FROM PV_PUNTO_VENTA_GAVETA
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal AND CODIGO_PUNTO_VENTA = v_punto
       AND rtrim(CODIGO_MONEDA) <> ALL (v_monedas)
     ORDER BY CODIGO_MONEDA LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'Falta el conteo de la moneda % del punto de venta %', v_moneda, rtrim(v_punto);
    END IF;

    -- One closing of the point at a time: the second waits here and then finds nothing to take.
    PERFORM 1 FROM PV_PUNTO_VENTA
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal AND CODIGO_PUNTO_VENTA = v_punto
       FOR UPDATE;
    SELECT coalesce(max(CORRELATIVO_CUADRE), 0) + 1 INTO v_numero FROM PV_PUNTO_VENTA_CUADRE
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal AND CODIGO_PUNTO_VENTA = v_punto;
    v_paso := 'No se puden asociar las facturas al cuadre de caja';
    UPDATE PV_FACTURA_ENC SET CORRELATIVO_CUADRE = v_numero
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal AND CODIGO_PUNTO_VENTA = v_punto
       AND ESTADO_FACTURA IN ('F', 'X') AND CORRELATIVO_CUADRE IS NULL;
    GET DIAGNOSTICS v_filas = ROW_COUNT;
    IF v_filas = 0 THEN
        RAISE EXCEPTION 'No existen documentos pendientes de incluir en el cuadre de caja, IMPOSIBLE CONTINUAR';
    END IF;

    FOR v_conteo IN SELECT e FROM jsonb_array_elements(p_conteo) AS e LOOP
        v_moneda := kvl_normaliza_codigo(v_conteo ->> 'moneda', 'de la moneda');
        v_paso := 'No se logro detectar informacion REPORTADA';
        -- The invoices of the currency; annulled ones are stamped but count nothing. The cash is
        -- less the change given (what was paid beyond the total), never more for a shortage.
        SELECT coalesce(sum(MONTO_EFECTIVO - greatest(0, MONTO_EFECTIVO + MONTO_CHEQUE + MONTO_TC + MONTO_OTROS
                                                         + MONTO_DEVOLUCION - MONTO_TOTAL))
                            FILTER (WHERE ESTADO_FACTURA = 'F'), 0) AS efectivo,
               coalesce(sum(MONTO_CHEQUE) FILTER (WHERE ESTADO_FACTURA = 'F'), 0) AS cheque,
               coalesce(sum(MONTO_TC) FILTER (WHERE ESTADO_FACTURA = 'F'), 0) AS tc,
               coalesce(sum(MONTO_OTROS) FILTER (WHERE ESTADO_FACTURA = 'F'), 0) AS otros,
               min(NUMERO_FACTURA) AS inicial, max(NUMERO_FACTURA) AS final
          INTO r
          FROM PV_FACTURA_ENC
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal AND CODIGO_PUNTO_VENTA = v_punto
           AND CODIGO_MONEDA = v_moneda::bpchar AND CORRELATIVO_CUADRE = v_numero;

        -- The authorised receipts made from this point's transactions in this currency are
        -- registered; the voided ones an earlier closing registered are taken back, kind by kind.
        v_paso := 'No se puden asociar las recibos de caja generados en este cuadre';
        SELECT * INTO rr FROM pv_cuadre_recibos(p_codigo_empresa, v_sucursal, v_punto, v_moneda, v_numero, false);
        SELECT * INTO rx FROM pv_cuadre_recibos(p_codigo_empresa, v_sucursal, v_punto, v_moneda, v_numero, true);

        SELECT MONTO_INICIAL INTO v_inicial FROM PV_PUNTO_VENTA_GAVETA
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal AND CODIGO_PUNTO_VENTA = v_punto
           AND CODIGO_MONEDA = v_moneda::bpchar;

        v_paso := 'No se puede registrar los valores de cuadre de la caja';
        INSERT INTO PV_PUNTO_VENTA_CUADRE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, CORRELATIVO_CUADRE,
                                           EFECTIVO_REPORTADO, CHEQUE_REPORTADO, TC_REPORTADO, OTROS_REPORTADO,
                                           EFECTIVO_FISICO, CHEQUE_FISICO, TC_FISICO, OTROS_FISICO, GASTOS_ESPECIALES_FISICO,
                                           OBSERVACION, DESCUADRE, USUARIO_LIQUIDACION, FECHA_LIQUIDACION, ACTUALIZADO_A_CENTRAL,
                                           FACTURA_INICIAL, FACTURA_FINAL)
        SELECT p_codigo_empresa, v_sucursal, v_punto, v_moneda, v_numero,
               x.e, x.c, x.t, x.o, x.fe, x.fc, x.ft, x.fo, x.fg,
               pv_cuadre_texto(v_conteo, 'observacion'),
               (x.fe + x.fc + x.ft + x.fo + x.fg - v_inicial) - (x.e + x.c + x.t + x.o),
               session_user, public.kvl_momento(), 0, r.inicial, r.final
          FROM (SELECT r.efectivo + rr.efectivo - rx.efectivo AS e, r.cheque + rr.cheque - rx.cheque AS c,
                       r.tc + rr.tc - rx.tc AS t, r.otros + rr.otros - rx.otros AS o,
                       pv_cuadre_monto(v_conteo, 'efectivo') AS fe, pv_cuadre_monto(v_conteo, 'cheque') AS fc,
                       pv_cuadre_monto(v_conteo, 'tc') AS ft, pv_cuadre_monto(v_conteo, 'otros') AS fo,
                       pv_cuadre_monto(v_conteo, 'gastos') AS fg) AS x;

        v_paso := 'No se puede registrar el desgloce de OTROS';
        INSERT INTO PV_PUNTO_VENTA_CUADRE_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA,
                                                 CORRELATIVO_CUADRE, CODIGO_TIPO_PAGO, MONTO_REPORTADO, MONTO_FISICO)
        SELECT p_codigo_empresa, v_sucursal, v_punto, v_moneda, v_numero, t.tipo,
               (SELECT coalesce(sum(o.MONTO_OTRO), 0)
                  FROM PV_FACTURA_OTROS o
                  JOIN PV_FACTURA_ENC e ON e.CODIGO_EMPRESA = o.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = o.CODIGO_SUCURSAL
                                       AND e.SECUENCIA_INGRESO = o.SECUENCIA_INGRESO
                 WHERE o.CODIGO_EMPRESA = p_codigo_empresa AND o.CODIGO_SUCURSAL = v_sucursal
                   AND o.CODIGO_TIPO_PAGO = t.tipo::bpchar AND e.CORRELATIVO_CUADRE = v_numero
                   AND e.CODIGO_PUNTO_VENTA = v_punto AND e.CODIGO_MONEDA = v_moneda::bpchar AND e.ESTADO_FACTURA = 'F'),
               t.monto
          FROM (SELECT kvl_normaliza_codigo(e ->> 'tipo', 'del tipo de pago') AS tipo, pv_cuadre_monto(e, 'monto') AS monto
                  FROM jsonb_array_elements(CASE jsonb_typeof(v_conteo -> 'otros_tipos') WHEN 'array'
                                                 THEN v_conteo -> 'otros_tipos' ELSE '[]' END) AS e) AS t;

        v_paso := 'No se puede registrar los valores del depósito monetario';
        v_deposito := CASE jsonb_typeof(v_conteo -> 'deposito') WHEN 'object' THEN v_conteo -> 'deposito' ELSE '{}' END;
        INSERT INTO PV_PUNTO_VENTA_DEPOSITO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA,
                                             CORRELATIVO_CUADRE, CODIGO_BANCO, CODIGO_CUENTA, NUMERO_BOLETA, MONTO_EFECTIVO,
                                             MONTO_CHEQUES_PROPIOS, MONTO_CHEQUES_OTROS, TOTAL_DEPOSITO)
        VALUES (p_codigo_empresa, v_sucursal, v_punto, v_moneda, v_numero,
                coalesce(upper(btrim(normalize(pv_cuadre_texto(v_deposito, 'banco'), NFC))), ' '),
                coalesce(upper(btrim(normalize(pv_cuadre_texto(v_deposito, 'cuenta'), NFC))), ' '),
                coalesce(btrim(pv_cuadre_texto(v_deposito, 'boleta')), ' '),
                pv_cuadre_monto(v_deposito, 'efectivo'), pv_cuadre_monto(v_deposito, 'cheques_propios'),
                pv_cuadre_monto(v_deposito, 'cheques_otros'), pv_cuadre_monto(v_deposito, 'total'));
    END LOOP;
    RETURN v_numero;
EXCEPTION WHEN OTHERS THEN
    IF v_paso IS NULL THEN
        RAISE;
    END IF;
    GET STACKED DIAGNOSTICS e_estado = RETURNED_SQLSTATE, e_mensaje = MESSAGE_TEXT, e_detalle = PG_EXCEPTION_DETAIL,
                            e_columna = COLUMN_NAME, e_restriccion = CONSTRAINT_NAME, e_tabla = TABLE_NAME,
                            e_esquema = SCHEMA_NAME;
    RAISE EXCEPTION USING ERRCODE = e_estado, MESSAGE = e_mensaje, DETAIL = e_detalle, HINT = v_paso, COLUMN = e_columna,
                          CONSTRAINT = e_restriccion, TABLE = e_tabla, SCHEMA = e_esquema;
END $$;
