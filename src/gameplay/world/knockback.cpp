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

void IgnoreCollision(Object& obj, std::variant<Handle, std::string> other) {
  for (const auto& entry : obj.ignores)
    if (entry == other) return;
  obj.ignores.push_back(std::move(other));
}

namespace {

// A melee tool mining a gem rock or vein: sparks where it bites, the strike counted by the tool's damage,
// and a source with no gems left bursts and goes.
void MineGemSource(const Melee& tool, Object& src) {
  ScreenShake(15);
  const double toSrc = point_direction(tool.tipx, tool.tipy, src.x, src.y);
  const double px = tool.tipx + lengthdir_x(32, toSrc), py = tool.tipy + lengthdir_y(32, toSrc);
  PartCircle(PartLayer::front, px, py, PART_SPARK, 5, 10);
  PartCircle(PartLayer::front, px, py, PART_SPARK_SMALL, 6);
  PartCircle(PartLayer::front, px, py, PART_DUST, 3, 20);
  SoundPlay(sound_mining, 1);
  GemSourceStrike(src, tool.dmg, src.image_angle);
  if (src.value == 0) {
    PartCircle(PartLayer::front, src.x, src.y, PART_SPARK, 5, 20);
    src.scaleBump = 0.3;
    ObjectDestroy(src, 5);
  }
}

}  // namespace

void GemSourceStrike(Object& src, double amount, double dir) {
  auto* gems = dynamic_cast<GemSource*>(&src);
  if (!gems) return;
  gems->hits += amount;
  if (gems->hits >= gems->hitsToGem && src.value > 0) {
    src.value -= 1;
    gems->hits = 0;
    DropGem(src, 1, dir);
  }
}

bool MeleeHitsObject(Object& toolObj, Object& obj) {
  auto* tool = dynamic_cast<Melee*>(&toolObj);
  if (!tool || !tool->attacking) return false;
  obj.scaleBump = obj.hitScaleBump;
  if (obj.ID == "staticRock") return false;

  if (obj.ID == "mine") {
    obj.destroyIn = 2;
    obj.ignoreFor = 15;
    Sound(sound_hit, 0, 0.5);
  } else if (obj.ID == "gem") {
    Kb(obj, point_direction(tool->tipx, tool->tipy, obj.x, obj.y), 10, 10);
    Roll(obj, 360, 10);
    SoundPlay(sound_gem);
  } else if (obj.ID == "rock") {
    Sound(sound_hit, 0, 0.5);
    ObjectDamage(obj, tool->dmg);
    PartCircle(PartLayer::back, tool->tipx, tool->tipy, PART_DEBRIS, 4, 60);
    PartCircle(PartLayer::back, tool->tipx, tool->tipy, PART_SMOKE, 5, 50);
  } else if (obj.ID == "gemRock" || obj.ID == "wallGem") {
    MineGemSource(*tool, obj);
  } else {
    obj.freezeFor = 5;
    Object* owner = world().get<Object>(tool->owner);
    const Instance& from = owner ? static_cast<const Instance&>(*owner) : *tool;
    tool->direction = point_direction(from.x, from.y, obj.x, obj.y);
    ObjectHitByProjectile(obj, *tool, 2);  // the tool's knockback doubled, its PROP_DAMAGE
    if (!obj.isStatic && owner) {
      Kb(*owner, tool->direction + 180, 5, 1);  // the holder recoils
      obj.angleSpd += world().random.choose({0.5, 0.75, 1.0}) * owner->dir;
    }
    obj.StateSet("idle");
  }

  tool->freezeFor = 5;
  if (auto* hitbox = world().get<Object>(tool->hitbox)) IgnoreCollision(*hitbox, obj.handle());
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
  Kb(*gem, dir, 10 + r.irandom(3) - r.irandom(3), 8 * mult);
  IgnoreCollision(*gem, src.handle());
  IgnoreCollision(*gem, "Gem");

  if (extra) {
    const Player* p = PlayerGet();
    if (PlayerRollBuff(p, src.isGemSource ? BUFF_EXTRA_MINED_GEM : BUFF_EXTRA_GEM))
      DropGem(src, mult, dir + 45, false);
  }
  return gem;
}

Player* PlayerGet() { return world().first<Player>(); }

int GemPickupSound() {
  static constexpr int kSounds[] = {sound_gem, sound_gem_2, sound_gem_3};
  const double n = std::fmod(Stat("gemsCollected"), 3.0);
  return kSounds[n >= 1 && n < 3 ? to_int(n) : 0];
}
