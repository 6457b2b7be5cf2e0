#include "gameplay/world/pickups.h"

#include "engine/sprites.h"

// Scaffold: replaced by the issue "Player character, motion and controls, pickups and props; the autopilot".
void Item::Create() { Object::Create(); }

void Bean::Create() {
  Object::Create();
  ID = "bean";
  sprite_index = sprite_find("sprite_bean");
}

void Hatter::Create() {
  Object::Create();
  sprite_index = sprite_find("sprite_hatter_body");
}
