-- Price lists.

-- The header of a price list: 1 adds it (always active), 3 changes its description, VAT flag and
-- state (the start date and the kind of its numbers stay as the list was created), 2 deletes it
-- with its branch links and lines.
CREATE OR REPLACE FUNCTION abc_GN_LISTA_PRECIO_ENC(
    p_modo_abc          integer,
    p_codigo_empresa    char(5),
    p_codigo_lista      text,
    p_descripcion_lista text DEFAULT NULL,
    p_fecha_ini         date DEFAULT NULL,
    p_iva_en_precio     text DEFAULT 'S',
    p_valor_o_margen    text DEFAULT NULL,
    p_estado_lista      text DEFAULT 'A')
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_codigo text := kvl_valida_codigo_catalogo(p_modo_abc, p_codigo_empresa, p_codigo_lista, 'de la lista de precios');
BEGIN
    IF p_modo_abc = 2 THEN
        PERFORM 1 FROM GN_LISTA_PRECIO_ENC WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_LISTA = v_codigo FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'La lista de precios que desea eliminar no existe';
        END IF;
        DELETE FROM GN_LISTA_PRECIO_SUCURSAL WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_LISTA = v_codigo;
        DELETE FROM GN_LISTA_PRECIO_DET WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_LISTA = v_codigo;
        PERFORM kvl_rechaza_codigo_usado('la lista de precios', ARRAY['CODIGO_LISTA'], 'GN_LISTA_PRECIO_ENC', p_codigo_empresa, v_codigo);
        DELETE FROM GN_LISTA_PRECIO_ENC WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_LISTA = v_codigo;
        RETURN;
    END IF;

    p_descripcion_lista := kvl_valida_texto(p_descripcion_lista, 'la descripción de la lista de precios');
    IF length(p_descripcion_lista) > 80 THEN
        RAISE EXCEPTION 'La descripción de la lista de precios no puede tener más de 80 caracteres';
    END IF;
    p_iva_en_precio := kvl_valida_opcion(p_iva_en_precio, ARRAY['S', 'N'], NULL,
        'El manejo de IVA en precios debe ser S (incluye) o N (no incluye)');
    PERFORM kvl_valida_estado(p_estado_lista, 'de la lista de precios');

    IF p_modo_abc = 1 THEN
        IF p_fecha_ini IS NULL THEN
            RAISE EXCEPTION 'Debe ingresar la fecha en que inicia la vigencia de la lista de precios';
        END IF;
        PERFORM kvl_valida_fecha(p_fecha_ini, 'la fecha en que inicia la vigencia');
        p_valor_o_margen := kvl_valida_opcion(p_valor_o_margen, ARRAY['V', 'M'], NULL,
            'Los precios deben estar en función de V (valores monetarios) o M (márgenes de utilidad)');
        IF EXISTS (SELECT 1 FROM GN_LISTA_PRECIO_ENC WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_LISTA = v_codigo) THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO,
                                         VALOR_O_MARGEN, ESTADO_LISTA)
        VALUES (p_codigo_empresa, v_codigo, p_descripcion_lista, p_fecha_ini, p_iva_en_precio, p_valor_o_margen, 'A');
        RETURN;
    END IF;

    UPDATE GN_LISTA_PRECIO_ENC
       SET DESCRIPCION_LISTA = p_descripcion_lista,
           IVA_EN_PRECIO     = p_iva_en_precio,
           ESTADO_LISTA      = p_estado_lista
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_LISTA = v_codigo;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La lista de precios que desea modificar no existe';
    END IF;
END $$;
