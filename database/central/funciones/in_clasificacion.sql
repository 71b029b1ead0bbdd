-- Maintenance of how a company classifies its products: product types, subcode types, brands and
-- their colours, families and their subfamilies, value types and their values (p_modo_abc: 1 add,
-- 2 delete, 3 modify). The forms with a child grid save the parent and its rows in one
-- transaction of their own; deleting a parent deletes its rows in the same call. A row that
-- products still name is not deleted.

-- Refuses deleting a row of the classification that a product names; p_que names the row
-- ("la familia FAM").
CREATE OR REPLACE FUNCTION in_rechaza_producto_con(p_que text, p_columna text, p_existe boolean)
RETURNS void LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_existe THEN
        RAISE EXCEPTION 'No se puede eliminar %: está en uso en la tabla IN_PRODUCTO (columna %)', p_que, p_columna;
    END IF;
END $$;

-- ---------------------------------------------------------------------------------------------
-- Product types: how many decimals quantities and prices of its products carry, product or
-- service, normal or seasonal sale.

CREATE OR REPLACE FUNCTION abc_IN_TIPO_PRODUCTO(
    p_modo_abc                    integer,
    p_codigo_empresa              char(5),
    p_codigo_tipo_prod            text,
    p_descripcion_tipo_prod       text    DEFAULT NULL,
    p_descripcion_corta_tipo_prod text    DEFAULT NULL,
    p_decimal_en_cantidad         integer DEFAULT 0,
    p_decimal_en_precio           integer DEFAULT 2,
    p_tipo_producto               text    DEFAULT 'P',
    p_tipo_venta_producto         text    DEFAULT 'N',
    p_estado_tipo_prod            text    DEFAULT 'A')
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_codigo text := kvl_valida_codigo_catalogo(p_modo_abc, p_codigo_empresa, p_codigo_tipo_prod, 'del tipo de producto');
    v_corta  text;
BEGIN
    IF p_modo_abc = 2 THEN
        PERFORM 1 FROM IN_TIPO_PRODUCTO
          WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_PROD = v_codigo
          FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'El tipo de producto que desea eliminar no existe';
        END IF;
        PERFORM kvl_rechaza_codigo_usado('el tipo de producto', ARRAY['CODIGO_TIPO_PROD'], 'IN_TIPO_PRODUCTO',
                                         p_codigo_empresa, v_codigo);
        DELETE FROM IN_TIPO_PRODUCTO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_PROD = v_codigo;
        RETURN;
    END IF;

    p_descripcion_tipo_prod := kvl_valida_texto(p_descripcion_tipo_prod, 'la descripción del tipo de producto');
    v_corta := kvl_texto_opcional(p_descripcion_corta_tipo_prod, 'la descripción corta del tipo de producto');
    PERFORM kvl_valida_descripciones(p_descripcion_tipo_prod, v_corta, 'del tipo de producto');
    IF p_decimal_en_cantidad IS NULL OR p_decimal_en_cantidad NOT BETWEEN 0 AND 5 THEN
        RAISE EXCEPTION 'Los decimales en cantidad deben estar entre 0 y 5';
    END IF;
    IF p_decimal_en_precio IS NULL OR p_decimal_en_precio NOT BETWEEN 0 AND 5 THEN
        RAISE EXCEPTION 'Los decimales en precio deben estar entre 0 y 5';
    END IF;
    IF p_tipo_producto IS NULL OR p_tipo_producto NOT IN ('P', 'S') THEN
        RAISE EXCEPTION 'La naturaleza del tipo debe ser P (producto) o S (servicio)';
    END IF;
    IF p_tipo_venta_producto IS NULL OR p_tipo_venta_producto NOT IN ('N', 'E') THEN
        RAISE EXCEPTION 'El tipo de venta debe ser N (normal) o E (estacional)';
    END IF;
    PERFORM kvl_valida_estado(p_estado_tipo_prod, 'del tipo de producto');

    IF p_modo_abc = 1 THEN
        IF EXISTS (SELECT 1 FROM IN_TIPO_PRODUCTO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_PROD = v_codigo) THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DESCRIPCION_CORTA_TIPO_PROD,
                                      DECIMAL_EN_CANTIDAD, DECIMAL_EN_PRECIO, TIPO_PRODUCTO, TIPO_VENTA_PRODUCTO,
                                      ESTADO_TIPO_PROD)
        VALUES (p_codigo_empresa, v_codigo, p_descripcion_tipo_prod, v_corta, p_decimal_en_cantidad, p_decimal_en_precio,
                p_tipo_producto, p_tipo_venta_producto, p_estado_tipo_prod);
        RETURN;
    END IF;

    UPDATE IN_TIPO_PRODUCTO
       SET DESCRIPCION_TIPO_PROD       = p_descripcion_tipo_prod,
           DESCRIPCION_CORTA_TIPO_PROD = v_corta,
           DECIMAL_EN_CANTIDAD         = p_decimal_en_cantidad,
           DECIMAL_EN_PRECIO           = p_decimal_en_precio,
           TIPO_PRODUCTO               = p_tipo_producto,
           TIPO_VENTA_PRODUCTO         = p_tipo_venta_producto,
           ESTADO_TIPO_PROD            = p_estado_tipo_prod
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_PROD = v_codigo;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El tipo de producto que desea modificar no existe';
    END IF;
END $$;

-- ---------------------------------------------------------------------------------------------
-- Subcode types. Only a composed type (CO) has levels; a level of values (V) names its value
-- type, which need not exist yet: the form lets the user name one before creating it.

CREATE OR REPLACE FUNCTION abc_IN_TIPO_SUBCODIGO(
    p_modo_abc                   integer,
    p_codigo_empresa             char(5),
    p_codigo_tipo_subcodigo      text,
    p_descripcion_tipo_subcodigo text DEFAULT NULL,
    p_tipo_subcodigo             text DEFAULT 'NO',
    p_genero                     text DEFAULT ' ',
    p_tpo_nivel1                 text DEFAULT NULL,
    p_nivel1                     text DEFAULT NULL,
    p_tpo_nivel2                 text DEFAULT NULL,
    p_nivel2                     text DEFAULT NULL,
    p_tpo_nivel3                 text DEFAULT NULL,
    p_nivel3                     text DEFAULT NULL,
    p_tpo_nivel4                 text DEFAULT NULL,
    p_nivel4                     text DEFAULT NULL,
    p_tpo_nivel5                 text DEFAULT NULL,
    p_nivel5                     text DEFAULT NULL,
    p_estado_tipo_subcodigo      text DEFAULT 'A')
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_codigo  text   := kvl_valida_codigo_catalogo(p_modo_abc, p_codigo_empresa, p_codigo_tipo_subcodigo,
                                                   'del tipo de subcódigo');
    -- The blank item of the form's list is no gender.
    v_genero  text   := coalesce(nullif(btrim(p_genero), ''), ' ');
    v_tipos   text[] := ARRAY[nullif(btrim(p_tpo_nivel1), ''), nullif(btrim(p_tpo_nivel2), ''),
                              nullif(btrim(p_tpo_nivel3), ''), nullif(btrim(p_tpo_nivel4), ''),
                              nullif(btrim(p_tpo_nivel5), '')];
    v_niveles text[] := ARRAY[p_nivel1, p_nivel2, p_nivel3, p_nivel4, p_nivel5];
BEGIN
    IF p_modo_abc = 2 THEN
        PERFORM 1 FROM IN_TIPO_SUBCODIGO
          WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_SUBCODIGO = v_codigo
          FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'El tipo de subcódigo que desea eliminar no existe';
        END IF;
        PERFORM kvl_rechaza_codigo_usado('el tipo de subcódigo', ARRAY['CODIGO_TIPO_SUBCODIGO'], 'IN_TIPO_SUBCODIGO',
                                         p_codigo_empresa, v_codigo);
        DELETE FROM IN_TIPO_SUBCODIGO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_SUBCODIGO = v_codigo;
        RETURN;
    END IF;

    p_descripcion_tipo_subcodigo := kvl_valida_texto(p_descripcion_tipo_subcodigo, 'la descripción del tipo de subcódigo');
    IF length(p_descripcion_tipo_subcodigo) > 80 THEN
        RAISE EXCEPTION 'La descripción del tipo de subcódigo no puede tener más de 80 caracteres';
    END IF;
    IF p_tipo_subcodigo IS NULL OR p_tipo_subcodigo NOT IN ('NO', 'CO', 'NS') THEN
        RAISE EXCEPTION 'El tipo de subcódigos debe ser NO (no utiliza), CO (compuestos) o NS (número de serie)';
    END IF;
    IF v_genero NOT IN ('M', 'F', 'U', ' ') THEN
        RAISE EXCEPTION 'El género debe ser M (masculino), F (femenino), U (unisex) o en blanco';
    END IF;
    PERFORM kvl_valida_estado(p_estado_tipo_subcodigo, 'del tipo de subcódigo');
    FOR i IN 1 .. 5 LOOP
        IF p_tipo_subcodigo <> 'CO' THEN
            v_tipos[i] := NULL;
        ELSIF v_tipos[i] NOT IN ('C', 'L', 'V') THEN
            RAISE EXCEPTION 'El nivel % debe ser C (color), L (libre) o V (valor)', i;
        END IF;
        IF v_tipos[i] IS DISTINCT FROM 'V' OR kvl_es_invisible(v_niveles[i]) THEN
            v_niveles[i] := NULL;
        ELSE
            v_niveles[i] := kvl_normaliza_codigo(v_niveles[i], 'del valor del nivel ' || i);
        END IF;
    END LOOP;

    IF p_modo_abc = 1 THEN
        IF EXISTS (SELECT 1 FROM IN_TIPO_SUBCODIGO
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_SUBCODIGO = v_codigo) THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO,
                                       GENERO, TPO_NIVEL1, NIVEL1, TPO_NIVEL2, NIVEL2, TPO_NIVEL3, NIVEL3, TPO_NIVEL4,
                                       NIVEL4, TPO_NIVEL5, NIVEL5, ESTADO_TIPO_SUBCODIGO)
        VALUES (p_codigo_empresa, v_codigo, p_descripcion_tipo_subcodigo, p_tipo_subcodigo, v_genero, v_tipos[1],
                v_niveles[1], v_tipos[2], v_niveles[2], v_tipos[3], v_niveles[3], v_tipos[4], v_niveles[4], v_tipos[5],
                v_niveles[5], p_estado_tipo_subcodigo);
        RETURN;
    END IF;

    UPDATE IN_TIPO_SUBCODIGO
       SET DESCRIPCION_TIPO_SUBCODIGO = p_descripcion_tipo_subcodigo,
           TIPO_SUBCODIGO             = p_tipo_subcodigo,
           GENERO                     = v_genero,
           TPO_NIVEL1                 = v_tipos[1],
           NIVEL1                     = v_niveles[1],
           TPO_NIVEL2                 = v_tipos[2],
           NIVEL2                     = v_niveles[2],
           TPO_NIVEL3                 = v_tipos[3],
           NIVEL3                     = v_niveles[3],
           TPO_NIVEL4                 = v_tipos[4],
           NIVEL4                     = v_niveles[4],
           TPO_NIVEL5                 = v_tipos[5],
           NIVEL5                     = v_niveles[5],
           ESTADO_TIPO_SUBCODIGO      = p_estado_tipo_subcodigo
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_SUBCODIGO = v_codigo;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El tipo de subcódigo que desea modificar no existe';
    END IF;
END $$;

-- ---------------------------------------------------------------------------------------------
-- Brands and their colours.

CREATE OR REPLACE FUNCTION abc_IN_MARCA(
    p_modo_abc                integer,
    p_codigo_empresa          char(5),
    p_codigo_marca            text,
    p_descripcion_marca       text DEFAULT NULL,
    p_descripcion_corta_marca text DEFAULT NULL,
    p_estado_marca            text DEFAULT 'A')
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_codigo text := kvl_valida_codigo_catalogo(p_modo_abc, p_codigo_empresa, p_codigo_marca, 'de la marca');
    v_corta  text;
BEGIN
    IF p_modo_abc = 2 THEN
        PERFORM 1 FROM IN_MARCA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_MARCA = v_codigo FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'La marca que desea eliminar no existe';
        END IF;
        -- Products first, so the user reads about the brand rather than one of its colours.
        PERFORM in_rechaza_producto_con('la marca ' || v_codigo, 'CODIGO_MARCA',
            EXISTS (SELECT 1 FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_MARCA = v_codigo));
        -- Each colour still named elsewhere is refused by its own trigger.
        DELETE FROM IN_MARCA_COLOR WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_MARCA = v_codigo;
        PERFORM kvl_rechaza_codigo_usado('la marca', ARRAY['CODIGO_MARCA'], 'IN_MARCA', p_codigo_empresa, v_codigo);
        DELETE FROM IN_MARCA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_MARCA = v_codigo;
        RETURN;
    END IF;

    p_descripcion_marca := kvl_valida_texto(p_descripcion_marca, 'la descripción de la marca');
    v_corta := kvl_texto_opcional(p_descripcion_corta_marca, 'la descripción corta de la marca');
    PERFORM kvl_valida_descripciones(p_descripcion_marca, v_corta, 'de la marca');
    PERFORM kvl_valida_estado(p_estado_marca, 'de la marca');

    IF p_modo_abc = 1 THEN
        IF EXISTS (SELECT 1 FROM IN_MARCA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_MARCA = v_codigo) THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA, DESCRIPCION_CORTA_MARCA, ESTADO_MARCA)
        VALUES (p_codigo_empresa, v_codigo, p_descripcion_marca, v_corta, p_estado_marca);
        RETURN;
    END IF;

    UPDATE IN_MARCA
       SET DESCRIPCION_MARCA       = p_descripcion_marca,
           DESCRIPCION_CORTA_MARCA = v_corta,
           ESTADO_MARCA            = p_estado_marca
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_MARCA = v_codigo;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La marca que desea modificar no existe';
    END IF;
END $$;

-- Writes one colour of a brand: changes it when the brand has it already, adds it otherwise.
CREATE OR REPLACE FUNCTION IN_Graba_Color_Marca(
    p_codigo_empresa          char(5),
    p_codigo_marca            text,
    p_codigo_color            text,
    p_descripcion_color       text,
    p_descripcion_corta_color text,
    p_codigo_color_std        text,
    p_estado_color            text DEFAULT 'A')
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_marca text;
    v_color text;
    v_std   text;
    v_corta text;
BEGIN
    PERFORM kvl_valida_administrador();
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    v_marca := kvl_normaliza_codigo(p_codigo_marca, 'de la marca');
    v_color := kvl_normaliza_codigo(p_codigo_color, 'del color');
    p_descripcion_color := kvl_valida_texto(p_descripcion_color, 'la descripción del color ' || v_color);
    v_corta := kvl_texto_opcional(p_descripcion_corta_color, 'la descripción corta del color ' || v_color);
    PERFORM kvl_valida_descripciones(p_descripcion_color, v_corta, 'del color ' || v_color);
    v_std := kvl_normaliza_codigo(p_codigo_color_std, 'del color estándar del color ' || v_color);
    PERFORM kvl_valida_estado(p_estado_color, 'del color ' || v_color);
    -- The brand stays while its colours are written.
    PERFORM 1 FROM IN_MARCA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_MARCA = v_marca FOR KEY SHARE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La marca % no existe', v_marca;
    END IF;
    PERFORM 1 FROM GN_COLOR WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_COLOR_STD = v_std FOR KEY SHARE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El color estándar % del color % no existe', v_std, v_color;
    END IF;
    INSERT INTO IN_MARCA_COLOR (CODIGO_EMPRESA, CODIGO_MARCA, CODIGO_COLOR, DESCRIPCION_COLOR, DESCRIPCION_CORTA_COLOR,
                                CODIGO_COLOR_STD, ESTADO_COLOR)
    VALUES (p_codigo_empresa, v_marca, v_color, p_descripcion_color, v_corta, v_std, p_estado_color)
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_MARCA, CODIGO_COLOR) DO UPDATE
       SET DESCRIPCION_COLOR       = EXCLUDED.DESCRIPCION_COLOR,
           DESCRIPCION_CORTA_COLOR = EXCLUDED.DESCRIPCION_CORTA_COLOR,
           CODIGO_COLOR_STD        = EXCLUDED.CODIGO_COLOR_STD,
           ESTADO_COLOR            = EXCLUDED.ESTADO_COLOR;
END $$;

-- Product subcodes will name a brand's colour.
CREATE OR REPLACE TRIGGER IN_MARCA_COLOR_EN_USO
    BEFORE DELETE ON IN_MARCA_COLOR
    FOR EACH ROW EXECUTE FUNCTION kvl_fila_hija_en_uso('CODIGO_COLOR', 'CODIGO_MARCA', 'el color', 'la marca');

-- ---------------------------------------------------------------------------------------------
-- Families and their subfamilies.

CREATE OR REPLACE FUNCTION abc_IN_FAMILIA(
    p_modo_abc                  integer,
    p_codigo_empresa            char(5),
    p_codigo_familia            text,
    p_descripcion_familia       text DEFAULT NULL,
    p_descripcion_corta_familia text DEFAULT NULL,
    p_estado_familia            text DEFAULT 'A')
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_codigo text := kvl_valida_codigo_catalogo(p_modo_abc, p_codigo_empresa, p_codigo_familia, 'de la familia');
    v_corta  text;
BEGIN
    IF p_modo_abc = 2 THEN
        PERFORM 1 FROM IN_FAMILIA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_FAMILIA = v_codigo FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'La familia que desea eliminar no existe';
        END IF;
        -- Products first, so the user reads about the family rather than one of its subfamilies.
        PERFORM in_rechaza_producto_con('la familia ' || v_codigo, 'CODIGO_FAMILIA',
            EXISTS (SELECT 1 FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_FAMILIA = v_codigo));
        -- Each subfamily still named elsewhere is refused by its own trigger.
        DELETE FROM IN_SUBFAMILIA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_FAMILIA = v_codigo;
        PERFORM kvl_rechaza_codigo_usado('la familia', ARRAY['CODIGO_FAMILIA'], 'IN_FAMILIA', p_codigo_empresa, v_codigo);
        DELETE FROM IN_FAMILIA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_FAMILIA = v_codigo;
        RETURN;
    END IF;

    p_descripcion_familia := kvl_valida_texto(p_descripcion_familia, 'la descripción de la familia');
    v_corta := kvl_texto_opcional(p_descripcion_corta_familia, 'la descripción corta de la familia');
    PERFORM kvl_valida_descripciones(p_descripcion_familia, v_corta, 'de la familia');
    PERFORM kvl_valida_estado(p_estado_familia, 'de la familia');

    IF p_modo_abc = 1 THEN
        IF EXISTS (SELECT 1 FROM IN_FAMILIA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_FAMILIA = v_codigo) THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA, DESCRIPCION_CORTA_FAMILIA, ESTADO_FAMILIA)
        VALUES (p_codigo_empresa, v_codigo, p_descripcion_familia, v_corta, p_estado_familia);
        RETURN;
    END IF;

    UPDATE IN_FAMILIA
       SET DESCRIPCION_FAMILIA       = p_descripcion_familia,
           DESCRIPCION_CORTA_FAMILIA = v_corta,
           ESTADO_FAMILIA            = p_estado_familia
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_FAMILIA = v_codigo;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La familia que desea modificar no existe';
    END IF;
END $$;

-- Writes one subfamily of a family: changes it when the family has it already, adds it otherwise.
CREATE OR REPLACE FUNCTION IN_Graba_Subfamilia(
    p_codigo_empresa               char(5),
    p_codigo_familia               text,
    p_codigo_subfamilia            text,
    p_descripcion_subfamilia       text,
    p_descripcion_corta_subfamilia text,
    p_estado_subfamilia            text DEFAULT 'A')
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_familia    text;
    v_subfamilia text;
    v_corta      text;
BEGIN
    PERFORM kvl_valida_administrador();
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    v_familia := kvl_normaliza_codigo(p_codigo_familia, 'de la familia');
    v_subfamilia := kvl_normaliza_codigo(p_codigo_subfamilia, 'de la subfamilia');
    p_descripcion_subfamilia := kvl_valida_texto(p_descripcion_subfamilia, 'la descripción de la subfamilia ' || v_subfamilia);
    v_corta := kvl_texto_opcional(p_descripcion_corta_subfamilia, 'la descripción corta de la subfamilia ' || v_subfamilia);
    PERFORM kvl_valida_descripciones(p_descripcion_subfamilia, v_corta, 'de la subfamilia ' || v_subfamilia);
    PERFORM kvl_valida_estado(p_estado_subfamilia, 'de la subfamilia ' || v_subfamilia);
    -- The family stays while its subfamilies are written.
    PERFORM 1 FROM IN_FAMILIA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_FAMILIA = v_familia FOR KEY SHARE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La familia % no existe', v_familia;
    END IF;
    INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA,
                               DESCRIPCION_CORTA_SUBFAMILIA, ESTADO_SUBFAMILIA)
    VALUES (p_codigo_empresa, v_familia, v_subfamilia, p_descripcion_subfamilia, v_corta, p_estado_subfamilia)
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA) DO UPDATE
       SET DESCRIPCION_SUBFAMILIA       = EXCLUDED.DESCRIPCION_SUBFAMILIA,
           DESCRIPCION_CORTA_SUBFAMILIA = EXCLUDED.DESCRIPCION_CORTA_SUBFAMILIA,
           ESTADO_SUBFAMILIA            = EXCLUDED.ESTADO_SUBFAMILIA;
END $$;

CREATE OR REPLACE TRIGGER IN_SUBFAMILIA_EN_USO
    BEFORE DELETE ON IN_SUBFAMILIA
    FOR EACH ROW EXECUTE FUNCTION kvl_fila_hija_en_uso('CODIGO_SUBFAMILIA', 'CODIGO_FAMILIA', 'la subfamilia', 'la familia');

-- ---------------------------------------------------------------------------------------------
-- Value types and their ordered values.

CREATE OR REPLACE FUNCTION abc_IN_TIPO_VALOR(
    p_modo_abc               integer,
    p_codigo_empresa         char(5),
    p_codigo_tipo_valor      text,
    p_descripcion_tipo_valor text DEFAULT NULL,
    p_titulo_valor           text DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_codigo text := kvl_valida_codigo_catalogo(p_modo_abc, p_codigo_empresa, p_codigo_tipo_valor, 'del tipo de valor');
BEGIN
    IF p_modo_abc = 2 THEN
        PERFORM 1 FROM IN_TIPO_VALOR WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_VALOR = v_codigo FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'El tipo de valor que desea eliminar no existe';
        END IF;
        DELETE FROM IN_VALOR_SUBCODIGO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_VALOR = v_codigo;
        DELETE FROM IN_TIPO_VALOR WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_VALOR = v_codigo;
        RETURN;
    END IF;

    p_descripcion_tipo_valor := kvl_valida_texto(p_descripcion_tipo_valor, 'la descripción del tipo de valor');
    IF length(p_descripcion_tipo_valor) > 80 THEN
        RAISE EXCEPTION 'La descripción del tipo de valor no puede tener más de 80 caracteres';
    END IF;
    p_titulo_valor := kvl_valida_texto(p_titulo_valor, 'el título del tipo de valor');
    IF length(p_titulo_valor) > 20 THEN
        RAISE EXCEPTION 'El título del tipo de valor no puede tener más de 20 caracteres';
    END IF;

    IF p_modo_abc = 1 THEN
        IF EXISTS (SELECT 1 FROM IN_TIPO_VALOR WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_VALOR = v_codigo) THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        INSERT INTO IN_TIPO_VALOR (CODIGO_EMPRESA, CODIGO_TIPO_VALOR, DESCRIPCION_TIPO_VALOR, TITULO_VALOR)
        VALUES (p_codigo_empresa, v_codigo, p_descripcion_tipo_valor, p_titulo_valor);
        RETURN;
    END IF;

    UPDATE IN_TIPO_VALOR
       SET DESCRIPCION_TIPO_VALOR = p_descripcion_tipo_valor,
           TITULO_VALOR           = p_titulo_valor
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_VALOR = v_codigo;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El tipo de valor que desea modificar no existe';
    END IF;
END $$;

-- Rewrites the values of a value type, numbered 1 to n in the order given: every value is checked
-- before any is written, so a refused list leaves the old values as they were.
CREATE OR REPLACE FUNCTION IN_Graba_Valores(
    p_codigo_empresa    char(5),
    p_codigo_tipo_valor text,
    p_valores           text[],
    p_descripciones     text[],
    p_estados           text[])
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_tipo          text;
    -- Numbered from 1 whatever bounds the caller's arrays have.
    v_valores       text[] := ARRAY(SELECT x FROM unnest(p_valores) WITH ORDINALITY AS u(x, n) ORDER BY n);
    v_descripciones text[] := ARRAY(SELECT x FROM unnest(p_descripciones) WITH ORDINALITY AS u(x, n) ORDER BY n);
    v_estados       text[] := ARRAY(SELECT x FROM unnest(p_estados) WITH ORDINALITY AS u(x, n) ORDER BY n);
    v_cuantos       integer;
BEGIN
    PERFORM kvl_valida_administrador();
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    v_tipo := kvl_normaliza_codigo(p_codigo_tipo_valor, 'del tipo de valor');
    v_cuantos := cardinality(v_valores);
    IF cardinality(v_descripciones) <> v_cuantos OR cardinality(v_estados) <> v_cuantos THEN
        RAISE EXCEPTION 'Cada valor debe tener su descripción y su estado';
    END IF;
    -- Locked, so two saves of the same type are not interleaved.
    PERFORM 1 FROM IN_TIPO_VALOR WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_VALOR = v_tipo FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El tipo de valor % no existe', v_tipo;
    END IF;
    FOR i IN 1 .. v_cuantos LOOP
        v_valores[i] := kvl_normaliza_codigo(v_valores[i], 'del valor');
        v_descripciones[i] := kvl_valida_texto(v_descripciones[i], 'la descripción del valor ' || v_valores[i]);
        IF length(v_descripciones[i]) > 80 THEN
            RAISE EXCEPTION 'La descripción del valor % no puede tener más de 80 caracteres', v_valores[i];
        END IF;
        PERFORM kvl_valida_estado(v_estados[i], 'del valor ' || v_valores[i]);
        IF v_valores[i] = ANY (v_valores[1 : i - 1]) THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
    END LOOP;
    DELETE FROM IN_VALOR_SUBCODIGO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_VALOR = v_tipo;
    INSERT INTO IN_VALOR_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_VALOR, SECUENCIA_VALOR, VALOR_SUBCODIGO, DESCRIPCION_VALOR,
                                    ESTADO_VALOR)
    SELECT p_codigo_empresa, v_tipo, n, v, d, e
      FROM unnest(v_valores, v_descripciones, v_estados) WITH ORDINALITY AS u(v, d, e, n);
END $$;
