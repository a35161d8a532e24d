#!/usr/bin/env python3
"""Draws the program's icon, 32 x 32 and 16 x 16 in the 16 standard colours, as palette PNGs.

Run from anywhere: python3 resources/icons/make_icon.py (writes mervo32.png and mervo16.png beside it).
"""
import os
import struct
import zlib

# The 16 standard colours, in their usual order.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, TEAL, SILVER, GREY, RED, YELLOW, BLUE, NAVY, WHITE = 0, 6, 7, 8, 9, 11, 12, 4, 15


class Canvas:
    def __init__(self, size, colour):
        self.size = size
        self.px = [[colour] * size for _ in range(size)]

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.px[y][x] = colour

    def frame(self, x0, y0, x1, y1, colour):
        self.rect(x0, y0, x1, y0, colour)
        self.rect(x0, y1, x1, y1, colour)
        self.rect(x0, y0, x0, y1, colour)
        self.rect(x1, y0, x1, y1, colour)

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0))
        for i in range(steps + 1):
            self.px[round(y0 + (y1 - y0) * i / steps)][round(x0 + (x1 - x0) * i / steps)] = colour

    def png(self):
        raw = b"".join(
            b"\0" + bytes((row[x] << 4) | row[x + 1] for x in range(0, self.size, 2)) for row in self.px)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        header = struct.pack(">IIBBBBB", self.size, self.size, 4, 3, 0, 0, 0)
        palette = b"".join(bytes(c) for c in PALETTE)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", palette) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def draw(size):
    """A sheet of numbered text lines on a teal tile, crossed by a drawn red line with yellow ends."""
    s = size // 16  # 1 at 16 pixels, 2 at 32
    c = Canvas(size, TEAL)
    c.frame(0, 0, size - 1, size - 1, NAVY)
    left, top, right, bottom = 3 * s, 1 * s + s // 2, 12 * s, size - 2 * s
    c.rect(left, top, right, bottom, WHITE)
    c.frame(left, top, right, bottom, BLACK)
    fold = 2 * s
    c.rect(right - fold, top, right, top + fold, TEAL)
    c.line(right - fold, top, right, top + fold, BLACK)
    c.rect(right - fold, top, right - fold, top + fold, BLACK)
    c.rect(right - fold, top + fold, right, top + fold, BLACK)
    lengths = [5, 3, 6, 4, 5, 2, 6, 4]
    for i, y in enumerate(range(top + 3 * s, bottom - s, 2 * s)):
        c.rect(left + s, y, left + 2 * s - 1 + (s - 1), y + s // 2, GREY)
        c.rect(left + 3 * s, y, left + 3 * s + lengths[i % len(lengths)] * s - 1, y + s // 2, BLUE)
    x0, y0, x1, y1 = 2 * s, size - 4 * s, size - 2 * s, 6 * s
    for d in range(s):
        c.line(x0, y0 + d, x1, y1 + d, RED)
        c.line(x0 + d, y0, x1, y1 - d, RED)
    for x, y in ((x0, y0), (x1, y1)):
        c.rect(x - s // 2, y - s // 2, x + s // 2, y + s // 2, YELLOW)
    return c


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for size in (32, 16):
        with open(os.path.join(here, "mervo%d.png" % size), "wb") as out:
            out.write(draw(size).png())
