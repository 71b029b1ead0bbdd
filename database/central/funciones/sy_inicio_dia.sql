-- The central start of day: the rows of a store's master-data files that need more than one plain
-- query, for the job that writes them (sync/SRV_Inicio_Dia.cpp). Company and branch come as values.

-- The branch's current price list: of the company's active lists assigned to the branch that start
-- no later than one day after now, the one that starts last; two that start the same day: the one
-- with the higher code, so that the prices and the parameter row name the same single list.
CREATE OR REPLACE FUNCTION SY_Lista_Precio_Vigente(p_empresa text, p_sucursal text)
RETURNS text LANGUAGE sql STABLE PARALLEL SAFE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT rtrim(E.CODIGO_LISTA)
    FROM GN_LISTA_PRECIO_ENC E
    JOIN GN_LISTA_PRECIO_SUCURSAL S ON S.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND S.CODIGO_LISTA = E.CODIGO_LISTA
    WHERE E.CODIGO_EMPRESA = p_empresa AND S.CODIGO_SUCURSAL = p_sucursal AND E.ESTADO_LISTA = 'A'
      AND E.FECHA_INI <= LOCALTIMESTAMP + interval '1 day'
    ORDER BY E.FECHA_INI DESC, E.CODIGO_LISTA DESC
    LIMIT 1
$$;

-- The price file: the lines with a price. One without stays out (a till must never sell for 0);
-- SY_Inicio_Dia_Precios_Omitidos counts them for the job log. The lines of the current list whose
-- product and product type exist, the price rounded to the type's price decimals; a line whose
-- rounded price would be NULL (no price, or a type without price decimals) is left out by those
-- two, so that each price is rounded once, not once to filter and again to write. The list found
-- once (a sub-select), not once per line; the codes compared as the key's type, so its index
-- serves. The char codes are cast to text, which drops their padding as rtrim does, in one pass
-- instead of two; the product's code, varchar, is trimmed. Plain SQL without SET clauses (its
-- names are schema-qualified), so the planner inlines it into the file's query. Inlined: the file's
-- copy reads the rows as they come, not from a stored result, and unsorted (the store loads them
-- whole into a table; sorting the list's lines took most of the file's time). Parallel safe, as
-- the functions it calls (they only read): the planner takes a function without the mark as unsafe
-- and runs the whole copy in one process even when it inlines the function, where marked the
-- server's workers join and round the list's lines between them.
CREATE OR REPLACE FUNCTION SY_Inicio_Dia_Precios(p_empresa text, p_sucursal text)
RETURNS TABLE (Expr1 text, Expr2 text, Expr3 text, Expr4 text, Expr5 text, Expr6 numeric)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT D.CODIGO_EMPRESA::pg_catalog.text, D.CODIGO_MONEDA::pg_catalog.text, pg_catalog.rtrim(D.CODIGO_PRODUCTO),
           D.CODIGO_UM::pg_catalog.text, D.CODIGO_NIVEL_PRECIO::pg_catalog.text,
           pg_catalog.round(D.PRECIO_VENTA, T.DECIMAL_EN_PRECIO)
    FROM public.GN_LISTA_PRECIO_DET D
    JOIN public.IN_PRODUCTO P ON P.CODIGO_EMPRESA = D.CODIGO_EMPRESA AND P.CODIGO_PRODUCTO = D.CODIGO_PRODUCTO
    JOIN public.IN_TIPO_PRODUCTO T ON T.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND T.CODIGO_TIPO_PROD = P.CODIGO_TIPO_PROD
    WHERE D.CODIGO_EMPRESA = p_empresa::pg_catalog.bpchar
      AND D.CODIGO_LISTA = (SELECT public.SY_Lista_Precio_Vigente(p_empresa, p_sucursal))::pg_catalog.bpchar
      AND D.PRECIO_VENTA IS NOT NULL AND T.DECIMAL_EN_PRECIO IS NOT NULL
$$;
-- The price file's lines before their filter, which the file no longer reads.
DROP FUNCTION IF EXISTS SY_Inicio_Dia_Lineas_Precio(text, text);

-- The lines the price file leaves out: those of the current list without a price (found through
-- the index of such lines, which is empty while the column forbids them) and those whose product
-- type has no price decimals (through the few such types and their products). Neither reads the
-- list's other lines, which the file's copy has read already.
CREATE OR REPLACE FUNCTION SY_Inicio_Dia_Precios_Omitidos(p_empresa text, p_sucursal text)
RETURNS bigint LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT (SELECT count(*)
            FROM GN_LISTA_PRECIO_DET D
            JOIN IN_PRODUCTO P ON P.CODIGO_EMPRESA = D.CODIGO_EMPRESA AND P.CODIGO_PRODUCTO = D.CODIGO_PRODUCTO
            JOIN IN_TIPO_PRODUCTO T ON T.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND T.CODIGO_TIPO_PROD = P.CODIGO_TIPO_PROD
            WHERE D.CODIGO_EMPRESA = p_empresa::bpchar
              AND D.CODIGO_LISTA = (SELECT SY_Lista_Precio_Vigente(p_empresa, p_sucursal))::bpchar
              AND D.PRECIO_VENTA IS NULL)
         + (SELECT count(*)
            FROM IN_TIPO_PRODUCTO T
            JOIN IN_PRODUCTO P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA AND P.CODIGO_TIPO_PROD = T.CODIGO_TIPO_PROD
            JOIN GN_LISTA_PRECIO_DET D ON D.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND D.CODIGO_PRODUCTO = P.CODIGO_PRODUCTO
            WHERE T.CODIGO_EMPRESA = p_empresa::bpchar AND T.DECIMAL_EN_PRECIO IS NULL
              AND D.CODIGO_LISTA = (SELECT SY_Lista_Precio_Vigente(p_empresa, p_sucursal))::bpchar
              AND D.PRECIO_VENTA IS NOT NULL)
$$;

-- Why the parameter row of a company's stores is withheld today, or Null: the company's invoicing
-- parameters name a VAT tax the company does not have, or none. A rate of 0 would have the tills
-- sell without VAT: the start of day goes without the parameter row, and the stores keep
-- yesterday's parameters and rate. Everything else of the start of day goes as every day.
CREATE OR REPLACE FUNCTION SY_Inicio_Dia_Parametro_Retenido(p_empresa text)
RETURNS text LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT CASE WHEN coalesce(rtrim(F.IMPUESTO_IVA), '') = ''
                THEN format('La empresa %s no tiene impuesto de IVA en sus parámetros de facturación: no se generan los '
                            'parámetros de sus tiendas, que conservan su porcentaje de IVA anterior', rtrim(p_empresa))
                ELSE format('El impuesto de IVA %s de los parámetros de facturación de la empresa %s no existe: no se generan '
                            'los parámetros de sus tiendas, que conservan su porcentaje de IVA anterior', rtrim(F.IMPUESTO_IVA),
                            rtrim(p_empresa)) END
      FROM FA_PARAMETRO F
     WHERE F.CODIGO_EMPRESA = p_empresa::bpchar
       AND NOT EXISTS (SELECT 1 FROM GN_IMPUESTO I WHERE I.CODIGO_EMPRESA = F.CODIGO_EMPRESA
                                                    AND I.CODIGO_IMPUESTO = F.IMPUESTO_IVA)
$$;

-- The store's parameter row: company, branch, the company's VAT rate, whether the current list's
-- prices include VAT, and the inventory, general and invoicing parameters; no row unless the
-- company has the branch and all three parameter rows. A VAT tax the invoicing parameters name and
-- the company does not have fails the file, naming it (SY_Inicio_Dia_Parametro_Retenido): a rate
-- of 0 would have the tills sell without VAT.
CREATE OR REPLACE FUNCTION SY_Inicio_Dia_Parametro(p_empresa text, p_sucursal text)
RETURNS TABLE (Expr1 text, NOMBRE_EMPRESA text, NIT_EMPRESA text, Expr2 text, NOMBRE_SUCURSAL text,
               DIRECCION_SUCURSAL text, TELEFONO_SUCURSAL text, Expr3 numeric, Expr4 text, CODIGO_UTILIZA text,
               CANT_BASE_DE_PRECIO text, DEDUCE_PRECIO_UM text, Expr5 text, Expr6 text, Expr7 text,
               PORCENTAJE_DEVOLUCION numeric, DATOS_TC_OPCIONAL text)
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_retenido text := SY_Inicio_Dia_Parametro_Retenido(p_empresa);
BEGIN
    IF v_retenido IS NOT NULL THEN
        RAISE EXCEPTION '%', v_retenido;
    END IF;
    RETURN QUERY
    SELECT rtrim(E.CODIGO_EMPRESA), E.NOMBRE_EMPRESA::text, E.NIT_EMPRESA::text, rtrim(S.CODIGO_SUCURSAL),
           S.NOMBRE_SUCURSAL::text, S.DIRECCION_SUCURSAL::text, S.TELEFONO_SUCURSAL::text,
           round((SELECT I2.PORCENTAJE_IMPUESTO FROM GN_IMPUESTO I2
                  WHERE I2.CODIGO_EMPRESA = F.CODIGO_EMPRESA AND I2.CODIGO_IMPUESTO = F.IMPUESTO_IVA), 3),
           (SELECT L.IVA_EN_PRECIO::text FROM GN_LISTA_PRECIO_ENC L
            WHERE L.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND L.CODIGO_LISTA = SY_Lista_Precio_Vigente(p_empresa, p_sucursal)),
           I.CODIGO_UTILIZA::text, I.CANT_BASE_DE_PRECIO::text, I.DEDUCE_PRECIO_UM::text, rtrim(I.UNIDAD_MEDIDA_ST),
           rtrim(G.MONEDA_BASE), rtrim(G.MONEDA_DOLAR), round(coalesce(F.PORCENTAJE_DEVOLUCION, 0), 3),
           F.DATOS_TC_OPCIONAL::text
    FROM GN_EMPRESA E
    JOIN GN_SUCURSAL S ON S.CODIGO_EMPRESA = E.CODIGO_EMPRESA
    JOIN IN_PARAMETRO I ON I.CODIGO_EMPRESA = E.CODIGO_EMPRESA
    JOIN GN_PARAMETRO G ON G.CODIGO_EMPRESA = E.CODIGO_EMPRESA
    JOIN FA_PARAMETRO F ON F.CODIGO_EMPRESA = E.CODIGO_EMPRESA
    WHERE E.CODIGO_EMPRESA = p_empresa AND S.CODIGO_SUCURSAL = p_sucursal;
END $$;

-- The ids of a store's end-of-day batches the centre has consolidated within the last 90 days, for
-- the ACUSE lines of that store's start of day: a store sends again a batch the next start of day
-- does not name, and looks only at batches it prepared within the last 60 days, so every batch it
-- may send again, if consolidated at all, is named. The store is the branch the batch came from;
-- batches recorded without it are the branch's by the computer names of its points of sale (any
-- state: a till retired since still sent them). It runs as its caller: every login of the centre
-- reads the batch records and the points of sale, and it writes nothing.
CREATE OR REPLACE FUNCTION SY_Inicio_Dia_Acuses(p_empresa text, p_sucursal text)
RETURNS SETOF text LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT L.ID_LOTE
    FROM FA_LOTE_CONSOLIDADO L
    WHERE L.FECHA_CONSOLIDACION >= LOCALTIMESTAMP - interval '90 days'
      AND ((L.CODIGO_EMPRESA = p_empresa::bpchar AND L.CODIGO_SUCURSAL = p_sucursal::bpchar)
           OR ((L.CODIGO_EMPRESA IS NULL OR L.CODIGO_SUCURSAL IS NULL)
               AND L.NOMBRE_MAQUINA IN (SELECT P.NOMBRE_PC FROM GN_PUNTO_VENTA P
                                         WHERE P.CODIGO_EMPRESA = p_empresa::bpchar AND P.CODIGO_SUCURSAL = p_sucursal::bpchar)))
    GROUP BY L.ID_LOTE
    ORDER BY min(L.FECHA_CONSOLIDACION), L.ID_LOTE
$$;

-- The store's annulments the consolidation did not take within the last 90 days (the invoice
-- carries a return of the office), whose invoice the centre still holds posted, for the REPONE lines
-- of that store's start of day: "company|branch|series|number|moment of the annulment" (the moment
-- empty when the store sent none), by which the store posts its copy again. A later annulment of
-- the invoice (another moment) is not named. It runs as its caller and writes nothing.
CREATE OR REPLACE FUNCTION SY_Inicio_Dia_Reposiciones(p_empresa text, p_sucursal text)
RETURNS SETOF text LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT concat_ws('|', rtrim(R.CODIGO_EMPRESA), rtrim(R.CODIGO_SUCURSAL), rtrim(R.CODIGO_SERIE), R.NUMERO_FACTURA::text,
                     coalesce(to_char(R.FECHA_CANCELO, 'YYYY-MM-DD HH24:MI:SS'), ''))
    FROM FA_ANULACION_TIENDA_RECHAZADA R
    JOIN FA_FACTURA_ENC F ON F.CODIGO_EMPRESA = R.CODIGO_EMPRESA AND F.CODIGO_SUCURSAL = R.CODIGO_SUCURSAL
                         AND F.CODIGO_SERIE = R.CODIGO_SERIE AND F.NUMERO_FACTURA = R.NUMERO_FACTURA
    WHERE R.CODIGO_EMPRESA = p_empresa::bpchar AND R.CODIGO_SUCURSAL = p_sucursal::bpchar
      AND R.FECHA_REGISTRO >= LOCALTIMESTAMP - interval '90 days' AND F.ESTADO_FACTURA = 'F'
    GROUP BY R.CODIGO_EMPRESA, R.CODIGO_SUCURSAL, R.CODIGO_SERIE, R.NUMERO_FACTURA, R.FECHA_CANCELO
    ORDER BY R.CODIGO_SERIE, R.NUMERO_FACTURA, R.FECHA_CANCELO
$$;

-- The store's invoices of the last 90 days the centre holds posted with a return not annulled (of
-- the office, or of the store's own vouchers), for the DEVUELTA lines of that store's start of day:
-- "company|branch|series|number". The till refuses to annul them: the centre would keep them posted.
-- It runs as its caller and writes nothing.
CREATE OR REPLACE FUNCTION SY_Inicio_Dia_Devueltas(p_empresa text, p_sucursal text)
RETURNS SETOF text LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT concat_ws('|', rtrim(F.CODIGO_EMPRESA), rtrim(F.CODIGO_SUCURSAL), rtrim(F.CODIGO_SERIE), F.NUMERO_FACTURA::text)
    FROM FA_FACTURA_ENC F
    WHERE F.CODIGO_EMPRESA = p_empresa::bpchar AND F.CODIGO_SUCURSAL = p_sucursal::bpchar
      AND F.ORIGEN_FACTURA = 'V' AND F.ESTADO_FACTURA = 'F' AND F.FECHA_FACTURA >= current_date - 90
      AND EXISTS (SELECT 1 FROM FA_DEVOLUCION_ENC D
                   WHERE D.CODIGO_EMPRESA = F.CODIGO_EMPRESA AND D.FACTURA_SUCURSAL = F.CODIGO_SUCURSAL
                     AND D.FACTURA_SERIE = F.CODIGO_SERIE AND D.FACTURA_NUMERO = F.NUMERO_FACTURA AND D.ESTADO_DEVOLUCION <> 'X')
    ORDER BY F.CODIGO_SERIE, F.NUMERO_FACTURA
$$;

-- The rows of a store's range file as SY_Inicio_Dia_Rangos_Enviados receives them, of that store.
CREATE OR REPLACE FUNCTION sy_rangos_del_archivo(p_empresa text, p_sucursal text, p_rangos jsonb)
RETURNS TABLE (CODIGO_SERIE char(3), SECUENCIA integer, NUMERO_INI numeric, NUMERO_FIN numeric, AVISO_CANT_FALTA numeric,
               NUMERO_AUTORIZACION text)
LANGUAGE sql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT r.serie::char(3), r.secuencia, nullif(r.numero_ini, '')::numeric, nullif(r.numero_fin, '')::numeric,
           nullif(r.aviso, '')::numeric, r.autorizacion
      FROM jsonb_to_recordset(p_rangos) AS r(empresa text, sucursal text, serie text, secuencia integer, numero_ini text,
                                              numero_fin text, aviso text, autorizacion text)
     WHERE rtrim(r.empresa) = rtrim(p_empresa) AND rtrim(r.sucursal) = rtrim(p_sucursal)
$$;

-- Records what a store's start of day sent of its branch's ranges once its batch has gone:
-- p_rangos holds the rows of the range file as written (empresa, sucursal, serie, secuencia,
-- numero_ini, numero_fin, aviso, autorizacion, as text). A range the file no longer carries is
-- forgotten. The consolidation of the store's ranges compares the store's values with these.
CREATE OR REPLACE FUNCTION SY_Inicio_Dia_Rangos_Enviados(p_empresa text, p_sucursal text, p_rangos jsonb)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_valida_intercambio('Usted no posee acceso para registrar el inicio de día');
    IF jsonb_typeof(p_rangos) IS DISTINCT FROM 'array' THEN
        RAISE EXCEPTION 'Los rangos enviados a la tienda %/% no son una lista', rtrim(p_empresa), rtrim(p_sucursal);
    END IF;
    DELETE FROM public.GN_SERIE_CORRELATIVO_ENVIADO e
     WHERE e.CODIGO_EMPRESA = p_empresa::bpchar AND e.CODIGO_SUCURSAL = p_sucursal::bpchar
       AND NOT EXISTS (SELECT 1 FROM public.sy_rangos_del_archivo(p_empresa, p_sucursal, p_rangos) r
                        WHERE r.CODIGO_SERIE = e.CODIGO_SERIE AND r.SECUENCIA = e.SECUENCIA);
    INSERT INTO public.GN_SERIE_CORRELATIVO_ENVIADO AS e (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA,
                                                          NUMERO_INI, NUMERO_FIN, AVISO_CANT_FALTA, NUMERO_AUTORIZACION,
                                                          FECHA_ENVIO)
    SELECT p_empresa, p_sucursal, r.CODIGO_SERIE, r.SECUENCIA, r.NUMERO_INI, r.NUMERO_FIN, r.AVISO_CANT_FALTA,
           r.NUMERO_AUTORIZACION, LOCALTIMESTAMP(0)
      FROM public.sy_rangos_del_archivo(p_empresa, p_sucursal, p_rangos) r
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA) DO UPDATE
       SET NUMERO_INI = excluded.NUMERO_INI, NUMERO_FIN = excluded.NUMERO_FIN, AVISO_CANT_FALTA = excluded.AVISO_CANT_FALTA,
           NUMERO_AUTORIZACION = excluded.NUMERO_AUTORIZACION, FECHA_ENVIO = excluded.FECHA_ENVIO;
END $$;

-- Records what one start-of-day batch (p_id_lote, dated p_fecha_lote) sent a store once it has
-- gone: p_series holds the rows of its series file (empresa, sucursal, serie, tipo) and p_rangos
-- those of its range file (as SY_Inicio_Dia_Rangos_Enviados takes them), both as text. A store's
-- end of day names the start of day it had loaded, and the consolidation judges its invoices'
-- numbers and its ranges against what that batch sent. Batches sent more than 90 days ago are
-- forgotten. Runs as the owner for the daily exchange's logins alone.
CREATE OR REPLACE FUNCTION SY_Inicio_Dia_Lote_Enviado(p_empresa text, p_sucursal text, p_id_lote text, p_fecha_lote timestamp,
                                                      p_series jsonb, p_rangos jsonb)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_valida_intercambio('Usted no posee acceso para registrar el inicio de día');
    IF p_id_lote IS NULL OR btrim(p_id_lote) = '' THEN
        RAISE EXCEPTION 'Debe indicar el lote de inicio de día';
    END IF;
    IF jsonb_typeof(p_series) IS DISTINCT FROM 'array' OR jsonb_typeof(p_rangos) IS DISTINCT FROM 'array' THEN
        RAISE EXCEPTION 'Las series y los rangos enviados a la tienda %/% no son listas', rtrim(p_empresa), rtrim(p_sucursal);
    END IF;
    DELETE FROM public.GN_INICIO_DIA_LOTE WHERE FECHA_ENVIO < LOCALTIMESTAMP(0) - interval '90 days';
    DELETE FROM public.GN_INICIO_DIA_LOTE
     WHERE CODIGO_EMPRESA = p_empresa::bpchar AND CODIGO_SUCURSAL = p_sucursal::bpchar AND ID_LOTE = p_id_lote;
    INSERT INTO public.GN_INICIO_DIA_LOTE (CODIGO_EMPRESA, CODIGO_SUCURSAL, ID_LOTE, FECHA_LOTE)
    VALUES (p_empresa, p_sucursal, p_id_lote, p_fecha_lote);
    INSERT INTO public.GN_INICIO_DIA_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, ID_LOTE, CODIGO_SERIE, TIPO_CORRELATIVO)
    SELECT DISTINCT ON (r.serie::char(3)) p_empresa, p_sucursal, p_id_lote, r.serie::char(3), nullif(rtrim(r.tipo), '')::char(1)
      FROM jsonb_to_recordset(p_series) AS r(empresa text, sucursal text, serie text, tipo text)
     WHERE rtrim(r.empresa) = rtrim(p_empresa) AND rtrim(r.sucursal) = rtrim(p_sucursal) AND coalesce(rtrim(r.serie), '') <> '';
    INSERT INTO public.GN_INICIO_DIA_RANGO (CODIGO_EMPRESA, CODIGO_SUCURSAL, ID_LOTE, CODIGO_SERIE, SECUENCIA, NUMERO_INI,
                                            NUMERO_FIN, AVISO_CANT_FALTA, NUMERO_AUTORIZACION)
    SELECT DISTINCT ON (r.CODIGO_SERIE, r.SECUENCIA) p_empresa, p_sucursal, p_id_lote, r.CODIGO_SERIE, r.SECUENCIA,
           r.NUMERO_INI, r.NUMERO_FIN, r.AVISO_CANT_FALTA, r.NUMERO_AUTORIZACION
      FROM public.sy_rangos_del_archivo(p_empresa, p_sucursal, p_rangos) r
     WHERE r.SECUENCIA IS NOT NULL;
END $$;
