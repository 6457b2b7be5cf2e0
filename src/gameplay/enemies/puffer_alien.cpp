// The puffer with its ring of turrets, the rocket alien in its saucer, and the gas bot nothing places.
#include <string>

#include "engine/draw.h"
#include "engine/math.h"
#include "engine/sprites.h"
#include "engine/world.h"
#include "foundation/config.h"
#include "foundation/draw_helpers.h"
#include "foundation/easing.h"
#include "foundation/mixer.h"
#include "foundation/sounds.h"
#include "gameplay/effects/explosion.h"
#include "gameplay/enemies/enemies.h"
#include "gameplay/items/item_catalogue.h"
#include "gameplay/items/properties.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/run/time_scale.h"
#include "gameplay/world/action_zones.h"
#include "gameplay/world/knockback.h"
#include "gameplay/world/projectile.h"

namespace {

constexpr double kVolleyRest = 60;      // state time between the puffer's two volleys, and its rest
constexpr double kPufferMuzzle = 120;   // a bullet leaves this far out along its turret
constexpr double kPufferTurret = 80;    // the turrets are drawn this far out
constexpr double kRecoil = -20, kRecoilHold = 3, kRecoilReturn = 1.5;
constexpr double kRingTurn = 1;         // degrees a step once the recoil is back
constexpr double kRocketTurn = 30;      // a rocket leaves 30 degrees outward of its turret's line
constexpr double kWindup = 180;
constexpr double kGasMuzzle = 64;

// A dying shooter's gem and blast, only in play and not for one placed in the editor.
void DeathBurst(Object& o) {
  if (o.inEdit || !world().single<Game>() || !GameIsRunning()) return;
  DropGem(o);
  Boom(o.x, o.y);
}

}  // namespace

// ---- Puffer ----

void Puffer::Create() {
  Enemy::Create();
  ID = "puffer";
  ActSetup(*this, "combat", 1500, "combat", "weapon", 1200);
  PropSet(this, PROP_MAX_HP, 80);
  PropSet(this, PROP_DAMAGE, 1);
  turretCount = 5;
  turretStep = 360 / turretCount;
  turretTurn = turretStep / 2;
  turretAngle = turretAngleTarget = 0;
  turretOff = turretOffFreeze = 0;
  xSpd = 3;
  padding = 64;
  xWallLeft = padding;
  const Game* g = world().single<Game>();
  xWallRight = (g ? g->width : 1200) - padding;
  subType = 0;
  subTypeMax = 3;
  sprite_index = sprite_find("sprite_puffer");
}

void Puffer::Destroy() {
  DeathBurst(*this);
  Enemy::Destroy();
}

void Puffer::Step() {
  if (isPaused) return;
  const double s = GameSpd();
  const Config* cfg = Cfg();
  y += (cfg ? cfg->sin01 : 0) * s;

  if (subType == 1) {
    const double x0 = x;
    x += xSpd * moveDir * s;
    if (x > xWallRight || x < xWallLeft) {
      moveDir = -moveDir;
      x = x0;
      scaleBump = 0.1;
      freezeFor = 5;
    }
  }

  if (State("idle")) {
    if (target != noone && stateTime > kVolleyRest && turretAngle == turretAngleTarget) StateSet("combat");
  } else if (State("combat") && (stateTime > kVolleyRest || shotCount == 0)) {
    shotCount += 1;
    Sound(sound_enemy_shot, 0, isOnScreen ? 1 : 0.5);
    double a = 270 + turretAngle + (dir == 1 ? angle : 180 - angle);
    const auto bullet = ProjectileById("projBullet");
    for (int i = 0; i < int(turretCount); i++) {
      SpawnProjectile(x + lengthdir_x(kPufferMuzzle, a), y + lengthdir_y(kPufferMuzzle, a), bullet, a, handle());
      a += turretStep;
    }
    turretOff = kRecoil;
    turretOffFreeze = kRecoilHold;
    turretAngleTarget += turretTurn;
    stateTime = 0;
    EnemyAfterShot(*this, 1);
  }

  // The recoil holds, comes back, and then the ring turns into its next place.
  if (turretOffFreeze > 0) {
    turretOffFreeze -= 1;
  } else {
    turretOff = Reach(turretOff, 0, kRecoilReturn);
    if (turretOff == 0) turretAngle = Reach(turretAngle, turretAngleTarget, kRingTurn);
  }
}

void Puffer::Draw() {
  double r = 270 + angle + turretAngle;
  // A negative length (facing left) lands a turret on the far side, where the mirrored shots leave.
  const double len = kPufferTurret * image_xscale + turretOff;
  const int turret = sprite_find("sprite_enemy_puffer_turret");
  for (int i = 0; i < int(turretCount); i++) {
    draw_sprite_ext(turret, 0, x + lengthdir_x(len, r), y + lengthdir_y(len, r), image_xscale, image_xscale, r,
                    image_blend, image_alpha);
    r += turretStep * dir;
  }
  draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend,
                  image_alpha);
}

// ---- RocketAlien ----

void RocketAlien::Create() {
  Enemy::Create();
  turretSpread = 50;
  turretDist = 140;
  turretBaseAngle = 0;
  tx1 = ty1 = tx2 = ty2 = 0;
  specialTimer = 0;
  countAsKill = true;
  param1 = 2;  // rockets per attack until a set record says otherwise
  direction = 0;
  shotCountMax = 2;
  shotDelay = 80;
  shotDir = 1;
  nextShot = 10;
  isSolid = true;
  headIndex = 0;
  headTimeout = 0;
  ActSetup(*this, "combat", 1300, "combat", "weapon", 1200);
  PropSet(this, PROP_MAX_HP, 100);
  sprite_index = sprite_find("sprite_rocketalien_ship");
}

void RocketAlien::Destroy() { DeathBurst(*this); }

void RocketAlien::Step() {
  if (isPaused) return;
  if (!inEdit) {
    // It sways, and drifts along its heading and back by up to 1 a frame.
    const Config* cfg = Cfg();
    const double wave = cfg ? cfg->sin005 : 0;
    angle = 5 * wave;
    spd = wave;
  }
  turretBaseAngle = 270 + angle;
  tx1 = x + lengthdir_x(turretDist, turretBaseAngle - turretSpread);
  ty1 = y + lengthdir_y(turretDist, turretBaseAngle - turretSpread);
  tx2 = x + lengthdir_x(turretDist, turretBaseAngle + turretSpread);
  ty2 = y + lengthdir_y(turretDist, turretBaseAngle + turretSpread);

  if (State("combat")) {
    if (specialTimer == 1) RocketAlienHeadSet(*this, 1, 60);
    if (shotCount < shotCountMax) {
      if (specialTimer == nextShot) {
        const bool right = shotDir == 1;
        const double heading = right ? turretBaseAngle + kRocketTurn : turretBaseAngle - kRocketTurn;
        Projectile* rocket =
            SpawnProjectile(right ? tx2 : tx1, right ? ty2 : ty1, ProjectileById("rocket"), heading, handle());
        if (rocket) {
          if (const Player* p = PlayerGet()) ProjectileSetTarget(*rocket, p->handle());
        }
        nextShot += shotDelay;
        shotDir = -shotDir;
        shotCount += 1;
      }
    } else {
      shotCount = 0;
      nextShot = 10;
      StateSet("windup");
    }
    specialTimer += 1;  // a step, whatever the time scale
  } else if (State("windup") && stateTime > kWindup) {
    specialTimer = 0;
    StateSet("combat");
  }

  if (headTimeout > 0) {
    headTimeout -= 1;
    if (headTimeout == 0) headIndex = 0;
  }
}

void RocketAlien::Draw() {
  for (const char* part : {"sprite_rocketalien_body", "sprite_rocketalien_head", "sprite_rocketalien_gun",
                           "sprite_rocketalien_ship"}) {
    const bool head = std::string(part) == "sprite_rocketalien_head";
    draw_sprite_ext(sprite_find(part), head ? headIndex : 0, x, y, image_xscale, image_yscale, image_angle,
                    image_blend, image_alpha);
  }
}

bool RocketAlien::HitByProjectile(Object&, double, double) {
  RocketAlienHeadSet(*this, 2, 20);
  return true;
}

void RocketAlienHeadSet(RocketAlien& alien, int frame, double time) {
  alien.headIndex = frame;
  alien.headTimeout = time;
}

// ---- GasBot ----

void GasBot::Create() {
  Enemy::Create();
  ID = "gasbot";
  charActItem = "none";
  PropSet(this, PROP_MAX_HP, 50);
  PropSet(this, PROP_DAMAGE, 1);
  sprite_index = sprite_find("sprite_enemy_gasbot");
}

void GasBot::DeathEffects() {
  scaleBump = 0.3;
  destroyIn = 5;
}

void GasBot::Step() { EnemyGunner(*this, "projGass", false); }

void GasBot::Draw() {
  projAimDir = dir == -1 ? 0 : 180;
  xProjSpawn = x + lengthdir_x(kGasMuzzle, projAimDir);
  yProjSpawn = y + lengthdir_y(kGasMuzzle, projAimDir);
  draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, angle, image_blend, image_alpha);
}

void GasBot::DrawEnd() { draw_text_outline(x, y, std::to_string(int(dir))); }
