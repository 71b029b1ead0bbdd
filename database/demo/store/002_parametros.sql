-- The demo company as its store knows it: its branch "Tienda Central", VAT at 12 % included in the
-- prices, system product codes, price by the customer's level, quetzales as the base currency and
-- dollars for comparison; no voucher or receipt numbered yet.
INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL,
                          DIRECCION_SUCURSAL, TELEFONO_SUCURSAL, PORCENTAJE_IMPUESTO, IVA_EN_PRECIO, CODIGO_UTILIZA,
                          CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, UNIDAD_MEDIDA_ST, MONEDA_BASE, MONEDA_DOLAR,
                          PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)
VALUES ('01', 'Comercial Demostración, S.A.', '1234567-8', '01', 'Tienda Central',
        '6a. Avenida 10-25, Zona 1', '2230-4501', 12.000, 'S', 'S',
        'N', 'S', 'UNI', 'GTQ', 'USD',
        100.000, 'N');

INSERT INTO PV_PARAMETRO_LOCAL (CODIGO_EMPRESA, ULTIMO_VALE, ULTIMO_RECIBO)
VALUES ('01', 0, 0);
