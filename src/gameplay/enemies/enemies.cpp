#include "gameplay/enemies/enemies.h"

#include <string>

#include "engine/world.h"
#include "foundation/config.h"
#include "foundation/stats.h"
#include "gameplay/collision/collisions.h"
#include "gameplay/collision/solid_contacts.h"
#include "gameplay/items/properties.h"
#include "gameplay/player/held_items.h"
#include "gameplay/player/player.h"
#include "gameplay/world/action_zones.h"
#include "gameplay/world/damage.h"
#include "gameplay/world/hooks.h"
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
  ActSetup(*this, "combat", 1500, "combat", "weapon", 1200);
  countAsKill = true;
  sprite_index = sprite_find("sprite_bot");
}

void SpiderBot::Create() {
  Bot::Create();
  ID = "spiderBot";
  ActSetup(*this, "combat", 1200, "combat", "weapon", 1200);
  colPriority = 10;
  depth = -99;
  sprite_index = sprite_find("sprite_spider_bot");
}

// Engaged, it only waits: the player still draws its gun on it.
void DummyBot::Create() {
  Bot::Create();
  ActSetup(*this, "wait", 1500, "combat", "weapon", 1500);
}

void Puffer::Create() {
  Enemy::Create();
  ID = "puffer";
  ActSetup(*this, "combat", 1500, "combat", "weapon", 1200);
  sprite_index = sprite_find("sprite_puffer");
}

void RocketAlien::Create() {
  Enemy::Create();
  param1 = 2;  // rockets per volley until a set record says otherwise
  ActSetup(*this, "combat", 1300, "combat", "weapon", 1200);
  sprite_index = sprite_find("sprite_rocketalien_ship");
}


void RocketAlienHeadSet(RocketAlien& alien, int frame, double time) {
  alien.headIndex = frame;
  alien.headTimeout = time;
}

// ---- What shots, the player and other solids do to them ----

void Bot::DeathEffects() {
  scaleBump = 0.3;
  destroyIn = 5;
}

bool SpiderBot::SolidContactBegins(Object&) {
  if (onRails) BotTurnAround(*this);
  return false;
}

bool RocketAlien::HitByProjectile(Object&, double, double) {
  RocketAlienHeadSet(*this, 2, 20);
  return true;
}


nlohmann::json EnemyData(const std::string& ID, const std::string& sprite, const std::string& obj) {
  return {{"ID", ID}, {"sprite", sprite}, {"obj", obj}};
}

nlohmann::json EnemyById(const std::string& id) {
  for (const nlohmann::json& e : the<Config>().enemies)
    if (e.is_object() && e.value("ID", nlohmann::json()) == id) return e;
  return nullptr;
}
