-- What the sales documents of the centre and the stores keep alike.

-- The columns p_columnas of the header p_encabezado of the document a row belongs to (p_fila, a
-- row of p_tabla as jsonb), found by the key columns p_llaves the two share; Null when there is
-- none. Built per row: the callers serve every kind of document.
CREATE OR REPLACE FUNCTION kvl_encabezado_de_fila(
    p_fila jsonb, p_tabla regclass, p_encabezado text, p_columnas text[], p_llaves text[])
RETURNS text[] LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_llaves  text := (SELECT string_agg(quote_ident(k), ', ' ORDER BY i) FROM unnest(p_llaves) WITH ORDINALITY AS u(k, i));
    v_valores text[];
BEGIN
    EXECUTE format('SELECT ARRAY[%s]::text[] FROM public.%I WHERE (%s) = (SELECT %s FROM jsonb_populate_record(NULL::%s, $1))',
                   (SELECT string_agg(quote_ident(c) || '::text', ', ' ORDER BY i) FROM unnest(p_columnas) WITH ORDINALITY AS u(c, i)),
                   p_encabezado, v_llaves, v_llaves, p_tabla)
       INTO v_valores USING p_fila;
    RETURN v_valores;
END $$;

-- Row trigger of a table whose rows belong to a document (a till order's, an invoice's, a central
-- order's lines, reservations, payments...): its rows change only while the document's state lets
-- it change, checked for the document the row leaves and the one it joins; the database's own
-- functions, running as the tables' owner, pass. TG_ARGV: [0] the function that tells the owner,
-- [1] the check of the state (state, number, 'modificar'), [2] the document's header table, [3]
-- its state column, [4] and on its key columns, the last its number.
CREATE OR REPLACE FUNCTION kvl_fila_de_documento_protegida() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_propietario boolean;
    v_fila        jsonb;
    v_encabezado  text[];
BEGIN
    -- The table's owner passes whatever the check says, without a statement built per row: the
    -- consolidation writes thousands of rows at a time.
    IF current_user = (SELECT pg_catalog.pg_get_userbyid(c.relowner) FROM pg_catalog.pg_class c WHERE c.oid = TG_RELID) THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    EXECUTE format('SELECT public.%I()', TG_ARGV[0]) INTO v_propietario;
    IF v_propietario THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    FOREACH v_fila IN ARRAY ARRAY[CASE WHEN TG_OP <> 'INSERT' THEN to_jsonb(OLD) END,
                                  CASE WHEN TG_OP <> 'DELETE' THEN to_jsonb(NEW) END] LOOP
        CONTINUE WHEN v_fila IS NULL;
        v_encabezado := public.kvl_encabezado_de_fila(v_fila, TG_RELID::regclass, TG_ARGV[2],
                                                      ARRAY[TG_ARGV[3], TG_ARGV[TG_NARGS - 1]], TG_ARGV[4:TG_NARGS - 1]);
        IF v_encabezado[1] IS NOT NULL THEN
            EXECUTE format('SELECT public.%I($1::char(1), $2::numeric, ''modificar'')', TG_ARGV[1]) USING v_encabezado[1], v_encabezado[2];
        END IF;
    END LOOP;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;

-- Row trigger of a table whose rows a document's header sums (lines, payments...): after any
-- statement the header takes its sums again; a row moved to another document updates both.
-- TG_ARGV: [0] the function that recomputes a header, called with the key columns [1] and on, in
-- their order and types. Runs as the owner, whoever writes: the recomputing functions are the
-- database's own, which no login calls.
CREATE OR REPLACE FUNCTION kvl_mantiene_sumas() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_llaves text[] := TG_ARGV[1:TG_NARGS - 1];
    v_filas  jsonb[];
    v_fila   jsonb;
BEGIN
    IF TG_OP <> 'DELETE' THEN
        v_filas := v_filas || to_jsonb(NEW);
    END IF;
    IF TG_OP = 'DELETE'
       OR (SELECT bool_or(to_jsonb(OLD) -> k IS DISTINCT FROM to_jsonb(NEW) -> k) FROM unnest(v_llaves) AS k) THEN
        v_filas := v_filas || to_jsonb(OLD);
    END IF;
    FOREACH v_fila IN ARRAY v_filas LOOP
        EXECUTE format('SELECT public.%I(%s) FROM jsonb_populate_record(NULL::%s, $1) AS r', TG_ARGV[0],
                       (SELECT string_agg('r.' || quote_ident(k), ', ') FROM unnest(v_llaves) WITH ORDINALITY AS u(k, i)),
                       TG_RELID::regclass)
          USING v_fila;
    END LOOP;
    RETURN NULL;
END $$;

-- Row trigger of a document's header that a login's own statement writes: who created it and when
-- are the session's login and the server's clock, whatever the statement sends, and stay as they
-- were on every change (other users' rights hang on the creator). Each kind of database attaches it
-- as "<table>_SESION", after the table's own checks (which may refuse the change in their words),
-- only for statements not run as the owner, whose functions write what the stores recorded.
CREATE OR REPLACE FUNCTION kvl_documento_de_sesion() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF TG_OP = 'INSERT' THEN
        NEW.USUARIO_CREACION := session_user;
        NEW.FECHA_CREACION := public.kvl_momento();
    ELSE
        NEW.USUARIO_CREACION := OLD.USUARIO_CREACION;
        NEW.FECHA_CREACION := OLD.FECHA_CREACION;
    END IF;
    RETURN NEW;
END $$;
