/*
 * Carries a strike from contact to health loss and death. ObjectWasHit and ObjectHitByProjectile
 * knock the object back and ask ObjectCanBeDamaged; ObjectDamage then flashes it, lets its kind
 * react, lowers health through HpChange and calls ObjectDie at 0. The state they share sits on the
 * object: armor, shieldTimer, god and dead. ObjectDamage itself asks neither armor nor shield, so
 * a direct call passes both by.
 */
#include "gameplay/world/damage.h"

#include <algorithm>

#include "editor/editor.h"
#include "engine/math.h"
#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/mixer.h"
#include "foundation/sounds.h"
#include "foundation/stats.h"
#include "foundation/thumbstick.h"
#include "gameplay/effects/flash.h"
#include "gameplay/effects/particles.h"
#include "gameplay/enemies/enemies.h"
#include "gameplay/items/properties.h"
#include "gameplay/player/faces.h"
#include "gameplay/player/held_items.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/run/time_scale.h"
#include "gameplay/world/action_zones.h"
#include "gameplay/world/knockback.h"
#include "gameplay/world/object.h"
#include "gameplay/world/projectile.h"
#include "gameplay/world/rocks.h"
#include "gameplay/world/worm.h"

namespace {

constexpr int kHitRed = 3490763;   // red 203, green 67, blue 53
constexpr double kFlinchGod = 30;  // invulnerable frames after a flinch, at time scale 1

}  // namespace

void ObjectWasHit(Object& obj, Object& striker) {
  Kb(obj, striker.direction, striker.kbPower, 2, 2);
  // The order matters: an armor point goes before invulnerability or the shield are asked.
  if (striker.owner != obj.handle() && !ObjectHitArmor(obj) && ObjectCanBeDamaged(&obj)) {
    ObjectDamage(obj, Prop(&striker, PROP_DAMAGE), &striker);
    obj.scaleBump = obj.hitScaleBump;
  } else {
    obj.HitHarmlessly();
  }
}

bool ObjectHitArmor(Object& obj) {
  if (Prop(&obj, PROP_ARMOR) <= 0) return false;
  if (ArmorChange(obj, -1) == 0) obj.LostLastArmor();
  SoundPlay(sound_armor_hit);
  return true;
}

// Ask only once per hit: with a shield up, the first call pops it and answers false, and a second
// could answer true.
bool ObjectCanBeDamaged(Object* obj) {
  if (!obj) return false;
  if (obj->shieldTimer > 0) {
    obj->shieldTimer = -1;  // popped: the flinch that follows shows the shield face and lowers it
    return false;
  }
  return !obj->dead && obj->god == 0 && obj->canBeDamaged;
}

bool ObjectHitByProjectile(Object& obj, Object& striker, double kbFactor) {
  // Weight divides the knock, with 0.1 as the least: power 6 against weight 3 gives 2, and against
  // weight 100 it gives 0.1. A weight of 0 or less takes the full power.
  const double k = std::max(0.1, obj.weight > 0 ? striker.kbPower / obj.weight : striker.kbPower);
  Kb(obj, striker.direction, k * kbFactor, 1, 3);
  obj.freezeFor = 5;

  const double back = striker.direction + 180;
  // The sparks start 32 units beyond the aim point and fly back against the striker's heading.
  const double px = striker.xTarget + lengthdir_x(32, striker.direction);
  const double py = striker.yTarget + lengthdir_y(32, striker.direction);
  PartRange(PartLayer::front, px, py, PART_SPARK_SMALL, back, 50, 4, 10);
  PartRange(PartLayer::front, px, py, PART_SPARK, back, 30, 2);

  if (!ObjectCanBeDamaged(&obj)) return true;
  const double damage = Prop(&striker, PROP_DAMAGE);
  ObjectDamage(obj, damage, &striker);
  const bool stops = obj.HitByProjectile(striker, k, damage);
  Sound(sound_hit, 0, 0.5);
  obj.scaleBump = obj.hitScaleBump;
  return stops;
}

bool ObjectDamage(Object& obj, double amount, Object* source) {
  if (obj.dead || !obj.canBeDamaged || obj.god > 0) return false;
  Flash(obj, 3, kHitRed);
  // The reaction runs before health falls, while the object is not yet dead; PlayerGotDamaged does
  // nothing for a dead player.
  obj.Damaged(amount, source);
  if (Prop(&obj, PROP_MAX_HP) != 0) {
    // HpChange stops at 0, so damage 5 on 3 health gives exactly 0 and the test holds.
    if (HpChange(obj, -amount) == 0) ObjectDie(obj);
  }
  return true;
}

void PlayerGotDamaged(Player& player, double, Object* source) {
  // Guards the slow-down to a standstill that the death started: a hit later in the same collision pass
  // would otherwise freeze and restart the time scale.
  if (player.dead) return;
  ScreenShake(25);
  if (source && source->Stings()) {
    EmotionSet(player, EYES_STING, MOUTH_HIT, 90, true);
  } else if (player.shieldTimer == -1) {
    player.shieldTimer = 0;
    EmotionSet(player, EYES_STRAIN, MOUTH_PICKUP, 30);
  } else {
    EmotionSet(player, EYES_STRAIN, MOUTH_HIT, 30);
  }
  // Replaces any slow-down in progress; afterwards the scale restarts at 0.5 and eases to 1.
  GameFreeze(kHitStop);
  if (player.State("combat")) {
    if (auto* gun = world().get<Weapon>(player.weapon)) gun->rateBoost = 120;
  }
  SoundPlay(sound_hurt);
  player.god = kFlinchGod;
  SoundPlayerHit();
}

void SoundPlayerHit() {
  Random& r = world().random;
  // About one hurt in twenty gets the rare voice.
  SoundPlay(r.irandom(19) == 0 ? sound_hurt_voice_3 : r.choose({sound_hurt_voice_1, sound_hurt_voice_2}));
}

double HpChange(Object& obj, double delta) {
  return PropChangeInRange(&obj, PROP_HP, delta, 0, Prop(&obj, PROP_MAX_HP));
}

// There is no lower bound here; ObjectHitArmor checks for a positive count before it spends a
// point.
double ArmorChange(Object& obj, double delta) { return PropChange(&obj, PROP_ARMOR, delta); }

void ObjectDie(Object& obj) {
  // Keeps the kill count and the death effects to one time per object.
  if (obj.dead) return;
  if (obj.countAsKill) {
    StatInc(STAT_KILLS);
    Sound(world().random.choose({sound_kill_1, sound_kill_2}), 45);
  }
  obj.DeathEffects();
  // Set last: a dead character keeps the face it has, so the death face has to go on before.
  obj.dead = true;
}

void PlayerDie(Player& player) {
  SoundPlay(sound_death, 0, 2);
  if (GameState(GAME_TEST)) {
    EditorStopTesting();
    return;
  }
  player.nextItem = "none";
  player.scaleBump = 0.2;
  // Cleared directly, since CharLeaveActZone would also queue the idle item and put on the resting
  // face.
  player.target = noone;
  DropHat(player);
  DropItem(player);
  MixerStopLoopBySfxId(sound_jet_idle);
  MixerStopLoopBySfxId(sound_jet_thrust);
  MixerStopLoopBySfxId(sound_rock_grind);
  EquipById(player, "itemEmptyHands");
  EmotionSet(player, EYES_DEATH, MOUTH_DEATH);
  world().with<Worm>([](Worm& worm) {
    worm.spd = 0;
    worm.StateSet("wait");
  });
  CameraPan(0, 0, 1);
  // Eases the scale from 1 to 0; with a duration of 0 no timer brings it back.
  GameSlowDown(0, 0);
  world().with<Thumbstick>([](Thumbstick& stick) {
    stick.hide = true;
    stick.active = false;
  });
  GameOver();
}

void ProjectileRetire(Projectile& shot) {
  shot.active = false;
  shot.speed = shot.spd = shot.spdMax = 0;
  if (shot.destroyOnHit) shot.destroyIn = 2;
}
