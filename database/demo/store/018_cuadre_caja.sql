-- The demo bank's account in dollars, so the closing of CAJA1 can deposit each drawer's currency.
INSERT INTO PV_BANCO_CUENTA (CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_CUENTA, NUMERO_CUENTA, NOMBRE_CUENTA, CODIGO_MONEDA)
VALUES ('01', 'BI', '002', '002-000456-7', 'Comercial Demostración - Dólares', 'USD');
