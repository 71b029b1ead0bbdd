-- The company's card issuers and price levels. Taxes, currencies and payment conditions were
-- defined with the tables that read them (006, 009) and already hold what their forms need.

-- The issuers of the credit cards the company accepts; card payments name one by its code.
CREATE TABLE GN_EMISOR_TC (
    CODIGO_EMPRESA           char(5)     NOT NULL REFERENCES GN_EMPRESA,
    CODIGO_EMISOR            char(5)     NOT NULL CHECK (btrim(CODIGO_EMISOR) <> ''),
    DESCRIPCION_EMISOR       varchar(80) NOT NULL CHECK (btrim(DESCRIPCION_EMISOR) <> ''),
    DESCRIPCION_CORTA_EMISOR varchar(20),
    ESTADO_EMISOR            char(1)     NOT NULL DEFAULT 'A' CHECK (ESTADO_EMISOR IN ('A', 'I')),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_EMISOR)
);

-- The levels of the price lists. A lower hierarchy is a better level; an optional range of
-- quantities sold lets the pricing procedures choose the level by quantity. Neither end of the
-- range depends on the other (either may be given alone).
CREATE TABLE GN_NIVEL_PRECIO (
    CODIGO_EMPRESA           char(5)       NOT NULL REFERENCES GN_EMPRESA,
    CODIGO_NIVEL_PRECIO      char(5)       NOT NULL CHECK (btrim(CODIGO_NIVEL_PRECIO) <> ''),
    DESCRIPCION_NIVEL_PRECIO varchar(80)   NOT NULL CHECK (btrim(DESCRIPCION_NIVEL_PRECIO) <> ''),
    DESCRIPCION_CORTA_NIVEL  varchar(20),
    JERARQUIA_NIVEL          smallint      NOT NULL CHECK (JERARQUIA_NIVEL BETWEEN 0 AND 255),
    CANTIDAD_INICIAL         numeric(15,5) CHECK (CANTIDAD_INICIAL > 0),
    CANTIDAD_FINAL           numeric(15,5) CHECK (CANTIDAD_FINAL > 0),
    ESTADO_NIVEL_PRECIO      char(1)       NOT NULL DEFAULT 'A' CHECK (ESTADO_NIVEL_PRECIO IN ('A', 'I')),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO)
);

-- The price-level catalogue lists the levels by hierarchy.
CREATE INDEX GN_NIVEL_PRECIO_JERARQUIA ON GN_NIVEL_PRECIO (CODIGO_EMPRESA, JERARQUIA_NIVEL);
