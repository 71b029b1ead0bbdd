-- The store's copy of its company's active currencies, reloaded by the start of day; the
-- parameters, the cash drawers, the bank accounts and the payment types name them by code.
CREATE TABLE PV_MONEDA (
    CODIGO_EMPRESA          char(5)       NOT NULL,
    CODIGO_MONEDA           char(5)       NOT NULL CHECK (btrim(CODIGO_MONEDA) <> ''),
    DESCRIPCION_MONEDA      varchar(80)   NOT NULL CHECK (btrim(DESCRIPCION_MONEDA) <> ''),
    SIMBOLO                 char(3)       NOT NULL,
    -- An amount in this currency times the rate is the amount in the base currency.
    TASA_EQUIVALENTE_A_BASE numeric(13,7) NOT NULL CHECK (TASA_EQUIVALENTE_A_BASE > 0),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_MONEDA)
);
