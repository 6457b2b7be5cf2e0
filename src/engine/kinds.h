#pragma once
#include <bitset>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

class Instance;
class KindRegistry;

inline constexpr size_t kMaxKinds = 256;

struct KindInfo {
  std::string name;
  std::string parent;      // "" for a root kind
  int id = 0;
  bool placeable = false;  // a set record may create it
  int priority = 0;        // begin-step order: lower runs first, ties by creation order
  std::function<std::unique_ptr<Instance>()> make;  // empty for abstract families
  const KindInfo* parentInfo = nullptr;
  const KindRegistry* registry = nullptr;  // the table it is registered in
  std::bitset<kMaxKinds> ancestry;  // this kind and every parent, by id

  // Every id is below kMaxKinds (the registry hands out no more), so the bit is read unchecked.
  bool isA(const KindInfo& family) const { return ancestry[size_t(family.id)]; }
};

struct KindOptions {
  bool placeable = false;
  int priority = 0;
  bool abstract = false;
};

namespace detail {
int NextKindSlot();
// A small number per C++ class, handed out on first use: the registry's lookup by class is an index.
template <class T>
int KindSlot() {
  static const int slot = NextKindSlot();
  return slot;
}
}  // namespace detail

// Every object kind, by name, with its parent. One table for set records, the editor palette and
// family queries.
//
//   add<Worm, Object>("Worm")       a kind in Object's family; Worm must derive from Object
//   add<Config>("Config")           a root kind
//   addRoot<Hitbox, Object>("Hitbox")  a root kind whose class derives from Object all the same:
//                                       Object's family (its queries and kind tests) never meets it
class KindRegistry {
 public:
  template <class T, class Parent = void>
  const KindInfo& add(const std::string& name, KindOptions opt = {}) {
    static_assert(std::is_base_of_v<Instance, T>, "a kind is an Instance");
    if constexpr (std::is_void_v<Parent>) {
      return addKind(detail::KindSlot<T>(), name, nullptr, opt, Maker<T>(opt));
    } else {
      static_assert(std::is_base_of_v<Parent, T>, "a kind derives from the parent it is registered under");
      return addKind(detail::KindSlot<T>(), name, parentOf(find<Parent>(), name), opt, Maker<T>(opt));
    }
  }
  template <class T, class CppBase>
  const KindInfo& addRoot(const std::string& name, KindOptions opt = {}) {
    static_assert(std::is_base_of_v<Instance, T>, "a kind is an Instance");
    static_assert(std::is_base_of_v<CppBase, T>, "the shared base is a base of the kind");
    return addKind(detail::KindSlot<T>(), name, nullptr, opt, Maker<T>(opt));
  }

  const KindInfo* find(const std::string& name) const;
  template <class T>
  const KindInfo* find() const {
    const size_t slot = size_t(detail::KindSlot<T>());
    return slot < bySlot_.size() ? bySlot_[slot] : nullptr;
  }
  const std::vector<std::unique_ptr<KindInfo>>& all() const { return kinds_; }
  bool empty() const { return kinds_.empty(); }

 private:
  template <class T>
  static std::function<std::unique_ptr<Instance>()> Maker(const KindOptions& opt) {
    if constexpr (std::is_abstract_v<T>) {
      return {};
    } else {
      if (opt.abstract) return {};
      return [] { return std::unique_ptr<Instance>(new T()); };
    }
  }
  // The parent's entry; a parent class that is not registered (yet) is an error naming the kind.
  static const KindInfo* parentOf(const KindInfo* parent, const std::string& name);
  const KindInfo& addKind(int slot, const std::string& name, const KindInfo* parent, KindOptions opt,
                          std::function<std::unique_ptr<Instance>()> make);
  std::vector<std::unique_ptr<KindInfo>> kinds_;
  std::unordered_map<std::string, KindInfo*> byName_;
  std::vector<const KindInfo*> bySlot_;  // by detail::KindSlot<T>()
};
