#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/handle.h"
#include "gameplay/items/lock.h"
#include "interface/widgets.h"

struct ItemData;

// The item icon widget of shops and of the phone pages: its record in `value`, an optional price, and a
// silhouette while `secret`. A shop's icon floats over its shop; the shop decides its focus, whether it
// can be paid and its purchase after `buyTime` frames of the head on it.
// On the pages it is an item button: no circle, and while `secret` the price under it or, `locked` too,
// the lock's progress and statistic over it.
class ShopItem : public Element {
 public:
  void Create() override;
  void Step() override;
  void Draw() override;

  std::optional<Price> price;
  bool secret = false;      // drawn as a flat silhouette
  bool affordable = false;  // chooses the price's colours
  double scaleWiggle = 0;   // amplitude of the idle scale wobble
  double iconScale = 1;     // the item art's scale within the button

  Handle shop = noone;       // the shop it belongs to
  double count = 1;          // units it gives
  double focusTime = 0;      // frames the head has stayed on it
  double buyTime = 60;       // frames on it that buy it
  bool isAvailable = true;   // focus counts toward a purchase
  bool showPrice = true, drawCircle = true;
  int itemSprite = -1;       // the item's art
  double ox = 0, oy = 0;     // the art's pixel drawn at the icon's position
  double circleAngle = 0;    // the circle behind the art turns while it can be bought

 private:
  void DrawPrice() const;
  void DrawLockProgress() const;
};

class Shop;
// A shop icon of the record at the shop, with its price and units; an advert price can be bought only
// when an advert is loaded as the icon is made.
ShopItem* ShopItemCreate(Shop& shop, const std::shared_ptr<ItemData>& record, std::optional<Price> price,
                         double count = 1);

// Frees every item button showing the item: no price, neither locked nor secret, no callbacks.
void ShopItemsFree(const std::string& id);
// An item button for the record at (x, y), where its caller stands.
ShopItem* ItemButtonCreate(const std::shared_ptr<ItemData>& record, double x, double y);
