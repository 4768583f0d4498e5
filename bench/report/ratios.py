#!/usr/bin/env python3
"""The table of ratios from the comparison rows of luminar_bench.

Usage: ratios.py DIR [--chart FILE.png] [--markdown FILE.md]

DIR holds the rounds: roundN.json (Google Benchmark output of the "row/"
benchmarks with repetitions) and pillowN.json (bench/report/pillow_rows.py).
For every row and peer, and every round, the ratio is the median CPU time
of LUMINAR's repetitions over the median CPU time of the peer's; a limit row
compares the median with a fixed time. The table shows each round's ratio,
and a goal is met when every round meets it.
"""
import glob
import json
import os
import platform
import re
import statistics
import subprocess
import sys
import time

# row: (what it is, [(peer, goal ratio, what the goal means)]); the goal is
# an upper bound on LUMINAR time / peer time.
AHEAD = 1.0
ROWS = [
    ("block_fullscreen_mode0", "full-screen opaque block (gput, mode 0)", [("memcpy", 1.1)]),
    ("fillrect_fullscreen_solid", "full-screen solid fillrect", [("memset", 1.1)]),
    ("pcx_decode_landscape", "PCX decode, natural 320 x 200 picture",
     [("allegro4", 0.4), ("pillow", 0.4)]),
    ("pcx_encode_landscape", "PCX encode, natural picture", [("allegro4", AHEAD), ("pillow", AHEAD)]),
    ("pcx_encode_noise", "PCX encode, noisy screen", [("allegro4", AHEAD), ("pillow", AHEAD)]),
] + [
    (f"fillellipse_r{a}x{b}", f"filled ellipse, radii {a} x {b}", [("allegro4", 0.8)])
    for a, b in ((10, 6), (20, 12), (40, 24), (80, 48), (159, 99))
] + [
    (f"flood_{w}x{h}", f"flood, region {w} x {h}", [("allegro4", 0.8)])
    for w, h in ((20, 15), (40, 30), (80, 60), (160, 120), (320, 200))
] + [
    ("sprite_8x8", "sprite 8 x 8 (gput, mode 4)", [("allegro4", AHEAD)]),
    ("sprite_16x16", "sprite 16 x 16 (gput, mode 4)", [("allegro4", AHEAD)]),
    ("line_diagonal_solid", "line 320 x 200 diagonal, solid", [("allegro4", AHEAD)]),
    ("line_diagonal_xor", "line 320 x 200 diagonal, exclusive-or", [("allegro4", AHEAD)]),
    ("game_frame", "one game frame (no trace read)", [("time limit", 1.0)]),
]
LIMITS_NS = {"time limit": 1500.0}


def load_rounds(folder):
    """{round: {benchmark name: [cpu ns], ...}} and the wall times alike."""
    cpu, wall, context = {}, {}, {}
    for path in sorted(glob.glob(os.path.join(folder, "round*.json"))):
        n = int(re.search(r"round(\d+)", path).group(1))
        with open(path) as f:
            doc = json.load(f)
        context = doc.get("context", {})
        for b in doc["benchmarks"]:
            if b.get("run_type") != "iteration" or b.get("error_occurred"):
                continue
            scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b.get("time_unit", "ns")]
            name = b.get("run_name", b["name"])
            cpu.setdefault(n, {}).setdefault(name, []).append(b["cpu_time"] * scale)
            wall.setdefault(n, {}).setdefault(name, []).append(b["real_time"] * scale)
        pillow = os.path.join(folder, f"pillow{n}.json")
        if os.path.exists(pillow):
            with open(pillow) as f:
                for name, row in json.load(f).items():
                    if not row["ok"]:
                        continue
                    cpu[n][name] = [r["cpu_ns"] for r in row["runs"]]
                    wall[n][name] = [r["real_ns"] for r in row["runs"]]
    errors = set()
    for path in glob.glob(os.path.join(folder, "round*.json")):
        with open(path) as f:
            for b in json.load(f)["benchmarks"]:
                if b.get("error_occurred"):
                    errors.add(f'{b.get("run_name", b["name"])}: {b.get("error_message")}')
    return cpu, wall, context, sorted(errors)


def fmt_time(ns):
    return f"{ns / 1000:.3g} µs" if ns >= 999.5 else f"{ns:.3g} ns"


def build_table(cpu, wall):
    lines = []
    rounds = sorted(cpu)
    for row, what, peers in ROWS:
        ours_name = f"row/{row}/luminar"
        for peer, goal in peers:
            ratios, ours_t, peer_t, ours_w, peer_w = [], [], [], [], []
            for n in rounds:
                ours = cpu[n].get(ours_name)
                if not ours:
                    continue
                o = statistics.median(ours)
                if peer in LIMITS_NS:
                    p, pw = LIMITS_NS[peer], LIMITS_NS[peer]
                else:
                    theirs = cpu[n].get(f"row/{row}/{peer}")
                    if not theirs:
                        continue
                    p = statistics.median(theirs)
                    pw = statistics.median(wall[n][f"row/{row}/{peer}"])
                ours_t.append(o)
                peer_t.append(p)
                ours_w.append(statistics.median(wall[n][ours_name]))
                peer_w.append(pw)
                ratios.append(o / p)
            if not ratios:
                lines.append((what, peer, None, None, None, None, goal, None))
                continue
            lines.append((what, peer, ours_t, peer_t, ours_w, peer_w, goal, ratios))
    return lines


def markdown(lines, header):
    out = [header, "",
           "| operation | peer | LUMINAR (CPU) | peer (CPU) | LUMINAR / peer, each round | goal | met |",
           "|---|---|---|---|---|---|---|"]
    for what, peer, ours_t, peer_t, ours_w, peer_w, goal, ratios in lines:
        if ratios is None:
            out.append(f"| {what} | {peer} | — | — | not measured | ≤ {goal:g}× | — |")
            continue
        t_ours = " / ".join(fmt_time(t) for t in ours_t)
        t_peer = " / ".join(fmt_time(t) for t in peer_t)
        r = " / ".join(f"{x:.2f}×" for x in ratios)
        if peer in LIMITS_NS:
            goal_text = f"≤ {fmt_time(LIMITS_NS[peer])}"
            ok = all(t <= LIMITS_NS[peer] for t in ours_t)
        else:
            goal_text = f"< {goal:g}×" if goal == AHEAD else f"≤ {goal:g}×"
            ok = all(x < goal if goal == AHEAD else x <= goal for x in ratios)
        out.append(f"| {what} | {peer} | {t_ours} | {t_peer} | {r} | {goal_text} | {'yes' if ok else 'NO'} |")
    return "\n".join(out)


def wall_table(lines):
    out = ["| operation | peer | LUMINAR (wall) | peer (wall) |", "|---|---|---|---|"]
    for what, peer, ours_t, peer_t, ours_w, peer_w, goal, ratios in lines:
        if ratios is None:
            continue
        out.append(f"| {what} | {peer} | {' / '.join(fmt_time(t) for t in ours_w)} | "
                   f"{' / '.join(fmt_time(t) for t in peer_w)} |")
    return "\n".join(out)


def chart(lines, path, title):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    rows = [l for l in lines if l[7]]
    labels = [f"{l[0]} — {l[1]}" for l in rows]
    worst = [max(l[7]) for l in rows]
    goals = [l[6] for l in rows]
    fig, ax = plt.subplots(figsize=(11, 0.36 * len(rows) + 1.6))
    y = list(range(len(rows)))[::-1]
    limit = [l[1] in LIMITS_NS for l in rows]
    colours = ["#3a7d44" if (w <= g if lim or g != AHEAD else w < g) else "#c0392b"
               for w, g, lim in zip(worst, goals, limit)]
    ax.barh(y, worst, color=colours, height=0.6, label="LUMINAR / peer (worse round)")
    ax.scatter(goals, y, marker="|", s=260, color="black", zorder=3, label="goal")
    for yy, w, g in zip(y, worst, goals):
        ax.text(max(w, g) * 1.04, yy, f"{w:.2f}×", va="center", fontsize=8)
    ax.set_yticks(y)
    ax.set_yticklabels(labels, fontsize=8)
    ax.set_xscale("log")
    ax.set_xlim(0.05, 2)
    ax.axvline(1.0, color="grey", lw=0.8, ls="--")
    ax.set_xlabel("CPU time ratio, LUMINAR / peer (log scale; left of 1 is faster)")
    ax.set_title(title, fontsize=10)
    ax.legend(loc="lower right", fontsize=8)
    fig.tight_layout()
    fig.savefig(path, dpi=110)


def machine_text(context):
    cpu = ""
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    # The date and load average that the last round recorded as it started.
    when = context.get("date", time.strftime("%Y-%m-%dT%H:%M:%S"))
    load = context.get("load_avg") or list(os.getloadavg())
    load_text = " / ".join(f"{x:.1f}" for x in load[:3])
    return (f"{when.replace('T', ' ')}; {cpu or platform.processor()}, "
            f"{context.get('num_cpus', os.cpu_count())} CPUs at {context.get('mhz_per_cpu', '?')} MHz; "
            f"{platform.platform()}; load average {load_text} as the last round started")


def main():
    args = sys.argv[1:]
    folder = args[0]
    chart_path = args[args.index("--chart") + 1] if "--chart" in args else None
    md_path = args[args.index("--markdown") + 1] if "--markdown" in args else None
    cpu, wall, context, errors = load_rounds(folder)
    lines = build_table(cpu, wall)
    header = f"Measured {machine_text(context)}."
    text = markdown(lines, header)
    print(text)
    if errors:
        print("\nRows skipped with an error:\n" + "\n".join(f"- {e}" for e in errors))
    print("\nWall-clock medians (same runs):\n")
    print(wall_table(lines))
    if md_path:
        with open(md_path, "w") as f:
            f.write(text + "\n\nWall-clock medians (same runs):\n\n" + wall_table(lines) + "\n")
            if errors:
                f.write("\nRows skipped with an error:\n" + "\n".join(f"- {e}" for e in errors) + "\n")
    if chart_path:
        try:
            chart(lines, chart_path, "LUMINAR against its peers, CPU-time medians (" +
                  time.strftime("%Y-%m-%d") + ")")
        except ImportError:
            print("(no chart: python3-matplotlib is not installed)", file=sys.stderr)


if __name__ == "__main__":
    main()
