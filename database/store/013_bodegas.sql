-- The store's copies of its company's warehouses with their locations, and of the stock per
-- warehouse and per location. The start of day empties and reloads them from the central office;
-- what the store changes in between lasts until then. Column types are those of the central
-- originals.

-- BODEGA_DEL_PUNTO 1: a warehouse the store's tills sell from and take returns into; 0: another
-- warehouse of the company, whose stock the product enquiry still shows.
CREATE TABLE PV_BODEGA (
    CODIGO_EMPRESA     char(5)     NOT NULL,
    CODIGO_BODEGA      char(5)     NOT NULL
        CHECK (btrim(CODIGO_BODEGA) <> '' AND CODIGO_BODEGA = upper(CODIGO_BODEGA)),
    DESCRIPCION_BODEGA varchar(80) NOT NULL CHECK (btrim(DESCRIPCION_BODEGA) <> ''),
    RESPONSABLE_BODEGA varchar(80),
    CODIGO_BARRAS      varchar(30),
    BODEGA_DEL_PUNTO   smallint    NOT NULL DEFAULT 0 CHECK (BODEGA_DEL_PUNTO IN (0, 1)),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_BODEGA)
);

CREATE TABLE PV_UBICACION (
    CODIGO_EMPRESA    char(5)     NOT NULL,
    CODIGO_BODEGA     char(5)     NOT NULL,
    CODIGO_UBICA      varchar(10) NOT NULL
        CHECK (btrim(CODIGO_UBICA) <> '' AND CODIGO_UBICA = upper(btrim(CODIGO_UBICA))),
    DESCRIPCION_UBICA varchar(80) NOT NULL CHECK (btrim(DESCRIPCION_UBICA) <> ''),
    CODIGO_BARRAS     varchar(30),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_BODEGA) REFERENCES PV_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA)
);

-- Stock in stock units as the central office had it at the start of day, changed since by the
-- till's own documents. No key ties it to the warehouses or the products: each table is emptied
-- and reloaded on its own, and stock of a warehouse the store does not keep still counts in the
-- product's total.
CREATE TABLE PV_BODEGA_PRODUCTO (
    CODIGO_EMPRESA  char(5)       NOT NULL,
    CODIGO_BODEGA   char(5)       NOT NULL,
    CODIGO_PRODUCTO varchar(30)   NOT NULL,
    DISPONIBLE_BP   numeric(15,5) NOT NULL DEFAULT 0 CONSTRAINT PV_BODEGA_PRODUCTO_DISPONIBLE_BP_NUMERO CHECK (DISPONIBLE_BP <> 'NaN'),
    RESERVA_BP      numeric(15,5) NOT NULL DEFAULT 0 CONSTRAINT PV_BODEGA_PRODUCTO_RESERVA_BP_NUMERO CHECK (RESERVA_BP <> 'NaN'),
    TRANSITO_BP     numeric(15,5) NOT NULL DEFAULT 0 CONSTRAINT PV_BODEGA_PRODUCTO_TRANSITO_BP_NUMERO CHECK (TRANSITO_BP <> 'NaN'),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO)
);
CREATE INDEX PV_BODEGA_PRODUCTO_PRODUCTO ON PV_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO);

CREATE TABLE PV_UBICACION_PRODUCTO (
    CODIGO_EMPRESA  char(5)       NOT NULL,
    CODIGO_BODEGA   char(5)       NOT NULL,
    CODIGO_UBICA    varchar(10)   NOT NULL,
    CODIGO_PRODUCTO varchar(30)   NOT NULL,
    DISPONIBLE_UP   numeric(15,5) NOT NULL DEFAULT 0 CONSTRAINT PV_UBICACION_PRODUCTO_DISPONIBLE_UP_NUMERO CHECK (DISPONIBLE_UP <> 'NaN'),
    RESERVA_UP      numeric(15,5) NOT NULL DEFAULT 0 CONSTRAINT PV_UBICACION_PRODUCTO_RESERVA_UP_NUMERO CHECK (RESERVA_UP <> 'NaN'),
    TRANSITO_UP     numeric(15,5) NOT NULL DEFAULT 0 CONSTRAINT PV_UBICACION_PRODUCTO_TRANSITO_UP_NUMERO CHECK (TRANSITO_UP <> 'NaN'),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO)
);
CREATE INDEX PV_UBICACION_PRODUCTO_PRODUCTO ON PV_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO);
