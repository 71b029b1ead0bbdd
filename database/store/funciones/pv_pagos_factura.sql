-- How the till's transactions are paid: cheques, cards, other payment types and goods taken back,
-- written one row at a time while the transaction is an order, each row checked first and then
-- written in place of the row it was read as (p_modo_abc 1 add, 2 delete, 3 modify, the *_ant
-- parameters naming the stored row); the header's payment sums follow the rows whoever writes
-- them; and the cash receipt that takes an order's payments, numbered per company. The payment
-- tables are the database's: the four procedures run as the owner (each checking the orders'
-- right of the session's login), and no login writes them with its own statements.
-- Codes arrive as text while the key columns are char(n): statements compare them as bpchar so
-- the keys' indexes serve.

-- The checks of a payment row's values are those of kvl_pagos.sql.
CREATE OR REPLACE FUNCTION pv_valida_monto(p_monto numeric, p_que text)
RETURNS numeric LANGUAGE sql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT public.kvl_valida_monto(p_monto, p_que)
$$;

CREATE OR REPLACE FUNCTION pv_valida_entero(p_valor numeric, p_que text, p_requerido boolean)
RETURNS integer LANGUAGE sql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT public.kvl_valida_entero(p_valor, p_que, p_requerido)
$$;

-- ---------------------------------------------------------------------------------------------
-- The header's sums follow the payment rows and the goods taken back, and those rows are fixed once
-- the transaction is no longer an order, whoever writes them (the order procedures' triggers).
DO $$
DECLARE
    v_tabla text;
BEGIN
    FOREACH v_tabla IN ARRAY ARRAY['pv_factura_cheque', 'pv_factura_tc', 'pv_factura_otros', 'pv_factura_devolucion'] LOOP
        EXECUTE format('CREATE OR REPLACE TRIGGER %I AFTER INSERT OR UPDATE OR DELETE ON %I '
                       'FOR EACH ROW EXECUTE FUNCTION pv_factura_sumas_fila()', v_tabla || '_sumas', v_tabla);
        EXECUTE format('CREATE OR REPLACE TRIGGER %I BEFORE INSERT OR UPDATE OR DELETE ON %I '
                       'FOR EACH ROW EXECUTE FUNCTION pv_factura_fila_de_pedido()',
                       v_tabla || '_protegida', v_tabla);
    END LOOP;
END $$;
DROP FUNCTION IF EXISTS pv_factura_fila_protegida();
DROP FUNCTION IF EXISTS pv_factura_mantiene_sumas();

-- Card numbers are stored masked, whoever writes them.
CREATE OR REPLACE TRIGGER PV_FACTURA_TC_ENMASCARADA
    BEFORE INSERT OR UPDATE ON PV_FACTURA_TC
    FOR EACH ROW EXECUTE FUNCTION kvl_tarjeta_enmascarada();
CREATE OR REPLACE TRIGGER PV_RECIBO_CAJA_TC_ENMASCARADA
    BEFORE INSERT OR UPDATE ON PV_RECIBO_CAJA_TC
    FOR EACH ROW EXECUTE FUNCTION kvl_tarjeta_enmascarada();

-- ---------------------------------------------------------------------------------------------
-- The payment rows. Each procedure checks everything it is sent before it writes, then writes the
-- row in place of the one stored under the *_ant key (modify) in the same statement, so a refused
-- row leaves the stored one as it was. A key another row of the transaction already has is
-- refused, never merged. Each returns the header's sum of its kind, as the till shows it.

-- The common start of the four, after their caller's check of the right and the company: mode,
-- then the branch and the order locked; returns the order's header. Called from the owner's
-- functions, whose search path it keeps.
CREATE OR REPLACE FUNCTION pv_inicia_pago(
    p_modo_abc          integer,
    p_codigo_empresa    char(5),
    p_codigo_sucursal   text,
    p_secuencia_ingreso numeric)
RETURNS public.PV_FACTURA_ENC LANGUAGE plpgsql AS $$
DECLARE
    v_sucursal text;
    v_valido   boolean;
    f          public.PV_FACTURA_ENC;
BEGIN
    -- Taken in as an expression: a PERFORM is a query of its own.
    v_valido := public.kvl_valida_modo(p_modo_abc);
    v_sucursal := public.pv_bloquea_pedido(p_codigo_empresa, p_codigo_sucursal, p_secuencia_ingreso);
    -- The sequence is a whole number now (checked above): compared as the column's integer, the
    -- key's index finds the order instead of a scan of every order of the day.
    SELECT * INTO f FROM public.PV_FACTURA_ENC
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::pg_catalog.bpchar
       AND SECUENCIA_INGRESO = p_secuencia_ingreso::integer;
    RETURN f;
END $$;

CREATE OR REPLACE FUNCTION abc_PV_FACTURA_CHEQUE(
    p_modo_abc          integer,
    p_codigo_empresa    char(5),
    p_codigo_sucursal   text,
    p_secuencia_ingreso numeric,
    p_codigo_banco      text,
    p_serie_cheque      text,
    p_numero_cheque     numeric,
    p_fecha_cheque      date    DEFAULT NULL,
    p_monto_cheque      numeric DEFAULT NULL,
    p_codigo_banco_ant  text    DEFAULT NULL,
    p_serie_cheque_ant  text    DEFAULT NULL,
    p_numero_cheque_ant numeric DEFAULT NULL)
RETURNS numeric LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp
-- Generic plans from the first call, as abc_PV_FACTURA_ENC.
SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    f PV_FACTURA_ENC;
BEGIN
    PERFORM kvl_exige('PED', p_codigo_empresa, 'Usted no posee acceso para operar pedidos');
    f := pv_inicia_pago(p_modo_abc, p_codigo_empresa, p_codigo_sucursal, p_secuencia_ingreso);
    PERFORM kvl_graba_cheque(p_modo_abc, f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.SECUENCIA_INGRESO, p_codigo_banco, p_serie_cheque,
                             p_numero_cheque, p_fecha_cheque, p_monto_cheque, p_codigo_banco_ant, p_serie_cheque_ant,
                             p_numero_cheque_ant);
    RETURN (SELECT MONTO_CHEQUE FROM PV_FACTURA_ENC
             WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
               AND SECUENCIA_INGRESO = f.SECUENCIA_INGRESO);
END $$;

CREATE OR REPLACE FUNCTION pv_valida_tarjeta(p_numero text)
RETURNS text LANGUAGE sql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT public.kvl_valida_tarjeta(p_numero)
$$;

DROP FUNCTION IF EXISTS pv_graba_tarjeta(integer, PV_FACTURA_ENC, text, text, text, numeric, numeric, text);

CREATE OR REPLACE FUNCTION abc_PV_FACTURA_TC(
    p_modo_abc            integer,
    p_codigo_empresa      char(5),
    p_codigo_sucursal     text,
    p_secuencia_ingreso   numeric,
    p_numero_tc           text,
    p_vencimiento_tc      text    DEFAULT NULL,
    p_codigo_emisor       text    DEFAULT NULL,
    p_numero_autorizacion numeric DEFAULT NULL,
    p_monto_tc            numeric DEFAULT NULL,
    p_numero_tc_ant       text    DEFAULT NULL)
RETURNS numeric LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp
-- Generic plans from the first call, as abc_PV_FACTURA_ENC.
SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    v_exige     boolean;
    f PV_FACTURA_ENC;
BEGIN
    v_exige := kvl_exige('PED', p_codigo_empresa, 'Usted no posee acceso para operar pedidos');
    f := pv_inicia_pago(p_modo_abc, p_codigo_empresa, p_codigo_sucursal, p_secuencia_ingreso);
    PERFORM kvl_graba_tarjeta(p_modo_abc, f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.SECUENCIA_INGRESO, p_numero_tc, p_vencimiento_tc,
                              p_codigo_emisor, p_numero_autorizacion, p_monto_tc, p_numero_tc_ant);
    RETURN (SELECT MONTO_TC FROM PV_FACTURA_ENC
             WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
               AND SECUENCIA_INGRESO = f.SECUENCIA_INGRESO);
END $$;

CREATE OR REPLACE FUNCTION pv_valida_llave(p_valor text, p_tipo char(1), p_titulo text)
RETURNS text LANGUAGE sql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT public.kvl_valida_llave(p_valor, p_tipo, p_titulo)
$$;

-- What a receipt or a voucher can still pay in this transaction: its balance less what the
-- transaction's other rows (all but p_secuencia_otro of p_tipo) already take from it. Refuses a
-- document that cannot pay the transaction.
CREATE OR REPLACE FUNCTION pv_saldo_disponible(
    f                  public.PV_FACTURA_ENC,
    p_especial         char(1),
    p_numero           text,
    p_tipo             char(5),
    p_secuencia_otro   integer)
RETURNS numeric LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_saldo  numeric;
    v_estado char(1);
    v_origen integer;
    v_dueno  integer;
    v_usado  numeric;
BEGIN
    IF p_especial = 'R' THEN
        SELECT SALDO_RECIBO, ESTADO_RECIBO, SECUENCIA_INGRESO_ORIGEN INTO v_saldo, v_estado, v_origen
          FROM public.PV_RECIBO_CAJA_ENC
         WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
           AND NUMERO_RECIBO = CASE WHEN p_numero ~ '^[0-9]{1,9}$' THEN p_numero::integer END;
        IF NOT FOUND OR v_estado <> 'A' OR v_origen NOT IN (0, f.SECUENCIA_INGRESO) THEN
            RAISE EXCEPTION 'El recibo de caja % no está disponible para pagar esta transacción', p_numero;
        END IF;
    ELSE
        SELECT SALDO_VALE, ESTADO_VALE, CODIGO_CLIENTE INTO v_saldo, v_estado, v_dueno
          FROM public.PV_VALE_DEV_ENC
         WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
           AND NUMERO_VALE = CASE WHEN p_numero ~ '^[0-9]{1,9}$' THEN p_numero::integer END;
        IF NOT FOUND OR v_estado <> 'A' OR v_dueno IS DISTINCT FROM f.CODIGO_CLIENTE THEN
            RAISE EXCEPTION 'El vale % no está disponible para pagar esta transacción', p_numero;
        END IF;
    END IF;
    SELECT coalesce(sum(o.MONTO_OTRO), 0) INTO v_usado
      FROM public.PV_FACTURA_OTROS o
      JOIN public.PV_OTRO_TIPO_PAGO t ON t.CODIGO_EMPRESA = o.CODIGO_EMPRESA AND t.CODIGO_TIPO_PAGO = o.CODIGO_TIPO_PAGO
     WHERE o.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND o.CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
       AND o.SECUENCIA_INGRESO = f.SECUENCIA_INGRESO AND t.TIPO_PAGO_ESPECIAL = p_especial
       AND btrim(o.LLAVE1) = p_numero AND NOT (o.CODIGO_TIPO_PAGO = p_tipo AND o.SECUENCIA_OTRO = p_secuencia_otro);
    RETURN v_saldo - v_usado;
END $$;

DROP FUNCTION IF EXISTS pv_secuencia_pago_otro(integer, PV_FACTURA_ENC, text, numeric);
DROP FUNCTION IF EXISTS pv_escribe_pago_otro(integer, PV_FACTURA_ENC, text, numeric, text[], numeric);

-- A payment of another type. Its data items are those the type titles (item n in LLAVEn, a
-- date as 'YYYY-MM-DD'). The rows of a type are numbered 1, 2, 3 ... as the till's grid shows
-- them: a new row takes the next number, a modified row keeps its own (a receipt picked again
-- on a row replaces it), and deleting a row moves the rows after it up one. A receipt or a
-- voucher pays at most its balance; an amount in another currency is converted here.
CREATE OR REPLACE FUNCTION abc_PV_FACTURA_OTROS(
    p_modo_abc          integer,
    p_codigo_empresa    char(5),
    p_codigo_sucursal   text,
    p_secuencia_ingreso numeric,
    p_codigo_tipo_pago  text,
    p_secuencia_otro    numeric,
    p_llave1            text    DEFAULT NULL,
    p_llave2            text    DEFAULT NULL,
    p_llave3            text    DEFAULT NULL,
    p_llave4            text    DEFAULT NULL,
    p_monto_otro        numeric DEFAULT NULL)
RETURNS numeric LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp
-- Generic plans from the first call, as abc_PV_FACTURA_ENC.
SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    v_exige     boolean;
    f          PV_FACTURA_ENC;
    v_llaves   text[] := ARRAY[p_llave1, p_llave2, p_llave3, p_llave4];
    v_tipo     jsonb;
    v_tasa     numeric;
    v_especial char(1);
    v_titulo   text;
    v_saldo    numeric;
    v_recibo   integer;
    v_pago     record;
BEGIN
    v_exige := kvl_exige('PED', p_codigo_empresa, 'Usted no posee acceso para operar pedidos');
    f := pv_inicia_pago(p_modo_abc, p_codigo_empresa, p_codigo_sucursal, p_secuencia_ingreso);
    p_codigo_tipo_pago := kvl_normaliza_codigo(p_codigo_tipo_pago, 'del tipo de pago');
    -- A payment by a cash receipt made from this transaction stays (deleted or given another
    -- receipt): that receipt pays only this transaction, and no list offers it again.
    IF p_modo_abc <> 1 THEN
        SELECT rc.NUMERO_RECIBO INTO v_recibo
          FROM PV_FACTURA_OTROS op
          JOIN PV_OTRO_TIPO_PAGO tp ON tp.CODIGO_EMPRESA = op.CODIGO_EMPRESA AND tp.CODIGO_TIPO_PAGO = op.CODIGO_TIPO_PAGO
          JOIN PV_RECIBO_CAJA_ENC rc ON rc.CODIGO_EMPRESA = op.CODIGO_EMPRESA AND rc.CODIGO_SUCURSAL = op.CODIGO_SUCURSAL
                                    AND rc.SECUENCIA_INGRESO_ORIGEN = op.SECUENCIA_INGRESO AND rc.ESTADO_RECIBO = 'A'
                                    AND btrim(op.LLAVE1) = rc.NUMERO_RECIBO::text
         WHERE op.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND op.CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
           AND op.SECUENCIA_INGRESO = f.SECUENCIA_INGRESO AND op.CODIGO_TIPO_PAGO = p_codigo_tipo_pago::bpchar
           AND op.SECUENCIA_OTRO = p_secuencia_otro AND tp.TIPO_PAGO_ESPECIAL = 'R';
    END IF;
    IF p_modo_abc = 2 AND v_recibo IS NOT NULL THEN
        RAISE EXCEPTION 'El recibo de caja % tiene los pagos de esta transacción, IMPOSIBLE ELIMINARLO', v_recibo;
    END IF;
    PERFORM kvl_secuencia_pago_otro(p_modo_abc, f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.SECUENCIA_INGRESO, p_codigo_tipo_pago,
                                    p_secuencia_otro);
    IF p_modo_abc = 2 THEN
        RETURN (SELECT MONTO_OTROS FROM PV_FACTURA_ENC
                 WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
                   AND SECUENCIA_INGRESO = f.SECUENCIA_INGRESO);
    END IF;

    SELECT to_jsonb(t),
           (SELECT m.TASA_EQUIVALENTE_A_BASE / d.TASA_EQUIVALENTE_A_BASE FROM PV_MONEDA m, PV_MONEDA d
             WHERE t.TIPO_PAGO_ESPECIAL = 'M' AND m.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND m.CODIGO_MONEDA = t.CODIGO_MONEDA
               AND d.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND d.CODIGO_MONEDA = f.CODIGO_MONEDA)
      INTO v_tipo, v_tasa
      FROM PV_OTRO_TIPO_PAGO t
     WHERE t.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND t.CODIGO_TIPO_PAGO = p_codigo_tipo_pago::bpchar;
    -- Taken in as an expression, not as a query of a set of one row.
    v_pago := kvl_valida_pago_otro(p_codigo_tipo_pago, v_tipo, v_tasa, v_llaves, p_monto_otro);
    v_llaves := v_pago.p_llaves;
    p_monto_otro := v_pago.p_monto_otro;
    v_especial := v_pago.p_especial;
    v_titulo := v_pago.p_titulo;
    IF v_especial IN ('R', 'V') THEN
        IF v_llaves[1] !~ '^[0-9]+$' THEN
            RAISE EXCEPTION 'El dato % debe ser un número entero', v_titulo;
        END IF;
        v_llaves[1] := ltrim(v_llaves[1], '0');
        IF v_recibo IS NOT NULL AND v_llaves[1] IS DISTINCT FROM v_recibo::text THEN
            RAISE EXCEPTION 'El recibo de caja % tiene los pagos de esta transacción, IMPOSIBLE CAMBIARLO', v_recibo;
        END IF;
        v_saldo := pv_saldo_disponible(f, v_especial, v_llaves[1], p_codigo_tipo_pago, p_secuencia_otro::integer);
        IF p_monto_otro > v_saldo THEN
            RAISE EXCEPTION 'El monto % excede el saldo disponible % del % %', to_char(p_monto_otro, 'FM999,999,999,990.00'),
                to_char(v_saldo, 'FM999,999,999,990.00'),
                CASE v_especial WHEN 'R' THEN 'recibo de caja' ELSE 'vale' END, v_llaves[1];
        END IF;
    END IF;

    PERFORM kvl_escribe_pago_otro(p_modo_abc, f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.SECUENCIA_INGRESO, p_codigo_tipo_pago,
                                  p_secuencia_otro, v_llaves, p_monto_otro);
    RETURN (SELECT MONTO_OTROS FROM PV_FACTURA_ENC
             WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
               AND SECUENCIA_INGRESO = f.SECUENCIA_INGRESO);
END $$;

-- A value rounded to p_decimales with ties to the even digit (5.125 to 5.12, 5.135 to 5.14), as
-- the till credits goods taken back.
CREATE OR REPLACE FUNCTION pv_redondea_par(p_valor numeric, p_decimales integer)
RETURNS numeric LANGUAGE sql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp
RETURN round(CASE WHEN abs(p_valor * 10::numeric ^ p_decimales - trunc(p_valor * 10::numeric ^ p_decimales)) = 0.5
                  THEN trunc(p_valor * 10::numeric ^ p_decimales)
                       + CASE WHEN trunc(p_valor * 10::numeric ^ p_decimales) % 2 = 0 THEN 0 ELSE sign(p_valor) END
                  ELSE round(p_valor * 10::numeric ^ p_decimales) END / 10::numeric ^ p_decimales, p_decimales);

-- Goods a customer brings back, to a till transaction or on a return voucher: the product in one
-- of its units, into a location of one of the point's warehouses, a quantity above nothing. Codes
-- arrive in their one form; returns the quantity as it is stored.
CREATE OR REPLACE FUNCTION pv_valida_mercaderia(
    p_codigo_empresa  char(5),
    p_codigo_producto text,
    p_codigo_um       text,
    p_codigo_bodega   text,
    p_codigo_ubica    text,
    p_cantidad_um     numeric)
RETURNS numeric LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM PV_PRODUCTO_UM WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = p_codigo_producto
                                                  AND CODIGO_UM = p_codigo_um::bpchar) THEN
        RAISE EXCEPTION 'El producto % no tiene la unidad de medida %', p_codigo_producto, p_codigo_um;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM PV_BODEGA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega::bpchar
                                             AND BODEGA_DEL_PUNTO = 1) THEN
        RAISE EXCEPTION 'La bodega % no es del punto de venta', p_codigo_bodega;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM PV_UBICACION WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega::bpchar
                                                AND CODIGO_UBICA = p_codigo_ubica) THEN
        RAISE EXCEPTION 'La ubicación % no existe en la bodega %', p_codigo_ubica, p_codigo_bodega;
    END IF;
    IF p_cantidad_um IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar la cantidad de la mercadería';
    END IF;
    PERFORM kvl_valida_numero(p_cantidad_um, 'la cantidad de la mercadería');
    IF p_cantidad_um <= 0 OR p_cantidad_um >= 10000000000 THEN
        RAISE EXCEPTION 'La cantidad de la mercadería debe ser mayor que cero y menor a 10,000,000,000';
    END IF;
    PERFORM kvl_valida_decimales_cantidad(p_codigo_empresa, p_codigo_producto, p_cantidad_um);
    RETURN p_cantidad_um;
END $$;

-- Goods the customer hands back: a product of the store in one of its units, into a location of
-- one of the point's warehouses, in a state of class ESTME. The database prices them at the sale
-- price for the transaction's currency and level (PV_Precio) and credits p_porc_aplicable % of
-- their value, rounded to cents with ties to even. Returns the header's MONTO_DEVOLUCION.
CREATE OR REPLACE FUNCTION abc_PV_FACTURA_DEVOLUCION(
    p_modo_abc          integer,
    p_codigo_empresa    char(5),
    p_codigo_sucursal   text,
    p_secuencia_ingreso numeric,
    p_codigo_producto   text,
    p_codigo_um         text,
    p_codigo_bodega     text,
    p_codigo_ubica      text,
    p_cantidad_um       numeric DEFAULT NULL,
    p_porc_aplicable    numeric DEFAULT NULL,
    p_valor_motivo      text    DEFAULT NULL,
    p_codigo_producto_ant text  DEFAULT NULL,
    p_codigo_um_ant     text    DEFAULT NULL,
    p_codigo_bodega_ant text    DEFAULT NULL,
    p_codigo_ubica_ant  text    DEFAULT NULL)
RETURNS numeric LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp
-- Generic plans from the first call, as abc_PV_FACTURA_ENC.
SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    f        PV_FACTURA_ENC;
    v_precio numeric;
    v_valor  numeric;
    v_st     numeric;
BEGIN
    PERFORM kvl_exige('PED', p_codigo_empresa, 'Usted no posee acceso para operar pedidos');
    f := pv_inicia_pago(p_modo_abc, p_codigo_empresa, p_codigo_sucursal, p_secuencia_ingreso);
    p_codigo_producto := kvl_normaliza_codigo(p_codigo_producto, 'del producto', 30);
    p_codigo_um := kvl_normaliza_codigo(p_codigo_um, 'de la unidad de medida');
    p_codigo_bodega := kvl_normaliza_codigo(p_codigo_bodega, 'de la bodega');
    p_codigo_ubica := kvl_normaliza_codigo(p_codigo_ubica, 'de la ubicación', 10);
    IF p_modo_abc = 2 THEN
        DELETE FROM PV_FACTURA_DEVOLUCION
         WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL AND SECUENCIA_INGRESO = f.SECUENCIA_INGRESO
           AND CODIGO_PRODUCTO = p_codigo_producto AND CODIGO_UM = p_codigo_um::bpchar
           AND CODIGO_BODEGA = p_codigo_bodega::bpchar AND CODIGO_UBICA = p_codigo_ubica;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'La mercadería que desea eliminar no existe';
        END IF;
        RETURN (SELECT MONTO_DEVOLUCION FROM PV_FACTURA_ENC
                 WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
                   AND SECUENCIA_INGRESO = f.SECUENCIA_INGRESO);
    END IF;
    p_cantidad_um := pv_valida_mercaderia(f.CODIGO_EMPRESA, p_codigo_producto, p_codigo_um, p_codigo_bodega, p_codigo_ubica,
                                         p_cantidad_um);
    IF p_porc_aplicable IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar el porcentaje aplicado';
    END IF;
    p_porc_aplicable := kvl_valida_porcentaje(p_porc_aplicable, 'el porcentaje aplicado');
    p_valor_motivo := kvl_normaliza_codigo(p_valor_motivo, 'del estado de la mercadería');
    IF NOT EXISTS (SELECT 1 FROM PV_MOTIVO WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND TIPO_MOTIVO = 'ESTME'
                                             AND VALOR_MOTIVO = p_valor_motivo::bpchar) THEN
        RAISE EXCEPTION 'El estado de la mercadería % no existe', p_valor_motivo;
    END IF;
    SELECT * INTO v_precio, v_valor, v_st
      FROM PV_Precio(p_codigo_empresa => f.CODIGO_EMPRESA, p_codigo_sucursal => f.CODIGO_SUCURSAL::text,
                     p_codigo_producto => p_codigo_producto, p_codigo_um => p_codigo_um,
                     p_codigo_moneda => f.CODIGO_MONEDA::text, p_codigo_nivel => f.CODIGO_NIVEL_PRECIO::text,
                     p_cantidad => p_cantidad_um::text, p_resultado => 1);
    IF v_precio IS NULL THEN
        RAISE EXCEPTION 'El producto % no tiene precio en la unidad %, moneda % y nivel %', p_codigo_producto, p_codigo_um,
            rtrim(f.CODIGO_MONEDA), coalesce(rtrim(f.CODIGO_NIVEL_PRECIO), '');
    END IF;

    BEGIN
        IF p_modo_abc = 1 THEN
            INSERT INTO PV_FACTURA_DEVOLUCION (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM,
                                               CODIGO_BODEGA, CODIGO_UBICA, CANTIDAD_UM, CANTIDAD_ST, PRECIO_UM, PORC_APLICABLE,
                                               TOTAL_APLICADO, VALOR_MOTIVO)
            VALUES (f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.SECUENCIA_INGRESO, p_codigo_producto, p_codigo_um, p_codigo_bodega,
                    p_codigo_ubica, p_cantidad_um, v_st, v_precio, p_porc_aplicable,
                    pv_redondea_par(v_valor * p_porc_aplicable / 100, 2), p_valor_motivo);
        ELSE
            UPDATE PV_FACTURA_DEVOLUCION
               SET CODIGO_PRODUCTO = p_codigo_producto, CODIGO_UM = p_codigo_um, CODIGO_BODEGA = p_codigo_bodega,
                   CODIGO_UBICA = p_codigo_ubica, CANTIDAD_UM = p_cantidad_um, CANTIDAD_ST = v_st, PRECIO_UM = v_precio,
                   PORC_APLICABLE = p_porc_aplicable, TOTAL_APLICADO = pv_redondea_par(v_valor * p_porc_aplicable / 100, 2),
                   VALOR_MOTIVO = p_valor_motivo
             WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
               AND SECUENCIA_INGRESO = f.SECUENCIA_INGRESO
               AND CODIGO_PRODUCTO = upper(btrim(p_codigo_producto_ant)) AND CODIGO_UM = upper(btrim(p_codigo_um_ant))::bpchar
               AND CODIGO_BODEGA = upper(btrim(p_codigo_bodega_ant))::bpchar AND CODIGO_UBICA = upper(btrim(p_codigo_ubica_ant));
            IF NOT FOUND THEN
                RAISE EXCEPTION 'La mercadería que desea modificar no existe';
            END IF;
        END IF;
    EXCEPTION WHEN unique_violation THEN
        PERFORM kvl_rechaza_duplicado();
    END;
    RETURN (SELECT MONTO_DEVOLUCION FROM PV_FACTURA_ENC
             WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
               AND SECUENCIA_INGRESO = f.SECUENCIA_INGRESO);
END $$;

-- Whether a payment type is the cash receipts' (kind R); a type the catalogue no longer has is not.
CREATE OR REPLACE FUNCTION pv_es_tipo_recibo(p_codigo_empresa char(5), p_codigo_tipo_pago char(5))
RETURNS boolean LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp
RETURN EXISTS (SELECT 1 FROM public.PV_OTRO_TIPO_PAGO
                WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_PAGO = p_codigo_tipo_pago AND TIPO_PAGO_ESPECIAL = 'R');

-- ---------------------------------------------------------------------------------------------
-- The cash receipt of an order: in one transaction the order's cash, cheques, cards and other
-- payments that are not receipts themselves leave it and become an authorised receipt numbered
-- from the company's ULTIMO_RECIBO (the counter row is locked until the end, so two tills never
-- share a number and a failure leaves no gap), and the order gets one payment of the receipt type
-- (the highest code of kind R) for the receipt's total. Returns the receipt's number. Runs as the
-- owner: spending the vouchers among the payments writes their balances, which no login may.
CREATE OR REPLACE FUNCTION PV_Genera_Recibo(
    p_codigo_empresa    char(5),
    p_codigo_sucursal   text,
    p_secuencia_ingreso numeric)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_sucursal char(5);
    f          PV_FACTURA_ENC;
    v_tipo     char(5);
    v_numero   integer;
    v_otros    numeric;
    v_filas    integer;
BEGIN
    PERFORM kvl_exige('PED', p_codigo_empresa, 'Usted no posee acceso para operar pedidos');
    PERFORM pv_valida_opera_pedidos();
    v_sucursal := pv_valida_sucursal(p_codigo_empresa, p_codigo_sucursal);
    SELECT * INTO f FROM PV_FACTURA_ENC
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal
       AND SECUENCIA_INGRESO = pv_valida_secuencia(p_secuencia_ingreso)
       FOR UPDATE;
    IF NOT FOUND THEN
        PERFORM pv_valida_pedido(NULL, p_secuencia_ingreso, 'generar recibo de caja');
    END IF;
    IF f.ESTADO_FACTURA <> 'P' THEN
        RAISE EXCEPTION 'Se detectó que la transaccion que ha seleccionado NO ESTA PENDIENTE DE GENERAR FACTURA por lo que no podrá generar recibos de caja';
    END IF;
    SELECT CODIGO_TIPO_PAGO INTO v_tipo FROM PV_OTRO_TIPO_PAGO
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND TIPO_PAGO_ESPECIAL = 'R'
     ORDER BY CODIGO_TIPO_PAGO DESC LIMIT 1;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Se detectó que NO EXISTE otro tipo de pago para administrar RECIBOS DE CAJA por lo que no podra generar ninguno hasta que lo defina';
    END IF;
    -- What moves: every other payment whose type is not a receipt (a type no longer in the
    -- catalogue moves too: it is no receipt the store knows).
    SELECT coalesce(sum(o.MONTO_OTRO), 0), count(*) INTO v_otros, v_filas
      FROM PV_FACTURA_OTROS o
     WHERE o.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND o.CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
       AND o.SECUENCIA_INGRESO = f.SECUENCIA_INGRESO AND NOT pv_es_tipo_recibo(o.CODIGO_EMPRESA, o.CODIGO_TIPO_PAGO);
    IF f.MONTO_EFECTIVO = 0 AND f.MONTO_CHEQUE = 0 AND f.MONTO_TC = 0 AND v_filas = 0 THEN
        RAISE EXCEPTION 'Se detectó que la transaccion que ha seleccionado NO POSEE INFORMACION para generar recibo de caja, debe tener EFECTIVO o CHEQUES o TARJETAS DE CREDITO u OTROS (que no sen recibos)';
    END IF;

    -- The vouchers among the payments become the receipt's money: their balances go now, or
    -- they could pay again.
    PERFORM pv_aplica_saldos(f, 1, ARRAY['V'], 'GENERAR EL RECIBO DE CAJA');
    UPDATE PV_PARAMETRO_LOCAL SET ULTIMO_RECIBO = ULTIMO_RECIBO + 1
     WHERE CODIGO_EMPRESA = p_codigo_empresa
    RETURNING ULTIMO_RECIBO INTO v_numero;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Se detectó que no ha especificado información para recibos de caja, por lo que no podrá generar ninguno hasta que defina los valores correspondientes. DEFINA LA INFORMACION EN PARAMETROS -> DOCUMENTOS';
    END IF;

    INSERT INTO PV_RECIBO_CAJA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO, FECHA_RECIBO, SECUENCIA_INGRESO_ORIGEN,
                                    MONTO_EFECTIVO, MONTO_CHEQUE, MONTO_TC, MONTO_OTROS, MONTO_TOTAL, SALDO_RECIBO, ESTADO_RECIBO)
    SELECT f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, v_numero, public.kvl_momento(), f.SECUENCIA_INGRESO,
           f.MONTO_EFECTIVO, f.MONTO_CHEQUE, f.MONTO_TC, v_otros,
           f.MONTO_EFECTIVO + f.MONTO_CHEQUE + f.MONTO_TC + v_otros, f.MONTO_EFECTIVO + f.MONTO_CHEQUE + f.MONTO_TC + v_otros, 'A';
    INSERT INTO PV_RECIBO_CAJA_CHEQUE (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO, CODIGO_BANCO, SERIE_CHEQUE, NUMERO_CHEQUE,
                                       FECHA_CHEQUE, MONTO_CHEQUE)
    SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, v_numero, CODIGO_BANCO, SERIE_CHEQUE, NUMERO_CHEQUE, FECHA_CHEQUE, MONTO_CHEQUE
      FROM PV_FACTURA_CHEQUE
     WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL AND SECUENCIA_INGRESO = f.SECUENCIA_INGRESO;
    INSERT INTO PV_RECIBO_CAJA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO, NUMERO_TC, VENCIMIENTO_TC, CODIGO_EMISOR,
                                   NUMERO_AUTORIZACION, MONTO_TC)
    SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, v_numero, NUMERO_TC, VENCIMIENTO_TC, CODIGO_EMISOR, NUMERO_AUTORIZACION, MONTO_TC
      FROM PV_FACTURA_TC
     WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL AND SECUENCIA_INGRESO = f.SECUENCIA_INGRESO;
    INSERT INTO PV_RECIBO_CAJA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO, CODIGO_TIPO_PAGO, SECUENCIA_OTRO,
                                      LLAVE1, LLAVE2, LLAVE3, LLAVE4, MONTO_OTRO)
    SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, v_numero, CODIGO_TIPO_PAGO, SECUENCIA_OTRO, LLAVE1, LLAVE2, LLAVE3, LLAVE4, MONTO_OTRO
      FROM PV_FACTURA_OTROS
     WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL AND SECUENCIA_INGRESO = f.SECUENCIA_INGRESO
       AND NOT pv_es_tipo_recibo(CODIGO_EMPRESA, CODIGO_TIPO_PAGO);

    DELETE FROM PV_FACTURA_CHEQUE
     WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL AND SECUENCIA_INGRESO = f.SECUENCIA_INGRESO;
    DELETE FROM PV_FACTURA_TC
     WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL AND SECUENCIA_INGRESO = f.SECUENCIA_INGRESO;
    DELETE FROM PV_FACTURA_OTROS
     WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL AND SECUENCIA_INGRESO = f.SECUENCIA_INGRESO
       AND NOT pv_es_tipo_recibo(CODIGO_EMPRESA, CODIGO_TIPO_PAGO);
    UPDATE PV_FACTURA_ENC SET MONTO_EFECTIVO = 0
     WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL AND SECUENCIA_INGRESO = f.SECUENCIA_INGRESO;

    INSERT INTO PV_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_TIPO_PAGO, SECUENCIA_OTRO, LLAVE1,
                                  MONTO_OTRO)
    SELECT f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.SECUENCIA_INGRESO, v_tipo,
           (SELECT coalesce(max(SECUENCIA_OTRO), 0) + 1 FROM PV_FACTURA_OTROS
             WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
               AND SECUENCIA_INGRESO = f.SECUENCIA_INGRESO AND CODIGO_TIPO_PAGO = v_tipo),
           v_numero::text, MONTO_TOTAL
      FROM PV_RECIBO_CAJA_ENC
     WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL AND NUMERO_RECIBO = v_numero;
    RETURN v_numero;
END $$;
