/*
 * Checks that a seeded autopilot game repeats itself exactly, by comparing digests taken at
 * regular frames. Two sessions are played inside this process and two more by running the
 * simulator program, each pair compared with DigestDifference. A separate test feeds that function
 * short handmade digests, since its message is what leads a maintainer to the first frame that
 * went astray.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sim/autopilot.h"
#include "platform/sim/digest.h"
#include "platform/sim/headless.h"
#include "support/world_fixture.h"
#include "test_paths.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 5000;

// One autopilot session from the title screen in this process, as the headless program plays it.
class Session : public GameTest {
 public:
  std::string Play() {
    StartGameOnTitle();
    Autopilot pilot;
    std::string digest;
    for (uint64_t f = 1; f <= uint64_t(kFrames); f++) {
      pilot.Apply(w);
      if (!w.Frame()) return digest + "the frame threw\n";
      if (f % kDigestEvery == 0) digest += DigestLine(w, f) + "\n";
    }
    return digest;
  }
  // gtest's test class needs this override before a Session can be created as a plain object; Play
  // is called directly instead.
  void TestBody() override {}
};

// Each run gets its own data directory, so nothing the first one saves there reaches the second.
// The failure text has no newline, so the caller's line count comes to 0 and its message prints
// the text.
std::string ProcessDigest(const fs::path& dir, const std::string& name) {
  const fs::path file = dir / name;
  const std::string cmd = std::string(SKYSHAFT_SIM) + " --autopilot --frames " + std::to_string(kFrames) +
                          " --seed 1 --data-dir " + (dir / (name + "-data")).string() + " --digest " +
                          file.string() + " > /dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) return "the program failed";
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(DeterminismTest, TheSameSeedPlaysTheSameGameInOneProcessAndInTwo) {
  std::string first, second;
  {
    Session a;
    first = a.Play();
  }
  {
    Session b;
    second = b.Play();
  }
  // Two digests cut short at the same frame would compare equal, so the length is checked first.
  ASSERT_EQ(std::count(first.begin(), first.end(), '\n'), kFrames / int(kDigestEvery));
  EXPECT_EQ(DigestDifference(first, second), "") << "in one process";

  const fs::path dir = MakeTempDataDir();
  const std::string one = ProcessDigest(dir, "one.txt"), two = ProcessDigest(dir, "two.txt");
  // Both digests are in memory by now; removing the directory before the assertions cleans up even
  // when one fails and returns.
  fs::remove_all(dir);
  ASSERT_EQ(std::count(one.begin(), one.end(), '\n'), kFrames / int(kDigestEvery)) << one.substr(0, 200);
  EXPECT_EQ(DigestDifference(one, two), "") << "in two processes";
}

TEST(DeterminismTest, ADifferenceNamesTheFrameAndTheInstance) {
  // Each case alters one thing in this digest: an instance's last number, the list of instances,
  // the third field, or the number of lines.
  const std::string a = "60 aa 11 Game#1:01 Player#7:02\n120 bb 11 Game#1:03 Player#7:04\n";
  struct Case {
    const char* name;
    std::string b;
    std::string difference;
  };
  const std::vector<Case> cases = {
      {"the same", a, ""},
      {"an instance moved", "60 aa 11 Game#1:01 Player#7:02\n120 bc 11 Game#1:03 Player#7:05\n",
       "frame 120: instance Player#7:04 against Player#7:05"},
      {"an instance more", "60 ab 11 Game#1:01 Player#7:02 Rock#9:06\n120 bb 11 Game#1:03 Player#7:04\n",
       "frame 60: instance (none) against Rock#9:06"},
      {"the statistics", "60 aa 12 Game#1:01 Player#7:02\n120 bb 11 Game#1:03 Player#7:04\n",
       "frame 60: the statistics differ"},
      {"cut short", "60 aa 11 Game#1:01 Player#7:02\n", "line 2: one digest ends here"},
  };
  for (const Case& c : cases) EXPECT_EQ(DigestDifference(a, c.b), c.difference) << c.name;
}

}  // namespace
