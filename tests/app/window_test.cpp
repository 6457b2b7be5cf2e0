#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sim/headless.h"
#include "test_paths.h"

namespace {

namespace fs = std::filesystem;

// The windowed program on SDL's offscreen video and dummy sound drivers; its exit code and what it printed.
std::pair<int, std::string> RunWindowProgram(const std::string& args, const fs::path& dir) {
  const fs::path out = dir / "out.txt";
  const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(SKYSHAFT_WINDOW) +
                          " --data-dir " + (dir / "data").string() + " " + args + " > " + out.string() + " 2>&1";
  const int code = WEXITSTATUS(std::system(cmd.c_str()));
  std::ifstream in(out);
  std::stringstream ss;
  ss << in.rdbuf();
  return {code, ss.str()};
}

TEST(WindowProgramTest, TheAutopilotStartsARunInTheWindowAndTheWindowClosesAfterItsFrames) {
  const fs::path dir = MakeTempDataDir();
  // 240 frames is four seconds paced: past the title page for the autopilot, never for an idle window.
  const auto [idleCode, idle] = RunWindowProgram("--seed 7 --frames 240", dir);
  const auto [playCode, played] = RunWindowProgram("--seed 7 --frames 240 --autopilot", dir);
  fs::remove_all(dir);
  EXPECT_EQ(idleCode, 0) << idle;
  EXPECT_EQ(idle.find("GameStateChanged(): running"), std::string::npos);
  EXPECT_EQ(playCode, 0) << played;
  EXPECT_NE(played.find("GameStateChanged(): running"), std::string::npos) << played;
}

TEST(WindowProgramTest, ABadFrameCountIsRefused) {
  const fs::path dir = MakeTempDataDir();
  for (const char* bad : {"--frames 12x", "--frames -3", "--frames", "--autopilot --frames abc"}) {
    const auto [code, out] = RunWindowProgram(bad, dir);
    EXPECT_EQ(code, 2) << bad << "\n" << out;
  }
  fs::remove_all(dir);
}

}  // namespace
