-- Maintenance of the reason codes and the suppliers of a company (p_modo_abc: 1 add, 2 delete,
-- 3 modify).

CREATE OR REPLACE FUNCTION abc_GN_MOTIVO(
    p_modo_abc           integer,
    p_codigo_empresa     char(5),
    p_tipo_motivo        char(5),
    p_valor_motivo       char(5),
    p_descripcion_motivo varchar(80) DEFAULT NULL,
    p_estado_motivo      char(1)     DEFAULT 'A')
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_valor text := kvl_valida_motivo(p_modo_abc, p_codigo_empresa, p_tipo_motivo, p_valor_motivo,
                                      ARRAY['TRASB', 'TOMAF', 'SOLVT', 'ANFAC', 'ANDEV', 'ESTME']);
BEGIN
    IF p_modo_abc = 2 THEN
        PERFORM 1 FROM GN_MOTIVO
          WHERE CODIGO_EMPRESA = p_codigo_empresa AND TIPO_MOTIVO = p_tipo_motivo AND VALOR_MOTIVO = v_valor
          FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'El motivo que desea eliminar no existe';
        END IF;
        PERFORM kvl_rechaza_motivo_usado('GN_MOTIVO', p_codigo_empresa, p_tipo_motivo, v_valor);
        DELETE FROM GN_MOTIVO
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND TIPO_MOTIVO = p_tipo_motivo AND VALOR_MOTIVO = v_valor;
        RETURN;
    END IF;

    p_descripcion_motivo := kvl_valida_texto(p_descripcion_motivo, 'la descripción del motivo');

    -- Checked on adding too: a status no row may have is refused there, never replaced.
    IF (p_estado_motivo IS NULL AND p_modo_abc = 3) OR p_estado_motivo NOT IN ('A', 'I') THEN
        RAISE EXCEPTION 'El estado del motivo debe ser A (activo) o I (inactivo)';
    END IF;
    IF p_modo_abc = 1 THEN
        -- A new reason is always active.
        INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO, ESTADO_MOTIVO)
        VALUES (p_codigo_empresa, p_tipo_motivo, v_valor, p_descripcion_motivo, 'A')
        ON CONFLICT DO NOTHING;
        IF NOT FOUND THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        RETURN;
    END IF;

    PERFORM 1 FROM GN_MOTIVO
      WHERE CODIGO_EMPRESA = p_codigo_empresa AND TIPO_MOTIVO = p_tipo_motivo AND VALOR_MOTIVO = v_valor
      FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El motivo que desea modificar no existe';
    END IF;
    UPDATE GN_MOTIVO
       SET DESCRIPCION_MOTIVO = p_descripcion_motivo,
           ESTADO_MOTIVO      = p_estado_motivo
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND TIPO_MOTIVO = p_tipo_motivo AND VALOR_MOTIVO = v_valor;
END $$;

CREATE OR REPLACE FUNCTION abc_GN_PROVEEDOR(
    p_modo_abc                    integer,
    p_codigo_empresa              char(5),
    p_codigo_proveedor            text,
    p_descripcion_proveedor       varchar(80) DEFAULT NULL,
    p_descripcion_corta_proveedor varchar(20) DEFAULT NULL,
    p_estado_proveedor            char(1)     DEFAULT 'A',
    p_codigo_condicion            char(5)     DEFAULT NULL,
    p_codigo_moneda               char(5)     DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_codigo integer;
    v_tabla  text;
BEGIN
    PERFORM kvl_valida_modo(p_modo_abc);
    PERFORM kvl_valida_administrador();
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    p_codigo_proveedor := kvl_normaliza_codigo(p_codigo_proveedor, 'del proveedor', 10);
    -- Digits only, and within the long integer the programs type it as.
    IF p_codigo_proveedor !~ '^[0-9]{1,10}$' OR p_codigo_proveedor::numeric > 2147483647 THEN
        RAISE EXCEPTION 'El código del proveedor debe ser un número de hasta 10 dígitos, no mayor que 2147483647';
    END IF;
    v_codigo := p_codigo_proveedor::integer;

    IF p_modo_abc = 2 THEN
        PERFORM 1 FROM GN_PROVEEDOR
          WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PROVEEDOR = v_codigo
          FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'El proveedor que desea eliminar no existe';
        END IF;
        -- Products and receipts name their supplier by code only.
        v_tabla := kvl_tabla_que_usa('CODIGO_PROVEEDOR', 'GN_PROVEEDOR', p_codigo_empresa, v_codigo::text);
        IF v_tabla IS NOT NULL THEN
            RAISE EXCEPTION 'No se puede eliminar el proveedor %, está siendo utilizado en la tabla %', v_codigo, v_tabla;
        END IF;
        DELETE FROM GN_PROVEEDOR WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PROVEEDOR = v_codigo;
        RETURN;
    END IF;

    p_descripcion_proveedor := kvl_valida_texto(p_descripcion_proveedor, 'la descripción del proveedor');
    IF nullif(btrim(p_codigo_condicion), '') IS NULL THEN
        RAISE EXCEPTION 'Debe seleccionar la condición de pago del proveedor';
    END IF;
    IF nullif(btrim(p_codigo_moneda), '') IS NULL THEN
        RAISE EXCEPTION 'Debe seleccionar la moneda del proveedor';
    END IF;
    -- The payment condition has no key to hold it (its table comes later): the share lock keeps it
    -- from being deleted until this transaction ends.
    PERFORM 1 FROM GN_CONDICION_PAGO
      WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_CONDICION = p_codigo_condicion
      FOR KEY SHARE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La condición de pago % no existe', rtrim(p_codigo_condicion);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM GN_MONEDA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_MONEDA = p_codigo_moneda) THEN
        RAISE EXCEPTION 'La moneda % no existe', rtrim(p_codigo_moneda);
    END IF;

    -- Checked on adding too: a status no row may have is refused there, never replaced.
    IF (p_estado_proveedor IS NULL AND p_modo_abc = 3) OR p_estado_proveedor NOT IN ('A', 'I') THEN
        RAISE EXCEPTION 'El estado del proveedor debe ser A (activo) o I (inactivo)';
    END IF;
    IF p_modo_abc = 1 THEN
        -- A new supplier is always active and owes nothing yet.
        INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, DESCRIPCION_CORTA_PROVEEDOR,
                                  SALDO_PROVEEDOR, CODIGO_CONDICION, CODIGO_MONEDA, ESTADO_PROVEEDOR)
        VALUES (p_codigo_empresa, v_codigo, p_descripcion_proveedor, nullif(btrim(p_descripcion_corta_proveedor), ''),
                0, p_codigo_condicion, p_codigo_moneda, 'A')
        ON CONFLICT DO NOTHING;
        IF NOT FOUND THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        RETURN;
    END IF;

    PERFORM 1 FROM GN_PROVEEDOR
      WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PROVEEDOR = v_codigo
      FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El proveedor que desea modificar no existe';
    END IF;
    -- The balance is not the form's to change.
    UPDATE GN_PROVEEDOR
       SET DESCRIPCION_PROVEEDOR       = p_descripcion_proveedor,
           DESCRIPCION_CORTA_PROVEEDOR = nullif(btrim(p_descripcion_corta_proveedor), ''),
           ESTADO_PROVEEDOR            = p_estado_proveedor,
           CODIGO_CONDICION            = p_codigo_condicion,
           CODIGO_MONEDA               = p_codigo_moneda
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PROVEEDOR = v_codigo;
END $$;
