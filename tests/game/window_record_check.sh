#!/bin/sh
# Records a game played in a window (under a virtual X server, real SDL
# events from xdotool: clicks of 0, 20 and 150 ms and keys) while a CPU hog
# keeps both cores busy, then replays the recording headless and in a
# window. The three traces must hold the same events at the same times:
# every tone (the launches' and explosions' sounds and the frames' ticks),
# every status print (impacts and intercepts), every colour write.
# Usage: window_record_check.sh KESTREVANCE WORKDIR
set -eu
game=$1 work=$2
if [ -z "${LUMINAR_IN_XVFB:-}" ]; then
    exec env LUMINAR_IN_XVFB=1 xvfb-run -a -s "-screen 0 800x600x24" sh "$0" "$@"
fi
mkdir -p "$work"
cd "$work"
rm -f rec.txt window.trace headless.trace replay.trace
# The window's system libraries keep allocations to the end of the process.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_AUDIODRIVER=dummy

hogs=""
game_pid=""
cleanup() {
    for p in $hogs $game_pid; do kill "$p" 2>/dev/null || true; done
}
trap cleanup EXIT INT TERM

# Waits up to $2 seconds for process $1 to end; fails if it does not.
wait_end() {
    i=0
    while kill -0 "$1" 2>/dev/null; do
        i=$((i + 1))
        if [ "$i" -gt $(($2 * 10)) ]; then
            echo "the game did not end within $2 s" >&2
            return 1
        fi
        sleep 0.1
    done
    wait "$1"
}

# The window of the game, once it is there (up to 60 s: under the hogs a
# loaded machine can take long to map it).
find_window() {
    i=0
    while [ "$i" -lt 600 ]; do
        w=$(xdotool search --onlyvisible --name '^Kestrevance$' 2>/dev/null | head -n 1 || true)
        if [ -n "$w" ]; then
            echo "$w"
            return 0
        fi
        i=$((i + 1))
        sleep 0.1
    done
    echo "no game window" >&2
    return 1
}

# A hog on each core while the game is played and recorded.
for n in 1 2; do
    sh -c 'while :; do :; done' &
    hogs="$hogs $!"
done

"$game" --no-focus-pause --record rec.txt --trace window.trace 2>window.err &
game_pid=$!
win=$(find_window)
xdotool mousemove --window "$win" 320 200
sleep 1.5
# Launch with an ordinary click, detonate with a quick one (press and
# release in one go), launch from the right with a 20 ms click, detonate
# with an ordinary one; then a few quick ones spread out.
xdotool mousedown 1 sleep 0.15 mouseup 1
sleep 0.4
xdotool mousedown 1 mouseup 1
sleep 1.2
xdotool mousemove --window "$win" 420 150 mousedown 3 sleep 0.02 mouseup 3
sleep 0.5
xdotool mousedown 1 sleep 0.15 mouseup 1
sleep 1.2
xdotool mousedown 1 sleep 0.02 mouseup 1 sleep 0.3 mousedown 1 mouseup 1
sleep 1.0
xdotool key 5
sleep 0.5
xdotool key Escape
# The credits take a key once they are printed; keys before that are
# dropped by the game, so one is sent every half second until it ends.
i=0
while kill -0 "$game_pid" 2>/dev/null && [ "$i" -lt 40 ]; do
    sleep 0.5
    xdotool key x 2>/dev/null || true
    i=$((i + 1))
done
wait_end "$game_pid" 5
game_pid=""
for p in $hogs; do kill "$p" 2>/dev/null || true; done
hogs=""

"$game" --headless --script rec.txt --trace headless.trace
"$game" --no-focus-pause --script rec.txt --trace replay.trace 2>replay.err &
game_pid=$!
wait_end "$game_pid" 60
game_pid=""

# No noise of SDL or of the sound libraries on stderr in normal use (what
# a system's graphics driver may say is shown, but not held against us).
cat window.err replay.err >&2
if grep -q 'ALSA\|SDL\|kestrevance' window.err replay.err; then
    exit 1
fi
# The recording holds presses and releases of both buttons.
for b in 1 2; do
    grep -q "^poll [0-9]* mouse [0-9.]* [0-9]* $b\$" rec.txt || {
        echo "no press of button $b recorded" >&2
        exit 1
    }
done
# The events of the game: everything but the replayed input itself.
for t in window headless replay; do
    grep -v '^[0-9.]* \(mouse\|key\) ' "$t.trace" >"$t.events"
done
if grep -q 'replay \(diverged\|ran out\)' headless.events replay.events; then
    grep 'replay \(diverged\|ran out\)' headless.events replay.events >&2
    exit 1
fi
diff window.events headless.events >&2
diff window.events replay.events >&2
# The game got as far as the credits, and saw clicks: at least one
# explosion's rumble (tones of 40..140 Hz) was heard.
grep -q ' print .*Thank.s for playing' window.events
grep -q ' tone \([4-9][0-9]\|1[0-4][0-9]\) 1$' window.events
echo "same events: $(wc -l <window.events) lines," \
    "$(grep -c ' tone ' window.events) tones," \
    "$(grep -c '^poll [0-9]* mouse' rec.txt) mouse changes recorded;" \
    "last status: $(grep ' print 1 7 ' window.events | tail -n 1 | cut -d' ' -f5-)"
