#include "gameplay/world/knockback.h"

#include <cmath>

#include "engine/math.h"
#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/easing.h"
#include "foundation/mixer.h"
#include "foundation/sounds.h"
#include "foundation/stats.h"
#include "gameplay/effects/explosion.h"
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

// Scaffold: replaced by the issue "Hits, damage and death; knockback, explosions and gem drops".
void Kb(Object& obj, double dir, double speed, double hold, double noControl) {
  if (obj.isStatic) return;
  obj.noControlFor = noControl;
  obj.kbDir = dir;
  obj.kbSpd = std::max(obj.kbSpd, speed);
  obj.kbSpdHold = std::max(obj.kbSpdHold, hold);
}

// Scaffold: replaced by the issue "Hits, damage and death; knockback, explosions and gem drops". The bang
// and a short-lived explosion only; no push.
Explosion* Boom(double x, double y, double /*radius*/) {
  if (GameState("over") || GameState("editor")) return nullptr;
  const ViewRect& v = world().view;
  if (y > v.y - 256 && y < v.y + v.h + 256) {
    Sound(sound_blast);
    ScreenShake(15);
  }
  auto* e = world().create<Explosion>(x, y);
  if (e) ObjectDestroy(*e, 30);
  return e;
}
