-- Reason codes of every class, a few suppliers, two movement types and a seller for the demo company.

INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO, ESTADO_MOTIVO)
VALUES ('01', 'TRASB', 'DAN', 'Mercadería dañada durante el traslado', 'A'),
       ('01', 'TRASB', 'ERR', 'Traslado enviado a la bodega equivocada', 'A'),
       ('01', 'TOMAF', 'REP', 'Toma física repetida', 'A'),
       ('01', 'SOLVT', 'DES', 'El cliente desistió de la compra', 'A'),
       ('01', 'ANFAC', 'ERR', 'Error en los datos de la factura', 'A'),
       ('01', 'ANFAC', 'DEV', 'Anulada por devolución total', 'I'),
       ('01', 'ANDEV', 'ERR', 'Error en los datos de la devolución', 'A'),
       ('01', 'ESTME', 'BUE', 'Buen estado', 'A'),
       ('01', 'ESTME', 'DAN', 'Dañada', 'A');

-- The suppliers' payment conditions: the demo data holds none yet, and a supplier needs one.
INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DESCRIPCION_CORTA_CONDICION,
                               DIAS_PLAZO, ESTADO_CONDICION)
VALUES ('01', 'CONT', 'Contado', 'Contado', 0, 'A'),
       ('01', 'C30', 'Crédito a 30 días', 'Crédito 30', 30, 'A')
ON CONFLICT (CODIGO_EMPRESA, CODIGO_CONDICION) DO NOTHING;

-- New suppliers owe nothing; the balances are those of an account already in use.
INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, DESCRIPCION_CORTA_PROVEEDOR,
                          SALDO_PROVEEDOR, CODIGO_CONDICION, CODIGO_MONEDA, ESTADO_PROVEEDOR)
VALUES ('01', 1, 'Distribuidora Central, S.A.', 'DISCENSA', 12500.00, 'C30', 'GTQ', 'A'),
       ('01', 2, 'Importadora del Pacífico, S.A.', 'IMPACSA', 0, 'CONT', 'GTQ', 'A'),
       ('01', 3, 'Papelería La Estrella', NULL, 0, 'CONT', 'GTQ', 'I');

INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO,
                                DESCRIPCION_CORTA_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO, SUGERENCIA_DE_COMPRA,
                                ESTADO_TIPO_MOVIMIENTO)
VALUES ('01', 'EAJ', 'Entrada por ajuste de inventario', 'Entrada ajuste', 'E', 0, 'A'),
       ('01', 'SAJ', 'Salida por ajuste de inventario', 'Salida ajuste', 'S', 0, 'A');

INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR, NOMBRE_CORTO_VENDEDOR, ESTADO_VENDEDOR,
                         USUARIO)
VALUES ('01', 'V01', 'Vendedor de mostrador', 'Mostrador', 'A', 'administrador');
