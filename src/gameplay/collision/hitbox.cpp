#include "gameplay/collision/hitbox.h"

#include <algorithm>

#include "engine/sprites.h"

void Hitbox::Create() {
  active = true;
  ignores.clear();
  ignoreFor = 5;  // frames before it may hit anything
  owner = noone;
  isStatic = false;
  isSolid = false;
  scale = 2;
  visible = false;
  sprite_index = sprite_find("sprite_hitbox");
  image_speed = 0;
  image_xscale = image_yscale = scale;
}

void Hitbox::EndStep() {
  if (ignoreFor > 0) ignoreFor = std::max(0.0, ignoreFor - 1);
  image_xscale = image_yscale = scale;
}
