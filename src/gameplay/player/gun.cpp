#include "gameplay/player/gun.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math.h"
#include "engine/sprites.h"
#include "engine/world.h"
#include "foundation/config.h"
#include "foundation/easing.h"
#include "foundation/mixer.h"
#include "foundation/sounds.h"
#include "gameplay/items/item_records.h"
#include "gameplay/items/properties.h"
#include "gameplay/player/held_items.h"
#include "gameplay/player/melee.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/world/knockback.h"
#include "gameplay/world/projectile.h"

namespace {

constexpr double kSpinDelay = 5;    // frames after the take spin before the delay runs
constexpr double kHoldStep = 10;    // degrees a frame the gun rises or lowers in cover
constexpr double kHoldAngle = 45;   // raised in cover, times the facing
constexpr double kHoldDelay = 2;    // frames after lowering
constexpr double kBonus = 1.5;      // first-shot and critical damage factor
constexpr int kCritChance = 5, kCritChanceBuffed = 15;  // out of 0..100
constexpr double kBoostedRate = 0.7;
constexpr double kGunRecoil = 4;
constexpr double kBonusShotSize = 1.1;
constexpr double kFlashLife = 4;    // frames

// How each family of guns sounds and flashes at the muzzle.
struct ShotLook {
  const char* gun;  // gun ID; the last row serves every other gun
  int sound;
  double volume;
  int flashColour;  // 24-bit, red in the low byte
  double flashScale;
};
constexpr ShotLook kShotLooks[] = {
    {"wpnShortgun", sound_shot_scatter, 0.7, 0x1F8AFF, 1.3},
    {"wpnShotgun", sound_shot_scatter, 0.7, 0x1F8AFF, 1.4},
    {"wpnBazooka", sound_shot_rocket, 0.8, 0x1FD2FF, 1.6},
    {"wpnRailgun", sound_shot_rail, 0.7, 0xF0E034, 1.2},
    {"", sound_shot, 0.5, 0xA0F0FF, 1},
};

const ShotLook& LookOf(const std::string& gun) {
  for (const ShotLook& l : kShotLooks)
    if (gun == l.gun) return l;
  return kShotLooks[std::size(kShotLooks) - 1];
}

double Wrap360(double a) {
  a = std::fmod(a, 360.0);
  return a < 0 ? a + 360 : a;
}

}  // namespace

bool Weapon::GunStep(Player& h) {
  // 1. The gun sits at the holder.
  pinLen = 0;
  pinDir = 0;
  // 2, 3. The aim point, from the angle drawn last frame.
  aimx = x + lengthdir_x(tipOffset + aimOffset, angle + 90 * dir);
  aimy = y + lengthdir_y(tipOffset + aimOffset, angle + 90 * dir);
  const bool hasTarget = world().exists(h.target);
  if (hasTarget) pointAngle = point_direction(aimx, aimy, h.xPoi, h.yPoi);
  // 4.
  if (h.roll > 0) {
    pointAngle = h.finalAngle;
  } else if (!hasTarget) {
    const double rest = 20 + Sin01() * 2;  // held slightly raised
    pointAngle = h.dir > 0 ? rest : 180 - rest;
    dir = h.dir;
  } else if (dirChange > 60) {
    // A few degrees of give either side of straight up and down, so it does not flip back and forth.
    const double a = Wrap360(pointAngle);
    const double side = a > 90 + 5 * dir && a < 270 - 5 * dir ? -1 : 1;
    if (side != dir) {
      dir = side;
      dirChange = 0;
    }
  }
  // 5. The muzzle.
  tipx = aimx + lengthdir_x(tipDist, angle);
  tipy = aimy + lengthdir_y(tipDist, angle);
  // 6.
  angle = pointAngle + angleBump + spinAngle + holdAngle;
  angleBump = ReachSpd(angleBump, 0, 0.5);
  // 7. Auto-fire.
  if (hasTarget && h.State("combat")) {
    if (h.distToTarget < h.meleeRange) {
      // The tool takes over; this gun is destroyed by the equip and nothing of it is touched after.
      Player& holder = h;
      if (auto* tool = KindCast<Melee>(EquipById(holder, holder.workItem))) MeleeSwingOnce(*tool);
      return false;
    }
    if (WeaponIsReady(*this) && holdAngle == 0) WeaponAttack(*this);
  }
  // 8.
  dirChange += 1;
  return true;
}

bool WeaponIsReady(Weapon& g) {
  const double s = GameSpd();
  if (g.spinAngle > 0) {
    g.spinAngle = Reach(g.spinAngle, 0, g.spinSpd > 0 ? g.spinSpd : g.spinAngle);
    g.attackDelay = kSpinDelay;
    return false;
  }
  const auto* holder = world().get<Player>(g.owner);
  if (holder && holder->isInCover) {
    g.holdAngle = ReachAngle(g.holdAngle, kHoldAngle * g.dir, kHoldStep);
    if (g.charge > 0) {
      g.charge -= s;
      return false;
    }
  }
  if (g.holdAngle != 0) {
    g.holdAngle = ReachAngle(g.holdAngle, 0, kHoldStep);
    g.attackDelay = kHoldDelay;
    return false;
  }
  if (g.attackDelay > 0) {
    g.attackDelay -= s;
    return false;
  }
  if (g.charge > 0) {
    g.charge -= s;
    return false;
  }
  return true;
}

void WeaponAttack(Weapon& g) {
  const auto* rec = dynamic_cast<const WeaponData*>(g.data.get());
  if (!rec) return;
  Player* holder = world().get<Player>(g.owner);
  Random& r = world().random;

  // 1-3. Damage with the bonuses.
  double damage = rec->dmg;
  const bool firstShot = g.shotCount == 0 && PlayerHasBuff(holder, BUFF_FIRST_SHOT);
  if (firstShot) damage *= kBonus;
  if (r.irandom(100) <= (PlayerHasBuff(holder, BUFF_CRIT) ? kCritChanceBuffed : kCritChance)) damage *= kBonus;

  // 4. Spread; the gun kicks by the same angle.
  const int spread = int(std::clamp(rec->spread, 0.0, 180.0));
  const int first = r.irandom(spread);
  const double s = first - r.irandom(spread);
  const double shotDir = point_direction(g.aimx, g.aimy, g.tipx, g.tipy) + s;
  g.angleBump += s;

  // 5. The shots belong to the player as a whole: none of the player family is ever hit by them.
  const ShotOwner owner(holder ? holder->handle() : noone, "Player");
  auto fire = [&](double direction) {
    return SpawnProjectile(g.tipx, g.tipy, rec->projectile, direction, owner, g.handle(), damage);
  };
  if (g.ID == "wpnShortgun") {
    fire(shotDir - 5);
    fire(shotDir + 5);
  } else if (g.ID == "wpnShotgun") {
    fire(shotDir - 15);
    fire(shotDir + 15);
    fire(shotDir);
  } else if (g.ID == "wpnRailgun") {
    if (Projectile* p = fire(shotDir)) p->isPiercing = true;
  } else {
    fire(shotDir);
  }

  // 6. Every shot of the player's in flight shows the bonus from now on.
  if (firstShot) world().with<Projectile>([](Projectile& p) {
      if (p.ownerFamily == "Player") p.size = kBonusShotSize;
    });

  // 7. Recoil.
  if (holder) Kb(*holder, g.pointAngle - 180, kGunRecoil, 1, 0);

  // 8, 9. The next delay and, every chargeFreq shots, the reload pause.
  if (g.rateBoost > 0) {
    g.rateBoost -= 1;
    g.attackDelay = g.rate * kBoostedRate;
  } else {
    g.attackDelay = g.rate;
  }
  g.shotCount += 1;
  if (rec->chargeFreq > 0 && std::fmod(g.shotCount, rec->chargeFreq) == 0) g.charge = rec->charge;

  // 10. The shot's sound and the flash at the muzzle.
  const ShotLook& look = LookOf(g.ID);
  Sound(look.sound, 0, look.volume, 2);
  if (ProjectileFlash* f = ProjectileFlashAt(g.tipx, g.tipy, sprite_find("sprite_muzzle_flash"), kFlashLife, &g)) {
    f->image_angle = shotDir;
    f->image_blend = look.flashColour;
    f->scale = f->scaleTarget = look.flashScale;
    f->scaleTarget *= 1.2;
  }
}
