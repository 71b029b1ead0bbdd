-- Rows that keep two paths apart where an advisory lock did: any login could take that lock by
-- computing its key and hold the path without end. No login is granted these tables, so only the
-- owner's functions lock their rows, for the callers they let through.

-- One row per store whose returns the consolidation has taken: the consolidation of a store's
-- returns holds it until its transaction ends, so a second one of the same store waits, then sees
-- what the first took.
CREATE TABLE FA_DEVOLUCION_PV_BLOQUEO (
    CODIGO_EMPRESA  char(5) NOT NULL,
    CODIGO_SUCURSAL char(5) NOT NULL,
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL)
);

-- One row per company that has numbered a physical count: a new count's number (the company's
-- highest + 1) is drawn holding it, so two users never draw the same one.
CREATE TABLE IN_TOMA_FISICA_TURNO (
    CODIGO_EMPRESA char(5) PRIMARY KEY REFERENCES GN_EMPRESA ON DELETE CASCADE
);
