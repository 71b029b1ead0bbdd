-- The texts the start of day carries to the stores hold no control character (U+0001 to U+001F,
-- U+007F to U+009F), the rule the tills' own procedures keep (kvl_tiene_control): a tab typed in a
-- client's billing name, a bell in a telephone or an escape in a description would reach every
-- till of the company, where no list or printed invoice can show it. Triggers keep it on each
-- column of those files, whoever writes: the forms' own statements, the catalogue procedures, an
-- administrator's statement, the consolidation of a store's batch. A column of a foreign key takes
-- its values from the row it names, which keeps the rule itself. A change refuses only a value it
-- writes: a row that held such a character before the rule keeps it until its text is corrected,
-- and the start of day carries it as it is (the stores load what a centre-signed batch carries).

-- The refusal, in the till's words, naming the first column at fault. The trigger's condition
-- calls it only for a row that breaks the rule; its arguments are the columns it keeps.
CREATE OR REPLACE FUNCTION kvl_textos_tienda() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_nueva   jsonb := to_jsonb(NEW);
    v_antigua jsonb := CASE WHEN TG_OP = 'UPDATE' THEN to_jsonb(OLD) END;
    v_columna text;
BEGIN
    FOREACH v_columna IN ARRAY TG_ARGV LOOP
        CONTINUE WHEN TG_OP = 'UPDATE' AND (v_nueva ->> v_columna) IS NOT DISTINCT FROM (v_antigua ->> v_columna);
        IF public.kvl_tiene_control(v_nueva ->> v_columna) THEN
            RAISE EXCEPTION 'El texto de la columna % contiene caracteres no válidos', upper(v_columna);
        END IF;
    END LOOP;
    RETURN NEW;
END $$;

-- The tables the start of day reads (sync/SRV_Inicio_Dia*.cpp, sy_inicio_dia.sql) and the columns of
-- them its files carry. Of these, each text column outside the table's foreign keys gets the rule:
-- on an insert, and on an update that names it, the condition (a pattern the server evaluates in
-- the row's own step) calls the function only for a value at fault, so the stock's and the
-- counters' writes, which name none of them, pay nothing.
DO $$
DECLARE
    v_tablas constant text[][] := ARRAY[
        ['gn_moneda', 'codigo_empresa codigo_moneda descripcion_moneda simbolo'],
        ['gn_lista_precio_det', 'codigo_empresa codigo_moneda codigo_producto codigo_um codigo_nivel_precio'],
        ['gn_lista_precio_enc', 'iva_en_precio'],
        ['gn_empresa', 'codigo_empresa nombre_empresa nit_empresa'],
        ['gn_sucursal', 'codigo_empresa codigo_sucursal nombre_sucursal direccion_sucursal telefono_sucursal'],
        ['in_parametro', 'codigo_empresa codigo_utiliza cant_base_de_precio deduce_precio_um unidad_medida_st'],
        ['gn_parametro', 'codigo_empresa moneda_base moneda_dolar'],
        ['fa_parametro', 'codigo_empresa datos_tc_opcional'],
        ['gn_motivo', 'codigo_empresa tipo_motivo valor_motivo descripcion_motivo'],
        ['gn_empresa_imagen', 'codigo_empresa tipo_archivo'],
        ['gn_serie', 'codigo_empresa codigo_sucursal codigo_serie descripcion_serie tipo_correlativo formato_fa'],
        ['gn_serie_correlativo', 'codigo_empresa codigo_sucursal codigo_serie numero_autorizacion usuario_creacion '
                                 'estado_correlativo'],
        ['gn_cliente', 'codigo_empresa telefono_cliente exento_iva iva_en_precio codigo_moneda codigo_nivel_precio '
                       'paga_en_cheques'],
        ['gn_cliente_nit', 'codigo_empresa nit_cliente nombre_factura direccion_factura'],
        ['gn_cliente_descuento', 'codigo_empresa codigo_descuento tipo_dispositivo mano_huella dedo_huella'],
        ['gn_cliente_omision', 'codigo_empresa exento_iva iva_en_precio paga_en_cheques codigo_moneda codigo_nivel_precio'],
        ['gn_banco', 'codigo_empresa codigo_banco descripcion_banco'],
        ['gn_banco_cuenta', 'codigo_empresa codigo_banco codigo_cuenta numero_cuenta nombre_cuenta codigo_moneda'],
        ['gn_punto_venta', 'codigo_empresa codigo_sucursal codigo_punto_venta tipo_punto_venta codigo_serie nombre_pc '
                           'responsable_punto_venta'],
        ['gn_punto_venta_gaveta', 'codigo_empresa codigo_sucursal codigo_punto_venta codigo_moneda descripcion_caja'],
        ['gn_vendedor', 'codigo_empresa codigo_vendedor nombre_vendedor'],
        ['gn_otro_tipo_pago', 'codigo_empresa codigo_tipo_pago descripcion_corta_tipo_pago tipo_col1 titulo_col1 tipo_col2 '
                              'titulo_col2 tipo_col3 titulo_col3 tipo_col4 titulo_col4 tipo_pago_especial codigo_moneda'],
        ['gn_nivel_precio', 'codigo_empresa codigo_nivel_precio descripcion_nivel_precio'],
        ['gn_emisor_tc', 'codigo_empresa codigo_emisor descripcion_emisor'],
        ['in_producto', 'codigo_empresa codigo_producto descripcion_producto codigo_barras cod_producto_proveedor exento_iva'],
        ['in_tipo_producto', 'codigo_empresa tipo_producto'],
        ['in_producto_um', 'codigo_empresa codigo_producto codigo_um descripcion_um'],
        ['in_producto_asociado', 'codigo_empresa codigo_producto producto_asociado codigo_um'],
        ['in_producto_subcodigo', 'codigo_empresa codigo_producto subcodigo_producto subcodigo_barras subcodigo_n1 '
                                  'subcodigo_n2 subcodigo_n3 subcodigo_n4 subcodigo_n5'],
        ['in_bodega', 'codigo_empresa codigo_bodega descripcion_bodega responsable_bodega codigo_barras'],
        ['in_bodega_producto', 'codigo_empresa codigo_bodega codigo_producto'],
        ['in_ubicacion', 'codigo_empresa codigo_bodega codigo_ubica descripcion_ubica codigo_barras'],
        ['in_ubicacion_producto', 'codigo_empresa codigo_bodega codigo_ubica codigo_producto']];
    v_patron constant text := '''[\u0001-\u001f\u007f-\u009f]''';
    v_tabla    regclass;
    v_columnas text[];
    i          integer;
BEGIN
    FOR i IN 1 .. array_length(v_tablas, 1) LOOP
        v_tabla := v_tablas[i][1]::regclass;
        SELECT array_agg(a.attname::text ORDER BY a.attnum) INTO v_columnas
          FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid
         WHERE a.attrelid = v_tabla AND a.attnum > 0 AND NOT a.attisdropped AND t.typcategory = 'S'
           AND a.attname = ANY (string_to_array(v_tablas[i][2], ' '))
           AND NOT EXISTS (SELECT 1 FROM pg_constraint k
                            WHERE k.conrelid = v_tabla AND k.contype = 'f' AND a.attnum = ANY (k.conkey));
        IF v_columnas IS NULL THEN
            EXECUTE format('DROP TRIGGER IF EXISTS %I ON %s', v_tablas[i][1] || '_textos_tienda', v_tabla);
            EXECUTE format('DROP TRIGGER IF EXISTS %I ON %s', v_tablas[i][1] || '_textos_tienda_cambio', v_tabla);
            CONTINUE;
        END IF;
        EXECUTE format('CREATE OR REPLACE TRIGGER %I BEFORE INSERT ON %s FOR EACH ROW WHEN (%s) '
                       'EXECUTE FUNCTION kvl_textos_tienda(%s)',
                       v_tablas[i][1] || '_textos_tienda', v_tabla,
                       (SELECT string_agg(format('NEW.%I ~ %s', c, v_patron), ' OR ') FROM unnest(v_columnas) c),
                       (SELECT string_agg(quote_literal(c), ', ') FROM unnest(v_columnas) c));
        EXECUTE format('CREATE OR REPLACE TRIGGER %I BEFORE UPDATE OF %s ON %s FOR EACH ROW WHEN (%s) '
                       'EXECUTE FUNCTION kvl_textos_tienda(%s)',
                       v_tablas[i][1] || '_textos_tienda_cambio',
                       (SELECT string_agg(quote_ident(c), ', ') FROM unnest(v_columnas) c), v_tabla,
                       (SELECT string_agg(format('(NEW.%1$I IS DISTINCT FROM OLD.%1$I AND NEW.%1$I ~ %2$s)', c, v_patron), ' OR ')
                          FROM unnest(v_columnas) c),
                       (SELECT string_agg(quote_literal(c), ', ') FROM unnest(v_columnas) c));
    END LOOP;
END $$;
