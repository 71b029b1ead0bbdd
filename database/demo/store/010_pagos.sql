-- The demo company's bank with its account, its two sellers (no login: the start of day brings
-- none) and its other payment types, as the start of day loads them.
INSERT INTO PV_BANCO (CODIGO_EMPRESA, CODIGO_BANCO, DESCRIPCION_BANCO)
VALUES ('01', 'BI', 'Banco Industrial, S.A.');

INSERT INTO PV_BANCO_CUENTA (CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_CUENTA, NUMERO_CUENTA, NOMBRE_CUENTA, CODIGO_MONEDA)
VALUES ('01', 'BI', '001', '002-000123-4', 'Comercial Demostración - Depósitos', 'GTQ');

INSERT INTO PV_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR, USUARIO)
VALUES ('01', 'V01', 'Vendedor de mostrador', NULL),
       ('01', 'V02', 'Vendedora de calzado', NULL);

INSERT INTO PV_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_CORTA_TIPO_PAGO, TIPO_COL1, TITULO_COL1,
                               TIPO_COL2, TITULO_COL2, TIPO_COL3, TITULO_COL3, TIPO_COL4, TITULO_COL4,
                               TIPO_PAGO_ESPECIAL, CODIGO_MONEDA)
VALUES ('01', 'TRANS', 'Transferencia', 'C', 'No. Transfer.', 'C', 'Banco', 'F', 'Fecha', NULL, NULL, NULL, NULL),
       ('01', 'VALE', 'Vales', 'N', 'No. Vale', NULL, NULL, NULL, NULL, NULL, NULL, 'V', NULL);
