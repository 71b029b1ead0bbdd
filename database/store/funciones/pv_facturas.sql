-- The till's transactions while they are orders: the header (numbered by the database), the lines
-- (priced by the database), the goods reserved for each line from the point's warehouses, and what
-- the database keeps whoever writes: the header's sums equal its rows, a line's reserved quantity
-- equals its reservations, the stock's reserved quantity follows the reservations, and a
-- transaction that is no longer an order keeps its rows.
-- Codes arrive as text while the key columns are char(n): the statements compare them as bpchar
-- so the keys' indexes serve.

-- ---------------------------------------------------------------------------------------------
-- Checks shared by the procedures.

CREATE OR REPLACE FUNCTION pv_valida_opera_pedidos() RETURNS void
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_exige('PED', NULL, 'Usted no posee acceso para operar pedidos');
END $$;

-- The branch of a company: its one form, refused when the company is missing or not the store's
-- (kvl_valida_empresa's refusals, first) or has no such branch. The company's branches are read
-- once, so that a caller that checks the right alone (kvl_exige without the company) and then
-- comes here reads the store's parameters once for both. Every call of a sale checks it: it sets
-- no search path, keeping its caller's (an owner's function's), and names its objects by schema.
CREATE OR REPLACE FUNCTION pv_sucursal_de_empresa(p_codigo_empresa char(5), p_codigo_sucursal text)
RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_sucursal   text;
    v_sucursales bpchar[];
BEGIN
    -- An array of the rows, not an aggregate's: no aggregate to set up at every call.
    v_sucursales := ARRAY(SELECT CODIGO_SUCURSAL FROM public.PV_PARAMETRO WHERE CODIGO_EMPRESA = p_codigo_empresa);
    IF pg_catalog.cardinality(v_sucursales) = 0 THEN
        PERFORM public.kvl_valida_empresa(p_codigo_empresa);
    END IF;
    v_sucursal := public.kvl_normaliza_codigo(p_codigo_sucursal, 'de la sucursal');
    IF NOT coalesce(v_sucursal::pg_catalog.bpchar = ANY (v_sucursales), false) THEN
        RAISE EXCEPTION 'La sucursal % no existe', v_sucursal;
    END IF;
    RETURN v_sucursal;
END $$;

-- The company and the branch of a transaction: a company of the store and its branch there.
-- Returns the branch in its one form.
-- Of one SELECT and no search path of its own, so that its callers' plans take it in.
CREATE OR REPLACE FUNCTION pv_valida_sucursal(p_codigo_empresa char(5), p_codigo_sucursal text)
RETURNS text LANGUAGE sql STABLE AS $$
    SELECT public.pv_sucursal_de_empresa(p_codigo_empresa, p_codigo_sucursal)
$$;

-- A transaction found in the state p_estado (Null when it was not found) may be changed only while
-- it is an order. p_que: 'modificar', 'eliminar'. Like pv_valida_secuencia, checked at every
-- call that writes into an order: it reads nothing and sets no search path of its own.
CREATE OR REPLACE FUNCTION pv_valida_pedido(p_estado char(1), p_secuencia numeric, p_que text)
RETURNS void LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_estado IS NULL THEN
        RAISE EXCEPTION 'La transacción % que desea % no existe', p_secuencia, p_que;
    END IF;
    IF p_estado = 'F' THEN
        RAISE EXCEPTION 'La transacción % ya está facturada, IMPOSIBLE EFECTUAR LA OPERACION', p_secuencia;
    END IF;
    IF p_estado = 'X' THEN
        RAISE EXCEPTION 'La transacción % está anulada, IMPOSIBLE EFECTUAR LA OPERACION', p_secuencia;
    END IF;
END $$;

-- The entry sequence as the till sends it: a whole number above 0.
CREATE OR REPLACE FUNCTION pv_valida_secuencia_general(p_secuencia numeric)
RETURNS integer LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_secuencia IS NULL THEN
        RAISE EXCEPTION 'Debe indicar el correlativo de la transacción';
    END IF;
    IF p_secuencia < 1 OR p_secuencia > 2147483647 OR p_secuencia <> pg_catalog.trunc(p_secuencia) THEN
        PERFORM public.kvl_valida_numero(p_secuencia, 'el correlativo de la transacción');
        RAISE EXCEPTION 'El correlativo de la transacción debe ser un número entero mayor a cero';
    END IF;
    RETURN p_secuencia::integer;
END $$;

-- Whether the entry sequence is the usual one, a whole number in range (Null when it is Null): an
-- expression its callers' plans take in (a function of one SELECT is inlined).
CREATE OR REPLACE FUNCTION pv_es_secuencia_usual(p_secuencia numeric)
RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
    SELECT p_secuencia OPERATOR(pg_catalog.>=) 1 AND p_secuencia OPERATOR(pg_catalog.<=) 2147483647
           AND p_secuencia OPERATOR(pg_catalog.=) pg_catalog.trunc(p_secuencia)
$$;

-- The usual sequence is answered by an expression the caller's plan takes in; any other, and every
-- refusal, by the function above.
CREATE OR REPLACE FUNCTION pv_valida_secuencia(p_secuencia numeric)
RETURNS integer LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN public.pv_es_secuencia_usual(p_secuencia) THEN p_secuencia::integer
                ELSE public.pv_valida_secuencia_general(p_secuencia) END
$$;

-- The checks of every procedure that writes into an order after its caller's kvl_exige('PED'):
-- the company and its branch (pv_sucursal_de_empresa), the order itself, with the order's header
-- locked so that its lines are numbered and priced one writer at a time. Returns the branch in its
-- one form. Called from the owner's functions at every call of a sale, whose search path it keeps:
-- it sets none and names its objects by schema. (Returning the locked header instead, so that a
-- caller need not read it again, costs more than that read: a row of the header passed back.)
CREATE OR REPLACE FUNCTION pv_bloquea_pedido(
    p_codigo_empresa    char(5),
    p_codigo_sucursal   text,
    p_secuencia_ingreso numeric,
    p_que               text DEFAULT 'modificar')
RETURNS text LANGUAGE plpgsql AS $$
DECLARE
    v_sucursal  text;
    v_secuencia integer;
    v_estado    char(1);
BEGIN
    -- The usual call, a branch code in its one form and a number in range: one query finds the
    -- order, of a branch of the company, and locks it. Any other call, and every refusal, takes the
    -- checks below one by one, in their order.
    IF p_codigo_sucursal OPERATOR(pg_catalog.~) '^[!-~]{1,5}$' AND public.pv_es_secuencia_usual(p_secuencia_ingreso) THEN
        v_sucursal := pg_catalog.upper(p_codigo_sucursal COLLATE pg_catalog."C");
        v_secuencia := p_secuencia_ingreso::integer;
        SELECT e.ESTADO_FACTURA INTO v_estado
          FROM public.PV_FACTURA_ENC e
         WHERE e.CODIGO_EMPRESA = p_codigo_empresa AND e.CODIGO_SUCURSAL = v_sucursal::pg_catalog.bpchar
           AND e.SECUENCIA_INGRESO = v_secuencia
           AND EXISTS (SELECT 1 FROM public.PV_PARAMETRO p
                        WHERE p.CODIGO_EMPRESA = p_codigo_empresa AND p.CODIGO_SUCURSAL = v_sucursal::pg_catalog.bpchar)
           FOR UPDATE OF e;
        IF v_estado OPERATOR(pg_catalog.=) 'P' THEN
            RETURN v_sucursal;
        END IF;
    END IF;
    v_sucursal := public.pv_sucursal_de_empresa(p_codigo_empresa, p_codigo_sucursal);
    v_secuencia := public.pv_valida_secuencia(p_secuencia_ingreso);
    SELECT ESTADO_FACTURA INTO v_estado
      FROM public.PV_FACTURA_ENC
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::pg_catalog.bpchar
       AND SECUENCIA_INGRESO = v_secuencia
       FOR UPDATE;
    IF v_estado IS DISTINCT FROM 'P' THEN
        PERFORM public.pv_valida_pedido(v_estado, v_secuencia, p_que);
    END IF;
    RETURN v_sucursal;
END $$;

-- Whether the caller runs as the owner of the tables: the database's own functions (declared
-- SECURITY DEFINER) may write what no login may.
-- Without a SET clause, so that the callers' expressions take it in. The triggers that guard an
-- order's rows ask it first, in a function of no search path of its own, rather than in a WHEN
-- condition: a condition is read and prepared again at every statement, which costs the owner's
-- writes more than the call does.
CREATE OR REPLACE FUNCTION pv_es_propietario() RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT pg_catalog.pg_has_role(current_user, 'kvl_propietario', 'MEMBER')
$$;

-- ---------------------------------------------------------------------------------------------
-- Prices. A product is priced from the store's list (PV_LISTA_PRECIO) in the document's currency,
-- for the line's unit, at a level chosen so:
--   * when the store's prices depend on the quantity sold (CANT_BASE_DE_PRECIO 'S'), the best
--     level (lowest hierarchy) whose range of quantities holds the quantity in stock units;
--   * otherwise, or when no range holds it, the level given (the customer's);
--   * without a level, the public price: the level of highest hierarchy that prices the product.
-- A unit without a price of its own is priced through another unit's price and the factors when
-- the store deduces prices (DEDUCE_PRECIO_UM 'S'), preferring the stock unit. Null: no price.
-- These functions and the line's values below run inside the owner's procedures and set no
-- search path, keeping theirs: every line of a sale calls each of them.
CREATE OR REPLACE FUNCTION pv_precio_nivel(
    p_codigo_empresa  char(5),
    p_codigo_producto text,
    p_codigo_um       text,
    p_codigo_moneda   text,
    p_codigo_nivel    text,
    p_deduce          boolean)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_precio numeric;
BEGIN
    SELECT PRECIO_VENTA INTO v_precio
      FROM public.PV_LISTA_PRECIO
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = p_codigo_producto AND CODIGO_UM = p_codigo_um::pg_catalog.bpchar
       AND CODIGO_MONEDA = p_codigo_moneda::pg_catalog.bpchar AND CODIGO_NIVEL_PRECIO = p_codigo_nivel::pg_catalog.bpchar;
    IF FOUND OR NOT p_deduce THEN
        RETURN v_precio;
    END IF;
    SELECT pg_catalog.round(l.PRECIO_VENTA / o.FACTOR_CONVERSION * u.FACTOR_CONVERSION, 5) INTO v_precio
      FROM public.PV_PRODUCTO_UM u
      JOIN public.PV_PRODUCTO_UM o ON o.CODIGO_EMPRESA = u.CODIGO_EMPRESA AND o.CODIGO_PRODUCTO = u.CODIGO_PRODUCTO
      JOIN public.PV_LISTA_PRECIO l
        ON l.CODIGO_EMPRESA = o.CODIGO_EMPRESA AND l.CODIGO_PRODUCTO = o.CODIGO_PRODUCTO AND l.CODIGO_UM = o.CODIGO_UM
       AND l.CODIGO_MONEDA = p_codigo_moneda::pg_catalog.bpchar AND l.CODIGO_NIVEL_PRECIO = p_codigo_nivel::pg_catalog.bpchar
     WHERE u.CODIGO_EMPRESA = p_codigo_empresa AND u.CODIGO_PRODUCTO = p_codigo_producto AND u.CODIGO_UM = p_codigo_um::pg_catalog.bpchar
     ORDER BY o.FACTOR_CONVERSION <> 1, o.FACTOR_CONVERSION, o.CODIGO_UM
     LIMIT 1;
    RETURN v_precio;
END $$;

-- The list price of one unit (as the list holds it, VAT included when the store's prices include
-- it) and the level it was taken at; both Null when the product has no price.
CREATE OR REPLACE FUNCTION pv_precio_lista(
    p_codigo_empresa  char(5),
    p_codigo_producto text,
    p_codigo_um       text,
    p_codigo_moneda   text,
    p_codigo_nivel    text,
    p_cantidad_st     numeric,
    OUT precio        numeric,
    OUT nivel         text)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_deduce   boolean;
    v_cantidad boolean;
BEGIN
    -- The two settings only: the parameters' whole row would be copied at every line.
    SELECT DEDUCE_PRECIO_UM = 'S', CANT_BASE_DE_PRECIO = 'S' INTO v_deduce, v_cantidad
      FROM public.PV_PARAMETRO WHERE CODIGO_EMPRESA = p_codigo_empresa;
    v_deduce := coalesce(v_deduce, false);
    IF v_cantidad THEN
        SELECT n.CODIGO_NIVEL_PRECIO, public.pv_precio_nivel(p_codigo_empresa, p_codigo_producto, p_codigo_um, p_codigo_moneda,
                                                      n.CODIGO_NIVEL_PRECIO, v_deduce)
          INTO nivel, precio
          FROM public.PV_NIVEL_PRECIO n
         WHERE n.CODIGO_EMPRESA = p_codigo_empresa
           AND (n.CANTIDAD_INICIAL IS NOT NULL OR n.CANTIDAD_FINAL IS NOT NULL)
           AND p_cantidad_st >= coalesce(n.CANTIDAD_INICIAL, 0)
           AND p_cantidad_st <= coalesce(n.CANTIDAD_FINAL, p_cantidad_st)
           AND public.pv_precio_nivel(p_codigo_empresa, p_codigo_producto, p_codigo_um, p_codigo_moneda,
                               n.CODIGO_NIVEL_PRECIO, v_deduce) IS NOT NULL
         ORDER BY n.JERARQUIA_NIVEL, n.CODIGO_NIVEL_PRECIO
         LIMIT 1;
        IF precio IS NOT NULL THEN
            RETURN;
        END IF;
    END IF;
    IF NOT public.kvl_es_invisible(p_codigo_nivel) THEN
        nivel := pg_catalog.rtrim(p_codigo_nivel);
        precio := public.pv_precio_nivel(p_codigo_empresa, p_codigo_producto, p_codigo_um, p_codigo_moneda, nivel, v_deduce);
        RETURN;
    END IF;
    SELECT n.CODIGO_NIVEL_PRECIO, public.pv_precio_nivel(p_codigo_empresa, p_codigo_producto, p_codigo_um, p_codigo_moneda,
                                                  n.CODIGO_NIVEL_PRECIO, v_deduce)
      INTO nivel, precio
      FROM public.PV_NIVEL_PRECIO n
     WHERE n.CODIGO_EMPRESA = p_codigo_empresa
       AND public.pv_precio_nivel(p_codigo_empresa, p_codigo_producto, p_codigo_um, p_codigo_moneda,
                           n.CODIGO_NIVEL_PRECIO, v_deduce) IS NOT NULL
     ORDER BY n.JERARQUIA_NIVEL DESC, n.CODIGO_NIVEL_PRECIO
     LIMIT 1;
END $$;

-- The values of an order's line priced from its header: the list price, before VAT when the
-- store's prices include it; then, rounding each value to 2 decimals as it is computed: goods =
-- quantity x price; product discount = goods x the line's percentage; customer discount = (goods -
-- product discount) x the header's transaction percentage; net; VAT = net x the header's
-- percentage, none for a VAT-exempt product or customer; total = net + VAT. A line without a
-- price is refused. p_iva_en_precio and p_exento_cliente are the store's and the customer's, read
-- once per order by the caller. Of the header it reads the company, currency, price level, VAT
-- percentage and transaction discount only.
CREATE OR REPLACE FUNCTION pv_valores_linea(
    f                    public.PV_FACTURA_ENC,
    p_iva_en_precio      boolean,
    p_exento_cliente     boolean,
    p_codigo_producto    text,
    p_codigo_um          char(5),
    p_cantidad_um        numeric,
    p_cantidad_st        numeric,
    p_descuento_producto numeric,
    p_exento_producto    char(1),
    OUT precio_um        numeric,
    OUT precio_um_neto   numeric,
    OUT precio_um_iva    numeric,
    OUT valor_bruto      numeric,
    OUT valor_descuento_p numeric,
    OUT valor_descuento_c numeric,
    OUT valor_neto       numeric,
    OUT valor_iva        numeric,
    OUT valor_total      numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_lista record;
    v_iva   numeric;
BEGIN
    v_lista := public.pv_precio_lista(f.CODIGO_EMPRESA, p_codigo_producto, p_codigo_um, f.CODIGO_MONEDA, f.CODIGO_NIVEL_PRECIO,
                                      p_cantidad_st);
    IF v_lista.precio IS NULL THEN
        RAISE EXCEPTION 'El producto % no tiene precio en la unidad % y la moneda %', p_codigo_producto,
            pg_catalog.rtrim(p_codigo_um),
            pg_catalog.rtrim(f.CODIGO_MONEDA) || coalesce(' del nivel ' || pg_catalog.rtrim(f.CODIGO_NIVEL_PRECIO), '');
    END IF;
    v_iva := CASE WHEN p_exento_cliente OR p_exento_producto = 'S' THEN 0 ELSE f.PORCENTAJE_IVA END;
    precio_um := pg_catalog.round(v_lista.precio / CASE WHEN p_iva_en_precio THEN 1 + f.PORCENTAJE_IVA / 100 ELSE 1 END, 5);
    precio_um_neto := pg_catalog.round(precio_um * (1 - p_descuento_producto / 100), 5);
    precio_um_iva := pg_catalog.round(precio_um * (1 - p_descuento_producto / 100) * (1 - f.DESCUENTO_TRANSACCION / 100)
                           * (1 + v_iva / 100), 5);
    valor_bruto := pg_catalog.round(p_cantidad_um * precio_um, 2);
    valor_descuento_p := pg_catalog.round(valor_bruto * p_descuento_producto / 100, 2);
    valor_descuento_c := pg_catalog.round((valor_bruto - valor_descuento_p) * f.DESCUENTO_TRANSACCION / 100, 2);
    valor_neto := valor_bruto - valor_descuento_p - valor_descuento_c;
    valor_iva := pg_catalog.round(valor_neto * v_iva / 100, 2);
    valor_total := valor_neto + valor_iva;
END $$;

-- Whether the store's prices include VAT, and whether the order's customer is exempt from it. Of
-- the header it reads the company, tax identity and customer only.
-- PL/pgSQL keeps its plans for the session; a SQL function with a SET clause is planned at every call.
CREATE OR REPLACE FUNCTION pv_iva_del_pedido(f public.PV_FACTURA_ENC, OUT iva_en_precio boolean, OUT exento_cliente boolean)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    iva_en_precio := (SELECT p.IVA_EN_PRECIO = 'S' FROM public.PV_PARAMETRO p WHERE p.CODIGO_EMPRESA = f.CODIGO_EMPRESA);
    exento_cliente := EXISTS (SELECT 1 FROM public.PV_CLIENTE
                               WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND NIT_CLIENTE = f.NIT_CLIENTE::pg_catalog.bpchar
                                 AND CODIGO_CLIENTE = f.CODIGO_CLIENTE AND EXENTO_IVA = 'S');
END $$;

-- The lines of an order priced again from its header (pv_valores_linea); p_codigo_producto Null
-- prices every line.
CREATE OR REPLACE FUNCTION pv_precia_lineas(
    p_codigo_empresa    char(5),
    p_codigo_sucursal   char(5),
    p_secuencia_ingreso integer,
    p_codigo_producto   text DEFAULT NULL,
    p_codigo_um         text DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    f     public.PV_FACTURA_ENC%ROWTYPE;
    v_iva record;
    d     record;
    v     record;
BEGIN
    SELECT * INTO f FROM public.PV_FACTURA_ENC
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal AND SECUENCIA_INGRESO = p_secuencia_ingreso;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    v_iva := pv_iva_del_pedido(f);
    FOR d IN SELECT l.CODIGO_PRODUCTO, l.CODIGO_UM, l.CANTIDAD_UM, l.CANTIDAD_ST, l.DESCUENTO_PRODUCTO, p.EXENTO_IVA
               FROM public.PV_FACTURA_DET l
               JOIN public.PV_PRODUCTO p ON p.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND p.CODIGO_PRODUCTO = l.CODIGO_PRODUCTO
              WHERE l.CODIGO_EMPRESA = p_codigo_empresa AND l.CODIGO_SUCURSAL = p_codigo_sucursal
                AND l.SECUENCIA_INGRESO = p_secuencia_ingreso
                AND (p_codigo_producto IS NULL OR (l.CODIGO_PRODUCTO = p_codigo_producto AND l.CODIGO_UM = p_codigo_um::bpchar))
              ORDER BY l.CORR_INGRESO
                FOR UPDATE OF l LOOP
        v := pv_valores_linea(f, v_iva.iva_en_precio, v_iva.exento_cliente, d.CODIGO_PRODUCTO, d.CODIGO_UM, d.CANTIDAD_UM,
                              d.CANTIDAD_ST, d.DESCUENTO_PRODUCTO, d.EXENTO_IVA);
        UPDATE public.PV_FACTURA_DET
           SET PRECIO_UM = v.precio_um, PRECIO_UM_NETO = v.precio_um_neto, PRECIO_UM_IVA = v.precio_um_iva,
               VALOR_BRUTO = v.valor_bruto, VALOR_DESCUENTO_P = v.valor_descuento_p, VALOR_DESCUENTO_C = v.valor_descuento_c,
               VALOR_NETO = v.valor_neto, VALOR_IVA = v.valor_iva, VALOR_TOTAL = v.valor_total
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
           AND SECUENCIA_INGRESO = p_secuencia_ingreso AND CODIGO_PRODUCTO = d.CODIGO_PRODUCTO AND CODIGO_UM = d.CODIGO_UM;
    END LOOP;
END $$;

-- The price of goods the store takes back (p_resultado 1 answers one row): the price of one unit
-- of p_codigo_um as the customer pays it (VAT included unless the product is exempt), the value of
-- the quantity at that price, and the quantity in stock units. No row when the product has no
-- price there. The quantity comes as the cell's text.
CREATE OR REPLACE FUNCTION PV_Precio(
    p_codigo_empresa  char(5),
    p_codigo_sucursal text,
    p_codigo_producto text,
    p_codigo_um       text,
    p_codigo_moneda   text,
    p_codigo_nivel    text,
    p_cantidad        text,
    p_resultado       integer DEFAULT 1)
RETURNS TABLE (precio numeric, valor numeric, cantidad_st numeric)
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_cantidad  numeric;
    v_factor    numeric;
    v_exento    char(1);
    v_parametro public.PV_PARAMETRO%ROWTYPE;
    v_lista     record;
BEGIN
    PERFORM pv_valida_sucursal(p_codigo_empresa, p_codigo_sucursal);
    p_codigo_producto := kvl_normaliza_codigo(p_codigo_producto, 'del producto', 30);
    p_codigo_um := kvl_normaliza_codigo(p_codigo_um, 'de la unidad de medida');
    p_codigo_moneda := kvl_normaliza_codigo(p_codigo_moneda, 'de la moneda');
    p_codigo_nivel := kvl_codigo_opcional(p_codigo_nivel, 'del nivel de precio', 5);
    IF btrim(coalesce(p_cantidad, '')) !~ '^[0-9]{1,10}(\.[0-9]{0,5})?$' THEN
        RAISE EXCEPTION 'La cantidad no es un número válido';
    END IF;
    v_cantidad := btrim(p_cantidad)::numeric;
    SELECT p.EXENTO_IVA, u.FACTOR_CONVERSION INTO v_exento, v_factor
      FROM PV_PRODUCTO p
      LEFT JOIN PV_PRODUCTO_UM u
        ON u.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND u.CODIGO_PRODUCTO = p.CODIGO_PRODUCTO AND u.CODIGO_UM = p_codigo_um::bpchar
     WHERE p.CODIGO_EMPRESA = p_codigo_empresa AND p.CODIGO_PRODUCTO = p_codigo_producto;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El producto % no existe', p_codigo_producto;
    END IF;
    IF v_factor IS NULL THEN
        RAISE EXCEPTION 'El producto % no tiene la unidad de medida %', p_codigo_producto, p_codigo_um;
    END IF;
    IF p_resultado IS DISTINCT FROM 1 THEN
        RETURN;
    END IF;
    SELECT * INTO v_parametro FROM PV_PARAMETRO WHERE CODIGO_EMPRESA = p_codigo_empresa;
    cantidad_st := round(v_cantidad * v_factor, 5);
    v_lista := pv_precio_lista(p_codigo_empresa, p_codigo_producto, p_codigo_um, p_codigo_moneda, p_codigo_nivel, cantidad_st);
    IF v_lista.precio IS NULL THEN
        RETURN;
    END IF;
    precio := CASE WHEN v_parametro.IVA_EN_PRECIO = 'S' OR v_exento = 'S' THEN v_lista.precio
                   ELSE round(v_lista.precio * (1 + v_parametro.PORCENTAJE_IMPUESTO / 100), 5) END;
    valor := round(v_cantidad * precio, 2);
    RETURN NEXT;
END $$;

-- ---------------------------------------------------------------------------------------------
-- The header's sums. pv_factura_recalcula brings MONTO_BRUTO to MONTO_TOTAL to the sums of the
-- transaction's lines, and MONTO_CHEQUE, MONTO_TC, MONTO_OTROS and MONTO_DEVOLUCION to the sums of
-- its cheque, card, other-payment and goods-taken-back rows (0 without rows). The lines and the
-- payment tables call it from their own triggers through pv_factura_sumas_fila.
CREATE OR REPLACE FUNCTION pv_factura_recalcula(
    p_codigo_empresa char(5), p_codigo_sucursal char(5), p_secuencia_ingreso integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_exige('usuario', p_codigo_empresa);
    PERFORM public.pv_factura_suma_encabezado(p_codigo_empresa, p_codigo_sucursal, p_secuencia_ingreso);
END $$;

-- The work of pv_factura_recalcula, for the header's trigger: the writes that fire it are the
-- owner's (the start of day's among them, whose login is no store user).
CREATE OR REPLACE FUNCTION pv_factura_suma_encabezado(
    p_codigo_empresa char(5), p_codigo_sucursal char(5), p_secuencia_ingreso integer)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF NOT public.pv_es_propietario() THEN
        RAISE EXCEPTION 'Usted no posee acceso para modificar los totales de la transacción';
    END IF;
    UPDATE public.PV_FACTURA_ENC e
       SET MONTO_BRUTO = s.vb, MONTO_DESCUENTO_P = s.vdp, MONTO_DESCUENTO_C = s.vdc, MONTO_NETO = s.vn,
           MONTO_IVA = s.vi, MONTO_TOTAL = s.vt,
           MONTO_CHEQUE = p.ch, MONTO_TC = p.tc, MONTO_OTROS = p.ot, MONTO_DEVOLUCION = p.dv
      FROM (SELECT coalesce(sum(VALOR_BRUTO), 0) AS vb, coalesce(sum(VALOR_DESCUENTO_P), 0) AS vdp,
                   coalesce(sum(VALOR_DESCUENTO_C), 0) AS vdc, coalesce(sum(VALOR_NETO), 0) AS vn,
                   coalesce(sum(VALOR_IVA), 0) AS vi, coalesce(sum(VALOR_TOTAL), 0) AS vt
              FROM public.PV_FACTURA_DET
             WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
               AND SECUENCIA_INGRESO = p_secuencia_ingreso) s,
           (SELECT (SELECT coalesce(sum(MONTO_CHEQUE), 0) FROM public.PV_FACTURA_CHEQUE
                     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
                       AND SECUENCIA_INGRESO = p_secuencia_ingreso) AS ch,
                   (SELECT coalesce(sum(MONTO_TC), 0) FROM public.PV_FACTURA_TC
                     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
                       AND SECUENCIA_INGRESO = p_secuencia_ingreso) AS tc,
                   (SELECT coalesce(sum(MONTO_OTRO), 0) FROM public.PV_FACTURA_OTROS
                     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
                       AND SECUENCIA_INGRESO = p_secuencia_ingreso) AS ot,
                   (SELECT coalesce(sum(TOTAL_APLICADO), 0) FROM public.PV_FACTURA_DEVOLUCION
                     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
                       AND SECUENCIA_INGRESO = p_secuencia_ingreso) AS dv) p
     WHERE e.CODIGO_EMPRESA = p_codigo_empresa AND e.CODIGO_SUCURSAL = p_codigo_sucursal
       AND e.SECUENCIA_INGRESO = p_secuencia_ingreso
       AND (e.MONTO_BRUTO, e.MONTO_DESCUENTO_P, e.MONTO_DESCUENTO_C, e.MONTO_NETO, e.MONTO_IVA, e.MONTO_TOTAL,
            e.MONTO_CHEQUE, e.MONTO_TC, e.MONTO_OTROS, e.MONTO_DEVOLUCION)
           IS DISTINCT FROM (s.vb, s.vdp, s.vdc, s.vn, s.vi, s.vt, p.ch, p.tc, p.ot, p.dv);
END $$;

DROP FUNCTION IF EXISTS pv_factura_sumas_de_fila(name, record);
DROP FUNCTION IF EXISTS pv_factura_mueve_sumas(char, char, integer, numeric[]);

-- Row trigger of the tables an order's header sums (lines, payments, goods taken back): the
-- header's sums move by what the row adds or takes away, both headers when a row moves to another
-- transaction. A line's save writes its header once, without summing the transaction's rows again.
-- The header's own trigger sums it whole as it is inserted with sums and whenever its sums are
-- written otherwise, so they are its rows' sums from its insert on; the values all have 2
-- decimals, so a sum moved row by row stays the rows' sum, and the statement that moves it reads
-- the header as the last commit left it. Runs as the owner: a trigger cannot be called as a
-- function, so no login moves the sums by a value of its own. What a row adds is read and the
-- header written here, without calls: every line and payment of a sale passes through it.
CREATE OR REPLACE FUNCTION pv_factura_sumas_fila() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    -- What NEW adds and OLD took, in the order of pv_factura_recalcula's columns (MONTO_BRUTO to
    -- MONTO_DEVOLUCION).
    v_nueva numeric[] := ARRAY[0, 0, 0, 0, 0, 0, 0, 0, 0, 0];
    v_vieja numeric[] := ARRAY[0, 0, 0, 0, 0, 0, 0, 0, 0, 0];
    v_suma  numeric[];
    v_fila  record;
    v_clave record;
    v_cual  integer;
    v_pago  integer;
    v_monto numeric;
BEGIN
    -- A row added (every line and payment of a sale) moves its header by its own values, in one
    -- statement and with nothing copied; a row changed or removed takes the general path below.
    IF TG_OP = 'INSERT' THEN
        IF TG_TABLE_NAME = 'pv_factura_det' THEN
            IF (NEW.VALOR_BRUTO, NEW.VALOR_DESCUENTO_P, NEW.VALOR_DESCUENTO_C, NEW.VALOR_NETO, NEW.VALOR_IVA, NEW.VALOR_TOTAL)
               <> (0, 0, 0, 0, 0, 0) THEN
                UPDATE public.PV_FACTURA_ENC
                   SET MONTO_BRUTO = MONTO_BRUTO + NEW.VALOR_BRUTO, MONTO_DESCUENTO_P = MONTO_DESCUENTO_P + NEW.VALOR_DESCUENTO_P,
                       MONTO_DESCUENTO_C = MONTO_DESCUENTO_C + NEW.VALOR_DESCUENTO_C, MONTO_NETO = MONTO_NETO + NEW.VALOR_NETO,
                       MONTO_IVA = MONTO_IVA + NEW.VALOR_IVA, MONTO_TOTAL = MONTO_TOTAL + NEW.VALOR_TOTAL
                 WHERE CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND CODIGO_SUCURSAL = NEW.CODIGO_SUCURSAL
                   AND SECUENCIA_INGRESO = NEW.SECUENCIA_INGRESO;
            END IF;
            RETURN NULL;
        END IF;
        -- A payment or goods taken back: one amount, into its one column.
        IF TG_TABLE_NAME = 'pv_factura_cheque' THEN v_pago := 7; v_monto := NEW.MONTO_CHEQUE;
        ELSIF TG_TABLE_NAME = 'pv_factura_tc' THEN v_pago := 8; v_monto := NEW.MONTO_TC;
        ELSIF TG_TABLE_NAME = 'pv_factura_otros' THEN v_pago := 9; v_monto := NEW.MONTO_OTRO;
        ELSIF TG_TABLE_NAME = 'pv_factura_devolucion' THEN v_pago := 10; v_monto := NEW.TOTAL_APLICADO;
        END IF;
        IF v_pago IS NOT NULL THEN
            IF v_monto <> 0 THEN
                UPDATE public.PV_FACTURA_ENC
                   SET MONTO_CHEQUE = MONTO_CHEQUE + CASE WHEN v_pago = 7 THEN v_monto ELSE 0 END,
                       MONTO_TC = MONTO_TC + CASE WHEN v_pago = 8 THEN v_monto ELSE 0 END,
                       MONTO_OTROS = MONTO_OTROS + CASE WHEN v_pago = 9 THEN v_monto ELSE 0 END,
                       MONTO_DEVOLUCION = MONTO_DEVOLUCION + CASE WHEN v_pago = 10 THEN v_monto ELSE 0 END
                 WHERE CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND CODIGO_SUCURSAL = NEW.CODIGO_SUCURSAL
                   AND SECUENCIA_INGRESO = NEW.SECUENCIA_INGRESO;
            END IF;
            RETURN NULL;
        END IF;
    END IF;
    -- Each table's columns in a branch of their own: a row has only its table's.
    FOR v_cual IN 1 .. 2 LOOP
        CONTINUE WHEN (v_cual = 1 AND TG_OP = 'DELETE') OR (v_cual = 2 AND TG_OP = 'INSERT');
        IF v_cual = 1 THEN
            v_fila := NEW;
        ELSE
            v_fila := OLD;
        END IF;
        IF TG_TABLE_NAME = 'pv_factura_det' THEN
            v_suma := ARRAY[v_fila.VALOR_BRUTO, v_fila.VALOR_DESCUENTO_P, v_fila.VALOR_DESCUENTO_C, v_fila.VALOR_NETO,
                            v_fila.VALOR_IVA, v_fila.VALOR_TOTAL, 0, 0, 0, 0];
        ELSIF TG_TABLE_NAME = 'pv_factura_cheque' THEN
            v_suma := ARRAY[0, 0, 0, 0, 0, 0, v_fila.MONTO_CHEQUE, 0, 0, 0];
        ELSIF TG_TABLE_NAME = 'pv_factura_tc' THEN
            v_suma := ARRAY[0, 0, 0, 0, 0, 0, 0, v_fila.MONTO_TC, 0, 0];
        ELSIF TG_TABLE_NAME = 'pv_factura_otros' THEN
            v_suma := ARRAY[0, 0, 0, 0, 0, 0, 0, 0, v_fila.MONTO_OTRO, 0];
        ELSIF TG_TABLE_NAME = 'pv_factura_devolucion' THEN
            v_suma := ARRAY[0, 0, 0, 0, 0, 0, 0, 0, 0, v_fila.TOTAL_APLICADO];
        ELSE
            RAISE EXCEPTION 'La tabla % no suma en el encabezado de la transacción', TG_TABLE_NAME;
        END IF;
        IF v_cual = 1 THEN
            v_nueva := v_suma;
        ELSE
            v_vieja := v_suma;
        END IF;
    END LOOP;
    IF TG_OP = 'DELETE' THEN
        v_clave := OLD;
    ELSE
        v_clave := NEW;
    END IF;
    -- A row moved to another transaction takes its values out of the one it leaves.
    IF TG_OP = 'UPDATE' AND (OLD.CODIGO_EMPRESA, OLD.CODIGO_SUCURSAL, OLD.SECUENCIA_INGRESO)
                            IS DISTINCT FROM (NEW.CODIGO_EMPRESA, NEW.CODIGO_SUCURSAL, NEW.SECUENCIA_INGRESO) THEN
        IF v_vieja <> ARRAY[0, 0, 0, 0, 0, 0, 0, 0, 0, 0]::numeric[] THEN
            UPDATE public.PV_FACTURA_ENC
               SET MONTO_BRUTO = MONTO_BRUTO - v_vieja[1], MONTO_DESCUENTO_P = MONTO_DESCUENTO_P - v_vieja[2],
                   MONTO_DESCUENTO_C = MONTO_DESCUENTO_C - v_vieja[3], MONTO_NETO = MONTO_NETO - v_vieja[4],
                   MONTO_IVA = MONTO_IVA - v_vieja[5], MONTO_TOTAL = MONTO_TOTAL - v_vieja[6],
                   MONTO_CHEQUE = MONTO_CHEQUE - v_vieja[7], MONTO_TC = MONTO_TC - v_vieja[8],
                   MONTO_OTROS = MONTO_OTROS - v_vieja[9], MONTO_DEVOLUCION = MONTO_DEVOLUCION - v_vieja[10]
             WHERE CODIGO_EMPRESA = OLD.CODIGO_EMPRESA AND CODIGO_SUCURSAL = OLD.CODIGO_SUCURSAL
               AND SECUENCIA_INGRESO = OLD.SECUENCIA_INGRESO;
        END IF;
        v_vieja := ARRAY[0, 0, 0, 0, 0, 0, 0, 0, 0, 0];
    END IF;
    IF v_nueva <> v_vieja THEN
        UPDATE public.PV_FACTURA_ENC
           SET MONTO_BRUTO = MONTO_BRUTO + (v_nueva[1] - v_vieja[1]),
               MONTO_DESCUENTO_P = MONTO_DESCUENTO_P + (v_nueva[2] - v_vieja[2]),
               MONTO_DESCUENTO_C = MONTO_DESCUENTO_C + (v_nueva[3] - v_vieja[3]),
               MONTO_NETO = MONTO_NETO + (v_nueva[4] - v_vieja[4]), MONTO_IVA = MONTO_IVA + (v_nueva[5] - v_vieja[5]),
               MONTO_TOTAL = MONTO_TOTAL + (v_nueva[6] - v_vieja[6]),
               MONTO_CHEQUE = MONTO_CHEQUE + (v_nueva[7] - v_vieja[7]), MONTO_TC = MONTO_TC + (v_nueva[8] - v_vieja[8]),
               MONTO_OTROS = MONTO_OTROS + (v_nueva[9] - v_vieja[9]),
               MONTO_DEVOLUCION = MONTO_DEVOLUCION + (v_nueva[10] - v_vieja[10])
         WHERE CODIGO_EMPRESA = v_clave.CODIGO_EMPRESA AND CODIGO_SUCURSAL = v_clave.CODIGO_SUCURSAL
           AND SECUENCIA_INGRESO = v_clave.SECUENCIA_INGRESO;
    END IF;
    RETURN NULL;
END $$;

-- Row trigger of an order's rows (lines, reservations, discount code, observation, payments): the
-- store's own form of kvl_fila_de_documento_protegida, without its dynamic statements. A login's
-- statement writes the rows of a transaction only while it is an order.
-- In PL/pgSQL, whose plans last the session, since every row a login writes asks it.
CREATE OR REPLACE FUNCTION pv_valida_fila_de_pedido(p_codigo_empresa char(5), p_codigo_sucursal char(5),
                                                    p_secuencia_ingreso integer)
RETURNS void LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_estado char(1);
BEGIN
    SELECT ESTADO_FACTURA INTO v_estado
      FROM public.PV_FACTURA_ENC
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal AND SECUENCIA_INGRESO = p_secuencia_ingreso;
    IF FOUND THEN
        PERFORM public.pv_valida_pedido(v_estado, p_secuencia_ingreso, 'modificar');
    END IF;
END $$;

-- A row of an order written by another than the database's functions: by a user with the orders'
-- right, into an order. p_op is the trigger's operation; the keys are the row's before and after
-- (Null where the operation has none).
CREATE OR REPLACE FUNCTION pv_valida_fila_ajena(p_op text, p_empresa_antes char(5), p_sucursal_antes char(5),
                                                p_secuencia_antes integer, p_empresa char(5), p_sucursal char(5),
                                                p_secuencia integer)
RETURNS void LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF NOT public.PV_TIENE_DERECHO('PED') AND NOT pg_has_role(session_user, 'kvl_administrador', 'MEMBER') THEN
        RAISE EXCEPTION 'Usted no posee acceso para operar pedidos' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_op <> 'INSERT' THEN
        PERFORM public.pv_valida_fila_de_pedido(p_empresa_antes, p_sucursal_antes, p_secuencia_antes);
    END IF;
    IF p_op <> 'DELETE' THEN
        PERFORM public.pv_valida_fila_de_pedido(p_empresa, p_sucursal, p_secuencia);
    END IF;
END $$;

-- The guard of an order's rows: the owner's writes pass at once, any other's is checked (above,
-- with a search path of its own). It runs for every row of a sale: it sets no search path and
-- names what it uses by its schema.
CREATE OR REPLACE FUNCTION pv_factura_fila_de_pedido() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF NOT public.pv_es_propietario() THEN
        PERFORM public.pv_valida_fila_ajena(TG_OP, OLD.CODIGO_EMPRESA, OLD.CODIGO_SUCURSAL, OLD.SECUENCIA_INGRESO,
                                            NEW.CODIGO_EMPRESA, NEW.CODIGO_SUCURSAL, NEW.SECUENCIA_INGRESO);
    END IF;
    RETURN CASE WHEN TG_OP OPERATOR(pg_catalog.=) 'DELETE' THEN OLD ELSE NEW END;
END $$;

-- The header sums only the lines' values: a line's reserved quantity leaves them as they are, and
-- a new line not yet priced adds nothing (the function writes no header for it). A new line has no
-- condition: a condition is read again at every statement, and the lines the till adds are priced.
CREATE OR REPLACE TRIGGER PV_FACTURA_DET_SUMAS
    AFTER INSERT OR DELETE
       OR UPDATE OF CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, VALOR_BRUTO, VALOR_DESCUENTO_P, VALOR_DESCUENTO_C,
                    VALOR_NETO, VALOR_IVA, VALOR_TOTAL
    ON PV_FACTURA_DET
    FOR EACH ROW EXECUTE FUNCTION pv_factura_sumas_fila();
DROP TRIGGER IF EXISTS PV_FACTURA_DET_SUMAS_ALTA ON PV_FACTURA_DET;

-- A header keeps its sums whatever a statement sends for them, and a pending header whose
-- price-bearing values change prices its lines again. p_op and p_disparador are the trigger's
-- operation and name, p_vieja and p_nueva its rows (p_vieja Null on an insert).
CREATE OR REPLACE FUNCTION pv_factura_encabezado_conserva_sumas(p_op text, p_disparador name,
                                                                 p_vieja public.PV_FACTURA_ENC, p_nueva public.PV_FACTURA_ENC)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_precios boolean := p_op = 'UPDATE'
        AND (p_vieja.DESCUENTO_TRANSACCION, p_vieja.CODIGO_MONEDA, p_vieja.CODIGO_NIVEL_PRECIO, p_vieja.PORCENTAJE_IVA,
             p_vieja.NIT_CLIENTE, p_vieja.CODIGO_CLIENTE)
            IS DISTINCT FROM
            (p_nueva.DESCUENTO_TRANSACCION, p_nueva.CODIGO_MONEDA, p_nueva.CODIGO_NIVEL_PRECIO, p_nueva.PORCENTAJE_IVA,
             p_nueva.NIT_CLIENTE, p_nueva.CODIGO_CLIENTE);
BEGIN
    -- Only the sums moved, inside one of the owner's functions: the rows' own triggers
    -- (pv_factura_recalcula, pv_factura_sumas_fila) wrote them, and need not be summed again. Told
    -- by who runs the statement and what it changed, never by a session setting, which a login
    -- could have left set before calling the owner. The trigger's function asks the same first,
    -- so that such a write does not come here at all. Sums written again unchanged keep sums that
    -- are the rows'.
    IF p_op = 'UPDATE' AND NOT v_precios
       AND ((current_user <> session_user AND pv_es_propietario())
            OR (p_vieja.MONTO_BRUTO, p_vieja.MONTO_DESCUENTO_P, p_vieja.MONTO_DESCUENTO_C, p_vieja.MONTO_NETO, p_vieja.MONTO_IVA,
                p_vieja.MONTO_TOTAL, p_vieja.MONTO_CHEQUE, p_vieja.MONTO_TC, p_vieja.MONTO_OTROS, p_vieja.MONTO_DEVOLUCION)
               IS NOT DISTINCT FROM
               (p_nueva.MONTO_BRUTO, p_nueva.MONTO_DESCUENTO_P, p_nueva.MONTO_DESCUENTO_C, p_nueva.MONTO_NETO, p_nueva.MONTO_IVA,
                p_nueva.MONTO_TOTAL, p_nueva.MONTO_CHEQUE, p_nueva.MONTO_TC, p_nueva.MONTO_OTROS, p_nueva.MONTO_DEVOLUCION)) THEN
        RETURN;
    END IF;
    -- A statement that changes the prices' values and the sums fires both triggers: the prices'
    -- (the first, by name) prices and sums it whole.
    IF p_disparador = 'pv_factura_enc_sumas_escritas' AND v_precios THEN
        RETURN;
    END IF;
    IF v_precios AND p_nueva.ESTADO_FACTURA = 'P' THEN
        PERFORM pv_precia_lineas(p_nueva.CODIGO_EMPRESA, p_nueva.CODIGO_SUCURSAL, p_nueva.SECUENCIA_INGRESO);
    END IF;
    PERFORM pv_factura_suma_encabezado(p_nueva.CODIGO_EMPRESA, p_nueva.CODIGO_SUCURSAL, p_nueva.SECUENCIA_INGRESO);
END $$;

-- The triggers' function. The sums move at every line and payment of a sale, each time by one of
-- the owner's functions, which this lets through at once: it sets no search path, and asks it
-- here rather than in the trigger's condition, which is read and prepared again at every
-- statement that writes the sums.
CREATE OR REPLACE FUNCTION pv_factura_encabezado_sumas() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF NOT (TG_NAME OPERATOR(pg_catalog.=) 'pv_factura_enc_sumas_escritas'
            AND current_user OPERATOR(pg_catalog.<>) session_user AND public.pv_es_propietario()) THEN
        PERFORM public.pv_factura_encabezado_conserva_sumas(TG_OP, TG_NAME, OLD, NEW);
    END IF;
    RETURN NULL;
END $$;

-- A new header has no rows yet (each row's key refers to its header), so its sums are 0 whatever
-- the statement sends: they are set so as it is written, which is what summing it afterwards gave.
-- Every sale inserts a header: no condition, which is read and prepared again at every statement.
CREATE OR REPLACE FUNCTION pv_factura_encabezado_nuevo() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    NEW.MONTO_BRUTO := 0;
    NEW.MONTO_DESCUENTO_P := 0;
    NEW.MONTO_DESCUENTO_C := 0;
    NEW.MONTO_NETO := 0;
    NEW.MONTO_IVA := 0;
    NEW.MONTO_TOTAL := 0;
    NEW.MONTO_CHEQUE := 0;
    NEW.MONTO_TC := 0;
    NEW.MONTO_OTROS := 0;
    NEW.MONTO_DEVOLUCION := 0;
    RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS PV_FACTURA_ENC_SUMAS ON PV_FACTURA_ENC;
CREATE TRIGGER PV_FACTURA_ENC_SUMAS
    BEFORE INSERT ON PV_FACTURA_ENC
    FOR EACH ROW EXECUTE FUNCTION pv_factura_encabezado_nuevo();

-- A header written without a change of its price-bearing values or of its sums keeps sums that
-- are its rows', and so does one whose sums alone the owner's functions moved (a line's or a
-- payment's save). Two triggers, each on its own columns and without a condition (a condition is
-- read again at every statement that writes its columns, and a sale writes both kinds): their
-- function lets the owner's writes of the sums through first, and the summing leaves a header
-- whose values did not change as it is.
DROP TRIGGER IF EXISTS PV_FACTURA_ENC_SUMAS_CAMBIO ON PV_FACTURA_ENC;
CREATE TRIGGER PV_FACTURA_ENC_SUMAS_CAMBIO
    AFTER UPDATE OF DESCUENTO_TRANSACCION, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, PORCENTAJE_IVA, NIT_CLIENTE, CODIGO_CLIENTE
    ON PV_FACTURA_ENC
    FOR EACH ROW
    EXECUTE FUNCTION pv_factura_encabezado_sumas();
CREATE OR REPLACE TRIGGER PV_FACTURA_ENC_SUMAS_ESCRITAS
    AFTER UPDATE OF MONTO_BRUTO, MONTO_DESCUENTO_P, MONTO_DESCUENTO_C, MONTO_NETO, MONTO_IVA, MONTO_TOTAL, MONTO_CHEQUE,
                    MONTO_TC, MONTO_OTROS, MONTO_DEVOLUCION
    ON PV_FACTURA_ENC
    FOR EACH ROW
    EXECUTE FUNCTION pv_factura_encabezado_sumas();

-- ---------------------------------------------------------------------------------------------
-- A transaction that is no longer an order stays as it was. Its header moves only from P to F
-- (invoicing, which gives series and number) and from F to X (annulment, with its reason, remark,
-- who and when), and only through the database's own functions (run as the tables' owner, which
-- are not held): a login's statement never changes the state, since invoicing posts stock and
-- spends balances and annulling gives them back. Afterwards a login's statement may write only its
-- print count. Its cash closing and its dispatch to the central office are the closing's and the
-- end of day's (a transaction taken out of a closing would be counted again by the next one, one
-- marked sent would never reach the central office), its authorisation the database's: a login's
-- statement never sets them, on an order either. Its rows (lines, reservations, discount code,
-- observation, and the payment tables, through pv_factura_fila_de_pedido) are fixed.
CREATE OR REPLACE FUNCTION pv_factura_protegida_ajena(p_op text, p_antes public.PV_FACTURA_ENC, p_nueva public.PV_FACTURA_ENC)
RETURNS public.PV_FACTURA_ENC LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF p_op = 'INSERT' THEN
        IF p_nueva.ESTADO_FACTURA <> 'P' THEN
            RAISE EXCEPTION 'Una transacción nueva es un pedido: solo la facturación y la anulación cambian su estado';
        END IF;
        IF p_nueva.CORRELATIVO_CUADRE IS NOT NULL OR p_nueva.ACTUALIZADO_A_CENTRAL IS DISTINCT FROM 0
           OR p_nueva.USUARIO_AUTORIZACION IS NOT NULL OR p_nueva.FECHA_AUTORIZACION IS NOT NULL THEN
            RAISE EXCEPTION 'El cuadre, el envío a central y la autorización de la transacción solo los registra la base de datos';
        END IF;
        RETURN p_nueva;
    END IF;
    IF p_op = 'UPDATE' AND (p_nueva.CORRELATIVO_CUADRE, p_nueva.ACTUALIZADO_A_CENTRAL, p_nueva.USUARIO_AUTORIZACION, p_nueva.FECHA_AUTORIZACION)
                            IS DISTINCT FROM
                            (p_antes.CORRELATIVO_CUADRE, p_antes.ACTUALIZADO_A_CENTRAL, p_antes.USUARIO_AUTORIZACION, p_antes.FECHA_AUTORIZACION) THEN
        RAISE EXCEPTION 'El cuadre, el envío a central y la autorización de la transacción solo los registra la base de datos';
    END IF;
    IF p_antes.ESTADO_FACTURA = 'P' THEN
        IF p_op = 'UPDATE' AND p_nueva.ESTADO_FACTURA NOT IN ('P', 'F') THEN
            RAISE EXCEPTION 'Solo puede anular una transacción FACTURADA';
        END IF;
        IF p_op = 'UPDATE' AND p_nueva.ESTADO_FACTURA = 'F' THEN
            RAISE EXCEPTION 'Solo la facturación del punto de venta convierte un pedido en factura';
        END IF;
        RETURN CASE WHEN p_op = 'DELETE' THEN p_antes ELSE p_nueva END;
    END IF;
    IF p_op = 'UPDATE' AND p_antes.ESTADO_FACTURA = 'F' AND p_nueva.ESTADO_FACTURA = 'X' THEN
        RAISE EXCEPTION 'Solo la anulación del punto de venta anula una factura';
    END IF;
    IF p_op = 'DELETE' OR to_jsonb(p_nueva) - 'corr_impresion' <> to_jsonb(p_antes) - 'corr_impresion' THEN
        PERFORM pv_valida_pedido(p_antes.ESTADO_FACTURA, p_antes.SECUENCIA_INGRESO,
                                 CASE WHEN p_op = 'DELETE' THEN 'eliminar' ELSE 'modificar' END);
    END IF;
    RETURN p_nueva;
END $$;

-- The guard of the header, as the rows' above: the owner's writes pass at once, any other's is
-- checked by pv_factura_protegida_ajena, which answers the row to write.
CREATE OR REPLACE FUNCTION pv_factura_protegida() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF public.pv_es_propietario() THEN
        RETURN CASE WHEN TG_OP OPERATOR(pg_catalog.=) 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    RETURN public.pv_factura_protegida_ajena(TG_OP, OLD, NEW);
END $$;

CREATE OR REPLACE TRIGGER PV_FACTURA_ENC_PROTEGIDA
    BEFORE INSERT OR UPDATE OR DELETE ON PV_FACTURA_ENC
    FOR EACH ROW EXECUTE FUNCTION pv_factura_protegida();

-- Who created a transaction or a range and when: the session's (kvl_documento_de_sesion).
CREATE OR REPLACE TRIGGER PV_FACTURA_ENC_SESION
    BEFORE INSERT OR UPDATE OF USUARIO_CREACION, FECHA_CREACION ON PV_FACTURA_ENC
    FOR EACH ROW WHEN (NOT pg_has_role(CURRENT_USER, 'kvl_propietario', 'MEMBER')) EXECUTE FUNCTION kvl_documento_de_sesion();
CREATE OR REPLACE TRIGGER PV_SERIE_CORRELATIVO_SESION
    BEFORE INSERT OR UPDATE OF USUARIO_CREACION, FECHA_CREACION ON PV_SERIE_CORRELATIVO
    FOR EACH ROW WHEN (NOT pg_has_role(CURRENT_USER, 'kvl_propietario', 'MEMBER')) EXECUTE FUNCTION kvl_documento_de_sesion();

CREATE OR REPLACE TRIGGER PV_FACTURA_DET_PROTEGIDA
    BEFORE INSERT OR UPDATE OR DELETE ON PV_FACTURA_DET
    FOR EACH ROW EXECUTE FUNCTION pv_factura_fila_de_pedido();
CREATE OR REPLACE TRIGGER PV_FACTURA_RESERVA_PROTEGIDA
    BEFORE INSERT OR UPDATE OR DELETE ON PV_FACTURA_RESERVA
    FOR EACH ROW EXECUTE FUNCTION pv_factura_fila_de_pedido();
CREATE OR REPLACE TRIGGER PV_FACTURA_DESCUENTO_PROTEGIDA
    BEFORE INSERT OR UPDATE OR DELETE ON PV_FACTURA_DESCUENTO
    FOR EACH ROW EXECUTE FUNCTION pv_factura_fila_de_pedido();
CREATE OR REPLACE TRIGGER PV_FACTURA_OBS_PROTEGIDA
    BEFORE INSERT OR UPDATE OR DELETE ON PV_FACTURA_OBS
    FOR EACH ROW EXECUTE FUNCTION pv_factura_fila_de_pedido();

-- The next entry sequence of a company's branch. A number given is held by the save that took it
-- (an advisory lock on the branch and the number) and reaches the counter PV_FACTURA_SECUENCIA,
-- which only the database writes, as the save commits (pv_factura_secuencia_registra): the tills
-- never wait for each other's saves. A number whose save was undone, above the point up to which
-- every number is taken, is given again before a new one, so the numbers stay without gaps; the
-- highest stored sequence covers transactions that came from elsewhere (a restored copy, a load).
-- Runs as the owner; the caller needs the orders' right.
CREATE OR REPLACE FUNCTION pv_siguiente_secuencia(p_codigo_empresa char(5), p_codigo_sucursal text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_exige boolean;
BEGIN
    v_exige := public.kvl_exige('PED', p_codigo_empresa, 'Usted no posee acceso para operar pedidos');
    RETURN public.pv_toma_siguiente_secuencia(p_codigo_empresa,
                                              public.pv_valida_sucursal(p_codigo_empresa, p_codigo_sucursal));
END $$;

-- The work of pv_siguiente_secuencia for a branch in its one form, whose caller has checked the
-- right and the branch: the header's save, which has. Only the owner takes a number
-- (pv_toma_secuencia refuses anyone else). It sets no search path, keeping its caller's, and names
-- its objects by schema.
CREATE OR REPLACE FUNCTION pv_toma_siguiente_secuencia(p_codigo_empresa char(5), p_sucursal text)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_continua  integer;
    v_ultima    integer;
    v_secuencia integer;
BEGIN
    SELECT s.SECUENCIA_CONTINUA, s.ULTIMA_SECUENCIA INTO v_continua, v_ultima
      FROM public.PV_FACTURA_SECUENCIA s
     WHERE s.CODIGO_EMPRESA OPERATOR(pg_catalog.=) p_codigo_empresa
       AND s.CODIGO_SUCURSAL OPERATOR(pg_catalog.=) p_sucursal::pg_catalog.bpchar;
    v_continua := coalesce(v_continua, 0);
    v_ultima := coalesce(v_ultima, 0);
    -- Each number probed by the key: a statement over a range of the call's own bounds is planned
    -- afresh at every call.
    FOR v_secuencia IN v_continua OPERATOR(pg_catalog.+) 1 .. v_ultima LOOP
        CONTINUE WHEN EXISTS (SELECT 1 FROM public.PV_FACTURA_ENC e
                               WHERE e.CODIGO_EMPRESA OPERATOR(pg_catalog.=) p_codigo_empresa
                                 AND e.CODIGO_SUCURSAL OPERATOR(pg_catalog.=) p_sucursal::pg_catalog.bpchar
                                 AND e.SECUENCIA_INGRESO OPERATOR(pg_catalog.=) v_secuencia);
        IF public.pv_toma_secuencia(p_codigo_empresa, p_sucursal, v_secuencia) THEN
            RETURN v_secuencia;
        END IF;
    END LOOP;
    SELECT pg_catalog.max(e.SECUENCIA_INGRESO) INTO v_secuencia
      FROM public.PV_FACTURA_ENC e
     WHERE e.CODIGO_EMPRESA OPERATOR(pg_catalog.=) p_codigo_empresa
       AND e.CODIGO_SUCURSAL OPERATOR(pg_catalog.=) p_sucursal::pg_catalog.bpchar;
    v_secuencia := greatest(v_ultima, coalesce(v_secuencia, 0));
    LOOP
        IF v_secuencia OPERATOR(pg_catalog.>=) 2147483647 THEN
            RAISE EXCEPTION 'Se agotaron los correlativos de transacción de la sucursal %; avise al administrador del sistema',
                p_sucursal;
        END IF;
        v_secuencia := v_secuencia OPERATOR(pg_catalog.+) 1;
        IF public.pv_toma_secuencia(p_codigo_empresa, p_sucursal, v_secuencia) THEN
            RETURN v_secuencia;
        END IF;
    END LOOP;
END $$;

-- How a number taken by a save is listed in the session's setting kvl.pv_secuencias, for the
-- taking and for the check of the commit's trigger alike. One SELECT, taken into its callers
-- (as stable as the format it uses, or it would be called instead).
CREATE OR REPLACE FUNCTION pv_secuencia_marca(p_codigo_empresa text, p_codigo_sucursal text, p_secuencia integer)
RETURNS text LANGUAGE sql STABLE AS $$
    SELECT pg_catalog.format('|%s/%s/%s|', pg_catalog.rtrim(p_codigo_empresa), pg_catalog.rtrim(p_codigo_sucursal), p_secuencia)
$$;

-- Takes the number when no other save holds it and no transaction has it; the check reads anew
-- after the lock, so a save that held the number has ended by then, its commit seen. The save's
-- own numbers are listed for its commit to register in the counter; a transaction inserted by
-- other means is not one of them. The owner's alone, called in the header's save with its search
-- path: it sets none of its own and names the built-in functions by their schema.
CREATE OR REPLACE FUNCTION pv_toma_secuencia(p_codigo_empresa char(5), p_codigo_sucursal text, p_secuencia integer)
RETURNS boolean LANGUAGE plpgsql AS $$
BEGIN
    IF NOT public.pv_es_propietario() THEN
        RAISE EXCEPTION 'Usted no posee acceso para operar pedidos';
    END IF;
    IF NOT pg_catalog.pg_try_advisory_xact_lock(
               pg_catalog.hashtext('PV_FACTURA_SECUENCIA ' || pg_catalog.rtrim(p_codigo_empresa) || '/' || p_codigo_sucursal),
               p_secuencia) THEN
        RETURN false;
    END IF;
    -- A statement of its own, whose snapshot is taken after the lock.
    IF EXISTS (SELECT 1 FROM public.PV_FACTURA_ENC e
                WHERE e.CODIGO_EMPRESA = p_codigo_empresa AND e.CODIGO_SUCURSAL = p_codigo_sucursal::pg_catalog.bpchar
                  AND e.SECUENCIA_INGRESO = p_secuencia) THEN
        RETURN false;
    END IF;
    PERFORM pg_catalog.set_config('kvl.pv_secuencias',
                                  coalesce(pg_catalog.current_setting('kvl.pv_secuencias', true), '')
                                  || public.pv_secuencia_marca(p_codigo_empresa, p_codigo_sucursal, p_secuencia),
                                  true);
    RETURN true;
END $$;

-- As a save that took a number commits: the counter's last number takes it, numbers between the
-- counter and it held by transactions stored by other means are skipped, and the point up to
-- which every number is taken moves past the committed ones. The counter row is locked only from
-- here to the commit.
CREATE OR REPLACE FUNCTION pv_factura_secuencia_registra() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_continua integer;
    v_ultima   integer;
    v_ajena    integer;
    v_falta    integer;
BEGIN
    -- The branch's counter, made by its first save.
    SELECT ULTIMA_SECUENCIA, SECUENCIA_CONTINUA INTO v_ultima, v_continua
      FROM public.PV_FACTURA_SECUENCIA
     WHERE CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND CODIGO_SUCURSAL = NEW.CODIGO_SUCURSAL
       FOR UPDATE;
    IF NOT FOUND THEN
        INSERT INTO public.PV_FACTURA_SECUENCIA (CODIGO_EMPRESA, CODIGO_SUCURSAL, ULTIMA_SECUENCIA, SECUENCIA_CONTINUA)
        VALUES (NEW.CODIGO_EMPRESA, NEW.CODIGO_SUCURSAL, 0, 0)
        ON CONFLICT DO NOTHING;
        SELECT ULTIMA_SECUENCIA, SECUENCIA_CONTINUA INTO v_ultima, v_continua
          FROM public.PV_FACTURA_SECUENCIA
         WHERE CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND CODIGO_SUCURSAL = NEW.CODIGO_SUCURSAL
           FOR UPDATE;
    END IF;
    -- Read after the lock: every other save's commit is seen, and its numbers are in the counter.
    SELECT max(SECUENCIA_INGRESO) INTO v_ajena
      FROM public.PV_FACTURA_ENC
     WHERE CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND CODIGO_SUCURSAL = NEW.CODIGO_SUCURSAL
       AND SECUENCIA_INGRESO > v_ultima AND SECUENCIA_INGRESO < NEW.SECUENCIA_INGRESO;
    v_continua := greatest(v_continua, coalesce(v_ajena, 0));
    v_ultima := greatest(v_ultima, NEW.SECUENCIA_INGRESO);
    -- The first number not taken, each probed by the key (as in pv_siguiente_secuencia).
    v_falta := v_continua;
    WHILE v_falta < v_ultima
          AND EXISTS (SELECT 1 FROM public.PV_FACTURA_ENC e
                       WHERE e.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = NEW.CODIGO_SUCURSAL
                         AND e.SECUENCIA_INGRESO = v_falta + 1) LOOP
        v_falta := v_falta + 1;
    END LOOP;
    UPDATE public.PV_FACTURA_SECUENCIA
       SET ULTIMA_SECUENCIA = v_ultima, SECUENCIA_CONTINUA = least(v_falta, v_ultima)
     WHERE CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND CODIGO_SUCURSAL = NEW.CODIGO_SUCURSAL;
    RETURN NULL;
END $$;

-- Whether a number is one this session's saves took (pv_toma_secuencia): part of the condition of
-- the trigger below, in a function of its own so that the condition the trigger reads again at
-- every insert is short. It sets no search path (it runs in the inserting statement's) and names
-- what it uses by its schema.
CREATE OR REPLACE FUNCTION pv_secuencia_tomada(p_codigo_empresa char(5), p_codigo_sucursal char(5), p_secuencia integer)
RETURNS boolean LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN pg_catalog.strpos(coalesce(pg_catalog.current_setting('kvl.pv_secuencias', true), ''),
                             public.pv_secuencia_marca(p_codigo_empresa, p_codigo_sucursal, p_secuencia))
           OPERATOR(pg_catalog.>) 0;
END $$;

DROP TRIGGER IF EXISTS PV_FACTURA_ENC_SECUENCIA ON PV_FACTURA_ENC;
-- Queued only for the rows numbered by this save (a constraint trigger's condition is checked as
-- the row is written): rows stored by other means leave nothing pending. The list of taken numbers
-- is a session setting, which a login may set too: only a row the owner writes (the save, which
-- inserts just the number it took) is believed, and a login's own insert never reaches the counter.
CREATE CONSTRAINT TRIGGER PV_FACTURA_ENC_SECUENCIA
    AFTER INSERT ON PV_FACTURA_ENC DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW
    WHEN (pg_has_role(CURRENT_USER, 'kvl_propietario', 'MEMBER')
          AND pv_secuencia_tomada(NEW.CODIGO_EMPRESA, NEW.CODIGO_SUCURSAL, NEW.SECUENCIA_INGRESO))
    EXECUTE FUNCTION pv_factura_secuencia_registra();

-- ---------------------------------------------------------------------------------------------
-- The header of a till transaction (p_modo_abc 1 add, 2 delete, 3 modify). 1 creates an order (P)
-- with the next entry sequence of the company and branch (pv_siguiente_secuencia), which the save
-- holds until it ends: two tills saving at once never share a number nor wait for each other, and
-- a save undone gives its number back to the next. The sequence sent in mode 1 is not used.
-- 3 changes an order's data; 2 deletes an order with all its rows (its reservations give their
-- goods back). Answers the transaction's entry sequence. Runs as the owner: an order's payment rows,
-- which go with it, are the database's to write; the order is checked to be one before anything.
-- The VAT rate of a new order is the store's, a stored order's the one it has. The customer's
-- percentage is at most the customer's own (or the one the order already has) unless p_autorizacion,
-- the one-time authorisation of an accepted discount code of the session's user, is spent on it; the
-- device's is a device's of the store (or the order's: a device read stays when the customer
-- changes); the transaction's is their sum.
DROP FUNCTION IF EXISTS abc_PV_FACTURA_ENC(integer, char, text, numeric, text, date, numeric, numeric, numeric, numeric, text,
                                           numeric, text, text, text, numeric, numeric, numeric, numeric, text, text);
CREATE OR REPLACE FUNCTION abc_PV_FACTURA_ENC(
    p_modo_abc              integer,
    p_codigo_empresa        char(5),
    p_codigo_sucursal       text,
    p_secuencia_ingreso     numeric DEFAULT NULL,
    p_codigo_punto_venta    text    DEFAULT NULL,
    p_fecha_factura         date    DEFAULT NULL,
    p_porcentaje_iva        numeric DEFAULT NULL,
    p_descuento_cliente     numeric DEFAULT NULL,
    p_descuento_dispositivo numeric DEFAULT NULL,
    p_descuento_transaccion numeric DEFAULT NULL,
    p_nit_cliente           text    DEFAULT NULL,
    p_codigo_cliente        numeric DEFAULT NULL,
    p_codigo_nivel_precio   text    DEFAULT NULL,
    p_codigo_vendedor       text    DEFAULT NULL,
    p_codigo_moneda         text    DEFAULT NULL,
    p_tasa_cliente          numeric DEFAULT NULL,
    p_tasa_moneda_base      numeric DEFAULT NULL,
    p_tasa_dolar            numeric DEFAULT NULL,
    p_monto_efectivo        numeric DEFAULT NULL,
    p_nombre_factura        text    DEFAULT NULL,
    p_direccion_factura     text    DEFAULT NULL,
    p_autorizacion          text    DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp
-- A sale's calls reach every row by its key, and the plans kept after five calls are the generic
-- ones: planned so from the first call, a till's connection plans each statement once, not six times.
SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    v_exige     boolean;
    v_sucursal  text;
    v_secuencia integer;
    v_tasa      numeric;
    v_tabla     text;
    v_recibo    integer;
    v_iva       numeric;
    v_propio    numeric;
    v_previo    PV_FACTURA_ENC%ROWTYPE;
    v_valido    boolean;
BEGIN
    v_exige := kvl_exige('PED', p_codigo_empresa, 'Usted no posee acceso para operar pedidos');
    -- The checks taken in as expressions: a PERFORM is a query of its own.
    v_valido := kvl_valida_modo(p_modo_abc);
    IF p_modo_abc = 1 THEN
        v_sucursal := pv_sucursal_de_empresa(p_codigo_empresa, p_codigo_sucursal);
    ELSE
        v_sucursal := pv_bloquea_pedido(p_codigo_empresa, p_codigo_sucursal, p_secuencia_ingreso,
                                        CASE p_modo_abc WHEN 2 THEN 'eliminar' ELSE 'modificar' END);
        v_secuencia := p_secuencia_ingreso::integer;
    END IF;

    IF p_modo_abc = 2 THEN
        -- A cash receipt made from the order pays only it: deleting the order would leave the
        -- customer's money where no sale can use it.
        IF to_regclass('public.pv_recibo_caja_enc') IS NOT NULL THEN
            SELECT min(NUMERO_RECIBO) INTO v_recibo FROM public.PV_RECIBO_CAJA_ENC
             WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar
               AND SECUENCIA_INGRESO_ORIGEN = v_secuencia AND ESTADO_RECIBO = 'A';
            IF v_recibo IS NOT NULL THEN
                RAISE EXCEPTION 'La transacción % tiene sus pagos en el recibo de caja %, IMPOSIBLE ELIMINARLA', v_secuencia, v_recibo;
            END IF;
        END IF;
        -- Reservations first: they go with their lines anyway, and give their goods back.
        FOREACH v_tabla IN ARRAY ARRAY['pv_factura_reserva', 'pv_factura_det', 'pv_factura_obs', 'pv_factura_descuento',
                                       'pv_factura_cheque', 'pv_factura_tc', 'pv_factura_otros',
                                       'pv_factura_devolucion'] LOOP
            IF to_regclass('public.' || v_tabla) IS NOT NULL THEN
                EXECUTE format('DELETE FROM public.%I WHERE CODIGO_EMPRESA = $1 AND CODIGO_SUCURSAL = $2 '
                               'AND SECUENCIA_INGRESO = $3', v_tabla)
                  USING p_codigo_empresa, v_sucursal::bpchar, v_secuencia;
            END IF;
        END LOOP;
        DELETE FROM PV_FACTURA_ENC
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar AND SECUENCIA_INGRESO = v_secuencia;
        RETURN v_secuencia;
    END IF;

    p_codigo_punto_venta := kvl_normaliza_codigo(p_codigo_punto_venta, 'del punto de venta');
    IF NOT EXISTS (SELECT 1 FROM PV_PUNTO_VENTA
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar
                      AND CODIGO_PUNTO_VENTA = p_codigo_punto_venta::bpchar) THEN
        RAISE EXCEPTION 'El punto de venta % no existe', p_codigo_punto_venta;
    END IF;
    -- The till sends the date it shows: a transaction is never dated behind the user's back.
    IF p_fecha_factura IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar la fecha de la transacción';
    END IF;
    v_valido := kvl_valida_fecha(p_fecha_factura, 'la fecha de la transacción');
    IF p_modo_abc = 3 THEN
        -- Only the stored values the checks below compare with.
        SELECT PORCENTAJE_IVA, DESCUENTO_CLIENTE, DESCUENTO_DISPOSITIVO
          INTO v_previo.PORCENTAJE_IVA, v_previo.DESCUENTO_CLIENTE, v_previo.DESCUENTO_DISPOSITIVO
          FROM PV_FACTURA_ENC
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar AND SECUENCIA_INGRESO = v_secuencia;
    END IF;
    -- A new order takes the store's rate of today; a stored one keeps the rate it was priced with,
    -- so a start of day that brings another rate leaves the pending orders as they were.
    IF p_modo_abc = 1 THEN
        SELECT PORCENTAJE_IMPUESTO INTO v_iva FROM PV_PARAMETRO WHERE CODIGO_EMPRESA = p_codigo_empresa;
    ELSE
        v_iva := v_previo.PORCENTAJE_IVA;
    END IF;
    p_porcentaje_iva := kvl_valida_porcentaje(coalesce(p_porcentaje_iva, v_iva), 'el porcentaje de IVA');
    IF p_porcentaje_iva IS DISTINCT FROM v_iva THEN
        IF p_modo_abc = 1 THEN
            RAISE EXCEPTION 'El porcentaje de IVA de la transacción es el de la tienda: % %%', to_char(v_iva, 'FM990.00');
        END IF;
        RAISE EXCEPTION 'El porcentaje de IVA de la transacción % es el que tiene grabado: % %%', v_secuencia,
            to_char(v_iva, 'FM990.00');
    END IF;
    p_descuento_cliente := kvl_valida_porcentaje(p_descuento_cliente, 'el descuento del cliente');
    p_descuento_dispositivo := kvl_valida_porcentaje(p_descuento_dispositivo, 'el descuento del dispositivo');
    -- The till sends the sum it shows; without it the transaction applies the sum itself.
    p_descuento_transaccion := kvl_valida_porcentaje(coalesce(p_descuento_transaccion,
                                                             p_descuento_cliente + p_descuento_dispositivo),
                                                    'el descuento aplicado en la transacción');

    p_nit_cliente := kvl_normaliza_nit(p_nit_cliente);
    IF p_codigo_cliente IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar el cliente';
    END IF;
    -- A value that is not a number is out of the range, and named so.
    IF NOT (p_codigo_cliente BETWEEN 0 AND 2147483647) THEN
        PERFORM kvl_valida_numero(p_codigo_cliente, 'el código del cliente');
    END IF;
    -- The customer read once: whether it exists, and its own percentage.
    SELECT DESCUENTO_CLIENTE INTO v_propio FROM PV_CLIENTE
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND NIT_CLIENTE = p_nit_cliente::bpchar AND CODIGO_CLIENTE = p_codigo_cliente;
    IF NOT FOUND OR p_codigo_cliente <> trunc(p_codigo_cliente) OR p_codigo_cliente NOT BETWEEN 0 AND 2147483647 THEN
        RAISE EXCEPTION 'El cliente % con N.I.T. % no existe', p_codigo_cliente, p_nit_cliente;
    END IF;
    IF p_descuento_transaccion <> p_descuento_cliente + p_descuento_dispositivo THEN
        RAISE EXCEPTION 'El descuento aplicado en la transacción debe ser la suma del descuento del cliente y el del dispositivo';
    END IF;
    -- Less than the customer has, or than the order already had, costs the store nothing.
    IF p_descuento_cliente > greatest(v_propio, coalesce(v_previo.DESCUENTO_CLIENTE, 0)) THEN
        PERFORM pv_gasta_autorizacion(ARRAY[1], p_autorizacion, 'otorgar descuentos');
    END IF;
    IF p_descuento_dispositivo <> 0 AND p_descuento_dispositivo IS DISTINCT FROM v_previo.DESCUENTO_DISPOSITIVO
       AND NOT EXISTS (SELECT 1 FROM PV_CLIENTE_DESCUENTO
                        WHERE CODIGO_EMPRESA = p_codigo_empresa AND DESCUENTO_CLIENTE = p_descuento_dispositivo) THEN
        RAISE EXCEPTION 'Ningún dispositivo de descuento da el % %%', to_char(p_descuento_dispositivo, 'FM990.000');
    END IF;
    p_codigo_nivel_precio := kvl_codigo_opcional(p_codigo_nivel_precio, 'del nivel de precio', 5);
    IF p_codigo_nivel_precio IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM PV_NIVEL_PRECIO
                        WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_NIVEL_PRECIO = p_codigo_nivel_precio::bpchar) THEN
        RAISE EXCEPTION 'El nivel de precio % no existe', p_codigo_nivel_precio;
    END IF;
    p_codigo_vendedor := kvl_normaliza_codigo(p_codigo_vendedor, 'del vendedor');
    IF NOT EXISTS (SELECT 1 FROM PV_VENDEDOR WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_VENDEDOR = p_codigo_vendedor::bpchar) THEN
        RAISE EXCEPTION 'El vendedor % no existe', p_codigo_vendedor;
    END IF;
    p_codigo_moneda := kvl_normaliza_codigo(p_codigo_moneda, 'de la moneda');
    SELECT TASA_EQUIVALENTE_A_BASE INTO v_tasa FROM PV_MONEDA
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_MONEDA = p_codigo_moneda::bpchar;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La moneda % no existe', p_codigo_moneda;
    END IF;
    p_tasa_moneda_base := kvl_valida_tasa(p_tasa_moneda_base, v_tasa, 'la tasa de la moneda');
    p_tasa_cliente := kvl_valida_tasa(p_tasa_cliente, 1, 'la tasa de la moneda del cliente');
    p_tasa_dolar := kvl_valida_tasa(p_tasa_dolar, 1, 'la tasa del dólar');
    p_monto_efectivo := kvl_valida_efectivo(p_monto_efectivo);
    p_nombre_factura := kvl_texto_opcional(p_nombre_factura, 'el nombre de la factura');
    IF length(p_nombre_factura) > 80 THEN
        RAISE EXCEPTION 'El nombre de la factura no puede tener más de 80 caracteres';
    END IF;
    p_direccion_factura := kvl_texto_opcional(p_direccion_factura, 'la dirección de la factura');
    IF length(p_direccion_factura) > 80 THEN
        RAISE EXCEPTION 'La dirección de la factura no puede tener más de 80 caracteres';
    END IF;

    IF p_modo_abc = 1 THEN
        v_secuencia := pv_toma_siguiente_secuencia(p_codigo_empresa, v_sucursal);
        INSERT INTO PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, FECHA_FACTURA,
                                    ESTADO_FACTURA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA,
                                    CODIGO_VENDEDOR, USUARIO_CREACION, FECHA_CREACION, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO,
                                    PORCENTAJE_IVA, DESCUENTO_CLIENTE, DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION,
                                    TASA_MONEDA_BASE, TASA_CLIENTE, TASA_DOLAR, MONTO_EFECTIVO, ACTUALIZADO_A_CENTRAL)
        VALUES (p_codigo_empresa, v_sucursal, v_secuencia, p_codigo_punto_venta, p_fecha_factura, 'P', p_nit_cliente,
                p_codigo_cliente, p_nombre_factura, p_direccion_factura, p_codigo_vendedor, session_user, public.kvl_momento(),
                p_codigo_moneda, p_codigo_nivel_precio, p_porcentaje_iva, p_descuento_cliente, p_descuento_dispositivo,
                p_descuento_transaccion, p_tasa_moneda_base, p_tasa_cliente, p_tasa_dolar, p_monto_efectivo, 0);
        RETURN v_secuencia;
    END IF;

    -- The prices follow the header through its trigger.
    UPDATE PV_FACTURA_ENC
       SET CODIGO_PUNTO_VENTA = p_codigo_punto_venta, FECHA_FACTURA = p_fecha_factura, NIT_CLIENTE = p_nit_cliente,
           CODIGO_CLIENTE = p_codigo_cliente, NOMBRE_FACTURA = p_nombre_factura, DIRECCION_FACTURA = p_direccion_factura,
           CODIGO_VENDEDOR = p_codigo_vendedor, CODIGO_MONEDA = p_codigo_moneda, CODIGO_NIVEL_PRECIO = p_codigo_nivel_precio,
           PORCENTAJE_IVA = p_porcentaje_iva, DESCUENTO_CLIENTE = p_descuento_cliente,
           DESCUENTO_DISPOSITIVO = p_descuento_dispositivo, DESCUENTO_TRANSACCION = p_descuento_transaccion,
           TASA_MONEDA_BASE = p_tasa_moneda_base, TASA_CLIENTE = p_tasa_cliente, TASA_DOLAR = p_tasa_dolar,
           MONTO_EFECTIVO = p_monto_efectivo
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar AND SECUENCIA_INGRESO = v_secuencia;
    RETURN v_secuencia;
END $$;

-- ---------------------------------------------------------------------------------------------
-- A line of an order. With p_corr_ingreso the line with that number is changed (it must be of the
-- product and unit sent); without it the line of that product and unit takes the quantity, or a
-- new line is added with the next number. A quantity of 0 removes the line with its reservations.
-- The prices come from the header saved in the same transaction, so the header values the till
-- repeats here are not read. p_descuento_producto Null keeps the line's percentage (a new line
-- takes the product's); a higher percentage spends p_autorizacion, the one-time authorisation of an
-- accepted discount code of the session's user. Runs as the owner: only the database writes lines.
DROP FUNCTION IF EXISTS abc_PV_FACTURA_DET(char, text, numeric, text, numeric, text, text, numeric, text, text, numeric, numeric,
                                           numeric);
CREATE OR REPLACE FUNCTION abc_PV_FACTURA_DET(
    p_codigo_empresa     char(5),
    p_codigo_sucursal    text,
    p_secuencia_ingreso  numeric,
    p_nit_cliente        text    DEFAULT NULL,
    p_codigo_cliente     numeric DEFAULT NULL,
    p_codigo_moneda      text    DEFAULT NULL,
    p_codigo_nivel       text    DEFAULT NULL,
    p_descuento_tran     numeric DEFAULT NULL,
    p_codigo_producto    text    DEFAULT NULL,
    p_codigo_um          text    DEFAULT NULL,
    p_cantidad_um        numeric DEFAULT NULL,
    p_corr_ingreso       numeric DEFAULT NULL,
    p_descuento_producto numeric DEFAULT NULL,
    p_autorizacion       text    DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp
-- Generic plans from the first call, as abc_PV_FACTURA_ENC.
SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    v_exige     boolean;
    v_sucursal  text;
    v_secuencia integer;
    v_producto  PV_PRODUCTO%ROWTYPE;
    v_factor    numeric;
    v_st        numeric;
    v_corr      integer;
    v_linea     record;
    f           PV_FACTURA_ENC%ROWTYPE;
    v_iva       record;
    v_descuento numeric;
    v_nueva     boolean;
    v           record;
BEGIN
    v_exige := kvl_exige('PED', NULL, 'Usted no posee acceso para operar pedidos');
    v_sucursal := pv_bloquea_pedido(p_codigo_empresa, p_codigo_sucursal, p_secuencia_ingreso);
    v_secuencia := p_secuencia_ingreso::integer;
    -- The header's percentage that the caller repeats here is not read, but a bad one is refused.
    p_descuento_tran := kvl_valida_porcentaje(p_descuento_tran, 'el descuento aplicado en la transacción');

    p_codigo_producto := kvl_normaliza_codigo(p_codigo_producto, 'del producto', 30);
    SELECT * INTO v_producto FROM PV_PRODUCTO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = p_codigo_producto;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El producto % no existe', p_codigo_producto;
    END IF;
    p_codigo_um := kvl_normaliza_codigo(p_codigo_um, 'de la unidad de medida');
    SELECT FACTOR_CONVERSION INTO v_factor
      FROM PV_PRODUCTO_UM
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = p_codigo_producto AND CODIGO_UM = p_codigo_um::bpchar;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El producto % no tiene la unidad de medida %', p_codigo_producto, p_codigo_um;
    END IF;
    v_st := kvl_valida_cantidad_linea(p_codigo_producto, p_cantidad_um, v_factor);
    p_cantidad_um := kvl_cantidad_con_decimales(p_codigo_producto, p_cantidad_um, v_producto.DECIMALES_CANTIDAD);
    IF p_descuento_producto IS NOT NULL THEN
        p_descuento_producto := kvl_valida_porcentaje(p_descuento_producto, 'el descuento del producto');
    END IF;
    IF p_corr_ingreso IS NOT NULL THEN
        PERFORM kvl_valida_numero(p_corr_ingreso, 'el correlativo de la línea');
        SELECT CODIGO_PRODUCTO, CODIGO_UM INTO v_linea
          FROM PV_FACTURA_DET
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar
           AND SECUENCIA_INGRESO = v_secuencia AND CORR_INGRESO = p_corr_ingreso;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'La línea % de la transacción % no existe', p_corr_ingreso, v_secuencia;
        END IF;
        IF v_linea.CODIGO_PRODUCTO <> p_codigo_producto OR v_linea.CODIGO_UM <> p_codigo_um::bpchar THEN
            RAISE EXCEPTION 'La línea % de la transacción % es del producto % en %', p_corr_ingreso, v_secuencia,
                v_linea.CODIGO_PRODUCTO, rtrim(v_linea.CODIGO_UM);
        END IF;
    END IF;

    IF p_cantidad_um = 0 THEN
        DELETE FROM PV_FACTURA_DET
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar
           AND SECUENCIA_INGRESO = v_secuencia AND CODIGO_PRODUCTO = p_codigo_producto AND CODIGO_UM = p_codigo_um::bpchar;
        RETURN;
    END IF;

    -- The line is priced before it is written: one write, and the header summed once.
    -- Only the header's values that price a line (those pv_iva_del_pedido and pv_valores_linea
    -- read): a copy of the whole header, of 44 columns, costs a line more than its pricing does.
    SELECT CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, PORCENTAJE_IVA, DESCUENTO_TRANSACCION
      INTO f.CODIGO_EMPRESA, f.NIT_CLIENTE, f.CODIGO_CLIENTE, f.CODIGO_MONEDA, f.CODIGO_NIVEL_PRECIO, f.PORCENTAJE_IVA,
           f.DESCUENTO_TRANSACCION
      FROM PV_FACTURA_ENC
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar AND SECUENCIA_INGRESO = v_secuencia;
    v_iva := pv_iva_del_pedido(f);
    -- The line's discount and, for a new line, the number after the order's last, in one read of
    -- its lines; the header is locked: nobody takes that number before this call writes it.
    SELECT max(DESCUENTO_PRODUCTO) FILTER (WHERE CODIGO_PRODUCTO = p_codigo_producto AND CODIGO_UM = p_codigo_um::bpchar),
           NOT bool_or(CODIGO_PRODUCTO = p_codigo_producto AND CODIGO_UM = p_codigo_um::bpchar) IS TRUE,
           coalesce(max(CORR_INGRESO), 0)
      INTO v_descuento, v_nueva, v_corr
      FROM PV_FACTURA_DET
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar AND SECUENCIA_INGRESO = v_secuencia;
    IF v_nueva THEN
        v_descuento := v_producto.DESCUENTO_PRODUCTO;
    END IF;
    IF p_descuento_producto > v_descuento THEN
        PERFORM pv_gasta_autorizacion(ARRAY[3], p_autorizacion, 'otorgar descuentos');
    END IF;
    v_descuento := coalesce(p_descuento_producto, v_descuento);
    v := pv_valores_linea(f, v_iva.iva_en_precio, v_iva.exento_cliente, p_codigo_producto, p_codigo_um::bpchar, p_cantidad_um,
                          v_st, v_descuento, v_producto.EXENTO_IVA);
    IF v_nueva THEN
        IF v_corr >= 2147483647 THEN
            RAISE EXCEPTION 'La transacción % no admite más líneas', v_secuencia;
        END IF;
        v_corr := v_corr + 1;
        INSERT INTO PV_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM,
                                    CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, DESCUENTO_PRODUCTO, PRECIO_UM, PRECIO_UM_NETO,
                                    PRECIO_UM_IVA, VALOR_BRUTO, VALOR_DESCUENTO_P, VALOR_DESCUENTO_C, VALOR_NETO, VALOR_IVA,
                                    VALOR_TOTAL)
        VALUES (p_codigo_empresa, v_sucursal, v_secuencia, p_codigo_producto, p_codigo_um, v_corr, p_cantidad_um, v_st,
                v_descuento, v.precio_um, v.precio_um_neto, v.precio_um_iva, v.valor_bruto, v.valor_descuento_p,
                v.valor_descuento_c, v.valor_neto, v.valor_iva, v.valor_total);
    ELSE
        UPDATE PV_FACTURA_DET
           SET CANTIDAD_UM = p_cantidad_um, CANTIDAD_ST = v_st, DESCUENTO_PRODUCTO = v_descuento, PRECIO_UM = v.precio_um,
               PRECIO_UM_NETO = v.precio_um_neto, PRECIO_UM_IVA = v.precio_um_iva, VALOR_BRUTO = v.valor_bruto,
               VALOR_DESCUENTO_P = v.valor_descuento_p, VALOR_DESCUENTO_C = v.valor_descuento_c, VALOR_NETO = v.valor_neto,
               VALOR_IVA = v.valor_iva, VALOR_TOTAL = v.valor_total
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar
           AND SECUENCIA_INGRESO = v_secuencia AND CODIGO_PRODUCTO = p_codigo_producto AND CODIGO_UM = p_codigo_um::bpchar;
    END IF;
END $$;

-- A service has no goods to reserve: its line counts as reserved. Every line written runs it: it
-- sets no search path (a setting is undone at each row and makes the writer's plans look their
-- names up again) and names its objects by schema. A line already wholly reserved has nothing to
-- be given: a reservation that completes a line asks no product. That is asked here, not in the
-- trigger's condition, which is read and prepared again at every statement that writes a line.
CREATE OR REPLACE FUNCTION pv_factura_det_servicio() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    -- Apart from the look-up: a condition holding a subquery runs as a query of its own.
    IF NEW.RESERVA_ST IS DISTINCT FROM NEW.CANTIDAD_ST THEN
        IF EXISTS (SELECT 1 FROM public.PV_PRODUCTO
                    WHERE CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND CODIGO_PRODUCTO = NEW.CODIGO_PRODUCTO AND TIPO_PRODUCTO = 'S') THEN
            NEW.RESERVA_ST := NEW.CANTIDAD_ST;
        END IF;
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER PV_FACTURA_DET_SERVICIO
    BEFORE INSERT OR UPDATE OF CANTIDAD_ST, RESERVA_ST, CODIGO_PRODUCTO ON PV_FACTURA_DET
    FOR EACH ROW EXECUTE FUNCTION pv_factura_det_servicio();

-- ---------------------------------------------------------------------------------------------
-- Reservations. Whoever writes a reservation row: its unit must be one of the product's, and its
-- quantity in stock units is the quantity times that unit's factor, rounded to 5 decimals; its
-- warehouse must be one the point sells from, with the location. After each statement the lines
-- it touched take the sum of their rows as RESERVA_ST, never more than their quantity (a
-- reservation past its line is refused, kvl_reserva_pasa_linea), and the stock of each location and
-- warehouse moves by what the statement reserved or released: from available to reserved, and
-- back. A location cannot reserve more than it has available.
-- Every reservation written runs it: like pv_factura_det_servicio, it sets no search path.
CREATE OR REPLACE FUNCTION pv_factura_reserva_fila() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    v_servicio boolean;
    v_factor   numeric;
    v_unidad   boolean;
    v_bodega   boolean;
    v_ubica    boolean;
BEGIN
    -- One query for the four look-ups, refused in the same order.
    SELECT EXISTS (SELECT 1 FROM public.PV_PRODUCTO
                    WHERE CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND CODIGO_PRODUCTO = NEW.CODIGO_PRODUCTO AND TIPO_PRODUCTO = 'S'),
           u.FACTOR_CONVERSION, u.CODIGO_UM IS NOT NULL,
           EXISTS (SELECT 1 FROM public.PV_BODEGA
                    WHERE CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND CODIGO_BODEGA = NEW.CODIGO_BODEGA AND BODEGA_DEL_PUNTO = 1),
           EXISTS (SELECT 1 FROM public.PV_UBICACION
                    WHERE CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND CODIGO_BODEGA = NEW.CODIGO_BODEGA
                      AND CODIGO_UBICA = NEW.CODIGO_UBICA)
      INTO v_servicio, v_factor, v_unidad, v_bodega, v_ubica
      FROM (SELECT 1) x
      LEFT JOIN public.PV_PRODUCTO_UM u
        ON u.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND u.CODIGO_PRODUCTO = NEW.CODIGO_PRODUCTO AND u.CODIGO_UM = NEW.CODIGO_UM;
    IF v_servicio THEN
        RAISE EXCEPTION 'El producto % es un servicio: no se reserva', NEW.CODIGO_PRODUCTO;
    END IF;
    IF NOT v_unidad THEN
        RAISE EXCEPTION 'El producto % no tiene la unidad de medida %', NEW.CODIGO_PRODUCTO, pg_catalog.rtrim(NEW.CODIGO_UM);
    END IF;
    IF NOT v_bodega THEN
        RAISE EXCEPTION 'La bodega % no es una bodega del punto de venta', pg_catalog.rtrim(NEW.CODIGO_BODEGA);
    END IF;
    IF NOT v_ubica THEN
        RAISE EXCEPTION 'La ubicación % no existe en la bodega %', NEW.CODIGO_UBICA, pg_catalog.rtrim(NEW.CODIGO_BODEGA);
    END IF;
    NEW.RESERVA_ST := pg_catalog.round(NEW.RESERVA_UM * v_factor, 5);
    IF NEW.RESERVA_ST >= 10000000000 THEN
        RAISE EXCEPTION 'La cantidad en unidades de existencia no puede ser mayor a 9999999999.99999';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER PV_FACTURA_RESERVA_FILA
    BEFORE INSERT OR UPDATE ON PV_FACTURA_RESERVA
    FOR EACH ROW EXECUTE FUNCTION pv_factura_reserva_fila();

DROP FUNCTION IF EXISTS pv_factura_reserva_lineas(jsonb);
DROP FUNCTION IF EXISTS pv_factura_reserva_lineas(public.PV_FACTURA_RESERVA[]);
DROP FUNCTION IF EXISTS pv_reserva_existencia(jsonb);
DROP FUNCTION IF EXISTS pv_reserva_existencia(public.PV_FACTURA_RESERVA[], public.PV_FACTURA_RESERVA[]);
DROP FUNCTION IF EXISTS pv_reserva_cambio(public.PV_FACTURA_RESERVA, integer);

-- Statement trigger of the reservations: the store's own form of kvl_reserva_cambios, in static
-- statements (a till reserves a line at a time), all in this one function, which every
-- reservation the till writes passes through. First the lines the statement touched (its rows
-- written and removed) take the sum of their rows; then the store's stock moves by what it
-- reserved or released, as kvl_reserva_existencia moves it: rows locked in key order, locations
-- before warehouses, a location never reserving more than it has. The rows travel as arrays of
-- the table's rows, read once from the transition tables; a statement that adds one row (the
-- till's) reads that row once, with the count that tells it is alone, and moves its line, its
-- location and its warehouse by it: the arrays, the grouping queries and a cursor a table were
-- most of this function's time for one row.
CREATE OR REPLACE FUNCTION pv_factura_reserva_cambios() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_nuevas     public.PV_FACTURA_RESERVA[] := '{}';
    v_viejas     public.PV_FACTURA_RESERVA[] := '{}';
    v_filas      refcursor;
    r            record;
    v_fila       record;
    v_disponible numeric;
    v_cantidad   numeric;
    v_reservado  numeric;
BEGIN
    -- A statement that adds one row (the till's): that row, read once, moves its line, its
    -- location and its warehouse.
    IF TG_OP = 'INSERT' THEN
        SELECT n.*, count(*) OVER () AS cuantas INTO v_fila FROM nuevas n LIMIT 1;
        IF v_fila.cuantas = 1 THEN
            IF v_fila.RESERVA_ST <> 0 THEN
                -- The line holds the sum of its other rows: it moves by the new one, without
                -- reading them all again, and never past its quantity.
                UPDATE public.PV_FACTURA_DET d
                   SET RESERVA_ST = d.RESERVA_ST + v_fila.RESERVA_ST
                 WHERE d.CODIGO_EMPRESA = v_fila.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = v_fila.CODIGO_SUCURSAL
                   AND d.SECUENCIA_INGRESO = v_fila.SECUENCIA_INGRESO AND d.CODIGO_PRODUCTO = v_fila.CODIGO_PRODUCTO
                   AND d.CODIGO_UM = v_fila.UM_LINEA
                RETURNING d.CANTIDAD_ST, d.RESERVA_ST INTO v_cantidad, v_reservado;
                IF v_reservado > v_cantidad AND v_fila.RESERVA_ST > 0 THEN
                    PERFORM public.kvl_reserva_pasa_linea(v_fila.CODIGO_PRODUCTO, v_fila.UM_LINEA,
                                                          v_cantidad - v_reservado + v_fila.RESERVA_ST);
                END IF;
                UPDATE public.PV_UBICACION_PRODUCTO
                   SET DISPONIBLE_UP = DISPONIBLE_UP - v_fila.RESERVA_ST, RESERVA_UP = RESERVA_UP + v_fila.RESERVA_ST
                 WHERE CODIGO_EMPRESA = v_fila.CODIGO_EMPRESA AND CODIGO_BODEGA = v_fila.CODIGO_BODEGA
                   AND CODIGO_UBICA = v_fila.CODIGO_UBICA AND CODIGO_PRODUCTO = v_fila.CODIGO_PRODUCTO
                RETURNING DISPONIBLE_UP INTO v_disponible;
                IF v_fila.RESERVA_ST > 0 AND (v_disponible IS NULL OR v_disponible < 0) THEN
                    RAISE EXCEPTION 'No hay existencia suficiente del producto % en la bodega %, ubicación % para reservar',
                        v_fila.CODIGO_PRODUCTO, rtrim(v_fila.CODIGO_BODEGA), v_fila.CODIGO_UBICA;
                END IF;
                UPDATE public.PV_BODEGA_PRODUCTO
                   SET DISPONIBLE_BP = DISPONIBLE_BP - v_fila.RESERVA_ST, RESERVA_BP = RESERVA_BP + v_fila.RESERVA_ST
                 WHERE CODIGO_EMPRESA = v_fila.CODIGO_EMPRESA AND CODIGO_BODEGA = v_fila.CODIGO_BODEGA
                   AND CODIGO_PRODUCTO = v_fila.CODIGO_PRODUCTO;
            END IF;
            RETURN NULL;
        END IF;
    END IF;
    IF TG_OP <> 'DELETE' THEN
        SELECT coalesce(array_agg(n), '{}') INTO v_nuevas FROM nuevas n;
    END IF;
    IF TG_OP <> 'INSERT' THEN
        SELECT coalesce(array_agg(v), '{}') INTO v_viejas FROM viejas v;
    END IF;
    IF cardinality(v_nuevas) = 0 AND cardinality(v_viejas) = 0 THEN
        RETURN NULL;
    END IF;
    -- Line by line, each found by its key: a join to the changes would read every line of the
    -- store while the planner guesses a hundred changes. A line the statement reserves more for
    -- (its rows' change is positive) must not pass its quantity; one already past it (its
    -- quantity lowered) may still give some back.
    OPEN v_filas FOR SELECT c.empresa, c.sucursal, c.documento, c.producto, c.um_linea, sum(c.st) AS st
                 FROM (SELECT n.CODIGO_EMPRESA AS empresa, n.CODIGO_SUCURSAL AS sucursal, n.SECUENCIA_INGRESO AS documento,
                              n.CODIGO_PRODUCTO AS producto, n.UM_LINEA AS um_linea, n.RESERVA_ST AS st
                         FROM unnest(v_nuevas) n
                       UNION ALL
                       SELECT v.CODIGO_EMPRESA, v.CODIGO_SUCURSAL, v.SECUENCIA_INGRESO, v.CODIGO_PRODUCTO, v.UM_LINEA,
                              -v.RESERVA_ST
                         FROM unnest(v_viejas) v) c
                GROUP BY 1, 2, 3, 4, 5
                ORDER BY 1, 2, 3, 4, 5;
    LOOP
        FETCH v_filas INTO r;
        EXIT WHEN NOT FOUND;
        UPDATE public.PV_FACTURA_DET d
           SET RESERVA_ST = coalesce((SELECT sum(x.RESERVA_ST) FROM public.PV_FACTURA_RESERVA x
                                       WHERE x.CODIGO_EMPRESA = r.empresa AND x.CODIGO_SUCURSAL = r.sucursal
                                         AND x.SECUENCIA_INGRESO = r.documento AND x.CODIGO_PRODUCTO = r.producto
                                         AND x.UM_LINEA = r.um_linea), 0)
         WHERE d.CODIGO_EMPRESA = r.empresa AND d.CODIGO_SUCURSAL = r.sucursal AND d.SECUENCIA_INGRESO = r.documento
           AND d.CODIGO_PRODUCTO = r.producto AND d.CODIGO_UM = r.um_linea
        RETURNING d.CANTIDAD_ST, d.RESERVA_ST INTO v_cantidad, v_reservado;
        IF v_reservado > v_cantidad AND r.st > 0 THEN
            PERFORM public.kvl_reserva_pasa_linea(r.producto, r.um_linea, v_cantidad - v_reservado + r.st);
        END IF;
    END LOOP;
    CLOSE v_filas;
    OPEN v_filas FOR SELECT c.empresa, c.bodega, c.ubica, c.producto, sum(c.st) AS st
                 FROM (SELECT n.CODIGO_EMPRESA AS empresa, n.CODIGO_BODEGA AS bodega, n.CODIGO_UBICA AS ubica,
                              n.CODIGO_PRODUCTO AS producto, n.RESERVA_ST AS st
                         FROM unnest(v_nuevas) n
                       UNION ALL
                       SELECT v.CODIGO_EMPRESA, v.CODIGO_BODEGA, v.CODIGO_UBICA, v.CODIGO_PRODUCTO, -v.RESERVA_ST
                         FROM unnest(v_viejas) v) c
                GROUP BY c.empresa, c.bodega, c.ubica, c.producto
               HAVING sum(c.st) <> 0
                ORDER BY c.empresa, c.bodega, c.ubica, c.producto;
    LOOP
        FETCH v_filas INTO r;
        EXIT WHEN NOT FOUND;
        UPDATE public.PV_UBICACION_PRODUCTO SET DISPONIBLE_UP = DISPONIBLE_UP - r.st, RESERVA_UP = RESERVA_UP + r.st
         WHERE CODIGO_EMPRESA = r.empresa AND CODIGO_BODEGA = r.bodega AND CODIGO_UBICA = r.ubica
           AND CODIGO_PRODUCTO = r.producto
        RETURNING DISPONIBLE_UP INTO v_disponible;
        IF r.st > 0 AND (v_disponible IS NULL OR v_disponible < 0) THEN
            RAISE EXCEPTION 'No hay existencia suficiente del producto % en la bodega %, ubicación % para reservar',
                r.producto, rtrim(r.bodega), r.ubica;
        END IF;
    END LOOP;
    CLOSE v_filas;
    OPEN v_filas FOR SELECT c.empresa, c.bodega, c.producto, sum(c.st) AS st
                 FROM (SELECT n.CODIGO_EMPRESA AS empresa, n.CODIGO_BODEGA AS bodega, n.CODIGO_PRODUCTO AS producto,
                              n.RESERVA_ST AS st
                         FROM unnest(v_nuevas) n
                       UNION ALL
                       SELECT v.CODIGO_EMPRESA, v.CODIGO_BODEGA, v.CODIGO_PRODUCTO, -v.RESERVA_ST
                         FROM unnest(v_viejas) v) c
                GROUP BY c.empresa, c.bodega, c.producto
               HAVING sum(c.st) <> 0
                ORDER BY c.empresa, c.bodega, c.producto;
    LOOP
        FETCH v_filas INTO r;
        EXIT WHEN NOT FOUND;
        UPDATE public.PV_BODEGA_PRODUCTO SET DISPONIBLE_BP = DISPONIBLE_BP - r.st, RESERVA_BP = RESERVA_BP + r.st
         WHERE CODIGO_EMPRESA = r.empresa AND CODIGO_BODEGA = r.bodega AND CODIGO_PRODUCTO = r.producto;
    END LOOP;
    CLOSE v_filas;
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER PV_FACTURA_RESERVA_ALTA
    AFTER INSERT ON PV_FACTURA_RESERVA REFERENCING NEW TABLE AS nuevas
    FOR EACH STATEMENT EXECUTE FUNCTION pv_factura_reserva_cambios();
CREATE OR REPLACE TRIGGER PV_FACTURA_RESERVA_CAMBIO
    AFTER UPDATE ON PV_FACTURA_RESERVA REFERENCING OLD TABLE AS viejas NEW TABLE AS nuevas
    FOR EACH STATEMENT EXECUTE FUNCTION pv_factura_reserva_cambios();
CREATE OR REPLACE TRIGGER PV_FACTURA_RESERVA_BAJA
    AFTER DELETE ON PV_FACTURA_RESERVA REFERENCING OLD TABLE AS viejas
    FOR EACH STATEMENT EXECUTE FUNCTION pv_factura_reserva_cambios();

-- A reservation entered at the till: p_reserva_um of the product in p_codigo_um, from a warehouse
-- and location of the point, for the order's line of the product in p_um_linea. A reservation with
-- the same warehouse, location, product, unit and line is replaced (a quantity of 0 removes it).
-- Answers the line's quantity still to reserve, in stock units.
CREATE OR REPLACE FUNCTION PV_Graba_Reserva(
    p_codigo_empresa    char(5),
    p_codigo_sucursal   text,
    p_secuencia_ingreso numeric,
    p_codigo_bodega     text,
    p_codigo_ubica      text,
    p_codigo_producto   text,
    p_codigo_um         text,
    p_reserva_um        numeric,
    p_um_linea          text)
RETURNS numeric LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp
-- Generic plans from the first call, as abc_PV_FACTURA_ENC.
SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    v_exige     boolean;
    v_reserva   record;
    v_sucursal  text;
    v_secuencia integer;
    v_pendiente numeric;
    v_decimales integer;
    v_factor    numeric;
    v_reservado numeric;
BEGIN
    v_exige := kvl_exige('PED', NULL, 'Usted no posee acceso para operar pedidos');
    v_sucursal := pv_bloquea_pedido(p_codigo_empresa, p_codigo_sucursal, p_secuencia_ingreso);
    v_secuencia := p_secuencia_ingreso::integer;
    -- Taken in as an expression, not as a query of a set of one row.
    v_reserva := kvl_valida_reserva(p_codigo_bodega, p_codigo_ubica, p_codigo_producto, p_codigo_um, p_um_linea, p_reserva_um);
    p_codigo_bodega := v_reserva.p_codigo_bodega;
    p_codigo_ubica := v_reserva.p_codigo_ubica;
    p_codigo_producto := v_reserva.p_codigo_producto;
    p_codigo_um := v_reserva.p_codigo_um;
    p_um_linea := v_reserva.p_um_linea;
    p_reserva_um := v_reserva.p_reserva_um;
    -- The product's decimals, what the order's line still lacks (Null: no such line) and the unit's
    -- factor (Null: no such unit) in one query, refused in that order.
    SELECT (SELECT DECIMALES_CANTIDAD FROM PV_PRODUCTO
             WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = p_codigo_producto),
           (SELECT CANTIDAD_ST - RESERVA_ST FROM PV_FACTURA_DET
             WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar
               AND SECUENCIA_INGRESO = v_secuencia AND CODIGO_PRODUCTO = p_codigo_producto
               AND CODIGO_UM = p_um_linea::bpchar),
           (SELECT FACTOR_CONVERSION FROM PV_PRODUCTO_UM
             WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = p_codigo_producto
               AND CODIGO_UM = p_codigo_um::bpchar)
      INTO v_decimales, v_pendiente, v_factor;
    p_reserva_um := kvl_cantidad_con_decimales(p_codigo_producto, p_reserva_um, v_decimales);
    IF v_pendiente IS NULL THEN
        RAISE EXCEPTION 'La transacción % no tiene el producto % en la unidad de medida %', v_secuencia, p_codigo_producto,
            p_um_linea;
    END IF;
    IF v_factor IS NULL THEN
        RAISE EXCEPTION 'El producto % no tiene la unidad de medida %', p_codigo_producto, p_codigo_um;
    END IF;

    IF p_reserva_um = 0 THEN
        DELETE FROM PV_FACTURA_RESERVA
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar AND SECUENCIA_INGRESO = v_secuencia
           AND CODIGO_BODEGA = p_codigo_bodega::bpchar AND CODIGO_UBICA = p_codigo_ubica
           AND CODIGO_PRODUCTO = p_codigo_producto AND CODIGO_UM = p_codigo_um::bpchar AND UM_LINEA = p_um_linea::bpchar;
    ELSE
        -- A new reservation is inserted, a stored one replaced. Not one upsert: its update's
        -- statement trigger would run for every new reservation too, with no rows.
        LOOP
            INSERT INTO PV_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA,
                                            CODIGO_PRODUCTO, CODIGO_UM, UM_LINEA, RESERVA_UM, RESERVA_ST)
            VALUES (p_codigo_empresa, v_sucursal, v_secuencia, p_codigo_bodega, p_codigo_ubica, p_codigo_producto,
                    p_codigo_um, p_um_linea, p_reserva_um, 0)
            ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO,
                         CODIGO_UM, UM_LINEA)
            DO NOTHING
            RETURNING RESERVA_ST INTO v_reservado;
            -- A new reservation: its line now lacks what it holds in stock units, as its row's
            -- trigger reckoned them, without reading the line again.
            IF FOUND THEN
                RETURN v_pendiente - v_reservado;
            END IF;
            UPDATE PV_FACTURA_RESERVA SET RESERVA_UM = p_reserva_um
             WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar
               AND SECUENCIA_INGRESO = v_secuencia AND CODIGO_BODEGA = p_codigo_bodega::bpchar
               AND CODIGO_UBICA = p_codigo_ubica AND CODIGO_PRODUCTO = p_codigo_producto
               AND CODIGO_UM = p_codigo_um::bpchar AND UM_LINEA = p_um_linea::bpchar;
            EXIT WHEN FOUND;
        END LOOP;
    END IF;
    SELECT CANTIDAD_ST - RESERVA_ST INTO v_pendiente
      FROM PV_FACTURA_DET
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar AND SECUENCIA_INGRESO = v_secuencia
       AND CODIGO_PRODUCTO = p_codigo_producto AND CODIGO_UM = p_um_linea::bpchar;
    RETURN v_pendiente;
END $$;

-- Removes one reservation of an order: the one of that warehouse, location, product and unit for
-- the line in p_um_linea, or for any line when p_um_linea is Null. Its goods become available
-- again and its line's reserved quantity drops, in the same statement.
CREATE OR REPLACE FUNCTION PV_Elimina_Reserva(
    p_codigo_empresa    char(5),
    p_codigo_sucursal   text,
    p_secuencia_ingreso numeric,
    p_codigo_bodega     text,
    p_codigo_ubica      text,
    p_codigo_producto   text,
    p_codigo_um         text,
    p_um_linea          text DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_sucursal  text;
    v_secuencia integer;
BEGIN
    PERFORM kvl_exige('PED', p_codigo_empresa, 'Usted no posee acceso para operar pedidos');
    v_sucursal := pv_bloquea_pedido(p_codigo_empresa, p_codigo_sucursal, p_secuencia_ingreso);
    v_secuencia := p_secuencia_ingreso::integer;
    p_codigo_bodega := kvl_normaliza_codigo(p_codigo_bodega, 'de la bodega');
    p_codigo_ubica := kvl_normaliza_codigo(p_codigo_ubica, 'de la ubicación', 10);
    p_codigo_producto := kvl_normaliza_codigo(p_codigo_producto, 'del producto', 30);
    p_codigo_um := kvl_normaliza_codigo(p_codigo_um, 'de la unidad de medida');
    p_um_linea := kvl_codigo_opcional(p_um_linea, 'de la unidad de medida solicitada', 5);
    DELETE FROM PV_FACTURA_RESERVA
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar AND SECUENCIA_INGRESO = v_secuencia
       AND CODIGO_BODEGA = p_codigo_bodega::bpchar AND CODIGO_UBICA = p_codigo_ubica AND CODIGO_PRODUCTO = p_codigo_producto
       AND CODIGO_UM = p_codigo_um::bpchar AND (p_um_linea IS NULL OR UM_LINEA = p_um_linea::bpchar);
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La reserva que desea eliminar no existe';
    END IF;
END $$;

-- Reserves what the product's lines of an order still lack, from the point's warehouses and
-- locations that have it available (warehouses and locations by code, lines by their number), in
-- the stock unit when the product has a unit of factor 1, else in the line's unit. Run after a
-- line of the product and its reservations were removed, so the remaining lines are served again.
-- Runs as the owner: it locks the stock rows it reserves from, which only the database writes.
CREATE OR REPLACE FUNCTION PV_Reserva(
    p_codigo_empresa    char(5),
    p_codigo_sucursal   text,
    p_secuencia_ingreso numeric,
    p_codigo_producto   text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_sucursal  text;
    v_secuencia integer;
    v_unidad    char(5);
    v_linea     record;
    v_lugar     record;
    v_falta     numeric;
    v_toma      numeric;
    v_factor    numeric;
    v_um        char(5);
BEGIN
    PERFORM kvl_exige('PED', p_codigo_empresa, 'Usted no posee acceso para operar pedidos');
    v_sucursal := pv_bloquea_pedido(p_codigo_empresa, p_codigo_sucursal, p_secuencia_ingreso);
    v_secuencia := p_secuencia_ingreso::integer;
    p_codigo_producto := kvl_normaliza_codigo(p_codigo_producto, 'del producto', 30);
    IF EXISTS (SELECT 1 FROM PV_PRODUCTO
                WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = p_codigo_producto AND TIPO_PRODUCTO = 'S') THEN
        RETURN;
    END IF;
    SELECT CODIGO_UM INTO v_unidad
      FROM PV_PRODUCTO_UM
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = p_codigo_producto AND FACTOR_CONVERSION = 1
     ORDER BY CODIGO_UM
     LIMIT 1;
    FOR v_linea IN SELECT d.CODIGO_UM, d.CANTIDAD_ST - d.RESERVA_ST AS falta, u.FACTOR_CONVERSION
                     FROM PV_FACTURA_DET d
                     JOIN PV_PRODUCTO_UM u
                       ON u.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND u.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO AND u.CODIGO_UM = d.CODIGO_UM
                    WHERE d.CODIGO_EMPRESA = p_codigo_empresa AND d.CODIGO_SUCURSAL = v_sucursal::bpchar
                      AND d.SECUENCIA_INGRESO = v_secuencia AND d.CODIGO_PRODUCTO = p_codigo_producto
                      AND d.CANTIDAD_ST > d.RESERVA_ST
                    ORDER BY d.CORR_INGRESO LOOP
        v_falta := v_linea.falta;
        v_um := coalesce(v_unidad, v_linea.CODIGO_UM);
        v_factor := CASE WHEN v_unidad IS NULL THEN v_linea.FACTOR_CONVERSION ELSE 1 END;
        FOR v_lugar IN SELECT up.CODIGO_BODEGA, up.CODIGO_UBICA, up.DISPONIBLE_UP
                         FROM PV_UBICACION_PRODUCTO up
                         JOIN PV_BODEGA b ON b.CODIGO_EMPRESA = up.CODIGO_EMPRESA AND b.CODIGO_BODEGA = up.CODIGO_BODEGA
                         JOIN PV_UBICACION u
                           ON u.CODIGO_EMPRESA = up.CODIGO_EMPRESA AND u.CODIGO_BODEGA = up.CODIGO_BODEGA
                          AND u.CODIGO_UBICA = up.CODIGO_UBICA
                        WHERE up.CODIGO_EMPRESA = p_codigo_empresa AND up.CODIGO_PRODUCTO = p_codigo_producto
                          AND b.BODEGA_DEL_PUNTO = 1 AND up.DISPONIBLE_UP > 0
                        ORDER BY up.CODIGO_BODEGA, up.CODIGO_UBICA
                          FOR UPDATE OF up LOOP
            EXIT WHEN v_falta <= 0;
            -- The quantity in the reservation's unit is cut, never rounded up: it never takes more
            -- than the location has.
            v_toma := least(v_falta, v_lugar.DISPONIBLE_UP);
            v_toma := CASE WHEN v_factor = 1 THEN v_toma ELSE trunc(v_toma / v_factor, 5) END;
            CONTINUE WHEN v_toma <= 0;
            INSERT INTO PV_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA,
                                            CODIGO_PRODUCTO, CODIGO_UM, UM_LINEA, RESERVA_UM, RESERVA_ST)
            VALUES (p_codigo_empresa, v_sucursal, v_secuencia, v_lugar.CODIGO_BODEGA, v_lugar.CODIGO_UBICA, p_codigo_producto,
                    v_um, v_linea.CODIGO_UM, v_toma, 0)
            ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO,
                         CODIGO_UM, UM_LINEA)
            DO UPDATE SET RESERVA_UM = PV_FACTURA_RESERVA.RESERVA_UM + EXCLUDED.RESERVA_UM;
            v_falta := v_falta - round(v_toma * v_factor, 5);
        END LOOP;
    END LOOP;
END $$;

-- Removes a line of an order at once, in one transaction: every reservation of its product on the
-- order (any unit, warehouse and location) goes, the line goes, and the product's other lines are
-- reserved again (PV_Reserva). Runs as the owner, as PV_Reserva does.
CREATE OR REPLACE FUNCTION PV_Elimina_Linea(
    p_codigo_empresa    char(5),
    p_codigo_sucursal   text,
    p_secuencia_ingreso numeric,
    p_codigo_producto   text,
    p_codigo_um         text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_sucursal  text;
    v_secuencia integer;
BEGIN
    PERFORM kvl_exige('PED', p_codigo_empresa, 'Usted no posee acceso para operar pedidos');
    v_sucursal := pv_bloquea_pedido(p_codigo_empresa, p_codigo_sucursal, p_secuencia_ingreso, 'modificar');
    v_secuencia := p_secuencia_ingreso::integer;
    p_codigo_producto := kvl_normaliza_codigo(p_codigo_producto, 'del producto', 30);
    p_codigo_um := kvl_normaliza_codigo(p_codigo_um, 'de la unidad de medida');
    DELETE FROM PV_FACTURA_RESERVA
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar AND SECUENCIA_INGRESO = v_secuencia
       AND CODIGO_PRODUCTO = p_codigo_producto;
    DELETE FROM PV_FACTURA_DET
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar AND SECUENCIA_INGRESO = v_secuencia
       AND CODIGO_PRODUCTO = p_codigo_producto AND CODIGO_UM = p_codigo_um::bpchar;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La transacción % no tiene el producto % en la unidad de medida %', v_secuencia, p_codigo_producto,
            p_codigo_um;
    END IF;
    PERFORM PV_Reserva(p_codigo_empresa, v_sucursal, v_secuencia, p_codigo_producto);
END $$;

-- ---------------------------------------------------------------------------------------------
-- The products a line brings with it (PV_PRODUCTO_ASOCIADO), and theirs in turn: each with the
-- association's unit and quantity, else those of the line it comes with. A product reached again
-- along its own chain is not expanded again, so an association cycle ends. Rows in the order the
-- till adds them: level by level, by product code.
CREATE OR REPLACE FUNCTION PV_Productos_Asociados(
    p_codigo_empresa  char(5),
    p_codigo_producto text,
    p_codigo_um       text,
    p_cantidad        numeric)
RETURNS TABLE (codigo_producto text, codigo_um text, cantidad numeric, nivel integer)
LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    WITH RECURSIVE arbol (producto, um, cantidad, nivel, camino) AS (
        SELECT a.PRODUCTO_ASOCIADO::text, rtrim(coalesce(a.CODIGO_UM, upper(btrim(p_codigo_um))::bpchar)),
               coalesce(a.CANTIDAD_ASOCIADA, p_cantidad), 1,
               ARRAY[upper(btrim(p_codigo_producto)), a.PRODUCTO_ASOCIADO::text]
          FROM PV_PRODUCTO_ASOCIADO a
         WHERE a.CODIGO_EMPRESA = p_codigo_empresa AND a.CODIGO_PRODUCTO = upper(btrim(p_codigo_producto))
        UNION ALL
        SELECT a.PRODUCTO_ASOCIADO::text, rtrim(coalesce(a.CODIGO_UM, t.um::bpchar)), coalesce(a.CANTIDAD_ASOCIADA, t.cantidad),
               t.nivel + 1, t.camino || a.PRODUCTO_ASOCIADO::text
          FROM arbol t
          JOIN PV_PRODUCTO_ASOCIADO a ON a.CODIGO_EMPRESA = p_codigo_empresa AND a.CODIGO_PRODUCTO = t.producto
         WHERE NOT (a.PRODUCTO_ASOCIADO::text = ANY (t.camino))
    )
    SELECT producto, um, cantidad, nivel FROM arbol ORDER BY nivel, camino
$$;
