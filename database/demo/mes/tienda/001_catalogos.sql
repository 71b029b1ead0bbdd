-- The store's customers at the price level the centre gives their clients, and the payment type
-- of the cash receipts, as the start of day brings them: the distributor at the wholesale level,
-- the others at the public one.
UPDATE PV_CLIENTE SET CODIGO_NIVEL_PRECIO = CASE CODIGO_CLIENTE WHEN 1 THEN 'MAY' ELSE 'PUB' END
 WHERE CODIGO_EMPRESA = '01' AND CODIGO_CLIENTE IN (1, 2, 3) AND CODIGO_NIVEL_PRECIO IS NULL;

INSERT INTO PV_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_CORTA_TIPO_PAGO, TIPO_COL1, TITULO_COL1,
                               TIPO_PAGO_ESPECIAL, CODIGO_MONEDA)
VALUES ('01', 'REC', 'Recibo', 'N', 'No. Recibo', 'R', NULL);
