/*
 * Checks how the editor reads and writes its two files, "sets.txt" with the list of sets and
 * "editor.txt" with the current draft, and how sets travel over the clipboard. The tests write
 * files first and open the editor afterwards, because StartEditor is what loads them. A save then
 * files the current set in editor().sets and writes both files, which the tests read back as bytes
 * or through the same JSON readers the editor's formats use. Damaged input has to leave a copy of
 * the file, the records that can be used, and an editor that can still save.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/set_records.h"
#include "editor/editor.h"
#include "editor/set_files.h"
#include "gameplay/run/game.h"
#include "gameplay/world/meteors_mines.h"
#include "gameplay/world/object.h"
#include "support/world_fixture.h"

namespace {

using nlohmann::json;

// A record that loads as it stands, used wherever a test needs one good object. It has no sid, and
// its "set" is 4 whatever set it is put into.
const char* const kGem = R"({"name":"Gem","x":0.5,"y":100,"dir":1,"moveDir":1,"angle":0,"type":-1,"set":4})";

// `objects` is pasted in unchecked: records joined by commas, without the brackets. Broken records
// can therefore be passed in on purpose.
std::string GoodSet(int id, const std::string& objects) {
  return R"({"ID":)" + std::to_string(id) + R"(,"difficulty":2,"objects":[)" + objects + "]}";
}

class EditorFilesTest : public GameTest {
 protected:
  // The editor is not opened here, so that a test can put its files in place first. Until it calls
  // StartEditor, editor() has nothing to dereference.
  void SetUp() override {
    StartGame();
    RunFrames(1);
  }
  void Write(const std::string& name, const std::string& text) {
    // The stream is a temporary, so the file is closed and complete when the statement ends.
    // Binary mode keeps the bytes as given for the comparisons.
    std::ofstream(DataFile(name), std::ios::binary) << text;
  }
  // A file that is not there reads as an empty string; use Exists to tell the two apart.
  std::string Read(const std::string& name) const {
    std::ifstream in(DataFile(name), std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(DataFile(name)); }
  Editor& editor() { return *EditorInstance(); }
  // In list order with repeats kept, since the tests check positions as well as IDs.
  std::vector<int> ListedIds() {
    std::vector<int> ids;
    for (const auto& s : editor().sets) ids.push_back(s->ID);
    return ids;
  }
  int EditObjects() {
    int n = 0;
    w.with<Object>([&](Object& o) { n += o.inEdit ? 1 : 0; });
    return n;
  }
};

struct BadFiles {
  const char* label;
  std::string sets, draft;  // "" leaves the file out
  // Whether the file must turn up again under its name with ".bad" added.
  bool setsAside, draftAside;
  std::vector<int> listed;  // IDs read from "sets.txt"
  int draftId;              // ID of the current set after the draft (-1: the editor's own first set)
  size_t draftObjects;
};

TEST_F(EditorFilesTest, BadEditorFilesAreKeptAsideAndTheRestIsLoaded) {
  const std::string good = GoodSet(4, kGem);
  // The truncated files end inside a key: the first 30 characters of `good` stop at "object and
  // the first 12 at "dif. The 5 MiB case is a list of nothing but blanks, which JSON allows, so
  // its size is the reason it is put aside; the short "[ ]" is not. A draft that is a bare list of
  // records loads as a set with ID 0.
  const std::vector<BadFiles> cases = {
      {"missing", "", "", false, false, {}, -1, 0},
      {"too short to be a set", "[ ]", "{}", false, false, {}, -1, 0},
      {"truncated", good.substr(0, 30), good.substr(0, 12), true, true, {}, -1, 0},
      {"list of junk", "[1,\"a\",null,[]," + good + "]", "", true, false, {4}, -1, 0},
      {"wrong types", R"([{"ID":"a","objects":{}},{"ID":7,"objects":"none"},)" + good + "]",
       R"({"ID":"x","objects":[]})", true, true, {4}, -1, 0},
      {"a set where the list belongs", good, "123456", true, true, {}, -1, 0},
      {"unknown and unplaceable kinds",
       "[" + GoodSet(4, std::string(kGem) + R"(,{"name":"Game","x":0.1,"y":5,"dir":1,"moveDir":1,"angle":0,"type":-1,"set":4},)" +
                             R"({"name":"Config","x":0.1,"y":5,"dir":1,"moveDir":1,"angle":0,"type":-1,"set":4},)" +
                             R"({"name":"Dragon","x":0.1,"y":5,"dir":1,"moveDir":1,"angle":0,"type":-1,"set":4})") +
           "]",
       "[" + std::string(kGem) + R"(,{"name":"Editor","x":0.1,"y":5,"dir":1,"moveDir":1,"angle":0,"type":-1,"set":0}])",
       true, true, {4}, 0, 1},
      {"numbers beyond a double, and NaN", "[" + GoodSet(4, R"({"name":"Gem","x":1e999,"y":5,"dir":1,"moveDir":1,"angle":0,"type":-1,"set":4})") + "]",
       R"({"ID":3,"objects":[{"name":"Gem","x":NaN}]})", true, true, {}, -1, 0},
      {"a whole number beyond an int",
       "[" + GoodSet(4, std::string(kGem) + R"(,{"name":"Gem","x":0.1,"y":5,"dir":1,"moveDir":1,"angle":0,"type":-1,"set":4,"sid":1e12})") + "]",
       "", true, false, {4}, -1, 0},
      {"a huge turret count is capped, not dropped",
       "", GoodSet(6, R"({"name":"Puffer","x":0.5,"y":300,"dir":1,"moveDir":1,"angle":0,"type":0,"set":6,"p1":1000000000})"),
       false, false, {}, 6, 1},
      {"5 MiB", "[" + std::string(5u << 20, ' ') + "]", "", true, false, {}, -1, 0},
  };
  for (const BadFiles& c : cases) {
    SCOPED_TRACE(c.label);
    // The ".bad" files of the case before must go too, or they would answer for this one.
    for (const char* f : {"sets.txt", "editor.txt", "sets.txt.bad", "editor.txt.bad"}) std::filesystem::remove(DataFile(f));
    if (!c.sets.empty()) Write("sets.txt", c.sets);
    if (!c.draft.empty()) Write("editor.txt", c.draft);
    // The previous case's editor is destroyed and a frame run, so that StartEditor begins without
    // the sets it held.
    if (Editor* e = EditorInstance()) w.destroy(e);
    RunFrames(1);

    StartEditor();
    RunFrames(1);
    EXPECT_EQ(ListedIds(), c.listed);
    // With -1 the ID is not compared; the count of objects below still is.
    if (c.draftId >= 0) {
      EXPECT_EQ(editor().data->ID, c.draftId);
    }
    EXPECT_EQ(editor().data->objects.size(), c.draftObjects);
    EXPECT_EQ(Exists("sets.txt.bad"), c.setsAside);
    EXPECT_EQ(Exists("editor.txt.bad"), c.draftAside);
    if (c.setsAside) {
      EXPECT_EQ(Read("sets.txt.bad"), c.sets) << "kept byte for byte";
    }
    if (c.draftAside) {
      EXPECT_EQ(Read("editor.txt.bad"), c.draft);
    }

    // Saving after a bad load must work and give files that the readers accept whole: an equal
    // count shows that no saved set is dropped on the way back.
    ASSERT_TRUE(EditorSaveData());
    EXPECT_TRUE(editor().saved);
    const auto list = SetListFromJson(json::parse(Read("sets.txt")), "check");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), editor().sets.size());
    for (int id : c.listed)
      EXPECT_TRUE(std::any_of(list->begin(), list->end(), [&](const SetData& s) { return s.ID == id; })) << id;
    EXPECT_TRUE(SetDataFromJson(json::parse(Read("editor.txt")), "check"));
    if (c.setsAside) {
      EXPECT_EQ(Read("sets.txt.bad"), c.sets) << "the save leaves the kept file alone";
    }
    // Picks its case by the start of the label, so rewording that label would silently skip the
    // check. The turret count of 1000000000 must come out as kMaxCountParam.
    if (std::string(c.label).rfind("a huge", 0) == 0) {
      ASSERT_EQ(editor().data->objects.size(), 1u);
      EXPECT_EQ(editor().data->objects[0].p1, kMaxCountParam);
    }
  }
}

TEST_F(EditorFilesTest, SavingWhatWasLoadedWritesTheSameBytes) {
  // Hundredths that a plain floor of x / width moves one hundredth down, and the edges of the field.
  const std::vector<double> xs = {0.29, 0.57, 0.58, 1.13, 1.14, 1.15, 1.16, -0.07, -0.14, -0.28, -0.55, -0.56,
                                  0.5,  0.49, 1.03, -0.9, 1.12, 0.01, 0.0};
  std::string objects;
  int sid = 1;
  for (double x : xs) {
    if (!objects.empty()) objects += ",";
    // json(x).dump() writes the double so that it reads back as the same value, where
    // std::to_string would cut it to six decimals.
    objects += R"({"name":"Gem","x":)" + json(x).dump() + R"(,"y":)" + std::to_string(60 * sid) +
               R"(,"dir":-1,"moveDir":1,"angle":-740,"type":-1,"set":9,"size":1.25,"sid":)" + std::to_string(sid) + "}";
    sid++;
  }
  // A rotating mine is drawn away from its pin, so storing the drawn position would move it with
  // every load and save. Its sid of 40 is clear of the 19 gems' numbers.
  objects += R"(,{"name":"Mine","x":0.25,"y":900,"dir":1,"moveDir":-1,"angle":30,"type":2,"set":9,"sid":40})";
  Write("editor.txt", GoodSet(9, objects));

  StartEditor();
  RunFrames(2);
  ASSERT_TRUE(EditorSaveData());
  // The first save is the yardstick, not the text written above, whose spacing and key order are
  // the test's own.
  const std::string first = Read("editor.txt"), firstList = Read("sets.txt");
  StartEditor();
  RunFrames(2);
  ASSERT_TRUE(EditorSaveData());
  EXPECT_EQ(Read("editor.txt"), first);
  EXPECT_EQ(Read("sets.txt"), firstList);

  const auto saved = SetDataFromJson(json::parse(first), "check");
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->objects.size(), xs.size() + 1);
  // In doubles 0.29 * 100 is 28.999999999999996, so a plain floor to hundredths would give 0.28
  // and move the gem at each save.
  for (size_t i = 0; i < xs.size(); i++) EXPECT_DOUBLE_EQ(saved->objects[i].x, xs[i]) << "record " << i;
  EXPECT_DOUBLE_EQ(saved->objects.back().x, 0.25) << "a rotating mine is stored at its pin";
  EXPECT_DOUBLE_EQ(saved->objects.back().y, 900);
}

TEST_F(EditorFilesTest, RecordOfAPlacedObject) {
  StartEditor();
  struct Row {
    double worldX, worldY, width;
    double x, y;
  };
  // x is a share of 1200 cut down to hundredths: 599 / 1200 = 0.499 gives 0.49, and -40 / 1200 =
  // -0.033 gives -0.04, as the cut goes downward and not toward zero. y is the height above the
  // base line: -2048 - (-2148) = 100.
  const Row rows[] = {
      {600, -2048 - 100, 1200, 0.5, 100},
      {599, -2048, 1200, 0.49, 0},
      {-40, -2048 - 5692, 1200, -0.04, 5692},
      {1236, -2048 - 5, 1200, 1.03, 5},
      {600, -2048 + 60, 1200, 0.5, -60},   // below the base line it stays below
      {600, -2048 - 100, 1560, 0.5, 100},  // a playfield widened by the developer keys changes nothing
  };
  for (const Row& r : rows) {
    the<Game>().width = r.width;
    Object* o = w.create<Object>(r.worldX, r.worldY);
    const ObjData d(*o, 12);
    EXPECT_DOUBLE_EQ(d.x, r.x) << r.worldX;
    EXPECT_DOUBLE_EQ(d.y, r.y) << r.worldY;
    EXPECT_EQ(d.set, 12);
    w.destroy(o);
  }
  // The last row leaves the field 1560 wide, so the usual width is put back for the checks that
  // follow.
  the<Game>().width = 1200;

  Object* host = w.create<Object>(100, -2200);
  host->sid = 7;
  Object* guest = w.create<Object>(100, -2300);
  guest->hookedTo = host->handle();
  // The record names the host by its sid, as a handle means nothing in a file. A host that no
  // longer resolves gives 0.
  EXPECT_EQ(ObjData(*guest).hookId, 7);
  w.destroy(host);
  EXPECT_EQ(ObjData(*guest).hookId, 0) << "a host that is gone";

  Mine* m = w.create<Mine>(500, -2500);
  // The pin is at 300 / 1200 = 0.25 and -2048 + 2148 = 100, well apart from the mine's own place
  // at x 500, so the checks can tell which of the two was stored.
  m->xPin = 300, m->yPin = -2148;
  m->subType = 1;
  EXPECT_DOUBLE_EQ(ObjData(*m).x, RecordX(500)) << "a patrolling mine is stored where it is";
  m->subType = 2;
  EXPECT_DOUBLE_EQ(ObjData(*m).x, 0.25);
  EXPECT_DOUBLE_EQ(ObjData(*m).y, 100);
}

TEST_F(EditorFilesTest, FilingAndNumbering) {
  StartEditor();
  auto set = [](int id) { return std::make_shared<SetData>(id, 0); };
  struct Row {
    int saved;
    std::vector<int> after;
    int replaced;  // position that now holds the saved record, -1 appended
  };
  // Saving replaces the first set with the same ID and leaves a second one with that ID alone. ID
  // 0 means no ID yet: it never matches, so it is appended even though a 0 is in the list.
  const Row rows[] = {{3, {1, 0, 3, 3}, 2}, {1, {1, 0, 3, 3}, 0}, {0, {1, 0, 3, 3, 0}, -1}, {5, {1, 0, 3, 3, 5}, -1}};
  for (const Row& r : rows) {
    editor().sets = {set(1), set(0), set(3), set(3)};
    auto s = set(r.saved);
    EditorSaveSet(s);
    EXPECT_EQ(ListedIds(), r.after) << r.saved;
    const size_t at = r.replaced < 0 ? editor().sets.size() - 1 : size_t(r.replaced);
    // Compares the pointers: the list must hold the very set that was saved, not an equal one.
    EXPECT_EQ(editor().sets[at], s);
  }
  editor().sets = {set(1), set(0), set(3)};
  // The next ID is one above the highest in use, and at least 1 here even with -5 and 0 in the
  // list.
  EXPECT_EQ(EditorGetNextSetId(), 4);
  editor().sets = {set(-5), set(0)};
  EXPECT_EQ(EditorGetNextSetId(), 1);
}

TEST_F(EditorFilesTest, SetsWithoutAnIdGetDistinctIdsAndNeverReplaceAStoredSet) {
  Write("sets.txt", "[" + GoodSet(1, kGem) + "]");
  StartEditor();
  EXPECT_EQ(editor().data->ID, 2) << "the editor's first set does not take the stored set's ID";
  ASSERT_TRUE(EditorSaveData());
  EXPECT_EQ(ListedIds(), (std::vector<int>{1, 2}));
  EXPECT_EQ(editor().sets[0]->objects.size(), 1u);

  // Both pastes are bare lists and so have ID 0 until they are saved. If 0 counted as an ID, the
  // second would replace the first; instead they get 3 and 4.
  for (int i = 0; i < 2; i++) {
    w.clipboard->SetText(std::string("[") + kGem + "]");
    ASSERT_TRUE(EditorPasteFromClipboard());
    EXPECT_EQ(editor().data->ID, 0);
    ASSERT_TRUE(EditorSaveData());
  }
  EXPECT_EQ(ListedIds(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(EditorFilesTest, AFailedSaveIsReportedAndNotMarkedSaved) {
  StartEditor();
  std::filesystem::create_directory(DataFile("editor.txt"));  // cannot be replaced by a file
  editor().saved = false;
  EXPECT_FALSE(EditorSaveData());
  EXPECT_FALSE(editor().saved);
  EXPECT_EQ(editor().status, "SAVE FAILED!");
  EXPECT_TRUE(Logged("EditorSaveData: the set was not saved"));
  // remove takes a directory only when it is empty, so this also fails the test if the refused
  // save left something inside.
  std::filesystem::remove(DataFile("editor.txt"));
  EXPECT_TRUE(EditorSaveData());
  EXPECT_TRUE(editor().saved);
  EXPECT_EQ(editor().status, "");
}

TEST_F(EditorFilesTest, BadClipboardTextsChangeNothing) {
  Write("editor.txt", GoodSet(5, kGem));
  StartEditor();
  RunFrames(1);
  // Stands for private text that happens to be on the clipboard. The log may give the length of a
  // refused text but none of its content.
  const std::string secret = "hunter2-not-for-the-log";
  const std::vector<std::string> texts = {
      "", secret, "5", "\"" + secret + "\"", "null", "true", R"({"ID":"a","objects":[]})", R"({"ID":3,"objects":{}})",
      R"({"difficulty":3})", R"([{"name":"Game","x":0,"y":0,"dir":1,"moveDir":1,"angle":0,"type":-1,"set":0}])",
      R"([1, 2, "x"])", "[" + std::string(2u << 20, ' ') + "]", R"({"ID":3,"objects":[)" + secret,
  };
  for (const std::string& t : texts) {
    // One of the texts is 2 MiB long, so the trace shows only its beginning.
    SCOPED_TRACE(t.substr(0, 60));
    const auto before = editor().data;
    const int onField = EditObjects();
    ClearLog();
    w.clipboard->SetText(t);
    EXPECT_FALSE(EditorPasteFromClipboard());
    // `before` shares ownership of the set, so equal pointers mean that the set was not replaced,
    // not even by an equal copy.
    EXPECT_EQ(editor().data, before);
    EXPECT_EQ(editor().data->objects.size(), 1u);
    EXPECT_EQ(EditObjects(), onField);
    EXPECT_EQ(editor().status, "PASTE REFUSED!");
    EXPECT_TRUE(Logged("Paste: " + std::to_string(t.size()) + " bytes"));
    for (const std::string& line : log()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
  // A good list next to bad records keeps the good ones and drops the rest.
  w.clipboard->SetText(std::string("[") + kGem + R"(,{"name":"Camera","x":0,"y":0,"dir":1,"moveDir":1,"angle":0,"type":-1,"set":0}])");
  EXPECT_TRUE(EditorPasteFromClipboard());
  EXPECT_EQ(editor().data->ID, 0);
  // A set with ID 0 is in no place of the list yet, hence -1.
  EXPECT_EQ(editor().index, -1);
  EXPECT_EQ(editor().data->objects.size(), 1u);
  EXPECT_EQ(editor().status, "");
}

TEST_F(EditorFilesTest, CopyThenPasteGivesTheSameSet) {
  Write("editor.txt", GoodSet(5, std::string(kGem) + R"(,{"name":"Spikes","x":0.2,"y":40,"dir":-1,"moveDir":1,"angle":45,"type":-1,"set":5,"p1":2,"sid":3,"seq":1})"));
  StartEditor();
  RunFrames(1);
  ASSERT_TRUE(EditorCopyToClipboard());
  const std::string copied = w.clipboard->GetText();
  EXPECT_EQ(copied, Read("editor.txt")) << "the copy saves first and copies what the file holds";
  // The field is emptied first, so the two objects counted below can only come from the paste.
  EditorNewSet();
  EXPECT_EQ(EditObjects(), 0);
  ASSERT_TRUE(EditorPasteFromClipboard());
  EXPECT_EQ(editor().data->ID, 5);
  // The copy saved set 5 into the empty list, so the pasted set with that ID is found at position
  // 0.
  EXPECT_EQ(editor().index, 0);
  EXPECT_EQ(EditObjects(), 2);
  EXPECT_EQ(EditorGetDataString(), copied);
}

}  // namespace
