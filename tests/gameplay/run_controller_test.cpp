/*
 * Drives the run controller frame by frame and checks the time scale, the state changes, the run
 * statistics, the clearing of the field and the difficulty modifiers. Most tests set a state or
 * start a slow-down, advance the world through Course(), and read the shared Game object, the
 * statistics or the log. Because that state carries over between the cases of a table, loops put
 * it back or set it anew before the next case. A second, smaller fixture covers routines that need
 * no cleared field.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogue/set_records.h"
#include "foundation/camera.h"
#include "foundation/files.h"
#include "foundation/stats.h"
#include "foundation/thumbstick.h"
#include "gameplay/run/game.h"
#include "gameplay/run/time_scale.h"
#include "gameplay/world/object.h"
#include "support/world_fixture.h"

namespace {

class RunControllerTest : public GameTest {
 protected:
  void SetUp() override {
    StartGame();
    ClearField(GAME_WAITING);
  }
  Game& game() { return the<Game>(); }
  // spd after each of `frames` end steps.
  std::vector<double> Course(int frames) {
    // Index i holds the value after i + 1 steps, which is why the checks below look one lower than
    // the step they mean.
    std::vector<double> out;
    for (int i = 0; i < frames; i++) {
      EXPECT_TRUE(w.Frame());
      out.push_back(game().spd);
    }
    return out;
  }
};

TEST_F(RunControllerTest, HitStopHoldsFiveStepsThenEasesUpFromHalf) {
  GameFreeze(5);
  // Steps 1 to 4 stand still and step 5 jumps to 0.5. The remaining half is regained over the next
  // fifty steps, so full speed is first reached at index 54.
  const auto c = Course(60);
  for (int i = 0; i < 4; i++) EXPECT_EQ(c[size_t(i)], 0) << i;
  EXPECT_DOUBLE_EQ(c[4], 0.5);  // the step in which the freeze ends
  EXPECT_LT(c[53], 1);
  EXPECT_DOUBLE_EQ(c[54], 1);  // fifty steps later
  EXPECT_DOUBLE_EQ(c[59], 1);
}

TEST_F(RunControllerTest, TimeScaleCourses) {
  struct Case {
    const char* name;
    std::function<void(RunControllerTest&)> start;
    int frames;
    double expectEnd;
  };
  // 300 steps are enough for a slow-down of 120 to end and ease back to 1, so a value still below
  // 1 at the end means it has no end of its own.
  const std::vector<Case> cases = {
      {"slow to standstill stays there", [](auto&) { GameSlowDown(0, 0); }, 300, 0},
      {"slow-down then back after its duration", [](auto&) { GameSlowDown(0.5, 120); }, 300, 1},
      {"slow-down without duration stays slow", [](auto&) { GameSlowDown(0.5); }, 300, 0.5},
      {"freeze without frames stays frozen", [](auto&) { GameFreeze(); }, 300, 0},
  };
  for (const auto& c : cases) {
    c.start(*this);
    const auto course = Course(c.frames);
    EXPECT_NEAR(course.back(), c.expectEnd, 1e-9) << c.name;
    for (double v : course) EXPECT_TRUE(v >= 0 && v <= 1) << c.name;
    // Ends whatever the case left running, since two of them never recover by themselves. The
    // extra step lets the next case start from normal speed.
    GameUnfreeze();
    Course(1);
  }
  // From 1 to 0 over 100 end steps.
  GameSlowDown(0, 0);
  // The hundredth step is index 99, so index 98 must still be above zero.
  const auto down = Course(101);
  EXPECT_GT(down[98], 0);
  EXPECT_NEAR(down[99], 0, 1e-9);
}

TEST_F(RunControllerTest, UnfreezeCutsASlowDownShortForGood) {
  GameSlowDown(0.5, 120);
  Course(60);
  EXPECT_LT(game().spd, 1);
  GameUnfreeze();
  // 60 + 200 steps reach well past the duration of 120, so a slow-down that was still pending
  // would show up as a value other than 1.
  for (double v : Course(200)) EXPECT_EQ(v, 1);
}

TEST_F(RunControllerTest, StateSessionCallbacksTimeScaleAndThumbstick) {
  auto* stick = w.create<Thumbstick>(0, 0);
  // Drops the messages of the setup, so that the list compared at the end holds only the changes
  // made here.
  ClearLog();
  Camera& cam = the<Camera>();

  GameSlowDown(0.5, 120);
  Course(30);
  GameStateSet("running");
  EXPECT_EQ(game().spd, 1);  // entering "running" ends the slow motion
  EXPECT_EQ(cam.guiScale, cam.guiScaleGame);
  EXPECT_EQ(stick->ignoreFor, 10);
  EXPECT_TRUE(stick->active);

  // Gives the stick a held direction, so that the zeros after resuming prove a reset and not just
  // untouched defaults.
  stick->length = 50, stick->angle = 90, stick->used = true;
  // A slow-down is under way when the pause comes. The pause overrides it with 0, and resuming
  // gives 1 rather than going on towards 0.2.
  GameSlowDown(0.2, 0);
  Course(10);
  GamePause();
  EXPECT_TRUE(GameState("paused"));
  EXPECT_EQ(game().spd, 0);
  EXPECT_FALSE(stick->active);
  EXPECT_EQ(cam.zoomTarget, 1);
  // More frames while paused must not let the unfinished slow-down move the time scale again.
  Course(5);
  EXPECT_EQ(game().spd, 0);

  GameBack();  // Esc resumes
  EXPECT_TRUE(GameState("running"));
  EXPECT_EQ(game().spd, 1);
  EXPECT_TRUE(stick->active);
  EXPECT_EQ(stick->length, 0);
  EXPECT_EQ(stick->angle, 0);
  EXPECT_FALSE(stick->used);

  GameOver();
  EXPECT_TRUE(GameState("over"));
  EXPECT_EQ(cam.guiScale, cam.guiScaleMenu);
  // The game over destroys the stick, so the pointer from the start of the test must not be used
  // from here on.
  EXPECT_EQ(w.count<Thumbstick>(), 0);

  GameRestart();
  GameStateSet("running");
  EXPECT_TRUE(GameState("running"));
  // The restart between "over" and the last "running" adds no entry of its own.
  const std::vector<std::string> expected = {
      "GameStateChanged(): running", "GameStateChanged(): paused", "GameStateChanged(): running",
      "GameStateChanged(): over", "GameStateChanged(): running"};
  std::vector<std::string> changes;
  for (const auto& l : log())
    if (l.rfind("GameStateChanged(): ", 0) == 0) changes.push_back(l);
  EXPECT_EQ(changes, expected);
}

TEST_F(RunControllerTest, PauseTable) {
  struct Case {
    const char* from;
    const char* afterPause;
    const char* afterBack;
  };
  const std::vector<Case> cases = {
      {"running", "paused", "paused"},  // back from "running" pauses too
      {"paused", "running", "running"},
      {"test", "testPaused", "testPaused"},
      {"testPaused", "test", "test"},
      {"waiting", "waiting", "waiting"},
      {"over", "over", "over"},
      {"editor", "editor", "editor"},
  };
  // The starting state is set again before GameBack(), because GamePause() may already have moved
  // on from it. In this table both calls lead to the same state.
  for (const auto& c : cases) {
    GameStateSet(c.from);
    GamePause();
    EXPECT_TRUE(GameState(c.afterPause)) << c.from;
    GameStateSet(c.from);
    GameBack();
    EXPECT_TRUE(GameState(c.afterBack)) << c.from;
  }
}

TEST_F(RunControllerTest, PlayTimeCountsSecondsOnlyWhileRunning) {
  GameRestart();
  GameStateSet("running");
  // 60 steps make one second, so 180 give 3. The same number while paused adds nothing, and 60
  // more after resuming give 4.
  Course(180);
  EXPECT_EQ(Stat("time"), 3);
  GamePause();
  Course(180);
  EXPECT_EQ(Stat("time"), 3);
  // The same call that paused the run now resumes it.
  GamePause();
  Course(60);
  EXPECT_EQ(Stat("time"), 4);
}

TEST_F(RunControllerTest, RunStatisticsAndScore) {
  EXPECT_EQ(Stat("playsStarted"), 1);  // counted by the title pages
  GameRestart();
  EXPECT_EQ(Stat("playsStarted"), 1);  // the run start cleared the record first
  StatSet("dist", 120);
  StatSet("gemsCollected", 7);
  // The score takes the gems collected, not the gems in hand: 120 + 30 * 7 = 330. The separate
  // "gems" value set below only feeds the counter text.
  EXPECT_EQ(ScoreCalculate(), 120 + 30 * 7);
  StatSet("gems", 12);
  GameUpdateStrings();
  EXPECT_EQ(game().strDist, "120");
  EXPECT_EQ(game().strGems, "12");
  GameOver();
  EXPECT_EQ(Stat("score"), 330);
  EXPECT_EQ(Stat("playsEnded"), 1);
  // The game over saved the run, folded into the totals and bests.
  auto saved = JsonLoad("game.txt");
  ASSERT_TRUE(saved);
  // Index 2 holds the finished run, 1 the bests and 0 the lifetime totals.
  EXPECT_EQ((*saved)["stats"][2]["score"], 330);
  EXPECT_EQ((*saved)["stats"][1]["score"], 330);
  EXPECT_EQ((*saved)["stats"][0]["playsEnded"], 1);
}

TEST_F(RunControllerTest, ClearKeepsDummiesAndWhatTheyOwnAndResetsTheCursor) {
  auto* dummy = w.create<Object>(0, 0);
  dummy->isDummy = true;
  auto* owned = w.create<Object>(0, 0);
  owned->owner = dummy->handle();
  auto* plain = w.create<Object>(0, 0);
  // The handle is taken beforehand because the object is gone after GameClear(), when its pointer
  // can no longer be asked for one.
  const Handle plainH = plain->handle();
  // These values differ from the ones expected after the clear, so each check proves a reset.
  // Difficulty is the exception and has to keep its 1.
  game().yNextObstacles = -9000;
  game().obstacleBlocks = 12;
  game().yOffset = 4000;
  game().difficulty = 1;
  GameClear();
  EXPECT_TRUE(w.exists(dummy->handle()));
  EXPECT_TRUE(w.exists(owned->handle()));
  EXPECT_FALSE(w.exists(plainH));
  EXPECT_EQ(game().yNextObstacles, -2048);
  EXPECT_EQ(game().obstacleBlocks, 0);
  EXPECT_EQ(game().yOffset, 0);
  EXPECT_EQ(game().nextMiniboss, 15);
  EXPECT_EQ(game().difficulty, 1);  // survives
  EXPECT_EQ(Mod(9), 2);
}

TEST_F(RunControllerTest, DifficultyUpdateAlwaysLandsOnOne) {
  struct Case {
    int blocks;
    int forced;
    bool takesEffect;
  };
  // The order matters, as each update that takes effect moves the schedule to its block count + 6.
  // Block 0 sets it to 6, so block 3 is too early and block 7 is due. That moves it to 13, yet the
  // forced 4 at block 7 still applies, because a forced value of 0 or more bypasses the schedule.
  const std::vector<Case> cases = {
      {0, 0, true},    // the run start's forced 0
      {3, -1, false},  // before the schedule
      {7, -1, true},   // after it
      {7, 4, true},    // presentation mode's 4
      {9, 2, true},    // the developer keys' values
  };
  game().difficulty = -1;
  for (const auto& c : cases) {
    ModSet(7, 0);
    // -1 serves as a marker: if slot 1 still holds it afterwards, the update did not write the
    // difficulty's modifiers. Slot 7 is written either way.
    ModSet(1, -1);
    game().obstacleBlocks = c.blocks;
    const int nextBefore = game().nextDifficulty;
    GameUpdateDifficulty(c.forced);
    EXPECT_EQ(Mod(7), 15);
    if (c.takesEffect) {
      EXPECT_EQ(game().difficulty, 1) << c.blocks;
      EXPECT_EQ(game().nextDifficulty, c.blocks + 6);
      EXPECT_EQ(Mod(1), 4600);
      EXPECT_DOUBLE_EQ(Mod(2), 1.75);
      EXPECT_EQ(Mod(3), 1);
      EXPECT_EQ(Mod(5), 0);
      EXPECT_EQ(Mod(8), 1);
      EXPECT_EQ(Mod(6), 0);
    } else {
      EXPECT_EQ(game().nextDifficulty, nextBefore);
      EXPECT_EQ(Mod(1), -1);
    }
  }
}

// A write outside the range is dropped and a read gives 0, so callers get no error for a wrong
// slot number.
TEST_F(RunControllerTest, ModifierSlotsOutsideTheArrayAreIgnored) {
  ModSet(-1, 5);
  ModSet(20, 5);
  EXPECT_EQ(Mod(-1), 0);
  EXPECT_EQ(Mod(20), 0);
}

}  // namespace

namespace {

// Leaves the field as StartGame() made it, without the clearing that the other fixture adds.
class SmallRunRoutinesTest : public GameTest {
 protected:
  void SetUp() override { StartGame(); }
};

TEST_F(SmallRunRoutinesTest, AlarmTimeScalesByTheTimeScaleAndSurvivesAFreeze) {
  struct Case {
    double spd, frames, real;
  };
  // The result is frames / spd, so 30 frames at half speed take 60 real ones and at double speed
  // 15. At 0 or below the frames come back unscaled, which avoids a division by zero or a negative
  // time.
  for (const Case& c : std::vector<Case>{{1, 30, 30}, {0.5, 30, 60}, {2, 30, 15}, {0, 30, 30}, {-1, 30, 30}}) {
    the<Game>().spd = c.spd;
    EXPECT_EQ(AlarmTime(c.frames), c.real) << c.spd;
  }
}

TEST_F(SmallRunRoutinesTest, ResumeResetAndSetAdd) {
  GameStateSet("paused");
  GameResume();
  EXPECT_TRUE(GameState("running"));
  GameReset();
  EXPECT_TRUE(GameState("waiting"));  // cleared and started anew: the title pages
  // The pool already holds sets after the start, so the test compares against its size beforehand.
  const size_t before = the<Game>().sets.size();
  auto set = std::make_shared<SetData>();
  SetAdd(set);
  ASSERT_EQ(the<Game>().sets.size(), before + 1);
  // Compares the shared pointers, so the pool has to hold this very record and not a copy with
  // equal content.
  EXPECT_EQ(the<Game>().sets.back(), set);
}

}  // namespace
