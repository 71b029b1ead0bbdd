-- The daily sales register: a day's header, lines and control sheets while pending (the database
-- prices the lines and keeps the day's totals equal to its lines and cash), its authorisation,
-- which posts the day's goods out of stock once, and the work rows of the sales summary.
-- Codes arrive as text while the key columns are char(n): the statements compare them as bpchar
-- so the keys' indexes serve.

CREATE OR REPLACE FUNCTION tmp_texto_fecha(p_fecha date) RETURNS text
LANGUAGE sql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT to_char(p_fecha, 'DD/MM/YYYY')
$$;

-- A day found in the state p_estado (Null when it was not found) changes only while pending.
-- p_que: 'modificar', 'eliminar', 'autorizar'.
CREATE OR REPLACE FUNCTION tmp_valida_dia_pendiente(p_estado char(1), p_fecha date, p_que text)
RETURNS void LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF p_estado IS NULL THEN
        RAISE EXCEPTION 'No existe registro de ventas del día % que desea %', public.tmp_texto_fecha(p_fecha), p_que;
    END IF;
    IF p_estado <> 'P' THEN
        RAISE EXCEPTION 'Las ventas del día % ya estan autorizadas, IMPOSIBLE EFECTUAR LA OPERACION',
            public.tmp_texto_fecha(p_fecha);
    END IF;
END $$;

-- The day a procedure writes into, checked in the conventional order (company, branch, date, the
-- day itself) and locked until the end of the transaction.
CREATE OR REPLACE FUNCTION tmp_bloquea_dia(
    p_codigo_empresa  char(5),
    p_codigo_sucursal text,
    p_fecha_venta     date,
    p_que             text)
RETURNS public.TMP_HOJA_CTRL_ENC LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_sucursal text;
    e          public.TMP_HOJA_CTRL_ENC;
BEGIN
    v_sucursal := public.fa_valida_sucursal(p_codigo_empresa, p_codigo_sucursal);
    PERFORM public.tmp_valida_fecha_venta(p_fecha_venta);
    SELECT * INTO e FROM public.TMP_HOJA_CTRL_ENC
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar AND FECHA_VENTA = p_fecha_venta
       FOR UPDATE;
    PERFORM public.tmp_valida_dia_pendiente(e.ESTADO_VENTA, p_fecha_venta, p_que);
    PERFORM public.kvl_exige_creador_al_bloquear('tmp_hoja_ctrl_enc', e.USUARIO_CREACION, p_que);
    RETURN e;
END $$;

CREATE OR REPLACE FUNCTION tmp_valida_fecha_venta(p_fecha_venta date)
RETURNS void LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF p_fecha_venta IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar la fecha de venta';
    END IF;
    PERFORM public.kvl_valida_fecha(p_fecha_venta, 'la fecha de venta');
END $$;

CREATE OR REPLACE FUNCTION tmp_valida_opera_registro() RETURNS void
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_valida_derecho('OPE', 'Usted no posee acceso para operar el registro de ventas');
END $$;

-- An amount of the cash breakdown: empty (Null) or a number of 0 or more that fits its column.
CREATE OR REPLACE FUNCTION tmp_valida_monto(p_monto numeric, p_que text)
RETURNS numeric LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF p_monto IS NULL THEN
        RETURN NULL;
    END IF;
    PERFORM public.kvl_valida_numero(p_monto, p_que);
    IF p_monto < 0 THEN
        RAISE EXCEPTION '% no puede ser negativo', initcap(left(p_que, 1)) || substr(p_que, 2);
    END IF;
    IF round(p_monto, 2) >= 100000000000 THEN
        RAISE EXCEPTION '% no puede ser mayor a 99999999999.99', initcap(left(p_que, 1)) || substr(p_que, 2);
    END IF;
    RETURN round(p_monto, 2);
END $$;

-- The warehouse the day's goods leave from: an active warehouse of the branch.
CREATE OR REPLACE FUNCTION tmp_valida_bodega(p_codigo_empresa char(5), p_codigo_sucursal char(5), p_codigo_bodega text)
RETURNS text LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_bodega text := public.kvl_normaliza_codigo(p_codigo_bodega, 'de la bodega de venta');
BEGIN
    IF NOT EXISTS (SELECT 1 FROM public.IN_BODEGA_SUCURSAL s
                     JOIN public.IN_BODEGA b ON b.CODIGO_EMPRESA = s.CODIGO_EMPRESA AND b.CODIGO_BODEGA = s.CODIGO_BODEGA
                    WHERE s.CODIGO_EMPRESA = p_codigo_empresa AND s.CODIGO_SUCURSAL = p_codigo_sucursal
                      AND s.CODIGO_BODEGA = v_bodega::bpchar AND b.ESTADO_BODEGA = 'A') THEN
        RAISE EXCEPTION 'La bodega % no es una bodega activa de la sucursal %', v_bodega, rtrim(p_codigo_sucursal);
    END IF;
    RETURN v_bodega;
END $$;

-- ---------------------------------------------------------------------------------------------
-- Header of a day (the form's order of parameters). Mode 1 creates the day pending, with the
-- company's current dollar rate when none is sent; mode 3 changes a pending day; mode 2 deletes a
-- pending day with its lines and control sheets.
CREATE OR REPLACE FUNCTION abc_TMP_HOJA_CTRL_ENC(
    p_modo_abc        integer,
    p_codigo_empresa  char(5),
    p_codigo_sucursal text,
    p_fecha_venta     date,
    p_codigo_bodega   text    DEFAULT NULL,
    p_obs_dia         text    DEFAULT NULL,
    p_tasa_dolar      numeric DEFAULT NULL,
    p_mnt_efectivo    numeric DEFAULT NULL,
    p_mnt_cheque      numeric DEFAULT NULL,
    p_mnt_tc          numeric DEFAULT NULL,
    p_mnt_gasto       numeric DEFAULT NULL,
    p_mnt_anticipo    numeric DEFAULT NULL,
    p_mnt_otro        numeric DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_sucursal text;
    e          public.TMP_HOJA_CTRL_ENC;
BEGIN
    PERFORM public.kvl_valida_modo(p_modo_abc);
    PERFORM public.tmp_valida_opera_registro();
    v_sucursal := public.fa_valida_sucursal(p_codigo_empresa, p_codigo_sucursal);
    PERFORM public.tmp_valida_fecha_venta(p_fecha_venta);

    IF p_modo_abc = 2 THEN
        e := public.tmp_bloquea_dia(p_codigo_empresa, v_sucursal, p_fecha_venta, 'eliminar');
        DELETE FROM public.TMP_HOJA_CTRL_NUM
         WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND FECHA_VENTA = e.FECHA_VENTA;
        DELETE FROM public.TMP_HOJA_CTRL_DET
         WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND FECHA_VENTA = e.FECHA_VENTA;
        DELETE FROM public.TMP_HOJA_CTRL_ENC
         WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND FECHA_VENTA = e.FECHA_VENTA;
        RETURN;
    END IF;

    p_codigo_bodega := public.tmp_valida_bodega(p_codigo_empresa, v_sucursal::bpchar, p_codigo_bodega);
    p_obs_dia := public.kvl_texto_opcional(p_obs_dia, 'la observación del día');
    IF length(p_obs_dia) > 255 THEN
        RAISE EXCEPTION 'La observación del día no puede tener más de 255 caracteres';
    END IF;
    IF p_tasa_dolar IS NOT NULL THEN
        PERFORM public.kvl_valida_numero(p_tasa_dolar, 'la tasa del dólar');
        IF p_tasa_dolar < 0 OR p_tasa_dolar >= 10000000000000 THEN
            RAISE EXCEPTION 'La tasa del dólar debe estar entre 0 y 9999999999999';
        END IF;
    END IF;
    p_mnt_efectivo := public.tmp_valida_monto(p_mnt_efectivo, 'el efectivo');
    p_mnt_cheque := public.tmp_valida_monto(p_mnt_cheque, 'el monto en cheques');
    p_mnt_tc := public.tmp_valida_monto(p_mnt_tc, 'el monto en tarjetas de crédito');
    p_mnt_gasto := public.tmp_valida_monto(p_mnt_gasto, 'el monto de gastos');
    p_mnt_anticipo := public.tmp_valida_monto(p_mnt_anticipo, 'el monto de anticipos');
    p_mnt_otro := public.tmp_valida_monto(p_mnt_otro, 'el monto de otros');

    IF p_modo_abc = 1 THEN
        IF p_tasa_dolar IS NULL THEN
            SELECT m.TASA_EQUIVALENTE_A_BASE INTO p_tasa_dolar
              FROM public.GN_PARAMETRO p
              JOIN public.GN_MONEDA m ON m.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND m.CODIGO_MONEDA = p.MONEDA_DOLAR
             WHERE p.CODIGO_EMPRESA = p_codigo_empresa;
        END IF;
        INSERT INTO public.TMP_HOJA_CTRL_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_VENTA, CODIGO_BODEGA, OBS_DIA, TASA_DOLAR,
                                              MNT_EFECTIVO, MNT_CHEQUE, MNT_TC, MNT_GASTO, MNT_ANTICIPO, MNT_OTRO)
        VALUES (p_codigo_empresa, v_sucursal, p_fecha_venta, p_codigo_bodega, p_obs_dia, p_tasa_dolar,
                p_mnt_efectivo, p_mnt_cheque, p_mnt_tc, p_mnt_gasto, p_mnt_anticipo, p_mnt_otro);
        RETURN;
    END IF;

    e := public.tmp_bloquea_dia(p_codigo_empresa, v_sucursal, p_fecha_venta, 'modificar');
    UPDATE public.TMP_HOJA_CTRL_ENC
       SET CODIGO_BODEGA = p_codigo_bodega, OBS_DIA = p_obs_dia, TASA_DOLAR = coalesce(p_tasa_dolar, TASA_DOLAR),
           MNT_EFECTIVO = p_mnt_efectivo, MNT_CHEQUE = p_mnt_cheque, MNT_TC = p_mnt_tc, MNT_GASTO = p_mnt_gasto,
           MNT_ANTICIPO = p_mnt_anticipo, MNT_OTRO = p_mnt_otro
     WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND FECHA_VENTA = e.FECHA_VENTA;
END $$;

-- ---------------------------------------------------------------------------------------------
-- A line of a pending day. Modes 1 and 3 (the default) write the line at p_secuencia: a new line
-- takes the next number (1 to n without gaps), an existing one has its product, unit, quantity and
-- seller replaced. Mode 2 deletes the line at p_secuencia (its product and unit, when sent, must
-- be the line's) and moves the lines after it up by one, in the same statement's transaction.
CREATE OR REPLACE FUNCTION abc_TMP_HOJA_CTRL_DET(
    p_codigo_empresa    char(5),
    p_codigo_sucursal   text,
    p_fecha_venta       date,
    p_secuencia         integer,
    p_codigo_producto   text    DEFAULT NULL,
    p_codigo_um         text    DEFAULT NULL,
    p_cantidad_venta_um numeric DEFAULT NULL,
    p_codigo_vendedor   text    DEFAULT NULL,
    p_modo_abc          integer DEFAULT 1)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_sucursal text;
    e          public.TMP_HOJA_CTRL_ENC;
    v_lineas   integer;
    v_linea    record;
BEGIN
    PERFORM public.kvl_valida_modo(p_modo_abc);
    PERFORM public.tmp_valida_opera_registro();
    v_sucursal := public.fa_valida_sucursal(p_codigo_empresa, p_codigo_sucursal);
    e := public.tmp_bloquea_dia(p_codigo_empresa, v_sucursal, p_fecha_venta,
                                CASE WHEN p_modo_abc = 2 THEN 'eliminar' ELSE 'modificar' END);
    SELECT count(*) INTO v_lineas FROM public.TMP_HOJA_CTRL_DET
     WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND FECHA_VENTA = e.FECHA_VENTA;
    -- A new line takes the number after the last one.
    IF p_modo_abc <> 2 THEN
        v_lineas := v_lineas + 1;
    END IF;
    IF p_secuencia IS NULL OR p_secuencia < 1 OR p_secuencia > v_lineas THEN
        RAISE EXCEPTION 'La línea % no existe en las ventas del día %', coalesce(p_secuencia::text, ''),
            public.tmp_texto_fecha(p_fecha_venta);
    END IF;

    IF p_modo_abc = 2 THEN
        SELECT * INTO v_linea FROM public.TMP_HOJA_CTRL_DET
         WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND FECHA_VENTA = e.FECHA_VENTA
           AND SECUENCIA = p_secuencia;
        IF (p_codigo_producto IS NOT NULL AND upper(btrim(p_codigo_producto)) <> v_linea.CODIGO_PRODUCTO)
           OR (p_codigo_um IS NOT NULL AND upper(btrim(p_codigo_um)) <> rtrim(v_linea.CODIGO_UM)) THEN
            RAISE EXCEPTION 'La línea % de las ventas del día % ya no es del producto %, vuelva a leer el día', p_secuencia,
                public.tmp_texto_fecha(p_fecha_venta), upper(btrim(p_codigo_producto));
        END IF;
        DELETE FROM public.TMP_HOJA_CTRL_DET
         WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND FECHA_VENTA = e.FECHA_VENTA
           AND SECUENCIA = p_secuencia;
        UPDATE public.TMP_HOJA_CTRL_DET SET SECUENCIA = SECUENCIA - 1
         WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND FECHA_VENTA = e.FECHA_VENTA
           AND SECUENCIA > p_secuencia;
        RETURN;
    END IF;

    SELECT l.p_codigo_producto, l.p_codigo_um INTO p_codigo_producto, p_codigo_um
      FROM public.fa_valida_linea(p_codigo_empresa, p_codigo_producto, p_codigo_um, p_cantidad_venta_um) l;
    IF p_cantidad_venta_um <= 0 THEN
        RAISE EXCEPTION 'La cantidad del producto % debe ser mayor a cero', p_codigo_producto;
    END IF;
    p_codigo_vendedor := public.kvl_normaliza_codigo(p_codigo_vendedor, 'del vendedor');
    IF NOT EXISTS (SELECT 1 FROM public.GN_VENDEDOR
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_VENDEDOR = p_codigo_vendedor::bpchar) THEN
        RAISE EXCEPTION 'El vendedor que ha especificado no existe';
    END IF;

    UPDATE public.TMP_HOJA_CTRL_DET
       SET CODIGO_PRODUCTO = p_codigo_producto, CODIGO_UM = p_codigo_um, CANTIDAD_VENTA_UM = p_cantidad_venta_um,
           CODIGO_VENDEDOR = p_codigo_vendedor
     WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND FECHA_VENTA = e.FECHA_VENTA
       AND SECUENCIA = p_secuencia;
    IF NOT FOUND THEN
        INSERT INTO public.TMP_HOJA_CTRL_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_VENTA, SECUENCIA, CODIGO_PRODUCTO, CODIGO_UM,
                                              CANTIDAD_VENTA_UM, CODIGO_VENDEDOR)
        VALUES (e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.FECHA_VENTA, p_secuencia, p_codigo_producto, p_codigo_um,
                p_cantidad_venta_um, p_codigo_vendedor);
    END IF;
END $$;

-- ---------------------------------------------------------------------------------------------
-- Prices and totals. A line is priced as an invoice of the branch in the company's base currency
-- on the sale date (fa_precios), at the branch's register price level (TMP_CORR_HOJA_VTA; the
-- company's best level when it names none), with the company's VAT and no client discount:
-- PRECIO_VENTA is the unit price the customer paid and TOTAL_LINEA the line's total. The header's
-- TOTAL_DET is the sum of its lines, TOTAL_MNT the sum of the cash breakdown (empty amounts as 0)
-- and SOBRA_FALTA = TOTAL_MNT - TOTAL_DET; triggers keep them so whoever writes.

CREATE OR REPLACE FUNCTION tmp_precio_linea(
    p_codigo_empresa  char(5),
    p_codigo_sucursal char(5),
    p_fecha_venta     date,
    p_codigo_producto text,
    p_codigo_um       text,
    p_cantidad        numeric,
    OUT precio numeric,
    OUT total  numeric)
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_moneda char(5);
    v_nivel  char(5);
    v_iva    numeric;
BEGIN
    SELECT MONEDA_BASE INTO v_moneda FROM public.GN_PARAMETRO WHERE CODIGO_EMPRESA = p_codigo_empresa;
    IF v_moneda IS NULL THEN
        RAISE EXCEPTION 'Debe definir la moneda base de la empresa en los parámetros generales';
    END IF;
    SELECT CODIGO_NIVEL_PRECIO INTO v_nivel FROM public.TMP_CORR_HOJA_VTA
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal;
    SELECT i.PORCENTAJE_IMPUESTO INTO v_iva
      FROM public.FA_PARAMETRO f
      JOIN public.GN_IMPUESTO i ON i.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND i.CODIGO_IMPUESTO = f.IMPUESTO_IVA
     WHERE f.CODIGO_EMPRESA = p_codigo_empresa;
    SELECT x.pu_iva, x.vt INTO precio, total
      FROM public.fa_precios(p_codigo_empresa, p_codigo_sucursal, p_fecha_venta, v_moneda, v_nivel, coalesce(v_iva, 0), 'N', 0, 1,
                             jsonb_build_array(jsonb_build_object('producto', p_codigo_producto, 'um', rtrim(p_codigo_um),
                                                                  'cantidad', p_cantidad, 'orden', 1))) x;
END $$;

CREATE OR REPLACE FUNCTION tmp_linea_precio() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    p record;
BEGIN
    p := public.tmp_precio_linea(NEW.CODIGO_EMPRESA, NEW.CODIGO_SUCURSAL, NEW.FECHA_VENTA, NEW.CODIGO_PRODUCTO, NEW.CODIGO_UM,
                                 NEW.CANTIDAD_VENTA_UM);
    NEW.PRECIO_VENTA := p.precio;
    NEW.TOTAL_LINEA := p.total;
    RETURN NEW;
END $$;

CREATE OR REPLACE FUNCTION tmp_encabezado_sumas() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    NEW.TOTAL_DET := coalesce((SELECT sum(TOTAL_LINEA) FROM public.TMP_HOJA_CTRL_DET
                                WHERE CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND CODIGO_SUCURSAL = NEW.CODIGO_SUCURSAL
                                  AND FECHA_VENTA = NEW.FECHA_VENTA), 0);
    NEW.TOTAL_MNT := coalesce(NEW.MNT_EFECTIVO, 0) + coalesce(NEW.MNT_CHEQUE, 0) + coalesce(NEW.MNT_TC, 0)
                     + coalesce(NEW.MNT_GASTO, 0) + coalesce(NEW.MNT_ANTICIPO, 0) + coalesce(NEW.MNT_OTRO, 0);
    NEW.SOBRA_FALTA := NEW.TOTAL_MNT - NEW.TOTAL_DET;
    RETURN NEW;
END $$;

-- After a statement on lines, each day it touched takes its sums again.
CREATE OR REPLACE FUNCTION tmp_lineas_sumas() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    UPDATE public.TMP_HOJA_CTRL_ENC e SET TOTAL_DET = e.TOTAL_DET
      FROM (SELECT DISTINCT CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_VENTA FROM tocadas) t
     WHERE e.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL AND e.FECHA_VENTA = t.FECHA_VENTA;
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER TMP_HOJA_CTRL_DET_PRECIO
    BEFORE INSERT OR UPDATE OF CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_VENTA, CODIGO_PRODUCTO, CODIGO_UM, CANTIDAD_VENTA_UM,
                              PRECIO_VENTA, TOTAL_LINEA
    ON TMP_HOJA_CTRL_DET FOR EACH ROW EXECUTE FUNCTION tmp_linea_precio();
CREATE OR REPLACE TRIGGER TMP_HOJA_CTRL_ENC_SUMAS
    BEFORE INSERT OR UPDATE ON TMP_HOJA_CTRL_ENC FOR EACH ROW EXECUTE FUNCTION tmp_encabezado_sumas();
CREATE OR REPLACE TRIGGER TMP_HOJA_CTRL_DET_SUMAS_INS
    AFTER INSERT ON TMP_HOJA_CTRL_DET REFERENCING NEW TABLE AS tocadas
    FOR EACH STATEMENT EXECUTE FUNCTION tmp_lineas_sumas();
CREATE OR REPLACE TRIGGER TMP_HOJA_CTRL_DET_SUMAS_UPD
    AFTER UPDATE ON TMP_HOJA_CTRL_DET REFERENCING OLD TABLE AS viejas NEW TABLE AS tocadas
    FOR EACH STATEMENT EXECUTE FUNCTION tmp_lineas_sumas();
CREATE OR REPLACE TRIGGER TMP_HOJA_CTRL_DET_SUMAS_DEL
    AFTER DELETE ON TMP_HOJA_CTRL_DET REFERENCING OLD TABLE AS tocadas
    FOR EACH STATEMENT EXECUTE FUNCTION tmp_lineas_sumas();

-- Prices every line of a pending day again (at the lists in force on its sale date) and totals the day.
CREATE OR REPLACE FUNCTION TMP_Calcula_Hoja(
    p_codigo_empresa  char(5),
    p_codigo_sucursal text,
    p_fecha_venta     date)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    e public.TMP_HOJA_CTRL_ENC;
BEGIN
    PERFORM public.tmp_valida_opera_registro();
    e := public.tmp_bloquea_dia(p_codigo_empresa, p_codigo_sucursal, p_fecha_venta, 'modificar');
    PERFORM public.tmp_calcula_dia(e);
END $$;

CREATE OR REPLACE FUNCTION tmp_calcula_dia(e public.TMP_HOJA_CTRL_ENC)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    UPDATE public.TMP_HOJA_CTRL_DET SET CANTIDAD_VENTA_UM = CANTIDAD_VENTA_UM
     WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND FECHA_VENTA = e.FECHA_VENTA;
    UPDATE public.TMP_HOJA_CTRL_ENC SET TOTAL_DET = TOTAL_DET
     WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND FECHA_VENTA = e.FECHA_VENTA;
END $$;

-- ---------------------------------------------------------------------------------------------
-- An authorised day is final: only its print counter moves, and only the authorisation (running
-- as the tables' owner) makes it "A". Its lines and control sheets follow it.
CREATE OR REPLACE FUNCTION tmp_dia_protegido() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF public.fa_es_propietario() THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_OP = 'INSERT' THEN
        IF NEW.ESTADO_VENTA <> 'P' OR NEW.USUARIO_AUTORIZACION IS NOT NULL OR NEW.FECHA_AUTORIZACION IS NOT NULL THEN
            RAISE EXCEPTION 'Solo la autorización cambia el estado de las ventas del día %', public.tmp_texto_fecha(NEW.FECHA_VENTA);
        END IF;
        RETURN NEW;
    END IF;
    IF OLD.ESTADO_VENTA <> 'P'
       AND (TG_OP = 'DELETE' OR to_jsonb(NEW) - 'corr_impresion' <> to_jsonb(OLD) - 'corr_impresion') THEN
        PERFORM public.tmp_valida_dia_pendiente(OLD.ESTADO_VENTA, OLD.FECHA_VENTA,
                                                CASE WHEN TG_OP = 'DELETE' THEN 'eliminar' ELSE 'modificar' END);
    END IF;
    IF TG_OP = 'UPDATE'
       AND (NEW.ESTADO_VENTA, NEW.USUARIO_CREACION, NEW.FECHA_CREACION, NEW.USUARIO_AUTORIZACION, NEW.FECHA_AUTORIZACION)
           IS DISTINCT FROM
           (OLD.ESTADO_VENTA, OLD.USUARIO_CREACION, OLD.FECHA_CREACION, OLD.USUARIO_AUTORIZACION, OLD.FECHA_AUTORIZACION) THEN
        RAISE EXCEPTION 'Solo la autorización cambia el estado de las ventas del día %', public.tmp_texto_fecha(OLD.FECHA_VENTA);
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;

-- The check of kvl_fila_de_documento_protegida takes the day's date as the document's number.
CREATE OR REPLACE FUNCTION tmp_valida_fila_dia(p_estado char(1), p_fecha date, p_que text)
RETURNS void LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF p_estado <> 'P' THEN
        PERFORM public.tmp_valida_dia_pendiente(p_estado, p_fecha, p_que);
    END IF;
END $$;

CREATE OR REPLACE FUNCTION tmp_fila_de_dia_protegida() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_fila   jsonb;
    v_estado char(1);
BEGIN
    IF public.fa_es_propietario() THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    FOREACH v_fila IN ARRAY ARRAY[CASE WHEN TG_OP <> 'INSERT' THEN to_jsonb(OLD) END,
                                  CASE WHEN TG_OP <> 'DELETE' THEN to_jsonb(NEW) END] LOOP
        CONTINUE WHEN v_fila IS NULL;
        SELECT ESTADO_VENTA INTO v_estado FROM public.TMP_HOJA_CTRL_ENC
         WHERE CODIGO_EMPRESA = (v_fila ->> 'codigo_empresa')::bpchar AND CODIGO_SUCURSAL = (v_fila ->> 'codigo_sucursal')::bpchar
           AND FECHA_VENTA = (v_fila ->> 'fecha_venta')::date;
        IF v_estado IS NOT NULL THEN
            PERFORM public.tmp_valida_fila_dia(v_estado, (v_fila ->> 'fecha_venta')::date,
                                               CASE WHEN TG_OP = 'DELETE' THEN 'eliminar' ELSE 'modificar' END);
        END IF;
    END LOOP;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;

CREATE OR REPLACE TRIGGER TMP_HOJA_CTRL_ENC_PROTEGIDA
    BEFORE INSERT OR UPDATE OR DELETE ON TMP_HOJA_CTRL_ENC FOR EACH ROW EXECUTE FUNCTION tmp_dia_protegido();
-- Named so that it runs before TMP_HOJA_CTRL_DET_PRECIO.
CREATE OR REPLACE TRIGGER TMP_HOJA_CTRL_DET_ESTADO
    BEFORE INSERT OR UPDATE OR DELETE ON TMP_HOJA_CTRL_DET FOR EACH ROW EXECUTE FUNCTION tmp_fila_de_dia_protegida();
CREATE OR REPLACE TRIGGER TMP_HOJA_CTRL_NUM_PROTEGIDA
    BEFORE INSERT OR UPDATE OR DELETE ON TMP_HOJA_CTRL_NUM FOR EACH ROW EXECUTE FUNCTION tmp_fila_de_dia_protegida();

-- ---------------------------------------------------------------------------------------------
-- Authorisation of a day, in one transaction: the day is locked and must be pending with lines;
-- it is priced and totalled again; its goods leave the day's warehouse through one authorised
-- movement of the exit type SAL_VTA of TMP_PARAMETRO (each product from the warehouse's location
-- that holds most of it, never below zero), listed under "RV" with the branch and the sale date
-- ('YYYY-MM-DD'); the day becomes "A" with who and when. A second call finds it authorised and is
-- refused, so the goods leave once. Runs as the tables' owner after checking the caller's right.
-- Answers the movement's type and number.
CREATE OR REPLACE FUNCTION TMP_Autoriza_Venta(
    p_codigo_empresa  char(5),
    p_codigo_sucursal text,
    p_fecha_venta     date)
RETURNS TABLE (codigo_tipo_movimiento text, numero_movimiento numeric)
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
#variable_conflict use_column
DECLARE
    e        public.TMP_HOJA_CTRL_ENC;
    v_tipo   char(5);
    v_numero integer;
    v_lineas public.IN_MOVIMIENTO_DET[];
BEGIN
    PERFORM public.kvl_exige('AUT', p_codigo_empresa, 'Usted no posee acceso para autorizar las ventas diarias');
    e := public.tmp_bloquea_dia(p_codigo_empresa, p_codigo_sucursal, p_fecha_venta, 'autorizar');
    IF NOT EXISTS (SELECT 1 FROM public.TMP_HOJA_CTRL_DET
                    WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                      AND FECHA_VENTA = e.FECHA_VENTA) THEN
        RAISE EXCEPTION 'Las ventas del día % no tienen productos que autorizar', public.tmp_texto_fecha(e.FECHA_VENTA);
    END IF;
    PERFORM public.tmp_valida_bodega(e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.CODIGO_BODEGA);
    IF NOT EXISTS (SELECT 1 FROM public.IN_UBICACION
                    WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_BODEGA = e.CODIGO_BODEGA AND ESTADO_UBICA = 'A') THEN
        RAISE EXCEPTION 'La bodega de venta % no tiene ubicaciones activas', rtrim(e.CODIGO_BODEGA);
    END IF;
    SELECT SAL_VTA INTO v_tipo FROM public.TMP_PARAMETRO WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA;
    IF nullif(btrim(v_tipo), '') IS NULL THEN
        RAISE EXCEPTION 'Debe indicar en los parámetros de ventas diarias el tipo de movimiento de salida por ventas';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM public.IN_TIPO_MOVIMIENTO t
                    WHERE t.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND t.CODIGO_TIPO_MOVIMIENTO = v_tipo AND t.TIPO_MOVIMIENTO = 'S') THEN
        RAISE EXCEPTION 'El tipo de movimiento % de salida por ventas debe existir y ser de salida', rtrim(v_tipo);
    END IF;

    PERFORM public.tmp_calcula_dia(e);

    PERFORM public.fa_valida_opera_o_autoriza('Usted no posee acceso para operar documentos de inventario');
    v_lineas := ARRAY(
    SELECT public.in_linea_generada(u.CODIGO_UBICA, d.producto, d.um, 0, d.cantidad_um, 0, d.cantidad_st,
               round(d.cantidad_st * public.in_costo_producto(e.CODIGO_EMPRESA, e.CODIGO_BODEGA, d.producto), 4))
      FROM (SELECT l.CODIGO_PRODUCTO AS producto, l.CODIGO_UM AS um, sum(l.CANTIDAD_VENTA_UM) AS cantidad_um,
                   round(sum(l.CANTIDAD_VENTA_UM * f.FACTOR_CONVERSION), 5) AS cantidad_st
              FROM public.TMP_HOJA_CTRL_DET l
              JOIN public.IN_PRODUCTO_UM f
                ON f.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND f.CODIGO_PRODUCTO = l.CODIGO_PRODUCTO AND f.CODIGO_UM = l.CODIGO_UM
             WHERE l.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND l.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND l.FECHA_VENTA = e.FECHA_VENTA
             GROUP BY l.CODIGO_PRODUCTO, l.CODIGO_UM) d
     CROSS JOIN LATERAL public.in_ubicacion_salida(e.CODIGO_EMPRESA, e.CODIGO_BODEGA, d.producto) u);
    v_numero := public.in_genera_autorizado(
        e.CODIGO_EMPRESA, e.CODIGO_BODEGA, v_tipo, e.FECHA_VENTA, NULL,
        'Ventas del día ' || public.tmp_texto_fecha(e.FECHA_VENTA) || ' de la sucursal ' || rtrim(e.CODIGO_SUCURSAL),
        v_lineas, 'RV', rtrim(e.CODIGO_SUCURSAL), to_char(e.FECHA_VENTA, 'YYYY-MM-DD'), NULL, false);

    UPDATE public.TMP_HOJA_CTRL_ENC
       SET ESTADO_VENTA = 'A', USUARIO_AUTORIZACION = session_user, FECHA_AUTORIZACION = public.kvl_momento()
     WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND FECHA_VENTA = e.FECHA_VENTA
       AND ESTADO_VENTA = 'P';
    RETURN QUERY SELECT rtrim(v_tipo), v_numero::numeric;
END $$;

-- ---------------------------------------------------------------------------------------------
-- The sales summary of a period, for one branch or all (p_codigo_sucursal Null), into the work
-- rows of the calling connection, which are cleared first. Sales are the lines of posted
-- invoices and of authorised days of the register dated in the period, valued as the customer
-- paid them (VAT included): units ('U') in stock units, amounts of the base currency ('L', an
-- invoice's amounts times its base-currency rate) or of the comparison currency ('C', the base
-- amount divided by that currency's current rate). Groups: 1 per family, split by the gender of
-- the product's subcode type (M, F, U, none); 2 the p_registros best-selling products by value
-- (then code); 3 the p_registros least-selling. With p_incluye_sinm 1 the active families and
-- products without sales take part with 0. p_fam_i and p_fam_f bound the family codes;
-- p_existencia ('U', 'L', 'C') adds to each family the stock of the branch's warehouses (all
-- warehouses for all branches) at the period's end, in units or valued at the average cost.
CREATE OR REPLACE FUNCTION FA_Resumen_venta(
    p_codigo_empresa  char(5),
    p_codigo_sucursal text,
    p_fecha_inicial   date,
    p_fecha_final     date,
    p_registros       integer,
    p_incluye_sinm    integer,
    p_unidades_montos text,
    p_fam_i           text DEFAULT NULL,
    p_fam_f           text DEFAULT NULL,
    p_existencia      text DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_proceso  integer := pg_backend_pid();
    v_sucursal text;
    v_tasa     numeric := 1;
BEGIN
    PERFORM public.kvl_valida_empresa(p_codigo_empresa);
    IF nullif(btrim(p_codigo_sucursal), '') IS NOT NULL THEN
        v_sucursal := public.fa_valida_sucursal(p_codigo_empresa, p_codigo_sucursal);
    END IF;
    IF p_fecha_inicial IS NULL OR p_fecha_final IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar la fecha inicial y la fecha final';
    END IF;
    PERFORM public.kvl_valida_fecha(p_fecha_inicial, 'la fecha inicial');
    PERFORM public.kvl_valida_fecha(p_fecha_final, 'la fecha final');
    IF p_registros IS NULL OR p_registros < 0 OR p_registros > 9999 THEN
        RAISE EXCEPTION 'El número de registros debe estar entre 0 y 9999';
    END IF;
    IF p_unidades_montos IS NULL OR p_unidades_montos NOT IN ('U', 'L', 'C') THEN
        RAISE EXCEPTION 'Los valores deben expresarse en unidades (U), moneda base (L) o moneda de comparación (C)';
    END IF;
    IF p_existencia IS NOT NULL AND p_existencia NOT IN ('U', 'L', 'C') THEN
        RAISE EXCEPTION 'La existencia debe expresarse en unidades (U), moneda base (L) o moneda de comparación (C)';
    END IF;
    IF 'C' IN (p_unidades_montos, p_existencia) THEN
        SELECT m.TASA_EQUIVALENTE_A_BASE INTO v_tasa
          FROM public.GN_PARAMETRO p
          JOIN public.GN_MONEDA m ON m.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND m.CODIGO_MONEDA = p.MONEDA_DOLAR
         WHERE p.CODIGO_EMPRESA = p_codigo_empresa;
        IF coalesce(v_tasa, 0) <= 0 THEN
            RAISE EXCEPTION 'Debe definir la moneda de comparación de la empresa con su tasa en los parámetros generales';
        END IF;
    END IF;
    p_fam_i := nullif(upper(btrim(p_fam_i)), '');
    p_fam_f := nullif(upper(btrim(p_fam_f)), '');

    DELETE FROM public.RPT_RESUMEN_VTA WHERE ID_PROCESO = v_proceso;

    -- Each product's sales, grouped by a statement that only reads (an insert's would run without
    -- parallel workers) into a scratch table of the transaction.
    IF to_regclass('pg_temp.tmp_resumen_venta') IS NOT NULL THEN
        DROP TABLE pg_temp.tmp_resumen_venta;
    END IF;
    CREATE TEMP TABLE tmp_resumen_venta ON COMMIT DROP AS
    SELECT producto, sum(unidades) AS unidades, sum(monto) AS monto
      FROM (SELECT d.CODIGO_PRODUCTO AS producto, d.CANTIDAD_ST AS unidades, d.VALOR_TOTAL * e.TASA_MONEDA_BASE AS monto
              FROM public.FA_FACTURA_ENC e
              JOIN public.FA_FACTURA_DET d
                ON d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
               AND d.CODIGO_SERIE = e.CODIGO_SERIE AND d.NUMERO_FACTURA = e.NUMERO_FACTURA
             WHERE e.CODIGO_EMPRESA = p_codigo_empresa AND e.ESTADO_FACTURA = 'F'
               AND (v_sucursal IS NULL OR e.CODIGO_SUCURSAL = v_sucursal::bpchar)
               AND e.FECHA_FACTURA BETWEEN p_fecha_inicial AND p_fecha_final
            UNION ALL
            SELECT d.CODIGO_PRODUCTO, d.CANTIDAD_VENTA_UM * u.FACTOR_CONVERSION, d.TOTAL_LINEA
              FROM public.TMP_HOJA_CTRL_ENC e
              JOIN public.TMP_HOJA_CTRL_DET d
                ON d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND d.FECHA_VENTA = e.FECHA_VENTA
              JOIN public.IN_PRODUCTO_UM u
                ON u.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND u.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO AND u.CODIGO_UM = d.CODIGO_UM
             WHERE e.CODIGO_EMPRESA = p_codigo_empresa AND e.ESTADO_VENTA = 'A'
               AND (v_sucursal IS NULL OR e.CODIGO_SUCURSAL = v_sucursal::bpchar)
               AND e.FECHA_VENTA BETWEEN p_fecha_inicial AND p_fecha_final) v
     GROUP BY producto;

    -- Each product of the families asked for: its gender column, its value, and whether it sold.
    CREATE TEMP TABLE IF NOT EXISTS tmp_resumen_producto
        (producto text, descripcion text, familia text, genero integer, valor numeric, vendido boolean, activo boolean)
        ON COMMIT DROP;
    DELETE FROM tmp_resumen_producto;
    INSERT INTO tmp_resumen_producto
    SELECT p.CODIGO_PRODUCTO, p.DESCRIPCION_PRODUCTO, rtrim(p.CODIGO_FAMILIA),
           CASE t.GENERO WHEN 'M' THEN 1 WHEN 'F' THEN 2 WHEN 'U' THEN 3 ELSE 4 END,
           round(coalesce(CASE p_unidades_montos WHEN 'U' THEN v.unidades WHEN 'L' THEN v.monto ELSE v.monto / v_tasa END, 0), 2),
           v.producto IS NOT NULL, p.ESTADO_PRODUCTO = 'A'
      FROM public.IN_PRODUCTO p
      LEFT JOIN public.IN_TIPO_SUBCODIGO t
        ON t.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND t.CODIGO_TIPO_SUBCODIGO = p.CODIGO_TIPO_SUBCODIGO
      LEFT JOIN tmp_resumen_venta v ON v.producto = p.CODIGO_PRODUCTO
     WHERE p.CODIGO_EMPRESA = p_codigo_empresa
       AND (p_fam_i IS NULL OR p.CODIGO_FAMILIA >= p_fam_i::bpchar)
       AND (p_fam_f IS NULL OR p.CODIGO_FAMILIA <= p_fam_f::bpchar);

    INSERT INTO public.RPT_RESUMEN_VTA (ID_PROCESO, ORDEN, SECUENCIA, REGISTRO, VALOR1, VALOR2, VALOR3, VALOR4, VALOR5)
    SELECT v_proceso, 1, row_number() OVER (ORDER BY f.CODIGO_FAMILIA),
           left(rtrim(f.CODIGO_FAMILIA) || ': ' || f.DESCRIPCION_FAMILIA, 120),
           coalesce(sum(x.valor) FILTER (WHERE x.genero = 1), 0), coalesce(sum(x.valor) FILTER (WHERE x.genero = 2), 0),
           coalesce(sum(x.valor) FILTER (WHERE x.genero = 3), 0), coalesce(sum(x.valor) FILTER (WHERE x.genero = 4), 0),
           coalesce(sum(x.valor), 0)
      FROM public.IN_FAMILIA f
      LEFT JOIN tmp_resumen_producto x ON x.familia = rtrim(f.CODIGO_FAMILIA) AND x.vendido
     WHERE f.CODIGO_EMPRESA = p_codigo_empresa
       AND (p_fam_i IS NULL OR f.CODIGO_FAMILIA >= p_fam_i::bpchar)
       AND (p_fam_f IS NULL OR f.CODIGO_FAMILIA <= p_fam_f::bpchar)
     GROUP BY f.CODIGO_FAMILIA, f.DESCRIPCION_FAMILIA, f.ESTADO_FAMILIA
    HAVING bool_or(x.vendido) OR (p_incluye_sinm = 1 AND f.ESTADO_FAMILIA = 'A');

    IF p_registros > 0 THEN
        INSERT INTO public.RPT_RESUMEN_VTA (ID_PROCESO, ORDEN, SECUENCIA, REGISTRO, VALOR5)
        SELECT v_proceso, 2, row_number() OVER (ORDER BY x.valor DESC, x.producto), left(x.producto || ': ' || x.descripcion, 120),
               x.valor
          FROM tmp_resumen_producto x
         WHERE x.vendido OR (p_incluye_sinm = 1 AND x.activo)
         ORDER BY x.valor DESC, x.producto
         LIMIT p_registros;
        INSERT INTO public.RPT_RESUMEN_VTA (ID_PROCESO, ORDEN, SECUENCIA, REGISTRO, VALOR5)
        SELECT v_proceso, 3, row_number() OVER (ORDER BY x.valor, x.producto), left(x.producto || ': ' || x.descripcion, 120),
               x.valor
          FROM tmp_resumen_producto x
         WHERE x.vendido OR (p_incluye_sinm = 1 AND x.activo)
         ORDER BY x.valor, x.producto
         LIMIT p_registros;
    END IF;

    IF p_existencia IS NOT NULL THEN
        -- The stock now of the warehouses concerned, less what authorised movements dated after the
        -- period added to it: each summed once per product (a look-up per product read the
        -- movements whole for every one of them).
        UPDATE public.RPT_RESUMEN_VTA r
           SET EXISTENCIA1 = s.e1, EXISTENCIA2 = s.e2, EXISTENCIA3 = s.e3, EXISTENCIA4 = s.e4, EXISTENCIA5 = s.e1 + s.e2 + s.e3 + s.e4
          FROM (SELECT x.familia,
                       coalesce(sum(x.valor) FILTER (WHERE x.genero = 1), 0) AS e1,
                       coalesce(sum(x.valor) FILTER (WHERE x.genero = 2), 0) AS e2,
                       coalesce(sum(x.valor) FILTER (WHERE x.genero = 3), 0) AS e3,
                       coalesce(sum(x.valor) FILTER (WHERE x.genero = 4), 0) AS e4
                  FROM (SELECT x.familia, x.genero,
                               round(CASE p_existencia WHEN 'U' THEN q.st WHEN 'L' THEN q.st * p.COSTO_PROMEDIO
                                                       ELSE q.st * p.COSTO_PROMEDIO / v_tasa END, 2) AS valor
                          FROM tmp_resumen_producto x
                          JOIN public.IN_PRODUCTO p ON p.CODIGO_EMPRESA = p_codigo_empresa AND p.CODIGO_PRODUCTO = x.producto
                          LEFT JOIN (SELECT b.CODIGO_PRODUCTO, sum(b.DISPONIBLE_BP + b.RESERVA_BP + b.TRANSITO_BP) AS st
                                       FROM public.IN_BODEGA_PRODUCTO b
                                      WHERE b.CODIGO_EMPRESA = p_codigo_empresa
                                        AND (v_sucursal IS NULL OR b.CODIGO_BODEGA IN
                                             (SELECT s.CODIGO_BODEGA FROM public.IN_BODEGA_SUCURSAL s
                                               WHERE s.CODIGO_EMPRESA = p_codigo_empresa AND s.CODIGO_SUCURSAL = v_sucursal::bpchar))
                                      GROUP BY b.CODIGO_PRODUCTO) b ON b.CODIGO_PRODUCTO = x.producto
                          LEFT JOIN (SELECT d.CODIGO_PRODUCTO, sum(d.ENTRADA_ST - d.SALIDA_ST) AS st
                                       FROM public.IN_MOVIMIENTO_ENC m
                                       JOIN public.IN_MOVIMIENTO_DET d
                                         ON d.CODIGO_EMPRESA = m.CODIGO_EMPRESA AND d.CODIGO_BODEGA = m.CODIGO_BODEGA
                                        AND d.CODIGO_TIPO_MOVIMIENTO = m.CODIGO_TIPO_MOVIMIENTO
                                        AND d.NUMERO_MOVIMIENTO = m.NUMERO_MOVIMIENTO
                                      WHERE m.CODIGO_EMPRESA = p_codigo_empresa AND m.ESTADO_MOVIMIENTO = 'A'
                                        AND m.FECHA_MOVIMIENTO > p_fecha_final
                                        AND (v_sucursal IS NULL OR m.CODIGO_BODEGA IN
                                             (SELECT s.CODIGO_BODEGA FROM public.IN_BODEGA_SUCURSAL s
                                               WHERE s.CODIGO_EMPRESA = p_codigo_empresa AND s.CODIGO_SUCURSAL = v_sucursal::bpchar))
                                      GROUP BY d.CODIGO_PRODUCTO) m ON m.CODIGO_PRODUCTO = x.producto
                         CROSS JOIN LATERAL (SELECT coalesce(b.st, 0) - coalesce(m.st, 0) AS st) q) x
                 GROUP BY x.familia) s
         WHERE r.ID_PROCESO = v_proceso AND r.ORDEN = 1 AND split_part(r.REGISTRO, ':', 1) = s.familia;
        UPDATE public.RPT_RESUMEN_VTA
           SET EXISTENCIA1 = 0, EXISTENCIA2 = 0, EXISTENCIA3 = 0, EXISTENCIA4 = 0, EXISTENCIA5 = 0
         WHERE ID_PROCESO = v_proceso AND ORDEN = 1 AND EXISTENCIA5 IS NULL;
    END IF;
END $$;
