#!/usr/bin/env bash
# The page benchmark, run by tools/bench/run.sh: fqtype's browser build and the floor page
# (bench/floor built with the same emscripten and libraries) served side by side the way
# `./fq web` serves the app, measured in Debian's headless Chromium by tools/bench/page.mjs.
#
#   tools/bench/page.sh OUT-FOLDER [--quick]
# Writes OUT-FOLDER/page.txt ("key value" lines) and keeps the raw figures beside it.
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT=$PWD
OUT=${1:?usage: tools/bench/page.sh OUT-FOLDER [--quick]}
shift
log() { printf '\033[1m==> %s\033[0m\n' "$*" >&2; }

bash tools/web/web.sh --build
bash tests/web/install.sh
export NODE_PATH=/usr/share/nodejs
FLOOR=$ROOT/build/web/floor
if [ ! -f "$FLOOR/build/build.ninja" ]; then
  emcmake cmake -S "$ROOT/bench/floor" -B "$FLOOR/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DFQ_WEB_DEPS="$ROOT/build/web-deps/install" -DFQ_FLOOR_SITE="$FLOOR/site" >"$OUT/floor-page.log" 2>&1 ||
    { echo "page.sh: configuring the floor page failed; see $OUT/floor-page.log" >&2; exit 1; }
fi
ninja -C "$FLOOR/build" >>"$OUT/floor-page.log" 2>&1 ||
  { echo "page.sh: building the floor page failed; see $OUT/floor-page.log" >&2; exit 1; }

log "the page, against the floor page"
node tools/bench/page.mjs --app build/web/site --floor "$FLOOR/site" \
  --modules build/web/node/node_modules --out "$OUT" "$@"
