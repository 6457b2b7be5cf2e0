#include "interface/game_button.h"

#include "engine/sprites.h"

// Scaffold: replaced by the interface issue (in-world game button).
void GameButton::Create() {
  Object::Create();
  isSolid = false;
  isStatic = true;
  sprite_index = sprite_find("sprite_game_button");
}
