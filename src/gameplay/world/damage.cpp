#include "gameplay/world/damage.h"

#include "gameplay/world/object.h"

// Scaffold: replaced by the issue "Hits, damage and death; knockback, explosions and gem drops".
bool ObjectCanBeDamaged(Object* obj) {
  if (!obj) return false;
  if (obj->shieldTimer > 0) {
    obj->shieldTimer = -1;
    return false;
  }
  return !obj->dead && obj->god == 0 && obj->canBeDamaged;
}

// Scaffold: replaced by the issue "Hits, damage and death; knockback, explosions and gem drops".
void ObjectDamage(Object*, double, Object*) {}
