#pragma once
#include "gameplay/world/object.h"

// Scaffold: explosions come with the issue "Hits, damage and death; knockback, explosions and gem drops".
class Explosion : public Object {};
