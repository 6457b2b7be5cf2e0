/*
 * Checks the player's life cycle and the bookkeeping of a run around it: spawning, destruction,
 * distance, walls, queued item switches, the shield and the jet. The fixture leaves the game
 * waiting; Spawn restarts the run and returns its player, so calling it again inside a test gives
 * a fresh run. Tests then set fields by hand, change state or let frames run, and read the results
 * from the player, the Game object, the properties and the statistics.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/mixer.h"
#include "foundation/stats.h"
#include "gameplay/collision/hitbox.h"
#include "gameplay/items/properties.h"
#include "gameplay/player/player.h"
#include "gameplay/player/track_ball.h"
#include "gameplay/run/game.h"
#include "gameplay/run/set_spawner.h"
#include "gameplay/run/time_scale.h"
#include "support/world_fixture.h"

namespace {

class PlayerTest : public GameTest {
 protected:
  void SetUp() override {
    StartGame();
    ClearField(GAME_WAITING);
  }
  // A run as the last title page starts it.
  Player& Spawn() {
    GameRestart();
    GameStateSet("running");
    Player* p = w.first<Player>();
    p->bodyWiggle = 0;  // no bob: positions come out exact
    return *p;
  }
  Game& g() { return the<Game>(); }
};

TEST_F(PlayerTest, ASpawnStartsTheRunsFieldsAndItsCompanions) {
  g().dist = 999;
  g().shopsSpawned = 4;
  const double base = g().yOffset;
  Player& p = Spawn();
  EXPECT_EQ(p.x, 600);
  EXPECT_EQ(p.y, -1024);
  EXPECT_EQ(g().yStart, -1024);
  EXPECT_EQ(g().dist, 0);
  EXPECT_EQ(g().shopsSpawned, 0);
  EXPECT_EQ(g().yOffset, base + 2560);
  EXPECT_EQ(g().difficulty, 1);  // the first update lands on the one difficulty in play
  EXPECT_EQ(Prop(&p, PROP_HP), 3);
  EXPECT_EQ(Prop(&p, PROP_MAX_HP), 3);
  EXPECT_EQ(p.depth, -20);
  const auto* head = w.get<Hitbox>(p.hitbox);
  const auto* ahead = w.get<TrackBall>(p.tracker);
  ASSERT_NE(head, nullptr);
  ASSERT_NE(ahead, nullptr);
  EXPECT_EQ(head->owner, p.handle());
  EXPECT_EQ(head->depth, -9999);
  EXPECT_EQ(the<Camera>().track.instance, p.tracker);
  // The stick-release sound and the jet's idle loop at half volume.
  std::vector<std::pair<int, double>> queued;
  // Slots in sfx can be empty. Id and volume are paired so that the finds below fail if either
  // differs.
  for (const auto& q : the<Mixer>().sfx)
    if (q) queued.push_back({q->id, q->volume});
  EXPECT_NE(std::find(queued.begin(), queued.end(), std::make_pair(sound_stick_release, 1.0)), queued.end());
  EXPECT_NE(std::find(queued.begin(), queued.end(), std::make_pair(sound_jet_idle, 0.5)), queued.end());
}

TEST_F(PlayerTest, TestPlayMovesNoBaseLine) {
  GameStateSet("test");
  const double base = g().yOffset;
  SpawnPlayer(600, -1536);
  EXPECT_EQ(g().yOffset, base);
}

TEST_F(PlayerTest, DestroyingThePlayerTakesItsCompanionsAndTheTargetsOnIt) {
  Player& p = Spawn();
  Object* enemy = w.create<Object>(0, 0);
  enemy->target = p.handle();
  // The handles are copied first because p dangles once the player is destroyed.
  const Handle head = p.hitbox, ahead = p.tracker;
  w.destroy(&p);
  EXPECT_FALSE(w.exists(head));
  EXPECT_FALSE(w.exists(ahead));
  EXPECT_EQ(enemy->target, noone);
}

// dist is the largest distance from the start at -1024, up or down, and the statistic is dist /
// 200 rounded: 1100 / 200 = 5.5 gives 6. yGame stays 2880 above the highest point reached.
TEST_F(PlayerTest, DistanceSpawnLineAndTheDistStatistic) {
  Player& p = Spawn();
  struct Step {
    double y;  // where the player stands at the frame's start
    double dist, stat, yGame;
  };
  // From -1024 up 1000, back down, up again, then down near the floor.
  const std::vector<Step> steps = {
      {-2024, 1000, 5, -2024 - 2880},
      {-1524, 1000, 5, -2024 - 2880},  // falling back changes neither
      {-2124, 1100, 6, -2124 - 2880},  // 5.5 rounds up
      {-100, 1100, 6, -2124 - 2880},   // 924 below the start: less than the best
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.y);
    p.y = s.y;
    RunFrames(1);
    EXPECT_EQ(g().dist, s.dist);
    EXPECT_EQ(Stat("dist"), s.stat);
    EXPECT_EQ(g().strDist, std::to_string(int(s.stat)));
    EXPECT_EQ(g().yGame, s.yGame);
  }
  p.y = 300;
  RunFrames(1);
  EXPECT_EQ(p.y, 0) << "never below world line 0";

  // Below the start counts too: a run that only falls.
  Player& q = Spawn();
  // The new run starts from dist 0; in the run before, 900 would be hidden by the 1100 already
  // reached.
  q.y = -1024 + 900;
  RunFrames(1);
  EXPECT_EQ(g().dist, 900);
}

TEST_F(PlayerTest, ADummyKeepsOutOfTheRunsBookkeeping) {
  Spawn();
  RunFrames(1);
  // Were the dummy counted, its y would raise dist to 3976 and move yGame up to -7880.
  auto* card = w.create<Player>(600, -5000);
  card->isDummy = true;
  const double yGame = g().yGame;
  RunFrames(1);
  EXPECT_EQ(g().yGame, yGame);
  EXPECT_EQ(g().dist, 0);
}

TEST_F(PlayerTest, AHitStopHoldsTheWholeEndStep) {
  Player& p = Spawn();
  p.x = -50;  // beyond the left wall
  p.nextItem = "itemHandsDown";
  // One frame from firing, so even a single step that slipped through the freeze would show.
  p.nextItemDelay = 1;
  p.shieldTimer = 10;
  GameFreeze(0, 0);
  RunFrames(5);
  EXPECT_EQ(p.x, -50);
  EXPECT_EQ(p.nextItemDelay, 1);
  EXPECT_EQ(p.shieldTimer, 10);
  GameUnfreeze();
  RunFrames(1);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.nextItemDelay, 0);
  EXPECT_EQ(p.shieldTimer, 9);
}

TEST_F(PlayerTest, GrindingAlongAWallCancelsTheDashAndThenBrakes) {
  Player& p = Spawn();
  p.x = 0;
  p.xSpd = -3;
  p.xStickRatio = -0.2;
  p.yStickRatio = -0.98;
  p.stickValue = 1;
  for (int f = 1; f <= 70; f++) {
    RunFrames(1);
    ASSERT_EQ(p.atTheWall, -1) << f;
    ASSERT_EQ(p.x, 0);
    ASSERT_EQ(p.wallGrindTime, f);
    // Earlier frames are left unchecked, since the dash count may run briefly before the wall
    // cancels it.
    if (f > 11) {
      ASSERT_EQ(p.timeAtMaxSpeed, 0) << f;
    }
    // Past 61 frames the upward speed must be under 90% of what this stick asks for: 14 * 0.98 =
    // 13.72, so below about 12.35. Up is negative, hence the minus.
    if (f > 61) {
      ASSERT_LT(-p.ySpd, 14 * 0.98 * 0.9) << f;
    }
  }
  EXPECT_EQ(p.nextDir + p.dir, 2) << "it turns away from the wall";
  p.xStickRatio = 0.5;
  RunFrames(5);
  EXPECT_EQ(p.atTheWall, 0);
  EXPECT_EQ(p.wallGrindTime, 0);
}

TEST_F(PlayerTest, TheQueuedSwitchDrinksWhatIsHeldFirstAndFiresOnce) {
  struct Case {
    const char* held;
    double hp, maxHp, drinks, mod10;
  };
  // The rows start at 2 hit points of 3: itemMaxHealth raises the maximum by 1 and fills up to 4,
  // itemHealth brings 2 to 3 and counts as a drink, the weapon changes nothing. A zero after a row
  // that raised the same value relies on Spawn resetting it.
  for (const Case c : {Case{"itemMaxHealth", 4, 4, 0, 1}, Case{"itemHealth", 3, 3, 1, 0},
                       Case{"wpnBlaster", 2, 3, 0, 0}}) {
    SCOPED_TRACE(c.held);
    Player& p = Spawn();
    PropSet(&p, PROP_HP, 2);
    p.itemId = c.held;
    p.nextItem = "itemHandsDown";
    p.nextItemDelay = 2;
    RunFrames(1);
    EXPECT_EQ(Prop(&p, PROP_HP), 2);
    RunFrames(1);
    EXPECT_EQ(Prop(&p, PROP_HP), c.hp);
    EXPECT_EQ(Prop(&p, PROP_MAX_HP), c.maxHp);
    EXPECT_EQ(Stat("drinks"), c.drinks);
    EXPECT_EQ(Mod(10), c.mod10);
    RunFrames(5);
    EXPECT_EQ(Prop(&p, PROP_HP), c.hp) << "fires on the one frame its delay runs out";
  }
}

TEST_F(PlayerTest, ADeadPlayerTakesNoQueuedSwitch) {
  Player& p = Spawn();
  p.dead = true;
  p.itemId = "itemHealth";
  p.nextItem = "itemHandsDown";
  p.nextItemDelay = 1;
  RunFrames(1);
  EXPECT_EQ(Stat("drinks"), 0);
}

TEST_F(PlayerTest, TheShieldRisesOnEnteringCombatWithTheBuffAndOffCooldown) {
  Player& p = Spawn();
  p.StateSet("combat");
  EXPECT_EQ(p.shieldTimer, 0) << "no buff";
  p.StateSet("idle");
  PlayerAddBuff(&p, std::make_shared<Buff>(BUFF_SHIELD, 0));
  p.StateSet("combat");
  EXPECT_EQ(p.shieldTimer, 120);
  EXPECT_EQ(p.shieldCooldown, 600);
  p.StateSet("idle");
  p.shieldTimer = 0;
  // No frame has run since the cooldown was set to 600, so it still blocks the shield. The timer
  // was cleared by hand to make a new rise visible.
  p.StateSet("combat");
  EXPECT_EQ(p.shieldTimer, 0) << "cooling down";
}

TEST_F(PlayerTest, JetParticlesFollowTheScaledLifeTime) {
  Player& p = Spawn();
  RunFrames(10);
  const double smoke = p.nextSmoke;
  g().spd = 0.5;
  // Set along with spd so that the scale holds at 0.5: 8 frames then give 8 * 0.5 = 4.
  g().targetSpd = 0.5;
  RunFrames(8);  // 4 frames of game time: two smoke puffs, 2 apart
  EXPECT_EQ(p.nextSmoke, smoke + 4);
}

}  // namespace
