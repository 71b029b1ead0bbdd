-- One row per login that has had a code checked: the checks of one login take turns holding it, as
-- they did an advisory lock any login could take (and so hold a cashier's checks without end). No
-- login is granted it: only the code check, run as the owner, locks its rows.
CREATE TABLE PV_CODIGO_TURNO (
    -- The login, in lower case as PV_USUARIO names it.
    USUARIO varchar(63) PRIMARY KEY CHECK (USUARIO = lower(USUARIO))
);
