-- A consolidated batch is found by its id alone when the computer that sends it again is not the
-- one that sent it first.
CREATE INDEX FA_LOTE_CONSOLIDADO_ID ON FA_LOTE_CONSOLIDADO (ID_LOTE);
