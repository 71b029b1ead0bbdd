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

# The server's processor time, sampled every 0.1 s from /proc: the utime + stime of the cluster's
# backends (the clients' server processes and their parallel workers; not the checkpointer, the
# writers or autovacuum), so a side's figure does not drift with what else the machine runs.
#   cpu_empieza PGDIR      starts sampling the cluster of PGDIR (started) in the background
#   cpu_entre T0 T1        the backends' seconds between two times of `date +%s.%N`
# The samples are cumulative: a backend that ends keeps what it used, and what it used after its
# last sample (the postmaster's reaped children's time, read around the list of its children) is
# added when it is gone. A window's figure is interpolated between the samples around its ends.
cpu_empieza() {
    local pm
    read -r pm <"$1/datos/postmaster.pid"
    _cpu_muestras=$1/cpu.muestras
    : >"$_cpu_muestras"
    _cpu_muestrea "$pm" >>"$_cpu_muestras" &
    _cpu_pid=$!
}

cpu_entre() {
    local desde=$1 hasta=$2
    # The sample after the window's end, at most a period away.
    until awk -v t="$hasta" 'END { exit !(NR && $1 >= t) }' "$_cpu_muestras"; do
        [[ -e /proc/$_cpu_pid ]] || { echo "el muestreo del procesador del servidor terminó" >&2; return 1; }
        sleep 0.02
    done
    awk -v a="$desde" -v b="$hasta" -v hz="$(getconf CLK_TCK)" '
        { t[NR] = $1; v[NR] = $2 }
        function en(x,   i) {
            if (x <= t[1]) return v[1]
            for (i = 2; i <= NR; i++) if (t[i] >= x) return v[i - 1] + (v[i] - v[i - 1]) * (x - t[i - 1]) / (t[i] - t[i - 1])
            return v[NR]
        }
        END { printf "%.2f\n", (en(b) - en(a)) / hz }' "$_cpu_muestras"
}

# Prints "seconds backend_ticks other_ticks" every 0.1 s while the postmaster and the script live.
_cpu_muestrea() {
    local pm=$1 script=$$ linea hijos pid clave titulo t primera=1
    local -a c
    local -A ultimo=() es_backend=() ahora=()
    local -i segados segados_antes=-1 ticks backends=0 otros=0 resto deuda=0 desaparecidos desaparecidos_b
    # A child's title names what it is; anything else (a client's, a parallel worker's, one that
    # has not set it yet) is a backend.
    local fondo='^postgres: (.*: )?(checkpointer|background writer|walwriter|autovacuum|logical replication|archiver|stats collector|startup|walsender|walreceiver)'
    while [[ -e /proc/$pm && -e /proc/$script ]]; do
        # The reaped time is read before and after the list: a child reaped between is retried.
        while :; do
            read -r linea </proc/"$pm"/stat || return 0
            c=(${linea##*) }); segados=$((c[13] + c[14]))
            hijos=
            read -r hijos </proc/"$pm"/task/"$pm"/children || [[ -e /proc/$pm ]] || return 0
            read -r linea </proc/"$pm"/stat || return 0
            c=(${linea##*) }); (( c[13] + c[14] == segados )) && break
        done
        ahora=()
        for pid in $hijos; do
            read -r linea 2>/dev/null </proc/"$pid"/stat || continue
            c=(${linea##*) })
            # The start time keeps a reused process id apart.
            clave=$pid:${c[19]}
            ticks=$((c[11] + c[12]))
            titulo=
            read -r -d '' titulo 2>/dev/null </proc/"$pid"/cmdline || true
            [[ $titulo =~ $fondo ]] && es_backend[$clave]=0 || es_backend[$clave]=1
            # What a process used before the first sample is not counted.
            if (( primera )); then ultimo[$clave]=$ticks; fi
            if (( ${es_backend[$clave]} )); then backends+=$((ticks - ${ultimo[$clave]:-0})); else otros+=$((ticks - ${ultimo[$clave]:-0})); fi
            ultimo[$clave]=$ticks
            ahora[$clave]=1
        done
        # The gone ones' time after their last sample: the reaped time not yet seen, shared by
        # count between the gone backends and the others (a backend's if none was seen going).
        resto=$((segados - segados_antes + deuda)) desaparecidos=0 desaparecidos_b=0 deuda=0
        for clave in "${!ultimo[@]}"; do
            [[ -n ${ahora[$clave]:-} ]] && continue
            resto=$((resto - ${ultimo[$clave]}))
            desaparecidos+=1
            (( ${es_backend[$clave]} )) && desaparecidos_b+=1
            unset "ultimo[$clave]" "es_backend[$clave]"
        done
        # One reaped after the list was read counts in the next sample's reaped time.
        if (( resto < 0 )); then deuda=resto
        elif (( !primera && resto > 0 )); then
            if (( desaparecidos == 0 )); then backends+=resto
            else
                backends+=$((resto * desaparecidos_b / desaparecidos))
                otros+=$((resto - resto * desaparecidos_b / desaparecidos))
            fi
        fi
        segados_antes=$segados primera=0
        t=${EPOCHREALTIME/,/.}
        echo "$t $backends $otros"
        sleep 0.1
    done
}

# From the runs' server seconds of two sides on standard input ("A B" a line): a line with the
# medians of each side and a summary line of the runs' ratios A / B, labelled LABEL "en CPU del
# servidor".
#   resumen_cpu LABEL LOAD [NOTE]
resumen_cpu() {
    local etiqueta=$1 antes=$2 nota=${3:-} filas
    filas=$(cat)
    awk -v a="$(cut -d' ' -f1 <<<"$filas" | mediana)" -v b="$(cut -d' ' -f2 <<<"$filas" | mediana)" \
        'BEGIN { printf "CPU del servidor (mediana de las corridas): %.2f s frente a %.2f s\n", a, b }'
    awk '{ print $1 / $2 }' <<<"$filas" | resumen "$etiqueta en CPU del servidor" "$antes" "$nota"
}

# The limit of a plain-statement reference: the same script, sent prepared (pgbench -M prepared)
# with the triggers off for the whole session (limite_opciones, as PGOPTIONS, sets them once at
# connection start), so every statement is planned once a connection. Changing
# session_replication_role resets the backend's plan cache, so the reference's
# `SET LOCAL session_replication_role = replica` in every transaction would plan everything again:
# it is dropped. A request of several statements (joined by `\;`, which a prepared statement cannot
# hold) becomes a pipeline of the same statements with one sync, so it is still one round trip
# and keeps its transaction and lock order.
#   limite_de < reference.sql > limit.sql
limite_opciones='-c session_replication_role=replica -c plan_cache_mode=force_generic_plan'
limite_de() {
    awk '
        function suelta() {
            if (r == "") return
            if (r ~ /\\;/) { gsub(/[ ]*\\;[ ]*/, ";\n", r); gsub(/\n\n+/, "\n", r); printf "\\startpipeline\n%s\\endpipeline\n", r }
            else printf "%s", r
            r = ""
        }
        /^\\/ && r == "" { print; next }
        {
            l = $0
            gsub(/(\\;[ ]*)?SET LOCAL session_replication_role = replica[ ]*/, "", l)
            if (l != $0 && l ~ /^[ ]*;?[ ]*$/) next
            r = r l "\n"
            if (l ~ /(^|[^\\]);[ ]*$/ || l ~ /\\gset[ ]*$/) suelta()
        }
        END { suelta() }'
}
