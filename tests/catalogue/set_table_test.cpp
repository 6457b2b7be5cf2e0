// Holds the built-in obstacle-set table against the figures it is built to (tests/fixtures/
// set_table_expected.json): every figure is a named cell, and a wrong set fails the cells it breaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>

#include "catalogue/set_catalogue.h"
#include "support/world_fixture.h"
#include "test_paths.h"

namespace {

using nlohmann::json;

// The keys a raw record in a built-in file must carry. SpecialSets makes an exception for size,
// which its records must not have.
const char* const kAllFields[] = {"name", "x",   "y",   "dir", "moveDir", "angle",  "type",
                                  "size", "set", "sid", "seq", "hookId",  "p1",     "p2"};

// json::parse throws on a missing or malformed file, so a test stops there instead of comparing
// against nothing.
json ExpectedTable() {
  std::ifstream in(std::string(SKYSHAFT_FIXTURES) + "/set_table_expected.json");
  return json::parse(in);
}

bool Whole(double v) { return v == std::floor(v); }
// Takes decimals that binary cannot hold exactly: 0.29 * 100 comes out a hair below 29, so the
// distance to the nearest whole number is compared with a tolerance.
bool Hundredths(double v) { return std::fabs(v * 100 - std::round(v * 100)) < 1e-6; }
std::string Group(int d) { return "d" + std::to_string(d); }
int Count(const SetData& s, const std::string& kind) {
  return static_cast<int>(std::count_if(s.objects.begin(), s.objects.end(),
                                        [&](const ObjData& o) { return o.name == kind; }));
}

// Loads the catalogue and the expected figures anew for each test. byId points into cat.setData,
// so that vector must not grow or be reordered while the fixture lives. groupOf comes from the
// expected figures, not from the sets, so the two can be held against each other.
class SetTableTest : public WorldTest {
 protected:
  SetTableTest() : cat(LoadSetCatalogue()), want(ExpectedTable()) {
    for (const SetData& s : cat.setData) byId[s.ID] = &s;
    for (const auto& [g, v] : want["groups"].items())
      for (int id : v["ids"]) groupOf[id] = std::stoi(g);
  }

  // The set with this ID; fails the test when the table has none.
  const SetData& Set(int id) {
    // A failed lookup still has to return a reference, so an empty static set stands in. The check
    // is an EXPECT because ASSERT can be used only in functions that return void.
    static const SetData none;
    auto it = byId.find(id);
    EXPECT_NE(it, byId.end()) << "set " << id << " is missing";
    return it == byId.end() ? none : *it->second;
  }
  std::vector<const SetData*> InGroup(int g) {
    std::vector<const SetData*> out;
    for (const SetData& s : cat.setData)
      if (s.difficulty == g) out.push_back(&s);
    return out;
  }
  // Calls f with each numbered set and each of its records; the special sets are not visited. An
  // ASSERT inside f leaves f for that record, and the walk goes on.
  template <class F>
  void EachRecord(F&& f) {
    for (const SetData& s : cat.setData)
      for (const ObjData& o : s.objects) f(s, o);
  }
  // The raw JSON of each built-in file, by set ID, for the fields' presence.
  std::map<int, json> RawTable() {
    std::map<int, json> raw;
    for (const EmbeddedSetFile& f : EmbeddedSetFiles()) {
      json j = json::parse(f.text);
      // Numbered sets have file names that start with a digit; this passes over the special sets.
      // The raw text is needed because reading into SetData fills a missing required field with a
      // default, which hides its absence.
      if (f.name.front() >= '0' && f.name.front() <= '9') raw[j["ID"]] = j;
    }
    return raw;
  }
  SetCatalogue cat;
  json want;
  std::map<int, const SetData*> byId;
  std::map<int, int> groupOf;
};

TEST_F(SetTableTest, EveryBuiltInFileReadsCleanly) {
  // The 4 are the special sets kept outside the numbered table: tutData, tutAlt, atmData and
  // adSet.
  EXPECT_EQ(EmbeddedSetFiles().size(), want["setCount"].get<size_t>() + 4);
  // The catalogue was read in the fixture's constructor, so its complaints are already in the log.
  // The message is evaluated only on failure, when front() has a line to return.
  EXPECT_TRUE(log().empty()) << "first complaint: " << log().front();
}

TEST_F(SetTableTest, IdentifiersRunFromOneWithoutGapsAndFallInTheirGroups) {
  ASSERT_EQ(cat.setData.size(), want["setCount"].get<size_t>());
  for (size_t p = 0; p < cat.setData.size(); ++p) {
    const SetData& s = cat.setData[p];
    // Position p must hold ID p + 1, which rules out gaps, duplicates and a wrong order in one
    // check.
    EXPECT_EQ(s.ID, static_cast<int>(p) + 1) << "position " << p;
    // An ID that no expected group lists reads as 0 from the map.
    EXPECT_EQ(s.difficulty, groupOf[s.ID]) << "set " << s.ID << " difficulty";
  }
}

TEST_F(SetTableTest, SetsRecordsAndHeightsPerGroup) {
  int total = 0;
  for (const auto& [g, v] : want["groups"].items()) {
    const int d = std::stoi(g);
    const auto sets = InGroup(d);
    // The minimum starts far above and the maximum below any real count, so the first set replaces
    // both. A group without sets keeps 1 << 30 and -1 and shows up as a mismatch.
    int records = 0, minRec = 1 << 30, maxRec = -1;
    double minH = 1e9, maxH = -1;
    for (const SetData* s : sets) {
      const int n = static_cast<int>(s->objects.size());
      records += n;
      minRec = std::min(minRec, n);
      maxRec = std::max(maxRec, n);
      minH = std::min(minH, s->height());
      maxH = std::max(maxH, s->height());
    }
    total += records;
    EXPECT_EQ(sets.size(), v["sets"].get<size_t>()) << Group(d) << " sets";
    EXPECT_EQ(records, v["records"]) << Group(d) << " records";
    EXPECT_EQ(minRec, v["recordsPerSet"][0]) << Group(d) << " fewest records in a set";
    EXPECT_EQ(maxRec, v["recordsPerSet"][1]) << Group(d) << " most records in a set";
    EXPECT_EQ(minH, v["height"][0]) << Group(d) << " lowest set";
    EXPECT_EQ(maxH, v["height"][1]) << Group(d) << " highest set";
  }
  EXPECT_EQ(total, want["records"]) << "records in the table";
}

TEST_F(SetTableTest, KindsByGroup) {
  std::map<std::string, std::map<int, std::pair<int, int>>> got;  // kind -> group -> records, sets
  std::map<std::string, int> all;
  for (const SetData& s : cat.setData) {
    std::set<std::string> seen;
    for (const ObjData& o : s.objects) {
      got[o.name][s.difficulty].first++;
      all[o.name]++;
      // insert().second is true just for the first record of a kind in this set, so a set with
      // three mines adds 3 to the records and 1 to the sets.
      if (seen.insert(o.name).second) got[o.name][s.difficulty].second++;
    }
  }
  for (const auto& [kind, cells] : want["kindsByGroup"].items()) {
    EXPECT_EQ(all[kind], cells["all"]) << kind << " records in all";
    for (const auto& [g, cell] : cells.items()) {
      // "all" sits among the group numbers as a key and was checked above; std::stoi would throw
      // on it.
      if (g == "all") continue;
      // A kind that is absent from a group reads as 0 records in 0 sets, so the expected figures
      // can also state that it is absent.
      const auto [records, sets] = got[kind][std::stoi(g)];
      EXPECT_TRUE(records == cell[0] && sets == cell[1])
          << "d" << g << " " << kind << ": " << records << " records / " << sets << " sets, want " << cell[0]
          << " / " << cell[1];
    }
  }
  // The loop above visits expected kinds only; this one goes the other way and catches a kind the
  // figures do not know.
  for (const auto& [kind, n] : all)
    EXPECT_TRUE(want["kindsByGroup"].contains(kind)) << n << " records of a kind the table never holds: " << kind;
}

TEST_F(SetTableTest, WhichSetsHoldRocksEnemiesMinesAndGems) {
  const auto rockKinds = want["rockKinds"].get<std::vector<std::string>>();
  const auto enemyKinds = want["enemyKinds"].get<std::vector<std::string>>();
  // True when at least one record is of one of the given kinds; an empty set holds none.
  auto holdsAny = [](const SetData& s, const std::vector<std::string>& kinds) {
    return std::any_of(s.objects.begin(), s.objects.end(), [&](const ObjData& o) {
      return std::find(kinds.begin(), kinds.end(), o.name) != kinds.end();
    });
  };
  // IDs are collected in table order and compared as a vector, so the expected list must stand in
  // that order too.
  std::vector<int> withoutRocks;
  for (const SetData& s : cat.setData)
    if (!holdsAny(s, rockKinds)) withoutRocks.push_back(s.ID);
  EXPECT_EQ(withoutRocks, want["setsWithoutRocks"].get<std::vector<int>>()) << "sets without a rock";

  for (const auto& [g, n] : want["enemySets"].items()) {
    const auto sets = InGroup(std::stoi(g));
    EXPECT_EQ(std::count_if(sets.begin(), sets.end(), [&](const SetData* s) { return holdsAny(*s, enemyKinds); }),
              n.get<int>())
        << "d" << g << " sets holding an enemy";
  }

  const json& d1 = want["difficulty1"];
  const auto gemKinds = d1["gemKinds"].get<std::vector<std::string>>();
  const auto sets = InGroup(1);
  EXPECT_EQ(std::count_if(sets.begin(), sets.end(), [&](const SetData* s) { return holdsAny(*s, {"Mine"}); }),
            d1["mineSets"].get<int>())
      << "d1 sets holding mines";
  EXPECT_EQ(std::count_if(sets.begin(), sets.end(), [&](const SetData* s) { return holdsAny(*s, gemKinds); }),
            d1["gemSets"].get<int>())
      << "d1 sets holding gems, gem rocks or gem veins";

  // The fillers are the sets of difficulty 8. Their rocks are counted together, while the other
  // kinds are counted one by one.
  const json& f = want["fillers"];
  int rocks = 0;
  std::map<std::string, int> others;
  std::map<std::string, std::set<int>> setsOf;
  for (const SetData* s : InGroup(8))
    for (const ObjData& o : s->objects) {
      if (std::find(rockKinds.begin(), rockKinds.end(), o.name) != rockKinds.end())
        rocks++;
      else
        others[o.name]++;
      setsOf[o.name].insert(s->ID);
      for (int t : f["mineTypesNever"])
        EXPECT_FALSE(o.name == "Mine" && o.type == t) << "filler " << s->ID << " holds a mine of type " << t;
    }
  EXPECT_EQ(rocks, f["rocks"]) << "rocks in the fillers";
  for (const auto& [kind, n] : f["others"].items()) {
    EXPECT_EQ(others[kind], n) << "fillers' " << kind;
  }
  // Each listed kind was checked above, so an equal number of kinds leaves no room for an unlisted
  // one.
  EXPECT_EQ(others.size(), f["others"].size()) << "kinds other than rocks in the fillers";
  // When each of these kinds stands in one set, the union is as large as the list of kinds only if
  // no two share a set: three kinds in three sets give 3, but two of them together give 2.
  std::set<int> loneSets;
  for (const std::string kind : f["loneKindsInDifferentSets"]) loneSets.insert(setsOf[kind].begin(), setsOf[kind].end());
  EXPECT_EQ(loneSets.size(), f["loneKindsInDifferentSets"].size()) << "fillers holding a slime, a bee or a spider bot";
}

TEST_F(SetTableTest, ValuesOfTypeAndP1PerKind) {
  std::map<std::string, std::map<std::string, int>> got;
  // Floating rock classes in this list are pooled under the label "6+8", because the expected
  // figures hold one count for them together.
  const auto beyond = want["nRockBeyondList"].get<std::vector<int>>();
  std::map<std::string, std::pair<int, int>> p1Seen;
  EachRecord([&](const SetData&, const ObjData& o) {
    if (o.name == "Mine") got["Mine.type"][std::to_string(o.type)]++;
    if (o.name == "Puffer") {
      got["Puffer.type"][std::to_string(o.type)]++;
      // -999 marks a record without p1, so it appears as a value of its own in the distribution
      // instead of passing for a real one.
      got["Puffer.p1"][std::to_string(o.p1.value_or(-999))]++;
    }
    if (o.name == "nRock") {
      const int p = o.p1.value_or(-999);
      got["nRock.p1"][std::find(beyond.begin(), beyond.end(), p) != beyond.end() ? "6+8" : std::to_string(p)]++;
    }
    if (o.name == "WallStatic") got["WallStatic.p1"][std::to_string(o.p1.value_or(-999))]++;
    if (o.name == "RocketAlien") got["RocketAlien.p1"][std::to_string(o.p1.value_or(-999))]++;
    if (want["p1Range"].contains(o.name)) {
      // try_emplace sets the extreme starting pair for the first record of a kind and leaves an
      // existing pair alone, so the two lines below can widen it in either case.
      auto [it, fresh] = p1Seen.try_emplace(o.name, 1 << 30, -(1 << 30));
      it->second.first = std::min(it->second.first, o.p1.value_or(-999));
      it->second.second = std::max(it->second.second, o.p1.value_or(-999));
    }
  });
  // Compared both ways: each expected value must have its count, and then each value found must be
  // an expected one.
  for (const auto& [what, dist] : want["values"].items()) {
    for (const auto& [value, n] : dist.items())
      EXPECT_EQ(got[what][value], n) << what << " " << value << ": records";
    for (const auto& [value, n] : got[what])
      EXPECT_TRUE(dist.contains(value)) << what << " " << value << " held by " << n << " records";
  }
  // The p1 values need only lie within the range here, unlike the ranges of the next test, whose
  // ends must be reached.
  for (const auto& [kind, range] : want["p1Range"].items()) {
    const auto [lo, hi] = p1Seen[kind];
    EXPECT_TRUE(lo >= range[0] && hi <= range[1]) << kind << " p1 " << lo << " to " << hi << ", want within " << range;
  }
}

TEST_F(SetTableTest, FieldsArePresentAndWithinTheirRanges) {
  const std::map<int, json> raw = RawTable();
  const json& r = want["ranges"];
  const json& idx = want["indexAndCounter"];
  std::map<std::string, std::pair<double, double>> seen;
  // Widens the smallest and largest value seen for a field. The first value serves as both, so no
  // artificial starting extreme can leak into the result.
  auto see = [&](const char* f, double v) {
    auto [it, fresh] = seen.try_emplace(f, v, v);
    it->second.first = std::min(it->second.first, v);
    it->second.second = std::max(it->second.second, v);
  };
  int dirMinus = 0, moveMinus = 0, typed = 0, hooked = 0, seqSet = 0, p2Set = 0;
  std::map<std::string, int> sized;
  for (const auto& [id, j] : raw) {
    // Sets in this span of IDs store index and counter, both 0.
    const bool stored = id >= idx["firstId"] && id <= idx["lastId"];
    EXPECT_EQ(j.contains("index") && j.contains("counter"), stored) << "set " << id << " index and counter";
    if (stored) {
      EXPECT_TRUE(j["index"] == 0 && j["counter"] == 0) << "set " << id << " index and counter";
    }
    // Presence is checked on the raw JSON, optional fields included: a record must spell out a
    // field even where it has nothing to say.
    for (const json& o : j["objects"])
      for (const char* f : kAllFields) {
        EXPECT_TRUE(o.contains(f)) << "set " << id << " record without " << f;
      }
  }
  EachRecord([&](const SetData& s, const ObjData& o) {
    const std::string at = "set " + std::to_string(s.ID) + " sid " + std::to_string(o.sid.value_or(-1)) + " " + o.name;
    EXPECT_EQ(o.set, s.ID) << at << " set";
    EXPECT_TRUE(Hundredths(o.x)) << at << " x " << o.x;
    // Heights are whole numbers except for hooked spider bots, which may stand at a fraction.
    EXPECT_TRUE(Whole(o.y) || (o.name == "SpiderBot" && o.hookId.value_or(0) != 0)) << at << " y " << o.y;
    EXPECT_TRUE(Whole(o.angle)) << at << " angle " << o.angle;
    // Dividing by 5 first makes this a test for steps of 0.05: 1.15 / 5 is 0.23 and passes, 1.12 /
    // 5 is 0.224 and does not.
    EXPECT_TRUE(Hundredths(o.sizeOr1() / 5)) << at << " size " << o.sizeOr1();
    see("x", o.x);
    see("y", o.y);
    see("angle", o.angle);
    // An absent p1 or sid counts as 0 here and so takes part in the smallest value.
    see("p1", o.p1.value_or(0));
    see("sid", o.sid.value_or(0));
    // Records of normal size are left out, so the size range and the counts per kind describe
    // resized objects alone.
    if (o.sizeOr1() != 1) {
      see("size", o.sizeOr1());
      sized[o.name]++;
    }
    // A comparison adds 1 when true and 0 when false.
    dirMinus += o.dir == -1;
    moveMinus += o.moveDir == -1;
    typed += o.type != -1;
    hooked += o.hookId.value_or(0) != 0;
    seqSet += o.seq.value_or(0) != 0;
    p2Set += o.p2.value_or(0) != 0;
  });
  // Both ends must be met, not merely respected: a value outside the range fails, and so does a
  // range wider than the values the table holds.
  for (const auto& [f, range] : r.items()) {
    EXPECT_NEAR(seen[f].first, range[0].get<double>(), 1e-9) << "smallest " << f;
    EXPECT_NEAR(seen[f].second, range[1].get<double>(), 1e-9) << "largest " << f;
  }
  const json& c = want["counts"];
  EXPECT_EQ(dirMinus, c["dir-1"]) << "records with dir -1";
  EXPECT_EQ(moveMinus, c["moveDir-1"]) << "records with moveDir -1";
  EXPECT_EQ(typed, c["type-not-1"]) << "records with a type";
  EXPECT_EQ(hooked, c["hookId"]) << "hooked records";
  EXPECT_EQ(seqSet, c["seq"]) << "records with seq";
  EXPECT_EQ(p2Set, c["p2"]) << "records with p2";
  for (const auto& [kind, n] : want["sizeNot1"].items()) {
    EXPECT_EQ(sized[kind], n) << kind << " records sized";
  }
  EXPECT_EQ(sized.size(), want["sizeNot1"].size()) << "kinds sized";
}

TEST_F(SetTableTest, SidsAreUniqueExceptTheOlderSetsZeros) {
  const json& z = want["sidZero"];
  int setsWithZero = 0;
  for (const SetData& s : cat.setData) {
    std::set<int> sids;
    int zeros = 0;
    for (const ObjData& o : s.objects) {
      // A missing sid counts as 0 as well. Zeros may repeat, so they are counted apart and kept
      // out of the uniqueness check.
      const int sid = o.sid.value_or(0);
      if (sid == 0)
        zeros++;
      else
        EXPECT_TRUE(sids.insert(sid).second) << "set " << s.ID << " sid " << sid << " twice";
    }
    if (zeros == 0) continue;
    setsWithZero++;
    // Zeros are allowed only in a given span of set IDs and in a given number per set.
    EXPECT_TRUE(s.ID >= z["firstId"] && s.ID <= z["lastId"]) << "set " << s.ID << " holds sid 0";
    EXPECT_TRUE(zeros >= z["perSet"][0] && zeros <= z["perSet"][1]) << "set " << s.ID << ": " << zeros << " sid 0";
  }
  EXPECT_EQ(setsWithZero, z["sets"]) << "sets holding sid 0";
}

TEST_F(SetTableTest, HookedSpiderBotsAndTheirHosts) {
  // Multisets keep repeated triples, so two alike hook pairs in one set count as two, and the
  // order in which they are found does not matter.
  std::multiset<std::tuple<int, std::string, int>> got, expected;
  for (const json& h : want["hooks"])
    expected.insert({h["set"].get<int>(), h["host"].get<std::string>(), h["p1"].get<int>()});
  EachRecord([&](const SetData& s, const ObjData& o) {
    // Both a missing hookId and 0 mean that the record is not hooked.
    const int hook = o.hookId.value_or(0);
    if (hook == 0) return;
    EXPECT_EQ(o.name, "SpiderBot") << "set " << s.ID << " hooks a " << o.name;
    std::vector<const ObjData*> hosts;
    int named = 0;
    for (const ObjData& h : s.objects) {
      // A hookId names its host by sid within the same set. The hooked record counts itself in
      // named, so 1 means that no other record shares the host.
      if (h.sid.value_or(0) == hook) hosts.push_back(&h);
      if (h.hookId.value_or(0) == hook) named++;
    }
    // This has to be an ASSERT because hosts[0] is read below. It leaves the lambda for this
    // record and the walk continues.
    ASSERT_EQ(hosts.size(), 1u) << "set " << s.ID << ": hookId " << hook << " names " << hosts.size() << " records";
    EXPECT_EQ(named, 1) << "set " << s.ID << ": host " << hook << " named by " << named << " hooked records";
    got.insert({s.ID, hosts[0]->name, hosts[0]->p1.value_or(-1)});
  });
  EXPECT_EQ(got, expected) << "hook pairs (set, host kind, host p1)";

  const json& w = want["wallSpiders"];
  int onWalls = 0;
  EachRecord([&](const SetData& s, const ObjData& o) {
    if (o.name != "SpiderBot" || o.hookId.value_or(0) != 0) return;
    onWalls++;
    // The figures give the angle as magnitudes a to b; the left wall takes them negated. If they
    // were 60 and 90, -75 would pass on the left and 75 on the right. The 1e-9 allows for rounding
    // in x, whose bounds are decimals.
    const double a = w["angle"][0], b = w["angle"][1];
    const bool left = o.x >= w["left"][0].get<double>() - 1e-9 && o.x <= w["left"][1].get<double>() + 1e-9 &&
                      o.angle <= -a && o.angle >= -b;
    const bool right = o.x >= w["right"][0].get<double>() - 1e-9 && o.x <= w["right"][1].get<double>() + 1e-9 &&
                       o.angle >= a && o.angle <= b;
    EXPECT_TRUE(left || right) << "set " << s.ID << " spider bot at x " << o.x << " angle " << o.angle
                               << " is not on a side wall facing the shaft";
  });
  EXPECT_EQ(onWalls, w["count"]) << "unhooked spider bots";
}

TEST_F(SetTableTest, NamedSets) {
  const json& n = want["named"];
  for (int id : n["empty"]) {
    EXPECT_TRUE(Set(id).objects.empty()) << "set " << id << " is not empty";
  }
  // The listed counts are added up and compared with the size of the set, so a kind that is not
  // listed fails even though it is never looked up.
  for (const auto& [id, kinds] : n["only"].items()) {
    const SetData& s = Set(std::stoi(id));
    int total = 0;
    for (const auto& [kind, count] : kinds.items()) {
      EXPECT_EQ(Count(s, kind), count) << "set " << id << " " << kind;
      total += count.get<int>();
    }
    EXPECT_EQ(static_cast<int>(s.objects.size()), total) << "set " << id << " holds more than " << kinds;
  }
  for (const auto& [id, h] : n["heights"].items()) {
    EXPECT_EQ(Set(std::stoi(id)).height(), h) << "set " << id << " height";
  }

  const auto rockKinds = want["rockKinds"].get<std::vector<std::string>>();
  // A mini-boss set holds its listed kinds in exact numbers; whatever else it holds must be rocks,
  // and there must be at least one.
  for (const auto& [id, kinds] : n["miniBoss"].items()) {
    const SetData& s = Set(std::stoi(id));
    int rest = 0;
    for (const ObjData& o : s.objects)
      if (!kinds.contains(o.name)) {
        EXPECT_NE(std::find(rockKinds.begin(), rockKinds.end(), o.name), rockKinds.end())
            << "mini-boss set " << id << " holds a " << o.name;
        rest++;
      }
    for (const auto& [kind, count] : kinds.items()) {
      EXPECT_EQ(Count(s, kind), count) << "mini-boss set " << id << " " << kind;
    }
    EXPECT_GT(rest, 0) << "mini-boss set " << id << " has no rocks";
  }

  // The table's copies of the tutorials: the same objects, some turned or facing another way.
  auto compare = [&](const json& fig, const SetData& special, int firstSid, int lastSid) {
    // Walks the special set's records with sids from firstSid to lastSid and looks each up by sid
    // in the table's copy. Returns how many records of the copy were not matched, which tells the
    // caller what the copy adds.
    const SetData& copy = Set(fig["set"]);
    const std::string at = "set " + std::to_string(copy.ID) + " against " + fig["special"].get<std::string>();
    int otherAngle = 0, otherDir = 0, matched = 0;
    for (const ObjData& o : special.objects) {
      const int sid = o.sid.value_or(0);
      if (sid < firstSid || sid > lastSid) continue;
      auto it = std::find_if(copy.objects.begin(), copy.objects.end(),
                             [&](const ObjData& c) { return c.sid.value_or(0) == sid; });
      if (it == copy.objects.end()) {
        // Reported without stopping, so the other sids are still compared; the continue is needed
        // because the iterator points at no record.
        ADD_FAILURE() << at << ": no sid " << sid;
        continue;
      }
      matched++;
      // Kind, position, type and p1 must agree exactly. Angle and dir may differ, but the number
      // of records in which they do is fixed below.
      EXPECT_TRUE(it->name == o.name && it->x == o.x && it->y == o.y && it->type == o.type && it->p1 == o.p1)
          << at << ": sid " << sid << " differs";
      otherAngle += it->angle != o.angle;
      otherDir += it->dir != o.dir;
    }
    EXPECT_EQ(otherAngle, fig["otherAngle"]) << at << ": records with another angle";
    if (fig.contains("otherDir")) {
      EXPECT_EQ(otherDir, fig["otherDir"]) << at << ": records with another dir";
    }
    return copy.objects.size() - matched;
  };
  const json& t = n["tutorialCopy"];
  EXPECT_EQ(Set(t["set"]).objects.size(), cat.tutData.objects.size()) << "set 88 against tutData: records";
  // The upper bound of 1 << 20 is meant to take in all sids from 1. The result is not needed,
  // since the line above has already compared the sizes.
  compare(t, cat.tutData, 1, 1 << 20);
  const json& a = n["shortTutorialCopy"];
  // Here the copy holds more than the original. Records outside the compared sids are the
  // additions: two in all, with the floating rocks among them counted separately.
  const size_t extra = compare(a, cat.tutAlt, a["sids"][0], a["sids"][1]);
  int extraRocks = 0;
  for (const ObjData& o : Set(a["set"]).objects)
    if (o.sid.value_or(0) > a["sids"][1] || o.sid.value_or(0) < a["sids"][0]) extraRocks += o.name == "nRock";
  EXPECT_EQ(extra, 2u) << "set 141 records beyond the short tutorial";
  EXPECT_EQ(extraRocks, a["extra"]["nRock"]) << "set 141 floating rocks beyond the short tutorial";
}

TEST_F(SetTableTest, SpecialSets) {
  const std::map<std::string, const SetData*> specials = {
      {"tutData", &cat.tutData}, {"tutAlt", &cat.tutAlt}, {"atmData", &cat.atmData}, {"adSet", &cat.adSet}};
  std::map<std::string, json> raw;
  for (const EmbeddedSetFile& f : EmbeddedSetFiles()) {
    const std::string name(f.name);
    // The last five characters are cut off, the length of a .json ending, to get the name. The
    // size check comes first because size() - 5 is unsigned and would wrap for a shorter name.
    if (name.size() > 5 && specials.count(name.substr(0, name.size() - 5))) raw[name.substr(0, name.size() - 5)] = json::parse(f.text);
  }
  for (const auto& [name, fig] : want["special"].items()) {
    // at() throws for a name that is not among the four, so a misspelt name in the figures cannot
    // pass unnoticed.
    const SetData& s = *specials.at(name);
    EXPECT_EQ(s.ID, fig["ID"]) << name << " ID";
    EXPECT_EQ(s.difficulty, fig["difficulty"]) << name << " difficulty";
    EXPECT_EQ(s.objects.size(), fig["records"].get<size_t>()) << name << " records";
    EXPECT_EQ(s.height(), fig["height"]) << name << " height";
    EXPECT_EQ(s.index.has_value() && s.counter.has_value(), fig["indexAndCounter"].get<bool>()) << name << " index";
    if (s.index) {
      EXPECT_TRUE(*s.index == 0 && *s.counter == 0) << name << " index and counter";
    }
    std::set<int> sids;
    for (const json& o : raw[name]["objects"]) {
      EXPECT_FALSE(o.contains("size")) << name << " record with a size";
      // size is the one field these records must not have; the others must all be present. The
      // string_view makes the comparison go by text and not by pointer.
      for (const char* f : kAllFields)
        if (std::string_view(f) != "size") {
          EXPECT_TRUE(o.contains(f)) << name << " record without " << f;
        }
    }
    for (const ObjData& o : s.objects) {
      EXPECT_EQ(o.set, s.ID) << name << " set";
      // An empty optional does not equal 0, so this asks for the three fields to be present and to
      // hold 0.
      EXPECT_TRUE(o.seq == 0 && o.hookId == 0 && o.p2 == 0) << name << " sid " << o.sid.value_or(-1) << " seq, hookId, p2";
      // Zero gets no exemption here, unlike in the numbered sets: a second sid 0 fails as a
      // duplicate.
      EXPECT_TRUE(sids.insert(o.sid.value_or(0)).second) << name << " sid " << o.sid.value_or(0) << " twice";
    }
    if (fig.contains("kinds")) {
      std::map<std::string, int> kinds;
      for (const ObjData& o : s.objects) kinds[o.name]++;
      // The whole maps are compared, so a missing kind, an extra kind and a wrong count all fail.
      EXPECT_EQ(json(kinds), fig["kinds"]) << name << " kinds";
      std::map<std::string, int> classes;
      for (const ObjData& o : s.objects)
        if (o.name == "nRock") classes[std::to_string(o.p1.value_or(-1))]++;
      EXPECT_EQ(json(classes), fig["nRock.p1"]) << name << " floating rock classes";
    }
    if (fig.contains("exact")) {
      // The second bound keeps the index inside a set that is too short; the record count above
      // has already reported that.
      for (size_t i = 0; i < fig["exact"].size() && i < s.objects.size(); ++i) {
        const json& e = fig["exact"][i];
        const ObjData& o = s.objects[i];
        EXPECT_TRUE(o.name == e["name"] && o.x == e["x"].get<double>() && o.y == e["y"].get<double>() &&
                    o.angle == e["angle"].get<double>() && o.sid == e["sid"].get<int>() &&
                    (!e.contains("p1") || o.p1 == e["p1"].get<int>()))
            << name << " record " << i << " is not " << e;
      }
    }
  }

  // The full tutorial teaches in order, from the bottom: each lesson stands above the one before.
  const json& t = want["special"]["tutData"];
  // Whatever is not a rock counts as a lesson; the rocks contribute only their lowest height.
  std::vector<const ObjData*> lessons;
  double lowestRock = 1e9;
  for (const ObjData& o : cat.tutData.objects)
    if (o.name == "RockStatic" || o.name == "nRock")
      lowestRock = std::min(lowestRock, o.y);
    else
      lessons.push_back(&o);
  EXPECT_EQ(lowestRock, t["lowestRock"]) << "tutData lowest rock";
  // A stable sort keeps lessons at equal height in their table order, so the result is the same on
  // each run.
  std::stable_sort(lessons.begin(), lessons.end(), [](const ObjData* a, const ObjData* b) { return a->y < b->y; });
  size_t i = 0;
  for (const json& step : t["order"]) {
    // A step is one kind or a list of kinds that may come in any order. A list of two takes the
    // next two lessons and compares them as a multiset, so either may stand lower.
    std::multiset<std::string> wantHere, got;
    if (step.is_array())
      for (const auto& k : step) wantHere.insert(k.get<std::string>());
    else
      wantHere.insert(step.get<std::string>());
    // i runs on from step to step. If the lessons run out, got stays smaller than wantHere and the
    // step fails instead of reading past the end.
    for (size_t k = 0; k < wantHere.size() && i < lessons.size(); ++k) got.insert(lessons[i++]->name);
    EXPECT_EQ(got, wantHere) << "tutData lesson " << step;
  }
  for (const ObjData* o : lessons) {
    if (o->name == "Mine") {
      // x is a fraction of the shaft's width, so 0.4 to 0.6 keeps the mine in the middle fifth.
      EXPECT_TRUE(o->type == 0 && o->x >= 0.4 && o->x <= 0.6) << "tutData mine";
    }
    if (o->name == "MeteorSpawn") {
      EXPECT_TRUE(o->x >= 0.4 && o->x <= 0.6) << "tutData meteor spawner";
    }
    if (o->name == "WallStatic") {
      // A negative x puts the wall's origin outside the left side of the shaft, from where it
      // reaches in.
      EXPECT_TRUE(o->x < 0 && o->p1 == 2) << "tutData wall";
    }
  }
  for (const ObjData& o : cat.tutAlt.objects) {
    if (o.name == "Mine") {
      // The mine must be the topmost object of the short tutorial: its height equals that of the
      // set.
      EXPECT_TRUE(o.type == 1 && o.y == cat.tutAlt.height()) << "tutAlt mine";
    }
    if (o.name == "RockStatic") {
      // Static rocks stay within a twentieth of the width from either side, which leaves the
      // middle free of them.
      EXPECT_TRUE(o.x <= 0.05 || o.x >= 0.95) << "tutAlt static rock at x " << o.x;
    }
  }
}

}  // namespace
