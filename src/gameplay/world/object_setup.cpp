#include "gameplay/world/object_setup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/to_int.h"
#include "engine/world.h"
#include "foundation/files.h"
#include "gameplay/enemies/enemies.h"
#include "gameplay/enemies/hugger.h"
#include "gameplay/collision/play_roster.h"
#include "gameplay/items/properties.h"
#include "gameplay/world/meteors_mines.h"
#include "gameplay/world/object.h"
#include "gameplay/world/rocks.h"
#include "engine/sprites.h"

namespace {

struct HookSpec {
  const char* ID;
  double length, angle, depth, objAngle;
};

// The floating rock's size classes, in the order of its `eValues`.
struct RockClass {
  const char* key;
  double weight, maxHp;
  std::vector<const char*> sprites;  // one is drawn at random
  const char* editorSprite;          // shown instead in the set editor
  bool randomAngleAndFacing, cover, pickedUp;
  std::vector<HookSpec> hooks;
};

const std::array<RockClass, 6>& RockClasses() {
  static const std::array<RockClass, 6> table = {{
      {"ss", 2, 5, {"sprite_nrock_small_1", "sprite_nrock_small_2", "sprite_nrock_small_3"}, "sprite_nrock_small_1",
       true, false, true, {}},
      {"sm", 4, 10, {"sprite_nrock_small_medium_1", "sprite_nrock_small_medium_2", "sprite_nrock_small_medium_3"},
       "sprite_nrock_small_medium_1", true, false, true, {}},
      {"mm", 8, 25, {"sprite_nrock_medium_1", "sprite_nrock_medium_2"}, "sprite_nrock_medium_1", true, true, false,
       {}},
      {"ml", 10, 40, {"sprite_nrock_medium_large_1", "sprite_nrock_medium_large_2", "sprite_nrock_medium_large_3"},
       "sprite_nrock_medium_large_1", true, true, false, {}},
      {"l1", 30, 50, {"sprite_nrock_large_1"}, "sprite_nrock_large_1", false, true, false,
       {{"slime", 110, 60, -10, -30}, {"spiderBot", 110, 60, -10, -30}}},
      {"l2", 30, 50, {"sprite_nrock_large_2"}, "sprite_nrock_large_2", false, true, false,
       {{"slime", 110, 60, -10, -30}, {"spiderBot", 110, 120, -10, 40}}},
  }};
  return table;
}

// The spider-bot slots of the extra-large static rocks; the other static rocks offer none.
struct StaticRockHook {
  const char* sprite;
  HookSpec hook;
};
const std::array<StaticRockHook, 4> kStaticRockHooks = {{
    {"sprite_rock_static_xl5", {"spiderBot", 130, 90, -10, 5}},
    {"sprite_rock_static_xl6", {"spiderBot", 130, 90, -10, 5}},
    {"sprite_rock_static_xl3", {"spiderBot", 160, 120, -10, 15}},
    {"sprite_rock_static_xl4", {"spiderBot", 160, 120, -10, 15}},
}};

void PushHook(Object& o, const HookSpec& h) {
  o.hooks.push_back(std::make_shared<Hook>(h.ID, h.length, h.angle, h.depth, h.objAngle));
}

// Half the smaller side of the object's sprite, unscaled.
void RadiusFromSprite(Object& o) {
  o.radius = std::min(sprite_get_width(o.sprite_index), sprite_get_height(o.sprite_index)) * 0.5;
}

// A direct index into a kind's table from p1, kept within [0, last]; an index that had to be moved is
// logged.
int ClampedIndex(const Object& o, int last) {
  const double p = o.param1;
  const int i = p >= 0 && p <= last ? to_int(p) : (p > last ? last : 0);
  if (!(p >= 0 && p <= last)) Log(o.object_name() + ": p1 " + LogText(p) + " is out of its table; using " +
                                  std::to_string(i));
  return i;
}

// The sprite-variant kinds: an index outside the table keeps the current sprite.
void PickTableSprite(Object& o) {
  auto* table = dynamic_cast<SpriteTable*>(&o);
  if (!table) return;
  const double p = o.param1;
  if (p >= 0 && p < double(table->sprites.size())) o.sprite_index = table->sprites[size_t(p)];
}

}  // namespace

std::vector<int> SpriteList(std::initializer_list<const char*> names) {
  std::vector<int> ids;
  ids.reserve(names.size());
  for (const char* n : names) ids.push_back(sprite_find(n));
  return ids;
}

void ObjectSetup(Object& obj) {
  ObjectBackInPlay(obj);  // a new setup may make it a mover the collision pass must see (priority 100)
  const std::string& kind = obj.object_name();
  if (kind == "Mine") {
    MineSetup(static_cast<Mine&>(obj));
  } else if (kind == "Rock" || kind == "RockRound" || kind == "StaticRock" || kind == "GemRock" ||
             kind == "Shadow" || kind == "WallGem" || kind == "Spikes") {
    PickTableSprite(obj);
  } else if (kind == "nRock") {
    RockSetup(static_cast<nRock&>(obj));
  } else if (kind == "RockStatic") {
    auto& rock = static_cast<RockStatic&>(obj);
    const int i = ClampedIndex(rock, int(rock.sprites.size()) - 1);
    rock.sprite_index = rock.sprites[size_t(i)];
    rock.shadowSprite = rock.shadows[size_t(i)];
    StaticRockSetup(rock);
  } else if (kind == "Wall" || kind == "WallStatic") {
    obj.scale = std::max(1.0, obj.param1);  // the wall's length in segments
  } else if (kind == "Puffer") {
    auto& p = static_cast<Puffer&>(obj);
    // At least one turret, so the step between turrets is always a number (the first set-up runs
    // before a record's p1 arrives).
    p.turretCount = std::max(1.0, p.param1);
    p.turretStep = 360 / p.turretCount;
    p.turretTurn = p.turretStep / 2;
  } else if (kind == "RocketAlien") {
    auto& a = static_cast<RocketAlien&>(obj);
    a.shotCountMax = a.param1;
    a.shotDir = a.dir;
  } else if (kind == "SwingingBot") {
    SwingingBotSetup(static_cast<SwingingBot&>(obj));
  } else if (kind == "HuggerNest") {
    auto& nest = static_cast<HuggerNest&>(obj);
    nest.angleFix = -nest.angle;  // drawn unturned
    if (auto* rock = world().get<Object>(nest.rock)) {
      rock->angle = nest.angle;
      rock->dir = nest.dir;
    }
  }
}

void RockSetup(nRock& rock) {
  // p1 below 0 is taken as the first class; beyond the list there is no class.
  const RockClass* cls = nullptr;
  if (rock.param1 <= double(rock.eValues.size()) - 1) {
    const int i = ClampedIndex(rock, int(rock.eValues.size()) - 1);
    const std::string& key = rock.eValues[size_t(i)];
    for (const auto& c : RockClasses())
      if (key == c.key) cls = &c;
  }
  rock.hooks.clear();
  rock.canBePickedUp = false;
  if (cls) {
    rock.weight = cls->weight;
    rock.randAngle = rock.randDir = cls->randomAngleAndFacing;
    rock.canBeCover = cls->cover;
    if (rock.inEdit) {
      rock.sprite_index = sprite_find(cls->editorSprite);
    } else {
      const int pick = world().random.irandom(int(cls->sprites.size()) - 1);
      rock.sprite_index = sprite_find(cls->sprites[size_t(pick)]);
    }
    rock.canBePickedUp = cls->pickedUp;
    PropSet(&rock, PROP_MAX_HP, cls->maxHp);
    for (const auto& h : cls->hooks) PushHook(rock, h);
  }
  if (!rock.inEdit) {
    if (rock.randAngle) rock.angle = world().random.irandom(360);
    if (rock.randDir) rock.dir = world().random.choose({1, -1});
  }
  RadiusFromSprite(rock);
}

void StaticRockSetup(RockStatic& rock) {
  rock.hooks.clear();
  for (const auto& h : kStaticRockHooks)
    if (rock.sprite_index >= 0 && rock.sprite_index == sprite_find(h.sprite)) PushHook(rock, h.hook);
  RadiusFromSprite(rock);
}

void MineSetup(Mine& mine) {
  if (mine.subType != 1) return;
  // Rails: a patrol that collides even outside the game box.
  mine.colPriority = 100;
  mine.onRails = true;
  mine.spd = 4;
  mine.direction = mine.moveDir == 1 ? 0 : 180;
}
