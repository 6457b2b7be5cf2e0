#!/usr/bin/env python3
"""Writes the built-in obstacle sets, src/catalogue/sets/*.json: the 159 sets of the table and the four special
sets (tutorials, cash machine, advert screen).

How the sets are made:
  1. A plan per set: its group (difficulty), height and how many objects of each kind it holds. The plans
     of the in-play sets (difficulty 1, fillers) are written out below by hand; the mini-boss sets and the
     tutorials are laid out by hand object by object; the editor-only groups (0, 2, 3) are dealt from the
     group totals.
  2. A composer lays each planned set out from motifs: a lane (a winding path at least the player's width)
     runs from the bottom to the top of the set, and every motif keeps its fixed objects clear of it:
     gates of static rocks either side of the lane, edge rocks along the side walls, floating-rock fields,
     mine pairs flanking the lane, patrol rails, rotors, fall-mine clusters, turret perches beside the lane,
     spider bots on the walls, slime niches, hive chambers, puffer and alien arenas that push the lane to one
     side, wall barriers from one side, spike strips, gem pockets within reach of the lane, meteor alleys.
  3. A last pass sets the fields that no kind reads (facing of small rocks, left-over types, old serials) so
     that the whole table matches its figures, and checks every in-play set, mirrored and not, for a free
     lane (setgeom.free_lane) and its hazard budget.

Run it from anywhere: python3 tools/make_sets.py. It is deterministic; the files it writes are committed.
"""
from tool_args import take_args
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import setgeom as G  # noqa: E402

W = G.WIDTH
HALF = G.LANE / 2
MARGIN = 24     # extra room between a fixed object and the lane's edge
GAP = 12        # room between two objects
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "catalogue", "sets")

ENEMIES = {"Bot", "SpiderBot", "Puffer", "Slime", "RocketAlien", "Hive", "Bee"}
ROCKS = {"RockStatic", "nRock"}


def frac(x_units):
    """x as the editor writes it: the fraction of the width floored to hundredths."""
    return math.floor(x_units / W * 100 + 1e-7) / 100


def obj(name, x, y, **kw):
    o = {"name": name, "x": round(x, 2), "y": y, "dir": 1, "moveDir": 1, "angle": 0, "type": -1,
         "size": 1, "p1": 0}
    o.update(kw)
    return o


# ---------------------------------------------------------------------------------------------------------
# The composer
# ---------------------------------------------------------------------------------------------------------

class Layout:
    def __init__(self, height, rng, group):
        self.H = height
        self.rng = rng
        self.group = group
        self.objs = []
        self.lane = []          # (y, x units) waypoints, bottom to top
        self.keepout = []       # (x, y, r): discs fixed objects stay out of (rotors, patrol bands)
        self.bands = []         # (y0, y1): patrol rails: fixed objects stay out, except at the walls

    # The lane -------------------------------------------------------------------------------------------
    def set_lane(self, points):
        self.lane = sorted(points)

    def lane_x(self, y):
        pts = self.lane
        if y <= pts[0][0]:
            return pts[0][1]
        for (y0, x0), (y1, x1) in zip(pts, pts[1:]):
            if y0 <= y <= y1:
                t = 0 if y1 == y0 else (y - y0) / (y1 - y0)
                return x0 + t * (x1 - x0)
        return pts[-1][1]

    def lane_dist(self, x, y):
        pts = [(-400, self.lane[0][1])] + self.lane + [(self.H + 400, self.lane[-1][1])]
        return min(G.dist_to_segment(x, y, x0, y0, x1, y1) for (y0, x0), (y1, x1) in zip(pts, pts[1:]))

    # Placement ------------------------------------------------------------------------------------------
    def fits(self, o, fixed=None):
        x, y, r = o["x"] * W, o["y"], G.radius(o)
        fixed = G.blocks(o) if fixed is None else fixed
        if not (5 <= y <= self.H):
            return False
        if fixed:
            if self.lane_dist(x, y) < r + HALF + MARGIN:
                return False
            for kx, ky, kr in self.keepout:
                if math.hypot(kx - x, ky - y) < kr + r:
                    return False
            if 0.08 * W < x < 0.92 * W:
                for y0, y1 in self.bands:
                    if y0 - r < y < y1 + r:
                        return False
        if o["name"] in ("Shadow", "MeteorSpawn"):
            return True
        for p in self.objs:
            if p["name"] in ("Shadow", "MeteorSpawn"):
                continue
            if math.hypot(p["x"] * W - x, p["y"] - y) < r + G.radius(p) + GAP:
                return False
        return True

    def add(self, o):
        self.objs.append(o)
        return o

    def try_place(self, make, xs, ys, tries=300, fixed=None):
        """Places make(x, y) at the first of `tries` random points in the ranges (x in units) that fits."""
        for _ in range(tries):
            x = self.rng.uniform(*xs)
            y = int(self.rng.uniform(*ys))
            o = make(frac(x), y)
            if self.fits(o, fixed):
                return self.add(o)
        return None

    def place(self, make, xs, ys, fixed=None):
        """As try_place, widening the height range to the whole set and then the x range to the whole shaft
        before giving up: the plan's counts are kept whatever the layout."""
        for xr, yr in ((xs, ys), (xs, (5, self.H - 20)), ((-40, W + 40), (5, self.H - 20))):
            o = self.try_place(make, xr, yr, fixed=fixed)
            if o:
                return o
        raise RuntimeError("no room for %s in a set %d high" % (make(0.5, 100)["name"], self.H))

    def side_of_lane(self, y, dist_min, dist_max, side=None):
        """An x range beside the lane at height y, on the given side (-1 left, 1 right) or the roomier one."""
        lx = self.lane_x(y)
        if side is None:
            side = -1 if lx > W / 2 else 1
            if self.rng.random() < 0.3:
                side = -side
        lo, hi = (lx - dist_max, lx - dist_min) if side < 0 else (lx + dist_min, lx + dist_max)
        return (max(lo, -30), min(hi, W + 30)), side

    # Motifs ---------------------------------------------------------------------------------------------
    def edge_rock(self, variants, y_range, side=None, cap=False, sizes=None):
        side = side if side is not None else self.rng.choice((-1, 1))
        xs = (-0.05 * W, 0.04 * W) if side < 0 else (0.96 * W, 1.05 * W)
        if cap:  # the set's highest object, exactly at its height
            for v in sorted(variants, key=lambda v: G.ROCK_STATIC_R[v]):
                for _ in range(60):
                    o = obj("RockStatic", frac(self.rng.uniform(*xs)), self.H, p1=v,
                            angle=self.rng.randrange(-180, 180), dir=self.rng.choice((1, -1)))
                    if self.fits(o):
                        return self.add(o)
            o = obj("RockStatic", -0.05 if side < 0 else 1.05, self.H, p1=0, angle=0)
            return self.add(o)
        v = self.rng.choice(variants)
        size = sizes.pop() if sizes else 1
        return self.place(lambda x, y: obj("RockStatic", x, y, p1=v, size=size, angle=self.rng.randrange(-180, 180),
                                           dir=self.rng.choice((1, -1))), xs, y_range)

    def gate_rock(self, variants, y, side, sizes=None):
        """A static rock at the lane's edge at height y, narrowing the way to the lane's width."""
        v = self.rng.choice(variants)
        size = sizes[-1] if sizes else 1
        r = G.ROCK_STATIC_R[v] * size
        lx = self.lane_x(y)
        x = lx + side * (HALF + MARGIN + r + self.rng.uniform(4, 60))
        if x < -0.05 * W or x > 1.05 * W:
            return None
        o = obj("RockStatic", frac(x), y, p1=v, size=size, angle=self.rng.randrange(-180, 180),
                dir=self.rng.choice((1, -1)))
        if not self.fits(o):
            return None
        if sizes:
            sizes.pop()
        return self.add(o)

    def float_rock(self, cls, y_range, size=1, xs=(30, W - 30)):
        return self.place(lambda x, y: obj("nRock", x, y, p1=cls, size=size, angle=self.rng.randrange(0, 360),
                                           dir=self.rng.choice((1, -1))), xs, y_range)


# ---------------------------------------------------------------------------------------------------------
# Plans
# ---------------------------------------------------------------------------------------------------------

GROUP_IDS = {
    0: [30, 88, 90, 130, 138, 148, 155, 156, 157, 158, 159],
    1: [1, 4, 8, 9, 10, 12, 13, 14, 17, 19, 24, 25, 26, 27, 29, 34, 36, 37, 38, 39, 42, 43, 44, 45, 46, 47, 48, 49,
        51, 54, 55, 56, 57, 58, 59, 61, 66, 67, 72, 76, 79, 80, 83, 133, 134, 141, 147],
    2: [2, 3, 6, 11, 18, 21, 22, 23, 28, 31, 32, 33, 35, 40, 50, 52, 53, 60, 62, 63, 64, 65, 68, 69, 70, 73, 74, 77,
        81, 82, 84, 92, 95, 96, 99, 100, 124, 131, 135, 136, 140, 142, 145, 146, 149, 152],
    3: [5, 7, 15, 16, 20, 41, 71, 75, 78, 91, 93, 94, 97, 98, 132, 137, 139, 143, 144, 150, 151, 153, 154],
    8: list(range(101, 124)) + list(range(125, 130)),
    9: [85, 86, 87, 89],
}

# Difficulty 1, the ordinary sets of every run. Per set: height, then the objects other than rocks. Mines
# are written "Mine0" .. "Mine4" by type. Rocks are dealt afterwards (ROCKS_D1).
D1 = {
    1: (1332, {"Mine0": 3, "Gem": 2, "Shadow": 2}),                 # mine gate with a gem pocket behind it
    4: (1472, {"Slime": 2, "Mine0": 1}),                            # slime niches either side of a mine
    8: (2112, {"Mine2": 1, "GemRock": 1}),                          # a rotor guarding a gem rock
    9: (1612, {"Bot": 1, "Shadow": 1}),                             # a turret over a rock field
    10: (2252, {"Mine1": 3, "Gem": 1}),                             # three patrol rails
    12: (1392, {"Slime": 2, "Spikes": 1, "Shadow": 2}),             # slime corridor with a spike strip
    13: (2072, {"MeteorSpawn": 2, "Spikes": 1, "Gem": 1}),          # meteor alley
    14: (2412, {"Hive": 1, "Bee": 2, "Shadow": 2}),                 # hive chamber
    17: (2232, {"Mine0": 2, "Mine1": 1, "WallStatic": 1, "Gem": 1}),  # wall barrier and a patrol
    19: (1152, {"Slime": 1, "Gem": 1}),                             # a slime by the way up
    24: (1932, {"MeteorSpawn": 2, "GemRock": 1}),                   # meteor alley over a gem rock
    25: (1832, {"Bot": 2, "Mine0": 1, "Shadow": 1}),                # two turrets across the shaft
    26: (2932, {"Mine2": 2, "Gem": 2}),                             # twin rotors, the tallest
    27: (1252, {"Slime": 2}),                                       # slime gate
    29: (2052, {"Puffer": 1, "Mine0": 2, "Gem": 1}),                # puffer arena
    34: (1112, {"Spikes": 2, "Gem": 1}),                            # spike corridor, static rocks only
    36: (2292, {"Hive": 1, "Bee": 2, "Mine0": 1}),                  # hive chamber with a mine
    37: (1012, {"Slime": 1, "Shadow": 2}),                          # short slime niche
    38: (1752, {"Mine3": 3}),                                       # fall-mine cluster
    39: (1572, {"Bot": 1, "Spikes": 1}),                            # turret over a spike strip
    42: (1852, {"MeteorSpawn": 2, "GemRock": 1}),                   # meteor alley, gem rock at the side
    43: (2012, {"Mine1": 2, "WallStatic": 1, "Gem": 1}),            # barrier and rails
    44: (1292, {"Slime": 2, "Mine0": 1}),                           # slimes and a mine
    45: (1692, {"MeteorSpawn": 1, "Shadow": 2}),                    # quiet field with one meteor
    46: (1712, {"Mine0": 3, "GemRock": 1}),                         # mine field round a gem rock
    47: (2192, {"Bot": 2, "GemRock": 1}),                           # turret pair over a gem rock
    48: (2472, {"Hive": 1, "Bee": 2}),                              # tall hive chamber
    49: (1372, {"Spikes": 2, "Gem": 1}),                            # spike gate with a gem
    51: (912, {"Slime": 1}),                                        # short slime niche
    54: (2332, {"Mine2": 1, "Mine0": 1, "Gem": 1}),                 # rotor and a mine
    55: (2132, {"MeteorSpawn": 2, "GemRock": 1}),                   # meteor alley
    56: (1972, {"Bot": 1, "SpiderBot": 1, "Shadow": 1}),            # turret and a wall spider
    57: (1892, {"Mine3": 3, "GemRock": 1}),                         # fall mines over a gem rock
    58: (1232, {"Spikes": 2}),                                      # spike chicane
    59: (1552, {"Slime": 2, "WallStatic": 1, "Shadow": 2}),         # barrier with slimes
    61: (2372, {"Mine4": 1, "Mine0": 1, "Gem": 1}),                 # the follow mine
    66: (2212, {"Puffer": 1, "GemRock": 1}),                        # puffer arena
    67: (1792, {"MeteorSpawn": 2, "Spikes": 1}),                    # meteor alley with spikes
    72: (1192, {"Slime": 2, "Shadow": 1}),                          # slime gate
    76: (2052, {"Hive": 1, "Bee": 1}),                              # hive chamber
    79: (1512, {"Bot": 2, "Mine0": 1}),                             # turrets and a mine, static rocks only
    80: (2152, {"Mine1": 1, "Mine0": 1, "WallStatic": 1}),          # barrier with a patrol rail
    83: (1432, {"SpiderBot": 1, "Shadow": 1}),                      # wall spider perch
    133: (2552, {"RocketAlien": 1, "Gem": 1}),                      # rocket alien arena
    134: (712, {"Slime": 1, "GemRock": 1}),                         # the shortest: a slime by a gem rock
    147: (1652, {"Bot": 1}),                                        # a lone turret
}
# Static rocks and floating rocks of each difficulty-1 set (141, the short tutorial's copy, is laid out apart).
NO_NROCK_D1 = {34, 79}

# Fillers: connective rock fields, placed after every block, pushed up by half their height.
D8 = {
    101: (612, {"Gem": 2}), 102: (812, {"Mine0": 2}), 103: (1012, {"WallGem": 2}), 104: (712, {"Gem": 1, "WallGem": 1}),
    105: (512, {"Shadow": 1}), 106: (1112, {"Mine1": 1}), 107: (812, {"Slime": 1}), 108: (612, {"Gem": 1}),
    109: (912, {"Spikes": 2}), 110: (1272, {"Mine1": 1, "Mine0": 1}), 111: (1012, {"WallStatic": 1}),
    112: (712, {"Gem": 1}), 113: (1212, {"Bee": 1}), 114: (1372, {"MeteorSpawn": 1}), 115: (912, {"WallGem": 2}),
    116: (1172, {"Mine0": 1, "Mine1": 1}), 117: (512, {"Gem": 1}), 118: (812, {"WallGem": 1}),
    119: (1072, {"SpiderBot": 1}), 120: (712, {"Shadow": 1}), 121: (612, {"Gem": 1}), 122: (812, {"Spikes": 1}),
    123: (912, {"GemRock": 1}), 125: (1012, {"Mine0": 1}), 126: (1112, {"WallStatic": 1}), 127: (412, {"Gem": 1}),
    128: (612, {"WallGem": 1}), 129: (1112, {"WallGem": 1}),
}
NO_RS_D8 = {113}
NO_NROCK_D8 = {109, 111, 126}

# Difficulty 0 beside the tutorial's copy (88) and the special cases 130, 155 and 156 to 159.
D0 = {
    30: (2412, {"Mine0": 1, "Mine2": 1, "MeteorSpawn": 2, "Gem": 1}, 4, 5),
    90: (1812, {"Slime": 2, "Spikes": 2, "Gem": 1}, 3, 5),
    138: (2012, {"Mine3": 1, "MeteorSpawn": 1, "GemRock": 1, "WallGem": 1}, 4, 5),
    148: (3112, {"Slime": 1, "Shadow": 2, "Bee": 1, "MeteorSpawn": 1}, 3, 4),
}

# Kinds by group of the editor-only groups: (records, sets) as the table holds them.
D2_KINDS = {"RockStatic": (239, 45), "nRock": (246, 43), "Mine": (44, 15), "Gem": (15, 14), "Spikes": (23, 8),
            "Slime": (15, 13), "MeteorSpawn": (5, 3), "Bot": (12, 8), "Shadow": (7, 6), "SpiderBot": (12, 11),
            "WallStatic": (7, 5), "GemRock": (3, 3), "WallGem": (7, 5), "Puffer": (10, 10), "RocketAlien": (6, 6),
            "Bee": (4, 3), "Hive": (3, 3), "RockRound": (1, 1)}
D3_KINDS = {"RockStatic": (136, 23), "nRock": (115, 21), "Mine": (20, 8), "Gem": (13, 9), "Spikes": (13, 6),
            "Slime": (6, 5), "MeteorSpawn": (15, 6), "Bot": (4, 2), "Shadow": (3, 3), "SpiderBot": (9, 5),
            "WallStatic": (6, 4), "GemRock": (2, 2), "WallGem": (3, 3), "Puffer": (5, 4), "RocketAlien": (7, 5)}
EDITOR_GROUPS = {2: (D2_KINDS, 37, (8, 25), (832, 4732)), 3: (D3_KINDS, 15, (9, 28), (1072, 2812))}
# Mine types of the editor-only groups (the in-play ones are in the plans above).
MINE_TYPES = {2: {0: 22, 1: 6, 2: 9, 3: 7}, 3: {0: 7, 1: 1, 2: 8, 3: 4}}
PUFFERS = {  # (type, turrets) per group
    1: [(0, 4), (0, 5)],
    2: [(0, 3), (0, 3), (0, 4), (0, 4), (0, 5), (0, 5), (0, 3), (1, 4), (0, 3), (0, 5)],
    3: [(0, 5), (0, 3), (1, 5), (0, 7), (0, 5)],
    9: [(0, 4)],
}
ALIENS = {1: [1], 2: [2, 1, 2, 1, 2, 1], 3: [2, 3, 1, 2, 3, 1, 2], 9: [2, 2, 1]}
WALLS = {1: [1, 2, 1, 2], 2: [1, 2, 1, 2, 1, 1, 2], 3: [3, 2, 1, 2, 1, 1], 8: [1, 2]}
# Hooked spider bots: the host of each, by set.
HOOKED = {69: ("nRock", 5), 95: ("nRock", 5), 97: ("nRock", 5), 119: ("nRock", 5), 100: ("RockStatic", 11),
          81: ("RockStatic", 14)}
# Floating-rock classes by group (the tutorial's 26 and the short tutorial's own rocks apart).
NROCK_CLASSES = {
    0: {0: 9, 1: 5, 2: 3, 3: 1, 5: 1},
    1: {0: 116, 1: 63, 2: 38, 3: 16, 4: 2, 5: 3},
    2: {0: 118, 1: 66, 2: 40, 3: 12, 4: 2, 5: 6, 6: 2},
    3: {0: 54, 1: 30, 2: 20, 3: 6, 4: 1, 5: 3, 8: 1},
    8: {0: 67, 1: 34, 2: 20, 3: 6, 4: 1, 5: 3},
}
# Objects drawn at another size, by group and kind.
SIZES = {
    0: {"Spikes": [0.85, 1.1]},
    1: {"Spikes": [0.8, 0.9, 1.1, 1.15, 1.2, 0.85, 0.95], "RockStatic": [1.1, 1.2, 0.9], "Shadow": [1.3]},
    2: {"Spikes": [1.25, 1.3, 1.35, 1.4, 0.9, 0.95, 1.05, 1.1, 1.15, 1.2, 1.25, 1.3, 1.5, 1.45, 1.1, 1.2, 0.85, 1.6],
        "RockStatic": [1.2, 1.3, 0.85, 1.25, 1.4], "WallGem": [1.2, 1.1, 0.9], "nRock": [1.65, 1.3]},
    3: {"Spikes": [1.2, 1.3, 0.9, 1.1, 1.4, 1.05, 1.15, 1.25, 0.95, 1.35], "RockStatic": [1.15, 1.3, 0.9],
        "WallGem": [1.25], "nRock": [1.2]},
    8: {"Spikes": [0.9, 1.1], "RockStatic": [1.15], "WallGem": [1.1]},
    9: {"RockStatic": [1.2]},
}
NEAR = {0: 1.0, 1: 1.0, 2: 0.8, 3: 0.65, 8: 1.2, 9: 0.9}  # how far fixed objects keep from the lane


def deal(total, n, lo, hi, rng, weights=None):
    """n whole numbers in [lo, hi] adding up to total, roughly by weight."""
    weights = weights or [1] * n
    s = sum(weights)
    out = [max(lo, min(hi, int(total * w / s))) for w in weights]
    i = 0
    while sum(out) != total:
        k = rng.randrange(n)
        if sum(out) < total and out[k] < hi:
            out[k] += 1
        elif sum(out) > total and out[k] > lo:
            out[k] -= 1
        i += 1
        if i > 100000:
            raise RuntimeError("cannot deal %d into %d" % (total, n))
    return out


def bag(counts, rng):
    items = [k for k, n in counts.items() for _ in range(n)]
    rng.shuffle(items)
    return items


# ---------------------------------------------------------------------------------------------------------
# Composing one planned set
# ---------------------------------------------------------------------------------------------------------

def compose(sid, group, height, kinds, n_rs, n_nr, classes, sizes, rng):
    """kinds: {kind: count} of the objects other than rocks ("Mine0".."Mine4" for mines by type)."""
    near = NEAR[group]
    L = Layout(height, rng, group)
    kinds = dict(kinds)
    if sid in HOOKED:  # the hooked spider bot and its host are placed together, below
        kinds["SpiderBot"] -= 1
        if not kinds["SpiderBot"]:
            del kinds["SpiderBot"]
        if HOOKED[sid][0] == "nRock":
            n_nr -= 1
            classes.remove(5)
        else:
            n_rs -= 1
    # Beats: stretches of the climb with one feature each. Tall features get a beat of their own.
    solo = []
    for k, n in kinds.items():
        if k in ("Mine2", "Puffer", "RocketAlien", "WallStatic", "Hive", "Mine1"):
            solo += [k] * n
    n_beats = max(len(solo) + 1, round(height / 480), 2)
    rotors = solo.count("Mine2")
    n_other = max(1, n_beats - rotors)
    rotor_h = min(980, max(420, (height - 140 - n_other * 240) / rotors)) if rotors else 0
    each = max(120, (height - 140 - rotors * rotor_h) / n_other)
    rng.shuffle(solo)
    kinds_of_beat = ["rotor"] * rotors + ["other"] * n_other
    rng.shuffle(kinds_of_beat)
    y = 60
    beats = []
    for kb in kinds_of_beat:
        h = rotor_h if kb == "rotor" else each
        beats.append((int(y), int(min(y + h, height - 20))))
        y += h
    tall = [i for i, kb in enumerate(kinds_of_beat) if kb == "rotor"]
    short = [i for i, kb in enumerate(kinds_of_beat) if kb != "rotor"]
    plan = {}
    for k in solo:
        pool = tall if k == "Mine2" else short
        free = [i for i in pool if i not in plan] or [i for i in range(len(beats)) if i not in plan]
        if k in ("Hive",):
            i = free[-1] if len(free) > 1 else free[0]
        else:
            i = free[len(free) // 2] if k in ("Puffer", "RocketAlien") else free[0]
            if k == "Mine1" and len(free) > 1:
                i = rng.choice(free[:-1]) if len(free) > 2 else free[0]
        plan[i] = k
    # The lane: a winding path, pushed aside where a puffer, an alien or a wall needs the middle.
    amp = {0: 0.2, 1: 0.2, 2: 0.26, 3: 0.28, 8: 0.18, 9: 0.24}[group]
    side = rng.choice((-1, 1))
    pts = [(0, W * (0.5 + rng.uniform(-0.08, 0.08)))]
    wall_sides = {}
    for i, (a, b) in enumerate(beats):
        mid = (a + b) / 2
        k = plan.get(i)
        if k in ("Puffer", "RocketAlien"):
            x = W * (0.5 + side * 0.29)
            pts += [(a + 40, x), (b - 40, x)]
        elif k == "WallStatic":
            wall_sides[i] = rng.choice((-1, 1))
            x = W * (0.5 - wall_sides[i] * 0.28)
            pts += [(mid - 120, x), (mid + 120, x)]
        elif k == "Mine2":
            pts.append((mid, W * 0.5 + side * 120))
        else:
            pts.append((mid, W * (0.5 + side * amp * rng.uniform(0.55, 1.0))))
        side = -side
    pts.append((height + 200, pts[-1][1]))
    L.set_lane(pts)

    variants = list(range(15))
    gate_variants = [3, 4, 5, 6, 7, 8, 9, 2]
    rs_sizes = sizes["RockStatic"]
    rs_left = n_rs
    # The cap: the highest object, a static rock at a wall exactly at the set's height (a floating rock when
    # the set holds no static rock).
    if rs_left:
        L.edge_rock(variants, None, cap=True)
        rs_left -= 1

    def take_rs():
        nonlocal rs_left
        if rs_left <= 0:
            return False
        rs_left -= 1
        return True

    # Solo features.
    for i, k in plan.items():
        a, b = beats[i]
        mid = (a + b) // 2
        if k == "Mine2":
            # Rotors stacked closer than their circles alternate sides, so two never sweep the same ground.
            px = W * 0.5 + rng.uniform(-0.1, 0.1) * W
            if rotor_h < 900:
                px = W * (0.36 if tall.index(i) % 2 == 0 else 0.64)
            o = L.add(obj("Mine", frac(px), mid, type=2, moveDir=rng.choice((1, -1)),
                          angle=rng.choice((0, 45, 90, 135, 180, 225, 270, 315))))
            o["_moveDir"] = True
            L.keepout.append((px, mid, 400 + 45 + MARGIN))
        elif k == "Mine1":
            y = int(rng.uniform(a + 150, b - 150)) if b - a > 320 else mid
            o = L.add(obj("Mine", frac(rng.uniform(0.3, 0.7) * W), y, type=1, moveDir=rng.choice((1, -1))))
            o["_moveDir"] = True
            L.bands.append((y - 150, y + 150))
        elif k in ("Puffer", "RocketAlien"):
            lx = L.lane_x(mid)
            px = W * 0.5 - (lx - W * 0.5) * 0.15
            if k == "Puffer":
                t, n = PUFFER_BAG[group].pop()
                o = L.add(obj("Puffer", frac(px), mid, type=t, p1=n, moveDir=rng.choice((1, -1))))
                if t == 1:
                    o["_moveDir"] = True
            else:
                o = L.add(obj("RocketAlien", frac(px), mid, p1=ALIEN_BAG[group].pop(), dir=rng.choice((1, -1))))
            o["_dir"] = True
            # Rocks flank the arena on the far side.
            for dy in (-160, 160):
                if take_rs():
                    far = -1 if lx > W / 2 else 1
                    L.place(lambda x, y: obj("RockStatic", x, y, p1=rng.choice(gate_variants), angle=rng.randrange(-180, 180)),
                            (W * 0.5 + far * 0.33 * W - 60, W * 0.5 + far * 0.33 * W + 60), (mid + dy - 60, mid + dy + 60))
        elif k == "WallStatic":
            s = wall_sides[i]
            p1 = WALL_BAG[group].pop()
            ang = rng.randrange(-12, 13)
            o = obj("WallStatic", -0.05 if s < 0 else 1.05, mid, p1=p1, angle=ang, dir=1 if s < 0 else -1)
            o["_dir"] = True
            L.add(o)
        elif k == "Hive":
            lx = L.lane_x(mid)
            s = -1 if lx > W / 2 else 1
            hx = (0.14 if s < 0 else 0.86) * W
            # The hive hangs by the wall with its opening toward the shaft, its bees about it.
            o = L.place(lambda x, y: obj("Hive", x, y, angle=rng.randrange(-40, 41), dir=-s),
                        (hx - 40, hx + 40), (mid - 60, mid + 60))
            o["_dir"] = True
            for _ in range(kinds.get("Bee", 0)):
                L.place(lambda x, y: obj("Bee", x, y), (hx - 200, hx + 200), (mid - 250, mid + 250), fixed=False)
            if take_rs():
                L.place(lambda x, y: obj("RockStatic", x, y, p1=rng.choice(variants), angle=rng.randrange(-180, 180)),
                        ((-0.05 * W, 0.03 * W) if s < 0 else (0.97 * W, 1.05 * W)), (mid - 260, mid + 260))

    shared = [i for i in range(len(beats)) if i not in plan] or list(range(len(beats)))
    rng.shuffle(shared)
    cursor = [0]

    def next_beat(upper=False):
        pool = shared
        if upper:
            pool = sorted(shared, key=lambda i: -beats[i][0])[:max(1, len(shared) // 2)]
        i = pool[cursor[0] % len(pool)]
        cursor[0] += 1
        return beats[i]

    # Shared features.
    for k, n in kinds.items():
        for _ in range(n):
            if k in ("Mine2", "Puffer", "RocketAlien", "WallStatic", "Hive", "Mine1", "Bee") and not (k == "Bee" and "Hive" not in kinds):
                continue
            a, b = next_beat(upper=k in ("MeteorSpawn",))
            if k == "Mine0":
                y = int(rng.uniform(a + 40, b - 40))
                xs, s = L.side_of_lane(y, HALF + 45 + MARGIN, HALF + 45 + MARGIN + 160 * near)
                L.place(lambda x, yy: obj("Mine", x, yy, type=0), xs, (y - 40, y + 40))
            elif k == "Mine3":
                top = height - 60 - 90 * cursor[0] % 250
                L.place(lambda x, y: obj("Mine", x, y, type=3), (0.25 * W, 0.75 * W), (max(60, top - 200), top))
            elif k == "Mine4":
                L.place(lambda x, y: obj("Mine", x, y, type=4), (0.4 * W, 0.6 * W), (height * 0.55, height * 0.8))
            elif k == "MeteorSpawn":
                o = L.place(lambda x, y: obj("MeteorSpawn", x, y, dir=rng.choice((1, -1)), angle=rng.randrange(-10, 11)),
                            (0.35 * W, 0.65 * W), (max(a, min(1000, height * 0.5)), b))
                o["_dir"] = True
            elif k == "Bot":
                y = int(rng.uniform(a + 60, b - 60))
                xs, s = L.side_of_lane(y, HALF + 60 + MARGIN, HALF + 60 + MARGIN + 200 * near)
                L.place(lambda x, yy: obj("Bot", x, yy), xs, (y - 60, y + 60))
            elif k == "SpiderBot":
                s = rng.choice((-1, 1))
                o = L.place(lambda x, y: obj("SpiderBot", -0.03 if s < 0 else 1.03, y, angle=90 * -s if s < 0 else 90),
                            ((-0.04 * W, -0.01 * W) if s < 0 else (1.0 * W, 1.04 * W)), (a + 40, b - 40))
                o["x"] = round(min(max(o["x"], -0.05), 0) if s < 0 else min(max(o["x"], 1.0), 1.05), 2)
                o["angle"] = -90 + rng.randrange(-8, 9) if s < 0 else 90 + rng.randrange(-8, 9)
                o["_dir"] = True
            elif k == "Slime":
                y = int(rng.uniform(a + 60, b - 60))
                xs, s = L.side_of_lane(y, HALF + 70 + MARGIN, HALF + 70 + MARGIN + 140 * near)
                o = L.place(lambda x, yy: obj("Slime", x, yy, angle=rng.randrange(-30, 31)), xs, (y - 80, y + 80))
            elif k == "Spikes":
                size = SIZE_BAG[group]["Spikes"].pop() if SIZE_BAG[group]["Spikes"] else 1
                y = int(rng.uniform(a + 60, b - 60))
                xs, s = L.side_of_lane(y, HALF + 70 * size + MARGIN, HALF + 70 * size + MARGIN + 220 * near)
                L.place(lambda x, yy: obj("Spikes", x, yy, p1=rng.randrange(3), size=size, angle=rng.randrange(-180, 180)),
                        xs, (y - 80, y + 80))
            elif k == "Gem":
                y = int(rng.uniform(a + 40, b - 40))
                xs, s = L.side_of_lane(y, 40, 200)
                o = L.place(lambda x, yy: obj("Gem", x, yy), xs, (y - 60, y + 60), fixed=False)
            elif k == "GemRock":
                y = int(rng.uniform(a + 60, b - 60))
                xs, s = L.side_of_lane(y, HALF + 70 + MARGIN, HALF + 70 + MARGIN + 160 * near)
                L.place(lambda x, yy: obj("GemRock", x, yy, p1=rng.randrange(3), angle=rng.randrange(0, 360)), xs, (y - 60, y + 60))
            elif k == "WallGem":
                size = SIZE_BAG[group]["WallGem"].pop() if SIZE_BAG[group]["WallGem"] else 1
                s = rng.choice((-1, 1))
                L.place(lambda x, y: obj("WallGem", x, y, p1=rng.randrange(3), size=size, angle=rng.randrange(-20, 21) + (0 if s < 0 else 180)),
                        ((0.0, 0.06 * W) if s < 0 else (0.94 * W, 1.0 * W)), (a + 40, b - 40))
            elif k == "Shadow":
                size = SIZE_BAG[group]["Shadow"].pop() if SIZE_BAG[group]["Shadow"] else 1
                L.place(lambda x, y: obj("Shadow", x, y, p1=rng.randrange(2), size=size, angle=rng.randrange(-180, 180)),
                        (0.05 * W, 0.95 * W), (a, b), fixed=False)
            elif k == "Bee":
                L.place(lambda x, y: obj("Bee", x, y), (0.15 * W, 0.85 * W), (a, b), fixed=False)
            elif k == "RockRound":
                y = int(rng.uniform(a + 60, b - 60))
                xs, s = L.side_of_lane(y, HALF + 60 + MARGIN, HALF + 60 + MARGIN + 200)
                L.place(lambda x, yy: obj("RockRound", x, yy, angle=rng.randrange(0, 360)), xs, (y - 60, y + 60))
            else:
                raise RuntimeError(k)

    # Hooked spider bot and its host.
    if sid in HOOKED:
        host_kind, p1 = HOOKED[sid]
        a, b = beats[len(beats) // 2]
        if host_kind == "nRock":
            host = L.place(lambda x, y: obj("nRock", x, y, p1=5, angle=rng.randrange(-60, 61), dir=rng.choice((1, -1))),
                           (0.15 * W, 0.85 * W), (a + 100, b - 100))
            length, hang = 110, 120
        else:
            xs = (0.04 * W, 0.1 * W) if rng.random() < 0.5 else (0.9 * W, 0.96 * W)
            host = L.place(lambda x, y: obj("RockStatic", x, y, p1=p1, angle=rng.randrange(-40, 41)), xs, (a + 100, b - 100))
            length, hang = (160, 120) if p1 in (11, 12) else (130, 90)
        host["_host"] = True
        host["_dir"] = True
        th = math.radians(host["angle"] * (1 if host["dir"] == 1 else 1) + hang)
        sx = host["x"] * W + length * math.cos(th)
        sy = host["y"] + length * math.sin(th)
        spider = L.add(obj("SpiderBot", frac(sx), round(sy + 0.37, 2), angle=host["angle"] + hang - 90))
        spider["_hook"] = host
        spider["_dir"] = True

    # Gates of static rocks either side of the lane in the shared beats, bridged to the side walls where the
    # rock leaves a wide slit, then edge rocks along the walls.
    for i in shared:
        a, b = beats[i]
        y = int(rng.uniform(a + 0.3 * (b - a), a + 0.7 * (b - a)))
        for s in (-1, 1):
            if rs_left <= 0:
                break
            g = L.gate_rock(gate_variants, y, s, rs_sizes)
            if not g:
                continue
            rs_left -= 1
            gx, gr = g["x"] * W, G.radius(g)
            slit = gx - gr if s < 0 else W - gx - gr
            if rs_left > 0 and slit > 170 and rng.random() < 0.75:
                v = rng.choice(variants)
                xs = (-0.05 * W, 0.05 * W) if s < 0 else (0.95 * W, 1.05 * W)
                if L.try_place(lambda x, yy: obj("RockStatic", x, yy, p1=v, angle=rng.randrange(-180, 180),
                                                 dir=rng.choice((1, -1))), xs, (y - 50, y + 50), tries=80):
                    rs_left -= 1
    while rs_left > 0:
        s = rng.choice((-1, 1))
        L.edge_rock(variants, (5, height - 20), side=s, sizes=rs_sizes)
        rs_left -= 1
    # Floating-rock fields, a few rocks to a beat, the big ones first so they find room.
    order = sorted(classes[:n_nr], key=lambda c: -G.NROCK_R[c] if c < 6 else 0)
    field = list(range(len(beats)))
    rng.shuffle(field)
    for k, cls in enumerate(order):
        size = 1
        if cls in (2, 3) and SIZE_BAG[group]["nRock"]:
            size = SIZE_BAG[group]["nRock"].pop()
        a, b = beats[field[k % len(field)]]
        L.float_rock(cls, (max(5, a), min(height - 20, b)), size=size)
    del classes[:n_nr]
    if rs_left == 0 and n_rs == 0 and L.objs:
        # No static rock: the highest object is a floating rock at the set's height.
        top = max(L.objs, key=lambda o: o["y"])
        if top["y"] < height:
            fl = [o for o in L.objs if o["name"] == "nRock"]
            fl[0]["y"] = height
    return L.objs


# ---------------------------------------------------------------------------------------------------------
# The hand-laid sets
# ---------------------------------------------------------------------------------------------------------

def tutorial():
    """The full tutorial, 5692 high: rocks line the climb; the lessons, from the bottom: a gem to touch, a
    static mine in the middle to steer round, a short wall beyond the left side (the right side in play),
    a gem rock to mine, a turret bot beside a gem, a last gem and near the top a meteor marker."""
    rng = random.Random(88)
    L = Layout(5692, rng, 0)
    L.set_lane([(0, 600), (700, 620), (1300, 820), (1900, 760), (2600, 480), (3400, 720), (4200, 600),
                (5000, 640), (5692, 600)])
    lessons = [obj("Gem", 0.55, 640), obj("Mine", 0.5, 1300, type=0), obj("WallStatic", -0.05, 1920, p1=2, angle=8),
               obj("GemRock", 0.22, 2620, p1=1, angle=40), obj("Bot", 0.8, 3420), obj("Gem", 0.66, 3440),
               obj("Gem", 0.42, 4240), obj("MeteorSpawn", 0.5, 5020, dir=1, angle=-5)]
    for o in lessons:
        L.add(o)
    L.keepout.append((600, 1300, 45 + 20))
    L.edge_rock([4, 5, 6], None, cap=True)
    for y in range(112, 5600, 212):
        if sum(o["name"] == "RockStatic" for o in L.objs) >= 27:
            break
        s = -1 if (y // 212) % 2 else 1
        o = L.try_place(lambda x, yy: obj("RockStatic", x, yy, p1=rng.randrange(0, 11), angle=rng.randrange(-180, 180),
                                          dir=rng.choice((1, -1))),
                        (-0.04 * W, 0.05 * W) if s < 0 else (0.95 * W, 1.04 * W), (y, y + 60))
        if o and y == 112:
            o["y"] = 112
    while sum(o["name"] == "RockStatic" for o in L.objs) < 27:
        L.edge_rock(list(range(0, 9)), (200, 5600))
    for cls in [3, 3, 3, 3, 3, 2, 2, 2] + [1] * 6 + [0] * 12:
        L.float_rock(cls, (400, 5560))
    objs = sorted(L.objs, key=lambda o: o["y"])
    for o in objs:
        o.pop("size")
    # Serials as an older editor left them: gaps, the last at 90.
    serial = 1
    for i, o in enumerate(objs):
        o["sid"] = serial
        serial += 2 if i % 2 == 1 and serial < 60 else 1
    objs[-1]["sid"] = 90
    return objs


def short_tutorial():
    """The short tutorial, 1432 high: rocks at both walls, three floating rocks and a patrol mine on top."""
    objs = [obj("RockStatic", -0.02, 260, p1=6, angle=35), obj("nRock", 0.3, 520, p1=0, angle=120),
            obj("nRock", 0.7, 760, p1=1, angle=210), obj("RockStatic", 1.02, 900, p1=7, angle=-150, dir=-1),
            obj("nRock", 0.25, 1120, p1=3, angle=15), obj("Mine", 0.5, 1432, type=1, moveDir=-1)]
    for i, o in enumerate(objs):
        o["sid"] = i + 1
        o.pop("size")
    return objs


def mini_bosses():
    """The four mini-boss sets, one every 16th block, each seen once per program start."""
    sets = {}
    # 85: a puffer in the middle of a round arena, two turret bots on ledges above it, three static mines
    # closing the middle; the way round runs by either wall.
    s = [obj("RockStatic", -0.04, 180, p1=9, angle=20), obj("RockStatic", 1.04, 260, p1=10, angle=-70, dir=-1),
         obj("nRock", 0.3, 420, p1=0), obj("nRock", 0.72, 560, p1=1),
         obj("Mine", 0.5, 700, type=0), obj("RockStatic", 0.5, 980, p1=12, angle=45),
         obj("Puffer", 0.5, 1300, type=0, p1=4), obj("Mine", 0.36, 1500, type=0), obj("Mine", 0.64, 1520, type=0),
         obj("nRock", 0.12, 1180, p1=2), obj("nRock", 0.88, 1420, p1=3),
         obj("RockStatic", -0.05, 1660, p1=13, angle=-30), obj("RockStatic", 1.05, 1720, p1=8, angle=110, dir=-1),
         obj("Bot", 0.24, 1880), obj("Bot", 0.76, 1900), obj("nRock", 0.5, 2180, p1=4, angle=15, dir=-1),
         obj("RockStatic", 0.03, 2300, p1=3, angle=60, size=1.2), obj("nRock", 0.6, 2380, p1=0),
         obj("RockStatic", 0.98, 2512, p1=5, angle=-100)]
    sets[85] = s
    # 86: the spider nest: four spider bots on four extra-large static rocks stacked in a zigzag, five gems
    # between them, two mines at the narrowest turns.
    hosts = [(0.12, 400, 14, 10), (0.86, 900, 14, -20), (0.14, 1450, 11, 5), (0.84, 1950, 14, 30)]
    s = []
    for i, (x, y, v, a) in enumerate(hosts):
        host = obj("RockStatic", x, y, p1=v, angle=a, dir=1 if x < 0.5 else -1)
        host["_host"] = True
        s.append(host)
        length, hang = (160, 120) if v in (11, 12) else (130, 90)
        th = math.radians(a + hang)
        sp = obj("SpiderBot", frac(x * W + length * math.cos(th)), round(y + length * math.sin(th) + 0.41, 2),
                 angle=a + hang - 90)
        sp["_hook"] = host
        s.append(sp)
    s += [obj("Gem", 0.45, 560), obj("Gem", 0.55, 1150), obj("Gem", 0.48, 1700), obj("Gem", 0.6, 2150),
          obj("Gem", 0.52, 2240), obj("Mine", 0.66, 640, type=0), obj("Mine", 0.34, 1700, type=0),
          obj("nRock", 0.4, 200, p1=1), obj("nRock", 0.62, 1320, p1=0), obj("nRock", 0.3, 2050, p1=2),
          obj("RockStatic", 1.03, 150, p1=2, angle=30, dir=-1), obj("RockStatic", -0.03, 1100, p1=6, angle=-60),
          obj("RockStatic", 1.04, 1500, p1=1, angle=80, dir=-1), obj("RockStatic", -0.04, 2300, p1=12, angle=150),
          obj("nRock", 0.7, 1620, p1=0)]
    sets[86] = s
    # 87: three rocket aliens over a rock field, a gem rock in the middle as the prize.
    s = [obj("RockStatic", -0.03, 160, p1=7, angle=40), obj("RockStatic", 1.03, 300, p1=6, angle=-20, dir=-1),
         obj("nRock", 0.3, 380, p1=0), obj("nRock", 0.68, 520, p1=1), obj("GemRock", 0.5, 760, p1=2, angle=20),
         obj("RocketAlien", 0.22, 1000, p1=2), obj("nRock", 0.8, 880, p1=2), obj("RockStatic", -0.05, 1140, p1=11, angle=5),
         obj("RocketAlien", 0.78, 1240, p1=2, dir=-1), obj("nRock", 0.35, 1250, p1=0), obj("RockStatic", 1.05, 1400, p1=9, angle=-60, dir=-1),
         obj("RocketAlien", 0.5, 1480, p1=1), obj("nRock", 0.15, 1380, p1=3), obj("nRock", 0.7, 1090, p1=5, angle=-30),
         obj("RockStatic", 0.02, 1492, p1=4, angle=90), obj("nRock", 0.42, 250, p1=1)]
    sets[87] = s
    # 89: the hive chamber: two hives on opposite walls, a bee on patrol between them, a shadow under the
    # big rock that splits the chamber.
    s = [obj("RockStatic", -0.04, 200, p1=8, angle=10), obj("RockStatic", 1.04, 320, p1=3, angle=-40, dir=-1),
         obj("nRock", 0.35, 300, p1=0), obj("nRock", 0.62, 480, p1=1), obj("nRock", 0.25, 640, p1=0),
         obj("Hive", 0.13, 900, angle=-20, dir=1), obj("RockStatic", 0.5, 1150, p1=14, angle=-5),
         obj("Shadow", 0.52, 1120, p1=1), obj("Bee", 0.5, 900), obj("Hive", 0.87, 1400, angle=20, dir=-1),
         obj("nRock", 0.72, 1000, p1=2), obj("nRock", 0.3, 1420, p1=4, angle=50), obj("nRock", 0.62, 1640, p1=0),
         obj("RockStatic", -0.05, 1580, p1=10, angle=-80), obj("RockStatic", 1.05, 1760, p1=2, angle=160, dir=-1),
         obj("nRock", 0.4, 1800, p1=5, angle=-20, dir=-1), obj("nRock", 0.8, 1850, p1=1),
         obj("nRock", 0.2, 1880, p1=3), obj("RockStatic", 0.01, 1900, p1=5, angle=30)]
    sets[89] = s
    return sets


# ---------------------------------------------------------------------------------------------------------
# The whole table
# ---------------------------------------------------------------------------------------------------------

def editor_plans(group, rng):
    """Plans for an editor-only group, dealt from its kind table: (id, height, kinds, n_rs, n_nr)."""
    table, enemy_sets, (rlo, rhi), (hlo, hhi) = EDITOR_GROUPS[group]
    ids = GROUP_IDS[group]
    n = len(ids)
    holders = {}
    enemy_ids = set(rng.sample(ids, enemy_sets))
    for hid, (k, _) in HOOKED.items():
        if hid in ids:
            enemy_ids.add(hid)
    while len(enemy_ids) > enemy_sets:
        enemy_ids.remove(next(i for i in sorted(enemy_ids) if i not in HOOKED))
    others = [i for i in ids if i not in enemy_ids]
    # Every enemy set gets one enemy kind first, then the kinds' other sets come from the enemy sets too.
    enemy_kinds = [k for k in table if k in ENEMIES]
    need = {k: table[k][1] for k in enemy_kinds}
    for hid in HOOKED:
        if hid in ids:
            holders.setdefault("SpiderBot", set()).add(hid)
            need["SpiderBot"] -= 1
    order = sorted(i for i in enemy_ids if i not in holders.get("SpiderBot", set()))
    rng.shuffle(order)
    ki = 0
    for i in order:
        while need[enemy_kinds[ki % len(enemy_kinds)]] == 0:
            ki += 1
        k = enemy_kinds[ki % len(enemy_kinds)]
        holders.setdefault(k, set()).add(i)
        need[k] -= 1
        ki += 1
    for k in enemy_kinds:
        pool = [i for i in sorted(enemy_ids) if i not in holders.get(k, set())]
        if k == "Bee":  # bees keep company with the hives
            pool.sort(key=lambda i: i not in holders.get("Hive", set()))
        else:
            rng.shuffle(pool)
        while need[k] > 0:
            holders.setdefault(k, set()).add(pool.pop(0))
            need[k] -= 1
    for k, (recs, sets) in table.items():
        if k in ENEMIES or k in ROCKS:
            continue
        holders[k] = set(rng.sample(ids, sets))
    # Rocks: every set holds a rock; the few without floating rocks hold static ones and the other way round.
    no_nr = set(rng.sample([i for i in ids if i not in HOOKED or HOOKED[i][0] != "nRock"], n - table["nRock"][1]))
    no_rs = set(rng.sample([i for i in ids if i not in no_nr and (i not in HOOKED or HOOKED[i][0] != "RockStatic")],
                           n - table["RockStatic"][1]))
    kinds = {i: {} for i in ids}
    for k, hs in holders.items():
        hs = sorted(hs)
        counts = deal(table[k][0], len(hs), 1, 6, rng)
        for i, c in zip(hs, counts):
            kinds[i][k] = c
    # Mines by type, puffers and aliens from their bags.
    mt = bag(MINE_TYPES[group], rng)
    for i in ids:
        m = kinds[i].pop("Mine", 0)
        for _ in range(m):
            t = mt.pop()
            kinds[i]["Mine%d" % t] = kinds[i].get("Mine%d" % t, 0) + 1
    # Records per set: the extremes of the group's range once each, the rest in between.
    non_rock = {i: sum(kinds[i].values()) for i in ids}
    rock_total = table["RockStatic"][0] + table["nRock"][0]
    total = rock_total + sum(table[k][0] for k in table if k not in ROCKS)
    base = [max(rlo, non_rock[i] + 2) for i in ids]
    recs = deal(total, n, rlo, rhi, rng, weights=[b + 6 for b in base])
    for j, i in enumerate(ids):
        recs[j] = max(recs[j], non_rock[i] + 2)
    lo_i, hi_i = ids[0], ids[-1]
    recs[ids.index(lo_i)] = max(rlo, non_rock[lo_i] + 1)
    recs[ids.index(hi_i)] = rhi
    # Bring the sum back to the total through the sets in between.
    j = 0
    while sum(recs) != total:
        k = 1 + j % (n - 2)
        if sum(recs) > total and recs[k] > max(rlo + 1, non_rock[ids[k]] + 2):
            recs[k] -= 1
        elif sum(recs) < total and recs[k] < rhi - 1:
            recs[k] += 1
        j += 1
    if recs[0] < rlo:
        raise RuntimeError("group %d: too few records in set %d" % (group, lo_i))
    rocks = {i: recs[j] - non_rock[i] for j, i in enumerate(ids)}
    # Split rocks into static and floating ones to the group's totals.
    rs = {}
    for i in ids:
        if i in no_nr:
            rs[i] = rocks[i]
        elif i in no_rs:
            rs[i] = 0
        else:
            rs[i] = max(1, rocks[i] // 2)
    j = 0
    free = [i for i in ids if i not in no_nr and i not in no_rs]
    while sum(rs.values()) != table["RockStatic"][0]:
        i = free[j % len(free)]
        if sum(rs.values()) > table["RockStatic"][0] and rs[i] > 1:
            rs[i] -= 1
        elif sum(rs.values()) < table["RockStatic"][0] and rs[i] < rocks[i] - 1:
            rs[i] += 1
        j += 1
    heights = {}
    def need(i):
        k = kinds[i]
        solo = sum(k.get(x, 0) for x in ("Mine1", "Puffer", "RocketAlien", "WallStatic", "Hive"))
        return 140 + 980 * k.get("Mine2", 0) + 320 * (solo + 1)
    spread = sorted(ids, key=lambda i: need(i) * 100 + rocks[i] + non_rock[i])
    for r, i in enumerate(spread):
        h = hlo + (hhi - hlo) * (r / (n - 1)) ** 1.4
        heights[i] = int(round(h / 20) * 20 + 12) if 0 < r < n - 1 else (hlo if r == 0 else hhi)
        heights[i] = max(heights[i], min(hhi - 8, int(round(need(i) / 20) * 20 + 12)))
    plans = []
    for i in ids:
        plans.append((i, heights[i], kinds[i], rs[i], rocks[i] - rs[i]))
    return plans


def d1_plans(rng):
    ids = [i for i in GROUP_IDS[1] if i != 141]
    non_rock = {i: sum(D1[i][1].values()) for i in ids}
    # 659 records less the short tutorial's copy (8).
    recs = {}
    for i in ids:
        h = D1[i][0]
        recs[i] = max(non_rock[i] + 5, int(8 + (h - 712) / 2220 * 12))
    recs[26] = 22
    total = 659 - 8
    keys = [i for i in ids if i != 26]
    j = 0
    while sum(recs.values()) != total:
        i = keys[(j * 7) % len(keys)]
        if sum(recs.values()) < total and recs[i] < 21:
            recs[i] += 1
        elif sum(recs.values()) > total and recs[i] > max(9, non_rock[i] + 5):
            recs[i] -= 1
        j += 1
    rocks = {i: recs[i] - non_rock[i] for i in ids}
    rs_total, nr_total = 271 - 2, 243 - 5
    rs = {i: (rocks[i] if i in NO_NROCK_D1 else max(2, round(rocks[i] * 0.53))) for i in ids}
    free = [i for i in ids if i not in NO_NROCK_D1]
    j = 0
    while sum(rs.values()) != rs_total:
        i = free[j % len(free)]
        if sum(rs.values()) < rs_total and rs[i] < rocks[i] - 1:
            rs[i] += 1
        elif sum(rs.values()) > rs_total and rs[i] > 2:
            rs[i] -= 1
        j += 1
    assert sum(rocks[i] - rs[i] for i in ids) == nr_total
    return [(i, D1[i][0], dict(D1[i][1]), rs[i], rocks[i] - rs[i]) for i in ids]


def d8_plans(rng):
    ids = GROUP_IDS[8]
    non_rock = {i: sum(D8[i][1].values()) for i in ids}
    recs = {i: max(5, min(13, non_rock[i] + 3 + int((D8[i][0] - 412) / 960 * 7))) for i in ids}
    recs[127], recs[114] = 5, 13
    keys = [i for i in ids if i not in (127, 114)]
    j = 0
    while sum(recs.values()) != 262:
        i = keys[(j * 5) % len(keys)]
        if sum(recs.values()) < 262 and recs[i] < 12:
            recs[i] += 1
        elif sum(recs.values()) > 262 and recs[i] > max(6, non_rock[i] + 3):
            recs[i] -= 1
        j += 1
    rocks = {i: recs[i] - non_rock[i] for i in ids}
    rs = {}
    for i in ids:
        if i in NO_RS_D8:
            rs[i] = 0
        elif i in NO_NROCK_D8:
            rs[i] = rocks[i]
        else:
            rs[i] = max(1, round(rocks[i] * 0.42))
    free = [i for i in ids if i not in NO_RS_D8 and i not in NO_NROCK_D8]
    j = 0
    while sum(rs.values()) != 95:
        i = free[j % len(free)]
        if sum(rs.values()) < 95 and rs[i] < rocks[i] - 1:
            rs[i] += 1
        elif sum(rs.values()) > 95 and rs[i] > 1:
            rs[i] -= 1
        j += 1
    return [(i, D8[i][0], dict(D8[i][1]), rs[i], rocks[i] - rs[i]) for i in ids]


def build():
    global PUFFER_BAG, ALIEN_BAG, WALL_BAG, SIZE_BAG
    rng = random.Random(2024)
    PUFFER_BAG = {g: list(v) for g, v in PUFFERS.items()}
    ALIEN_BAG = {g: list(v) for g, v in ALIENS.items()}
    WALL_BAG = {g: list(v) for g, v in WALLS.items()}
    SIZE_BAG = {g: {k: list(SIZES.get(g, {}).get(k, [])) for k in ("Spikes", "RockStatic", "WallGem", "nRock", "Shadow")}
                for g in (0, 1, 2, 3, 8, 9)}
    table = {}
    tut = tutorial()
    alt = short_tutorial()

    plans = {1: d1_plans(rng), 8: d8_plans(rng), 2: editor_plans(2, rng), 3: editor_plans(3, rng)}
    plans[0] = [(i, h, k, rs, nr) for i, (h, k, rs, nr) in D0.items()]
    for g in (0, 1, 2, 3, 8):
        classes = bag(NROCK_CLASSES[g], random.Random(g))
        # Large rocks and hosts first come from the bag; keep hosts' rocks available.
        for (i, h, kinds, rs, nr) in plans[g]:
            take = nr
            mine = classes[:take]
            if i in HOOKED and HOOKED[i][0] == "nRock" and 5 not in mine:
                k = classes.index(5)
                classes[k], classes[take - 1] = classes[take - 1], classes[k]
                mine = classes[:take]
            del classes[:take]
            # A layout that leaves no lane (or an in-play one over its hazard budget) is laid out again with
            # other draws; the sizes it took go back to the bag.
            saved = SIZE_BAG[g]
            for attempt in range(40):
                SIZE_BAG[g] = {k: list(v) for k, v in saved.items()}
                try:
                    objs = compose(i, g, h, kinds, rs, nr, list(mine), SIZE_BAG[g], random.Random(i * 7919 + attempt))
                except RuntimeError:
                    continue
                if g not in (1, 8) or playable(objs, g):
                    break
            else:
                raise RuntimeError("set %d cannot be laid out" % i)
            table[i] = (g, objs)
        assert not classes, (g, classes)
    for g, kinds in ((g, k) for g, k in SIZE_BAG.items() if g != 9):
        for k, left in kinds.items():
            assert not left, "group %d: sizes of %s left over: %s" % (g, k, left)
    for bags in (PUFFER_BAG, ALIEN_BAG, WALL_BAG):
        for g, left in bags.items():
            assert not left or g == 9, (g, left)
    # Set 88: the table's copy of the full tutorial; 130, 155 and the empty sets.
    table[88] = (0, tutorial_copy(tut))
    table[130] = (0, [obj("Bot", 0.3, 800), obj("Bot", 0.7, 1700), obj("Bot", 0.45, 2632)])
    table[155] = (0, [obj("GemRock", 0.5, 600, p1=2, angle=30)])
    for i in (156, 157, 158, 159):
        table[i] = (0, [])
    alt_copy = [dict(o) for o in alt]
    for k, a in zip((0, 2, 4), (70, -95, 200)):
        alt_copy[k]["angle"] = a
    for o in alt_copy:
        o["size"] = 1
    alt_copy += [obj("nRock", 0.62, 1650, p1=0, angle=80), obj("nRock", 0.36, 1912, p1=1, angle=300)]
    table[141] = (1, alt_copy)
    for i, objs in mini_bosses().items():
        table[i] = (9, objs)
    return table, tut, alt


def tutorial_copy(tut):
    """The table's copy of the tutorial: the same objects, 26 of its rocks turned and 13 facing the other way,
    as the two copies drifted apart in editing."""
    copy = [dict(o, size=1) for o in tut]
    rocks = [c for c in copy if c["name"] in ROCKS]
    for c in rocks[0:52:2]:
        c["angle"] += 15
    for c in rocks[1:53:4]:
        c["dir"] = -c["dir"]
    return copy


def playable(objs, group):
    for mirror in (False, True):
        if G.free_lane(objs, mirror) is not None:
            return False
    peak, shooters = G.hazard_peak(objs, 1000)
    return peak <= BUDGET[group][0] and G.hazard_peak(objs, 1500)[1] <= BUDGET[group][1]


BUDGET = {1: (5, 2), 8: (2, 1), 9: (9, 4)}  # hazard points per 1000 units, shooters per 1500 units


KEYS = ["name", "x", "y", "dir", "moveDir", "angle", "type", "size", "set", "sid", "seq", "hookId", "p1", "p2"]
SID_ZERO_SKIPPED = {11, 23, 30, 41, 47, 56}  # the older sets, 2 to 58, that kept no record with serial 0
EXTREMES = [  # (group, kind, where to find it, field, value): values at the edges of what the editor wrote,
    # in sets that only the editor shows
    (3, "RockStatic", "left", "x", -0.9), (2, "RockStatic", "right", "x", 1.12), (2, "RockStatic", "low", "y", 5),
    (3, "RockStatic", "any", "angle", 765), (2, "RockStatic", "any", "angle", -740), (2, "Slime", "any", "p1", -53),
    (3, "Bot", "any", "p1", 24)]
TARGETS = {"dir": 482, "moveDir": 104, "type": 328}


def finish(table, tut, alt):
    """Serials, hooks and the fields no kind reads, so the table matches its figures."""
    for sid_, (g, objs) in table.items():
        if sid_ in (88, 141):
            continue
        objs.sort(key=lambda o: o["y"])
        zeros = 1 + sid_ % 4 if 2 <= sid_ <= 58 and sid_ not in SID_ZERO_SKIPPED else 0
        n = 0
        for o in objs:
            if zeros and not o.get("_host"):
                o["sid"] = 0
                zeros -= 1
            else:
                n += 1
                o["sid"] = n
    for sid_, (g, objs) in table.items():
        if sid_ == 141:
            for k, o in enumerate(objs):
                o.setdefault("sid", k + 1)
        for o in objs:
            o["hookId"] = o.pop("_hook")["sid"] if "_hook" in o else 0
    for group, kind, where, field, value in EXTREMES:
        for sid_ in GROUP_IDS[group]:
            objs = table[sid_][1]
            cands = [o for o in objs if o["name"] == kind and not o.get("_host") and o["y"] < table_height(objs)]
            if where == "left":
                cands = [o for o in cands if o["x"] <= 0.05]
            elif where == "right":
                cands = [o for o in cands if o["x"] >= 0.95]
            elif where == "low":
                cands = sorted(cands, key=lambda o: o["y"])[:1]
            if cands:
                cands[0][field] = value
                break
    # Fields that change nothing for the kinds that carry them.
    fixed_sets = {88, 141}
    free = [o for i, (g, objs) in sorted(table.items()) if i not in fixed_sets for o in objs
            if (o["name"] in ("RockStatic", "Gem", "Shadow") or (o["name"] == "nRock" and o["p1"] < 4))
            and not o.get("_dir") and not o.get("_host")]
    rng = random.Random(482)
    rng.shuffle(free)
    for field, want, flip in (("dir", TARGETS["dir"], -1), ("moveDir", TARGETS["moveDir"], -1)):
        have = sum(1 for g, objs in table.values() for o in objs if o[field] == -1)
        for o in free:
            if have == want:
                break
            if have < want and o[field] == 1:
                o[field] = -1
                have += 1
            elif have > want and o[field] == -1:
                o[field] = 1
                have -= 1
        assert have == want, field
    have = sum(1 for g, objs in table.values() for o in objs if o["type"] != -1)
    for o in free:
        if have >= TARGETS["type"]:
            break
        if o["name"] in ROCKS and o["type"] == -1:
            o["type"] = 0 if have % 3 else -2
            have += 1
    assert have == TARGETS["type"]


def table_height(objs):
    return max((o["y"] for o in objs), default=0)


def record(o, set_id, with_size=True):
    r = {}
    for k in KEYS:
        if k == "size" and not with_size:
            continue
        v = {"set": set_id, "seq": 0, "p2": 0}.get(k, o.get(k, 0))
        if k == "x":
            v = round(v, 2)
        if isinstance(v, float) and v == int(v) and k != "x":
            v = int(v)
        if k == "size":
            v = round(v, 2)
            v = int(v) if v == int(v) else v
        r[k] = v
    return r


def write_set(path, set_id, difficulty, objs, index=True, with_size=True):
    head = {"ID": set_id, "difficulty": difficulty}
    if index:
        head.update(counter=0, index=0)
    lines = [json.dumps(record(o, set_id, with_size)) for o in objs]
    text = json.dumps(head)[:-1] + ', "objects": [' + ("\n " + ",\n ".join(lines) + "\n" if lines else "") + "]}\n"
    with open(path, "w") as f:
        f.write(text)


def report(table):
    bad = 0
    for i, (g, objs) in sorted(table.items()):
        if g not in (1, 8, 9):
            continue
        for mirror in (False, True):
            stuck = G.free_lane(objs, mirror)
            if stuck is not None:
                print("set %d%s: no free lane past height %d" % (i, " mirrored" if mirror else "", stuck))
                bad += 1
        peak, _ = G.hazard_peak(objs, 1000)
        shooters = G.hazard_peak(objs, 1500)[1]
        if peak > BUDGET[g][0] or shooters > BUDGET[g][1]:
            print("set %d: %d hazard points in 1000 units, %d shooters in 1500" % (i, peak, shooters))
            bad += 1
    return bad


if __name__ == "__main__":
    take_args(__doc__)
    table, tut, alt = build()
    finish(table, tut, alt)
    os.makedirs(OUT, exist_ok=True)
    for f in os.listdir(OUT):
        if f.endswith(".json") and f[0].isdigit():
            os.remove(os.path.join(OUT, f))
    for i, (g, objs) in sorted(table.items()):
        write_set(os.path.join(OUT, "%03d.json" % i), i, g, objs, index=i >= 104)
    write_set(os.path.join(OUT, "tutData.json"), 88, 0, tut, index=False, with_size=False)
    write_set(os.path.join(OUT, "tutAlt.json"), 141, 0, alt, with_size=False)
    sys.exit(1 if report(table) else 0)
