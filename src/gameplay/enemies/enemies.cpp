#include "gameplay/enemies/enemies.h"

#include "gameplay/items/properties.h"
#include "gameplay/world/object_setup.h"
#include "engine/sprites.h"

// The engagement fields the collision pass reads; every enemy starts "idle".
void Enemy::Create() {
  Object::Create();
  actRadius = 0;  // never engaged until a child sets its radius
  actState = "combat";
  PropSet(this, PROP_MAX_HP, 50);
  PropSet(this, PROP_DAMAGE, 1);
  StateSetup("idle");
}

// Scaffold: replaced by the enemies issue (enemy base and turret bots; puffer, rocket alien and gas bot;
// slime; hive and bees; hugger nest).
void Bot::Create() {
  Enemy::Create();
  ID = "bot";
  countAsKill = true;
  sprite_index = sprite_find("sprite_bot");
}

void SpiderBot::Create() {
  Bot::Create();
  ID = "spiderBot";
  colPriority = 10;
  depth = -99;
  sprite_index = sprite_find("sprite_spider_bot");
}

void DummyBot::Create() { Bot::Create(); }

void Puffer::Create() {
  Enemy::Create();
  ID = "puffer";
  sprite_index = sprite_find("sprite_puffer");
}

void RocketAlien::Create() {
  Enemy::Create();
  param1 = 2;  // rockets per volley until a set record says otherwise
  sprite_index = sprite_find("sprite_rocketalien_ship");
}

void Slime::Create() {
  Enemy::Create();
  ID = "slime";
  sprite_index = sprite_find("sprite_slime");
}

void Hive::Create() {
  Enemy::Create();
  sprite_index = sprite_find("sprite_hive");
}

void Bee::Create() {
  Enemy::Create();
  ID = "bee";
  sprite_index = sprite_find("sprite_bee");
}

void HuggerNest::Create() {
  Enemy::Create();
  ID = "alienNest";
  sprite_index = sprite_find("sprite_hugger_nest");
}

void RocketAlienHeadSet(RocketAlien& alien, int frame, double time) {
  alien.headIndex = frame;
  alien.headTimeout = time;
}
