#include "gameplay/world/damage.h"

// Scaffold: replaced by the issue "Hits, damage and death; knockback, explosions and gem drops".
bool ObjectDamage(Object&, double, Object*) { return false; }
