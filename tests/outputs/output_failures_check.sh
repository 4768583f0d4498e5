#!/bin/sh
# Usage: output_failures_check.sh GAME STUDIO WORKDIR
# Each case runs a program headless and checks its exit status and the
# message on stderr; prints every failing case and exits 1 if any failed.
set -u
game=$1 studio=$2 work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
failed=0

# expect STATUS PATTERN PROGRAM ARGS...: the program exits with STATUS and
# its stderr contains PATTERN (a fixed string; empty: anything).
expect() {
    want=$1 pattern=$2
    shift 2
    "$@" >out.txt 2>err.txt
    got=$?
    if [ "$got" != "$want" ] || { [ -n "$pattern" ] && ! grep -qF -- "$pattern" err.txt; }; then
        echo "FAIL: $* -> exit $got (want $want), stderr: $(cat err.txt)"
        failed=1
    fi
}

printf 'idle 1\nat 5 key esc\nat 10 key x\n' >script.txt
for prog in "$game" "$studio"; do
    name=$(basename "$prog")
    expect 1 "$name: cannot write trace file /dev/full: No space left on device" \
        "$prog" --headless --script script.txt --trace /dev/full
    expect 1 "$name: cannot write recording /dev/full: No space left on device" \
        "$prog" --headless --script script.txt --record /dev/full
    expect 0 "" "$prog" --headless --script script.txt --trace trace.txt --record rec.txt

    # The script is never overwritten by its own trace or recording.
    cp script.txt same.txt
    expect 1 "trace file same.txt is also the script" \
        "$prog" --headless --script same.txt --trace same.txt
    expect 1 "recording ./same.txt is also the script" \
        "$prog" --headless --script same.txt --record ./same.txt
    cmp -s script.txt same.txt || { echo "FAIL: $name overwrote its script"; failed=1; }

    # Limits: a far-off time, a huge type line.
    printf 'at 1 key a\nat 1e308 key b\n' >far.txt
    expect 1 "far.txt:2: time beyond 1572480 ticks" "$prog" --headless --script far.txt
    { printf 'at 1 type '; head -c 10485760 /dev/zero | tr '\0' 'x'; echo; } >huge.txt
    expect 1 "huge.txt:1: line longer than 4096 bytes" "$prog" --headless --script huge.txt

    # Control bytes of a bad line are shown as escapes, never sent raw.
    printf 'at 1 key \033]0;title\007\n' >ctl.txt
    expect 1 'ctl.txt:1: unknown key "\x1B]0;title\x07"' "$prog" --headless --script ctl.txt
    if LC_ALL=C grep -q "$(printf '[\001-\010\016-\037\177]')" err.txt; then
        echo "FAIL: $name echoed raw control bytes"
        failed=1
    fi
done
# Under a file-size limit the trace fails like on a full disk: reported, and
# the program is not killed by SIGXFSZ.
printf 'at 1 mouse 160 100 0\nat 300 key esc\nat 400 key x\n' >long.txt
expect 1 "kestrevance: cannot write trace file big.trace: File too large" \
    sh -c 'ulimit -f 8 && exec "$0" --headless --script long.txt --trace big.trace' "$game"
exit $failed
