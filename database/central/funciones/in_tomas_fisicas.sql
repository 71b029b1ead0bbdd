-- Physical counts: header, warehouses and lines while pending; the results against the stock; the
-- completion of a count from the stock after a capture file's import; the authorisation, which
-- posts the differences once as adjustment movements; the cancellation, which is the form's own
-- statement checked here; and the products a capture file carries.
-- Codes arrive as text while the key columns are char(n): they are compared as bpchar so the
-- indexes serve.

-- A count locked or about to be changed (its state, Null when it was not found) must exist and
-- be pending. p_que: what the user meant to do ("modificar", "eliminar", "autorizar").
CREATE OR REPLACE FUNCTION in_valida_toma_pendiente(p_estado char(1), p_numero numeric, p_que text)
RETURNS void LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF p_estado IS NULL THEN
        RAISE EXCEPTION 'La toma física % que desea % no existe', p_numero, p_que;
    END IF;
    IF p_estado = 'A' THEN
        RAISE EXCEPTION 'La toma física % ya está autorizada, IMPOSIBLE EFECTUAR LA OPERACION', p_numero;
    END IF;
    IF p_estado = 'C' THEN
        RAISE EXCEPTION 'La toma física % está anulada, IMPOSIBLE EFECTUAR LA OPERACION', p_numero;
    END IF;
END $$;

-- The count a procedure acts on: a valid number, the header locked until the end of the
-- transaction (so an authorisation and a change of its lines wait for each other), pending.
CREATE OR REPLACE FUNCTION in_bloquea_toma(p_codigo_empresa char(5), p_numero_toma numeric, p_que text)
RETURNS public.IN_TOMA_FISICA_ENC LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    r public.IN_TOMA_FISICA_ENC;
BEGIN
    PERFORM public.in_valida_numero_documento(p_numero_toma, 'de la toma física');
    SELECT * INTO r FROM public.IN_TOMA_FISICA_ENC
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND NUMERO_TOMA = p_numero_toma
       FOR UPDATE;
    PERFORM public.in_valida_toma_pendiente(r.ESTADO_TOMA, p_numero_toma, p_que);
    PERFORM public.kvl_exige_creador_al_bloquear('in_toma_fisica_enc', r.USUARIO_CREACION, p_que);
    RETURN r;
END $$;

-- The number of a new count of the company, its highest + 1, drawn holding the company's row of
-- IN_TOMA_FISICA_TURNO until the caller's transaction ends: two users never draw the same one, and
-- the second sees the first's count once it is saved (or its number free again once undone). Only
-- this function locks that row, for a user who may operate the company's inventory documents: an
-- advisory lock on the company was one any login could take and hold, stopping every new count.
-- The row is made by the company's first count; a save that finds another's new row waits for
-- that save's end on the insert, then locks the row.
CREATE OR REPLACE FUNCTION in_numero_toma_fisica(p_codigo_empresa char(5))
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_numero integer;
BEGIN
    PERFORM public.kvl_exige('OPE', p_codigo_empresa, 'Usted no posee acceso para operar documentos de inventario');
    INSERT INTO public.IN_TOMA_FISICA_TURNO (CODIGO_EMPRESA) VALUES (p_codigo_empresa) ON CONFLICT DO NOTHING;
    PERFORM 1 FROM public.IN_TOMA_FISICA_TURNO WHERE CODIGO_EMPRESA = p_codigo_empresa FOR UPDATE;
    -- A statement of its own, whose snapshot is taken after the lock.
    SELECT coalesce(max(NUMERO_TOMA), 0) + 1 INTO v_numero
      FROM public.IN_TOMA_FISICA_ENC WHERE CODIGO_EMPRESA = p_codigo_empresa;
    RETURN v_numero;
END $$;

-- The header: 1 creates it pending (a Null number takes the company's highest + 1, drawn by
-- in_numero_toma_fisica so two users never compute the same one), 3 replaces its date,
-- responsible and ranges, 2 deletes it with its warehouses, lines and results. Answers the
-- count's number.
CREATE OR REPLACE FUNCTION abc_IN_TOMA_FISICA_ENC(
    p_modo_abc          integer,
    p_codigo_empresa    char(5),
    p_numero_toma       numeric DEFAULT NULL,
    p_fecha_toma        date    DEFAULT NULL,
    p_responsable_toma  text    DEFAULT NULL,
    p_codigo_familia_i  text    DEFAULT NULL,
    p_codigo_familia_f  text    DEFAULT NULL,
    p_codigo_producto_i text    DEFAULT NULL,
    p_codigo_producto_f text    DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_siguiente integer;
BEGIN
    PERFORM kvl_valida_modo(p_modo_abc);
    PERFORM in_valida_opera_inventario();
    PERFORM kvl_valida_empresa(p_codigo_empresa);

    IF p_modo_abc = 1 THEN
        -- A number given is saved under the same turn, so a number drawn meanwhile never repeats it.
        v_siguiente := in_numero_toma_fisica(p_codigo_empresa);
        p_numero_toma := coalesce(p_numero_toma, v_siguiente);
        PERFORM in_valida_numero_documento(p_numero_toma, 'de la toma física');
    ELSE
        PERFORM in_bloquea_toma(p_codigo_empresa, p_numero_toma, CASE p_modo_abc WHEN 2 THEN 'eliminar' ELSE 'modificar' END);
    END IF;

    IF p_modo_abc = 2 THEN
        DELETE FROM IN_TOMA_FISICA_DET WHERE CODIGO_EMPRESA = p_codigo_empresa AND NUMERO_TOMA = p_numero_toma;
        DELETE FROM IN_TOMA_FISICA_BODEGA WHERE CODIGO_EMPRESA = p_codigo_empresa AND NUMERO_TOMA = p_numero_toma;
        DELETE FROM IN_TOMA_FISICA_ENC WHERE CODIGO_EMPRESA = p_codigo_empresa AND NUMERO_TOMA = p_numero_toma;
        RETURN p_numero_toma;
    END IF;

    IF p_fecha_toma IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar la fecha de la toma física';
    END IF;
    PERFORM kvl_valida_fecha(p_fecha_toma, 'la fecha de la toma física');
    p_responsable_toma := kvl_valida_texto(p_responsable_toma, 'el responsable de la toma física');
    IF length(p_responsable_toma) > 80 THEN
        RAISE EXCEPTION 'El responsable de la toma física no puede tener más de 80 caracteres';
    END IF;
    p_codigo_familia_i := kvl_codigo_opcional(p_codigo_familia_i, 'de la familia inicial', 5);
    p_codigo_familia_f := kvl_codigo_opcional(p_codigo_familia_f, 'de la familia final', 5);
    IF (p_codigo_familia_i IS NULL) <> (p_codigo_familia_f IS NULL) THEN
        RAISE EXCEPTION 'Debe indicar la familia inicial y la familia final, o ninguna';
    END IF;
    IF p_codigo_familia_i IS NOT NULL THEN
        IF NOT EXISTS (SELECT 1 FROM IN_FAMILIA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_FAMILIA = p_codigo_familia_i::bpchar) THEN
            RAISE EXCEPTION 'La familia % no existe', p_codigo_familia_i;
        END IF;
        IF NOT EXISTS (SELECT 1 FROM IN_FAMILIA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_FAMILIA = p_codigo_familia_f::bpchar) THEN
            RAISE EXCEPTION 'La familia % no existe', p_codigo_familia_f;
        END IF;
    END IF;
    p_codigo_producto_i := kvl_codigo_opcional(p_codigo_producto_i, 'del producto inicial', 30);
    p_codigo_producto_f := kvl_codigo_opcional(p_codigo_producto_f, 'del producto final', 30);

    IF p_modo_abc = 1 THEN
        IF EXISTS (SELECT 1 FROM IN_TOMA_FISICA_ENC WHERE CODIGO_EMPRESA = p_codigo_empresa AND NUMERO_TOMA = p_numero_toma) THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        INSERT INTO IN_TOMA_FISICA_ENC (CODIGO_EMPRESA, NUMERO_TOMA, FECHA_TOMA, RESPONSABLE_TOMA, ESTADO_TOMA,
                                        CODIGO_FAMILIA_I, CODIGO_FAMILIA_F, CODIGO_PRODUCTO_I, CODIGO_PRODUCTO_F,
                                        FECHA_CREACION, USUARIO_CREACION)
        VALUES (p_codigo_empresa, p_numero_toma, p_fecha_toma, p_responsable_toma, 'P',
                p_codigo_familia_i, p_codigo_familia_f, p_codigo_producto_i, p_codigo_producto_f,
                public.kvl_momento(), session_user);
        RETURN p_numero_toma;
    END IF;

    UPDATE IN_TOMA_FISICA_ENC
       SET FECHA_TOMA = p_fecha_toma, RESPONSABLE_TOMA = p_responsable_toma,
           CODIGO_FAMILIA_I = p_codigo_familia_i, CODIGO_FAMILIA_F = p_codigo_familia_f,
           CODIGO_PRODUCTO_I = p_codigo_producto_i, CODIGO_PRODUCTO_F = p_codigo_producto_f
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND NUMERO_TOMA = p_numero_toma;
    RETURN p_numero_toma;
END $$;

-- A counted line: added when the count has none of that warehouse, location, product and unit,
-- otherwise its quantity becomes p_cantidad_fisca_um (the whole quantity, never an increment).
-- The codes are checked by the lines' trigger, whoever writes.
CREATE OR REPLACE FUNCTION abc_IN_TOMA_FISICA_DET(
    p_codigo_empresa    char(5),
    p_numero_toma       numeric,
    p_codigo_bodega     text,
    p_codigo_ubica      text,
    p_codigo_producto   text,
    p_codigo_um         text,
    p_cantidad_fisca_um numeric DEFAULT NULL)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM in_valida_opera_inventario();
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    PERFORM in_bloquea_toma(p_codigo_empresa, p_numero_toma, 'modificar');
    p_codigo_bodega := kvl_normaliza_codigo(p_codigo_bodega, 'de la bodega');
    p_codigo_ubica := kvl_normaliza_codigo(p_codigo_ubica, 'de la ubicación', 10);
    p_codigo_producto := kvl_normaliza_codigo(p_codigo_producto, 'del producto', 30);
    p_codigo_um := kvl_normaliza_codigo(p_codigo_um, 'de la unidad de medida');
    IF p_cantidad_fisca_um IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar la cantidad del producto %', p_codigo_producto;
    END IF;
    PERFORM kvl_valida_numero(p_cantidad_fisca_um, 'la cantidad');
    PERFORM kvl_valida_decimales_cantidad(p_codigo_empresa, p_codigo_producto, p_cantidad_fisca_um);
    IF p_cantidad_fisca_um < 0 THEN
        RAISE EXCEPTION 'La cantidad no puede ser negativa';
    END IF;
    IF p_cantidad_fisca_um >= 10000000000 THEN
        RAISE EXCEPTION 'La cantidad no puede ser mayor a 9999999999.99999';
    END IF;

    INSERT INTO IN_TOMA_FISICA_DET AS d (CODIGO_EMPRESA, NUMERO_TOMA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM,
                                         CANTIDAD_FISCA_UM)
    VALUES (p_codigo_empresa, p_numero_toma, p_codigo_bodega::bpchar, p_codigo_ubica, p_codigo_producto, p_codigo_um::bpchar,
            p_cantidad_fisca_um)
    ON CONFLICT (CODIGO_EMPRESA, NUMERO_TOMA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM)
    DO UPDATE SET CANTIDAD_FISCA_UM = EXCLUDED.CANTIDAD_FISCA_UM;
END $$;

-- ---------------------------------------------------------------------------------------------
-- A count's state moves only P to A (the authorisation, running as the tables' owner) and P to C
-- (the cancellation the form sends as a plain statement: a login with the right to authorise and
-- an active reason of type TOMAF; who and when are the database's). Nothing of a count that is no
-- longer pending changes but its print counter, so a second cancellation, or one after the
-- authorisation, is refused.
CREATE OR REPLACE FUNCTION in_toma_protegida() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_control text[] := ARRAY['estado_toma', 'valor_motivo', 'obs_cancelacion', 'usuario_creacion', 'fecha_creacion',
                              'usuario_autorizo', 'fecha_autorizo', 'usuario_anulo', 'fecha_anulo'];
BEGIN
    IF public.fa_es_propietario() THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_OP = 'INSERT' THEN
        IF NEW.ESTADO_TOMA <> 'P'
           OR (NEW.USUARIO_AUTORIZO, NEW.FECHA_AUTORIZO, NEW.VALOR_MOTIVO, NEW.OBS_CANCELACION, NEW.USUARIO_ANULO, NEW.FECHA_ANULO)
              IS DISTINCT FROM (NULL, NULL, NULL, NULL, NULL, NULL) THEN
            RAISE EXCEPTION 'Solo la autorización y la anulación cambian el estado de la toma física %', NEW.NUMERO_TOMA;
        END IF;
        RETURN NEW;
    END IF;
    -- Even a statement that writes a final count's values again (a second cancellation) is refused.
    IF OLD.ESTADO_TOMA <> 'P'
       AND (TG_OP = 'DELETE' OR to_jsonb(NEW) - 'corr_impresion' <> to_jsonb(OLD) - 'corr_impresion'
            OR NEW.CORR_IMPRESION IS NOT DISTINCT FROM OLD.CORR_IMPRESION) THEN
        PERFORM public.in_valida_toma_pendiente(OLD.ESTADO_TOMA, OLD.NUMERO_TOMA,
                                                CASE WHEN TG_OP = 'DELETE' THEN 'eliminar' ELSE 'modificar' END);
    END IF;
    IF TG_OP = 'DELETE' OR OLD.ESTADO_TOMA <> 'P' THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;

    IF NEW.ESTADO_TOMA = 'C' THEN
        PERFORM public.kvl_valida_derecho('AUT', 'Usted no posee acceso para anular documentos de inventario');
        NEW.VALOR_MOTIVO := public.fa_valida_motivo_anulacion(NEW.CODIGO_EMPRESA, 'TOMAF', NEW.VALOR_MOTIVO);
        NEW.OBS_CANCELACION := public.kvl_texto_opcional(NEW.OBS_CANCELACION, 'la observación de la anulación');
        NEW.USUARIO_ANULO := session_user;
        NEW.FECHA_ANULO := public.kvl_momento();
        IF to_jsonb(NEW) - v_control - 'corr_impresion' <> to_jsonb(OLD) - v_control - 'corr_impresion'
           OR (NEW.USUARIO_CREACION, NEW.FECHA_CREACION, NEW.USUARIO_AUTORIZO, NEW.FECHA_AUTORIZO)
              IS DISTINCT FROM (OLD.USUARIO_CREACION, OLD.FECHA_CREACION, OLD.USUARIO_AUTORIZO, OLD.FECHA_AUTORIZO) THEN
            RAISE EXCEPTION 'La anulación de la toma física % no puede cambiar otros datos', OLD.NUMERO_TOMA;
        END IF;
        RETURN NEW;
    END IF;
    IF (SELECT array_agg(to_jsonb(NEW) -> c) FROM unnest(v_control) c)
       IS DISTINCT FROM (SELECT array_agg(to_jsonb(OLD) -> c) FROM unnest(v_control) c) THEN
        RAISE EXCEPTION 'Solo la autorización y la anulación cambian el estado de la toma física %', OLD.NUMERO_TOMA;
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER IN_TOMA_FISICA_ENC_PROTEGIDA
    BEFORE INSERT OR UPDATE OR DELETE ON IN_TOMA_FISICA_ENC
    FOR EACH ROW EXECUTE FUNCTION in_toma_protegida();

-- The warehouses and lines of a count change only while it is pending, whoever writes them (the
-- form deletes lines and rewrites warehouses with plain statements, the capture file's import
-- writes lines so). The header is share-locked, so an authorisation in progress is waited for and
-- then refuses the change, or waits for it. A line's codes are checked on every write: a warehouse
-- of the count, a location of that warehouse, a product of the company in one of its units.
CREATE OR REPLACE FUNCTION in_toma_fila_protegida() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_estado char(1);
    v_filas  jsonb[] := '{}';
    v_fila   jsonb;
BEGIN
    IF public.fa_es_propietario() THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    -- The count a row leaves and the one it joins.
    IF TG_OP <> 'INSERT' THEN
        v_filas := v_filas || jsonb_build_object('empresa', OLD.CODIGO_EMPRESA, 'numero', OLD.NUMERO_TOMA, 'nueva', false);
    END IF;
    IF TG_OP <> 'DELETE' THEN
        v_filas := v_filas || jsonb_build_object('empresa', NEW.CODIGO_EMPRESA, 'numero', NEW.NUMERO_TOMA, 'nueva', true);
    END IF;
    FOREACH v_fila IN ARRAY v_filas LOOP
        SELECT ESTADO_TOMA INTO v_estado FROM public.IN_TOMA_FISICA_ENC
         WHERE CODIGO_EMPRESA = (v_fila ->> 'empresa')::bpchar AND NUMERO_TOMA = (v_fila ->> 'numero')::integer
           FOR SHARE;
        IF (v_fila ->> 'nueva')::boolean OR v_estado IS NOT NULL THEN
            PERFORM public.in_valida_toma_pendiente(v_estado, (v_fila ->> 'numero')::numeric, 'modificar');
        END IF;
    END LOOP;
    IF TG_OP = 'DELETE' OR TG_TABLE_NAME <> 'in_toma_fisica_det' THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;

    IF NOT EXISTS (SELECT 1 FROM public.IN_TOMA_FISICA_BODEGA
                    WHERE CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND NUMERO_TOMA = NEW.NUMERO_TOMA AND CODIGO_BODEGA = NEW.CODIGO_BODEGA) THEN
        RAISE EXCEPTION 'La bodega % no pertenece a la toma física %', rtrim(NEW.CODIGO_BODEGA), NEW.NUMERO_TOMA;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM public.IN_UBICACION
                    WHERE CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND CODIGO_BODEGA = NEW.CODIGO_BODEGA AND CODIGO_UBICA = NEW.CODIGO_UBICA) THEN
        RAISE EXCEPTION 'La ubicación % no existe en la bodega %', NEW.CODIGO_UBICA, rtrim(NEW.CODIGO_BODEGA);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM public.IN_PRODUCTO WHERE CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND CODIGO_PRODUCTO = NEW.CODIGO_PRODUCTO) THEN
        RAISE EXCEPTION 'El producto % no existe', NEW.CODIGO_PRODUCTO;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM public.IN_PRODUCTO_UM
                    WHERE CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND CODIGO_PRODUCTO = NEW.CODIGO_PRODUCTO AND CODIGO_UM = NEW.CODIGO_UM) THEN
        RAISE EXCEPTION 'El producto % no tiene la unidad de medida %', NEW.CODIGO_PRODUCTO, rtrim(NEW.CODIGO_UM);
    END IF;
    -- The capture file's import writes counted quantities without the procedure.
    PERFORM public.kvl_valida_decimales_cantidad(NEW.CODIGO_EMPRESA, NEW.CODIGO_PRODUCTO, NEW.CANTIDAD_FISCA_UM);
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER IN_TOMA_FISICA_BODEGA_PROTEGIDA
    BEFORE INSERT OR UPDATE OR DELETE ON IN_TOMA_FISICA_BODEGA
    FOR EACH ROW EXECUTE FUNCTION in_toma_fila_protegida();
CREATE OR REPLACE TRIGGER IN_TOMA_FISICA_DET_PROTEGIDA
    BEFORE INSERT OR UPDATE OR DELETE ON IN_TOMA_FISICA_DET
    FOR EACH ROW EXECUTE FUNCTION in_toma_fila_protegida();

-- The results are the database's: a login does not write them.
CREATE OR REPLACE FUNCTION in_toma_resultado_protegido() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF NOT public.fa_es_propietario() THEN
        RAISE EXCEPTION 'Usted no posee acceso para modificar los resultados de la toma física';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;

CREATE OR REPLACE TRIGGER IN_TOMA_FISICA_RESULTADO_PROTEGIDO
    BEFORE INSERT OR UPDATE OR DELETE ON IN_TOMA_FISICA_RESULTADO
    FOR EACH ROW EXECUTE FUNCTION in_toma_resultado_protegido();

-- ---------------------------------------------------------------------------------------------
-- What the system holds at each location of the count's warehouses, in stock units, as the
-- company compares its counts (IN_PARAMETRO.EXISTENCIA_TF): at the end of the count's day (F,
-- the default) or at its start (I). The goods on the shelf are the available and the reserved
-- ones, less what authorised movements dated after that moment brought in and took out.
CREATE OR REPLACE FUNCTION in_toma_existencia_sistema(p_codigo_empresa char(5), p_numero_toma integer)
RETURNS TABLE (CODIGO_BODEGA char(5), CODIGO_UBICA varchar(10), CODIGO_PRODUCTO varchar(30), EXISTENCIA numeric)
LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    WITH T AS (
        SELECT E.FECHA_TOMA, coalesce((SELECT P.EXISTENCIA_TF FROM public.IN_PARAMETRO P
                                        WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA), 'F') AS EXISTENCIA_TF
          FROM public.IN_TOMA_FISICA_ENC E
         WHERE E.CODIGO_EMPRESA = p_codigo_empresa AND E.NUMERO_TOMA = p_numero_toma),
    DESPUES AS (
        SELECT D.CODIGO_BODEGA, rtrim(D.CODIGO_UBICA) AS CODIGO_UBICA, rtrim(D.CODIGO_PRODUCTO) AS CODIGO_PRODUCTO,
               sum(D.ENTRADA_ST - D.SALIDA_ST) AS NETO
          FROM public.IN_MOVIMIENTO_DET D
          JOIN public.IN_MOVIMIENTO_ENC M USING (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO)
          JOIN public.IN_TOMA_FISICA_BODEGA B
            ON B.CODIGO_EMPRESA = D.CODIGO_EMPRESA AND B.NUMERO_TOMA = p_numero_toma AND B.CODIGO_BODEGA = D.CODIGO_BODEGA
         CROSS JOIN T
         WHERE D.CODIGO_EMPRESA = p_codigo_empresa AND M.ESTADO_MOVIMIENTO = 'A'
           AND (M.FECHA_MOVIMIENTO > T.FECHA_TOMA OR (T.EXISTENCIA_TF = 'I' AND M.FECHA_MOVIMIENTO = T.FECHA_TOMA))
         GROUP BY 1, 2, 3)
    SELECT U.CODIGO_BODEGA, U.CODIGO_UBICA, U.CODIGO_PRODUCTO,
           U.DISPONIBLE_UP + U.RESERVA_UP - coalesce(DESPUES.NETO, 0)
      FROM public.IN_UBICACION_PRODUCTO U
      JOIN public.IN_TOMA_FISICA_BODEGA B
        ON B.CODIGO_EMPRESA = U.CODIGO_EMPRESA AND B.NUMERO_TOMA = p_numero_toma AND B.CODIGO_BODEGA = U.CODIGO_BODEGA
      LEFT JOIN DESPUES
        ON DESPUES.CODIGO_BODEGA = U.CODIGO_BODEGA AND DESPUES.CODIGO_UBICA = U.CODIGO_UBICA
       AND DESPUES.CODIGO_PRODUCTO = U.CODIGO_PRODUCTO
     WHERE U.CODIGO_EMPRESA = p_codigo_empresa
$$;

-- The unit a count writes a product in when it names no unit of its own (a line completed from
-- the stock, an adjustment movement's line): the stock unit (factor 1), the company's stock unit
-- first, else the smallest.
CREATE OR REPLACE FUNCTION in_toma_unidad(p_codigo_empresa char(5), p_codigo_producto text)
RETURNS TABLE (CODIGO_UM char(5), FACTOR_CONVERSION numeric)
LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT U.CODIGO_UM, U.FACTOR_CONVERSION
      FROM public.IN_PRODUCTO_UM U
      LEFT JOIN public.IN_PARAMETRO P ON P.CODIGO_EMPRESA = U.CODIGO_EMPRESA
     WHERE U.CODIGO_EMPRESA = p_codigo_empresa AND U.CODIGO_PRODUCTO = p_codigo_producto
     ORDER BY U.FACTOR_CONVERSION = 1 DESC, U.CODIGO_UM = P.UNIDAD_MEDIDA_ST DESC NULLS LAST, U.FACTOR_CONVERSION, U.CODIGO_UM
     LIMIT 1
$$;

-- The results of a count, computed again: per warehouse, location and product it counted, the
-- quantity counted in stock units (every unit's lines times its factor), the system's, their
-- difference and the unit cost of the product in that warehouse. Only the owner's functions
-- call it.
CREATE OR REPLACE FUNCTION in_toma_calcula(p_codigo_empresa char(5), p_numero_toma integer)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    DELETE FROM public.IN_TOMA_FISICA_RESULTADO WHERE CODIGO_EMPRESA = p_codigo_empresa AND NUMERO_TOMA = p_numero_toma;
    INSERT INTO public.IN_TOMA_FISICA_RESULTADO (CODIGO_EMPRESA, NUMERO_TOMA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO,
                                                 EXISTENCIA_SISTEMA, EXISTENCIA_FISICA, DIFERENCIA, COSTO_UNITARIO)
    SELECT p_codigo_empresa, p_numero_toma, F.CODIGO_BODEGA, F.CODIGO_UBICA, F.CODIGO_PRODUCTO,
           coalesce(S.EXISTENCIA, 0), F.FISICA, F.FISICA - coalesce(S.EXISTENCIA, 0),
           coalesce(public.in_costo_producto(p_codigo_empresa, F.CODIGO_BODEGA, F.CODIGO_PRODUCTO), 0)
      FROM (SELECT D.CODIGO_BODEGA, D.CODIGO_UBICA, D.CODIGO_PRODUCTO, sum(round(D.CANTIDAD_FISCA_UM * U.FACTOR_CONVERSION, 5)) AS FISICA
              FROM public.IN_TOMA_FISICA_DET D
              JOIN public.IN_PRODUCTO_UM U
                ON U.CODIGO_EMPRESA = D.CODIGO_EMPRESA AND U.CODIGO_PRODUCTO = D.CODIGO_PRODUCTO AND U.CODIGO_UM = D.CODIGO_UM
             WHERE D.CODIGO_EMPRESA = p_codigo_empresa AND D.NUMERO_TOMA = p_numero_toma
             GROUP BY 1, 2, 3) F
      LEFT JOIN public.in_toma_existencia_sistema(p_codigo_empresa, p_numero_toma) S
        ON S.CODIGO_BODEGA = F.CODIGO_BODEGA AND S.CODIGO_UBICA = F.CODIGO_UBICA AND S.CODIGO_PRODUCTO = F.CODIGO_PRODUCTO;
END $$;

-- The results of a pending count, computed again for its print or before its cancellation. A
-- count that is no longer pending keeps the results its authorisation posted.
CREATE OR REPLACE FUNCTION IN_Calcula_Toma_Fisica(p_codigo_empresa char(5), p_numero_toma numeric)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_exige('empresa', p_codigo_empresa);
    PERFORM public.kvl_valida_empresa(p_codigo_empresa);
    PERFORM public.in_bloquea_toma(p_codigo_empresa, p_numero_toma, 'calcular');
    PERFORM public.in_toma_calcula(p_codigo_empresa, p_numero_toma::integer);
END $$;

-- The completion of a count once a capture file's readings are in: every location of the count's
-- warehouses where the system holds goods of a product within the count's ranges, and where
-- nothing of that product was counted, gets a line of 0, so the count lists what was not found.
-- Runs in the import's transaction, as the caller.
CREATE OR REPLACE FUNCTION IN_Comp_Toma_Fisica(p_codigo_empresa char(5), p_numero_toma numeric)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    r public.IN_TOMA_FISICA_ENC;
BEGIN
    PERFORM in_valida_opera_inventario();
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    r := in_bloquea_toma(p_codigo_empresa, p_numero_toma, 'completar');
    INSERT INTO IN_TOMA_FISICA_DET (CODIGO_EMPRESA, NUMERO_TOMA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM,
                                    CANTIDAD_FISCA_UM)
    SELECT p_codigo_empresa, r.NUMERO_TOMA, S.CODIGO_BODEGA, S.CODIGO_UBICA, S.CODIGO_PRODUCTO, U.CODIGO_UM, 0
      FROM in_toma_existencia_sistema(p_codigo_empresa, r.NUMERO_TOMA) S
      JOIN IN_PRODUCTO P ON P.CODIGO_EMPRESA = p_codigo_empresa AND P.CODIGO_PRODUCTO = S.CODIGO_PRODUCTO
     CROSS JOIN LATERAL in_toma_unidad(p_codigo_empresa, S.CODIGO_PRODUCTO) U
     WHERE S.EXISTENCIA <> 0
       AND (r.CODIGO_FAMILIA_I IS NULL OR P.CODIGO_FAMILIA BETWEEN r.CODIGO_FAMILIA_I AND r.CODIGO_FAMILIA_F)
       AND (r.CODIGO_PRODUCTO_I IS NULL OR P.CODIGO_PRODUCTO >= r.CODIGO_PRODUCTO_I)
       AND (r.CODIGO_PRODUCTO_F IS NULL OR P.CODIGO_PRODUCTO <= r.CODIGO_PRODUCTO_F)
       AND NOT EXISTS (SELECT 1 FROM IN_TOMA_FISICA_DET D
                        WHERE D.CODIGO_EMPRESA = p_codigo_empresa AND D.NUMERO_TOMA = r.NUMERO_TOMA
                          AND D.CODIGO_BODEGA = S.CODIGO_BODEGA AND D.CODIGO_UBICA = S.CODIGO_UBICA
                          AND D.CODIGO_PRODUCTO = S.CODIGO_PRODUCTO)
     ORDER BY S.CODIGO_BODEGA, S.CODIGO_UBICA, S.CODIGO_PRODUCTO;
END $$;

-- One adjustment movement of a count's warehouse: the locations where more was counted than the
-- system held (an entry) or less (an exit), each the difference in stock units valued at the
-- result's cost; posted, authorised and referred to the count ("TO"). Exits may not leave a
-- location with less than nothing.
CREATE OR REPLACE FUNCTION in_toma_genera_movimiento(
    p_codigo_empresa char(5), p_numero_toma integer, p_codigo_bodega char(5), p_codigo_tipo_movimiento char(5),
    p_entrada boolean)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_fecha date;
BEGIN
    PERFORM public.fa_valida_opera_o_autoriza('Usted no posee acceso para operar documentos de inventario');
    SELECT E.FECHA_TOMA INTO v_fecha FROM public.IN_TOMA_FISICA_ENC E
     WHERE E.CODIGO_EMPRESA = p_codigo_empresa AND E.NUMERO_TOMA = p_numero_toma;
    PERFORM public.in_genera_autorizado(
        p_codigo_empresa, p_codigo_bodega, p_codigo_tipo_movimiento, v_fecha,
        CASE WHEN EXISTS (SELECT 1 FROM public.IN_PARAMETRO P
                           WHERE P.CODIGO_EMPRESA = p_codigo_empresa AND P.INFORMACION_CONTABLE = 'S') THEN v_fecha END,
        'Toma física ' || p_numero_toma,
        ARRAY(SELECT public.in_linea_generada(
                         R.CODIGO_UBICA, R.CODIGO_PRODUCTO, U.CODIGO_UM,
                         CASE WHEN p_entrada THEN round(abs(R.DIFERENCIA) / U.FACTOR_CONVERSION, 5) ELSE 0 END,
                         CASE WHEN p_entrada THEN 0 ELSE round(abs(R.DIFERENCIA) / U.FACTOR_CONVERSION, 5) END,
                         CASE WHEN p_entrada THEN abs(R.DIFERENCIA) ELSE 0 END,
                         CASE WHEN p_entrada THEN 0 ELSE abs(R.DIFERENCIA) END,
                         round(abs(R.DIFERENCIA) * R.COSTO_UNITARIO, 4))
                FROM public.IN_TOMA_FISICA_RESULTADO R
               CROSS JOIN LATERAL public.in_toma_unidad(p_codigo_empresa, R.CODIGO_PRODUCTO) U
               WHERE R.CODIGO_EMPRESA = p_codigo_empresa AND R.NUMERO_TOMA = p_numero_toma AND R.CODIGO_BODEGA = p_codigo_bodega
                 AND CASE WHEN p_entrada THEN R.DIFERENCIA > 0 ELSE R.DIFERENCIA < 0 END),
        'TO', p_numero_toma::text, NULL, NULL);
END $$;

-- The movement type of the company's count adjustments in one direction (E entry, S exit), as
-- the inventory parameters name it: required, existing, of that direction and active.
CREATE OR REPLACE FUNCTION in_toma_tipo_movimiento(p_codigo_empresa char(5), p_tipo text, p_direccion char(1))
RETURNS char(5) LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_que text := CASE p_direccion WHEN 'E' THEN 'entrada' ELSE 'salida' END;
BEGIN
    IF p_tipo IS NULL OR btrim(p_tipo) = '' THEN
        RAISE EXCEPTION 'Debe indicar en los parámetros de inventario el tipo de movimiento de % por toma física', v_que;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM public.IN_TIPO_MOVIMIENTO
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_MOVIMIENTO = p_tipo::bpchar
                      AND TIPO_MOVIMIENTO = p_direccion AND ESTADO_TIPO_MOVIMIENTO = 'A') THEN
        RAISE EXCEPTION 'El tipo de movimiento % de % por toma física debe existir, estar activo y ser de %', rtrim(p_tipo), v_que, v_que;
    END IF;
    RETURN p_tipo;
END $$;

-- Authorisation: the count is locked and must be pending and have lines; its results are computed
-- and fixed, and per warehouse the differences are posted once, through an entry movement of the
-- company's count entry type and an exit movement of its count exit type, both authorised and
-- referred to the count; last the count is marked authorised. One transaction; runs as the
-- tables' owner after checking the caller's authorisation right. A second authorisation, or one
-- of a cancelled count, is refused and posts nothing.
CREATE OR REPLACE FUNCTION IN_Autoriza_Toma_Fisica(p_codigo_empresa char(5), p_numero_toma numeric)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_numero  integer;
    v_entrada char(5);
    v_salida  char(5);
    b         record;
BEGIN
    PERFORM public.kvl_exige('AUT', p_codigo_empresa, 'Usted no posee acceso para autorizar documentos de inventario');
    PERFORM public.kvl_valida_empresa(p_codigo_empresa);
    v_numero := (public.in_bloquea_toma(p_codigo_empresa, p_numero_toma, 'autorizar')).NUMERO_TOMA;
    IF NOT EXISTS (SELECT 1 FROM public.IN_TOMA_FISICA_DET WHERE CODIGO_EMPRESA = p_codigo_empresa AND NUMERO_TOMA = v_numero) THEN
        RAISE EXCEPTION 'La toma física % no tiene productos que autorizar', v_numero;
    END IF;

    PERFORM public.in_toma_calcula(p_codigo_empresa, v_numero);
    IF EXISTS (SELECT 1 FROM public.IN_TOMA_FISICA_RESULTADO
                WHERE CODIGO_EMPRESA = p_codigo_empresa AND NUMERO_TOMA = v_numero AND DIFERENCIA > 0) THEN
        v_entrada := public.in_toma_tipo_movimiento(p_codigo_empresa,
            (SELECT TMOV_ENT_TOMA_FISICA FROM public.IN_PARAMETRO WHERE CODIGO_EMPRESA = p_codigo_empresa), 'E');
    END IF;
    IF EXISTS (SELECT 1 FROM public.IN_TOMA_FISICA_RESULTADO
                WHERE CODIGO_EMPRESA = p_codigo_empresa AND NUMERO_TOMA = v_numero AND DIFERENCIA < 0) THEN
        v_salida := public.in_toma_tipo_movimiento(p_codigo_empresa,
            (SELECT TMOV_SAL_TOMA_FISICA FROM public.IN_PARAMETRO WHERE CODIGO_EMPRESA = p_codigo_empresa), 'S');
    END IF;

    FOR b IN SELECT CODIGO_BODEGA, bool_or(DIFERENCIA > 0) AS entra, bool_or(DIFERENCIA < 0) AS sale
               FROM public.IN_TOMA_FISICA_RESULTADO
              WHERE CODIGO_EMPRESA = p_codigo_empresa AND NUMERO_TOMA = v_numero AND DIFERENCIA <> 0
              GROUP BY CODIGO_BODEGA ORDER BY CODIGO_BODEGA LOOP
        IF b.entra THEN
            PERFORM public.in_toma_genera_movimiento(p_codigo_empresa, v_numero, b.CODIGO_BODEGA, v_entrada, true);
        END IF;
        IF b.sale THEN
            PERFORM public.in_toma_genera_movimiento(p_codigo_empresa, v_numero, b.CODIGO_BODEGA, v_salida, false);
        END IF;
    END LOOP;

    UPDATE public.IN_TOMA_FISICA_ENC
       SET ESTADO_TOMA = 'A', FECHA_AUTORIZO = public.kvl_momento(), USUARIO_AUTORIZO = session_user
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND NUMERO_TOMA = v_numero;
END $$;

-- ---------------------------------------------------------------------------------------------
-- The products a capture file carries for the company, in the caller's connection's rows of
-- TM_IN_TOMA_FISICA (any left from an earlier call go first): its active goods that have a unit,
-- each once per identifier a reading may find it by, as the documents find products (the
-- company's IN_PARAMETRO.CODIGO_UTILIZA: S the system code; B the product's, its suppliers' and
-- its active subcodes' barcodes; P the product's and its suppliers' codes); a product without
-- any such identifier is found by its own code. The suggested unit is the product's unit for
-- every inventory transaction (INVT), else its only unit; the decimals are its type's.
CREATE OR REPLACE FUNCTION IN_FISICO_Exporta(p_codigo_empresa char(5))
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_proceso  integer := pg_backend_pid();
    v_utiliza  char(1);
BEGIN
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    SELECT CODIGO_UTILIZA INTO v_utiliza FROM IN_PARAMETRO WHERE CODIGO_EMPRESA = p_codigo_empresa;
    v_utiliza := coalesce(v_utiliza, 'S');
    DELETE FROM TM_IN_TOMA_FISICA WHERE PROCESO_ID = v_proceso;

    INSERT INTO TM_IN_TOMA_FISICA (PROCESO_ID, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_IDENTIFICADOR, UNIDAD_SUGERIDA,
                                   DECIMALES)
    WITH P AS (
        SELECT P.CODIGO_PRODUCTO, P.DESCRIPCION_PRODUCTO, P.CODIGO_BARRAS, P.COD_PRODUCTO_PROVEEDOR, T.DECIMAL_EN_CANTIDAD
          FROM IN_PRODUCTO P
          JOIN IN_TIPO_PRODUCTO T ON T.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND T.CODIGO_TIPO_PROD = P.CODIGO_TIPO_PROD
         WHERE P.CODIGO_EMPRESA = p_codigo_empresa AND P.ESTADO_PRODUCTO = 'A' AND T.TIPO_PRODUCTO = 'P'
           AND EXISTS (SELECT 1 FROM IN_PRODUCTO_UM U
                        WHERE U.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND U.CODIGO_PRODUCTO = P.CODIGO_PRODUCTO)),
    I AS (
        SELECT P.CODIGO_PRODUCTO, btrim(X.ID) AS ID
          FROM P
         CROSS JOIN LATERAL (
            SELECT P.CODIGO_PRODUCTO WHERE v_utiliza = 'S'
            UNION ALL SELECT P.CODIGO_BARRAS WHERE v_utiliza = 'B'
            UNION ALL SELECT P.COD_PRODUCTO_PROVEEDOR WHERE v_utiliza = 'P'
            UNION ALL SELECT CASE v_utiliza WHEN 'B' THEN V.CODIGO_BARRAS ELSE V.COD_PRODUCTO_PROVEEDOR END
                        FROM IN_PRODUCTO_PROVEEDOR V
                       WHERE V.CODIGO_EMPRESA = p_codigo_empresa AND V.CODIGO_PRODUCTO = P.CODIGO_PRODUCTO AND v_utiliza <> 'S'
            UNION ALL SELECT S.SUBCODIGO_BARRAS
                        FROM IN_PRODUCTO_SUBCODIGO S
                       WHERE S.CODIGO_EMPRESA = p_codigo_empresa AND S.CODIGO_PRODUCTO = P.CODIGO_PRODUCTO
                         AND S.ESTADO_SUBCODIGO = 'A' AND v_utiliza = 'B') X (ID)
         WHERE btrim(X.ID) <> '')
    SELECT DISTINCT v_proceso, P.CODIGO_PRODUCTO, P.DESCRIPCION_PRODUCTO, coalesce(I.ID, P.CODIGO_PRODUCTO),
           coalesce((SELECT F.CODIGO_UM FROM IN_PRODUCTO_UM_FUNCION F
                      WHERE F.CODIGO_EMPRESA = p_codigo_empresa AND F.CODIGO_PRODUCTO = P.CODIGO_PRODUCTO AND F.USO_UM = 'INVT'),
                    (SELECT min(U.CODIGO_UM) FROM IN_PRODUCTO_UM U
                      WHERE U.CODIGO_EMPRESA = p_codigo_empresa AND U.CODIGO_PRODUCTO = P.CODIGO_PRODUCTO
                     HAVING count(*) = 1)),
           P.DECIMAL_EN_CANTIDAD
      FROM P
      LEFT JOIN I ON I.CODIGO_PRODUCTO = P.CODIGO_PRODUCTO;
END $$;
