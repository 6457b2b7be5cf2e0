/*
 * Boils a world down to one text line of hashes and finds where two such texts part. DigestLine
 * hashes the statistics of the live Game instances on their own, then hashes each live instance
 * and folds those values, in visiting order, into one world hash. DigestDifference splits lines
 * back into words and picks them by position, so the two must agree on the layout.
 */
#include "platform/sim/digest.h"

#include <bit>
#include <cinttypes>
#include <cstdio>
#include <sstream>
#include <vector>

#include "engine/world.h"
#include "foundation/state_machine.h"
#include "gameplay/run/game.h"

namespace {

// FNV-1a over the bytes we feed it; doubles go in by their bit pattern, so -0 and 0 differ as they may
// in play.
struct Hash {
  uint64_t h = 1469598103934665603ull;
  // The bytes go in as they lie in memory, so the same number hashes differently on a machine of
  // another byte order.
  void bytes(const void* p, size_t n) {
    const auto* c = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; i++) h = (h ^ c[i]) * 1099511628211ull;
  }
  void add(double v) { add(std::bit_cast<uint64_t>(v)); }
  void add(uint64_t v) { bytes(&v, sizeof v); }
  // Widened with its sign first, so -1 goes in as eight bytes of 255 and every int takes the same
  // width.
  void add(int v) { add(uint64_t(int64_t(v))); }
  void add(bool v) { add(uint64_t(v)); }
  void add(const std::string& s) {
    // The length goes in ahead of the characters, so "ab" then "c" does not hash like "a" then
    // "bc".
    add(uint64_t(s.size()));
    bytes(s.data(), s.size());
  }
};

uint64_t InstanceHash(const Instance& inst) {
  Hash h;
  h.add(inst.object_name());
  for (double v : {inst.x, inst.y, inst.direction, inst.speed, inst.depth, inst.image_index, inst.image_xscale,
                   inst.image_yscale, inst.image_angle, inst.image_alpha})
    h.add(v);
  h.add(inst.sprite_index);
  h.add(inst.visible);
  for (int a : inst.alarm) h.add(a);
  if (const auto* sm = dynamic_cast<const StateMachine*>(&inst)) h.add(sm->state.text());
  return h.h;
}

std::string Hex(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016" PRIx64, v);
  return buf;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

}  // namespace

std::string DigestLine(const World& w, uint64_t frame) {
  Hash stats;
  w.forEachLive([&](const Instance& inst) {
    if (const auto* g = dynamic_cast<const Game*>(&inst))
      for (const Stats& record : g->stats)
        for (const auto& [name, value] : record.values) {
          stats.add(name);
          stats.add(value);
        }
  });
  Hash all;
  std::string entries;
  w.forEachLive([&](const Instance& inst) {
    // The serial is left out of this hash and stands only in the entry, so runs that number their
    // instances differently can share a world hash and still differ as text.
    const uint64_t h = InstanceHash(inst);
    all.add(h);
    entries += " " + inst.object_name() + "#" + std::to_string(inst.serial()) + ":" + Hex(h);
  });
  all.add(stats.h);
  // Word 0 is the frame, 1 the world hash, 2 the statistics hash, and the entries start at word 3;
  // DigestDifference counts on these places.
  return std::to_string(frame) + " " + Hex(all.h) + " " + Hex(stats.h) + entries;
}

std::string DigestDifference(const std::string& a, const std::string& b) {
  std::istringstream ia(a), ib(b);
  std::string la, lb;
  for (int lineNo = 1;; lineNo++) {
    const bool moreA = bool(std::getline(ia, la)), moreB = bool(std::getline(ib, lb));
    if (!moreA && !moreB) return "";
    if (moreA != moreB) return "line " + std::to_string(lineNo) + ": one digest ends here";
    if (la == lb) continue;
    const std::vector<std::string> wa = Words(la), wb = Words(lb);
    const std::string frame = wa.empty() ? "?" : wa[0];
    // Tested before the instances, so when both differ only the statistics are named.
    if (wa.size() > 2 && wb.size() > 2 && wa[2] != wb[2]) return "frame " + frame + ": the statistics differ";
    // Entries are paired by place: an extra instance in the middle of one line is reported at the
    // first place it shifts, and one at the end shows against "(none)".
    for (size_t i = 3; i < wa.size() || i < wb.size(); i++) {
      const std::string ea = i < wa.size() ? wa[i] : "(none)", eb = i < wb.size() ? wb[i] : "(none)";
      if (ea != eb) return "frame " + frame + ": instance " + ea + " against " + eb;
    }
    // Reached when the statistics and entries agree, for instance when only the frame numbers
    // differ.
    return "frame " + frame + ": " + la.substr(0, 60) + " against " + lb.substr(0, 60);
  }
}
