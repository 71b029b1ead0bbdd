-- What keeps two runs of a mode of the daily exchange apart on one database: the run holds its
-- mode's row locked in a transaction of its own for as long as it runs (a crash or a lost
-- connection ends it). No login is granted these tables, so no login can lock them itself: the
-- owner's functions take the rows for the exchange's logins alone.
CREATE TABLE KVL_EJECUCION (
    MODO smallint PRIMARY KEY CHECK (MODO BETWEEN 1 AND 4)
);
INSERT INTO KVL_EJECUCION (MODO) VALUES (1), (2), (3), (4);

-- Who took each mode last, committed as soon as it took it, for the run that finds it taken: the
-- holder's own session cannot show it (its transaction is still open), nor can the server tell
-- another login since when that session holds it.
CREATE TABLE KVL_EJECUCION_TITULAR (
    MODO    smallint     PRIMARY KEY,
    USUARIO varchar(128) NOT NULL,
    PID     integer      NOT NULL,
    DESDE   timestamp(0) NOT NULL
);
