#pragma once
#include <cstddef>
#include <memory>
#include <variant>

// The engine's key-value maps, lists and grids, referred to by integer handles. Every container gets
// an id of its own (ids are never reused and never shared between kinds), so a handle tells its kind
// and an old handle simply stops resolving. -1 is "no container".
inline constexpr int kNoDs = -1;

enum class DsKind { None, Map, List, Grid };

struct DsValue;
struct DsMap;
struct DsList;
struct DsGrid;

class DsStore {
 public:
  DsStore();
  ~DsStore();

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

  size_t size() const;  // containers alive

 private:
  using Container = std::variant<DsMap, DsList, DsGrid>;
  struct Containers;  // by id; held by pointer, so the store's users need no JSON
  int Add(Container c);
  void DestroyOwned(const DsValue& v);

  int nextId_ = 0;
  std::unique_ptr<Containers> items_;
};
