-- The procedures that prepare the stock reports' work rows. They read only authorised movements
-- (ESTADO_MOVIMIENTO 'A'): a pending document has moved no stock. Quantities are in stock units;
-- an entry or an exit is told by its movement type. A Null warehouse or product bound means no
-- restriction on that side.

-- The authorised movement lines of a company up to a date, each with its warehouse, product,
-- document and movement type, quantity and cost unsigned. Plain SQL without SET clauses, so the
-- planner inlines it into the report's statement (and joins and sorts the lines with it).
CREATE OR REPLACE FUNCTION in_lineas_autorizadas(
    p_empresa    char(5),
    p_bodega_i   text,
    p_bodega_f   text,
    p_producto_i text,
    p_producto_f text,
    p_fecha_f    date)
RETURNS TABLE (CODIGO_BODEGA char(5), CODIGO_PRODUCTO varchar(30), FECHA_MOVIMIENTO date,
               CODIGO_TIPO_MOVIMIENTO char(5), NUMERO_MOVIMIENTO numeric(10,0), ES_ENTRADA boolean,
               DESCRIPCION_TIPO_MOVIMIENTO varchar(80), CANTIDAD numeric, COSTO numeric)
LANGUAGE sql STABLE AS $$
    SELECT E.CODIGO_BODEGA, rtrim(D.CODIGO_PRODUCTO)::varchar(30), E.FECHA_MOVIMIENTO, E.CODIGO_TIPO_MOVIMIENTO,
           E.NUMERO_MOVIMIENTO, T.TIPO_MOVIMIENTO = 'E', T.DESCRIPCION_TIPO_MOVIMIENTO,
           D.ENTRADA_ST + D.SALIDA_ST, D.COSTO_TOTAL_MOV
      FROM public.IN_MOVIMIENTO_ENC E
      JOIN public.IN_MOVIMIENTO_DET D
        ON D.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND D.CODIGO_BODEGA = E.CODIGO_BODEGA
       AND D.CODIGO_TIPO_MOVIMIENTO = E.CODIGO_TIPO_MOVIMIENTO AND D.NUMERO_MOVIMIENTO = E.NUMERO_MOVIMIENTO
      JOIN public.IN_TIPO_MOVIMIENTO T
        ON T.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND T.CODIGO_TIPO_MOVIMIENTO = E.CODIGO_TIPO_MOVIMIENTO
     WHERE E.CODIGO_EMPRESA = p_empresa
       AND E.ESTADO_MOVIMIENTO = 'A'
       AND E.FECHA_MOVIMIENTO <= p_fecha_f
       AND (p_bodega_i IS NULL OR E.CODIGO_BODEGA >= p_bodega_i)
       AND (p_bodega_f IS NULL OR E.CODIGO_BODEGA <= p_bodega_f)
       AND (p_producto_i IS NULL OR D.CODIGO_PRODUCTO >= p_producto_i)
       AND (p_producto_f IS NULL OR D.CODIGO_PRODUCTO <= p_producto_f)
$$;

-- Replaced by in_lineas_autorizadas, which the reports' statements inline.
DROP FUNCTION IF EXISTS in_movimientos_autorizados(char, text, text, text, text, date);

-- Run as the owner: the work rows are the connection's own (PROCESO_ID), and a login's statement
-- would fire the only-users check once for every row of a year's kardex. The caller's duty is that
-- check's: a user of the company.
CREATE OR REPLACE FUNCTION IN_RPT_Kardex(
    p_empresa        char(5),
    p_bodega_i       text    DEFAULT NULL,
    p_bodega_f       text    DEFAULT NULL,
    p_producto_i     text    DEFAULT NULL,
    p_producto_f     text    DEFAULT NULL,
    p_fecha_i        date    DEFAULT NULL,
    p_fecha_f        date    DEFAULT NULL,
    p_sin_existencia integer DEFAULT 1,
    p_prod_servicios integer DEFAULT 1)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp
-- The documents are grouped by sorting them, which leaves them in the window's order; a year's
-- sort stays in memory.
SET enable_hashagg = off
SET work_mem = '64MB' AS $$
DECLARE
    v_proceso integer;
BEGIN
    PERFORM public.kvl_exige('empresa', p_empresa);
    v_proceso := pg_backend_pid();
    PERFORM public.kvl_valida_empresa(p_empresa);
    PERFORM public.kvl_valida_fecha(p_fecha_i, 'la fecha inicial');
    PERFORM public.kvl_valida_fecha(p_fecha_f, 'la fecha final');
    IF p_fecha_i IS NULL OR p_fecha_f IS NULL THEN
        RAISE EXCEPTION 'Debe indicar la fecha inicial y la fecha final';
    END IF;
    DELETE FROM public.RPT_IN_KARDEX WHERE PROCESO_ID = v_proceso;

    -- One pass in one order: the authorised documents up to the period's end, one row per document,
    -- warehouse and product, sorted once by warehouse, product and document; the running sums over
    -- all of them are the balances (those before the period are the opening balance), and the count
    -- of the period's documents is the sequence. The first document of a warehouse and product also
    -- gives its opening row, the balance before the period.
    WITH M AS (
        SELECT L.CODIGO_BODEGA, B.DESCRIPCION_BODEGA, P.CODIGO_PRODUCTO, P.DESCRIPCION_PRODUCTO,
               L.FECHA_MOVIMIENTO, L.CODIGO_TIPO_MOVIMIENTO, L.NUMERO_MOVIMIENTO, L.DESCRIPCION_TIPO_MOVIMIENTO,
               L.ES_ENTRADA, sum(L.CANTIDAD) AS CANTIDAD, sum(L.COSTO) AS COSTO
          FROM public.in_lineas_autorizadas(p_empresa, nullif(btrim(p_bodega_i), ''), nullif(btrim(p_bodega_f), ''),
                                            nullif(p_producto_i, ''), nullif(p_producto_f, ''), p_fecha_f) L
          JOIN public.IN_BODEGA B ON B.CODIGO_EMPRESA = p_empresa AND B.CODIGO_BODEGA = L.CODIGO_BODEGA
          JOIN public.IN_PRODUCTO P ON P.CODIGO_EMPRESA = p_empresa AND P.CODIGO_PRODUCTO = L.CODIGO_PRODUCTO
          JOIN public.IN_TIPO_PRODUCTO TP ON TP.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND TP.CODIGO_TIPO_PROD = P.CODIGO_TIPO_PROD
         WHERE p_prod_servicios = 1 OR TP.TIPO_PRODUCTO <> 'S'
         GROUP BY L.CODIGO_BODEGA, P.CODIGO_PRODUCTO, L.FECHA_MOVIMIENTO, L.CODIGO_TIPO_MOVIMIENTO, L.NUMERO_MOVIMIENTO,
                  L.ES_ENTRADA, L.DESCRIPCION_TIPO_MOVIMIENTO, B.CODIGO_EMPRESA, B.CODIGO_BODEGA, P.CODIGO_EMPRESA),
    K AS (
        SELECT M.*,
               CASE WHEN ES_ENTRADA THEN CANTIDAD ELSE -CANTIDAD END AS NETO,
               CASE WHEN ES_ENTRADA THEN COSTO ELSE -COSTO END AS NETO_COSTO,
               (count(*) FILTER (WHERE FECHA_MOVIMIENTO >= p_fecha_i) OVER W)::integer AS SECUENCIA,
               sum(CASE WHEN ES_ENTRADA THEN CANTIDAD ELSE -CANTIDAD END) OVER W AS SALDO,
               sum(CASE WHEN ES_ENTRADA THEN COSTO ELSE -COSTO END) OVER W AS SALDO_COSTO,
               row_number() OVER W AS PRIMERO,
               coalesce(sum(CASE WHEN ES_ENTRADA THEN CANTIDAD ELSE -CANTIDAD END)
                            FILTER (WHERE FECHA_MOVIMIENTO < p_fecha_i) OVER TODO, 0) AS SALDO_INICIAL,
               coalesce(sum(CASE WHEN ES_ENTRADA THEN COSTO ELSE -COSTO END)
                            FILTER (WHERE FECHA_MOVIMIENTO < p_fecha_i) OVER TODO, 0) AS SALDO_COSTO_INICIAL,
               bool_or(FECHA_MOVIMIENTO >= p_fecha_i) OVER TODO AS SE_MOVIO
          FROM M
        WINDOW TODO AS (PARTITION BY CODIGO_BODEGA, CODIGO_PRODUCTO),
               W AS (TODO ORDER BY FECHA_MOVIMIENTO, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO
                     ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW))
    INSERT INTO public.RPT_IN_KARDEX (PROCESO_ID, CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, CODIGO_PRODUCTO,
                                      DESCRIPCION_PRODUCTO, SECUENCIA, FECHA_MOVIMIENTO, CODIGO_TIPO_MOVIMIENTO,
                                      NUMERO_MOVIMIENTO, DESCRIPCION, ENTRADA, SALIDA, SALDO, COSTO_ENTRADA,
                                      COSTO_SALIDA, SALDO_COSTO)
    SELECT v_proceso, p_empresa, K.CODIGO_BODEGA, K.DESCRIPCION_BODEGA, K.CODIGO_PRODUCTO, K.DESCRIPCION_PRODUCTO,
           F.*
      FROM K
     CROSS JOIN LATERAL (
        SELECT 0, NULL::date, NULL::char(5), NULL::numeric, 'Saldo inicial'::varchar(80), 0::numeric, 0::numeric,
               K.SALDO_INICIAL, 0::numeric, 0::numeric, K.SALDO_COSTO_INICIAL
         WHERE K.PRIMERO = 1 AND (K.SE_MOVIO OR p_sin_existencia = 1)
        UNION ALL
        SELECT K.SECUENCIA, K.FECHA_MOVIMIENTO, K.CODIGO_TIPO_MOVIMIENTO, K.NUMERO_MOVIMIENTO,
               K.DESCRIPCION_TIPO_MOVIMIENTO,
               CASE WHEN K.ES_ENTRADA THEN K.CANTIDAD ELSE 0 END, CASE WHEN K.ES_ENTRADA THEN 0 ELSE K.CANTIDAD END,
               K.SALDO,
               CASE WHEN K.ES_ENTRADA THEN K.COSTO ELSE 0 END, CASE WHEN K.ES_ENTRADA THEN 0 ELSE K.COSTO END,
               K.SALDO_COSTO
         WHERE K.FECHA_MOVIMIENTO >= p_fecha_i) F;
END $$;

CREATE OR REPLACE FUNCTION IN_RPT_Valor_inventario(
    p_empresa        char(5),
    p_bodega_i       text    DEFAULT NULL,
    p_bodega_f       text    DEFAULT NULL,
    p_producto_i     text    DEFAULT NULL,
    p_producto_f     text    DEFAULT NULL,
    p_fecha_f        date    DEFAULT NULL,
    p_sin_existencia integer DEFAULT 0)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_proceso integer := pg_backend_pid();
BEGIN
    PERFORM kvl_valida_empresa(p_empresa);
    PERFORM kvl_valida_fecha(p_fecha_f, 'la fecha final');
    IF p_fecha_f IS NULL THEN
        RAISE EXCEPTION 'Debe indicar la fecha final';
    END IF;
    DELETE FROM RPT_IN_VALOR_INV WHERE PROCESO_ID = v_proceso;

    -- The stock at the date is what the authorised movements up to it left; its value is what
    -- their costs left, so the unit cost is the value over the stock.
    WITH S AS (
        SELECT CODIGO_BODEGA, CODIGO_PRODUCTO,
               sum(CASE WHEN ES_ENTRADA THEN CANTIDAD ELSE -CANTIDAD END) AS EXISTENCIA,
               sum(CASE WHEN ES_ENTRADA THEN COSTO ELSE -COSTO END) AS VALOR
          FROM in_lineas_autorizadas(p_empresa, nullif(btrim(p_bodega_i), ''), nullif(btrim(p_bodega_f), ''),
                                     nullif(p_producto_i, ''), nullif(p_producto_f, ''), p_fecha_f)
         GROUP BY 1, 2)
    INSERT INTO RPT_IN_VALOR_INV (PROCESO_ID, CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, CODIGO_PRODUCTO,
                                  DESCRIPCION_PRODUCTO, EXISTENCIA, COSTO_UNITARIO, VALOR)
    SELECT v_proceso, p_empresa, S.CODIGO_BODEGA, B.DESCRIPCION_BODEGA, S.CODIGO_PRODUCTO, P.DESCRIPCION_PRODUCTO,
           S.EXISTENCIA, CASE WHEN S.EXISTENCIA <> 0 THEN round(S.VALOR / S.EXISTENCIA, 10) ELSE 0 END, S.VALOR
      FROM S
      JOIN IN_BODEGA B ON B.CODIGO_EMPRESA = p_empresa AND B.CODIGO_BODEGA = S.CODIGO_BODEGA
      JOIN IN_PRODUCTO P ON P.CODIGO_EMPRESA = p_empresa AND P.CODIGO_PRODUCTO = S.CODIGO_PRODUCTO
     WHERE S.EXISTENCIA <> 0 OR p_sin_existencia = 1;
END $$;
