// Playability of the sets seen in play (difficulty 1, fillers, mini-boss sets and the tutorials), as
// authored and mirrored: a lane the player's width runs through every band of the set, the hazards of any
// stretch of the climb stay within a budget, and the kinds keep the rules that make them fair. The
// footprints and the search are those of tools/setgeom.py, which the set generator uses; keep them in step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "catalogue/set_catalogue.h"
#include "support/world_fixture.h"

namespace {

constexpr double kWidth = 1200;
constexpr double kLane = 160;  // the player's width
constexpr double kGrid = 20;
constexpr double kWallSegment = 384;
constexpr double kWallHalf = 40;

// Footprint radius of an object, world units, from its kind, class or variant and size. Static rock
// variants 0-3 are small, 4-7 medium, 8-10 large and 11-14 extra large; floating rocks by size class.
double Radius(const ObjData& o) {
  static const double staticRock[15] = {70, 70, 70, 70, 100, 100, 100, 100, 130, 130, 130, 160, 160, 160, 160};
  static const double floating[6] = {40, 55, 75, 95, 120, 120};
  static const std::pair<const char*, double> kinds[] = {
      {"GemRock", 70}, {"WallGem", 90},    {"Spikes", 70},     {"Slime", 85},       {"Mine", 45},
      {"Hive", 80},    {"Puffer", 110},    {"Bot", 70},        {"RocketAlien", 150}, {"RockRound", 60},
      {"SpiderBot", 130}, {"Gem", 25},     {"Bee", 30},        {"Shadow", 60},      {"MeteorSpawn", 30}};
  const int p1 = o.p1.value_or(0);
  double r = 50;
  if (o.name == "RockStatic")
    r = staticRock[std::clamp(p1, 0, 14)];
  else if (o.name == "nRock")
    r = p1 >= 0 && p1 < 6 ? floating[p1] : floating[0];
  else
    for (const auto& [k, v] : kinds)
      if (o.name == k) r = v;
  return r * o.sizeOr1();
}

// Whether it stands in the way while the set is on screen: fixed or heavy things. Small floating rocks
// are pushed aside; moving mines, bees and markers are hazards to time, not walls.
bool Blocks(const ObjData& o) {
  if (o.name == "nRock") return o.p1.value_or(0) >= 2 && o.p1.value_or(0) <= 5;
  if (o.name == "Mine" || o.name == "Puffer") return o.type == 0;
  static const std::set<std::string> fixed = {"RockStatic", "GemRock", "WallGem",     "Spikes",    "Slime",
                                              "Hive",       "Bot",     "RocketAlien", "RockRound", "WallStatic"};
  return fixed.count(o.name) > 0;
}

int HazardPoints(const std::string& kind) {
  if (kind == "Puffer" || kind == "RocketAlien" || kind == "Hive") return 2;
  static const std::set<std::string> one = {"Mine", "Spikes", "Slime", "MeteorSpawn", "Bot", "SpiderBot", "Bee"};
  return one.count(kind) ? 1 : 0;
}
bool Shoots(const std::string& kind) {
  return kind == "Bot" || kind == "SpiderBot" || kind == "Puffer" || kind == "RocketAlien" || kind == "Hive";
}

struct Segment {
  double x0, y0, x1, y1;
};
double DistToSegment(double px, double py, const Segment& s) {
  const double dx = s.x1 - s.x0, dy = s.y1 - s.y0, l2 = dx * dx + dy * dy;
  const double t = l2 == 0 ? 0 : std::clamp(((px - s.x0) * dx + (py - s.y0) * dy) / l2, 0.0, 1.0);
  return std::hypot(px - s.x0 - t * dx, py - s.y0 - t * dy);
}

// The placement as played: x mirrored, angle and facing negated. A wall runs from its origin along its
// angle, or the other way when it faces left.
struct PlacedSet {
  std::vector<std::tuple<double, double, double>> circles;  // x, y, radius
  std::vector<Segment> walls;
  double top = 0;
};
PlacedSet Place(const SetData& s, bool mirror) {
  PlacedSet p;
  for (const ObjData& o : s.objects) {
    p.top = std::max(p.top, o.y);
    if (!Blocks(o)) continue;
    const double x = mirror ? kWidth * (1 - o.x) : kWidth * o.x;
    if (o.name == "WallStatic") {
      const double angle = mirror ? -o.angle : o.angle;
      const int dir = mirror ? -o.dir : o.dir;
      const double a = (dir == 1 ? angle : 180 + angle) * std::numbers::pi / 180;
      const double len = kWallSegment * std::max(1, o.p1.value_or(1));
      p.walls.push_back({x, o.y, x + len * std::cos(a), o.y + len * std::sin(a)});
    } else {
      p.circles.emplace_back(x, o.y, Radius(o));
    }
  }
  return p;
}

// Searches for a lane kLane wide from below the set to above its top between the side walls. Returns the
// height the search could not get past, or nothing when the lane exists.
std::optional<double> Blocked(const PlacedSet& p) {
  const double half = kLane / 2;
  std::vector<double> xs, ys;
  for (double x = half; x <= kWidth - half; x += kGrid) xs.push_back(x);
  for (double y = -4 * kGrid; y < p.top + 5 * kGrid; y += kGrid) ys.push_back(y);
  auto free = [&](double x, double y) {
    for (const auto& [cx, cy, r] : p.circles)
      if (std::hypot(cx - x, cy - y) < r + half) return false;
    for (const Segment& w : p.walls)
      if (DistToSegment(x, y, w) < kWallHalf + half) return false;
    return true;
  };
  const size_t nx = xs.size(), ny = ys.size();
  std::vector<char> open(nx * ny), seen(nx * ny, 0);
  for (size_t r = 0; r < ny; ++r)
    for (size_t c = 0; c < nx; ++c) open[r * nx + c] = free(xs[c], ys[r]);
  std::vector<size_t> stack;
  for (size_t c = 0; c < nx; ++c)
    if (open[c]) stack.push_back(c), seen[c] = 1;
  size_t best = 0;
  while (!stack.empty()) {
    const size_t cell = stack.back();
    stack.pop_back();
    const size_t r = cell / nx, c = cell % nx;
    best = std::max(best, r);
    if (r == ny - 1) return std::nullopt;
    const long dr[] = {1, -1, 0, 0}, dc[] = {0, 0, 1, -1};
    for (int k = 0; k < 4; ++k) {
      const long nr = static_cast<long>(r) + dr[k], nc = static_cast<long>(c) + dc[k];
      if (nr < 0 || nc < 0 || nr >= static_cast<long>(ny) || nc >= static_cast<long>(nx)) continue;
      const size_t n = static_cast<size_t>(nr) * nx + static_cast<size_t>(nc);
      if (open[n] && !seen[n]) seen[n] = 1, stack.push_back(n);
    }
  }
  return ys[best];
}

// Budgets: hazard points within any 1000 units of climb, shooting enemies within any 1500.
struct Budget {
  int points, shooters;
};
Budget BudgetFor(int difficulty) {
  if (difficulty == 8) return {2, 1};
  if (difficulty == 9) return {9, 4};
  return {5, 2};
}

// The most hazard points within any 1000 units of climb and the most shooting enemies within any 1500,
// with the height each stretch starts at.
struct Peak {
  int points = 0, shooters = 0;
  double pointsAt = 0, shootersAt = 0;
};
Peak Peaks(const SetData& s) {
  std::vector<const ObjData*> hz;
  for (const ObjData& o : s.objects)
    if (HazardPoints(o.name)) hz.push_back(&o);
  std::sort(hz.begin(), hz.end(), [](auto a, auto b) { return a->y < b->y; });
  Peak peak;
  for (size_t i = 0; i < hz.size(); ++i) {
    int points = 0, shooters = 0;
    for (size_t j = i; j < hz.size(); ++j) {
      if (hz[j]->y < hz[i]->y + 1000) points += HazardPoints(hz[j]->name);
      if (hz[j]->y < hz[i]->y + 1500) shooters += Shoots(hz[j]->name);
    }
    if (points > peak.points) peak.points = points, peak.pointsAt = hz[i]->y;
    if (shooters > peak.shooters) peak.shooters = shooters, peak.shootersAt = hz[i]->y;
  }
  return peak;
}

class SetLintTest : public WorldTest {
 protected:
  SetLintTest() : cat(LoadSetCatalogue()) {
    for (const SetData& s : cat.setData)
      if (s.difficulty == 1 || s.difficulty == 8 || s.difficulty == 9) inPlay.push_back({&s, Name(s)});
    inPlay.push_back({&cat.tutData, "tutData"});
    inPlay.push_back({&cat.tutAlt, "tutAlt"});
  }
  static std::string Name(const SetData& s) {
    return "set " + std::to_string(s.ID) + " (d" + std::to_string(s.difficulty) + ")";
  }
  SetCatalogue cat;
  std::vector<std::pair<const SetData*, std::string>> inPlay;
};

TEST_F(SetLintTest, AFreeLaneRunsThroughEveryInPlaySetBothWays) {
  ASSERT_EQ(inPlay.size(), 47u + 28 + 4 + 2);
  for (const auto& [s, name] : inPlay)
    for (bool mirror : {false, true}) {
      const std::optional<double> stuck = Blocked(Place(*s, mirror));
      EXPECT_FALSE(stuck) << name << (mirror ? " mirrored" : "") << ": no lane " << kLane
                          << " wide past height " << stuck.value_or(0);
    }
}

TEST_F(SetLintTest, TheLaneSearchFindsAClosedGateAndAnOpenOne) {
  // A gate of static rocks across the shaft, then the same gate with a gap just wider than the player.
  SetData gate(1, 1);
  for (double x : {0.0, 0.2, 0.4, 0.6, 0.8, 1.0}) {
    ObjData o;
    o.name = "RockStatic";
    o.x = x;
    o.y = 500;
    o.p1 = 4;  // 100 units round: neighbours 240 apart leave 40-unit slits
    gate.objects.push_back(o);
  }
  EXPECT_EQ(Blocked(Place(gate, false)).value_or(-1), 360);
  gate.objects.erase(gate.objects.begin() + 3);  // a gap from 580 to 860, 280 wide
  EXPECT_FALSE(Blocked(Place(gate, false)));
  // A wall from the left reaching 708 units into the shaft, mirrored, closes nothing by itself.
  SetData wall(2, 1);
  ObjData w;
  w.name = "WallStatic";
  w.x = -0.05;
  w.y = 400;
  w.p1 = 2;
  wall.objects.push_back(w);
  EXPECT_FALSE(Blocked(Place(wall, false)));
  EXPECT_FALSE(Blocked(Place(wall, true)));
  w.p1 = 3;  // reaching 1092 + 40: the last 68 units are too narrow
  wall.objects[0] = w;
  EXPECT_TRUE(Blocked(Place(wall, false)));
  EXPECT_TRUE(Blocked(Place(wall, true)));
}

TEST_F(SetLintTest, HazardsStayWithinTheBudgetOfEachStretch) {
  for (const auto& [s, name] : inPlay) {
    const Budget b = BudgetFor(s->difficulty);
    const Peak p = Peaks(*s);
    EXPECT_LE(p.points, b.points) << name << ": " << p.points << " hazard points in the 1000 units above height "
                                  << p.pointsAt;
    EXPECT_LE(p.shooters, b.shooters) << name << ": " << p.shooters
                                      << " shooting enemies in the 1500 units above height " << p.shootersAt;
  }
}

TEST_F(SetLintTest, HazardPeaksCountOnlyWhatStandsCloseTogether) {
  SetData s(1, 1);
  auto add = [&](const char* kind, double y) {
    ObjData o;
    o.name = kind;
    o.y = y;
    s.objects.push_back(o);
  };
  add("Bot", 20);
  add("Puffer", 900);
  add("Gem", 950);  // no hazard
  add("Mine", 1050);
  add("Bot", 1550);
  add("Hive", 2700);
  const Peak p = Peaks(s);
  EXPECT_EQ(p.points, 4);  // puffer, mine and the second bot: the first bot is 880 below the puffer
  EXPECT_EQ(p.pointsAt, 900);
  EXPECT_EQ(p.shooters, 2);  // never three shooters within 1500 units
  EXPECT_GT(p.shooters, BudgetFor(8).shooters);
}

TEST_F(SetLintTest, KindsKeepTheirRules) {
  for (const auto& [s, name] : inPlay)
    for (const ObjData& o : s->objects) {
      const std::string at = name + " sid " + std::to_string(o.sid.value_or(0)) + " " + o.name;
      if (o.name == "Mine" && s->difficulty == 8) {
        // Fillers are pushed up after they spawn: a rotating mine would circle its old pin, and a fall
        // mine would drop onto the next block's player unwarned.
        EXPECT_TRUE(o.type == 0 || o.type == 1) << at << " of type " << o.type << " in a filler";
      }
      if (o.name == "Hive") {
        EXPECT_LE(std::fabs(o.angle), 90) << at << " turned away from the shaft";
      }
      if (o.name == "Mine" && o.type == 1) {
        // A patrol rail needs room to roll: nothing fixed across the shaft within 150 units of its height.
        for (const ObjData& b : s->objects)
          if (Blocks(b) && b.name != "WallStatic" && b.x > 0.08 && b.x < 0.92) {
            EXPECT_GE(std::fabs(b.y - o.y), 150 + Radius(b) - 1) << at << ": " << b.name << " on its rail";
          }
      }
      if (o.name == "Mine" && o.type == 2) {
        // A rotor's 400-unit circle stays inside the side walls.
        EXPECT_TRUE(o.x >= 0.33 && o.x <= 0.67) << at << " circles beyond a wall from x " << o.x;
      }
    }
}

}  // namespace
