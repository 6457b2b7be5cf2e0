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
#include "gameplay/collision/hitbox.h"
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

void CharInteractWith(Character& player, Object& obj) {
  if (obj.CharInteraction(player)) return;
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
  return p ? world().get<Hitbox>(p->hitbox) : nullptr;
}

bool ObjectTouchesPlayer(const Object& obj) {
  const Object* head = PlayerHitbox();
  return head && Touches(obj, *head);
}
