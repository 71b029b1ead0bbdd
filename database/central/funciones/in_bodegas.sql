-- Warehouses and their locations.

-- A warehouse: 1 adds it, 3 changes it, 2 deletes it with its branch links, counters and
-- locations. A warehouse that holds stock, or that a document names, stays. The last transfer
-- number never goes back (another user may have numbered a transfer since the form read it);
-- Null keeps the stored one.
CREATE OR REPLACE FUNCTION abc_IN_BODEGA(
    p_modo_abc             integer,
    p_codigo_empresa       char(5),
    p_codigo_bodega        text,
    p_descripcion_bodega   text    DEFAULT NULL,
    p_direccion_bodega     text    DEFAULT NULL,
    p_telefono_bodega      text    DEFAULT NULL,
    p_responsable_bodega   text    DEFAULT NULL,
    p_codigo_barras        text    DEFAULT NULL,
    p_estado_bodega        text    DEFAULT 'A',
    p_bodega_para_facturar text    DEFAULT 'S',
    p_ultimo_traslado      numeric DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_codigo   text;
    v_anterior integer;
BEGIN
    PERFORM public.kvl_exige('ADM', p_codigo_empresa, 'Usted no posee acceso para dar mantenimiento a este catálogo');
    v_codigo := kvl_valida_codigo_catalogo(p_modo_abc, p_codigo_empresa, p_codigo_bodega, 'de la bodega');
    IF p_modo_abc = 2 THEN
        PERFORM 1 FROM IN_BODEGA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = v_codigo FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'La bodega que desea eliminar no existe';
        END IF;
        DELETE FROM IN_BODEGA_SUCURSAL WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = v_codigo;
        DELETE FROM IN_CORRELATIVO_MOVIMIENTO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = v_codigo;
        -- Each location and the warehouse give up their stock rows only while they are empty.
        DELETE FROM IN_UBICACION WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = v_codigo;
        PERFORM IN_Elimina_Existencia_Bodega(p_codigo_empresa, v_codigo);
        PERFORM kvl_rechaza_codigo_usado('la bodega', ARRAY['CODIGO_BODEGA'], 'IN_BODEGA', p_codigo_empresa, v_codigo);
        DELETE FROM IN_BODEGA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = v_codigo;
        RETURN;
    END IF;

    p_descripcion_bodega := kvl_valida_texto(p_descripcion_bodega, 'la descripción de la bodega');
    IF length(p_descripcion_bodega) > 80 THEN
        RAISE EXCEPTION 'La descripción de la bodega no puede tener más de 80 caracteres';
    END IF;
    p_direccion_bodega := kvl_texto_opcional(p_direccion_bodega, 'la dirección de la bodega');
    p_telefono_bodega := kvl_texto_opcional(p_telefono_bodega, 'el teléfono de la bodega');
    p_responsable_bodega := kvl_texto_opcional(p_responsable_bodega, 'el responsable de la bodega');
    p_codigo_barras := rtrim(kvl_texto_opcional(p_codigo_barras, 'el código de barras de la bodega'));
    IF length(p_direccion_bodega) > 80 OR length(p_responsable_bodega) > 80 OR length(p_telefono_bodega) > 30
       OR length(p_codigo_barras) > 30 THEN
        RAISE EXCEPTION 'Uno de los datos de la bodega excede el largo permitido';
    END IF;
    PERFORM kvl_valida_estado(p_estado_bodega, 'de la bodega');
    p_bodega_para_facturar := kvl_valida_opcion(p_bodega_para_facturar, ARRAY['S', 'N'], NULL,
        'El uso de la mercadería debe ser S (para facturación) o N (otro)');
    PERFORM kvl_valida_numero(p_ultimo_traslado, 'el último traslado');
    IF p_ultimo_traslado IS NOT NULL
       AND (p_ultimo_traslado < 0 OR p_ultimo_traslado > 2147483647 OR p_ultimo_traslado <> trunc(p_ultimo_traslado)) THEN
        RAISE EXCEPTION 'El último traslado debe ser un número entero entre 0 y 2147483647';
    END IF;

    IF p_modo_abc = 1 THEN
        IF EXISTS (SELECT 1 FROM IN_BODEGA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = v_codigo) THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, DIRECCION_BODEGA, TELEFONO_BODEGA,
                               RESPONSABLE_BODEGA, CODIGO_BARRAS, ESTADO_BODEGA, BODEGA_PARA_FACTURAR, ULTIMO_TRASLADO)
        VALUES (p_codigo_empresa, v_codigo, p_descripcion_bodega, p_direccion_bodega, p_telefono_bodega,
                p_responsable_bodega, p_codigo_barras, p_estado_bodega, p_bodega_para_facturar, coalesce(p_ultimo_traslado, 0));
        RETURN;
    END IF;

    SELECT ULTIMO_TRASLADO INTO v_anterior
      FROM IN_BODEGA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = v_codigo FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La bodega que desea modificar no existe';
    END IF;
    IF p_ultimo_traslado < v_anterior THEN
        RAISE EXCEPTION 'El último traslado de la bodega % no puede ser menor que %, el último ya utilizado', v_codigo, v_anterior;
    END IF;
    UPDATE IN_BODEGA
       SET DESCRIPCION_BODEGA   = p_descripcion_bodega,
           DIRECCION_BODEGA     = p_direccion_bodega,
           TELEFONO_BODEGA      = p_telefono_bodega,
           RESPONSABLE_BODEGA   = p_responsable_bodega,
           CODIGO_BARRAS        = p_codigo_barras,
           ESTADO_BODEGA        = p_estado_bodega,
           BODEGA_PARA_FACTURAR = p_bodega_para_facturar,
           ULTIMO_TRASLADO      = coalesce(p_ultimo_traslado, ULTIMO_TRASLADO)
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = v_codigo;
END $$;

-- A warehouse's counter of a movement type as the warehouse form saves it: p_cambiado sets the
-- number typed (never below the one stored, which the trigger below refuses), otherwise the
-- counter is only created where it is missing (documents may have moved it since the form read
-- it). Logins do not write the counters: this runs as the owner for a catalogue administrator.
CREATE OR REPLACE FUNCTION IN_Graba_Correlativo_Movimiento(
    p_codigo_empresa         char(5),
    p_codigo_bodega          text,
    p_codigo_tipo_movimiento text,
    p_ultimo_num_movimiento  numeric,
    p_cambiado               boolean DEFAULT true)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_exige('ADM', p_codigo_empresa, 'Usted no posee acceso para dar mantenimiento a este catálogo');
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    p_ultimo_num_movimiento := coalesce(p_ultimo_num_movimiento, 0);
    PERFORM kvl_valida_numero(p_ultimo_num_movimiento, 'el último documento del tipo de movimiento');
    IF p_ultimo_num_movimiento < 0 OR p_ultimo_num_movimiento > 2147483647
       OR p_ultimo_num_movimiento <> trunc(p_ultimo_num_movimiento) THEN
        RAISE EXCEPTION 'El último documento del tipo de movimiento debe ser un número entero no negativo';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM IN_BODEGA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_BODEGA = p_codigo_bodega::bpchar) THEN
        RAISE EXCEPTION 'La bodega % no existe', coalesce(rtrim(p_codigo_bodega), '');
    END IF;
    IF NOT EXISTS (SELECT 1 FROM IN_TIPO_MOVIMIENTO
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_MOVIMIENTO = p_codigo_tipo_movimiento::bpchar) THEN
        RAISE EXCEPTION 'El tipo de movimiento % no existe', coalesce(rtrim(p_codigo_tipo_movimiento), '');
    END IF;
    IF p_cambiado THEN
        INSERT INTO IN_CORRELATIVO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, ULTIMO_NUM_MOVIMIENTO)
        VALUES (p_codigo_empresa, p_codigo_bodega::bpchar, p_codigo_tipo_movimiento::bpchar, p_ultimo_num_movimiento)
        ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO)
        DO UPDATE SET ULTIMO_NUM_MOVIMIENTO = EXCLUDED.ULTIMO_NUM_MOVIMIENTO;
    ELSE
        INSERT INTO IN_CORRELATIVO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, ULTIMO_NUM_MOVIMIENTO)
        VALUES (p_codigo_empresa, p_codigo_bodega::bpchar, p_codigo_tipo_movimiento::bpchar, p_ultimo_num_movimiento)
        ON CONFLICT DO NOTHING;
    END IF;
END $$;

-- A movement counter goes only forward: documents may have taken the numbers in between.
CREATE OR REPLACE FUNCTION in_correlativo_no_retrocede() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF NEW.ULTIMO_NUM_MOVIMIENTO < OLD.ULTIMO_NUM_MOVIMIENTO THEN
        RAISE EXCEPTION 'El último documento del tipo de movimiento % en la bodega % no puede ser menor que %, el último ya utilizado',
            rtrim(OLD.CODIGO_TIPO_MOVIMIENTO), rtrim(OLD.CODIGO_BODEGA), OLD.ULTIMO_NUM_MOVIMIENTO;
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER IN_CORRELATIVO_MOVIMIENTO_NO_RETROCEDE
    BEFORE UPDATE OF ULTIMO_NUM_MOVIMIENTO ON IN_CORRELATIVO_MOVIMIENTO
    FOR EACH ROW EXECUTE FUNCTION in_correlativo_no_retrocede();

-- A location goes with its stock rows, and only while they hold nothing.
CREATE OR REPLACE FUNCTION in_ubicacion_sin_saldo() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM public.IN_UBICACION_PRODUCTO
                WHERE CODIGO_EMPRESA = OLD.CODIGO_EMPRESA AND CODIGO_BODEGA = OLD.CODIGO_BODEGA
                  AND CODIGO_UBICA = OLD.CODIGO_UBICA
                  AND (DISPONIBLE_UP <> 0 OR RESERVA_UP <> 0 OR TRANSITO_UP <> 0)) THEN
        RAISE EXCEPTION 'No se puede eliminar la ubicación %: tiene existencia, reserva o tránsito', OLD.CODIGO_UBICA;
    END IF;
    DELETE FROM public.IN_UBICACION_PRODUCTO
     WHERE CODIGO_EMPRESA = OLD.CODIGO_EMPRESA AND CODIGO_BODEGA = OLD.CODIGO_BODEGA AND CODIGO_UBICA = OLD.CODIGO_UBICA;
    RETURN OLD;
END $$;

CREATE OR REPLACE TRIGGER IN_UBICACION_SIN_SALDO
    BEFORE DELETE ON IN_UBICACION
    FOR EACH ROW EXECUTE FUNCTION in_ubicacion_sin_saldo();
