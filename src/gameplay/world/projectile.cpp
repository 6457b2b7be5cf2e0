#include "gameplay/world/projectile.h"

#include "engine/draw.h"
#include "engine/world.h"
#include "foundation/files.h"
#include "gameplay/items/item_records.h"
#include "gameplay/items/properties.h"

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
  depth = -9999;    // over everything
  visible = false;  // until its first end step
}

void Projectile::EndStep() {
  // Scaffold: the flight (depth switch, facing, its own move, homing, side walls, smoke, the effects of its
  // end) comes with the weapons issue (guns, melee tools, projectile flight); until then it shows and moves
  // as a world object.
  visible = true;
  Object::EndStep();
}

void Projectile::Draw() {
  draw_sprite_ext(sprite_index, image_index, x, y, scale, scale, angle + angleFix, image_blend, image_alpha);
  if (!active) world().draw.Circle(x, y, 20, draw_get_colour(), draw_get_alpha(), false);
}

Projectile* SpawnProjectile(double x, double y, const std::shared_ptr<ProjectileData>& record,
                            double direction, Handle owner, Handle depthSource,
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
  p->owner = owner;
  p->spd = record->speed;
  p->scale = record->scale;
  p->angleFix = record->angle;
  p->range = record->range;
  p->ignoreFor = 5;

  const Object* from = world().get<Object>(owner);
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
  if (from) p->ignores.emplace_back(owner);
  p->ignores.emplace_back(std::string("Projectile"));
  return p;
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
