-- A batch is its store's: the centre records, skips and acknowledges it by the store and its id,
-- whichever of the store's computers sent it; the computer stays as information. Rows recorded
-- before the store was kept take the branch whose tills have that computer (when only one does);
-- of two rows of one store and id the earliest stays.
UPDATE FA_LOTE_CONSOLIDADO L
   SET CODIGO_EMPRESA = P.CODIGO_EMPRESA, CODIGO_SUCURSAL = P.CODIGO_SUCURSAL
  FROM (SELECT upper(NOMBRE_PC) AS NOMBRE_PC, min(CODIGO_EMPRESA) AS CODIGO_EMPRESA, min(CODIGO_SUCURSAL) AS CODIGO_SUCURSAL
          FROM GN_PUNTO_VENTA
         GROUP BY upper(NOMBRE_PC)
        HAVING count(DISTINCT (CODIGO_EMPRESA, CODIGO_SUCURSAL)) = 1) P
 WHERE (L.CODIGO_EMPRESA IS NULL OR L.CODIGO_SUCURSAL IS NULL) AND P.NOMBRE_PC = upper(L.NOMBRE_MAQUINA);
DELETE FROM FA_LOTE_CONSOLIDADO L
 USING FA_LOTE_CONSOLIDADO P
 WHERE P.CODIGO_EMPRESA = L.CODIGO_EMPRESA AND P.CODIGO_SUCURSAL = L.CODIGO_SUCURSAL AND P.ID_LOTE = L.ID_LOTE
   AND (P.FECHA_CONSOLIDACION, P.NOMBRE_MAQUINA) < (L.FECHA_CONSOLIDACION, L.NOMBRE_MAQUINA);
ALTER TABLE FA_LOTE_CONSOLIDADO DROP CONSTRAINT fa_lote_consolidado_pkey;
-- Rows of a computer no till had when this ran keep no store (the start of day still names them by
-- the computer names of a branch's tills); every batch the consolidation records has its store.
ALTER TABLE FA_LOTE_CONSOLIDADO ADD CONSTRAINT FA_LOTE_CONSOLIDADO_TIENDA_LOTE UNIQUE (CODIGO_EMPRESA, CODIGO_SUCURSAL, ID_LOTE);
CREATE INDEX FA_LOTE_CONSOLIDADO_MAQUINA ON FA_LOTE_CONSOLIDADO (NOMBRE_MAQUINA, ID_LOTE);
-- A batch's returns are found by its id and their store.
CREATE INDEX FA_DEVOLUCION_PV_ID_LOTE ON FA_DEVOLUCION_PV (ID_LOTE);
CREATE INDEX FA_DEVOLUCION_PV_ERROR_ID_LOTE ON FA_DEVOLUCION_PV_ERROR (ID_LOTE);
