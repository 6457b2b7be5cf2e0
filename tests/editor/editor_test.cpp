/*
 * Checks the developer keys and the editor by playing them: input is set, code runs, and the
 * world, the log and the data files are read afterwards. The developer key tests call DevControls
 * directly on a game without an editor, while the editor tests go through EditorTest, either with
 * clicks and taps or by placing objects and calling EditorObjectUpdate themselves. World y grows
 * downward, so kBase - 300 is 300 above the base line. The rows of a table share one world, so
 * what a row leaves behind is cleared or replaced wherever the next one would notice it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/set_records.h"
#include "editor/dev_controls.h"
#include "editor/editor.h"
#include "editor/editor_params.h"
#include "editor/set_files.h"
#include "editor_fixture.h"
#include "foundation/camera.h"
#include "foundation/settings.h"
#include "gameplay/player/held_items.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/world/damage.h"
#include "gameplay/world/meteors_mines.h"
#include "gameplay/world/object.h"
#include "interface/chat_bubble.h"

namespace {

// ---- Developer keys ----

// A developer key, and what it changes: `arm` notes the state before the key and gives back the check of
// whether the key's effect happened.
struct DevKey {
  const char* label;
  std::vector<std::string> keys;  // held together in one frame
  // States in which the effect must happen. The keys are pressed in the other states too, and
  // there the check must come out false.
  std::vector<std::string> worksIn;
  std::function<std::function<bool()>(World&, Player&)> arm;
};

class DevKeysTest : public GameTest {
 protected:
  void SetUp() override {
    StartGame();
    RunFrames(1);
  }
  // The keys as one frame of input would have them, then the developer keys alone.
  void Press(const std::vector<std::string>& keys) {
    for (const std::string& k : keys) w.input.SetKey(k, true);
    DevControls();
    for (const std::string& k : keys) w.input.SetKey(k, false);
    // Press runs no whole frame, so the input's frame is ended by hand before the next round sets
    // its keys.
    w.input.EndFrame();
  }
};

TEST_F(DevKeysTest, EachKeyWorksInItsStates) {
  const std::vector<std::string> all = {"waiting", "running", "editor", "test", "testPaused"};
  auto xLock = [](World&, Player&) {
    const bool before = the<Camera>().xLock;
    return std::function<bool()>([before] { return the<Camera>().xLock != before; });
  };
  auto holds = [](const char* item) {
    return [item](World&, Player& p) {
      // The pickaxe takes the place of a weapon won in an earlier round. Without it the uzi from
      // "running" would still be in hand in "editor" and count as an effect there.
      EquipById(p, "pickaxe");
      Handle h = p.handle();
      return std::function<bool()>([item, h] {
        // The player is looked up again by handle, so a player who went away during the press
        // gives false and not a stale pointer.
        Player* q = world().get<Player>(h);
        return q && q->itemId == item;
      });
    };
  };
  const std::vector<DevKey> keys = {
      {"O: the player says hello", {"O"}, all,
       [](World& wd, Player& p) {
         // Bubbles of earlier rounds go first, or one left from the previous state would pass for
         // the answer to this press.
         wd.with<MyChatBubble>([&](MyChatBubble& b) { wd.destroy(&b); });
         Handle h = p.handle();
         return std::function<bool()>([&wd, h] {
           bool said = false;
           wd.with<MyChatBubble>([&](MyChatBubble& b) { said |= b.owner == h && b.text == "HELLO?" && b.dist == 256; });
           return said;
         });
       }},
      {"Ctrl+L flips the camera's x lock", {"Left Ctrl", "L"}, all, xLock},
      {"L alone is nothing", {"L"}, {}, xLock},
      {"Ctrl+T flips the stick's visibility", {"Right Ctrl", "T"}, all,
       [](World&, Player&) {
         const nlohmann::json before = CfgGet("stickVisible", true);
         return std::function<bool()>([before] { return CfgGet("stickVisible", true) != before; });
       }},
      {"Ctrl+S saves the game", {"Left Ctrl", "S"}, all,
       [this](World&, Player&) {
         // The file of an earlier round would satisfy the check, so it is removed before the key.
         std::filesystem::remove(DataFile("game.txt"));
         return std::function<bool()>([this] { return std::filesystem::exists(DataFile("game.txt")); });
       }},
      {"Ctrl+R restarts", {"Left Ctrl", "R"}, all,
       [](World& wd, Player&) { return std::function<bool()>([&wd] { return wd.restartRequested(); }); }},
      {"I logs two angles", {"I"}, all,
       [this](World&, Player&) {
         ClearLog();
         return std::function<bool()>([this] { return Logged("65") && Logged("15"); });
       }},
      {"number pad 1 arms the player", {"Keypad 1"}, {"running", "test"}, holds("wpnUzi")},
      {"number pad 6 arms the player", {"Keypad 6"}, {"running", "test"}, holds("wpnBazooka")},
      {"Esc leaves test play", {"Escape"}, {"test"},
       [](World&, Player&) {
         // The round that starts in "editor" is in the wanted state already; `before` keeps that
         // from counting as an effect of the key.
         const bool before = GameState("editor");
         return std::function<bool()>([before] { return !before && GameState("editor"); });
       }},
  };
  // Ten keys by five states make 50 rounds, in one world unless a restart comes between.
  for (const DevKey& k : keys) {
    for (const std::string& state : all) {
      SCOPED_TRACE(std::string(k.label) + " in " + state);
      const bool works = std::find(k.worksIn.begin(), k.worksIn.end(), state) != k.worksIn.end();
      GameStateSet(state);
      // `arm` takes a reference to a player, so one is put in wherever the round finds none.
      if (!w.first<Player>()) SpawnPlayer(600, -1000);
      Player* p = w.first<Player>();
      ASSERT_TRUE(p);
      const auto happened = k.arm(w, *p);
      Press(k.keys);
      EXPECT_EQ(happened(), works);
      // Only a restart that was asked for is carried out here, so that the next round gets a fresh
      // game and no pending request.
      if (w.restartRequested()) {
        RunFrames(1);  // the restart is applied after the frame
        StartGame();
        RunFrames(1);
      }
    }
  }
}

TEST_F(DevKeysTest, CtrlUpHeldWidensThePlayfieldAndEveryObjectsBoundsFollow) {
  GameStateSet("running");
  Object* a = w.create<Object>(100, -500);
  Object* b = w.create<Object>(1100, -900);
  w.input.SetKey("Left Ctrl", true);
  w.input.SetKey("Up", true);
  // Each call widens the field by 6: 60 calls take it from 1200 to 1560. The centre stays at 600,
  // so the edges move to 600 - 780 = -180 and 600 + 780 = 1380.
  for (int i = 0; i < 60; i++) {
    DevControls();
    w.input.EndFrame();
  }
  Game& g = the<Game>();
  EXPECT_DOUBLE_EQ(g.width, 1560);
  EXPECT_DOUBLE_EQ(g.left, -180);
  EXPECT_DOUBLE_EQ(g.right, 1380);
  EXPECT_DOUBLE_EQ(g.center, 600);
  for (Object* o : {a, b}) {
    EXPECT_DOUBLE_EQ(o->gbLeft, -180);
    EXPECT_DOUBLE_EQ(o->gbRight, 1380);
  }
  w.input.SetKey("Up", false);
}

TEST_F(DevKeysTest, TheWidthStopsAtItsLimits) {
  struct Row {
    double start, delta, width;
  };
  // The width is held between 100 and 4800. The rows reach each limit exactly, push on from it,
  // and overshoot it by far.
  const Row rows[] = {{1200, -1100, 100}, {106, -6, 100}, {100, -6, 100}, {1200, -1e9, 100},
                      {4794, 6, 4800}, {4800, 6, 4800}, {1200, 1e9, 4800}, {1200, 6, 1206}};
  for (const Row& r : rows) {
    the<Game>().width = r.start;
    ClearLog();
    GameWidthChange(r.delta);
    EXPECT_DOUBLE_EQ(the<Game>().width, r.width) << r.start << " " << r.delta;
    // The message is due only when the limit changed the result: 106 - 6 is exactly 100 and logs
    // nothing, while 100 - 6 = 94 is held at 100 and logs.
    EXPECT_EQ(Logged("GameWidthChange: the playfield stays " + EditorNumber(r.width) + " wide"),
              r.start + r.delta != r.width);
    EXPECT_GT(the<Game>().right - the<Game>().left, 0);
  }
}

// ---- The editor object ----

TEST_F(EditorTest, PlacementStaysInsideItsLimits) {
  const ViewRect v = w.view;
  const double grid = editor().gridSize;
  ASSERT_EQ(grid, 60);
  struct Row {
    const char* label;
    double x, y;
    bool places;
  };
  // The middle of the view is clear of both side margins, so the rows that use it test height
  // alone.
  const double inside = v.x + v.w / 2;
  // With kBase at -2048, a click at kBase + 60 = -1988 goes to the cell at -1980, 68 below the
  // line; one at kBase + 70 = -1978 goes to -1920, 128 below, and is refused.
  const Row rows[] = {
      {"open ground", inside, kBase - 300, true},
      // The base line lies between grid lines: the cell 68 below it may be placed on, the one 128 below not.
      {"a cell below the base line", inside, kBase + 60, true},
      {"more than two cells below", inside, kBase + 70, false},
      {"in the left margin", v.x + 250, kBase - 300, false},
      {"in the right margin", v.x + v.w - 250, kBase - 300, false},
      {"just inside the left margin", v.x + 300, kBase - 300, true},
      {"over the palette strip", inside, v.y + v.h - 340, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    // If the strip reached up to these rows, a refusal below the base line could come from the
    // strip and prove nothing about the line.
    ASSERT_GT(v.y + v.h - 350, kBase + 70) << "the strip lies below the rows tested";
    // Each row starts on an empty field: the count is then 0 or 1, and the object placed gets sid
    // 1.
    w.with<Object>([&](Object& o) { w.destroy(&o); });
    RunFrames(1);
    editor().selected = kGemRock;
    ClickAt(r.x, r.y);
    EXPECT_EQ(EditObjects(), r.places ? 1 : 0);
    if (r.places) {
      Object* o = w.get<Object>(editor().selectedObj);
      ASSERT_TRUE(o);
      // For a negative y fmod gives -0.0, which compares equal to 0.
      EXPECT_EQ(std::fmod(o->x, grid), 0) << "on the grid";
      EXPECT_EQ(std::fmod(o->y, grid), 0);
      EXPECT_EQ(o->sid, 1);
      EXPECT_FALSE(editor().saved);
    }
  }
  // A press on an object selects it instead of placing another.
  ClickAt(inside, kBase - 300);
  Object* first = w.get<Object>(editor().selectedObj);
  ASSERT_TRUE(first);
  ASSERT_EQ(EditObjects(), 1);
  // With the selection cleared, only the click itself can bring the first object's handle back.
  editor().selectedObj = noone;
  ClickAt(first->x, first->y);
  EXPECT_EQ(EditObjects(), 1);
  EXPECT_EQ(editor().selectedObj, first->handle());
}

TEST_F(EditorTest, ADragStartsOnlyPastTwelveUnitsAFrame) {
  Object* o = Placed(kGemRock, 600, kBase - 600);
  ASSERT_TRUE(o);
  // The pointer reaches the object a frame before the button goes down, so the press does not come
  // with a jump of its own.
  PointAt(600, kBase - 600);
  RunFrames(1);
  w.input.SetButton(0, true);
  RunFrames(1);
  double px = 600;
  for (int i = 0; i < 20; i++) {  // 238 units in steps under 12: never a drag
    px += 11.9;
    PointAt(px, kBase - 600);
    RunFrames(1);
  }
  // The pointer is 238 units from where it was pressed, and still no drag: what counts is the step
  // within one frame, not the distance covered.
  EXPECT_FALSE(editor().isDragging);
  EXPECT_DOUBLE_EQ(o->x, 600);
  px += 13;  // one step past the threshold: the drag starts and the object goes to the pointer's cell
  PointAt(px, kBase - 600);
  RunFrames(1);
  EXPECT_TRUE(editor().isDragging);
  EXPECT_DOUBLE_EQ(o->x, 840);  // 851 snapped
  for (int i = 0; i < 5; i++) {  // slower again: the drag goes on
    px += 10;
    PointAt(px, kBase - 600);
    RunFrames(1);
  }
  EXPECT_DOUBLE_EQ(o->x, 900);  // 901 snapped
  w.input.SetButton(0, false);
  RunFrames(1);
  EXPECT_FALSE(editor().isDragging);
}

TEST_F(EditorTest, TheWheelChangesSizeParameterAngleAndScroll) {
  Object* o = Placed(kRockStatic, 600, kBase - 600);
  ASSERT_TRUE(o);
  PointAt(600, kBase - 900);  // away from the strip
  struct Row {
    const char* modifier;
    int wheel;
    double size, param1, angle, yScroll;
  };
  // The rows build on each other, all on the same object. One notch is worth 0.05 of size, 1 of
  // param1, 5 degrees of angle or 96 of scroll, and each row also checks that the other three
  // values stayed put.
  const Row rows[] = {{"Left Shift", 1, 1.05, 0, 0, 0}, {"Left Shift", 1, 1.1, 0, 0, 0},
                      {"Left Alt", 1, 1.1, 1, 0, 0},    {"Left Ctrl", -1, 1.1, 1, -5, 0},
                      {"", 1, 1.1, 1, -5, 96},          {"Right Shift", -1, 1.05, 1, -5, 96}};
  for (const Row& r : rows) {
    // An empty modifier means the bare wheel, so no key is set.
    if (*r.modifier) w.input.SetKey(r.modifier, true);
    w.input.SetWheel(r.wheel);
    RunFrames(1);
    if (*r.modifier) w.input.SetKey(r.modifier, false);
    EXPECT_DOUBLE_EQ(o->size, r.size) << r.modifier;
    EXPECT_DOUBLE_EQ(o->param1, r.param1) << r.modifier;
    EXPECT_DOUBLE_EQ(o->eAngle, r.angle) << r.modifier;
    EXPECT_DOUBLE_EQ(editor().yScroll, r.yScroll) << r.modifier;
  }
  PointAt(600, w.view.y + w.view.h - 100);  // over the strip the wheel scrolls the palette
  w.input.SetWheel(1);
  RunFrames(1);
  EXPECT_DOUBLE_EQ(editor().xScroll, 64);
}

TEST_F(EditorTest, TestPlayStartsAndReturnsToTheSetAsItWas) {
  WriteData("editor.txt",
            R"({"ID":3,"difficulty":1,"objects":[)"
            R"({"name":"GemRock","x":0.25,"y":300,"dir":1,"moveDir":1,"angle":20,"type":-1,"set":3,"sid":1,"p1":2},)"
            R"({"name":"Spikes","x":0.75,"y":60,"dir":-1,"moveDir":1,"angle":45,"type":-1,"set":3,"sid":2,"p1":1,"seq":2}]})");
  StartEditor();
  RunFrames(2);
  ASSERT_EQ(EditObjects(), 2);
  ASSERT_TRUE(EditorSaveData());
  // Taken after a save, as the dumps in the loop below are, so that like is compared with like.
  const std::string before = SetDataToJson(*editor().data).dump();
  EXPECT_NE(before.find(R"("seq":2)"), std::string::npos) << "the sequence slot survives the editor";

  Tap("Space");
  EXPECT_TRUE(GameState("test"));
  EXPECT_FALSE(editor().visible);
  Player* p = w.first<Player>();
  ASSERT_TRUE(p);
  EXPECT_DOUBLE_EQ(p->x, 600);
  EXPECT_NEAR(p->y, kBase + 512, 30) << "512 below the base line";
  int spawned = 0;
  w.with<Object>([&](Object& o) {
    // Parts of other objects and the player are no records of the set and must not be counted.
    if (&o == p || o.isPart || o.object_name() == "Player") return;
    EXPECT_FALSE(o.inEdit) << o.object_name();
    if (o.object_name() == "Spikes" || o.object_name() == "GemRock") spawned++;
  });
  EXPECT_EQ(spawned, 2) << "every record spawns whatever its seq";
  // Test play breaks things: they are back in place afterwards.
  w.with<Object>([&](Object& o) {
    if (o.object_name() == "GemRock") o.x += 300;
    if (o.object_name() == "Spikes") w.destroy(&o);
  });

  struct Way {
    const char* label;
    std::function<void()> leave;
  };
  // Esc leaves the test play damaged above. The other two ways find the editor open, so the loop
  // starts a new test play with Space for them.
  const Way ways[] = {{"Esc", [&] { Tap("Escape"); }},
                      {"Space", [&] { Tap("Space"); }},
                      {"death", [&] {
                         // No key is tapped on this way, so the frame in which the death takes
                         // effect is run by hand.
                         PlayerDie(*w.first<Player>());
                         RunFrames(1);
                       }}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.label);
    if (!GameState("test")) Tap("Space");
    ASSERT_TRUE(GameState("test"));
    way.leave();
    EXPECT_TRUE(GameState("editor"));
    EXPECT_TRUE(editor().visible);
    EXPECT_EQ(w.count<Player>(), 0);
    EXPECT_EQ(EditObjects(), 2);
    ASSERT_TRUE(EditorSaveData());
    EXPECT_EQ(SetDataToJson(*editor().data).dump(), before);
  }
}

// editor() dereferences EditorInstance(), so it must not be used once the restart has removed the
// editor.
TEST_F(EditorTest, CtrlRStartsTheGameAnew) {
  Placed(kGemRock, 600, kBase - 600);
  Tap("R", "Left Ctrl");
  EXPECT_EQ(EditorInstance(), nullptr) << "nothing of the editor survives";
  EXPECT_EQ(EditObjects(), 0);
  EXPECT_TRUE(GameState("waiting"));
  EXPECT_DOUBLE_EQ(the<Game>().width, 1200);
  EXPECT_EQ(w.count<Game>(), 1);
}

// ---- Object parameters ----

TEST_F(EditorTest, ParametersStayInTheirKindsRange) {
  struct Row {
    int palette;
    double in, out;
  };
  // Static rocks keep 0 to 14 and kNRock 0 to 5, spikes and gem rocks stop at 2, and a wall needs
  // at least 1. The puffer's values pass through unchanged here, even -4.
  const Row rows[] = {{kRockStatic, 20, 14}, {kRockStatic, -3, 0}, {kRockStatic, 7, 7}, {kWall, 0, 1},
                      {kWall, -5, 1},        {kWall, 9, 9},        {kNRock, 9, 5},       {kNRock, -1, 0},
                      {kSpikes, 5, 2},       {kGemRock, 3, 2},     {kPuffer, -4, -4},    {kPuffer, 40, 40}};
  for (const Row& r : rows) {
    const std::string kind = editor().objects[size_t(r.palette)].obj;
    SCOPED_TRACE(kind + " " + std::to_string(r.in));
    Object* o = Placed(r.palette, 600, kBase - 600);
    ASSERT_TRUE(o);
    o->param1 = r.in;
    // Set to true first, so that the false below can only come from EditorObjectUpdate.
    editor().saved = true;
    EditorObjectUpdate(o);
    EXPECT_DOUBLE_EQ(o->param1, r.out);
    EXPECT_FALSE(editor().saved);
    if (r.palette != kWall && r.palette != kPuffer) {
      EXPECT_EQ(editor().objects[size_t(r.palette)].sprite, o->sprite_index) << "the palette shows the variant";
    }
    w.destroy(o);
  }
}

TEST_F(EditorTest, ARotatingMineKeepsItsPin) {
  // The cast is unchecked: it holds only as long as the palette place kMine creates a Mine.
  auto* m = static_cast<Mine*>(Placed(kMine, 600, kBase - 600));
  ASSERT_TRUE(m);
  m->angle = 0;
  m->subType = 2;
  EditorObjectUpdate(m);  // switched to rotate: it goes 400 along its angle, the pin stays
  EXPECT_DOUBLE_EQ(m->xPin, 600);
  EXPECT_DOUBLE_EQ(m->x, 1000);
  m->angle = 90;
  EditorObjectUpdate(m);  // turned in place
  EXPECT_DOUBLE_EQ(m->xPin, 600);
  // The cosine of 90 degrees is not exactly 0 in floating point, hence the tolerance. The mine now
  // hangs 400 above its pin: kBase - 600 - 400 = kBase - 1000.
  EXPECT_NEAR(m->x, 600, 1e-9);
  EXPECT_NEAR(m->y, kBase - 1000, 1e-9);
  m->x = 300, m->y = kBase - 300;
  // With the flag set, the position given is taken as the new pin, and the mine is drawn 400 above
  // it: kBase - 300 - 400 = kBase - 700.
  EditorObjectUpdate(m, true);  // dragged: the pin goes with the cursor
  EXPECT_DOUBLE_EQ(m->xPin, 300);
  EXPECT_NEAR(m->y, kBase - 700, 1e-9);
  m->subType = 0;
  EditorObjectUpdate(m);  // back to static: it stays where it is drawn
  EXPECT_NEAR(m->yPin, kBase - 700, 1e-9);
  EXPECT_NEAR(m->y, kBase - 700, 1e-9);
}

TEST_F(EditorTest, ANewObjectOfTheRememberedKindTakesTheLastParameters) {
  Object* a = Placed(kSpikes, 600, kBase - 600);
  ASSERT_TRUE(a);
  a->param1 = 2;
  a->angle = a->eAngle = 45;
  // The update is what puts the changed values into the editor's memory; setting the fields alone
  // would leave the next spikes without them.
  EditorObjectUpdate(a);
  Object* b = Placed(kSpikes, 300, kBase - 600);
  ASSERT_TRUE(b);
  EXPECT_DOUBLE_EQ(b->param1, 2);
  EXPECT_DOUBLE_EQ(b->angle, 45);
  EXPECT_DOUBLE_EQ(ObjData(*b).angle, 45);
  EXPECT_EQ(b->sid, 2);
  EXPECT_EQ(editor().objects[size_t(kSpikes)].sprite, b->sprite_index);

  // A mine placed, then a rock that was there turned: the next mine takes the rock's values.
  Object* rock = Placed(kGemRock, 600, kBase - 900);
  // The mine has to be placed after the rock, which makes its kind the remembered one. The rock's
  // update below then changes the remembered values but not the kind.
  Object* m = Placed(kMine, 900, kBase - 600);
  ASSERT_TRUE(rock && m);
  rock->angle = 30;
  rock->dir = -1;
  EditorObjectUpdate(rock);
  Object* m2 = Placed(kMine, 900, kBase - 300);
  EXPECT_DOUBLE_EQ(m2->angle, 30);
  EXPECT_DOUBLE_EQ(m2->dir, -1);
  EXPECT_EQ(m2->subType, rock->subType);

  // A spider bot goes to the nearer wall; on the centre line that is the right one.
  Object* s = Placed(kSpiderBot, 600, kBase - 600);
  EXPECT_DOUBLE_EQ(s->x, 1240);
  EXPECT_DOUBLE_EQ(s->angle, 90);
  // The second one, of the remembered kind, takes the remembered angle after the wall rule: the memory was
  // made anew at the first placement, so that angle is 0; the wall stays.
  Object* s2 = Placed(kSpiderBot, 599, kBase - 600);
  // 599 is left of the centre at 600, so this bot goes 40 outside the left edge at 0, as the first
  // went 40 past the right edge at 1200.
  EXPECT_DOUBLE_EQ(s2->x, -40);
  EXPECT_DOUBLE_EQ(s2->eAngle, 0);
}

TEST_F(EditorTest, InformationTexts) {
  auto* m = static_cast<Mine*>(Placed(kMine, 600, kBase - 600));
  m->subType = 2;
  m->seq = 1;
  m->size = 1.25;
  m->angle = 0;
  // The space after "MOVE: 1" belongs to the mine's text; the puffer's text below has none there.
  EXPECT_EQ(EditorObjInfoString(m), "TYPE: ROTATE\nDIR: 1 MOVE: 1 \nANGLE: 0\nSEQ: 1\nSIZE: 1.25");
  Object* n = Placed(kNRock, 300, kBase - 600);
  EXPECT_EQ(EditorObjInfoString(n), "") << "only the exact kind Rock shows direction and angle";
  n->size = 1.1;
  EXPECT_EQ(EditorObjInfoString(n), "\nSIZE: 1.10") << "after the kind's empty text, on a line of its own";
  Object* p = Placed(kPuffer, 900, kBase - 600);
  // A subtype without a name shows as "?".
  p->subType = 7;
  p->param1 = 3;
  EXPECT_EQ(EditorObjInfoString(p), "TYPE: ?\nDIR: 1 MOVE: 1\nTURRETS: 3");
  EXPECT_EQ(EditorObjInfoString(nullptr), "");
  EXPECT_EQ(ObjSubtypeToString(nullptr), "?");
}

}  // namespace
