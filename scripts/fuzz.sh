#!/usr/bin/env bash
# Builds and runs the libFuzzer targets (the PCX reader, the input-script
# parser, the studio's layout file reader, the DOS path services).
#
#   bash scripts/fuzz.sh build              installs clang and libFuzzer when
#                                           missing, builds into build/fuzz
#   bash scripts/fuzz.sh run SECONDS [NAME...]
#                                           runs the targets (all four, or the
#                                           ones named) at once for SECONDS each,
#                                           at the lowest priority
#
# Each run starts from the committed seeds in tests/fuzz/corpus/NAME and
# keeps what it learns in build/fuzz/corpus/NAME; logs go to
# build/fuzz/logs/NAME.log, and an input that fails is saved as
# build/fuzz/findings/NAME/crash-*. The exit status is 0 only when no target
# found anything; the run count of each target is printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=(pcx_reader script_parser layout_reader dos_paths)
out=$PWD/build/fuzz

build() {
    # clang, and libFuzzer with the sanitizer runtimes; the normal build does
    # not need them.
    local pkgs=(clang libclang-rt-14-dev cmake ninja-build pkg-config libsdl2-dev libgtest-dev
                libgmock-dev) missing=()
    for p in "${pkgs[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
    # The whole library with AddressSanitizer and UndefinedBehaviorSanitizer
    # and the fuzzer's coverage feedback.
    cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -DLUMINAR_SANITIZE=ON \
        -DLUMINAR_FUZZ=ON -DLUMINAR_BENCH=OFF
    local names=()
    for t in "${targets[@]}"; do names+=("${t}_fuzzer"); done
    cmake --build "$out" -j "$(nproc)" --target "${names[@]}"
}

run() {
    local seconds=${1:?"run needs a number of seconds"}
    shift
    local chosen=("$@")
    [ ${#chosen[@]} -gt 0 ] || chosen=("${targets[@]}")
    mkdir -p "$out/logs"
    # Findings of earlier runs stay where they are; this run reports its own.
    local marker="$out/logs/.run-start"
    touch "$marker"
    local pids=()
    for t in "${chosen[@]}"; do
        local exe="$out/tests/fuzz/${t}_fuzzer"
        [ -x "$exe" ] || { echo "no $exe: run 'bash scripts/fuzz.sh build' first" >&2; exit 2; }
        mkdir -p "$out/corpus/$t" "$out/findings/$t"
        local seeds="$PWD/tests/fuzz/corpus/$t" max_len=4096
        [ "$t" = pcx_reader ] && max_len=70000
        # Headless and deterministic; -rss_limit_mb and -timeout catch
        # runaway memory and hangs. Run from build/fuzz, where the DOS path
        # target makes its folder tree.
        (cd "$out" && exec nice -n 19 "$exe" "$out/corpus/$t" "$seeds" \
            -max_total_time="$seconds" -max_len="$max_len" -timeout=30 -rss_limit_mb=2048 \
            -print_final_stats=1 -artifact_prefix="$out/findings/$t/" \
            >"$out/logs/$t.log" 2>&1) &
        pids+=($!)
    done
    local status=0 i=0
    for t in "${chosen[@]}"; do
        if ! wait "${pids[$i]}"; then status=1; fi
        i=$((i + 1))
        local runs
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/logs/$t.log" |
               grep -o '[0-9]*$' || echo "?")
        if [ -n "$(find "$out/findings/$t" -type f -newer "$marker")" ]; then
            echo "$t: FINDING after ${runs} runs (see $out/logs/$t.log)"
            status=1
        else
            echo "$t: ${runs} runs in ${seconds} s, no finding"
        fi
    done
    return "$status"
}

case "${1:-}" in
build) build ;;
run) shift; run "$@" ;;
*) echo "usage: bash scripts/fuzz.sh build | run SECONDS [NAME...]" >&2; exit 2 ;;
esac
