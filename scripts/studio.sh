#!/usr/bin/env bash
# Installs what is missing, builds LUMINAR Studio and starts it in a window.
# Extra arguments go to the studio (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release -j "$(nproc)" --target luminar-studio
exec build/release/studio/luminar-studio "$@"
