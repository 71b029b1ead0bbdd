-- The store's copies of its companies and branch, and its own document counters. The start of day
-- replaces PV_PARAMETRO and PV_PUNTO_VENTA with the central office's rows while the counters stay,
-- so no key ties the counters or the points of sale to the parameter row.

-- One row per company: its identity, its branch in this store, and its tax, pricing and currency
-- rules. Currency codes name PV_MONEDA rows, reloaded with the rest, so they carry no key either.
CREATE TABLE PV_PARAMETRO (
    CODIGO_EMPRESA        char(5)      NOT NULL PRIMARY KEY CHECK (btrim(CODIGO_EMPRESA) <> ''),
    NOMBRE_EMPRESA        varchar(80)  NOT NULL CHECK (btrim(NOMBRE_EMPRESA) <> ''),
    NIT_EMPRESA           varchar(15)  NOT NULL,
    CODIGO_SUCURSAL       char(5)      NOT NULL CHECK (btrim(CODIGO_SUCURSAL) <> ''),
    NOMBRE_SUCURSAL       varchar(80)  NOT NULL,
    DIRECCION_SUCURSAL    varchar(80)  NOT NULL,
    TELEFONO_SUCURSAL     varchar(30)  NOT NULL,
    PORCENTAJE_IMPUESTO   numeric(6,3) NOT NULL CHECK (PORCENTAJE_IMPUESTO >= 0),
    -- S prices include VAT, N they do not.
    IVA_EN_PRECIO         char(1)      NOT NULL CHECK (IVA_EN_PRECIO IN ('S', 'N')),
    -- B barcode, P supplier's code, S system code.
    CODIGO_UTILIZA        char(1)      NOT NULL CHECK (CODIGO_UTILIZA IN ('B', 'P', 'S')),
    -- N the customer's price level, S the quantity sold.
    CANT_BASE_DE_PRECIO   char(1)      NOT NULL CHECK (CANT_BASE_DE_PRECIO IN ('N', 'S')),
    DEDUCE_PRECIO_UM      char(1)      NOT NULL CHECK (DEDUCE_PRECIO_UM IN ('S', 'N')),
    UNIDAD_MEDIDA_ST      char(5)      NOT NULL,
    MONEDA_BASE           char(5),
    MONEDA_DOLAR          char(5),
    PORCENTAJE_DEVOLUCION numeric(6,3) NOT NULL CHECK (PORCENTAJE_DEVOLUCION > 0 AND PORCENTAJE_DEVOLUCION <= 100),
    -- N card data required, S optional.
    DATOS_TC_OPCIONAL     char(1)      NOT NULL CHECK (DATOS_TC_OPCIONAL IN ('N', 'S'))
);

-- The last return voucher and cash receipt numbered in this store, per company; the next document
-- takes the number after it.
CREATE TABLE PV_PARAMETRO_LOCAL (
    CODIGO_EMPRESA char(5) NOT NULL PRIMARY KEY CHECK (btrim(CODIGO_EMPRESA) <> ''),
    ULTIMO_VALE    integer NOT NULL DEFAULT 0 CHECK (ULTIMO_VALE >= 0),
    ULTIMO_RECIBO  integer NOT NULL DEFAULT 0 CHECK (ULTIMO_RECIBO >= 0)
);
