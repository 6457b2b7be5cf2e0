#pragma once
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/ds.h"
#include "foundation/helpers.h"

// Helpers on the engine's maps and lists (world().ds), by handle. A handle that is not an existing
// container of the right kind reads as empty; writing into one is logged and does nothing. Copies
// are shallow and carry values only: the nested containers stay owned by their first holder.

// The stored value; def when map is not an existing map, when the value is undefined, or when it is
// 0 and nonZero is set.
nlohmann::json ds_find_safe(int map, const std::string& key, const nlohmann::json& def = nullptr,
                            bool nonZero = false);
nlohmann::json ds_map_find_value_id(int map);
nlohmann::json ds_map_find_value_value(int map);
nlohmann::json ds_map_find_value_name(int map);
nlohmann::json ds_map_find_value_icon(int map);
nlohmann::json ds_map_find_value_sprite(int map);
// The key after key in the map's order; undefined after the last one or for a key not in the map.
nlohmann::json ds_next(int map, const std::string& key);
// Stores and returns the stored number plus delta (delta when nothing is stored). A stored value that
// is not a number is logged and kept, and returned as it is.
nlohmann::json ds_change(int map, const std::string& key, const nlohmann::json& delta);

int ds_pair(const std::string& key, const nlohmann::json& value);
// A new map of the [key, value, key, value ...] array flat; a repeated key keeps its first value.
int DsMapFromPairs(const nlohmann::json& flat);
template <class... A>
int ds_pairs(A&&... keysAndValues) {
  static_assert(sizeof...(A) % 2 == 0, "ds_pairs takes keys and values in pairs");
  return DsMapFromPairs(Array(std::forward<A>(keysAndValues)...));
}
// [first key, its value] of the map; [undefined, undefined] for an empty one.
nlohmann::json ds_unpair(int map);
// A new map with the same pairs; kNoDs when map is not a map.
int ds_map_convert(int map);
void ds_map_copy_values(int target, int source);
bool ds_copy_value(int dest, int source, const std::string& key);
// Every key of check that map lacks is added with check's value.
void ds_map_fix(int map, int check);
// map, or a new empty map when map is not an existing map.
int ds_fix(int map);

// A new list of the values of the array values.
int DsListFrom(const nlohmann::json& values);
template <class... A>
int ds_list_from_args(A&&... values) {
  return DsListFrom(Array(std::forward<A>(values)...));
}
void ds_add(int list, const nlohmann::json& value);
// Append the container as a nested element the list owns.
void ds_list_add_map(int list, int map);
void ds_list_add_list(int list, int sub);
void ds_list_copy_values(int target, int source);
// A new list of the list's maps whose value under key equals value. The maps stay owned by the
// first list: destroying the filtered list leaves them alone.
int ds_list_filtered(int list, const std::string& key, const nlohmann::json& value);
// A uniformly chosen element; undefined for an empty list.
nlohmann::json ds_list_get_random(int list);
int ds_count(int list, const nlohmann::json& value);
// source a list of maps: dest (a list) receives a copy of each map; source a map of maps: dest (a
// map) receives a copy of each inner map under its key. The copies are nested, owned by dest. dest
// is emptied first unless clear is false.
void ds_hard_copy(int source, int dest, bool clear = true);

bool ds_valid(int x);  // an existing map or list
int ds_size(int x);    // elements of a map or list, 0 for anything else
void ds_destroy(int x);
void ds_cleanup(int x);
// x line by line to the debug log (returns ""), or as text when toText: prefix + "MAP (" + title +
// "): ", then prefix + key + ": " + value per pair or prefix + index + ": " + value per element; a
// nested container is printed the same way with prefix + "- " and its key or index as title.
std::string ds_print(int x, const std::string& title = "", bool toText = false,
                     const std::string& prefix = "");
// Does nothing; kept so the library is complete.
void ds_copy_values();
