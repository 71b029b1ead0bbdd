-- An accepted check of a code gives its login a one-time authorisation, which whoever uses the code
-- (an annulment) takes instead of the code. Only its hash is kept: the value itself is handed to
-- the login once and is nowhere in the database.
ALTER TABLE PV_CODIGO_INTENTO
    ADD COLUMN HUELLA_AUTORIZACION bytea UNIQUE,
    ADD CHECK (HUELLA_AUTORIZACION IS NULL OR ACEPTADO = 1);
