-- A store's annulment of an invoice the centre holds posted with a return of the office (the store
-- cannot see the office's returns): the consolidation keeps the invoice posted with its return and
-- takes the rest of the batch; the store posts its copy again when a start of day tells it to.
-- Each start of day of the store names the annulments recorded here within the last 90 days whose
-- invoice the centre still holds posted (SY_Inicio_Dia_Reposiciones), by the annulment's moment, so
-- that the store never undoes a later annulment of the same invoice. One row per batch that brought
-- the annulment: a batch consolidated once records it once.
CREATE TABLE FA_ANULACION_TIENDA_RECHAZADA (
    CODIGO_EMPRESA  char(5)       NOT NULL,
    CODIGO_SUCURSAL char(5)       NOT NULL,
    CODIGO_SERIE    char(3)       NOT NULL,
    NUMERO_FACTURA  numeric(10,0) NOT NULL,
    ID_LOTE         varchar(80)   NOT NULL,
    FECHA_CANCELO   timestamp(0),             -- the store's annulment, to the second as the batch carries it
    USUARIO_CANCELO varchar(63),
    DEVOLUCIONES    text          NOT NULL,   -- the office's returns that kept it posted, as the run log names them
    FECHA_REGISTRO  timestamp(0)  NOT NULL DEFAULT LOCALTIMESTAMP(0),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, ID_LOTE),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA)
        REFERENCES FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA)
);
CREATE INDEX FA_ANULACION_TIENDA_RECHAZADA_FECHA ON FA_ANULACION_TIENDA_RECHAZADA (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_REGISTRO);
