-- The tills of the store's branch. KVL_PV offers a computer the points of sale whose NOMBRE_PC is
-- its own name in capitals, so the name is kept in capitals. The series is a PV_SERIE code, which
-- the start of day reloads with this table.
CREATE TABLE PV_PUNTO_VENTA (
    CODIGO_EMPRESA          char(5)     NOT NULL,
    CODIGO_SUCURSAL         char(5)     NOT NULL,
    CODIGO_PUNTO_VENTA      char(5)     NOT NULL CHECK (btrim(CODIGO_PUNTO_VENTA) <> ''),
    -- P orders only, F invoicing, A both.
    TIPO_PUNTO_VENTA        char(1)     NOT NULL CHECK (TIPO_PUNTO_VENTA IN ('P', 'F', 'A')),
    CODIGO_SERIE            char(3)     NOT NULL,
    NOMBRE_PC               varchar(63) NOT NULL CHECK (btrim(NOMBRE_PC) <> '' AND NOMBRE_PC = upper(NOMBRE_PC)),
    RESPONSABLE_PUNTO_VENTA varchar(80) NOT NULL CHECK (btrim(RESPONSABLE_PUNTO_VENTA) <> ''),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA)
);
