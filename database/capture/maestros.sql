-- The capture file's template "maestros.mdb": an SQLite database with these five tables, empty.
-- KVL_IN copies it byte for byte to the capture file of one document and writes into it by
-- column position, so the columns keep this order. Codes are text (a code "001" stays "001");
-- quantities, decimals and the new-product mark are numbers.

-- The warehouses that may be read; a warehouse is found by its barcode (empty when it has none).
CREATE TABLE IN_BODEGA (
    CODIGO_EMPRESA TEXT NOT NULL,
    CODIGO_BODEGA  TEXT NOT NULL,
    CODIGO_BARRAS  TEXT
);

-- The locations of those warehouses; a location is found by its barcode within the warehouse
-- read (its location code when it has no barcode).
CREATE TABLE IN_UBICACION (
    CODIGO_BODEGA TEXT NOT NULL,
    CODIGO_UBICA  TEXT NOT NULL,
    CODIGO_BARRAS TEXT
);
CREATE INDEX IN_UBICACION_BARRAS ON IN_UBICACION (CODIGO_BODEGA, CODIGO_BARRAS);

-- The products that may be read, one row per identifier a reading finds them by. NUEVO_PRODUCTO
-- is 1 for a product recorded during the capture and not yet created centrally, else 0.
CREATE TABLE IN_PRODUCTO (
    CODIGO_PRODUCTO      TEXT    NOT NULL,
    DESCRIPCION_PRODUCTO TEXT,
    CODIGO_IDENTIFICADOR TEXT,
    UNIDAD_SUGERIDA      TEXT,
    DECIMALES            INTEGER NOT NULL DEFAULT 0,
    NUEVO_PRODUCTO       INTEGER NOT NULL DEFAULT 0 CHECK (NUEVO_PRODUCTO IN (0, 1))
);
CREATE INDEX IN_PRODUCTO_IDENTIFICADOR ON IN_PRODUCTO (CODIGO_IDENTIFICADOR);
CREATE INDEX IN_PRODUCTO_CODIGO ON IN_PRODUCTO (CODIGO_PRODUCTO);

-- The units each product may be counted in.
CREATE TABLE IN_PRODUCTO_UM (
    CODIGO_PRODUCTO TEXT NOT NULL,
    CODIGO_UM       TEXT NOT NULL
);
CREATE INDEX IN_PRODUCTO_UM_PRODUCTO ON IN_PRODUCTO_UM (CODIGO_PRODUCTO);

-- The readings, written only by the off-line count program: the import adds CANTIDAD up per
-- warehouse, location, product and unit.
CREATE TABLE LECTURA_PRODUCTO (
    CODIGO_BODEGA        TEXT    NOT NULL,
    CODIGO_UBICACION     TEXT    NOT NULL,
    CODIGO_PRODUCTO      TEXT    NOT NULL,
    CODIGO_IDENTIFICADOR TEXT,
    CODIGO_UM            TEXT    NOT NULL,
    CANTIDAD             NUMERIC NOT NULL DEFAULT 0
);
CREATE INDEX LECTURA_PRODUCTO_GRUPO ON LECTURA_PRODUCTO (CODIGO_BODEGA, CODIGO_UBICACION, CODIGO_PRODUCTO, CODIGO_UM);
