#!/usr/bin/env python3
"""Writes a sprite-sheet-like PNG for the command line benchmark: 1024 x 2083 pixels, about
56,000 opaque colors in runs of 1 to 24 pixels, a third of the pixels transparent, some rows
repeating the one above. Standard library only, so that the benchmark needs nothing else."""

import random
import struct
import sys
import zlib

WIDTH, HEIGHT, COLORS = 1024, 2083, 56000


def chunk(kind, payload):
    body = kind + payload
    return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main(path):
    rng = random.Random(56)
    palette = [bytes((rng.randrange(256), rng.randrange(256), rng.randrange(256), 255)) for _ in range(COLORS)]
    unused = list(range(COLORS))
    rng.shuffle(unused)
    rows = []
    for y in range(HEIGHT):
        if y > 0 and rng.random() < 0.25:
            rows.append(rows[-1])
            continue
        row = bytearray()
        x = 0
        while x < WIDTH:
            length = min(rng.randint(1, 24), WIDTH - x)
            if rng.random() < 0.33:
                pixel = b"\0\0\0\0"
            else:
                # Every color once before any repeats, so that the sheet holds nearly all of them.
                pixel = palette[unused.pop() if unused else rng.randrange(COLORS)]
            row += pixel * length
            x += length
        rows.append(bytes(row))
    raw = b"".join(b"\0" + row for row in rows)
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 6))
                  + chunk(b"IEND", b""))


if __name__ == "__main__":
    main(sys.argv[1])
