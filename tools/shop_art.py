#!/usr/bin/env python3
"""Writes the shops' art into assets/sprites/ and their entries into assets/sprites.json: the merchant's
floating stall, its neon sign and the merchant's four layers (body, head, open and closed eyes), the cash
machine and its lit screen, the advert screen and its two screens, the re-roll icon and the card held
after selling gems. The same drawing helpers and house style as tools/world_art.py.

    tools/shop_art.py             # from the repository root

The stall's layout follows where the game draws onto it: the merchant stands 120 out along 55 degrees
(up and to the right of the middle), behind the counter; the two jets fire from 150 along 215 and 210 along
335 degrees, under the counter's ends. The icons float either side of it, 280 out, their prices about 216 up:
the stall keeps narrow at that height so it hides no price. The cash machine lights its screen 80 out
along 70 degrees.
"""
from tool_args import take_args
import math

import world_art as wa
from world_art import OUTLINE, METAL, fmt, write

OUT = 'fill="none" stroke="%s" stroke-width="%%s" stroke-linejoin="round" stroke-linecap="round"' % OUTLINE
METAL_LIGHT = "#e1e6f0"
NEON_PINK, NEON_CYAN, NEON_GOLD = "#ff4fd8", "#34e0f0", "#fff36b"
UNLIT = "#4a3a6e"  # a neon tube with no current
PANEL = "#2b2466"
SCREEN_OFF, SCREEN_SHEEN = "#1a1640", "#2b2466"


def outlined(shape, fill, width=6, extra=""):
    """The same SVG shape twice: filled, then outlined on top."""
    return '  <%s fill="%s"%s/>\n  <%s %s/>\n' % (shape, fill, extra, shape, OUT % width)


def at(x, y, body):
    """The body drawn with (0, 0) at (x, y) of the canvas."""
    return '<g transform="translate(%s %s)">\n%s</g>\n' % (fmt(x), fmt(y), body)


def lengthdir(d, a):
    return d * math.cos(math.radians(a)), -d * math.sin(math.radians(a))


def gem_path(cx, cy, w, h):
    """A cut gem's silhouette: a flat crown over a point."""
    return "M%s %s L%s %s L%s %s L%s %s L%s %s Z" % (
        fmt(cx - w * 0.28), fmt(cy - h * 0.5), fmt(cx + w * 0.28), fmt(cy - h * 0.5), fmt(cx + w * 0.5),
        fmt(cy - h * 0.15), fmt(cx), fmt(cy + h * 0.5), fmt(cx - w * 0.5), fmt(cy - h * 0.15))


def gem(cx, cy, w, h, fill="#34e0f0", shade="#1aa3b3", light="#b9f7ff", width=4):
    d = gem_path(cx, cy, w, h)
    body = '  <path d="%s" fill="%s"/>\n' % (d, fill)
    body += '  <path d="M%s %s L%s %s L%s %s Z" fill="%s"/>\n' % (
        fmt(cx - w * 0.5), fmt(cy - h * 0.15), fmt(cx + w * 0.5), fmt(cy - h * 0.15), fmt(cx), fmt(cy + h * 0.5),
        shade)
    body += '  <path d="M%s %s L%s %s L%s %s Z" fill="%s"/>\n' % (
        fmt(cx - w * 0.28), fmt(cy - h * 0.5), fmt(cx - w * 0.05), fmt(cy - h * 0.15), fmt(cx - w * 0.5),
        fmt(cy - h * 0.15), light)
    body += '  <path d="%s" %s/>\n' % (d, OUT % width)
    return body


def tube(d, colour, lit, width=7):
    """A neon tube along the path d: dim when unlit; lit, a soft glow round a bright tube with a white core."""
    if not lit:
        return '  <path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" ' \
               'stroke-linejoin="round"/>\n' % (d, UNLIT, fmt(width))
    out = '  <path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-opacity="0.3" stroke-linecap="round" ' \
          'stroke-linejoin="round"/>\n' % (d, colour, fmt(width * 3))
    out += '  <path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" ' \
           'stroke-linejoin="round"/>\n' % (d, colour, fmt(width))
    out += '  <path d="%s" fill="none" stroke="#ffffff" stroke-width="%s" stroke-opacity="0.85" ' \
           'stroke-linecap="round" stroke-linejoin="round"/>\n' % (d, fmt(width * 0.35))
    return out


# ---------------------------------------------------------------------------------------------------------------
# The merchant's stall. Canvas coordinates about the shop's origin.
SW, SH, SO = 424, 444, (180, 345)
COUNTER = (-150, -22, 215, 66)  # left, top, right, bottom
SIGN = (-36, -338, 186, -270)


def sign_tubes(lit):
    """The sign's tubes: a price tag, a gem and a sparkle, from left to right."""
    l, t, r, b = SIGN
    cy = (t + b) / 2
    tag = "M-14 %s L20 %s L34 %s L20 %s L-14 %s Z" % (fmt(cy - 16), fmt(cy - 16), fmt(cy), fmt(cy + 16),
                                                      fmt(cy + 16))
    hole = "M12 %s L12.5 %s" % (fmt(cy), fmt(cy))
    g = gem_path(82, cy, 62, 44)
    spark = "M150 %s L150 %s M136 %s L164 %s M141 %s L159 %s M141 %s L159 %s" % (
        fmt(cy - 18), fmt(cy + 18), fmt(cy), fmt(cy), fmt(cy - 10), fmt(cy + 10), fmt(cy + 10), fmt(cy - 10))
    return (tube(tag, NEON_PINK, lit) + tube(hole, NEON_PINK, lit, 9) + tube(g, NEON_CYAN, lit) +
            tube(spark, NEON_GOLD, lit, 6))


def stall():
    body = ""
    # The jets' nozzles, under the counter's ends where the jet smoke comes out.
    for a, d in ((215, 150), (335, 210)):
        jx, jy = lengthdir(d, a)
        noz = "M%s %s L%s %s L%s %s L%s %s Z" % (fmt(jx - 20), fmt(COUNTER[3] - 8), fmt(jx + 20), fmt(COUNTER[3] - 8),
                                                 fmt(jx + 13), fmt(jy + 2), fmt(jx - 13), fmt(jy + 2))
        body += outlined('path d="%s"' % noz, METAL[2], 5)
        body += '  <ellipse cx="%s" cy="%s" rx="12" ry="4" fill="#ff8a1f"/>\n' % (fmt(jx), fmt(jy + 1))
    # Posts that hold the awning up; the merchant stands between them.
    for x in (-140, 172):
        body += outlined('rect x="%d" y="-214" width="16" height="200" rx="6"' % x, METAL[1], 5)
        body += '  <rect x="%d" y="-206" width="5" height="180" rx="2" fill="%s"/>\n' % (x + 3, METAL_LIGHT)
    # The counter: metal, a warm band, a gem on its front, the light on its top left and the shade below.
    l, t, r, b = COUNTER
    front = 'rect x="%d" y="%d" width="%d" height="%d" rx="18"' % (l, t, r - l, b - t)
    body += '  <%s fill="%s"/>\n' % (front, METAL[0])
    body += '  <rect x="%d" y="%d" width="%d" height="%d" rx="14" fill="%s"/>\n' % (l + 6, 26, r - l - 12, b - 32,
                                                                                 METAL[1])
    body += '  <rect x="%d" y="6" width="%d" height="12" fill="%s"/>\n' % (l, r - l, METAL[3])
    body += '  <rect x="%d" y="16" width="%d" height="4" fill="#c98a10"/>\n' % (l, r - l)
    body += '  <%s %s/>\n' % (front, OUT % 6)
    body += outlined('rect x="%d" y="%d" width="%d" height="18" rx="8"' % (l - 10, t - 10, r - l + 20), METAL_LIGHT, 6)
    body += '  <rect x="%d" y="%d" width="%d" height="5" rx="2.5" fill="#ffffff"/>\n' % (l, t - 6, 120)
    body += gem(26, 44, 46, 34)
    for x in (-120, 180):
        body += '  <circle cx="%d" cy="44" r="6" fill="%s" stroke="%s" stroke-width="3"/>\n' % (x, METAL[2], OUTLINE)
    # Wares on the counter's left: a stack of gems and a drink.
    body += gem(-112, -46, 34, 26, width=4)
    body += gem(-82, -44, 30, 24, "#ff4fd8", "#c02aa0", "#ffc2f1", 4)
    body += gem(-97, -66, 30, 24, "#fff36b", "#d8c02a", "#fffbd0", 4)
    bottle = "M-62 -32 L-62 -62 L-56 -70 L-56 -82 L-46 -82 L-46 -70 L-40 -62 L-40 -32 Z"
    body += outlined('path d="%s"' % bottle, "#ff3d3d", 4)
    body += '  <rect x="-58" y="-58" width="6" height="20" rx="3" fill="#ff9a9a"/>\n'
    # The awning: stripes with a scalloped edge, under a metal roof.
    x, top, edge, w = -150, -254, -206, 34
    i = 0
    scallops = ""
    while x < 190:
        x1 = min(x + w, 190)
        body += '  <path d="M%s %s L%s %s L%s %s Q%s %s %s %s Z" fill="%s"/>\n' % (
            fmt(x), top, fmt(x1), top, fmt(x1), edge, fmt((x + x1) / 2), edge + 24, fmt(x), edge,
            NEON_PINK if i % 2 == 0 else "#ffe3f6")
        scallops += " Q%s %s %s %s" % (fmt((x + x1) / 2), edge + 24, fmt(x1), edge)
        x, i = x1, i + 1
    body += '  <path d="M-150 %d L-150 %d%s L190 %d" %s/>\n' % (top, edge, scallops, top, OUT % 6)
    body += '  <rect x="-142" y="-246" width="110" height="6" rx="3" fill="#ffffff" fill-opacity="0.6"/>\n'
    body += outlined('rect x="-158" y="-270" width="356" height="20" rx="10"', METAL[1], 6)
    body += '  <rect x="-150" y="-266" width="200" height="5" rx="2.5" fill="%s"/>\n' % METAL_LIGHT
    # The sign board over the roof, its tubes unlit (the neon sign lights them).
    l, t, r, b = SIGN
    for x in (l + 34, r - 34):
        body += outlined('rect x="%d" y="%d" width="10" height="%d"' % (x - 5, b - 2, -270 - b + 4), METAL[2], 4)
    body += outlined('rect x="%d" y="%d" width="%d" height="%d" rx="16"' % (l, t, r - l, b - t), PANEL, 6)
    body += '  <rect x="%d" y="%d" width="%d" height="6" rx="3" fill="#4a3fa0"/>\n' % (l + 12, t + 8, 90)
    body += sign_tubes(False)
    mask = [(-158, -270), (215, -270), (215, 86), (-158, 86)]
    write("sprite_shop", SW, SH, at(SO[0], SO[1], body), origin=SO,
          mask=[(x + SO[0], y + SO[1]) for x, y in mask])
    write("sprite_shop_neon_sign", SW, SH, at(SO[0], SO[1], sign_tubes(True)), origin=SO)


# The merchant: every layer shares one canvas and one origin, the point the stall puts it at; it stands
# behind the counter, whose top hides it from about 76 below that point.
MW, MH, MO = 220, 260, (110, 120)
SKIN = ("#5b4bd1", "#3f3296", "#9a8ff0")  # fill, shade, highlight: a purple moon-faced shopkeeper


def merchant():
    # Body: a waistcoat with gold buttons over a shirt, arms bent to the counter, a bow tie.
    body = ""
    for side in (-1, 1):
        arm = "M%s 36 Q%s 70 %s 100 L%s 104 Q%s 74 %s 44 Z" % (
            fmt(side * 48), fmt(side * 80), fmt(side * 62), fmt(side * 36), fmt(side * 52), fmt(side * 30))
        body += outlined('path d="%s"' % arm, "#e06fa8", 5)
        body += outlined('ellipse cx="%s" cy="100" rx="18" ry="12"' % fmt(side * 50), SKIN[0], 5)
    torso = "M-50 40 Q0 22 50 40 L58 140 L-58 140 Z"
    body += '  <path d="%s" fill="#fff4e0"/>\n' % torso
    vest_l = "M-50 40 Q-24 30 -10 32 L-2 140 L-58 140 Z"
    vest_r = "M50 40 Q24 30 10 32 L2 140 L58 140 Z"
    body += '  <path d="%s" fill="#2a7f8c"/>\n  <path d="%s" fill="#3fb6c7"/>\n' % (vest_r, vest_l)
    body += '  <ellipse cx="-34" cy="64" rx="7" ry="16" fill="#a6ecf5" transform="rotate(15 -34 64)"/>\n'
    for y in (62, 88, 114):
        body += outlined('circle cx="0" cy="%d" r="5"' % y, "#ffcf3a", 3)
    body += '  <path d="%s" %s/>\n  <path d="%s" %s/>\n  <path d="%s" %s/>\n' % (
        torso, OUT % 6, vest_l, OUT % 4, vest_r, OUT % 4)
    body += outlined('path d="M0 34 L-20 24 L-20 46 Z"', "#ff4fd8", 4)
    body += outlined('path d="M0 34 L20 24 L20 46 Z"', "#ff4fd8", 4)
    body += outlined('circle cx="0" cy="34" r="6"', "#c02aa0", 4)
    write("sprite_shop_merchant_body", MW, MH, at(MO[0], MO[1], body), origin=MO,
          mask=[(MO[0] + x, MO[1] + y) for x, y in ((-80, -100), (80, -100), (80, 140), (-80, 140))])

    # Head: round, with little round ears, cheeks, a curled moustache and a wide grin with one gold tooth.
    head = ""
    for side in (-1, 1):
        head += outlined('circle cx="%s" cy="-70" r="16"' % fmt(side * 52), SKIN[1], 5)
        head += '  <circle cx="%s" cy="-70" r="7" fill="#e06fa8"/>\n' % fmt(side * 52)
    head += '  <circle cx="0" cy="-36" r="58" fill="%s"/>\n' % SKIN[1]
    head += '  <circle cx="-6" cy="-42" r="50" fill="%s"/>\n' % SKIN[0]
    head += '  <ellipse cx="-26" cy="-70" rx="16" ry="9" fill="%s" transform="rotate(-35 -26 -70)"/>\n' % SKIN[2]
    for side in (-1, 1):
        head += '  <ellipse cx="%s" cy="-22" rx="11" ry="7" fill="#ff7fa8" fill-opacity="0.7"/>\n' % fmt(side * 34)
    head += outlined('path d="M-22 -10 Q0 18 22 -10 Z"', "#1b1530", 4)
    head += '  <rect x="4" y="-10" width="9" height="8" fill="#ffcf3a"/>\n'
    head += '  <rect x="-12" y="-10" width="9" height="7" fill="#fff4e0"/>\n'
    stache = "M0 -16 Q-14 -26 -28 -18 Q-36 -12 -30 -6 Q-26 -14 -14 -12 Q-6 -11 0 -14 " \
             "Q6 -11 14 -12 Q26 -14 30 -6 Q36 -12 28 -18 Q14 -26 0 -16 Z"
    head += outlined('path d="%s"' % stache, "#1b1530", 3)
    head += '  <circle cx="0" cy="-36" r="58" %s/>\n' % (OUT % 6)
    write("sprite_shop_merchant_head", MW, MH, at(MO[0], MO[1], head), origin=MO)

    eyes = ""
    for side in (-1, 1):
        eyes += wa.eye(side * 22, -46, 15)
        eyes += '  <path d="M%s -68 Q%s -74 %s -68" fill="none" stroke="%s" stroke-width="4" ' \
                'stroke-linecap="round"/>\n' % (fmt(side * 10), fmt(side * 22), fmt(side * 34), OUTLINE)
    write("sprite_shop_merchant_eyes", MW, MH, at(MO[0], MO[1], eyes), origin=MO)
    closed = ""
    for side in (-1, 1):
        closed += '  <path d="M%s -46 Q%s -36 %s -46" fill="none" stroke="%s" stroke-width="5" ' \
                  'stroke-linecap="round"/>\n' % (fmt(side * 22 - 14), fmt(side * 22), fmt(side * 22 + 14), OUTLINE)
        closed += '  <path d="M%s -64 Q%s -70 %s -64" fill="none" stroke="%s" stroke-width="4" ' \
                  'stroke-linecap="round"/>\n' % (fmt(side * 10), fmt(side * 22), fmt(side * 34), OUTLINE)
    write("sprite_shop_merchant_eyes_closed", MW, MH, at(MO[0], MO[1], closed), origin=MO)


# ---------------------------------------------------------------------------------------------------------------
# The cash machine: a kiosk seen a little from its left, its screen where the game lights it.
AW, AH, AO = 200, 280, (92, 160)


def atm_screen_at():
    sx, sy = lengthdir(80, 70)
    return sx, sy


def atm():
    sx, sy = atm_screen_at()
    body = ""
    # The left side in shade, then the front.
    side = "M-62 -104 L-36 -118 L-36 112 L-62 100 Z"
    body += outlined('path d="%s"' % side, METAL[2], 6)
    front = 'rect x="-36" y="-118" width="132" height="230" rx="14"'
    body += '  <%s fill="%s"/>\n' % (front, METAL[0])
    body += '  <rect x="40" y="-108" width="48" height="212" rx="10" fill="%s"/>\n' % METAL[1]
    body += '  <ellipse cx="-18" cy="-96" rx="8" ry="16" fill="%s"/>\n' % METAL_LIGHT
    body += '  <%s %s/>\n' % (front, OUT % 6)
    # The top: a cyan neon card over a warm band.
    body += outlined('rect x="-44" y="-142" width="148" height="30" rx="10"', PANEL, 6)
    body += '  <rect x="-20" y="-133" width="100" height="12" rx="6" fill="%s"/>\n' % NEON_CYAN
    body += '  <rect x="-14" y="-131" width="40" height="4" rx="2" fill="#ffffff" fill-opacity="0.8"/>\n'
    # The dark screen, lit by the game while the player is near.
    body += outlined('rect x="%s" y="%s" width="96" height="70" rx="10"' % (fmt(sx - 48), fmt(sy - 35)), SCREEN_OFF, 6)
    body += '  <path d="M%s %s L%s %s L%s %s Z" fill="%s"/>\n' % (
        fmt(sx - 42), fmt(sy - 29), fmt(sx - 4), fmt(sy - 29), fmt(sx - 42), fmt(sy + 6), SCREEN_SHEEN)
    # The keypad, the card slot and the cash drawer.
    for row in range(3):
        for col in range(3):
            body += '  <rect x="%d" y="%d" width="16" height="12" rx="3" fill="%s" stroke="%s" stroke-width="3"/>\n' % (
                -6 + col * 22, 0 + row * 18, METAL_LIGHT if (row, col) != (2, 2) else "#7ef04a", OUTLINE)
    body += outlined('rect x="66" y="4" width="18" height="44" rx="5"', METAL[2], 4)
    body += '  <rect x="73" y="10" width="4" height="32" rx="2" fill="%s"/>\n' % OUTLINE
    body += outlined('rect x="-14" y="68" width="96" height="22" rx="6"', METAL[1], 5)
    body += '  <rect x="-2" y="76" width="72" height="6" rx="3" fill="%s"/>\n' % OUTLINE
    body += '  <rect x="-36" y="96" width="132" height="8" fill="%s"/>\n' % METAL[3]
    body += '  <%s %s/>\n' % (front, OUT % 6)
    write("sprite_atm", AW, AH, at(AO[0], AO[1], body), origin=AO,
          mask=[(AO[0] + x, AO[1] + y) for x, y in ((-62, -142), (104, -142), (104, 112), (-62, 112))])

    # The lit screen: a gem and a card with arrows between them, on its own canvas about its middle.
    scr = '  <rect x="-42" y="-29" width="84" height="58" rx="6" fill="#1aa3b3"/>\n'
    scr += '  <rect x="-42" y="-29" width="84" height="58" rx="6" fill="#34e0f0" fill-opacity="0.5"/>\n'
    scr += '  <path d="M-42 -23 L-6 -29 L-42 4 Z" fill="#b9f7ff" fill-opacity="0.45"/>\n'
    scr += gem(-22, -2, 26, 20, "#ff4fd8", "#c02aa0", "#ffc2f1", 3)
    scr += outlined('rect x="8" y="-12" width="28" height="20" rx="4"', "#ff4fd8", 3)
    scr += '  <rect x="12" y="-2" width="8" height="6" rx="1.5" fill="#fff36b"/>\n'
    scr += '  <path d="M-10 -16 L4 -16 M0 -20 L4 -16 L0 -12" fill="none" stroke="#ffffff" stroke-width="3" ' \
           'stroke-linecap="round" stroke-linejoin="round"/>\n'
    scr += '  <path d="M4 16 L-10 16 M-6 12 L-10 16 L-6 20" fill="none" stroke="#ffffff" stroke-width="3" ' \
           'stroke-linecap="round" stroke-linejoin="round"/>\n'
    write("sprite_atm_screen_1", 96, 70, at(48, 35, scr))


# ---------------------------------------------------------------------------------------------------------------
# The advert screen: a hovering monitor on a little jet; its screens share its canvas and origin.
TW, TH, TO = 240, 230, (120, 136)
TV_SCREEN = (-96, -70, 96, 44)  # left, top, right, bottom


def tv():
    l, t, r, b = TV_SCREEN
    body = ""
    # Two antennas with warm tips and the jet under it.
    for x, a in ((-30, -18), (30, 18)):
        ex, ey = x + math.sin(math.radians(a)) * 40, t - 10 - math.cos(math.radians(a)) * 40
        body += '  <path d="M%d %d L%s %s" %s/>\n' % (x, t - 10, fmt(ex), fmt(ey), OUT % 9)
        body += '  <path d="M%d %d L%s %s" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>\n' % (
            x, t - 10, fmt(ex), fmt(ey), METAL[1])
        body += outlined('circle cx="%s" cy="%s" r="7"' % (fmt(ex), fmt(ey)), METAL[3], 4)
    body += outlined('path d="M-26 60 L26 60 L16 84 L-16 84 Z"', METAL[2], 5)
    body += '  <ellipse cx="0" cy="84" rx="12" ry="4" fill="#ff8a1f"/>\n'
    frame = 'rect x="%d" y="%d" width="%d" height="%d" rx="20"' % (l - 14, t - 14, r - l + 28, b - t + 34)
    body += '  <%s fill="%s"/>\n' % (frame, METAL[1])
    body += '  <rect x="%d" y="%d" width="%d" height="%d" rx="16" fill="%s"/>\n' % (l - 8, t - 8, r - l + 12,
                                                                                 b - t + 12, METAL[0])
    body += '  <rect x="%d" y="%d" width="80" height="6" rx="3" fill="%s"/>\n' % (l, t - 10, METAL_LIGHT)
    body += '  <%s %s/>\n' % (frame, OUT % 6)
    body += outlined('rect x="%d" y="%d" width="%d" height="%d" rx="10"' % (l, t, r - l, b - t), SCREEN_OFF, 5)
    body += '  <path d="M%d %d L%d %d L%d %d Z" fill="%s"/>\n' % (l + 6, t + 6, l + 70, t + 6, l + 6, t + 60,
                                                                SCREEN_SHEEN)
    for i, c in enumerate(("#ff3d3d", "#7ef04a")):
        body += '  <circle cx="%d" cy="%d" r="5" fill="%s" stroke="%s" stroke-width="2.5"/>\n' % (
            r - 30 + i * 16, b + 12, c, OUTLINE)
    write("sprite_tv", TW, TH, at(TO[0], TO[1], body), origin=TO,
          mask=[(TO[0] + x, TO[1] + y) for x, y in ((l - 14, t - 14), (r + 14, t - 14), (r + 14, b + 20),
                                                    (l - 14, b + 20))])

    # The advert on offer: a play button among gems, on a bright screen.
    ad = '  <rect x="%d" y="%d" width="%d" height="%d" rx="10" fill="#4a3fa0"/>\n' % (l, t, r - l, b - t)
    ad += '  <rect x="%d" y="%d" width="%d" height="%d" rx="10" fill="#5b4bd1"/>\n' % (l + 6, t + 6, r - l - 12,
                                                                                    (b - t) // 2)
    ad += outlined('circle cx="0" cy="-13" r="30"', "#ffcf3a", 5)
    ad += outlined('path d="M-9 -28 L15 -13 L-9 2 Z"', "#ffffff", 4)
    for gx, gy, c in ((-62, -40, 0), (-58, 16, 1), (62, -30, 2), (60, 20, 0)):
        col = wa.GEMS[c]
        ad += gem(gx, gy, 24, 18, col[0], col[1], col[2], 3)
    ad += '  <path d="M%d %d L%d %d L%d %d Z" fill="#ffffff" fill-opacity="0.18"/>\n' % (l + 6, t + 6, l + 70, t + 6,
                                                                                       l + 6, t + 60)
    write("sprite_tv_screen_ad", TW, TH, at(TO[0], TO[1], ad), origin=TO)

    # Thanks: a big heart and sparkles on a magenta screen.
    th = '  <rect x="%d" y="%d" width="%d" height="%d" rx="10" fill="#c02aa0"/>\n' % (l, t, r - l, b - t)
    th += '  <rect x="%d" y="%d" width="%d" height="%d" rx="10" fill="#ff4fd8"/>\n' % (l + 6, t + 6, r - l - 12,
                                                                                    b - t - 12)
    heart = "M0 26 Q-44 -4 -30 -30 Q-16 -48 0 -26 Q16 -48 30 -30 Q44 -4 0 26 Z"
    th += outlined('path d="%s"' % heart, "#ff3d3d", 5)
    th += '  <ellipse cx="-18" cy="-24" rx="8" ry="5" fill="#ff9a9a" transform="rotate(-35 -18 -24)"/>\n'
    for sx, sy, s in ((-64, -40, 10), (66, -44, 8), (-58, 24, 7), (62, 18, 11)):
        th += '  <path d="M%d %d L%d %d M%d %d L%d %d" fill="none" stroke="#fff36b" stroke-width="4" ' \
              'stroke-linecap="round"/>\n' % (sx - s, sy, sx + s, sy, sx, sy - s, sx, sy + s)
    write("sprite_tv_screen_thanks", TW, TH, at(TO[0], TO[1], th), origin=TO)


# ---------------------------------------------------------------------------------------------------------------
def reroll_icon():
    # Two arrows chasing round a circle: a new stock.
    body = ""
    for a0 in (20, 200):
        pts = []
        for k in range(9):
            a = math.radians(a0 + k * 16)
            pts.append((48 + math.cos(a) * 28, 48 - math.sin(a) * 28))
        d = "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in pts)
        body += '  <path d="%s" fill="none" stroke="%s" stroke-width="18" stroke-linecap="round" ' \
                'stroke-linejoin="round"/>\n' % (d, OUTLINE)
        body += '  <path d="%s" fill="none" stroke="#ffcf3a" stroke-width="9" stroke-linecap="round" ' \
                'stroke-linejoin="round"/>\n' % d
        # The head at the far end, pointing on round the circle.
        a = math.radians(a0 + 8 * 16 + 14)
        tip = (48 + math.cos(a) * 28, 48 - math.sin(a) * 28)
        back = math.radians(a0 + 8 * 16 - 6)
        outer = (48 + math.cos(back) * 44, 48 - math.sin(back) * 44)
        inner = (48 + math.cos(back) * 12, 48 - math.sin(back) * 12)
        body += outlined('path d="M%s %s L%s %s L%s %s Z"' % (fmt(tip[0]), fmt(tip[1]), fmt(outer[0]), fmt(outer[1]),
                                                             fmt(inner[0]), fmt(inner[1])), "#ffcf3a", 4)
    write("sprite_icon_reroll", 96, 96, body)


def held_card():
    # The card in hand after selling gems: the card art, smaller.
    body = '<g transform="scale(0.5)">\n'
    body += '  <rect x="6" y="6" width="116" height="84" rx="14" fill="#ff4fd8"/>\n'
    body += '  <rect x="6" y="24" width="116" height="16" fill="#c23aa6"/>\n'
    body += '  <rect x="20" y="52" width="30" height="22" rx="5" fill="#fff36b" stroke="%s" stroke-width="6"/>\n' % (
        OUTLINE)
    body += '  <path d="M18 14 L50 14" stroke="#ffb0ee" stroke-width="6" stroke-linecap="round"/>\n'
    body += '  <rect x="6" y="6" width="116" height="84" rx="14" fill="none" stroke="%s" stroke-width="8"/>\n' % OUTLINE
    body += '</g>\n'
    write("sprite_item_card", 64, 48, body)


def main():
    take_args(__doc__)
    stall()
    merchant()
    atm()
    tv()
    reroll_icon()
    held_card()
    wa.merge_manifest(wa.entries)


if __name__ == "__main__":
    main()
