-- The procedures that prepare the stock reports' work rows. They read only authorised movements
-- (ESTADO_MOVIMIENTO 'A'): a pending document has moved no stock. Quantities are in stock units;
-- an entry or an exit is told by its movement type. A Null warehouse or product bound means no
-- restriction on that side.

-- The authorised movement lines of a company up to a date, one row per document, warehouse and
-- product, with the quantity and cost signed by the movement type.
CREATE OR REPLACE FUNCTION in_movimientos_autorizados(
    p_empresa    char(5),
    p_bodega_i   text,
    p_bodega_f   text,
    p_producto_i text,
    p_producto_f text,
    p_fecha_f    date)
RETURNS TABLE (CODIGO_BODEGA char(5), CODIGO_PRODUCTO varchar(30), FECHA_MOVIMIENTO date,
               CODIGO_TIPO_MOVIMIENTO char(5), NUMERO_MOVIMIENTO numeric(10,0), ES_ENTRADA boolean,
               CANTIDAD numeric, COSTO numeric)
LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT E.CODIGO_BODEGA, rtrim(D.CODIGO_PRODUCTO)::varchar(30), E.FECHA_MOVIMIENTO, E.CODIGO_TIPO_MOVIMIENTO,
           E.NUMERO_MOVIMIENTO, T.TIPO_MOVIMIENTO = 'E',
           sum(D.ENTRADA_ST + D.SALIDA_ST), sum(D.COSTO_TOTAL_MOV)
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
     GROUP BY 1, 2, 3, 4, 5, 6
$$;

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
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_proceso integer := pg_backend_pid();
BEGIN
    PERFORM kvl_valida_empresa(p_empresa);
    PERFORM kvl_valida_fecha(p_fecha_i, 'la fecha inicial');
    PERFORM kvl_valida_fecha(p_fecha_f, 'la fecha final');
    IF p_fecha_i IS NULL OR p_fecha_f IS NULL THEN
        RAISE EXCEPTION 'Debe indicar la fecha inicial y la fecha final';
    END IF;
    DELETE FROM RPT_IN_KARDEX WHERE PROCESO_ID = v_proceso;

    WITH M AS (
        SELECT M.*
          FROM in_movimientos_autorizados(p_empresa, nullif(btrim(p_bodega_i), ''), nullif(btrim(p_bodega_f), ''),
                                          nullif(p_producto_i, ''), nullif(p_producto_f, ''), p_fecha_f) M
          JOIN IN_PRODUCTO P ON P.CODIGO_EMPRESA = p_empresa AND P.CODIGO_PRODUCTO = M.CODIGO_PRODUCTO
          JOIN IN_TIPO_PRODUCTO TP ON TP.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND TP.CODIGO_TIPO_PROD = P.CODIGO_TIPO_PROD
         WHERE p_prod_servicios = 1 OR TP.TIPO_PRODUCTO <> 'S'),
    -- The balance before the period of every warehouse and product that moved up to its end.
    INICIAL AS (
        SELECT CODIGO_BODEGA, CODIGO_PRODUCTO,
               coalesce(sum(CASE WHEN ES_ENTRADA THEN CANTIDAD ELSE -CANTIDAD END)
                            FILTER (WHERE FECHA_MOVIMIENTO < p_fecha_i), 0) AS SALDO,
               coalesce(sum(CASE WHEN ES_ENTRADA THEN COSTO ELSE -COSTO END)
                            FILTER (WHERE FECHA_MOVIMIENTO < p_fecha_i), 0) AS SALDO_COSTO,
               bool_or(FECHA_MOVIMIENTO >= p_fecha_i) AS SE_MOVIO
          FROM M GROUP BY 1, 2),
    FILAS AS (
        SELECT CODIGO_BODEGA, CODIGO_PRODUCTO, 0 AS SECUENCIA, NULL::date AS FECHA_MOVIMIENTO,
               NULL::char(5) AS CODIGO_TIPO_MOVIMIENTO, NULL::numeric AS NUMERO_MOVIMIENTO,
               'Saldo inicial'::varchar(80) AS DESCRIPCION, 0::numeric AS ENTRADA, 0::numeric AS SALIDA,
               SALDO AS NETO, 0::numeric AS COSTO_ENTRADA, 0::numeric AS COSTO_SALIDA, SALDO_COSTO AS NETO_COSTO
          FROM INICIAL
         WHERE SE_MOVIO OR p_sin_existencia = 1
        UNION ALL
        SELECT M.CODIGO_BODEGA, M.CODIGO_PRODUCTO,
               row_number() OVER (PARTITION BY M.CODIGO_BODEGA, M.CODIGO_PRODUCTO
                                  ORDER BY M.FECHA_MOVIMIENTO, M.CODIGO_TIPO_MOVIMIENTO, M.NUMERO_MOVIMIENTO)::integer,
               M.FECHA_MOVIMIENTO, M.CODIGO_TIPO_MOVIMIENTO, M.NUMERO_MOVIMIENTO, T.DESCRIPCION_TIPO_MOVIMIENTO,
               CASE WHEN M.ES_ENTRADA THEN M.CANTIDAD ELSE 0 END, CASE WHEN M.ES_ENTRADA THEN 0 ELSE M.CANTIDAD END,
               CASE WHEN M.ES_ENTRADA THEN M.CANTIDAD ELSE -M.CANTIDAD END,
               CASE WHEN M.ES_ENTRADA THEN M.COSTO ELSE 0 END, CASE WHEN M.ES_ENTRADA THEN 0 ELSE M.COSTO END,
               CASE WHEN M.ES_ENTRADA THEN M.COSTO ELSE -M.COSTO END
          FROM M
          JOIN IN_TIPO_MOVIMIENTO T ON T.CODIGO_EMPRESA = p_empresa AND T.CODIGO_TIPO_MOVIMIENTO = M.CODIGO_TIPO_MOVIMIENTO
         WHERE M.FECHA_MOVIMIENTO >= p_fecha_i)
    INSERT INTO RPT_IN_KARDEX (PROCESO_ID, CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, CODIGO_PRODUCTO,
                               DESCRIPCION_PRODUCTO, SECUENCIA, FECHA_MOVIMIENTO, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,
                               DESCRIPCION, ENTRADA, SALIDA, SALDO, COSTO_ENTRADA, COSTO_SALIDA, SALDO_COSTO)
    SELECT v_proceso, p_empresa, F.CODIGO_BODEGA, B.DESCRIPCION_BODEGA, F.CODIGO_PRODUCTO, P.DESCRIPCION_PRODUCTO,
           F.SECUENCIA, F.FECHA_MOVIMIENTO, F.CODIGO_TIPO_MOVIMIENTO, F.NUMERO_MOVIMIENTO, F.DESCRIPCION,
           F.ENTRADA, F.SALIDA,
           sum(F.NETO) OVER (PARTITION BY F.CODIGO_BODEGA, F.CODIGO_PRODUCTO ORDER BY F.SECUENCIA),
           F.COSTO_ENTRADA, F.COSTO_SALIDA,
           sum(F.NETO_COSTO) OVER (PARTITION BY F.CODIGO_BODEGA, F.CODIGO_PRODUCTO ORDER BY F.SECUENCIA)
      FROM FILAS F
      JOIN IN_BODEGA B ON B.CODIGO_EMPRESA = p_empresa AND B.CODIGO_BODEGA = F.CODIGO_BODEGA
      JOIN IN_PRODUCTO P ON P.CODIGO_EMPRESA = p_empresa AND P.CODIGO_PRODUCTO = F.CODIGO_PRODUCTO;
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
          FROM in_movimientos_autorizados(p_empresa, nullif(btrim(p_bodega_i), ''), nullif(btrim(p_bodega_f), ''),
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
