/*
 * Fills a menu's layout fields from a named preset and keeps a select item's chosen option in step
 * with its index and label. Presets are functions that write fields; where one names a base, the
 * base is applied first and then partly overwritten, and fields outside the chain keep what the
 * menu had. Stepping through options works out a wrapped index and hands it to the selection by
 * index, which does the writing and notifying.
 */
#include "interface/menu_layout.h"

#include <functional>
#include <map>

#include "engine/world.h"
#include "foundation/helpers.h"
#include "interface/menu_item_kinds.h"
#include "interface/menu_navigation.h"
#include "interface/menus.h"

namespace {

struct Preset {
  const char* base;  // applied first, or nullptr
  std::function<void(Menu&)> set;
};

// The depth a preset gives: in front of whatever opened the menu.
double OpenerDepth() {
  const Instance* opener = world().current();
  // An opener at depth 50 gives 40; with no running instance the result is -10.
  return (opener ? opener->depth : 0) - 10;
}

const std::map<std::string, Preset>& Presets() {
  // Built on the first call and then shared. The functions run when a preset is applied, so the
  // opener's depth and the view's height are read at that moment.
  static const std::map<std::string, Preset> table = {
      {"basic", {nullptr, [](Menu& m) {
         m.position = "middleCenter", m.hDir = 0, m.hAdjust = 0, m.vDir = 1, m.vAdjust = -0.5, m.cols = 0;
         m.itemHeight = 60, m.itemMinHeight = 60, m.itemMargin = 10, m.autoSize = true;
       }}},
      {"center", {nullptr, [](Menu& m) {
         m.position = "topCenter", m.hDir = 0, m.vDir = 1, m.hAdjust = 0, m.vAdjust = -0.5, m.cols = 0;
         m.itemMargin = 10, m.itemHeight = 40, m.itemWidth = 200, m.itemMinHeight = 0, m.marginTop = 0;
         m.marginRight = 0;
       }}},
      {"side", {nullptr, [](Menu& m) {
         m.position = "topRight", m.hDir = 0, m.vDir = 1, m.hAdjust = 0, m.vAdjust = -0.5, m.cols = 0;
         m.itemMargin = 10, m.itemHeight = 40, m.itemWidth = 200, m.itemMinHeight = 0, m.marginTop = 20;
         m.marginRight = 20;
       }}},
      {"sideLeft", {nullptr, [](Menu& m) {
         m.position = "topLeft", m.hDir = 0, m.hAdjust = 0, m.vAdjust = -0.5, m.vDir = 1, m.cols = 0;
         m.itemMargin = 10, m.itemHeight = 40, m.itemMinHeight = 0, m.itemWidth = 200, m.marginTop = 20;
         m.marginLeft = 20;
       }}},
      {"vertical", {nullptr, [](Menu& m) {
         m.height = 0, m.width = 0, m.xPadd = 0, m.yPadd = 0, m.position = "relativeRight", m.canAutoSize = false;
         m.hDir = 0, m.vDir = 1, m.hAdjust = -0.5, m.paddingTop = 0, m.paddingBottom = 0, m.marginTop = 20;
         m.marginBottom = 10, m.scrollable = true, m.scrollDir = 2, m.depth = OpenerDepth();
         m.maxHeight = world().view.h;
       }}},
      {"cardList", {nullptr, [](Menu& m) {
         m.height = 0, m.width = 0, m.position = "relativeTop", m.canAutoSize = false, m.hDir = 1, m.hAdjust = 0;
         m.paddingTop = 0, m.paddingBottom = 0, m.marginTop = 20, m.marginBottom = 10, m.scrollable = true;
         m.scrollDir = 1, m.depth = OpenerDepth();
       }}},
      {"submenu", {nullptr, [](Menu& m) {
         m.loop = false, m.position = "relativeBottom", m.hDir = 0, m.vDir = 1, m.vAdjust = 0, m.autoSize = true;
         m.itemAlign = 1, m.paddingTop = 0, m.paddingBottom = 0, m.itemHeight = 60, m.itemMinHeight = 60;
         m.itemMargin = 10, m.marginTop = 20, m.yPadd = 0;
       }}},
      {"questOpts", {"submenu", [](Menu& m) {
         m.vDir = 0, m.hDir = 1, m.hAdjust = -0.5, m.vAdjust = 0, m.yPadd = 30, m.itemMargin = 10;
       }}},
      {"supmenu", {nullptr, [](Menu& m) {
         m.position = "relativeTop", m.hDir = 1, m.vDir = 0, m.hAdjust = 0, m.vAdjust = 0, m.yPadd = 0;
         m.itemAlign = 0, m.itemWidth = 0, m.itemHeight = 0, m.itemMargin = 0;
       }}},
      {"default", {"basic", [](Menu& m) { m.bgColor = 15658734; }}},
      {"settings", {"basic", [](Menu& m) {
         m.itemWidth = 350, m.itemHeight = 60, m.itemMargin = 10, m.autoSize = false;
       }}},
      {"select", {nullptr, [](Menu& m) {
         m.position = "middleCenter", m.hDir = 0, m.vDir = 1, m.cols = 0, m.bgColor = 15135480, m.itemMargin = 0;
         m.autoSize = false, m.hAdjust = 0, m.vAdjust = -0.5, m.paddingTop = 0, m.paddingBottom = 0;
         m.selectable = false;
       }}},
      {"quest", {nullptr, [](Menu& m) {
         m.position = "middleCenter", m.hDir = 0, m.vDir = 1, m.bgColor = 15658734, m.itemMargin = 10;
         m.paddingBottom = 20, m.paddingTop = 10, m.vAdjust = -0.5, m.hAdjust = 0, m.autoSize = true;
       }}},
      {"perks", {"select", [](Menu& m) { m.itemWidth = 128; }}},
      {"stats", {"basic", [](Menu& m) {
         // The base's itemMinHeight of 60 is not overwritten, so the column layout gives items
         // that have a height max(50, 60) = 60.
         m.position = "middleCenter", m.itemWidth = 400, m.itemHeight = 50, m.itemMargin = 0, m.yPadd = -64;
         m.vDir = 1, m.vAdjust = -0.5, m.paddingBottom = 10, m.selectable = false, m.autoSize = false;
       }}},
      {"gameOver", {"submenu", [](Menu&) {}}},
      {"characters", {"select", [](Menu& m) {
         // The select base switches selectable off; without the true here the menu could not take
         // the keyboard focus.
         m.selectable = true, m.btnPadd = 10, m.hAdjust = 0, m.vAdjust = -0.5, m.vDir = 1, m.hDir = 0;
         m.paddingBottom = 30, m.paddingTop = 30, m.yPadd = -64;
       }}},
  };
  return table;
}

}  // namespace

void MenuConfig(Menu& menu, const std::string& preset) {
  const auto it = Presets().find(preset);
  if (it == Presets().end()) return;
  // The base must run first so that the preset's own values win: for "stats", basic sets
  // itemMargin to 10 and the preset then makes it 0. The recursion ends at a preset without a
  // base, so bases must not form a circle.
  if (it->second.base) MenuConfig(menu, it->second.base);
  it->second.set(menu);
}

// A menu that is found comes back as it is: data is not applied to it, and one that is leaving
// goes on leaving.
Menu* MenuTransform(const MenuBuilder& ID, const nlohmann::json& data) {
  if (Menu* found = MenuById(ID)) return found;
  return MenuShowMain(ID, data);
}

MenuOption Pair(const nlohmann::json& key, const std::string& value) { return MenuOption{key, value}; }

void MenuItemSelectIndex(SelectItem& item, long long index, bool notify) {
  if (index < 0 || size_t(index) >= item.options.size()) return;
  // A copy, so the record handed to the callback outlives a callback that replaces item.options.
  const MenuOption option = item.options[size_t(index)];
  item.option = option;
  item.optIndex = index;
  item.valueLabel = string_upper(option.value);
  // Comes last so the callback finds option, optIndex and valueLabel already agreeing. Choosing
  // the current index again notifies again.
  if (notify && item.changeCallback) item.changeCallback(item, option);
}

void MenuItemOptionMove(SelectItem& item, int dir) {
  if (item.options.empty()) return;
  const long long last = (long long)item.options.size() - 1;
  long long next = item.optIndex + dir;
  // An overshoot lands on the far end whatever its size: of 5 options, index 3 moved by 4 gives 7,
  // which becomes 0, not 2.
  if (next < 0) {
    next = last;
  } else if (next > last) {
    next = 0;
  }
  MenuItemSelectIndex(item, next, true);
}
