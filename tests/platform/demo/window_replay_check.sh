#!/bin/sh
# Replays one input script in an SDL window (under a virtual X server) and
# headless, and checks that the program printed the same lines in both.
# Usage: window_replay_check.sh SDL_DEMO SCRIPT WORKDIR
set -eu
demo=$1 script=$2 work=$3
mkdir -p "$work"
# The window's system libraries (D-Bus, X11) keep allocations to the end
# of the process; leak checking is for our code, so it is off for this run.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x768x24" \
    "$demo" --interactive --mute --script "$script" --trace "$work/window.trace" >/dev/null 2>&1
"$demo" --interactive --headless --script "$script" --trace "$work/headless.trace"
sed -n 's/^[0-9.]* \(print .*\)$/\1/p' "$work/window.trace" >"$work/window.prints"
sed -n 's/^[0-9.]* \(print .*\)$/\1/p' "$work/headless.trace" >"$work/headless.prints"
test "$(wc -l <"$work/headless.prints")" -gt 10
diff "$work/window.prints" "$work/headless.prints"
