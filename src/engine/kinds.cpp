#include "engine/kinds.h"

#include <stdexcept>

#include "engine/instance.h"

const KindInfo& KindRegistry::addKind(std::type_index type, const std::string& name, const std::string& parent,
                                      KindOptions opt, std::function<std::unique_ptr<Instance>()> make) {
  if (byName_.count(name)) throw std::logic_error("kind registered twice: " + name);
  if (kinds_.size() >= kMaxKinds) throw std::logic_error("too many kinds");
  const KindInfo* parentInfo = nullptr;
  if (!parent.empty()) {
    auto it = byName_.find(parent);
    if (it == byName_.end()) throw std::logic_error("kind " + name + " names an unknown parent " + parent);
    parentInfo = it->second;
  }
  auto info = std::make_unique<KindInfo>();
  info->name = name;
  info->parent = parent;
  info->id = int(kinds_.size());
  info->placeable = opt.placeable;
  info->priority = opt.priority;
  info->make = std::move(make);
  info->parentInfo = parentInfo;
  if (parentInfo) info->ancestry = parentInfo->ancestry;
  info->ancestry.set(size_t(info->id));
  KindInfo* raw = info.get();
  kinds_.push_back(std::move(info));
  byName_[name] = raw;
  byType_[type] = raw;
  return *raw;
}

const KindInfo* KindRegistry::find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}
