-- The checks every maintenance procedure makes on what it is sent before it reads or writes a row:
-- the company, codes, required texts, numbers and dates. database/README.md says how to use them.

-- Characters that show nothing: a value made only of them is an empty value.
CREATE OR REPLACE FUNCTION kvl_es_invisible(p_texto text) RETURNS boolean
LANGUAGE sql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT coalesce(p_texto, '') ~ '^[[:space:][:cntrl:]\u00a0\u1680\u2000-\u200f\u2028-\u202f\u205f-\u2064\u3000\ufeff]*$'
$$;

-- Control characters (tab, newline, escape, ...) cannot be typed into a code or a name and make a
-- value that lists and reports cannot show.
CREATE OR REPLACE FUNCTION kvl_tiene_control(p_texto text) RETURNS boolean
LANGUAGE sql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT coalesce(p_texto, '') ~ '[\u0001-\u001f\u007f-\u009f]'
$$;

-- The one form of a code, the same on adding, changing and deleting: Unicode composed (NFC), so a
-- letter typed two ways is one code, without blanks around it, in capitals. A missing code, one
-- with control characters or a longer one is refused. p_de names the code in the messages
-- ("del color").
CREATE OR REPLACE FUNCTION kvl_normaliza_codigo(p_codigo text, p_de text, p_largo integer DEFAULT 5)
RETURNS text LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_codigo text;
BEGIN
    IF kvl_es_invisible(p_codigo) THEN
        RAISE EXCEPTION 'Debe ingresar el código %', p_de;
    END IF;
    IF kvl_tiene_control(p_codigo) THEN
        RAISE EXCEPTION 'El código % contiene caracteres no válidos', p_de;
    END IF;
    v_codigo := upper(btrim(normalize(p_codigo, NFC)));
    IF length(v_codigo) > p_largo THEN
        RAISE EXCEPTION 'El código % no puede tener más de % caracteres', p_de, p_largo;
    END IF;
    RETURN v_codigo;
END $$;

-- A required name or description: refused when it shows nothing or holds control characters;
-- returned composed (NFC) and otherwise as typed. p_que names it in the messages
-- ("la descripción del color").
CREATE OR REPLACE FUNCTION kvl_valida_texto(p_texto text, p_que text)
RETURNS text LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF kvl_es_invisible(p_texto) THEN
        RAISE EXCEPTION 'Debe ingresar %', p_que;
    END IF;
    IF kvl_tiene_control(p_texto) THEN
        RAISE EXCEPTION '% contiene caracteres no válidos', upper(left(p_que, 1)) || substr(p_que, 2);
    END IF;
    RETURN normalize(p_texto, NFC);
END $$;

-- NaN and the infinities compare as larger than every number, so they would pass most range
-- checks and make every later comparison meaningless. Null passes: the caller decides whether
-- the number is required. p_que names the number ("el límite de crédito del cliente").
CREATE OR REPLACE FUNCTION kvl_valida_numero(p_valor numeric, p_que text)
RETURNS void LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF p_valor IN ('NaN', 'Infinity', '-Infinity') THEN
        RAISE EXCEPTION '% no es un número válido', upper(left(p_que, 1)) || substr(p_que, 2);
    END IF;
END $$;

-- Dates the business can mean: from 1900 to 2099, never 'infinity'. Null passes.
CREATE OR REPLACE FUNCTION kvl_valida_fecha(p_fecha date, p_que text)
RETURNS void LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF p_fecha IS NOT NULL AND NOT (p_fecha BETWEEN DATE '1900-01-01' AND DATE '2099-12-31') THEN
        RAISE EXCEPTION '% debe estar entre los años 1900 y 2099', upper(left(p_que, 1)) || substr(p_que, 2);
    END IF;
END $$;

-- The company a row belongs to must exist, whatever the mode: checked before any other code, so
-- the message names the company and not a catalogue of a company that is not there.
CREATE OR REPLACE FUNCTION kvl_valida_empresa(p_codigo_empresa text)
RETURNS void LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF kvl_es_invisible(p_codigo_empresa) THEN
        RAISE EXCEPTION 'Debe indicar la empresa';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM public.GN_EMPRESA WHERE CODIGO_EMPRESA = p_codigo_empresa) THEN
        RAISE EXCEPTION 'La empresa % no existe', rtrim(p_codigo_empresa);
    END IF;
END $$;

-- The refusal of a code added twice, the same whether the procedure found the row or the key did.
CREATE OR REPLACE FUNCTION kvl_rechaza_duplicado()
RETURNS void LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    RAISE EXCEPTION 'Ya existe un registro con el identificador que desea agregar' USING ERRCODE = 'unique_violation';
END $$;
