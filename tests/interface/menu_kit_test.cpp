/*
 * Exercises menu items of several kinds on a live menu: how they are added, clicked, laid into
 * groups and drawn. A test builds items on the fixture's menu, calls one routine directly or steps
 * some frames, then reads the item fields, the log, the draw commands or the stats it left behind.
 * Routines attached to items write into one shared record, so a test can tell which routine ran,
 * with which item and which args. That record outlives a single test and is therefore emptied
 * during set-up, and some tests empty it again after building their items.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"
#include "foundation/helpers.h"
#include "foundation/stats.h"
#include "interface/chat_bubble.h"
#include "interface/interface_input.h"
#include "interface/menu_item_kinds.h"
#include "interface/menu_layout.h"
#include "interface/menus.h"
#include "interface/phone_interface.h"
#include "interface/snack_bar.h"
#include "interface/ui_fixture.h"

namespace {

// What the routines of the items under test were handed.
struct Calls {
  std::vector<std::string> seen;  // "item ID|args" per call, "-" for no item
} calls;

// A null item is written as "-", which is how the tests see that a routine was called without
// being told its item.
void Record(Widget* item, const nlohmann::json& args) {
  calls.seen.push_back((item ? item->ID : std::string("-")) + "|" + args.dump());
}
// Adapts Record to the reference signature that an ItemAction takes, so calls made through an
// action carry the item's ID before the bar.
void RecordAction(MenuItem& item, const nlohmann::json& args) { Record(&item, args); }
// Adds no items to the menu. Its one effect is a "built|args" entry, which shows both that the
// builder ran and what data reached it.
void BuildEmpty(Menu&, const nlohmann::json& data) { calls.seen.push_back("built|" + data.dump()); }
constexpr MenuBuilder kEmpty{&BuildEmpty, "BuildEmpty"};

class MenuKitTest : public UiTest {
 protected:
  // The base set-up comes first because the menu is created in its world. The record is a global,
  // so entries from the test before would otherwise be compared too.
  void SetUp() override {
    UiTest::SetUp();
    calls.seen.clear();
    menu = w.create<Menu>(0, 0);
  }
  Menu* menu = nullptr;
};

// Pins down the defaults of a plain item: an upper-cased title, an empty array as args, a link
// back to its menu, and MenuItemClicked as its click callback. The first item of an empty menu
// starts out chosen, the second does not.
TEST_F(MenuKitTest, AddingItems) {
  MenuItem* first = MenuItemAdd(*menu, "a", "First one");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->object_name(), "MyMenuItem");
  EXPECT_EQ(first->title, "FIRST ONE");
  EXPECT_EQ(first->args, nlohmann::json::array());
  EXPECT_EQ(first->index, 0);
  EXPECT_TRUE(first->chosen);
  EXPECT_EQ(w.get<Menu>(first->menu), menu);
  EXPECT_EQ(first->clickCallback, &MenuItemClicked);

  MenuItem* second = MenuItemAddExt(*menu, "b", "CheckboxItem", "second", {1, 2});
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->type, "checkbox");
  EXPECT_EQ(second->index, 1);
  EXPECT_FALSE(second->chosen);
  EXPECT_EQ(second->args, nlohmann::json({1, 2}));

  // index counts whatever the menu's items already hold.
  menu->items.push_back(w.create<Button>(0, 0)->handle());
  // The button took slot 2, so these land in slots 3 and 4 and are fetched from there below.
  MenuItemAddExec(*menu, "exit", Record, {"x"});
  MenuItemAddNav(*menu, "more", kEmpty, nullptr);
  ASSERT_EQ(menu->items.size(), 5u);
  auto* exec = w.get<MenuItem>(menu->items[3]);
  auto* nav = w.get<MenuItem>(menu->items[4]);
  // The ID is fixed by the kind of item, not by the text passed in: "exit" becomes the ID "exec"
  // here and "more" becomes "nav". MenuItemClicked picks its branch by that ID.
  EXPECT_EQ(exec->ID, "exec");
  EXPECT_EQ(exec->index, 3);
  EXPECT_EQ(exec->value.script, &Record);
  EXPECT_EQ(nav->ID, "nav");
  EXPECT_EQ(nav->value.builder, kEmpty);
  EXPECT_EQ(nav->args, nlohmann::json::array());  // undefined takes the default

  EXPECT_EQ(MenuItemAdd(*menu, "c", "c", {}, "Button"), nullptr);  // not a menu item
  // A refused kind must leave no handle behind, so the count stays where it was.
  EXPECT_EQ(menu->items.size(), 5u);

  // A single value goes to the left side, and the other three sides come out as 0.
  PaddingSet(*first, 10);
  EXPECT_EQ(std::vector<double>({first->paddingLeft, first->paddingTop, first->paddingRight, first->paddingBottom}),
            std::vector<double>({10, 0, 0, 0}));
  // The four values run left, top, right, bottom, not in the order top, right, bottom, left known
  // from style sheets.
  MarginSet(*first, 1, 2, 3, 4);
  EXPECT_EQ(std::vector<double>({first->marginLeft, first->marginTop, first->marginRight, first->marginBottom}),
            std::vector<double>({1, 2, 3, 4}));
}

// Clicks one freshly made item per row and compares four traces: the routines called, the log, the
// gems left and the item's own state.
TEST_F(MenuKitTest, ClickHandlingByIdAndKind) {
  StatChange("gems", 30 - Stat("gems"));
  struct Case {
    const char* name;
    std::string kind, ID;
    bool enabled;
    std::optional<ItemAction> action;
    std::vector<std::string> calls;  // what the routines were handed
    std::string logLine;             // "" for none expected
    double gemsAfter;
  };
  // With 30 gems this can be paid and leaves 30 - 20 = 10.
  const ItemAction cheap{{{20, "gems"}}, RecordAction};
  // Either cost alone is within 30 gems, but together they come to 35. The row using it fails to
  // pay only if costs on the same stat are added up before the check.
  const ItemAction dear{{{20, "gems"}, {15, "gems"}}, RecordAction};
  // The two disabled rows show that enabled is tested before the ID: even "exec", which would run
  // its script, does nothing. An "exec" routine gets no item, while an "action" routine gets it
  // and also logs its args. An "act" without an action is silent, whereas an unknown ID logs a
  // line.
  const std::vector<Case> cases = {
      {"disabled", "MyMenuItem", "zap", false, std::nullopt, {}, "", 30},
      {"disabled exec", "MyMenuItem", "exec", false, std::nullopt, {}, "", 30},
      {"exec gets only args", "MyMenuItem", "exec", true, std::nullopt, {"-|[7]"}, "", 30},
      {"action gets item and args", "MyMenuItem", "action", true, std::nullopt, {"action|[7]"}, "[7]", 30},
      {"act without action", "MyMenuItem", "act", true, std::nullopt, {}, "", 30},
      {"act too dear", "MyMenuItem", "act", true, dear, {}, "", 30},
      {"act paid", "MyMenuItem", "act", true, cheap, {"act|[7]"}, "", 10},
      {"unknown", "MyMenuItem", "zap", true, std::nullopt, {}, "clicked menu item: zap", 30},
      {"checkbox", "CheckboxItem", "sound", true, std::nullopt, {}, "clicked menu item: sound", 30},
      {"select", "SelectItem", "level", true, std::nullopt, {}, "clicked menu item: level", 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // StatChange takes a difference, so subtracting the current value sets the stat to exactly 30.
    // After the paid row, which leaves 10, this adds 20 back.
    StatChange("gems", 30 - Stat("gems"));
    calls.seen.clear();
    MenuItem* item = MenuItemAdd(*menu, c.ID, "t", {7}, c.kind);
    item->enabled = c.enabled;
    item->action = c.action;
    // Set on every item, whatever its ID, so a branch that wrongly ran the script would show up in
    // the rows that expect no calls.
    item->value.script = Record;
    // Each cast gives null for the other kinds, so the extra set-up and checks further down apply
    // just to the matching row.
    auto* box = dynamic_cast<CheckboxItem*>(item);
    auto* select = dynamic_cast<SelectItem*>(item);
    if (select) {
      MenuItemAddOption(*select, MenuItemOption(1, "one"));
      MenuItemAddOption(*select, MenuItemOption(2, "two"));
      // Starts the select item on its first option without a callback. With a second option
      // present, a click that stepped it would move the index to 1.
      MenuItemSelectIndex(*select, 0, false);
    }
    // Cleared after the item is built and set up, so that the log holds nothing but what the click
    // wrote.
    ClearLog();
    // The result is false in all rows, the paid and the refused ones alike, so it says nothing
    // about whether a routine ran.
    EXPECT_FALSE(MenuItemClicked(*item));
    EXPECT_EQ(calls.seen, c.calls);
    if (c.logLine.empty()) {
      EXPECT_TRUE(log().empty()) << (log().empty() ? "" : log()[0]);
    } else {
      EXPECT_TRUE(Logged(c.logLine));
    }
    EXPECT_EQ(Stat("gems"), c.gemsAfter);
    if (box) {
      EXPECT_FALSE(box->selected);  // a click does not toggle a checkbox
    }
    if (select) {
      EXPECT_EQ(select->optIndex, 0);  // nor step a select item
    }
  }
}

// Covers the IDs whose click changes what is on screen: opening the phone interface, building
// another menu, and hiding the item's own menu.
TEST_F(MenuKitTest, StartNavAndDoneWorkOnTheScreens) {
  MenuItem* start = MenuItemAdd(*menu, "start", "go");
  EXPECT_EQ(w.count<PhoneInterface>(), 0);
  MenuItemClicked(*start);
  EXPECT_EQ(w.count<PhoneInterface>(), 1);  // the title pages open

  MenuItemAddNav(*menu, "more", kEmpty, {"page", 2});
  MenuItemClicked(*w.get<MenuItem>(menu->items.back()));
  // The record was empty since set-up, so this one entry also shows that adding the nav item did
  // not run the builder. It runs on the click, with the item's args as its data.
  EXPECT_EQ(calls.seen, std::vector<std::string>{"built|[\"page\",2]"});
  EXPECT_TRUE(MenuIsActive(kEmpty));

  Menu* shown = MenuShow(MenuShowPause);
  MenuItem* done = MenuItemAdd(*shown, "done", "done");
  MenuItemClicked(*done);
  EXPECT_TRUE(shown->hide);
}

// Goes through real input rather than calling MenuItemClicked, so layout, hit test and callback
// have to work together.
TEST_F(MenuKitTest, ATapOnAShownItemRunsItsClick) {
  Menu* shown = MenuShow(kEmpty);
  MenuConfig(*shown, "settings");
  MenuItemAddExec(*shown, "exit", Record, {"tap"});
  // Gives the shown menu time to settle. The item's position is read after these frames, as the
  // tap has to land where the item then is.
  RunFrames(120);
  const MenuItem* item = w.get<MenuItem>(shown->items[0]);
  // Drops whatever BuildEmpty recorded when the menu was shown, leaving the tap as the sole source
  // of entries.
  calls.seen.clear();
  Tap(item->x, item->y);
  EXPECT_EQ(calls.seen, std::vector<std::string>{"-|[\"tap\"]"});
}

// Selects an option by its key. The result says whether the key was found, which is separate from
// whether an option ended up selected: a miss returns false yet still selects the first option.
TEST_F(MenuKitTest, SelectOptions) {
  struct Case {
    const char* name;
    std::vector<nlohmann::json> keys;
    nlohmann::json key;
    bool notify, matched;
    long long optIndex;  // -1: unchanged
    int callbacks;
  };
  // In the tolerance row 0.1 * 3 is slightly more than 0.3 as a double, so an exact comparison
  // would miss index 2 and fall back to 0. With no options there is nothing to fall back to, so
  // the callback stays silent even though notify is set.
  const std::vector<Case> cases = {
      {"match", {1, 2, 3}, 2, true, true, 1, 1},
      {"no match falls back to the first and still tells", {1, 2, 3}, 9, true, false, 0, 1},
      {"no match, quiet", {1, 2, 3}, 9, false, false, 0, 0},
      {"the first of two equal keys", {"a", "b", "b"}, "b", true, true, 1, 1},
      {"number keys within a tolerance", {0.1, 0.2, 0.1 * 3}, 0.3, true, true, 2, 1},
      {"no options", {}, 1, true, false, -1, 0},
  };
  // Static so that the lambda below can reach it without a capture. It is reset for each row.
  static int told;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    told = 0;
    SelectItem* item = MenuSelectCreate(*menu, "s", "Level");
    item->changeCallback = [](SelectItem&, const MenuOption&) { told++; };
    // The labels carry their own index, "o0", "o1" and so on, so the label checks below prove
    // which option was taken, even between equal keys.
    for (size_t i = 0; i < c.keys.size(); i++) MenuItemAddOption(*item, MenuItemOption(c.keys[i], "o" + std::to_string(i)));
    EXPECT_EQ(MenuItemSelectOption(*item, c.key, c.notify), c.matched);
    EXPECT_EQ(told, c.callbacks);
    if (c.optIndex < 0) {
      // Without options the item keeps an empty option and an empty label.
      EXPECT_FALSE(item->option);
      EXPECT_EQ(item->valueLabel, "");
    } else {
      EXPECT_EQ(item->optIndex, c.optIndex);
      EXPECT_EQ(item->valueLabel, "O" + std::to_string(c.optIndex));
      EXPECT_EQ(MenuItemText(*item), "LEVEL: O" + std::to_string(c.optIndex));
    }
  }
}

// Moves from a given option by dir steps. A move past either end lands on the far end itself, not
// on a remainder.
TEST_F(MenuKitTest, OptionMovesWrapToTheFarEndAndTellTheCallback) {
  struct Case {
    long long from;
    int dir;
    long long to;
  };
  static std::vector<std::string> told;
  SelectItem* item = MenuSelectCreate(*menu, "s", "");
  item->changeCallback = [](SelectItem& i, const MenuOption& o) { told.push_back(i.ID + ":" + o.value); };
  for (const char* o : {"a", "b", "c"}) MenuItemAddOption(*item, MenuItemOption(o, o));
  // With three options, 2 + 2 = 4 lands on 0, where a modulo would give 1. Likewise 0 - 2 lands on
  // 2, not on 1.
  for (const Case& c : std::vector<Case>{{2, 1, 0}, {0, -1, 2}, {2, 2, 0}, {0, -2, 2}, {0, 1, 1}, {1, 1, 2}}) {
    // Placed without notifying, so the one entry expected in told comes from the move.
    MenuItemSelectIndex(*item, c.from, false);
    told.clear();
    MenuItemOptionMove(*item, c.dir);
    EXPECT_EQ(item->optIndex, c.to) << c.from << " " << c.dir;
    EXPECT_EQ(told, std::vector<std::string>{"s:" + item->options[size_t(c.to)].value});
    EXPECT_EQ(MenuItemText(*item), string_upper(item->options[size_t(c.to)].value));  // no title: the label alone
  }
  told.clear();
  MenuItemSelectIndex(*item, 3, true);  // past the end
  // Out-of-range indexes are ignored rather than clamped: the item keeps index 2 from the last
  // row, and the callback is not told although notify is true.
  MenuItemSelectIndex(*item, -1, true);
  EXPECT_EQ(item->optIndex, 2);
  EXPECT_TRUE(told.empty());
  SelectItem* none = MenuSelectCreate(*menu, "n", "");
  // Moving an item that has no options must leave it without one instead of reading from an empty
  // list.
  MenuItemOptionMove(*none);
  EXPECT_FALSE(none->option);
}

// Checks the options generated from a range, and which one the starting value selects. Keys are
// the shown numbers times valueMod, and the value is matched against the keys, not the texts.
TEST_F(MenuKitTest, NumericRangesAndVolumes) {
  struct Case {
    const char* name;
    double value, min, max, step, valueMod, minFix;
    std::vector<double> keys;
    std::vector<std::string> texts;
    std::string label;
  };
  // The first row steps through 0, 5, 10. minFix turns the 0 into 1, and valueMod 0.1 gives the
  // keys 0.1, 0.5 and 1, so value 0.5 shows as "5U". In the second, 0.1 + 0.1 + 0.1 lands just
  // above 0.3 as a double, so a strict end test would lose the last option. A step of 0 or less
  // yields the minimum alone, and a minimum above the maximum yields none.
  const std::vector<Case> cases = {
      {"shifted first", 0.5, 0, 10, 5, 0.1, 1, {0.1, 0.5, 1}, {"1u", "5u", "10u"}, "5U"},
      {"fractional step reaches max", 0.3, 0, 0.3, 0.1, 1, 0, {0, 0.1, 0.2, 0.3}, {"0u", "0.1u", "0.2u", "0.3u"}, "0.3U"},
      {"step of 0 does not loop", 3, 3, 10, 0, 1, 0, {3}, {"3u"}, "3U"},
      {"negative step does not loop", 3, 3, 10, -1, 1, 0, {3}, {"3u"}, "3U"},
      {"empty range", 0, 5, 1, 1, 1, 0, {}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearLog();
    SelectItem* item = ValueSelectCreate(*menu, "v", "", c.value, c.min, c.max, c.step, c.valueMod, "u", c.minFix);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->options.size(), c.keys.size());
    for (size_t i = 0; i < c.keys.size(); i++) {
      EXPECT_NEAR(item->options[i].key.get<double>(), c.keys[i], 1e-9) << i;
      EXPECT_EQ(item->options[i].value, c.texts[i]) << i;
    }
    EXPECT_EQ(item->valueLabel, c.label);
    EXPECT_FALSE(Logged("CHANGED ITEM : v"));  // chosen without telling the callback
  }
  struct Volume {
    double value;
    std::string shows;
  };
  // Eleven options run from 0% to 100% in tenths. 0.35 equals none of their keys and so falls back
  // to the first, "0%", instead of rounding to a neighbour.
  for (const Volume& v : std::vector<Volume>{{0.3, "30%"}, {0.35, "0%"}, {1, "100%"}, {0, "0%"}}) {
    SelectItem* item = VolumeItemCreate(*menu, "vol", "Sound", v.value);
    EXPECT_EQ(item->options.size(), 11u);
    EXPECT_EQ(item->valueLabel, v.shows) << v.value;
    EXPECT_EQ(MenuItemText(*item), "SOUND: " + v.shows);
  }
}

// The id of each entry is the key and its name the label. "dog" is not among them, so the first
// entry is selected, and the log line shows that the callback ran for this fallback as well.
TEST_F(MenuKitTest, ListSelectTellsTheCallbackEvenWithoutAMatch) {
  ClearLog();
  MenuSelectFromList(*menu, "char", "Who", {{{"id", "pig"}, {"name", "Pig"}}, {{"id", "cat"}, {"name", "Cat"}}},
                     "dog");
  auto* item = w.get<SelectItem>(menu->items.back());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->width, 300);
  EXPECT_FALSE(item->canAutoSize);
  EXPECT_EQ(item->valueLabel, "PIG");
  EXPECT_TRUE(Logged("CHANGED ITEM : char"));
}

TEST_F(MenuKitTest, CheckboxesAndUpdatesById) {
  struct Case {
    double value;
    nlohmann::json data;
    bool ticked;
  };
  const nlohmann::json map = {{"music", 1}, {"sound", 0}, {"name", "x"}};
  // Without a map the number decides, and it has to be above 0: 2 ticks the box, -1 does not.
  const std::vector<Case> cases = {{2, nullptr, true}, {0, nullptr, false}, {-1, nullptr, false}};
  for (const Case& c : cases) {
    CheckboxItem* box = CheckboxCreate(*menu, "b", "Box", c.value, c.data);
    EXPECT_EQ(box->selected, c.ticked) << c.value;
    EXPECT_EQ(box->iconIndex, c.ticked ? 1 : 0);
    EXPECT_EQ(box->iconSprite, sprite_find("sprite_ui_checkbox"));
  }
  struct Bound {
    const char* key;
    bool ticked;
  };
  // With a map and a key the entry decides and the 5 passed as value is ignored: "sound" is 0 and
  // stays unticked. An entry that is not a number, or a missing one, counts as unticked.
  for (const Bound& b : std::vector<Bound>{{"music", true}, {"sound", false}, {"name", false}, {"missing", false}}) {
    CheckboxItem* box = CheckboxCreate(*menu, "m", "Box", 5, map, b.key);
    EXPECT_EQ(box->selected, b.ticked) << b.key;
    EXPECT_EQ(box->args, map);
  }

  // Two items of different kinds share one ID, so the update finds both and has to change the
  // checkbox alone.
  CheckboxItem* shared = CheckboxCreate(*menu, "shared", "a", 0);
  SelectItem* select = VolumeItemCreate(*menu, "shared", "b", 0.5);
  // Put at a known value, so that an update touching the select item's icon would be noticed.
  select->iconIndex = 0;
  MenuItemUpdate("shared", true);
  EXPECT_TRUE(shared->selected);
  EXPECT_EQ(shared->iconIndex, 1);
  EXPECT_EQ(select->iconIndex, 0);
  MenuItemUpdate("shared", false);
  EXPECT_FALSE(shared->selected);
}

// Covers three ways to make an item outside the usual add call, and which menu and which list each
// one ends up with.
TEST_F(MenuKitTest, LabelsGroupsAndBareItems) {
  LabelItem* label = LabelCreate(*menu, "Place 3:4");
  EXPECT_EQ(label->title, "PLACE 3:4");
  EXPECT_EQ(label->ID, "");
  EXPECT_EQ(label->height, 0);
  EXPECT_FALSE(label->interactive);
  EXPECT_EQ(label->baseColor, label->altColor);
  EXPECT_EQ(label->paddingLeft, 10);
  EXPECT_EQ(label->paddingRight, 10);

  Menu* group = MenuGroupCreate(*menu);
  EXPECT_EQ(w.get<Menu>(group->menu), menu);
  group->parent = menu->handle();
  MenuItem* inGroup = GroupItemCreate(*group, "g", "MyMenuItem");
  // The item belongs to the outer menu although the group's list holds it. Code that walks from an
  // item to its menu therefore skips the group.
  EXPECT_EQ(w.get<Menu>(inGroup->menu), menu);
  EXPECT_EQ(group->items.back(), inGroup->handle());
  const size_t held = menu->items.size();
  MenuItem* bare = MenuItemCreate(*menu, "LabelItem");
  EXPECT_EQ(w.get<Menu>(bare->menu), menu);
  EXPECT_EQ(menu->items.size(), held);  // not in the menu's list, so no layout places it
}

// The fill colour follows hover or choice. An explicit colour changes what is drawn but not the
// stored bgColor, which is still worked out from the item's state.
TEST_F(MenuKitTest, BackgroundFollowsHoverAndMinusOneDrawsNothing) {
  MenuItem* item = MenuItemAdd(*menu, "a", "a");
  item->width = 204;
  item->height = 68;
  item->bgColorMain = 111;
  item->bgColorHover = 222;
  struct Case {
    bool hovered, chosen, hoverable;
    std::optional<int> colour;
    int bgColor;
    int drawn;  // -1: nothing
  };
  // With hoverable off, a hovered item keeps the main colour. In the last two rows bgColor is
  // still updated to 222 and 111, while 333 is drawn in one and nothing in the other.
  const std::vector<Case> cases = {{false, false, true, std::nullopt, 111, 111}, {true, false, true, std::nullopt, 222, 222},
                                   {false, true, true, std::nullopt, 222, 222},  {true, false, false, std::nullopt, 111, 111},
                                   {true, false, true, 333, 222, 333},          {false, false, true, -1, 111, -1}};
  const int square = sprite_find("sprite_square_64");
  for (const Case& c : cases) {
    item->hovered = c.hovered, item->chosen = c.chosen, item->hoverable = c.hoverable;
    w.draw.Reset();
    ItemBgBasic(*item, c.colour);
    EXPECT_EQ(item->bgColor, c.bgColor);
    std::vector<const DrawCmd*> drawn;
    for (const DrawCmd& d : w.draw.commands())
      if (d.type == DrawCmd::Sprite && d.id == square) drawn.push_back(&d);
    ASSERT_EQ(drawn.size(), c.drawn == -1 ? 0u : 1u);
    if (c.drawn == -1) continue;
    EXPECT_EQ(drawn[0]->color, c.drawn);
    // The square sprite is 64 wide and the fill is 4 smaller than the item each way: (204 - 4) /
    // 64 = 3.125 across and (68 - 4) / 64 = 1 down.
    EXPECT_NEAR(drawn[0]->f[3], 200.0 / 64, 1e-6);
    EXPECT_NEAR(drawn[0]->f[4], 64.0 / 64, 1e-6);
  }
}

TEST_F(MenuKitTest, TitleColourAndLock) {
  MenuItem* item = MenuItemAdd(*menu, "a", "Buy");
  // The cast holds because an item added without naming a kind is a MyMenuItem.
  auto& my = static_cast<MyMenuItem&>(*item);
  struct Case {
    bool hovered, chosen, locked;
    int colour;
    double lockScale;  // 0: no lock drawn
  };
  // Locked wins over hovered for the title colour: both locked rows use the same one. Hover still
  // shows on the lock, which grows from 0.7 to 0.75.
  const std::vector<Case> cases = {{false, false, false, 8085111, 0},  {true, false, false, 4210752, 0},
                                   {false, true, false, 4210752, 0},   {false, false, true, 10653344, 0.7},
                                   {true, false, true, 10653344, 0.75}};
  const int lock = sprite_find("sprite_icon_lock");
  for (const Case& c : cases) {
    my.hovered = c.hovered, my.chosen = c.chosen, my.locked = c.locked;
    // Pinned before each draw, so the lock scales in the table are compared from the same starting
    // scale.
    my.image_xscale = 1;
    w.draw.Reset();
    my.DrawEnd();
    int titles = 0, locks = 0;
    for (const DrawCmd& d : w.draw.commands()) {
      // Counts a title just when its colour matches too, so a wrong colour shows up as 0 titles.
      if (d.type == DrawCmd::Text && w.draw.text(d) == "BUY") titles += d.color == c.colour;
      if (d.type == DrawCmd::Sprite && d.id == lock) locks += std::abs(d.f[3] - c.lockScale) < 1e-6;
    }
    EXPECT_EQ(titles, 1) << c.hovered << c.chosen << c.locked;
    EXPECT_EQ(locks, c.lockScale > 0 ? 1 : 0);
  }
}

TEST_F(MenuKitTest, CostLineColoursWhatCanBePaid) {
  StatChange("gems", 30 - Stat("gems"));
  w.draw.Reset();
  // Each cost is judged by itself against the 30 gems: 25 gets the payable colour although the
  // whole line asks for 65. This differs from paying, where costs on one stat are summed.
  ItemDrawCosts(100, 20, {{25, "gems"}, {40, "gems"}, {1, "cards"}}, 0.5);
  std::vector<std::pair<std::string, int>> drawn;
  std::vector<double> xs;
  for (const DrawCmd& d : w.draw.commands())
    if (d.type == DrawCmd::Text) {
      drawn.emplace_back(std::string(w.draw.text(d)), d.color);
      xs.push_back(d.f[0]);
    }
  EXPECT_EQ(drawn, (std::vector<std::pair<std::string, int>>{{"25 GEMS", 5754263}, {"40 GEMS", 6578158},
                                                             {"1 CARDS", 6578158}}));
  ASSERT_EQ(xs.size(), 3u);
  // The next cost starts after the scaled width of the one before plus a gap of 10, and the gap
  // itself is not scaled.
  EXPECT_NEAR(xs[1], 100 + string_width("25 GEMS") * 0.5 + 10, 1e-3);
  w.draw.Reset();
  ItemDrawCosts(0, 0, {}, 1);
  DrawItemProducts(0, 0, {}, 1);
  EXPECT_TRUE(w.draw.commands().empty());
}

TEST_F(MenuKitTest, ATipIsAskedForFromTheThirdFrameOfHoverThenAtOnce) {
  auto& item = static_cast<MyMenuItem&>(*MenuItemAdd(*menu, "a", "a"));
  // The first item of a menu starts chosen, so this leaves hover as the state under test.
  item.chosen = false;
  item.tipOnHover = true;
  item.tipText = "Hello";
  auto tips = [&] {
    int n = 0;
    // Counts bubbles that belong to this item and are not on their way out.
    w.with<MyChatBubble>([&](MyChatBubble& b) { n += b.owner == item.handle() && !b.hide; });
    return n;
  };
  item.hovered = true;
  for (int f = 1; f <= 3; f++) {
    // Called directly, so one call stands for one frame: the first two hovered frames give no tip,
    // the third does.
    item.EndStep();
    EXPECT_EQ(tips(), f == 3 ? 1 : 0) << f;
  }
  item.hovered = false;
  // Removes the first bubble outright, so that the count after the next hover can come from a new
  // one alone.
  w.with<MyChatBubble>([&](MyChatBubble& b) { w.destroy(&b); });
  item.EndStep();
  EXPECT_EQ(tips(), 0);
  item.hovered = true;
  item.EndStep();  // hoverTime is never reset: the next hover asks at once
  EXPECT_EQ(tips(), 1);
}

TEST_F(MenuKitTest, AnActThatCannotBePaidSaysSo) {
  // Brings the stat to 0, whatever it started at, so a cost of 10 cannot be met. The click then
  // opens one snack bar and leaves the action's routine uncalled.
  StatChange("gems", -Stat("gems"));
  MenuItem* item = MenuItemAdd(*menu, "act", "Buy");
  item->action = ItemAction{{{10, "gems"}}, RecordAction};
  MenuItemClicked(*item);
  std::vector<SnackBar*> bars = w.every<SnackBar>();
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0]->Text(0), "CAN'T AFFORD THIS!");
  EXPECT_TRUE(calls.seen.empty());
}

}  // namespace
