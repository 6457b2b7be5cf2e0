/*
 * Runs the simulator as a child process and judges it by its exit code, its log and its JSON
 * report. RunSim builds the shell command and collects those three into a SimRun, while the
 * command-line test runs the program itself to catch the printed text, and SimArgs calls the
 * parser in-process. The fixture hands a test one directory, and RunSim uses the same two file
 * names in it, so an earlier run's text lives on in its SimRun. The last test chains two runs: the
 * first leaves a clipboard file in the data directory and the second must paste from it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sim/headless.h"
#include "test_paths.h"

namespace {

namespace fs = std::filesystem;

// The defaults stand for a run that left nothing: exitCode stays -1 until the program has
// returned, and report stays a JSON null when there is no report file.
struct SimRun {
  int exitCode = -1;
  std::string log;
  nlohmann::json report;
};

// args goes through the shell, which splits it at spaces and strips quotes. The paths are added
// unquoted, so dir must hold no spaces.
SimRun RunSim(const std::string& args, const fs::path& dir) {
  const fs::path log = dir / "log.txt", report = dir / "report.json";
  const std::string cmd = std::string(SKYSHAFT_SIM) + " " + args + " --log " + log.string() + " --report " +
                          report.string() + " > /dev/null 2>&1";
  SimRun r;
  // std::system returns a wait status, not the exit code: a program that exits with 2 gives 512,
  // and WEXITSTATUS turns that back into 2.
  r.exitCode = WEXITSTATUS(std::system(cmd.c_str()));
  std::ifstream l(log);
  std::stringstream ss;
  ss << l.rdbuf();
  r.log = ss.str();
  std::ifstream rep(report);
  // The false turns parse exceptions off, so malformed text gives a discarded value. Neither that
  // nor null is an object, which is why tests assert is_object() before they index the report.
  if (rep) r.report = nlohmann::json::parse(rep, nullptr, false);
  return r;
}

// GoogleTest makes a new fixture object for each test and runs TearDown even after a failed
// ASSERT, so the directory goes away on that path too.
class SimTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = MakeTempDataDir(); }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(SimTest, RunsTheRequestedFramesAndLogsStartUp) {
  // The data folder is named but not created here, so the program has to start without one.
  const SimRun r = RunSim("--frames 120 --seed 3 --data-dir " + (dir_ / "data").string(), dir_);
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_NE(r.log.find("GAME SET COUNT: "), std::string::npos);
  ASSERT_TRUE(r.report.is_object());
  EXPECT_EQ(r.report["frames"], 120);
  // No autopilot plays here, so after 120 frames the game must still be waiting.
  EXPECT_EQ(r.report["state"], "waiting");
  EXPECT_GT(r.report["maxInstances"].get<int>(), 0);
  EXPECT_TRUE(r.report["wallSeconds"].is_number());
}

TEST_F(SimTest, TheProfileDecidesWhichPlatformServicesAnswer) {
  const SimRun android = RunSim("--frames 40 --profile android", dir_);
  ASSERT_EQ(android.exitCode, 0);
  EXPECT_NE(android.log.find("GooglePlayServices Authenticated"), std::string::npos);
  EXPECT_NE(android.log.find("Social Type: AdMob_RewardedVideo_OnLoaded"), std::string::npos);
  const SimRun desktop = RunSim("--frames 40", dir_);
  ASSERT_EQ(desktop.exitCode, 0);
  // Here npos is the wanted answer: without --profile android no social line may appear in the
  // log.
  EXPECT_EQ(desktop.log.find("Social Type: "), std::string::npos);
}

TEST_F(SimTest, TheAutopilotClimbsAndPlacesBlocks) {
  const SimRun r = RunSim("--autopilot --frames 7200 --seed 5", dir_);
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_NE(r.log.find("GameRestart"), std::string::npos);
  EXPECT_NE(r.log.find("SPAWN SET: "), std::string::npos);
  ASSERT_TRUE(r.report.is_object());
  EXPECT_GT(r.report["blocksPlaced"].get<int>(), 10);
  // How many runs end within 7200 frames is left open; the report must merely hold an integer.
  EXPECT_TRUE(r.report["runsEnded"].is_number_integer());
}

TEST_F(SimTest, TheAutopilotDiesSoonerOrLaterAndPlaysTheNextRun) {
  const SimRun r = RunSim("--autopilot --frames 15000 --seed 11", dir_);
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_TRUE(r.report.is_object());
  EXPECT_GE(r.report["runsEnded"].get<int>(), 1);
  // After a game over the pages turn again and the next run starts.
  const size_t over = r.log.find("GameStateChanged(): over");
  ASSERT_NE(over, std::string::npos);
  // Searching from the position of the game over skips the lines of the first run's own start,
  // which would otherwise satisfy both checks.
  EXPECT_NE(r.log.find("GameRestart", over), std::string::npos);
  EXPECT_NE(r.log.find("GameStateChanged(): running", over), std::string::npos);
}

// The program's answer to each command line: its exit code and a line of what it printed.
TEST_F(SimTest, CommandLinesAreParsedStrictly) {
  // A directory given as the input file must be refused just like a missing file.
  fs::create_directories(dir_ / "folder");
  const std::string shot = (dir_ / "a.png").string();
  struct Case {
    std::string args;
    int exitCode;
    const char* says;
    bool usage = true;  // a refused command line is followed by the usage
  };
  // The numbers sit on the edges: 18446744073709551615 is the largest 64-bit unsigned value and
  // passes as a seed, one more is refused, and 100000001 is one past the frame limit. The quotes
  // in ' -1' carry the leading blank through the shell; strtoull would skip that blank and wrap
  // the negative number round to a huge one.
  const std::vector<Case> cases = {
      {"--help", 0, "usage: skyshaft-sim [--frames N]"},
      {"--frames 5 --seed 18446744073709551615", 0, ""},
      {"--frames ' -1'", 2, "--frames is a whole number from 0 to 100000000, not \" -1\""},
      {"--frames -1", 2, "--frames is a whole number"},
      {"--frames +5", 2, "--frames is a whole number"},
      {"--frames 10x", 2, "--frames is a whole number"},
      {"--frames 100000001", 2, "--frames is a whole number"},
      {"--frames ten", 2, "--frames is a whole number"},
      {"--seed ' -5'", 2, "--seed is a whole number from 0, not \" -5\""},
      {"--seed 18446744073709551616", 2, "--seed is a whole number"},
      {"--seed 1e3", 2, "--seed is a whole number"},
      {"--input " + (dir_ / "folder").string(), 2, "cannot read the input file", false},
      {"--input " + (dir_ / "missing.txt").string(), 2, "cannot read the input file", false},
      {"--screenshot " + shot + " --at 999 --frames 10", 2, "--at 999 is beyond the last frame, 10"},
      {"--screenshot " + shot + " --at 0", 2, "--at is a frame from 1"},
      {"--screenshot " + shot, 2, "--screenshot FILE needs --at FRAME"},
      {"--at 5", 2, "--at follows --screenshot FILE"},
      {"--frames", 2, "--frames needs a value"},
      {"--log ''", 2, "--log needs a value"},
      {"--profile phone", 2, "--profile is desktop, android or ios"},
      {"--bogus 1", 2, "unknown argument --bogus"},
      {"stray", 2, "unknown argument stray"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const fs::path out = dir_ / "out.txt";
    // Both streams go to one file, so a message is found whichever of them it was printed on. The
    // file is truncated for each case.
    const std::string cmd = std::string(SKYSHAFT_SIM) + " " + c.args + " > " + out.string() + " 2>&1";
    EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), c.exitCode);
    std::ifstream in(out);
    const std::string said((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    // The unreadable input files are exempt: their command lines are well formed, so no usage
    // follows.
    if (c.exitCode == 2 && c.usage) {
      EXPECT_NE(said.find("usage: skyshaft-sim"), std::string::npos) << said;
    }
  }
}

// Calls the parser directly, with no process or files. The second --at must bind to the second
// --screenshot, giving b.png at frame 20.
TEST(SimArgs, ParsesScreenshotsInPairs) {
  const char* argv[] = {"skyshaft-sim", "--frames", "30", "--screenshot", "a.png", "--at", "10",
                        "--screenshot", "b.png", "--at", "20", "--profile", "android"};
  std::string error;
  auto o = ParseSimArgs(int(std::size(argv)), argv, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->frames, 30u);
  ASSERT_EQ(o->screenshots.size(), 2u);
  EXPECT_EQ(o->screenshots[1].file, "b.png");
  EXPECT_EQ(o->screenshots[1].frame, 20u);
  EXPECT_EQ(o->profile, "android");
}

}  // namespace

namespace {

// Ctrl+E over the autopilot's run, then each key of `keys` with Ctrl, 20 frames apart.
std::string EditorScript(const std::vector<std::string>& keys) {
  std::string s;
  // Writes four events, one JSON object per line. Ctrl goes down before the key and comes up after
  // it, so the key is pressed and released while Ctrl is held.
  auto ctrlKey = [&](int f, const std::string& k) {
    s += "{\"frame\": " + std::to_string(f) + ", \"press\": \"key\", \"key\": \"Left Ctrl\"}\n";
    s += "{\"frame\": " + std::to_string(f) + ", \"press\": \"key\", \"key\": \"" + k + "\"}\n";
    s += "{\"frame\": " + std::to_string(f + 1) + ", \"release\": \"key\", \"key\": \"" + k + "\"}\n";
    s += "{\"frame\": " + std::to_string(f + 1) + ", \"release\": \"key\", \"key\": \"Left Ctrl\"}\n";
  };
  ctrlKey(600, "E");
  int f = 620;
  // The comma joins both steps into the loop body. For {"V", "S"} the presses fall on frames 620
  // and 640; up to four keys fit below the 700 frames the callers run.
  for (const std::string& k : keys) ctrlKey(f, k), f += 20;
  return s;
}

TEST_F(SimTest, ACopyInOneRunIsPastedInTheNext) {
  const fs::path data = dir_ / "data";
  fs::create_directories(data);
  const std::string set =
      R"({"ID":7,"difficulty":2,"objects":[{"name":"GemRock","x":0.29,"y":300,"dir":-1,"moveDir":1,"angle":15,"type":-1,"set":7,"sid":1,"p1":2},)"
      R"({"name":"Spikes","x":0.57,"y":120,"dir":1,"moveDir":1,"angle":90,"type":-1,"set":7,"sid":2,"seq":1}]})";
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // program starts.
  std::ofstream(data / "editor.txt") << set;
  std::ofstream(dir_ / "copy.txt") << EditorScript({"C"});
  const SimRun copy = RunSim("--autopilot --frames 700 --seed 3 --data-dir " + data.string() + " --input " +
                                 (dir_ / "copy.txt").string(), dir_);
  ASSERT_EQ(copy.exitCode, 0);
  ASSERT_TRUE(fs::exists(data / "clipboard.txt"));
  const auto copied = nlohmann::json::parse(std::ifstream(data / "clipboard.txt"), nullptr, false);
  ASSERT_TRUE(copied.is_object());

  // The next program starts with no editor files at all: only the clipboard holds the set.
  fs::remove(data / "editor.txt");
  // fs::remove returns false for a file that does not exist, so this holds whether or not the
  // first run wrote sets.txt.
  fs::remove(data / "sets.txt");
  std::ofstream(dir_ / "paste.txt") << EditorScript({"V", "S"});
  const SimRun paste = RunSim("--autopilot --frames 700 --seed 4 --data-dir " + data.string() + " --input " +
                                  (dir_ / "paste.txt").string(), dir_);
  ASSERT_EQ(paste.exitCode, 0);
  // The logged size must equal the length of the compact dump, without indentation, of what the
  // first run copied.
  EXPECT_NE(paste.log.find("Paste: " + std::to_string(copied.dump().size()) + " bytes"), std::string::npos);
  // editor.txt was removed before this run, so finding it again shows that the second program
  // saved it.
  const auto saved = nlohmann::json::parse(std::ifstream(data / "editor.txt"), nullptr, false);
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["ID"], 7);
  EXPECT_EQ(saved["difficulty"], 2);
  EXPECT_EQ(saved["objects"], copied["objects"]);
  ASSERT_EQ(saved["objects"].size(), 2u);
  // Comparing with the clipboard alone would miss a value already lost in the copy, so two values
  // are held against the authored text.
  EXPECT_EQ(saved["objects"][0]["x"], 0.29);
  EXPECT_EQ(saved["objects"][1]["seq"], 1);
}

}  // namespace
