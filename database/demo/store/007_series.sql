-- The demo branch's invoice series, which its till CAJA1 uses, printed with the store's invoice
-- template and with an authorised range of 1 to 10,000.
INSERT INTO PV_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, FORMATO_FA)
VALUES ('01', '01', 'A', 'Facturas serie A', 'A', 'Factura_Tienda');

INSERT INTO PV_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN, NUMERO_ACT,
                                  AVISO_CANT_FALTA, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO)
VALUES ('01', '01', 'A', 1, 1, 10000, NULL, 100, '2026-0001 del: 02/01/2026', 'P');
