-- The procedures that prepare the sales reports' work rows. Sales are the lines of the posted
-- invoices (ESTADO_FACTURA 'F') and of the authorised days of the sales register (ESTADO_VENTA
-- 'A') dated in the period: pending and annulled documents sold nothing. A Null or blank bound
-- means no restriction on that side.

-- The period and the kind of value every sales report asks for.
CREATE OR REPLACE FUNCTION fa_valida_reporte_venta(p_fecha_inicial date, p_fecha_final date, p_expresado text)
RETURNS void LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM kvl_valida_fecha(p_fecha_inicial, 'la fecha inicial');
    PERFORM kvl_valida_fecha(p_fecha_final, 'la fecha final');
    IF p_fecha_inicial IS NULL OR p_fecha_final IS NULL THEN
        RAISE EXCEPTION 'Debe indicar la fecha inicial y la fecha final';
    END IF;
    IF p_expresado IS NULL OR p_expresado NOT IN ('U', 'L', 'C') THEN
        RAISE EXCEPTION 'Los valores deben expresarse en U (unidades), L (moneda base) o C (moneda de comparación)';
    END IF;
END $$;

-- The comparison currency's rate of today, which values a register day (kept in the base
-- currency) in that currency: Null unless the values are asked for in it ('C'), refused when the
-- company has none and some authorised register day of the period needs it.
CREATE OR REPLACE FUNCTION fa_tasa_ventas_periodo(
    p_codigo_empresa char(5),
    p_fecha_inicial  date,
    p_fecha_final    date,
    p_expresado      text)
RETURNS numeric LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_tasa numeric;
BEGIN
    IF p_expresado = 'C' THEN
        SELECT M.TASA_EQUIVALENTE_A_BASE INTO v_tasa
          FROM public.GN_PARAMETRO P
          JOIN public.GN_MONEDA M ON M.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND M.CODIGO_MONEDA = P.MONEDA_DOLAR
         WHERE P.CODIGO_EMPRESA = p_codigo_empresa;
        IF coalesce(v_tasa, 0) <= 0 AND EXISTS (
               SELECT 1 FROM public.TMP_HOJA_CTRL_ENC R
                WHERE R.CODIGO_EMPRESA = p_codigo_empresa AND R.ESTADO_VENTA = 'A'
                  AND R.FECHA_VENTA BETWEEN p_fecha_inicial AND p_fecha_final) THEN
            RAISE EXCEPTION 'Debe definir la moneda de comparación de la empresa con su tasa en los parámetros generales';
        END IF;
    END IF;
    RETURN v_tasa;
END $$;

-- What was sold in a period, one row per invoice line and per line of an authorised day of the
-- sales register, each with its value: the units in stock units ('U'), or the amount as the
-- customer paid it (after discounts, VAT included, as the sales summary counts it) in the base
-- currency ('L') or in the comparison currency ('C'): an invoice at its own rates, a register
-- day (kept in the base currency) at p_tasa, the rate fa_tasa_ventas_periodo gives. Plain SQL
-- without SET clauses, so the planner inlines it into the report's statement (a year's lines are
-- grouped as they are read, by parallel workers where the server has them).
DROP FUNCTION IF EXISTS fa_ventas_periodo(char, date, date, text);
CREATE OR REPLACE FUNCTION fa_ventas_periodo(
    p_codigo_empresa char(5),
    p_fecha_inicial  date,
    p_fecha_final    date,
    p_expresado      text,
    p_tasa           numeric)
RETURNS TABLE (CODIGO_SUCURSAL char(5), FECHA date, CODIGO_PRODUCTO varchar(30), VALOR numeric)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT E.CODIGO_SUCURSAL, E.FECHA_FACTURA, D.CODIGO_PRODUCTO,
           CASE p_expresado WHEN 'U' THEN D.CANTIDAD_ST
                            WHEN 'L' THEN D.VALOR_TOTAL * E.TASA_MONEDA_BASE
                            ELSE D.VALOR_TOTAL * E.TASA_DOLAR END
      FROM public.FA_FACTURA_ENC E
      JOIN public.FA_FACTURA_DET D
        ON D.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND D.CODIGO_SUCURSAL = E.CODIGO_SUCURSAL
       AND D.CODIGO_SERIE = E.CODIGO_SERIE AND D.NUMERO_FACTURA = E.NUMERO_FACTURA
     WHERE E.CODIGO_EMPRESA = p_codigo_empresa
       AND E.ESTADO_FACTURA = 'F'
       AND E.FECHA_FACTURA BETWEEN p_fecha_inicial AND p_fecha_final
    UNION ALL
    SELECT R.CODIGO_SUCURSAL, R.FECHA_VENTA, L.CODIGO_PRODUCTO,
           CASE p_expresado WHEN 'U' THEN L.CANTIDAD_VENTA_UM * U.FACTOR_CONVERSION
                            WHEN 'L' THEN L.TOTAL_LINEA
                            ELSE L.TOTAL_LINEA / p_tasa END
      FROM public.TMP_HOJA_CTRL_ENC R
      JOIN public.TMP_HOJA_CTRL_DET L
        ON L.CODIGO_EMPRESA = R.CODIGO_EMPRESA AND L.CODIGO_SUCURSAL = R.CODIGO_SUCURSAL AND L.FECHA_VENTA = R.FECHA_VENTA
      JOIN public.IN_PRODUCTO_UM U
        ON U.CODIGO_EMPRESA = L.CODIGO_EMPRESA AND U.CODIGO_PRODUCTO = L.CODIGO_PRODUCTO AND U.CODIGO_UM = L.CODIGO_UM
     WHERE R.CODIGO_EMPRESA = p_codigo_empresa
       AND R.ESTADO_VENTA = 'A'
       AND R.FECHA_VENTA BETWEEN p_fecha_inicial AND p_fecha_final
$$;

-- A value as the reports print it: units as they are, amounts to the cent.
CREATE OR REPLACE FUNCTION fa_redondea_valor(p_valor numeric, p_expresado text)
RETURNS numeric LANGUAGE sql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT CASE WHEN p_expresado = 'U' THEN p_valor ELSE round(p_valor, 2) END
$$;

-- Sales per branch, family or brand (p_tipo_reporte 1, 2, 3) and month. Branches are bounded by
-- p_codigo_tienda .. p_codigo_tienda_f; families or brands by p_filtro_ini .. p_filtro_fin (not
-- used for branches). p_completa_meses 'S' (the default) gives each entity every month of the
-- period, with 0 where it sold nothing; 'N' only the months it sold in.
CREATE OR REPLACE FUNCTION FA_Venta_SFM(
    p_codigo_empresa  char(5),
    p_tipo_reporte    integer,
    p_codigo_tienda   text,
    p_codigo_tienda_f text,
    p_filtro_ini      text,
    p_filtro_fin      text,
    p_expresado       text,
    p_fecha_inicial   date,
    p_fecha_final     date,
    p_completa_meses  text DEFAULT 'S')
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_proceso integer := pg_backend_pid();
    v_tasa    numeric;
BEGIN
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    IF p_tipo_reporte IS NULL OR p_tipo_reporte NOT IN (1, 2, 3) THEN
        RAISE EXCEPTION 'El tipo de reporte debe ser 1 (sucursales), 2 (familias) o 3 (marcas)';
    END IF;
    PERFORM fa_valida_reporte_venta(p_fecha_inicial, p_fecha_final, p_expresado);
    IF p_completa_meses IS NULL OR p_completa_meses NOT IN ('S', 'N') THEN
        RAISE EXCEPTION 'Completar los meses debe ser S o N';
    END IF;
    p_codigo_tienda := nullif(btrim(p_codigo_tienda), '');
    p_codigo_tienda_f := nullif(btrim(p_codigo_tienda_f), '');
    p_filtro_ini := nullif(btrim(p_filtro_ini), '');
    p_filtro_fin := nullif(btrim(p_filtro_fin), '');
    v_tasa := fa_tasa_ventas_periodo(p_codigo_empresa, p_fecha_inicial, p_fecha_final, p_expresado);
    DELETE FROM RPT_VENTA_SF WHERE ID_PROCESO = v_proceso;

    -- The period's sales per entity and month, grouped by a statement that only reads (an insert's
    -- would run without parallel workers) into a scratch table of the transaction.
    IF to_regclass('pg_temp.tmp_venta_sf') IS NOT NULL THEN
        DROP TABLE pg_temp.tmp_venta_sf;
    END IF;
    CREATE TEMP TABLE tmp_venta_sf ON COMMIT DROP AS
    SELECT ENTIDAD, MES, sum(VALOR) AS VALOR
      FROM (SELECT CASE p_tipo_reporte WHEN 1 THEN S.CODIGO_SUCURSAL WHEN 2 THEN P.CODIGO_FAMILIA ELSE P.CODIGO_MARCA END AS ENTIDAD,
                   date_trunc('month', S.FECHA)::date AS MES, S.VALOR
              FROM fa_ventas_periodo(p_codigo_empresa, p_fecha_inicial, p_fecha_final, p_expresado, v_tasa) S
              JOIN IN_PRODUCTO P ON P.CODIGO_EMPRESA = p_codigo_empresa AND P.CODIGO_PRODUCTO = S.CODIGO_PRODUCTO
             WHERE (p_codigo_tienda IS NULL OR S.CODIGO_SUCURSAL >= p_codigo_tienda)
               AND (p_codigo_tienda_f IS NULL OR S.CODIGO_SUCURSAL <= p_codigo_tienda_f)
               AND (p_tipo_reporte = 1
                    OR ((p_filtro_ini IS NULL OR CASE p_tipo_reporte WHEN 2 THEN P.CODIGO_FAMILIA ELSE P.CODIGO_MARCA END >= p_filtro_ini)
                        AND (p_filtro_fin IS NULL OR CASE p_tipo_reporte WHEN 2 THEN P.CODIGO_FAMILIA ELSE P.CODIGO_MARCA END <= p_filtro_fin)))) V
     GROUP BY 1, 2;

    WITH VENDIDO AS (
        SELECT ENTIDAD, MES, VALOR FROM tmp_venta_sf),
    MESES AS (
        SELECT E.ENTIDAD, M::date AS MES, coalesce(X.VALOR, 0) AS VALOR
          FROM (SELECT DISTINCT ENTIDAD FROM VENDIDO) E
         CROSS JOIN generate_series(date_trunc('month', p_fecha_inicial), date_trunc('month', p_fecha_final), INTERVAL '1 month') M
          LEFT JOIN VENDIDO X ON X.ENTIDAD = E.ENTIDAD AND X.MES = M::date
         WHERE p_completa_meses = 'S'
        UNION ALL
        SELECT ENTIDAD, MES, VALOR FROM VENDIDO WHERE p_completa_meses = 'N'),
    FILAS AS (
        SELECT ENTIDAD, MES, fa_redondea_valor(VALOR, p_expresado) AS VALOR FROM MESES),
    TOTALES AS (
        SELECT F.*,
               sum(VALOR) OVER (PARTITION BY MES) AS TOTAL_MES,
               sum(VALOR) OVER (PARTITION BY ENTIDAD) AS TOTAL_ENTIDAD,
               sum(VALOR) OVER () AS TOTAL,
               lag(VALOR) OVER (PARTITION BY ENTIDAD ORDER BY MES) AS ANTERIOR
          FROM FILAS F)
    INSERT INTO RPT_VENTA_SF (ID_PROCESO, CODIGO_EMPRESA, TIPO_REPORTE, EXPRESADO, CODIGO_ENTIDAD, DESCRIPCION_ENTIDAD, ANIO,
                              MES, PERIODO, VALOR, PORCENTAJE_MES, TOTAL_ENTIDAD, PORCENTAJE_ENTIDAD, VARIACION)
    SELECT v_proceso, p_codigo_empresa, p_tipo_reporte, p_expresado, T.ENTIDAD,
           CASE p_tipo_reporte WHEN 1 THEN SU.NOMBRE_SUCURSAL WHEN 2 THEN FA.DESCRIPCION_FAMILIA ELSE MA.DESCRIPCION_MARCA END,
           EXTRACT(YEAR FROM T.MES)::smallint, EXTRACT(MONTH FROM T.MES)::smallint, to_char(T.MES, 'YYYY-MM'), T.VALOR,
           CASE WHEN T.TOTAL_MES <> 0 THEN round(T.VALOR * 100 / T.TOTAL_MES, 2) END,
           T.TOTAL_ENTIDAD,
           CASE WHEN T.TOTAL <> 0 THEN round(T.TOTAL_ENTIDAD * 100 / T.TOTAL, 2) END,
           CASE WHEN T.ANTERIOR <> 0 THEN round((T.VALOR - T.ANTERIOR) * 100 / T.ANTERIOR, 2) END
      FROM TOTALES T
      LEFT JOIN GN_SUCURSAL SU ON p_tipo_reporte = 1 AND SU.CODIGO_EMPRESA = p_codigo_empresa AND SU.CODIGO_SUCURSAL = T.ENTIDAD
      LEFT JOIN IN_FAMILIA FA ON p_tipo_reporte = 2 AND FA.CODIGO_EMPRESA = p_codigo_empresa AND FA.CODIGO_FAMILIA = T.ENTIDAD
      LEFT JOIN IN_MARCA MA ON p_tipo_reporte = 3 AND MA.CODIGO_EMPRESA = p_codigo_empresa AND MA.CODIGO_MARCA = T.ENTIDAD;
END $$;

-- The best-selling products of each family of the range, for one branch or all: each family's
-- products ranked by value, those within the first p_top_n different values (every product
-- sold when it is Null or 0).
CREATE OR REPLACE FUNCTION FA_Venta_Familia_Producto(
    p_codigo_empresa   char(5),
    p_codigo_sucursal  text,
    p_fecha_inicial    date,
    p_fecha_final      date,
    p_unidades_montos  text,
    p_fam_i            text,
    p_fam_f            text,
    p_top_n            numeric)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_proceso integer := pg_backend_pid();
    v_tasa    numeric;
BEGIN
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    PERFORM fa_valida_reporte_venta(p_fecha_inicial, p_fecha_final, p_unidades_montos);
    PERFORM kvl_valida_numero(p_top_n, 'el número de productos por familia');
    IF p_top_n IS NOT NULL AND (p_top_n < 0 OR p_top_n > 9999 OR p_top_n <> trunc(p_top_n)) THEN
        RAISE EXCEPTION 'El número de productos por familia debe ser un número entero entre 0 y 9999';
    END IF;
    p_codigo_sucursal := nullif(btrim(p_codigo_sucursal), '');
    p_fam_i := nullif(btrim(p_fam_i), '');
    p_fam_f := nullif(btrim(p_fam_f), '');
    v_tasa := fa_tasa_ventas_periodo(p_codigo_empresa, p_fecha_inicial, p_fecha_final, p_unidades_montos);
    DELETE FROM RPT_VENTA_FP WHERE ID_PROCESO = v_proceso;

    -- Each product's sales, grouped by a statement that only reads (an insert's would run without
    -- parallel workers) into a scratch table of the transaction; the lines are grouped by product
    -- before they meet the products.
    IF to_regclass('pg_temp.tmp_venta_fp') IS NOT NULL THEN
        DROP TABLE pg_temp.tmp_venta_fp;
    END IF;
    CREATE TEMP TABLE tmp_venta_fp ON COMMIT DROP AS
    SELECT P.CODIGO_FAMILIA, S.CODIGO_PRODUCTO, S.VALOR
      FROM (SELECT S.CODIGO_PRODUCTO, sum(S.VALOR) AS VALOR
              FROM fa_ventas_periodo(p_codigo_empresa, p_fecha_inicial, p_fecha_final, p_unidades_montos, v_tasa) S
             WHERE p_codigo_sucursal IS NULL OR S.CODIGO_SUCURSAL = p_codigo_sucursal
             GROUP BY 1) S
      JOIN IN_PRODUCTO P ON P.CODIGO_EMPRESA = p_codigo_empresa AND P.CODIGO_PRODUCTO = S.CODIGO_PRODUCTO
     WHERE (p_fam_i IS NULL OR P.CODIGO_FAMILIA >= p_fam_i)
       AND (p_fam_f IS NULL OR P.CODIGO_FAMILIA <= p_fam_f);

    WITH VENDIDO AS (
        SELECT CODIGO_FAMILIA, CODIGO_PRODUCTO, fa_redondea_valor(VALOR, p_unidades_montos) AS VALOR FROM tmp_venta_fp),
    RANGO AS (
        SELECT V.*, dense_rank() OVER (PARTITION BY CODIGO_FAMILIA ORDER BY VALOR DESC) AS POSICION,
               sum(VALOR) OVER (PARTITION BY CODIGO_FAMILIA) AS TOTAL_FAMILIA
          FROM VENDIDO V)
    INSERT INTO RPT_VENTA_FP (ID_PROCESO, CODIGO_EMPRESA, EXPRESADO, CODIGO_FAMILIA, DESCRIPCION_FAMILIA, POSICION,
                              CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, VALOR, PORCENTAJE, TOTAL_FAMILIA)
    SELECT v_proceso, p_codigo_empresa, p_unidades_montos, R.CODIGO_FAMILIA, F.DESCRIPCION_FAMILIA, R.POSICION,
           R.CODIGO_PRODUCTO, P.DESCRIPCION_PRODUCTO, R.VALOR,
           CASE WHEN R.TOTAL_FAMILIA <> 0 THEN round(R.VALOR * 100 / R.TOTAL_FAMILIA, 2) END, R.TOTAL_FAMILIA
      FROM RANGO R
      JOIN IN_FAMILIA F ON F.CODIGO_EMPRESA = p_codigo_empresa AND F.CODIGO_FAMILIA = R.CODIGO_FAMILIA
      JOIN IN_PRODUCTO P ON P.CODIGO_EMPRESA = p_codigo_empresa AND P.CODIGO_PRODUCTO = R.CODIGO_PRODUCTO
     WHERE p_top_n IS NULL OR p_top_n = 0 OR R.POSICION <= p_top_n;
END $$;
