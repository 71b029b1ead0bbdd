-- The central end of day: the stores' cash closings and their bank deposits, the subcodes sold on
-- a store invoice's lines, the batches already consolidated, and the staging tables into which a
-- store's end-of-day files are loaded before they are consolidated (fa_fin_dia.sql).

-- The cash closings of the stores' tills, one row per till, closing number and drawer currency,
-- written only by the consolidation.
CREATE TABLE GN_PUNTO_VENTA_CUADRE (
    CODIGO_EMPRESA           char(5)       NOT NULL,
    CODIGO_SUCURSAL          char(5)       NOT NULL,
    CODIGO_PUNTO_VENTA       char(5)       NOT NULL,
    CODIGO_MONEDA            char(5)       NOT NULL,
    FECHA_LIQUIDACION        timestamp(3)  NOT NULL,
    CORRELATIVO_CUADRE       integer       NOT NULL CHECK (CORRELATIVO_CUADRE > 0),
    EFECTIVO_REPORTADO       numeric(19,2) NOT NULL
        CONSTRAINT GN_PUNTO_VENTA_CUADRE_EFECTIVO_REPORTADO_NUMERO CHECK (EFECTIVO_REPORTADO <> 'NaN'),
    CHEQUE_REPORTADO         numeric(19,2) NOT NULL
        CONSTRAINT GN_PUNTO_VENTA_CUADRE_CHEQUE_REPORTADO_NUMERO CHECK (CHEQUE_REPORTADO <> 'NaN'),
    TC_REPORTADO             numeric(19,2) NOT NULL
        CONSTRAINT GN_PUNTO_VENTA_CUADRE_TC_REPORTADO_NUMERO CHECK (TC_REPORTADO <> 'NaN'),
    OTROS_REPORTADO          numeric(19,2) NOT NULL
        CONSTRAINT GN_PUNTO_VENTA_CUADRE_OTROS_REPORTADO_NUMERO CHECK (OTROS_REPORTADO <> 'NaN'),
    EFECTIVO_FISICO          numeric(19,2) NOT NULL
        CONSTRAINT GN_PUNTO_VENTA_CUADRE_EFECTIVO_FISICO_NUMERO CHECK (EFECTIVO_FISICO <> 'NaN'),
    CHEQUE_FISICO            numeric(19,2) NOT NULL
        CONSTRAINT GN_PUNTO_VENTA_CUADRE_CHEQUE_FISICO_NUMERO CHECK (CHEQUE_FISICO <> 'NaN'),
    TC_FISICO                numeric(19,2) NOT NULL
        CONSTRAINT GN_PUNTO_VENTA_CUADRE_TC_FISICO_NUMERO CHECK (TC_FISICO <> 'NaN'),
    OTROS_FISICO             numeric(19,2) NOT NULL
        CONSTRAINT GN_PUNTO_VENTA_CUADRE_OTROS_FISICO_NUMERO CHECK (OTROS_FISICO <> 'NaN'),
    GASTOS_ESPECIALES_FISICO numeric(19,2) NOT NULL
        CONSTRAINT GN_PUNTO_VENTA_CUADRE_GASTOS_ESPECIALES_FISICO_NUMERO CHECK (GASTOS_ESPECIALES_FISICO <> 'NaN'),
    OBSERVACION              varchar(255),
    DESCUADRE                numeric(19,2) NOT NULL
        CONSTRAINT GN_PUNTO_VENTA_CUADRE_DESCUADRE_NUMERO CHECK (DESCUADRE <> 'NaN'),
    USUARIO_LIQUIDACION      varchar(63)   NOT NULL,
    -- The authorised cash receipts of the closing and currency.
    MONTO_RECIBO_DIA         numeric(19,2) NOT NULL DEFAULT 0
        CONSTRAINT GN_PUNTO_VENTA_CUADRE_MONTO_RECIBO_DIA_NUMERO CHECK (MONTO_RECIBO_DIA <> 'NaN'),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, CORRELATIVO_CUADRE),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA)
        REFERENCES GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA)
);

-- The bank deposit made from a closing's currency.
CREATE TABLE GN_PUNTO_VENTA_DEPOSITO (
    CODIGO_EMPRESA        char(5)       NOT NULL,
    CODIGO_SUCURSAL       char(5)       NOT NULL,
    CODIGO_PUNTO_VENTA    char(5)       NOT NULL,
    CODIGO_MONEDA         char(5)       NOT NULL,
    FECHA_LIQUIDACION     timestamp(3)  NOT NULL,
    CORRELATIVO_CUADRE    integer       NOT NULL,
    CODIGO_BANCO          char(5)       NOT NULL,
    CODIGO_CUENTA         char(5)       NOT NULL,
    NUMERO_BOLETA         varchar(20)   NOT NULL,
    MONTO_EFECTIVO        numeric(19,2) NOT NULL
        CONSTRAINT GN_PUNTO_VENTA_DEPOSITO_MONTO_EFECTIVO_NUMERO CHECK (MONTO_EFECTIVO <> 'NaN'),
    MONTO_CHEQUES_PROPIOS numeric(19,2) NOT NULL
        CONSTRAINT GN_PUNTO_VENTA_DEPOSITO_MONTO_CHEQUES_PROPIOS_NUMERO CHECK (MONTO_CHEQUES_PROPIOS <> 'NaN'),
    MONTO_CHEQUES_OTROS   numeric(19,2) NOT NULL
        CONSTRAINT GN_PUNTO_VENTA_DEPOSITO_MONTO_CHEQUES_OTROS_NUMERO CHECK (MONTO_CHEQUES_OTROS <> 'NaN'),
    TOTAL_DEPOSITO        numeric(19,2) NOT NULL
        CONSTRAINT GN_PUNTO_VENTA_DEPOSITO_TOTAL_DEPOSITO_NUMERO CHECK (TOTAL_DEPOSITO <> 'NaN'),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, CORRELATIVO_CUADRE),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, CORRELATIVO_CUADRE)
        REFERENCES GN_PUNTO_VENTA_CUADRE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA,
                                          CORRELATIVO_CUADRE)
);

-- The subcodes (serial numbers, variants) sold on an invoice line, in the line's unit. The
-- consolidation writes them before their lines, in one transaction.
CREATE TABLE FA_FACTURA_DET_SUBCODIGO (
    CODIGO_EMPRESA     char(5)       NOT NULL,
    CODIGO_SUCURSAL    char(5)       NOT NULL,
    CODIGO_SERIE       char(3)       NOT NULL,
    NUMERO_FACTURA     numeric(10,0) NOT NULL,
    CODIGO_PRODUCTO    varchar(30)   NOT NULL,
    CODIGO_UM          char(5)       NOT NULL,
    SUBCODIGO_PRODUCTO char(25)      NOT NULL CHECK (btrim(SUBCODIGO_PRODUCTO) <> ''),
    CANTIDAD_UM        numeric(15,5) NOT NULL
        CONSTRAINT FA_FACTURA_DET_SUBCODIGO_CANTIDAD_UM_RANGO CHECK (CANTIDAD_UM >= 0 AND CANTIDAD_UM <> 'NaN'),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, CODIGO_UM,
                 SUBCODIGO_PRODUCTO),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, CODIGO_UM)
        REFERENCES FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, CODIGO_UM)
        DEFERRABLE INITIALLY DEFERRED
);

-- The stores' batches already consolidated: a batch sent again is recognised by its id and
-- consolidated once. OBSERVACIONES keeps what the consolidation noted for the run log.
CREATE TABLE FA_LOTE_CONSOLIDADO (
    NOMBRE_MAQUINA       varchar(63)  NOT NULL CHECK (btrim(NOMBRE_MAQUINA) <> ''),
    ID_LOTE              varchar(80)  NOT NULL CHECK (btrim(ID_LOTE) <> ''),
    FECHA_CONSOLIDACION  timestamp(3) NOT NULL DEFAULT LOCALTIMESTAMP,
    USUARIO_CONSOLIDACION varchar(63) NOT NULL DEFAULT session_user,
    FACTURAS             integer      NOT NULL DEFAULT 0,
    CLIENTES_NUEVOS      integer      NOT NULL DEFAULT 0,
    CUADRES              integer      NOT NULL DEFAULT 0,
    DEPOSITOS            integer      NOT NULL DEFAULT 0,
    OBSERVACIONES        text,
    PRIMARY KEY (NOMBRE_MAQUINA, ID_LOTE)
);

-- The store's identities, codes and descriptions travel as the store keeps them; the widths are
-- the store tables' so that nothing a store holds is cut on the way.

ALTER TABLE FA_FACTURA_DESCUENTO ALTER COLUMN CODIGO_DESCUENTO TYPE varchar(80);
ALTER TABLE GN_SERIE_CORRELATIVO ALTER COLUMN NUMERO_AUTORIZACION TYPE varchar(80);

-- ---------------------------------------------------------------------------------------------
-- Staging. Each table holds the rows of the one store batch being consolidated, inside the
-- transaction that loads and consolidates it; they are empty between batches. A text that was
-- Null at the store arrives as an empty text (blanks in a char column).

CREATE TABLE TM_FA_CLIENTE (
    CODIGO_EMPRESA      char(5)      NOT NULL,
    NIT_CLIENTE         char(25)     NOT NULL,
    -- 0: a client created at the store, not yet coded by the central office.
    CODIGO_CLIENTE      integer      NOT NULL,
    NOMBRE_FACTURA      varchar(80),
    DIRECCION_FACTURA   varchar(80),
    TELEFONO_CLIENTE    varchar(30),
    EXENTO_IVA          char(1)      NOT NULL,
    IVA_EN_PRECIO       char(1)      NOT NULL,
    DESCUENTO_CLIENTE   numeric(6,3) NOT NULL,
    CODIGO_MONEDA       char(5)      NOT NULL,
    CODIGO_NIVEL_PRECIO char(5),
    PAGA_EN_CHEQUES     char(1)      NOT NULL
);

CREATE TABLE TM_FA_PUNTO_VENTA_CUADRE (
    CODIGO_EMPRESA           char(5)       NOT NULL,
    CODIGO_SUCURSAL          char(5)       NOT NULL,
    CODIGO_PUNTO_VENTA       char(5)       NOT NULL,
    CODIGO_MONEDA            char(5)       NOT NULL,
    FECHA_LIQUIDACION        timestamp(3)  NOT NULL,
    CORRELATIVO_CUADRE       integer       NOT NULL,
    EFECTIVO_REPORTADO       numeric(19,2) NOT NULL,
    CHEQUE_REPORTADO         numeric(19,2) NOT NULL,
    TC_REPORTADO             numeric(19,2) NOT NULL,
    OTROS_REPORTADO          numeric(19,2) NOT NULL,
    EFECTIVO_FISICO          numeric(19,2) NOT NULL,
    CHEQUE_FISICO            numeric(19,2) NOT NULL,
    TC_FISICO                numeric(19,2) NOT NULL,
    OTROS_FISICO             numeric(19,2) NOT NULL,
    GASTOS_ESPECIALES_FISICO numeric(19,2) NOT NULL,
    OBSERVACION              varchar(255),
    DESCUADRE                numeric(19,2) NOT NULL,
    USUARIO_LIQUIDACION      varchar(63)   NOT NULL,
    MONTO_RECIBO_DIA         numeric(19,2) NOT NULL
);

CREATE TABLE TM_FA_PUNTO_VENTA_DEPOSITO (
    CODIGO_EMPRESA        char(5)       NOT NULL,
    CODIGO_SUCURSAL       char(5)       NOT NULL,
    CODIGO_PUNTO_VENTA    char(5)       NOT NULL,
    CODIGO_MONEDA         char(5)       NOT NULL,
    FECHA_LIQUIDACION     timestamp(3)  NOT NULL,
    CORRELATIVO_CUADRE    integer       NOT NULL,
    CODIGO_BANCO          char(5)       NOT NULL,
    CODIGO_CUENTA         char(5)       NOT NULL,
    NUMERO_BOLETA         char(20)      NOT NULL,
    MONTO_EFECTIVO        numeric(19,2) NOT NULL,
    MONTO_CHEQUES_PROPIOS numeric(19,2) NOT NULL,
    MONTO_CHEQUES_OTROS   numeric(19,2) NOT NULL,
    TOTAL_DEPOSITO        numeric(19,2) NOT NULL
);

CREATE TABLE TM_FA_SERIE_CORRELATIVO (
    CODIGO_EMPRESA      char(5)       NOT NULL,
    CODIGO_SUCURSAL     char(5)       NOT NULL,
    CODIGO_SERIE        char(5)       NOT NULL,
    SECUENCIA           integer       NOT NULL,
    NUMERO_INI          numeric(10,0) NOT NULL,
    NUMERO_ACT          numeric(10,0),
    NUMERO_FIN          numeric(10,0) NOT NULL,
    AVISO_CANT_FALTA    numeric(10,0) NOT NULL,
    NUMERO_AUTORIZACION varchar(80),
    USUARIO_CREACION    varchar(128)  NOT NULL,
    FECHA_CREACION      timestamp(0)  NOT NULL,
    ESTADO_CORRELATIVO  char(1)       NOT NULL
);

-- The invoices: rows of one sale share company, branch and the store's entry sequence.
CREATE TABLE TM_FA_FACTURA_ENC (
    CODIGO_EMPRESA        char(5)       NOT NULL,
    CODIGO_SUCURSAL       char(5)       NOT NULL,
    SECUENCIA_INGRESO     integer       NOT NULL,
    CODIGO_PUNTO_VENTA    char(5)       NOT NULL,
    CODIGO_SERIE          char(5),
    NUMERO_FACTURA        numeric(10,0),
    FECHA_FACTURA         timestamp(3)  NOT NULL,
    ESTADO_FACTURA        char(1)       NOT NULL,
    USUARIO_CREACION      varchar(63)   NOT NULL,
    FECHA_CREACION        timestamp(3)  NOT NULL,
    USUARIO_AUTORIZACION  varchar(63),
    FECHA_AUTORIZACION    timestamp(3),
    PORCENTAJE_IVA        numeric(6,3)  NOT NULL,
    DESCUENTO_CLIENTE     numeric(6,3)  NOT NULL,
    DESCUENTO_DISPOSITIVO numeric(6,3)  NOT NULL,
    DESCUENTO_TRANSACCION numeric(6,3)  NOT NULL,
    NIT_CLIENTE           char(25)      NOT NULL,
    -- 0 or Null: a client the central office has not coded (created at the store, or none).
    CODIGO_CLIENTE        integer,
    CODIGO_NIVEL_PRECIO   char(5),
    CODIGO_VENDEDOR       char(5)       NOT NULL,
    CODIGO_MONEDA         char(5)       NOT NULL,
    TASA_CLIENTE          numeric(20,7) NOT NULL,
    TASA_MONEDA_BASE      numeric(20,7) NOT NULL,
    TASA_DOLAR            numeric(20,7) NOT NULL,
    MONTO_BRUTO           numeric(19,2) NOT NULL,
    MONTO_DESCUENTO_P     numeric(19,2) NOT NULL,
    MONTO_DESCUENTO_C     numeric(19,2) NOT NULL,
    MONTO_NETO            numeric(19,2) NOT NULL,
    MONTO_IVA             numeric(19,2) NOT NULL,
    MONTO_TOTAL           numeric(19,2) NOT NULL,
    MONTO_EFECTIVO        numeric(19,2) NOT NULL,
    MONTO_CHEQUE          numeric(19,2) NOT NULL,
    MONTO_TC              numeric(19,2) NOT NULL,
    MONTO_OTROS           numeric(19,2) NOT NULL,
    MONTO_DEVOLUCION      numeric(19,2) NOT NULL,
    CORR_IMPRESION        integer,
    VALOR_MOTIVO          char(5),
    OBS_CANCELACION       varchar(255),
    USUARIO_CANCELO       varchar(63),
    FECHA_CANCELO         timestamp(3),
    NOMBRE_FACTURA        varchar(80),
    DIRECCION_FACTURA     varchar(80),
    CORRELATIVO_CUADRE    integer
);

CREATE TABLE TM_FA_FACTURA_OBS (
    CODIGO_EMPRESA      char(5) NOT NULL,
    CODIGO_SUCURSAL     char(5) NOT NULL,
    SECUENCIA_INGRESO   integer NOT NULL,
    OBSERVACION_FACTURA text    NOT NULL
);

CREATE TABLE TM_FA_FACTURA_DESCUENTO (
    CODIGO_EMPRESA    char(5)     NOT NULL,
    CODIGO_SUCURSAL   char(5)     NOT NULL,
    SECUENCIA_INGRESO integer     NOT NULL,
    CODIGO_DESCUENTO  varchar(80) NOT NULL
);

CREATE TABLE TM_FA_FACTURA_OTROS (
    CODIGO_EMPRESA    char(5)       NOT NULL,
    CODIGO_SUCURSAL   char(5)       NOT NULL,
    SECUENCIA_INGRESO integer       NOT NULL,
    CODIGO_TIPO_PAGO  char(5)       NOT NULL,
    SECUENCIA_OTRO    integer       NOT NULL,
    LLAVE1            varchar(50)   NOT NULL,
    LLAVE2            varchar(50),
    LLAVE3            varchar(50),
    LLAVE4            varchar(50),
    MONTO_OTRO        numeric(19,2) NOT NULL
);

CREATE TABLE TM_FA_FACTURA_CHEQUE (
    CODIGO_EMPRESA    char(5)       NOT NULL,
    CODIGO_SUCURSAL   char(5)       NOT NULL,
    SECUENCIA_INGRESO integer       NOT NULL,
    CODIGO_BANCO      char(5)       NOT NULL,
    SERIE_CHEQUE      char(5)       NOT NULL,
    NUMERO_CHEQUE     integer       NOT NULL,
    FECHA_CHEQUE      timestamp(3)  NOT NULL,
    MONTO_CHEQUE      numeric(19,2) NOT NULL
);

CREATE TABLE TM_FA_FACTURA_DET (
    CODIGO_EMPRESA     char(5)       NOT NULL,
    CODIGO_SUCURSAL    char(5)       NOT NULL,
    SECUENCIA_INGRESO  integer       NOT NULL,
    CODIGO_PRODUCTO    char(30)      NOT NULL,
    CODIGO_UM          char(5)       NOT NULL,
    CORR_INGRESO       integer       NOT NULL,
    CANTIDAD_UM        numeric(15,5) NOT NULL,
    CANTIDAD_ST        numeric(15,5) NOT NULL,
    RESERVA_ST         numeric(15,5) NOT NULL,
    PRECIO_UM          numeric(19,5) NOT NULL,
    DESCUENTO_PRODUCTO numeric(6,3)  NOT NULL,
    PRECIO_UM_NETO     numeric(19,5) NOT NULL,
    PRECIO_UM_IVA      numeric(19,5) NOT NULL,
    VALOR_BRUTO        numeric(19,2) NOT NULL,
    VALOR_DESCUENTO_P  numeric(19,2) NOT NULL,
    VALOR_DESCUENTO_C  numeric(19,2) NOT NULL,
    VALOR_NETO         numeric(19,2) NOT NULL,
    VALOR_IVA          numeric(19,2) NOT NULL,
    VALOR_TOTAL        numeric(19,2) NOT NULL
);

CREATE TABLE TM_FA_FACTURA_RESERVA (
    CODIGO_EMPRESA    char(5)       NOT NULL,
    CODIGO_SUCURSAL   char(5)       NOT NULL,
    SECUENCIA_INGRESO integer       NOT NULL,
    CODIGO_BODEGA     char(5)       NOT NULL,
    CODIGO_UBICA      varchar(10)   NOT NULL,
    CODIGO_PRODUCTO   char(30)      NOT NULL,
    CODIGO_UM         char(5)       NOT NULL,
    RESERVA_UM        numeric(15,5) NOT NULL,
    RESERVA_ST        numeric(15,5) NOT NULL
);

CREATE TABLE TM_FA_FACTURA_DET_SUBCODIGO (
    CODIGO_EMPRESA     char(5)       NOT NULL,
    CODIGO_SUCURSAL    char(5)       NOT NULL,
    SECUENCIA_INGRESO  integer       NOT NULL,
    CODIGO_PRODUCTO    char(30)      NOT NULL,
    CODIGO_UM          char(5)       NOT NULL,
    SUBCODIGO_PRODUCTO char(25)      NOT NULL,
    CANTIDAD_UM        numeric(15,5) NOT NULL
);

CREATE TABLE TM_FA_FACTURA_RESERVA_SUBCODIGO (
    CODIGO_EMPRESA     char(5)       NOT NULL,
    CODIGO_SUCURSAL    char(5)       NOT NULL,
    SECUENCIA_INGRESO  integer       NOT NULL,
    CODIGO_BODEGA      char(5)       NOT NULL,
    CODIGO_UBICA       varchar(10)   NOT NULL,
    CODIGO_PRODUCTO    char(30)      NOT NULL,
    CODIGO_UM          char(5)       NOT NULL,
    SUBCODIGO_PRODUCTO char(25)      NOT NULL,
    RESERVA_UM         numeric(15,5) NOT NULL,
    RESERVA_ST         numeric(15,5) NOT NULL
);

CREATE TABLE TM_FA_FACTURA_TC (
    CODIGO_EMPRESA      char(5)       NOT NULL,
    CODIGO_SUCURSAL     char(5)       NOT NULL,
    SECUENCIA_INGRESO   integer       NOT NULL,
    NUMERO_TC           char(25)      NOT NULL,
    VENCIMIENTO_TC      char(5),
    CODIGO_EMISOR       char(5),
    NUMERO_AUTORIZACION integer,
    MONTO_TC            numeric(19,2) NOT NULL
);

-- The consolidation joins every child table to its header by the store's key.
CREATE INDEX TM_FA_FACTURA_ENC_LLAVE ON TM_FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO);
CREATE INDEX TM_FA_FACTURA_DET_LLAVE ON TM_FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO);

-- The consolidation finds a store's new client by its tax identity.
CREATE INDEX GN_CLIENTE_NIT_NIT ON GN_CLIENTE_NIT (CODIGO_EMPRESA, NIT_CLIENTE);
