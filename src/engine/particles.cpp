#include "engine/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/math.h"
#include "engine/random.h"
#include "engine/sprites.h"

namespace {
// A wiggle swings once every 12 to 24 frames.
constexpr double kWiggleRateMin = 2 * eng::kPi / 24, kWiggleRateMax = 2 * eng::kPi / 12;
}  // namespace

float ParticleSystem::Particle::Wiggle(float amount) const {
  return amount == 0 ? 0.0f : amount * std::sin(phase);
}

void ParticleSystem::Emit(const PartType& t, double x, double y, Random& rng) {
  Particle& p = parts_.emplace_back();  // made in place: no copy of a particle
  p.x = float(x), p.y = float(y);
  p.speed = float(rng.random_range(t.speedMin, t.speedMax));
  p.speedIncr = float(t.speedIncr);
  p.dir = float(rng.random_range(t.dirMin, t.dirMax));
  p.dirIncr = float(t.dirIncr);
  p.dirWiggle = float(t.dirWiggle);
  p.size = float(rng.random_range(t.sizeMin, t.sizeMax));
  p.sizeIncr = float(t.sizeIncr);
  p.orient = float(rng.random_range(t.orientMin, t.orientMax));
  p.orientIncr = float(t.orientIncr);
  p.orientWiggle = float(t.orientWiggle);
  if (t.dirWiggle != 0 || t.orientWiggle != 0) {
    p.phase = float(rng.random(2 * eng::kPi));
    p.rate = float(rng.random_range(kWiggleRateMin, kWiggleRateMax));
  }
  p.alpha = float(t.alpha);
  p.life = std::max(1, t.lifeMin == t.lifeMax ? t.lifeMin : rng.irandom_range(t.lifeMin, t.lifeMax));
  p.sprite = t.sprite;
  p.frame = 0;
  if (t.randomFrame && t.sprite >= 0) {
    // The frame is picked when drawn too (frame modulo the count), so any whole number will do here.
    p.frame = rng.irandom(255);
  }
  p.color = t.color;
  p.blend = t.blend;
  p.orientRelative = t.orientRelative;
}

void ParticleSystem::Update() {
  size_t keep = 0;
  for (size_t i = 0; i < parts_.size(); i++) {
    // In place; moved down over the ones that died.
    Particle& p = parts_[i];
    if (++p.age >= p.life) continue;
    const double heading = p.Heading();
    if (heading != p.headingAt) p.headingAt = heading, p.headingCos = eng::dcos(heading), p.headingSin = eng::dsin(heading);
    // lengthdir_x and lengthdir_y with the kept cosine and sine.
    p.x += float(double(p.speed) * p.headingCos);
    p.y += float(-double(p.speed) * p.headingSin);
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
    const int frame = p.frame % std::max(1, info->frames);
    Batch& b = BatchFor(p.sprite, frame, p.blend);

    double angle = p.orient + p.Wiggle(p.orientWiggle);
    if (p.orientRelative) angle += p.Heading();
    if (angle != p.angleAt) p.angleAt = angle, p.angleCos = eng::dcos(angle), p.angleSin = eng::dsin(angle);
    const double c = p.angleCos * p.size, s = p.angleSin * p.size;
    // The frame's corners about its origin, scaled and turned counter-clockwise on screen.
    const double l = -info->xoffset, t = -info->yoffset;
    const double r = info->width - info->xoffset, bt = info->height - info->yoffset;
    auto corner = [&](double px, double py, float u, float v) {
      return Vertex{float(p.x + px * c + py * s), float(p.y - px * s + py * c), p.color, p.alpha, u, v};
    };
    const Vertex tl = corner(l, t, 0, 0), tr = corner(r, t, 1, 0), br = corner(r, bt, 1, 1),
                 bl = corner(l, bt, 0, 1);
    b.verts.insert(b.verts.end(), {tl, tr, br, tl, br, bl});
  }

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
