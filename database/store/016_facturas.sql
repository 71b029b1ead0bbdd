-- The till's transactions: an order (P) with its lines, the goods reserved for them, its device
-- discount code and its observation, which invoicing turns into an invoice (F) of a series and
-- annulment into X. A transaction is keyed by company, branch and its entry sequence, which the
-- database gives when the order is first saved. The amounts of the header are kept by the
-- database from the rows (lines, payments, goods taken back); only the cash is written by the till.

-- The last entry sequence given per company and branch; the header procedure locks the row while it
-- takes the next, so two tills saving at once never share a number.
CREATE TABLE PV_FACTURA_SECUENCIA (
    CODIGO_EMPRESA    char(5) NOT NULL CHECK (btrim(CODIGO_EMPRESA) <> ''),
    CODIGO_SUCURSAL   char(5) NOT NULL CHECK (btrim(CODIGO_SUCURSAL) <> ''),
    ULTIMA_SECUENCIA  integer NOT NULL DEFAULT 0 CHECK (ULTIMA_SECUENCIA >= 0),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL)
);

-- Series, seller, customer, currency and level name rows that the start of day reloads, so they
-- carry no key; the procedures check them when the till writes.
CREATE TABLE PV_FACTURA_ENC (
    CODIGO_EMPRESA        char(5)       NOT NULL CHECK (btrim(CODIGO_EMPRESA) <> ''),
    CODIGO_SUCURSAL       char(5)       NOT NULL CHECK (btrim(CODIGO_SUCURSAL) <> ''),
    SECUENCIA_INGRESO     integer       NOT NULL CONSTRAINT PV_FACTURA_ENC_SECUENCIA_INGRESO_RANGO CHECK (SECUENCIA_INGRESO > 0),
    CODIGO_PUNTO_VENTA    char(5)       NOT NULL CHECK (btrim(CODIGO_PUNTO_VENTA) <> ''),
    -- Both Null while the transaction is an order; given together by invoicing.
    CODIGO_SERIE          char(3),
    NUMERO_FACTURA        numeric(10,0) CONSTRAINT PV_FACTURA_ENC_NUMERO_FACTURA_RANGO CHECK (NUMERO_FACTURA > 0),
    FECHA_FACTURA         date          NOT NULL
        CONSTRAINT PV_FACTURA_ENC_FECHA_FACTURA_RANGO CHECK (FECHA_FACTURA BETWEEN DATE '1900-01-01' AND DATE '2099-12-31'),
    -- P order, F invoiced, X annulled.
    ESTADO_FACTURA        char(1)       NOT NULL DEFAULT 'P' CHECK (ESTADO_FACTURA IN ('P', 'F', 'X')),
    NIT_CLIENTE           varchar(25),
    -- 0: a customer created at the till, not yet coded by the central office.
    CODIGO_CLIENTE        integer       CHECK (CODIGO_CLIENTE >= 0),
    NOMBRE_FACTURA        varchar(80),
    DIRECCION_FACTURA     varchar(80),
    CODIGO_VENDEDOR       char(5)       NOT NULL CHECK (btrim(CODIGO_VENDEDOR) <> ''),
    USUARIO_CREACION      varchar(63)   NOT NULL DEFAULT session_user,
    FECHA_CREACION        timestamp(3)  NOT NULL DEFAULT LOCALTIMESTAMP,
    -- Sent to the central office by the end of day; the till does not write them.
    USUARIO_AUTORIZACION  varchar(63),
    FECHA_AUTORIZACION    timestamp(3),
    CODIGO_MONEDA         char(5)       NOT NULL CHECK (btrim(CODIGO_MONEDA) <> ''),
    CODIGO_NIVEL_PRECIO   char(5),
    PORCENTAJE_IVA        numeric(6,3)  NOT NULL DEFAULT 0
        CONSTRAINT PV_FACTURA_ENC_PORCENTAJE_IVA_RANGO CHECK (PORCENTAJE_IVA BETWEEN 0 AND 100),
    DESCUENTO_CLIENTE     numeric(6,3)  NOT NULL DEFAULT 0
        CONSTRAINT PV_FACTURA_ENC_DESCUENTO_CLIENTE_RANGO CHECK (DESCUENTO_CLIENTE BETWEEN 0 AND 100),
    DESCUENTO_DISPOSITIVO numeric(6,3)  NOT NULL DEFAULT 0
        CONSTRAINT PV_FACTURA_ENC_DESCUENTO_DISPOSITIVO_RANGO CHECK (DESCUENTO_DISPOSITIVO BETWEEN 0 AND 100),
    -- The percentage the lines apply after the product's: the customer's plus the device's.
    DESCUENTO_TRANSACCION numeric(6,3)  NOT NULL DEFAULT 0
        CONSTRAINT PV_FACTURA_ENC_DESCUENTO_TRANSACCION_RANGO CHECK (DESCUENTO_TRANSACCION BETWEEN 0 AND 100),
    -- Document currency to base, document to the customer's currency, document to the dollar.
    TASA_MONEDA_BASE      numeric(20,7) NOT NULL DEFAULT 1
        CONSTRAINT PV_FACTURA_ENC_TASA_MONEDA_BASE_RANGO CHECK (TASA_MONEDA_BASE > 0 AND TASA_MONEDA_BASE <> 'NaN'),
    TASA_CLIENTE          numeric(20,7) NOT NULL DEFAULT 1
        CONSTRAINT PV_FACTURA_ENC_TASA_CLIENTE_RANGO CHECK (TASA_CLIENTE > 0 AND TASA_CLIENTE <> 'NaN'),
    TASA_DOLAR            numeric(20,7) NOT NULL DEFAULT 1
        CONSTRAINT PV_FACTURA_ENC_TASA_DOLAR_RANGO CHECK (TASA_DOLAR > 0 AND TASA_DOLAR <> 'NaN'),
    -- Kept by the database from the lines.
    MONTO_BRUTO           numeric(19,2) NOT NULL DEFAULT 0 CONSTRAINT PV_FACTURA_ENC_MONTO_BRUTO_NUMERO CHECK (MONTO_BRUTO <> 'NaN'),
    MONTO_DESCUENTO_P     numeric(19,2) NOT NULL DEFAULT 0 CONSTRAINT PV_FACTURA_ENC_MONTO_DESCUENTO_P_NUMERO CHECK (MONTO_DESCUENTO_P <> 'NaN'),
    MONTO_DESCUENTO_C     numeric(19,2) NOT NULL DEFAULT 0 CONSTRAINT PV_FACTURA_ENC_MONTO_DESCUENTO_C_NUMERO CHECK (MONTO_DESCUENTO_C <> 'NaN'),
    MONTO_NETO            numeric(19,2) NOT NULL DEFAULT 0 CONSTRAINT PV_FACTURA_ENC_MONTO_NETO_NUMERO CHECK (MONTO_NETO <> 'NaN'),
    MONTO_IVA             numeric(19,2) NOT NULL DEFAULT 0 CONSTRAINT PV_FACTURA_ENC_MONTO_IVA_NUMERO CHECK (MONTO_IVA <> 'NaN'),
    MONTO_TOTAL           numeric(19,2) NOT NULL DEFAULT 0 CONSTRAINT PV_FACTURA_ENC_MONTO_TOTAL_NUMERO CHECK (MONTO_TOTAL <> 'NaN'),
    -- The cash paid, the one amount the till writes.
    MONTO_EFECTIVO        numeric(19,2) NOT NULL DEFAULT 0
        CONSTRAINT PV_FACTURA_ENC_MONTO_EFECTIVO_RANGO CHECK (MONTO_EFECTIVO >= 0 AND MONTO_EFECTIVO <> 'NaN'),
    -- Kept by the database from the cheque, card, other-payment and goods-taken-back rows.
    MONTO_CHEQUE          numeric(19,2) NOT NULL DEFAULT 0 CONSTRAINT PV_FACTURA_ENC_MONTO_CHEQUE_NUMERO CHECK (MONTO_CHEQUE <> 'NaN'),
    MONTO_TC              numeric(19,2) NOT NULL DEFAULT 0 CONSTRAINT PV_FACTURA_ENC_MONTO_TC_NUMERO CHECK (MONTO_TC <> 'NaN'),
    MONTO_OTROS           numeric(19,2) NOT NULL DEFAULT 0 CONSTRAINT PV_FACTURA_ENC_MONTO_OTROS_NUMERO CHECK (MONTO_OTROS <> 'NaN'),
    MONTO_DEVOLUCION      numeric(19,2) NOT NULL DEFAULT 0 CONSTRAINT PV_FACTURA_ENC_MONTO_DEVOLUCION_NUMERO CHECK (MONTO_DEVOLUCION <> 'NaN'),
    -- Null until the first print, then the number of prints.
    CORR_IMPRESION        integer       CHECK (CORR_IMPRESION >= 0),
    -- The annulment: a reason of type ANFAC, the remark, who and when.
    VALOR_MOTIVO          char(5),
    OBS_CANCELACION       varchar(255),
    USUARIO_CANCELO       varchar(63),
    FECHA_CANCELO         timestamp(3),
    -- The cash closing that took the transaction; Null until then.
    CORRELATIVO_CUADRE    integer,
    -- 0 until the end of day has sent the transaction to the central office.
    ACTUALIZADO_A_CENTRAL smallint      NOT NULL DEFAULT 0 CHECK (ACTUALIZADO_A_CENTRAL IN (0, 1)),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO),
    CONSTRAINT PV_FACTURA_ENC_SERIE_NUMERO CHECK ((CODIGO_SERIE IS NULL) = (NUMERO_FACTURA IS NULL)),
    -- An invoice has a series and number, an order has none.
    CONSTRAINT PV_FACTURA_ENC_ESTADO_NUMERO CHECK (ESTADO_FACTURA = 'P' OR NUMERO_FACTURA IS NOT NULL),
    CONSTRAINT PV_FACTURA_ENC_PEDIDO_SIN_NUMERO CHECK (ESTADO_FACTURA <> 'P' OR NUMERO_FACTURA IS NULL)
);

-- An invoice number is given once in its series.
CREATE UNIQUE INDEX PV_FACTURA_ENC_NUMERO ON PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA)
    WHERE NUMERO_FACTURA IS NOT NULL;
CREATE INDEX PV_FACTURA_ENC_FECHA ON PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_FACTURA);
CREATE INDEX PV_FACTURA_ENC_CLIENTE ON PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_CLIENTE);

-- One line per product and unit; CORR_INGRESO numbers the lines in the order they were entered.
-- The till sends the product, unit, quantity and product discount; the database prices the line
-- and keeps RESERVA_ST, the sum of the line's reservations in stock units.
CREATE TABLE PV_FACTURA_DET (
    CODIGO_EMPRESA     char(5)       NOT NULL,
    CODIGO_SUCURSAL    char(5)       NOT NULL,
    SECUENCIA_INGRESO  integer       NOT NULL,
    CODIGO_PRODUCTO    varchar(30)   NOT NULL CHECK (btrim(CODIGO_PRODUCTO) <> ''),
    CODIGO_UM          char(5)       NOT NULL CHECK (btrim(CODIGO_UM) <> ''),
    CORR_INGRESO       integer       NOT NULL CHECK (CORR_INGRESO > 0),
    CANTIDAD_UM        numeric(15,5) NOT NULL
        CONSTRAINT PV_FACTURA_DET_CANTIDAD_UM_RANGO CHECK (CANTIDAD_UM > 0 AND CANTIDAD_UM <> 'NaN'),
    CANTIDAD_ST        numeric(15,5) NOT NULL
        CONSTRAINT PV_FACTURA_DET_CANTIDAD_ST_RANGO CHECK (CANTIDAD_ST >= 0 AND CANTIDAD_ST <> 'NaN'),
    RESERVA_ST         numeric(15,5) NOT NULL DEFAULT 0
        CONSTRAINT PV_FACTURA_DET_RESERVA_ST_RANGO CHECK (RESERVA_ST >= 0 AND RESERVA_ST <> 'NaN'),
    PRECIO_UM          numeric(19,5) NOT NULL DEFAULT 0 CONSTRAINT PV_FACTURA_DET_PRECIO_UM_NUMERO CHECK (PRECIO_UM <> 'NaN'),
    DESCUENTO_PRODUCTO numeric(6,3)  NOT NULL DEFAULT 0
        CONSTRAINT PV_FACTURA_DET_DESCUENTO_PRODUCTO_RANGO CHECK (DESCUENTO_PRODUCTO BETWEEN 0 AND 100),
    PRECIO_UM_NETO     numeric(19,5) NOT NULL DEFAULT 0 CONSTRAINT PV_FACTURA_DET_PRECIO_UM_NETO_NUMERO CHECK (PRECIO_UM_NETO <> 'NaN'),
    PRECIO_UM_IVA      numeric(19,5) NOT NULL DEFAULT 0 CONSTRAINT PV_FACTURA_DET_PRECIO_UM_IVA_NUMERO CHECK (PRECIO_UM_IVA <> 'NaN'),
    VALOR_BRUTO        numeric(19,2) NOT NULL DEFAULT 0 CONSTRAINT PV_FACTURA_DET_VALOR_BRUTO_NUMERO CHECK (VALOR_BRUTO <> 'NaN'),
    VALOR_DESCUENTO_P  numeric(19,2) NOT NULL DEFAULT 0 CONSTRAINT PV_FACTURA_DET_VALOR_DESCUENTO_P_NUMERO CHECK (VALOR_DESCUENTO_P <> 'NaN'),
    VALOR_DESCUENTO_C  numeric(19,2) NOT NULL DEFAULT 0 CONSTRAINT PV_FACTURA_DET_VALOR_DESCUENTO_C_NUMERO CHECK (VALOR_DESCUENTO_C <> 'NaN'),
    VALOR_NETO         numeric(19,2) NOT NULL DEFAULT 0 CONSTRAINT PV_FACTURA_DET_VALOR_NETO_NUMERO CHECK (VALOR_NETO <> 'NaN'),
    VALOR_IVA          numeric(19,2) NOT NULL DEFAULT 0 CONSTRAINT PV_FACTURA_DET_VALOR_IVA_NUMERO CHECK (VALOR_IVA <> 'NaN'),
    VALOR_TOTAL        numeric(19,2) NOT NULL DEFAULT 0 CONSTRAINT PV_FACTURA_DET_VALOR_TOTAL_NUMERO CHECK (VALOR_TOTAL <> 'NaN'),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM),
    UNIQUE (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CORR_INGRESO),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO)
        REFERENCES PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO)
);

CREATE INDEX PV_FACTURA_DET_PRODUCTO ON PV_FACTURA_DET (CODIGO_EMPRESA, CODIGO_PRODUCTO);

-- The goods reserved for a transaction's lines, from the point's warehouses and locations. Each
-- row serves one line, named by its unit (UM_LINEA; the product is the row's): the line's
-- RESERVA_ST is the sum of the RESERVA_ST of its rows. CODIGO_UM is the unit the quantity was
-- reserved in, RESERVA_ST the same quantity in stock units. Writing a reservation with the key
-- of a stored one replaces it; a line's removal removes its reservations.
CREATE TABLE PV_FACTURA_RESERVA (
    CODIGO_EMPRESA    char(5)       NOT NULL,
    CODIGO_SUCURSAL   char(5)       NOT NULL,
    SECUENCIA_INGRESO integer       NOT NULL,
    CODIGO_BODEGA     char(5)       NOT NULL CHECK (btrim(CODIGO_BODEGA) <> ''),
    CODIGO_UBICA      varchar(10)   NOT NULL CHECK (btrim(CODIGO_UBICA) <> ''),
    CODIGO_PRODUCTO   varchar(30)   NOT NULL,
    CODIGO_UM         char(5)       NOT NULL CHECK (btrim(CODIGO_UM) <> ''),
    UM_LINEA          char(5)       NOT NULL,
    RESERVA_UM        numeric(15,5) NOT NULL
        CONSTRAINT PV_FACTURA_RESERVA_RESERVA_UM_RANGO CHECK (RESERVA_UM >= 0 AND RESERVA_UM <> 'NaN'),
    RESERVA_ST        numeric(15,5) NOT NULL
        CONSTRAINT PV_FACTURA_RESERVA_RESERVA_ST_RANGO CHECK (RESERVA_ST >= 0 AND RESERVA_ST <> 'NaN'),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO,
                 CODIGO_UM, UM_LINEA),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, UM_LINEA)
        REFERENCES PV_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM)
        ON DELETE CASCADE
);

CREATE INDEX PV_FACTURA_RESERVA_LINEA ON PV_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO,
                                                             CODIGO_PRODUCTO, UM_LINEA);
CREATE INDEX PV_FACTURA_RESERVA_UBICACION ON PV_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA,
                                                                 CODIGO_PRODUCTO);

-- The identifier read from the discount device (membership card, fingerprint reader).
CREATE TABLE PV_FACTURA_DESCUENTO (
    CODIGO_EMPRESA    char(5)     NOT NULL,
    CODIGO_SUCURSAL   char(5)     NOT NULL,
    SECUENCIA_INGRESO integer     NOT NULL,
    CODIGO_DESCUENTO  varchar(80) NOT NULL CHECK (btrim(CODIGO_DESCUENTO) <> ''),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO)
        REFERENCES PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO)
);

-- The observation, as rich text (the toolkit's HTML).
CREATE TABLE PV_FACTURA_OBS (
    CODIGO_EMPRESA      char(5) NOT NULL,
    CODIGO_SUCURSAL     char(5) NOT NULL,
    SECUENCIA_INGRESO   integer NOT NULL,
    OBSERVACION_FACTURA text    NOT NULL,
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO)
        REFERENCES PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO)
);
