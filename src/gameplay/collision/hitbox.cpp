/*
 * Keeps a player and its head area together both ways: the player's pose places the head, and a
 * push on the head goes back to the player.
 */
#include "gameplay/collision/hitbox.h"

#include <algorithm>

#include "engine/math.h"
#include "engine/sprites.h"
#include "engine/world.h"
#include "gameplay/collision/solid_contacts.h"
#include "gameplay/player/player.h"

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

// A lasting size change must go through `scale`, since both image scales are overwritten here.
void Hitbox::EndStep() {
  if (ignoreFor > 0) ignoreFor = std::max(0.0, ignoreFor - 1);
  image_xscale = image_yscale = scale;
}

// Sharing the owner is not enough: the player must also hold this very hitbox as its head.
void Hitbox::PushedOutFromPoint() {
  if (Player* p = world().get<Player>(owner); p && p->hitbox == handle()) PlayerUpdateByHitbox(*p);
}

// hx and hy are set even when the hitbox no longer exists.
void PlayerHitboxUpdate(Player& player) {
  player.hDist = 45;
  const double a = player.finalAngle + player.bodyAngle + 90;
  player.hx = player.x + lengthdir_x(player.hDist, a);
  player.hy = player.y + lengthdir_y(player.hDist, a);
  if (Object* head = world().get<Hitbox>(player.hitbox)) {
    head->x = player.hx;
    head->y = player.hy;
    head->angle = head->image_angle = player.finalAngle + player.bodyAngle;
    head->image_alpha = 0.8;
  }
}
