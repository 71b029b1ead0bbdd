-- Each company's settings for the general definitions, the inventory program, the daily sales
-- register and the invoicing program: one row per company in each table, written only by the
-- parameter editor. Codes that name catalogue rows carry no foreign key: the editor writes them as
-- typed or picked, and checks only those it must (the daily sales exit type, seller and client).
-- Letters and flags are never Null, because the programs and the store export read them as they are.
-- A working period, when given, is a real month and a four-digit year.

CREATE TABLE GN_PARAMETRO (
    CODIGO_EMPRESA char(5) NOT NULL PRIMARY KEY REFERENCES GN_EMPRESA,
    MONEDA_BASE    char(5),
    MONEDA_DOLAR   char(5)
);

CREATE TABLE IN_PARAMETRO (
    CODIGO_EMPRESA        char(5)  NOT NULL PRIMARY KEY REFERENCES GN_EMPRESA,
    -- B barcode, P supplier's code, S system code.
    CODIGO_UTILIZA        char(1)  NOT NULL CHECK (CODIGO_UTILIZA IN ('B', 'P', 'S')),
    INFORMACION_CONTABLE  char(1)  NOT NULL CHECK (INFORMACION_CONTABLE IN ('S', 'N')),
    UNIDAD_MEDIDA_ST      char(5),
    TMOV_SAL_TRASLADO     char(5),
    TMOV_ENT_TRASLADO     char(5),
    TMOV_SAL_TOMA_FISICA  char(5),
    TMOV_ENT_TOMA_FISICA  char(5),
    TMOV_INGRESO          char(5),
    TMOV_INGRESO_BONO     char(5),
    -- N the client's price level, S the quantity sold.
    CANT_BASE_DE_PRECIO   char(1)  NOT NULL CHECK (CANT_BASE_DE_PRECIO IN ('N', 'S')),
    DEDUCE_PRECIO_UM      char(1)  NOT NULL CHECK (DEDUCE_PRECIO_UM IN ('S', 'N')),
    -- S daily, N manual.
    SUGIERE_COMPRA_DIARIO char(1)  NOT NULL CHECK (SUGIERE_COMPRA_DIARIO IN ('S', 'N')),
    PERMITE_COSTO_CERO    char(1)  NOT NULL CHECK (PERMITE_COSTO_CERO IN ('S', 'N')),
    -- I availability at the start of the day, F at its end.
    EXISTENCIA_TF         char(1)  NOT NULL CHECK (EXISTENCIA_TF IN ('I', 'F')),
    MES_TRABAJO           smallint CHECK (MES_TRABAJO BETWEEN 1 AND 12),
    ANIO_TRABAJO          smallint CHECK (ANIO_TRABAJO BETWEEN 1000 AND 9999),
    HOLGURA_TRABAJO       smallint CHECK (HOLGURA_TRABAJO BETWEEN 0 AND 9999)
);

CREATE TABLE TMP_PARAMETRO (
    CODIGO_EMPRESA    char(5) NOT NULL PRIMARY KEY REFERENCES GN_EMPRESA,
    SAL_VTA           char(5),
    VENDEDOR_REGISTRO char(5),
    CLIENTE_REGISTRO  integer CHECK (CLIENTE_REGISTRO >= 0)
);

CREATE TABLE FA_PARAMETRO (
    CODIGO_EMPRESA        char(5)      NOT NULL PRIMARY KEY REFERENCES GN_EMPRESA,
    IMPUESTO_IVA          char(5),
    -- A automatic, M manual.
    DESPACHO_AUTOMATICO   char(1)      NOT NULL CHECK (DESPACHO_AUTOMATICO IN ('A', 'M')),
    MES_TRABAJO           smallint     CHECK (MES_TRABAJO BETWEEN 1 AND 12),
    ANIO_TRABAJO          smallint     CHECK (ANIO_TRABAJO BETWEEN 1000 AND 9999),
    HOLGURA_TRABAJO       smallint     CHECK (HOLGURA_TRABAJO BETWEEN 0 AND 9999),
    INFORMACION_CONTABLE  char(1)      NOT NULL CHECK (INFORMACION_CONTABLE IN ('S', 'N')),
    TMOV_SAL_FACT         char(5),
    TMOV_ENT_ANUL_FACT    char(5),
    TMOV_ENT_DEVOL        char(5),
    -- A current cost, O original cost, S asked on the return.
    COSTO_A_DEVOLVER      char(1)      NOT NULL CHECK (COSTO_A_DEVOLVER IN ('A', 'O', 'S')),
    -- R required, O optional.
    FACTURA_EN_DEVOLUCION char(1)      NOT NULL CHECK (FACTURA_EN_DEVOLUCION IN ('R', 'O')),
    PORCENTAJE_DEVOLUCION numeric(6,3) NOT NULL CHECK (PORCENTAJE_DEVOLUCION BETWEEN 0 AND 100),
    PORCENTAJE_OPCIONAL   char(1)      NOT NULL CHECK (PORCENTAJE_OPCIONAL IN ('S', 'N')),
    TIPO_INGRESO_DEVOL    char(5),
    -- A supplier code (GN_PROVEEDOR), a whole number.
    PROV_INGRESO_DEVOL    integer      CHECK (PROV_INGRESO_DEVOL >= 0),
    -- N card data required, S optional.
    DATOS_TC_OPCIONAL     char(1)      NOT NULL CHECK (DATOS_TC_OPCIONAL IN ('N', 'S'))
);

-- The company's taxes; FA_PARAMETRO.IMPUESTO_IVA names the one whose rate sales apply.
CREATE TABLE GN_IMPUESTO (
    CODIGO_EMPRESA             char(5)      NOT NULL REFERENCES GN_EMPRESA,
    CODIGO_IMPUESTO            char(5)      NOT NULL CHECK (btrim(CODIGO_IMPUESTO) <> ''),
    DESCRIPCION_IMPUESTO       varchar(80)  NOT NULL CHECK (btrim(DESCRIPCION_IMPUESTO) <> ''),
    DESCRIPCION_CORTA_IMPUESTO varchar(20),
    -- 12.000 means 12 %.
    PORCENTAJE_IMPUESTO        numeric(6,3) NOT NULL CHECK (PORCENTAJE_IMPUESTO > 0),
    ESTADO_IMPUESTO            char(1)      NOT NULL DEFAULT 'A' CHECK (ESTADO_IMPUESTO IN ('A', 'I')),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_IMPUESTO)
);

-- The company's payment conditions; 0 days of credit is cash.
CREATE TABLE GN_CONDICION_PAGO (
    CODIGO_EMPRESA              char(5)     NOT NULL REFERENCES GN_EMPRESA,
    CODIGO_CONDICION            char(5)     NOT NULL CHECK (btrim(CODIGO_CONDICION) <> ''),
    DESCRIPCION_CONDICION       varchar(80) NOT NULL CHECK (btrim(DESCRIPCION_CONDICION) <> ''),
    DESCRIPCION_CORTA_CONDICION varchar(20),
    DIAS_PLAZO                  integer     NOT NULL CHECK (DIAS_PLAZO BETWEEN 0 AND 99999),
    ESTADO_CONDICION            char(1)     NOT NULL DEFAULT 'A' CHECK (ESTADO_CONDICION IN ('A', 'I')),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_CONDICION)
);

-- The company's clients. Class, currency, price level and payment condition are stored as typed
-- (an unknown code shows an empty description), so they carry no foreign key.
CREATE TABLE GN_CLIENTE (
    CODIGO_EMPRESA         char(5)       NOT NULL REFERENCES GN_EMPRESA,
    CODIGO_CLIENTE         integer       NOT NULL CHECK (CODIGO_CLIENTE >= 0),
    NOMBRE_CLIENTE         varchar(80)   NOT NULL CHECK (btrim(NOMBRE_CLIENTE) <> ''),
    NOMBRE_CORTO_CLIENTE   varchar(20),
    TELEFONO_CLIENTE       varchar(30),
    FAX_CLIENTE            varchar(30),
    DIRECCION_CLIENTE      varchar(80),
    EMAIL_CLIENTE          varchar(80),
    WEBSITE_CLIENTE        varchar(80),
    FECHA_INICIO_RELACION  date          NOT NULL,
    LIMITE_CREDITO_CLIENTE numeric(19,2) NOT NULL CHECK (LIMITE_CREDITO_CLIENTE >= 0),
    SALDO_CLIENTE          numeric(19,2) NOT NULL DEFAULT 0,
    EXENTO_IVA             char(1)       NOT NULL CHECK (EXENTO_IVA IN ('S', 'N')),
    IVA_EN_PRECIO          char(1)       NOT NULL CHECK (IVA_EN_PRECIO IN ('S', 'N')),
    -- L local, E export.
    UBICACION_CLIENTE      char(1)       NOT NULL CHECK (UBICACION_CLIENTE IN ('L', 'E')),
    -- I individual person, E private company, G government body.
    TIPO_CLIENTE           char(1)       NOT NULL CHECK (TIPO_CLIENTE IN ('I', 'E', 'G')),
    DESCUENTO_CLIENTE      numeric(6,3)  NOT NULL DEFAULT 0 CHECK (DESCUENTO_CLIENTE >= 0),
    CODIGO_CLASE           char(5)       NOT NULL,
    CODIGO_MONEDA          char(5)       NOT NULL,
    CODIGO_NIVEL_PRECIO    char(5),
    CODIGO_CONDICION       char(5)       NOT NULL,
    PAGA_EN_CHEQUES        char(1)       NOT NULL CHECK (PAGA_EN_CHEQUES IN ('S', 'N')),
    ESTADO_CLIENTE         char(1)       NOT NULL DEFAULT 'A' CHECK (ESTADO_CLIENTE IN ('A', 'I')),
    -- Time of the last change; the start-of-day export selects clients by it.
    ULTIMO_MANTENIMIENTO   timestamp(3),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_CLIENTE)
);

-- The tax identities under which a client may be invoiced; a Null name or address means the
-- client's own.
CREATE TABLE GN_CLIENTE_NIT (
    CODIGO_EMPRESA    char(5)     NOT NULL,
    CODIGO_CLIENTE    integer     NOT NULL,
    NIT_CLIENTE       char(25)    NOT NULL CHECK (btrim(NIT_CLIENTE) <> ''),
    NOMBRE_FACTURA    varchar(80),
    DIRECCION_FACTURA varchar(80),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_CLIENTE, NIT_CLIENTE),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_CLIENTE) REFERENCES GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE)
);
