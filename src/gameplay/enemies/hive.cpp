/*
 * Releases bees from a fixed hive and steers them at the player. The hive lets one bee go from
 * "idle", rests in "wait" until it is engaged, and in "armed" replaces lost bees on a timer. Its
 * releases go through HiveSpawnBee, which makes the hive the bee's owner; counting bees by owner
 * is what holds it to maxSpawns. A bee's speed decides how sharply it turns, and canDealDamage,
 * kept up to date in its step, decides whether a touch stings.
 */
#include "gameplay/enemies/hive.h"

#include <cmath>

#include "engine/draw.h"
#include "engine/math.h"
#include "engine/sprites.h"
#include "engine/world.h"
#include "foundation/config.h"
#include "foundation/easing.h"
#include "foundation/stats.h"
#include "gameplay/collision/collisions.h"
#include "gameplay/effects/explosion.h"
#include "gameplay/effects/particles.h"
#include "gameplay/items/properties.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/run/set_spawner.h"
#include "gameplay/world/action_zones.h"
#include "gameplay/world/damage.h"
#include "gameplay/world/knockback.h"

namespace {

constexpr double kBeeLeadOut = 200;  // a new bee is placed this far beyond the spawn point
constexpr double kHiveAimDist = 160;  // the hive's aim point: its opening
constexpr double kHiveBlast = 256;
// Steering: off line by more than this a bee slows toward 5 and turns harmless below 10; lined up within
// kChargeLine while still more than kChargeGap below its top speed it charges.
constexpr double kOffLine = 30, kChargeLine = 10, kChargeGap = 4;
constexpr double kSlowSpd = 5, kHarmlessBelow = 10;
constexpr double kBeeLife = 900;  // units of combat state time before a bee gives up and goes

// Quiet removals (far below the view, the field cleared) and the set editor make no gem, blast or bee.
bool LoudRemoval(const Object& o) { return !o.inEdit && !o.despawning && !o.clearing && GameIsRunning(); }

}  // namespace

// ---- Hive ----------------------------------------------------------------------------------------

void Hive::Create() {
  Enemy::Create();
  ActSetup(*this, "armed", 1500, "combat", "weapon", 1000);
  isStatic = true;
  shotDelay = 180;
  maxSpawns = 3;
  beeIndex = 0;
  countAsKill = true;
  sDist = 150;
  sx = x;
  sy = y;
  customTargetPoint = true;
  sprite_index = sprite_find("sprite_hive");
}

void Hive::Step() {
  if (State("idle")) {
    if (!inEdit) HiveSpawnBee(*this);
    StateSet("wait");
  } else if (State("armed")) {
    // Only a release resets stateTime, so it runs on while the brood is full: with three bees out
    // at 400, the next leaves as soon as one is gone and the hive is on screen.
    if (isOnScreen && stateTime > shotDelay && ObjectsCountByOwner<Bee>(handle()) < maxSpawns) {
      HiveSpawnBee(*this);
      stateTime = 0;
    }
  }
  // "wait": until the engagement arms it.
  const double a = dir == 1 ? finalAngle : finalAngle + 180;
  xTarget = x + lengthdir_x(kHiveAimDist, a);
  yTarget = y + lengthdir_y(kHiveAimDist, a);
}

void Hive::Destroy() {
  if (!LoudRemoval(*this)) return;
  DropGem(*this);
  Boom(x, y, kHiveBlast);
  // The limit of maxSpawns is checked only in Step, so this parting bee comes even when three are
  // out.
  HiveSpawnBee(*this, true);
}

Bee* HiveSpawnBee(Hive& hive, bool atCentre) {
  // An angle of 90 gives 60, 90, 120, then 60 again; mirrored, the half turn below makes these
  // -120, -90, -60.
  const double a = hive.angle - 30 + 30 * (hive.beeIndex % 3);
  const double s = hive.dir == 1 ? a : a - 180;
  // Compared as it stands, not brought into 0 to 360 first.
  const double facing = 90 < s && s < 270 ? -1 : 1;
  const double d = atCentre ? 0 : hive.sDist;
  hive.sx = hive.x + lengthdir_x(d, s);
  hive.sy = hive.y + lengthdir_y(d, s);
  Bee* bee = SpawnObject<Bee>(hive.sx + lengthdir_x(kBeeLeadOut, s), hive.sy + lengthdir_y(kBeeLeadOut, s));
  if (bee) {
    // Without an owner the count in Hive::Step would miss this bee and the hive would keep
    // releasing more.
    bee->owner = hive.handle();
    bee->direction = hive.angle;
    bee->index = hive.beeIndex;
    bee->dir = facing;
  }
  hive.beeIndex += 1;
  hive.scaleBump = 0.2;
  return bee;
}

// ---- Bee -----------------------------------------------------------------------------------------

void Bee::Create() {
  Enemy::Create();
  ID = "bee";
  ActSetup(*this, "combat", 1000, "combat", "weapon", 900);
  ignores = {std::string("Hive"), std::string("Rock"), std::string("Bee")};
  // Replaces the 50 that Enemy::Create has just set, so that call has to come first.
  PropSet(this, PROP_MAX_HP, 5);
  PropSet(this, PROP_DAMAGE, 1);
  scale = 0.1;
  scaleTarget = 1;
  spd = 0;
  spdMax = 13 + world().random.random(2);
  turnSpd = 2;
  colPriority = 10;
  canDealDamage = false;
  keepInBounds = false;
  wingSprite = sprite_find("sprite_enemy_bee_wings");
  wingIndex = 0;
  wingSpd = 0.25;
  depth = -30;
  weight = 6;
  sprite_index = sprite_find("sprite_enemy_bee_moving");
  angleFix = 0;
}

void Bee::Step() {
  // Growing from 0.1 to full size takes about nine steps, and goes on while the game is not
  // running.
  scale = Reach(scale, scaleTarget, 0.1);
  if (!GameIsRunning()) return;

  if (State("idle")) {
    y += 2 * the<Config>().sin005;  // not scaled by the time scale
    if (target != noone && stateTime > 30) StateSet("combat");
  } else if (State("combat")) {
    if (const Player* p = PlayerGet()) {
      const double t = point_direction(x, y, p->x, p->y);
      const double d = std::fabs(angle_difference(direction, t));
      const double g = std::fabs(spd - spdMax);
      if (d > kOffLine) {
        spd = Reach(spd, kSlowSpd, 0.05);
        if (spd < kHarmlessBelow) {
          canDealDamage = false;
          sprite_index = sprite_find("sprite_enemy_bee_moving");
          wingSpd = 0.25;
          angleFix = dir == 1 ? 0 : 180;
        }
      } else {
        spd = Reach(spd, spdMax, 0.06);
        // With a top speed of 13 a charge starts only below 9. It outlasts this condition as the
        // bee speeds up, because canDealDamage is cleared only when the bee is off line and under
        // kHarmlessBelow.
        if (g > kChargeGap && d < kChargeLine) {
          angleFix = 90;
          sprite_index = sprite_find("sprite_enemy_bee_charge");
          wingSpd = 0.4;
          canDealDamage = true;
        }
      }
      // For a top speed of 13 this is 2.7 degrees at speed 5 but 0.3 at full speed, so a bee that
      // has overshot must slow down before it can come round.
      turnSpd = (spdMax - spd + 1) * 0.3;
      direction = ReachAngle(direction, t, turnSpd * GameSpd());
      angle = direction;
    }
    if (stateTime > kBeeLife) {
      world().destroy(this);
      return;
    }
  }
  wingIndex += wingSpd;
}

void Bee::Draw() {
  draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, image_angle, image_blend, image_alpha);
  draw_sprite_ext(sprite_index, 1, x, y, image_xscale, image_yscale, image_angle, image_blend, image_alpha);
  draw_sprite_ext(wingSprite, wingIndex, x, y, image_xscale, image_yscale, image_angle, image_blend, image_alpha);
}

void Bee::Destroy() {
  if (inEdit || !GameIsRunning()) return;
  PartCircle(PartLayer::front, x, y, PART_BEE_BITS, 5, 5);
  PartCircle(PartLayer::backTop, x, y, PART_SPARK_SMALL, 7, 15);
}

bool Bee::HitByProjectile(Object&, double, double) {
  // From 13 down to 6.5 the turn rate rises from 0.3 to 2.25, and the gap to top speed exceeds
  // kChargeGap, so a bee still lined up charges again.
  spd *= 0.5;
  return true;
}

bool Bee::PlayerContact(Player& player) {
  if (canDealDamage) {
    ObjectWasHit(player, *this);
    world().destroy(this);
  }
  return true;
}

void Bee::DeathEffects() {
  StatInc(STAT_BEES_KILLED);
  Object::DeathEffects();
}
