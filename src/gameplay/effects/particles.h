#pragma once
#include <array>
#include <optional>

#include "engine/instance.h"
#include "engine/particles.h"

// The shared particle-type slots (6 stands for slot 0's type).
enum PartSlot {
  PART_SPARK = 0,
  PART_SPARK_SMALL = 1,
  PART_THRUSTER = 2,
  PART_JET_SMOKE = 3,
  PART_JET_FLAME = 4,
  PART_JET_CORE = 5,
  PART_SMOKE = 7,
  PART_METEOR_SMOKE = 8,
  PART_GEM = 9,
  PART_DEBRIS = 10,
  PART_BEE_BITS = 11,
  PART_DUST = 12,
  PART_STREAK = 13,
};
inline constexpr int kPartSlots = 14;

// The three particle layers: in front of everything, behind the moving objects, and just above that.
enum class PartLayer { front, back, backTop };

// The particle singleton: the three layers and the type table every emitter shares. Particles move on
// real frames, not on the game's time scale, so they go on while the game is frozen or paused.
class Particles : public Instance {
 public:
  void Create() override;
  void EndStep() override;

  ParticleSystem front, back, backTop;
  std::array<PartType, kPartSlots> types;  // slot 6 is never used: it stands for slot 0

  ParticleSystem& layer(PartLayer l);
};

// Draws one of the singleton's layers at the layer's depth, after the instances of that depth.
class ParticleLayer : public Instance {
 public:
  void Draw() override;
  PartLayer layer = PartLayer::front;
};

// The type in a slot (6 gives slot 0's), or nullptr for a slot outside 0 to 13 or without particles.
PartType* ParticleType(int slot);

// One particle at the calling instance's position, on the front layer, with the direction the type
// holds.
void Part(int slot);
void Part(int slot, double x, double y, PartLayer layer = PartLayer::front);
// Sets the type's direction to dir - range ... dir + range, then one particle.
void PartInDirRange(int slot, double x, double y, PartLayer layer, double dir = 0, double range = 0,
                    double wiggle = 0);
// A ring of count particles, `radius` out from (x, y), flying outward from `start` (a random whole
// angle when none is given) plus `offset`, evenly spaced; `increment` turns each one every frame.
void PartCircle(PartLayer layer, double x, double y, int slot, int count, double radius = 0,
                std::optional<double> start = std::nullopt, double increment = 0, double wiggle = 0,
                double offset = 0);
// A fan of count particles from dir - spread / 2 to dir + spread / 2, each `offset` out along its own
// direction (a random whole 0 to offset when randomOffset). One particle flies at dir itself.
void PartRange(PartLayer layer, double x, double y, int slot, double dir, double spread, int count = 1,
               double offset = 0, double wiggle = 0, bool randomOffset = false);
// Clears every particle of the three layers.
void PartClearAll();
