# Sourced by the set-up scripts: installs the Debian 12 packages the project needs when some are
# missing (as root), so a fresh machine and CI need nothing else.
PAQUETES_KVL=(
    build-essential cmake ninja-build ccache pkg-config git
    qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libgl-dev qt6-translations-l10n
    libpq-dev postgresql postgresql-contrib
    libgtest-dev libgmock-dev
    libsqlite3-dev libcurl4-openssl-dev libssl-dev
    python3-pyftpdlib python3-openssl
    xvfb xauth fontconfig fonts-dejavu-core
)

instala_dependencias() {
    local faltan=()
    local p
    for p in "${PAQUETES_KVL[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltan+=("$p")
    done
    [[ ${#faltan[@]} -eq 0 ]] && return 0
    if [[ $(id -u) -ne 0 ]]; then
        echo "Faltan paquetes: ${faltan[*]} (ejecute como root para instalarlos)" >&2
        return 1
    fi
    echo "Instalando: ${faltan[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${faltan[@]}" >/dev/null
}

# Configures and builds the tree with every core; ccache keeps objects between runs.
#   construye RAIZ [CARPETA] [TIPO] [OBJETIVO]: the folder (build/ by default), the build type
#   (Debug) and the target (everything by default).
construye() {
    local raiz=$1 carpeta=${2:-$1/build} tipo=${3:-Debug} objetivo=${4:-all}
    ccache --max-size=5G >/dev/null 2>&1 || true
    cmake -S "$raiz" -B "$carpeta" -G Ninja -DCMAKE_BUILD_TYPE="$tipo" >/dev/null
    cmake --build "$carpeta" -j "$(nproc)" --target "$objetivo"
}
