#include "gameplay/world/damage.h"

#include "gameplay/items/properties.h"
#include "gameplay/world/object.h"
#include "gameplay/world/projectile.h"

// Scaffold: replaced by the issue "Hits, damage and death; knockback, explosions and gem drops".
void ObjectWasHit(Object&, Object&) {}

// Scaffold: replaced by the issue "Hits, damage and death; knockback, explosions and gem drops".
bool ObjectHitByProjectile(Object&, Object&, double) { return true; }

// Scaffold: health only (no flash, flinch, zone or death) until the issue "Hits, damage and death;
// knockback, explosions and gem drops".
bool ObjectDamage(Object& obj, double amount, Object*) {
  if (obj.dead || !obj.canBeDamaged || obj.god > 0) return false;
  const double maxHp = Prop(&obj, PROP_MAX_HP);
  if (maxHp != 0) PropChangeInRange(&obj, PROP_HP, -amount, 0, maxHp);
  return true;
}

void ProjectileRetire(Projectile& shot) {
  shot.active = false;
  shot.speed = shot.spd = shot.spdMax = 0;
  if (shot.destroyOnHit) shot.destroyIn = 2;
}
