-- The store's copies of its company's banks with their accounts, its sellers and its other payment
-- types, reloaded by the start of day with the central rows that are active; what the store adds or
-- changes in between lasts until then. Column types are those of the central originals.
CREATE TABLE PV_BANCO (
    CODIGO_EMPRESA    char(5)     NOT NULL,
    CODIGO_BANCO      char(5)     NOT NULL CHECK (btrim(CODIGO_BANCO) <> ''),
    DESCRIPCION_BANCO varchar(80) NOT NULL CHECK (btrim(DESCRIPCION_BANCO) <> ''),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_BANCO)
);

-- The company's accounts at a bank; the cash closing deposits into them.
CREATE TABLE PV_BANCO_CUENTA (
    CODIGO_EMPRESA char(5)     NOT NULL,
    CODIGO_BANCO   char(5)     NOT NULL,
    CODIGO_CUENTA  char(5)     NOT NULL CHECK (btrim(CODIGO_CUENTA) <> ''),
    NUMERO_CUENTA  varchar(20) NOT NULL CHECK (btrim(NUMERO_CUENTA) <> ''),
    NOMBRE_CUENTA  varchar(80) NOT NULL CHECK (btrim(NOMBRE_CUENTA) <> ''),
    CODIGO_MONEDA  char(5)     NOT NULL,
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_CUENTA),
    -- The currency is checked when the form writes the account, not tied by a key: the start of
    -- day empties and reloads the currencies apart from the accounts.
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_BANCO) REFERENCES PV_BANCO (CODIGO_EMPRESA, CODIGO_BANCO)
);

-- The sellers; USUARIO is the store login whose sales preset the seller (none after a start of day).
CREATE TABLE PV_VENDEDOR (
    CODIGO_EMPRESA  char(5)     NOT NULL,
    CODIGO_VENDEDOR char(5)     NOT NULL
        CHECK (btrim(CODIGO_VENDEDOR) <> '' AND CODIGO_VENDEDOR = upper(CODIGO_VENDEDOR)),
    NOMBRE_VENDEDOR varchar(80) NOT NULL CHECK (btrim(NOMBRE_VENDEDOR) <> ''),
    USUARIO         varchar(15),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_VENDEDOR)
);

-- Forms of payment other than cash, cheque and card: up to four data items recorded with each
-- payment, and a special kind (M another currency, R cash receipt, V return voucher) that asks for
-- one number only. The currency of kind M is not tied to the currencies: the till converts only
-- what it finds.
CREATE TABLE PV_OTRO_TIPO_PAGO (
    CODIGO_EMPRESA              char(5)     NOT NULL,
    CODIGO_TIPO_PAGO            char(5)     NOT NULL CHECK (btrim(CODIGO_TIPO_PAGO) <> ''),
    DESCRIPCION_CORTA_TIPO_PAGO varchar(20),
    TIPO_COL1                   char(1)     NOT NULL CHECK (TIPO_COL1 IN ('C', 'N', 'F')),
    TITULO_COL1                 varchar(26) NOT NULL CHECK (btrim(TITULO_COL1) <> ''),
    TIPO_COL2                   char(1)     CHECK (TIPO_COL2 IN ('C', 'N', 'F')),
    TITULO_COL2                 varchar(26) CHECK (btrim(TITULO_COL2) <> ''),
    TIPO_COL3                   char(1)     CHECK (TIPO_COL3 IN ('C', 'N', 'F')),
    TITULO_COL3                 varchar(26) CHECK (btrim(TITULO_COL3) <> ''),
    TIPO_COL4                   char(1)     CHECK (TIPO_COL4 IN ('C', 'N', 'F')),
    TITULO_COL4                 varchar(26) CHECK (btrim(TITULO_COL4) <> ''),
    TIPO_PAGO_ESPECIAL          char(1)     CHECK (TIPO_PAGO_ESPECIAL IN ('M', 'R', 'V')),
    CODIGO_MONEDA               char(5),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_TIPO_PAGO),
    CHECK ((TIPO_COL2 IS NULL) = (TITULO_COL2 IS NULL)),
    CHECK ((TIPO_COL3 IS NULL) = (TITULO_COL3 IS NULL)),
    CHECK ((TIPO_COL4 IS NULL) = (TITULO_COL4 IS NULL)),
    CHECK (TIPO_PAGO_ESPECIAL IS NULL
           OR (TIPO_COL1 = 'N' AND TIPO_COL2 IS NULL AND TIPO_COL3 IS NULL AND TIPO_COL4 IS NULL))
);
