#include "interface/char_select_item.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/to_int.h"
#include "engine/world.h"
#include "foundation/config.h"
#include "foundation/draw_helpers.h"
#include "foundation/easing.h"
#include "foundation/helpers.h"
#include "gameplay/effects/flash.h"
#include "gameplay/items/item_records.h"
#include "gameplay/player/faces.h"

namespace {

bool Locked(Widget& w) {
  if (auto* card = dynamic_cast<CharSelectItem*>(&w)) CharItemLocked(*card);
  return false;
}
}  // namespace

void CharSelectItem::Create() {
  Player::Create();
  isDummy = true;
  Object::ID = Widget::ID = "character";
  clickCallback = ButtonActivated;
  lockedCallback = Locked;
  interactive = true;
  Widget::isOn = false;
  canBeFocused = true;
  focused = true;
  Widget::locked = false;
  actScaleBump = 0;  // a card takes no tap bump
  width = 150;
  height = 320;
}

void CharSelectItem::EndStep() {
  Player::EndStep();
  Widget::left = x - width * 0.5 * scale;
  Widget::right = x + width * 0.5 * scale;
  Widget::top = y - height * 0.5 * scale;
  Widget::bottom = y + height * 0.5 * scale;
  // The tap block is counted twice a frame (the character's count and the card's own), so the 30 frames
  // its page sets while inactive last 15 once the page is active.
  Widget::ignoreFor = std::max(0, Widget::ignoreFor - 2);
}

void CharSelectItem::Draw() {
  const Config& cfg = the<Config>();
  const double pulse = std::fabs(cfg.sin01 * 0.05);
  indScale = Reach(indScale, Widget::isOn ? 1 : 0, 0.1);
  draw_sprite_ext(sprite_find("sprite_char_select_disc"), 0, x, y - 40, indScale + pulse, indScale + pulse, 0,
                  c_white, 0.5);

  Player::Draw();

  const ItemData* record = Widget::value.record.get();
  if (!Widget::locked || !record || !record->lock) return;
  const int tint = flashTimer > 0 ? flashCurrent : baseBlend;
  const DrawState before = world().drawState;
  draw_set_colour(tint == baseBlend ? kAmber : tint);  // amber while the card shows its own tint
  draw_set_halign(HAlign::Center);
  draw_set_valign(VAlign::Top);
  const Lock& lock = *record->lock;
  draw_text_outline_transformed(x, y + 100, std::to_string(to_int(lock.proc)) + "%", 2, kOutlineColour, 1);
  draw_text_outline_transformed(x, y + 145, string_upper(lock.key), 2, kOutlineColour, 0.6);
  world().drawState = before;
}
