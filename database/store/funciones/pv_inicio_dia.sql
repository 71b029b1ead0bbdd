-- The store's start of day (KVL_SYNC, job PDV_Inicio_Dia): both functions run inside the job's one
-- transaction, so the tills read yesterday's copies until it commits, and a failure leaves them whole.

-- Empties the copies the start of day reloads, children before the rows they name. The clients
-- created or changed at the till and not yet sent (ACTUALIZAR_REGISTRO = 1) stay. Runs as the
-- tables' owner so that a location a document names may go too: the load brings it back before
-- the commit. Returns the current numbers the ranges had, which the load does not let go back.
CREATE OR REPLACE FUNCTION pv_inicio_dia_vacia()
RETURNS TABLE (r_empresa char(5), r_sucursal char(5), r_serie char(3), r_secuencia integer, r_numero_act numeric)
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM kvl_valida_administrador('Usted no posee acceso para cargar el inicio de día');
    DELETE FROM PV_LISTA_PRECIO;
    DELETE FROM PV_PRODUCTO_ASOCIADO;
    DELETE FROM PV_PRODUCTO_SUBCODIGO;
    DELETE FROM PV_PRODUCTO_UM;
    DELETE FROM PV_PRODUCTO;
    DELETE FROM PV_UBICACION_PRODUCTO;
    DELETE FROM PV_UBICACION;
    DELETE FROM PV_BODEGA_PRODUCTO;
    DELETE FROM PV_BODEGA;
    DELETE FROM PV_PUNTO_VENTA_GAVETA;
    DELETE FROM PV_PUNTO_VENTA;
    DELETE FROM PV_BANCO_CUENTA;
    DELETE FROM PV_BANCO;
    DELETE FROM PV_MONEDA;
    DELETE FROM PV_PARAMETRO;
    DELETE FROM PV_MOTIVO;
    DELETE FROM PV_EMPRESA_IMAGEN;
    DELETE FROM PV_CLIENTE WHERE ACTUALIZAR_REGISTRO = 0;
    DELETE FROM PV_CLIENTE_DESCUENTO;
    DELETE FROM PV_CLIENTE_OMISION;
    DELETE FROM PV_VENDEDOR;
    DELETE FROM PV_OTRO_TIPO_PAGO;
    DELETE FROM PV_NIVEL_PRECIO;
    DELETE FROM PV_EMISOR_TC;
    -- A till numbering an invoice holds its range until it commits; the delete waits for it and
    -- returns the number it reached.
    RETURN QUERY
        WITH borrados AS (
            DELETE FROM PV_SERIE_CORRELATIVO
            RETURNING CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_ACT)
        SELECT * FROM borrados;
    DELETE FROM PV_SERIE;
END $$;

-- Gives the store's earlier transactions the client code the reloaded list holds for their company
-- and tax number. A client still at code 0 (created at the till, not yet coded by the central
-- office) is no source; of two codes for one tax number the lower wins. Runs as the tables' owner:
-- an invoiced or annulled transaction is otherwise closed to changes.
CREATE OR REPLACE FUNCTION pv_inicio_dia_codigos_cliente()
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM kvl_valida_administrador('Usted no posee acceso para cargar el inicio de día');
    UPDATE PV_FACTURA_ENC F
       SET CODIGO_CLIENTE = C.CODIGO_CLIENTE
      FROM (SELECT CODIGO_EMPRESA, rtrim(NIT_CLIENTE) AS NIT_CLIENTE, min(CODIGO_CLIENTE) AS CODIGO_CLIENTE
              FROM PV_CLIENTE
             WHERE CODIGO_CLIENTE <> 0
             GROUP BY CODIGO_EMPRESA, rtrim(NIT_CLIENTE)) C
     WHERE C.CODIGO_EMPRESA = F.CODIGO_EMPRESA
       AND C.NIT_CLIENTE = rtrim(F.NIT_CLIENTE)
       AND C.CODIGO_CLIENTE <> F.CODIGO_CLIENTE;
END $$;
