-- The demo company's customers as the start of day brings them to its store, one row per tax
-- identity of each client (an identity without a name or address of its own takes the client's),
-- and its settings for new customers: not exempt, VAT in prices, no cheques, in quetzales.
INSERT INTO PV_CLIENTE (CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA, TELEFONO_CLIENTE,
                        EXENTO_IVA, IVA_EN_PRECIO, DESCUENTO_CLIENTE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, PAGA_EN_CHEQUES,
                        ACTUALIZAR_REGISTRO)
VALUES ('01', '1234567-8', 1, 'Distribuidora La Esperanza, S.A.', '5a. avenida 10-20 zona 1, Guatemala', '2334-5566',
        'N', 'S', 2.500, 'GTQ', NULL, 'S', 0),
       ('01', '7654321-0', 1, 'La Esperanza Sucursal Norte', 'Calzada Roosevelt 22-43 zona 11', '2334-5566',
        'N', 'S', 2.500, 'GTQ', NULL, 'S', 0),
       ('01', 'CF', 2, 'Consumidor Final', 'Ciudad', NULL,
        'N', 'S', 0.000, 'GTQ', NULL, 'N', 0),
       ('01', '4455667-1', 8, 'María José López Castillo', '12 calle 4-56 zona 10, Guatemala', '5512-3344',
        'N', 'S', 0.000, 'GTQ', NULL, 'N', 0),
       ('01', '331144-2', 3, 'Municipalidad de la Antigua Guatemala', '4a. calle poniente 1, Antigua Guatemala',
        '7832-1122', 'S', 'S', 0.000, 'GTQ', NULL, 'S', 0);

INSERT INTO PV_CLIENTE_OMISION (CODIGO_EMPRESA, EXENTO_IVA, IVA_EN_PRECIO, DESCUENTO_CLIENTE, PAGA_EN_CHEQUES,
                                CODIGO_MONEDA, CODIGO_NIVEL_PRECIO)
VALUES ('01', 'N', 'S', 0, 'N', 'GTQ', NULL);
