-- The demo till CAJA1 keeps one drawer in quetzales and one in dollars.
INSERT INTO PV_PUNTO_VENTA_GAVETA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA,
                                   DESCRIPCION_CAJA, MONTO_INICIAL)
VALUES ('01', '01', 'CAJA1', 'GTQ', 'Gaveta en quetzales', 500.00),
       ('01', '01', 'CAJA1', 'USD', 'Gaveta en dólares', 50.00);
