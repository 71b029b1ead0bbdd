-- What each start-of-day batch the centre sent a store carried of its branch's series and ranges,
-- by the store and the batch's id. A store's end of day names the start of day the store had
-- loaded: its invoices' numbers are judged by the series' type that batch gave the store, and its
-- ranges' values against what that batch sent it, not against what the centre sent last (which
-- the store may never have loaded).
CREATE TABLE GN_INICIO_DIA_LOTE (
    CODIGO_EMPRESA  char(5)      NOT NULL,
    CODIGO_SUCURSAL char(5)      NOT NULL,
    ID_LOTE         varchar(80)  NOT NULL CHECK (btrim(ID_LOTE) <> ''),
    FECHA_LOTE      timestamp(0),   -- the manifest's FECHA
    FECHA_ENVIO     timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, ID_LOTE)
);
CREATE INDEX GN_INICIO_DIA_LOTE_ENVIO ON GN_INICIO_DIA_LOTE (FECHA_ENVIO);

-- The type of each series the batch's series file carried ('A' automatic, 'M' manual...).
CREATE TABLE GN_INICIO_DIA_SERIE (
    CODIGO_EMPRESA   char(5)     NOT NULL,
    CODIGO_SUCURSAL  char(5)     NOT NULL,
    ID_LOTE          varchar(80) NOT NULL,
    CODIGO_SERIE     char(3)     NOT NULL,
    TIPO_CORRELATIVO char(1),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, ID_LOTE, CODIGO_SERIE),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, ID_LOTE)
        REFERENCES GN_INICIO_DIA_LOTE (CODIGO_EMPRESA, CODIGO_SUCURSAL, ID_LOTE) ON DELETE CASCADE
);

-- Each range the batch's range file carried, in the columns a store may correct.
CREATE TABLE GN_INICIO_DIA_RANGO (
    CODIGO_EMPRESA      char(5)       NOT NULL,
    CODIGO_SUCURSAL     char(5)       NOT NULL,
    ID_LOTE             varchar(80)   NOT NULL,
    CODIGO_SERIE        char(3)       NOT NULL,
    SECUENCIA           integer       NOT NULL,
    NUMERO_INI          numeric(10,0),
    NUMERO_FIN          numeric(10,0),
    AVISO_CANT_FALTA    numeric(10,0),
    NUMERO_AUTORIZACION varchar(80),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, ID_LOTE, CODIGO_SERIE, SECUENCIA),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, ID_LOTE)
        REFERENCES GN_INICIO_DIA_LOTE (CODIGO_EMPRESA, CODIGO_SUCURSAL, ID_LOTE) ON DELETE CASCADE
);

-- What the centre last took from a store of each range of its branch: the store's values, the
-- moment of the start of day they were judged against and the end-of-day batch that carried them.
-- A correction the centre took once is not taken again from a later batch that carries the same
-- values against the same start of day (a store that missed one, or a store database restored
-- from a copy), and a new range it added once is not added again after the office removed it.
CREATE TABLE GN_SERIE_CORRELATIVO_TOMADO (
    CODIGO_EMPRESA      char(5)       NOT NULL,
    CODIGO_SUCURSAL     char(5)       NOT NULL,
    CODIGO_SERIE        char(3)       NOT NULL,
    SECUENCIA           integer       NOT NULL,
    NUMERO_INI          numeric(10,0),
    NUMERO_FIN          numeric(10,0),
    AVISO_CANT_FALTA    numeric(10,0),
    NUMERO_AUTORIZACION varchar(80),
    FECHA_BASE          timestamp(0),   -- the start of day's, or of the last record of what was sent
    ID_LOTE             varchar(80)   NOT NULL,
    FECHA_TOMA          timestamp(0)  NOT NULL DEFAULT LOCALTIMESTAMP(0),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA)
);
