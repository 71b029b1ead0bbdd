-- The demo company's products: twenty across its classification, sold by the unit, some bought
-- by the box of 12; two garments in their brand's colours and sizes S, M and L; a pair of shoes
-- with their polish sold alongside; supplier conditions; and one repair service. The products go
-- through abc_IN_PRODUCTO, so each starts with its zero stock row.

DO $$
DECLARE
    r record;
    n integer := 0;
BEGIN
    FOR r IN
        SELECT * FROM (VALUES
            ('CAM001', 'Camisa Oxford manga larga', 'Camisa Oxford', 'MER', 'ROPA', 'ROPA', 'CAM', 'ANDES', 'N', 'P', 0::numeric),
            ('CAM002', 'Camisa polo de piqué', 'Polo piqué', 'MER', 'NO', 'ROPA', 'CAM', 'SOLEA', 'N', 'P', 0),
            ('CAM003', 'Camiseta básica cuello redondo', 'Camiseta básica', 'MER', 'NO', 'ROPA', 'CAM', 'SOLEA', 'N', 'P', 0),
            ('CAM004', 'Blusa de lino', 'Blusa lino', 'MER', 'NO', 'ROPA', 'CAM', 'SOLEA', 'N', 'P', 0),
            ('CAM005', 'Camisa de mezclilla', 'Camisa mezclilla', 'MER', 'NO', 'ROPA', 'CAM', 'ANDES', 'N', 'P', 0),
            ('PAN001', 'Pantalón de vestir', 'Pantalón vestir', 'MER', 'ROPA', 'ROPA', 'PAN', 'ANDES', 'N', 'P', 0),
            ('PAN002', 'Jeans clásico', 'Jeans clásico', 'MER', 'NO', 'ROPA', 'PAN', 'ANDES', 'N', 'P', 0),
            ('PAN003', 'Pantalón cargo', 'Pantalón cargo', 'MER', 'NO', 'ROPA', 'PAN', 'ANDES', 'N', 'P', 0),
            ('PAN004', 'Short deportivo', 'Short deportivo', 'MER', 'NO', 'ROPA', 'PAN', 'SOLEA', 'N', 'P', 0),
            ('PAN005', 'Pantalón de lona', 'Pantalón lona', 'MER', 'NO', 'ROPA', 'PAN', 'SOLEA', 'N', 'P', 0),
            ('ZAP001', 'Zapato formal de cuero', 'Zapato formal', 'MER', 'NO', 'CALZ', 'ZAP', 'PUMAR', 'I', 'S', 245.50),
            ('ZAP002', 'Mocasín casual', 'Mocasín', 'MER', 'NO', 'CALZ', 'ZAP', 'PUMAR', 'I', 'P', 0),
            ('ZAP003', 'Bota de trabajo', 'Bota trabajo', 'MER', 'NO', 'CALZ', 'ZAP', 'PUMAR', 'I', 'P', 0),
            ('ZAP004', 'Sandalia de cuero', 'Sandalia', 'MER', 'NO', 'CALZ', 'ZAP', 'PUMAR', 'I', 'P', 0),
            ('ZAP005', 'Betún negro para calzado', 'Betún negro', 'MER', 'NO', 'CALZ', 'ZAP', 'PUMAR', 'N', 'S', 8.75),
            ('TEN001', 'Tenis para correr', 'Tenis correr', 'MER', 'NO', 'CALZ', 'TEN', 'PUMAR', 'I', 'P', 0),
            ('TEN002', 'Tenis de lona', 'Tenis lona', 'MER', 'NO', 'CALZ', 'TEN', 'PUMAR', 'N', 'P', 0),
            ('TEN003', 'Tenis de baloncesto', 'Tenis baloncesto', 'MER', 'NO', 'CALZ', 'TEN', 'PUMAR', 'I', 'P', 0),
            ('TEN004', 'Agujetas de repuesto', 'Agujetas', 'MER', 'NO', 'CALZ', 'TEN', 'PUMAR', 'N', 'P', 0),
            ('REP001', 'Reparación de suela', 'Reparación suela', 'SER', 'NO', 'SERV', 'REP', 'PUMAR', 'N', 'P', 0))
            AS p (codigo, descripcion, corta, tipo, subcodigo, familia, subfamilia, marca, origen, tipo_costo, costo)
        ORDER BY codigo
    LOOP
        n := n + 1;
        PERFORM abc_IN_PRODUCTO(
            p_modo_abc => 1, p_codigo_empresa => '01', p_codigo_producto => r.codigo,
            p_descripcion_producto => r.descripcion, p_descripcion_corta_producto => r.corta,
            -- A service carries no barcode.
            p_codigo_barras => CASE WHEN r.tipo = 'MER' THEN '74012345' || lpad(n::text, 5, '0') END,
            p_codigo_barras_subcodigo => CASE WHEN r.subcodigo = 'ROPA' THEN 'S' ELSE 'N' END,
            p_estado_producto => 'A', p_codigo_tipo_subcodigo => r.subcodigo, p_tipo_costo => r.tipo_costo,
            p_costo_activo => r.costo, p_origen_producto => r.origen,
            p_sugerencia_compra => CASE WHEN r.familia = 'CALZ' THEN 'E' ELSE 'P' END,
            p_tpo_tiempo_disponible => CASE WHEN r.familia = 'CALZ' THEN 'M' END,
            p_min_tiempo_disponible => CASE WHEN r.familia = 'CALZ' THEN 1 END,
            p_max_tiempo_disponible => CASE WHEN r.familia = 'CALZ' THEN 3 END,
            p_exento_iva => 'N', p_descuento_producto => 0, p_codigo_tipo_prod => r.tipo,
            p_codigo_familia => r.familia, p_codigo_subfamilia => r.subfamilia, p_codigo_marca => r.marca,
            p_producto_compuesto => 'N');
    END LOOP;
END
$$;

-- Every product is sold by the unit; the T-shirts, the polish and the laces are bought by the box.
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, DESCRIPCION_CORTA_UM,
                            FACTOR_CONVERSION, ESTADO_UM)
SELECT CODIGO_EMPRESA, CODIGO_PRODUCTO, 'UNI', 'Unidad', 'Unidad', 1, 'A'
  FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = '01'
UNION ALL
SELECT CODIGO_EMPRESA, CODIGO_PRODUCTO, 'CAJA', 'Caja de 12 unidades', 'Caja: 12', 12, 'A'
  FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = '01' AND CODIGO_PRODUCTO IN ('CAM003', 'ZAP005', 'TEN004')
ON CONFLICT DO NOTHING;

INSERT INTO IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, USO_UM)
SELECT CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, CASE CODIGO_UM WHEN 'CAJA' THEN 'INVC ' ELSE 'FACT ' END
  FROM IN_PRODUCTO_UM WHERE CODIGO_EMPRESA = '01' AND CODIGO_PRODUCTO IN ('CAM003', 'ZAP005', 'TEN004')
ON CONFLICT DO NOTHING;

-- The shirt in both of its brand's colours, the trousers in black: sizes S, M and L, the large
-- black trousers no longer made.
DO $$
DECLARE
    r record;
BEGIN
    FOR r IN
        SELECT p.codigo, c.color, t.talla
          FROM (VALUES ('CAM001'), ('PAN001')) AS p (codigo)
          JOIN (VALUES ('CAM001', 'N01'), ('CAM001', 'A01'), ('PAN001', 'N01')) AS c (codigo, color) USING (codigo)
         CROSS JOIN (VALUES ('S'), ('M'), ('L')) AS t (talla)
    LOOP
        PERFORM abc_IN_PRODUCTO_SUBCODIGO(
            p_modo_abc => 1, p_codigo_empresa => '01', p_codigo_producto => r.codigo,
            p_subcodigo_n1 => r.color, p_subcodigo_n2 => r.talla,
            p_estado_subcodigo => CASE WHEN r.codigo = 'PAN001' AND r.talla = 'L' THEN 'I' ELSE 'A' END,
            p_codigo_barras => (SELECT CODIGO_BARRAS FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = '01' AND CODIGO_PRODUCTO = r.codigo),
            p_codigo_barras_subcodigo => 'S');
    END LOOP;
END
$$;

-- The formal shoes are sold with a tin of polish.
INSERT INTO IN_PRODUCTO_ASOCIADO (CODIGO_EMPRESA, CODIGO_PRODUCTO, PRODUCTO_ASOCIADO, CODIGO_UM, CANTIDAD_ASOCIADA)
VALUES ('01', 'ZAP001', 'ZAP005', 'UNI', 1)
ON CONFLICT DO NOTHING;

INSERT INTO IN_PRODUCTO_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_PROVEEDOR, MINIMO_COMPRA, MULTIPLO_COMPRA,
                                   CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR, TPO_TIEMPO_ENTREGA, TIEMPO_ENTREGA,
                                   FECHA_ULTIMA_COMPRA, RELACION_VIGENTE)
VALUES ('01', 'CAM001', 1, 12, 12, NULL, 'DC-OXF-01', 'D', 15, DATE '2026-10-05', 1),
       ('01', 'ZAP001', 2, 6, 6, '0845123000017', 'IP-ZF-100', 'M', 2, NULL, 1),
       ('01', 'ZAP005', 1, 12, 12, NULL, 'DC-BET-N', 'D', 8, DATE '2026-11-20', 1),
       ('01', 'ZAP005', 2, 24, 12, '0845123000024', 'IP-BT-NG', 'M', 1, NULL, 0)
ON CONFLICT DO NOTHING;
