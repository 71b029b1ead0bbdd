-- The invoice series and their authorised number ranges, kept alike at the centre
-- (GN_SERIE_CORRELATIVO under GN_SERIE) and in the stores (PV_SERIE_CORRELATIVO under PV_SERIE).
-- p_familia names the tables ('GN' or 'PV').

CREATE OR REPLACE FUNCTION kvl_valida_familia_serie(p_familia text) RETURNS void
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_familia IS NULL OR p_familia NOT IN ('GN', 'PV') THEN
        RAISE EXCEPTION 'Familia de series no válida: %', p_familia;
    END IF;
END $$;

-- The description and numbering type of a series as they are stored.
CREATE OR REPLACE FUNCTION kvl_valida_serie(INOUT p_descripcion_serie text, INOUT p_tipo_correlativo text)
LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    p_descripcion_serie := kvl_valida_texto(p_descripcion_serie, 'la descripción de la serie');
    IF length(p_descripcion_serie) > 80 THEN
        RAISE EXCEPTION 'La descripción de la serie no puede tener más de 80 caracteres';
    END IF;
    p_tipo_correlativo := kvl_valida_opcion(p_tipo_correlativo, ARRAY['A', 'T', 'M'], NULL,
                                            'El tipo de correlativo debe ser A (automático), T (automático - ticket) o M (manual)');
END $$;

-- Deletes a series (its code and branch already in their one form). A series with ranges in use
-- or closed, or that a point of sale or a document names, is not deleted; the form deletes its
-- unused ranges first, in the same transaction.
CREATE OR REPLACE FUNCTION kvl_elimina_serie(p_familia text, p_codigo_empresa char(5), p_codigo_sucursal text,
                                             p_codigo_serie text)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_series text := lower(p_familia) || '_serie';
    v_existe boolean;
    v_tabla  text;
BEGIN
    PERFORM kvl_valida_familia_serie(p_familia);
    EXECUTE format('SELECT true FROM %I WHERE CODIGO_EMPRESA = $1 AND CODIGO_SUCURSAL = $2::bpchar AND CODIGO_SERIE = $3::bpchar'
                   ' FOR UPDATE', v_series)
       INTO v_existe USING p_codigo_empresa, p_codigo_sucursal, p_codigo_serie;
    IF v_existe IS NULL THEN
        RAISE EXCEPTION 'La serie que desea eliminar no existe';
    END IF;
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I WHERE CODIGO_EMPRESA = $1 AND CODIGO_SUCURSAL = $2::bpchar'
                   ' AND CODIGO_SERIE = $3::bpchar AND ESTADO_CORRELATIVO <> ''P'')', v_series || '_correlativo')
       INTO v_existe USING p_codigo_empresa, p_codigo_sucursal, p_codigo_serie;
    IF v_existe THEN
        RAISE EXCEPTION 'No se puede eliminar la serie %: tiene rangos de correlativos en uso o cerrados', p_codigo_serie;
    END IF;
    v_tabla := kvl_tabla_que_usa('CODIGO_SERIE', v_series, p_codigo_empresa, p_codigo_serie, 'CODIGO_SUCURSAL', p_codigo_sucursal);
    IF v_tabla IS NOT NULL THEN
        RAISE EXCEPTION 'No se puede eliminar la serie %, está siendo utilizada en la tabla %', p_codigo_serie, v_tabla;
    END IF;
    EXECUTE format('DELETE FROM %I WHERE CODIGO_EMPRESA = $1 AND CODIGO_SUCURSAL = $2::bpchar AND CODIGO_SERIE = $3::bpchar',
                   v_series)
       USING p_codigo_empresa, p_codigo_sucursal, p_codigo_serie;
END $$;

-- Writes range p_secuencia of a series, added when its SECUENCIA is new and changed when it
-- exists, whatever the mode (p_modo_abc 1 add or 3 modify); the authorisation number is read by the
-- family's function that the table's unique index uses. A range is whole
-- numbers with its first not above its last, a last number used that is Null (unused) or inside
-- it, no number shared with another range of the series, and an authorisation granted to no other
-- range; a range already in use keeps its bounds and its state.
CREATE OR REPLACE FUNCTION kvl_graba_rango_correlativo(
    p_familia             text,
    p_modo_abc            integer,
    p_codigo_empresa      char(5),
    p_codigo_sucursal     text,
    p_codigo_serie        text,
    p_secuencia           integer,
    p_numero_ini          numeric,
    p_numero_fin          numeric,
    p_numero_act          numeric,
    p_aviso_cant_falta    numeric,
    p_numero_autorizacion text,
    p_estado_correlativo  text)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_series    text;
    v_rangos    text;
    v_lee       text;
    v_largo     integer;
    v_sucursal  text;
    v_serie     text;
    v_en_uso    boolean;
    v_otro      integer;
    v_numero    text;
    v_duplicada text;
BEGIN
    PERFORM kvl_valida_familia_serie(p_familia);
    v_series := lower(p_familia) || '_serie';
    v_rangos := lower(p_familia) || '_serie_correlativo';
    v_lee := lower(p_familia) || '_numero_autorizacion';
    PERFORM kvl_valida_modo(p_modo_abc);
    IF p_modo_abc = 2 THEN
        RAISE EXCEPTION 'Modo de mantenimiento no válido: 2';
    END IF;
    PERFORM kvl_valida_administrador();
    PERFORM kvl_valida_empresa(p_codigo_empresa);
    v_sucursal := kvl_normaliza_codigo(p_codigo_sucursal, 'de la sucursal');
    v_serie := kvl_normaliza_codigo(p_codigo_serie, 'de la serie', 3);
    -- The series is held until the end of the transaction, so two saves of its ranges meet here
    -- and each sees the other's ranges when it checks for overlaps.
    EXECUTE format('SELECT true FROM %I WHERE CODIGO_EMPRESA = $1 AND CODIGO_SUCURSAL = $2::bpchar'
                   ' AND CODIGO_SERIE = $3::bpchar FOR UPDATE', v_series)
       INTO v_en_uso USING p_codigo_empresa, v_sucursal, v_serie;
    IF v_en_uso IS NULL THEN
        RAISE EXCEPTION 'La serie % no existe en la sucursal %', v_serie, v_sucursal;
    END IF;
    IF p_secuencia IS NULL OR p_secuencia < 1 THEN
        RAISE EXCEPTION 'La secuencia del rango debe ser un número mayor que cero';
    END IF;
    IF p_numero_ini IS NULL OR p_numero_fin IS NULL THEN
        RAISE EXCEPTION 'Debe ingresar el número inicial y el número final del rango';
    END IF;
    PERFORM kvl_valida_numero(p_numero_ini, 'el número inicial del rango');
    PERFORM kvl_valida_numero(p_numero_fin, 'el número final del rango');
    PERFORM kvl_valida_numero(p_numero_act, 'el último correlativo del rango');
    PERFORM kvl_valida_numero(p_aviso_cant_falta, 'la alerta del rango');
    IF p_numero_ini <> trunc(p_numero_ini) OR p_numero_fin <> trunc(p_numero_fin) OR p_numero_ini < 1
       OR p_numero_fin > 9999999999 THEN
        RAISE EXCEPTION 'Los números del rango deben ser enteros entre 1 y 9999999999';
    END IF;
    IF p_numero_ini > p_numero_fin THEN
        RAISE EXCEPTION 'El número inicial % no puede ser mayor que el número final %', p_numero_ini, p_numero_fin;
    END IF;
    p_numero_act := nullif(p_numero_act, 0);
    IF p_numero_act IS NOT NULL AND (p_numero_act <> trunc(p_numero_act) OR p_numero_act NOT BETWEEN p_numero_ini AND p_numero_fin) THEN
        RAISE EXCEPTION 'El último correlativo % debe estar entre % y %', p_numero_act, p_numero_ini, p_numero_fin;
    END IF;
    p_aviso_cant_falta := coalesce(p_aviso_cant_falta, 0);
    IF p_aviso_cant_falta < 0 OR p_aviso_cant_falta <> trunc(p_aviso_cant_falta) OR p_aviso_cant_falta > 9999999999 THEN
        RAISE EXCEPTION 'La alerta debe ser un número entero no negativo';
    END IF;
    p_estado_correlativo := kvl_valida_opcion(p_estado_correlativo, ARRAY['P', 'A', 'C'], 'P',
                                              'El estado del rango debe ser P, A o C');
    p_numero_autorizacion := kvl_valida_texto(p_numero_autorizacion, 'la autorización del rango');
    EXECUTE format('SELECT %I($1)', v_lee) INTO v_numero USING p_numero_autorizacion;
    SELECT character_maximum_length INTO v_largo FROM information_schema.columns
     WHERE table_schema = 'public' AND table_name = v_rangos AND column_name = 'numero_autorizacion';
    IF v_numero = '' OR length(p_numero_autorizacion) > v_largo THEN
        RAISE EXCEPTION 'Ingrese correctamente la autorización del rango';
    END IF;

    EXECUTE format('SELECT ESTADO_CORRELATIVO <> ''P'' OR NUMERO_ACT IS NOT NULL FROM %I'
                   ' WHERE CODIGO_EMPRESA = $1 AND CODIGO_SUCURSAL = $2::bpchar AND CODIGO_SERIE = $3::bpchar'
                   '   AND SECUENCIA = $4 AND (NUMERO_INI <> $5 OR NUMERO_FIN <> $6)', v_rangos)
       INTO v_en_uso USING p_codigo_empresa, v_sucursal, v_serie, p_secuencia, p_numero_ini, p_numero_fin;
    IF v_en_uso THEN
        RAISE EXCEPTION 'El rango % ya está en uso, no se pueden cambiar sus números inicial y final', p_secuencia;
    END IF;
    EXECUTE format('SELECT SECUENCIA FROM %I'
                   ' WHERE CODIGO_EMPRESA = $1 AND CODIGO_SUCURSAL = $2::bpchar AND CODIGO_SERIE = $3::bpchar'
                   '   AND SECUENCIA <> $4 AND NUMERO_INI <= $6 AND NUMERO_FIN >= $5 ORDER BY SECUENCIA LIMIT 1', v_rangos)
       INTO v_otro USING p_codigo_empresa, v_sucursal, v_serie, p_secuencia, p_numero_ini, p_numero_fin;
    IF v_otro IS NOT NULL THEN
        RAISE EXCEPTION 'El rango de % a % se traslapa con el rango de la secuencia %', p_numero_ini, p_numero_fin, v_otro;
    END IF;
    v_duplicada := format('Se detectó que la autorización: %s, está regitrada en otra secuencia de correlativos. '
                          'NO ES POSIBLE REGISTRAR LA INFORMACION.', v_numero);
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I WHERE %I(NUMERO_AUTORIZACION) = $1'
                   '   AND (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA)'
                   '       IS DISTINCT FROM ($2, $3::bpchar, $4::bpchar, $5))', v_rangos, v_lee)
       INTO v_en_uso USING v_numero, p_codigo_empresa, v_sucursal, v_serie, p_secuencia;
    IF v_en_uso THEN
        RAISE EXCEPTION '%', v_duplicada;
    END IF;

    BEGIN
        -- The series is locked: nobody adds this SECUENCIA between the two statements.
        EXECUTE format('UPDATE %I SET NUMERO_INI = $5, NUMERO_FIN = $6, NUMERO_ACT = $7, AVISO_CANT_FALTA = $8,'
                       '       NUMERO_AUTORIZACION = $9,'
                       '       ESTADO_CORRELATIVO = CASE ESTADO_CORRELATIVO WHEN ''A'' THEN ''A'' ELSE $10 END'
                       ' WHERE CODIGO_EMPRESA = $1 AND CODIGO_SUCURSAL = $2::bpchar AND CODIGO_SERIE = $3::bpchar'
                       '   AND SECUENCIA = $4', v_rangos)
           USING p_codigo_empresa, v_sucursal, v_serie, p_secuencia, p_numero_ini, p_numero_fin, p_numero_act,
                 p_aviso_cant_falta, p_numero_autorizacion, p_estado_correlativo;
        GET DIAGNOSTICS v_otro = ROW_COUNT;
        IF v_otro = 0 THEN
            EXECUTE format('INSERT INTO %I (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN,'
                           '                NUMERO_ACT, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO)'
                           ' VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)', v_rangos)
               USING p_codigo_empresa, v_sucursal, v_serie, p_secuencia, p_numero_ini, p_numero_fin, p_numero_act,
                     p_aviso_cant_falta, p_numero_autorizacion, p_estado_correlativo;
        END IF;
    EXCEPTION WHEN unique_violation THEN
        -- Another session granted the same authorisation meanwhile.
        RAISE EXCEPTION '%', v_duplicada;
    END;
END $$;

-- The number an invoice of a series takes, the series' ranges locked until the end of the
-- transaction (two invoicings on one series wait for each other). p_tipo says how: A or T, the
-- database numbers it, the first number after the last used of the first range still open that
-- no invoice of the series has, closing each range whose last number is given; R, a number typed
-- on a series with ranges (an office order invoiced on a ticket series), which must lie in a
-- range that is not closed and be new in the series; M, a manual series, which has no ranges: the
-- typed number needs only be new in the series. Both kinds of database number with
-- kvl_numero_factura, on their own ranges and invoices through the views of kvl_base_vistas.sql,
-- so each session plans its statements once.

-- The number typed for an invoice of a manual series.
CREATE OR REPLACE FUNCTION kvl_numero_manual(p_numero_factura text)
RETURNS numeric LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF kvl_es_invisible(p_numero_factura) THEN
        RAISE EXCEPTION 'Se detectó que la serie que ha especificado maneja MANUALMENTE el correlativo de factura, POR FAVOR INGRESE EL NUMERO DE FACTURA A GENERAR';
    END IF;
    IF btrim(p_numero_factura) !~ '^[0-9]{1,10}$' OR btrim(p_numero_factura)::numeric = 0 THEN
        RAISE EXCEPTION 'El número de la factura debe ser un número entero entre 1 y 9999999999';
    END IF;
    RETURN btrim(p_numero_factura)::numeric;
END $$;

-- A typed number of series p_codigo_serie may be given when no invoice of the series has it
-- (p_usado) and, unless the series is manual (p_tipo M), a range holds it (p_numero_ini and
-- p_numero_fin; Null: none) that is not closed (p_estado).
DROP FUNCTION IF EXISTS kvl_valida_numero_manual(numeric, text, numeric, numeric, char, boolean);
CREATE OR REPLACE FUNCTION kvl_valida_numero_manual(
    p_numero       numeric,
    p_codigo_serie text,
    p_tipo         char(1),
    p_numero_ini   numeric,
    p_numero_fin   numeric,
    p_estado       char(1),
    p_usado        boolean)
RETURNS void LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF p_tipo <> 'M' AND p_numero_ini IS NULL THEN
        RAISE EXCEPTION 'El número % no está en ningún rango autorizado de la serie %', p_numero, rtrim(p_codigo_serie);
    ELSIF p_tipo <> 'M' AND p_estado = 'C' THEN
        RAISE EXCEPTION 'El rango autorizado de % a % de la serie % está agotado o cerrado', p_numero_ini, p_numero_fin,
            rtrim(p_codigo_serie);
    ELSIF p_usado THEN
        RAISE EXCEPTION 'La factura % ya existe en la serie %, ingrese otro número', p_numero, rtrim(p_codigo_serie);
    END IF;
END $$;

DROP FUNCTION IF EXISTS kvl_numero_factura(text, char, char, char, char, text);

CREATE OR REPLACE FUNCTION kvl_numero_factura(
    p_codigo_empresa  char(5),
    p_codigo_sucursal char(5),
    p_codigo_serie    char(3),
    p_tipo            char(1),
    p_numero_factura  text)
RETURNS numeric LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    r           record;
    v_numero    numeric;
    v_secuencia integer;
    v_ini       numeric;
    v_fin       numeric;
    v_estado    char(1);
BEGIN
    PERFORM count(*) FROM (SELECT 1 FROM KVL_SERIE_CORRELATIVO
                            WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
                              AND CODIGO_SERIE = p_codigo_serie
                            ORDER BY SECUENCIA FOR UPDATE) t;
    IF p_tipo IN ('M', 'R') THEN
        v_numero := kvl_numero_manual(p_numero_factura);
        IF p_tipo = 'R' THEN
            SELECT SECUENCIA, NUMERO_INI, NUMERO_FIN, ESTADO_CORRELATIVO INTO v_secuencia, v_ini, v_fin, v_estado
              FROM KVL_SERIE_CORRELATIVO
             WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal AND CODIGO_SERIE = p_codigo_serie
               AND v_numero BETWEEN NUMERO_INI AND NUMERO_FIN;
        END IF;
        PERFORM kvl_valida_numero_manual(v_numero, p_codigo_serie, p_tipo, v_ini, v_fin, v_estado,
                                         EXISTS (SELECT 1 FROM KVL_FACTURA_NUMERO
                                                  WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
                                                    AND CODIGO_SERIE = p_codigo_serie
                                                    AND NUMERO_FACTURA = v_numero));
        -- A manual series found no range: nothing to advance.
        UPDATE KVL_SERIE_CORRELATIVO SET NUMERO_ACT = greatest(coalesce(NUMERO_ACT, v_numero), v_numero), ESTADO_CORRELATIVO = 'A'
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal AND CODIGO_SERIE = p_codigo_serie
           AND SECUENCIA = v_secuencia;
        RETURN v_numero;
    END IF;

    FOR r IN SELECT SECUENCIA, NUMERO_INI, NUMERO_FIN, NUMERO_ACT FROM KVL_SERIE_CORRELATIVO
              WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal AND CODIGO_SERIE = p_codigo_serie
                AND ESTADO_CORRELATIVO <> 'C'
              ORDER BY SECUENCIA LOOP
        v_numero := coalesce(r.NUMERO_ACT, r.NUMERO_INI - 1) + 1;
        -- Numbers typed on invoices of the series, which the range does not count yet, are passed.
        WHILE v_numero <= r.NUMERO_FIN
              AND EXISTS (SELECT 1 FROM KVL_FACTURA_NUMERO
                           WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
                             AND CODIGO_SERIE = p_codigo_serie
                             AND NUMERO_FACTURA = v_numero) LOOP
            v_numero := v_numero + 1;
        END LOOP;
        -- A range with no number left is closed as it stands; the one that gives its last closes.
        UPDATE KVL_SERIE_CORRELATIVO
           SET NUMERO_ACT = CASE WHEN v_numero <= NUMERO_FIN THEN v_numero ELSE NUMERO_ACT END,
               ESTADO_CORRELATIVO = CASE WHEN v_numero < NUMERO_FIN THEN 'A' ELSE 'C' END
         WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal AND CODIGO_SERIE = p_codigo_serie
           AND SECUENCIA = r.SECUENCIA;
        IF v_numero <= r.NUMERO_FIN THEN
            RETURN v_numero;
        END IF;
    END LOOP;
    RAISE EXCEPTION 'La serie % no tiene números autorizados disponibles, IMPOSIBLE GENERAR LA FACTURA', rtrim(p_codigo_serie);
END $$;

-- Who numbers the invoices of a series of a branch: its tills when a point of sale of the branch
-- names the series, the central office when none does; never both, or the office and a till would
-- give the same number. A series handed from a till to another or to the office changes hands with
-- the point of sale's row; the invoices already made in it stay as they are. In PL/pgSQL, whose
-- plan lasts the session: a SQL function holding a subquery is not taken into its caller, and was
-- planned again at every invoice.
CREATE OR REPLACE FUNCTION kvl_serie_de_cajas(p_codigo_empresa char(5), p_codigo_sucursal char(5), p_codigo_serie char(3))
RETURNS boolean LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN EXISTS (SELECT 1 FROM public.KVL_PUNTO_VENTA
                    WHERE CODIGO_EMPRESA = p_codigo_empresa AND CODIGO_SUCURSAL = p_codigo_sucursal
                      AND CODIGO_SERIE = p_codigo_serie);
END $$;

-- The refusal of numbering an invoice of the series by p_quien ('C' the central office, 'V' a
-- till of the branch), Null when the series is its to number. The screens ask it before they
-- offer to invoice; kvl_valida_serie_numera raises it.
-- Every invoice asks it: it sets no search path and names what is not built in by its schema.
CREATE OR REPLACE FUNCTION kvl_serie_rechazo(p_codigo_empresa char(5), p_codigo_sucursal text, p_codigo_serie text,
                                             p_quien char(1))
RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_cajas boolean := public.kvl_serie_de_cajas(p_codigo_empresa, pg_catalog.rtrim(p_codigo_sucursal)::pg_catalog.bpchar,
                                                 pg_catalog.rtrim(p_codigo_serie)::pg_catalog.bpchar);
BEGIN
    IF p_quien OPERATOR(pg_catalog.=) 'C' AND v_cajas THEN
        RETURN pg_catalog.format('La serie %s de la sucursal %s es de un punto de venta: sus facturas llegan solo con el fin de día de la tienda',
                                 pg_catalog.rtrim(p_codigo_serie), pg_catalog.rtrim(p_codigo_sucursal));
    ELSIF p_quien OPERATOR(pg_catalog.=) 'V' AND NOT v_cajas THEN
        RETURN pg_catalog.format('La serie %s no es de ningún punto de venta de la sucursal %s: la numera la oficina central, IMPOSIBLE GENERAR LA FACTURA',
                                 pg_catalog.rtrim(p_codigo_serie), pg_catalog.rtrim(p_codigo_sucursal));
    ELSIF p_quien IS NULL OR p_quien NOT IN ('C', 'V') THEN
        RAISE EXCEPTION 'Quien numera la serie debe ser C (la oficina central) o V (un punto de venta)';
    END IF;
    RETURN NULL;
END $$;

CREATE OR REPLACE FUNCTION kvl_valida_serie_numera(p_codigo_empresa char(5), p_codigo_sucursal text, p_codigo_serie text,
                                                   p_quien char(1))
RETURNS void LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_rechazo text := public.kvl_serie_rechazo(p_codigo_empresa, p_codigo_sucursal, p_codigo_serie, p_quien);
BEGIN
    IF v_rechazo IS NOT NULL THEN
        RAISE EXCEPTION '%', v_rechazo;
    END IF;
END $$;
