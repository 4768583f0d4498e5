#!/usr/bin/env python3
"""Sums up a frame-pace probe log ("WALL CROSS" a presented picture) and the
game's trace of the same run.

Prints: crosshair pictures a second, game ticks a second (one-tick tones of
the trace over the wall time), the longest gap between two pictures with the
crosshair, and the longest such gap that does not contain a still stretch
(no picture at all for 0.3 s or more: the sirens, when the game draws
nothing)."""
import sys


def main(log, trace, skip):
    lines = [l.split() for l in open(log) if l.strip() and not l.startswith("#")]
    rows = [(float(l[0]), int(l[1])) for l in lines]
    present_ms = sorted(float(l[2]) for l in lines if len(l) > 2)
    if not rows:
        sys.exit("no pictures presented")
    start = rows[0][0] + skip
    rows = [r for r in rows if r[0] >= start]
    wall = rows[-1][0] - rows[0][0]
    crosses = [t for t, c in rows if c]
    times = [t for t, _ in rows]
    longest = longest_moving = 0.0
    j = 0
    for a, b in zip(crosses, crosses[1:]):
        gap = b - a
        longest = max(longest, gap)
        # Pictures inside the gap: is there a still stretch of 0.3 s?
        while j < len(times) and times[j] < a:
            j += 1
        k, prev, still = j, a, False
        while k < len(times) and times[k] <= b:
            still |= times[k] - prev >= 0.3
            prev = times[k]
            k += 1
        if not still:
            longest_moving = max(longest_moving, gap)
    # Session time the game covered against the wall time of the probe log.
    tones = [l.split() for l in open(trace) if " tone " in l]
    session = [float(t[0]) for t in tones]
    ticks = sum(1 for t in tones if t[-1] == "1")
    sess_span = session[-1] - session[0] if len(session) > 1 else 0.0
    full = rows[-1][0] - (rows[0][0] - skip)
    print(f"{len(crosses) / wall:5.1f} crosshair pictures/s  "
          f"{ticks / full:5.1f} ticks/s  "
          f"session/wall {sess_span / full:4.2f}  "
          f"longest gap {longest * 1000:4.0f} ms  "
          f"(while the picture moves {longest_moving * 1000:4.0f} ms)  "
          f"present median {present_ms[len(present_ms) // 2]:.1f} ms")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], float(sys.argv[3]) if len(sys.argv) > 3 else 2.0)
