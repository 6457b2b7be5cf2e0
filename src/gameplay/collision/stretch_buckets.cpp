#include "gameplay/collision/stretch_buckets.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr double kListSlack = kGridSlack + 1;

// Whether two lists hold the same values bit for bit (-0 is not 0, a NaN is itself).
template <typename T>
bool SameListBits(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}
static_assert(sizeof(Box) == 4 * sizeof(double) && sizeof(Stretches::value_type) == 2 * sizeof(double),
              "no padding between the values compared");
}  // namespace

void StretchBuckets::Build(const Stretches& stretches, const std::vector<Box>& boxes) {
  stretches_.assign(stretches.begin(), stretches.end());
  boxes_.assign(boxes.begin(), boxes.end());
  moved_.clear(), movedFrom_.clear();
  isMoved_.assign(boxes_.size(), 0);
  built_ = true;
  // An item is listed in every stretch its box comes within kGridSlack of (and a unit more, for the rounding
  // of the slack's sums): a query inside a stretch reaches no further.
  const Stretches& st = stretches_;
  near_.resize(boxes_.size());
  first_.assign(st.size() + 1, 0);
  // Where a box's stretches begin (FirstStretchNotAbove), by a coarse index over the stretches' span: bin b
  // holds the answer for the lower edge of the bin before it, which is at or before the answer for any y the
  // bin is given (a bin's margin for the rounding of y's bin), and the answer is stepped to from there.
  constexpr int kBins = 16;
  const double y0 = st.empty() ? 0 : st.front().first, reach = st.empty() ? 0 : st.back().second - y0;
  const double perBin = reach > 0 && std::isfinite(reach) ? kBins / reach : 0;
  size_t startOf[kBins + 1];
  for (int b = 0; b <= kBins; b++) startOf[b] = b == 0 ? 0 : FirstStretchNotAbove(st, y0 + (b - 1) * (reach / kBins));
  auto firstNotAbove = [&](double y) {
    const double t = (y - y0) * perBin;
    size_t k = startOf[t >= 0 ? (t < kBins ? int(t) : kBins) : 0];
    while (k < st.size() && st[k].second < y) k++;
    return k;
  };
  // The cells' frame is laid over the span of the boxes, worked out on the way.
  double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  for (size_t i = 0; i < boxes_.size(); i++) {
    const Box& b = boxes_[i];
    int k0 = 0, k1 = 0;
    if (!b.empty()) {
      left = std::min(left, b.left), top = std::min(top, b.top);
      right = std::max(right, b.right), bottom = std::max(bottom, b.bottom);
      k0 = k1 = int(firstNotAbove(b.top - kListSlack));
      for (; size_t(k1) < st.size() && st[size_t(k1)].first <= b.bottom + kListSlack; k1++) first_[size_t(k1) + 1]++;
    }
    near_[i] = {k0, k1};
  }
  static thread_local std::vector<Box> span;
  span.assign(1, Box{left, top, right, bottom});
  frame_.Frame(span);
  for (size_t k = 0; k < st.size(); k++) first_[k + 1] += first_[k];
  listed_.resize(size_t(first_[st.size()]));
  next_.assign(first_.begin(), first_.end() - 1);
  for (size_t i = 0; i < boxes_.size(); i++)
    for (int k = near_[i].first; k < near_[i].second; k++) listed_[size_t(next_[size_t(k)]++)] = int(i);
}

void StretchBuckets::Renew(const Stretches& stretches, const std::vector<Box>& boxes) {
  // With the moved ones back, boxes_ is what the last Build was given, and the listing is the one it made.
  for (size_t k = 0; k < moved_.size(); k++) {
    boxes_[size_t(moved_[k])] = movedFrom_[k];
    isMoved_[size_t(moved_[k])] = 0;
  }
  moved_.clear(), movedFrom_.clear();
  if (!built_ || !SameListBits(stretches, stretches_) || !SameListBits(boxes, boxes_)) Build(stretches, boxes);
}

void StretchBuckets::Move(int item, const Box& box) {
  if (item < 0 || size_t(item) >= boxes_.size()) return;
  if (!isMoved_[size_t(item)]) {
    isMoved_[size_t(item)] = 1;
    moved_.push_back(item);
    movedFrom_.push_back(boxes_[size_t(item)]);
  }
  boxes_[size_t(item)] = box;
}

void StretchBuckets::Query(const Box& q, std::vector<int>& out, int from) const {
  out.clear();
  if (q.empty()) return;
  // The grid's own test: a box against the query's widened by the slack, in cells that meet the query's
  // (which an overlap always does).
  const double left = q.left - kGridSlack, top = q.top - kGridSlack, right = q.right + kGridSlack,
               bottom = q.bottom + kGridSlack;
  auto near = [&](int i) {
    const Box& b = boxes_[size_t(i)];
    if (b.empty() || !(b.left <= right && left <= b.right && b.top <= bottom && top <= b.bottom)) return false;
    return (b.left <= q.right && q.left <= b.right && b.top <= q.bottom && q.top <= b.bottom) || frame_.CellsMeet(b, q);
  };
  from = std::max(from, 0);
  const size_t k = FirstStretchNotAbove(stretches_, q.bottom);
  if (k == stretches_.size() || stretches_[k].first > q.top) {
    for (int i = from; i < int(boxes_.size()); i++)
      if (near(i)) out.push_back(i);
    return;
  }
  const int* end = listed_.data() + first_[k + 1];
  for (const int* p = std::lower_bound(listed_.data() + first_[k], end, from); p != end; ++p)
    if (!isMoved_[size_t(*p)] && near(*p)) out.push_back(*p);
  const size_t listed = out.size();
  for (int i : moved_)
    if (i >= from && near(i)) out.push_back(i);
  if (out.size() > listed) std::sort(out.begin(), out.end());
}

namespace {
// About how many cells (of the grid's side, 256) a grid over a box of these sides lays.
double CellsOver(double w, double h) { return (w / 256 + 1) * (h / 256 + 1); }
// Fewer cells saved than this, and the far ones go into the grid as they stand: the clamping's cost over the
// queries of a pass outweighs the cells' counting and clearing.
constexpr double kCellsWorthSaving = 256;
}  // namespace

void SpreadGrid::Build(const std::vector<Box>& boxes, const std::vector<int>& far) {
  boxes_.assign(boxes.begin(), boxes.end());
  spread_ = false;
  if (!far.empty()) {
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    size_t f = 0;
    for (size_t i = 0; i < boxes.size(); i++) {
      if (f < far.size() && size_t(far[f]) == i) {
        f++;
        continue;
      }
      const Box& b = boxes[i];
      if (b.empty()) continue;
      left = std::min(left, b.left), top = std::min(top, b.top);
      right = std::max(right, b.right), bottom = std::max(bottom, b.bottom);
    }
    within_ = {left, top, right, bottom};
    if (!within_.empty()) {
      Box all = within_;
      for (const int i : far) {
        const Box& b = boxes[size_t(i)];
        if (b.empty()) continue;
        all.left = std::min(all.left, b.left), all.top = std::min(all.top, b.top);
        all.right = std::max(all.right, b.right), all.bottom = std::max(all.bottom, b.bottom);
      }
      spread_ = CellsOver(all.right - all.left, all.bottom - all.top) -
                    CellsOver(within_.right - within_.left, within_.bottom - within_.top) >
                kCellsWorthSaving;
      if (spread_) {
        // The frame over all of them is laid over their span.
        clamped_.assign(1, all);
        whole_.Frame(clamped_);
      }
    }
  }
  if (!spread_) {
    grid_.Build(boxes_);
    return;
  }
  outside_.assign(far.begin(), far.end());
  clamped_.assign(boxes.begin(), boxes.end());
  for (const int i : far) clamped_[size_t(i)] = Clamped(clamped_[size_t(i)]);
  grid_.Build(clamped_);
}

void SpreadGrid::Move(int item, const Box& box) {
  if (item < 0 || size_t(item) >= boxes_.size()) return;
  boxes_[size_t(item)] = box;
  if (spread_ && !box.empty() && !Inside(box, within_)) {
    auto at = std::lower_bound(outside_.begin(), outside_.end(), item);
    if (at == outside_.end() || *at != item) outside_.insert(at, item);
  }
  grid_.Move(item, spread_ ? Clamped(box) : box);
}

void SpreadGrid::Query(const Box& q, std::vector<int>& out, int from) const {
  if (!spread_) return grid_.Query(q, out, from);
  out.clear();
  if (q.empty()) return;
  const Box wide{q.left - kGridSlack, q.top - kGridSlack, q.right + kGridSlack, q.bottom + kGridSlack};
  // The grid over all keeps those within the slack whose cells meet q's; an overlap always shares a cell.
  auto kept = [&](int i) {
    const Box& b = boxes_[size_t(i)];
    return (b.left <= q.right && q.left <= b.right && b.top <= q.bottom && q.top <= b.bottom) ||
           (b.left <= wide.right && wide.left <= b.right && b.top <= wide.bottom && wide.top <= b.bottom &&
            whole_.CellsMeet(b, q));
  };
  if (wide.right < within_.left || within_.right < wide.left || wide.bottom < within_.top || within_.bottom < wide.top) {
    // Out where no box of the cells lies: only those outside them may come within the slack.
    for (const int i : outside_)
      if (i >= from && !boxes_[size_t(i)].empty() && kept(i)) out.push_back(i);
    return;
  }
  // What comes within the slack of q meets q widened by it, and still meets it when both are clamped: the
  // clamped grid gives every such item (none with an empty box, which is in no cell), and a few more.
  if (Inside(wide, within_)) {
    grid_.Query(wide, out, from);  // clamped, it is the same
  } else {
    grid_.Query(Clamped(wide), out, from);
  }
  size_t n = 0;
  for (const int i : out)
    if (kept(i)) out[n++] = i;
  out.resize(n);
}
