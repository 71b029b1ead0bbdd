-- The start of day sends the prices of every product but the units of the active ones only, an
-- add-on may be a product no longer active, and the drawers of every till of the branch but only
-- the active tills: a price or an add-on may name a unit, a drawer a till, that the store does not
-- hold. These copies keep no key to them, or one such row would stop every start of day.
DO $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT conrelid::regclass AS tabla, conname
               FROM pg_constraint
              WHERE contype = 'f'
                AND ((confrelid = 'pv_producto_um'::regclass
                      AND conrelid IN ('pv_lista_precio'::regclass, 'pv_producto_asociado'::regclass))
                  OR (confrelid = 'pv_punto_venta'::regclass AND conrelid = 'pv_punto_venta_gaveta'::regclass)) LOOP
        EXECUTE format('ALTER TABLE %s DROP CONSTRAINT %I', r.tabla, r.conname);
    END LOOP;
END $$;
