-- Work rows of the sales reports. Each run of a report procedure replaces the rows of its own
-- connection (ID_PROCESO = pg_backend_pid()); a login sees and writes only the rows of its own
-- connection, so users printing at once never see each other's.

-- Sales compared between branches, families or brands: one row per entity and month of the period.
CREATE TABLE RPT_VENTA_SF (
    ID_PROCESO          integer       NOT NULL,
    CODIGO_EMPRESA      char(5)       NOT NULL,
    -- 1 branches, 2 families, 3 brands.
    TIPO_REPORTE        smallint      NOT NULL CHECK (TIPO_REPORTE IN (1, 2, 3)),
    -- U units, L base currency, C comparison currency.
    EXPRESADO           char(1)       NOT NULL CHECK (EXPRESADO IN ('U', 'L', 'C')),
    CODIGO_ENTIDAD      char(5)       NOT NULL,
    DESCRIPCION_ENTIDAD varchar(80),
    ANIO                smallint      NOT NULL,
    MES                 smallint      NOT NULL CHECK (MES BETWEEN 1 AND 12),
    -- "2026-03": sorts as the months do.
    PERIODO             char(7)       NOT NULL,
    VALOR               numeric(19,5) NOT NULL DEFAULT 0,
    -- The entity's share of the month's sales, in percent.
    PORCENTAJE_MES      numeric(7,2),
    TOTAL_ENTIDAD       numeric(19,5) NOT NULL DEFAULT 0,
    -- The entity's share of the period's sales, in percent.
    PORCENTAJE_ENTIDAD  numeric(7,2),
    -- The change against the entity's month before, in percent; Null for the first month or after
    -- a month without sales.
    VARIACION           numeric(11,2),
    PRIMARY KEY (ID_PROCESO, CODIGO_ENTIDAD, ANIO, MES)
);

-- The best-selling products of each family.
CREATE TABLE RPT_VENTA_FP (
    ID_PROCESO           integer       NOT NULL,
    CODIGO_EMPRESA       char(5)       NOT NULL,
    EXPRESADO            char(1)       NOT NULL CHECK (EXPRESADO IN ('U', 'L', 'C')),
    CODIGO_FAMILIA       char(5)       NOT NULL,
    DESCRIPCION_FAMILIA  varchar(80),
    -- 1 the highest value; products with the same value share the position.
    POSICION             integer       NOT NULL,
    CODIGO_PRODUCTO      varchar(30)   NOT NULL,
    DESCRIPCION_PRODUCTO varchar(80),
    VALOR                numeric(19,5) NOT NULL DEFAULT 0,
    -- The product's share of its family's sales, in percent.
    PORCENTAJE           numeric(7,2),
    TOTAL_FAMILIA        numeric(19,5) NOT NULL DEFAULT 0,
    PRIMARY KEY (ID_PROCESO, CODIGO_FAMILIA, CODIGO_PRODUCTO)
);

ALTER TABLE RPT_VENTA_SF ENABLE ROW LEVEL SECURITY;
CREATE POLICY RPT_VENTA_SF_PROCESO ON RPT_VENTA_SF
    USING (ID_PROCESO = pg_backend_pid()) WITH CHECK (ID_PROCESO = pg_backend_pid());
ALTER TABLE RPT_VENTA_FP ENABLE ROW LEVEL SECURITY;
CREATE POLICY RPT_VENTA_FP_PROCESO ON RPT_VENTA_FP
    USING (ID_PROCESO = pg_backend_pid()) WITH CHECK (ID_PROCESO = pg_backend_pid());
