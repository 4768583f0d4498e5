#!/usr/bin/env python3
"""Times Pillow on the benchmark's PCX test pictures, for the comparison rows.

Usage: pillow_rows.py DIR OUT.json

DIR holds the pictures that luminar_bench left there (NAME.pcx written by
LUMINAR's savepcx, NAME.raw the 64,000 pixels). Before timing, the decoded
pixels are checked against NAME.raw. Each row is timed in 5 repetitions of
CPU time (and wall time) a call; the file written to DIR/NAME.pillow.pcx
stays on the same tmpfs as every other side's files.
"""
import json
import sys
import time

from PIL import Image

REPETITIONS = 5
TARGET_SECONDS = 0.2  # a repetition's length


def timed(fn):
    fn()
    n = 1
    while True:  # calls a repetition, so that it lasts about TARGET_SECONDS
        t0 = time.process_time()
        for _ in range(n):
            fn()
        if time.process_time() - t0 >= TARGET_SECONDS / 4 or n >= 1 << 20:
            break
        n *= 2
    n = max(1, int(n * TARGET_SECONDS / max(time.process_time() - t0, 1e-6)))
    runs = []
    for _ in range(REPETITIONS):
        w0, c0 = time.perf_counter(), time.process_time()
        for _ in range(n):
            fn()
        c1, w1 = time.process_time(), time.perf_counter()
        runs.append({"cpu_ns": (c1 - c0) * 1e9 / n, "real_ns": (w1 - w0) * 1e9 / n, "iterations": n})
    return runs


def main():
    folder, out = sys.argv[1], sys.argv[2]
    rows = {}
    for name in ("landscape", "noise"):
        pcx = f"{folder}/{name}.pcx"
        with open(f"{folder}/{name}.raw", "rb") as f:
            raw = f.read()
        with Image.open(pcx) as im:
            im.load()
            ok = im.mode == "P" and im.size == (320, 200) and im.tobytes() == raw
            picture = im.copy()
        if name == "landscape":
            def decode():
                with Image.open(pcx) as im:
                    im.load()
            rows[f"row/pcx_decode_{name}/pillow"] = {"ok": ok, "runs": timed(decode)}
        target = f"{folder}/{name}.pillow.pcx"
        picture.save(target, format="PCX")
        with Image.open(target) as back:
            ok_enc = ok and back.tobytes() == raw
        rows[f"row/pcx_encode_{name}/pillow"] = {
            "ok": ok_enc, "runs": timed(lambda: picture.save(target, format="PCX"))}
    with open(out, "w") as f:
        json.dump(rows, f, indent=1)


if __name__ == "__main__":
    main()
