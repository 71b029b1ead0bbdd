-- The companies the system works on, and the logo each one prints on its legal documents.
CREATE TABLE GN_EMPRESA (
    CODIGO_EMPRESA       char(5)     NOT NULL PRIMARY KEY,
    NOMBRE_EMPRESA       varchar(80) NOT NULL,
    NOMBRE_CORTO_EMPRESA varchar(20),
    DIRECCION_EMPRESA    varchar(80),
    NIT_EMPRESA          varchar(15) NOT NULL,
    TELEFONO_EMPRESA     varchar(30),
    ESTADO_EMPRESA       char(1)     NOT NULL DEFAULT 'A' CHECK (ESTADO_EMPRESA IN ('A', 'I'))
);

CREATE TABLE GN_EMPRESA_IMAGEN (
    CODIGO_EMPRESA char(5)    NOT NULL PRIMARY KEY REFERENCES GN_EMPRESA ON DELETE CASCADE,
    TIPO_ARCHIVO   varchar(4) NOT NULL,
    IMAGEN         bytea      NOT NULL
);
