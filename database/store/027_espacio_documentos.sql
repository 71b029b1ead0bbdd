-- A till order's header and lines are rewritten many times while the order is taken (each line,
-- reservation and payment updates its header's sums, each reservation its line), by several tills
-- at once on the newest pages: room left on each page keeps those rewrites on their page.
ALTER TABLE PV_FACTURA_ENC SET (fillfactor = 50);
ALTER TABLE PV_FACTURA_DET SET (fillfactor = 50);
