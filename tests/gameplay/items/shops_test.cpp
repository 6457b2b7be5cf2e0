/*
 * Checks the merchant, the cash machine and the advert screen: when a shop is due, how its stock
 * and prices come about, what a purchase changes, and how the icons are laid out, drawn and held
 * to buy. The tests share the global statistics, modifiers and sound queue, so they set the values
 * they depend on before acting. Entering a shop's zone builds its stock and icons, stepping the
 * shop runs the hold count and cooldowns, and the purchase functions can also be called directly.
 * Two derived fixtures add a ready one-hat shop and a phone with a loaded advert.
 */
#include "gameplay/items/shops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/sprites.h"
#include "foundation/ads.h"
#include "foundation/helpers.h"
#include "foundation/platform.h"
#include "foundation/mixer.h"
#include "foundation/sounds.h"
#include "foundation/stats.h"
#include "gameplay/items/item_catalogue.h"
#include "gameplay/items/item_records.h"
#include "gameplay/items/properties.h"
#include "gameplay/collision/hitbox.h"
#include "gameplay/items/shop_item.h"
#include "gameplay/player/faces.h"
#include "gameplay/player/held_items.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/run/time_scale.h"
#include "gameplay/world/worm.h"
#include "support/world_fixture.h"

namespace {

// A run's field with a fresh player: the wrench, the blaster, full health, no hat.
class ShopTest : public WorldObjectTest {
 protected:
  // The run and its statistics are cleared before the player is created, so the tests start from
  // cleared counts with p already in the world.
  void SetUp() override {
    WorldObjectTest::SetUp();
    GameStateSet("running");
    GameClear();
    StatsClear();
    p = w.create<Player>(600, -1000);
  }
  // Ids come back in inventory order, with duplicates kept, so callers can compare them with an
  // ordered list or check them for repeats.
  std::vector<std::string> Stock(const Shop& s) {
    std::vector<std::string> ids;
    for (const auto& e : s.inventory) ids.push_back(e.item->ID);
    return ids;
  }
  // Entries of the sound queue can be empty, so each is tested before its id is read.
  bool Queued(int sound) {
    for (const auto& q : the<Mixer>().sfx)
      if (q && q->id == sound) return true;
    return false;
  }
  Player* p = nullptr;
};

TEST_F(ShopTest, AShopIsDueAfterTheFourthBlockAndThenMoreThanSixBlocksLaterWithMoreThanTwoGems) {
  struct Case {
    int lastShop, blocks;
    double gems;
    bool due;
  };
  // With no shop yet, block 3 is too early and block 4 is due. With the last one at block 4, block
  // 10 is exactly six later and refused, while block 11 is seven later and accepted. Two gems
  // refuse a shop that would otherwise be due; three are enough.
  const Case cases[] = {
      {0, 3, 5, false}, {0, 4, 5, true}, {0, 4, 2, false}, {0, 9, 3, true},
      {4, 10, 5, false}, {4, 11, 5, true}, {4, 11, 2, false},
  };
  ModSet(8, 1);  // as in play: six blocks between shops
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.lastShop << " " << k.blocks << " " << k.gems);
    the<Game>().lastShopSpawn = k.lastShop;
    the<Game>().obstacleBlocks = k.blocks;
    StatSet("gems", k.gems);
    EXPECT_EQ(ShopShouldSpawn(), k.due);
  }
}

TEST_F(ShopTest, AFreshRunsStockHoldsTwoDifferentCandidatesThreeWithTheShopSlot) {
  for (bool slot : {false, true}) {
    SCOPED_TRACE(slot);
    // The buffs are cleared for each pass, so the stock size depends only on whether this pass
    // adds the shop slot.
    p->buffs.clear();
    if (slot) PlayerAddBuff(p, std::make_shared<Buff>(BUFF_SHOP_SLOT, 1));
    const std::vector<std::string> candidates = ShopGetAvailableItems(p);
    // Three candidates are the least that can fill the larger stock without a repeat, so with
    // fewer the size checks below would mean nothing.
    ASSERT_GE(candidates.size(), 3u);  // a hat, the maximum-health drink, a tool
    EXPECT_EQ(std::count(candidates.begin(), candidates.end(), "itemHealth"), 0);  // not hurt
    EXPECT_EQ(std::count(candidates.begin(), candidates.end(), "wpnBlaster"), 0);
    Shop* shop = w.create<Shop>(600, -1200);
    ShopInventoryCreate(*shop, p);
    const std::vector<std::string> ids = Stock(*shop);
    EXPECT_EQ(ids.size(), slot ? 3u : 2u);
    // A set drops repeated ids, so equal sizes mean the stock holds no item twice.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
    for (const auto& e : shop->inventory) {
      EXPECT_EQ(e.price.key, "gems");
      // Neither surcharge nor discount is set here, so the price must equal the item's own.
      EXPECT_EQ(e.price.amt, e.item->price);
    }
  }
}

// The hat, the drink and the tool are ruled out one by one, which leaves no candidate. The entry
// then finds an empty stock, removes the shop and takes its spawn count back, but the greeting and
// the worm's halt still happen.
TEST_F(ShopTest, AMerchantWithNothingToSellVanishesAtTheFirstEntryYetGreetsAndStopsTheWorm) {
  PropSet(p, PROP_ARMOR, 1);  // a hat on
  ModSet(10, 1);              // the maximum-health drink taken
  p->workItem = "bat";
  Worm* worm = w.create<Worm>(600, 2000);
  // The count is read before the shop exists because creating the shop raises it by one; the
  // failed entry must bring it back to this value.
  const double before = the<Game>().shopsSpawned;
  Shop* shop = w.create<Shop>(600, -1200);
  EXPECT_EQ(the<Game>().shopsSpawned, before + 1);
  // The queue is emptied after the shop is created, so a greeting found later must come from the
  // entry itself.
  the<Mixer>().sfx.clear();
  PlayerEntersShopZone(*p, *shop);
  EXPECT_FALSE(shop->alive());
  EXPECT_EQ(the<Game>().shopsSpawned, before);
  EXPECT_TRUE(Queued(sound_shop_greeting));
  EXPECT_EQ(worm->delay, 30);
  EXPECT_EQ(worm->spdMod, 0);
  EXPECT_EQ(worm->spdModEnd, 300);
}

// The hat costs 15. A surcharge of 0.5 makes 22.5, charged as 23; the discount halves 15 to 7.5,
// charged as 7; both together give 11. The surcharged price is rounded up and the discounted one
// down.
TEST_F(ShopTest, PricesTakeTheSurchargeAndTheDiscount) {
  auto hat = ItemById("hatCowboy");
  ASSERT_TRUE(hat);
  struct Case {
    double surcharge;
    bool discount;
    double price;
  };
  for (const Case& k : {Case{0, false, 15}, Case{0.5, false, 23}, Case{0, true, 7}, Case{0.5, true, 11}}) {
    SCOPED_TRACE(testing::Message() << k.surcharge << " " << k.discount);
    ModSet(6, k.surcharge);
    // The last two cases both add the discount, so without this the fourth would run with two
    // discount buffs on the player.
    p->buffs.clear();
    if (k.discount) PlayerAddBuff(p, std::make_shared<Buff>(BUFF_DISCOUNT, 1));
    EXPECT_EQ(ItemGetPrice(*hat, p), k.price);
  }
}

// Paying doesn't check the balance: 11 gems taken from 10 leave -1. Code that charges a price
// therefore has to ask CanAffordPrice first. Gems are read from the run's statistics and currency
// from the totals.
TEST_F(ShopTest, APriceIsPaidFromItsStatisticAndAffordableWhenItHoldsEnough) {
  StatSet("gems", 10);
  TotalStatSet("currency", 1);
  struct Case {
    Price price;
    bool affordable;
    double gems, cards;  // after paying
  };
  const Case cases[] = {
      {Price(10, "gems"), true, 0, 1},
      {Price(11, "gems"), false, -1, 1},
      {Price(1, "currency"), true, 10, 0},
      {Price(2, "currency"), false, 10, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.price.key + " " + std::to_string(k.price.amt));
    // Both balances are restored for each case, since the payment of the case before has changed
    // one of them.
    StatSet("gems", 10);
    TotalStatSet("currency", 1);
    EXPECT_EQ(CanAffordPrice(k.price), k.affordable);
    PayPrice(k.price);
    EXPECT_EQ(Stat("gems"), k.gems);
    EXPECT_EQ(TotalStat("currency"), k.cards);
  }
  // An advert price counts as affordable although this test gives the ads statistic no value;
  // whether an advert can be shown is settled at the purchase.
  EXPECT_TRUE(CanAffordPrice(Price(1, "ads")));
}

TEST_F(ShopTest, SellingGemsAtTheCashMachineGivesACardAndSaves) {
  StatSet("gems", 12);
  TotalStatSet("currency", 0);
  // Any save left by an earlier run is removed first, so the file found at the end proves that
  // this sale wrote it.
  std::filesystem::remove(DataFile("game.txt"));
  Atm* atm = w.create<Atm>(600, -1200);
  // The machine's two offers are built by the entry, so the inventory may be indexed only after
  // this call.
  PlayerEntersShopZone(*p, *atm);
  ASSERT_EQ(Stock(*atm), (std::vector<std::string>{"atmBuy", "atmSell"}));
  EXPECT_FALSE(CanAffordPrice(atm->inventory[0].price));  // no card to buy gems with
  // Copied by value, so the price and count stay readable whatever the purchase does to the
  // inventory.
  const IventoryItem sell = atm->inventory[1];
  EXPECT_TRUE(ShopItemPurchase(*atm, "atmSell", sell.price, sell.count));
  // The sale takes 10 of the 12 gems and gives one card in return.
  EXPECT_EQ(Stat("gems"), 2);
  EXPECT_EQ(TotalStat("currency"), 1);
  EXPECT_EQ(Stat("exchanges"), 1);
  EXPECT_EQ(p->itemId, "atmSell");
  EXPECT_TRUE(std::filesystem::exists(DataFile("game.txt")));
  EXPECT_FALSE(atm->active);  // closed, gone 60 frames later
  EXPECT_EQ(atm->destroyIn, 60);
}

TEST_F(ShopTest, WithNoAdvertLoadedTheAdvertScreenNeitherPaysNorCharges) {
  StatSet("ads", 0);
  StatSet("gems", 0);
  Adtm* screen = w.create<Adtm>(600, -1200);
  PlayerEntersShopZone(*p, *screen);
  ASSERT_EQ(Stock(*screen), (std::vector<std::string>{"adForGems"}));
  const IventoryItem ad = screen->inventory[0];
  // The refusal comes back as false with both statistics still at 0, so the advert price isn't
  // charged before the advert is known to be there.
  EXPECT_FALSE(ShopItemPurchase(*screen, "adForGems", ad.price, ad.count));
  EXPECT_EQ(Stat("ads"), 0);
  EXPECT_EQ(Stat("gems"), 0);
  EXPECT_TRUE(screen->active);  // still open
  EXPECT_TRUE(Logged("No ads available"));
}

TEST_F(ShopTest, BuyingAnItemEquipsItCountsItAndClosesTheShop) {
  StatSet("gems", 40);
  Shop* shop = w.create<Shop>(600, -1200);
  // No stock was built for this shop: the purchase works from the id and price passed in and
  // doesn't need the item to be in the inventory. The count is left to its default.
  EXPECT_TRUE(ShopItemPurchase(*shop, "wpnUzi", Price(20, "gems")));
  EXPECT_EQ(Stat("gems"), 20);
  EXPECT_EQ(Stat("purchases"), 1);
  EXPECT_EQ(p->wpnItem, "wpnUzi");
  // Closing takes the activation radius to 0 as well as clearing the active flag.
  EXPECT_EQ(shop->actRadius, 0);
  EXPECT_FALSE(shop->active);
}

TEST_F(ShopTest, AReRollOffersWhatWasNotShownAndKeepsTheStockWhenNothingElseIsLeft) {
  Shop* shop = w.create<Shop>(600, -1200);
  ShopInventoryCreate(*shop, p);
  const std::vector<std::string> first = Stock(*shop);
  // No icon has been drawn in this test, so the list of shown ids, which the re-roll leaves out,
  // is filled by hand.
  shop->prevInventory = first;  // as the icons record what they showed
  SpecialItemPurchase(*shop, std::string("invReload"));
  EXPECT_EQ(shop->specialPurchases, 1);
  EXPECT_EQ(shop->specialCooldown, 180);
  for (const std::string& id : Stock(*shop)) EXPECT_EQ(std::count(first.begin(), first.end(), id), 0) << id;

  // The one candidate shown already: the re-roll keeps the stock just shown rather than an empty shop.
  PropSet(p, PROP_ARMOR, 1);
  // With a hat on and a tool held, only the maximum-health drink is left as a candidate, so
  // leaving out what was shown would leave nothing to sell.
  p->workItem = "bat";
  Shop* lone = w.create<Shop>(600, -1200);
  ShopInventoryCreate(*lone, p);
  ASSERT_EQ(Stock(*lone), std::vector<std::string>{"itemMaxHealth"});
  lone->prevInventory = Stock(*lone);
  SpecialItemPurchase(*lone, std::string("invReload"));
  EXPECT_TRUE(lone->alive());
  EXPECT_EQ(Stock(*lone), std::vector<std::string>{"itemMaxHealth"});
}

// The sprites one shop draws in a frame, by name, with their x scales.
struct ShopSprites {
  std::vector<std::string> names;
  std::vector<double> xscales;
  // Matches the whole name, so asking for the open eyes doesn't match the closed ones, whose name
  // merely begins the same way.
  bool has(const std::string& name) const { return std::find(names.begin(), names.end(), name) != names.end(); }
};
ShopSprites SpritesOf(World& w, Shop& shop) {
  // The list is emptied and the shop drawn directly, so the commands read below are this shop's
  // alone and no other object's sprites mix in.
  w.draw.Reset();
  shop.Draw();
  ShopSprites out;
  for (const auto& c : w.draw.commands())
    if (c.type == DrawCmd::Sprite) {
      // The lookup can give null for an unknown sprite; "?" then keeps the names and scales the
      // same length, so one index fits both.
      const SpriteInfo* info = w.sprites.Get(c.id);
      out.names.push_back(info ? info->name : "?");
      out.xscales.push_back(c.f[3]);
    }
  return out;
}

// Draws the shop without stepping it, so the facing and the blink must both advance in Draw.
// Facing is read from the sign of the body's x scale: positive with the player on the left,
// negative on the right.
TEST_F(ShopTest, TheMerchantFacesThePlayerAndItsBlinkWaitsForThePlayerToCome) {
  Shop* shop = w.create<Shop>(600, -1200);
  ObjectSyncDrawn(*shop);
  p->x = 300;
  ShopSprites d = SpritesOf(w, *shop);
  // The order matters, since later sprites cover earlier ones and the checks below use positions:
  // 0 is the merchant's body and 3 the stall.
  EXPECT_EQ(d.names, (std::vector<std::string>{"sprite_shop_merchant_body", "sprite_shop_merchant_head",
                                               "sprite_shop_merchant_eyes", "sprite_shop", "sprite_shop_neon_sign"}));
  EXPECT_GT(d.xscales[0], 0);
  p->x = 900;
  d = SpritesOf(w, *shop);
  EXPECT_LT(d.xscales[0], 0) << "turned to the player on its right";
  EXPECT_GT(d.xscales[3], 0) << "the stall is not mirrored";

  shop->Blink();
  // As long as the player isn't in the zone the blink stays at its start, with eyes closed and
  // neon off, however many frames are drawn.
  for (int frame = 0; frame < 30; frame++) {
    d = SpritesOf(w, *shop);
    ASSERT_TRUE(d.has("sprite_shop_merchant_eyes_closed")) << "frame " << frame;
    ASSERT_FALSE(d.has("sprite_shop_neon_sign")) << "frame " << frame;
  }
  shop->playerInZone = true;
  const double changes = shop->blinkCount;
  // The number of changes must be odd: starting from closed, one change or three end with the eyes
  // open, while two would end with them closed.
  ASSERT_TRUE(changes == 1 || changes == 3);
  int seen = 0;
  // The loop above ended on a closed frame, so counting starts from closed and the first opening
  // counts as a change.
  bool closed = true;
  for (int frame = 0; frame < 40; frame++) {
    d = SpritesOf(w, *shop);
    const bool nowClosed = d.has("sprite_shop_merchant_eyes_closed");
    if (nowClosed != closed) seen++;
    closed = nowClosed;
  }
  EXPECT_EQ(seen, changes);
  EXPECT_FALSE(closed) << "a blink ends with the eyes open";
  EXPECT_TRUE(d.has("sprite_shop_neon_sign")) << "and the neon lit";
}

// Positions are compared in units of the full spacing, so -2 means two spacings to the left. A
// single icon stands on the left; with two or more, the first goes to the right and the others to
// the left. The advert screen's icon stays level with it on the right.
TEST_F(ShopTest, TheIconsStandInARowBesideTheShopTheAdvertScreensLevelOnItsRight) {
  struct Case {
    const char* what;
    bool advertScreen;
    int icons;
    std::vector<double> sides;  // each icon's x from the shop, in full spacings
    double above;               // its height above the shop
  } cases[] = {
      {"one", false, 1, {-1}, 96},
      {"two", false, 2, {1, -1}, 96},
      {"three", false, 3, {1, -1, -2}, 96},
      {"the advert screen's one", true, 1, {1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameClear();
    Shop* shop = c.advertScreen ? static_cast<Shop*>(w.create<Adtm>(600, -1600)) : w.create<Shop>(600, -1600);
    for (const char* id : {"wpnUzi", "wpnRifle", "wpnRailgun"})
      if (int(shop->inventory.size()) < c.icons) shop->inventory.emplace_back(ItemById(id), Price(10, "gems"));
    ShopItemsCreate(*shop, p);
    shop->playerInZone = true;
    // Setting the offset to its maximum skips the spreading, so a single step puts the icons in
    // their final places.
    shop->itemOffset = shop->itemOffsetMax;
    shop->Step();
    ASSERT_EQ(shop->items.size(), size_t(c.icons));
    for (size_t i = 0; i < shop->items.size(); i++) {
      const ShopItem* icon = w.get<ShopItem>(shop->items[i]);
      ASSERT_NE(icon, nullptr);
      EXPECT_DOUBLE_EQ((icon->x - shop->x) / shop->itemOffsetMax, c.sides[i]) << "icon " << i;
      // Upward is towards smaller y: with the shop at -1600, an icon 96 above it stands at -1696.
      EXPECT_DOUBLE_EQ(shop->y - icon->y, c.above) << "icon " << i;
    }
  }
}

TEST_F(ShopTest, TheCashMachineAndTheAdvertScreenLightTheirScreensWithThePlayerNear) {
  Atm* atm = w.create<Atm>(600, -1200);
  Adtm* screen = w.create<Adtm>(600, -1600);
  for (Shop* s : {static_cast<Shop*>(atm), static_cast<Shop*>(screen)}) ObjectSyncDrawn(*s);
  EXPECT_EQ(SpritesOf(w, *atm).names, std::vector<std::string>{"sprite_atm"});
  EXPECT_EQ(SpritesOf(w, *screen).names, std::vector<std::string>{"sprite_tv"});
  atm->playerInZone = screen->playerInZone = true;
  EXPECT_EQ(SpritesOf(w, *atm).names, (std::vector<std::string>{"sprite_atm", "sprite_atm_screen_1"}));
  EXPECT_EQ(SpritesOf(w, *screen).names, (std::vector<std::string>{"sprite_tv", "sprite_tv_screen_ad"}));
  // A screen that can't be used stays dark even with the player still in its zone.
  screen->canBeUsed = false;
  EXPECT_EQ(SpritesOf(w, *screen).names, std::vector<std::string>{"sprite_tv"});
  // The thanks picture needs neither the player near nor a usable screen, as both are off here.
  screen->showThanks = true;
  screen->playerInZone = false;
  EXPECT_EQ(SpritesOf(w, *screen).names, (std::vector<std::string>{"sprite_tv", "sprite_tv_screen_thanks"}));
}

// The player bound to a merchant whose stock is one hat: its icon, and the head put on it.
// The texts one icon draws in a frame, each once (an outline draws its text in several copies).
std::vector<std::string> TextsOf(World& w, ShopItem& icon) {
  w.draw.Reset();
  icon.Draw();
  std::vector<std::string> texts;
  // A text is dropped only if it equals the one just before it. That merges the copies of an
  // outline, while the count and the price remain separate entries.
  for (const auto& c : w.draw.commands())
    if (c.type == DrawCmd::Text && (texts.empty() || texts.back() != w.draw.text(c))) texts.emplace_back(w.draw.text(c));
  return texts;
}

// The count is shown only when it's above one, and the price only at full size. A locked button
// shows its percentage and the name of its statistic instead.
TEST_F(ShopTest, AnIconShowsItsCountAndPriceOnceGrownAndALockedButtonItsProgress) {
  Shop* shop = w.create<Shop>(600, -1200);
  ASSERT_NE(shop, nullptr);
  const auto wrench = ItemById("wrench");
  ASSERT_TRUE(wrench);
  struct Case {
    const char* what;
    double count, scale;
    std::vector<std::string> texts;
  } cases[] = {
      {"a single unit at full size: the price alone", 1, 1, {"10"}},
      {"six units at full size: the count and the price", 6, 1, {"x6", "10"}},
      {"still growing in: the count without the price", 6, 0.5, {"x6"}},
  };
  for (const Case& c : cases) {
    ShopItem* icon = ShopItemCreate(*shop, wrench, Price(10, "gems"), c.count);
    ASSERT_NE(icon, nullptr);
    // The scale and its target are set to the same value, so in the half-size case the price is
    // held back by the size itself and not by a gap between the two.
    icon->scale = icon->finalScale = c.scale;
    EXPECT_EQ(TextsOf(w, *icon), c.texts) << c.what;
  }

  ItemList locked = ItemsByTypeLocked("weapon");
  // A weapon unlocked by buying is passed over, because the expected text is built from a lock
  // that counts progress on a statistic.
  auto byStat = std::find_if(locked.begin(), locked.end(),
                             [](const auto& r) { return r->lock && r->lock->type != LOCK_BOUGHT; });
  ASSERT_NE(byStat, locked.end());
  ShopItem* button = ItemButtonCreate(*byStat, 300, 300);
  ASSERT_NE(button, nullptr);
  button->secret = button->locked = true;
  button->scale = button->finalScale = 1;
  // The cast cuts the percentage to a whole number, so 37.9 would read as 37%.
  const std::vector<std::string> progress = {std::to_string(int((*byStat)->lock->proc)) + "%",
                                             string_upper((*byStat)->lock->key)};
  EXPECT_EQ(TextsOf(w, *button), progress);
  // Takes the item's id, not the button. The button can still be drawn afterwards; it just has no
  // progress text left.
  ShopItemsFree((*byStat)->ID);  // unlocked while shown: the progress goes at once
  EXPECT_TRUE(TextsOf(w, *button).empty());
}

class HoldToBuyTest : public ShopTest {
 protected:
  // Marking the inventory as created before the entry makes the icons come from the one hat put in
  // here instead of a stock drawn from the candidates. The asserts stop a test early if the icon
  // or the head is missing.
  void SetUp() override {
    ShopTest::SetUp();
    shop = w.create<Shop>(600, -1200);
    shop->inventory.emplace_back(ItemById("hatCowboy"), Price(15, "gems"));
    shop->inventoryCreated = true;
    shop->playerInZone = true;
    PlayerEntersShopZone(*p, *shop);
    ASSERT_EQ(shop->items.size(), 1u);
    icon = w.get<ShopItem>(shop->items[0]);
    // These 30 steps also count towards the re-roll icon's cooldown, which a test below relies on.
    for (int i = 0; i < 30; i++) shop->Step();  // the row spreads out
    head = w.get<Hitbox>(p->hitbox);
    ASSERT_TRUE(head && icon);
  }
  // Moves only the head's hitbox, to where the icon is now; 1000 to the side is far enough to lose
  // the focus.
  void HeadOnIcon(bool on) {
    head->x = on ? icon->x : icon->x + 1000;
    head->y = icon->y;
  }
  Shop* shop = nullptr;
  ShopItem* icon = nullptr;
  Hitbox* head = nullptr;
};

// The first 40 frames and the later 59 add up to 99, so a count that outlived the single frame
// away would have bought the hat too soon. The sixtieth unbroken frame buys it and leaves 20 - 15
// = 5 gems.
TEST_F(HoldToBuyTest, SixtyFramesOnAnAffordableIconBuyItAndLeavingStartsTheCountAgain) {
  StatSet("gems", 20);
  HeadOnIcon(true);
  for (int i = 0; i < 40; i++) shop->Step();
  HeadOnIcon(false);
  shop->Step();
  EXPECT_EQ(icon->focusTime, 0);
  HeadOnIcon(true);
  for (int i = 0; i < 59; i++) shop->Step();
  EXPECT_EQ(Stat("purchases"), 0);
  EXPECT_TRUE(icon->focused);
  shop->Step();
  EXPECT_EQ(Stat("purchases"), 1);
  EXPECT_EQ(Stat("gems"), 5);
  EXPECT_EQ(p->hat, ItemById("hatCowboy"));
  EXPECT_FALSE(shop->active);
  shop->Step();
  EXPECT_FALSE(icon->focused);  // a closed shop's icons take no focus
}

// The hat costs 15, so 20 gems make the held item reach out and 14 make it draw back. Its
// direction moves 5 a frame, so even -100 is reached after 20 of the 33 frames, and 33 stay short
// of the 60 that would buy the hat.
TEST_F(HoldToBuyTest, TheHeldItemReachesForWhatItCanPayForAndShrinksFromWhatItCannot) {
  struct Case {
    double gems, dirOff, lenOff;
    int eyes;
  } cases[] = {{20, -25, 80, EYES_PURCHASE}, {14, -100, 40, EYES_INTRO}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gems);
    StatSet("gems", c.gems);
    Weapon* held = w.get<Weapon>(p->weapon);
    ASSERT_NE(held, nullptr);
    // Both offsets start from 0 in each case, or the check after three frames would see what the
    // case before left.
    held->pinDirOff = held->pinLenOff = 0;
    HeadOnIcon(true);
    for (int i = 0; i < 3; i++) shop->Step();
    // Three frames at 5 make -15; neither target, -25 nor -100, has been reached by then, so the
    // larger value is -15 in both cases.
    EXPECT_EQ(held->pinDirOff, std::max(c.dirOff, -15.0)) << "5 a frame";
    for (int i = 0; i < 30; i++) shop->Step();
    EXPECT_EQ(held->pinDirOff, c.dirOff);
    EXPECT_EQ(held->pinLenOff, c.lenOff);
    EXPECT_EQ(p->emotion.eyes, CharGetEyes(*p, c.eyes));
    // One step away from the icon ends the focus, so the next case doesn't carry on this one's
    // hold count.
    HeadOnIcon(false);
    shop->Step();
  }
}

TEST_F(HoldToBuyTest, AnUnaffordableIconIsNeverBought) {
  StatSet("gems", 14);
  HeadOnIcon(true);
  // Five times the hold that buys an affordable icon.
  for (int i = 0; i < 300; i++) shop->Step();
  EXPECT_EQ(Stat("purchases"), 0);
  EXPECT_FALSE(icon->affordable);
  EXPECT_TRUE(shop->active);
}

TEST_F(HoldToBuyTest, TheReRollIconCostsACardWithoutAnAdvertAndWaitsOutItsCooldown) {
  auto* reRoll = w.get<ShopItem>(shop->specialItem);
  ASSERT_TRUE(reRoll);
  EXPECT_EQ(reRoll->price->key, "currency");
  EXPECT_EQ(shop->specialCooldown, 30);  // 60 from its showing, 30 of them run above
  TotalStatSet("currency", 1);
  head->x = reRoll->x;
  head->y = reRoll->y;
  int frames = 0;
  // Stops at the first purchase, so the frame count is the exact wait; the limit of 400 ends the
  // test if the purchase never comes.
  while (shop->specialPurchases == 0 && frames < 400) {
    shop->Step();
    // The head follows the icon if it moves, and stays where it is once the icon is gone.
    head->x = reRoll->alive() ? reRoll->x : head->x;
    frames++;
  }
  EXPECT_EQ(frames, 30 + 120);  // the cooldown, then -60 up to 60
  EXPECT_EQ(TotalStat("currency"), 0);
  EXPECT_EQ(shop->specialCooldown, 180);
  EXPECT_TRUE(shop->active);  // a re-roll keeps the shop open
}



// The same run on a phone, whose rewarded adverts are loaded once the simulated services have answered.
class AdvertShopTest : public ShopTest {
 protected:
  void SetUp() override {
    // The platform is chosen before the base set-up, so everything made there already runs as on a
    // phone.
    SetOsType(OsType::Android);
    ShopTest::SetUp();
    RunFrames(8 * platform.script.delayFrames);
    // A failure here ends the set-up and skips the test body, so the tests below can count on a
    // loaded advert.
    ASSERT_TRUE(AdsRewardedIsAvailable());
  }
};

TEST_F(AdvertShopTest, TheAdvertScreenPaysFifteenGemsOnceTheAdvertHasBeenWatched) {
  StatSet("gems", 0);
  StatSet("ads", 0);
  Adtm* screen = w.create<Adtm>(600, -1600);
  PlayerEntersShopZone(*p, *screen);
  ASSERT_EQ(screen->items.size(), 1u);
  const ShopItem* icon = w.get<ShopItem>(screen->items[0]);
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->isAvailable);
  EXPECT_EQ(icon->count, 15);
  const IventoryItem ad = screen->inventory[0];
  EXPECT_TRUE(ShopItemPurchase(*screen, "adForGems", ad.price, ad.count));
  EXPECT_EQ(Stat("ads"), 0) << "paid and counted back as the advert showed";
  // The screen closes at the purchase, before the reward: the gems are checked only after the
  // frames below.
  EXPECT_FALSE(screen->active);
  // Waits for the simulated answer, the length of the video and three frames more before looking
  // for the reward.
  RunFrames(platform.script.delayFrames + platform.script.videoFrames + 3);
  EXPECT_EQ(Stat("gems"), 15);
  EXPECT_TRUE(screen->showThanks);
}

TEST_F(AdvertShopTest, TheFirstReRollCostsAnAdvertTheSecondACardAndThereIsNoThird) {
  Shop* shop = w.create<Shop>(600, -1600);
  PlayerEntersShopZone(*p, *shop);
  // Looks the icon up again on each call, since a re-roll can replace or remove it, and gives
  // "none" when the handle no longer leads to one.
  const auto reRollPrice = [&]() -> std::string {
    const ShopItem* icon = w.get<ShopItem>(shop->specialItem);
    return icon ? icon->price->key : "none";
  };
  EXPECT_EQ(reRollPrice(), "ads");
  SpecialItemPurchase(*shop, shop->specialItem);
  EXPECT_EQ(reRollPrice(), "currency") << "an advert is still loaded";
  SpecialItemPurchase(*shop, shop->specialItem);
  EXPECT_EQ(reRollPrice(), "none");
  PlayerEntersShopZone(*p, *shop);
  EXPECT_EQ(reRollPrice(), "none") << "not on a later entry either";
}

}  // namespace
