#!/usr/bin/env python3
"""Writes the border pieces of the bordered box (BorderDraw) into assets/sprites/ and their entries into
assets/sprites.json.

    tools/chat_art.py            # from the repository root

Both pieces are white, so that the box's colour tints them, and have their origin at the top-left corner,
on the box's outer edge: the corner is laid 2 units outside each corner of the box (mirrored for the other
three), the side piece 6 units thick and 14 long, 14 apart down the sides and (turned 90 degrees) along the
top and bottom, the first one 13 below the corner's origin (12 along the top).
"""
from tool_args import take_args
import os

from world_art import merge_manifest

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SPRITES = os.path.join(ROOT, "assets", "sprites")
THICK = 6
STEP = 14

entries = {}


def write(name, w, h, body):
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s</svg>\n'
           % (w, h, w, h, body))
    with open(os.path.join(SPRITES, name + ".svg"), "w") as f:
        f.write(svg)
    entries[name] = {"size": [w, h], "origin": [0, 0], "frames": 1}


def main():
    take_args(__doc__)
    os.makedirs(SPRITES, exist_ok=True)
    # A quarter ring from the left edge 14 down to the top edge 14 across, rounded with radius 12 outside
    # and 6 inside, so it runs on into the side pieces on both arms.
    r_out, r_in = 12, 12 - THICK
    write("sprite_chat_corner", STEP, STEP,
          '  <path d="M0 %d L0 %d A%d %d 0 0 1 %d 0 L%d 0 L%d %d L%d %d A%d %d 0 0 0 %d %d L%d %d Z" fill="#ffffff"/>\n'
          % (STEP, r_out, r_out, r_out, r_out, STEP, STEP, THICK, r_out, THICK, r_in, r_in, THICK, r_out, THICK,
             STEP))
    write("sprite_chat_side", THICK, STEP, '  <rect x="0" y="0" width="%d" height="%d" fill="#ffffff"/>\n'
          % (THICK, STEP))
    merge_manifest(entries)


if __name__ == "__main__":
    main()
