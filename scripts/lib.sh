# Shared set-up for the scripts: packages, wine prefix, build presets.
# Sourced, never run.

ZQ_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ZQ_WINE=/usr/lib/wine/wine64
ZQ_WINESERVER=/usr/lib/wine/wineserver
export WINEPREFIX=${ZQ_WINEPREFIX:-$ZQ_ROOT/build/wineprefix}
export WINEDEBUG=-all
# ZQ_WINEDLLOVERRIDES adds entries (a test that runs without a DLL, for example).
export WINEDLLOVERRIDES="mscoree,mshtml=${ZQ_WINEDLLOVERRIDES:+;$ZQ_WINEDLLOVERRIDES}"

# Installs, once, every Debian package the builds and the tests need.
zq_ensure_packages() {
  local wanted=(cmake ninja-build ccache g++ clang lld libclang-rt-14-dev googletest libgtest-dev
                g++-mingw-w64-x86-64-posix wine64 xvfb libgl1-mesa-dri fonts-wqy-microhei python3 nodejs chromium
                glslang-tools)
  local missing=()
  for p in "${wanted[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # Debian's nodejs comes without npm, which the browser tests' packages need; a Node.js installed
  # some other way usually brings its own.
  command -v npm >/dev/null || missing+=(npm)
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "== installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# The Node.js tests' npm packages, pinned by each folder's package-lock.json: tests/web drives the
# system's chromium (and downloads no browser), tests/lsp is a language-server client.
zq_ensure_web_packages() {
  local dir marker
  for dir in web:playwright-core lsp:vscode-languageserver-protocol; do
    marker="$ZQ_ROOT/tests/${dir%%:*}/node_modules/${dir#*:}"
    [ -d "$marker" ] && continue
    (cd "$ZQ_ROOT/tests/${dir%%:*}" && npm ci --no-audit --no-fund >/dev/null) || return 1
  done
}

# Configures (first time only) and builds one preset: everything, or only the targets named.
zq_build() {
  local preset=$1; shift
  if [ ! -f "$ZQ_ROOT/build/$preset/build.ninja" ]; then
    cmake --preset "$preset" -S "$ZQ_ROOT" >/dev/null || return 1
  fi
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake --build "$ZQ_ROOT/build/$preset" "${targets[@]}" -- -k 0
}

# One Xvfb (24-bit, so GDI colours are not quantised) per wine prefix, found again by later calls
# through a record beside the prefix. Wine's windows need a display, and a wineserver started
# without DISPLAY makes every later window fail, so this runs before any wine process.
zq_display_start() {
  [ -n "${DISPLAY:-}" ] && return 0
  local rec="$WINEPREFIX.display" d pid
  if [ -f "$rec" ] && read -r d pid <"$rec" && kill -0 "$pid" 2>/dev/null; then
    export DISPLAY=":$d"; return 0
  fi
  command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; return 1; }
  mkdir -p "$(dirname "$rec")"
  local numfile; numfile=$(mktemp)
  # Detached from every pipe of the caller: CTest would otherwise wait for it to end.
  setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numfile" </dev/null >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 200); do [ -s "$numfile" ] && break; sleep 0.05; done
  d=$(head -n1 "$numfile" | tr -d '[:space:]'); rm -f "$numfile"
  [ -n "$d" ] || { echo "Xvfb did not start" >&2; return 1; }
  echo "$d $pid" >"$rec"
  export DISPLAY=":$d"
}

zq_display_stop() {
  local rec="$WINEPREFIX.display" d pid
  if [ -f "$rec" ] && read -r d pid <"$rec"; then kill "$pid" 2>/dev/null || true; fi
  rm -f "$rec"
}

# The private wine prefix, made once; one persistent wineserver for a run.
zq_wine_start() {
  zq_display_start || true
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    "$ZQ_WINE" wineboot --init >/dev/null 2>&1 || true
    "$ZQ_WINESERVER" -w
  fi
  "$ZQ_WINESERVER" -p >/dev/null 2>&1 || true
  # Windows left to a window manager, where there is none (Xvfb), make wine wait 2 s for the
  # manager's answer each time one hides (every message box, every closing program): unmanaged,
  # they hide at once. Set in every prefix, new or old.
  "$ZQ_WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 </dev/null || true
  zq_wine_fonts
  # Start wine's own background services now, detached from any pipe: started by the first
  # test instead, they would inherit its output and CTest would wait on them forever.
  "$ZQ_WINE" wineboot >/dev/null 2>&1 </dev/null || true
}

# The font names the IDE, the script window and the graphics DLL ask for, none installed here, map
# to WenQuanYi Micro Hei (its Mono face for the fixed-pitch ones), so Chinese texts in test pictures
# are read as text rather than rows of boxes. One import per start, into every prefix, new or old.
zq_wine_fonts() {
  local reg key name
  reg=$(mktemp --suffix=.reg)
  {
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    for key in 'HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
               'HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements'; do
      printf '[%s]\r\n' "$key"
      for name in 微软雅黑 "Microsoft YaHei" "Microsoft YaHei UI" 宋体 SimSun 新宋体 NSimSun 黑体 SimHei 楷体 KaiTi; do
        printf '"%s"="WenQuanYi Micro Hei"\r\n' "$name"
      done
      for name in Consolas "Courier New"; do
        printf '"%s"="WenQuanYi Micro Hei Mono"\r\n' "$name"
      done
      printf '\r\n'
    done
  } | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } >"$reg"
  # regedit reads a version-5 file as UTF-16 with its byte-order mark; the path in wine's Z: form.
  "$ZQ_WINE" regedit /S "Z:${reg//\//\\}" >/dev/null 2>&1 </dev/null || true
  rm -f "$reg"
}

zq_wine_stop() {
  "$ZQ_WINESERVER" -k >/dev/null 2>&1 || true
  zq_display_stop
}
