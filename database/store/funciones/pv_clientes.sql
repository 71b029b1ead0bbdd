-- Maintenance of the store's customers (p_modo_abc: 1 add, 2 delete, 3 modify). Every row added or
-- changed here is marked for the end-of-day export to the central office.

-- A customer's tax identity as it is stored: composed, without blanks around it, in capitals. Every
-- header's save asks it: it sets no search path and names what is not built in by its schema.
CREATE OR REPLACE FUNCTION kvl_normaliza_nit(p_nit text)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v_nit text;
BEGIN
    IF public.kvl_es_invisible(p_nit) THEN
        RAISE EXCEPTION 'Debe ingresar el N.I.T. del cliente';
    END IF;
    IF public.kvl_tiene_control(p_nit) THEN
        RAISE EXCEPTION 'El N.I.T. del cliente contiene caracteres no válidos';
    END IF;
    v_nit := pg_catalog.upper(pg_catalog.btrim(normalize(p_nit, NFC)));
    IF pg_catalog.length(v_nit) OPERATOR(pg_catalog.>) 25 THEN
        RAISE EXCEPTION 'El N.I.T. del cliente no puede tener más de 25 caracteres';
    END IF;
    RETURN v_nit;
END $$;

-- Whether a tax identity is the final consumer's ("CF", "C/F", ...): one client row that every
-- walk-in sale shares, whose name a sale never rewrites (the name typed goes on that sale only).
CREATE OR REPLACE FUNCTION pv_cliente_generico(p_nit text)
RETURNS boolean LANGUAGE sql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT coalesce(upper(regexp_replace(p_nit, '[^[:alnum:]]', '', 'g')) = 'CF', false)
$$;

-- A customer created at the store has the code 0 (the central office codes it when it receives
-- it) and the company's settings for new customers, whatever settings the caller sends; a second
-- customer with code 0 under one NIT repeats the key and is refused. A change keeps NIT and code.
CREATE OR REPLACE FUNCTION abc_PV_CLIENTE(
    p_modo_abc            integer,
    p_codigo_empresa      char(5),
    p_nit_cliente         text,
    p_codigo_cliente      integer,
    p_nombre_factura      text    DEFAULT NULL,
    p_direccion_factura   text    DEFAULT NULL,
    p_telefono_cliente    text    DEFAULT NULL,
    p_exento_iva          text    DEFAULT NULL,
    p_iva_en_precio       text    DEFAULT NULL,
    p_descuento_cliente   numeric DEFAULT NULL,
    p_codigo_moneda       text    DEFAULT NULL,
    p_codigo_nivel_precio text    DEFAULT NULL,
    p_paga_en_cheques     text    DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_omision PV_CLIENTE_OMISION%ROWTYPE;
BEGIN
    PERFORM kvl_valida_modo(p_modo_abc);
    PERFORM kvl_valida_administrador();
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    p_nit_cliente := kvl_normaliza_nit(p_nit_cliente);
    IF p_codigo_cliente IS NULL OR p_codigo_cliente < 0 THEN
        RAISE EXCEPTION 'Debe ingresar el código del cliente';
    END IF;

    IF p_modo_abc = 2 THEN
        DELETE FROM PV_CLIENTE
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND NIT_CLIENTE = p_nit_cliente AND CODIGO_CLIENTE = p_codigo_cliente;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'El cliente con N.I.T. % que desea eliminar no existe', p_nit_cliente;
        END IF;
        RETURN;
    END IF;

    p_nombre_factura := kvl_texto_opcional(p_nombre_factura, 'el nombre del cliente');
    p_direccion_factura := kvl_texto_opcional(p_direccion_factura, 'la dirección del cliente');
    p_telefono_cliente := kvl_texto_opcional(p_telefono_cliente, 'el teléfono del cliente');

    IF p_modo_abc = 1 THEN
        IF p_codigo_cliente <> 0 THEN
            RAISE EXCEPTION 'Un cliente nuevo de la tienda tiene el código 0: la oficina central le asigna su código';
        END IF;
        -- The settings sent are replaced by the company's, but settings no customer may have
        -- are refused, not replaced.
        PERFORM kvl_valida_condiciones_cliente(coalesce(p_descuento_cliente, 0), coalesce(p_exento_iva, 'N'),
                                               coalesce(p_iva_en_precio, 'N'), coalesce(p_paga_en_cheques, 'N'));
        SELECT * INTO v_omision FROM PV_CLIENTE_OMISION WHERE CODIGO_EMPRESA = p_codigo_empresa;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'Debe parametrizar las características generales de los nuevos clientes';
        END IF;
        INSERT INTO PV_CLIENTE (CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA,
                                TELEFONO_CLIENTE, EXENTO_IVA, IVA_EN_PRECIO, DESCUENTO_CLIENTE, CODIGO_MONEDA,
                                CODIGO_NIVEL_PRECIO, PAGA_EN_CHEQUES, ACTUALIZAR_REGISTRO)
        VALUES (p_codigo_empresa, p_nit_cliente, 0, p_nombre_factura, p_direccion_factura, p_telefono_cliente,
                v_omision.EXENTO_IVA, v_omision.IVA_EN_PRECIO, v_omision.DESCUENTO_CLIENTE, v_omision.CODIGO_MONEDA,
                nullif(btrim(v_omision.CODIGO_NIVEL_PRECIO), ''), v_omision.PAGA_EN_CHEQUES, 1)
        ON CONFLICT DO NOTHING;
        IF NOT FOUND THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        RETURN;
    END IF;

    SELECT c.p_exento_iva, c.p_iva_en_precio, c.p_paga_en_cheques INTO p_exento_iva, p_iva_en_precio, p_paga_en_cheques
      FROM kvl_valida_condiciones_cliente(p_descuento_cliente, p_exento_iva, p_iva_en_precio, p_paga_en_cheques) c;
    IF kvl_es_invisible(p_codigo_moneda) THEN
        RAISE EXCEPTION 'Debe ingresar la moneda del cliente';
    END IF;
    UPDATE PV_CLIENTE
       SET NOMBRE_FACTURA      = p_nombre_factura,
           DIRECCION_FACTURA   = p_direccion_factura,
           TELEFONO_CLIENTE    = p_telefono_cliente,
           EXENTO_IVA          = p_exento_iva,
           IVA_EN_PRECIO       = p_iva_en_precio,
           DESCUENTO_CLIENTE   = p_descuento_cliente,
           CODIGO_MONEDA       = upper(btrim(p_codigo_moneda)),
           CODIGO_NIVEL_PRECIO = nullif(upper(btrim(p_codigo_nivel_precio)), ''),
           PAGA_EN_CHEQUES     = p_paga_en_cheques,
           ACTUALIZAR_REGISTRO = 1
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND NIT_CLIENTE = p_nit_cliente AND CODIGO_CLIENTE = p_codigo_cliente;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El cliente con N.I.T. % que desea modificar no existe', p_nit_cliente;
    END IF;
END $$;
