-- The authorisation codes of the store users are kept as salted hashes made by pgcrypto's crypt.
CREATE EXTENSION IF NOT EXISTS pgcrypto WITH SCHEMA public;

-- Users of KVL_PV: each is a database login with one row here holding its three rights and its two
-- authorisation codes. Only administrators write it (kvl-db grants it so), and only they read the
-- codes; the store's procedures check a caller's rights here.
CREATE TABLE PV_USUARIO (
    USUARIO           varchar(63) NOT NULL PRIMARY KEY,
    NOMBRES_USUARIO   varchar(80) NOT NULL CHECK (btrim(NOMBRES_USUARIO) <> ''),
    APELLIDOS_USUARIO varchar(80) NOT NULL CHECK (btrim(APELLIDOS_USUARIO) <> ''),
    PERMITE_PED       smallint    NOT NULL DEFAULT 0 CHECK (PERMITE_PED IN (0, 1)),
    PERMITE_FAC       smallint    NOT NULL DEFAULT 0 CHECK (PERMITE_FAC IN (0, 1)),
    PERMITE_CUA       smallint    NOT NULL DEFAULT 0 CHECK (PERMITE_CUA IN (0, 1)),
    -- Null when the user has no code; a code in the clear is refused.
    CODIGO_DESCUENTO  text CHECK (CODIGO_DESCUENTO ~ '^\$2[abxy]\$[0-9]{2}\$[./A-Za-z0-9]{53}$'),
    CODIGO_ANULACION  text CHECK (CODIGO_ANULACION ~ '^\$2[abxy]\$[0-9]{2}\$[./A-Za-z0-9]{53}$'),
    -- Login names are used in lower case, as the logins themselves.
    CHECK (USUARIO = lower(USUARIO))
);
