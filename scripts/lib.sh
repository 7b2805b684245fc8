# Shared set-up for the scripts: packages, wine prefix, build presets.
# Sourced, never run.

ZQ_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX=${ZQ_WINEPREFIX:-$ZQ_ROOT/build/wineprefix}
export WINEDEBUG=-all
# ZQ_WINEDLLOVERRIDES adds entries (a test that runs without a DLL, for example).
export WINEDLLOVERRIDES="mscoree,mshtml=${ZQ_WINEDLLOVERRIDES:+;$ZQ_WINEDLLOVERRIDES}"

# Wine's 64-bit loader and its server: in /usr/lib/wine from Debian's wine64 package (bookworm),
# else wherever the release's wine puts them on the PATH. Empty when wine is not installed.
zq_find_wine() {
  local c
  ZQ_WINE="" ZQ_WINESERVER=""
  for c in /usr/lib/wine/wine64 "$(command -v wine64 2>/dev/null)" "$(command -v wine 2>/dev/null)"; do
    if [ -n "$c" ] && [ -x "$c" ]; then ZQ_WINE=$c; break; fi
  done
  for c in /usr/lib/wine/wineserver "$(command -v wineserver 2>/dev/null)" "${ZQ_WINE%/*}/wineserver64"; do
    if [ -n "$c" ] && [ -x "$c" ]; then ZQ_WINESERVER=$c; break; fi
  done
}
zq_find_wine

# Fails with a message naming the package when wine is missing.
zq_require_wine() {
  [ -n "$ZQ_WINE" ] && [ -n "$ZQ_WINESERVER" ] && return 0
  zq_find_wine
  [ -n "$ZQ_WINE" ] && [ -n "$ZQ_WINESERVER" ] && return 0
  echo "wine is not installed: install Debian's wine64 package (or wine where the release has no wine64)," \
       "or let scripts/test install it" >&2
  return 1
}

# ---- Debian packages ----
# The packages by what needs them; each script installs only the groups it uses. Two names stand
# for packages whose names differ between releases (see zq_choose_packages): clang-rt and wine.
zq_group_packages() {
  case $1 in
    native)     echo cmake ninja-build ccache g++ python3 googletest ;;   # the optimised native build
    sanitizers) echo clang lld clang-rt libgtest-dev ;;                   # ASan/UBSan, TSan, libFuzzer
    windows)    echo g++-mingw-w64-x86-64-posix wine xvfb libgl1-mesa-dri fonts-wqy-microhei ;;
    web)        echo nodejs npm chromium ;;                               # the Node.js and browser checks
    checks)     echo glslang-tools libbenchmark-dev ;;                    # the HLSL check, the benchmarks
    bench)      echo hyperfine lua5.4 lua-cjson ;;                        # bench/run
    *) echo "no package group $1" >&2; return 1 ;;
  esac
}
# Every group the tests need (scripts/test).
ZQ_TEST_GROUPS=(native sanitizers windows web checks)

# zq_choose_packages HAS CLANG NAME...: the Debian packages for the NAMEs on a release whose archive
# has a package when the command HAS succeeds for its name, CLANG being the major version of the
# release's default clang (empty when unknown). clang-rt, the sanitizer and fuzzer runtime, is
# libclang-rt-dev where that package exists, else the versioned one of the default clang; wine is
# the 64-bit loader's package, wine64, where the release has one, else wine. A name the release has
# no package for comes out as !NAME, for the caller to report.
zq_choose_packages() {
  local has=$1 clang=$2 n out=()
  shift 2
  for n in "$@"; do
    case $n in
      clang-rt)
        if "$has" libclang-rt-dev; then out+=(libclang-rt-dev)
        elif [ -n "$clang" ] && "$has" "libclang-rt-$clang-dev"; then out+=("libclang-rt-$clang-dev")
        else out+=("!$n"); fi ;;
      wine)
        if "$has" wine64; then out+=(wine64)
        elif "$has" wine; then out+=(wine)
        else out+=("!$n"); fi ;;
      *)
        if "$has" "$n"; then out+=("$n"); else out+=("!$n"); fi ;;
    esac
  done
  echo "${out[*]}"
}

zq_package_installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
zq_package_in_archive() { apt-cache show "$1" >/dev/null 2>&1; }
# The major version of the installed clang, and of the one the archive's clang package brings.
zq_installed_clang() { clang --version 2>/dev/null | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n1; }
zq_archive_clang() {
  local v
  v=$(apt-cache depends clang 2>/dev/null | sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -n1)
  echo "${v:-$(zq_installed_clang)}"
}
# A group's names, npm left out where an npm is on the PATH already (a Node.js installed some
# other way usually brings its own).
zq_group_wanted() {
  local n
  for n in $(zq_group_packages "$1"); do
    [ "$n" = npm ] && command -v npm >/dev/null && continue
    echo "$n"
  done
}

# zq_ensure_packages [GROUP...]: installs what the groups (default: every group the tests need)
# lack, one line per group as it goes; nothing at all, and no root, when everything is there.
zq_ensure_packages() {
  local groups=("$@") g chosen need=()
  [ ${#groups[@]} -gt 0 ] || groups=("${ZQ_TEST_GROUPS[@]}")
  for g in "${groups[@]}"; do
    chosen=$(zq_choose_packages zq_package_installed "$(zq_installed_clang)" $(zq_group_wanted "$g")) || return 1
    [[ " $chosen " == *" !"* ]] && need+=("$g")
  done
  [ ${#need[@]} -eq 0 ] && return 0

  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null; then sudo=sudo
    else echo "packages are missing for ${need[*]}, and installing them needs root: run as root or install sudo" >&2; return 1; fi
  fi
  local log p missing lacking clang
  log=$(mktemp)
  echo "== packages: reading the archive's lists (apt-get update)"
  if ! $sudo apt-get update -q >"$log" 2>&1; then
    echo "apt-get update failed; the end of its log:" >&2; tail -n 25 "$log" >&2; rm -f "$log"; return 1
  fi
  clang=$(zq_archive_clang)
  for g in "${need[@]}"; do
    missing=() lacking=()
    for p in $(zq_choose_packages zq_package_in_archive "$clang" $(zq_group_wanted "$g")); do
      case $p in
        '!'*) lacking+=("${p#!}") ;;
        *) zq_package_installed "$p" || missing+=("$p") ;;
      esac
    done
    [ ${#lacking[@]} -eq 0 ] || echo "== packages ($g): this release has no package for ${lacking[*]}; going on without" >&2
    [ ${#missing[@]} -eq 0 ] && continue
    echo "== packages ($g): installing ${missing[*]}"
    if ! DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" >>"$log" 2>&1; then
      echo "apt-get install failed for ${missing[*]}; the end of its log:" >&2; tail -n 25 "$log" >&2; rm -f "$log"; return 1
    fi
  done
  rm -f "$log"
  zq_find_wine
}

# zq_parallel CORES AVAILABLE_KB GB_PER_JOB: how many jobs run at once: one per core, no more than
# the available memory holds at GB_PER_JOB each, at least one. An unknown memory (0) leaves the cores.
zq_parallel() {
  local cores=$1 kb=$2 per=$3 n
  n=$cores
  if [ "$kb" -gt 0 ]; then
    local fit=$(( kb / (per * 1024 * 1024) ))
    [ "$fit" -lt "$n" ] && n=$fit
  fi
  [ "$n" -lt 1 ] && n=1
  echo "$n"
}
# The same for this machine now.
zq_jobs() {
  local kb
  kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null)
  zq_parallel "$(nproc)" "${kb:-0}" "$1"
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
  zq_require_wine || return 1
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
