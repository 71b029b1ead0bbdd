-- The store's end of day: the subcodes (serial numbers or variants) of the goods sold, reserved and
-- returned, which the end of day carries to the central office with their documents, and the batch
-- that fixes, under its id, which rows one end of day sends, so that exactly those are marked sent.

-- The subcodes of a transaction's lines: within its sale a subcode names its line by product and unit.
CREATE TABLE PV_FACTURA_DET_SUBCODIGO (
    CODIGO_EMPRESA     char(5)       NOT NULL,
    CODIGO_SUCURSAL    char(5)       NOT NULL,
    SECUENCIA_INGRESO  integer       NOT NULL,
    CODIGO_PRODUCTO    varchar(30)   NOT NULL,
    CODIGO_UM          char(5)       NOT NULL,
    SUBCODIGO_PRODUCTO varchar(25)   NOT NULL CHECK (btrim(SUBCODIGO_PRODUCTO) <> ''),
    CANTIDAD_UM        numeric(15,5) NOT NULL
        CONSTRAINT PV_FACTURA_DET_SUBCODIGO_CANTIDAD_UM_RANGO CHECK (CANTIDAD_UM > 0 AND CANTIDAD_UM <> 'NaN'),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM, SUBCODIGO_PRODUCTO),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM)
        REFERENCES PV_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM)
        ON DELETE CASCADE
);

-- The subcodes of the goods reserved for a transaction, by warehouse, location, product and unit.
CREATE TABLE PV_FACTURA_RESERVA_SUBCODIGO (
    CODIGO_EMPRESA     char(5)       NOT NULL,
    CODIGO_SUCURSAL    char(5)       NOT NULL,
    SECUENCIA_INGRESO  integer       NOT NULL,
    CODIGO_BODEGA      char(5)       NOT NULL CHECK (btrim(CODIGO_BODEGA) <> ''),
    CODIGO_UBICA       varchar(10)   NOT NULL CHECK (btrim(CODIGO_UBICA) <> ''),
    CODIGO_PRODUCTO    varchar(30)   NOT NULL CHECK (btrim(CODIGO_PRODUCTO) <> ''),
    CODIGO_UM          char(5)       NOT NULL CHECK (btrim(CODIGO_UM) <> ''),
    SUBCODIGO_PRODUCTO varchar(25)   NOT NULL CHECK (btrim(SUBCODIGO_PRODUCTO) <> ''),
    RESERVA_UM         numeric(15,5) NOT NULL
        CONSTRAINT PV_FACTURA_RESERVA_SUBCODIGO_RESERVA_UM_RANGO CHECK (RESERVA_UM >= 0 AND RESERVA_UM <> 'NaN'),
    RESERVA_ST         numeric(15,5) NOT NULL
        CONSTRAINT PV_FACTURA_RESERVA_SUBCODIGO_RESERVA_ST_RANGO CHECK (RESERVA_ST >= 0 AND RESERVA_ST <> 'NaN'),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO,
                 CODIGO_UM, SUBCODIGO_PRODUCTO),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO)
        REFERENCES PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO) ON DELETE CASCADE
);

-- The subcodes of the goods handed back during a sale.
CREATE TABLE PV_FACTURA_DEVOLUCION_SUBCODIGO (
    CODIGO_EMPRESA     char(5)       NOT NULL,
    CODIGO_SUCURSAL    char(5)       NOT NULL,
    SECUENCIA_INGRESO  integer       NOT NULL,
    CODIGO_PRODUCTO    varchar(30)   NOT NULL,
    CODIGO_UM          char(5)       NOT NULL,
    CODIGO_BODEGA      char(5)       NOT NULL,
    CODIGO_UBICA       varchar(10)   NOT NULL,
    SUBCODIGO_PRODUCTO varchar(25)   NOT NULL CHECK (btrim(SUBCODIGO_PRODUCTO) <> ''),
    CANTIDAD_UM        numeric(15,5) NOT NULL
        CONSTRAINT PV_FACTURA_DEVOLUCION_SUBCODIGO_CANTIDAD_UM_RANGO CHECK (CANTIDAD_UM > 0 AND CANTIDAD_UM <> 'NaN'),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_BODEGA,
                 CODIGO_UBICA, SUBCODIGO_PRODUCTO),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_BODEGA, CODIGO_UBICA)
        REFERENCES PV_FACTURA_DEVOLUCION (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM,
                                          CODIGO_BODEGA, CODIGO_UBICA)
        ON DELETE CASCADE
);

-- The subcodes of a return voucher's lines.
CREATE TABLE PV_VALE_DEV_DET_SUBCODIGO (
    CODIGO_EMPRESA     char(5)       NOT NULL,
    CODIGO_SUCURSAL    char(5)       NOT NULL,
    NUMERO_VALE        integer       NOT NULL,
    CODIGO_PRODUCTO    varchar(30)   NOT NULL,
    CODIGO_UM          char(5)       NOT NULL,
    CODIGO_BODEGA      char(5)       NOT NULL,
    CODIGO_UBICA       varchar(10)   NOT NULL,
    SUBCODIGO_PRODUCTO varchar(25)   NOT NULL CHECK (btrim(SUBCODIGO_PRODUCTO) <> ''),
    CANTIDAD_UM        numeric(15,5) NOT NULL
        CONSTRAINT PV_VALE_DEV_DET_SUBCODIGO_CANTIDAD_UM_RANGO CHECK (CANTIDAD_UM > 0 AND CANTIDAD_UM <> 'NaN'),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_BODEGA, CODIGO_UBICA,
                 SUBCODIGO_PRODUCTO),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_BODEGA, CODIGO_UBICA)
        REFERENCES PV_VALE_DEV_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, CODIGO_PRODUCTO, CODIGO_UM,
                                    CODIGO_BODEGA, CODIGO_UBICA)
        ON DELETE CASCADE
);

-- One end-of-day batch: P prepared (its rows fixed, its files being written or carried), M marked
-- (carried, and its rows marked sent), A abandoned (replaced by a later batch before it was marked:
-- its rows were not marked and went with the later one). FECHA_EXPORTACION gives the voucher rows
-- of every file of the batch one export date.
CREATE TABLE PV_LOTE_ENVIO (
    ID_LOTE           varchar(64)  NOT NULL PRIMARY KEY CHECK (btrim(ID_LOTE) <> ''),
    MAQUINA           varchar(63)  NOT NULL CHECK (btrim(MAQUINA) <> ''),
    ESTADO_LOTE       char(1)      NOT NULL DEFAULT 'P' CHECK (ESTADO_LOTE IN ('P', 'M', 'A')),
    FECHA_EXPORTACION date         NOT NULL DEFAULT current_date,
    USUARIO_PREPARA   varchar(63)  NOT NULL DEFAULT session_user,
    FECHA_PREPARA     timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
    FECHA_MARCA       timestamp(0),
    CHECK ((ESTADO_LOTE = 'M') = (FECHA_MARCA IS NOT NULL))
);
-- At most one batch of the store database waits to be marked.
CREATE UNIQUE INDEX PV_LOTE_ENVIO_PREPARADO ON PV_LOTE_ENVIO ((true)) WHERE ESTADO_LOTE = 'P';

-- The clients a batch sends, with a fingerprint of the columns it sends: a client changed again
-- after the batch fixed it keeps its flag for the next batch.
CREATE TABLE PV_LOTE_CLIENTE (
    ID_LOTE        varchar(64) NOT NULL REFERENCES PV_LOTE_ENVIO ON DELETE CASCADE,
    CODIGO_EMPRESA char(5)     NOT NULL,
    NIT_CLIENTE    char(25)    NOT NULL,
    CODIGO_CLIENTE integer     NOT NULL,
    HUELLA         text        NOT NULL,
    PRIMARY KEY (ID_LOTE, CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE)
);

-- The cash-closing rows a batch sends; CON_DEPOSITO: the closing row's deposit goes too.
CREATE TABLE PV_LOTE_CUADRE (
    ID_LOTE            varchar(64) NOT NULL REFERENCES PV_LOTE_ENVIO ON DELETE CASCADE,
    CODIGO_EMPRESA     char(5)     NOT NULL,
    CODIGO_SUCURSAL    char(5)     NOT NULL,
    CODIGO_PUNTO_VENTA char(5)     NOT NULL,
    CODIGO_MONEDA      char(5)     NOT NULL,
    CORRELATIVO_CUADRE integer     NOT NULL,
    CON_DEPOSITO       boolean     NOT NULL,
    PRIMARY KEY (ID_LOTE, CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, CORRELATIVO_CUADRE)
);

-- The invoice headers a batch sends; their lines, payments, reservations, returns and subcodes go
-- with them.
CREATE TABLE PV_LOTE_FACTURA (
    ID_LOTE           varchar(64) NOT NULL REFERENCES PV_LOTE_ENVIO ON DELETE CASCADE,
    CODIGO_EMPRESA    char(5)     NOT NULL,
    CODIGO_SUCURSAL   char(5)     NOT NULL,
    SECUENCIA_INGRESO integer     NOT NULL,
    PRIMARY KEY (ID_LOTE, CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO)
);

-- The return vouchers a batch sends, with the values the central office needs that the voucher
-- itself lacks, fixed once: the currency, the client's price level and the dollar rate.
CREATE TABLE PV_LOTE_VALE (
    ID_LOTE             varchar(64)   NOT NULL REFERENCES PV_LOTE_ENVIO ON DELETE CASCADE,
    CODIGO_EMPRESA      char(5)       NOT NULL,
    CODIGO_SUCURSAL     char(5)       NOT NULL,
    NUMERO_VALE         integer       NOT NULL,
    CODIGO_MONEDA       char(5)       NOT NULL,
    CODIGO_NIVEL_PRECIO char(5),
    TASA_DOLAR          numeric(13,7) NOT NULL
        CONSTRAINT PV_LOTE_VALE_TASA_DOLAR_RANGO CHECK (TASA_DOLAR > 0 AND TASA_DOLAR <> 'NaN'),
    PRIMARY KEY (ID_LOTE, CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE)
);
