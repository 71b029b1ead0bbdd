-- The demo company's currencies at its store: quetzales, the base, and dollars.
INSERT INTO PV_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)
VALUES ('01', 'GTQ', 'Quetzales', 'Q', 1.0000000),
       ('01', 'USD', 'Dólares de los Estados Unidos', '$', 7.7500000);
