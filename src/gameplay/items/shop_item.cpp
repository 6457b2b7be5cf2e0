#include "gameplay/items/shop_item.h"

#include "engine/world.h"
#include "gameplay/items/item_records.h"

void ShopItem::Create() {
  Element::Create();
  clickCallback = nullptr;  // a plain icon does nothing when tapped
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
