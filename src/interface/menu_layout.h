#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "interface/menu_builder.h"

class Menu;
class SelectItem;
struct MenuOption;

// Applies a named layout preset to the menu (from within its builder); a preset may start from another.
// An unknown name changes nothing. The depth a preset gives is the opener's (the instance that is
// running, which opened the menu) less 10.
void MenuConfig(Menu& menu, const std::string& preset);

// The first menu made by that builder, shown or leaving; without one, a new one through MenuShowMain.
Menu* MenuTransform(const MenuBuilder& ID, const nlohmann::json& data = nullptr);

// An option record with its key and its text.
MenuOption Pair(const nlohmann::json& key, const std::string& value);

// Chooses the select item's option at index: its record, its place and its label in capitals; with
// notify, tells the change callback. An index outside the options changes nothing.
void MenuItemSelectIndex(SelectItem& item, long long index, bool notify);
// Moves the choice by dir options, wrapping to the far end past either end, and tells the change
// callback. An item without options is left as it is.
void MenuItemOptionMove(SelectItem& item, int dir = 1);
