/*
 * Checks how rocks break, how fixed walls are laid out and how rocks are drawn. A test spawns a
 * rock, often sets param1 and runs ObjectSetup again; destroying the rock may then raise a
 * statistic, queue a crack and create two smaller rocks. Breaking depends on the game state, so
 * the fixture sets it to running and some tests change it. Drawing tests run an EndStep first, to
 * bring the image fields up to date.
 */
#include "gameplay/world/rocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "engine/collision.h"
#include "engine/draw_list.h"
#include "engine/math.h"
#include "engine/sprites.h"
#include "foundation/mixer.h"
#include "foundation/sounds.h"
#include "foundation/stats.h"
#include "gameplay/items/properties.h"
#include "gameplay/run/game.h"
#include "gameplay/run/set_spawner.h"
#include "gameplay/world/damage.h"
#include "gameplay/world/object_setup.h"
#include "gameplay/world/projectile.h"
#include "support/world_fixture.h"

namespace {

class RocksTest : public WorldObjectTest {
 protected:
  void SetUp() override {
    WorldObjectTest::SetUp();
    GameStateSet("running");
  }
  double ViewBottom() const { return w.view.y + w.view.h; }
  // A floating rock placed as a set record places it: p1 first, then set up again.
  nRock* Placed(double p1, double x, double y, double dir = 1) {
    auto* r = SpawnObject<nRock>(x, y);
    r->param1 = p1;
    r->dir = dir;
    // The spawn came before param1 was known, so the health and whatever else depends on the class
    // have to be worked out again.
    ObjectSetup(*r);
    return r;
  }
  // The floating rocks made since `before` (a creation serial).
  std::vector<nRock*> RocksAfter(uint64_t before) {
    // Serials grow with creation, so noting one before an action and keeping the larger ones
    // leaves just the rocks that the action made.
    std::vector<nRock*> out;
    for (nRock* r : w.every<nRock>())
      if (r->serial() > before) out.push_back(r);
    return out;
  }
  // The volumes at which the rock crack is queued.
  std::vector<double> Cracks() {
    std::vector<double> v;
    for (const auto& s : the<Mixer>().sfx)
      if (s && s->id == sound_rock_crack) v.push_back(s->volume);
    return v;
  }
};

// ---- The split ----

struct SplitCase {
  const char* name;
  double p1;
  int firstFragment;  // -1: dust only
  double offset, factor, crack;
  double fragmentMaxHp[2];
};

// Classes 2 and 3 break into 0 and 1, classes 4 and 5 into 2 and 3; the remaining values, in range
// or not, give dust and the quiet 0.2 crack. The factor scales the rock's speed for its fragments,
// and the offset is how far from the centre they start.
const SplitCase kSplitCases[] = {
    {"ss", 0, -1, 0, 0, 0.2, {}},
    {"sm", 1, -1, 0, 0, 0.2, {}},
    {"mm", 2, 0, 80, 1.1, 0.7, {5, 10}},
    {"ml", 3, 0, 80, 1.1, 0.7, {5, 10}},
    {"l1", 4, 2, 50, 1.2, 0.5, {25, 40}},
    {"l2", 5, 2, 50, 1.2, 0.5, {25, 40}},
    {"past the list", 6, -1, 0, 0, 0.2, {}},
    {"below the list", -1, -1, 0, 0, 0.2, {}},
};

// GoogleTest finds this by name to print the parameter; without it a failure would show the struct
// as raw bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class RockSplitTest : public RocksTest,
                      public ::testing::WithParamInterface<std::tuple<SplitCase, double, bool>> {};

TEST_P(RockSplitTest, FragmentsByClass) {
  const auto& [c, spd, mirrored] = GetParam();
  const double cx = ViewMidX(), cy = ViewMidY();
  nRock* rock = Placed(c.p1, cx, cy, mirrored ? -1 : 1);
  rock->spd = spd;
  rock->direction = 30;
  the<Mixer>().sfx.clear();
  const uint64_t before = rock->serial();
  const double counted = Stat("rocksDestroyed");

  w.destroy(rock);

  EXPECT_EQ(Stat("rocksDestroyed"), counted + 1);
  EXPECT_EQ(Cracks(), std::vector<double>{c.crack});
  const std::vector<nRock*> parts = RocksAfter(before);
  if (c.firstFragment < 0) {
    EXPECT_TRUE(parts.empty());
    return;
  }
  ASSERT_EQ(parts.size(), 2u);
  // The floor of 1.5 matters for a rock at rest: an "mm" rock at speed 2 gives 1.1 * 2 = 2.2, but
  // at speed 0 its pieces still leave at 1.5.
  const double speed = std::max(1.5, c.factor * spd);
  // Both fly off a whole-degree heading d, one at d - 90 and the other at d + 90.
  const double d = parts[0]->direction + 90;
  EXPECT_EQ(d, std::round(d));
  EXPECT_GE(d, 0);
  EXPECT_LE(d, 360);
  EXPECT_DOUBLE_EQ(parts[1]->direction, d + 90);
  for (int k = 0; k < 2; k++) {
    SCOPED_TRACE(k);
    const nRock& f = *parts[size_t(k)];
    EXPECT_EQ(f.param1, c.firstFragment + k);
    EXPECT_EQ(Prop(&f, PROP_MAX_HP), c.fragmentMaxHp[k]);  // set up again as its own class
    EXPECT_NEAR(f.x, cx + lengthdir_x(c.offset, f.direction), 1e-9);
    EXPECT_NEAR(f.y, cy + lengthdir_y(c.offset, f.direction), 1e-9);
    EXPECT_DOUBLE_EQ(f.spd, speed);
    EXPECT_EQ(f.ignoreFor, 10);
  }
}

std::string SplitName(const ::testing::TestParamInfo<RockSplitTest::ParamType>& info) {
  const auto& [c, spd, mirrored] = info.param;
  std::string name = std::string(c.name) + "_spd" + std::to_string(int(spd)) + (mirrored ? "_mirrored" : "");
  // GoogleTest wants letters, digits and underscores in these names, so "past the list" at speed
  // 2, mirrored, becomes past_the_list_spd2_mirrored.
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryClass, RockSplitTest,
                         ::testing::Combine(::testing::ValuesIn(kSplitCases), ::testing::Values(0.0, 2.0),
                                            ::testing::Bool()),
                         SplitName);

TEST_F(RocksTest, RocksThatDoNotSplit) {
  struct Case {
    const char* name;
    const char* kind;
    std::function<void(Object&)> prepare;
    bool splits;
  };
  // The limit below the view is inclusive: at 128 the rock still splits, at 129 it goes without
  // statistic, crack or pieces.
  const std::vector<Case> cases = {
      {"128 below the view still splits", "nRock", [this](Object& o) { o.y = ViewBottom() + 128; }, true},
      {"129 below the view", "nRock", [this](Object& o) { o.y = ViewBottom() + 129; }, false},
      {"despawning", "nRock", [](Object& o) { o.despawning = true; }, false},
      {"cleared with the field", "nRock", [](Object& o) { o.clearing = true; }, false},
      {"in test play", "nRock", [](Object&) { GameStateSet("test"); }, true},
      {"in the editor", "nRock", [](Object&) { GameStateSet("editor"); }, false},
      {"on the game-over pages", "nRock", [](Object&) { GameStateSet("over"); }, false},
      {"a fixed rock", "RockStatic", nullptr, false},
      {"a rounded rock breaks as the smallest", "RockRound", nullptr, true},
      {"the hugger nest's plain rock breaks as the smallest", "Rock", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Earlier rows may have left the state at test, editor or over.
    GameStateSet("running");
    the<Mixer>().sfx.clear();
    auto* rock = static_cast<Object*>(SpawnObject(ViewMidX(), ViewMidY(), c.kind));
    rock->param1 = 2;  // "mm" for a floating rock: it would break in two
    ObjectSetup(*rock);
    // Runs after the setup, so the position and flags it sets are the ones in force when the rock
    // is destroyed.
    if (c.prepare) c.prepare(*rock);
    const double counted = Stat("rocksDestroyed");
    const int rocks = w.count<Rock>();
    w.destroy(rock);
    EXPECT_EQ(Stat("rocksDestroyed"), counted + (c.splits ? 1 : 0));
    EXPECT_EQ(!Cracks().empty(), c.splits);
    const bool floating = std::string(c.kind) == "nRock";
    // The rock itself leaves, hence the -1; a floating "mm" adds two pieces, for a net gain of
    // one. RockRound and Rock count as broken but leave no pieces.
    EXPECT_EQ(w.count<Rock>(), rocks - 1 + (c.splits && floating ? 2 : 0));
  }
}

TEST_F(RocksTest, AMediumRockShotToPiecesBreaksInTwoWhenItGoes) {
  GameStateSet("test");  // frames pass without new sets being placed
  nRock* rock = Placed(2, ViewMidX(), ViewMidY());
  rock->god = rock->freezeFor = 0;
  auto* shot = SpawnObject<Projectile>(rock->x - 40, rock->y);
  shot->direction = 0;
  shot->props[PROP_DAMAGE] = 25;  // an "mm" rock's whole health
  // The shot was made after the rock, so the pieces are the rocks with serials above the shot's.
  const uint64_t before = shot->serial();
  const Handle h = rock->handle();
  ObjectHitByProjectile(*rock, *shot);
  EXPECT_TRUE(rock->dead);
  // The hit marks the rock dead at once, but the object may stay for some frames; the loop allows
  // up to 12. It asks by handle, since the pointer cannot be used once the rock is gone.
  for (int i = 0; i < 12 && w.exists(h); i++) RunFrames(1);
  EXPECT_FALSE(w.exists(h));
  const auto parts = RocksAfter(before);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0]->param1, 0);
  EXPECT_EQ(parts[1]->param1, 1);
}

// ---- Walls ----

TEST_F(RocksTest, FixedWallSegmentsAndMaskRunFromTheOriginAlongItsFacing) {
  struct Case {
    double dir;
    double drawnAngle;
  };
  // Facing the other way turns the wall by half a circle: 30 + 180 = 210.
  const Case cases[] = {{1, 30}, {-1, 210}};
  const double x0 = 600, y0 = ViewMidY();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    auto* wall = SpawnObject<WallStatic>(x0, y0);
    wall->param1 = 2;
    wall->angle = 30;
    wall->dir = c.dir;
    ObjectSetup(*wall);
    wall->freezeFor = 0;
    wall->EndStep();
    EXPECT_DOUBLE_EQ(wall->image_angle, c.drawnAngle);
    // The horizontal scale stays positive for dir -1 too, where an ordinary object would be
    // mirrored; the turned angle does that work here.
    EXPECT_EQ(wall->image_xscale, 2);
    EXPECT_EQ(wall->image_yscale, 2);

    w.draw.Reset();
    wall->Draw();
    std::vector<std::pair<double, double>> drawn;
    for (const DrawCmd& d : w.draw.commands())
      if (d.type == DrawCmd::Sprite) drawn.push_back({d.f[1], d.f[2]});
    ASSERT_EQ(drawn.size(), 2u);
    // Segments are 384 long, so the second starts 384 from the origin and the wall ends at 768.
    // The mask probes rely on that end: 760 is inside and 780 outside.
    for (int i = 0; i < 2; i++) {
      EXPECT_NEAR(drawn[size_t(i)].first, x0 + lengthdir_x(384 * i, c.drawnAngle), 1e-3);
      EXPECT_NEAR(drawn[size_t(i)].second, y0 + lengthdir_y(384 * i, c.drawnAngle), 1e-3);
    }
    // The mask covers the same span: along the drawn angle to the far end of the second segment, and
    // nothing on the other side of the origin.
    for (double along : {10.0, 380.0, 760.0})
      EXPECT_TRUE(PointIn(x0 + lengthdir_x(along, c.drawnAngle), y0 + lengthdir_y(along, c.drawnAngle), *wall))
          << along;
    for (double along : {-10.0, 780.0})
      EXPECT_FALSE(PointIn(x0 + lengthdir_x(along, c.drawnAngle), y0 + lengthdir_y(along, c.drawnAngle), *wall))
          << along;
    w.destroy(wall);
  }
}

// ---- Drawing ----

TEST_F(RocksTest, TheCoverHighlightShowsOverFloatingRocksOnly) {
  struct Case {
    const char* kind;
    double coverAlpha;
    bool shown;
  };
  const Case cases[] = {
      {"nRock", 0.5, true}, {"nRock", 0.1, false}, {"GemRock", 0.3, true}, {"RockStatic", 0.5, false}};
  const int armor = sprite_find("sprite_ui_armor");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.coverAlpha));
    auto* rock = static_cast<Object*>(SpawnObject(600, ViewMidY(), c.kind));
    // A turned and mirrored rock shows that the highlight copies the angle and the scales instead
    // of being drawn upright.
    rock->angle = 40;
    rock->dir = -1;
    rock->freezeFor = 0;
    rock->EndStep();
    rock->coverAlpha = c.coverAlpha;
    w.draw.Reset();
    rock->DrawEnd();
    const DrawCmd* shown = nullptr;
    for (const DrawCmd& d : w.draw.commands())
      if (d.type == DrawCmd::Sprite && d.id == armor) shown = &d;
    ASSERT_EQ(shown != nullptr, c.shown);
    if (shown) {
      EXPECT_FLOAT_EQ(shown->alpha, float(c.coverAlpha));
      EXPECT_FLOAT_EQ(shown->f[1], float(rock->x));
      EXPECT_FLOAT_EQ(shown->f[3], float(rock->image_xscale));
      EXPECT_FLOAT_EQ(shown->f[4], float(rock->image_yscale));
      EXPECT_FLOAT_EQ(shown->f[5], float(rock->image_angle));
    }
    // Keeps the destruction quiet; otherwise a floating rock could leave pieces or gems in the
    // world for the next row.
    rock->despawning = true;
    w.destroy(rock);
  }
}

TEST_F(RocksTest, AFixedRockIsDrawnTwiceTheSecondTimeTinted) {
  auto* rock = SpawnObject<RockStatic>(600, ViewMidY());
  rock->param1 = 12;
  ObjectSetup(*rock);
  rock->angle = 15;
  rock->freezeFor = 0;
  rock->EndStep();
  w.draw.Reset();
  rock->Draw();
  const auto& cmds = w.draw.commands();
  ASSERT_EQ(cmds.size(), 2u);
  // Both passes share sprite, angle and x, so the tint lies over the rock itself; the second pass
  // differs in color and is drawn at alpha 0.6.
  for (const DrawCmd& d : cmds) {
    EXPECT_EQ(d.id, rock->sprite_index);
    EXPECT_FLOAT_EQ(d.f[5], float(rock->image_angle));
    EXPECT_FLOAT_EQ(d.f[1], float(rock->x));
  }
  EXPECT_EQ(cmds[0].color, c_white);
  EXPECT_EQ(cmds[1].color, 6183497);
  EXPECT_FLOAT_EQ(cmds[1].alpha, 0.6f);
}

}  // namespace
