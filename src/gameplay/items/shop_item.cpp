#include "gameplay/items/shop_item.h"

#include <string>

#include "engine/draw.h"
#include "engine/sprites.h"
#include "engine/world.h"
#include "foundation/ads.h"
#include "foundation/config.h"
#include "foundation/draw_helpers.h"
#include "foundation/easing.h"
#include "gameplay/items/item_records.h"
#include "gameplay/items/shops.h"

namespace {

constexpr int kFocusGreen = 1876042, kFocusRed = 3490763, kUnavailableGrey = 8421504;

double Sin01() {
  const Config* c = world().single<Config>();
  return c ? c->sin01 : 0;
}

}  // namespace

void ShopItem::Create() {
  Element::Create();
  clickCallback = nullptr;  // a plain icon does nothing when tapped
  width = height = 150;
  scale = 0;
  scaleWiggle = 0.05;
  image_angle = 45;
  mask_index = sprite_find("sprite_controller_indicator");
}

void ShopItem::Step() {
  // Grows in from nothing; hidden, it keeps its size as it slides behind its shop.
  scale = Reach(scale, hide ? 0.2 : scaleTarget + scaleBump, 0.1) + Sin01() * scaleWiggle;
  image_xscale = image_yscale = scale;
}

void ShopItem::Draw() {
  // Scaffold: the pages' item buttons draw nothing yet (the rest of the shops issue draws them).
  if (shop == noone) return;
  int colour = c_white;
  if (!isAvailable) {
    colour = kUnavailableGrey;
  } else if (focused) {
    colour = affordable ? kFocusGreen : kFocusRed;
    if (affordable) circleAngle -= 2;
  }
  if (!hide && drawCircle)
    draw_sprite_ext(sprite_find("sprite_controller_bg"), 0, x, y, scale, scale, circleAngle, colour, 1);
  if (itemSprite >= 0)
    draw_sprite_ext(itemSprite, 0, x, y, finalScale * iconScale, finalScale * iconScale, image_angle, c_white, 1);
  if (showPrice && count > 1) draw_text_outline_transformed(x, y + 5, "x" + std::to_string(int(count)), 4, 6318488, 1.8);
  if (price && !secret && scale > 0.6 && price->key != "ads") {
    draw_text_outline_transformed(x, y - 120 * scale, std::to_string(int(price->amt)), 4,
                                  affordable ? kFocusGreen : kFocusRed, 1.2);
  }
}

ShopItem* ShopItemCreate(Shop& shop, const std::shared_ptr<ItemData>& record, std::optional<Price> price,
                         double count) {
  ShopItem* icon = world().create<ShopItem>(shop.x, shop.y);
  if (!icon || !record) return icon;
  icon->shop = shop.handle();
  icon->ID = record->ID;
  icon->value.record = record;
  icon->itemSprite = sprite_find(record->freeSprite);
  icon->price = price;
  icon->count = count;
  if (price && price->key == "ads") icon->isAvailable = AdsRewardedIsAvailable();
  if (record->type == "hat") {
    icon->image_angle = 0;
    icon->iconScale = 1.3;
  }
  return icon;
}

void ShopItemsFree(const std::string& id) {
  world().with<ShopItem>([&](ShopItem& b) {
    if (!b.value.record || b.value.record->ID != id) return;
    b.price.reset();
    b.locked = false;
    b.secret = false;
    b.clickCallback = nullptr;
    b.lockedCallback = nullptr;
  });
}

// Scaffold: replaced by the issue "Shops, cash machine and advert screen; shop icons and item buttons"; the
// button carries its record and ID and is upright for a hat, tilted 45 degrees otherwise.
ShopItem* ItemButtonCreate(const std::shared_ptr<ItemData>& record, double x, double y) {
  ShopItem* b = world().create<ShopItem>(x, y);
  if (!b) return nullptr;
  b->value.record = record;
  if (record) {
    b->ID = record->ID;
    b->image_angle = record->type == "hat" ? 0 : 45;
  }
  return b;
}
