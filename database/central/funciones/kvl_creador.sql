-- The documents' creator rule: a user who may operate documents but not authorise them changes,
-- deletes and annuls only the documents he created (their USUARIO_CREACION, in any case of
-- letters), while they are in the states the forms let him edit; an authoriser, and the system's
-- administrators, every document of his company. Posting, invoicing an order, authorising,
-- printing, sending and receiving are not bound to the creator.

-- What a document is called in its refusal, by its header table.
CREATE OR REPLACE FUNCTION kvl_texto_creador(p_tabla text, p_que text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE p_tabla
        WHEN 'fa_cotizacion_enc' THEN 'Usted no posee acceso para ' || p_que || ' cotizaciones de otro usuario'
        WHEN 'fa_pedido_enc' THEN 'Usted no posee acceso para ' || p_que || ' pedidos de otro usuario'
        WHEN 'fa_devolucion_enc' THEN 'Usted no posee acceso para ' || p_que || ' devoluciones de otro usuario'
        WHEN 'fa_factura_enc' THEN 'Usted no posee acceso para ' || p_que || ' facturas de otro usuario'
        -- The inventory forms call receipts and counts movements in their refusals too.
        WHEN 'in_movimiento_enc' THEN 'El movimiento que desea ' || p_que || ' fue creado por otro usuario, IMPOSIBLE EFECTUAR LA OPERACION'
        WHEN 'in_ingreso_enc' THEN 'El movimiento que desea ' || p_que || ' fue creado por otro usuario, IMPOSIBLE EFECTUAR LA OPERACION'
        WHEN 'in_toma_fisica_enc' THEN 'El movimiento que desea ' || p_que || ' fue creado por otro usuario, IMPOSIBLE EFECTUAR LA OPERACION'
        WHEN 'in_traslado_bodega_enc' THEN 'El traslado que desea ' || p_que || ' fue creado por otro usuario, IMPOSIBLE EFECTUAR LA OPERACION'
        WHEN 'tmp_hoja_ctrl_enc' THEN 'Las ventas que desea ' || p_que || ' fueron creadas por otro usuario, IMPOSIBLE EFECTUAR LA OPERACION'
        ELSE 'Usted no posee acceso para ' || p_que || ' documentos de otro usuario'
    END
$$;

-- The check itself, for the document of header table p_tabla created by p_creador, which the caller
-- is about to p_que ('modificar', 'eliminar', 'anular'). The owner's functions that act for a login
-- call it themselves; the trigger below calls it for every other path.
CREATE OR REPLACE FUNCTION kvl_exige_creador(p_tabla text, p_creador text, p_que text)
RETURNS void LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF public.kvl_tiene_derecho('AUT')
       OR (upper(btrim(p_creador)) = upper(session_user) AND public.kvl_tiene_derecho('OPE')) THEN
        RETURN;
    END IF;
    RAISE EXCEPTION '%', public.kvl_texto_creador(p_tabla, p_que) USING ERRCODE = 'insufficient_privilege';
END $$;

-- Each kind of document the rule covers, by its header table: its state column, the states its
-- operator edits, and the key columns its header and its rows share. The tables of its rows are
-- named in database/derechos (the fifth field), from which kvl-db puts the trigger below on them.
CREATE OR REPLACE FUNCTION kvl_documento_creador(p_encabezado text, OUT estado text, OUT estados text[], OUT llaves text[])
LANGUAGE sql IMMUTABLE AS $$
    SELECT d.estado, d.estados, d.llaves
      FROM (VALUES
        ('fa_cotizacion_enc', 'estado_cotizacion', ARRAY['C'], ARRAY['codigo_empresa', 'codigo_sucursal', 'numero_cotizacion']),
        ('fa_pedido_enc', 'estado_pedido', ARRAY['P', 'R'], ARRAY['codigo_empresa', 'codigo_sucursal', 'numero_pedido']),
        ('fa_devolucion_enc', 'estado_devolucion', ARRAY['P'], ARRAY['codigo_empresa', 'codigo_sucursal', 'numero_devolucion']),
        ('fa_factura_enc', 'estado_factura', ARRAY['P'], ARRAY['codigo_empresa', 'codigo_sucursal', 'codigo_serie', 'numero_factura']),
        ('in_movimiento_enc', 'estado_movimiento', ARRAY['P'],
         ARRAY['codigo_empresa', 'codigo_bodega', 'codigo_tipo_movimiento', 'numero_movimiento']),
        ('in_ingreso_enc', 'estado_ingreso', ARRAY['P'], ARRAY['codigo_empresa', 'codigo_sucursal', 'codigo_tipo_ingreso', 'numero_ingreso']),
        ('in_traslado_bodega_enc', 'estado_traslado', ARRAY['P'], ARRAY['codigo_empresa', 'codigo_bodega', 'numero_traslado']),
        ('in_toma_fisica_enc', 'estado_toma', ARRAY['P'], ARRAY['codigo_empresa', 'numero_toma']),
        ('tmp_hoja_ctrl_enc', 'estado_venta', ARRAY['P'], ARRAY['codigo_empresa', 'codigo_sucursal', 'fecha_venta'])
      ) AS d(encabezado, estado, estados, llaves)
     WHERE d.encabezado = p_encabezado
$$;

-- Row trigger of a document's header and of the tables whose rows belong to it; TG_ARGV[0] is the
-- header table. A header's new row is its creator's; a change of nothing but the count of printed
-- copies is anyone's who may print. The owner's own writes skip it (the trigger's condition).
CREATE OR REPLACE FUNCTION kvl_solo_creador() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    d       record;
    v_fila  jsonb;
    v_datos text[];
BEGIN
    IF public.kvl_tiene_derecho('AUT') THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    d := public.kvl_documento_creador(TG_ARGV[0]);
    IF d.estado IS NULL THEN
        RAISE EXCEPTION 'Documento desconocido: %', TG_ARGV[0];
    END IF;
    IF TG_TABLE_NAME = TG_ARGV[0] THEN
        IF TG_OP = 'INSERT'
           OR (TG_OP = 'UPDATE' AND to_jsonb(NEW) - 'corr_impresion' = to_jsonb(OLD) - 'corr_impresion') THEN
            RETURN NEW;
        END IF;
        v_fila := to_jsonb(OLD);
        IF v_fila ->> d.estado = ANY (d.estados) THEN
            PERFORM public.kvl_exige_creador(TG_ARGV[0], v_fila ->> 'usuario_creacion',
                CASE WHEN TG_OP = 'DELETE' THEN 'eliminar'
                     WHEN NOT (to_jsonb(NEW) ->> d.estado = ANY (d.estados)) THEN 'anular'
                     ELSE 'modificar' END);
        END IF;
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    -- A row counts for the document it leaves and for the one it joins.
    FOREACH v_fila IN ARRAY ARRAY[CASE WHEN TG_OP <> 'INSERT' THEN to_jsonb(OLD) END,
                                  CASE WHEN TG_OP <> 'DELETE' THEN to_jsonb(NEW) END] LOOP
        CONTINUE WHEN v_fila IS NULL;
        v_datos := public.kvl_encabezado_de_fila(v_fila, TG_RELID::regclass, TG_ARGV[0], ARRAY[d.estado, 'usuario_creacion'], d.llaves);
        IF v_datos[1] = ANY (d.estados) THEN
            PERFORM public.kvl_exige_creador(TG_ARGV[0], v_datos[2], 'modificar');
        END IF;
    END LOOP;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;

-- The same check where a login's own path locks a document to change it (the invoker procedures'
-- locks): the owner's functions, which make the check themselves where they act for a login, pass,
-- as does a lock for what is not bound to the creator.
CREATE OR REPLACE FUNCTION kvl_exige_creador_al_bloquear(p_tabla text, p_creador text, p_que text)
RETURNS void LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF p_que IN ('modificar', 'eliminar', 'anular') AND NOT pg_has_role(current_user, 'kvl_propietario', 'MEMBER') THEN
        PERFORM public.kvl_exige_creador(p_tabla, p_creador, p_que);
    END IF;
END $$;
