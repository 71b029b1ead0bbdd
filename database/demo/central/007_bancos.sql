-- A bank of the demo company with its checking account in quetzales, and two other payment types:
-- bank transfers, which carry the transfer's number, bank and date, and the company's vouchers.
INSERT INTO GN_BANCO (CODIGO_EMPRESA, CODIGO_BANCO, DESCRIPCION_BANCO, DESCRIPCION_CORTA_BANCO, ESTADO_BANCO)
VALUES ('01', 'BI', 'Banco Industrial, S.A.', 'INDUSTRIAL', 'A')
ON CONFLICT DO NOTHING;

INSERT INTO GN_BANCO_CUENTA (CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_CUENTA, NUMERO_CUENTA, NOMBRE_CUENTA, CODIGO_MONEDA,
                             TIPO_CUENTA_BANCO, ESTADO_CUENTA, SALDO_CUENTA_BANCO)
VALUES ('01', 'BI', '001', '002-000123-4', 'Comercial Demostración - Depósitos', 'GTQ', 'M', 'A', 0)
ON CONFLICT DO NOTHING;

INSERT INTO GN_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_TIPO_PAGO, DESCRIPCION_CORTA_TIPO_PAGO,
                               ESTADO_TIPO_PAGO, TIPO_COL1, TITULO_COL1, TIPO_COL2, TITULO_COL2, TIPO_COL3, TITULO_COL3,
                               TIPO_COL4, TITULO_COL4, TIPO_PAGO_ESPECIAL, CODIGO_MONEDA)
VALUES ('01', 'TRANS', 'Transferencia bancaria', 'Transferencia', 'A', 'C', 'No. Transfer.', 'C', 'Banco', 'F',
        'Fecha', NULL, NULL, NULL, NULL),
       ('01', 'VALE', 'Vales de la empresa', 'Vales', 'A', 'N', 'No. Vale', NULL, NULL, NULL, NULL, NULL, NULL, 'V', NULL)
ON CONFLICT DO NOTHING;
