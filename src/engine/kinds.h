#pragma once
#include <bitset>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

class Instance;

inline constexpr size_t kMaxKinds = 256;

struct KindInfo {
  std::string name;
  std::string parent;      // "" for a root kind
  int id = 0;
  bool placeable = false;  // a set record may create it
  int priority = 0;        // begin-step order: lower runs first, ties by creation order
  std::function<std::unique_ptr<Instance>()> make;  // empty for abstract families
  const KindInfo* parentInfo = nullptr;
  std::bitset<kMaxKinds> ancestry;  // this kind and every parent, by id

  bool isA(const KindInfo& family) const { return ancestry.test(size_t(family.id)); }
};

struct KindOptions {
  bool placeable = false;
  int priority = 0;
  bool abstract = false;
};

// Every object kind, by name, with its parent. One table for set records, the editor palette and
// family queries.
class KindRegistry {
 public:
  template <class T>
  const KindInfo& add(const std::string& name, const std::string& parent, KindOptions opt = {}) {
    std::function<std::unique_ptr<Instance>()> make;
    if (!opt.abstract) make = [] { return std::unique_ptr<Instance>(new T()); };
    return addKind(std::type_index(typeid(T)), name, parent, opt, std::move(make));
  }

  const KindInfo* find(const std::string& name) const;
  template <class T>
  const KindInfo* find() const {
    auto it = byType_.find(std::type_index(typeid(T)));
    return it == byType_.end() ? nullptr : it->second;
  }
  const std::vector<std::unique_ptr<KindInfo>>& all() const { return kinds_; }
  bool empty() const { return kinds_.empty(); }

 private:
  const KindInfo& addKind(std::type_index type, const std::string& name, const std::string& parent,
                          KindOptions opt, std::function<std::unique_ptr<Instance>()> make);
  std::vector<std::unique_ptr<KindInfo>> kinds_;
  std::unordered_map<std::string, KindInfo*> byName_;
  std::unordered_map<std::type_index, KindInfo*> byType_;
};
