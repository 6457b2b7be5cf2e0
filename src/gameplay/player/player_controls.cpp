#include "gameplay/player/player_controls.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/collision.h"
#include "engine/math.h"
#include "engine/world.h"
#include "foundation/config.h"
#include "foundation/easing.h"
#include "foundation/keys.h"
#include "foundation/mixer.h"
#include "foundation/thumbstick.h"
#include "editor/editor.h"
#include "gameplay/player/held_items.h"
#include "gameplay/player/player.h"
#include "gameplay/player/track_ball.h"
#include "gameplay/run/game.h"
#include "gameplay/world/damage.h"
#include "gameplay/world/rocks.h"

namespace {

constexpr double kDashSpeed = 7;       // half the top speed: the least a dash frame needs, per axis and moved
constexpr double kKeyStickHold = 5;    // frames the stick ignores its input after a direction-key frame
constexpr double kCoverStep = 80;      // spacing of the cover probe points, from the player's own position
constexpr int kCoverPoints = 5;
constexpr double kCoverHpBonus = 25;

// Where the look-ahead point should stand: ahead along the motion by the tracker's radius times the share of
// top speed actually moved, squeezed across the shaft and stretched along it.
void LeadCamera(Player& p) {
  TrackBall* t = world().get<TrackBall>(p.tracker);
  if (!t) return;
  const double len = p.spdMax > 0 ? t->radius * p.realSpdDist / p.spdMax : 0;
  t->tx = p.x + lengthdir_x(len, p.speedDir) * 0.5;
  t->ty = p.y + lengthdir_y(len, p.speedDir) * 1.1;
}

// The pose targets from the velocity; while pushing a solid they hold and the push runs out instead.
void PoseTargets(Player& p) {
  if (p.pushes != noone) {
    if (p.pushExpire > 0) p.pushExpire -= 1;
    if (p.pushExpire <= 0) p.pushes = noone;
    return;
  }
  const double xr = p.spdMax != 0 ? p.xSpd / p.spdMax : 0;
  const double yr = p.spdMaxVert != 0 ? p.ySpd / p.spdMaxVert : 0;
  p.headAngleTarget = 15 * xr;
  p.bodyAngleTarget = -15 * xr;
  p.angleTarget = -10 * xr;
  if (p.xSpd == 0 && p.ySpd == 0) p.legAngleTarget = 0;
  if (world().exists(p.target)) {
    p.headAngleTarget = p.dir == 1 ? p.lookDir : p.lookDir - 180;
  } else if (p.ySpd > 0) {
    p.bodyAngleTarget = 30 * yr * p.dir;
    p.angleTarget = 10 * yr * p.dir;
    p.headAngleTarget = -60 * yr * p.dir;
    p.legAngleTarget = 55 * p.dir;
  } else if (p.ySpd < 0) {
    p.legAngleTarget = -15 * p.dir;
    p.headAngleTarget = -15 * yr * p.dir;
  }
}

}  // namespace

void PlayerControls(Player& p, std::string_view scheme, int device) {
  // 1, 2.
  const double up = InputKeyCheck(vk_up, scheme, device), down = InputKeyCheck(vk_down, scheme, device);
  const double left = InputKeyCheck(vk_left, scheme, device), right = InputKeyCheck(vk_right, scheme, device);
  if (p.isDummy) return;

  // 3, 4. Without a target the character turns toward where it is going.
  p.lookDir = p.moveDir;
  if (!PlayerUpdateTarget(p)) {
    if (p.txSpd != 0 && p.timeSinceDir > 60) p.nextDir = sign(p.txSpd);
    p.lookDir = p.dir == 1 ? 0 : 180;
  }

  // 5. Knockback: the velocity is kept for afterwards.
  if (p.noControlFor > 0) return;

  // 6. A key frame holds the stick at its last deflection.
  const double vert = p.dead ? 0 : down - up, hor = p.dead ? 0 : right - left;
  if (vert != 0 || hor != 0) world().with<Thumbstick>([](Thumbstick& t) { t.ignoreFor = int(kKeyStickHold); });

  // 7, 8. Keys alone give a target of accel; they never lift it past the boosted top speed.
  p.jetBoost = Reach(p.jetBoost, p.jetBoostActive ? p.jetBoostSpeed : 1, 0.025);
  const double xMax = p.spdMax * p.jetBoost, yMax = p.spdMaxVert * p.jetBoost;
  p.txSpd = clampd(xMax * p.xStickRatio + hor * p.accel, -xMax, xMax);
  p.tySpd = clampd(yMax * p.yStickRatio + vert * p.accel, -yMax, yMax);

  // 9. The dash counter: full stick, really moving fast, outside combat and work.
  const bool dashing = (std::fabs(p.xSpd) >= kDashSpeed || std::fabs(p.ySpd) >= kDashSpeed) && p.stickValue >= 1 &&
                       p.realSpdDist >= kDashSpeed && p.State("idle");
  p.timeAtMaxSpeed = dashing ? p.timeAtMaxSpeed + 1 : 0;

  // 10, 11. Pose targets; at a wall the character turns away from it.
  PoseTargets(p);
  if (p.atTheWall != 0) p.nextDir = -p.atTheWall;

  // 12. Pose easing, by the time scale.
  const double wobble = Sin01();
  p.headAngle = ReachAngleSpd(p.headAngle, p.headAngleTarget + wobble * 2, 2);
  p.bodyAngle = ReachSpd(p.bodyAngle, p.bodyAngleTarget, 2);
  p.legAngle = ReachSpd(p.legAngle, p.legAngleTarget + wobble * 5, 5);
  p.angle = ReachAngleSpd(p.angle, p.angleTarget, 0.5);

  // 13, 14. A pushed solid slows the character by its weight, to half at most.
  const double push = p.pushExpire > 0 ? std::max(0.5, 1 - 0.1 * p.pushesWeight) : 1;
  p.xSpd = ReachSpd(p.xSpd, p.txSpd * push, p.accel);
  p.ySpd = ReachSpd(p.ySpd, p.tySpd * push, p.accel);

  // 15, 16. Movement, with a bob of up to 1 a frame.
  p.speedDir = point_direction(0, 0, p.xSpd, p.ySpd);
  p.speedDist = point_distance(0, 0, p.xSpd, p.ySpd);
  const double s = GameSpd();
  p.x += p.xSpd * s;
  p.y += (p.ySpd + p.bodyWiggle * wobble) * s;

  // 17, 18.
  if (p.dead) p.stickValue = 0;
  LeadCamera(p);
}

bool PlayerUpdateTarget(Player& p) {
  Object* t = world().get<Object>(p.target);
  if (!t) return false;
  p.xPoi = t->xTarget;
  p.yPoi = t->yTarget;
  p.dirToTarget = point_direction(p.hx, p.hy, p.xPoi, p.yPoi);
  p.distToTarget = point_distance(p.x, p.y, t->x, t->y);
  p.lookDir = clamp_view_angle(p.dir, p.dirToTarget, 40);
  PlayerCheckCover(p, p.dirToTarget);
  if (p.timeSinceDir > 30) {
    // Straight above or below the head there is no side to face: the facing stays.
    const double side = sign(t->x - p.hx);
    if (p.State("combat")) {
      if (side != 0) p.dir = side;
      p.nextDir = 0;
      // A gun may change sides at once; with no turn request to reset the count, this holds all through combat.
      if (auto* held = world().get<Weapon>(p.weapon)) held->dirChange = 90;
    } else {
      p.nextDir = side;
    }
  }
  return true;
}

bool PlayerCheckCover(Player& p, double direction) {
  p.isInCover = false;
  // The cover is the first rock (in creation order) that holds the nearest probe point any rock holds.
  // Each rock's shape is placed once, when a point first comes within its reach.
  std::array<double, kCoverPoints> px, py;
  for (int i = 0; i < kCoverPoints; i++) {
    px[size_t(i)] = p.x + lengthdir_x(kCoverStep * i, direction);
    py[size_t(i)] = p.y + lengthdir_y(kCoverStep * i, direction);
  }
  Rock* cover = nullptr;
  int nearest = kCoverPoints;  // the nearest point held so far; a later rock must hold a nearer one
  world().with<Rock>([&](Rock& r) {
    if (nearest == 0 || !r.canBeCover) return;
    const double reach = MaskReach(r);
    if (reach < 0) return;
    const Mask* shape = nullptr;
    for (int i = 0; i < nearest; i++) {
      const double dx = px[size_t(i)] - r.x, dy = py[size_t(i)] - r.y;
      if (dx * dx + dy * dy > reach * reach) continue;
      if (!shape) shape = &PlacedMask(r);
      if (MaskContains(*shape, px[size_t(i)], py[size_t(i)])) {
        nearest = i;
        cover = &r;
        return;
      }
    }
  });
  if (!cover) return false;
  ObjectBackInPlay(*cover);  // its fade is the collision pass's
  cover->coverAlpha = Reach(cover->coverAlpha, 0.5, 0.1);
  if (!cover->usedAsCover) {
    if (PlayerHasBuff(&p, BUFF_COVER)) PropChange(cover, PROP_HP, kCoverHpBonus);
    cover->usedAsCover = true;
  }
  p.isInCover = true;
  return true;
}

void GameControls() {
  Input& in = world().input;
  const bool ctrl = in.KeyDown("Left Ctrl") || in.KeyDown("Right Ctrl");
  if (ctrl && in.KeyPressed("E")) StartEditor();
  if (in.KeyPressed("End")) world().with<Player>([](Player& p) { ObjectDamage(p, 100); });
  if (in.KeyPressed("PageUp") || in.KeyPressed("PageDown"))
    world().with<Player>([](Player& p) { EquipById(p, "pickaxe"); });
  if (in.KeyPressed("P")) GamePause();
  if (in.KeyPressed("M")) MusicToggle();
  if (in.KeyPressed("N")) SoundToggle();
}
