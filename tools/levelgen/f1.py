#!/usr/bin/env python3
"""Generates the level scene "f1" and its level configurations.

    python3 tools/levelgen/f1.py            # writes assets/scenes/f1.json and assets/resources/
    python3 tools/levelgen/f1.py --check    # fails if the committed files differ from the output

The level runs along +z; every segment is a child object at its own z, so the numbers
below are local to the segment. A segment lists its floors (merged slabs: one box per
flat stretch), walls, features and the autopilot route that proves it can be finished.
"""
import json
import math
import os
import sys

from kit import (ASSETS, BALL_DRAG, BALL_PUSH, BALL_SPIN_DRAG, BALL_Y, THEMES, Segment, box, light,
                 material, visual)


def door_wait(s, top=0.0):
    """The last points of a segment: wait at the door, then roll through into the next one."""
    s.go(0, s.L - 0.9, BALL_Y + top, stop=True, waitForDoor=True, speed=3, radius=0.6)
    s.go(0, s.L + 4.5, BALL_Y, speed=4, radius=1.0)


def seg_turns(s):
    # Turns and ramps: a chicane of barriers, then up a ramp to a plateau and down again.
    s.floor(-4, 4, 0, s.L, mirror=True)
    s.walls(0, s.L, height=2.8)
    s.hint(6.5, "Roll", "Roll with the arrows, WASD, the thumbstick or by tilting. "
           "Reach each gate before the clock runs out.")
    s.barrier(-4, 1, 14)
    s.barrier(-1, 4, 22)
    s.ramp(27, 33, 0, 1.5)
    s.block(-4, 4, 33, 40, 1.5)
    s.ramp(40, 46, 1.5, 0)
    s.go(2.3, 10, speed=5)
    s.go(2.5, 15, speed=4.5)
    s.go(0, 18, speed=4.5)
    s.go(-2.5, 22, speed=4.5)
    s.go(0, 26, speed=5)
    s.go(0, 36, 2.0, speed=5, radius=1.0)
    s.go(0, 50, speed=5, radius=1.0)
    door_wait(s)


def seg_jumps(s):
    # Gaps: a short island between two gaps needs a second jump asked for in the air,
    # which the jump's tolerance window turns into a jump on touchdown.
    for z0, z1 in ((0, 14), (17.5, 21), (24, 34), (37.5, s.L)):
        s.floor(-4, 4, z0, z1)
        s.walls(z0, z1)
    for z0, z1 in ((14, 17.5), (21, 24), (34, 37.5)):
        s.gap(z0, z1)
    s.hint(7, "Jump", "Space or the right of the screen jumps. Pressed in the air, "
           "a jump still comes when you land.")
    s.go(0, 9, speed=6.5)
    s.go(0, 13.0, speed=6.5, jump=True, radius=0.5)
    s.go(0, 17.5, speed=6.5, jump=True, radius=0.6)
    s.go(0, 28, speed=5)
    s.go(0, 33.0, speed=5, jump=True, radius=0.5)
    s.go(0, 44, speed=5)
    door_wait(s)


def seg_pits(s):
    s.bumped_walls = True
    # The baked light of the tiled walls: a warm glow rising from the lava pits.
    s.children.append({"name": "BakedLight", "transform": {"rotation": [35, 90, 0]}, "components": [
        {"type": "BumpLightMap", "fields": {"lightColor": "#ffb070"}}]})
    holes = [(-4, 0.5, 10, 14), (-0.5, 4, 19, 23), (-2, 2, 28, 32), (-4, -1, 37, 40), (1, 4, 37, 40)]
    s.floor_with_holes(-4, 4, 0, s.L, holes)
    s.walls(0, s.L)
    for h in holes:
        s.pit(*h)
    s.go(2.3, 8, speed=4)
    s.go(2.3, 15, speed=4)
    s.go(-2.3, 18, speed=4)
    s.go(-2.3, 24, speed=4)
    s.go(-3.0, 27, speed=4)
    s.go(-3.0, 33, speed=4)
    s.go(0, 36, speed=3.5)
    s.go(0, 41, speed=3.5)
    door_wait(s)


def bonus_ball(s, x, z, name="Bonus"):
    s.children.append({"name": name, "transform": {"position": [x, 0.5, z]}, "components": [
        {"type": "Rigidbody", "fields": {"mass": 0.5, "angularDrag": 0.3}},
        {"type": "SphereCollider", "fields": {"radius": 0.5}},
        {"type": "BonusTime", "fields": {"extraTime": 30}},
        *visual("Sphere", material("#ffd700", 0.8, [1.6, 1.2, 0.1]))], "children": [
        light("Glow", [0, 0, 0], "#ffd966", 2.0, 4)]})


def seg_bonus(s):
    # A loose golden ball before a pit: push it in for extra time, then steer clear.
    holes = [(-4, 0.8, 20, 23), (-0.8, 4, 33, 36)]
    s.floor_with_holes(-4, 4, 0, s.L, holes)
    s.walls(0, s.L)
    for h in holes:
        s.pit(*h)
    s.hint(6.5, "Bonus", "Push the golden ball into the lava for 30 extra seconds. "
           "Then steer clear of the pit yourself.")
    bonus_ball(s, -2, 12)
    s.go(-2, 7, speed=3)
    s.go(-2, 10.6, speed=4.5, radius=0.5)
    s.go(-2, 12.2, speed=4.5, radius=0.6)
    s.go(2.5, 16, speed=3.5)
    s.go(2.5, 26, speed=4)
    s.go(-2.4, 31, speed=4)
    s.go(-2.4, 38, speed=4)
    door_wait(s)


def seg_lift(s):
    # A wall too high to climb: the leaning lift field throws the ball onto the upper deck.
    s.floor(-4, 4, 0, 19)
    s.walls(0, 19, height=6)
    s.block(-4, 4, 19, 31, 4.0)
    s.walls(19, 31, top=4.0)
    s.ramp(31, 42, 4.0, 0)
    s.walls(31, s.L, height=5)
    s.floor_with_holes(-4, 4, 42, s.L, [(-2, 2, 43, 49)])
    s.pit(-2, 2, 43, 49)
    s.hint(7, "Lift", "Roll into the glowing column: it lifts you onto the deck above the wall.")
    s.place("LiftField", [0, 0, 17.2], rotation=[14, 0, 0], name="Lift", overrides={"components": {
        "BoxCollider": {"fields": {"size": [3, 6.5, 3], "center": [0, 3.25, 0]}}}})
    s.go(0, 11, speed=4)
    s.go(0, 17.2, speed=1.5, radius=0.6)
    s.go(0, 23, 4.5, speed=3, minHeight=3.8, radius=1.5)
    s.go(0, 30, 4.5, speed=4)
    s.go(3.0, 36, 3.0, speed=3.5)
    s.go(3.0, 49.5, speed=3.0)
    door_wait(s)
    s.time_limit = 40


def seg_carousel(s):
    # Two decks on one hub over lava, half a turn apart: a player never waits long, but
    # must roll on while a deck is there and off when it meets the far side.
    zc = 21.0
    s.floor(-4, 4, 0, zc - 9)
    s.walls(0, zc - 9)
    s.floor(-4, 4, zc + 9, s.L)
    s.walls(zc + 9, s.L)
    s.pit(-12, 12, zc - 9, zc + 9, depth=3.0, rims=(False, False, True, True))
    s.hint(6.5, "Carousel", "Wait at the edge for a deck, roll on, and ride it across. "
           "Roll off when it meets the far side.")
    name = s.place("MovingPlatform", [0, -0.25, zc], name="Carousel",
                   overrides={"components": {"GirarBase": {"fields": {"Velocidade": 26}}}})
    s.place("MovingPlatform", [0, -0.25, zc], rotation=[0, 180, 0], name="CarouselB",
            overrides={"components": {"GirarBase": {"fields": {"Velocidade": 26}}}})
    deck = s.path + "/" + name + "/Arm/Platform"
    s.go(0, 8, speed=4)
    s.go(0, zc - 10.4, stop=True, speed=3, radius=0.5, waitTarget=deck, waitPoint=s.world([0, 0, zc - 7]), waitRadius=1.0)
    s.go(0, zc - 7, speed=3, follow=deck, waitTarget=deck, waitPoint=s.world([0, 0, zc + 7]), waitRadius=0.8)
    s.go(0, zc + 12, speed=4)
    s.go(0, 44, speed=4)
    door_wait(s)


def seg_timeloss(s):
    s.floor(-4, 4, 0, s.L)
    s.walls(0, s.L)
    s.hint(6.5, "Red", "Striped red fields with a clock take 10 seconds off yours. Weave between them.")
    # Staggered so no straight line misses them all.
    for x, z in ((-2, 10), (2, 18), (-2, 26), (2, 34), (-3, 43), (3, 43)):
        s.place("TimeLossVolume", [x, 0, z])
    # A bank of deeper mist in the middle stretch: the fog turns plum on the way in and
    # back to the segment's own colour on the way out.
    for name, z, colour in (("FogBankIn", 14, "#7a3d6e"), ("FogBankOut", 38, s.theme["fog"])):
        vol = box(name, [0, 1.5, z], [2 * s.half_w, 3, 1], trigger=True)
        vol["components"].append({"type": "corfog", "fields": {"themePack_Pastel": colour}})
        s.children.append(vol)
    s.go(2.2, 6, speed=4)
    s.go(2.2, 12.5, speed=4)
    s.go(-2.2, 15.5, speed=4)
    s.go(-2.2, 20.5, speed=4)
    s.go(2.2, 23.5, speed=4)
    s.go(2.2, 28.5, speed=4)
    s.go(-2.2, 31.5, speed=4)
    s.go(-2.2, 37, speed=4)
    s.go(0, 40, speed=3.5)
    s.go(0, 46, speed=3.5)
    door_wait(s)


def spinner(s, zc, speed, lane, lava=True, route=True):
    """A spinning bar over a stretch with lava along both walls: a knock sends the ball
    sideways into it, so the crossing is timed behind the bar."""
    name = s.place("SpinningObstacle", [0, 0, zc], name="Spinner%d" % int(zc),
                   overrides={"components": {"GirarBase": {"fields": {"Velocidade": speed}}}})
    if route:
        tip = s.path + "/" + name + "/Bar/TipA"
        chord = math.sqrt(4.5 ** 2 - lane ** 2)
        s.go(lane, zc - chord - 1.3, stop=True, speed=3, radius=0.5, waitTarget=tip,
             waitPoint=s.world([lane, 0, zc - chord]), waitRadius=1.1)
        s.go(lane, zc + chord + 1.0, speed=4.2, radius=0.8)
    return [(-s.half_w, -2.6, zc - 4.6, zc + 4.6), (2.6, s.half_w, zc - 4.6, zc + 4.6)] if lava else []


def seg_spinners(s):
    holes = []
    s.hint(6.5, "Spinner", "Spinning bars knock you into the lava. Let one pass, then follow it through.")
    for zc, speed, lane in ((14, 120, -1.6), (32, -120, 1.6)):
        holes += spinner(s, zc, speed, lane)
    s.floor_with_holes(-s.half_w, s.half_w, 0, s.L, holes)
    for h in holes:
        s.pit(*h)
    s.walls(0, s.L)
    s.go(0, 44, speed=4)
    door_wait(s)


def launcher(s, x, z, side):
    s.place("Launcher", [side * 5.6, 0, z], rotation=[0, -90 * side, 0], name="Launcher%d" % int(z),
            overrides={"components": {"tiro": {"fields": {"player": {"$ref": "Ball"}}}},
                       "children": {"Range": {"components": {"BoxCollider": {"fields": {
                           "size": [2, 4, 11.2], "center": [0, 2, 5.6]}}}}}})


def seg_launchers(s):
    # Shells drop from above wherever the ball is as it crosses a launcher's range: keep
    # rolling, and thread the pits while you do.
    s.floor_tag = "FallGround"
    holes = [(-4, 0.6, 17, 20), (-0.6, 4, 26, 29), (-1.3, 1.3, 33, 36)]
    s.floor_with_holes(-4, 4, 0, s.L, holes)
    s.walls(0, s.L)
    for h in holes:
        s.pit(*h)
    s.hint(6.5, "Shells", "Launchers drop shells where you are. Keep rolling: a hit costs 5 seconds.")
    for k, z in enumerate((11, 16, 23, 30, 40)):
        launcher(s, 0, z, -1 if k % 2 == 0 else 1)
    s.go(1.5, 10, speed=4.5)
    s.go(2.3, 16, speed=4.5)
    s.go(2.3, 21, speed=4.5)
    s.go(-2.3, 25, speed=4.5)
    s.go(-2.3, 30, speed=4.5)
    s.go(2.6, 32, speed=4.5)
    s.go(2.6, 37, speed=4.5)
    s.go(0, 44, speed=4.5)
    door_wait(s)


def seg_beam(s):
    # No walls: a narrow beam over lava with two bends. Coast into each bend slowly.
    s.floor(-4, 4, 0, 9)
    s.walls(0, 9)
    beams = [(-0.8, 0.8, 9, 17), (-3.6, 0.8, 16, 17.6), (-3.6, -2.0, 17.6, 26), (-3.6, 3.6, 26, 27.6),
             (2.0, 3.6, 27.6, 34), (-0.8, 3.6, 34, 35.6), (-0.8, 0.8, 35.6, 40)]
    for x0, x1, z0, z1 in beams:
        s.floor(x0, x1, z0, z1, color=s.theme["accent"])
    s.pit(-12, 12, 9, 40, depth=4.0, rims=(False, False, False, False))
    s.floor(-4, 4, 40, s.L)
    s.walls(40, s.L)
    s.hint(6.5, "Beam", "No walls on the beam. Ease off before each bend: the ball keeps rolling.")
    s.go(0, 10, speed=3)
    s.go(0, 16.6, speed=2.5, stop=True, radius=0.35)
    s.go(-2.8, 16.8, speed=2.2, stop=True, radius=0.35)
    s.go(-2.8, 26.8, speed=3.0, stop=True, radius=0.35)
    s.go(2.8, 26.8, speed=2.2, stop=True, radius=0.35)
    s.go(2.8, 34.8, speed=3.0, stop=True, radius=0.35)
    s.go(0, 34.8, speed=2.2, stop=True, radius=0.35)
    s.go(0, 42, speed=3)
    door_wait(s)


def seg_leap(s):
    # A wide gap after a ramp: only a run-up at speed and a jump at the lip clears it.
    s.floor(-4, 4, 0, 20)
    s.walls(0, 20)
    s.ramp(20, 26, 0, 1.2)
    s.block(-4, 4, 26, 28, 1.2)
    s.walls(20, 28, top=1.2)
    s.gap(28, 34)
    s.floor(-4, 4, 34, s.L)
    s.walls(34, s.L)
    s.hint(6.5, "Leap", "Too wide to jump from a standstill: build speed on the ramp and jump at its lip.")
    s.go(0, 8, speed=5)
    s.go(0, 27.4, 1.7, speed=7.5, jump=True, radius=0.6)
    s.go(0, 40, speed=5)
    door_wait(s)


def seg_steps(s):
    # Stepping stones over lava, rising and falling: each one a short hop, each narrower
    # than the corridor, so the ball has to land straight.
    s.floor(-4, 4, 0, 10)
    s.walls(0, 10, height=2.5)
    stones = [(11.5, 14.5, 0.0), (16, 19, 0.6), (20.5, 23.5, 1.2), (25, 28, 0.6)]
    for z0, z1, top in stones:
        s.block(-1.5, 1.5, z0, z1, top)
    s.pit(-4, 4, 10, 29.5, depth=2.0, rims=(False, False, True, True))
    s.walls(10, 29.5, height=2.5)
    s.floor(-4, 4, 29.5, s.L)
    s.walls(29.5, s.L, height=2.5)
    s.hint(6.5, "Stones", "Hop from stone to stone. Keep straight: the stones are narrower than the path.")
    s.go(0, 9.6, speed=3.5, jump=True, radius=0.5)
    for z0, z1, top in stones:
        s.go(0, z1 - 0.5, BALL_Y + top, speed=3.5, jump=True, radius=0.5)
    s.go(0, 36, speed=3.5)
    door_wait(s)


def seg_highway(s):
    # The lift again, then gaps on the upper deck: the two ideas together.
    s.floor(-4, 4, 0, 15)
    s.walls(0, 15, height=6)
    for z0, z1 in ((15, 24), (27.5, 34)):
        s.block(-4, 4, z0, z1, 4.0)
        s.walls(z0, z1, top=4.0)
    s.pit(-4, 4, 24, 27.5, depth=3.0, rims=(False, False, True, True))
    s.ramp(34, 44, 4.0, 0)
    s.walls(34, s.L, height=5)
    s.floor(-4, 4, 44, s.L)
    s.place("LiftField", [0, 0, 13.2], rotation=[14, 0, 0], name="Lift", overrides={"components": {
        "BoxCollider": {"fields": {"size": [3, 6.5, 3], "center": [0, 3.25, 0]}}}})
    s.go(0, 8, speed=4)
    s.go(0, 13.2, speed=1.5, radius=0.6)
    s.go(0, 18, 4.5, speed=3, minHeight=3.8, radius=1.5)
    s.go(0, 23.2, 4.5, speed=5, jump=True, radius=0.5)
    s.go(0, 31, 4.5, speed=4)
    s.go(0, 47, speed=4)
    door_wait(s)
    s.time_limit = 40


def seg_gauntlet(s):
    # A spinner guarding a field of red volumes: time the bar, then weave.
    holes = spinner(s, 13, -100, 1.6)
    s.floor_with_holes(-s.half_w, s.half_w, 0, s.L, holes)
    for h in holes:
        s.pit(*h)
    s.walls(0, s.L)
    for x, z in ((-1.8, 23), (2.2, 30), (-2.2, 37)):
        s.place("TimeLossVolume", [x, 0, z])
    s.go(2.5, 21, speed=4)
    s.go(2.5, 25.3, speed=4)
    s.go(-1.2, 27.0, speed=3.5)
    s.go(-1.2, 32.8, speed=3.5)
    s.go(1.8, 35.5, speed=3.5)
    s.go(1.8, 40, speed=3.5)
    s.go(0, 44, speed=4)
    door_wait(s)


def seg_salvage(s):
    # A second golden ball under the launchers: worth the detour if you keep moving.
    s.floor_tag = "FallGround"
    holes = [(-4, 0.8, 20, 23), (-0.8, 4, 31, 34)]
    s.floor_with_holes(-4, 4, 0, s.L, holes)
    s.walls(0, s.L)
    for h in holes:
        s.pit(*h)
    bonus_ball(s, -2, 12)
    for k, z in enumerate((12, 26, 36)):
        launcher(s, 0, z, 1 if k % 2 == 0 else -1)
    s.go(-2, 7, speed=3)
    s.go(-2, 10.6, speed=4.5, radius=0.5)
    s.go(-2, 12.2, speed=4.5, radius=0.6)
    s.go(2.2, 16, speed=4)
    s.go(2.2, 26, speed=4.5)
    s.go(-2.2, 30, speed=4.5)
    s.go(-2.2, 37, speed=4.5)
    s.go(0, 42, speed=4.5)
    door_wait(s)


def seg_finale(s):
    # Everything once more, quicker: a gap, a beam with no walls, a spinner, the gate.
    s.floor(-4, 4, 0, 10)
    s.walls(0, 10)
    s.gap(10, 13.5)
    s.floor(-4, 4, 13.5, 18)
    s.walls(13.5, 18)
    s.floor(-0.8, 0.8, 18, 26, color=s.theme["accent"])
    s.pit(-12, 12, 18, 26, depth=4.0, rims=(False, False, False, False))
    s.go(0, 9.2, speed=6, jump=True, radius=0.5)
    s.go(0, 17.0, speed=3, stop=True, radius=0.4)
    s.go(0, 25.5, speed=3, radius=0.4)
    holes = spinner(s, 33, 110, -1.6)
    s.floor_with_holes(-4, 4, 26, s.L, holes)
    for h in holes:
        s.pit(*h)
    s.walls(26, s.L)
    s.go(0, s.L - 0.5, speed=4, radius=0.6)


THEMES += [
    dict(name="Viga", floor="#e4e9f0", wall="#2c3e70", accent="#5dade2", glow=[0.4, 1.6, 2.8],
         fog="#9cb8d8", ambient="#46557a", sky=["#1f3a68", "#c3dcf5"], sun="#eaf4ff"),
    dict(name="Salto", floor="#f2e4d0", wall="#a0522d", accent="#ff9f43", glow=[2.8, 1.4, 0.3],
         fog="#efc9a3", ambient="#7a5a44", sky=["#5b8fc9", "#ffe0b8"], sun="#fff0dd"),
    dict(name="Pedras", floor="#d8d4cc", wall="#4a4a4a", accent="#ff6b35", glow=[2.8, 0.9, 0.2],
         fog="#6b4a42", ambient="#4d4038", sky=["#2a2030", "#a0584a"], sun="#ffd8c2"),
    dict(name="Mirante", floor="#dff3ff", wall="#0b6e99", accent="#7fdbff", glow=[0.5, 2.0, 2.8],
         fog="#b3e4f7", ambient="#4b7485", sky=["#125d87", "#d2f2ff"], sun="#f0fbff"),
    dict(name="Corredor", floor="#f5dfe4", wall="#9b2d4a", accent="#ff4f7b", glow=[2.8, 0.5, 1.2],
         fog="#d99aa8", ambient="#734452", sky=["#5a1f35", "#f7c1cf"], sun="#fff0f4"),
    dict(name="Resgate", floor="#efe6c8", wall="#7a6a20", accent="#ffe066", glow=[2.6, 2.2, 0.5],
         fog="#d9cc94", ambient="#6e6440", sky=["#3d5f8f", "#f6eab8"], sun="#fffbe6"),
    dict(name="Final", floor="#e8e8f4", wall="#22223b", accent="#f72585", glow=[2.8, 0.4, 1.6],
         fog="#7b6b9a", ambient="#4a4466", sky=["#10102a", "#b185db"], sun="#fdeeff"),
]


def level():
    plan = [
        ("Level1", 60, seg_turns, dict(first=True, initial=300.0)),
        ("Level2", 50, seg_jumps, {}),
        ("Level3", 48, seg_pits, {}),
        ("Level4", 50, seg_bonus, {}),
        ("Level5", 50, seg_lift, {}),
        ("Level6", 52, seg_carousel, {}),
        ("Level7", 50, seg_timeloss, {}),
        ("Level8", 48, seg_spinners, {}),
        ("Level9", 48, seg_launchers, {}),
        ("Level10", 48, seg_beam, {}),
        ("Level11", 48, seg_leap, {}),
        ("Level12", 44, seg_steps, {}),
        ("Level13", 52, seg_highway, {}),
        ("Level14", 48, seg_gauntlet, {}),
        ("Level15", 48, seg_salvage, {}),
        ("Level16", 44, seg_finale, {}),
    ]
    segs, z = [], 0.0
    for k, (cfg, length, fn, kw) in enumerate(plan):
        s = Segment(k + 1, z, length, cfg, THEMES[k], **kw)
        s.start_top = 0.0
        fn(s)
        segs.append(s)
        z += length
    return segs


def rect(amin, amax, pivot, pos, size):
    return {"type": "RectTransform", "fields": {"anchorMin": amin, "anchorMax": amax, "pivot": pivot,
                                                 "anchoredPosition": pos, "sizeDelta": size}}


def hint_panel():
    """The card the first-time tips show on: under the clock, the gate banner and the
    extra-time popup, above the ball on a desktop and an upright phone, and narrow enough
    for a phone held upright (LevelHint moves it beside the ball on a phone on its side)."""
    return {"name": "HintPanel", "components": [
        {"type": "Canvas", "fields": {"sortingOrder": 11}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
                                             "matchWidthOrHeight": 0.5}}],
        "children": [{"name": "Panel", "active": False, "components": [
            rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -312], [640, 120]),
            {"type": "Image", "fields": {"color": "#0B1220B8", "cornerRadius": 18, "raycastTarget": False}}],
            "children": [
                {"name": "Accent", "components": [rect([0, 0], [0, 1], [0, 0.5], [0, 0], [10, -24]),
                                                  {"type": "Image", "fields": {"color": "#FFB347", "cornerRadius": 5,
                                                                               "raycastTarget": False}}]},
                {"name": "Text", "components": [rect([0, 0], [1, 1], [0.5, 0.5], [6, 0], [-56, -16]),
                                                {"type": "Text", "fields": {"text": "", "fontSize": 28, "alignment": "MiddleCenter",
                                                                            "color": "#F4F6FA", "wrap": True,
                                                                            "raycastTarget": False}}]}]}]}


def scene(segs):
    first = segs[0]
    objects = [
        {"name": "GameManager", "components": [{"type": "GameManager", "fields": {"skipCountdown": False}}]},
        {"name": "SceneMaster", "components": [{"type": "SceneMaster", "fields": {"Checkpoints": [
            {"$ref": "%s/Checkpoint%d" % (s.path, s.i), "type": "Checkpoint"} for s in segs]}}]},
        {"name": "Ball", "tag": "Player", "transform": {"position": [0, BALL_Y, 4.5]}, "components": [
            {"type": "Rigidbody", "fields": {"mass": 3, "drag": BALL_DRAG, "angularDrag": BALL_SPIN_DRAG}},
            {"type": "SphereCollider", "fields": {"radius": 0.5}},
            {"type": "Ball", "fields": {"jumpForce": 20, "moveAcceleration": BALL_PUSH}},
            # The ball shows its surroundings, seen anew each time it hits something.
            {"type": "ReflectionProbe", "fields": {"resolution": 64, "size": [1.2, 1.2, 1.2], "farClipPlane": 60, "intensity": 0.9}},
            {"type": "UpdateReflectionProbeOnCollision"},
            *visual("Sphere", material("#f5f7fa", 0.85))], "children": [
            {"name": "Stripe", "transform": {"scale": [1.01, 0.18, 1.01]}, "components": visual("Sphere", material("#ff4f6d", 0.6), False)}]},
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 7.5, 4.5 - 11], "rotation": [26, 0, 0]},
         "components": [{"type": "Camera", "fields": {"fieldOfView": 60, "farClipPlane": 220}},
                        {"type": "LevelCamera"},
                        {"type": "FlareLayer"},
                        {"type": "AudioListener"}]},
        {"name": "Sun", "transform": {"rotation": [52, -28, 0]}, "components": [
            {"type": "Light", "fields": {"type": "Directional", "color": "#fff4e0", "intensity": 1.1, "shadows": "Soft"}}]},
        # G takes a screenshot; the frame-rate readout shows in development builds only.
        {"name": "ScreenShot", "components": [{"type": "takeScreenShot"}]},
        {"name": "FpsDisplay", "components": [
            {"type": "PlatformContentSwitch", "fields": {"platforms": ["Editor", "PC", "Mobile", "Console"], "debugBuildOnly": True,
                                                         "target": {"$ref": "FpsDisplay"}}},
            {"type": "FpsDisplay"}]},
    ]
    if os.path.exists(os.path.join(ASSETS, "templates", "HUD.json")):
        objects.append({"template": "HUD"})
    objects.append(hint_panel())
    for k, s in enumerate(segs):
        objects.append(s.build(segs[k + 1] if k + 1 < len(segs) else None, k + 1 == len(segs)))
    return {"// generated": "by tools/levelgen/f1.py; edit the generator, not this file", "objects": objects}


def outputs():
    segs = level()
    files = {os.path.join("scenes", "f1.json"): scene(segs),
             os.path.join("resources", "Database.json"): {"type": "Database", "fields": {"LevelConfigs": [s.config for s in segs]}}}
    for s in segs:
        files[os.path.join("resources", s.config + ".json")] = s.config_asset()
    return {k: json.dumps(v, indent=1, ensure_ascii=False) + "\n" for k, v in files.items()}


def main(argv):
    out = outputs()
    if "--check" in argv:
        stale = [p for p, text in out.items() if not os.path.exists(os.path.join(ASSETS, p)) or open(os.path.join(ASSETS, p), encoding="utf-8").read() != text]
        for p in stale:
            print("stale: assets/" + p + " (run tools/levelgen/f1.py)", file=sys.stderr)
        return 1 if stale else 0
    for p, text in out.items():
        path = os.path.join(ASSETS, p)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        print("wrote assets/" + p)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
