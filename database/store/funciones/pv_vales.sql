-- Return vouchers: the header (numbered per company inside the save from ULTIMO_VALE), its lines
-- (priced by the database, replaced under the key they were read with), and the authorisation
-- that makes a pending voucher final once, giving it its balance and putting its goods back into
-- stock. What the database keeps whoever writes: VALOR_VALE is the sum of the lines; the state,
-- the value and the balance change only through the database's own functions; a voucher that is
-- no longer pending keeps its lines and its data (only the end of day marks it sent).
-- Codes arrive as text while the key columns are char(n): statements compare them as bpchar so
-- the keys' indexes serve.

-- Vouchers are the sale's: a store user with the orders' or the invoicing right works with them.
CREATE OR REPLACE FUNCTION pv_valida_opera_vales() RETURNS void
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_exige('PED');
EXCEPTION WHEN insufficient_privilege THEN
    PERFORM public.kvl_exige('FAC', NULL, 'Usted no posee acceso para operar vales de devolución');
END $$;

-- The voucher number as the form sends it: a whole number above 0.
CREATE OR REPLACE FUNCTION pv_valida_numero_vale(p_numero numeric)
RETURNS integer LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF p_numero IS NULL THEN
        RAISE EXCEPTION 'Debe indicar el número del vale';
    END IF;
    PERFORM public.kvl_valida_numero(p_numero, 'el número del vale');
    IF p_numero < 1 OR p_numero > 2147483647 OR p_numero <> trunc(p_numero) THEN
        RAISE EXCEPTION 'El número del vale debe ser un número entero mayor a cero';
    END IF;
    RETURN p_numero::integer;
END $$;

-- A pending voucher, locked until the end of the transaction; p_que ('modificar', 'eliminar')
-- names the act in the refusals.
CREATE OR REPLACE FUNCTION pv_bloquea_vale(
    p_codigo_empresa  char(5),
    p_codigo_sucursal char(5),
    p_numero_vale     integer,
    p_que             text)
RETURNS public.PV_VALE_DEV_ENC LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v public.PV_VALE_DEV_ENC;
BEGIN
    SELECT * INTO v FROM public.PV_VALE_DEV_ENC
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal AND NUMERO_VALE = p_numero_vale
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El vale % que desea % no existe', p_numero_vale, p_que;
    END IF;
    IF v.ESTADO_VALE <> 'P' THEN
        RAISE EXCEPTION 'El movimiento que desea % no está pendiente, IMPOSIBLE EFECTUAR LA OPERACION', p_que;
    END IF;
    RETURN v;
END $$;

-- ---------------------------------------------------------------------------------------------
-- What the database keeps whoever writes.

-- VALOR_VALE of a voucher becomes the sum of its lines. Runs as the owner: the value is written
-- by the database only.
DROP FUNCTION IF EXISTS pv_vale_recalcula(char, char, integer);
CREATE OR REPLACE FUNCTION pv_vale_recalcula(
    p_codigo_empresa  char(5),
    p_codigo_sucursal char(5),
    p_numero_vale     integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_exige('usuario', p_codigo_empresa);
    PERFORM public.pv_vale_suma(p_codigo_empresa, p_codigo_sucursal, p_numero_vale);
END $$;

-- The work of pv_vale_recalcula, for the lines' trigger, whose writes are the owner's.
CREATE OR REPLACE FUNCTION pv_vale_suma(
    p_codigo_empresa  char(5),
    p_codigo_sucursal char(5),
    p_numero_vale     integer)
RETURNS void LANGUAGE sql
SET search_path = pg_catalog, public, pg_temp
BEGIN ATOMIC
    UPDATE public.PV_VALE_DEV_ENC e
       SET VALOR_VALE = (SELECT coalesce(sum(d.TOTAL_APLICADO), 0) FROM public.PV_VALE_DEV_DET d
                          WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                            AND d.NUMERO_VALE = e.NUMERO_VALE)
     WHERE e.CODIGO_EMPRESA = p_codigo_empresa AND e.CODIGO_SUCURSAL = p_codigo_sucursal AND e.NUMERO_VALE = p_numero_vale;
END;

-- Before a line is written: its voucher is locked (line writers of one voucher and its
-- authorisation wait for each other) and, for a login, must be pending; a login's line keeps the
-- store's return percentage or its own; every written line is priced here, so no writer chooses
-- its price, value or stock quantity.
CREATE OR REPLACE FUNCTION pv_vale_det_fila() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_estado   record;
    v_moneda   char(5);
    v_porc     numeric;
    v_precio   numeric;
    v_valor    numeric;
    v_st       numeric;
BEGIN
    FOR v_estado IN SELECT ESTADO_VALE FROM public.PV_VALE_DEV_ENC
                     WHERE (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE)
                           IN ((OLD.CODIGO_EMPRESA, OLD.CODIGO_SUCURSAL, OLD.NUMERO_VALE),
                               (NEW.CODIGO_EMPRESA, NEW.CODIGO_SUCURSAL, NEW.NUMERO_VALE))
                     ORDER BY CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE
                       FOR NO KEY UPDATE LOOP
        IF v_estado.ESTADO_VALE <> 'P' AND NOT pv_es_propietario() THEN
            RAISE EXCEPTION 'El movimiento que desea % no está pendiente, IMPOSIBLE EFECTUAR LA OPERACION',
                CASE WHEN TG_OP = 'DELETE' THEN 'eliminar' ELSE 'modificar' END;
        END IF;
    END LOOP;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;

    SELECT MONEDA_BASE, PORCENTAJE_DEVOLUCION INTO v_moneda, v_porc
      FROM public.PV_PARAMETRO WHERE CODIGO_EMPRESA = NEW.CODIGO_EMPRESA;
    IF NOT pv_es_propietario() AND NEW.PORC_APLICABLE IS DISTINCT FROM v_porc
       AND (TG_OP = 'INSERT' OR NEW.PORC_APLICABLE IS DISTINCT FROM OLD.PORC_APLICABLE) THEN
        RAISE EXCEPTION 'El porcentaje aplicable debe ser el de devolución de la tienda: % %%',
            to_char(v_porc, 'FM990.000');
    END IF;
    SELECT * INTO v_precio, v_valor, v_st
      FROM PV_Precio(p_codigo_empresa => NEW.CODIGO_EMPRESA, p_codigo_sucursal => NEW.CODIGO_SUCURSAL::text,
                     p_codigo_producto => NEW.CODIGO_PRODUCTO, p_codigo_um => NEW.CODIGO_UM::text,
                     p_codigo_moneda => coalesce(v_moneda::text, ''), p_codigo_nivel => NULL,
                     p_cantidad => NEW.CANTIDAD_UM::text, p_resultado => 1);
    IF v_precio IS NULL THEN
        RAISE EXCEPTION 'El producto % no tiene precio en la unidad % y moneda %', NEW.CODIGO_PRODUCTO, rtrim(NEW.CODIGO_UM),
            coalesce(rtrim(v_moneda), '');
    END IF;
    NEW.PRECIO_UM := v_precio;
    NEW.CANTIDAD_ST := v_st;
    NEW.TOTAL_APLICADO := round(v_precio * NEW.CANTIDAD_UM * NEW.PORC_APLICABLE / 100, 2);
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER PV_VALE_DEV_DET_FILA
    BEFORE INSERT OR UPDATE OR DELETE ON PV_VALE_DEV_DET
    FOR EACH ROW EXECUTE FUNCTION pv_vale_det_fila();

-- After a line changes, its voucher's value follows (both vouchers when a line moved).
CREATE OR REPLACE FUNCTION pv_vale_det_suma() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        PERFORM public.pv_vale_suma(OLD.CODIGO_EMPRESA, OLD.CODIGO_SUCURSAL, OLD.NUMERO_VALE);
    END IF;
    IF TG_OP = 'INSERT' OR (TG_OP = 'UPDATE' AND (NEW.CODIGO_EMPRESA, NEW.CODIGO_SUCURSAL, NEW.NUMERO_VALE)
                                               IS DISTINCT FROM (OLD.CODIGO_EMPRESA, OLD.CODIGO_SUCURSAL, OLD.NUMERO_VALE)) THEN
        PERFORM public.pv_vale_suma(NEW.CODIGO_EMPRESA, NEW.CODIGO_SUCURSAL, NEW.NUMERO_VALE);
    END IF;
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER PV_VALE_DEV_DET_SUMA
    AFTER INSERT OR UPDATE OR DELETE ON PV_VALE_DEV_DET
    FOR EACH ROW EXECUTE FUNCTION pv_vale_det_suma();

-- A login's statement on a voucher header: a new voucher is pending, without value or balance, and
-- records who created it and when; a pending one changes only its date, customer and remarks; an
-- authorised one nothing, and it is never deleted. The database's own functions (run as the owner)
-- write the rest: its dispatch to the central office is the end of day's alone (a voucher marked
-- sent by anyone else would never reach the central office).
CREATE OR REPLACE FUNCTION pv_vale_protegido() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_libres text[] := ARRAY['fecha_vale', 'codigo_cliente', 'observacion_vale'];
BEGIN
    IF pv_es_propietario() THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_OP = 'INSERT' THEN
        IF NEW.ESTADO_VALE IS DISTINCT FROM 'P' OR NEW.VALOR_VALE IS DISTINCT FROM 0 OR NEW.SALDO_VALE IS DISTINCT FROM 0 THEN
            RAISE EXCEPTION 'Un vale nuevo queda pendiente y sin monto: solo sus líneas y su autorización le dan valor y saldo';
        END IF;
        NEW.USUARIO_CREACION := session_user;
        NEW.FECHA_CREACION := public.kvl_momento();
        NEW.ACTUALIZADO_A_CENTRAL := 0;
        RETURN NEW;
    END IF;
    IF TG_OP = 'UPDATE' AND NEW.ACTUALIZADO_A_CENTRAL IS DISTINCT FROM OLD.ACTUALIZADO_A_CENTRAL THEN
        RAISE EXCEPTION 'El envío a central del vale solo lo registra el fin de día';
    END IF;
    IF OLD.ESTADO_VALE <> 'P' THEN
        IF TG_OP = 'DELETE' OR to_jsonb(NEW) <> to_jsonb(OLD) THEN
            RAISE EXCEPTION 'El movimiento que desea % no está pendiente, IMPOSIBLE EFECTUAR LA OPERACION',
                CASE WHEN TG_OP = 'DELETE' THEN 'eliminar' ELSE 'modificar' END;
        END IF;
        RETURN NEW;
    END IF;
    IF TG_OP = 'UPDATE' AND to_jsonb(NEW) - v_libres <> to_jsonb(OLD) - v_libres THEN
        IF NEW.ESTADO_VALE IS DISTINCT FROM OLD.ESTADO_VALE THEN
            RAISE EXCEPTION 'Solo la autorización del vale cambia su estado';
        END IF;
        RAISE EXCEPTION 'El número, el monto y el saldo del vale solo los cambia la base de datos';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;

CREATE OR REPLACE TRIGGER PV_VALE_DEV_ENC_PROTEGIDO
    BEFORE INSERT OR UPDATE OR DELETE ON PV_VALE_DEV_ENC
    FOR EACH ROW EXECUTE FUNCTION pv_vale_protegido();

-- The next voucher number of a company, from its counter PV_PARAMETRO_LOCAL.ULTIMO_VALE, which
-- only the database's functions write (runs as the owner; the caller needs the vouchers' right).
-- The counter row stays locked until the caller's transaction ends. Null: the company has no
-- counters.
CREATE OR REPLACE FUNCTION pv_siguiente_vale(p_codigo_empresa char(5))
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_numero integer;
BEGIN
    PERFORM public.kvl_exige('usuario', p_codigo_empresa);
    PERFORM public.pv_valida_opera_vales();
    IF EXISTS (SELECT 1 FROM public.PV_PARAMETRO_LOCAL WHERE CODIGO_EMPRESA = p_codigo_empresa AND ULTIMO_VALE >= 2147483647) THEN
        RAISE EXCEPTION 'Se agotaron los números de vale de la empresa %; avise al administrador del sistema', rtrim(p_codigo_empresa);
    END IF;
    UPDATE public.PV_PARAMETRO_LOCAL SET ULTIMO_VALE = ULTIMO_VALE + 1
     WHERE CODIGO_EMPRESA = p_codigo_empresa
    RETURNING ULTIMO_VALE INTO v_numero;
    RETURN v_numero;
END $$;

-- ---------------------------------------------------------------------------------------------
-- The header (p_modo_abc 1 add, 2 delete, 3 modify). 1 ignores the number it is sent and answers
-- the one it gives: the company's ULTIMO_VALE, whose row stays locked until the save ends, so two
-- points of sale never share a number and an undone save gives its number back. 2 deletes a
-- pending voucher with its lines; 3 changes a pending voucher's date, customer and remarks. The
-- state is tested in the statement that writes. Answers the voucher's number.
CREATE OR REPLACE FUNCTION abc_PV_VALE_DEV_ENC(
    p_modo_abc         integer,
    p_codigo_empresa   char(5),
    p_codigo_sucursal  char(5),
    p_numero_vale      numeric,
    p_fecha_vale       date,
    p_codigo_cliente   numeric,
    p_observacion_vale text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_sucursal char(5);
    v_numero   integer;
    v_que      text := CASE p_modo_abc WHEN 2 THEN 'eliminar' ELSE 'modificar' END;
BEGIN
    PERFORM kvl_exige('usuario', p_codigo_empresa);
    PERFORM kvl_valida_modo(p_modo_abc);
    PERFORM pv_valida_opera_vales();
    v_sucursal := pv_valida_sucursal(p_codigo_empresa, p_codigo_sucursal);
    IF p_modo_abc <> 1 THEN
        v_numero := pv_valida_numero_vale(p_numero_vale);
    END IF;

    IF p_modo_abc = 2 THEN
        -- Its lines go with it (the key cascades).
        DELETE FROM PV_VALE_DEV_ENC
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal AND NUMERO_VALE = v_numero
           AND ESTADO_VALE = 'P';
        IF NOT FOUND THEN
            PERFORM pv_bloquea_vale(p_codigo_empresa, v_sucursal, v_numero, v_que);
        END IF;
        RETURN v_numero;
    END IF;

    IF p_fecha_vale IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar la fecha del vale';
    END IF;
    PERFORM kvl_valida_fecha(p_fecha_vale, 'la fecha del vale');
    IF p_codigo_cliente IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar el código del cliente';
    END IF;
    PERFORM kvl_valida_numero(p_codigo_cliente, 'el código del cliente');
    IF p_codigo_cliente < 1 OR p_codigo_cliente > 2147483647 OR p_codigo_cliente <> trunc(p_codigo_cliente) THEN
        RAISE EXCEPTION 'El código del cliente debe ser un número entero mayor a cero';
    END IF;
    IF kvl_es_invisible(p_observacion_vale) THEN
        p_observacion_vale := NULL;
    ELSE
        p_observacion_vale := normalize(p_observacion_vale, NFC);
        IF length(p_observacion_vale) > 255 THEN
            RAISE EXCEPTION 'Las observaciones del vale no pueden tener más de 255 caracteres';
        END IF;
    END IF;

    IF p_modo_abc = 3 THEN
        UPDATE PV_VALE_DEV_ENC
           SET FECHA_VALE = p_fecha_vale, CODIGO_CLIENTE = p_codigo_cliente, OBSERVACION_VALE = p_observacion_vale
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal AND NUMERO_VALE = v_numero
           AND ESTADO_VALE = 'P';
        IF NOT FOUND THEN
            PERFORM pv_bloquea_vale(p_codigo_empresa, v_sucursal, v_numero, v_que);
        END IF;
        RETURN v_numero;
    END IF;

    v_numero := pv_siguiente_vale(p_codigo_empresa);
    IF v_numero IS NULL THEN
        RAISE EXCEPTION 'Se detectó que no ha especificado información para vales, por lo que no podrá ingresar ninguno hasta que defina los valores correspondientes. DEFINA LA INFORMACION EN PARAMETROS -> DOCUMENTOS';
    END IF;
    BEGIN
        INSERT INTO PV_VALE_DEV_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, FECHA_VALE, CODIGO_CLIENTE, OBSERVACION_VALE,
                                     ESTADO_VALE, USUARIO_CREACION, FECHA_CREACION)
        VALUES (p_codigo_empresa, v_sucursal, v_numero, p_fecha_vale, p_codigo_cliente, p_observacion_vale, 'P', session_user,
                public.kvl_momento());
    EXCEPTION WHEN unique_violation THEN
        PERFORM kvl_rechaza_duplicado();
    END;
    RETURN v_numero;
END $$;

-- A line of a pending voucher: a product of the store in one of its units, going back to a
-- location of one of the point's warehouses, in a state of class ESTME, at the store's return
-- percentage (or the one the stored line already has). The p_llave_ values are the key the line
-- was read with (all Null for a line not stored yet): the row stored under that key is replaced,
-- after everything sent was checked, so a change of warehouse or location moves the line instead
-- of adding one beside it. Without a read key, a line already stored under the key sent is
-- replaced (the screen sends marked lines again). The database prices the line (the trigger).
CREATE OR REPLACE FUNCTION abc_PV_VALE_DEV_DET(
    p_codigo_empresa  char(5),
    p_codigo_sucursal char(5),
    p_numero_vale     numeric,
    p_codigo_producto text,
    p_codigo_um       text,
    p_codigo_bodega   text,
    p_codigo_ubica    text,
    p_cantidad_um     numeric,
    p_valor_motivo    text,
    p_porc_aplicable  numeric,
    p_llave_producto  text DEFAULT NULL,
    p_llave_um        text DEFAULT NULL,
    p_llave_bodega    text DEFAULT NULL,
    p_llave_ubica     text DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v          PV_VALE_DEV_ENC;
    v_leida    boolean;
    v_porc     numeric;
    v_guardado numeric;
BEGIN
    PERFORM kvl_exige('usuario', p_codigo_empresa);
    v_leida := NOT (kvl_es_invisible(p_llave_producto) AND kvl_es_invisible(p_llave_um)
                    AND kvl_es_invisible(p_llave_bodega) AND kvl_es_invisible(p_llave_ubica));
    PERFORM pv_valida_opera_vales();
    v := pv_bloquea_vale(p_codigo_empresa, pv_valida_sucursal(p_codigo_empresa, p_codigo_sucursal)::bpchar,
                         pv_valida_numero_vale(p_numero_vale), 'modificar');
    p_codigo_producto := kvl_normaliza_codigo(p_codigo_producto, 'del producto', 30);
    p_codigo_um := kvl_normaliza_codigo(p_codigo_um, 'de la unidad de medida');
    p_codigo_bodega := kvl_normaliza_codigo(p_codigo_bodega, 'de la bodega');
    p_codigo_ubica := kvl_normaliza_codigo(p_codigo_ubica, 'de la ubicación', 10);
    IF v_leida THEN
        p_llave_producto := kvl_normaliza_codigo(p_llave_producto, 'del producto', 30);
        p_llave_um := kvl_normaliza_codigo(p_llave_um, 'de la unidad de medida');
        p_llave_bodega := kvl_normaliza_codigo(p_llave_bodega, 'de la bodega');
        p_llave_ubica := kvl_normaliza_codigo(p_llave_ubica, 'de la ubicación', 10);
    ELSE
        p_llave_producto := p_codigo_producto;
        p_llave_um := p_codigo_um;
        p_llave_bodega := p_codigo_bodega;
        p_llave_ubica := p_codigo_ubica;
    END IF;
    SELECT PORC_APLICABLE INTO v_guardado FROM PV_VALE_DEV_DET
     WHERE CODIGO_EMPRESA = v.CODIGO_EMPRESA AND CODIGO_SUCURSAL = v.CODIGO_SUCURSAL AND NUMERO_VALE = v.NUMERO_VALE
       AND CODIGO_PRODUCTO = p_llave_producto AND CODIGO_UM = p_llave_um::bpchar
       AND CODIGO_BODEGA = p_llave_bodega::bpchar AND CODIGO_UBICA = p_llave_ubica;
    IF v_leida AND NOT FOUND THEN
        RAISE EXCEPTION 'El producto % que desea modificar no existe en el vale', p_llave_producto;
    END IF;

    IF NOT EXISTS (SELECT 1 FROM PV_PRODUCTO WHERE CODIGO_EMPRESA = v.CODIGO_EMPRESA AND CODIGO_PRODUCTO = p_codigo_producto) THEN
        RAISE EXCEPTION 'El producto % no existe', p_codigo_producto;
    END IF;
    p_cantidad_um := pv_valida_mercaderia(v.CODIGO_EMPRESA, p_codigo_producto, p_codigo_um, p_codigo_bodega, p_codigo_ubica,
                                         p_cantidad_um);
    p_valor_motivo := kvl_normaliza_codigo(p_valor_motivo, 'del estado de la mercadería');
    IF NOT EXISTS (SELECT 1 FROM PV_MOTIVO WHERE CODIGO_EMPRESA = v.CODIGO_EMPRESA AND TIPO_MOTIVO = 'ESTME'
                                             AND VALOR_MOTIVO = p_valor_motivo::bpchar) THEN
        RAISE EXCEPTION 'El estado de la mercadería % no existe', p_valor_motivo;
    END IF;
    IF p_porc_aplicable IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar el porcentaje aplicable';
    END IF;
    p_porc_aplicable := kvl_valida_porcentaje(p_porc_aplicable, 'el porcentaje aplicable');
    SELECT PORCENTAJE_DEVOLUCION INTO v_porc FROM PV_PARAMETRO WHERE CODIGO_EMPRESA = v.CODIGO_EMPRESA;
    IF p_porc_aplicable <> v_porc AND p_porc_aplicable IS DISTINCT FROM v_guardado THEN
        RAISE EXCEPTION 'El porcentaje aplicable debe ser el de devolución de la tienda: % %%', to_char(v_porc, 'FM990.000');
    END IF;

    BEGIN
        IF v_guardado IS NULL THEN
            INSERT INTO PV_VALE_DEV_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_BODEGA,
                                         CODIGO_UBICA, CANTIDAD_UM, VALOR_MOTIVO, PORC_APLICABLE)
            VALUES (v.CODIGO_EMPRESA, v.CODIGO_SUCURSAL, v.NUMERO_VALE, p_codigo_producto, p_codigo_um, p_codigo_bodega,
                    p_codigo_ubica, p_cantidad_um, p_valor_motivo, p_porc_aplicable);
        ELSE
            UPDATE PV_VALE_DEV_DET
               SET CODIGO_PRODUCTO = p_codigo_producto, CODIGO_UM = p_codigo_um, CODIGO_BODEGA = p_codigo_bodega,
                   CODIGO_UBICA = p_codigo_ubica, CANTIDAD_UM = p_cantidad_um, VALOR_MOTIVO = p_valor_motivo,
                   PORC_APLICABLE = p_porc_aplicable
             WHERE CODIGO_EMPRESA = v.CODIGO_EMPRESA AND CODIGO_SUCURSAL = v.CODIGO_SUCURSAL AND NUMERO_VALE = v.NUMERO_VALE
               AND CODIGO_PRODUCTO = p_llave_producto AND CODIGO_UM = p_llave_um::bpchar
               AND CODIGO_BODEGA = p_llave_bodega::bpchar AND CODIGO_UBICA = p_llave_ubica;
        END IF;
    EXCEPTION WHEN unique_violation THEN
        PERFORM kvl_rechaza_duplicado();
    END;
END $$;

-- Removes the line stored under that key from a pending voucher (the lines' trigger sums the
-- voucher again).
CREATE OR REPLACE FUNCTION PV_Elimina_Linea_Vale(
    p_codigo_empresa  char(5),
    p_codigo_sucursal char(5),
    p_numero_vale     numeric,
    p_codigo_producto text,
    p_codigo_um       text,
    p_codigo_bodega   text,
    p_codigo_ubica    text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v PV_VALE_DEV_ENC;
BEGIN
    PERFORM kvl_exige('usuario', p_codigo_empresa);
    PERFORM pv_valida_opera_vales();
    v := pv_bloquea_vale(p_codigo_empresa, pv_valida_sucursal(p_codigo_empresa, p_codigo_sucursal)::bpchar,
                         pv_valida_numero_vale(p_numero_vale), 'modificar');
    p_codigo_producto := kvl_normaliza_codigo(p_codigo_producto, 'del producto', 30);
    p_codigo_um := kvl_normaliza_codigo(p_codigo_um, 'de la unidad de medida');
    p_codigo_bodega := kvl_normaliza_codigo(p_codigo_bodega, 'de la bodega');
    p_codigo_ubica := kvl_normaliza_codigo(p_codigo_ubica, 'de la ubicación', 10);
    DELETE FROM PV_VALE_DEV_DET
     WHERE CODIGO_EMPRESA = v.CODIGO_EMPRESA AND CODIGO_SUCURSAL = v.CODIGO_SUCURSAL AND NUMERO_VALE = v.NUMERO_VALE
       AND CODIGO_PRODUCTO = p_codigo_producto AND CODIGO_UM = p_codigo_um::bpchar
       AND CODIGO_BODEGA = p_codigo_bodega::bpchar AND CODIGO_UBICA = p_codigo_ubica;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El producto % que desea eliminar no existe en el vale', p_codigo_producto;
    END IF;
END $$;

-- ---------------------------------------------------------------------------------------------
-- Stock the database posts: p_pen_aut 0 the warehouse's row (DISPONIBLE_BP), 1 the location's
-- (DISPONIBLE_UP), created when missing; p_entsal 1 an entry, 2 an exit, which may not leave less
-- than nothing available. It runs only inside the database's own functions (as the owner), so no
-- login posts a document's goods through it a second time.
CREATE OR REPLACE FUNCTION PV_Existencia(
    p_codigo_empresa  char(5),
    p_codigo_bodega   text,
    p_codigo_ubica    text,
    p_codigo_producto text,
    p_cantidad_stock  numeric,
    p_pen_aut         integer,
    p_entsal          integer)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_cantidad numeric;
    v_queda    numeric;
BEGIN
    IF NOT pv_es_propietario() THEN
        RAISE EXCEPTION 'Solo los procesos de la base de datos cambian las existencias';
    END IF;
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    IF p_pen_aut IS NULL OR p_pen_aut NOT IN (0, 1) THEN
        RAISE EXCEPTION 'Indicador de existencia no válido: %', coalesce(p_pen_aut::text, 'Null');
    END IF;
    IF p_entsal IS NULL OR p_entsal NOT IN (1, 2) THEN
        RAISE EXCEPTION 'Indicador de entrada o salida no válido: %', coalesce(p_entsal::text, 'Null');
    END IF;
    p_codigo_bodega := kvl_normaliza_codigo(p_codigo_bodega, 'de la bodega');
    p_codigo_producto := kvl_normaliza_codigo(p_codigo_producto, 'del producto', 30);
    IF p_pen_aut = 1 THEN
        p_codigo_ubica := kvl_normaliza_codigo(p_codigo_ubica, 'de la ubicación', 10);
    END IF;
    IF p_cantidad_stock IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar la cantidad de la existencia';
    END IF;
    PERFORM kvl_valida_numero(p_cantidad_stock, 'la cantidad de la existencia');
    IF p_cantidad_stock < 0 OR p_cantidad_stock >= 10000000000 THEN
        RAISE EXCEPTION 'La cantidad de la existencia debe estar entre 0 y 9,999,999,999.99999';
    END IF;
    v_cantidad := round(p_cantidad_stock, 5) * CASE p_entsal WHEN 1 THEN 1 ELSE -1 END;

    IF p_pen_aut = 0 THEN
        INSERT INTO PV_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP)
        VALUES (p_codigo_empresa, p_codigo_bodega, p_codigo_producto, v_cantidad)
            ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO)
            DO UPDATE SET DISPONIBLE_BP = PV_BODEGA_PRODUCTO.DISPONIBLE_BP + EXCLUDED.DISPONIBLE_BP
        RETURNING DISPONIBLE_BP INTO v_queda;
    ELSE
        INSERT INTO PV_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP)
        VALUES (p_codigo_empresa, p_codigo_bodega, p_codigo_ubica, p_codigo_producto, v_cantidad)
            ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO)
            DO UPDATE SET DISPONIBLE_UP = PV_UBICACION_PRODUCTO.DISPONIBLE_UP + EXCLUDED.DISPONIBLE_UP
        RETURNING DISPONIBLE_UP INTO v_queda;
    END IF;
    IF p_entsal = 2 AND v_queda < 0 THEN
        RAISE EXCEPTION 'No hay existencia suficiente del producto % en la bodega %', p_codigo_producto, p_codigo_bodega;
    END IF;
END $$;

-- The authorisation of a pending voucher, once: the state is tested in the statement that marks it
-- "A" and gives it its balance, and each line's goods enter the stock of their warehouse and
-- location, lines in key order. All of it in the caller's transaction. Runs as the owner, the only
-- writer of a voucher's state and of the stock.
CREATE OR REPLACE FUNCTION PV_Autoriza_Vale(
    p_codigo_empresa  char(5),
    p_codigo_sucursal char(5),
    p_numero_vale     numeric)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_sucursal char(5);
    v_numero   integer;
    d          record;
    v_lineas   integer := 0;
BEGIN
    PERFORM kvl_exige('usuario', p_codigo_empresa);
    PERFORM pv_valida_opera_vales();
    v_sucursal := pv_valida_sucursal(p_codigo_empresa, p_codigo_sucursal);
    v_numero := pv_valida_numero_vale(p_numero_vale);
    UPDATE PV_VALE_DEV_ENC SET ESTADO_VALE = 'A', SALDO_VALE = VALOR_VALE
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal AND NUMERO_VALE = v_numero
       AND ESTADO_VALE = 'P';
    IF NOT FOUND THEN
        IF NOT EXISTS (SELECT 1 FROM PV_VALE_DEV_ENC
                        WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal AND NUMERO_VALE = v_numero) THEN
            RAISE EXCEPTION 'El vale % que desea autorizar no existe', v_numero;
        END IF;
        RAISE EXCEPTION 'SOLO se permiten autorizar vales que esten pendintes de autorización.';
    END IF;
    FOR d IN SELECT CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, CANTIDAD_ST
               FROM PV_VALE_DEV_DET
              WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal AND NUMERO_VALE = v_numero
              ORDER BY CODIGO_PRODUCTO, CODIGO_UM, CODIGO_BODEGA, CODIGO_UBICA LOOP
        PERFORM PV_Existencia(p_codigo_empresa, d.CODIGO_BODEGA, d.CODIGO_UBICA, d.CODIGO_PRODUCTO, d.CANTIDAD_ST, 0, 1);
        PERFORM PV_Existencia(p_codigo_empresa, d.CODIGO_BODEGA, d.CODIGO_UBICA, d.CODIGO_PRODUCTO, d.CANTIDAD_ST, 1, 1);
        v_lineas := v_lineas + 1;
    END LOOP;
    IF v_lineas = 0 THEN
        RAISE EXCEPTION 'No se puede autorizar el vale porque no tiene mercadería definida.';
    END IF;
END $$;
