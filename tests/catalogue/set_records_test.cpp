/*
 * Checks the conversion of obstacle sets between JSON and SetData in both directions. SampleObject
 * is a well-formed record that the tests alter one key at a time to see whether the reader keeps,
 * mends or drops it. Complaints collect in the fixture's log, so a test clears it before a step
 * whose lines it counts or reads. Through it all, one bad record or list entry must not cost its
 * neighbours.
 */
#include "catalogue/set_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/world_fixture.h"

namespace {

using nlohmann::json;

// The optional size, seq, hookId and p2 are left out on purpose, so tests can see them stay
// absent. The angle lies beyond two full turns (-740 is -720 - 20) and must come back unreduced.
json SampleObject() {
  return {{"name", "nRock"}, {"x", 0.25}, {"y", 640}, {"dir", -1},  {"moveDir", 1},
          {"angle", -740},   {"type", -1}, {"set", 12}, {"sid", 3}, {"p1", 5}};
}

class SetRecordsTest : public WorldTest {};

TEST_F(SetRecordsTest, RoundTripKeepsValuesAndWhichOptionalFieldsArePresent) {
  json obj = SampleObject();
  obj["size"] = 1.15;
  obj["editorNote"] = "kept";  // a key of no field
  // The set carries index but no counter, and picker belongs to no field: the first two show that
  // presence is tracked per field, the last that unknown keys survive.
  json set = {{"ID", 12}, {"difficulty", 1}, {"objects", {obj, SampleObject()}}, {"index", 0}, {"picker", 3}};

  std::optional<SetData> s = SetDataFromJson(set, "test");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->ID, 12);
  EXPECT_EQ(s->difficulty, 1);
  EXPECT_EQ(s->index, 0);
  EXPECT_FALSE(s->counter);
  ASSERT_EQ(s->objects.size(), 2u);
  const ObjData& o = s->objects[0];
  EXPECT_EQ(o.name, "nRock");
  EXPECT_DOUBLE_EQ(o.x, 0.25);
  EXPECT_DOUBLE_EQ(o.y, 640);
  EXPECT_EQ(o.dir, -1);
  EXPECT_DOUBLE_EQ(o.angle, -740);
  EXPECT_EQ(o.sid, 3);
  EXPECT_EQ(o.p1, 5);
  EXPECT_EQ(o.size, 1.15);
  EXPECT_FALSE(o.seq);
  EXPECT_FALSE(o.hookId);
  EXPECT_FALSE(o.p2);
  EXPECT_FALSE(s->objects[1].size);
  EXPECT_DOUBLE_EQ(s->objects[1].sizeOr1(), 1.0);
  // A well-formed set is read without complaint, even with unknown keys and absent optional
  // fields.
  EXPECT_TRUE(log().empty());

  // Written back, the text reads as it was written, extra keys included and absent keys still absent.
  const json back = SetDataToJson(*s);
  EXPECT_EQ(back, set);
  EXPECT_EQ(back.dump().find("425.0"), std::string::npos);
  // A second trip must change nothing, so repeated loading and saving does not drift.
  EXPECT_EQ(SetDataToJson(*SetDataFromJson(back, "again")), back);
}

TEST_F(SetRecordsTest, BadObjectRecordsAreSkippedOrMendedWithALogLine) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  auto with = [](const char* key, json v) {
    json r = SampleObject();
    r[key] = std::move(v);
    return r;
  };
  auto without = [](const char* key) {
    json r = SampleObject();
    r.erase(key);
    return r;
  };
  // check is called for kept records alone, so dropped cases can leave it null.
  struct Case {
    const char* what;
    json record;
    bool kept;
    std::function<bool(const ObjData&)> check;
  };
  // Two outcomes are told apart. A missing name, a number that is not finite or one beyond int
  // drops the whole record, even in an optional field. Milder faults are mended: a missing or
  // mistyped coordinate becomes 0, a mistyped optional field becomes absent, dir 0 becomes 1,
  // moveDir -3 becomes -1 and p1 2.6 rounds to 3. NaN has no JSON text form, so the values are
  // built in memory.
  const std::vector<Case> cases = {
      {"not an object", json::array({1, 2}), false, nullptr},
      {"no name", without("name"), false, nullptr},
      {"name not text", with("name", 7), false, nullptr},
      {"NaN x", with("x", nan), false, nullptr},
      {"infinite angle", with("angle", -inf), false, nullptr},
      {"NaN in an optional field", with("size", nan), false, nullptr},
      {"p1 beyond any int", with("p1", 1e12), false, nullptr},
      {"missing y", without("y"), true, [](const ObjData& o) { return o.y == 0; }},
      {"x as text", with("x", "0.5"), true, [](const ObjData& o) { return o.x == 0; }},
      {"dir 0", with("dir", 0), true, [](const ObjData& o) { return o.dir == 1; }},
      {"moveDir -3", with("moveDir", -3), true, [](const ObjData& o) { return o.moveDir == -1; }},
      {"fractional p1", with("p1", 2.6), true, [](const ObjData& o) { return o.p1 == 3; }},
      {"sid as text", with("sid", "3"), true, [](const ObjData& o) { return !o.sid; }},
      {"hookId as a flag", with("hookId", true), true, [](const ObjData& o) { return !o.hookId; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearLog();
    // The record under test stands between two good ones, so a kept record is objects[1] and a
    // dropped one leaves two.
    json set = {{"ID", 12}, {"difficulty", 1}, {"objects", {SampleObject(), c.record, SampleObject()}}};
    std::optional<SetData> s = SetDataFromJson(set, "sets.txt");
    ASSERT_TRUE(s);
    // The neighbours are never lost.
    ASSERT_EQ(s->objects.size(), c.kept ? 3u : 2u);
    if (c.kept) {
      EXPECT_TRUE(c.check(s->objects[1]));
    }
    // The assertion guards front(), which needs a log that is not empty.
    ASSERT_FALSE(log().empty());
    EXPECT_NE(log().front().find("sets.txt"), std::string::npos) << log().front();
  }
}

TEST_F(SetRecordsTest, BadSetsAndLists) {
  EXPECT_FALSE(SetDataFromJson(json::array(), "editor.txt"));
  EXPECT_TRUE(Logged("editor.txt: set record is not a JSON object, skipped"));

  ClearLog();
  // A set whose objects are not a list is still kept, with no objects and a difficulty of 0.
  std::optional<SetData> noObjects = SetDataFromJson({{"ID", 4}, {"objects", "rocks"}}, "editor.txt");
  ASSERT_TRUE(noObjects);
  EXPECT_EQ(noObjects->ID, 4);
  EXPECT_EQ(noObjects->difficulty, 0);
  EXPECT_TRUE(noObjects->objects.empty());
  EXPECT_EQ(log().size(), 2u);  // the missing difficulty and the objects that are not a list

  ClearLog();
  EXPECT_FALSE(SetListFromJson(json::object(), "sets.txt"));
  // Entry 1 is the bare 5, counted from 0 in the input. It is skipped and the gap closes, so the
  // set with ID 2 moves from input position 2 to list position 1.
  std::optional<std::vector<SetData>> list =
      SetListFromJson(json::array({{{"ID", 1}, {"difficulty", 1}, {"objects", json::array()}}, 5,
                                   {{"ID", 2}, {"difficulty", 8}, {"objects", {SampleObject()}}}}),
                      "sets.txt");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[1].ID, 2);
  EXPECT_TRUE(Logged("sets.txt entry 1: set record is not a JSON object, skipped"));
  EXPECT_EQ(SetListFromJson(SetListToJson(*list), "again")->size(), 2u);
}

TEST_F(SetRecordsTest, ASetKeepsAtMostItsRecordLimit) {
  json objects = json::array();
  for (int i = 0; i < kMaxRecordsPerSet + 20; ++i) {
    json r = SampleObject();
    r["sid"] = i + 1;
    objects.push_back(r);
  }
  std::optional<SetData> s = SetDataFromJson({{"ID", 9}, {"difficulty", 2}, {"objects", objects}}, "sets.txt");
  ASSERT_TRUE(s);
  ASSERT_EQ(s->objects.size(), static_cast<size_t>(kMaxRecordsPerSet));
  // Sids run from 1 in input order, so a last sid equal to the limit shows that the first records
  // are kept and the 20 beyond are cut. The whole cut gives one log line, not 20.
  EXPECT_EQ(s->objects.back().sid, kMaxRecordsPerSet);
  EXPECT_EQ(log().size(), 1u);
}

TEST_F(SetRecordsTest, HeightIsTheHighestObject) {
  SetData s(3, 1);
  EXPECT_EQ(s.height(), 0);
  EXPECT_EQ(s.counter, 0);
  EXPECT_EQ(s.index, 0);
  // The highest object is added in the middle, so taking the first or the last one would not give
  // 912.5.
  for (double y : {120.0, 912.5, 40.0}) {
    ObjData o;
    o.name = "Gem";
    o.y = y;
    s.objects.push_back(o);
  }
  EXPECT_EQ(s.height(), 912.5);
}

}  // namespace
