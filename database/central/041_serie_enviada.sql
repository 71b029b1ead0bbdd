-- What the centre's start of day last sent a store of each range of its branch, in the columns a
-- store may correct: the consolidation of the store's ranges tells the store's corrections (a value
-- that differs from what it was sent) from the office's changes of the day by it.
CREATE TABLE GN_SERIE_CORRELATIVO_ENVIADO (
    CODIGO_EMPRESA      char(5)       NOT NULL,
    CODIGO_SUCURSAL     char(5)       NOT NULL,
    CODIGO_SERIE        char(3)       NOT NULL,
    SECUENCIA           integer       NOT NULL,
    NUMERO_INI          numeric(10,0),
    NUMERO_FIN          numeric(10,0),
    AVISO_CANT_FALTA    numeric(10,0),
    NUMERO_AUTORIZACION varchar(80),
    FECHA_ENVIO         timestamp(0)  NOT NULL DEFAULT LOCALTIMESTAMP(0),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA)
);
