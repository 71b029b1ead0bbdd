-- The run lock of KVL_SYNC's modes and who holds it, the same tables as at the centre.
\ir ../central/043_bloqueo_ejecucion.sql

-- The batches' lock: the end of day holds its row exclusively while it fixes a batch, a till's
-- annulment holds it shared until it commits, so an annulment is never half seen by a batch.
CREATE TABLE PV_LOTE_BLOQUEO (
    UNICO boolean PRIMARY KEY DEFAULT true CHECK (UNICO)
);
INSERT INTO PV_LOTE_BLOQUEO DEFAULT VALUES;
