#!/usr/bin/env python3
"""Writes the small tiling textures the scenes scroll (assets/textures/*.png).

    python3 tools/levelgen/textures.py
"""
import math
import os
import struct
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def png(path, w, h, pixel):
    rows = b"".join(b"\x00" + bytes(c for x in range(w) for c in pixel(x, y)) for y in range(h))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def ripples(x, y, n=128):
    # Crossed sine waves of whole periods, so the tile repeats without a seam.
    u, v = 2 * math.pi * x / n, 2 * math.pi * y / n
    s = math.sin(2 * u + math.sin(v)) * 0.5 + math.sin(3 * v + 0.7 * math.sin(2 * u)) * 0.35 + math.sin(5 * (u + v)) * 0.15
    k = 0.86 + 0.14 * (s * 0.5 + 0.5)
    return [int(255 * k)] * 3


# Cell centres of the lava's crust, as fractions of the tile (fixed, so the file is stable).
LAVA_CELLS = [(0.12, 0.18), (0.55, 0.08), (0.86, 0.36), (0.38, 0.45), (0.08, 0.72), (0.62, 0.66), (0.92, 0.88), (0.33, 0.93)]


def lava(x, y, n=128):
    # Glowing cells between dark cracks: a kill floor reads by its crackle even without
    # its colour (in grey, or to a colour-blind eye), not only as an orange patch.
    px, py = (x + 0.5) / n, (y + 0.5) / n
    d = sorted(math.hypot(min(abs(px - cx), 1 - abs(px - cx)), min(abs(py - cy), 1 - abs(py - cy))) for cx, cy in LAVA_CELLS)
    edge = d[1] - d[0]  # 0 on the border of two cells
    u, v = 2 * math.pi * x / n, 2 * math.pi * y / n
    swirl = math.sin(u + 1.5 * math.sin(2 * v)) * math.sin(2 * v + math.sin(u)) * 0.5 + 0.5
    if edge < 0.022:
        k = 0.08
    elif edge < 0.04:
        k = 0.08 + (edge - 0.022) / 0.018 * 0.6
    else:
        k = 0.78 + 0.22 * min(1.0, (edge - 0.04) / 0.12) * (0.7 + 0.3 * swirl)
    return [int(255 * k), int(255 * k * k), int(255 * k * k * k)]


def hazard(x, y, n=32):
    # Diagonal stripes, two to a tile: a danger edge reads by its pattern, not its colour.
    return [255] * 3 if ((x + y) // (n // 4)) % 2 == 0 else [70] * 3


def timeloss(x, y, n=128):
    # A clock face with a minus sign on hatching: the floor of a field that takes time off.
    # Drawn upside down: the cube's top face shows the image turned half a turn, and so
    # the player rolling in reads it upright.
    x, y = n - 1 - x, n - 1 - y
    c = n / 2 - 0.5
    dx, dy = x - c, y - c
    r = math.hypot(dx, dy)
    hatch = 235 if ((x + y) // 8) % 2 == 0 else 150
    if 40 <= r <= 50:
        return [255] * 3
    if r < 40:
        # Hands at twelve and at four, and a hub.
        up = abs(dx) <= 3 and -30 <= dy <= 0
        t = (dx * 0.5 + dy * 0.866)  # along the four o'clock hand
        four = 0 <= t <= 22 and abs(dx * 0.866 - dy * 0.5) <= 3
        return [255] * 3 if up or four or r <= 5 else [60] * 3
    # The minus sign above the face's left shoulder.
    if 6 <= x <= 30 and 8 <= y <= 17:
        return [255] * 3
    return [hatch] * 3


def tiles_height(x, y, n=128, tiles=4, bevel=0.12):
    # 0 in the grout, rising over the bevel to 1 on each tile's face.
    u, v = (x % (n / tiles)) / (n / tiles), (y % (n / tiles)) / (n / tiles)
    d = min(u, 1 - u, v, 1 - v)
    return min(d / bevel, 1.0)


def tiles_normal(x, y, n=128):
    # Normal from the height's slope; +y of the image is +v of the texture (green up).
    s = 2.5
    dx = (tiles_height((x + 1) % n, y) - tiles_height((x - 1) % n, y)) * s
    dy = (tiles_height(x, (y - 1) % n) - tiles_height(x, (y + 1) % n)) * s
    l = math.sqrt(dx * dx + dy * dy + 1)
    return [int(255 * (c / l * 0.5 + 0.5)) for c in (-dx, -dy, 1)]


if __name__ == "__main__":
    png(os.path.join(ROOT, "assets", "textures", "tiles_normal.png"), 128, 128, tiles_normal)
    png(os.path.join(ROOT, "assets", "textures", "ripples.png"), 128, 128, ripples)
    png(os.path.join(ROOT, "assets", "textures", "lava.png"), 128, 128, lava)
    png(os.path.join(ROOT, "assets", "textures", "hazard.png"), 32, 32, hazard)
    png(os.path.join(ROOT, "assets", "textures", "timeloss.png"), 128, 128, timeloss)
    print("wrote assets/textures/tiles_normal.png, ripples.png, lava.png, hazard.png, timeloss.png")
