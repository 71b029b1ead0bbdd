-- The store's start of day (KVL_SYNC, job PDV_Inicio_Dia): both functions run inside the job's one
-- transaction, so the tills read yesterday's copies until it commits, and a failure leaves them whole.

-- Empties the copies the start of day reloads, children before the rows they name. The clients
-- created or changed at the till and not yet sent (ACTUALIZAR_REGISTRO = 1) stay. Runs as the
-- tables' owner so that a location a document names may go too: the load brings it back before
-- the commit. Returns the current numbers the ranges had, which the load does not let go back.
CREATE OR REPLACE FUNCTION pv_inicio_dia_vacia()
RETURNS TABLE (r_empresa char(5), r_sucursal char(5), r_serie char(3), r_secuencia integer, r_numero_act numeric)
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM kvl_valida_intercambio('Usted no posee acceso para cargar el inicio de día');
    DELETE FROM PV_LISTA_PRECIO;
    DELETE FROM PV_PRODUCTO_ASOCIADO;
    DELETE FROM PV_PRODUCTO_SUBCODIGO;
    DELETE FROM PV_PRODUCTO_UM;
    DELETE FROM PV_PRODUCTO;
    DELETE FROM PV_UBICACION_PRODUCTO;
    DELETE FROM PV_UBICACION;
    DELETE FROM PV_BODEGA_PRODUCTO;
    DELETE FROM PV_BODEGA;
    DELETE FROM PV_PUNTO_VENTA_GAVETA;
    DELETE FROM PV_PUNTO_VENTA;
    DELETE FROM PV_BANCO_CUENTA;
    DELETE FROM PV_BANCO;
    DELETE FROM PV_MONEDA;
    DELETE FROM PV_PARAMETRO;
    DELETE FROM PV_MOTIVO;
    DELETE FROM PV_EMPRESA_IMAGEN;
    DELETE FROM PV_CLIENTE WHERE ACTUALIZAR_REGISTRO = 0;
    DELETE FROM PV_CLIENTE_DESCUENTO;
    DELETE FROM PV_CLIENTE_OMISION;
    DELETE FROM PV_VENDEDOR;
    DELETE FROM PV_OTRO_TIPO_PAGO;
    DELETE FROM PV_NIVEL_PRECIO;
    DELETE FROM PV_EMISOR_TC;
    -- A till numbering an invoice holds its range until it commits; the delete waits for it and
    -- returns the number it reached.
    RETURN QUERY
        WITH borrados AS (
            DELETE FROM PV_SERIE_CORRELATIVO
            RETURNING CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_ACT)
        SELECT * FROM borrados;
    DELETE FROM PV_SERIE;
END $$;

-- Gives the store's earlier transactions the client code the reloaded list holds for their company
-- and tax number. A client still at code 0 (created at the till, not yet coded by the central
-- office) is no source; of two codes for one tax number the lower wins. Runs as the tables' owner:
-- an invoiced or annulled transaction is otherwise closed to changes.
CREATE OR REPLACE FUNCTION pv_inicio_dia_codigos_cliente()
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM kvl_valida_intercambio('Usted no posee acceso para cargar el inicio de día');
    UPDATE PV_FACTURA_ENC F
       SET CODIGO_CLIENTE = C.CODIGO_CLIENTE
      FROM (SELECT CODIGO_EMPRESA, rtrim(NIT_CLIENTE) AS NIT_CLIENTE, min(CODIGO_CLIENTE) AS CODIGO_CLIENTE
              FROM PV_CLIENTE
             WHERE CODIGO_CLIENTE <> 0
             GROUP BY CODIGO_EMPRESA, rtrim(NIT_CLIENTE)) C
     WHERE C.CODIGO_EMPRESA = F.CODIGO_EMPRESA
       AND C.NIT_CLIENTE = rtrim(F.NIT_CLIENTE)
       AND C.CODIGO_CLIENTE <> F.CODIGO_CLIENTE;
END $$;

-- Inside the load of start-of-day batch p_id_inicio (run as the owner, once the batch is known to be
-- newer than the last one loaded, after the copies were filled): the store's annulments the centre
-- did not take, staged for that batch (TM_PV_FACTURA_REPONE), are undone. The centre holds the
-- invoice posted with a return of the office the store could not see, so the store posts its copy
-- again: its state F without the annulment's reason, remark, user and moment (kept in
-- PV_FACTURA_REPUESTA), and the receipts and vouchers it was paid with are taken again where they
-- still have the balance (the annulment gave it back; the run log names the ones that no longer
-- have it). Its goods are not moved here: the stock copies were just loaded from the centre, which
-- never took them back. Only an annulled copy with the annulment's moment the centre names (any,
-- when it names none) is posted again: a later annulment stays. No login calls it on its own.
CREATE OR REPLACE FUNCTION pv_inicio_dia_repone(p_id_inicio varchar)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    f      public.PV_FACTURA_ENC;
    v_nota text;
BEGIN
    PERFORM public.kvl_valida_intercambio('Usted no posee acceso para cargar el inicio de día');
    IF NOT public.pv_es_propietario() THEN
        RAISE EXCEPTION 'Las facturas anuladas en la tienda solo vuelven a facturadas con la carga de un inicio de día de la central';
    END IF;
    FOR f IN
        SELECT e.* FROM public.PV_FACTURA_ENC e
         WHERE e.ESTADO_FACTURA = 'X'
           AND EXISTS (SELECT 1 FROM public.TM_PV_FACTURA_REPONE t
                        WHERE t.ID_LOTE_INICIO = p_id_inicio AND t.CODIGO_EMPRESA = e.CODIGO_EMPRESA
                          AND t.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND t.CODIGO_SERIE = e.CODIGO_SERIE
                          AND t.NUMERO_FACTURA = e.NUMERO_FACTURA
                          AND (t.FECHA_CANCELO IS NULL OR t.FECHA_CANCELO = date_trunc('second', e.FECHA_CANCELO)))
         ORDER BY e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.SECUENCIA_INGRESO
           FOR UPDATE OF e
    LOOP
        v_nota := NULL;
        BEGIN
            PERFORM public.pv_aplica_saldos(f, 1, ARRAY['R', 'V'], 'VOLVER A DAR POR FACTURADA LA FACTURA');
        EXCEPTION WHEN raise_exception THEN
            -- A receipt or voucher spent since: the invoice is posted again all the same, as the centre holds it.
            v_nota := SQLERRM;
        END;
        INSERT INTO public.PV_FACTURA_REPUESTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, FECHA_CANCELO, CODIGO_SERIE,
                                                NUMERO_FACTURA, VALOR_MOTIVO, OBS_CANCELACION, USUARIO_CANCELO, ID_LOTE_INICIO, NOTA)
        VALUES (f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.SECUENCIA_INGRESO, coalesce(f.FECHA_CANCELO, LOCALTIMESTAMP(3)),
                f.CODIGO_SERIE, f.NUMERO_FACTURA, f.VALOR_MOTIVO, f.OBS_CANCELACION, f.USUARIO_CANCELO, p_id_inicio, v_nota)
        ON CONFLICT DO NOTHING;
        UPDATE public.PV_FACTURA_ENC
           SET ESTADO_FACTURA = 'F', VALOR_MOTIVO = NULL, OBS_CANCELACION = NULL, USUARIO_CANCELO = NULL, FECHA_CANCELO = NULL
         WHERE CODIGO_EMPRESA = f.CODIGO_EMPRESA AND CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
           AND SECUENCIA_INGRESO = f.SECUENCIA_INGRESO;
    END LOOP;
END $$;

-- Inside the load of start-of-day batch p_id_inicio (run as the owner, once the batch is known to be
-- newer than the last one loaded): the store's invoices the centre holds posted with a return, staged
-- for that batch (TM_PV_FACTURA_DEVUELTA), replace the list the till's annulment looks at. No login
-- calls it on its own.
CREATE OR REPLACE FUNCTION pv_inicio_dia_devueltas(p_id_inicio varchar)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_valida_intercambio('Usted no posee acceso para cargar el inicio de día');
    IF NOT public.pv_es_propietario() THEN
        RAISE EXCEPTION 'Las facturas con devoluciones en la central solo las registra la carga de un inicio de día de la central';
    END IF;
    DELETE FROM public.PV_FACTURA_CON_DEVOLUCION;
    INSERT INTO public.PV_FACTURA_CON_DEVOLUCION (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA)
    SELECT DISTINCT CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA
      FROM public.TM_PV_FACTURA_DEVUELTA
     WHERE ID_LOTE_INICIO = p_id_inicio;
END $$;

-- The start of day's load (its last step): the copies emptied by pv_inicio_dia_vacia and filled
-- from the staging tables the job's COPY loaded, every row before the rows that name it; then the
-- staging tables emptied. The same rules the load always had: the blanks that stand for NULL
-- become NULL; a client kept from the till wins over the central row of its company and tax
-- number; a range's current number never goes back, unless the store lowered it on purpose
-- (PV_SERIE_CORRELATIVO_BAJADO), and a number outside the range the central office now gives
-- yields to the file's; a lowered mark stays while the central office still sends a higher
-- number; the tills' computer names are kept in capitals; the earlier transactions take their
-- clients' codes. Runs as the owner and reads only the owner's tables.
-- With a batch (p_id_lote, p_fecha_lote, the manifest's ID and FECHA) the load takes its turn on the
-- store's record of the last batch loaded first, refuses that batch again or one dated before it,
-- whichever computer of the store runs it, and records the batch in the same transaction.
-- p_conserva_parametro: the batch withholds the parameter row (the centre's VAT tax is missing),
-- its file empty: the store keeps yesterday's parameters and rate, and loads the rest.
DROP FUNCTION IF EXISTS pv_inicio_dia_carga();
DROP FUNCTION IF EXISTS pv_inicio_dia_carga(text);
DROP FUNCTION IF EXISTS pv_inicio_dia_carga(text, text, timestamp);
CREATE OR REPLACE FUNCTION pv_inicio_dia_carga(p_maquina text DEFAULT NULL, p_id_lote text DEFAULT NULL,
                                               p_fecha_lote timestamp DEFAULT NULL, p_conserva_parametro boolean DEFAULT false)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    -- Each copy with the columns its file carries, in the order the copies are filled.
    c_copias constant text[][] := ARRAY[
        ['pv_moneda', 'codigo_empresa,codigo_moneda,descripcion_moneda,simbolo,tasa_equivalente_a_base'],
        ['pv_parametro', 'codigo_empresa,nombre_empresa,nit_empresa,codigo_sucursal,nombre_sucursal,direccion_sucursal,'
                         'telefono_sucursal,porcentaje_impuesto,iva_en_precio,codigo_utiliza,cant_base_de_precio,'
                         'deduce_precio_um,unidad_medida_st,moneda_base,moneda_dolar,porcentaje_devolucion,datos_tc_opcional'],
        ['pv_motivo', 'codigo_empresa,tipo_motivo,valor_motivo,descripcion_motivo'],
        ['pv_empresa_imagen', 'codigo_empresa,tipo_archivo,imagen'],
        ['pv_serie', 'codigo_empresa,codigo_sucursal,codigo_serie,descripcion_serie,tipo_correlativo,formato_fa'],
        ['pv_serie_correlativo', 'codigo_empresa,codigo_sucursal,codigo_serie,secuencia,numero_ini,numero_act,numero_fin,'
                                 'aviso_cant_falta,numero_autorizacion,usuario_creacion,fecha_creacion,estado_correlativo'],
        ['pv_cliente', 'codigo_empresa,nit_cliente,codigo_cliente,nombre_factura,direccion_factura,telefono_cliente,'
                       'exento_iva,iva_en_precio,descuento_cliente,codigo_moneda,codigo_nivel_precio,paga_en_cheques,'
                       'actualizar_registro'],
        ['pv_cliente_descuento', 'codigo_empresa,codigo_cliente,codigo_descuento,tipo_dispositivo,mano_huella,dedo_huella,'
                                 'descuento_cliente'],
        ['pv_cliente_omision', 'codigo_empresa,exento_iva,iva_en_precio,descuento_cliente,paga_en_cheques,codigo_moneda,'
                               'codigo_nivel_precio'],
        ['pv_banco', 'codigo_empresa,codigo_banco,descripcion_banco'],
        ['pv_banco_cuenta', 'codigo_empresa,codigo_banco,codigo_cuenta,numero_cuenta,nombre_cuenta,codigo_moneda'],
        ['pv_punto_venta', 'codigo_empresa,codigo_sucursal,codigo_punto_venta,tipo_punto_venta,codigo_serie,nombre_pc,'
                           'responsable_punto_venta'],
        ['pv_punto_venta_gaveta', 'codigo_empresa,codigo_sucursal,codigo_punto_venta,codigo_moneda,descripcion_caja,'
                                  'monto_inicial'],
        ['pv_vendedor', 'codigo_empresa,codigo_vendedor,nombre_vendedor,usuario'],
        ['pv_otro_tipo_pago', 'codigo_empresa,codigo_tipo_pago,descripcion_corta_tipo_pago,tipo_col1,titulo_col1,tipo_col2,'
                              'titulo_col2,tipo_col3,titulo_col3,tipo_col4,titulo_col4,tipo_pago_especial,codigo_moneda'],
        ['pv_nivel_precio', 'codigo_empresa,codigo_nivel_precio,descripcion_nivel_precio,jerarquia_nivel,cantidad_inicial,'
                            'cantidad_final'],
        ['pv_emisor_tc', 'codigo_empresa,codigo_emisor,descripcion_emisor'],
        ['pv_producto', 'codigo_empresa,codigo_producto,descripcion_producto,codigo_barras,cod_producto_proveedor,exento_iva,'
                        'descuento_producto,decimales_cantidad,decimales_precio,tipo_producto'],
        ['pv_producto_um', 'codigo_empresa,codigo_producto,codigo_um,descripcion_um,factor_conversion'],
        ['pv_producto_asociado', 'codigo_empresa,codigo_producto,producto_asociado,cantidad_asociada,codigo_um'],
        ['pv_producto_subcodigo', 'codigo_empresa,codigo_producto,subcodigo_producto,subcodigo_barras,subcodigo_n1,'
                                  'subcodigo_n2,subcodigo_n3,subcodigo_n4,subcodigo_n5'],
        ['pv_lista_precio', 'codigo_empresa,codigo_moneda,codigo_producto,codigo_um,codigo_nivel_precio,precio_venta'],
        ['pv_bodega', 'codigo_empresa,codigo_bodega,descripcion_bodega,responsable_bodega,codigo_barras,bodega_del_punto'],
        ['pv_bodega_producto', 'codigo_empresa,codigo_bodega,codigo_producto,disponible_bp,reserva_bp,transito_bp'],
        ['pv_ubicacion', 'codigo_empresa,codigo_bodega,codigo_ubica,descripcion_ubica,codigo_barras'],
        ['pv_ubicacion_producto', 'codigo_empresa,codigo_bodega,codigo_ubica,codigo_producto,disponible_up,reserva_up,'
                                  'transito_up']];
    v_previos jsonb;
    v_copia   text;
    v_columna text;
    v_valores text[];
    v_sql     text;
    v_desde   text;
    v_regla   text;
    v_linea   integer;
    v_motivo  text;
    v_estado  text;
    v_rechazo text;
    v_maquina text := nullif(btrim(p_maquina), '');
    v_ultimo  public.PV_LOTE_CARGADO;
    v_empresa text;
    v_codigo  text;
    v_espera  text := pg_catalog.current_setting('lock_timeout');
    -- The staged rows that name a product, by their file and column.
    c_de_producto constant text[][] := ARRAY[
        ['pv_lista_precio', 'codigo_producto'], ['pv_producto_um', 'codigo_producto'],
        ['pv_producto_asociado', 'codigo_producto'], ['pv_producto_asociado', 'producto_asociado'],
        ['pv_producto_subcodigo', 'codigo_producto'], ['pv_bodega_producto', 'codigo_producto'],
        ['pv_ubicacion_producto', 'codigo_producto']];
BEGIN
    PERFORM public.kvl_valida_intercambio('Usted no posee acceso para cargar el inicio de día');

    -- Two computers of the store loading at once take their turns here, and the later one sees the
    -- batch the earlier one loaded.
    SELECT * INTO v_ultimo FROM public.PV_LOTE_CARGADO FOR UPDATE;
    -- From here on only a login's open transaction holds what the load writes, and it is not
    -- waited for long: the load gives up naming him. A local setting lasts to the transaction's
    -- end, not the function's: it is put back before returning.
    PERFORM pg_catalog.set_config('lock_timeout', '5s', true);
    IF p_id_lote IS NOT NULL THEN
        IF p_fecha_lote IS NULL THEN
            RAISE EXCEPTION 'Falta la fecha del lote de inicio de día %', p_id_lote;
        ELSIF p_id_lote = v_ultimo.ID_LOTE THEN
            RAISE EXCEPTION 'No llegó un lote nuevo de inicio de día para %: el que hay (del %) ya se cargó; no se cargó de nuevo.',
                coalesce(v_maquina, v_ultimo.MAQUINA), to_char(p_fecha_lote, 'YYYY-MM-DD HH24:MI:SS');
        ELSIF p_fecha_lote < v_ultimo.FECHA_LOTE THEN
            RAISE EXCEPTION 'El lote de inicio de día del % es anterior al último cargado en esta tienda (%, lote %); no se cargó.',
                to_char(p_fecha_lote, 'YYYY-MM-DD HH24:MI:SS'), to_char(v_ultimo.FECHA_LOTE, 'YYYY-MM-DD HH24:MI:SS'),
                v_ultimo.ID_LOTE;
        ELSIF p_fecha_lote = v_ultimo.FECHA_LOTE THEN
            -- The centre's run dates the batches of all of a store's computers alike: another
            -- computer of the store loaded these rows while this one waited its turn.
            FOR i IN 1 .. array_length(c_copias, 1) LOOP
                EXECUTE format('DELETE FROM public.%I', 'tm_' || c_copias[i][1]);
            END LOOP;
            DELETE FROM public.TM_PV_LOTE_ACUSE;
            DELETE FROM public.TM_PV_FACTURA_REPONE;
            DELETE FROM public.TM_PV_FACTURA_DEVUELTA;
            PERFORM pg_catalog.set_config('lock_timeout', v_espera, true);
            RETURN;
        END IF;
    END IF;

    -- Yesterday's parameters stay: staged again, they go back after the copies are emptied.
    IF coalesce(p_conserva_parametro, false) THEN
        IF EXISTS (SELECT 1 FROM public.tm_pv_parametro) THEN
            RAISE EXCEPTION '%: el lote retiene los parámetros y su archivo trae filas; no se cargó',
                coalesce(v_maquina || '_', '') || 'PV_PARAMETRO.Kvl';
        END IF;
        EXECUTE format('INSERT INTO public.tm_pv_parametro (%1$s) SELECT %1$s FROM public.PV_PARAMETRO', c_copias[2][2]);
    END IF;

    -- A row hanging from a product names one of the batch's products: the copies are emptied and
    -- filled from the batch, so the store keeps no other. One anti-join a file and column.
    FOR i IN 1 .. array_length(c_de_producto, 1) LOOP
        v_linea := NULL;
        v_codigo := NULL;
        EXECUTE format('SELECT t.LINEA_ARCHIVO, t.CODIGO_EMPRESA, t.%1$I FROM public.%2$I t WHERE NOT EXISTS '
                       '(SELECT 1 FROM public.tm_pv_producto p WHERE p.CODIGO_EMPRESA = t.CODIGO_EMPRESA '
                       'AND p.CODIGO_PRODUCTO = t.%1$I) ORDER BY t.LINEA_ARCHIVO LIMIT 1',
                       c_de_producto[i][2], 'tm_' || c_de_producto[i][1])
           INTO v_linea, v_empresa, v_codigo;
        IF v_codigo IS NOT NULL THEN
            RAISE EXCEPTION '%: %', coalesce(v_maquina || '_', '') || upper(c_de_producto[i][1]) || '.Kvl'
                                    || coalesce(', línea ' || v_linea, ''),
                  format('la fila nombra un producto que no está en el archivo de productos del lote (CODIGO_EMPRESA = %s, %s = %s)',
                         public.kvl_carga_valor(v_empresa), upper(c_de_producto[i][2]), public.kvl_carga_valor(v_codigo));
        END IF;
    END LOOP;

    -- Blanks that stand for NULL, in the columns where the store keeps NULL.
    UPDATE public.tm_pv_producto
       SET CODIGO_BARRAS = CASE WHEN btrim(CODIGO_BARRAS) = '' THEN NULL ELSE CODIGO_BARRAS END,
           COD_PRODUCTO_PROVEEDOR = CASE WHEN btrim(COD_PRODUCTO_PROVEEDOR) = '' THEN NULL ELSE COD_PRODUCTO_PROVEEDOR END
     WHERE btrim(CODIGO_BARRAS) = '' OR btrim(COD_PRODUCTO_PROVEEDOR) = '';
    UPDATE public.tm_pv_producto_asociado SET CODIGO_UM = NULL WHERE btrim(CODIGO_UM) = '';
    UPDATE public.tm_pv_cliente SET CODIGO_NIVEL_PRECIO = NULL WHERE btrim(CODIGO_NIVEL_PRECIO) = '';
    UPDATE public.tm_pv_cliente_omision SET CODIGO_NIVEL_PRECIO = NULL WHERE btrim(CODIGO_NIVEL_PRECIO) = '';
    UPDATE public.tm_pv_serie SET FORMATO_FA = NULL WHERE btrim(FORMATO_FA) = '';
    UPDATE public.tm_pv_otro_tipo_pago
       SET TIPO_COL2 = CASE WHEN btrim(TIPO_COL2) = '' THEN NULL ELSE TIPO_COL2 END,
           TITULO_COL2 = CASE WHEN btrim(TITULO_COL2) = '' THEN NULL ELSE TITULO_COL2 END,
           TIPO_COL3 = CASE WHEN btrim(TIPO_COL3) = '' THEN NULL ELSE TIPO_COL3 END,
           TITULO_COL3 = CASE WHEN btrim(TITULO_COL3) = '' THEN NULL ELSE TITULO_COL3 END,
           TIPO_COL4 = CASE WHEN btrim(TIPO_COL4) = '' THEN NULL ELSE TIPO_COL4 END,
           TITULO_COL4 = CASE WHEN btrim(TITULO_COL4) = '' THEN NULL ELSE TITULO_COL4 END,
           TIPO_PAGO_ESPECIAL = CASE WHEN btrim(TIPO_PAGO_ESPECIAL) = '' THEN NULL ELSE TIPO_PAGO_ESPECIAL END,
           CODIGO_MONEDA = CASE WHEN btrim(CODIGO_MONEDA) = '' THEN NULL ELSE CODIGO_MONEDA END;

    -- The copies emptied; the ranges' numbers they had are kept for the load.
    SELECT coalesce(jsonb_agg(to_jsonb(v)), '[]') INTO v_previos FROM public.pv_inicio_dia_vacia() v;

    FOR i IN 1 .. array_length(c_copias, 1) LOOP
        v_copia := c_copias[i][1];
        v_valores := ARRAY[]::text[];
        FOREACH v_columna IN ARRAY string_to_array(c_copias[i][2], ',') LOOP
            v_valores := v_valores || CASE
                WHEN v_copia = 'pv_serie_correlativo' AND v_columna = 'numero_act' THEN
                    'CASE WHEN p.r_secuencia IS NULL'
                    '       OR (p.r_numero_act IS NOT NULL AND p.r_numero_act NOT BETWEEN t.NUMERO_INI AND t.NUMERO_FIN)'
                    '     THEN t.NUMERO_ACT'
                    '     WHEN b.SECUENCIA IS NOT NULL THEN p.r_numero_act'
                    '     ELSE greatest(t.NUMERO_ACT, p.r_numero_act) END'
                WHEN v_copia = 'pv_punto_venta' AND v_columna = 'nombre_pc' THEN 'upper(t.NOMBRE_PC)'
                ELSE 't.' || quote_ident(v_columna) END;
        END LOOP;
        v_desde := format(' FROM public.%I t', 'tm_' || v_copia);
        IF v_copia = 'pv_serie_correlativo' THEN
            v_desde := v_desde
                || ' LEFT JOIN jsonb_to_recordset($1) AS p(r_empresa char(5), r_sucursal char(5), r_serie char(3),'
                || '                                      r_secuencia integer, r_numero_act numeric)'
                || '   ON p.r_empresa = t.CODIGO_EMPRESA AND p.r_sucursal = t.CODIGO_SUCURSAL'
                || '  AND p.r_serie = t.CODIGO_SERIE AND p.r_secuencia = t.SECUENCIA'
                || ' LEFT JOIN public.PV_SERIE_CORRELATIVO_BAJADO b ON b.CODIGO_EMPRESA = t.CODIGO_EMPRESA'
                || '  AND b.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL AND b.CODIGO_SERIE = t.CODIGO_SERIE'
                || '  AND b.SECUENCIA = t.SECUENCIA';
        ELSIF v_copia = 'pv_cliente' THEN
            v_desde := v_desde || ' WHERE NOT EXISTS (SELECT 1 FROM public.PV_CLIENTE k WHERE k.CODIGO_EMPRESA = t.CODIGO_EMPRESA'
                               || ' AND k.NIT_CLIENTE = t.NIT_CLIENTE)';
        END IF;
        v_sql := format('INSERT INTO public.%I (%s) SELECT %s', v_copia, c_copias[i][2], array_to_string(v_valores, ', '))
                 || v_desde;
        BEGIN
            EXECUTE v_sql USING v_previos;
        EXCEPTION WHEN integrity_constraint_violation OR data_exception THEN
            -- The file's row the copy refuses, by its line and column, instead of the server's text.
            GET STACKED DIAGNOSTICS v_regla = CONSTRAINT_NAME, v_estado = RETURNED_SQLSTATE, v_rechazo = COLUMN_NAME;
            v_linea := NULL;
            v_motivo := NULL;
            IF v_regla <> '' THEN
                SELECT f.linea, f.motivo INTO v_linea, v_motivo
                  FROM public.kvl_carga_fila_rechazada(('public.' || v_copia)::regclass,
                                                       'SELECT ' || array_to_string(v_valores, ', ') || ', t.LINEA_ARCHIVO' || v_desde,
                                                       string_to_array(c_copias[i][2], ','), v_regla, v_previos) f;
            END IF;
            RAISE EXCEPTION '%: %', coalesce(nullif(btrim(p_maquina), '') || '_', '') || upper(v_copia) || '.Kvl'
                                    || coalesce(', línea ' || v_linea, ''),
                  coalesce(v_motivo, CASE
                      WHEN v_estado = '23502' THEN format('la columna %s no puede quedar vacía', upper(v_rechazo))
                      WHEN v_regla <> '' THEN format('la tabla %s rechaza una fila por la regla %s', upper(v_copia), v_regla)
                      ELSE format('la tabla %s rechaza un valor del archivo (código %s)', upper(v_copia), v_estado) END);
        END;
    END LOOP;

    -- A lowered number stays marked while the central office still sends a higher one.
    DELETE FROM public.PV_SERIE_CORRELATIVO_BAJADO b
     WHERE NOT EXISTS (SELECT 1 FROM public.tm_pv_serie_correlativo t JOIN public.PV_SERIE_CORRELATIVO r
                         ON r.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND r.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL
                        AND r.CODIGO_SERIE = t.CODIGO_SERIE AND r.SECUENCIA = t.SECUENCIA
                      WHERE t.CODIGO_EMPRESA = b.CODIGO_EMPRESA AND t.CODIGO_SUCURSAL = b.CODIGO_SUCURSAL
                        AND t.CODIGO_SERIE = b.CODIGO_SERIE AND t.SECUENCIA = b.SECUENCIA
                        AND coalesce(t.NUMERO_ACT, 0) > coalesce(r.NUMERO_ACT, 0));

    PERFORM public.pv_inicio_dia_codigos_cliente();

    -- Two loads of the same files leave the same rows.
    INSERT INTO public.PV_SINCRONIZACION (SINCRONIZADA, DESDE) VALUES (true, localtimestamp(0)) ON CONFLICT (SINCRONIZADA) DO NOTHING;

    IF p_id_lote IS NOT NULL THEN
        UPDATE public.PV_LOTE_CARGADO
           SET ID_LOTE = p_id_lote, FECHA_LOTE = p_fecha_lote, MAQUINA = v_maquina, FECHA_CARGA = localtimestamp(0);
        -- What the centre's signed manifest says of the store's own batches and invoices, staged
        -- for this batch: taken here alone, with the batch it came in.
        PERFORM public.pv_inicio_dia_acusa(p_id_lote);
        PERFORM public.pv_inicio_dia_repone(p_id_lote);
        PERFORM public.pv_inicio_dia_devueltas(p_id_lote);
    END IF;

    FOR i IN 1 .. array_length(c_copias, 1) LOOP
        EXECUTE format('DELETE FROM public.%I', 'tm_' || c_copias[i][1]);
    END LOOP;
    DELETE FROM public.TM_PV_LOTE_ACUSE;
    DELETE FROM public.TM_PV_FACTURA_REPONE;
    DELETE FROM public.TM_PV_FACTURA_DEVUELTA;
    PERFORM pg_catalog.set_config('lock_timeout', v_espera, true);
EXCEPTION WHEN lock_not_available THEN
    GET STACKED DIAGNOSTICS v_rechazo = PG_EXCEPTION_CONTEXT;
    RAISE EXCEPTION 'El inicio de día no se cargó: el usuario % tiene bloqueado lo que la carga necesita; cárguelo de nuevo cuando termine',
        coalesce(public.kvl_quien_bloquea(v_rechazo), 'desconocido') USING ERRCODE = 'lock_not_available';
END $$;

-- The start-of-day batch the store database loaded last, whichever computer loaded it; no row
-- before the first. The exchange reads it before it loads a batch.
CREATE OR REPLACE FUNCTION pv_lote_cargado()
RETURNS TABLE (id_lote varchar, fecha_lote timestamp(0)) LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_valida_intercambio('Usted no posee acceso para cargar el inicio de día');
    RETURN QUERY SELECT c.ID_LOTE, c.FECHA_LOTE FROM public.PV_LOTE_CARGADO c WHERE c.ID_LOTE IS NOT NULL;
END $$;
