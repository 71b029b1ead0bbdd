-- The central store's second till, CAJA3, on a computer of its own (CAJA-CENTRAL-2), sharing series B
-- with CAJA1: both tills work on the one store database, whose end of day, sent from either
-- computer, carries the rows of both.
INSERT INTO GN_EQUIPO (NOMBRE_EQUIPO, ULTIMA_CONEXION) VALUES ('CAJA-CENTRAL-2', LOCALTIMESTAMP(0))
ON CONFLICT (NOMBRE_EQUIPO) DO NOTHING;

INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE,
                            NOMBRE_PC, RESPONSABLE_PUNTO_VENTA, ESTADO_PUNTO_VENTA)
VALUES ('01', '01', 'CAJA3', 'A', 'B', 'CAJA-CENTRAL-2', 'Segunda caja de la tienda central', 'A');

INSERT INTO GN_PUNTO_VENTA_GAVETA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA,
                                   DESCRIPCION_CAJA, MONTO_INICIAL)
VALUES ('01', '01', 'CAJA3', 'GTQ', 'Gaveta en quetzales', 200.00);
