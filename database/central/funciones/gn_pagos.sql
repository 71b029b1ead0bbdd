-- Maintenance of the company's taxes, card issuers, currencies, payment conditions and price
-- levels (p_modo_abc: 1 add, 2 delete, 3 modify). Codes are kept in capitals, as the forms type
-- them; a row is always added active; a row that other rows still name cannot be deleted.

-- A status that a modification may set.
CREATE OR REPLACE FUNCTION kvl_valida_estado(p_estado text, p_de text)
RETURNS void LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_estado IS NULL OR p_estado NOT IN ('A', 'I') THEN
        RAISE EXCEPTION 'El estado % debe ser A (activo) o I (inactivo)', p_de;
    END IF;
END $$;

-- ---------------------------------------------------------------------------------------------
-- Taxes. The invoicing parameters name the VAT tax (FA_PARAMETRO.IMPUESTO_IVA).

CREATE OR REPLACE FUNCTION abc_GN_IMPUESTO(
    p_modo_abc                   integer,
    p_codigo_empresa             char(5),
    p_codigo_impuesto            char(5),
    p_descripcion_impuesto       varchar(80)  DEFAULT NULL,
    p_descripcion_corta_impuesto varchar(20)  DEFAULT NULL,
    p_porcentaje_impuesto        numeric      DEFAULT NULL,
    p_estado_impuesto            char(1)      DEFAULT 'A')
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_codigo text := kvl_valida_codigo_catalogo(p_modo_abc, p_codigo_empresa, p_codigo_impuesto, 'del impuesto');
BEGIN
    IF p_modo_abc = 2 THEN
        PERFORM 1 FROM GN_IMPUESTO
          WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_IMPUESTO = v_codigo
          FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'El impuesto que desea eliminar no existe';
        END IF;
        -- Sales read the rate through the code: a tax still named somewhere must stay.
        PERFORM kvl_rechaza_codigo_usado('el impuesto', ARRAY['CODIGO_IMPUESTO', 'IMPUESTO_IVA'], 'GN_IMPUESTO',
                                         p_codigo_empresa, v_codigo);
        DELETE FROM GN_IMPUESTO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_IMPUESTO = v_codigo;
        RETURN;
    END IF;

    PERFORM kvl_valida_descripciones(p_descripcion_impuesto, p_descripcion_corta_impuesto, 'del impuesto');
    PERFORM kvl_valida_numero(p_porcentaje_impuesto, 'el porcentaje del impuesto');
    IF p_porcentaje_impuesto IS NULL OR p_porcentaje_impuesto <= 0 OR p_porcentaje_impuesto > 999.999 THEN
        RAISE EXCEPTION 'El porcentaje del impuesto debe ser mayor a cero y no mayor a 999.999';
    END IF;

    -- Checked on adding too: a status no row may have is refused there, never replaced.
    IF p_modo_abc = 3 OR p_estado_impuesto IS NOT NULL THEN
        PERFORM kvl_valida_estado(p_estado_impuesto, 'del impuesto');
    END IF;
    IF p_modo_abc = 1 THEN
        INSERT INTO GN_IMPUESTO (CODIGO_EMPRESA, CODIGO_IMPUESTO, DESCRIPCION_IMPUESTO, DESCRIPCION_CORTA_IMPUESTO,
                                 PORCENTAJE_IMPUESTO, ESTADO_IMPUESTO)
        VALUES (p_codigo_empresa, v_codigo, p_descripcion_impuesto, nullif(p_descripcion_corta_impuesto, ''),
                p_porcentaje_impuesto, 'A')
        ON CONFLICT DO NOTHING;
        IF NOT FOUND THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        RETURN;
    END IF;

    PERFORM 1 FROM GN_IMPUESTO
      WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_IMPUESTO = v_codigo
      FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El impuesto que desea modificar no existe';
    END IF;
    UPDATE GN_IMPUESTO
       SET DESCRIPCION_IMPUESTO       = p_descripcion_impuesto,
           DESCRIPCION_CORTA_IMPUESTO = nullif(p_descripcion_corta_impuesto, ''),
           PORCENTAJE_IMPUESTO        = p_porcentaje_impuesto,
           ESTADO_IMPUESTO            = p_estado_impuesto
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_IMPUESTO = v_codigo;
END $$;

-- ---------------------------------------------------------------------------------------------
-- Card issuers, named by the card payments of the sales documents.

CREATE OR REPLACE FUNCTION abc_GN_EMISOR_TC(
    p_modo_abc                 integer,
    p_codigo_empresa           char(5),
    p_codigo_emisor            char(5),
    p_descripcion_emisor       varchar(80) DEFAULT NULL,
    p_descripcion_corta_emisor varchar(20) DEFAULT NULL,
    p_estado_emisor            char(1)     DEFAULT 'A')
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_codigo text := kvl_valida_codigo_catalogo(p_modo_abc, p_codigo_empresa, p_codigo_emisor, 'del emisor');
BEGIN
    IF p_modo_abc = 2 THEN
        PERFORM 1 FROM GN_EMISOR_TC
          WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_EMISOR = v_codigo
          FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'El emisor que desea eliminar no existe';
        END IF;
        PERFORM kvl_rechaza_codigo_usado('el emisor', ARRAY['CODIGO_EMISOR'], 'GN_EMISOR_TC', p_codigo_empresa, v_codigo);
        DELETE FROM GN_EMISOR_TC WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_EMISOR = v_codigo;
        RETURN;
    END IF;

    PERFORM kvl_valida_descripciones(p_descripcion_emisor, p_descripcion_corta_emisor, 'del emisor');

    -- Checked on adding too: a status no row may have is refused there, never replaced.
    IF p_modo_abc = 3 OR p_estado_emisor IS NOT NULL THEN
        PERFORM kvl_valida_estado(p_estado_emisor, 'del emisor');
    END IF;
    IF p_modo_abc = 1 THEN
        INSERT INTO GN_EMISOR_TC (CODIGO_EMPRESA, CODIGO_EMISOR, DESCRIPCION_EMISOR, DESCRIPCION_CORTA_EMISOR,
                                  ESTADO_EMISOR)
        VALUES (p_codigo_empresa, v_codigo, p_descripcion_emisor, nullif(p_descripcion_corta_emisor, ''), 'A')
        ON CONFLICT DO NOTHING;
        IF NOT FOUND THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        RETURN;
    END IF;

    PERFORM 1 FROM GN_EMISOR_TC
      WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_EMISOR = v_codigo
      FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El emisor que desea modificar no existe';
    END IF;
    UPDATE GN_EMISOR_TC
       SET DESCRIPCION_EMISOR       = p_descripcion_emisor,
           DESCRIPCION_CORTA_EMISOR = nullif(p_descripcion_corta_emisor, ''),
           ESTADO_EMISOR            = p_estado_emisor
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_EMISOR = v_codigo;
END $$;

-- ---------------------------------------------------------------------------------------------
-- Currencies. Accounts, suppliers, clients, prices and drawers name a currency in a column
-- CODIGO_MONEDA; the general parameters name the base currency and the dollar.

CREATE OR REPLACE FUNCTION abc_GN_MONEDA(
    p_modo_abc                 integer,
    p_codigo_empresa           char(5),
    p_codigo_moneda            char(5),
    p_descripcion_moneda       varchar(80) DEFAULT NULL,
    p_descripcion_corta_moneda varchar(20) DEFAULT NULL,
    p_simbolo                  varchar(3)  DEFAULT NULL,
    p_tasa_equivalente_a_base  numeric     DEFAULT NULL,
    p_estado_moneda            char(1)     DEFAULT 'A')
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_codigo text := kvl_valida_codigo_catalogo(p_modo_abc, p_codigo_empresa, p_codigo_moneda, 'de la moneda');
BEGIN
    IF p_modo_abc = 2 THEN
        PERFORM 1 FROM GN_MONEDA
          WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_MONEDA = v_codigo
          FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'La moneda que desea eliminar no existe';
        END IF;
        PERFORM kvl_rechaza_codigo_usado('la moneda', ARRAY['MONEDA_BASE', 'MONEDA_DOLAR', 'CODIGO_MONEDA'], 'GN_MONEDA',
                                         p_codigo_empresa, v_codigo);
        DELETE FROM GN_MONEDA WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_MONEDA = v_codigo;
        RETURN;
    END IF;

    PERFORM kvl_valida_descripciones(p_descripcion_moneda, p_descripcion_corta_moneda, 'de la moneda');
    PERFORM kvl_valida_moneda(p_simbolo, p_tasa_equivalente_a_base);

    -- Checked on adding too: a status no row may have is refused there, never replaced.
    IF p_modo_abc = 3 OR p_estado_moneda IS NOT NULL THEN
        PERFORM kvl_valida_estado(p_estado_moneda, 'de la moneda');
    END IF;
    IF p_modo_abc = 1 THEN
        INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, DESCRIPCION_CORTA_MONEDA, SIMBOLO,
                               TASA_EQUIVALENTE_A_BASE, ESTADO_MONEDA)
        VALUES (p_codigo_empresa, v_codigo, p_descripcion_moneda, nullif(p_descripcion_corta_moneda, ''), p_simbolo,
                p_tasa_equivalente_a_base, 'A')
        ON CONFLICT DO NOTHING;
        IF NOT FOUND THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        RETURN;
    END IF;

    PERFORM 1 FROM GN_MONEDA
      WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_MONEDA = v_codigo
      FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La moneda que desea modificar no existe';
    END IF;
    UPDATE GN_MONEDA
       SET DESCRIPCION_MONEDA       = p_descripcion_moneda,
           DESCRIPCION_CORTA_MONEDA = nullif(p_descripcion_corta_moneda, ''),
           SIMBOLO                  = p_simbolo,
           TASA_EQUIVALENTE_A_BASE  = p_tasa_equivalente_a_base,
           ESTADO_MONEDA            = p_estado_moneda
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_MONEDA = v_codigo;
END $$;

-- ---------------------------------------------------------------------------------------------
-- Payment conditions; 0 days is a cash condition.

CREATE OR REPLACE FUNCTION abc_GN_CONDICION_PAGO(
    p_modo_abc                    integer,
    p_codigo_empresa              char(5),
    p_codigo_condicion            char(5),
    p_descripcion_condicion       varchar(80) DEFAULT NULL,
    p_descripcion_corta_condicion varchar(20) DEFAULT NULL,
    p_dias_plazo                  integer     DEFAULT NULL,
    p_estado_condicion            char(1)     DEFAULT 'A')
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_codigo text := kvl_valida_codigo_catalogo(p_modo_abc, p_codigo_empresa, p_codigo_condicion,
                                                'de la condición de pago');
BEGIN
    IF p_modo_abc = 2 THEN
        PERFORM 1 FROM GN_CONDICION_PAGO
          WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_CONDICION = v_codigo
          FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'La condición de pago que desea eliminar no existe';
        END IF;
        PERFORM kvl_rechaza_codigo_usado('la condición de pago', ARRAY['CODIGO_CONDICION'], 'GN_CONDICION_PAGO',
                                         p_codigo_empresa, v_codigo);
        DELETE FROM GN_CONDICION_PAGO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_CONDICION = v_codigo;
        RETURN;
    END IF;

    PERFORM kvl_valida_descripciones(p_descripcion_condicion, p_descripcion_corta_condicion, 'de la condición de pago');
    IF p_dias_plazo IS NULL OR p_dias_plazo NOT BETWEEN 0 AND 99999 THEN
        RAISE EXCEPTION 'Los días de plazo deben estar entre 0 y 99999';
    END IF;

    -- Checked on adding too: a status no row may have is refused there, never replaced.
    IF p_modo_abc = 3 OR p_estado_condicion IS NOT NULL THEN
        PERFORM kvl_valida_estado(p_estado_condicion, 'de la condición de pago');
    END IF;
    IF p_modo_abc = 1 THEN
        INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION,
                                       DESCRIPCION_CORTA_CONDICION, DIAS_PLAZO, ESTADO_CONDICION)
        VALUES (p_codigo_empresa, v_codigo, p_descripcion_condicion, nullif(p_descripcion_corta_condicion, ''),
                p_dias_plazo, 'A')
        ON CONFLICT DO NOTHING;
        IF NOT FOUND THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        RETURN;
    END IF;

    PERFORM 1 FROM GN_CONDICION_PAGO
      WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_CONDICION = v_codigo
      FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La condición de pago que desea modificar no existe';
    END IF;
    UPDATE GN_CONDICION_PAGO
       SET DESCRIPCION_CONDICION       = p_descripcion_condicion,
           DESCRIPCION_CORTA_CONDICION = nullif(p_descripcion_corta_condicion, ''),
           DIAS_PLAZO                  = p_dias_plazo,
           ESTADO_CONDICION            = p_estado_condicion
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_CONDICION = v_codigo;
END $$;

-- ---------------------------------------------------------------------------------------------
-- Price levels. The range of quantities is only recorded here: either end may be given alone,
-- and no order between them is imposed.

CREATE OR REPLACE FUNCTION abc_GN_NIVEL_PRECIO(
    p_modo_abc                 integer,
    p_codigo_empresa           char(5),
    p_codigo_nivel_precio      char(5),
    p_descripcion_nivel_precio varchar(80) DEFAULT NULL,
    p_descripcion_corta_nivel  varchar(20) DEFAULT NULL,
    p_jerarquia_nivel          integer     DEFAULT NULL,
    p_cantidad_inicial         numeric     DEFAULT NULL,
    p_cantidad_final           numeric     DEFAULT NULL,
    p_estado_nivel_precio      char(1)     DEFAULT 'A')
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_codigo text := kvl_valida_codigo_catalogo(p_modo_abc, p_codigo_empresa, p_codigo_nivel_precio,
                                                'del nivel de precio');
BEGIN
    IF p_modo_abc = 2 THEN
        PERFORM 1 FROM GN_NIVEL_PRECIO
          WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_NIVEL_PRECIO = v_codigo
          FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'El nivel de precio que desea eliminar no existe';
        END IF;
        PERFORM kvl_rechaza_codigo_usado('el nivel de precio', ARRAY['CODIGO_NIVEL_PRECIO'], 'GN_NIVEL_PRECIO',
                                         p_codigo_empresa, v_codigo);
        DELETE FROM GN_NIVEL_PRECIO WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_NIVEL_PRECIO = v_codigo;
        RETURN;
    END IF;

    PERFORM kvl_valida_nivel_precio(p_descripcion_nivel_precio, p_descripcion_corta_nivel, p_jerarquia_nivel,
                                    p_cantidad_inicial, p_cantidad_final);

    -- Checked on adding too: a status no row may have is refused there, never replaced.
    IF p_modo_abc = 3 OR p_estado_nivel_precio IS NOT NULL THEN
        PERFORM kvl_valida_estado(p_estado_nivel_precio, 'del nivel de precio');
    END IF;
    IF p_modo_abc = 1 THEN
        INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO,
                                     DESCRIPCION_CORTA_NIVEL, JERARQUIA_NIVEL, CANTIDAD_INICIAL, CANTIDAD_FINAL,
                                     ESTADO_NIVEL_PRECIO)
        VALUES (p_codigo_empresa, v_codigo, p_descripcion_nivel_precio, nullif(p_descripcion_corta_nivel, ''),
                p_jerarquia_nivel, p_cantidad_inicial, p_cantidad_final, 'A')
        ON CONFLICT DO NOTHING;
        IF NOT FOUND THEN
            PERFORM kvl_rechaza_duplicado();
        END IF;
        RETURN;
    END IF;

    PERFORM 1 FROM GN_NIVEL_PRECIO
      WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_NIVEL_PRECIO = v_codigo
      FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El nivel de precio que desea modificar no existe';
    END IF;
    UPDATE GN_NIVEL_PRECIO
       SET DESCRIPCION_NIVEL_PRECIO = p_descripcion_nivel_precio,
           DESCRIPCION_CORTA_NIVEL  = nullif(p_descripcion_corta_nivel, ''),
           JERARQUIA_NIVEL          = p_jerarquia_nivel,
           CANTIDAD_INICIAL         = p_cantidad_inicial,
           CANTIDAD_FINAL           = p_cantidad_final,
           ESTADO_NIVEL_PRECIO      = p_estado_nivel_precio
     WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_NIVEL_PRECIO = v_codigo;
END $$;
