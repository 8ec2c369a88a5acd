#!/usr/bin/env bash
# Renders the app's icon, fqtype.svg, into the PNG sizes that the desktop's icon theme
# and the web app's manifest ask for, and into the raw 64x64 RGBA pixels that the
# window's icon is built from (the app has no PNG decoder). The outputs are committed;
# run this after a change to the SVG.
set -euo pipefail
cd "$(dirname "$0")"
if ! command -v rsvg-convert >/dev/null; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    librsvg2-bin imagemagick >/dev/null
fi
for size in 16 22 24 32 48 64 128 192 256 512; do
  rsvg-convert -w "$size" -h "$size" fqtype.svg -o "fqtype-$size.png"
done
convert fqtype-64.png -depth 8 RGBA:fqtype-64.rgba
echo "rendered $(ls fqtype-*.png | wc -l) PNGs and fqtype-64.rgba"
