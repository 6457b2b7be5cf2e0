/*
 * Checks how menus are configured, focused, shown and hidden, and how the choice moves between
 * their items. Most tests create bare menus in the fixture's world, set the few fields that
 * matter, call one navigation routine and read the flags back. Focus belongs to a menu and choice
 * to an item; the two are changed by the same routines but can come apart, which several tables
 * here pin down. Hiding marks a menu rather than removing it at once, so lookups may still find
 * one that is leaving.
 */
#include "interface/menu_navigation.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/config.h"
#include "foundation/helpers.h"
#include "interface/chat_bubble.h"
#include "interface/menu_item_kinds.h"
#include "interface/menu_layout.h"
#include "interface/menus.h"
#include "interface/snack_bar.h"
#include "interface/ui_fixture.h"

namespace {

// Both builders do nothing, but they have to be two distinct ones, since menus are looked up by
// the builder that opened them.
void BuildA(Menu&, const nlohmann::json&) {}
void BuildB(Menu&, const nlohmann::json&) {}
constexpr MenuBuilder kA{&BuildA, "A"};
constexpr MenuBuilder kB{&BuildB, "B"};

// Every layout field of a menu, by name.
std::map<std::string, nlohmann::json> Layout(const Menu& m) {
  // Comparing whole maps catches a preset that sets a field it should leave alone. A layout field
  // added to Menu is not covered until it is listed here too.
  return {{"position", m.position},   {"hDir", m.hDir},
          {"vDir", m.vDir},           {"hAdjust", m.hAdjust},
          {"vAdjust", m.vAdjust},     {"cols", m.cols},
          {"itemWidth", m.itemWidth}, {"itemHeight", m.itemHeight},
          {"itemMinHeight", m.itemMinHeight}, {"itemMargin", m.itemMargin},
          {"itemAlign", m.itemAlign}, {"autoSize", m.autoSize},
          {"canAutoSize", m.canAutoSize}, {"width", m.width},
          {"height", m.height},       {"maxHeight", m.maxHeight},
          {"xPadd", m.xPadd},         {"yPadd", m.yPadd},
          {"btnPadd", m.btnPadd},     {"paddingTop", m.paddingTop},
          {"paddingBottom", m.paddingBottom}, {"marginTop", m.marginTop},
          {"marginRight", m.marginRight}, {"marginBottom", m.marginBottom},
          {"marginLeft", m.marginLeft}, {"scrollable", m.scrollable},
          {"scrollDir", m.scrollDir}, {"loop", m.loop},
          {"selectable", m.selectable}, {"bgColor", m.bgColor},
          {"depth", m.depth}};
}

class MenuNavigationTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RunFrames(30);
  }
  // Makes a menu directly, without a builder or MenuShow, so it starts from the defaults of the
  // type.
  Menu* Fresh() { return w.create<Menu>(0, 0); }
  // Resolves the handles in list order, so position i in the result is the menu's item i.
  std::vector<MenuItem*> Items(const Menu& m) {
    std::vector<MenuItem*> out;
    for (Handle h : m.items) out.push_back(w.get<MenuItem>(h));
    return out;
  }
};

// Configures one menu with the base and another with the preset, puts the listed changes on top of
// the first and expects the two layouts to be equal. An unknown preset must leave a menu as it was
// created.
TEST_F(MenuNavigationTest, PresetsSetOnlyTheirFieldsAfterTheirBase) {
  struct Case {
    std::string preset;
    std::string base;  // "" for none
    std::map<std::string, nlohmann::json> changed;  // on top of the base
  };
  const std::vector<Case> cases = {
      {"gameOver", "submenu", {}},
      {"questOpts", "submenu", {{"vDir", 0}, {"hDir", 1}, {"hAdjust", -0.5}, {"yPadd", 30}, {"itemMargin", 10}}},
      {"stats", "basic", {{"itemWidth", 400}, {"itemHeight", 50}, {"itemMargin", 0}, {"yPadd", -64},
                          {"paddingBottom", 10}, {"selectable", false}, {"autoSize", false}}},
      {"default", "basic", {{"bgColor", 15658734}}},
      {"perks", "select", {{"itemWidth", 128}}},
      {"characters", "select", {{"selectable", true}, {"btnPadd", 10}, {"paddingBottom", 30}, {"paddingTop", 30},
                                {"yPadd", -64}}},
      {"no such preset", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preset);
    Menu* expected = Fresh();
    if (!c.base.empty()) MenuConfig(*expected, c.base);
    std::map<std::string, nlohmann::json> want = Layout(*expected);
    for (const auto& [k, v] : c.changed) want[k] = v;
    Menu* m = Fresh();
    MenuConfig(*m, c.preset);
    // JSON numbers compare by value across integer and floating types, so a table entry of 50
    // equals a field holding 50.0.
    EXPECT_EQ(Layout(*m), want);
  }
  // "stats" keeps the minimum height of "basic" under its own item height.
  Menu* stats = Fresh();
  MenuConfig(*stats, "stats");
  EXPECT_EQ(stats->itemMinHeight, 60);
}

// Checks each preset's flags, then lays out three items and compares the result with the expected
// column or row.
TEST_F(MenuNavigationTest, PresetPositionsAndTheirColumns) {
  struct Case {
    std::string preset;
    std::string position;
    bool loop, selectable, scrollable;
    double itemWidth, step;  // the column's item width and pitch
  };
  const std::vector<Case> cases = {
      {"basic", "middleCenter", true, true, false, 64, 70},
      {"center", "topCenter", true, true, false, 200, 50},
      {"side", "topRight", true, true, false, 200, 50},
      {"sideLeft", "topLeft", true, true, false, 200, 50},
      {"settings", "middleCenter", true, true, false, 350, 70},
      {"submenu", "relativeBottom", false, true, false, 64, 70},
      {"select", "middleCenter", true, false, false, 64, 64},
      {"vertical", "relativeRight", true, true, true, 64, 64 + 30},
      {"cardList", "relativeTop", true, true, true, 64, 64 + 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preset);
    Menu* m = Fresh();
    MenuConfig(*m, c.preset);
    EXPECT_EQ(m->position, c.position);
    EXPECT_EQ(m->loop, c.loop);
    EXPECT_EQ(m->selectable, c.selectable);
    EXPECT_EQ(m->scrollable, c.scrollable);
    for (int i = 0; i < 3; i++) MenuItemAdd(*m, "i", "item");
    m->yOff = 0;
    m->hide = false;
    // One update does the layout. yOff and hide are set by hand just before it, because these
    // menus were not opened through MenuShow.
    MenuUpdate(*m);
    const std::vector<MenuItem*> items = Items(*m);
    // Rows are checked for even spacing and a shared y. The table's itemWidth and step are not
    // used for them.
    if (m->vDir != 1) {  // laid out as a row
      EXPECT_NEAR(items[2]->x - items[1]->x, items[1]->x - items[0]->x, 1e-9);
      EXPECT_EQ(items[0]->y, items[1]->y);
      continue;
    }
    for (int i = 0; i < 3; i++) {
      EXPECT_NEAR(items[i]->x, CameraCenter(), 1e-9) << i;
      // The column is centred on the menu's y: with a step of 70 the three items sit at y - 70, y
      // and y + 70.
      EXPECT_NEAR(items[i]->y, m->y + (i - 1) * c.step, 1e-9) << i;
      EXPECT_EQ(items[i]->width, c.itemWidth) << i;
    }
  }
}

TEST_F(MenuNavigationTest, PresetDepthIsTheOpenersLessTen) {
  Menu* m = Fresh();
  MenuConfig(*m, "vertical");
  // Nothing opened this menu, so the ten are taken off 0.
  EXPECT_EQ(m->depth, -10);
  EXPECT_EQ(m->maxHeight, w.view.h);
}

// Creation order decides the targets, so the order of the four Fresh calls matters to the table.
TEST_F(MenuNavigationTest, MenuMoveAcrossAMixedSet) {
  // a and c and d can take the focus; b cannot.
  Menu* a = Fresh();
  Menu* b = Fresh();
  Menu* c = Fresh();
  Menu* d = Fresh();
  b->selectable = false;
  std::map<const Menu*, std::string> names = {{a, "a"}, {b, "b"}, {c, "c"}, {d, "d"}};
  for (Menu* m : {a, b, c, d}) MenuItemAdd(*m, names[m], names[m]);
  struct Case {
    Menu* from;
    int dir;
    std::string focused;
  };
  // Backwards does not mean nearest: from d the focus goes to a, although c lies in between. From
  // a, where nothing comes before, it goes to c, because b cannot take it. Starting on b is
  // allowed even so.
  const std::vector<Case> cases = {
      {a, 1, "c"}, {c, 1, "d"}, {b, 1, "c"},
      {d, 1, "a"},   // nothing after: wraps to the earliest
      {d, -1, "a"},  // the first candidate before it, in creation order
      {c, -1, "a"},
      {a, -1, "c"},  // nothing before: the earliest candidate
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(names[k.from] + " " + std::to_string(k.dir));
    MenuFocus(k.from, 0);
    MenuMove(*k.from, k.dir);
    // Joins the names of all focused menus, so two menus focused at once would read "ac" and fail
    // the comparison.
    std::string focused;
    for (Menu* m : {a, b, c, d})
      if (m->focused) focused += names[m];
    EXPECT_EQ(focused, k.focused);
    // The focused menu's first item is the chosen one everywhere.
    for (Menu* m : {a, b, c, d}) EXPECT_EQ(Items(*m)[0]->chosen, names[m] == k.focused) << names[m];
  }
  // A lone menu has nowhere to go: the focus stays.
  for (Menu* m : {b, c, d}) m->selectable = false;
  MenuFocus(a, 0);
  MenuMove(*a, 1);
  EXPECT_TRUE(a->focused);
}

TEST_F(MenuNavigationTest, MenuItemMoveWithAndWithoutLoop) {
  Menu* other = Fresh();
  MenuItem* elsewhere = MenuItemAdd(*other, "x", "x");
  Menu* m = Fresh();
  MenuItemAdd(*m, "0", "zero");
  // A control item can be landed on but not chosen. Stopping there counts as a move and leaves the
  // menu with no choice.
  MenuItemAdd(*m, "1", "one")->type = "control";
  MenuItemAdd(*m, "2", "two");
  MenuItemAdd(*m, "3", "three");
  struct Case {
    bool loop;
    int chosen;  // -1: none
    int dir;
    bool moved;
    int after;  // -1: none
  };
  // From 2 with -1 the move lands on item 1, the control, so nothing is chosen. At an end without
  // loop the call returns false and the old choice stays, while with loop 3 + 1 wraps to 0.
  const std::vector<Case> cases = {
      {false, 0, 1, true, -1},   // onto the control item: nothing chosen
      {false, -1, 1, true, -1},  // nothing chosen counts from 0
      {false, 2, 1, true, 3},   {false, 3, 1, false, 3}, {false, 0, -1, false, 0},
      {true, 3, 1, true, 0},    {true, 0, -1, true, 3},  {true, 2, -1, true, -1},
      {true, 0, 3, true, 3},    {false, 2, -2, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.loop) + " " + std::to_string(c.chosen) + " " + std::to_string(c.dir));
    m->loop = c.loop;
    // Sets chosen and hovered together as the row's start; -1 matches no index and so clears them
    // all. Resetting here keeps the rows independent of each other.
    for (MenuItem* i : Items(*m)) i->chosen = i->hovered = i->index == c.chosen;
    elsewhere->chosen = true;
    EXPECT_EQ(MenuItemMove(*m, c.dir), c.moved);
    for (MenuItem* i : Items(*m)) {
      EXPECT_EQ(i->chosen, i->index == c.after) << i->index;
      if (c.moved) {
        EXPECT_EQ(i->hovered, i->chosen) << i->index;
      }
    }
    EXPECT_EQ(elsewhere->chosen, !c.moved);  // a move clears the other menus' choice too
  }
}

// Runs as one sequence in which later steps rely on the focus and choices left by earlier ones, so
// they cannot be reordered.
TEST_F(MenuNavigationTest, FocusHandsOverToSubMenusAndKeepsSelectionsWhenAsked) {
  Menu* top = Fresh();
  top->selectable = false;
  Menu* sub1 = Fresh();
  Menu* sub2 = Fresh();
  sub1->parent = sub2->parent = top->handle();
  MenuItem* s1 = MenuItemAdd(*sub1, "s1", "s1");
  MenuItem* s2a = MenuItemAdd(*sub2, "s2a", "s2a");
  MenuItem* s2b = MenuItemAdd(*sub2, "s2b", "s2b");
  // A menu that is not selectable passes the focus to its sub-menus in turn. Each one that takes
  // it clears the choice of the one before, which is why s1 ends unchosen and s2a chosen.
  MenuFocus(top);
  EXPECT_FALSE(top->focused);
  EXPECT_FALSE(sub1->focused);
  EXPECT_TRUE(sub2->focused);  // the last sub-menu keeps it
  EXPECT_FALSE(s1->chosen);
  EXPECT_TRUE(s2a->chosen);

  MenuFocus(sub1, -1);  // focus only
  EXPECT_TRUE(sub1->focused);
  EXPECT_FALSE(sub2->focused);
  // An index of -1 moves the focus and leaves every choice alone, so the chosen item is now in a
  // menu without focus.
  EXPECT_TRUE(s2a->chosen);
  EXPECT_FALSE(s1->chosen);

  sub2->keepSelection = true;
  s1->chosen = true;
  // With keepSelection the new choice is added to the old ones: s2b becomes chosen while s1 and
  // s2a stay so.
  MenuFocus(sub2, 1);
  EXPECT_TRUE(s1->chosen);
  EXPECT_TRUE(s2a->chosen);
  EXPECT_TRUE(s2b->chosen);

  // Passing null takes the focus away from the menu that has it, but does not clear the choices.
  MenuFocus(nullptr);
  EXPECT_FALSE(sub2->focused);
  EXPECT_TRUE(s2b->chosen);
}

TEST_F(MenuNavigationTest, SelectingScrollsAnItemIntoTheView) {
  Menu* m = Fresh();
  m->scrollable = true;
  MenuItem* item = MenuItemAdd(*m, "i", "i");
  item->width = 100;
  struct Case {
    double x, change;
  };
  const ViewRect& v = w.view;
  // The item's x is brought to at least 100 from either edge of the view: at 40 from the left it
  // is 100 - 40 = 60 short, at 30 from the right 70 short the other way. Exactly 100 is enough and
  // scrolls nothing.
  for (const Case& c : std::vector<Case>{{v.x + 150, 0}, {v.x + 40, 60}, {v.x + v.w - 30, -70}, {v.x + 100, 0}}) {
    // Starting from 5 rather than 0 shows that the change is added to the current target instead
    // of replacing it.
    m->scrollTargetHor = 5;
    item->x = c.x;
    MenuItemSelect(*item);
    EXPECT_NEAR(m->scrollTargetHor, 5 + c.change, 1e-9) << c.x - v.x;
    EXPECT_TRUE(item->chosen);
  }
}

// One long sequence over the same few menus. Each block depends on which menus the earlier ones
// left shown or leaving.
TEST_F(MenuNavigationTest, LookupsAndShowingVariants) {
  Menu* leaving = MenuShow(kA);
  MenuHide(kA);
  // A hidden menu is still in the world while it leaves: MenuById finds it, MenuExists does not
  // count it.
  EXPECT_EQ(MenuById(kA), leaving);
  EXPECT_FALSE(MenuExists(kA));
  EXPECT_EQ(MenuTransform(kA), leaving);  // found while it leaves: nothing new opens

  ClearLog();
  // Toggling goes by MenuExists, so with just a leaving menu it opens a second one, and the next
  // toggle hides that one.
  MenuToggle(kA);
  EXPECT_TRUE(Logged("Menu toggle"));
  EXPECT_TRUE(MenuExists(kA));
  Menu* shown = MenuById(kA);
  EXPECT_EQ(shown, leaving);  // the first found is still the leaving one
  MenuToggle(kA);
  EXPECT_FALSE(MenuExists(kA));

  Menu* b = MenuShow(kB);
  b->alwaysOn = true;
  MenuHideAll();
  EXPECT_FALSE(b->hide);  // MenuHideAll passes an alwaysOn menu by
  EXPECT_FALSE(MenuExists(kA));
  // Showing a main menu hides even an alwaysOn one, which MenuHideAll had passed by.
  Menu* main = MenuShowMain(kA);
  EXPECT_TRUE(b->hide);  // MenuShow itself does not
  EXPECT_TRUE(MenuExists(kA));
  EXPECT_EQ(MenuById(kA), leaving);
  EXPECT_NE(main, leaving);

  // The menu below stays in place but turns inactive, and the new one opens without dimming.
  Menu* above = MenuShowAbove(kB);
  EXPECT_FALSE(above->dim);
  EXPECT_FALSE(b->active);
  Menu* replaced = MenuReplace(kB);
  EXPECT_TRUE(above->hide);
  EXPECT_NE(replaced, above);

  EXPECT_FALSE(UiModalLock());
  replaced->modal = true;
  EXPECT_TRUE(UiModalLock());

  MenuItem* story = MenuItemAdd(*replaced, "story", "story");
  MenuItem* other = MenuItemAdd(*replaced, "other", "other");
  EXPECT_EQ(MenuItemById("story"), story);
  EXPECT_EQ(MenuItemById("nothing"), nullptr);
  // Switches items by ID: the "story" item goes inactive during the change and comes back after
  // it, while its neighbour is untouched.
  InterfaceUpdate("charChange", true);
  EXPECT_FALSE(story->active);
  EXPECT_TRUE(other->active);
  InterfaceUpdate("charChange", false);
  EXPECT_TRUE(story->active);

  // The delay, the builder and the data are parked in the shared Config for a later frame.
  MenuShowDelayed(kB, 30, {"x"});
  const Config& cfg = the<Config>();
  EXPECT_EQ(cfg.menuDelay, 30);
  EXPECT_EQ(cfg.menuNext, kB);
  EXPECT_EQ(cfg.menuData, nlohmann::json({"x"}));

  MenuSetInfo(*replaced, "Shop", "open", "nothing here");
  // All three texts are stored in upper case; joining them checks them in one comparison.
  EXPECT_EQ(replaced->title + replaced->info + replaced->empty, "SHOPOPENNOTHING HERE");

  Menu* parent = Fresh();
  replaced->parent = parent->handle();
  parent->active = true;
  // Goes from the item to its menu and on to that menu's parent, so the parent link set above has
  // to be in place. The parent is made active first, so the false below is the call's doing.
  MenuHideParent(*story);
  EXPECT_TRUE(parent->hide);
  EXPECT_FALSE(parent->active);
}

TEST_F(MenuNavigationTest, LockBubbleOnlyForALockedItemThatShowsIt) {
  struct Case {
    bool locked, showLockInfo;
    std::string lockStr;
    bool bubble;
  };
  // The first row has all three conditions, and each of the others drops one: the lock, the
  // permission to show it, or the text.
  const std::vector<Case> cases = {{true, true, "Reach 100 m", true},
                                   {false, true, "Reach 100 m", false},
                                   {true, false, "Reach 100 m", false},
                                   {true, true, "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lockStr + " " + std::to_string(c.locked) + std::to_string(c.showLockInfo));
    Menu* m = Fresh();
    MenuItem* item = MenuItemAdd(*m, "i", "i");
    item->locked = c.locked, item->showLockInfo = c.showLockInfo, item->lockStr = c.lockStr;
    MenuItemSelect(*item);
    std::vector<MyChatBubble*> mine;
    // Picks bubbles by owner. Each row makes its own item, so bubbles from earlier rows are not
    // counted.
    w.with<MyChatBubble>([&](MyChatBubble& b) {
      if (b.owner == item->handle()) mine.push_back(&b);
    });
    ASSERT_EQ(mine.size(), c.bubble ? 1u : 0u);
    if (!c.bubble) continue;
    EXPECT_TRUE(mine[0]->hideOnLeave);
    EXPECT_EQ(mine[0]->dist, 36);
    EXPECT_EQ(mine[0]->vdir, -1);
    EXPECT_EQ(mine[0]->triangleX, 48);
    EXPECT_EQ(mine[0]->minDuration, 300);
    MenuItemSelect(*item);  // the item has its bubble: no second one
    int count = 0;
    w.with<MyChatBubble>([&](MyChatBubble& b) { count += b.owner == item->handle() && !b.hide; });
    EXPECT_EQ(count, 1);
  }
}

TEST_F(MenuNavigationTest, HoverSnackReplacesTheLastItemInfoBar) {
  Menu* m = Fresh();
  MenuItem* plain = MenuItemAdd(*m, "a", "a");
  MenuItem* told = MenuItemAdd(*m, "b", "b");
  // Attaches the texts to the item; the bar is opened by the hover below.
  MenuItemHoverSnack(*told, "Jetpack", "Flies higher", -1);
  MenuItemHovered(*told);
  std::vector<SnackBar*> bars = w.every<SnackBar>();
  ASSERT_EQ(bars.size(), 1u);
  SnackBar* first = bars[0];
  EXPECT_EQ(first->type, "itemInfo");
  ASSERT_EQ(first->lineCount, 2);
  EXPECT_EQ(first->Text(1), "FLIES HIGHER");
  EXPECT_EQ(first->colors[1], 4266560);
  EXPECT_EQ(first->scales[1], 0.7);

  MenuItemHovered(*plain);  // no title: the earlier bar only goes
  // The count of 1 is still the first bar, now marked as hidden but not yet removed, so no second
  // bar was made.
  EXPECT_EQ(w.count<SnackBar>(), 1);
  EXPECT_TRUE(first->hide);
}

TEST_F(MenuNavigationTest, HideOthersInPosition) {
  Menu* a = Fresh();
  Menu* b = Fresh();
  Menu* c = Fresh();
  a->position = b->position = "topRight";
  c->position = "topLeft";
  // Compares the position strings: b shares "topRight" with a and goes, c differs and stays, and
  // the menu passed in is spared.
  MenuHideOthersInPosition(*a);
  EXPECT_FALSE(a->hide);
  EXPECT_TRUE(b->hide);
  EXPECT_FALSE(c->hide);
}

}  // namespace
