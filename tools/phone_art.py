#!/usr/bin/env python3
"""Writes the art of the phone-styled title and game-over screens into assets/sprites/ and their entries
into assets/sprites.json: the phone's bezel (side, top and bottom tiles, the four corners, the speaker, the
play button and its symbol, the status icons), the large logo, the score page's two icons, its plate and its star.

    tools/phone_art.py            # from the repository root

The bezel is a dark metal phone drawn in the GUI layer around the pages. Its pieces are placed by the game
at fixed anchors (GUI pixels, bezel in place, W x H the GUI size):
  side tiles  at (left - 111, i * 254), left = 104, mirrored on the right at (right + 111, i * 254 - 5)
  top tiles   at (i * 119, top), top = -4; bottom tiles standing on bottom = H + 4, 228 x 128
  corners     at (left, top) and (left, bottom), mirrored on the right
so every piece here is drawn in those coordinates: the phone's outer edge lies 4 pixels beyond the GUI's
edges (off-screen), its metal bands run parallel to it, and the screen's glass edge lies 48 pixels inside
`left` and `right` (a 56-pixel bezel at the sides), 64 below `top` and 128 above `bottom` (the chin with the
play button). Sides and strips are uniform along their length, so tiles meet without seams; the corners
round both the phone's outer edge and the screen's.
"""
from tool_args import take_args
import os

from world_art import merge_manifest

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SPRITES = os.path.join(ROOT, "assets", "sprites")

OUTLINE = "#1b1530"
GLASS = "#0d0b1f"
# The metal bands from the phone's outer edge inward: (width, colour); the body fills up to the lip.
BANDS = [(4, OUTLINE), (4, "#8e9ab6"), (8, "#56627e")]
BODY = "#2c3245"
LIP = (3, "#4a5570")   # a thin highlight around the glass
GLASS_W = 6            # the dark glass border around the screen
OUTER = sum(w for w, _ in BANDS)

# Anchors (see above), in the pieces' own coordinates.
SIDE_OUT = 111         # side tiles stand this far outside `left`
EDGE = 4               # the phone's outer edge lies this far beyond the GUI edge
SIDE_SCREEN = SIDE_OUT - 48  # the screen's edge, from the side tile's left edge
TOP_SCREEN = 64        # the screen's edge below `top`
CHIN = 128             # the screen's edge above `bottom`
R_OUT = 52             # the phone's outer corner radius
R_SCREEN = 36          # the screen's corner radius

entries = {}


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def write(name, w, h, body, origin):
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s</svg>\n'
           % (w, h, w, h, body))
    with open(os.path.join(SPRITES, name + ".svg"), "w") as f:
        f.write(svg)
    entries[name] = {"size": [w, h], "origin": [origin[0], origin[1]], "frames": 1}


def bands_across(length, start, screen, horizontal):
    """The bezel's cross-section from its outer edge (at `start`) to the screen's edge (at `screen`), as
    rectangles `length` long: vertical bands for a side tile, horizontal ones for a strip."""
    stops = []
    pos = start
    for w, colour in BANDS:
        stops.append((pos, pos + w, colour))
        pos += w
    lip_w, lip_colour = LIP
    stops.append((pos, screen - GLASS_W - lip_w, BODY))
    stops.append((screen - GLASS_W - lip_w, screen - GLASS_W, lip_colour))
    stops.append((screen - GLASS_W, screen, GLASS))
    out = []
    if start > 0:
        stops.insert(0, (0, start, OUTLINE))
    for a, b, colour in stops:
        if horizontal:
            out.append('  <rect x="0" y="%s" width="%d" height="%s" fill="%s"/>\n' % (fmt(a), length, fmt(b - a), colour))
        else:
            out.append('  <rect x="%s" y="0" width="%s" height="%d" fill="%s"/>\n' % (fmt(a), fmt(b - a), length, colour))
    return "".join(out)


def side():
    # 256 high for 254-pixel steps: neighbours overlap by two identical rows.
    body = bands_across(256, SIDE_OUT - 104 - EDGE, SIDE_SCREEN, horizontal=False)
    write("sprite_phone_side", SIDE_SCREEN, 256, body, (0, 0))


def top():
    body = bands_across(120, 0 + 0, TOP_SCREEN, horizontal=True)
    # The strip starts at `top`, which is 4 above the GUI's edge: that is where the outline lies.
    write("sprite_phone_top", 120, TOP_SCREEN, body, (0, 0))


def bottom():
    # Drawn standing on `bottom`: the cross-section runs upward from the sprite's lower edge.
    rects = bands_across(228, 0, CHIN, horizontal=True)
    body = '  <g transform="translate(0 %d) scale(1 -1)">\n%s  </g>\n' % (CHIN, rects)
    write("sprite_phone_bottom", 228, CHIN, body, (0, CHIN))


def rounded_boundary(x, y, r, far):
    """The boundary of a rounded corner as an open path from (x, far) up to the arc and across to (far, y):
    a vertical edge at x, a horizontal edge at y, a quarter circle of radius r between them."""
    r = max(r, 0.01)
    return (x, far, x, y + r, x + r, y, far, y, r)


def ring(outer, inner):
    """The region between two rounded boundaries (outer further out), as one closed path."""
    ox, ofar, _, oy_r, ox_r, oy, ofar2, _, orad = outer
    ix, ifar, _, iy_r, ix_r, iy, ifar2, _, irad = inner
    return ("M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s L%s %s L%s %s A%s %s 0 0 0 %s %s L%s %s Z" % (
        fmt(ox), fmt(ofar), fmt(ox), fmt(oy_r), fmt(orad), fmt(orad), fmt(ox_r), fmt(oy), fmt(ofar2), fmt(oy),
        fmt(ifar2), fmt(iy), fmt(ix_r), fmt(iy), fmt(irad), fmt(irad), fmt(ix), fmt(iy_r), fmt(ix), fmt(ifar)))


def corner_body(x0, y0, sx, sy, size):
    """A corner of the bezel in 'top-left' orientation: the phone's outer edge at x0 and y0, the screen's
    edge at sx and sy, the pieces extending to `size`. Outside the phone's rounded corner lies the dark
    around it."""
    far = size + 2
    cx_out = x0
    parts = []
    # The dark beyond the phone's rounded outer corner.
    parts.append('  <path d="M-2 -2 L%s -2 L%s %s A%s %s 0 0 0 %s %s L-2 %s Z" fill="%s"/>\n' % (
        fmt(x0 + R_OUT), fmt(x0 + R_OUT), fmt(y0), fmt(R_OUT), fmt(R_OUT), fmt(x0), fmt(y0 + R_OUT),
        fmt(y0 + R_OUT), GLASS))
    # Off-screen filler outside the outer edge, so nothing shows through while the bezel slides.
    parts.append('  <rect x="-2" y="%s" width="%s" height="%s" fill="%s"/>\n' % (
        fmt(y0 + R_OUT), fmt(x0 + 2), fmt(far - y0 - R_OUT + 2), OUTLINE))
    parts.append('  <rect x="%s" y="-2" width="%s" height="%s" fill="%s"/>\n' % (
        fmt(x0 + R_OUT), fmt(far - x0 - R_OUT + 2), fmt(y0 + 2), OUTLINE))
    d = 0
    stops = list(BANDS)
    lip_w, lip_colour = LIP
    for w, colour in stops:
        parts.append('  <path d="%s" fill="%s"/>\n' % (
            ring(rounded_boundary(x0 + d, y0 + d, R_OUT - d, far), rounded_boundary(x0 + d + w, y0 + d + w, R_OUT - d - w, far)),
            colour))
        d += w
    # Body, lip and glass: between the inner band and the screen's rounded edge.
    e_body = GLASS_W + lip_w
    parts.append('  <path d="%s" fill="%s"/>\n' % (
        ring(rounded_boundary(x0 + d, y0 + d, R_OUT - d, far),
             rounded_boundary(sx - e_body, sy - e_body, R_SCREEN + e_body, far)), BODY))
    parts.append('  <path d="%s" fill="%s"/>\n' % (
        ring(rounded_boundary(sx - e_body, sy - e_body, R_SCREEN + e_body, far),
             rounded_boundary(sx - GLASS_W, sy - GLASS_W, R_SCREEN + GLASS_W, far)), lip_colour))
    parts.append('  <path d="%s" fill="%s"/>\n' % (
        ring(rounded_boundary(sx - GLASS_W, sy - GLASS_W, R_SCREEN + GLASS_W, far),
             rounded_boundary(sx, sy, R_SCREEN, far)), GLASS))
    return "".join(parts)


def corners():
    x0 = SIDE_OUT - 104 - EDGE  # the outer edge in the side tile's frame, which starts at left - 111
    # Top corner, anchored at (left, top): its frame starts at left - 111 and at top. It reaches 48 past the
    # anchor along the strip: the top tiles stop short of the strip's end (no cut tiles), by a few pixels
    # more than the corner's own reach while the bezel slides.
    w = SIDE_SCREEN + R_SCREEN + 12 + 48
    h = TOP_SCREEN + R_SCREEN + 12
    body = corner_body(x0, 0, SIDE_SCREEN, TOP_SCREEN, max(w, h))
    # A soft gleam where the light from the top left meets the rounded edge.
    body += ('  <path d="M%s %s A%s %s 0 0 1 %s %s" fill="none" stroke="#ffffff" stroke-opacity="0.35" '
             'stroke-width="4" stroke-linecap="round"/>\n' % (
                 fmt(x0 + 6), fmt(R_OUT + 10), fmt(R_OUT - 6), fmt(R_OUT - 6), fmt(R_OUT + 10), fmt(6)))
    write("sprite_phone_top_corner", w, h, body, (SIDE_OUT, 0))
    # Bottom corner, anchored at (left, bottom): the same corner turned upside down around the chin.
    w = SIDE_SCREEN + R_SCREEN + 12
    h = CHIN + R_SCREEN + 12
    inner = corner_body(x0, 0, SIDE_SCREEN, CHIN, max(w, h))
    body = '  <g transform="translate(0 %d) scale(1 -1)">\n%s  </g>\n' % (h, inner)
    write("sprite_phone_bottom_corner", w, h, body, (SIDE_OUT, h))


def speaker():
    body = (
        '  <rect x="3" y="3" width="114" height="18" rx="9" fill="%s" stroke="#4a5570" stroke-width="3"/>\n' % GLASS
        + "".join('  <circle cx="%d" cy="12" r="2.5" fill="#3c4560"/>\n' % x for x in range(18, 104, 9))
        + '  <circle cx="150" cy="12" r="9" fill="%s" stroke="#4a5570" stroke-width="3"/>\n' % GLASS
        + '  <circle cx="147" cy="9" r="3" fill="#5b4bd1"/>\n')
    # The grille is centred on the anchor; the front camera sits to its right.
    write("sprite_phone_speaker", 164, 24, body, (60, 12))


def play_button():
    body = (
        '  <defs><linearGradient id="m" x1="0%" y1="0%" x2="0%" y2="100%">'
        '<stop offset="0%" stop-color="#56627e"/><stop offset="100%" stop-color="#262b3d"/></linearGradient></defs>\n'
        '  <circle cx="50" cy="50" r="46" fill="url(#m)" stroke="#1b1530" stroke-width="6"/>\n'
        '  <circle cx="50" cy="50" r="37" fill="#2c3245" stroke="#8e9ab6" stroke-width="3"/>\n'
        '  <path d="M22 36 A30 30 0 0 1 44 20" fill="none" stroke="#ffffff" stroke-opacity="0.45" stroke-width="5" '
        'stroke-linecap="round"/>\n')
    write("sprite_phone_button", 100, 100, body, (50, 50))
    body = (
        '  <path d="M17 9 L45 26 L17 43 Z" fill="#e0a000" stroke="#1b1530" stroke-width="6" stroke-linejoin="round"/>\n'
        '  <path d="M20 15 L39 26 L20 37 Z" fill="#ffcf3a"/>\n'
        '  <path d="M22 18 L31 23" stroke="#fff36b" stroke-width="4" stroke-linecap="round"/>\n')
    # Its optical centre sits a little right of the triangle's box centre.
    write("sprite_phone_play", 52, 52, body, (28, 26))


def status_icons():
    # Drawn at half size at (right + 30, top + 90); the blinking bar at (right + 40, top + 90).
    body = (
        '  <rect x="3" y="3" width="40" height="22" rx="6" fill="none" stroke="#e8ecf5" stroke-width="4"/>\n'
        '  <rect x="44" y="9" width="5" height="10" rx="2" fill="#e8ecf5"/>\n'
        '  <rect x="9" y="9" width="16" height="10" rx="2" fill="#ffcf3a"/>\n')
    write("sprite_phone_battery", 52, 28, body, (16, 14))
    body = '  <rect x="0" y="0" width="8" height="10" rx="2" fill="#7ef04a"/>\n'
    write("sprite_phone_battery_bar", 8, 10, body, (4, 5))
    bars = "".join('  <rect x="%d" y="%d" width="7" height="%d" rx="2" fill="%s"/>\n'
                   % (4 + 10 * i, 22 - 5 * i, 4 + 5 * i, "#e8ecf5" if i == 0 else "#5c6480") for i in range(4))
    cross = ('  <path d="M44 4 L54 14 M54 4 L44 14" stroke="#ff3d3d" stroke-width="4" stroke-linecap="round"/>\n')
    write("sprite_phone_no_service", 58, 28, bars + cross, (29, 14))


# The logo's letters: centre lines in a 100-unit-high cell, stroked thick with round ends.
GLYPHS = {
    "S": (70, "M60 20 C52 6 16 6 14 28 C12 50 60 46 60 70 C60 96 18 98 10 80"),
    "K": (70, "M14 10 L14 90 M58 10 L16 56 M30 44 L60 90"),
    "Y": (72, "M10 10 L36 48 L62 10 M36 48 L36 90"),
    "H": (74, "M14 10 L14 90 M60 10 L60 90 M14 50 L60 50"),
    "A": (76, "M8 90 L38 10 L68 90 M21 64 L55 64"),
    "F": (64, "M16 90 L16 10 L58 10 M16 48 L50 48"),
    "T": (72, "M6 10 L66 10 M36 10 L36 90"),
}
GAP = 10


def word(text, x, y, scale, layers):
    """The word's letters as stroked paths, one group per layer (offset, stroke colour, width)."""
    out = []
    for dx, dy, colour, width in layers:
        cx = x
        paths = []
        for ch in text:
            w, d = GLYPHS[ch]
            paths.append('<path d="%s" transform="translate(%s %s) scale(%s)"/>' % (
                d, fmt(cx + dx), fmt(y + dy), fmt(scale)))
            cx += (w + GAP) * scale
        out.append('  <g fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round">'
                   '%s</g>\n' % (colour, fmt(width / scale), "".join(paths)))
    return "".join(out)


def word_width(text, scale):
    return (sum(GLYPHS[ch][0] for ch in text) + GAP * (len(text) - 1)) * scale


def sparkle(x, y, r, colour):
    k = r * 0.28
    return ('  <path d="M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" fill="%s"/>\n' % (
        fmt(x), fmt(y - r), fmt(x + k), fmt(y - k), fmt(x + r), fmt(y), fmt(x + k), fmt(y + k), fmt(x), fmt(y + r),
        fmt(x - k), fmt(y + k), fmt(x - r), fmt(y), fmt(x - k), fmt(y - k), fmt(x), fmt(y - r), colour))


def gem(x, y, s, fill, shade, light):
    pts = [(0, -1), (0.8, -0.35), (0.5, 0.9), (-0.5, 0.9), (-0.8, -0.35)]
    d = "M" + " L".join("%s %s" % (fmt(x + px * s), fmt(y + py * s)) for px, py in pts) + " Z"
    return ('  <path d="%s" fill="%s" stroke="#1b1530" stroke-width="5" stroke-linejoin="round"/>\n'
            '  <path d="M%s %s L%s %s L%s %s Z" fill="%s"/>\n'
            '  <path d="M%s %s L%s %s L%s %s Z" fill="%s"/>\n' % (
                d, fill, fmt(x), fmt(y - s * 0.8), fmt(x + s * 0.55), fmt(y - s * 0.25), fmt(x), fmt(y + s * 0.1),
                light, fmt(x + s * 0.1), fmt(y + s * 0.2), fmt(x + s * 0.45), fmt(y + s * 0.75), fmt(x - s * 0.35),
                fmt(y + s * 0.75), shade))


def logo():
    w, h = 560, 420
    body = [
        '  <defs>\n'
        '    <linearGradient id="gold" x1="0%" y1="0%" x2="0%" y2="100%">'
        '<stop offset="0%" stop-color="#fff36b"/><stop offset="55%" stop-color="#ffcf3a"/>'
        '<stop offset="100%" stop-color="#ff8a1f"/></linearGradient>\n'
        '    <radialGradient id="glow" cx="50%" cy="50%" r="50%">'
        '<stop offset="0%" stop-color="#5b4bd1" stop-opacity="0.55"/>'
        '<stop offset="100%" stop-color="#5b4bd1" stop-opacity="0"/></radialGradient>\n'
        '  </defs>\n',
        '  <ellipse cx="280" cy="200" rx="278" ry="190" fill="url(#glow)"/>\n',
    ]
    # A ringed planet behind the first line: the ring's far half, the planet, the ring's near half.
    ring_far = 'M310 96 A92 20 0 0 1 494 96'
    ring_near = 'M310 96 A92 20 0 0 0 494 96'
    tilt = 'transform="rotate(-14 402 96)"'
    body.append('  <g transform="translate(50 -12) scale(0.9)">\n')
    for d, colour, width in ((ring_far, OUTLINE, 14), (ring_far, "#fff36b", 6)):
        body.append('  <path d="%s" fill="none" stroke="%s" stroke-width="%d" %s/>\n' % (d, colour, width, tilt))
    body.append('  <circle cx="402" cy="92" r="56" fill="#e06fa8" stroke="#1b1530" stroke-width="6"/>\n')
    body.append('  <path d="M452 68 A53 53 0 0 1 380 141 A62 62 0 0 0 452 68 Z" fill="#b04a80"/>\n')
    body.append('  <ellipse cx="386" cy="72" rx="18" ry="10" fill="#ffb3d6" transform="rotate(-30 386 72)"/>\n')
    for d, colour, width in ((ring_near, OUTLINE, 14), (ring_near, "#fff36b", 6)):
        body.append('  <path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linecap="round" %s/>\n'
                    % (d, colour, width, tilt))
    body.append('  </g>\n')
    # "SKY" large, "SHAFT" below it; a dark shade under each letter, the outline, then the gold.
    sky, shaft = 1.55, 1.18
    x1 = (w - word_width("SKY", sky)) / 2 - 56
    x2 = (w - word_width("SHAFT", shaft)) / 2
    for text, x, y, s in (("SKY", x1, 36, sky), ("SHAFT", x2, 214, shaft)):
        body.append(word(text, x, y, s, [(0, 12, "#2b2466", 66), (0, 0, OUTLINE, 66), (0, 0, "url(#gold)", 40)]))
        body.append(word(text, x, y, s, [(-3, -4, "#ffffff", 8)]).replace('stroke="#ffffff"',
                                                                         'stroke="#ffffff" stroke-opacity="0.5"'))
    # Treasure around.
    body.append(gem(492, 238, 26, "#ff4fd8", "#c02aa0", "#ffc2f1"))
    body.append(gem(40, 170, 20, "#34e0f0", "#1aa3b3", "#b9f7ff"))
    for x, y, r, c in ((520, 170, 16, "#ffffff"), (30, 60, 12, "#fff36b"), (300, 400, 12, "#34e0f0"),
                       (500, 380, 9, "#ffffff"), (200, 24, 9, "#ff4fd8")):
        body.append(sparkle(x, y, r, c))
    write("sprite_logo_large", w, h, "".join(body), (w // 2, h // 2))


def score_icons():
    # The two buttons stand 100 apart on the score page, the second at 1.2: drawn at 64 % of the canvas
    # (a disc of radius 42), the pair keeps a gap between them.
    def disc(extra):
        return ('  <g transform="translate(70 70) scale(0.64) translate(-70 -70)">\n'
                '  <circle cx="70" cy="70" r="63" fill="#2b2466" stroke="#1b1530" stroke-width="6"/>\n'
                '  <circle cx="66" cy="65" r="54" fill="#5b4bd1"/>\n'
                '  <ellipse cx="46" cy="38" rx="20" ry="10" fill="#8f82ea" transform="rotate(-35 46 38)"/>\n' + extra
                + '  </g>\n')

    trophy = (
        '  <path d="M46 40 L94 40 L92 66 C90 82 78 88 70 88 C62 88 50 82 48 66 Z" fill="#ffcf3a" stroke="#1b1530" '
        'stroke-width="6" stroke-linejoin="round"/>\n'
        '  <path d="M46 46 C30 46 32 68 50 70 M94 46 C110 46 108 68 90 70" fill="none" stroke="#1b1530" '
        'stroke-width="6" stroke-linecap="round"/>\n'
        '  <path d="M64 88 L76 88 L78 100 L62 100 Z" fill="#e0a000" stroke="#1b1530" stroke-width="5" '
        'stroke-linejoin="round"/>\n'
        '  <rect x="52" y="100" width="36" height="12" rx="4" fill="#e0a000" stroke="#1b1530" stroke-width="5"/>\n'
        '  <path d="M56 48 L60 68" stroke="#fff36b" stroke-width="5" stroke-linecap="round"/>\n')
    write("sprite_icon_achievements", 140, 140, disc(trophy), (70, 70))
    podium = (
        '  <rect x="34" y="66" width="24" height="40" rx="3" fill="#b8c2d6" stroke="#1b1530" stroke-width="5"/>\n'
        '  <rect x="58" y="46" width="24" height="60" rx="3" fill="#ffcf3a" stroke="#1b1530" stroke-width="5"/>\n'
        '  <rect x="82" y="76" width="24" height="30" rx="3" fill="#ff8a1f" stroke="#1b1530" stroke-width="5"/>\n'
        + sparkle(70, 32, 10, "#ffffff"))
    write("sprite_icon_leaderboards", 140, 140, disc(podium), (70, 70))


def select_disc():
    """The glow behind the chosen character card: a plain disc that stays inside the card's own share of the
    row (cards stand about 216 apart, so a radius of 100, 105 at its pulse), not under a neighbour."""
    body = ('  <circle cx="104" cy="104" r="100" fill="#fff36b"/>\n'
            '  <circle cx="104" cy="104" r="90" fill="#8f82ea"/>\n'
            '  <ellipse cx="72" cy="60" rx="34" ry="16" fill="#b4aaf2" transform="rotate(-35 72 60)"/>\n')
    write("sprite_char_select_disc", 208, 208, body, (104, 104))


def score_plate():
    """The score page's plate: a rounded panel, drawn 1.4 times wide and tilted by the game. The score's
digits end 150 right of its centre (210 once widened), the gems and distance lines start 140 left of it."""
    w, h = 380, 176
    body = ('  <rect x="6" y="6" width="%d" height="%d" rx="38" fill="#2b2466" stroke="#1b1530" stroke-width="6"/>\n'
            '  <rect x="16" y="14" width="%d" height="%d" rx="30" fill="#3a3184"/>\n'
            '  <rect x="30" y="20" width="%d" height="22" rx="11" fill="#5b4bd1"/>\n'
            '  <rect x="22" y="%d" width="%d" height="14" rx="7" fill="#1f1a4d"/>\n'
            % (w - 12, h - 12, w - 32, h - 40, w - 120, h - 34, w - 44))
    write("sprite_score_bg", w, h, body, (w // 2, h // 2))


def star_icon():
    """The new-best star: a chunky gold five-pointed star."""
    import math
    size, c = 112, 56
    pts = []
    for i in range(10):
        r = 50 if i % 2 == 0 else 22
        a = math.radians(90 + 36 * i)
        pts.append("%.1f %.1f" % (c + r * math.cos(a), c - r * math.sin(a)))
    shine = []
    for i in range(10):
        r = 34 if i % 2 == 0 else 15
        a = math.radians(90 + 36 * i)
        shine.append("%.1f %.1f" % (c - 4 + r * math.cos(a), c - 5 - r * math.sin(a)))
    body = ('  <path d="M%s Z" fill="#e0a000" stroke="#1b1530" stroke-width="6" stroke-linejoin="round"/>\n'
            '  <path d="M%s Z" fill="#ffcf3a"/>\n'
            '  <ellipse cx="44" cy="36" rx="9" ry="5" fill="#fff36b" transform="rotate(-35 44 36)"/>\n'
            % (" L".join(pts), " L".join(shine)))
    write("sprite_icon_star", size, size, body, (c, c))


def main():
    take_args(__doc__)
    os.makedirs(SPRITES, exist_ok=True)
    side()
    top()
    bottom()
    corners()
    speaker()
    play_button()
    status_icons()
    logo()
    score_icons()
    select_disc()
    score_plate()
    star_icon()
    merge_manifest(entries)


if __name__ == "__main__":
    main()
