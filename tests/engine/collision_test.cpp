#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/collision.h"
#include "engine/math.h"
#include "engine/world.h"
#include "support/world_fixture.h"

namespace {

class Thing : public Instance {};

// Shapes chosen so that each case below fails if one transform step (scale, mirror, turn) is wrong.
const char* kShapes = R"({
  "box":    {"size": [64, 32], "origin": [32, 16], "collision": {"polygon": [[-32, -16], [32, -16], [32, 16], [-32, 16]]}},
  "square": {"size": [40, 40], "origin": [20, 20], "collision": {"polygon": [[-20, -20], [20, -20], [20, 20], [-20, 20]]}},
  "ball":   {"size": [32, 32], "origin": [16, 16], "collision": {"circle": 16}},
  "dot":    {"size": [8, 8], "origin": [4, 4], "collision": {"circle": 4}},
  "wedge":  {"size": [40, 20], "origin": [0, 0], "collision": {"polygon": [[0, 0], [40, 0], [0, 20]]}},
  "gem":    {"size": [48, 44], "origin": [24, 22], "collision": {"polygon": [[-6, -22], [10, -20], [22, -9], [24, 4],
             [15, 18], [0, 22], [-15, 17], [-23, 3], [-19, -14]]}},
  "rock":   {"size": [48, 48], "origin": [24, 24], "collision": {"polygon": [[23, 0], [22, 7], [17, 12], [11, 15],
             [6, 18], [0, 20], [-7, 20], [-13, 17], [-16, 11], [-17, 5], [-17, 0], [-18, -6], [-18, -13], [-14, -20],
             [-7, -22], [0, -20], [5, -16], [9, -13], [14, -10], [20, -6]]}},
  "plain":  {"size": [10, 20], "origin": [5, 0]}
})";

class CollisionTest : public WorldTest {
 protected:
  CollisionTest() {
    w.kinds.add<Thing>("Thing");
    w.sprites.LoadJson(nlohmann::json::parse(kShapes), "fixture");
  }

  Thing* Make(const char* sprite, double x, double y, double xs = 1, double ys = 1, double angle = 0) {
    Thing* t = w.create<Thing>(x, y);
    t->sprite_index = w.sprites.Find(sprite);
    t->image_xscale = xs, t->image_yscale = ys, t->image_angle = angle;
    return t;
  }
};

struct Placed {
  const char* sprite;
  double x, y, xs = 1, ys = 1, angle = 0;
};

struct TouchCase {
  const char* what;
  Placed a, b;
  bool touching;
};

TEST_F(CollisionTest, TransformedShapesTouchOrNot) {
  const TouchCase cases[] = {
      {"box edge meets ball", {"box", 0, 0}, {"ball", 47, 0}, true},
      {"box edge misses ball", {"box", 0, 0}, {"ball", 49, 0}, false},
      {"box turned 90 is tall", {"box", 0, 0, 1, 1, 90}, {"ball", 0, 47}, true},
      {"box turned 90 is narrow", {"box", 0, 0, 1, 1, 90}, {"ball", 33, 0}, false},
      {"square turned 45 reaches with its corner", {"square", 0, 0, 1, 1, 45}, {"dot", 32, 0}, true},
      {"square unturned falls short", {"square", 0, 0}, {"dot", 32, 0}, false},
      {"turned squares whose boxes overlap but shapes do not", {"square", 0, 0, 1, 1, 45}, {"square", 38, 38}, false},
      {"turned square against a near square", {"square", 0, 0, 1, 1, 45}, {"square", 27, 27}, true},
      {"box stretched twice as wide", {"box", 0, 0, 2, 1}, {"ball", 79, 0}, true},
      {"box stretched, just beyond", {"box", 0, 0, 2, 1}, {"ball", 81, 0}, false},
      {"wedge mirrored left reaches left", {"wedge", 0, 0, -1, 1}, {"dot", -30, 2}, true},
      {"wedge unmirrored does not", {"wedge", 0, 0}, {"dot", -30, 2}, false},
      {"wedge flipped up reaches up", {"wedge", 0, 0, 1, -1}, {"dot", 2, -15}, true},
      {"wedge unflipped does not", {"wedge", 0, 0}, {"dot", 2, -15}, false},
      {"wedge mirrored and turned 90", {"wedge", 0, 0, -1, 1, 90}, {"dot", 0, 30}, true},
      {"box scaled to nothing", {"box", 0, 0, 0, 1}, {"ball", 0, 0}, false},
      {"ball scaled to nothing", {"box", 0, 0}, {"ball", 0, 0, 1, 0}, false},
      {"ellipse long way", {"ball", 0, 0, 3, 1}, {"ball", 60, 0}, true},
      {"ellipse short way", {"ball", 0, 0, 3, 1}, {"ball", 0, 40}, false},
      {"ellipse turned 90 long way", {"ball", 0, 0, 3, 1, 90}, {"ball", 0, 60}, true},
      {"ellipse turned 90 short way", {"ball", 0, 0, 3, 1, 90}, {"ball", 60, 0}, false},
      {"ellipse against a box", {"ball", 0, 0, 3, 1}, {"box", 70, 0}, true},
      {"ellipse beside a tall box", {"ball", 0, 0, 3, 1}, {"box", 0, 50, 1, 1, 90}, false},
      {"two ellipses apart", {"ball", 0, 0, 3, 1}, {"ball", 0, 33, 3, 1}, false},
      {"two ellipses touching", {"ball", 0, 0, 3, 1}, {"ball", 0, 31, 3, 1}, true},
      {"a sprite without a shape uses its rectangle", {"plain", 0, 0}, {"dot", 0, 22}, true},
      {"its rectangle ends at its bottom edge", {"plain", 0, 0}, {"dot", 0, 25}, false},
  };
  for (const TouchCase& c : cases) {
    Thing* a = Make(c.a.sprite, c.a.x, c.a.y, c.a.xs, c.a.ys, c.a.angle);
    Thing* b = Make(c.b.sprite, c.b.x, c.b.y, c.b.xs, c.b.ys, c.b.angle);
    EXPECT_EQ(Touches(*a, *b), c.touching) << c.what;
    EXPECT_EQ(Touches(*b, *a), c.touching) << c.what << " (the other way round)";
    w.destroy(a);
    w.destroy(b);
  }
}

TEST_F(CollisionTest, PointsInTransformedShapes) {
  struct Case {
    const char* what;
    Placed shape;
    double px, py;
    bool inside;
  } cases[] = {
      {"inside the box", {"box", 100, 100}, 130, 110, true},
      {"beyond the box's short side", {"box", 100, 100}, 100, 120, false},
      {"the box turned 90 covers it", {"box", 100, 100, 1, 1, 90}, 100, 130, true},
      {"inside the mirrored wedge", {"wedge", 0, 0, -1, 1}, -10, 2, true},
      {"where the unmirrored wedge would be", {"wedge", 0, 0, -1, 1}, 10, 2, false},
      {"inside a stretched ball", {"ball", 0, 0, 2, 1}, 30, 0, true},
      {"outside it on the short axis", {"ball", 0, 0, 2, 1}, 0, 17, false},
      {"nothing is inside a shape of no size", {"box", 0, 0, 0, 0}, 0, 0, false},
  };
  for (const Case& c : cases) {
    Thing* t = Make(c.shape.sprite, c.shape.x, c.shape.y, c.shape.xs, c.shape.ys, c.shape.angle);
    EXPECT_EQ(PointIn(c.px, c.py, *t), c.inside) << c.what;
    w.destroy(t);
  }
}

TEST_F(CollisionTest, MaskIndexWinsAndTouchesAtLeavesThePositionAlone) {
  Thing* a = Make("box", 0, 0);
  Thing* b = Make("ball", 40, 0);
  EXPECT_TRUE(Touches(*a, *b));
  a->mask_index = w.sprites.Find("dot");  // drawn as a box, collides as a dot
  EXPECT_FALSE(Touches(*a, *b));
  EXPECT_TRUE(TouchesAt(*a, 25, 0, *b));
  EXPECT_EQ(a->x, 0);
  a->sprite_index = a->mask_index = -1;
  EXPECT_FALSE(Touches(*a, *b)) << "no sprite, no mask";
  EXPECT_FALSE(Touches(*b, *b)) << "nothing touches itself";
}

// A box standing still, tested against a dot placed somewhere new each time just clear of its top: the box's
// shape, kept from test to test, must stay the box's however many new shapes come and go beside it (a dot
// that took its place would be found touching itself).
TEST_F(CollisionTest, AShapeStandingStillStaysItselfWhileNewOnesComeAndGo) {
  Thing* box = Make("box", 0, 0);    // its top edge at y = -16
  Thing* dot = Make("dot", 0, -18);  // radius 4: 2 into the box
  ASSERT_TRUE(Touches(*box, *dot));
  dot->y = -21;  // 1 short of it
  for (int k = 0; k < 20000; k++) {
    dot->x = -20 + 40.0 * k / 20000;
    ASSERT_FALSE(Touches(*box, *dot)) << k;
  }
}

// Whether two placed polygons' projections overlap on every edge normal of both: the plain separating-axis
// test, to hold the engine's quicker one to.
bool ProjectionsOverlap(const Mask& a, const Mask& b) {
  for (const Mask* m : {&a, &b})
    for (size_t i = 0; i < m->count; i++) {
      const Vec2 p = m->points[i], q = m->points[(i + 1) % m->count];
      const double nx = q.y - p.y, ny = p.x - q.x;
      double minA = INFINITY, maxA = -INFINITY, minB = INFINITY, maxB = -INFINITY;
      for (size_t k = 0; k < a.count; k++) {
        minA = std::min(minA, a.points[k].x * nx + a.points[k].y * ny);
        maxA = std::max(maxA, a.points[k].x * nx + a.points[k].y * ny);
      }
      for (size_t k = 0; k < b.count; k++) {
        minB = std::min(minB, b.points[k].x * nx + b.points[k].y * ny);
        maxB = std::max(maxB, b.points[k].x * nx + b.points[k].y * ny);
      }
      if (maxA < minB || maxB < minA) return false;
    }
  return true;
}

// The first of 0, step, 2 step ... below maximum at which a moved along dir no longer touches b, by TouchesAt
// at each (-1: none).
double SteppedFree(const Instance& a, const Instance& b, double dir, double step, double maximum) {
  for (int k = 0; k * step < maximum; k++)
    if (!TouchesAt(a, a.x + lengthdir_x(k * step, dir), a.y + lengthdir_y(k * step, dir), b)) return k * step;
  return -1;
}

// Many-sided shapes side by side, just apart or just into each other across the line of motion (or nearly
// across it): the normals along which they part are square to the motion, where the push-out search cannot
// tell the sign of the motion along them from rounding, so it must look at them.
TEST_F(CollisionTest, PushesAcrossAThinGapAgreeWithThePlainOnes) {
  struct Case {
    const char* what;
    double bx, gap, dir;  // the lower rock's offset to the right, the gap between them, the motion
  };
  const Case cases[] = {
      {"apart, moved down into it nearly along the gap", 5, 0.2, -3},
      {"apart, moved back and down nearly along it", 5, 0.1, 183},
      {"apart, moved along the gap", 0, 0.5, 0},
      {"touching, moved along the gap", 0, -0.5, 0},
      {"touching, moved nearly along it", 5, -0.5, -3},
      {"touching, moved away across it", 0, -0.5, 90},
      {"touching, moved away nearly across it", 5, -0.5, 84},
  };
  for (const Case& c : cases) {
    // The rock's flat bottom (y 20) over the other's lowest point (y -22).
    Thing* a = Make("rock", 0, 0);
    Thing* b = Make("rock", c.bx, 42 + c.gap);
    EXPECT_EQ(Touches(*a, *b), c.gap < 0) << c.what;
    EXPECT_EQ(FirstFreeAlong(*a, *b, c.dir, 5, 60), SteppedFree(*a, *b, c.dir, 5, 60)) << c.what;
    w.destroy(a);
    w.destroy(b);
  }
}

// Random placements (mirrored, stretched, turned) of the shapes above, near enough to touch half the time.
// The gem's and the rock's many uneven sides make the push-out search follow both outlines round by angle,
// and leave most of their normals to be settled without a look.
TEST_F(CollisionTest, QuickTestsAgreeWithThePlainOnes) {
  Random rnd;
  rnd.seed(7);
  const char* shapes[] = {"box", "square", "wedge", "gem", "rock", "ball"};
  int touching = 0, pushes = 0;
  for (int n = 0; n < 3000; n++) {
    auto scale = [&] { return rnd.random_range(0.3, 2.5) * (rnd.irandom(3) == 0 ? -1 : 1); };
    const bool polygons = n % 2 == 0;
    Thing* a = Make(shapes[rnd.irandom(polygons ? 4 : 5)], 0, 0, scale(), scale(), rnd.random(360));
    Thing* b = Make(shapes[rnd.irandom(polygons ? 4 : 5)], rnd.random_range(-60, 60), rnd.random_range(-60, 60),
                    scale(), scale(), rnd.random(360));
    const Mask ma = InstanceMask(*a), mb = InstanceMask(*b);
    if (polygons) {
      EXPECT_EQ(MasksTouch(ma, mb), ProjectionsOverlap(ma, mb)) << n;
      touching += MasksTouch(ma, mb);
    }
    // The first free place along a line, found at once, is the one stepping through TouchesAt finds.
    const double dir = rnd.random(360), step = 5, maximum = 60;
    const double stepped = SteppedFree(*a, *b, dir, step, maximum);
    EXPECT_EQ(FirstFreeAlong(*a, *b, dir, step, maximum), stepped) << n;
    pushes += stepped > 0;
    w.destroy(a);
    w.destroy(b);
  }
  EXPECT_GT(touching, 300);  // the cases are worth having: many touch,
  EXPECT_GT(pushes, 300);    // and many need a push to come free
}

TEST_F(CollisionTest, BadSpriteEntriesAreLoggedAndLeftOut) {
  SpriteBank bank;
  std::vector<std::string> lines;
  bank.log = [&](const std::string& l) { lines.push_back(l); };
  bank.LoadJson(nlohmann::json::parse(R"({
    "good":    {"size": [10, 10], "origin": [5, 5], "collision": {"circle": 5}},
    "nosize":  {"origin": [0, 0]},
    "twopts":  {"size": [10, 10], "origin": [0, 0], "collision": {"polygon": [[0, 0], [1, 1]]}},
    "notnum":  {"size": [10, 10], "origin": ["a", 0]},
    "frames0": {"size": [10, 10], "origin": [0, 0], "frames": 0},
    "concave": {"size": [10, 10], "origin": [0, 0],
                "collision": {"polygon": [[0, 0], [10, 0], [10, 10], [5, 2], [0, 10]]}}
  })"),
                "x");
  EXPECT_GE(bank.Find("good"), 0);
  for (const char* bad : {"nosize", "twopts", "notnum", "frames0"}) EXPECT_EQ(bank.Find(bad), -1) << bad;
  ASSERT_GE(bank.Find("concave"), 0);
  EXPECT_EQ(bank.Get(bank.Find("concave"))->shape.points.size(), 4u) << "the dent is filled in by the hull";
  EXPECT_EQ(lines.size(), 5u);
}

TEST_F(CollisionTest, TheGameSpritesLoadFromTheAssetFolder) {
  SpriteBank bank;
  std::vector<std::string> lines;
  bank.log = [&](const std::string& l) { lines.push_back(l); };
  ASSERT_TRUE(bank.LoadDir(AssetDir()));
  EXPECT_TRUE(lines.empty()) << lines.front();
  for (const char* name : {"sprite_controller_bg", "sprite_controller_indicator", "wallTiles", "sprite_white_64"})
    EXPECT_GE(bank.Find(name), 0) << name;
  EXPECT_EQ(bank.Get(bank.Find("wallTiles"))->frames, 3);
  EXPECT_EQ(bank.Get(bank.Find("wallTiles"))->height, 512);
  EXPECT_FALSE(bank.LoadDir("/nonexistent")) << "a missing folder is reported, not fatal";
}

}  // namespace
