#include "interface/menus.h"

// Scaffold: menus come with the issue "Interface input and click dispatch, widgets, menus and the pause
// menu's controls".
void MenuShow(MenuBuilder) {}
void MenuHide(MenuBuilder) {}
bool MenuIsActive(MenuBuilder) { return false; }
void MenuShowPause() {}
void MenuShowControls() {}
