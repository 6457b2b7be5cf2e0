#include "interface/menu_popups.h"

#include "interface/menu_items.h"

// Scaffold until the snack bars and chat bubbles land (issue 25): the pop-ups show nothing yet.
void MenuItemLockPopup(MenuItem&) {}
void MenuItemHovered(MenuItem&) {}
void MenuItemTip(MenuItem&, const std::string&, double) {}
void MenuSnack(const std::string&) {}
