#pragma once
#include <memory>
#include <optional>
#include <string>

#include "gameplay/items/lock.h"
#include "interface/widgets.h"

struct ItemData;

// The item icon widget of shops and of the phone pages: its record in `value`, an optional price, and a
// silhouette while `secret`.
// Scaffold: replaced by the issue "Shops, cash machine and advert screen; shop icons and item buttons"; it
// holds what the pages set and draws nothing yet.
class ShopItem : public Element {
 public:
  void Create() override;

  std::optional<Price> price;
  bool secret = false;      // drawn as a flat silhouette
  bool affordable = false;  // chooses the price's colours
  double scaleWiggle = 0;   // amplitude of the idle scale wobble
  double iconScale = 1;     // the item art's scale within the button
};

// Frees every item button showing the item: no price, neither locked nor secret, no callbacks.
void ShopItemsFree(const std::string& id);
// An item button for the record at (x, y), where its caller stands.
ShopItem* ItemButtonCreate(const std::shared_ptr<ItemData>& record, double x, double y);
