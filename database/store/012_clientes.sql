-- The store's customers: the copies of the central clients (one row per tax identity of each
-- client) that the start of day reloads, plus the customers created at the store, which carry the
-- code 0 until the central office codes them. Column types are those of the central originals.
CREATE TABLE PV_CLIENTE (
    CODIGO_EMPRESA      char(5)      NOT NULL,
    NIT_CLIENTE         char(25)     NOT NULL CHECK (btrim(NIT_CLIENTE) <> ''),
    CODIGO_CLIENTE      integer      NOT NULL CHECK (CODIGO_CLIENTE >= 0),
    NOMBRE_FACTURA      varchar(80),
    DIRECCION_FACTURA   varchar(80),
    TELEFONO_CLIENTE    varchar(30),
    EXENTO_IVA          char(1)      NOT NULL CHECK (EXENTO_IVA IN ('S', 'N')),
    IVA_EN_PRECIO       char(1)      NOT NULL CHECK (IVA_EN_PRECIO IN ('S', 'N')),
    DESCUENTO_CLIENTE   numeric(6,3) NOT NULL DEFAULT 0,
    -- Currency and price level are stored as the central office sends them, without a key: the
    -- start of day reloads those catalogues on their own.
    CODIGO_MONEDA       char(5)      NOT NULL CHECK (btrim(CODIGO_MONEDA) <> ''),
    CODIGO_NIVEL_PRECIO char(5),
    PAGA_EN_CHEQUES     char(1)      NOT NULL CHECK (PAGA_EN_CHEQUES IN ('S', 'N')),
    -- 1: added or changed at the store, still to be sent to the central office at the end of day.
    ACTUALIZAR_REGISTRO smallint     NOT NULL DEFAULT 0 CHECK (ACTUALIZAR_REGISTRO IN (0, 1)),
    PRIMARY KEY (CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE),
    CONSTRAINT PV_CLIENTE_DESCUENTO_CLIENTE_NUMERO CHECK (DESCUENTO_CLIENTE <> 'NaN'),
    CONSTRAINT PV_CLIENTE_DESCUENTO_CLIENTE_RANGO CHECK (DESCUENTO_CLIENTE BETWEEN 0 AND 100)
);

-- The return voucher and the cash office find a customer by its code.
CREATE INDEX PV_CLIENTE_CODIGO_CLIENTE ON PV_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE);

-- The special customers' discount cards (B, read as a barcode) and fingerprints (any other type),
-- found by the identifier their reader types.
CREATE TABLE PV_CLIENTE_DESCUENTO (
    CODIGO_EMPRESA    char(5)      NOT NULL,
    CODIGO_CLIENTE    integer      NOT NULL,
    CODIGO_DESCUENTO  varchar(80)  NOT NULL CHECK (btrim(CODIGO_DESCUENTO) <> ''),
    TIPO_DISPOSITIVO  char(1)      NOT NULL,
    MANO_HUELLA       char(1),
    DEDO_HUELLA       char(1),
    DESCUENTO_CLIENTE numeric(6,3) NOT NULL DEFAULT 0,
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_DESCUENTO),
    CONSTRAINT PV_CLIENTE_DESCUENTO_DESCUENTO_CLIENTE_NUMERO CHECK (DESCUENTO_CLIENTE <> 'NaN'),
    CONSTRAINT PV_CLIENTE_DESCUENTO_DESCUENTO_CLIENTE_RANGO CHECK (DESCUENTO_CLIENTE BETWEEN 0 AND 999)
);

CREATE INDEX PV_CLIENTE_DESCUENTO_CODIGO_DESCUENTO ON PV_CLIENTE_DESCUENTO (CODIGO_EMPRESA, CODIGO_DESCUENTO);

-- One row per company: what a customer created at the store starts with. A currency or level
-- that does not exist is kept as typed (its description shows empty).
CREATE TABLE PV_CLIENTE_OMISION (
    CODIGO_EMPRESA      char(5)      NOT NULL PRIMARY KEY,
    EXENTO_IVA          char(1)      NOT NULL CHECK (EXENTO_IVA IN ('S', 'N')),
    IVA_EN_PRECIO       char(1)      NOT NULL CHECK (IVA_EN_PRECIO IN ('S', 'N')),
    DESCUENTO_CLIENTE   numeric(6,3) NOT NULL DEFAULT 0,
    PAGA_EN_CHEQUES     char(1)      NOT NULL CHECK (PAGA_EN_CHEQUES IN ('S', 'N')),
    CODIGO_MONEDA       char(5)      NOT NULL CHECK (btrim(CODIGO_MONEDA) <> ''),
    CODIGO_NIVEL_PRECIO char(5),
    CONSTRAINT PV_CLIENTE_OMISION_DESCUENTO_CLIENTE_NUMERO CHECK (DESCUENTO_CLIENTE <> 'NaN'),
    CONSTRAINT PV_CLIENTE_OMISION_DESCUENTO_CLIENTE_RANGO CHECK (DESCUENTO_CLIENTE BETWEEN 0 AND 100)
);
