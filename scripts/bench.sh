#!/usr/bin/env bash
# Builds the benchmark in Release and prints the table of ratios: every
# LUMINAR operation side by side with its peer (memcpy/memset, Allegro 4,
# Pillow, or a time limit), rows interleaved in random order, CPU-time
# medians of 5 repetitions, in two rounds; the pixels of both sides are
# checked before a row is timed. PCX files of every side live on tmpfs.
#
#   bash scripts/bench.sh          the table (and build/bench/report/)
#   bash scripts/bench.sh --save   also the table in docs/performance.md
#                                  and the chart docs/performance.png
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
LUMINAR_WITH_BENCH=1 bash scripts/deps.sh

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build build/bench --target luminar_bench

# Debian's Python, which has python3-pil and python3-matplotlib.
py=/usr/bin/python3
[ -x "$py" ] || py=python3

base=/dev/shm
[ -d "$base" ] && [ -w "$base" ] || base=${TMPDIR:-/tmp}
work=$(mktemp -d "$base/luminar-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
report=build/bench/report
mkdir -p "$report"

for round in 1 2; do
    echo "round $round of 2 ..." >&2
    LUMINAR_BENCH_DIR="$work" build/bench/luminar_bench \
        --benchmark_filter='^row/' \
        --benchmark_repetitions=5 \
        --benchmark_enable_random_interleaving=true \
        --benchmark_min_time=0.1 \
        --benchmark_out="$work/round$round.json" --benchmark_out_format=json >/dev/null
    "$py" bench/report/pillow_rows.py "$work" "$work/pillow$round.json"
done

"$py" bench/report/ratios.py "$work" --chart "$report/ratios.png" --markdown "$report/table.md"
cp "$work"/round*.json "$work"/pillow*.json "$report"/
if [ "${1:-}" = --save ]; then
    # The table goes between the markers of docs/performance.md.
    "$py" - "$report/table.md" docs/performance.md <<'PY'
import re, sys
table = open(sys.argv[1]).read().strip()
doc = open(sys.argv[2]).read()
begin, end = "<!-- bench table begin -->", "<!-- bench table end -->"
if begin not in doc or end not in doc:
    sys.exit(f"{sys.argv[2]}: no bench table markers")
head, rest = doc.split(begin, 1)
_, tail = rest.split(end, 1)
open(sys.argv[2], "w").write(head + begin + "\n" + table + "\n" + end + tail)
PY
    cp "$report/ratios.png" docs/performance.png
    echo "saved the table in docs/performance.md and the chart in docs/performance.png" >&2
fi
