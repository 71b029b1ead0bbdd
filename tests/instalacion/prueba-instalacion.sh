#!/usr/bin/env bash
# Installs the build into a staging folder as a package would (DESTDIR, prefix /usr), makes the demo
# central database there with the installed kvl-db and its installed SQL, and starts the installed
# KVL_GN on it, offscreen: without a KVL.ini beside it, it writes the user's with the installed
# report folder, logs in and opens its main window.
#   prueba-instalacion.sh CARPETA_DE_CONSTRUCCION
# Exit status is the number of failed checks (0 = all passed).
set -uo pipefail

HERE=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")" && pwd -P)
FUENTE=$(cd "$HERE/../.." && pwd -P)

unset PGSERVICE PGSERVICEFILE PGDATABASE PGUSER PGHOST PGPORT PGPASSWORD PGOPTIONS KVL_CLAVE KVL_SQLDIR

limpiar() {
    local t=$1
    [[ -x $t/raiz/usr/bin/kvl-db ]] && KVL_PGDIR=$t/pg "$t/raiz/usr/bin/kvl-db" stop >/dev/null 2>&1
    if [[ -f $t/pg/socket ]]; then
        local s
        s=$(<"$t/pg/socket")
        [[ $s == /tmp/kvlpg.* ]] && rm -rf -- "$s"
    fi
    rm -rf -- "$t"
}
if [[ ${1:-} == --limpia ]]; then
    limpiar "$2"
    exit 0
fi
CONSTRUCCION=$(cd "${1:?falta la carpeta de construcción}" && pwd -P)

T=$(mktemp -d)
# The cluster runs as postgres when we are root: it must traverse T.
chmod 0755 "$T"
T=$(cd "$T" && pwd -P)
PROGRAMA_PID=""
fin() {
    [[ -n $PROGRAMA_PID ]] && kill "$PROGRAMA_PID" 2>/dev/null
    limpiar "$T"
}
trap fin EXIT
bash "$FUENTE/tests/support/vigia" $$ bash "$HERE/prueba-instalacion.sh" --limpia "$T"

source "$FUENTE/tests/support/comprobaciones.sh"

R=$T/raiz
check "cmake --install en una carpeta de ensayo" env DESTDIR="$R" cmake --install "$CONSTRUCCION" --prefix /usr
for p in KVL_GN KVL_IN KVL_FA KVL_PV KVL_SYNC KVL_INF kvl-db; do
    [[ -x $R/usr/bin/$p ]] && bien "instalado bin/$p" || fallo "falta bin/$p"
done
n_fuente=$(find "$FUENTE/reports" -name '*.rpt' | wc -l)
n_instaladas=$(find "$R/usr/share/korvel/reportes" -name '*.rpt' 2>/dev/null | wc -l)
[[ $n_fuente -gt 0 && $n_fuente == "$n_instaladas" ]] && bien "las $n_fuente plantillas de reporte" ||
    fallo "plantillas de reporte: $n_instaladas de $n_fuente"
for f in share/korvel/maestros.mdb share/korvel/database/central/001_usuarios.sql share/korvel/database/derechos \
    libexec/korvel/kvl-clave libexec/korvel/kvl-clave-lote; do
    [[ -e $R/usr/$f ]] && bien "instalado $f" || fallo "falta $f"
done

# The installed kvl-db alone: no source tree, no KVL_SQLDIR.
KVLDB=$R/usr/bin/kvl-db
export KVL_PGDIR=$T/pg HOME=$T/casa XDG_CONFIG_HOME=$T/casa/config XDG_DATA_HOME=$T/casa/datos XDG_CACHE_HOME=$T/casa/cache
mkdir -p "$HOME"
cd "$T"
check "kvl-db instalado: init" "$KVLDB" init --rapido
check "kvl-db instalado: la central de demostración con su SQL instalado" "$KVLDB" create central kvl_central --demo
grep -qF "aplicado: central/001_usuarios.sql" "$T/salida" && bien "aplica el SQL de share/korvel/database" ||
    fallo "no aplicó central/001_usuarios.sql"
check "kvl-db instalado: el administrador" env KVL_CLAVE=demo "$KVLDB" login administrador --admin
SOCK=$(<"$T/pg/socket")
printf '[KVL]\nhost=%s\nport=5432\ndbname=kvl_central\n' "$SOCK" >"$T/pg_service.conf"

# The program started as another of the system starts it: the login name on its command line, the
# password in its environment.
env PGSERVICEFILE="$T/pg_service.conf" QT_QPA_PLATFORM=offscreen KVL_SESION_CLAVE=demo \
    "$R/usr/bin/KVL_GN" administrador >"$T/programa.log" 2>&1 &
PROGRAMA_PID=$!
q() { psql -X -tA -h "$SOCK" -U postgres -d kvl_central -c "$1" 2>/dev/null; }
# Logged in once its session is there; its main window is open once it has asked for more than the
# login does (the login's last statement names the database).
sesion=""
for _ in $(seq 1 120); do
    kill -0 "$PROGRAMA_PID" 2>/dev/null || break
    sesion=$(q "select query from pg_stat_activity where usename = 'administrador' and application_name like 'KVL_GN %'
                and query not ilike '%current_database()%' limit 1")
    [[ -n $sesion ]] && break
    sleep 0.5
done
if [[ -n $sesion ]]; then
    bien "KVL_GN instalado entra y abre su ventana principal ($sesion)"
else
    fallo "KVL_GN instalado no entró"
    sed 's/^/    /' "$T/programa.log" >&2
fi
kill -0 "$PROGRAMA_PID" 2>/dev/null && bien "KVL_GN sigue abierto" || fallo "KVL_GN terminó"
ini=$XDG_CONFIG_HOME/Korvel/KVL.ini
esperado=$(printf 'SQL=KVL\r\nCRD=%s/\r\nACC=KVL_INF\r\nPOS=KVL_PV\r' "$R/usr/share/korvel/reportes")
[[ -f $ini && $(<"$ini") == "$esperado" ]] && bien "KVL.ini del usuario con la carpeta de reportes instalada" ||
    fallo "KVL.ini del usuario: [$(cat "$ini" 2>/dev/null)]"
[[ ! -e $R/usr/bin/KVL.ini ]] && bien "nada escrito en la carpeta de los programas" || fallo "KVL.ini en bin"
kill "$PROGRAMA_PID" 2>/dev/null
wait "$PROGRAMA_PID" 2>/dev/null
PROGRAMA_PID=""

exit "$FALLOS"
