/*
 * Finds, shows, hides and steers menus and their items by walking the world's live instances and
 * setting flags on them. Moves between menus end in MenuFocus; moves within a menu go through
 * MenuItemMove to MenuItemSelect, which raises the lock bubble and scrolls. Hiding only sets a
 * flag: the menu's own update slides it out and destroys it, so a leaving menu still turns up in
 * these walks.
 */
#include "interface/menu_navigation.h"

#include "engine/world.h"
#include "foundation/config.h"
#include "foundation/files.h"
#include "foundation/helpers.h"
#include "gameplay/run/game.h"
#include "interface/menu_items.h"
#include "interface/menu_layout.h"
#include "interface/chat_bubble.h"
#include "interface/line_list.h"
#include "interface/snack_bar.h"
#include "interface/menus.h"

Menu* MenuById(const MenuBuilder& ID) {
  Menu* found = nullptr;
  world().with<Menu>([&](Menu& m) {
    if (!found && m.builder == ID) found = &m;
  });
  return found;
}

bool MenuExists(const MenuBuilder& ID) {
  bool found = false;
  world().with<Menu>([&](Menu& m) { found = found || (m.builder == ID && !m.hide); });
  return found;
}

MenuItem* MenuItemById(const std::string& ID) {
  MenuItem* found = nullptr;
  world().with<MenuItem>([&](MenuItem& item) {
    if (!found && item.ID == ID) found = &item;
  });
  return found;
}

bool UiModalLock() {
  bool modal = false;
  // A modal menu counts until it is destroyed, so the lock also holds while it slides out.
  world().with<Menu>([&](Menu& m) { modal = modal || m.modal; });
  return modal;
}

Menu* MenuReplace(const MenuBuilder& builder, const nlohmann::json& data) {
  world().with<Menu>([&](Menu& m) {
    // Runs before MenuShow because the new menu has the same builder and would be hidden too.
    if (m.builder == builder) m.hide = true;
  });
  return MenuShow(builder, data);
}

Menu* MenuShowAbove(const MenuBuilder& builder, const nlohmann::json& data) {
  world().with<Menu>([](Menu& m) { m.active = false; });
  Menu* m = MenuShow(builder, data);
  const Game* game = world().single<Game>();
  if (m) m->dim = game && game->inGame;
  return m;
}

Menu* MenuShowMain(const MenuBuilder& builder, const nlohmann::json& data) {
  MenuHideAll();
  return MenuShow(builder, data);
}

void MenuShowDelayed(const MenuBuilder& builder, int delay, const nlohmann::json& data) {
  Config& cfg = the<Config>();
  cfg.menuDelay = delay;
  cfg.menuNext = builder;
  cfg.menuData = data;
}

void MenuToggle(const MenuBuilder& builder) {
  Log("Menu toggle");
  // A menu that is sliding out does not count, so toggling during the slide shows a new one.
  if (MenuExists(builder)) {
    MenuHide(builder);
  } else {
    MenuShow(builder);
  }
}

void MenuHideParent(const MenuItem& item) {
  const Menu* menu = world().get<Menu>(item.menu);
  if (!menu) return;
  if (Menu* parent = world().get<Menu>(menu->parent)) {
    parent->hide = true;
    parent->active = false;
  }
}

void MenuFocus(Menu* menu, int index) {
  world().with<Menu>([](Menu& m) { m.focused = false; });
  if (!menu) return;
  if (menu->selectable) {
    menu->focused = true;
    const bool keepOthers = index == -1 || menu->keepSelection;
    const Handle mine = menu->handle();
    world().with<MenuItem>([&](MenuItem& item) {
      if (item.menu == mine && item.index == index) {
        item.chosen = true;
      } else if (!keepOthers) {
        item.chosen = false;
      }
    });
    return;
  }
  // Each call clears every focus first, so the last sub-menu keeps it.
  const Handle self = menu->handle();
  // A sub-menu that cannot take the focus passes it to its own sub-menus the same way, so parent
  // links between such menus must not form a circle.
  for (Menu* child : world().every<Menu>())
    if (child->parent == self) MenuFocus(child, 0);
}

void MenuMove(const Menu& from, int dir) {
  // With dir 1, from serial 3 and candidates 1, 5 and 8, the focus goes to 5; from 8 with 1 and 5
  // nothing is later, so it goes to 1. Without a candidate the focus stays put.
  Menu* ahead = nullptr;
  Menu* earliest = nullptr;
  world().with<Menu>([&](Menu& m) {
    if (!m.selectable || m.focused || &m == &from) return;
    if (!earliest) earliest = &m;
    const bool thatWay = dir > 0 ? m.serial() > from.serial() : m.serial() < from.serial();
    if (!ahead && thatWay) ahead = &m;
  });
  // Nothing that way: the earliest candidate, so a move past the last menu wraps around.
  if (Menu* target = ahead ? ahead : earliest) MenuFocus(target, 0);
}

bool MenuItemMove(Menu& menu, int dir) {
  const Handle mine = menu.handle();
  // With nothing chosen the move counts from place 0, so dir 1 aims at index 1 and dir -1 at the
  // last item of a looping menu.
  int current = 0;
  world().with<MenuItem>([&](MenuItem& item) {
    if (item.menu == mine && item.chosen && item.type != "control") current = item.index;
  });
  int target = current + dir;
  const int last = int(menu.items.size()) - 1;
  if (menu.loop) {
    if (target < 0) {
      target = last;
    } else if (target > last) {
      target = 0;
    }
  } else if (target < 0 || target > last) {
    return false;
  }
  MenuItem* picked = nullptr;
  // The sweep covers the items of every menu, so choices elsewhere are dropped too. If target is a
  // "control" item, picked stays null and the answer is still true.
  world().with<MenuItem>([&](MenuItem& item) {
    item.chosen = item.menu == mine && item.index == target && item.type != "control";
    item.hovered = item.chosen;
    if (item.chosen) picked = &item;
  });
  if (picked) MenuItemSelect(*picked);
  return true;
}

void MenuItemSelect(MenuItem& item) {
  item.chosen = true;
  MenuItemLockPopup(item);
  Menu* menu = world().get<Menu>(item.menu);
  if (!menu || !menu->scrollable) return;
  const ViewRect& v = world().view;
  // With the view at x 0 and 1000 wide, and an item 200 wide, low is 200 and high 800: an item at
  // 850 takes 50 off the target, one at 150 adds 50.
  const double low = v.x + item.width, high = v.x + v.w - item.width;
  if (item.x < low) {
    menu->scrollTargetHor += low - item.x;
  } else if (item.x > high) {
    menu->scrollTargetHor -= item.x - high;
  }
}

void MenuItemLockPopup(MenuItem& item) {
  if (!item.showLockInfo || !item.locked || item.lockStr.empty()) return;
  // No new bubble while the item has one.
  MyChatBubble* bubble = Chat(&item, item.lockStr, 0, false);
  if (!bubble) return;
  bubble->hideOnLeave = true;
  bubble->dist = 36;
  bubble->vdir = -1;  // below the item
  bubble->triangleX = 48;
  bubble->minDuration = 300;
}

void MenuItemHovered(MenuItem& item) {
  // Comes before the title test, so hovering an item without a title still clears the earlier bar.
  SnacksHideType("itemInfo");
  if (item.snackTitle.empty()) return;
  SnackBar* bar = Snack(item.snackTitle, item.snackIcon, 1, "infoTitle");
  if (!bar) return;
  bar->type = "itemInfo";
  if (!item.snackText.empty()) ChatAddLine(*bar, string_upper(item.snackText), 4266560, 0.7);
}

void MenuItemHoverSnack(MenuItem& item, const std::string& title, const std::string& text, int icon,
                        const std::string& theme) {
  item.snackTitle = title;
  item.snackText = text;
  item.snackIcon = icon;
  item.snackTheme = theme;
}

void MenuSetInfo(Menu& menu, const std::string& title, const std::string& info, const std::string& empty) {
  menu.title = string_upper(title);
  menu.info = string_upper(info);
  menu.empty = string_upper(empty);
}

void InterfaceUpdate(const std::string& event, bool param) {
  if (event != "charChange") return;
  world().with<MenuItem>([&](MenuItem& item) {
    if (item.ID == "story") item.active = !param;
  });
}

void MenuSetup(Menu& menu) {
  GameUpdateStrings();
  if (menu.builder.build) menu.builder.build(menu, menu.args);
  // Also takes the first slide step, from the default yOff of -1500 to -1350. Were hide already
  // set, yOff would stay below -1400 and the menu would be destroyed here.
  MenuUpdate(menu);
}

void MenuBuildMain(Menu& menu, const nlohmann::json&) {
  MenuConfig(menu, "center");
  MenuItemAdd(menu, "start", "Local Play");
  MenuItemAddExec(menu, "Exit", ExecGameEnd, nlohmann::json::array());
  GameStart();
}
