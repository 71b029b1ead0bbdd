-- The goods the stores took back, as their end of day sends them: the staging of the returns
-- file and of its subcodes (one store machine's batch at a time, emptied before and after each
-- batch), and what the centre made of them: the central return each store return became, the
-- subcodes of its lines, and the store returns the centre could not take, with the reason, for a
-- person to settle.
--
-- A staged row is either goods the customer handed back during a sale (its company, branch and
-- SECUENCIA_INGRESO are those of a staged invoice header; the goods were bought earlier, not on
-- that sale) or a line of a return voucher (the store's sending date as a number in
-- SECUENCIA_INGRESO). Identical rows are distinct goods: no key merges them. Widths and nulls are
-- the store's, so no store file is refused or cut here: what the centre cannot take is refused
-- row by row with its reason.

CREATE TABLE TM_FA_FACTURA_DEVOLUCION (
    CODIGO_EMPRESA      char(5)       NOT NULL,
    CODIGO_SUCURSAL     char(5)       NOT NULL,
    SECUENCIA_INGRESO   integer       NOT NULL,
    FECHA_DEVOLUCION    timestamp(3)  NOT NULL,
    CODIGO_CLIENTE      integer,
    CODIGO_PRODUCTO     char(30)      NOT NULL,
    CODIGO_UM           char(5)       NOT NULL,
    CODIGO_BODEGA       char(5)       NOT NULL,
    CODIGO_UBICA        varchar(10)   NOT NULL,
    CODIGO_NIVEL_PRECIO char(5),
    CODIGO_MONEDA       char(5)       NOT NULL,
    CANTIDAD_UM         numeric(15,5) NOT NULL
        CONSTRAINT TM_FA_FACTURA_DEVOLUCION_CANTIDAD_UM_NUMERO CHECK (CANTIDAD_UM <> 'NaN'),
    VALOR_MOTIVO        char(5)       NOT NULL,
    TASA_CLIENTE        numeric(13,7) NOT NULL
        CONSTRAINT TM_FA_FACTURA_DEVOLUCION_TASA_CLIENTE_NUMERO CHECK (TASA_CLIENTE <> 'NaN'),
    TASA_MONEDA_BASE    numeric(13,7) NOT NULL
        CONSTRAINT TM_FA_FACTURA_DEVOLUCION_TASA_MONEDA_BASE_NUMERO CHECK (TASA_MONEDA_BASE <> 'NaN'),
    TASA_DOLAR          numeric(13,7) NOT NULL
        CONSTRAINT TM_FA_FACTURA_DEVOLUCION_TASA_DOLAR_NUMERO CHECK (TASA_DOLAR <> 'NaN'),
    PORCENTAJE_APLICADO numeric(6,3)  NOT NULL
        CONSTRAINT TM_FA_FACTURA_DEVOLUCION_PORCENTAJE_APLICADO_NUMERO CHECK (PORCENTAJE_APLICADO <> 'NaN')
);

CREATE INDEX TM_FA_FACTURA_DEVOLUCION_VENTA ON TM_FA_FACTURA_DEVOLUCION (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO);

CREATE TABLE TM_FA_FACTURA_DEVOLUCION_SUBCODIGO (
    CODIGO_EMPRESA     char(5)       NOT NULL,
    CODIGO_SUCURSAL    char(5)       NOT NULL,
    SECUENCIA_INGRESO  integer       NOT NULL,
    CODIGO_CLIENTE     integer,
    CODIGO_PRODUCTO    char(30)      NOT NULL,
    CODIGO_UM          char(5)       NOT NULL,
    CODIGO_BODEGA      char(5)       NOT NULL,
    CODIGO_UBICA       varchar(10)   NOT NULL,
    SUBCODIGO_PRODUCTO char(25)      NOT NULL,
    CANTIDAD_UM        numeric(15,5) NOT NULL
        CONSTRAINT TM_FA_FACTURA_DEVOLUCION_SUBCODIGO_CANTIDAD_UM_NUMERO CHECK (CANTIDAD_UM <> 'NaN'),
    FECHA_DEVOLUCION   timestamp(3)  NOT NULL
);

CREATE INDEX TM_FA_FACTURA_DEVOLUCION_SUBCODIGO_VENTA
    ON TM_FA_FACTURA_DEVOLUCION_SUBCODIGO (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO);

-- The central returns the stores' returns became, each with the machine and batch it came in and
-- the store's entry sequence (of the sale, or the sending date of the vouchers). Written by the
-- database only; a batch found here is not taken twice.
CREATE TABLE FA_DEVOLUCION_PV (
    CODIGO_EMPRESA    char(5)       NOT NULL,
    CODIGO_SUCURSAL   char(5)       NOT NULL,
    NUMERO_DEVOLUCION numeric(10,0) NOT NULL,
    MAQUINA           varchar(63),
    ID_LOTE           varchar(80),
    SECUENCIA_INGRESO integer       NOT NULL,
    FECHA_REGISTRO    timestamp(3)  NOT NULL DEFAULT LOCALTIMESTAMP,
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION)
        REFERENCES FA_DEVOLUCION_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION)
);

CREATE INDEX FA_DEVOLUCION_PV_LOTE ON FA_DEVOLUCION_PV (MAQUINA, ID_LOTE);

-- The subcodes of a return's lines, with the quantity of each in the line's unit.
CREATE TABLE FA_DEVOLUCION_DET_SUBCODIGO (
    CODIGO_EMPRESA     char(5)       NOT NULL,
    CODIGO_SUCURSAL    char(5)       NOT NULL,
    NUMERO_DEVOLUCION  numeric(10,0) NOT NULL,
    CODIGO_PRODUCTO    varchar(30)   NOT NULL,
    CODIGO_UM          char(5)       NOT NULL,
    SUBCODIGO_PRODUCTO char(25)      NOT NULL CHECK (btrim(SUBCODIGO_PRODUCTO) <> ''),
    CANTIDAD_UM        numeric(15,5) NOT NULL
        CONSTRAINT FA_DEVOLUCION_DET_SUBCODIGO_CANTIDAD_UM_RANGO CHECK (CANTIDAD_UM > 0 AND CANTIDAD_UM <> 'NaN'),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, CODIGO_PRODUCTO, CODIGO_UM, SUBCODIGO_PRODUCTO),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, CODIGO_PRODUCTO, CODIGO_UM)
        REFERENCES FA_DEVOLUCION_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, CODIGO_PRODUCTO, CODIGO_UM)
);

-- The staged rows the centre could not take (goods, unit, warehouse or location it does not
-- know, a client it lacks, parameters missing...), each as the store sent it, with the batch,
-- the reason and when. A subcode row carries its subcode; a returns row has none.
CREATE TABLE FA_DEVOLUCION_PV_ERROR (
    ID_ERROR            bigint        GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    MAQUINA             varchar(63),
    ID_LOTE             varchar(80),
    CODIGO_EMPRESA      char(5)       NOT NULL,
    CODIGO_SUCURSAL     char(5)       NOT NULL,
    SECUENCIA_INGRESO   integer       NOT NULL,
    FECHA_DEVOLUCION    timestamp(3)  NOT NULL,
    CODIGO_CLIENTE      integer,
    CODIGO_PRODUCTO     char(30)      NOT NULL,
    CODIGO_UM           char(5)       NOT NULL,
    CODIGO_BODEGA       char(5)       NOT NULL,
    CODIGO_UBICA        varchar(10)   NOT NULL,
    SUBCODIGO_PRODUCTO  char(25),
    CODIGO_NIVEL_PRECIO char(5),
    CODIGO_MONEDA       char(5),
    CANTIDAD_UM         numeric(15,5) NOT NULL,
    VALOR_MOTIVO        char(5),
    TASA_CLIENTE        numeric(13,7),
    TASA_MONEDA_BASE    numeric(13,7),
    TASA_DOLAR          numeric(13,7),
    PORCENTAJE_APLICADO numeric(6,3),
    -- The central invoice of the sale, when the store's sale had become one.
    CODIGO_SERIE        char(5),
    NUMERO_FACTURA      integer,
    MOTIVO_ERROR        text          NOT NULL,
    FECHA_ERROR         timestamp(3)  NOT NULL DEFAULT LOCALTIMESTAMP
);

CREATE INDEX FA_DEVOLUCION_PV_ERROR_LOTE ON FA_DEVOLUCION_PV_ERROR (MAQUINA, ID_LOTE);
