-- What a client owns besides its own row: payment days, exclusive sellers, discount devices,
-- contacts, personal data, special dates and notes. Every row belongs to one client of
-- GN_CLIENTE; the client's save writes them in its transaction and its delete removes them.

-- The week days on which the client pays (0 Sunday .. 6 Saturday), each with an optional time
-- window written as the grid shows it (HH:MM).
CREATE TABLE GN_CLIENTE_DIA_PAGO (
    CODIGO_EMPRESA char(5)    NOT NULL,
    CODIGO_CLIENTE integer    NOT NULL,
    DIA_DE_PAGO    smallint   NOT NULL CHECK (DIA_DE_PAGO BETWEEN 0 AND 6),
    HORA_INICIO    varchar(5),
    HORA_FINAL     varchar(5),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_CLIENTE, DIA_DE_PAGO),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_CLIENTE) REFERENCES GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE)
);

-- The sellers that alone may sell to the client. A seller that becomes inactive keeps its rows.
CREATE TABLE GN_CLIENTE_VENDEDOR (
    CODIGO_EMPRESA  char(5) NOT NULL,
    CODIGO_CLIENTE  integer NOT NULL,
    CODIGO_VENDEDOR char(5) NOT NULL,
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_VENDEDOR),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_CLIENTE) REFERENCES GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_VENDEDOR) REFERENCES GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR)
);

-- Special-client cards (B) and fingerprints (H), each granting a discount. The type is fixed when
-- the device is first stored; only active (A) devices count, pending (P) ones wait.
CREATE TABLE GN_CLIENTE_DESCUENTO (
    CODIGO_EMPRESA    char(5)      NOT NULL,
    CODIGO_CLIENTE    integer      NOT NULL,
    CODIGO_DESCUENTO  varchar(80)  NOT NULL CHECK (btrim(CODIGO_DESCUENTO) <> ''),
    TIPO_DISPOSITIVO  char(1)      NOT NULL CHECK (TIPO_DISPOSITIVO IN ('B', 'H')),
    MANO_HUELLA       char(1)      CHECK (MANO_HUELLA IN ('D', 'I')),
    DEDO_HUELLA       char(1)      CHECK (DEDO_HUELLA IN ('P', 'I', 'M', 'A', 'N')),
    DESCUENTO_CLIENTE numeric(6,3) NOT NULL DEFAULT 0 CHECK (DESCUENTO_CLIENTE BETWEEN 0 AND 999),
    ESTADO_DESCUENTO  char(1)      NOT NULL DEFAULT 'A' CHECK (ESTADO_DESCUENTO IN ('A', 'P')),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_DESCUENTO),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_CLIENTE) REFERENCES GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE)
);

-- The contacts of a company or government client, numbered 1..n without gaps in the order the
-- user keeps them.
CREATE TABLE GN_CLIENTE_EMPRESA (
    CODIGO_EMPRESA    char(5)     NOT NULL,
    CODIGO_CLIENTE    integer     NOT NULL,
    SEC_CONTACTO      smallint    NOT NULL CHECK (SEC_CONTACTO BETWEEN 1 AND 32767),
    NOMBRE_CONTACTO   varchar(80) NOT NULL CHECK (btrim(NOMBRE_CONTACTO) <> ''),
    TELEFONO_CONTACTO varchar(30),
    FAX_CONTACTO      varchar(30),
    EMAIL_CONTACTO    varchar(80),
    PUESTO_CONTACTO   varchar(80),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_CLIENTE, SEC_CONTACTO),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_CLIENTE) REFERENCES GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE)
);

-- Personal data of an individual client: at most one row.
CREATE TABLE GN_CLIENTE_PERSONA (
    CODIGO_EMPRESA    char(5)     NOT NULL,
    CODIGO_CLIENTE    integer     NOT NULL,
    GENERO_PERSONA    char(1)     CHECK (GENERO_PERSONA IN ('M', 'F')),
    ESTADO_CIVIL      char(1)     CHECK (ESTADO_CIVIL IN ('C', 'S', 'O')),
    FECHA_NACIMIENTO  date,
    FECHA_ANIVERSARIO date,
    NOMBRE_ESPOSO     varchar(80),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_CLIENTE),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_CLIENTE) REFERENCES GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE)
);

-- Special dates of an individual client: one row per date. H child's birthday, E spouse's,
-- F a relative's, O other.
CREATE TABLE GN_CLIENTE_FECHA (
    CODIGO_EMPRESA  char(5)      NOT NULL,
    CODIGO_CLIENTE  integer      NOT NULL,
    FECHA_ESPECIAL  date         NOT NULL,
    TIPO_EVENTO     char(1)      NOT NULL CHECK (TIPO_EVENTO IN ('H', 'E', 'F', 'O')),
    MOTIVO_ESPECIAL varchar(100),
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_CLIENTE, FECHA_ESPECIAL),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_CLIENTE) REFERENCES GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE)
);

-- The client's notes as rich text (the toolkit's HTML); no row while they are blank.
CREATE TABLE GN_CLIENTE_OBS (
    CODIGO_EMPRESA      char(5) NOT NULL,
    CODIGO_CLIENTE      integer NOT NULL,
    OBSERVACION_CLIENTE text    NOT NULL,
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_CLIENTE),
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_CLIENTE) REFERENCES GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE)
);

-- The start-of-day export selects clients changed since a date.
CREATE INDEX GN_CLIENTE_ULTIMO_MANTENIMIENTO ON GN_CLIENTE (CODIGO_EMPRESA, ULTIMO_MANTENIMIENTO);
