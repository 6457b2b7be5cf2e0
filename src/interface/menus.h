#pragma once

// A menu is named by the routine that builds it.
using MenuBuilder = void (*)();

void MenuShow(MenuBuilder builder);
void MenuHide(MenuBuilder builder);
bool MenuIsActive(MenuBuilder builder);
void MenuShowPause();
void MenuShowControls();
