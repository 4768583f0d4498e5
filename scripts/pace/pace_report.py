#!/usr/bin/env python3
"""Sums up a frame-pace probe log ("WALL CROSS PRESENT_MS" a presented
picture) and the game's trace of the same run.

The game draws no crosshair by its own rules while a siren plays and while
an explosion runs; that time (from the trace: the "play" lines' tunes and
the explosions' one-tick rumbles below 200 Hz) is taken out of the wall
time, which leaves the play time. Prints:
  frames/s   the game's frames a second while it runs them: one over the
             median gap between two crosshair pictures (one a frame)
  ticks/s    one-tick tones of 1 kHz and up (the frames' own) a second of
             play; only a rough figure, as the rules' stretches are guessed
  cross/s    pictures with the crosshair a second of play
  drops      gaps between two crosshair pictures of 1.8 times the median gap
             up to 0.65 s (a frame or more not shown; the rules' own
             stretches all last longer)
  longest    the longest gap between two crosshair pictures (the rules' own
             stretches included: a siren pair lasts about 0.72 s)
  present    the median time SDL_RenderPresent took"""
import sys


def main(log, trace):
    lines = [l.split() for l in open(log) if l.strip() and not l.startswith("#")]
    lines = [l for l in lines if len(l) >= 2]
    # The play begins with the first crosshair (before it: the window opens
    # and the sprites are cut from the sheet).
    first = next((i for i, l in enumerate(lines) if l[1] == "1"), len(lines))
    lines = lines[first:]
    if len(lines) < 2:
        sys.exit("no crosshair presented")
    wall = float(lines[-1][0]) - float(lines[0][0])
    crosses = [float(l[0]) for l in lines if l[1] == "1"]
    present_ms = sorted(float(l[2]) for l in lines if len(l) > 2)
    gaps = [b - a for a, b in zip(crosses, crosses[1:])]
    median = sorted(gaps)[len(gaps) // 2] if gaps else 0.0
    drops = sum(1 for g in gaps if 1.8 * median <= g < 0.65)
    # The rules' own stretches without a crosshair, in session time.
    events = [l.split(maxsplit=2) for l in open(trace) if l.strip()]
    ruled = 0.0
    frames = 0
    for i, e in enumerate(events):
        if len(e) < 3:
            continue
        t, kind, rest = float(e[0]), e[1], e[2]
        if kind == "play" and i + 1 < len(events):
            ruled += float(events[i + 1][0]) - t
        elif kind == "tone":
            hz, ticks = (float(v) for v in rest.split()[:2])
            if hz < 200:
                ruled += ticks / 18.2
            elif hz >= 1000 and ticks == 1:
                frames += 1
    play = max(wall - ruled, 1e-9)
    print(f"frames/s {1 / median if median else 0:5.1f}  ticks/s {frames / play:5.1f}  cross/s {len(crosses) / play:5.1f}  "
          f"median gap {median * 1000:3.0f} ms  drops {drops:3d}  longest {max(gaps) * 1000 if gaps else 0:5.0f} ms  "
          f"present {present_ms[len(present_ms) // 2] if present_ms else 0:5.1f} ms  "
          f"(wall {wall:4.1f} s, play {play:4.1f} s)")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
