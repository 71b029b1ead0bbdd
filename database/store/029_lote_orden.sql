-- The order the store's batches were prepared in: a store's end of day sends its last batch again
-- when the centre has not consumed it, and two batches can be prepared within one second.
ALTER TABLE PV_LOTE_ENVIO ADD COLUMN ORDEN_LOTE bigint GENERATED ALWAYS AS IDENTITY;
ALTER TABLE PV_LOTE_ENVIO ADD CONSTRAINT PV_LOTE_ENVIO_ORDEN UNIQUE (ORDEN_LOTE);

-- The line of its file each staged start-of-day row came from, which the job writes as it loads
-- the file: a row the copies refuse is named by it.
DO $$
DECLARE
    v_tabla text;
BEGIN
    FOR v_tabla IN SELECT c.relname FROM pg_class c
                    WHERE c.relnamespace = 'public'::regnamespace AND c.relkind = 'r' AND c.relname LIKE 'tm\_pv\_%'
                    ORDER BY 1 LOOP
        EXECUTE format('ALTER TABLE %I ADD COLUMN LINEA_ARCHIVO integer', v_tabla);
    END LOOP;
END $$;
