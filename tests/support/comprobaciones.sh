# Sourced by the shell suites: each check prints "ok: ..." or "FALLO: ..." and counts the failures
# in FALLOS, the suite's exit status.
FALLOS=0
fallo() { printf 'FALLO: %s\n' "$*" >&2; FALLOS=$((FALLOS + 1)); }
bien() { printf 'ok: %s\n' "$*"; }

# check DESCRIPTION COMMAND...: the command must succeed. Its output goes to
# $T/salida and is shown only when the check fails.
check() {
    local d=$1
    shift
    if "$@" >"$T/salida" 2>&1; then bien "$d"; else fallo "$d"; sed 's/^/    /' "$T/salida" >&2; fi
}
