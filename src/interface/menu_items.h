#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "interface/menus.h"
#include "interface/widgets.h"

class Menu;
class MenuItem;

// A cost to pay: so much of a resource ("gems" is the one the player holds).
struct Cost {
  double amount = 0;
  std::string resource;
};
// A product an item gives: its amount and what it is.
struct Product {
  nlohmann::json value;
  std::string key;
};
// The price shown at an item's right edge: the amount and the sprite of what it is paid in.
struct ItemPrice {
  double amount = 0;
  int icon = -1;
};
// What an "act" item does when clicked: the costs it pays first and the routine it then runs.
struct ItemAction {
  std::vector<Cost> costs;
  void (*script)(MenuItem& item, const nlohmann::json& args) = nullptr;
};

// Whether the player holds enough to pay the cost.
bool CanAfford(const Cost& cost);
// Pays every cost when all can be paid; true when paid, false (and nothing taken) otherwise.
bool Spend(const std::vector<Cost>& costs);

// The base of every menu-kit item: what the kit's operations walk. Its fields are read by the drawing,
// the click handling and the focus operations.
class MenuItem : public Element {
 public:
  Handle menu;  // the owning menu
  int index = 0;  // place in the menu's items, from 0
  bool chosen = false;   // selected by keys
  bool hovered = false;  // set together with chosen when the choice moves
  std::string type;      // "select", "checkbox", "label"; "control" items are skipped by the choice
  nlohmann::json args = nlohmann::json::array();
  bool enabled = true;  // a disabled item refuses clicks
  bool selectable = true;
  bool autoSize = false, canAutoSize = true, positioned = false;
  double alpha = 1;

  std::string valueLabel;  // a select item's chosen option, in capitals
  int hAlignLabel = 1, vAlignLabel = 1;  // 0 left/top, 1 centre/middle, 2 right/bottom
  double paddingLeft = 0, paddingTop = 0, paddingRight = 0, paddingBottom = 0;
  double marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
  double textFixX = 0;
  int iconSprite = -1;
  double iconIndex = 0, iconScale = 1;
  double iconSize = 0, iconSpacing = 0;  // room kept beside the title for the icon; gap in centred items
  int iconPos = 0;  // 1: on the centre line
  bool iconCenter = false;
  double iconPaddX = 0, iconPaddY = 0;
  double center = 0, middle = 0;  // the centre line's x and the price line's y, kept at the item's position
  double bump = 1;
  bool hoverable = true;
  int bgColorMain = -1, bgColorHover = -1, bgColor = -1;  // -1: no background
  std::optional<ItemPrice> price;
  bool affordable = false;
  std::optional<ItemAction> action;

  // What a locked item says in a bubble when chosen, and what a snack bar shows while it is hovered.
  bool showLockInfo = false;
  std::string lockStr;
  std::string snackTitle, snackText, snackTheme = "infoTitle";
  int snackIcon = -1;
};

// The kit's drawn item. It draws its background, icon, title, lock, price and costs over the world in the
// draw-end pass, where its menu places it and where the pointer finds it.
class MyMenuItem : public MenuItem {
 public:
  void Create() override;
  void EndStep() override;
  void DrawEnd() override;

  double textScale = 0.6;
  int baseColor = 4210752;  // dark grey: hovered or chosen
  int altColor = 8085111;   // dusky purple: otherwise
  bool tipOnHover = false;
  std::string tipText;
  bool simpleTip = true;
  int hoverTime = 0;  // frames hovered or chosen; never reset
  std::vector<Cost> costs;
  // Kept as the item's look; the drawing does not read them.
  double textFixY = 4;
  bool customDraw = true;
  std::vector<std::string> lockStrings;
  bool failLocked = true;
  double lineHeight = 0;
  int borderColor = -1;
  bool showBorder = false;
};

// The kit's own menu object; nothing makes one.
class MyMenu : public Menu {};

// Makes an item of `kind` (MyMenuItem or a child) at the running instance's place and appends it to the
// menu: ID, title in capitals, args, index, chosen for the first item. nullptr for a kind outside the
// menu items.
MenuItem* MenuItemAdd(Menu& menu, const std::string& ID, const std::string& title,
                      const nlohmann::json& args = nlohmann::json::array(), const std::string& kind = "MyMenuItem");
MenuItem* MenuItemAddExt(Menu& menu, const std::string& ID, const std::string& kind, const std::string& title,
                         const nlohmann::json& args);
// An item that runs script with its args when clicked (the item is the menu's last).
void MenuItemAddExec(Menu& menu, const std::string& title, WidgetScript script, const nlohmann::json& args);
// An item that opens the menu built by builder, with args as its data.
void MenuItemAddNav(Menu& menu, const std::string& title, const MenuBuilder& builder, const nlohmann::json& args);
MenuItem* ButtonAdd(Menu& menu, const std::string& ID, const std::string& title, const nlohmann::json& args);

// The title an item shows: a select item's title, ": " and its option's text (the text alone without a
// title); any other item's title.
std::string MenuItemText(const MenuItem& item);

// Inner spacing and outer margins; given only the left, the other three become 0.
void PaddingSet(MenuItem& item, double left, std::optional<double> top = std::nullopt, double right = 0,
                double bottom = 0);
void MarginSet(MenuItem& item, double left, std::optional<double> top = std::nullopt, double right = 0,
               double bottom = 0);

// A line of costs ("25 GEMS"), green where affordable and red otherwise, from (x, y) at text scale s,
// each 10 after the one before.
void ItemDrawCosts(double x, double y, const std::vector<Cost>& costs, double s);
// The same line for products, in steel blue.
void DrawItemProducts(double x, double y, const std::vector<Product>& products, double s);

// The click callback of the kit's items: acts by the item's ID. False, and nothing done, for a disabled
// item; false otherwise too (the click has no answer of its own).
bool MenuItemClicked(Widget& widget);
// The menu kit's "Exit": ends the program.
void ExecGameEnd(Widget* item, const nlohmann::json& args);
