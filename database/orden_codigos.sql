-- Codes keep the byte order they always had while the database's text follows Spanish order:
-- every code column gets the collation "C". A code column is a text column of a key (primary,
-- unique or foreign, either end), one named like such a column in another table, or one named as
-- the system names codes (CODIGO_..., COD_..., SUBCODIGO_..., TMOV_...). Run by kvl-db on every
-- create and upgrade after the table files, as the owner: a column already in "C" is left alone,
-- so a later table file's codes are taken too. Views, triggers with a condition and SQL-bodied
-- functions that name a column being changed are made again as they were around the change (the
-- server refuses to change a column under them).
DO $$
DECLARE
    v_codigo oid;
    r        record;
    v_disparador record;
    v_vistas text[] := '{}';
    v_vistas_oid oid[] := '{}';
    v_disparadores text[] := '{}';
    v_funciones text[] := '{}';
    v_sentencia text;
BEGIN
    v_codigo := 'pg_catalog."C"'::regcollation;
    CREATE TEMP TABLE kvl_columna_codigo ON COMMIT DROP AS
    WITH llaves AS (
        SELECT k.conrelid AS tabla, unnest(k.conkey) AS columna FROM pg_constraint k WHERE k.contype IN ('p', 'u', 'f')
        UNION
        SELECT k.confrelid, unnest(k.confkey) FROM pg_constraint k WHERE k.contype = 'f'),
    nombres AS (
        SELECT DISTINCT a.attname FROM llaves l
          JOIN pg_class c ON c.oid = l.tabla AND c.relnamespace = 'public'::regnamespace
          JOIN pg_attribute a ON a.attrelid = l.tabla AND a.attnum = l.columna)
    SELECT c.oid AS tabla, a.attnum AS columna, a.attname AS nombre, format_type(a.atttypid, a.atttypmod) AS tipo
      FROM pg_class c
      JOIN pg_attribute a ON a.attrelid = c.oid
      JOIN pg_type t ON t.oid = a.atttypid
     WHERE c.relnamespace = 'public'::regnamespace AND c.relkind IN ('r', 'p') AND NOT c.relispartition
       AND a.attnum > 0 AND NOT a.attisdropped
       -- A column of a type of its own (the rules of a column kept on its type) is a text column too.
       AND CASE WHEN t.typtype = 'd' THEN t.typbasetype ELSE a.atttypid END
           IN ('text'::regtype, 'varchar'::regtype, 'bpchar'::regtype)
       AND a.attcollation <> v_codigo
       AND (a.attname IN (SELECT attname FROM nombres) OR a.attname ~ '^(codigo|cod|subcodigo|tmov)_');
    IF NOT EXISTS (SELECT 1 FROM kvl_columna_codigo) THEN
        RETURN;
    END IF;

    -- What names those columns, and the views built on those views.
    FOR r IN
        WITH RECURSIVE vistas AS (
            SELECT DISTINCT w.ev_class AS vista
              FROM pg_depend d
              JOIN pg_rewrite w ON d.classid = 'pg_rewrite'::regclass AND w.oid = d.objid
              JOIN kvl_columna_codigo k ON d.refclassid = 'pg_class'::regclass AND d.refobjid = k.tabla
                                       AND d.refobjsubid = k.columna
             WHERE w.ev_class <> k.tabla
            UNION
            SELECT w.ev_class
              FROM vistas v
              JOIN pg_depend d ON d.refclassid = 'pg_class'::regclass AND d.refobjid = v.vista
              JOIN pg_rewrite w ON d.classid = 'pg_rewrite'::regclass AND w.oid = d.objid
             WHERE w.ev_class <> v.vista)
        SELECT DISTINCT c.oid, c.oid::regclass AS nombre, c.reloptions, pg_get_viewdef(c.oid) AS definicion
          FROM vistas v JOIN pg_class c ON c.oid = v.vista
         ORDER BY c.oid
    LOOP
        v_vistas_oid := v_vistas_oid || r.oid;
        v_vistas := v_vistas || format('CREATE VIEW %s%s AS %s', r.nombre,
                                       CASE WHEN r.reloptions IS NULL THEN ''
                                            ELSE ' WITH (' || array_to_string(r.reloptions, ', ') || ')' END,
                                       r.definicion);
    END LOOP;
    FOR r IN
        SELECT DISTINCT d.classid, d.objid
          FROM pg_depend d
          JOIN kvl_columna_codigo k ON d.refclassid = 'pg_class'::regclass AND d.refobjid = k.tabla
                                   AND d.refobjsubid = k.columna
         WHERE d.classid IN ('pg_trigger'::regclass, 'pg_proc'::regclass)
         ORDER BY d.classid, d.objid
    LOOP
        IF r.classid = 'pg_proc'::regclass THEN
            v_funciones := v_funciones || pg_get_functiondef(r.objid);
            EXECUTE format('DROP FUNCTION %s', r.objid::regprocedure);
            CONTINUE;
        END IF;
        SELECT t.tgrelid::regclass AS tabla, t.tgname, t.tgenabled INTO v_disparador FROM pg_trigger t WHERE t.oid = r.objid;
        v_disparadores := v_disparadores || pg_get_triggerdef(r.objid);
        IF v_disparador.tgenabled <> 'O' THEN
            v_disparadores := v_disparadores || format('ALTER TABLE %s %s TRIGGER %I', v_disparador.tabla,
                CASE v_disparador.tgenabled WHEN 'D' THEN 'DISABLE' WHEN 'R' THEN 'ENABLE REPLICA' ELSE 'ENABLE ALWAYS' END,
                v_disparador.tgname);
        END IF;
        EXECUTE format('DROP TRIGGER %I ON %s', v_disparador.tgname, v_disparador.tabla);
    END LOOP;
    FOR r IN SELECT v::regclass AS nombre FROM unnest(v_vistas_oid) v ORDER BY v DESC LOOP
        EXECUTE format('DROP VIEW %s', r.nombre);
    END LOOP;

    FOR r IN
        SELECT tabla::regclass AS tabla,
               string_agg(format('ALTER COLUMN %I TYPE %s COLLATE pg_catalog."C"', nombre, tipo), ', ') AS cambios
          FROM kvl_columna_codigo GROUP BY tabla ORDER BY tabla
    LOOP
        EXECUTE format('ALTER TABLE %s %s', r.tabla, r.cambios);
    END LOOP;

    FOREACH v_sentencia IN ARRAY v_funciones || v_vistas || v_disparadores LOOP
        EXECUTE v_sentencia;
    END LOOP;
END
$$;
