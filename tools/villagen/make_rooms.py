#!/usr/bin/env python3
"""Writes the villa's rooms: the room layouts, their position tables, the pieces' drawings and the
villa's popups and home icons. Run from the repository root: tools/villagen/make_rooms.py

A room is a list of pieces, each with a kind of furniture and a row (ceiling, wall, against the
wall, floor at the back, floor at the front, rugs); the pieces of a row are spread evenly over the
room's width, so a finished room is full and nothing overlaps but what lies on a rug or hangs in front
of a window.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "skelgen"))
from make_skeletons import dump, shade  # noqa: E402

REPO = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SKEL = os.path.join(REPO, "assets", "skeletons")
LAYOUTS = os.path.join(REPO, "assets", "layouts")
PIECE_SCALE = 1.428
DARK = "#4e342e"
NAMES = {}
for n, line in enumerate(open(os.path.join(REPO, "assets", "names.txt")).read().split("\n")):
    NAMES[n] = line


# --- drawing -------------------------------------------------------------------------------------

def R(x, y, w, h, fill, z=0, corner=4, **kw):
    p = {"shape": "rect", "x": round(x, 1), "y": round(y, 1), "size": [round(w, 1), round(h, 1)],
         "corner": corner, "fill": fill, "z": z}
    p.update(kw)
    return p


def E(x, y, rx, ry, fill, z=0, **kw):
    p = {"shape": "ellipse", "x": round(x, 1), "y": round(y, 1), "radius": [round(rx, 1), round(ry, 1)],
         "fill": fill, "z": z}
    p.update(kw)
    return p


def P(points, fill, z=0, **kw):
    p = {"shape": "polygon", "points": [[round(a, 1), round(b, 1)] for a, b in points], "fill": fill, "z": z}
    p.update(kw)
    return p


def S(points, width, fill, z=0, **kw):
    p = {"shape": "stroke", "points": [[round(a, 1), round(b, 1)] for a, b in points], "width": width,
         "fill": fill, "z": z}
    p.update(kw)
    return p


def ol(c):
    return {"outline": shade(c, -0.45), "outlineWidth": 2}


def sofa(w, h, c, arms=True):
    o = ol(c)
    parts = [R(0, h * 0.12, w * 0.9, h * 0.55, shade(c, -0.1), 1, 14, **o),
             R(0, -h * 0.15, w * 0.86, h * 0.3, c, 2, 10, gloss="#ffffff50", **o)]
    if arms:
        parts += [R(-w * 0.44, -h * 0.05, w * 0.13, h * 0.55, c, 3, 12, **o),
                  R(w * 0.44, -h * 0.05, w * 0.13, h * 0.55, c, 3, 12, **o)]
    parts += [R(-w * 0.35, -h * 0.42, w * 0.05, h * 0.12, DARK, 0, 2), R(w * 0.35, -h * 0.42, w * 0.05, h * 0.12, DARK, 0, 2)]
    n = 3 if w > h * 1.5 else 1
    for i in range(n):
        x = (i - (n - 1) / 2) * w * 0.26
        parts.append(R(x, h * 0.15, w * 0.22, h * 0.3, shade(c, 0.25), 2.5, 12, **o))
    return parts


def table(w, h, c, round_top=False):
    o = ol(c)
    top = E(0, h * 0.3, w * 0.5, h * 0.16, c, 2, gloss="#ffffff60", **o) if round_top else \
        R(0, h * 0.32, w, h * 0.14, c, 2, 5, gloss="#ffffff60", **o)
    return [top, R(-w * 0.38, -h * 0.12, w * 0.06, h * 0.76, shade(c, -0.25), 1, 2),
            R(w * 0.38, -h * 0.12, w * 0.06, h * 0.76, shade(c, -0.25), 1, 2)]


def lamp(w, h, c):
    return [E(0, -h * 0.47, w * 0.35, h * 0.04, DARK, 1),
            S([(0, -h * 0.46), (0, h * 0.2)], 5, "#8d6e63", 1),
            E(0, h * 0.25, w * 0.55, h * 0.25, "#fff59d70", 0, rim="#fff59d00"),
            P([(-w * 0.45, h * 0.18), (w * 0.45, h * 0.18), (w * 0.28, h * 0.48), (-w * 0.28, h * 0.48)], c, 2, **ol(c))]


def rug(w, h, c):
    return [E(0, 0, w * 0.5, h * 0.45, c, 0, **ol(c)), E(0, 0, w * 0.38, h * 0.32, shade(c, 0.3), 1),
            E(0, 0, w * 0.2, h * 0.15, shade(c, -0.15), 2)]


def shelf(w, h, c, books=True):
    o = ol(c)
    parts = [R(0, 0, w, h, c, 1, 6, **o)]
    rows = max(2, int(h / 120))
    palette = ["#e57373", "#64b5f6", "#81c784", "#ffd54f", "#ba68c8", "#4db6ac"]
    for r in range(rows):
        y = -h / 2 + (r + 0.5) * h / rows
        parts.append(R(0, y, w * 0.86, h / rows * 0.8, shade(c, -0.35), 2, 3))
        if books:
            x = -w * 0.38
            k = r
            while x < w * 0.3:
                bw = w * (0.07 + 0.03 * ((k * 7) % 3))
                bh = h / rows * (0.55 + 0.1 * ((k * 5) % 3))
                parts.append(R(x + bw / 2, y - h / rows * 0.4 + bh / 2, bw, bh, palette[k % 6], 3, 2))
                x += bw + 3
                k += 1
    return parts


def plant(w, h, c):
    leaf = "#43a047"
    parts = [P([(-w * 0.3, -h * 0.2), (w * 0.3, -h * 0.2), (w * 0.22, -h * 0.5), (-w * 0.22, -h * 0.5)], c, 3, **ol(c))]
    for i, (a, s) in enumerate([(-50, 0.9), (-20, 1.0), (10, 1.05), (40, 0.95), (70, 0.85), (-75, 0.8)]):
        rad = math.radians(90 + a)
        cx, cy = math.cos(rad) * h * 0.25 * s, -h * 0.15 + math.sin(rad) * h * 0.32 * s
        parts.append({"shape": "ellipse", "x": round(cx, 1), "y": round(cy, 1), "rotation": -a,
                      "radius": [round(w * 0.13, 1), round(h * 0.22 * s, 1)],
                      "fill": shade(leaf, 0.15 * (i % 3) - 0.1), "z": 1 + i % 2, "outline": "#1b5e20", "outlineWidth": 1.5})
    return parts


def frame(w, h, c):
    return [R(0, 0, w, h, c, 1, 4, **ol(c)), R(0, 0, w * 0.82, h * 0.8, "#81d4fa", 2, 2),
            E(-w * 0.15, -h * 0.2, w * 0.35, h * 0.2, "#66bb6a", 3), E(w * 0.2, -h * 0.25, w * 0.3, h * 0.15, "#43a047", 3),
            E(w * 0.22, h * 0.2, w * 0.08, w * 0.08, "#fff176", 3)]


def window(w, h, c):
    return [R(0, 0, w, h, c, 1, 8, **ol(c)), R(0, 0, w * 0.86, h * 0.88, "#b3e5fc", 2, 4),
            E(w * 0.2, h * 0.2, w * 0.12, w * 0.08, "#ffffff", 3), E(-w * 0.15, h * 0.28, w * 0.15, w * 0.07, "#ffffff", 3),
            R(0, 0, w * 0.05, h * 0.88, c, 4, 1), R(0, 0, w * 0.86, h * 0.04, c, 4, 1),
            R(0, -h * 0.5, w * 1.1, h * 0.06, shade(c, -0.2), 5, 3)]


def curtains(w, h, c):
    parts = [R(0, h * 0.47, w, h * 0.05, DARK, 3, 3)]
    for side in (-1, 1):
        x = side * w * 0.38
        parts.append(P([(x - w * 0.13, h * 0.45), (x + w * 0.13, h * 0.45), (x + side * w * 0.04 + w * 0.09, -h * 0.48),
                        (x + side * w * 0.04 - w * 0.09, -h * 0.48)], c, 2, **ol(c)))
    return parts


def clock(w, h, c):
    r = min(w, h) * 0.48
    return [{"shape": "disc", "radius": round(r, 1), "fill": c, "z": 1, **ol(c)},
            {"shape": "disc", "radius": round(r * 0.8, 1), "fill": "#fffde7", "z": 2},
            S([(0, 0), (0, r * 0.6)], 3, DARK, 3), S([(0, 0), (r * 0.45, -r * 0.1)], 3, DARK, 3),
            {"shape": "disc", "radius": 3, "fill": DARK, "z": 4}]


def basket(w, h, c):
    parts = [E(0, -h * 0.1, w * 0.5, h * 0.38, c, 1, **ol(c)), E(0, h * 0.05, w * 0.4, h * 0.2, "#f8bbd0", 2)]
    for i in range(5):
        x = -w * 0.36 + i * w * 0.18
        parts.append(S([(x, -h * 0.4), (x + w * 0.05, h * 0.0)], 2, shade(c, -0.3), 3))
    return parts


def cabinet(w, h, c, doors=2):
    parts = [R(0, 0, w, h, c, 1, 6, **ol(c))]
    for i in range(doors):
        x = -w / 2 + (i + 0.5) * w / doors
        parts += [R(x, 0, w / doors * 0.8, h * 0.8, shade(c, 0.15), 2, 4),
                  {"shape": "disc", "x": round(x + w / doors * 0.28, 1), "radius": 4, "fill": "#ffd54f", "z": 3}]
    return parts


def tv(w, h, c):
    return [R(0, -h * 0.3, w * 0.9, h * 0.36, c, 1, 5, **ol(c)), R(0, h * 0.16, w * 0.8, h * 0.5, "#263238", 2, 6),
            R(-w * 0.1, h * 0.24, w * 0.3, h * 0.12, "#455a64", 3, 4)]


def fireplace(w, h, c):
    return [R(0, 0, w, h, c, 1, 4, **ol(c)), R(0, h * 0.46, w * 1.08, h * 0.1, shade(c, -0.2), 2, 3),
            R(0, -h * 0.15, w * 0.56, h * 0.55, "#3e2723", 2, 20),
            P([(-w * 0.15, -h * 0.4), (0, h * 0.05), (w * 0.15, -h * 0.4)], "#ff9800", 3),
            P([(-w * 0.07, -h * 0.4), (0, -h * 0.1), (w * 0.07, -h * 0.4)], "#ffeb3b", 4)]


def chandelier(w, h, c):
    parts = [S([(0, h * 0.5), (0, h * 0.1)], 3, DARK, 1), E(0, 0, w * 0.35, h * 0.12, c, 2, **ol(c))]
    for i in range(5):
        x = -w * 0.4 + i * w * 0.2
        parts += [S([(x * 0.6, 0), (x, -h * 0.2)], 3, c, 1), E(x, -h * 0.28, 8, 12, "#fff59d", 3, rim="#fff59d80")]
    return parts


def bed(w, h, c):
    o = ol(c)
    return [R(-w * 0.42, h * 0.05, w * 0.14, h * 0.9, shade(c, -0.2), 1, 10, **o),
            R(w * 0.05, -h * 0.15, w * 0.84, h * 0.32, "#fafafa", 2, 8, **ol("#e0e0e0")),
            R(w * 0.12, -h * 0.1, w * 0.72, h * 0.36, c, 3, 10, gloss="#ffffff40", **o),
            E(-w * 0.24, h * 0.08, w * 0.1, h * 0.1, "#ffffff", 4, **ol("#e0e0e0")),
            R(w * 0.44, -h * 0.15, w * 0.06, h * 0.5, shade(c, -0.2), 1, 6, **o)]


def fridge(w, h, c):
    return [R(0, 0, w, h, c, 1, 10, gloss="#ffffff70", **ol(c)), R(0, h * 0.18, w * 0.96, 3, shade(c, -0.3), 2, 0),
            R(w * 0.36, h * 0.35, 6, h * 0.15, "#9e9e9e", 3, 3), R(w * 0.36, -h * 0.1, 6, h * 0.2, "#9e9e9e", 3, 3)]


def stove(w, h, c):
    parts = [R(0, 0, w, h, c, 1, 6, **ol(c)), R(0, -h * 0.08, w * 0.8, h * 0.55, "#424242", 2, 6),
             R(0, h * 0.47, w, h * 0.06, "#616161", 2, 2)]
    for x in (-0.25, 0.25):
        parts.append(E(w * x, h * 0.5, w * 0.14, h * 0.03, "#212121", 3))
    return parts


def pot(w, h, c):
    return [R(0, -h * 0.1, w * 0.7, h * 0.6, c, 1, 10, gloss="#ffffff70", **ol(c)), E(0, h * 0.2, w * 0.36, h * 0.08, shade(c, -0.3), 2),
            R(-w * 0.44, h * 0.05, w * 0.2, h * 0.08, c, 1, 3), R(w * 0.44, h * 0.05, w * 0.2, h * 0.08, c, 1, 3)]


def chair(w, h, c):
    o = ol(c)
    return [R(-w * 0.3, h * 0.15, w * 0.12, h * 0.7, c, 1, 4, **o), R(0, -h * 0.05, w * 0.8, h * 0.12, c, 2, 4, **o),
            R(-w * 0.3, -h * 0.32, w * 0.08, h * 0.38, shade(c, -0.2), 1, 2), R(w * 0.3, -h * 0.32, w * 0.08, h * 0.38, shade(c, -0.2), 1, 2)]


def piano(w, h, c):
    parts = [R(0, h * 0.1, w, h * 0.8, c, 1, 8, gloss="#ffffff30", **ol(c)), R(0, -h * 0.02, w * 0.9, h * 0.1, "#fafafa", 2, 2)]
    for i in range(9):
        parts.append(R(-w * 0.4 + i * w * 0.1, h * 0.0, w * 0.04, h * 0.06, "#212121", 3, 1))
    parts += [R(-w * 0.4, -h * 0.4, w * 0.06, h * 0.2, c, 1, 2), R(w * 0.4, -h * 0.4, w * 0.06, h * 0.2, c, 1, 2)]
    return parts


def guitar(w, h, c):
    return [E(0, -h * 0.2, w * 0.45, h * 0.22, c, 1, **ol(c)), E(0, h * 0.02, w * 0.35, h * 0.16, c, 1, **ol(c)),
            {"shape": "disc", "y": round(-h * 0.12, 1), "radius": round(w * 0.12, 1), "fill": "#3e2723", "z": 2},
            R(0, h * 0.3, w * 0.12, h * 0.42, "#6d4c41", 2, 2)]


def globe(w, h, c):
    return [R(0, -h * 0.42, w * 0.5, h * 0.1, DARK, 1, 3), S([(0, -h * 0.4), (0, -h * 0.1)], 5, DARK, 1),
            {"shape": "disc", "y": round(h * 0.12, 1), "radius": round(w * 0.4, 1), "fill": "#4fc3f7", "z": 2, **ol("#4fc3f7")},
            E(-w * 0.1, h * 0.2, w * 0.15, h * 0.12, "#66bb6a", 3), E(w * 0.15, h * 0.02, w * 0.1, h * 0.08, "#66bb6a", 3)]


def bench(w, h, c):
    o = ol(c)
    return [R(0, h * 0.22, w, h * 0.22, c, 1, 4, **o), R(0, -h * 0.05, w, h * 0.14, c, 2, 4, **o),
            R(-w * 0.4, -h * 0.3, w * 0.06, h * 0.4, "#424242", 1, 2), R(w * 0.4, -h * 0.3, w * 0.06, h * 0.4, "#424242", 1, 2)]


def tree(w, h, c):
    return [R(0, -h * 0.3, w * 0.14, h * 0.4, "#6d4c41", 1, 4),
            {"shape": "disc", "y": round(h * 0.12, 1), "radius": round(w * 0.42, 1), "fill": c, "z": 2, **ol(c)},
            {"shape": "disc", "x": round(-w * 0.2, 1), "y": round(h * 0.25, 1), "radius": round(w * 0.25, 1), "fill": shade(c, 0.15), "z": 3},
            {"shape": "disc", "x": round(w * 0.18, 1), "y": round(h * 0.28, 1), "radius": round(w * 0.22, 1), "fill": shade(c, 0.08), "z": 3}]


def fountain(w, h, c):
    return [E(0, -h * 0.3, w * 0.5, h * 0.16, c, 1, **ol(c)), E(0, -h * 0.28, w * 0.42, h * 0.1, "#4fc3f7", 2),
            R(0, -h * 0.05, w * 0.12, h * 0.4, c, 2, 3), E(0, h * 0.15, w * 0.25, h * 0.07, c, 3, **ol(c)),
            S([(0, h * 0.2), (-w * 0.15, h * 0.42), (-w * 0.3, -h * 0.25)], 3, "#81d4fa", 4),
            S([(0, h * 0.2), (w * 0.15, h * 0.42), (w * 0.3, -h * 0.25)], 3, "#81d4fa", 4)]


def flowers(w, h, c):
    parts = [R(0, -h * 0.32, w, h * 0.36, "#8d6e63", 2, 6, **ol("#8d6e63"))]
    for i in range(5):
        x = -w * 0.4 + i * w * 0.2
        parts += [S([(x, -h * 0.15), (x, h * 0.2)], 3, "#388e3c", 1),
                  {"shape": "disc", "x": round(x, 1), "y": round(h * 0.25, 1), "radius": round(w * 0.08, 1), "fill": shade(c, 0.1 * (i % 3)), "z": 3}]
    return parts


def fence(w, h, c):
    parts = [R(0, 0, w, h * 0.1, c, 1, 2, **ol(c))]
    for i in range(7):
        x = -w * 0.45 + i * w * 0.15
        parts.append(P([(x - w * 0.05, -h * 0.5), (x + w * 0.05, -h * 0.5), (x + w * 0.05, h * 0.35), (x, h * 0.5), (x - w * 0.05, h * 0.35)], c, 2, **ol(c)))
    return parts


def lantern(w, h, c):
    return [S([(0, h * 0.5), (0, h * 0.3)], 3, DARK, 1), R(0, 0, w * 0.6, h * 0.6, "#fff59d", 2, 6, **ol(c)),
            P([(-w * 0.4, h * 0.3), (w * 0.4, h * 0.3), (0, h * 0.45)], c, 3), R(0, -h * 0.32, w * 0.5, h * 0.06, c, 3, 2),
            E(0, 0, w * 0.5, h * 0.4, "#fff59d60", 0, rim="#fff59d00")]


def umbrella(w, h, c):
    return [S([(0, -h * 0.5), (0, h * 0.3)], 5, "#eeeeee", 1),
            P([(-w * 0.5, h * 0.15), (w * 0.5, h * 0.15), (0, h * 0.48)], c, 2, **ol(c)),
            P([(-w * 0.17, h * 0.15), (w * 0.17, h * 0.15), (0, h * 0.48)], "#ffffff", 3)]


def swing(w, h, c):
    return [S([(-w * 0.4, h * 0.5), (-w * 0.3, -h * 0.2)], 3, DARK, 1), S([(w * 0.4, h * 0.5), (w * 0.3, -h * 0.2)], 3, DARK, 1),
            R(0, -h * 0.25, w * 0.8, h * 0.12, c, 2, 4, **ol(c))]


def birdhouse(w, h, c):
    return [R(0, -h * 0.3, w * 0.12, h * 0.4, "#6d4c41", 1, 2), R(0, h * 0.1, w * 0.6, h * 0.4, c, 2, 4, **ol(c)),
            P([(-w * 0.45, h * 0.28), (w * 0.45, h * 0.28), (0, h * 0.5)], "#c62828", 3),
            {"shape": "disc", "y": round(h * 0.1, 1), "radius": round(w * 0.1, 1), "fill": "#3e2723", "z": 3}]


def bathtub(w, h, c):
    return [R(0, -h * 0.05, w, h * 0.55, c, 1, 24, gloss="#ffffff80", **ol(c)),
            E(-w * 0.2, h * 0.25, w * 0.12, h * 0.1, "#ffffff", 2), E(0, h * 0.28, w * 0.14, h * 0.12, "#ffffff", 2),
            E(w * 0.18, h * 0.25, w * 0.1, h * 0.09, "#ffffff", 2),
            R(-w * 0.35, -h * 0.4, w * 0.08, h * 0.14, "#ffd54f", 0, 3), R(w * 0.35, -h * 0.4, w * 0.08, h * 0.14, "#ffd54f", 0, 3)]


def vase(w, h, c):
    return [E(0, -h * 0.15, w * 0.35, h * 0.3, c, 1, **ol(c)), R(0, h * 0.15, w * 0.3, h * 0.3, c, 1, 4, **ol(c)),
            {"shape": "disc", "x": round(-w * 0.15, 1), "y": round(h * 0.38, 1), "radius": round(w * 0.16, 1), "fill": "#f06292", "z": 2},
            {"shape": "disc", "x": round(w * 0.15, 1), "y": round(h * 0.4, 1), "radius": round(w * 0.15, 1), "fill": "#ffb74d", "z": 2}]


def books(w, h, c):
    parts = []
    palette = [c, "#64b5f6", "#81c784", "#ffd54f"]
    for i in range(4):
        parts.append(R(0, -h * 0.35 + i * h * 0.2, w * (0.9 - 0.1 * (i % 2)), h * 0.18, palette[i], 1 + i, 3, **ol(palette[i])))
    return parts


def cushion(w, h, c):
    return [R(0, 0, w, h, c, 1, min(w, h) * 0.4, gloss="#ffffff50", **ol(c)),
            {"shape": "disc", "radius": round(min(w, h) * 0.12, 1), "fill": shade(c, -0.2), "z": 2}]


def candle(w, h, c):
    return [R(0, -h * 0.15, w * 0.35, h * 0.6, c, 1, 4, **ol(c)), E(0, h * 0.25, w * 0.12, h * 0.14, "#ffb300", 2),
            E(0, h * 0.25, w * 0.4, h * 0.3, "#fff59d60", 0, rim="#fff59d00")]


def star_deco(w, h, c):
    pts = []
    for i in range(10):
        r = w * 0.5 if i % 2 == 0 else w * 0.22
        a = math.radians(90 + 36 * i)
        pts.append((r * math.cos(a), r * math.sin(a)))
    return [P(pts, c, 1, **ol(c))]


def mirror(w, h, c):
    return [E(0, 0, w * 0.5, h * 0.5, c, 1, **ol(c)), E(0, 0, w * 0.4, h * 0.42, "#e1f5fe", 2),
            S([(-w * 0.15, h * 0.2), (w * 0.05, h * 0.3)], 4, "#ffffff", 3)]


def music_stand(w, h, c):
    return [S([(0, -h * 0.5), (0, h * 0.1)], 4, DARK, 1), S([(-w * 0.3, -h * 0.5), (0, -h * 0.35), (w * 0.3, -h * 0.5)], 3, DARK, 1),
            R(0, h * 0.25, w * 0.9, h * 0.35, "#fafafa", 2, 3, **ol("#bdbdbd")),
            S([(-w * 0.3, h * 0.3), (w * 0.3, h * 0.3)], 2, "#424242", 3), S([(-w * 0.3, h * 0.2), (w * 0.2, h * 0.2)], 2, "#424242", 3)]


def desk(w, h, c):
    return table(w, h, c) + [R(w * 0.25, h * 0.0, w * 0.35, h * 0.35, shade(c, -0.1), 1.5, 3, **ol(c))]


def pendant(w, h, c):
    return [S([(0, h * 0.5), (0, h * 0.05)], 3, DARK, 1),
            P([(-w * 0.45, -h * 0.2), (w * 0.45, -h * 0.2), (w * 0.2, h * 0.1), (-w * 0.2, h * 0.1)], c, 2, **ol(c)),
            E(0, -h * 0.24, w * 0.14, h * 0.07, "#fff59d", 3), E(0, -h * 0.35, w * 0.5, h * 0.22, "#fff59d50", 0, rim="#fff59d00")]


def counter(w, h, c):
    parts = cabinet(w, h * 0.8, c, 3)
    for p in parts:
        p["y"] = round(p.get("y", 0) - h * 0.1, 1)
    return parts + [R(0, h * 0.35, w * 1.04, h * 0.1, "#eceff1", 4, 3, **ol("#eceff1"))]


KINDS = {"sofa": sofa, "armchair": lambda w, h, c: sofa(w, h, c), "table": table,
         "roundtable": lambda w, h, c: table(w, h, c, True), "lamp": lamp, "rug": rug, "shelf": shelf,
         "plant": plant, "frame": frame, "window": window, "curtains": curtains, "clock": clock, "basket": basket,
         "cabinet": cabinet, "tv": tv, "fireplace": fireplace, "chandelier": chandelier, "bed": bed,
         "fridge": fridge, "stove": stove, "pot": pot, "chair": chair, "piano": piano, "guitar": guitar,
         "globe": globe, "bench": bench, "tree": tree, "fountain": fountain, "flowers": flowers, "fence": fence,
         "lantern": lantern, "umbrella": umbrella, "swing": swing, "birdhouse": birdhouse, "bathtub": bathtub,
         "vase": vase, "books": books, "cushion": cushion, "candle": candle, "star": star_deco, "mirror": mirror,
         "stand": music_stand, "desk": desk, "counter": counter, "wallshelf": lambda w, h, c: shelf(w, h, c, False), "pendant": pendant}

SIZES = {"sofa": (380, 190), "armchair": (190, 170), "table": (220, 110), "roundtable": (200, 120), "lamp": (110, 330),
         "rug": (600, 150), "shelf": (220, 460), "plant": (140, 240), "frame": (210, 160), "window": (330, 360),
         "curtains": (430, 420), "clock": (120, 120), "basket": (170, 90), "cabinet": (220, 170), "tv": (240, 220),
         "fireplace": (270, 280), "chandelier": (190, 150), "bed": (440, 260), "fridge": (170, 360), "stove": (200, 200),
         "pot": (110, 90), "chair": (110, 180), "piano": (360, 260), "guitar": (110, 260), "globe": (120, 200),
         "bench": (300, 150), "tree": (300, 420), "fountain": (260, 280), "flowers": (180, 120), "fence": (360, 150),
         "lantern": (80, 140), "umbrella": (280, 330), "swing": (180, 300), "birdhouse": (90, 180), "bathtub": (330, 200),
         "vase": (70, 110), "books": (90, 80), "cushion": (90, 70), "candle": (50, 80), "star": (60, 60),
         "mirror": (150, 210), "stand": (120, 220), "desk": (280, 160), "counter": (420, 200), "wallshelf": (240, 90), "pendant": (130, 200)}

# Rows: the height of the piece's centre (floor rows: its bottom), the z-order.
FLOOR = 560
PLAY_TOP = 480  # the home's play button covers the middle of the screen below this
PET_Y = 300
ROWS = {"ceiling": ("top", 130, 2), "wall": ("centre", 1080, 2), "wallhigh": ("centre", 1300, 2),
        "back": ("bottom", FLOOR - 30, 4), "front": ("bottom", 90, 8), "mid": ("bottom", 300, 6), "rug": ("centre", 250, 1)}


# --- the rooms -----------------------------------------------------------------------------------
# Piece i: (kind, row, colour). Their order is the order of purchase.
ROOMS = [
    {"name": "living room", "wall": "#ffe0b2", "trim": "#d7a86e", "floor": "#a1887f", "plank": "#8d6e63", "pieces": [
        ("rug", "rug", "#ef9a9a"), ("sofa", "mid", "#5c6bc0"), ("window", "wall", "#fafafa"), ("table", "front", "#a1887f"),
        ("lamp", "back", "#ffcc80"), ("armchair", "mid", "#26a69a"), ("plant", "front", "#8d6e63"), ("shelf", "back", "#795548"),
        ("frame", "wall", "#ffb300"), ("clock", "wallhigh", "#6d4c41"), ("roundtable", "front", "#bcaaa4"), ("curtains", "wall", "#e57373"),
        ("cushion", "front", "#ffd54f"), ("sofa", "mid", "#7e57c2"), ("chandelier", "ceiling", "#ffca28"), ("fireplace", "back", "#bf8a6a"),
        ("basket", "front", "#a1887f"), ("frame", "wall", "#8d6e63"), ("tv", "back", "#6d4c41"), ("mirror", "wall", "#ffb300"),
        ("plant", "back", "#4db6ac"), ("lantern", "ceiling", "#8d6e63"), ("vase", "front", "#4fc3f7"), ("wallshelf", "wallhigh", "#8d6e63")]},
    {"name": "garden terrace", "wall": "#b3e5fc", "trim": "#81c784", "floor": "#9ccc65", "plank": "#7cb342", "pieces": [
        ("rug", "rug", "#ffcc80"), ("bench", "mid", "#8d6e63"), ("tree", "back", "#43a047"), ("fountain", "mid", "#b0bec5"),
        ("flowers", "front", "#f06292"), ("fence", "back", "#fff8e1"), ("umbrella", "mid", "#ef5350"), ("roundtable", "front", "#eceff1"),
        ("lantern", "ceiling", "#5d4037"), ("birdhouse", "back", "#ffb74d"), ("swing", "back", "#a1887f"), ("chair", "front", "#ffffff"),
        ("chair", "front", "#ffffff"), ("tree", "back", "#2e7d32"), ("flowers", "front", "#ba68c8"), ("plant", "front", "#8d6e63"),
        ("bench", "mid", "#6d4c41"), ("lantern", "ceiling", "#5d4037"), ("flowers", "front", "#ffd54f"), ("fence", "back", "#fff8e1"),
        ("basket", "front", "#a1887f"), ("plant", "back", "#ff8a65"), ("umbrella", "mid", "#42a5f5"), ("lantern", "ceiling", "#5d4037"),
        ("tree", "back", "#66bb6a"), ("flowers", "front", "#4fc3f7"), ("birdhouse", "back", "#4db6ac"), ("fountain", "mid", "#cfd8dc"),
        ("star", "wallhigh", "#ffd54f")]},
    {"name": "kitchen", "wall": "#e8f5e9", "trim": "#80cbc4", "floor": "#eceff1", "plank": "#cfd8dc", "pieces": [
        ("rug", "rug", "#4db6ac"), ("counter", "back", "#fff3e0"), ("fridge", "back", "#e3f2fd"), ("window", "wall", "#ffffff"),
        ("roundtable", "mid", "#a1887f"), ("chair", "mid", "#ef5350"), ("chair", "mid", "#ef5350"), ("stove", "back", "#eeeeee"),
        ("wallshelf", "wall", "#a1887f"), ("pot", "front", "#ff7043"), ("clock", "wallhigh", "#26a69a"), ("plant", "front", "#ffab91"),
        ("cabinet", "wall", "#fff3e0"), ("pendant", "ceiling", "#ffb74d"), ("vase", "front", "#9575cd"), ("frame", "wall", "#26a69a"),
        ("basket", "front", "#bcaaa4"), ("curtains", "wall", "#aed581"), ("pot", "front", "#42a5f5"), ("cabinet", "back", "#ffe0b2"),
        ("chandelier", "ceiling", "#b0bec5"), ("plant", "back", "#81c784"), ("books", "front", "#ff8a65"), ("candle", "front", "#fff8e1"),
        ("flowers", "front", "#f48fb1"), ("lantern", "ceiling", "#ffcc80"), ("star", "wallhigh", "#ffca28")]},
    {"name": "bedroom", "wall": "#f3e5f5", "trim": "#ce93d8", "floor": "#bcaaa4", "plank": "#a1887f", "pieces": [
        ("rug", "rug", "#9fa8da"), ("bed", "mid", "#ab47bc"), ("window", "wall", "#fafafa"), ("cushion", "front", "#f48fb1"),
        ("cabinet", "back", "#d7ccc8"), ("lamp", "back", "#f8bbd0"), ("mirror", "wall", "#ffca28"), ("curtains", "wall", "#7986cb"),
        ("basket", "front", "#a1887f"), ("desk", "back", "#8d6e63"), ("chair", "front", "#7986cb"), ("shelf", "back", "#a1887f"),
        ("frame", "wall", "#ba68c8"), ("clock", "wallhigh", "#8e24aa"), ("plant", "front", "#ce93d8"), ("chandelier", "ceiling", "#f48fb1"),
        ("bathtub", "mid", "#eceff1"), ("vase", "front", "#4fc3f7"), ("books", "front", "#ba68c8"), ("candle", "front", "#fff8e1"),
        ("wallshelf", "wallhigh", "#d7ccc8"), ("plant", "back", "#81c784"), ("frame", "wall", "#ff8a65"), ("star", "wallhigh", "#ffd54f"),
        ("lantern", "ceiling", "#ce93d8"), ("cushion", "front", "#ffcc80")]},
    {"name": "music room", "wall": "#fff8e1", "trim": "#ffb74d", "floor": "#8d6e63", "plank": "#795548", "pieces": [
        ("rug", "rug", "#c62828"), ("piano", "mid", "#3e2723"), ("window", "wall", "#fafafa"), ("stand", "front", "#424242"),
        ("guitar", "back", "#ff8f00"), ("shelf", "back", "#6d4c41"), ("armchair", "mid", "#c62828"), ("globe", "front", "#6d4c41"),
        ("curtains", "wall", "#ad1457"), ("frame", "wall", "#ffb300"), ("lamp", "back", "#ffe082"), ("desk", "back", "#8d6e63"),
        ("chair", "front", "#5d4037"), ("clock", "wallhigh", "#ffb300"), ("chandelier", "ceiling", "#ffca28"), ("books", "front", "#1e88e5"),
        ("plant", "front", "#6d4c41"), ("mirror", "wall", "#ffb300"), ("guitar", "back", "#8d6e63"), ("candle", "front", "#fff8e1"),
        ("vase", "front", "#26a69a"), ("wallshelf", "wallhigh", "#6d4c41"), ("basket", "front", "#bcaaa4"), ("lantern", "ceiling", "#ffca28"),
        ("star", "wallhigh", "#ffd54f"), ("frame", "wall", "#4db6ac")]},
]
LAYOUT_FILES = ["io_unma_import", "io_unma_frustrated", "io_unma_today", "io_unma_linker", "io_unma_introspection"]
PICTURE = [(1600, 1584), (2400, 1584), (1600, 1584), (1600, 1584), (1600, 1484)]
OLD = [[0, 1, 2, 3, 5, 6, 7, 8, 9, 12, 14, 16], [0, 1, 2, 11, 12], [0, 1, 2, 7, 8, 10, 15, 18], [0, 1, 2, 4], [0, 1, 2]]
DECOR = [{781: 3, 782: 6, 785: 16, 786: 19, 787: 22}, {790: 2, 781: 3, 792: 4, 793: 12},
         {790: 2, 792: 4, 796: 5, 797: 6, 798: 6, 799: 7, 800: 7, 801: 7, 802: 7, 803: 9, 804: 9, 805: 15, 806: 17},
         {807: 2, 810: 2, 811: 2, 808: 5, 812: 5, 813: 5, 814: 5, 809: 7, 799: 7, 800: 7, 801: 7, 818: 9, 819: 14, 820: 14},
         {781: 3, 823: 4, 824: 4, 821: 19, 825: 25, 826: 25}]
COMPANIONS = [[("companion_24", 23), ("companion_24_2", 23)], [("companion_13", 12)], [],
              [("companion_3", 2), ("companion_6", 5), ("companion_8", 7)], [("companion_20", 19)]]
DECOR_KINDS = [["vase", "cushion", "books", "candle", "flowers"], ["flowers", "lantern", "flowers", "basket"],
               ["pot", "vase", "candle", "flowers", "books"], ["cushion", "books", "candle", "vase"],
               ["books", "candle", "vase", "flowers"]]
DECOR_COLOURS = ["#f06292", "#ffd54f", "#4fc3f7", "#81c784", "#ba68c8", "#ff8a65"]


def write_skel(rel, w, h, parts):
    for p in parts:
        p.setdefault("bone", "root")
    data = {"size": [round(w), round(h)], "bones": [{"name": "root"}], "parts": parts,
            "animations": [{"name": "wiggle", "duration": 0.3, "bones": {"root": {"scale": [
                {"time": 0, "x": 1, "y": 1, "curve": "ease"}, {"time": 0.15, "x": 1.04, "y": 0.97, "curve": "ease"},
                {"time": 0.3, "x": 1, "y": 1}]}}}]}
    full = os.path.join(SKEL, rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(dump(data))
    with open(full[:-5] + ".atlas", "w") as f:
        f.write("# pairs with " + os.path.basename(full) + "; every part is drawn from the .skel\n")


def drawing(kind, w, h, colour):
    return KINDS[kind](w, h, colour)


def faded(colour):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    grey = (r + g + b) / 3
    mix = [int(grey * 0.7 + v * 0.3) for v in (r, g, b)]
    return "#%02x%02x%02x" % tuple(mix) + colour[7:]


def worn(kind, w, h):
    """An old piece: the same object, faded and patched."""
    parts = drawing(kind, w, h, "#a39686")
    for p in parts:
        for key in ("fill", "outline", "rim", "gloss"):
            if isinstance(p.get(key), str) and p[key].startswith("#"):
                p[key] = faded(p[key])
    parts.append(R(w * 0.12, h * 0.05, w * 0.16, h * 0.12, "#8a7d6d", 9, 2, rotation=12))
    return parts


def backdrop(room, W, H):
    r = ROOMS[room]
    # the floor runs on below the picture: a room placed higher on the screen shows no gap under it
    parts = [R(0, (FLOOR - 120) / 2 - H / 2, W, FLOOR + 120, r["floor"], 0, 0),
             R(0, (H + FLOOR) / 2 - H / 2, W, H - FLOOR, r["wall"], 0, 0),
             R(0, FLOOR - H / 2 + 18, W, 36, r["trim"], 1, 0),
             R(0, H / 2 - 20, W, 40, shade(r["trim"], -0.1), 1, 0)]
    wall_mid = (H + FLOOR) / 2 - H / 2
    wall_h = H - FLOOR - 80
    floor_y = FLOOR - H / 2
    if room == 0:  # striped wallpaper
        for i in range(int(W / 160) + 1):
            parts.append(R(-W / 2 + i * 160, wall_mid, 36, wall_h, shade(r["wall"], 0.35), 0.5, 0))
    elif room == 1:  # the terrace opens onto the sky and the hills
        for k, (cx, cy, cw) in enumerate([(-0.38, 0.3, 130), (-0.05, 0.38, 170), (0.3, 0.26, 120), (0.12, 0.12, 90), (-0.25, 0.1, 100)]):
            for dx, dy, f in ((0, 0, 1), (-0.55, -0.2, 0.7), (0.55, -0.2, 0.75)):
                parts.append(E(W * cx + dx * cw, H * cy + dy * cw, cw * 0.6 * f, cw * 0.38 * f, "#ffffff", 0.6))
        parts += [E(-W * 0.3, floor_y + 60, W * 0.35, 160, "#aed581", 0.7), E(W * 0.25, floor_y + 40, W * 0.4, 200, "#9ccc65", 0.6),
                  {"shape": "disc", "x": W * 0.35, "y": H * 0.38, "radius": 70, "fill": "#fff176", "z": 0.7, "rim": "#fff17680"}]
    elif room == 2:  # tiles behind the counters, a chequered floor
        for i in range(int(W / 60) + 1):
            for j in range(4):
                parts.append(R(-W / 2 + i * 60 + (30 if j % 2 else 0), floor_y + 60 + j * 60, 54, 54,
                               shade(r["trim"], 0.45 if (i + j) % 2 else 0.6), 0.5, 4))
        for i in range(int(W / 100) + 1):
            for j in range(5):
                if (i + j) % 2:
                    parts.append(R(-W / 2 + i * 100 + 50, floor_y - FLOOR + 56 + j * 112, 100, 112, r["plank"], 0.4, 0))
    elif room == 3:  # dotted wallpaper
        for i in range(int(W / 120) + 1):
            for j in range(int(wall_h / 120)):
                parts.append({"shape": "disc", "x": -W / 2 + i * 120 + (60 if j % 2 else 0), "y": floor_y + 100 + j * 120,
                              "radius": 12, "fill": shade(r["wall"], -0.08), "z": 0.5})
    else:  # wood panelling under a rail
        parts.append(R(0, floor_y + 150, W, 300, shade(r["plank"], 0.15), 0.5, 0))
        parts.append(R(0, floor_y + 300, W, 16, shade(r["plank"], -0.2), 0.6, 2))
        for i in range(int(W / 200) + 1):
            parts.append(R(-W / 2 + i * 200 + 100, floor_y + 150, 160, 230, shade(r["plank"], 0.3), 0.6, 8,
                           outline=shade(r["plank"], -0.2), outlineWidth=2))
    if room != 2:
        for j in range(1, 5):
            parts.append(R(0, FLOOR * j / 5 - H / 2, W, 4, r["plank"], 0.5, 0))
    return parts


def place(room):
    """Centres and sizes of every piece, row by row."""
    W, H = PICTURE[room]
    by_row = {}
    for i, (kind, row, colour) in enumerate(ROOMS[room]["pieces"]):
        by_row.setdefault(row, []).append(i)
    out = {}
    for row, items in by_row.items():
        mode, at, z = ROWS[row]
        n = len(items)
        # alternate rows start half a step over, so pieces of neighbouring rows do not line up
        shift = 0.5 if row in ("mid", "wallhigh") else 0.0
        for k, i in enumerate(items):
            kind = ROOMS[room]["pieces"][i][0]
            w, h = SIZES[kind]
            if row == "rug":
                x = W * (k + 1) / (n + 1)
            else:
                x = W * (k + 0.5 + shift * 0.5) / (n + shift * 0.5)
            if kind == "curtains":  # in front of the room's window
                win = [j for j in items if ROOMS[room]["pieces"][j][0] == "window"]
                x = out[win[0]][0] if win and win[0] in out else x
            y = {"top": H - at - h / 2, "centre": at, "bottom": at + h / 2}[mode]
            if room == 4:
                y -= 50
            zz = z + (1 if kind == "curtains" else 0)
            out[i] = (x, y, w, h, zz)
    return out


def layout_for(room):
    W, H = PICTURE[room]
    spots = place(room)
    children = [{"type": "Panel", "name": NAMES[217], "size": [W, H], "touchEnabled": True, "swallow": False, "z": -5},
                {"type": "Node", "name": "Node_Backdrop", "size": [W, H], "custom": "skel:villa/room%d/backdrop.skel" % room, "z": -4}]
    guide_marks = []
    for i, (kind, row, colour) in enumerate(ROOMS[room]["pieces"]):
        x, y, w, h, z = spots[i]
        bw, bh = w / PIECE_SCALE, h / PIECE_SCALE
        write_skel("villa/room%d/piece_%d.skel" % (room, i), bw, bh, drawing(kind, bw, bh, colour))
        piece = {"type": "Button", "name": "furniture_%d" % i, "tag": i, "frame": "villa_hit.png", "size": [round(bw), round(bh)],
                 "position": [round(x), round(y)], "scale": PIECE_SCALE, "z": z, "custom": "skel:villa/room%d/piece_%d.skel" % (room, i),
                 "children": []}
        if i in OLD[room]:
            write_skel("villa/room%d/old_%d.skel" % (room, i), bw, bh, worn(kind, bw, bh))
            children.append({"type": "Button", "name": "furniture_old_%d" % i, "frame": "villa_hit.png", "size": [round(bw), round(bh)],
                             "position": [round(x), round(y)], "scale": PIECE_SCALE, "z": z,
                             "custom": "skel:villa/room%d/old_%d.skel" % (room, i)})
        if room == 0 and i == 7:  # the bookcase's vase and books
            for e, kind2, dx in ((783, "vase", -45), (784, "books", 45)):
                write_skel("villa/room0/decor_%d.skel" % e, 50, 60, drawing(kind2, 50, 60, "#4fc3f7" if e == 783 else "#ef5350"))
                piece["children"].append({"type": "Node", "name": NAMES[e], "size": [50, 60],
                                          "position": [round(bw / 2 + dx - 25), round(bh - 30)], "custom": "skel:villa/room0/decor_%d.skel" % e})
        children.append(piece)
        guide_marks.append({"type": "Sprite", "name": "guide_%d" % i, "frame": "villa_guide_ring.png", "position": [round(x), round(y)],
                            "scale": min(max(w, h), 260) / 200.0, "visible": False})
    # decorations: small things set on or beside the piece they belong to
    for k, (e, tag) in enumerate(sorted(DECOR[room].items())):
        x, y, w, h, z = spots[min(tag, len(spots) - 1)]
        on_wall = ROOMS[room]["pieces"][min(tag, len(spots) - 1)][1] in ("wall", "wallhigh", "ceiling")
        kind = ("star", "clock")[k % 2] if on_wall else DECOR_KINDS[room][k % len(DECOR_KINDS[room])]
        dw, dh = SIZES[kind] if kind != "clock" else (70, 70)
        side = -1 if k % 2 else 1
        px = x + side * (w / 2 + dw / 2 - 10) + (k // 2 % 2) * side * 20
        py = y - h / 2 + dh / 2 + (0 if ROOMS[room]["pieces"][min(tag, len(spots) - 1)][1] in ("mid", "front", "back", "rug") else h * 0.1)
        write_skel("villa/room%d/decor_%d.skel" % (room, e), dw, dh, drawing(kind, dw, dh, DECOR_COLOURS[k % 6]))
        children.append({"type": "Button", "name": NAMES[e], "tag": tag, "frame": "villa_hit.png", "size": [dw, dh],
                         "position": [round(px), round(py)], "z": z + 1, "custom": "skel:villa/room%d/decor_%d.skel" % (room, e)})
    for name, piece_index in COMPANIONS[room]:
        x, y, w, h, z = spots[piece_index]
        kind = "star" if name.endswith("_2") else "candle"
        dw, dh = SIZES[kind]
        dx = w * 0.3 if not name.endswith("_2") else -w * 0.3
        write_skel("villa/room%d/%s.skel" % (room, name), dw, dh, drawing(kind, dw, dh, "#ffd54f"))
        children.append({"type": "Node", "name": name, "size": [dw, dh], "anchor": [0.5, 0.5],
                         "position": [round(x + dx), round(y + h / 2 + dh / 2 - 5)], "z": z + 1,
                         "custom": "skel:villa/room%d/%s.skel" % (room, name), "visible": False})
    for r in range(5):
        children.append({"type": "Node", "name": "node_guide_%d" % (r + 1), "z": 20, "visible": r == room,
                         "children": guide_marks if r == room else []})
    n = len(ROOMS[room]["pieces"])
    children.append({"type": "Node", "name": NAMES[774], "z": 30, "children": [
        {"type": "Button", "name": NAMES[774], "frame": "villa_badge.png", "size": [96, 96]}]})
    children.append({"type": "Node", "name": NAMES[775], "z": 31, "children": [
        {"type": "Button", "name": NAMES[774], "frame": "villa_confirm_panel.png", "size": [330, 110], "position": [0, -94],
         "children": [
             {"type": "Button", "name": NAMES[827], "frame": "villa_buy_button.png", "size": [160, 76], "position": [150, 55],
              "children": [{"type": "Text", "name": NAMES[103], "text": "", "font": "since/DEFAULTall_west.ttf", "fontSize": 30,
                            "position": [85, 40], "custom": "150*50", "textColor": [255, 255, 255]}]},
             {"type": "Button", "name": NAMES[828], "frame": "villa_price_button.png", "size": [96, 76], "position": [282, 55],
              "children": [{"type": "Sprite", "frame": "care/put/exce_word.png", "position": [28, 40], "scale": 0.7},
                           {"type": "Text", "name": NAMES[831], "text": "3", "font": "since/DEFAULTall_west.ttf", "fontSize": 34,
                            "position": [66, 40], "custom": "44*50", "textColor": [255, 255, 255]}]}]}]})
    children.append({"type": "Button", "name": NAMES[832], "frame": "villa_hit.png", "size": [130, 200], "anchor": [0.5, 0], "z": 25})
    root = {"type": "Node", "children": [
        {"type": "Node", "name": NAMES[199], "anchor": [1, 1], "size": [W, H], "position": [W, H], "children": children}]}
    with open(os.path.join(LAYOUTS, LAYOUT_FILES[room] + ".layout"), "w") as f:
        json.dump({"version": 1, "root": root}, f, indent=1)
    write_skel("villa/room%d/backdrop.skel" % room, W, H, backdrop(room, W, H))
    write_skel("villa/room%d/thumb.skel" % room, 300, 200, thumbnail(room))

    # position tables: the badge on the next piece; the view that brings it to the middle of the
    # screen (and of a tall screen); the pet on the floor beside it
    badge, view, pet = [], [], []
    for c in range(n + 1):
        i = min(c, n - 1)
        x, y, w, h, z = spots[i]
        bx, by = round(x), round(min(y + 20, H - 420))  # high pieces: the badge hangs below them, clear of the top bar
        badge.append([bx, by])
        vy = min(max(640 - by + H, 1280), H)
        vt = min(max(720 - by + H, 1440), H)
        # A badge low in the room would sit under the play button: bring it in beside the button.
        aim = 360 if by + vy - H >= PLAY_TOP else (190 if bx < W / 2 else 550)
        vx = min(max(aim - bx + W, 720), W)
        view.append([round(vx), round(vy), round(vt)])
        # the pet waits on the floor at the side of the screen away from the badge and the play button
        px = (600 if aim < 360 else 140) - vx + W
        pet.append([round(min(max(px, 80), W - 80)), PET_Y])
    with open(os.path.join(LAYOUTS, LAYOUT_FILES[room] + ".positions.json"), "w") as f:
        json.dump({"badge": badge, "view": view, "pet": pet}, f, indent=0)
    return badge[0], view[0]


def thumbnail(room):
    """The villa choice's picture of a room: its wall, floor and a few of its pieces."""
    W, H = 300, 200
    r = ROOMS[room]
    parts = [R(0, -H * 0.3, W, H * 0.4, r["floor"], 0, 0), R(0, H * 0.2, W, H * 0.6, r["wall"], 0, 0),
             R(0, -H * 0.1, W, 8, r["trim"], 1, 0)]
    picks = [1, 2, 4]
    xs = [-80, 0, 80]
    for x, i in zip(xs, picks):
        kind, row, colour = r["pieces"][i]
        w, h = SIZES[kind]
        s = 70.0 / max(w, h)
        for p in drawing(kind, w * s, h * s, colour):
            p["x"] = round(p.get("x", 0) + x, 1)
            p["y"] = round(p.get("y", 0) + (20 if row.startswith("wall") else -30), 1)
            p["z"] = p.get("z", 0) + 2
            parts.append(p)
    return parts


def timeline_layout(name, root, timeline):
    with open(os.path.join(LAYOUTS, name + ".layout"), "w") as f:
        json.dump({"version": 1, "root": root, "timeline": timeline}, f, indent=1)


def popups(first):
    font = "since/DEFAULTall_west.ttf"
    # the badge bobs; the confirmation pops open (0..45), breathes (45..145), hides (150), closes (155..175)
    timeline_layout("VillaBadge", {"type": "Node"}, {"duration": 150, "tracks": {
        NAMES[774]: {"position": [[0, [0, 0]], [30, [0, 12]], [60, [0, 0]], [130, [0, 0]], [145, [0, 0]]],
                     "scale": [[0, 1], [60, 1], [75, 1.12], [90, 1], [130, 1], [145, 1]]}}})
    timeline_layout("VillaConfirm", {"type": "Node"}, {"duration": 175, "tracks": {
        NAMES[774]: {"visible": [[0, True], [150, False], [155, True], [175, False]],
                     "scale": [[0, 0.2], [12, 1.08], [20, 1], [45, 1], [95, 1.04], [145, 1], [150, 0], [155, 1], [162, 1.06], [175, 0.2]],
                     "opacity": [[0, 0], [8, 255], [145, 255], [150, 0], [155, 255], [168, 255], [175, 0]]}}})

    def speech_box(text_size):
        return [{"type": "Sprite", "frame": "villa_speech.png", "size": [360, 110]},
                {"type": "Node", "name": "guide", "children": [
                    {"type": "Text", "name": NAMES[103], "text": "", "font": font, "fontSize": 26, "custom": text_size, "hAlign": "center",
                     "textColor": [90, 60, 50]}]}]
    timeline_layout("VillaSpeech", {"type": "Node", "children": [{"type": "Node", "name": "bubble", "children": speech_box("330*75")}]},
                    {"duration": 220, "tracks": {"bubble": {"scale": [[0, 0], [10, 1.1], [16, 1], [200, 1], [220, 0]],
                                                            "opacity": [[0, 0], [6, 255], [205, 255], [220, 0]]}}})
    # speech text sits under "guide" of the layout's root child: the layer looks at the root's "guide"
    with open(os.path.join(LAYOUTS, "VillaSpeech.layout")) as f:
        data = json.load(f)
    data["root"]["children"] = speech_box("330*75")
    data["timeline"]["tracks"] = {"": {"scale": [[0, 0], [10, 1.1], [16, 1], [200, 1], [220, 0]],
                                       "opacity": [[0, 0], [6, 255], [205, 255], [220, 0]]}}
    with open(os.path.join(LAYOUTS, "VillaSpeech.layout"), "w") as f:
        json.dump(data, f, indent=1)

    def notice_box(name):
        return {"type": "Node", "name": name, "children": [
            {"type": "Sprite", "frame": "villa_notice.png", "size": [520, 170]},
            {"type": "Node", "name": "guide", "children": [
                {"type": "Text", "name": NAMES[103], "text": "", "font": font, "fontSize": 30, "custom": "470*130", "hAlign": "center",
                 "textColor": [255, 255, 255]}]}]}
    timeline_layout("LayerVillaNotice", {"type": "Node", "children": [notice_box(NAMES[702]), notice_box(NAMES[704])]},
                    {"duration": 120, "tracks": {"": {"scale": [[0, 0.3], [10, 1.08], [16, 1], [100, 1], [120, 0.8]],
                                                      "opacity": [[0, 0], [1, 0], [6, 255], [100, 255], [120, 0]]}}})

    # the villa choice: five villas in a scrolling list, the newest at the bottom
    items = []
    for i in range(5):
        y = 1630.18 - 361 * i
        items.append({"type": "Button", "name": NAMES[692] + str(i + 1), "frame": "villa_item_panel.png", "size": [560, 330],
                      "position": [400, round(y)], "swallow": False, "children": [
                          {"type": "Node", "name": NAMES[695], "size": [300, 200], "position": [20, 100], "custom": "skel:villa/room%d/thumb.skel" % i},
                          {"type": "Text", "name": NAMES[699], "text": "", "font": font, "fontSize": 36, "position": [430, 270],
                           "custom": "220*50", "textColor": [110, 70, 40]},
                          {"type": "Node", "name": "lock", "position": [170, 200], "scale": 1.3},
                          {"type": "Node", "name": NAMES[693], "position": [430, 150], "children": [
                              {"type": "Sprite", "frame": "villa_complete_badge.png", "size": [200, 70]},
                              {"type": "Text", "name": NAMES[694], "text": "", "font": font, "fontSize": 28, "custom": "180*50",
                               "textColor": [255, 255, 255]}]},
                          {"type": "Node", "name": NAMES[696], "position": [430, 130], "children": [
                              {"type": "Sprite", "frame": "villa_progress_back.png", "size": [208, 40]},
                              {"type": "LoadingBar", "name": NAMES[56], "frame": "villa_progress_bar.png", "size": [200, 34], "percent": 0},
                              {"type": "Text", "name": NAMES[547], "text": "", "font": font, "fontSize": 26, "custom": "180*34",
                               "textColor": [255, 255, 255]}]}]})
    items.append({"type": "Sprite", "name": NAMES[705], "frame": "villa_red_dot.png", "position": [685, 1798]})
    select_root = {"type": "Node", "children": [
        {"type": "Panel", "name": NAMES[1], "size": [720, 1840], "position": [0, -200], "touchEnabled": True},
        {"type": "Node", "name": NAMES[3], "position": [360, 640], "children": [
            {"type": "Node", "name": NAMES[4], "children": [
                {"type": "Sprite", "frame": "villa_select_panel.png", "size": [660, 1060]},
                {"type": "Button", "name": NAMES[11], "frame": "pop_btn_close.png", "size": [80, 80], "position": [300, 500]}]},
            {"type": "ScrollView", "name": NAMES[691], "size": [720, 980], "position": [-400, -490], "innerSize": [720, 1820],
             "children": items}]}]}
    timeline_layout("LayerVillaSelect", select_root, {"duration": 100, "presets": [{"preset": "popup", "node": NAMES[3], "backdrop": NAMES[1]}]})

    # the guide: a dim layer with the pet and a speech panel; its open and buy buttons lie over the
    # villa's badge and buy button at the first piece
    # where room 0's badge and buy button show for the first piece, in the guide's space
    (bx, by), (vx, vy, vt) = first
    W, H = PICTURE[0]
    badge = (bx + vx - W - 360, by + vy - H - 640)
    buy = (badge[0] - 15, badge[1] - 94)
    g = (badge[0] - 365, badge[1] + 348)  # the "guide" node: its finger (365, -348) lands on the badge

    def at(x, y):  # a screen point in the guide node's space
        return [round(x - 360 - g[0]), round(y - 640 - g[1])]
    guide_root = {"type": "Node", "children": [
        {"type": "Panel", "name": "Panel_Dim", "size": [1440, 2880], "position": [-720, -1440], "bgColor": [0, 0, 0], "bgOpacity": 110,
         "touchEnabled": True},
        {"type": "Button", "name": NAMES[437], "frame": "villa_hit.png", "size": [130, 130], "position": [round(badge[0]), round(badge[1])]},
        {"type": "Button", "name": NAMES[438], "frame": "villa_hit.png", "size": [170, 90], "position": [round(buy[0]), round(buy[1])]},
        {"type": "Node", "name": "guide", "position": [round(g[0]), round(g[1])], "children": [
            {"type": "Sprite", "frame": "villa_notice.png", "size": [460, 170], "position": at(420, 930)},
            {"type": "Text", "name": NAMES[103], "text": "", "font": font, "fontSize": 30, "position": at(420, 930),
             "custom": "420*140", "hAlign": "center", "textColor": [255, 255, 255]},
            {"type": "Node", "name": NAMES[443]},
            {"type": "Button", "name": NAMES[441], "frame": "villa_skip_button.png", "size": [170, 60], "position": at(600, 1100),
             "children": [{"type": "Text", "name": NAMES[442], "text": "", "font": font, "fontSize": 28, "position": [85, 30],
                           "textColor": [255, 255, 255]}]}]}]}
    timeline_layout("LayerVillaGuide", guide_root, {"duration": 40, "tracks": {
        "guide": {"opacity": [[0, 0], [5, 255], [40, 255]]},
        "Panel_Dim": {"opacity": [[0, 0], [5, 255], [40, 255]]}}})

    # the home icons
    timeline_layout("ItemVillaStar", {"type": "Node", "children": [
        {"type": "Button", "name": NAMES[302], "frame": "villa_star_counter.png", "size": [190, 64], "touchEnabled": False, "children": [
            {"type": "Sprite", "name": NAMES[165], "frame": "hud_star_on.png", "position": [22, 34]},
            {"type": "Text", "name": "Text", "text": "0", "font": font, "fontSize": 34, "position": [110, 32], "custom": "110*46",
             "textColor": [255, 255, 255]}]}]}, {"duration": 0})
    timeline_layout("ItemVillaButton", {"type": "Node", "children": [
        {"type": "Button", "name": NAMES[302], "frame": "villa_button.png", "size": [110, 110], "children": [
            {"type": "Text", "name": "Text", "text": "", "font": font, "fontSize": 22, "position": [55, 8], "custom": "104*28",
             "textColor": [255, 255, 255]}]}]}, {"duration": 0})
    timeline_layout("ItemVillaBar", {"type": "Node", "children": [
        {"type": "Button", "name": NAMES[302], "frame": "villa_bar_back.png", "size": [260, 54], "children": [
            {"type": "Sprite", "frame": "villa_progress_back.png", "size": [206, 34], "position": [148, 27]},
            {"type": "LoadingBar", "name": NAMES[416], "frame": "villa_progress_bar.png", "size": [200, 30], "position": [148, 27], "percent": 0},
            {"type": "Sprite", "frame": "villa_sofa_icon.png", "position": [26, 27]},
            {"type": "Text", "name": "Text", "text": "", "font": font, "fontSize": 24, "position": [148, 27], "custom": "180*30",
             "textColor": [255, 255, 255]}]}]}, {"duration": 0})


if __name__ == "__main__":
    first = [layout_for(room) for room in range(5)]
    popups(first[0])
