-- The quantities of the reservations, the stock of the locations and warehouses, and the entry
-- sequence counter keep their single-column rules on a type per column, as the order's header and
-- lines do since 034 and 035: a till's sale writes a reservation and moves its location's and its
-- warehouse's stock for every line, and again as it is invoiced, and each of those writes read and
-- prepared again every rule left on its table. Each rule keeps its name and expression, so a
-- refused value reads as before (the one column of the type names the field). The keys' columns
-- keep their rules on the table.
DO $$
DECLARE
    v_tabla   regclass;
    v_cambios text;
    k         record;
BEGIN
    FOREACH v_tabla IN ARRAY ARRAY['pv_factura_reserva', 'pv_ubicacion_producto', 'pv_bodega_producto',
                                   'pv_factura_secuencia']::regclass[] LOOP
        v_cambios := NULL;
        FOR k IN
            SELECT r.oid, r.conname, a.attname, format_type(a.atttypid, a.atttypmod) AS base,
                   v_tabla::text || '_' || a.attname AS tipo
              FROM pg_constraint r
              JOIN pg_attribute a ON a.attrelid = r.conrelid AND a.attnum = r.conkey[1]
             WHERE r.conrelid = v_tabla AND r.contype = 'c' AND cardinality(r.conkey) = 1
               AND NOT EXISTS (SELECT 1 FROM pg_constraint p
                                WHERE p.conrelid = v_tabla AND p.contype = 'p' AND a.attnum = ANY (p.conkey))
             ORDER BY a.attnum
        LOOP
            EXECUTE format('CREATE DOMAIN %I AS %s CONSTRAINT %I %s', k.tipo, k.base, k.conname,
                           regexp_replace(pg_get_constraintdef(k.oid), '\m' || k.attname || '\M', 'VALUE', 'g'));
            v_cambios := concat_ws(', ', v_cambios,
                                   format('DROP CONSTRAINT %I, ALTER COLUMN %I TYPE %I', k.conname, k.attname, k.tipo));
        END LOOP;
        -- One statement a table: the table is read once.
        IF v_cambios IS NOT NULL THEN
            EXECUTE format('ALTER TABLE %s %s', v_tabla, v_cambios);
        END IF;
    END LOOP;
END $$;
