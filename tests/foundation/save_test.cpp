#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "foundation/config.h"
#include "foundation/files.h"
#include "foundation/settings.h"
#include "foundation/stats.h"
#include "gameplay/run/game.h"
#include "interface/pages.h"
#include "support/world_fixture.h"
#include "test_paths.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const json kDefaults = {{"music", 0.5},   {"sound", 0.6}, {"stickSize", 0.9},  {"stickType", 1},
                        {"stickVisible", true}, {"blur", false}, {"char-1", "pig"}, {"reviewRequest", false}};

class SaveTest : public GameTest {
 protected:
  // A program start on the data folder as it stands: the first one starts the room, later ones are the
  // whole-program restart, which runs the load again.
  void Start() {
    if (!started_) {
      StartGameOnTitle();
      started_ = true;
    } else {
      w.RequestRestart();
      ASSERT_TRUE(w.Frame());
    }
    // The title uses the flag up: its second page says which start this is.
    firstStart = false;
    w.with<Frame>([&](const Frame& f) { firstStart = firstStart || f.type == FRAME_CONTROLS; });
    EnterRun();
  }
  bool firstStart = false;  // the last Start's title opened on the controls page
  void Put(const std::string& name, const std::string& text) {
    std::ofstream(DataFile(name), std::ios::binary) << text;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(DataFile(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  json SavedFile() const { return json::parse(Read("game.txt"), nullptr, false); }
  Game& game() { return the<Game>(); }
  // The file's unlocks are all there, each as 1; the load's own unlock check may add more.
  void ExpectUnlocked(const json& wanted) {
    for (const auto& [id, value] : wanted.items()) EXPECT_EQ(game().locks.value(id, json()), 1) << id;
    for (const auto& [id, value] : game().locks.items()) EXPECT_EQ(value, 1) << id;
  }
  double Rec(int record, const char* name) { return game().stats[record].get(name); }

  bool started_ = false;
};

// A file that was there before the start was read and, when unusable, kept aside byte for byte; the start
// never crashes and the next save leaves a complete, valid file.
TEST_F(SaveTest, SaveFileFixtures) {
  struct Case {
    const char* name;
    const char* fixture;  // nullptr: no file
    bool movedAside;      // also counted as a first start
    std::function<void()> check;
    std::string text = "";  // the file's text when `fixture` is ""
  };
  auto defaults = [&]() { EXPECT_EQ(game().cfg, kDefaults); };
  // Totals and bests; the run record counts the title pages' opening from the start on.
  auto zeroStats = [&]() {
    for (int r : {STATS_TOTAL, STATS_BEST})
      for (const auto& [name, value] : game().stats[r].values) EXPECT_EQ(value, 0) << name;
  };
  auto untouched = [&]() {
    defaults();
    zeroStats();
    EXPECT_EQ(game().locks, json::object());
  };
  const std::string big = "{\"cfg\": {\"music\": 0.1}, \"pad\": \"" + std::string(5u << 20, 'x') + "\"}";
  // A list nested 100,000 deep (about 200 KB), in place of one value.
  auto deep = [](const std::string& before, const std::string& after) {
    return before + std::string(100000, '[') + std::string(100000, ']') + after;
  };
  const std::vector<Case> cases = {
      {"missing", nullptr, false, untouched},
      {"empty", "empty.txt", true, untouched},
      {"truncated", "truncated.txt", true, untouched},
      {"a list", "array.txt", true, untouched},
      {"a number", "number.txt", true, untouched},
      {"cfg not an object", "cfg_not_object.txt", true, untouched},
      {"stats not a list", "stats_not_list.txt", true, untouched},
      {"number beyond a double", "overflow.txt", true, untouched},
      {"over 4 MiB", "", true, untouched, big},
      {"nested deep: the whole file", "", true, untouched, deep("", "")},
      {"nested deep: a setting", "", true, untouched, deep("{\"cfg\": {\"music\": ", "}}")},
      {"nested deep: a statistic", "", true, untouched, deep("{\"stats\": [{\"kills\": ", "}]}")},
      {"nested deep: a statistics record", "", true, untouched, deep("{\"stats\": [", "]}")},
      {"nested deep: the locks", "", true, untouched, deep("{\"locks\": ", "}")},
      {"nested deep: an unlock", "", true, untouched, deep("{\"locks\": {\"hatCowboy\": ", "}}")},
      {"nested deep: a key the game does not know", "", true, untouched, deep("{\"pad\": ", "}")},
      {"wrong types", "wrong_types.txt", false,
       [&]() {
         defaults();
         // The first record is not an object and is skipped; only the best "dist" is a number.
         EXPECT_EQ(Rec(STATS_TOTAL, "kills"), 0);
         EXPECT_EQ(Rec(STATS_BEST, "dist"), 12);
         EXPECT_EQ(Rec(STATS_BEST, "kills"), 0);
         EXPECT_EQ(Rec(STATS_BEST, "gems"), 0);
         ExpectUnlocked({{"hatCowboy", 1}});
       }},
      {"huge numbers", "huge_numbers.txt", false,
       [&]() {
         EXPECT_EQ(game().cfg["music"], 0.5);
         EXPECT_EQ(game().cfg["sound"], 0.6);
         EXPECT_EQ(game().cfg["stickSize"], 1e300);  // positive and finite: a valid size factor
         EXPECT_EQ(game().cfg["stickType"], 1);
         EXPECT_EQ(Rec(STATS_TOTAL, "dist"), 1e300);
         EXPECT_DOUBLE_EQ(Rec(STATS_TOTAL, "kills"), 1.2345678901234568e+29);
       }},
      {"negative counts", "negative_counts.txt", false,
       [&]() {
         EXPECT_EQ(Rec(STATS_TOTAL, "kills"), 0);
         EXPECT_EQ(Rec(STATS_TOTAL, "dist"), 0);
         EXPECT_EQ(Rec(STATS_TOTAL, "time"), 0);
         EXPECT_EQ(Rec(STATS_TOTAL, "gems"), 3);
         EXPECT_EQ(Rec(STATS_BEST, "score"), 0);
         EXPECT_EQ(Rec(STATS_BEST, "dist"), 40);
       }},
      {"NaN-like strings", "nan_strings.txt", false,
       [&]() {
         defaults();
         zeroStats();
       }},
      {"locks a number", "locks_number.txt", false,
       [&]() {
         EXPECT_EQ(game().cfg["stickType"], 0);
         EXPECT_EQ(game().locks, json::object());
       }},
      {"known keys only", "partial.txt", false,
       [&]() {
         EXPECT_EQ(game().cfg.size(), 8u);
         EXPECT_EQ(game().cfg["music"], 0);
         EXPECT_EQ(game().cfg["char-1"], "cat");
         EXPECT_EQ(game().cfg["stickType"], 2);
         EXPECT_EQ(Rec(STATS_TOTAL, "kills"), 30);
         EXPECT_EQ(Rec(STATS_TOTAL, "currency"), 4);
         EXPECT_FALSE(game().stats[STATS_TOTAL].has("bogus"));
         EXPECT_EQ(Rec(STATS_BEST, "kills"), 7);
         EXPECT_EQ(Rec(STATS_RUN, "kills"), 0);  // a two-record list leaves the run at zero
         ExpectUnlocked({{"hatCowboy", 1}});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* name : {"game.txt", "game.txt.bad"}) fs::remove(DataFile(name));
    std::string original;
    if (c.fixture) {
      // An absolute fixture path reads as it is.
      original = *c.fixture ? Read(std::string(SKYSHAFT_FIXTURES) + "/saves/" + c.fixture) : c.text;
      Put("game.txt", original);
    }
    ClearLog();
    Start();
    EXPECT_TRUE(Logged("GameLoad()"));
    EXPECT_EQ(firstStart, c.movedAside || !c.fixture);
    EXPECT_EQ(fs::exists(DataFile("game.txt.bad")), c.movedAside);
    if (c.movedAside) {
      EXPECT_EQ(Read("game.txt.bad"), original);
    }
    // Nothing was written by the load itself.
    EXPECT_EQ(fs::exists(DataFile("game.txt")), c.fixture && !c.movedAside);
    c.check();
    ASSERT_TRUE(GameSave());
    const json saved = SavedFile();
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["cfg"], game().cfg);
    ASSERT_TRUE(saved["stats"].is_array());
    ASSERT_EQ(saved["stats"].size(), 3u);
    for (const json& record : saved["stats"]) EXPECT_EQ(record.size(), std::size(kStatNames));
    EXPECT_EQ(saved["locks"], game().locks);
  }
}

TEST_F(SaveTest, RejectedValuesAreLoggedByName) {
  Put("game.txt", Read(std::string(SKYSHAFT_FIXTURES) + "/saves/wrong_types.txt"));
  Start();
  for (const char* line : {"game.txt: cfg.music = \"loud\" rejected, the default stays",
                           "game.txt: cfg.stickType = 7 rejected, the default stays",
                           "game.txt: stats[0] = \"zero\" rejected, the default stays",
                           "game.txt: locks.wpnUzi = 2 rejected, the default stays"})
    EXPECT_TRUE(Logged(line)) << line;
}

// The log says why a file was refused, in the words of the fault.
TEST_F(SaveTest, ARefusedFileIsLoggedWithItsReason) {
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"too large", "{\"pad\": \"" + std::string(5u << 20, 'x') + "\"}", "game.txt cannot be used: it is 524289"},
      {"nested too deep", std::string(100000, '[') + std::string(100000, ']'),
       "game.txt cannot be used: it is not JSON we can read: nested deeper than 32 levels"},
      {"cut short", "{\"stats\": [", "game.txt cannot be used: it is not JSON we can read: "},
      {"not an object", "[1]", "game.txt cannot be used: it is not an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put("game.txt", c.text);
    ClearLog();
    Start();
    const bool found = std::any_of(log().begin(), log().end(),
                                   [&](const std::string& line) { return line.rfind(c.reason, 0) == 0; });
    EXPECT_TRUE(found) << c.reason;
  }
}

// The next save holds only what the game can use, so its own reader always takes it back.
TEST_F(SaveTest, UnlocksThatNameNoItemAreNotKept) {
  json locks = {{"hatCowboy", 1}};
  for (int i = 0; i < 250000; i++) locks["junk" + std::to_string(i)] = 1;
  const json file = {{"locks", locks}};
  Put("game.txt", file.dump());
  ASSERT_LT(fs::file_size(DataFile("game.txt")), kMaxDataFileBytes);
  Start();
  ExpectUnlocked({{"hatCowboy", 1}});
  EXPECT_FALSE(game().locks.contains("junk0"));
  EXPECT_TRUE(Logged("game.txt: 250000 unlocks name no item and are left out"));
  ASSERT_TRUE(GameSave());
  EXPECT_LT(fs::file_size(DataFile("game.txt")), 10000u);
  ClearLog();
  Start();
  EXPECT_FALSE(fs::exists(DataFile("game.txt.bad")));
  ExpectUnlocked({{"hatCowboy", 1}});
}

TEST_F(SaveTest, SaveThenLoadKeepsEverySettingStatisticAndUnlock) {
  Start();
  const json cfg = {{"music", 0},          {"sound", 0.25},  {"stickSize", 1.4},  {"stickType", 2},
                    {"stickVisible", false}, {"blur", true}, {"char-1", "dog"}, {"reviewRequest", true}};
  for (const auto& [key, value] : cfg.items()) CfgSet(key, value);
  for (int r = 0; r < 3; r++) {
    int i = 0;
    for (auto& [name, value] : game().stats[r].values) {
      value = 100 * r + i + (i % 2 ? 0.5 : 0);
      i++;
    }
  }
  const auto stats = game().stats;
  const json locks = {{"hatCowboy", 1}, {"cat", 1}};
  game().locks = locks;
  ASSERT_TRUE(GameSave());

  // Back to what a start holds before its load, then the load.
  CfgSetupDefaults();
  for (Stats& record : game().stats)
    for (auto& [name, value] : record.values) value = 0;
  game().locks = json::object();
  GameLoad();
  EXPECT_EQ(game().cfg, cfg);
  for (int r = 0; r < 3; r++) EXPECT_EQ(game().stats[r].values, stats[r].values) << "record " << r;
  ExpectUnlocked(locks);
}

TEST_F(SaveTest, SecondStartOnTheSameFolderIsNotAFirstStart) {
  Start();
  EXPECT_TRUE(firstStart);
  EXPECT_FALSE(fs::exists(DataFile("game.txt")));
  ASSERT_TRUE(GameSave());
  ClearLog();
  Start();
  EXPECT_TRUE(Logged("GameLoad()"));
  EXPECT_FALSE(firstStart);
  EXPECT_FALSE(fs::exists(DataFile("game.txt.bad")));
}

TEST_F(SaveTest, OnlySavingSettersReachTheFile) {
  Start();
  ASSERT_TRUE(GameSave());
  const std::string before = Read("game.txt");
  CfgSet("char-1", "cat");
  EXPECT_EQ(Read("game.txt"), before);
  CfgSet("stickType", 2, true);
  EXPECT_EQ(SavedFile()["cfg"]["char-1"], "cat");
  EXPECT_EQ(SavedFile()["cfg"]["stickType"], 2);
}

TEST_F(SaveTest, FailedWriteAnswersFalseAndKeepsTheOldFile) {
  Start();
  ASSERT_TRUE(GameSave());
  const std::string before = Read("game.txt");
  fs::create_directory(DataFile("game.txt.tmp"));  // in the way of the temporary file
  CfgSet("music", 0);
  ClearLog();
  EXPECT_FALSE(GameSave());
  EXPECT_TRUE(Logged("GameSave: game.txt was not written; the game goes on with what it holds"));
  EXPECT_EQ(Read("game.txt"), before);
  EXPECT_EQ(CfgGet("music"), 0);
}

TEST_F(SaveTest, UnusableFileThatCannotBeMovedAsideIsNeverOverwritten) {
  Put("game.txt", "{\"stats\": [{\"kills\": 4");
  // Every name it could be kept under is taken.
  fs::create_directory(DataFile("game.txt.bad"));
  for (int n = 1; n < kMaxFilesAside; n++) fs::create_directory(DataFile("game.txt.bad." + std::to_string(n)));
  Start();
  EXPECT_TRUE(firstStart);
  EXPECT_FALSE(GameSave());
  CfgSet("stickType", 2, true);
  EXPECT_EQ(Read("game.txt"), "{\"stats\": [{\"kills\": 4");
  // Once a way is clear, the next start moves it aside and saving works again.
  fs::remove(DataFile("game.txt.bad"));
  Start();
  EXPECT_EQ(Read("game.txt.bad"), "{\"stats\": [{\"kills\": 4");
  EXPECT_TRUE(GameSave());
}

TEST_F(SaveTest, StructLoadTakesOnlyKeysTheTargetHas) {
  json target = {{"a", 1}, {"b", 2}};
  struct_load(target, {{"a", "x"}, {"c", 3}});
  EXPECT_EQ(target, json({{"a", "x"}, {"b", 2}}));
  struct_load(target, 7);
  EXPECT_EQ(target, json({{"a", "x"}, {"b", 2}}));
  struct_load(target, {{"a", 5}, {"b", 6}},
              [](const std::string& key, const json& v) { return key == "b" ? std::optional<json>(v) : std::nullopt; });
  EXPECT_EQ(target, json({{"a", "x"}, {"b", 6}}));
}

TEST_F(SaveTest, MusicLevelChangesAnswerFalse) {
  Start();
  EXPECT_FALSE(CfgChanged("music", 0.3));
  EXPECT_FALSE(CfgChanged("sound", 0.3));
  EXPECT_FALSE(CfgChanged("blur", true));
}

// The game over's fold, one statistic at a time.
TEST_F(SaveTest, GameOverFoldsTheRunIntoBestsAndTotals) {
  struct Case {
    const char* name;
    double total, best, run;
    bool bestMissing;
    double wantTotal, wantBest;
  };
  const std::vector<Case> cases = {
      {"kills", 10, 4, 6, false, 16, 6},           // a greater run raises the best
      {"dist", 50, 12, 12, false, 62, 12},         // an equal run leaves it
      {"gems", 50, 30, 8, false, 58, 30},          // a smaller run leaves it, the total still grows
      {"purchases", 5, 3, 0, false, 5, 3},         // a run of 0 adds 0
      {"time", 0, 0, 0, true, 0, 0},               // no best yet: the run becomes the best, even 0
      {"currency", 14, 0, 0, false, 14, 0},        // cards live in the totals; the fold leaves them
      {"exchanges", 0.5, 0.25, 0.75, false, 1.25, 0.75},
  };
  Start();
  for (const Case& c : cases) {
    TotalStatSet(c.name, c.total);
    game().stats[STATS_BEST].values[c.name] = c.best;
    if (c.bestMissing) game().stats[STATS_BEST].values.erase(c.name);
    StatSet(c.name, c.run);
  }
  StatsSave();
  for (const Case& c : cases) {
    EXPECT_EQ(TotalStat(c.name), c.wantTotal) << c.name;
    EXPECT_EQ(BestStat(c.name), c.wantBest) << c.name;
    EXPECT_EQ(Stat(c.name), c.run) << c.name;  // the run stays until the next run starts
  }
}

}  // namespace
