#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "interface/menu_builder.h"

class Menu;
class MenuItem;

// Lookups; the first match in creation order.
Menu* MenuById(const MenuBuilder& ID);            // shown or leaving
bool MenuExists(const MenuBuilder& ID);           // shown and not leaving
MenuItem* MenuItemById(const std::string& ID);
bool UiModalLock();                               // some menu is modal

// Showing and hiding, on top of MenuShow and MenuHide.
// Every menu of that builder leaves (shown or already leaving), then a new one is shown.
Menu* MenuReplace(const MenuBuilder& builder, const nlohmann::json& data = nullptr);
// Every menu goes inactive, then the new one is shown, dimmed while a run is on.
Menu* MenuShowAbove(const MenuBuilder& builder, const nlohmann::json& data = nullptr);
// Every menu that is not alwaysOn leaves, then the new one is shown.
Menu* MenuShowMain(const MenuBuilder& builder, const nlohmann::json& data = nullptr);
// Keeps one request in Config for later; shows nothing.
void MenuShowDelayed(const MenuBuilder& builder, int delay, const nlohmann::json& data = nullptr);
// Hides the builder's shown menus, or shows one when none is.
void MenuToggle(const MenuBuilder& builder);
// The parent of the item's menu leaves and goes inactive.
void MenuHideParent(const MenuItem& item);

// Keyboard focus: menu takes it and its item at index becomes the chosen one (every other item of every
// menu stops being chosen, unless index is -1 or the menu keeps the selection). A menu that cannot take
// the focus hands it to its sub-menus in turn; nullptr only clears the focus.
void MenuFocus(Menu* menu, int index = -1);
// Moves the focus from one menu to the first selectable, unfocused other menu made after it (dir 1) or
// before it (dir -1); when none lies that way, to the earliest made, so the focus wraps around.
void MenuMove(const Menu& from, int dir = 1);
// Moves the menu's chosen item by dir places; "control" items are never chosen. Past either end it wraps
// with loop and otherwise changes nothing and answers false.
bool MenuItemMove(Menu& menu, int dir);
// Chooses the item, shows its lock bubble and scrolls a scrollable menu to keep it one width inside the view.
void MenuItemSelect(MenuItem& item);

// The bubble a locked item shows when chosen: its lockStr, below it, when showLockInfo is set and the
// item has no bubble yet.
void MenuItemLockPopup(MenuItem& item);
// The item's hover snack bar: every item-info bar leaves, and the item's snack title (and text) shows.
void MenuItemHovered(MenuItem& item);
// What the item's hover snack bar shows.
void MenuItemHoverSnack(MenuItem& item, const std::string& title = "", const std::string& text = "", int icon = -1,
                        const std::string& theme = "infoTitle");
// The menu's texts, in capitals.
void MenuSetInfo(Menu& menu, const std::string& title = "", const std::string& info = "",
                 const std::string& empty = "");
// "charChange": the "story" items go inactive while the new character is locked. Other events do nothing.
void InterfaceUpdate(const std::string& event, bool param = false);

// Fills a new menu by its builder with its args, then lays it out at once.
void MenuSetup(Menu& menu);
// A main menu: "LOCAL PLAY" (starts a game) and "EXIT"; it starts a game at once.
void MenuBuildMain(Menu& menu, const nlohmann::json& data);
inline constexpr MenuBuilder MenuSetupMain{&MenuBuildMain, "MenuSetupMain"};
