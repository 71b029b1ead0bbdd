-- The only way the programs create, change and drop logins. No login holds CREATEROLE (on this
-- server it would let a login grant itself the server's own roles), so these functions run as
-- kvl_gestor_logins, a role nobody can log in as or become, and allow exactly this: a member of
-- kvl_administrador manages plain logins of the system's groups (kvl_usuario for the central
-- programs, kvl_usuario_tienda for the stores), grants them only those groups and
-- kvl_administrador, and hands over passwords already hashed. Logins are shared by every database
-- of the server, so removing a user takes away its group and drops the login only when no group
-- of the system is left to it. kvl-db applies this file to every database it manages and then
-- gives the functions to kvl_gestor_logins.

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
                                          'kvl_usuario_tienda'::regrole)) THEN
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

CREATE OR REPLACE FUNCTION public.kvl_concede_administrador(p_login text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    v_login text := public.kvl_valida_login(p_login, true);
BEGIN
    EXECUTE format('GRANT kvl_administrador TO %I', v_login);
END $$;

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
    IF EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m
                WHERE m.member = v_login::regrole
                  AND m.roleid IN ('kvl_usuario'::regrole, 'kvl_administrador'::regrole,
                                   'kvl_usuario_tienda'::regrole)) THEN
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

-- A store user's login: a member of the store users' group only, never an administrator.
CREATE OR REPLACE FUNCTION public.kvl_crea_login_tienda(p_login text, p_verificador text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    PERFORM public.kvl_crea_en_grupo(p_login, p_verificador, 'kvl_usuario_tienda');
END $$;

-- Takes a login out of the store users; the login stays while it is a central user too. True
-- when the login was dropped.
CREATE OR REPLACE FUNCTION public.kvl_elimina_login_tienda(p_login text)
RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    RETURN public.kvl_quita_grupos(p_login, ARRAY['kvl_usuario_tienda']);
END $$;

ALTER FUNCTION public.kvl_valida_login(text, boolean) OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_valida_verificador(text) OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_crea_en_grupo(text, text, text) OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_crea_login(text, text, boolean) OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_cambia_clave(text, text) OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_concede_administrador(text) OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_quita_grupos(text, text[]) OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_elimina_login(text) OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_crea_login_tienda(text, text) OWNER TO kvl_gestor_logins;
ALTER FUNCTION public.kvl_elimina_login_tienda(text) OWNER TO kvl_gestor_logins;
