-- The demo branch's till: this computer (kvl-db passes its name as kvl_equipo) takes orders and
-- invoices on series A.
INSERT INTO PV_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE,
                            NOMBRE_PC, RESPONSABLE_PUNTO_VENTA)
VALUES ('01', '01', 'CAJA1', 'A', 'A', upper(:'kvl_equipo'), 'Administrador del sistema');
