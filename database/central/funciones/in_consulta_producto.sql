-- The product enquiry's prices: what the price list in force at a branch today asks for one
-- product. The list is the one the invoices of the branch price from (the active list linked to
-- the branch with the latest start not after today). The price columns are the currencies the list
-- prices the product in; each row is one unit of the product and one price level, units by their
-- factor, levels by their hierarchy. A margin list gives the cost in stock units times the unit's
-- factor plus the margin, converted to the column's currency: the cost is the product's average,
-- or its cost in the reference warehouse when one is given. The prices are shown as the list holds
-- them (with VAT when the list includes it).
--
-- One call returns both sets the window reads, told apart by CONJUNTO: 1 the price columns in
-- the order they appear (title in COLUMNA), 2 the prices grouped by unit and level (UNIDAD,
-- NIVEL, the column's title in COLUMNA, PRECIO). A branch without a list in force, or a Null
-- argument, gives no rows.
CREATE OR REPLACE FUNCTION IN_Consulta_Precios(
    p_codigo_empresa  char(5),
    p_codigo_sucursal char(5),
    p_codigo_producto text,
    p_codigo_bodega   char(5))
RETURNS TABLE (CONJUNTO integer, UNIDAD text, NIVEL text, COLUMNA text, PRECIO numeric)
LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    WITH lista AS (
        SELECT p_codigo_empresa AS CODIGO_EMPRESA, v.lista AS CODIGO_LISTA, v.margen
          FROM public.fa_lista_en_vigor(p_codigo_empresa, p_codigo_sucursal, current_date) v
    ),
    costo AS (
        SELECT coalesce((SELECT bp.COSTO_BP FROM public.IN_BODEGA_PRODUCTO bp
                          WHERE bp.CODIGO_EMPRESA = pr.CODIGO_EMPRESA AND bp.CODIGO_BODEGA = p_codigo_bodega
                            AND bp.CODIGO_PRODUCTO = pr.CODIGO_PRODUCTO),
                        pr.COSTO_PROMEDIO, 0) AS costo
          FROM public.IN_PRODUCTO pr
         WHERE pr.CODIGO_EMPRESA = p_codigo_empresa AND pr.CODIGO_PRODUCTO = p_codigo_producto
    ),
    lineas AS (
        SELECT rtrim(d.CODIGO_MONEDA) AS moneda, m.CODIGO_MONEDA AS orden_moneda,
               rtrim(d.CODIGO_UM) || ': ' || u.DESCRIPCION_UM AS unidad, u.FACTOR_CONVERSION, u.CODIGO_UM,
               rtrim(d.CODIGO_NIVEL_PRECIO) || ': ' || n.DESCRIPCION_NIVEL_PRECIO AS nivel, n.JERARQUIA_NIVEL,
               n.CODIGO_NIVEL_PRECIO,
               CASE WHEN l.margen
                    THEN round(c.costo * u.FACTOR_CONVERSION * (1 + d.MARGEN_GANANCIA / 100)
                               / coalesce(nullif(m.TASA_EQUIVALENTE_A_BASE, 0), 1), 5)
                    ELSE d.PRECIO_VENTA END AS precio
          FROM lista l
          JOIN public.GN_LISTA_PRECIO_DET d ON d.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND d.CODIGO_LISTA = l.CODIGO_LISTA
          JOIN public.IN_PRODUCTO_UM u
            ON u.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND u.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO AND u.CODIGO_UM = d.CODIGO_UM
          JOIN public.GN_NIVEL_PRECIO n ON n.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND n.CODIGO_NIVEL_PRECIO = d.CODIGO_NIVEL_PRECIO
          JOIN public.GN_MONEDA m ON m.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND m.CODIGO_MONEDA = d.CODIGO_MONEDA
          CROSS JOIN costo c
         WHERE d.CODIGO_PRODUCTO = p_codigo_producto
    )
    SELECT x.conjunto, x.unidad, x.nivel, x.columna, x.precio
      FROM (SELECT DISTINCT 1 AS conjunto, NULL::text AS unidad, NULL::text AS nivel, moneda AS columna, NULL::numeric AS precio,
                   0::numeric AS o1, ''::text AS o2, 0 AS o3, ''::text AS o4, orden_moneda::text AS o5
              FROM lineas
            UNION ALL
            SELECT 2, unidad, nivel, moneda, precio, FACTOR_CONVERSION, CODIGO_UM::text, JERARQUIA_NIVEL,
                   CODIGO_NIVEL_PRECIO::text, orden_moneda::text
              FROM lineas) x
     ORDER BY x.conjunto, x.o1, x.o2, x.o3, x.o4, x.o5
$$;
