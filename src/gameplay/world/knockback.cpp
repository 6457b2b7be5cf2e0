#include "gameplay/world/knockback.h"

#include <algorithm>
#include <cmath>

#include "engine/math.h"
#include "engine/world.h"
#include "foundation/easing.h"
#include "foundation/mixer.h"
#include "foundation/sounds.h"
#include "foundation/stats.h"
#include "gameplay/items/properties.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/run/set_spawner.h"
#include "gameplay/world/object.h"
#include "gameplay/world/rocks.h"

namespace {

// A dropped gem keeps this far from the playfield's sides, world units.
constexpr double kGemSideMargin = 96;

}  // namespace

void Kb(Object& obj, double dir, double speed, double hold, double noControl) {
  if (obj.isStatic) return;
  if (obj.kbSpd <= 0 && obj.freezeFor <= 0) {
    obj.x += lengthdir_x(speed, dir);
    obj.y += lengthdir_y(speed, dir);
  }
  obj.noControlFor = noControl;
  obj.kbDir = dir;
  obj.kbSpd = std::max(obj.kbSpd, speed);
  obj.kbSpdHold = std::max(obj.kbSpdHold, hold);
  if (obj.isFloating) MotionAdd(obj.spd, obj.direction, dir, speed);
}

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

void Roll(Object& obj, double degrees, double speed) {
  obj.rollDist += degrees;
  obj.rollSpeed = speed;
}

void StopObject(Object& obj) {
  obj.speed = obj.spd = 0;
  obj.xSpd = obj.ySpd = obj.txSpd = obj.tySpd = 0;
}

namespace {
template <class Entry>
void AddIgnore(Object& obj, Entry entry) {
  for (const auto& e : obj.ignores)
    if (const Entry* same = std::get_if<Entry>(&e); same && *same == entry) return;
  obj.ignores.emplace_back(std::move(entry));
}
}  // namespace

void IgnoreCollision(Object& obj, Handle other) { AddIgnore(obj, other); }
void IgnoreCollision(Object& obj, const std::string& kind) { AddIgnore(obj, kind); }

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
  Kb(*gem, dir, 10 + r.irandom(3) - r.irandom(3), 8 * mult);
  IgnoreCollision(*gem, src.handle());
  IgnoreCollision(*gem, "Gem");

  if (extra) {
    const Player* p = PlayerGet();
    if (PlayerRollBuff(p, src.isGemSource ? BUFF_EXTRA_MINED_GEM : BUFF_EXTRA_GEM)) DropGem(src, mult, dir + 45, false);
  }
  return gem;
}

Player* PlayerGet() { return world().first<Player>(); }

int GemPickupSound() {
  static constexpr int kSounds[] = {sound_gem, sound_gem_2, sound_gem_3};
  const double n = std::fmod(Stat("gemsCollected"), 3.0);
  return kSounds[n >= 1 && n < 3 ? int(n) : 0];
}
