#pragma once
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ds_store.h"

// The containers the store holds.

// A stored value that is the handle of a nested map or list owned by its holder: destroying or
// emptying the holder destroys it, and printing the holder prints it.
enum class DsMark { None, Map, List };

struct DsValue {
  nlohmann::json value;  // null is "undefined"
  DsMark mark = DsMark::None;
};

// Pairs in insertion order; that is the iteration order.
struct DsMap {
  std::vector<std::pair<std::string, DsValue>> pairs;

  DsValue* find(const std::string& key);
  const DsValue* find(const std::string& key) const;
  // Replaces the value in place (keeping the key's position), or appends the pair.
  void set(const std::string& key, DsValue v);
  // Appends the pair only when the key is absent; false when it was present.
  bool add(const std::string& key, DsValue v);
};

struct DsList {
  std::vector<DsValue> items;
};

struct DsGrid {
  int width = 0, height = 0;
  std::vector<nlohmann::json> cells;  // row after row, each row from column 0

  nlohmann::json& at(int column, int row) { return cells[size_t(row) * size_t(width) + size_t(column)]; }
  const nlohmann::json& at(int column, int row) const {
    return cells[size_t(row) * size_t(width) + size_t(column)];
  }
};
