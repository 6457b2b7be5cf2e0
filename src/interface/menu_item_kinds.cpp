/*
 * Makes the select, checkbox and label kinds, fills them, and draws the plain square background
 * behind items. Most makers go through MenuItemAdd, which also lists the item in its menu, while
 * the group and bare makers ask the world directly; either way the result can be null and is
 * checked before its fields are set. A select item gets its options first and its choice last,
 * because choosing from an empty list does nothing.
 */
#include "interface/menu_item_kinds.h"

#include <cmath>

#include "engine/world.h"
#include "foundation/files.h"
#include "foundation/helpers.h"
#include "interface/menu_layout.h"

namespace {

constexpr double kKeyTolerance = 1e-5;  // number keys this close are the same key (0.3 and 3 x 0.1)

// An integer 1 and a floating 1.0 match here, but the text "1" and the number 1 do not, since JSON
// values of different types compare unequal.
bool SameKey(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.is_number() && b.is_number()) return std::abs(a.get<double>() - b.get<double>()) < kKeyTolerance;
  return a == b;
}

void Tick(CheckboxItem& box, bool on) {
  box.selected = on;
  box.iconIndex = on ? 1 : 0;
}

}  // namespace

void SelectItem::Create() {
  MyMenuItem::Create();
  // MenuItemText tests this string, not the class, when it decides whether to append the option's
  // text.
  type = "select";
  clickCallback = MenuItemClicked;
  changeCallback = MenuItemChanged;
}

void CheckboxItem::Create() {
  MyMenuItem::Create();
  type = "checkbox";
  iconSprite = sprite_find("sprite_ui_checkbox");
  selectable = true;
}

void LabelItem::Create() {
  MyMenuItem::Create();
  type = "label";
  selectable = hoverable = interactive = showBorder = false;
  // With hoverable off, ItemBgBasic copies bgColorMain into bgColor at every draw, so a lasting
  // label background has to be set through bgColorMain.
  bgColor = borderColor = -1;
  PaddingSet(*this, 10, 0, 10, 0);
  textScale = 0.6;
  baseColor = altColor = 4210752;
}

LabelItem* LabelCreate(Menu& menu, const std::string& text) {
  // The cast is unchecked, so the kind name given here must stay the one that creates a LabelItem.
  auto* label = static_cast<LabelItem*>(MenuItemAdd(menu, "", text, nlohmann::json::array(), "LabelItem"));
  if (label) label->height = 0;
  return label;
}

LabelItem* LabelAdd(Menu& menu, const std::string& text) { return LabelCreate(menu, text); }

CheckboxItem* CheckboxCreate(Menu& menu, const std::string& ID, const std::string& title, double value,
                             const nlohmann::json& data, const nlohmann::json& key) {
  auto* box = static_cast<CheckboxItem*>(
      MenuItemAdd(menu, ID, title, data.is_null() ? nlohmann::json::array() : data, "CheckboxItem"));
  if (!box) return nullptr;
  if (!data.is_null()) {
    box->data = data;
    box->key = key;
    // A map without a number under the key leaves the box unticked.
    const std::string k = key.is_string() ? key.get<std::string>() : LogText(key);
    // The contains test must come first: data is const, and indexing a const JSON object by a
    // missing key is undefined. From here the value argument is replaced by the entry: true counts
    // as 1 and ticks the box, while -2 or a text does not.
    const nlohmann::json entry = data.is_object() && data.contains(k) ? data[k] : nlohmann::json();
    value = entry.is_number() ? entry.get<double>() : entry.is_boolean() ? double(entry.get<bool>()) : 0;
  }
  box->value.number = value;
  Tick(*box, value > 0);
  return box;
}

void MenuItemUpdate(const std::string& ID, bool value) {
  // Goes through the world's checkboxes rather than one menu's items, so boxes sharing an ID in
  // two menus change together. Only the tick changes; value.number stays as it was and no callback
  // runs.
  world().with<CheckboxItem>([&](CheckboxItem& box) {
    if (box.ID == ID && box.type == "checkbox") Tick(box, value);
  });
}

SelectItem* MenuSelectCreate(Menu& menu, const std::string& ID, const std::string& title) {
  return static_cast<SelectItem*>(MenuItemAdd(menu, ID, title, nlohmann::json::array(), "SelectItem"));
}

SelectItem* VolumeItemCreate(Menu& menu, const std::string& ID, const std::string& title, double value) {
  SelectItem* item = MenuSelectCreate(menu, ID, title);
  if (!item) return nullptr;
  // Eleven options. The text comes from the integer, so i = 3 reads "30%" although its key is
  // 0.30000000000000004; SameKey still matches a stored 0.3. A value between steps, such as 0.35,
  // matches nothing and falls back to 0%.
  for (int i = 0; i <= 10; i++) MenuItemAddOption(*item, MenuItemOption(i * 0.1, std::to_string(i * 10) + "%"));
  MenuItemSelectOption(*item, value, false);
  return item;
}

SelectItem* ValueSelectCreate(Menu& menu, const std::string& ID, const std::string& title, double value, double min,
                              double max, double step, double valueMod, const std::string& unit, double minFix) {
  SelectItem* item = MenuSelectCreate(menu, ID, title);
  if (!item) return nullptr;
  // Counted, not summed: a step of 0 or less would never reach max, and a summed fractional step can
  // fall short of the last option.
  long long count = 0;
  // The 1e-9 makes up for division falling just short: 0 to 0.3 in steps of 0.1 divides to
  // 2.9999999999999996, which would floor to 2 and lose the last option, but now gives 3 + 1 = 4.
  // A min above max gives no options, and then nothing is chosen.
  if (min <= max) count = step > 0 ? (long long)std::floor((max - min) / step + 1e-9) + 1 : 1;
  for (long long i = 0; i < count; i++) {
    // minFix moves the first number alone: min 0, step 5 and minFix 1 give 1, 5, 10. The key is
    // scaled but the text is not, so with valueMod 0.01 the number 50 has key 0.5, and value must
    // be passed as 0.5.
    const double number = min + double(i) * step + (i == 0 ? minFix : 0);
    MenuItemAddOption(*item, MenuItemOption(number * valueMod, LogText(number) + unit));
  }
  MenuItemSelectOption(*item, value, false);
  return item;
}

void MenuSelectFromList(Menu& menu, const std::string& ID, const std::string& title, const nlohmann::json& list,
                        const nlohmann::json& value, const std::string& idKey, const std::string& nameKey) {
  SelectItem* item = MenuSelectCreate(menu, ID, title);
  if (!item) return;
  item->width = 300;
  item->canAutoSize = false;
  if (list.is_array())
    for (const nlohmann::json& record : list) {
      const nlohmann::json name = struct_get(record, nameKey);
      MenuItemAddOption(*item, MenuItemOption(struct_get(record, idKey), name.is_null() ? "" : String(name)));
    }
  // The callback told here is the one set in SelectItem::Create, as the caller has had no chance
  // to put its own in place.
  MenuItemSelectOption(*item, value, true);
}

MenuOption MenuItemOption(const nlohmann::json& key, const std::string& title, const nlohmann::json& param1,
                          const nlohmann::json& param2) {
  return MenuOption{key, title, param1, param2};
}

void MenuItemAddOption(SelectItem& item, const MenuOption& option) { item.options.push_back(option); }

bool MenuItemSelectOption(SelectItem& item, const nlohmann::json& key, bool notify) {
  if (item.options.empty()) return false;
  for (size_t i = 0; i < item.options.size(); i++)
    if (SameKey(item.options[i].key, key)) {
      MenuItemSelectIndex(item, (long long)i, notify);
      return true;
    }
  // notify covers the fallback too, so the callback can receive the first option when another key
  // was asked for; only the false result tells the two apart.
  MenuItemSelectIndex(item, 0, notify);
  return false;
}

void MenuItemChanged(SelectItem& item, const MenuOption&) { Log("CHANGED ITEM : " + item.ID); }

Menu* MenuGroupCreate(Menu& menu) {
  const Instance* at = world().current();
  Menu* group = world().create<Menu>(at ? at->x : 0, at ? at->y : 0);
  if (group) group->menu = menu.handle();
  return group;
}

MenuItem* GroupItemCreate(Menu& group, const std::string& ID, const std::string& kind) {
  const Instance* at = world().current();
  MenuItem* item = world().createAs<MenuItem>(at ? at->x : 0, at ? at->y : 0, kind);
  if (!item) return nullptr;
  item->ID = ID;
  item->menu = group.parent;
  const auto* caller = dynamic_cast<const Menu*>(at);
  item->index = caller ? int(caller->items.size()) : 0;
  // A lower depth draws in front.
  item->depth = (at ? at->depth : 0) - 1;
  group.items.push_back(item->handle());
  return item;
}

MenuItem* MenuItemCreate(Menu& menu, const std::string& kind) {
  const Instance* at = world().current();
  MenuItem* item = world().createAs<MenuItem>(at ? at->x : 0, at ? at->y : 0, kind);
  // Unlike MenuItemAdd, this sets the owning menu and nothing else; ID, title and index are left
  // to the caller.
  if (item) item->menu = menu.handle();
  return item;
}

void ItemBgBasic(MenuItem& item, std::optional<int> colour) {
  // Recomputed on each call, even when colour overrides what is drawn, so a value written straight
  // to bgColor lasts only until the next draw.
  item.bgColor = (item.hovered || item.chosen) && item.hoverable ? item.bgColorHover : item.bgColorMain;
  DrawBackgroundBasic(item, colour.value_or(item.bgColor));
}

void DrawBackgroundBasic(const MenuItem& item, int colour) {
  if (colour == -1) return;
  // Dividing by 64 turns units into a scale for a 64-pixel sprite: a width of 132 gives 2, so the
  // square is 128 wide, 4 less than the item.
  draw_sprite_ext(sprite_find("sprite_square_64"), 0, item.x, item.y, (item.width - 4) / 64, (item.height - 4) / 64,
                  item.image_angle, colour, item.alpha);
}
