#include "gameplay/collision/stretch_buckets.h"

#include <algorithm>

namespace {
constexpr double kListSlack = kGridSlack + 1;
}  // namespace

void StretchBuckets::Build(const Stretches& stretches, const std::vector<Box>& boxes) {
  stretches_.assign(stretches.begin(), stretches.end());
  boxes_.assign(boxes.begin(), boxes.end());
  frame_.Frame(boxes_);
  moved_.clear();
  isMoved_.assign(boxes_.size(), 0);
  // An item is listed in every stretch its box comes within kGridSlack of (and a unit more, for the rounding
  // of the slack's sums): a query inside a stretch reaches no further.
  const Stretches& st = stretches_;
  near_.resize(boxes_.size());
  first_.assign(st.size() + 1, 0);
  for (size_t i = 0; i < boxes_.size(); i++) {
    const Box& b = boxes_[i];
    int k0 = 0, k1 = 0;
    if (!b.empty()) {
      k0 = k1 = int(FirstStretchNotAbove(st, b.top - kListSlack));
      for (; size_t(k1) < st.size() && st[size_t(k1)].first <= b.bottom + kListSlack; k1++) first_[size_t(k1) + 1]++;
    }
    near_[i] = {k0, k1};
  }
  for (size_t k = 0; k < st.size(); k++) first_[k + 1] += first_[k];
  listed_.resize(size_t(first_[st.size()]));
  next_.assign(first_.begin(), first_.end() - 1);
  for (size_t i = 0; i < boxes_.size(); i++)
    for (int k = near_[i].first; k < near_[i].second; k++) listed_[size_t(next_[size_t(k)]++)] = int(i);
}

void StretchBuckets::Move(int item, const Box& box) {
  if (item < 0 || size_t(item) >= boxes_.size()) return;
  boxes_[size_t(item)] = box;
  if (!isMoved_[size_t(item)]) {
    isMoved_[size_t(item)] = 1;
    moved_.push_back(item);
  }
}

void StretchBuckets::Query(const Box& q, std::vector<int>& out, int from) const {
  out.clear();
  if (q.empty()) return;
  // The grid's own test: a box against the query's widened by the slack, in cells that meet the query's.
  const double left = q.left - kGridSlack, top = q.top - kGridSlack, right = q.right + kGridSlack,
               bottom = q.bottom + kGridSlack;
  auto near = [&](int i) {
    const Box& b = boxes_[size_t(i)];
    return !b.empty() && b.left <= right && left <= b.right && b.top <= bottom && top <= b.bottom &&
           frame_.CellsMeet(b, q);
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
