#!/usr/bin/env python3
"""Draws the home-screen icons (a golden ball on a ramp, as web/page/icon.svg) as PNG.
usage: make-icons.py OUT_DIR"""
import struct
import sys
import zlib


def png(size):
    rows = []
    cx, cy, r = 0.5 * size, 0.47 * size, 0.234 * size
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            col = (16, 20, 28)
            # the ramp: a band rising to the right
            t = px / size
            top, bottom = (0.766 - 0.125 * t) * size, (0.859 - 0.125 * t) * size
            if 0.125 * size <= px <= 0.875 * size and top <= py <= bottom:
                col = (59, 74, 102)
            dx, dy = px - cx, py - cy
            d2 = dx * dx + dy * dy
            if d2 <= r * r:
                # light from the upper left
                lx, ly = px - (cx - 0.3 * r), py - (cy - 0.35 * r)
                k = min(1.0, (lx * lx + ly * ly) ** 0.5 / (1.4 * r))
                hi, mid, lo = (255, 243, 196), (242, 182, 50), (168, 106, 12)
                if k < 0.35:
                    a, b, f = hi, mid, k / 0.35
                else:
                    a, b, f = mid, lo, (k - 0.35) / 0.65
                col = tuple(int(a[i] + (b[i] - a[i]) * f) for i in range(3))
            row += bytes(col) + b"\xff"
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


for s in (192, 512):
    with open(f"{sys.argv[1]}/icon-{s}.png", "wb") as f:
        f.write(png(s))
