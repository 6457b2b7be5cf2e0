#pragma once
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "gameplay/collision/collision_grid.h"

// Stretches of the shaft, {top, bottom} in world units, ascending and apart.
using Stretches = std::vector<std::pair<double, double>>;

// Where the first of `stretches` that does not end above y is (their count when none).
inline size_t FirstStretchNotAbove(const Stretches& stretches, double y) {
  // A binary search with no branch on the answer: there are seldom more than a few dozen.
  size_t first = 0, count = stretches.size();
  while (count > 0) {
    const size_t half = count / 2;
    const bool above = stretches[first + half].second < y;
    first = above ? first + half + 1 : first;
    count = above ? count - half - 1 : half;
  }
  return first;
}

// Whether [top, bottom] meets one of `stretches`.
inline bool MeetsAStretch(const Stretches& stretches, double top, double bottom) {
  const size_t k = FirstStretchNotAbove(stretches, top);
  return k < stretches.size() && stretches[k].first <= bottom;
}

// Boxes bucketed by the stretches of the shaft they come near, for queries that each lie inside one
// stretch: a query reads that stretch's items and those moved since. It answers what a CollisionGrid built
// over the same boxes would (the items from `from` on within kGridSlack of the query whose grid cells meet
// the query's, ascending, each once), at a cost that does not grow with the shaft between the stretches.
class StretchBuckets {
 public:
  // Starts over with boxes[i] for item i; empty boxes are left out.
  void Build(const Stretches& stretches, const std::vector<Box>& boxes);
  // The same as Build, at less cost when the stretches and the boxes are bit for bit those the last Build was
  // given (as from one collision pass to the next while nothing near the stretches stood elsewhere): then only
  // the items moved since are put back.
  void Renew(const Stretches& stretches, const std::vector<Box>& boxes);
  void Move(int item, const Box& box);
  // A query outside every stretch looks at every item.
  void Query(const Box& box, std::vector<int>& out, int from = 0) const;

 private:
  Stretches stretches_;
  CollisionGrid frame_;             // laid over the boxes, for its cells alone
  std::vector<Box> boxes_;          // each item's box now
  std::vector<int> first_, listed_;  // stretch k's: listed_[first_[k]] .. listed_[first_[k + 1] - 1], ascending
  std::vector<int> moved_;          // those whose box changed since the build
  std::vector<Box> movedFrom_;      // the box each of moved_ was built with
  std::vector<char> isMoved_;
  bool built_ = false;
  std::vector<std::pair<int, int>> near_;  // scratch: the stretches each box comes near, [first, last)
  std::vector<int> next_;                  // scratch
};

// A CollisionGrid over boxes a few of which lie far from the rest (movers that go anywhere in the shaft): its
// cells are laid over the others alone, and the far ones are listed where they clamp to its edge cells, so
// the cells do not span the shaft between. It answers exactly what a CollisionGrid built over all the boxes
// would: a query looks in the cells for what comes near it clamped the same way, then keeps what that grid
// would give, tested against a frame laid over all the boxes. When the far ones lie close enough that few
// cells are saved, it is a plain grid over all of them.
class SpreadGrid {
 public:
  // Starts over with boxes[i] for item i, the items `far` (ascending) listed at the edges; empty boxes are
  // left out.
  void Build(const std::vector<Box>& boxes, const std::vector<int>& far);
  void Move(int item, const Box& box);
  void Query(const Box& box, std::vector<int>& out, int from = 0) const;

 private:
  static bool Inside(const Box& b, const Box& within) {
    return within.left <= b.left && b.right <= within.right && within.top <= b.top && b.bottom <= within.bottom;
  }
  Box Clamped(const Box& b) const {
    if (b.empty()) return b;
    return {std::clamp(b.left, within_.left, within_.right), std::clamp(b.top, within_.top, within_.bottom),
            std::clamp(b.right, within_.left, within_.right), std::clamp(b.bottom, within_.top, within_.bottom)};
  }

  CollisionGrid grid_;   // over the boxes as clamped (when spread_)
  CollisionGrid whole_;  // laid over all of them, for its cells alone
  bool spread_ = false;  // the far ones are clamped to the cells' edges, and the queries too
  Box within_;           // what the cells cover
  std::vector<Box> boxes_;    // each item's box now, unclamped
  // Ascending: the far ones and any moved since to stand outside what the cells cover (when spread_).
  std::vector<int> outside_;
  std::vector<Box> clamped_;  // scratch for building and framing
};
