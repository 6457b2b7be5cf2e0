#pragma once
#include <string>

class MenuItem;

// The bubble a locked item shows when chosen: its lockStr, below it, when showLockInfo is set.
void MenuItemLockPopup(MenuItem& item);
// The item's hover snack bar: any earlier item-info bar leaves, and the item's snack title (and text)
// shows.
void MenuItemHovered(MenuItem& item);
// A plain tip bubble on the item, dist from it; an item that has a bubble keeps it.
void MenuItemTip(MenuItem& item, const std::string& text, double dist);
// A snack bar with the text.
void MenuSnack(const std::string& text);
