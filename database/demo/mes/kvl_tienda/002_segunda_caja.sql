-- The second till of the central store, CAJA3 on the computer CAJA-CENTRAL-2, as the start of day
-- brings it from the centre: it invoices on series B, as CAJA1 does.
INSERT INTO PV_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE,
                            NOMBRE_PC, RESPONSABLE_PUNTO_VENTA)
VALUES ('01', '01', 'CAJA3', 'A', 'B', 'CAJA-CENTRAL-2', 'Segunda caja de la tienda central');

INSERT INTO PV_PUNTO_VENTA_GAVETA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA,
                                   DESCRIPCION_CAJA, MONTO_INICIAL)
VALUES ('01', '01', 'CAJA3', 'GTQ', 'Gaveta en quetzales', 200.00);
