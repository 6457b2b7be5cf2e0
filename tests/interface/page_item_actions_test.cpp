/*
 * Checks what a tap does to the buttons on the phone's pages: buying a hat with cards or an
 * advert, bumping an item that has no price, opening the games service, and adding pages from a
 * teaser. The first fixture finds a catalogue record, builds a page and returns the button holding
 * that record; the tests then call the click handlers and read statistics, unlocks and snack bar
 * texts. The second restarts from a save onto the title screen and follows the phone's stack of
 * pages. Records and buttons are looked up again after a new start, because matching goes by the
 * record's pointer.
 */
#include "interface/page_item_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/platform.h"
#include "foundation/settings.h"
#include "foundation/stats.h"
#include "gameplay/items/item_catalogue.h"
#include "gameplay/items/shop_item.h"
#include "gameplay/run/game.h"
#include "interface/interface_input.h"
#include "interface/pages.h"
#include "interface/phone_interface.h"
#include "interface/snack_bar.h"
#include "interface/ui_fixture.h"

namespace {

class PageItemActionsTest : public UiTest {
 protected:
  // The first hat sold for that currency ("currency": cards, "ads": an advert).
  std::shared_ptr<ItemData> BoughtHat(const std::string& key) {
    // The record must still be locked, so a hat that has been bought is passed over.
    for (const auto& r : ItemsByType("hat"))
      if (r->isLocked && r->lock && r->lock->type == LOCK_BOUGHT && r->lock->key == key) return r;
    return nullptr;
  }
  // The grid page's button for the record.
  ShopItem* GridButton(const std::shared_ptr<ItemData>& record) {
    // Builds a new grid page on each call. The match compares pointers, not IDs, so the record has
    // to be the one the catalogue holds now; otherwise the result is null.
    Frame* grid = FrameCreate(FRAME_ITEMS);
    for (Handle h : grid->items)
      if (ShopItem* b = w.get<ShopItem>(h); b && b->value.record == record) return b;
    return nullptr;
  }
  // Snack bars outlive a restart of the run; each case starts without any.
  void ClearSnacks() {
    w.with<SnackBar>([&](SnackBar& b) { w.destroy(&b); });
  }
  // The tests compare the whole list, so an unexpected extra snack bar fails as well as a missing
  // one.
  std::vector<std::string> Snacks() {
    std::vector<std::string> out;
    w.with<SnackBar>([&](SnackBar& b) { out.push_back(b.text); });
    return out;
  }
};

TEST_F(PageItemActionsTest, BuyingAHatForCards) {
  struct Case {
    const char* name;
    double cards;
    bool bought;
    double cardsAfter;
  };
  const auto hat = BoughtHat("currency");
  ASSERT_NE(hat, nullptr);
  const double price = hat->lock->value;
  const std::string id = hat->ID;
  // The two cases sit on either side of the price: one card short changes nothing, while the exact
  // sum is accepted and leaves 0.
  const Case cases[] = {
      {"one too few", price - 1, false, price - 1},
      {"exactly enough", price, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartGame();
    ClearSnacks();
    // Looked up by ID after StartGame, so that GridButton can find it by pointer.
    const auto record = ItemById(id);
    TotalStatSet("currency", c.cards);
    ShopItem* b = GridButton(record);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->price.has_value());
    MenuItemInteract(*b);
    // The bump comes with a refused purchase as well as a successful one.
    EXPECT_DOUBLE_EQ(b->scaleBump, 0.2);
    EXPECT_DOUBLE_EQ(TotalStat("currency"), c.cardsAfter);
    EXPECT_EQ(ItemGetUnlocked(id), c.bought);
    EXPECT_EQ(Snacks(), c.bought ? std::vector<std::string>{} : std::vector<std::string>{"CAN'T AFFORD THIS ITEM."});
    if (c.bought) {
      EXPECT_FALSE(b->price.has_value()) << "an ordinary item now";
      EXPECT_FALSE(b->secret);
      EXPECT_EQ(b->clickCallback, nullptr);
      MenuItemInteract(*b);
      EXPECT_DOUBLE_EQ(TotalStat("currency"), 0) << "a second tap buys nothing";
    }
    // After a restart the save tells the same.
    w.RequestRestart();
    // The restart is only requested above; this frame carries it out, so the checks below read
    // what was saved.
    RunFrames(1);
    EXPECT_DOUBLE_EQ(TotalStat("currency"), c.cardsAfter);
    EXPECT_EQ(ItemGetUnlocked(id), c.bought);
    EXPECT_EQ(ItemIsLocked(*ItemById(id)), !c.bought);
  }
}

TEST_F(PageItemActionsTest, AnAdvertPricedHat) {
  const auto hat = BoughtHat("ads");
  ASSERT_NE(hat, nullptr);
  const std::string id = hat->ID;

  // On the desktop no advert can be shown.
  ShopItem* b = GridButton(hat);
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(FrameShopItemClicked(*b));
  EXPECT_EQ(Snacks(), std::vector<std::string>{"NO ADS AVAILABLE..."});
  EXPECT_EQ(Stat("ads"), 0) << "nothing spent";
  EXPECT_FALSE(ItemGetUnlocked(id));

  // On a phone with an advert loaded the hat opens when the reward comes.
  SetOsType(OsType::Android);
  // Comes after the change of system, so the run starts as on a phone.
  StartGame();
  ClearSnacks();
  RunFrames(30);  // the rewarded video loads
  b = GridButton(ItemById(id));
  // True here means the advert was accepted, not that the hat is open: the unlock arrives in a
  // later frame.
  EXPECT_TRUE(FrameShopItemClicked(*b));
  EXPECT_TRUE(Snacks().empty());
  EXPECT_FALSE(ItemGetUnlocked(id)) << "not before the reward";
  RunFrames(60);
  EXPECT_TRUE(ItemGetUnlocked(id));
  // The button made before the reward is updated in place, with no need to rebuild the page.
  EXPECT_FALSE(b->price.has_value());
}

TEST_F(PageItemActionsTest, ItemsWithoutAPriceOnlyBump) {
  // A gun locked by a statistic, and an unlocked melee tool.
  std::shared_ptr<ItemData> gun, tool;
  // There is no break, so the last matching record is kept. Bought locks are left out because
  // those items carry a price and would start a purchase.
  for (const auto& r : ItemsByType("weapon"))
    if (r->isLocked && r->lock && r->lock->type != LOCK_BOUGHT) gun = r;
  for (const auto& r : ItemsByType("meleeWeapon"))
    if (!r->isLocked) tool = r;
  ASSERT_TRUE(gun && tool);
  for (const auto& record : {gun, tool}) {
    SCOPED_TRACE(record->ID);
    ShopItem* b = GridButton(record);
    MenuItemInteract(*b);
    EXPECT_DOUBLE_EQ(b->scaleBump, 0.2);
    EXPECT_TRUE(Snacks().empty());
    // The tap leaves both as they were: the gun locked, the tool open.
    EXPECT_EQ(ItemIsLocked(*record), record == gun);
  }
}

TEST_F(PageItemActionsTest, TheScorePagesButtonsOpenTheGamesServiceWhereThereIsOne) {
  struct Case {
    const char* name;
    OsType os;
    const char* sprite;
    const char* call;  // nullptr: the snack instead
  };
  const Case cases[] = {
      {"desktop, leaderboards", OsType::Desktop, "sprite_icon_leaderboards", nullptr},
      {"desktop, achievements", OsType::Desktop, "sprite_icon_achievements", nullptr},
      {"android, leaderboards", OsType::Android, "sprite_icon_leaderboards", "GooglePlayServices_Leaderboard_ShowAll"},
      {"android, achievements", OsType::Android, "sprite_icon_achievements", "GooglePlayServices_Achievements_Show"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetOsType(c.os);
    StartGame();
    ClearSnacks();
    // Drops the calls made while starting, so the desktop cases can demand an empty list after the
    // tap.
    platform.record.calls.clear();
    Frame* score = FrameCreate(FRAME_SCORE);
    Button* b = nullptr;
    for (Handle h : score->subItems)
      if (Button* s = w.get<Button>(h); s && s->sprite_index == sprite_find(c.sprite)) b = s;
    ASSERT_NE(b, nullptr);
    // False in all four cases, whether the service opens or the snack bar shows, so the result
    // does not tell success.
    EXPECT_FALSE(FrameSubitemClicked(*b));
    EXPECT_DOUBLE_EQ(b->scaleBump, 0.5);
    const auto& calls = platform.record.calls;
    if (c.call) {
      EXPECT_NE(std::find(calls.begin(), calls.end(), c.call), calls.end());
      EXPECT_TRUE(Snacks().empty());
    } else {
      EXPECT_TRUE(calls.empty());
      EXPECT_EQ(Snacks(), std::vector<std::string>{"GOOGLE PLAY GAMES IS NOT AVAILABLE HERE."});
    }
  }
}

// The title screen of a later start, turned to its characters page.
class TeaserTest : public PageItemActionsTest {
 protected:
  // The save has to be written before the restart for this to count as a later start. The phone is
  // fetched after it, since the restart builds the screen anew, and one page turn then leads from
  // the logo to the characters.
  void SetUp() override {
    StartGameOnTitle();
    ASSERT_TRUE(GameSave());
    w.RequestRestart();
    RunFrames(1);
    phone = w.first<PhoneInterface>();
    ASSERT_NE(phone, nullptr);
    MockupNextFrame();
  }
  std::vector<int> PageTypes() {
    std::vector<int> types;
    for (Handle h : phone->frames) types.push_back(w.get<Frame>(h)->type);
    return types;
  }
  // Looks at the page active now, so call it again after each page turn. Null when that page is
  // gone or has no secondary widgets.
  ShopItem* Teaser() {
    Frame* page = w.get<Frame>(phone->activeFrame);
    return page && !page->subItems.empty() ? w.get<ShopItem>(page->subItems[0]) : nullptr;
  }
  PhoneInterface* phone = nullptr;
};

TEST_F(TeaserTest, EachTeaserTapAppendsTheItemsAndAFreshCharactersPage) {
  ASSERT_EQ(PageTypes(), (std::vector<int>{FRAME_LOGO, FRAME_CHARACTERS}));
  Frame* first = w.get<Frame>(phone->activeFrame);
  ShopItem* teaser = Teaser();
  ASSERT_NE(teaser, nullptr);
  EXPECT_TRUE(MenuItemInteract(*teaser)) << "a teaser is locked: its locked callback runs";
  // The stack grows from two pages to four and the phone moves from index 1 to 2, the new items
  // page; the fresh characters page waits at index 3.
  EXPECT_EQ(phone->frame, 2);
  EXPECT_EQ(w.get<Frame>(phone->activeFrame)->type, FRAME_ITEMS);
  EXPECT_TRUE(first->items.empty() && first->subItems.empty()) << "the characters page left behind is emptied";

  MockupNextFrame();
  ASSERT_NE(Teaser(), nullptr) << "the fresh characters page draws its own teasers";
  MenuItemInteract(*Teaser());
  EXPECT_EQ(PageTypes(), (std::vector<int>{FRAME_LOGO, FRAME_CHARACTERS, FRAME_ITEMS, FRAME_CHARACTERS, FRAME_ITEMS,
                                           FRAME_CHARACTERS}));
  // The page turn led to index 3, and the tap there appended two more pages and moved on to the
  // first of them.
  EXPECT_EQ(phone->frame, 4);
}

TEST_F(TeaserTest, ATapOnATeaserReachesIt) {
  RunFrames(120);  // the screen in place, the characters page on its slot
  ShopItem* teaser = Teaser();
  ASSERT_NE(teaser, nullptr);
  // Goes through the pointer input instead of calling the handler, so it also covers the teaser's
  // tap box and its readiness to take taps.
  Tap(teaser->x, teaser->y);
  EndInput();
  // Four pages, not six: one press and release counts as a single tap.
  EXPECT_EQ(phone->frames.size(), 4u);
  EXPECT_EQ(phone->frame, 2);
}

TEST_F(TeaserTest, OnceTheRunHasStartedATeaserOnlyBumps) {
  ShopItem* teaser = Teaser();
  ASSERT_NE(teaser, nullptr);
  MockupNextFrame();  // passes the last page: the run starts while the page glides away
  ASSERT_TRUE(phone->runStarted);
  // Taken after the page turn, so the last check sees only what the tap does.
  const int frame = phone->frame;
  // Cleared so that any bump found below comes from this tap.
  teaser->scaleBump = 0;
  EXPECT_TRUE(FrameSubitemClicked(*teaser));
  EXPECT_GT(teaser->scaleBump, 0);
  EXPECT_EQ(PageTypes(), (std::vector<int>{FRAME_LOGO, FRAME_CHARACTERS}));
  EXPECT_EQ(phone->frame, frame);
}

}  // namespace
