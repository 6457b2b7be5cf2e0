#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/world/hooks.h"
#include "gameplay/world/object.h"
#include "gameplay/world/rocks.h"
#include "support/world_fixture.h"

namespace {

TEST_F(WorldObjectTest, NewObjectSitsOutItsFirstEndStep) {
  Object* o = w.create<Object>(600, 500);
  o->spd = 5;
  o->direction = 0;
  o->angleSpd = 3;
  EXPECT_EQ(o->depth, -5);
  RunFrames(1);
  EXPECT_EQ(o->x, 600);
  EXPECT_EQ(o->angle, 0);
  EXPECT_EQ(o->freezeFor, 0);
  RunFrames(1);
  EXPECT_DOUBLE_EQ(o->x, 605);
  EXPECT_DOUBLE_EQ(o->angle, 3);
}

// Which clocks follow the time scale and which count real frames.
TEST_F(WorldObjectTest, TimersByTimeScale) {
  for (double s : {0.0, 0.5, 1.0}) {
    SetSpd(s);
    Object* o = Thawed(600, 500);
    o->god = 5;
    o->destroyIn = 0;
    o->ignoreFor = o->ignoreCol = o->noControlFor = o->bounceDelay = o->turnDelay = 4;
    o->spd = 2;
    o->direction = 90;
    o->angleSpd = 1;
    o->scaleBump = 0.5;
    o->stateTime = 0;
    RunFrames(2);
    SCOPED_TRACE(s);
    // Real frames.
    EXPECT_EQ(o->ignoreFor, 2);
    EXPECT_EQ(o->ignoreCol, 2);
    EXPECT_EQ(o->noControlFor, 2);
    EXPECT_EQ(o->bounceDelay, 2);
    EXPECT_EQ(o->turnDelay, 2);
    EXPECT_EQ(o->lifeStep, 2);
    // Scaled.
    EXPECT_DOUBLE_EQ(o->god, 5 - 2 * s);
    EXPECT_DOUBLE_EQ(o->lifeTime, 2 * s);
    EXPECT_DOUBLE_EQ(o->stateTime, 2 * s);
    EXPECT_DOUBLE_EQ(o->angle, 2 * s);
    EXPECT_DOUBLE_EQ(o->y, 500 - 4 * s);
    EXPECT_DOUBLE_EQ(o->scaleBump, 0.5 - 0.1 * s);
    w.destroy(o);
  }
}

TEST_F(WorldObjectTest, DeferredDestructionCountsRealFramesEvenWhenFrozen) {
  SetSpd(0);
  Object* o = Thawed(600, 500);
  const Handle h = o->handle();
  ObjectDestroy(*o, 3);
  EXPECT_FALSE(o->active);
  RunFrames(2);
  EXPECT_TRUE(w.exists(h));
  RunFrames(1);
  EXPECT_FALSE(w.exists(h));
}

TEST_F(WorldObjectTest, RollTurnsTheDrawnAngleThenTheObjectKeepsSpinning) {
  Object* rock = Thawed(600, 500);
  Player* player = w.create<Player>(600, 800);
  player->freezeFor = 0;
  for (Object* o : {rock, static_cast<Object*>(player)}) {
    o->rollDist = 360;
    o->rollSpeed = 10;
  }
  std::vector<double> rockAngles, playerAngles;
  for (int i = 0; i < 40; i++) {
    RunFrames(1);
    rockAngles.push_back(rock->finalAngle);
    playerAngles.push_back(player->finalAngle);
  }
  // 36 frames of roll: 10 from the roll and 10 from the angle for the rock, the roll alone for the player.
  EXPECT_DOUBLE_EQ(rockAngles[35], 36 * 20);
  EXPECT_DOUBLE_EQ(playerAngles[35], 360);
  // Then the roll (360, the same heading as 0) drops to 0 at once; the rock keeps turning by 10.
  EXPECT_DOUBLE_EQ(rock->roll, 0);
  EXPECT_DOUBLE_EQ(rockAngles[36], 370);
  EXPECT_DOUBLE_EQ(rockAngles[39], 400);
  EXPECT_DOUBLE_EQ(playerAngles[36], 0);
  EXPECT_DOUBLE_EQ(playerAngles[39], 0);

  // A roll left at 90 eases back by 5 a frame.
  rock->rollSpeed = 0;
  rock->roll = 90;
  RunFrames(2);
  EXPECT_DOUBLE_EQ(rock->roll, 80);
}

TEST_F(WorldObjectTest, SideBounce) {
  struct Case {
    const char* name;
    double x, direction, wallBounciness, bounceDelay;
    double expectX, expectDirection, expectSpd;
    bool bounced;
  };
  const std::vector<Case> cases = {
      // Radius 60 at x -5 heading left: out (-65 < -40), pulled 20 % toward 30, turned and slowed.
      {"left side, heading into it", -5, 180, 0.7, 0, 2, 0, 2.8, true},
      {"left side, already heading away", -5, 20, 0.7, 0, 2, 20, 2.8, true},
      {"pulled but not bounced while the delay runs", -5, 180, 0.7, 3, 2, 180, 4, false},
      {"no bounce at all with bounciness 0", -5, 180, 0, 0, -5, 180, 4, false},
      // Out on the right: pulled toward 1200 + 40 - 60 - 10.
      {"right side, heading into it", 1205, 10, 0.7, 0, 1198, 170, 2.8, true},
      {"inside: nothing", 600, 180, 0.7, 0, 600, 180, 4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Object* o = Thawed(c.x, 500);
    o->onLeftSide = c.x < 300;
    o->radius = 60;
    o->direction = c.direction;
    o->kbDir = c.direction;
    o->kbSpd = 1;
    o->spd = 4;
    o->wallBounciness = c.wallBounciness;
    o->bounceDelay = c.bounceDelay;
    ObjectCheckBounds(*o);
    EXPECT_DOUBLE_EQ(o->x, c.expectX);
    EXPECT_DOUBLE_EQ(o->direction, c.expectDirection);
    EXPECT_DOUBLE_EQ(o->spd, c.expectSpd);
    EXPECT_EQ(o->freezeFor, c.bounced ? 2 : 0);
    EXPECT_DOUBLE_EQ(o->kbDir, c.bounced ? 180 - c.direction : c.direction);
    EXPECT_DOUBLE_EQ(o->kbSpd, c.bounced ? 0.7 : 1);
    EXPECT_EQ(o->bounceDelay, c.bounced ? 10 : c.bounceDelay);
    w.destroy(o);
  }
  // A frozen object (freezeFor not exactly 0) is left alone, and so is one placed in the editor.
  Object* frozen = Thawed(-5, 500);
  frozen->onLeftSide = true;
  frozen->radius = 60;
  frozen->freezeFor = 0.5;
  Object* edited = Thawed(-5, 500);
  edited->onLeftSide = true;
  edited->radius = 60;
  edited->inEdit = true;
  ObjectCheckBounds(*frozen);
  ObjectCheckBounds(*edited);
  EXPECT_EQ(frozen->x, -5);
  EXPECT_EQ(edited->x, -5);
}

TEST_F(WorldObjectTest, SideCountsFromTheQuarterLine) {
  const std::vector<std::pair<double, bool>> cases = {{299, false}, {301, true}, {599, true}, {900, true}};
  for (auto [x, right] : cases) {
    Object* o = Thawed(x, 500);
    o->EndStep();
    EXPECT_EQ(o->onRightSide, right) << x;
    EXPECT_EQ(o->onLeftSide, !right) << x;
  }
}

TEST_F(WorldObjectTest, DespawnsOnlyBeyond3072BelowTheViewAfter120FramesOfLife) {
  const double bottom = w.view.y + w.view.h;
  struct Case {
    double below, lifeTime;
    bool player, despawns;
  };
  const std::vector<Case> cases = {
      {3072, 200, false, false}, {3073, 200, false, true}, {3073, 119, false, false}, {3073, 200, true, false}};
  for (const auto& c : cases) {
    Object* o = c.player ? w.create<Player>(600, bottom + c.below) : Thawed(600, bottom + c.below);
    o->lifeTime = c.lifeTime;
    ObjectCheckBounds(*o);
    EXPECT_EQ(o->despawning, c.despawns) << c.below << " " << c.lifeTime;
    EXPECT_EQ(o->destroyIn, c.despawns ? 5 : 0);
    w.destroy(o);
  }
  Object* o = Thawed(600, bottom + 4000);
  o->lifeTime = 500;
  const Handle h = o->handle();
  RunFrames(5);
  EXPECT_TRUE(w.exists(h));
  RunFrames(1);
  EXPECT_FALSE(w.exists(h));
}

TEST_F(WorldObjectTest, OnScreenFlags) {
  const double top = w.view.y, bottom = w.view.y + w.view.h;
  Object* in = Thawed(600, top + 10);
  Object* near = Thawed(600, bottom + 100);
  Object* far = Thawed(600, top - 200);
  for (Object* o : {in, near, far}) ObjectCheckBounds(*o);
  EXPECT_TRUE(in->isOnScreen && in->inView && in->inGameBox);
  EXPECT_FALSE(near->isOnScreen);
  EXPECT_TRUE(near->inGameBox);
  EXPECT_FALSE(far->inGameBox);
}

TEST_F(WorldObjectTest, HookedObjectFollowsItsHost) {
  Object* host = Thawed(600, 500);
  host->ID = "rock";
  host->sid = 7;
  host->angle = 30;
  host->scale = 1.5;
  host->scaleBump = 0.5;
  host->scaleBumpDecay = 0;
  host->size = 3;  // the set record's size does not stretch the arm
  host->hooks.push_back(std::make_shared<Hook>("slime", 100, 60, -10, -30));
  Object* guest = Thawed(0, 0);
  guest->ID = "slime";
  guest->spd = 3;  // own motion still happens on top of following
  guest->direction = 0;
  HookObjectTo(*guest, host);
  EXPECT_EQ(guest->hookId, 7);
  EXPECT_EQ(host->hooks[0]->obj, guest->handle());

  RunFrames(1);
  const double len = 100 * 2.0;
  // Host angle 30 + slot angle 60: straight up.
  EXPECT_NEAR(guest->x, 600 + 3, 1e-9);
  EXPECT_NEAR(guest->y, 500 - len, 1e-9);
  EXPECT_EQ(guest->depth, host->depth - 10);
  EXPECT_DOUBLE_EQ(guest->finalAngle, 30 - 30);

  host->x += 50;
  RunFrames(1);
  EXPECT_NEAR(guest->x, 650 + 3, 1e-9);

  // Destroying the host lets go of the guest but leaves its slot record and host number for a re-hook.
  w.destroy(host);
  EXPECT_EQ(guest->hookedTo, noone);
  EXPECT_EQ(guest->hookId, 7);
  EXPECT_TRUE(guest->hook);
}

TEST_F(WorldObjectTest, GuestOfAHostThatLeftWithoutReleasingIt) {
  // Gem rocks, mines, hives, bees, rocket aliens, loose items and shops do not release what hangs on them.
  Object* host = w.create<GemRock>(600, 500);
  Object* guest = Thawed(600, 400);
  guest->hookedTo = host->handle();  // as HookObjectTo leaves it
  guest->hook = std::make_shared<Hook>("slime");
  w.destroy(host);
  guest->spd = 2;
  guest->direction = 0;
  guest->rollDist = 90;
  guest->rollSpeed = 10;
  guest->x = -500;  // far out on the left
  RunFrames(1);
  EXPECT_NE(guest->hookedTo, noone);
  EXPECT_DOUBLE_EQ(guest->x, -498);  // its own motion only: no pull-back, no bounce
  EXPECT_EQ(guest->roll, 0);
  EXPECT_EQ(guest->rollDist, 90);
}

TEST_F(WorldObjectTest, DrawnTransformFollowsScaleFacingSquishAndAngles) {
  Object* o = Thawed(600, 500);
  o->scale = 2;
  o->size = 1.5;
  o->scaleBump = 0.5;
  o->scaleBumpDecay = 0;
  o->dir = -1;
  o->squish = 0.5;
  o->squishScale = 0.2;
  o->angle = 20;
  o->angleFix = 5;
  RunFrames(1);
  EXPECT_DOUBLE_EQ(o->scaleFinal, 3.5);
  EXPECT_DOUBLE_EQ(o->image_xscale, -3.5 + 0.1);
  EXPECT_DOUBLE_EQ(o->image_yscale, 3.5 - 0.1);
  EXPECT_DOUBLE_EQ(o->image_angle, 25);
  // The same transform is available before any end step.
  Object* fresh = w.create<Object>(0, 0);
  fresh->dir = -1;
  fresh->size = 2;
  fresh->angle = 40;
  ObjectSyncDrawn(*fresh);
  EXPECT_EQ(fresh->image_xscale, -2);
  EXPECT_EQ(fresh->image_angle, 40);
}

}  // namespace
