-- Maintenance of the company's banks and their accounts, and of the other payment types
-- (p_modo_abc: 1 add, 2 delete, 3 modify). The bank form saves a bank and its accounts inside one
-- transaction of its own.

CREATE OR REPLACE FUNCTION abc_GN_BANCO(
    p_modo_abc                integer,
    p_codigo_empresa          char(5),
    p_codigo_banco            text,
    p_descripcion_banco       text DEFAULT NULL,
    p_descripcion_corta_banco text DEFAULT NULL,
    p_estado_banco            text DEFAULT 'A')
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_banco text;
    v_corta text := nullif(btrim(p_descripcion_corta_banco), '');
    v_tabla text;
BEGIN
    PERFORM kvl_valida_modo(p_modo_abc);
    PERFORM kvl_valida_administrador();
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    v_banco := kvl_normaliza_codigo(p_codigo_banco, 'del banco');

    IF p_modo_abc = 2 THEN
        PERFORM 1 FROM GN_BANCO
          WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BANCO = v_banco
          FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'El banco que desea eliminar no existe';
        END IF;
        -- The form deletes the accounts first, in the same transaction; a bank left with accounts is
        -- not deleted on its own.
        IF EXISTS (SELECT 1 FROM GN_BANCO_CUENTA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BANCO = v_banco) THEN
            RAISE EXCEPTION 'No se puede eliminar el banco %, tiene cuentas bancarias registradas; elimine primero sus cuentas',
                v_banco;
        END IF;
        -- Cheques, deposits and other documents keep only the bank's code.
        v_tabla := kvl_tabla_que_usa('CODIGO_BANCO', 'GN_BANCO', p_codigo_empresa, v_banco);
        IF v_tabla IS NOT NULL THEN
            RAISE EXCEPTION 'No se puede eliminar el banco %, está siendo utilizado en la tabla %', v_banco, v_tabla;
        END IF;
        DELETE FROM GN_BANCO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BANCO = v_banco;
        RETURN;
    END IF;

    p_descripcion_banco := kvl_valida_texto(p_descripcion_banco, 'la descripción del banco');
    IF length(p_descripcion_banco) > 80 THEN
        RAISE EXCEPTION 'La descripción del banco no puede tener más de 80 caracteres';
    END IF;
    IF length(v_corta) > 20 THEN
        RAISE EXCEPTION 'La descripción corta del banco no puede tener más de 20 caracteres';
    END IF;

    -- Checked on adding too: a status no row may have is refused there, never replaced.
    IF (p_estado_banco IS NULL AND p_modo_abc = 3) OR p_estado_banco NOT IN ('A', 'I') THEN
        RAISE EXCEPTION 'El estado del banco debe ser A (activo) o I (inactivo)';
    END IF;
    IF p_modo_abc = 1 THEN
        -- A new bank is always active.
        INSERT INTO GN_BANCO (CODIGO_EMPRESA, CODIGO_BANCO, DESCRIPCION_BANCO, DESCRIPCION_CORTA_BANCO, ESTADO_BANCO)
        VALUES (p_codigo_empresa, v_banco, p_descripcion_banco, v_corta, 'A')
        ON CONFLICT DO NOTHING;
        IF NOT FOUND THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        RETURN;
    END IF;

    PERFORM 1 FROM GN_BANCO
      WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BANCO = v_banco
      FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El banco que desea modificar no existe';
    END IF;
    UPDATE GN_BANCO
       SET DESCRIPCION_BANCO       = p_descripcion_banco,
           DESCRIPCION_CORTA_BANCO = v_corta,
           ESTADO_BANCO            = p_estado_banco
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BANCO = v_banco;
END $$;

-- Writes one account of a bank: changes it when the bank has it already, adds it otherwise. The
-- balance is set to 0 on adding and never touched on changing. Texts are stored whole, as typed.
CREATE OR REPLACE FUNCTION GN_Graba_Cuenta_Banco(
    p_codigo_empresa    char(5),
    p_codigo_banco      text,
    p_codigo_cuenta     text,
    p_numero_cuenta     text,
    p_nombre_cuenta     text,
    p_codigo_moneda     text,
    p_tipo_cuenta_banco text,
    p_estado_cuenta     text)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_banco  text := upper(btrim(p_codigo_banco));
    v_cuenta text := upper(btrim(p_codigo_cuenta));
    v_moneda text := upper(btrim(p_codigo_moneda));
BEGIN
    PERFORM kvl_valida_administrador();
    IF nullif(v_cuenta, '') IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar el código de la cuenta';
    END IF;
    IF length(v_cuenta) > 5 THEN
        RAISE EXCEPTION 'El código de la cuenta % no puede tener más de 5 caracteres', v_cuenta;
    END IF;
    IF nullif(btrim(p_numero_cuenta), '') IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar el número de la cuenta %', v_cuenta;
    END IF;
    IF length(p_numero_cuenta) > 20 THEN
        RAISE EXCEPTION 'El número de la cuenta % no puede tener más de 20 caracteres', v_cuenta;
    END IF;
    IF nullif(btrim(p_nombre_cuenta), '') IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar el nombre de la cuenta %', v_cuenta;
    END IF;
    IF length(p_nombre_cuenta) > 80 THEN
        RAISE EXCEPTION 'El nombre de la cuenta % no puede tener más de 80 caracteres', v_cuenta;
    END IF;
    IF p_tipo_cuenta_banco IS NULL OR p_tipo_cuenta_banco NOT IN ('M', 'A') THEN
        RAISE EXCEPTION 'El tipo de la cuenta % debe ser M (monetario / cheques) o A (ahorro)', v_cuenta;
    END IF;
    IF p_estado_cuenta IS NULL OR p_estado_cuenta NOT IN ('A', 'I') THEN
        RAISE EXCEPTION 'El estado de la cuenta % debe ser A (activa) o I (inactiva)', v_cuenta;
    END IF;
    -- The bank stays while its accounts are written (the share lock keeps it from being deleted).
    PERFORM 1 FROM GN_BANCO
      WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BANCO = v_banco
      FOR KEY SHARE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El banco % no existe', coalesce(v_banco, '');
    END IF;
    IF NOT EXISTS (SELECT 1 FROM GN_MONEDA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_MONEDA = v_moneda) THEN
        RAISE EXCEPTION 'La moneda % de la cuenta % no existe', coalesce(v_moneda, ''), v_cuenta;
    END IF;
    INSERT INTO GN_BANCO_CUENTA (CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_CUENTA, NUMERO_CUENTA, NOMBRE_CUENTA, CODIGO_MONEDA,
                                 TIPO_CUENTA_BANCO, ESTADO_CUENTA, SALDO_CUENTA_BANCO)
    VALUES (p_codigo_empresa, v_banco, v_cuenta, p_numero_cuenta, p_nombre_cuenta, v_moneda, p_tipo_cuenta_banco,
            p_estado_cuenta, 0)
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_CUENTA) DO UPDATE
       SET NUMERO_CUENTA     = EXCLUDED.NUMERO_CUENTA,
           NOMBRE_CUENTA     = EXCLUDED.NOMBRE_CUENTA,
           CODIGO_MONEDA     = EXCLUDED.CODIGO_MONEDA,
           TIPO_CUENTA_BANCO = EXCLUDED.TIPO_CUENTA_BANCO,
           ESTADO_CUENTA     = EXCLUDED.ESTADO_CUENTA;
END $$;

-- An account that deposits or other documents name is not deleted: they keep only its codes.
CREATE OR REPLACE FUNCTION kvl_cuenta_banco_en_uso() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    v_tabla text;
BEGIN
    v_tabla := kvl_tabla_que_usa('CODIGO_CUENTA', 'GN_BANCO_CUENTA', OLD.CODIGO_EMPRESA, rtrim(OLD.CODIGO_CUENTA),
                                 'CODIGO_BANCO', rtrim(OLD.CODIGO_BANCO));
    IF v_tabla IS NOT NULL THEN
        RAISE EXCEPTION 'No se puede eliminar la cuenta % del banco %, está siendo utilizada en la tabla %',
            rtrim(OLD.CODIGO_CUENTA), rtrim(OLD.CODIGO_BANCO), v_tabla;
    END IF;
    RETURN OLD;
END $$;

CREATE OR REPLACE TRIGGER GN_BANCO_CUENTA_EN_USO
    BEFORE DELETE ON GN_BANCO_CUENTA
    FOR EACH ROW EXECUTE FUNCTION kvl_cuenta_banco_en_uso();

CREATE OR REPLACE FUNCTION abc_GN_OTRO_TIPO_PAGO(
    p_modo_abc                    integer,
    p_codigo_empresa              char(5),
    p_codigo_tipo_pago            text,
    p_descripcion_tipo_pago       text DEFAULT NULL,
    p_descripcion_corta_tipo_pago text DEFAULT NULL,
    p_estado_tipo_pago            text DEFAULT 'A',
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
    v_codigo   text;
    v_corta    text   := nullif(btrim(p_descripcion_corta_tipo_pago), '');
    v_especial text   := nullif(upper(btrim(p_tipo_pago_especial)), '');
    v_moneda   text   := nullif(upper(btrim(p_codigo_moneda)), '');
    -- Blanks are no kind and no title: the items are compared and stored trimmed.
    v_tipos    text[] := ARRAY[nullif(upper(btrim(p_tipo_col1)), ''), nullif(upper(btrim(p_tipo_col2)), ''),
                               nullif(upper(btrim(p_tipo_col3)), ''), nullif(upper(btrim(p_tipo_col4)), '')];
    v_titulos  text[] := ARRAY[nullif(btrim(p_titulo_col1), ''), nullif(btrim(p_titulo_col2), ''),
                               nullif(btrim(p_titulo_col3), ''), nullif(btrim(p_titulo_col4), '')];
    v_tabla    text;
BEGIN
    PERFORM kvl_valida_modo(p_modo_abc);
    PERFORM kvl_valida_administrador();
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    v_codigo := kvl_normaliza_codigo(p_codigo_tipo_pago, 'del tipo de pago');

    IF p_modo_abc = 2 THEN
        PERFORM 1 FROM GN_OTRO_TIPO_PAGO
          WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_PAGO = v_codigo
          FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'El tipo de pago que desea eliminar no existe';
        END IF;
        -- Payments keep only the type's code: they would lose what their data items mean.
        v_tabla := kvl_tabla_que_usa('CODIGO_TIPO_PAGO', 'GN_OTRO_TIPO_PAGO', p_codigo_empresa, v_codigo);
        IF v_tabla IS NOT NULL THEN
            RAISE EXCEPTION 'No se puede eliminar el tipo de pago %, está siendo utilizado en la tabla %', v_codigo, v_tabla;
        END IF;
        DELETE FROM GN_OTRO_TIPO_PAGO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_PAGO = v_codigo;
        RETURN;
    END IF;

    p_descripcion_tipo_pago := kvl_valida_texto(p_descripcion_tipo_pago, 'la descripción del tipo de pago');
    IF length(p_descripcion_tipo_pago) > 80 THEN
        RAISE EXCEPTION 'La descripción del tipo de pago no puede tener más de 80 caracteres';
    END IF;
    IF length(v_corta) > 20 THEN
        RAISE EXCEPTION 'La descripción corta del tipo de pago no puede tener más de 20 caracteres';
    END IF;
    PERFORM kvl_valida_datos_tipo_pago(v_tipos, v_titulos, v_especial);
    -- A payment in another currency is converted at that currency's rate: the code must name one.
    IF v_moneda IS NOT NULL THEN
        PERFORM 1 FROM GN_MONEDA
          WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_MONEDA = v_moneda
          FOR KEY SHARE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'La moneda % no existe', v_moneda;
        END IF;
    END IF;

    -- Checked on adding too: a status no row may have is refused there, never replaced.
    IF (p_estado_tipo_pago IS NULL AND p_modo_abc = 3) OR p_estado_tipo_pago NOT IN ('A', 'I') THEN
        RAISE EXCEPTION 'El estado del tipo de pago debe ser A (activo) o I (inactivo)';
    END IF;
    IF p_modo_abc = 1 THEN
        -- A new type is always active.
        INSERT INTO GN_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_TIPO_PAGO, DESCRIPCION_CORTA_TIPO_PAGO,
                                       ESTADO_TIPO_PAGO, TIPO_COL1, TITULO_COL1, TIPO_COL2, TITULO_COL2, TIPO_COL3,
                                       TITULO_COL3, TIPO_COL4, TITULO_COL4, TIPO_PAGO_ESPECIAL, CODIGO_MONEDA)
        VALUES (p_codigo_empresa, v_codigo, p_descripcion_tipo_pago, v_corta, 'A', v_tipos[1], v_titulos[1], v_tipos[2],
                v_titulos[2], v_tipos[3], v_titulos[3], v_tipos[4], v_titulos[4], v_especial, v_moneda)
        ON CONFLICT DO NOTHING;
        IF NOT FOUND THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        RETURN;
    END IF;

    PERFORM 1 FROM GN_OTRO_TIPO_PAGO
      WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_PAGO = v_codigo
      FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El tipo de pago que desea modificar no existe';
    END IF;
    UPDATE GN_OTRO_TIPO_PAGO
       SET DESCRIPCION_TIPO_PAGO       = p_descripcion_tipo_pago,
           DESCRIPCION_CORTA_TIPO_PAGO = v_corta,
           ESTADO_TIPO_PAGO            = p_estado_tipo_pago,
           TIPO_COL1                   = v_tipos[1],
           TITULO_COL1                 = v_titulos[1],
           TIPO_COL2                   = v_tipos[2],
           TITULO_COL2                 = v_titulos[2],
           TIPO_COL3                   = v_tipos[3],
           TITULO_COL3                 = v_titulos[3],
           TIPO_COL4                   = v_tipos[4],
           TITULO_COL4                 = v_titulos[4],
           TIPO_PAGO_ESPECIAL          = v_especial,
           CODIGO_MONEDA               = v_moneda
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_PAGO = v_codigo;
END $$;
