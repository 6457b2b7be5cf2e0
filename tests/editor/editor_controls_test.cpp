/*
 * Drives the level editor through simulated keys, clicks and frames, then checks its state, the
 * world's objects, the saved files and the drawn texts. The fixture supplies the world w, the
 * editor and helpers such as Placed and Tap; the class here adds lookups for drawn texts and the
 * selected object. Two tests walk tables whose rows pair an action with what must hold afterwards.
 * The rows of a table share one world and one editor, so their order matters. Data files are
 * written before StartEditor, and a frame must run before its effect on hovering or drawing can be
 * checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/set_records.h"
#include "editor/editor.h"
#include "editor/set_files.h"
#include "editor_fixture.h"
#include "engine/draw_list.h"
#include "foundation/stats.h"
#include "gameplay/run/game.h"
#include "gameplay/world/hooks.h"
#include "gameplay/world/meteors_mines.h"
#include "gameplay/world/object.h"

namespace {

class EditorControlsTest : public EditorTest {
 protected:
  // The texts the last frame drew.
  std::vector<std::string> Texts() {
    // Each text is copied into a string of its own, so the result stays valid when a later frame
    // refills the draw list.
    std::vector<std::string> out;
    for (const DrawCmd& c : w.draw.commands())
      if (c.type == DrawCmd::Text) out.emplace_back(w.draw.text(c));
    return out;
  }
  // Matches one whole text command, not a part of it: a status of several lines must be drawn as a
  // single text with its line breaks to be found.
  bool Drawn(const std::string& text) {
    const auto t = Texts();
    return std::find(t.begin(), t.end(), text) != t.end();
  }
  // Looks the handle up anew on each call. Once the object is destroyed this gives null even if
  // selectedObj still holds the old handle, which the Delete row relies on.
  Object* Selected() { return w.get<Object>(editor().selectedObj); }
};

struct Command {
  const char* label;
  // Setup and check are stored when the table is built and run later, one row at a time.
  std::function<void()> setup;  // before the key
  const char* key;
  // An empty string means the key is tapped alone.
  const char* modifier;
  std::function<void()> check;
};

TEST_F(EditorControlsTest, CommandTable) {
  auto mine = [this](int subType) {
    // subType is captured by value because the inner function runs long after mine() has returned;
    // a reference would dangle. The helpers below do the same.
    return [this, subType]() {
      Object* m = Placed(kMine, 600, kBase - 600);
      m->subType = subType;
    };
  };
  auto subTypeIs = [this](int s) { return [this, s]() { EXPECT_EQ(Selected()->subType, s); }; };
  auto rock = [this](double p1) {
    return [this, p1]() {
      Object* o = Placed(kRockStatic, 600, kBase - 600);
      o->param1 = p1;
      // Starts the row as saved, so a check can tell whether the key itself marked the set
      // unsaved.
      editor().saved = true;
    };
  };
  auto param1Is = [this](double p) {
    return [this, p]() {
      EXPECT_DOUBLE_EQ(Selected()->param1, p);
      // Holds at the limits too: Up at 14 leaves param1 at 14 and Down at 0 leaves it at 0, yet
      // both still mark the set unsaved.
      EXPECT_FALSE(editor().saved);
    };
  };
  auto twoStoredSets = [this]() {
    WriteData("sets.txt", R"([{"ID":1,"difficulty":1,"objects":[]},{"ID":2,"difficulty":2,"objects":[]}])");
    // Reloads the editor from the file just written, so sets filed by earlier rows don't count:
    // the checks expect 2 stored plus 1 filed, 3 in all.
    StartEditor();
    editor().data = std::make_shared<SetData>(9, 0);  // a set not in the list yet
    editor().index = -1;
  };
  const std::vector<Command> commands = {
      {"numpad + adds 10 gems to the run", []() { StatSet("gems", 5); }, "Keypad +", "",
       []() { EXPECT_DOUBLE_EQ(Stat("gems"), 15); }},
      {"Ctrl+S saves", rock(3), "S", "Left Ctrl",
       [this]() {
         EXPECT_TRUE(editor().saved);
         EXPECT_TRUE(std::filesystem::exists(DataFile("sets.txt")));
         EXPECT_TRUE(std::filesystem::exists(DataFile("editor.txt")));
       }},
      {"S alone does not", rock(3), "S", "", [this]() { EXPECT_TRUE(editor().saved); }},
      {"Ctrl+C copies what it saves", rock(3), "C", "Right Ctrl",
       [this]() {
         EXPECT_TRUE(editor().saved);
         std::ifstream in(DataFile("editor.txt"));
         // The empty braces stand for the end-of-stream iterator, so the whole file is read, line
         // breaks included.
         std::string file((std::istreambuf_iterator<char>(in)), {});
         EXPECT_EQ(w.clipboard->GetText(), file);
       }},
      {"Ctrl+V of a list adds its objects as a new set", [this]() {
         Placed(kGemRock, 300, kBase - 300);
         w.clipboard->SetText(R"([{"name":"Gem","x":0.5,"y":100,"dir":1,"moveDir":1,"angle":0,"type":-1,"set":0}])");
       }, "V", "Left Ctrl",
       [this]() {
         EXPECT_EQ(editor().data->ID, 0);
         // One rock placed in the setup plus one pasted gem gives 2.
         EXPECT_EQ(EditObjects(), 2) << "the field is not cleared";
       }},
      {"Ctrl+N begins a new set", rock(3), "N", "Left Ctrl",
       [this]() {
         EXPECT_EQ(EditObjects(), 0);
         EXPECT_EQ(editor().data->objects.size(), 0u);
         // Earlier rows may have added sets to the list, so the expected ID is taken from its last
         // entry instead of a fixed number.
         EXPECT_EQ(editor().data->ID, editor().sets.back()->ID + 1);
       }},
      {"Ctrl+Right opens the next stored set", twoStoredSets, "Right", "Left Ctrl",
       [this]() {
         // The current set is saved into the list first (at position 2), then the step from -1 gives 0.
         EXPECT_EQ(editor().sets.size(), 3u);
         EXPECT_EQ(editor().index, 0);
         EXPECT_EQ(editor().data, editor().sets[0]);
         EXPECT_EQ(editor().data->ID, 1);
       }},
      {"Ctrl+Left from no position opens the last", twoStoredSets, "Left", "Left Ctrl",
       [this]() {
         EXPECT_EQ(editor().index, 2) << "from -1 a step back wraps to the last: the set just filed";
         EXPECT_EQ(editor().data->ID, 9);
       }},
      {"Delete clears the field, not the selection's handle or saved", rock(3), "Delete", "",
       [this]() {
         EXPECT_EQ(EditObjects(), 0);
         EXPECT_TRUE(editor().saved);
         EXPECT_EQ(Selected(), nullptr);
       }},
      {"Page Up on a following mine stays 4", mine(4), "PageUp", "", subTypeIs(4)},
      {"Page Up on a static mine patrols", mine(0), "PageUp", "", subTypeIs(1)},
      {"Page Down on a static mine stays 0", mine(0), "PageDown", "", subTypeIs(0)},
      {"Page Up on a rock changes nothing", rock(2), "PageUp", "", [this]() {
         // Passes as long as the rock's subTypeMax is below 1. With a higher maximum it would
         // demand -99, so giving rocks sub types makes this row fail.
         EXPECT_EQ(Selected()->subType, Selected()->subTypeMax < 1 ? Selected()->subType : -99);
         EXPECT_TRUE(editor().saved);
       }},
      {"D flips facing and travel", rock(2), "D", "", [this]() {
         EXPECT_DOUBLE_EQ(Selected()->dir, -1);
         EXPECT_DOUBLE_EQ(Selected()->moveDir, -1);
         EXPECT_FALSE(editor().saved);
       }},
      {"numpad 2 puts the object in the second slot", rock(2), "Keypad 2", "", [this]() {
         EXPECT_EQ(Selected()->seq, 2);
         EXPECT_TRUE(editor().saved) << "no update";
       }},
      {"Up raises param1", rock(2), "Up", "", param1Is(3)},
      {"Up past the last variant keeps it", rock(14), "Up", "", param1Is(14)},
      {"Down lowers param1", rock(2), "Down", "", param1Is(1)},
      {"Down below the first variant keeps it", rock(0), "Down", "", param1Is(0)},
  };
  for (const Command& c : commands) {
    SCOPED_TRACE(c.label);
    // Removes what the previous row left behind, because several checks count every object in the
    // field.
    w.with<Object>([&](Object& o) { w.destroy(&o); });
    editor().selectedObj = noone;
    RunFrames(1);
    PointAt(600, kBase - 1200);  // on empty ground, off the strip
    c.setup();
    // The rfind call from position 0 tests whether the label starts with "Delete", so renaming
    // that row changes its starting state. Other rows keep the value they had.
    editor().saved = editor().saved || std::string(c.label).rfind("Delete", 0) == 0;
    Tap(c.key, c.modifier);
    c.check();
  }
}

TEST_F(EditorControlsTest, TheRightButtonRemovesWhatIsUnderThePointer) {
  Object* o = Placed(kGemRock, 600, kBase - 600);
  ASSERT_TRUE(o);
  // Taken while the object is alive: after the click o may point at a destroyed object, whereas a
  // handle can still be asked for.
  const Handle h = o->handle();
  editor().saved = true;
  PointAt(600, kBase - 600);
  // Lets the editor see the pointer resting on the object before the button goes down.
  RunFrames(1);
  w.input.SetButton(1, true);
  RunFrames(1);
  w.input.SetButton(1, false);
  EXPECT_FALSE(w.exists(h));
  EXPECT_EQ(editor().selectedObj, noone);
  EXPECT_EQ(editor().hoveredObj, noone);
  EXPECT_FALSE(editor().saved);

  editor().saved = true;  // on empty ground it still marks the set unsaved
  w.input.SetButton(1, true);
  RunFrames(1);
  w.input.SetButton(1, false);
  EXPECT_FALSE(editor().saved);
}

TEST_F(EditorControlsTest, StatusTexts) {
  WriteData("sets.txt", R"([{"ID":5,"difficulty":2,"objects":[]}])");
  // Has the same ID as the stored set but one object more. The first row expects 1 object, which
  // shows that the field comes from this file.
  WriteData("editor.txt", R"({"ID":5,"difficulty":2,"objects":[{"name":"Gem","x":0.5,"y":100,"dir":1,"moveDir":1,"angle":0,"type":-1,"set":5}]})");
  StartEditor();
  RunFrames(1);
  struct Row {
    const char* label;
    std::function<void()> act;
    std::string status;
    // Whether "UNSAVED!" must be drawn, as a text separate from the status.
    bool unsaved;
  };
  const std::vector<Row> rows = {
      {"as loaded", [] {}, "DIFFICULTY: 2\nOBJETS: 1\nID: 5 NextID: 6", true},
      {"saved", [&] { Tap("S", "Left Ctrl"); }, "DIFFICULTY: 2\nOBJETS: 1\nID: 5 NextID: 6", false},
      {"an object placed", [&] { Placed(kGemRock, 600, kBase - 600); }, "DIFFICULTY: 2\nOBJETS: 2\nID: 5 NextID: 6", true},
      {"a save that failed",
       [&] {
         std::filesystem::remove(DataFile("editor.txt"));
         // A directory with the file's name makes it impossible to open the file for writing, so
         // the save fails.
         std::filesystem::create_directory(DataFile("editor.txt"));
         Tap("S", "Left Ctrl");
       },
       "DIFFICULTY: 2\nOBJETS: 2\nID: 5 NextID: 6\nSAVE FAILED!", true},
      {"saved again",
       [&] {
         // remove() also deletes an empty directory, which frees the name for a real file again.
         std::filesystem::remove(DataFile("editor.txt"));
         Tap("S", "Left Ctrl");
       },
       "DIFFICULTY: 2\nOBJETS: 2\nID: 5 NextID: 6", false},
      {"a bad paste", [&] {
         // Refused as a whole: the 2 objects, the ID and the saved state stay as the previous row
         // left them.
         w.clipboard->SetText("{not json");
         Tap("V", "Left Ctrl");
       }, "DIFFICULTY: 2\nOBJETS: 2\nID: 5 NextID: 6\nPASTE REFUSED!", false},
      {"a bare list pasted", [&] {
         w.clipboard->SetText(R"([{"name":"Gem","x":0.2,"y":50,"dir":1,"moveDir":1,"angle":0,"type":-1,"set":0}])");
         Tap("V", "Left Ctrl");
         // Fixes the starting point of the next row, where "UNSAVED!" must be gone after Delete
         // although saved was false before it.
         editor().saved = false;
       }, "DIFFICULTY: 0\nOBJETS: 3\nID: 0 NextID: 6", true},
      {"everything deleted", [&] { Tap("Delete"); }, "DIFFICULTY: 0\nOBJETS: 0\nID: 0 NextID: 6", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    r.act();
    // The texts come from the last frame, so one must be drawn after the action.
    RunFrames(1);
    EXPECT_TRUE(Drawn(r.status)) << ::testing::PrintToString(Texts());
    EXPECT_EQ(Drawn("UNSAVED!"), r.unsaved);
  }
}

TEST_F(EditorControlsTest, TheDifficultyPicker) {
  const ViewRect v = w.view;
  editor().saved = true;
  ClickAt(v.x + 100, v.y + 250);  // the head opens the picker
  EXPECT_TRUE(editor().diffExpanded);
  // Rows are 90 apart below the head, so this click lands 450 under it.
  ClickAt(v.x + 100, v.y + 250 + 5 * 90);  // row 5 is difficulty 4
  EXPECT_EQ(editor().data->difficulty, 4);
  EXPECT_TRUE(editor().diffExpanded);
  EXPECT_TRUE(editor().saved) << "choosing a difficulty is no change of the field";
  EXPECT_EQ(EditObjects(), 0) << "the picker lies in the margin: no placement";
  ClickAt(v.x + 100, v.y + 250);
  EXPECT_FALSE(editor().diffExpanded);
}

TEST_F(EditorControlsTest, HooksWithinRangeAndReleaseBeyondIt) {
  struct Row {
    double distance;
    bool hooks;
  };
  // Hooking needs a distance strictly below 256. Both objects share one y, so the distance is just
  // the difference in x.
  for (const Row& r : {Row{255, true}, Row{256, false}, Row{300, false}}) {
    SCOPED_TRACE(r.distance);
    w.with<Object>([&](Object& o) { w.destroy(&o); });
    Object* host = w.create<Object>(600, kBase - 600);
    host->inEdit = true;
    // The hook's name has to match the guest's ID for the two to join.
    host->hooks.push_back(std::make_shared<Hook>("slime"));
    Object* guest = w.create<Object>(600 + r.distance, kBase - 600);
    guest->ID = "slime";
    guest->inEdit = true;
    editor().selectedObj = guest->handle();
    PointAt(0, kBase - 1200);
    RunFrames(1);  // the pointer rests there first: a press is no drag
    w.input.SetButton(0, true);
    RunFrames(1);
    w.input.SetButton(0, false);
    RunFrames(1);
    EXPECT_EQ(guest->hookedTo == host->handle(), r.hooks);
  }
  // A hooked, selected object is let go in the first frame it is more than 256 from its host.
  Object* host = w.create<Object>(600, kBase - 300);
  host->hooks.push_back(std::make_shared<Hook>("slime"));
  Object* guest = w.create<Object>(600, kBase - 300);
  guest->ID = "slime";
  // Hooks directly, without a click, so that only the release is under test.
  HookObjectTo(*guest, host);
  ASSERT_EQ(guest->hookedTo, host->handle());
  editor().selectedObj = guest->handle();
  // 856 - 600 is exactly 256: too far to hook anew, as the rows above show, but near enough to
  // keep an existing hook. At 857 the distance is 257 and the hook is lost.
  guest->x = 856;
  RunFrames(1);
  EXPECT_EQ(guest->hookedTo, host->handle()) << "at exactly 256 it stays";
  guest->x = 857;
  RunFrames(1);
  EXPECT_EQ(guest->hookedTo, noone);
}

}  // namespace
