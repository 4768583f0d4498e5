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
# A filled square at (100, 100); the buttons are held for a few frames, so
# that a window that presents slowly still sees every change.
square='at 5 key 2
at 6 key r
at 7 mouse 100 100 0
at 8 mouse 100 100 1
at 10 mouse 100 100 0
at 12 mouse 0 0 3
at 14 mouse 0 0 0'
in_window() {
    timeout 60 xvfb-run -a -s "-screen 0 1024x768x24" sh -c "$1" >>"$work/log" 2>&1
}

# 1. Closed with a change: Y, a name, Enter: saved, ended by itself.
printf '%s\nat 17 shot drawn.pcx\nat 18 quit\nat 20 key y\nat 22 type win\nat 24 key enter\n' \
    "$square" >close.txt
in_window "'$studio' --mute --script close.txt"
test -s win.PCX
test ! -e "$copy"

# 2. Killed with a change: ends at once, the copy stays.
printf '%s\n' "$square" >kill.txt
in_window "'$studio' --mute --script kill.txt & p=\$!; sleep 3; kill -TERM \$p; wait \$p"
test -s "$copy"

# 3. The next start offers it (Y), then Esc, Y (quit), N (no save): the copy goes.
printf 'at 5 key y\nat 8 shot back.pcx\nat 10 key esc\nat 11 key y\nat 12 key n\n' >offer.txt
in_window "'$studio' --mute --script offer.txt"
test ! -e "$copy"
test "$(ls "$work/state/luminar-studio")" = ""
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
