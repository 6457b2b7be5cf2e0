#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/random.h"
#include "engine/renderer.h"

class SpriteBank;
class ParticleBirth;

// Frames a particle lives when its type names no lifetime.
inline constexpr int kPartDefaultLife = 100;

// How particles of one kind are born and change. Ranges are drawn at birth; the ...Incr values are
// added every frame; a wiggle swings the value to and fro by up to that much. Angles in degrees.
struct PartType {
  int sprite = -1;
  bool randomFrame = false;                          // a random frame of the sprite, else the first
  double sizeMin = 1, sizeMax = 1, sizeIncr = 0;     // sprite scale
  double speedMin = 0, speedMax = 0, speedIncr = 0;  // world units a frame
  double orientMin = 0, orientMax = 0, orientIncr = 0, orientWiggle = 0;
  bool orientRelative = false;  // the drawn angle is added to the direction of motion
  double dirMin = 0, dirMax = 0, dirIncr = 0, dirWiggle = 0;
  int lifeMin = kPartDefaultLife, lifeMax = kPartDefaultLife;  // frames
  int color = c_white;
  double alpha = 1;
  BlendMode blend = BlendMode::Normal;

  void direction(double min, double max, double incr = 0, double wiggle = 0) {
    dirMin = min, dirMax = max, dirIncr = incr, dirWiggle = wiggle;
  }
};

// One layer of live particles. Each particle keeps what it was born with, so changing a type later
// changes only the particles made after.
class ParticleSystem {
 public:
  struct Particle {
    float x, y;
    float speed, speedIncr;
    float dir, dirIncr, dirWiggle;
    float size, sizeIncr;
    float orient, orientIncr, orientWiggle;
    float phase, rate;  // wiggle: radians now and added per frame
    float alpha;
    int age, life;
    int sprite, frame;
    int color;
    BlendMode blend;
    bool orientRelative;

    // The cosine and sine last worked out for its heading and for its drawn angle (degrees), kept while
    // the angle stays as it is: most particles never turn.
    double headingAt = NAN, headingCos = 1, headingSin = 0;
    double angleAt = NAN, angleCos = 1, angleSin = 0;

    float Wiggle(float amount) const;
    float Heading() const { return dir + Wiggle(dirWiggle); }
  };

  // One particle of the type at (x, y), flying somewhere in the type's direction range.
  void Emit(const PartType& type, double x, double y, Random& rng);
  // One particle of a run of births, flying somewhere in dirMin ... dirMax.
  void Emit(const ParticleBirth& birth, double x, double y, double dirMin, double dirMax, Random& rng);
  // One frame: ages, moves, turns and shrinks every particle and drops those whose life is over.
  void Update();
  // Every particle as textured quads, one batch per sprite frame and blend; normal before additive.
  void Draw(Renderer& out, const SpriteBank& sprites);
  void Clear() { parts_.clear(); }
  size_t size() const { return parts_.size(); }
  const std::vector<Particle>& particles() const { return parts_; }

 private:
  struct Batch {
    int sprite, frame;
    BlendMode blend;
    std::vector<Vertex> verts;
  };
  Batch& BatchFor(int sprite, int frame, BlendMode blend);

  std::vector<Particle> parts_;
  std::vector<Batch> batches_;  // kept between frames, so drawing does not allocate
};

// What every particle of one type is born with, worked out once for a run of births (a fan, a ring):
// the fields each copies as they are, and the ranges it draws the rest from. A birth draws as the type
// itself would, draw for draw: speed, direction, size, angle, then the wiggle's phase and rate, the life
// and the frame, each only where the type draws it.
class ParticleBirth {
 public:
  explicit ParticleBirth(const PartType& t);

 private:
  friend class ParticleSystem;
  // a + random(b - a), as Random::random_range draws it, with b - a taken once.
  struct Range {
    double min, span;
    Range(double a, double b) : min(a), span(b - a) {}
    double Draw(Random& rng) const { return min + rng.random(span); }
  };
  // A wiggle swings once every 12 to 24 frames.
  static constexpr double kWiggleRateMin = 2 * eng::kPi / 24, kWiggleRateMax = 2 * eng::kPi / 12;
  ParticleSystem::Particle proto{};
  Range speed, size, orient;
  bool wiggles, drawsLife, drawsFrame;
  int lifeMin, lifeMax;
};

// Inline into the loops of a fan or a ring, which make several a call.
[[gnu::always_inline]] inline void ParticleSystem::Emit(const ParticleBirth& b, double x, double y, double dirMin,
                                                       double dirMax, Random& rng) {
  Particle& p = parts_.emplace_back(b.proto);
  p.x = float(x), p.y = float(y);
  p.speed = float(b.speed.Draw(rng));
  p.dir = float(rng.random_range(dirMin, dirMax));
  p.size = float(b.size.Draw(rng));
  p.orient = float(b.orient.Draw(rng));
  if (b.wiggles) {
    p.phase = float(rng.random(2 * eng::kPi));
    p.rate = float(rng.random_range(ParticleBirth::kWiggleRateMin, ParticleBirth::kWiggleRateMax));
  }
  if (b.drawsLife) p.life = std::max(1, rng.irandom_range(b.lifeMin, b.lifeMax));
  // The frame is picked when drawn too (frame modulo the count), so any whole number will do here.
  if (b.drawsFrame) p.frame = rng.irandom(255);
}
