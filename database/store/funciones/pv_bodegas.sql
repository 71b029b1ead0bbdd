-- Maintenance of the store's warehouses (p_modo_abc: 1 add, 2 delete, 3 modify). The warehouse
-- form writes a warehouse's locations with plain statements inside the same transaction, deleting
-- them before the warehouse; a location or warehouse that stock rows or documents still name stays.

CREATE OR REPLACE FUNCTION abc_PV_BODEGA(
    p_modo_abc           integer,
    p_codigo_empresa     char(5),
    p_codigo_bodega      text,
    p_descripcion_bodega text    DEFAULT NULL,
    p_responsable_bodega text    DEFAULT NULL,
    p_codigo_barras      text    DEFAULT NULL,
    p_bodega_del_punto   integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_codigo text := kvl_valida_codigo_catalogo(p_modo_abc, p_codigo_empresa, p_codigo_bodega, 'de la bodega');
BEGIN
    IF p_modo_abc = 2 THEN
        PERFORM 1 FROM PV_BODEGA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = v_codigo FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'La bodega que desea eliminar no existe';
        END IF;
        PERFORM kvl_rechaza_codigo_usado('la bodega', ARRAY['CODIGO_BODEGA'], 'PV_BODEGA', p_codigo_empresa, v_codigo);
        DELETE FROM PV_BODEGA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = v_codigo;
        RETURN;
    END IF;

    PERFORM kvl_valida_descripciones(p_descripcion_bodega, NULL, 'de la bodega');
    p_responsable_bodega := kvl_valida_texto(p_responsable_bodega, 'el responsable de la bodega');
    p_codigo_barras := rtrim(kvl_texto_opcional(p_codigo_barras, 'el código de barras de la bodega'));
    IF length(p_responsable_bodega) > 80 OR length(p_codigo_barras) > 30 THEN
        RAISE EXCEPTION 'Uno de los datos de la bodega excede el largo permitido';
    END IF;
    IF p_bodega_del_punto IS NULL OR p_bodega_del_punto NOT IN (0, 1) THEN
        RAISE EXCEPTION 'Debe indicar si la bodega es del punto de venta: 0 (No) o 1 (Si)';
    END IF;

    IF p_modo_abc = 1 THEN
        INSERT INTO PV_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, RESPONSABLE_BODEGA, CODIGO_BARRAS,
                               BODEGA_DEL_PUNTO)
        VALUES (p_codigo_empresa, v_codigo, p_descripcion_bodega, p_responsable_bodega, p_codigo_barras, p_bodega_del_punto)
        ON CONFLICT DO NOTHING;
        IF NOT FOUND THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        RETURN;
    END IF;
    UPDATE PV_BODEGA
       SET DESCRIPCION_BODEGA = p_descripcion_bodega,
           RESPONSABLE_BODEGA = p_responsable_bodega,
           CODIGO_BARRAS      = p_codigo_barras,
           BODEGA_DEL_PUNTO   = p_bodega_del_punto
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = v_codigo;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La bodega que desea modificar no existe';
    END IF;
END $$;

-- The form deletes a single location with a plain statement; one that stock rows or documents
-- name stays. The start of day empties the copy through its owner's function (pv_vacia_ubicaciones)
-- and loads it again in the same transaction, so the documents find their locations afterwards.
CREATE OR REPLACE TRIGGER PV_UBICACION_EN_USO
    BEFORE DELETE ON PV_UBICACION
    FOR EACH ROW WHEN (NOT pg_catalog.pg_has_role(current_user, 'kvl_propietario', 'MEMBER'))
    EXECUTE FUNCTION kvl_fila_hija_en_uso('CODIGO_UBICA', 'CODIGO_BODEGA', 'la ubicación', 'la bodega');
