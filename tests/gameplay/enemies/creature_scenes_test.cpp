#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/collision/collision_scene.h"
#include "gameplay/enemies/hive.h"
#include "gameplay/enemies/hugger.h"
#include "gameplay/enemies/slime.h"
#include "gameplay/items/properties.h"
#include "gameplay/world/damage.h"
#include "gameplay/world/knockback.h"
#include "support/shots.h"

namespace {

// Whole encounters with the creatures in test play: each places the creature in front of the player, lets
// the real frame run (the collision pass, the player's gun, the creature's own steps and drawing) and
// keeps pictures of it.
class CreatureScene : public CollisionScene {
 protected:
  void SetUp() override {
    CollisionScene::SetUp();
    player = MakePlayer(cx, cy + 600);
    PropSet(player, PROP_MAX_HP, 99);
  }

  // Holds the player at (px, py) for n frames, as a player hovering there would be.
  void Hover(double px, double py, int n) { HoldPlayer(*player, px, py, n); }
  void Shot(const std::string& name) {
    const auto file = ShotPath(dataDir_, name);
    EXPECT_TRUE(SaveFramePng(w, file)) << name;
  }

  Player* player = nullptr;
};

TEST_F(CreatureScene, TheSlimeWakesHurtsOncePer30FramesAndIsFought) {
  Slime* slime = Make<Slime>(cx, cy);
  Hover(cx, cy + 600, 30);
  EXPECT_TRUE(slime->State("idle"));
  Shot("slime_asleep.png");

  // Onto it: the first touch arms it, then it hurts, 30 frames apart.
  const double onIt = cy + (player->y - Head(*player).y);
  const double hp0 = Prop(player, PROP_HP);
  std::vector<int> hurts;
  double hp = hp0;
  for (int i = 0; i < 75; i++) {
    Hover(cx, onIt, 1);
    if (Prop(player, PROP_HP) < hp) hurts.push_back(i);
    hp = Prop(player, PROP_HP);
    if (i == 20) Shot("slime_attacking.png");
  }
  ASSERT_GE(hurts.size(), 2u);
  for (size_t i = 1; i < hurts.size(); i++) EXPECT_GE(hurts[i] - hurts[i - 1], 30);
  EXPECT_TRUE(slime->isDanger);

  // Back off to 300: the player has made it a fight, draws the gun and shoots it down.
  // Once shot down the slime is freed: from here it is reached through its handle.
  const Handle sh = slime->handle();
  bool shotAt = false;
  bool inCombat = false;
  for (int i = 0; i < 600 && w.exists(sh); i++) {
    Hover(cx + 300, cy, 1);
    if (i == 90) Shot("slime_fought.png");
    if (Slime* s = w.get<Slime>(sh)) shotAt = shotAt || s->State("hit");
    inCombat = inCombat || player->State("combat");
  }
  EXPECT_TRUE(inCombat);
  EXPECT_TRUE(shotAt) << "the gun's shots startle it";
  EXPECT_FALSE(w.exists(sh)) << "shot down";
}

TEST_F(CreatureScene, BeesChargeAndStingWhileTheHiveKeepsToThree) {
  player->wpnItem = "itemHandsDown";  // it does not shoot back: the bees have their way
  Hive* hive = Make<Hive>(cx - 300, cy - 200);
  const Handle h = hive->handle();
  // Near enough to arm the hive (1500), too far for its bees (1000): it fills up and stops at 3.
  int most = 0;
  for (int i = 0; i < 800; i++) {
    Hover(cx + 100, cy + 1100, 1);
    most = std::max(most, ObjectsCountByOwner<Bee>(h));
  }
  EXPECT_EQ(most, 3);
  EXPECT_EQ(ObjectsCountByOwner<Bee>(h), 3);
  Shot("hive_full.png");

  // Closer: the bees engage, line up, charge and sting, each sting its last.
  int stings = 0, charges = 0;
  double hp = Prop(player, PROP_HP);
  bool pictured = false;
  for (int i = 0; i < 900; i++) {
    Hover(cx + 100, cy + 400, 1);
    most = std::max(most, ObjectsCountByOwner<Bee>(h));
    bool charging = false;
    for (Bee* b : w.every<Bee>()) charging = charging || b->canDealDamage;
    charges += charging;
    if (charging && !pictured) {
      Shot("bees_charging.png");
      pictured = true;
    }
    if (Prop(player, PROP_HP) < hp) stings++;
    hp = Prop(player, PROP_HP);
    player->god = 0;
  }
  EXPECT_TRUE(w.exists(h));
  EXPECT_EQ(most, 3) << "never more than 3";
  EXPECT_GT(charges, 0);
  EXPECT_GE(stings, 3) << "charging bees reach the player and sting";
  EXPECT_TRUE(pictured);
}

TEST_F(CreatureScene, AHuggerLatchesEmptiesTheHandsAndIsShakenOffAndItsNestGoesSafely) {
  HuggerNest* nest = Make<HuggerNest>(cx, cy);
  const Handle hh = nest->hugger;
  Hover(cx, cy - 300, 24);
  Shot("hugger_leap.png");
  Hover(cx, cy - 300, 36);
  Hugger* h = w.get<Hugger>(hh);
  ASSERT_NE(h, nullptr);
  ASSERT_TRUE(h->State("hooked"));
  EXPECT_EQ(player->itemId, "itemEmptyHands");
  Shot("hugger_latched.png");
  // Flying about shakes it off.
  for (int i = 0; i < 200 && h->State("hooked"); i++) {
    player->xSpd = i % 60 < 30 ? 3 : -3;
    RunFrames(1);
  }
  EXPECT_TRUE(h->State("end"));
  RunFrames(20);
  Shot("hugger_shaken_off.png");
  EXPECT_EQ(player->itemId, "itemHandsDown");

  // A nest shot down with its hugger still inside: the hugger falls, nothing reads the gone nest.
  HuggerNest* second = Make<HuggerNest>(cx - 300, cy + 200);
  const Handle inside = second->hugger;
  const Handle secondNest = second->handle();
  ObjectDamage(*second, 1000);
  RunFrames(20);
  EXPECT_FALSE(w.exists(secondNest));
  ASSERT_TRUE(w.exists(inside));
  EXPECT_TRUE(w.get<Hugger>(inside)->State("end"));
  RunFrames(120);
  EXPECT_FALSE(w.exists(inside));
}

}  // namespace
