#pragma once
#include "gameplay/enemies/enemies.h"

// A static bee spawner fixed in the shaft. It releases a bee at its first step and waits; once the
// engagement has armed it, it releases another every `shotDelay` steps while it is on screen and owns
// fewer than `maxSpawns`. Its opening faces along its angle (the other way when mirrored).
class Hive : public Enemy {
 public:
  void Create() override;
  void Step() override;
  void Destroy() override;  // its own only: what hangs on it is not released

  double shotDelay = 180;  // steps between bees while armed
  int maxSpawns = 3;       // most bees it owns at a time
  int beeIndex = 0;        // bees released so far; chooses the next one's way out
  double sDist = 150;      // the spawn point's distance from the centre
  double sx = 0, sy = 0;   // the last spawn point
};

// A fast homing charger. It bobs until engaged, then circles toward the player: turning fast while slow
// and slowly when fast, it charges once lined up and stings when it touches the player while charging,
// which costs it its life. It flies through every other solid.
class Bee : public Enemy {
 public:
  void Create() override;
  void Step() override;
  void Draw() override;
  void Destroy() override;  // its own only: what hangs on it is not released
  bool HitByProjectile(Object& striker, double k, double damage) override;  // slowed
  bool PlayerContact(Player& player) override;  // stings while charging, and is gone
  bool Stings() const override { return true; }
  bool SolidContactBegins(Object& /*other*/) override { return true; }  // flies through solids
  void DeathEffects() override;

  bool canDealDamage = false;  // while charging: touching the player's head stings
  double spdMax = 13;          // top speed
  double turnSpd = 2;          // degrees a step, recomputed every combat step
  int wingSprite = -1;
  double wingIndex = 0, wingSpd = 0.25;
  int index = 0;  // the hive's count of bees when it released this one
};

// Releases one bee from hive: successive bees leave at angle - 30, angle, angle + 30 (mirrored: the
// other side), 150 out (at the centre with atCentre) and are placed 200 further along that way.
Bee* HiveSpawnBee(Hive& hive, bool atCentre = false);
