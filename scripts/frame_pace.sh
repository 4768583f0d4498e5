#!/usr/bin/env bash
# Measures the window's frame pace of Kestrevance under a virtual X server.
# Each game given runs untouched (missiles fall, the crosshair stays in the
# sky at (160, 100)) for SECONDS, first on an idle machine and then with a
# CPU hog on every core, while a probe loaded into it notes every presented
# picture and whether the crosshair is in it; the runs of the games
# interleave, round after round, so that other load on the machine falls on
# all of them alike. Prints one line a run (see pace/pace_report.py).
# Usage: scripts/frame_pace.sh [-s SECONDS] [-r ROUNDS] [-d DISPLAY] GAME...
# (PACE_ARGS adds options for every game, e.g. "--scale 3").
# Needs Xvfb, a C compiler, pkg-config with SDL2, and python3.
set -euo pipefail
secs=20 rounds=1 disp=33
while getopts s:r:d: o; do
    case $o in
    s) secs=$OPTARG ;;
    r) rounds=$OPTARG ;;
    d) disp=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "usage: $0 [-s SECONDS] [-r ROUNDS] [-d DISPLAY] GAME..." >&2; exit 2; }
games=()
for g in "$@"; do games+=("$(readlink -f "$g")"); done
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
hogs=()
xvfb=""
game_pid=""
cleanup() {
    for p in "${hogs[@]}" $game_pid $xvfb; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
cc -O2 -shared -fPIC -o "$work/pace_probe.so" "$here/pace/pace_probe.c" \
    $(pkg-config --cflags sdl2) -ldl
Xvfb ":$disp" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
run() { # LABEL GAME
    local log="$work/probe-$1.log" trace="$work/trace-$1.txt"
    rm -f "$log" "$trace"
    (cd "$work" && DISPLAY=":$disp" SDL_AUDIODRIVER=dummy PACE_PROBE_LOG="$log" \
        LD_PRELOAD="$work/pace_probe.so" "$2" --trace "$trace" ${PACE_ARGS:-} 2>/dev/null &
     echo $! >"$work/pid")
    game_pid=$(cat "$work/pid")
    sleep "$secs"
    kill "$game_pid" 2>/dev/null || true
    for ((i = 0; i < 100; ++i)); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$game_pid" 2>/dev/null || true
    game_pid=""
    printf "%-5s %-48s " "${1%%-*}" "$2"
    python3 "$here/pace/pace_report.py" "$log" "$trace"
}
for ((r = 0; r < rounds; ++r)); do
    for ((k = 0; k < ${#games[@]}; ++k)); do run "idle-$k" "${games[$k]}"; done
    for ((i = 0; i < $(nproc); ++i)); do
        sh -c 'while :; do :; done' &
        hogs+=($!)
    done
    for ((k = 0; k < ${#games[@]}; ++k)); do run "hog-$k" "${games[$k]}"; done
    kill "${hogs[@]}" 2>/dev/null || true
    hogs=()
done
