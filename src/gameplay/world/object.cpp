#include "gameplay/world/object.h"

#include <cmath>

#include "engine/math.h"
#include "engine/world.h"
#include "foundation/easing.h"
#include "gameplay/effects/flash.h"
#include "gameplay/world/knockback.h"
#include "gameplay/effects/particles.h"
#include "gameplay/collision/play_roster.h"
#include "gameplay/run/game.h"

namespace {

// Side tolerance beyond the playfield edge before an object counts as out, world units.
constexpr double kSideSlack = 40;
// Despawn distance below the view's bottom edge, and the scaled age an object must have first.
constexpr double kDespawnBelow = 3072;
constexpr double kDespawnMinLife = 120;

void CountDown(double& frames) {
  if (frames > 0) frames = std::max(0.0, frames - 1);
}

void ApplyDrawnScale(Object& o) {
  o.image_xscale = o.scaleFinal * o.dir + o.squish * o.squishScale;
  o.image_yscale = o.scaleFinal - o.squish * o.squishScale;
}

void ApplyDrawnAngle(Object& o, double hookAngle) {
  o.finalAngle = o.angle + o.angleFix + hookAngle + o.roll;
  o.image_angle = o.finalAngle;
}

// Leftward means a heading in (90, 270].
bool HeadsLeft(double direction) {
  double d = std::fmod(direction, 360.0);
  if (d < 0) d += 360.0;
  return d > 90 && d <= 270;
}

}  // namespace

void Object::Create() {
  depth = -5;
  image_speed = 0;
  xTarget = tx = x;
  yTarget = ty = y;
  if (const Game* g = world().single<Game>()) {
    gbLeft = g->left;
    gbRight = g->right;
  }
  StateSetup("none");
  FlashSetup(*this);
  ObjectSyncDrawn(*this);
}

void Object::Destroy() {
  if (hookedTo != noone) {
    hookedTo = noone;
    hookId = 0;
  }
  const Handle self = handle();
  world().with<Object>([self](Object& o) {
    if (o.hookedTo == self) o.hookedTo = noone;  // its hook and hookId stay, so a re-hook can find a host
  });
}

void Object::EndStep() {
  const double s = GameSpd();

  // 1. Hook following: the host's position plus the slot's arm, scaled by the host's own scale.
  double hookAngle = 0;
  Object* host = world().get<Object>(hookedTo);
  if (host && hook && !isSelected && !customHook) {
    const double len = hook->length * (host->scale + host->scaleBump);
    const double a = host->angle + hook->angle;
    x = host->x + lengthdir_x(len, a);
    y = host->y + lengthdir_y(len, a);
    depth = host->depth + hook->depth;
    hookAngle = host->angle + hook->objAngle;
  }

  // 2. Roll and knockback, only while free and not frozen. A host that went without releasing it
  // leaves hookedTo set, so such an object no longer rolls or slides.
  if (hookedTo == noone && freezeFor <= 0) {
    if (rollDist > 0) {
      rollDist -= std::fabs(rollSpeed);
      roll += rollSpeed * s;
    } else {
      rollDist = 0;
      roll = ReachAngleSpd(roll, 0, 5);
    }
    KnockbackUpdate(*this);
    if (!isPlayer) angle += rollSpeed * s;  // rollSpeed is never reset: a rolled object keeps turning
  }

  // 3. Movement record.
  if (x != xprevious || y != yprevious) {
    hasSpeedDir = true;
    speedDir = point_direction(xprevious, yprevious, x, y);
  }

  // 4. Deferred destruction; the rest of the step still runs on the destroyed instance.
  if (destroyIn > 0) {
    destroyIn = std::max(0.0, destroyIn - 1);
    if (destroyIn == 0) world().destroy(this);
  }

  // 5.
  scaleFinal = scale * size + scaleBump;

  // 6. Own motion, spin and the pop's decay.
  if (freezeFor <= 0) {
    angle += angleSpd * s;
    scaleBump = ReachSpd(scaleBump, 0, scaleBumpDecay);
    if (spd != 0) {
      x += lengthdir_x(spd * s, direction);
      y += lengthdir_y(spd * s, direction);
    }
  }

  // 7, 8. The drawn transform.
  ApplyDrawnScale(*this);
  ApplyDrawnAngle(*this, hookAngle);

  // 9. Real-frame counters.
  CountDown(turnDelay);
  CountDown(bounceDelay);
  CountDown(ignoreCol);
  CountDown(ignoreFor);
  CountDown(noControlFor);
  CountDown(freezeFor);

  // 10, 11. Scaled clocks.
  if (god > 0) {
    god -= s;
  } else {
    god = 0;
  }
  stateTime += s;
  lifeTime += s;
  lifeStep += 1;

  // 12. The side it counts as on: the quarter line (x > 300 on the 1200 playfield), not the centre.
  const Game* g = world().single<Game>();
  onRightSide = x > (g ? g->center : 600) * 0.5;
  onLeftSide = !onRightSide;

  // 13, 14.
  ObjectCheckBounds(*this);
  if (!customTargetPoint) {
    xTarget = x;
    yTarget = y;
  }
}

void ObjectDestroy(Object& obj, double frames) {
  obj.active = false;
  obj.destroyIn = frames;
}

void ObjectCheckBounds(Object& o) {
  const ViewRect& v = world().view;
  const double top = v.y, bottom = v.y + v.h;

  if (o.canBeRemoved && !o.despawning && o.lifeTime > kDespawnMinLife && !o.isPlayer &&
      o.y > bottom + kDespawnBelow) {
    o.despawning = true;
    o.destroyIn = 5;
  }

  if (o.keepInBounds && !o.inEdit && o.hookedTo == noone && o.freezeFor == 0) {
    const bool out = o.x - o.radius < o.gbLeft - kSideSlack || o.x + o.radius > o.gbRight + kSideSlack;
    if (out && o.wallBounciness > 0) {
      const bool leftSide = o.onLeftSide;
      o.tx = leftSide ? o.gbLeft - kSideSlack + o.radius + 10 : o.gbRight + kSideSlack - o.radius - 10;
      o.x += (o.tx - o.x) * 0.2;
      if (o.bounceDelay == 0 && o.spd > 0) {
        o.freezeFor = 2;
        if (HeadsLeft(o.direction) == leftSide) o.direction = 180 - o.direction;
        o.kbDir = 180 - o.kbDir;
        o.kbSpd *= o.wallBounciness;
        o.spd *= o.wallBounciness;
        PartRange(PartLayer::front, leftSide ? o.gbLeft - 50 : o.gbRight + 50, o.y, PART_DUST, leftSide ? 0 : 180,
                  80, 5 + world().random.irandom(2), 30, 10, true);
        o.bounceDelay = 10;
      }
    }
  }

  o.isOnScreen = top < o.y && o.y < bottom;
  o.inView = o.isOnScreen;
  o.inGameBox = top - 128 < o.y && o.y < bottom + 128;
  if (o.parked && (o.inView || o.inGameBox)) ObjectBackInPlay(o);
}

void ObjectSyncDrawn(Object& o) {
  o.scaleFinal = o.scale * o.size + o.scaleBump;
  ApplyDrawnScale(o);
  ApplyDrawnAngle(o, 0);
}
