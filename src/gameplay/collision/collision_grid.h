#pragma once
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
// moved here too, and queries stay exact supersets of what overlaps.
class CollisionGrid {
 public:
  // Starts over with boxes[i] for item i; empty boxes are left out.
  void Build(const std::vector<Box>& boxes);
  void Move(int item, const Box& box);
  // Every item whose cells meet the box's cells, ascending, each once.
  void Query(const Box& box, std::vector<int>& out) const;

 private:
  struct Cells {
    int c0 = 0, r0 = 0, c1 = -1, r1 = -1;  // none while c0 > c1
    bool operator==(const Cells&) const = default;
  };
  Cells CellsOf(const Box& box) const;
  void Add(int item, const Cells& c);
  void Remove(int item, const Cells& c);

  double x0_ = 0, y0_ = 0, cell_ = 256;
  int cols_ = 0, rows_ = 0;
  std::vector<std::vector<int>> cells_;
  std::vector<Cells> items_;
};
