#!/bin/bash
# Tries tools_demo in a real window under Xvfb, driven by xdotool, and keeps
# screenshots in OUT (default /tmp/tools_demo_shots):
#   xvfb-run -s "-screen 0 800x600x24" tests/interactive/demo/try_under_xvfb.sh BUILD_DIR TOOL [OUT]
# TOOL: recttool, gtype or spray. Clicks hold the button for 0.12 s, as a
# person does (a press and release within one refresh would be merged).
set -e
build=$1
tool=$2
out=${3:-/tmp/tools_demo_shots}
mkdir -p "$out"
"$build/tests/interactive/tools_demo" "$tool" --scale 2 --no-aspect --mute &
pid=$!
sleep 2
wid=$(xdotool search --name "LUMINAR tools" | head -1)
xdotool windowfocus "$wid" 2>/dev/null || true
eval "$(xdotool getwindowgeometry --shell "$wid")"
# Moves to screen pixel ($1, $2) of the 320 x 200 picture.
mv() { xdotool mousemove $((X + $1 * 2 + 1)) $((Y + $2 * 2 + 1)); sleep 0.15; }
clk() { xdotool mousedown "$1"; sleep 0.12; xdotool mouseup "$1"; sleep 0.2; }
both() { xdotool mousedown 1 mousedown 3; sleep 0.2; xdotool mouseup 1 mouseup 3; }
shot() { import -window root "$out/$tool-$1.png"; }
case $tool in
recttool)
    mv 50 60; mv 60 70; shot moving
    xdotool mousedown 3; sleep 0.2; mv 120 110; shot resizing; xdotool mouseup 3; sleep 0.2
    clk 1; mv 160 130; shot second
    both ;;
gtype)
    mv 100 50; clk 1
    xdotool type --delay 120 "Hi there"; xdotool key Shift+F2 Ctrl+F2
    xdotool type --delay 120 "BIG"; sleep 0.3; shot typing
    xdotool key Escape; sleep 0.2; mv 10 150; clk 3 ;;
spray)
    mv 150 120; xdotool mousedown 1; sleep 1; mv 170 125; sleep 1; xdotool mouseup 1
    sleep 0.2; both ;;
esac
sleep 0.5
shot done
wait $pid
