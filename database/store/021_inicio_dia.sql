-- The store copies that only the start of day fills, and the marks it needs to keep the store's
-- own range numbers. Like every copy the start of day empties and reloads, the two copies carry
-- no foreign key: their rows arrive as the central office has them.

-- The company's picture, as the central company maintenance keeps it; one row per company.
CREATE TABLE PV_EMPRESA_IMAGEN (
    CODIGO_EMPRESA char(5) NOT NULL PRIMARY KEY,
    -- JPG, BMP, WMF or TIF.
    TIPO_ARCHIVO   char(3) NOT NULL,
    IMAGEN         bytea   NOT NULL
);

-- The subcodes of the active products: a blank barcode or level stays as it arrives.
CREATE TABLE PV_PRODUCTO_SUBCODIGO (
    CODIGO_EMPRESA     char(5)     NOT NULL,
    CODIGO_PRODUCTO    varchar(30) NOT NULL,
    SUBCODIGO_PRODUCTO char(25)    NOT NULL CHECK (btrim(SUBCODIGO_PRODUCTO) <> ''),
    SUBCODIGO_BARRAS   char(30),
    SUBCODIGO_N1       char(5),
    SUBCODIGO_N2       char(5),
    SUBCODIGO_N3       char(5),
    SUBCODIGO_N4       char(5),
    SUBCODIGO_N5       char(5),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_PRODUCTO, SUBCODIGO_PRODUCTO)
);

-- A range whose current number the store lowered on purpose (the series form lets it be edited
-- only with the ULT switch on). The start of day keeps such a number against a higher one from
-- the central office until the central office has caught up with it; otherwise a range's number
-- never goes back. Not a copy: the start of day does not empty it.
CREATE TABLE PV_SERIE_CORRELATIVO_BAJADO (
    CODIGO_EMPRESA  char(5) NOT NULL,
    CODIGO_SUCURSAL char(5) NOT NULL,
    CODIGO_SERIE    char(3) NOT NULL,
    SECUENCIA       integer NOT NULL,
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA)
);
