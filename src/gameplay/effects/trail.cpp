#include "gameplay/effects/trail.h"

#include <algorithm>

#include <cmath>

#include "engine/math.h"
#include "engine/to_int.h"
#include "engine/world.h"
#include "gameplay/player/held_items.h"

void WeaponTrail::EndStep() {
  if (const Weapon* tool = world().get<Weapon>(track)) {
    x = tool->tipx;
    y = tool->tipy;
  } else {
    expire -= 1;
    if (expire <= 0) {
      world().destroy(this);
      return;
    }
  }
  auto& pts = ArrayTrail;
  if (pts.empty()) pts.push_back({});
  pts[0].x = x, pts[0].y = y;
  pts[0].distance = pts.size() >= 2 ? point_distance(x, y, pts[1].x, pts[1].y) + pts[1].distance : 0;
}

int TrailMaxPoints(double spd) {
  constexpr int kFrames = 6;
  if (!(spd > 0)) return kFrames;
  // Below a hundredth of normal speed the ribbon would only grow without showing more.
  return to_int(std::ceil(kFrames / std::max(spd, 0.01)));
}

void draw_trail(WeaponTrail& trail, double x, double y, int length, double width, int colour, int sprite,
                bool slim, double alpha, bool frozen) {
  auto& pts = trail.ArrayTrail;
  if (pts.empty()) pts.push_back({});
  pts[0].x = x, pts[0].y = y;
  pts[0].distance = pts.size() >= 2 ? point_distance(x, y, pts[1].x, pts[1].y) + pts[1].distance : 0;

  const int n = int(pts.size());
  const int m = std::min(n - 1, length);
  if (m >= 2) {
    std::vector<Vertex> strip;
    strip.reserve(size_t(m) * 2);
    auto moved = [&](int i) {
      return pts[size_t(i)].x != pts[size_t(i) + 1].x || pts[size_t(i)].y != pts[size_t(i) + 1].y;
    };
    auto heading = [&](int i) {
      return point_direction(pts[size_t(i)].x, pts[size_t(i)].y, pts[size_t(i) + 1].x, pts[size_t(i) + 1].y);
    };
    // A point that has not moved keeps the last direction, so the ribbon does not twist; points at the
    // head that have not moved take the first real segment's direction for the same reason.
    double dir = 0;
    for (int i = 0; i < m; i++) {
      if (moved(i)) {
        dir = heading(i);
        break;
      }
    }
    const double narrowing = slim ? 1 : 0;
    for (int i = 0; i < m; i++) {
      const TrailPoint& p = pts[size_t(i)];
      if (moved(i)) dir = heading(i);
      const double half = width / 2 - double(i + 1) / m * width / 2 * narrowing;
      const float a = float(std::min(1.0, (m - i) / (m / 2.0) * alpha));
      // A ribbon of no width would divide its texture by zero; it has nothing to show anyway.
      const float u = width != 0 ? float(p.distance / width) : 0.0f;
      strip.push_back({float(p.x + lengthdir_x(half, dir + 90)), float(p.y + lengthdir_y(half, dir + 90)),
                       colour, a, u, 0});
      strip.push_back({float(p.x + lengthdir_x(half, dir - 90)), float(p.y + lengthdir_y(half, dir - 90)),
                       colour, a, u, 1});
    }
    world().draw.Triangles(strip, sprite, 0, true);
  }

  if (!frozen) {
    const int last = std::min(n, std::max(0, length));
    if (last >= n && last >= 1) pts.emplace_back();
    for (int i = last; i >= 1; i--) pts[size_t(i)] = pts[size_t(i) - 1];
  }
}
