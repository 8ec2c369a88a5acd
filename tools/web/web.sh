#!/usr/bin/env bash
# The app in a web browser: builds fqtype to WebAssembly with Debian's emscripten into
# build/web/site/ and serves that folder on 127.0.0.1 (tools/web/serve.py: the right content
# types, compressed).
#   tools/web/web.sh [--port N]   build, then serve (default port 8080)
#   tools/web/web.sh --build      build only
#
# SDL2, FreeType, SDL2_ttf and SQLite are built from Debian's own source packages at
# the versions pinned below, fetched with apt-get through a sources list of this build's
# own (build/web-deps/apt/), so the system's apt configuration is left as it is. Each
# library is built once and kept in build/web-deps/; delete that folder to rebuild them.
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT=$PWD
DEPS=$ROOT/build/web-deps
PREFIX=$DEPS/install
OUT=$ROOT/build/web
SITE=$OUT/site
JOBS=$(nproc 2>/dev/null || echo 2)

# Debian bookworm source packages, pinned.
SDL2_SOURCE=libsdl2=2.26.5+dfsg-1
FREETYPE_SOURCE=freetype=2.12.1+dfsg-5+deb12u4
SDL2_TTF_SOURCE=libsdl2-ttf=2.20.1+dfsg-2
SQLITE_SOURCE=sqlite3=3.40.1-2+deb12u2
ZLIB_SOURCE=zlib=1:1.2.13.dfsg-1
LIBHARU_SOURCE=libharu=2.3.0+dfsg-1
# Bumped when a library's build flags below change, so that it is rebuilt.
declare -A RECIPE=([sdl2]=3 [freetype]=4 [sdl2_ttf]=2 [sqlite]=3 [zlib]=2 [libharu]=1)

# Debian packages this build needs: the compiler, apt-get source's unpacker, the Tcl
# that SQLite's amalgamation is generated with, the fonts, the tool that cuts them down to
# the characters the app shows, the JSON header, and the Brotli compressor that serve.py uses.
PACKAGES=(emscripten dpkg-dev tcl python3 fonts-dejavu-core fonttools nlohmann-json3-dev cmake ninja-build brotli)

log() { printf '\033[1m==> %s\033[0m\n' "$*" >&2; }
die() {
  printf 'web: %s\n' "$*" >&2
  exit 1
}

build_only=false
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build_only=true ;;
    --port)
      [ $# -ge 2 ] || die "--port needs a value"
      port=$2
      shift
      ;;
    *) die "unknown argument '$1' (expected --build or --port N)" ;;
  esac
  shift
done

install_packages() {
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "installing ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
}

# Debian's emscripten runs its JavaScript tools with the system's node modules.
export NODE_PATH=/usr/share/nodejs

# --- Sources ---------------------------------------------------------------------------

APT_DIR=$DEPS/apt
APT_OPTIONS=(-o Dir::Etc::SourceList="$APT_DIR/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o Dir::State::Lists="$APT_DIR/lists" -o Dir::Cache="$APT_DIR/cache" -o Dir::State::Status=/dev/null)
apt_private() { apt-get -q "${APT_OPTIONS[@]}" -o APT::Sandbox::User=root "$@"; }

# Reads Debian's source indexes into the private lists, once per run of this script.
apt_lists_ready=false
apt_private_update() {
  $apt_lists_ready && return 0
  mkdir -p "$APT_DIR/lists/partial" "$APT_DIR/cache/archives/partial"
  local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  cat >"$APT_DIR/sources.list" <<EOF
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security bookworm-security main
EOF
  log "reading Debian's source lists"
  apt_private update >/dev/null
  apt_lists_ready=true
}

# source_dir PACKAGE=VERSION: prints the unpacked source tree, fetching it the first time.
# A pinned version that the archive no longer has (a security update replaced it) gives
# way to the archive's current one, with a warning to move the pin.
source_dir() {
  local pin=$1 package=${1%%=*}
  local found
  found=$(find "$DEPS/src/$pin" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -n 1)
  if [ -z "$found" ]; then
    rm -rf "$DEPS/src/$pin"
    mkdir -p "$DEPS/src/$pin"
    log "fetching the Debian source of $pin"
    if ! (cd "$DEPS/src/$pin" && apt_private source "$pin" >fetch.log 2>&1); then
      local current
      current=$(apt-cache "${APT_OPTIONS[@]}" showsrc "$package" | sed -n 's/^Version: //p' | sort -V | tail -n 1)
      [ -n "$current" ] && [ "$package=$current" != "$pin" ] ||
        die "cannot fetch the Debian source of $pin; see $DEPS/src/$pin/fetch.log"
      printf 'web: warning: %s is gone from the archive; building %s=%s instead: move the pin in %s\n' \
        "$pin" "$package" "$current" "tools/web/web.sh" >&2
      rm -rf "$DEPS/src/$pin"
      source_dir "$package=$current"
      return
    fi
    found=$(find "$DEPS/src/$pin" -mindepth 1 -maxdepth 1 -type d | head -n 1)
    [ -n "$found" ] || die "apt-get source $pin unpacked nothing (see $DEPS/src/$pin/fetch.log)"
  fi
  printf '%s\n' "$found"
}

# --- Libraries -------------------------------------------------------------------------

# Every library is optimized for size, as the program is (web/CMakeLists.txt): the page's
# first visit waits for the whole module to download and compile.
cmake_library() {
  local name=$1 source=$2
  shift 2
  log "building $name with emscripten"
  local build=$DEPS/build/$name
  rm -rf "$build"
  emcmake cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DCMAKE_C_FLAGS_RELEASE="-Oz -DNDEBUG" -DBUILD_SHARED_LIBS=OFF "$@" >"$DEPS/$name-configure.log" 2>&1 ||
    die "configuring $name failed; see $DEPS/$name-configure.log"
  cmake --build "$build" -j "$JOBS" >"$DEPS/$name-build.log" 2>&1 ||
    die "building $name failed; see $DEPS/$name-build.log"
  cmake --install "$build" >>"$DEPS/$name-build.log" 2>&1 || die "installing $name failed"
  rm -rf "$build"
}

# build_library NAME PACKAGE=VERSION: builds the library into the prefix unless its stamp
# says that this source and recipe are there already.
build_library() {
  local name=$1 pin=$2 stamp=$DEPS/stamps/$1
  [ "$(cat "$stamp" 2>/dev/null)" = "$pin recipe ${RECIPE[$name]}" ] && return 0
  # source_dir runs in a subshell; the lists are read here, where the flag is kept.
  apt_private_update
  local source
  source=$(source_dir "$pin")
  "build_$name" "$source"
  mkdir -p "$DEPS/stamps"
  printf '%s recipe %s\n' "$pin" "${RECIPE[$name]}" >"$stamp"
}

# The app uses SDL's video, events, renderers, timers, audio (the cues, through Web Audio),
# pref path and URL opener; the rest is left out. Without threads in the page, SDL uses its
# single-threaded stubs.
build_sdl2() {
  cmake_library sdl2 "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
    -DSDL_THREADS=OFF -DSDL_AUDIO=ON -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF \
    -DSDL_SENSOR=OFF -DSDL_POWER=OFF
}

# Only the modules that TrueType fonts need are registered, and only the options that
# the app's fonts use are on (tools/web/freetype/), so that the linker leaves the other
# formats' drivers, the bytecode interpreter and the compressed-font readers out.
build_freetype() {
  cmake_library freetype "$1" \
    "-DCMAKE_C_FLAGS=-I$ROOT/tools/web/freetype '-DFT_CONFIG_MODULES_H=<fqtype-ftmodule.h>' '-DFT_CONFIG_OPTIONS_H=<fqtype-ftoption.h>'" \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_sdl2_ttf() {
  cmake_library sdl2_ttf "$1" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
}

# Debian's SQLite source is the full tree; the one-file amalgamation is generated from it
# with the host's compiler and Tcl, then compiled for the browser. The page has no
# threads and no shared memory between files, so SQLite is built without either: the
# store uses a rollback journal there, which commits as atomically. It is optimized for
# size: the page compiles each function when it is first called, and the store's few
# small statements run before the first frame, where a third less code to compile is
# worth more than speed the store never needs.
#
# What the app never asks of SQLite is left out too: the interfaces it does not call
# (UTF-16, shared cache, deprecated ones, tracing, authorizers, incremental blobs,
# serializing, the list of compile options), the JSON functions, EXPLAIN and ANALYZE,
# which no statement of the store uses. Window functions, upserts, the table-valued
# pragmas, date and time functions, triggers, views and CHECK constraints stay: the store
# and its migrations use them or must read a file that has them. The parser is generated
# with the same options, as SQLite's build requires for those that change the grammar.
SQLITE_OPTIONS=(-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_WAL=1 -DSQLITE_OMIT_LOAD_EXTENSION=1
  -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_DEPRECATED=1 -DSQLITE_OMIT_SHARED_CACHE=1
  -DSQLITE_OMIT_UTF16=1 -DSQLITE_OMIT_COMPLETE=1 -DSQLITE_OMIT_TCL_VARIABLE=1
  -DSQLITE_OMIT_GET_TABLE=1 -DSQLITE_OMIT_DECLTYPE=1 -DSQLITE_OMIT_JSON=1
  -DSQLITE_OMIT_AUTHORIZATION=1 -DSQLITE_OMIT_TRACE=1 -DSQLITE_OMIT_INCRBLOB=1
  -DSQLITE_OMIT_DESERIALIZE=1 -DSQLITE_OMIT_COMPILEOPTION_DIAGS=1 -DSQLITE_OMIT_EXPLAIN=1
  -DSQLITE_OMIT_ANALYZE=1 -DSQLITE_OMIT_INTROSPECTION_PRAGMAS=1
  -DSQLITE_OMIT_CASE_SENSITIVE_LIKE_PRAGMA=1 -DSQLITE_MAX_EXPR_DEPTH=0 -DSQLITE_UNTESTABLE=1)
build_sqlite() {
  local source=$1 build=$DEPS/build/sqlite
  log "generating SQLite's amalgamation"
  rm -rf "$build"
  mkdir -p "$build"
  (cd "$build" && "$source/configure" --disable-tcl >"$DEPS/sqlite-configure.log" 2>&1 &&
    make -j "$JOBS" sqlite3.c OPT_FEATURE_FLAGS="${SQLITE_OPTIONS[*]}" >"$DEPS/sqlite-build.log" 2>&1) ||
    die "generating SQLite's amalgamation failed; see $DEPS/sqlite-*.log"
  log "building sqlite with emscripten"
  emcc -Os -c "$build/sqlite3.c" -o "$build/sqlite3.o" "${SQLITE_OPTIONS[@]}" >>"$DEPS/sqlite-build.log" 2>&1 ||
    die "compiling SQLite failed; see $DEPS/sqlite-build.log"
  mkdir -p "$PREFIX/lib" "$PREFIX/include"
  rm -f "$PREFIX/lib/libsqlite3.a"
  emar rcs "$PREFIX/lib/libsqlite3.a" "$build/sqlite3.o"
  cp "$build/sqlite3.h" "$PREFIX/include/"
  rm -rf "$build"
}

# The result sheet's PDF writer. zlib compresses its pages and embedded fonts; PNG
# pictures are left out, since the sheet has none.
# Debian's zlib source leaves out the Windows files that its CMake build lists, so its
# library sources are compiled by themselves, as SQLite's are.
build_zlib() {
  local source=$1 build=$DEPS/build/zlib
  log "building zlib with emscripten"
  rm -rf "$build"
  mkdir -p "$build" "$PREFIX/lib" "$PREFIX/include"
  # The sources are compiled in a copy of their own, beside a zconf.h made from its
  # template as configure would (unistd.h and stdarg.h on: the page's C library has
  # them); a zconf.h that the tree may carry would otherwise be found first, beside zlib.h.
  cp "$source"/*.c "$source"/*.h "$build/"
  sed -e 's/^#ifdef HAVE_UNISTD_H.*/#if 1/' -e 's/^#ifdef HAVE_STDARG_H.*/#if 1/' \
    "$source/zconf.h.in" >"$build/zconf.h"
  local object objects=()
  for unit in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast \
    inflate inftrees trees uncompr zutil; do
    object=$build/$unit.o
    emcc -O2 -I"$build" -c "$build/$unit.c" -o "$object" >>"$DEPS/zlib-build.log" 2>&1 ||
      die "compiling zlib failed; see $DEPS/zlib-build.log"
    objects+=("$object")
  done
  rm -f "$PREFIX/lib/libz.a"
  emar rcs "$PREFIX/lib/libz.a" "${objects[@]}"
  cp "$source/zlib.h" "$build/zconf.h" "$PREFIX/include/"
  rm -rf "$build"
}

# Its build looks for the math library as a file; the page's C library holds it. The
# source tree carries a configured hpdf_config.h (with PNG) that would shadow the one
# that its CMake build writes.
build_libharu() {
  rm -f "$1/include/hpdf_config.h"
  cmake_library libharu "$1" -DLIBHPDF_SHARED=OFF -DLIBHPDF_STATIC=ON -DLIBHPDF_EXAMPLES=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON -DZLIB_ROOT="$PREFIX" -DMATH_LIB=m
}

# --- The app ---------------------------------------------------------------------------

install_packages "${PACKAGES[@]}"
command -v emcc >/dev/null || die "emcc is not on PATH after installing emscripten"

build_library sdl2 "$SDL2_SOURCE"
build_library zlib "$ZLIB_SOURCE"
build_library freetype "$FREETYPE_SOURCE"
build_library sdl2_ttf "$SDL2_TTF_SOURCE"
build_library sqlite "$SQLITE_SOURCE"
build_library libharu "$LIBHARU_SOURCE"
# The JSON header is header-only; linked in by itself so that no host include folder
# comes before emscripten's own C library headers.
mkdir -p "$PREFIX/include"
ln -sfn /usr/include/nlohmann "$PREFIX/include/nlohmann"

log "building fqtype for the browser"
mkdir -p "$OUT"
if [ ! -f "$OUT/app/build.ninja" ]; then
  emcmake cmake -S "$ROOT/web" -B "$OUT/app" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DFQ_WEB_DEPS="$PREFIX" -DFQ_WEB_SITE="$SITE" >"$OUT/configure.log" 2>&1 ||
    die "configuring the browser build failed; see $OUT/configure.log"
fi
ninja -C "$OUT/app" -j "$JOBS" | { grep -v '^\[' || true; } || die "the browser build failed"
log "built $SITE"

$build_only && exit 0
exec python3 "$ROOT/tools/web/serve.py" --port "$port" --bind 127.0.0.1 --directory "$SITE"
