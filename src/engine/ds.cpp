/*
 * Keeps maps, lists and grids in one table keyed by integer id, and looks them up by id and kind.
 * Values in maps and lists may be marked as owning another container, and Clear and Destroy follow
 * those marks through DestroyOwned, which calls Destroy again for each nested id. Both detach the
 * contents before following them, so cycles of ownership end.
 */
#include "engine/ds.h"

#include <unordered_map>

// A linear scan in insertion order. The pointer is into the vector, so appending a pair may
// invalidate it.
DsValue* DsMap::find(const std::string& key) {
  for (auto& [k, v] : pairs)
    if (k == key) return &v;
  return nullptr;
}

const DsValue* DsMap::find(const std::string& key) const {
  for (const auto& [k, v] : pairs)
    if (k == key) return &v;
  return nullptr;
}

void DsMap::set(const std::string& key, DsValue v) {
  if (DsValue* old = find(key)) {
    *old = std::move(v);
  } else {
    pairs.emplace_back(key, std::move(v));
  }
}

bool DsMap::add(const std::string& key, DsValue v) {
  if (find(key)) return false;
  pairs.emplace_back(key, std::move(v));
  return true;
}

struct DsStore::Containers {
  // Rehashing this map leaves its elements where they are, which is what keeps pointers from
  // map(), list() and grid() good while other containers are added.
  std::unordered_map<int, Container> byId;
};

// The constructor and destructor are defined here because unique_ptr needs the complete Containers
// type to delete it.
DsStore::DsStore() : items_(std::make_unique<Containers>()) {}
DsStore::~DsStore() = default;

size_t DsStore::size() const { return items_->byId.size(); }

int DsStore::Add(Container c) {
  const int id = nextId_++;
  items_->byId.emplace(id, std::move(c));
  return id;
}

int DsStore::CreateMap() { return Add(DsMap{}); }
int DsStore::CreateList() { return Add(DsList{}); }

int DsStore::CreateGrid(int width, int height) {
  DsGrid g;
  g.width = width > 0 ? width : 0;
  g.height = height > 0 ? height : 0;
  // Multiplied as size_t, since a product such as 50000 x 50000 does not fit an int. A size of -3
  // by 4 becomes 0 by 4, with no cells.
  g.cells.assign(size_t(g.width) * size_t(g.height), nullptr);
  return Add(std::move(g));
}

DsKind DsStore::kind(int id) const {
  auto it = items_->byId.find(id);
  if (it == items_->byId.end()) return DsKind::None;
  // The cases follow the order of types in the Container variant; reordering it means changing
  // them too.
  switch (it->second.index()) {
    case 0:
      return DsKind::Map;
    case 1:
      return DsKind::List;
    default:
      return DsKind::Grid;
  }
}

DsMap* DsStore::map(int id) {
  auto it = items_->byId.find(id);
  return it == items_->byId.end() ? nullptr : std::get_if<DsMap>(&it->second);
}
DsList* DsStore::list(int id) {
  auto it = items_->byId.find(id);
  return it == items_->byId.end() ? nullptr : std::get_if<DsList>(&it->second);
}
DsGrid* DsStore::grid(int id) {
  auto it = items_->byId.find(id);
  return it == items_->byId.end() ? nullptr : std::get_if<DsGrid>(&it->second);
}
const DsMap* DsStore::map(int id) const { return const_cast<DsStore*>(this)->map(id); }
const DsList* DsStore::list(int id) const { return const_cast<DsStore*>(this)->list(id); }

void DsStore::DestroyOwned(const DsValue& v) {
  // An unmarked integer is plain data, even if it equals a live id.
  if (v.mark != DsMark::None && v.value.is_number_integer()) Destroy(v.value.get<int>());
}

void DsStore::Clear(int id) {
  if (DsMap* m = map(id)) {
    // The pairs move to a local first: a child that owns this map would destroy it during the
    // loop, leaving `m` dangling but `old` intact.
    auto old = std::move(m->pairs);
    m->pairs.clear();
    for (const auto& [k, v] : old) DestroyOwned(v);
  } else if (DsList* l = list(id)) {
    auto old = std::move(l->items);
    l->items.clear();
    for (const auto& v : old) DestroyOwned(v);
  } else if (DsGrid* g = grid(id)) {
    for (auto& c : g->cells) c = nullptr;
  }
}

void DsStore::Destroy(int id) {
  auto it = items_->byId.find(id);
  if (it == items_->byId.end()) return;
  // Taken out first, so a container that (through its children) owns itself ends the recursion.
  Container c = std::move(it->second);
  items_->byId.erase(it);
  // Grids have no branch because their cells carry no ownership mark.
  if (auto* m = std::get_if<DsMap>(&c)) {
    for (const auto& [k, v] : m->pairs) DestroyOwned(v);
  } else if (auto* l = std::get_if<DsList>(&c)) {
    for (const auto& v : l->items) DestroyOwned(v);
  }
}
