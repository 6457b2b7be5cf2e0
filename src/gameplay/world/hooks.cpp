#include "gameplay/world/hooks.h"

#include <algorithm>
#include <cmath>

#include "engine/collision.h"
#include "engine/math.h"
#include "engine/world.h"
#include "foundation/files.h"
#include "foundation/mixer.h"
#include "foundation/sounds.h"
#include "foundation/stats.h"
#include "gameplay/world/knockback.h"
#include "gameplay/effects/particles.h"
#include "gameplay/player/faces.h"
#include "gameplay/player/held_items.h"
#include "gameplay/items/item_records.h"
#include "gameplay/player/player.h"
#include "gameplay/run/set_spawner.h"
#include "gameplay/run/game.h"
#include "gameplay/world/object.h"
#include "gameplay/world/pickups.h"

std::shared_ptr<Hook> ObjectGetHookFor(const Object& host, const Object& obj) {
  for (const auto& slot : host.hooks) {
    // A slot whose occupant was destroyed still counts as taken: only ObjectUnhook frees it.
    if (slot && slot->obj == noone && slot->ID == obj.ID) return slot;
  }
  return nullptr;
}

void HookObjectTo(Object& obj, Object* host, bool moveHost) {
  if (!host) return;
  std::shared_ptr<Hook> slot = ObjectGetHookFor(*host, obj);
  if (!slot) return;
  slot->obj = obj.handle();
  obj.hookedTo = host->handle();
  obj.hook = slot;
  obj.hookId = host->sid;
  if (moveHost) {
    // Unscaled, and along the hung object's angle rather than the host's.
    host->x = obj.x - lengthdir_x(slot->length, obj.angle + slot->angle);
    host->y = obj.y - lengthdir_y(slot->length, obj.angle + slot->angle);
  }
}

void ObjectUnhook(Object& obj) {
  if (obj.hookedTo == noone && !obj.hook) return;
  obj.hookedTo = noone;
  if (obj.hook) obj.hook->obj = noone;
  obj.hook.reset();
  obj.hookId = 0;
}

namespace {

void CollectGem(Character& player, Object& gem) {
  StatChange("gems", 1);
  StatChange("gemsCollected", 1);
  GameUpdateStrings();
  if (auto* p = dynamic_cast<Player*>(&player)) p->gemBump = 0.3;
  EmotionSet(player, EYES_DEFAULT, MOUTH_PICKUP, 40);
  Sound(GemPickupSound(), 0, 1, 0);
  if (std::fmod(Stat("gems"), 5) == 0)
    Sound(world().random.choose({sound_gem_milestone_1, sound_gem_milestone_2}), 10);
  PartCircle(PartLayer::front, gem.x, gem.y, PART_SPARK_SMALL, 7, 5);
  PartCircle(PartLayer::front, gem.x, gem.y, PART_GEM, 6, 15);
  // It spins away while shrinking; the running destroyIn keeps later passes off it.
  gem.destroyIn = 10;
  gem.depth = -9999;
  gem.scaleBump = 0.5;
  gem.angle = 10;
  gem.angleSpd = -2;
  gem.spd = 0;
}

}  // namespace

void CharInteractWith(Character& player, Object& obj) {
  if (obj.ID == "shop") return;
  if (obj.ID == "bean") {
    obj.destroyIn = 2;
    obj.scaleBump = 0.5;
    if (auto* bean = dynamic_cast<Bean*>(&obj)) PlayerAddBuff(&player, bean->buff);
    return;
  }
  if (obj.ID == "gem") {
    CollectGem(player, obj);
    return;
  }
  if (ObjectCanBePickedUp(obj)) {
    EquipById(player, obj.ID);
    world().destroy(&obj);
    return;
  }
  // A special object takes the held item: a loose copy hangs on it and the hands go empty. No kind that
  // play creates is special.
  if (obj.isSpecial && player.item && ObjAcceptsItem(obj, player.item->ID)) {
    Log("CharInteractWith: " + player.item->obj);
    if (Object* loose = SpawnItemFromData(player.x, player.y, *player.item, false)) HookObjectTo(*loose, &obj);
    EquipById(player, "none");
  }
}

bool ObjAcceptsItem(const Object& obj, const std::string& itemId) {
  return std::find(obj.accepts.begin(), obj.accepts.end(), itemId) != obj.accepts.end();
}

bool ObjectCanBePickedUp(const Object& obj) { return obj.isPickup; }

Object* PlayerHitbox() {
  Player* p = world().first<Player>();
  return p ? world().get<Object>(p->hitbox) : nullptr;
}

bool ObjectTouchesPlayer(const Object& obj) {
  const Object* head = PlayerHitbox();
  return head && Touches(obj, *head);
}
