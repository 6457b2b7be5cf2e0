/*
 * Runs the merchant's stall, the card exchange and the advert screen, from the player's approach
 * to the purchase. PlayerEntersShopZone fills the inventory once through invCallback and has
 * ShopItemsCreate turn it into icons; Shop::Step then places them, times how long the head stays
 * on one and calls ShopItemPurchase, which charges and delivers. A re-roll passes through
 * SpecialItemPurchase to ShopInventoryReload, which relies on prevInventory to offer something
 * else. Making stock can destroy the shop, so its handle is kept and checked before the shop is
 * touched again.
 */
#include "gameplay/items/shops.h"

#include <algorithm>
#include <cmath>

#include "engine/collision.h"
#include "engine/draw.h"
#include "engine/math.h"
#include "engine/sprites.h"
#include "engine/world.h"
#include "foundation/ads.h"
#include "foundation/config.h"
#include "foundation/easing.h"
#include "foundation/files.h"
#include "foundation/helpers.h"
#include "foundation/mixer.h"
#include "foundation/settings.h"
#include "foundation/sounds.h"
#include "foundation/stats.h"
#include "gameplay/collision/hitbox.h"
#include "gameplay/effects/particles.h"
#include "gameplay/items/item_catalogue.h"
#include "gameplay/items/item_records.h"
#include "gameplay/items/properties.h"
#include "gameplay/items/shop_item.h"
#include "gameplay/player/faces.h"
#include "gameplay/player/held_items.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/run/time_scale.h"
#include "gameplay/world/action_zones.h"
#include "gameplay/world/knockback.h"
#include "gameplay/world/worm.h"

namespace {

constexpr double kEditorGems = 50;          // given at every entry while testing a set
constexpr int kGreetingDelay = 30;          // frames
constexpr double kWormPause = 30, kWormStopFrames = 300;
constexpr double kClosedFor = 60;           // frames from a purchase to the shop's removal
constexpr double kPurchaseFace = 180;       // frames

constexpr double kIconLerp = 0.1;         // of the way to the icons' spacing, a frame
constexpr double kReRollCooldown = 180;   // frames after a re-roll
constexpr double kBlinkAfter = 180;       // frames in its state before it may blink again
// While the head is on an icon: the player's face (frames), and the held item's hang offsets it eases
// toward (degrees and pixels, 5 a frame), for an icon it can pay for and for one it cannot.
constexpr double kFocusFace = 5;
constexpr double kReachDir = -25, kReachLen = 80, kShyDir = -100, kShyLen = 40, kReachEase = 5;

// The merchant stands up and to the right of the stall's middle, behind its counter; the jets fire from
// under the counter's two ends.
constexpr double kMerchantDist = 120, kMerchantDir = 55;
constexpr double kJet1Dist = 150, kJet1Dir = 215, kJet2Dist = 210, kJet2Dir = 335;
constexpr double kAtmScreenDist = 80, kAtmScreenDir = 70;

const char* const kTools[] = {"pickaxe", "chainsaw", "bat", "lightsaber", "stick"};

bool Listed(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

void Shop::Create() {
  Object::Create();
  ID = "shop";
  isShop = true;
  isSolid = false;
  isStatic = true;
  scaleTarget = 1;
  sprite_index = sprite_find("sprite_shop");
  // The player binds within 512 and counts gems in its hands; it counts as near within 768.
  ActSetup(*this, "idle", 512, "idle", "itemGemHands", 512);
  zoneExpansion = 256;
  invCallback = ShopInventoryCreate;
  enterCallback = PlayerEntersShopZone;
  StateSetup("idle");
  squishScale = 0.05;
  // ShopInventoryCreate takes one back when the merchant turns out to have nothing to sell.
  if (CountsAsShop()) the<Game>().shopsSpawned += 1;
}

void Shop::Destroy() {
  // The icons are separate world objects, so they go on every path, before the early return that
  // skips the sound and smoke.
  ShopItemsClear(*this);
  if (clearing || despawning) return;
  SoundPlay(sound_shop_close);
  PartCircle(PartLayer::back, x, y - 128, PART_SMOKE, 7, 30);
}

void Shop::Step() {
  const bool open = playerInZone && active;
  scaleTarget = open ? 1 : 0.9;
  // Closes a tenth of the remaining gap each frame: 100 px left becomes 90, then 81. The icons
  // slide out when the shop opens and back behind it when it closes.
  itemOffset += ((open ? itemOffsetMax : 0) - itemOffset) * kIconLerp;
  scale = Reach(scale, scaleTarget, 0.05);
  const Config* cfg = world().single<Config>();
  squish = std::fabs(cfg ? cfg->sin005 : 0);  // it breathes

  const int n = int(items.size()), half = n / 2;
  Player* player = PlayerGet();
  const Hitbox* head = player ? world().get<Hitbox>(player->hitbox) : nullptr;
  const std::vector<Handle> icons = items;  // a purchase may rebuild the list
  for (int i = 0; i < n; i++) {
    auto* icon = world().get<ShopItem>(icons[size_t(i)]);
    if (!icon) continue;
    // Slot numbers count down from half, and those at 0 or below are shifted by firstItemDir *
    // dir. When that product is -1, three icons get 1, -1, -2 and four get 2, 1, -1, -2, so none
    // stands over the shop's middle.
    double d = half - i;
    if (d <= 0) d += firstItemDir * dir;
    icon->x = x + itemOffset * d;
    icon->y = y - yOffset;
  }
  if (auto* reRoll = world().get<ShopItem>(specialItem)) {
    reRoll->x = x + 30 * dir;
    reRoll->y = y - itemOffset - 120;
  }
  std::vector<Handle> all = icons;
  if (specialItem != noone) all.push_back(specialItem);
  const Handle self = handle();
  for (Handle h : all) {
    auto* icon = world().get<ShopItem>(h);
    if (!icon) continue;
    const bool special = h == specialItem;
    // The re-roll cannot be bought while it cools down; held through the cooldown's end, it needs 120 frames.
    const bool cooling = special && specialCooldown > 0;
    // The count runs down whether or not the player is near, as long as the re-roll icon exists.
    if (cooling) specialCooldown -= 1;
    icon->hide = !playerInZone;
    icon->focused = !cooling && active && !icon->hide && head && Touches(*icon, *head);
    // An icon without a price counts as payable.
    icon->affordable = icon->price ? CanAffordPrice(*icon->price) : true;
    if (!icon->focused) {
      icon->depth = itemDepth + 1;
      icon->scaleBump = 0;
      // Leaving an icon resets its time, so the hold must be unbroken. The -60 matters only if the
      // head is already there on the first frame after the cooldown; otherwise that frame sets it
      // to 0.
      icon->focusTime = cooling ? -60 : 0;
      continue;
    }
    icon->depth = itemDepth;
    icon->scaleBump = 0.2;
    if (icon->isAvailable) icon->focusTime += 1;
    if (player) {
      // The face, and the held item reaching toward the icon: eagerly when it can be paid for, shyly when not.
      const bool can = icon->affordable;
      EmotionSet(*player, can ? EYES_PURCHASE : EYES_INTRO, can ? MOUTH_WINDUP : MOUTH_DEATH, kFocusFace);
      if (auto* held = world().get<Weapon>(player->weapon)) {
        held->pinDirOff = Reach(held->pinDirOff, can ? kReachDir : kShyDir, kReachEase);
        held->pinLenOff = Reach(held->pinLenOff, can ? kReachLen : kShyLen, kReachEase);
      }
    }
    // The time keeps growing while the price cannot be paid, so an icon held past buyTime is
    // bought on the first frame it becomes affordable.
    if (icon->focusTime >= icon->buyTime && icon->affordable) {
      icon->focusTime = 0;
      icon->scaleBump = 0.4;
      // Price, id and count are copied because the purchase may destroy the icon they come from. A
      // missing price becomes 0 gems.
      const Price price = icon->price.value_or(Price());
      const std::string id = icon->ID;
      const double count = icon->count;
      SoundPlay(sound_shop_icons);
      ShopItemPurchase(*this, id, price, count);  // may rebuild or remove the icons, or the shop
      // At most one purchase a frame; the remaining handles may already belong to destroyed icons.
      break;
    }
  }
  // The purchase above may have removed this shop, so its members are not read until the handle is
  // checked.
  if (!world().exists(self)) return;
  // Past the 180 frames each further frame has a 1 in 4 chance, as irandom(3) draws 0 to 3.
  if (stateTime > kBlinkAfter && world().random.irandom(3) == 0) {
    stateTime = 0;
    Blink();
  }
}

void Shop::Blink() {
  flash = true;
  blinkTimer = 4 + world().random.irandom(3);
  // Each count flips flash once, starting from true. Both choices are odd, so the blink ends with
  // the sign lit: 3 goes off, on, off, on.
  blinkCount = world().random.choose({1, 3, 3});
}

// Called from Draw, so the timers count draws. With the player out of the zone it returns at once
// and the blink freezes in its current state.
void Shop::NeonFlicker() {
  if (!playerInZone) return;
  if (blinkTimer > 0 && blinkCount > 0) {
    blinkTimer -= 1;
    if (blinkTimer <= 0) {
      flash = !flash;
      blinkTimer = 5 + world().random.irandom(3);
      blinkCount -= 1;
    }
  } else {
    flash = false;
  }
}

void Shop::Draw() {
  const Config* cfg = world().single<Config>();
  const double sway = cfg ? cfg->sin005 : 0;
  const Player* player = PlayerGet();
  const double facing = player && player->x > x ? -1 : 1;
  const double mx = x + lengthdir_x(kMerchantDist, kMerchantDir);
  const double my = y + lengthdir_y(kMerchantDist, kMerchantDir) - sway * 5;
  const double turn = image_angle + sway * 2;
  const char* eyes = flash ? "sprite_shop_merchant_eyes_closed" : "sprite_shop_merchant_eyes";
  // Taking the absolute scale leaves the mirroring to facing alone, so the merchant turns to the
  // player's side even when the stall itself is flipped.
  for (const char* layer : {"sprite_shop_merchant_body", "sprite_shop_merchant_head", eyes})
    draw_sprite_ext(sprite_find(layer), 0, mx, my, facing * std::fabs(image_xscale), image_yscale, turn, image_blend,
                    image_alpha);
  // Moves the shop's real y, so the icons, which Step places relative to it, bob along. The
  // merchant's position was worked out before this.
  y += sway * 0.5;  // the bob
  if (flash || (cfg && int64_t(cfg->step) % 3 == 0)) {
    jx1 = x + lengthdir_x(kJet1Dist, kJet1Dir + image_angle);
    jy1 = y + lengthdir_y(kJet1Dist, kJet1Dir + image_angle);
    jx2 = x + lengthdir_x(kJet2Dist, kJet2Dir + image_angle);
    jy2 = y + lengthdir_y(kJet2Dist, kJet2Dir + image_angle);
    Part(PART_JET_SMOKE, jx1, jy1, PartLayer::back);
    Part(PART_JET_SMOKE, jx2, jy2, PartLayer::back);
  }
  // The stall is drawn over the merchant and the sign over the stall. NeonFlicker runs between
  // them, so a flip of flash shows on the sign in this draw and on the merchant's eyes in the
  // next.
  draw_self(*this);
  NeonFlicker();
  if (!flash)
    draw_sprite_ext(sprite_find("sprite_shop_neon_sign"), 0, x, y, image_xscale, image_yscale, image_angle,
                    image_blend, image_alpha);
}

void Atm::Create() {
  // The base setup comes first, because the lines below replace its ID, stock callback and sprite.
  Shop::Create();
  ID = "atm";
  invCallback = AtmInventoryCreate;
  depth = 5;
  sprite_index = sprite_find("sprite_atm");
}

void Atm::Draw() {
  draw_self(*this);
  if (!playerInZone) return;
  // Scaling the distance and adding the shop's own angle keeps the screen fixed to the machine as
  // it squashes or tilts.
  const double d = kAtmScreenDist * image_yscale, a = kAtmScreenDir + image_angle;
  draw_sprite_ext(sprite_find("sprite_atm_screen_1"), 0, x + lengthdir_x(d, a), y + lengthdir_y(d, a), image_xscale,
                  image_yscale, image_angle, image_blend, image_alpha);
}

void Adtm::Draw() {
  draw_self(*this);
  const char* screen = showThanks                  ? "sprite_tv_screen_thanks"
                       : playerInZone && canBeUsed ? "sprite_tv_screen_ad"
                                                   : nullptr;
  if (screen)
    draw_sprite_ext(sprite_find(screen), 0, x, y, image_xscale, image_yscale, image_angle, image_blend, image_alpha);
}

void Adtm::Create() {
  Shop::Create();
  ID = "adtm";
  invCallback = AdInventoryCreate;
  firstItemDir = 1;  // its one icon beside it, level with it
  yOffset = 0;
  depth = -55;
  sprite_index = sprite_find("sprite_tv");
  // Replaces the setup made in Shop::Create, so that itemHandsDown is used here instead of
  // itemGemHands.
  ActSetup(*this, "idle", 512, "idle", "itemHandsDown", 512);
}

bool ShopShouldSpawn() {
  const Game& g = the<Game>();
  const double space = 5 + Mod(8);
  Log("Last shop spawn: " + LogText(g.lastShopSpawn));
  Log("Space: " + LogText(g.obstacleBlocks - space));
  Log("BLOCKS:" + LogText(g.obstacleBlocks));
  const bool firstDue = g.lastShopSpawn == 0 && g.obstacleBlocks > 3;
  // With Mod(8) at 0 the space is 5: after a shop at block 12 the next is due once the count
  // passes 17. The first shop needs only more than 3 blocks, and either way the player must have
  // more than 2 gems.
  const bool nextDue = g.obstacleBlocks - space > g.lastShopSpawn;
  return (firstDue || nextDue) && Stat(STAT_GEMS) > 2;
}

void PlayerEntersShopZone(Object& playerObj, Object& zone) {
  auto* shop = KindCast<Shop>(&zone);
  if (!shop) return;
  auto* player = KindCast<Player>(&playerObj);
  if (IsEditMode()) {
    StatChange(STAT_GEMS, kEditorGems);
    GameUpdateStrings();
  }
  // Read first: a merchant with nothing to sell removes itself while its stock is made, and greets all
  // the same.
  const bool firstVisit = !shop->playerVisited;
  const Handle self = shop->handle();
  shop->playerVisited = true;
  // The stock is made on the first entry only; later entries rebuild the icons from the same
  // inventory, so leaving and returning does not change the offer.
  if (!shop->inventoryCreated) {
    shop->inventoryCreated = true;
    ItemLocksCheck();
    if (shop->invCallback) shop->invCallback(*shop, player);
  }
  // A shop that removed itself above shows no icons.
  if (world().exists(self)) ShopItemsCreate(*shop, player);
  // Uses only the local flag, since the shop may be gone by now.
  if (firstVisit) SoundPlay(sound_shop_greeting, kGreetingDelay);
  world().with<Worm>([](Worm& w) { w.delay = kWormPause; });
  DangerSpdMod(0, kWormStopFrames);
}

std::vector<std::string> ShopGetAvailableItems(const Player* p) {
  std::vector<std::string> out;
  Random& r = world().random;
  // A hat is offered only to a player without armor, and just one, picked at random. irandom
  // includes its upper bound, hence size - 1, and the empty check keeps that from becoming -1.
  if (p && Prop(p, PROP_ARMOR) == 0) {
    const ItemList hats = ItemsByType("hat", true);
    if (!hats.empty()) out.push_back(hats[size_t(r.irandom(int(hats.size()) - 1))]->ID);
  }
  if (Mod(10) == 0) out.emplace_back("itemMaxHealth");
  if (p && p->workItem == "wrench") out.emplace_back(kTools[r.irandom(int(std::size(kTools)) - 1)]);
  if (p && Prop(p, PROP_HP) < Prop(p, PROP_MAX_HP)) out.emplace_back("itemHealth");
  // The guns are listed even without a player; only the starting exclusion of wpnBlaster then
  // applies, as there is no held gun to leave out.
  for (const auto& gun : ItemsByType("weapon", true))
    if (gun->ID != "wpnBlaster" && !(p && gun->ID == p->wpnItem)) out.push_back(gun->ID);
  Log("Available items to choose from: " + std::to_string(out.size()));
  nlohmann::json list = nlohmann::json::array();
  for (const auto& id : out) list.push_back(id);
  Log(list);
  return out;
}

void ShopInventoryCreate(Shop& shop, Player* player) {
  const std::vector<std::string> candidates = array_shuffle(ShopGetAvailableItems(player));
  // The floor at 0 comes before the cast, because converting a negative double to size_t is
  // undefined. With Mod(9) at 3 the shop shows up to 3 items, or 4 with the buff.
  const size_t limit = size_t(std::max(0.0, Mod(9) + (PlayerHasBuff(player, BUFF_SHOP_SLOT) ? 1 : 0)));
  for (const std::string& id : candidates) {
    if (shop.inventory.size() >= limit) break;
    // On a re-roll this holds the stock just shown, so those items are passed over; on the first
    // filling it is empty.
    if (Listed(shop.prevInventory, id)) continue;
    if (auto rec = ItemById(id)) shop.inventory.emplace_back(rec, Price(ItemGetPrice(*rec, player), "gems"));
  }
  // Tests the candidates, not the inventory: a re-roll whose candidates were all shown before
  // leaves the inventory empty but keeps the shop, and ShopInventoryReload handles that case.
  if (candidates.empty() && !IsEditMode()) {
    the<Game>().shopsSpawned -= 1;
    world().destroy(&shop);
  }
}

void AtmInventoryCreate(Shop& shop, Player*) {
  // One card buys 6 gems, while 10 gems buy one card. These prices are fixed and bypass
  // ItemGetPrice, so the discount buff does not touch them.
  if (auto buy = ItemById("atmBuy")) shop.inventory.emplace_back(buy, Price(1, "currency"), 6);
  if (auto sell = ItemById("atmSell")) shop.inventory.emplace_back(sell, Price(10, "gems"), 1);
}

void AdInventoryCreate(Shop& shop, Player*) {
  if (auto ad = ItemById("adForGems")) shop.inventory.emplace_back(ad, Price(1, "ads"), 15);
}

double ItemGetPrice(const ItemData& record, const Player* c) {
  // The surcharge is rounded before the discount. A price of 15 with Mod(6) at 0.5 gives 15 + 8 =
  // 23, and the discount makes it 11.
  double price = record.price + std::round(record.price * Mod(6));
  if (PlayerHasBuff(c, BUFF_DISCOUNT)) price = std::floor(price * 0.5);
  return price;
}

// The result tells whether cards were charged, not whether payment succeeded. Nothing here checks
// the balance, so CanAffordPrice has to be asked first. Cards come off the total statistic, other
// keys off the current one.
bool PayPrice(const Price& price) {
  if (price.key == "currency") {
    TotalStatChange(STAT_CURRENCY, -price.amt);
    return true;
  }
  StatChange(price.key, -price.amt);
  return false;
}

bool CanAffordPrice(const Price& price) {
  // Whether an advert can actually be shown is a separate matter, kept in the icon's isAvailable.
  if (price.key == "ads") return true;
  if (price.key == "currency") return price.amt <= TotalStat(STAT_CURRENCY);
  return price.amt <= Stat(price.key);
}

bool CanAffordGems(double amount) { return amount <= Stat(STAT_GEMS); }

// Expects the caller to have checked the price, as Shop::Step does. An unknown item returns false
// before anything is charged.
bool ShopItemPurchase(Shop& shop, const std::string& itemId, const Price& price, double count) {
  const std::shared_ptr<ItemData> rec = ItemById(itemId);
  if (!rec) return false;
  Player* player = PlayerGet();
  SoundPlay(sound_gem);
  // An advert is paid for only once it shows: the advert layer counts the "ads" statistic back then.
  const bool advert = price.key == "ads";
  if (!advert) PayPrice(price);
  if (rec->type == "special") {
    if (advert) {
      // Only hands the request to the advert layer; the re-roll itself is not run in this branch.
      if (!AdsShowRewarded(AdIntent{"adSpecial"})) return false;
      PayPrice(price);
    } else {
      SpecialItemPurchase(shop, itemId);
    }
  } else if (rec->type == "ads") {
    if (!AdsShowRewarded(AdIntent{"adGems", count})) {
      Log("No ads available");
      return false;
    }
    PayPrice(price);
  } else if (rec->type == "exchange") {
    StatInc(STAT_EXCHANGES);
    if (itemId == "atmBuy") {
      StatChange(STAT_GEMS, count);
    } else if (itemId == "atmSell") {
      TotalStatChange(STAT_CURRENCY, count);
      if (player) EquipById(*player, "atmSell");
    }
    // An exchange changes the lasting card total, and the save comes after both sides of the trade
    // are booked.
    GameSave();
  } else {
    StatInc(STAT_PURCHASES);
    if (player) {
      if (rec->type == "hat") EquipById(*player, "itemHandsDown");
      EquipById(*player, itemId);
    }
  }
  if (player) {
    EmotionSet(*player, EYES_PURCHASE, MOUTH_PICKUP, kPurchaseFace);
    PartCircle(PartLayer::front, player->x, player->y, PART_GEM, 5, 15);
  }
  // A re-roll may have destroyed the shop, so it is touched only for other types. Those close it
  // for good after one purchase, while a re-roll leaves it open.
  if (rec->type != "special") {
    shop.actRadius = 0;
    ObjectDestroy(shop, kClosedFor);
  }
  GameUpdateStrings();
  return true;
}

void ShopItemsCreate(Shop& shop, Player*) {
  shop.prevInventory.clear();
  ShopItemsClear(shop);
  for (const IventoryItem& e : shop.inventory) {
    if (ShopItem* icon = ShopItemCreate(shop, e.item, e.price, e.count)) shop.items.push_back(icon->handle());
    // Remembers what is on show, for the next ShopInventoryCreate to skip.
    shop.prevInventory.push_back(e.item->ID);
  }
  // Only the merchant itself re-rolls, twice at most.
  if (shop.object_name() == "Shop" && shop.specialPurchases < 2) {
    // The first re-roll costs an advert if one is loaded, otherwise a card; the second always
    // costs a card.
    const bool advert = shop.specialPurchases == 0 && AdsRewardedIsAvailable();
    if (ShopItem* icon = ShopItemCreate(shop, ItemById("invReload"), advert ? Price(1, "ads") : Price(1, "currency")))
      shop.specialItem = icon->handle();
  }
  SoundPlay(sound_shop_icons, 0, 0.7);
  shop.Blink();
}

void ShopItemsClear(Shop& shop) {
  shop.specialItem = noone;
  shop.items.clear();
  const Handle self = shop.handle();
  // Matching by shop handle also catches the re-roll icon, which is not in items.
  world().with<ShopItem>([self](ShopItem& icon) {
    if (icon.shop == self) world().destroy(&icon);
  });
}

void SpecialItemPurchase(Shop& shop, Handle special) {
  const auto* icon = world().get<ShopItem>(special);
  // If the icon is already gone, the purchase still counts as a re-roll.
  SpecialItemPurchase(shop, icon ? icon->ID : std::string("invReload"));
}

void SpecialItemPurchase(Shop& shop, const std::string& specialId) {
  // Counted before the reload, because ShopItemsCreate reads this number to price the next re-roll
  // or leave its icon out.
  shop.specialPurchases += 1;
  shop.specialCooldown = kReRollCooldown;
  if (specialId == "invReload") ShopInventoryReload(shop);
}

void ShopInventoryReload(Shop& shop) {
  ShopItemsClear(shop);
  // The inventory must be empty before the callback, which adds to it and compares its size with
  // the limit. The old stock is kept aside for the fallback below.
  std::vector<IventoryItem> shown = std::move(shop.inventory);
  shop.inventory.clear();
  const Handle self = shop.handle();
  if (shop.invCallback) shop.invCallback(shop, PlayerGet());
  if (!world().exists(self)) return;
  // Nothing new to offer: the stock just shown stays, rather than an empty shop.
  if (shop.inventory.empty()) shop.inventory = std::move(shown);
  ShopItemsCreate(shop, PlayerGet());
}
