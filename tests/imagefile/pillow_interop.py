#!/usr/bin/python3
"""Checks the PCX reader and writer against Pillow, an independent PCX
implementation.

usage: pillow_interop.py PCX_TOOL WORKDIR

1. pcx_tool saves a test picture with savepcx; Pillow must read the file
   with the same pixels and the palette times 4.
2. Pillow writes 'P' images (320 x 200, and an odd-sized one whose lines
   are padded); pcx_tool loads them with loadpcx; the screen must show the
   same pixels and the colour table must hold Pillow's palette divided by 4.
"""
import os
import random
import subprocess
import sys

try:
    from PIL import Image
except ImportError:
    print("FAILED: Pillow is missing for " + sys.executable +
          "; install Debian's python3-pil (apt-get install python3-pil)")
    sys.exit(1)

SCREEN = 320 * 200


def run_tool(tool, command, pcx, dump):
    subprocess.run([tool, command, pcx, dump], check=True)
    with open(dump, "rb") as f:
        data = f.read()
    if len(data) != SCREEN + 768:
        raise AssertionError("%s: dump of %d bytes" % (dump, len(data)))
    return data[:SCREEN], data[SCREEN:]


def first_difference(a, b, width):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return "first difference at (%d, %d): %d != %d" % (i % width, i // width, x, y)
    return "lengths %d and %d" % (len(a), len(b))


def check_savepcx_reads_in_pillow(tool, work):
    pcx = os.path.join(work, "luminar.pcx")
    pixels, pal6 = run_tool(tool, "save", pcx, os.path.join(work, "luminar.dump"))
    with Image.open(pcx) as im:
        assert im.format == "PCX", im.format
        assert im.size == (320, 200), im.size
        assert im.mode == "P", "Pillow reads mode " + im.mode
        got = im.tobytes()
        palette = bytes(im.getpalette()[:768])
    assert got == pixels, "Pillow's pixels differ: " + first_difference(got, pixels, 320)
    want = bytes(v * 4 for v in pal6)
    assert palette == want, "Pillow's palette differs: " + first_difference(palette, want, 3)


def pillow_picture(width, height, rng):
    im = Image.new("P", (width, height))
    data = bytearray()
    while len(data) < width * height:
        run = rng.randint(1, 90) if rng.random() < 0.3 else 1
        data += bytes([rng.randrange(256)]) * run
    im.frombytes(bytes(data[: width * height]))
    palette = [rng.randrange(256) for _ in range(768)]
    palette[0:6] = [255, 3, 4, 252, 253, 1]  # values whose division by 4 matters
    im.putpalette(palette)
    return im, palette


def check_pillow_files_load(tool, work, width, height, seed):
    rng = random.Random(seed)
    im, palette = pillow_picture(width, height, rng)
    pcx = os.path.join(work, "pillow_%dx%d.pcx" % (width, height))
    im.save(pcx, format="PCX")
    screen, pal6 = run_tool(tool, "load", pcx, os.path.join(work, "pillow.dump"))
    want = im.tobytes()
    for y in range(min(height, 200)):
        row = screen[y * 320: y * 320 + min(width, 320)]
        expected = want[y * width: y * width + min(width, 320)]
        assert row == expected, "row %d differs: %s" % (y, first_difference(row, expected, width))
    # The screen was cleared to 0 before loading: nothing outside the image.
    for y in range(200):
        outside = screen[y * 320 + (width if y < height else 0): (y + 1) * 320]
        assert not any(outside), "pixels drawn outside the image on row %d" % y
    expected_pal = bytes(v // 4 for v in palette)
    assert pal6 == expected_pal, "palette differs: " + first_difference(pal6, expected_pal, 3)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    tool, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    checks = [
        ("savepcx file reads in Pillow", lambda: check_savepcx_reads_in_pillow(tool, work)),
        ("Pillow 320x200 file loads", lambda: check_pillow_files_load(tool, work, 320, 200, 1)),
        ("Pillow 101x37 file loads", lambda: check_pillow_files_load(tool, work, 101, 37, 2)),
    ]
    failed = 0
    for name, check in checks:
        try:
            check()
            print("ok:", name)
        except (AssertionError, subprocess.CalledProcessError) as e:
            failed += 1
            print("FAILED:", name, "-", e)
    print("Pillow", Image.__version__)
    print("pillow_interop: %d passed, %d failed" % (len(checks) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
