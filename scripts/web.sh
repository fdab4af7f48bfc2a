#!/usr/bin/env bash
# The game in a browser: installs what the WebAssembly build needs, builds the libraries
# once into a cache folder outside the tree, builds the game to build/web/ and serves it.
#
#   bash scripts/web.sh            install, build, serve on http://localhost:8080
#   bash scripts/web.sh build      install and build only
#   bash scripts/web.sh deps       install and build the libraries only
#   bash scripts/web.sh serve      serve build/web/ as it is (compressed, cached by build;
#                                  HTTPS=1: over https with a certificate of our own)
#   bash scripts/web.sh test       build, then the headless-browser end-to-end test
#                                  (WINGFIRE_SCREENSHOTS=DIR keeps its screenshots;
#                                  --if-installed: status 77 unless emscripten and
#                                  chromium are installed already, as ctest's skip)
#   bash scripts/web.sh smoke      build, then CI's short end-to-end run (the menu to
#                                  the battle by touch, the pause, a reload)
#
# Everything comes from Debian: emscripten and chromium as packages, Bullet, SDL2, SQLite
# and zlib from their source packages (a deb-src entry for the same mirror is added).
# The libraries land in $WINGFIRE_WEB_CACHE (default ~/.cache/wingfire-web); delete it
# to build them again. PORT (default 8080) and HOST (default 0.0.0.0, so a phone on the
# same network can open the page) say where to serve.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="${WINGFIRE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/wingfire-web}"
what="${1:-all}"
export NODE_PATH=/usr/share/nodejs  # emscripten's JavaScript optimiser finds acorn there
# The libraries are built once; on a shared machine they keep off cores 0-3 when asked.
run_heavy() { ${WINGFIRE_WEB_NICE:-nice -n 10} "$@"; }
jobs="${JOBS:-$(nproc)}"

sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
export DEBIAN_FRONTEND=noninteractive

install_packages() {
  local packages=(emscripten chromium dpkg-dev cmake ninja-build python3 tcl
                  nlohmann-json3-dev libstb-dev fonts-dejavu-core brotli openssl)
  # The machine may bring its own Node.js with npm; Debian's otherwise.
  command -v npm >/dev/null || packages+=(nodejs npm)
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    $sudo_cmd apt-get update -qq
    $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# A deb-src twin of every Debian sources entry, so `apt-get source` reaches the same mirror.
add_source_entries() {
  local list=/etc/apt/sources.list.d/wingfire-deb-src.sources
  [ -f "$list" ] && return
  local from=/etc/apt/sources.list.d/debian.sources
  if [ -f "$from" ]; then
    sed -n 's/^Types:.*deb\b.*/Types: deb-src/; p' "$from" | $sudo_cmd tee "$list" >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $sudo_cmd tee "${list%.sources}.list" >/dev/null
  fi
  $sudo_cmd apt-get update -qq
}

# Unpacks a source package into $cache/src/ once; prints its folder.
source_of() {
  local package="$1"
  mkdir -p "$cache/src"
  local dir
  dir="$(find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$2" | head -n 1)"
  if [ -z "$dir" ]; then
    (cd "$cache/src" && apt-get source -qq "$package" >/dev/null 2>&1 || apt-get source "$package")
    dir="$(find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$2" | head -n 1)"
  fi
  echo "$dir"
}

build_bullet() {
  [ -f "$cache/lib/libBulletDynamics.a" ] && return
  local src; src="$(source_of bullet 'bullet*')"
  local b="$cache/build/bullet"
  run_heavy emcmake cmake -S "$src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF -DUSE_DOUBLE_PRECISION=OFF \
    -DINSTALL_LIBS=ON -DCMAKE_INSTALL_PREFIX="$cache" >/dev/null
  run_heavy cmake --build "$b" -j "$jobs" --target BulletDynamics BulletCollision LinearMath
  mkdir -p "$cache/lib" "$cache/include/bullet"
  cp "$b"/src/BulletDynamics/libBulletDynamics.a "$b"/src/BulletCollision/libBulletCollision.a \
     "$b"/src/LinearMath/libLinearMath.a "$cache/lib/"
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$cache/include/bullet/" \;)
}

build_sdl2() {
  [ -f "$cache/lib/libSDL2.a" ] && return
  local src; src="$(source_of libsdl2 'libsdl2*')"
  local b="$cache/build/sdl2"
  run_heavy emcmake cmake -S "$src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$cache" >/dev/null
  run_heavy cmake --build "$b" -j "$jobs"
  cmake --install "$b" >/dev/null
}

# SQLite's source tree generates its one-file form (the parser, the opcodes) with a
# native build first; that file is then compiled for WebAssembly.
build_sqlite() {
  [ -f "$cache/lib/libsqlite3.a" ] && return
  local src; src="$(source_of sqlite3 'sqlite3-*')"
  local b="$cache/build/sqlite"
  mkdir -p "$b"
  if [ ! -f "$b/sqlite3.c" ]; then
    (cd "$b" && "$src/configure" --disable-tcl >/dev/null && run_heavy make -j "$jobs" sqlite3.c >/dev/null)
  fi
  # No threads, no extensions; the page has the one connection, so the write-ahead log
  # keeps its index in memory (exclusive locking) instead of a shared-memory file.
  run_heavy emcc -O2 -c "$b/sqlite3.c" -o "$b/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_LOCKING_MODE=1 \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0 -DSQLITE_OMIT_DEPRECATED
  mkdir -p "$cache/lib" "$cache/include"
  emar rcs "$cache/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$cache/include/"
}

# zlib (the replays' frames): its C files compiled for WebAssembly as they are.
build_zlib() {
  [ -f "$cache/lib/libz.a" ] && return
  local src; src="$(source_of zlib 'zlib-*')"
  local b="$cache/build/zlib"
  mkdir -p "$b" "$cache/lib" "$cache/include"
  local objects=()
  for f in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
    run_heavy emcc -O2 -c "$src/$f.c" -o "$b/$f.o"
    objects+=("$b/$f.o")
  done
  emar rcs "$cache/lib/libz.a" "${objects[@]}"
  cp "$src/zlib.h" "$src/zconf.h" "$cache/include/"
}

# Header-only libraries from their Debian packages, seen through folders of their own
# (the whole of /usr/include would bring the host's C library in).
link_headers() {
  mkdir -p "$cache/include"
  ln -sfn /usr/include/nlohmann "$cache/include/nlohmann"
  ln -sfn /usr/include/stb "$cache/include/stb"
}

deps() {
  install_packages
  add_source_entries
  mkdir -p "$cache"
  link_headers
  build_sqlite
  build_zlib
  build_bullet
  build_sdl2
  echo "web: libraries ready in $cache"
}

build() {
  deps
  cd "$here"
  WINGFIRE_WEB_CACHE="$cache" cmake --preset web >/dev/null
  run_heavy cmake --build --preset web -j "$jobs"
  echo "web: the game is in $here/build/web/ ($(cd "$here/build/web" && du -ch --apparent-size index.html wingfire.js wingfire.wasm wingfire.data | tail -n 1 | cut -f1), $(cd "$here/build/web" && du -ch --apparent-size index.html.br wingfire.js.br wingfire.wasm.br wingfire.data.br 2>/dev/null | tail -n 1 | cut -f1) with brotli)"
}

# A certificate of our own for https on the local network (a phone needs a secure page for
# the service worker and the motion sensor): made once in the cache, for this machine's
# name and addresses; the phone's browser asks once whether to trust it.
certificate() {
  local tls="$cache/tls"
  [ -f "$tls/cert.pem" ] && return
  mkdir -p "$tls"
  local names="DNS:localhost,DNS:$(hostname),IP:127.0.0.1"
  for ip in $(hostname -I 2>/dev/null); do names="$names,IP:$ip"; done
  openssl req -x509 -newkey rsa:2048 -nodes -days 825 -subj "/CN=Wingfire on $(hostname)" \
    -addext "subjectAltName=$names" -keyout "$tls/key.pem" -out "$tls/cert.pem" 2>/dev/null
}

serve() {
  local host="${HOST:-0.0.0.0}" tls=()
  if [ -n "${HTTPS:-}" ]; then
    certificate
    tls=(--cert "$cache/tls/cert.pem" --key "$cache/tls/key.pem")
  fi
  local port="${PORT:-$([ -n "${HTTPS:-}" ] && echo 8443 || echo 8080)}" scheme="$([ -n "${HTTPS:-}" ] && echo https || echo http)"
  echo "web: on a phone on the same network: $scheme://<this machine's address>:$port"
  exec python3 "$here/scripts/web_serve.py" "$here/build/web" --host "$host" --port "$port" "${tls[@]}"
}

e2e() {
  if [ "${1:-}" = "--if-installed" ] && ! { command -v emcc && command -v chromium; } >/dev/null; then
    echo "web: emscripten or chromium is not installed (bash scripts/web.sh build installs them); skipped"
    exit 77
  fi
  build
  (cd "$here/tests/web" && { [ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund; })
  local shots=()
  [ -n "${WINGFIRE_SCREENSHOTS:-}" ] && shots=(--shots "$WINGFIRE_SCREENSHOTS")
  node "$here/tests/web/e2e.mjs" "$here/build/web" "${shots[@]}" "${@:2}"
}

case "$what" in
  deps) deps ;;
  build) build ;;
  serve) serve ;;
  test) e2e "${2:-}" ;;
  smoke) e2e "" --only smoke ;;
  all) build; serve ;;
  *) echo "usage: bash scripts/web.sh [all|deps|build|serve|test|smoke]" >&2; exit 2 ;;
esac
