-- Computers that have logged in to the central database; a point of sale is bound to one of them.
CREATE TABLE GN_EQUIPO (
    NOMBRE_EQUIPO   varchar(63)  NOT NULL PRIMARY KEY,
    ULTIMA_CONEXION timestamp(0) NOT NULL
);
