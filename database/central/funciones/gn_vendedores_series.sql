-- Maintenance of the sellers, the invoice series and their authorised ranges (p_modo_abc: 1 add,
-- 2 delete, 3 modify). Codes arrive as text and are compared as bpchar, so the keys' indexes serve.

CREATE OR REPLACE FUNCTION abc_GN_VENDEDOR(
    p_modo_abc              integer,
    p_codigo_empresa        char(5),
    p_codigo_vendedor       text,
    p_nombre_vendedor       text DEFAULT NULL,
    p_nombre_corto_vendedor text DEFAULT NULL,
    p_estado_vendedor       text DEFAULT 'A',
    p_usuario               text DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_codigo  text;
    v_tabla   text;
    v_usuario text;
BEGIN
    v_codigo := kvl_valida_codigo_catalogo(p_modo_abc, p_codigo_empresa, p_codigo_vendedor, 'del vendedor');
    IF p_modo_abc = 2 THEN
        PERFORM 1 FROM GN_VENDEDOR
          WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_VENDEDOR = v_codigo::bpchar
          FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'El vendedor que desea eliminar no existe';
        END IF;
        -- Documents name their seller by code only; the seller's own limits go with it.
        v_tabla := kvl_tabla_que_usa('CODIGO_VENDEDOR', 'GN_VENDEDOR', p_codigo_empresa, v_codigo);
        IF v_tabla IS NOT NULL AND v_tabla <> 'GN_VENDEDOR_FAMILIA_MARCA' THEN
            RAISE EXCEPTION 'No se puede eliminar el vendedor %, está siendo utilizado en la tabla %', v_codigo, v_tabla;
        END IF;
        DELETE FROM GN_VENDEDOR_FAMILIA_MARCA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_VENDEDOR = v_codigo::bpchar;
        DELETE FROM GN_VENDEDOR WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_VENDEDOR = v_codigo::bpchar;
        RETURN;
    END IF;

    p_nombre_vendedor := kvl_valida_texto(p_nombre_vendedor, 'el nombre del vendedor');
    IF length(p_nombre_vendedor) > 80 THEN
        RAISE EXCEPTION 'El nombre del vendedor no puede tener más de 80 caracteres';
    END IF;
    p_nombre_corto_vendedor := kvl_texto_opcional(p_nombre_corto_vendedor, 'el nombre usual del vendedor');
    IF length(p_nombre_corto_vendedor) > 20 THEN
        RAISE EXCEPTION 'El nombre usual del vendedor no puede tener más de 20 caracteres';
    END IF;
    p_estado_vendedor := kvl_valida_opcion(p_estado_vendedor, ARRAY['A', 'I'], 'A',
                                           'El estado del vendedor debe ser A (activo) o I (inactivo)');
    v_usuario := kvl_usuario_vendedor(p_usuario);

    IF p_modo_abc = 1 THEN
        IF EXISTS (SELECT 1 FROM GN_VENDEDOR WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_VENDEDOR = v_codigo::bpchar) THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR, NOMBRE_CORTO_VENDEDOR, ESTADO_VENDEDOR, USUARIO)
        VALUES (p_codigo_empresa, v_codigo, p_nombre_vendedor, p_nombre_corto_vendedor, p_estado_vendedor, v_usuario);
        RETURN;
    END IF;
    UPDATE GN_VENDEDOR
       SET NOMBRE_VENDEDOR = p_nombre_vendedor, NOMBRE_CORTO_VENDEDOR = p_nombre_corto_vendedor,
           ESTADO_VENDEDOR = p_estado_vendedor, USUARIO = v_usuario
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_VENDEDOR = v_codigo::bpchar;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El vendedor que desea modificar no existe';
    END IF;
END $$;

-- The series of a branch (kvl_elimina_serie says which one is deleted).
CREATE OR REPLACE FUNCTION abc_GN_SERIE(
    p_modo_abc             integer,
    p_codigo_empresa       char(5),
    p_codigo_sucursal      text,
    p_codigo_serie         text,
    p_descripcion_serie    text    DEFAULT NULL,
    p_tipo_correlativo     text    DEFAULT 'A',
    p_modulo_fa            text    DEFAULT 'N',
    p_formato_fa           text    DEFAULT NULL,
    p_cantidad_det_factura numeric DEFAULT NULL,
    p_modulo_cc            text    DEFAULT 'N',
    p_formato_cc           text    DEFAULT NULL,
    p_estado_serie         text    DEFAULT 'A')
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_sucursal text;
    v_serie    text;
BEGIN
    PERFORM public.kvl_exige('ADM', p_codigo_empresa, 'Usted no posee acceso para dar mantenimiento a este catálogo');
    PERFORM kvl_valida_modo(p_modo_abc);
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    v_sucursal := kvl_normaliza_codigo(p_codigo_sucursal, 'de la sucursal');
    IF NOT EXISTS (SELECT 1 FROM GN_SUCURSAL WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar) THEN
        RAISE EXCEPTION 'La sucursal % no existe', v_sucursal;
    END IF;
    v_serie := kvl_normaliza_codigo(p_codigo_serie, 'de la serie', 3);

    IF p_modo_abc = 2 THEN
        PERFORM kvl_elimina_serie('GN', p_codigo_empresa, v_sucursal, v_serie);
        RETURN;
    END IF;

    SELECT * INTO p_descripcion_serie, p_tipo_correlativo FROM kvl_valida_serie(p_descripcion_serie, p_tipo_correlativo);
    p_modulo_fa := kvl_valida_opcion(p_modulo_fa, ARRAY['S', 'N'], 'N', 'La facturación de la serie debe ser S o N');
    p_modulo_cc := kvl_valida_opcion(p_modulo_cc, ARRAY['S', 'N'], 'N', 'Las cuentas por cobrar de la serie deben ser S o N');
    p_estado_serie := kvl_valida_opcion(p_estado_serie, ARRAY['A', 'I'], 'A', 'El estado de la serie debe ser A (activa) o I (inactiva)');
    -- A template belongs only to a module the series is used in, and names a file of the report folder.
    p_formato_fa := CASE WHEN p_modulo_fa = 'S' THEN kvl_texto_opcional(p_formato_fa, 'el formato de factura') END;
    p_formato_cc := CASE WHEN p_modulo_cc = 'S' THEN kvl_texto_opcional(p_formato_cc, 'el formato de cuentas por cobrar') END;
    IF p_formato_fa !~ '^Factura_[^/\\]+$' THEN
        RAISE EXCEPTION 'El formato de factura % no es válido', p_formato_fa;
    END IF;
    IF p_formato_cc !~ '^Documento_CC_[^/\\]+$' THEN
        RAISE EXCEPTION 'El formato de cuentas por cobrar % no es válido', p_formato_cc;
    END IF;
    IF p_modulo_fa <> 'S' THEN
        p_cantidad_det_factura := NULL;
    ELSIF p_cantidad_det_factura IS NOT NULL
          AND (p_cantidad_det_factura < 0 OR p_cantidad_det_factura <> trunc(p_cantidad_det_factura)
               OR p_cantidad_det_factura > 2147483647) THEN
        RAISE EXCEPTION 'Las líneas de detalle deben ser un número entero entre 0 y 2147483647';
    END IF;

    IF p_modo_abc = 1 THEN
        IF EXISTS (SELECT 1 FROM GN_SERIE WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar
                                          AND CODIGO_SERIE = v_serie::bpchar) THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA,
                              FORMATO_FA, CANTIDAD_DET_FACTURA, MODULO_CC, FORMATO_CC, ESTADO_SERIE)
        VALUES (p_codigo_empresa, v_sucursal, v_serie, p_descripcion_serie, p_tipo_correlativo, p_modulo_fa, p_formato_fa,
                p_cantidad_det_factura, p_modulo_cc, p_formato_cc, p_estado_serie);
        RETURN;
    END IF;
    UPDATE GN_SERIE
       SET DESCRIPCION_SERIE = p_descripcion_serie, TIPO_CORRELATIVO = p_tipo_correlativo, MODULO_FA = p_modulo_fa,
           FORMATO_FA = p_formato_fa, CANTIDAD_DET_FACTURA = p_cantidad_det_factura, MODULO_CC = p_modulo_cc,
           FORMATO_CC = p_formato_cc, ESTADO_SERIE = p_estado_serie
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar AND CODIGO_SERIE = v_serie::bpchar;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La serie que desea modificar no existe';
    END IF;
END $$;

-- A range of a series (kvl_graba_rango_correlativo says what is kept). Logins only read the ranges:
-- this writes them as the owner for a user with the administration right.
CREATE OR REPLACE FUNCTION abc_GN_SERIE_CORRELATIVO(
    p_modo_abc            integer,
    p_codigo_empresa      char(5),
    p_codigo_sucursal     text,
    p_codigo_serie        text,
    p_secuencia           integer,
    p_numero_ini          numeric,
    p_numero_fin          numeric,
    p_numero_act          numeric,
    p_aviso_cant_falta    numeric,
    p_numero_autorizacion text,
    p_estado_correlativo  text DEFAULT 'P')
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_exige('ADM', p_codigo_empresa, 'Usted no posee acceso para dar mantenimiento a este catálogo');
    PERFORM kvl_graba_rango_correlativo('GN', p_modo_abc, p_codigo_empresa, p_codigo_sucursal, p_codigo_serie, p_secuencia,
                                        p_numero_ini, p_numero_fin, p_numero_act, p_aviso_cant_falta, p_numero_autorizacion,
                                        p_estado_correlativo);
END $$;

-- What the series form does to the ranges besides adding them, as the owner for a user with the
-- administration right (logins only read the ranges): deletes every range of a series
-- (p_secuencia Null: the series changes its numbering type or goes) or one range, the later ones
-- closing the gap.
CREATE OR REPLACE FUNCTION GN_Elimina_Rangos(
    p_codigo_empresa  char(5),
    p_codigo_sucursal text,
    p_codigo_serie    text,
    p_secuencia       integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_exige('ADM', p_codigo_empresa, 'Usted no posee acceso para dar mantenimiento a este catálogo');
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    DELETE FROM GN_SERIE_CORRELATIVO
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal::bpchar
       AND CODIGO_SERIE = p_codigo_serie::bpchar AND (p_secuencia IS NULL OR SECUENCIA = p_secuencia);
    IF p_secuencia IS NOT NULL THEN
        UPDATE GN_SERIE_CORRELATIVO
           SET SECUENCIA = SECUENCIA - 1
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal::bpchar
           AND CODIGO_SERIE = p_codigo_serie::bpchar AND SECUENCIA > p_secuencia;
    END IF;
END $$;

-- A range in use keeps its bounds and its state: the form changes only its last number used, its
-- alert and its authorisation.
CREATE OR REPLACE FUNCTION GN_Graba_Rango_En_Uso(
    p_codigo_empresa      char(5),
    p_codigo_sucursal     text,
    p_codigo_serie        text,
    p_secuencia           integer,
    p_numero_act          numeric,
    p_aviso_cant_falta    numeric,
    p_numero_autorizacion text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_exige('ADM', p_codigo_empresa, 'Usted no posee acceso para dar mantenimiento a este catálogo');
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    UPDATE GN_SERIE_CORRELATIVO
       SET NUMERO_ACT = p_numero_act, AVISO_CANT_FALTA = p_aviso_cant_falta, NUMERO_AUTORIZACION = p_numero_autorizacion
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal::bpchar
       AND CODIGO_SERIE = p_codigo_serie::bpchar AND SECUENCIA = p_secuencia;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El rango % de la serie % no existe', p_secuencia, coalesce(rtrim(p_codigo_serie), '');
    END IF;
END $$;
