#!/usr/bin/env python3
"""Writes the art of the menu kit and of the digit-sprite numbers into assets/sprites/ and their entries into
assets/sprites.json: the fourteen digit glyphs, the lock icon of a locked item, the two-frame checkbox and the
plain square behind an item.

    tools/menu_art.py            # from the repository root

The glyphs are white strokes on a navy outline, so a tint colours the stroke and keeps the outline dark. A
glyph's origin is its top-left corner: the pen stands there and moves right by the glyph's advance, which the
game takes from the glyph's width less the outline's overlap (digit_sprites.cpp).
"""
import os
import sys

from tool_args import take_args
from world_art import merge_manifest

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SPRITES = os.path.join(ROOT, "assets", "sprites")

OUTLINE = "#1b1530"
GOLD, GOLD_SHADE, GOLD_LIGHT = "#ffcf3a", "#e0a000", "#fff0a0"
TICK = "#3fae2a"

entries = {}


def write(name, w, h, body, origin, frames=1, frame=None):
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s</svg>\n'
           % (w, h, w, h, body))
    file = name + ("_%d" % frame if frame is not None else "") + ".svg"
    with open(os.path.join(SPRITES, file), "w") as f:
        f.write(svg)
    entries[name] = {"size": [w, h], "origin": [origin[0], origin[1]], "frames": frames}


# Glyph strokes in a 64-pixel-tall cell; (name, cell width, path).
GLYPHS = [
    ("0", 40, "M20 10 C8 10 8 54 20 54 C32 54 32 10 20 10 Z"),
    ("1", 40, "M12 18 L22 10 L22 54"),
    ("2", 40, "M10 20 C10 6 31 7 30 21 C29 32 10 40 10 54 L31 54"),
    ("3", 40, "M10 15 C15 6 31 8 30 20 C29 28 22 31 18 31 C25 31 32 35 31 44 C30 56 14 57 9 49"),
    ("4", 40, "M26 54 L26 10 L9 40 L33 40"),
    ("5", 40, "M30 10 L13 10 L11 30 C17 25 31 26 31 41 C31 56 14 57 9 49"),
    ("6", 40, "M29 13 C20 6 9 15 9 35 C9 51 17 55 21 55 C29 55 31 47 31 42 C31 33 25 29 20 29 C14 29 10 33 9 38"),
    ("7", 40, "M9 10 L31 10 L16 54"),
    ("8", 40, "M20 31 C11 31 10 10 20 10 C30 10 29 31 20 31 C9 31 9 54 20 54 C31 54 31 31 20 31 Z"),
    ("9", 40, "M11 51 C20 58 31 49 31 29 C31 13 23 9 19 9 C11 9 9 17 9 22 C9 31 15 35 20 35 C26 35 30 31 31 26"),
    ("percent", 52, "M38 10 L14 54 M15 11 C7 11 7 25 15 25 C23 25 23 11 15 11 Z "
                    "M37 39 C29 39 29 53 37 53 C45 53 45 39 37 39 Z"),
    ("plus", 40, "M20 20 L20 48 M8 34 L32 34"),
    ("minus", 40, "M9 34 L31 34"),
    ("slash", 40, "M29 8 L11 56"),
]


def glyphs():
    for name, w, path in GLYPHS:
        body = ('<path d="%s" fill="none" stroke="%s" stroke-width="16" stroke-linecap="round" '
                'stroke-linejoin="round"/>\n'
                '<path d="%s" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" '
                'stroke-linejoin="round"/>\n' % (path, OUTLINE, path))
        write("sprite_digit_" + name, w, 64, body, (0, 0))


def lock():
    body = ('<path d="M20 30 L20 22 C20 8 44 8 44 22 L44 30" fill="none" stroke="%s" stroke-width="14" '
            'stroke-linecap="round"/>\n'
            '<path d="M20 30 L20 22 C20 8 44 8 44 22 L44 30" fill="none" stroke="#b8c2d6" stroke-width="6" '
            'stroke-linecap="round"/>\n'
            '<rect x="10" y="27" width="44" height="32" rx="7" fill="%s"/>\n'
            '<rect x="14" y="31" width="36" height="24" rx="4" fill="%s"/>\n'
            '<rect x="14" y="31" width="36" height="9" rx="4" fill="%s"/>\n'
            '<circle cx="32" cy="41" r="4" fill="%s"/>\n'
            '<rect x="30" y="42" width="4" height="8" rx="2" fill="%s"/>\n'
            % (OUTLINE, OUTLINE, GOLD, GOLD_LIGHT, OUTLINE, OUTLINE))
    write("sprite_icon_lock", 64, 64, body, (32, 32))


def checkbox():
    box = ('<rect x="4" y="4" width="56" height="56" rx="12" fill="%s"/>\n'
           '<rect x="10" y="10" width="44" height="44" rx="8" fill="#ffffff"/>\n'
           '<rect x="10" y="36" width="44" height="18" rx="8" fill="#e4e0ee"/>\n' % OUTLINE)
    tick = ('<path d="M17 33 L28 44 L48 19" fill="none" stroke="%s" stroke-width="14" stroke-linecap="round" '
            'stroke-linejoin="round"/>\n'
            '<path d="M17 33 L28 44 L48 19" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round" '
            'stroke-linejoin="round"/>\n' % (OUTLINE, TICK))
    write("sprite_ui_checkbox", 64, 64, box, (32, 32), frames=2, frame=0)
    write("sprite_ui_checkbox", 64, 64, box + tick, (32, 32), frames=2, frame=1)


def square():
    write("sprite_square_64", 64, 64, '<rect x="0" y="0" width="64" height="64" fill="#ffffff"/>\n', (32, 32))


def main():
    take_args(__doc__)
    os.makedirs(SPRITES, exist_ok=True)
    glyphs()
    lock()
    checkbox()
    square()
    merge_manifest(entries)
    return 0


if __name__ == "__main__":
    sys.exit(main())
