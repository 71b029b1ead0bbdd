-- Work rows of the stock reports. Each run of a report procedure replaces the rows of its own
-- connection (PROCESO_ID = pg_backend_pid()), so users printing at once never see each other's;
-- the templates read only the rows of the connection that printed them.

-- The kardex: per warehouse and product, the balance before the period, then one row per
-- authorised movement document of the period with the running balance in stock units.
CREATE TABLE RPT_IN_KARDEX (
    PROCESO_ID             integer       NOT NULL,
    CODIGO_EMPRESA         char(5)       NOT NULL,
    CODIGO_BODEGA          char(5)       NOT NULL,
    DESCRIPCION_BODEGA     varchar(80),
    CODIGO_PRODUCTO        varchar(30)   NOT NULL,
    DESCRIPCION_PRODUCTO   varchar(80),
    -- 0 the balance before the period, then the documents in date order.
    SECUENCIA              integer       NOT NULL,
    FECHA_MOVIMIENTO       date,
    CODIGO_TIPO_MOVIMIENTO char(5),
    NUMERO_MOVIMIENTO      numeric(10,0),
    DESCRIPCION            varchar(80),
    ENTRADA                numeric(15,5) NOT NULL DEFAULT 0,
    SALIDA                 numeric(15,5) NOT NULL DEFAULT 0,
    SALDO                  numeric(15,5) NOT NULL DEFAULT 0,
    COSTO_ENTRADA          numeric(19,4) NOT NULL DEFAULT 0,
    COSTO_SALIDA           numeric(19,4) NOT NULL DEFAULT 0,
    SALDO_COSTO            numeric(19,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (PROCESO_ID, CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, SECUENCIA)
);

-- The stock and its value per warehouse and product at a date.
CREATE TABLE RPT_IN_VALOR_INV (
    PROCESO_ID           integer       NOT NULL,
    CODIGO_EMPRESA       char(5)       NOT NULL,
    CODIGO_BODEGA        char(5)       NOT NULL,
    DESCRIPCION_BODEGA   varchar(80),
    CODIGO_PRODUCTO      varchar(30)   NOT NULL,
    DESCRIPCION_PRODUCTO varchar(80),
    EXISTENCIA           numeric(15,5) NOT NULL DEFAULT 0,
    COSTO_UNITARIO       numeric(20,10) NOT NULL DEFAULT 0,
    VALOR                numeric(19,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (PROCESO_ID, CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO)
);
