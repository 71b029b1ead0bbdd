-- The company's banks with its own accounts in each of them, and the other payment types (neither
-- cash, cheque nor card) with the data a payment of each type carries.

CREATE TABLE GN_BANCO (
    CODIGO_EMPRESA          char(5)     NOT NULL REFERENCES GN_EMPRESA,
    CODIGO_BANCO            char(5)     NOT NULL CHECK (btrim(CODIGO_BANCO) <> ''),
    DESCRIPCION_BANCO       varchar(80) NOT NULL CHECK (btrim(DESCRIPCION_BANCO) <> ''),
    DESCRIPCION_CORTA_BANCO varchar(20),
    ESTADO_BANCO            char(1)     NOT NULL DEFAULT 'A' CHECK (ESTADO_BANCO IN ('A', 'I')),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_BANCO)
);

-- The company's accounts in a bank. The balance starts at 0 and is kept by whatever posts to the
-- account, never by the bank form.
CREATE TABLE GN_BANCO_CUENTA (
    CODIGO_EMPRESA     char(5)       NOT NULL,
    CODIGO_BANCO       char(5)       NOT NULL,
    CODIGO_CUENTA      char(5)       NOT NULL CHECK (btrim(CODIGO_CUENTA) <> ''),
    NUMERO_CUENTA      varchar(20)   NOT NULL CHECK (btrim(NUMERO_CUENTA) <> ''),
    NOMBRE_CUENTA      varchar(80)   NOT NULL CHECK (btrim(NOMBRE_CUENTA) <> ''),
    CODIGO_MONEDA      char(5)       NOT NULL,
    -- M checking ("Monetario / Cheques"), A savings.
    TIPO_CUENTA_BANCO  char(1)       NOT NULL CHECK (TIPO_CUENTA_BANCO IN ('M', 'A')),
    ESTADO_CUENTA      char(1)       NOT NULL DEFAULT 'A' CHECK (ESTADO_CUENTA IN ('A', 'I')),
    SALDO_CUENTA_BANCO numeric(19,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_CUENTA),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_BANCO) REFERENCES GN_BANCO (CODIGO_EMPRESA, CODIGO_BANCO),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_MONEDA) REFERENCES GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA)
);

CREATE INDEX GN_BANCO_CUENTA_MONEDA ON GN_BANCO_CUENTA (CODIGO_EMPRESA, CODIGO_MONEDA);

-- Each type names up to four data items (kind C text, N number, F date, and a title); an item has
-- both or neither. A special type (M another currency, R cash receipt, V voucher) carries only its
-- first item, numeric. A title holds up to 26 characters: "Monto " and a currency's short name.
CREATE TABLE GN_OTRO_TIPO_PAGO (
    CODIGO_EMPRESA              char(5)     NOT NULL REFERENCES GN_EMPRESA,
    CODIGO_TIPO_PAGO            char(5)     NOT NULL CHECK (btrim(CODIGO_TIPO_PAGO) <> ''),
    DESCRIPCION_TIPO_PAGO       varchar(80) NOT NULL CHECK (btrim(DESCRIPCION_TIPO_PAGO) <> ''),
    DESCRIPCION_CORTA_TIPO_PAGO varchar(20),
    ESTADO_TIPO_PAGO            char(1)     NOT NULL DEFAULT 'A' CHECK (ESTADO_TIPO_PAGO IN ('A', 'I')),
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
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_MONEDA) REFERENCES GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA),
    CHECK ((TIPO_COL2 IS NULL) = (TITULO_COL2 IS NULL)),
    CHECK ((TIPO_COL3 IS NULL) = (TITULO_COL3 IS NULL)),
    CHECK ((TIPO_COL4 IS NULL) = (TITULO_COL4 IS NULL)),
    CHECK (TIPO_PAGO_ESPECIAL IS NULL
           OR (TIPO_COL1 = 'N' AND TIPO_COL2 IS NULL AND TIPO_COL3 IS NULL AND TIPO_COL4 IS NULL))
);

CREATE INDEX GN_OTRO_TIPO_PAGO_MONEDA ON GN_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_MONEDA);
