/*
 * Creates the kit's menu items, draws them and acts on their clicks. MenuItemAdd fills the common
 * fields and appends the item to its menu; the exec and nav variants then store a routine or a
 * builder in value. MenuItemClicked chooses by ID which of these to use, so ID and value have to
 * agree. EndStep copies the position into center and middle, which DrawEnd later uses to place
 * centred titles, icons and prices. Drawn costs and payment both read the same gem count.
 */
#include "interface/menu_items.h"

#include <algorithm>

#include "engine/world.h"
#include "foundation/draw_helpers.h"
#include "foundation/files.h"
#include "foundation/helpers.h"
#include "foundation/stats.h"
#include "gameplay/run/game.h"
#include "interface/menu_item_kinds.h"
#include "interface/chat_bubble.h"
#include "interface/snack_bar.h"

namespace {

constexpr int kLockedTitle = 10653344;  // greyish mauve, in every state
constexpr int kAffordable = 5754263;    // light green
constexpr int kTooDear = 6578158;       // coral red
constexpr int kProduct = 11700582;      // steel blue
constexpr int kPriceGreen = 32768, kPriceGrey = 8421504;

// Any number other than 0 and 2 centres.
HAlign HAlignOf(int a) { return a == 0 ? HAlign::Left : a == 2 ? HAlign::Right : HAlign::Center; }
VAlign VAlignOf(int a) { return a == 0 ? VAlign::Top : a == 2 ? VAlign::Bottom : VAlign::Middle; }

// A line of texts, each 10 after the width of the one before at scale s.
template <class T, class Text, class Colour>
void DrawLine(double x, double y, const std::vector<T>& entries, double s, Text text, Colour colour) {
  for (const T& e : entries) {
    const std::string t = string_upper(text(e));
    draw_set_colour(colour(e));
    draw_text_transformed(x, y, t, s, s, 0);
    // string_width measures the unscaled text, so it is multiplied by s, while the gap is not: a
    // width of 100 at scale 0.6 moves x by 60 + 10 = 70.
    x += string_width(t) * s + 10;
  }
}

}  // namespace

// Judges one cost by itself: with 50 gems, two costs of 30 each pass here, while Spend adds them
// to 60 and refuses. A resource other than gems is never affordable.
bool CanAfford(const Cost& cost) { return cost.resource == "gems" && cost.amount <= Stat(STAT_GEMS); }

bool Spend(const std::vector<Cost>& costs) {
  double gems = 0;
  for (const Cost& c : costs) {
    // A negative amount is refused because subtracting it would add gems. Nothing is taken until
    // the whole list has been checked, so a refusal leaves the count unchanged.
    if (c.resource != "gems" || c.amount < 0) return false;
    gems += c.amount;
  }
  if (gems > Stat(STAT_GEMS)) return false;
  StatChange(STAT_GEMS, -gems);
  return true;
}

void MyMenuItem::Create() {
  MenuItem::Create();
  clickCallback = MenuItemClicked;
  lineHeight = string_height("W") - 5;
}

void MyMenuItem::EndStep() {
  MenuItem::EndStep();
  // Copied before the early return so that items neither hovered nor chosen follow their position
  // too.
  center = x;
  middle = y;
  if (!hovered && !chosen) return;
  hoverTime += 1;
  // The tip begins on the third frame counted. The count carries over between hovers, so once past
  // 2 a later hover shows the tip at once.
  if (tipOnHover && hoverTime > 2 && simpleTip && !tipText.empty()) Tip(this, tipText, 32);
}

void MyMenuItem::DrawEnd() {
  // Alignment, colour and alpha are changed below; the saved state is put back at the end so that
  // later drawing does not inherit them.
  const DrawState before = world().drawState;
  draw_set_halign(HAlignOf(hAlignLabel));
  draw_set_valign(VAlignOf(vAlignLabel));
  double tx = x, ix = x;
  if (hAlignLabel == 0) {
    // Left-aligned, the title starts after the icon's room: with left 100, paddingLeft 10 and
    // iconSize 40 the text starts at 150 and the icon sits at 120.
    tx = left + paddingLeft + textFixX + iconSize;
    ix = left + iconSize * 0.5;
  } else if (hAlignLabel == 2) {
    tx = right - paddingRight + textFixX - iconSize;
    ix = right - iconSize * 0.5;
  } else if (hAlignLabel == 1) {
    // Icon and title are centred as one block. With iconSize 40, iconSpacing 10 and a title 120
    // wide once scaled, the text is centred at +25 and spans -35 to 85; the icon is centred at -65
    // and spans -85 to -45, leaving the gap of 10. textFixX is subtracted here but added in the
    // other two alignments.
    tx = center - textFixX + iconSize * 0.5 + iconSpacing * 0.5;
    ix = center - string_width(title) * textScale * scale * bump * 0.5 - iconSpacing * 0.5;
  }
  // Locked wins over hovered and chosen.
  const int colour = locked ? kLockedTitle : hovered || chosen ? baseColor : altColor;
  const std::string text = MenuItemText(*this);

  ItemBgBasic(*this);
  if (iconSprite != -1) {
    const double s = scale * iconScale;
    if (iconPos == 1 && iconCenter) {
      // Draws the sprite about its own middle, whatever its origin is. iconPaddX and iconPaddY
      // apply in this branch alone.
      draw_sprite_origin_ext(iconSprite, iconIndex, sprite_get_width(iconSprite) / 2.0,
                             sprite_get_height(iconSprite) / 2.0, center + iconPaddX, y + iconPaddY, s, s,
                             image_angle, image_blend, alpha);
    } else {
      draw_sprite_ext(iconSprite, iconIndex, iconPos == 1 ? center : ix, y, s, s, image_angle, image_blend, alpha);
    }
  }
  // The title is drawn opaque, while the background and icon use the item's alpha.
  draw_set_alpha(1);
  draw_set_colour(colour);
  draw_text_transformed(tx, y, text, textScale, textScale, 0);

  if (locked) {
    const double s = (hovered ? 0.75 : 0.7) * image_xscale;
    draw_sprite_ext(sprite_find("sprite_icon_lock"), 0, x + width * 0.5, y - 10, s, s, -10, c_white, 1);
  }
  if (price) {
    // Right alignment lets a longer amount grow leftwards, away from the icon at right - 20.
    draw_set_halign(HAlign::Right);
    draw_set_colour(colour);
    draw_text_transformed(right - 40, middle, LogText(price->amount), textScale * 1.2, textScale * 1.2, 0);
    // The affordable flag is read as it stands; drawing does not compare the price with the
    // player's gems.
    draw_sprite_ext(price->icon, 0, right - 20, middle, 0.34, 0.34, 0, affordable ? kPriceGreen : kPriceGrey, 1);
  }
  if (!costs.empty()) ItemDrawCosts(right - 40, middle, costs, textScale);
  world().drawState = before;
}

std::string MenuItemText(const MenuItem& item) {
  if (item.type != "select") return item.title;
  return item.title.empty() ? item.valueLabel : item.title + ": " + item.valueLabel;
}

MenuItem* MenuItemAdd(Menu& menu, const std::string& ID, const std::string& title, const nlohmann::json& args,
                      const std::string& kind) {
  const Instance* at = world().current();
  MenuItem* item = world().createAs<MenuItem>(at ? at->x : 0, at ? at->y : 0, kind);
  if (!item) {
    Log("MenuItemAdd: no menu item kind " + kind);
    return nullptr;
  }
  item->menu = menu.handle();
  item->ID = ID;
  item->title = string_upper(title);
  item->args = args.is_null() ? nlohmann::json::array() : args;
  item->autoSize = false;
  MarginSet(*item, 0);
  item->positioned = false;
  item->alpha = 1;
  // Taken before the append, so the size is the new item's own place: an empty menu gives 0, which
  // also makes the item the chosen one.
  item->index = int(menu.items.size());
  item->chosen = item->index == 0;
  menu.items.push_back(item->handle());
  return item;
}

MenuItem* MenuItemAddExt(Menu& menu, const std::string& ID, const std::string& kind, const std::string& title,
                         const nlohmann::json& args) {
  return MenuItemAdd(menu, ID, title, args, kind);
}

void MenuItemAddExec(Menu& menu, const std::string& title, WidgetScript script, const nlohmann::json& args) {
  if (MenuItem* item = MenuItemAdd(menu, "exec", title, args)) item->value.script = script;
}

void MenuItemAddNav(Menu& menu, const std::string& title, const MenuBuilder& builder, const nlohmann::json& args) {
  if (MenuItem* item = MenuItemAdd(menu, "nav", title, args)) item->value.builder = builder;
}

MenuItem* ButtonAdd(Menu& menu, const std::string& ID, const std::string& title, const nlohmann::json& args) {
  return MenuItemAdd(menu, ID, title, args);
}

void PaddingSet(MenuItem& item, double left, std::optional<double> top, double right, double bottom) {
  item.paddingLeft = left;
  item.paddingTop = top.value_or(0);
  // right and bottom count only when top is given: 8, nullopt, 4, 4 gives 8, 0, 0, 0.
  item.paddingRight = top ? right : 0;
  item.paddingBottom = top ? bottom : 0;
}

void MarginSet(MenuItem& item, double left, std::optional<double> top, double right, double bottom) {
  item.marginLeft = left;
  item.marginTop = top.value_or(0);
  item.marginRight = top ? right : 0;
  item.marginBottom = top ? bottom : 0;
}

void ItemDrawCosts(double x, double y, const std::vector<Cost>& costs, double s) {
  DrawLine(
      x, y, costs, s, [](const Cost& c) { return LogText(c.amount) + " " + c.resource; },
      [](const Cost& c) { return CanAfford(c) ? kAffordable : kTooDear; });
}

void DrawItemProducts(double x, double y, const std::vector<Product>& products, double s) {
  DrawLine(
      x, y, products, s, [](const Product& p) { return LogText(p.value) + " " + p.key; },
      [](const Product&) { return kProduct; });
}

bool MenuItemClicked(Widget& widget) {
  MenuItem* item = dynamic_cast<MenuItem*>(&widget);
  if (!item || !item->enabled) return false;
  const std::string& id = item->ID;
  if (id == "start" || id == "play") {
    GameStart();
  } else if (id == "exec") {
    if (item->value.script) {
      // An exec routine receives a null widget and must work from args alone; the "action" branch
      // below passes the item.
      item->value.script(nullptr, item->args);
    } else {
      Log("MenuItemClicked: an exec item without a routine");
    }
  } else if (id == "nav") {
    MenuShow(item->value.builder, item->args);
  } else if (id == "done") {
    // The menu is looked up by handle because it may be gone, in which case the click does
    // nothing. It is hidden by its builder, not by instance.
    if (const Menu* m = world().get<Menu>(item->menu)) MenuHide(m->builder);
  } else if (id == "act") {
    if (!item->action) return false;
    // Payment comes before the routine, so the routine already sees the reduced gem count. An
    // empty cost list adds up to 0 and passes unless the count is negative.
    if (Spend(item->action->costs)) {
      if (item->action->script) item->action->script(*item, item->args);
    } else {
      Snack("Can't afford this!");
    }
  } else if (id == "action") {
    Log(item->args);
    if (item->value.script) {
      item->value.script(item, item->args);
    } else {
      Log("MenuItemClicked: an action item without a routine");
    }
  } else {
    // Other IDs are only logged, so an item with an ID of its own needs its own click callback to
    // do anything.
    Log("clicked menu item: " + id);
  }
  return false;
}

// Reads neither argument, so the null widget of an exec click does not matter here.
void ExecGameEnd(Widget*, const nlohmann::json&) { world().RequestEnd(); }
