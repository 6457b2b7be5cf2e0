#include "interface/pages.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math.h"
#include "engine/world.h"
#include "foundation/achievements.h"
#include "foundation/camera.h"
#include "foundation/config.h"
#include "foundation/draw_helpers.h"
#include "foundation/helpers.h"
#include "foundation/settings.h"
#include "foundation/stats.h"
#include "gameplay/effects/flash.h"
#include "gameplay/items/item_catalogue.h"
#include "gameplay/items/shop_item.h"
#include "gameplay/player/faces.h"
#include "gameplay/player/held_items.h"
#include "interface/char_select_item.h"
#include "interface/page_item_actions.h"
#include "interface/phone_interface.h"
#include "interface/score_widget.h"

namespace {

constexpr int kLockedGrey = 8421504;  // the base tint of a locked character card
constexpr double kRowBlock = 30;      // frames a row widget refuses taps after its page becomes active
// The grid of the unlocked-items page: four columns 120 apart, rows 170 apart; buttons in the lowest 150
// units of the view cannot be tapped.
constexpr int kGridColumns = 4;
constexpr double kGridPitch = 120, kGridRowPitch = 170, kGridDeadBand = 150;
constexpr double kScrollTop = -150;    // the highest scroll target: the first row 150 above the centre
constexpr double kDragThreshold = 10;  // world units the pointer must move within one frame to scroll

// What a page lays out of one of its widgets: its instance, its tap state and its width. A character
// card is a character with a tap state, not an Element, so it is looked up on its own.
struct Placed {
  Instance* inst = nullptr;
  Widget* widget = nullptr;
  double width = 0;
};

Placed Resolve(Handle h) {
  Instance* i = world().get(h);
  if (auto* e = dynamic_cast<Element*>(i)) return {e, e, e->width};
  if (auto* c = dynamic_cast<CharSelectItem*>(i)) return {c, c, c->width};
  return {};
}

void Block(Widget& w, bool interactive) {
  w.interactive = interactive;
  if (!interactive) w.ignoreFor = int(kRowBlock);
}

void Text(double x, double y, const std::string& text, double scale) {
  const DrawState before = world().drawState;
  draw_set_colour(c_white);
  draw_set_halign(HAlign::Center);
  draw_set_valign(VAlign::Middle);
  draw_text_outline_transformed(x, y, text, 2, kOutlineColour, scale);
  world().drawState = before;
}

void SetupItems(Frame& f) {
  f.consumeInput = true;
  f.scrollable = true;
  ItemList list = ItemsByType("weapon");
  for (const char* type : {"meleeWeapon", "hat"}) {
    const ItemList more = ItemsByType(type);
    list.insert(list.end(), more.begin(), more.end());
  }
  for (const auto& record : list) {
    ShopItem* b = ItemButtonCreate(record, f.x, f.y);
    if (!b) continue;
    if (ItemIsLocked(*record)) {
      if (record->lock && record->lock->type == LOCK_BOUGHT) {
        b->price = Price(record->lock->value, record->lock->key);
      } else {
        b->locked = true;
      }
      b->lockedCallback = FrameShopItemClicked;
      b->secret = true;
    }
    b->clickCallback = FrameShopItemClicked;
    f.items.push_back(b->handle());
  }
}

void SetupScore(Frame& f) {
  World& w = world();
  f.yItems = 200;
  f.subSpace = 100;
  f.ySubs = 50;
  f.subScale = 1;
  f.subAngle = 0;
  f.subAngleWiggle = 0;
  f.xSubs = -200;
  if (ScoreWidget* s = w.create<ScoreWidget>(f.x, f.y)) {
    s->totalScore = Stat(STAT_SCORE);
    s->bestScore = BestStat(STAT_SCORE);
    // The game over has folded the run into the best already: equal means a new best or a tie.
    s->newBest = s->totalScore >= s->bestScore;
    if (w.platform->GooglePlayServices_IsAuthenticated())
      w.platform->GooglePlayServices_Leaderboard_SubmitScore(GpsLeaderboardId(), s->totalScore, "gameover");
    f.items.push_back(s->handle());
  }
  const struct {
    const char* sprite;
    double scaleTarget;
  } icons[] = {{"sprite_icon_achievements", 1}, {"sprite_icon_leaderboards", 1.2}};
  for (const auto& icon : icons) {
    Button* b = w.create<Button>(f.x, f.y);
    if (!b) continue;
    b->sprite_index = sprite_find(icon.sprite);
    b->isOn = true;
    b->scaleTarget = icon.scaleTarget;
    b->clickCallback = FrameSubitemClicked;
    f.subItems.push_back(b->handle());
  }
}

void SetupControls(Frame& f) {
  f.consumeInput = true;
  f.itemSpacing = 50;
  const double chosen = CfgNumber("stickType", 1);
  for (int type = 0; type < 3; type++) {
    ControlsSelect* card = world().create<ControlsSelect>(f.x, f.y);
    if (!card) continue;
    card->scale = 1;
    card->ID = "stickType";
    card->value.number = type;
    card->isOn = chosen == type;
    f.items.push_back(card->handle());
  }
}

void SetupCharacters(Frame& f) {
  f.yItems = -100;
  f.ySubs = 350;
  f.zoomLevel = 0.7;
  f.consumeInput = true;
  f.itemSpacing = 60;
  const nlohmann::json chosen = CfgGet("char-1", "pig");
  for (const auto& record : ItemsByType("char")) {
    // Out of sight until the page's first layout.
    CharSelectItem* card = world().create<CharSelectItem>(f.x, f.y + 99999);
    if (!card) continue;
    card->Widget::value.record = record;
    card->isOn = chosen == record->ID;
    card->locked = ItemIsLocked(*record);
    CharSet(*card, record->ID);
    if (card->isOn) EmotionSet(*card, EYES_PURCHASE, MOUTH_PICKUP, 0, true);
    if (card->locked) FlashSetup(*card, kLockedGrey);
    EquipById(*card, card->locked ? "itemLock" : "itemHandsDown");
    f.items.push_back(card->handle());
  }

  // Teasers: a random locked hat ahead of the locked guns in random order, the first two of them. The
  // records' own locked flags decide, so the presentation mode still shows teasers.
  const ItemList guns = array_shuffle(ItemsByTypeLocked("weapon"));
  const ItemList hats = array_shuffle(ItemsByTypeLocked("hat"));
  ItemList teasers;
  if (!hats.empty()) teasers.push_back(hats.front());
  teasers.insert(teasers.end(), guns.begin(), guns.end());
  if (teasers.size() > 2) teasers.resize(2);
  for (const auto& record : teasers) {
    ShopItem* b = ItemButtonCreate(record, f.x, f.y);
    if (!b) continue;
    b->clickCallback = FrameSubitemClicked;
    b->lockedCallback = FrameSubitemClicked;
    b->secret = true;
    b->locked = true;
    f.subItems.push_back(b->handle());
  }
}

// The drag: a press on the active page starts a touch; a movement of more than 10 units within one frame
// starts the scroll, which then moves the grid with the pointer; every release ends the touch.
void DragScroll(Frame& f) {
  World& w = world();
  f.justScrolled = false;
  const double py = mouse_y();
  if (w.input.ButtonPressed(0)) {
    f.touching = true;
    f.yTouchPrev = py;
  }
  if (w.input.ButtonDown(0) && f.touching) {
    const double d = py - f.yTouchPrev;
    if (!f.scrolling && std::fabs(d) > kDragThreshold) {
      f.scrolling = true;
      the<Config>().isScrolling = true;
    }
    if (f.scrolling) f.yScrollTarget += d;
    f.yTouchPrev = py;
  }
  if (w.input.ButtonReleased(0)) {
    f.scrolling = false;
    f.touching = false;
    f.justScrolled = true;
  }
}

void LayoutGrid(Frame& f) {
  const double viewBottom = world().view.y + world().view.h;
  const int n = int(f.items.size());
  for (int i = 0; i < n; i++) {
    auto* b = world().get<ShopItem>(f.items[size_t(i)]);
    if (!b) continue;
    b->x = f.x - kGridPitch * kGridColumns / 2 + kGridPitch / 2 + kGridPitch * (i % kGridColumns);
    b->y = f.y + f.yScrollOffset + kGridRowPitch * (i / kGridColumns);
    b->scaleWiggle = 0;
    b->scaleTarget = 0.65;
    b->iconScale = b->value.record && b->value.record->type == "hat" ? 0.8 : 1;
    const bool interactive = f.active && b->y < viewBottom - kGridDeadBand;
    b->canBeFocused = interactive;
    Block(*b, interactive);
  }
  f.itemBottom = FrameGridBottom(n);
}

void LayoutRow(Frame& f) {
  std::vector<Placed> row;
  double pitch = 0;
  for (Handle h : f.items) {
    const Placed p = Resolve(h);
    if (!p.inst) continue;
    row.push_back(p);
    pitch = std::max(pitch, p.width + f.itemSpacing);
  }
  const double n = double(row.size());
  for (size_t i = 0; i < row.size(); i++) {
    row[i].inst->x = f.x - pitch * n / 2 + pitch / 2 + pitch * double(i);
    row[i].inst->y = f.y + f.yItems;
    Block(*row[i].widget, f.active);
  }
}

void LayoutSubs(Frame& f) {
  const double m = double(f.subItems.size());
  const double angle = f.subAngle + the<Config>().stepSin005 * f.subAngleWiggle;
  for (size_t i = 0; i < f.subItems.size(); i++) {
    auto* e = world().get<Element>(f.subItems[i]);
    if (!e) continue;
    e->x = f.x - f.subSpace * m / 2 + f.subSpace / 2 + f.xSubs + double(i) * f.subSpace;
    e->y = f.y + f.ySubs;
    e->scale = f.subScale * e->scaleTarget;
    e->image_angle = angle;
  }
}

}  // namespace

void Frame::Create() {
  Element::Create();
  canBeFocused = false;
  active = false;
  depth = -50;
  width = 576;
  height = 1024;
  scale = 2;
  ty = y;
}

void Frame::Destroy() { FrameDisable(*this); }

void Frame::Step() {
  x = CameraCenter();
  y += (ty - y) * 0.1;
  yScrollOffset += (yScrollTarget - yScrollOffset) * 0.1;
  if (scrollable && active) DragScroll(*this);
  if (type == FRAME_ITEMS) {
    LayoutGrid(*this);
  } else if (type == FRAME_SCORE || type == FRAME_CONTROLS || type == FRAME_CHARACTERS) {
    LayoutRow(*this);
  }
  LayoutSubs(*this);
  yScrollTarget = clampd(yScrollTarget, itemBottom, kScrollTop);
}

void Frame::EndStep() {
  left = x - width * 0.5 * scale;
  right = x + width * 0.5 * scale;
  top = y - height * 0.5 * scale;
  bottom = y + height * 0.5 * scale;
}

void Frame::DrawEnd() {
  switch (type) {
    case FRAME_ITEMS:
      Text(x, y + yScrollOffset - 100, "UNLOCKED ITEMS\nWILL SPAWN IN SHOPS", 0.5);
      Text(x, y - itemBottom + yScrollOffset + 260, "MORE ITEMS COMING SOON!", 0.4);
      break;
    case FRAME_CHARACTERS:
      Text(x, y + yItems - 220, "CHARACTERS", 0.7);
      break;
    case FRAME_CONTROLS:
      world().draw.Rect(left, top, right, bottom, c_black, 0.75, false);
      Text(x, y - 150, "CONTROLS", 0.7);
      break;
    case FRAME_LOGO:
      draw_sprite_ext(sprite_find("sprite_logo_large"), 0, x, y, scale, scale, 0, c_white, 1);
      break;
    default:
      break;
  }
}

void FrameSetup(Frame& frame) {
  switch (frame.type) {
    case FRAME_ITEMS:
      SetupItems(frame);
      break;
    case FRAME_SCORE:
      SetupScore(frame);
      break;
    case FRAME_CONTROLS:
      SetupControls(frame);
      break;
    case FRAME_CHARACTERS:
      SetupCharacters(frame);
      break;
    default:
      break;
  }
}

void FrameDisable(Frame& page) {
  for (Handle h : page.items) world().destroy(h);
  for (Handle h : page.subItems) world().destroy(h);
  page.items.clear();
  page.subItems.clear();
}

void FrameShowScore() {
  world().with<PhoneInterface>([](PhoneInterface& p) { p.inputDelay = 15; });
}

double FrameGridBottom(int n) {
  // Fewer than two full rows leave nothing to scroll (and the rule below would divide by zero or turn the
  // range upside down).
  const int rows = n / kGridColumns;
  if (rows < 2) return kScrollTop;
  return -(double(n) / double(rows - 1)) * kGridRowPitch;
}
