#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/items/lock.h"
#include "gameplay/world/object.h"

struct ItemData;
class Player;

// One entry of a shop's stock: the record, its price, and the units it gives (gems for the cash machine's
// and the advert screen's entries, otherwise 1).
struct IventoryItem {
  IventoryItem(std::shared_ptr<ItemData> item_, Price price_, double count_ = 1)
      : item(std::move(item_)), price(std::move(price_)), count(count_) {}
  std::shared_ptr<ItemData> item;
  Price price;
  double count = 1;
};

// The merchant: a world object with an idle zone whose stock is built at the player's first entry. Every
// Shop and Atm made counts in Game.shopsSpawned; the advert screen does not.
// It blinks: now and then, and when it shows its icons, `flash` closes the merchant's eyes and turns the
// neon sign off for a few frames, once or three times in a row. (The blink keeps its counters apart from
// the hit flash every world object has.)
class Shop : public Object {
 public:
  void Create() override;
  void Destroy() override;  // its own only: what hangs on it is not released
  // The icon row, focus and the 60-frame hold that buys, the re-roll's cooldown, the blink's start.
  void Step() override;
  // The merchant behind its counter, facing the player; the bob, the jets, the stall and the neon sign.
  void Draw() override;
  virtual bool CountsAsShop() const { return true; }
  bool CharInteraction(Character&) override { return true; }  // its business is its own

  bool canBeUsed = true;
  bool adUsed = false;  // nothing reads it
  std::vector<IventoryItem> inventory;
  std::vector<std::string> prevInventory;  // the stock shown last, left out of a re-roll
  Handle specialItem = noone;              // the re-roll icon on offer
  double specialPurchases = 0;             // re-rolls bought here
  double specialCooldown = 60;             // frames in which the re-roll cannot be bought
  std::function<void(Shop&, Player*)> invCallback;  // builds the stock
  bool playerVisited = false, inventoryCreated = false;
  std::vector<Handle> items;  // the stock's icons
  double yOffset = 96;        // height of the icon row above the shop
  double itemOffset = 0, itemOffsetMax = 280;  // current and full spacing of the icons
  double firstItemDir = -1;   // side of the first icon past the middle
  double itemDepth = 5;       // a focused icon's depth; the others one behind
  bool flash = false;         // eyes closed, neon off
  double blinkTimer = 0;      // frames to the blink's next change
  double blinkCount = 0;      // changes still to come
  double jx1 = 0, jy1 = 0, jx2 = 0, jy2 = 0;  // where the two jets fire from

  // Starts a blink: 1 or 3 changes (3 twice as likely), the first after 4 to 7 frames.
  void Blink();

 protected:
  // One drawn frame of the blink while the player is in the zone; a blink begun outside it waits.
  void NeonFlicker();
};

class Atm : public Shop {
 public:
  void Create() override;
  void Draw() override;  // the machine; its screen lights while the player is near
  // Touched as any object is, not as a shop.
  bool CharInteraction(Character& c) override { return Object::CharInteraction(c); }
};

class Adtm : public Shop {
 public:
  void Create() override;
  bool CountsAsShop() const override { return false; }
  void Draw() override;  // the screen: thanks after a reward, else the advert on offer while the player is near
  bool CharInteraction(Character& c) override { return Object::CharInteraction(c); }  // as Atm
  bool showThanks = false;  // the reward has come: the screen thanks the player
};

// Whether a shop is due: none yet in this run after block 3, or more than 5 + Mod(8) blocks since the
// last, and only while the run holds more than 2 gems.
bool ShopShouldSpawn();

// The shops' entry routine: the stock at the first entry, the icons, the greeting at the first visit,
// and every worm stops for a while.
void PlayerEntersShopZone(Object& player, Object& shop);
// The merchant's candidates, in order: a hat when the player wears none, the maximum-health drink until
// one is taken, a tool while the player has only the wrench, a health drink when hurt, every unlocked gun
// but the blaster and the one held.
std::vector<std::string> ShopGetAvailableItems(const Player* player);
// The stocks: the merchant's (at most Mod(9) of its shuffled candidates, one more with the shop-slot buff,
// never what it showed last; with no candidate at all it removes itself), the cash machine's and the
// advert screen's.
void ShopInventoryCreate(Shop& shop, Player* player);
void AtmInventoryCreate(Shop& shop, Player* player);
void AdInventoryCreate(Shop& shop, Player* player);
// The gem price of an item for a character: the record's with the run's surcharge, halved (down) with the
// discount buff.
double ItemGetPrice(const ItemData& record, const Player* char_ = nullptr);

// Pays the price: cards from the lifetime count (true), anything else from the run's statistic of that name
// (false: no answer of its own).
bool PayPrice(const Price& price);
// Whether the price can be paid now; an advert price always can (the icon knows whether one is loaded).
bool CanAffordPrice(const Price& price);
bool CanAffordGems(double amount);
// Buys one stock entry by its item ID. An advert price is paid only once an advert shows; false when none
// can be shown. A re-roll keeps the shop open; anything else closes it (removed 60 frames later).
bool ShopItemPurchase(Shop& shop, const std::string& itemId, const Price& price, double count = 1);
// A bought re-roll; also the advert reward "adSpecial". A re-roll that would leave nothing to sell falls
// back to the stock just shown.
void SpecialItemPurchase(Shop& shop, Handle special);
void SpecialItemPurchase(Shop& shop, const std::string& specialId);
// The icons of the stock, and the merchant's re-roll icon (an advert the first time one is loaded, else a
// card; none after two). ShopItemsClear removes them.
void ShopItemsCreate(Shop& shop, Player* player);
void ShopItemsClear(Shop& shop);
// A new stock in place of the old.
void ShopInventoryReload(Shop& shop);
