#include "gameplay/world/meteors_mines.h"

#include "engine/sprites.h"

// Scaffold: replaced by the issue "Meteors, mines, the worm and hazard warnings".
void Mine::Create() {
  Enemy::Create();
  ID = "mine";
  isDanger = true;
  sprite_index = sprite_find("sprite_mine");
}

void MeteorSpawn::Create() {
  Object::Create();
  isSolid = false;
  wallBounciness = 0;
  visible = false;
}
