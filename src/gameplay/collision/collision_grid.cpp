#include "gameplay/collision/collision_grid.h"

#include <algorithm>
#include <cmath>

#include "engine/collision.h"
#include "engine/instance.h"
#include "engine/to_int.h"

namespace {
// Cell side, world units: about a large rock across, so a typical object covers one to four cells.
constexpr double kCell = 256;
// At most this many cells: far-flung boxes make the cells larger rather than the grid huge. The live
// stretch of the shaft (some 10,000 units by 1,200) takes about 200.
constexpr double kMaxCells = 4096;
}  // namespace

Box ReachBox(const Instance& inst) {
  const double r = MaskReach(inst);
  if (!(r >= 0) || !std::isfinite(r) || !std::isfinite(inst.x) || !std::isfinite(inst.y) || inst.image_xscale == 0 ||
      inst.image_yscale == 0)
    return {};
  // A long shape (a wall) is bounded much more tightly by its placed outline than by its reach.
  if (r > kCell) {
    const Mask m = InstanceMask(inst);
    if (m.empty()) return {};
    return {m.left, m.top, m.right, m.bottom};
  }
  return {inst.x - r, inst.y - r, inst.x + r, inst.y + r};
}

void CollisionGrid::Build(const std::vector<Box>& boxes) {
  double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  for (const Box& b : boxes) {
    if (b.empty()) continue;
    left = std::min(left, b.left), top = std::min(top, b.top);
    right = std::max(right, b.right), bottom = std::max(bottom, b.bottom);
  }
  if (left > right) left = top = right = bottom = 0;
  x0_ = left, y0_ = top;
  const double w = right - left, h = bottom - top;
  cell_ = kCell;
  while ((w / cell_ + 1) * (h / cell_ + 1) > kMaxCells) cell_ *= 2;
  cols_ = to_int(w / cell_) + 1;
  rows_ = to_int(h / cell_) + 1;
  cells_.resize(size_t(cols_) * size_t(rows_));
  for (auto& c : cells_) c.clear();
  items_.assign(boxes.size(), Cells{});
  for (size_t i = 0; i < boxes.size(); i++) {
    items_[i] = CellsOf(boxes[i]);
    Add(int(i), items_[i]);
  }
}

CollisionGrid::Cells CollisionGrid::CellsOf(const Box& b) const {
  if (b.empty() || cols_ == 0) return {};
  // Out-of-range coordinates clamp to the edge cells; clamping keeps every overlap an overlap.
  auto index = [&](double v, double origin, int count) {
    return int(std::clamp(std::floor((v - origin) / cell_), 0.0, double(count - 1)));
  };
  return {index(b.left, x0_, cols_), index(b.top, y0_, rows_), index(b.right, x0_, cols_),
          index(b.bottom, y0_, rows_)};
}

void CollisionGrid::Add(int item, const Cells& c) {
  for (int r = c.r0; r <= c.r1 && c.c0 <= c.c1; r++)
    for (int k = c.c0; k <= c.c1; k++) cells_[size_t(r) * size_t(cols_) + size_t(k)].push_back(item);
}

void CollisionGrid::Remove(int item, const Cells& c) {
  for (int r = c.r0; r <= c.r1 && c.c0 <= c.c1; r++)
    for (int k = c.c0; k <= c.c1; k++) {
      auto& v = cells_[size_t(r) * size_t(cols_) + size_t(k)];
      v.erase(std::remove(v.begin(), v.end(), item), v.end());
    }
}

void CollisionGrid::Move(int item, const Box& box) {
  if (item < 0 || size_t(item) >= items_.size()) return;
  const Cells now = CellsOf(box);
  if (now == items_[size_t(item)]) return;
  Remove(item, items_[size_t(item)]);
  Add(item, now);
  items_[size_t(item)] = now;
}

void CollisionGrid::Query(const Box& box, std::vector<int>& out) const {
  out.clear();
  const Cells c = CellsOf(box);
  for (int r = c.r0; r <= c.r1 && c.c0 <= c.c1; r++)
    for (int k = c.c0; k <= c.c1; k++) {
      const auto& v = cells_[size_t(r) * size_t(cols_) + size_t(k)];
      out.insert(out.end(), v.begin(), v.end());
    }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}
