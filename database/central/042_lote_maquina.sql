-- The computers a store renamed, as the centre learnt them from the store's own signed batches: a
-- computer that is no till's at the centre belongs to the first store that signed a batch of it
-- (ID_LOTE and FECHA: that batch). The start of day goes to it as to the tills' computers, until a
-- till of the office takes its name. Only the consolidation's function writes it.
CREATE TABLE FA_LOTE_MAQUINA (
    NOMBRE_MAQUINA  varchar(63)  NOT NULL PRIMARY KEY CHECK (btrim(NOMBRE_MAQUINA) <> '' AND NOMBRE_MAQUINA = upper(NOMBRE_MAQUINA)),
    CODIGO_EMPRESA  char(5)      NOT NULL,
    CODIGO_SUCURSAL char(5)      NOT NULL,
    ID_LOTE         varchar(80)  NOT NULL,
    FECHA           timestamp(3) NOT NULL DEFAULT LOCALTIMESTAMP
);
CREATE INDEX FA_LOTE_MAQUINA_TIENDA ON FA_LOTE_MAQUINA (CODIGO_EMPRESA, CODIGO_SUCURSAL);
