-- Maintenance of the product master: the product row (p_modo_abc: 1 add, 2 delete, 3 modify) and
-- its subcodes (1 add or keep, 2 delete). The product form writes the units, their uses, the
-- associated products, the supplier conditions and the picture itself, in the transaction of the
-- same save.

-- ---------------------------------------------------------------------------------------------
-- The product row. The costs are the user's cost right's: a save without it sends no cost, and
-- a cost not sent keeps the stored one (COSTO_PROMEDIO is never sent: the postings keep it). A
-- new product gets its zero stock row; a deleted one takes its units, uses, subcodes,
-- associations, supplier rows and picture with it, and is refused while it has stock or a
-- document names it.

CREATE OR REPLACE FUNCTION abc_IN_PRODUCTO(
    p_modo_abc                   integer,
    p_codigo_empresa             char(5),
    p_codigo_producto            text,
    p_descripcion_producto       text    DEFAULT NULL,
    p_descripcion_corta_producto text    DEFAULT NULL,
    p_codigo_barras              text    DEFAULT NULL,
    p_codigo_barras_subcodigo    text    DEFAULT 'N',
    p_cod_producto_proveedor     text    DEFAULT NULL,
    p_estado_producto            text    DEFAULT 'A',
    p_codigo_tipo_subcodigo      text    DEFAULT NULL,
    p_tipo_costo                 text    DEFAULT NULL,
    p_costo_activo               numeric DEFAULT NULL,
    p_origen_producto            text    DEFAULT 'N',
    p_sugerencia_compra          text    DEFAULT 'P',
    p_tpo_tiempo_disponible      text    DEFAULT NULL,
    p_min_tiempo_disponible      numeric DEFAULT NULL,
    p_max_tiempo_disponible      numeric DEFAULT NULL,
    p_exento_iva                 text    DEFAULT 'N',
    p_descuento_producto         numeric DEFAULT 0,
    p_codigo_tipo_prod           text    DEFAULT NULL,
    p_codigo_familia             text    DEFAULT NULL,
    p_codigo_subfamilia          text    DEFAULT NULL,
    p_codigo_marca               text    DEFAULT NULL,
    p_producto_compuesto         text    DEFAULT 'N')
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_codigo   text;
    v_corta    text;
    v_barras   text;
    v_prov     text;
    v_anterior record;
BEGIN
    PERFORM kvl_valida_mantenimiento(p_modo_abc, p_codigo_empresa);
    v_codigo := kvl_normaliza_codigo(p_codigo_producto, 'del producto', 30);

    IF p_modo_abc = 2 THEN
        PERFORM 1 FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = v_codigo FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'El producto que desea eliminar no existe';
        END IF;
        IF EXISTS (SELECT 1 FROM IN_PRODUCTO_EXISTENCIA
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = v_codigo
                      AND (DISPONIBLE_PRODUCTO <> 0 OR RESERVA_PRODUCTO <> 0 OR TRANSITO_PRODUCTO <> 0)) THEN
            RAISE EXCEPTION 'No se puede eliminar el producto %: tiene existencia, reserva o tránsito', v_codigo;
        END IF;
        PERFORM kvl_rechaza_codigo_usado('el producto', ARRAY['PRODUCTO_ASOCIADO'], 'IN_PRODUCTO', p_codigo_empresa, v_codigo);
        DELETE FROM IN_PRODUCTO_UM_FUNCION WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = v_codigo;
        DELETE FROM IN_PRODUCTO_UM WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = v_codigo;
        DELETE FROM IN_PRODUCTO_SUBCODIGO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = v_codigo;
        DELETE FROM IN_PRODUCTO_ASOCIADO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = v_codigo;
        DELETE FROM IN_PRODUCTO_PROVEEDOR WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = v_codigo;
        DELETE FROM IN_PRODUCTO_IMAGEN WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = v_codigo;
        -- The zero stock row goes with the product (its key cascades as the table's owner).
        DELETE FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = v_codigo;
        -- Whatever still names the product now is a document or another subsystem's row.
        PERFORM kvl_rechaza_producto_usado('IN_PRODUCTO', p_codigo_empresa, v_codigo);
        RETURN;
    END IF;

    SELECT * INTO p_descripcion_producto, v_barras, v_prov, p_exento_iva, p_descuento_producto
      FROM kvl_valida_producto(p_descripcion_producto, p_codigo_barras, p_cod_producto_proveedor, p_exento_iva,
                               p_descuento_producto);
    -- The capture-file import sends the whole description as the short one.
    v_corta := left(kvl_texto_opcional(p_descripcion_corta_producto, 'la descripción corta del producto'), 20);
    PERFORM kvl_valida_descripciones(p_descripcion_producto, v_corta, 'del producto');
    PERFORM kvl_valida_estado(p_estado_producto, 'del producto');
    p_codigo_barras_subcodigo := kvl_valida_opcion(p_codigo_barras_subcodigo, ARRAY['N', 'S'], 'N',
        'Los subcódigos de barras deben ser N (no crea) o S (si crea)');
    IF p_tipo_costo IS NOT NULL THEN
        p_tipo_costo := kvl_valida_opcion(p_tipo_costo, ARRAY['P', 'B', 'E', 'U', 'S'], NULL,
            'El tipo de costo debe ser P (promedio), B (por bodega), E (PEPS), U (UEPS) o S (último / standard)');
    END IF;
    p_origen_producto := kvl_valida_opcion(p_origen_producto, ARRAY['N', 'I'], NULL,
        'El origen del producto debe ser N (nacional) o I (importado)');
    p_sugerencia_compra := kvl_valida_opcion(p_sugerencia_compra, ARRAY['E', 'P'], NULL,
        'La base para compra debe ser E (estadístico) o P (pronóstico de venta)');
    p_producto_compuesto := kvl_valida_opcion(p_producto_compuesto, ARRAY['S', 'N'], 'N',
        'Producto compuesto debe ser S o N');

    PERFORM kvl_valida_numero(p_costo_activo, 'el costo activo');
    IF p_costo_activo < 0 THEN
        RAISE EXCEPTION 'El costo activo no puede ser negativo';
    END IF;
    IF p_costo_activo >= 1e10 THEN
        RAISE EXCEPTION 'El costo activo no puede ser mayor a 9999999999.9999999999';
    END IF;

    -- The availability times: required with the statistical basis, cleared with the forecast.
    IF p_sugerencia_compra = 'E' THEN
        p_tpo_tiempo_disponible := kvl_valida_opcion(p_tpo_tiempo_disponible, ARRAY['D', 'M', 'A'], NULL,
            'La unidad del tiempo disponible debe ser D (días), M (meses) o A (años)');
        PERFORM kvl_valida_numero(p_min_tiempo_disponible, 'el mínimo disponible');
        PERFORM kvl_valida_numero(p_max_tiempo_disponible, 'el máximo disponible');
        IF p_min_tiempo_disponible IS NULL OR p_max_tiempo_disponible IS NULL THEN
            RAISE EXCEPTION 'Debe ingresar el mínimo y el máximo disponible';
        END IF;
        IF p_min_tiempo_disponible NOT BETWEEN 0 AND 255 OR p_max_tiempo_disponible NOT BETWEEN 0 AND 255
           OR p_min_tiempo_disponible <> trunc(p_min_tiempo_disponible)
           OR p_max_tiempo_disponible <> trunc(p_max_tiempo_disponible) THEN
            RAISE EXCEPTION 'El mínimo y el máximo disponible deben ser números enteros entre 0 y 255';
        END IF;
        IF p_min_tiempo_disponible > p_max_tiempo_disponible THEN
            RAISE EXCEPTION 'El mínimo disponible no puede ser mayor que el máximo disponible';
        END IF;
    ELSE
        p_tpo_tiempo_disponible := NULL;
        p_min_tiempo_disponible := NULL;
        p_max_tiempo_disponible := NULL;
    END IF;

    -- The classification, each code of the company.
    p_codigo_tipo_prod := kvl_normaliza_codigo(p_codigo_tipo_prod, 'del tipo de producto');
    IF NOT EXISTS (SELECT 1 FROM IN_TIPO_PRODUCTO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_PROD = p_codigo_tipo_prod) THEN
        RAISE EXCEPTION 'El tipo de producto % no existe', p_codigo_tipo_prod;
    END IF;
    p_codigo_tipo_subcodigo := kvl_normaliza_codigo(p_codigo_tipo_subcodigo, 'del tipo de subcódigo');
    IF NOT EXISTS (SELECT 1 FROM IN_TIPO_SUBCODIGO
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_SUBCODIGO = p_codigo_tipo_subcodigo) THEN
        RAISE EXCEPTION 'El tipo de subcódigo % no existe', p_codigo_tipo_subcodigo;
    END IF;
    p_codigo_familia := kvl_normaliza_codigo(p_codigo_familia, 'de la familia');
    IF NOT EXISTS (SELECT 1 FROM IN_FAMILIA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_FAMILIA = p_codigo_familia) THEN
        RAISE EXCEPTION 'La familia % no existe', p_codigo_familia;
    END IF;
    p_codigo_subfamilia := kvl_normaliza_codigo(p_codigo_subfamilia, 'de la subfamilia');
    IF NOT EXISTS (SELECT 1 FROM IN_SUBFAMILIA
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_FAMILIA = p_codigo_familia
                      AND CODIGO_SUBFAMILIA = p_codigo_subfamilia) THEN
        RAISE EXCEPTION 'La subfamilia % de la familia % no existe', p_codigo_subfamilia, p_codigo_familia;
    END IF;
    p_codigo_marca := kvl_normaliza_codigo(p_codigo_marca, 'de la marca');
    IF NOT EXISTS (SELECT 1 FROM IN_MARCA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_MARCA = p_codigo_marca) THEN
        RAISE EXCEPTION 'La marca % no existe', p_codigo_marca;
    END IF;

    IF p_modo_abc = 1 THEN
        IF EXISTS (SELECT 1 FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = v_codigo) THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, DESCRIPCION_CORTA_PRODUCTO,
                                 CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR, ESTADO_PRODUCTO, CODIGO_TIPO_PROD,
                                 CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA,
                                 CODIGO_BARRAS_SUBCODIGO, TIPO_COSTO, COSTO_ACTIVO, ORIGEN_PRODUCTO, SUGERENCIA_COMPRA,
                                 TPO_TIEMPO_DISPONIBLE, MIN_TIEMPO_DISPONIBLE, MAX_TIEMPO_DISPONIBLE, EXENTO_IVA,
                                 DESCUENTO_PRODUCTO, PRODUCTO_COMPUESTO, ULTIMO_MANTENIMIENTO)
        VALUES (p_codigo_empresa, v_codigo, p_descripcion_producto, v_corta, v_barras, v_prov, p_estado_producto,
                p_codigo_tipo_prod, p_codigo_tipo_subcodigo, p_codigo_familia, p_codigo_subfamilia, p_codigo_marca,
                p_codigo_barras_subcodigo, coalesce(p_tipo_costo, 'P'), coalesce(p_costo_activo, 0), p_origen_producto,
                p_sugerencia_compra, p_tpo_tiempo_disponible, p_min_tiempo_disponible, p_max_tiempo_disponible,
                p_exento_iva, p_descuento_producto, p_producto_compuesto, LOCALTIMESTAMP);
        PERFORM IN_Existencia_Inicial(p_codigo_empresa, v_codigo);
        RETURN;
    END IF;

    SELECT CODIGO_TIPO_SUBCODIGO, CODIGO_MARCA INTO v_anterior
      FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = v_codigo FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El producto que desea modificar no existe';
    END IF;
    -- Subcodes are made of the brand's colours and the subcode type's levels: the form removes
    -- them, after asking, before either changes.
    IF (v_anterior.CODIGO_TIPO_SUBCODIGO <> p_codigo_tipo_subcodigo OR v_anterior.CODIGO_MARCA <> p_codigo_marca)
       AND EXISTS (SELECT 1 FROM IN_PRODUCTO_SUBCODIGO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = v_codigo) THEN
        RAISE EXCEPTION 'El producto % tiene subcódigos: elimínelos antes de cambiar su marca o su tipo de subcódigo', v_codigo;
    END IF;
    UPDATE IN_PRODUCTO
       SET DESCRIPCION_PRODUCTO       = p_descripcion_producto,
           DESCRIPCION_CORTA_PRODUCTO = v_corta,
           CODIGO_BARRAS              = v_barras,
           COD_PRODUCTO_PROVEEDOR     = v_prov,
           ESTADO_PRODUCTO            = p_estado_producto,
           CODIGO_TIPO_PROD           = p_codigo_tipo_prod,
           CODIGO_TIPO_SUBCODIGO      = p_codigo_tipo_subcodigo,
           CODIGO_FAMILIA             = p_codigo_familia,
           CODIGO_SUBFAMILIA          = p_codigo_subfamilia,
           CODIGO_MARCA               = p_codigo_marca,
           CODIGO_BARRAS_SUBCODIGO    = p_codigo_barras_subcodigo,
           TIPO_COSTO                 = coalesce(p_tipo_costo, TIPO_COSTO),
           COSTO_ACTIVO               = coalesce(p_costo_activo, COSTO_ACTIVO),
           ORIGEN_PRODUCTO            = p_origen_producto,
           SUGERENCIA_COMPRA          = p_sugerencia_compra,
           TPO_TIEMPO_DISPONIBLE      = p_tpo_tiempo_disponible,
           MIN_TIEMPO_DISPONIBLE      = p_min_tiempo_disponible,
           MAX_TIEMPO_DISPONIBLE      = p_max_tiempo_disponible,
           EXENTO_IVA                 = p_exento_iva,
           DESCUENTO_PRODUCTO         = p_descuento_producto,
           PRODUCTO_COMPUESTO         = p_producto_compuesto,
           ULTIMO_MANTENIMIENTO       = LOCALTIMESTAMP
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = v_codigo;
END $$;

-- ---------------------------------------------------------------------------------------------
-- The subcodes of a product whose subcode type is composed: one value per level the type
-- defines, checked against the level's kind (a value of its value type, a colour of the
-- product's brand, free text kept whole), none for the others. Adding a subcode that exists
-- keeps it with the state sent: each save sends every subcode again.

CREATE OR REPLACE FUNCTION abc_IN_PRODUCTO_SUBCODIGO(
    p_modo_abc                integer,
    p_codigo_empresa          char(5),
    p_codigo_producto         text,
    p_subcodigo_n1            text DEFAULT NULL,
    p_subcodigo_n2            text DEFAULT NULL,
    p_subcodigo_n3            text DEFAULT NULL,
    p_subcodigo_n4            text DEFAULT NULL,
    p_subcodigo_n5            text DEFAULT NULL,
    p_estado_subcodigo        text DEFAULT 'A',
    p_codigo_barras           text DEFAULT NULL,
    p_codigo_barras_subcodigo text DEFAULT 'N')
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_codigo    text;
    v_producto  record;
    v_tipo      record;
    v_clases    text[];
    v_tipos_val text[];
    v_valores   text[] := ARRAY[p_subcodigo_n1, p_subcodigo_n2, p_subcodigo_n3, p_subcodigo_n4, p_subcodigo_n5];
    v_subcodigo text := '';
    v_barras    text;
    v_tabla     text;
BEGIN
    PERFORM kvl_valida_modo(p_modo_abc);
    IF p_modo_abc = 3 THEN
        RAISE EXCEPTION 'Modo de mantenimiento no válido: 3';
    END IF;
    PERFORM kvl_valida_administrador();
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    v_codigo := kvl_normaliza_codigo(p_codigo_producto, 'del producto', 30);
    SELECT CODIGO_TIPO_SUBCODIGO, CODIGO_MARCA, CODIGO_BARRAS INTO v_producto
      FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = v_codigo FOR SHARE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El producto % no existe', v_codigo;
    END IF;
    SELECT * INTO v_tipo FROM IN_TIPO_SUBCODIGO
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_SUBCODIGO = v_producto.CODIGO_TIPO_SUBCODIGO;
    IF v_tipo.TIPO_SUBCODIGO IS DISTINCT FROM 'CO' THEN
        RAISE EXCEPTION 'El tipo de subcódigo % del producto % no utiliza subcódigos compuestos',
            rtrim(v_producto.CODIGO_TIPO_SUBCODIGO), v_codigo;
    END IF;
    v_clases := ARRAY[v_tipo.TPO_NIVEL1, v_tipo.TPO_NIVEL2, v_tipo.TPO_NIVEL3, v_tipo.TPO_NIVEL4, v_tipo.TPO_NIVEL5];
    v_tipos_val := ARRAY[v_tipo.NIVEL1, v_tipo.NIVEL2, v_tipo.NIVEL3, v_tipo.NIVEL4, v_tipo.NIVEL5];

    FOR i IN 1 .. 5 LOOP
        IF v_clases[i] IS NULL THEN
            IF NOT kvl_es_invisible(v_valores[i]) THEN
                RAISE EXCEPTION 'El tipo de subcódigo % no define el nivel %', rtrim(v_producto.CODIGO_TIPO_SUBCODIGO), i;
            END IF;
            v_valores[i] := NULL;
            CONTINUE;
        END IF;
        IF kvl_es_invisible(v_valores[i]) THEN
            RAISE EXCEPTION 'Debe ingresar el valor del nivel % del subcódigo', i;
        END IF;
        IF v_clases[i] = 'L' THEN
            -- Free text is stored whole; only what no list can show is refused.
            IF kvl_tiene_control(v_valores[i]) THEN
                RAISE EXCEPTION 'El valor del nivel % del subcódigo contiene caracteres no válidos', i;
            END IF;
            v_valores[i] := rtrim(normalize(v_valores[i], NFC));
            IF length(v_valores[i]) > 5 THEN
                RAISE EXCEPTION 'El valor del nivel % del subcódigo no puede tener más de 5 caracteres', i;
            END IF;
        ELSE
            v_valores[i] := kvl_normaliza_codigo(v_valores[i], 'del nivel ' || i || ' del subcódigo');
            -- A subcode is deleted whatever became of its value since it was made.
            IF p_modo_abc = 1 AND v_clases[i] = 'V' AND NOT EXISTS (
                    SELECT 1 FROM IN_VALOR_SUBCODIGO
                     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_VALOR = v_tipos_val[i]
                       AND VALOR_SUBCODIGO = v_valores[i]) THEN
                RAISE EXCEPTION 'El valor % no existe en el tipo de valor %', v_valores[i], coalesce(v_tipos_val[i], '');
            END IF;
            IF p_modo_abc = 1 AND v_clases[i] = 'C' AND NOT EXISTS (
                    SELECT 1 FROM IN_MARCA_COLOR
                     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_MARCA = v_producto.CODIGO_MARCA
                       AND CODIGO_COLOR = v_valores[i]) THEN
                RAISE EXCEPTION 'El color % no existe en la marca %', v_valores[i], rtrim(v_producto.CODIGO_MARCA);
            END IF;
        END IF;
        v_subcodigo := v_subcodigo || v_valores[i];
    END LOOP;

    IF p_modo_abc = 2 THEN
        v_tabla := kvl_tabla_que_usa('SUBCODIGO_PRODUCTO', 'IN_PRODUCTO_SUBCODIGO', p_codigo_empresa, v_subcodigo,
                                     'CODIGO_PRODUCTO', v_codigo);
        IF v_tabla IS NOT NULL THEN
            RAISE EXCEPTION 'No se puede eliminar el subcódigo % del producto %: está en uso en la tabla %',
                v_subcodigo, v_codigo, v_tabla;
        END IF;
        DELETE FROM IN_PRODUCTO_SUBCODIGO
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = v_codigo AND SUBCODIGO_PRODUCTO = v_subcodigo
           AND SUBCODIGO_N1 IS NOT DISTINCT FROM v_valores[1]::char(5) AND SUBCODIGO_N2 IS NOT DISTINCT FROM v_valores[2]::char(5)
           AND SUBCODIGO_N3 IS NOT DISTINCT FROM v_valores[3]::char(5) AND SUBCODIGO_N4 IS NOT DISTINCT FROM v_valores[4]::char(5)
           AND SUBCODIGO_N5 IS NOT DISTINCT FROM v_valores[5]::char(5);
        IF NOT FOUND THEN
            RAISE EXCEPTION 'El subcódigo que desea eliminar no existe';
        END IF;
        RETURN;
    END IF;

    PERFORM kvl_valida_estado(p_estado_subcodigo, 'del subcódigo');
    p_codigo_barras_subcodigo := kvl_valida_opcion(p_codigo_barras_subcodigo, ARRAY['N', 'S'], 'N',
        'Los subcódigos de barras deben ser N (no crea) o S (si crea)');
    IF p_codigo_barras_subcodigo = 'S' THEN
        -- The subcode's barcode is the product's (or, without one, its code) followed by the
        -- values of the subcode's levels.
        v_barras := coalesce(kvl_codigo_opcional(p_codigo_barras, 'de barras', 30), rtrim(v_producto.CODIGO_BARRAS), v_codigo)
                    || v_subcodigo;
        IF length(v_barras) > 30 THEN
            RAISE EXCEPTION 'El código de barras del subcódigo % no puede tener más de 30 caracteres', v_barras;
        END IF;
    END IF;

    IF EXISTS (SELECT 1 FROM IN_PRODUCTO_SUBCODIGO
                WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = v_codigo AND SUBCODIGO_PRODUCTO = v_subcodigo
                  AND (SUBCODIGO_N1 IS DISTINCT FROM v_valores[1]::char(5) OR SUBCODIGO_N2 IS DISTINCT FROM v_valores[2]::char(5)
                       OR SUBCODIGO_N3 IS DISTINCT FROM v_valores[3]::char(5) OR SUBCODIGO_N4 IS DISTINCT FROM v_valores[4]::char(5)
                       OR SUBCODIGO_N5 IS DISTINCT FROM v_valores[5]::char(5))) THEN
        RAISE EXCEPTION 'El subcódigo % del producto % ya existe con otros valores en sus niveles', v_subcodigo, v_codigo;
    END IF;
    INSERT INTO IN_PRODUCTO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_PRODUCTO, SUBCODIGO_PRODUCTO, SUBCODIGO_N1, SUBCODIGO_N2,
                                       SUBCODIGO_N3, SUBCODIGO_N4, SUBCODIGO_N5, ESTADO_SUBCODIGO, SUBCODIGO_BARRAS)
    VALUES (p_codigo_empresa, v_codigo, v_subcodigo, v_valores[1], v_valores[2], v_valores[3], v_valores[4], v_valores[5],
            p_estado_subcodigo, v_barras)
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_PRODUCTO, SUBCODIGO_PRODUCTO)
    DO UPDATE SET ESTADO_SUBCODIGO = EXCLUDED.ESTADO_SUBCODIGO, SUBCODIGO_BARRAS = EXCLUDED.SUBCODIGO_BARRAS;
END $$;

-- A product's subcodes keep a brand colour at their colour levels (never in a column named after
-- it), so the colour stays while a subcode of one of that brand's products holds it.
CREATE OR REPLACE FUNCTION in_color_en_subcodigo() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1
                 FROM IN_PRODUCTO_SUBCODIGO S
                 JOIN IN_PRODUCTO P
                   ON P.CODIGO_EMPRESA = S.CODIGO_EMPRESA AND P.CODIGO_PRODUCTO = S.CODIGO_PRODUCTO
                 JOIN IN_TIPO_SUBCODIGO T
                   ON T.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND T.CODIGO_TIPO_SUBCODIGO = P.CODIGO_TIPO_SUBCODIGO
                WHERE P.CODIGO_EMPRESA = OLD.CODIGO_EMPRESA
                  AND P.CODIGO_MARCA = OLD.CODIGO_MARCA
                  AND ((T.TPO_NIVEL1 = 'C' AND S.SUBCODIGO_N1 = OLD.CODIGO_COLOR)
                    OR (T.TPO_NIVEL2 = 'C' AND S.SUBCODIGO_N2 = OLD.CODIGO_COLOR)
                    OR (T.TPO_NIVEL3 = 'C' AND S.SUBCODIGO_N3 = OLD.CODIGO_COLOR)
                    OR (T.TPO_NIVEL4 = 'C' AND S.SUBCODIGO_N4 = OLD.CODIGO_COLOR)
                    OR (T.TPO_NIVEL5 = 'C' AND S.SUBCODIGO_N5 = OLD.CODIGO_COLOR))) THEN
        RAISE EXCEPTION 'No se puede eliminar el color % de la marca %: está en uso en la tabla IN_PRODUCTO_SUBCODIGO',
            rtrim(OLD.CODIGO_COLOR), rtrim(OLD.CODIGO_MARCA);
    END IF;
    RETURN OLD;
END $$;

CREATE OR REPLACE TRIGGER IN_MARCA_COLOR_EN_SUBCODIGO
    BEFORE DELETE ON IN_MARCA_COLOR
    FOR EACH ROW EXECUTE FUNCTION in_color_en_subcodigo();

-- ---------------------------------------------------------------------------------------------
-- The add-ons a document adds with a product, and theirs in turn, in the order the lines are
-- added: a product's own add-ons first, then the add-ons of each of them. A composite product
-- (PRODUCTO_COMPUESTO 'S') stays one line: its associated products compose it. An add-on without
-- a unit of its own takes the unit given; without a quantity of its own, the quantity of the
-- product it hangs from (the quantity given at the first level). A product already on the way
-- down is never added again (A with B and B with A), and no chain goes deeper than ten levels.
CREATE OR REPLACE FUNCTION IN_Productos_Asociados(
    p_codigo_empresa  text,
    p_codigo_producto text,
    p_codigo_um       text,
    p_cantidad        numeric)
RETURNS TABLE (producto_asociado text, codigo_um text, cantidad numeric)
LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    WITH RECURSIVE rama (producto, unidad, cuanto, ruta, nivel, orden, prefijo) AS (
        -- Codes carry the byte order of their columns through the whole walk.
        SELECT p_codigo_producto COLLATE "C", NULL::text COLLATE "C", p_cantidad, ARRAY[p_codigo_producto COLLATE "C"], 0,
               ARRAY[]::text[] COLLATE "C", ARRAY[]::text[] COLLATE "C"
        UNION ALL
        -- The sort key: every add-on of a product sorts before the add-ons of any of them.
        SELECT A.PRODUCTO_ASOCIADO::text,
               rtrim(coalesce(A.CODIGO_UM::text, p_codigo_um)),
               coalesce(A.CANTIDAD_ASOCIADA, CASE WHEN r.cuanto > 0 THEN r.cuanto ELSE p_cantidad END),
               r.ruta || A.PRODUCTO_ASOCIADO::text,
               r.nivel + 1,
               r.prefijo || ARRAY['0', A.PRODUCTO_ASOCIADO::text],
               r.prefijo || ARRAY['1', A.PRODUCTO_ASOCIADO::text]
          FROM rama r
          JOIN public.IN_PRODUCTO_ASOCIADO A
            ON A.CODIGO_EMPRESA = p_codigo_empresa AND A.CODIGO_PRODUCTO = r.producto
          LEFT JOIN public.IN_PRODUCTO P
            ON P.CODIGO_EMPRESA = p_codigo_empresa AND P.CODIGO_PRODUCTO = r.producto
         WHERE coalesce(P.PRODUCTO_COMPUESTO, 'N') <> 'S'
           AND r.nivel < 10
           AND A.PRODUCTO_ASOCIADO::text <> ALL (r.ruta)
    )
    SELECT producto, unidad, cuanto FROM rama WHERE nivel > 0 ORDER BY orden
$$;
