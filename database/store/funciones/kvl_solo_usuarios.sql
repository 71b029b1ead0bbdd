-- Only users write the tables logins write (classes formas and trabajo of database/derechos; kvl-db
-- puts this trigger on each with the table's duty): a login's row is written only by a user of the
-- store (a PV_USUARIO row), who is a user of its companies, holding the duty (a right of
-- PV_USUARIO); administrators are users everywhere. The owner's own functions write as before. A
-- trigger and not a row-level security policy, which would keep a key's comparison out of the
-- index.
CREATE OR REPLACE FUNCTION kvl_solo_usuarios() RETURNS trigger LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_deber   text := 'usuario';
    v_deberes text[];
    v_derecho smallint;
    v_venta   boolean;
    -- What a sale changes of a client it names.
    c_cliente_venta constant text[] := ARRAY['nombre_factura', 'direccion_factura', 'telefono_cliente', 'actualizar_registro'];
BEGIN
    IF NOT (pg_has_role(current_user, 'kvl_propietario', 'MEMBER') OR pg_has_role(session_user, 'kvl_administrador', 'MEMBER')) THEN
        FOR i IN 0 .. TG_NARGS - 1 LOOP
            IF TG_ARGV[i] <> 'empresa' THEN
                v_deber := TG_ARGV[i];
            END IF;
        END LOOP;
        IF v_deber = 'administrador' THEN
            RAISE EXCEPTION 'Esta operación sólo la realiza un administrador del sistema' USING ERRCODE = 'insufficient_privilege';
        END IF;
        -- kvl_exige's duties, in one look-up of the columns a login may read (kvl_exige reads the
        -- whole row, codes included, as the owner's functions do).
        -- Several rights joined by commas: any of them does.
        v_deberes := string_to_array(v_deber, ',');
        SELECT CASE WHEN v_deberes && ARRAY['PED', 'FAC', 'CUA']
                    THEN greatest(CASE WHEN 'PED' = ANY (v_deberes) THEN PERMITE_PED END,
                                  CASE WHEN 'FAC' = ANY (v_deberes) THEN PERMITE_FAC END,
                                  CASE WHEN 'CUA' = ANY (v_deberes) THEN PERMITE_CUA END)
                    ELSE 1 END
          INTO v_derecho
          FROM public.PV_USUARIO WHERE USUARIO = lower(session_user);
        IF NOT FOUND THEN
            RAISE EXCEPTION 'Usted no es usuario del sistema' USING ERRCODE = 'insufficient_privilege';
        END IF;
        IF v_derecho IS DISTINCT FROM 1 THEN
            RAISE EXCEPTION 'Usted no posee acceso para realizar esta operación' USING ERRCODE = 'insufficient_privilege';
        END IF;
        -- A synchronised store's copies are the central office's: the start of day would undo a
        -- change, and until then the till would sell by it. A sale still writes its client.
        IF v_deber IN ('catalogo', 'cliente') AND EXISTS (SELECT 1 FROM public.PV_SINCRONIZACION) THEN
            -- Each test of a client's columns only where the row is a client's.
            IF v_deber = 'catalogo' OR TG_OP = 'DELETE' THEN
                v_venta := false;
            ELSIF TG_OP = 'UPDATE' THEN
                -- The walk-in client is every walk-in sale's: a name typed goes on its sale only.
                IF public.pv_cliente_generico(OLD.NIT_CLIENTE) THEN
                    RAISE EXCEPTION 'El cliente consumidor final (%) es el de todas las ventas sin cliente: el nombre, la dirección '
                                    'y el teléfono de una venta quedan en esa venta, no en el cliente', rtrim(OLD.NIT_CLIENTE)
                          USING ERRCODE = 'insufficient_privilege';
                END IF;
                v_venta := to_jsonb(NEW) - c_cliente_venta IS NOT DISTINCT FROM to_jsonb(OLD) - c_cliente_venta;
            ELSE
                v_venta := EXISTS (
                    SELECT 1 FROM public.PV_CLIENTE_OMISION o
                     WHERE o.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA
                       AND (o.EXENTO_IVA, o.IVA_EN_PRECIO, o.DESCUENTO_CLIENTE, o.CODIGO_MONEDA, nullif(btrim(o.CODIGO_NIVEL_PRECIO), ''),
                            o.PAGA_EN_CHEQUES)
                           IS NOT DISTINCT FROM
                           (NEW.EXENTO_IVA, NEW.IVA_EN_PRECIO, NEW.DESCUENTO_CLIENTE, NEW.CODIGO_MONEDA,
                            nullif(btrim(NEW.CODIGO_NIVEL_PRECIO), ''), NEW.PAGA_EN_CHEQUES));
            END IF;
            IF NOT v_venta THEN
                RAISE EXCEPTION 'Los catálogos de esta tienda los carga el inicio de día desde la oficina central'
                      USING ERRCODE = 'insufficient_privilege';
            END IF;
        END IF;
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
