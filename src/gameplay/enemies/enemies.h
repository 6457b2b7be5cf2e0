#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "gameplay/world/object.h"

class Projectile;

// The parent of every creature and machine that engages the player: it carries the engagement fields
// the collision pass reads (`actRadius`, `actState`), starts in "idle", and its step is a plain gunner
// that fires bursts of bullets at its target from the muzzle its child's drawing keeps up to date. The
// creatures with steps of their own (slime, hive and bees, hugger nest) replace it.
class Enemy : public Object {
 public:
  void Create() override;
  void Step() override;  // the gunner, nothing while paused
  void Alarm(int n) override;

  double shotCount = 0;     // shots fired in the current burst
  double shotCountMax = 3;  // a burst ends after shotCountMax + 1 shots
  double xProjSpawn = 0, yProjSpawn = 0;  // the muzzle
  double projAimDir = 0;                  // the heading of its shots
};

// One step of the gunner: after 60 of rest with a target it goes to "combat", where a bullet leaves the
// muzzle every 41 steps or so until the burst is over; far above the view it lets its target go. Without
// resetCount the shot count runs on from burst to burst.
void EnemyGunner(Enemy& e, const char* projectile = "projBullet", bool resetCount = true);
// A shot of `projectile` from the enemy's muzzle along its aim, with the muzzle flash and the shot sound
// (quieter off screen).
Projectile* EnemyFire(Enemy& e, const char* projectile = "projBullet");
// After a shot of a burst: past shot number lastShot the burst ends ("idle", the count back to 0 unless
// resetCount is false); an enemy far above the view gives up its target.
void EnemyAfterShot(Enemy& e, int lastShot, bool resetCount = true);
// Whether the enemy is more than 256 above the view's top edge, where it gives up its target.
bool EnemyFarAbove(const Enemy& e);

// A turret limited to an arc: the aim direction a snaps to the arc end lo (or hi) when it lies just
// outside it, within `limit` degrees; any other direction is kept as it is.
double TurretAim(double a, double lo, double hi, double limit);

// The turret bot: a body hanging in the shaft with a turret limited to an arc below it.
class Bot : public Enemy {
 public:
  void Create() override;
  void Destroy() override;  // a gem and a blast, in play
  void DeathEffects() override;  // goes sooner than most
  void Step() override;     // the gunner, then the turret's turn and the bob
  void Draw() override;     // the body, its light in combat, and the turret, whose aim is found here

  double aimAngle = 0, tAimAngle = 0, aimAngleSpd = 3;  // the turret's heading and where it turns to
  double turretAngle = 270, turretSpread = 90;          // the arc: its centre and width
  double minRange = 225, maxRange = 315;                // the arc's ends, relative to the body
  double turretLimit = 135;                             // how far outside an end a direction still snaps
};

// A turret bot on the side wall or on a large rock's "spiderBot" hook; knocked off when its rock goes.
class SpiderBot : public Bot {
 public:
  void Create() override;
  bool SolidContactBegins(Object& other) override;  // turns back on its rail
  void DeathEffects() override { Object::DeathEffects(); }  // goes like most, not like a turret bot
  void Step() override;
  void Draw() override;

  double turretFreeze = 0;  // steps the turret holds still after a shot
  bool onTheRock = false;   // it was found hanging on a host
};

// A training copy of the turret bot, offered by the set editor: engaged, it only waits.
class DummyBot : public Bot {
 public:
  void Create() override;
  void Destroy() override;  // no gem, no blast
  void Draw() override;     // and the name of its state below it
};

// A bot with four spokes of static shots turning round it. Nothing places it.
class SwingingBot : public Bot {
 public:
  void Create() override;
  void Step() override;
  void Draw() override;  // its body only

  double beamRad = 150, beamDist = 80;  // the first shot of a spoke out from the centre, and the gap
  double beamCount = 4, beamLen = 4, beamAngle = 90;
  std::vector<std::vector<Handle>> beams;  // the spokes' shots
};
// Makes the spinning bot's spokes anew.
void SwingingBotSetup(SwingingBot& bot);

// A ring of turrets firing one bullet each at once, two volleys a burst, the ring turning half a turret
// step after each volley so the next one fills the gaps; it may patrol sideways.
class Puffer : public Enemy {
 public:
  void Create() override;
  void Destroy() override;  // a gem and a blast, in play
  void Step() override;
  void Draw() override;

  double turretCount = 5, turretStep = 72, turretTurn = 36;  // turrets in the ring; degrees between them
  double turretAngle = 0, turretAngleTarget = 0;             // the ring's turn, and where it turns to
  double turretOff = 0, turretOffFreeze = 0;                 // the turrets' recoil and the steps it holds
  double padding = 64, xWallLeft = 64, xWallRight = 1136;    // where a patrol turns
};

// A saucer that sways and fires homing rockets from its two turrets in turn, then winds up.
class RocketAlien : public Enemy {
 public:
  void Create() override;
  void Destroy() override;  // its own only: what hangs on it is not released
  void Step() override;
  void Draw() override;
  bool HitByProjectile(Object& striker, double k, double damage) override;  // the hurt head

  double turretSpread = 50, turretDist = 140;  // the turrets either side of straight down, and how far out
  double turretBaseAngle = 0;
  double tx1 = 0, ty1 = 0, tx2 = 0, ty2 = 0;  // the turrets' points
  double specialTimer = 0;                    // steps into the attack
  double shotDelay = 80, nextShot = 10;       // steps between rockets; the step of the next one
  double shotDir = 1;                         // 1: the right turret fires next, else the left

  int headIndex = 0;       // head frame: 1 attacking, 2 just hit
  double headTimeout = 0;  // steps until the head returns to frame 0
};

// Shows head frame `frame` for `time` steps.
void RocketAlienHeadSet(RocketAlien& alien, int frame, double time);

// An enemy record: its identifier, sprite name and object kind.
nlohmann::json EnemyData(const std::string& ID, const std::string& sprite, const std::string& obj = "Enemy");
// The record with that identifier among Config.enemies, or null.
nlohmann::json EnemyById(const std::string& id);

// A gas-spraying bot that nothing places. Its shot count is never reset, so after its first burst it
// fires one shot a burst.
class GasBot : public Enemy {
 public:
  void Create() override;
  void DeathEffects() override;  // goes sooner than most, like a turret bot
  void Step() override;
  void Draw() override;
  void DrawEnd() override;  // its facing, as text
};

