#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/handle.h"
#include "interface/widgets.h"

class Menu;

// A menu is named by the routine that builds it: the routine, run on the new menu with the data given to
// MenuShow, and its name for the log. Two builders are the same menu when their routines are.
struct MenuBuilder {
  void (*build)(Menu& menu, const nlohmann::json& data) = nullptr;
  const char* name = "none";
  bool operator==(const MenuBuilder& other) const { return build == other.build; }
};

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
// Appends a widget to the menu's row.
void MenuAddItem(Menu& menu, Instance* item);

// The builders.
void MenuBuildPause(Menu& menu, const nlohmann::json& data);
void MenuBuildControls(Menu& menu, const nlohmann::json& data);
// The pause menu: sound, music and controls buttons; the thumbstick is switched off.
inline constexpr MenuBuilder MenuShowPause{&MenuBuildPause, "MenuShowPause"};
// The controls screen: "CHOOSE YOUR CONTROLS" and a card for each thumbstick type; the stick stays on.
inline constexpr MenuBuilder MenuShowControls{&MenuBuildControls, "MenuShowControls"};
