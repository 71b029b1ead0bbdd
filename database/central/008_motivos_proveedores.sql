-- Reason codes and suppliers of each company, and the movement types and sellers that the general
-- pick lists offer.

-- Reasons that documents record for a cancellation, an annulment or the state of returned goods;
-- each belongs to one of six fixed classes.
CREATE TABLE GN_MOTIVO (
    CODIGO_EMPRESA     char(5)     NOT NULL REFERENCES GN_EMPRESA,
    TIPO_MOTIVO        char(5)     NOT NULL
        CHECK (TIPO_MOTIVO IN ('TRASB', 'TOMAF', 'SOLVT', 'ANFAC', 'ANDEV', 'ESTME')),
    -- Typed in capitals; documents store it as their reason.
    VALOR_MOTIVO       char(5)     NOT NULL CHECK (btrim(VALOR_MOTIVO) <> '' AND VALOR_MOTIVO = upper(VALOR_MOTIVO)),
    DESCRIPCION_MOTIVO varchar(80) NOT NULL CHECK (btrim(DESCRIPCION_MOTIVO) <> ''),
    ESTADO_MOTIVO      char(1)     NOT NULL DEFAULT 'A' CHECK (ESTADO_MOTIVO IN ('A', 'I')),
    PRIMARY KEY (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO)
);

-- Suppliers of each company. The code is a whole number of up to ten digits (at most 2147483647):
-- forms send it quoted, the product and receipt forms compare it with plain numbers, and an
-- integer column answers both. The payment condition and the currency are codes of the company's
-- catalogues; the currency table exists already and keeps its rows while suppliers use them, the
-- payment conditions come later and are checked by abc_GN_PROVEEDOR.
CREATE TABLE GN_PROVEEDOR (
    CODIGO_EMPRESA              char(5)       NOT NULL REFERENCES GN_EMPRESA,
    CODIGO_PROVEEDOR            integer       NOT NULL CHECK (CODIGO_PROVEEDOR >= 0),
    DESCRIPCION_PROVEEDOR       varchar(80)   NOT NULL CHECK (btrim(DESCRIPCION_PROVEEDOR) <> ''),
    DESCRIPCION_CORTA_PROVEEDOR varchar(20),
    -- No program writes it: it starts at 0 and only the database may move it.
    SALDO_PROVEEDOR             numeric(19,4) NOT NULL DEFAULT 0,
    CODIGO_CONDICION            char(5)       NOT NULL,
    CODIGO_MONEDA               char(5)       NOT NULL,
    ESTADO_PROVEEDOR            char(1)       NOT NULL DEFAULT 'A' CHECK (ESTADO_PROVEEDOR IN ('A', 'I')),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_PROVEEDOR),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_MONEDA) REFERENCES GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA)
);

-- Kinds of stock entry and exit that inventory movements are numbered and posted under.
CREATE TABLE IN_TIPO_MOVIMIENTO (
    CODIGO_EMPRESA                    char(5)     NOT NULL REFERENCES GN_EMPRESA,
    CODIGO_TIPO_MOVIMIENTO            char(5)     NOT NULL
        CHECK (btrim(CODIGO_TIPO_MOVIMIENTO) <> '' AND CODIGO_TIPO_MOVIMIENTO = upper(CODIGO_TIPO_MOVIMIENTO)),
    DESCRIPCION_TIPO_MOVIMIENTO       varchar(80) NOT NULL CHECK (btrim(DESCRIPCION_TIPO_MOVIMIENTO) <> ''),
    DESCRIPCION_CORTA_TIPO_MOVIMIENTO varchar(20),
    -- E entry of goods, S exit of goods.
    TIPO_MOVIMIENTO                   char(1)     NOT NULL CHECK (TIPO_MOVIMIENTO IN ('E', 'S')),
    -- The "Sugiere compra" flag: 0 no, 1 yes.
    SUGERENCIA_DE_COMPRA              smallint    NOT NULL DEFAULT 0 CHECK (SUGERENCIA_DE_COMPRA IN (0, 1)),
    ESTADO_TIPO_MOVIMIENTO            char(1)     NOT NULL DEFAULT 'A' CHECK (ESTADO_TIPO_MOVIMIENTO IN ('A', 'I')),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO)
);

-- Sellers of each company. USUARIO is the login a seller works under (a new sales document's
-- default seller); any text is accepted, so it has no key to the users.
CREATE TABLE GN_VENDEDOR (
    CODIGO_EMPRESA        char(5)     NOT NULL REFERENCES GN_EMPRESA,
    CODIGO_VENDEDOR       char(5)     NOT NULL
        CHECK (btrim(CODIGO_VENDEDOR) <> '' AND CODIGO_VENDEDOR = upper(CODIGO_VENDEDOR)),
    NOMBRE_VENDEDOR       varchar(80) NOT NULL CHECK (btrim(NOMBRE_VENDEDOR) <> ''),
    NOMBRE_CORTO_VENDEDOR varchar(20),
    ESTADO_VENDEDOR       char(1)     NOT NULL DEFAULT 'A' CHECK (ESTADO_VENDEDOR IN ('A', 'I')),
    USUARIO               varchar(15),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_VENDEDOR)
);
