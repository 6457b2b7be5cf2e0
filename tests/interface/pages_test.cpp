#include "interface/pages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/config.h"
#include "foundation/settings.h"
#include "foundation/stats.h"
#include "gameplay/items/item_catalogue.h"
#include "gameplay/items/shop_item.h"
#include "gameplay/run/game.h"
#include "gameplay/world/object.h"
#include "interface/char_select_item.h"
#include "interface/page_item_actions.h"
#include "interface/phone_interface.h"
#include "interface/score_widget.h"
#include "interface/ui_fixture.h"

namespace {

class PagesTest : public UiTest {
 protected:
  // A page of that type on the view's middle, in a phone screen of its own, current and active.
  Frame* ShownPage(int type) {
    PhoneInterface* p = w.create<PhoneInterface>(0, 0);
    Frame* f = FrameCreate(type, nullptr, p);
    f->y = f->ty = CameraMiddle();
    p->frames.push_back(f->handle());
    p->frame = 1;  // not the first page: it takes its slot by gliding, not by a jump
    p->frames.insert(p->frames.begin(), FrameCreate(FRAME_EMPTY, nullptr, p)->handle());
    p->activeFrame = f->handle();
    return f;
  }
  // A page alone, made active by hand: it keeps the place it is given.
  Frame* LonePage(int type) {
    Frame* f = FrameCreate(type);
    f->y = f->ty = CameraMiddle();
    f->active = true;
    return f;
  }
  template <class T>
  std::vector<T*> Of(const std::vector<Handle>& list) {
    std::vector<T*> out;
    for (Handle h : list) out.push_back(w.get<T>(h));
    return out;
  }
  void SetLocked(const std::string& type, int count) {
    int n = 0;
    for (const auto& r : ItemsByType(type)) r->isLocked = n++ < count;
  }
  // A press and a release at a world point, each in a frame of its own, with the edges cleared after.
  void TapAt(double x, double y) {
    Press(x, y);
    RunFrames(1);
    EndInput();
    Release(x, y);
    RunFrames(1);
    EndInput();
  }
  // A drag from (x, y) by `step` a frame for `frames` frames, then the release.
  void Drag(double x, double y, double step, int frames) {
    Press(x, y);
    RunFrames(1);
    EndInput();
    for (int i = 1; i <= frames; i++) {
      PointAt(x, y + step * i);
      RunFrames(1);
      EndInput();
    }
    Release(x, y + step * frames);
    RunFrames(1);
    EndInput();
  }
  int Clicks(const std::string& id) const { return int(std::count(log().begin(), log().end(), "ID: " + id)); }
};

TEST_F(PagesTest, RowsAndSecondaryRows) {
  struct Case {
    const char* name;
    int type;
    std::vector<double> xs;  // from the page's centre
    double y;
    std::vector<double> subXs;
    double subY, subAngle;
  };
  SetLocked("hat", 11);
  SetLocked("weapon", 7);
  const Case cases[] = {
      {"characters: three cards 210 apart, two teasers",
       FRAME_CHARACTERS,
       {-210, 0, 210},
       -100,
       {-100, 100},
       350,
       45},
      {"controls: 178 apart with one chosen", FRAME_CONTROLS, {-178, 0, 178}, 0, {}, 0, 0},
      {"score: the counter alone, the two icons to the left", FRAME_SCORE, {0}, 200, {-250, -150}, 50, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Frame* f = ShownPage(c.type);
    RunFrames(12);  // a row's pitch follows its widgets' widths of the frame before; the wobble has moved
    ASSERT_EQ(f->items.size(), c.xs.size());
    for (size_t i = 0; i < c.xs.size(); i++) {
      const Instance* inst = w.get(f->items[i]);
      EXPECT_NEAR(inst->x, f->x + c.xs[i], 1e-6) << i;
      EXPECT_NEAR(inst->y, f->y + c.y, 1e-6) << i;
    }
    auto subs = Of<Element>(f->subItems);
    ASSERT_EQ(subs.size(), c.subXs.size());
    for (size_t i = 0; i < subs.size(); i++) {
      EXPECT_NEAR(subs[i]->x, f->x + c.subXs[i], 1e-6) << i;
      EXPECT_NEAR(subs[i]->y, f->y + c.subY, 1e-6) << i;
      // The wobble by the frame clock as the page's step saw it: as the end step two frames back left it.
      const double wobble = std::sin(0.05 * (the<Config>().step - 2)) * (c.subAngle ? 5 : 0);
      EXPECT_NEAR(subs[i]->image_angle, c.subAngle + wobble, 1e-6);
    }
    w.with<PhoneInterface>([&](PhoneInterface& p) { w.destroy(&p, false); });
    w.with<Frame>([&](Frame& page) { w.destroy(&page); });
  }
}

TEST_F(PagesTest, ScorePageHoldsTheRunAndSubmitsIt) {
  StatSet("score", 1200);
  the<Game>().stats[STATS_BEST].values["score"] = 1200;  // the game over has folded the run in
  Frame* f = LonePage(FRAME_SCORE);
  ScoreWidget* s = w.get<ScoreWidget>(f->items[0]);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->totalScore, 1200);
  EXPECT_TRUE(s->newBest) << "a tie shows as a new best";
  auto icons = Of<Button>(f->subItems);
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[0]->sprite_index, sprite_find("sprite_icon_achievements"));
  EXPECT_EQ(icons[1]->sprite_index, sprite_find("sprite_icon_leaderboards"));
  EXPECT_DOUBLE_EQ(icons[1]->scaleTarget, 1.2);
  for (Button* b : icons) EXPECT_EQ(b->clickCallback, FrameSubitemClicked);
  EXPECT_TRUE(platform.record.submissions.empty()) << "signed out on the desktop: nothing is submitted";
}

// The teasers: a random locked hat ahead of the locked guns, the first two; melee tools never.
TEST_F(PagesTest, Teasers) {
  struct Case {
    const char* name;
    int hats, guns;
    std::vector<std::string> types;
    std::vector<double> xs;
  };
  const Case cases[] = {
      {"hats and guns locked", 3, 4, {"hat", "weapon"}, {-100, 100}},
      {"every hat open", 0, 4, {"weapon", "weapon"}, {-100, 100}},
      {"one gun left", 0, 1, {"weapon"}, {0}},
      {"only hats left", 2, 0, {"hat"}, {0}},
      {"nothing locked", 0, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLocked("hat", c.hats);
    SetLocked("weapon", c.guns);
    for (const bool record : {false, true}) {
      the<Config>().record = record;  // the presentation mode still teases
      Frame* f = LonePage(FRAME_CHARACTERS);
      RunFrames(1);
      auto teasers = Of<ShopItem>(f->subItems);
      ASSERT_EQ(teasers.size(), c.types.size());
      for (size_t i = 0; i < teasers.size(); i++) {
        EXPECT_EQ(teasers[i]->value.record->type, c.types[i]);
        EXPECT_TRUE(teasers[i]->value.record->isLocked);
        EXPECT_TRUE(teasers[i]->secret && teasers[i]->locked);
        EXPECT_EQ(teasers[i]->clickCallback, FrameSubitemClicked);
        EXPECT_EQ(teasers[i]->lockedCallback, FrameSubitemClicked);
        EXPECT_NEAR(teasers[i]->x, f->x + c.xs[i], 1e-6);
      }
      w.destroy(f);
      EXPECT_EQ(w.count<ShopItem>(), 0) << "a page takes its widgets with it";
    }
    the<Config>().record = false;
  }
}

TEST_F(PagesTest, CharacterCards) {
  CfgSet("char-1", "cat");
  ItemById("cat")->isLocked = false;  // the cat is open, the dog still locked
  Frame* f = LonePage(FRAME_CHARACTERS);
  EXPECT_EQ(f->zoomLevel, 0.7);
  EXPECT_TRUE(f->consumeInput);
  auto cards = Of<CharSelectItem>(f->items);
  ASSERT_EQ(cards.size(), 3u);
  const char* ids[] = {"pig", "cat", "dog"};
  for (size_t i = 0; i < 3; i++) {
    SCOPED_TRACE(ids[i]);
    Widget& card = *cards[i];
    EXPECT_EQ(card.value.record->ID, ids[i]);
    EXPECT_EQ(card.ID, "character");
    EXPECT_TRUE(cards[i]->isDummy);
    EXPECT_EQ(card.isOn, i == 1);
    EXPECT_EQ(card.locked, i == 2);
    EXPECT_EQ(cards[i]->baseBlend, i == 2 ? 8421504 : 0xFFFFFF) << "a locked card is grey";
    EXPECT_EQ(card.actScaleBump, 0);
    ASSERT_NE(cards[i]->char_, nullptr);
    EXPECT_EQ(cards[i]->char_->ID, ids[i]);
    EXPECT_EQ(cards[i]->itemId, i == 2 ? "itemLock" : "itemHandsDown");
    // The chosen one cheers, and keeps cheering through the run's start face.
    EXPECT_EQ(cards[i]->emotion.important, i == 1);
  }
  RunFrames(1);
  // The tap box: 150 x 320 about the card.
  const Widget& pig = *cards[0];
  EXPECT_DOUBLE_EQ(pig.right - pig.left, 150);
  EXPECT_DOUBLE_EQ(pig.bottom - pig.top, 320);
  EXPECT_DOUBLE_EQ((pig.left + pig.right) / 2, cards[0]->x);
}

TEST_F(PagesTest, CardsAndWhatTheyOwnSurviveTheClearing) {
  Frame* f = LonePage(FRAME_CHARACTERS);
  CharSelectItem* card = w.get<CharSelectItem>(f->items[0]);
  Object* held = w.create<Object>(card->x, card->y);
  held->owner = card->handle();
  Object* loose = w.create<Object>(600, -500);
  GameClear();
  EXPECT_TRUE(card->alive());
  EXPECT_TRUE(held->alive());
  EXPECT_FALSE(loose->alive());
  EXPECT_EQ(w.count<CharSelectItem>(), 3);
  FrameDisable(*f);
  EXPECT_EQ(w.count<CharSelectItem>(), 0);
  EXPECT_TRUE(f->alive()) << "the emptied page stays in the stack";
}

// A locked card shows its lock below the character: amber while it shows its own tint, in the flash's
// colour while it flashes; a tap on it flashes it and leaves the choice alone.
TEST_F(PagesTest, LockedCard) {
  Frame* f = LonePage(FRAME_CHARACTERS);
  CharSelectItem* dog = w.get<CharSelectItem>(f->items[2]);
  ItemById("dog")->lock->proc = 37;
  RunFrames(1);
  // The text itself: drawn last, after its outline copies.
  auto textAt = [&](const std::string& text) -> const DrawCmd* {
    const DrawCmd* found = nullptr;
    for (const DrawCmd& c : w.draw.commands())
      if (c.type == DrawCmd::Text && w.draw.text(c) == text) found = &c;
    return found;
  };
  for (const char* line : {"37%", "DIST"}) {
    const DrawCmd* t = textAt(line);
    ASSERT_NE(t, nullptr) << line;
    EXPECT_EQ(t->color, 52479) << line;
  }
  EXPECT_NEAR(textAt("37%")->f[1], dog->y + 100, 1e-3);
  EXPECT_NEAR(textAt("DIST")->f[1], dog->y + 145, 1e-3);
  EXPECT_NE(textAt("0%"), nullptr) << "the cat's lock, not checked yet";
  EXPECT_EQ(textAt("KILLS") != nullptr && textAt("DIST") != nullptr, true);

  const nlohmann::json before = CfgGet("char-1");
  RunFrames(20);  // past the row's refusal
  Widget& card = *dog;
  TapAt(dog->x, dog->y);
  EXPECT_EQ(CfgGet("char-1"), before);
  EXPECT_EQ(card.isOn, false);
  // The text flashes with the character: red from the tap's frame on, 10 frames each way, twice.
  const int red = 3490763, amber = 52479;
  for (const int expected : {red, amber, red, amber, amber}) {
    EXPECT_EQ(textAt("37%")->color, expected);
    RunFrames(10);
  }
}

// A row's widgets refuse taps while their page is not shown, and for a while after: 30 frames for a
// controls card (its own count), 15 for a character card (which counts twice a frame).
TEST_F(PagesTest, RowRefusalAfterThePageComesUp) {
  ItemById("cat")->isLocked = false;
  struct Case {
    const char* name;
    int type;
    int refusedUpTo;  // the last frame whose release is refused, counting from the page turn
  };
  const Case cases[] = {{"character card", FRAME_CHARACTERS, 15}, {"controls card", FRAME_CONTROLS, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const int releaseFrame : {c.refusedUpTo, c.refusedUpTo + 1}) {
      CfgSet("char-1", "pig");
      CfgSet("stickType", 1);
      PhoneInterface* p = w.create<PhoneInterface>(0, 0);
      for (int type : {int(FRAME_EMPTY), c.type})
        p->frames.push_back(FrameCreate(type, nullptr, p)->handle());
      p->frame = 0;
      RunFrames(40);  // the second page waits below, its widgets blocked
      Frame* f = w.get<Frame>(p->frames[1]);
      MockupNextFrame();
      ClearLog();
      RunFrames(releaseFrame - 2);
      // The page has glided: tap the second widget where it stands now and will stand.
      Instance* target = w.get(f->items[c.type == FRAME_CONTROLS ? 2 : 1]);
      TapAt(target->x, target->y);
      const bool taken = c.type == FRAME_CONTROLS ? CfgGet("stickType") == 2 : CfgGet("char-1") == "cat";
      EXPECT_EQ(taken, releaseFrame > c.refusedUpTo) << "release in frame " << releaseFrame;
      w.with<PhoneInterface>([&](PhoneInterface& ph) { w.destroy(&ph, false); });
      w.with<Frame>([&](Frame& page) { w.destroy(&page); });
    }
  }
}

// The unlocked-items page: what each button carries, by the kind of its lock.
TEST_F(PagesTest, ItemGrid) {
  struct Case {
    const char* id;
    bool record;
    bool locked, secret, priced;
    const char* key;
    double amount;
  };
  const Case cases[] = {
      {"wpnBlaster", false, false, false, false, "", 0},
      {"wpnUzi", false, true, true, false, "", 0},
      {"hatAlien", false, false, true, true, "currency", 1},
      {"hatViking", false, false, true, true, "ads", 1},
      {"wpnUzi", true, false, false, false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + (c.record ? " in the presentation mode" : ""));
    the<Config>().record = c.record;
    Frame* f = LonePage(FRAME_ITEMS);
    ASSERT_EQ(f->items.size(), 25u) << "8 guns, 6 melee tools, 11 hats";
    ShopItem* b = nullptr;
    for (ShopItem* s : Of<ShopItem>(f->items))
      if (s->ID == c.id) b = s;
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->locked, c.locked);
    EXPECT_EQ(b->secret, c.secret);
    ASSERT_EQ(b->price.has_value(), c.priced);
    if (c.priced) {
      EXPECT_EQ(b->price->key, c.key);
      EXPECT_EQ(b->price->amt, c.amount);
    }
    EXPECT_EQ(b->clickCallback, FrameShopItemClicked);
    EXPECT_EQ(b->lockedCallback, c.secret ? FrameShopItemClicked : nullptr);
    w.destroy(f);
  }
  the<Config>().record = false;

  Frame* f = LonePage(FRAME_ITEMS);
  RunFrames(1);
  auto buttons = Of<ShopItem>(f->items);
  EXPECT_DOUBLE_EQ(f->itemBottom, -850);
  EXPECT_DOUBLE_EQ(f->yScrollTarget, -150) << "clamped from its start of 100 in the first step";
  for (size_t i : {0u, 5u, 24u}) {
    EXPECT_NEAR(buttons[i]->x, f->x - 180 + 120.0 * double(i % 4), 1e-6) << i;
    EXPECT_NEAR(buttons[i]->y, f->y + f->yScrollOffset + 170.0 * double(i / 4), 1e-6) << i;
    EXPECT_DOUBLE_EQ(buttons[i]->scaleTarget, 0.65);
    EXPECT_DOUBLE_EQ(buttons[i]->iconScale, buttons[i]->value.record->type == "hat" ? 0.8 : 1);
  }
  // Buttons in the lowest 150 units of the view take no taps.
  const double viewBottom = w.view.y + w.view.h;
  for (ShopItem* b : buttons) EXPECT_EQ(b->interactive, b->y < viewBottom - 150);
}

TEST_F(PagesTest, GridBottomForAnyButtonCount) {
  EXPECT_DOUBLE_EQ(FrameGridBottom(25), -850);
  EXPECT_DOUBLE_EQ(FrameGridBottom(8), -1360);
  for (int n : {0, 3, 4, 5, 6, 7}) EXPECT_DOUBLE_EQ(FrameGridBottom(n), -150) << n << " buttons: nothing to scroll";
}

// Dragging the grid: a drag of at most 10 units a frame never scrolls and its release reaches the
// button under it; a faster one scrolls, clicks nothing at its release and leaves the flag cleared.
TEST_F(PagesTest, DragScroll) {
  Frame* f = LonePage(FRAME_ITEMS);
  RunFrames(120);  // the grid settles at its top
  ShopItem* first = w.get<ShopItem>(f->items[0]);
  ASSERT_TRUE(first->interactive);

  ClearLog();
  Drag(first->x, first->y - 15, 9, 3);
  EXPECT_FALSE(f->scrolling);
  EXPECT_DOUBLE_EQ(f->yScrollTarget, -150);
  EXPECT_EQ(Clicks(first->ID), 1) << "the slow drag's release clicks the button";

  ClearLog();
  Drag(first->x, first->y, -30, 5);
  EXPECT_FALSE(f->scrolling) << "the release ends the drag";
  EXPECT_DOUBLE_EQ(f->yScrollTarget, -150 - 30 * 5);
  EXPECT_EQ(Clicks(first->ID), 0);
  EXPECT_FALSE(the<Config>().isScrolling);

  Drag(600, CameraMiddle() + 300, -60, 30);
  EXPECT_DOUBLE_EQ(f->yScrollTarget, -850) << "held at the last row";
  Drag(600, CameraMiddle() - 300, 60, 30);
  EXPECT_DOUBLE_EQ(f->yScrollTarget, -150) << "held at the first row";
}

}  // namespace
