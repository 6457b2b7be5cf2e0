/*
 * Binds a character to one zone object at a time and lets go of it again. CharEntersActZone stores
 * each one's handle in the other, sets both states and queues the zone's item; CharUpdateActZone
 * then measures the distance on each call and uses CharLeaveActZone when the binding should end.
 * The character's target is the switch they share: entering needs it empty, while leaving and
 * updating do nothing without it.
 */
#include "gameplay/world/action_zones.h"

#include "engine/math.h"
#include "engine/world.h"
#include "gameplay/player/faces.h"
#include "gameplay/player/held_items.h"
#include "gameplay/player/player.h"
#include "gameplay/world/object.h"
#include "gameplay/world/worm.h"

namespace {

constexpr double kZoneItemDelay = 20;  // frames from entering a zone to holding its item
constexpr double kOutOfZoneGrace = 30;  // frames beyond a work or combat zone that keep the binding
// The worm eases off while the player works a zone: pace factor and frames.
constexpr double kWormZoneMod = 0.5, kWormZoneFrames = 180;

}  // namespace

void ActSetup(Object& obj, const std::string& actState, double actRadius, const std::string& charActState,
              const std::string& charActItem, double charActRadius) {
  obj.actState = actState;
  obj.actRadius = actRadius;
  obj.charActState = charActState;
  obj.charActItem = charActItem;
  obj.charActRadius = charActRadius;
}

void CharEntersActZone(Character& c, Object& obj, double) {
  if (c.target != noone || c.dead || obj.charActItem == "none") return;
  c.target = obj.handle();
  c.StateSet(obj.charActState);
  obj.StateSet(obj.actState);
  QueueZoneItem(c, obj.charActItem, kZoneItemDelay);
  obj.playerInZone = true;
  obj.scaleBump = 0.1;
  obj.target = c.handle();
  DangerSpdMod(kWormZoneMod, kWormZoneFrames);
  // Copied first: a shop's entry routine may remove the shop and with it this function.
  if (obj.enterCallback) {
    const auto enter = obj.enterCallback;
    enter(c, obj);
  }
}

void CharSwitchToCombat(Character& c, Object& enemy) {
  c.StateSet("combat");
  QueueZoneItem(c, enemy.charActItem, kZoneItemDelay);
}

void QueueZoneItem(Character& c, const std::string& key, double delay) {
  const std::string& item = key == "weapon" ? c.wpnItem : key == "meleeWeapon" ? c.workItem : key;
  QueueNextItem(c, item, delay);
}

// The object may already be destroyed, so its flag is cleared only if the handle still resolves;
// the character's side is reset either way.
void CharLeaveActZone(Character& c) {
  if (c.target == noone) return;
  if (Object* t = world().get<Object>(c.target)) t->playerInZone = false;
  c.StateSet("idle");
  c.target = noone;
  QueueNextItem(c, c.idleItem);
  EmotionSet(c, EYES_DEFAULT, MOUTH_DEFAULT);
}

void CharUpdateActZone(Player& p) {
  if (p.target == noone) return;
  Object* t = world().get<Object>(p.target);
  if (!t) {
    CharLeaveActZone(p);
    return;
  }
  p.distToTarget = point_distance(p.x, p.y, t->x, t->y);
  if (p.distToTarget > t->actRadius + t->zoneExpansion && t->playerInZone) t->playerInZone = false;
  // The binding ends on the 31st call in a row outside, and one call back inside resets the count.
  // With a charActRadius of 1280 and a zoneExpansion of 100, outside means more than 1380 away.
  if (t->charActState != "idle" && p.distToTarget > t->charActRadius + t->zoneExpansion) {
    p.outOfActZone += 1;
    if (p.outOfActZone > kOutOfZoneGrace) CharLeaveActZone(p);
  } else {
    p.outOfActZone = 0;
  }
}

// Measures to the character's own target, not to the object passed in, and keeps the old distance
// when that target is gone.
bool CharIsInActionZone(Character& c, Object&) {
  if (Object* t = world().get<Object>(c.target)) c.distToTarget = point_distance(c.x, c.y, t->x, t->y);
  return true;
}

void PlayerDelayZoneSwitch(double frames) {
  world().with<Player>([frames](Player& p) { p.zoneItemSwitchDelay = frames; });
}
