#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class Instance;

// An axis-aligned box in world units; empty until set.
struct Box {
  double left = 0, top = 0, right = -1, bottom = -1;
  bool empty() const { return !(left <= right && top <= bottom); }
};

// A box holding every point the instance's collision shape reaches where it stands now; empty when it
// has no shape (or no finite place), so that it touches nothing.
Box ReachBox(const Instance& inst);

// Boxes bucketed in a uniform grid over the area they cover, so that the pair stages of the collision
// pass test an object only against what lies near it. Items are indices into the caller's list; a query
// gives them ascending, so the caller still meets them in the order of its list. An item that moves is
// moved here too, and queries stay exact supersets of what overlaps: a query gives the items whose boxes
// come within kGridSlack of its own, a unit each way for the rounding of the boxes' sides.
inline constexpr double kGridSlack = 1;
class CollisionGrid {
 public:
  // Starts over with boxes[i] for item i; empty boxes are left out.
  void Build(const std::vector<Box>& boxes);
  void Move(int item, const Box& box);
  // Every item from `from` on whose box comes within kGridSlack of this one, ascending, each once. Queries
  // from later items on are taken for a mover asking again after contacts pushed it: at the second in a row
  // what lies about it is gathered, and the queries that follow from about there read only that.
  void Query(const Box& box, std::vector<int>& out, int from = 0) const;
  // Lays the cells over the boxes as Build does, listing nothing: the queries' answers of a grid built over
  // them are the items within kGridSlack whose cells meet the query's (CellsMeet).
  void Frame(const std::vector<Box>& boxes);
  bool CellsMeet(const Box& a, const Box& b) const;

 private:
  struct Cells {
    int c0 = 0, r0 = 0, c1 = -1, r1 = -1;  // none while c0 > c1
    bool operator==(const Cells&) const = default;
    bool meets(const Cells& o) const { return c0 <= o.c1 && o.c0 <= c1 && r0 <= o.r1 && o.r0 <= r1; }
  };
  Cells CellsOf(const Box& box) const;

  double x0_ = 0, y0_ = 0, cell_ = 256, perCell_ = 1.0 / 256;
  int cols_ = 0, rows_ = 0;
  // Each cell's items as they were built, one run of `listed_` a cell: cell k holds
  // listed_[first_[k]] .. listed_[first_[k + 1] - 1], ascending. Built in two passes, with no list per cell.
  std::vector<int> first_, listed_;
  std::vector<Cells> items_;  // where each item is now
  std::vector<Box> boxes_;    // and its box
  // Items that moved to other cells since the build: the cells still list them where they were, so
  // every query looks at these too, and any listed item is taken only where it is now.
  std::vector<int> moved_;
  std::vector<char> isMoved_;
  std::vector<int> scratch_;  // for building
  mutable std::vector<uint64_t> marks_;  // for queries: a bit an item, all clear between queries

  // What was gathered: `nearby_`, ascending, every item from `gatheredFrom_` on within kGridSlack of
  // `gathered_` widened by a margin, as they stood then, and `since_`, those moved since (once each).
  void Scan(const Box& box, const Cells& c, std::vector<int>& out, int from) const;
  void Gather(const Box& box, int from) const;
  void TakeMarks(std::size_t lo, std::size_t hi, std::vector<int>& out) const;
  mutable bool kept_ = false;
  mutable Box gathered_;
  mutable int gatheredFrom_ = 0;
  mutable int lastFrom_ = 0;  // the last query's `from`
  mutable std::vector<int> nearby_, since_;
  mutable uint32_t gathering_ = 0;  // counts the gatherings since the build
  std::vector<uint32_t> movedIn_;   // the gathering during which an item last moved
};
