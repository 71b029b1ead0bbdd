-- The rows of the stores' batches that the centre keeps no copy of under a key of its own: the lines
-- of a store's return vouchers (CLASE 'V'), which travel without the voucher's number, and the
-- store's client rows (CLASE 'C'), which only update the client master. Each by its store and the
-- row's key (LLAVE: for a voucher line what it holds and its place among equal lines of its batch,
-- for a client its tax identity), with what the store sent (HUELLA: for a client, the content it
-- last sent) and the batch that brought it. A row found here under its key and content came before,
-- under whatever batch id: it is not taken again. Only the consolidation writes it.
CREATE TABLE FA_LOTE_FILA_TOMADA (
    CODIGO_EMPRESA  char(5)      NOT NULL,
    CODIGO_SUCURSAL char(5)      NOT NULL,
    CLASE           char(1)      NOT NULL CHECK (CLASE IN ('C', 'V')),
    LLAVE           text         NOT NULL,
    HUELLA          text         NOT NULL,
    NOMBRE_MAQUINA  varchar(63)  NOT NULL,
    ID_LOTE         varchar(80)  NOT NULL,
    FECHA           timestamp(3) NOT NULL DEFAULT LOCALTIMESTAMP,
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CLASE, LLAVE)
);
