#include "gameplay/collision/solid_contacts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/collision.h"
#include "engine/math.h"
#include "engine/world.h"
#include "foundation/easing.h"
#include "foundation/files.h"
#include "gameplay/collision/collisions.h"
#include "gameplay/collision/hitbox.h"
#include "gameplay/effects/particles.h"
#include "gameplay/enemies/enemies.h"
#include "gameplay/player/faces.h"
#include "gameplay/player/held_items.h"
#include "gameplay/player/player.h"
#include "gameplay/world/damage.h"
#include "gameplay/world/hooks.h"
#include "gameplay/world/knockback.h"
#include "gameplay/world/meteors_mines.h"
#include "gameplay/world/object.h"
#include "gameplay/world/rocks.h"

namespace {

// Weights divide each other here. Every kind has a positive one (the lightest, the smallest rock, is
// 2); a weight below this is taken as this, so a bad one can neither divide by zero nor fling anything.
constexpr double kMinWeight = 1;

}  // namespace

double ContactWeight(const Object& o) { return o.weight > kMinWeight ? o.weight : kMinWeight; }

namespace {


// One cosine and sine for the search and the move.
bool PushOut(Object& obj, const Object& other, const LengthDir& along, double maximum, double step, double share) {
  if (obj.isStatic) return false;
  const double i = FirstFreeAlong(obj, other, along, step, maximum);
  if (i < 0) return false;
  obj.x += along.x(i * share);
  obj.y += along.y(i * share);
  return true;
}

bool PushOut(Object& obj, const Object& other, double dir, double maximum, double step, double share) {
  if (obj.isStatic) return false;
  return PushOut(obj, other, LengthDir(dir), maximum, step, share);
}

// How a solid strikes another, as the two stood and a moved when they met: the direction from a to b,
// the way a's blow pushes, and its force. The direction is measured when first asked for, from where
// they stood then: a solid at rest strikes with no force whichever way the other lies, so a contact that
// goes no further than that never measures it.
class Blow {
 public:
  Blow(const Object& a, const Object& b, double weightRatio)
      : a_(a), b_(b), ax_(a.x), ay_(a.y), bx_(b.x), by_(b.y), direction_(a.direction), spd_(a.spd),
        weightRatio_(weightRatio) {}

  double dirToObj() { return Measure().dirToObj; }
  double forceDir() { return Measure().forceDir; }
  double force() {
    // At rest the force is dirRatio * weightRatio * 0: a zero of the speed's sign wherever the first two
    // are finite. dirRatio is (it lies in [0, 1]) when the heading is finite and the direction between
    // the two a number, which it is unless a difference of their coordinates is NaN.
    const bool quiet = spd_ == 0 && std::isfinite(direction_) && std::isfinite(weightRatio_) &&
                       !std::isnan(bx_ - ax_) && !std::isnan(by_ - ay_);
    return quiet ? spd_ : Measure().force;
  }
  // The direction from a to b now: the measured one while neither has moved since they met.
  double Now() {
    const bool still = SameBits(a_.x, ax_) && SameBits(a_.y, ay_) && SameBits(b_.x, bx_) && SameBits(b_.y, by_);
    return still ? dirToObj() : point_direction(a_.x, a_.y, b_.x, b_.y);
  }

 private:
  struct Measures {
    double dirToObj, forceDir, force;
  };
  const Measures& Measure() {
    if (!measured_) {
      const double dir = point_direction(ax_, ay_, bx_, by_);
      const double forceDir = AngleCloserRatio(dir, direction_, 0.5);
      const double dirRatio = std::max(1 - std::fabs(angle_difference(forceDir, direction_)) / 90, 0.0);
      measures_ = {dir, forceDir, dirRatio * weightRatio_ * spd_};
      measured_ = true;
    }
    return measures_;
  }
  const Object &a_, &b_;
  double ax_, ay_, bx_, by_, direction_, spd_, weightRatio_;
  bool measured_ = false;
  Measures measures_{};
};

void ObjectsCollidedAlong(Object& a, Object& b, double dir);

void PlayerPushes(Player& player, Object& obj, double dirToObj) {
  const double weightRatio = ContactWeight(player) / ContactWeight(obj);
  const double d = angle_difference(dirToObj, player.speedDir);
  const double dirRatio = std::max(1 - std::fabs(d) / 90, 0.0);
  const double forceDir = AngleCloserRatio(dirToObj, player.speedDir, 0.5);
  const double maxPush = 0.7 * player.spdMaxVert;
  const double pushPower = player.speedDist * dirRatio * weightRatio;
  const double pushStr = clampd(0.1 * pushPower, 0, maxPush);
  if (!obj.isStatic) {
    // What it already moves along the push leaves less room for more.
    const double room =
        obj.spd != 0 ? maxPush - obj.spd * (1 - std::fabs(angle_difference(forceDir, obj.direction)) / 180) : maxPush;
    obj.x += lengthdir_x(0.5 * pushPower, forceDir);
    obj.y += lengthdir_y(0.5 * pushPower, forceDir);
    if (room > 0) MotionAdd(obj.spd, obj.direction, forceDir, 0.8 * std::min(pushStr, room));
  }
  player.pushes = obj.handle();
  player.pushExpire = 15;
  player.pushesWeight = obj.weight;
  EmotionSet(player, EYES_STRAIN, MOUTH_DEFAULT, 15);
  PlayerResolveSolidCollision(player, obj, dirToObj);
}

}  // namespace

void SolidCollision(Object& first, Object& second) {
  Object* a = &first;
  Object* b = &second;
  if (b->colPriority > a->colPriority) std::swap(a, b);
  if (a->hookedTo == b->handle() || b->hookedTo == a->handle()) return;
  // Some kinds pass through (a meteor before the centre, a mine off rails, a bee) or meet others on
  // their rail their own way.
  if (a->SolidContactBegins(*b)) return;
  if (ShouldIgnoreCollision(*a, *b)) return;

  a->angleSpd *= 0.8;
  const double weightRatio = ContactWeight(*a) / ContactWeight(*b);
  Blow blow(*a, *b, weightRatio);
  const double force = blow.force();
  a->SolidContactStrikes(*b);

  if (a->spd > 0 && b->hookedTo == noone) {
    const double dirToObj = blow.dirToObj();
    const double forceDir = blow.forceDir();
    if (ContactWeight(*a) >= ContactWeight(*b)) {
      // The heavier one shoves the other along the blow and loses a little, bouncing back a bit.
      const double pushSpd = std::min(force, 0.8 * a->spd);
      a->spd *= std::min(0.99, 0.7 + 0.1 * weightRatio);
      MotionAdd(a->spd, a->direction, BounceOffAngle(a->direction, forceDir), pushSpd / weightRatio);
      if (!b->isStatic) {
        // One cosine and sine of the direction for the knock, its motion and the push off.
        const LengthDir toObj(dirToObj);
        MotionAdd(b->spd, b->direction, forceDir, pushSpd * 0.5);
        b->angleSpd = b->spd * 0.1 * world().random.choose({1, -1});
        b->ignoreCol = 10;
        Kb(*b, dirToObj, toObj, 1, 1);
        PushOut(*b, *a, toObj, kPushOffMaximum, kPushOffStep, kPushOffShare);
      }
      ObjectsCollidedAlong(*a, *b, blow.Now());
      a->ignoreCol = 10;
    } else {
      // The lighter one is pushed off and bounces, at most once in 30 frames.
      ObjectPushOffCollision(*a, *b, dirToObj - 180);
      if (a->bounceDelay == 0) {
        a->direction = BounceOffAngle(a->direction, dirToObj);
        a->spd = std::max(0.1, 0.6 * a->spd);
        a->bounceDelay = 30;
        a->freezeFor = 2;
        a->ignoreCol = 5;
        if (b->spd > 1) a->direction = AngleCloserRatio(a->direction, b->direction, 0.2);
        if (!b->isStatic) {
          MotionAdd(b->spd, b->direction, dirToObj, weightRatio);
          b->angleSpd += 0.2;
        }
        b->ignoreCol = 5;
        ObjectsCollidedAlong(*a, *b, blow.Now());
      }
    }
  }

  b->SolidContactStruck(*a, force);
}

void SolidPlayerCollision(Player& player, Object& obj) {
  Object* head = world().get<Hitbox>(player.hitbox);
  if (!head) return;
  const double dirToObj = point_direction(head->x, head->y, obj.x, obj.y);
  if (obj.isPickup) return;
  if (obj.canBePickedUp && CharHasFreeHands(&player)) {
    EquipById(player, "itemRock");
    obj.despawning = true;  // taken whole: it does not split
    world().destroy(&obj);
    return;
  }
  if (obj.PlayerContact(player)) return;
  PlayerPushes(player, obj, dirToObj);
}

void PlayerResolveSolidCollision(Player& player, Object& obj, double dirToObj) {
  const double side = sign(angle_difference(dirToObj, player.speedDir));
  if (Object* head = world().get<Hitbox>(player.hitbox)) ObjectPushOut(*head, obj, dirToObj - 180);
  if (!obj.isStatic) {
    if (std::fabs(obj.angleSpd) > 0.03 && sign(obj.angleSpd) != side) {
      obj.angleSpd *= 0.9;
    } else if (std::fabs(obj.angleSpd) < 1) {
      obj.angleSpd += 0.03 * side;
    }
  }
  PlayerUpdateByHitbox(player);
}

void PlayerUpdateByHitbox(Player& player) {
  const Object* head = world().get<Hitbox>(player.hitbox);
  if (!head) return;
  const double a = player.finalAngle + player.bodyAngle + 90;
  player.x = head->x - lengthdir_x(player.hDist, a);
  player.y = head->y - lengthdir_y(player.hDist, a);
}

bool ObjectPushOut(Object& obj, const Object& other, double dir, double maximum) {
  return PushOut(obj, other, dir, maximum, 5, 0.15);
}

bool ObjectPushOffCollision(Object& obj, const Object& other, double dir, double maximum, double step,
                            double share) {
  return PushOut(obj, other, dir, maximum, step, share);
}

bool ObjectPushOutFromPoint(Object& obj, Object& other, double px, double py, double dir, double maximum) {
  other.PushesOutFrom(px, py, dir);
  if (obj.isStatic) return false;
  const bool found = PushOut(obj, other, dir, maximum, 5, 0.2);
  if (!found) {
    obj.x += (px - obj.x) * 0.2;
    obj.y += (py - obj.y) * 0.2;
  }
  obj.PushedOutFromPoint();
  return found;
}

namespace {
// A rail turn-around: heading `ahead` turns to `back` (the rail's other way, moveDir -1); any other heading
// turns to `ahead` (moveDir 1).
bool TurnAround(Object& o, double ahead, double back) {
  if (o.turnDelay != 0) return false;
  o.scaleBump = 0.1;
  if (o.direction == ahead) {
    o.direction = back;
    o.moveDir = -1;
  } else {
    o.direction = ahead;
    o.moveDir = 1;
  }
  o.freezeFor = 3;
  o.turnDelay = 10;
  o.x = o.xprevious;
  o.y = o.yprevious;
  return true;
}
}  // namespace

bool MineTurnAround(Object& mine) { return TurnAround(mine, 0, 180); }
bool BotTurnAround(Object& bot) { return TurnAround(bot, 90, 270); }

Vec2 LineGetIntersect(double x1, double y1, double angle1, double x2, double y2, double angle2) {
  // Each line runs from its point to the point 128 further along its angle. Directions that are
  // parallel within rounding count as parallel: their crossing would lie at a meaningless distance.
  const double ax = lengthdir_x(128, angle1), ay = lengthdir_y(128, angle1);
  const double bx = lengthdir_x(128, angle2), by = lengthdir_y(128, angle2);
  const double cross = ax * by - ay * bx;
  if (std::fabs(cross) <= 1e-9 * 128 * 128) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, nan};
  }
  const double t = ((x2 - x1) * by - (y2 - y1) * bx) / cross;
  return {x1 + ax * t, y1 + ay * t};
}

void ObjectsCollided(Object& a, Object& b) { ObjectsCollidedAlong(a, b, point_direction(a.x, a.y, b.x, b.y)); }

namespace {
// Sparks where the two met, each side's own kind of them, fanned about the direction from a to b.
void ObjectsCollidedAlong(Object& a, Object& b, double dir) {
  if (a.colParticles != -1) {
    PartRange(PartLayer::front, a.x + lengthdir_x(a.radius, dir), a.y + lengthdir_y(a.radius, dir), a.colParticles,
              dir, 80, 2 + world().random.irandom(3));
  }
  if (b.colParticles != -1) {
    PartRange(PartLayer::front, b.x + lengthdir_x(b.radius, dir + 180), b.y + lengthdir_y(b.radius, dir + 180),
              b.colParticles, dir + 180, 80, 2 + world().random.irandom(3));
  }
}
}  // namespace
