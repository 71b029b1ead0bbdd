-- The checks every maintenance procedure of a central or a store database makes on what it is
-- sent before it reads or writes a row: modes, codes, required texts, numbers, dates, duplicates
-- and codes still in use. database/README.md says how to use them.
-- The checks of a value that read no table and run many times in every call (codes, numbers,
-- percentages, rates, quantities, dates) set no search path of their own: a setting is undone at
-- the end of each call and makes the caller's plans look their names up again. They name the
-- built-in functions and this schema's by their schema.

-- Characters that show nothing: a value made only of them is an empty value.
CREATE OR REPLACE FUNCTION kvl_es_invisible(p_texto text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(p_texto, '') OPERATOR(pg_catalog.~) '^[[:space:][:cntrl:]\u00a0\u1680\u2000-\u200f\u2028-\u202f\u205f-\u2064\u3000\ufeff]*$'
$$;

-- Control characters (tab, newline, escape, ...) cannot be typed into a code or a name and make a
-- value that lists and reports cannot show.
CREATE OR REPLACE FUNCTION kvl_tiene_control(p_texto text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(p_texto, '') OPERATOR(pg_catalog.~) '[\u0001-\u001f\u007f-\u009f]'
$$;

-- The one form of a code, the same on adding, changing and deleting: Unicode composed (NFC), so a
-- letter typed two ways is one code, without blanks around it, in capitals. A missing code, one
-- with control characters or a longer one is refused. p_de names the code in the messages
-- ("del color"). A code of printable ASCII, the usual one, is already composed and has no control
-- or invisible characters but blanks.
CREATE OR REPLACE FUNCTION kvl_normaliza_codigo_general(p_codigo text, p_de text, p_largo integer)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v_codigo text;
BEGIN
    IF p_codigo OPERATOR(pg_catalog.~) '^[ -~]*$' THEN
        v_codigo := pg_catalog.upper(pg_catalog.btrim(p_codigo));
        IF v_codigo OPERATOR(pg_catalog.=) '' THEN
            RAISE EXCEPTION 'Debe ingresar el código %', p_de;
        END IF;
    ELSE
        IF public.kvl_es_invisible(p_codigo) THEN
            RAISE EXCEPTION 'Debe ingresar el código %', p_de;
        END IF;
        IF public.kvl_tiene_control(p_codigo) THEN
            RAISE EXCEPTION 'El código % contiene caracteres no válidos', p_de;
        END IF;
        v_codigo := pg_catalog.upper(pg_catalog.btrim(normalize(p_codigo, NFC)));
    END IF;
    IF pg_catalog.length(v_codigo) OPERATOR(pg_catalog.>) p_largo THEN
        RAISE EXCEPTION 'El código % no puede tener más de % caracteres', p_de, p_largo;
    END IF;
    RETURN v_codigo;
END $$;

-- The usual code, printable ASCII that fits, is put in its form by an expression the caller's plan
-- takes in (a function of one SELECT is inlined), its capitals by the bytes' rule, which for ASCII
-- is the language's; any other code, and every refusal, by the function above. Every call of a
-- sale normalises a dozen codes this way.
CREATE OR REPLACE FUNCTION kvl_normaliza_codigo(p_codigo text, p_de text, p_largo integer DEFAULT 5)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_codigo OPERATOR(pg_catalog.~) '^[ -~]*[!-~][ -~]*$'
                     AND pg_catalog.length(pg_catalog.btrim(p_codigo)) OPERATOR(pg_catalog.<=) p_largo
                THEN pg_catalog.upper(pg_catalog.btrim(p_codigo) COLLATE pg_catalog."C")
                ELSE public.kvl_normaliza_codigo_general(p_codigo, p_de, p_largo) END
$$;

-- A required name or description: refused when it shows nothing or holds control characters;
-- returned composed (NFC) and otherwise as typed. p_que names it in the messages
-- ("la descripción del color").
CREATE OR REPLACE FUNCTION kvl_valida_texto(p_texto text, p_que text)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF public.kvl_es_invisible(p_texto) THEN
        RAISE EXCEPTION 'Debe ingresar %', p_que;
    END IF;
    IF public.kvl_tiene_control(p_texto) THEN
        RAISE EXCEPTION '% contiene caracteres no válidos',
            pg_catalog.upper(pg_catalog.left(p_que, 1)) || pg_catalog.substr(p_que, 2);
    END IF;
    RETURN normalize(p_texto, NFC);
END $$;

-- NaN and the infinities compare as larger than every number, so they would pass most range
-- checks and make every later comparison meaningless. Null passes: the caller decides whether
-- the number is required. p_que names the number ("el límite de crédito del cliente").
CREATE OR REPLACE FUNCTION kvl_valida_numero(p_valor numeric, p_que text)
RETURNS void LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_valor OPERATOR(pg_catalog.=) ANY ('{NaN,Infinity,-Infinity}'::pg_catalog.numeric[]) THEN
        RAISE EXCEPTION '% no es un número válido', pg_catalog.upper(pg_catalog.left(p_que, 1)) || pg_catalog.substr(p_que, 2);
    END IF;
END $$;

-- The date's and the mode's checks answer true, so that a call of a sale takes them in as an
-- expression (v := kvl_valida_fecha(...)) rather than as a query of its own (PERFORM); an upgrade
-- drops their former void forms first.
DO $$
DECLARE
    v_funcion text;
BEGIN
    FOREACH v_funcion IN ARRAY ARRAY['public.kvl_valida_fecha(date, text)', 'public.kvl_valida_modo(integer)'] LOOP
        IF (SELECT prorettype FROM pg_catalog.pg_proc WHERE oid = pg_catalog.to_regprocedure(v_funcion))
           = 'void'::pg_catalog.regtype THEN
            EXECUTE 'DROP FUNCTION ' || v_funcion;
        END IF;
    END LOOP;
END $$;

-- Dates the business can mean: from 1900 to 2099, never 'infinity'. Null passes.
CREATE OR REPLACE FUNCTION kvl_valida_fecha(p_fecha date, p_que text)
RETURNS boolean LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_fecha IS NOT NULL AND NOT (p_fecha BETWEEN DATE '1900-01-01' AND DATE '2099-12-31') THEN
        RAISE EXCEPTION '% debe estar entre los años 1900 y 2099', pg_catalog.upper(pg_catalog.left(p_que, 1)) || pg_catalog.substr(p_que, 2);
    END IF;
    RETURN true;
END $$;

-- The refusal of a code added twice, the same whether the procedure found the row or the key did.
CREATE OR REPLACE FUNCTION kvl_rechaza_duplicado()
RETURNS void LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    RAISE EXCEPTION 'Ya existe un registro con el identificador que desea agregar' USING ERRCODE = 'unique_violation';
END $$;

-- Refuses a mode the catalogue procedures do not know.
CREATE OR REPLACE FUNCTION kvl_valida_modo(p_modo_abc integer) RETURNS boolean
LANGUAGE plpgsql AS $$
BEGIN
    IF p_modo_abc IS NULL OR p_modo_abc NOT IN (1, 2, 3) THEN
        RAISE EXCEPTION 'Modo de mantenimiento no válido: %', coalesce(p_modo_abc::text, 'Null');
    END IF;
    RETURN true;
END $$;

-- The condition "column = parameter" for a column of any type, written so that an index on the
-- column still serves: blank-padded codes compare as char, numeric columns as numbers (only when
-- the value is a number), anything else by its text.
CREATE OR REPLACE FUNCTION kvl_compara_columna(p_columna name, p_tipo oid, p_valor text, p_parametro text)
RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_categoria "char";
BEGIN
    SELECT typcategory INTO v_categoria FROM pg_type WHERE oid = p_tipo;
    IF p_tipo = 'bpchar'::regtype THEN
        RETURN format('%I = CAST(%s AS bpchar)', p_columna, p_parametro);
    ELSIF v_categoria = 'S' THEN
        RETURN format('%I = %s', p_columna, p_parametro);
    ELSIF v_categoria = 'N' AND p_valor ~ '^[0-9]{1,18}$' THEN
        RETURN format('%I = CAST(%s AS %s)', p_columna, p_parametro, format_type(p_tipo, NULL));
    END IF;
    RETURN format('CAST(%I AS text) = %s', p_columna, p_parametro);
END $$;

-- The first table (other than the code's own table) whose column p_columna holds p_valor for the
-- company, or Null when none does. Tables are found in the catalogue, so a table added later by
-- another subsystem counts without touching this function. A table without CODIGO_EMPRESA counts
-- for every company; p_columna_clase narrows the search in the tables that also carry that column.
CREATE OR REPLACE FUNCTION kvl_tabla_que_usa(
    p_columna        text,
    p_tabla_propia   text,
    p_codigo_empresa char(5),
    p_valor          text,
    p_columna_clase  text DEFAULT NULL,
    p_valor_clase    text DEFAULT NULL)
RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_tabla     record;
    v_condicion text;
    v_tiene     boolean;
BEGIN
    FOR v_tabla IN
        SELECT n.nspname AS esquema, c.relname AS tabla, a.atttypid AS tipo,
               (SELECT e.atttypid FROM pg_attribute e
                 WHERE e.attrelid = c.oid AND e.attname = 'codigo_empresa' AND e.attnum > 0 AND NOT e.attisdropped)
                   AS tipo_empresa,
               (SELECT k.atttypid FROM pg_attribute k
                 WHERE k.attrelid = c.oid AND k.attname = lower(p_columna_clase) AND k.attnum > 0 AND NOT k.attisdropped)
                   AS tipo_clase
          FROM pg_class c
          JOIN pg_namespace n ON n.oid = c.relnamespace
          JOIN pg_attribute a ON a.attrelid = c.oid AND a.attname = lower(p_columna) AND a.attnum > 0 AND NOT a.attisdropped
         WHERE c.relkind IN ('r', 'p')
           AND NOT c.relispartition
           AND c.relpersistence <> 't'
           AND n.nspname NOT IN ('pg_catalog', 'information_schema')
           AND n.nspname NOT LIKE 'pg\_%'
           AND c.relname <> lower(p_tabla_propia)
         ORDER BY c.relname, n.nspname
    LOOP
        v_condicion := kvl_compara_columna(lower(p_columna)::name, v_tabla.tipo, p_valor, '$2');
        IF v_tabla.tipo_empresa IS NOT NULL THEN
            v_condicion := v_condicion || ' AND '
                || kvl_compara_columna('codigo_empresa', v_tabla.tipo_empresa, rtrim(p_codigo_empresa), '$1');
        END IF;
        IF v_tabla.tipo_clase IS NOT NULL AND p_valor_clase IS NOT NULL THEN
            v_condicion := v_condicion || ' AND '
                || kvl_compara_columna(lower(p_columna_clase)::name, v_tabla.tipo_clase, p_valor_clase, '$3');
        END IF;
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I.%I WHERE %s)', v_tabla.esquema, v_tabla.tabla, v_condicion)
           INTO v_tiene USING rtrim(p_codigo_empresa), p_valor, p_valor_clase;
        IF v_tiene THEN
            RETURN upper(v_tabla.tabla);
        END IF;
    END LOOP;
    RETURN NULL;
END $$;

-- Refuses the deletion of a catalogue code that a row of another table still holds in one of the
-- columns p_columnas. Every table of the database with such a column is searched (for the
-- company, where the table has one), so tables added later by other subsystems count as well.
-- p_que names the row in the message ("la moneda").
CREATE OR REPLACE FUNCTION kvl_rechaza_codigo_usado(
    p_que            text,
    p_columnas       text[],
    p_tabla_propia   text,
    p_codigo_empresa char(5),
    p_valor          text)
RETURNS void LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_columna text;
    v_tabla   text;
BEGIN
    FOREACH v_columna IN ARRAY p_columnas LOOP
        v_tabla := kvl_tabla_que_usa(v_columna, p_tabla_propia, p_codigo_empresa, p_valor);
        IF v_tabla IS NOT NULL THEN
            RAISE EXCEPTION 'No se puede eliminar % %: está en uso en la tabla % (columna %)',
                p_que, p_valor, v_tabla, upper(v_columna);
        END IF;
    END LOOP;
END $$;

-- A child row (a brand's colour, a family's subfamily, a warehouse's location) that another table names is not deleted,
-- whoever deletes it: the forms also delete a single one with a plain DELETE. The arguments: the
-- row's code column, its parent's code column, and how the messages name each ("el color",
-- "la marca").
CREATE OR REPLACE FUNCTION kvl_fila_hija_en_uso() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    v_fila   jsonb := to_jsonb(OLD);
    v_codigo text  := rtrim(v_fila ->> lower(TG_ARGV[0]));
    v_padre  text  := rtrim(v_fila ->> lower(TG_ARGV[1]));
    v_tabla  text;
BEGIN
    v_tabla := kvl_tabla_que_usa(TG_ARGV[0], TG_TABLE_NAME, OLD.CODIGO_EMPRESA, v_codigo, TG_ARGV[1], v_padre);
    IF v_tabla IS NOT NULL THEN
        RAISE EXCEPTION 'No se puede eliminar % % de % %: está en uso en la tabla %',
            TG_ARGV[2], v_codigo, TG_ARGV[3], v_padre, v_tabla;
    END IF;
    RETURN OLD;
END $$;

-- The checks every catalogue procedure makes first, in every mode: a known mode, the caller's
-- administration right, and the company.
CREATE OR REPLACE FUNCTION kvl_valida_mantenimiento(p_modo_abc integer, p_codigo_empresa char(5))
RETURNS void LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM kvl_valida_modo(p_modo_abc);
    PERFORM kvl_valida_administrador();
    PERFORM kvl_valida_empresa(p_codigo_empresa);
END $$;

-- The checks every catalogue of this family makes before it writes: kvl_valida_mantenimiento and
-- the code. Returns the code as it is stored (kvl_normaliza_codigo). p_de names the row in the
-- messages ("del impuesto").
CREATE OR REPLACE FUNCTION kvl_valida_codigo_catalogo(
    p_modo_abc       integer,
    p_codigo_empresa char(5),
    p_codigo         text,
    p_de             text)
RETURNS text LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM kvl_valida_mantenimiento(p_modo_abc, p_codigo_empresa);
    RETURN kvl_normaliza_codigo(p_codigo, p_de);
END $$;

-- The description (required) and short description (optional) of a catalogue row; p_de names
-- the row in the messages ("del impuesto").
CREATE OR REPLACE FUNCTION kvl_valida_descripciones(p_descripcion text, p_corta text, p_de text)
RETURNS void LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    PERFORM kvl_valida_texto(p_descripcion, 'la descripción ' || p_de);
    IF length(p_descripcion) > 80 THEN
        RAISE EXCEPTION 'La descripción % no puede tener más de 80 caracteres', p_de;
    END IF;
    IF length(p_corta) > 20 THEN
        RAISE EXCEPTION 'La descripción corta % no puede tener más de 20 caracteres', p_de;
    END IF;
END $$;

-- An optional text (a short description): one that shows nothing is no text; any other is stored
-- whole, composed.
CREATE OR REPLACE FUNCTION kvl_texto_opcional(p_texto text, p_que text)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF public.kvl_es_invisible(p_texto) THEN
        RETURN NULL;
    END IF;
    RETURN public.kvl_valida_texto(p_texto, p_que);
END $$;

-- A one-letter choice of the form: Null takes p_omision (readers take Null that way too); any
-- other value outside p_validos is refused with p_mensaje. It reads no table and names what it
-- calls by schema, so it takes its caller's path.
CREATE OR REPLACE FUNCTION kvl_valida_opcion(p_valor text, p_validos text[], p_omision text, p_mensaje text)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v_valor text := coalesce(pg_catalog.btrim(p_valor), p_omision);
BEGIN
    IF v_valor IS NULL OR NOT (v_valor OPERATOR(pg_catalog.=) ANY (p_validos)) THEN
        RAISE EXCEPTION '%', p_mensaje;
    END IF;
    RETURN v_valor;
END $$;

-- The values of a price level that both databases check alike: its descriptions, a hierarchy of
-- 0 to 255 and the optional ends of its range of quantities sold.
CREATE OR REPLACE FUNCTION kvl_valida_nivel_precio(
    p_descripcion text,
    p_corta       text,
    p_jerarquia   integer,
    p_inicial     numeric,
    p_final       numeric)
RETURNS void LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM kvl_valida_descripciones(p_descripcion, p_corta, 'del nivel de precio');
    IF p_jerarquia IS NULL OR p_jerarquia NOT BETWEEN 0 AND 255 THEN
        RAISE EXCEPTION 'La jerarquía del nivel de precio debe estar entre 0 y 255';
    END IF;
    PERFORM kvl_valida_numero(p_inicial, 'la cantidad inicial');
    PERFORM kvl_valida_numero(p_final, 'la cantidad final');
    IF p_inicial IS NOT NULL AND (p_inicial <= 0 OR p_inicial >= 10000000000) THEN
        RAISE EXCEPTION 'La cantidad inicial debe ser mayor a cero y menor a 10,000,000,000';
    END IF;
    IF p_final IS NOT NULL AND (p_final <= 0 OR p_final >= 10000000000) THEN
        RAISE EXCEPTION 'La cantidad final debe ser mayor a cero y menor a 10,000,000,000';
    END IF;
END $$;

-- The one check of every catalogue's maintenance procedure, whatever program calls (each kind of
-- database says in kvl_administra_catalogos who may maintain its catalogues); p_mensaje is
-- the refusal the user reads.
DROP FUNCTION IF EXISTS kvl_valida_administrador();
CREATE OR REPLACE FUNCTION kvl_valida_administrador(
    p_mensaje text DEFAULT 'Usted no posee acceso para dar mantenimiento a este catálogo')
RETURNS void LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF NOT public.kvl_administra_catalogos() THEN
        RAISE EXCEPTION '%', p_mensaje;
    END IF;
END $$;

-- Refuses with p_mensaje a session whose login is not a member of the group role p_rol (the server's
-- superuser is a member of every role).
CREATE OR REPLACE FUNCTION kvl_valida_miembro(p_rol text, p_mensaje text)
RETURNS void LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF NOT pg_catalog.pg_has_role(session_user, p_rol, 'MEMBER') THEN
        RAISE EXCEPTION '%', p_mensaje USING ERRCODE = 'insufficient_privilege';
    END IF;
END $$;

-- The daily exchange is a duty of its own, the group role kvl_intercambio (the logins KVL_SYNC runs
-- as): only its members load the exchange's staging tables and run the owner's loads and marks that
-- consume them. A store user, a central user with every right and an administrator without the
-- role are refused. The server's superuser passes: it could grant itself the role anyway, and kvl-db
-- works as it.
CREATE OR REPLACE FUNCTION kvl_valida_intercambio(p_mensaje text)
RETURNS void LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT public.kvl_valida_miembro('kvl_intercambio', p_mensaje)
$$;

-- The symbol and the rate of a currency, central or store copy. The rate multiplies amounts of this
-- currency into the base currency: it is never 0.
CREATE OR REPLACE FUNCTION kvl_valida_moneda(p_simbolo text, p_tasa numeric)
RETURNS void LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM kvl_valida_texto(p_simbolo, 'el símbolo de la moneda');
    IF length(p_simbolo) > 3 THEN
        RAISE EXCEPTION 'El símbolo de la moneda no puede tener más de 3 caracteres';
    END IF;
    PERFORM kvl_valida_numero(p_tasa, 'la tasa de cambio');
    IF p_tasa IS NULL OR p_tasa <= 0 OR p_tasa >= 1000000 THEN
        RAISE EXCEPTION 'La tasa de cambio debe ser mayor a cero y menor a 1,000,000';
    END IF;
END $$;

-- The checks a reason's maintenance makes before it writes: a known mode, the caller's right, the
-- company, a class among p_clases (those the database keeps), and the reason's code. Returns the
-- code as it is stored.
CREATE OR REPLACE FUNCTION kvl_valida_motivo(
    p_modo_abc       integer,
    p_codigo_empresa char(5),
    p_tipo_motivo    char(5),
    p_valor_motivo   text,
    p_clases         text[])
RETURNS text LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM kvl_valida_modo(p_modo_abc);
    PERFORM kvl_valida_administrador();
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    -- The form sends no class when the remembered class matched none of its list.
    IF nullif(btrim(p_tipo_motivo), '') IS NULL THEN
        RAISE EXCEPTION 'Debe seleccionar la clase del motivo (suceso)';
    END IF;
    IF NOT (rtrim(p_tipo_motivo) = ANY (p_clases)) THEN
        RAISE EXCEPTION 'La clase de motivo % no existe', rtrim(p_tipo_motivo);
    END IF;
    RETURN kvl_normaliza_codigo(p_valor_motivo, 'del motivo');
END $$;

-- Documents keep only a reason's code: deleting a reason they use would leave them without its
-- text. Refuses the deletion while a table other than p_tabla_propia holds the code in its class.
CREATE OR REPLACE FUNCTION kvl_rechaza_motivo_usado(
    p_tabla_propia   text,
    p_codigo_empresa char(5),
    p_tipo_motivo    char(5),
    p_valor          text)
RETURNS void LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_tabla text := kvl_tabla_que_usa('CODIGO_MOTIVO', p_tabla_propia, p_codigo_empresa, p_valor,
                                      'TIPO_MOTIVO', rtrim(p_tipo_motivo));
BEGIN
    IF v_tabla IS NOT NULL THEN
        RAISE EXCEPTION 'No se puede eliminar el motivo %, hay documentos que lo utilizan en la tabla %', p_valor, v_tabla;
    END IF;
END $$;

-- The amounts of a sale document's header that the central invoice and the till's order share:
-- a percentage (Null is none, otherwise 0 to 100), a rate (Null takes p_omision, otherwise above
-- 0) and the cash paid (Null is none, never negative). p_que names the value in the messages.
CREATE OR REPLACE FUNCTION kvl_valida_porcentaje_general(p_valor numeric, p_que text)
RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_valor < 0 OR p_valor > 100 THEN
        PERFORM public.kvl_valida_numero(p_valor, p_que);
        RAISE EXCEPTION '% debe estar entre 0 y 100', pg_catalog.upper(pg_catalog.left(p_que, 1)) || pg_catalog.substr(p_que, 2);
    END IF;
    RETURN coalesce(p_valor, 0);
END $$;

-- A value in range, the usual one, is answered by an expression the caller's plan takes in (a
-- function of one SELECT is inlined); any other, and every refusal, by the function above.
CREATE OR REPLACE FUNCTION kvl_valida_porcentaje(p_valor numeric, p_que text)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_valor OPERATOR(pg_catalog.>=) 0 AND p_valor OPERATOR(pg_catalog.<=) 100
                THEN p_valor
                ELSE public.kvl_valida_porcentaje_general(p_valor, p_que) END
$$;

CREATE OR REPLACE FUNCTION kvl_valida_tasa_general(p_valor numeric, p_omision numeric, p_que text)
RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_valor <= 0 OR p_valor >= 10000000000000 THEN
        PERFORM public.kvl_valida_numero(p_valor, p_que);
        RAISE EXCEPTION '% debe ser mayor que cero', pg_catalog.upper(pg_catalog.left(p_que, 1)) || pg_catalog.substr(p_que, 2);
    END IF;
    RETURN coalesce(p_valor, p_omision);
END $$;

-- A value in range, the usual one, is answered by an expression the caller's plan takes in (a
-- function of one SELECT is inlined); any other, and every refusal, by the function above.
CREATE OR REPLACE FUNCTION kvl_valida_tasa(p_valor numeric, p_omision numeric, p_que text)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_valor OPERATOR(pg_catalog.>) 0 AND p_valor OPERATOR(pg_catalog.<) 10000000000000
                THEN p_valor
                ELSE public.kvl_valida_tasa_general(p_valor, p_omision, p_que) END
$$;

CREATE OR REPLACE FUNCTION kvl_valida_efectivo_general(p_monto numeric)
RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_monto < 0 OR p_monto >= 100000000000000000 THEN
        PERFORM public.kvl_valida_numero(p_monto, 'el monto en efectivo');
        RAISE EXCEPTION 'El monto en efectivo debe ser un número no negativo';
    END IF;
    RETURN coalesce(p_monto, 0);
END $$;

-- A value in range, the usual one, is answered by an expression the caller's plan takes in (a
-- function of one SELECT is inlined); any other, and every refusal, by the function above.
CREATE OR REPLACE FUNCTION kvl_valida_efectivo(p_monto numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_monto OPERATOR(pg_catalog.>=) 0 AND p_monto OPERATOR(pg_catalog.<) 100000000000000000
                THEN p_monto
                ELSE public.kvl_valida_efectivo_general(p_monto) END
$$;

-- The quantity of a sale line in its unit (required, not negative, at most ten whole digits), and
-- answered in stock units: times the unit's factor p_factor, rounded to 5 decimals, also within
-- ten whole digits.
CREATE OR REPLACE FUNCTION kvl_valida_cantidad_linea_general(p_codigo_producto text, p_cantidad numeric, p_factor numeric)
RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v_st numeric;
BEGIN
    IF p_cantidad IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar la cantidad del producto %', p_codigo_producto;
    END IF;
    IF p_cantidad < 0 OR p_cantidad >= 10000000000 THEN
        PERFORM public.kvl_valida_numero(p_cantidad, 'la cantidad');
        IF p_cantidad < 0 THEN
            RAISE EXCEPTION 'La cantidad del producto % no puede ser negativa', p_codigo_producto;
        END IF;
        RAISE EXCEPTION 'La cantidad no puede ser mayor a 9999999999.99999';
    END IF;
    v_st := pg_catalog.round(p_cantidad * p_factor, 5);
    IF v_st >= 10000000000 THEN
        RAISE EXCEPTION 'La cantidad en unidades de existencia no puede ser mayor a 9999999999.99999';
    END IF;
    RETURN v_st;
END $$;

-- A value in range, the usual one, is answered by an expression the caller's plan takes in (a
-- function of one SELECT is inlined); any other, and every refusal, by the function above.
CREATE OR REPLACE FUNCTION kvl_valida_cantidad_linea(p_codigo_producto text, p_cantidad numeric, p_factor numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_cantidad OPERATOR(pg_catalog.>=) 0 AND p_cantidad OPERATOR(pg_catalog.<) 10000000000
                     AND pg_catalog.round(p_cantidad OPERATOR(pg_catalog.*) p_factor, 5) OPERATOR(pg_catalog.<) 10000000000
                THEN pg_catalog.round(p_cantidad OPERATOR(pg_catalog.*) p_factor, 5)
                ELSE public.kvl_valida_cantidad_linea_general(p_codigo_producto, p_cantidad, p_factor) END
$$;

-- The common name of this database's writers' roles, kvl_graba_<its oid> (as kvl_grupo_escritura
-- of database/logins.sql names them, a helper no login may call), asked once by each check of a
-- right, which so brings the session's copy of the catalogue up to date with what others have
-- committed. A session reads those changes as it takes a lock it did not hold yet, so a
-- transaction's later calls, whose tables it already holds, would still see its login in a role the
-- administrator has taken it out of; taking an object's lock reads them every time, even one the
-- transaction holds. The oid comes with a reader's lock on the database itself, which only its
-- drop, rename or move waits for, and none of them runs while anybody is connected to it. Plain SQL
-- without SET clauses, so it is inlined.
CREATE OR REPLACE FUNCTION kvl_grupo_al_dia()
RETURNS text LANGUAGE sql STABLE AS $$
    SELECT 'kvl_graba_' OPERATOR(pg_catalog.||)
           (pg_catalog.pg_get_object_address('database', ARRAY[pg_catalog.current_database()::pg_catalog.text], '{}')).objid::pg_catalog.text
$$;

-- Whether the session's login is a member of this database's writers' role of p_deber ('usuario':
-- the role of every user; a right, 'OPE', 'FAC'...: its own), p_grupo being the roles' common name
-- as kvl_grupo_al_dia answers it. The user rows' trigger moves a login out of them in the
-- transaction that takes its right away or removes its user; a role's membership is read from the
-- catalogue, which shows another session's commit whatever the caller's snapshot, where the user's
-- row is read under it. So the owner-run checks ask both, and a right removed while its user's
-- transaction is open is refused from his next call. A database without the role yet leaves the
-- answer to the row. Plain SQL without SET clauses, so it is inlined.
CREATE OR REPLACE FUNCTION kvl_miembro_escritura(p_grupo text, p_deber text)
RETURNS boolean LANGUAGE sql STABLE AS $$
    SELECT coalesce(pg_catalog.pg_has_role(session_user,
                        pg_catalog.to_regrole(CASE WHEN p_deber OPERATOR(pg_catalog.=) 'usuario' THEN p_grupo
                                                   ELSE p_grupo OPERATOR(pg_catalog.||) '_' OPERATOR(pg_catalog.||) pg_catalog.lower(p_deber)
                                              END)::pg_catalog.oid,
                        'MEMBER'),
                    true)
$$;

-- The right a duty of kvl_exige names, as the user's row holds it (Null: the database has no such
-- duty); p_mensaje, when given, is the refusal of a missing right.
CREATE OR REPLACE FUNCTION kvl_exige_derecho(p_derecho smallint, p_deber text, p_mensaje text)
RETURNS void LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF p_derecho IS NULL THEN
        RAISE EXCEPTION 'Deber desconocido: %', p_deber;
    END IF;
    IF p_derecho <> 1 THEN
        RAISE EXCEPTION '%', coalesce(p_mensaje, 'Usted no posee acceso para realizar esta operación')
              USING ERRCODE = 'insufficient_privilege';
    END IF;
END $$;
