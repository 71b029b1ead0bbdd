-- Users of the central programs: each is a database login (a role in kvl_usuario) with one row
-- here holding its five rights, and the companies it may work in.
CREATE TABLE GN_USUARIO (
    USUARIO           varchar(63) NOT NULL PRIMARY KEY,
    NOMBRES_USUARIO   varchar(80) NOT NULL,
    APELLIDOS_USUARIO varchar(80) NOT NULL,
    PERMITE_ADM       smallint    NOT NULL DEFAULT 0 CHECK (PERMITE_ADM IN (0, 1)),
    PERMITE_OPE       smallint    NOT NULL DEFAULT 0 CHECK (PERMITE_OPE IN (0, 1)),
    PERMITE_AUT       smallint    NOT NULL DEFAULT 0 CHECK (PERMITE_AUT IN (0, 1)),
    PERMITE_IMP       smallint    NOT NULL DEFAULT 0 CHECK (PERMITE_IMP IN (0, 1)),
    PERMITE_COS       smallint    NOT NULL DEFAULT 0 CHECK (PERMITE_COS IN (0, 1)),
    -- Login names are used in lower case, as the logins themselves.
    CHECK (USUARIO = lower(USUARIO))
);

-- Deleting a user removes its GN_USUARIO row before these, so no key ties them.
CREATE TABLE GN_USUARIO_EMPRESA (
    USUARIO        varchar(63) NOT NULL,
    CODIGO_EMPRESA char(5)     NOT NULL,
    PRIMARY KEY (USUARIO, CODIGO_EMPRESA)
);
