-- The demo company's active card issuers and the active reasons of the store's two classes, as
-- the start of day loads them from the central office.
INSERT INTO PV_EMISOR_TC (CODIGO_EMPRESA, CODIGO_EMISOR, DESCRIPCION_EMISOR)
VALUES ('01', 'VISA', 'Visa'),
       ('01', 'MC', 'MasterCard'),
       ('01', 'AMEX', 'American Express');

INSERT INTO PV_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO)
VALUES ('01', 'ANFAC', 'ERR', 'Error en los datos de la factura'),
       ('01', 'ESTME', 'BUE', 'Buen estado'),
       ('01', 'ESTME', 'DAN', 'Dañada');
