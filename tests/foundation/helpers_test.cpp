/*
 * Tests the general helpers for text, arrays, records, files and time, then the ds_ functions for
 * maps, lists and grids. The ds_ containers live in the world's w.ds store and are passed about as
 * plain integers, so a test may compare handles, look inside through w.ds, or ask whether a handle
 * is still valid. Much of what is pinned down is the behaviour on bad input: a default, a null or
 * an unchanged target comes back, often with a log line. Ownership matters in the later tests,
 * since destroying a container also destroys those added to it as maps or lists. Tables carry the
 * many small cases, and the failing row is printed with its input.
 */
#include "foundation/helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "foundation/config.h"
#include "foundation/ds_helpers.h"
#include "support/world_fixture.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

class HelpersTest : public WorldTest {};

TEST_F(HelpersTest, StringLeadingPadsRoundedWholeNumbers) {
  struct Case {
    double value;
    int width;
    const char* want;
  };
  // The value is rounded first, so 41.6 gives 42 and 0.5 gives 1. The width counts the minus sign,
  // as in "-005", and is a minimum: 9999.5 becomes the five digits of 10000. NaN counts as zero,
  // and -0.4 rounds to zero without keeping its sign.
  const std::vector<Case> cases = {
      {42, 4, "0042"},  {12345, 4, "12345"}, {41.6, 4, "0042"},    {41.4, 4, "0041"},
      {0, 4, "0000"},   {0.5, 2, "01"},      {7, 0, "7"},          {-5, 4, "-005"},
      {-0.4, 3, "000"}, {NAN, 3, "000"},     {9999.5, 4, "10000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(string_leading(c.value, c.width), c.want) << c.value << " " << c.width;
}

TEST_F(HelpersTest, ArrayFindGivesTheFirstIndexOrMinusOne) {
  const std::vector<int> numbers = {4, 7, 4, 9};
  EXPECT_EQ(array_find(numbers, 4), 0);
  EXPECT_EQ(array_find(numbers, 9), 3);
  EXPECT_EQ(array_find(numbers, 5), -1);
  EXPECT_EQ(array_find(std::vector<int>{}, 5), -1);
  const std::vector<std::string> ids = {"wpnUzi", "chainsaw", "wpnUzi"};
  EXPECT_EQ(array_find(ids, "wpnUzi"), 0);
  EXPECT_EQ(array_find(ids, "lightsaber"), -1);
  // The search compares whole JSON values, so numbers and strings can share one array. The 3
  // stands at 1 and again at 3, and the first place wins.
  const json stock = json::array({"chainsaw", 3, "wpnBlaster", 3});
  EXPECT_EQ(array_find(stock, 3), 1);
  EXPECT_EQ(array_find(stock, "wpnBlaster"), 2);
  EXPECT_EQ(array_find(json::object({{"a", 3}}), 3), -1);  // a record is not an array
}

TEST_F(HelpersTest, ArrayGetSafeReadsOnlyInsideTheArray) {
  const std::vector<std::string> classes = {"ss", "sm", "mm", "ml", "l1", "l2"};
  struct Case {
    double index;
    const char* want;
  };
  // The index is a double, so its range has to be checked before it becomes an integer: converting
  // NaN or 1e300 to an integer type is undefined behaviour.
  const Case cases[] = {{0, "ss"}, {5, "l2"}, {6, "-"}, {8, "-"}, {-1, "-"}, {NAN, "-"}, {1e300, "-"}};
  for (const Case& c : cases) EXPECT_EQ(array_get_safe(classes, c.index, std::string("-")), c.want) << c.index;
  EXPECT_EQ(array_get_safe(std::vector<int>{}, 0, 7), 7);

  const json list = json::array({1, "two"});
  EXPECT_EQ(array_get_safe(list, 1), "two");
  EXPECT_TRUE(array_get_safe(list, 2).is_null());  // undefined without a default
  EXPECT_EQ(array_get_safe(list, 2, json(0)), 0);
  EXPECT_TRUE(array_get_safe(json::object({{"0", 1}}), 0).is_null());  // a record is not an array
}

TEST_F(HelpersTest, ShuffleIsAPermutationAndReachesEveryOrder) {
  std::set<std::vector<int>> seen;
  // Three items have six orders. With a fair shuffle the chance that a given order is still unseen
  // after 300 draws is (5/6)^300, below 1e-23, so a missing one means it cannot be reached.
  for (int i = 0; i < 300; i++) {
    std::vector<int> order = array_shuffle(std::vector<int>{1, 2, 3});
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3}));
    seen.insert(order);
  }
  EXPECT_EQ(seen.size(), 6u);

  const json items = json::array({"a", "b", "c", "d", "e", "f", "g"});
  json shuffled = array_shuffle(items);
  ASSERT_EQ(shuffled.size(), items.size());
  // The items are all different, so equal sizes and every item found together prove a permutation.
  for (const auto& item : items) EXPECT_NE(array_find(shuffled, item), -1) << item;
  EXPECT_EQ(array_shuffle(std::vector<int>{}), std::vector<int>{});
  EXPECT_EQ(array_shuffle(std::vector<int>{5}), std::vector<int>{5});
}

TEST_F(HelpersTest, ShuffleRepeatsWithTheSameSeed) {
  const std::vector<int> items = {1, 2, 3, 4, 5, 6, 7, 8};
  // The shuffle draws from the world's generator, so the same seed gives the same order only if
  // nothing else draws between seeding and shuffling.
  w.random.seed(77);
  const auto first = array_shuffle(items);
  w.random.seed(77);
  EXPECT_EQ(array_shuffle(items), first);
}

TEST_F(HelpersTest, ArrayBuilders) {
  EXPECT_EQ(Array(1, "two", true), json::parse(R"([1, "two", true])"));
  EXPECT_EQ(Args(), json::array());
  json a = Array(1, 2);
  // array_add changes its argument as well as returning the result, which is why a has three items
  // from here on.
  EXPECT_EQ(array_add(a, 3), json::parse("[1, 2, 3]"));
  EXPECT_EQ(array_join(a, Array(4)), json::parse("[1, 2, 3, 4]"));
  EXPECT_EQ(a, json::parse("[1, 2, 3]"));  // join leaves both as they were
  EXPECT_EQ(len(a), 3);
  // Null has length 0, so a value that was never filled can be measured like an empty array.
  EXPECT_EQ(len(json()), 0);
  EXPECT_EQ(array_join(std::vector<int>{1}, std::vector<int>{2, 3}), (std::vector<int>{1, 2, 3}));
}

TEST_F(HelpersTest, ArrayGroupAddsToEveryMatchingKeyOrAppends) {
  // Each entry is a key and an amount. Adding 5 gems raises both gems entries, 2 to 7 and 3 to 8,
  // and not just the first.
  json pairs = json::parse(R"([["gems", 2], ["cards", 1], ["gems", 3]])");
  array_group(pairs, json::array({"gems", 5}));
  EXPECT_EQ(pairs, json::parse(R"([["gems", 7], ["cards", 1], ["gems", 8]])"));
  array_group(pairs, json::array({"ads", 0.5}));
  EXPECT_EQ(pairs.back(), json::parse(R"(["ads", 0.5])"));
  array_group(pairs, json::array({"cards", 0.25}));
  EXPECT_DOUBLE_EQ(pairs[1][1].get<double>(), 1.25);

  const json before = pairs;
  // A pair without an amount is refused: the list stays as it was and the refusal is logged.
  array_group(pairs, json::array({"gems"}));
  EXPECT_EQ(pairs, before);
  EXPECT_FALSE(log().empty());
}

// Notes the position that Create sees. The starting values of -1 differ from the coordinates used,
// so the test fails if Create is skipped or runs before x and y are set.
class CreateProbe : public Instance {
 public:
  void Create() override {
    seenX = x;
    seenY = y;
    depth = -5;
    hp = 3;
  }
  double seenX = -1, seenY = -1;
  int hp = 0;
};

TEST_F(HelpersTest, InstanceCreateRunsTheCreationHandlerFirst) {
  w.kinds.add<CreateProbe>("CreateProbe");
  CreateProbe* p = instance_create<CreateProbe>(12, 34);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->hp, 3);
  // The depth set in Create must survive, so instance_create may not write its own over it
  // afterwards.
  EXPECT_EQ(p->depth, -5);
  EXPECT_EQ(p->seenX, 12);
  EXPECT_EQ(p->seenY, 34);
  EXPECT_EQ(p->xstart, 12);
  EXPECT_EQ(p->yprevious, 34);

  Instance* byName = instance_create(1, 2, "CreateProbe");
  ASSERT_NE(byName, nullptr);
  // The cast holds because the name was registered for this very type above.
  EXPECT_EQ(static_cast<CreateProbe*>(byName)->hp, 3);
  EXPECT_EQ(w.count<CreateProbe>(), 2);

  EXPECT_EQ(instance_create(0, 0, "NoSuchKind"), nullptr);
  EXPECT_TRUE(Logged("instance_create: no kind \"NoSuchKind\" to create"));
}

TEST_F(HelpersTest, StructGetSafeTable) {
  struct Case {
    json record;
    json want;
  };
  // The default stands in only where there is no key to read: a null record, an array, a number,
  // or a record without the key. A key holding null gives null.
  const std::vector<Case> cases = {
      {json(), 1},
      {json::parse(R"({"size": 2})"), 2},
      {json::parse(R"({"other": 2})"), 1},
      {json::parse(R"({"size": null})"), nullptr},  // the key is there, whatever its value
      {json::parse(R"({"size": "big"})"), "big"},
      {json::array({1, 2}), 1},
      {json(5), 1},
  };
  for (const auto& c : cases) EXPECT_EQ(struct_get_safe(c.record, "size", 1), c.want) << c.record.dump();
  EXPECT_EQ(struct_get(json::parse(R"({"a": 1})"), "b"), json());
}

TEST_F(HelpersTest, DumbCompareTable) {
  struct Case {
    json a, b;
    bool want;
  };
  // Only the kinds are compared, not the values. Numbers and booleans count as one kind, null
  // matches null, and a record differs from an array even when both are empty.
  const std::vector<Case> cases = {
      {1, 2.5, true},
      {1, true, true},
      {"a", "b", true},
      {json(), json(), true},
      {json(), 1, false},
      {"a", json(), false},
      {"1", 1, false},
      {json::object(), json::array(), false},
      {json::array(), json::array(), true},
  };
  for (const auto& c : cases) EXPECT_EQ(dumb_compare(c.a, c.b), c.want) << c.a.dump() << " " << c.b.dump();
}

TEST_F(HelpersTest, StructInjectTakesOnlyValuesOfAMatchingType) {
  json target = json::parse(R"({"a": 1, "b": "x", "e": [1]})");
  // The same kind rule decides each key. For a, a number replaces a number, and e is replaced
  // whole rather than merged. The target has no c, which counts as null there, so true is refused
  // while the null of d is let in.
  struct_inject(target, json::parse(R"({"a": 2.5, "b": 3, "c": true, "d": null, "e": [2, 3]})"));
  EXPECT_EQ(target, json::parse(R"({"a": 2.5, "b": "x", "d": null, "e": [2, 3]})"));
  EXPECT_EQ(log(), (std::vector<std::string>{"TYPE IS NOT THE SAME OF: b", "TYPE IS NOT THE SAME OF: c"}));

  ClearLog();
  json notRecord = 5;
  struct_inject(notRecord, json::parse(R"({"a": 1})"));
  EXPECT_EQ(notRecord, 5);
  EXPECT_FALSE(log().empty());
}

TEST_F(HelpersTest, StructSyncRepairsMissingAndMistypedValues) {
  // The string in music does not fit the numeric default and is replaced by 0.5. The 0 in
  // stickVisible stays, since a number matches a boolean. The missing char-1 is added, and extra
  // is kept though the defaults do not know it.
  json target = json::parse(R"({"music": "loud", "sound": 1, "stickVisible": 0, "extra": 4})");
  const json defaults = json::parse(R"({"music": 0.5, "sound": 0.6, "stickVisible": true, "char-1": "pig"})");
  json& out = struct_sync(target, defaults);
  // The result is the target itself, repaired in place, not a copy.
  EXPECT_EQ(&out, &target);
  EXPECT_EQ(target,
            json::parse(R"({"music": 0.5, "sound": 1, "stickVisible": 0, "char-1": "pig", "extra": 4})"));
  // A null target becomes a full record of the defaults, so settings can start from nothing.
  json none;
  EXPECT_EQ(struct_sync(none, defaults), defaults);
}

TEST_F(HelpersTest, SplitTable) {
  struct Case {
    std::string text, delimiter;
    std::vector<std::string> want;
  };
  // Each delimiter found adds one piece, and empty pieces are kept: "a,b," has two commas and
  // gives three pieces, the last empty. An empty delimiter leaves the text whole.
  const std::vector<Case> cases = {
      {"a,b,", ",", {"a", "b", ""}},    {"a,b", "", {"a,b"}}, {"a,,b", ",", {"a", "", "b"}}, {"", ",", {""}},
      {"a--b--", "--", {"a", "b", ""}}, {",", ",", {"", ""}}, {"abc", "x", {"abc"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(string_split(c.text, c.delimiter), c.want)
        << "\"" << c.text << "\" at \"" << c.delimiter << "\"";
}

// Needs a started game, because the split test reaches the Config object.
class HelpersGameTest : public GameTest {};

TEST_F(HelpersGameTest, SplitWorksInTheConfigScratchList) {
  StartGame();
  // Four old pieces against two new ones show that the list is emptied before each split. The next
  // split therefore replaces whatever an earlier one left here.
  the<Config>().splitScratch = {"old", "pieces", "left", "over"};
  EXPECT_EQ(string_split("x y", " "), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(the<Config>().splitScratch, (std::vector<std::string>{"x", "y"}));
}

TEST_F(HelpersTest, TextFormatting) {
  EXPECT_EQ(_s("%1 of %2", 3, "x"), "3 of x");
  EXPECT_EQ(_s("%1 and %1", 7), "7 and %1");  // the first occurrence only
  // The number in a mark picks the argument, not its place in the text, so %2 takes true although
  // it comes first.
  EXPECT_EQ(_s("%2 then %1", 1.5, true), "true then 1.5");
  EXPECT_EQ(_s("no marks", 1), "no marks");
  EXPECT_EQ(String(2.0), "2");
  EXPECT_EQ(String("text"), "text");
  EXPECT_EQ(string_ucfirst("pig"), "Pig");
  EXPECT_EQ(string_ucfirst(""), "");
  EXPECT_EQ(string_sign(3), "+");
  // Zero is not positive, so it gets the minus. With the second argument true, what would have
  // been a minus becomes an empty string.
  EXPECT_EQ(string_sign(0), "-");
  EXPECT_EQ(string_sign(0, true), "");
  EXPECT_EQ(string_sign(-1, true), "");
  EXPECT_EQ(bool_word(true), "yes");
  EXPECT_EQ(bool_word(false, "on", "off"), "off");
}

TEST_F(HelpersTest, TimeStringTable) {
  // Seconds are cut, not rounded, so 59.9 shows as 59. Hours are padded to two digits but may
  // grow, as 360000 / 3600 = 100 shows. Negative and NaN times show as zero.
  const std::vector<std::pair<double, std::string>> cases = {
      {3600 + 120 + 5, "01:02:05"},
      {0, "00:00:00"},
      {59.9, "00:00:59"},
      {600, "00:10:00"},
      {360000, "100:00:00"},
      {36000 + 3599, "10:59:59"},
      {-5, "00:00:00"},
      {NAN, "00:00:00"},
  };
  for (const auto& [seconds, want] : cases) EXPECT_EQ(TimeString(seconds), want) << seconds;
}

TEST_F(HelpersTest, TimeStringOfADate) {
  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so month 2 must come out as 03.
  t.tm_year = 2026 - 1900;
  t.tm_mon = 2;  // March
  t.tm_mday = 7;
  t.tm_hour = 9;
  t.tm_min = 5;
  EXPECT_EQ(time_string(t), "202603070905");
  const std::string now = time_string();
  // The current time cannot be predicted, so only its shape is checked: twelve digits, from the
  // year down to the minute.
  EXPECT_EQ(now.size(), 12u);
  EXPECT_EQ(now.find_first_not_of("0123456789"), std::string::npos);
}

TEST_F(HelpersTest, ColoursTable) {
  // Red is the lowest byte of the result, so "#123456" becomes 0x563412. Text that is not six hex
  // digits once a "#" is gone gives 16777215, which is white.
  const std::vector<std::pair<std::string, int>> cases = {
      {"#FF0000", 255},      {"ff0000", 255},       {"#00FF00", 65280},     {"#0000ff", 16711680},
      {"#123456", 0x563412}, {"red", 16777215},     {"#1234567", 16777215}, {"12345G", 16777215},
      {"", 16777215},        {"12#3456", 0x563412},  // the first "#" goes wherever it is
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(string_to_color(text), want) << text;
  EXPECT_EQ(hex_to_dec("FF"), 255);
  EXPECT_EQ(hex_to_dec("1A0"), 416);
  EXPECT_EQ(hex_to_color("0000FF"), 16711680);
  // The bad colours above fell back to white without a log line, whereas hex_to_dec below answers
  // 0 and logs.
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(hex_to_dec("G1"), 0);
  EXPECT_FALSE(log().empty());
}

TEST_F(HelpersTest, DirectoryLastTable) {
  // The answer is the last piece that is not blank, with its spaces removed. What stands before
  // the first separator does not count, so "only" and "a/ /" give nothing while "/x" gives x.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"C:\\games\\sky\\", "sky"},
      {"saves/run 1/", "run1"},
      {"a/b/c", "c"},
      {"only", ""},
      {"/x", "x"},
      {"a/ /", ""},
      {"a/b/ /", "b"},
      {"", ""},
  };
  for (const auto& [path, want] : cases) EXPECT_EQ(directory_last(path), want) << path;
}

TEST_F(HelpersTest, FileHelpers) {
  // The length has to be given, or the string would end at the zero byte. The reader does stop
  // there and returns only "abc".
  std::ofstream(DataFile("zero.bin"), std::ios::binary) << std::string("abc\0def", 7);
  EXPECT_EQ(string_from_file("zero.bin"), "abc");
  EXPECT_EQ(string_from_file("missing.bin"), "");

  fs::create_directories(DataFile("from/sub/deeper"));
  fs::create_directories(DataFile("from/saves"));
  std::ofstream(DataFile("from/a.txt")) << "A";
  std::ofstream(DataFile("from/sub/b.txt")) << "B";
  // Only folders are listed, so a.txt is left out. Each result keeps the given prefix and ends in
  // a slash, ready to be passed on as the next path.
  EXPECT_EQ(directory_list("from/"), (std::vector<std::string>{"from/saves/", "from/sub/"}));
  EXPECT_EQ(directory_list("from/", "su?"), (std::vector<std::string>{"from/sub/"}));
  EXPECT_TRUE(directory_list("nowhere/").empty());

  ASSERT_TRUE(file_copy_dir("from", "to"));
  EXPECT_EQ(string_from_file("to/a.txt"), "A");
  // Without the third argument only the files directly in the folder are copied. With it the
  // subfolders follow, including the empty one.
  EXPECT_FALSE(fs::exists(DataFile("to/sub")));
  ASSERT_TRUE(file_copy_dir("from", "to", true));
  EXPECT_EQ(string_from_file("to/sub/b.txt"), "B");
  EXPECT_TRUE(fs::is_directory(DataFile("to/sub/deeper")));

  EXPECT_FALSE(file_copy_dir("nowhere", "to2"));
  EXPECT_FALSE(log().empty());
}

// Every call of fn, as "value@index:key".
std::vector<std::string> Visits(const json& container, DsKind kind = DsKind::None) {
  std::vector<std::string> out;
  // A ds handle is only a number, so its kind has to be passed along. Without one, a number is
  // refused as something that cannot be iterated.
  foreach (
      container,
      [&](const json& v, int i, const json& key) {
        out.push_back(String(v) + "@" + std::to_string(i) + ":" + String(key));
      },
      kind)
    ;
  return out;
}

TEST_F(HelpersTest, ForeachOverEveryKindOfContainer) {
  // A JSON object keeps its keys sorted, so a comes before b whatever the order in the text.
  // Arrays have no keys and pass null.
  EXPECT_EQ(Visits(json::parse(R"({"b": 2, "a": 1})")), (std::vector<std::string>{"1@0:a", "2@1:b"}));
  EXPECT_EQ(Visits(json::parse(R"(["x", "y"])")), (std::vector<std::string>{"x@0:null", "y@1:null"}));

  const int list = ds_list_from_args(5, "six");
  EXPECT_EQ(Visits(list, DsKind::List), (std::vector<std::string>{"5@0:null", "six@1:null"}));
  const int map = ds_pairs("z", 1, "a", 2);  // insertion order, not sorted
  EXPECT_EQ(Visits(map, DsKind::Map), (std::vector<std::string>{"1@0:z", "2@1:a"}));
  const int grid = w.ds.CreateGrid(2, 2);
  w.ds.grid(grid)->at(0, 0) = "a";
  w.ds.grid(grid)->at(1, 0) = "b";
  w.ds.grid(grid)->at(0, 1) = "c";
  w.ds.grid(grid)->at(1, 1) = "d";
  // For a grid the index is the column and the key is the row, and the walk goes row by row: b at
  // (1, 0) comes before c at (0, 1).
  EXPECT_EQ(Visits(grid, DsKind::Grid), (std::vector<std::string>{"a@0:0", "b@1:0", "c@0:1", "d@1:1"}));

  EXPECT_TRUE(Visits(json(3)).empty());
  EXPECT_TRUE(Logged("Cannot iterate over datatype \"number\""));
  EXPECT_TRUE(Visits(map, DsKind::List).empty());  // a map is not a list
  EXPECT_TRUE(Visits(json()).empty());
  EXPECT_TRUE(Logged("Cannot iterate over datatype \"undefined\""));
}

// ---- Maps and lists ----

TEST_F(HelpersTest, DsPairsKeepOrderAndTheFirstOfARepeatedKey) {
  const int m = ds_pairs("name", "pig", "hp", 3, "name", "cat");
  EXPECT_EQ(ds_size(m), 2);
  EXPECT_EQ(ds_map_find_value_name(m), "pig");
  EXPECT_EQ(ds_next(m, "name"), "hp");
  // Null marks the end of the map and also a key that is not there, so a caller cannot tell the
  // two apart from this answer.
  EXPECT_EQ(ds_next(m, "hp"), json());
  EXPECT_EQ(ds_next(m, "missing"), json());
  EXPECT_EQ(ds_unpair(m), json::parse(R"(["name", "pig"])"));
  EXPECT_EQ(ds_unpair(ds_pair("id", 7)), json::parse(R"(["id", 7])"));
  // With the last argument true the text is returned. Nested containers further down show that a
  // call without it logs line by line.
  EXPECT_EQ(ds_print(m, "hero", true), "MAP (hero): \nname: pig\nhp: 3");

  const int copy = ds_map_convert(m);
  ds_change(copy, "hp", 1);
  EXPECT_EQ(ds_find_safe(m, "hp"), 3);  // a copy, not the same map
  EXPECT_EQ(ds_find_safe(copy, "hp"), 4);
}

TEST_F(HelpersTest, DsFindSafeTable) {
  const int m = ds_pairs("zero", 0, "none", nullptr, "one", 1, "text", "t");
  struct Case {
    int map;
    const char* key;
    bool nonZero;
    json want;
  };
  // The nonZero flag makes a stored 0 count as missing. A stored null gives the default even
  // without it, and so does a handle that names no container.
  const std::vector<Case> cases = {
      {m, "one", false, 1},         {m, "zero", false, 0},          {m, "zero", true, "def"},
      {m, "none", false, "def"},    {m, "missing", false, "def"},   {m, "text", true, "t"},
      {kNoDs, "one", false, "def"}, {m + 100, "one", false, "def"},
  };
  for (const auto& c : cases) EXPECT_EQ(ds_find_safe(c.map, c.key, "def", c.nonZero), c.want) << c.key;
  const int list = ds_list_from_args(1);
  EXPECT_EQ(ds_find_safe(list, "one", "def"), "def");  // a list is not a map
}

TEST_F(HelpersTest, DsChangeAddsOrStartsFromTheDelta) {
  const int m = ds_pairs("gems", 2, "name", "pig");
  EXPECT_EQ(ds_change(m, "gems", 3), 5);
  // There is no cards entry yet, so it starts at 1.5, and the second call adds to that and gives
  // 3.
  EXPECT_EQ(ds_change(m, "cards", 1.5), 1.5);
  EXPECT_EQ(ds_change(m, "cards", 1.5), 3.0);
  EXPECT_EQ(ds_find_safe(m, "gems"), 5);
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(ds_change(m, "name", 1), "pig");  // not a number: kept, and logged
  EXPECT_EQ(ds_find_safe(m, "name"), "pig");
  EXPECT_FALSE(log().empty());
}

TEST_F(HelpersTest, DsMapCopiesAndFixes) {
  const int a = ds_pairs("x", 1, "y", 2);
  const int b = ds_pairs("y", 20, "z", 30);
  // Fills gaps only: y keeps its 2 and just z is taken over. ds_copy_value and ds_map_copy_values,
  // used below, overwrite instead.
  ds_map_fix(a, b);
  EXPECT_EQ(ds_print(a, "", true), "MAP (): \nx: 1\ny: 2\nz: 30");
  EXPECT_TRUE(ds_copy_value(a, b, "y"));
  EXPECT_FALSE(ds_copy_value(a, b, "w"));
  EXPECT_EQ(ds_find_safe(a, "y"), 20);
  const int c = ds_pair("q", 0);
  ds_map_copy_values(c, a);
  EXPECT_EQ(ds_print(c, "", true), "MAP (): \nq: 0\nx: 1\ny: 20\nz: 30");
  // A valid map comes back as it is, and kNoDs gets a new empty one, so the caller has to keep the
  // returned handle.
  EXPECT_EQ(ds_fix(c), c);
  const int fresh = ds_fix(kNoDs);
  EXPECT_TRUE(ds_valid(fresh));
  EXPECT_EQ(ds_size(fresh), 0);
}

TEST_F(HelpersTest, DsNestedContainersPrintAndDieWithTheirHolder) {
  const int hero = ds_pairs("name", "pig");
  const int hats = ds_list_from_args("cap", "crown");
  const int list = ds_list_from_args(9);
  // Adding through ds_list_add_map marks the entry as a map the list owns. A plain ds_add would
  // store a bare number, which would neither print as a map nor die with the list.
  ds_list_add_map(list, hero);
  ds_list_add_list(list, hats);
  ds_add(list, "end");
  EXPECT_EQ(ds_size(list), 4);
  EXPECT_EQ(ds_print(list, "run", true),
            "MAP (run): \n0: 9\n- MAP (1): \n- name: pig\n- MAP (2): \n- 0: cap\n- 1: crown\n3: end");
  ds_print(list, "run");
  EXPECT_EQ(log().size(), 8u);
  EXPECT_EQ(log()[2], "- MAP (1): ");

  ds_destroy(list);
  EXPECT_FALSE(ds_valid(list));
  EXPECT_FALSE(ds_valid(hero));
  EXPECT_FALSE(ds_valid(hats));
  // The store counts the containers still alive, so zero proves that hero and hats went with the
  // list.
  EXPECT_EQ(w.ds.size(), 0u);

  // A list that holds itself is destroyed and printed once.
  const int self = ds_list_from_args(1);
  ds_list_add_list(self, self);
  // The inner entry is printed as its bare handle, because following it again would not end.
  EXPECT_EQ(ds_print(self, "me", true), "MAP (me): \n0: 1\n1: " + std::to_string(self));
  ds_cleanup(self);
  EXPECT_EQ(w.ds.size(), 0u);
}

TEST_F(HelpersTest, DsHardCopyMakesOwnedCopies) {
  const int a = ds_pairs("id", "a", "n", 1);
  const int b = ds_pairs("id", "b", "n", 2);
  const int source = w.ds.CreateList();
  ds_list_add_map(source, a);
  ds_list_add_map(source, b);
  ds_add(source, "not a map");

  const int dest = ds_list_from_args("old");
  ds_hard_copy(source, dest);
  // The earlier "old" is cleared by default, and the text entry of source is not a map and is left
  // out, which leaves two copies.
  ASSERT_EQ(ds_size(dest), 2);
  const int copyA = w.ds.list(dest)->items[0].value.get<int>();
  EXPECT_NE(copyA, a);
  EXPECT_EQ(ds_find_safe(copyA, "id"), "a");
  ds_change(copyA, "n", 10);
  EXPECT_EQ(ds_find_safe(a, "n"), 1);
  ds_hard_copy(source, dest, false);
  // False keeps what is there, so the two new copies join the two old ones.
  EXPECT_EQ(ds_size(dest), 4);
  // The copies belong to dest and go with it, while the originals stay with source.
  ds_destroy(dest);
  EXPECT_FALSE(ds_valid(copyA));
  EXPECT_TRUE(ds_valid(a));  // the originals belong to source

  const int shelf = ds_pairs("x", 0);
  ds_hard_copy(source, shelf);  // kinds do not match: nothing happens
  EXPECT_EQ(ds_size(shelf), 1);

  const int byKey = w.ds.CreateMap();
  // Written straight into the store, so the mark has to be given by hand. Without it the handle
  // would be an ordinary number and not a map to copy.
  w.ds.map(byKey)->set("first", {a, DsMark::Map});
  const int copies = ds_pairs("first", "replaced", "kept", 1);
  ds_hard_copy(byKey, copies, false);
  // The entry under first is replaced by a copy and kept stays, so the map still has two entries.
  EXPECT_EQ(ds_size(copies), 2);
  const int firstCopy = ds_find_safe(copies, "first").get<int>();
  EXPECT_EQ(ds_find_safe(firstCopy, "id"), "a");
  EXPECT_NE(firstCopy, a);
}

TEST_F(HelpersTest, DsListQueries) {
  const int a = ds_pairs("kind", "gun");
  const int b = ds_pairs("kind", "hat");
  const int c = ds_pairs("kind", "gun");
  const int list = w.ds.CreateList();
  for (int m : {a, b, c}) ds_list_add_map(list, m);
  // A number among the maps checks that the filter passes over entries that are not maps.
  ds_add(list, 12345);

  const int guns = ds_list_filtered(list, "kind", "gun");
  // The result holds the handles as plain numbers, so they print as numbers and the maps outlive
  // the filtered list.
  EXPECT_EQ(ds_print(guns, "", true), "MAP (): \n0: " + std::to_string(a) + "\n1: " + std::to_string(c));
  ds_destroy(guns);
  EXPECT_TRUE(ds_valid(a));  // the filtered list does not own the maps
  EXPECT_EQ(ds_size(ds_list_filtered(list, "kind", nullptr)), 0);

  const int numbers = ds_list_from_args(1, 2, 2, "2", 3);
  // The type counts here: the number 2 occurs twice, and the string "2" is a value of its own.
  EXPECT_EQ(ds_count(numbers, 2), 2);
  EXPECT_EQ(ds_count(numbers, "2"), 1);
  // Copying a list onto itself doubles it from 5 to 10. A loop that kept reading the growing size
  // would not end.
  ds_list_copy_values(numbers, numbers);
  EXPECT_EQ(ds_size(numbers), 10);

  std::set<int> drawn;
  const int three = ds_list_from_args(1, 2, 3);
  // In 200 fair draws the chance of missing a given one of three values is (2/3)^200, so a gap
  // means that value cannot be drawn.
  for (int i = 0; i < 200; i++) drawn.insert(ds_list_get_random(three).get<int>());
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(ds_list_get_random(w.ds.CreateList()), json());

  ds_add(kNoDs, 1);
  EXPECT_FALSE(log().empty());
  EXPECT_EQ(ds_size(three + 1000), 0);
}

}  // namespace
