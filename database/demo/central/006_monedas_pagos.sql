-- Currencies, taxes, card issuers and price levels of the demo company: the dollar beside the
-- base quetzal, the VAT tax at 12 %, the usual card issuers and three price levels (the wholesale
-- one chosen by quantity). The general and invoicing parameters then name the dollar and the VAT
-- tax, where they were still empty.

INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, DESCRIPCION_CORTA_MONEDA, SIMBOLO,
                       TASA_EQUIVALENTE_A_BASE, ESTADO_MONEDA)
VALUES ('01', 'GTQ', 'Quetzales', 'Quetzal', 'Q', 1, 'A'),
       ('01', 'USD', 'Dólares de los Estados Unidos de América', 'Dólar', '$', 7.7500000, 'A'),
       ('01', 'EUR', 'Euros', 'Euro', 'E', 8.4012500, 'I')
ON CONFLICT (CODIGO_EMPRESA, CODIGO_MONEDA) DO NOTHING;

UPDATE GN_PARAMETRO SET MONEDA_DOLAR = 'USD' WHERE CODIGO_EMPRESA = '01' AND MONEDA_DOLAR IS NULL;

INSERT INTO GN_IMPUESTO (CODIGO_EMPRESA, CODIGO_IMPUESTO, DESCRIPCION_IMPUESTO, DESCRIPCION_CORTA_IMPUESTO,
                         PORCENTAJE_IMPUESTO, ESTADO_IMPUESTO)
VALUES ('01', 'IVA', 'Impuesto al valor agregado', 'IVA', 12.000, 'A'),
       ('01', 'ITP', 'Impuesto de timbre de prensa', 'Timbre prensa', 0.500, 'I')
ON CONFLICT (CODIGO_EMPRESA, CODIGO_IMPUESTO) DO NOTHING;

UPDATE FA_PARAMETRO SET IMPUESTO_IVA = 'IVA' WHERE CODIGO_EMPRESA = '01' AND IMPUESTO_IVA IS NULL;

INSERT INTO GN_EMISOR_TC (CODIGO_EMPRESA, CODIGO_EMISOR, DESCRIPCION_EMISOR, DESCRIPCION_CORTA_EMISOR, ESTADO_EMISOR)
VALUES ('01', 'VISA', 'Visa', 'Visa', 'A'),
       ('01', 'MC', 'MasterCard', 'MasterCard', 'A'),
       ('01', 'AMEX', 'American Express', 'Amex', 'A'),
       ('01', 'DIN', 'Diners Club', NULL, 'I')
ON CONFLICT (CODIGO_EMPRESA, CODIGO_EMISOR) DO NOTHING;

INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DESCRIPCION_CORTA_CONDICION,
                               DIAS_PLAZO, ESTADO_CONDICION)
VALUES ('01', 'CONT', 'Contado', 'Contado', 0, 'A'),
       ('01', 'C30', 'Crédito a 30 días', 'Crédito 30', 30, 'A'),
       ('01', 'C60', 'Crédito a 60 días', 'Crédito 60', 60, 'I')
ON CONFLICT (CODIGO_EMPRESA, CODIGO_CONDICION) DO NOTHING;

INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, DESCRIPCION_CORTA_NIVEL,
                             JERARQUIA_NIVEL, CANTIDAD_INICIAL, CANTIDAD_FINAL, ESTADO_NIVEL_PRECIO)
VALUES ('01', 'DIST', 'Precio a distribuidores', 'Distribuidor', 0, NULL, NULL, 'A'),
       ('01', 'MAY', 'Precio al por mayor', 'Mayoreo', 1, 12, NULL, 'A'),
       ('01', 'PUB', 'Precio al público', 'Público', 2, NULL, NULL, 'A')
ON CONFLICT (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO) DO NOTHING;
