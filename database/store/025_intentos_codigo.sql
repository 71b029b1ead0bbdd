-- Every check of a store user's authorisation code (discount or annulment), so that guessing is
-- throttled per login: after 5 failures in 10 minutes a login's checks are refused for 10 minutes.
-- Only the owner's functions in pv_usuarios.sql read and write it (class privada): a login can
-- neither hide its failures nor read another's.
CREATE TABLE PV_CODIGO_INTENTO (
    ID_INTENTO     bigint      GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    -- The login that typed the code, in lower case as PV_USUARIO names it.
    USUARIO        varchar(63) NOT NULL CHECK (USUARIO = lower(USUARIO)),
    FECHA_INTENTO  timestamptz NOT NULL DEFAULT clock_timestamp(),
    -- The till's computer name (NOMBRE_PC), as the till sends it or its connection names it.
    NOMBRE_PC      varchar(63),
    -- 1 customer discount, 2 annulment, 3 product discount.
    MODO           smallint    NOT NULL CHECK (MODO IN (1, 2, 3)),
    ACEPTADO       smallint    NOT NULL CHECK (ACEPTADO IN (0, 1)),
    -- An accepted annulment code: whose it is, and whether an annulment has spent this check.
    USUARIO_CODIGO varchar(63),
    USADO          smallint    NOT NULL DEFAULT 0 CHECK (USADO IN (0, 1)),
    -- The transaction that wrote the check: its answer is given only once that one has committed.
    TRANSACCION    xid8        NOT NULL DEFAULT pg_current_xact_id(),
    CHECK ((MODO = 2 AND ACEPTADO = 1) = (USUARIO_CODIGO IS NOT NULL))
);
CREATE INDEX PV_CODIGO_INTENTO_USUARIO ON PV_CODIGO_INTENTO (USUARIO, FECHA_INTENTO);
