#!/usr/bin/env python3
"""Writes the benchmark sheet as a PNG: the pixels of sheetLikeReal() in bench/SpriteSheet.h,
which has the figures of a real game's sprite sheet (1024 x 2083 pixels, about 55,500 colors,
51 % of the pixels fully transparent, 59 % equal to their left neighbour). The same integer
arithmetic and random numbers as there, so that the command line benchmark reads the very pixels
the model's benchmarks use. Standard library only, so that the benchmark needs nothing else.

    make_sheet.py OUT.png [--stats]

--stats prints the sheet's figures."""

import struct
import sys
import zlib

WIDTH, HEIGHT, CELL = 1024, 2083, 64
KINDS, KIND_COLORS = 140, 407
SMALLEST_RADIUS, RADIUS_SPREAD = 43, 16  # in half pixels
REPEAT_ODDS = 57  # out of 256
MASK = (1 << 64) - 1


class SheetRandom:
    """splitmix64, as SheetRandom in SpriteSheet.h."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        return z ^ (z >> 31)


def sheet_like_real():
    """The sheet as rows of ARGB values."""
    random = SheetRandom(2083)
    solid = [[] for _ in range(KINDS)]
    rim = [[] for _ in range(KINDS)]
    for k in range(KINDS):
        for i in range(KIND_COLORS):
            r = random.next()
            rgb = r & 0xFFFFFF
            if i % 10 == 0:
                rim[k].append(((40 + (r >> 24) % 181) << 24) | rgb)
            else:
                solid[k].append(0xFF000000 | rgb)

    rows = [[0] * WIDTH for _ in range(HEIGHT)]
    for top in range(0, HEIGHT, CELL):
        for left in range(0, WIDTH, CELL):
            r = random.next()
            kind = r % KINDS
            inside, edge = solid[kind], rim[kind]
            rx = SMALLEST_RADIUS + (r >> 16) % RADIUS_SPREAD
            ry = SMALLEST_RADIUS + (r >> 32) % RADIUS_SPREAD
            whole = rx * rx * ry * ry
            for y in range(top, min(top + CELL, HEIGHT)):
                row = rows[y]
                dy = 2 * (y - top) + 1 - CELL
                across = dy * dy * rx * rx
                for x in range(left, left + CELL):
                    dx = 2 * (x - left) + 1 - CELL
                    d = dx * dx * ry * ry + across
                    if d >= whole:
                        continue
                    core = 20 * d < 17 * whole
                    q = random.next()
                    if x > left and core and (row[x - 1] >> 24) == 255 and (q & 255) < REPEAT_ODDS:
                        row[x] = row[x - 1]
                    elif core:
                        row[x] = inside[(q >> 8) % len(inside)]
                    else:
                        row[x] = edge[(q >> 8) % len(edge)]
    return rows


def chunk(kind, payload):
    body = kind + payload
    return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, rows):
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for argb in row:
            raw += bytes(((argb >> 16) & 255, (argb >> 8) & 255, argb & 255, argb >> 24))
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 6))
                  + chunk(b"IEND", b""))


def print_stats(rows):
    pixels = WIDTH * HEIGHT
    clear = sum(1 for row in rows for argb in row if argb >> 24 == 0)
    same = sum(1 for row in rows for x in range(1, WIDTH) if row[x] == row[x - 1])
    colors = len({argb for row in rows for argb in row if argb >> 24})
    print(f"{WIDTH} x {HEIGHT}, {colors} colors, {100 * clear / pixels:.1f} % fully transparent, "
          f"{100 * same / pixels:.1f} % equal to their left neighbour")


def main(args):
    rows = sheet_like_real()
    write_png(args[0], rows)
    if "--stats" in args[1:]:
        print_stats(rows)


if __name__ == "__main__":
    main(sys.argv[1:])
