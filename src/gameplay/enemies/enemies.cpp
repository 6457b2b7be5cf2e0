#include "gameplay/enemies/enemies.h"

#include <string>

#include "engine/sprites.h"
#include "engine/world.h"
#include "foundation/config.h"
#include "foundation/mixer.h"
#include "foundation/sounds.h"
#include "foundation/stats.h"
#include "gameplay/collision/collisions.h"
#include "gameplay/collision/solid_contacts.h"
#include "gameplay/items/item_catalogue.h"
#include "gameplay/items/properties.h"
#include "gameplay/player/held_items.h"
#include "gameplay/player/player.h"
#include "gameplay/run/time_scale.h"
#include "gameplay/world/action_zones.h"
#include "gameplay/world/damage.h"
#include "gameplay/world/hooks.h"
#include "gameplay/world/object_setup.h"
#include "gameplay/world/projectile.h"

namespace {

constexpr double kRestBeforeBurst = 60;  // state time resting before a burst
constexpr double kShotGap = 40;          // state time between the gunner's shots
constexpr double kGiveUpAbove = 256;     // above the view's top edge the target is let go
constexpr double kMuzzleFlashLife = 4;

}  // namespace

// The engagement fields the collision pass reads; every enemy starts "idle".
void Enemy::Create() {
  Object::Create();
  actRadius = 0;  // never engaged until a child sets its radius
  actState = "combat";
  PropSet(this, PROP_MAX_HP, 50);
  PropSet(this, PROP_DAMAGE, 1);
  shotCount = 0;
  shotCountMax = 3;
  xProjSpawn = yProjSpawn = projAimDir = 0;
  StateSetup("idle");
}

void Enemy::Step() {
  if (isPaused) return;
  EnemyGunner(*this);
}

// Nothing arms this alarm; it would end a burst.
void Enemy::Alarm(int) { shotCount = 0; }

void EnemyGunner(Enemy& e, const char* projectile, bool resetCount) {
  if (e.State("idle")) {
    if (e.target != noone && e.stateTime > kRestBeforeBurst) e.StateSet("combat");
  } else if (e.State("combat") && e.stateTime > kShotGap) {
    e.shotCount += 1;
    EnemyFire(e, projectile);
    e.stateTime = 0;
    EnemyAfterShot(e, e.shotCountMax, resetCount);
  }
}

void EnemyAfterShot(Enemy& e, int lastShot, bool resetCount) {
  if (e.shotCount > lastShot) {
    e.StateSet("idle");
    if (resetCount) e.shotCount = 0;
  }
  if (EnemyFarAbove(e)) {
    e.target = noone;
    e.StateSet("idle");
  }
}

Projectile* EnemyFire(Enemy& e, const char* projectile) {
  if (auto* flash = ProjectileFlashAt(e.xProjSpawn, e.yProjSpawn, sprite_find("sprite_white_64"), kMuzzleFlashLife))
    flash->depth = -9999;
  Sound(sound_enemy_shot, 0, e.isOnScreen ? 1 : 0.5);
  return SpawnProjectile(e.xProjSpawn, e.yProjSpawn, ProjectileById(projectile), e.projAimDir, e.handle());
}

bool EnemyFarAbove(const Enemy& e) { return e.y < world().view.y - kGiveUpAbove; }


// ---- What shots, the player and other solids do to them ----


nlohmann::json EnemyData(const std::string& ID, const std::string& sprite, const std::string& obj) {
  return {{"ID", ID}, {"sprite", sprite}, {"obj", obj}};
}

nlohmann::json EnemyById(const std::string& id) {
  for (const nlohmann::json& e : the<Config>().enemies)
    if (e.is_object() && e.value("ID", nlohmann::json()) == id) return e;
  return nullptr;
}
