"""Footprints of the placeable kinds and the free-lane search, shared by the set generator (make_sets.py).

The same table and search stand in tests/catalogue/set_lint_test.cpp, which holds the committed sets to
them; keep the two in step. Units are world units; x in the records is a fraction of the 1200-unit
playfield, y the height above the set's base line.
"""
import math

WIDTH = 1200
LANE = 160          # the player's width: a lane this wide must run through every in-play set
GRID = 20           # cell size of the lane search
WALL_SEGMENT = 384  # length of one WallStatic segment
WALL_HALF = 40      # half the thickness of a wall

# Static rock variants: 0-3 small, 4-7 medium, 8-10 large, 11-14 extra large (11 and 12 carry the long
# spider-bot hook, 13 and 14 the short one).
ROCK_STATIC_R = [70] * 4 + [100] * 4 + [130] * 3 + [160] * 4
NROCK_R = [40, 55, 75, 95, 120, 120]  # "ss" "sm" "mm" "ml" "l1" "l2"; beyond the list: a small rock
KIND_R = {"GemRock": 70, "WallGem": 90, "Spikes": 70, "Slime": 85, "Mine": 45, "Hive": 80, "Puffer": 110,
          "Bot": 70, "RocketAlien": 150, "RockRound": 60, "SpiderBot": 130, "Gem": 25, "Bee": 30,
          "Shadow": 60, "MeteorSpawn": 30}

# Hazard points of one object, for the budget per band.
HAZARD = {"Mine": 1, "Spikes": 1, "Slime": 1, "MeteorSpawn": 1, "Bot": 1, "SpiderBot": 1, "Bee": 1,
          "Puffer": 2, "RocketAlien": 2, "Hive": 2}
SHOOTERS = {"Bot", "SpiderBot", "Puffer", "RocketAlien", "Hive"}


def radius(o):
    name, p1, size = o["name"], o.get("p1", 0), o.get("size", 1)
    if name == "RockStatic":
        return ROCK_STATIC_R[min(max(p1, 0), 14)] * size
    if name == "nRock":
        return (NROCK_R[p1] if 0 <= p1 < len(NROCK_R) else NROCK_R[0]) * size
    return KIND_R.get(name, 50) * size


def blocks(o):
    """Whether the object stands in the player's way for the whole time the set is on screen: fixed or
    heavy things. Small floating rocks are pushed aside; moving mines, bees and markers are hazards to time,
    not walls."""
    name = o["name"]
    if name == "nRock":
        return 2 <= o.get("p1", 0) <= 5
    if name == "Mine":
        return o.get("type", 0) == 0
    if name == "Puffer":
        return o.get("type", 0) == 0
    return name in ("RockStatic", "GemRock", "WallGem", "Spikes", "Slime", "Hive", "Bot", "RocketAlien",
                    "RockRound", "WallStatic")


def wall_segment(o, mirror=False):
    """The wall's centre line as two points (x0, y0, x1, y1) in world units, y up."""
    x = o["x"] * WIDTH
    angle, d = o["angle"], o["dir"]
    if mirror:
        x, angle, d = WIDTH - x, -angle, -d
    drawn = angle if d == 1 else 180 + angle
    length = WALL_SEGMENT * max(1, o.get("p1", 1))
    a = math.radians(drawn)
    return x, o["y"], x + length * math.cos(a), o["y"] + length * math.sin(a)


def dist_to_segment(px, py, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    l2 = dx * dx + dy * dy
    t = 0 if l2 == 0 else max(0, min(1, ((px - x0) * dx + (py - y0) * dy) / l2))
    return math.hypot(px - x0 - t * dx, py - y0 - t * dy)


def free_lane(objects, mirror=False):
    """Searches for a lane LANE wide from below the set's lowest object to above its highest, between the side
    walls. Returns None when one exists, else the height the search could not get past."""
    half = LANE / 2
    circles, walls = [], []
    top = 0
    for o in objects:
        top = max(top, o["y"])
        if not blocks(o):
            continue
        if o["name"] == "WallStatic":
            walls.append(wall_segment(o, mirror))
        else:
            x = o["x"] * WIDTH
            circles.append((WIDTH - x if mirror else x, o["y"], radius(o) + half))
    ys = list(range(-GRID * 4, int(top) + GRID * 5, GRID))
    xs = list(range(int(half), int(WIDTH - half) + 1, GRID))

    def free(x, y):
        for cx, cy, r in circles:
            if abs(cy - y) < r and (cx - x) ** 2 + (cy - y) ** 2 < r * r:
                return False
        for w in walls:
            if dist_to_segment(x, y, *w) < WALL_HALF + half:
                return False
        return True

    grid = [[free(x, y) for x in xs] for y in ys]
    seen = [[False] * len(xs) for _ in ys]
    stack = [(0, i) for i in range(len(xs)) if grid[0][i]]
    for r, c in stack:
        seen[r][c] = True
    best = 0
    while stack:
        r, c = stack.pop()
        best = max(best, r)
        if r == len(ys) - 1:
            return None
        for dr, dc in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            nr, nc = r + dr, c + dc
            if 0 <= nr < len(ys) and 0 <= nc < len(xs) and grid[nr][nc] and not seen[nr][nc]:
                seen[nr][nc] = True
                stack.append((nr, nc))
    return ys[best]


def hazard_peak(objects, window):
    """The most hazard points within any `window` units of height, and the most shooters."""
    hz = sorted((o["y"], HAZARD.get(o["name"], 0), o["name"] in SHOOTERS) for o in objects
                if o["name"] in HAZARD)
    peak = shooters = 0
    for i, (y0, _, _) in enumerate(hz):
        inside = [h for h in hz[i:] if h[0] < y0 + window]
        peak = max(peak, sum(h[1] for h in inside))
        shooters = max(shooters, sum(1 for h in inside if h[2]))
    return peak, shooters
