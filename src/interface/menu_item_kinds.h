#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "interface/menu_items.h"

// One option of a select item: what it stands for (a number or a text: what callers select by and the
// change callback receives), its text, and two further values kept with it.
struct MenuOption {
  nlohmann::json key;
  std::string value;
  nlohmann::json param1 = 0, param2 = 0;
};

class SelectItem;
// Told of a select item's new option.
using ChangeCallback = void (*)(SelectItem& item, const MenuOption& option);

// Steps through a list of options; shows its title, ": " and the chosen option's text.
class SelectItem : public MyMenuItem {
 public:
  void Create() override;

  std::vector<MenuOption> options;
  std::optional<MenuOption> option;  // the chosen one
  long long optIndex = 0;            // its place, from 0
  ChangeCallback changeCallback = nullptr;
};

// A tick box: frame 1 of its icon shows the tick. Clicks go by ID like any item's; they do not toggle it.
class CheckboxItem : public MyMenuItem {
 public:
  void Create() override;

  bool selected = false;
  nlohmann::json data;  // the key-value map it was bound to, if any
  nlohmann::json key;
};

// A line of text that takes no clicks and looks the same hovered or not.
class LabelItem : public MyMenuItem {
 public:
  void Create() override;
};

LabelItem* LabelCreate(Menu& menu, const std::string& text);
LabelItem* LabelAdd(Menu& menu, const std::string& text);
// A checkbox ticked when its value is above 0; bound to a map, its value is the map's entry for key
// (not followed afterwards; an entry that is missing or not a number leaves it unticked).
CheckboxItem* CheckboxCreate(Menu& menu, const std::string& ID, const std::string& title, double value,
                             const nlohmann::json& data = nullptr, const nlohmann::json& key = 0);
// Every checkbox with that ID ticks or unticks; other kinds are left alone.
void MenuItemUpdate(const std::string& ID, bool value);

// A select item of the menu, made the way MenuItemAdd makes items.
SelectItem* MenuSelectCreate(Menu& menu, const std::string& ID, const std::string& title);
// Volume from 0% to 100% in tenths (keys 0, 0.1 ... 1); value is chosen without telling the callback.
SelectItem* VolumeItemCreate(Menu& menu, const std::string& ID, const std::string& title, double value);
// Options over a numeric range: from min while at most max in steps of step, the first shifted by
// minFix; keys are the numbers times valueMod, texts the numbers and unit. value is chosen without
// telling the callback. A step of 0 or less gives the first option alone.
SelectItem* ValueSelectCreate(Menu& menu, const std::string& ID, const std::string& title, double value = 0,
                              double min = 0, double max = 10, double step = 1, double valueMod = 1,
                              const std::string& unit = "", double minFix = 0);
// An option per record of list (its idKey entry the key, its nameKey entry the text); value is chosen
// and the callback told.
void MenuSelectFromList(Menu& menu, const std::string& ID, const std::string& title, const nlohmann::json& list,
                        const nlohmann::json& value, const std::string& idKey = "id",
                        const std::string& nameKey = "name");
MenuOption MenuItemOption(const nlohmann::json& key, const std::string& title, const nlohmann::json& param1 = 0,
                          const nlohmann::json& param2 = 0);
void MenuItemAddOption(SelectItem& item, const MenuOption& option);
// Chooses the first option whose key equals key (numbers within a small tolerance): true. No match: the
// first option, and false. No options: nothing changes, false.
bool MenuItemSelectOption(SelectItem& item, const nlohmann::json& key, bool notify = true);
// The default change callback: logs the change.
void MenuItemChanged(SelectItem& item, const MenuOption& option);

// A group: a menu belonging to menu.
Menu* MenuGroupCreate(Menu& menu);
// An item of the group, drawn in front of the running instance; not in any menu's items list, so no
// layout places it.
MenuItem* GroupItemCreate(Menu& group, const std::string& ID, const std::string& kind);
// A bare item of the menu, not in its items list.
MenuItem* MenuItemCreate(Menu& menu, const std::string& kind);

// The item's background: its hover colour while hovered or chosen (when hoverable), else its main colour,
// kept in bgColor; colour, when given, is drawn instead. -1 draws nothing.
void ItemBgBasic(MenuItem& item, std::optional<int> colour = std::nullopt);
// The square behind the item in that colour, without touching bgColor.
void DrawBackgroundBasic(const MenuItem& item, int colour);
