-- How the demo company classifies its products: a clothing and footwear store with a repair
-- service. Standard colours, the brands' own colours bound to them, and garment sizes.

INSERT INTO GN_COLOR (CODIGO_EMPRESA, CODIGO_COLOR_STD, DESCRIPCION_COLOR_STD, DESCRIPCION_CORTA_COLOR_STD,
                      ESTADO_COLOR_STD)
VALUES ('01', 'NEG', 'Negro', 'Negro', 'A'),
       ('01', 'BLA', 'Blanco', 'Blanco', 'A'),
       ('01', 'ROJ', 'Rojo', 'Rojo', 'A'),
       ('01', 'AZU', 'Azul', 'Azul', 'A'),
       ('01', 'CAF', 'Café', 'Café', 'A')
ON CONFLICT (CODIGO_EMPRESA, CODIGO_COLOR_STD) DO NOTHING;

INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DESCRIPCION_CORTA_TIPO_PROD,
                              DECIMAL_EN_CANTIDAD, DECIMAL_EN_PRECIO, TIPO_PRODUCTO, TIPO_VENTA_PRODUCTO, ESTADO_TIPO_PROD)
VALUES ('01', 'MER', 'Mercadería para la venta', 'Mercadería', 0, 2, 'P', 'N', 'A'),
       ('01', 'SER', 'Servicio de reparación', 'Reparación', 0, 2, 'S', 'N', 'A')
ON CONFLICT (CODIGO_EMPRESA, CODIGO_TIPO_PROD) DO NOTHING;

INSERT INTO IN_TIPO_VALOR (CODIGO_EMPRESA, CODIGO_TIPO_VALOR, DESCRIPCION_TIPO_VALOR, TITULO_VALOR)
VALUES ('01', 'TALLA', 'Tallas de ropa', 'Talla')
ON CONFLICT (CODIGO_EMPRESA, CODIGO_TIPO_VALOR) DO NOTHING;

INSERT INTO IN_VALOR_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_VALOR, SECUENCIA_VALOR, VALOR_SUBCODIGO, DESCRIPCION_VALOR,
                                ESTADO_VALOR)
VALUES ('01', 'TALLA', 1, 'S', 'Pequeña', 'A'),
       ('01', 'TALLA', 2, 'M', 'Mediana', 'A'),
       ('01', 'TALLA', 3, 'L', 'Grande', 'A')
ON CONFLICT DO NOTHING;

-- Garments come in a colour of their brand and a size; the rest has no subcodes.
INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO, GENERO,
                               TPO_NIVEL1, NIVEL1, TPO_NIVEL2, NIVEL2, ESTADO_TIPO_SUBCODIGO)
VALUES ('01', 'ROPA', 'Ropa por color y talla', 'CO', 'U', 'C', NULL, 'V', 'TALLA', 'A'),
       ('01', 'NO', 'Sin subcódigos', 'NO', ' ', NULL, NULL, NULL, NULL, 'A')
ON CONFLICT (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO) DO NOTHING;

INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA, DESCRIPCION_CORTA_MARCA, ESTADO_MARCA)
VALUES ('01', 'ANDES', 'Confecciones Andes', 'Andes', 'A'),
       ('01', 'PUMAR', 'Calzado Pumar', 'Pumar', 'A'),
       ('01', 'SOLEA', 'Textiles Solea', 'Solea', 'A')
ON CONFLICT (CODIGO_EMPRESA, CODIGO_MARCA) DO NOTHING;

INSERT INTO IN_MARCA_COLOR (CODIGO_EMPRESA, CODIGO_MARCA, CODIGO_COLOR, DESCRIPCION_COLOR, DESCRIPCION_CORTA_COLOR,
                            CODIGO_COLOR_STD, ESTADO_COLOR)
VALUES ('01', 'ANDES', 'N01', 'Negro carbón', 'Carbón', 'NEG', 'A'),
       ('01', 'ANDES', 'A01', 'Azul marino', 'Marino', 'AZU', 'A'),
       ('01', 'PUMAR', 'N', 'Negro', 'Negro', 'NEG', 'A'),
       ('01', 'PUMAR', 'C', 'Café cuero', 'Cuero', 'CAF', 'A'),
       ('01', 'SOLEA', 'BL', 'Blanco hueso', 'Hueso', 'BLA', 'A'),
       ('01', 'SOLEA', 'RJ', 'Rojo cereza', 'Cereza', 'ROJ', 'A')
ON CONFLICT DO NOTHING;

INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA, DESCRIPCION_CORTA_FAMILIA, ESTADO_FAMILIA)
VALUES ('01', 'ROPA', 'Ropa', 'Ropa', 'A'),
       ('01', 'CALZ', 'Calzado', 'Calzado', 'A'),
       ('01', 'SERV', 'Servicios', 'Servicios', 'A')
ON CONFLICT (CODIGO_EMPRESA, CODIGO_FAMILIA) DO NOTHING;

INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA,
                           DESCRIPCION_CORTA_SUBFAMILIA, ESTADO_SUBFAMILIA)
VALUES ('01', 'ROPA', 'CAM', 'Camisas', 'Camisas', 'A'),
       ('01', 'ROPA', 'PAN', 'Pantalones', 'Pantalones', 'A'),
       ('01', 'CALZ', 'ZAP', 'Zapatos', 'Zapatos', 'A'),
       ('01', 'CALZ', 'TEN', 'Tenis', 'Tenis', 'A'),
       ('01', 'SERV', 'REP', 'Reparaciones', 'Reparaciones', 'A')
ON CONFLICT DO NOTHING;
