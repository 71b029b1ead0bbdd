-- What the profit-margin and payment-breakdown reports read.

-- The daily sales summary by product: per company, branch, day and product, what the posted
-- invoices sold less what the authorised returns took back, in stock units and in the base
-- currency, with the cost of those goods (the invoice line's cost; for a return, the cost its
-- invoice's line of the product left at, or the product's average without an invoice). Nothing
-- writes it: it reads the documents as they stand, so an annulled invoice is gone from it.
CREATE VIEW FA_RESUMENDIA_PR WITH (security_invoker = true) AS
SELECT M.CODIGO_EMPRESA, M.CODIGO_SUCURSAL, M.FECHA_RESUMEN, M.CODIGO_PRODUCTO,
       sum(M.CANTIDAD) AS CANTIDAD_VENTA, sum(M.VENTA) AS VENTA_NETA, sum(M.COSTO) AS COSTO_VENTA
  FROM (SELECT E.CODIGO_EMPRESA, E.CODIGO_SUCURSAL, E.FECHA_FACTURA AS FECHA_RESUMEN, D.CODIGO_PRODUCTO,
               D.CANTIDAD_ST AS CANTIDAD,
               round(D.VALOR_NETO * E.TASA_MONEDA_BASE, 2) AS VENTA,
               round(D.CANTIDAD_ST * D.COSTO_ST, 2) AS COSTO
          FROM FA_FACTURA_ENC E
          JOIN FA_FACTURA_DET D
            ON D.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND D.CODIGO_SUCURSAL = E.CODIGO_SUCURSAL
           AND D.CODIGO_SERIE = E.CODIGO_SERIE AND D.NUMERO_FACTURA = E.NUMERO_FACTURA
         WHERE E.ESTADO_FACTURA = 'F'
        UNION ALL
        SELECT E.CODIGO_EMPRESA, E.CODIGO_SUCURSAL, E.FECHA_DEVOLUCION, D.CODIGO_PRODUCTO,
               -D.CANTIDAD_ST,
               -round(D.VALOR_NETO * D.PORCENTAJE_APLICADO / 100 * E.TASA_MONEDA_BASE, 2),
               -round(D.CANTIDAD_ST * coalesce((SELECT F.COSTO_ST
                                                  FROM FA_FACTURA_DET F
                                                 WHERE F.CODIGO_EMPRESA = E.CODIGO_EMPRESA
                                                   AND F.CODIGO_SUCURSAL = E.FACTURA_SUCURSAL
                                                   AND F.CODIGO_SERIE = E.FACTURA_SERIE
                                                   AND F.NUMERO_FACTURA = E.FACTURA_NUMERO
                                                   AND F.CODIGO_PRODUCTO = D.CODIGO_PRODUCTO
                                                 ORDER BY F.CORR_INGRESO
                                                 LIMIT 1), P.COSTO_PROMEDIO, 0), 2)
          FROM FA_DEVOLUCION_ENC E
          JOIN FA_DEVOLUCION_DET D
            ON D.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND D.CODIGO_SUCURSAL = E.CODIGO_SUCURSAL
           AND D.NUMERO_DEVOLUCION = E.NUMERO_DEVOLUCION
          LEFT JOIN IN_PRODUCTO P ON P.CODIGO_EMPRESA = D.CODIGO_EMPRESA AND P.CODIGO_PRODUCTO = D.CODIGO_PRODUCTO
         WHERE E.ESTADO_DEVOLUCION = 'A') M
 GROUP BY M.CODIGO_EMPRESA, M.CODIGO_SUCURSAL, M.FECHA_RESUMEN, M.CODIGO_PRODUCTO;

-- Work rows of the payment-form breakdown. Each run of FA_Venta_Desglose replaces the rows of its
-- own connection (ID_PROCESO = pg_backend_pid()), and the template reads only those, so users
-- printing at once never see each other's. Per branch and currency: the payments of the posted
-- invoices by form (cash net of change, cheques per bank, cards per issuer, other types, goods
-- taken back) and, negative, what the authorised returns credited.
CREATE TABLE RPT_VENTA_DESGLOSE (
    ID_PROCESO         integer       NOT NULL,
    SECUENCIA          integer       NOT NULL,
    USUARIO            varchar(63)   NOT NULL DEFAULT session_user,
    CODIGO_EMPRESA     char(5)       NOT NULL,
    CODIGO_SUCURSAL    char(5)       NOT NULL,
    NOMBRE_SUCURSAL    varchar(80),
    CODIGO_MONEDA      char(5)       NOT NULL,
    DESCRIPCION_MONEDA varchar(80),
    FECHA_INI          date          NOT NULL,
    FECHA_FIN          date          NOT NULL,
    -- 1 cash, 2 cheques, 3 cards, 4 other types, 5 goods taken back, 6 returns.
    ORDEN              smallint      NOT NULL,
    CLASE              varchar(20)   NOT NULL,
    FORMA_PAGO         varchar(100)  NOT NULL,
    DOCUMENTOS         integer       NOT NULL DEFAULT 0,
    MONTO              numeric(19,2) NOT NULL DEFAULT 0,
    PRIMARY KEY (ID_PROCESO, SECUENCIA)
);
