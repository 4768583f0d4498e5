#!/usr/bin/env bash
# Compares the web pages with the headless backend in headless Chromium
# (compare.mjs). Installs the test's node modules when they are missing.
# usage: run.sh WEB_DIR NATIVE_GAME NATIVE_STUDIO
# Exits 77 (skipped) when the pages have not been built.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
web="$1"
for f in kestrevance.html kestrevance.js kestrevance.wasm luminar-studio.html luminar-studio.js; do
  if [ ! -f "$web/$f" ]; then
    echo "No web pages in $web (missing $f): build them with bash scripts/web.sh"
    exit 77
  fi
done
if [ ! -d "$here/node_modules/puppeteer-core" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi
exec node "$here/compare.mjs" "$@"
