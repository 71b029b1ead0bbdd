-- The only way the programs create, change and drop logins. No login holds CREATEROLE (on this
-- server it would let a login grant itself the server's own roles), so these functions run as
-- kvl_gestor_logins, a role nobody can log in as or become, and allow exactly this: a member of
-- kvl_administrador manages plain logins of the system's groups (kvl_usuario for the central
-- programs; kvl_usuario_tienda and the store's own group, kvl_tienda_<database>, for a store's
-- users), grants them only those groups, kvl_administrador and kvl_intercambio (the daily
-- exchange's duty, KVL_SYNC's logins), and hands over passwords already hashed. A store's group is only ever that of the database the function runs in. Logins are
-- shared by every database of the server, so removing a user takes away its group and drops the
-- login only when no group of the system is left to it. kvl-db applies this file to every
-- database it manages and then gives the functions to kvl_gestor_logins.

-- The group of this store's users: the only one that, with the administrators, connects to it.
-- kvl-db makes it and checks the name, which must fit in 63 bytes.
CREATE OR REPLACE FUNCTION public.kvl_grupo_tienda()
RETURNS text LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT 'kvl_tienda_' || current_database()::text
$$;

-- Whether the role is a store's group (of any store of the server).
CREATE OR REPLACE FUNCTION public.kvl_es_grupo_tienda(p_rol oid)
RETURNS boolean LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM pg_catalog.pg_roles
                    WHERE oid = p_rol AND NOT rolcanlogin AND rolname LIKE 'kvl\_tienda\_%')
$$;

-- The checks every entry point makes; returns the login name as it is stored (lower case).
CREATE OR REPLACE FUNCTION public.kvl_valida_login(p_login text, p_existente boolean)
RETURNS text LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_login text := lower(coalesce(p_login, ''));
    v_rol   pg_catalog.pg_roles%ROWTYPE;
BEGIN
    IF NOT pg_catalog.pg_has_role(session_user, 'kvl_administrador', 'MEMBER') THEN
        RAISE EXCEPTION 'Usted no posee acceso para administrar los usuarios del sistema'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    -- The same names the users form accepts; the server's own and the system's roles never.
    IF v_login !~ '^[a-z_][a-z0-9_]*$' OR length(v_login) > 63 THEN
        RAISE EXCEPTION 'El usuario solo puede tener letras sin tilde, números y el carácter _, y no puede empezar con un número'
            USING ERRCODE = 'invalid_name';
    END IF;
    IF v_login IN ('sa', 'postgres') OR v_login LIKE 'pg\_%' OR v_login LIKE 'kvl\_%' THEN
        RAISE EXCEPTION 'El usuario % está reservado, DEFINA OTRO USUARIO', v_login
            USING ERRCODE = 'reserved_name';
    END IF;
    IF NOT p_existente THEN
        RETURN v_login;
    END IF;

    SELECT * INTO v_rol FROM pg_catalog.pg_roles WHERE rolname = v_login;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El usuario % no existe', v_login USING ERRCODE = 'undefined_object';
    END IF;
    -- Only a plain login of the system: a member of a users' group, of no role but the system's,
    -- and with no attribute beyond LOGIN and INHERIT.
    IF NOT v_rol.rolcanlogin OR v_rol.rolsuper OR v_rol.rolcreaterole OR v_rol.rolcreatedb
       OR v_rol.rolreplication OR v_rol.rolbypassrls
       OR NOT EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m
                       WHERE m.member = v_rol.oid
                         AND m.roleid IN ('kvl_usuario'::regrole, 'kvl_usuario_tienda'::regrole))
       OR EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m
                   WHERE m.member = v_rol.oid
                     AND m.roleid NOT IN ('kvl_usuario'::regrole, 'kvl_administrador'::regrole,
                                          'kvl_usuario_tienda'::regrole, 'kvl_intercambio'::regrole)
                     AND NOT public.kvl_es_grupo_tienda(m.roleid)
                     AND NOT public.kvl_es_grupo_escritura(m.roleid)) THEN
        RAISE EXCEPTION 'El usuario % no es un usuario del sistema', v_login
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN v_login;
END $$;

-- Only a SCRAM verifier is taken: a clear password would pass through statements and logs.
CREATE OR REPLACE FUNCTION public.kvl_valida_verificador(p_verificador text)
RETURNS void LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF p_verificador IS NULL
       OR p_verificador !~ '^SCRAM-SHA-256\$[0-9]+:[A-Za-z0-9+/=]+\$[A-Za-z0-9+/=]+:[A-Za-z0-9+/=]+$' THEN
        RAISE EXCEPTION 'La contraseña debe enviarse cifrada (SCRAM-SHA-256)'
            USING ERRCODE = 'invalid_password';
    END IF;
END $$;

-- A new plain login in one group of the system's users; returns its name as stored.
CREATE OR REPLACE FUNCTION public.kvl_crea_en_grupo(p_login text, p_verificador text, p_grupo text)
RETURNS text LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_login text := public.kvl_valida_login(p_login, false);
BEGIN
    PERFORM public.kvl_valida_verificador(p_verificador);
    IF p_grupo NOT IN ('kvl_usuario', 'kvl_usuario_tienda') THEN
        RAISE EXCEPTION 'Grupo de usuarios no válido: %', p_grupo USING ERRCODE = 'invalid_parameter_value';
    END IF;
    EXECUTE format('CREATE ROLE %I LOGIN INHERIT NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS '
                   'PASSWORD %L IN ROLE %I', v_login, p_verificador, p_grupo);
    RETURN v_login;
END $$;

CREATE OR REPLACE FUNCTION public.kvl_crea_login(
    p_login         text,
    p_verificador   text,
    p_administrador boolean DEFAULT false)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_login text := public.kvl_crea_en_grupo(p_login, p_verificador, 'kvl_usuario');
BEGIN
    IF p_administrador THEN
        EXECUTE format('GRANT kvl_administrador TO %I', v_login);
    END IF;
    -- The users form writes the user row first.
    PERFORM public.kvl_ajusta_escritura(v_login);
END $$;

CREATE OR REPLACE FUNCTION public.kvl_cambia_clave(p_login text, p_verificador text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_login text := public.kvl_valida_login(p_login, true);
BEGIN
    PERFORM public.kvl_valida_verificador(p_verificador);
    EXECUTE format('ALTER ROLE %I PASSWORD %L', v_login, p_verificador);
END $$;

-- Gives a login of the system one of the system's roles (kvl_administrador, kvl_intercambio), once.
CREATE OR REPLACE FUNCTION public.kvl_concede_rol(p_login text, p_rol text)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_login text := public.kvl_valida_login(p_login, true);
BEGIN
    IF p_rol NOT IN ('kvl_administrador', 'kvl_intercambio') THEN
        RAISE EXCEPTION 'Rol no válido: %', p_rol USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m
                    WHERE m.member = v_login::regrole AND m.roleid = p_rol::regrole) THEN
        EXECUTE format('GRANT %I TO %I', p_rol, v_login);
    END IF;
END $$;

CREATE OR REPLACE FUNCTION public.kvl_concede_administrador(p_login text)
RETURNS void LANGUAGE sql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT public.kvl_concede_rol(p_login, 'kvl_administrador')
$$;

-- Gives a login of the system the daily exchange's duty (kvl_intercambio): it loads and marks the
-- exchange's batches in every database it reaches. It needs no row of GN_USUARIO or PV_USUARIO.
CREATE OR REPLACE FUNCTION public.kvl_concede_intercambio(p_login text)
RETURNS void LANGUAGE sql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT public.kvl_concede_rol(p_login, 'kvl_intercambio')
$$;

-- Takes the groups named away from a login of the system, and drops the login when it is left in
-- no group of the system (it is no user of another kind of database of this server any more).
-- True when the login was dropped.
CREATE OR REPLACE FUNCTION public.kvl_quita_grupos(p_login text, p_grupos text[])
RETURNS boolean LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_login text := public.kvl_valida_login(p_login, true);
    v_grupo text;
BEGIN
    FOREACH v_grupo IN ARRAY p_grupos LOOP
        -- Only a membership that exists: revoking another draws a warning the user would read.
        IF EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m
                    WHERE m.member = v_login::regrole AND m.roleid = v_grupo::regrole) THEN
            EXECUTE format('REVOKE %I FROM %I', v_grupo, v_login);
        END IF;
    END LOOP;
    PERFORM public.kvl_ajusta_escritura(v_login);
    IF EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m
                WHERE m.member = v_login::regrole
                  AND (m.roleid IN ('kvl_usuario'::regrole, 'kvl_administrador'::regrole,
                                    'kvl_usuario_tienda'::regrole)
                       OR public.kvl_es_grupo_tienda(m.roleid))) THEN
        RETURN false;
    END IF;
    EXECUTE format('DROP ROLE %I', v_login);
    RETURN true;
END $$;

CREATE OR REPLACE FUNCTION public.kvl_elimina_login(p_login text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_quita_grupos(p_login, ARRAY['kvl_usuario', 'kvl_administrador']);
END $$;

-- Makes a login of the system (already checked) a user of this store: the store users' group and
-- this store's own group, which kvl-db made with the database.
CREATE OR REPLACE FUNCTION public.kvl_entra_tienda(p_login text)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_grupo text := public.kvl_grupo_tienda();
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = v_grupo AND NOT rolcanlogin) THEN
        RAISE EXCEPTION 'La base de datos % no es de una tienda o no tiene su grupo de usuarios (ejecute kvl-db upgrade)',
                        current_database()
            USING ERRCODE = 'undefined_object';
    END IF;
    IF NOT pg_catalog.pg_has_role(p_login, 'kvl_usuario_tienda', 'MEMBER') THEN
        EXECUTE format('GRANT kvl_usuario_tienda TO %I', p_login);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m
                    WHERE m.member = p_login::regrole AND m.roleid = v_grupo::regrole) THEN
        EXECUTE format('GRANT %I TO %I', v_grupo, p_login);
    END IF;
    PERFORM public.kvl_ajusta_escritura(p_login);
END $$;

-- A new login, user of this store only, never an administrator. A login that already exists is
-- refused, as in the central programs: its password is its owner's, and the form sets one.
CREATE OR REPLACE FUNCTION public.kvl_crea_login_tienda(p_login text, p_verificador text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_entra_tienda(public.kvl_crea_en_grupo(p_login, p_verificador, 'kvl_usuario_tienda'));
END $$;

-- An existing login of the system (a user of another store, a central user) becomes a user of
-- this store too, its password untouched.
CREATE OR REPLACE FUNCTION public.kvl_agrega_login_tienda(p_login text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_entra_tienda(public.kvl_valida_login(p_login, true));
END $$;

-- Takes a login out of this store; it stays a store user while another store's group holds it,
-- and the login stays while any group of the system does. True when the login was dropped.
CREATE OR REPLACE FUNCTION public.kvl_elimina_login_tienda(p_login text)
RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_login text := public.kvl_valida_login(p_login, true);
    v_grupo text := public.kvl_grupo_tienda();
    v_grupos text[] := ARRAY[]::text[];
BEGIN
    IF EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = v_grupo) THEN
        v_grupos := ARRAY[v_grupo];
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m
                    WHERE m.member = v_login::regrole AND public.kvl_es_grupo_tienda(m.roleid)
                      AND m.roleid <> coalesce(to_regrole(v_grupo), 0)) THEN
        v_grupos := v_grupos || 'kvl_usuario_tienda'::text;
    END IF;
    RETURN public.kvl_quita_grupos(v_login, v_grupos);
END $$;

-- The roles of this database's writers: the only logins, with the administrators, that write (and
-- so lock: SELECT ... FOR UPDATE and the stronger modes of LOCK TABLE need the right to write) the
-- tables the logins write, classes formas and trabajo of database/derechos. One role per duty of
-- that file: kvl_graba_<oid> for a duty every user of the database holds (usuario, cliente), and
-- kvl_graba_<oid>_<duty> for each right of the users' rows (ope, aut, imp, cos, adm at the centre;
-- ped, fac, cua at a store) and for a store's own catalogues (catalogo, held while no start of day
-- loads them). Logins are shared by every database of the server, users are not, so the roles are
-- the database's own and named by its oid, which a rename keeps. kvl-db makes them with the
-- database; the user rows' triggers keep their members in step with each user's rights.
CREATE OR REPLACE FUNCTION public.kvl_grupo_escritura()
RETURNS text LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT 'kvl_graba_' || oid::text FROM pg_catalog.pg_database WHERE datname = current_database()
$$;

-- Every writers' role of this database with the duty it stands for. A store's database is the one
-- with PV_USUARIO.
CREATE OR REPLACE FUNCTION public.kvl_grupos_escritura()
RETURNS TABLE (deber text, rol text) LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT d, public.kvl_grupo_escritura() || CASE WHEN d = 'usuario' THEN '' ELSE '_' || lower(d) END
      FROM unnest(CASE WHEN to_regclass('public.pv_usuario') IS NOT NULL
                       THEN ARRAY['usuario', 'PED', 'FAC', 'CUA', 'catalogo']
                       ELSE ARRAY['usuario', 'OPE', 'AUT', 'IMP', 'COS', 'ADM'] END) AS d
$$;

-- Whether the role is a database's writers' role (of any database of the server).
CREATE OR REPLACE FUNCTION public.kvl_es_grupo_escritura(p_rol oid)
RETURNS boolean LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM pg_catalog.pg_roles
                    WHERE oid = p_rol AND NOT rolcanlogin AND rolname ~ '^kvl_graba_[0-9]+(_[a-z]+)?$')
$$;

-- The duties the login holds in this database (kvl_grupos_escritura's): none when it has no user
-- row here (PV_USUARIO in a store's, GN_USUARIO in the central one), else usuario and each right
-- of its row; at a store, catalogo while the store keeps its own catalogues. A users' table this
-- file has not seen yet (kvl-db gives it its reading on the next upgrade) holds nobody.
CREATE OR REPLACE FUNCTION public.kvl_deberes_de_base(p_login text)
RETURNS text[] LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_tabla    text := CASE WHEN to_regclass('public.pv_usuario') IS NOT NULL THEN 'pv_usuario'
                            WHEN to_regclass('public.gn_usuario') IS NOT NULL THEN 'gn_usuario' END;
    v_columnas text;
    v_deberes  text[];
BEGIN
    IF v_tabla IS NULL OR NOT has_column_privilege(('public.' || v_tabla)::regclass, 'usuario', 'SELECT') THEN
        RETURN ARRAY[]::text[];
    END IF;
    -- The rights the table has and this file reads.
    SELECT string_agg(format('CASE WHEN %I = 1 THEN %L END', a.attname, upper(substr(a.attname, 9))), ', ' ORDER BY a.attnum)
      INTO v_columnas
      FROM pg_catalog.pg_attribute a
     WHERE a.attrelid = ('public.' || v_tabla)::regclass AND NOT a.attisdropped
       AND a.attname IN ('permite_ope', 'permite_aut', 'permite_imp', 'permite_cos', 'permite_adm',
                         'permite_ped', 'permite_fac', 'permite_cua')
       AND has_column_privilege(a.attrelid, a.attnum, 'SELECT');
    EXECUTE format('SELECT ARRAY[%L%s] FROM public.%I WHERE usuario = $1', 'usuario', coalesce(', ' || v_columnas, ''), v_tabla)
       INTO v_deberes USING p_login;
    IF v_deberes IS NULL THEN
        RETURN ARRAY[]::text[];
    END IF;
    -- A store keeps its catalogues until a start of day loads them (a row of PV_SINCRONIZACION).
    IF v_tabla = 'pv_usuario' THEN
        IF to_regclass('public.pv_sincronizacion') IS NULL THEN
            v_deberes := v_deberes || 'catalogo'::text;
        ELSIF has_table_privilege('public.pv_sincronizacion', 'SELECT') THEN
            IF NOT EXISTS (SELECT 1 FROM public.pv_sincronizacion) THEN
                v_deberes := v_deberes || 'catalogo'::text;
            END IF;
        END IF;
    END IF;
    RETURN array_remove(v_deberes, NULL);
END $$;

-- Whether the login has its user row in this database.
CREATE OR REPLACE FUNCTION public.kvl_es_usuario_de_base(p_login text)
RETURNS boolean LANGUAGE sql STABLE
SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT 'usuario' = ANY (public.kvl_deberes_de_base(p_login))
$$;

-- Puts a login in each writers' role of this database whose duty it holds, when it is a plain login
-- of the system with its user row here, and takes it out of the others. Names that are no such
-- login are passed over: a user row is written before its login is made (kvl_crea_login then
-- calls this).
CREATE OR REPLACE FUNCTION public.kvl_ajusta_escritura(p_login text)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_rol     oid;
    v_deberes text[];
    v_miembro boolean;
    v_debe    boolean;
    r record;
BEGIN
    IF p_login IS NULL THEN
        RETURN;
    END IF;
    SELECT oid INTO v_rol FROM pg_catalog.pg_roles WHERE rolname = p_login AND rolcanlogin AND NOT rolsuper;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    v_deberes := public.kvl_deberes_de_base(p_login);
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m
                    WHERE m.member = v_rol AND m.roleid IN ('kvl_usuario'::regrole, 'kvl_usuario_tienda'::regrole)) THEN
        v_deberes := ARRAY[]::text[];
    END IF;
    FOR r IN SELECT g.deber, g.rol FROM public.kvl_grupos_escritura() g WHERE to_regrole(g.rol) IS NOT NULL LOOP
        v_miembro := EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m
                              WHERE m.member = v_rol AND m.roleid = r.rol::regrole);
        v_debe := r.deber = ANY (v_deberes);
        -- A login dropped meanwhile by another session needs nothing.
        BEGIN
            IF v_debe AND NOT v_miembro THEN
                EXECUTE format('GRANT %I TO %I', r.rol, p_login);
            ELSIF v_miembro AND NOT v_debe THEN
                EXECUTE format('REVOKE %I FROM %I', r.rol, p_login);
            END IF;
        EXCEPTION WHEN undefined_object THEN
            RETURN;
        END;
    END LOOP;
END $$;

-- The writers' roles brought in line with this database's user rows (kvl-db, on every create,
-- upgrade and derechos, and a store's start of day as it takes the catalogues over): their members
-- and the logins the rows name.
CREATE OR REPLACE FUNCTION public.kvl_alinea_escritura()
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT u.rolname FROM pg_catalog.pg_roles u
              WHERE u.rolcanlogin
                AND (EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m
                               JOIN public.kvl_grupos_escritura() g ON m.roleid = to_regrole(g.rol)
                              WHERE m.member = u.oid)
                     OR public.kvl_es_usuario_de_base(u.rolname)) LOOP
        PERFORM public.kvl_ajusta_escritura(r.rolname);
    END LOOP;
END $$;

-- The user rows' trigger: a new, renamed or removed user row, or a change of its rights, moves its
-- login in or out of the writers' roles in the same transaction.
CREATE OR REPLACE FUNCTION public.kvl_usuario_escritura()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF TG_OP <> 'INSERT' THEN
        PERFORM public.kvl_ajusta_escritura(OLD.usuario);
    END IF;
    IF TG_OP <> 'DELETE' AND (TG_OP = 'INSERT' OR NEW.usuario IS DISTINCT FROM OLD.usuario) THEN
        PERFORM public.kvl_ajusta_escritura(NEW.usuario);
    END IF;
    RETURN NULL;
END $$;

-- A store's catalogues are its users' only until the start of day loads them (PV_SINCRONIZACION).
CREATE OR REPLACE FUNCTION public.kvl_sincronizacion_escritura()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_alinea_escritura();
    RETURN NULL;
END $$;

ALTER FUNCTION public.kvl_grupo_tienda() OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_es_grupo_tienda(oid) OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_entra_tienda(text) OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_agrega_login_tienda(text) OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_valida_login(text, boolean) OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_valida_verificador(text) OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_crea_en_grupo(text, text, text) OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_crea_login(text, text, boolean) OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_cambia_clave(text, text) OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_concede_rol(text, text) OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_concede_administrador(text) OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_concede_intercambio(text) OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_quita_grupos(text, text[]) OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_elimina_login(text) OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_crea_login_tienda(text, text) OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_elimina_login_tienda(text) OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_grupo_escritura() OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_grupos_escritura() OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_deberes_de_base(text) OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_es_grupo_escritura(oid) OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_es_usuario_de_base(text) OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_ajusta_escritura(text) OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_alinea_escritura() OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_usuario_escritura() OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_sincronizacion_escritura() OWNER TO kvl_gestor_logins;

-- The user rows keep the writers' roles; kvl_gestor_logins reads only their names and rights, and
-- whether a store's catalogues are loaded.
DO $$
DECLARE
    v_tabla    text;
    v_columnas text;
BEGIN
    FOREACH v_tabla IN ARRAY ARRAY['gn_usuario', 'pv_usuario'] LOOP
        IF to_regclass('public.' || v_tabla) IS NOT NULL THEN
            SELECT string_agg(quote_ident(attname), ', ' ORDER BY attnum) INTO v_columnas
              FROM pg_attribute
             WHERE attrelid = ('public.' || v_tabla)::regclass AND NOT attisdropped
               AND attname IN ('usuario', 'permite_ope', 'permite_aut', 'permite_imp', 'permite_cos', 'permite_adm',
                               'permite_ped', 'permite_fac', 'permite_cua');
            EXECUTE format('GRANT SELECT (%s) ON public.%I TO kvl_gestor_logins', v_columnas, v_tabla);
            EXECUTE format('CREATE OR REPLACE TRIGGER kvl_usuario_escritura AFTER INSERT OR DELETE OR UPDATE OF %s '
                           'ON public.%I FOR EACH ROW EXECUTE FUNCTION public.kvl_usuario_escritura()', v_columnas, v_tabla);
        END IF;
    END LOOP;
    IF to_regclass('public.pv_sincronizacion') IS NOT NULL THEN
        GRANT SELECT ON public.pv_sincronizacion TO kvl_gestor_logins;
        CREATE OR REPLACE TRIGGER kvl_sincronizacion_escritura AFTER INSERT OR DELETE OR TRUNCATE
            ON public.pv_sincronizacion FOR EACH STATEMENT EXECUTE FUNCTION public.kvl_sincronizacion_escritura();
    END IF;
END
$$;
