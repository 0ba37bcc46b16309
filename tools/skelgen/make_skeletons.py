#!/usr/bin/env python3
"""Writes the game's characters as ".skel" files (and the ".atlas" beside each) under assets/skeletons.

The characters share builders (the mascot, lights, the finger), so one change of a look reaches every
file made from it. Run from the repository root: tools/skelgen/make_skeletons.py
"""
import json
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "skeletons")

DARK = "#3b2a2a"
WHITE = "#ffffff"


# --- building blocks -----------------------------------------------------------------------------

def bone(name, parent=None, x=0, y=0, rotation=0, **kw):
    b = {"name": name}
    if parent:
        b["parent"] = parent
    if x:
        b["x"] = round(x, 2)
    if y:
        b["y"] = round(y, 2)
    if rotation:
        b["rotation"] = rotation
    b.update(kw)
    return b


def part(bone_name, shape, z, **kw):
    p = {"bone": bone_name, "shape": shape, "z": z}
    for k, v in kw.items():
        p[k] = rounded(v)
    return p


def rounded(v):
    if isinstance(v, float):
        return round(v, 2)
    if isinstance(v, (list, tuple)):
        return [rounded(x) for x in v]
    return v


def disc(b, r, fill, z=0, **kw):
    return part(b, "disc", z, radius=r, fill=fill, **kw)


def ellipse(b, rx, ry, fill, z=0, **kw):
    return part(b, "ellipse", z, radius=[rx, ry], fill=fill, **kw)


def rect(b, w, h, fill, z=0, corner=0, **kw):
    return part(b, "rect", z, size=[w, h], corner=corner, fill=fill, **kw)


def polygon(b, points, fill, z=0, **kw):
    return part(b, "polygon", z, points=[[round(x, 2), round(y, 2)] for x, y in points], fill=fill, **kw)


def stroke(b, points, width, fill, z=0, **kw):
    return part(b, "stroke", z, points=[[round(x, 2), round(y, 2)] for x, y in points], width=width, fill=fill,
                **kw)


def arc(cx, cy, rx, ry, a0, a1, n=7):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / (n - 1))),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / (n - 1)))) for i in range(n)]


def star(cx, cy, outer, inner, points=5, turn=90):
    out = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + 180.0 * i / points)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


CURVES = ("linear", "ease", "ease-in", "ease-out", "step")


def keys(kind, rows):
    """rows: (time, value..., [curve]) tuples -> key objects of a timeline."""
    out = []
    for row in rows:
        row = list(row)
        curve = row.pop() if isinstance(row[-1], str) and row[-1] in CURVES else None
        t = row[0]
        k = {"time": round(t, 4)}
        if kind == "translate":
            k["x"], k["y"] = round(row[1], 2), round(row[2], 2)
        elif kind == "rotate":
            k["angle"] = round(row[1], 2)
        elif kind == "scale":
            k["x"], k["y"] = round(row[1], 3), round(row[2] if len(row) > 2 else row[1], 3)
        elif kind == "color":
            k["color"] = row[1]
        elif kind == "opacity":
            k["value"] = round(row[1], 3)
        if curve:
            k["curve"] = curve
        out.append(k)
    return out


class Anim:
    def __init__(self, name, duration, events=None):
        self.name, self.duration, self.events, self.bones = name, duration, events or [], {}

    def add(self, bone_name, kind, *rows):
        self.bones.setdefault(bone_name, {})[kind] = keys(kind, rows)
        return self

    def json(self):
        a = {"name": self.name, "duration": round(self.duration, 4)}
        if self.events:
            a["events"] = [{"name": n, "time": t} for n, t in self.events]
        if self.bones:
            a["bones"] = self.bones
        return a


def write(path, size, bones, parts, anims, slots=None):
    for p in parts:
        assert isinstance(p, dict), "%s: a part is not an object: %r" % (path, p)
    data = {"size": size, "bones": bones}
    if slots:
        data["slots"] = slots
    data["parts"] = parts
    data["animations"] = [a.json() for a in anims]
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(dump(data))
    atlas = full[:-len(".skel")] + ".atlas"
    with open(atlas, "w") as f:
        f.write("# pairs with " + os.path.basename(full) + "; every part is drawn from the .skel\n")


def dump(data):
    # One bone, slot, part or animation per line keeps the files readable and their diffs small.
    lines = ["{", '  "size": ' + json.dumps(data["size"]) + ","]
    keys_ = [k for k in ("bones", "slots", "parts", "animations") if k in data]
    for i, k in enumerate(keys_):
        lines.append('  "%s": [' % k)
        items = data[k]
        for j, item in enumerate(items):
            lines.append("    " + json.dumps(item, separators=(", ", ": ")) + ("," if j + 1 < len(items) else ""))
        lines.append("  ]" + ("," if i + 1 < len(keys_) else ""))
    lines.append("}")
    return "\n".join(lines) + "\n"


def shade(hex_colour, amount):
    """Towards white (amount > 0) or black (amount < 0)."""
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    if amount >= 0:
        r, g, b = (int(c + (255 - c) * amount) for c in (r, g, b))
    else:
        r, g, b = (int(c * (1 + amount)) for c in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


def blink(anim, at, bones=("eyeL", "eyeR")):
    for b in bones:
        anim.add(b, "scale", (0, 1, 1), (at, 1, 1), (at + 0.06, 1, 0.12), (at + 0.14, 1, 1))
    return anim


# --- the mascot --------------------------------------------------------------------------------

MASCOT_COLOURS = {1: "#ffb74d", 2: "#f48fb1", 3: "#aed581", 4: "#81d4fa", 5: "#ce93d8", 6: "#ffe082"}


def mascot_rig(colour, R):
    """A round creature with a belly, big eyes, cheeks, arms, feet and an antenna; face expressions
    are bones shown by opacity (happy mouth, open mouth, sad mouth, tears)."""
    dark = shade(colour, -0.55)
    bones = [
        bone("root"),
        bone("body", "root"),
        bone("face", "body", y=R * 0.12),
        bone("eyeL", "face", x=-R * 0.36, y=R * 0.12),
        bone("eyeR", "face", x=R * 0.36, y=R * 0.12),
        bone("pupilL", "eyeL"),
        bone("pupilR", "eyeR"),
        bone("mouthHappy", "face", y=-R * 0.3),
        bone("mouthOpen", "face", y=-R * 0.32, opacity=0),
        bone("mouthSad", "face", y=-R * 0.36, opacity=0),
        bone("tearL", "face", x=-R * 0.38, y=-R * 0.1, opacity=0),
        bone("tearR", "face", x=R * 0.38, y=-R * 0.1, opacity=0),
        bone("armL", "body", x=-R * 0.86, y=-R * 0.1),
        bone("armR", "body", x=R * 0.86, y=-R * 0.1),
        bone("antenna", "body", y=R * 0.92),
        bone("footL", "root", x=-R * 0.45, y=-R * 0.92),
        bone("footR", "root", x=R * 0.45, y=-R * 0.92),
    ]
    o = {"outline": dark, "outlineWidth": 1.2}
    parts = [
        ellipse("footL", R * 0.34, R * 0.2, shade(colour, -0.25), 0, **o),
        ellipse("footR", R * 0.34, R * 0.2, shade(colour, -0.25), 0, **o),
        ellipse("armL", R * 0.2, R * 0.3, colour, 1, rotation=-25, y=-R * 0.12, **o),
        ellipse("armR", R * 0.2, R * 0.3, colour, 1, rotation=25, y=-R * 0.12, **o),
        stroke("antenna", [(0, -R * 0.1), (R * 0.08, R * 0.3), (R * 0.22, R * 0.42)], 1.6, dark, 1),
        disc("antenna", R * 0.15, shade(colour, -0.2), 1, x=R * 0.22, y=R * 0.42, gloss="#ffffffa0", **o),
        disc("body", R, colour, 2, gloss="#ffffffa8", shade=0.3, **o),
        ellipse("body", R * 0.6, R * 0.42, shade(colour, 0.55), 3, y=-R * 0.42, shade=0),
        ellipse("face", R * 0.15, R * 0.09, "#ff8a8099", 4, x=-R * 0.62, y=-R * 0.12, shade=0),
        ellipse("face", R * 0.15, R * 0.09, "#ff8a8099", 4, x=R * 0.62, y=-R * 0.12, shade=0),
        ellipse("eyeL", R * 0.22, R * 0.27, WHITE, 5, outline=dark, outlineWidth=1, shade=0.1),
        ellipse("eyeR", R * 0.22, R * 0.27, WHITE, 5, outline=dark, outlineWidth=1, shade=0.1),
        disc("pupilL", R * 0.13, "#2b2024", 6, y=-R * 0.03, shade=0),
        disc("pupilR", R * 0.13, "#2b2024", 6, y=-R * 0.03, shade=0),
        disc("pupilL", R * 0.05, WHITE, 7, x=-R * 0.05, y=R * 0.04, shade=0),
        disc("pupilR", R * 0.05, WHITE, 7, x=-R * 0.05, y=R * 0.04, shade=0),
        stroke("mouthHappy", arc(0, R * 0.1, R * 0.2, R * 0.16, 200, 340), 1.5, "#5d2b2b", 6),
        ellipse("mouthOpen", R * 0.14, R * 0.12, "#7a2e33", 6, outline="#5d2b2b", outlineWidth=1, shade=0),
        ellipse("mouthOpen", R * 0.08, R * 0.05, "#ff8a80", 7, y=-R * 0.05, shade=0),
        stroke("mouthSad", arc(0, -R * 0.1, R * 0.18, R * 0.12, 20, 160), 1.5, "#5d2b2b", 6),
        polygon("tearL", [(0, R * 0.12), (R * 0.09, -R * 0.04), (0, -R * 0.12), (-R * 0.09, -R * 0.04)], "#64b5f6",
                8, outline="#1e88e5", outlineWidth=0.8),
        polygon("tearR", [(0, R * 0.12), (R * 0.09, -R * 0.04), (0, -R * 0.12), (-R * 0.09, -R * 0.04)], "#64b5f6",
                8, outline="#1e88e5", outlineWidth=0.8),
    ]
    return bones, parts


def face(anim, happy=True, open_=False, sad=False):
    """Holds one expression for the whole animation."""
    anim.add("mouthHappy", "opacity", (0, 1 if happy else 0))
    anim.add("mouthOpen", "opacity", (0, 1 if open_ else 0))
    anim.add("mouthSad", "opacity", (0, 1 if sad else 0))


def tears_falling(anim, R, t0, period, count):
    for side, delay in (("tearL", 0), ("tearR", period / 2)):
        rows, op = [(0, 0, 0)], [(0, 0)]
        for i in range(count):
            s = t0 + delay + i * period
            if s + period > anim.duration + 1e-6:
                break
            rows += [(s, 0, 0, "ease-in"), (s + period, 0, -R * 0.7)]
            op += [(s, 0), (s + 0.05, 1), (s + period * 0.8, 1), (s + period, 0)]
        rows.sort(key=lambda r: r[0])
        anim.add(side, "translate", *[tuple(r) for r in rows])
        anim.add(side, "opacity", *op)


def pop_mascot_anims(R):
    """The mascot inside a rescue target's shell."""
    set_ = Anim("setPopAni", 1.2)
    set_.add("body", "translate", (0, 0, 0, "ease"), (0.6, 0, R * 0.22, "ease"), (1.2, 0, 0))
    set_.add("armL", "rotate", (0, 0, "ease"), (0.6, -25, "ease"), (1.2, 0))
    set_.add("armR", "rotate", (0, 0, "ease"), (0.6, 25, "ease"), (1.2, 0))
    blink(set_, 0.7)
    face(set_)

    kick = Anim("kickPopAni", 1.0)
    kick.add("footR", "rotate", (0, 0, "ease-out"), (0.25, 55, "ease"), (0.45, -10, "ease"), (0.7, 0))
    kick.add("footR", "translate", (0, 0, 0, "ease-out"), (0.25, R * 0.25, R * 0.3, "ease"), (0.7, 0, 0))
    kick.add("body", "rotate", (0, 0, "ease"), (0.25, -10, "ease"), (0.55, 4, "ease"), (1.0, 0))
    kick.add("armL", "rotate", (0, 0, "ease"), (0.25, -60, "ease"), (0.8, 0))
    kick.add("armR", "rotate", (0, 0, "ease"), (0.25, 60, "ease"), (0.8, 0))
    face(kick, happy=False, open_=True)

    cry = Anim("cryPopAni", 1.2)
    face(cry, happy=False, sad=True)
    cry.add("body", "translate", *[(i * 0.1, (R * 0.08 if i % 2 else -R * 0.08) if 0 < i < 12 else 0, 0)
                                    for i in range(13)])
    cry.add("eyeL", "scale", (0, 1, 0.75))
    cry.add("eyeR", "scale", (0, 1, 0.75))
    cry.add("armL", "rotate", (0, 0, "ease"), (0.3, 70, "ease"), (1.0, 70, "ease"), (1.2, 0))
    cry.add("armR", "rotate", (0, 0, "ease"), (0.3, -70, "ease"), (1.0, -70, "ease"), (1.2, 0))
    tears_falling(cry, R, 0.05, 0.5, 2)

    squeeze = Anim("squeezePopAni", 0.8)
    squeeze.add("body", "scale", (0, 1, 1, "ease"), (0.3, 1.16, 0.84, "ease"), (0.55, 0.94, 1.06, "ease"),
                (0.8, 1, 1))
    squeeze.add("body", "translate", (0, 0, 0, "ease"), (0.3, 0, -R * 0.12, "ease"), (0.8, 0, 0))
    squeeze.add("eyeL", "scale", (0, 1, 1, "ease"), (0.3, 1, 0.25, "ease"), (0.6, 1, 1))
    squeeze.add("eyeR", "scale", (0, 1, 1, "ease"), (0.3, 1, 0.25, "ease"), (0.6, 1, 1))
    face(squeeze, happy=False, open_=True)
    return [set_, kick, cry, squeeze]


def save_mascot_anims(R):
    """The freed mascot: its flight, landing, seat and moods."""
    landing = Anim("landingAni", 0.8)
    landing.add("root", "translate", (0, 0, R * 1.6, "ease-in"), (0.4, 0, 0, "step"), (0.8, 0, 0))
    landing.add("body", "scale", (0, 0.9, 1.1, "step"), (0.4, 0.9, 1.1, "ease-out"), (0.48, 1.22, 0.78, "ease"),
                (0.64, 0.95, 1.05, "ease"), (0.8, 1, 1))
    landing.add("armL", "rotate", (0, -120, "step"), (0.4, -120, "ease"), (0.7, 0))
    landing.add("armR", "rotate", (0, 120, "step"), (0.4, 120, "ease"), (0.7, 0))
    face(landing, happy=False, open_=True)

    land = Anim("landAni", 0.6)  # looping while it flies to its seat
    land.add("armL", "rotate", (0, -100, "ease"), (0.15, -150, "ease"), (0.3, -100, "ease"), (0.45, -150, "ease"),
             (0.6, -100))
    land.add("armR", "rotate", (0, 100, "ease"), (0.15, 150, "ease"), (0.3, 100, "ease"), (0.45, 150, "ease"),
             (0.6, 100))
    land.add("footL", "rotate", (0, 15, "ease"), (0.3, -15, "ease"), (0.6, 15))
    land.add("footR", "rotate", (0, -15, "ease"), (0.3, 15, "ease"), (0.6, -15))
    land.add("body", "translate", (0, 0, 0, "ease"), (0.3, 0, R * 0.1, "ease"), (0.6, 0, 0))
    face(land, happy=False, open_=True)

    sit = Anim("sitAni", 1.2)
    sit.add("body", "scale", (0, 1, 1, "ease"), (0.6, 1.03, 0.96, "ease"), (1.2, 1, 1))
    sit.add("body", "translate", (0, 0, 0, "ease"), (0.6, 0, -R * 0.04, "ease"), (1.2, 0, 0))
    blink(sit, 0.85)
    face(sit)

    see = Anim("seeAni", 1.0)
    for pupil in ("pupilL", "pupilR"):
        see.add(pupil, "translate", (0, 0, 0, "ease"), (0.2, -R * 0.08, 0, "ease"), (0.45, -R * 0.08, 0, "ease"),
                (0.65, R * 0.08, 0.4, "ease"), (0.9, R * 0.08, 0.4, "ease"), (1.0, 0, 0))
    see.add("face", "translate", (0, 0, 0, "ease"), (0.2, -R * 0.08, 0, "ease"), (0.45, -R * 0.08, 0, "ease"),
            (0.65, R * 0.08, 0, "ease"), (0.9, R * 0.08, 0, "ease"), (1.0, 0, 0))
    see.add("body", "rotate", (0, 0, "ease"), (0.2, 5, "ease"), (0.45, 5, "ease"), (0.65, -5, "ease"), (0.9, -5),
            (1.0, 0))
    face(see)

    happy = Anim("leftLittleHappyAni", 1.0)
    happy.add("root", "translate", (0, 0, 0, "ease"), (0.15, 0, -R * 0.1, "ease-out"), (0.45, 0, R * 0.7, "ease-in"),
              (0.72, 0, 0, "ease"), (1.0, 0, 0))
    happy.add("body", "scale", (0, 1, 1, "ease"), (0.15, 1.12, 0.88, "ease-out"), (0.3, 0.92, 1.08, "ease"),
              (0.72, 1.1, 0.9, "ease"), (0.86, 1, 1))
    happy.add("armL", "rotate", (0, 0, "ease"), (0.3, -140, "ease"), (0.6, -120, "ease"), (0.9, 0))
    happy.add("armR", "rotate", (0, 0, "ease"), (0.3, 140, "ease"), (0.6, 120, "ease"), (0.9, 0))
    for eye in ("eyeL", "eyeR"):
        happy.add(eye, "scale", (0, 1, 1, "ease"), (0.2, 1, 0.35, "ease"), (0.8, 1, 0.35, "ease"), (1.0, 1, 1))
    face(happy, happy=False, open_=True)

    cry1 = Anim("littleCryAni1_1", 0.8)
    face(cry1, happy=False, sad=True)
    cry1.add("body", "scale", (0, 1, 1, "ease"), (0.4, 1.04, 0.94), (0.8, 1.04, 0.94))
    for tear in ("tearL", "tearR"):
        cry1.add(tear, "opacity", (0, 0), (0.35, 0, "ease"), (0.6, 1))
    for eye in ("eyeL", "eyeR"):
        cry1.add(eye, "scale", (0, 1, 1, "ease"), (0.4, 1, 0.7), (0.8, 1, 0.7))
    cry1.add("armL", "rotate", (0, 0, "ease"), (0.5, 65))
    cry1.add("armR", "rotate", (0, 0, "ease"), (0.5, -65))

    cry2 = Anim("littleCryAni1_2", 1.0)  # looping sobs
    face(cry2, happy=False, sad=True)
    cry2.add("body", "scale", *[(i * 0.125, 1.04, 0.94 if i % 2 == 0 else 0.98, "ease") for i in range(9)])
    cry2.add("body", "translate", *[(i * 0.125, 0, 0 if i % 2 == 0 else R * 0.05, "ease") for i in range(9)])
    for eye in ("eyeL", "eyeR"):
        cry2.add(eye, "scale", (0, 1, 0.7))
    cry2.add("armL", "rotate", (0, 65, "ease"), (0.5, 75, "ease"), (1.0, 65))
    cry2.add("armR", "rotate", (0, -65, "ease"), (0.5, -75, "ease"), (1.0, -65))
    tears_falling(cry2, R, 0.0, 0.5, 2)

    cry3 = Anim("littleCryAni1_3", 0.8)  # a sniffle, then calm again
    face(cry3, happy=False, sad=True)
    cry3.add("mouthSad", "opacity", (0, 1), (0.5, 1, "ease"), (0.8, 0))
    cry3.add("mouthHappy", "opacity", (0, 0), (0.5, 0, "ease"), (0.8, 1))
    for tear in ("tearL", "tearR"):
        cry3.add(tear, "opacity", (0, 1, "ease"), (0.5, 0))
        cry3.add(tear, "translate", (0, 0, 0, "ease-in"), (0.5, 0, -R * 0.4))
    cry3.add("body", "translate", (0, 0, 0, "ease"), (0.15, 0, R * 0.08, "ease"), (0.3, 0, 0, "ease"),
             (0.45, 0, R * 0.06, "ease"), (0.6, 0, 0))
    return [landing, land, sit, see, happy, cry1, cry2, cry3]


# --- shells --------------------------------------------------------------------------------------

SHELL_R = 28.5
BUBBLE_KIND_COLOURS = {1: "1", 2: "2", 3: "3", 4: "4", 70: "70", 71: "71"}


def shell_anims():
    """How the shell gives way to the mascot inside; the glass in front moves with it."""
    set_ = Anim("setPopAni", 1.2).add("shell", "scale", (0, 1, 1, "ease"), (0.6, 1.03, 1.03, "ease"), (1.2, 1, 1))
    kick = Anim("kickPopAni", 1.0).add("shell", "scale", (0, 1, 1, "ease-out"), (0.25, 1.07, 0.95, "ease"),
                                       (0.5, 0.98, 1.02, "ease"), (0.75, 1, 1))
    kick.add("shell", "translate", (0, 0, 0, "ease-out"), (0.25, 1.5, 0.5, "ease"), (0.6, 0, 0))
    cry = Anim("cryPopAni", 1.2).add("shell", "rotate", *[(i * 0.1, (2 if i % 2 else -2) if 0 < i < 12 else 0)
                                                         for i in range(13)])
    squeeze = Anim("squeezePopAni", 0.8).add("shell", "scale", (0, 1, 1, "ease"), (0.3, 1.1, 0.92, "ease"),
                                             (0.55, 0.97, 1.04, "ease"), (0.8, 1, 1))
    return [set_, kick, cry, squeeze]


def write_shell(kind):
    bones = [bone("root"), bone("shell", "root")]
    slots = [{"name": "shell", "color": "#dfe9f5"}]  # the game gives it the bubble's colour
    parts = [
        dict(disc("shell", SHELL_R, "#ffffffc0", 0, shade=0.6), slot="shell"),
        disc("shell", SHELL_R - 1, "#ffffff00", 1, outline="#ffffff70", outlineWidth=1.5),
    ]
    write("hon_beautiful/hon_spirit/bubble_%d.skel" % kind, [60, 60], bones, parts, shell_anims(), slots)


def write_glass():
    bones = [bone("root"), bone("shell", "root")]
    parts = [
        disc("shell", SHELL_R, "#ffffff14", 0, shade=0),
        polygon("shell", arc(0, 0, SHELL_R - 3, SHELL_R - 3, 100, 170, 8) + arc(0, 0, SHELL_R - 8, SHELL_R - 9, 165, 105, 8),
                "#ffffffb0", 1, apex=[-15, 17], rim="#ffffff50"),
        disc("shell", 2.6, "#ffffffe0", 2, x=-9, y=20, shade=0),
        stroke("shell", arc(0, 0, SHELL_R - 4, SHELL_R - 4, -60, -20, 6), 2, "#ffffff60", 1),
    ]
    write("hon_beautiful/hon_spirit/skeletonBubble.skel", [60, 60], bones, parts, shell_anims())


def write_mascots():
    for n, colour in MASCOT_COLOURS.items():
        bones, parts = mascot_rig(colour, 14)
        write("hon_beautiful/hon_pity/bubble_tolbo_%d.skel" % n, [46, 52], bones, parts, pop_mascot_anims(14))
        bones, parts = mascot_rig(colour, 17)
        # The seat mascot stands on the origin's line, with its feet at the bottom of its cell.
        bones[0]["y"] = 2
        write("hon_beautiful/hon_data_aware/tolbo_save_%d.skel" % n, [50, 60], bones, parts, save_mascot_anims(17))


# --- board characters ----------------------------------------------------------------------------

def write_elves():
    skin, hat, tunic = "#ffd7b5", "#e53935", "#43a047"
    dark = "#3b2a2a"
    o = {"outline": dark, "outlineWidth": 1}
    bones = [bone("root"), bone("body", "root", y=-4), bone("head", "body", y=7), bone("hat", "head", y=4),
             bone("armL", "body", x=-5, y=1), bone("armR", "body", x=5, y=1), bone("eyeL", "head", x=-2.4, y=0.5),
             bone("eyeR", "head", x=2.4, y=0.5)]
    parts = [
        ellipse("body", 3, 2, "#5d4037", 0, x=-3, y=-7, **o),
        ellipse("body", 3, 2, "#5d4037", 0, x=3, y=-7, **o),
        ellipse("armL", 1.8, 3.5, tunic, 1, rotation=-30, y=-2, **o),
        ellipse("armR", 1.8, 3.5, tunic, 1, rotation=30, y=-2, **o),
        polygon("body", [(-6, -6), (6, -6), (4.5, 3), (-4.5, 3)], tunic, 2, **o),
        rect("body", 10, 2.2, "#ffca28", 3, y=-2, corner=1),
        polygon("head", [(-7, 1), (-11, 4), (-6.2, -1.5)], skin, 3, **o),
        polygon("head", [(7, 1), (11, 4), (6.2, -1.5)], skin, 3, **o),
        disc("head", 6.5, skin, 4, gloss="#ffffff70", **o),
        disc("eyeL", 1, "#2b2024", 5, shade=0),
        disc("eyeR", 1, "#2b2024", 5, shade=0),
        stroke("head", arc(0, -1, 2.4, 1.8, 200, 340, 5), 1, "#7a2e33", 5),
        ellipse("head", 1.4, 0.8, "#ff8a8099", 5, x=-4, y=-1.5, shade=0),
        ellipse("head", 1.4, 0.8, "#ff8a8099", 5, x=4, y=-1.5, shade=0),
        polygon("hat", [(-7, 0), (7, 0), (3, 8), (6, 13)], hat, 6, **o),
        rect("hat", 16, 3, WHITE, 7, corner=1.5, **o),
        disc("hat", 2.2, WHITE, 8, x=6, y=13, **o),
    ]
    idle = Anim("1_idle", 1.0)
    idle.add("body", "translate", (0, 0, 0, "ease"), (0.5, 0, 1.5, "ease"), (1.0, 0, 0))
    idle.add("hat", "rotate", (0, -4, "ease"), (0.5, 6, "ease"), (1.0, -4))
    blink(idle, 0.6)
    hit = Anim("2_hit", 0.5)
    hit.add("body", "scale", (0, 1, 1, "ease-out"), (0.1, 1.3, 0.7, "ease"), (0.25, 0.9, 1.15, "ease"), (0.5, 1, 1))
    hit.add("root", "color", (0, "#ffffff"), (0.05, "#ff9e80", "ease"), (0.35, "#ffffff"))
    hit.add("head", "rotate", *[(i * 0.05, (8 if i % 2 else -8) if i < 8 else 0) for i in range(11)])
    fly = Anim("animation", 0.8)  # on its way to a bubble
    fly.add("body", "translate", (0, 0, 0, "ease"), (0.4, 0, 3, "ease"), (0.8, 0, 0))
    fly.add("armL", "rotate", (0, -60, "ease"), (0.2, -130, "ease"), (0.4, -60, "ease"), (0.6, -130, "ease"),
            (0.8, -60))
    fly.add("armR", "rotate", (0, 60, "ease"), (0.2, 130, "ease"), (0.4, 60, "ease"), (0.6, 130, "ease"),
            (0.8, 60))
    fly.add("hat", "rotate", (0, 8, "ease"), (0.4, -8, "ease"), (0.8, 8))
    last = Anim("4_last", 0.4)  # strikes and vanishes
    last.add("root", "scale", (0, 1, 1, "ease-out"), (0.12, 1.35, 1.35, "ease-in"), (0.4, 0.1, 0.1))
    last.add("root", "rotate", (0, 0, "ease-in"), (0.4, 200))
    last.add("root", "opacity", (0, 1), (0.2, 1, "ease-in"), (0.4, 0))
    write("hon_beautiful/hon_exception_safe/elves.skel", [28, 32], bones, parts, [idle, hit, fly, last])


PIP_LAYOUT = {
    1: [(0, 0)], 2: [(-1, 1), (1, -1)], 3: [(-1, 1), (0, 0), (1, -1)], 4: [(-1, 1), (1, 1), (-1, -1), (1, -1)],
    5: [(-1, 1), (1, 1), (0, 0), (-1, -1), (1, -1)], 6: [(-1, 1), (1, 1), (-1, 0), (1, 0), (-1, -1), (1, -1)],
}
DICE_COLOURS = [("bule", "1", 1), ("red", "2", 2), ("yellow", "3", 3), ("green", "4", 4), ("perpul", "70", 5),
                ("cyan", "71", 6)]


def dice_rig(side, pip, pip_colour="#ffffff", body="#ffffff", outline="#00000060"):
    bones = [bone("root"), bone("spin", "root"), bone("face", "spin")]
    bones += [bone("pips%d" % n, "spin", opacity=1 if n == 1 else 0) for n in range(1, 7)]
    parts = [
        rect("face", side, side, body, 0, corner=side * 0.22, outline=outline, outlineWidth=1.5, gloss="#ffffff90",
             shade=0.35),
    ]
    step = side * 0.27
    for n, layout in PIP_LAYOUT.items():
        for gx, gy in layout:
            parts.append(disc("pips%d" % n, pip, pip_colour, 1, x=gx * step, y=gy * step, outline="#00000040",
                              outlineWidth=0.8, shade=0.2))
    return bones, parts


def show_face(anim, number, t=0):
    for n in range(1, 7):
        anim.add("pips%d" % n, "opacity", (t, 1 if n == number else 0))


def tumble(anim, faces, colour=None):
    """A roll: the die spins and squashes, its faces flicking past, and lands on the last face."""
    d = anim.duration
    anim.add("spin", "rotate", (0, 0, "ease-out"), (d * 0.8, 360, "ease"), (d, 360))
    anim.add("spin", "scale", (0, 1, 1, "ease-out"), (d * 0.25, 0.78, 0.86, "ease"), (d * 0.6, 1.12, 1.12, "ease"),
             (d, 1, 1))
    anim.add("spin", "translate", (0, 0, 0, "ease-out"), (d * 0.4, 0, 6, "ease-in"), (d * 0.75, 0, 0, "ease"),
             (d, 0, 0))
    slice_ = d * 0.7 / len(faces)
    for n in range(1, 7):
        rows = []
        for i, f in enumerate(faces):
            rows.append((i * slice_, 1 if f == n else 0, "step"))
        anim.add("pips%d" % n, "opacity", *rows)
    if colour:
        anim.add("face", "color", (0, colour))
    return anim


def write_dice():
    bones, parts = dice_rig(44, 4.3)
    anims = []
    for name, colour, face_number in DICE_COLOURS:
        faces = [((face_number + k * 2) % 6) + 1 for k in range(4)] + [face_number]
        anims.append(tumble(Anim(name, 0.8), faces, colour))
    for name, colour, face_number in DICE_COLOURS:
        still = Anim("static_" + name, 1.0)
        still.add("face", "color", (0, colour))
        still.add("spin", "scale", (0, 1, 1, "ease"), (0.5, 1.03, 1.03, "ease"), (1.0, 1, 1))
        show_face(still, face_number)
        anims.append(still)
    write("hon_beautiful/hon_nut/dice.skel", [40, 40], bones, parts, anims)



def write_cage():
    steel, dark = "#b0bec5", "#37474f"
    bones = [bone("root"), bone("cage", "root"), bone("door", "cage", x=-13), bone("glint", "cage", x=-16)]
    bar = {"outline": dark, "outlineWidth": 0.8}
    parts = [
        stroke("cage", arc(0, 0, 27, 27, 200, 340, 9), 3, steel, 0, **bar),
        stroke("cage", arc(0, 0, 27, 27, 20, 160, 9), 3, steel, 0, **bar),
        stroke("cage", [(13, -24), (13, 24)], 2.4, steel, 1, **bar),
        stroke("cage", [(0, -27), (0, 27)], 2.4, steel, 1, **bar),
        stroke("cage", [(-20, 0), (20, 0)], 2.0, steel, 1, **bar),
        disc("cage", 4, "#ffca28", 3, y=27, outline=dark, outlineWidth=1),
        stroke("door", [(0, -24), (0, 24)], 2.4, steel, 2, **bar),
        stroke("door", [(10, -25), (10, 25)], 2.4, steel, 2, **bar),
        stroke("door", [(0, 10), (10, 10)], 2.0, steel, 2, **bar),
        stroke("door", [(0, -10), (10, -10)], 2.0, steel, 2, **bar),
        stroke("glint", [(0, -18), (0, 18)], 1.6, "#ffffffc0", 4),
    ]

    def door(anim, open_):
        anim.add("door", "scale", (0, 0.15 if open_ else 1, 1))
        anim.add("door", "translate", (0, -10 if open_ else 0, 0))

    closed = Anim("oppen1", 1.0)
    door(closed, False)
    closed.add("glint", "translate", (0, 0, 0, "ease"), (0.7, 32, 0), (1.0, 32, 0))
    closed.add("glint", "opacity", (0, 0), (0.1, 1, "ease"), (0.6, 1), (0.7, 0))
    opened = Anim("oppen2", 1.0)
    opened.add("door", "scale", (0, 0.15, 1, "ease"), (0.5, 0.3, 1, "ease"), (1.0, 0.15, 1))
    opened.add("door", "translate", (0, -10, 0, "ease"), (0.5, -9, 0, "ease"), (1.0, -10, 0))
    opened.add("glint", "opacity", (0, 0))
    still_open = Anim("static_open", 1.0)
    door(still_open, True)
    still_open.add("glint", "opacity", (0, 0))
    still_closed = Anim("static_close", 1.0)
    door(still_closed, False)
    still_closed.add("glint", "opacity", (0, 0))
    write("hon_beautiful/hon_vendor/prop1.skel", [46, 46], bones, parts, [closed, opened, still_open, still_closed])


def rays(b, count, inner, outer, half_angle, colour, z, turn=0):
    out = []
    for i in range(count):
        a = math.radians(turn + 360.0 * i / count)
        h = math.radians(half_angle)
        base = (inner * math.cos(a), inner * math.sin(a))
        out.append(polygon(b, [base, (outer * math.cos(a - h), outer * math.sin(a - h)),
                               (outer * math.cos(a + h), outer * math.sin(a + h))],
                           colour, z, apex=[round(base[0], 2), round(base[1], 2)], rim=colour[:7] + "00"))
    return out


def glow(b, r, colour, z, **kw):
    return disc(b, r, colour, z, rim=colour[:7] + "00", shade=0, **kw)


def write_lights():
    # The board's win light: broad golden rays turning behind the win, a warm glow at their heart.
    bones = [bone("root"), bone("rays", "root"), bone("raysBack", "root", rotation=15), bone("glow", "root")]
    parts = rays("raysBack", 12, 10, 200, 5, "#fff59d80", 0) + rays("rays", 12, 10, 210, 7, "#ffd54fb0", 1)
    parts.append(glow("glow", 120, "#fff8e1c0", 2))
    win = Anim("animation", 1.5)
    win.add("rays", "rotate", (0, 0), (1.5, 30))
    win.add("raysBack", "rotate", (0, 0), (1.5, -30))
    win.add("glow", "scale", (0, 1, 1, "ease"), (0.75, 1.12, 1.12, "ease"), (1.5, 1, 1))
    win.add("root", "opacity", (0, 0.85, "ease"), (0.75, 1, "ease"), (1.5, 0.85))
    write("hon_beautiful/hon_right/in_the_game_win_light.skel", [420, 320], bones, parts, [win])

    # The three-star light on the won card: rays slowly turning, twinkles around them. The card places
    # the skeleton at (90, 429), near its lower left; the root bone carries the light from there to
    # behind the middle star, so it shines from the stars and stays on the card.
    bones = [bone("root", x=210, y=111), bone("rays", "root"), bone("raysBack", "root", rotation=11.25), bone("glow", "root")]
    twinkles = [(-70, 45), (75, 35), (-45, -60), (60, -55), (0, 80)]
    bones += [bone("twinkle%d" % i, "root", x=x, y=y) for i, (x, y) in enumerate(twinkles)]
    parts = rays("raysBack", 16, 12, 115, 4, "#fffde780", 0) + rays("rays", 16, 12, 125, 6, "#ffe082c0", 1)
    parts.append(glow("glow", 70, "#fffde7d0", 2))
    for i in range(len(twinkles)):
        parts.append(polygon("twinkle%d" % i, star(0, 0, 9, 2.5, 4), "#ffffff", 3, rim="#fff59d"))
    light = Anim("animation", 2.0)
    light.add("rays", "rotate", (0, 0), (2.0, 22.5))
    light.add("raysBack", "rotate", (0, 0), (2.0, -22.5))
    light.add("glow", "scale", (0, 1, 1, "ease"), (1.0, 1.1, 1.1, "ease"), (2.0, 1, 1))
    for i in range(len(twinkles)):
        t = 0.4 * i
        light.add("twinkle%d" % i, "scale", (0, 0.2, 0.2), (t, 0.2, 0.2, "ease-out"), (t + 0.3, 1.2, 1.2, "ease-in"),
                  (t + 0.7, 0.2, 0.2), (2.0, 0.2, 0.2))
        light.add("twinkle%d" % i, "opacity", (0, 0), (t, 0, "ease-out"), (t + 0.3, 1, "ease-in"), (t + 0.7, 0),
                  (2.0, 0))
    write("hon_beautiful/hon_queue/star_win_light.skel", [250, 250], bones, parts, [light])


def write_big_clear():
    # The celebration of a clear of twenty or more: a burst of golden rays behind a large star that
    # pops up, swells and settles, with sparkles flying out around it.
    bones = [bone("root", x=250, y=200), bone("rays", "root"), bone("raysBack", "root", rotation=7.5),
             bone("glow", "root"), bone("star", "root")]
    sparks = [(-150, 60), (150, 70), (-120, -90), (130, -80), (0, 150), (-40, -140), (60, 130)]
    bones += [bone("spark%d" % i, "root") for i in range(len(sparks))]
    parts = rays("raysBack", 24, 20, 190, 3, "#fff59d90", 0) + rays("rays", 24, 20, 210, 4, "#ffca28c0", 1)
    parts.append(glow("glow", 110, "#fffde7d0", 2))
    parts.append(polygon("star", star(0, 0, 80, 34, 5), "#ffc107", 3, rim="#ff8f00"))
    parts.append(polygon("star", star(0, 4, 52, 22, 5), "#ffe082", 4))
    for i in range(len(sparks)):
        parts.append(polygon("spark%d" % i, star(0, 0, 14, 4, 4), "#ffffff", 5, rim="#fff59d"))
    burst = Anim("animation", 2.4)
    burst.add("rays", "rotate", (0, 0), (2.4, 30))
    burst.add("raysBack", "rotate", (0, 0), (2.4, -30))
    burst.add("rays", "scale", (0, 0.2, 0.2, "ease-out"), (0.4, 1.1, 1.1), (2.0, 1, 1), (2.4, 0.6, 0.6))
    burst.add("raysBack", "scale", (0, 0.2, 0.2, "ease-out"), (0.5, 1.15, 1.15), (2.0, 1, 1), (2.4, 0.6, 0.6))
    burst.add("glow", "scale", (0, 0.3, 0.3, "ease-out"), (0.4, 1.2, 1.2, "ease"), (1.2, 1, 1, "ease"),
              (2.4, 0.8, 0.8))
    burst.add("star", "scale", (0, 0, 0, "ease-out"), (0.3, 1.3, 1.3, "ease-in"), (0.5, 1, 1, "ease"),
              (1.4, 1.08, 1.08, "ease"), (2.0, 1, 1), (2.4, 0.2, 0.2))
    burst.add("star", "rotate", (0, -30, "ease-out"), (0.5, 0), (2.4, 0))
    for i, (x, y) in enumerate(sparks):
        t = 0.15 + 0.05 * i
        burst.add("spark%d" % i, "translate", (0, 0, 0), (t, 0, 0, "ease-out"), (t + 0.8, x, y), (2.4, x * 1.2, y * 1.2))
        burst.add("spark%d" % i, "opacity", (0, 0), (t, 1), (t + 1.2, 1), (t + 1.6, 0), (2.4, 0))
    for b in ("rays", "raysBack", "glow"):
        burst.add(b, "opacity", (0, 0), (0.2, 1), (2.0, 1), (2.4, 0))
    write("hon_beautiful/hon_queue/big_clear.skel", [500, 400], bones, parts, [burst])


def write_ribbon():
    red, dark, gold = "#e53935", "#8e1c1c", "#ffca28"
    bones = [bone("root"), bone("band", "root"), bone("tailL", "band", x=-44, y=-6), bone("tailR", "band", x=44, y=-6)]
    sparkles = [(-50, 22), (0, 26), (48, 20), (-28, -24), (30, -24)]
    bones += [bone("sparkle%d" % i, "root", x=x, y=y) for i, (x, y) in enumerate(sparkles)]
    o = {"outline": dark, "outlineWidth": 1.4}
    parts = [
        polygon("tailL", [(8, 9), (8, -9), (-22, -9), (-14, 0), (-22, 9)], shade(red, -0.25), 0, **o),
        polygon("tailR", [(-8, 9), (-8, -9), (22, -9), (14, 0), (22, 9)], shade(red, -0.25), 0, **o),
        rect("band", 96, 26, red, 1, corner=6, gloss="#ffffff70", **o),
        rect("band", 86, 3, gold, 2, y=8, corner=1.5),
        rect("band", 86, 3, gold, 2, y=-8, corner=1.5),
        polygon("band", star(0, 0, 9, 4), gold, 3, outline="#b8860b", outlineWidth=1),
    ]
    for i in range(len(sparkles)):
        parts.append(polygon("sparkle%d" % i, star(0, 0, 6, 1.6, 4), "#fff9c4", 4))
    wave = Anim("animation", 1.0)
    wave.add("band", "rotate", (0, -3, "ease"), (0.5, 3, "ease"), (1.0, -3))
    wave.add("band", "scale", (0, 1, 1, "ease"), (0.25, 1.04, 0.96, "ease"), (0.5, 1, 1, "ease"),
             (0.75, 1.04, 0.96, "ease"), (1.0, 1, 1))
    wave.add("tailL", "rotate", (0, 8, "ease"), (0.5, -8, "ease"), (1.0, 8))
    wave.add("tailR", "rotate", (0, -8, "ease"), (0.5, 8, "ease"), (1.0, -8))
    for i in range(len(sparkles)):
        t = 0.2 * i
        wave.add("sparkle%d" % i, "scale", (0, 0.1, 0.1), (t, 0.1, 0.1, "ease-out"), (t + 0.2, 1.2, 1.2, "ease-in"),
                 (t + 0.45, 0.1, 0.1), (1.0, 0.1, 0.1))
        wave.add("sparkle%d" % i, "rotate", (0, 0), (1.0, 90))
    write("hon_beautiful/hon_preprocessor/ribbon.skel", [120, 60], bones, parts, [wave])


def finger_rig():
    """A hand pointing down with its fingertip on the origin."""
    skin, line, cuff = "#ffe0c8", "#8d5a3c", "#42a5f5"
    o = {"outline": line, "outlineWidth": 1.6}
    bones = [bone("root"), bone("hand", "root"), bone("ring", "root", opacity=0)]
    parts = [
        disc("ring", 18, "#ffffff00", 0, outline="#ffffffd0", outlineWidth=3),
        glow("ring", 16, "#ffffff60", 0),
        rect("hand", 30, 10, cuff, 1, y=58, corner=3, outline="#1565c0", outlineWidth=1.4),
        rect("hand", 28, 24, skin, 2, y=40, corner=9, **o),
        ellipse("hand", 5, 9, skin, 3, x=-14, y=36, rotation=-30, **o),
        rect("hand", 12, 34, skin, 4, y=17, corner=6, gloss="#ffffff80", **o),
        rect("hand", 7, 6, "#ffc1b0", 5, y=5.5, corner=3, shade=0),
        stroke("hand", [(4, 36), (11, 36)], 1.2, line, 5),
        stroke("hand", [(4, 42), (11, 42)], 1.2, line, 5),
    ]
    tap = Anim("animation", 1.2, events=[])
    tap.add("hand", "translate", (0, 0, 14, "ease"), (0.35, 0, 0, "ease-out"), (0.5, 0, -1.5, "ease"),
            (0.85, 0, 14, "ease"), (1.2, 0, 14))
    tap.add("hand", "scale", (0, 1, 1), (0.35, 1, 1, "ease-out"), (0.45, 1.04, 0.93, "ease"), (0.6, 1, 1))
    tap.add("ring", "scale", (0, 0.3, 0.3), (0.38, 0.3, 0.3, "ease-out"), (0.9, 1.4, 1.4), (1.2, 1.4, 1.4))
    tap.add("ring", "opacity", (0, 0), (0.38, 0, "step"), (0.4, 1, "ease-in"), (0.9, 0), (1.2, 0))
    return bones, parts, [tap]


def write_fingers():
    bones, parts, anims = finger_rig()
    write("hon_beautiful/hon_side/dq_doily_beenies.skel", [60, 80], bones, parts, anims)
    write("hon_beautiful/hon_refresh/dq_doily_floord.skel", [60, 80], bones, parts, anims)


# --- the villa ---------------------------------------------------------------------------------

def write_pet():
    """The villa's pet: the mascot as a cat, with ears, whiskers and a tail."""
    R = 42
    colour = "#ffcc80"
    dark = shade(colour, -0.55)
    bones, parts = mascot_rig(colour, R)
    bones[0]["y"] = R * 0.9  # stands on the node's origin
    bones += [bone("earL", "body", x=-R * 0.55, y=R * 0.72, rotation=15),
              bone("earR", "body", x=R * 0.55, y=R * 0.72, rotation=-15),
              bone("tail", "root", x=R * 0.85, y=-R * 0.55)]
    o = {"outline": dark, "outlineWidth": 2}
    parts = [p for p in parts if p["bone"] != "antenna"]
    parts += [
        polygon("earL", [(-R * 0.28, -R * 0.1), (R * 0.28, -R * 0.1), (0, R * 0.45)], colour, 1, **o),
        polygon("earL", [(-R * 0.15, 0), (R * 0.15, 0), (0, R * 0.3)], "#ffab91", 1.5),
        polygon("earR", [(-R * 0.28, -R * 0.1), (R * 0.28, -R * 0.1), (0, R * 0.45)], colour, 1, **o),
        polygon("earR", [(-R * 0.15, 0), (R * 0.15, 0), (0, R * 0.3)], "#ffab91", 1.5),
        stroke("tail", [(0, 0), (R * 0.3, R * 0.1), (R * 0.45, R * 0.4), (R * 0.35, R * 0.7)], R * 0.16, colour, 0.5,
               **o),
        stroke("face", [(-R * 0.55, -R * 0.2), (-R * 0.95, -R * 0.12)], 1.2, dark, 6),
        stroke("face", [(-R * 0.55, -R * 0.3), (-R * 0.95, -R * 0.36)], 1.2, dark, 6),
        stroke("face", [(R * 0.55, -R * 0.2), (R * 0.95, -R * 0.12)], 1.2, dark, 6),
        stroke("face", [(R * 0.55, -R * 0.3), (R * 0.95, -R * 0.36)], 1.2, dark, 6),
        ellipse("face", R * 0.07, R * 0.05, "#e57373", 6.5, y=-R * 0.17, shade=0),
    ]
    idle1 = Anim("idle1", 2.0)
    idle1.add("body", "scale", (0, 1, 1, "ease"), (1.0, 1.03, 0.97, "ease"), (2.0, 1, 1))
    idle1.add("tail", "rotate", (0, 0, "ease"), (1.0, 12, "ease"), (2.0, 0))
    blink(idle1, 1.3)
    face(idle1)
    idle2 = Anim("idle2", 3.0)  # looks about
    for pupil in ("pupilL", "pupilR"):
        idle2.add(pupil, "translate", (0, 0, 0, "ease"), (0.5, -R * 0.08, 0, "ease"), (1.3, -R * 0.08, 0, "ease"),
                  (1.8, R * 0.08, 0, "ease"), (2.6, R * 0.08, 0, "ease"), (3.0, 0, 0))
    idle2.add("earL", "rotate", (0, 0), (1.8, 0, "ease"), (2.0, 12, "ease"), (2.2, 0))
    idle2.add("tail", "rotate", (0, 0, "ease"), (0.75, 20, "ease"), (1.5, -5, "ease"), (2.25, 20, "ease"), (3.0, 0))
    face(idle2)
    idle3 = Anim("idle3", 3.0)  # a stretch and a yawn
    idle3.add("body", "scale", (0, 1, 1, "ease"), (0.8, 0.94, 1.1, "ease"), (1.8, 0.94, 1.1, "ease"), (2.4, 1, 1))
    idle3.add("armL", "rotate", (0, 0, "ease"), (0.8, -150, "ease"), (1.8, -150, "ease"), (2.4, 0))
    idle3.add("armR", "rotate", (0, 0, "ease"), (0.8, 150, "ease"), (1.8, 150, "ease"), (2.4, 0))
    idle3.add("mouthOpen", "opacity", (0, 0), (0.7, 0, "ease"), (0.9, 1), (1.8, 1, "ease"), (2.0, 0))
    idle3.add("mouthHappy", "opacity", (0, 1), (0.7, 1, "ease"), (0.9, 0), (1.8, 0, "ease"), (2.0, 1))
    idle3.add("mouthSad", "opacity", (0, 0))
    for eye in ("eyeL", "eyeR"):
        idle3.add(eye, "scale", (0, 1, 1, "ease"), (0.8, 1, 0.15, "ease"), (1.8, 1, 0.15, "ease"), (2.1, 1, 1))
    dance = Anim("dance", 1.53333)
    q = 1.53333 / 4
    dance.add("root", "translate", (0, 0, 0, "ease-out"), (q, -R * 0.2, R * 0.25, "ease-in"), (2 * q, 0, 0, "ease-out"),
              (3 * q, R * 0.2, R * 0.25, "ease-in"), (4 * q, 0, 0))
    dance.add("body", "rotate", (0, 0, "ease"), (q, 10, "ease"), (2 * q, 0, "ease"), (3 * q, -10, "ease"), (4 * q, 0))
    dance.add("armL", "rotate", (0, -40, "ease"), (q, -150, "ease"), (2 * q, -40, "ease"), (3 * q, -150, "ease"),
              (4 * q, -40))
    dance.add("armR", "rotate", (0, 40, "ease"), (q, 150, "ease"), (2 * q, 40, "ease"), (3 * q, 150, "ease"),
              (4 * q, 40))
    dance.add("tail", "rotate", (0, 0, "ease"), (q, 25, "ease"), (2 * q, 0, "ease"), (3 * q, -15, "ease"), (4 * q, 0))
    face(dance, happy=False, open_=True)
    smile = Anim("smile", 1.333333)
    for eye in ("eyeL", "eyeR"):
        smile.add(eye, "scale", (0, 1, 1, "ease"), (0.2, 1, 0.3, "ease"), (1.1, 1, 0.3, "ease"), (1.333333, 1, 1))
    smile.add("body", "scale", (0, 1, 1, "ease"), (0.25, 1.06, 0.95, "ease"), (0.5, 1, 1))
    smile.add("face", "rotate", (0, 0, "ease"), (0.4, 8, "ease"), (0.9, 8, "ease"), (1.333333, 0))
    smile.add("earR", "rotate", (0, 0), (0.5, 0, "ease"), (0.65, -15, "ease"), (0.8, 0))
    face(smile, happy=False, open_=True)
    write("hon_beautiful/hon_toronto/tolbo_pet.skel", [130, 200], bones, parts, [idle1, idle2, idle3, dance, smile])


def write_lock():
    gold, dark, steel = "#ffc107", "#8d6e00", "#b0bec5"
    bones = [bone("root"), bone("body", "root"), bone("shackle", "body", x=-14, y=14)]
    o = {"outline": dark, "outlineWidth": 2}
    parts = [
        stroke("shackle", arc(14, 4, 14, 16, 180, 0, 11), 6.5, steel, 0, outline="#546e7a", outlineWidth=1.4),
        rect("body", 52, 40, gold, 1, y=-4, corner=8, gloss="#ffffffa0", **o),
        disc("body", 5.5, "#5d4037", 2, y=-1, shade=0),
        polygon("body", [(-3, -2), (3, -2), (4.5, -15), (-4.5, -15)], "#5d4037", 2),
    ]
    unlock = Anim("animation", 1.2)
    unlock.add("body", "rotate", (0, 0), (0.05, -9, "ease"), (0.15, 9, "ease"), (0.25, -7, "ease"), (0.35, 5, "ease"),
               (0.45, 0))
    unlock.add("shackle", "translate", (0, 0, 0), (0.45, 0, 0, "ease-out"), (0.6, 0, 10))
    unlock.add("shackle", "rotate", (0, 0), (0.55, 0, "ease-out"), (0.75, 35))
    unlock.add("root", "scale", (0, 1, 1), (0.75, 1, 1, "ease-in"), (1.2, 1.4, 1.4))
    unlock.add("root", "opacity", (0, 1), (0.8, 1, "ease-in"), (1.2, 0))
    write("hon_beautiful/hon_hierarchy/building_lock.skel", [70, 80], bones, parts, [unlock])


# --- the events ----------------------------------------------------------------------------------

def write_chest(path, colour):
    """A treasure chest: it rests, wobbles when full, bursts open and shows its load."""
    dark, gold = shade(colour, -0.5), "#ffca28"
    o = {"outline": dark, "outlineWidth": 2.5}
    bones = [bone("root"), bone("chest", "root"), bone("lid", "chest", x=-62, y=22), bone("glow", "chest", y=30, opacity=0)]
    parts = [
        glow("glow", 110, "#fff59de0", 0),
        *rays("glow", 12, 20, 150, 6, "#fff59dc0", 0),
        rect("chest", 124, 70, colour, 1, y=-14, corner=10, gloss="#ffffff60", **o),
        rect("chest", 124, 10, gold, 2, y=12, corner=3, outline="#b8860b", outlineWidth=1.5),
        rect("chest", 14, 70, gold, 2, x=-40, y=-14, corner=3, outline="#b8860b", outlineWidth=1.5),
        rect("chest", 14, 70, gold, 2, x=40, y=-14, corner=3, outline="#b8860b", outlineWidth=1.5),
        rect("lid", 128, 38, shade(colour, 0.1), 3, x=62, y=17, corner=16, gloss="#ffffff70", **o),
        rect("lid", 14, 38, gold, 4, x=22, y=17, corner=3, outline="#b8860b", outlineWidth=1.5),
        rect("lid", 14, 38, gold, 4, x=102, y=17, corner=3, outline="#b8860b", outlineWidth=1.5),
        rect("chest", 20, 24, gold, 5, y=4, corner=5, outline="#b8860b", outlineWidth=1.5),
        disc("chest", 3.5, "#5d4037", 6, y=6, shade=0),
    ]
    idle = Anim("idle", 2.0).add("chest", "scale", (0, 1, 1, "ease"), (1.0, 1.02, 0.98, "ease"), (2.0, 1, 1))
    standby = Anim("standby", 1.0)
    standby.add("chest", "rotate", *[(i * 0.08, (4 if i % 2 else -4) if 0 < i < 6 else 0) for i in range(7)] + [(1.0, 0)])
    standby.add("lid", "rotate", (0, 0), (0.1, 0, "ease-out"), (0.2, 8, "ease-in"), (0.3, 0), (1.0, 0))
    standby.add("glow", "opacity", (0, 0.2, "ease"), (0.5, 0.6, "ease"), (1.0, 0.2))
    init = Anim("init", 0.8)
    init.add("root", "scale", (0, 0.2, 0.2, "ease-out"), (0.35, 1.15, 0.9, "ease"), (0.55, 0.95, 1.05, "ease"), (0.8, 1, 1))
    init.add("root", "translate", (0, 0, 200, "ease-in"), (0.35, 0, 0), (0.8, 0, 0))
    open1 = Anim("oppen1", 0.7)
    open1.add("chest", "scale", (0, 1, 1, "ease"), (0.25, 1.1, 0.85, "ease-out"), (0.45, 0.95, 1.08, "ease"), (0.7, 1, 1))
    open1.add("lid", "rotate", (0, 0), (0.25, 0, "ease-out"), (0.5, 70))
    open1.add("glow", "opacity", (0, 0), (0.25, 0, "ease-out"), (0.5, 1))
    open2 = Anim("oppen2", 0.76667)
    open2.add("lid", "rotate", (0, 70, "ease"), (0.35, 62, "ease"), (0.76667, 70))
    open2.add("chest", "scale", (0, 1, 1, "ease-out"), (0.15, 1.06, 0.94, "ease"), (0.4, 1, 1))
    open2.add("glow", "opacity", (0, 1))
    open2.add("glow", "scale", (0, 1, 1, "ease-out"), (0.2, 1.2, 1.2, "ease"), (0.76667, 1, 1))
    box = Anim("box", 2.0)
    box.add("lid", "rotate", (0, 70))
    box.add("glow", "opacity", (0, 0.7, "ease"), (1.0, 1, "ease"), (2.0, 0.7))
    box.add("glow", "rotate", (0, 0), (2.0, 30))
    # The hop the chest-opening popup plays before the player may open it.
    hop = Anim("whereabouts", 0.9)
    hop.add("root", "translate", (0, 0, 0, "ease-out"), (0.25, 0, 40, "ease-in"), (0.5, 0, 0), (0.9, 0, 0))
    hop.add("root", "scale", (0, 1, 1), (0.5, 1, 1, "ease"), (0.6, 1.12, 0.88, "ease"), (0.75, 0.96, 1.04, "ease"), (0.9, 1, 1))
    write(path, [180, 160], bones, parts, [idle, standby, init, open1, open2, box, hop])


def write_curtain(path, colour):
    """A stage curtain of two drapes and a valance; it sways, then draws aside."""
    dark = shade(colour, -0.45)
    o = {"outline": dark, "outlineWidth": 2}
    bones = [bone("root"), bone("left", "root", x=-180, y=150), bone("right", "root", x=180, y=150),
             bone("valance", "root", y=160)]
    parts = []
    for side, sign in (("left", 1), ("right", -1)):
        for k in range(4):
            x = sign * (-150 + k * 50) * -1
            parts.append(rect(side, 56, 330, shade(colour, -0.08 * (k % 2)), 1 + k * 0.1, x=sign * (k * 44 - 60) * 1.0,
                              y=-165, corner=20, shade=0.35, **o))
    parts.append(rect("valance", 400, 50, shade(colour, 0.1), 3, corner=12, gloss="#ffffff50", **o))
    for k in range(7):
        parts.append(disc("valance", 14, shade(colour, 0.1), 2.5, x=-180 + k * 60, y=-26, **o))
    parts.append(rect("valance", 400, 8, "#ffca28", 4, y=-20, corner=3))
    idle = Anim("idle", 3.0)
    idle.add("left", "rotate", (0, 0, "ease"), (1.5, 1.5, "ease"), (3.0, 0))
    idle.add("right", "rotate", (0, 0, "ease"), (1.5, -1.5, "ease"), (3.0, 0))
    open_ = Anim("open", 1.2)
    open_.add("left", "scale", (0, 1, 1, "ease-in"), (1.2, 0.25, 1))
    open_.add("left", "translate", (0, 0, 0, "ease-in"), (1.2, -110, 0))
    open_.add("right", "scale", (0, 1, 1, "ease-in"), (1.2, 0.25, 1))
    open_.add("right", "translate", (0, 0, 0, "ease-in"), (1.2, 110, 0))
    write(path, [400, 340], bones, parts, [idle, open_])


def write_white_dice():
    bones, parts = dice_rig(60, 6, pip_colour="#37474f", outline="#90a4ae")
    anims = []
    for n in range(1, 7):
        faces = [((n + k * 3) % 6) + 1 for k in range(5)] + [n]
        anims.append(tumble(Anim("dice_throw%d" % n, 1.0), faces))
        anims[-1].add("root", "translate", (0, 0, 80, "ease-in"), (0.45, 0, 0, "ease-out"), (0.65, 0, 18, "ease-in"),
                      (0.85, 0, 0), (1.0, 0, 0))
    write("hon_beautiful/hon_schoolboy/dice_white.skel", [70, 70], bones, parts, anims)


def write_event_lights():
    # A light sweeping over a banner once.
    bones = [bone("root"), bone("beam", "root", x=-300, rotation=-20)]
    parts = [rect("beam", 60, 220, "#ffffff90", 0, shade=0), rect("beam", 26, 220, "#ffffffc0", 1, x=30, shade=0)]
    sweep = Anim("animation", 1.0)
    sweep.add("beam", "translate", (0, 0, 0, "ease"), (1.0, 600, 0))
    sweep.add("beam", "opacity", (0, 0), (0.15, 1), (0.85, 1), (1.0, 0))
    write("hon_beautiful/hon_file/sweep_light.skel", [600, 220], bones, parts, [sweep])

    def frame_light(path, w, h, colour):
        """A glowing frame around a square slot, pulsing, with a spark running round it."""
        bones = [bone("root"), bone("frame", "root"), bone("spark", "root", x=-w / 2, y=h / 2)]
        parts = [rect("frame", w, h, colour[:7] + "00", 0, corner=12, outline=colour, outlineWidth=5),
                 rect("frame", w + 8, h + 8, colour[:7] + "00", 0, corner=16, outline=colour[:7] + "60", outlineWidth=4),
                 polygon("spark", star(0, 0, 10, 2.5, 4), "#ffffff", 1, rim=colour[:7])]
        light = Anim("animation", 1.6)
        light.add("frame", "opacity", (0, 0.55, "ease"), (0.8, 1, "ease"), (1.6, 0.55))
        light.add("spark", "translate", (0, 0, 0), (0.4, w, 0), (0.8, w, -h), (1.2, 0, -h), (1.6, 0, 0))
        light.add("spark", "rotate", (0, 0), (1.6, 360))
        write(path, [w + 20, h + 20], bones, parts, [light])

    frame_light("hon_beautiful/hon_guess/edging_light_blue/edging_light_blue.skel", 110, 110, "#4fc3f7e0")
    frame_light("hon_beautiful/hon_guess/edging_light_yellow/edging_light_yellow.skel", 110, 110, "#ffd54fe0")
    frame_light("hon_beautiful/hon_guess/Cross_light_square/Cross_light_square.skel", 220, 70, "#ffe082e0")

    # A cross-shaped twinkle over an icon.
    bones = [bone("root"), bone("cross", "root")]
    parts = [polygon("cross", star(0, 0, 60, 6, 4), "#fffde7d0", 1, rim="#fff59d00"), glow("cross", 22, "#ffffffc0", 2)]
    icon = Anim("animation", 1.4)
    icon.add("cross", "scale", (0, 0.3, 0.3, "ease-out"), (0.4, 1, 1, "ease-in"), (0.9, 0.3, 0.3), (1.4, 0.3, 0.3))
    icon.add("cross", "rotate", (0, 0), (1.4, 45))
    icon.add("cross", "opacity", (0, 0), (0.2, 1), (0.8, 1, "ease"), (1.0, 0), (1.4, 0))
    write("hon_beautiful/hon_guess/Cross_light_icon/Cross_light_icon.skel", [120, 120], bones, parts, [icon])


def write_jackpot():
    # The jackpot's burst of rays and coins behind the prize.
    bones = [bone("root"), bone("rays", "root"), bone("glow", "root")]
    coins = [(-120, 80), (110, 95), (-80, -90), (95, -70), (0, 140), (-150, -10), (150, 10)]
    bones += [bone("coin%d" % i, "root") for i in range(len(coins))]
    parts = rays("rays", 18, 20, 260, 5, "#ffe082c0", 0) + [glow("glow", 150, "#fff8e1d0", 1)]
    for i in range(len(coins)):
        parts.append(disc("coin%d" % i, 14, "#ffc107", 2, outline="#b8860b", outlineWidth=2, gloss="#ffffffa0"))
        parts.append(rect("coin%d" % i, 4, 12, "#b8860b", 3, corner=2, shade=0))
    anim = Anim("animation", 2.0)
    anim.add("root", "scale", (0, 0.2, 0.2, "ease-out"), (0.4, 1.1, 1.1, "ease"), (0.6, 1, 1))
    anim.add("rays", "rotate", (0, 0), (2.0, 40))
    anim.add("root", "opacity", (0, 1), (1.6, 1, "ease"), (2.0, 0))
    for i, (x, y) in enumerate(coins):
        anim.add("coin%d" % i, "translate", (0, 0, 0, "ease-out"), (0.6, x, y, "ease-in"), (2.0, x * 1.1, y - 60))
        anim.add("coin%d" % i, "scale", (0, 1, 1, "ease"), (0.5 + 0.05 * i, 0.3, 1, "ease"), (0.8 + 0.05 * i, 1, 1))
    write("hon_beautiful/hon_hand/jackpot.skel", [520, 520], bones, parts, [anim])

    # The prize box popping up.
    bones = [bone("root"), bone("box", "root"), bone("lid", "box", y=28), bone("bow", "lid", y=12)]
    o = {"outline": "#6a1b9a", "outlineWidth": 2}
    parts = [
        rect("box", 90, 60, "#ab47bc", 0, corner=8, gloss="#ffffff50", **o),
        rect("box", 16, 60, "#ffca28", 1, corner=3),
        rect("lid", 100, 22, "#ba68c8", 2, corner=8, gloss="#ffffff60", **o),
        rect("lid", 16, 22, "#ffca28", 3, corner=3),
        ellipse("bow", 16, 10, "#ffca28", 4, x=-14, rotation=20, outline="#b8860b", outlineWidth=1.5),
        ellipse("bow", 16, 10, "#ffca28", 4, x=14, rotation=-20, outline="#b8860b", outlineWidth=1.5),
        disc("bow", 6, "#ffb300", 5, outline="#b8860b", outlineWidth=1.5),
    ]
    show_up = Anim("box_show_up", 0.8)
    show_up.add("root", "scale", (0, 0, 0, "ease-out"), (0.35, 1.2, 1.2, "ease"), (0.55, 0.92, 0.92, "ease"), (0.8, 1, 1))
    show_up.add("lid", "translate", (0, 0, 0), (0.35, 0, 0, "ease-out"), (0.5, 0, 8, "ease-in"), (0.65, 0, 0))
    write("hon_beautiful/hon_unique/jackpot_box.skel", [110, 100], bones, parts, [show_up])

    # The film button's little camera, blinking its light while a video is ready.
    bones = [bone("root"), bone("cam", "root"), bone("lamp", "cam", x=-18, y=14)]
    parts = [
        rect("cam", 60, 40, "#42a5f5", 0, corner=8, outline="#0d47a1", outlineWidth=2, gloss="#ffffff60"),
        polygon("cam", [(30, 0), (48, 14), (48, -14)], "#1e88e5", 1, outline="#0d47a1", outlineWidth=2),
        polygon("cam", [(-8, 10), (12, 0), (-8, -10)], WHITE, 2),
        disc("lamp", 4, "#ef5350", 3, shade=0),
    ]
    video = Anim("animation", 1.0)
    video.add("cam", "scale", (0, 1, 1, "ease"), (0.5, 1.06, 1.06, "ease"), (1.0, 1, 1))
    video.add("lamp", "opacity", (0, 1), (0.5, 1, "step"), (0.51, 0.2), (1.0, 0.2, "step"))
    write("hon_beautiful/hon_filter/ADvideo.skel", [100, 60], bones, parts, [video])


def write_event_mascot():
    """The mascot waving from a popup."""
    bones, parts = mascot_rig(MASCOT_COLOURS[1], 40)
    bones[0]["y"] = 40
    wave = Anim("animation", 1.6)
    wave.add("armR", "rotate", (0, 120, "ease"), (0.2, 150, "ease"), (0.4, 110, "ease"), (0.6, 150, "ease"),
             (0.8, 120, "ease"), (1.6, 120))
    wave.add("armL", "rotate", (0, 0, "ease"), (0.8, -10, "ease"), (1.6, 0))
    wave.add("body", "translate", (0, 0, 0, "ease"), (0.8, 0, 4, "ease"), (1.6, 0, 0))
    wave.add("body", "rotate", (0, 0, "ease"), (0.4, -4, "ease"), (0.8, 0), (1.6, 0))
    blink(wave, 1.2)
    face(wave, happy=False, open_=True)
    write("hon_beautiful/hon_taxi/wic_ueo_zhida0.skel", [100, 100], bones, parts, [wave])


def write_flower():
    """The daily flower in eight stages, and its growth from each stage to the next."""
    bones = [bone("root"), bone("pot", "root"), bone("stem", "root", y=30), bone("bud", "stem")]
    bones += [bone("leaf%d" % i, "stem", x=(-1) ** i * 6, y=0) for i in range(3)]
    bones += [bone("petal%d" % i, "bud", rotation=i * 60) for i in range(6)]
    o = {"outline": "#5d4037", "outlineWidth": 2}
    parts = [
        polygon("pot", [(-40, 30), (40, 30), (30, -20), (-30, -20)], "#d84315", 0, **o),
        rect("pot", 92, 14, "#ff7043", 1, y=32, corner=5, **o),
        stroke("stem", [(0, 0), (2, 40), (-2, 80), (0, 120)], 6, "#43a047", 2, outline="#1b5e20", outlineWidth=1.5),
    ]
    for i in range(3):
        parts.append(ellipse("leaf%d" % i, 18, 8, "#66bb6a", 2.5, x=(-1) ** i * 14, rotation=(-1) ** i * 25,
                             outline="#1b5e20", outlineWidth=1.5))
    for i in range(6):
        parts.append(ellipse("petal%d" % i, 10, 20, "#f06292", 3, y=18, outline="#ad1457", outlineWidth=1.5))
    parts.append(disc("bud", 12, "#ffca28", 4, outline="#b8860b", outlineWidth=1.5, gloss="#ffffff90"))

    def pose(stage):
        """Stage 1 a sprout .. stage 8 in full bloom."""
        g = (stage - 1) / 7.0
        return {"stem": 0.15 + 0.85 * g, "bud": max(0.0, (stage - 3) / 5.0), "leafy": [min(1, max(0, stage - k * 2)) for k in range(3)],
                "bloom": max(0.0, (stage - 5) / 3.0)}

    def hold(anim, stage, t):
        p = pose(stage)
        anim.add("stem", "scale", (t, 1, p["stem"]))
        anim.add("bud", "scale", (t, 0.3 + 0.7 * p["bud"], (0.3 + 0.7 * p["bud"]) / max(p["stem"], 0.15)))
        anim.add("bud", "translate", (t, 0, 120))
        for i in range(3):
            anim.add("leaf%d" % i, "translate", (t, 0, 30 + 35 * i))
            anim.add("leaf%d" % i, "scale", (t, p["leafy"][i], p["leafy"][i] / max(p["stem"], 0.15)))
        for i in range(6):
            anim.add("petal%d" % i, "opacity", (t, min(1, p["bloom"] * 3)))
            anim.add("petal%d" % i, "scale", (t, 0.4 + 0.6 * p["bloom"], 0.4 + 0.6 * p["bloom"]))

    anims = []
    for stage in range(1, 9):
        a = Anim("plant%d" % stage, 2.0)
        hold(a, stage, 0)
        a.add("stem", "rotate", (0, -2, "ease"), (1.0, 2, "ease"), (2.0, -2))
        anims.append(a)
    for stage in range(1, 8):
        a = Anim("plant%d_%d" % (stage, stage + 1), 1.8333)
        start, end = pose(stage), pose(stage + 1)
        hold(a, stage, 0)
        grown = Anim("x", 1.8333)
        hold(grown, stage + 1, 1.8333)
        for b, tl in grown.bones.items():
            for kind, keys_ in tl.items():
                first = a.bones[b][kind][0]
                first["curve"] = "ease"
                a.bones[b][kind] = [first] + keys_
        anims.append(a)
    write("hon_beautiful/hon_place/daily_flower.skel", [120, 200], bones, parts, anims)

    # Rain over the flower.
    drops = [(-50, 120), (-20, 150), (15, 130), (45, 160), (-35, 180), (30, 190)]
    bones = [bone("root"), bone("cloud", "root", y=190)]
    bones += [bone("drop%d" % i, "root", x=x, y=y - 40) for i, (x, y) in enumerate(drops)]
    parts = [
        disc("cloud", 26, "#eceff1", 0, x=-30, outline="#90a4ae", outlineWidth=2),
        disc("cloud", 34, "#eceff1", 0, x=5, y=10, outline="#90a4ae", outlineWidth=2),
        disc("cloud", 24, "#eceff1", 0, x=38, outline="#90a4ae", outlineWidth=2),
        rect("cloud", 90, 24, "#eceff1", 1, y=-8, corner=12, shade=0),
    ]
    for i in range(len(drops)):
        parts.append(polygon("drop%d" % i, [(0, 6), (3, -2), (0, -5), (-3, -2)], "#4fc3f7", 2))
    rain = Anim("animation", 0.8)
    rain.add("cloud", "translate", (0, 0, 0, "ease"), (0.4, 3, 0, "ease"), (0.8, 0, 0))
    for i in range(len(drops)):
        t = 0.13 * i
        rain.add("drop%d" % i, "translate", (0, 0, -60 * (t / 0.8)), (0.8 - t, 0, -60, "step"), (0.8 - t + 0.001, 0, 0),
                 (0.8, 0, -60 * (t / 0.8)))
    write("hon_beautiful/hon_london/rainning.skel", [160, 240], bones, parts, [rain])


def main():
    write_mascots()
    for kind in BUBBLE_KIND_COLOURS:
        write_shell(kind)
    write_glass()
    write_elves()
    write_dice()
    write_cage()
    write_lights()
    write_big_clear()
    write_ribbon()
    write_fingers()
    write_pet()
    write_lock()
    write_chest("hon_beautiful/hon_hmn/chest_blue.skel", "#1e88e5")
    write_chest("hon_beautiful/hon_mexico/chest_purple.skel", "#8e24aa")
    write_curtain("hon_beautiful/hon_her/curtain_purple.skel", "#7b1fa2")
    write_curtain("hon_beautiful/hon_trousers/curtain_red.skel", "#c62828")
    write_white_dice()
    write_event_lights()
    write_jackpot()
    write_event_mascot()
    write_flower()
    return 0


if __name__ == "__main__":
    sys.exit(main())
