# Sourced by the benchmark scripts: what their summary lines say, in the one form bench/repite reads.

# The load average of the last minute.
carga() { cut -d' ' -f1 /proc/loadavg; }

# The median of the numbers on standard input, one a line.
mediana() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# "; tamaño no predeterminado: NAME=value ..." for each NAME=default given whose variable the
# environment sets to another value; nothing when all are the defaults.
tamano_no_predeterminado() {
    local v nombre otros=()
    for v in "$@"; do
        nombre=${v%%=*}
        if [[ -n ${!nombre:-} && ${!nombre} != "${v#*=}" ]]; then otros+=("$nombre=${!nombre}"); fi
    done
    if (( ${#otros[@]} )); then echo "; tamaño no predeterminado: ${otros[*]}"; fi
}

# A summary line from the runs' ratios on standard input: their median, least and greatest, how
# many, and the load average when the runs began (LOAD) and now. NOTE ends the parenthesis.
#   resumen LABEL LOAD [NOTE]   ->   resumen: LABEL: 1.23 (de 1.10 a 1.40, 3 corridas; carga 4.5 a 6.1NOTE)
resumen() {
    local etiqueta=$1 antes=$2 nota=${3:-}
    sort -g | awk -v e="$etiqueta" -v a="$antes" -v d="$(carga)" -v nota="$nota" '{v[NR] = $1} END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "resumen: %s: %.2f (de %.2f a %.2f, %d corridas; carga %s a %s%s)\n", e, m, v[1], v[NR], NR, a, d, nota }'
}
