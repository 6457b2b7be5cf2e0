#include "interface/page_item_actions.h"

#include "engine/sprites.h"
#include "engine/world.h"
#include "foundation/ads.h"
#include "foundation/files.h"
#include "foundation/platform.h"
#include "gameplay/items/item_catalogue.h"
#include "gameplay/items/shop_item.h"
#include "gameplay/items/shops.h"
#include "interface/phone_interface.h"
#include "interface/snack_bar.h"

bool FrameShopItemClicked(Widget& button) {
  button.scaleBump = 0.2;
  auto* item = dynamic_cast<ShopItem*>(&button);
  const auto& record = button.value.record;
  // Without a price: an unlocked item, or one locked by a statistic.
  if (!item || !item->price || !record) return true;
  const Price price = *item->price;
  if (price.key == "ads") {
    // The item opens when the advert's reward arrives.
    if (!AdsShowRewarded(AdIntent{"adItemUnlock", record->ID})) {
      Snack("No ads available...");
      return false;
    }
  } else if (price.key == "currency") {
    if (CanAffordPrice(price) && PayPrice(price)) {
      ItemSetUnlocked(record->ID);
    } else {
      Snack("Can't afford this item.");
    }
  }
  return true;
}

bool FrameSubitemClicked(Widget& button) {
  World& w = world();
  const auto* e = dynamic_cast<const Element*>(&button);
  const int sprite = e ? e->sprite_index : -1;
  const bool leaderboards = sprite >= 0 && sprite == sprite_find("sprite_icon_leaderboards");
  const bool achievements = sprite >= 0 && sprite == sprite_find("sprite_icon_achievements");
  if (leaderboards || achievements) {
    button.scaleBump = 0.5;
    if (os_type() != OsType::Android) {
      Snack("Google Play Games is not available here.");
    } else if (leaderboards) {
      w.platform->GooglePlayServices_Leaderboard_ShowAll();
    } else {
      w.platform->GooglePlayServices_Achievements_Show();
    }
    return false;
  }
  // A teaser: the unlocked items next, then a fresh characters page. Once the run has started the screen
  // only waits to leave (turning it then would empty pages under a running game): the teaser only bumps.
  bool started = false;
  w.with<PhoneInterface>([&](PhoneInterface& p) { started = started || p.runStarted; });
  if (started) {
    button.scaleBump = button.actScaleBump;
    return true;
  }
  w.with<PhoneInterface>([&](PhoneInterface& p) {
    for (int type : {FRAME_ITEMS, FRAME_CHARACTERS})
      if (Frame* f = FrameCreate(type, nullptr, &p)) p.frames.push_back(f->handle());
  });
  MockupNextFrame();
  return true;
}
