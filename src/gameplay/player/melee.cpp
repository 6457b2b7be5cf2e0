#include "gameplay/player/melee.h"

#include <cmath>

#include "engine/math.h"
#include "engine/world.h"
#include "foundation/config.h"
#include "foundation/easing.h"
#include "gameplay/collision/hitbox.h"
#include "gameplay/effects/trail.h"
#include "gameplay/player/character.h"
#include "gameplay/player/faces.h"
#include "gameplay/run/game.h"
#include "gameplay/world/projectile.h"

namespace {

constexpr double kLenStep = 0.6;  // hang distance change a frame
constexpr double kRestLen = 10, kSwingLen = 60;
constexpr double kRestSpd = 8, kWindUpSpd = 10, kRecoverSpd = 5, kRecoverDecel = 1.7;
constexpr double kRestFrames = 10;   // at rest before the wind-up starts
constexpr double kStrikeAfter = 3;   // swing frames before the hitbox strikes
constexpr double kFullTurn = 360;

double ToolSpeed(const Melee& tool) {
  const auto* rec = dynamic_cast<const MeleeData*>(tool.data.get());
  return rec ? rec->speed : 1;
}

}  // namespace

void Melee::Create() {
  Weapon::Create();
  StateSetup(kReady);
  angleSpd = 5;
  lenOffSpd = kLenStep;  // its hang distance eases slower than a hand item's
  kbPower = 30;
  customTargetPoint = true;  // others aim at its tip
  if (Object* tip = world().create<Hitbox>(x, y)) {
    tip->owner = handle();
    hitbox = tip->handle();
  }
}

void Melee::EndStep() {
  Character* holder = world().get<Character>(owner);
  if (!holder) return;
  // 1. A new tool's first frame, and the pause at the end of a wind-up or after a strike.
  if (freezeFor > 0) {
    freezeFor = std::max(0.0, freezeFor - 1);
    return;
  }
  // 2. Without a target the facing and the tip stay as they were.
  if (world().exists(holder->target)) {
    dir = holder->dir;
    tipx = x + lengthdir_x(tipDist, angle);
    tipy = y + lengthdir_y(tipDist, angle);
    xTarget = aimx = tipx;
    yTarget = aimy = tipy;
  }
  // 3.
  if (!Cycle(*holder)) return;
  // 4.
  attacking = attackTime > kStrikeAfter && State(kSwing);
  // 5. Turning; the swept-angle count above takes the full speed whatever the time scale.
  const double s = GameSpd();
  if (freeSwing) {
    pointAngle += angleSpd * s;
  } else {
    pointAngle = ReachAngle(pointAngle, targetAngle, angleSpd * s);
  }
  // 6. Facing left the swing is turned by the target's direction, so it mirrors against a target
  // straight to the left.
  if (dir > 0) {
    angle = 180 - pointAngle + angleBump;
    pinDir = angle;
  } else {
    angle = holder->dirToTarget + 180 + pointAngle + angleBump;
    pinDir = 180 - angle;
  }
  // 7.
  if (Object* tip = world().get<Hitbox>(hitbox)) {
    tip->x = tipx;
    tip->y = tipy;
    tip->depth = depth - 1;
  }
  // 8. Frames, whatever the time scale.
  stateTime += 1;
}

bool Melee::Cycle(Character& holder) {
  const double speed = ToolSpeed(*this);
  const Swing& swing = swings[swingIndex % swings.size()];
  switch (int(state.num())) {
    case kReady:
      pinLen = Reach(pinLen, kRestLen, kLenStep);
      freeSwing = false;
      angleSpd = kRestSpd * angleSpdMod;
      targetAngle = swing.idleAngle + Sin01() * 10;
      if (stateTime > kRestFrames) {
        StateSet(kWindUp);
        EmotionSet(holder, EYES_STRAIN, MOUTH_WINDUP);
      }
      break;
    case kWindUp:
      pinLen = Reach(pinLen, kSwingLen, kLenStep);
      angleSpd = kWindUpSpd * angleSpdMod;
      freeSwing = false;
      targetAngle = swing.windupAngle;
      // The easing lands on the wind-up angle exactly.
      if (pointAngle == targetAngle) {
        freezeFor = 1;
        StateSet(kSwing);
        if (Object* tip = world().get<Hitbox>(hitbox)) WeaponHitboxReset(*tip);
        WeaponCreateTrail(*this);
      }
      break;
    case kSwing: {
      attackTime += 1;
      pinLen = Reach(pinLen, kSwingLen, kLenStep);
      freeSwing = true;
      const double full = baseSpd * speed * swing.attackDir;
      angleSpd = Reach(angleSpd, full, swingAccel * speed * angleSpdMod);
      attackAngle += std::fabs(angleSpd);
      if (angleSpd == full) {
        if (attackAngle > kFullTurn) {
          if (Object* tip = world().get<Hitbox>(hitbox)) WeaponHitboxReset(*tip);
          StateSet(kRecover);
        }
      } else {
        stateTime = 0;  // the swing's time counts from full speed
      }
      break;
    }
    case kRecover:
      attackTime = 0;
      attackAngle = 0;
      pinLen = Reach(pinLen, 0, kLenStep);
      angleSpd = Reach(angleSpd, kRecoverSpd, kRecoverDecel);  // still turning while it slows
      if (angleSpd == kRecoverSpd) {
        WeaponClearTrail(*this);
        swingIndex = (swingIndex + 1) % swings.size();
        StateSet(kReady);
        if (uses > 0) {
          uses -= 1;
          if (uses == 0) {
            // This tool is gone with the equip: nothing of it is touched afterwards.
            EquipById(holder, holder.wpnItem);
            return false;
          }
        }
      }
      break;
  }
  return true;
}

void WeaponCreateTrail(Weapon& item, int colour, double width) {
  item.drawTrail = true;
  auto* trail = world().create<WeaponTrail>(item.x, item.y);
  if (!trail) return;
  trail->slim = true;
  trail->color = colour;
  trail->width = width;
  trail->track = item.handle();
  trail->maxPoints = TrailMaxPoints(GameSpd());
  if (const Instance* holder = world().get(item.owner)) trail->depth = holder->depth + 1;
  item.trail = trail->handle();
}

void WeaponClearTrail(Weapon& item) {
  const Handle self = item.handle();
  world().with<WeaponTrail>([self](WeaponTrail& t) {
    if (t.track == self) world().destroy(&t);
  });
  item.drawTrail = false;
  item.trail = noone;
}

void WeaponHitboxReset(Object& hitbox) {
  hitbox.ignores.clear();
  IgnoreFamily(hitbox, "Player");
  IgnoreFamily(hitbox, "Weapon");
}

void MeleeSwingOnce(Melee& tool) {
  tool.uses = 1;
  tool.angleSpdMod = 2;
  tool.StateSet(Melee::kSwing);
}
