/*
 * Checks how the player's steering, aiming, cover and in-run keys answer to input. The fixture
 * starts a run with one player; a test then writes that player's fields or the key states in
 * w.input and reads the outcome. Some tests call PlayerControls, PlayerUpdateTarget or
 * PlayerCheckCover directly to see a single step, while others use RunFrames so that movement,
 * pausing and key presses pass through whole frames. Inputs and fields last until changed, so
 * loops over cases reset what the case before left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/world.h"
#include "foundation/settings.h"
#include "foundation/thumbstick.h"
#include "gameplay/items/properties.h"
#include "gameplay/player/held_items.h"
#include "gameplay/player/player.h"
#include "gameplay/player/player_controls.h"
#include "gameplay/player/track_ball.h"
#include "gameplay/run/game.h"
#include "gameplay/world/rocks.h"
#include "support/world_fixture.h"

namespace {

// A run in progress with a player high above the floor and no thumbstick, so the test owns the stick fields.
class ControlsTest : public GameTest {
 protected:
  void SetUp() override {
    w.input.SetGamepadConnected(0, true);  // found at start, as the key table's "any" scheme wants
    StartGame();
    ClearField(GAME_RUNNING);
    p = w.create<Player>(600, -3000);
    p->bodyWiggle = 0;  // no bob: positions come out exact
  }
  void Keys(std::initializer_list<const char*> names, bool down) {
    for (const char* n : names) w.input.SetKey(n, down);
  }
  void Stick(double xr, double yr, double value) {
    p->xStickRatio = xr;
    p->yStickRatio = yr;
    p->stickValue = value;
  }
  Player* p = nullptr;
};

// Stick and keys add up, and the sum is capped at the top speed. Half stick down with the Down key
// gives 0.5 * 14 + 1 = 8; full stick with a key along it would give 15 and stays at 14. The boost
// lifts the cap to 14 * 1.3 = 18.2.
TEST_F(ControlsTest, TargetVelocityFromStickKeysAndBoost) {
  struct Case {
    const char* name;
    double xr, yr;
    std::vector<const char*> keys;
    bool boosted;
    double tx, ty;
  };
  const std::vector<Case> cases = {
      {"stick at rest, no key", 0, 0, {}, false, 0, 0},
      {"one key alone", 0, 0, {"Right"}, false, 1, 0},
      {"a diagonal pair of keys", 0, 0, {"Left", "Up"}, false, -1, -1},
      {"WASD counts", 0, 0, {"S", "D"}, false, 1, 1},
      {"opposite keys cancel", 0, 0, {"Left", "D"}, false, 0, 0},
      {"full stick", 1, 0, {}, false, 14, 0},
      {"full stick up", 0, -1, {}, false, 0, -14},
      {"a key never lifts past the top speed", 1, 0, {"Right"}, false, 14, 0},
      {"a key against the stick", 1, 0, {"Left"}, false, 13, 0},
      {"half stick and a key", 0, 0.5, {"Down"}, false, 0, 8},
      {"boosted full stick", 0, -1, {}, true, 0, -14 * 1.3},
      {"boosted, a key stays inside the boosted top", 0, -1, {"Up"}, true, 0, -14 * 1.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stick(c.xr, c.yr, std::hypot(c.xr, c.yr));
    p->jetBoostActive = c.boosted;
    p->jetBoost = c.boosted ? p->jetBoostSpeed : 1;
    // Keys stay down until released. Without this the Right of an earlier row would cancel the
    // Left of the diagonal row and leave 0, -1 instead of -1, -1.
    Keys({"Left", "Right", "Up", "Down", "W", "A", "S", "D"}, false);
    for (const char* k : c.keys) w.input.SetKey(k, true);
    PlayerControls(*p);
    EXPECT_NEAR(p->txSpd, c.tx, 1e-9);
    EXPECT_NEAR(p->tySpd, c.ty, 1e-9);
  }
}

TEST_F(ControlsTest, TheGamepadPadSteersLikeTheKeys) {
  w.input.SetGamepadButton(0, gp_padu, true);
  w.input.SetGamepadButton(0, gp_padr, true);
  PlayerControls(*p);
  EXPECT_EQ(p->txSpd, 1);
  EXPECT_EQ(p->tySpd, -1);
}

TEST_F(ControlsTest, KeysAloneFlyOneUnitAFrameAndTheStickFourteen) {
  Keys({"Up"}, true);
  RunFrames(3);  // the velocity steps 1 a frame toward its target of 1
  double y0 = p->y;
  RunFrames(10);
  EXPECT_NEAR(p->y - y0, -10, 1e-9);
  Keys({"Up"}, false);

  Stick(1, 0, 1);
  // Leaves room to the right: the ramp covers about 1 + 2 + ... + 14 = 105, and six more frames
  // cover 84.
  p->x = 100;
  RunFrames(20);  // 14 frames to reach the top speed
  const double x0 = p->x;
  RunFrames(5);
  EXPECT_NEAR(p->x - x0, 70, 1e-9);
  EXPECT_NEAR(p->xSpd, 14, 1e-9);
}

TEST_F(ControlsTest, AKeyFrameHoldsTheStickForFiveFrames) {
  Thumbstick* t = w.create<Thumbstick>(0, 0);
  w.input.SetKey("D", true);
  RunFrames(1);
  w.input.SetKey("D", false);
  EXPECT_EQ(t->ignoreFor, 5 - 1);  // the stick's own step counted one of them off already
}

TEST_F(ControlsTest, TheBoostLightsAfterOneHundredFramesOfFullStickDash) {
  Stick(0, -1, 1);
  int frames = 0;
  for (;;) {
    RunFrames(1);
    frames++;
    // Frame 8 is the first to count, so the count reaches 101 on frame 108. The loop leaves before
    // the check below, because the flag may already be up on that frame.
    if (p->timeAtMaxSpeed > 100) break;
    ASSERT_FALSE(p->jetBoostActive) << "frame " << frames;
  }
  // Half the top speed takes 7 frames and the moved distance one more; then 101 frames of dash.
  EXPECT_EQ(frames, 8 + 100);
  if (!p->jetBoostActive) RunFrames(1);  // the flag changes when a jet particle is due
  EXPECT_TRUE(p->jetBoostActive);
  RunFrames(12);
  EXPECT_NEAR(p->jetBoost, 1.3, 1e-9);
  EXPECT_NEAR(p->tySpd, -14 * 1.3, 1e-9);

  // Letting go of full deflection ends it; the boost eases back to 1 over 12 frames.
  p->stickValue = 0.99;
  // The ratios still point fully up, so stickValue alone has to clear the count. Three frames give
  // the next jet particle time to fall due, which is when the flag changes.
  RunFrames(3);
  EXPECT_EQ(p->timeAtMaxSpeed, 0);
  EXPECT_FALSE(p->jetBoostActive);
  RunFrames(12);
  EXPECT_EQ(p->jetBoost, 1);
}

TEST_F(ControlsTest, NoDashCountOutsideTheIdleState) {
  Stick(0, -1, 1);
  p->StateSet("combat");
  RunFrames(150);
  EXPECT_EQ(p->timeAtMaxSpeed, 0);
  EXPECT_FALSE(p->jetBoostActive);
}

TEST_F(ControlsTest, KnockbackFramesKeepTheVelocityAndGiveNoOwnMove) {
  Stick(1, 0, 1);
  p->xSpd = 5;
  p->noControlFor = 3;
  const double x0 = p->x;
  // A normal step would take xSpd from 5 to 6, toward the stick's 14. While noControlFor runs, the
  // knockback speed has to survive and the call itself must not shift x.
  PlayerControls(*p);
  EXPECT_EQ(p->xSpd, 5);
  EXPECT_EQ(p->x, x0);
}

TEST_F(ControlsTest, PushingASolidSlowsByItsWeightForFifteenFrames) {
  struct Case {
    double weight, factor;
  };
  // The rows fit a factor of 1 - weight / 10 that stops at 0.5: weight 2 gives 0.8, and 9 would
  // give 0.1 but slows no more than 5 does.
  for (const Case c : {Case{5, 0.5}, Case{9, 0.5}, Case{2, 0.8}, Case{0, 1}}) {
    SCOPED_TRACE(c.weight);
    Stick(1, 0, 1);
    p->xSpd = 0;
    p->pushes = p->hitbox;  // any instance stands for the solid
    p->pushExpire = 15;
    p->pushesWeight = c.weight;
    PlayerControls(*p);
    EXPECT_NEAR(p->xSpd, 1, 1e-9) << "one step of accel, well under the slowed target";
    p->xSpd = 14;
    PlayerControls(*p);
    // Slowing is gradual too: for weight 5 the target drops to 7, yet one step only brings 14 down
    // to 13. Weight 0 leaves the speed at 14.
    EXPECT_NEAR(p->xSpd, std::max(13.0, 14 * c.factor), 1e-9);
    // With the two calls above this makes 22. The push uses up 15 of them, and the 7 left are just
    // enough to climb from 7 back to 14 at 1 a step.
    for (int i = 0; i < 20; i++) PlayerControls(*p);
    EXPECT_EQ(p->pushes, noone);
    EXPECT_EQ(p->pushExpire, 0);
    EXPECT_NEAR(p->xSpd, 14, 1e-9) << "full speed once the push ran out";
  }
}

TEST_F(ControlsTest, TheCameraLeadsAlongTheMotion) {
  Stick(0, -1, 1);
  RunFrames(30);
  const TrackBall* t = w.get<TrackBall>(p->tracker);
  ASSERT_NE(t, nullptr);
  // At full speed up: the tracker's 600 ahead, stretched by 1.1 along the shaft, nothing across.
  EXPECT_NEAR(t->tx, p->x, 1e-6);
  EXPECT_NEAR(t->ty, p->y - 660, 1e-6);
  // The point eases 0.04 of the way each step.
  const double before = t->y;
  RunFrames(1);
  EXPECT_NEAR(t->y - before, (t->ty - before) * 0.04, 1e-6);
}

TEST_F(ControlsTest, ThePauseHoldsTheLookAheadPointStill) {
  TrackBall* t = w.get<TrackBall>(p->tracker);
  t->y = p->y - 500;
  GamePause();
  RunFrames(10);
  EXPECT_EQ(t->y, p->y - 500);
  // GamePause toggles, so this second call resumes. The player is at rest, so the point eases
  // toward it: 0.04 of 500 is 20, which leaves 480.
  GamePause();
  RunFrames(1);
  EXPECT_NEAR(t->y, p->y - 500 * 0.96, 1e-6);
}

TEST_F(ControlsTest, TheHeadTurnsAtMostFortyDegreesTowardATarget) {
  Object* enemy = w.create<Object>(0, 0);
  p->target = enemy->handle();
  p->dir = 1;
  for (double a : {41.0, -41.0, 30.0}) {
    // The angle runs from the head point hx, hy to the target's xTarget, yTarget, not between the
    // two x, y positions. It stays signed: -41 must clamp to -40 rather than wrap to 319.
    enemy->xTarget = p->hx + lengthdir_x(500, a);
    enemy->yTarget = p->hy + lengthdir_y(500, a);
    ASSERT_TRUE(PlayerUpdateTarget(*p));
    EXPECT_NEAR(p->lookDir, std::clamp(a, -40.0, 40.0), 1e-9) << a;
  }
  p->target = noone;
  EXPECT_FALSE(PlayerUpdateTarget(*p));
}

TEST_F(ControlsTest, InCombatTheCharacterFacesItsTargetButNotStraightAbove) {
  Object* enemy = w.create<Object>(0, 0);
  p->target = enemy->handle();
  auto* gun = w.create<Weapon>(p->x, p->y);
  p->weapon = gun->handle();
  p->StateSet("combat");
  p->timeSinceDir = 31;
  enemy->x = p->hx - 300;
  PlayerUpdateTarget(*p);
  EXPECT_EQ(p->dir, -1);
  EXPECT_EQ(gun->dirChange, 90) << "the gun may change sides at once";
  enemy->x = p->hx;  // no side to face: the facing stays, the figure never goes flat
  PlayerUpdateTarget(*p);
  EXPECT_EQ(p->dir, -1);
  // Idle leaves dir alone and stores the wanted side in nextDir.
  p->StateSet("idle");
  enemy->x = p->hx + 300;
  PlayerUpdateTarget(*p);
  EXPECT_EQ(p->dir, -1) << "outside combat it only asks to turn";
  EXPECT_EQ(p->nextDir, 1);
}

TEST_F(ControlsTest, ACoverRockFromThePlayersOwnPositionOnGivesItsBonusOnce) {
  auto* rock = w.create<nRock>(p->x, p->y);
  rock->canBeCover = true;
  PropSet(rock, PROP_MAX_HP, 10);
  EXPECT_TRUE(PlayerCheckCover(*p, 90));  // the first probe point is the player's own position
  EXPECT_TRUE(p->isInCover);
  EXPECT_NEAR(rock->coverAlpha, 0.1, 1e-9);
  EXPECT_TRUE(rock->usedAsCover);
  EXPECT_EQ(Prop(rock, PROP_HP), 10) << "no bonus without the buff";

  auto* second = w.create<nRock>(p->x, p->y - 320);
  second->canBeCover = true;
  // The first rock has to leave, or it would be found at the nearest probe point and the second
  // would not be reached.
  rock->x = p->x + 5000;
  PlayerAddBuff(p, std::make_shared<Buff>(BUFF_COVER, 0));
  PropSet(second, PROP_MAX_HP, 10);
  EXPECT_TRUE(PlayerCheckCover(*p, 90));  // 320 along the direction is the last probe point
  EXPECT_EQ(Prop(second, PROP_HP), 35);
  PlayerCheckCover(*p, 90);
  EXPECT_EQ(Prop(second, PROP_HP), 35) << "a rock gives its bonus the first time only";

  // 270 points down, away from the second rock, and no rock is left at the player's own position,
  // so the cover flag has to drop again.
  EXPECT_FALSE(PlayerCheckCover(*p, 270));
  EXPECT_FALSE(p->isInCover);
}

TEST_F(ControlsTest, TheCoverIsTheRockAtTheNearestProbePointAndOfTwoThereTheFirstMade) {
  auto* far = w.create<nRock>(p->x, p->y - 320);  // made first, but holds only the last probe point
  auto* near = w.create<nRock>(p->x, p->y);
  auto* nearLater = w.create<nRock>(p->x, p->y);
  for (nRock* r : {far, near, nearLater}) r->canBeCover = true;
  EXPECT_TRUE(PlayerCheckCover(*p, 90));
  EXPECT_NEAR(near->coverAlpha, 0.1, 1e-9);
  EXPECT_TRUE(near->usedAsCover);
  for (nRock* r : {far, nearLater}) {
    EXPECT_EQ(r->coverAlpha, 0);
    EXPECT_FALSE(r->usedAsCover);
  }
  near->canBeCover = false;  // a rock that cannot be cover is passed over
  EXPECT_TRUE(PlayerCheckCover(*p, 90));
  EXPECT_TRUE(nearLater->usedAsCover);
  EXPECT_FALSE(far->usedAsCover);
}

TEST_F(ControlsTest, TheInRunKeysActOnTheFrameTheyGoDownAndOnlyInARun) {
  auto level = [](const char* key) { return CfgGet(key).get<double>(); };
  const double music = level("music");
  Keys({"M", "N"}, true);
  RunFrames(1);
  EXPECT_EQ(level("music"), 0);
  EXPECT_EQ(level("sound"), 0);
  RunFrames(1);  // still held: no second toggle
  EXPECT_EQ(level("music"), 0);
  Keys({"M", "N"}, false);
  // A frame with the keys up is needed before the next press counts as new. That press then
  // restores the level saved at the top.
  RunFrames(1);
  w.input.SetKey("M", true);
  RunFrames(1);
  EXPECT_EQ(level("music"), music);

  Keys({"M"}, false);
  w.input.SetKey("P", true);
  RunFrames(1);
  EXPECT_TRUE(GameState("paused"));
  w.input.SetKey("M", true);
  RunFrames(1);
  EXPECT_EQ(level("music"), music) << "paused: the in-run keys rest";
}

TEST_F(ControlsTest, TheEndKeyKillsThePlayerUnlessItIsInvulnerable) {
  PropSet(p, PROP_MAX_HP, 3);
  p->god = 30;
  w.input.SetKey("End", true);
  RunFrames(1);
  EXPECT_EQ(Prop(p, PROP_HP), 3);
  w.input.SetKey("End", false);
  p->god = 0;
  RunFrames(1);
  w.input.SetKey("End", true);
  RunFrames(1);
  EXPECT_TRUE(p->dead);
  EXPECT_TRUE(GameState("over"));
}

TEST_F(ControlsTest, ShiftRunsTheGameAtTwentyFramesASecond) {
  w.input.SetKey("Left Shift", true);
  RunFrames(1);
  EXPECT_EQ(w.roomSpeed, 20);
  w.input.SetKey("Left Shift", false);
  RunFrames(1);
  EXPECT_EQ(w.roomSpeed, 60);
}

}  // namespace
