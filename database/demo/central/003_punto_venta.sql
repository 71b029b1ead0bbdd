-- The demo branch's till: this computer (kvl-db passes its name as kvl_equipo) invoices on the
-- branch's series and keeps one cash drawer in the company's currency.
INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, DESCRIPCION_CORTA_MONEDA, SIMBOLO,
                       TASA_EQUIVALENTE_A_BASE, ESTADO_MONEDA)
VALUES ('01', 'GTQ', 'Quetzales', 'Quetzal', 'Q', 1, 'A');

INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA,
                      FORMATO_FA, CANTIDAD_DET_FACTURA, MODULO_CC, FORMATO_CC, ESTADO_SERIE)
VALUES ('01', '01', 'A', 'Facturas serie A', 'A', 'S', NULL, NULL, 'N', NULL, 'A');

-- The computer is also one that works on the central database, so the form offers its name.
INSERT INTO GN_EQUIPO (NOMBRE_EQUIPO, ULTIMA_CONEXION)
VALUES (upper(:'kvl_equipo'), LOCALTIMESTAMP(0))
ON CONFLICT (NOMBRE_EQUIPO) DO NOTHING;

INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE,
                            NOMBRE_PC, RESPONSABLE_PUNTO_VENTA, ESTADO_PUNTO_VENTA)
VALUES ('01', '01', 'CAJA1', 'A', 'A', upper(:'kvl_equipo'), 'Administrador del sistema', 'A');

INSERT INTO GN_PUNTO_VENTA_GAVETA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA,
                                   DESCRIPCION_CAJA, MONTO_INICIAL)
VALUES ('01', '01', 'CAJA1', 'GTQ', 'Gaveta en quetzales', 500.00);
