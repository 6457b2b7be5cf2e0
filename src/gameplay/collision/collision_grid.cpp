#include "gameplay/collision/collision_grid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/collision.h"
#include "engine/instance.h"
#include "engine/to_int.h"
#include "engine/world.h"

namespace {
// Cell side, world units: about a large rock across, so a typical object covers one to four cells.
constexpr double kCell = 256;
// At most this many cells: far-flung boxes make the cells larger rather than the grid huge. The live
// stretch of the shaft (some 10,000 units by 1,200) takes about 200.
constexpr double kMaxCells = 4096;
// How far about a mover's box what lies near is gathered, world units: room for the pushes of a few contacts.
constexpr double kAround = 32;
}  // namespace

Box ReachBox(const Instance& inst) {
  const double r = MaskReach(world().sprites, inst);
  // A finite v less itself is 0 and an infinite or NaN one NaN, so the sum is 0 only when all three are finite.
  if (!((r - r) + (inst.x - inst.x) + (inst.y - inst.y) == 0 && r >= 0) || inst.image_xscale == 0 ||
      inst.image_yscale == 0)
    return {};
  // A long shape (a wall) is bounded much more tightly by its placed outline than by its reach.
  if (r > kCell) {
    const Mask& m = PlacedMask(inst);
    if (m.empty()) return {};
    return {m.left, m.top, m.right, m.bottom};
  }
  return {inst.x - r, inst.y - r, inst.x + r, inst.y + r};
}

[[gnu::always_inline]] inline CollisionGrid::Cells CollisionGrid::CellsOf(const Box& b) const {
  if (b.empty() || cols_ == 0) return {};
  // Out-of-range coordinates clamp to the edge cells; clamping keeps every overlap an overlap. Clamped
  // first, the cell is the whole part (what is left is not negative), with no call to floor.
#if defined(__SSE2__)
  // Columns and rows two at a time: the same differences and products, clamped as the plain code below
  // (max takes 0 where t is NaN or -0, min the last cell where t is beyond it), then cut to whole cells.
  const __m128d origin = _mm_set_pd(y0_, x0_), per = _mm_set1_pd(perCell_), zero = _mm_setzero_pd();
  const __m128d last = _mm_set_pd(rows_ - 1, cols_ - 1);
  auto index = [&](double x, double y) {
    const __m128d t = _mm_mul_pd(_mm_sub_pd(_mm_set_pd(y, x), origin), per);
    return _mm_cvttpd_epi32(_mm_min_pd(_mm_max_pd(t, zero), last));
  };
  const __m128i from = index(b.left, b.top), to = index(b.right, b.bottom);
  return {_mm_cvtsi128_si32(from), _mm_cvtsi128_si32(_mm_srli_si128(from, 4)), _mm_cvtsi128_si32(to),
          _mm_cvtsi128_si32(_mm_srli_si128(to, 4))};
#else
  auto index = [&](double v, double origin, int count) {
    const double t = (v - origin) * perCell_;
    return t >= 0 ? (t < count - 1 ? int(t) : count - 1) : 0;
  };
  return {index(b.left, x0_, cols_), index(b.top, y0_, rows_), index(b.right, x0_, cols_),
          index(b.bottom, y0_, rows_)};
#endif
}

void CollisionGrid::Frame(const std::vector<Box>& boxes) {
  double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  for (const Box& b : boxes) {
    if (b.empty()) continue;
    left = std::min(left, b.left), top = std::min(top, b.top);
    right = std::max(right, b.right), bottom = std::max(bottom, b.bottom);
  }
  if (left > right) left = top = right = bottom = 0;
  kept_ = false;  // new cells: what was gathered no longer stands
  x0_ = left, y0_ = top;
  const double w = right - left, h = bottom - top;
  cell_ = kCell;
  while ((w / cell_ + 1) * (h / cell_ + 1) > kMaxCells) cell_ *= 2;
  perCell_ = 1 / cell_;  // exact, the side being a power of two: multiplying by it is dividing by the side
  cols_ = to_int(w / cell_) + 1;
  rows_ = to_int(h / cell_) + 1;
}

void CollisionGrid::Build(const std::vector<Box>& boxes) {
  Frame(boxes);
  const size_t cellCount = size_t(cols_) * size_t(rows_);
  items_.resize(boxes.size());
  boxes_.assign(boxes.begin(), boxes.end());
  moved_.clear();
  isMoved_.assign(boxes.size(), 0);
  marks_.assign((boxes.size() + 63) / 64, 0);
  gathering_ = 0;
  movedIn_.assign(boxes.size(), 0);
  // Count each cell's items, then place them: item order within a cell stays ascending.
  first_.assign(cellCount + 1, 0);
  for (size_t i = 0; i < boxes.size(); i++) {
    const Cells c = items_[i] = CellsOf(boxes[i]);
    for (int r = c.r0; r <= c.r1 && c.c0 <= c.c1; r++)
      for (int k = c.c0; k <= c.c1; k++) first_[size_t(r) * size_t(cols_) + size_t(k) + 1]++;
  }
  for (size_t k = 0; k < cellCount; k++) first_[k + 1] += first_[k];
  listed_.resize(size_t(first_[cellCount]));
  std::vector<int>& next = scratch_;
  next.assign(first_.begin(), first_.end() - 1);
  for (size_t i = 0; i < boxes.size(); i++) {
    const Cells& c = items_[i];
    for (int r = c.r0; r <= c.r1 && c.c0 <= c.c1; r++)
      for (int k = c.c0; k <= c.c1; k++) listed_[size_t(next[size_t(r) * size_t(cols_) + size_t(k)]++)] = int(i);
  }
}

bool CollisionGrid::CellsMeet(const Box& a, const Box& b) const { return CellsOf(a).meets(CellsOf(b)); }

void CollisionGrid::Move(int item, const Box& box) {
  if (item < 0 || size_t(item) >= items_.size()) return;
  boxes_[size_t(item)] = box;
  if (kept_ && movedIn_[size_t(item)] != gathering_) {
    movedIn_[size_t(item)] = gathering_;
    since_.push_back(item);
  }
  const Cells now = CellsOf(box);
  if (now == items_[size_t(item)]) return;
  items_[size_t(item)] = now;
  if (!isMoved_[size_t(item)]) {
    isMoved_[size_t(item)] = 1;
    moved_.push_back(item);
  }
}

// The marked items of words lo to hi, ascending, onto out; their marks cleared (none lie outside them).
void CollisionGrid::TakeMarks(size_t lo, size_t hi, std::vector<int>& out) const {
  if (lo >= marks_.size()) return;
  for (size_t word = lo; word <= hi; word++)
    for (uint64_t bits = marks_[word]; bits != 0; bits &= bits - 1)
      out.push_back(int(word * 64 + size_t(std::countr_zero(bits))));
  std::fill(marks_.begin() + long(lo), marks_.begin() + long(hi) + 1, 0);
}

void CollisionGrid::Gather(const Box& box, int from) const {
  kept_ = true;
  gathered_ = box;
  gatheredFrom_ = from;
  gathering_++;
  since_.clear();
  nearby_.clear();
  // A later query inside `around` has its cells among around's and comes within the slack of it, so what
  // could answer it is what around itself is answered with: the items within the slack whose cells meet its.
  const Box around{box.left - kAround, box.top - kAround, box.right + kAround, box.bottom + kAround};
  Scan(around, CellsOf(around), nearby_, from);
}

// Through the query's own cells.
void CollisionGrid::Scan(const Box& box, const Cells& c, std::vector<int>& out, int from) const {
  // An item's box against the query's widened by the slack (an item in a cell has a box that is not empty).
  const double left = box.left - kGridSlack, top = box.top - kGridSlack, right = box.right + kGridSlack,
               bottom = box.bottom + kGridSlack;
  auto near = [&](int i) {
    const Box& b = boxes_[size_t(i)];
    return b.left <= right && left <= b.right && b.top <= bottom && top <= b.bottom;
  };
  // A cell's items from `from` on: they are ascending.
  auto listedFrom = [&](size_t cell) {
    if (from == 0) return first_[cell];
    const int* begin = listed_.data() + first_[cell];
    return int(std::lower_bound(begin, listed_.data() + first_[cell + 1], from) - listed_.data());
  };
  // One cell's items are in order already.
  if (c.c0 == c.c1 && c.r0 == c.r1 && moved_.empty()) {
    const size_t cell = size_t(c.r0) * size_t(cols_) + size_t(c.c0);
    for (int j = listedFrom(cell); j < first_[cell + 1]; j++)
      if (near(listed_[size_t(j)])) out.push_back(listed_[size_t(j)]);
    return;
  }
  // Several cells, or a moved item: each item is marked once, then the marks read out in order. The words
  // read lie between lo and hi: a cell's items are ascending, so its first and last bound its marks.
  size_t lo = marks_.size(), hi = 0;
  auto mark = [&](int i) { marks_[size_t(i) >> 6] |= uint64_t(1) << (unsigned(i) & 63); };
  for (int r = c.r0; r <= c.r1; r++)
    for (int k = c.c0; k <= c.c1; k++) {
      const size_t cell = size_t(r) * size_t(cols_) + size_t(k);
      const int start = listedFrom(cell), to = first_[cell + 1];
      if (start == to) continue;
      lo = std::min(lo, size_t(listed_[size_t(start)]) >> 6), hi = std::max(hi, size_t(listed_[size_t(to - 1)]) >> 6);
      for (int j = start; j < to; j++) {
        const int i = listed_[size_t(j)];
        if (near(i) && (!isMoved_[size_t(i)] || items_[size_t(i)].meets(c))) mark(i);
      }
    }
  for (int i : moved_)
    if (i >= from && items_[size_t(i)].meets(c) && near(i)) {
      mark(i);
      lo = std::min(lo, size_t(i) >> 6), hi = std::max(hi, size_t(i) >> 6);
    }
  TakeMarks(lo, hi, out);
}

void CollisionGrid::Query(const Box& box, std::vector<int>& out, int from) const {
  out.clear();
  const Cells c = CellsOf(box);
  if (c.c0 > c.c1) return;
  // Inside the gathered box widened by the margin (the same sums as the gathering's), and from as late on.
  const bool inside = kept_ && gatheredFrom_ <= from && gathered_.left - kAround <= box.left &&
                      box.right <= gathered_.right + kAround && gathered_.top - kAround <= box.top &&
                      box.bottom <= gathered_.bottom + kAround;
  const bool again = from > 0 && lastFrom_ > 0;  // the second time running from later on
  lastFrom_ = from;
  if (!inside) {
    if (!again) return Scan(box, c, out, from);
    Gather(box, from);
  }
  // What comes within the slack of box comes within it of what was gathered about, so it is among those
  // gathered or those moved since. The grid's answer: those within the slack whose cells (where they are
  // now) meet the query's.
  const double left = box.left - kGridSlack, top = box.top - kGridSlack, right = box.right + kGridSlack,
               bottom = box.bottom + kGridSlack;
  auto answers = [&](int i) {
    const Box& b = boxes_[size_t(i)];
    return b.left <= right && left <= b.right && b.top <= bottom && top <= b.bottom && items_[size_t(i)].meets(c);
  };
  for (auto p = std::lower_bound(nearby_.begin(), nearby_.end(), from); p != nearby_.end(); ++p)
    if (answers(*p)) out.push_back(*p);
  // One moved since may be among those gathered as well: it is taken once, in its place.
  for (const int i : since_) {
    if (i < from || !answers(i)) continue;
    const auto at = std::lower_bound(out.begin(), out.end(), i);
    if (at == out.end() || *at != i) out.insert(at, i);
  }
}
