#!/usr/bin/env bash
# What the browser tests need beside the browser build (./fq web --build): Debian's
# Chromium, and playwright-core, axe-core and Lighthouse (for the page benchmark's audit)
# from the npm registry at the versions that package-lock.json pins, in build/web/node/
# (no browser is downloaded).
set -euo pipefail
cd "$(dirname "$0")/../.."
NODE_DIR=build/web/node

missing=()
dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed" || missing+=(chromium)
# The machine's Node.js may bring its own npm; Debian's is only for one without.
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  printf '\033[1m==> installing %s\033[0m\n' "${missing[*]}" >&2
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi

# Installed again whenever the pinned versions differ from those installed last.
if ! cmp -s tests/web/package-lock.json "$NODE_DIR/package-lock.json" ||
   [ ! -d "$NODE_DIR/node_modules/playwright-core" ]; then
  printf '\033[1m==> installing the npm packages of the browser tests\033[0m\n' >&2
  mkdir -p "$NODE_DIR"
  cp tests/web/package.json tests/web/package-lock.json "$NODE_DIR/"
  (cd "$NODE_DIR" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
