-- How a company classifies its products: types, subcode types, brands with their colours,
-- families with their subfamilies, and value types with their ordered values.

CREATE TABLE IN_TIPO_PRODUCTO (
    CODIGO_EMPRESA              char(5)     NOT NULL REFERENCES GN_EMPRESA,
    CODIGO_TIPO_PROD            char(5)     NOT NULL CHECK (btrim(CODIGO_TIPO_PROD) <> ''),
    DESCRIPCION_TIPO_PROD       varchar(80) NOT NULL CHECK (btrim(DESCRIPCION_TIPO_PROD) <> ''),
    DESCRIPCION_CORTA_TIPO_PROD varchar(20),
    DECIMAL_EN_CANTIDAD         smallint    NOT NULL DEFAULT 0 CHECK (DECIMAL_EN_CANTIDAD BETWEEN 0 AND 5),
    DECIMAL_EN_PRECIO           smallint    NOT NULL DEFAULT 2 CHECK (DECIMAL_EN_PRECIO BETWEEN 0 AND 5),
    -- P product, S service.
    TIPO_PRODUCTO               char(1)     NOT NULL DEFAULT 'P' CHECK (TIPO_PRODUCTO IN ('P', 'S')),
    -- N normal, E seasonal (left out of purchase suggestions).
    TIPO_VENTA_PRODUCTO         char(1)     NOT NULL DEFAULT 'N' CHECK (TIPO_VENTA_PRODUCTO IN ('N', 'E')),
    ESTADO_TIPO_PROD            char(1)     NOT NULL DEFAULT 'A' CHECK (ESTADO_TIPO_PROD IN ('A', 'I')),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_TIPO_PROD)
);

-- How the variants of a product are made: NO none, NS serial number, CO up to five levels, each
-- a colour (C), free text (L) or a value of a value type (V, NIVELn names the type).
CREATE TABLE IN_TIPO_SUBCODIGO (
    CODIGO_EMPRESA             char(5)     NOT NULL REFERENCES GN_EMPRESA,
    CODIGO_TIPO_SUBCODIGO      char(5)     NOT NULL CHECK (btrim(CODIGO_TIPO_SUBCODIGO) <> ''),
    DESCRIPCION_TIPO_SUBCODIGO varchar(80) NOT NULL CHECK (btrim(DESCRIPCION_TIPO_SUBCODIGO) <> ''),
    TIPO_SUBCODIGO             char(2)     NOT NULL DEFAULT 'NO' CHECK (TIPO_SUBCODIGO IN ('NO', 'CO', 'NS')),
    -- M masculine, F feminine, U unisex, a blank for none.
    GENERO                     char(1)     NOT NULL DEFAULT ' ' CHECK (GENERO IN ('M', 'F', 'U', ' ')),
    TPO_NIVEL1                 char(1)     CHECK (TPO_NIVEL1 IN ('C', 'L', 'V')),
    NIVEL1                     varchar(5),
    TPO_NIVEL2                 char(1)     CHECK (TPO_NIVEL2 IN ('C', 'L', 'V')),
    NIVEL2                     varchar(5),
    TPO_NIVEL3                 char(1)     CHECK (TPO_NIVEL3 IN ('C', 'L', 'V')),
    NIVEL3                     varchar(5),
    TPO_NIVEL4                 char(1)     CHECK (TPO_NIVEL4 IN ('C', 'L', 'V')),
    NIVEL4                     varchar(5),
    TPO_NIVEL5                 char(1)     CHECK (TPO_NIVEL5 IN ('C', 'L', 'V')),
    NIVEL5                     varchar(5),
    ESTADO_TIPO_SUBCODIGO      char(1)     NOT NULL DEFAULT 'A' CHECK (ESTADO_TIPO_SUBCODIGO IN ('A', 'I')),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO)
);

CREATE TABLE IN_MARCA (
    CODIGO_EMPRESA          char(5)     NOT NULL REFERENCES GN_EMPRESA,
    CODIGO_MARCA            char(5)     NOT NULL CHECK (btrim(CODIGO_MARCA) <> ''),
    DESCRIPCION_MARCA       varchar(80) NOT NULL CHECK (btrim(DESCRIPCION_MARCA) <> ''),
    DESCRIPCION_CORTA_MARCA varchar(20),
    ESTADO_MARCA            char(1)     NOT NULL DEFAULT 'A' CHECK (ESTADO_MARCA IN ('A', 'I')),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_MARCA)
);

-- A brand's own colours, each bound to one of the company's standard colours; the short
-- description is what product subcodes show.
CREATE TABLE IN_MARCA_COLOR (
    CODIGO_EMPRESA          char(5)     NOT NULL,
    CODIGO_MARCA            char(5)     NOT NULL,
    CODIGO_COLOR            char(5)     NOT NULL CHECK (btrim(CODIGO_COLOR) <> ''),
    DESCRIPCION_COLOR       varchar(80) NOT NULL CHECK (btrim(DESCRIPCION_COLOR) <> ''),
    DESCRIPCION_CORTA_COLOR varchar(20),
    CODIGO_COLOR_STD        char(5)     NOT NULL,
    ESTADO_COLOR            char(1)     NOT NULL DEFAULT 'A' CHECK (ESTADO_COLOR IN ('A', 'I')),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_MARCA, CODIGO_COLOR),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_MARCA) REFERENCES IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_COLOR_STD) REFERENCES GN_COLOR (CODIGO_EMPRESA, CODIGO_COLOR_STD)
);

CREATE INDEX IN_MARCA_COLOR_STD ON IN_MARCA_COLOR (CODIGO_EMPRESA, CODIGO_COLOR_STD);

CREATE TABLE IN_FAMILIA (
    CODIGO_EMPRESA            char(5)     NOT NULL REFERENCES GN_EMPRESA,
    CODIGO_FAMILIA            char(5)     NOT NULL CHECK (btrim(CODIGO_FAMILIA) <> ''),
    DESCRIPCION_FAMILIA       varchar(80) NOT NULL CHECK (btrim(DESCRIPCION_FAMILIA) <> ''),
    DESCRIPCION_CORTA_FAMILIA varchar(20),
    ESTADO_FAMILIA            char(1)     NOT NULL DEFAULT 'A' CHECK (ESTADO_FAMILIA IN ('A', 'I')),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_FAMILIA)
);

CREATE TABLE IN_SUBFAMILIA (
    CODIGO_EMPRESA               char(5)     NOT NULL,
    CODIGO_FAMILIA               char(5)     NOT NULL,
    CODIGO_SUBFAMILIA            char(5)     NOT NULL CHECK (btrim(CODIGO_SUBFAMILIA) <> ''),
    DESCRIPCION_SUBFAMILIA       varchar(80) NOT NULL CHECK (btrim(DESCRIPCION_SUBFAMILIA) <> ''),
    DESCRIPCION_CORTA_SUBFAMILIA varchar(20),
    ESTADO_SUBFAMILIA            char(1)     NOT NULL DEFAULT 'A' CHECK (ESTADO_SUBFAMILIA IN ('A', 'I')),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_FAMILIA) REFERENCES IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA)
);

-- A value type (sizes, say) and its values in the order the product forms offer them. The
-- position is the key; a value's code appears once per type.
CREATE TABLE IN_TIPO_VALOR (
    CODIGO_EMPRESA         char(5)     NOT NULL REFERENCES GN_EMPRESA,
    CODIGO_TIPO_VALOR      char(5)     NOT NULL CHECK (btrim(CODIGO_TIPO_VALOR) <> ''),
    DESCRIPCION_TIPO_VALOR varchar(80) NOT NULL CHECK (btrim(DESCRIPCION_TIPO_VALOR) <> ''),
    TITULO_VALOR           varchar(20) NOT NULL CHECK (btrim(TITULO_VALOR) <> ''),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_TIPO_VALOR)
);

CREATE TABLE IN_VALOR_SUBCODIGO (
    CODIGO_EMPRESA    char(5)     NOT NULL,
    CODIGO_TIPO_VALOR char(5)     NOT NULL,
    SECUENCIA_VALOR   integer     NOT NULL CHECK (SECUENCIA_VALOR > 0),
    VALOR_SUBCODIGO   char(5)     NOT NULL CHECK (btrim(VALOR_SUBCODIGO) <> ''),
    DESCRIPCION_VALOR varchar(80) NOT NULL CHECK (btrim(DESCRIPCION_VALOR) <> ''),
    ESTADO_VALOR      char(1)     NOT NULL DEFAULT 'A' CHECK (ESTADO_VALOR IN ('A', 'I')),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_TIPO_VALOR, SECUENCIA_VALOR),
    UNIQUE (CODIGO_EMPRESA, CODIGO_TIPO_VALOR, VALOR_SUBCODIGO),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_TIPO_VALOR) REFERENCES IN_TIPO_VALOR (CODIGO_EMPRESA, CODIGO_TIPO_VALOR)
);
