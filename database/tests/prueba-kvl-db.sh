#!/usr/bin/env bash
# Exercises kvl-db against throwaway clusters in a temporary folder.
# Exit status is the number of failed checks (0 = all passed).
set -uo pipefail

HERE=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")" && pwd -P)
KVLDB=$HERE/../kvl-db

unset PGSERVICE PGSERVICEFILE PGDATABASE PGUSER PGHOST PGPORT PGPASSWORD PGOPTIONS KVL_CLAVE

NOMBRE_LARGO=$(printf 'carpeta_de_nombre_largo_%.0s' 1 2 3 4)
# limpiar [T]: stops the clusters of the run in T (this one's by default) and removes its folder.
limpiar() {
    local t=${1:-$T} d s
    for d in "$t/pg" "$t/$NOMBRE_LARGO"; do
        [[ -d $d ]] || continue
        "$KVLDB" stop "$d" >/dev/null 2>&1
        if [[ -f $d/socket ]]; then
            s=$(<"$d/socket")
            [[ $s == /tmp/kvlpg.* ]] && rm -rf -- "$s"
        fi
    done
    rm -rf -- "$t"
}
if [[ ${1:-} == --limpia ]]; then
    limpiar "$2"
    exit 0
fi

T=$(mktemp -d)
# The cluster runs as postgres when we are root: it must traverse T.
chmod 0755 "$T"
T=$(cd "$T" && pwd -P)
PG=$T/pg
LARGO=$T/$NOMBRE_LARGO
SQL=$T/sql
export KVL_PGDIR=$PG KVL_SQLDIR=$SQL

trap limpiar EXIT
# Killed (CTest's timeout), the run leaves no cluster running.
bash "$HERE/../../tests/support/vigia" $$ bash "$HERE/prueba-kvl-db.sh" --limpia "$T"

source "$HERE/../../tests/support/comprobaciones.sh"
# refuse DESCRIPTION COMMAND...: the command must fail.
refuse() {
    local d=$1
    shift
    if "$@" >"$T/salida" 2>&1; then fallo "$d (debía fallar)"; sed 's/^/    /' "$T/salida" >&2; else bien "$d"; fi
}
# has / lacks DESCRIPTION TEXT: the last check's output holds / lacks TEXT.
has() {
    if grep -qF -- "$2" "$T/salida"; then bien "$1"; else fallo "$1: falta [$2]"; sed 's/^/    /' "$T/salida" >&2; fi
}
lacks() {
    if grep -qF -- "$2" "$T/salida"; then fallo "$1: sobra [$2]"; else bien "$1"; fi
}
# same DESCRIPTION EXPECTED ACTUAL
same() {
    if [[ $2 == "$3" ]]; then bien "$1"; else fallo "$1: esperado [$2], obtenido [$3]"; fi
}

kvl() { "$KVLDB" "$@"; }

q() { # q DB SQL: one value as superuser
    psql -X -tA -h "$SOCK" -U postgres -d "$1" -c "$2" 2>&1
}
entra() { # entra ROLE PASSWORD DB: can the role log in with that password?
    PGPASSWORD=$2 psql -X -tA -h "$SOCK" -U "$1" -d "$3" -c "select 1" >/dev/null 2>&1
}

# ---------------------------------------------------------------- init --
check "init crea y arranca el clúster" kvl init --rapido
SOCK=$("$KVLDB" socket)
same "PUBLIC no se conecta a las bases del servidor" "f f" \
    "$(q postgres "select has_database_privilege('public', 'postgres', 'CONNECT')") $(
       q postgres "select has_database_privilege('public', 'template1', 'CONNECT')")"
q postgres "grant connect on database postgres, template1 to public" >/dev/null
check "init por segunda vez" kvl init --rapido
has "init repetido dice que ya está en marcha" "ya está en marcha"
same "init en un clúster existente vuelve a cerrarlas" "f f" \
    "$(q postgres "select has_database_privilege('public', 'postgres', 'CONNECT')") $(
       q postgres "select has_database_privilege('public', 'template1', 'CONNECT')")"
if [[ ${#PG} -le 90 ]]; then
    same "socket corto es la carpeta del clúster" "$PG" "$SOCK"
fi
same "la carpeta del socket queda registrada" "$SOCK" "$(<"$PG/socket")"
same "pg_hba.conf sólo tiene las dos líneas locales" \
    "local all postgres peer map=kvl|local all all scram-sha-256" \
    "$(paste -sd'|' "$PG/datos/pg_hba.conf")"
same "sin TCP" "" "$(q postgres 'show listen_addresses')"
same "rápido: fsync desactivado" "off" "$(q postgres 'show fsync')"
same "codificación UTF8" "UTF8" "$(q postgres 'show server_encoding')"

# --------------------------------------------------------------- create --
mkdir -p "$SQL/central/funciones"
# 002 needs 001's table, so a wrong order fails.
echo "create table t1 (id int primary key); create sequence s1;" >"$SQL/central/001_tablas.sql"
echo "insert into t1 values (1);" >"$SQL/central/002_datos.sql"
# The rights model: t1 is written by the forms; t2, which it does not list, stays read-only.
printf '%s\n' "# tabla de prueba" "central t1 formas" "central gn_usuario administracion" >"$SQL/derechos"
echo "create table t2 (id int);" >>"$SQL/central/001_tablas.sql"
# Codes and names: a key's code, a code named as the system names them, and a view and a
# conditional trigger over them that the change of their order must keep.
cat >>"$SQL/central/001_tablas.sql" <<'EOF2'
create table t3 (clave varchar(10) primary key, codigo_otro char(5), nombre varchar(20));
create view v3 with (security_invoker = true) as select clave, nombre from t3;
create function t3_nada() returns trigger language plpgsql as 'begin return new; end';
create trigger t3_cond before update on t3 for each row when (old.codigo_otro is distinct from new.codigo_otro)
    execute function t3_nada();
insert into t3 values ('b', 'B', 'Zamora'), ('B', 'a', 'ángel'), ('a-1', 'A_1', 'Álvarez'), ('A', 'AB', 'Ñandú');
EOF2
echo "create or replace function kvl_version() returns int language sql as 'select 1';" \
    >"$SQL/central/funciones/version.sql"

check "create central" kvl create central kvl_prueba
same "archivos registrados en orden" "001_tablas.sql,002_datos.sql" \
    "$(q kvl_prueba "select string_agg(archivo, ',' order by archivo) from kvl_archivo_aplicado")"
same "datos de 002 presentes" "1" "$(q kvl_prueba 'select count(*) from t1')"
same "función aplicada" "1" "$(q kvl_prueba 'select kvl_version()')"
same "tipo registrado" "central" "$(q kvl_prueba 'select tipo from kvl_base')"
same "escriben las tablas los usuarios de la base (su grupo de escritura) y los administradores, no todo kvl_usuario" "f t t" \
    "$(q kvl_prueba "select concat_ws(' ', has_table_privilege('kvl_usuario', 't1', 'INSERT'),
                                          has_table_privilege(kvl_grupo_escritura(), 't1', 'INSERT'),
                                          has_table_privilege('kvl_administrador', 't1', 'INSERT'))")"
same "una tabla que el modelo no nombra sólo se lee" "true false" \
    "$(q kvl_prueba "select has_table_privilege('kvl_usuario', 't2', 'SELECT') || ' ' || has_table_privilege('kvl_usuario', 't2', 'INSERT')")"
same "ningún login usa las secuencias, que sólo llenan las funciones del propietario" "f" \
    "$(q kvl_prueba "select has_sequence_privilege('kvl_usuario', 's1', 'USAGE')")"
same "kvl_usuario no ve el registro de archivos" "f" \
    "$(q kvl_prueba "select has_table_privilege('kvl_usuario', 'kvl_archivo_aplicado', 'SELECT')")"
same "PUBLIC no puede conectar" "f" \
    "$(q kvl_prueba "select has_database_privilege('public', 'kvl_prueba', 'CONNECT')")"
same "la base ordena en español (ICU es)" "i es" \
    "$(q kvl_prueba "select datlocprovider::text || ' ' || daticulocale from pg_database where datname = current_database()")"
same "los nombres en orden español" "Álvarez,ángel,Ñandú,Zamora" \
    "$(q kvl_prueba "select string_agg(nombre, ',' order by nombre) from t3")"
same "los códigos en orden de bytes" "A,B,a-1,b AB,A_1,B,a" \
    "$(q kvl_prueba "select string_agg(clave, ',' order by clave) || ' ' || string_agg(codigo_otro, ',' order by codigo_otro) from t3")"
same "la vista y el disparador siguen" "v3 t3_cond" \
    "$(q kvl_prueba "select string_agg(relname, ',') from pg_class where relname = 'v3'") $(
       q kvl_prueba "select tgname from pg_trigger where tgname = 't3_cond'")"
same "roles sin login; sólo el gestor de usuarios crea roles" \
    "kvl_administrador:false:false,kvl_gestor_logins:false:true,kvl_intercambio:false:false,kvl_propietario:false:false,kvl_usuario:false:false,kvl_usuario_tienda:false:false" \
    "$(q postgres "select string_agg(rolname || ':' || rolcanlogin || ':' || rolcreaterole, ',' order by rolname)
                   from pg_roles where rolname like 'kvl\_%' and rolname not like 'kvl\_tienda\_%' and rolname !~ '^kvl_graba_[0-9]+(_[a-z]+)?$'")"
same "los grupos de escritura de las bases, sin login ni atributos" "0" \
    "$(q postgres "select count(*) from pg_roles where rolname ~ '^kvl_graba_[0-9]+(_[a-z]+)?$'
                     and (rolcanlogin or rolcreaterole or rolcreatedb or rolsuper or rolbypassrls)")"
same "kvl_administrador es miembro de kvl_usuario" "t" \
    "$(q postgres "select pg_has_role('kvl_administrador', 'kvl_usuario', 'MEMBER')")"
same "los objetos son de kvl_propietario" "kvl_propietario kvl_propietario kvl_propietario" \
    "$(q kvl_prueba "select pg_get_userbyid(relowner) from pg_class where relname = 't1'") $(
       q kvl_prueba "select pg_get_userbyid(proowner) from pg_proc where proname = 'kvl_version'") $(
       q kvl_prueba "select pg_get_userbyid(datdba) from pg_database where datname = 'kvl_prueba'")"
same "las funciones de usuarios son del gestor y sólo las llama el administrador" \
    "kvl_gestor_logins:true:false:true:false" \
    "$(q kvl_prueba "select string_agg(distinct pg_get_userbyid(proowner) || ':' || prosecdef || ':' ||
                       has_function_privilege('kvl_usuario', oid, 'EXECUTE') || ':' ||
                       has_function_privilege('kvl_administrador', oid, 'EXECUTE') || ':' ||
                       has_function_privilege('public', oid, 'EXECUTE'), ',')
                     from pg_proc where proname = 'kvl_crea_login'")"
refuse "create de una base que ya existe" kvl create central kvl_prueba
refuse "create con nombre en mayúsculas" kvl create central Mala
refuse "create con nombre con comilla" kvl create central "a'b"
refuse "create de tipo desconocido" kvl create tienda kvl_otra
check "create store sin carpeta de archivos" kvl create store kvl_prueba_pv
has "dice su tipo en castellano" "Base de datos kvl_prueba_pv (tienda) al día."
same "tipo store registrado" "store" "$(q kvl_prueba_pv 'select tipo from kvl_base')"
# Who holds a right on a database (its owner aside), as grantee:privileges.
acl() {
    q postgres "select coalesce(string_agg(quien || ':' || privs, ',' order by quien), '') from (
                  select coalesce(r.rolname, 'PUBLIC') as quien,
                         string_agg(a.privilege_type, '+' order by a.privilege_type) as privs
                    from pg_database d cross join lateral aclexplode(d.datacl) a
                    left join pg_roles r on r.oid = a.grantee
                   where d.datname = '$1' and a.grantee <> d.datdba
                   group by 1) x"
}
same "la tienda tiene su propio grupo, sin login ni atributos" "kvl_tienda_kvl_prueba_pv:false:false:false:false" \
    "$(q postgres "select rolname || ':' || rolcanlogin || ':' || rolsuper || ':' || rolcreaterole || ':' || rolcreatedb
                   from pg_roles where rolname = 'kvl_tienda_kvl_prueba_pv'")"
same "a la tienda sólo se conectan su grupo y los administradores" \
    "kvl_administrador:CONNECT+TEMPORARY,kvl_tienda_kvl_prueba_pv:CONNECT+TEMPORARY" "$(acl kvl_prueba_pv)"
same "a la central se conectan los usuarios centrales" "kvl_usuario:CONNECT+TEMPORARY" "$(acl kvl_prueba)"
same "ni los usuarios centrales ni los de otras tiendas entran a la tienda; los de tienda no entran a la central" \
    "f f f" \
    "$(q postgres "select has_database_privilege('kvl_usuario', 'kvl_prueba_pv', 'CONNECT')") $(
       q postgres "select has_database_privilege('kvl_usuario_tienda', 'kvl_prueba_pv', 'CONNECT')") $(
       q postgres "select has_database_privilege('kvl_tienda_kvl_prueba_pv', 'kvl_prueba', 'CONNECT')")"
for base in kvl_prueba kvl_prueba_pv; do
    same "$base: los valores enlazados no llegan al registro del servidor" \
        "log_parameter_max_length=0,log_parameter_max_length_on_error=0" \
        "$(q postgres "select array_to_string(array(select unnest(s.setconfig) order by 1), ',')
                       from pg_db_role_setting s join pg_database d on d.oid = s.setdatabase
                       where d.datname = '$base' and s.setrole = 0")"
done
LARGA=t$(printf 'x%.0s' $(seq 1 52))
refuse "create store con un nombre sin lugar para su grupo" kvl create store "$LARGA"
has "el nombre demasiado largo se explica" "demasiado largo"
same "el nombre demasiado largo no crea nada" "0" "$(q postgres "select count(*) from pg_database where datname = '$LARGA'")"
check "create store con el nombre más largo que cabe" kvl create store "${LARGA:0:52}"
same "su grupo cabe entero" "1" "$(q postgres "select count(*) from pg_roles where rolname = 'kvl_tienda_${LARGA:0:52}'")"
check "create central con un nombre largo" kvl create central "$LARGA"

# A copy of a store (how the tests make theirs) takes neither the rights nor the settings of its
# template: derechos gives it its own.
q postgres "create database kvl_copia_pv template kvl_prueba_pv owner kvl_propietario" >/dev/null
same "la copia nace sin grupo ni ajustes" ":0" \
    "$(acl kvl_copia_pv):$(q postgres "select count(*) from pg_db_role_setting s join pg_database d on d.oid = s.setdatabase where d.datname = 'kvl_copia_pv'")"
check "derechos de una copia" kvl derechos kvl_copia_pv
same "la copia tiene su grupo" "kvl_administrador:CONNECT+TEMPORARY,kvl_tienda_kvl_copia_pv:CONNECT+TEMPORARY" "$(acl kvl_copia_pv)"
same "la copia la escribe su propio grupo de escritura, no el de su plantilla" "0 t" \
    "$(q kvl_copia_pv "select count(*) from pg_class c cross join lateral aclexplode(c.relacl) a join pg_roles g on g.oid = a.grantee
                        where c.relnamespace = 'public'::regnamespace and g.rolname ~ '^kvl_graba_' and g.rolname !~ ('^' || kvl_grupo_escritura() || '(_[a-z]+)?$')") $(
       q postgres "select count(*) = 1 from pg_roles where rolname = 'kvl_graba_' || (select oid from pg_database where datname = 'kvl_copia_pv')")"
same "la copia tiene los ajustes del registro" "2" \
    "$(q postgres "select cardinality(s.setconfig) from pg_db_role_setting s join pg_database d on d.oid = s.setdatabase where d.datname = 'kvl_copia_pv'")"
check "derechos por segunda vez" kvl derechos kvl_copia_pv
same "derechos repetido deja lo mismo" "kvl_administrador:CONNECT+TEMPORARY,kvl_tienda_kvl_copia_pv:CONNECT+TEMPORARY" "$(acl kvl_copia_pv)"
# A dropped copy's writers' roles, and a login's membership of them, go with the next database's
# rights; while a copy of it still grants them a right they stay, until that copy's own turn.
copia=$(q postgres "select oid from pg_database where datname = 'kvl_copia_pv'")
q postgres "create role kvl_cajero_copia login in role kvl_usuario_tienda" >/dev/null
q postgres "grant kvl_graba_$copia to kvl_cajero_copia" >/dev/null
q kvl_copia_pv "grant select on kvl_base to kvl_graba_$copia" >/dev/null
q postgres "create database kvl_copia_sin_derechos template kvl_copia_pv owner kvl_propietario" >/dev/null
q postgres "drop database kvl_copia_pv" >/dev/null
check "derechos tras borrar una copia" kvl derechos kvl_prueba_pv
same "los grupos de escritura de la copia borrada quedan mientras otra copia les da un derecho" "t f" \
    "$(q postgres "select count(*) > 0 from pg_roles where rolname = 'kvl_graba_$copia'") $(
       q postgres "select count(*) > 0 from pg_roles where rolname ~ '^kvl_graba_${copia}_[a-z]+$'")"
check "derechos de la copia de la copia" kvl derechos kvl_copia_sin_derechos
q postgres "drop database kvl_copia_sin_derechos" >/dev/null
check "derechos tras borrar las dos copias" kvl derechos kvl_prueba_pv
same "sin grupos de escritura de bases borradas, ni sus miembros; los de la base quedan" "0 0 t" \
    "$(q postgres "select count(*) from pg_roles g where g.rolname ~ '^kvl_graba_[0-9]+'
                     and not exists (select 1 from pg_database d where d.oid::text = substring(g.rolname from '^kvl_graba_([0-9]+)'))") $(
       q postgres "select count(*) from pg_auth_members m join pg_roles g on g.oid = m.roleid
                   where m.member = 'kvl_cajero_copia'::regrole and g.rolname ~ '^kvl_graba_'") $(
       q kvl_prueba_pv "select count(*) = (select count(*) from pg_roles where rolname in (select rol from kvl_grupos_escritura()))
                        from kvl_grupos_escritura()")"
q postgres "drop role kvl_cajero_copia" >/dev/null
refuse "derechos de una base que no existe" kvl derechos kvl_no_existe
refuse "derechos de una base que no es del sistema" kvl derechos postgres
refuse "derechos sin nombre" kvl derechos

# -------------------------------------------------------------- upgrade --
echo "insert into t1 values (2);" >"$SQL/central/003_mas.sql"
echo "create or replace function kvl_version() returns int language sql as 'select 2';" \
    >"$SQL/central/funciones/version.sql"
check "upgrade" kvl upgrade kvl_prueba
has "upgrade aplica 003" "central/003_mas.sql"
lacks "upgrade no repite 001" "001_"
lacks "upgrade no repite 002" "002_"
has "upgrade reaplica las funciones" "central/funciones/version.sql"
same "003 aplicado una vez" "2" "$(q kvl_prueba 'select count(*) from t1')"
same "funciones reaplicadas" "2" "$(q kvl_prueba 'select kvl_version()')"

echo "create table t4 (id int); insert into t1 values (3); select 1/0;" >"$SQL/central/004_malo.sql"
echo "create table t5 (id int);" >"$SQL/central/005_despues.sql"
refuse "upgrade con un archivo que falla" kvl upgrade kvl_prueba
has "se muestra el error de psql" "division by zero"
same "el archivo fallido no deja nada" ":2" \
    "$(q kvl_prueba "select to_regclass('t4')"):$(q kvl_prueba 'select count(*) from t1')"
same "nada registrado tras el fallo" "3" "$(q kvl_prueba 'select count(*) from kvl_archivo_aplicado')"
same "se detiene en el primer fallo" "" "$(q kvl_prueba "select to_regclass('t5')")"
rm -f "$SQL/central/004_malo.sql"
check "upgrade tras corregir" kvl upgrade kvl_prueba
same "005 aplicado tras corregir" "t5" "$(q kvl_prueba "select to_regclass('t5')")"

# The files of a folder share one psql session, yet each starts as if it ran alone: what one file
# set (role, search path, temporary tables) ends with it.
echo "set search_path = pg_catalog; set role kvl_usuario; create temp table tmp_x (a int);" \
    >"$SQL/central/006_sesion.sql"
echo "create table t6 as select current_user::text u, current_setting('search_path') sp,
    to_regclass('pg_temp.tmp_x')::text tt;" >"$SQL/central/007_limpia.sql"
check "upgrade con archivos que cambian la sesión" kvl upgrade kvl_prueba
same "cada archivo empieza de una sesión limpia" 'kvl_propietario|"$user", public|' \
    "$(q kvl_prueba "select u || '|' || sp || '|' || coalesce(tt, '') from t6")"

# A file whose name cannot be recorded safely stops the upgrade before anything runs.
echo "create table t7 (id int);" >"$SQL/central/008 con blancos.sql"
refuse "upgrade con un nombre de archivo no válido" kvl upgrade kvl_prueba
has "se nombra el archivo rechazado" "nombre de archivo no válido"
same "nada aplicado tras el nombre rechazado" "" "$(q kvl_prueba "select to_regclass('t7')")"
rm -f "$SQL/central/008 con blancos.sql"

# ---------------------------------------------------------------- login --
CLAVE1='Cl@ve con espacios y "comillas"'
check "login con KVL_CLAVE" env KVL_CLAVE="$CLAVE1" "$KVLDB" login Prueba_Uno --db kvl_prueba
lacks "la contraseña no aparece en la salida" "$CLAVE1"
check "el usuario entra con su contraseña" entra prueba_uno "$CLAVE1" kvl_prueba
refuse "el usuario no entra a postgres" entra prueba_uno "$CLAVE1" postgres
refuse "ni a template1" entra prueba_uno "$CLAVE1" template1
same "dentro de su base, el registro no recibe valores enlazados" "0 0" \
    "$(PGPASSWORD=$CLAVE1 psql -X -tA -h "$SOCK" -U prueba_uno -d kvl_prueba \
        -c 'show log_parameter_max_length' -c 'show log_parameter_max_length_on_error' 2>&1 | paste -sd' ')"
refuse "el usuario no entra con otra contraseña" entra prueba_uno "otra cosa" kvl_prueba
same "el usuario lee las tablas" "2" \
    "$(PGPASSWORD=$CLAVE1 psql -X -tA -h "$SOCK" -U prueba_uno -d kvl_prueba -c 'select count(*) from t1' 2>&1)"
same "miembro de kvl_usuario y no de kvl_administrador" "true false" \
    "$(q postgres "select pg_has_role('prueba_uno', 'kvl_usuario', 'MEMBER') || ' ' ||
                          pg_has_role('prueba_uno', 'kvl_administrador', 'MEMBER')")"
same "se guarda un verificador SCRAM" "t" \
    "$(q postgres "select rolpassword like 'SCRAM-SHA-256\$%' from pg_authid where rolname = 'prueba_uno'")"
refuse "la contraseña no aparece en el log" grep -qF "$CLAVE1" "$PG/postgres.log"

# shellcheck disable=SC2016 # $1 expands in the inner shell
check "login --admin leyendo la entrada estándar" \
    bash -c 'printf "secreta\n" | "$1" login jefe --admin --db kvl_prueba' _ "$KVLDB"
check "el administrador entra" entra jefe secreta kvl_prueba
same "el administrador es miembro de ambos grupos" "true true" \
    "$(q postgres "select pg_has_role('jefe', 'kvl_usuario', 'MEMBER') || ' ' ||
                          pg_has_role('jefe', 'kvl_administrador', 'MEMBER')")"

check "login cambia la contraseña" env KVL_CLAVE=nueva "$KVLDB" login prueba_uno --db kvl_prueba
check "entra con la nueva" entra prueba_uno nueva kvl_prueba
refuse "no entra con la anterior" entra prueba_uno "$CLAVE1" kvl_prueba

ROLES=$(q postgres "select count(*) from pg_roles")
refuse "login sa" env KVL_CLAVE=x "$KVLDB" login sa --db kvl_prueba
refuse "login SA (se pasa a minúsculas)" env KVL_CLAVE=x "$KVLDB" login SA --db kvl_prueba
refuse "login postgres" env KVL_CLAVE=x "$KVLDB" login postgres --db kvl_prueba
refuse "login kvl_usuario" env KVL_CLAVE=x "$KVLDB" login kvl_usuario --db kvl_prueba
refuse "login con comilla" env KVL_CLAVE=x "$KVLDB" login "a'b" --db kvl_prueba
refuse "login con espacio" env KVL_CLAVE=x "$KVLDB" login "a b" --db kvl_prueba
refuse "login con contraseña vacía" env KVL_CLAVE= "$KVLDB" login vacio --db kvl_prueba
# shellcheck disable=SC2016
refuse "login sin entrada estándar" bash -c '"$1" login vacio --db kvl_prueba </dev/null' _ "$KVLDB"
same "los rechazos no crean roles" "$ROLES" "$(q postgres "select count(*) from pg_roles")"
same "postgres sigue sin contraseña" "" \
    "$(q postgres "select coalesce(rolpassword, '') from pg_authid where rolname = 'postgres'")"

# ------------------------------------------------------------- stores --
# Store users, made by an administrator through the login functions of each store database.
mkdir -p "$SQL/store"
echo "create table ts (id int); create sequence ss;" >"$SQL/store/001_tablas.sql"
echo "store ts formas" >>"$SQL/derechos"
check "create store A" kvl create store kvl_tienda_a
same "dentro de la tienda, las tablas son de los usuarios de tienda y los administradores, no de kvl_usuario; las secuencias, de nadie" \
    "false:false false:true:false true:false" \
    "$(q kvl_tienda_a "select has_table_privilege('kvl_usuario', 'ts', 'SELECT') || ':' ||
                             has_sequence_privilege('kvl_usuario', 'ss', 'USAGE') || ' ' ||
                             has_table_privilege('kvl_usuario_tienda', 'ts', 'INSERT') || ':' ||
                             has_table_privilege(kvl_grupo_escritura(), 'ts', 'INSERT') || ':' ||
                             has_sequence_privilege('kvl_usuario_tienda', 'ss', 'USAGE') || ' ' ||
                             has_table_privilege('kvl_administrador', 'ts', 'INSERT') || ':' ||
                             has_sequence_privilege('kvl_administrador', 'ss', 'USAGE')")"

# A line the model refuses (a class it does not know, a duty the kind of database does not have)
# stops the rights before any is taken away: the store's users keep writing its table.
cp "$SQL/derechos" "$T/derechos"
for linea in "store ts2 nada:clase desconocida para ts2: nada" "store ts2 formas ADM:deber desconocido para ts2: ADM"; do
    { echo "${linea%%:*}"; cat "$T/derechos"; } >"$SQL/derechos"
    refuse "el modelo con [${linea%%:*}]" kvl upgrade kvl_tienda_a
    has "dice qué no conoce" "${linea#*:}"
    same "y la tienda conserva sus derechos" "t" "$(q kvl_tienda_a "select has_table_privilege(kvl_grupo_escritura(), 'ts', 'INSERT')")"
done
cp "$T/derechos" "$SQL/derechos"

check "create store B" kvl create store kvl_tienda_b
verificador() { printf '%s\n' "$2" | PGHOST=$SOCK PGUSER=postgres PGDATABASE=kvl_prueba "$PG/bin/kvl-clave" "$1"; }
como_jefe() { # como_jefe DB SQL: one value as the administrator jefe
    PGPASSWORD=secreta psql -X -tA -v ON_ERROR_STOP=1 -h "$SOCK" -U jefe -d "$1" -c "$2" 2>&1
}
grupos() { # the login's groups, "-" when it does not exist
    q postgres "select case when not exists (select 1 from pg_roles where rolname = '$1') then '-'
                else (select coalesce(string_agg(g.rolname, ',' order by g.rolname), '') from pg_roles r
                      join pg_auth_members m on m.member = r.oid join pg_roles g on g.oid = m.roleid
                      where r.rolname = '$1' and g.rolname !~ '^kvl_graba_[0-9]+(_[a-z]+)?$') end"
}
check "el administrador crea una cajera en la tienda A" \
    como_jefe kvl_tienda_a "select kvl_crea_login_tienda('cajera', '$(verificador cajera caja1)')"
same "la cajera es usuaria de tienda y de la tienda A" "kvl_tienda_kvl_tienda_a,kvl_usuario_tienda" "$(grupos cajera)"
check "la cajera entra a la tienda A" entra cajera caja1 kvl_tienda_a
refuse "la cajera no entra a la tienda B" entra cajera caja1 kvl_tienda_b
refuse "la cajera no entra a la central" entra cajera caja1 kvl_prueba
refuse "un usuario central no entra a una tienda" entra prueba_uno nueva kvl_tienda_a
check "un administrador entra a cada tienda" bash -c 'entra() { PGPASSWORD=secreta psql -X -tA -h "$1" -U jefe -d "$2" -c "select 1" >/dev/null 2>&1; }
    entra "$1" kvl_tienda_a && entra "$1" kvl_tienda_b' _ "$SOCK"
same "la cajera trabaja en su tienda" "1" \
    "$(PGPASSWORD=caja1 psql -X -tA -h "$SOCK" -U cajera -d kvl_tienda_a -c 'select count(*) from kvl_base' 2>&1 | grep -c 'permission denied')"
ROLES=$(q postgres "select count(*) from pg_roles")
refuse "crear en la tienda un login que ya existe" \
    como_jefe kvl_tienda_b "select kvl_crea_login_tienda('cajera', '$(verificador cajera otra)')"
check "el login que ya existía conserva su contraseña" entra cajera caja1 kvl_tienda_a
refuse "crear un usuario de tienda en la central" \
    como_jefe kvl_prueba "select kvl_crea_login_tienda('nadie_central', '$(verificador nadie_central x)')"
has "la central no tiene grupo de tienda" "no es de una tienda"
refuse "las funciones internas no dan el grupo de otra tienda" \
    como_jefe kvl_tienda_a "select kvl_crea_en_grupo('intruso', '$(verificador intruso x)', 'kvl_tienda_kvl_tienda_b')"
refuse "ni la función que hace entrar a la tienda" como_jefe kvl_tienda_a "select kvl_entra_tienda('prueba_uno')"
refuse "un usuario de tienda no llama a las funciones de usuarios" \
    env PGPASSWORD=caja1 psql -X -tA -v ON_ERROR_STOP=1 -h "$SOCK" -U cajera -d kvl_tienda_a \
    -c "select kvl_agrega_login_tienda('cajera')"
same "los rechazos no crean roles ni dan grupos" "$ROLES kvl_tienda_kvl_tienda_a,kvl_usuario_tienda" \
    "$(q postgres "select count(*) from pg_roles") $(grupos cajera)"

check "la cajera pasa a trabajar también en la tienda B" como_jefe kvl_tienda_b "select kvl_agrega_login_tienda('cajera')"
check "y entra a la B con su contraseña" entra cajera caja1 kvl_tienda_b
check "un usuario de dos tiendas sigue siendo un usuario del sistema" \
    como_jefe kvl_tienda_b "select kvl_cambia_clave('cajera', '$(verificador cajera caja2)')"
same "quitarla de la tienda A no borra el login" "f" "$(como_jefe kvl_tienda_a "select kvl_elimina_login_tienda('cajera')")"
same "conserva la tienda B" "kvl_tienda_kvl_tienda_b,kvl_usuario_tienda" "$(grupos cajera)"
refuse "ya no entra a la A" entra cajera caja2 kvl_tienda_a
check "sigue entrando a la B" entra cajera caja2 kvl_tienda_b
same "quitarla de la última tienda borra el login" "t -" \
    "$(como_jefe kvl_tienda_b "select kvl_elimina_login_tienda('cajera')") $(grupos cajera)"

check "un usuario central pasa a trabajar en la tienda A" como_jefe kvl_tienda_a "select kvl_agrega_login_tienda('prueba_uno')"
check "el usuario central entra ahora a la A" entra prueba_uno nueva kvl_tienda_a
refuse "pero no a la B" entra prueba_uno nueva kvl_tienda_b
same "quitarlo de la tienda le deja sólo la central" "f kvl_usuario" \
    "$(como_jefe kvl_tienda_a "select kvl_elimina_login_tienda('prueba_uno')") $(grupos prueba_uno)"
refuse "agregar a la tienda un login ajeno al sistema" bash -c \
    'psql -X -q -h "$1" -U postgres -d postgres -c "create role ajeno login" &&
     PGPASSWORD=secreta psql -X -tA -v ON_ERROR_STOP=1 -h "$1" -U jefe -d kvl_tienda_a -c "select kvl_agrega_login_tienda($$ajeno$$)"' _ "$SOCK"
same "el login ajeno no recibe nada" "" "$(grupos ajeno)"

# The daily exchange's logins (KVL_SYNC's): a central user, or a user of one store, with the role
# kvl_intercambio, made by kvl-db; an existing login gets the role.
check "upgrade de la tienda B sin usuario del intercambio" kvl upgrade kvl_tienda_b
has "upgrade dice el paso que queda al administrador" "kvl-db login NOMBRE --intercambio --db kvl_tienda_b"
check "login --intercambio en la central" env KVL_CLAVE=sinc "$KVLDB" login sinc_central --intercambio --db kvl_prueba
same "un usuario central con el rol del intercambio" "kvl_intercambio,kvl_usuario" "$(grupos sinc_central)"
check "entra a la central" entra sinc_central sinc kvl_prueba
check "login --intercambio en la tienda A" env KVL_CLAVE=sinc "$KVLDB" login sinc_a --intercambio --db kvl_tienda_a
same "un usuario de la tienda A con el rol del intercambio" "kvl_intercambio,kvl_tienda_kvl_tienda_a,kvl_usuario_tienda" \
    "$(grupos sinc_a)"
check "entra a la tienda A" entra sinc_a sinc kvl_tienda_a
refuse "no entra a la tienda B" entra sinc_a sinc kvl_tienda_b
refuse "ni a la central" entra sinc_a sinc kvl_prueba
check "upgrade de la tienda A con su usuario del intercambio" kvl upgrade kvl_tienda_a
lacks "no queda paso al administrador" "--intercambio"
check "un usuario central que ya existe recibe el rol" env KVL_CLAVE=nueva "$KVLDB" login prueba_uno --intercambio --db kvl_prueba
same "conserva su grupo y gana el rol" "kvl_intercambio,kvl_usuario" "$(grupos prueba_uno)"
ROLES=$(q postgres "select count(*) from pg_roles")
refuse "--admin y --intercambio no van juntos" env KVL_CLAVE=x "$KVLDB" login otro --admin --intercambio --db kvl_prueba
refuse "un usuario sólo de tienda no es el del intercambio de la central" \
    env KVL_CLAVE=sinc "$KVLDB" login sinc_a --intercambio --db kvl_prueba
refuse "un usuario de tienda no da el rol" \
    env PGPASSWORD=sinc psql -X -tA -v ON_ERROR_STOP=1 -h "$SOCK" -U sinc_a -d kvl_tienda_a -c "select kvl_concede_intercambio('sinc_a')"
q postgres "grant kvl_intercambio to kvl_usuario" >/dev/null
check "upgrade con un grupo en el rol del intercambio" kvl upgrade kvl_prueba
same "los rechazos no crean roles; ningún grupo queda en el rol del intercambio" "$ROLES 0" \
    "$(q postgres "select count(*) from pg_roles") $(q postgres "select count(*) from pg_auth_members m join pg_roles u on u.oid = m.member
                                                                where m.roleid = 'kvl_intercambio'::regrole and not u.rolcanlogin")"

# login --db naming a store: a user of that store (as the store users form makes one), or an existing
# login added to it; kvl-db says where it enters and which rights it has at the till.
check "login --db de una tienda" env KVL_CLAVE=vende "$KVLDB" login vendedora --db kvl_tienda_a
same "es usuaria de la tienda A, no de la central" "kvl_tienda_kvl_tienda_a,kvl_usuario_tienda" "$(grupos vendedora)"
has "dice dónde entra" "Entra en: kvl_tienda_a."
has "dice que sus derechos de caja los da un administrador" "Derechos en kvl_tienda_a: ninguno todavía"
check "entra a la tienda A" entra vendedora vende kvl_tienda_a
refuse "no entra a la tienda B" entra vendedora vende kvl_tienda_b
refuse "ni a la central" entra vendedora vende kvl_prueba
q kvl_tienda_b "create table pv_usuario (usuario text primary key, permite_ped smallint, permite_fac smallint, permite_cua smallint);
                insert into pv_usuario values ('vendedora', 1, 0, 1)" >/dev/null
check "login --db de otra tienda con un usuario que ya existe" env KVL_CLAVE=vende2 "$KVLDB" login vendedora --db kvl_tienda_b
same "pasa a ser usuaria también de la B" "kvl_tienda_kvl_tienda_a,kvl_tienda_kvl_tienda_b,kvl_usuario_tienda" "$(grupos vendedora)"
has "dice que entra en ambas" "Entra en: kvl_tienda_a, kvl_tienda_b."
has "dice sus derechos en la B" "pedidos de mercadería: sí, facturación: no, cuadres en cajas: sí."
check "entra a la B con la contraseña nueva" entra vendedora vende2 kvl_tienda_b
check "login --admin --db de una tienda: un administrador" env KVL_CLAVE=jefa "$KVLDB" login jefa --admin --db kvl_tienda_a
same "la administradora es usuaria central y administradora" "kvl_administrador,kvl_usuario" "$(grupos jefa)"
check "y entra a las tiendas" entra jefa jefa kvl_tienda_b

# A server upgraded from the time when every store user reached every store: each store keeps
# the users its PV_USUARIO names, once; the other groups lose what they had.
q kvl_tienda_a "create table pv_usuario (usuario text);
                create role veterano login in role kvl_usuario_tienda;
                create role de_otra login in role kvl_usuario_tienda;
                insert into pv_usuario values ('veterano');
                delete from kvl_archivo_aplicado where archivo = 'kvl-db/grupo_tienda';
                grant connect on database kvl_tienda_a to kvl_usuario, kvl_usuario_tienda;
                grant kvl_tienda_kvl_tienda_a to kvl_usuario;
                grant kvl_administrador to kvl_tienda_kvl_tienda_b" >/dev/null
check "upgrade de una tienda anterior a los grupos de tienda" kvl upgrade kvl_tienda_a
same "sus usuarios pasan a su grupo; los demás no" "kvl_tienda_kvl_tienda_a,kvl_usuario_tienda kvl_usuario_tienda" \
    "$(grupos veterano) $(grupos de_otra)"
same "y escriben en ella sus usuarios, no los demás" "true false" \
    "$(q kvl_tienda_a "select pg_has_role('veterano', kvl_grupo_escritura(), 'MEMBER') || ' ' || pg_has_role('de_otra', kvl_grupo_escritura(), 'MEMBER')")"
same "los grupos de antes pierden la conexión" \
    "kvl_administrador:CONNECT+TEMPORARY,kvl_tienda_kvl_tienda_a:CONNECT+TEMPORARY" "$(acl kvl_tienda_a)"
same "ningún grupo entra en el grupo de una tienda, ni éste en otro" "0" \
    "$(q postgres "select count(*) from pg_auth_members m join pg_roles g on g.oid = m.roleid
                    join pg_roles u on u.oid = m.member
                    where (g.rolname like 'kvl\_tienda\_%' or u.rolname like 'kvl\_tienda\_%') and not u.rolcanlogin")"
q kvl_tienda_a "revoke kvl_tienda_kvl_tienda_a from veterano" >/dev/null
check "upgrade otra vez" kvl upgrade kvl_tienda_a
same "la adopción es de una sola vez" "kvl_usuario_tienda" "$(grupos veterano)"

refuse "login sin --db ni kvl_central" env KVL_CLAVE=x "$KVLDB" login nadie
has "login pide la base de datos" "kvl_central no existe"

# --------------------------------------------------------- rights model --
echo "create table gn_usuario (usuario text primary key);" >"$SQL/central/006_derechos.sql"
check "upgrade con una tabla de derechos" kvl upgrade kvl_prueba
same "la tabla de derechos la lee kvl_usuario y sólo la escribe el administrador" "true:false:true" \
    "$(q kvl_prueba "select has_table_privilege('kvl_usuario', 'gn_usuario', 'SELECT') || ':' ||
                           has_table_privilege('kvl_usuario', 'gn_usuario', 'INSERT') || ':' ||
                           has_table_privilege('kvl_administrador', 'gn_usuario', 'INSERT')")"

# A database from before the owner role: the superuser's objects, an administrators' role with
# CREATEROLE and an administrator that gave itself a server role.
q kvl_prueba "alter table t1 owner to postgres; alter function kvl_version() owner to postgres;
              alter database kvl_prueba owner to postgres; alter role kvl_administrador createrole;
              grant pg_execute_server_program to jefe; alter role prueba_uno createrole" >/dev/null
check "upgrade de una base anterior" kvl upgrade kvl_prueba
same "upgrade pasa los objetos a kvl_propietario" "kvl_propietario kvl_propietario kvl_propietario" \
    "$(q kvl_prueba "select pg_get_userbyid(relowner) from pg_class where relname = 't1'") $(
       q kvl_prueba "select pg_get_userbyid(proowner) from pg_proc where proname = 'kvl_version'") $(
       q kvl_prueba "select pg_get_userbyid(datdba) from pg_database where datname = 'kvl_prueba'")"
same "upgrade quita CREATEROLE y los roles del servidor a los usuarios" "0" \
    "$(q postgres "select count(*) from pg_roles r
                    where not r.rolsuper and r.rolname <> 'kvl_gestor_logins'
                      and pg_has_role(r.oid, 'kvl_usuario', 'MEMBER')
                      and (r.rolcreaterole or pg_has_role(r.oid, 'pg_execute_server_program', 'MEMBER'))")"
same "los datos siguen tras el cambio de dueño" "2" "$(q kvl_prueba 'select count(*) from t1')"

# ------------------------------------------------------ long folder name --
mkdir -p "$LARGO"
check "init en una carpeta de nombre largo" "$KVLDB" init "$LARGO" --rapido
SOCK_LARGO=$("$KVLDB" socket "$LARGO")
check "socket corto en /tmp para la carpeta larga" test -S "$SOCK_LARGO/.s.PGSQL.5432"
[[ $SOCK_LARGO == /tmp/kvlpg.* ]] || fallo "socket de la carpeta larga: $SOCK_LARGO"
same "se conecta por el socket corto" "1" \
    "$(psql -X -tA -h "$SOCK_LARGO" -U postgres -d postgres -c 'select 1' 2>&1)"
check "stop de la carpeta larga" "$KVLDB" stop "$LARGO"

# ---------------------------------------------------- order of old databases --
# A database made before the Spanish order sorts by bytes; upgrade keeps working and says so.
q postgres "create database kvl_vieja template template0 locale_provider libc locale 'C' owner kvl_propietario" >/dev/null
q kvl_vieja "create table kvl_base (tipo text not null); insert into kvl_base values ('central')" >/dev/null
check "upgrade de una base de antes del orden español" kvl upgrade kvl_vieja
has "upgrade avisa que ordena por bytes" "ordena los textos por bytes"
same "sus códigos también en orden de bytes" "C" \
    "$(q kvl_vieja "select k.collname from pg_attribute a join pg_collation k on k.oid = a.attcollation
                    where a.attrelid = 't3'::regclass and a.attname = 'clave'")"
check "create en el mismo clúster sigue en español" kvl create central kvl_nueva
lacks "sin aviso en una base nueva" "ordena los textos por bytes"

# ----------------------------------------------------------- batch keys --
# KVL_SYNC's batch keys: the centre's one pair (private 600 at the centre), each store's pair
# (private 600 in the store's folder, public 644 at the centre) and the centre's public key in the
# store's folder; no private key on the other side, never shown, kept unless replaced, and a
# store's folder with its own store's alone. upgrade says which stores of the centre's active
# invoicing tills still lack theirs, and which have keys of the version before.
claves() { env XDG_DATA_HOME="$T/datos" "$KVLDB" clave-lote "$@"; }
clave() { sed -n "s/^$1=//p" "$2"; }
CC=$T/datos/Korvel/claves_lote/central
C=$CC/01_02.publica
UU=$T/usb/Korvel/claves_lote/tienda
U=$UU/01_02.clave
check "clave-lote" claves 01 02 --tienda "$T/usb"
has "dice dónde dejó la de la tienda" "$U"
lacks "no muestra la privada de la tienda" "$(clave PRIVADA "$U")"
lacks "ni la de la central" "$(clave PRIVADA "$CC/central.clave")"
same "cada archivo con sus permisos" "600 644 644 600 644" \
    "$(stat -c %a "$CC/central.clave" "$CC/central.publica" "$C" "$U" "$UU/central.publica" | tr '\n' ' ' | sed 's/ $//')"
same "la central guarda su privada y la pública de la tienda; la tienda su privada y la pública de la central" \
    "01_02.publica central.clave central.publica|01_02.clave central.publica" \
    "$(ls -A "$CC" | tr '\n' ' ' | sed 's/ $//')|$(ls -A "$UU" | tr '\n' ' ' | sed 's/ $//')"
same "la tienda que nombran" "01 02 01 02" "$(clave EMPRESA "$C") $(clave SUCURSAL "$C") $(clave EMPRESA "$U") $(clave SUCURSAL "$U")"
same "la central tiene su pública" "$(clave PUBLICA "$CC/central.publica")" "$(clave PUBLICA "$UU/central.publica")"
# shellcheck disable=SC2016 # $1 and $2 expand in the inner shell
check "claves Ed25519 de 32 bytes, la pública de la tienda distinta de la de la central" \
    bash -c '[[ $1 =~ ^[0-9a-f]{64}$ && $2 =~ ^[0-9a-f]{64}$ && $3 =~ ^[0-9a-f]{64}$ && $2 != "$3" ]]' _ \
    "$(clave PRIVADA "$U")" "$(clave PUBLICA "$C")" "$(clave PUBLICA "$CC/central.publica")"
# The public key written is the private key's, as OpenSSL derives it.
if command -v openssl >/dev/null && command -v xxd >/dev/null; then
    same "la pública es la de la privada" "$(clave PUBLICA "$C")" \
        "$( (printf '302e020100300506032b657004220420'; clave PRIVADA "$U") | xxd -r -p |
            openssl pkey -inform DER -pubout -outform DER | tail -c 32 | xxd -p -c 64)"
fi
ANTES=$(sha256sum <"$U")
CENTRAL=$(sha256sum <"$CC/central.clave")
refuse "no cambia una clave sin --reemplaza" claves 01 02 --tienda "$T/usb"
has "y dice cómo cambiarla" "para cambiarla use --reemplaza"
same "la deja como estaba" "$ANTES" "$(sha256sum <"$U")"
check "--reemplaza la cambia" claves 01 02 --tienda "$T/usb" --reemplaza
check "en la tienda" test "$(sha256sum <"$U")" != "$ANTES"
same "y la central guarda su par" "$CENTRAL" "$(sha256sum <"$CC/central.clave")"
refuse "un equipo de tienda guarda sólo la clave de su tienda" claves 01 03 --tienda "$T/usb"
refuse "un código que sale de la carpeta" claves ../01 02 --tienda "$T/usb"
refuse "sin la carpeta de la tienda" claves 01 04
same "nada más escrito" "01_02.publica central.clave central.publica|01_02.clave central.publica" \
    "$(ls -A "$CC" | tr '\n' ' ' | sed 's/ $//')|$(ls -A "$UU" | tr '\n' ' ' | sed 's/ $//')"
check "--central-nueva" claves --central-nueva
has "dice que cada tienda necesita la nueva pública" "Cada tienda necesita ahora la nueva clave pública, $CC/central.publica"
check "la central tiene otro par" test "$(sha256sum <"$CC/central.clave")" != "$CENTRAL"
same "sólo para su dueño" "600 644" "$(stat -c %a "$CC/central.clave" "$CC/central.publica" | tr '\n' ' ' | sed 's/ $//')"
q kvl_prueba "create table gn_punto_venta (codigo_empresa char(5), codigo_sucursal char(5), tipo_punto_venta char(1),
                                           estado_punto_venta char(1));
              insert into gn_punto_venta values ('01', '02', 'A', 'A'), ('01', '05', 'F', 'A'), ('01', '05', 'A', 'A'),
                                                ('01', '06', 'P', 'A'), ('01', '07', 'A', 'I')" >/dev/null
check "upgrade de una central con una tienda sin clave" env XDG_DATA_HOME="$T/datos" "$KVLDB" upgrade kvl_prueba
has "dice qué tienda no la tiene" "faltan las de las tiendas: 01/05."
has "y cómo hacerla" "kvl-db clave-lote 01 05 --tienda CARPETA"
lacks "no cuenta las que no facturan ni las inactivas" "01/06"
check "clave-lote de la que faltaba" claves 01 05 --tienda "$T/usb5"
check "upgrade con todas las claves" env XDG_DATA_HOME="$T/datos" "$KVLDB" upgrade kvl_prueba
lacks "no queda paso de claves al administrador" "clave-lote"
# A store's key of the version before, at the centre: upgrade says what to run.
rm -f "$CC/01_05.publica"
printf 'KVL_CLAVE_LOTE=1\nEMPRESA=01\nSUCURSAL=05\nFIN_DIA=%s\nINICIO_DIA=%s\n' "$(printf 'a%.0s' {1..64})" "$(printf 'b%.0s' {1..64})" \
    >"$CC/01_05.clave"
chmod 600 "$CC/01_05.clave"
check "upgrade con una clave de la versión anterior" env XDG_DATA_HOME="$T/datos" "$KVLDB" upgrade kvl_prueba
has "dice de qué tienda es" "claves de la versión anterior, que cada lado podía usar para firmar por el otro, de las tiendas: 01/05."
has "y qué ejecutar" "kvl-db clave-lote 01 05 --tienda CARPETA --reemplaza"
check "clave-lote --reemplaza de la anterior" claves 01 05 --tienda "$T/usb5" --reemplaza
check "la central no guarda el secreto anterior" test ! -e "$CC/01_05.clave"
check "upgrade con las claves nuevas" env XDG_DATA_HOME="$T/datos" "$KVLDB" upgrade kvl_prueba
lacks "no queda paso de claves" "clave-lote"
q kvl_prueba "drop table gn_punto_venta" >/dev/null

# ----------------------------------------------------------------- demo --
# The demonstration on these SQL files, without KVL_SYNC: a second run on the same files makes
# nothing again; a changed file brings it up to date; --nuevo makes it again from nothing.
mkdir -p "$SQL/demo/mes/central" "$SQL/demo/mes/tienda"
echo "create table pv_usuario (usuario varchar(63) primary key, nombres_usuario text, apellidos_usuario text,
      permite_ped smallint, permite_fac smallint, permite_cua smallint);" >"$SQL/store/002_usuarios.sql"
echo "create table mes_oficina (id int);" >"$SQL/demo/mes/central/001_oficina.sql"
echo "create table mes_caja (id int);" >"$SQL/demo/mes/tienda/001_caja.sql"
demo() { "$KVLDB" demo --programas "$T/programas" "$@"; }
check "demo" demo
for base in kvl_central kvl_tienda kvl_tienda_norte; do
    has "una línea antes de hacer $base" "Base de datos $base ("
done
has "cada base al día con su tipo en castellano" "Base de datos kvl_tienda_norte (tienda) al día."
lacks "ningún tipo en inglés" "(store)"
has "una línea por paso del mes en la central" "Mes de demostración en kvl_central: la oficina, como administrador (001_oficina.sql)"
has "y en cada caja" "Mes de demostración en kvl_tienda_norte: la caja, como su cajero cajero_norte (001_caja.sql)"
check "la cajera de la demostración entra a su tienda" entra cajero_norte demo kvl_tienda_norte
q kvl_central "create table marca (id int)" >/dev/null
check "demo otra vez con los mismos archivos" demo
has "dice que no rehace nada" "no se rehace nada"
lacks "no aplica ningún archivo" "aplicado:"
lacks "no pone al día ninguna base" "Base de datos"
same "la demostración sigue siendo la misma" "marca" "$(q kvl_central "select to_regclass('marca')")"
echo "create or replace function kvl_version() returns int language sql as 'select 3';" \
    >"$SQL/central/funciones/version.sql"
check "demo tras cambiar un archivo" demo
has "pone al día la central" "Base de datos kvl_central (central): se pone al día"
same "con el archivo nuevo, sin rehacerla" "3 marca" "$(q kvl_central 'select kvl_version()') $(q kvl_central "select to_regclass('marca')")"
check "demo otra vez tras ponerla al día" demo
has "ya no rehace nada" "no se rehace nada"
q postgres "drop database kvl_tienda_norte" >/dev/null
check "demo sin una de sus bases" demo
has "la hace otra vez" "Base de datos kvl_tienda_norte (tienda): se crea"
check "demo --nuevo" demo --nuevo
has "borra la demostración anterior" "Borrando la base de datos kvl_central"
same "y la hace de nuevo" ":1" "$(q kvl_central "select to_regclass('marca')"):$(q kvl_central "select count(*) from kvl_archivo_aplicado where archivo = 'demo/mes/central/001_oficina.sql'")"

# ----------------------------------------------------------------- stop --
check "stop" kvl stop
refuse "el clúster ya no responde" q postgres "select 1"
check "stop sin clúster en marcha" kvl stop

if [[ $FALLOS -gt 0 ]]; then
    printf '%d comprobaciones fallaron\n' "$FALLOS" >&2
    exit 1
fi
echo "Todas las comprobaciones pasaron."
