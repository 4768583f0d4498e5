#!/bin/sh
# The studio in an SDL window (under a virtual X server): closing with
# unsaved changes asks and, answered Y, saves; a kill keeps the work in the
# recovery copy, which the next start offers; a clean exit removes it.
# The changes are palette keys (F8, F10), which the type-ahead buffer keeps
# however slowly a loaded machine opens the window.
# Usage: window_close_check.sh LUMINAR_STUDIO WORKDIR
set -eu
studio=$1 work=$2
rm -rf "$work"
mkdir -p "$work/state"
cd "$work"
export XDG_STATE_HOME="$work/state" SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
copy="$work/state/luminar-studio/recovery.lsr"
fail() {
    echo "window_close_check: $*" >&2
    cat "$work/log" >&2
    exit 1
}
in_window() {
    timeout 60 xvfb-run -a -s "-screen 0 1024x768x24" sh -c "$1" >>"$work/log" 2>&1 ||
        fail "the run ended with status $?"
}
: >"$work/log"

# 1. Closed with a change: Y, a name, Enter: saved, ended by itself.
printf 'at 5 key f8\nat 6 key f10\nat 100 quit\nat 105 key y\nat 108 type win\nat 112 key enter\n' \
    >close.txt
in_window "'$studio' --mute --script close.txt"
test -s win.PCX || fail "closing and Y saved nothing"
test ! -e "$copy" || fail "the copy stayed after the clean exit"

# 2. Killed with a change: ends at once, the copy stays. The kill comes once
# the copy is there.
printf 'at 5 key f8\nat 6 key f10\n' >kill.txt
in_window "'$studio' --mute --script kill.txt & p=\$!; i=0;
    while [ ! -s '$copy' ] && [ \$i -lt 300 ]; do sleep 0.1; i=\$((i + 1)); done;
    sleep 0.5; kill -TERM \$p; wait \$p"
test -s "$copy" || fail "no recovery copy after the kill"

# 3. The next start offers it (Y), then Esc, Y (quit), N (no save): the copy goes.
printf 'at 5 key y\nat 10 key f2\nat 15 type back\nat 20 key enter\nat 25 key esc\nat 26 key y\n' \
    >offer.txt
in_window "'$studio' --mute --script offer.txt"
test -s back.PCX || fail "the recovered picture was not saved"
test ! -e "$copy" || fail "the copy stayed after the clean exit"
test "$(ls "$work/state/luminar-studio")" = "" || fail "files left in the state folder"
# The recovered picture is the one saved in 1, with the grey palette.
cmp -s win.PCX back.PCX || fail "the recovered picture differs from the one saved"
python3 - <<'PY' || fail "the palette keys changed nothing"
pal = open("win.PCX", "rb").read()[-768:]
assert all(pal[i] == pal[i + 1] == pal[i + 2] for i in range(0, 768, 3)), "grey"
PY
echo "window close, kill and recovery: ok"
