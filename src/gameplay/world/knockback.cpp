/*
 * Pushes world objects about, and builds melee strikes and gem drops on that. Apart from an
 * immediate jump, a knockback is state left on the object (kbDir, kbSpd, kbSpdHold);
 * Object::EndStep later runs KnockbackUpdate, which slides the object and wears the speed down. Kb
 * merges its speed with a running knockback, while Knockback and Push overwrite it. A strike goes
 * from MeleeHitsObject to the object's own HitByMelee, whose default version recoils the holder
 * through Kb.
 */
#include "gameplay/world/knockback.h"

#include <algorithm>
#include <cmath>

#include "engine/math.h"
#include "engine/to_int.h"
#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/easing.h"
#include "foundation/mixer.h"
#include "foundation/sounds.h"
#include "foundation/stats.h"
#include "gameplay/collision/hitbox.h"
#include "gameplay/effects/particles.h"
#include "gameplay/items/properties.h"
#include "gameplay/player/melee.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/run/set_spawner.h"
#include "gameplay/world/damage.h"
#include "gameplay/world/object.h"
#include "gameplay/world/rocks.h"

namespace {

// A dropped gem keeps this far from the playfield's sides, world units.
constexpr double kGemSideMargin = 96;

}  // namespace

void Kb(Object& obj, double dir, double speed, double hold, double noControl) {
  if (obj.isStatic) return;
  Kb(obj, dir, LengthDir(dir), speed, hold, noControl);
}

void Kb(Object& obj, double dir, const LengthDir& along, double speed, double hold, double noControl) {
  if (obj.isStatic) return;
  // Without this test, repeated hits during one slide or freeze would each shift the object again.
  if (obj.kbSpd <= 0 && obj.freezeFor <= 0) {
    obj.x += along.x(speed);
    obj.y += along.y(speed);
  }
  obj.noControlFor = noControl;
  obj.kbDir = dir;
  // Speed and hold are merged separately: 12 held 3 frames, hit by 5 held 8, becomes 12 held 8.
  obj.kbSpd = std::max(obj.kbSpd, speed);
  obj.kbSpdHold = std::max(obj.kbSpdHold, hold);
  if (obj.isFloating) MotionAdd(obj.spd, obj.direction, along, speed);
}

void KnockbackUpdate(Object& obj) {
  const double s = GameSpd();
  if (obj.kbSpdHold > 0) {
    // May end below 0 at a fractional time scale; that is harmless, as the test is for > 0 and Kb
    // takes the larger hold.
    obj.kbSpdHold -= s;
  } else {
    obj.kbSpd = Reach(obj.kbSpd, 0, obj.kbSpdDeccel * s);
  }
  if (obj.kbSpd != 0) {
    obj.x += lengthdir_x(obj.kbSpd * s, obj.kbDir);
    obj.y += lengthdir_y(obj.kbSpd * s, obj.kbDir);
  }
}

void Roll(Object& obj, double degrees, double speed) {
  // Object::EndStep works this off by the size of rollSpeed: 90 at speed 10 lasts 9 steps. The
  // sign of speed picks the way it turns.
  obj.rollDist += degrees;
  obj.rollSpeed = speed;
}

void StopObject(Object& obj) {
  // The knockback fields are untouched, so a running slide carries on.
  obj.speed = obj.spd = 0;
  obj.xSpd = obj.ySpd = obj.txSpd = obj.tySpd = 0;
}

void IgnoreCollision(Object& obj, std::variant<Handle, std::string> other) {
  // A handle and a name never compare equal, so an instance and its kind can both be listed.
  for (const auto& entry : obj.ignores)
    if (entry == other) return;
  obj.ignores.push_back(std::move(other));
}

bool MeleeHitsObject(Object& toolObj, Object& obj) {
  auto* tool = KindCast<Melee>(&toolObj);
  if (!tool || !tool->attacking) return false;
  obj.scaleBump = obj.hitScaleBump;
  if (!obj.HitByMelee(*tool)) return false;
  tool->freezeFor = 5;
  // The hitbox overlaps the object for several frames of a swing; this entry keeps it to one
  // strike.
  if (auto* hitbox = world().get<Hitbox>(tool->hitbox)) IgnoreCollision(*hitbox, obj.handle());
  return true;
}

// What is not a kind of its own takes the strike as a doubled shot from the holder, and recoils it.
bool Object::HitByMelee(Melee& tool) {
  // While this lasts, Kb on this object skips its jump and EndStep holds back the slide.
  freezeFor = 5;
  Object* holder = world().get<Object>(tool.owner);
  const Instance& from = holder ? static_cast<const Instance&>(*holder) : tool;
  tool.direction = point_direction(from.x, from.y, x, y);
  ObjectHitByProjectile(*this, tool, 2);  // the tool's knockback doubled, its PROP_DAMAGE
  if (!isStatic && holder) {
    Kb(*holder, tool.direction + 180, 5, 1);  // the holder recoils
    angleSpd += world().random.choose({0.5, 0.75, 1.0}) * holder->dir;
  }
  StateSet("idle");
  return true;
}

Object* DropGem(Object& src, double mult, double dir, bool extra) {
  Sound(GemPickupSound(), 0, 0.5);
  Object* gem = SpawnObject<Gem>(src.x, src.y - 64 * mult);
  if (!gem) return nullptr;
  const double width = world().single<Game>() ? the<Game>().width : 1200;
  gem->x = clampd(gem->x, kGemSideMargin, width - kGemSideMargin);
  Random& r = world().random;
  gem->angle = r.irandom(360);
  gem->spd = 1;
  gem->angleSpd = r.choose({0.5, -0.5});
  gem->direction = dir;
  // The speed falls between 7 and 13, mostly near 10.
  Kb(*gem, dir, 10 + r.irandom(3) - r.irandom(3), 8 * mult);
  IgnoreCollision(*gem, src.handle());
  IgnoreCollision(*gem, "Gem");

  if (extra) {
    const Player* p = PlayerGet();
    // The second gem is dropped with extra false, so the recursion stops at two.
    if (PlayerRollBuff(p, src.isGemSource ? BUFF_EXTRA_MINED_GEM : BUFF_EXTRA_GEM))
      DropGem(src, mult, dir + 45, false);
  }
  return gem;
}

// The first live player. Kept by the world like a singleton's: a later player comes after it in creation
// order, so while the kept one lives it is still the first.
Player* PlayerGet() { return world().single<Player>(); }

int GemPickupSound() {
  static constexpr int kSounds[] = {sound_gem, sound_gem_2, sound_gem_3};
  const double n = std::fmod(Stat(STAT_GEMS_COLLECTED), 3.0);
  // A count of 4 gives 1, the second sound; 6 gives 0, the first. A remainder below 1, negative
  // ones included, also falls to the first.
  return kSounds[n >= 1 && n < 3 ? to_int(n) : 0];
}

void Knockback(Object& obj, double dir, double speed, double rollAmount, double rollSpeed) {
  obj.noControlFor = 2;
  obj.kbDir = dir;
  obj.kbSpd = speed;
  obj.roll += rollAmount;
  obj.rollSpeed = rollSpeed;
}

void Push(Object& obj, double dir, double speed) {
  obj.kbDir = dir;
  obj.kbSpd = speed;
  // Easing starts at the next KnockbackUpdate, even if an earlier hold was still running.
  obj.kbSpdHold = 0;
  if (!obj.isFloating) return;
  obj.speed = std::max(obj.speed, obj.kbSpd);
  obj.direction = dir;
  obj.x += lengthdir_x(obj.speed, dir);
  obj.y += lengthdir_y(obj.speed, dir);
}
