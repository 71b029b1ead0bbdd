-- The data items of an other payment type, as the central and the store catalogues both keep
-- them: item 1 always set, every item with both its data type and its title or neither, and a
-- special kind asking for one number only.
CREATE OR REPLACE FUNCTION kvl_valida_datos_tipo_pago(p_tipos text[], p_titulos text[], p_especial text)
RETURNS void LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF p_tipos[1] IS NULL OR p_titulos[1] IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar el tipo de dato y el título del dato 1';
    END IF;
    FOR i IN 1 .. 4 LOOP
        IF (p_tipos[i] IS NULL) <> (p_titulos[i] IS NULL) THEN
            RAISE EXCEPTION 'El dato % debe tener tipo de dato y título, o ninguno de los dos', i;
        END IF;
        IF p_tipos[i] NOT IN ('C', 'N', 'F') THEN
            RAISE EXCEPTION 'El tipo del dato % debe ser C (alfanumérico), N (numérico) o F (fecha)', i;
        END IF;
        IF kvl_tiene_control(p_titulos[i]) THEN
            RAISE EXCEPTION 'El título del dato % contiene caracteres no válidos', i;
        END IF;
        IF length(p_titulos[i]) > 26 THEN
            RAISE EXCEPTION 'El título del dato % no puede tener más de 26 caracteres', i;
        END IF;
    END LOOP;
    IF p_especial IS NOT NULL THEN
        IF p_especial NOT IN ('M', 'R', 'V') THEN
            RAISE EXCEPTION 'El tipo especial debe ser M (otra moneda), R (recibo caja) o V (vales)';
        END IF;
        -- The till asks a special payment for one amount or number only.
        IF p_tipos[1] <> 'N' OR p_tipos[2] IS NOT NULL OR p_tipos[3] IS NOT NULL OR p_tipos[4] IS NOT NULL THEN
            RAISE EXCEPTION 'Un tipo de pago especial solo solicita un dato, numérico';
        END IF;
    END IF;
END $$;

-- The login a seller works under: any text, or none, kept as typed (documents default to the
-- seller whose login opens them); returns it as stored.
CREATE OR REPLACE FUNCTION kvl_usuario_vendedor(p_usuario text)
RETURNS text LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_usuario text := kvl_texto_opcional(p_usuario, 'el usuario del vendedor');
BEGIN
    IF length(v_usuario) > 15 THEN
        RAISE EXCEPTION 'El usuario del vendedor no puede tener más de 15 caracteres';
    END IF;
    RETURN v_usuario;
END $$;

-- Card numbers are kept masked whatever a client sends, by the frame's rule (Enmascara_Tarjeta):
-- blanks and dashes dropped, the first six and the last four characters kept, every other one
-- "*"; a number too short to keep ten shows only its last four, one of four or fewer nothing. A
-- number already masked stays as it is.
CREATE OR REPLACE FUNCTION kvl_enmascara_tarjeta(p_numero text)
RETURNS text LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_numero text := translate(btrim(p_numero, E' \t\r\n'), ' -', '');
    v_largo  integer := length(v_numero);
BEGIN
    IF v_largo > 10 THEN
        RETURN left(v_numero, 6) || repeat('*', v_largo - 10) || right(v_numero, 4);
    END IF;
    IF v_largo > 4 THEN
        RETURN repeat('*', v_largo - 4) || right(v_numero, 4);
    END IF;
    RETURN repeat('*', v_largo);
END $$;

-- The trigger of every table of card payments (a column NUMERO_TC).
CREATE OR REPLACE FUNCTION kvl_tarjeta_enmascarada() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    NEW.NUMERO_TC := public.kvl_enmascara_tarjeta(NEW.NUMERO_TC);
    RETURN NEW;
END $$;
