#include "gameplay/world/projectile.h"

#include <algorithm>
#include <cmath>

#include "engine/draw.h"
#include "engine/math.h"
#include "engine/sprites.h"
#include "engine/world.h"
#include "foundation/easing.h"
#include "foundation/files.h"
#include "foundation/mixer.h"
#include "foundation/sounds.h"
#include "gameplay/effects/explosion.h"
#include "gameplay/effects/particles.h"
#include "gameplay/items/item_records.h"
#include "gameplay/items/properties.h"
#include "gameplay/run/game.h"
#include "gameplay/player/player.h"
#include "gameplay/world/knockback.h"

namespace {

constexpr double kShotDepth = -9999;
// The side walls: a shot within this of either side has met it, and a bounce puts it back this far in.
constexpr double kWallReach = 10, kWallBackIn = 5;
constexpr double kDustBeyond = 50;      // dust this far past the shot, toward the wall
constexpr double kSmokeBehind = 80;     // a rocket's smoke puffs this far behind it
constexpr double kEndFlashLife = 3;     // frames

// Dust thrown into the field from a wall: from the left wall it flies right (0), from the right left.
void WallDust(double x, double y, bool leftSide) {
  PartRange(PartLayer::front, x, y, PART_DUST, leftSide ? 0 : 180, 80, 5 + world().random.irandom(2), 30, 10,
            true);
}

double PlayfieldWidth() {
  const Game* g = world().single<Game>();
  return g ? g->width : 1200;
}

}  // namespace

void Projectile::Create() {
  Object::Create();
  PropSet(this, PROP_DAMAGE, 1, false);
  isProjectile = true;
  scale = 1;
  scaleBumpDecay = 0.1;
  keepInBounds = false;
  kbPower = 10;
  range = 1024;  // travel left, px of its own move
  canBeKnocked = false;
  editable = false;
  depth = kShotDepth;  // over everything
  visible = false;     // until its first end step
}

void Projectile::Destroy() {
  Object::Destroy();
  if (ID == "projGass") {
    CreateGasCloud(x, y);
  } else if (ID == "projRock") {
    Sound(sound_rock_break, 0, 0.2);
    PartCircle(PartLayer::back, x, y, PART_DEBRIS, 4, 20);
    PartCircle(PartLayer::back, x, y, PART_SMOKE, 5, 10);
    WallDust(x, y, onLeftSide);
  } else if (ID == "rocket") {
    Boom(x, y);
  } else {
    ProjectileFlashAt(x, y, sprite_find("sprite_white_64"), kEndFlashLife, this);
  }
}

void Projectile::EndStep() {
  if (isPaused) return;
  if (depthSwitch > 0) {
    depthSwitch -= 1;
    if (depthSwitch == 0) depth = kShotDepth;
  }
  visible = true;
  if (angleSpd == 0) {
    angle = direction;
  } else {
    angle += angleSpd;  // per frame; the world-object step adds it again by the time scale
  }

  Object::EndStep();
  if (!alive() || customStep) return;  // a shot removed by its countdown flies no further

  if (!isHoming && homingIn > 0) homingIn -= 1;
  if (!isHoming && homingIn <= 0) isHoming = true;
  // Kept at the top speed rather than a step past it.
  if (spdMax != 0 && spd < spdMax) spd = std::min(spd + accel, spdMax);
  const double s = GameSpd();
  if (isHoming && world().exists(target)) {
    // Whatever was set as its target, a homing shot flies at the player.
    if (const Object* player = PlayerGet())
      direction = ReachAngle(direction, point_direction(x, y, player->x, player->y), turnSpd * s);
  }

  const double step = spd * s;
  x += lengthdir_x(step, direction);
  y += lengthdir_y(step, direction);
  range -= step;
  if (range <= 0) {
    world().destroy(this);
    return;
  }

  const double width = PlayfieldWidth();
  if (ignoreWallFor <= 0 && (x > width - kWallReach || x < kWallReach)) {
    if (bounces < bouncesMax) {
      ignoreWallFor = 3;
      bounces += 1;
      spd *= wallBounciness;
      x = clampd(x, kWallBackIn, width - kWallBackIn);
      direction = 180 - direction;
      WallDust(onLeftSide ? x - kDustBeyond : x + kDustBeyond, y, onLeftSide);
    } else {
      world().destroy(this);
      return;
    }
  }

  if (hasTrail && std::fmod(lifeStep, 2) == 0)
    Part(PART_JET_SMOKE, x - lengthdir_x(kSmokeBehind, direction), y - lengthdir_y(kSmokeBehind, direction),
         PartLayer::back);
  if (ignoreWallFor > 0) ignoreWallFor -= 1;
}

void Projectile::Draw() {
  const double drawn = scale * size;  // size: 1.1 for the shots of a first-shot bonus
  draw_sprite_ext(sprite_index, image_index, x, y, drawn, drawn, angle + angleFix, image_blend, image_alpha);
  if (!active) world().draw.Circle(x, y, 20, draw_get_colour(), draw_get_alpha(), false);
}

void ProjectileFlash::EndStep() {
  scale = Reach(scale, scaleTarget, scaleInc * GameSpd());
  if (life > 0) {
    life -= 1;
    if (life <= 0) world().destroy(this);
  }
  image_xscale = image_yscale = scale;
}

void ProjectileFlash::Draw() {
  // Drawn about its middle, whatever the sprite's own origin, so it sits on the point it marks.
  const double w = sprite_get_width(sprite_index), h = sprite_get_height(sprite_index);
  const double ox = (w / 2 - sprite_get_xoffset(sprite_index)) * scale;
  const double oy = (h / 2 - sprite_get_yoffset(sprite_index)) * scale;
  const double cx = lengthdir_x(ox, image_angle) + lengthdir_x(oy, image_angle - 90);
  const double cy = lengthdir_y(ox, image_angle) + lengthdir_y(oy, image_angle - 90);
  draw_sprite_ext(sprite_index, 0, x - cx, y - cy, scale, scale, image_angle, image_blend, image_alpha);
}

ProjectileFlash* ProjectileFlashAt(double x, double y, int sprite, double life, const Instance* inFrontOf) {
  ProjectileFlash* f = world().create<ProjectileFlash>(x, y);
  if (!f) return nullptr;
  f->sprite_index = sprite;
  f->life = life;
  if (inFrontOf) f->depth = inFrontOf->depth - 1;
  f->image_angle = 45;  // a square shows as a diamond spark
  return f;
}

Projectile* SpawnProjectile(double x, double y, const std::shared_ptr<ProjectileData>& record,
                            double direction, const ShotOwner& owner, Handle depthSource,
                            std::optional<double> damage) {
  if (!record) {
    Log("SpawnProjectile: no projectile record");
    return nullptr;
  }
  Projectile* p = world().createAs<Projectile>(x, y, record->obj);
  if (!p) {
    Log("SpawnProjectile: " + record->ID + " names \"" + record->obj + "\", which is no projectile");
    return nullptr;
  }
  p->ID = record->ID;
  p->sprite_index = sprite_find(record->sprite);
  p->direction = direction;
  p->owner = owner.instance;
  p->ownerFamily = owner.family;
  p->spd = record->speed;
  p->scale = record->scale;
  p->angleFix = record->angle;
  p->range = record->range;
  p->ignoreFor = 5;

  const Object* from = world().get<Object>(owner.instance);
  PropSet(p, PROP_DAMAGE, damage ? *damage : from ? Prop(from, PROP_DAMAGE) : 1, false);
  if (const Instance* d = world().get(depthSource)) p->depth = d->depth + 1;  // just behind it
  if (from && from->isPlayer) {
    p->spd += PlayerBuffValue(from, BUFF_SHOT_SPEED);
    if (const double v = PlayerBuffValue(from, BUFF_RANGE); v != 0) {
      Log("range before: " + LogText(p->range));
      p->range *= 1 + v / 100;
      Log("range after: " + LogText(p->range));
    }
  }
  ProjectileSetup(*p);
  if (!owner.family.empty()) {
    IgnoreFamily(*p, owner.family);
  } else if (from) {
    p->ignores.emplace_back(owner.instance);
  }
  p->ignores.emplace_back(std::string("Projectile"));
  return p;
}

void IgnoreFamily(Object& obj, const std::string& family) {
  const KindInfo* f = world().kinds.find(family);
  if (!f) return;
  for (const auto& k : world().kinds.all())
    if (k->isA(*f)) IgnoreCollision(obj, k->name);
}

void ProjectileSetTarget(Projectile& proj, Handle target) { proj.target = target; }

void ProjectileSetup(Projectile& p) {
  if (p.ID == "rocket") {
    p.isExplosive = true;
    p.hasTrail = true;
    p.turnSpd = 1.5;
    p.spd = 1.5;
    p.spdMax = 5;
    p.homingIn = 25;
    p.range = 1500;
  } else if (p.ID == "projRock") {
    p.bouncesMax = 1;
    p.angleSpd = 3;
  } else if (p.ID == "projStatic") {
    p.customStep = true;
    p.destroyOnHit = false;
  }
}
