-- Transfers between warehouses: numbering per origin warehouse, header and lines while pending,
-- the exit (goods leave the origin and are in transit at the destination), and the reception in
-- parts or whole, or the cancellation that sends what is still in transit back to the origin.
-- Each step that moves goods locks the transfer, checks its state, and posts through a movement
-- generated and authorised in the same transaction, listed under the reference "TR" (origin
-- warehouse, number) and in IN_TRASLADO_BODEGA_MOV.

-- The next transfer number of a warehouse, recorded as its ULTIMO_TRASLADO. The warehouse row
-- stays locked until the caller's transaction ends (no repeat, no gap; a rollback gives the number
-- back), and the number is never at or below one already stored. Logins do not write the
-- warehouses: the counter moves here, as the owner, for a user who may operate documents.
CREATE OR REPLACE FUNCTION in_siguiente_traslado(p_codigo_empresa char(5), p_codigo_bodega text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_maximo integer;
    v_numero bigint;
BEGIN
    PERFORM public.kvl_exige('empresa', p_codigo_empresa);
    PERFORM public.fa_valida_opera_o_autoriza('Usted no posee acceso para operar documentos de inventario');
    -- Not a key lock: postings that add stock rows of the warehouse meanwhile need not wait.
    PERFORM 1 FROM IN_BODEGA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega::bpchar FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La bodega % no existe', p_codigo_bodega;
    END IF;
    SELECT coalesce(max(NUMERO_TRASLADO), 0) INTO v_maximo
      FROM IN_TRASLADO_BODEGA_ENC WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega::bpchar;
    SELECT greatest(ULTIMO_TRASLADO, v_maximo)::bigint + 1 INTO v_numero
      FROM IN_BODEGA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega::bpchar;
    IF v_numero > 2147483647 THEN
        RAISE EXCEPTION 'Se agotaron los números de traslado de la bodega %', p_codigo_bodega;
    END IF;
    UPDATE IN_BODEGA SET ULTIMO_TRASLADO = v_numero
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega::bpchar;
    RETURN v_numero;
END $$;

CREATE OR REPLACE FUNCTION IN_Correlativo_TRAS(
    p_codigo_empresa char(5),
    p_codigo_bodega  text,
    p_resultado      text DEFAULT 'S')
RETURNS TABLE (NUMERO_TRASLADO integer) LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM in_valida_opera_inventario();
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    p_codigo_bodega := kvl_normaliza_codigo(p_codigo_bodega, 'de la bodega');
    RETURN QUERY SELECT in_siguiente_traslado(p_codigo_empresa, p_codigo_bodega);
END $$;

-- A transfer locked for a step: its header, with every column Null when it does not exist.
CREATE OR REPLACE FUNCTION in_traslado_bloqueado(p_codigo_empresa char(5), p_codigo_bodega text, p_numero_traslado numeric)
RETURNS IN_TRASLADO_BODEGA_ENC LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    e public.IN_TRASLADO_BODEGA_ENC;
BEGIN
    SELECT * INTO e FROM public.IN_TRASLADO_BODEGA_ENC
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega::bpchar AND NUMERO_TRASLADO = p_numero_traslado
       FOR UPDATE;
    RETURN e;
END $$;

-- The header of a transfer: 1 creates it pending with its creation date and login, under the
-- number IN_Correlativo_TRAS gave (Null draws one; a number the counter has not given is
-- refused); 3 changes the destination, dates and remark of a pending transfer; 2 deletes a pending
-- transfer with its lines. The reason and remark of a cancellation are accepted as the forms send
-- them and never stored here: only the cancellation writes them. Answers the number.
CREATE OR REPLACE FUNCTION abc_IN_TRASLADO_BODEGA_ENC(
    p_modo_abc             integer,
    p_codigo_empresa       char(5),
    p_codigo_bodega        text,
    p_numero_traslado      numeric DEFAULT NULL,
    p_bodega_destino       text    DEFAULT NULL,
    p_fecha_traslado       date    DEFAULT NULL,
    p_observacion_traslado text    DEFAULT NULL,
    p_fecha_contabilidad   date    DEFAULT NULL,
    p_valor_motivo         text    DEFAULT NULL,
    p_obs_cancelacion      text    DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    e     public.IN_TRASLADO_BODEGA_ENC;
    v_que text := CASE p_modo_abc WHEN 2 THEN 'eliminar' ELSE 'modificar' END;
    r     record;
BEGIN
    PERFORM kvl_valida_modo(p_modo_abc);
    PERFORM in_valida_opera_inventario();
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    p_codigo_bodega := kvl_normaliza_codigo(p_codigo_bodega, 'de la bodega');
    IF NOT EXISTS (SELECT 1 FROM IN_BODEGA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega::bpchar) THEN
        RAISE EXCEPTION 'La bodega % no existe', p_codigo_bodega;
    END IF;
    IF p_modo_abc = 1 AND p_numero_traslado IS NULL THEN
        p_numero_traslado := in_siguiente_traslado(p_codigo_empresa, p_codigo_bodega);
    END IF;
    PERFORM in_valida_numero_documento(p_numero_traslado, 'del traslado');

    IF p_modo_abc <> 1 THEN
        e := in_traslado_bloqueado(p_codigo_empresa, p_codigo_bodega, p_numero_traslado);
        PERFORM in_valida_pendiente(e.ESTADO_TRASLADO, format('El traslado que desea %s no existe', v_que),
            format('El traslado que desea %s ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION', v_que));
    END IF;
    IF p_modo_abc = 2 THEN
        DELETE FROM IN_TRASLADO_BODEGA_DET
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega::bpchar AND NUMERO_TRASLADO = p_numero_traslado;
        DELETE FROM IN_TRASLADO_BODEGA_ENC
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega::bpchar AND NUMERO_TRASLADO = p_numero_traslado;
        RETURN p_numero_traslado;
    END IF;

    p_bodega_destino := kvl_normaliza_codigo(p_bodega_destino, 'de la bodega destino');
    IF NOT EXISTS (SELECT 1 FROM IN_BODEGA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_bodega_destino::bpchar) THEN
        RAISE EXCEPTION 'La bodega destino % no existe', p_bodega_destino;
    END IF;
    p_observacion_traslado := kvl_texto_opcional(p_observacion_traslado, 'la observación del traslado');
    IF length(p_observacion_traslado) > 255 THEN
        RAISE EXCEPTION 'La observación del traslado no puede tener más de 255 caracteres';
    END IF;
    PERFORM in_valida_datos_documento(p_codigo_empresa, p_fecha_traslado, p_fecha_contabilidad, NULL, 'traslado');

    IF p_modo_abc = 1 THEN
        IF p_numero_traslado > (SELECT ULTIMO_TRASLADO FROM IN_BODEGA
                                 WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega::bpchar) THEN
            RAISE EXCEPTION 'El número de traslado % no ha sido asignado por el correlativo de la bodega %',
                p_numero_traslado, p_codigo_bodega;
        END IF;
        IF EXISTS (SELECT 1 FROM IN_TRASLADO_BODEGA_ENC
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega::bpchar
                      AND NUMERO_TRASLADO = p_numero_traslado) THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        INSERT INTO IN_TRASLADO_BODEGA_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, NUMERO_TRASLADO, BODEGA_DESTINO, FECHA_TRASLADO,
                                            OBSERVACION_TRASLADO, FECHA_CONTABILIDAD, ESTADO_TRASLADO)
        VALUES (p_codigo_empresa, p_codigo_bodega::bpchar, p_numero_traslado, p_bodega_destino::bpchar, p_fecha_traslado,
                p_observacion_traslado, p_fecha_contabilidad, 'P');
        RETURN p_numero_traslado;
    END IF;

    -- Another destination must still hold the destination locations the lines name.
    SELECT d.CODIGO_PRODUCTO, d.UBICA_DESTINO INTO r
      FROM IN_TRASLADO_BODEGA_DET d
     WHERE d.CODIGO_EMPRESA = p_codigo_empresa AND d.CODIGO_BODEGA = p_codigo_bodega::bpchar
       AND d.NUMERO_TRASLADO = p_numero_traslado AND d.UBICA_DESTINO IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM IN_UBICACION u
                        WHERE u.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND u.CODIGO_BODEGA = p_bodega_destino::bpchar
                          AND u.CODIGO_UBICA = d.UBICA_DESTINO)
     ORDER BY d.CODIGO_PRODUCTO LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'La ubicación % no existe en la bodega destino %', r.UBICA_DESTINO, p_bodega_destino;
    END IF;
    UPDATE IN_TRASLADO_BODEGA_ENC
       SET BODEGA_DESTINO = p_bodega_destino::bpchar, FECHA_TRASLADO = p_fecha_traslado,
           OBSERVACION_TRASLADO = p_observacion_traslado, FECHA_CONTABILIDAD = p_fecha_contabilidad
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega::bpchar AND NUMERO_TRASLADO = p_numero_traslado;
    RETURN p_numero_traslado;
END $$;

-- A line of a pending transfer: added when the transfer has none of that origin location,
-- product and unit, otherwise its quantity and destination location become the ones sent (never
-- added). The origin location is one of the transfer's origin warehouse, the destination location
-- (optional) one of its destination warehouse.
CREATE OR REPLACE FUNCTION abc_IN_TRASLADO_BODEGA_DET(
    p_codigo_empresa       char(5),
    p_codigo_bodega        text,
    p_numero_traslado      numeric,
    p_codigo_ubica         text    DEFAULT NULL,
    p_codigo_producto      text    DEFAULT NULL,
    p_codigo_um            text    DEFAULT NULL,
    p_cantidad_traslado_um numeric DEFAULT NULL,
    p_ubica_destino        text    DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    e public.IN_TRASLADO_BODEGA_ENC;
BEGIN
    PERFORM in_valida_opera_inventario();
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    p_codigo_bodega := kvl_normaliza_codigo(p_codigo_bodega, 'de la bodega');
    PERFORM in_valida_numero_documento(p_numero_traslado, 'del traslado');
    e := in_traslado_bloqueado(p_codigo_empresa, p_codigo_bodega, p_numero_traslado);
    PERFORM in_valida_pendiente(e.ESTADO_TRASLADO, format('El traslado %s no existe', p_numero_traslado),
        'El traslado que desea modificar ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION');

    p_codigo_ubica := kvl_normaliza_codigo(p_codigo_ubica, 'de la ubicación', 10);
    IF NOT EXISTS (SELECT 1 FROM IN_UBICACION
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = e.CODIGO_BODEGA AND CODIGO_UBICA = p_codigo_ubica) THEN
        RAISE EXCEPTION 'La ubicación % no existe en la bodega %', p_codigo_ubica, rtrim(e.CODIGO_BODEGA);
    END IF;
    p_codigo_producto := kvl_normaliza_codigo(p_codigo_producto, 'del producto', 30);
    IF NOT EXISTS (SELECT 1 FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = p_codigo_producto) THEN
        RAISE EXCEPTION 'El producto % no existe', p_codigo_producto;
    END IF;
    p_codigo_um := kvl_normaliza_codigo(p_codigo_um, 'de la unidad de medida');
    IF NOT EXISTS (SELECT 1 FROM IN_PRODUCTO_UM
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = p_codigo_producto AND CODIGO_UM = p_codigo_um) THEN
        RAISE EXCEPTION 'El producto % no tiene la unidad de medida %', p_codigo_producto, p_codigo_um;
    END IF;
    p_cantidad_traslado_um := in_valida_cantidad_ingreso(p_cantidad_traslado_um, 'la cantidad', 10000000000);
    PERFORM kvl_valida_decimales_cantidad(p_codigo_empresa, p_codigo_producto, p_cantidad_traslado_um);
    IF round(p_cantidad_traslado_um * (SELECT FACTOR_CONVERSION FROM IN_PRODUCTO_UM
                                        WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_PRODUCTO = p_codigo_producto
                                          AND CODIGO_UM = p_codigo_um), 5) >= 10000000000 THEN
        RAISE EXCEPTION 'La cantidad en unidades de existencia no puede ser mayor a 9999999999.99999';
    END IF;
    IF kvl_es_invisible(p_ubica_destino) THEN
        p_ubica_destino := NULL;
    ELSE
        p_ubica_destino := kvl_normaliza_codigo(p_ubica_destino, 'de la ubicación destino', 10);
    END IF;

    INSERT INTO IN_TRASLADO_BODEGA_DET AS d (CODIGO_EMPRESA, CODIGO_BODEGA, NUMERO_TRASLADO, CODIGO_UBICA, CODIGO_PRODUCTO,
                                             CODIGO_UM, CANTIDAD_TRASLADO_UM, UBICA_DESTINO)
    VALUES (p_codigo_empresa, e.CODIGO_BODEGA, p_numero_traslado, p_codigo_ubica, p_codigo_producto, p_codigo_um,
            p_cantidad_traslado_um, p_ubica_destino)
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, NUMERO_TRASLADO, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM)
    DO UPDATE SET CANTIDAD_TRASLADO_UM = EXCLUDED.CANTIDAD_TRASLADO_UM, UBICA_DESTINO = EXCLUDED.UBICA_DESTINO;
END $$;

-- ---------------------------------------------------------------------------------------------
-- Goods in transit: the changes (one element per destination warehouse, location and product,
-- "st" in stock units, positive when goods leave their origin, negative when they arrive or go
-- back) are added to TRANSITO_ of the location, its warehouse and the product, in that order and
-- set-based, so the three tables agree. Elements with "st" 0 only take their rows: a transfer
-- step first takes every row it will post to, transit and movement alike, in key order, so steps
-- that meet wait for each other instead of deadlocking. Only the transfer procedures (running as
-- the tables' owner) reach it.
CREATE OR REPLACE FUNCTION in_transito_existencia(p_codigo_empresa char(5), p_cambios jsonb)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    r record;
BEGIN
    IF NOT pg_catalog.has_table_privilege(current_user, 'public.in_bodega_producto', 'UPDATE') THEN
        RAISE EXCEPTION 'Usted no posee acceso para afectar la existencia directamente';
    END IF;
    INSERT INTO public.IN_UBICACION_PRODUCTO AS u (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, TRANSITO_UP)
    SELECT p_codigo_empresa, rtrim(c.bodega), rtrim(c.ubica), rtrim(c.producto), sum(c.st)
      FROM jsonb_to_recordset(p_cambios) AS c(bodega text, ubica text, producto text, st numeric)
     GROUP BY 2, 3, 4
     ORDER BY 2, 3, 4
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO)
    DO UPDATE SET TRANSITO_UP = u.TRANSITO_UP + EXCLUDED.TRANSITO_UP;
    INSERT INTO public.IN_BODEGA_PRODUCTO AS b (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, TRANSITO_BP)
    SELECT p_codigo_empresa, rtrim(c.bodega), rtrim(c.producto), sum(c.st)
      FROM jsonb_to_recordset(p_cambios) AS c(bodega text, producto text, st numeric)
     GROUP BY 2, 3
     ORDER BY 2, 3
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO)
    DO UPDATE SET TRANSITO_BP = b.TRANSITO_BP + EXCLUDED.TRANSITO_BP;
    INSERT INTO public.IN_PRODUCTO_EXISTENCIA AS e (CODIGO_EMPRESA, CODIGO_PRODUCTO, TRANSITO_PRODUCTO)
    SELECT p_codigo_empresa, rtrim(c.producto), sum(c.st)
      FROM jsonb_to_recordset(p_cambios) AS c(producto text, st numeric)
     GROUP BY 2
     ORDER BY 2
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_PRODUCTO)
    DO UPDATE SET TRANSITO_PRODUCTO = e.TRANSITO_PRODUCTO + EXCLUDED.TRANSITO_PRODUCTO;

    SELECT u.CODIGO_BODEGA, u.CODIGO_UBICA, u.CODIGO_PRODUCTO INTO r
      FROM public.IN_UBICACION_PRODUCTO u
      JOIN jsonb_to_recordset(p_cambios) AS c(bodega text, ubica text, producto text)
        ON u.CODIGO_BODEGA = c.bodega::bpchar AND u.CODIGO_UBICA = rtrim(c.ubica) AND u.CODIGO_PRODUCTO = rtrim(c.producto)
     WHERE u.CODIGO_EMPRESA = p_codigo_empresa AND u.TRANSITO_UP < 0
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'El tránsito del producto % en la ubicación % de la bodega % no puede quedar negativo',
            r.CODIGO_PRODUCTO, r.CODIGO_UBICA, rtrim(r.CODIGO_BODEGA);
    END IF;
END $$;

-- The movement type of a transfer's exit (S) or entries (E), from the inventory parameters.
CREATE OR REPLACE FUNCTION in_tipo_movimiento_traslado(p_codigo_empresa char(5), p_tipo char(1))
RETURNS char(5) LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_tipo  char(5);
    v_clase text := CASE p_tipo WHEN 'S' THEN 'salida' ELSE 'entrada' END;
BEGIN
    SELECT NULLIF(btrim(CASE p_tipo WHEN 'S' THEN TMOV_SAL_TRASLADO ELSE TMOV_ENT_TRASLADO END), '') INTO v_tipo
      FROM public.IN_PARAMETRO WHERE CODIGO_EMPRESA = p_codigo_empresa;
    IF v_tipo IS NULL THEN
        RAISE EXCEPTION 'Debe indicar en los parámetros de inventario el tipo de movimiento de % por traslado', v_clase;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM public.IN_TIPO_MOVIMIENTO
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_MOVIMIENTO = v_tipo AND TIPO_MOVIMIENTO = p_tipo) THEN
        RAISE EXCEPTION 'El tipo de movimiento % de las %s por traslado debe existir y ser de %', rtrim(v_tipo), v_clase, v_clase;
    END IF;
    RETURN v_tipo;
END $$;

-- A movement a transfer step generates, in the caller's transaction: the rows it and the transit
-- changes post to are taken first (in_transito_existencia), then the movement of warehouse
-- p_bodega is numbered, its lines (one element per location, product and unit: "cantidad" in the
-- unit, "st" in stock units) valued at the warehouse's current cost, posted, authorised, listed
-- under "TR" and in IN_TRASLADO_BODEGA_MOV. Answers its number.
CREATE OR REPLACE FUNCTION in_traslado_movimiento(
    e                    public.IN_TRASLADO_BODEGA_ENC,
    p_entrada_salida     char(1),
    p_bodega             char(5),
    p_fecha              date,
    p_fecha_contabilidad date,
    p_observacion        text,
    p_lineas             jsonb,
    p_transito           jsonb)
RETURNS integer LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_tipo   char(5) := public.in_tipo_movimiento_traslado(e.CODIGO_EMPRESA, p_entrada_salida);
    v_numero integer;
BEGIN
    PERFORM public.in_transito_existencia(e.CODIGO_EMPRESA, p_transito || coalesce(
        (SELECT jsonb_agg(jsonb_build_object('bodega', p_bodega, 'ubica', l.ubica, 'producto', l.producto, 'st', 0))
           FROM jsonb_to_recordset(p_lineas) AS l(ubica text, producto text)), '[]'));
    PERFORM public.fa_valida_opera_o_autoriza('Usted no posee acceso para operar documentos de inventario');
    v_numero := public.in_genera_autorizado(
        e.CODIGO_EMPRESA, p_bodega, v_tipo, p_fecha, p_fecha_contabilidad, p_observacion,
        ARRAY(SELECT public.in_linea_generada(
                         l.ubica, l.producto, l.um,
                         CASE WHEN p_entrada_salida = 'E' THEN l.cantidad ELSE 0 END,
                         CASE WHEN p_entrada_salida = 'E' THEN 0 ELSE l.cantidad END,
                         CASE WHEN p_entrada_salida = 'E' THEN l.st ELSE 0 END,
                         CASE WHEN p_entrada_salida = 'E' THEN 0 ELSE l.st END,
                         round(l.st * public.in_costo_producto(e.CODIGO_EMPRESA, p_bodega, l.producto), 4))
                FROM jsonb_to_recordset(p_lineas) AS l(ubica text, producto text, um text, cantidad numeric, st numeric)),
        'TR', rtrim(e.CODIGO_BODEGA), e.NUMERO_TRASLADO::text, NULL);
    INSERT INTO public.IN_TRASLADO_BODEGA_MOV (CODIGO_EMPRESA, CODIGO_BODEGA, NUMERO_TRASLADO, ENTRADA_SALIDA,
                                               BODEGA_MOVIMIENTO, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO)
    VALUES (e.CODIGO_EMPRESA, e.CODIGO_BODEGA, e.NUMERO_TRASLADO, p_entrada_salida, p_bodega, v_tipo, v_numero);
    RETURN v_numero;
END $$;

-- The exit of a pending transfer, once: the transfer and its lines are locked; every line with a
-- quantity needs its destination location; the goods leave their origin locations through one
-- exit movement (refused when a location has not enough available) and are in transit at their
-- destination locations, where the line's UBICA_TRANSITO keeps them; the transfer becomes S with
-- who and when. One transaction; runs as the tables' owner after checking the caller's
-- authorisation right.
CREATE OR REPLACE FUNCTION IN_Traslado_Aut_Salida(
    p_codigo_empresa  char(5),
    p_codigo_bodega   text,
    p_numero_traslado numeric DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    e          public.IN_TRASLADO_BODEGA_ENC;
    v_producto text;
    v_lineas   jsonb;
    v_transito jsonb;
BEGIN
    PERFORM public.kvl_exige('AUT', p_codigo_empresa, 'Usted no posee acceso para autorizar documentos de inventario');
    PERFORM public.kvl_valida_empresa(p_codigo_empresa);
    p_codigo_bodega := public.kvl_normaliza_codigo(p_codigo_bodega, 'de la bodega');
    PERFORM public.in_valida_numero_documento(p_numero_traslado, 'del traslado');
    e := public.in_traslado_bloqueado(p_codigo_empresa, p_codigo_bodega, p_numero_traslado);
    PERFORM public.in_valida_pendiente(e.ESTADO_TRASLADO, 'El traslado que desea autorizar no existe',
        format('El traslado %s ya se ha autorizado, IMPOSIBLE EFECTUAR LA OPERACION', p_numero_traslado));
    PERFORM 1 FROM public.IN_TRASLADO_BODEGA_DET
      WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_BODEGA = e.CODIGO_BODEGA AND NUMERO_TRASLADO = e.NUMERO_TRASLADO
      ORDER BY CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM FOR UPDATE;

    SELECT jsonb_agg(jsonb_build_object('ubica', d.CODIGO_UBICA, 'producto', d.CODIGO_PRODUCTO, 'um', d.CODIGO_UM,
                                        'cantidad', d.CANTIDAD_TRASLADO_UM, 'st', q.st)),
           jsonb_agg(jsonb_build_object('bodega', e.BODEGA_DESTINO, 'ubica', d.UBICA_DESTINO, 'producto', d.CODIGO_PRODUCTO,
                                        'st', q.st))
      INTO v_lineas, v_transito
      FROM public.IN_TRASLADO_BODEGA_DET d
      JOIN public.IN_PRODUCTO_UM u
        ON u.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND u.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO AND u.CODIGO_UM = d.CODIGO_UM
     CROSS JOIN LATERAL (SELECT round(d.CANTIDAD_TRASLADO_UM * u.FACTOR_CONVERSION, 5) AS st) q
     WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_BODEGA = e.CODIGO_BODEGA AND d.NUMERO_TRASLADO = e.NUMERO_TRASLADO
       AND d.CANTIDAD_TRASLADO_UM > 0;
    IF v_lineas IS NULL THEN
        RAISE EXCEPTION 'El traslado % no tiene productos que autorizar', p_numero_traslado;
    END IF;
    SELECT CODIGO_PRODUCTO INTO v_producto
      FROM public.IN_TRASLADO_BODEGA_DET
     WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_BODEGA = e.CODIGO_BODEGA AND NUMERO_TRASLADO = e.NUMERO_TRASLADO
       AND CANTIDAD_TRASLADO_UM > 0 AND UBICA_DESTINO IS NULL
     ORDER BY CODIGO_PRODUCTO LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'Debe indicar la ubicación destino del producto % del traslado %', v_producto, p_numero_traslado;
    END IF;

    PERFORM public.in_traslado_movimiento(e, 'S', e.CODIGO_BODEGA, e.FECHA_TRASLADO, e.FECHA_CONTABILIDAD,
        format('Salida por traslado %s de %s a %s', e.NUMERO_TRASLADO, rtrim(e.CODIGO_BODEGA), rtrim(e.BODEGA_DESTINO)),
        v_lineas, v_transito);
    UPDATE public.IN_TRASLADO_BODEGA_DET
       SET UBICA_TRANSITO = UBICA_DESTINO, RECEPCION_ACTIVA_UM = 0
     WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_BODEGA = e.CODIGO_BODEGA AND NUMERO_TRASLADO = e.NUMERO_TRASLADO
       AND CANTIDAD_TRASLADO_UM > 0;
    UPDATE public.IN_TRASLADO_BODEGA_ENC
       SET ESTADO_TRASLADO = 'S', FECHA_SALIDA = public.kvl_momento(), USUARIO_SALIDA = session_user
     WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_BODEGA = e.CODIGO_BODEGA AND NUMERO_TRASLADO = e.NUMERO_TRASLADO;
END $$;

-- What a reception (p_anula false: each line's RECEPCION_ACTIVA_UM) or a cancellation (true: what
-- each line still lacks) of a sent transfer takes out of transit, line by line: the quantity in
-- the line's unit and in stock units. Stock units are measured against what the exit took out
-- (its movement line's SALIDA_ST, whatever the unit's factor is now): the share of what has
-- arrived after this step less the share before it, so the parts of a transfer come out of
-- transit to the last unit, exactly what went in.
CREATE OR REPLACE FUNCTION in_traslado_llegada(e public.IN_TRASLADO_BODEGA_ENC, p_anula boolean)
RETURNS TABLE (CODIGO_UBICA varchar, CODIGO_PRODUCTO varchar, CODIGO_UM char(5), UBICA_DESTINO varchar,
               UBICA_TRANSITO varchar, CANTIDAD numeric, ST numeric)
LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT d.CODIGO_UBICA, d.CODIGO_PRODUCTO, d.CODIGO_UM, d.UBICA_DESTINO, d.UBICA_TRANSITO, q.cantidad,
           CASE WHEN d.CANTIDAD_RECIBIDA_UM + q.cantidad >= d.CANTIDAD_TRASLADO_UM THEN m.SALIDA_ST
                ELSE round(m.SALIDA_ST * (d.CANTIDAD_RECIBIDA_UM + q.cantidad) / d.CANTIDAD_TRASLADO_UM, 5) END
         - round(m.SALIDA_ST * d.CANTIDAD_RECIBIDA_UM / d.CANTIDAD_TRASLADO_UM, 5)
      FROM public.IN_TRASLADO_BODEGA_DET d
     CROSS JOIN LATERAL (SELECT CASE WHEN p_anula THEN d.CANTIDAD_TRASLADO_UM - d.CANTIDAD_RECIBIDA_UM
                                     ELSE coalesce(d.RECEPCION_ACTIVA_UM, 0) END AS cantidad) q
      JOIN public.IN_TRASLADO_BODEGA_MOV t
        ON t.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND t.CODIGO_BODEGA = d.CODIGO_BODEGA AND t.NUMERO_TRASLADO = d.NUMERO_TRASLADO
       AND t.ENTRADA_SALIDA = 'S'
      JOIN public.IN_MOVIMIENTO_DET m
        ON m.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND m.CODIGO_BODEGA = t.BODEGA_MOVIMIENTO
       AND m.CODIGO_TIPO_MOVIMIENTO = t.CODIGO_TIPO_MOVIMIENTO AND m.NUMERO_MOVIMIENTO = t.NUMERO_MOVIMIENTO
       AND rtrim(m.CODIGO_UBICA) = d.CODIGO_UBICA AND rtrim(m.CODIGO_PRODUCTO) = d.CODIGO_PRODUCTO AND m.CODIGO_UM = d.CODIGO_UM
     WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_BODEGA = e.CODIGO_BODEGA AND d.NUMERO_TRASLADO = e.NUMERO_TRASLADO
       AND q.cantidad > 0
$$;

-- The reception (p_cancelacion 0) or the cancellation (1) of a transfer whose exit was generated,
-- once per call: the transfer and its lines are locked and it must be in S.
-- Reception: each line's RECEPCION_ACTIVA_UM (Null as none, never above what is still to arrive)
-- enters its UBICA_DESTINO through one entry movement of the destination warehouse dated
-- p_f_recepcion, and leaves transit; CANTIDAD_RECIBIDA_UM grows by it and RECEPCION_ACTIVA_UM
-- goes back to 0; the transfer stays S while anything is still to arrive, else becomes C with
-- FECHA_COMPLETADO. Cancellation: what is still in transit goes back to the origin locations
-- through one entry movement of the origin warehouse; an active reason of class TRASB and the
-- remark are stored and the transfer becomes X.
-- Stock units leaving transit are those of in_traslado_llegada.
-- The accounting date defaults to the transfer's, else the reception's, when the company keeps
-- them. Answers the entry movement's type and number. Runs as the tables' owner after checking
-- the caller's authorisation right.
CREATE OR REPLACE FUNCTION IN_Traslado_Aut_Entrada(
    p_codigo_empresa  char(5),
    p_codigo_bodega   text,
    p_numero_traslado numeric DEFAULT NULL,
    p_f_recepcion     date    DEFAULT NULL,
    p_f_contabilidad  date    DEFAULT NULL,
    p_cancelacion     numeric DEFAULT 0,
    p_valor_motivo    text    DEFAULT NULL,
    p_obs_cancelacion text    DEFAULT NULL,
    OUT p_tpo_ent     char(5),
    OUT p_num_mov     integer)
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    e          public.IN_TRASLADO_BODEGA_ENC;
    v_anula    boolean;
    v_accion   text;
    v_bodega   char(5);
    v_conta    date;
    v_lineas   jsonb;
    v_transito jsonb;
    r          record;
BEGIN
    PERFORM public.kvl_exige('AUT', p_codigo_empresa, 'Usted no posee acceso para autorizar documentos de inventario');
    PERFORM public.kvl_valida_numero(p_cancelacion, 'la cancelación');
    IF p_cancelacion IS NULL OR p_cancelacion NOT IN (0, 1) THEN
        RAISE EXCEPTION 'La cancelación debe ser 0 (recepción) o 1 (anulación)';
    END IF;
    v_anula := p_cancelacion = 1;
    v_accion := CASE WHEN v_anula THEN 'anular' ELSE 'recibir' END;
    PERFORM public.kvl_valida_empresa(p_codigo_empresa);
    p_codigo_bodega := public.kvl_normaliza_codigo(p_codigo_bodega, 'de la bodega');
    PERFORM public.in_valida_numero_documento(p_numero_traslado, 'del traslado');
    e := public.in_traslado_bloqueado(p_codigo_empresa, p_codigo_bodega, p_numero_traslado);
    IF e.ESTADO_TRASLADO IS NULL THEN
        RAISE EXCEPTION 'El traslado que desea % no existe', v_accion;
    END IF;
    IF e.ESTADO_TRASLADO <> 'S' THEN
        RAISE EXCEPTION 'El traslado % no se puede % porque no está pendiente de recepción', p_numero_traslado, v_accion;
    END IF;
    PERFORM 1 FROM public.IN_TRASLADO_BODEGA_DET
      WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_BODEGA = e.CODIGO_BODEGA AND NUMERO_TRASLADO = e.NUMERO_TRASLADO
      ORDER BY CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM FOR UPDATE;

    IF p_f_recepcion IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar la fecha de recepción';
    END IF;
    PERFORM public.kvl_valida_fecha(p_f_recepcion, 'la fecha de recepción');
    PERFORM public.kvl_valida_fecha(p_f_contabilidad, 'la fecha de contabilización');
    v_conta := coalesce(p_f_contabilidad,
                        CASE WHEN EXISTS (SELECT 1 FROM public.IN_PARAMETRO
                                           WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND INFORMACION_CONTABLE = 'S')
                             THEN coalesce(e.FECHA_CONTABILIDAD, p_f_recepcion) END);

    IF v_anula THEN
        p_valor_motivo := public.fa_valida_motivo_anulacion(e.CODIGO_EMPRESA, 'TRASB', p_valor_motivo);
        p_obs_cancelacion := public.kvl_texto_opcional(p_obs_cancelacion, 'la observación de la anulación');
        IF length(p_obs_cancelacion) > 80 THEN
            RAISE EXCEPTION 'La observación de la anulación no puede tener más de 80 caracteres';
        END IF;
        v_bodega := e.CODIGO_BODEGA;
        SELECT jsonb_agg(jsonb_build_object('ubica', l.CODIGO_UBICA, 'producto', l.CODIGO_PRODUCTO, 'um', l.CODIGO_UM,
                                            'cantidad', l.CANTIDAD, 'st', l.ST))
          INTO v_lineas
          FROM public.in_traslado_llegada(e, true) l;
        IF v_lineas IS NULL THEN
            RAISE EXCEPTION 'El traslado % no tiene productos pendientes de recibir', p_numero_traslado;
        END IF;
    ELSE
        SELECT d.CODIGO_PRODUCTO, d.UBICA_DESTINO, d.RECEPCION_ACTIVA_UM, d.CANTIDAD_TRASLADO_UM - d.CANTIDAD_RECIBIDA_UM AS pendiente
          INTO r
          FROM public.IN_TRASLADO_BODEGA_DET d
         WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_BODEGA = e.CODIGO_BODEGA AND d.NUMERO_TRASLADO = e.NUMERO_TRASLADO
           AND d.RECEPCION_ACTIVA_UM > 0
           AND (d.RECEPCION_ACTIVA_UM > d.CANTIDAD_TRASLADO_UM - d.CANTIDAD_RECIBIDA_UM OR d.UBICA_DESTINO IS NULL)
         ORDER BY d.CODIGO_PRODUCTO, d.CODIGO_UBICA LIMIT 1;
        IF FOUND AND r.UBICA_DESTINO IS NULL THEN
            RAISE EXCEPTION 'Debe indicar la ubicación destino del producto %', r.CODIGO_PRODUCTO;
        ELSIF FOUND THEN
            RAISE EXCEPTION 'La cantidad a recibir del producto % (%) es mayor a la pendiente del traslado (%)',
                r.CODIGO_PRODUCTO, r.RECEPCION_ACTIVA_UM::float8, r.pendiente::float8;
        END IF;
        -- The reception form writes the quantities itself: their decimals are checked here.
        PERFORM public.kvl_valida_decimales_cantidad(d.CODIGO_EMPRESA, d.CODIGO_PRODUCTO, d.RECEPCION_ACTIVA_UM)
           FROM public.IN_TRASLADO_BODEGA_DET d
          WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_BODEGA = e.CODIGO_BODEGA AND d.NUMERO_TRASLADO = e.NUMERO_TRASLADO
            AND d.RECEPCION_ACTIVA_UM > 0;
        v_bodega := e.BODEGA_DESTINO;
        -- Lines from several origin locations may arrive at one location in one unit: one movement line.
        SELECT jsonb_agg(jsonb_build_object('ubica', m.UBICA_DESTINO, 'producto', m.CODIGO_PRODUCTO, 'um', m.CODIGO_UM,
                                            'cantidad', m.CANTIDAD, 'st', m.ST))
          INTO v_lineas
          FROM (SELECT l.UBICA_DESTINO, l.CODIGO_PRODUCTO, l.CODIGO_UM, sum(l.CANTIDAD) AS CANTIDAD, sum(l.ST) AS ST
                  FROM public.in_traslado_llegada(e, false) l
                 GROUP BY l.UBICA_DESTINO, l.CODIGO_PRODUCTO, l.CODIGO_UM) m;
        IF v_lineas IS NULL THEN
            RAISE EXCEPTION 'El traslado % no tiene cantidades a recibir', p_numero_traslado;
        END IF;
    END IF;
    SELECT jsonb_agg(jsonb_build_object('bodega', e.BODEGA_DESTINO, 'ubica', l.UBICA_TRANSITO, 'producto', l.CODIGO_PRODUCTO,
                                        'st', -l.ST))
      INTO v_transito
      FROM public.in_traslado_llegada(e, v_anula) l;

    p_num_mov := public.in_traslado_movimiento(e, 'E', v_bodega, p_f_recepcion, v_conta,
        format('Entrada por %s del traslado %s de %s', CASE WHEN v_anula THEN 'anulación' ELSE 'recepción' END,
               e.NUMERO_TRASLADO, rtrim(e.CODIGO_BODEGA)),
        v_lineas, v_transito);
    p_tpo_ent := public.in_tipo_movimiento_traslado(e.CODIGO_EMPRESA, 'E');

    IF v_anula THEN
        UPDATE public.IN_TRASLADO_BODEGA_DET
           SET RECEPCION_ACTIVA_UM = 0
         WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_BODEGA = e.CODIGO_BODEGA AND NUMERO_TRASLADO = e.NUMERO_TRASLADO;
        UPDATE public.IN_TRASLADO_BODEGA_ENC
           SET ESTADO_TRASLADO = 'X', VALOR_MOTIVO = p_valor_motivo, OBS_CANCELACION = p_obs_cancelacion
         WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_BODEGA = e.CODIGO_BODEGA AND NUMERO_TRASLADO = e.NUMERO_TRASLADO;
        RETURN;
    END IF;
    UPDATE public.IN_TRASLADO_BODEGA_DET
       SET CANTIDAD_RECIBIDA_UM = CANTIDAD_RECIBIDA_UM + coalesce(RECEPCION_ACTIVA_UM, 0), RECEPCION_ACTIVA_UM = 0
     WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_BODEGA = e.CODIGO_BODEGA AND NUMERO_TRASLADO = e.NUMERO_TRASLADO;
    UPDATE public.IN_TRASLADO_BODEGA_ENC
       SET ESTADO_TRASLADO = 'C', FECHA_COMPLETADO = public.kvl_momento()
     WHERE CODIGO_EMPRESA = e.CODIGO_EMPRESA AND CODIGO_BODEGA = e.CODIGO_BODEGA AND NUMERO_TRASLADO = e.NUMERO_TRASLADO
       AND NOT EXISTS (SELECT 1 FROM public.IN_TRASLADO_BODEGA_DET d
                        WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_BODEGA = e.CODIGO_BODEGA
                          AND d.NUMERO_TRASLADO = e.NUMERO_TRASLADO AND d.CANTIDAD_RECIBIDA_UM < d.CANTIDAD_TRASLADO_UM);
END $$;

-- ---------------------------------------------------------------------------------------------
-- What a login's own statements may do, whatever client it uses; the procedures that move goods
-- run as the tables' owner and pass. A header is created pending by its creator (the database
-- writes who and when); only the exit, the reception and the cancellation change its state,
-- exit, completion and cancellation columns; a transfer that is no longer pending is not changed
-- or deleted.
CREATE OR REPLACE FUNCTION in_traslado_protegido() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF pg_catalog.has_table_privilege(current_user, 'public.in_bodega_producto', 'UPDATE') THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_OP = 'INSERT' THEN
        IF NEW.ESTADO_TRASLADO <> 'P' OR NEW.FECHA_SALIDA IS NOT NULL OR NEW.USUARIO_SALIDA IS NOT NULL
           OR NEW.FECHA_COMPLETADO IS NOT NULL OR NEW.VALOR_MOTIVO IS NOT NULL OR NEW.OBS_CANCELACION IS NOT NULL THEN
            RAISE EXCEPTION 'Solo la salida, la recepción y la anulación cambian el estado del traslado %', NEW.NUMERO_TRASLADO;
        END IF;
        NEW.FECHA_CREACION := public.kvl_momento();
        NEW.USUARIO_CREACION := session_user;
        RETURN NEW;
    END IF;
    IF OLD.ESTADO_TRASLADO <> 'P' THEN
        RAISE EXCEPTION 'El traslado % ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION', OLD.NUMERO_TRASLADO;
    END IF;
    IF TG_OP = 'UPDATE'
       AND (NEW.ESTADO_TRASLADO, NEW.FECHA_SALIDA, NEW.USUARIO_SALIDA, NEW.FECHA_COMPLETADO, NEW.VALOR_MOTIVO, NEW.OBS_CANCELACION,
            NEW.FECHA_CREACION, NEW.USUARIO_CREACION)
           IS DISTINCT FROM
           (OLD.ESTADO_TRASLADO, OLD.FECHA_SALIDA, OLD.USUARIO_SALIDA, OLD.FECHA_COMPLETADO, OLD.VALOR_MOTIVO, OLD.OBS_CANCELACION,
            OLD.FECHA_CREACION, OLD.USUARIO_CREACION) THEN
        RAISE EXCEPTION 'Solo la salida, la recepción y la anulación cambian el estado del traslado %', OLD.NUMERO_TRASLADO;
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;

CREATE OR REPLACE TRIGGER IN_TRASLADO_BODEGA_ENC_PROTEGIDO
    BEFORE INSERT OR UPDATE OR DELETE ON IN_TRASLADO_BODEGA_ENC
    FOR EACH ROW EXECUTE FUNCTION in_traslado_protegido();

-- Lines: whoever writes one, its destination location is one of the transfer's destination
-- warehouse. A login changes the lines of a pending transfer freely (but not what was received
-- or where the goods are in transit), of a sent one only the destination location and the
-- quantity to receive next (the reception form's preparation), and of a received or cancelled
-- one nothing.
CREATE OR REPLACE FUNCTION in_traslado_linea_protegida() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_fila    public.IN_TRASLADO_BODEGA_DET := CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    v_destino char(5);
    v_estado  char(1);
BEGIN
    IF TG_OP = 'INSERT' THEN
        -- A new line waits for an exit under way and then sees the transfer sent. A line changed
        -- or deleted is locked already, and the exit and reception lock the lines they read.
        SELECT BODEGA_DESTINO, ESTADO_TRASLADO INTO v_destino, v_estado
          FROM public.IN_TRASLADO_BODEGA_ENC
         WHERE CODIGO_EMPRESA = v_fila.CODIGO_EMPRESA AND CODIGO_BODEGA = v_fila.CODIGO_BODEGA AND NUMERO_TRASLADO = v_fila.NUMERO_TRASLADO
           FOR SHARE;
    ELSE
        SELECT BODEGA_DESTINO, ESTADO_TRASLADO INTO v_destino, v_estado
          FROM public.IN_TRASLADO_BODEGA_ENC
         WHERE CODIGO_EMPRESA = v_fila.CODIGO_EMPRESA AND CODIGO_BODEGA = v_fila.CODIGO_BODEGA AND NUMERO_TRASLADO = v_fila.NUMERO_TRASLADO;
    END IF;
    IF TG_OP <> 'DELETE' AND NEW.UBICA_DESTINO IS NOT NULL AND v_destino IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM public.IN_UBICACION
                        WHERE CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND CODIGO_BODEGA = v_destino AND CODIGO_UBICA = NEW.UBICA_DESTINO) THEN
        RAISE EXCEPTION 'La ubicación % no existe en la bodega destino %', NEW.UBICA_DESTINO, rtrim(v_destino);
    END IF;
    IF pg_catalog.has_table_privilege(current_user, 'public.in_bodega_producto', 'UPDATE') THEN
        RETURN v_fila;
    END IF;
    IF TG_OP = 'UPDATE' AND (OLD.CODIGO_EMPRESA, OLD.CODIGO_BODEGA, OLD.NUMERO_TRASLADO)
                            IS DISTINCT FROM (NEW.CODIGO_EMPRESA, NEW.CODIGO_BODEGA, NEW.NUMERO_TRASLADO) THEN
        RAISE EXCEPTION 'Un producto no puede pasar a otro traslado';
    END IF;
    IF v_estado = 'P' THEN
        IF TG_OP <> 'DELETE' AND (NEW.CANTIDAD_RECIBIDA_UM <> 0 OR NEW.UBICA_TRANSITO IS NOT NULL) THEN
            RAISE EXCEPTION 'Solo la recepción registra lo recibido del traslado %', NEW.NUMERO_TRASLADO;
        END IF;
        RETURN v_fila;
    END IF;
    IF v_estado = 'S' AND TG_OP = 'UPDATE'
       AND (to_jsonb(NEW) - 'ubica_destino' - 'recepcion_activa_um') = (to_jsonb(OLD) - 'ubica_destino' - 'recepcion_activa_um') THEN
        RETURN NEW;
    END IF;
    IF v_estado = 'S' THEN
        RAISE EXCEPTION 'El traslado % ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION', v_fila.NUMERO_TRASLADO;
    END IF;
    RAISE EXCEPTION 'El traslado % no está pendiente de recepción, IMPOSIBLE EFECTUAR LA OPERACION', v_fila.NUMERO_TRASLADO;
END $$;

CREATE OR REPLACE TRIGGER IN_TRASLADO_BODEGA_DET_PROTEGIDA
    BEFORE INSERT OR UPDATE OR DELETE ON IN_TRASLADO_BODEGA_DET
    FOR EACH ROW EXECUTE FUNCTION in_traslado_linea_protegida();

CREATE OR REPLACE FUNCTION in_traslado_movimientos_protegidos() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF NOT pg_catalog.has_table_privilege(current_user, 'public.in_bodega_producto', 'UPDATE') THEN
        RAISE EXCEPTION 'Solo la salida, la recepción y la anulación del traslado registran sus movimientos';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;

CREATE OR REPLACE TRIGGER IN_TRASLADO_BODEGA_MOV_PROTEGIDO
    BEFORE INSERT OR UPDATE OR DELETE ON IN_TRASLADO_BODEGA_MOV
    FOR EACH ROW EXECUTE FUNCTION in_traslado_movimientos_protegidos();
