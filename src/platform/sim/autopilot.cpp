#include "platform/sim/autopilot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/collision.h"
#include "engine/math.h"
#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/easing.h"
#include "foundation/thumbstick.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/run/time_scale.h"
#include "interface/phone_interface.h"

namespace {

constexpr int kStartDelay = 90;     // frames between runs before the next one starts, like a person reading
constexpr int kTapEvery = 45;       // frames between taps on the title pages
constexpr double kReach = 1.25;     // how far past the rim the finger goes, so the stick is fully deflected
constexpr double kLook = 720;       // world units the autopilot looks along each heading
constexpr double kMarch = 24;       // step along a heading
constexpr double kBody = 80;        // room the character needs around it from a solid
constexpr double kDangerRoom = 120; // and from a danger
constexpr double kWallRoom = 70;    // and from the shaft's sides
constexpr double kNear = 900;       // objects farther than this from the player are not looked at
constexpr int kHeadings = 36;

// What lies ahead, as the boxes the character must keep out of (already grown by the room it needs).
struct Box {
  double left, top, right, bottom;
  bool contains(double x, double y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

std::vector<Box> Obstacles(World& w, const Player& p) {
  std::vector<Box> out;
  const Handle self = p.handle();
  w.with<Object>([&](Object& o) {
    if (&o == &p || o.owner == self || !o.active || o.isPickup || o.isPlayer) return;
    if (!o.isSolid && !o.isDanger) return;
    if (point_distance(p.x, p.y, o.x, o.y) > kNear) return;
    const Mask m = InstanceMask(o);
    if (m.empty()) return;
    const double room = o.isDanger ? kDangerRoom : kBody;
    out.push_back({m.left - room, m.top - room, m.right + room, m.bottom + room});
  });
  return out;
}

// How far the character can fly along `heading` before it meets something or a side of the shaft.
double Clearance(const Player& p, const std::vector<Box>& boxes, double heading) {
  const double dx = lengthdir_x(1, heading), dy = lengthdir_y(1, heading);
  for (double d = kMarch; d <= kLook; d += kMarch) {
    const double x = p.x + dx * d, y = p.y + dy * d;
    if (x < p.gbLeft + kWallRoom || x > p.gbRight - kWallRoom) return d - kMarch;
    for (const Box& b : boxes)
      if (b.contains(x, y)) return d - kMarch;
  }
  return kLook;
}

// The centre of the widest stretch of the shaft that nothing blocks in the band above the player, or the
// player's own x when every stretch is blocked.
double WidestGapAbove(const Player& p, const std::vector<Box>& boxes) {
  const double bandTop = p.y - kLook, bandBottom = p.y - 150;
  std::vector<std::pair<double, double>> blocked;
  for (const Box& b : boxes)
    if (b.bottom >= bandTop && b.top <= bandBottom) blocked.push_back({b.left, b.right});
  std::sort(blocked.begin(), blocked.end());
  double bestWidth = 0, best = p.x;
  double from = p.gbLeft + kWallRoom;
  const double end = p.gbRight - kWallRoom;
  auto consider = [&](double a, double b) {
    if (b - a > bestWidth) bestWidth = b - a, best = (a + b) / 2;
  };
  for (const auto& [l, r] : blocked) {
    if (l > from) consider(from, std::min(l, end));
    from = std::max(from, r);
  }
  if (end > from) consider(from, end);
  return best;
}

}  // namespace

double Autopilot::ChooseHeading(World& w, const Player& p, double previous) {
  const std::vector<Box> boxes = Obstacles(w, p);
  const double gapDir = point_direction(p.x, p.y, WidestGapAbove(p, boxes), p.y - kLook);
  double best = previous, bestScore = -1e9;
  for (int i = 0; i < kHeadings; i++) {
    const double h = 360.0 * i / kHeadings;
    // Open flight first; then up the shaft, toward the gap, and without swinging about.
    const double score = Clearance(p, boxes, h) / kLook + 0.6 * eng::dsin(h) +
                         0.5 * eng::dcos(angle_difference(h, gapDir)) + 0.2 * eng::dcos(angle_difference(h, previous));
    if (score > bestScore) bestScore = score, best = h;
  }
  return best;
}

void Autopilot::Apply(World& w) {
  Game* g = w.single<Game>();
  if (!g) return;
  if (!GameIsRunning()) {
    Release(w);
    if (g->State("waiting") || g->State("over")) BetweenRuns(w);
    return;
  }
  idle_ = 0;
  const Player* p = w.first<Player>();
  const Thumbstick* stick = w.first<Thumbstick>();
  if (!p || p->dead || p->isDummy || !stick || !stick->active || stick->hide) {
    Release(w);
    return;
  }
  Steer(w, *stick, *p);
}

void Autopilot::Release(World& w) {
  if (!held_) return;
  w.input.SetButton(0, false);
  held_ = false;
}

void Autopilot::BetweenRuns(World& w) {
  idle_++;
  if (w.count<PhoneInterface>() > 0) {
    // A tap on the page, as a person turns the pages; the finger lifts on the next frame.
    if (idle_ % kTapEvery == 0) {
      w.input.SetMouse(w.windowWidth * 0.5, w.windowHeight * 0.75);
      w.input.SetButton(0, true);
      held_ = true;
    }
    return;
  }
  if (idle_ < kStartDelay) return;
  idle_ = 0;
  // Scaffold: what the last title page does to start a run, until the issue "The phone-styled title pages:
  // screen container, page flow, pages and character cards" brings the pages.
  if (Camera* cam = w.single<Camera>()) {
    cam->useLerp = false;
    cam->focusTracked = false;
    cam->alarm[1] = 60;  // the thumbstick comes with it
  }
  CameraPan(0, 0, 1, true);
  GameSlowDown(0.5, 120);
  GameRestart();
  GameStateSet("running");
}

void Autopilot::Steer(World& w, const Thumbstick& stick, const Player& p) {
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
  heading_ = ChooseHeading(w, p, heading_);
  const double reach = stick.radius * stick.scale * kReach;
  w.input.SetMouse(cx + lengthdir_x(reach, heading_) * xPx, cy + lengthdir_y(reach, heading_) * yPx);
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
