/*
 * Works on maps and lists that live in the world's DsStore and are named by integer handles.
 * Handles are looked up on entry, so a wrong one becomes a null pointer that the helper answers
 * with an empty result or a log line. Ownership sits in the mark on a stored value: plain copies
 * drop it, while ds_hard_copy and the ds_list_add_ functions set it. Copying over an existing key
 * goes through SetPair, which also destroys the owned container it replaces.
 */
#include "foundation/ds_helpers.h"

#include <set>
#include <vector>

#include "engine/world.h"
#include "foundation/files.h"

using nlohmann::json;

namespace {

DsStore& Ds() { return world().ds; }

// Only JSON integers count as handles: 3 gives 3, while 3.0, text and null give kNoDs.
int IdOf(const json& v) { return v.is_number_integer() ? v.get<int>() : kNoDs; }

DsMap* MapOrLog(int id, const char* fn) {
  DsMap* m = Ds().map(id);
  if (!m) Log(std::string(fn) + ": " + std::to_string(id) + " is not a map");
  return m;
}

DsList* ListOrLog(int id, const char* fn) {
  DsList* l = Ds().list(id);
  if (!l) Log(std::string(fn) + ": " + std::to_string(id) + " is not a list");
  return l;
}

// Sets the pair in the map; a nested container the old value owned is destroyed.
void SetPair(int mapId, const std::string& key, DsValue v) {
  DsMap* m = Ds().map(mapId);
  if (!m) return;
  int replaced = kNoDs;
  // An unmarked old value owns nothing. When the same handle is stored again its container must
  // survive, or the pair would point at a destroyed one.
  if (const DsValue* old = m->find(key); old && old->mark != DsMark::None && old->value != v.value)
    replaced = IdOf(old->value);
  m->set(key, std::move(v));
  Ds().Destroy(replaced);
}

// Goes depth first, and open holds just the containers on the path from the root. With an empty
// title and prefix, a map holding a nested map a with x = 1 gives the lines "MAP (): ", "- MAP
// (a): " and "- x: 1".
void PrintInto(int id, const std::string& title, const std::string& prefix, std::set<int>& open,
               std::vector<std::string>& lines) {
  lines.push_back(prefix + "MAP (" + title + "): ");
  open.insert(id);
  auto entry = [&](const std::string& label, const DsValue& v) {
    const int child = IdOf(v.value);
    // Without the mark test a plain number that happens to equal a live handle would be printed as
    // a container.
    if (v.mark != DsMark::None && ds_valid(child) && !open.count(child)) {
      PrintInto(child, label, prefix + "- ", open, lines);
    } else {
      lines.push_back(prefix + label + ": " + String(v.value));
    }
  };
  if (const DsMap* m = Ds().map(id)) {
    for (const auto& [key, v] : m->pairs) entry(key, v);
  } else if (const DsList* l = Ds().list(id)) {
    for (size_t i = 0; i < l->items.size(); i++) entry(std::to_string(i), l->items[i]);
  }
  // Leaving the path again lets a container that is referenced twice side by side print both
  // times.
  open.erase(id);
}

}  // namespace

json ds_find_safe(int map, const std::string& key, const json& def, bool nonZero) {
  const DsMap* m = Ds().map(map);
  const DsValue* v = m ? m->find(key) : nullptr;
  if (!v || v->value.is_null()) return def;
  // Only numbers are tested, so false and the text "0" still come back as stored.
  if (nonZero && v->value.is_number() && v->value == 0) return def;
  return v->value;
}

json ds_map_find_value_id(int map) { return ds_find_safe(map, "id"); }
json ds_map_find_value_value(int map) { return ds_find_safe(map, "value"); }
json ds_map_find_value_name(int map) { return ds_find_safe(map, "name"); }
json ds_map_find_value_icon(int map) { return ds_find_safe(map, "icon"); }
json ds_map_find_value_sprite(int map) { return ds_find_safe(map, "sprite"); }

json ds_next(int map, const std::string& key) {
  const DsMap* m = Ds().map(map);
  if (!m) return nullptr;
  // Stops one short of the end, so the last key and an unknown key both fall through to undefined;
  // writing i + 1 also keeps an empty map from wrapping size() - 1.
  for (size_t i = 0; i + 1 < m->pairs.size(); i++)
    if (m->pairs[i].first == key) return m->pairs[i + 1].first;
  return nullptr;
}

json ds_change(int map, const std::string& key, const json& delta) {
  DsMap* m = MapOrLog(map, "ds_change");
  if (!m) return delta;
  const DsValue* v = m->find(key);
  const json stored = v ? v->value : json();
  if (!stored.is_null() && !stored.is_number() && !stored.is_boolean()) {
    Log("ds_change: the value under " + key + " is not a number: " + stored.dump());
    return stored;
  }
  const json sum = stored.is_null() ? delta : NumberAdd(stored, delta);
  m->set(key, {sum});
  return sum;
}

int ds_pair(const std::string& key, const json& value) { return ds_pairs(key, value); }

int DsMapFromPairs(const json& flat) {
  const int id = Ds().CreateMap();
  DsMap* m = Ds().map(id);
  // A trailing key without a value is dropped. The array [a, 1, b, 2, a, 3] gives a = 1 and b = 2.
  for (size_t i = 0; i + 1 < flat.size(); i += 2) m->add(String(flat[i]), {flat[i + 1]});
  return id;
}

json ds_unpair(int map) {
  const DsMap* m = Ds().map(map);
  if (!m || m->pairs.empty()) return json::array({nullptr, nullptr});
  return json::array({m->pairs[0].first, m->pairs[0].second.value});
}

int ds_map_convert(int map) {
  const DsMap* m = MapOrLog(map, "ds_map_convert");
  if (!m) return kNoDs;
  const int id = Ds().CreateMap();  // containers never move, so m stays good
  DsMap* out = Ds().map(id);
  for (const auto& [key, v] : m->pairs) out->pairs.emplace_back(key, DsValue{v.value});
  return id;
}

void ds_map_copy_values(int target, int source) {
  const DsMap* src = Ds().map(source);
  if (!src || !MapOrLog(target, "ds_map_copy_values")) return;
  // Copied out first: SetPair can destroy a container the target owned, and that may be the source
  // itself.
  const auto pairs = src->pairs;
  for (const auto& [key, v] : pairs) SetPair(target, key, {v.value});
}

bool ds_copy_value(int dest, int source, const std::string& key) {
  const DsMap* src = Ds().map(source);
  const DsValue* v = src ? src->find(key) : nullptr;
  if (!v || !MapOrLog(dest, "ds_copy_value")) return false;
  SetPair(dest, key, {v->value});
  return true;
}

void ds_map_fix(int map, int check) {
  const DsMap* chk = Ds().map(check);
  DsMap* m = MapOrLog(map, "ds_map_fix");
  if (!chk || !m || m == chk) return;
  for (const auto& [key, v] : chk->pairs) m->add(key, {v.value});
}

int ds_fix(int map) { return Ds().map(map) ? map : Ds().CreateMap(); }

int DsListFrom(const json& values) {
  const int id = Ds().CreateList();
  DsList* l = Ds().list(id);
  for (const json& v : values) l->items.push_back({v});
  return id;
}

// The value goes in unmarked, so a handle added this way is not owned by the list.
void ds_add(int list, const json& value) {
  if (DsList* l = ListOrLog(list, "ds_add")) l->items.push_back({value});
}

void ds_list_add_map(int list, int map) {
  if (DsList* l = ListOrLog(list, "ds_list_add_map")) l->items.push_back({map, DsMark::Map});
}

void ds_list_add_list(int list, int sub) {
  if (DsList* l = ListOrLog(list, "ds_list_add_list")) l->items.push_back({sub, DsMark::List});
}

void ds_list_copy_values(int target, int source) {
  const DsList* src = Ds().list(source);
  DsList* dst = ListOrLog(target, "ds_list_copy_values");
  if (!src || !dst) return;
  const std::vector<DsValue> items = src->items;  // the same list as target doubles once
  for (const DsValue& v : items) dst->items.push_back({v.value});
}

int ds_list_filtered(int list, const std::string& key, const json& value) {
  const int id = Ds().CreateList();
  const DsList* src = Ds().list(list);
  if (!src) return id;
  DsList* out = Ds().list(id);
  for (const DsValue& v : src->items) {
    const int map = IdOf(v.value);
    // A map without the key reads as null here, so a null value selects the maps that lack it.
    if (Ds().map(map) && ds_find_safe(map, key) == value) out->items.push_back({map});
  }
  return id;
}

json ds_list_get_random(int list) {
  const DsList* l = Ds().list(list);
  // An empty list returns before the draw, so the random sequence does not advance.
  if (!l || l->items.empty()) return nullptr;
  return l->items[size_t(world().random.irandom(int(l->items.size()) - 1))].value;
}

// Numbers compare by value, so 1 also counts 1.0, but not the text "1".
int ds_count(int list, const json& value) {
  const DsList* l = Ds().list(list);
  int n = 0;
  if (l)
    for (const DsValue& v : l->items) n += v.value == value;
  return n;
}

void ds_hard_copy(int source, int dest, bool clear) {
  DsStore& ds = Ds();
  if (const DsList* src = ds.list(source)) {
    if (!ListOrLog(dest, "ds_hard_copy")) return;
    // A copy, because with clear off source and dest may be the same list, and pushing to it would
    // break a loop over its own items.
    const std::vector<DsValue> items = src->items;
    if (clear) ds.Clear(dest);
    for (const DsValue& v : items) {
      if (!ds.map(IdOf(v.value))) continue;
      const int copy = ds_map_convert(IdOf(v.value));
      ds.list(dest)->items.push_back({copy, DsMark::Map});
    }
  } else if (const DsMap* src = ds.map(source)) {
    if (!MapOrLog(dest, "ds_hard_copy")) return;
    const auto pairs = src->pairs;
    if (clear) ds.Clear(dest);
    for (const auto& [key, v] : pairs) {
      if (!ds.map(IdOf(v.value))) continue;
      // The inner map is copied before SetPair runs, so the copy is complete even when SetPair
      // then destroys the container the key held.
      SetPair(dest, key, {ds_map_convert(IdOf(v.value)), DsMark::Map});
    }
  } else {
    Log("ds_hard_copy: " + std::to_string(source) + " is not a map or list");
  }
}

bool ds_valid(int x) {
  const DsKind k = Ds().kind(x);
  return k == DsKind::Map || k == DsKind::List;
}

int ds_size(int x) {
  if (const DsMap* m = Ds().map(x)) return int(m->pairs.size());
  if (const DsList* l = Ds().list(x)) return int(l->items.size());
  return 0;
}

void ds_destroy(int x) {
  if (ds_valid(x)) Ds().Destroy(x);
}

void ds_cleanup(int x) {
  if (!ds_valid(x)) return;
  Ds().Clear(x);
  Ds().Destroy(x);
}

std::string ds_print(int x, const std::string& title, bool toText, const std::string& prefix) {
  std::vector<std::string> lines;
  std::set<int> open;  // containers being printed, so one that holds itself prints once
  // A handle that is no container still yields the heading line.
  PrintInto(x, title, prefix, open, lines);
  if (!toText) {
    for (const std::string& line : lines) Log(line);
    return "";
  }
  std::string text;
  for (size_t i = 0; i < lines.size(); i++) text += (i ? "\n" : "") + lines[i];
  return text;
}

void ds_copy_values() {}
