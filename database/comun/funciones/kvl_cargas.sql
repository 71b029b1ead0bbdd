-- The loads of the daily exchange: the first row of a file that a table's rules refuse, named by
-- the file's line and said in Spanish, instead of the server's own text for the rule.

-- A value as a refusal shows it: quoted, cut to 40 characters.
CREATE OR REPLACE FUNCTION kvl_carga_valor(p_valor text)
RETURNS text LANGUAGE sql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT CASE WHEN p_valor IS NULL THEN '(vacío)'
                WHEN length(p_valor) > 40 THEN '"' || left(p_valor, 40) || '..." (' || length(p_valor) || ' caracteres)'
                ELSE '"' || p_valor || '"' END
$$;

-- The first row p_consulta gives that a rule of p_tabla refuses: p_consulta answers the rows as
-- they would be written, first the columns p_columnas (the table's names) and then the file line
-- each row came from. Only the rules whose columns the rows carry are looked at: every CHECK rule
-- when p_restriccion is null (one scan), else the rule of that name, which may also be a unique
-- key (the later row of a repeated key) or a foreign key (a row naming what the other table does
-- not have). p_parametro is $1 of p_consulta. Null line and reason when no row is refused.
CREATE OR REPLACE FUNCTION kvl_carga_fila_rechazada(p_tabla regclass, p_consulta text, p_columnas text[],
                                                    p_restriccion text DEFAULT NULL, p_parametro jsonb DEFAULT NULL,
                                                    OUT linea integer, OUT motivo text)
LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_columnas text[] := (SELECT array_agg(lower(btrim(x))) FROM unnest(p_columnas) x);
    v_tabla    text := (SELECT upper(relname) FROM pg_class WHERE oid = p_tabla);
    v_filas    text;
    v_casos    text := '';
    v_donde    text := '';
    v_valores  text;
    v_sql      text;
    c          record;
BEGIN
    v_filas := format('(%s) AS s(%s, linea_archivo__)', p_consulta,
                      (SELECT string_agg(quote_ident(x), ', ') FROM unnest(v_columnas) x));
    FOR c IN
        SELECT k.conname::text AS nombre, k.contype AS tipo, k.confrelid, k.confkey,
               pg_get_expr(k.conbin, k.conrelid) AS expresion,
               array_agg(a.attname::text ORDER BY u.n) AS columnas
          FROM pg_constraint k
         CROSS JOIN LATERAL unnest(k.conkey) WITH ORDINALITY AS u(attnum, n)
          JOIN pg_attribute a ON a.attrelid = k.conrelid AND a.attnum = u.attnum
         WHERE k.conrelid = p_tabla
           AND CASE WHEN p_restriccion IS NULL THEN k.contype = 'c' ELSE k.conname = p_restriccion END
         GROUP BY k.oid, k.conname, k.contype, k.confrelid, k.confkey, k.conbin, k.conrelid
         ORDER BY k.conname
    LOOP
        CONTINUE WHEN NOT (SELECT array_agg(lower(x)) FROM unnest(c.columnas) x) <@ v_columnas;
        v_valores := (SELECT string_agg(format('%L || '' = '' || public.kvl_carga_valor(s.%I::text)', upper(x), lower(x)),
                                        ' || '', '' || ')
                        FROM unnest(c.columnas) x);
        IF c.tipo = 'c' THEN
            -- A rule holds unless it is false: a null passes, as in the table.
            v_casos := v_casos || format(' WHEN (%s) IS FALSE THEN format(%L, %s)', c.expresion,
                                         'la tabla ' || v_tabla || ' rechaza la fila por la regla ' || c.nombre || ' (%s)', v_valores);
            v_donde := v_donde || CASE WHEN v_donde = '' THEN '' ELSE ' OR ' END || format('(%s) IS FALSE', c.expresion);
        ELSIF c.tipo IN ('u', 'p') THEN
            v_sql := format('SELECT s.linea_archivo__, format(%L, %s) FROM (SELECT s.*, row_number() OVER (PARTITION BY %s '
                            'ORDER BY s.linea_archivo__) AS n__ FROM %s) s WHERE n__ > 1 ORDER BY 1 LIMIT 1',
                            'la fila repite la llave de otra fila de la tabla ' || v_tabla || ' (%s)', v_valores,
                            (SELECT string_agg('s.' || quote_ident(lower(x)), ', ') FROM unnest(c.columnas) x), v_filas);
        ELSIF c.tipo = 'f' THEN
            v_sql := format('SELECT s.linea_archivo__, format(%L, %s) FROM %s WHERE %s AND NOT EXISTS (SELECT 1 FROM %s r WHERE %s) '
                            'ORDER BY 1 LIMIT 1',
                            'la fila nombra un registro que la tabla ' || (SELECT upper(relname) FROM pg_class WHERE oid = c.confrelid)
                                || ' no tiene (%s)', v_valores, v_filas,
                            (SELECT string_agg(format('s.%I IS NOT NULL', lower(x)), ' AND ') FROM unnest(c.columnas) x),
                            c.confrelid::regclass,
                            (SELECT string_agg(format('r.%I = s.%I', a.attname, lower(c.columnas[u.n])), ' AND ')
                               FROM unnest(c.confkey) WITH ORDINALITY AS u(attnum, n)
                               JOIN pg_attribute a ON a.attrelid = c.confrelid AND a.attnum = u.attnum));
        END IF;
    END LOOP;
    IF v_casos <> '' THEN
        v_sql := format('SELECT s.linea_archivo__, CASE%s END FROM %s WHERE %s ORDER BY 1 LIMIT 1', v_casos, v_filas, v_donde);
    END IF;
    IF v_sql IS NOT NULL THEN
        EXECUTE v_sql INTO linea, motivo USING p_parametro;
    END IF;
END $$;
