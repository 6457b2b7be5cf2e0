#!/usr/bin/env python3
"""Writes the art of the shaft's creatures into assets/sprites/ and their entries into assets/sprites.json:
the slime's layers, the hive, the bees and their wings, the hugger nest with the round rock it sits on, and
the hugger's links and its three leg poses. Shapes come from fixed seeds, so running it again gives the
same files. It shares the drawing helpers of world_art.py and hazard_art.py.

    tools/creature_art.py         # from the repository root

Orientation, as the game turns these sprites: the slime is round and drawn unturned; the hive's opening
faces +x (its bees leave that way); a moving bee flies toward +x, a charging bee toward +y (its sting
first); the hugger's links all turn about its centre and face -y (its head up), the body trailing below.
"""
import math
import random

import world_art as wa
from world_art import OUTLINE, DANGER, fmt, smooth_path
from hazard_art import pt, circle_mask, circle, ring, shape, write_frames

SLIME = ("#7ef04a", "#3fae2a", "#d4ffb8")
SLIME_ASLEEP = ("#5fc23a", "#2f8a22", "#b5e89a")
HIVE = ("#f0b43a", "#b8741c", "#ffe3a0")
BEE = ("#ffd21f", "#c09a10", "#fff3a0")
NEST = ("#6b3a78", "#43204f", "#9a62a8")     # the nest's crusted shell
GOO = ("#c9e86a", "#8fb03a", "#f2ffc0")      # its sticky lining
HUGGER = ("#e8d2b0", "#b89a74", "#fff3dc")   # pale, bony flesh


def blob_pts(cx, cy, r, n, jitter, seed, squash=1.0):
    rng = random.Random(seed)
    out = []
    for i in range(n):
        a = i * math.tau / n
        k = 1 + rng.uniform(-jitter, jitter)
        out.append((cx + math.cos(a) * r * k, cy + math.sin(a) * r * k * squash))
    return out


def soft_body(pts, colours, cx, cy, r, width=6):
    fill, shade, light = colours
    body = shape(pts, shade, smooth=True)
    body += shape([(cx + (x - cx) * 0.86 - r * 0.06, cy + (y - cy) * 0.86 - r * 0.06) for x, y in pts], fill,
                  smooth=True)
    body += ('  <ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" transform="rotate(-35 %s %s)"/>\n'
             % (fmt(cx - r * 0.36), fmt(cy - r * 0.4), fmt(r * 0.28), fmt(r * 0.16), light, fmt(cx - r * 0.36),
                fmt(cy - r * 0.4)))
    body += shape(pts, "none", OUTLINE, width, smooth=True)
    return body


# ---- Slime ------------------------------------------------------------------------------------------

def slime():
    c = 70
    # Awake: a bright, quivering blob with drips.
    pts = blob_pts(c, c, 54, 14, 0.1, 3101, squash=0.92)
    drips = ""
    for a in (200, 250, 300, 340):
        x, y = pt(c, c, 50, a)
        drips += circle(x, y + 6, 7, SLIME[1]) + ring(x, y + 6, 7, 3)
    wa.write("sprite_trap_slime", 140, 140, drips + soft_body(pts, SLIME, c, c, 54), mask=circle_mask(c, c, 50))
    # Asleep: flatter and duller, the same outline size so nothing jumps when it wakes.
    pts = blob_pts(c, c + 6, 54, 14, 0.06, 3102, squash=0.8)
    wa.write("sprite_trap_slime_armed", 140, 140, soft_body(pts, SLIME_ASLEEP, c, c + 6, 54))

    # Eyes, drawn over either body: open and angry, or shut.
    eyes = ""
    for ex, ey, er in ((50, 62, 13), (88, 58, 16)):
        eyes += circle(ex, ey, er, "#ffffff") + ring(ex, ey, er, 3)
        eyes += circle(ex + 2, ey + 2, er * 0.55, DANGER[0]) + circle(ex + 2, ey + 2, er * 0.28, OUTLINE)
        eyes += circle(ex - er * 0.2, ey - er * 0.3, er * 0.18, "#ffffff")
    eyes += shape([(34, 44), (62, 52), (60, 58), (34, 50)], OUTLINE)
    eyes += shape([(106, 38), (74, 48), (76, 54), (106, 44)], OUTLINE)
    eyes += ('  <path d="M52 96 Q70 84 90 96" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>\n'
             % OUTLINE)
    wa.write("sprite_trap_slime_eyes", 140, 140, eyes)
    shut = ""
    for ex, ey in ((50, 70), (88, 66)):
        shut += ('  <path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>\n'
                 % (fmt(ex - 12), fmt(ey), fmt(ex), fmt(ey + 8), fmt(ex + 12), fmt(ey), OUTLINE))
    shut += circle(98, 44, 4, "#ffffff", ' opacity="0.8"') + circle(106, 34, 6, "#ffffff", ' opacity="0.6"')
    wa.write("sprite_trap_slime_eyes_closed", 140, 140, shut)

    # The attack layer: a splash of hot-tipped tendrils behind the body, swelling from 0.1 to full size.
    c = 110
    spikes = ""
    for i in range(12):
        a = i * 30 + (8 if i % 2 else 0)
        reach = 104 if i % 2 else 92
        base = [pt(c, c, 50, a - 12), pt(c, c, reach, a), pt(c, c, 50, a + 12)]
        spikes += shape(base, SLIME[1], OUTLINE, 6)
        tip = [pt(c, c, reach - 24, a - 5), pt(c, c, reach - 2, a), pt(c, c, reach - 24, a + 5)]
        spikes += shape(tip, DANGER[1])
    splat = blob_pts(c, c, 62, 16, 0.12, 3103)
    spikes += shape(splat, SLIME[1], OUTLINE, 6, smooth=True) + shape(
        [(c + (x - c) * 0.8, c + (y - c) * 0.8) for x, y in splat], "#5fd23a", smooth=True)
    mask = [pt(c, c, 84, i * 30 + 15) for i in range(12)]
    wa.write("sprite_trap_slime_attack", 220, 220, spikes, mask=[(x, y) for x, y in mask])
    # Its shadow on the rock behind: a dark soft splat.
    shadow = shape(blob_pts(c, c + 8, 96, 16, 0.08, 3104), "#0d0b1f", smooth=True, extra=' opacity="0.45"')
    wa.write("sprite_trap_slime_shadow", 220, 220, shadow)


# ---- Hive and bees ----------------------------------------------------------------------------------

def hive():
    w = h = 180
    c = 90
    pts = [(c - 72, c), (c - 62, c - 50), (c - 20, c - 74), (c + 30, c - 68), (c + 64, c - 40), (c + 74, c),
           (c + 64, c + 40), (c + 30, c + 68), (c - 20, c + 74), (c - 62, c + 50)]
    body = soft_body(pts, HIVE, c, c, 72)
    for k in range(-2, 3):  # the comb's rings, bending round toward the opening
        y = c + k * 26
        half = math.sqrt(max(0.0, 70 ** 2 - (k * 26) ** 2))
        body += ('  <path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>\n'
                 % (fmt(c - half + 8), fmt(y), fmt(c), fmt(y + 10), fmt(c + half - 14), fmt(y), HIVE[1]))
    # The opening, on the +x side: a dark mouth with a waxy lip and two glowing eyes of bees inside.
    body += '  <ellipse cx="%s" cy="%s" rx="18" ry="26" fill="%s"/>\n' % (fmt(c + 56), fmt(c), "#3a1a0a")
    body += '  <ellipse cx="%s" cy="%s" rx="18" ry="26" fill="none" stroke="%s" stroke-width="6"/>\n' % (
        fmt(c + 56), fmt(c), OUTLINE)
    body += circle(c + 54, c - 6, 4, DANGER[2]) + circle(c + 60, c + 8, 3, DANGER[2])
    wa.write("sprite_hive", w, h, body, mask=circle_mask(c, c, 70))


def bee_body(facing_down):
    """Frame 0 the striped body, frame 1 the face and sting over it; along +x, or +y when charging."""
    w = h = 72
    c = 36
    rot = 90 if facing_down else 0
    tf = ' transform="rotate(%d %d %d)"' % (rot, c, c)
    body0 = ('  <g%s>\n' % tf + '  <ellipse cx="34" cy="36" rx="24" ry="17" fill="%s"/>\n' % BEE[1] +
             '  <ellipse cx="32" cy="34" rx="21" ry="14" fill="%s"/>\n' % BEE[0] +
             '  <rect x="22" y="20" width="7" height="32" fill="%s"/>\n' % OUTLINE +
             '  <rect x="36" y="19" width="7" height="34" fill="%s"/>\n' % OUTLINE +
             '  <ellipse cx="34" cy="36" rx="24" ry="17" fill="none" stroke="%s" stroke-width="4"/>\n' % OUTLINE +
             '  </g>\n')
    sting = DANGER[0] if facing_down else "#4a2a10"
    body1 = ('  <g%s>\n' % tf +
             '  <path d="M10 36 L0 32 L0 40 Z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>\n'
             % (sting, OUTLINE) +
             '  <circle cx="56" cy="34" r="9" fill="%s" stroke="%s" stroke-width="4"/>\n' % (BEE[0], OUTLINE) +
             '  <circle cx="59" cy="31" r="4" fill="%s"/>\n' % (DANGER[0] if facing_down else OUTLINE) +
             '  <circle cx="58" cy="30" r="1.5" fill="#ffffff"/>\n' + '  </g>\n')
    return w, h, [body0, body1]


def bees():
    for name, down in (("sprite_enemy_bee_moving", False), ("sprite_enemy_bee_charge", True)):
        w, h, frames = bee_body(down)
        write_frames(name, w, h, frames, (36, 36))
        wa.entries[name]["collision"] = {"circle": 22}
    # Wings over the back (-y), beating through three frames.
    frames = []
    for k, spread in enumerate((30, 10, -10)):
        f = ""
        for side in (-1, 1):
            a = 90 + side * (25 + spread)
            x, y = pt(36, 28, 16, a)
            f += ('  <ellipse cx="%s" cy="%s" rx="8" ry="16" fill="#e8f6ff" opacity="0.8" stroke="%s" '
                  'stroke-width="3" transform="rotate(%s %s %s)"/>\n'
                  % (fmt(x), fmt(y), OUTLINE, fmt(90 - a), fmt(x), fmt(y)))
        frames.append(f)
    write_frames("sprite_enemy_bee_wings", 72, 72, frames, (36, 36))


# ---- Hugger nest and hugger --------------------------------------------------------------------------

def nest():
    w = h = 200
    c = 100
    # Behind the hugger: the dark, veined inside of the pod.
    back = shape(blob_pts(c, c - 14, 58, 12, 0.08, 4301, squash=0.9), NEST[1], OUTLINE, 6, smooth=True)
    back += shape(blob_pts(c, c - 12, 44, 12, 0.08, 4302, squash=0.9), "#2a1232", smooth=True)
    for a in (60, 120, 200, 340):
        x, y = pt(c, c - 12, 40, a)
        back += ('  <path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="3"/>\n'
                 % (fmt(c), fmt(c - 12), fmt((c + x) / 2 + 6), fmt((c - 12 + y) / 2), fmt(x), fmt(y), GOO[1]))
    wa.write("sprite_alien_nest_back", w, h, back)
    # In front of it: the lower shell, a crusted bowl the hugger sits in.
    bowl = [(c - 78, c - 6), (c - 60, c + 40), (c - 20, c + 62), (c + 20, c + 62), (c + 60, c + 40), (c + 78, c - 6),
            (c + 48, c + 6), (c, c + 12), (c - 48, c + 6)]
    base = soft_body(bowl, NEST, c, c + 30, 60)
    for i in range(6):
        x = c - 56 + i * 22
        base += circle(x, c + 24 + (i % 2) * 10, 6, NEST[2], ' opacity="0.8"')
    wa.write("sprite_alien_nest_base", w, h, base, mask=[(c - 78, c - 20), (c - 40, c - 56), (c + 40, c - 56),
                                                          (c + 78, c - 20), (c + 60, c + 40), (c + 20, c + 62),
                                                          (c - 20, c + 62), (c - 60, c + 40)])
    # The goo lip over the front, dripping.
    lip = ('  <path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="14" stroke-linecap="round"/>\n'
           % (fmt(c - 72), fmt(c - 4), fmt(c), fmt(c + 26), fmt(c + 72), fmt(c - 4), GOO[0]))
    lip += ('  <path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>\n'
            % (fmt(c - 72), fmt(c - 4), fmt(c), fmt(c + 26), fmt(c + 72), fmt(c - 4), OUTLINE))
    for x, l in ((c - 40, 18), (c + 6, 26), (c + 44, 14)):
        lip += shape([(x - 5, c + 8), (x + 5, c + 8), (x + 3, c + 8 + l), (x - 3, c + 8 + l)], GOO[0], OUTLINE, 3,
                     smooth=True)
    wa.write("sprite_alien_nest_body", w, h, lip, mask=circle_mask(c, c, 70))
    wa.round_rock("sprite_rock_large_round_6", 236, 4303)


def hugger_legs(name, pose):
    """Eight long jointed legs about the centre: folded under it, wrapped round (clinging) or hanging."""
    w = h = 220
    c = 110
    body = ""
    for side in (-1, 1):
        for k in range(4):
            if pose == "rest":
                a0 = 90 + side * (40 + k * 30)
                knee, foot = pt(c, c, 58, a0), pt(c, c, 44, a0 + side * 40)
            elif pose == "cling":
                a0 = 90 + side * (30 + k * 36)
                knee, foot = pt(c, c, 70, a0), pt(c, c, 78, a0 + side * 34)
            else:  # dangle
                a0 = 270 + side * (20 + k * 14)
                knee, foot = pt(c, c, 50, a0 + side * 20), pt(c, c, 96, a0 - side * 6)
            d = "M%s %s L%s %s L%s %s" % (fmt(c), fmt(c), fmt(knee[0]), fmt(knee[1]), fmt(foot[0]), fmt(foot[1]))
            body += ('  <path d="%s" fill="none" stroke="%s" stroke-width="11" stroke-linecap="round" '
                     'stroke-linejoin="round"/>\n' % (d, OUTLINE))
            body += ('  <path d="%s" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round" '
                     'stroke-linejoin="round"/>\n' % (d, HUGGER[1 if k % 2 else 0]))
            body += circle(foot[0], foot[1], 4, HUGGER[2]) + ring(foot[0], foot[1], 4, 2)
    wa.write(name, w, h, body)


def hugger():
    hugger_legs("sprite_hugger_legs", "rest")
    hugger_legs("sprite_hugger_legs_cling", "cling")
    hugger_legs("sprite_hugger_legs_dangle", "dangle")
    w, h = 100, 260
    cx, cy = 50, 110  # the hugger's centre: every link turns about it
    head = [(cx - 26, cy - 4), (cx - 30, cy - 28), (cx - 18, cy - 50), (cx, cy - 58), (cx + 18, cy - 50),
            (cx + 30, cy - 28), (cx + 26, cy - 4), (cx, cy + 6)]
    hb = soft_body(head, HUGGER, cx, cy - 24, 30)
    for k in range(3):
        hb += ('  <path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="3"/>\n'
               % (fmt(cx - 16), fmt(cy - 40 + k * 12), fmt(cx), fmt(cy - 46 + k * 12), fmt(cx + 16),
                  fmt(cy - 40 + k * 12), HUGGER[1]))
    wa.write("sprite_hugger_head", w, h, hb, origin=(cx, cy), mask=circle_mask(cx, cy - 22, 30))
    for name, y0, r in (("sprite_hugger_body1", 22, 18), ("sprite_hugger_body2", 52, 14)):
        seg = soft_body(blob_pts(cx, cy + y0, r, 10, 0.04, 4400 + y0, squash=0.8), HUGGER, cx, cy + y0, r, 5)
        wa.write(name, w, h, seg, origin=(cx, cy))
    # The tail: a long tapering whip with a barb.
    tail = [(cx - 9, cy + 66), (cx + 9, cy + 66), (cx + 4, cy + 130), (cx + 10, cy + 140), (cx, cy + 148),
            (cx - 10, cy + 140), (cx - 4, cy + 130)]
    wa.write("sprite_hugger_feet", w, h, shape(tail, HUGGER[0], OUTLINE, 4, smooth=True), origin=(cx, cy))


def main():
    slime()
    hive()
    bees()
    nest()
    hugger()
    wa.merge_manifest(wa.entries)


if __name__ == "__main__":
    main()
