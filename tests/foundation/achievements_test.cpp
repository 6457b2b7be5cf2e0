/*
 * Checks how the achievement table takes its platform identifiers from an environment variable,
 * how lifetime totals become progress, and when a finished run's amounts are sent as increments.
 * The fixture puts a full list in the environment, Start brings the game up on a chosen system,
 * and FinishRun sets the run's stats and calls AchievementsUpdate. What was sent is then read from
 * platform.record and what was reported from the log. A test that wants another list must set it
 * before Start.
 */
#include "foundation/achievements.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/config.h"
#include "foundation/platform.h"
#include "foundation/stats.h"
#include "gameplay/run/game.h"
#include "interface/score_widget.h"
#include "kind_table.h"
#include "support/world_fixture.h"

namespace {

// Made-up identifiers of the right shape: a shared 16-character beginning and two characters each.
std::string Ids() {
  // Fifteen identifiers joined by commas with none at either end; the last two characters run from
  // "AQ" for row 0 to "OQ" for row 14.
  std::string ids;
  for (int i = 0; i < 15; i++) ids += (i ? "," : "") + std::string("CgkIzZzZzZzZzZzZ") + char('A' + i) + "Q";
  return ids;
}
// Must build the same text as Ids does for that row, since the tests compare the two.
std::string IdOf(int row) { return std::string("CgkIzZzZzZzZzZzZ") + char('A' + row) + "Q"; }

class AchievementsTest : public GameTest {
 protected:
  AchievementsTest() { setenv("SKYSHAFT_GPS_ACHIEVEMENT_IDS", Ids().c_str(), 1); }
  // The environment belongs to the process and not to the test, so the variable is taken out again
  // for the tests that follow.
  ~AchievementsTest() override { unsetenv("SKYSHAFT_GPS_ACHIEVEMENT_IDS"); }
  // Starts on `os`, signed in or not, and waits for the sign-in answer.
  void Start(OsType os, bool signedIn) {
    // The system and the scripted sign-in answer are set before the game starts, because start-up
    // acts on both. The answer comes some frames later, hence the ten frames.
    SetOsType(os);
    platform.script.authenticated = signedIn;
    StartGame();
    RunFrames(10);
  }
  void FinishRun(double dist, double gemsCollected, double purchases, double kills) {
    StatSet("dist", dist);
    StatSet("gemsCollected", gemsCollected);
    StatSet("purchases", purchases);
    StatSet("kills", kills);
    // Whatever start-up recorded is dropped here, so the record afterwards holds just what
    // AchievementsUpdate did.
    platform.record.increments.clear();
    platform.record.calls.clear();
    AchievementsUpdate();
  }
};

TEST_F(AchievementsTest, TheTableHasFifteenInOrderWithTheirIdentifiers) {
  Start(OsType::Desktop, false);
  const std::vector<Achievement>& table = the<Game>().achievements;
  // The loop below indexes expected by the table's size, so a longer table has to stop the test
  // here. The order matters to other tests too, which take rows 0 to 3 as distance and 11 to 14 as
  // kills.
  ASSERT_EQ(table.size(), 15u);
  const char* expected[][3] = {{"distance-1000", "dist", "1000"},       {"distance-2500", "dist", "2500"},
                               {"distance-5000", "dist", "5000"},       {"distance-10000", "dist", "10000"},
                               {"gems-100", "gemsCollected", "100"},    {"gems-250", "gemsCollected", "250"},
                               {"gems-500", "gemsCollected", "500"},    {"gems-1000", "gemsCollected", "1000"},
                               {"purchases-25", "purchases", "25"},     {"purchases-50", "purchases", "50"},
                               {"purchases-100", "purchases", "100"},   {"kills-25", "kills", "25"},
                               {"kills-50", "kills", "50"},             {"kills-100", "kills", "100"},
                               {"kills-250", "kills", "250"}};
  for (size_t i = 0; i < table.size(); i++) {
    SCOPED_TRACE(expected[i][0]);
    EXPECT_EQ(table[i].ID, expected[i][0]);
    EXPECT_EQ(table[i].platformId, IdOf(int(i)));
    // Fatal, because the next lines read through the optional.
    ASSERT_TRUE(table[i].lock.has_value());
    EXPECT_EQ(table[i].lock->key, expected[i][1]);
    EXPECT_EQ(table[i].lock->value, std::stod(expected[i][2]));
    EXPECT_EQ(table[i].lock->type, LOCK_TOTAL);
  }
}

TEST_F(AchievementsTest, BadIdentifiersAreLoggedWithoutTheirValue) {
  // Two entries where fifteen are needed: the whole list is refused and every row is left with an
  // empty identifier. The log may name the variable but must not repeat its value.
  setenv("SKYSHAFT_GPS_ACHIEVEMENT_IDS", "secretA,secretB", 1);
  Start(OsType::Desktop, false);
  EXPECT_TRUE(Logged("Achievements: SKYSHAFT_GPS_ACHIEVEMENT_IDS must list 15 identifiers"));
  for (const Achievement& a : the<Game>().achievements) EXPECT_EQ(a.platformId, "");
  for (const std::string& line : log()) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

TEST_F(AchievementsTest, CheckRefreshesProgressFromTheLifetimeTotals) {
  Start(OsType::Desktop, false);
  TotalStatSet("kills", 30);
  TotalStatSet("dist", 1250);
  AchievementCheck();
  const std::vector<Achievement>& t = the<Game>().achievements;
  // prog is the lifetime total and proc the whole percentage of the goal, not capped at 100: 30
  // kills give 30 / 25 = 120 and 30 / 50 = 60.
  EXPECT_EQ(t[11].lock->prog, 30);  // kills-25
  EXPECT_EQ(t[11].lock->proc, 120);
  EXPECT_EQ(t[12].lock->proc, 60);  // kills-50
  EXPECT_EQ(t[0].lock->proc, 125);  // distance-1000
  EXPECT_EQ(t[1].lock->proc, 50);   // distance-2500: floor(1250 / 2500 x 100)
  EXPECT_EQ(t[4].lock->proc, 0);
}

TEST_F(AchievementsTest, GameOverSendsTheRunsAmountsOnAndroidWhileSignedIn) {
  Start(OsType::Android, true);
  FinishRun(1200, 0, 0, 3);
  // The run's own amount goes to every row of its stat, whatever the goal: 1200 to all four
  // distance rows, even the one for 10000, and 3 to the four kill rows. Gems and purchases are 0,
  // so rows 4 to 10 send nothing. The comparison also fixes the order.
  std::vector<std::pair<std::string, int>> expected;
  for (int row = 0; row < 4; row++) expected.emplace_back(IdOf(row), 1200);
  for (int row = 11; row < 15; row++) expected.emplace_back(IdOf(row), 3);
  EXPECT_EQ(platform.record.increments, expected);
}

struct UnnamedCase {
  const char* name;
  bool set;        // the setting is there
  bool oneBad;     // the list with its first identifier too short; else empty
  size_t sent;
};

class AchievementsUnnamedTest : public AchievementsTest, public ::testing::WithParamInterface<UnnamedCase> {};

// Rows 0 to 3 and 11 to 14 have amounts; an identifier that is missing holds back its row alone.
TEST_P(AchievementsUnnamedTest, NothingIsSentWithoutAnIdentifierAndOneLineSaysSo) {
  std::string ids = Ids();
  // An identifier is 18 characters long, so this swaps the first one and leaves the comma and the
  // other fourteen as they are.
  ids.replace(0, 18, "short");
  if (!GetParam().set) {
    unsetenv("SKYSHAFT_GPS_ACHIEVEMENT_IDS");
  } else {
    setenv("SKYSHAFT_GPS_ACHIEVEMENT_IDS", GetParam().oneBad ? ids.c_str() : "", 1);
  }
  Start(OsType::Android, true);
  // Drops the start-up lines, so that only the line written at the end of the run is counted.
  ClearLog();
  FinishRun(1200, 0, 0, 3);
  // Eight rows have an amount. With a single bad identifier row 0 alone is held back, leaving 7;
  // with no list at all nothing goes out.
  EXPECT_EQ(platform.record.increments.size(), GetParam().sent);
  for (const auto& [id, amount] : platform.record.increments) EXPECT_FALSE(id.empty());
  int lines = 0;
  // Adds 1 for each line that contains the text. Even with eight rows held back there must be one
  // line and not one per row.
  for (const std::string& line : log()) lines += line.find("not sent") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

INSTANTIATE_TEST_SUITE_P(Settings, AchievementsUnnamedTest,
                         ::testing::Values(UnnamedCase{"unset", false, false, 0}, UnnamedCase{"empty", true, false, 0},
                                           UnnamedCase{"one_bad", true, true, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NoSendCase {
  const char* name;
  OsType os;
  bool signedIn;
};

class AchievementsNotSentTest : public AchievementsTest, public ::testing::WithParamInterface<NoSendCase> {};

TEST_P(AchievementsNotSentTest, NothingIsSentNorKeptForLater) {
  Start(GetParam().os, GetParam().signedIn);
  FinishRun(1200, 40, 2, 3);
  EXPECT_TRUE(platform.record.increments.empty());
  // The calls are searched as well, so an attempt that left no increment in the record would still
  // be noticed.
  for (const std::string& call : platform.record.calls) EXPECT_NE(call, "GooglePlayServices_Achievements_Increment");
  // Signing in later sends nothing of the earlier run.
  platform.script.authenticated = true;
  w.platform->GooglePlayServices_SignIn();
  RunFrames(10);
  // With the run's stats emptied, anything sent now could only have been kept from the earlier
  // run.
  StatsClear();
  AchievementsUpdate();
  EXPECT_TRUE(platform.record.increments.empty());
}

// The iOS and desktop cases are signed in, so there it is the system alone that holds the
// increments back.
INSTANTIATE_TEST_SUITE_P(Systems, AchievementsNotSentTest,
                         ::testing::Values(NoSendCase{"android_signed_out", OsType::Android, false},
                                           NoSendCase{"ios", OsType::Ios, true},
                                           NoSendCase{"desktop", OsType::Desktop, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AchievementsTest, TheRankReachesConfigAndOnlyTheCountersThatExist) {
  // ScoreWidget has to be a registered kind before the test can create one.
  RegisterKinds(w.kinds);
  Start(OsType::Desktop, false);
  ScoreWidget* a = w.create<ScoreWidget>(0, 0);
  ScoreWidget* b = w.create<ScoreWidget>(0, 0);
  // Written to Config and to the two counters alive at this moment. The third, made afterwards,
  // does not read it from Config and stays at 0.
  GpsRankUpdate(7);
  ScoreWidget* later = w.create<ScoreWidget>(0, 0);
  EXPECT_EQ(the<Config>().gpsRank, 7);
  EXPECT_EQ(a->scoreRank, 7);
  EXPECT_EQ(b->scoreRank, 7);
  EXPECT_EQ(later->scoreRank, 0);
}

}  // namespace
