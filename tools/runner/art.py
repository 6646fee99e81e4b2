#!/usr/bin/env python3
"""Draws the ninja runner's art into assets/textures/runner/.

    python3 tools/runner/art.py            # writes the textures
    python3 tools/runner/art.py --check    # fails if the committed files differ

One look throughout: flat shapes with soft edges, a dusk palette, dark ink figures with
a red scarf, round buttons with a thick rim and a white icon (normal, pressed, locked).
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from raster import Image, hexc, mix, shade, star  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "textures", "runner")

INK = hexc("#1c2233")
INK_FAR = hexc("#2d3650")
SCARF = hexc("#e63946")
SKIN = hexc("#f1c7a1")
WHITE = hexc("#ffffff")
GOLD = hexc("#ffc93c")
GOLD_DARK = hexc("#c98b0b")
STEEL = hexc("#cfd8e3")
STEEL_DARK = hexc("#7b8794")
OUTLINE = hexc("#141824")


# The figure ------------------------------------------------------------------------
def limb(x, y, a, length):
    """End of a limb from (x, y) at angle a from straight down (positive: forward)."""
    return x + length * math.sin(a), y + length * math.cos(a)


def ninja(img, pose, body=INK, far=INK_FAR, band=SCARF, mirror=False, scale=1.0, hat=False, horns=False):
    """pose: lean, hip (x, y), legs [(thigh, shin)] far then near, arms [(upper, fore)],
    optional 'sword' (angle of the blade from the near hand)."""
    s = scale
    W = img.w

    def X(x):
        return W - x if mirror else x

    def A(a):
        return -a if mirror else a
    hx, hy = pose["hip"]
    lean = pose.get("lean", 0.15)
    nx, ny = limb(hx, hy, math.pi - lean, 52 * s)     # neck: up from the hip
    head = limb(nx, ny, math.pi - lean * 0.5, 24 * s)
    legs, arms = pose["legs"], pose["arms"]

    def draw_leg(th, sh, col):
        kx, ky = limb(hx, hy, th, 40 * s)
        fx, fy = limb(kx, ky, sh, 40 * s)
        img.capsule(X(hx), hy, X(kx), ky, 11 * s, col)
        img.capsule(X(kx), ky, X(fx), fy, 9.5 * s, col)
        # the foot points forward
        tx, ty = fx + 12 * s, fy + 1
        img.capsule(X(fx), fy, X(tx), ty, 7 * s, col)

    def draw_arm(up, fo, col, sword=None):
        sx, sy = limb(nx, ny, 0, 6 * s)
        ex, ey = limb(sx, sy, up, 30 * s)
        wx, wy = limb(ex, ey, fo, 28 * s)
        img.capsule(X(sx), sy, X(ex), ey, 8 * s, col)
        img.capsule(X(ex), ey, X(wx), wy, 7 * s, col)
        if sword is not None:
            bx, by = limb(wx, wy, sword, 86 * s)
            gx, gy = limb(wx, wy, sword, 10 * s)
            img.capsule(X(wx), wy, X(gx), gy, 4 * s, hexc("#5a3a22"))
            img.capsule(X(gx), gy, X(bx), by, 3.6 * s, STEEL)
            img.capsule(X(gx), gy, X(bx), by, 1.4 * s, WHITE)
            px, py = limb(wx, wy, sword + math.pi / 2, 9 * s)
            qx, qy = limb(wx, wy, sword - math.pi / 2, 9 * s)
            img.capsule(X(px) + (gx - wx) * (-1 if mirror else 1), py + (gy - wy),
                        X(qx) + (gx - wx) * (-1 if mirror else 1), qy + (gy - wy), 3 * s, GOLD_DARK)
        return wx, wy

    # far limbs, the scarf tails, the body, near limbs, the head
    draw_leg(A(legs[0][0]), A(legs[0][1]), far)
    draw_arm(A(arms[0][0]), A(arms[0][1]), far)
    tail = pose.get("tail", 0.0)
    kx, ky = head
    for i, off in enumerate((0.0, 0.35)):
        ex = kx - (46 + 8 * i) * s
        ey = ky + (-4 + 10 * i + 8 * math.sin(tail + off * 4)) * s
        img.capsule(X(kx - 14 * s), ky - 6 * s, X(ex), ey, (5 - i) * s, band)
    img.capsule(X(hx), hy, X(nx), ny, 20 * s, body)
    img.capsule(X(hx - 2), hy - 4 * s, X(hx + 3), hy - 4 * s, 17 * s, shade(band, 0.75))  # belt
    img.capsule(X(hx), hy, X(nx), ny, 16 * s, body)
    draw_leg(A(legs[1][0]), A(legs[1][1]), body)
    img.circle(X(kx), ky, 25 * s, body)
    if hat:
        img.poly([(X(kx - 46 * s), ky - 8 * s), (X(kx), ky - 44 * s), (X(kx + 46 * s), ky - 8 * s)], hexc("#d9b26f"))
        img.capsule(X(kx - 44 * s), ky - 9 * s, X(kx + 44 * s), ky - 9 * s, 3 * s, hexc("#a07a3c"))
    if horns:
        for d in (-1, 1):
            img.capsule(X(kx + d * 12 * s), ky - 20 * s, X(kx + d * 22 * s), ky - 40 * s, 5 * s, hexc("#f4ecd8"))
    img.capsule(X(kx - 24 * s), ky - 6 * s, X(kx + 24 * s), ky - 6 * s, 6.5 * s, band)  # headband
    img.rrect(X(kx + 23 * s) if mirror else X(kx - 3 * s), ky - 1 * s,
              X(kx - 3 * s) if mirror else X(kx + 23 * s), ky + 9 * s, 5 * s, SKIN)  # eye slit
    ex = X(kx + 14 * s)
    img.circle(ex, ky + 4 * s, 3.2 * s, OUTLINE)
    wrist = draw_arm(A(arms[1][0]), A(arms[1][1]), body, A(pose["sword"]) if "sword" in pose else None)
    return wrist


def run_pose(i, n=6):
    p = 2 * math.pi * i / n
    sw = math.sin(p)
    bob = abs(math.cos(p)) * 6
    return {
        "hip": (118, 146 - bob), "lean": 0.28, "tail": p,
        "legs": [(-0.75 * sw, -0.75 * sw - 0.9 - 0.6 * max(0, math.cos(p))),
                 (0.75 * sw, 0.75 * sw - 0.9 - 0.6 * max(0, -math.cos(p)))],
        "arms": [(0.9 * sw, 0.9 * sw + 1.5), (-0.9 * sw, -0.9 * sw + 1.5)],
    }


def jump_pose(i):
    k = [0.0, 1.0][i]
    return {
        "hip": (122, 132 - 10 * k), "lean": 0.2, "tail": 1.0 + k,
        "legs": [(0.9 + 0.4 * k, -0.4), (1.4 + 0.3 * k, -0.2)],
        "arms": [(2.4, 2.8), (-0.8 - 1.2 * k, 0.4)],
    }


ATTACK_SWORD = [2.9, 3.6, 1.6, 0.9, 1.1]       # the blade over the head, then down forward
ATTACK_ARM = [(2.8, 3.6), (3.0, 3.3), (1.9, 1.6), (1.3, 1.2), (1.0, 1.1)]


def attack_pose(i):
    up, fo = ATTACK_ARM[i]
    return {
        "hip": (116, 148), "lean": 0.32 if i >= 2 else 0.12, "tail": 0.5 * i,
        "legs": [(-0.6, -0.9), (0.7, -0.2)],
        "arms": [(-0.6, 0.2), (up, fo)],
        "sword": ATTACK_SWORD[i],
    }


def slash(img, i):
    """The white arc of the sword's swing in the middle frames."""
    if i not in (2, 3):
        return
    cx, cy = 150, 110
    r, w = 88, 16 if i == 2 else 9
    a0, a1 = (-0.2, 2.3) if i == 2 else (0.6, 2.0)

    def sdf(x, y):
        a = math.atan2(x - cx, -(y - cy))
        if a < a0 or a > a1:
            return 99
        return abs(math.hypot(x - cx, y - cy) - r) - w * math.sin((a - a0) / (a1 - a0) * math.pi)
    img.fill(sdf, (cx - r - w, cy - r - w, cx + r + w, cy + r + w), (1, 1, 1, 0.8))


def shadow(img, y=236):
    img.fill(lambda x, yy: math.hypot((x - 128) / 60, (yy - y) / 8) * 8 - 8, (60, y - 10, 196, y + 10), (0, 0, 0, 0.28))


# Props ----------------------------------------------------------------------------
def coin(img):
    c = img.w / 2
    img.circle(c, c, c - 4, GOLD_DARK)
    img.circle(c, c - 2, c - 10, GOLD)
    img.ring(c, c - 2, c - 22, 4, hexc("#ffe08a"))
    img.rrect(c - 10, c - 12, c + 10, c + 8, 3, GOLD_DARK)
    img.capsule(c - 26, c - 30, c - 12, c - 40, 5, (1, 1, 1, 0.75))


def shuriken(img, rot=0.0):
    c = img.w / 2
    img.poly(star(c, c, c - 6, c * 0.28, 4, rot), STEEL_DARK)
    img.poly(star(c, c, c - 12, c * 0.22, 4, rot), STEEL)
    img.circle(c, c, c * 0.14, STEEL_DARK)
    img.circle(c, c, c * 0.07, hexc("#39404d"))


def kunai(img):
    w, h = img.w, img.h
    cy = h / 2
    img.poly([(w * 0.40, cy - 14), (w * 0.94, cy), (w * 0.40, cy + 14), (w * 0.34, cy)], STEEL_DARK)
    img.poly([(w * 0.42, cy - 9), (w * 0.88, cy), (w * 0.42, cy + 1)], STEEL)
    img.capsule(w * 0.14, cy, w * 0.36, cy, 7, hexc("#5a3a22"))
    for k in range(5):
        x = w * 0.16 + k * w * 0.045
        img.capsule(x, cy - 7, x + 6, cy + 7, 2, hexc("#e63946"))
    img.ring(w * 0.09, cy, 9, 4, STEEL_DARK)


def pickup(img, kind):
    c = img.w / 2
    img.circle(c, c, c - 2, (1, 0.86, 0.4, 0.35))
    img.circle(c, c, c - 12, hexc("#fff4d6"))
    img.ring(c, c, c - 12, 5, GOLD_DARK)
    inner = Image(img.w, img.h)
    if kind == "kunai":
        kunai(inner)
    else:
        shuriken(inner, 0.3)
    # shrink the icon into the disc
    k = 0.62
    for y in range(img.h):
        for x in range(img.w):
            sx = int((x - c) / k + c)
            sy = int((y - c) / k + c)
            if 0 <= sx < img.w and 0 <= sy < img.h:
                p = inner.px[sy * img.w + sx]
                if p[3] > 0:
                    img.blend(x, y, p, 1)


def smoke(img):
    for (x, y, r, a) in [(64, 80, 40, 0.7), (40, 64, 28, 0.6), (92, 60, 30, 0.6), (64, 44, 26, 0.5)]:
        img.circle(x, y, r, (0.85, 0.86, 0.9, a))


def house(img, kind):
    w, h = img.w, img.h
    wall = hexc("#f3e9d2")
    wood = hexc("#6b4226")
    roof = hexc("#2e3a59")
    ground = h - 6
    if kind == 0:                   # a village house with a lantern
        img.rrect(40, 150, w - 40, ground, 4, wall)
        for x in (40, w / 2 - 6, w - 52):
            img.rrect(x, 150, x + 12, ground, 2, wood)
        img.rrect(40, 150, w - 40, 164, 2, wood)
        img.rrect(w / 2 + 20, 200, w / 2 + 100, 290, 6, hexc("#f9d27a"))
        img.rrect(w / 2 + 56, 200, w / 2 + 64, 290, 0, wood)
        img.rrect(70, 220, 150, ground, 6, wood)
        img.poly([(10, 160), (w / 2, 60), (w - 10, 160), (w - 30, 150), (w / 2, 84), (30, 150)], roof)
        img.poly([(26, 152), (w / 2, 76), (w - 26, 152)], roof)
        img.capsule(4, 168, 40, 152, 8, roof)
        img.capsule(w - 4, 168, w - 40, 152, 8, roof)
        img.capsule(w - 70, 170, w - 70, 200, 2, wood)
        img.rrect(w - 86, 198, w - 54, 238, 12, SCARF)
        img.rrect(w - 80, 198, w - 60, 238, 8, hexc("#ff7b54"))
    elif kind == 1:                 # a pagoda of two roofs
        img.rrect(96, 200, w - 96, ground, 3, wall)
        img.rrect(130, 80, w - 130, 200, 3, wall)
        img.rrect(w / 2 - 30, 250, w / 2 + 30, ground, 6, SCARF)
        img.rrect(w / 2 - 24, 110, w / 2 + 24, 170, 4, hexc("#f9d27a"))
        for (y, half) in ((210, 180), (90, 130)):
            img.poly([(w / 2 - half, y), (w / 2 - half * 0.55, y - 44), (w / 2 + half * 0.55, y - 44), (w / 2 + half, y),
                      (w / 2 + half * 0.8, y - 10), (w / 2 - half * 0.8, y - 10)], roof)
            img.capsule(w / 2 - half, y + 2, w / 2 - half + 20, y - 10, 7, roof)
            img.capsule(w / 2 + half, y + 2, w / 2 + half - 20, y - 10, 7, roof)
        img.capsule(w / 2, 46, w / 2, 14, 4, GOLD_DARK)
        img.circle(w / 2, 14, 7, GOLD)
    else:                           # a tea shop with a curtain and a flag
        img.rrect(30, 170, w - 30, ground, 4, hexc("#e8d8b8"))
        img.rrect(30, 170, w - 30, 186, 2, wood)
        for k in range(4):
            x = 70 + k * 62
            img.rrect(x, 190, x + 52, 250, 4, hexc("#3a86ff") if k % 2 == 0 else hexc("#2f6fd6"))
        img.circle(w / 2, 220, 14, WHITE)
        img.rrect(60, 260, w - 60, ground, 4, wood)
        img.poly([(0, 176), (40, 110), (w - 40, 110), (w, 176)], hexc("#7b3f2a"))
        img.rrect(36, 104, w - 36, 118, 4, hexc("#5e2f20"))
        img.capsule(w - 40, 170, w - 40, 40, 3, wood)
        img.rrect(w - 40, 44, w - 4, 120, 3, SCARF)
        img.circle(w - 22, 70, 8, WHITE)


def skyline(img):
    w, h = img.w, img.h
    top, mid, low = hexc("#2b1d4f"), hexc("#d9576b"), hexc("#ffb36b")

    def sky(x, y):
        t = y / h
        return mix(top, mid, t / 0.6) if t < 0.6 else mix(mid, low, (t - 0.6) / 0.4)
    img.rrect(-10, -10, w + 10, h + 10, 0, sky)
    img.circle(w * 0.72, h * 0.42, 70, (1, 0.93, 0.78, 0.25))
    img.circle(w * 0.72, h * 0.42, 52, hexc("#fff1cf"))
    for (cx, cy, r) in [(180, 120, 26), (214, 112, 34), (250, 122, 24), (640, 90, 20), (668, 84, 28), (700, 94, 18)]:
        img.circle(cx, cy, r, (1, 0.85, 0.85, 0.35))
    layers = [(0.62, 70, 0.010, hexc("#8a4a78"), 1.0), (0.74, 56, 0.017, hexc("#5a2f5e"), 2.3),
              (0.86, 30, 0.03, hexc("#3a1f45"), 4.1)]
    for (base, amp, freq, col, ph) in layers:
        pts = [(0, h + 2)]
        for i in range(0, 65):
            x = w * i / 64
            y = h * base - amp * (0.6 * math.sin(x * freq + ph) + 0.4 * math.sin(x * freq * 2.3 + ph * 1.7))
            pts.append((x, y))
        pts.append((w, h + 2))
        img.poly(pts, col)
    # a far pagoda on the ridge
    px, py = w * 0.3, h * 0.66
    col = hexc("#3a1f45")
    for k in range(3):
        hw = 34 - k * 8
        y = py - k * 26
        img.poly([(px - hw, y), (px - hw * 0.5, y - 14), (px + hw * 0.5, y - 14), (px + hw, y)], col)
        img.rrect(px - hw * 0.45, y, px + hw * 0.45, y + 14, 0, col)
    img.capsule(px, py - 90, px, py - 74, 2, col)


def ground(img):
    w, h = img.w, img.h
    img.rrect(-4, 18, w + 4, h + 4, 0, lambda x, y: mix(hexc("#7a4b2e"), hexc("#4b2d1c"), y / h))
    img.rrect(-4, 0, w + 4, 28, 0, hexc("#5cab4a"))
    img.rrect(-4, 20, w + 4, 30, 0, hexc("#3e8a3a"))
    for i in range(16):
        x = 24 + (i * 97) % (w - 48)  # clear of the edges: the strip tiles without a seam
        y = 48 + (i * 37) % (h - 60)
        img.fill(lambda px, py, x=x, y=y: math.hypot((px - x) / 1.6, py - y) - 6, (x - 12, y - 8, x + 12, y + 8),
                 hexc("#8d5d3c"))
    for i in range(24):
        x = (i * 53) % w
        img.capsule(x, 8, x + 4, 0, 2.5, hexc("#7cc95e"))


def logo(img):
    c = img.w / 2
    img.circle(c, c, c - 6, hexc("#1c2233"))
    img.circle(c, c, c - 20, SCARF)
    img.circle(c + 60, c - 70, 50, (1, 1, 1, 0.12))
    # Drawn at the logo's own scale (not resampled), so its edges stay smooth.
    k = img.w / 256 * 0.9
    pose = attack_pose(1)
    hx, hy = pose["hip"]
    pose["hip"] = (c + (hx - 128) * k, c + (hy - 138) * k)
    ninja(img, pose, scale=k)


def dots(img, lit):
    for k in range(4):
        on = k < lit
        img.circle(32 + k * 64, 32, 16 if on else 11, WHITE if on else (1, 1, 1, 0.3))


def panel(img):
    w, h = img.w, img.h
    img.rrect(4, 10, w - 4, h - 2, 34, (0, 0, 0, 0.35))
    img.rrect(4, 4, w - 4, h - 8, 34, hexc("#1c2233"))
    img.rrect(14, 14, w - 14, h - 18, 26, lambda x, y: mix(hexc("#fff4de"), hexc("#f1dcb4"), y / h))
    img.rrect(14, 14, w - 14, 62, 26, SCARF)
    img.rrect(14, 40, w - 14, 62, 0, SCARF)


# Buttons --------------------------------------------------------------------------
def icon(img, name, cx, cy, s, col):
    if name in ("play", "resume"):
        img.poly([(cx - 0.35 * s, cy - 0.5 * s), (cx + 0.55 * s, cy), (cx - 0.35 * s, cy + 0.5 * s)], col)
    elif name == "pause":
        img.rrect(cx - 0.4 * s, cy - 0.5 * s, cx - 0.1 * s, cy + 0.5 * s, 0.08 * s, col)
        img.rrect(cx + 0.1 * s, cy - 0.5 * s, cx + 0.4 * s, cy + 0.5 * s, 0.08 * s, col)
    elif name == "home":
        img.poly([(cx - 0.62 * s, cy - 0.02 * s), (cx, cy - 0.6 * s), (cx + 0.62 * s, cy - 0.02 * s)], col)
        img.rrect(cx - 0.42 * s, cy - 0.1 * s, cx + 0.42 * s, cy + 0.52 * s, 0.06 * s, col)
    elif name == "retry":
        r, w = 0.42 * s, 0.16 * s

        def sdf(x, y):
            a = math.atan2(x - cx, -(y - cy))
            if -0.2 < a < 0.9:
                return 99
            return abs(math.hypot(x - cx, y - cy) - r) - w / 2
        img.fill(sdf, (cx - s, cy - s, cx + s, cy + s), col)
        ax, ay = cx + r * math.sin(0.9), cy - r * math.cos(0.9)
        img.poly([(ax - 0.28 * s, ay - 0.05 * s), (ax + 0.2 * s, ay - 0.3 * s), (ax + 0.12 * s, ay + 0.25 * s)], col)
    elif name == "exit":
        img.capsule(cx - 0.38 * s, cy - 0.38 * s, cx + 0.38 * s, cy + 0.38 * s, 0.11 * s, col)
        img.capsule(cx - 0.38 * s, cy + 0.38 * s, cx + 0.38 * s, cy - 0.38 * s, 0.11 * s, col)
    elif name == "shop":
        img.ring(cx, cy - 0.22 * s, 0.24 * s, 0.1 * s, col)
        img.rrect(cx - 0.45 * s, cy - 0.18 * s, cx + 0.45 * s, cy + 0.55 * s, 0.1 * s, col)
    elif name == "credits":
        img.circle(cx, cy - 0.42 * s, 0.12 * s, col)
        img.rrect(cx - 0.1 * s, cy - 0.18 * s, cx + 0.1 * s, cy + 0.55 * s, 0.05 * s, col)
    elif name == "more":
        for d in (-1, 0, 1):
            img.circle(cx + d * 0.36 * s, cy, 0.13 * s, col)
    elif name == "review":
        img.poly(star(cx, cy + 0.04 * s, 0.6 * s, 0.26 * s, 5), col)
    elif name == "back":
        img.capsule(cx - 0.4 * s, cy, cx + 0.42 * s, cy, 0.1 * s, col)
        img.capsule(cx - 0.4 * s, cy, cx - 0.05 * s, cy - 0.35 * s, 0.1 * s, col)
        img.capsule(cx - 0.4 * s, cy, cx - 0.05 * s, cy + 0.35 * s, 0.1 * s, col)
    elif name == "jump":
        img.capsule(cx, cy - 0.45 * s, cx, cy + 0.45 * s, 0.11 * s, col)
        img.capsule(cx, cy - 0.45 * s, cx - 0.35 * s, cy - 0.1 * s, 0.11 * s, col)
        img.capsule(cx, cy - 0.45 * s, cx + 0.35 * s, cy - 0.1 * s, 0.11 * s, col)
    elif name == "sword":
        img.capsule(cx - 0.3 * s, cy + 0.3 * s, cx + 0.48 * s, cy - 0.48 * s, 0.09 * s, col)
        img.capsule(cx - 0.38 * s, cy + 0.06 * s, cx - 0.06 * s, cy + 0.38 * s, 0.08 * s, col)
        img.capsule(cx - 0.5 * s, cy + 0.5 * s, cx - 0.3 * s, cy + 0.3 * s, 0.1 * s, col)
    elif name == "shuriken":
        img.poly(star(cx, cy, 0.6 * s, 0.18 * s, 4, 0.4), col)
    elif name == "kunai":
        img.poly([(cx - 0.12 * s, cy - 0.14 * s), (cx + 0.6 * s, cy - 0.6 * s), (cx + 0.14 * s, cy + 0.12 * s)], col)
        img.capsule(cx - 0.45 * s, cy + 0.45 * s, cx - 0.05 * s, cy + 0.05 * s, 0.08 * s, col)
        img.ring(cx - 0.52 * s, cy + 0.52 * s, 0.1 * s, 0.06 * s, col)
    elif name == "buy":
        img.capsule(cx - 0.42 * s, cy, cx + 0.42 * s, cy, 0.12 * s, col)
        img.capsule(cx, cy - 0.42 * s, cx, cy + 0.42 * s, 0.12 * s, col)
    elif name == "okay":
        img.capsule(cx - 0.42 * s, cy + 0.02 * s, cx - 0.12 * s, cy + 0.34 * s, 0.12 * s, col)
        img.capsule(cx - 0.12 * s, cy + 0.34 * s, cx + 0.45 * s, cy - 0.36 * s, 0.12 * s, col)


BUTTONS = {
    "play": "#43b05c", "shop": "#ff9f1c", "credits": "#3a86ff", "exit": "#e63946", "more": "#8e5bd6",
    "review": "#f4b400", "back": "#5c6f82", "pause": "#3a86ff", "resume": "#43b05c", "home": "#ff9f1c",
    "retry": "#3a86ff", "jump": "#1fb5c9", "sword": "#e63946", "shuriken": "#6c5ce7", "kunai": "#00a884",
    "buy": "#43b05c", "okay": "#43b05c",
}


def button(img, name, state):
    w = img.w
    c = w / 2
    base = hexc(BUTTONS[name])
    if state == 2:
        base = hexc("#8a8f99")
    press = 6 if state == 1 else 0
    body = shade(base, 0.8) if state == 1 else base
    if state != 1:
        img.circle(c, c + 6, c - 8, (0, 0, 0, 0.35))
    img.circle(c, c + press, c - 8, OUTLINE)
    img.circle(c, c + press, c - 16, lambda x, y: mix(shade(body, 1.25), shade(body, 0.85), (y - 16) / (w - 32)))
    img.fill(lambda x, y: math.hypot((x - c) / 1.4, y - (c * 0.55 + press)) - c * 0.32,
             (c - c * 0.6, press, c + c * 0.6, c), (1, 1, 1, 0.18))
    icon(img, name, c, c + press, w * 0.42, WHITE if state != 2 else hexc("#d5d8de"))
    if state == 2:  # a padlock badge
        bx, by = w * 0.74, w * 0.74
        img.circle(bx, by, w * 0.17, OUTLINE)
        img.ring(bx, by - w * 0.05, w * 0.06, w * 0.025, GOLD)
        img.rrect(bx - w * 0.085, by - w * 0.03, bx + w * 0.085, by + w * 0.09, w * 0.02, GOLD)


# Everything -----------------------------------------------------------------------
def build():
    out = {}

    def put(name, w, h, draw):
        img = Image(w, h)
        draw(img)
        out[name + ".png"] = img.png()

    for i in range(6):
        put("ninja_run_%d" % i, 256, 256, lambda im, i=i: (shadow(im), ninja(im, run_pose(i))))
    for i in range(2):
        put("ninja_jump_%d" % i, 256, 256, lambda im, i=i: ninja(im, jump_pose(i)))
    for i in range(5):
        put("ninja_attack_%d" % i, 256, 256, lambda im, i=i: (shadow(im), ninja(im, attack_pose(i)), slash(im, i)))
    enemy_a = {"hip": (132, 146), "lean": 0.1, "legs": [(-0.5, -0.7), (0.5, -0.3)], "arms": [(-0.4, 0.3), (1.2, 2.2)],
               "sword": 2.4}
    put("enemy_0", 256, 256, lambda im: (shadow(im), ninja(im, enemy_a, body=hexc("#7a1730"), far=hexc("#a3243f"),
                                                           band=hexc("#f4b400"), mirror=True, horns=True)))
    enemy_b = {"hip": (128, 148), "lean": 0.05, "legs": [(-0.4, -0.5), (0.4, -0.2)], "arms": [(0.3, 1.4), (1.5, 2.6)],
               "sword": 2.9}
    put("enemy_1", 256, 256, lambda im: (shadow(im), ninja(im, enemy_b, body=hexc("#3b2a5c"), far=hexc("#56407f"),
                                                           band=hexc("#43b05c"), mirror=True, hat=True)))
    for k in range(3):
        put("house_%d" % k, 384, 384, lambda im, k=k: house(im, k))
    put("coin", 128, 128, coin)
    put("shuriken", 128, 128, shuriken)
    put("kunai", 128, 64, kunai)
    put("kunai_pickup", 128, 128, lambda im: pickup(im, "kunai"))
    put("shuriken_pickup", 128, 128, lambda im: pickup(im, "shuriken"))
    put("smoke", 128, 128, smoke)
    put("skyline", 1024, 512, skyline)
    put("ground", 512, 128, ground)
    put("logo", 384, 384, logo)
    put("panel", 512, 512, panel)
    for k in range(4):
        put("dots_%d" % k, 256, 64, lambda im, k=k: dots(im, k + 1))
    for name in BUTTONS:
        for state, suffix in enumerate(("normal", "pressed", "locked")):
            if state == 2 and name not in ("kunai", "shuriken"):
                continue
            put("btn_%s_%s" % (name, suffix), 160, 160, lambda im, n=name, s=state: button(im, n, s))
    return out


def main(argv):
    files = build()
    if "--check" in argv:
        stale = [n for n, data in files.items()
                 if not os.path.exists(os.path.join(OUT, n)) or open(os.path.join(OUT, n), "rb").read() != data]
        if stale:
            print("runner art is stale: " + ", ".join(sorted(stale)) + " (run tools/runner/art.py)")
            return 1
        return 0
    os.makedirs(OUT, exist_ok=True)
    for n, data in files.items():
        with open(os.path.join(OUT, n), "wb") as f:
            f.write(data)
    print("wrote %d textures to %s" % (len(files), OUT))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
