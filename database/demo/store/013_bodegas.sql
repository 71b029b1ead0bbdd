-- The demo company's warehouses with their locations and stock as the start of day brings them to
-- its store: both warehouses serve the demo branch, so the tills sell from both. Every product
-- (not the service) has 24 units in the main warehouse (clothes in aisle A, footwear in aisle B),
-- the polish and the laces 48; a few have 6 in the store room, and two returned items 2 more there.

INSERT INTO PV_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, RESPONSABLE_BODEGA, CODIGO_BARRAS,
                       BODEGA_DEL_PUNTO)
VALUES ('01', 'PRI', 'Bodega principal', 'Encargado de bodega', 'BOD-PRI', 1),
       ('01', 'ALM', 'Almacén de la tienda', 'Jefe de tienda', 'BOD-ALM', 1);

INSERT INTO PV_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA, CODIGO_BARRAS)
VALUES ('01', 'PRI', 'A-01', 'Pasillo A, estante 1: ropa', 'UBI-PRI-A01'),
       ('01', 'PRI', 'A-02', 'Pasillo A, estante 2: ropa', 'UBI-PRI-A02'),
       ('01', 'PRI', 'B-01', 'Pasillo B, estante 1: calzado', 'UBI-PRI-B01'),
       ('01', 'ALM', 'R-01', 'Rack de devoluciones', NULL);

INSERT INTO PV_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP)
SELECT CODIGO_EMPRESA, 'PRI', CASE WHEN left(CODIGO_PRODUCTO, 3) IN ('CAM', 'PAN') THEN 'A-01' ELSE 'B-01' END,
       CODIGO_PRODUCTO, CASE WHEN CODIGO_PRODUCTO IN ('ZAP005', 'TEN004') THEN 48 ELSE 24 END
  FROM PV_PRODUCTO
 WHERE CODIGO_EMPRESA = '01' AND TIPO_PRODUCTO = 'P'
UNION ALL
SELECT '01', 'ALM', 'R-01', p.codigo, p.cantidad
  FROM (VALUES ('CAM001', 6), ('CAM002', 2), ('PAN002', 6), ('TEN002', 6), ('ZAP002', 2)) AS p (codigo, cantidad);

-- A warehouse holds what its locations hold.
INSERT INTO PV_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP)
SELECT CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, sum(DISPONIBLE_UP)
  FROM PV_UBICACION_PRODUCTO
 WHERE CODIGO_EMPRESA = '01'
 GROUP BY CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO;
