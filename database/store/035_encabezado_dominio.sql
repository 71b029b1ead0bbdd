-- The order header's codes, state, date and counters keep their single-column rules on a type per
-- column, as its amounts do since 034: a till's sale writes the header ten times, and each write
-- read and prepared again every rule left on the table. Each rule keeps its name and expression,
-- so a refused value reads as before (the one column of the type names the field). The key's
-- columns (every other table of the order refers to them) and the invoice number keep their rules
-- on the table: the view of invoice numbers both kinds of database share carries their types.
DO $$
DECLARE
    v_columnas text[];
    v_cambios  text;
    v_tipo     text;
    r          record;
BEGIN
    SELECT array_agg(a.attname::text ORDER BY a.attnum)
      INTO v_columnas
      FROM pg_constraint k
      JOIN pg_attribute a ON a.attrelid = k.conrelid AND a.attnum = k.conkey[1]
     WHERE k.conrelid = 'pv_factura_enc'::regclass AND k.contype = 'c' AND cardinality(k.conkey) = 1
       AND a.attnum <> ALL ((SELECT conkey FROM pg_constraint WHERE conrelid = k.conrelid AND contype = 'p')::int2[])
       AND a.attname <> 'numero_factura';

    -- A trigger whose column list or condition names one of them goes; the functions' files,
    -- applied after this one, create it again as it stands.
    FOR r IN
        SELECT DISTINCT t.tgname
          FROM pg_trigger t
          JOIN pg_depend d ON d.classid = 'pg_trigger'::regclass AND d.objid = t.oid
                          AND d.refobjid = t.tgrelid AND d.refobjsubid > 0
          JOIN pg_attribute a ON a.attrelid = t.tgrelid AND a.attnum = d.refobjsubid
         WHERE t.tgrelid = 'pv_factura_enc'::regclass AND NOT t.tgisinternal AND a.attname = ANY (v_columnas)
    LOOP
        EXECUTE format('DROP TRIGGER %I ON pv_factura_enc', r.tgname);
    END LOOP;

    FOR r IN
        SELECT k.conname, k.oid, a.attname, format_type(a.atttypid, a.atttypmod) AS base
          FROM pg_constraint k
          JOIN pg_attribute a ON a.attrelid = k.conrelid AND a.attnum = k.conkey[1]
         WHERE k.conrelid = 'pv_factura_enc'::regclass AND k.contype = 'c' AND cardinality(k.conkey) = 1
           AND a.attname = ANY (v_columnas)
    LOOP
        v_tipo := 'pv_factura_enc_' || r.attname;
        EXECUTE format('CREATE DOMAIN %I AS %s CONSTRAINT %I %s', v_tipo, r.base, r.conname,
                       regexp_replace(pg_get_constraintdef(r.oid), '\m' || r.attname || '\M', 'VALUE', 'g'));
        v_cambios := concat_ws(', ', v_cambios, format('DROP CONSTRAINT %I, ALTER COLUMN %I TYPE %I', r.conname, r.attname, v_tipo));
    END LOOP;
    -- One statement: the table is rewritten once.
    IF v_cambios IS NOT NULL THEN
        EXECUTE 'ALTER TABLE pv_factura_enc ' || v_cambios;
    END IF;
END $$;
