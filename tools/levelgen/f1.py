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

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

WALL_T = 0.5      # wall thickness
FLOOR_T = 1.0     # floor slab thickness (its top is the walking height)
HALF_W = 4.0      # half width of the usual corridor
BALL_Y = 0.5      # ball centre above the floor


def r3(v):
    return [round(float(x), 4) for x in v]


def material(color, gloss=0.35, emission=None):
    m = {"color": color, "glossiness": gloss}
    if emission:
        m["emission"] = r3(emission)
    return m


def visual(mesh, mat, shadows=True):
    return [{"type": "MeshFilter", "fields": {"meshName": mesh}},
            {"type": "MeshRenderer", "fields": {"material": mat, "castShadows": shadows}}]


def box(name, center, size, mat=None, collider=True, trigger=False, tag=None, rotation=None, shadows=True):
    o = {"name": name, "transform": {"position": r3(center), "scale": r3(size)}}
    if rotation:
        o["transform"]["rotation"] = r3(rotation)
    if tag:
        o["tag"] = tag
    comps = []
    if collider:
        f = {"size": [1, 1, 1]}
        if trigger:
            f["isTrigger"] = True
        comps.append({"type": "BoxCollider", "fields": f})
    if mat:
        comps += visual("Cube", mat, shadows)
    if comps:
        o["components"] = comps
    return o


def light(name, pos, color, intensity, rng, flare=None):
    fields = {"type": "Point", "color": color, "intensity": intensity, "range": rng}
    if flare:
        fields["flareBrightness"] = flare
    return {"name": name, "transform": {"position": r3(pos)}, "components": [{"type": "Light", "fields": fields}]}


THEMES = [
    # floor, floor edge, wall, accent (hex), accent emission, fog, ambient, sky top, sky horizon
    dict(name="Amanhecer", floor="#e9d8b4", wall="#c9865b", accent="#ffb347", glow=[2.2, 1.2, 0.3],
         fog="#f3c9a0", ambient="#8a7460", sky=["#6aa7d8", "#f6d3a8"], sun="#fff1d6"),
    dict(name="Saltos", floor="#d9d2f2", wall="#6c5ce7", accent="#a29bfe", glow=[1.2, 1.0, 2.6],
         fog="#b7aef0", ambient="#5e5688", sky=["#3d3a8c", "#c6b8ff"], sun="#efeaff"),
    dict(name="Abismo", floor="#d6d3cf", wall="#3b3b46", accent="#ff5e57", glow=[2.8, 0.5, 0.3],
         fog="#5a3c40", ambient="#4d3a3c", sky=["#1d1b2c", "#8c4b4b"], sun="#ffd9cf"),
    dict(name="Tesouro", floor="#f4ecd6", wall="#b8860b", accent="#ffd700", glow=[2.6, 2.0, 0.4],
         fog="#e8d9a8", ambient="#7c6d48", sky=["#4f86c6", "#fff0c2"], sun="#fff6dd"),
    dict(name="Elevador", floor="#d2eef2", wall="#1e7f91", accent="#3fd8ff", glow=[0.3, 1.8, 2.4],
         fog="#a7dde6", ambient="#4a7078", sky=["#1b5c73", "#bff0f7"], sun="#e6fbff"),
    dict(name="Carrossel", floor="#dcefd6", wall="#3f8f4a", accent="#8ee06b", glow=[0.9, 2.4, 0.6],
         fog="#bfe3b3", ambient="#52704a", sky=["#2f7a54", "#e2f6c9"], sun="#f4ffe8"),
    dict(name="Neblina", floor="#f0d6ea", wall="#8e2f72", accent="#ff6bd6", glow=[2.6, 0.6, 2.0],
         fog="#c98bb9", ambient="#6a4362", sky=["#4b1f4a", "#f3b5df"], sun="#ffe8f7"),
    dict(name="Moinhos", floor="#dfe6ee", wall="#34495e", accent="#f0f3f7", glow=[2.0, 2.2, 2.6],
         fog="#9fb0c4", ambient="#4c5a6a", sky=["#24384f", "#c9d6e6"], sun="#f2f7ff"),
    dict(name="Artilharia", floor="#2e2f36", wall="#1a1b22", accent="#ff8a2a", glow=[2.8, 1.3, 0.3],
         fog="#2b2130", ambient="#3a3040", sky=["#0d0c18", "#5b2a3a"], sun="#ffcf9e"),
]


class Segment:
    def __init__(self, index, z0, length, config, theme, first=False, initial=0.0, wall_h=1.2, half_w=HALF_W):
        self.i = index
        self.z0 = z0
        self.L = length
        self.config = config
        self.theme = theme
        self.first = first
        self.initial = initial
        self.wall_h = wall_h
        self.half_w = half_w
        self.children = []
        self.route = []
        self.time_limit = 60
        self.n = 0

    @property
    def path(self):
        return "Segment%d" % self.i

    def uid(self, base):
        self.n += 1
        return "%s%d" % (base, self.n)

    def world(self, p):
        return [p[0], p[1], p[2] + self.z0]

    # --- geometry -----------------------------------------------------------
    def floor(self, x0, x1, z0, z1, top=0.0, color=None, mirror=False):
        c = [(x0 + x1) / 2, top - FLOOR_T / 2, (z0 + z1) / 2]
        if not mirror:
            self.children.append(box(self.uid("Floor"), c, [x1 - x0, FLOOR_T, z1 - z0],
                                     material(color or self.theme["floor"], 0.25), shadows=False))
            return
        # A polished slab: the mirror plane is its top face, half the slab above its centre.
        base = color or self.theme["floor"]
        polished = "#" + "".join("%02x" % int(int(base[k:k + 2], 16) * 0.62) for k in (1, 3, 5))
        mat = material(polished, 0.85)
        mat.update({"shader": "Reflective", "floats": {"_Reflectivity": 0.45}})
        slab = box(self.uid("Floor"), c, [x1 - x0, FLOOR_T, z1 - z0], mat, shadows=False)
        slab["components"].append({"type": "PlanarRealtimeReflectio", "fields": {"m_clipPlaneOffset": FLOOR_T / 2 + 0.01}})
        self.children.append(slab)

    def floor_with_holes(self, x0, x1, z0, z1, holes, top=0.0):
        """A floor with rectangular holes (x0, x1, z0, z1), cut into bands along z."""
        cuts = sorted({z0, z1} | {h[2] for h in holes} | {h[3] for h in holes})
        for za, zb in zip(cuts, cuts[1:]):
            if zb <= z0 or za >= z1:
                continue
            mid = (za + zb) / 2
            inside = sorted((h[0], h[1]) for h in holes if h[2] <= mid <= h[3])
            x = x0
            for hx0, hx1 in inside:
                if hx0 > x:
                    self.floor(x, hx0, za, zb, top)
                x = max(x, hx1)
            if x < x1:
                self.floor(x, x1, za, zb, top)

    def walls(self, z0, z1, top=0.0, height=None, half_w=None):
        h = height or self.wall_h
        hw = half_w or self.half_w
        for side in (-1, 1):
            c = [side * (hw + WALL_T / 2), top + h / 2 - 0.5, (z0 + z1) / 2]
            mat = material(self.theme["wall"], 0.3)
            if getattr(self, "bumped_walls", False):
                # Tiled stone, lit also by the segment's baked light (its BumpLightMap).
                mat.update({"shader": "Bumped", "glossiness": 0.5, "tiling": r3([(z1 - z0) / 2, (h + 1) / 2]),
                            "textures": {"_BumpMap": "tiles_normal"}})
            self.children.append(box(self.uid("Wall"), c, [WALL_T, h + 1, z1 - z0], mat))
            # A glowing strip along the wall's top edge.
            self.children.append(box(self.uid("Trim"), [c[0], top + h, c[2]], [WALL_T + 0.04, 0.08, z1 - z0],
                                     material(self.theme["accent"], 0.2, self.theme["glow"]), collider=False, shadows=False))

    def barrier(self, x0, x1, z, top=0.0, height=1.2):
        self.children.append(box(self.uid("Barrier"), [(x0 + x1) / 2, top + height / 2, z], [x1 - x0, height, 0.6],
                                 material(self.theme["wall"], 0.3)))
        self.children.append(box(self.uid("Trim"), [(x0 + x1) / 2, top + height, z], [x1 - x0, 0.08, 0.64],
                                 material(self.theme["accent"], 0.2, self.theme["glow"]), collider=False, shadows=False))

    def ramp(self, z0, z1, y0, y1, x0=None, x1=None):
        x0 = -self.half_w if x0 is None else x0
        x1 = self.half_w if x1 is None else x1
        dz, dy = z1 - z0, y1 - y0
        a = math.atan2(dy, dz)
        length = math.hypot(dz, dy)
        t = 0.5
        mid = [(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2]
        normal = [0, math.cos(a), -math.sin(a)]
        c = [mid[0], mid[1] - normal[1] * t / 2, mid[2] - normal[2] * t / 2]
        self.children.append(box(self.uid("Ramp"), c, [x1 - x0, t, length + 0.02], material(self.theme["floor"], 0.25),
                                 rotation=[-math.degrees(a), 0, 0], shadows=False))

    def block(self, x0, x1, z0, z1, top, bottom=-1.0):
        """A solid raised block (plateau); its top is walkable."""
        self.children.append(box(self.uid("Block"), [(x0 + x1) / 2, (top + bottom) / 2, (z0 + z1) / 2],
                                 [x1 - x0, top - bottom, z1 - z0], material(self.theme["floor"], 0.25), shadows=True))

    def pit(self, x0, x1, z0, z1, depth=1.5):
        """A kill volume in a hole of the floor, with a glowing bottom."""
        self.children.append(box(self.uid("KillPit"), [(x0 + x1) / 2, -depth, (z0 + z1) / 2], [x1 - x0, 1.0, z1 - z0],
                                 tag="Kill", trigger=True))
        self.children.append(box(self.uid("Lava"), [(x0 + x1) / 2, -depth - 0.6, (z0 + z1) / 2], [x1 - x0, 0.1, z1 - z0],
                                 dict(material("#ff4d2e", 0.1, [1.6, 0.35, 0.1]), texture="lava", tiling=r3([(x1 - x0) / 2, (z1 - z0) / 2])),
                                 collider=False, shadows=False))
        self.children[-1]["components"].append({"type": "UVScrolling", "fields": {"uvAnimationRate": [0.05, 0.18]}})

    def place(self, template, pos, rotation=None, overrides=None, name=None):
        o = {"template": template, "name": name or self.uid(template), "transform": {"position": r3(pos)}}
        if rotation:
            o["transform"]["rotation"] = r3(rotation)
        if overrides:
            o["overrides"] = overrides
        self.children.append(o)
        return o["name"]

    def lamp(self, pos, intensity=2.0, rng=9):
        self.children.append(light(self.uid("Lamp"), pos, self.theme["accent"], intensity, rng))

    # --- route --------------------------------------------------------------
    def go(self, x, z, y=BALL_Y, **kw):
        self.route.append(dict(pos=[x, y, z], **kw))

    # --- output -------------------------------------------------------------
    def build(self, next_seg, last):
        L, th = self.L, self.theme
        cp_path = self.path + "/Checkpoint%d" % self.i
        door_top = self.door_top if hasattr(self, "door_top") else 0.0
        hw = self.half_w
        # The kill plane under the whole segment catches any fall.
        self.children.append(box("FallKill", [0, -12, L / 2], [80, 2, L + 40], tag="Kill", trigger=True))
        # Lights of the segment's theme along its length.
        for k in range(int(L // 16) + 1):
            self.lamp([0, 4.5 + door_top, 6 + k * 16], 1.6, 12)
        cp_children = [
            {"name": "Respawn", "tag": "Respawn", "transform": {"position": r3([0, BALL_Y + self.start_top, 4.5])}},
            box("Activator", [0, door_top + 1.5, L - 1.5], [2 * hw, 3, 1], trigger=True),
        ]
        cp_children[1]["components"].append({"type": "Trigger3D"})
        fields = {"targetObject": {"$ref": self.path}, "levelConfig": self.config,
                  "respawn": {"$ref": cp_path + "/Respawn"},
                  "activator": {"$ref": cp_path + "/Activator", "type": "Trigger3D"}}
        # The gate: an arch with the door panel that sinks into the floor.
        gate = {"name": "Gate", "transform": {"position": [0, door_top, L]}, "children": [
            box("PillarL", [-hw - 0.3, 2.0, 0], [0.8, 4.0, 0.8], material(th["wall"], 0.4)),
            box("PillarR", [hw + 0.3, 2.0, 0], [0.8, 4.0, 0.8], material(th["wall"], 0.4)),
            box("Lintel", [0, 4.2, 0], [2 * hw + 1.4, 0.5, 0.9], material(th["accent"], 0.3, [g * 0.4 for g in th["glow"]]), collider=False),
            light("GateLight", [0, 3.2, -1.5], th["accent"], 2.5, 8, flare=0.6),
        ]}
        if last:
            gate["children"].append(box("FinishBanner", [0, 5.0, 0], [2 * hw, 0.9, 0.2],
                                        material("#ffffff", 0.2, [2.5, 2.5, 2.5]), collider=False))
        gate["children"][2]["components"].append({"type": "ColorCycle", "fields": {"cycleSpeed": 0.35}})
        self.children.append(gate)
        if not last:
            door_path = cp_path + "/Door"
            cp_children.append({"name": "Door", "transform": {"position": [0, door_top, L]},
                                "components": [{"type": "Door", "fields": {
                                    "doorTransform": {"$ref": door_path + "/Panel"},
                                    "closedPosition": {"$ref": door_path + "/Closed"},
                                    "openedPosition": {"$ref": door_path + "/Opened"}}}],
                                "children": [
                                    box("Panel", [0, 1.5, 0], [2 * hw, 3, 0.4], material(th["accent"], 0.6, [g * 0.35 for g in th["glow"]])),
                                    {"name": "Closed", "transform": {"position": [0, 1.5, 0]}},
                                    {"name": "Opened", "transform": {"position": [0, -1.6, 0]}}]})
            deact = box("Deactivator", [0, door_top + 1.5, L + 2.5], [2 * hw, 3, 1], trigger=True)
            deact["components"].append({"type": "Trigger3D"})
            cp_children.append(deact)
            fields["door"] = {"$ref": door_path, "type": "Door"}
            fields["deactivator"] = {"$ref": cp_path + "/Deactivator", "type": "Trigger3D"}
            fields["nextCheckpoint"] = {"$ref": next_seg.path + "/Checkpoint%d" % next_seg.i, "type": "Checkpoint"}
        # Route points.
        refs = []
        for k, p in enumerate(self.route):
            f = {}
            for key in ("radius", "speed", "stop", "jump", "waitForDoor", "waitRadius", "waitFar", "minHeight"):
                if key in p:
                    f[key] = p[key]
            if "waitTarget" in p:
                f["waitTarget"] = {"$ref": p["waitTarget"]}
                f["waitPoint"] = r3(p["waitPoint"])
            if "follow" in p:
                f["follow"] = {"$ref": p["follow"]}
            name = "P%02d" % k
            cp_children.append({"name": "Route/" + name if False else name, "transform": {"position": r3(p["pos"])},
                                "components": [{"type": "AutopilotRoutePoint", "fields": f}]})
            refs.append({"$ref": cp_path + "/" + name, "type": "AutopilotRoutePoint"})
        checkpoint = {"name": "Checkpoint%d" % self.i, "components": [
            {"type": "Checkpoint", "fields": fields},
            {"type": "AutopilotRoute", "fields": {"points": refs, "timeLimit": self.time_limit}}],
            "children": cp_children}
        seg = {"name": self.path, "transform": {"position": [0, 0, self.z0]}, "children": [checkpoint] + self.children}
        if getattr(self, "look", True):
            seg.setdefault("components", []).append({"type": "SceneLook", "fields": {
                "fogColor": th["fog"], "fogStart": 24, "fogEnd": 110, "ambientLight": th["ambient"],
                "skyTopColor": th["sky"][0], "skyHorizonColor": th["sky"][1], "skyGroundColor": th["wall"]}})
        return seg

    def config_asset(self):
        return {"type": "NewLevelConfig", "fields": {"firstLevel": self.first, "initialTime": self.initial}}


# ------------------------------------------------------------------ the segments

def door_wait(s, top=0.0):
    """The last points of a segment: wait at the door, then roll through into the next one."""
    s.go(0, s.L - 0.9, BALL_Y + top, stop=True, waitForDoor=True, speed=3, radius=0.6)
    s.go(0, s.L + 4.5, BALL_Y, speed=4, radius=1.0)


def seg_turns(s):
    # Turns and ramps: a chicane of barriers, then up a ramp to a plateau and down again.
    s.floor(-4, 4, 0, s.L, mirror=True)
    s.walls(0, s.L, height=2.8)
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
        s.children.append(box(s.uid("GapGlow"), [0, -3, (z0 + z1) / 2], [8, 0.1, z1 - z0],
                              material(s.theme["accent"], 0.1, s.theme["glow"]), collider=False, shadows=False))
    s.go(0, 9, speed=5)
    s.go(0, 13.0, speed=5, jump=True, radius=0.5)
    s.go(0, 17.5, speed=5, jump=True, radius=0.6)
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


def seg_bonus(s):
    # A loose golden ball before a pit: push it in for extra time, then steer clear.
    holes = [(-4, 0, 20, 23), (0.5, 4, 33, 36)]
    s.floor_with_holes(-4, 4, 0, s.L, holes)
    s.walls(0, s.L)
    for h in holes:
        s.pit(*h)
    s.children.append({"name": "Bonus", "transform": {"position": [-2, 0.5, 12]}, "components": [
        {"type": "Rigidbody", "fields": {"mass": 0.5, "angularDrag": 0.3}},
        {"type": "SphereCollider", "fields": {"radius": 0.5}},
        {"type": "BonusTime", "fields": {"extraTime": 30}},
        *visual("Sphere", material("#ffd700", 0.8, [1.6, 1.2, 0.1]))], "children": [
        light("Glow", [0, 0, 0], "#ffd966", 2.0, 4)]})
    s.go(-2, 7, speed=3)
    s.go(-2, 10.6, speed=4.5, radius=0.5)
    s.go(-2, 12.2, speed=4.5, radius=0.6)
    s.go(2.5, 16, speed=3.5)
    s.go(2.5, 26, speed=4)
    s.go(-2, 31, speed=4)
    s.go(-2, 39, speed=4)
    door_wait(s)


def seg_lift(s):
    # A wall too high to climb: the leaning lift field throws the ball onto the upper deck.
    s.floor(-4, 4, 0, 19)
    s.walls(0, 19, height=6)
    s.block(-4, 4, 19, 31, 4.0)
    s.walls(19, 31, top=4.0)
    s.ramp(31, 42, 4.0, 0)
    s.walls(31, s.L, height=5)
    s.floor(-4, 4, 42, s.L)
    s.place("LiftField", [0, 0, 17.2], rotation=[14, 0, 0], name="Lift", overrides={"components": {
        "BoxCollider": {"fields": {"size": [3, 6.5, 3], "center": [0, 3.25, 0]}}}})
    s.go(0, 11, speed=4)
    s.go(0, 17.2, speed=1.5, radius=0.6)
    s.go(0, 23, 4.5, speed=3, minHeight=3.8, radius=1.5)
    s.go(0, 30, 4.5, speed=4)
    s.go(0, 45, speed=4)
    door_wait(s)
    s.time_limit = 40


def seg_carousel(s):
    zc = 21.0
    s.floor(-4, 4, 0, zc - 9)
    s.walls(0, zc - 9)
    s.floor(-4, 4, zc + 9, s.L)
    s.walls(zc + 9, s.L)
    name = s.place("MovingPlatform", [0, -0.25, zc], name="Carousel",
                   overrides={"components": {"GirarBase": {"fields": {"Velocidade": 24}}}})
    deck = s.path + "/" + name + "/Arm/Platform"
    s.go(0, 8, speed=4)
    s.go(0, zc - 9.7, stop=True, speed=3, radius=0.5, waitTarget=deck, waitPoint=s.world([0, 0, zc - 7]), waitRadius=1.0)
    s.go(0, zc - 7, speed=3, follow=deck, waitTarget=deck, waitPoint=s.world([0, 0, zc + 7]), waitRadius=0.8)
    s.go(0, zc + 12, speed=4)
    s.go(0, 44, speed=4)
    door_wait(s)


def seg_timeloss(s):
    s.floor(-4, 4, 0, s.L)
    s.walls(0, s.L)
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


def seg_spinners(s):
    s.floor(-s.half_w, s.half_w, 0, s.L, mirror=True)
    s.walls(0, s.L)
    for k, (zc, speed, lane) in enumerate(((14, 90, -3.0), (32, -90, 3.0))):
        name = s.place("SpinningObstacle", [0, 0, zc], name="Spinner%d" % k,
                       overrides={"components": {"GirarBase": {"fields": {"Velocidade": speed}}}})
        tip = s.path + "/" + name + "/Bar/TipA"
        chord = math.sqrt(4.5 ** 2 - lane ** 2)
        s.go(lane, zc - chord - 1.3, stop=True, speed=3, radius=0.5, waitTarget=tip,
             waitPoint=s.world([lane, 0, zc - chord]), waitRadius=1.1)
        s.go(lane, zc + chord + 1.0, speed=4.2, radius=0.8)
    s.go(0, 44, speed=4)
    door_wait(s)


def seg_launchers(s):
    holes = [(-4, -0.5, 30, 33), (0.5, 4, 30, 33)]
    s.floor_with_holes(-4, 4, 0, s.L, holes)
    s.walls(0, s.L)
    for h in holes:
        s.pit(*h)
    for k, z in enumerate((12, 24, 40)):
        side = -1 if k % 2 == 0 else 1
        s.place("Launcher", [side * 5.6, 0, z], rotation=[0, -90 * side, 0], name="Launcher%d" % k,
                overrides={"components": {"tiro": {"fields": {"player": {"$ref": "Ball"}}}}})
    s.go(1.5, 10, speed=4.5)
    s.go(-1.5, 20, speed=4.5)
    s.go(0, 28, speed=3.5)
    s.go(0, 35, speed=3.5)
    s.go(0, s.L - 0.5, speed=4, radius=0.6)


def level():
    plan = [
        ("Level1", 60, seg_turns, dict(first=True, initial=160.0)),
        ("Level2", 50, seg_jumps, {}),
        ("Level3", 48, seg_pits, {}),
        ("Level4", 50, seg_bonus, {}),
        ("Level5", 50, seg_lift, {}),
        ("Level6", 52, seg_carousel, {}),
        ("Level7", 50, seg_timeloss, {}),
        ("Level8", 48, seg_spinners, {}),
        ("Level9", 48, seg_launchers, {}),
    ]
    segs, z = [], 0.0
    for k, (cfg, length, fn, kw) in enumerate(plan):
        s = Segment(k + 1, z, length, cfg, THEMES[k], **kw)
        s.start_top = 0.0
        fn(s)
        segs.append(s)
        z += length
    return segs


def scene(segs):
    first = segs[0]
    objects = [
        {"name": "GameManager", "components": [{"type": "GameManager", "fields": {"skipCountdown": False}}]},
        {"name": "SceneMaster", "components": [{"type": "SceneMaster", "fields": {"Checkpoints": [
            {"$ref": "%s/Checkpoint%d" % (s.path, s.i), "type": "Checkpoint"} for s in segs]}}]},
        {"name": "Ball", "tag": "Player", "transform": {"position": [0, BALL_Y, 4.5]}, "components": [
            {"type": "Rigidbody", "fields": {"mass": 3, "angularDrag": 0.6}},
            {"type": "SphereCollider", "fields": {"radius": 0.5}},
            {"type": "Ball", "fields": {"jumpForce": 20}},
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
