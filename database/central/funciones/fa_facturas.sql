-- Invoices: header and lines while pending (the database prices the lines and keeps the header's
-- totals and payment sums), posting (the number checked against the series' authorised ranges,
-- the stock exit posted once) and annulment (a posted invoice's stock given back once).
-- Codes arrive as text while the key columns are char(n): the statements compare them as bpchar
-- so the keys' indexes serve.

CREATE OR REPLACE FUNCTION fa_valida_opera_facturas() RETURNS void
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_valida_derecho('OPE', 'Usted no posee acceso para operar facturas');
END $$;

-- The key of an invoice as the forms send it: company, branch and series that exist, and a whole
-- number of up to ten digits. Returns the codes in their one form.
CREATE OR REPLACE FUNCTION fa_valida_llave(
    p_codigo_empresa  char(5),
    p_codigo_sucursal text,
    p_codigo_serie    text,
    p_numero_factura  numeric,
    OUT sucursal text,
    OUT serie    text)
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_valida_empresa(p_codigo_empresa);
    sucursal := public.kvl_normaliza_codigo(p_codigo_sucursal, 'de la sucursal');
    IF NOT EXISTS (SELECT 1 FROM public.GN_SUCURSAL WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = sucursal::bpchar) THEN
        RAISE EXCEPTION 'La sucursal % no existe', sucursal;
    END IF;
    serie := public.kvl_normaliza_codigo(p_codigo_serie, 'de la serie', 3);
    IF NOT EXISTS (SELECT 1 FROM public.GN_SERIE
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = sucursal::bpchar AND CODIGO_SERIE = serie::bpchar) THEN
        RAISE EXCEPTION 'La serie % no existe en la sucursal %', serie, sucursal;
    END IF;
    IF p_numero_factura IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar el número de la factura';
    END IF;
    PERFORM public.kvl_valida_numero(p_numero_factura, 'el número de la factura');
    IF p_numero_factura < 1 OR p_numero_factura > 9999999999 OR p_numero_factura <> trunc(p_numero_factura) THEN
        RAISE EXCEPTION 'El número de la factura debe ser un número entero entre 1 y 9999999999';
    END IF;
END $$;

-- A percentage of the header: Null is none, otherwise a number from 0 to 100.
CREATE OR REPLACE FUNCTION fa_valida_porcentaje(p_valor numeric, p_que text)
RETURNS numeric LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_valida_numero(p_valor, p_que);
    IF p_valor < 0 OR p_valor > 100 THEN
        RAISE EXCEPTION '% debe estar entre 0 y 100', upper(left(p_que, 1)) || substr(p_que, 2);
    END IF;
    RETURN coalesce(p_valor, 0);
END $$;

-- A rate of the header: Null takes p_omision; otherwise above 0.
CREATE OR REPLACE FUNCTION fa_valida_tasa(p_valor numeric, p_omision numeric, p_que text)
RETURNS numeric LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_valida_numero(p_valor, p_que);
    IF p_valor <= 0 OR p_valor >= 10000000000000 THEN
        RAISE EXCEPTION '% debe ser mayor que cero', upper(left(p_que, 1)) || substr(p_que, 2);
    END IF;
    RETURN coalesce(p_valor, p_omision);
END $$;

-- ---------------------------------------------------------------------------------------------
-- Pricing. A line is priced from the price list in force at the branch on the invoice date (the
-- active list linked to the branch with the latest start not after the date), in the invoice's
-- currency, at the invoice's price level (the company's best active level when the invoice
-- names none), for the line's unit. A margin list prices at the product's average cost in stock
-- units times the unit's factor, plus the margin, in the invoice's currency. A list whose prices
-- include VAT gives the price before VAT at the invoice's percentage. Then, rounding each value
-- to 2 decimals as it is computed: goods = quantity x price; product discount = goods x the
-- product's percentage; client discount = (goods - product discount) x the invoice's
-- transaction percentage (client plus device); net = goods - both discounts; VAT = net x the
-- invoice's percentage, none for a VAT-exempt product or an export; total = net + VAT.
-- p_codigo_producto Null prices every line of the invoice.
CREATE OR REPLACE FUNCTION fa_precia_lineas(
    p_codigo_empresa  char(5),
    p_codigo_sucursal char(5),
    p_codigo_serie    char(3),
    p_numero_factura  numeric,
    p_codigo_producto text DEFAULT NULL,
    p_codigo_um       text DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    f         record;
    v_lista   char(5);
    v_iva_en  boolean;
    v_margen  boolean;
    v_nivel   char(5);
    r         record;
BEGIN
    SELECT * INTO f FROM public.FA_FACTURA_ENC
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
       AND CODIGO_SERIE = p_codigo_serie AND NUMERO_FACTURA = p_numero_factura;
    IF NOT FOUND OR NOT EXISTS (SELECT 1 FROM public.FA_FACTURA_DET
                                 WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
                                   AND CODIGO_SERIE = p_codigo_serie AND NUMERO_FACTURA = p_numero_factura) THEN
        RETURN;
    END IF;

    SELECT e.CODIGO_LISTA, e.IVA_EN_PRECIO = 'S', e.VALOR_O_MARGEN = 'M' INTO v_lista, v_iva_en, v_margen
      FROM public.GN_LISTA_PRECIO_SUCURSAL s
      JOIN public.GN_LISTA_PRECIO_ENC e ON e.CODIGO_EMPRESA = s.CODIGO_EMPRESA AND e.CODIGO_LISTA = s.CODIGO_LISTA
     WHERE s.CODIGO_EMPRESA = p_codigo_empresa AND s.CODIGO_SUCURSAL = p_codigo_sucursal
       AND e.ESTADO_LISTA = 'A' AND e.FECHA_INI <= f.FECHA_FACTURA
     ORDER BY e.FECHA_INI DESC, e.CODIGO_LISTA
     LIMIT 1;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La sucursal % no tiene una lista de precios vigente al %', rtrim(p_codigo_sucursal),
            to_char(f.FECHA_FACTURA, 'DD/MM/YYYY');
    END IF;
    v_nivel := f.CODIGO_NIVEL_PRECIO;
    IF v_nivel IS NULL THEN
        SELECT CODIGO_NIVEL_PRECIO INTO v_nivel FROM public.GN_NIVEL_PRECIO
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND ESTADO_NIVEL_PRECIO = 'A'
         ORDER BY JERARQUIA_NIVEL, CODIGO_NIVEL_PRECIO LIMIT 1;
    END IF;

    SELECT d.CODIGO_PRODUCTO, d.CODIGO_UM INTO r
      FROM public.FA_FACTURA_DET d
     WHERE d.CODIGO_EMPRESA = p_codigo_empresa AND d.CODIGO_SUCURSAL = p_codigo_sucursal
       AND d.CODIGO_SERIE = p_codigo_serie AND d.NUMERO_FACTURA = p_numero_factura
       AND (p_codigo_producto IS NULL OR (d.CODIGO_PRODUCTO = p_codigo_producto AND d.CODIGO_UM = p_codigo_um::bpchar))
       AND NOT EXISTS (SELECT 1 FROM public.GN_LISTA_PRECIO_DET l
                        WHERE l.CODIGO_EMPRESA = p_codigo_empresa AND l.CODIGO_LISTA = v_lista
                          AND l.CODIGO_MONEDA = f.CODIGO_MONEDA AND l.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO
                          AND l.CODIGO_UM = d.CODIGO_UM AND l.CODIGO_NIVEL_PRECIO = v_nivel)
     ORDER BY d.CORR_INGRESO
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'El producto % no tiene precio en la unidad %, moneda % y nivel % de la lista de precios %',
            r.CODIGO_PRODUCTO, rtrim(r.CODIGO_UM), rtrim(f.CODIGO_MONEDA), coalesce(rtrim(v_nivel), ''), rtrim(v_lista);
    END IF;

    WITH precio AS (
        SELECT d.CODIGO_PRODUCTO, d.CODIGO_UM, d.CANTIDAD_UM, p.DESCUENTO_PRODUCTO AS dp,
               CASE WHEN f.EXPORTACION = 'S' OR p.EXENTO_IVA = 'S' THEN 0 ELSE f.PORCENTAJE_IVA END AS iva,
               round(CASE WHEN v_margen
                          THEN p.COSTO_PROMEDIO * u.FACTOR_CONVERSION * (1 + l.MARGEN_GANANCIA / 100) / f.TASA_MONEDA_BASE
                          ELSE l.PRECIO_VENTA END
                     / CASE WHEN v_iva_en THEN 1 + f.PORCENTAJE_IVA / 100 ELSE 1 END, 5) AS pu
          FROM public.FA_FACTURA_DET d
          JOIN public.IN_PRODUCTO p ON p.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND p.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO
          JOIN public.IN_PRODUCTO_UM u
            ON u.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND u.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO AND u.CODIGO_UM = d.CODIGO_UM
          JOIN public.GN_LISTA_PRECIO_DET l
            ON l.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND l.CODIGO_LISTA = v_lista AND l.CODIGO_MONEDA = f.CODIGO_MONEDA
           AND l.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO AND l.CODIGO_UM = d.CODIGO_UM AND l.CODIGO_NIVEL_PRECIO = v_nivel
         WHERE d.CODIGO_EMPRESA = p_codigo_empresa AND d.CODIGO_SUCURSAL = p_codigo_sucursal
           AND d.CODIGO_SERIE = p_codigo_serie AND d.NUMERO_FACTURA = p_numero_factura
           AND (p_codigo_producto IS NULL OR (d.CODIGO_PRODUCTO = p_codigo_producto AND d.CODIGO_UM = p_codigo_um::bpchar))
    ), bruto AS (
        SELECT *, round(CANTIDAD_UM * pu, 2) AS vb FROM precio
    ), desc_p AS (
        SELECT *, round(vb * dp / 100, 2) AS vdp FROM bruto
    ), desc_c AS (
        SELECT *, round((vb - vdp) * f.DESCUENTO_TRANSACCION / 100, 2) AS vdc FROM desc_p
    ), neto AS (
        SELECT *, vb - vdp - vdc AS vn FROM desc_c
    )
    UPDATE public.FA_FACTURA_DET d
       SET PRECIO_UM = n.pu,
           DESCUENTO_PRODUCTO = n.dp,
           PRECIO_UM_NETO = round(n.pu * (1 - n.dp / 100), 5),
           PRECIO_UM_IVA = round(n.pu * (1 - n.dp / 100) * (1 - f.DESCUENTO_TRANSACCION / 100) * (1 + n.iva / 100), 5),
           VALOR_BRUTO = n.vb,
           VALOR_DESCUENTO_P = n.vdp,
           VALOR_DESCUENTO_C = n.vdc,
           VALOR_NETO = n.vn,
           VALOR_IVA = round(n.vn * n.iva / 100, 2),
           VALOR_TOTAL = n.vn + round(n.vn * n.iva / 100, 2)
      FROM neto n
     WHERE d.CODIGO_EMPRESA = p_codigo_empresa AND d.CODIGO_SUCURSAL = p_codigo_sucursal
       AND d.CODIGO_SERIE = p_codigo_serie AND d.NUMERO_FACTURA = p_numero_factura
       AND d.CODIGO_PRODUCTO = n.CODIGO_PRODUCTO AND d.CODIGO_UM = n.CODIGO_UM;
END $$;

-- ---------------------------------------------------------------------------------------------
-- The header of an invoice: 1 creates it pending with the login and the date of its creation
-- (a number the series already has, whatever its state, is refused: the user types another);
-- 3 changes a pending invoice's data and, when a value the prices depend on changed, prices its
-- lines again; 2 deletes a pending invoice with its rows. A posted or annulled invoice is final.
CREATE OR REPLACE FUNCTION abc_FA_FACTURA_ENC(
    p_modo_abc              integer,
    p_codigo_empresa        char(5),
    p_codigo_sucursal       text,
    p_codigo_serie          text    DEFAULT NULL,
    p_numero_factura        numeric DEFAULT NULL,
    p_fecha_factura         date    DEFAULT NULL,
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
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_llave  record;
    v_estado char(1);
    v_tasa   numeric;
    v_tabla  text;
BEGIN
    PERFORM kvl_valida_modo(p_modo_abc);
    PERFORM fa_valida_opera_facturas();
    v_llave := fa_valida_llave(p_codigo_empresa, p_codigo_sucursal, p_codigo_serie, p_numero_factura);

    IF p_modo_abc <> 1 THEN
        SELECT ESTADO_FACTURA INTO v_estado
          FROM FA_FACTURA_ENC
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_llave.sucursal::bpchar
           AND CODIGO_SERIE = v_llave.serie::bpchar AND NUMERO_FACTURA = p_numero_factura
           FOR UPDATE;
        PERFORM fa_valida_pendiente(v_estado, p_numero_factura, CASE p_modo_abc WHEN 2 THEN 'eliminar' ELSE 'modificar' END);
    END IF;
    IF p_modo_abc = 2 THEN
        FOREACH v_tabla IN ARRAY ARRAY['fa_factura_det', 'fa_factura_nit', 'fa_factura_obs', 'fa_factura_descuento',
                                       'fa_factura_cheque', 'fa_factura_tc', 'fa_factura_otros', 'fa_pedido_factura',
                                       'fa_factura_enc'] LOOP
            EXECUTE format('DELETE FROM public.%I WHERE CODIGO_EMPRESA = $1 AND CODIGO_SUCURSAL = $2 AND CODIGO_SERIE = $3 '
                           'AND NUMERO_FACTURA = $4', v_tabla)
              USING p_codigo_empresa, v_llave.sucursal::bpchar, v_llave.serie::bpchar, p_numero_factura;
        END LOOP;
        RETURN;
    END IF;

    IF p_fecha_factura IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar la fecha de la factura';
    END IF;
    PERFORM kvl_valida_fecha(p_fecha_factura, 'la fecha de la factura');
    PERFORM kvl_valida_fecha(p_fecha_contabilidad, 'la fecha de contabilización');
    IF p_fecha_contabilidad IS NULL
       AND EXISTS (SELECT 1 FROM FA_PARAMETRO WHERE CODIGO_EMPRESA = p_codigo_empresa AND INFORMACION_CONTABLE = 'S') THEN
        RAISE EXCEPTION 'Debe ingresar la fecha de contabilización';
    END IF;
    p_exportacion := kvl_valida_opcion(p_exportacion, ARRAY['N', 'S'], 'N',
                                       'El destino de la factura debe ser N (nacional) o S (exportación)');
    p_porcentaje_iva := fa_valida_porcentaje(p_porcentaje_iva, 'el porcentaje de IVA');
    p_descuento_cliente := fa_valida_porcentaje(p_descuento_cliente, 'el descuento del cliente');
    p_descuento_dispositivo := fa_valida_porcentaje(p_descuento_dispositivo, 'el descuento del dispositivo');
    -- The form sends the sum it shows; without it the invoice applies the sum itself.
    p_descuento_transaccion := fa_valida_porcentaje(coalesce(p_descuento_transaccion, p_descuento_cliente + p_descuento_dispositivo),
                                                    'el descuento aplicado en la transacción');

    IF p_codigo_cliente IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar el cliente';
    END IF;
    PERFORM kvl_valida_numero(p_codigo_cliente, 'el código del cliente');
    IF p_codigo_cliente <> trunc(p_codigo_cliente)
       OR NOT EXISTS (SELECT 1 FROM GN_CLIENTE
                       WHERE CODIGO_EMPRESA = p_codigo_empresa AND p_codigo_cliente BETWEEN 0 AND 2147483647
                         AND CODIGO_CLIENTE = p_codigo_cliente) THEN
        RAISE EXCEPTION 'El cliente % no existe', p_codigo_cliente;
    END IF;
    p_codigo_condicion := kvl_codigo_opcional(p_codigo_condicion, 'de la condición de pago', 5);
    IF p_codigo_condicion IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM GN_CONDICION_PAGO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_CONDICION = p_codigo_condicion::bpchar) THEN
        RAISE EXCEPTION 'La condición de pago % no existe', p_codigo_condicion;
    END IF;
    p_codigo_nivel_precio := kvl_codigo_opcional(p_codigo_nivel_precio, 'del nivel de precio', 5);
    IF p_codigo_nivel_precio IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM GN_NIVEL_PRECIO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_NIVEL_PRECIO = p_codigo_nivel_precio::bpchar) THEN
        RAISE EXCEPTION 'El nivel de precio % no existe', p_codigo_nivel_precio;
    END IF;
    p_codigo_vendedor := kvl_normaliza_codigo(p_codigo_vendedor, 'del vendedor');
    IF NOT EXISTS (SELECT 1 FROM GN_VENDEDOR WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_VENDEDOR = p_codigo_vendedor::bpchar) THEN
        RAISE EXCEPTION 'El vendedor % no existe', p_codigo_vendedor;
    END IF;
    p_codigo_moneda := kvl_normaliza_codigo(p_codigo_moneda, 'de la moneda');
    SELECT TASA_EQUIVALENTE_A_BASE INTO v_tasa FROM GN_MONEDA
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_MONEDA = p_codigo_moneda::bpchar;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La moneda % no existe', p_codigo_moneda;
    END IF;
    p_tasa_moneda_base := fa_valida_tasa(p_tasa_moneda_base, v_tasa, 'la tasa de la moneda');
    p_tasa_cliente := fa_valida_tasa(p_tasa_cliente, 1, 'la tasa de la moneda del cliente');
    p_tasa_dolar := fa_valida_tasa(p_tasa_dolar, 1, 'la tasa del dólar');
    PERFORM kvl_valida_numero(p_monto_efectivo, 'el monto en efectivo');
    p_monto_efectivo := coalesce(p_monto_efectivo, 0);
    IF p_monto_efectivo < 0 OR p_monto_efectivo >= 100000000000000000 THEN
        RAISE EXCEPTION 'El monto en efectivo debe ser un número no negativo';
    END IF;

    IF p_modo_abc = 1 THEN
        IF EXISTS (SELECT 1 FROM FA_FACTURA_ENC
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_llave.sucursal::bpchar
                      AND CODIGO_SERIE = v_llave.serie::bpchar AND NUMERO_FACTURA = p_numero_factura) THEN
            RAISE EXCEPTION 'La factura % ya existe en la serie %, ingrese otro número', p_numero_factura, v_llave.serie;
        END IF;
        BEGIN
            INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA,
                                        FECHA_CONTABILIDAD, ESTADO_FACTURA, USUARIO_CREACION, FECHA_CREACION, EXPORTACION,
                                        PORCENTAJE_IVA, DESCUENTO_CLIENTE, DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION,
                                        CODIGO_CLIENTE, CODIGO_CONDICION, CODIGO_NIVEL_PRECIO, CODIGO_VENDEDOR, CODIGO_MONEDA,
                                        TASA_MONEDA_BASE, TASA_CLIENTE, TASA_DOLAR, MONTO_EFECTIVO, ORIGEN_FACTURA)
            VALUES (p_codigo_empresa, v_llave.sucursal, v_llave.serie, p_numero_factura, p_fecha_factura, p_fecha_contabilidad,
                    'P', session_user, LOCALTIMESTAMP, p_exportacion, p_porcentaje_iva, p_descuento_cliente,
                    p_descuento_dispositivo, p_descuento_transaccion, p_codigo_cliente, p_codigo_condicion,
                    p_codigo_nivel_precio, p_codigo_vendedor, p_codigo_moneda, p_tasa_moneda_base, p_tasa_cliente,
                    p_tasa_dolar, p_monto_efectivo, 'C');
        EXCEPTION WHEN unique_violation THEN
            -- Another user saved the same number meanwhile.
            RAISE EXCEPTION 'La factura % ya existe en la serie %, ingrese otro número', p_numero_factura, v_llave.serie;
        END;
        RETURN;
    END IF;

    -- The prices follow the header through its trigger.
    UPDATE FA_FACTURA_ENC
       SET FECHA_FACTURA = p_fecha_factura, FECHA_CONTABILIDAD = p_fecha_contabilidad, EXPORTACION = p_exportacion,
           PORCENTAJE_IVA = p_porcentaje_iva, DESCUENTO_CLIENTE = p_descuento_cliente,
           DESCUENTO_DISPOSITIVO = p_descuento_dispositivo, DESCUENTO_TRANSACCION = p_descuento_transaccion,
           CODIGO_CLIENTE = p_codigo_cliente, CODIGO_CONDICION = p_codigo_condicion,
           CODIGO_NIVEL_PRECIO = p_codigo_nivel_precio, CODIGO_VENDEDOR = p_codigo_vendedor, CODIGO_MONEDA = p_codigo_moneda,
           TASA_MONEDA_BASE = p_tasa_moneda_base, TASA_CLIENTE = p_tasa_cliente, TASA_DOLAR = p_tasa_dolar,
           MONTO_EFECTIVO = p_monto_efectivo
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_llave.sucursal::bpchar
       AND CODIGO_SERIE = v_llave.serie::bpchar AND NUMERO_FACTURA = p_numero_factura;
END $$;

-- An invoice locked to be changed (its state, Null when it was not found) must exist and be
-- pending. p_que: 'modificar', 'eliminar'.
CREATE OR REPLACE FUNCTION fa_valida_pendiente(p_estado char(1), p_numero numeric, p_que text)
RETURNS void LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF p_estado IS NULL THEN
        RAISE EXCEPTION 'La factura % que desea % no existe', p_numero, p_que;
    END IF;
    IF p_estado = 'F' THEN
        RAISE EXCEPTION 'La factura % ya está facturada, IMPOSIBLE EFECTUAR LA OPERACION', p_numero;
    END IF;
    IF p_estado = 'X' THEN
        RAISE EXCEPTION 'La factura % está anulada, IMPOSIBLE EFECTUAR LA OPERACION', p_numero;
    END IF;
END $$;

-- A line of a pending invoice: the line of that product and unit takes the quantity given
-- (created, with the next correlative, when the invoice has none); a quantity of 0 removes the
-- line, as a row emptied in the grid means. The prices come from the header just saved in the
-- same transaction, so the header's values the form repeats here are not read.
CREATE OR REPLACE FUNCTION abc_FA_FACTURA_DET(
    p_codigo_empresa  char(5),
    p_codigo_sucursal text,
    p_codigo_serie    text    DEFAULT NULL,
    p_numero_factura  numeric DEFAULT NULL,
    p_codigo_cliente  numeric DEFAULT NULL,
    p_codigo_moneda   text    DEFAULT NULL,
    p_fecha_factura   date    DEFAULT NULL,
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
    v_llave    record;
    v_estado   char(1);
    v_activo   char(1);
    v_factor   numeric;
    v_st       numeric;
    v_corr     integer;
BEGIN
    PERFORM fa_valida_opera_facturas();
    v_llave := fa_valida_llave(p_codigo_empresa, p_codigo_sucursal, p_codigo_serie, p_numero_factura);
    SELECT ESTADO_FACTURA INTO v_estado
      FROM FA_FACTURA_ENC
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_llave.sucursal::bpchar
       AND CODIGO_SERIE = v_llave.serie::bpchar AND NUMERO_FACTURA = p_numero_factura
       FOR UPDATE;
    PERFORM fa_valida_pendiente(v_estado, p_numero_factura, 'modificar');

    p_codigo_producto := kvl_normaliza_codigo(p_codigo_producto, 'del producto', 30);
    SELECT ESTADO_PRODUCTO INTO v_activo FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = p_codigo_producto;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El producto % no existe', p_codigo_producto;
    END IF;
    p_codigo_um := kvl_normaliza_codigo(p_codigo_um, 'de la unidad de medida');
    SELECT FACTOR_CONVERSION INTO v_factor
      FROM IN_PRODUCTO_UM
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = p_codigo_producto AND CODIGO_UM = p_codigo_um::bpchar;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El producto % no tiene la unidad de medida %', p_codigo_producto, p_codigo_um;
    END IF;
    IF p_cantidad_um IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar la cantidad del producto %', p_codigo_producto;
    END IF;
    PERFORM kvl_valida_numero(p_cantidad_um, 'la cantidad');
    IF p_cantidad_um < 0 THEN
        RAISE EXCEPTION 'La cantidad del producto % no puede ser negativa', p_codigo_producto;
    END IF;
    IF p_cantidad_um >= 10000000000 THEN
        RAISE EXCEPTION 'La cantidad no puede ser mayor a 9999999999.99999';
    END IF;
    IF p_cantidad_um = 0 THEN
        DELETE FROM FA_FACTURA_DET
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_llave.sucursal::bpchar
           AND CODIGO_SERIE = v_llave.serie::bpchar AND NUMERO_FACTURA = p_numero_factura
           AND CODIGO_PRODUCTO = p_codigo_producto AND CODIGO_UM = p_codigo_um::bpchar;
        RETURN;
    END IF;
    v_st := round(p_cantidad_um * v_factor, 5);
    IF v_st >= 10000000000 THEN
        RAISE EXCEPTION 'La cantidad en unidades de existencia no puede ser mayor a 9999999999.99999';
    END IF;

    UPDATE FA_FACTURA_DET
       SET CANTIDAD_UM = p_cantidad_um, CANTIDAD_ST = v_st
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_llave.sucursal::bpchar
       AND CODIGO_SERIE = v_llave.serie::bpchar AND NUMERO_FACTURA = p_numero_factura
       AND CODIGO_PRODUCTO = p_codigo_producto AND CODIGO_UM = p_codigo_um::bpchar;
    IF NOT FOUND THEN
        IF v_activo <> 'A' THEN
            RAISE EXCEPTION 'El producto % está inactivo', p_codigo_producto;
        END IF;
        -- The header is locked: nobody takes this correlative between the two statements.
        SELECT coalesce(max(CORR_INGRESO), 0) + 1 INTO v_corr
          FROM FA_FACTURA_DET
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_llave.sucursal::bpchar
           AND CODIGO_SERIE = v_llave.serie::bpchar AND NUMERO_FACTURA = p_numero_factura;
        INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, CODIGO_UM,
                                    CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST)
        VALUES (p_codigo_empresa, v_llave.sucursal, v_llave.serie, p_numero_factura, p_codigo_producto, p_codigo_um,
                v_corr, p_cantidad_um, v_st);
    END IF;
    PERFORM fa_precia_lineas(p_codigo_empresa, v_llave.sucursal::bpchar, v_llave.serie::bpchar, p_numero_factura,
                             p_codigo_producto, p_codigo_um);
END $$;

-- ---------------------------------------------------------------------------------------------
-- What the database keeps whoever writes: the header's totals are the sums of its lines and its
-- payment sums the sums of its payment rows (0 without rows), after any statement on them.

CREATE OR REPLACE FUNCTION fa_suma_lineas(
    p_codigo_empresa char(5), p_codigo_sucursal char(5), p_codigo_serie char(3), p_numero_factura numeric)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    UPDATE public.FA_FACTURA_ENC e
       SET MONTO_BRUTO = s.vb, MONTO_DESCUENTO_P = s.vdp, MONTO_DESCUENTO_C = s.vdc, MONTO_NETO = s.vn,
           MONTO_IVA = s.vi, MONTO_TOTAL = s.vt
      FROM (SELECT coalesce(sum(VALOR_BRUTO), 0) AS vb, coalesce(sum(VALOR_DESCUENTO_P), 0) AS vdp,
                   coalesce(sum(VALOR_DESCUENTO_C), 0) AS vdc, coalesce(sum(VALOR_NETO), 0) AS vn,
                   coalesce(sum(VALOR_IVA), 0) AS vi, coalesce(sum(VALOR_TOTAL), 0) AS vt
              FROM public.FA_FACTURA_DET
             WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
               AND CODIGO_SERIE = p_codigo_serie AND NUMERO_FACTURA = p_numero_factura) s
     WHERE e.CODIGO_EMPRESA = p_codigo_empresa AND e.CODIGO_SUCURSAL = p_codigo_sucursal
       AND e.CODIGO_SERIE = p_codigo_serie AND e.NUMERO_FACTURA = p_numero_factura
       AND (e.MONTO_BRUTO, e.MONTO_DESCUENTO_P, e.MONTO_DESCUENTO_C, e.MONTO_NETO, e.MONTO_IVA, e.MONTO_TOTAL)
           IS DISTINCT FROM (s.vb, s.vdp, s.vdc, s.vn, s.vi, s.vt);
END $$;

CREATE OR REPLACE FUNCTION fa_suma_pagos(
    p_codigo_empresa char(5), p_codigo_sucursal char(5), p_codigo_serie char(3), p_numero_factura numeric)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    UPDATE public.FA_FACTURA_ENC e
       SET MONTO_CHEQUE = coalesce((SELECT sum(MONTO_CHEQUE) FROM public.FA_FACTURA_CHEQUE c
                                     WHERE c.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND c.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                                       AND c.CODIGO_SERIE = e.CODIGO_SERIE AND c.NUMERO_FACTURA = e.NUMERO_FACTURA), 0),
           MONTO_TC = coalesce((SELECT sum(MONTO_TC) FROM public.FA_FACTURA_TC t
                                 WHERE t.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND t.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                                   AND t.CODIGO_SERIE = e.CODIGO_SERIE AND t.NUMERO_FACTURA = e.NUMERO_FACTURA), 0),
           MONTO_OTROS = coalesce((SELECT sum(MONTO_OTRO) FROM public.FA_FACTURA_OTROS o
                                    WHERE o.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND o.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                                      AND o.CODIGO_SERIE = e.CODIGO_SERIE AND o.NUMERO_FACTURA = e.NUMERO_FACTURA), 0)
     WHERE e.CODIGO_EMPRESA = p_codigo_empresa AND e.CODIGO_SUCURSAL = p_codigo_sucursal
       AND e.CODIGO_SERIE = p_codigo_serie AND e.NUMERO_FACTURA = p_numero_factura;
END $$;

-- TG_ARGV[0]: 'LINEAS' or 'PAGOS'. A row moved to another invoice updates both.
CREATE OR REPLACE FUNCTION fa_mantiene_sumas() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF TG_OP <> 'DELETE' THEN
        IF TG_ARGV[0] = 'LINEAS' THEN
            PERFORM fa_suma_lineas(NEW.CODIGO_EMPRESA, NEW.CODIGO_SUCURSAL, NEW.CODIGO_SERIE, NEW.NUMERO_FACTURA);
        ELSE
            PERFORM fa_suma_pagos(NEW.CODIGO_EMPRESA, NEW.CODIGO_SUCURSAL, NEW.CODIGO_SERIE, NEW.NUMERO_FACTURA);
        END IF;
    END IF;
    IF TG_OP = 'DELETE'
       OR (OLD.CODIGO_EMPRESA, OLD.CODIGO_SUCURSAL, OLD.CODIGO_SERIE, OLD.NUMERO_FACTURA)
          IS DISTINCT FROM (NEW.CODIGO_EMPRESA, NEW.CODIGO_SUCURSAL, NEW.CODIGO_SERIE, NEW.NUMERO_FACTURA) THEN
        IF TG_ARGV[0] = 'LINEAS' THEN
            PERFORM fa_suma_lineas(OLD.CODIGO_EMPRESA, OLD.CODIGO_SUCURSAL, OLD.CODIGO_SERIE, OLD.NUMERO_FACTURA);
        ELSE
            PERFORM fa_suma_pagos(OLD.CODIGO_EMPRESA, OLD.CODIGO_SUCURSAL, OLD.CODIGO_SERIE, OLD.NUMERO_FACTURA);
        END IF;
    END IF;
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER FA_FACTURA_DET_TOTALES
    AFTER INSERT OR UPDATE OR DELETE ON FA_FACTURA_DET
    FOR EACH ROW EXECUTE FUNCTION fa_mantiene_sumas('LINEAS');
CREATE OR REPLACE TRIGGER FA_FACTURA_CHEQUE_SUMA
    AFTER INSERT OR UPDATE OR DELETE ON FA_FACTURA_CHEQUE
    FOR EACH ROW EXECUTE FUNCTION fa_mantiene_sumas('PAGOS');
CREATE OR REPLACE TRIGGER FA_FACTURA_TC_SUMA
    AFTER INSERT OR UPDATE OR DELETE ON FA_FACTURA_TC
    FOR EACH ROW EXECUTE FUNCTION fa_mantiene_sumas('PAGOS');
CREATE OR REPLACE TRIGGER FA_FACTURA_OTROS_SUMA
    AFTER INSERT OR UPDATE OR DELETE ON FA_FACTURA_OTROS
    FOR EACH ROW EXECUTE FUNCTION fa_mantiene_sumas('PAGOS');

-- A header written after its rows (the stores' consolidation writes the rows first) takes their
-- sums; a header whose price-bearing values change while pending prices its lines again.
CREATE OR REPLACE FUNCTION fa_encabezado_sumas() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM fa_suma_lineas(NEW.CODIGO_EMPRESA, NEW.CODIGO_SUCURSAL, NEW.CODIGO_SERIE, NEW.NUMERO_FACTURA);
    PERFORM fa_suma_pagos(NEW.CODIGO_EMPRESA, NEW.CODIGO_SUCURSAL, NEW.CODIGO_SERIE, NEW.NUMERO_FACTURA);
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER FA_FACTURA_ENC_SUMAS
    AFTER INSERT ON FA_FACTURA_ENC
    FOR EACH ROW EXECUTE FUNCTION fa_encabezado_sumas();

CREATE OR REPLACE FUNCTION fa_encabezado_precios() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM fa_precia_lineas(NEW.CODIGO_EMPRESA, NEW.CODIGO_SUCURSAL, NEW.CODIGO_SERIE, NEW.NUMERO_FACTURA);
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER FA_FACTURA_ENC_PRECIOS
    AFTER UPDATE ON FA_FACTURA_ENC
    FOR EACH ROW
    WHEN (NEW.ESTADO_FACTURA = 'P'
          AND (OLD.DESCUENTO_CLIENTE, OLD.DESCUENTO_DISPOSITIVO, OLD.DESCUENTO_TRANSACCION, OLD.CODIGO_MONEDA,
               OLD.CODIGO_NIVEL_PRECIO, OLD.EXPORTACION, OLD.PORCENTAJE_IVA, OLD.FECHA_FACTURA, OLD.TASA_MONEDA_BASE)
              IS DISTINCT FROM
              (NEW.DESCUENTO_CLIENTE, NEW.DESCUENTO_DISPOSITIVO, NEW.DESCUENTO_TRANSACCION, NEW.CODIGO_MONEDA,
               NEW.CODIGO_NIVEL_PRECIO, NEW.EXPORTACION, NEW.PORCENTAJE_IVA, NEW.FECHA_FACTURA, NEW.TASA_MONEDA_BASE))
    EXECUTE FUNCTION fa_encabezado_precios();

-- ---------------------------------------------------------------------------------------------
-- Card numbers are kept masked whatever a client sends: the first six and the last four digits,
-- every other character "*" (a number too short to keep ten shows only its last four). Blanks
-- and dashes are dropped first; a number already masked stays as it is.
CREATE OR REPLACE FUNCTION fa_enmascara_tarjeta(p_numero text)
RETURNS text LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_numero text := translate(p_numero, E' -\t', '');
    v_largo  integer := length(v_numero);
BEGIN
    IF v_largo > 10 THEN
        RETURN left(v_numero, 6) || repeat('*', v_largo - 10) || right(v_numero, 4);
    END IF;
    IF v_largo > 4 THEN
        RETURN repeat('*', v_largo - 4) || right(v_numero, 4);
    END IF;
    RETURN repeat('*', v_largo);
END $$;

CREATE OR REPLACE FUNCTION fa_tarjeta_enmascarada() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    NEW.NUMERO_TC := fa_enmascara_tarjeta(NEW.NUMERO_TC);
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER FA_FACTURA_TC_ENMASCARADA
    BEFORE INSERT OR UPDATE ON FA_FACTURA_TC
    FOR EACH ROW EXECUTE FUNCTION fa_tarjeta_enmascarada();
