// The turret bots: the bot hanging in the shaft, the spider bot on the wall or a rock, and the two bots
// only the set editor or nothing places.
#include <cmath>
#include <string>

#include "engine/draw.h"
#include "engine/math.h"
#include "engine/sprites.h"
#include "engine/world.h"
#include "foundation/config.h"
#include "foundation/easing.h"
#include "gameplay/effects/explosion.h"
#include "gameplay/effects/flash.h"
#include "gameplay/enemies/enemies.h"
#include "gameplay/items/item_catalogue.h"
#include "gameplay/items/properties.h"
#include "gameplay/run/game.h"
#include "gameplay/run/time_scale.h"
#include "gameplay/collision/solid_contacts.h"
#include "gameplay/world/action_zones.h"
#include "gameplay/world/knockback.h"
#include "gameplay/world/projectile.h"

namespace {

constexpr double kBotPivot = 70;      // the bot's turret pivot from its centre
constexpr double kSpiderPivot = 120;  // the spider's, along its belly
constexpr double kMuzzle = 60;        // the muzzle beyond the pivot
constexpr double kSpiderRest = 60, kSpiderShotGap = 20;
constexpr double kSpiderTargetPoint = 50;  // where the player's weapons aim, out along its belly
constexpr double kDummyLabelBelow = 128;

// The sine comes from the one Config, so the bots that use it rise and fall together. It is a
// change for one step, scaled by the game speed, and 0 without a Config.
double Bob() {
  const Config* cfg = world().single<Config>();
  return (cfg ? cfg->sin01 : 0) * GameSpd();
}

// The direction from (px, py) to the enemy's target, or nothing without one.
bool TargetDirection(const Object& e, double px, double py, double& a) {
  // The handle is looked up on each call because the target may have gone since; `a` is then left
  // as it was.
  const Object* t = world().get<Object>(e.target);
  if (!t) return false;
  a = point_direction(px, py, t->x, t->y);
  return true;
}

// The turret is drawn mirrored when the bot faces left, so its angle is turned half round to match.
double TurretDrawAngle(const Object& o, double aim) { return o.dir == 1 ? aim : aim - 180; }

}  // namespace

// Holds an aim inside lo to hi by moving it to the end it has just passed. With lo 20, hi 160 and
// limit 110, an aim of 350 is 30 below lo and gives 20, and 200 is 40 above hi and gives 160.
// Angles inside the range, or `limit` or more beyond both ends, come back unchanged.
double TurretAim(double a, double lo, double hi, double limit) {
  const double toLo = angle_difference(a, lo);
  if (toLo > -limit && toLo < 0) return lo;
  const double toHi = angle_difference(a, hi);
  if (toHi > 0 && toHi < limit) return hi;
  return a;
}

// ---- Bot ----

void Bot::Create() {
  // The other bots run Bot::Create first and then overwrite what differs, so their own values have
  // to be set after that call.
  Enemy::Create();
  ID = "bot";
  countAsKill = true;
  ActSetup(*this, "combat", 1500, "combat", "weapon", 1200);
  PropSet(this, PROP_MAX_HP, 70);
  sprite_index = sprite_find("sprite_bot");
}

void Bot::Destroy() {
  // A bot removed in the editor, or while no game is running, leaves no gem and no blast.
  if (!inEdit && world().single<Game>() && GameIsRunning()) {
    DropGem(*this);
    Boom(x, y);
  }
  Enemy::Destroy();
}

void Bot::Step() {
  Enemy::Step();
  // tAimAngle was worked out by the last Draw, so the turret turns toward where the target stood
  // when last drawn.
  aimAngle = ReachAngleSpd(aimAngle, tAimAngle, aimAngleSpd);
  y += Bob();
}

// Besides drawing, this sets the wanted aim, the muzzle position and the shot direction. Without
// it they would stay at their old values while Step goes on.
void Bot::Draw() {
  const int tint = FlashUpdate(*this, isPaused);
  draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, angle, tint, image_alpha);
  static const SpriteRef light("sprite_enemy_bot_light"), turret("sprite_enemy_bot_turret_rotated");
  if (State("combat"))
    draw_sprite_ext(light.id(), 0, x, y, image_xscale, image_yscale, angle, c_white,
                    image_alpha);

  // The pivot hangs slightly off straight down, on the side away from the facing: with angle 0 it
  // lies at 260 when facing right and 280 when facing left.
  const double pa = angle + 270 - 10 * dir;
  const double px = x + lengthdir_x(kBotPivot, pa), py = y + lengthdir_y(kBotPivot, pa);
  double a = 0;
  tAimAngle = TargetDirection(*this, px, py, a) ? TurretAim(a, angle + minRange, angle + maxRange, turretLimit)
                                                 : 270 + 30 * dir;
  xProjSpawn = px + lengthdir_x(kMuzzle, aimAngle);
  yProjSpawn = py + lengthdir_y(kMuzzle, aimAngle);
  // Shots take the angle the turret has reached, not the one it is still turning toward.
  projAimDir = aimAngle;
  draw_sprite_ext(turret.id(), 0, px, py, image_xscale, image_yscale,
                  TurretDrawAngle(*this, aimAngle), tint, image_alpha);
}

void Bot::DeathEffects() {
  scaleBump = 0.3;
  destroyIn = 5;
}

// ---- SpiderBot ----

bool SpiderBot::SolidContactBegins(Object&) {
  if (onRails) BotTurnAround(*this);
  return false;
}

void SpiderBot::Create() {
  Bot::Create();
  ID = "spiderBot";
  colPriority = 10;
  ActSetup(*this, "combat", 1200, "combat", "weapon", 1200);
  PropSet(this, PROP_MAX_HP, 50);
  PropSet(this, PROP_DAMAGE, 1);
  turretFreeze = 0;
  depth = -99;
  onTheRock = false;
  spd = 0;
  direction = 90;
  aimAngleSpd = 3;
  turretAngle = 90;
  turretSpread = 140;
  minRange = 20;
  maxRange = 160;
  // The range from 20 to 160 leaves out 220 degrees; half of that is 110, so an aim outside it
  // goes to the nearer end.
  turretLimit = 110;
  // Step keeps this point up to date in xTarget and yTarget.
  customTargetPoint = true;
  sprite_index = sprite_find("sprite_spider_bot");
}

// Calls neither Enemy::Step nor Bot::Step, so the pause test, the state changes and the firing are
// handled here, and the spider does not bob.
void SpiderBot::Step() {
  if (isPaused) return;
  if (turretFreeze > 0) {
    turretFreeze -= 1;
  } else {
    aimAngle = ReachAngleSpd(aimAngle, tAimAngle, aimAngleSpd);
  }

  const bool hung = world().get<Object>(hookedTo) != nullptr;
  if (State("idle")) {
    if (world().get<Object>(target)) {
      // Noted only while it hangs from something, so a spider that never did is not thrown off
      // below.
      if (hung) onTheRock = true;
      if (stateTime > kSpiderRest) StateSet("combat");
    }
  } else if (State("combat") && stateTime > kSpiderShotGap) {
    shotCount += 1;
    spd = Reach(spd, 0, 0.1);
    EnemyFire(*this);
    // Set after this step's turning, so the turret holds still for the next three steps.
    turretFreeze = 3;
    // Restarts the gap without leaving combat: the next shot waits until stateTime is above 20
    // again.
    stateTime = 0;
    EnemyAfterShot(*this, 1);
  }

  // Its rock is gone: it falls off, belly first, tumbling.
  if (!hung && onTheRock) {
    // Cleared at once, so the push and the tumble are given a single time per fall.
    onTheRock = false;
    Kb(*this, angle + 90, 5, 10, 3);
    angleSpd = world().random.choose({1.5, -1.5});
  }

  xTarget = x + lengthdir_x(kSpiderTargetPoint, finalAngle + 90);
  yTarget = y + lengthdir_y(kSpiderTargetPoint, finalAngle + 90);
}

void SpiderBot::Draw() {
  const double belly = finalAngle + 90;
  const double px = x + lengthdir_x(kSpiderPivot, belly), py = y + lengthdir_y(kSpiderPivot, belly);
  xProjSpawn = px + lengthdir_x(kMuzzle, aimAngle);
  yProjSpawn = py + lengthdir_y(kMuzzle, aimAngle);
  draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, finalAngle, image_blend, image_alpha);
  double a = 0;
  if (TargetDirection(*this, px, py, a)) {
    tAimAngle = TurretAim(a, finalAngle + minRange, finalAngle + maxRange, turretLimit);
  } else {
    // Sets both angles, so the turret jumps to the middle of its range instead of turning there at
    // aimAngleSpd.
    tAimAngle = aimAngle = belly;  // straight out
  }
  projAimDir = aimAngle;
  static const SpriteRef spiderTurret("sprite_enemy_spider_turret");
  draw_sprite_ext(spiderTurret.id(), 0, px, py, image_xscale, image_yscale,
                  TurretDrawAngle(*this, aimAngle), image_blend, image_alpha);
}

// ---- DummyBot ----

void DummyBot::Create() {
  Bot::Create();
  ActSetup(*this, "wait", 1500, "combat", "weapon", 1500);
  PropSet(this, PROP_MAX_HP, 999);
}

// Goes past Bot::Destroy, so this one drops no gem and makes no blast.
void DummyBot::Destroy() { Enemy::Destroy(); }

void DummyBot::Draw() {
  Bot::Draw();
  draw_set_colour(c_white);
  draw_text(x, y + kDummyLabelBelow, state.text());
}

// ---- SwingingBot ----

void SwingingBot::Create() {
  Bot::Create();
  ID = "swingBot";
  PropSet(this, PROP_MAX_HP, 100);
  ActSetup(*this, "combat", 1500, "combat", "none", 1000);
  beamRad = 150;
  beamDist = 80;
}

void SwingingBotSetup(SwingingBot& bot) {
  bot.beamCount = 4;
  bot.beamLen = 4;
  bot.beamAngle = 90;
  // A second set-up (a set record's fields arriving) would otherwise leave the first spokes behind.
  for (const auto& spoke : bot.beams)
    for (Handle h : spoke)
      if (Instance* shot = world().get<Instance>(h)) world().destroy(shot);
  // The old handles are dropped only after their shots are destroyed; the other way round, those
  // shots would stay with nothing left to move them.
  bot.beams.assign(size_t(bot.beamCount), {});
  const auto record = ProjectileById("projStatic");
  for (auto& spoke : bot.beams)
    for (int j = 0; j < int(bot.beamLen); j++)
      if (Projectile* p = SpawnProjectile(bot.x, bot.y, record, 0, bot.handle())) spoke.push_back(p->handle());
}

void SwingingBot::Step() {
  Enemy::Step();  // its drawing sets no muzzle: the shots leave from where the muzzle was left
  aimAngle = ReachAngleSpd(aimAngle, tAimAngle, aimAngleSpd);
  y += Bob();
  // Runs after the bob, so the spokes follow the new height in the same step.
  for (size_t i = 0; i < beams.size(); i++) {
    const double a = angle + beamAngle * double(i);
    for (size_t j = 0; j < beams[i].size(); j++) {
      Instance* p = world().get<Instance>(beams[i][j]);
      // A shot that is gone keeps its place in the list, leaving a gap in the spoke rather than
      // shifting the outer ones inward.
      if (!p) continue;
      // With 150 and 80, the four shots of a spoke sit at 150, 230, 310 and 390 from the centre.
      const double d = beamRad + beamDist * double(j);
      p->x = x + lengthdir_x(d, a);
      p->y = y + lengthdir_y(d, a);
    }
  }
  // Half a degree a step whatever the game speed, so a full turn takes 720 steps. The shots placed
  // above take this turn at the next step.
  angle += 0.5;
}

// Only the body is drawn here, since the shots on the spokes are instances of their own.
void SwingingBot::Draw() { draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, angle, image_blend, image_alpha); }
