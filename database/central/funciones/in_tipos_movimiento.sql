-- Maintenance of the company's movement types and receipt types (p_modo_abc: 1 add, 2 delete,
-- 3 modify). A type is always added active; one that counters or documents still name is kept.

-- ---------------------------------------------------------------------------------------------
-- Movement types: the kinds of stock entry (E) and exit (S) that movement documents are numbered
-- and posted under.

CREATE OR REPLACE FUNCTION abc_IN_TIPO_MOVIMIENTO(
    p_modo_abc                          integer,
    p_codigo_empresa                    char(5),
    p_codigo_tipo_movimiento            text,
    p_descripcion_tipo_movimiento       text    DEFAULT NULL,
    p_descripcion_corta_tipo_movimiento text    DEFAULT NULL,
    p_tipo_movimiento                   text    DEFAULT NULL,
    p_sugerencia_de_compra              integer DEFAULT 0,
    p_estado_tipo_movimiento            text    DEFAULT 'A')
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_codigo text := kvl_valida_codigo_catalogo(p_modo_abc, p_codigo_empresa, p_codigo_tipo_movimiento,
                                                'del tipo de movimiento');
    v_corta  text;
BEGIN
    IF p_modo_abc = 2 THEN
        PERFORM 1 FROM IN_TIPO_MOVIMIENTO
          WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_MOVIMIENTO = v_codigo
          FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'El tipo de movimiento que desea eliminar no existe';
        END IF;
        PERFORM kvl_rechaza_codigo_usado('el tipo de movimiento', ARRAY['CODIGO_TIPO_MOVIMIENTO'], 'IN_TIPO_MOVIMIENTO',
                                         p_codigo_empresa, v_codigo);
        DELETE FROM IN_TIPO_MOVIMIENTO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_MOVIMIENTO = v_codigo;
        RETURN;
    END IF;

    p_descripcion_tipo_movimiento := kvl_valida_texto(p_descripcion_tipo_movimiento,
                                                      'la descripción del tipo de movimiento');
    v_corta := kvl_texto_opcional(p_descripcion_corta_tipo_movimiento, 'la descripción corta del tipo de movimiento');
    PERFORM kvl_valida_descripciones(p_descripcion_tipo_movimiento, v_corta, 'del tipo de movimiento');
    IF p_tipo_movimiento IS NULL OR p_tipo_movimiento NOT IN ('E', 'S') THEN
        RAISE EXCEPTION 'El movimiento en mercadería debe ser E (entrada) o S (salida)';
    END IF;
    IF p_sugerencia_de_compra IS NULL OR p_sugerencia_de_compra NOT IN (0, 1) THEN
        RAISE EXCEPTION 'Sugiere compra debe ser 0 (no) o 1 (si)';
    END IF;

    IF p_modo_abc = 1 THEN
        IF EXISTS (SELECT 1 FROM IN_TIPO_MOVIMIENTO
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_MOVIMIENTO = v_codigo) THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO,
                                        DESCRIPCION_CORTA_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO, SUGERENCIA_DE_COMPRA,
                                        ESTADO_TIPO_MOVIMIENTO)
        VALUES (p_codigo_empresa, v_codigo, p_descripcion_tipo_movimiento, v_corta, p_tipo_movimiento,
                p_sugerencia_de_compra, 'A');
        RETURN;
    END IF;

    PERFORM kvl_valida_estado(p_estado_tipo_movimiento, 'del tipo de movimiento');
    PERFORM 1 FROM IN_TIPO_MOVIMIENTO
      WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_MOVIMIENTO = v_codigo
      FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El tipo de movimiento que desea modificar no existe';
    END IF;
    -- Documents already entered read their quantities as entries or exits by the type: it stays
    -- what it was once a document uses it.
    IF EXISTS (SELECT 1 FROM IN_TIPO_MOVIMIENTO
                WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_MOVIMIENTO = v_codigo
                  AND TIPO_MOVIMIENTO <> p_tipo_movimiento)
       AND EXISTS (SELECT 1 FROM IN_MOVIMIENTO_ENC
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_MOVIMIENTO = v_codigo) THEN
        RAISE EXCEPTION 'No se puede cambiar el movimiento en mercadería del tipo %: ya tiene documentos', v_codigo;
    END IF;
    UPDATE IN_TIPO_MOVIMIENTO
       SET DESCRIPCION_TIPO_MOVIMIENTO       = p_descripcion_tipo_movimiento,
           DESCRIPCION_CORTA_TIPO_MOVIMIENTO = v_corta,
           TIPO_MOVIMIENTO                   = p_tipo_movimiento,
           SUGERENCIA_DE_COMPRA              = p_sugerencia_de_compra,
           ESTADO_TIPO_MOVIMIENTO            = p_estado_tipo_movimiento
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_MOVIMIENTO = v_codigo;
END $$;

-- ---------------------------------------------------------------------------------------------
-- Receipt types: the kinds of goods receipt with cost, numbered per branch and type.

CREATE OR REPLACE FUNCTION abc_IN_TIPO_INGRESO(
    p_modo_abc                 integer,
    p_codigo_empresa           char(5),
    p_codigo_tipo_ingreso      text,
    p_descripcion_tipo_ingreso text DEFAULT NULL,
    p_estado_tipo_ingreso      text DEFAULT 'A')
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_codigo text := kvl_valida_codigo_catalogo(p_modo_abc, p_codigo_empresa, p_codigo_tipo_ingreso,
                                                'del tipo de ingreso');
BEGIN
    IF p_modo_abc = 2 THEN
        PERFORM 1 FROM IN_TIPO_INGRESO
          WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_INGRESO = v_codigo
          FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'El tipo de ingreso que desea eliminar no existe';
        END IF;
        PERFORM kvl_rechaza_codigo_usado('el tipo de ingreso', ARRAY['CODIGO_TIPO_INGRESO'], 'IN_TIPO_INGRESO',
                                         p_codigo_empresa, v_codigo);
        DELETE FROM IN_TIPO_INGRESO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_INGRESO = v_codigo;
        RETURN;
    END IF;

    p_descripcion_tipo_ingreso := kvl_valida_texto(p_descripcion_tipo_ingreso, 'la descripción del tipo de ingreso');
    PERFORM kvl_valida_descripciones(p_descripcion_tipo_ingreso, NULL, 'del tipo de ingreso');

    IF p_modo_abc = 1 THEN
        IF EXISTS (SELECT 1 FROM IN_TIPO_INGRESO
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_INGRESO = v_codigo) THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        INSERT INTO IN_TIPO_INGRESO (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO, ESTADO_TIPO_INGRESO)
        VALUES (p_codigo_empresa, v_codigo, p_descripcion_tipo_ingreso, 'A');
        RETURN;
    END IF;

    PERFORM kvl_valida_estado(p_estado_tipo_ingreso, 'del tipo de ingreso');
    UPDATE IN_TIPO_INGRESO
       SET DESCRIPCION_TIPO_INGRESO = p_descripcion_tipo_ingreso,
           ESTADO_TIPO_INGRESO      = p_estado_tipo_ingreso
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_INGRESO = v_codigo;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El tipo de ingreso que desea modificar no existe';
    END IF;
END $$;
