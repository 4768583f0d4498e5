#!/bin/sh
# LUMINAR Studio in a real window, driven as a person drives it (real X
# events through xdotool): the two presses of "both buttons" 30 ms apart
# end the rectangle tool without drawing, a 50 ms tap of the spray leaves
# a light speckle and a press held longer sprays more, not yet the disc. Needs an X display (DISPLAY, e.g. from xvfb-run)
# and xdotool. With SHOTS=DIR it also saves screenshots of the help row
# inside a tool and of the tool panel there.
# Usage: person_check.sh LUMINAR_STUDIO WORKDIR
set -eu
studio=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
cd "$work"
SDL_AUDIODRIVER=dummy "$studio" --mute --scale 2 --no-aspect >studio.log 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
win=""
for _ in $(seq 50); do
    win=$(xdotool search --name "LUMINAR Studio" 2>/dev/null | head -n 1 || true)
    [ -n "$win" ] && break
    sleep 0.1
done
[ -n "$win" ] || { echo "no studio window"; exit 1; }
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$win")" # X, Y of the window's content
at() { xdotool mousemove --sync $((X + 2 * $1 + 1)) $((Y + 2 * $2 + 1)); }
key() { xdotool key --window "$win" "$@"; sleep 0.3; }
shot() { [ -n "${SHOTS:-}" ] && import -window root -crop 640x400+"$X"+"$Y" "$SHOTS/$1" || true; }

# Rectangle tool: one click draws an 8 x 8 box at (40, 40); then a person's
# "both buttons" at (200, 100): left, and right 30 ms later.
key r
at 40 40; sleep 0.2
xdotool click 1; sleep 0.3
at 200 100; sleep 0.3
shot status_row_in_tool.png
xdotool mousedown 1 sleep 0.03 mousedown 3 sleep 0.15 mouseup 1 mouseup 3
sleep 0.5
# The tool has ended: the key is a command again (the panel, then closed).
key Tab
shot tool_panel.png
key Tab

# Spray in the foreground colour: a 50 ms tap at (160, 150), a press held
# for 300 ms at (260, 150), then Esc.
key s
at 160 150; sleep 0.2
xdotool mousedown 1 sleep 0.05 mouseup 1
sleep 0.3
at 260 150; sleep 0.2
xdotool mousedown 1 sleep 0.3 mouseup 1
sleep 0.3
key Escape

# Save the canvas and quit.
key F2; sleep 0.3
xdotool type --delay 50 canvas; key Return; sleep 0.5
key Escape; key y
for _ in $(seq 30); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
trap - EXIT
[ -f CANVAS.PCX ] || [ -f canvas.PCX ] || { echo "canvas not saved"; ls; cat studio.log; exit 1; }
file=$(ls | grep -i '^canvas\.pcx$' | head -n 1)

# Count the canvas pixels in three places (PCX: 128-byte header, RLE rows).
python3 - "$file" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
px, i = bytearray(), 128
while len(px) < 64000:
    b = data[i]; i += 1
    if b >= 0xC0:
        px += bytes([data[i]]) * (b & 0x3F); i += 1
    else:
        px.append(b)
def lit(x0, y0, x1, y1):
    return sum(1 for y in range(y0, y1 + 1) for x in range(x0, x1 + 1) if px[y * 320 + x])
box, chord = lit(30, 30, 60, 60), lit(180, 80, 240, 130)
tap, held = lit(145, 135, 175, 165), lit(245, 135, 275, 165)
print(f"box {box} pixels, chord area {chord}; spray of the disc's 177 cells: "
      f"50 ms tap {tap}, 300 ms held {held}")
ok = box == 64 and chord == 0 and 0 < tap < 177 / 3 and tap < held < 177
sys.exit(0 if ok else 1)
PY
