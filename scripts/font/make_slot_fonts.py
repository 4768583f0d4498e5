#!/usr/bin/env python3
"""Makes the studio's text fonts, in the library's 1024-byte font-slot format,
from the built-in character set drawn in font8x8.txt.

Each font but the narrow one is a rule applied to the drawn glyphs of
codes 32..127:

    NARROW.FNT  drawn by hand in narrow3x6.txt: three pixels and a gap, for
                font 1's 4-pixel cells
    THIN.FNT    runs of two pixels (the vertical strokes) cut to their left
                pixel: one-pixel strokes
    BOLD.FNT    every run one pixel wider to the right
    ITALIC.FNT  the top rows moved right (two pixels for rows 0-1, one for
                rows 2-4)

Slot layout (words little-endian): bytes 0..31 the font's name, 32 the
glyph height, 64 + 2 (c - 32) the width of code c, 256 + 8 (c - 32) the
glyph rows of code c (bit 7 the leftmost pixel).

Usage:
    make_slot_fonts.py [--png DIR] [--check]

Writes studio/fonts/*.FNT. With --png it also draws each font as a PNG for
looking at. With --check nothing is written: the script fails when a
committed file differs from what the drawing gives.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
TARGET = os.path.join(ROOT, "studio", "fonts")
sys.path.insert(0, HERE)

import make_font  # noqa: E402  (the drawing's parser and the PNG writer)


NARROW_SOURCE = os.path.join(HERE, "narrow3x6.txt")


def parse_narrow(path):
    """The hand-drawn narrow glyphs: {code: 8 row bytes}."""
    glyphs = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if line.startswith(";") or not line.strip():
                continue
            parts = line.split()
            name, rows = parts[0], parts[1:]
            code = {"space": 32, "semicolon": 59, "del": 127}.get(name, ord(name[0]))
            if len(name) != 1 and name not in ("space", "semicolon", "del"):
                sys.exit(f"{path}:{number}: unknown glyph name {name!r}")
            if len(rows) != 8 or any(len(r) != 3 or set(r) - set("#.") for r in rows):
                sys.exit(f"{path}:{number}: a glyph is 8 rows of 3 of '#' and '.'")
            if code in glyphs:
                sys.exit(f"{path}:{number}: {name!r} drawn twice")
            glyphs[code] = [sum(0x80 >> i for i, ch in enumerate(r) if ch == "#") for r in rows]
    missing = [c for c in range(32, 128) if c not in glyphs]
    if missing:
        sys.exit(f"{path}: glyphs not drawn: {missing}")
    return glyphs


def thin(rows):
    out = []
    for r in rows:
        # A run of exactly two pixels (a vertical stroke) keeps its left
        # pixel; longer runs (bars) stay whole.
        v = r
        for c in range(7):
            pair = (r >> (6 - c)) & 3 == 3
            left = c > 0 and (r >> (7 - c + 1)) & 1
            right = c < 6 and (r >> (5 - c)) & 1
            if pair and not left and not right:
                v &= ~(1 << (6 - c))
        out.append(v)
    return out


def bold(rows):
    return [(r | (r >> 1)) & 0xFF for r in rows]


def italic(rows):
    shifts = (2, 2, 1, 1, 1, 0, 0, 0)
    return [(r >> s) & 0xFF for r, s in zip(rows, shifts)]


FONTS = [
    # file, name, rule, width of every glyph
    ("NARROW.FNT", "LUMINAR Narrow 4x8", None, 4),
    ("THIN.FNT", "LUMINAR Thin 8x8", thin, 8),
    ("BOLD.FNT", "LUMINAR Bold 8x8", bold, 8),
    ("ITALIC.FNT", "LUMINAR Italic 8x8", italic, 8),
]


def slot_bytes(glyphs, name, rule, width):
    """rule None: glyphs are the font's own."""
    data = bytearray(1024)
    label = name.encode("ascii")[:31]
    data[0:len(label)] = label
    data[32:34] = (8).to_bytes(2, "little")
    for code in range(32, 128):
        data[64 + 2 * (code - 32):66 + 2 * (code - 32)] = width.to_bytes(2, "little")
        rows = glyphs[code] if rule is None else rule(glyphs.get(code, [0] * 8))
        data[256 + 8 * (code - 32):264 + 8 * (code - 32)] = bytes(rows)
    return bytes(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--png", help="also draw each font into DIR/NAME.png")
    parser.add_argument("--check", action="store_true",
                        help="only check that the committed files match the drawing")
    parser.add_argument("--output", default=TARGET)
    args = parser.parse_args()

    drawn, _ = make_font.parse(make_font.SOURCE)
    narrow = parse_narrow(NARROW_SOURCE)
    failed = False
    for file, name, rule, width in FONTS:
        glyphs = narrow if rule is None else drawn
        data = slot_bytes(glyphs, name, rule, width)
        path = os.path.join(args.output, file)
        if args.check:
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                print(f"{path} differs from the drawing; run {sys.argv[0]}", file=sys.stderr)
                failed = True
            continue
        os.makedirs(args.output, exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        if args.png:
            shown = {c: data[256 + 8 * (c - 32):264 + 8 * (c - 32)] for c in range(32, 128)}
            make_font.write_png(shown, os.path.join(args.png, file.replace(".FNT", ".png")))
    if failed:
        sys.exit(1)


if __name__ == "__main__":
    main()
