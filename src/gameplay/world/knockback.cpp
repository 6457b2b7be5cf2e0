#include "gameplay/world/knockback.h"

#include <algorithm>
#include <cmath>

#include "engine/math.h"
#include "foundation/easing.h"
#include "foundation/sounds.h"
#include "foundation/stats.h"
#include "gameplay/run/game.h"
#include "gameplay/world/object.h"

void Kb(Object& obj, double dir, double speed, double hold, double noControl) {
  if (obj.isStatic) return;
  if (obj.kbSpd <= 0 && obj.freezeFor == 0) {
    obj.x += lengthdir_x(speed, dir);
    obj.y += lengthdir_y(speed, dir);
  }
  obj.noControlFor = noControl;  // 0 ends a running loss of control
  obj.kbDir = dir;
  obj.kbSpd = std::max(obj.kbSpd, speed);
  obj.kbSpdHold = std::max(obj.kbSpdHold, hold);
  if (obj.isFloating) MotionAdd(obj.spd, obj.direction, dir, speed);
}

void StopObject(Object& obj) { obj.speed = obj.spd = obj.xSpd = obj.ySpd = obj.txSpd = obj.tySpd = 0; }

// Scaffold: replaced by the issue "Hits, damage and death; knockback, explosions and gem drops".
void MeleeHitsObject(Object&, Object&) {}

void IgnoreCollision(Object& obj, std::variant<Handle, std::string> other) { obj.ignores.push_back(std::move(other)); }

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
