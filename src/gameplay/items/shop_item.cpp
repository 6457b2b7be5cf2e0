/*
 * Animates and draws an item icon and builds its two forms: one tied to a shop and one standing
 * alone as a button. For a shop's icon, Shop::Step writes position, focus, affordability and
 * hiding, and Step and Draw here turn these into size, colour and text. The secret flag picks the
 * layout: the price goes below the icon when it is set and above it otherwise.
 */
#include "gameplay/items/shop_item.h"

#include <string>

#include "engine/draw.h"
#include "engine/sprites.h"
#include "engine/text.h"
#include "engine/world.h"
#include "foundation/ads.h"
#include "foundation/config.h"
#include "foundation/draw_helpers.h"
#include "foundation/easing.h"
#include "foundation/helpers.h"
#include "gameplay/items/item_records.h"
#include "gameplay/items/shops.h"

namespace {

constexpr int kFocusGreen = 1876042, kFocusRed = 3490763, kUnavailableGrey = 8421504;
constexpr int kSilhouette = 12230169, kLockOutline = 5254422;

// The little currency picture beside a price, and its scale to sit at a gem's size.
struct PriceIcon {
  int sprite;
  double scale;
};
// Any key but "currency" gets the gem picture; DrawPrice deals with "ads" before it asks.
PriceIcon PriceIconOf(const std::string& key) {
  if (key == "currency") return {sprite_find("sprite_gem_card"), 0.45};
  return {sprite_find("sprite_ui_gems"), 1};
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

// The wobble is added to the stored scale itself, so the next frame's Reach starts from the
// wobbled size.
void ShopItem::Step() {
  // Grows in from nothing; hidden, it keeps its size as it slides behind its shop.
  scale = Reach(scale, hide ? 0.2 : scaleTarget + scaleBump, 0.1) + Sin01() * scaleWiggle;
  image_xscale = image_yscale = scale;
}

void ShopItem::Draw() {
  int colour = c_white;
  // Being unavailable outranks focus: such an icon stays grey and its circle does not turn, even
  // with the head on it.
  if (!isAvailable) {
    colour = kUnavailableGrey;
  } else if (focused) {
    colour = affordable ? kFocusGreen : kFocusRed;
    if (affordable) circleAngle -= 2;
  }
  if (!hide && drawCircle)
    draw_sprite_ext(sprite_find("sprite_controller_bg"), 0, x, y, scale, scale, circleAngle, colour, 1);
  if (itemSprite >= 0) {
    // The silhouette is the art tinted in one cyan: the renderer multiplies, so its dark outline stays.
    const double s = finalScale * iconScale;
    draw_sprite_origin_ext(itemSprite, 0, ox, oy, x, y, s, s, image_angle, secret ? kSilhouette : c_white, 1);
  }
  // The text calls below change font, alignment and colour; putting the saved state back at the
  // end keeps those settings from reaching whatever is drawn next.
  const DrawState before = world().drawState;
  draw_set_colour(c_white);
  if (showPrice && count > 1) {
    draw_set_font(font0);
    draw_set_halign(HAlign::Left);
    draw_set_valign(VAlign::Middle);
    draw_text_outline_transformed(x, y + 5, "x" + std::to_string(int(count)), 4, 6318488, 1.8);
  }
  if (price) DrawPrice();
  if (secret && locked) DrawLockProgress();
  world().drawState = before;
}

void ShopItem::DrawPrice() const {
  const bool ad = price->key == "ads";
  const int outline = affordable ? kFocusGreen : kFocusRed;
  const std::string amount = std::to_string(int(price->amt));
  draw_set_font(font_score);
  draw_set_valign(VAlign::Middle);
  if (secret) {
    // Under a page button: the icon and the amount side by side.
    const double py = y + 50 * finalScale;
    if (ad) {
      draw_sprite_ext(sprite_find("sprite_icon_ad"), 0, x - 10, py + 20, scale + Sin01() * 0.01,
                      scale + Sin01() * 0.01, 5, c_white, 1);
      return;
    }
    const PriceIcon icon = PriceIconOf(price->key);
    draw_sprite_ext(icon.sprite, 0, x - 15, py - 10, 0.8 * scale * icon.scale, 0.8 * scale * icon.scale, 5, c_white,
                    1);
    draw_set_halign(HAlign::Left);
    draw_text_outline_transformed(x + 5, py, amount, 4, outline, 1.1 * scale);
    return;
  }
  if (scale <= 0.6) return;  // the price shows once the icon has nearly grown in
  const double py = y - 120 * scale;
  if (ad) {
    draw_sprite_ext(sprite_find("sprite_icon_ad"), 0, x, py + 30, 1.2 * scale, 1.2 * scale, 5, c_white, 1);
    return;
  }
  const PriceIcon icon = PriceIconOf(price->key);
  draw_set_halign(HAlign::Center);
  // The centred amount is drawn at scale 1.2, so 0.6 of its width reaches its left edge; the icon
  // sits 30 px beyond that.
  draw_sprite_ext(icon.sprite, 0, x - string_width(amount) * 0.6 - 30, py - 10, 0.8 * icon.scale, 0.8 * icon.scale,
                  5, c_white, 1);
  draw_text_outline_transformed(x, py, amount, 4, outline, 1.2);
}

void ShopItem::DrawLockProgress() const {
  // Points into the record's own lock, so the percentage shown is the one LockIsActive last
  // stored; drawing does not refresh it. At 7 of 20 it reads 35%.
  const Lock* lock = value.record && value.record->lock ? &*value.record->lock : nullptr;
  if (!lock) return;
  draw_set_font(font0);
  draw_set_halign(HAlign::Center);
  draw_set_valign(VAlign::Top);
  draw_set_colour(kAmber);
  draw_text_outline_transformed(x, y, std::to_string(int(lock->proc)) + "%", 3, kLockOutline, finalScale, 0, 8);
  draw_text_outline_transformed(x, y + 45 * scale, string_upper(lock->key), 2, kLockOutline, 0.6 * finalScale, 0, 4);
}

ShopItem* ShopItemCreate(Shop& shop, const std::shared_ptr<ItemData>& record, std::optional<Price> price,
                         double count) {
  ShopItem* icon = world().create<ShopItem>(shop.x, shop.y);
  if (!icon || !record) return icon;
  // ShopItemsClear finds the icons to destroy by this handle.
  icon->shop = shop.handle();
  icon->ID = record->ID;
  icon->value.record = record;
  icon->itemSprite = sprite_find(record->freeSprite);
  icon->ox = sprite_get_xoffset(icon->itemSprite);
  icon->oy = sprite_get_yoffset(icon->itemSprite);
  icon->price = price;
  icon->count = count;
  // Checked once, as the icon is made. While this is false Shop::Step adds nothing to focusTime,
  // so the hold that buys never completes.
  if (price && price->key == "ads") icon->isAvailable = AdsRewardedIsAvailable();
  if (record->type == "hat") {
    // A hat drops the 45 degree tilt from Create, and pixel (130, 140) of its art sits on the
    // icon's position in place of the sprite's own origin.
    icon->image_angle = 0;
    icon->ox = 130;
    icon->oy = 140;
    icon->iconScale = 1.3;
  }
  return icon;
}

// Goes through the world's ShopItems, so an icon floating at a shop is changed too. Shop::Step
// takes a missing price as affordable and charges 0 gems.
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

// An item button: no circle, the art turned about its centre (a hat upright, about its brim).
ShopItem* ItemButtonCreate(const std::shared_ptr<ItemData>& record, double x, double y) {
  // Without a record the button still exists, but itemSprite stays -1 and Draw skips the art.
  ShopItem* b = world().create<ShopItem>(x, y);
  if (!b) return nullptr;
  b->value.record = record;
  b->drawCircle = false;
  if (record) {
    b->ID = record->ID;
    b->itemSprite = sprite_find(record->freeSprite);
    b->ox = sprite_get_width(b->itemSprite) / 2.0;
    b->oy = sprite_get_height(b->itemSprite) / 2.0;
    if (record->type == "hat") {
      b->image_angle = 0;
      b->ox = 130;
      b->oy = 140;
    }
  }
  return b;
}
