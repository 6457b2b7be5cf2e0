/*
 * Checks how a key, a press or a release finds its receiver, and what the default click callback
 * then does. The input tests set up w.input, call InterfaceControls once as a frame would, and
 * close the frame with EndInput. The result says whether the interface took the pointer input.
 * Further tests call MenuItemInteract and ButtonActivated directly, the first for the rules on a
 * single widget, the second for the settings and screens behind cards and buttons.
 */
#include "interface/interface_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/camera.h"
#include "foundation/config.h"
#include "foundation/files.h"
#include "foundation/settings.h"
#include "foundation/thumbstick.h"
#include "gameplay/items/item_catalogue.h"
#include "gameplay/run/game.h"
#include "interface/char_select_item.h"
#include "interface/menus.h"
#include "interface/phone_interface.h"
#include "interface/ui_fixture.h"
#include "interface/widgets.h"

namespace {

// The callbacks below share these counters across tests. SetUp clears them before each test, and a
// table that clicks has to clear them again for each case.
int g_clicks = 0, g_lockedClicks = 0;
// True after the increment, which tells the caller that the click was handled.
bool CountClick(Widget&) { return ++g_clicks > 0; }
bool CountLocked(Widget&) { return ++g_lockedClicks > 0; }

// The input pass called on its own, as the game object's begin step calls it, with a view fixed so that
// positions are known: 1200 x 1920 world units from (0, -3000), in the 500 x 800 window.
class InputPassTest : public UiTest {
 protected:
  // The base fixture's SetUp has to be called explicitly, since this one overrides it.
  void SetUp() override {
    UiTest::SetUp();
    g_clicks = g_lockedClicks = 0;
  }
  void FixView() {
    w.view = ViewRect{0, -3000, 1200, 1920};
    the<Camera>().guiScale = 2;  // the phone's bottom band is 200 / 2 = 100 units high
  }
  double Top() const { return w.view.y; }
  double Bottom() const { return w.view.y + w.view.h; }

  Element* WidgetAt(double x, double y, WidgetCallback click) {
    Element* e = w.create<Element>(x, y);
    // The edges are set by hand, 50 to each side of the centre, because the input pass tests run
    // no frames that could work them out.
    e->left = x - 50, e->right = x + 50, e->top = y - 50, e->bottom = y + 50;
    e->clickCallback = click;
    return e;
  }
  // Has three pages and starts on the first, so a turned page shows as `frame` going from 0 to 1.
  PhoneInterface* PhoneWithPages(bool consumes, bool scrolled) {
    PhoneInterface* p = w.create<PhoneInterface>(0, 0);
    for (int i = 0; i < 3; i++) p->frames.push_back(w.create<Frame>(600, -2000)->handle());
    p->frame = 0;
    p->activeFrame = p->frames[0];
    Frame* page = w.get<Frame>(p->activeFrame);
    // Keeps the page itself from being picked as the widget under the pointer, so that a release
    // gets past it to the phone.
    page->canBeFocused = false;
    page->consumeInput = consumes;
    page->scrolling = scrolled;
    return p;
  }
  // Without this, a widget or phone left by one case could take the release of the next.
  void Clear() {
    w.with<Element>([&](Element& e) { w.destroy(&e); });
    w.with<PhoneInterface>([&](PhoneInterface& p) { w.destroy(&p); });
  }
};

TEST_F(InputPassTest, ReleaseRouting) {
  enum class Spot { Corner, Middle, AboveBand, Band };
  enum class Item { None, Clickable, NoCallback };
  enum class Phone { None, Ready, HidingSoon, Leaving };
  struct Case {
    const char* name;
    // The defaults describe a release in the middle of a running game with nothing under it, which
    // is not taken. A case names just what differs from that.
    const char* state = "running";
    Spot at = Spot::Middle;
    // Where the press began decides as much as where the release falls: a corner tap needs both in
    // the corner.
    bool pressedInCorner = false;
    Item widget = Item::None;
    bool scrolling = false;  // Config.isScrolling
    Phone phone = Phone::None;
    bool pageConsumes = false, pageScrolled = false;
    int delay = 0;
    // What should happen.
    bool taken = false;
    // What InterfaceControls returns. It can be true with nothing clicked or turned, when the
    // input is swallowed.
    const char* stateAfter = "running";
    bool clicked = false, advanced = false;
  };
  // The rows also fix who comes first. An input delay beats the corner, and the corner beats a
  // widget and the phone. A widget without a callback lets the release through to the phone.
  const std::vector<Case> cases = {
      {.name = "corner tap pauses",
       .at = Spot::Corner,
       .pressedInCorner = true,
       .taken = true,
       .stateAfter = "paused"},
      {.name = "a widget in the corner cannot be clicked",
       .at = Spot::Corner,
       .pressedInCorner = true,
       .widget = Item::Clickable,
       .taken = true,
       .stateAfter = "paused"},
      {.name = "corner release of a press begun lower is no corner tap", .at = Spot::Corner},
      {.name = "corner tap on the title pages is taken and turns no page",
       .state = "waiting",
       .at = Spot::Corner,
       .pressedInCorner = true,
       .phone = Phone::Ready,
       .taken = true,
       .stateAfter = "waiting"},
      {.name = "release over a widget clicks it", .widget = Item::Clickable, .taken = true, .clicked = true},
      {.name = "widget without a callback is not taken", .widget = Item::NoCallback},
      {.name = "widget without a callback falls through to the phone",
       .state = "waiting",
       .widget = Item::NoCallback,
       .phone = Phone::Ready,
       .taken = true,
       .stateAfter = "waiting",
       .advanced = true},
      {.name = "a drag's release clicks nothing", .widget = Item::Clickable, .scrolling = true},
      {.name = "a scrolled page does not turn even in the band",
       .state = "waiting",
       .at = Spot::Band,
       .widget = Item::Clickable,
       .scrolling = true,
       .phone = Phone::Ready,
       .pageConsumes = true,
       .pageScrolled = true,
       .taken = true,
       .stateAfter = "waiting"},
      {.name = "page without consumeInput turns on any release",
       .state = "waiting",
       .phone = Phone::Ready,
       .taken = true,
       .stateAfter = "waiting",
       .advanced = true},
      {.name = "consuming page keeps a release just above the band",
       .state = "waiting",
       .at = Spot::AboveBand,
       .phone = Phone::Ready,
       .pageConsumes = true,
       .taken = true,
       .stateAfter = "waiting"},
      {.name = "consuming page turns on a release in the band",
       .state = "waiting",
       .at = Spot::Band,
       .phone = Phone::Ready,
       .pageConsumes = true,
       .taken = true,
       .stateAfter = "waiting",
       .advanced = true},
      {.name = "while the phone counts down to leave, a release is not taken", .phone = Phone::HidingSoon},
      {.name = "while the phone slides out, a release is not taken", .phone = Phone::Leaving},
      {.name = "the input delay swallows a corner tap",
       .at = Spot::Corner,
       .pressedInCorner = true,
       .widget = Item::Clickable,
       .delay = 5,
       .taken = true},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    GameStateSet(c.state);
    // Follows GameStateSet, so the case runs with the fixed view whatever the change of state did
    // to it.
    FixView();
    Config& cfg = the<Config>();
    the<Game>().ignoreInput = c.delay;
    cfg.isScrolling = c.scrolling;
    // Stands in for the press, which is not run through the pass here: 50 below the top lies in
    // the corner, 900 does not.
    cfg.yTouch = c.pressedInCorner ? Top() + 50 : Top() + 900;

    const double x = c.at == Spot::Corner ? 1100 : 600;
    // The band starts 100 above the bottom edge, so 110 falls just above it and 90 just inside.
    const double y = c.at == Spot::Corner      ? Top() + 50
                     : c.at == Spot::Middle    ? Top() + 900
                     : c.at == Spot::AboveBand ? Bottom() - 110
                                               : Bottom() - 90;
    if (c.widget != Item::None) WidgetAt(x, y, c.widget == Item::Clickable ? CountClick : nullptr);
    PhoneInterface* phone = c.phone == Phone::None ? nullptr : PhoneWithPages(c.pageConsumes, c.pageScrolled);
    // The phone is not hidden yet and still counts down; in the next case it is already on its way
    // out. Releases pass it by in both.
    if (c.phone == Phone::HidingSoon) phone->hideIn = 30;
    if (c.phone == Phone::Leaving) phone->hide = true;

    // The button is held through one input frame so that letting go is a change. The pass does not
    // run in between, so it cannot overwrite the yTouch set above.
    w.input.SetButton(0, true);
    EndInput();
    Release(x, y);
    EXPECT_EQ(InterfaceControls(), c.taken);
    EndInput();

    EXPECT_EQ(GameState().text(), c.stateAfter);
    EXPECT_EQ(g_clicks, c.clicked ? 1 : 0);
    if (phone) {
      EXPECT_EQ(phone->frame, c.advanced ? 1 : 0);
    }
    // A release ends the drag, also in the rows where the drag kept it from clicking.
    EXPECT_FALSE(cfg.isScrolling);
    // One pass uses up one frame of the delay: 5 becomes 4, and 0 stays 0.
    EXPECT_EQ(the<Game>().ignoreInput, c.delay > 0 ? c.delay - 1 : 0);
    g_clicks = 0;
  }
}

TEST_F(InputPassTest, APressOnAWidgetIsTakenAndRemembered) {
  GameStateSet("running");
  FixView();
  WidgetAt(600, Top() + 900, nullptr);  // a shop icon: no callback, but it still takes the press
  Press(600, Top() + 900);
  EXPECT_TRUE(InterfaceControls());
  EndInput();
  // The position is remembered although a widget took the press; a later release is judged by
  // where its press began.
  EXPECT_DOUBLE_EQ(the<Config>().xTouch, 600);
  EXPECT_DOUBLE_EQ(the<Config>().yTouch, Top() + 900);

  // No pass runs for this release; it is there so that the next Press is a new one.
  Release(600, Top() + 900);
  Press(300, Top() + 1500);  // empty space
  EXPECT_FALSE(InterfaceControls());
  EndInput();
  // Remembered as well when nothing takes the press.
  EXPECT_DOUBLE_EQ(the<Config>().yTouch, Top() + 1500);
}

TEST_F(InputPassTest, FocusIsTheLastWidgetUnderThePointerAndACardBeatsAnElement) {
  GameStateSet("running");
  FixView();
  // This one spans 550 to 650 and the next 570 to 670, so the pointer at 610 is over both. Both
  // get `focused`, though a release goes to one widget.
  Element* a = WidgetAt(600, Top() + 900, CountClick);
  Element* b = WidgetAt(620, Top() + 900, CountClick);
  Element* off = WidgetAt(620, Top() + 900, CountClick);
  off->canBeFocused = false;
  off->focused = true;  // a widget that cannot be focused keeps what it had
  PointAt(610, Top() + 900);
  InterfaceControls();
  EXPECT_TRUE(a->focused);
  EXPECT_TRUE(b->focused);
  EXPECT_TRUE(off->focused);

  CharSelectItem* card = w.create<CharSelectItem>(600, Top() + 900);
  // Through Widget& the names below are looked up in Widget and not in CharSelectItem.
  Widget& cw = *card;
  cw.left = 500, cw.right = 700, cw.top = Top() + 800, cw.bottom = Top() + 1000;
  cw.clickCallback = CountLocked;  // tells the card's click from the elements'
  w.input.SetButton(0, true);
  EndInput();
  Release(610, Top() + 900);
  EXPECT_TRUE(InterfaceControls());
  EndInput();
  EXPECT_TRUE(cw.focused);
  EXPECT_EQ(g_lockedClicks, 1);
  // The two elements lie under the same point with callbacks of their own, yet a release is given
  // to one receiver.
  EXPECT_EQ(g_clicks, 0);
}

TEST_F(InputPassTest, InputDelayStopsEverything) {
  GameStateSet("paused");
  FixView();
  Element* e = WidgetAt(600, Top() + 900, CountClick);
  // A countdown that an undelayed pass lowers by one, so it shows whether a pass got as far as the
  // widgets.
  e->ignoreFor = 3;
  InputDelay(2);
  for (int i = 0; i < 2; i++) {
    w.input.SetKey("Escape", true);
    // True although nothing handled the key: while the delay lasts, the pass reports the input as
    // taken.
    EXPECT_TRUE(InterfaceControls());
    w.input.SetKey("Escape", false);
    EndInput();
  }
  EXPECT_EQ(e->ignoreFor, 3);
  EXPECT_TRUE(GameState("paused"));
  // The two passes used up the delay of 2, so the next one works as usual.
  EXPECT_EQ(the<Game>().ignoreInput, 0);

  // Once the delay is over, the same key resumes and the widget counts down; the key takes no input.
  w.input.SetKey("Escape", true);
  EXPECT_FALSE(InterfaceControls());
  EndInput();
  EXPECT_TRUE(GameState("running"));
  EXPECT_EQ(e->ignoreFor, 2);
}

// The checks come in a fixed order: the ignore count, `interactive`, `locked`, and last the
// callback. The first that stops the click ends it.
TEST_F(InputPassTest, MenuItemInteractTable) {
  struct Case {
    const char* name;
    int ignoreFor;
    bool interactive, locked, hasClick, hasLocked;
    // True when a callback ran and returned true, as both counting callbacks do.
    bool result;
    int clicks, lockedClicks, ignoreAfter;
  };
  // The ignore count goes down even when the widget could not have been clicked anyway: in the
  // third case it falls from 1 to 0 and the click is still lost.
  const std::vector<Case> cases = {
      {"plain click", 0, true, false, true, true, true, 1, 0, 0},
      {"still ignoring: one frame less", 2, true, false, true, true, false, 0, 0, 1},
      {"ignoring beats not interactive", 1, false, false, true, true, false, 0, 0, 0},
      {"not interactive", 0, false, false, true, true, false, 0, 0, 0},
      {"locked runs the locked callback", 0, true, true, true, true, true, 0, 1, 0},
      {"locked without one runs nothing", 0, true, true, true, false, false, 0, 0, 0},
      {"no click callback", 0, true, false, false, true, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_clicks = g_lockedClicks = 0;
    Element* e = w.create<Element>(0, 0);
    e->ID = "probe";
    e->ignoreFor = c.ignoreFor;
    e->interactive = c.interactive;
    e->locked = c.locked;
    // Either callback may be null; the widget then does nothing and the result is false.
    e->clickCallback = c.hasClick ? CountClick : nullptr;
    e->lockedCallback = c.hasLocked ? CountLocked : nullptr;
    ClearLog();
    EXPECT_EQ(MenuItemInteract(*e), c.result);
    EXPECT_EQ(g_clicks, c.clicks);
    EXPECT_EQ(g_lockedClicks, c.lockedClicks);
    EXPECT_EQ(e->ignoreFor, c.ignoreAfter);
    // The widget's ID is logged in every case, also when no callback runs.
    EXPECT_TRUE(Logged("ID: probe"));
    w.destroy(e);
  }
}

// The default click callback on cards and buttons.
class ButtonActivatedTest : public UiTest {
 protected:
  CharSelectItem* Card(const std::string& id) {
    CharSelectItem* c = w.create<CharSelectItem>(0, 0);
    Widget& cw = *c;
    cw.ID = "character";
    cw.value.record = ItemById(id);
    cw.actScaleBump = 0;
    // The pig's card is marked as chosen, to agree with the "char-1" setting the test starts from.
    cw.isOn = id == "pig";
    return c;
  }
  // Reads the file and not the settings in memory. A missing file, "cfg" section or key gives a
  // null value, so the comparison fails instead of throwing.
  nlohmann::json SavedSetting(const std::string& key) {
    const auto file = JsonLoad("game.txt");
    return file && file->contains("cfg") ? (*file)["cfg"].value(key, nlohmann::json()) : nlohmann::json();
  }
  // One card for each stick type from 0 to 2. The stored setting is brought in line with the
  // marked card, so a tap on that card is a tap on the present choice.
  std::vector<ControlsSelect*> Cards(int chosen) {
    std::vector<ControlsSelect*> out;
    for (int t = 0; t < 3; t++) {
      ControlsSelect* c = w.create<ControlsSelect>(0, 0);
      c->ID = "stickType";
      c->value.number = t;
      c->isOn = t == chosen;
      out.push_back(c);
    }
    CfgSet("stickType", chosen);
    return out;
  }
};

TEST_F(ButtonActivatedTest, CharacterChoiceIsStoredUnsavedAndShownOnEveryCard) {
  CharSelectItem* pig = Card("pig");
  CharSelectItem* cat = Card("cat");
  CharSelectItem* dog = Card("dog");
  ASSERT_TRUE(GameSave());
  // Saved just before, so this text is the state that the choice of a character must leave
  // unchanged on disk.
  const std::string before = FileRead("game.txt");

  ButtonActivated(*pig);  // the chosen one: nothing changes
  EXPECT_EQ(CfgGet("char-1"), "pig");
  EXPECT_TRUE(static_cast<Widget&>(*pig).isOn);

  ButtonActivated(*cat);
  EXPECT_EQ(CfgGet("char-1"), "cat");
  // Choosing one card has to unmark the others, so that a single card shows as chosen.
  EXPECT_FALSE(static_cast<Widget&>(*pig).isOn);
  EXPECT_TRUE(static_cast<Widget&>(*cat).isOn);
  EXPECT_FALSE(static_cast<Widget&>(*dog).isOn);
  EXPECT_EQ(FileRead("game.txt"), before);  // the choice waits for the next save
}

TEST_F(ButtonActivatedTest, StickTypeIsAppliedAndSavedAtOnce) {
  Thumbstick* stick = w.create<Thumbstick>(0, 0);
  auto cards = Cards(1);
  ButtonActivated(*cards[2]);
  EXPECT_EQ(CfgGet("stickType"), 2);
  // Unlike the choice of a character, this one is in the file straight away, with no GameSave
  // called here.
  EXPECT_EQ(SavedSetting("stickType"), 2);
  // The stick that already exists changes its type too, and then ignores input for 5 frames.
  EXPECT_EQ(stick->type, 2);
  EXPECT_EQ(stick->ignoreFor, 5);
  EXPECT_FALSE(cards[0]->isOn);
  EXPECT_FALSE(cards[1]->isOn);
  EXPECT_TRUE(cards[2]->isOn);
  EXPECT_DOUBLE_EQ(cards[2]->scaleBump, 0.1);
}

TEST_F(ButtonActivatedTest, TappingTheChosenStickTypeAgainTurnsThePhonePageOnly) {
  auto cards = Cards(1);
  // No phone exists yet, so there is no page that this second tap could turn.
  ButtonActivated(*cards[1]);  // on the pause menu's controls screen: just the bump

  PhoneInterface* phone = w.create<PhoneInterface>(0, 0);
  phone->frame = 0;
  ButtonActivated(*cards[0]);  // a new choice turns nothing
  EXPECT_EQ(phone->frame, 0);
  // The call before made 0 the stored type, so the same card now counts as chosen already and the
  // phone moves on by one.
  ButtonActivated(*cards[0]);  // the chosen one again confirms it
  EXPECT_EQ(phone->frame, 1);
}

TEST_F(ButtonActivatedTest, ControlsButtonOpensTheControlsScreen) {
  // The pause menu is opened first so that its leaving can be seen as well as the controls
  // screen's arrival.
  MenuShow(MenuShowPause);
  Button* b = w.create<Button>(0, 0);
  b->ID = "controls";
  ClearLog();
  ButtonActivated(*b);
  EXPECT_TRUE(MenuIsActive(MenuShowControls));
  EXPECT_FALSE(MenuIsActive(MenuShowPause));
  EXPECT_TRUE(Logged("ButtonActivated -> ButtonActivated: controls"));  // with the calling routine
}

}  // namespace
