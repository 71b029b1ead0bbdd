-- Maintenance of the store's invoice series and their authorised ranges (p_modo_abc: 1 add,
-- 2 delete, 3 modify). The series form saves a series and its ranges in one transaction: in
-- delete mode it deletes the ranges before the series. Only the system's administrators keep them
-- (the tables are theirs to write).

-- A series of the store's branch (the branch of the company's parameter row); kvl_elimina_serie
-- says which one is deleted.
CREATE OR REPLACE FUNCTION abc_PV_SERIE(
    p_modo_abc          integer,
    p_codigo_empresa    char(5),
    p_codigo_sucursal   text,
    p_codigo_serie      text,
    p_descripcion_serie text DEFAULT NULL,
    p_tipo_correlativo  text DEFAULT 'A',
    p_formato_fa        text DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_sucursal text;
    v_serie    text;
BEGIN
    PERFORM kvl_valida_modo(p_modo_abc);
    PERFORM pv_valida_administrador_sistema();
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    v_sucursal := kvl_normaliza_codigo(p_codigo_sucursal, 'de la sucursal');
    IF NOT EXISTS (SELECT 1 FROM PV_PARAMETRO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar) THEN
        RAISE EXCEPTION 'La sucursal % no es la de la empresa en esta tienda', v_sucursal;
    END IF;
    v_serie := kvl_normaliza_codigo(p_codigo_serie, 'de la serie', 3);

    IF p_modo_abc = 2 THEN
        PERFORM kvl_elimina_serie('PV', p_codigo_empresa, v_sucursal, v_serie);
        RETURN;
    END IF;

    SELECT * INTO p_descripcion_serie, p_tipo_correlativo FROM kvl_valida_serie(p_descripcion_serie, p_tipo_correlativo);
    -- The template names a file of the report folder.
    p_formato_fa := kvl_valida_texto(p_formato_fa, 'el formato de factura');
    IF p_formato_fa !~ '^Factura_[^/\\]+$' OR length(p_formato_fa) > 20 THEN
        RAISE EXCEPTION 'El formato de factura % no es válido', p_formato_fa;
    END IF;

    IF p_modo_abc = 1 THEN
        INSERT INTO PV_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, FORMATO_FA)
        VALUES (p_codigo_empresa, v_sucursal, v_serie, p_descripcion_serie, p_tipo_correlativo, p_formato_fa)
        ON CONFLICT DO NOTHING;
        IF NOT FOUND THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        RETURN;
    END IF;
    UPDATE PV_SERIE
       SET DESCRIPCION_SERIE = p_descripcion_serie, TIPO_CORRELATIVO = p_tipo_correlativo, FORMATO_FA = p_formato_fa
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar AND CODIGO_SERIE = v_serie::bpchar;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La serie que desea modificar no existe';
    END IF;
END $$;

-- A range of a series (kvl_graba_rango_correlativo says what is kept).
CREATE OR REPLACE FUNCTION abc_PV_SERIE_CORRELATIVO(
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
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_sucursal text := upper(btrim(normalize(p_codigo_sucursal, NFC)));
    v_serie    text := upper(btrim(normalize(p_codigo_serie, NFC)));
    v_antes    numeric;
    v_despues  numeric;
BEGIN
    PERFORM kvl_valida_modo(p_modo_abc);
    PERFORM pv_valida_administrador_sistema();
    SELECT NUMERO_ACT INTO v_antes FROM PV_SERIE_CORRELATIVO
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar
       AND CODIGO_SERIE = v_serie::bpchar AND SECUENCIA = p_secuencia;
    PERFORM kvl_graba_rango_correlativo('PV', p_modo_abc, p_codigo_empresa, p_codigo_sucursal, p_codigo_serie, p_secuencia,
                                        p_numero_ini, p_numero_fin, p_numero_act, p_aviso_cant_falta, p_numero_autorizacion,
                                        p_estado_correlativo);
    -- A current number lowered here is kept by the next start of day (PV_SERIE_CORRELATIVO_BAJADO).
    IF v_antes IS NOT NULL THEN
        SELECT NUMERO_ACT INTO v_despues FROM PV_SERIE_CORRELATIVO
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = v_sucursal::bpchar
           AND CODIGO_SERIE = v_serie::bpchar AND SECUENCIA = p_secuencia;
        IF v_despues IS NULL OR v_despues < v_antes THEN
            INSERT INTO PV_SERIE_CORRELATIVO_BAJADO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA)
            VALUES (p_codigo_empresa, v_sucursal, v_serie, p_secuencia)
            ON CONFLICT DO NOTHING;
        END IF;
    END IF;
END $$;
