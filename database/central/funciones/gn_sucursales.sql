-- Maintenance of the branches and what the branch form saves with them: the receipt counters, the
-- points of sale and their cash drawers. All of it runs inside the branch form's one transaction.
-- Logins only read the receipt counters: what writes them runs as the owner, each after checking
-- the administration right of the caller.

-- The receipt counters of a branch that goes, which logins only read: deleted as the owner for a
-- user with the administration right.
CREATE OR REPLACE FUNCTION gn_elimina_correlativos_sucursal(p_codigo_empresa char(5), p_codigo_sucursal char(5))
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_exige('ADM', p_codigo_empresa, 'Usted no posee acceso para administrar las sucursales del sistema');
    DELETE FROM IN_CORRELATIVO_INGRESO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal;
END $$;

CREATE OR REPLACE FUNCTION abc_GN_SUCURSAL(
    p_modo_abc              integer,
    p_codigo_empresa        char(5),
    p_codigo_sucursal       char(5),
    p_nombre_sucursal       varchar(80) DEFAULT NULL,
    p_nombre_corto_sucursal varchar(20) DEFAULT NULL,
    p_direccion_sucursal    varchar(80) DEFAULT NULL,
    p_telefono_sucursal     varchar(30) DEFAULT NULL,
    p_estado_sucursal       char(1)     DEFAULT 'A')
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_tabla record;
    v_tiene boolean;
BEGIN
    PERFORM kvl_valida_modo(p_modo_abc);
    PERFORM kvl_valida_administrador('Usted no posee acceso para administrar las sucursales del sistema');
    PERFORM kvl_valida_administrador();
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    p_codigo_sucursal := kvl_normaliza_codigo(p_codigo_sucursal, 'de la sucursal');

    IF p_modo_abc = 2 THEN
        -- The lock also holds back points of sale, series and counters being added to the branch
        -- meanwhile: their keys refer to this row.
        PERFORM 1 FROM GN_SUCURSAL
          WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
          FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'La sucursal que desea eliminar no existe';
        END IF;
        IF EXISTS (SELECT 1 FROM GN_PUNTO_VENTA
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal) THEN
            RAISE EXCEPTION 'No se puede eliminar la sucursal %, todavía tiene puntos de venta', rtrim(p_codigo_sucursal);
        END IF;
        IF EXISTS (SELECT 1 FROM GN_SERIE
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal) THEN
            RAISE EXCEPTION 'No se puede eliminar la sucursal %, todavía tiene series de documentos', rtrim(p_codigo_sucursal);
        END IF;
        -- Any table with the branch's key, present or added later, keeps the branch while it holds
        -- documents of it; only the branch's own receipt counters go with it.
        FOR v_tabla IN
            SELECT c.table_schema, c.table_name
              FROM information_schema.columns c
              JOIN information_schema.columns s
                ON s.table_schema = c.table_schema AND s.table_name = c.table_name
               AND s.column_name = 'codigo_sucursal'
              JOIN information_schema.tables t
                ON t.table_schema = c.table_schema AND t.table_name = c.table_name
             WHERE c.column_name = 'codigo_empresa'
               AND t.table_type = 'BASE TABLE'
               AND c.table_schema = 'public'
               AND c.table_name NOT IN ('gn_sucursal', 'in_correlativo_ingreso')
             ORDER BY c.table_name, c.table_schema
        LOOP
            EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I.%I WHERE CODIGO_EMPRESA = $1 AND CODIGO_SUCURSAL = $2)',
                           v_tabla.table_schema, v_tabla.table_name)
               INTO v_tiene USING p_codigo_empresa, p_codigo_sucursal;
            IF v_tiene THEN
                RAISE EXCEPTION 'No se puede eliminar la sucursal %, todavía tiene información en la tabla %',
                    rtrim(p_codigo_sucursal), upper(v_tabla.table_name);
            END IF;
        END LOOP;
        PERFORM gn_elimina_correlativos_sucursal(p_codigo_empresa, p_codigo_sucursal);
        DELETE FROM GN_SUCURSAL WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal;
        RETURN;
    END IF;

    p_nombre_sucursal := kvl_valida_texto(p_nombre_sucursal, 'el nombre de la sucursal');

    -- Checked on adding too: a status no row may have is refused there, never replaced.
    IF (p_estado_sucursal IS NULL AND p_modo_abc = 3) OR p_estado_sucursal NOT IN ('A', 'I') THEN
        RAISE EXCEPTION 'El estado de la sucursal debe ser A (activa) o I (inactiva)';
    END IF;
    IF p_modo_abc = 1 THEN
        -- A new branch is always active.
        INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL, NOMBRE_CORTO_SUCURSAL,
                                 DIRECCION_SUCURSAL, TELEFONO_SUCURSAL, ESTADO_SUCURSAL)
        VALUES (p_codigo_empresa, p_codigo_sucursal, p_nombre_sucursal, nullif(p_nombre_corto_sucursal, ''),
                nullif(p_direccion_sucursal, ''), nullif(p_telefono_sucursal, ''), 'A')
        ON CONFLICT DO NOTHING;
        IF NOT FOUND THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        RETURN;
    END IF;

    PERFORM 1 FROM GN_SUCURSAL
      WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
      FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La sucursal que desea modificar no existe';
    END IF;
    UPDATE GN_SUCURSAL
       SET NOMBRE_SUCURSAL       = p_nombre_sucursal,
           NOMBRE_CORTO_SUCURSAL = nullif(p_nombre_corto_sucursal, ''),
           DIRECCION_SUCURSAL    = nullif(p_direccion_sucursal, ''),
           TELEFONO_SUCURSAL     = nullif(p_telefono_sucursal, ''),
           ESTADO_SUCURSAL       = p_estado_sucursal
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal;
END $$;

-- Writes a branch's receipt counter for one receipt type. Receipts may have been numbered since the
-- form read the counter, so the counter never goes back: a lower number is refused (the user sees
-- the number in use and decides), an equal or higher one is written. With p_solo_si_falta only a
-- missing counter is created; an existing one is left as it is.
CREATE OR REPLACE FUNCTION IN_Graba_Correlativo_ING(
    p_codigo_empresa      char(5),
    p_codigo_sucursal     char(5),
    p_codigo_tipo_ingreso char(5),
    p_ultimo_num_ingreso  integer DEFAULT 0,
    p_solo_si_falta       boolean DEFAULT false)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_numero integer;
    v_actual integer;
    v_tipo   text;
BEGIN
    PERFORM public.kvl_exige('ADM', p_codigo_empresa, 'Usted no posee acceso para administrar las sucursales del sistema');
    v_numero := coalesce(p_ultimo_num_ingreso, 0);
    IF v_numero < 0 THEN
        RAISE EXCEPTION 'El último número de ingreso no puede ser negativo';
    END IF;
    SELECT rtrim(CODIGO_TIPO_INGRESO) || ': ' || DESCRIPCION_TIPO_INGRESO INTO v_tipo
      FROM IN_TIPO_INGRESO
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_TIPO_INGRESO = p_codigo_tipo_ingreso;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El tipo de ingreso % no existe', rtrim(p_codigo_tipo_ingreso);
    END IF;
    INSERT INTO IN_CORRELATIVO_INGRESO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, ULTIMO_NUM_INGRESO)
    VALUES (p_codigo_empresa, p_codigo_sucursal, p_codigo_tipo_ingreso, v_numero)
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO) DO NOTHING;
    IF FOUND OR p_solo_si_falta THEN
        RETURN;
    END IF;
    -- Numbering a receipt updates this row, so the lock keeps the counter still between the check and the write.
    SELECT ULTIMO_NUM_INGRESO INTO v_actual
      FROM IN_CORRELATIVO_INGRESO
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
       AND CODIGO_TIPO_INGRESO = p_codigo_tipo_ingreso
       FOR UPDATE;
    IF v_numero < v_actual THEN
        RAISE EXCEPTION 'Se detectó que el último ingreso de tipo % ya es el número %, NO ES POSIBLE ASIGNARLE UN NÚMERO MENOR (%)',
            v_tipo, v_actual, v_numero;
    END IF;
    IF v_numero > v_actual THEN
        UPDATE IN_CORRELATIVO_INGRESO
           SET ULTIMO_NUM_INGRESO = v_numero
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
           AND CODIGO_TIPO_INGRESO = p_codigo_tipo_ingreso;
    END IF;
END $$;

-- Deletes every point of sale of a branch with its cash drawers, which the branch form does
-- before it deletes the branch; a point that a closing or another row names stays (its key).
CREATE OR REPLACE FUNCTION GN_Elimina_Puntos_Venta(p_codigo_empresa char(5), p_codigo_sucursal text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_exige('ADM', p_codigo_empresa, 'Usted no posee acceso para administrar las sucursales del sistema');
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    p_codigo_sucursal := kvl_normaliza_codigo(p_codigo_sucursal, 'de la sucursal');
    DELETE FROM GN_PUNTO_VENTA_GAVETA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal::bpchar;
    DELETE FROM GN_PUNTO_VENTA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal::bpchar;
END $$;

-- Adds a point of sale to a branch, or changes the one with that code.
CREATE OR REPLACE FUNCTION GN_Graba_Punto_Venta(
    p_codigo_empresa          char(5),
    p_codigo_sucursal         char(5),
    p_codigo_punto_venta      char(5),
    p_tipo_punto_venta        char(1),
    p_codigo_serie            char(3),
    p_nombre_pc               varchar,
    p_responsable_punto_venta varchar,
    p_estado_punto_venta      char(1) DEFAULT 'A')
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_codigo  char(5);
    v_pc      text;
    v_gavetas boolean;
BEGIN
    PERFORM public.kvl_exige('ADM', p_codigo_empresa, 'Usted no posee acceso para administrar las sucursales del sistema');
    v_codigo := upper(btrim(p_codigo_punto_venta));
    v_pc := upper(btrim(p_nombre_pc));
    IF nullif(btrim(p_codigo_punto_venta), '') IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar el código del punto de venta';
    END IF;
    IF p_tipo_punto_venta IS NULL OR p_tipo_punto_venta NOT IN ('P', 'F', 'A') THEN
        RAISE EXCEPTION 'La función del punto de venta % debe ser P (pedidos), F (facturación) o A (ambos)', rtrim(v_codigo);
    END IF;
    IF p_estado_punto_venta IS NULL OR p_estado_punto_venta NOT IN ('A', 'I') THEN
        RAISE EXCEPTION 'El estado del punto de venta % debe ser A (activo) o I (inactivo)', rtrim(v_codigo);
    END IF;
    IF nullif(v_pc, '') IS NULL THEN
        RAISE EXCEPTION 'Debe indicar la PC asignada al punto de venta %', rtrim(v_codigo);
    END IF;
    IF length(v_pc) > 63 THEN
        RAISE EXCEPTION 'El nombre de la PC asignada al punto de venta % es demasiado largo (máximo 63 caracteres)', rtrim(v_codigo);
    END IF;
    IF nullif(btrim(p_responsable_punto_venta), '') IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar el responsable del punto de venta %', rtrim(v_codigo);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM GN_SUCURSAL
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal) THEN
        RAISE EXCEPTION 'La sucursal % no existe', rtrim(p_codigo_sucursal);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM GN_SERIE
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
                      AND CODIGO_SERIE = p_codigo_serie AND MODULO_FA = 'S') THEN
        RAISE EXCEPTION 'La serie % no es una serie de facturación de la sucursal %',
            coalesce(rtrim(p_codigo_serie), ''), rtrim(p_codigo_sucursal);
    END IF;
    -- A point that only takes orders keeps no cash: its drawers go before its function changes.
    IF p_tipo_punto_venta = 'P' THEN
        SELECT EXISTS (SELECT 1 FROM GN_PUNTO_VENTA_GAVETA
                        WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
                          AND CODIGO_PUNTO_VENTA = v_codigo) INTO v_gavetas;
        IF v_gavetas THEN
            RAISE EXCEPTION 'El punto de venta % tiene gavetas, elimínelas antes de dejarlo solo para pedidos', rtrim(v_codigo);
        END IF;
    END IF;
    INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE,
                                NOMBRE_PC, RESPONSABLE_PUNTO_VENTA, ESTADO_PUNTO_VENTA)
    VALUES (p_codigo_empresa, p_codigo_sucursal, v_codigo, p_tipo_punto_venta, p_codigo_serie, v_pc,
            p_responsable_punto_venta, p_estado_punto_venta)
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA) DO UPDATE
       SET TIPO_PUNTO_VENTA        = EXCLUDED.TIPO_PUNTO_VENTA,
           CODIGO_SERIE            = EXCLUDED.CODIGO_SERIE,
           NOMBRE_PC               = EXCLUDED.NOMBRE_PC,
           RESPONSABLE_PUNTO_VENTA = EXCLUDED.RESPONSABLE_PUNTO_VENTA,
           ESTADO_PUNTO_VENTA      = EXCLUDED.ESTADO_PUNTO_VENTA;
END $$;

-- Adds a cash drawer in one currency to a point of sale that invoices.
CREATE OR REPLACE FUNCTION GN_Graba_Gaveta(
    p_codigo_empresa     char(5),
    p_codigo_sucursal    char(5),
    p_codigo_punto_venta char(5),
    p_codigo_moneda      char(5),
    p_descripcion_caja   varchar,
    p_monto_inicial      numeric)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_tipo char(1);
BEGIN
    PERFORM public.kvl_exige('ADM', p_codigo_empresa, 'Usted no posee acceso para administrar las sucursales del sistema');
    -- The point's row is locked so that its function cannot change to orders-only meanwhile.
    SELECT TIPO_PUNTO_VENTA INTO v_tipo
      FROM GN_PUNTO_VENTA
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
       AND CODIGO_PUNTO_VENTA = p_codigo_punto_venta
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El punto de venta % no existe en la sucursal %',
            coalesce(rtrim(p_codigo_punto_venta), ''), rtrim(p_codigo_sucursal);
    END IF;
    IF v_tipo = 'P' THEN
        RAISE EXCEPTION 'El punto de venta % solo toma pedidos, no puede tener gavetas', rtrim(p_codigo_punto_venta);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM GN_MONEDA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_MONEDA = p_codigo_moneda) THEN
        RAISE EXCEPTION 'La moneda % no existe', coalesce(rtrim(p_codigo_moneda), '');
    END IF;
    IF nullif(btrim(p_descripcion_caja), '') IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar la descripción de la gaveta en %', rtrim(p_codigo_moneda);
    END IF;
    IF length(p_descripcion_caja) > 80 THEN
        RAISE EXCEPTION 'La descripción de la gaveta en % es demasiado larga (máximo 80 caracteres)', rtrim(p_codigo_moneda);
    END IF;
    PERFORM kvl_valida_numero(p_monto_inicial, 'el monto inicial de la gaveta en ' || rtrim(p_codigo_moneda));
    IF p_monto_inicial IS NULL OR p_monto_inicial < 0 THEN
        RAISE EXCEPTION 'El monto inicial de la gaveta en % no puede ser negativo ni quedar vacío', rtrim(p_codigo_moneda);
    END IF;
    IF p_monto_inicial >= 100000000000000 THEN
        RAISE EXCEPTION 'El monto inicial de la gaveta en % tiene más de 14 dígitos enteros', rtrim(p_codigo_moneda);
    END IF;
    INSERT INTO GN_PUNTO_VENTA_GAVETA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA,
                                       DESCRIPCION_CAJA, MONTO_INICIAL)
    VALUES (p_codigo_empresa, p_codigo_sucursal, p_codigo_punto_venta, p_codigo_moneda, p_descripcion_caja,
            round(p_monto_inicial, 2));
END $$;

-- Deletes one point of sale with its cash drawers, or only its drawers, for the points-of-sale
-- grid of the branch form: the tills' binding is written only by the database.
CREATE OR REPLACE FUNCTION GN_Elimina_Punto_Venta(
    p_codigo_empresa     char(5),
    p_codigo_sucursal    text,
    p_codigo_punto_venta text,
    p_solo_gavetas       boolean DEFAULT false)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_exige('ADM', p_codigo_empresa, 'Usted no posee acceso para administrar las sucursales del sistema');
    DELETE FROM GN_PUNTO_VENTA_GAVETA
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal::bpchar
       AND CODIGO_PUNTO_VENTA = p_codigo_punto_venta::bpchar;
    IF NOT p_solo_gavetas THEN
        DELETE FROM GN_PUNTO_VENTA
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal::bpchar
           AND CODIGO_PUNTO_VENTA = p_codigo_punto_venta::bpchar;
    END IF;
END $$;
