-- A bank with an account in dollars, so the closing of CAJA1 can deposit each drawer's currency.
INSERT INTO PV_BANCO (CODIGO_EMPRESA, CODIGO_BANCO, DESCRIPCION_BANCO)
VALUES ('01', 'BAM', 'Banco Agromercantil, S.A.');

INSERT INTO PV_BANCO_CUENTA (CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_CUENTA, NUMERO_CUENTA, NOMBRE_CUENTA, CODIGO_MONEDA)
VALUES ('01', 'BAM', '001', '300-000789-1', 'Comercial Demostración - Dólares', 'USD');
