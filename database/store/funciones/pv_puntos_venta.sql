-- The points of sale of the store's branch and their cash drawers, as the branch form writes them:
-- one call per point and one per drawer, all inside the form's one transaction. Only the system's
-- administrators bind a till to its computer.

-- Adds a point of sale to the company's branch in this store, or changes the one with that code. A
-- point that only takes orders keeps no cash: its drawers go with the change of its function.
CREATE OR REPLACE FUNCTION PV_Graba_Punto_Venta(
    p_codigo_empresa          char(5),
    p_codigo_sucursal         char(5),
    p_codigo_punto_venta      text,
    p_tipo_punto_venta        text,
    p_codigo_serie            text,
    p_nombre_pc               text,
    p_responsable_punto_venta text)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_codigo      text;
    v_serie       text;
    v_pc          text;
    v_responsable text;
BEGIN
    PERFORM pv_valida_administrador_sistema('Usted no posee acceso para administrar los puntos de venta');
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    IF NOT EXISTS (SELECT 1 FROM PV_PARAMETRO
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal) THEN
        RAISE EXCEPTION 'La sucursal % no es la de la empresa % en esta tienda',
            coalesce(rtrim(p_codigo_sucursal), ''), rtrim(p_codigo_empresa);
    END IF;
    v_codigo := kvl_normaliza_codigo(p_codigo_punto_venta, 'del punto de venta', 5);
    IF p_tipo_punto_venta IS NULL OR p_tipo_punto_venta NOT IN ('P', 'F', 'A') THEN
        RAISE EXCEPTION 'La función del punto de venta % debe ser P (pedidos), F (facturación) o A (ambos)', v_codigo;
    END IF;
    v_serie := kvl_normaliza_codigo(p_codigo_serie, 'de la serie del punto de venta ' || v_codigo, 3);
    IF NOT EXISTS (SELECT 1 FROM PV_SERIE
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
                      AND CODIGO_SERIE = v_serie) THEN
        RAISE EXCEPTION 'La serie % no existe en la sucursal %', v_serie, rtrim(p_codigo_sucursal);
    END IF;
    -- KVL_PV finds its points of sale by the computer's name in capitals.
    v_pc := btrim(upper(kvl_valida_texto(p_nombre_pc, 'la PC asignada al punto de venta ' || v_codigo)));
    IF length(v_pc) > 63 THEN
        RAISE EXCEPTION 'La PC asignada al punto de venta % no puede tener más de 63 caracteres', v_codigo;
    END IF;
    v_responsable := kvl_valida_texto(p_responsable_punto_venta, 'el responsable del punto de venta ' || v_codigo);
    IF length(v_responsable) > 80 THEN
        RAISE EXCEPTION 'El responsable del punto de venta % no puede tener más de 80 caracteres', v_codigo;
    END IF;

    INSERT INTO PV_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE,
                                NOMBRE_PC, RESPONSABLE_PUNTO_VENTA)
    VALUES (p_codigo_empresa, p_codigo_sucursal, v_codigo, p_tipo_punto_venta, v_serie, v_pc, v_responsable)
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA) DO UPDATE
       SET TIPO_PUNTO_VENTA        = EXCLUDED.TIPO_PUNTO_VENTA,
           CODIGO_SERIE            = EXCLUDED.CODIGO_SERIE,
           NOMBRE_PC               = EXCLUDED.NOMBRE_PC,
           RESPONSABLE_PUNTO_VENTA = EXCLUDED.RESPONSABLE_PUNTO_VENTA;
    IF p_tipo_punto_venta = 'P' THEN
        DELETE FROM PV_PUNTO_VENTA_GAVETA
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
           AND CODIGO_PUNTO_VENTA = v_codigo;
    END IF;
END $$;

-- Adds a cash drawer in one currency to a point of sale that invoices; a second drawer in the same
-- currency is refused by the key.
CREATE OR REPLACE FUNCTION PV_Graba_Gaveta(
    p_codigo_empresa     char(5),
    p_codigo_sucursal    char(5),
    p_codigo_punto_venta text,
    p_codigo_moneda      text,
    p_descripcion_caja   text,
    p_monto_inicial      numeric)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_punto       text := upper(btrim(coalesce(p_codigo_punto_venta, '')));
    v_moneda      text := upper(btrim(coalesce(p_codigo_moneda, '')));
    v_tipo        char(1);
    v_descripcion text;
BEGIN
    PERFORM pv_valida_administrador_sistema('Usted no posee acceso para administrar los puntos de venta');
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    -- The point's row is locked so that its function cannot change to orders-only meanwhile.
    SELECT TIPO_PUNTO_VENTA INTO v_tipo
      FROM PV_PUNTO_VENTA
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
       AND CODIGO_PUNTO_VENTA = v_punto
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El punto de venta % no existe en la sucursal %', v_punto, coalesce(rtrim(p_codigo_sucursal), '');
    END IF;
    IF v_tipo = 'P' THEN
        RAISE EXCEPTION 'El punto de venta % solo toma pedidos, no puede tener gavetas', v_punto;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM PV_MONEDA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_MONEDA = v_moneda) THEN
        RAISE EXCEPTION 'La moneda % no existe', v_moneda;
    END IF;
    v_descripcion := kvl_valida_texto(p_descripcion_caja, 'la descripción de la gaveta en ' || v_moneda);
    IF length(v_descripcion) > 80 THEN
        RAISE EXCEPTION 'La descripción de la gaveta en % no puede tener más de 80 caracteres', v_moneda;
    END IF;
    PERFORM kvl_valida_numero(p_monto_inicial, 'el monto inicial de la gaveta en ' || v_moneda);
    IF p_monto_inicial IS NULL OR p_monto_inicial < 0 THEN
        RAISE EXCEPTION 'El monto inicial de la gaveta en % no puede ser negativo ni quedar vacío', v_moneda;
    END IF;
    IF round(p_monto_inicial, 2) >= 100000000000000 THEN
        RAISE EXCEPTION 'El monto inicial de la gaveta en % tiene más de 14 dígitos enteros', v_moneda;
    END IF;
    INSERT INTO PV_PUNTO_VENTA_GAVETA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA,
                                       DESCRIPCION_CAJA, MONTO_INICIAL)
    VALUES (p_codigo_empresa, p_codigo_sucursal, v_punto, v_moneda, v_descripcion, round(p_monto_inicial, 2));
END $$;

-- Deletes one point of sale with its cash drawers, or only its drawers, for the points-of-sale
-- form: the tills' binding is written only by the database, for the system's administrators.
CREATE OR REPLACE FUNCTION PV_Elimina_Punto_Venta(
    p_codigo_empresa     char(5),
    p_codigo_sucursal    text,
    p_codigo_punto_venta text,
    p_solo_gavetas       boolean DEFAULT false)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_exige('administrador', p_codigo_empresa, 'Usted no posee acceso para administrar los puntos de venta');
    DELETE FROM PV_PUNTO_VENTA_GAVETA
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal::bpchar
       AND CODIGO_PUNTO_VENTA = p_codigo_punto_venta::bpchar;
    IF NOT p_solo_gavetas THEN
        DELETE FROM PV_PUNTO_VENTA
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal::bpchar
           AND CODIGO_PUNTO_VENTA = p_codigo_punto_venta::bpchar;
    END IF;
END $$;
