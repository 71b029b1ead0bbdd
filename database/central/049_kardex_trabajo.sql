-- The kardex's work rows are read back by the connection that wrote them, in the report's order
-- (warehouse, product, sequence): the key leads with those columns so the rows come in that order
-- from it, the company last (one connection prepares one company's kardex at a time). They are
-- the connection's scratch, gone with it, so they are written without the log: a year's kardex is
-- some 200,000 rows a run.
ALTER TABLE RPT_IN_KARDEX DROP CONSTRAINT rpt_in_kardex_pkey;
ALTER TABLE RPT_IN_KARDEX ADD PRIMARY KEY (PROCESO_ID, CODIGO_BODEGA, CODIGO_PRODUCTO, SECUENCIA, CODIGO_EMPRESA);
ALTER TABLE RPT_IN_KARDEX SET UNLOGGED;
