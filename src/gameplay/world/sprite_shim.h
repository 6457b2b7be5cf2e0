#pragma once
#include <string_view>

// Scaffold: the sprite bank (names to ids, sizes) comes with the issue "View, sprites and text, keys and
// gamepad, virtual thumbstick"; until then no sprite is known.
inline int sprite_find(std::string_view) { return -1; }
inline int sprite_get_width(int) { return 0; }
inline int sprite_get_height(int) { return 0; }
