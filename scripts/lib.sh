# Shared set-up for the scripts: packages, wine prefix, build presets.
# Sourced, never run.

ZQ_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ZQ_WINE=/usr/lib/wine/wine64
ZQ_WINESERVER=/usr/lib/wine/wineserver
export WINEPREFIX=${ZQ_WINEPREFIX:-$ZQ_ROOT/build/wineprefix}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# Installs, once, every Debian package the builds and the tests need.
zq_ensure_packages() {
  local wanted=(cmake ninja-build ccache g++ clang libclang-rt-14-dev googletest libgtest-dev
                g++-mingw-w64-x86-64-posix wine64 xvfb fonts-wqy-microhei python3)
  local missing=()
  for p in "${wanted[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "== installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Configures (first time only) and builds one preset.
zq_build() {
  local preset=$1
  if [ ! -f "$ZQ_ROOT/build/$preset/build.ninja" ]; then
    cmake --preset "$preset" -S "$ZQ_ROOT" >/dev/null
  fi
  cmake --build "$ZQ_ROOT/build/$preset" -- -k 0
}

# The private wine prefix, made once; one persistent wineserver for a run.
zq_wine_start() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    "$ZQ_WINE" wineboot --init >/dev/null 2>&1 || true
    "$ZQ_WINESERVER" -w
  fi
  "$ZQ_WINESERVER" -p >/dev/null 2>&1 || true
  # Start wine's own background services now, detached from any pipe: started by the first
  # test instead, they would inherit its output and CTest would wait on them forever.
  "$ZQ_WINE" wineboot >/dev/null 2>&1 </dev/null || true
}

zq_wine_stop() {
  "$ZQ_WINESERVER" -k >/dev/null 2>&1 || true
}
