#include "gameplay/enemies/slime.h"

#include <cmath>

#include "engine/draw.h"
#include "engine/sprites.h"
#include "engine/world.h"
#include "foundation/config.h"
#include "foundation/easing.h"
#include "gameplay/collision/collisions.h"
#include "gameplay/player/player.h"
#include "gameplay/items/properties.h"
#include "gameplay/world/action_zones.h"
#include "gameplay/world/damage.h"

namespace {

constexpr double kWakeRadius = 350;
// State time (steps at time scale 1) awake before the player treats it as a fight, and before it may
// calm down once the player has gone.
constexpr double kFightAfter = 30;
constexpr double kCalmAfter = 60;
constexpr double kSquishScale = 0.05;

}  // namespace

void Slime::Create() {
  Enemy::Create();
  ID = "slime";
  isSolid = true;
  isStatic = true;
  PropSet(this, PROP_MAX_HP, 20);
  // Woken within 350, but the player pays it no heed until it has struck.
  ActSetup(*this, "combat", kWakeRadius, "idle", "none");
  charStateOnHit = "combat";
  backScale = 0;
  isDanger = false;
  sprite_index = sprite_find("sprite_trap_slime");
  mask_index = sprite_index;
}

void Slime::Step() {
  // Without the player bound to it, the engagement sets its target again every pass it stays near.
  if (!playerInZone) target = noone;
  mask_index = sprite_find("sprite_trap_slime");

  if (State("idle")) {
    backScale = Reach(backScale, 0.1, 0.15);
    isDanger = false;
    target = noone;
  } else if (State("hit")) {
    scaleBump = 0.2;
    backScale = 1;
    if (stateTime > 2) StateSet("attack");
  } else if (State("attack") || State("combat")) {
    // Only on the step the state time is 30 exactly: at a time scale that skips it, the slime becomes a
    // fight only by hurting the player.
    if (stateTime == kFightAfter && charActState != "combat") ActSetup(*this, "combat", kWakeRadius, "combat", "weapon");
    mask_index = sprite_find("sprite_trap_slime_attack");
    isDanger = true;
    backScale = Reach(backScale, 1, 0.1);
    if (stateTime > kCalmAfter && !playerInZone) {
      backScale -= 0.1;
      scaleBump = 0.2;
      StateSet("idle");
    }
  }
  // "armed": nothing until the engagement wakes it, in the same pass as the touch that armed it.
}

void Slime::Draw() {
  // A slow pulse: the end step squashes the drawn scales by these.
  squish = std::fabs(the<Config>().sin005);
  squishScale = kSquishScale;

  const double bx = image_xscale * backScale, by = image_yscale * backScale;
  static const SpriteRef shadow("sprite_trap_slime_shadow"), attack("sprite_trap_slime_attack");
  static const SpriteRef armed("sprite_trap_slime_armed"), eyesClosed("sprite_trap_slime_eyes_closed");
  static const SpriteRef awake("sprite_trap_slime"), eyesOpen("sprite_trap_slime_eyes");
  draw_sprite_ext(shadow.id(), 0, x, y, bx, by, image_angle, image_blend, image_alpha);
  draw_sprite_ext(attack.id(), 0, x, y, bx, by, image_angle, image_blend, image_alpha);
  const SpriteRef* body = nullptr;
  const SpriteRef* eyes = nullptr;
  if (State("idle")) {
    body = &armed;
    eyes = &eyesClosed;
  } else if (State("hit") || State("combat") || State("attack")) {
    body = &awake;
    eyes = &eyesOpen;
  }
  if (!body) return;
  draw_sprite_ext(body->id(), 0, x, y, image_xscale, image_yscale, image_angle, image_blend, image_alpha);
  draw_sprite_ext(eyes->id(), 0, x, y, image_xscale, image_yscale, image_angle, image_blend, image_alpha);
}

bool Slime::HitByProjectile(Object&, double, double) {
  StateSet("hit");
  return true;
}

void Slime::DangerTouch(Player& player) {
  scaleBump = 0.3;
  ignoreFor = kSlowDangerIgnore;
  ObjectDamage(player, 1, this);
}

bool Slime::PlayerContact(Player&) {
  StateSet("armed");
  return true;
}
