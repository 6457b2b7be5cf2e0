#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/world.h"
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
// StartGame takes the title screen away again, for tests of what comes after it; StartGameOnTitle keeps
// it, as the program opens.
class GameTest : public WorldTest {
 protected:
  ~GameTest() override;
  void StartGame();
  void StartGameOnTitle();
  // Takes the title screen away without starting a run (also after a restart brought it back).
  void SkipTitle();
  void RunFrames(int n);

  RecordingAudio audio;
  SimPlatform platform;
};

// A started game past its first frame, so the run controller's end step has put the playfield edges in
// place; for tests of world objects.
class WorldObjectTest : public GameTest {
 protected:
  void SetUp() override;
  // Holds the time scale where it is put (the run controller eases toward its target every end step).
  void SetSpd(double s);
  // A plain world object that has served its first frozen frame.
  Object* Thawed(double x, double y);
};
