#include <gtest/gtest.h>

#include "engine/math.h"
#include "engine/sprites.h"
#include "engine/world.h"
#include "foundation/stats.h"
#include "foundation/thumbstick.h"
#include "gameplay/collision/hitbox.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "platform/sim/autopilot.h"
#include "support/world_fixture.h"

namespace {

class AutopilotTest : public GameTest {
 protected:
  void SetUp() override { StartGameOnTitle(); }
  // Frames as the headless program runs them with --autopilot.
  void Play(int frames) {
    for (int i = 0; i < frames; i++) {
      pilot.Apply(w);
      RunFrames(1);
      tally.Count(w);
    }
  }
  Autopilot pilot;
  RunTally tally;
};

TEST_F(AutopilotTest, StartsARunAndClimbsWithTheThumbstick) {
  Play(200);
  ASSERT_TRUE(GameState("running"));
  const Thumbstick* stick = w.first<Thumbstick>();
  ASSERT_NE(stick, nullptr) << "made by the camera's start sequence";
  EXPECT_TRUE(stick->isHeld);
  Play(1800);
  const Player* p = w.first<Player>();
  ASSERT_NE(p, nullptr);
  EXPECT_GT(Stat("dist"), 40) << "at least 8000 units up in half a minute";
  EXPECT_GT(tally.blocksPlaced, 5);
  EXPECT_EQ(tally.runsEnded, 0);
}

TEST_F(AutopilotTest, AfterARunEndsItGoesOnToTheNext) {
  Play(300);
  ASSERT_TRUE(GameState("running"));
  const Handle first = w.first<Player>()->handle();
  GameOver();  // as the damage chain ends a run
  Play(1);
  EXPECT_EQ(tally.runsEnded, 1);
  Play(200);
  EXPECT_TRUE(GameState("running"));
  ASSERT_NE(w.first<Player>(), nullptr);
  EXPECT_NE(w.first<Player>()->handle(), first);
  EXPECT_EQ(tally.runsEnded, 1);
}

// A row of rocks above the player with one way through at a side.
class HeadingTest : public AutopilotTest {
 protected:
  void SetUp() override {
    AutopilotTest::SetUp();
    RunFrames(1);  // the playfield's edges
    p = w.create<Player>(600, -5000);
    PlayerHitboxUpdate(*p);  // the head, which the autopilot steers by
  }
  void Row(double from, double to) {
    for (double x = from; x <= to; x += 100) {
      Object* rock = w.create<Object>(x, -5400);
      rock->sprite_index = sprite_find("sprite_rock_round_6");
      ObjectSyncDrawn(*rock);
    }
  }
  Player* p = nullptr;
};

TEST_F(HeadingTest, ClearSkiesGoStraightUp) { EXPECT_NEAR(Autopilot::ChooseHeading(w, *p), 90, 3); }

TEST_F(HeadingTest, ItSteersForTheGapOnTheRight) {
  Row(0, 700);
  EXPECT_GT(lengthdir_x(1, Autopilot::ChooseHeading(w, *p)), 0.7);
}

TEST_F(HeadingTest, ItSteersForTheGapOnTheLeft) {
  Row(500, 1200);
  EXPECT_LT(lengthdir_x(1, Autopilot::ChooseHeading(w, *p)), -0.7);
}

}  // namespace
