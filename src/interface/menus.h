#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "interface/menu_builder.h"
#include "interface/widgets.h"


// One screen of widgets in a centred row. It slides down into the view, follows the camera, and once
// hidden slides back up and is destroyed with its widgets. It takes no taps itself.
class Menu : public Element {
 public:
  void Create() override;
  void Destroy() override;
  void EndStep() override;
  void DrawEnd() override;

  MenuBuilder builder;        // what made it; its name is also the menu's ID
  int vPos = 1;               // 0: marginTop below the view's top edge; 1: on the view's middle
  double marginTop = 0;       // world units
  double itemMargin = 30;     // added to the widest item's width to give the row's spacing
  std::vector<Handle> items;  // its widgets, left to right; destroyed with it
  double yOff = -1500;        // slide offset, world units; 0 when fully shown
  bool alwaysOn = false;      // MenuHideAll passes it by; no menu of the game sets it

  // The menu kit's layout fields, written by the layout presets (MenuConfig). The row layout reads
  // itemMargin and marginTop; with vDir 1 the items stand in a column, sized by itemWidth and itemHeight.
  std::string position = "middleCenter";  // the place a preset anchors to; MenuHideOthersInPosition compares it
  int hDir = 0, vDir = 0;
  double hAdjust = 0, vAdjust = 0;
  int cols = 0;
  double itemWidth = 0, itemHeight = 0, itemMinHeight = 0;  // world units; 0 leaves an item its own size
  int itemAlign = 0;
  bool autoSize = false, canAutoSize = true;
  double maxHeight = 0;
  double xPadd = 0, yPadd = 0, btnPadd = 0;
  double paddingTop = 0, paddingBottom = 0, marginRight = 0, marginBottom = 0, marginLeft = 0;
  int scrollDir = 1;
  int bgColor = -1;  // -1: no panel colour of its own

  // Focus and navigation by keys.
  bool selectable = true;      // may take the keyboard focus
  bool keepSelection = false;  // focusing it leaves the other menus' chosen items alone
  bool loop = true;            // the chosen item wraps around at the ends
  bool scrollable = false;
  double scrollTargetHor = 0;  // world units
  bool modal = false;
  bool dim = false;
  Handle parent;  // the menu this one belongs to as a sub-menu
  Handle menu;    // a group's owning menu
  std::string info, empty;  // texts kept beside the title, in capitals
  nlohmann::json args;      // what MenuSetup hands the builder
};

// Hides every other menu (which makes the thumbstick active), makes a menu at the caller's position, runs
// the builder on it and puts its title in capitals. Returns the new menu.
Menu* MenuShow(const MenuBuilder& builder, const nlohmann::json& data = nullptr);
// Starts hiding every shown menu made by `builder` (every shown menu when none is given); with stickOn the
// thumbstick becomes active, whether or not a menu was hidden.
void MenuHide(const std::optional<MenuBuilder>& builder = std::nullopt, bool stickOn = true);
// Whether a menu made by `builder` is shown and not leaving.
bool MenuIsActive(const MenuBuilder& builder);
// The menu's end step: slide, follow the view, lay out the row.
void MenuUpdate(Menu& menu);
// Every shown menu that is not alwaysOn starts leaving; the thumbstick is left as it is.
void MenuHideAll();
// Every other menu anchored at the same place starts leaving.
void MenuHideOthersInPosition(const Menu& menu);
// Appends a widget to the menu's row.
void MenuAddItem(Menu& menu, Instance* item);

// The builders.
void MenuBuildPause(Menu& menu, const nlohmann::json& data);
void MenuBuildControls(Menu& menu, const nlohmann::json& data);
void MenuBuildSettings(Menu& menu, const nlohmann::json& data);
// The pause menu: sound, music and controls buttons; the thumbstick is switched off.
inline constexpr MenuBuilder MenuShowPause{&MenuBuildPause, "MenuShowPause"};
// The controls screen: "CHOOSE YOUR CONTROLS" and a card for each thumbstick type; the stick stays on.
inline constexpr MenuBuilder MenuShowControls{&MenuBuildControls, "MenuShowControls"};
// A menu with no title and no items.
inline constexpr MenuBuilder MenuShowSettings{&MenuBuildSettings, "MenuShowSettings"};
