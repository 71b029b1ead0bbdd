-- The start of day's staging tables: one per exchange file, shaped like the copy it fills (its
-- columns and NOT NULLs, none of its checks, so that the blanks of the files load). The job's COPY
-- loads them inside its one transaction; pv_inicio_dia_carga, run as the owner, moves their rows
-- into the copies and empties them. They belong to the owner, so no trigger or view of a login
-- stands between the files and the copies.
DO $$
DECLARE
    v_copia text;
BEGIN
    FOREACH v_copia IN ARRAY ARRAY['pv_moneda', 'pv_lista_precio', 'pv_parametro', 'pv_motivo', 'pv_empresa_imagen',
                                   'pv_serie', 'pv_serie_correlativo', 'pv_cliente', 'pv_cliente_descuento',
                                   'pv_cliente_omision', 'pv_banco', 'pv_banco_cuenta', 'pv_punto_venta',
                                   'pv_punto_venta_gaveta', 'pv_vendedor', 'pv_otro_tipo_pago', 'pv_nivel_precio',
                                   'pv_emisor_tc', 'pv_producto', 'pv_producto_um', 'pv_producto_asociado',
                                   'pv_producto_subcodigo', 'pv_bodega', 'pv_bodega_producto', 'pv_ubicacion',
                                   'pv_ubicacion_producto'] LOOP
        EXECUTE format('CREATE TABLE %I (LIKE %I)', 'tm_' || v_copia, v_copia);
    END LOOP;
END $$;
