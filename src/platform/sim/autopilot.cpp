#include "platform/sim/autopilot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/collision.h"
#include "engine/math.h"
#include "engine/world.h"
#include "foundation/easing.h"
#include "foundation/thumbstick.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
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
// Mining: it waits this far from a gem rock's middle, so the tool's swing sweeps through the rock, while
// nothing dangerous is this near and the worm is this far below; it gives up after a while all the same.
constexpr double kMineDist = 170, kMineSafe = 500, kMineWormBelow = 1000;
constexpr int kMinePatience = 900;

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

std::vector<Box> Obstacles(World& w, const Player& p, double reach) {
  std::vector<Box> out;
  const Handle self = p.handle();
  w.with<Object>([&](Object& o) {
    if (&o == &p || o.owner == self || !o.active || o.isPickup || o.isPlayer) return;
    if (!o.isSolid && !o.isDanger) return;
    if (point_distance(p.hx, p.hy, o.x, o.y) > reach) return;
    const Mask m = InstanceMask(o);
    if (m.empty()) return;
    const double room = o.isDanger ? kDangerRoom : kBody;
    out.push_back({m.left - room, m.top - room, m.right + room, m.bottom + room, lengthdir_x(o.spd, o.direction),
                   lengthdir_y(o.spd, o.direction)});
  });
  return out;
}

// The shaft around the head as cells: which are blocked, and how far each lies from a blocked one.
struct Grid {
  double x0 = 0, y0 = 0, cw = kCell;
  int cols = 0, rows = 0;
  std::vector<char> blocked;
  std::vector<int> gap;  // cells to the nearest blocked cell, at most kMiddle
  int at(int c, int r) const { return r * cols + c; }
  double cx(int c) const { return x0 + (c + 0.5) * cw; }
  double cy(int r) const { return y0 + (r + 0.5) * kCell; }
};

Grid MakeGrid(const Player& p, const std::vector<Box>& boxes) {
  Grid g;
  const double left = p.gbLeft + kWallRoom, right = p.gbRight - kWallRoom;
  g.cols = std::max(1, int((right - left) / kCell));
  g.cw = std::max(1.0, right - left) / g.cols;
  g.x0 = left;
  g.y0 = p.hy - kAbove;
  g.rows = int((kAbove + kBelow) / kCell);
  g.blocked.assign(size_t(g.cols * g.rows), 0);
  g.gap.assign(g.blocked.size(), kMiddle);
  const double speed = std::max(kCruise, std::hypot(p.xSpd, p.ySpd));
  std::vector<int> frontier;
  for (int r = 0; r < g.rows; r++) {
    for (int c = 0; c < g.cols; c++) {
      const double x = g.cx(c), y = g.cy(r), t = point_distance(p.hx, p.hy, x, y) / speed;
      for (const Box& b : boxes) {
        if (!b.contains(x, y, t)) continue;
        g.blocked[size_t(g.at(c, r))] = 1;
        g.gap[size_t(g.at(c, r))] = 0;
        frontier.push_back(g.at(c, r));
        break;
      }
    }
  }
  // Distance from the blocked cells, a ring at a time.
  for (int d = 1; d < kMiddle && !frontier.empty(); d++) {
    std::vector<int> next;
    for (int i : frontier) {
      const int c = i % g.cols, r = i / g.cols;
      for (int dr = -1; dr <= 1; dr++)
        for (int dc = -1; dc <= 1; dc++) {
          const int nc = c + dc, nr = r + dr;
          if (nc < 0 || nr < 0 || nc >= g.cols || nr >= g.rows) continue;
          int& gap = g.gap[size_t(g.at(nc, nr))];
          if (gap > d) gap = d, next.push_back(g.at(nc, nr));
        }
    }
    frontier.swap(next);
  }
  return g;
}

// The cheapest way from the head's cell to the top row; the cells from the head on.
std::vector<int> WayUp(const Grid& g, int start) {
  const size_t n = g.blocked.size();
  std::vector<double> cost(n, 1e18);
  std::vector<int> from(n, -1);
  std::vector<std::pair<double, int>> heap{{0.0, start}};
  cost[size_t(start)] = 0;
  auto later = [](const auto& a, const auto& b) { return a.first > b.first; };
  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end(), later);
    const auto [k, i] = heap.back();
    heap.pop_back();
    if (k > cost[size_t(i)]) continue;
    const int c = i % g.cols, r = i / g.cols;
    if (r == 0) {
      std::vector<int> way;
      for (int j = i; j != -1; j = from[size_t(j)]) way.push_back(j);
      std::reverse(way.begin(), way.end());
      return way;
    }
    for (int dr = -1; dr <= 1; dr++)
      for (int dc = -1; dc <= 1; dc++) {
        const int nc = c + dc, nr = r + dr;
        if ((dr == 0 && dc == 0) || nc < 0 || nr < 0 || nc >= g.cols || nr >= g.rows) continue;
        const size_t j = size_t(g.at(nc, nr));
        const double step = (dr != 0 && dc != 0 ? 1.4142 : 1) *
                            (1 + (g.blocked[j] ? kThrough : 0) + (kMiddle - g.gap[j]));
        if (k + step < cost[j]) {
          cost[j] = k + step;
          from[j] = i;
          heap.push_back({cost[j], int(j)});
          std::push_heap(heap.begin(), heap.end(), later);
        }
      }
  }
  return {start};
}

// A gem rock the player is bound to and can mine in peace: no danger or enemy near, the worm well below.
const Object* GemsToMine(World& w, const Player& p) {
  const Object* rock = w.get<Object>(p.target);
  if (!p.State("work") || !rock || !rock->isGemSource || rock->value <= 0) return nullptr;
  bool calm = true;
  w.with<Object>([&](Object& o) {
    if (!calm || &o == rock || o.dead || !o.active) return;
    const bool threat = o.isDanger || o.InstanceOf("Enemy");
    if (threat && point_distance(p.x, p.y, o.x, o.y) < kMineSafe) calm = false;
    if (o.InstanceOf("Worm") && o.y < p.y + kMineWormBelow) calm = false;
  });
  return calm ? rock : nullptr;
}

}  // namespace

double Autopilot::ChooseHeading(World& w, const Player& p) {
  const std::vector<Box> boxes = Obstacles(w, p, kAbove + kCell);
  const Grid g = MakeGrid(p, boxes);
  const int c = std::clamp(int((p.hx - g.x0) / g.cw), 0, g.cols - 1);
  const int r = std::clamp(int((p.hy - g.y0) / kCell), 0, g.rows - 1);
  const std::vector<int> way = WayUp(g, g.at(c, r));
  const int aim = way[size_t(std::min<int>(kAhead, int(way.size()) - 1))];
  if (aim == way.front()) return 90;
  return point_direction(p.hx, p.hy, g.cx(aim % g.cols), g.cy(aim / g.cols));
}

void Autopilot::Apply(World& w) {
  Game* g = w.single<Game>();
  if (!g) return;
  if (!GameIsRunning()) {
    Release(w);
    if (g->State("waiting") || g->State("over")) BetweenRuns(w);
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
  const Object* gems = blind ? nullptr : GemsToMine(w, p);
  mineFor_ = gems ? mineFor_ + 1 : 0;
  if (gems && mineFor_ < kMinePatience) {
    // A person wants the gems: it holds beside the rock until the tool has broken them all out.
    const double d = point_distance(p.x, p.y, gems->x, gems->y);
    heading = point_direction(p.x, p.y, gems->x, gems->y);
    push = std::clamp((d - kMineDist) / kMineDist, 0.0, kReach);
  } else if (!blind) {
    heading = ChooseHeading(w, p);
  }
  const double reach = stick.radius * stick.scale * push;
  w.input.SetMouse(cx + lengthdir_x(reach, heading) * xPx, cy + lengthdir_y(reach, heading) * yPx);
}

void RunTally::Count(World& w) {
  const Game* g = w.single<Game>();
  if (!g) return;
  const bool over = g->State("over");
  if (over && !over_) runsEnded++;
  over_ = over;
  if (g->obstacleBlocks > blocks_) blocksPlaced += g->obstacleBlocks - blocks_;
  blocks_ = g->obstacleBlocks;
}
