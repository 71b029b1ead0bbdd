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
-- "*"; a number too short to keep ten shows only its last four, so one of four or fewer shows
-- whole. A number already masked stays as it is.
CREATE OR REPLACE FUNCTION kvl_enmascara_tarjeta(p_numero text)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v_numero text := pg_catalog.translate(pg_catalog.btrim(p_numero, E' \t\r\n'), ' -', '');
    v_largo  integer := pg_catalog.length(v_numero);
BEGIN
    IF v_largo > 10 THEN
        RETURN pg_catalog.left(v_numero, 6) || pg_catalog.repeat('*', v_largo - 10) || pg_catalog.right(v_numero, 4);
    END IF;
    RETURN pg_catalog.repeat('*', greatest(v_largo - 4, 0)) || pg_catalog.right(v_numero, 4);
END $$;

-- A card number has at most 19 digits (masked ones counted as digits), blanks and dashes aside:
-- a longer one is refused, never stored cut or masked.
CREATE OR REPLACE FUNCTION kvl_valida_largo_tarjeta(p_numero text)
RETURNS void LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF pg_catalog.length(pg_catalog.translate(pg_catalog.btrim(p_numero, E' \t\r\n'), ' -', '')) > 19 THEN
        RAISE EXCEPTION 'El número de la tarjeta no puede tener más de 19 dígitos';
    END IF;
END $$;

-- The trigger of every table of card payments (a column NUMERO_TC): whoever writes (the central
-- invoice's form writes its rows itself), the number is checked and stored masked.
CREATE OR REPLACE FUNCTION kvl_tarjeta_enmascarada() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    -- A row stored before the limit keeps its number while other columns change.
    IF TG_OP = 'INSERT' OR NEW.NUMERO_TC IS DISTINCT FROM OLD.NUMERO_TC THEN
        PERFORM public.kvl_valida_largo_tarjeta(NEW.NUMERO_TC);
    END IF;
    NEW.NUMERO_TC := public.kvl_enmascara_tarjeta(NEW.NUMERO_TC);
    RETURN NEW;
END $$;

-- ---------------------------------------------------------------------------------------------
-- The values of the payment rows of a sales document (a till order's, a central order's), as the
-- centre and the stores check them alike.

-- An amount of a payment row: required, a number, not negative, at most what its column holds.
CREATE OR REPLACE FUNCTION kvl_valida_monto(p_monto numeric, p_que text)
RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_monto IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar %', p_que;
    END IF;
    -- A value that is not a number is out of the range: named so there, not at every call.
    IF p_monto < 0 OR p_monto >= 10000000000 THEN
        PERFORM public.kvl_valida_numero(p_monto, p_que);
        RAISE EXCEPTION '% debe estar entre 0 y 9,999,999,999.99',
            pg_catalog.upper(pg_catalog.left(p_que, 1)) || pg_catalog.substr(p_que, 2);
    END IF;
    RETURN pg_catalog.round(p_monto, 2);
END $$;

-- A whole number of a payment row (a cheque's, an authorisation), Null when p_requerido is false
-- and nothing was sent.
CREATE OR REPLACE FUNCTION kvl_valida_entero(p_valor numeric, p_que text, p_requerido boolean)
RETURNS integer LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_valor IS NULL THEN
        IF p_requerido THEN
            RAISE EXCEPTION 'Debe ingresar %', p_que;
        END IF;
        RETURN NULL;
    END IF;
    IF p_valor <> pg_catalog.trunc(p_valor) OR p_valor NOT BETWEEN 0 AND 2147483647 THEN
        PERFORM public.kvl_valida_numero(p_valor, p_que);
        RAISE EXCEPTION '% debe ser un número entero entre 0 y 2147483647',
            pg_catalog.upper(pg_catalog.left(p_que, 1)) || pg_catalog.substr(p_que, 2);
    END IF;
    RETURN p_valor;
END $$;

-- A card number as typed or read from a swipe (blanks and dashes allowed) or as the till shows it
-- masked; returned masked, as it is stored.
CREATE OR REPLACE FUNCTION kvl_valida_tarjeta(p_numero text)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v_numero text;
BEGIN
    IF public.kvl_es_invisible(p_numero) THEN
        RAISE EXCEPTION 'Debe ingresar el número de la tarjeta';
    END IF;
    v_numero := pg_catalog.translate(pg_catalog.btrim(p_numero), ' -', '');
    IF v_numero !~ '^[0-9*]+$' OR v_numero !~ '[0-9]{4}$' THEN
        RAISE EXCEPTION 'El número de la tarjeta no es válido';
    END IF;
    PERFORM public.kvl_valida_largo_tarjeta(v_numero);
    RETURN public.kvl_enmascara_tarjeta(v_numero);
END $$;

-- One data item of an other payment (p_tipo its type: C text, N number, F date as 'YYYY-MM-DD'),
-- as it is stored; p_titulo names it in the messages.
CREATE OR REPLACE FUNCTION kvl_valida_llave(p_valor text, p_tipo char(1), p_titulo text)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v_valor text;
    v_fecha date;
BEGIN
    IF public.kvl_es_invisible(p_valor) THEN
        RAISE EXCEPTION 'No puede dejar de ingresar valor en: %', pg_catalog.upper(p_titulo);
    END IF;
    IF public.kvl_tiene_control(p_valor) THEN
        RAISE EXCEPTION 'El dato % contiene caracteres no válidos', p_titulo;
    END IF;
    v_valor := pg_catalog.btrim(normalize(p_valor, NFC));
    IF p_tipo = 'N' THEN
        IF v_valor !~ '^-?[0-9]{1,20}(\.[0-9]{1,5})?$' THEN
            RAISE EXCEPTION 'El dato % debe ser un número', p_titulo;
        END IF;
    ELSIF p_tipo = 'F' THEN
        -- Only the ISO form: a date typed day or month first would be read as the other.
        IF v_valor !~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' THEN
            RAISE EXCEPTION 'El dato % debe ser una fecha', p_titulo;
        END IF;
        BEGIN
            v_fecha := v_valor::date;
        EXCEPTION WHEN datetime_field_overflow OR invalid_datetime_format THEN
            RAISE EXCEPTION 'El dato % debe ser una fecha', p_titulo;
        END;
        PERFORM public.kvl_valida_fecha(v_fecha, 'el dato ' || p_titulo);
        v_valor := pg_catalog.to_char(v_fecha, 'YYYY-MM-DD');
    END IF;
    IF pg_catalog.length(v_valor) > 30 THEN
        RAISE EXCEPTION 'El dato % no puede tener más de 30 caracteres', p_titulo;
    END IF;
    RETURN v_valor;
END $$;

-- The data items of a payment of another type: those the type (its catalogue row as jsonb) titles,
-- packed to the left, each checked by kvl_valida_llave; an item the type does not title must be
-- empty. Returns the four as they are stored.
CREATE OR REPLACE FUNCTION kvl_valida_datos_pago(p_codigo_tipo_pago text, p_tipo jsonb, p_llaves text[])
RETURNS text[] LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v_tipos  text[];
    v_titulo text[];
BEGIN
    SELECT pg_catalog.array_agg(p_tipo ->> ('tipo_col' || n) ORDER BY n), pg_catalog.array_agg(p_tipo ->> ('titulo_col' || n) ORDER BY n)
      INTO v_tipos, v_titulo
      FROM pg_catalog.generate_series(1, 4) AS n
     WHERE p_tipo ->> ('titulo_col' || n) IS NOT NULL;
    FOR i IN 1 .. 4 LOOP
        IF i <= coalesce(pg_catalog.cardinality(v_tipos), 0) THEN
            p_llaves[i] := public.kvl_valida_llave(p_llaves[i], v_tipos[i], v_titulo[i]);
        ELSIF NOT public.kvl_es_invisible(p_llaves[i]) THEN
            RAISE EXCEPTION 'El tipo de pago % solo registra % datos', p_codigo_tipo_pago, coalesce(pg_catalog.cardinality(v_tipos), 0);
        ELSE
            p_llaves[i] := NULL;
        END IF;
    END LOOP;
    RETURN p_llaves;
END $$;

-- The row number of a payment of another type on a document, whose rows of a type are numbered 1
-- to n as the form's grid shows them: a change or a deletion names a stored row, an addition
-- takes the next number. p_ultima is the highest number the document's rows of the type have (0
-- for none); kvl_secuencia_pago_otro reads it, and in mode 2 deletes the row and moves the rows
-- after it up one.
CREATE OR REPLACE FUNCTION kvl_valida_secuencia_otro(
    p_modo_abc         integer,
    p_codigo_tipo_pago text,
    p_secuencia_otro   numeric,
    p_ultima           integer)
RETURNS void LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_secuencia_otro IS NULL OR p_secuencia_otro <> pg_catalog.trunc(p_secuencia_otro) OR p_secuencia_otro NOT BETWEEN 1 AND 32767 THEN
        RAISE EXCEPTION 'La línea del pago debe ser un número entero mayor que cero';
    END IF;
    IF p_modo_abc <> 1 AND p_secuencia_otro > p_ultima THEN
        RAISE EXCEPTION 'El pago % de tipo % que desea % no existe', p_secuencia_otro, p_codigo_tipo_pago,
            CASE p_modo_abc WHEN 2 THEN 'eliminar' ELSE 'modificar' END;
    END IF;
    IF p_modo_abc = 1 AND p_secuencia_otro <> p_ultima + 1 THEN
        RAISE EXCEPTION 'El siguiente pago de tipo % es el %', p_codigo_tipo_pago, p_ultima + 1;
    END IF;
END $$;
DROP FUNCTION IF EXISTS kvl_secuencia_pago_otro(integer, text, text, char, char, numeric, text, numeric);

-- The row number of a payment of another type on a document (kvl_valida_secuencia_otro), the
-- document locked by the caller; in mode 2 the row goes and the rows after it move up one.
CREATE OR REPLACE FUNCTION kvl_secuencia_pago_otro(
    p_modo_abc         integer,
    p_codigo_empresa   char(5),
    p_codigo_sucursal  char(5),
    p_documento        numeric,
    p_codigo_tipo_pago text,
    p_secuencia_otro   numeric)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    -- The document's key in its column's own type, so the key's index serves.
    v_documento public.KVL_DOCUMENTO_OTROS.DOCUMENTO%TYPE := p_documento;
BEGIN
    PERFORM kvl_valida_secuencia_otro(p_modo_abc, p_codigo_tipo_pago, p_secuencia_otro,
                                      (SELECT coalesce(max(SECUENCIA_OTRO), 0) FROM KVL_DOCUMENTO_OTROS
                                        WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
                                          AND DOCUMENTO = v_documento AND CODIGO_TIPO_PAGO = p_codigo_tipo_pago::bpchar));
    IF p_modo_abc = 2 THEN
        DELETE FROM KVL_DOCUMENTO_OTROS
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal AND DOCUMENTO = v_documento
           AND CODIGO_TIPO_PAGO = p_codigo_tipo_pago::bpchar AND SECUENCIA_OTRO = p_secuencia_otro;
        UPDATE KVL_DOCUMENTO_OTROS SET SECUENCIA_OTRO = SECUENCIA_OTRO - 1
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal AND DOCUMENTO = v_documento
           AND CODIGO_TIPO_PAGO = p_codigo_tipo_pago::bpchar AND SECUENCIA_OTRO > p_secuencia_otro;
    END IF;
END $$;

-- A cheque row of a document's payments (p_modo_abc 1 add, 2 delete, 3 modify): everything sent is
-- checked first; a modify then rewrites, in one statement, the row stored under the *_ant key it
-- was read with, so a refused row leaves the stored one as it was; a cheque the document already
-- has is refused as a duplicate, never merged. The caller has locked the document.
CREATE OR REPLACE FUNCTION kvl_graba_cheque(
    p_modo_abc          integer,
    p_codigo_empresa    char(5),
    p_codigo_sucursal   char(5),
    p_documento         numeric,
    p_codigo_banco      text,
    p_serie_cheque      text,
    p_numero_cheque     numeric,
    p_fecha_cheque      date,
    p_monto_cheque      numeric,
    p_codigo_banco_ant  text,
    p_serie_cheque_ant  text,
    p_numero_cheque_ant numeric)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    -- The document's key in its column's own type, so the key's index serves.
    v_documento public.KVL_DOCUMENTO_CHEQUE.DOCUMENTO%TYPE := p_documento;
BEGIN
    p_codigo_banco := kvl_normaliza_codigo(p_codigo_banco, 'del banco');
    p_serie_cheque := kvl_normaliza_codigo(p_serie_cheque, 'de la serie del cheque');
    p_numero_cheque := kvl_valida_entero(p_numero_cheque, 'el número del cheque', true);
    IF p_modo_abc = 2 THEN
        DELETE FROM KVL_DOCUMENTO_CHEQUE
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal AND DOCUMENTO = v_documento
           AND CODIGO_BANCO = p_codigo_banco::bpchar AND SERIE_CHEQUE = p_serie_cheque AND NUMERO_CHEQUE = p_numero_cheque;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'El cheque que desea eliminar no existe';
        END IF;
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM KVL_BANCO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BANCO = p_codigo_banco::bpchar) THEN
        RAISE EXCEPTION 'El banco % no existe', p_codigo_banco;
    END IF;
    IF p_fecha_cheque IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar la fecha del cheque';
    END IF;
    PERFORM kvl_valida_fecha(p_fecha_cheque, 'la fecha del cheque');
    p_monto_cheque := kvl_valida_monto(p_monto_cheque, 'el monto del cheque');

    BEGIN
        IF p_modo_abc = 1 THEN
            INSERT INTO KVL_DOCUMENTO_CHEQUE (CODIGO_EMPRESA, CODIGO_SUCURSAL, DOCUMENTO, CODIGO_BANCO, SERIE_CHEQUE, NUMERO_CHEQUE,
                                              FECHA_CHEQUE, MONTO_CHEQUE)
            VALUES (p_codigo_empresa, p_codigo_sucursal, v_documento, p_codigo_banco, p_serie_cheque, p_numero_cheque,
                    p_fecha_cheque, p_monto_cheque);
        ELSE
            UPDATE KVL_DOCUMENTO_CHEQUE
               SET CODIGO_BANCO = p_codigo_banco, SERIE_CHEQUE = p_serie_cheque, NUMERO_CHEQUE = p_numero_cheque,
                   FECHA_CHEQUE = p_fecha_cheque, MONTO_CHEQUE = p_monto_cheque
             WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal AND DOCUMENTO = v_documento
               AND CODIGO_BANCO = upper(btrim(p_codigo_banco_ant))::bpchar AND SERIE_CHEQUE = upper(btrim(p_serie_cheque_ant))
               AND NUMERO_CHEQUE = p_numero_cheque_ant;
            IF NOT FOUND THEN
                RAISE EXCEPTION 'El cheque que desea modificar no existe';
            END IF;
        END IF;
    EXCEPTION WHEN unique_violation THEN
        PERFORM kvl_rechaza_duplicado();
    END;
END $$;
DROP FUNCTION IF EXISTS kvl_graba_cheque(integer, text, text, text, char, char, numeric, text, text, numeric, date, numeric, text, text,
                                         numeric);

-- A card row's values up to the issuer, whose code the database's catalogue must then hold
-- (kvl_graba_tarjeta): the mask's month and year (a mask left empty, "  /  ", is no date) and the
-- issuer's code in its one form, both returned as they are stored.
CREATE OR REPLACE FUNCTION kvl_valida_vencimiento_emisor(INOUT p_vencimiento_tc text, INOUT p_codigo_emisor text)
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    p_vencimiento_tc := nullif(pg_catalog.btrim(p_vencimiento_tc, ' /'), '');
    IF p_vencimiento_tc IS NOT NULL AND p_vencimiento_tc !~ '^(0[1-9]|1[0-2])/[0-9]{2}$' THEN
        RAISE EXCEPTION 'El vencimiento de la tarjeta debe ser el mes y el año (MM/AA)';
    END IF;
    p_codigo_emisor := public.kvl_codigo_opcional(p_codigo_emisor, 'del emisor', 5);
END $$;
DROP FUNCTION IF EXISTS kvl_graba_tarjeta(integer, text, text, text, char, char, numeric, text, text, text, numeric, numeric, text);

-- A card row of a document's payments (p_modo_abc 1 add, 2 delete, 3 modify), written as
-- kvl_graba_cheque writes a cheque's: the number is stored masked and found masked; a modify
-- rewrites the row stored under p_numero_tc_ant. The caller has locked the document.
CREATE OR REPLACE FUNCTION kvl_graba_tarjeta(
    p_modo_abc            integer,
    p_codigo_empresa      char(5),
    p_codigo_sucursal     char(5),
    p_documento           numeric,
    p_numero_tc           text,
    p_vencimiento_tc      text,
    p_codigo_emisor       text,
    p_numero_autorizacion numeric,
    p_monto_tc            numeric,
    p_numero_tc_ant       text)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    -- The document's key in its column's own type, so the key's index serves.
    v_documento public.KVL_DOCUMENTO_TC.DOCUMENTO%TYPE := p_documento;
    v_datos     record;
BEGIN
    p_numero_tc := kvl_valida_tarjeta(p_numero_tc);
    IF p_modo_abc = 2 THEN
        DELETE FROM KVL_DOCUMENTO_TC
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
           AND DOCUMENTO = v_documento AND NUMERO_TC = p_numero_tc;
    ELSE
        -- Taken in as an expression, not as a query of a set of one row.
        v_datos := kvl_valida_vencimiento_emisor(p_vencimiento_tc, p_codigo_emisor);
        p_vencimiento_tc := v_datos.p_vencimiento_tc;
        p_codigo_emisor := v_datos.p_codigo_emisor;
        IF p_codigo_emisor IS NOT NULL
           AND NOT EXISTS (SELECT 1 FROM KVL_EMISOR_TC
                            WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_EMISOR = p_codigo_emisor::bpchar) THEN
            RAISE EXCEPTION 'El emisor % no existe', p_codigo_emisor;
        END IF;
        p_numero_autorizacion := kvl_valida_entero(p_numero_autorizacion, 'el número de autorización', false);
        p_monto_tc := kvl_valida_monto(p_monto_tc, 'el monto de la tarjeta');
        BEGIN
            IF p_modo_abc = 1 THEN
                INSERT INTO KVL_DOCUMENTO_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, DOCUMENTO, NUMERO_TC, VENCIMIENTO_TC, CODIGO_EMISOR,
                                              NUMERO_AUTORIZACION, MONTO_TC)
                VALUES (p_codigo_empresa, p_codigo_sucursal, v_documento, p_numero_tc, p_vencimiento_tc, p_codigo_emisor,
                        p_numero_autorizacion, p_monto_tc);
            ELSE
                UPDATE KVL_DOCUMENTO_TC
                   SET NUMERO_TC = p_numero_tc, VENCIMIENTO_TC = p_vencimiento_tc, CODIGO_EMISOR = p_codigo_emisor,
                       NUMERO_AUTORIZACION = p_numero_autorizacion, MONTO_TC = p_monto_tc
                 WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
                   AND DOCUMENTO = v_documento AND NUMERO_TC = kvl_enmascara_tarjeta(p_numero_tc_ant);
            END IF;
        EXCEPTION WHEN unique_violation THEN
            PERFORM kvl_rechaza_duplicado();
        END;
    END IF;
    -- A deletion or a change that found no row under the number it names.
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El pago con tarjeta que desea % no existe', CASE p_modo_abc WHEN 2 THEN 'eliminar' ELSE 'modificar' END;
    END IF;
END $$;

-- The values of a payment of another type on a document: p_tipo is the type's row of the database's
-- catalogue as jsonb (Null: there is none), its data items are those it titles
-- (kvl_valida_datos_pago), and a type of kind M (another currency: its one item is the amount in
-- the type's currency) gets its amount converted here at p_tasa, the rate to the base of the
-- type's currency over that of the document's (Null: either has none). Each kind of database
-- reads both from its own catalogues. Returns the items and the amount as they are stored, the type's kind and
-- the title of its first item.
CREATE OR REPLACE FUNCTION kvl_valida_pago_otro(
    p_codigo_tipo_pago text,
    p_tipo             jsonb,
    p_tasa             numeric,
    INOUT p_llaves     text[],
    INOUT p_monto_otro numeric,
    OUT p_especial     char(1),
    OUT p_titulo       text)
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_tipo IS NULL THEN
        RAISE EXCEPTION 'El tipo de pago % no existe', p_codigo_tipo_pago;
    END IF;
    p_llaves := public.kvl_valida_datos_pago(p_codigo_tipo_pago, p_tipo, p_llaves);
    p_especial := p_tipo ->> 'tipo_pago_especial';
    p_titulo := p_tipo ->> 'titulo_col1';
    IF p_especial = 'M' THEN
        IF p_tasa IS NULL THEN
            RAISE EXCEPTION 'No se encontró la tasa de cambio de la moneda % del tipo de pago %',
                coalesce(pg_catalog.rtrim(p_tipo ->> 'codigo_moneda'), ''), p_codigo_tipo_pago;
        END IF;
        p_monto_otro := pg_catalog.round(p_llaves[1]::numeric * p_tasa, 2);
    END IF;
    p_monto_otro := public.kvl_valida_monto(p_monto_otro, 'el monto del pago');
END $$;
DROP FUNCTION IF EXISTS kvl_valida_pago_otro(text, char, char, text, text[], numeric);

DROP FUNCTION IF EXISTS kvl_escribe_pago_otro(integer, text, text, char, char, numeric, text, numeric, text[], numeric);

-- Writes a payment of another type already checked: added under its number (mode 1) or in place
-- of the stored row of that type and number (mode 3).
CREATE OR REPLACE FUNCTION kvl_escribe_pago_otro(
    p_modo_abc         integer,
    p_codigo_empresa   char(5),
    p_codigo_sucursal  char(5),
    p_documento        numeric,
    p_codigo_tipo_pago text,
    p_secuencia_otro   numeric,
    p_llaves           text[],
    p_monto_otro       numeric)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_documento public.KVL_DOCUMENTO_OTROS.DOCUMENTO%TYPE := p_documento;
BEGIN
    IF p_modo_abc = 1 THEN
        INSERT INTO KVL_DOCUMENTO_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, DOCUMENTO, CODIGO_TIPO_PAGO, SECUENCIA_OTRO, LLAVE1,
                                         LLAVE2, LLAVE3, LLAVE4, MONTO_OTRO)
        VALUES (p_codigo_empresa, p_codigo_sucursal, v_documento, p_codigo_tipo_pago, p_secuencia_otro, p_llaves[1], p_llaves[2],
                p_llaves[3], p_llaves[4], p_monto_otro);
    ELSE
        UPDATE KVL_DOCUMENTO_OTROS
           SET LLAVE1 = p_llaves[1], LLAVE2 = p_llaves[2], LLAVE3 = p_llaves[3], LLAVE4 = p_llaves[4], MONTO_OTRO = p_monto_otro
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal AND DOCUMENTO = v_documento
           AND CODIGO_TIPO_PAGO = p_codigo_tipo_pago::bpchar AND SECUENCIA_OTRO = p_secuencia_otro;
    END IF;
END $$;
