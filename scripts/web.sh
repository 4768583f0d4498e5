#!/usr/bin/env bash
# The game and the studio as web pages.
#   bash scripts/web.sh              installs what is missing and builds build/web/
#                                    (index.html, kestrevance.html, luminar-studio.html)
#   bash scripts/web.sh serve [PORT] builds, then serves build/web/ on http://localhost:PORT/
#                                    (8080 by default) until Ctrl+C
#   bash scripts/web.sh test         builds, then replays the input scripts of tests/web/ in
#                                    headless Chromium and compares the pages' screenshots
#                                    with the headless backend's
set -euo pipefail
cd "$(dirname "$0")/.."
LUMINAR_WITH_WEB=1 bash scripts/deps.sh
# Emscripten's tools run on the machine's node, which must see Debian's
# node modules (acorn). The compiler uses Debian's prebuilt system libraries.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if [ ! -f build/web/build.ninja ]; then
  emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build build/web -j "$(nproc)" --target web_pages
case "${1:-build}" in
  build) echo "The pages are in build/web/ (bash scripts/web.sh serve shows them)." ;;
  serve)
    port="${2:-8080}"
    echo "Serving build/web/ on http://localhost:$port/ (Ctrl+C ends)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web ;;
  test)
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build/release -j "$(nproc)" --target kestrevance luminar-studio
    exec bash tests/web/run.sh build/web build/release/game/kestrevance \
      build/release/studio/luminar-studio ;;
  *) echo "usage: bash scripts/web.sh [build | serve [PORT] | test]" >&2; exit 2 ;;
esac
