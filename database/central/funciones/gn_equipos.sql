CREATE OR REPLACE FUNCTION kvl_registra_equipo(p_nombre_equipo varchar) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF nullif(btrim(p_nombre_equipo), '') IS NULL THEN
        RETURN;
    END IF;
    INSERT INTO GN_EQUIPO (NOMBRE_EQUIPO, ULTIMA_CONEXION)
    VALUES (upper(btrim(p_nombre_equipo)), LOCALTIMESTAMP(0))
    ON CONFLICT (NOMBRE_EQUIPO) DO UPDATE SET ULTIMA_CONEXION = EXCLUDED.ULTIMA_CONEXION;
END $$;
