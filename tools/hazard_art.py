#!/usr/bin/env python3
"""Writes the art of the shaft's hazards into assets/sprites/ and their entries into assets/sprites.json:
the mines (plain, spinning and homing, each with its light), the meteors and their fire trail, the worm
(head with its ring of teeth, body link, two fangs) and the hazard-warning sign. Shapes come from fixed
seeds, so running it again gives the same files. It shares the drawing helpers of world_art.py.

    tools/hazard_art.py           # from the repository root

Orientation, as the game turns these sprites: a homing mine's nose points up (-y); a meteor flies toward
its sprite's bottom (+y) and its trail streams up from the meteor's centre; a fang stands up from its
origin at its root. The worm has no collision shape; its sprites carry none.
"""
from tool_args import take_args
import math
import os
import random

import world_art as wa
from world_art import OUTLINE, DANGER, METAL, fmt, path_closed, smooth_path

WORM = ("#c9567a", "#8a2f55", "#e88aa8", "#f8cddb")  # fill, shade, highlight, gloss
TEETH = ("#fff4e0", "#e3cfae")
THROAT = ("#5a1634", "#2e0b1e")
LAVA = ("#ff8a1f", "#ffd21f", "#fff0a0")
METEOR_ROCK = ("#5c5270", "#3f3752", "#8a7f9c")


def pt(cx, cy, r, a):
    """The point r out from (cx, cy) at a degrees, counter-clockwise with y down."""
    return cx + r * math.cos(math.radians(a)), cy - r * math.sin(math.radians(a))


def circle_mask(cx, cy, r, n=16):
    return [(cx + math.cos(i * math.tau / n) * r, cy + math.sin(i * math.tau / n) * r) for i in range(n)]


def circle(x, y, r, fill, extra=""):
    return '  <circle cx="%s" cy="%s" r="%s" fill="%s"%s/>\n' % (fmt(x), fmt(y), fmt(r), fill, extra)


def ring(x, y, r, width, colour=OUTLINE):
    return circle(x, y, r, "none", ' stroke="%s" stroke-width="%s"' % (colour, fmt(width)))


def shape(pts, fill, stroke=None, width=6, smooth=False, extra=""):
    d = smooth_path(pts) if smooth else path_closed(pts)
    s = ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (stroke, fmt(width)) if stroke else ""
    return '  <path d="%s" fill="%s"%s%s/>\n' % (d, fill, s, extra)


def glow(x, y, r, colours):
    """A lamp's light: soft halo rings, then a bright core with a glint."""
    outer, mid, core = colours
    return (circle(x, y, r, outer, ' opacity="0.25"') + circle(x, y, r * 0.7, outer, ' opacity="0.45"') +
            circle(x, y, r * 0.45, mid) + circle(x, y, r * 0.28, core) +
            circle(x - r * 0.1, y - r * 0.1, r * 0.1, "#ffffff"))


def write_frames(name, w, h, bodies, origin):
    for i, body in enumerate(bodies):
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s</svg>\n'
               % (w, h, w, h, body))
        with open(os.path.join(wa.SPRITES, "%s_%d.svg" % (name, i)), "w") as f:
            f.write(svg)
    wa.entries[name] = {"size": [w, h], "origin": [origin[0], origin[1]], "frames": len(bodies)}


# ---- Mines ------------------------------------------------------------------------------------------

def spike_ring(cx, cy, count, r_in, r_out, half, colour, rot=0.0):
    out = ""
    for i in range(count):
        a = rot + i * 360 / count
        out += shape([pt(cx, cy, r_in, a - half), pt(cx, cy, r_out, a), pt(cx, cy, r_in, a + half)], colour, OUTLINE,
                     4)
    return out


def ball(cx, cy, r, fill, shade, light):
    return (circle(cx, cy, r, shade) + circle(cx - r * 0.08, cy - r * 0.08, r * 0.86, fill) +
            '  <ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" transform="rotate(-35 %s %s)"/>\n'
            % (fmt(cx - r * 0.36), fmt(cy - r * 0.4), fmt(r * 0.3), fmt(r * 0.18), light, fmt(cx - r * 0.36),
               fmt(cy - r * 0.4)))


def mines():
    # The plain mine: a red ball with hot spikes and a dark lamp that the light sprite lights up.
    c = 48
    body = spike_ring(c, c, 8, 22, 45, 17, DANGER[1])
    body += ball(c, c, 27, DANGER[0], "#b02020", "#ff8a8a")
    body += circle(c, c, 10, "#5a1010") + circle(c - 2, c - 2, 6, "#8a2020")
    body += ring(c, c, 10, 3) + ring(c, c, 27, 6)
    wa.write("sprite_mine", 96, 96, body, mask=circle_mask(c, c, 27))
    wa.write("sprite_mine_light", 96, 96, glow(c, c, 22, DANGER[1:]))

    # The spinning mine: a saw of hooked orange blades round a metal ring and a red hub.
    c = 56
    blades = ""
    for i in range(10):
        a = i * 36
        blades += shape([pt(c, c, 24, a - 14), pt(c, c, 52, a + 10), pt(c, c, 40, a + 18), pt(c, c, 24, a + 22)],
                        DANGER[1], OUTLINE, 4)
    body = blades + ball(c, c, 30, METAL[0], METAL[2], "#e6ebf5")
    body += ring(c, c, 30, 6)
    body += ball(c, c, 16, DANGER[0], "#b02020", "#ff8a8a") + ring(c, c, 16, 4)
    body += circle(c, c, 6, "#5a1010")
    wa.write("sprite_mine_spinny", 112, 112, body, mask=circle_mask(c, c, 34))
    wa.write("sprite_mine_spinny_light", 112, 112, glow(c, c, 18, ("#ff3d3d", DANGER[2], DANGER[3])))

    # The homing mine: a spiked red shell with a nose cone (pointing up), fins and a nozzle.
    w, h = 96, 128
    cx, cy = 48, 64
    body = ""
    for side in (-1, 1):  # fins
        body += shape([(cx + side * 20, cy + 14), (cx + side * 44, cy + 44), (cx + side * 40, cy + 56),
                       (cx + side * 16, cy + 42)], DANGER[1], OUTLINE, 4)
    body += shape([(cx - 12, cy + 36), (cx + 12, cy + 36), (cx + 16, cy + 58), (cx - 16, cy + 58)], METAL[2], OUTLINE,
                  4)
    body += spike_ring(cx, cy + 6, 6, 22, 36, 16, DANGER[1], rot=0)
    hull_pts = [(cx, cy - 58), (cx + 14, cy - 44), (cx + 26, cy - 16), (cx + 28, cy + 14), (cx + 20, cy + 38),
                (cx - 20, cy + 38), (cx - 28, cy + 14), (cx - 26, cy - 16), (cx - 14, cy - 44)]
    body += shape(hull_pts, "#b02020", smooth=True)
    body += shape([(x - 3, y - 3) for x, y in hull_pts[:1] + [(cx + 24, cy - 14), (cx + 24, cy + 12),
                                                               (cx + 16, cy + 32), (cx - 24, cy + 32),
                                                               (cx - 26, cy + 12), (cx - 24, cy - 16),
                                                               (cx - 13, cy - 43)]], DANGER[0], smooth=True)
    body += ('  <ellipse cx="%s" cy="%s" rx="7" ry="16" fill="#ff8a8a" transform="rotate(15 %s %s)"/>\n'
             % (fmt(cx - 12), fmt(cy - 8), fmt(cx - 12), fmt(cy - 8)))
    body += shape([(cx - 27, cy + 2), (cx + 27, cy + 2), (cx + 28, cy + 14), (cx - 28, cy + 14)], METAL[0], OUTLINE,
                  4)
    body += circle(cx, cy - 34, 8, "#5a1010") + ring(cx, cy - 34, 8, 3)
    body += shape(hull_pts, "none", OUTLINE, 6, smooth=True)
    wa.write("sprite_mine_homing", w, h, body, origin=(cx, cy), mask=circle_mask(cx, cy, 34))
    wa.write("sprite_mine_homing_light", w, h, glow(cx, cy - 34, 18, DANGER[1:]), origin=(cx, cy))


# ---- Meteors ----------------------------------------------------------------------------------------

def meteor(name, seed):
    rng = random.Random(seed)
    size = 150
    c = size / 2
    r = 52
    pts = wa.blob(r, r * rng.uniform(0.9, 1.0), 10, 0.1, rng)
    sprite_pts = wa.to_sprite(pts, c, c)
    body = shape(sprite_pts, METEOR_ROCK[0], smooth=True)
    # The hot front (it flies toward +y): a glowing crescent over the lower side.
    sm = wa.sample_smooth(pts)
    front = wa.crescent(sm, r, depth=0.3, toward=(0.2, 1))
    if front:
        body += shape(wa.to_sprite(front, c, c), LAVA[0])
        inner = [(x * 0.86, y * 0.86 + 4) for x, y in front]
        body += shape(wa.to_sprite(inner, c, c), LAVA[1], extra=' opacity="0.85"')
    shade = wa.crescent(sm, r, toward=(1, 0.3))
    if shade:
        body += shape(wa.to_sprite(shade, c, c), METEOR_ROCK[1], extra=' opacity="0.8"')
    hl = [(x * 0.36 - r * 0.3, y * 0.28 - r * 0.36) for x, y in pts]
    body += shape(wa.to_sprite(hl, c, c), METEOR_ROCK[2], smooth=True, extra=' opacity="0.9"')
    # Glowing cracks.
    for _ in range(3):
        a = rng.uniform(0, 360)
        p0 = pt(c, c, r * 0.15, a)
        p1 = pt(c, c, r * 0.5, a + rng.uniform(-25, 25))
        p2 = pt(c, c, r * 0.82, a + rng.uniform(-15, 15))
        for colour, width in ((OUTLINE, 9), (LAVA[0], 5), (LAVA[2], 2)):
            body += ('  <path d="M%s %s L%s %s L%s %s" fill="none" stroke="%s" stroke-width="%d" '
                     'stroke-linecap="round" stroke-linejoin="round"/>\n'
                     % (fmt(p0[0]), fmt(p0[1]), fmt(p1[0]), fmt(p1[1]), fmt(p2[0]), fmt(p2[1]), colour, width))
    body += shape(sprite_pts, "none", OUTLINE, 6, smooth=True)
    wa.write(name, size, size, body, mask=wa.reduce_hull(wa.hull(wa.to_sprite(sm, c, c)), 16))


def meteor_trail():
    """Fire streaming up from the meteor's back: it hugs the upper side of the rock and tapers away."""
    w, h = 200, 440
    cx, cy = 100, 360
    frames = []
    for f in range(4):
        phase = f * math.tau / 4

        def flame(width, r_base, r_in, tip_y, wave):
            right, left = [], []
            steps = 7
            for k in range(steps + 1):
                t = k / steps  # 0 at the rock, 1 at the tip
                y = cy - r_base * 0.2 - (cy - r_base * 0.2 - tip_y) * t
                half = width * (1 - t) ** 0.8 + 2
                sway = math.sin(phase + t * 5.5) * wave * t
                right.append((cx + half + sway, y))
                left.append((cx - half + sway * 0.7 - math.sin(phase * 2 + t * 7) * wave * 0.4 * t, y))
            base = [pt(cx, cy, r_in, a) for a in range(15, 170, 15)]
            return [pt(cx, cy, r_base, 8)] + right[1:-1] + [(cx + math.sin(phase) * wave, tip_y)] + \
                list(reversed(left[1:-1])) + [pt(cx, cy, r_base, 172)] + list(reversed(base))

        body = shape(flame(64, 66, 46, 14, 16), DANGER[0], OUTLINE, 5, smooth=True)
        body += shape(flame(48, 58, 48, 80, 12), LAVA[0], smooth=True)
        body += shape(flame(30, 52, 50, 170, 8), LAVA[1], smooth=True)
        body += shape(flame(14, 50, 51, 250, 4), LAVA[2], smooth=True)
        for k in range(3):  # sparks thrown off the tail
            sx = cx + math.sin(phase * (k + 1) + k) * 50
            sy = 120 - k * 36 + 20 * math.cos(phase + k)
            body += circle(sx, sy, 5 - k, LAVA[1 + (k % 2)], ' stroke="%s" stroke-width="2"' % OUTLINE)
        frames.append(body)
    write_frames("sprite_meteor_trail", w, h, frames, (cx, cy))


# ---- The worm ---------------------------------------------------------------------------------------

def gloss(x, y, rx, ry, rot):
    return ('  <ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.85" transform="rotate(%s %s %s)"/>\n'
            % (fmt(x), fmt(y), fmt(rx), fmt(ry), WORM[3], fmt(rot), fmt(x), fmt(y)))


def bristles(points, side):
    """Small hooked spikes along a flank (side -1 left, 1 right), pointing out and down."""
    out = ""
    for x, y in points:
        out += shape([(x, y - 12), (x + side * 30, y + 10), (x, y + 12)], TEETH[1], OUTLINE, 4)
    return out


def tooth(base_a, base_b, tip, shade_left):
    """A tooth from its root (two points) to its tip, with the shade on one flank."""
    mid = ((base_a[0] + base_b[0]) / 2, (base_a[1] + base_b[1]) / 2)
    body = shape([base_a, tip, base_b], TEETH[0], OUTLINE, 4)
    flank = [base_a if shade_left else base_b, tip, mid]
    body += shape(flank, TEETH[1])
    return body + shape([base_a, tip, base_b], "none", OUTLINE, 4)


def teeth_ring(cx, cy, rx, ry, count, length, start=0.0):
    """Teeth round an ellipse rim, pointing into the throat."""
    out = ""
    for i in range(count):
        a = math.radians(start + i * 360 / count)
        b = math.radians(start + (i + 0.8) * 360 / count)
        m = (a + b) / 2
        pa = (cx + rx * math.cos(a), cy + ry * math.sin(a))
        pb = (cx + rx * math.cos(b), cy + ry * math.sin(b))
        k = 1 - length
        tip = (cx + rx * k * math.cos(m), cy + ry * k * math.sin(m))
        out += tooth(pa, pb, tip, math.cos(m) > 0)
    return out


def worm_head():
    w, h = 640, 560
    outline = [(48, 190), (110, 84), (320, 44), (530, 84), (592, 190), (612, 330), (560, 462), (440, 538),
               (200, 538), (80, 462), (28, 330)]
    body = bristles([(40, 250), (36, 320), (52, 390), (84, 450)], -1)
    body += bristles([(600, 250), (604, 320), (588, 390), (556, 450)], 1)
    body += shape(outline, WORM[0], smooth=True)
    # Shade bottom right, one soft highlight top left.
    body += shape([(606, 250), (612, 330), (560, 462), (440, 538), (250, 540), (380, 500), (520, 420), (580, 300)],
                  WORM[1], smooth=True)
    body += shape([(70, 250), (110, 200), (160, 260), (130, 380), (90, 400), (60, 330)], WORM[2], smooth=True,
                  extra=' opacity="0.9"')
    # Segment ridges round the neck.
    for y, sag in ((380, 40), (458, 34)):
        body += ('  <path d="M%s %s Q320 %s %s %s" fill="none" stroke="%s" stroke-width="14" '
                 'stroke-linecap="round"/>\n' % (fmt(70 + (y - 380) * 0.5), y, y + sag, fmt(570 - (y - 380) * 0.5), y,
                                                 WORM[1]))
        body += ('  <path d="M%s %s Q320 %s %s %s" fill="none" stroke="%s" stroke-width="5" opacity="0.8" '
                 'stroke-linecap="round"/>\n' % (fmt(110 + (y - 380) * 0.5), y - 14, y + sag - 14,
                                                 fmt(530 - (y - 380) * 0.5), y - 14, WORM[2]))
    for x, y, r in ((150, 300, 10), (480, 330, 12), (400, 420, 8), (220, 420, 9), (540, 250, 7)):
        body += circle(x, y, r, WORM[1]) + circle(x - r * 0.3, y - r * 0.3, r * 0.35, WORM[2])
    body += gloss(150, 230, 46, 16, -40) + gloss(116, 300, 14, 8, -60)
    # The maw: a thick lip, the throat, a ring of big teeth and a deeper ring of small ones.
    mx, my = 320, 178
    body += '  <ellipse cx="%s" cy="%s" rx="252" ry="112" fill="%s"/>\n' % (mx, my, WORM[1])
    body += '  <ellipse cx="%s" cy="%s" rx="238" ry="100" fill="%s"/>\n' % (mx, my + 2, THROAT[0])
    body += '  <ellipse cx="%s" cy="%s" rx="170" ry="66" fill="%s"/>\n' % (mx, my + 8, THROAT[1])
    body += '  <ellipse cx="%s" cy="%s" rx="120" ry="44" fill="%s" opacity="0.55"/>\n' % (mx, my + 12, DANGER[0])
    body += '  <ellipse cx="%s" cy="%s" rx="86" ry="30" fill="%s"/>\n' % (mx, my + 12, OUTLINE)
    body += teeth_ring(mx, my + 8, 160, 62, 14, 0.45, start=8)
    body += teeth_ring(mx, my + 2, 236, 98, 18, 0.4)
    body += ('  <ellipse cx="%s" cy="%s" rx="252" ry="112" fill="none" stroke="%s" stroke-width="6"/>\n'
             % (mx, my, OUTLINE))
    body += ('  <path d="M130 120 Q200 78 300 70" fill="none" stroke="%s" stroke-width="8" opacity="0.9" '
             'stroke-linecap="round"/>\n' % WORM[3])
    body += shape(outline, "none", OUTLINE, 6, smooth=True)
    wa.write("sprite_worm_head", w, h, body)


def worm_body():
    w, h = 580, 440
    outline = [(40, 80), (160, 30), (290, 20), (420, 30), (540, 80), (566, 220), (540, 380), (420, 420),
               (290, 428), (160, 420), (40, 380), (14, 220)]
    body = bristles([(20, 200), (24, 290), (44, 360)], -1) + bristles([(560, 200), (556, 290), (536, 360)], 1)
    body += shape(outline, WORM[0], smooth=True)
    body += shape([(560, 160), (566, 220), (540, 380), (420, 420), (290, 428), (420, 370), (520, 280)], WORM[1],
                  smooth=True)
    body += shape([(50, 130), (110, 90), (150, 160), (110, 300), (60, 300), (34, 220)], WORM[2], smooth=True,
                  extra=' opacity="0.9"')
    # The collar where the link above tucks in, and a ridge round its middle.
    body += ('  <path d="M46 96 Q290 170 534 96" fill="none" stroke="%s" stroke-width="18" stroke-linecap="round"/>\n'
             % WORM[1])
    body += ('  <path d="M30 250 Q290 330 550 250" fill="none" stroke="%s" stroke-width="12" '
             'stroke-linecap="round"/>\n' % WORM[1])
    body += ('  <path d="M60 232 Q290 306 520 232" fill="none" stroke="%s" stroke-width="5" opacity="0.8" '
             'stroke-linecap="round"/>\n' % WORM[2])
    for x, y, r in ((140, 200, 9), (440, 190, 11), (360, 360, 8), (200, 350, 7)):
        body += circle(x, y, r, WORM[1]) + circle(x - r * 0.3, y - r * 0.3, r * 0.35, WORM[2])
    body += gloss(120, 160, 44, 15, -55) + gloss(96, 232, 12, 7, -70)
    body += shape(outline, "none", OUTLINE, 6, smooth=True)
    wa.write("sprite_worm_body", w, h, body)


def worm_fang(name, side):
    """A curved fang standing up from the origin; its root runs on 70 below it, hidden behind the head's rim.
    side -1 is the left fang, whose tip curves right toward the mouth; the right fang is its mirror."""
    w, h = 140, 360
    root = (70, 285)

    def x(v):  # drawn for the left fang, mirrored for the right one
        return root[0] + (v if side < 0 else -v)

    outer = [(x(-40), 352), (x(-48), 250), (x(-38), 150), (x(-12), 74), (x(24), 26), (x(50), 8),
             (x(34), 62), (x(20), 136), (x(24), 230), (x(36), 352)]
    body = shape(outer, TEETH[0], smooth=True)
    body += shape([(x(6), 352), (x(20), 136), (x(34), 62), (x(50), 8), (x(24), 230), (x(36), 352)], TEETH[1],
                  smooth=True)
    # Growth rings near the root and a glint along the front.
    for y in (250, 290, 326):
        body += ('  <path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="4" opacity="0.7" '
                 'stroke-linecap="round"/>\n' % (fmt(x(-40)), y, fmt(x(-4)), y + 10, fmt(x(30)), y, TEETH[1]))
    body += ('  <path d="M%s 210 Q%s 130 %s 62" fill="none" stroke="#ffffff" stroke-width="7" opacity="0.9" '
             'stroke-linecap="round"/>\n' % (fmt(x(-26)), fmt(x(-20)), fmt(x(4))))
    body += shape(outer, "none", OUTLINE, 6, smooth=True)
    wa.write(name, w, h, body, origin=root)


# ---- The warning ------------------------------------------------------------------------------------

def warning():
    w, h = 440, 300
    cx = w / 2
    body = ('  <rect x="14" y="40" width="412" height="220" rx="46" fill="#b02020"/>\n'
            '  <rect x="20" y="40" width="400" height="206" rx="42" fill="%s"/>\n'
            '  <rect x="40" y="52" width="150" height="40" rx="20" fill="#ff8a8a" opacity="0.8"/>\n'
            '  <rect x="14" y="40" width="412" height="220" rx="46" fill="none" stroke="%s" stroke-width="8"/>\n'
            % (DANGER[0], OUTLINE))
    for x in (58, w - 58):  # warning lamps in the corners
        body += glow(x, 212, 22, DANGER[1:]) + ring(x, 212, 12, 4)
    tri = [(cx, 8), (cx + 130, 236), (cx - 130, 236)]
    body += shape([(x + 6, y + 8) for x, y in tri], "#b02020")
    body += shape(tri, DANGER[2], OUTLINE, 12)
    body += shape([(cx, 40), (cx + 104, 222), (cx - 104, 222)], "none", DANGER[1], 8)
    body += '  <rect x="%s" y="80" width="36" height="92" rx="18" fill="%s"/>\n' % (fmt(cx - 18), OUTLINE)
    body += circle(cx, 200, 19, OUTLINE)
    body += '  <rect x="%s" y="88" width="10" height="40" rx="5" fill="#6a5f8a"/>\n' % fmt(cx - 10)
    wa.write("sprite_hazard_warning", w, h, body)


def main():
    take_args(__doc__)
    mines()
    for i in range(3):
        meteor("sprite_meteor_%d" % (i + 1), 2100 + i)
    meteor_trail()
    worm_head()
    worm_body()
    worm_fang("sprite_worm_fang_left", -1)
    worm_fang("sprite_worm_fang_right", 1)
    warning()

    wa.merge_manifest(wa.entries)


if __name__ == "__main__":
    main()
