-- What a branch carries besides itself: the receipt types its counters number, the currencies and
-- invoice series its points of sale use, and the points of sale with their cash drawers.

-- Kinds of goods receipt with cost of each company.
CREATE TABLE IN_TIPO_INGRESO (
    CODIGO_EMPRESA           char(5)     NOT NULL REFERENCES GN_EMPRESA,
    CODIGO_TIPO_INGRESO      char(5)     NOT NULL,
    DESCRIPCION_TIPO_INGRESO varchar(80) NOT NULL CHECK (btrim(DESCRIPCION_TIPO_INGRESO) <> ''),
    ESTADO_TIPO_INGRESO      char(1)     NOT NULL DEFAULT 'A' CHECK (ESTADO_TIPO_INGRESO IN ('A', 'I')),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO)
);

-- The last receipt number used per company, branch and receipt type; receipts are numbered from it.
CREATE TABLE IN_CORRELATIVO_INGRESO (
    CODIGO_EMPRESA      char(5) NOT NULL,
    CODIGO_SUCURSAL     char(5) NOT NULL,
    CODIGO_TIPO_INGRESO char(5) NOT NULL,
    ULTIMO_NUM_INGRESO  integer NOT NULL DEFAULT 0 CHECK (ULTIMO_NUM_INGRESO >= 0),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL) REFERENCES GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO) REFERENCES IN_TIPO_INGRESO (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO)
);

-- The currencies of each company; an amount in a currency times its rate is the amount in the base
-- currency.
CREATE TABLE GN_MONEDA (
    CODIGO_EMPRESA           char(5)       NOT NULL REFERENCES GN_EMPRESA,
    CODIGO_MONEDA            char(5)       NOT NULL,
    DESCRIPCION_MONEDA       varchar(80)   NOT NULL CHECK (btrim(DESCRIPCION_MONEDA) <> ''),
    DESCRIPCION_CORTA_MONEDA varchar(20),
    SIMBOLO                  varchar(3)    NOT NULL CHECK (btrim(SIMBOLO) <> ''),
    TASA_EQUIVALENTE_A_BASE  numeric(13,7) NOT NULL CHECK (TASA_EQUIVALENTE_A_BASE > 0),
    ESTADO_MONEDA            char(1)       NOT NULL DEFAULT 'A' CHECK (ESTADO_MONEDA IN ('A', 'I')),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_MONEDA)
);

-- The document series of each branch; MODULO_FA 'S' marks the invoicing series a point of sale uses.
CREATE TABLE GN_SERIE (
    CODIGO_EMPRESA       char(5)     NOT NULL,
    CODIGO_SUCURSAL      char(5)     NOT NULL,
    CODIGO_SERIE         char(3)     NOT NULL,
    DESCRIPCION_SERIE    varchar(80) NOT NULL CHECK (btrim(DESCRIPCION_SERIE) <> ''),
    -- A automatic, T automatic for tickets, M manual.
    TIPO_CORRELATIVO     char(1)     NOT NULL CHECK (TIPO_CORRELATIVO IN ('A', 'T', 'M')),
    MODULO_FA            char(1)     NOT NULL DEFAULT 'N' CHECK (MODULO_FA IN ('S', 'N')),
    -- Report template of the invoice, without ".rpt".
    FORMATO_FA           varchar(80),
    CANTIDAD_DET_FACTURA integer     CHECK (CANTIDAD_DET_FACTURA >= 0),
    MODULO_CC            char(1)     NOT NULL DEFAULT 'N' CHECK (MODULO_CC IN ('S', 'N')),
    FORMATO_CC           varchar(80),
    ESTADO_SERIE         char(1)     NOT NULL DEFAULT 'A' CHECK (ESTADO_SERIE IN ('A', 'I')),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL) REFERENCES GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL)
);

-- The tills of each branch. The stores name their exchange files after NOMBRE_PC, so it holds a
-- computer name exactly as the computers record theirs: in capitals.
CREATE TABLE GN_PUNTO_VENTA (
    CODIGO_EMPRESA          char(5)     NOT NULL,
    CODIGO_SUCURSAL         char(5)     NOT NULL,
    CODIGO_PUNTO_VENTA      char(5)     NOT NULL CHECK (btrim(CODIGO_PUNTO_VENTA) <> ''),
    -- P orders only, F invoicing, A both.
    TIPO_PUNTO_VENTA        char(1)     NOT NULL CHECK (TIPO_PUNTO_VENTA IN ('P', 'F', 'A')),
    CODIGO_SERIE            char(3)     NOT NULL,
    NOMBRE_PC               varchar(63) NOT NULL CHECK (btrim(NOMBRE_PC) <> '' AND NOMBRE_PC = upper(NOMBRE_PC)),
    RESPONSABLE_PUNTO_VENTA varchar(80) NOT NULL CHECK (btrim(RESPONSABLE_PUNTO_VENTA) <> ''),
    ESTADO_PUNTO_VENTA      char(1)     NOT NULL DEFAULT 'A' CHECK (ESTADO_PUNTO_VENTA IN ('A', 'I')),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL) REFERENCES GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE)
        REFERENCES GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE)
);

-- The cash drawers of a point of sale: one per currency it takes, with the amount it starts the day with.
CREATE TABLE GN_PUNTO_VENTA_GAVETA (
    CODIGO_EMPRESA     char(5)       NOT NULL,
    CODIGO_SUCURSAL    char(5)       NOT NULL,
    CODIGO_PUNTO_VENTA char(5)       NOT NULL,
    CODIGO_MONEDA      char(5)       NOT NULL,
    DESCRIPCION_CAJA   varchar(80)   NOT NULL CHECK (btrim(DESCRIPCION_CAJA) <> ''),
    MONTO_INICIAL      numeric(16,2) NOT NULL DEFAULT 0 CHECK (MONTO_INICIAL >= 0),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA)
        REFERENCES GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_MONEDA) REFERENCES GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA)
);
