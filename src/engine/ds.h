#pragma once
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

// The engine's key-value maps, lists and grids, referred to by integer handles. Every container gets
// an id of its own (ids are never reused and never shared between kinds), so a handle tells its kind
// and an old handle simply stops resolving. -1 is "no container".
inline constexpr int kNoDs = -1;

enum class DsKind { None, Map, List, Grid };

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

class DsStore {
 public:
  int CreateMap();
  int CreateList();
  int CreateGrid(int width, int height);  // cells start undefined; negative sizes count as 0

  DsKind kind(int id) const;  // None when no such container exists
  // The container, or nullptr when id is not one of that kind. A container never moves: the pointer
  // stays good until that container is destroyed.
  bool exists(int id, DsKind k) const { return kind(id) == k; }
  DsMap* map(int id);
  DsList* list(int id);
  DsGrid* grid(int id);
  const DsMap* map(int id) const;
  const DsList* list(int id) const;

  // Empties a map or list (a grid's cells become undefined); nested containers it owns are destroyed.
  void Clear(int id);
  // Destroys the container and every nested container it owns. Unknown ids are ignored.
  void Destroy(int id);

  size_t size() const { return items_.size(); }  // containers alive

 private:
  using Container = std::variant<DsMap, DsList, DsGrid>;
  int Add(Container c);
  void DestroyOwned(const DsValue& v);

  int nextId_ = 0;
  std::unordered_map<int, Container> items_;
};
