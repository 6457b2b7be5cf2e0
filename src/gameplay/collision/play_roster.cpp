#include "gameplay/collision/play_roster.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "engine/collision.h"
#include "engine/world.h"
#include "gameplay/world/object.h"

namespace {
uint64_t ReachBits(double v) { return std::bit_cast<uint64_t>(v); }

bool SameStretches(const Stretches& a, const Stretches& b) {
  static_assert(sizeof(Stretches::value_type) == 2 * sizeof(double), "no padding between the values compared");
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
}

// The fields a reach is worked out from, side by side in an instance from y on.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
constexpr size_t kShapeAt = offsetof(Instance, y);
static_assert(offsetof(Instance, image_xscale) == kShapeAt + 8 && offsetof(Instance, image_yscale) == kShapeAt + 16 &&
                  offsetof(Instance, sprite_index) == kShapeAt + 24 && offsetof(Instance, mask_index) == kShapeAt + 28,
              "a key's fields lie side by side in 32 bytes");
#pragma GCC diagnostic pop
const unsigned char* ShapeOf(const Object& o) {
  return reinterpret_cast<const unsigned char*>(static_cast<const Instance*>(&o)) + kShapeAt;
}

// Where the shape's bytes differ from those kept: zero when they are the same.
#if defined(__SSE2__)
using ShapeDiff = __m128i;
ShapeDiff ShapeDiffOf(const unsigned char* now, const unsigned char* kept) {
  const auto* n = reinterpret_cast<const __m128i*>(now);
  const auto* k = reinterpret_cast<const __m128i*>(kept);
  return _mm_or_si128(_mm_xor_si128(_mm_loadu_si128(n), _mm_load_si128(k)),
                      _mm_xor_si128(_mm_loadu_si128(n + 1), _mm_load_si128(k + 1)));
}
ShapeDiff EitherDiff(ShapeDiff a, ShapeDiff b) { return _mm_or_si128(a, b); }
bool NoDiff(ShapeDiff d) { return _mm_movemask_epi8(_mm_cmpeq_epi8(d, _mm_setzero_si128())) == 0xFFFF; }
#else
using ShapeDiff = uint64_t;
ShapeDiff ShapeDiffOf(const unsigned char* now, const unsigned char* kept) {
  uint64_t n[4], k[4];
  std::memcpy(n, now, sizeof n), std::memcpy(k, kept, sizeof k);
  return (n[0] ^ k[0]) | (n[1] ^ k[1]) | (n[2] ^ k[2]) | (n[3] ^ k[3]);
}
ShapeDiff EitherDiff(ShapeDiff a, ShapeDiff b) { return a | b; }
bool NoDiff(ShapeDiff d) { return d == 0; }
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define SKYSHAFT_WIDE_CHECK 1
// Where the shape's bytes differ from those kept, in one 32-byte register.
template <class Check>
__attribute__((target("avx2"))) inline __m256i WideDiffOf(const Check& k) {
  return _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(ShapeOf(*k.obj))),
                          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(k.shape)));
}
// Calls again(k) for each key of a group of eight in which some key differs; gives how many keys it looked at
// (whole groups of eight). Only for processors with the 32-byte registers.
template <class Check, class Again>
__attribute__((target("avx2"))) size_t ChangedEightAtATime(const Check* c, size_t count, Again& again) {
  size_t i = 0;
  for (; i + 8 <= count; i += 8, c += 8) {
    const __m256i d = _mm256_or_si256(_mm256_or_si256(_mm256_or_si256(WideDiffOf(c[0]), WideDiffOf(c[1])),
                                                      _mm256_or_si256(WideDiffOf(c[2]), WideDiffOf(c[3]))),
                                      _mm256_or_si256(_mm256_or_si256(WideDiffOf(c[4]), WideDiffOf(c[5])),
                                                      _mm256_or_si256(WideDiffOf(c[6]), WideDiffOf(c[7]))));
    if (_mm256_testz_si256(d, d)) continue;
    for (size_t k = i; k < i + 8; k++) again(uint32_t(k));
  }
  return i;
}
#endif
// A key whose bottom - top is at most this is a short one, found among the short; world units (a reach of 512).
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
  std::memcpy(c.shape, ShapeOf(o), sizeof c.shape);
  k.boxKnown = false;
  if (!ShaftReach(world().sprites, o, k.top, k.bottom)) k.top = INFINITY, k.bottom = -INFINITY;
}

// Every key into its group, by top.
void ParkedReach::Sort() {
  for (int g = 0; g < 2; g++) byTop_[g].clear(), maxSpan_[g] = 0;
  for (uint32_t i = 0; i < keys_.size(); i++) {
    const Key& k = keys_[i];
    const Group group = GroupOf(i);
    if (group == Group::None) continue;
    const int g = int(group) - 1;
    byTop_[g].push_back({k.top, i});
    maxSpan_[g] = std::max(maxSpan_[g], k.bottom - k.top);
  }
  for (std::vector<ByTop>& list : byTop_) {
    std::sort(list.begin(), list.end(), [](const ByTop& a, const ByTop& b) { return a.top < b.top; });
    for (uint32_t j = 0; j < list.size(); j++) keys_[list[j].key].slot = j;
  }
}

// A key's top changed within its group: it moves along the group's byTop_ to its place, the others keeping
// their order.
void ParkedReach::Move(uint32_t key) {
  Key& k = keys_[key];
  const int g = int(GroupOf(key)) - 1;
  std::vector<ByTop>& list = byTop_[g];
  maxSpan_[g] = std::max(maxSpan_[g], k.bottom - k.top);
  uint32_t j = k.slot;
  const double t = k.top;
  for (; j > 0 && list[j - 1].top > t; j--) {
    list[j] = list[j - 1];
    keys_[list[j].key].slot = j;
  }
  for (; j + 1 < list.size() && list[j + 1].top < t; j++) {
    list[j] = list[j + 1];
    keys_[list[j].key].slot = j;
  }
  list[j] = {t, key};
  k.slot = j;
}

const ParkedReach::Reached& ParkedReach::Reaching(const std::vector<Entry>& parked, uint64_t version,
                                                  const Stretches& stretches) {
  World& w = world();
  const unsigned bank = w.sprites.generation();
  // Whether the last answer may stand: the same keys, in the same groups and order, meeting the same stretches
  // (and, below, with the same boxes).
  bool asBefore = true;
  if (version != version_ || bank != bank_) {
    asBefore = false;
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
      asBefore = false;
    }
    ended_ = w.endedCount();
  }

  // Each key against its object; one that differs is worked out again.
  changed_.clear();
  bool regroup = false;
  auto diff = [](const Check& c) { return ShapeDiffOf(ShapeOf(*c.obj), c.shape); };
  auto again = [&](uint32_t i) {
    if (NoDiff(diff(checks_[i]))) return;
    const Group was = GroupOf(i);
    Fill(i, *checks_[i].obj);
    asBefore = false;
    if (was != GroupOf(i)) regroup = true;
    if (was != Group::None) changed_.push_back(i);
  };
  // Eight at a time with the wide registers, else four: most are as they were.
  const size_t count = checks_.size();
  size_t i = 0;
#if defined(SKYSHAFT_WIDE_CHECK)
  static const bool wide = __builtin_cpu_supports("avx2");
  if (wide) {
    for (i = ChangedEightAtATime(checks_.data(), count, again); i < count; i++) again(uint32_t(i));
  }
#endif
  for (const Check* c = checks_.data() + i; i + 4 <= count; i += 4, c += 4) {
    if (NoDiff(EitherDiff(EitherDiff(diff(c[0]), diff(c[1])), EitherDiff(diff(c[2]), diff(c[3]))))) continue;
    for (size_t k = i; k < i + 4; k++) again(uint32_t(k));
  }
  for (; i < count; i++) again(uint32_t(i));
  if (regroup) {
    Sort();
  } else {
    for (uint32_t i : changed_) Move(i);
  }

  if (!asBefore || !reachedKnown_ || !SameStretches(stretches, reachedFor_)) {
    // Marked in creation order: a key may meet more than one stretch.
    marks_.assign((keys_.size() + 63) / 64, 0);
    auto mark = [&](uint32_t i) { marks_[i >> 6] |= uint64_t(1) << (i & 63); };
    for (int g = 0; g < 2; g++)
      for (const auto& [top, bottom] : stretches) {
        // A key meeting [top, bottom] has its top at most bottom and at least top less its group's greatest
        // span; a unit more for the rounding of bottom - top.
        auto it = std::lower_bound(byTop_[g].begin(), byTop_[g].end(), top - maxSpan_[g] - 1,
                                   [](const ByTop& b, double y) { return b.top < y; });
        for (; it != byTop_[g].end() && it->top <= bottom; ++it)
          if (keys_[it->key].bottom >= top) mark(it->key);
      }
    reached_.clear();
    for (size_t word = 0; word < marks_.size(); word++)
      for (uint64_t bits = marks_[word]; bits != 0; bits &= bits - 1)
        reached_.push_back(uint32_t(word * 64 + size_t(std::countr_zero(bits))));
    reachedFor_.assign(stretches.begin(), stretches.end());
    reachedKnown_ = true;
    asBefore = false;
  }
  bool sameBoxes = asBefore;
  for (const uint32_t i : reached_) {
    Key& k = keys_[i];
    const Object& o = *checks_[i].obj;
    if (!k.boxKnown || ReachBits(o.x) != k.x || ReachBits(o.image_angle) != k.angle) {
      k.box = ReachBox(o);
      k.x = ReachBits(o.x), k.angle = ReachBits(o.image_angle);
      k.boxKnown = true;
      sameBoxes = false;
    }
  }
  if (sameBoxes && answered_) return out_;
  out_.objects.clear(), out_.boxes.clear();
  for (const uint32_t i : reached_) {
    if (keys_[i].box.empty()) continue;
    out_.objects.push_back(checks_[i].obj);
    out_.boxes.push_back(keys_[i].box);
  }
  answered_ = true;
  return out_;
}
