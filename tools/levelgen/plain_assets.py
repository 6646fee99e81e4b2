#!/usr/bin/env python3
"""Copies the assets folder to DIR without the looks (mesh, material, light, camera
fields, per-segment looks, the HUD): a quick way to play-test level geometry and routes
on a build whose render or HUD types are not registered yet.

    python3 tools/levelgen/plain_assets.py /tmp/plain-assets
"""
import json
import os
import shutil
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
LOOKS = {"MeshFilter", "MeshRenderer", "Light", "Camera"}
DROP = {"SegmentLook"}


def strip(o):
    if isinstance(o, dict):
        if o.get("template") == "HUD":
            return None
        comps = o.get("components")
        if isinstance(comps, list):
            keep = []
            for c in comps:
                if isinstance(c, dict) and c.get("type") in DROP:
                    continue
                if isinstance(c, dict) and c.get("type") in LOOKS:
                    c = {k: v for k, v in c.items() if k != "fields"}
                keep.append(strip(c))
            o["components"] = keep
        elif isinstance(comps, dict):
            for t, c in comps.items():
                if t in LOOKS and isinstance(c, dict):
                    c.pop("fields", None)
        for k, v in list(o.items()):
            if k != "components":
                o[k] = strip(v)
        return o
    if isinstance(o, list):
        return [x for x in (strip(v) for v in o) if x is not None]
    return o


def main(dest):
    src = os.path.join(ROOT, "assets")
    if os.path.exists(dest):
        shutil.rmtree(dest)
    shutil.copytree(src, dest)
    for d, _, files in os.walk(dest):
        for f in files:
            if f.endswith(".json"):
                p = os.path.join(d, f)
                data = json.load(open(p, encoding="utf-8"))
                json.dump(strip(data), open(p, "w", encoding="utf-8"), indent=1)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "/tmp/plain-assets")
