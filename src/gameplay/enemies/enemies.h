#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "gameplay/world/object.h"

// The parent of every creature and machine that engages the player: it carries the engagement fields
// the collision pass reads (`actRadius`, `actState`) and starts in "idle".
// Scaffold: its gunner step, the turrets, state machines and deaths of the enemies come with the enemies
// issue (enemy base and turret bots; puffer, rocket alien and gas bot; slime; hive and bees; hugger nest).
class Enemy : public Object {
 public:
  void Create() override;
};

class Bot : public Enemy {
 public:
  void Create() override;
  void DeathEffects() override;  // goes sooner than most
};

class SpiderBot : public Bot {
 public:
  void Create() override;
  bool SolidContactBegins(Object& other) override;  // turns back on its rail
  void DeathEffects() override { Object::DeathEffects(); }  // goes like most, not like a turret bot
};

// A training copy of the turret bot, offered by the set editor.
class DummyBot : public Bot {
 public:
  void Create() override;
};

class Puffer : public Enemy {
 public:
  void Create() override;
  double turretCount = 0, turretStep = 0, turretTurn = 0;  // turrets in the ring; degrees between them
};

class RocketAlien : public Enemy {
 public:
  void Create() override;
  void Destroy() override {}  // its own only: what hangs on it is not released
  bool HitByProjectile(Object& striker, double k, double damage) override;  // the hurt head
  double shotCountMax = 0, shotDir = 1;  // rockets per volley; the side it fires toward

  int headIndex = 0;       // head frame: 1 attacking, 2 just hit
  double headTimeout = 0;  // steps until the head returns to frame 0
};

// Shows head frame `frame` for `time` steps.
void RocketAlienHeadSet(RocketAlien& alien, int frame, double time);

// An enemy record: its identifier, sprite name and object kind.
nlohmann::json EnemyData(const std::string& ID, const std::string& sprite, const std::string& obj = "Enemy");
// The record with that identifier among Config.enemies, or null.
nlohmann::json EnemyById(const std::string& id);

