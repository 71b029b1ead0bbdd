-- The demo company's price levels, products, units and prices as the start of day brings them to
-- its store: every product sold by the unit, the T-shirts, the polish and the laces also by the
-- box of 12; the shoes sold with their polish; quetzal prices to the public and by the dozen.

INSERT INTO PV_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL,
                             CANTIDAD_INICIAL, CANTIDAD_FINAL)
VALUES ('01', 'DIST', 'Precio a distribuidores', 0, NULL, NULL),
       ('01', 'MAY', 'Precio al por mayor', 1, 12, NULL),
       ('01', 'PUB', 'Precio al público', 2, NULL, NULL);

-- Goods carry the central barcode numbered in code order; the service carries none. The supplier
-- codes are those of each product's current supplier.
INSERT INTO PV_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR,
                         EXENTO_IVA, DESCUENTO_PRODUCTO, DECIMALES_CANTIDAD, DECIMALES_PRECIO, TIPO_PRODUCTO)
SELECT '01', p.codigo, p.descripcion,
       CASE WHEN p.tipo = 'P' THEN '74012345' || lpad(p.n::text, 5, '0') END,
       p.proveedor, 'N', 0, 0, 2, p.tipo
  FROM (VALUES (1, 'CAM001', 'Camisa Oxford manga larga', 'DC-OXF-01', 'P'),
               (2, 'CAM002', 'Camisa polo de piqué', NULL, 'P'),
               (3, 'CAM003', 'Camiseta básica cuello redondo', NULL, 'P'),
               (4, 'CAM004', 'Blusa de lino', NULL, 'P'),
               (5, 'CAM005', 'Camisa de mezclilla', NULL, 'P'),
               (6, 'PAN001', 'Pantalón de vestir', NULL, 'P'),
               (7, 'PAN002', 'Jeans clásico', NULL, 'P'),
               (8, 'PAN003', 'Pantalón cargo', NULL, 'P'),
               (9, 'PAN004', 'Short deportivo', NULL, 'P'),
               (10, 'PAN005', 'Pantalón de lona', NULL, 'P'),
               (11, 'REP001', 'Reparación de suela', NULL, 'S'),
               (12, 'TEN001', 'Tenis para correr', NULL, 'P'),
               (13, 'TEN002', 'Tenis de lona', NULL, 'P'),
               (14, 'TEN003', 'Tenis de baloncesto', NULL, 'P'),
               (15, 'TEN004', 'Agujetas de repuesto', NULL, 'P'),
               (16, 'ZAP001', 'Zapato formal de cuero', 'IP-ZF-100', 'P'),
               (17, 'ZAP002', 'Mocasín casual', NULL, 'P'),
               (18, 'ZAP003', 'Bota de trabajo', NULL, 'P'),
               (19, 'ZAP004', 'Sandalia de cuero', NULL, 'P'),
               (20, 'ZAP005', 'Betún negro para calzado', 'DC-BET-N', 'P'))
       AS p (n, codigo, descripcion, proveedor, tipo);

INSERT INTO PV_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION)
SELECT CODIGO_EMPRESA, CODIGO_PRODUCTO, 'UNI', 'Unidad', 1
  FROM PV_PRODUCTO WHERE CODIGO_EMPRESA = '01'
UNION ALL
SELECT CODIGO_EMPRESA, CODIGO_PRODUCTO, 'CAJA', 'Caja de 12 unidades', 12
  FROM PV_PRODUCTO WHERE CODIGO_EMPRESA = '01' AND CODIGO_PRODUCTO IN ('CAM003', 'ZAP005', 'TEN004');

INSERT INTO PV_PRODUCTO_ASOCIADO (CODIGO_EMPRESA, CODIGO_PRODUCTO, PRODUCTO_ASOCIADO, CODIGO_UM, CANTIDAD_ASOCIADA)
VALUES ('01', 'ZAP001', 'ZAP005', 'UNI', 1);

-- The box is sold at 5 % off twelve units; the wholesale level at 10 % off the public price.
INSERT INTO PV_LISTA_PRECIO (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, PRECIO_VENTA)
SELECT U.CODIGO_EMPRESA, U.CODIGO_PRODUCTO, U.CODIGO_UM, 'GTQ', N.NIVEL,
       round(P.PRECIO * U.FACTOR_CONVERSION * CASE WHEN U.FACTOR_CONVERSION > 1 THEN 0.95 ELSE 1 END * N.PARTE, 2)
  FROM PV_PRODUCTO_UM U
  JOIN (VALUES ('CAM001', 225.00), ('CAM002', 145.00), ('CAM003', 65.00), ('CAM004', 195.00), ('CAM005', 210.00),
               ('PAN001', 295.00), ('PAN002', 265.00), ('PAN003', 245.00), ('PAN004', 95.00), ('PAN005', 185.00),
               ('ZAP001', 450.00), ('ZAP002', 385.00), ('ZAP003', 520.00), ('ZAP004', 175.00), ('ZAP005', 18.50),
               ('TEN001', 495.00), ('TEN002', 165.00), ('TEN003', 595.00), ('TEN004', 12.00), ('REP001', 60.00))
       AS P (PRODUCTO, PRECIO) ON P.PRODUCTO = U.CODIGO_PRODUCTO
 CROSS JOIN (VALUES ('PUB', 1.00), ('MAY', 0.90)) AS N (NIVEL, PARTE)
 WHERE U.CODIGO_EMPRESA = '01';
