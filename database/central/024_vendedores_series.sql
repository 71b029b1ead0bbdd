-- The brands and families a seller is limited to, and the authorised number ranges of the
-- invoice series.

-- A seller without rows sells every brand and family. CODIGO_LIMITANTE is a brand code for 'M'
-- and a family code for 'F'.
CREATE TABLE GN_VENDEDOR_FAMILIA_MARCA (
    CODIGO_EMPRESA   char(5) NOT NULL,
    CODIGO_VENDEDOR  char(5) NOT NULL,
    CODIGO_LIMITANTE char(5) NOT NULL CHECK (btrim(CODIGO_LIMITANTE) <> ''),
    TIPO_LIMITANTE   char(1) NOT NULL CHECK (TIPO_LIMITANTE IN ('M', 'F')),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_VENDEDOR, TIPO_LIMITANTE, CODIGO_LIMITANTE),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_VENDEDOR) REFERENCES GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR)
);

-- The authorisation number of a range: its stored text up to " del" ("2009-1234 del: 15/03/2009"),
-- the whole text when it has none.
CREATE FUNCTION gn_numero_autorizacion(p_texto text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE
RETURN btrim(CASE WHEN strpos(p_texto, ' del') > 0 THEN left(p_texto, strpos(p_texto, ' del') - 1) ELSE p_texto END);

-- One row per authorised range of a series, numbered 1, 2, 3 ... in SECUENCIA. The states: 'P'
-- written at the centre, 'A' in use and 'C' closed (both set by the stores' consumption).
-- SECUENCIA is checked at the end of each statement, so closing the gap after a deletion
-- (SECUENCIA = SECUENCIA - 1) never meets the row it moves onto.
CREATE TABLE GN_SERIE_CORRELATIVO (
    CODIGO_EMPRESA      char(5)       NOT NULL,
    CODIGO_SUCURSAL     char(5)       NOT NULL,
    CODIGO_SERIE        char(3)       NOT NULL,
    SECUENCIA           integer       NOT NULL CHECK (SECUENCIA > 0),
    NUMERO_INI          numeric(10,0) NOT NULL CHECK (NUMERO_INI > 0),
    NUMERO_FIN          numeric(10,0) NOT NULL,
    NUMERO_ACT          numeric(10,0),
    AVISO_CANT_FALTA    numeric(10,0) NOT NULL DEFAULT 0 CHECK (AVISO_CANT_FALTA >= 0),
    NUMERO_AUTORIZACION varchar(40)   NOT NULL CHECK (gn_numero_autorizacion(NUMERO_AUTORIZACION) <> ''),
    USUARIO_CREACION    varchar(128)  NOT NULL DEFAULT session_user,
    FECHA_CREACION      timestamp(0)  NOT NULL DEFAULT LOCALTIMESTAMP(0),
    ESTADO_CORRELATIVO  char(1)       NOT NULL DEFAULT 'P' CHECK (ESTADO_CORRELATIVO IN ('P', 'A', 'C')),
    CHECK (NUMERO_INI <= NUMERO_FIN),
    CHECK (NUMERO_ACT IS NULL OR NUMERO_ACT BETWEEN NUMERO_INI AND NUMERO_FIN),
    CONSTRAINT GN_SERIE_CORRELATIVO_PKEY PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA)
        DEFERRABLE INITIALLY IMMEDIATE,
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE)
        REFERENCES GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE)
);

-- An authorisation is granted once: its number stands in one range of the whole table, whatever
-- company, branch, series or date.
CREATE UNIQUE INDEX GN_SERIE_CORRELATIVO_AUTORIZACION ON GN_SERIE_CORRELATIVO (gn_numero_autorizacion(NUMERO_AUTORIZACION));
