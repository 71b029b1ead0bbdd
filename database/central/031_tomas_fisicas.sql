-- Physical counts: a header per company and number, the warehouses it covers, the quantities
-- counted per warehouse, location, product and unit, and the results the database computes
-- against the stock (in stock units). Plus the scratch rows from which a capture file takes its
-- products, one set per connection.

-- P pending, A authorised, C cancelled; only the authorisation and the cancellation move a count
-- out of P, and neither can be undone.
CREATE TABLE IN_TOMA_FISICA_ENC (
    CODIGO_EMPRESA    char(5)      NOT NULL REFERENCES GN_EMPRESA,
    NUMERO_TOMA       integer      NOT NULL CONSTRAINT IN_TOMA_FISICA_ENC_NUMERO_TOMA_RANGO CHECK (NUMERO_TOMA >= 1),
    FECHA_TOMA        date         NOT NULL DEFAULT CURRENT_DATE
        CONSTRAINT IN_TOMA_FISICA_ENC_FECHA_TOMA_RANGO CHECK (FECHA_TOMA BETWEEN DATE '1900-01-01' AND DATE '2099-12-31'),
    RESPONSABLE_TOMA  varchar(80)  NOT NULL
        CONSTRAINT IN_TOMA_FISICA_ENC_RESPONSABLE_TOMA_REQUERIDO CHECK (btrim(RESPONSABLE_TOMA) <> ''),
    ESTADO_TOMA       char(1)      NOT NULL DEFAULT 'P'
        CONSTRAINT IN_TOMA_FISICA_ENC_ESTADO_TOMA_VALIDO CHECK (ESTADO_TOMA IN ('P', 'A', 'C')),
    -- The range of families and of products the count covers; Null when not used. Both families
    -- or neither.
    CODIGO_FAMILIA_I  char(5),
    CODIGO_FAMILIA_F  char(5),
    CODIGO_PRODUCTO_I varchar(30),
    CODIGO_PRODUCTO_F varchar(30),
    -- Reason (GN_MOTIVO of type TOMAF) and remark (rich text) of a cancellation.
    VALOR_MOTIVO      char(5),
    OBS_CANCELACION   text,
    -- Null until the first print of the results, then the number of prints.
    CORR_IMPRESION    integer
        CONSTRAINT IN_TOMA_FISICA_ENC_CORR_IMPRESION_RANGO CHECK (CORR_IMPRESION >= 0),
    FECHA_CREACION    timestamp(3) NOT NULL DEFAULT LOCALTIMESTAMP,
    USUARIO_CREACION  varchar(63)  NOT NULL DEFAULT session_user,
    FECHA_AUTORIZO    timestamp(3),
    USUARIO_AUTORIZO  varchar(63),
    FECHA_ANULO       timestamp(3),
    USUARIO_ANULO     varchar(63),
    PRIMARY KEY (CODIGO_EMPRESA, NUMERO_TOMA),
    CONSTRAINT IN_TOMA_FISICA_ENC_FAMILIAS_AMBAS CHECK ((CODIGO_FAMILIA_I IS NULL) = (CODIGO_FAMILIA_F IS NULL)),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_FAMILIA_I) REFERENCES IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_FAMILIA_F) REFERENCES IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA)
);

-- The warehouses a count covers. The count's save deletes and writes them again in one
-- transaction while lines exist, so the lines' key to them is checked at commit.
CREATE TABLE IN_TOMA_FISICA_BODEGA (
    CODIGO_EMPRESA char(5) NOT NULL,
    NUMERO_TOMA    integer NOT NULL,
    CODIGO_BODEGA  char(5) NOT NULL,
    PRIMARY KEY (CODIGO_EMPRESA, NUMERO_TOMA, CODIGO_BODEGA),
    FOREIGN KEY (CODIGO_EMPRESA, NUMERO_TOMA) REFERENCES IN_TOMA_FISICA_ENC (CODIGO_EMPRESA, NUMERO_TOMA),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_BODEGA) REFERENCES IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA)
);

-- What was counted: one line per warehouse, location, product and unit, holding the whole
-- quantity found (two readings of one key are one line with their sum).
CREATE TABLE IN_TOMA_FISICA_DET (
    CODIGO_EMPRESA    char(5)       NOT NULL,
    NUMERO_TOMA       integer       NOT NULL,
    CODIGO_BODEGA     char(5)       NOT NULL,
    CODIGO_UBICA      varchar(10)   NOT NULL,
    CODIGO_PRODUCTO   varchar(30)   NOT NULL,
    CODIGO_UM         char(5)       NOT NULL,
    CANTIDAD_FISCA_UM numeric(15,5) NOT NULL DEFAULT 0
        CONSTRAINT IN_TOMA_FISICA_DET_CANTIDAD_FISCA_UM_RANGO CHECK (CANTIDAD_FISCA_UM >= 0 AND CANTIDAD_FISCA_UM <> 'NaN'),
    PRIMARY KEY (CODIGO_EMPRESA, NUMERO_TOMA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM),
    FOREIGN KEY (CODIGO_EMPRESA, NUMERO_TOMA, CODIGO_BODEGA)
        REFERENCES IN_TOMA_FISICA_BODEGA (CODIGO_EMPRESA, NUMERO_TOMA, CODIGO_BODEGA) DEFERRABLE INITIALLY DEFERRED
);

-- The results of a count per warehouse, location and product, in stock units: what the system
-- held at the count (EXISTENCIA_SISTEMA), what was counted (EXISTENCIA_FISICA), the difference the
-- authorisation posts and the unit cost it is valued at. Written only by the database: computed
-- again while the count is pending, fixed by its authorisation.
CREATE TABLE IN_TOMA_FISICA_RESULTADO (
    CODIGO_EMPRESA     char(5)        NOT NULL,
    NUMERO_TOMA        integer        NOT NULL,
    CODIGO_BODEGA      char(5)        NOT NULL,
    CODIGO_UBICA       varchar(10)    NOT NULL,
    CODIGO_PRODUCTO    varchar(30)    NOT NULL,
    EXISTENCIA_SISTEMA numeric(15,5)  NOT NULL DEFAULT 0,
    EXISTENCIA_FISICA  numeric(15,5)  NOT NULL DEFAULT 0,
    DIFERENCIA         numeric(15,5)  NOT NULL DEFAULT 0,
    COSTO_UNITARIO     numeric(20,10) NOT NULL DEFAULT 0,
    PRIMARY KEY (CODIGO_EMPRESA, NUMERO_TOMA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO),
    FOREIGN KEY (CODIGO_EMPRESA, NUMERO_TOMA) REFERENCES IN_TOMA_FISICA_ENC (CODIGO_EMPRESA, NUMERO_TOMA) ON DELETE CASCADE
);

-- The products a capture file carries, with each identifier a reading may find them by, written
-- by IN_FISICO_Exporta for the connection that calls it (PROCESO_ID = pg_backend_pid()).
CREATE TABLE TM_IN_TOMA_FISICA (
    PROCESO_ID           integer     NOT NULL,
    CODIGO_PRODUCTO      varchar(30) NOT NULL,
    DESCRIPCION_PRODUCTO varchar(80),
    CODIGO_IDENTIFICADOR varchar(30) NOT NULL,
    UNIDAD_SUGERIDA      char(5),
    DECIMALES            smallint    NOT NULL DEFAULT 0,
    PRIMARY KEY (PROCESO_ID, CODIGO_PRODUCTO, CODIGO_IDENTIFICADOR)
);
