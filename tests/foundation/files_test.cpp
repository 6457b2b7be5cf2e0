/*
 * Tests the file layer against real files in a data folder, and the wording of log lines. Bare
 * names given to the file functions land in the same folder that DataFile points into, so a test
 * can act through one side and inspect through the other. Put plants content directly, which lets
 * a test start from broken or leftover files that the code under test would not write itself.
 * Failures are checked twice, by the return value and by the log, which the steps of one test
 * share.
 */
#include "foundation/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "support/world_fixture.h"

namespace {

class FilesTest : public WorldTest {
 protected:
  // Binary mode keeps the bytes as given. The unnamed stream closes at the end of the statement,
  // so the file is complete before the next line reads it.
  void Put(const std::string& name, const std::string& text) {
    std::ofstream(DataFile(name), std::ios::binary) << text;
  }
};

TEST_F(FilesTest, ReadGivesTheBytesBackAndMissingGivesEmpty) {
  // Mixed line ends, a blank line and no final newline would show up any newline translation or
  // line-by-line reading.
  const std::string text = "line one\r\nline two\n\nno newline at end";
  ASSERT_TRUE(FileWrite("a.txt", text));
  EXPECT_EQ(FileRead("a.txt"), text);
  // A missing file reads the same as an empty one, so the text alone cannot tell them apart.
  EXPECT_EQ(FileRead("missing.txt"), "");
  EXPECT_FALSE(std::filesystem::exists(DataFile("a.txt.tmp")));
}

TEST_F(FilesTest, WriteWithAnEmptyPathDoesNothing) {
  // The answer is true although nothing is written, so true does not prove that a file exists.
  EXPECT_TRUE(FileWrite("", "text"));
  EXPECT_TRUE(std::filesystem::is_empty(dataDir_));
}

TEST_F(FilesTest, WriteThatCannotHappenAnswersFalseAndKeepsTheOldFile) {
  ASSERT_TRUE(FileWrite("game.txt", "old"));
  // A folder in the way of the temporary file makes the write fail.
  std::filesystem::create_directory(DataFile("game.txt.tmp"));
  EXPECT_FALSE(FileWrite("game.txt", "new"));
  EXPECT_EQ(FileRead("game.txt"), "old");
  EXPECT_FALSE(log().empty());
}

// Whatever stands at the temporary file's name beforehand, the write makes its own file and the thing
// there is neither written through nor left to be.
TEST_F(FilesTest, WriteNeverGoesThroughWhatStandsAtTheTemporaryName) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    // Gets the full path of the temporary file. Put wants a bare name, which is why the leftover
    // case cuts the path down first.
    std::function<void(const std::string& temp)> plant;
  };
  const std::string victim = DataFile("victim.txt");
  const std::vector<Case> cases = {
      {"a link to another file", [&](const std::string& temp) { fs::create_symlink(victim, temp); }},
      {"a link to nowhere", [&](const std::string& temp) { fs::create_symlink(DataFile("nowhere/x"), temp); }},
      {"a leftover file", [&](const std::string& temp) { Put(fs::path(temp).filename().string(), "old half"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written afresh in each round, so damage from one case cannot hide in the next. From the
    // second round on, game.txt exists already and has to be replaced.
    Put("victim.txt", "keep me");
    const std::string temp = DataFile("game.txt.tmp");
    c.plant(temp);
    ASSERT_TRUE(FileWrite("game.txt", "new"));
    EXPECT_EQ(FileRead("game.txt"), "new");
    // If the planted link had been moved into place, game.txt would now be a link itself.
    EXPECT_FALSE(fs::is_symlink(DataFile("game.txt")));
    EXPECT_EQ(FileRead("victim.txt"), "keep me");
    // symlink_status looks at the link and not at its target. A plain exists would answer false
    // for a dangling link that was still there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
    EXPECT_FALSE(fs::exists(DataFile("nowhere")));
  }
}

// Each unusable file is kept under a name of its own; none is ever overwritten.
TEST_F(FilesTest, MovingAsideKeepsEveryEarlierFile) {
  // The names run .bad, .bad.1, .bad.2, so "third" finds two taken and gets number 2.
  for (const char* text : {"first", "second", "third"}) {
    Put("game.txt", text);
    ASSERT_TRUE(FileMoveAside("game.txt"));
  }
  EXPECT_FALSE(FileExists("game.txt"));
  EXPECT_EQ(FileRead("game.txt.bad"), "first");
  EXPECT_EQ(FileRead("game.txt.bad.1"), "second");
  EXPECT_EQ(FileRead("game.txt.bad.2"), "third");
  EXPECT_TRUE(Logged("Moved the unreadable game.txt aside as game.txt.bad.2"));
}

TEST_F(FilesTest, JsonLoadTable) {
  struct Case {
    const char* name;
    const char* content;  // nullptr: no file
    bool loads;
    nlohmann::json value;
    bool logsError;
  };
  // No file at all is an ordinary, silent case, while an empty file counts as malformed and is
  // logged. The top level may be an array or a bare number as well as an object.
  const std::vector<Case> cases = {
      {"missing", nullptr, false, nullptr, false},
      {"empty", "", false, nullptr, true},
      {"malformed", "{\"cfg\": ", false, nullptr, true},
      {"array", "[1, 2]", true, nlohmann::json::array({1, 2}), false},
      {"number", "7", true, 7, false},
      {"object", "{\"a\": {\"b\": [true, \"x\"]}}", true, {{"a", {{"b", {true, "x"}}}}}, false},
  };
  for (const auto& c : cases) {
    ClearLog();
    const std::string file = std::string(c.name) + ".json";
    if (c.content) Put(file, c.content);
    auto v = JsonLoad(file);
    EXPECT_EQ(v.has_value(), c.loads) << c.name;
    // Tests v too, because EXPECT_EQ above goes on after a failure and an empty optional must not
    // be dereferenced.
    if (c.loads && v) {
      EXPECT_EQ(*v, c.value) << c.name;
    }
    if (c.logsError) {
      ASSERT_EQ(log().size(), 1u) << c.name;
      EXPECT_EQ(log()[0].rfind("Errror: ", 0), 0u) << c.name;
    } else {
      EXPECT_TRUE(log().empty()) << c.name;
    }
  }
}

TEST_F(FilesTest, JsonSaveThenLoadRoundTrips) {
  const nlohmann::json value = {{"n", 1.5}, {"s", "text"}, {"b", false}, {"list", {1, 2, 3}}, {"rec", {{"k", "v"}}}};
  ASSERT_TRUE(JsonSave("round.json", value));
  auto back = JsonLoad("round.json");
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, value);
}

// The second argument of Log puts the object and its running event in front, the third the
// object's name alone.
struct Talker : Instance {
  void Step() override {
    Log("hello", false, true);
    Log("traced", true, false);
  }
};

TEST_F(FilesTest, LogPutsTheRunningObjectInFrontOnlyWhenAsked) {
  w.kinds.add<Talker>("Talker");
  Log("plain", false, true);  // outside any instance: the text alone
  w.create<Talker>(0, 0);
  // One frame runs Step once, which adds two lines to the plain one.
  ASSERT_TRUE(w.Frame());
  ASSERT_EQ(log().size(), 3u);
  EXPECT_EQ(log()[0], "plain");
  EXPECT_EQ(log()[1], "Talker: hello");
  EXPECT_EQ(log()[2], "Talker -> Step -> traced");
}

TEST_F(FilesTest, LogTextOfValues) {
  // A whole double loses its fraction, and a string is shown without quotes.
  EXPECT_EQ(LogText(5.0), "5");
  EXPECT_EQ(LogText(0.25), "0.25");
  EXPECT_EQ(LogText("x"), "x");
  EXPECT_EQ(LogText(nlohmann::json::array({1, 2})), "[1,2]");
}

}  // namespace
