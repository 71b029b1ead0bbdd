#!/usr/bin/env bash
# A test run's cluster stops when the process that started it is killed: a process stands where
# CTest stands, starts the cluster as a run does (cluster-pruebas arranca) and is killed with
# SIGKILL; its cluster's server must end. Exit status 0 when it does.
set -uo pipefail
HERE=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")" && pwd -P)
KVLDB=$HERE/../../database/kvl-db

T=$(mktemp -d)
# The cluster runs as postgres when we are root: it must traverse T.
chmod 0755 "$T"
T=$(cd "$T" && pwd -P)
export KVL_PGDIR=$T/pg
terminar() {
    "$KVLDB" stop "$KVL_PGDIR" >/dev/null 2>&1
    rm -rf -- "$T"
}
trap terminar EXIT
mkfifo "$T/nunca"

# It says "listo" once the cluster runs, then waits on a pipe nobody writes to.
coproc EJECUCION {
    exec bash -c 'bash "$1" arranca >"$2/arranque" 2>&1 || exit 1; echo listo; read -r _ <"$2/nunca"' ejecucion "$HERE/cluster-pruebas" "$T"
}
ejecucion=$EJECUCION_PID
listo=
read -r listo <&"${EJECUCION[0]}"
if [[ $listo != listo ]]; then
    echo "FALLO: el clúster no arrancó" >&2
    cat "$T/arranque" >&2
    exit 1
fi
servidor=$(head -n 1 "$KVL_PGDIR/datos/postmaster.pid")
if ! kill -0 "$servidor" 2>/dev/null; then
    echo "FALLO: no hay servidor en marcha ($servidor)" >&2
    exit 1
fi
echo "ok: clúster en marcha, servidor $servidor"
kill -KILL "$ejecucion"
wait "$ejecucion" 2>/dev/null
# Bounded: a server left running fails here instead of holding the run.
timeout 300 tail --pid="$servidor" -f /dev/null
if kill -0 "$servidor" 2>/dev/null; then
    echo "FALLO: el servidor $servidor sigue en marcha tras matar a quien lo arrancó" >&2
    exit 1
fi
echo "ok: el servidor terminó con la ejecución que lo arrancó"
