#include "gameplay/player/melee.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "gameplay/collision/hitbox.h"
#include "gameplay/effects/trail.h"
#include "gameplay/items/item_catalogue.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "support/world_fixture.h"

namespace {

class ToolTest : public WorldObjectTest {
 protected:
  void SetUp() override {
    WorldObjectTest::SetUp();
    GameClear();
    p = w.create<Player>(600, -1000);
  }
  Melee* Hold(const std::string& id) { return dynamic_cast<Melee*>(WeaponEquip(*p, ItemById(id))); }
  // Runs of equal states from the equip, one end step a frame: (state, frames), for `frames` frames.
  std::vector<std::pair<int, int>> Timeline(Melee* tool, int frames) {
    std::vector<std::pair<int, int>> runs;
    for (int f = 0; f < frames; f++) {
      tool->EndStep();
      const int s = int(tool->state.num());
      if (runs.empty() || runs.back().first != s) {
        runs.emplace_back(s, 1);
      } else {
        runs.back().second++;
      }
    }
    return runs;
  }
  static bool Ignores(const Object& o, const std::string& kind) {
    return std::find(o.ignores.begin(), o.ignores.end(), decltype(o.ignores)::value_type(kind)) != o.ignores.end();
  }
  Player* p = nullptr;
};

TEST_F(ToolTest, TheCycleAtSpeed1) {
  Melee* tool = Hold("wrench");
  ASSERT_TRUE(tool);
  // Rest: the tool's first, frozen frame and 11 more. The wind-up at 10 a frame from the rest angle (45
  // and a sway of up to 10) to -30. The swing: the one-frame pause and 20 frames, until full speed and
  // more than a full turn. The recovery down to 5 a frame. Rest again, 11 frames from the recovery's end.
  const std::vector<std::pair<int, int>> want = {{0, 12}, {1, 9}, {2, 21}, {3, 9}, {0, 11}, {1, 1}};
  EXPECT_EQ(Timeline(tool, 63), want);
}

TEST_F(ToolTest, TheSwingReachesFullSpeedAfter7FramesAndEndsOnlyPastAFullTurn) {
  Melee* tool = Hold("wrench");
  while (!tool->State(Melee::kSwing)) tool->EndStep();
  struct Look {
    int frame;  // swing frames run
    double angleSpd;
    bool attacking;
  };
  std::vector<Look> seen;
  int frame = 0;
  double swept = 0;
  while (tool->State(Melee::kSwing)) {
    const bool paused = tool->freezeFor > 0;  // the pause that ends the wind-up
    tool->EndStep();
    if (paused) continue;
    frame++;
    seen.push_back({frame, tool->angleSpd, tool->attacking});
    if (tool->State(Melee::kSwing)) swept = tool->attackAngle;
  }
  ASSERT_GE(seen.size(), 8u);
  EXPECT_DOUBLE_EQ(seen[5].angleSpd, 19);
  EXPECT_DOUBLE_EQ(seen[6].angleSpd, 20);
  EXPECT_FALSE(seen[2].attacking);
  EXPECT_TRUE(seen[3].attacking);  // more than 3 frames in
  EXPECT_EQ(frame, 20);
  EXPECT_LE(swept, 360);  // the frame before it ended
}

TEST_F(ToolTest, AtTimeScale0TheStatesRunOnButTheToolDoesNotTurn) {
  SetSpd(0);
  Melee* tool = Hold("wrench");
  MeleeSwingOnce(*tool);  // as the gun hands over mid-fight
  const double angle = tool->pointAngle;
  for (int i = 0; i < 60 && p->itemId == "wrench"; i++) {
    tool->EndStep();
    if (p->itemId == "wrench") {
      EXPECT_EQ(tool->pointAngle, angle);
    }
  }
  EXPECT_EQ(p->itemId, "wpnBlaster");  // the swing counted out, recovered and handed back

  Melee* held = Hold("stick");
  for (int i = 0; i < 200; i++) held->EndStep();
  EXPECT_TRUE(held->State(Melee::kWindUp));  // the wind-up waits for time to run
}

TEST_F(ToolTest, TheOneSwingFromTheGunSkipsTheWindUpAndHandsBack) {
  Melee* tool = Hold("wrench");
  MeleeSwingOnce(*tool);
  // Its first, frozen frame and 19 swing frames at twice the acceleration, then the same recovery.
  const std::vector<std::pair<int, int>> want = {{2, 20}, {3, 9}};
  std::vector<std::pair<int, int>> runs;
  while (p->itemId == "wrench") {
    EXPECT_FALSE(tool->drawTrail);  // no wind-up, so no ribbon
    tool->EndStep();
    if (p->itemId != "wrench") break;
    const int s = int(tool->state.num());
    if (runs.empty() || runs.back().first != s) {
      runs.emplace_back(s, 1);
    } else {
      runs.back().second++;
    }
  }
  EXPECT_EQ(runs, want);
  EXPECT_EQ(p->itemId, "wpnBlaster");
}

TEST_F(ToolTest, TheWindUpEndMakesTheRibbonAndClearsWhatTheTipHasHit) {
  Melee* tool = Hold("wrench");
  Object* tip = w.get<Hitbox>(tool->hitbox);
  ASSERT_TRUE(tip);
  Object* gem = Thawed(0, 0);
  tip->ignores.emplace_back(gem->handle());  // struck in the swing before
  while (!tool->State(Melee::kSwing)) tool->EndStep();
  const Handle struck = gem->handle();
  EXPECT_TRUE(std::none_of(tip->ignores.begin(), tip->ignores.end(), [&](const auto& entry) {
    const Handle* h = std::get_if<Handle>(&entry);
    return h && *h == struck;
  }));
  for (const char* kind : {"Player", "CharSelectItem", "Weapon", "Melee"}) EXPECT_TRUE(Ignores(*tip, kind)) << kind;
  ASSERT_TRUE(tool->drawTrail);
  auto* trail = w.get<WeaponTrail>(tool->trail);
  ASSERT_TRUE(trail);
  EXPECT_EQ(trail->track, tool->handle());
  EXPECT_EQ(trail->width, 40);
  EXPECT_EQ(trail->maxPoints, 6);
  EXPECT_EQ(trail->depth, p->depth + 1);

  // The recovery's end takes it away again.
  while (!tool->State(Melee::kReady)) tool->EndStep();
  EXPECT_FALSE(tool->drawTrail);
  EXPECT_FALSE(trail->alive());
}

TEST_F(ToolTest, ATrailKeepsSixFramesOfMotionAndOutlivesItsTool) {
  struct Case {
    double spd;
    int points;
  };
  for (const Case& k : {Case{1, 6}, Case{0.5, 12}, Case{0.25, 24}, Case{0, 6}}) {
    SCOPED_TRACE(k.spd);
    EXPECT_EQ(TrailMaxPoints(k.spd), k.points);
  }

  Melee* tool = Hold("wrench");
  WeaponCreateTrail(*tool);
  auto* trail = w.get<WeaponTrail>(tool->trail);
  tool->tipx = 300, tool->tipy = -900;
  trail->EndStep();
  EXPECT_EQ(trail->x, 300);
  Hold("stick");  // the tool replaced mid-swing
  for (int i = 0; i < 14; i++) trail->EndStep();
  EXPECT_TRUE(trail->alive());
  trail->EndStep();
  EXPECT_FALSE(trail->alive());
}

TEST_F(ToolTest, WithoutATargetTheToolKeepsItsFacingAndTipFacingATargetTheTipFollows) {
  Melee* tool = Hold("wrench");
  p->dir = -1;
  for (int i = 0; i < 30; i++) tool->EndStep();
  EXPECT_EQ(tool->dir, 1);  // a tool taken without a target faces right
  const double tx = tool->tipx;
  Object* target = Thawed(100, -1000);
  p->target = target->handle();
  tool->EndStep();
  EXPECT_EQ(tool->dir, -1);
  EXPECT_NE(tool->tipx, tx);
  EXPECT_EQ(w.get<Hitbox>(tool->hitbox)->x, tool->tipx);
}

}  // namespace
