-- The store's copies of its company's card issuers and reasons, reloaded by the start of day;
-- between loads the store maintains them.

-- The issuers of the credit cards the store accepts; the till's card payments name one by its code.
CREATE TABLE PV_EMISOR_TC (
    CODIGO_EMPRESA     char(5)     NOT NULL,
    CODIGO_EMISOR      char(5)     NOT NULL CHECK (btrim(CODIGO_EMISOR) <> ''),
    DESCRIPCION_EMISOR varchar(80) NOT NULL CHECK (btrim(DESCRIPCION_EMISOR) <> ''),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_EMISOR)
);

-- The reasons the till records: why an invoice was annulled (ANFAC) and the state of goods taken
-- back (ESTME), the only classes that reach a store. Only active reasons are loaded, so the table
-- keeps no state.
CREATE TABLE PV_MOTIVO (
    CODIGO_EMPRESA     char(5)     NOT NULL,
    TIPO_MOTIVO        char(5)     NOT NULL CHECK (TIPO_MOTIVO IN ('ANFAC', 'ESTME')),
    -- Typed in capitals; invoices and return lines store it as their reason.
    VALOR_MOTIVO       char(5)     NOT NULL CHECK (btrim(VALOR_MOTIVO) <> '' AND VALOR_MOTIVO = upper(VALOR_MOTIVO)),
    DESCRIPCION_MOTIVO varchar(80) NOT NULL CHECK (btrim(DESCRIPCION_MOTIVO) <> ''),
    PRIMARY KEY (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO)
);

-- A rate that is no number would pass the rate's positive check (NaN sorts above every number).
ALTER TABLE PV_MONEDA ADD CONSTRAINT PV_MONEDA_TASA_EQUIVALENTE_A_BASE_NUMERO CHECK (TASA_EQUIVALENTE_A_BASE <> 'NaN');
