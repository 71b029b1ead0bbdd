-- The company checks of the central maintenance procedures; the checks shared with the store
-- database are in database/comun/funciones. database/README.md says how to use them.

-- The company a row belongs to must exist, whatever the mode: checked before any other code, so
-- the message names the company and not a catalogue of a company that is not there.
CREATE OR REPLACE FUNCTION kvl_valida_empresa(p_codigo_empresa text)
RETURNS void LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF kvl_es_invisible(p_codigo_empresa) THEN
        RAISE EXCEPTION 'Debe indicar la empresa';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM public.GN_EMPRESA WHERE CODIGO_EMPRESA = p_codigo_empresa) THEN
        RAISE EXCEPTION 'La empresa % no existe', rtrim(p_codigo_empresa);
    END IF;
END $$;

