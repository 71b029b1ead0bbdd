-- Inventory movement documents: one header per company, warehouse, movement type and number,
-- created pending and authorised once (authorisation posts it to stock).
CREATE TABLE IN_MOVIMIENTO_ENC (
    CODIGO_EMPRESA         char(5)       NOT NULL,
    CODIGO_BODEGA          char(5)       NOT NULL,
    CODIGO_TIPO_MOVIMIENTO char(5)       NOT NULL,
    NUMERO_MOVIMIENTO      numeric(10,0) NOT NULL,
    FECHA_MOVIMIENTO       date          NOT NULL,
    -- Null when the company does not keep accounting dates.
    FECHA_CONTABILIDAD     date,
    OBSERVACION            varchar(80),
    ESTADO_MOVIMIENTO      char(1)       NOT NULL DEFAULT 'P' CHECK (ESTADO_MOVIMIENTO IN ('P', 'A')),
    FECHA_CREACION         timestamp(3)  NOT NULL DEFAULT LOCALTIMESTAMP,
    USUARIO_CREACION       varchar(63)   NOT NULL DEFAULT session_user,
    FECHA_AUTORIZO         timestamp(3),
    USUARIO_AUTORIZO       varchar(63),
    -- Null until the first printing, then the number of printings.
    CORR_IMPRESION         integer,
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO)
);

-- Lines of a movement: one per location, product and unit. The quantity lands in the entry or the
-- exit column by the movement type; the stock-unit quantities and the cost are the database's.
CREATE TABLE IN_MOVIMIENTO_DET (
    CODIGO_EMPRESA         char(5)       NOT NULL,
    CODIGO_BODEGA          char(5)       NOT NULL,
    CODIGO_TIPO_MOVIMIENTO char(5)       NOT NULL,
    NUMERO_MOVIMIENTO      numeric(10,0) NOT NULL,
    CODIGO_UBICA           char(10)      NOT NULL,
    CODIGO_PRODUCTO        char(30)      NOT NULL,
    CODIGO_UM              char(5)       NOT NULL,
    ENTRADA_UM             numeric(15,5) NOT NULL DEFAULT 0,
    SALIDA_UM              numeric(15,5) NOT NULL DEFAULT 0,
    ENTRADA_ST             numeric(15,5) NOT NULL DEFAULT 0,
    SALIDA_ST              numeric(15,5) NOT NULL DEFAULT 0,
    COSTO_TOTAL_MOV        numeric(19,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,
                 CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO)
        REFERENCES IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO)
);
