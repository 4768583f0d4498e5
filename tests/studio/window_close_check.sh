#!/bin/sh
# The studio in an SDL window (under a virtual X server): closing with
# unsaved changes asks and, answered Y, saves; a kill keeps the work in the
# recovery copy, which the next start offers; a clean exit removes it.
# Usage: window_close_check.sh LUMINAR_STUDIO WORKDIR
set -eu
studio=$1 work=$2
rm -rf "$work"
mkdir -p "$work/state"
cd "$work"
export XDG_STATE_HOME="$work/state" SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
copy="$work/state/luminar-studio/recovery.lsr"
# A filled square at (100, 100), from tick 30 on (a loaded machine may take
# a while to open the window); the buttons are held for a few frames, so
# that a window that presents slowly still sees every change.
square='at 30 key 2
at 31 key r
at 32 mouse 100 100 0
at 34 mouse 100 100 1
at 38 mouse 100 100 0
at 42 mouse 0 0 3
at 46 mouse 0 0 0'
in_window() {
    timeout 60 xvfb-run -a -s "-screen 0 1024x768x24" sh -c "$1" >>"$work/log" 2>&1 ||
        fail "the run ended with status $?"
}
fail() {
    echo "window_close_check: $*" >&2
    cat "$work/log" >&2
    exit 1
}

# 1. Closed with a change: Y, a name, Enter: saved, ended by itself.
printf '%s\nat 50 shot drawn.pcx\nat 51 quit\nat 54 key y\nat 56 type win\nat 59 key enter\n' \
    "$square" >close.txt
in_window "'$studio' --mute --script close.txt"
test -s win.PCX || fail "closing and Y saved nothing"
test ! -e "$copy" || fail "the copy stayed after the clean exit"

# 2. Killed with a change: ends at once, the copy stays.
printf '%s\n' "$square" >kill.txt
# The kill comes once the copy is there (a loaded machine may start slowly).
in_window "'$studio' --mute --script kill.txt & p=\$!; i=0;
    while [ ! -s '$copy' ] && [ \$i -lt 300 ]; do sleep 0.1; i=\$((i + 1)); done;
    sleep 2; kill -TERM \$p; wait \$p"
test -s "$copy" || fail "no recovery copy after the kill"

# 3. The next start offers it (Y), then Esc, Y (quit), N (no save): the copy goes.
printf 'at 30 key y\nat 34 shot back.pcx\nat 36 key esc\nat 37 key y\nat 38 key n\n' >offer.txt
in_window "'$studio' --mute --script offer.txt"
test ! -e "$copy" || fail "the copy stayed after the clean exit"
test "$(ls "$work/state/luminar-studio")" = "" || fail "files left in the state folder"
# The saved and the recovered canvas are the one drawn (above the status rows).
python3 - <<'PY'
def pixels(name):
    data = open(name, "rb").read()
    out, at = bytearray(), 128
    while len(out) < 64000:
        b = data[at]; at += 1
        if b >= 0xC0:
            out += bytes([data[at]]) * (b & 0x3F); at += 1
        else:
            out.append(b)
    return out[:64000]
a, b, saved = pixels("drawn.pcx"), pixels("back.pcx"), pixels("win.PCX")
assert a[104 * 320 + 104] == 15, "the square was drawn"
assert a[:184 * 320] == saved[:184 * 320], "the saved canvas differs"
assert a[:184 * 320] == b[:184 * 320], "the recovered canvas differs"
PY
echo "window close, kill and recovery: ok"
