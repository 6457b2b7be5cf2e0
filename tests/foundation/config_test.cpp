/*
 * Checks what a program start sets up, how the frame clocks advance, and how settings and
 * statistics are read and written. The clock test keeps its own copy of the counters beside the
 * real ones and compares them after every frame. The restart test shows that a restart replaces
 * the Config instance and runs the preload again. The settings and statistics tests call the free
 * functions on a freshly started game.
 */
#include "foundation/config.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/camera.h"
#include "foundation/settings.h"
#include "foundation/stats.h"
#include "gameplay/run/game.h"
#include "support/world_fixture.h"

namespace {

class ConfigTest : public GameTest {};

TEST_F(ConfigTest, StartUpCreatesTheSingletonsInOrder) {
  StartGameOnTitle();
  std::vector<std::string> kinds;
  for (const char* name : {"Config", "Camera", "Particles", "Game", "Mixer", "Overlay", "Shadows"}) {
    const KindInfo* k = w.kinds.find(name);
    ASSERT_NE(k, nullptr) << name;
  }
  // Creation order is serial order.
  std::vector<uint64_t> serials = {the<Config>().serial(), the<Camera>().serial(), the<Game>().serial()};
  EXPECT_TRUE(std::is_sorted(serials.begin(), serials.end()));
  EXPECT_EQ(the<Config>().release, "default");
  EXPECT_EQ(the<Config>().intent.ID, "none");
  EXPECT_TRUE(the<Config>().fakeMobile);
  EXPECT_TRUE(the<Config>().loaded);
  EXPECT_EQ(the<Config>().gamepad, std::vector<int>{-1});
  EXPECT_TRUE(the<Game>().State("waiting"));
  EXPECT_EQ(the<Camera>().guiScale, 1);
  EXPECT_TRUE(Logged("GAME SET COUNT: " + std::to_string(the<Game>().setCount)));
  // GameSetup filled the settings and the statistics.
  EXPECT_EQ(the<Game>().cfg.size(), 8u);
  for (const auto& rec : the<Game>().stats) EXPECT_EQ(rec.values.size(), std::size(kStatNames));
}

// step counts frames and stepSpd adds up the time scale, and the sines are taken before either
// advances. In the last frame stepSpd goes from 2.5 to 3, yet sin01 is still sin(0.1 * 2.5).
TEST_F(ConfigTest, ClocksLagTheCountersByOneFrameAndFollowTheTimeScale) {
  StartGameOnTitle();  // the counters from the program's first frame
  Config& cfg = the<Config>();
  const std::vector<double> timeScale = {1, 1, 0, 0, 0.5, 0.5};
  double step = 0, stepSpd = 0;
  for (size_t f = 0; f < timeScale.size(); f++) {
    // The scale has to be set before the frame runs, because that same frame adds it to stepSpd.
    the<Game>().spd = timeScale[f];
    ASSERT_TRUE(w.Frame());
    // This frame's sines come from the counters before its advance.
    EXPECT_DOUBLE_EQ(cfg.sin01, std::sin(0.1 * stepSpd)) << "frame " << f;
    EXPECT_DOUBLE_EQ(cfg.sin005, std::sin(0.05 * stepSpd)) << "frame " << f;
    EXPECT_DOUBLE_EQ(cfg.stepSin005, std::sin(0.05 * step)) << "frame " << f;
    // The expected counters advance only after the sines are compared, which mirrors the one-frame
    // lag.
    step += 1;
    stepSpd += timeScale[f];
    EXPECT_EQ(cfg.step, step);
    EXPECT_DOUBLE_EQ(cfg.stepSpd, stepSpd);
    if (f == 0) {
      EXPECT_EQ(cfg.sin01, 0);
      EXPECT_EQ(cfg.sin005, 0);
      EXPECT_EQ(cfg.stepSin005, 0);
    }
  }
  // Frozen frames held game time while real time went on: 2 + 0 + 0 + 0.5 + 0.5.
  EXPECT_DOUBLE_EQ(cfg.stepSpd, 3);
  EXPECT_EQ(cfg.step, 6);
}

TEST_F(ConfigTest, PreloadRunsOncePerProgramStartAndARestartRunsEverythingAgain) {
  StartGame();
  const Handle first = the<Config>().handle();
  the<Config>().loaded = true;
  GamePreload();  // guarded: nothing happens
  // The log is emptied so that the set count found below can only come from the second start.
  ClearLog();
  w.RequestRestart();
  // The restart is carried out by the next frame: the old handle dies, and the new Config has its
  // preload done and step still at 0.
  ASSERT_TRUE(w.Frame());
  EXPECT_FALSE(w.exists(first));
  ASSERT_NE(w.single<Config>(), nullptr);
  EXPECT_TRUE(the<Config>().loaded);
  EXPECT_EQ(the<Config>().step, 0);
  EXPECT_TRUE(Logged("GAME SET COUNT: " + std::to_string(the<Game>().setCount)));
}

TEST_F(ConfigTest, ReleaseQueries) {
  StartGame();
  EXPECT_TRUE(ReleaseIs("default"));
  EXPECT_FALSE(IsDemo());
  EXPECT_TRUE(IsMobile());  // the simulated-phone flag is on
  EXPECT_FALSE(IsDesktop());
  // With an argument this call sets the flag; turning it off makes the same machine count as
  // desktop.
  IsFakeMobile(false);
  EXPECT_TRUE(IsDesktop());
  EXPECT_FALSE(IsWeb());
  EXPECT_FALSE(IsMobileWeb());
  EXPECT_FALSE(IsSteam());
  the<Config>().release = "steamDemo";
  EXPECT_TRUE(IsDemo());
}

}  // namespace

namespace {

class SettingsTest : public GameTest {};

// A stored 0 or false must win over the default, so the lookup has to test for presence, not
// truth: music set to 0 reads 0, not 0.5. An absent key gives the default, or null when none is
// passed.
TEST_F(SettingsTest, CfgGetKeepsStoredFalseAndZeroAndFallsBackOnlyWhenAbsent) {
  StartGame();
  EXPECT_EQ(CfgGet("char-1", "dog"), "pig");
  CfgSet("music", 0);
  EXPECT_EQ(CfgGet("music", 0.5), 0);
  EXPECT_EQ(CfgGet("stickVisible", false), true);
  CfgSet("stickVisible", false);
  EXPECT_EQ(CfgGet("stickVisible", true), false);
  EXPECT_EQ(CfgGet("absent", 7), 7);
  EXPECT_TRUE(CfgGet("absent").is_null());
}

// The kills go 0, 1, 5 while the calls return 0 and 1. Clearing resets the values read by Stat and
// leaves those read by TotalStat.
TEST_F(SettingsTest, StatChangesReturnTheValueBefore) {
  StartGame();
  EXPECT_EQ(StatInc("kills"), 0);
  EXPECT_EQ(StatChange("kills", 4), 1);
  EXPECT_EQ(Stat("kills"), 5);
  EXPECT_EQ(TotalStatChange("currency", 3), 0);
  EXPECT_EQ(TotalStat("currency"), 3);
  StatsClear();
  EXPECT_EQ(Stat("kills"), 0);
  EXPECT_EQ(TotalStat("currency"), 3);
}

}  // namespace
