-- The checks of a client's invoicing settings that the central client form and the store's
-- customer form make alike.

-- The code letter of a one-letter value as the client forms send it ('S: Si' gives 'S'); Null
-- when blank.
CREATE OR REPLACE FUNCTION kvl_letra_codigo(p_valor text) RETURNS char(1)
LANGUAGE sql IMMUTABLE AS $$
    SELECT CAST(nullif(upper(left(btrim(p_valor), 1)), '') AS char(1))
$$;

-- The discount (0 to 100 %), VAT exemption, VAT in prices and payment by cheque of a client;
-- returns the three letters as they are stored.
CREATE OR REPLACE FUNCTION kvl_valida_condiciones_cliente(
    p_descuento_cliente numeric,
    INOUT p_exento_iva      text,
    INOUT p_iva_en_precio   text,
    INOUT p_paga_en_cheques text)
LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM kvl_valida_numero(p_descuento_cliente, 'el descuento del cliente');
    IF p_descuento_cliente IS NULL OR p_descuento_cliente < 0 THEN
        RAISE EXCEPTION 'El descuento del cliente debe ser un valor mayor o igual a cero';
    END IF;
    -- More than the whole price would turn the price negative.
    IF p_descuento_cliente > 100 THEN
        RAISE EXCEPTION 'El descuento del cliente no puede ser mayor a 100 %%';
    END IF;
    p_exento_iva := kvl_letra_codigo(p_exento_iva);
    p_iva_en_precio := kvl_letra_codigo(p_iva_en_precio);
    p_paga_en_cheques := kvl_letra_codigo(p_paga_en_cheques);
    IF p_exento_iva IS NULL OR p_exento_iva NOT IN ('S', 'N') THEN
        RAISE EXCEPTION 'Debe indicar si el cliente está exento de IVA (S o N)';
    END IF;
    IF p_iva_en_precio IS NULL OR p_iva_en_precio NOT IN ('S', 'N') THEN
        RAISE EXCEPTION 'Debe indicar si los precios del cliente incluyen IVA (S o N)';
    END IF;
    IF p_paga_en_cheques IS NULL OR p_paga_en_cheques NOT IN ('S', 'N') THEN
        RAISE EXCEPTION 'Debe indicar si el cliente paga con cheques (S o N)';
    END IF;
END $$;
