-- The store's copy of its branch's invoice series and their authorised number ranges, reloaded by
-- the start of day; between loads the store corrects them.

CREATE TABLE PV_SERIE (
    CODIGO_EMPRESA    char(5)     NOT NULL,
    CODIGO_SUCURSAL   char(5)     NOT NULL CHECK (btrim(CODIGO_SUCURSAL) <> ''),
    CODIGO_SERIE      char(3)     NOT NULL CHECK (btrim(CODIGO_SERIE) <> ''),
    DESCRIPCION_SERIE varchar(80) NOT NULL CHECK (btrim(DESCRIPCION_SERIE) <> ''),
    -- A automatic, T automatic for tickets, M manual.
    TIPO_CORRELATIVO  char(1)     NOT NULL CHECK (TIPO_CORRELATIVO IN ('A', 'T', 'M')),
    -- Invoice report template of the series, without ".rpt".
    FORMATO_FA        varchar(20) CHECK (FORMATO_FA ~ '^Factura_[^/\\]+$'),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE)
);

-- The authorisation number of a range: its stored text up to " del" ("2009-1234 del: 15/03/2009"),
-- the whole text when it has none.
CREATE FUNCTION pv_numero_autorizacion(p_texto text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE
RETURN btrim(CASE WHEN strpos(p_texto, ' del') > 0 THEN left(p_texto, strpos(p_texto, ' del') - 1) ELSE p_texto END);

-- One row per authorised range of a series, numbered 1, 2, 3 ... in SECUENCIA. The states: 'P'
-- defined and not in use, 'A' in use and 'C' closed (both set by the store's invoicing).
-- SECUENCIA is checked at the end of each statement, so closing the gap after a deletion
-- (SECUENCIA = SECUENCIA - 1) never meets the row it moves onto.
CREATE TABLE PV_SERIE_CORRELATIVO (
    CODIGO_EMPRESA      char(5)       NOT NULL,
    CODIGO_SUCURSAL     char(5)       NOT NULL,
    CODIGO_SERIE        char(3)       NOT NULL,
    SECUENCIA           integer       NOT NULL CHECK (SECUENCIA > 0),
    NUMERO_INI          numeric(10,0) NOT NULL CHECK (NUMERO_INI > 0),
    NUMERO_FIN          numeric(10,0) NOT NULL,
    NUMERO_ACT          numeric(10,0),
    AVISO_CANT_FALTA    numeric(10,0) NOT NULL DEFAULT 0 CHECK (AVISO_CANT_FALTA >= 0),
    -- The number, " del: " and the date it was granted, day first.
    NUMERO_AUTORIZACION varchar(80)   NOT NULL CHECK (pv_numero_autorizacion(NUMERO_AUTORIZACION) <> ''),
    USUARIO_CREACION    varchar(128)  NOT NULL DEFAULT session_user,
    FECHA_CREACION      timestamp(0)  NOT NULL DEFAULT LOCALTIMESTAMP(0),
    ESTADO_CORRELATIVO  char(1)       NOT NULL DEFAULT 'P' CHECK (ESTADO_CORRELATIVO IN ('P', 'A', 'C')),
    CHECK (NUMERO_INI <= NUMERO_FIN),
    CHECK (NUMERO_ACT IS NULL OR NUMERO_ACT BETWEEN NUMERO_INI AND NUMERO_FIN),
    CONSTRAINT PV_SERIE_CORRELATIVO_PKEY PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA)
        DEFERRABLE INITIALLY IMMEDIATE,
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE)
        REFERENCES PV_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE)
);

-- An authorisation is granted once: its number stands in one range of the whole table, whatever
-- company, branch, series or date.
CREATE UNIQUE INDEX PV_SERIE_CORRELATIVO_AUTORIZACION ON PV_SERIE_CORRELATIVO (pv_numero_autorizacion(NUMERO_AUTORIZACION));
