#!/usr/bin/env bash
# The README's daily cycle pasted as it reads: every block that the README marks with a line
# "<!-- ciclo-diario: salida N -->" before it runs in order, in one shell, from a folder laid out
# as the repository's (build-release/bin with this build's KVL_SYNC, database/ the repository's),
# on a demo that kvl-db makes in a cluster of its own (KVL_PGDIR); each block must end with the exit
# status its mark gives.
#   prueba-readme-ciclo.sh KVL_SYNC     (the program built)
# Exit status: the number of failed checks (0 = all passed).
set -uo pipefail

HERE=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")" && pwd -P)
RAIZ=$(cd "$HERE/.." && pwd -P)
KVLDB=$RAIZ/database/kvl-db

# limpiar T: stops the run's cluster in T and removes the folder.
limpiar() {
    local t=$1 s
    if [[ -d $t/var/pg ]]; then
        "$KVLDB" stop "$t/var/pg" >/dev/null 2>&1
        if [[ -f $t/var/pg/socket ]]; then
            s=$(<"$t/var/pg/socket")
            [[ $s == /tmp/kvlpg.* ]] && rm -rf -- "$s"
        fi
    fi
    rm -rf -- "$t"
}
if [[ ${1:-} == --limpia ]]; then
    limpiar "$2"
    exit 0
fi
[[ $# -eq 1 && -x $1 ]] || { echo "uso: $0 KVL_SYNC" >&2; exit 2; }
PROGRAMA=$1

unset PGSERVICE PGSERVICEFILE PGDATABASE PGUSER PGHOST PGPORT PGPASSWORD PGOPTIONS KVL_CLAVE
unset XDG_CONFIG_HOME XDG_DATA_HOME KVL_CARPETA_IMPRESION
# As a scheduler starts the runs: no screen.
unset DISPLAY WAYLAND_DISPLAY

T=$(mktemp -d)
# The cluster runs as postgres when we are root: it must traverse T.
chmod 0755 "$T"
T=$(cd "$T" && pwd -P)
trap 'limpiar "$T"' EXIT
# Killed (CTest's timeout), the run leaves no cluster running.
bash "$HERE/support/vigia" $$ bash "$HERE/prueba-readme-ciclo.sh" --limpia "$T"
export KVL_PGDIR=$T/var/pg

FALLOS=0
fallo() { printf 'FALLO: %s\n' "$*" >&2; FALLOS=$((FALLOS + 1)); }
bien() { printf 'ok: %s\n' "$*"; }

# The blocks, each in a file of its own, and the status each must end with.
BLOQUES=$T/bloques
mkdir -p "$BLOQUES"
awk -v dir="$BLOQUES" '
    /^<!-- ciclo-diario: salida [0-9]+ -->$/ {
        n++
        estado = $0
        gsub(/[^0-9]/, "", estado)
        print estado > (dir "/" n ".esperado")
        close(dir "/" n ".esperado")
        marcado = 1
        codigo = 0
        next
    }
    marcado && /^    / { print substr($0, 5) > (dir "/" n ".sh"); codigo = 1; next }
    marcado && /^$/ { if (codigo) { close(dir "/" n ".sh"); marcado = 0 } next }
    marcado { if (codigo) close(dir "/" n ".sh"); marcado = 0 }
' "$RAIZ/README.md"
cuantos=$(find "$BLOQUES" -name '*.esperado' | wc -l)
# The setting up, the four modes (both stores in 2 and 3) and a refusal.
if ((cuantos >= 8)); then bien "el README marca $cuantos bloques del ciclo diario"; else fallo "el README marca $cuantos bloques del ciclo diario (se esperaban 8 o más)"; fi
for ((i = 1; i <= cuantos; i++)); do
    [[ -s $BLOQUES/$i.sh ]] || fallo "la marca $i del README no va seguida de un bloque de órdenes"
    if grep -qE '^\$ ' "$BLOQUES/$i.sh" 2>/dev/null; then fallo "el bloque $i tiene un indicador \"\$ \" que no se puede pegar"; fi
done

# A folder laid out as the repository's: the programs where the README's blocks look for them.
mkdir -p "$T/build-release/bin"
cp -- "$PROGRAMA" "$T/build-release/bin/KVL_SYNC"
ln -s -- "$RAIZ/database" "$T/database"
if "$KVLDB" demo --programas "$T/build-release/bin" >"$T/demo.log" 2>&1; then
    bien "kvl-db demo en $KVL_PGDIR"
else
    fallo "kvl-db demo"
    sed 's/^/    /' "$T/demo.log" >&2
    exit "$FALLOS"
fi

# One shell, as a reader pastes the blocks one after another into a terminal.
(
    cd "$T" || exit 1
    for ((i = 1; i <= cuantos; i++)); do
        . "$BLOQUES/$i.sh" </dev/null >"$BLOQUES/$i.salida" 2>&1
        echo "$?" >"$BLOQUES/$i.estado"
    done
)
for ((i = 1; i <= cuantos; i++)); do
    esperado=$(<"$BLOQUES/$i.esperado")
    obtenido=$(cat "$BLOQUES/$i.estado" 2>/dev/null || echo "sin ejecutar")
    if [[ $obtenido == "$esperado" ]]; then
        bien "bloque $i ($(head -c 60 "$BLOQUES/$i.sh" | head -1)…): salida $obtenido"
    else
        fallo "bloque $i: salida $obtenido, el README dice $esperado"
        sed 's/^/    | /' "$BLOQUES/$i.sh" >&2
        sed 's/^/    > /' "$BLOQUES/$i.salida" >&2
    fi
done
# The runs the README says succeeded left no error in the run log of the cycle.
if [[ -f $T/build-release/bin/KVL_SYNC.Bit ]]; then
    errores=$(grep -c '       ERROR: ' "$T/build-release/bin/KVL_SYNC.Bit")
    # The refused command line writes its one line, not indented.
    if [[ $errores == 0 ]]; then bien "la bitácora no tiene errores de los pasos"; else fallo "la bitácora tiene $errores errores"; grep '       ERROR: ' "$T/build-release/bin/KVL_SYNC.Bit" >&2; fi
else
    fallo "no hay bitácora $T/build-release/bin/KVL_SYNC.Bit"
fi
exit "$FALLOS"
