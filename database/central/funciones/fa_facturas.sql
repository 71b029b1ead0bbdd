-- Invoices: header and lines while pending (the database prices the lines and keeps the header's
-- totals and payment sums), posting (the number checked against the series' authorised ranges,
-- the stock exit posted once) and annulment (a posted invoice's stock given back once).
-- Codes arrive as text while the key columns are char(n): the statements compare them as bpchar
-- so the keys' indexes serve.

-- The rights' checks of the documents read no table and name what they call by schema, so they
-- take their callers' path rather than setting one at every save and posting.
CREATE OR REPLACE FUNCTION fa_valida_opera_facturas() RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
    PERFORM public.kvl_valida_derecho('OPE', 'Usted no posee acceso para operar facturas');
END $$;

-- Whether the caller runs as the owner of the tables: the database's own functions (declared
-- SECURITY DEFINER) may write what no login may. Without SET clauses (it names everything by
-- schema) the planner inlines it where it is called. The conditions of the triggers an invoice's
-- save and posting pass write its test out, with the table as an OID: a trigger's condition is
-- prepared again at every statement, and inlining the function parses its body each time.
CREATE OR REPLACE FUNCTION fa_es_propietario() RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT pg_catalog.has_table_privilege(current_user, 'public.in_bodega_producto', 'UPDATE')
$$;

-- The company and branch of a sales document: both exist. Returns the branch in its one form.
CREATE OR REPLACE FUNCTION fa_valida_sucursal(p_codigo_empresa char(5), p_codigo_sucursal text)
RETURNS text LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_sucursal text;
BEGIN
    PERFORM public.kvl_valida_empresa(p_codigo_empresa);
    v_sucursal := public.kvl_normaliza_codigo(p_codigo_sucursal, 'de la sucursal');
    IF NOT EXISTS (SELECT 1 FROM public.GN_SUCURSAL WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar) THEN
        RAISE EXCEPTION 'La sucursal % no existe', v_sucursal;
    END IF;
    RETURN v_sucursal;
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
    sucursal := public.fa_valida_sucursal(p_codigo_empresa, p_codigo_sucursal);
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

-- The header's percentages and rates are checked by kvl_valida_porcentaje and kvl_valida_tasa.
DROP FUNCTION IF EXISTS fa_valida_porcentaje(numeric, text);
DROP FUNCTION IF EXISTS fa_valida_tasa(numeric, numeric, text);

-- ---------------------------------------------------------------------------------------------
-- Pricing of a sales document's lines (an invoice's, an order's). A line is priced from the price
-- list in force at the branch on the document's date (the active list linked to the branch with
-- the latest start not after the date), in the document's currency, at its price level (the
-- company's best active level when it names none), for the line's unit. A margin list prices at
-- the product's average cost in stock units times the unit's factor, plus the margin, in the
-- document's currency. A list whose prices include VAT gives the price before VAT at the
-- document's percentage. Then, rounding each value to 2 decimals as it is computed: goods =
-- quantity x price; product discount = goods x the product's percentage; client discount =
-- (goods - product discount) x the document's transaction percentage (client plus device); net =
-- goods - both discounts; VAT = net x the document's percentage, none for a VAT-exempt product or
-- an export; total = net + VAT.

-- The values of one line at a unit price: goods, product discount, client discount on what is
-- left, net, VAT and total, each rounded to cents as it is computed, and the unit's net and
-- effective prices. A set-returning SQL function without SET clauses so the planner inlines it
-- into the statement that prices the lines; it names nothing outside pg_catalog.
DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM pg_catalog.pg_proc
                WHERE oid = to_regprocedure('public.fa_valores_linea(numeric, numeric, numeric, numeric, numeric)')
                  AND NOT proretset) THEN
        DROP FUNCTION public.fa_valores_linea(numeric, numeric, numeric, numeric, numeric);
    END IF;
END $$;

CREATE OR REPLACE FUNCTION fa_valores_linea(
    p_cantidad           numeric,
    p_precio             numeric,
    p_descuento_producto numeric,
    p_descuento          numeric,
    p_iva                numeric)
RETURNS TABLE (pu_neto numeric, pu_iva numeric, vb numeric, vdp numeric, vdc numeric, vn numeric, vi numeric, vt numeric)
LANGUAGE sql IMMUTABLE AS $$
    SELECT pg_catalog.round(p_precio * (1 - p_descuento_producto / 100), 5),
           pg_catalog.round(p_precio * (1 - p_descuento_producto / 100) * (1 - p_descuento / 100) * (1 + p_iva / 100), 5),
           b.vb, p.vdp, c.vdc, n.vn, pg_catalog.round(n.vn * p_iva / 100, 2), n.vn + pg_catalog.round(n.vn * p_iva / 100, 2)
      FROM (SELECT pg_catalog.round(p_cantidad * p_precio, 2) AS vb) b
     CROSS JOIN LATERAL (SELECT pg_catalog.round(b.vb * p_descuento_producto / 100, 2) AS vdp) p
     CROSS JOIN LATERAL (SELECT pg_catalog.round((b.vb - p.vdp) * p_descuento / 100, 2) AS vdc) c
     CROSS JOIN LATERAL (SELECT b.vb - p.vdp - c.vdc AS vn) n
$$;

-- The price list in force at the branch on the date: the active list linked to the branch with the
-- latest start not after the date; whether its prices include VAT and whether it prices by margin.
-- No row when the branch has none. An SQL function without SET clauses, so the planner inlines it.
CREATE OR REPLACE FUNCTION fa_lista_en_vigor(p_codigo_empresa char(5), p_codigo_sucursal char(5), p_fecha date)
RETURNS TABLE (lista char(5), iva_en boolean, margen boolean)
LANGUAGE sql STABLE AS $$
    SELECT e.CODIGO_LISTA, e.IVA_EN_PRECIO = 'S', e.VALOR_O_MARGEN = 'M'
      FROM public.GN_LISTA_PRECIO_SUCURSAL s
      JOIN public.GN_LISTA_PRECIO_ENC e ON e.CODIGO_EMPRESA = s.CODIGO_EMPRESA AND e.CODIGO_LISTA = s.CODIGO_LISTA
     WHERE s.CODIGO_EMPRESA = p_codigo_empresa AND s.CODIGO_SUCURSAL = p_codigo_sucursal
       AND e.ESTADO_LISTA = 'A' AND e.FECHA_INI <= p_fecha
     ORDER BY e.FECHA_INI DESC, e.CODIGO_LISTA
     LIMIT 1
$$;

-- The refusal of a branch without a list in force on the date.
CREATE OR REPLACE FUNCTION fa_mensaje_sin_lista(p_codigo_sucursal char(5), p_fecha date)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT pg_catalog.format('La sucursal %s no tiene una lista de precios vigente al %s', pg_catalog.rtrim(p_codigo_sucursal),
                             pg_catalog.to_char(p_fecha, 'DD/MM/YYYY'))
$$;

-- The list in force (fa_lista_en_vigor); a branch without one is refused.
CREATE OR REPLACE FUNCTION fa_lista_vigente(
    p_codigo_empresa  char(5),
    p_codigo_sucursal char(5),
    p_fecha           date,
    OUT lista         char(5),
    OUT iva_en        boolean,
    OUT margen        boolean)
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    SELECT v.lista, v.iva_en, v.margen INTO lista, iva_en, margen
      FROM public.fa_lista_en_vigor(p_codigo_empresa, p_codigo_sucursal, p_fecha) v;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', public.fa_mensaje_sin_lista(p_codigo_sucursal, p_fecha);
    END IF;
END $$;

-- The price level a document prices at: its own, or the company's best active level.
-- In PL/pgSQL, whose plan lasts the session: a SQL function with a SET clause is planned again at
-- every call.
CREATE OR REPLACE FUNCTION fa_nivel_precio(p_codigo_empresa char(5), p_codigo_nivel char(5))
RETURNS char(5) LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    RETURN coalesce(p_codigo_nivel,
                    (SELECT CODIGO_NIVEL_PRECIO FROM public.GN_NIVEL_PRECIO
                      WHERE CODIGO_EMPRESA = p_codigo_empresa AND ESTADO_NIVEL_PRECIO = 'A'
                      ORDER BY JERARQUIA_NIVEL, CODIGO_NIVEL_PRECIO LIMIT 1));
END $$;

-- The refusal of a line the list does not price.
CREATE OR REPLACE FUNCTION fa_mensaje_sin_precio(
    p_producto text, p_um text, p_codigo_moneda char(5), p_nivel char(5), p_lista char(5))
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT pg_catalog.format('El producto %s no tiene precio en la unidad %s, moneda %s y nivel %s de la lista de precios %s',
                             p_producto, pg_catalog.rtrim(p_um), pg_catalog.rtrim(p_codigo_moneda),
                             coalesce(pg_catalog.rtrim(p_nivel), ''), pg_catalog.rtrim(p_lista))
$$;

CREATE OR REPLACE FUNCTION fa_rechaza_sin_precio(
    p_producto text, p_um text, p_codigo_moneda char(5), p_nivel char(5), p_lista char(5))
RETURNS void LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    RAISE EXCEPTION '%', public.fa_mensaje_sin_precio(p_producto, p_um, p_codigo_moneda, p_nivel, p_lista);
END $$;

-- One product priced from the list p_lista (fa_lista_vigente) at the level p_nivel, as fa_precios
-- describes; no row when the list has no price for it. An SQL function without SET clauses, naming
-- its tables by schema, so the planner inlines it and reaches each row through its key.
CREATE OR REPLACE FUNCTION fa_precio_producto(
    p_codigo_empresa   char(5),
    p_lista            char(5),
    p_iva_en           boolean,
    p_margen           boolean,
    p_nivel            char(5),
    p_codigo_moneda    char(5),
    p_porcentaje_iva   numeric,
    p_exportacion      char(1),
    p_descuento        numeric,
    p_tasa_moneda_base numeric,
    p_producto         text,
    p_um               text,
    p_cantidad         numeric)
RETURNS TABLE (pu numeric, dp numeric, pu_neto numeric, pu_iva numeric, vb numeric, vdp numeric, vdc numeric, vn numeric,
               vi numeric, vt numeric)
LANGUAGE sql STABLE AS $$
    SELECT x.pu, x.dp, v.pu_neto, v.pu_iva, v.vb, v.vdp, v.vdc, v.vn, v.vi, v.vt
      FROM (SELECT pr.DESCUENTO_PRODUCTO AS dp,
                   CASE WHEN p_exportacion = 'S' OR pr.EXENTO_IVA = 'S' THEN 0 ELSE p_porcentaje_iva END AS iva,
                   pg_catalog.round(CASE WHEN p_margen
                                         THEN pr.COSTO_PROMEDIO * u.FACTOR_CONVERSION * (1 + l.MARGEN_GANANCIA / 100)
                                              / p_tasa_moneda_base
                                         ELSE l.PRECIO_VENTA END
                                    / CASE WHEN p_iva_en THEN 1 + p_porcentaje_iva / 100 ELSE 1 END, 5) AS pu
              FROM public.IN_PRODUCTO pr
              JOIN public.IN_PRODUCTO_UM u
                ON u.CODIGO_EMPRESA = pr.CODIGO_EMPRESA AND u.CODIGO_PRODUCTO = pr.CODIGO_PRODUCTO
               AND u.CODIGO_UM = p_um::pg_catalog.bpchar
              JOIN public.GN_LISTA_PRECIO_DET l
                ON l.CODIGO_EMPRESA = pr.CODIGO_EMPRESA AND l.CODIGO_LISTA = p_lista AND l.CODIGO_MONEDA = p_codigo_moneda
               AND l.CODIGO_PRODUCTO = pr.CODIGO_PRODUCTO AND l.CODIGO_UM = p_um::pg_catalog.bpchar
               AND l.CODIGO_NIVEL_PRECIO = p_nivel
             WHERE pr.CODIGO_EMPRESA = p_codigo_empresa AND pr.CODIGO_PRODUCTO = p_producto
            -- Kept apart so that each line reaches its rows by their keys: joined into the caller's
            -- query, a few lines could be matched against every product of the company at once.
            OFFSET 0) x
     CROSS JOIN LATERAL public.fa_valores_linea(p_cantidad, x.pu, x.dp, p_descuento, x.iva) v
$$;

-- The lines p_lineas ([{producto, um, cantidad, orden}]) priced; a line without a price is refused,
-- the first in orden named.
CREATE OR REPLACE FUNCTION fa_precios(
    p_codigo_empresa   char(5),
    p_codigo_sucursal  char(5),
    p_fecha            date,
    p_codigo_moneda    char(5),
    p_codigo_nivel     char(5),
    p_porcentaje_iva   numeric,
    p_exportacion      char(1),
    p_descuento        numeric,
    p_tasa_moneda_base numeric,
    p_lineas           jsonb)
RETURNS TABLE (producto text, um text, pu numeric, dp numeric, pu_neto numeric, pu_iva numeric, vb numeric, vdp numeric,
               vdc numeric, vn numeric, vi numeric, vt numeric)
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_lista  record;
    v_nivel  char(5);
    r        record;
BEGIN
    IF coalesce(jsonb_array_length(p_lineas), 0) = 0 THEN
        RETURN;
    END IF;
    v_lista := public.fa_lista_vigente(p_codigo_empresa, p_codigo_sucursal, p_fecha);
    v_nivel := public.fa_nivel_precio(p_codigo_empresa, p_codigo_nivel);

    SELECT d.producto, d.um INTO r
      FROM jsonb_to_recordset(p_lineas) AS d(producto text, um text, cantidad numeric, orden integer)
     WHERE NOT EXISTS (SELECT 1 FROM public.GN_LISTA_PRECIO_DET l
                        WHERE l.CODIGO_EMPRESA = p_codigo_empresa AND l.CODIGO_LISTA = v_lista.lista
                          AND l.CODIGO_MONEDA = p_codigo_moneda AND l.CODIGO_PRODUCTO = d.producto
                          AND l.CODIGO_UM = d.um::bpchar AND l.CODIGO_NIVEL_PRECIO = v_nivel)
     ORDER BY d.orden
     LIMIT 1;
    IF FOUND THEN
        PERFORM public.fa_rechaza_sin_precio(r.producto, r.um, p_codigo_moneda, v_nivel, v_lista.lista);
    END IF;

    RETURN QUERY
    SELECT d.producto, d.um, x.pu, x.dp, x.pu_neto, x.pu_iva, x.vb, x.vdp, x.vdc, x.vn, x.vi, x.vt
      FROM jsonb_to_recordset(p_lineas) AS d(producto text, um text, cantidad numeric, orden integer)
     CROSS JOIN LATERAL public.fa_precio_producto(p_codigo_empresa, v_lista.lista, v_lista.iva_en, v_lista.margen, v_nivel,
                                                  p_codigo_moneda, p_porcentaje_iva, p_exportacion, p_descuento,
                                                  p_tasa_moneda_base, d.producto, d.um, d.cantidad) x;
END $$;

-- The product, unit and quantity of a sales document's line as the forms send them: a product of
-- the company in one of its units and a quantity of 0 or more. Returns the codes in their one
-- form, the quantity in stock units and whether the product is active (a new line needs it).
CREATE OR REPLACE FUNCTION fa_valida_linea(
    p_codigo_empresa        char(5),
    INOUT p_codigo_producto text,
    INOUT p_codigo_um       text,
    p_cantidad_um           numeric,
    OUT cantidad_st         numeric,
    OUT activo              boolean)
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_factor numeric;
BEGIN
    p_codigo_producto := public.kvl_normaliza_codigo(p_codigo_producto, 'del producto', 30);
    SELECT ESTADO_PRODUCTO = 'A' INTO activo
      FROM public.IN_PRODUCTO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = p_codigo_producto;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El producto % no existe', p_codigo_producto;
    END IF;
    p_codigo_um := public.kvl_normaliza_codigo(p_codigo_um, 'de la unidad de medida');
    SELECT FACTOR_CONVERSION INTO v_factor
      FROM public.IN_PRODUCTO_UM
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = p_codigo_producto AND CODIGO_UM = p_codigo_um::bpchar;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El producto % no tiene la unidad de medida %', p_codigo_producto, p_codigo_um;
    END IF;
    cantidad_st := public.kvl_valida_cantidad_linea(p_codigo_producto, p_cantidad_um, v_factor);
    PERFORM public.kvl_valida_decimales_cantidad(p_codigo_empresa, p_codigo_producto, p_cantidad_um);
END $$;

-- The condition, in dynamic SQL, that rows of p_tabla (named p_alias) belong to the document whose
-- header row is the jsonb $1: each key column equal to the header's, cast to the column's own type
-- so that the key's index serves.
CREATE OR REPLACE FUNCTION fa_condicion_llave(p_tabla regclass, p_alias text, p_llaves text[])
RETURNS text LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    RETURN (SELECT string_agg(format('%I.%I = ($1 ->> %L)::%s', p_alias, k, k, format_type(a.atttypid, a.atttypmod)), ' AND ')
              FROM unnest(p_llaves) AS k
              JOIN pg_catalog.pg_attribute a ON a.attrelid = p_tabla AND a.attname = k);
END $$;

-- The lines (p_det, keyed by p_llaves and product and unit) of a sales document priced from its
-- header p_enc (the header's row; p_fecha its date): every line, or the line of p_codigo_producto
-- in p_codigo_um.
CREATE OR REPLACE FUNCTION fa_precia_documento(
    p_det             regclass,
    p_llaves          text[],
    p_enc             jsonb,
    p_fecha           date,
    p_codigo_producto text DEFAULT NULL,
    p_codigo_um       text DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    EXECUTE format($f$
        UPDATE %1$s d
           SET PRECIO_UM = p.pu, DESCUENTO_PRODUCTO = p.dp, PRECIO_UM_NETO = p.pu_neto, PRECIO_UM_IVA = p.pu_iva,
               VALOR_BRUTO = p.vb, VALOR_DESCUENTO_P = p.vdp, VALOR_DESCUENTO_C = p.vdc, VALOR_NETO = p.vn,
               VALOR_IVA = p.vi, VALOR_TOTAL = p.vt
          FROM public.fa_precios(($1 ->> 'codigo_empresa')::bpchar, ($1 ->> 'codigo_sucursal')::bpchar, $2,
                                 ($1 ->> 'codigo_moneda')::bpchar, ($1 ->> 'codigo_nivel_precio')::bpchar,
                                 ($1 ->> 'porcentaje_iva')::numeric, ($1 ->> 'exportacion')::bpchar,
                                 ($1 ->> 'descuento_transaccion')::numeric, ($1 ->> 'tasa_moneda_base')::numeric,
                                 (SELECT jsonb_agg(jsonb_build_object('producto', x.CODIGO_PRODUCTO, 'um', x.CODIGO_UM,
                                                                      'cantidad', x.CANTIDAD_UM, 'orden', x.CORR_INGRESO))
                                    FROM %1$s x
                                   WHERE %2$s
                                     AND ($3 IS NULL OR (x.CODIGO_PRODUCTO = $3 AND x.CODIGO_UM = $4::bpchar)))) p
         WHERE %3$s AND d.CODIGO_PRODUCTO = p.producto AND d.CODIGO_UM = p.um::bpchar$f$,
        p_det, public.fa_condicion_llave(p_det, 'x', p_llaves), public.fa_condicion_llave(p_det, 'd', p_llaves))
      USING p_enc, p_fecha, p_codigo_producto, p_codigo_um;
END $$;

-- The header p_enc of a sales document takes the sums of its lines p_det (0 without lines); p_llave
-- is the header's row, or its key.
CREATE OR REPLACE FUNCTION fa_suma_documento(p_enc regclass, p_det regclass, p_llaves text[], p_llave jsonb)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    EXECUTE format($f$
        UPDATE %1$s e
           SET MONTO_BRUTO = s.vb, MONTO_DESCUENTO_P = s.vdp, MONTO_DESCUENTO_C = s.vdc, MONTO_NETO = s.vn,
               MONTO_IVA = s.vi, MONTO_TOTAL = s.vt
          FROM (SELECT coalesce(sum(VALOR_BRUTO), 0) AS vb, coalesce(sum(VALOR_DESCUENTO_P), 0) AS vdp,
                       coalesce(sum(VALOR_DESCUENTO_C), 0) AS vdc, coalesce(sum(VALOR_NETO), 0) AS vn,
                       coalesce(sum(VALOR_IVA), 0) AS vi, coalesce(sum(VALOR_TOTAL), 0) AS vt
                  FROM %2$s x
                 WHERE %3$s) s
         WHERE %4$s
           AND (e.MONTO_BRUTO, e.MONTO_DESCUENTO_P, e.MONTO_DESCUENTO_C, e.MONTO_NETO, e.MONTO_IVA, e.MONTO_TOTAL)
               IS DISTINCT FROM (s.vb, s.vdp, s.vdc, s.vn, s.vi, s.vt)$f$,
        p_enc, p_det, public.fa_condicion_llave(p_det, 'x', p_llaves), public.fa_condicion_llave(p_enc, 'e', p_llaves))
      USING p_llave;
END $$;

-- The invoice's lines priced (p_codigo_producto Null: every line of the invoice).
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
    f public.FA_FACTURA_ENC;
BEGIN
    SELECT * INTO f FROM public.FA_FACTURA_ENC
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
       AND CODIGO_SERIE = p_codigo_serie AND NUMERO_FACTURA = p_numero_factura;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    UPDATE public.FA_FACTURA_DET d
       SET PRECIO_UM = p.pu, DESCUENTO_PRODUCTO = p.dp, PRECIO_UM_NETO = p.pu_neto, PRECIO_UM_IVA = p.pu_iva,
           VALOR_BRUTO = p.vb, VALOR_DESCUENTO_P = p.vdp, VALOR_DESCUENTO_C = p.vdc, VALOR_NETO = p.vn,
           VALOR_IVA = p.vi, VALOR_TOTAL = p.vt
      FROM public.fa_precios(f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.FECHA_FACTURA, f.CODIGO_MONEDA, f.CODIGO_NIVEL_PRECIO,
                             f.PORCENTAJE_IVA, f.EXPORTACION, f.DESCUENTO_TRANSACCION, f.TASA_MONEDA_BASE,
                             (SELECT jsonb_agg(jsonb_build_object('producto', x.CODIGO_PRODUCTO, 'um', x.CODIGO_UM,
                                                                  'cantidad', x.CANTIDAD_UM, 'orden', x.CORR_INGRESO))
                                FROM public.FA_FACTURA_DET x
                               WHERE x.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND x.CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
                                 AND x.CODIGO_SERIE = f.CODIGO_SERIE AND x.NUMERO_FACTURA = f.NUMERO_FACTURA
                                 AND (p_codigo_producto IS NULL
                                      OR (x.CODIGO_PRODUCTO = p_codigo_producto AND x.CODIGO_UM = p_codigo_um::bpchar)))) p
     WHERE d.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
       AND d.CODIGO_SERIE = f.CODIGO_SERIE AND d.NUMERO_FACTURA = f.NUMERO_FACTURA
       AND d.CODIGO_PRODUCTO = p.producto AND d.CODIGO_UM = p.um::bpchar;
END $$;

-- The values of a sales document's header as the forms send them (an invoice's, an order's),
-- checked in the conventional order and returned in their one form; p_de names the document in
-- the messages ('de la factura', 'del pedido').
CREATE OR REPLACE FUNCTION fa_valida_encabezado(
    p_codigo_empresa              char(5),
    p_de                          text,
    INOUT p_fecha                 date,
    INOUT p_fecha_contabilidad    date,
    INOUT p_exportacion           text,
    INOUT p_porcentaje_iva        numeric,
    INOUT p_descuento_cliente     numeric,
    INOUT p_descuento_dispositivo numeric,
    INOUT p_descuento_transaccion numeric,
    INOUT p_codigo_cliente        numeric,
    INOUT p_codigo_condicion      text,
    INOUT p_codigo_nivel_precio   text,
    INOUT p_codigo_vendedor       text,
    INOUT p_codigo_moneda         text,
    INOUT p_tasa_cliente          numeric,
    INOUT p_tasa_moneda_base      numeric,
    INOUT p_tasa_dolar            numeric,
    INOUT p_monto_efectivo        numeric)
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_tasa numeric;
BEGIN
    IF p_fecha IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar la fecha %', p_de;
    END IF;
    PERFORM kvl_valida_fecha(p_fecha, 'la fecha ' || p_de);
    PERFORM kvl_valida_fecha(p_fecha_contabilidad, 'la fecha de contabilización');
    IF p_fecha_contabilidad IS NULL
       AND EXISTS (SELECT 1 FROM FA_PARAMETRO WHERE CODIGO_EMPRESA = p_codigo_empresa AND INFORMACION_CONTABLE = 'S') THEN
        RAISE EXCEPTION 'Debe ingresar la fecha de contabilización';
    END IF;
    p_exportacion := kvl_valida_opcion(p_exportacion, ARRAY['N', 'S'], 'N',
                                       'El destino ' || p_de || ' debe ser N (nacional) o S (exportación)');
    p_porcentaje_iva := kvl_valida_porcentaje(p_porcentaje_iva, 'el porcentaje de IVA');
    p_descuento_cliente := kvl_valida_porcentaje(p_descuento_cliente, 'el descuento del cliente');
    p_descuento_dispositivo := kvl_valida_porcentaje(p_descuento_dispositivo, 'el descuento del dispositivo');
    -- The form sends the sum it shows; without it the document applies the sum itself.
    p_descuento_transaccion := kvl_valida_porcentaje(coalesce(p_descuento_transaccion, p_descuento_cliente + p_descuento_dispositivo),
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
    p_tasa_moneda_base := kvl_valida_tasa(p_tasa_moneda_base, v_tasa, 'la tasa de la moneda');
    p_tasa_cliente := kvl_valida_tasa(p_tasa_cliente, 1, 'la tasa de la moneda del cliente');
    p_tasa_dolar := kvl_valida_tasa(p_tasa_dolar, 1, 'la tasa del dólar');
    p_monto_efectivo := kvl_valida_efectivo(p_monto_efectivo);
END $$;

-- ---------------------------------------------------------------------------------------------
-- The procedures that enter, post and annul invoices, and those that post stock, plan their
-- lookups with enable_seqscan off: a session keeps the plans it made while the documents' and
-- movements' tables were nearly empty, and a sequential scan chosen then would read the whole
-- table on every later call. Every lookup they make has its index; the few that read a small
-- catalogue whole cost what they did, and jit is off so the penalty of such a plan compiles nothing.

-- The header of an invoice: 1 creates it pending with the login and the date of its creation
-- (a number the series already has, whatever its state, is refused: the user types another);
-- 3 changes a pending invoice's data and, when a value the prices depend on changed, prices its
-- lines again; 2 deletes a pending invoice with its rows. A posted or annulled invoice is final.
-- Runs as the owner: the caller's company and right, the series the office numbers and the
-- invoice's state are checked here, once, rather than by the tables' triggers on each row.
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
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp
SET enable_seqscan = off
SET jit = off AS $$
DECLARE
    v_llave  record;
    v_estado char(1);
    v_creador text;
    v_tabla  text;
BEGIN
    PERFORM public.kvl_exige('empresa', p_codigo_empresa);
    PERFORM kvl_valida_modo(p_modo_abc);
    -- A pending invoice is registered by its operators, and changed by them or by the authorisers
    -- (the invoice form opens Modificar to either).
    IF p_modo_abc = 1 THEN
        PERFORM fa_valida_opera_facturas();
    ELSE
        PERFORM fa_valida_opera_o_autoriza('Usted no posee acceso para operar facturas');
    END IF;
    v_llave := fa_valida_llave(p_codigo_empresa, p_codigo_sucursal, p_codigo_serie, p_numero_factura);

    IF p_modo_abc <> 1 THEN
        SELECT ESTADO_FACTURA, USUARIO_CREACION INTO v_estado, v_creador
          FROM FA_FACTURA_ENC
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_llave.sucursal::bpchar
           AND CODIGO_SERIE = v_llave.serie::bpchar AND NUMERO_FACTURA = p_numero_factura
           FOR UPDATE;
        PERFORM fa_valida_pendiente(v_estado, p_numero_factura, CASE p_modo_abc WHEN 2 THEN 'eliminar' ELSE 'modificar' END);
        PERFORM kvl_exige_creador('fa_factura_enc', v_creador, CASE p_modo_abc WHEN 2 THEN 'eliminar' ELSE 'modificar' END);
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

    SELECT * INTO p_fecha_factura, p_fecha_contabilidad, p_exportacion, p_porcentaje_iva, p_descuento_cliente,
                  p_descuento_dispositivo, p_descuento_transaccion, p_codigo_cliente, p_codigo_condicion,
                  p_codigo_nivel_precio, p_codigo_vendedor, p_codigo_moneda, p_tasa_cliente, p_tasa_moneda_base,
                  p_tasa_dolar, p_monto_efectivo
      FROM fa_valida_encabezado(p_codigo_empresa, 'de la factura', p_fecha_factura, p_fecha_contabilidad, p_exportacion,
                                p_porcentaje_iva, p_descuento_cliente, p_descuento_dispositivo, p_descuento_transaccion,
                                p_codigo_cliente, p_codigo_condicion, p_codigo_nivel_precio, p_codigo_vendedor,
                                p_codigo_moneda, p_tasa_cliente, p_tasa_moneda_base, p_tasa_dolar, p_monto_efectivo);

    IF p_modo_abc = 1 THEN
        -- The office numbers only the series no till of the branch names, whoever saves.
        PERFORM kvl_valida_serie_numera(p_codigo_empresa, v_llave.sucursal, v_llave.serie, 'C');
        IF EXISTS (SELECT 1 FROM FA_FACTURA_ENC
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_llave.sucursal::bpchar
                      AND CODIGO_SERIE = v_llave.serie::bpchar AND NUMERO_FACTURA = p_numero_factura) THEN
            RAISE EXCEPTION 'La factura % ya existe en la serie %, ingrese otro número', p_numero_factura, v_llave.serie;
        END IF;
        -- The headers' sums trigger sums what a login wrote under the key before its header (its
        -- own lines or payments): a claim the caller set that they are written is not taken here.
        PERFORM pg_catalog.set_config('kvl.fa_sumas_escritas', '', true);
        -- Another user may have saved the same number meanwhile: the key's conflict is looked at
        -- without a subtransaction (an exception block) for every new invoice.
        INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA,
                                    FECHA_CONTABILIDAD, ESTADO_FACTURA, USUARIO_CREACION, FECHA_CREACION, EXPORTACION,
                                    PORCENTAJE_IVA, DESCUENTO_CLIENTE, DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION,
                                    CODIGO_CLIENTE, CODIGO_CONDICION, CODIGO_NIVEL_PRECIO, CODIGO_VENDEDOR, CODIGO_MONEDA,
                                    TASA_MONEDA_BASE, TASA_CLIENTE, TASA_DOLAR, MONTO_EFECTIVO, ORIGEN_FACTURA)
        VALUES (p_codigo_empresa, v_llave.sucursal, v_llave.serie, p_numero_factura, p_fecha_factura, p_fecha_contabilidad,
                'P', session_user, public.kvl_momento(), p_exportacion, p_porcentaje_iva, p_descuento_cliente,
                p_descuento_dispositivo, p_descuento_transaccion, p_codigo_cliente, p_codigo_condicion,
                p_codigo_nivel_precio, p_codigo_vendedor, p_codigo_moneda, p_tasa_moneda_base, p_tasa_cliente,
                p_tasa_dolar, p_monto_efectivo, 'C')
        ON CONFLICT DO NOTHING;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'La factura % ya existe en la serie %, ingrese otro número', p_numero_factura, v_llave.serie;
        END IF;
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

-- The lines given to an invoice, numbered in the order given, with their codes in their one form
-- and what the database knows of each: whether the product exists and its state, the unit's
-- factor and the decimals the product's type allows. Plain SQL without SET clauses, so the
-- planner inlines it.
CREATE OR REPLACE FUNCTION fa_lineas_factura(
    p_codigo_empresa char(5), p_codigo_producto text[], p_codigo_um text[], p_cantidad numeric[])
RETURNS TABLE (LINEA bigint, CODIGO_PRODUCTO text, CODIGO_UM text, CANTIDAD numeric, FACTOR numeric, DECIMALES integer,
               ESTADO char(1), PRODUCTO_EXISTE boolean, PRODUCTO_DADO text, UM_DADA text)
LANGUAGE sql STABLE AS $$
    -- The codes are put in their one form once, before any join compares them.
    WITH l AS MATERIALIZED (
        SELECT n, producto, um, cantidad,
               pg_catalog.upper(pg_catalog.btrim(normalize(producto, NFC))) AS cp,
               pg_catalog.upper(pg_catalog.btrim(normalize(um, NFC))) AS cm
          FROM unnest(p_codigo_producto, p_codigo_um, p_cantidad) WITH ORDINALITY AS x(producto, um, cantidad, n))
    SELECT l.n, l.cp, l.cm, l.cantidad, pu.FACTOR_CONVERSION, t.DECIMAL_EN_CANTIDAD::integer, pr.ESTADO_PRODUCTO,
           pr.CODIGO_PRODUCTO IS NOT NULL, l.producto, l.um
      FROM l
      LEFT JOIN public.IN_PRODUCTO pr ON pr.CODIGO_EMPRESA = p_codigo_empresa AND pr.CODIGO_PRODUCTO = l.cp
      LEFT JOIN public.IN_TIPO_PRODUCTO t ON t.CODIGO_EMPRESA = pr.CODIGO_EMPRESA AND t.CODIGO_TIPO_PROD = pr.CODIGO_TIPO_PROD
      LEFT JOIN public.IN_PRODUCTO_UM pu
        ON pu.CODIGO_EMPRESA = p_codigo_empresa AND pu.CODIGO_PRODUCTO = l.cp AND pu.CODIGO_UM = l.cm::pg_catalog.bpchar
$$;

-- What the lines given leave of each product and unit: the quantity of its last line (a key given
-- twice keeps its last), in stock units too, and the positions of its first and last lines.
CREATE OR REPLACE FUNCTION fa_lineas_finales(
    p_codigo_empresa char(5), p_codigo_producto text[], p_codigo_um text[], p_cantidad numeric[])
RETURNS TABLE (CODIGO_PRODUCTO text, CODIGO_UM text, CANTIDAD numeric, CANTIDAD_ST numeric, PRIMERA bigint, ULTIMA bigint)
LANGUAGE sql STABLE AS $$
    SELECT DISTINCT ON (l.CODIGO_PRODUCTO, l.CODIGO_UM)
           l.CODIGO_PRODUCTO, l.CODIGO_UM, l.CANTIDAD, pg_catalog.round(l.CANTIDAD * l.FACTOR, 5),
           min(l.LINEA) OVER (PARTITION BY l.CODIGO_PRODUCTO, l.CODIGO_UM), l.LINEA
      FROM public.fa_lineas_factura(p_codigo_empresa, p_codigo_producto, p_codigo_um, p_cantidad) l
     ORDER BY l.CODIGO_PRODUCTO, l.CODIGO_UM, l.LINEA DESC
$$;

-- What fa_lineas_finales gives, from lines already read (codes in their one form, quantity and
-- factor, in the order given), without reading the products again.
CREATE OR REPLACE FUNCTION fa_finales_de(
    p_codigo_producto text[], p_codigo_um text[], p_cantidad numeric[], p_factor numeric[])
RETURNS TABLE (CODIGO_PRODUCTO text, CODIGO_UM text, CANTIDAD numeric, CANTIDAD_ST numeric, PRIMERA bigint, ULTIMA bigint)
LANGUAGE sql IMMUTABLE AS $$
    SELECT DISTINCT ON (l.producto, l.um)
           l.producto, l.um, l.cantidad, pg_catalog.round(l.cantidad * l.factor, 5),
           min(l.n) OVER (PARTITION BY l.producto, l.um), l.n
      FROM unnest(p_codigo_producto, p_codigo_um, p_cantidad, p_factor) WITH ORDINALITY AS l(producto, um, cantidad, factor, n)
     ORDER BY l.producto, l.um, l.n DESC
$$;

-- The lines of a pending invoice, saved together: the line of each product and unit takes the
-- quantity given (created when the invoice has none, with the next correlative in the order
-- given); a quantity of 0 removes the line, as a row emptied in the grid means; a key given twice
-- keeps its last quantity. The prices come from the header just saved in the same transaction, so
-- the header's values the form repeats here are not read; the database numbers the lines, so the
-- correlatives the form sends are not read either. The checks on the document run once; each line
-- is checked as abc_FA_FACTURA_DET always checked it, all of them at once, and the first refused
-- line (in the order given) is refused with its own message, its position in the detail
-- ("línea N"), and nothing is saved. Each line is read and priced once, by the check; the new
-- lines are written from what it found.
-- Runs as the owner, as the header's procedure does: the caller's company and right and the
-- invoice's state (its header locked) are checked here rather than by the triggers on each line.
-- Its statements take the session's generic plans: the check inlines the lines' SQL functions
-- (fa_lineas_factura, fa_precio_producto, fa_valores_linea, the code checks), and a plan made for
-- a call's arrays came out cheaper than the generic one (whose arrays have no known length), so
-- every call planned the check again, parsing those functions' bodies each time, for the plan the
-- generic one is: each line's rows reached by their keys.
CREATE OR REPLACE FUNCTION abc_FA_FACTURA_LINEAS(
    p_codigo_empresa  char(5),
    p_codigo_sucursal text,
    p_codigo_serie    text      DEFAULT NULL,
    p_numero_factura  numeric   DEFAULT NULL,
    p_codigo_cliente  numeric   DEFAULT NULL,
    p_codigo_moneda   text      DEFAULT NULL,
    p_fecha_factura   date      DEFAULT NULL,
    p_exportacion     text      DEFAULT NULL,
    p_codigo_nivel    text      DEFAULT NULL,
    p_descuento_tran  numeric   DEFAULT NULL,
    p_codigo_producto text[]    DEFAULT NULL,
    p_codigo_um       text[]    DEFAULT NULL,
    p_cantidad_um     numeric[] DEFAULT NULL,
    p_corr_ingreso    numeric[] DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp
SET enable_seqscan = off
SET jit = off
SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    f           FA_FACTURA_ENC;
    v_lineas    integer;
    v_lista     char(5);
    v_iva_en    boolean;
    v_margen    boolean;
    v_nivel     char(5);
    v_linea     integer;
    v_borra     boolean;
    v_habia     boolean;
    v_productos text[];
    v_ums       text[];
    v_cantidad  numeric[];
    v_st        numeric[];
    v_corr      integer[];
    v_ultima    bigint[];
    -- Each line given, in the order given: its refusal, its codes, quantity and factor as read, and
    -- its price.
    l_error     text[];
    l_producto  text[];
    l_um        text[];
    l_cantidad  numeric[];
    l_factor    numeric[];
    l_pu        numeric[];
    l_dp        numeric[];
    l_pu_neto   numeric[];
    l_pu_iva    numeric[];
    l_vb        numeric[];
    l_vdp       numeric[];
    l_vdc       numeric[];
    l_vn        numeric[];
    l_vi        numeric[];
    l_vt        numeric[];
BEGIN
    PERFORM public.kvl_exige('empresa', p_codigo_empresa);
    PERFORM fa_valida_opera_o_autoriza('Usted no posee acceso para operar facturas');
    v_lineas := coalesce(cardinality(p_codigo_producto), 0);
    f := fa_factura_bloqueada(p_codigo_empresa, p_codigo_sucursal, p_codigo_serie, p_numero_factura);
    PERFORM fa_valida_pendiente(f.ESTADO_FACTURA, p_numero_factura, 'modificar');
    PERFORM kvl_exige_creador('fa_factura_enc', f.USUARIO_CREACION, 'modificar');
    -- The header's percentage that the caller repeats here is not read, but a bad one is refused.
    PERFORM kvl_valida_porcentaje(p_descuento_tran, 'el descuento aplicado en la transacción');
    IF coalesce(cardinality(p_codigo_um), 0) <> v_lineas OR coalesce(cardinality(p_cantidad_um), 0) <> v_lineas
       OR coalesce(cardinality(p_corr_ingreso), v_lineas) <> v_lineas THEN
        RAISE EXCEPTION 'Cada línea de la factura debe traer su producto, unidad de medida y cantidad';
    END IF;
    IF v_lineas = 0 THEN
        RETURN;
    END IF;

    SELECT v.lista, v.iva_en, v.margen INTO v_lista, v_iva_en, v_margen
      FROM fa_lista_en_vigor(f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.FECHA_FACTURA) v;
    v_nivel := fa_nivel_precio(f.CODIGO_EMPRESA, f.CODIGO_NIVEL_PRECIO);
    -- Each line's checks in the order a single line is checked, a line seeing the invoice as the
    -- lines before it leave it; the first refused line speaks. What each line was read and priced
    -- at is kept for the writes, each in an array in the order given: the lines are sorted once,
    -- for one window whose frame is all of them, rather than once for each array (the first row
    -- of the window carries them all).
    SELECT min(c.LINEA) FILTER (WHERE c.error IS NOT NULL) OVER w, array_agg(c.error) OVER w,
           array_agg(c.CODIGO_PRODUCTO) OVER w, array_agg(c.CODIGO_UM) OVER w, array_agg(c.CANTIDAD) OVER w,
           array_agg(c.FACTOR) OVER w, array_agg(c.pu) OVER w, array_agg(c.dp) OVER w, array_agg(c.pu_neto) OVER w,
           array_agg(c.pu_iva) OVER w, array_agg(c.vb) OVER w, array_agg(c.vdp) OVER w, array_agg(c.vdc) OVER w,
           array_agg(c.vn) OVER w, array_agg(c.vi) OVER w, array_agg(c.vt) OVER w
      INTO v_linea, l_error, l_producto, l_um, l_cantidad, l_factor, l_pu, l_dp, l_pu_neto, l_pu_iva, l_vb, l_vdp, l_vdc,
           l_vn, l_vi, l_vt
      FROM (SELECT l.LINEA, l.CODIGO_PRODUCTO, l.CODIGO_UM, l.CANTIDAD, l.FACTOR, p.*, CASE
               WHEN kvl_es_invisible(l.PRODUCTO_DADO) THEN 'Debe ingresar el código del producto'
               WHEN kvl_tiene_control(l.PRODUCTO_DADO) THEN 'El código del producto contiene caracteres no válidos'
               WHEN length(l.CODIGO_PRODUCTO) > 30 THEN 'El código del producto no puede tener más de 30 caracteres'
               WHEN NOT l.PRODUCTO_EXISTE THEN format('El producto %s no existe', l.CODIGO_PRODUCTO)
               WHEN kvl_es_invisible(l.UM_DADA) THEN 'Debe ingresar el código de la unidad de medida'
               WHEN kvl_tiene_control(l.UM_DADA) THEN 'El código de la unidad de medida contiene caracteres no válidos'
               WHEN length(l.CODIGO_UM) > 5 THEN 'El código de la unidad de medida no puede tener más de 5 caracteres'
               WHEN l.FACTOR IS NULL THEN format('El producto %s no tiene la unidad de medida %s', l.CODIGO_PRODUCTO, l.CODIGO_UM)
               WHEN l.CANTIDAD IS NULL THEN format('Debe ingresar la cantidad del producto %s', l.CODIGO_PRODUCTO)
               WHEN l.CANTIDAD IN ('NaN', 'Infinity', '-Infinity') THEN 'La cantidad no es un número válido'
               WHEN l.CANTIDAD < 0 THEN format('La cantidad del producto %s no puede ser negativa', l.CODIGO_PRODUCTO)
               WHEN l.CANTIDAD >= 10000000000 THEN 'La cantidad no puede ser mayor a 9999999999.99999'
               WHEN round(l.CANTIDAD * l.FACTOR, 5) >= 10000000000
                   THEN 'La cantidad en unidades de existencia no puede ser mayor a 9999999999.99999'
               WHEN l.DECIMALES IS NOT NULL AND l.CANTIDAD <> round(l.CANTIDAD, l.DECIMALES)
                   THEN format('La cantidad del producto %s admite como máximo %s %s', rtrim(l.CODIGO_PRODUCTO), l.DECIMALES,
                               CASE l.DECIMALES WHEN 1 THEN 'decimal' ELSE 'decimales' END)
               WHEN l.CANTIDAD = 0 THEN NULL
               WHEN NOT l.existe AND l.ESTADO <> 'A' THEN format('El producto %s está inactivo', l.CODIGO_PRODUCTO)
               WHEN v_lista IS NULL THEN fa_mensaje_sin_lista(f.CODIGO_SUCURSAL, f.FECHA_FACTURA)
               WHEN p.pu IS NULL THEN fa_mensaje_sin_precio(l.CODIGO_PRODUCTO, l.CODIGO_UM, f.CODIGO_MONEDA, v_nivel, v_lista)
               END AS error
              FROM (SELECT x.*,
                           -- A key given before exists as its last line left it.
                           CASE WHEN lag(x.LINEA) OVER w IS NULL
                                THEN EXISTS (SELECT 1 FROM FA_FACTURA_DET d
                                              WHERE d.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
                                                AND d.CODIGO_SERIE = f.CODIGO_SERIE AND d.NUMERO_FACTURA = f.NUMERO_FACTURA
                                                AND d.CODIGO_PRODUCTO = x.CODIGO_PRODUCTO AND d.CODIGO_UM = x.CODIGO_UM::bpchar)
                                ELSE lag(x.CANTIDAD) OVER w <> 0 END AS existe
                      FROM fa_lineas_factura(f.CODIGO_EMPRESA, p_codigo_producto, p_codigo_um, p_cantidad_um) x
                    WINDOW w AS (PARTITION BY x.CODIGO_PRODUCTO, x.CODIGO_UM ORDER BY x.LINEA)) l
              LEFT JOIN LATERAL fa_precio_producto(f.CODIGO_EMPRESA, v_lista, v_iva_en, v_margen, v_nivel,
                                                   f.CODIGO_MONEDA, f.PORCENTAJE_IVA, f.EXPORTACION, f.DESCUENTO_TRANSACCION,
                                                   f.TASA_MONEDA_BASE, l.CODIGO_PRODUCTO, l.CODIGO_UM, l.CANTIDAD) p ON true) c
    WINDOW w AS (ORDER BY c.LINEA ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING)
    LIMIT 1;
    -- The lines are numbered 1, 2, ... in the order given: a line's number is its place in the arrays.
    IF v_linea IS NOT NULL THEN
        RAISE EXCEPTION '%', l_error[v_linea] USING DETAIL = 'línea ' || v_linea;
    END IF;

    -- The new lines and their correlatives, from the invoice as it is before any is written: the
    -- k-th new line takes one more than the largest of the lines standing when it comes (those not
    -- yet removed by an earlier line) and of the new lines before it, as the lines saved one by one
    -- would number it.
    WITH l AS MATERIALIZED (
        SELECT * FROM fa_finales_de(l_producto, l_um, l_cantidad, l_factor)),
    e AS MATERIALIZED (
        SELECT d.CODIGO_PRODUCTO, d.CODIGO_UM, d.CORR_INGRESO, l.ULTIMA AS borrada_en
          FROM FA_FACTURA_DET d
          LEFT JOIN l ON l.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO AND l.CODIGO_UM::bpchar = d.CODIGO_UM AND l.CANTIDAD = 0
         WHERE d.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
           AND d.CODIGO_SERIE = f.CODIGO_SERIE AND d.NUMERO_FACTURA = f.NUMERO_FACTURA),
    n AS (
        SELECT l.*, row_number() OVER (ORDER BY l.PRIMERA) AS k
          FROM l
         WHERE l.CANTIDAD <> 0
           AND NOT EXISTS (SELECT 1 FROM e WHERE e.CODIGO_PRODUCTO = l.CODIGO_PRODUCTO AND e.CODIGO_UM = l.CODIGO_UM::bpchar)),
    t AS (
        SELECT n.*, greatest((SELECT max(e.CORR_INGRESO) FROM e WHERE e.borrada_en IS NULL),
                             (SELECT max(e.CORR_INGRESO) FROM e WHERE e.borrada_en > n.PRIMERA), 0) - n.k AS holgura
          FROM n)
    SELECT (SELECT bool_or(l.CANTIDAD = 0) FROM l), (SELECT count(*) > 0 FROM e),
           array_agg(c.CODIGO_PRODUCTO ORDER BY c.k), array_agg(c.CODIGO_UM ORDER BY c.k),
           array_agg(c.CANTIDAD ORDER BY c.k), array_agg(c.CANTIDAD_ST ORDER BY c.k), array_agg(c.corr ORDER BY c.k),
           array_agg(c.ULTIMA ORDER BY c.k)
      INTO v_borra, v_habia, v_productos, v_ums, v_cantidad, v_st, v_corr, v_ultima
      FROM (SELECT t.*, (t.k + 1 + max(t.holgura) OVER (ORDER BY t.k))::integer AS corr FROM t) c;

    IF v_borra AND v_habia THEN
        DELETE FROM FA_FACTURA_DET d
         USING fa_finales_de(l_producto, l_um, l_cantidad, l_factor) l
         WHERE d.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
           AND d.CODIGO_SERIE = f.CODIGO_SERIE AND d.NUMERO_FACTURA = f.NUMERO_FACTURA
           AND d.CODIGO_PRODUCTO = l.CODIGO_PRODUCTO AND d.CODIGO_UM = l.CODIGO_UM::bpchar AND l.CANTIDAD = 0;
    END IF;
    IF v_habia THEN
        UPDATE FA_FACTURA_DET d
           SET CANTIDAD_UM = l.CANTIDAD, CANTIDAD_ST = l.CANTIDAD_ST, PRECIO_UM = l.pu, DESCUENTO_PRODUCTO = l.dp,
               PRECIO_UM_NETO = l.pu_neto, PRECIO_UM_IVA = l.pu_iva, VALOR_BRUTO = l.vb, VALOR_DESCUENTO_P = l.vdp,
               VALOR_DESCUENTO_C = l.vdc, VALOR_NETO = l.vn, VALOR_IVA = l.vi, VALOR_TOTAL = l.vt
          FROM (SELECT x.*, l_pu[x.ULTIMA::integer] AS pu, l_dp[x.ULTIMA::integer] AS dp, l_pu_neto[x.ULTIMA::integer] AS pu_neto,
                       l_pu_iva[x.ULTIMA::integer] AS pu_iva, l_vb[x.ULTIMA::integer] AS vb, l_vdp[x.ULTIMA::integer] AS vdp, l_vdc[x.ULTIMA::integer] AS vdc,
                       l_vn[x.ULTIMA::integer] AS vn, l_vi[x.ULTIMA::integer] AS vi, l_vt[x.ULTIMA::integer] AS vt
                  FROM fa_finales_de(l_producto, l_um, l_cantidad, l_factor) x) l
         WHERE d.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
           AND d.CODIGO_SERIE = f.CODIGO_SERIE AND d.NUMERO_FACTURA = f.NUMERO_FACTURA
           AND d.CODIGO_PRODUCTO = l.CODIGO_PRODUCTO AND d.CODIGO_UM = l.CODIGO_UM::bpchar AND l.CANTIDAD <> 0;
    END IF;
    IF v_productos IS NULL THEN
        RETURN;
    END IF;
    -- The lines' reference to their header (deferred for the stores' consolidation, which writes
    -- lines first) is checked here, under this function's plan settings, not at commit under the
    -- session's.
    SET CONSTRAINTS public.fa_factura_det_codigo_empresa_codigo_sucursal_codigo_serie_fkey IMMEDIATE;
    INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, CODIGO_UM,
                                CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, PRECIO_UM, DESCUENTO_PRODUCTO, PRECIO_UM_NETO,
                                PRECIO_UM_IVA, VALOR_BRUTO, VALOR_DESCUENTO_P, VALOR_DESCUENTO_C, VALOR_NETO, VALOR_IVA,
                                VALOR_TOTAL)
    SELECT f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.CODIGO_SERIE, f.NUMERO_FACTURA, n.producto, n.um, n.corr, n.cantidad, n.st,
           l_pu[n.ultima::integer], l_dp[n.ultima::integer], l_pu_neto[n.ultima::integer], l_pu_iva[n.ultima::integer], l_vb[n.ultima::integer], l_vdp[n.ultima::integer],
           l_vdc[n.ultima::integer], l_vn[n.ultima::integer], l_vi[n.ultima::integer], l_vt[n.ultima::integer]
      FROM unnest(v_productos, v_ums, v_cantidad, v_st, v_corr, v_ultima) AS n(producto, um, cantidad, st, corr, ultima);
    SET CONSTRAINTS public.fa_factura_det_codigo_empresa_codigo_sucursal_codigo_serie_fkey DEFERRED;
END $$;

-- One line of a pending invoice, as the lines saved together are.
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
RETURNS void LANGUAGE sql
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT public.abc_FA_FACTURA_LINEAS(p_codigo_empresa, p_codigo_sucursal, p_codigo_serie, p_numero_factura, p_codigo_cliente,
                                        p_codigo_moneda, p_fecha_factura, p_exportacion, p_codigo_nivel, p_descuento_tran,
                                        ARRAY[p_codigo_producto], ARRAY[p_codigo_um], ARRAY[p_cantidad_um], ARRAY[p_corr_ingreso])
$$;

-- ---------------------------------------------------------------------------------------------
-- What the database keeps whoever writes: the header's totals are the sums of its lines and its
-- payment sums the sums of its payment rows (0 without rows), after any statement on them. They
-- run as the owner, so they also bring a posted invoice's sums to its rows (the stores'
-- consolidation writes the header of a posted invoice after its rows), which no login may touch.

-- The lines' sums of one invoice are written by fa_suma_sentencia itself, in the trigger's own
-- call: no call of an owner's function of their own, with its search path set and undone, at
-- every statement on a form's lines.
DROP FUNCTION IF EXISTS fa_suma_lineas(char, char, char, numeric);

-- The headers of the invoices the arrays name (their row and key), each found by its key and
-- not by a join planned from the table's size; none for a key without its header.
CREATE OR REPLACE FUNCTION fa_encabezados(p_emp char(5)[], p_suc char(5)[], p_ser char(3)[], p_num numeric[])
RETURNS TABLE (fila tid, CODIGO_EMPRESA char(5), CODIGO_SUCURSAL char(5), CODIGO_SERIE char(3), NUMERO_FACTURA numeric)
LANGUAGE sql STABLE AS $$
    SELECT h.ctid, h.CODIGO_EMPRESA, h.CODIGO_SUCURSAL, h.CODIGO_SERIE, h.NUMERO_FACTURA
      FROM unnest(p_emp, p_suc, p_ser, p_num) AS k(e, s, se, n)
     CROSS JOIN LATERAL (
           SELECT y.ctid, y.CODIGO_EMPRESA, y.CODIGO_SUCURSAL, y.CODIGO_SERIE, y.NUMERO_FACTURA
             FROM public.FA_FACTURA_ENC y
            WHERE y.CODIGO_EMPRESA = k.e AND y.CODIGO_SUCURSAL = k.s AND y.CODIGO_SERIE = k.se AND y.NUMERO_FACTURA = k.n
           OFFSET 0) h
$$;

-- An invoice's payment sums: its cheques, cards and other payments, 0 where it has none. Inlined
-- into its callers' queries, each table read by the invoice's key.
CREATE OR REPLACE FUNCTION fa_pagos_factura(
    p_codigo_empresa char(5), p_codigo_sucursal char(5), p_codigo_serie char(3), p_numero_factura numeric)
RETURNS TABLE (mc numeric, mt numeric, mo numeric) LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT sum(c.MONTO_CHEQUE) FROM public.FA_FACTURA_CHEQUE c
                      WHERE c.CODIGO_EMPRESA = p_codigo_empresa AND c.CODIGO_SUCURSAL = p_codigo_sucursal
                        AND c.CODIGO_SERIE = p_codigo_serie AND c.NUMERO_FACTURA = p_numero_factura), 0),
           coalesce((SELECT sum(t.MONTO_TC) FROM public.FA_FACTURA_TC t
                      WHERE t.CODIGO_EMPRESA = p_codigo_empresa AND t.CODIGO_SUCURSAL = p_codigo_sucursal
                        AND t.CODIGO_SERIE = p_codigo_serie AND t.NUMERO_FACTURA = p_numero_factura), 0),
           coalesce((SELECT sum(o.MONTO_OTRO) FROM public.FA_FACTURA_OTROS o
                      WHERE o.CODIGO_EMPRESA = p_codigo_empresa AND o.CODIGO_SUCURSAL = p_codigo_sucursal
                        AND o.CODIGO_SERIE = p_codigo_serie AND o.NUMERO_FACTURA = p_numero_factura), 0)
$$;

-- The sums of the lines (TG_ARGV[0] 'LINEAS') or of the payment rows ('PAGOS') follow each
-- statement on them, once per invoice the statement touched (the invoices its rows leave and
-- join), in one update for all of them. Rows written before their header (the stores'
-- consolidation) have no header to sum into yet: the header sums them as it comes. Runs as the
-- owner.
CREATE OR REPLACE FUNCTION fa_suma_sentencia() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp
-- Every table is read by a key: a table taken for small must not be read whole once per row.
SET enable_seqscan = off AS $$
DECLARE
    v_emp char(5)[];
    v_suc char(5)[];
    v_ser char(3)[];
    v_num numeric[];
BEGIN
    -- The invoices the statement touched.
    IF TG_OP = 'INSERT' THEN
        SELECT array_agg(k.e), array_agg(k.s), array_agg(k.se), array_agg(k.n) INTO v_emp, v_suc, v_ser, v_num
          FROM (SELECT DISTINCT CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA FROM nuevas) k(e, s, se, n);
    ELSIF TG_OP = 'DELETE' THEN
        SELECT array_agg(k.e), array_agg(k.s), array_agg(k.se), array_agg(k.n) INTO v_emp, v_suc, v_ser, v_num
          FROM (SELECT DISTINCT CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA FROM viejas) k(e, s, se, n);
    ELSIF TG_ARGV[0] = 'LINEAS' THEN
        -- An update that adds to no invoice's lines what it takes from them (a line's cost written
        -- at posting, a reservation's mark) leaves every header's sums as they are.
        SELECT array_agg(k.e), array_agg(k.s), array_agg(k.se), array_agg(k.n) INTO v_emp, v_suc, v_ser, v_num
          FROM (SELECT x.CODIGO_EMPRESA, x.CODIGO_SUCURSAL, x.CODIGO_SERIE, x.NUMERO_FACTURA
                  FROM (SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, 1 AS signo, VALOR_BRUTO,
                               VALOR_DESCUENTO_P, VALOR_DESCUENTO_C, VALOR_NETO, VALOR_IVA, VALOR_TOTAL FROM nuevas
                        UNION ALL
                        SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, -1, VALOR_BRUTO,
                               VALOR_DESCUENTO_P, VALOR_DESCUENTO_C, VALOR_NETO, VALOR_IVA, VALOR_TOTAL FROM viejas) x
                 GROUP BY x.CODIGO_EMPRESA, x.CODIGO_SUCURSAL, x.CODIGO_SERIE, x.NUMERO_FACTURA
                HAVING sum(x.signo * x.VALOR_BRUTO) <> 0 OR sum(x.signo * x.VALOR_DESCUENTO_P) <> 0
                    OR sum(x.signo * x.VALOR_DESCUENTO_C) <> 0 OR sum(x.signo * x.VALOR_NETO) <> 0
                    OR sum(x.signo * x.VALOR_IVA) <> 0 OR sum(x.signo * x.VALOR_TOTAL) <> 0) k(e, s, se, n);
    ELSE
        SELECT array_agg(k.e), array_agg(k.s), array_agg(k.se), array_agg(k.n) INTO v_emp, v_suc, v_ser, v_num
          FROM (SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA FROM nuevas
                UNION
                SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA FROM viejas) k(e, s, se, n);
    END IF;
    IF v_emp IS NULL THEN
        RETURN NULL;
    END IF;
    -- In key order, so that statements that meet lock their headers in one order: one sort of the
    -- keys gives the order all four arrays take (a form's statement touches one invoice).
    IF cardinality(v_emp) > 1 THEN
        SELECT array_agg(k.e ORDER BY k.o), array_agg(k.s ORDER BY k.o), array_agg(k.se ORDER BY k.o), array_agg(k.n ORDER BY k.o)
          INTO v_emp, v_suc, v_ser, v_num
          FROM (SELECT u.*, row_number() OVER (ORDER BY u.e, u.s, u.se, u.n) AS o
                  FROM unnest(v_emp, v_suc, v_ser, v_num) AS u(e, s, se, n)) k;
    END IF;
    -- A form's statement touches one invoice, whose key its own plan looks up; an invoice without
    -- its header sums nothing.
    IF cardinality(v_emp) = 1 AND TG_ARGV[0] = 'LINEAS' THEN
        UPDATE public.FA_FACTURA_ENC e
           SET MONTO_BRUTO = s.vb, MONTO_DESCUENTO_P = s.vdp, MONTO_DESCUENTO_C = s.vdc, MONTO_NETO = s.vn,
               MONTO_IVA = s.vi, MONTO_TOTAL = s.vt
          FROM (SELECT coalesce(sum(x.VALOR_BRUTO), 0) AS vb, coalesce(sum(x.VALOR_DESCUENTO_P), 0) AS vdp,
                       coalesce(sum(x.VALOR_DESCUENTO_C), 0) AS vdc, coalesce(sum(x.VALOR_NETO), 0) AS vn,
                       coalesce(sum(x.VALOR_IVA), 0) AS vi, coalesce(sum(x.VALOR_TOTAL), 0) AS vt
                  FROM public.FA_FACTURA_DET x
                 WHERE x.CODIGO_EMPRESA = v_emp[1] AND x.CODIGO_SUCURSAL = v_suc[1]
                   AND x.CODIGO_SERIE = v_ser[1] AND x.NUMERO_FACTURA = v_num[1]) s
         WHERE e.CODIGO_EMPRESA = v_emp[1] AND e.CODIGO_SUCURSAL = v_suc[1]
           AND e.CODIGO_SERIE = v_ser[1] AND e.NUMERO_FACTURA = v_num[1]
           AND (e.MONTO_BRUTO, e.MONTO_DESCUENTO_P, e.MONTO_DESCUENTO_C, e.MONTO_NETO, e.MONTO_IVA, e.MONTO_TOTAL)
               IS DISTINCT FROM (s.vb, s.vdp, s.vdc, s.vn, s.vi, s.vt);
        RETURN NULL;
    ELSIF TG_ARGV[0] = 'PAGOS' THEN
        UPDATE public.FA_FACTURA_ENC e
           SET MONTO_CHEQUE = s.mc, MONTO_TC = s.mt, MONTO_OTROS = s.mo
          FROM (SELECT h.fila, p.mc, p.mt, p.mo
                  FROM public.fa_encabezados(v_emp, v_suc, v_ser, v_num) h
                  CROSS JOIN LATERAL public.fa_pagos_factura(h.CODIGO_EMPRESA, h.CODIGO_SUCURSAL, h.CODIGO_SERIE,
                                                             h.NUMERO_FACTURA) p) s
         WHERE e.ctid = s.fila
           AND (e.MONTO_CHEQUE, e.MONTO_TC, e.MONTO_OTROS) IS DISTINCT FROM (s.mc, s.mt, s.mo);
        RETURN NULL;
    END IF;
    -- Each header is found by its key, and only a header found sums its lines.
    UPDATE public.FA_FACTURA_ENC e
       SET MONTO_BRUTO = s.vb, MONTO_DESCUENTO_P = s.vdp, MONTO_DESCUENTO_C = s.vdc, MONTO_NETO = s.vn,
           MONTO_IVA = s.vi, MONTO_TOTAL = s.vt
      FROM (SELECT h.fila, coalesce(l.vb, 0) AS vb, coalesce(l.vdp, 0) AS vdp, coalesce(l.vdc, 0) AS vdc,
                   coalesce(l.vn, 0) AS vn, coalesce(l.vi, 0) AS vi, coalesce(l.vt, 0) AS vt
              FROM public.fa_encabezados(v_emp, v_suc, v_ser, v_num) h
              CROSS JOIN LATERAL (
                   SELECT sum(x.VALOR_BRUTO) AS vb, sum(x.VALOR_DESCUENTO_P) AS vdp, sum(x.VALOR_DESCUENTO_C) AS vdc,
                          sum(x.VALOR_NETO) AS vn, sum(x.VALOR_IVA) AS vi, sum(x.VALOR_TOTAL) AS vt
                     FROM public.FA_FACTURA_DET x
                    WHERE x.CODIGO_EMPRESA = h.CODIGO_EMPRESA AND x.CODIGO_SUCURSAL = h.CODIGO_SUCURSAL
                      AND x.CODIGO_SERIE = h.CODIGO_SERIE AND x.NUMERO_FACTURA = h.NUMERO_FACTURA) l) s
     WHERE e.ctid = s.fila
       AND (e.MONTO_BRUTO, e.MONTO_DESCUENTO_P, e.MONTO_DESCUENTO_C, e.MONTO_NETO, e.MONTO_IVA, e.MONTO_TOTAL)
           IS DISTINCT FROM (s.vb, s.vdp, s.vdc, s.vn, s.vi, s.vt);
    RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS FA_FACTURA_DET_TOTALES ON FA_FACTURA_DET;
DROP TRIGGER IF EXISTS FA_FACTURA_DET_TOTALES_CAMBIO ON FA_FACTURA_DET;
-- Each table of an invoice's rows, with what it sums: one statement trigger per kind of change,
-- as a trigger with transition tables takes one kind.
DO $$
DECLARE
    t record;
BEGIN
    FOR t IN SELECT * FROM (VALUES ('FA_FACTURA_DET', 'LINEAS'), ('FA_FACTURA_CHEQUE', 'PAGOS'), ('FA_FACTURA_TC', 'PAGOS'),
                                   ('FA_FACTURA_OTROS', 'PAGOS')) v(tabla, sumas) LOOP
        EXECUTE format('DROP TRIGGER IF EXISTS %1$s_SUMA ON %1$s', t.tabla);
        EXECUTE format('CREATE OR REPLACE TRIGGER %1$s_SUMA_ALTA AFTER INSERT ON %1$s REFERENCING NEW TABLE AS nuevas '
                       'FOR EACH STATEMENT EXECUTE FUNCTION fa_suma_sentencia(%2$L)', t.tabla, t.sumas);
        EXECUTE format('CREATE OR REPLACE TRIGGER %1$s_SUMA_CAMBIO AFTER UPDATE ON %1$s '
                       'REFERENCING OLD TABLE AS viejas NEW TABLE AS nuevas '
                       'FOR EACH STATEMENT EXECUTE FUNCTION fa_suma_sentencia(%2$L)', t.tabla, t.sumas);
        EXECUTE format('CREATE OR REPLACE TRIGGER %1$s_SUMA_BAJA AFTER DELETE ON %1$s REFERENCING OLD TABLE AS viejas '
                       'FOR EACH STATEMENT EXECUTE FUNCTION fa_suma_sentencia(%2$L)', t.tabla, t.sumas);
    END LOOP;
END $$;
-- What the row triggers and the lines' own statement function were.
DROP FUNCTION IF EXISTS fa_mantiene_sumas();
DROP FUNCTION IF EXISTS fa_suma_pagos(char, char, char, numeric);
DROP FUNCTION IF EXISTS fa_suma_lineas_sentencia();

-- Headers written after their rows (the stores' consolidation writes the rows first) take their
-- sums, once per statement for all of them, and only where they differ; a header whose
-- price-bearing values change while pending prices its lines again.
CREATE OR REPLACE FUNCTION fa_encabezado_sumas() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp
SET enable_seqscan = off AS $$
BEGIN
    -- A header that comes with its sums at 0 and no rows under its key (a new invoice, nearly
    -- every insert) already holds what the sums below would write.
    IF NOT EXISTS (SELECT 1 FROM nuevas n
                    WHERE (n.MONTO_BRUTO, n.MONTO_DESCUENTO_P, n.MONTO_DESCUENTO_C, n.MONTO_NETO, n.MONTO_IVA, n.MONTO_TOTAL,
                           n.MONTO_CHEQUE, n.MONTO_TC, n.MONTO_OTROS) IS DISTINCT FROM (0, 0, 0, 0, 0, 0, 0, 0, 0)
                       OR EXISTS (SELECT 1 FROM public.FA_FACTURA_DET x
                                   WHERE x.CODIGO_EMPRESA = n.CODIGO_EMPRESA AND x.CODIGO_SUCURSAL = n.CODIGO_SUCURSAL
                                     AND x.CODIGO_SERIE = n.CODIGO_SERIE AND x.NUMERO_FACTURA = n.NUMERO_FACTURA)
                       OR (SELECT p.mc <> 0 OR p.mt <> 0 OR p.mo <> 0
                             FROM public.fa_pagos_factura(n.CODIGO_EMPRESA, n.CODIGO_SUCURSAL, n.CODIGO_SERIE, n.NUMERO_FACTURA) p)) THEN
        RETURN NULL;
    END IF;
    UPDATE public.FA_FACTURA_ENC e
       SET MONTO_BRUTO = s.vb, MONTO_DESCUENTO_P = s.vdp, MONTO_DESCUENTO_C = s.vdc, MONTO_NETO = s.vn, MONTO_IVA = s.vi,
           MONTO_TOTAL = s.vt, MONTO_CHEQUE = s.ch, MONTO_TC = s.tc, MONTO_OTROS = s.ot
      FROM (SELECT h.fila, coalesce(l.vb, 0) AS vb, coalesce(l.vdp, 0) AS vdp, coalesce(l.vdc, 0) AS vdc, coalesce(l.vn, 0) AS vn,
                   coalesce(l.vi, 0) AS vi, coalesce(l.vt, 0) AS vt, p.mc AS ch, p.mt AS tc, p.mo AS ot
              FROM nuevas n
              CROSS JOIN LATERAL public.fa_pagos_factura(n.CODIGO_EMPRESA, n.CODIGO_SUCURSAL, n.CODIGO_SERIE, n.NUMERO_FACTURA) p
              LEFT JOIN LATERAL (
                   SELECT sum(x.VALOR_BRUTO) AS vb, sum(x.VALOR_DESCUENTO_P) AS vdp, sum(x.VALOR_DESCUENTO_C) AS vdc,
                          sum(x.VALOR_NETO) AS vn, sum(x.VALOR_IVA) AS vi, sum(x.VALOR_TOTAL) AS vt
                     FROM public.FA_FACTURA_DET x
                    WHERE x.CODIGO_EMPRESA = n.CODIGO_EMPRESA AND x.CODIGO_SUCURSAL = n.CODIGO_SUCURSAL
                      AND x.CODIGO_SERIE = n.CODIGO_SERIE AND x.NUMERO_FACTURA = n.NUMERO_FACTURA) l ON true
              -- The header by its key, not by a join planned from the table's size.
              CROSS JOIN LATERAL (
                   SELECT y.ctid AS fila FROM public.FA_FACTURA_ENC y
                    WHERE y.CODIGO_EMPRESA = n.CODIGO_EMPRESA AND y.CODIGO_SUCURSAL = n.CODIGO_SUCURSAL
                      AND y.CODIGO_SERIE = n.CODIGO_SERIE AND y.NUMERO_FACTURA = n.NUMERO_FACTURA
                   OFFSET 0) h) s
     WHERE e.ctid = s.fila
       AND (e.MONTO_BRUTO, e.MONTO_DESCUENTO_P, e.MONTO_DESCUENTO_C, e.MONTO_NETO, e.MONTO_IVA, e.MONTO_TOTAL, e.MONTO_CHEQUE,
            e.MONTO_TC, e.MONTO_OTROS)
           IS DISTINCT FROM (s.vb, s.vdp, s.vdc, s.vn, s.vi, s.vt, s.ch, s.tc, s.ot);
    RETURN NULL;
END $$;

-- The stores' consolidation writes its headers with the sums of the rows it has just copied and
-- says so for that statement; the condition is checked as the statement's own user, so only the
-- tables' owner is believed.
DROP TRIGGER IF EXISTS FA_FACTURA_ENC_SUMAS ON FA_FACTURA_ENC;
CREATE TRIGGER FA_FACTURA_ENC_SUMAS
    AFTER INSERT ON FA_FACTURA_ENC
    REFERENCING NEW TABLE AS nuevas
    FOR EACH STATEMENT
    WHEN (coalesce(pg_catalog.current_setting('kvl.fa_sumas_escritas', true), '') <> 'S'
          OR NOT pg_catalog.has_table_privilege(current_user, 'public.in_bodega_producto'::regclass, 'UPDATE'))
    EXECUTE FUNCTION fa_encabezado_sumas();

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
-- Card numbers are kept masked whatever a client sends (kvl_enmascara_tarjeta).
CREATE OR REPLACE TRIGGER FA_FACTURA_TC_ENMASCARADA
    BEFORE INSERT OR UPDATE ON FA_FACTURA_TC
    FOR EACH ROW EXECUTE FUNCTION kvl_tarjeta_enmascarada();
DROP FUNCTION IF EXISTS fa_tarjeta_enmascarada();
DROP FUNCTION IF EXISTS fa_enmascara_tarjeta(text);

-- ---------------------------------------------------------------------------------------------
-- A till's invoices reach the centre only with its store's end of day (origin V, in the series its
-- point of sale numbers, kvl_serie_de_cajas): an office document in that series, or one that claims
-- a store's origin, would take a number the till gives and refuse the store's batch when it comes.
-- Refuses an office invoice there.
CREATE OR REPLACE FUNCTION fa_valida_serie_oficina(
    p_codigo_empresa char(5), p_codigo_sucursal char(5), p_codigo_serie char(3), p_origen char(1) DEFAULT 'C')
RETURNS void LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF p_origen IS DISTINCT FROM 'C' THEN
        RAISE EXCEPTION 'Las facturas de las tiendas llegan solo con su fin de día: la central registra facturas propias';
    END IF;
    PERFORM public.kvl_valida_serie_numera(p_codigo_empresa, p_codigo_sucursal, p_codigo_serie, 'C');
END $$;

-- ---------------------------------------------------------------------------------------------
-- A posted or annulled invoice stays as it was, whatever client a login uses: only posting and
-- annulment (running as the owner of the stock tables) change its state or what it did to stock,
-- and a login may then only count its prints. Its lines and payments are fixed with it. The
-- stores' consolidation inserts its invoices already posted, with origin V and no stock moved.
CREATE OR REPLACE FUNCTION fa_factura_protegida() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_numero text;
BEGIN
    IF TG_OP = 'INSERT' THEN
        -- Invoices of any origin arrive posted only through the owner's functions (the stores'
        -- consolidation); a login creates pending ones.
        IF NEW.EXISTENCIA_AFECTADA <> 'N' OR NEW.ESTADO_FACTURA <> 'P' THEN
            RAISE EXCEPTION 'Solo la facturación y la anulación cambian el estado de la factura %', NEW.NUMERO_FACTURA;
        END IF;
        PERFORM public.fa_valida_serie_oficina(NEW.CODIGO_EMPRESA, NEW.CODIGO_SUCURSAL, NEW.CODIGO_SERIE, NEW.ORIGEN_FACTURA);
        RETURN NEW;
    END IF;
    IF TG_OP = 'UPDATE'
       AND (NEW.CODIGO_EMPRESA, NEW.CODIGO_SUCURSAL, NEW.CODIGO_SERIE, NEW.ORIGEN_FACTURA)
           IS DISTINCT FROM (OLD.CODIGO_EMPRESA, OLD.CODIGO_SUCURSAL, OLD.CODIGO_SERIE, OLD.ORIGEN_FACTURA) THEN
        PERFORM public.fa_valida_serie_oficina(NEW.CODIGO_EMPRESA, NEW.CODIGO_SUCURSAL, NEW.CODIGO_SERIE, NEW.ORIGEN_FACTURA);
    END IF;
    v_numero := OLD.NUMERO_FACTURA::text;
    IF OLD.ESTADO_FACTURA <> 'P'
       AND (TG_OP = 'DELETE' OR to_jsonb(NEW) - 'corr_impresion' <> to_jsonb(OLD) - 'corr_impresion') THEN
        IF OLD.ESTADO_FACTURA = 'F' THEN
            RAISE EXCEPTION 'La factura % ya está facturada, IMPOSIBLE EFECTUAR LA OPERACION', v_numero;
        END IF;
        RAISE EXCEPTION 'La factura % está anulada, IMPOSIBLE EFECTUAR LA OPERACION', v_numero;
    END IF;
    IF TG_OP = 'UPDATE' AND OLD.ESTADO_FACTURA = 'P'
       AND (NEW.ESTADO_FACTURA <> 'P' OR NEW.EXISTENCIA_AFECTADA <> OLD.EXISTENCIA_AFECTADA) THEN
        RAISE EXCEPTION 'Solo la facturación y la anulación cambian el estado de la factura %', v_numero;
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;

-- The owner's functions (the sums of every line, posting, the stores' consolidation) pass: the
-- trigger is not called for them.
CREATE OR REPLACE TRIGGER FA_FACTURA_ENC_PROTEGIDA
    BEFORE INSERT OR UPDATE OR DELETE ON FA_FACTURA_ENC
    FOR EACH ROW WHEN (NOT pg_catalog.has_table_privilege(current_user, 'public.in_bodega_producto'::regclass, 'UPDATE'))
    EXECUTE FUNCTION fa_factura_protegida();

-- Row trigger of the invoices' lines: the static form of kvl_fila_de_documento_protegida for the
-- table every line the invoice form saves goes through (its statements built per row cost a third
-- of a line). A line changes only while the invoice it leaves and the one it joins are pending.
CREATE OR REPLACE FUNCTION fa_factura_fila_protegida() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_fila   public.FA_FACTURA_DET;
    v_estado char(1);
BEGIN
    FOREACH v_fila IN ARRAY ARRAY[CASE WHEN TG_OP <> 'INSERT' THEN OLD END, CASE WHEN TG_OP <> 'DELETE' THEN NEW END] LOOP
        CONTINUE WHEN v_fila IS NULL;
        v_estado := NULL;
        SELECT ESTADO_FACTURA INTO v_estado
          FROM public.FA_FACTURA_ENC
         WHERE CODIGO_EMPRESA = v_fila.CODIGO_EMPRESA AND CODIGO_SUCURSAL = v_fila.CODIGO_SUCURSAL
           AND CODIGO_SERIE = v_fila.CODIGO_SERIE AND NUMERO_FACTURA = v_fila.NUMERO_FACTURA;
        IF v_estado IS NOT NULL THEN
            PERFORM public.fa_valida_pendiente(v_estado, v_fila.NUMERO_FACTURA, 'modificar');
        END IF;
    END LOOP;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;

-- The owner's functions pass the check (posting costs every line): the lines' trigger is not called for them.
CREATE OR REPLACE TRIGGER FA_FACTURA_DET_PROTEGIDA
    BEFORE INSERT OR UPDATE OR DELETE ON FA_FACTURA_DET
    FOR EACH ROW WHEN (NOT pg_catalog.has_table_privilege(current_user, 'public.in_bodega_producto'::regclass, 'UPDATE'))
    EXECUTE FUNCTION fa_factura_fila_protegida();
CREATE OR REPLACE TRIGGER FA_FACTURA_CHEQUE_PROTEGIDA
    BEFORE INSERT OR UPDATE OR DELETE ON FA_FACTURA_CHEQUE
    FOR EACH ROW WHEN (NOT fa_es_propietario()) EXECUTE FUNCTION kvl_fila_de_documento_protegida('fa_es_propietario', 'fa_valida_pendiente', 'fa_factura_enc',
                                                                  'estado_factura', 'codigo_empresa', 'codigo_sucursal',
                                                                  'codigo_serie', 'numero_factura');
CREATE OR REPLACE TRIGGER FA_FACTURA_TC_PROTEGIDA
    BEFORE INSERT OR UPDATE OR DELETE ON FA_FACTURA_TC
    FOR EACH ROW WHEN (NOT fa_es_propietario()) EXECUTE FUNCTION kvl_fila_de_documento_protegida('fa_es_propietario', 'fa_valida_pendiente', 'fa_factura_enc',
                                                                  'estado_factura', 'codigo_empresa', 'codigo_sucursal',
                                                                  'codigo_serie', 'numero_factura');
CREATE OR REPLACE TRIGGER FA_FACTURA_OTROS_PROTEGIDA
    BEFORE INSERT OR UPDATE OR DELETE ON FA_FACTURA_OTROS
    FOR EACH ROW WHEN (NOT fa_es_propietario()) EXECUTE FUNCTION kvl_fila_de_documento_protegida('fa_es_propietario', 'fa_valida_pendiente', 'fa_factura_enc',
                                                                  'estado_factura', 'codigo_empresa', 'codigo_sucursal',
                                                                  'codigo_serie', 'numero_factura');

DROP FUNCTION IF EXISTS fa_fila_de_factura_protegida();

-- ---------------------------------------------------------------------------------------------
-- Stock. An invoice's goods leave from its branch's warehouse for invoicing (active, linked to
-- the branch, BODEGA_PARA_FACTURAR 'S'; the first by code when there are several), each product
-- from the location of that warehouse that holds most of it (the warehouse's first active
-- location when none does).

-- The warehouse for invoicing, or Null: for callers that refuse in their own words, or later.
-- In PL/pgSQL, whose plan lasts the session (as fa_nivel_precio).
CREATE OR REPLACE FUNCTION fa_bodega_para_facturar(p_codigo_empresa char(5), p_codigo_sucursal char(5))
RETURNS char(5) LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    RETURN (SELECT b.CODIGO_BODEGA
              FROM public.IN_BODEGA_SUCURSAL s
              JOIN public.IN_BODEGA b ON b.CODIGO_EMPRESA = s.CODIGO_EMPRESA AND b.CODIGO_BODEGA = s.CODIGO_BODEGA
             WHERE s.CODIGO_EMPRESA = p_codigo_empresa AND s.CODIGO_SUCURSAL = p_codigo_sucursal
               AND b.ESTADO_BODEGA = 'A' AND b.BODEGA_PARA_FACTURAR = 'S'
             ORDER BY b.CODIGO_BODEGA
             LIMIT 1);
END $$;

CREATE OR REPLACE FUNCTION fa_bodega_factura(p_codigo_empresa char(5), p_codigo_sucursal char(5))
RETURNS char(5) LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_bodega char(5) := public.fa_bodega_para_facturar(p_codigo_empresa, p_codigo_sucursal);
BEGIN
    IF v_bodega IS NULL THEN
        RAISE EXCEPTION 'La sucursal % no tiene una bodega activa para facturar', rtrim(p_codigo_sucursal);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM public.IN_UBICACION
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = v_bodega AND ESTADO_UBICA = 'A') THEN
        RAISE EXCEPTION 'La bodega % para facturar no tiene ubicaciones activas', rtrim(v_bodega);
    END IF;
    RETURN v_bodega;
END $$;

-- A warehouse and location a sales document takes goods from or into: an active warehouse of the
-- document's branch, and a location of it.
CREATE OR REPLACE FUNCTION fa_valida_bodega_sucursal(
    p_codigo_empresa char(5), p_codigo_sucursal char(5), p_codigo_bodega text, p_codigo_ubica text)
RETURNS void LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM public.IN_BODEGA_SUCURSAL s
                     JOIN public.IN_BODEGA b ON b.CODIGO_EMPRESA = s.CODIGO_EMPRESA AND b.CODIGO_BODEGA = s.CODIGO_BODEGA
                    WHERE s.CODIGO_EMPRESA = p_codigo_empresa AND s.CODIGO_SUCURSAL = p_codigo_sucursal
                      AND s.CODIGO_BODEGA = p_codigo_bodega::bpchar AND b.ESTADO_BODEGA = 'A') THEN
        RAISE EXCEPTION 'La bodega % no es una bodega activa de la sucursal %', rtrim(p_codigo_bodega), rtrim(p_codigo_sucursal);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM public.IN_UBICACION
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega::bpchar
                      AND CODIGO_UBICA = p_codigo_ubica) THEN
        RAISE EXCEPTION 'La ubicación % no existe en la bodega %', p_codigo_ubica, rtrim(p_codigo_bodega);
    END IF;
END $$;

-- The movement type a parameter of invoicing names, of the direction it must have.
CREATE OR REPLACE FUNCTION fa_tipo_movimiento(p_codigo_empresa char(5), p_tipo char(5), p_direccion char(1), p_que text)
RETURNS char(5) LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF nullif(btrim(p_tipo), '') IS NULL THEN
        RAISE EXCEPTION 'Debe indicar en los parámetros de facturación el tipo de movimiento %', p_que;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM public.IN_TIPO_MOVIMIENTO
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_MOVIMIENTO = p_tipo AND TIPO_MOVIMIENTO = p_direccion) THEN
        RAISE EXCEPTION 'El tipo de movimiento % % debe existir y ser de %', rtrim(p_tipo), p_que,
            CASE p_direccion WHEN 'S' THEN 'salida' ELSE 'entrada' END;
    END IF;
    RETURN p_tipo;
END $$;

-- One authorised movement of the invoice, listed under "FA" with its branch, series and number.
-- An exit takes the invoice's lines from their locations, or the goods p_lugares names
-- ([{bodega, ubica, producto, um, cantidad_um, cantidad_st}], those of this warehouse: an order's
-- reservations); an entry (the annulment) gives back exactly what the invoice's exits took, where
-- they took it, at the cost they took it.
CREATE OR REPLACE FUNCTION fa_genera_movimiento(
    p_codigo_empresa         char(5),
    p_codigo_sucursal        char(5),
    p_codigo_serie           char(3),
    p_numero_factura         numeric,
    p_codigo_bodega          char(5),
    p_codigo_tipo_movimiento char(5),
    p_salida                 boolean,
    p_permite_negativo       boolean,
    p_lugares                jsonb DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp
SET enable_seqscan = off
SET jit = off
-- As fa_factura_sale: the annulment calls it too.
SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    f        record;
    v_lineas public.IN_MOVIMIENTO_DET[];
BEGIN
    SELECT FECHA_FACTURA, FECHA_CONTABILIDAD INTO f
      FROM public.FA_FACTURA_ENC
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
       AND CODIGO_SERIE = p_codigo_serie AND NUMERO_FACTURA = p_numero_factura;
    IF p_salida AND p_lugares IS NOT NULL THEN
        v_lineas := ARRAY(
            SELECT public.in_linea_generada(l.ubica, l.producto, l.um, 0, sum(l.cantidad_um), 0, sum(l.cantidad_st),
                       round(sum(l.cantidad_st) * public.in_costo_producto(p_codigo_empresa, p_codigo_bodega, l.producto), 4))
              FROM jsonb_to_recordset(p_lugares)
                   AS l(bodega text, ubica text, producto text, um text, cantidad_um numeric, cantidad_st numeric)
             WHERE l.bodega::bpchar = p_codigo_bodega
             GROUP BY l.ubica, l.producto, l.um);
    ELSIF p_salida THEN
        v_lineas := ARRAY(
            -- The lines' cost in this warehouse, written on them just before (fa_factura_sale).
            SELECT public.in_linea_generada(u.CODIGO_UBICA, d.CODIGO_PRODUCTO, d.CODIGO_UM, 0, d.CANTIDAD_UM, 0, d.CANTIDAD_ST,
                       round(d.CANTIDAD_ST * d.COSTO_ST, 4))
              FROM public.FA_FACTURA_DET d
             CROSS JOIN LATERAL public.in_ubicacion_salida(p_codigo_empresa, p_codigo_bodega, d.CODIGO_PRODUCTO) u
             WHERE d.CODIGO_EMPRESA = p_codigo_empresa AND d.CODIGO_SUCURSAL = p_codigo_sucursal
               AND d.CODIGO_SERIE = p_codigo_serie AND d.NUMERO_FACTURA = p_numero_factura AND d.CANTIDAD_ST > 0);
    ELSE
        v_lineas := ARRAY(
            SELECT public.in_linea_generada(d.CODIGO_UBICA, d.CODIGO_PRODUCTO, d.CODIGO_UM, sum(d.SALIDA_UM), 0,
                                            sum(d.SALIDA_ST), 0, sum(d.COSTO_TOTAL_MOV))
              FROM public.IN_MOVIMIENTO_REFERENCIA r
              JOIN public.IN_TIPO_MOVIMIENTO t
                ON t.CODIGO_EMPRESA = r.CODIGO_EMPRESA AND t.CODIGO_TIPO_MOVIMIENTO = r.CODIGO_TIPO_MOVIMIENTO AND t.TIPO_MOVIMIENTO = 'S'
              JOIN public.IN_MOVIMIENTO_DET d
                ON d.CODIGO_EMPRESA = r.CODIGO_EMPRESA AND d.CODIGO_BODEGA = r.CODIGO_BODEGA
               AND d.CODIGO_TIPO_MOVIMIENTO = r.CODIGO_TIPO_MOVIMIENTO AND d.NUMERO_MOVIMIENTO = r.NUMERO_MOVIMIENTO
             WHERE r.CODIGO_EMPRESA = p_codigo_empresa AND r.CODIGO_BODEGA = p_codigo_bodega AND r.TIPO_REFERENCIA = 'FA'
               AND r.REFERENCIA1 = rtrim(p_codigo_sucursal) AND r.REFERENCIA2 = rtrim(p_codigo_serie)
               AND r.REFERENCIA3 = p_numero_factura::text
             GROUP BY d.CODIGO_UBICA, d.CODIGO_PRODUCTO, d.CODIGO_UM);
    END IF;
    PERFORM public.in_genera_autorizado(
        p_codigo_empresa, p_codigo_bodega, p_codigo_tipo_movimiento,
        CASE WHEN p_salida THEN f.FECHA_FACTURA ELSE public.kvl_momento()::date END, f.FECHA_CONTABILIDAD,
        CASE WHEN p_salida THEN 'Factura ' ELSE 'Anulación de la factura ' END
            || rtrim(p_codigo_sucursal) || '-' || rtrim(p_codigo_serie) || '-' || p_numero_factura,
        v_lineas, 'FA', rtrim(p_codigo_sucursal), rtrim(p_codigo_serie), p_numero_factura::text, p_permite_negativo);
END $$;

-- Posting and annulment ask for either right: the invoice form offers them to a user who may
-- operate documents or authorise them.
CREATE OR REPLACE FUNCTION fa_tiene_derecho(p_derecho text)
RETURNS boolean LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    RETURN public.kvl_tiene_derecho(p_derecho);
END $$;

-- Refuses with p_mensaje a caller who may neither operate nor authorise documents.
CREATE OR REPLACE FUNCTION fa_valida_opera_o_autoriza(p_mensaje text)
RETURNS void LANGUAGE plpgsql STABLE AS $$
BEGIN
    PERFORM public.kvl_valida_derecho('OPE,AUT', p_mensaje);
END $$;

-- The invoice a key as the forms send it names, locked to the end of the transaction; a row of
-- nulls when there is none. A branch and series given in their one form that name an invoice are
-- not looked up again (the invoice's references keep them existing); any other key is checked
-- first by fa_valida_llave, with its messages.
CREATE OR REPLACE FUNCTION fa_factura_bloqueada(
    p_codigo_empresa  char(5),
    p_codigo_sucursal text,
    p_codigo_serie    text,
    p_numero_factura  numeric)
RETURNS public.FA_FACTURA_ENC LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_llave record;
    f       public.FA_FACTURA_ENC;
BEGIN
    IF p_codigo_sucursal = upper(btrim(normalize(p_codigo_sucursal, NFC)))
       AND p_codigo_serie = upper(btrim(normalize(p_codigo_serie, NFC))) THEN
        SELECT * INTO f FROM public.FA_FACTURA_ENC
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal::bpchar
           AND CODIGO_SERIE = p_codigo_serie::bpchar AND NUMERO_FACTURA = p_numero_factura
           FOR UPDATE;
        IF FOUND THEN
            RETURN f;
        END IF;
    END IF;
    v_llave := public.fa_valida_llave(p_codigo_empresa, p_codigo_sucursal, p_codigo_serie, p_numero_factura);
    SELECT * INTO f FROM public.FA_FACTURA_ENC
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_llave.sucursal::bpchar
       AND CODIGO_SERIE = v_llave.serie::bpchar AND NUMERO_FACTURA = p_numero_factura
       FOR UPDATE;
    RETURN f;
END $$;

-- The invoice posting or annulment acts on, locked until the end of the transaction.
CREATE OR REPLACE FUNCTION fa_bloquea_factura(
    p_codigo_empresa  char(5),
    p_codigo_sucursal text,
    p_codigo_serie    text,
    p_numero_factura  numeric,
    p_que             text)
RETURNS public.FA_FACTURA_ENC LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    f public.FA_FACTURA_ENC := public.fa_factura_bloqueada(p_codigo_empresa, p_codigo_sucursal, p_codigo_serie, p_numero_factura);
BEGIN
    IF f.CODIGO_EMPRESA IS NULL THEN
        RAISE EXCEPTION 'La factura % que desea % no existe', p_numero_factura, p_que;
    END IF;
    RETURN f;
END $$;

-- The goods of an invoice leave the stock, and it becomes posted with who and when (once: the
-- callers look at EXISTENCIA_AFECTADA first). Without p_lugares they leave the branch's warehouse
-- for invoicing (never below zero unless the invoice came posted from a store); with it, from the
-- warehouses and locations it names (fa_genera_movimiento). Each line's cost is its product's in
-- the warehouse it leaves (the first, when it leaves several).
CREATE OR REPLACE FUNCTION fa_factura_sale(f public.FA_FACTURA_ENC, p_lugares jsonb DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp
-- Its statements and the movement's reach every row by an index whatever the invoice; planned for
-- the invoice at hand, their estimates of one invoice's lines came out lower than the generic
-- plan's, so each posting planned them again for the same plan.
SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    v_bodega char(5);
    v_tipo   char(5);
BEGIN
    IF EXISTS (SELECT 1 FROM public.FA_FACTURA_DET
                WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
                  AND CODIGO_SERIE = f.CODIGO_SERIE AND NUMERO_FACTURA = f.NUMERO_FACTURA AND CANTIDAD_ST > 0) THEN
        v_tipo := public.fa_tipo_movimiento(f.CODIGO_EMPRESA,
                                            (SELECT TMOV_SAL_FACT FROM public.FA_PARAMETRO WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA),
                                            'S', 'de salida por facturación');
        IF p_lugares IS NULL THEN
            v_bodega := public.fa_bodega_factura(f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL);
        END IF;
        UPDATE public.FA_FACTURA_DET d
           SET COSTO_ST = (SELECT c.costo
                             FROM (SELECT coalesce(v_bodega, (SELECT min(l.bodega)::bpchar
                                                                FROM jsonb_to_recordset(p_lugares) AS l(bodega text, producto text)
                                                               WHERE l.producto = d.CODIGO_PRODUCTO)) AS bodega) b
                            CROSS JOIN LATERAL public.in_costo_de_producto(f.CODIGO_EMPRESA, b.bodega, d.CODIGO_PRODUCTO) c)
         WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
           AND CODIGO_SERIE = f.CODIGO_SERIE AND NUMERO_FACTURA = f.NUMERO_FACTURA;
        IF p_lugares IS NULL THEN
            PERFORM public.fa_genera_movimiento(f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.CODIGO_SERIE, f.NUMERO_FACTURA, v_bodega,
                                                v_tipo, true, f.ORIGEN_FACTURA = 'V');
        ELSE
            FOR v_bodega IN SELECT DISTINCT l.bodega FROM jsonb_to_recordset(p_lugares) AS l(bodega text) ORDER BY 1 LOOP
                PERFORM public.fa_genera_movimiento(f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.CODIGO_SERIE, f.NUMERO_FACTURA,
                                                    v_bodega, v_tipo, true, false, p_lugares);
            END LOOP;
        END IF;
    END IF;

    UPDATE public.FA_FACTURA_ENC
       SET ESTADO_FACTURA = 'F', EXISTENCIA_AFECTADA = 'S',
           USUARIO_AUTORIZACION = CASE WHEN f.ESTADO_FACTURA = 'P' THEN session_user ELSE USUARIO_AUTORIZACION END,
           FECHA_AUTORIZACION = CASE WHEN f.ESTADO_FACTURA = 'P' THEN public.kvl_momento() ELSE FECHA_AUTORIZACION END
     WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
       AND CODIGO_SERIE = f.CODIGO_SERIE AND NUMERO_FACTURA = f.NUMERO_FACTURA;
END $$;

-- The authorised range of series that holds a pending invoice's number, refused when there is
-- none or it is exhausted or closed; with p_bloquea its row stays locked to the end of the
-- caller's transaction. A manual series has no ranges (Null): the typed number, which the
-- invoice's key keeps unique in its series, is all it needs.
CREATE OR REPLACE FUNCTION fa_rango_de_factura(f public.FA_FACTURA_ENC, p_numero_factura numeric, p_bloquea boolean)
RETURNS integer LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_rango record;
BEGIN
    IF EXISTS (SELECT 1 FROM public.GN_SERIE
                WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL AND CODIGO_SERIE = f.CODIGO_SERIE
                  AND TIPO_CORRELATIVO = 'M') THEN
        RETURN NULL;
    END IF;
    IF p_bloquea THEN
        SELECT SECUENCIA, NUMERO_INI, NUMERO_FIN, ESTADO_CORRELATIVO INTO v_rango FROM public.GN_SERIE_CORRELATIVO
         WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL AND CODIGO_SERIE = f.CODIGO_SERIE
           AND p_numero_factura BETWEEN NUMERO_INI AND NUMERO_FIN
           FOR UPDATE;
    ELSE
        SELECT SECUENCIA, NUMERO_INI, NUMERO_FIN, ESTADO_CORRELATIVO INTO v_rango FROM public.GN_SERIE_CORRELATIVO
         WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL AND CODIGO_SERIE = f.CODIGO_SERIE
           AND p_numero_factura BETWEEN NUMERO_INI AND NUMERO_FIN;
    END IF;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El número % no está en ningún rango autorizado de la serie %', p_numero_factura, rtrim(f.CODIGO_SERIE);
    END IF;
    IF v_rango.ESTADO_CORRELATIVO = 'C' THEN
        RAISE EXCEPTION 'El rango autorizado de % a % de la serie % está agotado o cerrado', v_rango.NUMERO_INI,
            v_rango.NUMERO_FIN, rtrim(f.CODIGO_SERIE);
    END IF;
    RETURN v_rango.SECUENCIA;
END $$;

-- Posting: the invoice is locked; a pending one must have lines and, unless its series is
-- manual, a number inside an active authorised range of its series, whose current number it
-- advances; its goods leave the
-- warehouse for invoicing (never below zero); it becomes posted with who and when. The range is
-- checked first and its row locked only once the goods are out, checked again then: postings of
-- one series wait for each other only for that last step. A store invoice that arrives posted
-- (origin V) posts its goods, which are already gone, without the range check. What an invoice
-- did to stock is recorded: a second call posts nothing, whatever the state. Run as the owner by
-- FA_Facturacion, for a user with the right, and by the consolidation, for the exchange's login.
CREATE OR REPLACE FUNCTION fa_postea_factura(
    p_codigo_empresa  char(5),
    p_codigo_sucursal text,
    p_codigo_serie    text,
    p_numero_factura  numeric)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp
SET enable_seqscan = off
SET jit = off AS $$
DECLARE
    f           public.FA_FACTURA_ENC;
    v_secuencia integer;
BEGIN
    f := public.fa_bloquea_factura(p_codigo_empresa, p_codigo_sucursal, p_codigo_serie, p_numero_factura, 'generar');
    IF f.EXISTENCIA_AFECTADA <> 'N' THEN
        RETURN;
    END IF;
    IF f.ESTADO_FACTURA = 'X' THEN
        RAISE EXCEPTION 'La factura % está anulada, IMPOSIBLE EFECTUAR LA OPERACION', p_numero_factura;
    END IF;

    IF f.ESTADO_FACTURA = 'P' THEN
        IF NOT EXISTS (SELECT 1 FROM public.FA_FACTURA_DET
                        WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
                          AND CODIGO_SERIE = f.CODIGO_SERIE AND NUMERO_FACTURA = f.NUMERO_FACTURA AND CANTIDAD_ST > 0) THEN
            RAISE EXCEPTION 'La factura % no tiene productos que facturar', p_numero_factura;
        END IF;
        PERFORM public.fa_rango_de_factura(f, p_numero_factura, false);
    END IF;

    PERFORM public.fa_factura_sale(f);

    IF f.ESTADO_FACTURA = 'P' THEN
        v_secuencia := public.fa_rango_de_factura(f, p_numero_factura, true);
        UPDATE public.GN_SERIE_CORRELATIVO
           SET NUMERO_ACT = greatest(coalesce(NUMERO_ACT, p_numero_factura), p_numero_factura)
         WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL AND CODIGO_SERIE = f.CODIGO_SERIE
           AND SECUENCIA = v_secuencia;
    END IF;
END $$;

CREATE OR REPLACE FUNCTION FA_Facturacion(
    p_codigo_empresa  char(5),
    p_codigo_sucursal text,
    p_codigo_serie    text,
    p_numero_factura  numeric)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_exige('empresa', p_codigo_empresa);
    PERFORM public.fa_valida_opera_o_autoriza('Usted no posee acceso para generar facturas');
    -- A pending invoice is the office's: in a series a till numbers it would take the till's number,
    -- whatever let it in before the series changed hands. The save's rule, in its words.
    IF EXISTS (SELECT 1 FROM public.FA_FACTURA_ENC
                WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = rtrim(p_codigo_sucursal)::bpchar
                  AND CODIGO_SERIE = rtrim(p_codigo_serie)::bpchar AND NUMERO_FACTURA = p_numero_factura
                  AND ESTADO_FACTURA = 'P') THEN
        PERFORM public.kvl_valida_serie_numera(p_codigo_empresa, p_codigo_sucursal, p_codigo_serie, 'C');
    END IF;
    PERFORM public.fa_postea_factura(p_codigo_empresa, p_codigo_sucursal, p_codigo_serie, p_numero_factura);
END $$;

-- The reason of an annulment: an active reason of the class p_tipo ('ANFAC' invoices, 'SOLVT'
-- orders). Returns its code in its one form.
CREATE OR REPLACE FUNCTION fa_valida_motivo_anulacion(p_codigo_empresa char(5), p_tipo text, p_valor_motivo text)
RETURNS text LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_estado char(1);
BEGIN
    p_valor_motivo := public.kvl_normaliza_codigo(p_valor_motivo, 'del motivo de anulación');
    SELECT ESTADO_MOTIVO INTO v_estado FROM public.GN_MOTIVO
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND TIPO_MOTIVO = p_tipo::bpchar AND VALOR_MOTIVO = p_valor_motivo::bpchar;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El motivo de anulación % no existe', p_valor_motivo;
    END IF;
    IF v_estado <> 'A' THEN
        RAISE EXCEPTION 'El motivo de anulación % está inactivo', p_valor_motivo;
    END IF;
    RETURN p_valor_motivo;
END $$;

-- The annulment itself, of a locked invoice the caller has checked: a posted invoice's goods come
-- back exactly once, through the entry type for annulments, to the locations they left at the
-- cost they left at; reason, remark, who and when are recorded. The office's annulment records its
-- user and the moment; the consolidation of a store's batch records the store's.
CREATE OR REPLACE FUNCTION fa_anula_factura(
    f                 public.FA_FACTURA_ENC,
    p_valor_motivo    text,
    p_obs_cancelacion text,
    p_usuario         text,
    p_fecha           timestamp)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_bodega record;
    v_tipo   char(5);
BEGIN
    IF f.EXISTENCIA_AFECTADA = 'S' THEN
        FOR v_bodega IN SELECT DISTINCT r.CODIGO_BODEGA
                          FROM public.IN_MOVIMIENTO_REFERENCIA r
                         WHERE r.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND r.TIPO_REFERENCIA = 'FA'
                           AND r.REFERENCIA1 = rtrim(f.CODIGO_SUCURSAL) AND r.REFERENCIA2 = rtrim(f.CODIGO_SERIE)
                           AND r.REFERENCIA3 = f.NUMERO_FACTURA::text
                         ORDER BY 1 LOOP
            v_tipo := coalesce(v_tipo, public.fa_tipo_movimiento(
                f.CODIGO_EMPRESA, (SELECT TMOV_ENT_ANUL_FACT FROM public.FA_PARAMETRO WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA),
                'E', 'de entrada por anulación de facturas'));
            PERFORM public.fa_genera_movimiento(f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.CODIGO_SERIE, f.NUMERO_FACTURA,
                                                v_bodega.CODIGO_BODEGA, v_tipo, false, false);
        END LOOP;
    END IF;

    UPDATE public.FA_FACTURA_ENC
       SET ESTADO_FACTURA = 'X', EXISTENCIA_AFECTADA = CASE WHEN EXISTENCIA_AFECTADA = 'S' THEN 'R' ELSE EXISTENCIA_AFECTADA END,
           VALOR_MOTIVO = p_valor_motivo, OBS_CANCELACION = p_obs_cancelacion,
           USUARIO_CANCELO = p_usuario, FECHA_CANCELO = p_fecha
     WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
       AND CODIGO_SERIE = f.CODIGO_SERIE AND NUMERO_FACTURA = f.NUMERO_FACTURA;
END $$;

-- Whether goods of the invoice came back, or are to come back, through a return: annulling it
-- too would bring them back twice.
CREATE OR REPLACE FUNCTION fa_factura_con_devoluciones(f public.FA_FACTURA_ENC)
RETURNS boolean LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM public.FA_DEVOLUCION_ENC
                    WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND FACTURA_SUCURSAL = f.CODIGO_SUCURSAL
                      AND FACTURA_SERIE = f.CODIGO_SERIE AND FACTURA_NUMERO = f.NUMERO_FACTURA AND ESTADO_DEVOLUCION <> 'X')
$$;

-- Annulment of a pending or posted invoice of the office, with an active reason of type ANFAC
-- (fa_anula_factura). A user who may only operate documents annuls only the invoices it created.
CREATE OR REPLACE FUNCTION FA_Anula_Factura(
    p_codigo_empresa  char(5),
    p_codigo_sucursal text,
    p_codigo_serie    text,
    p_numero_factura  numeric,
    p_valor_motivo    text DEFAULT NULL,
    p_obs_cancelacion text DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp
SET enable_seqscan = off
SET jit = off
-- A login's open transaction may hold the invoice's row (a locking read of his own): the
-- annulment gives up after a while, naming him, rather than wait for him.
SET lock_timeout = '5s' AS $$
DECLARE
    v_aut      boolean;
    f          public.FA_FACTURA_ENC;
    v_contexto text;
BEGIN
    PERFORM public.kvl_exige('empresa', p_codigo_empresa);
    v_aut := public.fa_tiene_derecho('AUT');
    IF NOT (v_aut OR public.fa_tiene_derecho('OPE')) THEN
        RAISE EXCEPTION 'Usted no posee acceso para anular facturas';
    END IF;
    f := public.fa_bloquea_factura(p_codigo_empresa, p_codigo_sucursal, p_codigo_serie, p_numero_factura, 'anular');
    IF f.ESTADO_FACTURA = 'X' THEN
        RAISE EXCEPTION 'La factura % ya está anulada', p_numero_factura;
    END IF;
    -- A store's invoice is annulled at its store, whose next batch brings the annulment here;
    -- annulled here first, the store would still hold it invoiced.
    IF f.ORIGEN_FACTURA = 'V' THEN
        RAISE EXCEPTION 'La factura % es de una tienda, solo se puede anular en la tienda', p_numero_factura;
    END IF;
    PERFORM public.kvl_exige_creador('fa_factura_enc', f.USUARIO_CREACION, 'anular');
    IF public.fa_factura_con_devoluciones(f) THEN
        RAISE EXCEPTION 'La factura % tiene devoluciones, no se puede anular', p_numero_factura;
    END IF;
    p_valor_motivo := public.fa_valida_motivo_anulacion(p_codigo_empresa, 'ANFAC', p_valor_motivo);
    p_obs_cancelacion := public.kvl_texto_opcional(p_obs_cancelacion, 'la observación de la anulación');
    IF length(p_obs_cancelacion) > 255 THEN
        RAISE EXCEPTION 'La observación de la anulación no puede tener más de 255 caracteres';
    END IF;
    PERFORM public.fa_anula_factura(f, p_valor_motivo, p_obs_cancelacion, session_user, public.kvl_momento());
EXCEPTION WHEN lock_not_available THEN
    GET STACKED DIAGNOSTICS v_contexto = PG_EXCEPTION_CONTEXT;
    RAISE EXCEPTION 'La factura % no se anuló: el usuario % tiene bloqueado lo que la anulación necesita; anúlela de nuevo cuando termine',
        p_numero_factura, coalesce(public.kvl_quien_bloquea(v_contexto), 'desconocido') USING ERRCODE = 'lock_not_available';
END $$;

-- ---------------------------------------------------------------------------------------------
-- Who created a document of the centre that a login's own statement writes, and when: the
-- session's (kvl_documento_de_sesion). Transfers set theirs in their own check.
DO $$
DECLARE
    v_tabla text;
BEGIN
    FOREACH v_tabla IN ARRAY ARRAY['fa_factura_enc', 'fa_pedido_enc', 'fa_devolucion_enc', 'fa_cotizacion_enc',
                                   'tmp_hoja_ctrl_enc', 'in_movimiento_enc', 'in_ingreso_enc', 'in_toma_fisica_enc',
                                   'gn_serie_correlativo'] LOOP
        EXECUTE format('CREATE OR REPLACE TRIGGER %I BEFORE INSERT OR UPDATE OF usuario_creacion, fecha_creacion ON public.%I '
                       'FOR EACH ROW WHEN (NOT pg_catalog.has_table_privilege(current_user, '
                       '''public.in_bodega_producto''::regclass, ''UPDATE'')) EXECUTE FUNCTION public.kvl_documento_de_sesion()',
                       v_tabla || '_sesion', v_tabla);
    END LOOP;
END $$;
