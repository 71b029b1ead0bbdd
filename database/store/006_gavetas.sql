-- The cash drawers of the store's points of sale: one per currency a till takes, with the amount it
-- holds at the start of the day. The start of day reloads them with the points of sale they belong
-- to; the currency names a PV_MONEDA row, reloaded as well, so it carries no key (the procedure
-- that writes a drawer checks it).
CREATE TABLE PV_PUNTO_VENTA_GAVETA (
    CODIGO_EMPRESA     char(5)       NOT NULL,
    CODIGO_SUCURSAL    char(5)       NOT NULL,
    CODIGO_PUNTO_VENTA char(5)       NOT NULL,
    CODIGO_MONEDA      char(5)       NOT NULL CHECK (btrim(CODIGO_MONEDA) <> ''),
    DESCRIPCION_CAJA   varchar(80)   NOT NULL CHECK (btrim(DESCRIPCION_CAJA) <> ''),
    MONTO_INICIAL      numeric(16,2) NOT NULL DEFAULT 0
        CONSTRAINT PV_PUNTO_VENTA_GAVETA_MONTO_INICIAL_POSITIVO CHECK (MONTO_INICIAL >= 0)
        CONSTRAINT PV_PUNTO_VENTA_GAVETA_MONTO_INICIAL_NUMERO CHECK (MONTO_INICIAL <> 'NaN'),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA)
        REFERENCES PV_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA)
);
