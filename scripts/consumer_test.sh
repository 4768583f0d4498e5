#!/usr/bin/env bash
# Uses the library as another project would: installs it from a build tree
# into a temporary prefix (the development files only), builds the hello
# example against it with CMake's find_package and the tiny paint example
# with pkg-config, runs both headless under a script, and compares their
# screens with those of the examples built in the tree.
#   bash scripts/consumer_test.sh [BUILD_DIR]   (default build/release, built)
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
build=$(cd "${1:-build/release}" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix

cmake --install "$build" --prefix "$prefix" --component dev >/dev/null

echo "== find_package: hello"
cmake -S "$src/examples/hello" -B "$tmp/hello-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$tmp/hello-build" >/dev/null
mkdir "$tmp/run"
cd "$tmp/run"
printf 'at 3 shot hello.pcx\nat 4 key space\n' > hello.txt
"$tmp/hello-build/hello" --headless --script hello.txt
"$build/examples/hello/hello" --headless --script <(printf 'at 3 shot tree.pcx\nat 4 key space\n')
cmp hello.pcx tree.pcx

echo "== pkg-config: tinypaint"
pcdir=$(dirname "$(find "$prefix" -name luminar.pc | head -n 1)")
export PKG_CONFIG_PATH="$pcdir"
pkg-config --exists 'luminar >= 1.0'
# shellcheck disable=SC2046
c++ -std=c++20 -O1 "$src/examples/tinypaint/tinypaint.cpp" -o tinypaint \
  $(pkg-config --cflags --libs luminar)
cat > paint.txt <<'SCRIPT'
at 2 key b
at 3 mouse 40 30 1
at 4 mouse 150 120 1
at 5 mouse 150 120 0
at 6 key s
at 7 key esc
SCRIPT
# A shared library is found at run time from its installed folder.
LD_LIBRARY_PATH="$(dirname "$pcdir")${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
  ./tinypaint --headless --script paint.txt mine.pcx
"$build/examples/tinypaint/tinypaint" --headless --script paint.txt tree.pcx
cmp mine.pcx tree.pcx
echo "consumer test: both examples built against the installed library and ran"
