-- The key columns of an order's header, lines and reservations, its invoice number and the keys of
-- the entry sequence counter keep their single-column rules on a type per column too, as every
-- other column of those tables does since 034 to 036: a sale writes its header ten times, each line
-- twice and each reservation once, and each write read and prepared again every rule left on its
-- table, though no write of a sale changes a key. Each rule keeps its name and expression, so a
-- refused value reads as before, and each column keeps its collation (codes keep their byte
-- order). The rules that relate several columns stay on the tables.
DO $$
DECLARE
    v_tabla    regclass;
    v_columnas text[];
    v_cambios  text;
    r          record;
BEGIN
    -- The view of invoice numbers shows the header's key and number; the functions' files, applied
    -- after this one, make it again.
    DROP VIEW IF EXISTS public.kvl_factura_numero;
    FOREACH v_tabla IN ARRAY ARRAY['pv_factura_enc', 'pv_factura_det', 'pv_factura_reserva',
                                   'pv_factura_secuencia']::regclass[] LOOP
        SELECT array_agg(a.attname::text)
          INTO v_columnas
          FROM pg_constraint k
          JOIN pg_attribute a ON a.attrelid = k.conrelid AND a.attnum = k.conkey[1]
         WHERE k.conrelid = v_tabla AND k.contype = 'c' AND cardinality(k.conkey) = 1;
        CONTINUE WHEN v_columnas IS NULL;

        -- A trigger whose column list or condition names one of them goes; the functions' files
        -- create it again as it stands.
        FOR r IN
            SELECT DISTINCT t.tgname
              FROM pg_trigger t
              JOIN pg_depend d ON d.classid = 'pg_trigger'::regclass AND d.objid = t.oid
                              AND d.refobjid = t.tgrelid AND d.refobjsubid > 0
              JOIN pg_attribute a ON a.attrelid = t.tgrelid AND a.attnum = d.refobjsubid
             WHERE t.tgrelid = v_tabla AND NOT t.tgisinternal AND a.attname = ANY (v_columnas)
        LOOP
            EXECUTE format('DROP TRIGGER %I ON %s', r.tgname, v_tabla);
        END LOOP;

        v_cambios := NULL;
        FOR r IN
            SELECT k.oid, k.conname, a.attname, format_type(a.atttypid, a.atttypmod) AS base,
                   v_tabla::text || '_' || a.attname AS tipo,
                   CASE WHEN a.attcollation <> 0 THEN ' COLLATE ' || a.attcollation::regcollation::text ELSE '' END AS orden
              FROM pg_constraint k
              JOIN pg_attribute a ON a.attrelid = k.conrelid AND a.attnum = k.conkey[1]
             WHERE k.conrelid = v_tabla AND k.contype = 'c' AND cardinality(k.conkey) = 1
             ORDER BY a.attnum
        LOOP
            EXECUTE format('CREATE DOMAIN %I AS %s CONSTRAINT %I %s', r.tipo, r.base, r.conname,
                           regexp_replace(pg_get_constraintdef(r.oid), '\m' || r.attname || '\M', 'VALUE', 'g'));
            v_cambios := concat_ws(', ', v_cambios, format('DROP CONSTRAINT %I, ALTER COLUMN %I TYPE %I%s', r.conname,
                                                           r.attname, r.tipo, r.orden));
        END LOOP;
        -- One statement a table: the table is rewritten once.
        EXECUTE format('ALTER TABLE %s %s', v_tabla, v_cambios);
    END LOOP;
END $$;
