#include "platform/sim/autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/collision.h"
#include "engine/math.h"
#include "engine/world.h"
#include "foundation/easing.h"
#include "foundation/stats.h"
#include "foundation/thumbstick.h"
#include "gameplay/enemies/enemies.h"
#include "gameplay/items/shop_item.h"
#include "gameplay/items/shops.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/world/worm.h"
#include "platform/sim/autopilot_pages.h"

namespace {

// How often the autopilot's attention lapses, and for how long it then flies straight up without looking (frames).
constexpr int kLapseEveryMin = 900, kLapseEveryMax = 2400;
constexpr int kLapseMin = 300, kLapseMax = 900;

constexpr double kReach = 1.25;      // how far past the rim the finger goes, so the stick is fully deflected
constexpr double kCell = 50;         // the grid the autopilot plans its way up on, world units
constexpr double kAbove = 1300;      // how far above the head it plans
constexpr double kBelow = 250;       // and below
constexpr double kCruise = 8;        // the least speed it reckons with when it works out where things will be
constexpr double kBody = 80;         // room the head needs around it from a solid
constexpr double kDangerRoom = 140;  // and from a danger
constexpr double kWallRoom = 70;     // and from the shaft's sides
constexpr int kAhead = 4;            // cells along the way to the point it heads for
constexpr double kThrough = 40;      // extra cost of a cell it should keep out of (it may, to get out)
constexpr int kMiddle = 3;           // cells from what blocks within which a way costs more: wide gaps win
// It stops to mine or fight only while nothing else dangerous is this near and the worm is this far below.
constexpr double kCalmRoom = 500, kCalmWormBelow = 1000;
// Mining: it waits this far from a gem rock's middle, so the tool's swing sweeps through the rock; it gives
// up after a while all the same (frames).
constexpr double kMineDist = 170;
constexpr int kMinePatience = 900;
// Fighting: it waits level with the enemy it is in combat with, this far to a side: out of a turret's arc
// below, beyond the tool's reach so the gun keeps firing, well inside the gun's range. Within kFightSlack of
// that spot it lets the stick rest; it gives up and climbs on after kFightPatience frames.
constexpr double kFightDist = 420, kFightSlack = 60;
constexpr int kFightPatience = 1200;
// Shopping: it holds its head within this of an icon's middle (well inside the touch that buys it), and gives
// up after this many frames all the same: a shop stops the worm for 300.
constexpr double kIconNear = 30;
constexpr int kShopPatience = 300;

// What lies ahead, as the boxes the head must keep out of (already grown by the room it needs). A moving one
// is looked at where it will be when the head gets there.
struct Box {
  double left, top, right, bottom;
  double vx = 0, vy = 0;  // its own motion a frame
  bool contains(double x, double y, double frames) const {
    x -= vx * frames;
    y -= vy * frames;
    return x >= left && x <= right && y >= top && y <= bottom;
  }
};

// The shaft around the head as cells: which are blocked, and what entering each costs.
struct Grid {
  double x0 = 0, y0 = 0, cw = kCell;
  int cols = 0, rows = 0;
  // A cell is looked at where a box will be when the head gets there, at `speed` (units a frame); `latest`
  // bounds when that is for any cell. With every cell within 1e150 of the head (`timesAreNumbers`), when
  // the head gets to each is a number.
  double speed = kCruise, latest = 0;
  bool timesAreNumbers = false;
  int words = 0;                  // 64-bit words a row of `blocked` takes
  std::vector<uint64_t> blocked;  // a bit a cell, row by row
  // Entering a cell: 1, more the nearer it lies to a blocked cell (kMiddle - cells to the nearest, in
  // rings: a diagonal neighbour is 1 away), and kThrough more when blocked itself.
  std::vector<int64_t> enter;
  int at(int c, int r) const { return r * cols + c; }
  const uint64_t* row(int r) const { return &blocked[size_t(r * words)]; }
  bool isBlocked(int c, int r) const { return row(r)[c >> 6] >> (c & 63) & 1; }
  void block(int c, int r) { blocked[size_t(r * words + (c >> 6))] |= uint64_t(1) << (c & 63); }
  double cx(int c) const { return x0 + (c + 0.5) * cw; }
  double cy(int r) const { return y0 + (r + 0.5) * kCell; }
};

// The cells a box can cover, [c0, c1] x [r0, r1], for any time from 0 to `frames` (a few cells wider than it
// needs, so rounding never drops one); the whole grid when its motion is not a number.
struct CellRange {
  int c0, c1, r0, r1;
};
CellRange Reach(const Grid& g, const Box& b, double frames) {
  const double dx = b.vx * frames, dy = b.vy * frames;
  const double lo = b.left + std::min(0.0, dx), hi = b.right + std::max(0.0, dx);
  const double top = b.top + std::min(0.0, dy), bottom = b.bottom + std::max(0.0, dy);
  if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(top) || !std::isfinite(bottom))
    return {0, g.cols - 1, 0, g.rows - 1};
  auto span = [](double from, double to, double origin, double size, int n, int& first, int& last) {
    const double a = std::clamp((from - origin) / size - 0.5, -2.0, double(n + 1));
    const double z = std::clamp((to - origin) / size - 0.5, -2.0, double(n + 1));
    first = std::max(0, int(std::floor(a)) - 1);
    last = std::min(n - 1, int(std::ceil(z)) + 1);
  };
  CellRange r{};
  span(lo, hi, g.x0, g.cw, g.cols, r.c0, r.c1);
  span(top, bottom, g.y0, kCell, g.rows, r.r0, r.r1);
  return r;
}

// A row of cells (as bits) with each set bit spread one cell to either side.
void Widen(const uint64_t* in, uint64_t* out, int words) {
  for (int w = 0; w < words; w++) {
    uint64_t v = in[w] | in[w] << 1 | in[w] >> 1;
    if (w > 0) v |= in[w - 1] >> 63;
    if (w + 1 < words) v |= in[w + 1] << 63;
    out[w] = v;
  }
}

// The grid about the head: its place, size and times.
void PlaceGrid(const Player& p, Grid& g) {
  const double left = p.gbLeft + kWallRoom, right = p.gbRight - kWallRoom;
  g.cols = std::max(1, int((right - left) / kCell));
  g.cw = std::max(1.0, right - left) / g.cols;
  g.x0 = left;
  g.y0 = p.hy - kAbove;
  g.rows = int((kAbove + kBelow) / kCell);
  g.words = (g.cols + 63) / 64;
  g.speed = std::max(kCruise, std::hypot(p.xSpd, p.ySpd));
  const double farX = std::max(std::abs(g.cx(0) - p.hx), std::abs(g.cx(g.cols - 1) - p.hx));
  const double farY = std::max(std::abs(g.cy(0) - p.hy), std::abs(g.cy(g.rows - 1) - p.hy));
  g.latest = std::hypot(farX, farY) / g.speed + 1;
  g.timesAreNumbers = farX < 1e150 && farY < 1e150;
}

bool Empty(const CellRange& r) { return r.c0 > r.c1 || r.r0 > r.r1; }

// The boxes that can cover a cell of the grid. A shape lies within its reach of where it stands (a little
// more, for rounding): an object whose reach can cover no cell is passed over before its shape is placed.
void Obstacles(World& w, const Player& p, double reach, const Grid& g, std::vector<Box>& out) {
  out.clear();
  const Handle self = p.handle();
  w.with<Object>([&](Object& o) {
    if (&o == &p || o.owner == self || !o.active || o.isPickup || o.isPlayer) return;
    if (!o.isSolid && !o.isDanger) return;
    const double dx = o.x - p.hx, dy = o.y - p.hy;
    if (dx * dx + dy * dy > reach * reach) return;
    const double room = o.isDanger ? kDangerRoom : kBody;
    // Standing still it moves by nothing (a zero of either sign plans the same), with no cosine to work out.
    const bool still = o.spd == 0 && std::isfinite(o.direction);
    const double vx = still ? 0 : lengthdir_x(o.spd, o.direction), vy = still ? 0 : lengthdir_y(o.spd, o.direction);
    const double shape = MaskReach(o);
    if (shape < 0) return;  // no shape to place
    const double far = shape + 1 + (shape + std::abs(o.x) + std::abs(o.y)) * 1e-9;
    if (Empty(Reach(g, {o.x - far - room, o.y - far - room, o.x + far + room, o.y + far + room, vx, vy}, g.latest)))
      return;
    const Mask& m = PlacedMask(o);
    if (m.empty()) return;
    out.push_back({m.left - room, m.top - room, m.right + room, m.bottom + room, vx, vy});
  });
}

// One plan's working lists, kept from plan to plan so that planning allocates nothing.
struct Open {
  uint64_t order;
  int cell;
};
struct Scratch {
  std::vector<Box> boxes;
  Grid grid;
  std::vector<double> when;
  std::vector<uint64_t> near1, near2, spread;  // one row each
  std::vector<int> from, way;
  std::vector<int64_t> least, in, cost;
  std::vector<Open> open;
};

void MakeGrid(const Player& p, const std::vector<Box>& boxes, Scratch& s) {
  Grid& g = s.grid;
  g.blocked.assign(size_t(g.words * g.rows), 0);
  const size_t cells = size_t(g.cols * g.rows);
  const double speed = g.speed, latest = g.latest;
  std::vector<double>& when = s.when;  // frames until the head reaches each cell, once worked out
  when.assign(cells, -1);
  for (const Box& b : boxes) {
    const CellRange in = Reach(g, b, latest);
    if (b.vx == 0 && b.vy == 0 && g.timesAreNumbers) {
      // Standing still, it holds the same cells whenever the head gets there: the middles of a run of
      // columns and rows (the middles climb with the column and the row).
      int c0 = in.c0, c1 = in.c1, r0 = in.r0, r1 = in.r1;
      while (c0 <= c1 && !(g.cx(c0) >= b.left)) c0++;
      while (c1 >= c0 && !(g.cx(c1) <= b.right)) c1--;
      while (r0 <= r1 && !(g.cy(r0) >= b.top)) r0++;
      while (r1 >= r0 && !(g.cy(r1) <= b.bottom)) r1--;
      for (int r = r0; r <= r1; r++)
        for (int c = c0; c <= c1; c++) g.block(c, r);
      continue;
    }
    for (int r = in.r0; r <= in.r1; r++) {
      for (int c = in.c0; c <= in.c1; c++) {
        if (g.isBlocked(c, r)) continue;
        const size_t i = size_t(g.at(c, r));
        const double x = g.cx(c), y = g.cy(r);
        if (when[i] < 0) when[i] = std::sqrt((x - p.hx) * (x - p.hx) + (y - p.hy) * (y - p.hy)) / speed;
        if (b.contains(x, y, when[i])) g.block(c, r);
      }
    }
  }
  // What entering each cell costs. A cell is within 1 of a blocked one when one lies in the 3 x 3 cells
  // about it, within 2 in the 5 x 5: the blocked cells of the rows near (inside the grid), spread sideways.
  static_assert(kMiddle == 3, "a cell is 0, 1, 2 or at least 3 from the nearest blocked one");
  const int words = g.words;
  s.near1.resize(size_t(words));
  s.near2.resize(size_t(words));
  s.spread.resize(size_t(words));
  g.enter.resize(cells);
  const auto enter = [](bool blocked, int gap) { return int64_t(1 + (blocked ? kThrough : 0) + (kMiddle - gap)); };
  const int64_t kEnter[4] = {enter(true, 0), enter(false, 1), enter(false, 2), enter(false, 3)};
  for (int r = 0; r < g.rows; r++) {
    uint64_t *near1 = s.near1.data(), *near2 = s.near2.data(), *spread = s.spread.data();
    std::fill(near1, near1 + words, 0);
    std::fill(near2, near2 + words, 0);
    for (int nr = std::max(0, r - 2); nr <= std::min(g.rows - 1, r + 2); nr++) {
      const uint64_t* bits = g.row(nr);
      const bool next = nr >= r - 1 && nr <= r + 1;
      for (int w = 0; w < words; w++) {
        near2[w] |= bits[w];
        if (next) near1[w] |= bits[w];
      }
    }
    Widen(near1, spread, words);
    std::copy(spread, spread + words, near1);
    Widen(near2, spread, words);
    Widen(spread, near2, words);
    const uint64_t* self = g.row(r);
    int64_t* out = &g.enter[size_t(g.at(0, r))];
    // Each ring holds the one inside it: the cells to the nearest are 3 less one for each the cell is in.
    for (int w = 0; w < words; w++) {
      uint64_t in0 = self[w], in1 = near1[w], in2 = near2[w];
      const int end = std::min(g.cols, (w + 1) * 64);
      for (int c = w * 64; c < end; c++, in0 >>= 1, in1 >>= 1, in2 >>= 1)
        out[c] = kEnter[3 - int(in0 & 1) - int(in1 & 1) - int(in2 & 1)];
    }
  }
}

// The cheapest way from the head's cell to the top row; the cells from the head on. Costs are counted in
// ten-thousandths, so sums are exact and equal ways tie exactly. The search looks first at the cells whose
// cost so far and least cost still to come add up least, and stops at the top; of ways that look as cheap it
// follows the one with the most of its cost already spent.
const std::vector<int>& WayUp(const Grid& g, int start, Scratch& s) {
  constexpr int64_t kStraight = 10000, kDiagonal = 14142;
  const size_t n = g.enter.size();
  const std::vector<int64_t>& enter = g.enter;
  // The least cost still to come from each cell, never more than it is: every row above must be climbed into,
  // at the cost of the cell entered; a climb may shift a column for free, and each further column costs at
  // least a straight step. Row by row from the top, the cheapest way in for each column found in two sweeps.
  std::vector<int64_t>&least = s.least, &in = s.in;
  least.resize(n);
  std::fill(least.begin(), least.begin() + g.cols, 0);
  in.resize(size_t(g.cols));
  for (int r = 1; r < g.rows; r++) {
    const int64_t* enterAbove = &enter[size_t(g.at(0, r - 1))];
    const int64_t* leastAbove = &least[size_t(g.at(0, r - 1))];
    int64_t* row = &least[size_t(g.at(0, r))];
    int64_t fromLeft = INT64_MAX / 2;
    for (int c = 0; c < g.cols; c++) {
      const int64_t v = enterAbove[c] * kStraight + leastAbove[c];
      in[size_t(c)] = v;
      row[c] = std::min(v, fromLeft - kStraight);
      fromLeft = std::min(fromLeft, v) + kStraight;
    }
    int64_t fromRight = INT64_MAX / 2;
    for (int c = g.cols - 1; c >= 0; c--) {
      row[c] = std::min(row[c], fromRight - kStraight);
      fromRight = std::min(fromRight, in[size_t(c)]) + kStraight;
    }
  }
  std::vector<int64_t>& cost = s.cost;
  std::vector<int>& from = s.from;
  cost.assign(n, INT64_MAX);
  from.assign(n, -1);
  // One number orders the open cells: the guessed whole cost above, the cost not yet spent below.
  constexpr int kSpentBits = 31;
  constexpr uint64_t kSpentMask = (uint64_t(1) << kSpentBits) - 1;
  auto key = [&](int64_t spent, int cell) {
    return (uint64_t(spent + least[size_t(cell)]) << kSpentBits) | (kSpentMask - (uint64_t(spent) & kSpentMask));
  };
  auto later = [](const Open& a, const Open& b) { return a.order > b.order; };
  std::vector<Open>& open = s.open;
  open.assign(1, {key(0, start), start});
  cost[size_t(start)] = 0;
  while (!open.empty()) {
    std::pop_heap(open.begin(), open.end(), later);
    const Open at = open.back();
    open.pop_back();
    const int i = at.cell;
    const int c = i % g.cols, r = i / g.cols;
    const int64_t spent = cost[size_t(i)];
    if (at.order != key(spent, i)) continue;  // a dearer way to a cell reached more cheaply since
    if (r == 0) {
      std::vector<int>& way = s.way;
      way.clear();
      for (int j = i; j != -1; j = from[size_t(j)]) way.push_back(j);
      std::reverse(way.begin(), way.end());
      return way;
    }
    const int dc0 = c > 0 ? -1 : 0, dc1 = c < g.cols - 1 ? 1 : 0, dr1 = r < g.rows - 1 ? 1 : 0;
    for (int dr = -1; dr <= dr1; dr++)
      for (int dc = dc0; dc <= dc1; dc++) {
        if (dr == 0 && dc == 0) continue;
        const size_t j = size_t(i + dr * g.cols + dc);
        const int64_t next = spent + (dr != 0 && dc != 0 ? kDiagonal : kStraight) * enter[j];
        if (next < cost[j]) {
          cost[j] = next;
          from[j] = i;
          open.push_back({key(next, int(j)), int(j)});
          std::push_heap(open.begin(), open.end(), later);
        }
      }
  }
  s.way.assign(1, start);
  return s.way;
}

// No danger or enemy but `bound` (and what it fired) near the player, and, when `wormToo`, the worm well below.
bool CalmAround(World& w, const Player& p, const Object& bound, bool wormToo = true) {
  bool calm = true;
  const Handle it = bound.handle();
  w.with<Object>([&](Object& o) {
    if (!calm || &o == &bound || o.owner == it || o.dead || !o.active) return;
    const bool threat = o.isDanger || o.Is<Enemy>();
    if (threat && point_distance(p.x, p.y, o.x, o.y) < kCalmRoom) calm = false;
    if (wormToo && o.Is<Worm>() && o.y < p.y + kCalmWormBelow) calm = false;
  });
  return calm;
}

// The icon it would buy at the shop the player is bound to: the first of the stock it can pay for (not the
// re-roll, which costs cards or an advert). None while something dangerous is near; the worm does not
// count, as the shop has stopped it.
const ShopItem* IconToBuy(World& w, const Player& p) {
  const Shop* shop = w.get<Shop>(p.target);
  if (!shop || !shop->active || !shop->playerInZone) return nullptr;
  for (Handle h : shop->items) {
    const ShopItem* icon = w.get<ShopItem>(h);
    if (icon && !icon->hide && icon->isAvailable && icon->price && CanAffordPrice(*icon->price))
      return CalmAround(w, p, *shop, false) ? icon : nullptr;
  }
  return nullptr;
}

// A gem rock the player is bound to and can mine in peace.
const Object* GemsToMine(World& w, const Player& p) {
  const Object* rock = w.get<Object>(p.target);
  if (!p.State("work") || !rock || !rock->isGemSource || rock->value <= 0) return nullptr;
  return CalmAround(w, p, *rock) ? rock : nullptr;
}

// An enemy the player is in combat with and can fight in peace.
const Enemy* FoeToFight(World& w, const Player& p) {
  const Enemy* foe = w.get<Enemy>(p.target);
  if (!p.State("combat") || !foe || foe->dead || !foe->active) return nullptr;
  return CalmAround(w, p, *foe) ? foe : nullptr;
}

// Where the player waits beside a foe: on its own side, or the other where the shaft is too narrow.
void FightSpot(const Player& p, const Object& foe, double& x, double& y) {
  const double left = p.gbLeft + kWallRoom, right = p.gbRight - kWallRoom;
  double side = p.x < foe.x ? -1 : 1;
  if (foe.x + side * kFightDist < left || foe.x + side * kFightDist > right) side = -side;
  x = std::clamp(foe.x + side * kFightDist, left, right);
  y = foe.y;
}

// The stick that takes (fromX, fromY) toward (x, y): let go once within `near` of it and fully pushed from a
// little over twice that.
void HoldNear(double fromX, double fromY, double x, double y, double near, double& heading, double& push) {
  heading = point_direction(fromX, fromY, x, y);
  push = std::clamp((point_distance(fromX, fromY, x, y) - near) / near, 0.0, kReach);
}

}  // namespace

double Autopilot::ChooseHeading(World& w, const Player& p) {
  static thread_local Scratch s;
  PlaceGrid(p, s.grid);
  Obstacles(w, p, kAbove + kCell, s.grid, s.boxes);
  MakeGrid(p, s.boxes, s);
  const Grid& g = s.grid;
  const int c = std::clamp(int((p.hx - g.x0) / g.cw), 0, g.cols - 1);
  const int r = std::clamp(int((p.hy - g.y0) / kCell), 0, g.rows - 1);
  const std::vector<int>& way = WayUp(g, g.at(c, r), s);
  const int aim = way[size_t(std::min<int>(kAhead, int(way.size()) - 1))];
  if (aim == way.front()) return 90;
  return point_direction(p.hx, p.hy, g.cx(aim % g.cols), g.cy(aim / g.cols));
}

void Autopilot::Apply(World& w) {
  Game* g = w.single<Game>();
  if (!g) return;
  if (!GameIsRunning()) {
    Release(w);
    if (g->State(GAME_WAITING) || g->State(GAME_OVER)) BetweenRuns(w);
    return;
  }
  const Player* p = w.first<Player>();
  const Thumbstick* stick = w.first<Thumbstick>();
  if (!p || p->dead || p->isDummy || !stick || !stick->active || stick->hide) {
    Release(w);
    return;
  }
  Steer(w, *stick, *p, Lapsing());
}

bool Autopilot::Lapsing() {
  if (untilLapse_ <= 0 && lapseLeft_ <= 0) {
    untilLapse_ = std::uniform_int_distribution<int>(kLapseEveryMin, kLapseEveryMax)(attention_);
    lapseLeft_ = std::uniform_int_distribution<int>(kLapseMin, kLapseMax)(attention_);
  }
  if (untilLapse_ > 0) {
    untilLapse_--;
    return false;
  }
  lapseLeft_--;
  return true;
}

void Autopilot::Release(World& w) {
  if (!held_) return;
  w.input.SetButton(0, false);
  held_ = false;
}

void Autopilot::BetweenRuns(World& w) {
  // The pages start the next run: the title's, and the game over's once its input delay is past.
  AutopilotTapPages(w, pages_);
}

void Autopilot::Steer(World& w, const Thumbstick& stick, const Player& p, bool blind) {
  const double xPx = w.guiWidth > 0 ? w.windowWidth / w.guiWidth : 0;
  const double yPx = w.guiHeight > 0 ? w.windowHeight / w.guiHeight : 0;
  const double cx = stick.xGui * xPx, cy = stick.yGui * yPx;
  if (held_ && !stick.isHeld) {
    // The stick let the press go by (it was ignoring input): lift the finger and press again next frame.
    Release(w);
    return;
  }
  if (!held_) {
    w.input.SetMouse(cx, cy);
    w.input.SetButton(0, true);
    held_ = true;
    return;
  }
  double heading = 90, push = kReach;
  const ShopItem* buy = blind ? nullptr : IconToBuy(w, p);
  const Object* gems = blind ? nullptr : GemsToMine(w, p);
  const Enemy* foe = blind ? nullptr : FoeToFight(w, p);
  shopFor_ = buy ? shopFor_ + 1 : 0;
  mineFor_ = gems ? mineFor_ + 1 : 0;
  fightFor_ = foe ? fightFor_ + 1 : 0;
  if (buy && shopFor_ < kShopPatience) {
    // With gems enough it shops: the head on the icon until the shop sells it; what it cannot pay for it
    // passes by.
    HoldNear(p.hx, p.hy, buy->x, buy->y, kIconNear, heading, push);
  } else if (gems && mineFor_ < kMinePatience) {
    // A person wants the gems: it holds beside the rock until the tool has broken them all out.
    HoldNear(p.x, p.y, gems->x, gems->y, kMineDist, heading, push);
  } else if (foe && fightFor_ < kFightPatience) {
    // And it fights back: it holds beside the enemy while the gun, which aims and fires on its own, brings it down.
    double x = 0, y = 0;
    FightSpot(p, *foe, x, y);
    HoldNear(p.x, p.y, x, y, kFightSlack, heading, push);
  } else if (!blind) {
    heading = ChooseHeading(w, p);
  }
  const double reach = stick.radius * stick.scale * push;
  w.input.SetMouse(cx + lengthdir_x(reach, heading) * xPx, cy + lengthdir_y(reach, heading) * yPx);
}

void RunTally::Count(World& w) {
  const Game* g = w.single<Game>();
  if (!g) return;
  const bool over = g->State(GAME_OVER);
  if (over && !over_) runsEnded++;
  over_ = over;
  if (g->obstacleBlocks > blocks_) blocksPlaced += g->obstacleBlocks - blocks_;
  blocks_ = g->obstacleBlocks;
  // A new run sets the statistic back to 0; only rises count.
  const double bought = Stat(STAT_PURCHASES);
  if (bought > bought_) purchases += int(bought - bought_);
  bought_ = bought;
}
