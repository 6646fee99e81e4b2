#!/usr/bin/env python3
"""Writes the ninja runner's scenes and templates.

    python3 tools/runner/scenes.py            # writes assets/scenes/{Splash,menufree,load,free}.json
                                              # and assets/templates/Runner*.json
    python3 tools/runner/scenes.py --check    # fails if the committed files differ

Every view is an orthographic camera looking along +z from z = -50; sprites are quads
whose depth orders them (sky 40, houses 20, ground 10, pick-ups 1, figures 0, HUD -10,
panels -15). Texts are world-space canvases at 100 UI units a world unit.
"""
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
TEX = "runner/"

GROUND_TOP = -2.6
PLAYER_X = -2.2
SKY = "#2b1d4f"
INK = "#1C2233"
CREAM = "#FFF4DE"


def r(v):
    return [round(float(x), 4) for x in v]


def ref(path, typ=None):
    d = {"$ref": path}
    if typ:
        d["type"] = typ
    return d


def sprite(name, texture, pos, scale, children=None, components=None, active=True, tiling=None, tag=None):
    mat = {"shader": "Unlit", "texture": TEX + texture, "renderQueue": 3000}
    if tiling:
        mat["tiling"] = tiling
    o = {"name": name, "transform": {"position": r(pos), "scale": r(scale if isinstance(scale, (list, tuple)) else [scale, scale, 1])},
         "components": [{"type": "MeshFilter", "fields": {"meshName": "Quad"}},
                        {"type": "MeshRenderer", "fields": {"castShadows": False, "receiveShadows": False, "material": mat}}]
         + (components or [])}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def button(name, icon, pos, scale, locked=False):
    """A 3D button: a textured quad with a collider the picking ray meets."""
    return sprite(name, "btn_%s_normal" % icon, pos, scale,
                  components=[{"type": "BoxCollider", "fields": {"size": [0.82, 0.82, 0.2]}}])


def textures(icon, locked=False):
    t = [TEX + "btn_%s_normal" % icon, TEX + "btn_%s_pressed" % icon]
    if locked:
        t.append(TEX + "btn_%s_locked" % icon)
    return t


def label(name, text, pos, size, font=60, color=CREAM, align="MiddleCenter", outline=True, active=True):
    w, h = size
    o = {"name": name, "transform": {"position": r(pos), "scale": [0.01, 0.01, 1]},
         "components": [{"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                                                            "anchoredPosition": [0, 0], "sizeDelta": [w * 100, h * 100]}},
                        {"type": "Canvas", "fields": {"renderMode": "WorldSpace"}}],
         "children": [{"name": "Text", "components": [
             {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                                  "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}},
             {"type": "Text", "fields": dict({"text": text, "fontSize": font, "alignment": align, "color": color, "wrap": True},
                                             **({"outline": True, "outlineColor": INK, "outlineWidth": 4} if outline else {}))}]}]}
    if not active:
        o["active"] = False
    return o


def text_ref(label_path):
    return ref(label_path + "/Text", "Text")


def camera(fit=None, clear=SKY):
    comps = [{"type": "Camera", "fields": {"orthographic": True, "orthographicSize": 6, "clearFlags": "SolidColor",
                                            "backgroundColor": clear, "nearClipPlane": 0.3, "farClipPlane": 200}}]
    if fit:
        comps.append({"type": "RunnerCameraFit", "fields": {"width": fit[0], "height": fit[1]}})
    return {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -50]}, "components": comps}


def look():
    # Flat sprites: no fog, full ambient light.
    return {"name": "Look", "components": [{"type": "SceneLook", "fields": {"fog": False, "ambientLight": [1, 1, 1]}}]}


def sky(y=0.0):
    return sprite("Skyline", "skyline", [0, y, 40], [30, 15, 1])


def sounds():
    src = {"type": "AudioSource", "fields": {"playOnAwake": False}}
    return {"name": "SoundController", "components": [src, {"type": "SoundController", "fields": {
        "audioSources": [ref("SoundController/A", "AudioSource"), ref("SoundController/B", "AudioSource")]}}],
            "children": [{"name": "A", "components": [src]}, {"name": "B", "components": [src]}]}


# Splash ---------------------------------------------------------------------------
def splash():
    return {"objects": [
        camera(fit=(7.4, 12)), look(), sky(),
        sprite("Logo", "logo", [0, 1.2, 0], [4.6, 4.6, 1]),
        label("Title", "NINJA RUN", [0, -2.1, -1], (7, 1.4), font=96, color="#FFC93C"),
        label("Hint", "tap to start", [0, -3.6, -1], (6, 0.8), font=44),
        {"name": "Splash", "components": [{"type": "SpalshScreen", "fields": {"logo": ref("Logo"), "exitScene": "Menu"}}]},
    ]}


# Menu -----------------------------------------------------------------------------
def credits_panel():
    lines = ("A ninja, a village at dusk and far too many coins.\n\n"
             "Jump, strike and throw your way through.\n"
             "Every jump costs a little health.\n\nMade with Tiltrun's engine.\nArt and sounds generated by the game itself.")
    return {"name": "Credits", "transform": {"position": [-20, 0, -5]}, "children": [
        sprite("Panel", "panel", [0, 0, 0], [6.8, 8.6, 1]),
        label("Title", "Credits", [0, 3.72, -1], (6, 0.8), font=58),
        label("Lines", lines, [0, 0.4, -1], (5.8, 5.4), font=34, color=INK, outline=False),
        button("creditsBackBtn", "back", [0, -3.1, -1], 1.5),
    ]}


def shop_row(kind, y):
    K = kind.capitalize()
    return [
        sprite(K + "Icon", "%s_pickup" % kind, [-2.2, y, -1], [1.4, 1.4, 1]),
        label(K + "Count", "+2", [-0.75, y + 0.25, -1], (1.4, 0.7), font=56, color=INK, outline=False),
        label(K + "Gives", "a pick-up", [-0.75, y - 0.35, -1], (1.6, 0.5), font=26, color=INK, outline=False),
        sprite(K + "Coin", "coin", [0.6, y, -1], [0.55, 0.55, 1]),
        label(K + "Cost", "200", [1.4, y, -1], (1.0, 0.6), font=44, color=INK, outline=False, align="MiddleLeft"),
        button(kind + "BUYButton", "buy", [2.45, y, -1], 1.2),
    ]


def shop_panel():
    store = {"name": "Store", "children": [
        sprite("Panel", "panel", [0, 0, 0], [6.8, 8.6, 1]),
        label("Title", "Weapon shop", [0, 3.72, -1], (6, 0.8), font=58),
        label("Hint", "Buying needs the coins in hand\nbut never spends them.", [0, 2.6, -1], (6, 1.0), font=30, color=INK,
              outline=False),
    ] + shop_row("kunai", 1.1) + shop_row("shuriken", -0.9) + [
        {"name": "Wallet", "transform": {"position": [0, -2.0, -1]}, "children": [
            label("Caption", "In hand", [-1.05, 0, 0], (1.8, 0.5), font=32, color=INK, outline=False, align="MiddleRight"),
            sprite("Coin", "coin", [0.25, 0, 0], [0.55, 0.55, 1]),
            label("Count", "0", [1.35, 0, 0], (1.6, 0.6), font=44, color="#C98B0B", outline=False, align="MiddleLeft")]},
        button("BackBtn", "back", [0, -3.25, -1], 1.3),
    ]}
    no_coins = {"name": "NoCoins", "active": False, "transform": {"position": [0, 0, -3]}, "children": [
        sprite("Panel", "panel", [0, 0, 0], [5.6, 4.2, 1]),
        label("Title", "Not enough coins", [0, 1.52, -1], (5, 0.7), font=44),
        label("Line", "Collect more in a run,\nthen come back.", [0, 0.2, -1], (5, 1.2), font=34, color=INK, outline=False),
        button("OkayBtn", "okay", [0, -1.2, -1], 1.2),
    ]}
    P = "MenuRoot/Shop/"
    return {"name": "Shop", "transform": {"position": [20, 0, -5]},
            "components": [{"type": "PurchaseItems", "fields": {
                "uiCam": ref("Main Camera", "Camera"), "storeMenu": ref(P + "Store"), "MainMenu": ref("MenuRoot"),
                "insufficientCoins": ref(P + "NoCoins"),
                "kunaiCountTxt": text_ref(P + "Store/KunaiCount"), "shurikenCountTxt": text_ref(P + "Store/ShurikenCount"),
                "kunaiCostTxt": text_ref(P + "Store/KunaiCost"), "shurikenCostTxt": text_ref(P + "Store/ShurikenCost"),
                "kunaiBuyRender": ref(P + "Store/kunaiBUYButton", "MeshRenderer"),
                "shurikenBuyRender": ref(P + "Store/shurikenBUYButton", "MeshRenderer"),
                "backRender": ref(P + "Store/BackBtn", "MeshRenderer"), "okayRender": ref(P + "NoCoins/OkayBtn", "MeshRenderer"),
                "kunaiBuyTexture": textures("buy"), "shurikenBuyTexture": textures("buy"),
                "backTexture": textures("back"), "okayTexture": textures("okay")}},
                {"type": "Totalcoins", "fields": {"totalCoinsTxt": text_ref(P + "Store/Wallet/Count")}}],
            "children": [store, no_coins]}


def menufree():
    M = "MenuRoot/"
    ui = {"name": "MenuRoot",
          "components": [{"type": "UIController", "fields": {
              "uiCam": ref("Main Camera", "Camera"), "ui": ref("MenuRoot"), "creditsDetails": ref(M + "Credits"),
              "purchaseItems": ref(M + "Shop"), "exitScene": "Menu",
              "playRender": ref(M + "PalyBtn", "MeshRenderer"), "moreRender": ref(M + "MoreBtn", "MeshRenderer"),
              "reviewRender": ref(M + "ReviewBtn", "MeshRenderer"), "exitRender": ref(M + "ExitBtn", "MeshRenderer"),
              "purchaseItemsRender": ref(M + "ShopBtn", "MeshRenderer"),
              "creditsDetailsRender": ref(M + "CreditsBtn", "MeshRenderer"),
              "backRender": ref(M + "Shop/Store/BackBtn", "MeshRenderer"),
              "creditsBackBtnRender": ref(M + "Credits/creditsBackBtn", "MeshRenderer"),
              "playTexture": textures("play"), "moreTexture": textures("more"), "reviewTexture": textures("review"),
              "exitTexture": textures("exit"), "purchaseItemsTexture": textures("shop"),
              "creditsDetailsTexture": textures("credits"), "backTexture": textures("back"),
              "creditsBackBtnTexture": textures("back")}},
              {"type": "Totalcoins", "fields": {"totalCoinsTxt": text_ref(M + "Total/Count")}}],
          "children": [
              label("Title", "NINJA RUN", [0, 4.5, -5], (7.2, 1.3), font=100, color="#FFC93C"),
              {"name": "Total", "transform": {"position": [0, 3.25, -5]}, "children": [
                  sprite("Coin", "coin", [-0.7, 0, 0], [0.7, 0.7, 1]),
                  label("Count", "0", [0.75, 0, -1], (1.8, 0.7), font=56, align="MiddleLeft")]},
              button("PalyBtn", "play", [0, 0.9, -5], 2.8),
              label("PlayLabel", "Play", [0, -0.75, -6], (3, 0.6), font=44),
              button("ShopBtn", "shop", [-1.55, -2.0, -5], 1.8),
              label("ShopLabel", "Shop", [-1.55, -3.05, -6], (2, 0.5), font=34),
              button("CreditsBtn", "credits", [1.55, -2.0, -5], 1.8),
              label("CreditsLabel", "Credits", [1.55, -3.05, -6], (2, 0.5), font=34),
              button("MoreBtn", "more", [-2.2, -4.3, -5], 1.25),
              label("MoreLabel", "More", [-2.2, -5.15, -6], (2, 0.4), font=26),
              button("ReviewBtn", "review", [0, -4.3, -5], 1.25),
              label("ReviewLabel", "Rate", [0, -5.15, -6], (2, 0.4), font=26),
              button("ExitBtn", "exit", [2.2, -4.3, -5], 1.25),
              label("ExitLabel", "Tiltrun", [2.2, -5.15, -6], (2, 0.4), font=26),
              credits_panel(), shop_panel()]}
    return {"objects": [camera(fit=(7.6, 12.4)), look(), sky(), sounds(), ui]}


# Loading --------------------------------------------------------------------------
def load_scene():
    return {"objects": [
        camera(fit=(7.4, 12)), look(), sky(),
        sprite("Runner", "ninja_run_0", [0, 1.0, 0], [3.6, 3.6, 1]),
        label("Loading", "Loading", [0, -1.4, -1], (5, 0.8), font=56),
        sprite("Dots", "dots_0", [0, -2.3, 0], [2.4, 0.6, 1]),
        {"name": "Spinner", "transform": {"position": [0, -3.8, 0], "rotation": [-90, 0, 0]},
         "components": [{"type": "load", "fields": {"rotationSpeed": 250}}],
         "children": [dict(sprite("Icon", "shuriken", [0, 0, 0], [1.1, 1.1, 1]),
                           transform={"position": [0, 0, 0], "rotation": [90, 0, 0], "scale": [1.1, 1.1, 1]})]},
        {"name": "Loader", "components": [{"type": "RunAnimatioAtLaoding", "fields": {
            "runTextures": [TEX + "ninja_run_%d" % i for i in range(6)],
            "dotTextures": [TEX + "dots_%d" % i for i in range(4)],
            "playerMaterial": ref("Runner", "MeshRenderer"), "dotMaterial": ref("Dots", "MeshRenderer"),
            "runAnimationSpeed": 12, "dotAnimationSpeed": 3}}]},
    ]}


# The level ------------------------------------------------------------------------
def mover(vx, **kw):
    f = {"velocity": [vx, 0, 0], "minX": -18, "maxX": 18}
    f.update(kw)
    return {"type": "RunnerMover", "fields": f}


def coin(name, x, y):
    return sprite(name, "coin", [x, y, 1], [0.7, 0.7, 1], tag="Coins",
                  components=[{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [1, 1, 4]}}])


def pickup(kind, x, y):
    return sprite(kind.capitalize() + "PickUp", "%s_pickup" % kind, [x, y, 1], [1.0, 1.0, 1],
                  components=[{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [0.9, 0.9, 3]}}])


RUN_Y = GROUND_TOP + 1.0          # the figure's centre while running
HOUSE_SPEED = -3.5                # world units a game second
ENEMY_SPEED = -5.0


def house_template(k):
    # Coins: an arch over the roof line the jump reaches, and a run of them at foot level.
    kids = [sprite("Look", "house_%d" % k, [0, GROUND_TOP + 2.5 - 0.08, 20], [5, 5, 1])]
    if k == 0:
        for i in range(5):
            kids.append(coin("Coin%d" % i, -1.6 + i * 0.8, RUN_Y + [0.3, 1.1, 1.5, 1.1, 0.3][i]))
    elif k == 1:
        for i in range(4):
            kids.append(coin("Coin%d" % i, -1.2 + i * 0.8, RUN_Y))
        kids.append(pickup("shuriken", 2.4, RUN_Y + 1.3))
    else:
        for i in range(3):
            kids.append(coin("Coin%d" % i, -0.8 + i * 0.8, RUN_Y + 1.3))
        kids.append(pickup("kunai", 1.6, RUN_Y))
    return {"name": "RunnerHouse%d" % k, "transform": {"position": [14, 0, 0]}, "components": [mover(HOUSE_SPEED)],
            "children": kids}


def enemy_template(k):
    return {"name": "RunnerEnemy%d" % k, "transform": {"position": [13, RUN_Y, 0.5]},
            "components": [mover(ENEMY_SPEED), {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [0.9, 1.8, 3]}},
                           {"type": "RunnerEnemy", "fields": {"deathEffect": {"$template": "RunnerSmoke"}}}],
            "children": [sprite("Look", "enemy_%d" % k, [0, 0.1, 0], [2.6, 2.6, 1])]}


def weapon_template(name, texture, scale, speed, spin):
    return {"name": "Runner" + name, "components": [mover(speed, spin=spin), {"type": "RunnerWeapon"}],
            "children": [sprite("Look", texture, [0, 0, -1], scale)]}


def templates():
    out = {"RunnerHouse%d" % k: house_template(k) for k in range(3)}
    out.update({"RunnerEnemy%d" % k: enemy_template(k) for k in range(2)})
    out["RunnerShuriken"] = weapon_template("Shuriken", "shuriken", [0.8, 0.8, 1], 12, -900)
    out["RunnerKunai"] = weapon_template("Kunai", "kunai", [1.5, 0.75, 1], 14, 0)
    out["RunnerSmoke"] = {"name": "RunnerSmoke", "components": [mover(0, velocity=[-1, 1.2, 0], lifetime=0.7)],
                          "children": [sprite("Look", "smoke", [0, 0, -2], [2.2, 2.2, 1])]}
    return out


def hud():
    H = "HUD/"
    up, low = H + "Upper/", H + "Lower/"
    cam = ref("Main Camera", "Camera")

    def pin(side, margin):
        return {"type": "RunnerEdgePin", "fields": {"camera": cam, "side": side, "margin": margin}}
    upper = {"name": "Upper", "transform": {"position": [0, 4.2, -10]}, "children": [
        {"name": "Left", "components": [pin(-1, 0.55)], "children": [
            {"name": "Coins", "children": [sprite("Icon", "coin", [0, 0, 0], [0.8, 0.8, 1]),
                                           label("Count", "0", [1.15, 0, -1], (1.6, 0.8), font=60, align="MiddleLeft")]},
            {"name": "Health", "transform": {"position": [1.9, -0.8, 0]}, "components": [
                {"type": "RunnerHealthBar", "fields": {"fill": ref(up + "Left/Health/Fill"), "width": 3.6}}],
             "children": [sprite("Back", "panel", [0, 0, 0.1], [3.8, 0.34, 1]),
                          {"name": "Fill", "transform": {"scale": [3.6, 0.2, 1]}, "components": [
                              {"type": "MeshFilter", "fields": {"meshName": "Quad"}},
                              {"type": "MeshRenderer", "fields": {"castShadows": False, "material": {
                                  "shader": "Unlit", "color": "#E63946", "renderQueue": 3000}}}]}]},
            {"name": "Kills", "transform": {"position": [0, -1.45, 0]}, "children": [
                label("Count", "0", [0.95, 0, -1], (1.6, 0.5), font=36, align="MiddleLeft"),
                sprite("Icon", "enemy_0", [0, 0, 0], [0.7, 0.7, 1])]}]},
        {"name": "Right", "components": [pin(1, 0.75)], "children": [button("PauseBtn", "pause", [0, 0, 0], 1.15)]}]}
    lower = {"name": "Lower", "transform": {"position": [0, -4.2, -10]}, "children": [
        {"name": "Left", "components": [pin(-1, 1.0)], "children": [button("JumpBtn", "jump", [0, 0, 0], 1.45)]},
        {"name": "Right", "components": [pin(1, 0.95)], "children": [
            button("SwordBtn", "sword", [0, 0, 0], 1.45),
            button("shurikenBtn", "shuriken", [-1.55, 0, 0], 1.3),
            label("ShurikenCount", "0", [-1.05, -0.5, -1], (0.8, 0.5), font=34, active=True),
            button("kunaiBtn", "kunai", [-3.0, 0, 0], 1.3),
            label("KunaiCount", "0", [-2.5, -0.5, -1], (0.8, 0.5), font=34)]}]}
    pause = {"name": "Pause", "active": False, "transform": {"position": [0, 0, -15]}, "children": [
        sprite("Panel", "panel", [0, 0, 0], [6.6, 5.0, 1]),
        label("Title", "Paused", [0, 2.05, -1], (5, 0.7), font=54),
        label("Line", "Take a breath, ninja.", [0, 0.75, -1], (5.6, 0.6), font=36, color=INK, outline=False),
        button("HomeBtn", "home", [-2.0, -0.8, -1], 1.5),
        button("ResumeBtn", "resume", [0, -0.8, -1], 1.7),
        button("RetryBtn", "retry", [2.0, -0.8, -1], 1.5)]}
    score_inner = {"name": "Inner", "transform": {"position": [0, 9, 0]}, "children": [
        sprite("Panel", "panel", [0, 0, 0], [6.6, 7.4, 1]),
        label("Title", "Run over", [0, 3.2, -1], (5, 0.7), font=56),
        sprite("Coin", "coin", [0, 1.75, -1], [1.2, 1.2, 1]),
        label("Score", "Score : 0", [0, 0.6, -1], (6, 0.9), font=64, color=INK, outline=False),
        label("BestCaption", "Best run", [-1.3, -0.35, -1], (2.6, 0.5), font=32, color=INK, outline=False),
        label("Best", "0", [-1.3, -0.9, -1], (2.6, 0.6), font=46, color="#C98B0B", outline=False),
        label("TotalCaption", "Coins in total", [1.3, -0.35, -1], (2.8, 0.5), font=32, color=INK, outline=False),
        label("Total", "0", [1.3, -0.9, -1], (2.6, 0.6), font=46, color="#C98B0B", outline=False),
        button("HomeBtn", "home", [-1.2, -2.45, -1], 1.5),
        button("RetryBtn", "retry", [1.2, -2.45, -1], 1.5)]}
    score = {"name": "ScoreBoard", "active": False, "transform": {"position": [0, 0, -15]}, "children": [score_inner]}
    S = H + "ScoreBoard/Inner/"
    P = H + "Pause/"
    fields = {
        "mainCam": cam,
        "coinsCountText": text_ref(up + "Left/Coins/Count"), "finalCoinsCountTxt": text_ref(S + "Score"),
        "totalCoinsTxt": text_ref(S + "Best"),
        "ResumeMenu": ref(H + "Pause"), "pauseBtn": ref(up + "Right/PauseBtn"), "scoreBoardMenu": ref(H + "ScoreBoard"),
        "InScoreBoardMenu": ref(H + "ScoreBoard/Inner"),
        "kunaiBtn": ref(low + "Right/kunaiBtn"), "shurikenBtn": ref(low + "Right/shurikenBtn"),
        "swordBtn": ref(low + "Right/SwordBtn"), "jumpBtn": ref(low + "Left/JumpBtn"), "health": ref(up + "Left/Health"),
        "inGameCoinsDisplay": ref(up + "Left/Coins"), "inGameKunaiDisplay": ref(low + "Right/KunaiCount"),
        "inGameShurikenDisplay": ref(low + "Right/ShurikenCount"), "inGameKillsTxtDisplay": ref(up + "Left/Kills"),
        "resumeBtnRender": ref(P + "ResumeBtn", "MeshRenderer"), "homeBtnRender": ref(P + "HomeBtn", "MeshRenderer"),
        "retryBtnRender": ref(P + "RetryBtn", "MeshRenderer"), "JumpBtnRender": ref(low + "Left/JumpBtn", "MeshRenderer"),
        "kunaiBtnRender": ref(low + "Right/kunaiBtn", "MeshRenderer"),
        "shurikenBtnRender": ref(low + "Right/shurikenBtn", "MeshRenderer"),
        "swordBtnRender": ref(low + "Right/SwordBtn", "MeshRenderer"),
        "resumeBtnTexture": textures("resume"), "homeBtnTexture": textures("home"), "retryBtnTexture": textures("retry"),
        "JumpBtnTexture": textures("jump"), "kunaiBtnTexture": textures("kunai", True),
        "shurikenBtnTexture": textures("shuriken", True), "swordBtnTexture": textures("sword"),
        "lowerAnchor": ref(H + "Lower"), "upperAnchor": ref(H + "Upper"),
        "kunaiCountText": text_ref(low + "Right/KunaiCount"), "shurikenCountText": text_ref(low + "Right/ShurikenCount"),
        "killsText": text_ref(up + "Left/Kills/Count"),
    }
    return {"name": "HUD", "components": [{"type": "InGameUI0", "fields": fields},
                                          {"type": "Totalcoins", "fields": {"totalCoinsTxt": text_ref(S + "Total")}}],
            "children": [upper, lower, pause, score]}


def free():
    player = {"name": "Player", "tag": "Player", "transform": {"position": [PLAYER_X, RUN_Y, 0]},
              "components": [
                  {"type": "Rigidbody", "fields": {"mass": 1.6, "angularDrag": 10}},
                  {"type": "BoxCollider", "fields": {"size": [0.8, 2.0, 2.0]}},
                  {"type": "AudioSource", "fields": {"playOnAwake": True, "loop": True, "volume": 1}},
                  {"type": "PlayerController", "fields": {
                      "runTextures": [TEX + "ninja_run_%d" % i for i in range(6)],
                      "jumpTexture": [TEX + "ninja_jump_%d" % i for i in range(2)],
                      "attackTexture": [TEX + "ninja_attack_%d" % i for i in range(5)],
                      "playerMaterial": ref("Player/player", "MeshRenderer"),
                      "runAnimationSpeed": 12, "jumpAnimatedSpeed": 3, "AttackAnimSpeed": 14,
                      "shootingTarget": ref("Player/ShootingTarget"),
                      "shuriken": {"$template": "RunnerShuriken"}, "kunai": {"$template": "RunnerKunai"},
                      "deadEffect": {"$template": "RunnerSmoke"}, "jumpForce": 500}}],
              "children": [sprite("player", "ninja_run_0", [0, 0.1, 0], [2.6, 2.6, 1]),
                           {"name": "ShootingTarget", "transform": {"position": [0.9, 0.25, 0]}}]}
    ground = sprite("Ground", "ground", [0, GROUND_TOP - 2.0, 10], [32, 4, 1], tiling=[2, 1],
                    components=[{"type": "RunnerTextureScroll", "fields": {"speed": -0.055}}])
    collider = {"name": "groundCollider", "transform": {"position": [0, GROUND_TOP - 1.0, 0]},
                "components": [{"type": "BoxCollider", "fields": {"size": [40, 2, 4]}}]}
    gc = {"name": "GameController", "components": [{"type": "GameController", "fields": {
        "TimeScale": 1.5, "Houses": [{"$template": "RunnerHouse%d" % k} for k in range(3)],
        "Enemies": [{"$template": "RunnerEnemy%d" % k} for k in range(2)]}}]}
    return {"objects": [camera(), look(), sky(1.0), ground, collider, sounds(), gc, player, hud()]}


def outputs():
    files = {
        os.path.join("scenes", "Splash.json"): splash(),
        os.path.join("scenes", "menufree.json"): menufree(),
        os.path.join("scenes", "load.json"): load_scene(),
        os.path.join("scenes", "free.json"): free(),
    }
    for name, t in templates().items():
        files[os.path.join("templates", name + ".json")] = t
    return {k: json.dumps(v, indent=1) + "\n" for k, v in files.items()}


def main(argv):
    files = outputs()
    if "--check" in argv:
        stale = [k for k, v in files.items()
                 if not os.path.exists(os.path.join(ASSETS, k)) or open(os.path.join(ASSETS, k)).read() != v]
        if stale:
            print("runner scenes are stale: " + ", ".join(sorted(stale)) + " (run tools/runner/scenes.py)")
            return 1
        return 0
    for k, v in files.items():
        with open(os.path.join(ASSETS, k), "w") as f:
            f.write(v)
    print("wrote %d files under %s" % (len(files), ASSETS))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
