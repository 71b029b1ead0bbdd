-- The tills take entry sequences without waiting for each other's saves, so a number may be given
-- and then undone while higher ones commit. The counter keeps, besides the last number given, the
-- number up to which every sequence is taken (committed, or skipped for transactions stored by
-- other means): the numbers above it that nobody holds are given again first.
ALTER TABLE PV_FACTURA_SECUENCIA
    ADD COLUMN SECUENCIA_CONTINUA integer NOT NULL DEFAULT 0 CHECK (SECUENCIA_CONTINUA >= 0);
UPDATE PV_FACTURA_SECUENCIA SET SECUENCIA_CONTINUA = ULTIMA_SECUENCIA;
