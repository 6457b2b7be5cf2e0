#!/usr/bin/env python3
"""Writes the art of the three characters and what they wear and hold into assets/sprites/ and their
entries into assets/sprites.json: heads, bodies, snouts, ears and the shared boots, the eyes of every
expression (shared and the cat's and dog's own), the mouths and the hugger's face paint; the hats, guns,
melee tools, hand items and projectiles. (The jetpack and the head mask are the player's art,
tools/player_art.py.)

    tools/character_art.py            # from the repository root

Every part is drawn in the units the game places it in, about the point the game draws it at:
- the body, the legs and every held item about the character's centre (the held items' own hang point),
  facing right;
- the head, its ears, face parts and hats about the head point, 45 above the centre: the head is round
  about it, the ears stand on its rim 95 out, and a hat's sprite pixel (130, 110), about which a fallen hat
  turns, is near the hat's middle;
- guns about their hold point, barrel along +x: the muzzle lies where the gun's record puts it
  (tipDist along the barrel, aimOffset + tipOffset above the hold point); melee tools about the grip,
  along +x (the bat and the lightsaber, whose records turn them by -90 degrees, along -y).
Faces read at phone size: strokes stay 5 units or more, so at 40 px a head's expression is still plain.
"""
from tool_args import take_args
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import world_art as wa  # noqa: E402
from world_art import OUTLINE, fmt  # noqa: E402

# fill, shade, highlight
PIG = ("#ffaec9", "#ff7fa8", "#ffd6e4")
CAT = ("#ffb45c", "#e0872b", "#ffd9a6")
DOG = ("#c9a27a", "#8f6a48", "#e6cba9")
CREAM = ("#fff4e0", "#e6cba9", "#ffffff")
GLOVE = ("#ffffff", "#d6d0ea", "#ffffff")
METAL = ("#b8c2d6", "#7d8aa6", "#dfe5f0")
DARK = ("#7d8aa6", "#4a5570", "#b8c2d6")
DEEP = ("#4a5570", "#2f3650", "#7d8aa6")
AMBER = ("#ffb21f", "#d98a10", "#ffe09a")
GOLD = ("#ffcf3a", "#e0a000", "#fff36b")
WOOD = ("#b8741c", "#8a5414", "#d99a4a")
LIGHT_WOOD = ("#f0b43a", "#b8741c", "#ffe3a0")
CYAN = ("#34e0f0", "#1aa3b3", "#b9f7ff")
MAGENTA = ("#ff4fd8", "#c02aa0", "#ffc2f1")
RED = ("#ff3d3d", "#c22a2a", "#ff9a9a")
ORANGE = ("#ff8a1f", "#c05a10", "#ffd0a0")
GREEN = ("#7ef04a", "#3fae2a", "#d4ffb8")
OLIVE = ("#4f8f36", "#33632a", "#7fbf5a")
NAVY = ("#2b2466", "#1a1640", "#5b4bd1")
ROCK = ("#7a6e8a", "#5c5270", "#9d92ad")
BROW = "#5e4430"
TONGUE = "#ff5c8a"

# The head is round about the head point (where its hitbox is), big enough that the ears, 95 out, stand on its
# rim. The face parts are drawn in a layout of their own (eye centres, back and front, and the mouth's centre)
# and put on the face, turned toward the facing side, by FACE: scaled about FACE_FROM and moved by FACE_BY.
HEAD_CENTRE, HEAD_RX, HEAD_RY = (4.0, -18.0), 86.0, 80.0
EYES = [(0.0, -64.0), (52.0, -64.0)]
EYE_SCALE = 1.3  # the eyes are drawn at this size about their centres: big, so they read on a small head
MOUTH = (32.0, 2.0)
FACE_SCALE, FACE_FROM, FACE_BY = 1.15, (26.0, -30.0), (2.0, 24.0)
# Hats are drawn for a head top 120 up and put on this one the same way.
HAT_SCALE, HAT_FROM, HAT_BY = 1.08, (6.0, -110.0), (-2.0, 22.0)

entries = {}


# ---------------------------------------------------------------------------------------------- shapes

class Ell:
    def __init__(self, cx, cy, rx, ry=None, rot=0.0):
        self.cx, self.cy, self.rx, self.ry, self.rot = cx, cy, rx, rx if ry is None else ry, rot

    def svg(self, attrs):
        t = ' transform="rotate(%s %s %s)"' % (fmt(self.rot), fmt(self.cx), fmt(self.cy)) if self.rot else ""
        return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s %s/>' % (
            fmt(self.cx), fmt(self.cy), fmt(self.rx), fmt(self.ry), t, attrs)

    def points(self, n=24):
        c, s = math.cos(math.radians(self.rot)), math.sin(math.radians(self.rot))
        out = []
        for i in range(n):
            a = i * math.tau / n
            x, y = math.cos(a) * self.rx, math.sin(a) * self.ry
            out.append((self.cx + x * c - y * s, self.cy + x * s + y * c))
        return out


class RRect:
    def __init__(self, x0, y0, x1, y1, r=0.0):
        self.x0, self.y0, self.x1, self.y1 = min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1)
        self.r = min(r, (self.x1 - self.x0) / 2, (self.y1 - self.y0) / 2)

    def svg(self, attrs):
        return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>' % (
            fmt(self.x0), fmt(self.y0), fmt(self.x1 - self.x0), fmt(self.y1 - self.y0), fmt(self.r), attrs)

    def points(self):
        return [(self.x0, self.y0), (self.x1, self.y0), (self.x1, self.y1), (self.x0, self.y1)]


class Poly:
    """A closed outline through points: rounded through their midpoints, or straight with round joins."""

    def __init__(self, pts, smooth=True):
        self.pts, self.smooth = [(float(x), float(y)) for x, y in pts], smooth

    def svg(self, attrs):
        d = wa.smooth_path(self.pts) if self.smooth else wa.path_closed(self.pts)
        return '<path d="%s" %s/>' % (d, attrs)

    def points(self):
        return wa.sample_smooth(self.pts, 4) if self.smooth else self.pts


class Line:
    """An open stroke through points, rounded through their midpoints when smooth."""

    def __init__(self, pts, smooth=True):
        self.pts, self.smooth = [(float(x), float(y)) for x, y in pts], smooth

    def d(self):
        p = self.pts
        if not self.smooth or len(p) < 3:
            return "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in p)
        d = "M%s %s" % (fmt(p[0][0]), fmt(p[0][1]))
        for i in range(1, len(p) - 1):
            mx, my = (p[i][0] + p[i + 1][0]) / 2, (p[i][1] + p[i + 1][1]) / 2
            if i == len(p) - 2:
                mx, my = p[-1]
            d += " Q%s %s %s %s" % (fmt(p[i][0]), fmt(p[i][1]), fmt(mx), fmt(my))
        return d

    def points(self):
        return self.pts


def heart(cx, cy, r):
    pts = []
    for i in range(20):
        t = i * math.tau / 20
        pts.append((cx + r * 16 * math.sin(t) ** 3 / 16,
                    cy - r * (13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)) / 16))
    return Poly(pts, smooth=False)


def star(cx, cy, r, n=4, inner=0.38, rot=0):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot - 90 + i * 180 / n)
        k = r if i % 2 == 0 else r * inner
        pts.append((cx + math.cos(a) * k, cy + math.sin(a) * k))
    return Poly(pts, smooth=False)


# ------------------------------------------------------------------------------------------- drawings

def attrs(fill="none", stroke=None, width=0, opacity=None, cap=True):
    a = 'fill="%s"' % fill
    if stroke:
        a += ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (stroke, fmt(width))
        if cap:
            a += ' stroke-linecap="round"'
    if opacity is not None:
        a += ' opacity="%s"' % fmt(opacity)
    return a


class Art:
    """One sprite's drawing in the game's units about its origin, and the points it covers."""

    def __init__(self, sw=6):
        self.sw = sw
        self.body = []
        self.pts = []

    def put(self, shape, a, reach=0.0):
        self.body.append("  " + shape.svg(a) + "\n")
        for x, y in shape.points():
            self.pts += [(x - reach, y - reach), (x + reach, y + reach)]

    def fill(self, shape, colour, opacity=None):
        self.put(shape, attrs(colour, opacity=opacity))

    def flat(self, shape, colour, width=None):
        """A flat fill with the outline."""
        w = self.sw if width is None else width
        self.put(shape, attrs(colour, OUTLINE, w), w / 2)

    def stroke(self, shape, colour=OUTLINE, width=None, opacity=None):
        w = self.sw if width is None else width
        self.body.append('  <path d="%s" %s/>\n' % (shape.d(), attrs("none", colour, w, opacity)))
        for x, y in shape.points():
            self.pts += [(x - w / 2, y - w / 2), (x + w / 2, y + w / 2)]

    def band(self, line, colour, width, outline=None):
        """A thick stroke with a dark edge: the outline stroke under the coloured one."""
        e = self.sw if outline is None else outline
        self.stroke(line, OUTLINE, width + e)
        self.stroke(line, colour, width)

    def blob(self, shape, colours, width=None, inset=0.86, light=True):
        """The house look: the shade colour under the fill pulled toward the top left, one soft highlight
        there, then the outline."""
        fill, shade, hi = colours
        w = self.sw if width is None else width
        pts = shape.points()
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        cx, cy = sum(xs) / len(xs), sum(ys) / len(ys)
        # The anchor: the outline point nearest the box's top-left corner, pulled a little inward.
        tl = min(pts, key=lambda p: (p[0] - min(xs)) ** 2 + (p[1] - min(ys)) ** 2)
        ax, ay = tl[0] + (cx - tl[0]) * 0.12, tl[1] + (cy - tl[1]) * 0.12
        self.fill(shape, shade)
        self.body.append('  <g transform="matrix(%s 0 0 %s %s %s)">%s</g>\n' % (
            fmt(inset), fmt(inset), fmt(ax * (1 - inset)), fmt(ay * (1 - inset)), shape.svg(attrs(fill))))
        bw, bh = max(xs) - min(xs), max(ys) - min(ys)
        if light and min(bw, bh) > 14:
            hx, hy = cx + (ax - cx) * 0.55, cy + (ay - cy) * 0.55
            self.fill(Ell(hx, hy, bw * 0.16, bh * 0.09, -35 if bw >= bh else -55), hi)
        self.put(shape, attrs("none", OUTLINE, w), w / 2)

    def glint(self, x, y, r=4.5):
        self.fill(Ell(x, y, r, r * 1.15), "#ffffff")

    def embed(self, sub, rotate=0.0, scale=1.0, about=(0.0, 0.0), offset=(0.0, 0.0)):
        """Another drawing, turned (degrees, clockwise on screen) and scaled about a point, then moved."""
        px, py = about
        qx, qy = px + offset[0], py + offset[1]
        self.body.append('  <g transform="translate(%s %s) rotate(%s) scale(%s) translate(%s %s)">\n%s  </g>\n' % (
            fmt(qx), fmt(qy), fmt(rotate), fmt(scale), fmt(-px), fmt(-py), "".join(sub.body)))
        c, s = math.cos(math.radians(rotate)), math.sin(math.radians(rotate))
        for x, y in sub.pts:
            dx, dy = (x - px) * scale, (y - py) * scale
            self.pts.append((qx + dx * c - dy * s, qy + dx * s + dy * c))


def write_sprite(name, frames, box=None, origin=(0.0, 0.0), centre=False, collision="hull"):
    """Writes NAME.svg (or NAME_<i>.svg for several frames) and the manifest entry. The box is in the art's
    units (the pixels of the sprite at scale 1); without one it is the art's extent."""
    pts = [p for a in frames for p in a.pts]
    if box is None:
        x0 = math.floor(min(p[0] for p in pts)) - 2
        y0 = math.floor(min(p[1] for p in pts)) - 2
        x1 = math.ceil(max(p[0] for p in pts)) + 2
        y1 = math.ceil(max(p[1] for p in pts)) + 2
    else:
        x0, y0, x1, y1 = box
    if centre:
        origin = ((x0 + x1) / 2, (y0 + y1) / 2)
    w, h = int(x1 - x0), int(y1 - y0)
    for i, a in enumerate(frames):
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
               '<g transform="translate(%s %s)">\n%s</g>\n</svg>\n' % (w, h, w, h, fmt(-x0), fmt(-y0), "".join(a.body)))
        fname = name + ("_%d" % i if len(frames) > 1 else "") + ".svg"
        with open(os.path.join(wa.SPRITES, fname), "w") as f:
            f.write(svg)
    e = {"size": [w, h], "origin": [round(origin[0] - x0, 1), round(origin[1] - y0, 1)], "frames": len(frames)}
    if isinstance(collision, (int, float)):
        e["collision"] = {"circle": collision}
    elif collision == "hull":
        hull = wa.reduce_hull(wa.hull(pts), 24)
        e["collision"] = {"polygon": [[round(x - origin[0], 1), round(y - origin[1], 1)] for x, y in hull]}
    else:
        e["collision"] = {"polygon": [[round(x - origin[0], 1), round(y - origin[1], 1)] for x, y in collision]}
    entries[name] = e


def sprite(name, art, **kw):
    write_sprite(name, [art], **kw)


def face_sprite(name, art):
    """A face part, drawn in the face layout, put on the head."""
    a = Art()
    a.embed(art, scale=FACE_SCALE, about=FACE_FROM, offset=FACE_BY)
    sprite(name, a)


def hat_sprite(name, art):
    a = Art()
    a.embed(art, scale=HAT_SCALE, about=HAT_FROM, offset=HAT_BY)
    sprite(name, a, box=HAT_BOX)


# ------------------------------------------------------------------------------------------ characters

def head_shape(animal):
    cx, cy = HEAD_CENTRE
    if animal == "cat":
        pts = []
        for i in range(18):
            a = i * math.tau / 18
            k = 1.0
            if abs(math.sin(a)) < 0.45 and math.sin(a) > -0.1 and i % 2 == 0:
                k = 1.1  # cheek tufts low on both sides
            pts.append((cx + math.cos(a) * HEAD_RX * k, cy + 4 + math.sin(a) * (HEAD_RY - 4) * k))
        return Poly(pts)
    if animal == "dog":
        return Poly([(cx + math.cos(a) * HEAD_RX * (1 + 0.05 * math.sin(a) ** 2),
                      cy + math.sin(a) * HEAD_RY * (1.04 if math.sin(a) > 0 else 1.0))
                     for a in (i * math.tau / 16 for i in range(16))])
    return Ell(cx, cy, HEAD_RX, HEAD_RY)


def head(animal, colours):
    a = Art()
    a.blob(head_shape(animal), colours, inset=0.88)
    if animal == "pig":
        for x in (-20, 80):
            a.fill(Ell(x, -2, 15, 9), "#ff7fa8", 0.7)
    elif animal == "cat":
        for i, x in enumerate((-18, 4, 26)):
            a.fill(Poly([(x - 8, -97 + abs(i - 1) * 4), (x + 8, -97 + abs(i - 1) * 4), (x, -72)], smooth=False),
                   colours[1])
        a.fill(Ell(80, 0, 13, 8), "#ff7fa8", 0.55)
    else:
        a.fill(Ell(-40, -58, 24, 18, -20), colours[1], 0.8)
        a.fill(Ell(80, -1, 13, 8), "#ff7fa8", 0.45)
    sprite("sprite_%s_head" % animal, a)


def snout(animal):
    a = Art()
    if animal == "pig":
        a.blob(Ell(30, -26, 24, 15), ("#ff8fb4", "#ff6b9a", "#ffc2d6"))
        a.fill(Ell(21, -26, 4.5, 7), OUTLINE)
        a.fill(Ell(39, -26, 4.5, 7), OUTLINE)
    elif animal == "cat":
        for x in (24, 40):
            a.flat(Ell(x, -24, 10, 8), CREAM[0], 4)
        for y0, y1 in ((-28, -34), (-22, -20)):
            a.stroke(Line([(48, y0 + 2), (82, y1)]), OUTLINE, 4)
            a.stroke(Line([(16, y0 + 2), (-14, y1)]), OUTLINE, 4)
        a.flat(Poly([(24, -38), (40, -38), (32, -28)], smooth=False), "#ff7fa8", 4)
    else:
        a.blob(Ell(34, -24, 26, 15), CREAM)
        a.stroke(Line([(38, -28), (38, -12)]), OUTLINE, 5)
        a.fill(Poly([(25, -40), (51, -40), (38, -25)]), OUTLINE)
        a.glint(33, -35, 3.5)
    face_sprite("sprite_%s_snout" % animal, a)


def ears(animal, colours):
    fill, shade, hi = colours
    inner = {"pig": "#ff7fa8", "cat": "#ffaec9", "dog": shade}[animal]
    for n, lean in ((1, 1), (2, -1)):
        a = Art()
        if animal == "pig":
            pts = [(-20, 18), (20, 18), (24, -14), (14, -52), (-6, -28)]
            pts = pts if lean > 0 else [(-x, y) for x, y in pts]
            a.blob(Poly(pts), colours)
            a.fill(Poly([(x * 0.55, y * 0.6 - 6) for x, y in pts]), inner, 0.8)
        elif animal == "cat":
            pts = [(-24, 18), (24, 18), (10 * lean, -58)]
            a.blob(Poly(pts, smooth=False), colours)
            a.fill(Poly([(-12, 8), (12, 8), (6 * lean, -36)], smooth=False), inner)
        elif n == 1:  # the far ear folds over the top of the head
            pts = [(-18, 16), (12, 14), (36, -6), (44, -26), (24, -40), (-6, -34)]
            a.blob(Poly(pts), (shade, "#6e5036", fill))
        else:  # the near ear hangs down the back of the head
            pts = [(-18, -14), (16, -12), (22, 30), (14, 76), (-8, 86), (-28, 62), (-30, 16)]
            a.blob(Poly(pts), (shade, "#6e5036", fill))
        sprite("sprite_%s_ear_%d" % (animal, n), a)


def body(animal, colours):
    a = Art()
    fill, shade, hi = colours
    if animal == "pig":
        a.band(Line([(-38, 28), (-52, 22), (-54, 12), (-46, 10), (-48, 20)]), fill, 7, 5)
    elif animal == "cat":
        a.band(Line([(-34, 30), (-70, 26), (-96, 4), (-100, -26), (-88, -38)]), fill, 12)
        a.fill(Ell(-90, -36, 9, 7, 30), shade)
    else:
        a.band(Line([(-34, 24), (-64, 16), (-80, -2)]), fill, 13)
    a.blob(Ell(2, 16, 40, 34), colours)
    a.fill(Ell(16, 24, 21, 18), CREAM[0] if animal != "pig" else hi, 0.9)
    a.band(Line([(-26, -10), (-4, 2), (22, 18)]), METAL[1], 9, 5)
    a.flat(RRect(14, 10, 30, 24, 4), AMBER[0], 4)
    sprite("sprite_%s_body" % animal, a)


def legs():
    a = Art()
    a.blob(RRect(-11, -6, 11, 24, 8), DARK)
    a.blob(Poly([(-14, 14), (14, 14), (28, 24), (28, 36), (-14, 36)]), METAL)
    a.fill(RRect(-12, 31, 26, 35, 2), AMBER[0])
    a.put(Poly([(-14, 14), (14, 14), (28, 24), (28, 36), (-14, 36)]), attrs("none", OUTLINE, 6), 3)
    sprite("sprite_pig_legs", a)


# --------------------------------------------------------------------------------------------- faces

def inner_side(i):
    """+1 where the other eye is: the back eye's inner side is to the right."""
    return 1 if i == 0 else -1


def brow(a, i, ex, ey, kind):
    s = inner_side(i)
    lift = {"neutral": (0, 0), "up": (-8, -8), "angry": (-6, 8), "worried": (4, -10), "flat": (0, 2)}[kind]
    outer, inner = (ex - 13 * s, ey - 24 + lift[0]), (ex + 11 * s, ey - 24 + lift[1])
    a.stroke(Line([outer, ((outer[0] + inner[0]) / 2, min(outer[1], inner[1]) - 4), inner]), BROW, 8)


def lash(a, i, ex, ey):
    s = -inner_side(i)  # the outer side
    a.stroke(Line([(ex + 14 * s, ey - 6), (ex + 23 * s, ey - 13)]), OUTLINE, 5)


def round_eye(a, ex, ey, big):
    rx = 13.5 if big else 12.5
    a.fill(Ell(ex, ey, rx, rx * 1.3), OUTLINE)
    a.glint(ex - 4, ey - 7, 5)
    a.fill(Ell(ex + 4, ey + 8, 2.5), "#ffffff")


def almond_eye(a, i, ex, ey):
    s = -inner_side(i)
    a.fill(Poly([(ex - 15 * s, ey + 4), (ex - 2 * s, ey - 15), (ex + 16 * s, ey - 6), (ex + 2 * s, ey + 13)]), OUTLINE)
    a.glint(ex - 3 * s, ey - 5, 4.5)


def spiral(cx, cy, r, turns=1.8):
    pts = []
    n = int(turns * 12)
    for k in range(n + 1):
        t = k / n
        ang = t * turns * math.tau
        pts.append((cx + math.cos(ang) * r * t, cy + math.sin(ang) * r * t))
    return Line(pts)


def eye(a, animal, expr, i, ex, ey):
    big = i == 1
    if expr == "default":
        if animal == "cat":
            almond_eye(a, i, ex, ey)
        else:
            round_eye(a, ex, ey, big)
    elif expr == "death":
        for dx, dy in ((1, 1), (1, -1)):
            a.stroke(Line([(ex - 11 * dx, ey - 11 * dy), (ex + 11 * dx, ey + 11 * dy)]), OUTLINE, 8)
    elif expr == "strain":
        s = inner_side(i)
        a.stroke(Line([(ex - 10 * s, ey - 12), (ex + 9 * s, ey), (ex - 10 * s, ey + 12)], smooth=False), OUTLINE, 8)
    elif expr == "aim":
        if i == 0:  # the back eye shut to take aim
            a.stroke(Line([(ex - 12, ey + 2), (ex, ey - 2), (ex + 12, ey + 2)]), OUTLINE, 7)
        else:
            a.fill(Poly([(ex - 14, ey - 4), (ex + 14, ey - 4), (ex + 12, ey + 8), (ex, ey + 15), (ex - 12, ey + 8)]),
                   OUTLINE)
            a.glint(ex - 4, ey + 2, 3.5)
            a.stroke(Line([(ex - 16, ey - 6), (ex + 16, ey - 8)]), OUTLINE, 6)
    elif expr == "purchase":
        a.stroke(Line([(ex - 13, ey + 6), (ex, ey - 11), (ex + 13, ey + 6)]), OUTLINE, 8)
        if i == 1:
            a.flat(star(ex + 24, ey - 22, 11), GOLD[0], 4)
    elif expr == "intro":
        a.flat(Ell(ex, ey, 15, 18), "#ffffff", 5)
        if animal == "cat":
            a.fill(Ell(ex + 3, ey - 2, 4, 11), OUTLINE)
        else:
            a.fill(Ell(ex + 4, ey - 3, 7.5, 8.5), OUTLINE)
            a.fill(Ell(ex + 1.5, ey - 6, 2.5), "#ffffff")
    elif expr == "hug":
        a.flat(Ell(ex, ey, 15, 17), "#ffffff", 5)
        a.stroke(spiral(ex, ey, 11), OUTLINE, 4.5)
    elif expr == "sting":
        if i == 0:  # stung: swollen shut
            a.blob(Ell(ex - 2, ey + 2, 19, 16), RED, 5)
            a.stroke(Line([(ex - 12, ey + 2), (ex - 2, ey + 5), (ex + 10, ey + 2)]), OUTLINE, 5)
        else:
            round_eye(a, ex, ey, True)
            a.flat(Poly([(ex + 2, ey + 16), (ex + 9, ey + 30), (ex + 2, ey + 37), (ex - 5, ey + 30)]), CYAN[0], 4)
            a.fill(Ell(ex, ey + 30, 2), "#ffffff")
    if animal == "cat" and expr not in ("death", "hug"):
        lash(a, i, ex, ey)
    if animal == "dog":
        kind = {"default": "neutral", "death": "worried", "strain": "angry", "aim": "angry", "purchase": "up",
                "intro": "up", "hug": "worried", "sting": "worried"}[expr]
        brow(a, i, ex, ey, kind)


def eyes(animal, expr, name):
    a = Art()
    if expr == "purchase":
        for x in (-16, 72):
            a.fill(Ell(x, -34, 12, 6), MAGENTA[0], 0.45)
    for i, (ex, ey) in enumerate(EYES):
        one = Art()
        eye(one, animal, expr, i, ex, ey)
        a.embed(one, scale=EYE_SCALE, about=(ex, ey))
    face_sprite(name, a)


def mouth(kind):
    a = Art(6)
    mx, my = MOUTH
    if kind == "default":
        a.stroke(Line([(mx - 14, my - 4), (mx, my + 6), (mx + 14, my - 4)]), OUTLINE, 6)
    elif kind == "pickup":
        shape = Poly([(mx - 18, my - 8), (mx + 18, my - 8), (mx + 15, my + 8), (mx, my + 16), (mx - 15, my + 8)])
        a.flat(shape, OUTLINE, 5)
        a.fill(Ell(mx, my + 9, 9, 5), TONGUE)
        a.fill(RRect(mx - 12, my - 8, mx + 12, my - 3, 2), "#ffffff")
    elif kind == "windup":
        a.flat(RRect(mx - 17, my - 9, mx + 17, my + 9, 6), "#ffffff", 5)
        a.stroke(Line([(mx - 16, my), (mx + 16, my)]), OUTLINE, 3)
        for x in (-8, 0, 8):
            a.stroke(Line([(mx + x, my - 8), (mx + x, my + 8)]), OUTLINE, 3)
    elif kind == "aim":
        a.flat(Ell(mx + 12, my + 6, 6, 7), TONGUE, 4)
        a.stroke(Line([(mx - 14, my), (mx + 14, my - 2)]), OUTLINE, 6)
    elif kind == "hit":
        a.fill(Ell(mx, my + 2, 10, 12.5), OUTLINE)
        a.fill(Ell(mx, my + 9, 6, 3.5), TONGUE)
    elif kind == "death":
        a.flat(Ell(mx + 10, my + 10, 6, 8), TONGUE, 4)
        a.stroke(Line([(mx - 14, my + 8), (mx, my - 3), (mx + 14, my + 8)]), OUTLINE, 6)
    elif kind == "intro":
        a.fill(Ell(mx + 2, my + 2, 6.5, 7.5), OUTLINE)
    elif kind == "hug":
        a.stroke(Line([(mx - 18, my + 2), (mx - 12, my - 4), (mx - 6, my + 4), (mx, my - 4), (mx + 6, my + 4),
                       (mx + 12, my - 4), (mx + 18, my + 2)]), OUTLINE, 5)
    face_sprite("sprite_mouth_" + kind, a)


def facepaint():
    a = Art()
    goo = ("#c9567a", "#8a2f55")
    for (x0, y0, x1, y1) in ((-40, -96, 70, -40), (-50, -62, 30, -20), (40, -100, 84, -70)):
        a.stroke(Line([(x0, y0), ((x0 + x1) / 2 + 6, (y0 + y1) / 2 - 6), (x1, y1)]), goo[1], 15, 0.85)
        a.stroke(Line([(x0, y0), ((x0 + x1) / 2 + 6, (y0 + y1) / 2 - 6), (x1, y1)]), goo[0], 9, 0.9)
    for x, y in ((-20, -40), (56, -30)):
        a.flat(Poly([(x - 5, y - 6), (x + 5, y - 6), (x + 4, y + 10), (x, y + 15), (x - 4, y + 10)]), goo[0], 3)
    face_sprite("sprite_facepaint_hugger", a)


# ---------------------------------------------------------------------------------------------- hats

HAT_BOX = (-130, -240, 130, 10)  # the fallen hat turns about the pixel (130, 110): 130 above the head point


def dome(cx, cy, rx, ry, n=14):
    return Poly([(cx + math.cos(math.pi + k * math.pi / n) * rx, cy + math.sin(math.pi + k * math.pi / n) * ry)
                 for k in range(n + 1)] + [(cx + rx, cy + 4), (cx - rx, cy + 4)])


def hats():
    a = Art()  # a round metal helmet
    a.blob(dome(6, -110, 84, 58), METAL)
    a.flat(RRect(-82, -118, 94, -100, 8), DARK[0])
    for x in range(-66, 90, 26):
        a.fill(Ell(x, -109, 3.5), DEEP[1])
    a.flat(RRect(-6, -172, 18, -150, 6), AMBER[0], 5)
    hat_sprite("sprite_hat_helmet", a)

    a = Art()  # a dark cap with metal spikes
    for k in range(5):
        ang = math.radians(200 + k * 35)
        bx, by = 6 + math.cos(ang) * 70, -112 + math.sin(ang) * 40
        tx, ty = 6 + math.cos(ang) * 104, -112 + math.sin(ang) * 70
        nx, ny = -math.sin(ang) * 14, math.cos(ang) * 14
        a.blob(Poly([(bx - nx, by - ny), (tx, ty), (bx + nx, by + ny)], smooth=False), METAL, 5, light=False)
    a.blob(dome(6, -108, 76, 44), NAVY)
    a.flat(RRect(-72, -114, 84, -100, 6), DEEP[0], 5)
    hat_sprite("sprite_hat_spiky", a)

    a = Art()  # an alien headband: two eyes on stalks
    for bx, tx, ty in ((-22, -44, -190), (34, 54, -196)):
        a.band(Line([(bx, -116), ((bx + tx) / 2 - 6, (ty - 116) / 2), (tx, ty)]), GREEN[1], 7, 5)
        a.blob(Ell(tx, ty, 17), GREEN)
        a.fill(Ell(tx + 4, ty + 1, 7, 8), OUTLINE)
        a.glint(tx + 2, ty - 2, 2.5)
    a.blob(Poly([(-74, -118), (6, -132), (86, -118), (86, -100), (6, -114), (-74, -100)]), GREEN)
    hat_sprite("sprite_hat_alien", a)

    a = Art()  # a cowboy hat
    brown = ("#b8741c", "#8a5414", "#d99a4a")
    a.blob(Poly([(-104, -122), (-60, -106), (6, -100), (72, -106), (116, -122), (100, -96), (6, -84), (-88, -96)]),
           brown)
    a.blob(Poly([(-44, -104), (56, -104), (52, -172), (28, -158), (6, -172), (-16, -158), (-40, -172)]), brown)
    a.flat(Poly([(-44, -108), (56, -108), (55, -126), (-43, -126)], smooth=False), BROW, 5)
    a.flat(star(6, -117, 8, 5, 0.45), GOLD[0], 3)
    hat_sprite("sprite_hat_cowboy", a)

    a = Art()  # a viking helmet
    horn = CREAM
    a.blob(Poly([(-60, -128), (-86, -142), (-108, -176), (-112, -206), (-94, -180), (-66, -158), (-48, -148)]), horn)
    a.blob(Poly([(72, -128), (98, -142), (120, -176), (124, -206), (106, -180), (78, -158), (60, -148)]), horn)
    a.blob(dome(6, -108, 76, 56), METAL)
    a.flat(RRect(-74, -116, 86, -98, 8), AMBER[0])
    for x in range(-58, 80, 28):
        a.fill(Ell(x, -107, 3.5), AMBER[1])
    a.flat(RRect(0, -164, 12, -116, 5), DARK[0], 5)
    hat_sprite("sprite_hat_viking", a)

    a = Art()  # a peaked military cap with a star
    a.blob(Poly([(-52, -106), (70, -106), (98, -144), (86, -160), (-60, -160), (-74, -144)]), OLIVE)
    a.flat(RRect(-54, -120, 74, -104, 5), OLIVE[1], 5)
    a.blob(Poly([(44, -112), (110, -106), (104, -94), (46, -100)]), DEEP, 5, light=False)
    a.flat(star(30, -138, 13, 5, 0.45), GOLD[0], 4)
    hat_sprite("sprite_hat_military", a)

    a = Art()  # a hi-tech headset with an antenna
    a.band(Line([(-70, -100), (-50, -138), (6, -150), (62, -138), (82, -100)]), DARK[0], 16)
    a.stroke(Line([(-58, -118), (-44, -140), (6, -150), (56, -140), (70, -118)]), CYAN[0], 5)
    a.band(Line([(-56, -128), (-66, -172)]), DARK[1], 5, 5)
    a.fill(Ell(-66, -176, 16), CYAN[0], 0.35)
    a.flat(Ell(-66, -176, 8), CYAN[0], 4)
    a.blob(Ell(-70, -104, 22, 24), DEEP)
    a.flat(Ell(-70, -104, 9), CYAN[0], 4)
    hat_sprite("sprite_hat_hitech", a)

    a = Art()  # a hard hat with two cans and a straw
    a.band(Line([(98, -128), (110, -90), (96, -40), (70, -12), (52, -2)]), "#ffffff", 6, 4)
    for cx in (-86, 98):
        a.blob(RRect(cx - 16, -160, cx + 16, -104, 8), GOLD)
        a.flat(RRect(cx - 16, -140, cx + 16, -124, 2), "#ffffff", 4)
    a.blob(dome(6, -110, 74, 52), RED)
    a.flat(RRect(-74, -118, 86, -102, 7), RED[1], 5)
    hat_sprite("sprite_hat_beer", a)

    a = Art()  # a tall magician's hat with a sparkle
    a.blob(Poly([(-44, -110), (56, -110), (62, -212), (-50, -212)], smooth=False), NAVY)
    a.flat(Poly([(-45, -118), (57, -118), (58, -140), (-46, -140)], smooth=False), MAGENTA[0], 5)
    a.blob(Ell(6, -106, 82, 14), NAVY, light=False)
    a.flat(star(30, -182, 12), "#ffffff", 4)
    hat_sprite("sprite_hat_magician", a)

    a = Art()  # a police cap with a badge
    a.blob(Poly([(-56, -106), (70, -106), (94, -140), (82, -154), (-54, -154), (-68, -140)]), NAVY)
    a.flat(RRect(-58, -122, 74, -104, 5), DEEP[1], 5)
    a.blob(Poly([(44, -112), (112, -106), (106, -94), (46, -100)]), DEEP, 5, light=False)
    a.flat(Poly([(14, -150), (26, -144), (38, -150), (38, -132), (26, -122), (14, -132)], smooth=False), GOLD[0], 4)
    hat_sprite("sprite_hat_police", a)

    a = Art()  # a fruit hat
    a.blob(dome(6, -108, 74, 40), MAGENTA)
    for x, y, r in ((-42, -150, 18), (-20, -168, 17), (2, -150, 18)):
        a.blob(Ell(x, y, r), NAVY[2:] + ("#3e329e", "#8d80ef"), 5)
    a.blob(Ell(48, -152, 24), ORANGE)
    a.blob(Poly([(-30, -190), (10, -214), (56, -206), (70, -190), (48, -196), (10, -198)]), GOLD, 5)
    for x in (20, 36):
        a.stroke(Line([(x, -176), (x + 8, -200)]), WOOD[1], 4)
        a.blob(Ell(x, -170, 11), RED, 5)
    a.blob(Poly([(64, -176), (96, -196), (110, -182), (80, -170)]), GREEN, 5)
    a.blob(Poly([(-52, -170), (-92, -186), (-98, -170), (-64, -160)]), GREEN, 5)
    hat_sprite("sprite_hat_fruit", a)


# ---------------------------------------------------------------------------------------------- guns

def muzzle_ring(a, x, y, h):
    a.flat(RRect(x - 10, y - h, x + 1, y + h, 4), AMBER[0], 5)


def blaster():
    a = Art()
    a.blob(Poly([(10, -8), (34, -8), (30, 30), (8, 30)]), DARK)
    a.blob(RRect(86, -20, 120, -4, 6), DARK, light=False)
    a.blob(RRect(-6, -32, 92, 4, 14), METAL)
    a.flat(RRect(20, -24, 62, -12, 5), CYAN[0], 4)
    a.fill(RRect(24, -22, 40, -18, 2), "#ffffff", 0.8)
    a.flat(Poly([(0, -30), (22, -30), (16, -42), (4, -42)]), AMBER[0], 5)
    muzzle_ring(a, 125, -12, 11)
    return a


def rifle():
    a = Art()
    a.blob(Poly([(-48, -22), (6, -22), (6, 4), (-48, 18)]), WOOD)
    a.blob(Poly([(50, -4), (66, -4), (74, 30), (58, 34)]), DEEP, 5)
    a.blob(RRect(90, -19, 146, -7, 5), METAL, light=False)
    a.blob(RRect(0, -30, 96, 2, 9), DARK)
    a.blob(RRect(24, -48, 78, -34, 6), METAL, 5)
    a.flat(Ell(78, -41, 4, 7), CYAN[0], 4)
    muzzle_ring(a, 150, -13, 9)
    return a


def wrench():
    a = Art()
    a.blob(RRect(-8, -8, 114, 8, 8), METAL)
    a.blob(Poly([(104, -14), (150, -28), (160, -12), (138, -6), (138, 6), (160, 12), (150, 28), (104, 14)],
                smooth=False), METAL)
    a.blob(RRect(-10, -11, 46, 11, 10), AMBER)
    return a


def pickaxe():
    a = Art()
    a.blob(RRect(-8, -7, 138, 7, 7), WOOD)
    a.blob(Poly([(122, -10), (116, -34), (100, -64), (130, -46), (144, -18), (148, 0), (144, 18), (130, 46), (100, 64),
                 (116, 34), (122, 10)]), METAL)
    a.flat(Poly([(132, -10), (140, 0), (132, 10), (124, 0)], smooth=False), CYAN[0], 4)
    return a


def guns():
    sprite("sprite_wpn_blaster", blaster())
    sprite("sprite_wpn_blaster_loose", blaster(), centre=True)

    a = Art()  # uzi: muzzle (125, -32)
    a.blob(Poly([(20, -22), (42, -22), (38, 10), (18, 10)]), DEEP)
    a.blob(RRect(52, -22, 68, 26, 4), DEEP, 5)
    a.blob(RRect(94, -38, 122, -26, 5), DARK, light=False)
    a.blob(RRect(6, -48, 100, -16, 9), DARK)
    a.flat(RRect(20, -56, 80, -48, 3), DEEP[0], 4)
    muzzle_ring(a, 125, -32, 9)
    sprite("sprite_wpn_uzi", a)

    a = Art()  # bazooka on the shoulder: muzzle (150, -39)
    a.blob(Poly([(36, -22), (56, -22), (54, 12), (36, 12)]), DEEP)
    a.blob(RRect(-46, -58, 142, -20, 16), OLIVE)
    a.flat(RRect(16, -58, 28, -20, 2), AMBER[0], 5)
    a.flat(RRect(96, -58, 108, -20, 2), AMBER[0], 5)
    a.blob(RRect(68, -74, 92, -58, 4), DARK, 5)
    a.blob(RRect(136, -64, 154, -14, 7), DARK, light=False)
    a.blob(Poly([(-46, -52), (-62, -60), (-62, -18), (-46, -26)]), DARK, 5, light=False)
    sprite("sprite_wpn_bazooka", a)

    a = Art()  # a long-barrelled revolver: muzzle (180, -12)
    a.blob(Poly([(30, -6), (52, -2), (44, 40), (20, 36)]), WOOD)
    a.blob(RRect(70, -20, 176, -4, 7), METAL)
    a.blob(RRect(28, -30, 82, 6, 10), METAL)
    a.blob(RRect(44, -28, 78, 4, 10), DARK, 5)
    for x in (54, 62, 70):
        a.stroke(Line([(x, -22), (x, -2)]), DEEP[1], 3)
    a.flat(RRect(22, -38, 34, -26, 3), DARK[0], 4)
    a.flat(RRect(166, -26, 174, -20, 2), DARK[0], 3)
    muzzle_ring(a, 180, -12, 10)
    sprite("sprite_wpn_revolver", a)

    sprite("sprite_wpn_rifle", rifle())
    sprite("sprite_wpn_rifle_loose", rifle(), centre=True)

    a = Art()  # a sawn-off double barrel: muzzle (130, -27)
    a.blob(Poly([(12, -14), (36, -14), (28, 26), (4, 22)]), WOOD)
    a.blob(RRect(40, -38, 128, -27, 5), METAL, 5, light=False)
    a.blob(RRect(40, -27, 128, -16, 5), METAL, 5, light=False)
    a.blob(RRect(8, -42, 52, -10, 8), DARK)
    muzzle_ring(a, 130, -27, 13)
    sprite("sprite_wpn_shortgun", a)

    a = Art()  # a pump shotgun: muzzle (140, -14)
    a.blob(Poly([(-52, -18), (-2, -24), (-2, 2), (-52, 16)]), WOOD)
    a.blob(RRect(40, -10, 118, -1, 4), DEEP, 5, light=False)
    a.blob(RRect(20, -22, 138, -9, 5), METAL, light=False)
    a.blob(RRect(70, -13, 106, 3, 6), WOOD, 5)
    a.blob(RRect(-6, -30, 38, 0, 8), DARK)
    muzzle_ring(a, 140, -14, 9)
    sprite("sprite_wpn_shotgun", a)

    a = Art()  # a railgun: two rails and a charge between them; muzzle (200, -14)
    a.blob(Poly([(4, 4), (26, 4), (22, 32), (2, 32)]), DEEP)
    a.fill(RRect(40, -26, 198, -2, 10), CYAN[0], 0.35)
    a.flat(RRect(44, -19, 194, -9, 5), CYAN[2], 4)
    a.blob(RRect(40, -34, 198, -24, 4), METAL, 5, light=False)
    a.blob(RRect(40, -4, 198, 6, 4), METAL, 5, light=False)
    for x in (64, 104, 144):
        a.flat(RRect(x, -40, x + 12, 12, 4), MAGENTA[0], 5)
    a.blob(RRect(-22, -38, 52, 10, 12), DARK)
    sprite("sprite_wpn_railgun", a)


def tools():
    sprite("sprite_tool_wrench", wrench())
    sprite("sprite_tool_wrench_loose", wrench(), centre=True)

    a = Art()  # lightsaber, along -y
    a.fill(RRect(-14, -156, 14, -36, 14), MAGENTA[0], 0.45)
    a.put(RRect(-7, -150, 7, -40, 7), attrs("#ffe6fa", MAGENTA[1], 3), 1.5)
    a.blob(RRect(-10, -46, 10, 6, 5), METAL, 5)
    for y in (-30, -18, -6):
        a.fill(RRect(-10, y, 10, y + 6, 1), DEEP[0])
    a.flat(RRect(-12, -50, 12, -40, 3), AMBER[0], 4)
    sprite("sprite_tool_lightsaber", a)

    a = Art()  # a stick with a leaf
    a.band(Line([(80, -6), (92, -20), (100, -26)]), WOOD[0], 6, 4)
    a.blob(Ell(108, -30, 13, 6, -25), GREEN, 4, light=False)
    a.blob(Poly([(-6, -6), (70, -9), (142, -4), (144, 5), (70, 8), (-6, 7)]), WOOD)
    a.fill(Ell(40, 0, 3, 2), WOOD[1])
    a.fill(Ell(112, 0, 3, 2), WOOD[1])
    sprite("sprite_tool_stick", a)

    a = Art()  # a bat, along -y
    a.blob(Poly([(-7, 4), (7, 4), (7, -40), (17, -100), (19, -140), (9, -152), (-9, -152), (-19, -140), (-17, -100),
                 (-7, -40)]), LIGHT_WOOD)
    a.flat(RRect(-8, -34, 8, -6, 3), RED[0], 4)
    a.flat(Ell(0, 6, 11, 5), LIGHT_WOOD[1], 4)
    sprite("sprite_tool_bat", a)

    a = Art()  # a chainsaw; its chain runs over the bar as an overlay
    a.blob(RRect(56, -13, 170, 13, 13), METAL)
    a.band(Line([(0, -24), (12, -44), (34, -44), (44, -24)]), DEEP[0], 9)
    a.blob(RRect(-10, -26, 62, 24, 12), ORANGE)
    a.flat(RRect(8, -6, 40, 6, 3), DEEP[0], 4)
    sprite("sprite_tool_chainsaw", a)
    chain = []
    for f in range(3):
        c = Art(4)
        step = 12
        x = 62 + f * step / 3
        while x < 164:
            c.fill(Poly([(x, -12), (x + 7, -12), (x + 3, -19)], smooth=False), OUTLINE)
            c.fill(Poly([(x + 6, 12), (x + 13, 12), (x + 9, 19)], smooth=False), OUTLINE)
            x += step
        for k in range(4):
            ang = math.radians(-70 + k * 47 + f * 16)
            px, py = 158 + math.cos(ang) * 13, math.sin(ang) * 13
            qx, qy = 158 + math.cos(ang) * 20, math.sin(ang) * 20
            c.stroke(Line([(px, py), (qx, qy)]), OUTLINE, 4)
        chain.append(c)
    write_sprite("sprite_tool_chainsaw_chain", chain)

    sprite("sprite_tool_pickaxe", pickaxe())
    sprite("sprite_tool_pickaxe_loose", pickaxe(), centre=True)


# ---------------------------------------------------------------------------------------- hand items

def glove(a, cx, cy, rot):
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))

    def p(x, y):
        return (cx + x * c - y * s, cy + x * s + y * c)
    a.blob(Poly([p(-12, 6), p(-13, -6), p(-6, -14), p(7, -14), p(13, -5), p(12, 6)]), GLOVE, 5)
    a.blob(Ell(*p(-12, -2), 5.5, 7, rot + 20), GLOVE, 4, light=False)
    a.flat(Poly([p(-12, 5), p(12, 5), p(12, 13), p(-12, 13)], smooth=False), METAL[0], 4)


def rock_shape(cx, cy, r, seed):
    rng = random.Random(seed)
    return Poly([(cx + x, cy + y) for x, y in wa.blob(r, r * 0.92, 9, 0.12, rng)])


def hand_items():
    a = Art()
    glove(a, 20, 12, 10)
    glove(a, 42, 4, -20)
    sprite("sprite_hands_empty", a)

    a = Art()
    glove(a, -28, 28, 195)
    glove(a, 32, 30, 165)
    sprite("sprite_hands_down", a)

    a = Art()
    a.blob(Poly([(42, -44), (58, -26), (42, -6), (26, -26)], smooth=False), CYAN, 5)
    a.stroke(Line([(26, -26), (58, -26)], smooth=False), CYAN[1], 3)
    a.flat(star(58, -44, 8), "#ffffff", 3)
    glove(a, 26, 0, -40)
    glove(a, 58, -2, 40)
    sprite("sprite_hands_gem", a)

    a = Art()  # the phone
    a.blob(RRect(-22, -36, 22, 36, 9), DEEP)
    a.flat(RRect(-16, -28, 16, 24, 4), NAVY[0], 4)
    a.flat(RRect(-11, -22, 1, -10, 3), CYAN[0], 3)
    a.flat(RRect(4, -22, 12, -14, 3), MAGENTA[0], 3)
    a.flat(RRect(-11, -6, 12, 2, 3), GOLD[0], 3)
    a.fill(RRect(-6, -33, 6, -31, 1), OUTLINE)
    sprite("sprite_item_phone", a)

    a = Art()  # the padlock
    a.band(Line([(-14, -2), (-15, -24), (0, -34), (15, -24), (14, -2)]), METAL[0], 7)
    a.blob(RRect(-24, -8, 24, 30, 8), GOLD)
    a.fill(Ell(0, 7, 5), OUTLINE)
    a.fill(Poly([(-3, 8), (3, 8), (5, 20), (-5, 20)], smooth=False), OUTLINE)
    sprite("sprite_item_padlock", a)

    a = Art()  # a small rock held in front
    a.blob(rock_shape(38, -4, 30, 11), ROCK)
    a.fill(Ell(48, 6, 6, 4), ROCK[1])
    sprite("sprite_item_rock", a)

    a = Art()  # a health drink, tipped toward the mouth
    bottle = Art()
    bottle.blob(Poly([(-16, -12), (-7, -18), (-7, -32), (7, -32), (7, -18), (16, -12), (16, 30), (-16, 30)],
                     smooth=False), RED)
    bottle.flat(RRect(-9, -42, 9, -30, 4), WOOD[0], 5)
    bottle.flat(RRect(-12, -2, 12, 20, 4), "#ffffff", 4)
    bottle.fill(heart(0, 9, 8), RED[0])
    a.embed(bottle, rotate=-40)
    sprite("sprite_item_health", a)

    a = Art()  # the big heart flask of more health
    a.flat(RRect(32, -46, 48, -34, 4), WOOD[0], 5)
    a.blob(heart(40, -6, 30), MAGENTA)
    a.stroke(Line([(40, -16), (40, 2)]), "#ffffff", 6)
    a.stroke(Line([(31, -7), (49, -7)]), "#ffffff", 6)
    sprite("sprite_item_max_health", a)


# ----------------------------------------------------------------------------------------- projectiles

def projectiles():
    a = Art(4)  # the player's shot: a cyan bolt
    a.fill(Ell(0, 0, 34, 15), CYAN[0], 0.35)
    a.flat(RRect(-26, -9, 26, 9, 9), CYAN[0], 4)
    a.fill(RRect(-14, -4, 22, 4, 4), "#ffffff")
    sprite("sprite_proj_shot", a, collision=[(-26, -9), (26, -9), (26, 9), (-26, 9)])

    a = Art(4)  # an enemy bullet: a hot red ball
    a.fill(Ell(0, 0, 20), ORANGE[0], 0.4)
    a.flat(Ell(0, 0, 13), RED[0], 4)
    a.fill(Ell(-2, -2, 6), DANGER_CORE)
    sprite("sprite_proj_bullet", a, collision=13)

    a = Art(4)  # a rocket
    a.fill(Ell(-34, 0, 10, 7), ORANGE[0], 0.6)
    a.flat(Poly([(-22, -8), (-34, -18), (-30, -6)], smooth=False), RED[0], 4)
    a.flat(Poly([(-22, 8), (-34, 18), (-30, 6)], smooth=False), RED[0], 4)
    a.blob(RRect(-28, -9, 20, 9, 8), METAL, 4, light=False)
    a.flat(Poly([(18, -9), (36, 0), (18, 9)]), RED[0], 4)
    a.fill(RRect(-10, -9, -4, 9, 1), AMBER[0])
    sprite("sprite_proj_rocket", a, collision=[(-30, -9), (20, -9), (36, 0), (20, 9), (-30, 9)])

    a = Art()  # a toxic gas ball
    for x, y, r in ((-10, 6, 18), (10, 8, 17), (0, -8, 20)):
        a.blob(Ell(x, y, r), GREEN, 5, light=False)
    a.fill(Ell(-6, -12, 6, 4, -30), GREEN[2])
    for x, y in ((12, -6), (-12, 10), (6, 14)):
        a.fill(Ell(x, y, 3), GREEN[1])
    sprite("sprite_proj_gas", a, collision=26)

    a = Art()  # a thrown rock
    a.blob(rock_shape(0, 0, 27, 21), ROCK)
    a.fill(Ell(8, 8, 6, 4), ROCK[1])
    sprite("sprite_proj_rock", a, collision=24)


DANGER_CORE = "#fff0a0"


def main():
    take_args(__doc__)
    os.makedirs(wa.SPRITES, exist_ok=True)
    for animal, colours in (("pig", PIG), ("cat", CAT), ("dog", DOG)):
        head(animal, colours)
        snout(animal)
        ears(animal, colours)
        body(animal, colours)
    legs()
    for expr in ("default", "death", "strain", "aim", "purchase", "intro", "hug", "sting"):
        eyes("pig", expr, "sprite_eyes_" + expr)
        eyes("cat", expr, "sprite_cat_eyes_" + expr)
        eyes("dog", expr, "sprite_dog_eyes_" + expr)
    for kind in ("default", "pickup", "windup", "aim", "hit", "death", "intro", "hug"):
        mouth(kind)
    facepaint()
    hats()
    guns()
    tools()
    hand_items()
    projectiles()
    wa.merge_manifest(entries)


if __name__ == "__main__":
    main()
