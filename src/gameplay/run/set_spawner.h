#pragma once
#include <memory>
#include <string>

#include "engine/world.h"

class Item;

struct ItemData;
struct KindInfo;
struct ObjData;
struct SetData;
class Object;

// Places at most one block of the shaft: the tutorial at block 0, then a mini-boss set, the advert
// screen, a shop or the cash machine, or an ordinary set, each followed by a filler and a gap. Runs from
// the run controller's end step while the state is "running".
void GameSpawnObstacles();

// Spawns every record of a set (mirrored left to right unless told otherwise) and hangs what is hooked.
// Returns the set's height: the largest `y` among the records that made an object; 0 without a set.
double SpawnObjectsFromData(SetData* set, bool mirror = true);
// Spawns one record. A record naming an unknown or unplaceable kind, or carrying a number that is not
// finite, is logged and makes nothing. With inEdit the object is the set editor's from before its set-up.
Object* SpawnFromData(const ObjData& record, bool mirror = false, bool inEdit = false);
// Creates a world object of the kind at (x, y) and runs its per-kind set-up; nullptr for no kind or a
// kind that is no world object.
Object* SpawnObject(double x, double y, const KindInfo* kind, bool inEdit = false);
Object* SpawnObject(double x, double y, const std::string& kindName);
template <class T>
T* SpawnObject(double x, double y);

// A random pool set of that difficulty, avoiding the previous set (at most four draws), falling back to
// the difficulties below; nullptr when none.
std::shared_ptr<SetData> GameFindSetForDifficulty(int difficulty = 0, int redraws = 0);
// A random pool set of exactly that difficulty, taken out of the pool when remove; nullptr when none.
std::shared_ptr<SetData> GameFindSetForDifficultyExact(int difficulty, bool remove = false);
int GameChooseNextDifficulty();
// Whether a record spawns at this spawn of its set: `seq` 1 and 2 alternate, 0 always spawns.
bool ObjectShouldSpawn(int counter, const ObjData& record);
// Hangs every hooked object that hangs on nothing onto the host of its own set placement, highest `sid`
// first.
void RehookObjects();
Object* ObjectBySid(int sid, int setIndex);
void PushObjectsFromSetIndex(int setIndex, double dy);
// The catalogue record whose `index` is given; nullptr when none.
std::shared_ptr<SetData> SetFromBaseData(int index);
// A loose object of the item record's kind, showing its loose art.
Object* SpawnItemFromData(double x, double y, const ItemData& record, bool pickup = true);

// A loose pickup of the item: its identifier and loose art, not solid, the record as its data, at 45
// degrees.
Item* SpawnPickup(double x, double y, const std::shared_ptr<ItemData>& record);
// An object of the enemy record's kind ("obj") with the record's identifier and sprite; nullptr for a
// kind that is not a world object.
Object* SpawnEnemy(double x, double y, const nlohmann::json& record);
// A world x as it stands (the unscaled counterpart of gxr).
double gx(double x);

// World x of the fraction f of the playfield width, and world y of a point h above the base line.
double gxr(double f);
double gy(double h);
// The base line: put at height h above world y 0, or raised by dy.
void GameSetOffset(double h);
void GameAddOffset(double dy);

template <class T>
T* SpawnObject(double x, double y) {
  return KindCast<T>(SpawnObject(x, y, world().kinds.find<T>()));
}
