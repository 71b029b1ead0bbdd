-- The daily sales register of a branch that sells without a till: one day per company, branch
-- and sale date, its lines (numbered 1 to n without gaps), the control sheets the day was noted
-- on, and the branch's counter of sheets with the price level the register uses. Also the work
-- rows of the on-screen sales summary.

-- The branch's counter of control sheets and its price level. The register raises the counter
-- by one for each new sheet; the counter form sets it by hand.
CREATE TABLE TMP_CORR_HOJA_VTA (
    CODIGO_EMPRESA      char(5) NOT NULL,
    CODIGO_SUCURSAL     char(5) NOT NULL,
    CODIGO_NIVEL_PRECIO char(5),
    ULTIMA_HOJA_CTRL    integer NOT NULL DEFAULT 0
        CONSTRAINT TMP_CORR_HOJA_VTA_ULTIMA_HOJA_CTRL_RANGO CHECK (ULTIMA_HOJA_CTRL >= 0),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL) REFERENCES GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO) REFERENCES GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO)
);

CREATE TABLE TMP_HOJA_CTRL_ENC (
    CODIGO_EMPRESA       char(5)       NOT NULL,
    CODIGO_SUCURSAL      char(5)       NOT NULL,
    FECHA_VENTA          date          NOT NULL
        CONSTRAINT TMP_HOJA_CTRL_ENC_FECHA_VENTA_RANGO CHECK (FECHA_VENTA BETWEEN DATE '1900-01-01' AND DATE '2099-12-31'),
    CODIGO_BODEGA        char(5)       NOT NULL,
    OBS_DIA              varchar(255),
    TASA_DOLAR           numeric(20,7)
        CONSTRAINT TMP_HOJA_CTRL_ENC_TASA_DOLAR_RANGO CHECK (TASA_DOLAR >= 0 AND TASA_DOLAR <> 'NaN'),
    -- The cash breakdown the user counted; Null when left empty.
    MNT_EFECTIVO         numeric(13,2)
        CONSTRAINT TMP_HOJA_CTRL_ENC_MNT_EFECTIVO_RANGO CHECK (MNT_EFECTIVO >= 0),
    MNT_CHEQUE           numeric(13,2)
        CONSTRAINT TMP_HOJA_CTRL_ENC_MNT_CHEQUE_RANGO CHECK (MNT_CHEQUE >= 0),
    MNT_TC               numeric(13,2)
        CONSTRAINT TMP_HOJA_CTRL_ENC_MNT_TC_RANGO CHECK (MNT_TC >= 0),
    MNT_GASTO            numeric(13,2)
        CONSTRAINT TMP_HOJA_CTRL_ENC_MNT_GASTO_RANGO CHECK (MNT_GASTO >= 0),
    MNT_ANTICIPO         numeric(13,2)
        CONSTRAINT TMP_HOJA_CTRL_ENC_MNT_ANTICIPO_RANGO CHECK (MNT_ANTICIPO >= 0),
    MNT_OTRO             numeric(13,2)
        CONSTRAINT TMP_HOJA_CTRL_ENC_MNT_OTRO_RANGO CHECK (MNT_OTRO >= 0),
    -- Computed by the database (TMP_Calcula_Hoja): the cash total, the lines' total, and over
    -- (positive) or short (negative).
    TOTAL_MNT            numeric(15,2) NOT NULL DEFAULT 0,
    TOTAL_DET            numeric(15,2) NOT NULL DEFAULT 0,
    SOBRA_FALTA          numeric(15,2) NOT NULL DEFAULT 0,
    -- P pending, A authorised (its goods have left the stock).
    ESTADO_VENTA         char(1)       NOT NULL DEFAULT 'P' CHECK (ESTADO_VENTA IN ('P', 'A')),
    USUARIO_CREACION     varchar(63)   NOT NULL DEFAULT session_user,
    FECHA_CREACION       timestamp(3)  NOT NULL DEFAULT LOCALTIMESTAMP,
    USUARIO_AUTORIZACION varchar(63),
    FECHA_AUTORIZACION   timestamp(3),
    CORR_IMPRESION       integer,
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_VENTA),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL) REFERENCES GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_BODEGA) REFERENCES IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA)
);

-- The lines of a day: SECUENCIA is 1 to n without gaps, the row of the line in the form's grid.
CREATE TABLE TMP_HOJA_CTRL_DET (
    CODIGO_EMPRESA    char(5)       NOT NULL,
    CODIGO_SUCURSAL   char(5)       NOT NULL,
    FECHA_VENTA       date          NOT NULL,
    SECUENCIA         integer       NOT NULL
        CONSTRAINT TMP_HOJA_CTRL_DET_SECUENCIA_RANGO CHECK (SECUENCIA > 0),
    CODIGO_PRODUCTO   varchar(30)   NOT NULL,
    CODIGO_UM         char(5)       NOT NULL,
    CANTIDAD_VENTA_UM numeric(15,5) NOT NULL
        CONSTRAINT TMP_HOJA_CTRL_DET_CANTIDAD_VENTA_UM_RANGO CHECK (CANTIDAD_VENTA_UM > 0),
    CODIGO_VENDEDOR   char(5)       NOT NULL,
    -- Computed by the database (TMP_Calcula_Hoja).
    PRECIO_VENTA      numeric(19,5) NOT NULL DEFAULT 0,
    TOTAL_LINEA       numeric(15,2) NOT NULL DEFAULT 0,
    -- Checked at the end of each statement, so that the lines after a deleted one move up by one
    -- in a single update.
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_VENTA, SECUENCIA) DEFERRABLE INITIALLY IMMEDIATE,
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_VENTA)
        REFERENCES TMP_HOJA_CTRL_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_VENTA),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM) REFERENCES IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_VENDEDOR) REFERENCES GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR)
);

-- The control sheets a day was noted on. A number is recorded as soon as the counter gives it,
-- before the day's header may exist.
CREATE TABLE TMP_HOJA_CTRL_NUM (
    CODIGO_EMPRESA  char(5) NOT NULL,
    CODIGO_SUCURSAL char(5) NOT NULL,
    FECHA_VENTA     date    NOT NULL
        CONSTRAINT TMP_HOJA_CTRL_NUM_FECHA_VENTA_RANGO CHECK (FECHA_VENTA BETWEEN DATE '1900-01-01' AND DATE '2099-12-31'),
    HOJA_CONTROL    integer NOT NULL
        CONSTRAINT TMP_HOJA_CTRL_NUM_HOJA_CONTROL_RANGO CHECK (HOJA_CONTROL > 0),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_VENTA, HOJA_CONTROL),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL) REFERENCES GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL)
);

-- Work rows of the sales summary, replaced by each run of FA_Resumen_venta on a connection
-- (ID_PROCESO = pg_backend_pid()) and read only by that connection's grids and prints. ORDEN 1
-- sales per family (VALOR1 to VALOR4 the genders masculine, feminine, unisex and none), 2 the
-- best-selling products, 3 the least-selling; VALOR5 the row's total. EXISTENCIA1 to 5: the
-- stock at the period's end, per gender and in total, when the caller asks for it.
CREATE TABLE RPT_RESUMEN_VTA (
    ID_PROCESO  integer       NOT NULL,
    ORDEN       smallint      NOT NULL CHECK (ORDEN IN (1, 2, 3)),
    SECUENCIA   integer       NOT NULL,
    REGISTRO    varchar(120)  NOT NULL,
    VALOR1      numeric(19,2) NOT NULL DEFAULT 0,
    VALOR2      numeric(19,2) NOT NULL DEFAULT 0,
    VALOR3      numeric(19,2) NOT NULL DEFAULT 0,
    VALOR4      numeric(19,2) NOT NULL DEFAULT 0,
    VALOR5      numeric(19,2) NOT NULL DEFAULT 0,
    EXISTENCIA1 numeric(19,2),
    EXISTENCIA2 numeric(19,2),
    EXISTENCIA3 numeric(19,2),
    EXISTENCIA4 numeric(19,2),
    EXISTENCIA5 numeric(19,2),
    PRIMARY KEY (ID_PROCESO, ORDEN, SECUENCIA)
);
