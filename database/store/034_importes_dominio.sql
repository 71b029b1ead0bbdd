-- The amounts, rates, percentages and quantities of an order's header and lines keep their rules on
-- a type of their own per column instead of on the table. A table's rules are read from the
-- catalogue and prepared again at every statement that writes the table, all of them whatever the
-- statement changes, and a till's order rewrites its header at each line and payment; a type's
-- rules are kept prepared by the server and checked only for the columns a statement writes.
-- Each rule keeps its name and expression, so a refused value is refused with the same message
-- (the one column of the type names the field).
DO $$
DECLARE
    r record;
BEGIN
    -- A trigger's column list or condition names the columns whose type changes; the functions'
    -- files, applied after this one, create them again as they stand.
    FOR r IN
        SELECT DISTINCT t.tgname, t.tgrelid::regclass AS tabla
          FROM pg_trigger t
          JOIN pg_depend d ON d.classid = 'pg_trigger'::regclass AND d.objid = t.oid
                          AND d.refclassid = 'pg_class'::regclass AND d.refobjid = t.tgrelid AND d.refobjsubid > 0
          JOIN pg_attribute a ON a.attrelid = t.tgrelid AND a.attnum = d.refobjsubid
         WHERE t.tgrelid IN ('pv_factura_enc'::regclass, 'pv_factura_det'::regclass)
           AND NOT t.tgisinternal
           AND a.atttypid = 'numeric'::regtype
    LOOP
        EXECUTE format('DROP TRIGGER %I ON %s', r.tgname, r.tabla);
    END LOOP;

    -- One statement a table: the table is rewritten once. The invoice number keeps its rule on the
    -- table: the view of invoice numbers both kinds of database share carries its type.
    FOR r IN
        SELECT k.conrelid::regclass AS tabla,
               string_agg(format('DROP CONSTRAINT %I, ALTER COLUMN %I TYPE %I', k.conname, a.attname, c.relname || '_' || a.attname),
                          ', ' ORDER BY a.attnum) AS cambios,
               array_agg(format('CREATE DOMAIN %I AS %s CONSTRAINT %I %s', c.relname || '_' || a.attname,
                                format_type(a.atttypid, a.atttypmod), k.conname,
                                regexp_replace(pg_get_constraintdef(k.oid), '\m' || a.attname || '\M', 'VALUE', 'g'))) AS dominios
          FROM pg_constraint k
          JOIN pg_class c ON c.oid = k.conrelid
          JOIN pg_attribute a ON a.attrelid = k.conrelid AND a.attnum = k.conkey[1]
         WHERE k.conrelid IN ('pv_factura_enc'::regclass, 'pv_factura_det'::regclass)
           AND k.contype = 'c'
           AND cardinality(k.conkey) = 1
           AND a.atttypid = 'numeric'::regtype
           AND a.attname <> 'numero_factura'
         GROUP BY k.conrelid
    LOOP
        FOR i IN 1 .. cardinality(r.dominios) LOOP
            EXECUTE r.dominios[i];
        END LOOP;
        EXECUTE format('ALTER TABLE %s %s', r.tabla, r.cambios);
    END LOOP;
END $$;
