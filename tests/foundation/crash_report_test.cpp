/*
 * Checks the crash report from its text up to the file it leaves behind. The first tests compare
 * the cleaned and assembled text with exact strings. The CrashTest ones make an instance throw
 * inside a frame, then read crash.log and the game log. The last two end a child process by a
 * signal or an uncaught exception and read the file it left.
 */
#include "foundation/crash_report.h"

#include <gtest/gtest.h>

#include <csignal>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/world.h"
#include "foundation/config.h"
#include "foundation/platform.h"
#include "support/world_fixture.h"

namespace {

namespace fs = std::filesystem;

// Tabs and line breaks become spaces, then pairs of spaces are merged in three passes. Eight
// spaces shrink to 4, 2, 1, but nine still leave two.
TEST(CrashText, DebugStripTable) {
  struct Case {
    std::string in, out;
  };
  const std::vector<Case> cases = {
      {"a\tb\rc\nd", "a b c d"},
      {"a" + std::string(2, ' ') + "b", "a b"},
      {"a" + std::string(4, ' ') + "b", "a b"},
      {"a" + std::string(8, ' ') + "b", "a b"},
      {"a" + std::string(9, ' ') + "b", "a  b"},  // three halving passes: 9, 5, 3, 2
      {"a\t\t\t\tb", "a b"},
      {"(anonymous namespace)::Boom() [skyshaft+0x10]", "Boom() [skyshaft+0x10]"},
      {"{anonymous}::A -> {anonymous}::B", "A -> B"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(string_debug_strip(c.in), c.out) << '"' << c.in << '"';
}

// The log has a one-line header, one line per stack entry and two closing line breaks, and it
// leaves out the long message. The report includes it.
TEST(CrashText, StackAndLogLayout) {
  EXPECT_EQ(string_stacktrace({}), "");
  EXPECT_EQ(string_stacktrace({"one\ttwo", "three"}), "one two\nthree\n");
  // An empty stack: the header line and three line breaks in all.
  EXPECT_EQ(CrashLogText({"Game.Step", "bad", "long", {}}), "(0.0.58) Game.Step: bad\n\n\n");
  EXPECT_EQ(CrashLogText({"Game.Step", "a\nb", "", {"f()", "g()"}}), "(0.0.58) Game.Step: a b\nf()\ng()\n\n\n");
  const std::string report = CrashReportText({"Game.Step", "bad", "the\tlong one", {"f()"}});
  const std::string tildes(20, '~');
  EXPECT_EQ(report, tildes + "\nOH, WHAT A CRASH!\nBuild: 0.0.58\n" + tildes + "\n\nGame.Step: bad\n\nthe long one\n\n" +
                        "f()\n\n\n\n" + tildes + "\nSend it in: " + BugReportAddress() + "\n");
}

class FailingStep : public Instance {
 public:
  void Step() override { throw std::runtime_error(message); }
  // Static because instances are created from a position alone, so the text must be set before the
  // frame that throws it.
  static inline std::string message;
};

class CrashTest : public GameTest {
 protected:
  void SetUp() override {
    StartGame();
    w.kinds.add<FailingStep>("FailingStep");
  }
  // The OS type is put back so that a test which ended as a phone doesn't affect the next one.
  void TearDown() override { SetOsType(OsType::Desktop); }
  std::string Read(const std::string& name) const {
    std::ifstream in(DataFile(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string FirstLine(const std::string& name) const {
    const std::string text = Read(name);
    // If there is no line break, find returns npos and the whole text comes back.
    return text.substr(0, text.find('\n'));
  }
  // The frame returns false because the step threw. The instance is destroyed afterwards, or it
  // would throw again in each later frame of the same test.
  void Fail(const std::string& message) {
    FailingStep::message = message;
    Instance* t = w.create<FailingStep>(0, 0);
    EXPECT_FALSE(w.Frame());
    w.destroy(t);
  }
};

// The tab and line break in the message become spaces, which keeps the header on one line. After
// the second error nothing of the first may remain in the file.
TEST_F(CrashTest, UnhandledErrorWritesTheLogAndTheNextOneReplacesIt) {
  Fail("bad\tstep\nhere");
  const std::string first = Read("crash.log");
  EXPECT_EQ(FirstLine("crash.log"), "(0.0.58) FailingStep.Step: bad step here");
  EXPECT_EQ(first.substr(first.size() - 3), "\n\n\n");
  ASSERT_FALSE(log().empty());
  EXPECT_NE(log().back().find("OH, WHAT A CRASH!\nBuild: 0.0.58"), std::string::npos);
  EXPECT_NE(log().back().find("FailingStep.Step: bad step here\n\nError in FailingStep.Step: bad step here\n\n"),
            std::string::npos);

  Fail("second");
  EXPECT_EQ(FirstLine("crash.log"), "(0.0.58) FailingStep.Step: second");
  EXPECT_EQ(Read("crash.log").find("bad step"), std::string::npos);
}

TEST_F(CrashTest, ReportReachesTheLogEvenWhenTheFileCannotBeWritten) {
  // A directory with the temporary file's name makes opening that file fail, so crash.log never
  // appears.
  fs::create_directory(DataFile("crash.log.tmp"));  // in the way of the temporary file
  ClearLog();
  Fail("unwritable");
  EXPECT_FALSE(fs::exists(DataFile("crash.log")));
  bool reported = false;
  for (const std::string& line : log()) reported |= line.find("FailingStep.Step: unwritable") != std::string::npos;
  EXPECT_TRUE(reported);
}

TEST_F(CrashTest, PhonesSendTheLogAtTheNextStartAndDesktopsKeepIt) {
  Fail("left over");
  const std::string crash = Read("crash.log");
  for (OsType os : {OsType::Desktop, OsType::Android, OsType::Ios}) {
    SCOPED_TRACE(OsTypeName(os));
    // The log is written afresh for each system, since a phone pass removes it. The OS type must
    // be set before the restart, because the start decides what happens to the file.
    std::ofstream(DataFile("crash.log"), std::ios::binary) << crash;
    SetOsType(os);
    w.RequestRestart();
    ASSERT_TRUE(w.Frame());
    EXPECT_EQ(fs::exists(DataFile("crash.log")), os == OsType::Desktop);
  }
}

using CrashDeathTest = CrashTest;

TEST_F(CrashDeathTest, FatalSignalLeavesAMinimalLog) {
  // The signal is raised in a child process and the pattern is matched against its stderr. The
  // file outlives the child, so the parent can read it below.
  EXPECT_EXIT(std::raise(SIGFPE), testing::KilledBySignal(SIGFPE), "OH, WHAT A CRASH!");
  EXPECT_EQ(FirstLine("crash.log"), "(0.0.58) signal: SIGFPE, arithmetic fault");
}

TEST_F(CrashDeathTest, UncaughtExceptionOutsideAFrameIsReportedBeforeTheAbort) {
  EXPECT_DEATH(
      {
        try {
          throw std::runtime_error("at start");
        } catch (...) {
          // Terminating inside the catch block keeps the exception current, so its message can
          // still reach the log.
          std::terminate();
        }
      },
      "");
  EXPECT_EQ(FirstLine("crash.log"), "(0.0.58) main: at start");
}

}  // namespace
