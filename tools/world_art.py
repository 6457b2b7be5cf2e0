#!/usr/bin/env python3
"""Writes the art of the shaft's world objects into assets/sprites/ and their entries into
assets/sprites.json: floating rocks of every size class, the big fixed rocks and their shadows, walls,
gems, gem rocks and veins, spikes and shadow decals, plain stand-ins for the kinds whose own art
comes with their behaviour, and the touch area of the melee tips. Shapes come from fixed seeds, so running it again gives the same files.

    tools/world_art.py            # from the repository root

Collision shapes are convex polygons in sprite pixels about the origin. Solid shapes stay within
MAX_REACH of the origin at size 1, so the collision pass's 256-unit touch distance (measured from the
player, whose head sits 45 units out) still reaches their whole surface.
"""
from tool_args import take_args
import json
import math
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SPRITES = os.path.join(ROOT, "assets", "sprites")
MANIFEST = os.path.join(ROOT, "assets", "sprites.json")
MAX_REACH = 160

OUTLINE = "#1b1530"
ROCK = ("#7a6e8a", "#5c5270", "#9d92ad")          # fill, shade, highlight
STATIC = ("#4f5a78", "#3c4560", "#6a7594")
WARM = ("#8a7a7a", "#66585e", "#b0a0a4")          # gem rocks: a touch warmer, so the gems read on them
GEMS = [("#34e0f0", "#1aa3b3", "#b9f7ff"), ("#ff4fd8", "#c02aa0", "#ffc2f1"), ("#fff36b", "#d8c02a", "#fffbd0")]
DANGER = ("#ff3d3d", "#ff8a1f", "#ffd21f", "#fff0a0")
METAL = ("#b8c2d6", "#7d8aa6", "#4a5570", "#ffb21f")

entries = {}


def fmt(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def path_closed(pts):
    return "M" + " L".join(fmt(x) + " " + fmt(y) for x, y in pts) + " Z"


def smooth_path(pts):
    """A closed path through the midpoints of pts, bending at each point: a chunky rounded outline."""
    n = len(pts)
    mids = [((pts[i][0] + pts[(i + 1) % n][0]) / 2, (pts[i][1] + pts[(i + 1) % n][1]) / 2) for i in range(n)]
    d = "M%s %s" % (fmt(mids[-1][0]), fmt(mids[-1][1]))
    for i in range(n):
        d += " Q%s %s %s %s" % (fmt(pts[i][0]), fmt(pts[i][1]), fmt(mids[i][0]), fmt(mids[i][1]))
    return d + " Z"


def sample_smooth(pts, per=6):
    """Points along smooth_path, for shading and for the collision hull."""
    n = len(pts)
    mids = [((pts[i][0] + pts[(i + 1) % n][0]) / 2, (pts[i][1] + pts[(i + 1) % n][1]) / 2) for i in range(n)]
    out = []
    for i in range(n):
        a, c, b = mids[i - 1], pts[i], mids[i]
        for k in range(per):
            t = k / per
            out.append(((1 - t) ** 2 * a[0] + 2 * (1 - t) * t * c[0] + t * t * b[0],
                        (1 - t) ** 2 * a[1] + 2 * (1 - t) * t * c[1] + t * t * b[1]))
    return out


def hull(pts):
    pts = sorted(set((round(x, 1), round(y, 1)) for x, y in pts))
    if len(pts) < 3:
        return pts

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def reduce_hull(h, most=24):
    """At most `most` points, dropping the ones that bend the hull least (it stays convex and inside)."""
    h = list(h)
    while len(h) > most:
        def bend(i):
            a, b, c = h[i - 1], h[i], h[(i + 1) % len(h)]
            return abs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]))
        h.pop(min(range(len(h)), key=bend))
    return h


def blob(rx, ry, n, jitter, rng, squash=0.0):
    """n points round an ellipse, pushed in and out a little: a rock's silhouette about (0, 0)."""
    pts = []
    start = rng.uniform(0, math.tau)
    for i in range(n):
        a = start + i * math.tau / n + rng.uniform(-0.25, 0.25) * math.tau / n
        k = 1 + rng.uniform(-jitter, jitter)
        y = math.sin(a) * ry * k
        if squash and y < 0:
            y *= 1 - squash  # a flatter top
        pts.append((math.cos(a) * rx * k, y))
    return pts


def crescent(outline, r, depth=0.22, toward=(1, 1)):
    """The part of a shape that faces `toward`, as a crescent: the shade (or a shadow) on that side."""
    ux, uy = toward[0] / math.hypot(*toward), toward[1] / math.hypot(*toward)
    side = [p for p in outline if p[0] * ux + p[1] * uy > -0.15 * r]
    if len(side) < 3:
        return []
    # Keep the points in outline order, starting after the gap.
    idx = [i for i, p in enumerate(outline) if p[0] * ux + p[1] * uy > -0.15 * r]
    n = len(outline)
    gap = max(range(len(idx)), key=lambda k: (idx[k] - idx[k - 1]) % n)
    idx = idx[gap:] + idx[:gap]
    outer = [outline[i] for i in idx]
    ox, oy = -ux * depth * r, -uy * depth * r
    inner = [(ox + p[0] * (1 - depth * 0.6), oy + p[1] * (1 - depth * 0.6)) for p in reversed(outer)]
    return outer + inner


def to_sprite(pts, cx, cy):
    return [(x + cx, y + cy) for x, y in pts]


def write(name, w, h, body, origin=None, mask=None):
    origin = origin or (w / 2, h / 2)
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s</svg>\n'
           % (w, h, w, h, body))
    with open(os.path.join(SPRITES, name + ".svg"), "w") as f:
        f.write(svg)
    e = {"size": [w, h], "origin": [round(origin[0], 1), round(origin[1], 1)], "frames": 1}
    if mask is not None:
        e["collision"] = {"polygon": [[round(x - origin[0], 1), round(y - origin[1], 1)] for x, y in mask]}
    entries[name] = e


def outline_width(w, h):
    return 4 if min(w, h) < 64 else 6


def rock_body(pts, w, h, colours, rng, craters=2, cracks=0):
    fill, shade, light = colours
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2
    ow = outline_width(w, h)
    sm = sample_smooth(pts)
    body = '  <path d="%s" fill="%s"/>\n' % (smooth_path(to_sprite(pts, cx, cy)), fill)
    cres = crescent(sm, r)
    if cres:
        body += '  <path d="%s" fill="%s"/>\n' % (path_closed(to_sprite(cres, cx, cy)), shade)
    # One soft highlight, top left.
    hl = [(x * 0.38 - r * 0.28, y * 0.3 - r * 0.34) for x, y in pts]
    body += '  <path d="%s" fill="%s" opacity="0.9"/>\n' % (smooth_path(to_sprite(hl, cx, cy)), light)
    for _ in range(craters):
        a = rng.uniform(0, math.tau)
        d = rng.uniform(0.15, 0.45) * r
        cr = rng.uniform(0.09, 0.16) * r
        x, y = cx + math.cos(a) * d, cy + math.sin(a) * d * 0.8
        body += ('  <ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>\n'
                 % (fmt(x), fmt(y), fmt(cr), fmt(cr * 0.78), shade))
        body += ('  <ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.7"/>\n'
                 % (fmt(x + cr * 0.2), fmt(y + cr * 0.25), fmt(cr * 0.55), fmt(cr * 0.4), light))
    for _ in range(cracks):
        a = rng.uniform(0, math.tau)
        x0, y0 = cx + math.cos(a) * r * 0.75, cy + math.sin(a) * r * 0.7
        x1, y1 = cx + math.cos(a) * r * 0.35 + rng.uniform(-8, 8), cy + math.sin(a) * r * 0.3 + rng.uniform(-8, 8)
        x2, y2 = x1 + rng.uniform(-0.15, 0.15) * r, y1 + rng.uniform(-0.15, 0.15) * r
        body += ('  <path d="M%s %s L%s %s L%s %s" fill="none" stroke="%s" stroke-width="%d" '
                 'stroke-linecap="round" stroke-linejoin="round"/>\n'
                 % (fmt(x0), fmt(y0), fmt(x1), fmt(y1), fmt(x2), fmt(y2), OUTLINE, max(3, ow - 2)))
    body += ('  <path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>\n'
             % (smooth_path(to_sprite(pts, cx, cy)), OUTLINE, ow))
    return body, sm


def rock_mask(sm, w, h):
    m = reduce_hull(hull(to_sprite(sm, w / 2, h / 2)))
    reach = max(math.hypot(x - w / 2, y - h / 2) for x, y in m)
    assert reach <= MAX_REACH, (w, h, reach)
    return m


def floating_rock(name, size, seed, colours=ROCK, n=9, jitter=0.12):
    rng = random.Random(seed)
    w = h = size
    r = size / 2 - 5
    pts = blob(r * rng.uniform(0.9, 1.0), r * rng.uniform(0.82, 0.95), n, jitter, rng)
    body, sm = rock_body(pts, w, h, colours, rng, craters=1 if size < 90 else 2 if size < 170 else 3)
    write(name, w, h, body, mask=rock_mask(sm, w, h))
    return pts, sm


def round_rock(name, size, seed):
    rng = random.Random(seed)
    r = size / 2 - 5
    pts = blob(r, r * 0.94, 12, 0.04, rng)
    body, sm = rock_body(pts, size, size, ROCK, rng, craters=2)
    write(name, size, size, body, mask=rock_mask(sm, size, size))


def static_rock(name, w, h, seed, shadow=True):
    rng = random.Random(seed)
    rx, ry = w / 2 - 6, h / 2 - 6
    pts = blob(rx, ry, 11, 0.08, rng, squash=0.12)
    body, sm = rock_body(pts, w, h, STATIC, rng, craters=2, cracks=2)
    write(name, w, h, body, mask=rock_mask(sm, w, h))
    if shadow:
        # Laid over the rock with its transform by the shadow layer: a dark crescent on the side away
        # from the light.
        cres = crescent(sm, min(w, h) / 2, depth=0.32)
        sbody = '  <path d="%s" fill="#0d0b1f" opacity="0.45"/>\n' % path_closed(to_sprite(cres, w / 2, h / 2))
        write(name + "_shadow", w, h, sbody)


def gem_shape(w, h):
    return [(0, -h / 2), (w * 0.42, -h * 0.18), (w * 0.3, h * 0.12), (0, h / 2), (-w * 0.3, h * 0.12),
            (-w * 0.42, -h * 0.18)]


def gem_body(cx, cy, w, h, colours, ow):
    fill, dark, light = colours
    s = gem_shape(w, h)
    p = to_sprite(s, cx, cy)
    body = '  <path d="%s" fill="%s"/>\n' % (path_closed(p), fill)
    # Facets: the lower right darker, a bright table top left.
    body += '  <path d="%s" fill="%s"/>\n' % (path_closed([p[0], p[1], p[2], p[3], (cx, cy - h * 0.05)]), dark)
    body += '  <path d="%s" fill="%s"/>\n' % (path_closed([p[0], (cx, cy - h * 0.05), p[4], p[5]]), light)
    body += ('  <path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>\n'
             % (path_closed(p), OUTLINE, ow))
    body += ('  <circle cx="%s" cy="%s" r="%s" fill="#ffffff"/>\n'
             % (fmt(cx - w * 0.14), fmt(cy - h * 0.2), fmt(max(2.5, w * 0.07))))
    return body, p


def gem(name, colours, w, h):
    W, H = 56, 56
    body, p = gem_body(W / 2, H / 2, w, h, colours, 4)
    write(name, W, H, body, mask=hull(p))


def gem_rock(name, size, seed, gems):
    rng = random.Random(seed)
    r = size / 2 - 5
    pts = blob(r * 0.95, r * 0.88, 9, 0.1, rng)
    body, sm = rock_body(pts, size, size, WARM, rng, craters=1)
    body = body[:body.rfind("  <path")]  # gems go under the final outline
    for i, (gx, gy, gs) in enumerate(gems):
        gb, _ = gem_body(size / 2 + gx * r, size / 2 + gy * r, gs * r, gs * r * 1.15, GEMS[i % len(GEMS)], 4)
        body += gb
    body += ('  <path d="%s" fill="none" stroke="%s" stroke-width="6" stroke-linejoin="round"/>\n'
             % (smooth_path(to_sprite(pts, size / 2, size / 2)), OUTLINE))
    write(name, size, size, body, mask=rock_mask(sm, size, size))


def wall_gem(name, w, h, seed, gems):
    rng = random.Random(seed)
    pts = blob(w / 2 - 6, h / 2 - 6, 10, 0.06, rng, squash=0.1)
    body, sm = rock_body(pts, w, h, STATIC, rng, craters=0, cracks=1)
    body = body[:body.rfind("  <path")]
    for i, (gx, gy, gs, tilt) in enumerate(gems):
        gb, _ = gem_body(0, 0, gs, gs * 1.3, GEMS[i % len(GEMS)], 4)
        body += '  <g transform="translate(%s %s) rotate(%d)">\n%s  </g>\n' % (
            fmt(w / 2 + gx * w / 2), fmt(h / 2 + gy * h / 2), tilt, gb)
    body += ('  <path d="%s" fill="none" stroke="%s" stroke-width="6" stroke-linejoin="round"/>\n'
             % (smooth_path(to_sprite(pts, w / 2, h / 2)), OUTLINE))
    write(name, w, h, body, mask=rock_mask(sm, w, h))


def spikes(name, w, count, seed):
    rng = random.Random(seed)
    h = 120
    base_top = h - 44
    body = ""
    tips = []
    for i in range(count):
        x0 = 14 + i * (w - 28) / count
        x1 = 14 + (i + 1) * (w - 28) / count
        tip = ((x0 + x1) / 2 + rng.uniform(-4, 4), 8 + rng.uniform(0, 14))
        tips.append(tip)
        tri = [(x0, base_top + 6), tip, (x1, base_top + 6)]
        body += '  <path d="%s" fill="%s"/>\n' % (path_closed(tri), DANGER[0])
        body += '  <path d="%s" fill="%s"/>\n' % (
            path_closed([tip, (x1, base_top + 6), ((x0 + x1) / 2 + 4, base_top + 6)]), "#c42424")
        body += '  <path d="%s" fill="%s"/>\n' % (
            path_closed([tip, ((tip[0] * 2 + x0) / 3, (tip[1] * 2 + base_top) / 3 + 6),
                         ((tip[0] * 2 + x1) / 3 - 2, (tip[1] * 2 + base_top) / 3 + 6)]), DANGER[2])
        body += ('  <path d="%s" fill="none" stroke="%s" stroke-width="5" stroke-linejoin="round"/>\n'
                 % (path_closed(tri), OUTLINE))
    base = [(6, h - 22), (14, base_top), (w - 14, base_top), (w - 6, h - 22), (w - 16, h - 6), (16, h - 6)]
    body += '  <path d="%s" fill="%s"/>\n' % (smooth_path(base), STATIC[0])
    body += '  <path d="%s" fill="%s"/>\n' % (
        smooth_path([(10, h - 16), (w - 10, h - 16), (w - 18, h - 8), (18, h - 8)]), STATIC[1])
    body += ('  <path d="%s" fill="none" stroke="%s" stroke-width="6" stroke-linejoin="round"/>\n'
             % (smooth_path(base), OUTLINE))
    mask = hull(tips + [(8, h - 8), (w - 8, h - 8), (8, base_top), (w - 8, base_top)])
    write(name, w, h, body, origin=(w / 2, h / 2), mask=reduce_hull(mask))


def shadow_decal(name, w, h, seed):
    rng = random.Random(seed)
    outer = blob(w / 2 - 4, h / 2 - 4, 12, 0.07, rng)
    inner = [(x * 0.78, y * 0.72) for x, y in outer]
    body = '  <path d="%s" fill="#0d0b1f" opacity="0.28"/>\n' % smooth_path(to_sprite(outer, w / 2, h / 2))
    body += '  <path d="%s" fill="#0d0b1f" opacity="0.35"/>\n' % smooth_path(to_sprite(inner, w / 2, h / 2))
    write(name, w, h, body, mask=reduce_hull(hull(to_sprite(outer, w / 2, h / 2)), 16))


def slab(name, w, h, origin, mask_half):
    """A wall segment: a static-rock slab, origin at its left end; the mask is half the art's height
    because walls are drawn and collided at twice the height of their segment."""
    pad = 4
    r = h * 0.35
    d = ("M%s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z"
         % tuple(map(fmt, (pad + r, pad, w - pad - r, pad, w - pad, pad, w - pad, pad + r, w - pad, h - pad - r,
                           w - pad, h - pad, w - pad - r, h - pad, pad + r, h - pad, pad, h - pad, pad,
                           h - pad - r, pad, pad + r, pad, pad, pad + r, pad))))
    body = '  <path d="%s" fill="%s"/>\n' % (d, STATIC[0])
    body += '  <rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"/>\n' % (
        fmt(pad + 6), fmt(h * 0.58), fmt(w - 2 * pad - 12), fmt(h * 0.3), fmt(h * 0.12), STATIC[1])
    body += '  <rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" opacity="0.9"/>\n' % (
        fmt(pad + 14), fmt(pad + 8), fmt(w * 0.45), fmt(h * 0.16), fmt(h * 0.08), STATIC[2])
    step = 96 if w > 200 else w
    x = step / 2
    while x < w:
        body += '  <circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="3"/>\n' % (
            fmt(x), fmt(h / 2), fmt(h * 0.09), STATIC[2], OUTLINE)
        x += step
    body += '  <path d="%s" fill="none" stroke="%s" stroke-width="6" stroke-linejoin="round"/>\n' % (d, OUTLINE)
    m = [(0, h / 2 - mask_half), (w, h / 2 - mask_half), (w, h / 2 + mask_half), (0, h / 2 + mask_half)]
    write(name, w, h, body, origin=origin, mask=m)


def disc(name, size, colours, extra="", radius=None):
    """A plain round stand-in in the house style."""
    fill, shade, light = colours[:3]
    c = size / 2
    r = radius or c - 5
    body = '  <circle cx="%s" cy="%s" r="%s" fill="%s"/>\n' % (fmt(c), fmt(c), fmt(r), shade)
    body += '  <circle cx="%s" cy="%s" r="%s" fill="%s"/>\n' % (fmt(c - r * 0.08), fmt(c - r * 0.08), fmt(r * 0.86),
                                                             fill)
    body += '  <ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" transform="rotate(-35 %s %s)"/>\n' % (
        fmt(c - r * 0.38), fmt(c - r * 0.42), fmt(r * 0.3), fmt(r * 0.18), light, fmt(c - r * 0.38),
        fmt(c - r * 0.42))
    body += extra
    body += '  <circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%d"/>\n' % (
        fmt(c), fmt(c), fmt(r), OUTLINE, outline_width(size, size))
    poly = [(c + math.cos(a * math.tau / 16) * r, c + math.sin(a * math.tau / 16) * r) for a in range(16)]
    write(name, size, size, body, mask=poly)


def eye(x, y, r):
    return ('  <circle cx="%s" cy="%s" r="%s" fill="#ffffff" stroke="%s" stroke-width="3"/>\n'
            '  <circle cx="%s" cy="%s" r="%s" fill="%s"/>\n'
            '  <circle cx="%s" cy="%s" r="%s" fill="#ffffff"/>\n'
            % (fmt(x), fmt(y), fmt(r), OUTLINE, fmt(x + r * 0.15), fmt(y + r * 0.1), fmt(r * 0.55), OUTLINE,
               fmt(x - r * 0.05), fmt(y - r * 0.15), fmt(r * 0.18)))


def stand_ins():
    disc("sprite_game_button", 128, ("#ffcf3a", "#e0a000", "#fff36b"), extra=(
        '  <path d="M52 40 L90 64 L52 88 Z" fill="#ffffff" stroke="%s" stroke-width="5" stroke-linejoin="round"/>\n'
        % OUTLINE))


def touch_area(name, size, radius):
    """An invisible touch area (the hitboxes are never drawn): a faint dashed ring, so that it shows on
    the sprite sheet, and a circular shape."""
    c = size / 2
    body = ('  <circle cx="%s" cy="%s" r="%s" fill="none" stroke="#34e0f0" stroke-width="2" '
            'stroke-dasharray="6 4" opacity="0.6"/>\n' % (fmt(c), fmt(c), fmt(radius - 1)))
    write(name, size, size, body)
    entries[name]["collision"] = {"circle": radius}


def merge_manifest(new_entries):
    """Puts the entries into assets/sprites.json, one sprite a line, keeping every other sprite."""
    with open(MANIFEST) as f:
        manifest = json.load(f)
    manifest.update(new_entries)
    lines = ["{"]
    names = list(manifest)
    for i, name in enumerate(names):
        lines.append("  %s: %s%s" % (json.dumps(name), json.dumps(manifest[name], separators=(", ", ": ")),
                                     "," if i + 1 < len(names) else ""))
    lines.append("}")
    with open(MANIFEST, "w") as f:
        f.write("\n".join(lines) + "\n")
    print("wrote %d sprites" % len(new_entries))


def main():
    take_args(__doc__)
    os.makedirs(SPRITES, exist_ok=True)
    # Floating rocks, by size class: 3 small, 3 small-medium, 2 medium, 3 medium-large, 2 large.
    for i, s in enumerate([68, 72, 66]):
        floating_rock("sprite_nrock_small_%d" % (i + 1), s, 100 + i)
    for i, s in enumerate([96, 100, 92]):
        floating_rock("sprite_nrock_small_medium_%d" % (i + 1), s, 200 + i)
    for i, s in enumerate([136, 140]):
        floating_rock("sprite_nrock_medium_%d" % (i + 1), s, 300 + i)
    for i, s in enumerate([172, 176, 168]):
        floating_rock("sprite_nrock_medium_large_%d" % (i + 1), s, 400 + i, n=10)
    # Large rocks: their slots sit 110 out, so their surface is about there.
    floating_rock("sprite_nrock_large_1", 236, 501, n=11, jitter=0.08)
    floating_rock("sprite_nrock_large_2", 240, 502, n=12, jitter=0.1)
    floating_rock("sprite_rock_small_1", 64, 600)
    for i, s in enumerate([88, 104, 120, 136, 152, 168]):
        round_rock("sprite_rock_round_%d" % (i + 1), s, 700 + i)
    for i, (w, h) in enumerate([(160, 140), (200, 170), (240, 200)]):
        static_rock("sprite_static_rock_%d" % (i + 1), w, h, 800 + i, shadow=False)
    # The big fixed rocks, small to extra large; xl3 to xl6 carry spider-bot slots 130 to 160 out.
    fixed = [("s1", 150, 130), ("s2", 170, 150), ("s3", 190, 160), ("m1", 210, 180), ("m2", 230, 190),
             ("m3", 240, 210), ("m4", 250, 200), ("l1", 270, 230), ("l2", 280, 240), ("l3", 290, 230),
             ("xl1", 310, 260), ("xl3", 316, 290), ("xl4", 320, 280), ("xl5", 300, 270), ("xl6", 310, 276)]
    for i, (tag, w, h) in enumerate(fixed):
        static_rock("sprite_rock_static_" + tag, w, h, 900 + i)
    for i, (c, w, h) in enumerate([(GEMS[0], 34, 42), (GEMS[1], 34, 42), (GEMS[2], 34, 42), (GEMS[0], 40, 36),
                                   (GEMS[1], 40, 36)]):
        gem("sprite_gem_%d" % (i + 1), c, w, h)
    gem_rock("sprite_gem_rock_1", 160, 1001, [(-0.25, -0.1, 0.42), (0.3, 0.25, 0.36)])
    gem_rock("sprite_gem_rock_2", 176, 1002, [(0.0, -0.2, 0.44), (-0.35, 0.3, 0.32), (0.35, 0.3, 0.3)])
    gem_rock("sprite_gem_rock_3", 150, 1003, [(0.05, 0.0, 0.5)])
    wall_gem("sprite_wall_gem_1", 220, 150, 1101, [(-0.3, -0.1, 34, -15), (0.25, 0.15, 30, 20)])
    wall_gem("sprite_wall_gem_2", 240, 160, 1102, [(-0.4, 0.1, 28, 10), (0.0, -0.15, 36, -5), (0.4, 0.12, 28, 25)])
    wall_gem("sprite_wall_gem_3", 200, 170, 1103, [(0.0, 0.0, 42, 8)])
    spikes("sprite_spikes_1", 200, 5, 1201)
    spikes("sprite_spikes_2", 160, 4, 1202)
    spikes("sprite_spikes_3", 240, 6, 1203)
    shadow_decal("sprite_shadow_1", 512, 320, 1301)
    shadow_decal("sprite_shadow_2", 420, 420, 1302)
    slab("sprite_wall", 64, 64, (0, 32), 16)
    slab("sprite_wall_static", 384, 96, (0, 48), 24)
    stand_ins()
    # A melee tool's tip (used at twice: radius 32).
    touch_area("sprite_hitbox", 32, 16)

    merge_manifest(entries)


if __name__ == "__main__":
    main()
