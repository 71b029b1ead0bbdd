-- Standard colours of each company; brand colours refer to them.
CREATE TABLE GN_COLOR (
    CODIGO_EMPRESA              char(5)     NOT NULL,
    CODIGO_COLOR_STD            char(5)     NOT NULL,
    DESCRIPCION_COLOR_STD       varchar(80) NOT NULL,
    DESCRIPCION_CORTA_COLOR_STD varchar(20),
    ESTADO_COLOR_STD            char(1)     NOT NULL DEFAULT 'A' CHECK (ESTADO_COLOR_STD IN ('A', 'I')),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_COLOR_STD)
);
