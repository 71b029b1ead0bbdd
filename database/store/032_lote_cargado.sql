-- The start-of-day batch this store database loaded last, whichever of its computers loaded it:
-- a batch dated before it, or the same one, is not loaded again. One row, empty until the first
-- load, written only by the load's own transaction (pv_inicio_dia_carga, run as the owner), which
-- locks it first so that two computers loading at once take their turns.
CREATE TABLE PV_LOTE_CARGADO (
    UNICO       boolean      PRIMARY KEY DEFAULT true CHECK (UNICO),
    ID_LOTE     varchar(80)  CHECK (btrim(ID_LOTE) <> ''),
    FECHA_LOTE  timestamp(0),   -- the manifest's FECHA
    MAQUINA     varchar(63),
    FECHA_CARGA timestamp(0),
    CHECK ((ID_LOTE IS NULL) = (FECHA_LOTE IS NULL))
);
INSERT INTO PV_LOTE_CARGADO (UNICO) VALUES (true);
