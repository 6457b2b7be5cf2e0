/*
 * Builds the shaft upward block by block and turns set records into world objects.
 * GameSpawnObstacles waits until the run reaches yNextObstacles, moves the base line there, picks
 * sets from the pool and hands them to SpawnObjectsFromData, whose returned height decides how far
 * up the next block starts. Each record goes through SpawnFromData and SpawnObject, and
 * RehookObjects then joins hung objects to their hosts by sid. World y falls as the run climbs, gy
 * depends on the current yOffset, and setIndex tells one placement of a set from another.
 */
#include "gameplay/run/set_spawner.h"

#include <algorithm>
#include <cmath>

#include "catalogue/set_records.h"
#include "engine/to_int.h"
#include "engine/sprites.h"
#include "engine/world.h"
#include "foundation/config.h"
#include "foundation/files.h"
#include "foundation/helpers.h"
#include "gameplay/world/pickups.h"
#include "foundation/stats.h"
#include "gameplay/items/item_records.h"
#include "gameplay/items/shops.h"
#include "gameplay/run/game.h"
#include "gameplay/run/time_scale.h"
#include "gameplay/world/object.h"
#include "gameplay/world/object_setup.h"

namespace {

// The least a block's main slot takes, and the gap after every block, world units.
constexpr double kSpacing = 512;
// The gap above the tutorial, on top of its height.
constexpr double kTutorialGap = 1500;
// Lifetime kills above which a run starts with the short tutorial.
constexpr double kShortTutorialKills = 10;
// A draw that meets the previous set draws again, at most this many times.
constexpr int kMaxRedraws = 3;

std::string SetName(const ObjData& r) { return "set " + std::to_string(r.set); }

// The checks a record passes before it becomes an object.
const KindInfo* PlaceableKind(const ObjData& r) {
  const KindInfo* kind = world().kinds.find(r.name);
  if (!kind) {
    Log("SPAWN SKIP: " + SetName(r) + " names no object kind \"" + r.name + "\"");
    return nullptr;
  }
  if (!kind->placeable) {
    Log("SPAWN SKIP: " + SetName(r) + " names \"" + r.name + "\", which a set cannot place");
    return nullptr;
  }
  // An infinite y would become the set's height and carry the next block's base line off to
  // infinity.
  const bool finite = std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.angle) &&
                      (!r.size || std::isfinite(*r.size));
  if (!finite) {
    Log("SPAWN SKIP: " + SetName(r) + " gives \"" + r.name + "\" a number that is not finite");
    return nullptr;
  }
  return kind;
}

std::vector<std::shared_ptr<SetData>> PoolSetsOf(int difficulty) {
  std::vector<std::shared_ptr<SetData>> out;
  for (const auto& s : the<Game>().sets)
    if (s && s->difficulty == difficulty) out.push_back(s);
  return out;
}

// The list must not be empty, which both callers check; irandom includes its upper bound, hence
// size minus one.
std::shared_ptr<SetData> PickOne(const std::vector<std::shared_ptr<SetData>>& from) {
  return from[size_t(world().random.irandom(int(from.size()) - 1))];
}

// The spacing a main set takes: its height, but never less than the least slot.
double SlotOf(double height) { return std::max(height, kSpacing); }

}  // namespace

void GameSpawnObstacles() {
  Game& g = the<Game>();
  const Config* cfg = world().single<Config>();
  const bool presentation = cfg && cfg->record;

  if (g.obstacleBlocks == 0 && !presentation) {
    // Block 0 goes in at once, on the base line the run start left.
    auto tutorial = TotalStat(STAT_KILLS) > kShortTutorialKills ? g.tutAlt : g.tutData;
    const double h = SpawnObjectsFromData(tutorial.get(), true);
    g.yNextObstacles -= h + kTutorialGap;
    g.obstacleBlocks = 1;
    return;
  }
  if (!(g.yGame < g.yNextObstacles)) return;

  GameSetOffset(std::fabs(g.yNextObstacles));
  // Must come before the picks: it sets slot 7, read for the next mini-boss, and can change slot 5
  // and the difficulty.
  GameUpdateDifficulty();
  double spacing = kSpacing;

  bool miniboss = false;
  if (g.obstacleBlocks > g.nextMiniboss) {
    if (auto set = GameFindSetForDifficultyExact(9, true)) {
      spacing += SlotOf(SpawnObjectsFromData(set.get(), true));
      miniboss = true;
    }
    // Moves on even when no set of difficulty 9 is left. With slot 7 at 15, block 20 gives 35, so
    // the next try comes at block 36.
    g.nextMiniboss = g.obstacleBlocks + to_int(Mod(7));
  }
  if (!miniboss) {
    if (g.obstacleBlocks == 1) {
      SpawnObjectsFromData(g.adSet.get(), false);
      spacing += kSpacing;
    } else if (ShopShouldSpawn()) {
      g.lastShopSpawn = g.obstacleBlocks;
      if (g.shopsSpawned == 2) {
        SpawnObjectsFromData(g.atmData.get(), false);
      } else {
        SpawnObject(gxr(0.5), gy(256), "Shop");
      }
      spacing += kSpacing;
    } else if (auto set = GameFindSetForDifficulty(GameChooseNextDifficulty())) {
      spacing += SlotOf(SpawnObjectsFromData(set.get(), true));
    }
  }

  // The filler's highest object ends up exactly `spacing` above this block's base line.
  if (auto filler = GameFindSetForDifficultyExact(8)) {
    // The filler is measured from above the main set. After a set of height 1000, spacing is 512 +
    // 1000 = 1512; a filler 400 high spans 1512 to 1912, is raised by 200, and its top lands at
    // 1512 + 600 = 2112. The push relies on setIndex still being the filler's.
    GameAddOffset(spacing);
    const double hf = SpawnObjectsFromData(filler.get(), true);
    PushObjectsFromSetIndex(g.setIndex, -hf / 2);
    spacing += 1.5 * hf;
  }

  spacing += Mod(5) + kSpacing;
  g.yNextObstacles -= spacing;
  g.obstacleBlocks += 1;
}

// The spawn counter is kept on the record SetFromBaseData finds, so it carries on from spawn to
// spawn. A set without an index has counter 0, and then seq holds nothing back.
double SpawnObjectsFromData(SetData* set, bool mirror) {
  if (!set) {
    RehookObjects();
    return 0;
  }
  Game& g = the<Game>();
  int counter = 0;
  if (set->index) {
    if (auto base = SetFromBaseData(*set->index)) {
      base->counter = base->counter.value_or(0) + 1;
      counter = *base->counter;
    }
  }
  // Raised before any record is placed, because SpawnFromData stamps it on the objects and hooking
  // and pushing look them up by it.
  g.setIndex += 1;
  g.setPrevious = set->ID;
  Log("SPAWN SET: " + std::to_string(set->ID) + " (" + std::to_string(set->objects.size()) +
      ") / DIFF: " + std::to_string(set->difficulty));

  size_t n = set->objects.size();
  if (n > size_t(kMaxRecordsPerSet)) {
    Log("SPAWN SET: " + std::to_string(set->ID) + " holds " + std::to_string(n) + " records; placing the first " +
        std::to_string(kMaxRecordsPerSet));
    n = size_t(kMaxRecordsPerSet);
  }
  double height = 0;
  for (size_t i = 0; i < n; i++) {
    const ObjData& r = set->objects[i];
    if (!ObjectShouldSpawn(counter, r)) continue;
    if (SpawnFromData(r, mirror)) height = std::max(height, r.y);
  }
  // Done after the loop, because a hung object may come before its host in the records.
  RehookObjects();
  return height;
}

// Mirroring turns x into 1 - x, so 0.2 becomes 0.8 of the width, and flips the signs of angle, dir
// and moveDir.
Object* SpawnFromData(const ObjData& r, bool mirror, bool inEdit) {
  const KindInfo* kind = PlaceableKind(r);
  if (!kind) return nullptr;
  const double m = mirror ? -1 : 1;
  Object* o = SpawnObject(mirror ? gxr(1 - r.x) : gxr(r.x), gy(r.y), kind, inEdit);
  if (!o) return nullptr;
  o->subType = r.type;
  o->angle = r.angle * m;
  o->dir = r.dir * m;
  o->moveDir = r.moveDir * m;
  o->setId = r.set;
  o->size = r.size && *r.size != 0 ? *r.size : 1;  // a size of 0 counts as absent
  o->setIndex = the<Game>().setIndex;
  if (r.sid) o->sid = *r.sid;
  if (r.hookId) o->hookId = *r.hookId;
  if (r.p1) o->param1 = *r.p1;
  if (r.p2) o->param2 = *r.p2;
  // A second set-up: SpawnObject ran the first before the subtype, size and parameters were filled
  // in.
  ObjectSetup(*o);
  ObjectSyncDrawn(*o);
  return o;
}

// The static_cast holds only for kinds that derive from Object, hence the family test. inEdit is
// stored before ObjectSetup so that the set-up can read it.
Object* SpawnObject(double x, double y, const KindInfo* kind, bool inEdit) {
  const KindInfo* family = world().kinds.find<Object>();
  if (!kind || !family || !kind->isA(*family)) return nullptr;
  auto* o = static_cast<Object*>(world().create(x, y, *kind));
  if (!o) return nullptr;
  o->inEdit = inEdit;
  ObjectSetup(*o);
  ObjectSyncDrawn(*o);
  return o;
}

Object* SpawnObject(double x, double y, const std::string& kindName) {
  return SpawnObject(x, y, world().kinds.find(kindName));
}

// When the previous set is one of two candidates, it still comes up after four draws one time in
// sixteen. A lone candidate is accepted even as a repeat. Each step down in difficulty starts the
// draws afresh.
std::shared_ptr<SetData> GameFindSetForDifficulty(int difficulty, int redraws) {
  const auto candidates = PoolSetsOf(difficulty);
  if (!candidates.empty()) {
    auto set = PickOne(candidates);
    if (set->ID == the<Game>().setPrevious && candidates.size() >= 2 && redraws < kMaxRedraws)
      return GameFindSetForDifficulty(difficulty, redraws + 1);
    return set;
  }
  if (difficulty > 0) return GameFindSetForDifficulty(difficulty - 1, 0);
  return nullptr;
}

std::shared_ptr<SetData> GameFindSetForDifficultyExact(int difficulty, bool remove) {
  const auto candidates = PoolSetsOf(difficulty);
  if (candidates.empty()) return nullptr;
  auto set = PickOne(candidates);
  if (remove) {
    auto& pool = the<Game>().sets;
    // The set came from this pool, so find never returns end(); the local copy keeps it alive for
    // the caller.
    pool.erase(std::find(pool.begin(), pool.end(), set));
  }
  return set;
}

int GameChooseNextDifficulty() { return the<Game>().difficulty; }

// Spawn 1 gives 1 % 2 + 1 = 2, so seq 2 goes first, and spawn 2 gives seq 1.
bool ObjectShouldSpawn(int counter, const ObjData& r) {
  if (counter == 0 || !r.seq || *r.seq == 0) return true;
  return counter % 2 + 1 == *r.seq;
}

// HookObjectTo ignores a null host or one with no free slot for the ID, so such an object stays
// loose and is tried again at the next call. One let go by ObjectUnhook has hookId 0 and is left
// alone. Where two objects fit the same slot, the higher sid gets it.
void RehookObjects() {
  std::vector<Object*> loose;
  world().with<Object>([&](Object& o) {
    if (o.hookId != 0 && !world().exists(o.hookedTo)) loose.push_back(&o);
  });
  std::stable_sort(loose.begin(), loose.end(), [](const Object* a, const Object* b) { return a->sid > b->sid; });
  for (Object* o : loose) HookObjectTo(*o, ObjectBySid(o->hookId, o->setIndex));
}

// The same sid returns each time a set is placed, so setIndex is needed to tell the copies apart.
Object* ObjectBySid(int sid, int setIndex) {
  Object* found = nullptr;
  world().with<Object>([&](Object& o) {
    if (!found && o.setIndex == setIndex && o.sid == sid) found = &o;
  });
  return found;
}

void PushObjectsFromSetIndex(int setIndex, double dy) {
  world().with<Object>([&](Object& o) {
    if (o.setIndex == setIndex) o.y += dy;
  });
}

std::shared_ptr<SetData> SetFromBaseData(int index) {
  for (const auto& s : the<Game>().setData)
    if (s && s->index && *s->index == index) return s;
  return nullptr;
}

// SpawnObject synced the drawn state before the loose art was set, so it is synced again.
// CharInteractWith equips a picked-up object by the ID stored here.
Object* SpawnItemFromData(double x, double y, const ItemData& record, bool pickup) {
  Object* o = SpawnObject(x, y, record.obj);
  if (!o) return nullptr;
  o->ID = record.ID;
  o->sprite_index = sprite_find(record.freeSprite);
  o->isPickup = pickup;
  ObjectSyncDrawn(*o);
  return o;
}

double gxr(double f) { return the<Game>().width * f; }
// With yOffset at 3000, a point 256 above the base line is at y -3256.
double gy(double h) { return -the<Game>().yOffset - h; }
void GameSetOffset(double h) { the<Game>().yOffset = h; }
void GameAddOffset(double dy) { the<Game>().yOffset += dy; }

Item* SpawnPickup(double x, double y, const std::shared_ptr<ItemData>& record) {
  if (!record) return nullptr;
  Item* item = world().create<Item>(x, y);
  if (!item) return nullptr;
  item->ID = record->ID;
  item->sprite_index = sprite_find(record->freeSprite);
  item->isPickup = true;
  item->isSolid = false;
  item->data = record;
  item->image_angle = 45;
  return item;
}

// A kind that is not a string gives up before anything is created, while an ID or sprite that is
// not a string just leaves the object's own value.
Object* SpawnEnemy(double x, double y, const nlohmann::json& record) {
  const nlohmann::json kind = struct_get_safe(record, "obj", "Enemy");
  if (!kind.is_string()) return nullptr;
  Object* enemy = world().createAs<Object>(x, y, kind.get<std::string>());
  if (!enemy) {
    Log("SpawnEnemy: no world object kind " + kind.get<std::string>());
    return nullptr;
  }
  const nlohmann::json id = struct_get_safe(record, "ID", nullptr), sprite = struct_get_safe(record, "sprite", "");
  if (id.is_string()) enemy->ID = id.get<std::string>();
  if (sprite.is_string()) enemy->sprite_index = sprite_find(sprite.get<std::string>());
  return enemy;
}

double gx(double x) { return x; }
