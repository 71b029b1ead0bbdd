-- The lines of a price list without a price, which the start of day counts and leaves out of a
-- store's price file: found by their list without reading the list's other lines. The column
-- forbids them now, so the index stays empty unless older lines are loaded.
CREATE INDEX GN_LISTA_PRECIO_DET_SIN_PRECIO ON GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA)
    WHERE PRECIO_VENTA IS NULL;
