#pragma once
#include <optional>
#include <string>
#include <vector>

// The obstacle-set records: one ObjData per placed object, one SetData per set.
// Scaffold: reading and writing them as JSON comes with the issue "The obstacle-set catalogue: the 159
// sets, the special sets, and the tools to check and look at them".

// Most sets hold well under a hundred objects; a set with more places its first this many.
inline constexpr int kMaxRecordsPerSet = 500;

struct ObjData {
  std::string name;   // the object kind, by name ("RockStatic", "nRock", "Mine" ...)
  double x = 0;       // fraction of the playfield width; beyond 0..1 lies past the side walls
  double y = 0;       // world units above the set's base line; a rotating mine stores its pivot
  int dir = 1;        // facing, +1 or -1
  int moveDir = 1;    // sense of travel of moving kinds, +1 or -1
  double angle = 0;   // degrees as authored, not reduced to one turn
  int type = -1;      // behaviour variant (mines, puffers); -1 for none
  int set = 0;        // the owning set's ID
  // Applied by the spawner only when present.
  std::optional<double> size;  // drawing and collision scale; 1 when absent
  std::optional<int> sid;      // the object's number within its set; the key for hooking
  std::optional<int> seq;      // 0 spawns every time; 1 and 2 alternate between spawns of the set
  std::optional<int> hookId;   // sid of the host it hangs on; 0 = not hooked
  std::optional<int> p1;       // per-kind parameter (size class, sprite variant, segments, turrets ...)
  std::optional<int> p2;       // carried, read by no kind
};

struct SetData {
  int ID = 0;
  int difficulty = 0;  // 0 to 3 ordinary sets, 8 fillers, 9 mini-boss sets
  std::vector<ObjData> objects;
  std::optional<int> counter;  // spawns since the pool was built
  std::optional<int> index;    // position of the catalogue record that counts this set's spawns
};
