#include "gameplay/player/player.h"

#include "engine/sprites.h"
#include "engine/world.h"
#include "gameplay/collision/collisions.h"
#include "gameplay/collision/hitbox.h"

// Scaffold: the player comes with the issue "Player character, motion and controls, pickups and props; the
// autopilot".
void Player::Create() {
  Object::Create();
  ID = "player";
  isPlayer = true;
  depth = -20;
  colPriority = 10;
  weight = 5;
  PropSet(this, PROP_MAX_HP, 3);
  PropSet(this, PROP_DAMAGE, 1);
  if (Hitbox* head = world().create<Hitbox>(x, y)) {
    head->sprite_index = sprite_find("sprite_player_mask");
    head->owner = handle();
    head->depth = -9999;
    head->scale = 1.1;
    head->image_xscale = head->image_yscale = head->scale;
    hitbox = head->handle();
  }
}

// Scaffold: replaced by the issue "Player character, motion and controls, pickups and props; the autopilot".
void Player::BeginStep() { PlayerHitboxUpdate(*this); }

// Scaffold: replaced by the issue "Player character, motion and controls, pickups and props; the autopilot".
void Player::Destroy() {
  Object::Destroy();
  world().destroy(hitbox);
}

void SpawnPlayer(double, double) {}
