-- What the centre's start of day says of the store's own documents travels in its signed manifest
-- and reaches the database only inside the load of that batch (pv_inicio_dia_carga, one
-- transaction with the files), as staging rows of the batch: the end-of-day batches the centre has
-- consolidated (ACUSE lines), the annulments it did not take because the office holds a return
-- of the invoice (REPONE lines), and the store's invoices it holds with a return (DEVUELTA lines). No function marks a batch acknowledged on a login's word.

-- The staging rows, filled by the exchange's login for the batch it loads (ID_LOTE_INICIO) and
-- consumed by the load of that batch alone; rows of another batch are dropped unread.
CREATE TABLE TM_PV_LOTE_ACUSE (
    ID_LOTE_INICIO varchar(80) NOT NULL,
    ID_LOTE        varchar(80) NOT NULL
);
CREATE TABLE TM_PV_FACTURA_REPONE (
    ID_LOTE_INICIO  varchar(80)   NOT NULL,
    CODIGO_EMPRESA  char(5)       NOT NULL,
    CODIGO_SUCURSAL char(5)       NOT NULL,
    CODIGO_SERIE    char(3)       NOT NULL,
    NUMERO_FACTURA  numeric(10,0) NOT NULL,
    FECHA_CANCELO   timestamp(0)             -- the annulment the centre did not take; NULL: the one the store holds
);
CREATE TABLE TM_PV_FACTURA_DEVUELTA (
    ID_LOTE_INICIO  varchar(80)   NOT NULL,
    CODIGO_EMPRESA  char(5)       NOT NULL,
    CODIGO_SUCURSAL char(5)       NOT NULL,
    CODIGO_SERIE    char(3)       NOT NULL,
    NUMERO_FACTURA  numeric(10,0) NOT NULL
);

-- The store's invoices the centre holds posted with a return, as the last start of day loaded named
-- them: the till does not annul them (the centre would keep them posted). Replaced whole by each load.
CREATE TABLE PV_FACTURA_CON_DEVOLUCION (
    CODIGO_EMPRESA  char(5)       NOT NULL,
    CODIGO_SUCURSAL char(5)       NOT NULL,
    CODIGO_SERIE    char(3)       NOT NULL,
    NUMERO_FACTURA  numeric(10,0) NOT NULL,
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA)
);

-- The start of day whose load acknowledged the batch, for its run-log line.
ALTER TABLE PV_LOTE_ENVIO ADD COLUMN ID_INICIO_ACUSE varchar(80);

-- The store's annulments a start of day undid, as they were: the invoice is posted again, as the
-- centre holds it with the office's return, and its stock is the centre's from that load on.
CREATE TABLE PV_FACTURA_REPUESTA (
    CODIGO_EMPRESA    char(5)       NOT NULL,
    CODIGO_SUCURSAL   char(5)       NOT NULL,
    SECUENCIA_INGRESO integer       NOT NULL,
    FECHA_CANCELO     timestamp(3)  NOT NULL,
    CODIGO_SERIE      char(3)       NOT NULL,
    NUMERO_FACTURA    numeric(10,0) NOT NULL,
    VALOR_MOTIVO      char(5),
    OBS_CANCELACION   varchar(255),
    USUARIO_CANCELO   varchar(63),
    ID_LOTE_INICIO    varchar(80)   NOT NULL,
    NOTA              text,                   -- a receipt's or voucher's balance that could not be taken again
    FECHA_REPOSICION  timestamp(0)  NOT NULL DEFAULT LOCALTIMESTAMP(0),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, FECHA_CANCELO),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO)
        REFERENCES PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO)
);
