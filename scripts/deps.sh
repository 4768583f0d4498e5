#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
set -euo pipefail
pkgs=(cmake ninja-build g++ pkg-config libsdl2-dev libgtest-dev libgmock-dev libbenchmark-dev
      python3 python3-pil zlib1g-dev)
if [ "${LUMINAR_WITH_X:-0}" = 1 ]; then pkgs+=(xvfb xdotool); fi
# The API reference (cmake --build BUILD --target docs) and the Debian packages (cpack -G DEB).
if [ "${LUMINAR_WITH_DOCS:-0}" = 1 ]; then pkgs+=(doxygen graphviz); fi
if [ "${LUMINAR_WITH_BENCH:-0}" = 1 ]; then pkgs+=(liballegro4-dev python3-matplotlib); fi
if [ "${LUMINAR_WITH_PACKAGING:-0}" = 1 ]; then pkgs+=(dpkg-dev file); fi

if [ "${LUMINAR_WITH_WEB:-0}" = 1 ]; then
  pkgs+=(emscripten node-acorn nodejs chromium chromium-driver)
  command -v npm >/dev/null || pkgs+=(npm) # some nodejs packages bring their own
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
