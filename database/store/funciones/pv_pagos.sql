-- Maintenance of the store's banks and their accounts, its sellers and its other payment types
-- (p_modo_abc: 1 add, 2 delete, 3 modify). The bank form saves a bank and its accounts inside one
-- transaction of its own, deleting a bank's accounts before the bank.

CREATE OR REPLACE FUNCTION abc_PV_BANCO(
    p_modo_abc          integer,
    p_codigo_empresa    char(5),
    p_codigo_banco      text,
    p_descripcion_banco text DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_banco text := kvl_valida_codigo_catalogo(p_modo_abc, p_codigo_empresa, p_codigo_banco, 'del banco');
BEGIN
    IF p_modo_abc = 2 THEN
        PERFORM 1 FROM PV_BANCO
          WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BANCO = v_banco
          FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'El banco que desea eliminar no existe';
        END IF;
        IF EXISTS (SELECT 1 FROM PV_BANCO_CUENTA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BANCO = v_banco) THEN
            RAISE EXCEPTION 'No se puede eliminar el banco %, tiene cuentas bancarias registradas; elimine primero sus cuentas',
                v_banco;
        END IF;
        DELETE FROM PV_BANCO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BANCO = v_banco;
        RETURN;
    END IF;

    PERFORM kvl_valida_descripciones(p_descripcion_banco, NULL, 'del banco');
    IF p_modo_abc = 1 THEN
        INSERT INTO PV_BANCO (CODIGO_EMPRESA, CODIGO_BANCO, DESCRIPCION_BANCO)
        VALUES (p_codigo_empresa, v_banco, p_descripcion_banco)
        ON CONFLICT DO NOTHING;
        IF NOT FOUND THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        RETURN;
    END IF;
    UPDATE PV_BANCO SET DESCRIPCION_BANCO = p_descripcion_banco
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BANCO = v_banco;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El banco que desea modificar no existe';
    END IF;
END $$;

-- Writes one account of a bank: changes it when the bank has it already, adds it otherwise. Texts
-- are stored whole, as typed.
CREATE OR REPLACE FUNCTION PV_Graba_Cuenta_Banco(
    p_codigo_empresa char(5),
    p_codigo_banco   text,
    p_codigo_cuenta  text,
    p_numero_cuenta  text,
    p_nombre_cuenta  text,
    p_codigo_moneda  text)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_banco  text := upper(btrim(p_codigo_banco));
    v_cuenta text := kvl_normaliza_codigo(p_codigo_cuenta, 'de la cuenta');
    v_moneda text := upper(btrim(p_codigo_moneda));
BEGIN
    PERFORM kvl_valida_administrador();
    PERFORM kvl_valida_texto(p_numero_cuenta, 'el número de la cuenta ' || v_cuenta);
    IF length(p_numero_cuenta) > 20 THEN
        RAISE EXCEPTION 'El número de la cuenta % no puede tener más de 20 caracteres', v_cuenta;
    END IF;
    PERFORM kvl_valida_texto(p_nombre_cuenta, 'el nombre de la cuenta ' || v_cuenta);
    IF length(p_nombre_cuenta) > 80 THEN
        RAISE EXCEPTION 'El nombre de la cuenta % no puede tener más de 80 caracteres', v_cuenta;
    END IF;
    PERFORM 1 FROM PV_BANCO
      WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BANCO = v_banco
      FOR KEY SHARE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El banco % no existe', coalesce(v_banco, '');
    END IF;
    IF NOT EXISTS (SELECT 1 FROM PV_MONEDA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_MONEDA = v_moneda) THEN
        RAISE EXCEPTION 'La moneda % de la cuenta % no existe', coalesce(v_moneda, ''), v_cuenta;
    END IF;
    INSERT INTO PV_BANCO_CUENTA (CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_CUENTA, NUMERO_CUENTA, NOMBRE_CUENTA, CODIGO_MONEDA)
    VALUES (p_codigo_empresa, v_banco, v_cuenta, p_numero_cuenta, p_nombre_cuenta, v_moneda)
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_CUENTA) DO UPDATE
       SET NUMERO_CUENTA = EXCLUDED.NUMERO_CUENTA,
           NOMBRE_CUENTA = EXCLUDED.NOMBRE_CUENTA,
           CODIGO_MONEDA = EXCLUDED.CODIGO_MONEDA;
END $$;

CREATE OR REPLACE FUNCTION abc_PV_VENDEDOR(
    p_modo_abc        integer,
    p_codigo_empresa  char(5),
    p_codigo_vendedor text,
    p_nombre_vendedor text DEFAULT NULL,
    p_usuario         text DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_codigo  text := kvl_valida_codigo_catalogo(p_modo_abc, p_codigo_empresa, p_codigo_vendedor, 'del vendedor');
    v_usuario text;
BEGIN
    IF p_modo_abc = 2 THEN
        DELETE FROM PV_VENDEDOR WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_VENDEDOR = v_codigo::bpchar;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'El vendedor que desea eliminar no existe';
        END IF;
        RETURN;
    END IF;

    p_nombre_vendedor := kvl_valida_texto(p_nombre_vendedor, 'el nombre del vendedor');
    IF length(p_nombre_vendedor) > 80 THEN
        RAISE EXCEPTION 'El nombre del vendedor no puede tener más de 80 caracteres';
    END IF;
    v_usuario := kvl_usuario_vendedor(p_usuario);

    IF p_modo_abc = 1 THEN
        INSERT INTO PV_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR, USUARIO)
        VALUES (p_codigo_empresa, v_codigo, p_nombre_vendedor, v_usuario)
        ON CONFLICT DO NOTHING;
        IF NOT FOUND THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        RETURN;
    END IF;
    UPDATE PV_VENDEDOR SET NOMBRE_VENDEDOR = p_nombre_vendedor, USUARIO = v_usuario
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_VENDEDOR = v_codigo::bpchar;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El vendedor que desea modificar no existe';
    END IF;
END $$;

CREATE OR REPLACE FUNCTION abc_PV_OTRO_TIPO_PAGO(
    p_modo_abc                    integer,
    p_codigo_empresa              char(5),
    p_codigo_tipo_pago            text,
    p_descripcion_corta_tipo_pago text DEFAULT NULL,
    p_tipo_col1                   text DEFAULT NULL,
    p_titulo_col1                 text DEFAULT NULL,
    p_tipo_col2                   text DEFAULT NULL,
    p_titulo_col2                 text DEFAULT NULL,
    p_tipo_col3                   text DEFAULT NULL,
    p_titulo_col3                 text DEFAULT NULL,
    p_tipo_col4                   text DEFAULT NULL,
    p_titulo_col4                 text DEFAULT NULL,
    p_tipo_pago_especial          text DEFAULT NULL,
    p_codigo_moneda               text DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_codigo   text := kvl_valida_codigo_catalogo(p_modo_abc, p_codigo_empresa, p_codigo_tipo_pago, 'del tipo de pago');
    v_corta    text := kvl_texto_opcional(p_descripcion_corta_tipo_pago, 'la descripción corta del tipo de pago');
    v_especial text := nullif(upper(btrim(p_tipo_pago_especial)), '');
    -- The till converts a kind M payment only when the code names a currency; the form may store any.
    v_moneda   text := nullif(upper(btrim(p_codigo_moneda)), '');
    v_tipos    text[] := ARRAY[nullif(upper(btrim(p_tipo_col1)), ''), nullif(upper(btrim(p_tipo_col2)), ''),
                               nullif(upper(btrim(p_tipo_col3)), ''), nullif(upper(btrim(p_tipo_col4)), '')];
    v_titulos  text[] := ARRAY[nullif(btrim(p_titulo_col1), ''), nullif(btrim(p_titulo_col2), ''),
                               nullif(btrim(p_titulo_col3), ''), nullif(btrim(p_titulo_col4), '')];
BEGIN
    IF p_modo_abc = 2 THEN
        DELETE FROM PV_OTRO_TIPO_PAGO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_PAGO = v_codigo::bpchar;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'El tipo de pago que desea eliminar no existe';
        END IF;
        RETURN;
    END IF;

    IF length(v_corta) > 20 THEN
        RAISE EXCEPTION 'La descripción corta del tipo de pago no puede tener más de 20 caracteres';
    END IF;
    PERFORM kvl_valida_datos_tipo_pago(v_tipos, v_titulos, v_especial);
    IF length(v_moneda) > 5 THEN
        RAISE EXCEPTION 'El código de la moneda no puede tener más de 5 caracteres';
    END IF;

    IF p_modo_abc = 1 THEN
        INSERT INTO PV_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_CORTA_TIPO_PAGO, TIPO_COL1, TITULO_COL1,
                                       TIPO_COL2, TITULO_COL2, TIPO_COL3, TITULO_COL3, TIPO_COL4, TITULO_COL4,
                                       TIPO_PAGO_ESPECIAL, CODIGO_MONEDA)
        VALUES (p_codigo_empresa, v_codigo, v_corta, v_tipos[1], v_titulos[1], v_tipos[2], v_titulos[2], v_tipos[3],
                v_titulos[3], v_tipos[4], v_titulos[4], v_especial, v_moneda)
        ON CONFLICT DO NOTHING;
        IF NOT FOUND THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        RETURN;
    END IF;
    UPDATE PV_OTRO_TIPO_PAGO
       SET DESCRIPCION_CORTA_TIPO_PAGO = v_corta,
           TIPO_COL1 = v_tipos[1], TITULO_COL1 = v_titulos[1],
           TIPO_COL2 = v_tipos[2], TITULO_COL2 = v_titulos[2],
           TIPO_COL3 = v_tipos[3], TITULO_COL3 = v_titulos[3],
           TIPO_COL4 = v_tipos[4], TITULO_COL4 = v_titulos[4],
           TIPO_PAGO_ESPECIAL = v_especial,
           CODIGO_MONEDA = v_moneda
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_PAGO = v_codigo::bpchar;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El tipo de pago que desea modificar no existe';
    END IF;
END $$;
