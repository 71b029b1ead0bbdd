-- Whether the store's catalogues come from the central office: the first start-of-day load marks it,
-- and from then on a login's own statement leaves the reloaded copies alone (a till's clients only
-- as a sale writes them), as the store's catalogue forms are closed on such a store. A store that
-- keeps its own catalogues again has an administrator delete the row.
CREATE TABLE PV_SINCRONIZACION (
    SINCRONIZADA boolean      PRIMARY KEY DEFAULT true CHECK (SINCRONIZADA),
    DESDE        timestamp(0) NOT NULL
);
