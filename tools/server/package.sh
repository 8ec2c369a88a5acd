#!/usr/bin/env bash
# The class service's Debian package, from a release build's fqtype-server:
#   tools/server/package.sh BUILD OUT   writes OUT/fqtype-server_VERSION_ARCH.deb
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "$1" && pwd)
OUT=$2
VERSION=$(sed -n 's/^project(fqtype VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")
[ -x "$BUILD/server/fqtype-server" ] || { echo "package.sh: no $BUILD/server/fqtype-server" >&2; exit 1; }
mkdir -p "$OUT"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# Stripped as Debian's tools strip a program.
cp "$BUILD/server/fqtype-server" "$WORK/fqtype-server"
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$WORK/fqtype-server"
cmake -S "$ROOT/packaging/server" -B "$WORK/build" -DFQ_SERVER_BINARY="$WORK/fqtype-server" \
  -DFQ_SOURCE="$ROOT" -DFQ_VERSION="$VERSION" >"$WORK/configure.log" 2>&1 ||
  { cat "$WORK/configure.log" >&2; exit 1; }
cpack --config "$WORK/build/CPackConfig.cmake" -B "$WORK/out" >"$WORK/cpack.log" 2>&1 ||
  { cat "$WORK/cpack.log" >&2; exit 1; }
cp "$WORK"/out/*.deb "$OUT/"
ls "$OUT"/fqtype-server_*.deb
