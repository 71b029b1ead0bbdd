-- The procedure of the payment-form breakdown report. The margin report reads the view
-- FA_RESUMENDIA_PR and the card report the invoices' card payments: neither needs one.

-- Replaces the breakdown rows of the caller's connection with those of the company's posted
-- invoices and authorised returns between the two dates (whole days), of one branch or all (Null)
-- and one currency or each (Null). Amounts are in the documents' own currency.
CREATE OR REPLACE FUNCTION FA_Venta_Desglose(
    p_codigo_empresa  text,
    p_codigo_sucursal text DEFAULT NULL,
    p_codigo_moneda   text DEFAULT NULL,
    p_fecha_ini       date DEFAULT NULL,
    p_fecha_fin       date DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_proceso  integer := pg_backend_pid();
    v_sucursal text;
    v_moneda   text := nullif(rtrim(p_codigo_moneda), '');
BEGIN
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    IF p_fecha_ini IS NULL OR p_fecha_fin IS NULL THEN
        RAISE EXCEPTION 'Debe indicar la fecha inicial y la fecha final';
    END IF;
    PERFORM kvl_valida_fecha(p_fecha_ini, 'la fecha inicial');
    PERFORM kvl_valida_fecha(p_fecha_fin, 'la fecha final');
    IF nullif(btrim(p_codigo_sucursal), '') IS NOT NULL THEN
        v_sucursal := fa_valida_sucursal(p_codigo_empresa, p_codigo_sucursal);
    END IF;
    IF v_moneda IS NOT NULL AND NOT EXISTS (SELECT 1 FROM GN_MONEDA
                                             WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_MONEDA = v_moneda) THEN
        RAISE EXCEPTION 'La moneda % no existe', v_moneda;
    END IF;

    DELETE FROM RPT_VENTA_DESGLOSE WHERE ID_PROCESO = v_proceso;

    -- The branch and currency are compared as the columns' own type: compared as text, the
    -- planner could not estimate them and took a year's invoices for a few rows, joining them to
    -- their payments row by row. The invoices keep only the columns the sums read.
    WITH F AS (
        SELECT E.CODIGO_SUCURSAL, E.CODIGO_SERIE, E.NUMERO_FACTURA, E.CODIGO_MONEDA, E.MONTO_DEVOLUCION,
               -- The cash kept: what was paid in cash less the change, what all the payments exceed
               -- the total by.
               greatest(E.MONTO_EFECTIVO - greatest(E.MONTO_EFECTIVO + E.MONTO_CHEQUE + E.MONTO_TC + E.MONTO_OTROS
                                                    + E.MONTO_DEVOLUCION - E.MONTO_TOTAL, 0), 0) AS EFECTIVO_NETO
          FROM FA_FACTURA_ENC E
         WHERE E.CODIGO_EMPRESA = p_codigo_empresa
           AND E.ESTADO_FACTURA = 'F'
           AND E.FECHA_FACTURA BETWEEN p_fecha_ini AND p_fecha_fin
           AND (v_sucursal IS NULL OR E.CODIGO_SUCURSAL = v_sucursal::bpchar)
           AND (v_moneda IS NULL OR E.CODIGO_MONEDA = v_moneda::bpchar)),
    -- Cheques per bank, cards per issuer and other payments per type, each with its invoice.
    PAGOS AS (
        SELECT C.CODIGO_SUCURSAL, C.CODIGO_SERIE, C.NUMERO_FACTURA, 2 AS ORDEN,
               'Cheques ' || rtrim(C.CODIGO_BANCO) || ': ' || coalesce(B.DESCRIPCION_BANCO, '') AS FORMA_PAGO, C.MONTO_CHEQUE AS MONTO
          FROM FA_FACTURA_CHEQUE C
          LEFT JOIN GN_BANCO B ON B.CODIGO_EMPRESA = C.CODIGO_EMPRESA AND B.CODIGO_BANCO = C.CODIGO_BANCO
         WHERE C.CODIGO_EMPRESA = p_codigo_empresa
        UNION ALL
        SELECT T.CODIGO_SUCURSAL, T.CODIGO_SERIE, T.NUMERO_FACTURA, 3,
               'Tarjetas ' || coalesce(rtrim(T.CODIGO_EMISOR) || ': ' || coalesce(M.DESCRIPCION_EMISOR, ''), '(sin emisor)'), T.MONTO_TC
          FROM FA_FACTURA_TC T
          LEFT JOIN GN_EMISOR_TC M ON M.CODIGO_EMPRESA = T.CODIGO_EMPRESA AND M.CODIGO_EMISOR = T.CODIGO_EMISOR
         WHERE T.CODIGO_EMPRESA = p_codigo_empresa
        UNION ALL
        SELECT O.CODIGO_SUCURSAL, O.CODIGO_SERIE, O.NUMERO_FACTURA, 4,
               'Otros ' || rtrim(O.CODIGO_TIPO_PAGO) || ': ' || coalesce(G.DESCRIPCION_TIPO_PAGO, ''), O.MONTO_OTRO
          FROM FA_FACTURA_OTROS O
          LEFT JOIN GN_OTRO_TIPO_PAGO G ON G.CODIGO_EMPRESA = O.CODIGO_EMPRESA AND G.CODIGO_TIPO_PAGO = O.CODIGO_TIPO_PAGO
         WHERE O.CODIGO_EMPRESA = p_codigo_empresa),
    FORMAS AS (
        SELECT F.CODIGO_SUCURSAL, F.CODIGO_MONEDA, 1 AS ORDEN, 'Ventas' AS CLASE, 'Efectivo' AS FORMA_PAGO,
               count(*) AS DOCUMENTOS, sum(F.EFECTIVO_NETO) AS MONTO
          FROM F WHERE F.EFECTIVO_NETO > 0
         GROUP BY 1, 2
        UNION ALL
        SELECT F.CODIGO_SUCURSAL, F.CODIGO_MONEDA, P.ORDEN, 'Ventas', P.FORMA_PAGO,
               count(DISTINCT (F.CODIGO_SERIE, F.NUMERO_FACTURA)), sum(P.MONTO)
          FROM F
          JOIN PAGOS P ON P.CODIGO_SUCURSAL = F.CODIGO_SUCURSAL AND P.CODIGO_SERIE = F.CODIGO_SERIE AND P.NUMERO_FACTURA = F.NUMERO_FACTURA
         GROUP BY 1, 2, 3, 5
        UNION ALL
        SELECT F.CODIGO_SUCURSAL, F.CODIGO_MONEDA, 5, 'Ventas', 'Mercadería recibida', count(*), sum(F.MONTO_DEVOLUCION)
          FROM F WHERE F.MONTO_DEVOLUCION <> 0
         GROUP BY 1, 2
        UNION ALL
        SELECT D.CODIGO_SUCURSAL, D.CODIGO_MONEDA, 6, 'Devoluciones', 'Devoluciones autorizadas', count(*), -sum(D.TOTAL_APLICADO)
          FROM FA_DEVOLUCION_ENC D
         WHERE D.CODIGO_EMPRESA = p_codigo_empresa
           AND D.ESTADO_DEVOLUCION = 'A'
           AND D.FECHA_DEVOLUCION BETWEEN p_fecha_ini AND p_fecha_fin
           AND (v_sucursal IS NULL OR D.CODIGO_SUCURSAL = v_sucursal::bpchar)
           AND (v_moneda IS NULL OR D.CODIGO_MONEDA = v_moneda::bpchar)
         GROUP BY 1, 2)
    INSERT INTO RPT_VENTA_DESGLOSE (ID_PROCESO, SECUENCIA, CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL, CODIGO_MONEDA,
                                    DESCRIPCION_MONEDA, FECHA_INI, FECHA_FIN, ORDEN, CLASE, FORMA_PAGO, DOCUMENTOS, MONTO)
    SELECT v_proceso, row_number() OVER (ORDER BY X.CODIGO_SUCURSAL, X.CODIGO_MONEDA, X.ORDEN, X.FORMA_PAGO),
           p_codigo_empresa, X.CODIGO_SUCURSAL, S.NOMBRE_SUCURSAL, X.CODIGO_MONEDA, N.DESCRIPCION_MONEDA, p_fecha_ini, p_fecha_fin,
           X.ORDEN, X.CLASE, X.FORMA_PAGO, X.DOCUMENTOS, X.MONTO
      FROM FORMAS X
      LEFT JOIN GN_SUCURSAL S ON S.CODIGO_EMPRESA = p_codigo_empresa AND S.CODIGO_SUCURSAL = X.CODIGO_SUCURSAL
      LEFT JOIN GN_MONEDA N ON N.CODIGO_EMPRESA = p_codigo_empresa AND N.CODIGO_MONEDA = X.CODIGO_MONEDA
     WHERE X.MONTO <> 0;
END $$;
