-- A price names its currency and level by a code that shows something, as every code the store
-- keeps; the product and the unit already are those of a row of the product's units.
ALTER TABLE PV_LISTA_PRECIO
    ADD CONSTRAINT PV_LISTA_PRECIO_CODIGO_MONEDA_REQUERIDO CHECK (btrim(CODIGO_MONEDA) <> ''),
    ADD CONSTRAINT PV_LISTA_PRECIO_CODIGO_NIVEL_PRECIO_REQUERIDO CHECK (btrim(CODIGO_NIVEL_PRECIO) <> '');
