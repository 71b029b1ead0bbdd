-- What the demo branch needs to keep its daily sales register: the movement type by which an
-- authorised day's goods leave (SVD), named in the daily-sales parameters, and the branch's
-- counter of control sheets, pricing the register at the public level.

INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO,
                                DESCRIPCION_CORTA_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO, SUGERENCIA_DE_COMPRA,
                                ESTADO_TIPO_MOVIMIENTO)
VALUES ('01', 'SVD', 'Salida por ventas diarias', 'Ventas diarias', 'S', 1, 'A')
ON CONFLICT DO NOTHING;

UPDATE TMP_PARAMETRO SET SAL_VTA = coalesce(SAL_VTA, 'SVD') WHERE CODIGO_EMPRESA = '01';

INSERT INTO TMP_CORR_HOJA_VTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_NIVEL_PRECIO, ULTIMA_HOJA_CTRL)
VALUES ('01', '01', 'PUB', 0)
ON CONFLICT DO NOTHING;
