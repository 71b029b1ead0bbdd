-- Inventory movement documents: numbering, header and lines while pending, authorisation (which
-- posts them to stock once), and the document a movement came from. p_modo_abc: 1 add, 2 delete,
-- 3 modify. A document that is no longer pending is neither changed nor deleted.
-- Codes arrive as text while the key columns are char(n): compared as text the column would be
-- cast and its index missed, so the statements compare the codes as bpchar.

-- The caller's right of GN_USUARIO ('OPE' operate documents, 'AUT' authorise them, 'OPE,AUT'
-- either), checked first by every document procedure, whatever program calls, as kvl_tiene_derecho
-- reads it (the administrators hold every right). It reads no table and names what it calls by
-- schema, so it takes its caller's path rather than setting one at every document's save.
CREATE OR REPLACE FUNCTION kvl_valida_derecho(p_derecho text, p_mensaje text)
RETURNS void LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF NOT public.kvl_tiene_derecho(p_derecho) THEN
        RAISE EXCEPTION '%', p_mensaje;
    END IF;
END $$;

CREATE OR REPLACE FUNCTION in_valida_opera_inventario() RETURNS void
LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT public.kvl_valida_derecho('OPE', 'Usted no posee acceso para operar documentos de inventario')
$$;

-- The warehouse and the movement type of a document, both of the company; an active type only
-- for a new number or a new document. Returns the type's direction (E entry, S exit).
CREATE OR REPLACE FUNCTION in_valida_bodega_tipo(
    p_codigo_empresa char(5), p_codigo_bodega text, p_codigo_tipo_movimiento text, p_nuevo boolean)
RETURNS char(1) LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_tipo   char(1);
    v_estado char(1);
BEGIN
    IF NOT EXISTS (SELECT 1 FROM public.IN_BODEGA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega::bpchar) THEN
        RAISE EXCEPTION 'La bodega % no existe', coalesce(rtrim(p_codigo_bodega), '');
    END IF;
    SELECT TIPO_MOVIMIENTO, ESTADO_TIPO_MOVIMIENTO INTO v_tipo, v_estado
      FROM public.IN_TIPO_MOVIMIENTO
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_MOVIMIENTO = p_codigo_tipo_movimiento::bpchar;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El tipo de movimiento % no existe', coalesce(rtrim(p_codigo_tipo_movimiento), '');
    END IF;
    IF p_nuevo AND v_estado <> 'A' THEN
        RAISE EXCEPTION 'El tipo de movimiento % está inactivo', rtrim(p_codigo_tipo_movimiento);
    END IF;
    RETURN v_tipo;
END $$;

-- The next number of a warehouse and movement type, taken inside the caller's transaction: the
-- counter row stays locked until the save commits (another user saving at once waits and gets
-- the next one) and a save that rolls back gives its number back. A missing counter row starts
-- at 1. One row, the number.
CREATE OR REPLACE FUNCTION IN_Correlativo_ES(
    p_codigo_empresa         char(5),
    p_codigo_bodega          text,
    p_codigo_tipo_movimiento text,
    p_resultado              text DEFAULT 'S')
RETURNS TABLE (NUMERO_MOVIMIENTO integer) LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_numero integer;
BEGIN
    PERFORM in_valida_opera_inventario();
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    PERFORM in_valida_bodega_tipo(p_codigo_empresa, p_codigo_bodega, p_codigo_tipo_movimiento, true);
    v_numero := in_siguiente_movimiento(p_codigo_empresa, p_codigo_bodega, p_codigo_tipo_movimiento);
    RETURN QUERY SELECT v_numero;
END $$;

-- The counters are written only here, as the owner: any user who may operate or authorise
-- documents takes a number (in_siguiente_movimiento), none sets one. The owner's own functions that
-- checked their caller's duty already (the consolidation of a store's batch, for the exchange's
-- login) take it directly.
CREATE OR REPLACE FUNCTION in_numera_movimiento(
    p_codigo_empresa char(5), p_codigo_bodega text, p_codigo_tipo_movimiento text)
RETURNS integer LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_numero integer;
BEGIN
    UPDATE public.IN_CORRELATIVO_MOVIMIENTO
       SET ULTIMO_NUM_MOVIMIENTO = ULTIMO_NUM_MOVIMIENTO + 1
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega::bpchar
       AND CODIGO_TIPO_MOVIMIENTO = p_codigo_tipo_movimiento::bpchar
    RETURNING ULTIMO_NUM_MOVIMIENTO INTO v_numero;
    IF NOT FOUND THEN
        INSERT INTO public.IN_CORRELATIVO_MOVIMIENTO AS c
               (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, ULTIMO_NUM_MOVIMIENTO)
        VALUES (p_codigo_empresa, p_codigo_bodega::bpchar, p_codigo_tipo_movimiento::bpchar, 1)
        ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO)
        DO UPDATE SET ULTIMO_NUM_MOVIMIENTO = c.ULTIMO_NUM_MOVIMIENTO + 1
        RETURNING ULTIMO_NUM_MOVIMIENTO INTO v_numero;
    END IF;
    RETURN v_numero;
END $$;

CREATE OR REPLACE FUNCTION in_siguiente_movimiento(
    p_codigo_empresa char(5), p_codigo_bodega text, p_codigo_tipo_movimiento text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_exige('empresa', p_codigo_empresa);
    PERFORM public.fa_valida_opera_o_autoriza('Usted no posee acceso para operar documentos de inventario');
    RETURN public.in_numera_movimiento(p_codigo_empresa, p_codigo_bodega, p_codigo_tipo_movimiento);
END $$;

-- A document locked to be changed, deleted or authorised (its state, Null when it was not found)
-- must exist and be pending.
CREATE OR REPLACE FUNCTION in_valida_pendiente(p_estado char(1), p_no_existe text, p_autorizado text)
RETURNS void LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF p_estado IS NULL THEN
        RAISE EXCEPTION '%', p_no_existe;
    END IF;
    IF p_estado <> 'P' THEN
        RAISE EXCEPTION '%', p_autorizado;
    END IF;
END $$;

-- A document's number as the forms send it: a whole number from 1.
CREATE OR REPLACE FUNCTION in_valida_numero_documento(p_numero numeric, p_que text)
RETURNS void LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF p_numero IS NULL THEN
        RAISE EXCEPTION 'Debe indicar el número %', p_que;
    END IF;
    PERFORM kvl_valida_numero(p_numero, 'el número ' || p_que);
    IF p_numero < 1 OR p_numero > 2147483647 OR p_numero <> trunc(p_numero) THEN
        RAISE EXCEPTION 'El número % debe ser un número entero entre 1 y 2147483647', p_que;
    END IF;
END $$;

-- The dates and remark of a document header ("movimiento", "ingreso"): the date required, the
-- accounting date required when the company keeps accounting information, both plausible; the
-- remark optional, at most 80 characters. Returns the remark as it is stored.
CREATE OR REPLACE FUNCTION in_valida_datos_documento(
    p_codigo_empresa char(5), p_fecha date, p_fecha_contabilidad date, p_observacion text, p_documento text)
RETURNS text LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF p_fecha IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar la fecha del %', p_documento;
    END IF;
    PERFORM kvl_valida_fecha(p_fecha, 'la fecha del ' || p_documento);
    PERFORM kvl_valida_fecha(p_fecha_contabilidad, 'la fecha de contabilización');
    IF p_fecha_contabilidad IS NULL
       AND EXISTS (SELECT 1 FROM IN_PARAMETRO WHERE CODIGO_EMPRESA = p_codigo_empresa AND INFORMACION_CONTABLE = 'S') THEN
        RAISE EXCEPTION 'Debe ingresar la fecha de contabilización';
    END IF;
    p_observacion := kvl_texto_opcional(p_observacion, 'la observación del ' || p_documento);
    IF length(p_observacion) > 80 THEN
        RAISE EXCEPTION 'La observación del % no puede tener más de 80 caracteres', p_documento;
    END IF;
    RETURN p_observacion;
END $$;

-- The header of a movement: 1 creates it pending with its creation date and login, 3 changes its
-- dates and remark, 2 deletes it with any line left. The accounting date is required when the
-- company keeps accounting information.
CREATE OR REPLACE FUNCTION abc_IN_MOVIMIENTO_ENC(
    p_modo_abc               integer,
    p_codigo_empresa         char(5),
    p_codigo_bodega          text,
    p_codigo_tipo_movimiento text    DEFAULT NULL,
    p_numero_movimiento      numeric DEFAULT NULL,
    p_fecha_movimiento       date    DEFAULT NULL,
    p_fecha_contabilidad     date    DEFAULT NULL,
    p_observacion            text    DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_estado char(1);
    v_que    text := CASE p_modo_abc WHEN 2 THEN 'eliminar' ELSE 'modificar' END;
BEGIN
    PERFORM kvl_valida_modo(p_modo_abc);
    PERFORM in_valida_opera_inventario();
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    p_codigo_bodega := kvl_normaliza_codigo(p_codigo_bodega, 'de la bodega');
    p_codigo_tipo_movimiento := kvl_normaliza_codigo(p_codigo_tipo_movimiento, 'del tipo de movimiento');
    PERFORM in_valida_bodega_tipo(p_codigo_empresa, p_codigo_bodega, p_codigo_tipo_movimiento, p_modo_abc = 1);
    PERFORM in_valida_numero_documento(p_numero_movimiento, 'del movimiento');

    IF p_modo_abc <> 1 THEN
        SELECT ESTADO_MOVIMIENTO INTO v_estado
          FROM IN_MOVIMIENTO_ENC
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega::bpchar
           AND CODIGO_TIPO_MOVIMIENTO = p_codigo_tipo_movimiento::bpchar AND NUMERO_MOVIMIENTO = p_numero_movimiento
           FOR UPDATE;
        PERFORM in_valida_pendiente(v_estado, format('El movimiento que desea %s no existe', v_que),
            format('El movimiento que desea %s ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION', v_que));
    END IF;
    IF p_modo_abc = 2 THEN
        DELETE FROM IN_MOVIMIENTO_DET
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega::bpchar
           AND CODIGO_TIPO_MOVIMIENTO = p_codigo_tipo_movimiento::bpchar AND NUMERO_MOVIMIENTO = p_numero_movimiento;
        DELETE FROM IN_MOVIMIENTO_ENC
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega::bpchar
           AND CODIGO_TIPO_MOVIMIENTO = p_codigo_tipo_movimiento::bpchar AND NUMERO_MOVIMIENTO = p_numero_movimiento;
        RETURN;
    END IF;

    p_observacion := in_valida_datos_documento(p_codigo_empresa, p_fecha_movimiento, p_fecha_contabilidad, p_observacion, 'movimiento');

    IF p_modo_abc = 1 THEN
        IF EXISTS (SELECT 1 FROM IN_MOVIMIENTO_ENC
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega::bpchar
                      AND CODIGO_TIPO_MOVIMIENTO = p_codigo_tipo_movimiento::bpchar AND NUMERO_MOVIMIENTO = p_numero_movimiento) THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,
                                       FECHA_MOVIMIENTO, FECHA_CONTABILIDAD, OBSERVACION, ESTADO_MOVIMIENTO,
                                       FECHA_CREACION, USUARIO_CREACION)
        VALUES (p_codigo_empresa, p_codigo_bodega::bpchar, p_codigo_tipo_movimiento::bpchar, p_numero_movimiento,
                p_fecha_movimiento, p_fecha_contabilidad, p_observacion, 'P', public.kvl_momento(), session_user);
        RETURN;
    END IF;

    UPDATE IN_MOVIMIENTO_ENC
       SET FECHA_MOVIMIENTO = p_fecha_movimiento, FECHA_CONTABILIDAD = p_fecha_contabilidad, OBSERVACION = p_observacion
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega::bpchar
       AND CODIGO_TIPO_MOVIMIENTO = p_codigo_tipo_movimiento::bpchar AND NUMERO_MOVIMIENTO = p_numero_movimiento;
END $$;

-- The cost one stock unit of a product is valued at in a warehouse, by the product's cost type:
-- B the warehouse's average, S the active (last or standard) cost, any other the company's average.
-- A set of one row (none for a product that does not exist) without SET clauses, its names
-- schema-qualified, so the planner takes it into the query that values many lines at once.
CREATE OR REPLACE FUNCTION in_costo_de_producto(p_codigo_empresa char(5), p_codigo_bodega text, p_codigo_producto text)
RETURNS TABLE (costo numeric) LANGUAGE sql STABLE AS $$
    SELECT CASE p.TIPO_COSTO WHEN 'B' THEN coalesce(b.COSTO_BP, 0) WHEN 'S' THEN p.COSTO_ACTIVO ELSE p.COSTO_PROMEDIO END
      FROM public.IN_PRODUCTO p
      LEFT JOIN public.IN_BODEGA_PRODUCTO b
        ON b.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND b.CODIGO_BODEGA = p_codigo_bodega::pg_catalog.bpchar
       AND b.CODIGO_PRODUCTO = p.CODIGO_PRODUCTO
     WHERE p.CODIGO_EMPRESA = p_codigo_empresa AND p.CODIGO_PRODUCTO = p_codigo_producto
$$;

-- The same cost as a value (Null for a product that does not exist).
CREATE OR REPLACE FUNCTION in_costo_producto(p_codigo_empresa char(5), p_codigo_bodega text, p_codigo_producto text)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT c.costo FROM public.in_costo_de_producto(p_codigo_empresa, p_codigo_bodega, p_codigo_producto) c
$$;

-- The lines given to a movement, numbered in the order given, with their codes in their one form
-- and what the database knows of each: whether the location and the product exist, the unit's
-- factor, the decimals the product's type allows and the cost of a stock unit (as
-- in_costo_producto values it). Plain SQL without SET clauses, so the planner inlines it.
CREATE OR REPLACE FUNCTION in_lineas_movimiento(
    p_codigo_empresa char(5), p_codigo_bodega text,
    p_codigo_ubica text[], p_codigo_producto text[], p_codigo_um text[], p_cantidad numeric[])
RETURNS TABLE (LINEA bigint, CODIGO_UBICA text, CODIGO_PRODUCTO text, CODIGO_UM text, CANTIDAD numeric,
               FACTOR numeric, DECIMALES integer, COSTO numeric, UBICA_EXISTE boolean, PRODUCTO_EXISTE boolean,
               UBICA_DADA text, PRODUCTO_DADO text, UM_DADA text)
LANGUAGE sql STABLE AS $$
    -- The codes are put in their one form once, before any join compares them.
    WITH l AS MATERIALIZED (
        SELECT n, ubica, producto, um, cantidad,
               pg_catalog.upper(pg_catalog.btrim(normalize(ubica, NFC))) AS cu,
               pg_catalog.upper(pg_catalog.btrim(normalize(producto, NFC))) AS cp,
               pg_catalog.upper(pg_catalog.btrim(normalize(um, NFC))) AS cm
          FROM unnest(p_codigo_ubica, p_codigo_producto, p_codigo_um, p_cantidad) WITH ORDINALITY
               AS x(ubica, producto, um, cantidad, n))
    SELECT l.n, l.cu, l.cp, l.cm, l.cantidad, pu.FACTOR_CONVERSION, t.DECIMAL_EN_CANTIDAD::integer,
           CASE pr.TIPO_COSTO WHEN 'B' THEN coalesce(bp.COSTO_BP, 0) WHEN 'S' THEN pr.COSTO_ACTIVO ELSE pr.COSTO_PROMEDIO END,
           ub.CODIGO_UBICA IS NOT NULL, pr.CODIGO_PRODUCTO IS NOT NULL, l.ubica, l.producto, l.um
      FROM l
      LEFT JOIN public.IN_UBICACION ub
        ON ub.CODIGO_EMPRESA = p_codigo_empresa AND ub.CODIGO_BODEGA = p_codigo_bodega::pg_catalog.bpchar
       AND ub.CODIGO_UBICA = l.cu::pg_catalog.bpchar
      LEFT JOIN public.IN_PRODUCTO pr
        ON pr.CODIGO_EMPRESA = p_codigo_empresa AND pr.CODIGO_PRODUCTO = l.cp::pg_catalog.bpchar
      LEFT JOIN public.IN_TIPO_PRODUCTO t ON t.CODIGO_EMPRESA = pr.CODIGO_EMPRESA AND t.CODIGO_TIPO_PROD = pr.CODIGO_TIPO_PROD
      LEFT JOIN public.IN_PRODUCTO_UM pu
        ON pu.CODIGO_EMPRESA = p_codigo_empresa AND pu.CODIGO_PRODUCTO = l.cp::pg_catalog.bpchar
       AND pu.CODIGO_UM = l.cm::pg_catalog.bpchar
      LEFT JOIN public.IN_BODEGA_PRODUCTO bp
        ON bp.CODIGO_EMPRESA = p_codigo_empresa AND bp.CODIGO_BODEGA = p_codigo_bodega::pg_catalog.bpchar
       AND bp.CODIGO_PRODUCTO = l.cp::pg_catalog.bpchar
$$;

-- The lines of a pending movement, saved together: each is created when the document has none of
-- that location, product and unit, otherwise its quantity becomes the one given (never added; a
-- key given twice keeps its last). The quantity lands in the entry or the exit column by the
-- movement type; the stock-unit quantity and the cost are the database's. The checks run once
-- for the document and over all the lines at once; the first refused line (in the order given)
-- is refused with its own message, its position in the detail ("línea N"), and nothing is saved.
-- Runs as the owner, so the caller's right, its company and the document's state are checked here
-- rather than by the tables' triggers on each row.
CREATE OR REPLACE FUNCTION abc_IN_MOVIMIENTO_LINEAS(
    p_codigo_empresa         char(5),
    p_codigo_bodega          text,
    p_codigo_tipo_movimiento text,
    p_numero_movimiento      numeric,
    p_codigo_ubica           text[],
    p_codigo_producto        text[],
    p_codigo_um              text[],
    p_cantidad               numeric[])
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_tipo    char(1);
    v_estado  char(1);
    v_creador text;
    v_lineas  integer;
    v_linea   integer;
    v_error   text;
BEGIN
    PERFORM public.kvl_exige('OPE', p_codigo_empresa, 'Usted no posee acceso para operar documentos de inventario');
    v_lineas := coalesce(cardinality(p_codigo_producto), 0);
    PERFORM public.kvl_valida_empresa(p_codigo_empresa);
    p_codigo_bodega := public.kvl_normaliza_codigo(p_codigo_bodega, 'de la bodega');
    p_codigo_tipo_movimiento := public.kvl_normaliza_codigo(p_codigo_tipo_movimiento, 'del tipo de movimiento');
    v_tipo := public.in_valida_bodega_tipo(p_codigo_empresa, p_codigo_bodega, p_codigo_tipo_movimiento, false);
    PERFORM public.in_valida_numero_documento(p_numero_movimiento, 'del movimiento');
    SELECT ESTADO_MOVIMIENTO, USUARIO_CREACION INTO v_estado, v_creador
      FROM public.IN_MOVIMIENTO_ENC
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega::bpchar
       AND CODIGO_TIPO_MOVIMIENTO = p_codigo_tipo_movimiento::bpchar AND NUMERO_MOVIMIENTO = p_numero_movimiento
       FOR UPDATE;
    PERFORM public.in_valida_pendiente(v_estado, format('El movimiento %s no existe', p_numero_movimiento),
        'El movimiento que desea modificar ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION');
    PERFORM public.kvl_exige_creador('in_movimiento_enc', v_creador, 'modificar');
    IF coalesce(cardinality(p_codigo_ubica), 0) <> v_lineas OR coalesce(cardinality(p_codigo_um), 0) <> v_lineas
       OR coalesce(cardinality(p_cantidad), 0) <> v_lineas THEN
        RAISE EXCEPTION 'Cada línea del movimiento debe traer su ubicación, producto, unidad de medida y cantidad';
    END IF;

    -- Each line's checks in the order a single line is checked; the first refused line speaks (the
    -- first row; no LIMIT, which would plan a search line by line).
    SELECT LINEA, error INTO v_linea, v_error
      FROM (SELECT LINEA, CASE
               WHEN public.kvl_es_invisible(UBICA_DADA) THEN 'Debe ingresar el código de la ubicación'
               WHEN public.kvl_tiene_control(UBICA_DADA) THEN 'El código de la ubicación contiene caracteres no válidos'
               WHEN length(CODIGO_UBICA) > 10 THEN 'El código de la ubicación no puede tener más de 10 caracteres'
               WHEN NOT UBICA_EXISTE THEN format('La ubicación %s no existe en la bodega %s', CODIGO_UBICA, p_codigo_bodega)
               WHEN public.kvl_es_invisible(PRODUCTO_DADO) THEN 'Debe ingresar el código del producto'
               WHEN public.kvl_tiene_control(PRODUCTO_DADO) THEN 'El código del producto contiene caracteres no válidos'
               WHEN length(CODIGO_PRODUCTO) > 30 THEN 'El código del producto no puede tener más de 30 caracteres'
               WHEN NOT PRODUCTO_EXISTE THEN format('El producto %s no existe', CODIGO_PRODUCTO)
               WHEN public.kvl_es_invisible(UM_DADA) THEN 'Debe ingresar el código de la unidad de medida'
               WHEN public.kvl_tiene_control(UM_DADA) THEN 'El código de la unidad de medida contiene caracteres no válidos'
               WHEN length(CODIGO_UM) > 5 THEN 'El código de la unidad de medida no puede tener más de 5 caracteres'
               WHEN FACTOR IS NULL THEN format('El producto %s no tiene la unidad de medida %s', CODIGO_PRODUCTO, CODIGO_UM)
               WHEN CANTIDAD IS NULL THEN format('Debe ingresar la cantidad del producto %s', CODIGO_PRODUCTO)
               WHEN CANTIDAD IN ('NaN', 'Infinity', '-Infinity') THEN 'La cantidad no es un número válido'
               WHEN DECIMALES IS NOT NULL AND CANTIDAD <> round(CANTIDAD, DECIMALES)
                   THEN format('La cantidad del producto %s admite como máximo %s %s', CODIGO_PRODUCTO, DECIMALES,
                               CASE DECIMALES WHEN 1 THEN 'decimal' ELSE 'decimales' END)
               WHEN CANTIDAD < 0 THEN 'La cantidad no puede ser negativa'
               WHEN CANTIDAD >= 10000000000 THEN 'La cantidad no puede ser mayor a 9999999999.99999'
               WHEN round(CANTIDAD * FACTOR, 5) >= 10000000000
                   THEN 'La cantidad en unidades de existencia no puede ser mayor a 9999999999.99999'
               END AS error
              FROM public.in_lineas_movimiento(p_codigo_empresa, p_codigo_bodega, p_codigo_ubica, p_codigo_producto,
                                               p_codigo_um, p_cantidad)) c
     WHERE error IS NOT NULL
     ORDER BY LINEA;
    IF v_error IS NOT NULL THEN
        RAISE EXCEPTION '%', v_error USING DETAIL = 'línea ' || v_linea;
    END IF;

    INSERT INTO public.IN_MOVIMIENTO_DET AS d (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,
                                               CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM,
                                               ENTRADA_UM, SALIDA_UM, ENTRADA_ST, SALIDA_ST, COSTO_TOTAL_MOV)
    SELECT DISTINCT ON (CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM)
           p_codigo_empresa, p_codigo_bodega::bpchar, p_codigo_tipo_movimiento::bpchar, p_numero_movimiento,
           CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM,
           CASE WHEN v_tipo = 'E' THEN CANTIDAD ELSE 0 END, CASE WHEN v_tipo = 'E' THEN 0 ELSE CANTIDAD END,
           CASE WHEN v_tipo = 'E' THEN round(CANTIDAD * FACTOR, 5) ELSE 0 END,
           CASE WHEN v_tipo = 'E' THEN 0 ELSE round(CANTIDAD * FACTOR, 5) END,
           round(round(CANTIDAD * FACTOR, 5) * COSTO, 4)
      FROM public.in_lineas_movimiento(p_codigo_empresa, p_codigo_bodega, p_codigo_ubica, p_codigo_producto, p_codigo_um, p_cantidad)
     ORDER BY CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, LINEA DESC
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM)
    DO UPDATE SET ENTRADA_UM = EXCLUDED.ENTRADA_UM, SALIDA_UM = EXCLUDED.SALIDA_UM,
                  ENTRADA_ST = EXCLUDED.ENTRADA_ST, SALIDA_ST = EXCLUDED.SALIDA_ST,
                  COSTO_TOTAL_MOV = EXCLUDED.COSTO_TOTAL_MOV;
END $$;

-- One line of a pending movement, as the lines saved together are.
CREATE OR REPLACE FUNCTION abc_IN_MOVIMIENTO_DET(
    p_codigo_empresa         char(5),
    p_codigo_bodega          text,
    p_codigo_tipo_movimiento text,
    p_numero_movimiento      numeric,
    p_codigo_ubica           text,
    p_codigo_producto        text,
    p_codigo_um              text,
    p_cantidad               numeric DEFAULT NULL)
RETURNS void LANGUAGE sql
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT public.abc_IN_MOVIMIENTO_LINEAS(p_codigo_empresa, p_codigo_bodega, p_codigo_tipo_movimiento, p_numero_movimiento,
                                           ARRAY[p_codigo_ubica], ARRAY[p_codigo_producto], ARRAY[p_codigo_um], ARRAY[p_cantidad])
$$;

-- Authorisation: the document is locked and must be pending and have lines; its lines are valued
-- at the products' current cost, posted to stock (no location may be left with less than
-- nothing), and the document is marked authorised with the date and login, all in the caller's
-- one statement. Runs as the tables' owner, after checking the caller's authorisation right.
CREATE OR REPLACE FUNCTION IN_Autoriza_Movimiento(
    p_codigo_empresa         char(5),
    p_codigo_bodega          text,
    p_codigo_tipo_movimiento text,
    p_numero_movimiento      numeric)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_estado char(1);
BEGIN
    PERFORM public.kvl_exige('AUT', p_codigo_empresa, 'Usted no posee acceso para autorizar documentos de inventario');
    PERFORM public.kvl_valida_empresa(p_codigo_empresa);
    p_codigo_bodega := public.kvl_normaliza_codigo(p_codigo_bodega, 'de la bodega');
    p_codigo_tipo_movimiento := public.kvl_normaliza_codigo(p_codigo_tipo_movimiento, 'del tipo de movimiento');
    PERFORM public.in_valida_numero_documento(p_numero_movimiento, 'del movimiento');
    SELECT ESTADO_MOVIMIENTO INTO v_estado
      FROM public.IN_MOVIMIENTO_ENC
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega::bpchar
       AND CODIGO_TIPO_MOVIMIENTO = p_codigo_tipo_movimiento::bpchar AND NUMERO_MOVIMIENTO = p_numero_movimiento
       FOR UPDATE;
    PERFORM public.in_valida_pendiente(v_estado, 'El movimiento que desea autorizar no existe',
        format('El movimiento %s ya está autorizado', p_numero_movimiento));
    IF NOT EXISTS (SELECT 1 FROM public.IN_MOVIMIENTO_DET
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega::bpchar
                      AND CODIGO_TIPO_MOVIMIENTO = p_codigo_tipo_movimiento::bpchar AND NUMERO_MOVIMIENTO = p_numero_movimiento
                      AND ENTRADA_ST + SALIDA_ST > 0) THEN
        RAISE EXCEPTION 'El movimiento % no tiene productos que autorizar', p_numero_movimiento;
    END IF;

    UPDATE public.IN_MOVIMIENTO_DET d
       SET COSTO_TOTAL_MOV = round((d.ENTRADA_ST + d.SALIDA_ST)
                                   * CASE p.TIPO_COSTO WHEN 'B' THEN coalesce(b.COSTO_BP, 0) WHEN 'S' THEN p.COSTO_ACTIVO
                                                       ELSE p.COSTO_PROMEDIO END, 4)
      FROM public.IN_PRODUCTO p
      LEFT JOIN public.IN_BODEGA_PRODUCTO b
        ON b.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND b.CODIGO_BODEGA = p_codigo_bodega::pg_catalog.bpchar
       AND b.CODIGO_PRODUCTO = p.CODIGO_PRODUCTO
     WHERE d.CODIGO_EMPRESA = p_codigo_empresa AND d.CODIGO_BODEGA = p_codigo_bodega::bpchar
       AND d.CODIGO_TIPO_MOVIMIENTO = p_codigo_tipo_movimiento::bpchar AND d.NUMERO_MOVIMIENTO = p_numero_movimiento
       AND p.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND p.CODIGO_PRODUCTO = rtrim(d.CODIGO_PRODUCTO);

    PERFORM public.in_postea_movimiento(p_codigo_empresa, p_codigo_bodega, p_codigo_tipo_movimiento, p_numero_movimiento);

    UPDATE public.IN_MOVIMIENTO_ENC
       SET ESTADO_MOVIMIENTO = 'A', FECHA_AUTORIZO = public.kvl_momento(), USUARIO_AUTORIZO = session_user
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega::bpchar
       AND CODIGO_TIPO_MOVIMIENTO = p_codigo_tipo_movimiento::bpchar AND NUMERO_MOVIMIENTO = p_numero_movimiento;
END $$;

-- ---------------------------------------------------------------------------------------------
-- Goods receipts with cost: numbered per company, branch and receipt type; lines per warehouse,
-- location, product and unit; posted through movements that the authorisation generates.

-- The branch and the receipt type of a receipt, of the company; an active type only for a new
-- number or a new receipt.
CREATE OR REPLACE FUNCTION in_valida_sucursal_tipo_ingreso(
    p_codigo_empresa char(5), p_codigo_sucursal text, p_codigo_tipo_ingreso text, p_nuevo boolean)
RETURNS void LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_estado char(1);
BEGIN
    IF NOT EXISTS (SELECT 1 FROM public.GN_SUCURSAL WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal::bpchar) THEN
        RAISE EXCEPTION 'La sucursal % no existe', coalesce(rtrim(p_codigo_sucursal), '');
    END IF;
    SELECT ESTADO_TIPO_INGRESO INTO v_estado
      FROM public.IN_TIPO_INGRESO
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_INGRESO = p_codigo_tipo_ingreso::bpchar;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El tipo de ingreso % no existe', coalesce(rtrim(p_codigo_tipo_ingreso), '');
    END IF;
    IF p_nuevo AND v_estado <> 'A' THEN
        RAISE EXCEPTION 'El tipo de ingreso % está inactivo', rtrim(p_codigo_tipo_ingreso);
    END IF;
END $$;

-- The next receipt number of a branch and receipt type, as IN_Correlativo_ES does for movements.
CREATE OR REPLACE FUNCTION IN_Correlativo_ING(
    p_codigo_empresa      char(5),
    p_codigo_sucursal     text,
    p_codigo_tipo_ingreso text,
    p_resultado           text DEFAULT 'S')
RETURNS TABLE (NUMERO_INGRESO integer) LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_numero integer;
BEGIN
    PERFORM public.kvl_exige('OPE', p_codigo_empresa, 'Usted no posee acceso para operar documentos de inventario');
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    PERFORM in_valida_sucursal_tipo_ingreso(p_codigo_empresa, p_codigo_sucursal, p_codigo_tipo_ingreso, true);
    UPDATE IN_CORRELATIVO_INGRESO
       SET ULTIMO_NUM_INGRESO = ULTIMO_NUM_INGRESO + 1
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal::bpchar
       AND CODIGO_TIPO_INGRESO = p_codigo_tipo_ingreso::bpchar
    RETURNING ULTIMO_NUM_INGRESO INTO v_numero;
    IF NOT FOUND THEN
        INSERT INTO IN_CORRELATIVO_INGRESO AS c (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, ULTIMO_NUM_INGRESO)
        VALUES (p_codigo_empresa, p_codigo_sucursal::bpchar, p_codigo_tipo_ingreso::bpchar, 1)
        ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO)
        DO UPDATE SET ULTIMO_NUM_INGRESO = c.ULTIMO_NUM_INGRESO + 1
        RETURNING ULTIMO_NUM_INGRESO INTO v_numero;
    END IF;
    RETURN QUERY SELECT v_numero;
END $$;

-- The header of a receipt: 1 creates it pending with its creation date and login, 3 changes its
-- supplier, dates and remark, 2 deletes it with any line left.
CREATE OR REPLACE FUNCTION abc_IN_INGRESO_ENC(
    p_modo_abc            integer,
    p_codigo_empresa      char(5),
    p_codigo_sucursal     text,
    p_codigo_tipo_ingreso text    DEFAULT NULL,
    p_numero_ingreso      numeric DEFAULT NULL,
    p_codigo_proveedor    numeric DEFAULT NULL,
    p_fecha_ingreso       date    DEFAULT NULL,
    p_fecha_contabilidad  date    DEFAULT NULL,
    p_observacion         text    DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_estado char(1);
    v_que    text := CASE p_modo_abc WHEN 2 THEN 'eliminar' ELSE 'modificar' END;
BEGIN
    PERFORM kvl_valida_modo(p_modo_abc);
    PERFORM in_valida_opera_inventario();
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    p_codigo_sucursal := kvl_normaliza_codigo(p_codigo_sucursal, 'de la sucursal');
    p_codigo_tipo_ingreso := kvl_normaliza_codigo(p_codigo_tipo_ingreso, 'del tipo de ingreso');
    PERFORM in_valida_sucursal_tipo_ingreso(p_codigo_empresa, p_codigo_sucursal, p_codigo_tipo_ingreso, p_modo_abc = 1);
    PERFORM in_valida_numero_documento(p_numero_ingreso, 'del ingreso');

    IF p_modo_abc <> 1 THEN
        SELECT ESTADO_INGRESO INTO v_estado
          FROM IN_INGRESO_ENC
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal::bpchar
           AND CODIGO_TIPO_INGRESO = p_codigo_tipo_ingreso::bpchar AND NUMERO_INGRESO = p_numero_ingreso
           FOR UPDATE;
        PERFORM in_valida_pendiente(v_estado, format('El ingreso que desea %s no existe', v_que),
            format('El movimiento que desea %s ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION', v_que));
    END IF;
    IF p_modo_abc = 2 THEN
        DELETE FROM IN_INGRESO_DET
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal::bpchar
           AND CODIGO_TIPO_INGRESO = p_codigo_tipo_ingreso::bpchar AND NUMERO_INGRESO = p_numero_ingreso;
        DELETE FROM IN_INGRESO_ENC
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal::bpchar
           AND CODIGO_TIPO_INGRESO = p_codigo_tipo_ingreso::bpchar AND NUMERO_INGRESO = p_numero_ingreso;
        RETURN;
    END IF;

    IF p_codigo_proveedor IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar el proveedor';
    END IF;
    PERFORM kvl_valida_numero(p_codigo_proveedor, 'el código del proveedor');
    IF p_codigo_proveedor <> trunc(p_codigo_proveedor)
       OR NOT EXISTS (SELECT 1 FROM GN_PROVEEDOR
                       WHERE CODIGO_EMPRESA = p_codigo_empresa AND p_codigo_proveedor BETWEEN 0 AND 2147483647
                         AND CODIGO_PROVEEDOR = p_codigo_proveedor) THEN
        RAISE EXCEPTION 'El proveedor % no existe', p_codigo_proveedor;
    END IF;
    p_observacion := in_valida_datos_documento(p_codigo_empresa, p_fecha_ingreso, p_fecha_contabilidad, p_observacion, 'ingreso');

    IF p_modo_abc = 1 THEN
        IF EXISTS (SELECT 1 FROM IN_INGRESO_ENC
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal::bpchar
                      AND CODIGO_TIPO_INGRESO = p_codigo_tipo_ingreso::bpchar AND NUMERO_INGRESO = p_numero_ingreso) THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        INSERT INTO IN_INGRESO_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO, CODIGO_PROVEEDOR,
                                    FECHA_INGRESO, FECHA_CONTABILIDAD, OBSERVACION, ESTADO_INGRESO, FECHA_CREACION,
                                    USUARIO_CREACION)
        VALUES (p_codigo_empresa, p_codigo_sucursal::bpchar, p_codigo_tipo_ingreso::bpchar, p_numero_ingreso, p_codigo_proveedor,
                p_fecha_ingreso, p_fecha_contabilidad, p_observacion, 'P', public.kvl_momento(), session_user);
        RETURN;
    END IF;

    UPDATE IN_INGRESO_ENC
       SET CODIGO_PROVEEDOR = p_codigo_proveedor, FECHA_INGRESO = p_fecha_ingreso,
           FECHA_CONTABILIDAD = p_fecha_contabilidad, OBSERVACION = p_observacion
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal::bpchar
       AND CODIGO_TIPO_INGRESO = p_codigo_tipo_ingreso::bpchar AND NUMERO_INGRESO = p_numero_ingreso;
END $$;

-- A quantity or cost of a receipt line: Null is none; never negative.
CREATE OR REPLACE FUNCTION in_valida_cantidad_ingreso(p_valor numeric, p_que text, p_maximo numeric)
RETURNS numeric LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM kvl_valida_numero(p_valor, p_que);
    IF p_valor < 0 THEN
        RAISE EXCEPTION '% no puede ser menor que cero', upper(left(p_que, 1)) || substr(p_que, 2);
    END IF;
    IF p_valor >= p_maximo THEN
        RAISE EXCEPTION '% excede el valor permitido', upper(left(p_que, 1)) || substr(p_que, 2);
    END IF;
    RETURN coalesce(p_valor, 0);
END $$;

-- A line of a pending receipt: added when the receipt has none of that warehouse, location,
-- product and unit, otherwise its quantity, bonus and cost are replaced; the line total is the
-- quantity times the unit cost (the bonus comes free). The warehouse must be one of the branch's.
CREATE OR REPLACE FUNCTION abc_IN_INGRESO_DET(
    p_codigo_empresa         char(5),
    p_codigo_sucursal        text,
    p_codigo_tipo_ingreso    text,
    p_numero_ingreso         numeric,
    p_codigo_bodega          text,
    p_codigo_ubica           text,
    p_codigo_producto        text,
    p_codigo_um              text,
    p_cantidad_producto_um   numeric DEFAULT NULL,
    p_cantidad_bonificada_um numeric DEFAULT NULL,
    p_costo_unitario_compra  numeric DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_estado char(1);
BEGIN
    PERFORM in_valida_opera_inventario();
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    p_codigo_sucursal := kvl_normaliza_codigo(p_codigo_sucursal, 'de la sucursal');
    p_codigo_tipo_ingreso := kvl_normaliza_codigo(p_codigo_tipo_ingreso, 'del tipo de ingreso');
    PERFORM in_valida_sucursal_tipo_ingreso(p_codigo_empresa, p_codigo_sucursal, p_codigo_tipo_ingreso, false);
    PERFORM in_valida_numero_documento(p_numero_ingreso, 'del ingreso');
    SELECT ESTADO_INGRESO INTO v_estado
      FROM IN_INGRESO_ENC
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal::bpchar
       AND CODIGO_TIPO_INGRESO = p_codigo_tipo_ingreso::bpchar AND NUMERO_INGRESO = p_numero_ingreso
       FOR UPDATE;
    PERFORM public.in_valida_pendiente(v_estado, format('El ingreso %s no existe', p_numero_ingreso),
        'El movimiento que desea modificar ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION');

    p_codigo_bodega := kvl_normaliza_codigo(p_codigo_bodega, 'de la bodega');
    IF NOT EXISTS (SELECT 1 FROM IN_BODEGA_SUCURSAL
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega::bpchar
                      AND CODIGO_SUCURSAL = p_codigo_sucursal::bpchar) THEN
        RAISE EXCEPTION 'La bodega % no pertenece a la sucursal %', p_codigo_bodega, p_codigo_sucursal;
    END IF;
    p_codigo_ubica := kvl_normaliza_codigo(p_codigo_ubica, 'de la ubicación', 10);
    IF NOT EXISTS (SELECT 1 FROM IN_UBICACION
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega::bpchar AND CODIGO_UBICA = p_codigo_ubica) THEN
        RAISE EXCEPTION 'La ubicación % no existe en la bodega %', p_codigo_ubica, p_codigo_bodega;
    END IF;
    p_codigo_producto := kvl_normaliza_codigo(p_codigo_producto, 'del producto', 30);
    IF NOT EXISTS (SELECT 1 FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = p_codigo_producto) THEN
        RAISE EXCEPTION 'El producto % no existe', p_codigo_producto;
    END IF;
    p_codigo_um := kvl_normaliza_codigo(p_codigo_um, 'de la unidad de medida');
    IF NOT EXISTS (SELECT 1 FROM IN_PRODUCTO_UM
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = p_codigo_producto AND CODIGO_UM = p_codigo_um) THEN
        RAISE EXCEPTION 'El producto % no tiene la unidad de medida %', p_codigo_producto, p_codigo_um;
    END IF;
    p_cantidad_producto_um := in_valida_cantidad_ingreso(p_cantidad_producto_um, 'la cantidad', 10000000000);
    p_cantidad_bonificada_um := in_valida_cantidad_ingreso(p_cantidad_bonificada_um, 'la cantidad bonificada', 10000000000);
    PERFORM kvl_valida_decimales_cantidad(p_codigo_empresa, p_codigo_producto, p_cantidad_producto_um);
    PERFORM kvl_valida_decimales_cantidad(p_codigo_empresa, p_codigo_producto, p_cantidad_bonificada_um);
    p_costo_unitario_compra := in_valida_cantidad_ingreso(p_costo_unitario_compra, 'el costo unitario', 10000000000);

    INSERT INTO IN_INGRESO_DET AS d (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO, CODIGO_BODEGA,
                                     CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, CANTIDAD_PRODUCTO_UM, CANTIDAD_BONIFICADA_UM,
                                     COSTO_UNITARIO_COMPRA, TOTAL_LINEA_COMPRA)
    VALUES (p_codigo_empresa, p_codigo_sucursal::bpchar, p_codigo_tipo_ingreso::bpchar, p_numero_ingreso, p_codigo_bodega::bpchar,
            p_codigo_ubica, p_codigo_producto, p_codigo_um, p_cantidad_producto_um, p_cantidad_bonificada_um,
            p_costo_unitario_compra, round(p_cantidad_producto_um * p_costo_unitario_compra, 10))
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO, CODIGO_BODEGA, CODIGO_UBICA,
                 CODIGO_PRODUCTO, CODIGO_UM)
    DO UPDATE SET CANTIDAD_PRODUCTO_UM = EXCLUDED.CANTIDAD_PRODUCTO_UM, CANTIDAD_BONIFICADA_UM = EXCLUDED.CANTIDAD_BONIFICADA_UM,
                  COSTO_UNITARIO_COMPRA = EXCLUDED.COSTO_UNITARIO_COMPRA, TOTAL_LINEA_COMPRA = EXCLUDED.TOTAL_LINEA_COMPRA;
END $$;

-- A movement that a receipt generates: numbered, its lines copied from the receipt's lines of one
-- warehouse (the bought quantity with its cost, the bonus at no cost, or both), posted, authorised
-- and referred to the receipt. Only in_ingreso_autoriza calls it, inside its transaction, once its
-- caller's duty is settled.
CREATE OR REPLACE FUNCTION in_genera_movimiento_ingreso(
    p_codigo_empresa         char(5),
    p_codigo_sucursal        char(5),
    p_codigo_tipo_ingreso    char(5),
    p_numero_ingreso         integer,
    p_codigo_bodega          char(5),
    p_codigo_tipo_movimiento char(5),
    p_con_cantidad           boolean,
    p_con_bono               boolean)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_numero  integer;
    v_ingreso record;
    v_lineas  public.IN_MOVIMIENTO_DET[];
BEGIN
    IF NOT EXISTS (SELECT 1 FROM public.IN_INGRESO_DET
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
                      AND CODIGO_TIPO_INGRESO = p_codigo_tipo_ingreso AND NUMERO_INGRESO = p_numero_ingreso
                      AND CODIGO_BODEGA = p_codigo_bodega
                      AND CASE WHEN p_con_cantidad THEN CANTIDAD_PRODUCTO_UM ELSE 0 END
                        + CASE WHEN p_con_bono THEN CANTIDAD_BONIFICADA_UM ELSE 0 END > 0) THEN
        RETURN;
    END IF;
    SELECT FECHA_INGRESO, FECHA_CONTABILIDAD INTO v_ingreso
      FROM public.IN_INGRESO_ENC
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
       AND CODIGO_TIPO_INGRESO = p_codigo_tipo_ingreso AND NUMERO_INGRESO = p_numero_ingreso;
    v_lineas := ARRAY(
    SELECT public.in_linea_generada(
               d.CODIGO_UBICA, d.CODIGO_PRODUCTO, d.CODIGO_UM, q.cantidad, 0, round(q.cantidad * u.FACTOR_CONVERSION, 5), 0,
               CASE WHEN p_con_cantidad THEN round(d.CANTIDAD_PRODUCTO_UM * d.COSTO_UNITARIO_COMPRA, 4) ELSE 0 END)
      FROM public.IN_INGRESO_DET d
      JOIN public.IN_PRODUCTO_UM u
        ON u.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND u.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO AND u.CODIGO_UM = d.CODIGO_UM
     CROSS JOIN LATERAL (SELECT CASE WHEN p_con_cantidad THEN d.CANTIDAD_PRODUCTO_UM ELSE 0 END
                              + CASE WHEN p_con_bono THEN d.CANTIDAD_BONIFICADA_UM ELSE 0 END AS cantidad) q
     WHERE d.CODIGO_EMPRESA = p_codigo_empresa AND d.CODIGO_SUCURSAL = p_codigo_sucursal
       AND d.CODIGO_TIPO_INGRESO = p_codigo_tipo_ingreso AND d.NUMERO_INGRESO = p_numero_ingreso
       AND d.CODIGO_BODEGA = p_codigo_bodega AND q.cantidad > 0);
    v_numero := public.in_genera_autorizado(
        p_codigo_empresa, p_codigo_bodega, p_codigo_tipo_movimiento, v_ingreso.FECHA_INGRESO, v_ingreso.FECHA_CONTABILIDAD,
        'Ingreso con costo ' || rtrim(p_codigo_sucursal) || '-' || rtrim(p_codigo_tipo_ingreso) || '-' || p_numero_ingreso
            || CASE WHEN p_con_cantidad THEN '' ELSE ' (bonificación)' END,
        v_lineas, 'IC', rtrim(p_codigo_sucursal), rtrim(p_codigo_tipo_ingreso), p_numero_ingreso::text);
    INSERT INTO public.IN_INGRESO_REFERENCIA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO,
                                              CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO)
    VALUES (p_codigo_empresa, p_codigo_sucursal, p_codigo_tipo_ingreso, p_numero_ingreso,
            p_codigo_bodega, p_codigo_tipo_movimiento, v_numero);
END $$;

-- Authorisation of a receipt: the receipt is locked and must be pending and bring goods; the
-- products' average costs move over the goods on hand before the receipt (and the active cost of
-- cost type S becomes this receipt's); then, per warehouse of its lines, a movement of the
-- company's receipt type (and one of its bonus type, when it has one) is generated, posted and
-- referred to the receipt; last the receipt is marked authorised. One transaction, in the owner's
-- functions, whose callers' duty is settled: the receipt form's (IN_Autoriza_Ingreso), a return
-- authorised at the centre, or one the exchange brings from a store at its original cost.
CREATE OR REPLACE FUNCTION in_ingreso_autoriza(
    p_codigo_empresa      char(5),
    p_codigo_sucursal     text,
    p_codigo_tipo_ingreso text,
    p_numero_ingreso      numeric)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_estado     char(1);
    v_tipo       char(5);
    v_tipo_bono  char(5);
    v_costo_cero char(1);
    v_producto   text;
    r            record;
BEGIN
    PERFORM public.kvl_valida_empresa(p_codigo_empresa);
    p_codigo_sucursal := public.kvl_normaliza_codigo(p_codigo_sucursal, 'de la sucursal');
    p_codigo_tipo_ingreso := public.kvl_normaliza_codigo(p_codigo_tipo_ingreso, 'del tipo de ingreso');
    PERFORM public.in_valida_numero_documento(p_numero_ingreso, 'del ingreso');
    SELECT ESTADO_INGRESO INTO v_estado
      FROM public.IN_INGRESO_ENC
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal::bpchar
       AND CODIGO_TIPO_INGRESO = p_codigo_tipo_ingreso::bpchar AND NUMERO_INGRESO = p_numero_ingreso
       FOR UPDATE;
    PERFORM public.in_valida_pendiente(v_estado, 'El ingreso que desea autorizar no existe',
        format('El ingreso %s ya está autorizado', p_numero_ingreso));
    IF NOT EXISTS (SELECT 1 FROM public.IN_INGRESO_DET
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal::bpchar
                      AND CODIGO_TIPO_INGRESO = p_codigo_tipo_ingreso::bpchar AND NUMERO_INGRESO = p_numero_ingreso
                      AND CANTIDAD_PRODUCTO_UM + CANTIDAD_BONIFICADA_UM > 0) THEN
        RAISE EXCEPTION 'El ingreso % no tiene productos que autorizar', p_numero_ingreso;
    END IF;

    SELECT NULLIF(btrim(TMOV_INGRESO), ''), NULLIF(btrim(TMOV_INGRESO_BONO), ''), PERMITE_COSTO_CERO
      INTO v_tipo, v_tipo_bono, v_costo_cero
      FROM public.IN_PARAMETRO WHERE CODIGO_EMPRESA = p_codigo_empresa;
    IF v_tipo IS NULL THEN
        RAISE EXCEPTION 'Debe indicar en los parámetros de inventario el tipo de movimiento de los ingresos con costo';
    END IF;
    FOR r IN SELECT DISTINCT t FROM unnest(ARRAY[v_tipo, coalesce(v_tipo_bono, v_tipo)]) t LOOP
        IF NOT EXISTS (SELECT 1 FROM public.IN_TIPO_MOVIMIENTO
                        WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_MOVIMIENTO = r.t AND TIPO_MOVIMIENTO = 'E') THEN
            RAISE EXCEPTION 'El tipo de movimiento % de los ingresos con costo debe existir y ser de entrada', rtrim(r.t);
        END IF;
    END LOOP;
    IF v_costo_cero = 'N' THEN
        SELECT CODIGO_PRODUCTO INTO v_producto
          FROM public.IN_INGRESO_DET
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal::bpchar
           AND CODIGO_TIPO_INGRESO = p_codigo_tipo_ingreso::bpchar AND NUMERO_INGRESO = p_numero_ingreso
           AND CANTIDAD_PRODUCTO_UM > 0 AND COSTO_UNITARIO_COMPRA = 0
         ORDER BY CODIGO_PRODUCTO LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION 'El producto % no tiene costo y los parámetros de inventario no permiten ingresos con costo cero', v_producto;
        END IF;
    END IF;

    -- The goods and cost each product and warehouse receive, in stock units.
    CREATE TEMP TABLE IF NOT EXISTS in_ingreso_recibido (
        CODIGO_BODEGA char(5), CODIGO_PRODUCTO varchar(30), CANTIDAD numeric, COSTO numeric) ON COMMIT DROP;
    DELETE FROM pg_temp.in_ingreso_recibido;
    INSERT INTO pg_temp.in_ingreso_recibido
    SELECT d.CODIGO_BODEGA, d.CODIGO_PRODUCTO,
           sum((d.CANTIDAD_PRODUCTO_UM + d.CANTIDAD_BONIFICADA_UM) * u.FACTOR_CONVERSION),
           sum(d.CANTIDAD_PRODUCTO_UM * d.COSTO_UNITARIO_COMPRA)
      FROM public.IN_INGRESO_DET d
      JOIN public.IN_PRODUCTO_UM u
        ON u.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND u.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO AND u.CODIGO_UM = d.CODIGO_UM
     WHERE d.CODIGO_EMPRESA = p_codigo_empresa AND d.CODIGO_SUCURSAL = p_codigo_sucursal::bpchar
       AND d.CODIGO_TIPO_INGRESO = p_codigo_tipo_ingreso::bpchar AND d.NUMERO_INGRESO = p_numero_ingreso
     GROUP BY d.CODIGO_BODEGA, d.CODIGO_PRODUCTO
    HAVING sum((d.CANTIDAD_PRODUCTO_UM + d.CANTIDAD_BONIFICADA_UM) * u.FACTOR_CONVERSION) > 0;

    -- Rows locked in key order, so receipts of the same products wait for each other instead of
    -- deadlocking.
    PERFORM 1 FROM public.IN_PRODUCTO
      WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO IN (SELECT CODIGO_PRODUCTO FROM pg_temp.in_ingreso_recibido)
      ORDER BY CODIGO_PRODUCTO FOR UPDATE;
    UPDATE public.IN_PRODUCTO p
       SET COSTO_PROMEDIO = round((greatest(coalesce(e.DISPONIBLE_PRODUCTO + e.RESERVA_PRODUCTO + e.TRANSITO_PRODUCTO, 0), 0)
                                   * p.COSTO_PROMEDIO + s.COSTO)
                                  / (greatest(coalesce(e.DISPONIBLE_PRODUCTO + e.RESERVA_PRODUCTO + e.TRANSITO_PRODUCTO, 0), 0)
                                     + s.CANTIDAD), 10),
           COSTO_ACTIVO = CASE WHEN p.TIPO_COSTO = 'S' THEN round(s.COSTO / s.CANTIDAD, 10) ELSE p.COSTO_ACTIVO END
      FROM (SELECT CODIGO_PRODUCTO, sum(CANTIDAD) AS CANTIDAD, sum(COSTO) AS COSTO
              FROM pg_temp.in_ingreso_recibido GROUP BY CODIGO_PRODUCTO) s
      LEFT JOIN public.IN_PRODUCTO_EXISTENCIA e ON e.CODIGO_EMPRESA = p_codigo_empresa AND e.CODIGO_PRODUCTO = s.CODIGO_PRODUCTO
     WHERE p.CODIGO_EMPRESA = p_codigo_empresa AND p.CODIGO_PRODUCTO = s.CODIGO_PRODUCTO;

    INSERT INTO public.IN_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO)
    SELECT p_codigo_empresa, CODIGO_BODEGA, CODIGO_PRODUCTO FROM pg_temp.in_ingreso_recibido ORDER BY 2, 3
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO) DO NOTHING;
    PERFORM 1 FROM public.IN_BODEGA_PRODUCTO b
      WHERE b.CODIGO_EMPRESA = p_codigo_empresa
        AND (b.CODIGO_BODEGA, b.CODIGO_PRODUCTO) IN (SELECT CODIGO_BODEGA, CODIGO_PRODUCTO FROM pg_temp.in_ingreso_recibido)
      ORDER BY b.CODIGO_BODEGA, b.CODIGO_PRODUCTO FOR UPDATE;
    UPDATE public.IN_BODEGA_PRODUCTO b
       SET COSTO_BP = round((greatest(b.DISPONIBLE_BP + b.RESERVA_BP + b.TRANSITO_BP, 0) * b.COSTO_BP + s.COSTO)
                            / (greatest(b.DISPONIBLE_BP + b.RESERVA_BP + b.TRANSITO_BP, 0) + s.CANTIDAD), 10)
      FROM pg_temp.in_ingreso_recibido s
     WHERE b.CODIGO_EMPRESA = p_codigo_empresa AND b.CODIGO_BODEGA = s.CODIGO_BODEGA AND b.CODIGO_PRODUCTO = s.CODIGO_PRODUCTO;
    DROP TABLE pg_temp.in_ingreso_recibido;

    FOR r IN SELECT DISTINCT CODIGO_BODEGA FROM public.IN_INGRESO_DET
              WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal::bpchar
                AND CODIGO_TIPO_INGRESO = p_codigo_tipo_ingreso::bpchar AND NUMERO_INGRESO = p_numero_ingreso
              ORDER BY CODIGO_BODEGA LOOP
        IF v_tipo_bono IS NULL OR v_tipo_bono = v_tipo THEN
            PERFORM public.in_genera_movimiento_ingreso(p_codigo_empresa, p_codigo_sucursal, p_codigo_tipo_ingreso,
                                                        p_numero_ingreso::integer, r.CODIGO_BODEGA, v_tipo, true, true);
        ELSE
            PERFORM public.in_genera_movimiento_ingreso(p_codigo_empresa, p_codigo_sucursal, p_codigo_tipo_ingreso,
                                                        p_numero_ingreso::integer, r.CODIGO_BODEGA, v_tipo, true, false);
            PERFORM public.in_genera_movimiento_ingreso(p_codigo_empresa, p_codigo_sucursal, p_codigo_tipo_ingreso,
                                                        p_numero_ingreso::integer, r.CODIGO_BODEGA, v_tipo_bono, false, true);
        END IF;
    END LOOP;

    UPDATE public.IN_INGRESO_ENC
       SET ESTADO_INGRESO = 'A', FECHA_AUTORIZO = public.kvl_momento(), USUARIO_AUTORIZO = session_user
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal::bpchar
       AND CODIGO_TIPO_INGRESO = p_codigo_tipo_ingreso::bpchar AND NUMERO_INGRESO = p_numero_ingreso;
END $$;

-- A receipt authorised from its form, by a user with the right to authorise in its company.
CREATE OR REPLACE FUNCTION IN_Autoriza_Ingreso(
    p_codigo_empresa      char(5),
    p_codigo_sucursal     text,
    p_codigo_tipo_ingreso text,
    p_numero_ingreso      numeric)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_exige('AUT', p_codigo_empresa, 'Usted no posee acceso para autorizar documentos de inventario');
    PERFORM public.in_ingreso_autoriza(p_codigo_empresa, p_codigo_sucursal, p_codigo_tipo_ingreso, p_numero_ingreso);
END $$;

-- The document a movement came from, as the movement enquiry shows it: the kind of document and
-- up to five titled references with their descriptions. A movement typed by a user, or one that
-- does not exist, gives a row of Nulls.
CREATE OR REPLACE FUNCTION IN_Referencia_Mov(
    p_codigo_empresa         char(5),
    p_codigo_bodega          text,
    p_codigo_tipo_movimiento text,
    p_numero_movimiento      numeric,
    p_resultado              text DEFAULT 'P',
    OUT p_tipo_origen varchar(80),
    OUT p_tit1 varchar(80), OUT p_ref1 varchar(30), OUT p_des1 varchar(80),
    OUT p_tit2 varchar(80), OUT p_ref2 varchar(30), OUT p_des2 varchar(80),
    OUT p_tit3 varchar(80), OUT p_ref3 varchar(30), OUT p_des3 varchar(80),
    OUT p_tit4 varchar(80), OUT p_ref4 varchar(30), OUT p_des4 varchar(80),
    OUT p_tit5 varchar(80), OUT p_ref5 varchar(30), OUT p_des5 varchar(80))
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    r record;
BEGIN
    SELECT * INTO r
      FROM IN_MOVIMIENTO_REFERENCIA m
     WHERE m.CODIGO_EMPRESA = p_codigo_empresa AND m.CODIGO_BODEGA = upper(btrim(p_codigo_bodega))
       AND m.CODIGO_TIPO_MOVIMIENTO = upper(btrim(p_codigo_tipo_movimiento)) AND m.NUMERO_MOVIMIENTO = p_numero_movimiento;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    p_ref1 := r.REFERENCIA1;
    p_ref2 := r.REFERENCIA2;
    p_ref3 := r.REFERENCIA3;
    p_ref4 := r.REFERENCIA4;
    p_ref5 := r.REFERENCIA5;
    CASE r.TIPO_REFERENCIA
    WHEN 'IC' THEN
        p_tipo_origen := 'Ingreso de mercadería con costo';
        p_tit1 := 'Sucursal';
        p_tit2 := 'Tipo de ingreso';
        p_tit3 := 'Número de ingreso';
        p_tit4 := 'Proveedor';
        SELECT s.NOMBRE_SUCURSAL INTO p_des1
          FROM GN_SUCURSAL s WHERE s.CODIGO_EMPRESA = p_codigo_empresa AND s.CODIGO_SUCURSAL = r.REFERENCIA1;
        SELECT t.DESCRIPCION_TIPO_INGRESO INTO p_des2
          FROM IN_TIPO_INGRESO t WHERE t.CODIGO_EMPRESA = p_codigo_empresa AND t.CODIGO_TIPO_INGRESO = r.REFERENCIA2;
        SELECT i.CODIGO_PROVEEDOR::text, v.DESCRIPCION_PROVEEDOR INTO p_ref4, p_des4
          FROM IN_INGRESO_ENC i
          LEFT JOIN GN_PROVEEDOR v ON v.CODIGO_EMPRESA = i.CODIGO_EMPRESA AND v.CODIGO_PROVEEDOR = i.CODIGO_PROVEEDOR
         WHERE i.CODIGO_EMPRESA = p_codigo_empresa AND i.CODIGO_SUCURSAL = r.REFERENCIA1
           AND i.CODIGO_TIPO_INGRESO = r.REFERENCIA2 AND i.NUMERO_INGRESO::text = r.REFERENCIA3;
    WHEN 'TR' THEN
        p_tipo_origen := 'Traslado entre bodegas';
        p_tit1 := 'Bodega';
        p_tit2 := 'Número de traslado';
        SELECT b.DESCRIPCION_BODEGA INTO p_des1
          FROM IN_BODEGA b WHERE b.CODIGO_EMPRESA = p_codigo_empresa AND b.CODIGO_BODEGA = r.REFERENCIA1;
    WHEN 'TO' THEN
        p_tipo_origen := 'Toma física de inventario';
        p_tit1 := 'Número de toma física';
    WHEN 'FA' THEN
        p_tipo_origen := 'Factura';
        p_tit1 := 'Sucursal';
        p_tit2 := 'Serie';
        p_tit3 := 'Número de factura';
        SELECT s.NOMBRE_SUCURSAL INTO p_des1
          FROM GN_SUCURSAL s WHERE s.CODIGO_EMPRESA = p_codigo_empresa AND s.CODIGO_SUCURSAL = r.REFERENCIA1;
    WHEN 'DE' THEN
        p_tipo_origen := 'Devolución';
        p_tit1 := 'Sucursal';
        p_tit2 := 'Número de devolución';
        SELECT s.NOMBRE_SUCURSAL INTO p_des1
          FROM GN_SUCURSAL s WHERE s.CODIGO_EMPRESA = p_codigo_empresa AND s.CODIGO_SUCURSAL = r.REFERENCIA1;
    ELSE
        p_tipo_origen := 'Registro de ventas diarias';
        p_tit1 := 'Sucursal';
        p_tit2 := 'Fecha de venta';
        SELECT s.NOMBRE_SUCURSAL INTO p_des1
          FROM GN_SUCURSAL s WHERE s.CODIGO_EMPRESA = p_codigo_empresa AND s.CODIGO_SUCURSAL = r.REFERENCIA1;
    END CASE;
END $$;

-- ---------------------------------------------------------------------------------------------
-- An authorised document stays as it was posted, whatever client a login uses: only the
-- procedures, which run as the owner of the stock tables, authorise a document or touch it
-- afterwards; a login may only count its prints. Arguments: the state column, the document's
-- name for the message, the number column, then (lines only) the header table and the key
-- columns shared by header and lines.
CREATE OR REPLACE FUNCTION in_documento_autorizado() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_estado  text := lower(TG_ARGV[0]);
    v_numero  text := lower(TG_ARGV[2]);
    v_fila    jsonb := to_jsonb(CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END);
    v_antes   jsonb := CASE WHEN TG_OP = 'UPDATE' THEN to_jsonb(OLD) END;
    v_actual  text;
    v_llave   text := '';
BEGIN
    IF pg_catalog.has_table_privilege(current_user, 'public.in_bodega_producto', 'UPDATE') THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_NARGS > 3 THEN
        -- A line: the state is its header's.
        FOR i IN 4 .. TG_NARGS - 1 LOOP
            v_llave := v_llave || format(' AND %I = %L', lower(TG_ARGV[i]), v_fila ->> lower(TG_ARGV[i]));
        END LOOP;
        EXECUTE format('SELECT %I FROM public.%I WHERE true%s', v_estado, TG_ARGV[3], v_llave) INTO v_actual;
        IF v_actual = 'A' THEN
            RAISE EXCEPTION '% % ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION', TG_ARGV[1], v_fila ->> v_numero;
        END IF;
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF coalesce(v_antes ->> v_estado, '') = 'A' OR (TG_OP = 'DELETE' AND v_fila ->> v_estado = 'A') THEN
        IF TG_OP = 'DELETE' OR (v_fila - 'corr_impresion') <> (v_antes - 'corr_impresion') THEN
            RAISE EXCEPTION '% % ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION', TG_ARGV[1], v_fila ->> v_numero;
        END IF;
    ELSIF TG_OP <> 'DELETE' AND v_fila ->> v_estado = 'A' THEN
        RAISE EXCEPTION 'Solo la autorización puede marcar como autorizado % %', lower(TG_ARGV[1]), v_fila ->> v_numero;
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;

-- The owner's functions pass the check: posting a movement calls no trigger function per line. The
-- table is named by its OID, not parsed again for every row.
CREATE OR REPLACE TRIGGER IN_MOVIMIENTO_ENC_AUTORIZADO
    BEFORE INSERT OR UPDATE OR DELETE ON IN_MOVIMIENTO_ENC
    FOR EACH ROW WHEN (NOT pg_catalog.has_table_privilege(current_user, 'public.in_bodega_producto'::regclass, 'UPDATE')) EXECUTE FUNCTION in_documento_autorizado('ESTADO_MOVIMIENTO', 'El movimiento', 'NUMERO_MOVIMIENTO');
CREATE OR REPLACE TRIGGER IN_MOVIMIENTO_DET_AUTORIZADO
    BEFORE INSERT OR UPDATE OR DELETE ON IN_MOVIMIENTO_DET
    FOR EACH ROW WHEN (NOT pg_catalog.has_table_privilege(current_user, 'public.in_bodega_producto'::regclass, 'UPDATE')) EXECUTE FUNCTION in_documento_autorizado('ESTADO_MOVIMIENTO', 'El movimiento', 'NUMERO_MOVIMIENTO',
        'in_movimiento_enc', 'CODIGO_EMPRESA', 'CODIGO_BODEGA', 'CODIGO_TIPO_MOVIMIENTO', 'NUMERO_MOVIMIENTO');
CREATE OR REPLACE TRIGGER IN_INGRESO_ENC_AUTORIZADO
    BEFORE INSERT OR UPDATE OR DELETE ON IN_INGRESO_ENC
    FOR EACH ROW EXECUTE FUNCTION in_documento_autorizado('ESTADO_INGRESO', 'El ingreso', 'NUMERO_INGRESO');
CREATE OR REPLACE TRIGGER IN_INGRESO_DET_AUTORIZADO
    BEFORE INSERT OR UPDATE OR DELETE ON IN_INGRESO_DET
    FOR EACH ROW EXECUTE FUNCTION in_documento_autorizado('ESTADO_INGRESO', 'El ingreso', 'NUMERO_INGRESO',
        'in_ingreso_enc', 'CODIGO_EMPRESA', 'CODIGO_SUCURSAL', 'CODIGO_TIPO_INGRESO', 'NUMERO_INGRESO');

-- Count one printed copy of a movement or of a receipt with cost, for every user of its company:
-- the return's form prints the ones its authorisation made for any of them. False when the
-- document has no lines (nothing is counted: the form refuses to print it).
CREATE OR REPLACE FUNCTION IN_Cuenta_Impresion_Movimiento(
    p_codigo_empresa         bpchar,
    p_codigo_bodega          bpchar,
    p_codigo_tipo_movimiento bpchar,
    p_numero_movimiento      numeric)
RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_exige('empresa', p_codigo_empresa);
    IF NOT EXISTS (SELECT 1 FROM public.IN_MOVIMIENTO_DET
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega
                      AND CODIGO_TIPO_MOVIMIENTO = p_codigo_tipo_movimiento AND NUMERO_MOVIMIENTO = p_numero_movimiento) THEN
        RETURN false;
    END IF;
    UPDATE public.IN_MOVIMIENTO_ENC SET CORR_IMPRESION = COALESCE(CORR_IMPRESION, 0) + 1
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega
       AND CODIGO_TIPO_MOVIMIENTO = p_codigo_tipo_movimiento AND NUMERO_MOVIMIENTO = p_numero_movimiento;
    RETURN true;
END $$;

CREATE OR REPLACE FUNCTION IN_Cuenta_Impresion_Ingreso(
    p_codigo_empresa      bpchar,
    p_codigo_sucursal     bpchar,
    p_codigo_tipo_ingreso bpchar,
    p_numero_ingreso      numeric)
RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_exige('empresa', p_codigo_empresa);
    IF NOT EXISTS (SELECT 1 FROM public.IN_INGRESO_DET
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
                      AND CODIGO_TIPO_INGRESO = p_codigo_tipo_ingreso AND NUMERO_INGRESO = p_numero_ingreso) THEN
        RETURN false;
    END IF;
    UPDATE public.IN_INGRESO_ENC SET CORR_IMPRESION = COALESCE(CORR_IMPRESION, 0) + 1
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
       AND CODIGO_TIPO_INGRESO = p_codigo_tipo_ingreso AND NUMERO_INGRESO = p_numero_ingreso;
    RETURN true;
END $$;
