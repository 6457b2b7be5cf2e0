/*
 * Converts set and object records between JSON and the structs, checking and repairing values on
 * the way in. Reading goes from list to set to object, and each level skips a bad entry while
 * keeping its neighbours. The number readers report what they found, and the caller decides
 * between a default, an absent field and losing the record. Keys that belong to no field travel in
 * `extra`, and the writers start from it, so a file read and saved again keeps them.
 */
#include "catalogue/set_records.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/world.h"
#include "engine/to_int.h"
#include "foundation/files.h"

namespace {

using nlohmann::json;

// What a number field held.
enum class Read { value, missing, wrongType, bad };

// `v` means something just when `how` is `Read::value`; otherwise it is 0 and must not be used as
// the field's value.
struct Num {
  Read how = Read::missing;
  double v = 0;
};

// Keeps missing, wrongly typed and non-finite apart because the callers treat them differently: a
// missing optional field passes silently, a wrongly typed one is logged, and a non-finite one
// loses an object record.
Num ReadNumber(const json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end()) return {};
  if (!it->is_number()) return {Read::wrongType, 0};
  const double v = it->get<double>();
  if (!std::isfinite(v)) return {Read::bad, 0};
  return {Read::value, v};
}

// Held as a double so the comparison happens before any conversion to int. The test on the
// absolute value is symmetric, so -2147483648 is refused although an int could hold it.
constexpr double kIntLimit = std::numeric_limits<int>::max();

// A whole-number field: beyond the int range counts as unusable, a fraction is rounded.
Num ReadWhole(const json& j, const char* key, std::string_view where) {
  Num n = ReadNumber(j, key);
  if (n.how != Read::value) return n;
  if (std::fabs(n.v) > kIntLimit) return {Read::bad, 0};
  // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3. The range test came first, and
  // rounding a value within it cannot leave it, since the limit is itself whole.
  if (n.v != std::floor(n.v)) {
    Log(std::string(where) + ": \"" + key + "\" " + LogText(n.v) + " is not a whole number, using " +
        LogText(std::round(n.v)));
    n.v = std::round(n.v);
  }
  return n;
}

void LogDefault(std::string_view where, const char* key, Read how, const std::string& fallback) {
  Log(std::string(where) + ": \"" + key + "\" " + (how == Read::missing ? "missing" : "is not a number") +
      ", using " + fallback);
}

void LogIgnored(std::string_view where, const char* key) {
  Log(std::string(where) + ": \"" + key + "\" is not a number, left out");
}

// Writes a number that is whole as an integer, so files read "425", not "425.0".
json NumberJson(double v) {
  // Below 1e15 a double holds whole numbers exactly and they fit a long long, so the cast loses
  // nothing. Larger or fractional values stay doubles.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return static_cast<long long>(v);
  return v;
}

const char* const kObjKeys[] = {"name", "x",   "y",   "dir",    "moveDir", "angle", "type",
                                "size", "set", "sid", "seq",    "hookId",  "p1",    "p2"};
const char* const kSetKeys[] = {"ID", "difficulty", "objects", "counter", "index"};

// Tests the key alone, not its value: a known key with an unusable value is not kept here, so a
// save writes the default or leaves the key out.
template <size_t N>
json ExtraKeys(const json& j, const char* const (&known)[N]) {
  json extra = json::object();
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::none_of(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }))
      extra[it.key()] = it.value();
  return extra;
}

}  // namespace

// Starts from 0, so a set whose objects all have a negative y also has height 0.
double SetData::height() const {
  double h = 0;
  for (const ObjData& o : objects) h = std::max(h, o.y);
  return h;
}

std::optional<ObjData> ObjDataFromJson(const json& j, std::string_view where) {
  if (!j.is_object()) {
    Log(std::string(where) + ": object record is not a JSON object, skipped");
    return std::nullopt;
  }
  auto name = j.find("name");
  if (name == j.end() || !name->is_string()) {
    Log(std::string(where) + ": object record without a \"name\", skipped");
    return std::nullopt;
  }
  ObjData o;
  o.name = name->get<std::string>();
  const std::string at = std::string(where) + " " + o.name;
  // With the game's kinds known, a record naming a kind that no set may place is no record.
  if (World* w = CurrentWorld(); w && !w->kinds.empty()) {
    const KindInfo* kind = w->kinds.find(o.name);
    if (!kind || !kind->placeable) {
      Log(std::string(where) + ": \"" + o.name.substr(0, 40) + "\" is no kind a set can place, record skipped");
      return std::nullopt;
    }
  }

  // Check every number first: one that cannot be used loses the whole record.
  for (const char* key : kObjKeys) {
    // This pass also logs fractions, through ReadWhole. The helpers below can then read the same
    // keys again without repeating those lines.
    if (std::string_view(key) == "name") continue;
    const bool whole = std::string_view(key) != "x" && std::string_view(key) != "y" &&
                       std::string_view(key) != "angle" && std::string_view(key) != "size";
    const Num n = whole ? ReadWhole(j, key, at) : ReadNumber(j, key);
    if (n.how == Read::bad) {
      Log(at + ": \"" + key + "\" is not a finite number, record skipped");
      return std::nullopt;
    }
  }

  auto real = [&](const char* key, double& field) {
    const Num n = ReadNumber(j, key);
    if (n.how == Read::value)
      field = n.v;
    else
      LogDefault(at, key, n.how, LogText(field));
  };
  // Uses ReadNumber and rounds by itself, since the pass above has already logged any fraction and
  // refused values beyond the int range.
  auto whole = [&](const char* key, int& field) {
    const Num n = ReadNumber(j, key);
    if (n.how == Read::value)
      field = to_int(std::round(n.v));
    else
      LogDefault(at, key, n.how, LogText(field));
  };
  // Takes the sign of a wrong value: -3 becomes -1, while 0 and 5 become 1. A missing field keeps
  // its default of 1 and passes.
  auto sign = [&](const char* key, int& field) {
    whole(key, field);
    if (field != 1 && field != -1) {
      const int s = field < 0 ? -1 : 1;
      Log(at + ": \"" + key + "\" " + std::to_string(field) + " is not +1 or -1, using " + std::to_string(s));
      field = s;
    }
  };
  auto optReal = [&](const char* key, std::optional<double>& field) {
    const Num n = ReadNumber(j, key);
    if (n.how == Read::value) field = n.v;
    if (n.how == Read::wrongType) LogIgnored(at, key);
  };
  auto optWhole = [&](const char* key, std::optional<int>& field) {
    const Num n = ReadNumber(j, key);
    if (n.how == Read::value) field = to_int(std::round(n.v));
    if (n.how == Read::wrongType) LogIgnored(at, key);
  };

  real("x", o.x);
  real("y", o.y);
  sign("dir", o.dir);
  sign("moveDir", o.moveDir);
  real("angle", o.angle);
  whole("type", o.type);
  whole("set", o.set);
  optReal("size", o.size);
  optWhole("sid", o.sid);
  optWhole("seq", o.seq);
  optWhole("hookId", o.hookId);
  optWhole("p1", o.p1);
  optWhole("p2", o.p2);
  // Kinds that make one part for each count of p1 (a puffer's turrets, an alien's rockets per volley).
  if (o.p1 && *o.p1 > kMaxCountParam && (o.name == "Puffer" || o.name == "RocketAlien")) {
    // The record is kept with its count cut: 200 becomes 64, and 64 itself stays.
    Log(at + ": \"p1\" " + std::to_string(*o.p1) + " is more than " + std::to_string(kMaxCountParam) + ", using " +
        std::to_string(kMaxCountParam));
    o.p1 = kMaxCountParam;
  }
  o.extra = ExtraKeys(j, kObjKeys);
  return o;
}

// More lenient than the object reader: a number out of range costs the field, not the set. Only a
// value that is no JSON object gives nothing.
std::optional<SetData> SetDataFromJson(const json& j, std::string_view where) {
  if (!j.is_object()) {
    Log(std::string(where) + ": set record is not a JSON object, skipped");
    return std::nullopt;
  }
  SetData s;
  auto whole = [&](const char* key, int& field) {
    const Num n = ReadWhole(j, key, where);
    if (n.how == Read::value)
      field = to_int(n.v);
    else
      LogDefault(where, key, n.how, std::to_string(field));
  };
  auto optWhole = [&](const char* key, std::optional<int>& field) {
    const Num n = ReadWhole(j, key, where);
    if (n.how == Read::value) field = to_int(n.v);
    if (n.how == Read::wrongType || n.how == Read::bad) LogIgnored(where, key);
  };
  whole("ID", s.ID);
  whole("difficulty", s.difficulty);
  optWhole("counter", s.counter);
  optWhole("index", s.index);

  // Built after the ID is read, so the lines about objects name the set by the ID it ended up
  // with, 0 if the field was unusable.
  const std::string at = std::string(where) + " (set " + std::to_string(s.ID) + ")";
  auto objects = j.find("objects");
  if (objects == j.end() || !objects->is_array()) {
    Log(at + ": \"objects\" is not a list, the set is empty");
  } else {
    for (size_t i = 0; i < objects->size(); ++i) {
      // Counts records kept, not entries seen, so skipped ones do not use up the limit. With 600
      // good entries the loop stops at i = 500 and reports 100 dropped.
      if (static_cast<int>(s.objects.size()) == kMaxRecordsPerSet) {
        Log(at + ": more than " + std::to_string(kMaxRecordsPerSet) + " object records, the rest (" +
            std::to_string(objects->size() - i) + ") dropped");
        break;
      }
      if (auto o = ObjDataFromJson((*objects)[i], at + " record " + std::to_string(i)))
        s.objects.push_back(std::move(*o));
    }
  }
  s.extra = ExtraKeys(j, kSetKeys);
  return s;
}

// An empty list gives an empty vector, not nothing, so a caller can tell "no sets" from "not a
// list".
std::optional<std::vector<SetData>> SetListFromJson(const json& j, std::string_view where) {
  if (!j.is_array()) {
    Log(std::string(where) + ": not a list of sets");
    return std::nullopt;
  }
  std::vector<SetData> sets;
  for (size_t i = 0; i < j.size(); ++i)
    if (auto s = SetDataFromJson(j[i], std::string(where) + " entry " + std::to_string(i)))
      sets.push_back(std::move(*s));
  return sets;
}

json ObjDataToJson(const ObjData& o) {
  // The extras go in first and the fields after them, so a field wins if `extra` holds the same
  // key. Anything but an object is replaced, because setting a key on another JSON type throws.
  json j = o.extra.is_object() ? o.extra : json::object();
  j["name"] = o.name;
  j["x"] = NumberJson(o.x);
  j["y"] = NumberJson(o.y);
  j["dir"] = o.dir;
  j["moveDir"] = o.moveDir;
  j["angle"] = NumberJson(o.angle);
  j["type"] = o.type;
  j["set"] = o.set;
  if (o.size) j["size"] = NumberJson(*o.size);
  if (o.sid) j["sid"] = *o.sid;
  if (o.seq) j["seq"] = *o.seq;
  if (o.hookId) j["hookId"] = *o.hookId;
  if (o.p1) j["p1"] = *o.p1;
  if (o.p2) j["p2"] = *o.p2;
  return j;
}

// Objects are written in their order in the vector, which the reader keeps too.
json SetDataToJson(const SetData& s) {
  json j = s.extra.is_object() ? s.extra : json::object();
  j["ID"] = s.ID;
  j["difficulty"] = s.difficulty;
  json objects = json::array();
  for (const ObjData& o : s.objects) objects.push_back(ObjDataToJson(o));
  j["objects"] = std::move(objects);
  if (s.counter) j["counter"] = *s.counter;
  if (s.index) j["index"] = *s.index;
  return j;
}

json SetListToJson(const std::vector<SetData>& sets) {
  json j = json::array();
  for (const SetData& s : sets) j.push_back(SetDataToJson(s));
  return j;
}
