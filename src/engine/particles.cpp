/*
 * Ages, moves and draws one layer of particles. Births copy a prepared prototype into parts_,
 * Update compacts that vector in place, and Draw turns the visible ones into triangles grouped by
 * sprite, frame and blend. Both keep sines and cosines in the particle and work them out again
 * only when the angle changes; the NaN kept at birth equals no angle, so the first use computes
 * them.
 */
#include "engine/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/math.h"
#include "engine/random.h"
#include "engine/sprites.h"

float ParticleSystem::Particle::Wiggle(float amount) const {
  return amount == 0 ? 0.0f : amount * std::sin(phase);
}

ParticleBirth::ParticleBirth(const PartType& t)
    : speed(t.speedMin, t.speedMax),
      size(t.sizeMin, t.sizeMax),
      orient(t.orientMin, t.orientMax),
      wiggles(t.dirWiggle != 0 || t.orientWiggle != 0),
      drawsLife(t.lifeMin != t.lifeMax),
      drawsFrame(t.randomFrame && t.sprite >= 0),
      lifeMin(t.lifeMin),
      lifeMax(t.lifeMax) {
  ParticleSystem::Particle& p = proto;
  p.speedIncr = float(t.speedIncr);
  p.dirIncr = float(t.dirIncr);
  p.dirWiggle = float(t.dirWiggle);
  p.sizeIncr = float(t.sizeIncr);
  p.orientIncr = float(t.orientIncr);
  p.orientWiggle = float(t.orientWiggle);
  p.alpha = float(t.alpha);
  p.life = std::max(1, t.lifeMin);  // drawn instead when the type gives a range
  p.sprite = t.sprite;
  p.color = t.color;
  p.blend = t.blend;
  p.orientRelative = t.orientRelative;
}

void ParticleSystem::Emit(const PartType& t, double x, double y, Random& rng) {
  Emit(ParticleBirth(t), x, y, t.dirMin, t.dirMax, rng);
}

void ParticleSystem::Update() {
  size_t keep = 0;
  for (size_t i = 0; i < parts_.size(); i++) {
    // In place; moved down over the ones that died.
    Particle& p = parts_[i];
    // With a life of 3 a particle survives two updates and is dropped in the third, when its age
    // reaches 3.
    if (++p.age >= p.life) continue;
    const double heading = p.Heading();
    if (heading != p.headingAt) p.headingAt = heading, p.headingCos = eng::dcos(heading), p.headingSin = eng::dsin(heading);
    // lengthdir_x and lengthdir_y with the kept cosine and sine.
    p.x += float(double(p.speed) * p.headingCos);
    p.y += float(-double(p.speed) * p.headingSin);
    // Changed after the move, so the first step uses the speed and direction drawn at birth.
    // Stopping at 0 keeps a slowing particle from flying backwards.
    p.speed = std::max(0.0f, p.speed + p.speedIncr);
    p.dir += p.dirIncr;
    p.size = std::max(0.0f, p.size + p.sizeIncr);
    p.orient += p.orientIncr;
    p.phase += p.rate;
    if (keep != i) parts_[keep] = p;
    keep++;
  }
  parts_.resize(keep);
}

ParticleSystem::Batch& ParticleSystem::BatchFor(int sprite, int frame, BlendMode blend) {
  // The reference returned holds only until the next call, since adding a batch may move the
  // others.
  for (Batch& b : batches_)
    if (b.sprite == sprite && b.frame == frame && b.blend == blend) return b;
  batches_.push_back(Batch{sprite, frame, blend, {}});
  return batches_.back();
}

void ParticleSystem::Draw(Renderer& out, const SpriteBank& sprites) {
  for (Batch& b : batches_) b.verts.clear();
  const SpriteInfo* info = nullptr;
  int infoId = -2;
  for (Particle& p : parts_) {
    if (p.size <= 0 || p.alpha <= 0) continue;
    if (p.sprite != infoId) {
      infoId = p.sprite;
      info = sprites.Get(p.sprite);
    }
    if (!info || info->width <= 0 || info->height <= 0) continue;
    // A random frame may exceed the count: 200 in a sprite of 6 frames gives 2. The max keeps a
    // count of 0 from dividing by zero.
    const int frame = p.frame % std::max(1, info->frames);
    Batch& b = BatchFor(p.sprite, frame, p.blend);

    double angle = p.orient + p.Wiggle(p.orientWiggle);
    if (p.orientRelative) angle += p.Heading();
    if (angle != p.angleAt) p.angleAt = angle, p.angleCos = eng::dcos(angle), p.angleSin = eng::dsin(angle);
    const double c = p.angleCos * p.size, s = p.angleSin * p.size;
    // The frame's corners about its origin, scaled and turned counter-clockwise on screen.
    const double l = -info->xoffset, t = -info->yoffset;
    const double r = info->width - info->xoffset, bt = info->height - info->yoffset;
    // At 90 degrees and size 1, c is 0 and s is 1, so a corner 10 to the right of the origin lands
    // 10 above it, at y - 10.
    auto corner = [&](double px, double py, float u, float v) {
      return Vertex{float(p.x + px * c + py * s), float(p.y - px * s + py * c), p.color, p.alpha, u, v};
    };
    const Vertex tl = corner(l, t, 0, 0), tr = corner(r, t, 1, 0), br = corner(r, bt, 1, 1),
                 bl = corner(l, bt, 0, 1);
    b.verts.insert(b.verts.end(), {tl, tr, br, tl, br, bl});
  }

  // The first pass sets no blend, so it relies on the renderer being in normal mode on entry; that
  // mode is put back only if an additive batch changed it. Within a pass, batches go out in the
  // order they were created, so overlapping particles of different batches need not be drawn in
  // birth order.
  bool additive = false;
  for (int pass = 0; pass < 2; pass++) {
    const BlendMode mode = pass == 0 ? BlendMode::Normal : BlendMode::Add;
    for (const Batch& b : batches_) {
      if (b.blend != mode || b.verts.empty()) continue;
      if (mode == BlendMode::Add && !additive) {
        out.SetBlend(BlendMode::Add);
        additive = true;
      }
      out.Triangles(b.verts, b.sprite, b.frame, false);
    }
  }
  if (additive) out.SetBlend(BlendMode::Normal);
  // Batches that stayed empty for a frame are dropped, so the list keeps to the sprites in use.
  std::erase_if(batches_, [](const Batch& b) { return b.verts.empty(); });
}
