#include "gameplay/effects/shadows.h"

void Shadow::Create() {
  Object::Create();
  isSolid = false;
  sprites = SpriteList({"sprite_shadow_1", "sprite_shadow_2"});
  sprite_index = sprites[0];
}
