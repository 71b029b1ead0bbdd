-- The store a consolidated batch came from: a store database may serve several till computers,
-- and a till may be renamed, so the centre tells a store which of its batches it has by the
-- branch, not by the computer that sent them. Rows of earlier batches have none.
ALTER TABLE FA_LOTE_CONSOLIDADO
    ADD COLUMN CODIGO_EMPRESA  char(5),
    ADD COLUMN CODIGO_SUCURSAL char(5);
CREATE INDEX FA_LOTE_CONSOLIDADO_TIENDA ON FA_LOTE_CONSOLIDADO (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_CONSOLIDACION);
