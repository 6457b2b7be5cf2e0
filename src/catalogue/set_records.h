#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// The obstacle-set records: one ObjData per placed object, one SetData per set. The built-in catalogue,
// the editor's "sets.txt" (a list of sets) and "editor.txt" (one set) all hold them as JSON objects
// keyed by field name; key order means nothing.

// Most sets hold well under a hundred objects; a set read with more keeps its first this many.
inline constexpr int kMaxRecordsPerSet = 500;
// The most parts a kind makes from its p1 count (turrets in a ring, rockets in a volley).
inline constexpr int kMaxCountParam = 64;

class Object;

struct ObjData {
  ObjData() = default;
  // The record of a placed world object, as the set editor saves it (built with the editor).
  explicit ObjData(const Object& inst, int setId = 0);

  std::string name;   // the object kind, by name ("RockStatic", "nRock", "Mine" ...)
  double x = 0;       // fraction of the playfield width, in hundredths; beyond 0..1 lies past the side walls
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
  nlohmann::json extra = nlohmann::json::object();  // keys of no field, kept so a save writes them back

  double sizeOr1() const { return size.value_or(1.0); }
};

struct SetData {
  int ID = 0;          // 0: not numbered yet (a set pasted as a bare list of objects)
  int difficulty = 0;  // 0 to 3 ordinary sets, 8 fillers, 9 mini-boss sets
  std::vector<ObjData> objects;
  std::optional<int> counter;  // spawns since the pool was built
  std::optional<int> index;    // position of the catalogue record that counts this set's spawns
  nlohmann::json extra = nlohmann::json::object();

  SetData() = default;
  explicit SetData(int id, int diff = 0) : ID(id), difficulty(diff), counter(0), index(0) {}

  // The largest y among the objects: the set's height (0 when empty).
  double height() const;
};

// Reading. Each value is checked for its type and for being a finite number. An object record that
// is not a JSON object, has no text `name`, or carries a non-finite or unrepresentable number is
// skipped with a log line; the rest of its set is kept. A required field that is missing or of the
// wrong type takes its default, an optional one is left absent, both with a log line. `where` names
// the source in those lines ("sets.txt", "set 12").
std::optional<ObjData> ObjDataFromJson(const nlohmann::json& j, std::string_view where);
// Nothing when `j` is not a JSON object (logged).
std::optional<SetData> SetDataFromJson(const nlohmann::json& j, std::string_view where);
// A JSON list of sets, as "sets.txt" holds it; entries that are not sets are skipped (logged).
// Nothing when `j` is not a list.
std::optional<std::vector<SetData>> SetListFromJson(const nlohmann::json& j, std::string_view where);

// Writing, in the same form; absent optional fields are left out.
nlohmann::json ObjDataToJson(const ObjData& o);
nlohmann::json SetDataToJson(const SetData& s);
nlohmann::json SetListToJson(const std::vector<SetData>& sets);
