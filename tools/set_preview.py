#!/usr/bin/env python3
"""Draws obstacle sets side by side into a PNG, to review their layouts: each object as its footprint
(filled when it blocks the way, a ring when it does not), walls as bars, the side walls as lines and, tinted,
the cells the free-lane search can reach from below.

    python3 tools/set_preview.py OUT.png 1 4 8 ...      sets by ID (tutData, tutAlt by name)
    python3 tools/set_preview.py OUT.png --group 1      every set of a difficulty
    add --mirror to draw them as played
"""
import json
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import setgeom as G  # noqa: E402

SETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "catalogue", "sets")
SCALE = 0.12         # pixels per world unit
MARGIN_X = 400       # world units shown beyond each side wall
COLOURS = {"RockStatic": (79, 90, 120), "nRock": (122, 110, 138), "Mine": (255, 60, 40), "Gem": (52, 224, 240),
           "Spikes": (255, 140, 0), "Slime": (126, 240, 74), "MeteorSpawn": (255, 243, 107), "Bot": (184, 194, 214),
           "Shadow": (40, 40, 50), "SpiderBot": (255, 178, 31), "WallStatic": (95, 100, 130), "GemRock": (255, 79, 216),
           "WallGem": (200, 80, 220), "Puffer": (255, 90, 160), "RocketAlien": (150, 255, 120), "Bee": (240, 180, 58),
           "Hive": (184, 116, 28), "RockRound": (140, 130, 150)}


def load(name):
    path = os.path.join(SETS, name if name.endswith(".json") else "%03d.json" % int(name)
                        if name.isdigit() else name + ".json")
    with open(path) as f:
        return json.load(f)


def draw(s, mirror):
    objs = s["objects"]
    top = max((o["y"] for o in objs), default=0)
    w = int((G.WIDTH + 2 * MARGIN_X) * SCALE)
    h = int((top + 300) * SCALE) + 1
    img = [[(18, 11, 31)] * w for _ in range(h)]

    def px(x, y):
        return int((x + MARGIN_X) * SCALE), int(h - 1 - (y + 150) * SCALE)

    def put(x, y, c):
        if 0 <= x < w and 0 <= y < h:
            img[y][x] = c

    # Lane cells reachable from below, tinted.
    reach = lane_cells(objs, mirror)
    for (x, y) in reach:
        cx, cy = px(x, y)
        for dx in range(int(20 * SCALE) + 1):
            for dy in range(int(20 * SCALE) + 1):
                put(cx + dx, cy - dy, (30, 40, 60))
    for y in range(h):
        put(px(0, 0)[0], y, (120, 120, 140))
        put(px(G.WIDTH, 0)[0], y, (120, 120, 140))
    for o in objs:
        x = o["x"] * G.WIDTH
        if mirror:
            x = G.WIDTH - x
        c = COLOURS.get(o["name"], (255, 255, 255))
        if o["name"] == "WallStatic":
            x0, y0, x1, y1 = G.wall_segment(o, mirror)
            steps = int(math.hypot(x1 - x0, y1 - y0) / 5) + 1
            for i in range(steps + 1):
                t = i / steps
                cx, cy = px(x0 + t * (x1 - x0), y0 + t * (y1 - y0))
                for dx in range(-4, 5):
                    for dy in range(-4, 5):
                        put(cx + dx, cy + dy, c)
            continue
        r = G.radius(o) * SCALE
        cx, cy = px(x, o["y"])
        solid = G.blocks(o)
        for dx in range(-int(r) - 1, int(r) + 2):
            for dy in range(-int(r) - 1, int(r) + 2):
                d = math.hypot(dx, dy)
                if d <= r and (solid or d >= r - 1.5):
                    put(cx + dx, cy + dy, c)
        if o["name"] == "Mine" and o.get("type") == 2:
            for a in range(0, 360, 3):
                put(int(cx + 400 * SCALE * math.cos(math.radians(a))), int(cy + 400 * SCALE * math.sin(math.radians(a))), c)
    return img


def lane_cells(objs, mirror):
    """The cells free for the player's width that the search reaches from below."""
    half = G.LANE / 2
    circles, walls = [], []
    top = max((o["y"] for o in objs), default=0)
    for o in objs:
        if not G.blocks(o):
            continue
        if o["name"] == "WallStatic":
            walls.append(G.wall_segment(o, mirror))
        else:
            x = o["x"] * G.WIDTH
            circles.append((G.WIDTH - x if mirror else x, o["y"], G.radius(o) + half))

    def free(x, y):
        return all((cx - x) ** 2 + (cy - y) ** 2 >= r * r for cx, cy, r in circles) and \
            all(G.dist_to_segment(x, y, *wl) >= G.WALL_HALF + half for wl in walls)
    xs = range(int(half), int(G.WIDTH - half) + 1, 20)
    ys = range(-80, int(top) + 100, 20)
    ok = {(x, y) for y in ys for x in xs if free(x, y)}
    seen = {(x, -80) for x in xs if (x, -80) in ok}
    stack = list(seen)
    while stack:
        x, y = stack.pop()
        for n in ((x + 20, y), (x - 20, y), (x, y + 20), (x, y - 20)):
            if n in ok and n not in seen:
                seen.add(n)
                stack.append(n)
    return seen


def png(path, img):
    h, w = len(img), len(img[0])
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in img)
    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def main(argv):
    usage = __doc__.strip()
    if any(a in ("-h", "--help") for a in argv):
        print(usage)
        return 0
    bad = [a for a in argv if a.startswith("-") and a not in ("--mirror", "--group")]
    if not argv or argv[0].startswith("-") or bad:
        sys.stderr.write("%s\n" % usage)
        return 2
    out, names, mirror = argv[0], [], "--mirror" in argv
    args = [a for a in argv[1:] if a != "--mirror"]
    if args and args[0] == "--group":
        if len(args) < 2 or not args[1].isdigit():
            sys.stderr.write("%s\n" % usage)
            return 2
        g = int(args[1])
        for f in sorted(os.listdir(SETS)):
            if f[0].isdigit() and load(f)["difficulty"] == g:
                names.append(f)
    else:
        names = args
    pics = [draw(load(n), mirror) for n in names]
    h = max(len(p) for p in pics)
    sheet = []
    for y in range(h):
        row = []
        for p in pics:
            pad = h - len(p)
            row += (p[y - pad] if y >= pad else [(0, 0, 0)] * len(p[0])) + [(0, 0, 0)] * 4
        sheet.append(row)
    png(out, sheet)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
