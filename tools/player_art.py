#!/usr/bin/env python3
"""Writes the player's own art and the props that go with it into assets/sprites/ and their entries into
assets/sprites.json: the jetpack, the head mask, the pickup backdrop, the buff bean and the five layers of
the hat seller. The same drawing helpers and house style as tools/world_art.py.

    tools/player_art.py           # from the repository root
"""
from tool_args import take_args
import math

import world_art as wa
from world_art import OUTLINE, METAL, fmt, write

OUT = 'fill="none" stroke="%s" stroke-width="%%d" stroke-linejoin="round"' % OUTLINE


def outlined(shape, fill, width=6, extra=""):
    """The same SVG shape twice: filled, then outlined on top."""
    return '  <%s fill="%s"%s/>\n  <%s %s/>\n' % (shape, fill, extra, shape, OUT % width)


def jetpack():
    # Seen from the side: one tank with a warm band, and the nozzle at the bottom. The player puts the nozzle
    # 70 from its own centre, which is this sprite's bottom edge.
    w, h = 84, 124
    body = outlined('rect x="14" y="10" width="56" height="86" rx="24"', METAL[0])
    body += '  <rect x="50" y="22" width="14" height="66" rx="7" fill="%s"/>\n' % METAL[1]
    body += '  <ellipse cx="30" cy="30" rx="8" ry="14" fill="#e6ebf5"/>\n'
    body += '  <rect x="14" y="44" width="56" height="14" fill="%s"/>\n' % METAL[3]
    body += '  <rect x="14" y="44" width="56" height="14" %s/>\n' % (OUT % 4)
    body += '  <rect x="14" y="10" width="56" height="86" rx="24" %s/>\n' % (OUT % 6)
    body += outlined('rect x="30" y="2" width="24" height="12" rx="4"', METAL[2], 4)
    body += outlined('path d="M28 94 L56 94 L64 118 L20 118 Z"', METAL[2])
    body += '  <ellipse cx="42" cy="117" rx="16" ry="4" fill="#ff8a1f"/>\n'
    write("sprite_jetpack", w, h, body, mask=[(14, 10), (70, 10), (70, 96), (64, 118), (20, 118), (14, 96)])


def player_mask():
    # The head's contact disc (the hitbox draws nothing; the art is for the sprite sheet).
    body = '  <circle cx="64" cy="64" r="60" fill="#34e0f0" fill-opacity="0.25" stroke="#34e0f0" stroke-width="4"/>\n'
    write("sprite_player_mask", 128, 128, body)
    wa.entries["sprite_player_mask"]["collision"] = {"circle": 60}


def pickup_bg():
    # A soft sunburst behind a pickup; the game turns it.
    c, r, rays = 80, 76, 12
    body = '  <circle cx="80" cy="80" r="52" fill="#ffffff" fill-opacity="0.25"/>\n'
    for i in range(rays):
        a = i * math.tau / rays
        pts = [(c + math.cos(a - 0.16) * 30, c + math.sin(a - 0.16) * 30), (c + math.cos(a) * r, c + math.sin(a) * r),
               (c + math.cos(a + 0.16) * 30, c + math.sin(a + 0.16) * 30)]
        body += '  <path d="%s" fill="#fff36b" fill-opacity="0.45"/>\n' % wa.path_closed(pts)
    write("sprite_pickup_bg", 160, 160, body)
    wa.entries["sprite_pickup_bg"]["collision"] = {"circle": 70}


def bean():
    # A glowing green bean, curled.
    d = "M10 30 Q6 10 24 8 Q34 7 38 14 Q42 8 50 10 Q62 16 56 32 Q48 44 30 42 Q14 42 10 30 Z"
    body = '  <path d="%s" fill="#3fae2a"/>\n' % d
    body += '  <path d="M14 28 Q12 14 25 12 Q34 12 37 19 Q44 13 50 15 Q56 22 50 30 Q44 37 30 36 Q17 36 14 28 Z" ' \
            'fill="#7ef04a"/>\n'
    body += '  <ellipse cx="22" cy="18" rx="6" ry="3.5" fill="#d4ffb8" transform="rotate(-30 22 18)"/>\n'
    body += '  <path d="M38 16 Q36 24 40 30" fill="none" stroke="#3fae2a" stroke-width="3" stroke-linecap="round"/>\n'
    body += '  <path d="%s" %s/>\n' % (d, OUT % 4)
    write("sprite_bean", 64, 48, body, mask=[(10, 18), (22, 8), (42, 8), (56, 14), (58, 30), (48, 42), (26, 43),
                                             (10, 34)])


# The hat seller: every layer shares one canvas and one origin, the neck, so the head can tilt and lift there.
HW, HH, HO = 240, 340, (120, 200)


def hatter():
    legs = ""
    for x in (88, 132):
        legs += outlined('rect x="%d" y="262" width="20" height="58" rx="8"' % x, "#2b2466", 5)
        legs += outlined('ellipse cx="%d" cy="322" rx="20" ry="10"' % (x + 10 + (8 if x > 100 else -8)), OUTLINE, 3)
    write("sprite_hatter_legs", HW, HH, legs, origin=HO)

    coat = "M92 192 Q120 184 148 192 L178 276 Q120 296 62 276 Z"
    body = '  <path d="%s" fill="#b04a80"/>\n' % coat
    body += '  <path d="M94 196 Q120 189 144 196 L166 266 Q120 282 74 266 Z" fill="#e06fa8"/>\n'
    body += '  <ellipse cx="98" cy="222" rx="8" ry="16" fill="#f5a3cc" transform="rotate(20 98 222)"/>\n'
    for y in (218, 242, 266):
        body += outlined('circle cx="120" cy="%d" r="6"' % y, "#ffcf3a", 3)
    for x, a in ((64, 28), (176, -28)):
        body += outlined('ellipse cx="%d" cy="236" rx="13" ry="30" transform="rotate(%d %d 236)"' % (x, a, x),
                         "#e06fa8", 5)
    body += '  <path d="%s" %s/>\n' % (coat, OUT % 6)
    hull = [(62, 140), (80, 92), (120, 80), (160, 92), (178, 140), (190, 276), (150, 330), (90, 330), (50, 276)]
    write("sprite_hatter_body", HW, HH, body, origin=HO, mask=hull)

    head = '  <circle cx="120" cy="140" r="58" fill="#2a7f8c"/>\n'
    head += '  <circle cx="114" cy="134" r="50" fill="#3fb6c7"/>\n'
    head += '  <ellipse cx="96" cy="112" rx="16" ry="9" fill="#a6ecf5" transform="rotate(-35 96 112)"/>\n'
    head += '  <path d="M92 166 Q120 186 148 166" fill="none" stroke="%s" stroke-width="6" ' \
            'stroke-linecap="round"/>\n' % OUTLINE
    head += '  <circle cx="120" cy="140" r="58" %s/>\n' % (OUT % 6)
    write("sprite_hatter_head", HW, HH, head, origin=HO)
    write("sprite_hatter_eye", HW, HH, wa.eye(120, 128, 22), origin=HO)

    hats = ""
    # Three hats for sale, stacked on the head, each a little askew.
    for i, (crown, band, tilt) in enumerate((("#ff8a1f", "#ffd21f", -6), ("#34e0f0", "#ffffff", 5),
                                            ("#ff4fd8", "#fff36b", -4))):
        brim = 90 - i * 30
        g = '<g transform="rotate(%d 120 %d)">\n' % (tilt, brim)
        g += outlined('rect x="%d" y="%d" width="%d" height="28" rx="8"' % (92 + i * 4, brim - 26, 56 - i * 8),
                      crown, 5)
        g += '  <rect x="%d" y="%d" width="%d" height="7" fill="%s"/>\n' % (94 + i * 4, brim - 10, 52 - i * 8, band)
        g += outlined('ellipse cx="120" cy="%d" rx="%d" ry="8"' % (brim, 48 - i * 6), crown, 5)
        hats += g + '</g>\n'
    write("sprite_hatter_hats", HW, HH, hats, origin=HO)


def main():
    take_args(__doc__)
    jetpack()
    player_mask()
    pickup_bg()
    bean()
    hatter()
    wa.merge_manifest(wa.entries)


if __name__ == "__main__":
    main()
