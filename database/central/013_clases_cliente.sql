-- Client classes of each company, and each company's defaults for the clients it creates.

-- The classes a client belongs to; the three flags say whether the class accepts clients over
-- their credit limit, in arrears, or with bounced cheques.
CREATE TABLE GN_CLASE_CLIENTE (
    CODIGO_EMPRESA          char(5)     NOT NULL REFERENCES GN_EMPRESA,
    CODIGO_CLASE            char(5)     NOT NULL CHECK (btrim(CODIGO_CLASE) <> ''),
    DESCRIPCION_CLASE       varchar(80) NOT NULL CHECK (btrim(DESCRIPCION_CLASE) <> ''),
    DESCRIPCION_CORTA_CLASE varchar(20),
    ESTADO_CLASE            char(1)     NOT NULL DEFAULT 'A' CHECK (ESTADO_CLASE IN ('A', 'I')),
    ACEPTA_SOBREGIRO        char(1)     NOT NULL DEFAULT 'N' CHECK (ACEPTA_SOBREGIRO IN ('S', 'N')),
    ACEPTA_MOROSIDAD        char(1)     NOT NULL DEFAULT 'N' CHECK (ACEPTA_MOROSIDAD IN ('S', 'N')),
    ACEPTA_CHEQUE_RECHAZADO char(1)     NOT NULL DEFAULT 'N' CHECK (ACEPTA_CHEQUE_RECHAZADO IN ('S', 'N')),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_CLASE)
);

-- One row per company: what a new client starts with. Class, currency, price level and payment
-- condition are stored as typed (an unknown code shows an empty description), so they carry no
-- foreign key, as in GN_CLIENTE.
CREATE TABLE GN_CLIENTE_OMISION (
    CODIGO_EMPRESA         char(5)       NOT NULL PRIMARY KEY REFERENCES GN_EMPRESA,
    LIMITE_CREDITO_CLIENTE numeric(19,4) NOT NULL CHECK (LIMITE_CREDITO_CLIENTE >= 0),
    EXENTO_IVA             char(1)       NOT NULL CHECK (EXENTO_IVA IN ('S', 'N')),
    IVA_EN_PRECIO          char(1)       NOT NULL CHECK (IVA_EN_PRECIO IN ('S', 'N')),
    PAGA_EN_CHEQUES        char(1)       NOT NULL CHECK (PAGA_EN_CHEQUES IN ('S', 'N')),
    -- L local, E export.
    UBICACION_CLIENTE      char(1)       NOT NULL CHECK (UBICACION_CLIENTE IN ('L', 'E')),
    -- Percent; the column's range bounds it.
    DESCUENTO_CLIENTE      numeric(6,3)  NOT NULL DEFAULT 0 CHECK (DESCUENTO_CLIENTE >= 0),
    CODIGO_CLASE           char(5)       NOT NULL CHECK (btrim(CODIGO_CLASE) <> ''),
    CODIGO_MONEDA          char(5)       NOT NULL CHECK (btrim(CODIGO_MONEDA) <> ''),
    CODIGO_NIVEL_PRECIO    char(5),
    CODIGO_CONDICION       char(5)       NOT NULL CHECK (btrim(CODIGO_CONDICION) <> ''),
    -- I individual person, E private company, G government body.
    TIPO_CLIENTE           char(1)       NOT NULL CHECK (TIPO_CLIENTE IN ('I', 'E', 'G')),
    GENERO_PERSONA         char(1)       CHECK (GENERO_PERSONA IN ('M', 'F')),
    ESTADO_CIVIL           char(1)       CHECK (ESTADO_CIVIL IN ('C', 'S', 'O')),
    -- Gender and civil status belong to individuals only.
    CHECK (TIPO_CLIENTE = 'I' OR (GENERO_PERSONA IS NULL AND ESTADO_CIVIL IS NULL))
);
