#!/usr/bin/env python3
"""Writes the two effect animations that an Explosion shows into assets/sprites/ and their entries into
assets/sprites.json: the blast (sprite_anim_explosion, 4 frames) and the gas cloud (sprite_anim_gass,
6 frames). An Explosion advances 0.15 frames a frame and lives about 22 frames (the gas cloud about 37),
so the blast shows its first frames longest: a hot star-burst that swells, breaks up into fire puffs and
ends in smoke. Shapes come from fixed seeds, so running it again gives the same files.

    tools/blast_art.py            # from the repository root
"""
from tool_args import take_args
import math
import os
import random

from world_art import merge_manifest

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SPRITES = os.path.join(ROOT, "assets", "sprites")

OUTLINE = "#1b1530"
FIRE = ("#ff3d3d", "#ff8a1f", "#ffd21f", "#fff0a0")  # rim, body, inner, core
SMOKE = ("#5c5270", "#7a6e8a", "#9d92ad")           # shade, body, highlight
GAS = ("#3fae2a", "#7ef04a", "#c8ff9a")             # shade, body, highlight
SIZE = 320
C = SIZE / 2


def fmt(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def star(r_out, r_in, points, rng, turn=0.0):
    """A jagged burst: points alternating between the outer and the inner radius, a little uneven."""
    pts = []
    for i in range(points * 2):
        a = turn + i * math.pi / points + rng.uniform(-0.08, 0.08)
        r = (r_out if i % 2 == 0 else r_in) * rng.uniform(0.88, 1.08)
        pts.append((C + math.cos(a) * r, C + math.sin(a) * r))
    return "M" + " L".join(fmt(x) + " " + fmt(y) for x, y in pts) + " Z"


def puff(x, y, r, colours):
    """One round cloud puff: outline, body, a shade bottom-right and a soft highlight top-left."""
    shade, body, light = colours
    hx, hy = x - r * 0.38, y - r * 0.42
    return [
        '  <circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (fmt(x), fmt(y), fmt(r + 5), OUTLINE),
        '  <circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (fmt(x), fmt(y), fmt(r), shade),
        '  <circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (fmt(x - r * 0.12), fmt(y - r * 0.12), fmt(r * 0.84), body),
        '  <ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" transform="rotate(-35 %s %s)"/>'
        % (fmt(hx), fmt(hy), fmt(r * 0.34), fmt(r * 0.2), light, fmt(hx), fmt(hy)),
    ]


def ring(rng, count, dist, r, jitter=0.25):
    """Puff centres round the middle."""
    start = rng.uniform(0, math.tau)
    out = []
    for i in range(count):
        a = start + i * math.tau / count + rng.uniform(-0.3, 0.3)
        d = dist * rng.uniform(1 - jitter, 1 + jitter)
        out.append((C + math.cos(a) * d, C + math.sin(a) * d, r * rng.uniform(0.8, 1.15)))
    return out


def cloud(puffs, colours):
    """Puffs drawn as one cloud: every outline first, then the fills, so inner edges do not show."""
    outlines, fills = [], []
    for x, y, r in puffs:
        parts = puff(x, y, r, colours)
        outlines.append(parts[0])
        fills.extend(parts[1:])
    return outlines + fills


def embers(rng, count, dist):
    out = []
    for _ in range(count):
        a = rng.uniform(0, math.tau)
        d = dist * rng.uniform(0.85, 1.15)
        r = rng.uniform(5, 9)
        x, y = C + math.cos(a) * d, C + math.sin(a) * d
        out.append('  <circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="3"/>'
                   % (fmt(x), fmt(y), fmt(r), FIRE[2], OUTLINE))
    return out


def burst_layers(rng, scale):
    body = []
    s = scale
    for colour, ro, ri, n in ((FIRE[0], 138, 90, 11), (FIRE[1], 114, 72, 11), (FIRE[2], 84, 52, 9)):
        body.append('  <path d="%s" fill="%s" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
                    % (star(ro * s, ri * s, n, rng, rng.uniform(0, 1)), colour, OUTLINE))
    body.append('  <circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (fmt(C), fmt(C), fmt(38 * s), FIRE[3]))
    body.append('  <ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="0.7" '
                'transform="rotate(-35 %s %s)"/>'
                % (fmt(C - 14 * s), fmt(C - 16 * s), fmt(14 * s), fmt(8 * s), fmt(C - 14 * s), fmt(C - 16 * s)))
    return body


def explosion_frames():
    rng = random.Random(1901)
    frames = []
    # 0: the flash of the blast, a tight hot star.
    frames.append(burst_layers(rng, 0.78))
    # 1: full size, the first fire puffs bulging out of it.
    f = cloud(ring(rng, 7, 92, 34, 0.15), (FIRE[0], FIRE[1], FIRE[2]))
    f += burst_layers(rng, 1.0)
    frames.append(f)
    # 2: the burst breaks up into a ring of fire and smoke puffs round a dying core.
    f = cloud(ring(rng, 8, 100, 38, 0.15), SMOKE)
    f += cloud(ring(rng, 6, 70, 40), (FIRE[0], FIRE[1], FIRE[2]))
    f += ['  <circle cx="%s" cy="%s" r="30" fill="%s" stroke="%s" stroke-width="6"/>'
          % (fmt(C), fmt(C), FIRE[2], OUTLINE)]
    f += embers(rng, 6, 128)
    frames.append(f)
    # 3: smoke drifting apart, a last ember or two.
    f = cloud(ring(rng, 7, 96, 34, 0.2) + [(C, C, 30)], SMOKE)
    f += embers(rng, 3, 128)
    frames.append(f)
    return frames


def gas_frames():
    rng = random.Random(1902)
    frames = []
    for i in range(6):
        t = i / 5
        spread = 40 + 70 * t
        r = 44 + 16 * math.sin(t * math.pi) - 10 * t
        puffs = ring(rng, 7, spread, r, 0.2) + [(C, C, r * 1.1)]
        f = cloud(puffs, GAS)
        # Bubbles rising out of the cloud.
        for _ in range(3 + i):
            a = rng.uniform(math.pi * 1.1, math.pi * 1.9)
            d = spread + r * rng.uniform(0.6, 1.2)
            br = rng.uniform(6, 11)
            f.append('  <circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="3"/>'
                     % (fmt(C + math.cos(a) * d), fmt(C + math.sin(a) * d), fmt(br), GAS[2], OUTLINE))
        frames.append(f)
    return frames


def write_frames(name, frames, radius):
    for i, body in enumerate(frames):
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
               % (SIZE, SIZE, SIZE, SIZE, "\n".join(body)))
        with open(os.path.join(SPRITES, "%s_%d.svg" % (name, i)), "w") as f:
            f.write(svg)
    return {"size": [SIZE, SIZE], "origin": [C, C], "frames": len(frames), "collision": {"circle": radius}}


def main():
    take_args(__doc__)
    entries = {
        "sprite_anim_explosion": write_frames("sprite_anim_explosion", explosion_frames(), 150),
        "sprite_anim_gass": write_frames("sprite_anim_gass", gas_frames(), 150),
    }
    merge_manifest(entries)

if __name__ == "__main__":
    main()
