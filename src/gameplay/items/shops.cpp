#include "gameplay/items/shops.h"

#include "engine/world.h"
#include "gameplay/items/lock.h"
#include "foundation/stats.h"
#include "gameplay/run/game.h"
#include "gameplay/run/time_scale.h"
#include "gameplay/world/action_zones.h"
#include "engine/sprites.h"

// Scaffold: replaced by the issue "Shops, cash machine and advert screen; shop icons and item buttons".
void Shop::Create() {
  Object::Create();
  ID = "shop";
  isShop = true;
  isSolid = false;
  isStatic = true;
  sprite_index = sprite_find("sprite_shop");
  // The player binds within 512 and counts gems in its hands; it counts as near within 768.
  ActSetup(*this, "idle", 512, "idle", "itemGemHands", 512);
  zoneExpansion = 256;
  if (CountsAsShop()) the<Game>().shopsSpawned += 1;
}

void Atm::Create() {
  Shop::Create();
  ID = "atm";
  depth = 5;
  sprite_index = sprite_find("sprite_atm");
}

void Adtm::Create() {
  Shop::Create();
  ID = "adtm";
  depth = -55;
  sprite_index = sprite_find("sprite_tv");
  ActSetup(*this, "idle", 512, "idle", "itemHandsDown", 512);
}

bool ShopShouldSpawn() {
  const Game& g = the<Game>();
  const bool firstDue = g.lastShopSpawn == 0 && g.obstacleBlocks > 3;
  const bool nextDue = g.obstacleBlocks - g.lastShopSpawn > 5 + Mod(8);
  return (firstDue || nextDue) && Stat("gems") > 2;
}

// Scaffold: replaced by the issue "Shops, cash machine and advert screen; shop icons and item buttons".
void SpecialItemPurchase(Shop&, Handle) {}

bool CanAffordPrice(const Price& price) {
  if (price.key == "ads") return true;
  if (price.key == "currency") return price.amt <= TotalStat("currency");
  return price.amt <= Stat(price.key);
}

bool PayPrice(const Price& price) {
  if (price.key == "currency") {
    TotalStatChange("currency", -price.amt);
    return true;
  }
  StatChange(price.key, -price.amt);
  return false;
}
