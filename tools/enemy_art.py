#!/usr/bin/env python3
"""Writes the art of the shooting enemies into assets/sprites/ and their entries into assets/sprites.json:
the turret bot with its light and turret, the spider bot and its turret, the puffer and its ring turret,
the rocket alien's four layers (body, head in three frames, guns, saucer) and the gas bot. It shares the
drawing helpers of world_art.py and hazard_art.py.

    tools/enemy_art.py            # from the repository root

Orientation, as the game turns these sprites: turrets point along +x from their origin (the pivot); the
turret bot's pivot sits 70 below its centre; the spider stands on its feet at its origin with its belly
and turret pivot 120 above; the puffer's turrets are drawn 80 out and its shots leave 120 out; the rocket
alien's guns sit 140 out from its centre at 220 and 320 degrees.
"""
import math

import hazard_art as ha
import world_art as wa
from hazard_art import ball, circle, glow, pt, shape
from world_art import DANGER, METAL, OUTLINE, fmt

ALIEN = ("#7ef04a", "#3fae2a", "#d4ffb8")
SAUCER = ("#b8c2d6", "#7d8aa6", "#e4e9f2")
GLASS = "#a6ecf5"
PUFFER = ("#ff8a1f", "#c05a10", "#ffd0a0")
GAS = ("#9fbf4a", "#6a8a2a", "#d8f0a0")
LAMP_OFF = "#5a1634"


def ellipse(x, y, rx, ry, fill, extra=""):
    return '  <ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s/>\n' % (fmt(x), fmt(y), fmt(rx), fmt(ry), fill,
                                                                          extra)


def rect(x, y, w, h, r, fill, stroke=OUTLINE, width=4):
    return ('  <rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" stroke="%s" stroke-width="%s"/>\n'
            % (fmt(x), fmt(y), fmt(w), fmt(h), fmt(r), fill, stroke, fmt(width)))


def line(x1, y1, x2, y2, colour, width):
    return ('  <line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>\n'
            % (fmt(x1), fmt(y1), fmt(x2), fmt(y2), colour, fmt(width)))


def outline_circle(x, y, r, width=6):
    return circle(x, y, r, "none", ' stroke="%s" stroke-width="%s"' % (OUTLINE, fmt(width)))


def barrel(ox, oy, length, thick, cap):
    """A gun pointing along +x from its pivot (ox, oy): the barrel, an orange band, the dark muzzle, the cap."""
    body = rect(ox, oy - thick / 2, length, thick, thick * 0.3, METAL[1])
    body += rect(ox + length * 0.55, oy - thick / 2 - 2, thick * 0.5, thick + 4, 3, METAL[3])
    body += rect(ox + length - thick * 0.45, oy - thick / 2 - 3, thick * 0.45, thick + 6, 3, METAL[2])
    body += ball(ox, oy, cap, METAL[0], METAL[1], "#ffffff") + outline_circle(ox, oy, cap, 4)
    return body


# ---- Turret bot -------------------------------------------------------------------------------------

def bot():
    c = 60
    body = ball(c, c, 54, METAL[0], METAL[1], "#e4e9f2")
    body += shape([(14, 46), (106, 46), (102, 70), (18, 70)], METAL[2], OUTLINE, 4, smooth=True)  # visor
    body += circle(c, 58, 11, LAMP_OFF, ' stroke="%s" stroke-width="3"' % OUTLINE)
    body += rect(46, 100, 28, 16, 5, METAL[2])  # the turret's mount, where it hangs below
    body += "".join(circle(c + 38 * math.cos(math.radians(a)), c - 38 * math.sin(math.radians(a)), 4, METAL[3])
                    for a in (120, 150, 30, 60))
    body += outline_circle(c, c, 54)
    wa.write("sprite_bot", 120, 120, body, mask=ha.circle_mask(c, c, 54))
    # In combat its eye burns.
    wa.write("sprite_enemy_bot_light", 120, 120, glow(c, 58, 24, (DANGER[0], DANGER[1], DANGER[3])))
    wa.write("sprite_enemy_bot_turret_rotated", 96, 44, barrel(18, 22, 68, 18, 15), origin=(18, 22))


# ---- Spider bot -------------------------------------------------------------------------------------

def spider():
    w, h, ox, oy = 200, 180, 100, 160
    cx, cy = ox, oy - 78  # the body
    legs = ""
    for side in (-1, 1):
        for k, (kx, fx) in enumerate(((30, 44), (38, 72), (42, 96))):
            knee = (cx + side * (kx + 24), cy - 26 + k * 10)
            foot = (cx + side * fx, oy + 6)
            hip = (cx + side * kx * 0.6, cy + 8)
            legs += line(hip[0], hip[1], knee[0], knee[1], OUTLINE, 13) + line(knee[0], knee[1], foot[0], foot[1],
                                                                              OUTLINE, 13)
            legs += line(hip[0], hip[1], knee[0], knee[1], METAL[1], 6) + line(knee[0], knee[1], foot[0], foot[1],
                                                                              METAL[1], 6)
            legs += circle(foot[0], foot[1], 6, METAL[2], ' stroke="%s" stroke-width="3"' % OUTLINE)
    body = legs + ball(cx, cy, 46, METAL[1], METAL[2], METAL[0])
    body += rect(cx - 18, cy - 60, 36, 22, 8, METAL[2])  # the belly mount for its turret
    for dx in (-16, 0, 16):
        body += circle(cx + dx, cy + 8 - abs(dx) * 0.3, 7, DANGER[0], ' stroke="%s" stroke-width="3"' % OUTLINE)
        body += circle(cx + dx - 2, cy + 6 - abs(dx) * 0.3, 2, "#ffffff")
    body += outline_circle(cx, cy, 46)
    mask = [(cx + math.cos(i * math.tau / 12) * 50, cy + math.sin(i * math.tau / 12) * 50) for i in range(12)]
    wa.write("sprite_spider_bot", w, h, body, origin=(ox, oy), mask=mask)
    wa.write("sprite_enemy_spider_turret", 100, 44, barrel(20, 22, 70, 18, 16), origin=(20, 22))


# ---- Puffer -----------------------------------------------------------------------------------------

def puffer():
    c = 75
    spikes = ha.spike_ring(c, c, 12, 54, 70, 9, DANGER[2])
    body = spikes + ball(c, c, 58, PUFFER[0], PUFFER[1], PUFFER[2])
    body += wa.eye(c - 18, c - 8, 15) + wa.eye(c + 18, c - 10, 13)
    body += shape([(c - 16, c + 24), (c + 16, c + 24), (c, c + 34)], OUTLINE, OUTLINE, 3)
    body += outline_circle(c, c, 58)
    wa.write("sprite_puffer", 150, 150, body, mask=ha.circle_mask(c, c, 60))
    wa.write("sprite_enemy_puffer_turret", 56, 36, barrel(10, 18, 42, 16, 12), origin=(10, 18))


# ---- Rocket alien -----------------------------------------------------------------------------------

def rocket_alien():
    w, h, c, m = 320, 280, 160, 140
    # Its torso in the dome.
    body = shape([(c - 56, m + 34), (c - 40, m - 26), (c + 40, m - 26), (c + 56, m + 34)], ALIEN[1], OUTLINE, 5,
                 smooth=True)
    body += ellipse(c - 10, m + 2, 24, 20, ALIEN[0])
    wa.write("sprite_rocketalien_body", w, h, body, origin=(c, m))

    def head(eyes):
        out = ball(c, m - 50, 34, ALIEN[0], ALIEN[1], ALIEN[2]) + outline_circle(c, m - 50, 34, 5)
        out += line(c - 14, m - 82, c - 26, m - 104, OUTLINE, 4) + line(c + 14, m - 82, c + 26, m - 104, OUTLINE, 4)
        out += circle(c - 26, m - 104, 6, DANGER[2], ' stroke="%s" stroke-width="3"' % OUTLINE)
        out += circle(c + 26, m - 104, 6, DANGER[2], ' stroke="%s" stroke-width="3"' % OUTLINE)
        return out + eyes

    calm = ellipse(c - 13, m - 52, 9, 12, OUTLINE) + ellipse(c + 13, m - 52, 9, 12, OUTLINE) + \
        circle(c - 15, m - 56, 3, "#ffffff") + circle(c + 11, m - 56, 3, "#ffffff")
    angry = shape([(c - 24, m - 62), (c - 4, m - 54), (c - 6, m - 46), (c - 22, m - 48)], DANGER[0], OUTLINE, 3) + \
        shape([(c + 24, m - 62), (c + 4, m - 54), (c + 6, m - 46), (c + 22, m - 48)], DANGER[0], OUTLINE, 3) + \
        line(c - 12, m - 32, c + 12, m - 32, OUTLINE, 4)
    hurt = "".join(line(c + s * 13 - 7, m - 59, c + s * 13 + 7, m - 45, OUTLINE, 4) +
                   line(c + s * 13 + 7, m - 59, c + s * 13 - 7, m - 45, OUTLINE, 4) for s in (-1, 1)) + \
        ellipse(c, m - 32, 7, 5, OUTLINE)
    frames = []
    for eyes in (calm, angry, hurt):
        frames.append(head(eyes))
    ha.write_frames("sprite_rocketalien_head", w, h, frames, (c, m))

    guns = ""
    for a in (220, 320):
        gx, gy = pt(c, m, 140, a)
        root = pt(c, m, 70, a)
        guns += line(root[0], root[1], gx, gy, OUTLINE, 18) + line(root[0], root[1], gx, gy, METAL[1], 10)
        tip = pt(gx, gy, 22, a + (30 if a == 320 else -30))
        guns += line(gx, gy, tip[0], tip[1], OUTLINE, 20) + line(gx, gy, tip[0], tip[1], METAL[2], 12)
        guns += ball(gx, gy, 14, METAL[3], "#c08010", "#ffe0a0") + outline_circle(gx, gy, 14, 4)
    wa.write("sprite_rocketalien_gun", w, h, guns, origin=(c, m))

    ship = ellipse(c, m + 28, 150, 40, SAUCER[1]) + ellipse(c, m + 22, 146, 32, SAUCER[0])
    ship += ellipse(c - 50, m + 14, 50, 8, SAUCER[2])
    for k in range(-3, 4):
        ship += circle(c + k * 38, m + 34, 6, DANGER[2] if k % 2 else GLASS, ' stroke="%s" stroke-width="3"' % OUTLINE)
    ship += ellipse(c, m + 28, 150, 40, "none", ' stroke="%s" stroke-width="6"' % OUTLINE)
    # The dome: glass over the alien, with a glint.
    ship += '  <path d="M%s %s A80 84 0 0 1 %s %s Z" fill="%s" opacity="0.3" stroke="%s" stroke-width="6"/>\n' % (
        fmt(c - 80), fmt(m + 10), fmt(c + 80), fmt(m + 10), GLASS, OUTLINE)
    ship += ellipse(c - 38, m - 40, 12, 26, "#ffffff", ' opacity="0.6" transform="rotate(30 %s %s)"' % (
        fmt(c - 38), fmt(m - 40)))
    rim = [(c + 150 * math.cos(i * math.tau / 24), m + 28 + 40 * math.sin(i * math.tau / 24)) for i in range(24)]
    dome = [pt(c, m + 10, 80, a) for a in range(0, 181, 15)]
    mask = wa.reduce_hull(wa.hull(rim + dome), 16)
    wa.write("sprite_rocketalien_ship", w, h, ship, origin=(c, m), mask=mask)


# ---- Gas bot ----------------------------------------------------------------------------------------

def gas_bot():
    c = 60
    body = rect(2, 48, 30, 24, 6, METAL[2])  # its nozzle, on the left: it sprays away from its facing
    body += ball(c + 6, c, 50, GAS[0], GAS[1], GAS[2]) + outline_circle(c + 6, c, 50)
    body += wa.eye(c + 14, c - 10, 14)
    body += "".join(circle(c + 6 + 30 * math.cos(math.radians(a)), c + 30 * math.sin(math.radians(a)), 6, GAS[1])
                    for a in (60, 100, 140))
    wa.write("sprite_enemy_gasbot", 120, 120, body, mask=ha.circle_mask(c + 6, c, 50))


def main():
    bot()
    spider()
    puffer()
    rocket_alien()
    gas_bot()
    wa.merge_manifest(wa.entries)


if __name__ == "__main__":
    main()
