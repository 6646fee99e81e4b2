"""The building blocks of the generated level f1 (tools/levelgen/f1.py): sizes, materials,
boxes, lights, the segment themes and `Segment`, which lays out one segment's floors, walls,
features and autopilot route. Kept apart from the segments themselves so each file reads whole.
"""
import math
import os


ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

WALL_T = 0.5      # wall thickness
FLOOR_T = 1.0     # floor slab thickness (its top is the walking height)
HALF_W = 4.0      # half width of the usual corridor
BALL_Y = 0.5      # ball centre above the floor
# The ball's drags (docs/ENGINE.md has the feel they give, measured). Rolling on the floor
# both count; in the air only the linear one slows it, and the spin it loses there is
# what a landing costs, so the angular one stays close.
BALL_DRAG = 0.25
BALL_SPIN_DRAG = 0.5
BALL_PUSH = 8.0   # Ball.moveAcceleration: torque per unit of input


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


# Walls and barriers give back part of a hit, so a ball that grazes one stays in play and
# a glancing blow reads as a knock; floors keep the solver's plain surface (no bounce on
# landing).
WALL_SURFACE = {"bounciness": 0.35, "bounceCombine": "Maximum", "dynamicFriction": 0.3}


def box(name, center, size, mat=None, collider=True, trigger=False, tag=None, rotation=None, shadows=True, surface=None):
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
        if surface:
            f["material"] = dict(surface)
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
        tag = getattr(self, "floor_tag", None)
        if not mirror:
            self.children.append(box(self.uid("Floor"), c, [x1 - x0, FLOOR_T, z1 - z0],
                                     material(color or self.theme["floor"], 0.25), shadows=False, tag=tag))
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
            self.children.append(box(self.uid("Wall"), c, [WALL_T, h + 1, z1 - z0], mat, surface=WALL_SURFACE))
            # A glowing strip along the wall's top edge.
            self.children.append(box(self.uid("Trim"), [c[0], top + h, c[2]], [WALL_T + 0.04, 0.08, z1 - z0],
                                     material(self.theme["accent"], 0.2, self.theme["glow"]), collider=False, shadows=False))

    def barrier(self, x0, x1, z, top=0.0, height=1.2):
        self.children.append(box(self.uid("Barrier"), [(x0 + x1) / 2, top + height / 2, z], [x1 - x0, height, 0.6],
                                 material(self.theme["wall"], 0.3), surface=WALL_SURFACE))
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

    def pit(self, x0, x1, z0, z1, depth=1.4, rims=(True, True, True, True)):
        """A lava pit in a hole of the floor: a kill volume under the floor, the lava
        seen through the hole, dark shaft walls and a glowing rim on the edges that
        border floor (rims: -x, +x, -z, +z), so it reads as a hole from afar."""
        cx, cz, w, d = (x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0
        self.children.append(box(self.uid("KillPit"), [cx, -depth, cz], [w, 1.0, d], tag="Kill", trigger=True))
        # The lava stands high in the hole, where it shows from the camera's low angle; the
        # ball sinks into it before the kill volume below takes it. Its glow is mostly the
        # texture's (a faint emission only), so the dark cracks stay dark.
        self.children.append(box(self.uid("Lava"), [cx, -0.55, cz], [w, 0.1, d],
                                 dict(material("#ffb347", 0.1, [0.3, 0.05, 0.0]), texture="lava", tiling=r3([w / 2, d / 2])),
                                 collider=False, shadows=False))
        self.children[-1]["components"].append({"type": "UVScrolling", "fields": {"uvAnimationRate": [0.05, 0.18]}})
        shaft = material("#1c1414", 0.1)
        rim = material("#ff7a1a", 0.2, [2.2, 0.7, 0.1])
        edges = ((x0, cz, 0.04, d), (x1, cz, 0.04, d), (cx, z0, w, 0.04), (cx, z1, w, 0.04))
        for k, (ex, ez, sx, sz) in enumerate(edges):
            self.children.append(box(self.uid("Shaft"), [ex, -0.45, ez], [sx, 0.9, sz], shaft, collider=False, shadows=False))
            if rims[k]:
                rx = [0.14 if sx < 0.1 else sx, 0.02, 0.14 if sz < 0.1 else sz]
                self.children.append(box(self.uid("Rim"), [ex, 0.011, ez], rx, rim, collider=False, shadows=False))

    def gap(self, z0, z1, x0=None, x1=None):
        """A full-width gap in the floor: lava below, rims on its two edges."""
        x0 = -self.half_w if x0 is None else x0
        x1 = self.half_w if x1 is None else x1
        self.pit(x0, x1, z0, z1, rims=(False, False, True, True))

    def hint(self, z, key, text, width=None):
        """A first-time tip where a new idea appears: the trigger spans the corridor."""
        hw = width or self.half_w
        o = box("Hint" + key, [0, 1.5, z], [2 * hw + 4, 3, 1.0], trigger=True)
        o["components"].append({"type": "LevelHint", "fields": {
            "text": text, "hintKey": key, "showSeconds": 6,
            "panel": {"$ref": "HintPanel/Panel"}, "label": {"$ref": "HintPanel/Panel/Text", "type": "Text"}}})
        self.children.append(o)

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
