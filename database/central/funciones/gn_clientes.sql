-- Maintenance of the clients of a company (p_modo_abc: 1 add, 2 delete, 3 modify) and the
-- renumbering of a client's contacts when one of them is removed.

CREATE OR REPLACE FUNCTION abc_GN_CLIENTE(
    p_modo_abc               integer,
    p_codigo_empresa         char(5),
    p_codigo_cliente         integer,
    p_nombre_cliente         varchar(80)   DEFAULT NULL,
    p_nombre_corto_cliente   varchar(20)   DEFAULT NULL,
    p_telefono_cliente       varchar(30)   DEFAULT NULL,
    p_fax_cliente            varchar(30)   DEFAULT NULL,
    p_direccion_cliente      varchar(80)   DEFAULT NULL,
    p_email_cliente          varchar(80)   DEFAULT NULL,
    p_website_cliente        varchar(80)   DEFAULT NULL,
    p_fecha_inicio_relacion  date          DEFAULT NULL,
    p_limite_credito_cliente numeric(19,2) DEFAULT NULL,
    p_exento_iva             text          DEFAULT NULL,
    p_iva_en_precio          text          DEFAULT NULL,
    p_ubicacion_cliente      text          DEFAULT NULL,
    p_tipo_cliente           text          DEFAULT NULL,
    p_descuento_cliente      numeric(6,3)  DEFAULT NULL,
    p_codigo_clase           char(5)       DEFAULT NULL,
    p_codigo_moneda          char(5)       DEFAULT NULL,
    p_codigo_nivel_precio    char(5)       DEFAULT NULL,
    p_codigo_condicion       char(5)       DEFAULT NULL,
    p_paga_en_cheques        text          DEFAULT NULL,
    p_estado_cliente         text          DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_exento    char(1);
    v_iva       char(1);
    v_ubicacion char(1) := kvl_letra_codigo(p_ubicacion_cliente);
    v_tipo      char(1) := kvl_letra_codigo(p_tipo_cliente);
    v_cheques   char(1);
    v_estado    char(1) := kvl_letra_codigo(p_estado_cliente);
    v_tabla     text;
BEGIN
    PERFORM kvl_valida_modo(p_modo_abc);
    PERFORM kvl_valida_administrador();
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    IF p_codigo_cliente IS NULL OR p_codigo_cliente < 0 THEN
        RAISE EXCEPTION 'Debe ingresar el código del cliente';
    END IF;

    IF p_modo_abc = 2 THEN
        PERFORM 1 FROM GN_CLIENTE
          WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_CLIENTE = p_codigo_cliente
          FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'El cliente % que desea eliminar no existe', p_codigo_cliente;
        END IF;
        -- What belongs to the client goes with it, so that a later client with the same code
        -- inherits nothing (the form removes most of it first, in the same transaction).
        DELETE FROM GN_CLIENTE_DESCUENTO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_CLIENTE = p_codigo_cliente;
        DELETE FROM GN_CLIENTE_NIT WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_CLIENTE = p_codigo_cliente;
        DELETE FROM GN_CLIENTE_DIA_PAGO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_CLIENTE = p_codigo_cliente;
        DELETE FROM GN_CLIENTE_VENDEDOR WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_CLIENTE = p_codigo_cliente;
        DELETE FROM GN_CLIENTE_EMPRESA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_CLIENTE = p_codigo_cliente;
        DELETE FROM GN_CLIENTE_PERSONA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_CLIENTE = p_codigo_cliente;
        DELETE FROM GN_CLIENTE_FECHA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_CLIENTE = p_codigo_cliente;
        DELETE FROM GN_CLIENTE_OBS WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_CLIENTE = p_codigo_cliente;
        -- Documents and parameters keep only the code: a client they name stays.
        v_tabla := kvl_tabla_que_usa('CODIGO_CLIENTE', 'GN_CLIENTE', p_codigo_empresa, p_codigo_cliente::text);
        IF v_tabla IS NULL THEN
            v_tabla := kvl_tabla_que_usa('CLIENTE_REGISTRO', 'GN_CLIENTE', p_codigo_empresa, p_codigo_cliente::text);
        END IF;
        IF v_tabla IS NOT NULL THEN
            RAISE EXCEPTION 'No se puede eliminar el cliente %, hay registros que lo utilizan en la tabla %',
                p_codigo_cliente, v_tabla;
        END IF;
        DELETE FROM GN_CLIENTE WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_CLIENTE = p_codigo_cliente;
        RETURN;
    END IF;

    p_nombre_cliente := kvl_valida_texto(p_nombre_cliente, 'el nombre del cliente');
    IF p_fecha_inicio_relacion IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar la fecha de inicio de la relación con el cliente';
    END IF;
    PERFORM kvl_valida_fecha(p_fecha_inicio_relacion, 'la fecha de inicio de la relación con el cliente');
    PERFORM kvl_valida_numero(p_limite_credito_cliente, 'el límite de crédito del cliente');
    IF p_limite_credito_cliente IS NULL OR p_limite_credito_cliente < 0 THEN
        RAISE EXCEPTION 'El límite de crédito del cliente debe ser un valor mayor o igual a cero';
    END IF;
    SELECT c.p_exento_iva, c.p_iva_en_precio, c.p_paga_en_cheques INTO v_exento, v_iva, v_cheques
      FROM kvl_valida_condiciones_cliente(p_descuento_cliente, p_exento_iva, p_iva_en_precio, p_paga_en_cheques) c;
    IF v_ubicacion IS NULL OR v_ubicacion NOT IN ('L', 'E') THEN
        RAISE EXCEPTION 'Debe indicar la ubicación del cliente (L o E)';
    END IF;
    IF v_tipo IS NULL OR v_tipo NOT IN ('I', 'E', 'G') THEN
        RAISE EXCEPTION 'Debe indicar el tipo de cliente (I, E o G)';
    END IF;
    IF nullif(btrim(p_codigo_clase), '') IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar la clase del cliente';
    END IF;
    IF nullif(btrim(p_codigo_moneda), '') IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar la moneda del cliente';
    END IF;
    IF nullif(btrim(p_codigo_condicion), '') IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar la condición de pago del cliente';
    END IF;

    -- Checked on adding too: a new client is stored active, but a status no client may have is
    -- refused there, never replaced.
    IF v_estado IS NOT NULL AND v_estado NOT IN ('A', 'I') THEN
        RAISE EXCEPTION 'El estado del cliente debe ser A o I';
    END IF;

    IF p_modo_abc = 1 THEN
        PERFORM 1 FROM GN_CLIENTE WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_CLIENTE = p_codigo_cliente;
        IF FOUND THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        -- A new client is active and owes nothing.
        INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, NOMBRE_CORTO_CLIENTE, TELEFONO_CLIENTE,
                                FAX_CLIENTE, DIRECCION_CLIENTE, EMAIL_CLIENTE, WEBSITE_CLIENTE, FECHA_INICIO_RELACION,
                                LIMITE_CREDITO_CLIENTE, SALDO_CLIENTE, EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE,
                                TIPO_CLIENTE, DESCUENTO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO,
                                CODIGO_CONDICION, PAGA_EN_CHEQUES, ESTADO_CLIENTE, ULTIMO_MANTENIMIENTO)
        VALUES (p_codigo_empresa, p_codigo_cliente, p_nombre_cliente, nullif(p_nombre_corto_cliente, ''),
                nullif(p_telefono_cliente, ''), nullif(p_fax_cliente, ''), nullif(p_direccion_cliente, ''),
                nullif(p_email_cliente, ''), nullif(p_website_cliente, ''), p_fecha_inicio_relacion,
                p_limite_credito_cliente, 0, v_exento, v_iva, v_ubicacion, v_tipo, p_descuento_cliente,
                upper(p_codigo_clase), upper(p_codigo_moneda), nullif(upper(p_codigo_nivel_precio), ''),
                upper(p_codigo_condicion), v_cheques, 'A', LOCALTIMESTAMP);
        RETURN;
    END IF;

    PERFORM 1 FROM GN_CLIENTE
      WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_CLIENTE = p_codigo_cliente
      FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El cliente % que desea modificar no existe', p_codigo_cliente;
    END IF;
    -- The balance belongs to the documents, never to this form.
    UPDATE GN_CLIENTE
       SET NOMBRE_CLIENTE         = p_nombre_cliente,
           NOMBRE_CORTO_CLIENTE   = nullif(p_nombre_corto_cliente, ''),
           TELEFONO_CLIENTE       = nullif(p_telefono_cliente, ''),
           FAX_CLIENTE            = nullif(p_fax_cliente, ''),
           DIRECCION_CLIENTE      = nullif(p_direccion_cliente, ''),
           EMAIL_CLIENTE          = nullif(p_email_cliente, ''),
           WEBSITE_CLIENTE        = nullif(p_website_cliente, ''),
           FECHA_INICIO_RELACION  = p_fecha_inicio_relacion,
           LIMITE_CREDITO_CLIENTE = p_limite_credito_cliente,
           EXENTO_IVA             = v_exento,
           IVA_EN_PRECIO          = v_iva,
           UBICACION_CLIENTE      = v_ubicacion,
           TIPO_CLIENTE           = v_tipo,
           DESCUENTO_CLIENTE      = p_descuento_cliente,
           CODIGO_CLASE           = upper(p_codigo_clase),
           CODIGO_MONEDA          = upper(p_codigo_moneda),
           CODIGO_NIVEL_PRECIO    = nullif(upper(p_codigo_nivel_precio), ''),
           CODIGO_CONDICION       = upper(p_codigo_condicion),
           PAGA_EN_CHEQUES        = v_cheques,
           ESTADO_CLIENTE         = coalesce(v_estado, ESTADO_CLIENTE),
           ULTIMO_MANTENIMIENTO   = LOCALTIMESTAMP
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_CLIENTE = p_codigo_cliente;
END $$;

-- Removes contact p_sec_contacto of a client and closes up the numbers above it, so that the
-- contacts stay numbered 1..n in their order. Returns whether the contact existed.
CREATE OR REPLACE FUNCTION GN_Elimina_Contacto_Cliente(
    p_codigo_empresa char(5),
    p_codigo_cliente integer,
    p_sec_contacto   integer)
RETURNS boolean LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_sec smallint;
BEGIN
    PERFORM kvl_valida_administrador();
    -- The client's contacts are renumbered as a whole: nobody else may move them meanwhile.
    PERFORM 1 FROM GN_CLIENTE
      WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_CLIENTE = p_codigo_cliente
      FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El cliente % no existe', p_codigo_cliente;
    END IF;
    DELETE FROM GN_CLIENTE_EMPRESA
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_CLIENTE = p_codigo_cliente AND SEC_CONTACTO = p_sec_contacto;
    IF NOT FOUND THEN
        RETURN false;
    END IF;
    -- One row at a time, upwards, so the key never holds two equal numbers.
    FOR v_sec IN
        SELECT SEC_CONTACTO FROM GN_CLIENTE_EMPRESA
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_CLIENTE = p_codigo_cliente AND SEC_CONTACTO > p_sec_contacto
         ORDER BY SEC_CONTACTO
    LOOP
        UPDATE GN_CLIENTE_EMPRESA SET SEC_CONTACTO = SEC_CONTACTO - 1
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_CLIENTE = p_codigo_cliente AND SEC_CONTACTO = v_sec;
    END LOOP;
    RETURN true;
END $$;
