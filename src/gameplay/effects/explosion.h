#pragma once
#include "gameplay/world/object.h"

// Scaffold: explosions come with the issue "Hits, damage and death; knockback, explosions and gem drops".
class Explosion : public Object {};

// The per-frame knockback motion, run by the world-object end step while the object is neither hooked
// nor frozen: the hold counts down by the time scale, or else the knockback speed eases toward 0; the
// object slides kbSpd along kbDir, both scaled by the time scale.
void KnockbackUpdate(Object& obj);
// The gem sound to play now: successive pickups walk through three sounds.
int GemPickupSound();
