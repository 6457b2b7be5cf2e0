/*
 * Fills a shared table of particle types and emits from it into three particle systems, all owned
 * by the Particles singleton. An emitter looks up the type and the layer, writes its direction
 * into the type, and emits with the world's random generator. Because the types are shared, a
 * direction set by one call stays for later calls on that slot. Particles advances the systems at
 * the end of the step, and three ParticleLayer instances draw them at their own depths. Without
 * the singleton, emitting, drawing and clearing do nothing.
 */
#include "gameplay/effects/particles.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math.h"
#include "engine/to_int.h"
#include "engine/world.h"
#include "foundation/files.h"

namespace {

// One row of the type table. Sizes are sprite scales, speeds world units a frame, angles degrees,
// lives frames; the change values are added every frame.
struct TypeRow {
  int slot;
  const char* sprite;
  bool randomFrame;
  double sizeMin, sizeMax, sizeIncr;
  double speedMin, speedMax, speedIncr;
  double orientIncr, orientWiggle;
  bool orientRelative;
  double dirMin, dirMax, dirWiggle;  // the emitters overwrite these on most types
  int lifeMin, lifeMax;
  int color;
  BlendMode blend;  // sparks, glows and streaks add light; smoke, dust and debris cover
};

constexpr int D = kPartDefaultLife;
constexpr BlendMode Add = BlendMode::Add, Cover = BlendMode::Normal;

// Rows are filled in by position, so a field added to TypeRow needs its value at the same place in
// each row. The order of the rows is free, since each names its slot. Slot 6 has no row because
// ParticleType sends it to slot 0.
constexpr TypeRow kTypes[] = {
    {PART_SPARK, "sprite_part_spark", false, 0.3, 0.5, -0.01, 6, 9, -0.2, 0, 10, false, 0, 0, 0, D, D,
     c_white, Add},
    {PART_SPARK_SMALL, "sprite_part_spark", false, 0.2, 0.3, -0.007, 10, 12, -0.4, 0, 10, false, 0, 0, 0, D,
     D, c_white, Add},
    {PART_THRUSTER, "sprite_part_spark", false, 0.1, 0.3, -0.007, 4, 12, -0.4, 0, 10, false, 0, 0, 0, D, D,
     c_white, Add},
    {PART_JET_SMOKE, "sprite_part_smoke", false, 0.5, 0.6, -0.02, 4, 6, -0.15, 0, 5, false, 260, 280, 10, 40,
     50, c_white, Cover},
    {PART_JET_FLAME, "sprite_part_smoke", false, 0.7, 0.8, -0.02, 4, 6, -0.15, 0, 5, false, 260, 280, 10, 40,
     50, 3618760, Add},
    {PART_JET_CORE, "sprite_part_smoke", false, 0.4, 0.5, -0.02, 4, 6, -0.15, 0, 5, false, 260, 280, 10, 40,
     50, 52479, Add},
    {PART_SMOKE, "sprite_part_smoke", false, 0.5, 0.6, -0.02, 4, 6, -0.15, 0, 5, false, 260, 280, 10, 40, 50,
     c_white, Cover},
    {PART_METEOR_SMOKE, "sprite_part_meteor_smoke", false, 0.5, 0.6, -0.015, 4, 6, -0.15, 0, 5, false, 260,
     280, 10, 50, 60, c_white, Cover},
    {PART_GEM, "sprite_part_gem", false, 0.6, 0.9, -0.02, 6, 9, -0.1, 2, 10, false, 0, 360, 0, D, D, c_white,
     Add},
    {PART_DEBRIS, "sprite_part_debris", false, 0.7, 0.9, -0.02, 3, 5, -0.005, 2, 10, false, 0, 360, 0, D, D,
     c_white, Cover},
    {PART_BEE_BITS, "sprite_part_bee_bits", true, 0.8, 1, -0.002, 3, 4, -0.05, 5, 0, false, 0, 0, 0, D, D,
     c_white, Cover},
    {PART_DUST, "sprite_part_dust", false, 0.4, 0.6, -0.02, 2, 4, -0.1, 0, 5, false, 0, 0, 0, 50, 60, c_white,
     Cover},
    {PART_STREAK, "sprite_part_streak", false, 0.7, 0.7, -0.01, 6, 6, -0.2, 0, 0, true, 0, 0, 0, 15, 15,
     c_white, Add},
};

Particles* Singleton() { return world().single<Particles>(); }

// The layer's particle system, looked up once for a fan or a ring of particles; none without the
// particles singleton.
ParticleSystem* LayerOf(PartLayer layer) {
  Particles* p = Singleton();
  return p ? &p->layer(layer) : nullptr;
}

void EmitAt(PartLayer layer, const PartType& type, double x, double y) {
  if (ParticleSystem* sys = LayerOf(layer)) sys->Emit(type, x, y, world().random);
}

}  // namespace

void Particles::Create() {
  for (const TypeRow& r : kTypes) {
    PartType& t = types[size_t(r.slot)];
    // Starts from the defaults, so nothing an emitter wrote into the type earlier survives a
    // second Create.
    t = PartType{};
    t.sprite = sprite_find(r.sprite);
    t.randomFrame = r.randomFrame;
    t.sizeMin = r.sizeMin, t.sizeMax = r.sizeMax, t.sizeIncr = r.sizeIncr;
    t.speedMin = r.speedMin, t.speedMax = r.speedMax, t.speedIncr = r.speedIncr;
    // Streaks point along their motion; the others start at any angle.
    t.orientMin = 0, t.orientMax = r.orientRelative ? 0 : 360;
    t.orientIncr = r.orientIncr, t.orientWiggle = r.orientWiggle, t.orientRelative = r.orientRelative;
    t.direction(r.dirMin, r.dirMax, 0, r.dirWiggle);
    t.lifeMin = r.lifeMin, t.lifeMax = r.lifeMax;
    t.color = r.color;
    t.blend = r.blend;
  }
  // An instance draws at one depth, so each system gets a drawing instance of its own; the
  // particles themselves stay in the singleton.
  const struct {
    PartLayer layer;
    double depth;
  } layers[] = {{PartLayer::front, -999999}, {PartLayer::back, 2}, {PartLayer::backTop, 1}};
  for (const auto& l : layers) {
    if (auto* inst = world().create<ParticleLayer>(0, 0)) {
      inst->layer = l.layer;
      inst->depth = l.depth;
      inst->drawLate = true;
    }
  }
}

void Particles::EndStep() {
  front.Update();
  back.Update();
  backTop.Update();
}

ParticleSystem& Particles::layer(PartLayer l) {
  switch (l) {
    case PartLayer::back:
      return back;
    case PartLayer::backTop:
      return backTop;
    case PartLayer::front:
      break;
  }
  // The front case breaks out to here, so a value outside the enum also gets the front layer.
  return front;
}

void ParticleLayer::Draw() {
  if (Particles* p = Singleton()) p->layer(layer).Draw(world().draw, world().sprites);
}

PartType* ParticleType(int slot) {
  Particles* p = Singleton();
  if (!p) return nullptr;
  if (slot < 0 || slot >= kPartSlots) {
    Log("Particle type " + std::to_string(slot) + " does not exist; nothing is emitted");
    return nullptr;
  }
  // Slot 6 returns slot 0's own entry, not a copy: a direction set through 6 changes the sparks of
  // slot 0 as well.
  return &p->types[size_t(slot == 6 ? PART_SPARK : slot)];
}

void Part(int slot) {
  // With no instance running, the particle appears at (0, 0).
  const Instance* self = world().current();
  Part(slot, self ? self->x : 0, self ? self->y : 0);
}

void Part(int slot, double x, double y, PartLayer layer) {
  if (PartType* t = ParticleType(slot)) EmitAt(layer, *t, x, y);
}

void PartInDirRange(int slot, double x, double y, PartLayer layer, double dir, double range, double wiggle) {
  PartType* t = ParticleType(slot);
  if (!t) return;
  // The range is a half-width: dir 90 with range 15 gives 75 to 105. It stays in the type, so a
  // later Part on this slot uses it too.
  t->direction(dir - range, dir + range, 0, wiggle);
  EmitAt(layer, *t, x, y);
}

void PartCircle(PartLayer layer, double x, double y, int slot, int count, double radius,
                std::optional<double> start, double increment, double wiggle, double offset) {
  PartType* t = ParticleType(slot);
  ParticleSystem* sys = LayerOf(layer);
  // Leaves before the division by count and before the type's direction is touched.
  if (!t || !sys || count <= 0) return;
  Random& rng = world().random;
  // A count of 5 gives a gap of 72, so a ring starting at 10 has its particles at 10, 82, 154, 226
  // and 298.
  const double gap = 360.0 / count;
  double a = start ? *start : rng.irandom(360);
  // Each particle flies along its own angle; the type keeps the last one's, as when set for each.
  t->direction(a + offset, a + offset, increment, wiggle);
  // Made after the direction is set, so that it is built from a type holding this ring's increment
  // and wiggle; each Emit then passes its own angle.
  const ParticleBirth birth(*t);
  double last = a;
  for (int i = 0; i < count; i++) {
    // The offset turns only the flight, not the place on the ring: with 90, the particles leave
    // along the ring instead of straight outward.
    const double d = a + offset;
    if (radius != 0) {
      sys->Emit(birth, x + lengthdir_x(radius, a), y + lengthdir_y(radius, a), d, d, rng);
    } else {
      sys->Emit(birth, x, y, d, d, rng);
    }
    last = a;
    a += gap;
  }
  t->direction(last + offset, last + offset, increment, wiggle);
}

void PartRange(PartLayer layer, double x, double y, int slot, double dir, double spread, int count,
               double offset, double wiggle, bool randomOffset) {
  PartType* t = ParticleType(slot);
  ParticleSystem* sys = LayerOf(layer);
  if (!t || !sys || count <= 0) return;
  Random& rng = world().random;
  // A fan of one has no gap to divide by: its particle flies at the fan's middle.
  const double gap = count > 1 ? spread / (count - 1) : 0;
  // For dir 90, spread 60 and count 4 the gap is 20, and the particles fly at 60, 80, 100 and 120.
  double a = count > 1 ? dir - spread / 2 : dir;
  // Each particle flies along its own angle; the type keeps the last one's, as when set for each.
  t->direction(a, a, 0, wiggle);
  const ParticleBirth birth(*t);
  double last = a;
  for (int i = 0; i < count; i++) {
    if (offset != 0) {
      // The upper end is rounded down, so an offset of 7.5 draws a whole distance from 0 to 7.
      const double d = randomOffset ? rng.irandom(to_int(std::floor(offset))) : offset;
      sys->Emit(birth, x + lengthdir_x(d, a), y + lengthdir_y(d, a), a, a, rng);
    } else {
      sys->Emit(birth, x, y, a, a, rng);
    }
    last = a;
    a += gap;
  }
  t->direction(last, last, 0, wiggle);
}

// Removes the particles only; the types keep the directions last written to them.
void PartClearAll() {
  if (Particles* p = Singleton()) {
    p->front.Clear();
    p->back.Clear();
    p->backTop.Clear();
  }
}
