#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/world.h"
#include "gameplay/run/set_spawner.h"
#include "platform/sim/recording_audio.h"
#include "platform/sim/sim_platform.h"

class Object;

// A fresh, current world with its log captured and a data folder of its own.
class WorldTest : public ::testing::Test {
 protected:
  WorldTest();
  ~WorldTest() override;

  // Lines logged since the start of the test (or the last ClearLog).
  const std::vector<std::string>& log() const { return log_; }
  void ClearLog() { log_.clear(); }
  bool Logged(const std::string& line) const;
  std::string DataFile(const std::string& name) const { return (dataDir_ / name).string(); }

  World w;
  std::filesystem::path dataDir_;

 private:
  std::vector<std::string> log_;
};

// A world running the game: its kinds registered and the room started (Config and the singletons exist).
// Sound goes to a recorder; the platform services are the simulated ones, for the OS profile in force
// at StartGame (set it with SetOsType before; it goes back to "desktop" after the test).
// StartGame passes the title screen as a player does, into a running run past its opening;
// StartGameOnTitle keeps the title screen, as the program opens.
class GameTest : public WorldTest {
 protected:
  ~GameTest() override;
  void StartGame();
  void StartGameOnTitle();
  // From a title screen (also one a restart brought back): waits until the screen takes taps, turns
  // its pages with the play button's own page turn until the run starts, and runs frames until the
  // screen has left ("running") and the run's opening is over (slow motion eased back, the camera
  // zoomed out, its intro alarms spent). The player the run spawned is alive and idle.
  void EnterRun();
  // The screen is gone, the slow motion has eased back, the camera has zoomed out and its intro alarms
  // (the stick, the phone item dropped) have run out.
  bool RunOpeningOver();
  // Empties the run's field through the game's own clear (the player, the worm and the first block go;
  // the stick goes as at a game over; the sound stays) and puts the game in `state`: "test", the editor's test play, where
  // the collision pass runs and nothing spawns, or "waiting", between runs, where neither runs. For
  // tests that build a scene of their own. The view stays where the run's opening left it.
  void ClearField(const char* state);
  // Frames until `done` holds; a failure naming `never` after `limit` frames.
  void RunFramesUntil(const std::function<bool()>& done, const char* never, int limit = 600);
  void RunFrames(int n);

  RecordingAudio audio;
  SimPlatform platform;
};

// A started game with its field cleared, between runs, for tests of world objects.
class WorldObjectTest : public GameTest {
 protected:
  void SetUp() override;
  // Holds the time scale where it is put (the run controller eases toward its target every end step).
  void SetSpd(double s);
  // A plain world object that has served its first frozen frame.
  Object* Thawed(double x, double y);
  // A world object of kind T past its first frozen frame and its starting invulnerability.
  template <class T>
  T* Ready(double x, double y) {
    T* o = SpawnObject<T>(x, y);
    o->freezeFor = 0;
    o->god = 0;
    return o;
  }
  // The middle of the view.
  double ViewMidX() const { return w.view.x + w.view.w / 2; }
  double ViewMidY() const { return w.view.y + w.view.h / 2; }
};
