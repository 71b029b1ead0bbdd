-- What the demo company needs to send goods between its warehouses: the movement types by which
-- a transfer's goods leave their origin (STR) and enter their destination or go back to their
-- origin on a cancellation (ETR), named in the inventory parameters.

INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO,
                                DESCRIPCION_CORTA_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO, SUGERENCIA_DE_COMPRA,
                                ESTADO_TIPO_MOVIMIENTO)
VALUES ('01', 'STR', 'Salida por traslado entre bodegas', 'Salida traslado', 'S', 0, 'A'),
       ('01', 'ETR', 'Entrada por traslado entre bodegas', 'Entrada traslado', 'E', 0, 'A')
ON CONFLICT DO NOTHING;

UPDATE IN_PARAMETRO
   SET TMOV_SAL_TRASLADO = coalesce(TMOV_SAL_TRASLADO, 'STR'), TMOV_ENT_TRASLADO = coalesce(TMOV_ENT_TRASLADO, 'ETR')
 WHERE CODIGO_EMPRESA = '01';
