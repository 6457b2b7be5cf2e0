#include "gameplay/collision/play_roster.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/collision.h"
#include "engine/world.h"
#include "gameplay/world/object.h"

namespace {
uint64_t ReachBits(double v) { return std::bit_cast<uint64_t>(v); }
// A key whose bottom - top is at most this is found by its top; world units (a reach of 512).
constexpr double kShortSpan = 1026;
}  // namespace

bool ShaftReach(const SpriteBank& bank, const Object& o, double& top, double& bottom) {
  const double r = MaskReach(bank, o);
  top = o.y - r - 1, bottom = o.y + r + 1;
  return r >= 0 && top <= bottom;
}

using ParkedReach = PlayRoster::ParkedReach;

ParkedReach::Group ParkedReach::GroupOf(uint32_t i) const {
  const Key& k = keys_[i];
  if (!(k.top <= k.bottom)) return Group::None;
  return k.bottom - k.top <= kShortSpan ? Group::Short : Group::Long;
}

void ParkedReach::Fill(uint32_t i, Object& o) {
  Check& c = checks_[i];
  Key& k = keys_[i];
  c.obj = &o;
  c.y = ReachBits(o.y), c.xscale = ReachBits(o.image_xscale), c.yscale = ReachBits(o.image_yscale);
  c.sprite = o.sprite_index, c.mask = o.mask_index;
  k.boxKnown = false;
  if (!ShaftReach(world().sprites, o, k.top, k.bottom)) k.top = INFINITY, k.bottom = -INFINITY;
}

// Every key into its group, the short ones by top.
void ParkedReach::Sort() {
  byTop_.clear();
  long_.clear();
  maxSpan_ = 0;
  for (uint32_t i = 0; i < keys_.size(); i++) {
    const Key& k = keys_[i];
    switch (GroupOf(i)) {
      case Group::Short:
        byTop_.push_back({k.top, i});
        maxSpan_ = std::max(maxSpan_, k.bottom - k.top);
        break;
      case Group::Long: long_.push_back(i); break;
      case Group::None: break;
    }
  }
  std::sort(byTop_.begin(), byTop_.end(), [](const ByTop& a, const ByTop& b) { return a.top < b.top; });
  for (uint32_t j = 0; j < byTop_.size(); j++) keys_[byTop_[j].key].slot = j;
}

// A short key's top changed: it moves along byTop_ to its place, the others keeping their order.
void ParkedReach::Move(uint32_t key) {
  Key& k = keys_[key];
  maxSpan_ = std::max(maxSpan_, k.bottom - k.top);
  uint32_t j = k.slot;
  const double t = k.top;
  for (; j > 0 && byTop_[j - 1].top > t; j--) {
    byTop_[j] = byTop_[j - 1];
    keys_[byTop_[j].key].slot = j;
  }
  for (; j + 1 < byTop_.size() && byTop_[j + 1].top < t; j++) {
    byTop_[j] = byTop_[j + 1];
    keys_[byTop_[j].key].slot = j;
  }
  byTop_[j] = {t, key};
  k.slot = j;
}

void ParkedReach::Reaching(const std::vector<Entry>& parked, uint64_t version, const Stretches& stretches,
                           std::vector<std::pair<Object*, Box>>& out) {
  out.clear();
  World& w = world();
  const unsigned bank = w.sprites.generation();
  if (version != version_ || bank != bank_) {
    // Anew from the roster's list; keys of those parked before are carried over (they are checked below).
    static thread_local std::vector<Key> oldKeys;
    static thread_local std::vector<Check> oldChecks;
    oldKeys.swap(keys_), oldChecks.swap(checks_);
    keys_.clear(), checks_.clear();
    size_t j = 0;
    const bool sameBank = bank == bank_;
    for (const Entry& e : parked) {
      Object* o = static_cast<Object*>(w.get(e.handle));  // the roster holds world objects only
      // Whether it is solid is settled when it is made, before any pass.
      if (!o || !o->isSolid || o->isPlayer || o->isProjectile) continue;
      while (j < oldKeys.size() && oldKeys[j].serial < e.serial) j++;
      if (sameBank && j < oldKeys.size() && oldKeys[j].serial == e.serial) {
        keys_.push_back(oldKeys[j]);
        checks_.push_back(oldChecks[j]);
        checks_.back().obj = o;
      } else {
        keys_.push_back({});
        checks_.push_back({});
        keys_.back().handle = e.handle, keys_.back().serial = e.serial;
        Fill(uint32_t(keys_.size() - 1), *o);
      }
    }
    version_ = version, bank_ = bank, ended_ = w.endedCount();
    Sort();
  } else if (w.endedCount() != ended_) {
    // Some object has ended since: its key goes.
    size_t kept = 0;
    for (size_t i = 0; i < keys_.size(); i++) {
      if (!w.get(keys_[i].handle)) continue;
      keys_[kept] = keys_[i], checks_[kept] = checks_[i];
      kept++;
    }
    if (kept < keys_.size()) {
      keys_.resize(kept), checks_.resize(kept);
      Sort();
    }
    ended_ = w.endedCount();
  }

  // Each key against its object; one that differs is worked out again.
  changed_.clear();
  bool regroup = false;
  const uint32_t count = uint32_t(checks_.size());
  for (uint32_t i = 0; i < count; i++) {
    const Check& c = checks_[i];
    Object* o = c.obj;
    const uint64_t differ = (ReachBits(o->y) ^ c.y) | (ReachBits(o->image_xscale) ^ c.xscale) |
                            (ReachBits(o->image_yscale) ^ c.yscale) | uint64_t(uint32_t(o->sprite_index ^ c.sprite)) |
                            uint64_t(uint32_t(o->mask_index ^ c.mask));
    if (differ == 0) continue;
    const Group was = GroupOf(i);
    Fill(i, *o);
    if (was != GroupOf(i)) regroup = true;
    if (was == Group::Short) changed_.push_back(i);
  }
  if (regroup) {
    Sort();
  } else {
    for (uint32_t i : changed_) Move(i);
  }

  // Marked in creation order: a key may meet more than one stretch.
  marks_.assign((keys_.size() + 63) / 64, 0);
  auto mark = [&](uint32_t i) { marks_[i >> 6] |= uint64_t(1) << (i & 63); };
  for (const auto& [top, bottom] : stretches) {
    // A short key meeting [top, bottom] has its top at most bottom and at least top - maxSpan_; a unit
    // more for the rounding of bottom - top.
    auto it = std::lower_bound(byTop_.begin(), byTop_.end(), top - maxSpan_ - 1,
                               [](const ByTop& b, double y) { return b.top < y; });
    for (; it != byTop_.end() && it->top <= bottom; ++it)
      if (keys_[it->key].bottom >= top) mark(it->key);
  }
  for (uint32_t i : long_)
    if (MeetsAStretch(stretches, keys_[i].top, keys_[i].bottom)) mark(i);
  for (size_t word = 0; word < marks_.size(); word++)
    for (uint64_t bits = marks_[word]; bits != 0; bits &= bits - 1) {
      const size_t i = word * 64 + size_t(std::countr_zero(bits));
      Key& k = keys_[i];
      Object* obj = checks_[i].obj;
      const Object& o = *obj;
      if (!k.boxKnown || ReachBits(o.x) != k.x || ReachBits(o.image_angle) != k.angle) {
        k.box = ReachBox(o);
        k.x = ReachBits(o.x), k.angle = ReachBits(o.image_angle);
        k.boxKnown = true;
      }
      if (!k.box.empty()) out.push_back({obj, k.box});
    }
}
