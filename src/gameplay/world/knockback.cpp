#include "gameplay/world/knockback.h"

#include <cmath>

#include "engine/math.h"
#include "foundation/easing.h"
#include "foundation/sounds.h"
#include "foundation/stats.h"
#include "gameplay/run/game.h"
#include "gameplay/world/object.h"

// Scaffold: replaced by the issue "Hits, damage and death; knockback, explosions and gem drops".
void Roll(Object& obj, double degrees, double speed) { obj.rollDist += degrees, obj.rollSpeed = speed; }

// Scaffold: replaced by the issue "Hits, damage and death; knockback, explosions and gem drops".
void KnockbackUpdate(Object& obj) {
  const double s = GameSpd();
  if (obj.kbSpdHold > 0) {
    obj.kbSpdHold -= s;
  } else {
    obj.kbSpd = Reach(obj.kbSpd, 0, obj.kbSpdDeccel * s);
  }
  if (obj.kbSpd != 0) {
    obj.x += lengthdir_x(obj.kbSpd * s, obj.kbDir);
    obj.y += lengthdir_y(obj.kbSpd * s, obj.kbDir);
  }
}

// Scaffold: replaced by the issue "Hits, damage and death; knockback, explosions and gem drops".
int GemPickupSound() {
  static constexpr int kSounds[] = {sound_gem, sound_gem_2, sound_gem_3};
  const double n = std::fmod(Stat("gemsCollected"), 3.0);
  return kSounds[n >= 1 && n < 3 ? int(n) : 0];
}
