/*
 * Checks how a hive releases its bees and how a single bee charges at the player. Releases are
 * tested in two ways: by calling HiveSpawnBee directly, for where a bee comes out, and by running
 * whole frames, for when. The charge test sets a bee's state, heading and speed by hand and then
 * calls Step, so one decision is seen at a time. A bee is tied to its hive by its owner handle,
 * and the counts of a hive's bees go by it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math.h"
#include "foundation/easing.h"
#include "foundation/stats.h"
#include "gameplay/collision/collision_scene.h"
#include "gameplay/effects/explosion.h"
#include "gameplay/enemies/hive.h"
#include "gameplay/items/properties.h"
#include "gameplay/world/damage.h"
#include "gameplay/world/rocks.h"

namespace {

class HiveTest : public CollisionScene {
 protected:
  // The bees made after `since` was.
  std::vector<Bee*> BeesAfter(const Instance& since) {
    std::vector<Bee*> out;
    for (Bee* b : w.every<Bee>())
      if (b->serial() > since.serial()) out.push_back(b);
    return out;
  }
};

// dir, angle and beeIndex are set on the hive; way and facing are what must come out. The index
// picks -30, 0 or 30 around the hive's angle and starts over at 3. With dir -1 the middle way is
// turned by 180, so angle -30 gives -30 - 180 - 30 = -240 for index 0.
struct SpawnCase {
  double dir, angle;
  int beeIndex;
  double way;  // the way out, as the formula gives it (unwrapped)
  double facing;
};

TEST_F(HiveTest, EachBeeLeavesByTheWayItsIndexChooses) {
  const std::vector<SpawnCase> cases = {
      {1, 0, 0, -30, 1},     {1, 0, 1, 0, 1},       {1, 0, 2, 30, 1},      {1, 0, 3, -30, 1},
      // Mirrored: out to the left, yet facing 1, since -240 .. -180 are compared as they stand.
      {-1, -30, 0, -240, 1}, {-1, -30, 1, -210, 1}, {-1, -30, 2, -180, 1},
      // A hive turned up: the third bee's way, 150, lies in (90, 270): it faces left.
      {1, 120, 2, 150, -1},
  };
  for (const SpawnCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "dir " << c.dir << " angle " << c.angle << " index " << c.beeIndex);
    Hive* hive = Make<Hive>(cx, cy);
    hive->dir = c.dir;
    hive->angle = c.angle;
    hive->beeIndex = c.beeIndex;
    Bee* bee = HiveSpawnBee(*hive);
    ASSERT_NE(bee, nullptr);
    EXPECT_NEAR(point_distance(hive->x, hive->y, bee->x, bee->y), 350, 1e-6);
    // way may be -240 where the measured direction is 120; angle_difference takes the two as the
    // same heading.
    EXPECT_NEAR(angle_difference(point_direction(hive->x, hive->y, bee->x, bee->y), c.way), 0, 1e-6);
    EXPECT_NEAR(point_distance(hive->x, hive->y, hive->sx, hive->sy), 150, 1e-6) << "the spawn point";
    EXPECT_EQ(bee->direction, c.angle) << "heading the hive's angle";
    EXPECT_EQ(bee->dir, c.facing);
    EXPECT_EQ(bee->owner, hive->handle());
    EXPECT_EQ(bee->index, c.beeIndex);
    // The counter itself runs on, from 3 to 4; it is the choice of way that repeats.
    EXPECT_EQ(hive->beeIndex, c.beeIndex + 1);
    EXPECT_DOUBLE_EQ(hive->scaleBump, 0.2);
    w.destroy(bee, false);
    w.destroy(hive, false);
  }
}

TEST_F(HiveTest, ItReleasesOneBeeAtOnceThenOneEvery180WhileArmedAndOwningFewerThanThree) {
  Hive* hive = Make<Hive>(cx, cy);
  Bee* loose = Make<Bee>(cx - 300, cy);  // placed by the set: not the hive's
  RunFrames(1);
  EXPECT_EQ(ObjectsCountByOwner<Bee>(hive->handle()), 1) << "its first step";
  EXPECT_TRUE(hive->State("wait"));
  RunFrames(400);
  EXPECT_EQ(ObjectsCountByOwner<Bee>(hive->handle()), 1) << "unarmed it waits";

  Player* player = MakePlayer(cx, cy + 1400);
  // Bees would fly at the player and sting; this test counts releases, so they are kept still.
  auto hold = [&](int frames) {
    for (int i = 0; i < frames; i++) {
      player->x = player->xprevious = cx;
      player->y = player->yprevious = cy + 1400;
      StopObject(*player);
      // Done ahead of each frame, so a target or state taken up in the last one is dropped before
      // the next. The loose bee is held the same way.
      for (Bee* b : w.every<Bee>()) b->StateSet("idle"), b->target = noone;
      RunFrames(1);
    }
  };
  hold(2);
  ASSERT_TRUE(hive->State("armed")) << "engaged within 1500";
  hold(180);
  EXPECT_EQ(ObjectsCountByOwner<Bee>(hive->handle()), 2) << "one 180 steps after arming";
  hold(181);
  EXPECT_EQ(ObjectsCountByOwner<Bee>(hive->handle()), 3);
  // 400 is more than two delays of 180, so a fourth bee would have had time to come out.
  hold(400);
  EXPECT_EQ(ObjectsCountByOwner<Bee>(hive->handle()), 3) << "never more than 3, the loose bee not counted";
  EXPECT_TRUE(loose->alive());

  // One of its own goes: its delay has long run out, so the next step replaces it.
  for (Bee* b : w.every<Bee>())
    if (b->owner == hive->handle()) {
      w.destroy(b);
      break;
    }
  EXPECT_EQ(ObjectsCountByOwner<Bee>(hive->handle()), 2);
  hold(1);
  EXPECT_EQ(ObjectsCountByOwner<Bee>(hive->handle()), 3);
}

TEST_F(HiveTest, ItsDeathInPlayLeavesAGemABlastAndALastBeeButAQuietRemovalNothing) {
  struct Case {
    const char* name;
    bool inEdit, despawning;
    bool loud;
  };
  for (const Case& c : {Case{"shot down in play", false, false, true}, Case{"in the set editor", true, false, false},
                        Case{"despawned far below", false, true, false}}) {
    SCOPED_TRACE(c.name);
    Hive* hive = Make<Hive>(cx, cy);
    hive->inEdit = c.inEdit;
    hive->despawning = c.despawning;
    // Taken while the hive still exists: its last bee is recognised afterwards by an owner equal
    // to this handle.
    const Handle h = hive->handle();
    // Blasts are not cleared between the cases, so only growth over these counts shows what this
    // death left.
    const int gems = w.count<Gem>(), blasts = w.count<Explosion>();
    w.destroy(hive);
    int last = 0;
    for (Bee* b : w.every<Bee>())
      if (b->owner == h) {
        last++;
        EXPECT_NEAR(point_distance(cx, cy, b->x, b->y), 200, 1e-6) << "from the centre, 200 out";
      }
    EXPECT_EQ(last, c.loud ? 1 : 0);
    EXPECT_EQ(w.count<Gem>() > gems, c.loud);
    EXPECT_EQ(w.count<Explosion>() > blasts, c.loud);
    for (Bee* b : w.every<Bee>()) w.destroy(b, false);
    for (Gem* g : w.every<Gem>()) w.destroy(g, false);
  }
}

TEST_F(HiveTest, ABeeChargesOnlyLinedUpAndBelowItsTopSpeedAndGivesUpAfter900) {
  // Straight to the right of the bees made at (cx, cy), so their direction to the player is 0 and
  // a case's heading is simply the angle off line.
  Player* player = MakePlayer(cx + 800, cy);
  struct Case {
    const char* name;
    double heading;  // relative to the player's direction
    // -1 stands for one below the bee's own spdMax, which is read once the bee exists.
    double spd;
    bool charging;
  };
  const std::vector<Case> cases = {
      {"lined up within 10 and slow: charges", 5, 6, true},
      {"lined up but near its top speed: does not start", 5, -1, false},
      {"between 10 and 30 off: no charge", 20, 6, false},
      {"off by more than 30 and slow: harmless", 60, 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bee* bee = Make<Bee>(cx, cy);
    bee->StateSet("combat");
    const double t = point_direction(bee->x, bee->y, player->x, player->y);
    bee->direction = t + c.heading;
    bee->spd = c.spd < 0 ? bee->spdMax - 1 : c.spd;
    bee->Step();
    // Danger, the charge sprite and its angle fix of 90 must come together or not at all.
    EXPECT_EQ(bee->canDealDamage, c.charging);
    EXPECT_EQ(bee->sprite_index, sprite_find(c.charging ? "sprite_enemy_bee_charge" : "sprite_enemy_bee_moving"));
    EXPECT_EQ(bee->angleFix, c.charging ? 90 : 0);
    w.destroy(bee, false);
  }

  // A charging bee swung far off line stays dangerous until it has slowed below 10.
  Bee* bee = Make<Bee>(cx, cy);
  bee->StateSet("combat");
  // Set by hand: at 120 off line a step would not start a charge, and here only the end of one is
  // tested.
  bee->canDealDamage = true;
  bee->direction = point_direction(bee->x, bee->y, player->x, player->y) + 120;
  bee->spd = 10.2;
  bee->Step();
  EXPECT_TRUE(bee->canDealDamage) << "eased to 10.15: still charging";
  bee->spd = 10.03;
  bee->Step();
  EXPECT_FALSE(bee->canDealDamage) << "eased below 10: harmless again";
  EXPECT_EQ(bee->sprite_index, sprite_find("sprite_enemy_bee_moving"));

  // Shot once: half its speed, 4 of 5 health.
  Bee* shot = Make<Bee>(cx, cy + 200);
  shot->spd = 12;
  // A bee serves as the striker; its damage of 1 is what takes the other's health from 5 to 4.
  Object* striker = Make<Bee>(cx + 400, cy + 300);
  PropSet(striker, PROP_DAMAGE, 1);
  ObjectHitByProjectile(*shot, *striker);
  EXPECT_DOUBLE_EQ(shot->spd, 6);
  EXPECT_EQ(Prop(shot, PROP_HP), 4);

  // In combat for more than 900 units of state time it goes, with its bits.
  Bee* old = Make<Bee>(cx - 200, cy);
  old->StateSet("combat");
  // Set just past the limit, in place of running more than 900 frames.
  old->stateTime = 901;
  old->Step();
  EXPECT_FALSE(old->alive());
}

}  // namespace
