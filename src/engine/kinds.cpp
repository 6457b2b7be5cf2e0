/*
 * Fills and searches the table of object kinds. A parent has to be added before its children,
 * because addKind copies the parent's finished ancestry into the child, which turns a family test
 * into one bit lookup. Its checks throw before the table is touched, so a refused kind leaves it
 * as it was.
 */
#include "engine/kinds.h"

#include <atomic>
#include <stdexcept>

#include "engine/instance.h"

namespace detail {
int NextKindSlot() {
  static std::atomic<int> next{0};
  return next++;
}
}  // namespace detail

const KindInfo* KindRegistry::parentOf(const KindInfo* parent, const std::string& name) {
  if (!parent) throw std::logic_error("kind " + name + " names a parent class that is not registered");
  return parent;
}

const KindInfo& KindRegistry::addKind(int slot, const std::string& name, const KindInfo* parentInfo,
                                      KindOptions opt, std::function<std::unique_ptr<Instance>()> make) {
  if (byName_.count(name)) throw std::logic_error("kind registered twice: " + name);
  if (kinds_.size() >= kMaxKinds) throw std::logic_error("too many kinds");
  if (size_t(slot) < bySlot_.size() && bySlot_[size_t(slot)])
    throw std::logic_error("class of kind " + name + " already registered as " + bySlot_[size_t(slot)]->name);
  auto info = std::make_unique<KindInfo>();
  info->name = name;
  info->parent = parentInfo ? parentInfo->name : std::string();
  info->id = int(kinds_.size());
  info->placeable = opt.placeable;
  info->priority = opt.priority;
  info->make = std::move(make);
  info->parentInfo = parentInfo;
  info->registry = this;
  if (parentInfo) info->ancestry = parentInfo->ancestry;
  info->ancestry.set(size_t(info->id));
  // The indexes can hold this pointer because growing kinds_ moves the owners, not the KindInfo
  // itself.
  KindInfo* raw = info.get();
  kinds_.push_back(std::move(info));
  byName_[name] = raw;
  // Slots are numbered across all registries, so gaps occur: slot 5 grows a two-entry index to
  // six, null where no class is registered.
  if (size_t(slot) >= bySlot_.size()) bySlot_.resize(size_t(slot) + 1, nullptr);
  bySlot_[size_t(slot)] = raw;
  return *raw;
}

const KindInfo* KindRegistry::find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}
