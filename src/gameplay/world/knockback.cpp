#include "gameplay/world/knockback.h"

#include "gameplay/world/object.h"

// Scaffold: replaced by the issue "Hits, damage and death; knockback, explosions and gem drops".
void Roll(Object& obj, double degrees, double speed) { obj.rollDist += degrees, obj.rollSpeed = speed; }
