/*
 * Checks how save data is named, found, chosen and backed up, and how the current intent is read
 * and written. The tests call free functions against a started game and real files, and judge them
 * by return values, files on disk and log lines. The Game object, the log and the OS type outlive
 * a single call, so a test resets what an earlier step may have left before it looks.
 */
#include "foundation/save_variants.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/files.h"
#include "foundation/intents.h"
#include "foundation/platform.h"
#include "gameplay/run/game.h"
#include "support/world_fixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class SaveVariantsTest : public GameTest {
 protected:
  void SetUp() override { StartGame(); }
  // The backup test switches to Android; going back to Desktop here keeps that choice out of the
  // next test.
  void TearDown() override { SetOsType(OsType::Desktop); }
};

TEST_F(SaveVariantsTest, ModeFilesLiveInTheSavesFolderOnly) {
  EXPECT_EQ(SaveFile("easy"), "saves/easy.zub");
  // A mode that is empty or holds either kind of slash yields no path at all.
  for (const char* mode : {"", "../game", "a/b", "a\\b"}) EXPECT_EQ(SaveFile(mode), "") << mode;
  EXPECT_FALSE(SaveExists("../game"));
}

TEST_F(SaveVariantsTest, StageFileIsFoundLoadedAndDeleted) {
  EXPECT_FALSE(SaveExists("easy"));
  ClearLog();
  GameStageLoad("easy");
  SaveDelete("easy");
  EXPECT_TRUE(log().empty());  // no file: nothing is loaded or deleted

  ASSERT_TRUE(JsonSave(SaveFile("easy"), {{"kills", 3}}));
  EXPECT_TRUE(SaveExists("easy"));
  GameStageLoad("easy");
  EXPECT_TRUE(Logged("GameSaveLoad()"));
  SaveDelete("easy");
  EXPECT_TRUE(Logged("Deleting the save file: saves/easy.zub"));
  EXPECT_FALSE(SaveExists("easy"));
}

TEST_F(SaveVariantsTest, ChooseDataTable) {
  struct Case {
    const char* name;
    std::optional<json> local, cloud;
    bool wantCloud;
    const char* line;
    bool risk;
  };
  const json few = {{"kills", 3}}, many = {{"kills", 9}}, none = json::object();
  // Cloud needs strictly more kills to win: 3 against 3 keeps local, while a missing count is 0,
  // so 0 against 3 picks cloud.
  const std::vector<Case> cases = {
      {"no cloud", few, std::nullopt, false, "No cloud data, risk of a conflict", true},
      {"cloud not a map", few, json::array(), false, "No cloud data, risk of a conflict", true},
      {"no local", std::nullopt, few, true, "No local data, using cloud", false},
      {"local not a map", json(7), few, true, "No local data, using cloud", false},
      {"cloud has more kills", few, many, true, "Using cloud data, because it's newer", false},
      {"equal kills", few, few, false, "Local data is newer (3/3)", false},
      {"local has more kills", many, few, false, "Local data is newer (9/3)", false},
      {"kills missing count as 0", none, few, true, "Using cloud data, because it's newer", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag lives on the shared Game, so a true left by one of the first two rows would spoil
    // the rows that expect false.
    the<Game>().cloudRisk = false;
    ClearLog();
    const std::optional<json> chosen = GameChooseData(c.local, c.cloud, "game.txt");
    EXPECT_EQ(chosen, c.wantCloud ? c.cloud : c.local);
    EXPECT_TRUE(Logged("Checking file: game.txt"));
    EXPECT_TRUE(Logged(c.line));
    EXPECT_EQ(the<Game>().cloudRisk, c.risk);
  }
}

TEST_F(SaveVariantsTest, BackupNamesCarryTheHourBeforeTheExtension) {
  // tm counts years from 1900 and months from 0. The stamp is year, month, day and hour run
  // together without padding: 2024, 7, 5 and 9 give 2024759.
  std::tm when{};
  when.tm_year = 2024 - 1900;
  when.tm_mon = 6;  // July
  when.tm_mday = 5;
  when.tm_hour = 9;
  EXPECT_EQ(SaveBackupPath("game.txt", when), "backups/game.2024759.txt");
  EXPECT_EQ(SaveBackupPath("saves/easy.zub", when), "backups/easy.2024759.zub");
  EXPECT_EQ(SaveBackupPath("notes", when), "backups/notes.2024759");
}

TEST_F(SaveVariantsTest, BackupCopiesOnDesktopsOnly) {
  EXPECT_FALSE(SaveBackup("game.txt"));  // nothing to copy
  ASSERT_TRUE(FileWrite("game.txt", "{\"cfg\": {}}\n"));
  SetOsType(OsType::Android);
  EXPECT_FALSE(SaveBackup("game.txt"));
  EXPECT_FALSE(fs::exists(DataFile("backups")));
  SetOsType(OsType::Desktop);
  ASSERT_TRUE(SaveBackup("game.txt"));
  std::vector<fs::path> copies;
  // The copy's name depends on its time stamp, so the folder is listed instead of building the
  // name.
  for (const auto& entry : fs::directory_iterator(DataFile("backups"))) copies.push_back(entry.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(FileRead(copies[0].string()), "{\"cfg\": {}}\n");
}

TEST_F(SaveVariantsTest, IntentAccessorsWorkOnTheConfigIntent) {
  ASSERT_NE(IntentMap(), nullptr);
  EXPECT_EQ(IntentMap()->ID, "none");
  EXPECT_TRUE(IntentResult().is_null());
  EXPECT_EQ(IntentError(), "");
  EXPECT_EQ(IntentParam(), 0);
  // IntentParam counts from 0, so index 1 reads param2; a parameter that was not set reads as 0.
  IntentSet("param2", "hatCowboy");
  IntentSetResult(42);
  IntentError("Can't afford this item.");
  EXPECT_EQ(IntentParam(1), "hatCowboy");
  EXPECT_EQ(IntentParam(0), 0);
  EXPECT_EQ(IntentResult(), 42);
  EXPECT_EQ(IntentError(), "Can't afford this item.");
}

}  // namespace
