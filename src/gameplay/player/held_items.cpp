#include "gameplay/player/held_items.h"

#include "engine/draw.h"
#include "engine/math.h"
#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/config.h"
#include "foundation/easing.h"
#include "foundation/files.h"
#include "foundation/mixer.h"
#include "foundation/stats.h"
#include "foundation/thumbstick.h"
#include "gameplay/effects/trail.h"
#include "gameplay/items/item_catalogue.h"
#include "gameplay/items/properties.h"
#include "gameplay/player/character.h"
#include "gameplay/player/faces.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/run/time_scale.h"
#include "gameplay/world/pickups.h"
#include "gameplay/world/projectile.h"

namespace {

constexpr double kHeadDist = 45;  // from the centre to the head point

double Sin005() { return Cfg() ? Cfg()->sin005 : 0; }

// The thumbstick's angle, where a rock taken from the hands by another item flies.
double StickAngle() {
  const Thumbstick* s = world().single<Thumbstick>();
  return s ? s->angle : 0;
}

// The three ways of holding nothing, which are never dropped.
bool IsEmptyHands(const std::string& id) {
  return id == "itemEmptyHands" || id == "itemGemHands" || id == "itemHandsDown";
}

// A random turn of up to 20 degrees either way, as two draws.
int Scatter() {
  const int a = world().random.irandom(20);
  return a - world().random.irandom(20);
}

}  // namespace

void Weapon::Create() {
  Object::Create();
  isSolid = false;
  aimx = tipx = x;
  aimy = tipy = y;
}

void Weapon::Destroy() {
  Object::Destroy();
  world().destroy(hitbox);
}

void Weapon::EndStep() {
  Character* holder = world().get<Character>(owner);
  if (!holder) return;
  auto* player = KindCast<Player>(holder);
  if (isWeapon && player) {
    GunStep(*player);  // it may hand over to the tool: nothing of this one is touched after it
  } else {
    HandStep(*holder);
  }
}

void Weapon::HandStep(const Character& holder) {
  ownerAngle = holder.finalAngle;
  pointAngle = (holder.dir > 0 ? holder.finalAngle : holder.finalAngle - 180) + Sin005() * 5;
  if (holder.rollDist == 0 && !holder.dead) dir = holder.dir;
  angle = pointAngle + angleBump + spinAngle + holdAngle;
  angleBump = ReachSpd(angleBump, 0, 0.5);
  dirChange += 1;
}

Weapon* EquipById(Character& c, const std::string& itemId) {
  std::shared_ptr<ItemData> record = ItemById(itemId);
  if (!record) {
    Log("EquipById: unknown item \"" + itemId + "\", taking \"" + c.idleItem + "\"");
    record = ItemById(c.idleItem);
    if (!record) return nullptr;
  }
  if (c.itemId == record->ID) return nullptr;
  const bool hat = record->type == "hat";
  if (hat) {
    // A hat leaves the hands alone, so a held rock stays held rather than being thrown and kept both.
    SoundPlay(sound_hat, 0, 0.3);
    HatEquip(c, record);
    return nullptr;
  }
  // Whatever takes the hands, a drink in them is drunk first: bought drinks are never lost to a switch.
  CharDrinkHeld(c);
  if (c.item && c.item->throwable) ItemThrow(c, *c.item, StickAngle(), false);
  if (record->ID == "itemGemHands") {
    SoundPlay(sound_gem, 0, 0.5);
  } else if (!record->silentEquip) {
    SoundPlay(sound_equip, 0, 0.3);
  }
  return WeaponEquip(c, record);
}

Weapon* WeaponEquip(Character& c, const std::shared_ptr<ItemData>& record) {
  if (!record) return nullptr;
  Weapon* w = world().createAs<Weapon>(c.x, c.y, record->obj);
  if (!w) {
    Log("WeaponEquip: " + record->ID + " names \"" + record->obj + "\", which is no held item");
    return nullptr;
  }
  world().destroy(c.weapon);
  c.itemId = record->ID;
  c.item = record;
  c.weapon = w->handle();
  w->data = record;
  w->ID = record->ID;
  w->sprite_index = sprite_find(record->sprite);
  w->owner = c.handle();
  w->type = record->type;
  w->pinLen = record->pinLen;
  w->pinWiggle = record->pinWiggle;
  w->pinDir = record->pinDir;
  if (record->spinOnTake) {
    w->spinAngle = 360;
    w->spinSpd = 10;
  }
  const auto* gun = dynamic_cast<const WeaponData*>(record.get());
  if (gun && (record->type == "weapon" || record->type == "meleeWeapon")) {
    if (record->type == "meleeWeapon") {
      c.workItem = record->ID;
      if (record->ID == "chainsaw") {
        w->overlaySprite = sprite_find("sprite_tool_chainsaw_chain");
        w->overlayAnimSpd = 0.4;
      }
    } else {
      c.wpnItem = record->ID;
      CameraZoom(1.2, 0.01);
      EmotionSet(c, EYES_AIM, MOUTH_AIM);
    }
    w->tipOffset = gun->tipOffset;
    w->rate = gun->rate;
    w->dmg = gun->dmg;
    w->tipDist = gun->tipDist;
    w->aimOffset = gun->aimOffset;
    w->charge = gun->chargeFirst;
    PropSet(w, PROP_DAMAGE, gun->dmg);
    w->isWeapon = true;
    w->attackDelay = gun->rate;
  } else {
    w->isWeapon = false;
  }
  return w;
}

void QueueNextItem(Character& c, const std::string& itemId, double delay) {
  if (c.dead) return;
  c.nextItem = itemId;
  c.nextItemDelay = delay;
}

void CharNextItemUpdate(Character& c) {
  if (c.nextItemDelay <= 0) return;
  c.nextItemDelay -= 1;
  if (c.nextItemDelay > 0 || c.nextItem == "none" || c.dead) return;
  // nextItem keeps its value; the spent delay keeps it from firing again. A held drink is drunk first.
  EquipById(c, c.nextItem);
}

void CharDrinkHeld(Character& c) {
  if (c.dead) return;
  if (c.itemId == "itemMaxHealth") {
    PropChange(&c, PROP_MAX_HP, 1);  // a new maximum fills health up to it
    SoundPlay(sound_drink);
    ModSet(10, 1);  // the shops stop offering it for the rest of the run
  } else if (c.itemId == "itemHealth") {
    PropChange(&c, PROP_HP, 1);
    SoundPlay(sound_drink);
    StatInc(STAT_DRINKS);
  } else {
    return;
  }
  c.itemId.clear();  // drunk: the empty bottle cannot be drunk again before the hands take the next item
}

void HatEquip(Character& c, const std::shared_ptr<ItemData>& hat) {
  if (!hat) return;
  c.hatSprite = sprite_find(hat->sprite);
  c.hat = hat;
  PropSet(&c, PROP_ARMOR, hat->armor);
}

void DropHat(Character& c) {
  if (c.hat) {
    // The head as it stands: 45 above the centre along the body, turned as the drawing turns it.
    const double body = c.finalAngle + c.bodyAngle, up = body + c.headAngle + 90;
    const double hx = c.x + lengthdir_x(kHeadDist, body + 90), hy = c.y + lengthdir_y(kHeadDist, body + 90);
    if (Item* loose = DropItemFrom(*c.hat, hx + lengthdir_x(130, up), hy + lengthdir_y(130, up), 3 * c.dir, 4,
                                   up + Scatter(), &c)) {
      // It turns about the middle of the hat, which sits 130 above the head point.
      loose->customOrigin = true;
      loose->ox = 130;
      loose->oy = 110;
      loose->dir = c.dir;
      loose->destroyIn = 90;
      ObjectSyncDrawn(*loose);
    }
  }
  c.hat = nullptr;
  c.hatSprite = -1;
}

void DropItem(Character& c) {
  const Weapon* held = world().get<Weapon>(c.weapon);
  if (!held || IsEmptyHands(held->ID)) return;
  if (held->data) DropItemFrom(*held->data, held->x, held->y, -c.dir, 1, 90 + Scatter(), &c);
  c.itemId.clear();  // out of the hands: a dropped drink falls unspent
  EquipById(c, "itemHandsDown");
}

Item* DropItemFrom(const ItemData& record, double x, double y, double spin, double speed, double direction,
                   const Instance* caller) {
  if (!caller) caller = world().current();
  Item* loose = world().create<Item>(x, y);
  if (!loose) return nullptr;
  loose->ID = record.ID;
  loose->sprite_index = sprite_find(record.freeSprite);
  loose->spd = speed;
  loose->direction = direction;
  loose->angleSpd = spin;
  loose->isSolid = false;
  if (caller) loose->depth = caller->depth - 1;
  return loose;
}

bool CharHasFreeHands(const Character* c) { return !c || !c->item || c->item->free; }

bool CharHasThrowable(const Character& c) { return c.item && c.item->throwable; }

bool CharHasItem(const Character& c, const std::string& itemId) { return c.itemId == itemId; }

void PlayerStickDrop(Character& c, double angle) {
  if (CharHasThrowable(c)) ItemThrow(c, *c.item, angle);
}

void ItemThrow(Character& c, const ItemData& /*record*/, double angle, bool release) {
  const std::shared_ptr<ProjectileData> rock = ProjectileById("projRock");
  if (Projectile* p = rock ? SpawnProjectile(c.x + lengthdir_x(64, angle), c.y + lengthdir_y(64, angle), rock,
                                             angle, c.handle(), noone, rock->dmg)
                           : nullptr) {
    if (release) {
      p->ignores.clear();
      p->ignoreFor = 20;
    }
    if (PlayerHasBuff(&c, BUFF_ROCK_THROW)) {
      PropChange(p, PROP_DAMAGE, 10, false);
      p->spd += 2;
    }
  }
  StatInc(STAT_ROCKS_THROWN);
  if (release) {
    c.item = nullptr;
    EquipById(c, "itemHandsDown");
  }
}

void WeaponUpdate(Character& c, Weapon& item) {
  item.pinDirOff = Reach(item.pinDirOff, 0, item.dirOffSpd);
  item.pinLenOff = Reach(item.pinLenOff, 0, item.lenOffSpd);
  double d = item.pinDir + item.pinDirOff;
  if (item.dir < 0) d = 180 - d;
  if (item.pinWiggle) d += Sin01() * 5;
  const double len = item.pinLen + item.pinLenOff;
  item.x = c.xprevious + 5 * item.dir + lengthdir_x(len, d + item.ownerAngle);
  item.y = c.yprevious + lengthdir_y(len, d + item.ownerAngle);
}

void DrawWeapon(Weapon& item, int blend) {
  const double turn = item.angle + (item.data ? item.data->angleFix : 0) * item.dir;
  if (item.sprite_index >= 0)
    draw_sprite_ext(item.sprite_index, item.image_index, item.x, item.y, item.scale, item.scale * item.dir,
                    turn, blend, item.image_alpha);
  if (item.overlaySprite >= 0) {
    draw_sprite_ext(item.overlaySprite, item.overlayIndex, item.x, item.y, item.scale, item.scale * item.dir,
                    turn, blend, item.image_alpha);
    item.overlayIndex += item.overlayAnimSpd;
  }
  if (item.drawTrail) {
    if (auto* trail = world().get<WeaponTrail>(item.trail))
      draw_trail(*trail, trail->x, trail->y, trail->maxPoints, trail->width, trail->color, -1, trail->slim, 0.5,
                 GameIsPaused());
  }
}

void CharSetJetpack(Player& p, const std::shared_ptr<JetData>& record) { p.jetpack = record; }
